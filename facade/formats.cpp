// Names, dates and number texts the screens print.
#include "facade/formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "facade/views/horse_view.h"
#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/game/game_state.h"
#include "model/horse/ailments.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace formats {

namespace {

constexpr int kTextNoRegion = 626;
constexpr int kTextNotInYard = 625;
constexpr int kTextPlaceholderHorse = 1288;
constexpr int kTextCurrency = 921;
// The caller's value is added to these three bases: race type 3 is text 503, and month 1 is text
// 95, since months count from 1.
constexpr int kTextRaceType = 500;
constexpr int kTextPlaceName = 539;
constexpr int kTextMonth = 94;
constexpr int kTextStatusNone = 630;
// Status words start one past these bases. The two ranges stay apart only for values 1 to 3: value
// 4 on the first base is 877, the same text as value 1 on the second.
constexpr int kTextStatus = 873;
constexpr int kTextStatusSet = 876;
constexpr int kPlaces = 5;
constexpr int kAilments = 15;
constexpr int kRegionTagMax = 7;
constexpr int kCourseShortName = 4;
// Limit in days, inclusive: a run 365 days ago in the other code is still shown, one 366 days ago
// is not.
constexpr int kLastRunShownLimit = 365;
// Hours taken off the off time on a summer day; other days take off one hour.
constexpr int kSummerLightShift = 3;
constexpr int kGoingBandCode = 8;       // going codes above it count as it
constexpr const char* kDash = "-";
constexpr const char* kParamError = "*PARAM ERROR*";
constexpr const char* kVersion = "v1.003";
constexpr const char* kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Tables of the home region, which need not be the region now current. The result can be null, so
// callers test it before use.
const gc::regionRecord* homeTables() { return gWorld.regionTables(gGame.homeRegion); }

// Region and index of a region-qualified or current-region id.
void splitId(int id, int& region, int& index) {
    // An id of 100000 or more carries its region in front: 300012 gives region 3, index 12. A
    // plain 12 gives index 12 in the current region, so its meaning changes with that region. The
    // index is not range-checked here.
    region = id >= 100000 ? id / 100000 : gWorld.currentRegion;
    index = id >= 100000 ? id % 100000 : id;
}

// Course ids start at 1; zero and negative ids give null without asking the rules. Callers must
// handle null.
const gc::racecourse* courseOf(int courseId) {
    if (courseId <= 0) return nullptr;
    return gRules.subCourse(courseId, 0);
}

// Player 1 is the trainer at firstPlayerTrainer itself, hence the minus one. The player number is
// not checked here; both callers first test it against playerCount.
const gc::trainer* playerTrainer(int player) {
    return gWorld.regionTrainer(gGame.homeRegion, gWorld.firstPlayerTrainer + player - 1);
}

// The returned pointer belongs to the caller's buffer and holds only until that buffer changes, so
// callers pass a static one.
const char* joined(std::string& buffer, int a, int b, const char* sep) {
    buffer = std::to_string(a) + sep + std::to_string(b);
    return buffer.c_str();
}

const char* triple(std::string& buffer, int a, int b, int c) {
    buffer = std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c);
    return buffer.c_str();
}

// The last-run text of one code's value and the other code's value.
const char* lastRun(std::string& buffer, int value, int other, int code) {
    // This copies the text out of numberOrDashText's shared buffer before more is added. With
    // value 12, other 40 and code 0 the result is "12 j40"; with code 1 it is "12 f40", because
    // the tag names the other code. A value of -1 shows as a dash.
    buffer = numberOrDashText(value);
    // -1 marks no run in the other code, so nothing is appended. The age limit applies to the
    // other code only; the first value is shown however old it is.
    if (other != -1 && other <= kLastRunShownLimit) {
        buffer += code == 0 ? " j" : " f";
        buffer += std::to_string(other);
    }
    return buffer.c_str();
}

}  // namespace

// ---- dates, seasons and calendar ----

