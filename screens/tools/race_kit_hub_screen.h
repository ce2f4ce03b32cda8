// Screen 59, the race kit's hub: the way into the race builder, the race files and the
// exported horses, over a throw-away world of the kit's own.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kButtonKitClose = 62;
constexpr std::int32_t kButtonKitBuilder = 64;
constexpr std::int32_t kButtonKitRaceFiles = 65;
constexpr std::int32_t kButtonKitHorses = 90;

void raceKitScreenSetup();
ScreenId raceKitScreenHandle();
// The back key leaves the kit as the close button does: settings saved, the kit world closed.
bool raceKitBackPressed();
