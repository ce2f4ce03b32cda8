// The programme's database files: each region's feature races (featureraces_flat.db and
// featureraces_jumps.db, tags) and the home region's season schedule (_sched_*.db, lines), both
// handed to the programme gSchedule, with the keyword converters they share.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "model/world/feature_keywords.h"
#include "model/world/world_loading.h"

namespace {

// Limits the races a prep list can hold. The array built in loadSchedule has one more element,
// since its first holds the count.
constexpr int kMaxPrepRaces = 10;
constexpr int kRaceNameMax = 64;
constexpr int kFloodlitTimeCode = 1;
constexpr int kDaylightTimeCode = 3;
// Times start at 0, so an entry without a time line uses -1 to tell "not given" from morning.
constexpr int kMorning = 0;
constexpr int kAfternoon = 1;
constexpr int kEvening = 2;

// The values 0 to 12 are indexes into kFeatureTags, so the enum and that array must change
// together. kTagUnknown lies outside the array and can't clash with a real tag.
enum featureTag {
    kTagName = 0,
    kTagRacecourse = 1,
    kTagSubCourse = 2,
    kTagMonth = 3,
    kTagPrize = 4,
    kTagDistance = 5,
    kTagCategory = 6,
    kTagAge = 7,
    kTagSex = 8,
    kTagConditions = 9,
    kTagForceField = 10,
    kTagExtFieldSpec = 11,
    kTagRatingLimit = 12,
    kTagUnknown = 14,
};

constexpr std::array<const char*, 13> kFeatureTags = {
    "<NAME>",  "<RACECOURSE>", "<SUBCOURSE>",  "<MONTH>",        "<PRIZE>",    "<DISTANCE>", "<RACECATAG>",
    "<AGE>",   "<SEX>",        "<CONDITIONS>", "<FORCEFIELD>",   "<EXTFIELDSPEC>", "<RTGLIMIT>"};
using gc::featureWords::kAgeWords;
using gc::featureWords::kExtFieldWords;
using gc::featureWords::kFixedFieldBase;
using gc::featureWords::kForceFieldWords;
using gc::featureWords::kMonthNames;
using gc::featureWords::kOtherForceField;

// Null and all blank text both give an empty string. For "  ab " the first kept character is at 2
// and the last at 3, so 3 - 2 + 1 = 2 characters are taken.
std::string trimmed(const char* text) {
    if (text == nullptr) return std::string();
    std::string s(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The position in the array is itself the code that gets stored, so reordering a word list changes
// the meaning of the data. The comparison covers the whole word and ignores case.
template <std::size_t N>
int wordIndex(const std::array<const char*, N>& words, const std::string& value, int notFound) {
    for (std::size_t i = 0; i < N; ++i)
        if (equalNoCase(words[i], value.c_str())) return static_cast<int>(i);
    return notFound;
}

int featureTagOf(const char* tag) { return wordIndex(kFeatureTags, tag, kTagUnknown); }

// Looks for a month name anywhere in the text, so extra words around it do no harm. January is 1,
// and 0 means no month was found.
int monthOf(const std::string& text) {
    for (std::size_t m = 0; m < kMonthNames.size(); ++m)
        if (findNoCase(text.c_str(), kMonthNames[m]) != nullptr) return static_cast<int>(m) + 1;
    return 0;
}

int categoryOf(const std::string& word) {
    const auto& words = gc::racingRules::kCategoryWords;
    // Starts at 1 because 0 is the answer for an unknown word.
    for (int t = 1; t < static_cast<int>(words.size()); ++t)
        if (equalNoCase(words[static_cast<std::size_t>(t)], word.c_str())) return t;
    return 0;
}

int forceFieldOf(const std::string& value) {
    const char* text = value.c_str();
    // The match must be at the very start of the text. "fixed:12" gives 12 plus kFixedFieldBase,
    // so the size of a fixed field and the word codes share one integer. The 6 is the length of
    // "fixed:".
    if (findNoCase(text, "fixed:") == text) return std::atoi(text + 6) + kFixedFieldBase;
    return wordIndex(kForceFieldWords, value, kOtherForceField);
}

// One feature race as its tags describe it.
struct featureRace {
    std::string name;
    int courseId = 0;
    int layoutType = 0;
    int month = 0;
    int prize = 0;
    float distance = 0.0f;
    int raceType = 0;
    int age = 0;
    bool colts = true;
    bool geldings = true;
    bool horses = true;
    bool fillies = true;
    bool mares = true;
    int conditions = 0;
    int forceField = 0;
    int extFieldSpec = 0;
    int ratingLimit = 0;
};

// raceNumber serves only the error message. The programme takes a flat flag, hence the negated
// jumpsFile.
void handOver(int region, const featureRace& r, bool jumpsFile, int raceNumber, const std::string& path) {
    if (!gSchedule.addFeatureRace(region, r.name.c_str(), r.raceType, r.distance, r.age, r.colts, r.geldings, r.horses,
                                  r.fillies, r.mares, r.prize, r.forceField, r.ratingLimit, r.extFieldSpec, r.courseId,
                                  r.layoutType, r.conditions, !jumpsFile, r.month))
        databaseFatalRef("Fatal: Can't addShowcaseRace. raceDesc: ", raceNumber, path);
}

// A race begins at its NAME tag and has no end tag, so it is handed over when the next NAME
// arrives. raceNumber is shared by the flat and jumps files of a region and counts on from one to
// the other. A file that can't be opened is passed over without a message.
void readFeatureFile(int region, const std::string& path, bool jumpsFile, int& raceNumber) {
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) return;
    in.loadWhole();
    featureRace race;
    bool started = false;
    bool dropped = false;
    for (const char* tagText = in.nextTag(); tagText != nullptr; tagText = in.nextTag()) {
        const int tag = featureTagOf(tagText);
        if (tag == kTagName) {
            // Nothing is started at the first NAME tag, and a dropped race must not be handed
            // over, so both flags are tested.
            if (started && !dropped) handOver(region, race, jumpsFile, ++raceNumber, path);
            // Starts from the defaults again, so a tag that is absent from this race can't keep
            // the value of the one before. By default all sexes may run.
            race = featureRace{};
            race.name = trimmed(in.tagValue()).substr(0, kRaceNameMax);
            started = true;
            dropped = false;
            continue;
        }
        // Skips tags before the first NAME, all tags of a dropped race up to the next NAME, and
        // tags whose values aren't used.
        if (!started || dropped || tag == kTagUnknown || tag == kTagSubCourse) continue;
        const std::string value = trimmed(in.tagValue());
        switch (tag) {
            case kTagRacecourse: {
                // The course and its layout come from one value with a colon between them, and
                // findRaceCourse fills in layoutType along with the id it returns.
                if (value.find(':') == std::string::npos)
                    databaseFatal("Fatal: no sub course tag:", path + ": " + race.name + ": " + value);
                race.courseId = findRaceCourse(value.c_str(), race.layoutType, jumpsFile, region);
                // An unknown course drops this one race without a message, and reading goes on at
                // the next NAME.
                if (race.courseId == 0) dropped = true;
                break;
            }
            case kTagMonth: race.month = monthOf(value); break;
            case kTagPrize: race.prize = std::atoi(value.c_str()); break;
            case kTagDistance: {
                race.distance = static_cast<float>(std::atof(value.c_str()));
                // Jumps distances are kept in halves, so 2.3 in the file becomes 2.5. Flat
                // distances stay as written.
                if (jumpsFile) race.distance = roundToHalf(race.distance);
                break;
            }
            case kTagCategory: {
                race.raceType = categoryOf(value);
                // Selling and claiming races are not taken as feature races; they are stored as
                // listed ones.
                if (gRules.isSellingOrClaiming(race.raceType)) race.raceType = gc::racingRules::kListed;
                break;
            }
            case kTagAge: race.age = wordIndex(kAgeWords, value, 0); break;
            // An unknown word leaves the flags as they are, so the race stays open to all.
            case kTagSex: sexFlags(value.c_str(), race.colts, race.geldings, race.horses, race.fillies, race.mares); break;
            case kTagConditions: race.conditions = parseRaceConditions(value.c_str()); break;
            case kTagForceField: race.forceField = forceFieldOf(value); break;
            case kTagExtFieldSpec: race.extFieldSpec = wordIndex(kExtFieldWords, value, 0); break;
            case kTagRatingLimit: race.ratingLimit = static_cast<std::uint8_t>(std::atoi(value.c_str())); break;
            default: break;
        }
    }
    // The last race has no NAME tag after it, so it is handed over here.
    if (started && !dropped) handOver(region, race, jumpsFile, ++raceNumber, path);
}

bool fileExists(const std::string& path) {
    textStream in(false);
    return in.open(path.c_str(), "rb");
}

// The schedule file being read: its path, and the stream positioned after the header.
struct scheduleHeader {
    // The pool and its share stay 0 if the file leaves out their lines.
    int pool = 0;
    float poolShare = 0.0f;
    std::array<int, 6> days{};   // start, end, start flat, end flat, start jumps, end jumps
};

// Reads one "key=" line of the header; a line without it stops the program.
int headerValue(textStream& in, const char* key, const char* missing, const std::string& path, std::string& line) {
    // line already holds the line to examine, and on return it holds the one after it. Each call
    // therefore picks up where the last one stopped, and the calls must follow the order of the
    // file.
    const char* at = findNoCase(line.c_str(), key);
    if (at == nullptr) databaseFatal(missing, path);
    const int value = std::atoi(at + std::strlen(key));
    const char* next = in.nextLine();
    // The end of the file becomes an empty line, which the next headerValue reports as a missing
    // key and readEntry takes as the end of the entries.
    line = next != nullptr ? next : "";
    return value;
}

bool readScheduleHeader(textStream& in, const std::string& path, scheduleHeader& h, std::string& line) {
    const char* first = in.nextLine();
    line = first != nullptr ? first : "";
    // The two pool lines are optional, so the line in hand is only replaced when its marker was
    // found. The offsets 6 and 11 are the marker lengths.
    if (const char* at = findNoCase(line.c_str(), "[pool]")) {
        h.pool = std::atoi(at + 6);
        const char* next = in.nextLine();
        line = next != nullptr ? next : "";
    }
    if (const char* at = findNoCase(line.c_str(), "[fpoolperc]")) {
        // The file gives whole percent: "[fpoolperc]15" becomes 0.15.
        h.poolShare = static_cast<float>(std::atoi(at + 11)) / 100.0f;
        const char* next = in.nextLine();
        line = next != nullptr ? next : "";
    }
    h.days[0] = headerValue(in, "start=", "Fatal: showcase file. Can't find 'START' marker!", path, line);
    h.days[1] = headerValue(in, "end=", "Fatal: showcase file. Can't find 'END' marker!", path, line);
    // Only a game with both codes reads the four extra season lines. In a file for a single code
    // they would be taken as the first entry and fail its month check.
    if (gGame.racingCode == gc::kFlatAndJumps) {
        h.days[2] = headerValue(in, "start_flat=", "Fatal: showcase file. Can't find 'START' marker!", path, line);
        h.days[3] = headerValue(in, "end_flat=", "Fatal: showcase file. Can't find 'END' marker!", path, line);
        h.days[4] = headerValue(in, "start_jmps=", "Fatal: showcase file. Can't find 'START' marker!", path, line);
        h.days[5] = headerValue(in, "end_jmps=", "Fatal: showcase file. Can't find 'END' marker!", path, line);
    }
    return true;
}

// One entry of the schedule file.
struct scheduleEntry {
    int month = 0;
    int dayOfMonth = 0;
    int time = -1;               // -1: no time line
    std::string course;
    std::string raceName;
    std::vector<std::string> preps;
    bool hasPreps = false;
};

std::string firstToken(const std::string& line) {
    const auto comma = line.find(',');
    return trimmed(line.substr(0, comma).c_str());
}

// Reads the entry that starts with line; false at the end of the entries.
bool readEntry(textStream& in, std::string& line, int raceNumber, const std::string& path, scheduleEntry& e) {
    // An entry is a "month, day" line, an optional time line, the course, an optional preps line
    // and the race name. line must hold the first of these on entry, and raceNumber is used only
    // in messages.
    if (line.empty()) return false;
    // The caller reuses one entry object, so preps and time of the previous entry are cleared
    // here.
    e = scheduleEntry{};
    const auto comma = line.find(',');
    const std::string monthText = trimmed(line.substr(0, comma).c_str());
    if (monthText.empty() || !std::isdigit(static_cast<unsigned char>(monthText[0])))
        databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::month line. Race no: ", raceNumber, path);
    e.month = std::atoi(monthText.c_str());
    // A line without a comma is refused before the text after it is looked at. An empty day also
    // fails, since its first character is then the terminator.
    if (comma == std::string::npos || !std::isdigit(static_cast<unsigned char>(trimmed(line.substr(comma + 1).c_str())[0])))
        databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::day line. Race no: ", raceNumber, path);
    e.dayOfMonth = std::atoi(line.c_str() + comma + 1);

    // Moves line on by one and answers false for the end of the file and for an empty line alike,
    // so a gap inside an entry counts as an error.
    auto next = [&in, &line]() {
        const char* text = in.nextLine();
        line = text != nullptr ? text : "";
        return text != nullptr && !line.empty();
    };
    if (!next()) databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::courseDesc line. Race no: ", raceNumber, path);
    if (equalNoCase(line.c_str(), "_evening") || equalNoCase(line.c_str(), "_morning") ||
        equalNoCase(line.c_str(), "_afternoon")) {
        // The time line is optional and starts with an underscore, which sets it apart from a
        // course name. Without it e.time stays -1 and loadSchedule chooses.
        e.time = equalNoCase(line.c_str(), "_evening") ? kEvening : equalNoCase(line.c_str(), "_morning") ? kMorning : kAfternoon;
        if (!next()) databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::courseDesc line. Race no: ", raceNumber, path);
    }
    e.course = line;
    // A second (third, fourth) meeting at a course carries a digit after its name.
    if (!e.course.empty() && (e.course.back() == '2' || e.course.back() == '3' || e.course.back() == '4'))
        e.course = trimmed(e.course.substr(0, e.course.size() - 1).c_str());
    if (!next()) databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::age group line. courseDesc: ", raceNumber, path);
    // A leading underscore marks the preps line, so a race name can't begin with one.
    if (line[0] == '_') {
        e.hasPreps = true;
        char buffer[kTextLineSize];
        std::strncpy(buffer, line.c_str(), sizeof buffer - 1);
        buffer[sizeof buffer - 1] = '\0';
        char token[kTextLineSize];
        textStream::splitToken(token, buffer);   // "_preps"
        // splitToken shortens buffer with every call, which ends the loop. Empty fields, as in
        // "a,,b", are skipped.
        while (buffer[0] != '\0') {
            textStream::splitToken(token, buffer);
            const std::string name = trimmed(token);
            if (!name.empty()) e.preps.push_back(name);
        }
        if (!next()) databaseFatalRef("Fatal: Can't get valid showcaseRacesInit::age group line. courseDesc: ", raceNumber, path);
    }
    e.raceName = firstToken(line);
    // The answer is ignored on purpose: after the last entry line becomes empty, and the next call
    // then returns false.
    next();
    return true;
}

// An empty or null name selects the home region's own schedule for the racing code. Custom files
// are kept in one folder per home region.
std::string schedulePath(const char* customName) {
    if (customName != nullptr && customName[0] != '\0') {
        // A custom schedule is a plain file of the user's schedules folder; a name that climbs
        // out of it or names another folder is refused.
        const std::string name = customName;
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..")
            databaseFatal("Fatal: custom schedule name is not a plain file name:", name);
        return LIB::userFolder() + "exports/schedules/" + std::to_string(gGame.homeRegion) + "/" + name;
    }
    static constexpr std::array<const char*, 3> kFiles = {"_sched_f.db", "_sched_j.db", "_sched_fj.db"};
    // A racing code outside 0 to 2 uses the first file, which keeps the index inside the array.
    const int code = gGame.racingCode >= 0 && gGame.racingCode <= 2 ? gGame.racingCode : 0;
    return regionDbPath(gGame.homeRegion, kFiles[static_cast<std::size_t>(code)]);
}

}  // namespace

// Any fraction becomes one half, whatever its size: 2.1 and 2.9 both give 2.5, and 2.0 stays 2.0.
float roundToHalf(float x) {
    const float whole = std::floor(x);
    return x != whole ? whole + 0.5f : x;
}

// Rounds down to the quarter below: 2.6 gives 2.5 and 2.2 gives 2.0.
float roundToQuarter(float x) {
    const float whole = std::floor(x);
    const float fraction = x - whole;
    return whole + (fraction >= 0.75f ? 0.75f : fraction >= 0.5f ? 0.5f : fraction >= 0.25f ? 0.25f : 0.0f);
}

// Conditions are cut off before the keyword is compared: in "ABC COND:maxruns=3" the colon goes
// first, then " COND", which leaves "ABC". The code is the index in kShortKeywords, with 0 for
// null or unknown text.
int raceTypeCode(const char* text) {
    if (text == nullptr) return 0;
    std::string word = text;
    const auto colon = word.find(':');
    if (colon != std::string::npos) word.resize(colon);
    if (const char* cond = findNoCase(word.c_str(), " COND")) word.resize(static_cast<std::size_t>(cond - word.c_str()));
    word = trimmed(word.c_str());
    const auto& keys = gc::racingRules::kShortKeywords;
    for (int t = 1; t < static_cast<int>(keys.size()); ++t)
        if (equalNoCase(keys[static_cast<std::size_t>(t)], word.c_str())) return t;
    return 0;
}

// The code is the position in the list, so "3UP" gives 7. "O" and "2UP" both give 0, and a failure
// also leaves 0, so only the return value shows whether the text was valid.
bool ageCode(const char* text, int& out) {
    static constexpr std::array<const char*, 15> kCodes = {"2UP", "2",   "3",   "4",   "5",   "23",  "34", "3UP",
                                                           "4UP", "5UP", "6UP", "7UP", "8UP", "9UP", "10UP"};
    out = 0;
    if (text == nullptr) return false;
    const std::string word = trimmed(text);
    if (equalNoCase(word.c_str(), "O")) return true;
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (equalNoCase(kCodes[i], word.c_str())) {
            out = static_cast<int>(i);
            return true;
        }
    return false;
}

// The letters name the sexes admitted, and no text admits all. For an unknown word the flags are
// not touched and the answer is false, so the caller's earlier values stay in force.
bool sexFlags(const char* text, bool& colts, bool& geldings, bool& horses, bool& fillies, bool& mares) {
    const std::string word = trimmed(text);
    auto set = [&](bool c, bool g, bool h, bool f, bool m) {
        colts = c;
        geldings = g;
        horses = h;
        fillies = f;
        mares = m;
        return true;
    };
    if (word.empty()) return set(true, true, true, true, true);
    if (equalNoCase(word.c_str(), "F")) return set(false, false, false, true, false);
    if (equalNoCase(word.c_str(), "C")) return set(true, false, false, false, false);
    // "CG" lets full grown horses in as well as colts and geldings, while "C" admits colts only.
    if (equalNoCase(word.c_str(), "CG")) return set(true, true, true, false, false);
    if (equalNoCase(word.c_str(), "CF")) return set(true, false, false, true, false);
    if (equalNoCase(word.c_str(), "FM")) return set(false, false, false, true, true);
    if (equalNoCase(word.c_str(), "M")) return set(false, false, false, false, true);
    return false;
}

// Packs the conditions into one decimal number, a place for each: maxruns=3, maxwins=1,
// musthaverun and notwongroup=2 give 3 + 10 + 1000 + 20000 = 21013. Text without a colon has no
// conditions and gives 0.
int parseRaceConditions(const char* text) {
    if (text == nullptr || std::strchr(text, ':') == nullptr) return 0;
    int packed = 0;
    auto digitAfter = [text](const char* key) {
        const char* at = findNoCase(text, key);
        if (at == nullptr) return 0;
        const char d = at[std::strlen(key)];
        // Only one digit is read per condition, so a value can't spill into the next decimal
        // place.
        return std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : 0;
    };
    packed += digitAfter("maxruns=");
    packed += 10 * digitAfter("maxwins=");
    packed += 100 * digitAfter("notwonclass=");
    if (findNoCase(text, "musthaverun") != nullptr) packed += 1000;
    packed += 10000 * digitAfter("notwongroup=");
    return packed;
}

// Region 1 must be loaded first, because it empties the programme; calling it again later would
// throw away the races of the other regions. The regions must exist by then for their feature
// flags to be stored.
void loadFeatureRaces(int region) {
    // A world's feature races are read afresh, from its first region on.
    if (region == 1) gSchedule.reset();
    const std::string flatPath = regionDbPath(region, "featureraces_flat.db");
    const std::string jumpsPath = regionDbPath(region, "featureraces_jumps.db");
    const bool flat = fileExists(flatPath);
    const bool jumps = fileExists(jumpsPath);
    if (gc::regionDescriptor* d = gWorld.descriptor(region)) {
        d->flatFeatures = flat;
        d->jumpsFeatures = jumps;
    }
    if (gc::regionRecord* tables = gWorld.regionTables(region))
        tables->featureKind = jumps && flat ? gc::kBothFeatures : jumps ? gc::kJumpsFeatures : gc::kFlatFeatures;
    gSchedule.startRegion(region);
    int raceNumber = 0;
    readFeatureFile(region, flatPath, false, raceNumber);
    readFeatureFile(region, jumpsPath, true, raceNumber);
}

// The feature races must be loaded before this, since each entry is resolved to one of them by
// name and course. The file is read twice, first to place the races and then to link their preps,
// and finish closes the programme.
void loadSchedule(const char* customName) {
    const std::string path = schedulePath(customName);
    gSchedule.clear();
    const int home = gGame.homeRegion;

    // Filled in file order by the first reading, so the second can find each entry's race by
    // counting entries.
    std::vector<int> placed;   // per entry: its programme race number, 0 when dropped
    {
        textStream in(false);
        if (!in.open(path.c_str(), "rb")) databaseFatal("Fatal: Can't open data file:", path);
        scheduleHeader header;
        std::string line;
        readScheduleHeader(in, path, header, line);
        gWorld.setPrizePool(header.pool, header.poolShare);
        if (gGame.racingCode == gc::kFlatAndJumps) {
            gWorld.setSeason(home, gc::kBothCodes, header.days[0], header.days[1]);
            gWorld.setSeason(home, gc::kFlatCode, header.days[2], header.days[3]);
            gWorld.setSeason(home, gc::kJumpsCode, header.days[4], header.days[5]);
        } else {
            // With a single code the general start and end lines are the season of that code.
            gWorld.setSeason(home, gGame.racingCode == gc::kJumpsOnly ? gc::kJumpsCode : gc::kFlatCode,
                             header.days[0], header.days[1]);
        }

        scheduleEntry e;
        int raceNumber = 1;
        int previousDay = -1;
        int previousRegion = -1;
        // The time carries over from entry to entry: after "_evening", later races of the same day
        // and region are in the evening too, until a time line or a new day or region changes it.
        int time = kAfternoon;
        while (readEntry(in, line, raceNumber, path, e)) {
            const int day = gRules.dayOfYearOf(e.month, e.dayOfMonth);
            bool floodlit = false;
            int raceRegion = 0;
            int courseRegion = 0;
            const int reference =
                gSchedule.findFeatureRace(home, e.raceName.c_str(), e.course.c_str(), floodlit, raceRegion, courseRegion);
            if (e.time >= 0) time = e.time;
            else if (day != previousDay || raceRegion != previousRegion) time = kAfternoon;
            previousDay = day;
            previousRegion = raceRegion;
            int meeting = 0;
            // The tests run in order, so nothing is placed for an entry without a feature race or
            // whose course has no 3D version. A course region of 0 means the home region.
            const bool keep = reference != 0 && courseHas3D(courseRegion != 0 ? courseRegion : home, e.course.c_str()) &&
                              gSchedule.addScheduledRace(reference, nullptr, day,
                                                         floodlit ? kFloodlitTimeCode : kDaylightTimeCode, time,
                                                         raceRegion, meeting);
            placed.push_back(keep ? raceNumber : 0);
            // Dropped entries use no number, so raceNumber keeps step with the races the programme
            // has accepted. If the second of three entries is dropped, placed holds 1, 0, 2.
            if (keep) ++raceNumber;
        }
    }

    // The prep races name races placed above; they are linked in a second reading.
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) databaseFatal("Fatal: Can't open data file:", path);
    scheduleHeader header;
    std::string line;
    readScheduleHeader(in, path, header, line);
    scheduleEntry e;
    std::size_t entry = 0;
    bool boxShown = false;
    while (readEntry(in, line, static_cast<int>(entry) + 1, path, e)) {
        // Both readings use the same file and the same readEntry, so entry n here is entry n of
        // the first reading. 0 marks a dropped race, which gets no preps.
        const int raceNumber = entry < placed.size() ? placed[entry] : 0;
        ++entry;
        if (!e.hasPreps) continue;
        // Element 0 counts the races and elements 1 to 10 hold their numbers. It starts at zero
        // for each entry.
        std::array<int, kMaxPrepRaces + 1> list{};
        for (const std::string& name : e.preps) {
            int found = 0;
            for (int n = 1; n <= gSchedule.raceCount() && found == 0; ++n) {
                const char* placedName = gSchedule.raceName(n, home);
                // The first placed race with the name wins. A prep that was not placed is left out
                // of the list without a message.
                if (placedName != nullptr && equalNoCase(placedName, name.c_str())) found = n;
            }
            if (found == 0) continue;
            if (list[0] >= kMaxPrepRaces) {
                // The message appears once for the whole file. Further preps of a full list are
                // skipped, and the ten already found are kept.
                if (!boxShown) {
                    char text[kTextLineSize];
                    std::snprintf(text, sizeof text, "Fatal memory error! Max %i prep races! (%s)", kMaxPrepRaces,
                                  name.c_str());
                    LIB::reportMessage(text, "ERROR!", false);
                    boxShown = true;
                }
                continue;
            }
            // The count is raised first and then used as the index, so the first prep lands in
            // element 1 and element 0 stays the count.
            list[static_cast<std::size_t>(++list[0])] = found;
        }
        if (raceNumber != 0 && !gSchedule.setPreps(raceNumber, list.data()))
            databaseFatalRef("Fatal: Can't addShowcaseRace_schedulePreps. Race no: ", raceNumber, path);
    }
    // Called last, when all races are placed and their preps linked.
    gSchedule.finish();
}
