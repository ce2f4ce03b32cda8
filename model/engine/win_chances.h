// Win chances of a field from what is known of its runners before the off: each runner's known
// figure (knownFigureParts) against the spread of the part that comes with the race.
#pragma once

#include <vector>

namespace gc {

// The spread, in pounds, of the parts of a figure that are not known before the off but are
// not the day's luck either: the ability behind the rating, the rider, the pace, the day's bias
// and behaviour.
constexpr double kUnseenFigureSpread = 6.5;

// The chance of each runner (known figures in pounds, runner i at i) finishing in front of all
// the others, the engine's luck drawn as it draws it for the code. The chances add up to 1; an
// empty field gives none.
std::vector<double> winChances(const std::vector<double>& knownFigures, bool jumps,
                               double unseenSpread = kUnseenFigureSpread);

}  // namespace gc
