// The race-day block's number, win-flag and colour rules.
#include "facade/race_day_block.h"

namespace {
// Numbers skipped on a flat layout: one more for every ten draws from 11 on.
constexpr int kFirstSkip = 11;
constexpr int kSkipStep = 10;
constexpr int kLastSkipStep = 3;
}  // namespace

int shownRunnerNumber(int draw, bool obstacleLayout) {
    if (obstacleLayout || draw < kFirstSkip) return draw;
    int skips = (draw - 1) / kSkipStep;
    if (skips > kLastSkipStep) skips = kLastSkipStep;
    return draw + skips;
}

void fillShownNumbers(RaceDayRace& race, bool obstacleLayout) {
    int largest = 0;
    const int runners = race.runners < 0 ? 0 : (race.runners > 40 ? 40 : race.runners);
    for (int i = 1; i <= runners; ++i) {
        const int shown = shownRunnerNumber(race.draw[i], obstacleLayout);
        race.number[i] = static_cast<std::uint8_t>(shown);
        if (shown > largest) largest = shown;
    }
    race.skippedNumbers = static_cast<std::uint8_t>(largest > runners ? largest - runners : 0);
}

int winFlagsCode(bool course, bool trip, bool going) {
    if (course && trip && going) return 7;
    if (trip && going) return 6;
    if (course && going) return 5;
    if (course && trip) return 4;
    if (going) return 3;
    if (trip) return 2;
    if (course) return 1;
    return 0;
}

int reducedColour(int colour, int colourCount) {
    if (colourCount <= 0) return 1;
    const int reduced = colour % colourCount;
    return reduced == 0 ? 1 : reduced;
}
