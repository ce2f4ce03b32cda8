// Screen 73: the current player's achievements.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"


void achievementsScreenSetup();
ScreenId achievementsScreenHandle();
