// GameFacade's run of a watched race: the engine's preparation, the off, the stages handed to
// the race view, riding orders and runner events.
#include "facade/game_facade.h"
#include "model/betting/bookmaker.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/racing/race.h"
#include "facade/pending_calls.h"

namespace {
// A race has four stages a furlong; the stages run up to two past the last.
constexpr int kStagesPerFurlong = 4;
constexpr int kStagesAfterFinish = 2;
constexpr int kSteeredInput = 3;
// Riding orders A..D by their number.
constexpr int kOrderA = 1, kOrderB = 2, kOrderC = 3, kOrderD = 4;
// The riding-order code of a runner whose price is shown once more at the off.
constexpr std::uint8_t kFinalShowOrder = 4;

// Some runner of the current race carries the final-show riding order.
bool anyRunnerWithFinalShowOrder() {
    for (const gc::raceRunner& r : gRaceEngine.field.runners)
        if (r.instructions[gc::raceRunner::kTacticOrder] == kFinalShowOrder) return true;
    return false;
}
}  // namespace

void GameFacade::prepareRaceRun(int a, int b, int c) { prepareRace(a, b != 0, c != 0); }

void GameFacade::initRaceRun() { ::initRaceRun(); }

void GameFacade::startRaceRun(RaceState* state, bool clearOnly, int liveA, int liveB) {
    if (clearOnly) {
        resetTimingPoints();
        return;
    }
    // The whole plan, and the race view's record shared with the engine from here on.
    raceSegmentStep(0, 0, 0);
    if (state != nullptr) gRaceEngine.state = state;
    // A gallop has no market: the day's next race keeps its own.
    if (gGame.bookmaker && !isGallopsMode()) {
        if (!gGame.bookmaker->isMarketClosed()) {
            gGame.bookmaker->closeMarket();
        } else if (anyRunnerWithFinalShowOrder() && gRaceEngine.field.source != nullptr) {
            const gc::raceField& f = gRaceEngine.field;
            gGame.bookmaker->reprice(*f.source, 0, f.meetingNumber, f.raceNumber, nullptr, f.layout, false);
        }
    }
    raceLiveStart(static_cast<std::uint32_t>(liveA), liveB);
}

void GameFacade::stepRaceStage(int stage, int runner, RaceState* state) {
    const int lastStage = static_cast<int>(gRaceEngine.field.distance * kStagesPerFurlong);
    if (stage < 0 || stage > lastStage + kStagesAfterFinish) return;
    const bool steered = runner != 0 && (gRaceEngine.steeringValue() != 0 || gRaceEngine.playerRiddenRunner() == runner);
    if (state != nullptr) gRaceEngine.state = state;
    // The ridden runner at the level its rider handed over, else at the plan's steady value.
    const int level = gRaceEngine.riderInput();
    raceSegmentStep(stage, runner, steered ? (level > 0 ? level : kSteeredInput) : 0);
}

void GameFacade::runnerFinished(int runner) { raceRunnerFinished(runner); }
void GameFacade::runnerEvent(int runner, int kind) { raceRunnerEvent(runner, kind); }
bool GameFacade::riderOrderA(int runner) { return gRaceEngine.riderOrder(kOrderA, runner); }
bool GameFacade::riderOrderB(int runner) { return gRaceEngine.riderOrder(kOrderB, runner); }
bool GameFacade::riderOrderC(int runner) { return gRaceEngine.riderOrder(kOrderC, runner); }
bool GameFacade::riderOrderD(int runner) { return gRaceEngine.riderOrder(kOrderD, runner); }
int GameFacade::playerRiddenRunner() { return gRaceEngine.playerRiddenRunner(); }

void GameFacade::startLiveRace(RaceState* state, std::uint32_t raceClock, bool replay) {
    ::startLiveRace(state, raceClock, replay);
}
void GameFacade::raceStageSituation(const std::array<int, 13>& values) { stageSituation(values); }
int GameFacade::todayRacePrize(int meeting, int race) {
    constexpr int kToday = 1;  // the entries window's day of today's races
    const gc::race* r = pending::entriesRace(kToday, meeting, race);
    return r != nullptr ? r->prizeFund : 0;
}
void GameFacade::raceTick() { ::raceTick(); }
void GameFacade::setFollowedRunnerEvent(int code) { followedRunnerEvent(code); }
void GameFacade::randomMove(int code) { ::randomMove(code); }
bool GameFacade::isReplay() { return gRaceReplaying; }