int currentDay() { return gGame.today; }
int currentYear() { return gGame.yearNumber; }
// Year numbers count from 1, so number 5 reads as 1990. Zero is free to stand for the current year
// for that reason.
int calendarYear(int yearNumber) { return (yearNumber == 0 ? gGame.yearNumber : yearNumber) + kCalendarYearOffset; }
// In year number 10, two years ago gives 10 - 2 + 1985 = 1993.
int yearsAgoToCalendarYear(int yearsAgo) { return gGame.yearNumber - yearsAgo + kCalendarYearOffset; }
int firstCalendarYear() { return 1 + kCalendarYearOffset; }

const char* currentYearText() {
    // The day pointer serves only as a test here; the text itself comes from the year number.
    if (gGame.currentDay == nullptr) return nullptr;
    return gc::calendarYearText(gGame.yearNumber);
}

const char* todayDateText() {
    if (gGame.currentDay == nullptr) return nullptr;
    return gc::dateText(gGame.yearNumber, gGame.today, false);
}

// The model takes the year before the day, the reverse of this signature, so the arguments are
// swapped on purpose. A nonzero style gives the same form as longDateText.
const char* dateText(int day, int yearNumber, int style) { return gc::dateText(yearNumber, day, style != 0); }
const char* longDateText(int day, int yearNumber) { return gc::dateText(yearNumber, day, true); }

// Walks the months, adding up their lengths until the day falls inside one. With months of 31 and
// 28 days, day 45 passes January and becomes 45 - 31 = 14 in month 2. The output month is also the
// loop counter, so it holds the answer on return.
void calendarDateOf(int day, int& dayOfMonth, int& month) {
    int total = 0;
    for (month = 1; month <= 12; ++month) {
        const int length = gc::racingRules::kMonthLengths[static_cast<std::size_t>(month)];
        // The December test makes the loop end by returning, so dayOfMonth gets a value for any
        // day. In a 365-day table, day 366 comes out as day 32 of December.
        if (total + length >= day || month == 12) {
            dayOfMonth = day - total;
            return;
        }
        total += length;
    }
}

void todayCalendarDate(int& dayOfMonth, int& month, int& calendarYearOut) {
    calendarDateOf(gGame.today, dayOfMonth, month);
    calendarYearOut = gGame.yearNumber + kCalendarYearOffset;
}

int weekday() { return gRules.weekday(); }
// The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
// again to keep the index within 0 to 6. Day 0 and day 7 are both "Mon", and day -1 is "Sun".
const char* weekdayName() { return kWeekdays[((gGame.today % 7) + 7) % 7]; }
int seasonDay() { return gRules.seasonDayIndex(gGame.today); }

int seasonStartDay(int code) {
    // The game's own code is settled first because it is not an index into the region's seasons. A
    // code out of range, or a home region without tables, falls back to the same answer.
    if (code == kOwnGameCode) return gWorld.seasonStart();
    const gc::regionRecord* r = homeTables();
    if (r == nullptr || code < 0 || code >= gc::kSeasonCodes) return gWorld.seasonStart();
    return r->seasons[static_cast<std::size_t>(code)].startDay;
}

int seasonEndDay(int code) {
    if (code == kOwnGameCode) return gWorld.seasonEnd();
    const gc::regionRecord* r = homeTables();
    if (r == nullptr || code < 0 || code >= gc::kSeasonCodes) return gWorld.seasonEnd();
    return r->seasons[static_cast<std::size_t>(code)].endDay;
}

int seasonLength() {
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    // Both end days count. A season that runs over the new year has its end before its start: from
    // day 300 to day 60 of a 365-day year is 60 + 365 - 300 + 1 = 126 days.
    return end >= start ? end - start + 1 : end + gWorld.daysInYear() - start + 1;
}

