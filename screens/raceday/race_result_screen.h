// Screen 32, the result of the race just run at the current meeting: the first three home, the
// field and the winning time, and tabs with today's results, every player's single and multiple
// bets on the meeting, and the stewards' notes. It also offers advice after a slow race view.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

constexpr std::int32_t kResultTabPanel = 8;
constexpr std::int32_t kButtonResultContinue = 62;
constexpr std::int32_t kButtonResultFormbook = 26;
constexpr std::int32_t kButtonResultStewards = 127;
constexpr std::int32_t kButtonLowFramerate = 351;
constexpr std::int32_t kSingleBetsTable = 1;
constexpr std::int32_t kMultipleBetsTable = 2;
constexpr std::int32_t kPlacingsTable = 4;
constexpr std::int32_t kStewardsTable = 5;

// The selected tab: 1 results, 2 single bets, 3 multiple bets, 4 stewards.
extern std::int32_t g_resultTab;
// The frame rates of the last watched race (kept by the race view) and the warning's state.
extern std::int32_t g_raceFpsMin, g_raceFpsMax;
extern bool g_fpsWarningOff, g_fpsAdvicePending;
// Whether the ride just run left the jockey's feedback to show; none: no feedback screen.
extern bool (*g_jockeyFeedbackCheck)();

void raceResultScreenSetup();
ScreenId raceResultScreenHandle();
