// Program entry of the game.
#include "model/game/game_state.h"

int main() {
    // Every game of this edition starts in the betting and life-simulation mode.
    setGameMode(gc::kBettingLifeMode, 1);
    return 0;
}
