// World loading: the start of a new world (the database loaders join it step by step).
#include "model/world/world_loading.h"

#include "model/core/random.h"
#include "model/game/game_state.h"

void initWorld(int /*shuffleHorses*/, const char* /*customSchedule*/, int /*unused*/) {
    reseedRandom();
    gGame.currentDay = nullptr;
    gGame.worldBuilt = 1;
}
