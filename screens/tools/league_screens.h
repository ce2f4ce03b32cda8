// The league administration screens in the kit world: the league editor (80), the online races
// where players queue exported horses for league races (81), the processing of the queued
// entries (82) and the running of a league race (83).
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kLeagueTable = 1;
constexpr std::int32_t kLeagueHorsesTable = 2;
constexpr std::int32_t kDeclarationsTable = 3;
constexpr std::int32_t kLeagueResultTable = 4;
constexpr std::int32_t kButtonSaveLeague = 148;
constexpr std::int32_t kButtonToEntries = 90;
constexpr std::int32_t kButtonToGenerate = 64;
constexpr std::int32_t kButtonAddLeagueDay = 150;
constexpr std::int32_t kButtonSubmitEntry = 85;
constexpr std::int32_t kButtonRemoveEntry = 126;
constexpr std::int32_t kButtonRunLeagueRace = 85;
constexpr std::int32_t kButtonProcessEntries = 359;
constexpr std::int32_t kDayField = 1, kMonthField = 2, kYearField = 3, kLeaguePrizeField = 5, kLeagueRaceNameField = 7;
constexpr std::int32_t kMeetingsList = 4, kLeagueRegionList = 10, kLeagueCourseList = 11, kLeagueDistanceList = 20,
                       kLeagueQuarterList = 21, kLeagueSexList = 30, kLeagueAgeList = 31, kLeagueTypeList = 34,
                       kLeagueMaxEntriesList = 35;
constexpr std::int32_t kFirstDayBullet = 40, kFirstRaceBullet = 10;

struct LeagueSelection {
    std::int32_t day = 1, meeting = 1, race = 1;
    std::int32_t horse = 0;   // database entry
    std::int32_t region = 1;
};
extern LeagueSelection g_leagueSelection;

void resetLeagueSelection();
// The league race's distance: list 20 item + 4 furlongs, plus quarters on sub-courses below 6
// and half-furlong steps from sub-course 6 up.
float leagueDistance(std::int32_t distanceItem, std::int32_t quarterItem, std::int32_t subCourse);
// Hands the date and meeting count, then the chosen race's conditions, to the league; answers
// the day number, 0 when the league refused the date.
std::int32_t applyLeagueDay();
// Runs the chosen league race with its declared horses as the kit's race; false with fewer
// than two runners.
bool runLeagueRace();

void leagueMeetingsScreenSetup();
ScreenId leagueMeetingsScreenHandle();
void onlineRacesScreenSetup();
ScreenId onlineRacesScreenHandle();
void leagueEntriesScreenSetup();
ScreenId leagueEntriesScreenHandle();
void generateRacesScreenSetup();
ScreenId generateRacesScreenHandle();
