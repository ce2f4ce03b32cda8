// The riding level of the runner the player rides, handed over by the race view each frame, and
// the start reaction of a horse in the race, which sets how long the view's start cue shows, and
// the take-offs the view reports.
#include <algorithm>

#include "facade/game_facade.h"
#include "model/engine/race_engine.h"
#include "model/horse/horse.h"

namespace {

constexpr int kMostDriven = 8;
constexpr double kReactionUnitMs = 70.0;

}  // namespace

void GameFacade::setRiderInput(int level) {
    // The engine keeps 0 for "none handed over": a rider easing right off rides at its lowest.
    gRaceEngine.setRiderInput(std::clamp(level, 1, kMostDriven));
}

int GameFacade::riderInput() { return gRaceEngine.riderInput(); }

int GameFacade::horseReaction(int horseId) {
    if (horseId <= 0) return 0;
    for (int i = 1; i <= gRaceEngine.runnerCount(); ++i) {
        const gc::horse* h = gRaceEngine.field.runner(i).horse;
        if (h != nullptr && h->id == horseId) return static_cast<int>(gRaceEngine.startDelayMs(i) / kReactionUnitMs);
    }
    return 0;
}

int GameFacade::jumpTakeOff(int runner, int kind) { return raceEngineJumpTakeOff(runner, kind); }
