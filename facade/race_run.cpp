// GameFacade's run of a watched race: the engine's preparation, the off, the stages handed to
// the race view, riding orders and runner events.
#include "facade/game_facade.h"
#include "facade/pending_calls.h"
#include "model/betting/bookmaker.h"
#include "model/game/game_state.h"

namespace {
// A race has four stages a furlong; the stages run up to two past the last.
constexpr int kStagesPerFurlong = 4;
constexpr int kStagesAfterFinish = 2;
constexpr int kSteeredInput = 3;
// Riding orders A..D by their number.
constexpr int kOrderA = 1, kOrderB = 2, kOrderC = 3, kOrderD = 4;
}  // namespace

void GameFacade::prepareRaceRun(int a, int b, int c) { pending::enginePrepareRace(a, b, c); }

void GameFacade::initRaceRun() { pending::engineInitRaceRun(); }

void GameFacade::startRaceRun(RaceState* state, bool clearOnly, int liveA, int liveB) {
    if (clearOnly) {
        pending::engineClearLive();
        return;
    }
    pending::engineSegmentStep(0, 0, 0);
    pending::raceViewFill(state);
    if (gGame.bookmaker) {
        if (!gGame.bookmaker->isMarketClosed()) gGame.bookmaker->closeMarket();
        else if (pending::anyRunnerWithLiveOrder4()) pending::repriceFinalShow();
    }
    pending::engineStartLive(liveA, liveB);
}

void GameFacade::stepRaceStage(int stage, int runner, RaceState* state) {
    const int lastStage = static_cast<int>(pending::engineRaceDistance() * kStagesPerFurlong);
    if (stage < 0 || stage > lastStage + kStagesAfterFinish) return;
    const int input = runner != 0 && pending::engineSteersRunner(runner) ? kSteeredInput : 0;
    pending::engineSegmentStep(stage, runner, input);
    pending::engineCopyStage(stage, state, stage == lastStage);
}

void GameFacade::runnerFinished(int runner) { pending::engineRunnerFinished(runner); }
void GameFacade::runnerEvent(int runner, int kind) { pending::engineRunnerEvent(runner, kind); }
bool GameFacade::riderOrderA(int runner) { return pending::engineRiderOrder(kOrderA, runner); }
bool GameFacade::riderOrderB(int runner) { return pending::engineRiderOrder(kOrderB, runner); }
bool GameFacade::riderOrderC(int runner) { return pending::engineRiderOrder(kOrderC, runner); }
bool GameFacade::riderOrderD(int runner) { return pending::engineRiderOrder(kOrderD, runner); }
int GameFacade::playerRiddenRunner() const { return pending::enginePlayerRiddenRunner(); }
