// Screen 40: the season's champion jockeys, trainers and apprentice, and every player's trainer.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_flow.h"

// Only the jumps leaders (a combined game whose jumps season ends) / only the flat leaders (both
// codes played, the season over and the jumps season not ending). The awards share them.
extern std::uint8_t g_awardsJumpsOnly, g_awardsFlatOnly;
// Top flat jockey, top jumps jockey, top flat trainer, top jumps trainer, top apprentice (0 none).
extern std::int32_t g_seasonLeaders[5];

void resetSeasonLeadersView();
void seasonLeadersScreenSetup();
ScreenId seasonLeadersScreenHandle();
// Sets the two flags from the season's state.
void setAwardsFlags();
// The pages' title, " (jumps only)" or " (flat only)" after it by the flags.
std::string awardsTitle();
