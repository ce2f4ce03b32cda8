// The racecourse database: every region's racecourses.db (tags, read whole), the 3D data test that
// decides which courses this installation has, and the course-name lookups of the programme.
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/KResource.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/world/course_keywords.h"
#include "model/game/game_state.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "platform/win32/files.h"

namespace {

// A course id packs region and course number as region * 100000 + n, with n counted from 1, so
// course 15 of region 2 is 200015. The same packing is used for world ids, default courses and
// name lookups, and 0 means no course.
constexpr int kRegionFactor = 100000;
// Draws of a local course before the last one drawn is taken as it is.
constexpr int kLocalCourseDraws = 64;
// Exclusive bound of the acceptance draw, so a course with display byte 0 is kept on 1 draw in 8,
// one with 3 on 4 in 8, and one with 7 or more every time.
constexpr int kLocalCourseWeight = 8;

// The racecourse tags by the keyword codec's numbers.
enum courseTag {
    // These values double as indices into kCourseTags, so the two must keep the same order.
    // kTagUnknown lies beyond the table and can't collide with a match.
    kTagName = 0,
    kTagSubCourse = 1,
    kTagMaxDistance = 2,
    kTagFloodlights = 3,
    kTagDirection = 4,
    kTagDraw = 5,
    kTagStraightMax = 6,
    kTagShape = 7,
    kTagFences = 8,
    kTagProfile = 9,
    kTagWorldPoint = 10,
    kTagUnknown = 12,
};

constexpr std::array<const char*, 11> kCourseTags = {
    "<NAME>",       "<SUBCOURSE>", "<MAXDIST>", "<FLOODL>",   "<CDIR>",  "<DRAW>",
    "<STRMAXDIST>", "<CDESC>",     "<FENCESD>", "<CPROFILE>", "<WORLDC>"};

using gc::courseWords::kDirectionWords;
using gc::courseWords::kEasyFences;
using gc::courseWords::kLayoutWords;
using gc::courseWords::kNormalFences;
using gc::courseWords::kProfileWords;
using gc::courseWords::kShapeWords;
using gc::courseWords::kStiffFences;

// A tag value without the blanks around it (values run to the next "<", so a tag written on
// the same line keeps the blank before it).
std::string trimmed(const char* text) {
    // A null value gives an empty string, as does one made up of blanks only, so callers have a
    // single empty case to test.
    if (text == nullptr) return std::string();
    std::string s(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(" \t");
    // For "  York " first is 2 and last is 5, so 4 characters are kept from position 2. Blanks
    // inside a name stay.
    return s.substr(first, last - first + 1);
}

// Accepts an optional sign followed by digits alone: "-12" and "+5" pass, while "", "-" and "12m"
// fail. It exists because atoi would quietly turn such text into a number.
bool isIntegerText(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Case is ignored and the result is the index of the first match. 0 also means not found, so
// callers pass first = 1 to keep entry 0 of their table from being matched.
template <std::size_t N>
int wordIndex(const std::array<const char*, N>& words, const std::string& value, int first) {
    for (int i = first; i < static_cast<int>(N); ++i)
        if (equalNoCase(words[static_cast<std::size_t>(i)], value.c_str())) return i;
    return 0;
}

int courseTagOf(const char* tag) {
    for (int i = 0; i < static_cast<int>(kCourseTags.size()); ++i)
        if (equalNoCase(kCourseTags[static_cast<std::size_t>(i)], tag)) return i;
    return kTagUnknown;
}

// Entry 0 of the layout words is never matched, which lets courseInit treat 0 as a missing or
// invalid layout.
int layoutTypeOf(const std::string& value) { return wordIndex(kLayoutWords, value, 1); }

// The path of the region file being read, for the fatal messages.
std::string gCourseFile;

// Doesn't return, so code after a call can rely on the tested condition. The path comes from
// gCourseFile, which loadRacecourses must set before it calls courseInit.
[[noreturn]] void courseFileFatal(const char* message, const std::string& detail) {
    std::string where = gCourseFile;
    if (!detail.empty()) where += ": " + detail;
    LIB::fatalErrorFile(message, where.c_str());
}

// Consumes the value of the tag just read. Anything but a whole number, an empty value included,
// ends the load through courseFileFatal instead of becoming 0.
int courseIntValue(textStream& in, const char* tag) {
    const std::string value = trimmed(in.tagValue());
    if (!isIntegerText(value))
        courseFileFatal("courseInit:: a number tag holds no number!", std::string(tag) + " " + value);
    return std::atoi(value.c_str());
}

std::string programFolder() { return gProgramFolder.empty() ? std::string(".") : gProgramFolder; }

// Tests for a file by really opening it for reading, then closes it at once; one that exists but
// can't be opened counts as absent.
bool canOpen(const std::string& path) {
    std::FILE* f = platform::openFile(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// Draws a course number 1..count of the region, a course whose display byte is below a draw
// of 0..7 being drawn again (the last draw stands after kLocalCourseDraws).
int drawLocalCourse(int region) {
    const int count = gWorld.courseCount(region);
    // 0 is the answer for a region without courses, and a single course is returned without using
    // any random numbers.
    if (count <= 0) return 0;
    if (count == 1) return 1;
    int n = 1;
    for (int draw = 0; draw < kLocalCourseDraws; ++draw) {
        n = randInt(count) + 1;
        const gc::racecourse* c = gWorld.regionCourse(region, n);
        // The loop ends on the first accepted course. If all 64 draws are refused, n still holds
        // the last one, so a region full of low display bytes yields a valid number and can't loop
        // forever.
        if (c == nullptr || c->displayFlag >= randInt(kLocalCourseWeight)) break;
    }
    return n;
}

}  // namespace

namespace gc {

racecourse* world::newCourse(int region) {
    // Region 0 stands for the region being loaded, which courseInit stores in currentRegion.
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    auto* c = new gc::racecourse();
    c->setRegion(region);
    // The region's table holds the new course, and the returned pointer refers to that same
    // object. Its position in the table is its course number, so reordering or removing entries
    // would change the ids built from it.
    tables->courses.push_back(c);
    return c;
}

// Course numbers start at 1 while the vector starts at 0. Numbers outside 1..size and regions
// without tables give null.
racecourse* world::regionCourse(int region, int n) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || n < 1 || static_cast<std::size_t>(n) > tables->courses.size()) return nullptr;
    return tables->courses[static_cast<std::size_t>(n) - 1];
}

void world::finishRegionCourses(int region) {
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return;
    // Clearing first makes the lists a fresh rebuild, so a second call doesn't enter courses
    // twice.
    tables->flatCourses.clear();
    tables->jumpsCourses.clear();
    for (std::size_t i = 0; i < tables->courses.size(); ++i) {
        const int kind = tables->courses[i]->kind;
        const int n = static_cast<int>(i) + 1;
        // The lists hold course numbers, not pointers, and a mixed course goes into both. Courses
        // added after this call are missing from the lists until it runs again.
        if (kind == racecourse::kFlatCourse || kind == racecourse::kMixedCourse) tables->flatCourses.push_back(n);
        if (kind == racecourse::kJumpsCourse || kind == racecourse::kMixedCourse) tables->jumpsCourses.push_back(n);
    }
}

// Gives each course the id that the name searches return for it, worked out from its place in the
// region's table.
void world::setCourseWorldIds() {
    for (int region = 1; region <= regionCount(); ++region) {
        regionRecord* tables = regionTables(region);
        for (std::size_t i = 0; i < tables->courses.size(); ++i)
            tables->courses[i]->setWorldId(region * kRegionFactor + static_cast<int>(i) + 1);
    }
}

void world::setDefaultCourses() {
    const int region = gGame.homeRegion;
    // The default is the first course of the home region, for example 300001 for region 3, or 0
    // when that region has none. The region must therefore be loaded before this is called.
    const int id = courseCount(region) > 0 ? region * kRegionFactor + 1 : 0;
    defaultCourses.fill(id);
    defaultCoursesCopy = defaultCourses;
}

int world::pickLocalCourse(const gc::trainer& t) const { return drawLocalCourse(t.region); }

int world::pickOwnerCourse(const gc::owner& o) const {
    // The owner's draw is made but kept only when the region has a single course.
    const int n = drawLocalCourse(o.region);
    // With one course the draw returns 1, which is passed on. With none or several the result is
    // 0, though with several the draw has still used random numbers.
    return courseCount(o.region) == 1 ? n : 0;
}

}  // namespace gc

// A course counts as installed when its folder, named region folder, underscore, course name,
// holds either a .map file named after the course or a redirect.txt. The name must be as written
// in the database, which is why courseInit calls this before databaseName.
bool courseHas3D(int region, const char* name) {
    const std::string folder = programFolder() + "/3D/courses/" + gWorld.regionFolder(region) + "_" + name + "/";
    return canOpen(folder + name + ".map") || canOpen(folder + "redirect.txt");
}

// Returns the 1-based number of the first course with this name, ignoring case, or 0. The name has
// to be in its stored form to match.
int findCourseNumber(int region, const char* name) {
    const int count = gWorld.courseCount(region);
    for (int n = 1; n <= count; ++n)
        if (equalNoCase(gWorld.regionCourse(region, n)->name, name)) return n;
    return 0;
}

// Applies one tag to the layout and reads its value from the stream. False means the tag was not
// applied, either because it isn't handled here or because its value is malformed; courseInit
// ignores the result and goes on.
bool handleCourseTag(gc::racecourse& layout, const char* tag, textStream& in) {
    switch (courseTagOf(tag)) {
        case kTagMaxDistance:
            layout.setDistanceLimit(static_cast<uint8_t>(courseIntValue(in, tag)));
            return true;
        case kTagFloodlights:
            // The value is read only to move past it; the presence of the tag is what switches the
            // floodlights on.
            in.tagValue();
            layout.floodlights = 1;
            return true;
        case kTagDirection: {
            const std::string value = trimmed(in.tagValue());
            // wordIndex can't serve here, since index 0 is a valid direction and has to be told
            // apart from no match. Hence -1 as the start value and a fatal stop if it remains.
            int direction = -1;
            for (int i = 0; i < static_cast<int>(kDirectionWords.size()); ++i)
                if (equalNoCase(kDirectionWords[static_cast<std::size_t>(i)], value.c_str())) direction = i;
            if (direction < 0) courseFileFatal("courseInit::<CDIR> not valid!", value);
            layout.direction = direction;
            return true;
        }
        case kTagDraw: {
            const std::string value = trimmed(in.tagValue());
            // The side letter is case-sensitive. On any other start the layout's draw values are
            // left as they were.
            if (value.empty() || (value[0] != 'H' && value[0] != 'L')) return false;
            layout.drawBiasSide = value[0] == 'H' ? gc::racecourse::kHighDrawFavoured : gc::racecourse::kLowDrawFavoured;
            if (value.size() > 1) layout.drawBiasStrength = value[1] - '0';
            // In "H3T 12" the side is H, the strength 3 and the distance 12, read from offset 4,
            // past the T and one separator. The min keeps the offset inside a short value, so
            // "H3T" reads an empty string and gives 0.
            if (value.size() > 2 && value[2] == 'T') layout.drawBiasDistance = std::atoi(value.c_str() + std::min<std::size_t>(4, value.size()));
            // The ready-made draw text follows the values when they are in range.
            layout.setDrawData(layout.drawBiasDistance, layout.drawBiasStrength, layout.drawBiasSide,
                               layout.straightMaxDistance, layout.direction);
            return true;
        }
        case kTagStraightMax:
            layout.straightMaxDistance = courseIntValue(in, tag);
            return true;
        case kTagShape:
            layout.shape = wordIndex(kShapeWords, trimmed(in.tagValue()), 1);
            return true;
        case kTagFences: {
            const std::string value = trimmed(in.tagValue());
            layout.setFenceSeverity(equalNoCase(value.c_str(), "EASY")    ? kEasyFences
                                    : equalNoCase(value.c_str(), "STIFF") ? kStiffFences
                                                                         : kNormalFences);
            return true;
        }
        case kTagProfile: {
            std::string value = trimmed(in.tagValue());
            // A suffix "_F" carries the finish length: "X_F300" gives 300 and leaves "X" for the
            // word lookup. The number is read before resize cuts it off. Without the suffix
            // finishLength is unchanged.
            const auto mark = value.find("_F");
            if (mark != std::string::npos) {
                layout.finishLength = std::atoi(value.c_str() + mark + 2);
                value.resize(mark);
            }
            layout.finishType = wordIndex(kProfileWords, value, 1);
            return true;
        }
        case kTagWorldPoint: {
            const std::string value = trimmed(in.tagValue());
            const auto comma = value.find(',');
            if (comma == std::string::npos) return false;
            // For "120,45" the first atoi stops at the comma and gives 120; the second starts just
            // after it and gives 45.
            layout.setLocationPoint(std::atoi(value.c_str()), std::atoi(value.c_str() + comma + 1));
            return true;
        }
        default:
            return false;
    }
}

void courseInit(int region, textStream& in) {
    gWorld.currentRegion = region;
    in.loadWhole();
    // A region may be read only once. With courses already present, the entries of the file would
    // be merged into them as sub courses.
    if (gWorld.courseCount(region) > 0) courseFileFatal("courseInit::<SUBCOURSE> corse exists!", "");
    gc::racecourse* layout = nullptr;
    bool skipping = false;
    for (const char* tagText = in.nextTag(); tagText != nullptr; tagText = in.nextTag()) {
        const std::string tag = tagText;
        const int kind = courseTagOf(tag.c_str());
        if (kind == kTagUnknown) continue;
        if (kind != kTagName) {
            // Tags before the first name, and those of a course without 3D data, are passed over.
            // Other tags go to the layout most recently started, be it a main course or a sub
            // course.
            if (!skipping && layout != nullptr) handleCourseTag(*layout, tag.c_str(), in);
            continue;
        }
        // Reaching the next name closes the previous layout, so its validity is checked here,
        // before the pointer is replaced.
        if (layout != nullptr && !layout->isValid())
            courseFileFatal("courseInit::<SUBCOURSE> tag must follow course name!", layout->name);
        const std::string name = trimmed(in.tagValue());
        if (name.empty()) courseFileFatal("courseInit::<NAME> has no course name!", "");
        // Reset before the 3D test, so that a skipped course leaves no pointer to the layout
        // before it.
        layout = nullptr;
        skipping = !courseHas3D(region, name.c_str());
        if (skipping) continue;

        // The layout keyword must come straight after the name.
        const char* next = in.nextTag();
        // This consumes the layout tag together with the name. One met later in the main loop
        // reaches handleCourseTag, which has no case for it.
        if (next == nullptr || courseTagOf(next) != kTagSubCourse)
            courseFileFatal("courseInit::<SUBCOURSE> tag must follow course name!", name);
        const int type = layoutTypeOf(trimmed(in.tagValue()));
        if (type == 0) courseFileFatal("courseInit::<SUBCOURSE> not valid or missing!", name);

        char stored[kTextLineSize];
        std::strncpy(stored, name.c_str(), sizeof stored - 1);
        // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
        // hand.
        stored[sizeof stored - 1] = '\0';
        databaseName(stored);
        const int existing = findCourseNumber(region, stored);
        // A name seen earlier in the region adds a further layout to that course instead of a
        // second course. Both the search and setName use the text after databaseName, so repeated
        // entries find each other.
        if (existing != 0) {
            layout = gWorld.regionCourse(region, existing)->addSubCourse(type, nullptr);
        } else {
            layout = gWorld.newCourse(region);
            layout->setName(stored);
            layout->setLayoutType(type);
        }
        layout->applyLayoutType(type);
        layout->setRegion(region);
    }
    // Runs after the whole file, once all courses of the region are in the table.
    gWorld.finishRegionCourses(region);
}

void loadRacecourses() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        gCourseFile = std::string(kDataFolder) + "db/" + gWorld.regionFolder(region) + "/racecourses.db";
        textStream in(false);
        // A region without a file is reported and left without courses, and the loop carries on
        // with the next one.
        if (in.open(gCourseFile.c_str(), "rb")) courseInit(region, in);
        else KResource::reportIfMissing(gCourseFile.c_str());
    }
    // Has to follow the loop, because the default depends on the home region's course count.
    gWorld.setDefaultCourses();
}

