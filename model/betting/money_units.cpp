// Money units: the scaling of pound amounts into the internal units of the game mode.
#include "model/betting/money_units.h"

#include "model/game/game_state.h"

int moneyUnits(int amount) {
    return gGame.gameMode == gc::kPenceGameMode ? amount * gc::kPenceInPound : amount;
}

int moneyUnitsFloat(float amount) {
    if (gGame.gameMode == gc::kPenceGameMode)
        return static_cast<int>(amount * static_cast<float>(gc::kPenceInPound));
    return static_cast<int>(amount);
}
