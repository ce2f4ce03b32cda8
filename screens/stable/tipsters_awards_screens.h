// Screen 48, the newspaper tipsters with their record and tip; screen 57, the season's awards,
// the top horse of each flat and jumps category; screen 49, the horse race table, whose page
// has nothing of its own.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

void tipstersScreenSetup();
ScreenId tipstersScreenHandle();

// The horse of award row n at entry n, its trainer at entry n + 20.
extern std::int32_t g_awardLinks[40];
void awardsScreenSetup();
ScreenId awardsScreenHandle();

void horseRaceTableScreenSetup();
ScreenId horseRaceTableScreenHandle();