namespace {

// The courses of one region searched by name: with jumpsOnly either a course that is not flat
// (own region) or one whose main layout has obstacles (other regions).
int courseByName(int region, const std::string& name, bool jumpsOnly, bool mainLayoutObstacles) {
    const int count = gWorld.courseCount(region);
    for (int n = 1; n <= count; ++n) {
        const gc::racecourse* c = gWorld.regionCourse(region, n);
        if (!equalNoCase(c->name, name.c_str())) continue;
        if (jumpsOnly) {
            // A course of the right name that fails the jumps test doesn't end the search; a later
            // course with the same name may still pass.
            if (mainLayoutObstacles ? c->obstacleKind == gc::racecourse::kNoObstacles
                                    : c->kind == gc::racecourse::kFlatCourse)
                continue;
        }
        return region * kRegionFactor + n;
    }
    return 0;
}

// The given region is searched first and wins over the rest, which are then tried in number order.
// ownRegionObstacles picks the jumps test for the given region only; the others are always judged
// by the obstacles of the main layout.
int searchAllRegions(const std::string& name, bool jumpsOnly, int region, bool ownRegionObstacles) {
    if (int id = courseByName(region, name, jumpsOnly, ownRegionObstacles)) return id;
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        if (r == region) continue;
        if (int id = courseByName(r, name, jumpsOnly, true)) return id;
    }
    return 0;
}

}  // namespace

