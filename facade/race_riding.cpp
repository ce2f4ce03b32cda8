// The riding level of the runner the player rides, handed over by the race view each frame, and
// the take-offs the view reports.
#include <algorithm>

#include "facade/game_facade.h"
#include "model/engine/race_engine.h"

namespace {

constexpr int kMostDriven = 8;

}  // namespace

void GameFacade::setRiderInput(int level) {
    // The engine keeps 0 for "none handed over": a rider easing right off rides at its lowest.
    gRaceEngine.setRiderInput(std::clamp(level, 1, kMostDriven));
}

int GameFacade::riderInput() { return gRaceEngine.riderInput(); }

int GameFacade::jumpTakeOff(int runner, int kind) { return raceEngineJumpTakeOff(runner, kind); }
