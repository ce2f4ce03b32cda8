// The advance declarations screen: the player enters horses of the yard in races of the entries
// window, takes them out again, books and un-books jockeys and picks a claim weight.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"

struct RaceDayData;
struct RaceDayRace;

// One row of the race list: a race, or (day 0) a meeting line or the late-entry separator.
struct DeclRaceRow {
    std::int32_t day = 0, meeting = 0, race = 0;
};

constexpr std::int32_t kDeclDistanceSlots = 37;   // whole furlongs 0..36
constexpr std::int32_t kDeclJockeySlots = 1024;
constexpr std::int32_t kDeclTables = 7;

// 1: every horse of the yard is listed and a race can be chosen first; 0: one horse only.
extern std::uint8_t g_declHorseListMode;
extern std::int32_t g_declHorse;   // 1-based yard place, 0 none
extern std::int32_t g_declDay, g_declMeeting, g_declRace;
// The race chosen first (race-first mode): its race, day and meeting; race 0 none.
extern std::int32_t g_declFinderRace, g_declFinderDay, g_declFinderMeeting;
extern std::int32_t g_declDistanceFilter;
extern std::uint8_t g_declAgeFilterOn;
extern std::int32_t g_declAgeFilterCode;
extern std::int32_t g_declRaceTypeFilter;
extern std::int32_t g_declBestDistRange;
// [0] the jockey chosen for booking; [2..count+1] the jockeys behind the jockey table's rows.
extern std::array<std::int32_t, kDeclJockeySlots + 2> g_declJockeys;
extern std::int32_t g_declJockeyCount;
extern std::uint8_t g_declShowHorseList;
extern std::uint8_t g_declStatusIconOnce;
extern std::uint8_t g_declKeepRaceScroll;
extern std::array<std::int32_t, kDeclTables + 1> g_declScrollRows;
extern std::int32_t g_declRaceRowCount;
extern std::vector<DeclRaceRow> g_declRaceRows;
extern std::array<std::int32_t, kDeclDistanceSlots> g_declDistanceCounts;
extern std::int32_t g_declPanelShift, g_declListShift;

void declarationsScreenSetup();
ScreenId declarationsScreenHandle();
void resetDeclarationsView();
// The menu bar's way in: every horse of the yard listed, none chosen.
void openDeclarationsForYard();
void resetDeclarationsScroll();
// The distances the filter offers (5..36 furlongs, 5..20 without jumps, 16..36 without the
// flat); a filter outside them becomes 0.
void distanceFilterRange(std::int32_t& min, std::int32_t& max, std::int32_t& filter);
// Whether a race of the window passes the chosen horse and the filters; with count set, the race
// is counted for the distance list before the distance filter is applied.
bool declRaceMatchesFilters(std::int32_t day, std::int32_t meeting, std::int32_t race, const RaceDayRace& record,
                            bool count);
bool hasPlayerRunner(std::int32_t player, const RaceDayRace& record);
// The 1-based runner line of the horse, 0 when it does not run.
std::int32_t findRunnerIndex(const RaceDayRace& record, std::int32_t horseId);
// The age groups of the age lists (items 1..12; the flat offers the first 8).
constexpr std::int32_t kAgeGroupItems = 12;
extern const char* const kAgeGroupTexts[kAgeGroupItems];
// The date of day d of the entries window (1 today).
std::string windowDateText(std::int32_t day);
// The block of window day d as the screen read it last (refilled by the setup pass).
const RaceDayData* declarationDay(std::int32_t day);
