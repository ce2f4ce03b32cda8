// Dates and seasons, names, and number, weight and record texts.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// The operation families under the members' names; each member forwards unchanged.
// Dates and seasons, names, texts, and number, weight and record texts (facade/formats.h).
inline int currentDay() { return formats::currentDay(); }
inline int currentYear() { return formats::currentYear(); }
inline int calendarYear(int yearNumber) { return formats::calendarYear(yearNumber); }
inline int yearsAgoToCalendarYear(int yearsAgo) { return formats::yearsAgoToCalendarYear(yearsAgo); }
inline int firstCalendarYear() { return formats::firstCalendarYear(); }
inline const char* currentYearText() { return formats::currentYearText(); }
inline const char* todayDateText() { return formats::todayDateText(); }
inline const char* dateText(int day, int yearNumber, int style)
    { return formats::dateText(day, yearNumber, style); }
inline const char* longDateText(int day, int yearNumber)
    { return formats::longDateText(day, yearNumber); }
inline void todayCalendarDate(int& dayOfMonth, int& month, int& calendarYearOut)
    { formats::todayCalendarDate(dayOfMonth, month, calendarYearOut); }
inline int weekday() { return formats::weekday(); }
inline const char* weekdayName() { return formats::weekdayName(); }
inline int seasonDay() { return formats::seasonDay(); }
inline int seasonStartDay(int code) { return formats::seasonStartDay(code); }
inline int seasonEndDay(int code) { return formats::seasonEndDay(code); }
inline int seasonLength() { return formats::seasonLength(); }
inline int daysInYear() { return formats::daysInYear(); }
inline bool isSeasonStartDay() { return formats::isSeasonStartDay(); }
inline bool isCombinedSeason() { return formats::isCombinedSeason(); }
inline bool hasFlatRacing() { return formats::hasFlatRacing(); }
inline bool hasJumpsRacing() { return formats::hasJumpsRacing(); }
inline int racingCode() { return formats::racingCode(); }
inline void currentRaceIndices(int& meeting, int& race) { formats::currentRaceIndices(meeting, race); }
// The meeting and race run before the current one (race at least 1); the shop's result TV.
void previousRaceIndices(int& meeting, int& race);
// A big race of the programme as the shop's week list shows it (40 bytes).
struct BigRaceEntry {
    std::int32_t reference = 0;
    std::int32_t furlongs = 0;   // whole furlongs
    std::int32_t prize = 0;
    std::int32_t courseId = 0;
    std::int32_t day = 0;
    std::int32_t spare[5] = {};
};
// False (entry untouched) for a reference below 1 or one the programme does not hold.
bool getBigRaceEntry(BigRaceEntry* out, int raceRef);
// The player's open football coupons are dropped at the season's end.
void dropFootballCoupons();
// Form cards the book holds, oldest first (0 before any race); the flat's tellytext results.
int formCardCount();
inline const char* offTimeText(int meeting, int race, int timeSlot)
    { return formats::offTimeText(meeting, race, timeSlot); }
// The off time of a stored card's race, which need not be one of today's.
const char* cardOffTimeText(const gc::RaceCardView& card);
inline int raceHourMinute(int meeting, int race, int timeSlot, int& minutes)
    { return formats::raceHourMinute(meeting, race, timeSlot, minutes); }
inline int raceLightHour(int day, int courseId, int meeting, int race, int timeSlot)
    { return formats::raceLightHour(day, courseId, meeting, race, timeSlot); }
inline int entryLookup(int row, int meeting, int race)
    { return formats::entryLookup(row, meeting, race); }
// The extra fee for entering race r of meeting m on window day d (1 today) now: 0 from day
// 14 of the window on, in the season's first 14 days and outside the window; else by grade
// and feature status in home money, doubled at a course abroad (late_entries.cpp).
int lateEntryFee(int day, int meeting, int race);
inline const char* horseName(std::uint32_t horseId) { return formats::horseName(horseId); }
inline const char* databaseHorseName(int entry) { return formats::databaseHorseName(entry); }
inline const char* jockeyName(int jockeyId) { return formats::jockeyName(jockeyId); }
inline const char* ownerName(int ownerId) { return formats::ownerName(ownerId); }
inline const char* playerName(int player) { return formats::playerName(player); }
inline const char* courseName(int courseId) { return formats::courseName(courseId); }
inline const char* meetingCourseName(int raceRef) { return formats::meetingCourseName(raceRef); }
inline const char* courseNameIn(int region, int index) { return formats::courseNameIn(region, index); }
inline const char* courseShortName(int courseId) { return formats::courseShortName(courseId); }
inline const char* regionName(int region) { return formats::regionName(region); }
inline const char* regionShortName(int region) { return formats::regionShortName(region); }
inline const char* regionTag(int region) { return formats::regionTag(region); }
inline const char* trainerName(int trainerId) { return formats::trainerName(trainerId); }
inline const char* stableName(int stableId) { return formats::stableName(stableId); }
inline const char* studName(int studId) { return formats::studName(studId); }
inline const char* courseNameOf(int courseId) { return formats::courseNameOf(courseId); }
inline const char* placeName(const std::int32_t* record) { return formats::placeName(record); }
inline const char* horseNameWithRegion(int courseId, int horseSlot, const char* name)
    { return formats::horseNameWithRegion(courseId, horseSlot, name); }
