/*
 * Turns the tag lines of racecourses.db files into course records and answers lookups on them. The
 * folder scan passes each region's file to the line parser, which fills one layout at a time tag
 * by tag and files it under its course when the next NAME tag or the end of the file closes it.
 * Keywords become positions in the shared word lists, so the stored numbers depend on the order of
 * those lists. No state is kept between calls.
 */
#include "tools/coursegen/course_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/world/course_keywords.h"

namespace coursegen {

namespace {

namespace words = gc::courseWords;

// The file is read in binary, so a line may still end in a carriage return; it goes here with the
// blanks. An all-blank value becomes an empty string.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Both strings must end together, so a prefix is no match: "EASY" against "EAS" stops at i = 3,
// short of the 4 characters of a.
bool sameNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

// The answer counts from the start of the list even when the search begins at first, so a first of
// 1 skips entry 0 without shifting the others.
template <std::size_t N>
int wordIndex(const std::array<const char*, N>& list, const std::string& value, int first) {
    for (int i = first; i < static_cast<int>(N); ++i)
        if (sameNoCase(value, list[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// A layout keyword's course number: the layout words are numbered as the course numbers up to
// the parade.
int courseOfLayoutWord(const std::string& value) {
    const int i = wordIndex(words::kLayoutWords, value, 1);
    // 0 lies below kFlatTurf1, so finish in readRacecourses drops a layout whose keyword is
    // unknown.
    return i < 0 ? 0 : i;
}

// Tag names must match exactly, while keyword values match in either case. An unknown tag changes
// nothing. An unknown CDIR word gives 0, left-handed, whereas a layout without the tag keeps the
// right-handed default.
void applyTag(LayoutSpec& l, const std::string& tag, const std::string& value) {
    if (tag == "SUBCOURSE") l.course = courseOfLayoutWord(value);
    else if (tag == "MAXDIST") l.maxDistance = std::atoi(value.c_str());
    else if (tag == "CDIR") l.direction = std::max(0, wordIndex(words::kDirectionWords, value, 0));
    else if (tag == "STRMAXDIST") l.straightMax = std::atoi(value.c_str());
    else if (tag == "CDESC") l.shape = std::max(0, wordIndex(words::kShapeWords, value, 1));
    else if (tag == "FLOODL") l.floodlights = true;
    else if (tag == "FENCESD")
        l.fenceSeverity = sameNoCase(value, "EASY") ? words::kEasyFences
                          : sameNoCase(value, "STIFF") ? words::kStiffFences
                                                       : words::kNormalFences;
    else if (tag == "CPROFILE") {
        // The finish length may hang on the end of the profile word and must come off before the
        // lookup: in "X_F3" the mark is at 1, atoi reads 3 from position 3, and the resize leaves
        // "X".
        std::string v = value;
        const auto mark = v.find("_F");
        if (mark != std::string::npos) {
            l.finishLength = std::atoi(v.c_str() + mark + 2);
            v.resize(mark);
        }
        l.profile = std::max(0, wordIndex(words::kProfileWords, v, 1));
    }
}

}  // namespace

// Both tests rely on the order of LayoutNumber: 1 to 5 are flat, 6 to 10 jumps, and the parade and
// end chutes are neither.
bool isJumpsLayout(int course) { return course >= kHurdles1 && course <= kJumpsCc; }
bool isFlatLayout(int course) { return course >= kFlatTurf1 && course <= kDirt2; }

bool CourseSpec::has(int course) const { return layout(course) != nullptr; }

// The pointer leads into layouts, so it holds only until that vector is changed; null means the
// course has no such layout.
const LayoutSpec* CourseSpec::layout(int course) const {
    for (const LayoutSpec& l : layouts)
        if (l.course == course) return &l;
    return nullptr;
}

bool CourseSpec::hasJumps() const {
    return std::any_of(layouts.begin(), layouts.end(), [](const LayoutSpec& l) { return isJumpsLayout(l.course); });
}

bool CourseSpec::floodlit() const {
    return std::any_of(layouts.begin(), layouts.end(), [](const LayoutSpec& l) { return l.floodlights; });
}

// A file that cannot be opened yields no lines and so an empty list, with no error reported.
std::vector<CourseSpec> readRacecourses(const std::string& path, const std::string& region) {
    std::vector<CourseSpec> courses;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::string name;
    LayoutSpec current;
    bool open = false;
    const auto finish = [&] {
        // Keeps course numbers 1 to 10 only. It also runs at the first NAME, when nothing is open
        // yet and there is nothing to file.
        if (!open || name.empty() || current.course < kFlatTurf1 || current.course >= kParade) return;
        auto it = std::find_if(courses.begin(), courses.end(), [&](const CourseSpec& c) { return c.name == name; });
        if (it == courses.end()) {
            courses.push_back({region, name, {}});
            it = courses.end() - 1;
        }
        // The first layout with a given number wins; a later duplicate under the same course name
        // is dropped.
        if (!it->has(current.course)) it->layouts.push_back(current);
    };
    while (std::getline(in, line)) {
        // Comments run from "(" to the end of the line.
        const auto comment = line.find('(');
        if (comment != std::string::npos) line.resize(comment);
        for (std::size_t at = line.find('<'); at != std::string::npos;) {
            const auto close = line.find('>', at);
            if (close == std::string::npos) break;
            const std::string tag = line.substr(at + 1, close - at - 1);
            const auto next = line.find('<', close);
            // A value ends at the next tag on its line: in "<MAXDIST>12<FLOODL>" close is 8 and
            // next is 11, which leaves the two characters "12".
            const std::string value = trim(line.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1));
            if (tag == "NAME") {
                finish();
                name = value;
                // A fresh spec keeps the last layout's values from leaking in. Its course starts
                // as kFlatTurf1, so an entry without SUBCOURSE counts as that layout.
                current = LayoutSpec{};
                open = true;
            } else if (open) {
                applyTag(current, tag, value);
            }
            at = next;
        }
    }
    // No NAME follows the last layout, so it is filed here.
    finish();
    return courses;
}

std::vector<CourseSpec> readAllRacecourses(const std::string& dbFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> regions;
    std::error_code ec;
    for (fs::directory_iterator it(dbFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory() && fs::exists(it->path() / "racecourses.db")) regions.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the result the same for the same folders.
    std::sort(regions.begin(), regions.end());
    std::vector<CourseSpec> all;
    for (const std::string& r : regions) {
        std::vector<CourseSpec> some = readRacecourses((fs::path(dbFolder) / r / "racecourses.db").string(), r);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

CourseSpec gallopsCourse(const std::string& region) {
    LayoutSpec l;
    l.course = kFlatTurf1;
    l.maxDistance = 12;
    l.direction = kRightHanded;
    // The word must stay in the shape list, as a failed lookup's -1 is not raised to 0 here as it
    // is in applyTag.
    l.shape = wordIndex(words::kShapeWords, "GALLOPING", 1);
    l.straightMax = 6;
    return {region, "Gallops1", {l}};
}

std::vector<std::string> regionsOf(const std::vector<CourseSpec>& courses) {
    std::vector<std::string> out;
    for (const CourseSpec& c : courses)
        if (std::find(out.begin(), out.end(), c.region) == out.end()) out.push_back(c.region);
    return out;
}

}  // namespace coursegen
