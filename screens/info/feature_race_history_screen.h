// Screen 43: the history of one feature race - every past running with its winner, trainer,
// jockey, going and time, a statistics line, the chain of races leading to it, and the current
// player's horses that may be auto-entered into it.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// Key of the feature race shown.
extern std::int32_t g_featureRaceId;
// Remembered scroll row of the history table.
extern std::int32_t g_featureRaceScroll;

void resetFeatureRaceHistoryScroll();
// The race of the race-day screens' current meeting and race, when it is a feature race, from the
// top of its history.
void showCurrentRaceHistory();
void featureRaceHistoryScreenSetup();
ScreenId featureRaceHistoryScreenHandle();