int daysInYear() { return gWorld.daysInYear(); }
bool isSeasonStartDay() { return gGame.today == gWorld.seasonStart(); }
bool isCombinedSeason() { return gGame.racingCode == gc::kFlatAndJumps; }
// Asking whether the other code is the sole one lets a combined game answer true both here and in
// hasJumpsRacing.
bool hasFlatRacing() { return gGame.racingCode != gc::kJumpsOnly; }
bool hasJumpsRacing() { return gGame.racingCode != gc::kFlatOnly; }
int racingCode() { return gGame.racingCode; }
void currentRaceIndices(int& meeting, int& race) { gRules.currentRaceSlot(meeting, race); }
const char* offTimeText(int meeting, int race, int timeSlot) { return gc::getRaceTime(meeting, race, timeSlot); }
const char* storedOffTimeText(int meeting, int race, int timeSlot) { return gc::raceOffTimeText(meeting, race, timeSlot); }
int raceHourMinute(int meeting, int race, int timeSlot, int& minutes) {
    return gc::dayRaceTime(meeting, race, timeSlot, minutes);
}

// Gives the off hour moved back, with the minutes dropped: a 15 o'clock race gives 12 on a summer
// day and 14 otherwise. Summer is judged for the course's region; with course 0 or an unknown
// course it is not asked and one hour is taken off.
int raceLightHour(int day, int courseId, int meeting, int race, int timeSlot) {
    int minutes = 0;
    const int hour = gc::dayRaceTime(meeting, race, timeSlot, minutes);
    const gc::racecourse* course = courseId != 0 ? courseOf(courseId) : nullptr;
    if (course != nullptr) {
        int region = 0, index = 0;
        splitId(courseId, region, index);
        if (gRules.isSummerDay(day, region)) return hour - kSummerLightShift;
    }
    return hour - 1;
}

int entryLookup(int row, int meeting, int race) { return gEntries.lookup(row, meeting, race); }

// ---- names ----

const char* horseName(uint32_t horseId) {
    // This test has to come before the range test, which would turn the placeholder id into an
    // empty name.
    if (horseId == kPlaceholderHorseId) return loc_text(kTextPlaceholderHorse);
    if (horseId > static_cast<uint32_t>(gWorld.horseSlots.size())) return "";
    return gWorld.horseName(static_cast<int>(horseId));
}

const char* databaseHorseName(int entry) {
    // Entries count from 1. Out-of-range entries and entries without a horse both give null rather
    // than an empty text.
    if (entry < 1 || entry > gHorseDatabase.entryCount()) return nullptr;
    const gc::horseDatabaseEntry* e = gHorseDatabase.entry(entry);
    return e != nullptr && e->horse ? e->horse->nameOrNull() : nullptr;
}

const char* jockeyName(int jockeyId) {
    const gc::jockey* j = gWorld.jockey(jockeyId);
    return j != nullptr ? j->nameOrNull() : nullptr;
}

const char* ownerName(int ownerId) {
    // Zero means no owner and shows a dash, while an id that is not an owner's gives null. Callers
    // that print the result must allow for both; trainerName follows the same rule.
    if (ownerId == 0) return kDash;
    const gc::owner* o = gWorld.isOwnerRef(ownerId) ? gWorld.owner(ownerId) : nullptr;
    return o != nullptr ? o->nameOrNull() : nullptr;
}

const char* playerName(int player) {
    if (player < 1 || player > gGame.playerCount) return nullptr;
    const gc::regionRecord* r = homeTables();
    if (r == nullptr) return nullptr;
    // In a jockey career the player is a jockey of the home region, in the other modes a trainer.
    // Jockey numbers count from 1 and the list from 0, so the number is checked against the list
    // size and then lowered by one.
    if (gGame.gameMode == gc::kJockeyCareerMode) {
        const int n = gWorld.firstPlayerJockey + player - 1;
        if (n < 1 || n > static_cast<int>(r->jockeys.size())) return nullptr;
        return r->jockeys[static_cast<std::size_t>(n) - 1]->nameOrNull();
    }
    const gc::trainer* t = playerTrainer(player);
    return t != nullptr ? t->nameOrNull() : nullptr;
}

const char* courseName(int courseId) {
    const gc::racecourse* c = courseOf(courseId);
    return c != nullptr ? c->name : nullptr;
}

const char* meetingCourseName(int raceRef) { return gSchedule.raceName(raceRef, gGame.homeRegion); }

