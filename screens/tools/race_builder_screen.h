// Screen 60, the race kit's race builder: one race of the kit world, its course and
// conditions, runners taken from the exported horses, run to its result.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_flow.h"

constexpr std::int32_t kEligibleTable = 1;
constexpr std::int32_t kRunnersTable = 2;
constexpr std::int32_t kKitResultTable = 3;
constexpr std::int32_t kButtonRunKitRace = 126;
constexpr std::int32_t kButtonRemoveAllRunners = 33;
constexpr std::int32_t kButtonAddEligible = 67;
constexpr std::int32_t kCourseList = 1;
constexpr std::int32_t kGoingList = 2;
constexpr std::int32_t kRaceTypeList = 3;
constexpr std::int32_t kDistanceList = 4;
constexpr std::int32_t kAgeGroupList = 5;
constexpr std::int32_t kSexList = 6;
constexpr std::int32_t kQuarterList = 7;
constexpr std::int32_t kSubCourseList = 8;
constexpr std::int32_t kRegionList = 10;
constexpr std::int32_t kBuilderGroupList = 11;
constexpr std::int32_t kPrizeField = 1;
constexpr std::int32_t kClickedTrainerField = 3;
constexpr std::int32_t kFirstLocalityBullet = 500;
constexpr std::int32_t kDistanceFilterBullet = 1;
constexpr std::int32_t kClaimerRaceType = 17;

// The builder's remembered list selections (lists 1 to 8) and the rest of its state.
struct KitBuilderState {
    std::int32_t lists[9] = {0, 1, 0, 27, 1, 1, 3, 1, 1};
    std::int32_t region = 1;
    std::int32_t prize = 10000;
    std::int32_t groupFilter = 0;
    bool distanceFilter = false;     // only horses that suit the race's trip are offered
    std::vector<std::int32_t> runners;   // database entries, in the order they were added
    // The finishing order of the race run last (database entries), empty before a run.
    std::vector<std::int32_t> result;
};
extern KitBuilderState g_kitBuilder;

// Empties the kit race and starts the builder afresh (run before the screen opens from the hub).
void resetKitRace();
// The conditions of the lists handed to the kit race; false when the race could not be set.
bool applyKitConditions();
// The distance of distance item d and quarter item q in furlongs, at least 5.
float kitDistance(std::int32_t distanceItem, std::int32_t quarterItem);
// The runners of the kit race, as database entries.
std::vector<std::int32_t> kitRunnerEntries();
// Adds a database horse; null on success, else the refusal shown to the player.
const char* addKitRunner(std::int32_t entry);
void removeAllKitRunners();
// The layout types of a course's sub-courses, in type order; the racing code a layout type is run
// under (1 flat, 2 hurdles, 3 chases).
std::vector<std::int32_t> kitSubCourseLayouts(std::int32_t courseId);
std::int32_t kitRacingCode(std::int32_t layoutType);
// True when the database horse is not offered: another group than the filter's, a trip it does
// not suit while the distance filter is on, or an age outside the race's age group.
bool kitHorseExcluded(std::int32_t entry);
// Adds every database horse the filters offer that the race admits.
void addAllEligibleRunners();
// Makes the kit race today's race, runs it and keeps its finishing order; false when it
// cannot run (fewer than two runners, or the race could not be set up).
bool runKitRace();

void kitRaceBuilderScreenSetup();
ScreenId kitRaceBuilderScreenHandle();
