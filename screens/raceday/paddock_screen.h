// Screen 30: the paddock. The runners of the current race with their form, trainer, price and
// the paddock notes, shown to a fully staffed stable or in the punter mode.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

constexpr std::int32_t kPaddockTable = 1;
constexpr std::int32_t kPaddockHorseColumn = 8;
constexpr std::int32_t kFullStaffing = 3;

void paddockScreenSetup();
void buildPaddockTable();
ScreenId paddockScreenHandle();
// Rows shown at once for a field: four spare rows under a small field, at most 25.
std::int32_t paddockVisibleRows(std::int32_t runners);