// Takes region and index already separated, unlike courseName, which takes a combined id.
const char* courseNameIn(int region, int index) {
    const gc::racecourse* c = gWorld.regionCourse(region, index);
    return c != nullptr ? c->name : nullptr;
}

const char* courseShortName(int courseId) {
    static char buffer[8] = {};
    const gc::racecourse* c = courseOf(courseId);
    if (c == nullptr) return buffer;
    // Reads at most four characters and stops earlier at the end of a shorter name. The copy
    // brings no terminator with it, so one is written after it; the buffer of eight has room for
    // both.
    const std::size_t n = strnlen(c->name, kCourseShortName);
    std::memcpy(buffer, c->name, n);
    buffer[n] = '\0';
    return buffer;
}

const char* regionName(int region) {
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    return d != nullptr ? d->name : loc_text(kTextNoRegion);
}

const char* regionShortName(int region) {
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    return d != nullptr ? d->shortName : loc_text(kTextNoRegion);
}

const char* regionTag(int region) {
    static std::string buffer;
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    if (d == nullptr) return loc_text(kTextNoRegion);
    // The bracketed part of the second name, brackets removed; the whole name when it has none.
    std::string text = d->adjective;
    // A name such as "Abc (XYZ)" gives "XYZ". Without a closing bracket the rest of the text after
    // the opening one is kept. The cut to seven characters comes last, so it applies to the tag
    // and not to the whole name.
    const std::size_t open = text.find('(');
    if (open != std::string::npos) {
        text = text.substr(open + 1);
        const std::size_t close = text.find(')');
        if (close != std::string::npos) text.resize(close);
    }
    if (text.size() > kRegionTagMax) text.resize(kRegionTagMax);
    buffer = text;
    return buffer.c_str();
}

const char* trainerName(int trainerId) {
    if (trainerId == 0) return kDash;
    const gc::trainer* t = gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr ? t->nameOrNull() : nullptr;
}

const char* stableName(int stableId) {
    const gc::stable* s = gWorld.stable(stableId);
    return s != nullptr ? s->name : nullptr;
}

const char* studName(int studId) {
    if (studId == 0) return nullptr;
    int region = 0, index = 0;
    splitId(studId, region, index);
    const gc::regionRecord* r = gWorld.regionTables(region);
    // Studs count from 1 in their region's list: id 200003 is region 2, index 3, stored at
    // position 2. The bounds test must come before the lowered index is used.
    if (r == nullptr || index < 1 || index > static_cast<int>(r->studs.size())) return nullptr;
    return r->studs[static_cast<std::size_t>(index) - 1]->nameOrNull();
}

const char* courseNameOf(int courseId) { return courseName(courseId); }

const char* placeName(const int32_t* record) {
    if (record == nullptr) return nullptr;
    // A race reference takes precedence over the place number. Without one, place number 2 gives
    // text 539 + 2 = 541.
    if (record[3] != 0) return gSchedule.raceName(record[3], gGame.homeRegion);
    return loc_text(kTextPlaceName + record[2]);
}

const char* horseNameWithRegion(int courseId, int horseSlot, const char* name) {
    static std::string buffer;
    (void)courseId;
    buffer = name != nullptr ? name : gWorld.horseName(horseSlot);
    // Region 0 stays in force when the slot number is out of range or the slot holds no horse; the
    // descriptor lookup then decides between an adjective and the no-region text.
    int region = 0;
    if (horseSlot >= 1 && static_cast<std::size_t>(horseSlot) <= gWorld.horseSlots.size()) {
        const gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(horseSlot) - 1];
        if (slot != nullptr && slot->object() != nullptr) region = slot->region();
    }
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    // Nothing is put between name and adjective, so any space has to come from the appended text
    // itself.
    buffer += d != nullptr ? d->adjective : loc_text(kTextNoRegion);
    return buffer.c_str();
}