// Splits "name:layout" at the first colon, and a text without one is fatal. layoutOut gets the
// layout's index in kLayoutWords, or 0 when no word is found, and doesn't affect which course id
// is returned.
int findRaceCourse(const char* nameWithLayout, int& layoutOut, bool jumpsOnly, int region) {
    layoutOut = 0;
    const char* colon = nameWithLayout != nullptr ? std::strchr(nameWithLayout, ':') : nullptr;
    if (colon == nullptr) LIB::fatalErrorFile("Fatal: no sub course tag:", nameWithLayout);
    // The word may stand anywhere after the colon, and the first table entry found wins, so the
    // order of kLayoutWords matters if one word contains another.
    for (int type = 1; type < static_cast<int>(kLayoutWords.size()) && layoutOut == 0; ++type)
        if (findNoCase(colon + 1, kLayoutWords[static_cast<std::size_t>(type)]) != nullptr) layoutOut = type;
    const std::string name = trimmed(std::string(nameWithLayout, colon).c_str());
    return searchAllRegions(name, jumpsOnly, region, false);
}

// Takes a plain name without a layout part. Unlike findRaceCourse, it applies the obstacle test to
// the given region too.
int findCourseId(const char* name, bool jumpsOnly, int region) {
    return searchAllRegions(trimmed(name), jumpsOnly, region, true);
}

// Both coordinates are set to 0 before the search, so they are defined even when the name is
// unknown and the result is false.
bool courseLocationByName(int region, const char* name, int& x, int& y) {
    x = 0;
    y = 0;
    const int n = findCourseNumber(region, name);
    if (n == 0) return false;
    gWorld.regionCourse(region, n)->locationPoint(x, y);
    return true;
}