inline const char* tipsterName(int n) { return formats::tipsterName(n); }
inline const char* yardHorseName(const gc::trainer* t, int entry)
    { return formats::yardHorseName(t, entry); }
inline const char* currencySymbol() { return formats::currencySymbol(); }
inline const char* raceTypeName(int raceType) { return formats::raceTypeName(raceType); }
inline const char* raceConditionText(int conditionCode)
    { return formats::raceConditionText(conditionCode); }
inline const char* raceTitleText(const gc::race& r, int courseId, const char* name, bool alternativeClass)
    { return formats::raceTitleText(r, courseId, name, alternativeClass); }
inline const char* preferenceTagText(const gc::race& r) { return formats::preferenceTagText(r); }
// The same tag from the race-day block's copy of the race's five flags.
const char* preferenceTagText(const RaceDayRace& race);
inline const char* sexTagText(int colts, int geldings, int horses, int fillies, int mares,
                              const void* text, bool shortForm)
    { return formats::sexTagText(colts, geldings, horses, fillies, mares, text, shortForm); }
inline const char* goingGroupName(int going) { return formats::goingGroupName(going); }
inline const char* ladderPriceText(int step) { return formats::ladderPriceText(step); }
inline const char* statusWordText(int value, int setFlag)
    { return formats::statusWordText(value, setFlag); }
inline const char* ailmentText(int ailment) { return formats::ailmentText(ailment); }
inline const char* symptomText(int ailment) { return formats::symptomText(ailment); }
inline int placePrize(const gc::race& r, int place) { return formats::placePrize(r, place); }
// The money of a place (1..5) out of a race's prize fund; 0 for any other place.
inline int placePrizeOfFund(int prize, int place) { return formats::placePrize(prize, place); }
inline const char* playerCashText(int player) { return formats::playerCashText(player); }
inline const char* numberText(int value) { return formats::numberText(value); }
inline const char* numberOrDashText(int value) { return formats::numberOrDashText(value); }
inline const char* percentText(int whole, int part) { return formats::percentText(whole, part); }
inline int yearText(int yearNumber) { return formats::yearText(yearNumber); }
inline const char* monthName(int month) { return formats::monthName(month); }
inline const char* versionText() { return formats::versionText(); }
inline const char* raceTimeText(std::uint32_t milliseconds)
    { return formats::raceTimeText(milliseconds); }
inline const char* raceTimeTextFor(std::uint32_t milliseconds, std::uint32_t reference)
    { return formats::raceTimeTextFor(milliseconds, reference); }
inline const char* weightText(int pounds, bool bare) { return formats::weightText(pounds, bare); }
inline const char* lastRunText(const gc::horse& h, int code) { return formats::lastRunText(h, code); }
inline const char* viewLastRunText(const HorseView& v, int code)
    { return formats::viewLastRunText(v, code); }
inline const char* winsRunsText(const gc::horse& h, int code) { return formats::winsRunsText(h, code); }
inline const char* seasonWinsRunsText(const gc::horse& h, int code)
    { return formats::seasonWinsRunsText(h, code); }
inline const char* ratingPairText(const gc::horse& h, int code)
    { return formats::ratingPairText(h, code); }
inline const char* jockeyWinsRidesText(const gc::jockey& j, int code)
    { return formats::jockeyWinsRidesText(j, code); }
inline const char* jockeySeasonWinsRidesText(const gc::jockey& j, int code)
    { return formats::jockeySeasonWinsRidesText(j, code); }
inline const char* distanceRecordText(const HorseView& v, int furlongs)
    { return formats::distanceRecordText(v, furlongs); }
inline const char* goingRecordText(const HorseView& v, int going)
    { return formats::goingRecordText(v, going); }
inline void mapRaceEventCode(std::uint8_t& code) { formats::mapRaceEventCode(code); }

}  // namespace GameFacade