const char* tipsterName(int n) {
    // Tipsters count from 0, unlike players, studs and database entries, which count from 1.
    if (n < 0 || n >= gc::kTipsterCount) return nullptr;
    const gc::tipster* t = gGame.tipsters[static_cast<std::size_t>(n)].get();
    return t != nullptr ? t->nameOrNull() : nullptr;
}

const char* yardHorseName(const gc::trainer* t, int entry) {
    // Null means the trainer is missing or not a player; a player's yard place without a horse
    // gives a readable text instead.
    if (t == nullptr || !t->isPlayer()) return nullptr;
    const gc::horse* h = t->yardHorse(entry);
    if (h == nullptr) return loc_text(kTextNotInYard);
    return h->nameOrNull();
}

// ---- texts ----

const char* currencySymbol() { return loc_text(kTextCurrency); }
const char* raceTypeName(int raceType) { return loc_text(kTextRaceType + raceType); }
const char* raceConditionText(int conditionCode) { return gRules.conditionText(&conditionCode); }

const char* raceTitleText(const gc::race& r, int courseId, const char* name, bool alternativeClass) {
    return gRules.getRaceType(r.raceType, gc::racecourse::obstacleKindOfLayoutType(r.layoutType), r.featureRef, r.distance, r.ageCode, 0, 0, r.layoutType,
                              courseId, name, alternativeClass);
}

const char* preferenceTagText(const gc::race& r) {
    const auto& f = r.sexAllowed;
    // The five flags are passed in the order sexTagText names them: colts, geldings, horses,
    // fillies, mares. The last argument, false, asks for the long form.
    return gRules.sexConditionText(f[0], f[1], f[2], f[3], f[4], nullptr, false);
}

const char* sexTagText(int colts, int geldings, int horses, int fillies, int mares, const void* text,
                       bool shortForm) {
    return gRules.sexConditionText(colts, geldings, horses, fillies, mares, text, shortForm);
}

// Going codes 1 and 2 are band 0, 3 to 5 band 1, 6 and 7 band 2. All other values, zero and
// negative ones included, fall in band 3. The result is thus 0 to 3, which lets goingGroupName
// index its four names without a check.
int goingBand(int going) {
    if (going == 1 || going == 2) return 0;
    if (going >= 3 && going <= 5) return 1;
    if (going == 6 || going == 7) return 2;
    return 3;
}

const char* goingGroupName(int going) {
    static constexpr const char* kGroups[4] = {"Hvy-Sft", "GS-GF", "Frm-Fst", "Dirt"};
    return kGroups[goingBand(going)];
}

const char* ladderPriceText(int step) { return gc::bookmaker::priceText(step, false, 0); }

const char* statusWordText(int value, int setFlag) {
    // Only the low byte counts, read as signed: 255 becomes -1 and gives the "none" text. Value 2
    // gives text 875, or 878 with the flag set.
    const int v = static_cast<int8_t>(value);
    if (v <= 0) return loc_text(kTextStatusNone);
    return loc_text((setFlag != 0 ? kTextStatusSet : kTextStatus) + v);
}

const char* ailmentText(int ailment) {
    // The code is cut to one byte before the test, so -1 becomes 255 and is refused, while 259
    // becomes 3 and is accepted. symptomText does the same.
    uint8_t code = static_cast<uint8_t>(ailment);
    if (code < 1 || code > kAilments) return nullptr;
    return gc::ailmentInfo(code).name;
}

const char* symptomText(int ailment) {
    const int code = static_cast<uint8_t>(ailment);
    if (code < 1 || code > kAilments) return nullptr;
    return gc::ailmentSymptom(code);
}

int placePrize(int prize, int place) {
    // Only the first five places earn money; any other place gives 0 without asking the rules.
    if (place < 1 || place > kPlaces) return 0;
    return gRules.prizeShare(place, prize);
}

int placePrize(const gc::race& r, int place) { return placePrize(r.prizeFund, place); }

