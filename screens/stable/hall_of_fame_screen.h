// Screen 19, "Top Horses": the best 100 horses of one country by season earnings, career
// earnings or rating, filtered by sex, age and home training.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_flow.h"

// The ranked horses' ids, best first (at most 100).
extern std::vector<std::int32_t> g_hofHorseIds;
// Per player (1-based), bytes 1..11 mirror the filter bullets 1..11.
extern std::uint8_t g_hofFilters[7][12];

void resetHallOfFameView();
void buildHallOfFameList();
void hallOfFameScreenSetup();
ScreenId hallOfFameScreenHandle();
