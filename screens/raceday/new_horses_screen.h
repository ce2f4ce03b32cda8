// Screen 27 at the change of season: the horses that joined racing (tab 1) and those that left
// it (tab 2), each leading to the horse or its trainer.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

extern std::int32_t g_newHorsesTab;
extern std::int32_t g_newHorsesScroll, g_leftRacingScroll;
extern std::int32_t g_newHorsesSortKey, g_leftRacingSortKey;

void newHorsesScreenSetup();
ScreenId newHorsesScreenHandle();
void resetNewHorsesView();