const char* cashText(int64_t c) {
    static std::string buffer;
    // Amounts are in pence. Up to 99 they are written without the currency symbol, as in "75p".
    if (c <= 99) {
        buffer = std::to_string(static_cast<int32_t>(c)) + "p";
        return buffer.c_str();
    }
    const int64_t pence = c % 100;
    // Pence below ten need the added zero: 12305 becomes 123 and 5, and reads as the symbol
    // followed by "123.05".
    buffer = std::string(currencySymbol()) + std::to_string(c / 100) + "." + (pence <= 9 ? "0" : "") +
             std::to_string(pence);
    return buffer.c_str();
}

const char* playerCashText(int player) {
    if (player < 1 || player > gGame.playerCount) return "ERROR";
    const gc::trainer* t = playerTrainer(player);
    if (t == nullptr) return "ERROR";
    return cashText(t->cash());
}

// ---- numbers, weights, times and records ----

const char* numberText(int value) {
    static std::string buffer;
    // Both 0 and -1 show as a dash here. numberOrDashText turns only -1 into a dash and prints 0
    // as a number, so the two are not interchangeable.
    buffer = value == 0 || value == -1 ? kDash : std::to_string(value);
    return buffer.c_str();
}

const char* numberOrDashText(int value) {
    static std::string buffer;
    buffer = value == -1 ? kDash : std::to_string(value);
    return buffer.c_str();
}

const char* percentText(int whole, int part) {
    static std::string buffer;
    if (whole == 0) {
        // Nothing to take a share of: no runs show as 0%.
        buffer = "0%";
        return buffer.c_str();
    }
    // The cast drops the fraction instead of rounding: 2 of 3 is 66.67 and shows as "66%".
    const float p = 100.0f / static_cast<float>(whole) * static_cast<float>(part);
    buffer = std::to_string(static_cast<int>(p)) + "%";
    return buffer.c_str();
}

int yearText(int yearNumber) { return yearNumber + kCalendarYearOffset; }
const char* monthName(int month) { return loc_text(kTextMonth + month); }
const char* versionText() { return kVersion; }
// A time on a card, result or record reads m:ss.hh (or ss.hh under a minute): the rules' own text
// leaves the seconds without their leading zero, so that 3:03.42 read "3:3.42".
const char* raceTimeText(uint32_t milliseconds) {
    static char text[32];
    // A time of zero is left to the rules' own text instead of being printed as "0.00".
    if (milliseconds == 0) return gRules.raceTimeText(0, 0);
    // The divisions cut and do not round. 72056 ms gives 1 minute, 72 % 60 = 12 seconds and 7205 %
    // 100 = 5 hundredths, printed as "1:12.05"; 59999 ms gives "59.99".
    const uint32_t minutes = milliseconds / 60000, seconds = milliseconds / 1000 % 60, hundredths = milliseconds / 10 % 100;
    if (minutes != 0) std::snprintf(text, sizeof text, "%u:%02u.%02u", minutes, seconds, hundredths);
    else std::snprintf(text, sizeof text, "%u.%02u", seconds, hundredths);
    return text;
}

const char* raceTimeTextFor(uint32_t milliseconds, uint32_t reference) {
    static std::string buffer;
    buffer = raceTimeText(milliseconds);
    if (milliseconds == 0) return buffer.c_str();
    // Both times are cut to tenths before they are compared. 72340 and 72390 are both 723 and show
    // "[+0.0]", while 72400 against 72390 is 724 to 723 and shows "[+0.1]", though only 10 ms
    // apart.
    const long long a = milliseconds / 100;
    const long long b = reference / 100;
    const long long d = a > b ? a - b : b - a;
    if (a == b) buffer += " [+0.0]";
    else buffer += (a < b ? " [-" : " [+") + std::to_string(d / 10) + "." + std::to_string(d % 10) + "]";
    return buffer.c_str();
}

const char* weightText(int pounds, bool bare) {
    static std::string buffer;
    gRules.weightText(pounds, buffer, bare);
    return buffer.c_str();
}

const char* lastRunText(const gc::horse& h, int code) {
    static std::string buffer;
    // Any nonzero code counts as 1, which keeps both c and 1 - c valid indexes into the two-code
    // arrays.
    const int c = code != 0 ? 1 : 0;
    return lastRun(buffer, h.career.daysSinceRun[c], h.career.daysSinceRun[1 - c], c);
}

