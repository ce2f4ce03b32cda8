// Money units: the scaling of pound amounts into the internal units of the game mode.
#include "model/betting/money_units.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/game/game_state.h"

namespace {

constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();

bool inPence() { return gGame.gameMode == gc::kPenceGameMode; }

}  // namespace

int moneyUnits(int amount) {
    if (!inPence()) return amount;
    // An amount past the range of the units stops at its end rather than wrapping round.
    const int64_t units = static_cast<int64_t>(amount) * gc::kPenceInPound;
    return static_cast<int>(units < kLowest ? kLowest : units > kHighest ? kHighest : units);
}

int moneyUnitsFloat(float amount) {
    const float units = inPence() ? amount * static_cast<float>(gc::kPenceInPound) : amount;
    if (std::isnan(units)) return 0;
    // Truncated toward zero; a figure past the range of the units stops at its end.
    if (units <= static_cast<float>(kLowest)) return static_cast<int>(kLowest);
    if (units >= static_cast<float>(kHighest)) return static_cast<int>(kHighest);
    return static_cast<int>(units);
}
