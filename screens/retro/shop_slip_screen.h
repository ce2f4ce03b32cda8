// The betting slip (screen 64): one runner of the current race written on a paper slip, a stake
// and win or each way, handed in at the shop's counter.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_flow.h"

struct RaceDayRace;

// The slip being filled in. The race-day screen names the runner (g_betRunner) and clears the
// rest (resetBettingSlipState) each time it opens the slip.
struct BetSlipState {
    std::int32_t runner = 0;
    std::int32_t secondRunner = 0;   // 0 for none
    std::int32_t stake = 0;          // whole money units
    std::int32_t type = 0;           // 0 none chosen, 1 win, 2 each way
    // The race the slip was opened for: a slip kept open past its off is refused, not moved on.
    std::int32_t meeting = 0, race = 0;
    // What became of the last choice or hand-in, written beside the slip until the next one (a
    // spoken message leaves no box on the screen).
    std::string note;
};
const BetSlipState& betSlip();

// What the slip costs: the stake, twice over for the two-part bets (each way, reverse forecast).
int betSlipOutlay(int stake, int type);
// The slip picture's top-left on the screen.
std::int32_t slipX();
std::int32_t slipY();
// Where the slip picture prints "TOTAL OUTLAY", below its top.
constexpr std::int32_t kOutlayLabelTop = 292;
// The slip's contents and widgets with its top-left at (x, y).
void drawBetSlipForm(int x, int y, const RaceDayRace& race);

// Screen 64 as the shell runs it.
ScreenPair bettingSlipScreen();