const char* viewLastRunText(const HorseView& v, int code) {
    static std::string buffer;
    const int c = code != 0 ? 1 : 0;
    return lastRun(buffer, v.lastRunDay[c], v.lastRunDay[1 - c], c);
}

const char* winsRunsText(const gc::horse& h, int code) {
    static std::string buffer;
    const int c = code != 0 ? 1 : 0;
    return joined(buffer, h.career.wins[c], h.career.runs[c], "/");
}

const char* seasonWinsRunsText(const gc::horse& h, int code) {
    static std::string buffer;
    const int c = code != 0 ? 1 : 0;
    return joined(buffer, h.career.seasonWins[c], h.career.seasonRuns[c], "/");
}

const char* ratingPairText(const gc::horse& h, int code) {
    static std::string buffer;
    // Ratings have three codes, so the code is clamped to 0 to 2 and not reduced to two values as
    // in the neighbouring texts: code 7 reads rating 2.
    const int k = std::clamp(code, 0, 2);
    // Both numbers come from the one buffer of numberOrDashText. The first must be copied before
    // the second call overwrites it.
    buffer = numberOrDashText(h.career.rating[k]);
    buffer += "/";
    buffer += numberOrDashText(h.career.handicapWinRating[k]);
    return buffer.c_str();
}

const char* jockeyWinsRidesText(const gc::jockey& j, int code) {
    static std::string buffer;
    const std::size_t c = code != 0 ? 1 : 0;
    return joined(buffer, j.careerWins[c], j.careerRides[c], "/");
}

const char* jockeySeasonWinsRidesText(const gc::jockey& j, int code) {
    static std::string buffer;
    const std::size_t c = code != 0 ? 1 : 0;
    return joined(buffer, j.seasonWins[c], j.seasonRides[c], "/");
}

namespace {

// The horse behind a view: the database's entry for database views, else the world's.
const gc::horse* viewHorse(const HorseView& v) {
    // The view's id is a database entry or a world horse number depending on this flag, so the
    // same number can mean two horses. The result can be null; the record texts then keep their
    // zero counts.
    if (v.fromDatabase != 0) return gHorseDatabase.entryHorse(v.id);
    return gWorld.horse(v.id);
}

}  // namespace

const char* distanceRecordText(const HorseView& v, int furlongs) {
    static std::string buffer;
    // The upper bound is exclusive: the table starts at kDistanceMin and has kDistanceRows rows. A
    // distance outside it gives the error text, whereas a missing horse gives "0-0-0".
    if (furlongs < gc::horseResults::kDistanceMin ||
        furlongs >= gc::horseResults::kDistanceMin + gc::horseResults::kDistanceRows)
        return kParamError;
    const gc::horse* h = viewHorse(v);
    int wins = 0, places = 0, unplaced = 0;
    if (h != nullptr) h->distanceResults(furlongs, wins, places, unplaced);
    return triple(buffer, wins, places, unplaced);
}

const char* goingRecordText(const HorseView& v, int going) {
    static std::string buffer;
    // Zero and negative codes are refused here because goingBand would count them as band 3.
    if (going <= 0) return kParamError;
    if (going > kGoingBandCode) going = kGoingBandCode;
    const gc::horse* h = viewHorse(v);
    int wins = 0, places = 0, unplaced = 0;
    if (h != nullptr) h->goingBandResults(goingBand(going), wins, places, unplaced);
    return triple(buffer, wins, places, unplaced);
}

// Rewrites the code in place, and the result is 1 to 7. It must run only once on a value, since
// results are themselves valid inputs: 3 becomes 2, and a second pass would turn that into 1.
void mapRaceEventCode(uint8_t& code) {
    switch (code) {
        case 0: case 1: case 2: code = 1; break;
        case 3: code = 2; break;
        case 4: code = 3; break;
        case 5: break;
        case 6: code = 4; break;
        case 7: code = 6; break;
        default: code = 7; break;
    }
}

}  // namespace formats
