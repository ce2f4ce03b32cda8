// Screen 51: the hidden qualities of one horse with a line on each, below its header and
// condition panels. Opened from the horse page and the training screen; Back is the shell's.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// The horse shown: the horse handed over, else the training screen's horse.
extern std::int32_t g_horseStatsHelpHorseId;

void horseStatsHelpScreenSetup();
ScreenId horseStatsHelpScreenHandle();
