// The world database's development converters.
#include "model/world/data_converters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/core/text_stream.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/core/fatal.h"
#include "model/game/game_state.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/racing/racecourse.h"
#include "model/world/course_keywords.h"
#include "model/world/feature_keywords.h"
#include "model/world/world.h"

namespace {

namespace fs = std::filesystem;

// Turns raw name lists into name files, writes the world's racecourses and feature races back as
// tag text, and packs the menu texts. The exporters read gWorld, and the feature races also
// gSchedule, so both must be filled before they run. Output folders are created without a look at
// the result; a folder that cannot be made shows only when a file in it cannot be written.
// writeCourse and writeFeature each give one block that ends with an empty line.
bool isNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; }

// Null for index 0 as well as for one past the table, so a caller can test and fetch in one step.
// Of the 12 layout words, only 1 to 11 are given out.
template <std::size_t N>
const char* wordOf(const std::array<const char*, N>& words, int index) {
    return index > 0 && index < static_cast<int>(N) ? words[static_cast<std::size_t>(index)] : nullptr;
}

void writeCourse(textStream& out, const gc::racecourse& c) {
    std::string line = std::string("<NAME>") + c.name + "<SUBCOURSE>";
    if (const char* w = wordOf(gc::courseWords::kLayoutWords, c.layoutType)) line += w;
    out.writeLine(line.c_str());

    char buffer[128];
    line.clear();
    if (c.distanceLimit != 0) {
        std::snprintf(buffer, sizeof buffer, "<MAXDIST>%i", c.distanceLimit);
        line += buffer;
    }
    if (c.floodlights != 0) line += "<FLOODL>";
    // Direction 0 is a real value, LH, so the range is tested here instead of through wordOf,
    // which drops index 0.
    if (c.direction >= 0 && c.direction < static_cast<int>(gc::courseWords::kDirectionWords.size()))
        line += std::string("<CDIR>") + gc::courseWords::kDirectionWords[static_cast<std::size_t>(c.direction)];
    // A high side with strength 3 and distance 1200 gives H3TO1200 after the tag. Any other
    // non-zero side is written as L, and the distance is written only together with a side.
    if (c.drawBiasSide != 0) {
        std::snprintf(buffer, sizeof buffer, "<DRAW>%s%i",
                      c.drawBiasSide == gc::racecourse::kHighDrawFavoured ? "H" : "L", c.drawBiasStrength);
        line += buffer;
        if (c.drawBiasDistance != 0) {
            std::snprintf(buffer, sizeof buffer, "TO%i", c.drawBiasDistance);
            line += buffer;
        }
    }
    if (c.straightMaxDistance != 0) {
        std::snprintf(buffer, sizeof buffer, "<STRMAXDIST>%i", c.straightMaxDistance);
        line += buffer;
    }
    if (const char* w = wordOf(gc::courseWords::kShapeWords, c.shape)) line += std::string("<CDESC>") + w;
    if (const char* w = wordOf(gc::courseWords::kProfileWords, c.finishType)) {
        std::snprintf(buffer, sizeof buffer, "<CPROFILE>%s_F%i", w, c.finishLength);
        line += buffer;
    }
    // Normal fences write no tag; 0 gives EASY and every other value STIFF.
    if (c.fenceSeverity != gc::courseWords::kNormalFences)
        line += c.fenceSeverity == gc::courseWords::kEasyFences ? "<FENCESD>EASY" : "<FENCESD>STIFF";
    int x = 0, y = 0;
    c.locationPoint(x, y);
    std::snprintf(buffer, sizeof buffer, "<WORLDC>%i,%i", x, y);
    line += buffer;
    out.writeText(line.c_str());
    out.writeNewline();
    out.writeNewline();
}

// Hurdles, fences and cross-country layouts.
bool isJumpsLayout(int layoutType) { return layoutType >= 6 && layoutType <= 10; }

