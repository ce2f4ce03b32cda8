// The words of the feature-race tag files, shared by the loader and the exporter.
#pragma once

#include <array>

namespace gc::featureWords {

inline constexpr std::array<const char*, 12> kMonthNames = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                            "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// The feature files' age words, numbered one above the racing rules' age codes (entry 0 is the
// codec's last race category).
inline constexpr std::array<const char*, 15> kAgeWords = {"HUNTERCHASE", "OPEN",   "2YO",   "3YO",   "4YO",
                                                          "5YO",         "2YO3YO", "3YO4YO", "3YOUP", "4YOUP",
                                                          "5YOUP",       "6YOUP",  "7YOUP", "8YOUP", "9YOUP"};
inline constexpr std::array<const char*, 5> kForceFieldWords = {"none", "big", "small", "medium", "fixed"};
inline constexpr int kFixedFieldBase = 4;
inline constexpr int kOtherForceField = 8;
inline constexpr std::array<const char*, 3> kExtFieldWords = {"none", "international", "home"};

// The sex word of a race's five flags (colts, geldings, horses, fillies, mares); none when the
// race is open to all or the flags have no word.
inline const char* sexWord(bool c, bool g, bool h, bool f, bool m) {
    struct row {
        bool c, g, h, f, m;
        const char* word;
    };
    static constexpr row kRows[] = {{false, false, false, true, false, "F"}, {true, false, false, false, false, "C"},
                                    {true, true, true, false, false, "CG"},  {true, false, false, true, false, "CF"},
                                    {false, false, false, true, true, "FM"}, {false, false, false, false, true, "M"}};
    for (const row& r : kRows)
        if (r.c == c && r.g == g && r.h == h && r.f == f && r.m == m) return r.word;
    return nullptr;
}

}  // namespace gc::featureWords
