// Screen 73: the current player's achievements.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr ScreenId kAchievementsScreen = 73;

void achievementsScreenSetup();
ScreenId achievementsScreenHandle();
