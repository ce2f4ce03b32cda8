// The words of the racecourse tag files, shared by the loader and the exporter.
#pragma once

#include <array>

namespace gc::courseWords {

// Layout keywords by layout type; entry 0 is never matched.
inline constexpr std::array<const char*, 12> kLayoutWords = {
    "cc_null",     "cc_flatTurf1", "cc_flatTurf2", "cc_flatTurf3", "cc_dirt1",   "cc_dirt2",
    "cc_hurdles1", "cc_hurdles2",  "cc_jumps1",    "cc_jumps2",    "cc_jumpsCc", "cc_parade"};
inline constexpr std::array<const char*, 3> kDirectionWords = {"LH", "RH", "F8"};
inline constexpr std::array<const char*, 7> kShapeWords = {"",     "STIFF_GALL", "MINUNDUL_GALL", "GALLOPING",
                                                           "FLAT", "UNDULATING", "STIFF"};
inline constexpr std::array<const char*, 7> kProfileWords = {"",           "SHARP",      "VERYSHARP",     "TESTING",
                                                             "VERYTESTING", "DOWNHSHARP", "DOWNHILLVSHARP"};
inline constexpr int kEasyFences = 0;
inline constexpr int kNormalFences = 1;
inline constexpr int kStiffFences = 2;

}  // namespace gc::courseWords
