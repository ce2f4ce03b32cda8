// Money units: pounds become pence in the betting and life-simulation mode.
#pragma once

namespace gc {
// The game mode whose money is kept in pence.
constexpr int kPenceGameMode = 7;
constexpr int kPenceInPound = 100;
}  // namespace gc

// An amount in pounds as internal units: × 100 in game mode 7, else unchanged. An amount whose
// units would not fit in 32 bits gives the nearest value that does.
int moneyUnits(int amount);
// The same for fractional pounds, computed in single precision and truncated toward zero; a
// figure that does not fit is held at the nearest end, and one that is no number gives 0.
int moneyUnitsFloat(float amount);
