// Screen 21, the race card of today's current race: a title line, the conditions panel, a table
// of the runners with their figures, the book percentage and the feature race's last running,
// and a second table of the runners that carry a weight allowance.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

struct RaceDayRace;
struct RaceDayMeeting;

constexpr std::int32_t kRaceCardTable = 2;
constexpr std::int32_t kRaceCardAllowanceTable = 3;
// Columns of the runner table that a click acts on.
constexpr std::int32_t kRaceCardFormColumn = 2;
constexpr std::int32_t kRaceCardHorseColumn = 4;
constexpr std::int32_t kRaceCardTrainerColumn = 5;
constexpr std::int32_t kRaceCardJockeyColumn = 9;

void raceCardScreenSetup();
ScreenId raceCardScreenHandle();
// Builds and draws the runner table and the allowance table of the race.
void fillRaceCardTable(const RaceDayRace& race, const RaceDayMeeting& meeting, std::int32_t meetingNumber,
                       std::int32_t raceNumber);
// The runner table's widths for a layout class and a field (for the layouts' own checks).
struct RaceCardGeometry {
    std::int32_t x = 0, width = 0;
    std::int32_t columnWidths[17] = {};   // 1..16
    std::int32_t rowHeight = 0;
    std::int32_t visibleRows = 0;
};
RaceCardGeometry raceCardGeometry(std::int32_t layoutClass, std::int32_t runners);
