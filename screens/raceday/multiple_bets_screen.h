// Screen 28, the race-day betting screen of the meeting shown: the field of its races, a slip
// that takes one runner per race, the single and multiple kinds, and the player's bets today.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_ids.h"

// Horse and jockey of each row of table 2 (index row - 1; 0 on a race's header row).
extern std::vector<std::int32_t> g_fieldRowHorse, g_fieldRowJockey;

// The slip's rows below its top: the first leg (under the printed "BET SLIP" head), the legs'
// pitch and height, and the kind list.
constexpr std::int32_t kFirstLegTop = 46, kLegPitch = 23, kLegHeight = 22, kKindListTop = 200;
// The slip's top on the screen.
std::int32_t multipleSlipTop();

void multipleBetsScreenSetup();
ScreenId multipleBetsScreenHandle();
void resetMultipleBetsScreen();

// False for the kinds that need place terms (2, 3, 4, 6) as soon as a leg's race has fewer
// than 5 runners; true otherwise and for an empty slip.
bool isMultipleKindAllowed(std::int32_t kind);
// The leg of the race; a new last leg when the race has none.
std::int32_t findLegSlot(std::int32_t race);
void addSlipLeg(std::int32_t race, std::int32_t runner);