// The course a feature race's reference (region x 100000 + number) names.
const gc::racecourse* courseOf(int courseId) {
    // 300012 is course 12 of region 3. Zero and negative references give null, and the exporter
    // then passes over the race.
    return courseId > 0 ? gWorld.regionCourse(courseId / 100000, courseId % 100000) : nullptr;
}

// The condition text that the loader packs back into the same number.
std::string conditionText(int packed) {
    // Each decimal digit is one condition, read from the lowest up, and a zero digit is left out:
    // 1203 gives ":maxruns=3,notwonclass=2,musthaverun".
    std::string text = ":";
    auto part = [&](const char* key, int digit) {
        if (digit == 0) return;
        if (text.size() > 1) text += ",";
        text += key + std::to_string(digit);
    };
    part("maxruns=", packed % 10);
    part("maxwins=", packed / 10 % 10);
    part("notwonclass=", packed / 100 % 10);
    if (packed / 1000 % 10 != 0) text += text.size() > 1 ? ",musthaverun" : "musthaverun";
    part("notwongroup=", packed / 10000 % 10);
    return text;
}

// Codes 1 to 3 have words; from 4 on the code is a number added to the base, so 2 gives "small"
// and 12 gives "fixed:8". The caller leaves out 0, which fits neither form.
std::string forceFieldText(int forceField) {
    if (forceField > 0 && forceField < gc::featureWords::kFixedFieldBase)
        return gc::featureWords::kForceFieldWords[static_cast<std::size_t>(forceField)];
    return "fixed:" + std::to_string(forceField - gc::featureWords::kFixedFieldBase);
}

// The course comes from the race's reference but the layout word from the race itself, since one
// course can have several layouts.
void writeFeature(textStream& out, const gc::featureRace& r, const gc::racecourse& course) {
    char buffer[64];
    std::string line = "<NAME>" + r.name + "<RACECOURSE>" + course.name + ":";
    if (const char* w = wordOf(gc::courseWords::kLayoutWords, r.layoutType)) line += w;
    out.writeLine(line.c_str());
    line.clear();
    if (r.month >= 1 && r.month <= 12) line += std::string("<MONTH>") + gc::featureWords::kMonthNames[r.month - 1u];
    line += "<PRIZE>" + std::to_string(r.prize);
    if (r.forceField != 0) line += "<FORCEFIELD>" + forceFieldText(r.forceField);
    if (r.extFieldSpec > 0 && r.extFieldSpec < static_cast<int>(gc::featureWords::kExtFieldWords.size()))
        line += std::string("<EXTFIELDSPEC>") + gc::featureWords::kExtFieldWords[static_cast<std::size_t>(r.extFieldSpec)];
    std::snprintf(buffer, sizeof buffer, "<DISTANCE>%.1f", r.distance);
    line += buffer;
    if (r.raceType > 0 && r.raceType < static_cast<int>(gc::racingRules::kCategoryWords.size()))
        line += std::string("<RACECATAG>") + gc::racingRules::kCategoryWords[static_cast<std::size_t>(r.raceType)];
    // Unlike the race type above, entry 0 is written here too, so only negative and too large ages
    // drop the tag.
    if (r.age >= 0 && r.age < static_cast<int>(gc::featureWords::kAgeWords.size()))
        line += std::string("<AGE>") + gc::featureWords::kAgeWords[static_cast<std::size_t>(r.age)];
    if (const char* sex = gc::featureWords::sexWord(r.sexFlags[0], r.sexFlags[1], r.sexFlags[2], r.sexFlags[3], r.sexFlags[4]))
        line += std::string("<SEX>") + sex;
    if (r.ratingLimit != 0) line += "<RTGLIMIT>" + std::to_string(r.ratingLimit);
    if (r.conditions != 0) line += "<CONDITIONS>" + conditionText(r.conditions);
    out.writeText(line.c_str());
    out.writeNewline();
    out.writeNewline();
}

}  // namespace

