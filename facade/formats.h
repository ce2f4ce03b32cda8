// Names, dates and number texts the screens print: calendar and season queries, names by id,
// money, weights, race times and short records.
//
// GameFacade members these back (the facade adds the one-line members, same names):
//   dates:   currentDay, currentYear, calendarYear, yearsAgoToCalendarYear, firstCalendarYear,
//            currentYearText, todayDateText, dateText, longDateText, todayCalendarDate, weekday,
//            weekdayName, seasonDay, seasonStartDay, seasonEndDay, seasonLength, daysInYear,
//            isSeasonStartDay, isCombinedSeason, hasFlatRacing, hasJumpsRacing, racingCode,
//            currentRaceIndices, offTimeText, raceHourMinute, raceLightHour, entryLookup
//   names:   horseName, databaseHorseName, jockeyName, ownerName, playerName, courseName,
//            meetingCourseName, courseNameIn, courseShortName, regionName, regionShortName,
//            regionTag, trainerName, stableName, studName, courseNameOf, placeName,
//            horseNameWithRegion, tipsterName, yardHorseName
//   texts:   currencySymbol, raceTypeName, raceConditionText, raceTitleText, preferenceTagText,
//            sexTagText, goingGroupName, ladderPriceText, statusWordText, ailmentText,
//            symptomText, placePrize, playerCashText
//   numbers: numberText, numberOrDashText, percentText, yearText, monthName, versionText,
//            raceTimeText, raceTimeTextFor, weightText, lastRunText, viewLastRunText,
//            winsRunsText, seasonWinsRunsText, ratingPairText, jockeyWinsRidesText,
//            jockeySeasonWinsRidesText, distanceRecordText, goingRecordText, mapRaceEventCode
// They live in namespace formats, since the programme already has a free dateText of its own.
// Each text lives in a buffer of its own operation and stays valid until that operation runs again.
#pragma once

#include <cstdint>

namespace gc {
class horse;
class jockey;
class race;
class trainer;
}  // namespace gc

struct HorseView;

namespace formats {

constexpr uint32_t kPlaceholderHorseId = 4000000000u;
constexpr int kCalendarYearOffset = 1985;
constexpr int kOwnGameCode = 3;   // season queries: the game's own racing code

// ---- dates, seasons and calendar ----
int currentDay();
int currentYear();
int calendarYear(int yearNumber);           // 0 = the current year
int yearsAgoToCalendarYear(int yearsAgo);
int firstCalendarYear();
const char* currentYearText();              // null when no racing day is current
const char* todayDateText();                // null when no racing day is current
const char* dateText(int day, int yearNumber, int style);
const char* longDateText(int day, int yearNumber);
// Today split with the month table (no leap years); a day past the year's end counts in December.
void todayCalendarDate(int& dayOfMonth, int& month, int& calendarYearOut);
// The split of any day of the year, which todayCalendarDate uses.
void calendarDateOf(int day, int& dayOfMonth, int& month);
int weekday();
const char* weekdayName();
int seasonDay();
int seasonStartDay(int code);
int seasonEndDay(int code);
int seasonLength();
int daysInYear();
bool isSeasonStartDay();
bool isCombinedSeason();
bool hasFlatRacing();
bool hasJumpsRacing();
int racingCode();
void currentRaceIndices(int& meeting, int& race);
const char* offTimeText(int meeting, int race, int timeSlot);
// The off time of a race of any day by its meeting, race number and time slot (a stored card's).
const char* storedOffTimeText(int meeting, int race, int timeSlot);
int raceHourMinute(int meeting, int race, int timeSlot, int& minutes);
int raceLightHour(int day, int courseId, int meeting, int race, int timeSlot);
int entryLookup(int row, int meeting, int race);

// ---- names ----
const char* horseName(uint32_t horseId);
const char* databaseHorseName(int entry);
const char* jockeyName(int jockeyId);
const char* ownerName(int ownerId);
const char* playerName(int player);
const char* courseName(int courseId);
const char* meetingCourseName(int raceRef);
const char* courseNameIn(int region, int index);
const char* courseShortName(int courseId);
const char* regionName(int region);
const char* regionShortName(int region);
const char* regionTag(int region);
const char* trainerName(int trainerId);
const char* stableName(int stableId);
const char* studName(int studId);
const char* courseNameOf(int courseId);
// record[2] is the place number N, record[3] the race reference.
const char* placeName(const int32_t* record);
const char* horseNameWithRegion(int courseId, int horseSlot, const char* name);
const char* tipsterName(int n);
const char* yardHorseName(const gc::trainer* t, int entry);

// ---- texts ----
const char* currencySymbol();
const char* raceTypeName(int raceType);
const char* raceConditionText(int conditionCode);
// The race's title from its type, layout, reference, distance, age code and the given name.
const char* raceTitleText(const gc::race& r, int courseId, const char* name, bool alternativeClass);
// The long sex-eligibility text of the race's five sex flags.
const char* preferenceTagText(const gc::race& r);
const char* sexTagText(int colts, int geldings, int horses, int fillies, int mares, const void* text,
                       bool shortForm);
int goingBand(int going);
const char* goingGroupName(int going);
const char* ladderPriceText(int step);
const char* statusWordText(int value, int setFlag);
const char* ailmentText(int ailment);
const char* symptomText(int ailment);
int placePrize(int prize, int place);
int placePrize(const gc::race& r, int place);
const char* playerCashText(int player);
// The rule of playerCashText on an amount in internal units.
const char* cashText(int64_t cash);

// ---- numbers, weights, times and records ----
const char* numberText(int value);
const char* numberOrDashText(int value);
const char* percentText(int whole, int part);
int yearText(int yearNumber);
const char* monthName(int month);
const char* versionText();
const char* raceTimeText(uint32_t milliseconds);
const char* raceTimeTextFor(uint32_t milliseconds, uint32_t reference);
const char* weightText(int pounds, bool bare);
const char* lastRunText(const gc::horse& h, int code);
const char* viewLastRunText(const HorseView& v, int code);
const char* winsRunsText(const gc::horse& h, int code);
const char* seasonWinsRunsText(const gc::horse& h, int code);
const char* ratingPairText(const gc::horse& h, int code);
const char* jockeyWinsRidesText(const gc::jockey& j, int code);
const char* jockeySeasonWinsRidesText(const gc::jockey& j, int code);
const char* distanceRecordText(const HorseView& v, int furlongs);
const char* goingRecordText(const HorseView& v, int going);
void mapRaceEventCode(uint8_t& code);

}  // namespace formats