bool exportFeatureRaces(int region) {
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    if (d == nullptr || (!d->flatFeatures && !d->jumpsFeatures)) return false;
    const std::string folder = LIB::userFolder() + "util_out/" + gWorld.regionFolder(region) + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    textStream out;
    bool inJumps = !d->flatFeatures;
    if (!out.open((folder + (inJumps ? "featureRaces_jumps.db" : "featureRaces_flat.db")).c_str(), "wb")) return false;
    for (int n = 1; n <= gSchedule.featureCount(region); ++n) {
        const gc::featureRace& r = *gSchedule.feature(region * 100000 + n);
        const gc::racecourse* course = courseOf(r.courseId);
        if (course == nullptr) continue;
        // With both files the races switch to the jumps file at the first jumps course.
        if (!inJumps && d->jumpsFeatures && isJumpsLayout(r.layoutType)) {
            // One stream serves both files, so the flat file is closed before the next is opened.
            // The switch goes one way: each later race lands in the jumps file, whatever its
            // layout, so the schedule's order matters.
            out.close();
            inJumps = true;
            if (!out.open((folder + "featureRaces_jumps.db").c_str(), "wb"))
                LIB::fatalErrorRef("Fatal: Can't open jumps showcase file:", region);
        }
        writeFeature(out, r, *course);
    }
    out.close();
    return true;
}

// A missing folder ends the listing at once and converts nothing. The names are gathered before
// the first conversion because convertRawFile creates a folder inside the one being listed. A file
// that fails does not stop the rest.
void convertRawData() {
    const std::string folder = LIB::userFolder() + "rawdata/";
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".txt") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) convertRawFile(f.string(), f.filename().string());
}

// The input is opened and read before the output is opened, so a missing input neither creates nor
// empties an output file. The raw line "12. Dancer's Star (IRE)" gives "Dancer's Star " with its
// trailing blank.
bool convertRawFile(const std::string& path, const std::string& name) {
    textStream in;
    if (!in.open(path.c_str(), "rb")) return false;
    in.loadWhole();
    const std::string outFolder = LIB::userFolder() + "rawdata/out/";
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    textStream out;
    // The name is a file name of the listing: only its last part is used.
    if (!out.open((outFolder + fs::path(name).filename().string()).c_str(), "wb")) return false;
    while (char* line = in.nextRawLine()) {
        // A line without a letter or apostrophe gives nothing: the run ends with its line.
        const char* p = line;
        while (*p != '\0' && !isNameChar(*p)) ++p;
        if (*p == '\0') continue;
        std::string run;
        for (; *p != '\0' && (isNameChar(*p) || *p == ' '); ++p) run += *p;
        out.writeLine(run.c_str());
    }
    out.close();
    return true;
}

bool exportRacecourses(int region) {
    const char* folderName = gWorld.regionFolder(region);
    // Tested before the path is built: a null pointer cannot be added to a string, and an empty
    // name would put the file straight into util_out.
    if (folderName == nullptr || *folderName == '\0') return false;
    const std::string folder = LIB::userFolder() + "util_out/" + folderName + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    textStream out;
    if (!out.open((folder + "racecourses.db").c_str(), "wb")) return false;
    for (int n = 1; n <= gWorld.courseCount(region); ++n) {
        const gc::racecourse* course = gWorld.regionCourse(region, n);
        if (course == nullptr) continue;
        for (int k = 1; k <= course->layoutCount(); ++k)
            if (const gc::racecourse* layout = course->layout(k)) writeCourse(out, *layout);
    }
    out.close();
    return true;
}

void packModelTexts() {
    // Without a program folder the current folder is used; an empty prefix would make the path
    // start at the root.
    const std::string program = gProgramFolder.empty() ? std::string(".") : gProgramFolder;
    const std::string outFolder = LIB::userFolder() + "util_out/";
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    for (int region = 1; region <= 4; ++region) {
        const std::string source = program + "/db/menu_" + std::to_string(region) + ".db";
        const std::string target = outFolder + "menu_" + std::to_string(region) + ".db";
        std::remove(target.c_str());
        gSaveZip.store(source, target, false);
    }
}
