// The live race for the race view: the segment step with the player's riding, the real-time
// tick on the RaceState, the in-running events and orders, and the engine's free operations.
#include <algorithm>
#include <cmath>

#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/engine/running_frames.h"
#include "model/horse/horse.h"
#include "model/racing/race_run_state.h"
#include "model/racing/running_record.h"

namespace gc {

namespace {

// Riding level of the player against the plan byte: each level above the plan quickens the
// stage by this share and costs more than it gains over the stages still to run.
constexpr double kRiderLevelShare = 0.006;
constexpr double kEarlyEffortCost = 1.3;
constexpr int kFreeEffortStages = 8;     // the last two furlongs: effort is not paid back
// The final kick: quicker stages for up to this many stages, paid back when taken too soon.
constexpr int kKickStages = 6;
constexpr double kKickShare = 0.015;
constexpr double kLaneChangeMs = 30.0;
constexpr int kMaxLane = 12;
constexpr int kSideSlots = 164;
constexpr double kTailedOffLengths = 30.0;
// Slope codes of the course situation and their effect on the next stage.
constexpr std::array<double, 5> kSlopeFactor = {1.0, 1.0, 0.995, 1.012, 0.99};
// A runner is cued to take off this many lengths before a fence: its actor ends the stride it is
// in (up to about half a length), and its jump is at the top of its flight half a length on.
constexpr double kTakeOffLengths = 0.9;
constexpr double kLengthsPerFurlong = 84.0;
// The rider's window to time a jump: the last lengths before the take-off, brightest half way.
constexpr double kJumpWindowLengths = 1.5;

}  // namespace

void raceEngine::segmentStep(int stage, int watchedRunner, int riderValue) {
    if (stage <= 0) {
        if (!planned_) calcPerformance();
        return;
    }
    if (stage > stages_ + 2) return;
    if (state != nullptr) state->currentStage = stage;
    if (stage > stages_) return;
    const std::size_t st = static_cast<std::size_t>(stage);
    if (slopeCode_ >= 1 && slopeCode_ <= 4 && (state == nullptr || state->replayMode == 0)) slopeByStage_[st] = static_cast<uint8_t>(slopeCode_);

    // The ridden runner follows the player's level from this stage on.
    if (valid(watchedRunner) && riderValue > 0) {
        const std::size_t at = static_cast<std::size_t>(watchedRunner);
        if (end_[at] == runnerEnd::finished || stage <= endStage_[at]) {
            const int planned = racePlan[at][st];
            const double share = (riderValue - planned) * kRiderLevelShare;
            const double gained = stageMs_[at][st] * share;
            stageMs_[at][st] -= gained;
            const int left = stages_ - stage;
            if (left > kFreeEffortStages && left > 0) {
                // Effort spent early is paid back, with interest, over the rest of the race.
                const double payBack = gained * kEarlyEffortCost / left;
                for (int s = stage + 1; s <= stages_; ++s) stageMs_[at][static_cast<std::size_t>(s)] += payBack;
            }
            racePlan[at][st] = static_cast<uint8_t>(std::clamp(riderValue, 1, 7));
            rebuildCumulative(watchedRunner, stage);
        }
    }
    // Uphill and downhill stretches slow or quicken every runner alike.
    const double slope = kSlopeFactor[static_cast<std::size_t>(std::clamp(slopeCode_, 0, 4))];
    if (slope != 1.0) {
        for (int i = 1; i <= field.runnerCount(); ++i) {
            stageMs_[static_cast<std::size_t>(i)][st] *= slope;
            rebuildCumulative(i, stage);
        }
    }
}

void raceEngine::setStageSituation(bool bendAhead, bool inBend, int slopeCode) {
    bendAhead_ = bendAhead;
    inBend_ = inBend;
    slopeCode_ = slopeCode;
}

void raceEngine::startLive(uint32_t raceClock) {
    if (!planned_) calcPerformance();
    live_ = true;
    startClock_ = raceClock;
    if (state == nullptr) return;
    RaceState& rs = *state;
    const int n = field.runnerCount();
    rs.stageCount = stages_;
    rs.currentStage = 1;
    rs.raceOver = rs.finishCue = rs.slowMotionCue = 0;
    rs.leader = 0;
    rs.kickUsed = 0;
    rs.obstacleSeq = 0;
    rs.nextObstacleNumber = obstacleStages_.empty() ? 0 : 1;
    rs.nextObstacle = &rs.nextObstacleNumber;
    rs.pullUpLimit = kMaxLane + 2;
    for (int i = 0; i < kRaceStateRunners; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const bool runs = i >= 1 && i <= n;
        rs.progress[at] = 0.0;
        rs.runnerStage[at] = runs ? 1 : 0;
        rs.runnerStatus[at] = runs ? RaceState::kRacing : RaceState::kOut;
        rs.runnerHidden[at] = runs ? 0 : 1;
        rs.lastClock[at] = raceClock;
        rs.finishClock[at] = 0;
        rs.energy[at] = 1.0;
        rs.sectional[at] = {};
        rs.order[at] = runs ? i : 0;
        rs.tiedPlace[at] = 0;
        rs.gap[at] = 0.0;
        rs.speed[at] = runs ? 1000.0 / stageMs_[at][1] : 0.0;
        rs.fellFlag[at] = rs.pulledUp[at] = rs.holdAnimation[at] = rs.canterOn[at] = 0;
        rs.jumpResult[at] = rs.jumpOutcome[at] = rs.jumpCue[at] = 0;
        rs.unseatTick[at] = rs.unseatPending[at] = rs.fallStage[at] = 0;
        rs.outFlag1[at] = rs.outFlag2[at] = rs.outFlag3[at] = 0;
        rs.planOverride[at] = 0;
        rs.planVariety[at] = runs ? static_cast<uint8_t>(randInt(2)) : 0;
        rs.whipStyle[at] = 1;
        rs.reactionCue[at] = runs && tactic_[at] == kTacticFreeRunning ? RaceState::kPullingCue : 0;
        // The draw sets the lane out from the rail and the place across the track.
        const int draw = runs && field.runner(i).draw > 0 ? field.runner(i).draw : i;
        lane_[at] = runs ? std::min(kMaxLane, (draw - 1) / 2) : 0;
        rs.lane[at] = static_cast<int8_t>(lane_[at]);
        rs.sideSlot[at] = runs && n > 1 ? (draw - 1) * kSideSlots / std::max(1, n - 1) : 0;
        rs.fenceIsHigh[at] = field.obstacleKind == 1 ? 1 : 0;
        nextFence_[at] = lastTakeOff_[at] = takeOffsNoted_[at] = 0;
    }
    runnerPlaces.fill(0);
    for (int i = 1; i <= n; ++i) runnerPlaces[static_cast<std::size_t>(i)] = i;
}

void raceEngine::resetTimingPoints() {
    if (state == nullptr) return;
    const uint32_t now = state->raceClock;
    for (int i = 1; i <= field.runnerCount(); ++i) {
        state->lastClock[static_cast<std::size_t>(i)] = now;
        state->sectional[static_cast<std::size_t>(i)].clock = now;
    }
    // The race's own timing point moves by the same amount, so elapsed race time is kept.
    startClock_ = now - static_cast<uint32_t>(std::max(0.0, elapsedOfLeader()));
}

double raceEngine::elapsedOfLeader() const {
    if (state == nullptr || state->leader == 0) return 0.0;
    const std::size_t at = static_cast<std::size_t>(state->leader);
    const int done = std::clamp(state->runnerStage[at] - 1, 0, stages_);
    const double stageShare = state->progress[at] / 100.0 * stages_ - done;
    return cumMs_[at][static_cast<std::size_t>(done)] +
           std::clamp(stageShare, 0.0, 1.0) * stageMs_[at][static_cast<std::size_t>(std::min(done + 1, stages_))];
}

void raceEngine::tick() {
    if (!live_ || state == nullptr || resultDone_) return;
    RaceState& rs = *state;
    const int n = field.runnerCount();
    const int N = stages_;
    const double elapsed = static_cast<double>(rs.raceClock) - static_cast<double>(startClock_);
    int leaderStage = 0;
    bool anyRacing = false;
    bool winnerHome = false;
    // The jump report belongs to this tick only: it is raised again when a leader meets an obstacle.
    rs.jumpReported = 0;
    // The jump window is open only while the watched runner runs up to a fence this tick.
    rs.jumpWindowValue = RaceState::kJumpWindowClosed;
    rs.atFence.fill(0);

    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (rs.runnerStatus[at] == RaceState::kOut || rs.runnerStatus[at] == RaceState::kFallen) continue;
        if (rs.finishClock[at] != 0) {
            winnerHome = true;
            continue;
        }
        if (pullUpAsked_[at] != 0 && end_[at] == runnerEnd::finished) {
            // Pulled up by the player: it stops at the next stage.
            end_[at] = runnerEnd::pulledUp;
            endStage_[at] = std::min(N, rs.runnerStage[at] + 1);
            pullUpAsked_[at] = 0;
        }
        const bool ends = end_[at] != runnerEnd::finished;
        // A runner that falls or loses its rider at a fence the live race shows runs on to it.
        const double fenceEnd = ends ? fenceEndPercent(i) : -1.0;
        const int lastStage = ends && fenceEnd < 0.0 ? endStage_[at] : N;
        const auto& cum = cumMs_[at];
        // Stages completed by now.
        int done = std::clamp(rs.runnerStage[at] - 1, 0, N);
        while (done < lastStage && cum[static_cast<std::size_t>(done) + 1] <= elapsed) {
            ++done;
            const std::size_t d = static_cast<std::size_t>(done);
            const uint32_t clockAt = startClock_ + static_cast<uint32_t>(cum[d]);
            rs.sectional[at] = {static_cast<uint32_t>(stageMs_[at][d]), clockAt};
            liveStageEvents(i, done);
        }
        const std::size_t next = static_cast<std::size_t>(std::min(done, N - 1)) + 1;
        const double into = done >= N ? 0.0 : std::clamp((elapsed - cum[static_cast<std::size_t>(done)]) / stageMs_[at][next], 0.0, 1.0);
        const double reached = 100.0 * (done + into) / N;
        if (ends && (fenceEnd >= 0.0 ? reached >= fenceEnd : done >= lastStage)) {
            // The runner's race ends here.
            rs.progress[at] = fenceEnd >= 0.0 ? fenceEnd : 100.0 * lastStage / N;
            rs.runnerStage[at] = fenceEnd >= 0.0 ? done + 1 : lastStage;
            rs.speed[at] = 0.0;
            // A refusal stops at its fence as a pulled-up runner stops.
            if (end_[at] == runnerEnd::pulledUp || end_[at] == runnerEnd::refused) {
                rs.runnerStatus[at] = RaceState::kPulledUp;
                rs.pulledUp[at] = 1;
                rs.fellFlag[at] = 1;
                rs.outFlag2[at] = 1;
            } else if (end_[at] == runnerEnd::fell) {
                rs.runnerStatus[at] = RaceState::kFallen;
                rs.fellFlag[at] = rs.holdAnimation[at] = 1;
                rs.jumpResult[at] = RaceState::kJumpFalls;
                // The fall cue: the runner's actor goes down at the fence it is jumping. A fall
                // cued at the take-off is cued again, in case its jump is over by now.
                rs.jumpCue[at] = RaceState::kFallAtTakeOff;
                rs.fallStage[at] = 1;
                rs.outFlag3[at] = 1;
            } else {
                rs.runnerStatus[at] = RaceState::kOut;
                rs.runnerHidden[at] = 1;
                rs.unseatTick[at] = 1;
                rs.unseatPending[at] = 1;
                rs.fallStage[at] = 1;
                rs.outFlag1[at] = 1;
                rs.jockeyActionState[at] = 3;   // the jockey falls off
            }
            rs.hideIfBehind[at] = 1;
            continue;
        }
        if (done >= N) {
            rs.progress[at] = 100.0;
            rs.runnerStage[at] = N + 1;
            rs.finishClock[at] = startClock_ + static_cast<uint32_t>(cum[static_cast<std::size_t>(N)]);
            finishMs_[at] = cum[static_cast<std::size_t>(N)];
            rs.canterOn[at] = 1;
            rs.speed[at] = 0.0;
            winnerHome = true;
            continue;
        }
        anyRacing = true;
        rs.speed[at] = 1000.0 / stageMs_[at][next];
        rs.progress[at] = reached;
        rs.runnerStage[at] = done + 1;
        cueTakeOffs(i);
        updateJumpWindow(i);
        rs.lastClock[at] = rs.raceClock;
        rs.energy[at] = std::max(0.0, 1.0 - rs.progress[at] / 100.0 * (racePlan[at][next] >= kPlanPushing ? 1.2 : 0.9));
        // A whipping ride quickens the animation.
        rs.whipStyle[at] = racePlan[at][next] == kPlanWhipping ? 2 : 1;
        leaderStage = std::max(leaderStage, done + 1);
    }

    updateOrder();
    int stageNow = std::max(leaderStage, rs.currentStage);
    bool allDone = !anyRacing;
    // The race is past its last stage once the winner is home, while the rest still run in.
    if (allDone || winnerHome) stageNow = N + 1;
    if (stageNow > rs.currentStage) {
        rs.currentStage = stageNow;
        rs.stageChanged = 1;
    }
    // A close finish is worth slow motion in the replay.
    if (rs.leader != 0 && rs.progress[static_cast<std::size_t>(rs.leader)] > 90.0 && rs.leadMargin < 1) rs.slowMotionCue = 1;
    if (allDone) {
        for (int i = 1; i <= n; ++i)
            if (end_[static_cast<std::size_t>(i)] != runnerEnd::finished) finishMs_[static_cast<std::size_t>(i)] = 0.0;
        finishRace();
        rs.raceOver = 1;
        rs.finishCue = 1;
        rs.cheerRunner = static_cast<uint8_t>(winner());
        for (int i = 1; i <= n; ++i) rs.tiedPlace[static_cast<std::size_t>(i)] = 0;
        for (int p = 1; p < static_cast<int>(order_.size()); ++p) {
            const int a = order_[static_cast<std::size_t>(p) - 1], b = order_[static_cast<std::size_t>(p)];
            if (place_[static_cast<std::size_t>(a)] == place_[static_cast<std::size_t>(b)])
                rs.tiedPlace[static_cast<std::size_t>(a)] = rs.tiedPlace[static_cast<std::size_t>(b)] = 1;
        }
        live_ = false;
    }
}

void raceEngine::updateOrder() {
    RaceState& rs = *state;
    const int n = field.runnerCount();
    std::array<int, kRunnerEntries> byPlace{};
    int count = 0;
    for (int i = 1; i <= n; ++i) byPlace[static_cast<std::size_t>(count++)] = i;
    // Finishers by their time, then runners by progress, then those out of the race.
    auto key = [&](int i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (rs.finishClock[at] != 0) return 1000.0 - finishMs_[at] / 1e6;
        if (rs.runnerStatus[at] != RaceState::kRacing) return -1000.0 + rs.progress[at];
        return rs.progress[at];
    };
    std::stable_sort(byPlace.begin(), byPlace.begin() + count, [&](int a, int b) { return key(a) > key(b); });
    for (int p = 0; p < count; ++p) {
        rs.order[static_cast<std::size_t>(p) + 1] = byPlace[static_cast<std::size_t>(p)];
        runnerPlaces[static_cast<std::size_t>(byPlace[static_cast<std::size_t>(p)])] = p + 1;
    }
    const int leader = count > 0 ? byPlace[0] : 0;
    rs.leader = leader;
    if (leader == 0) return;
    const double lead = rs.progress[static_cast<std::size_t>(leader)];
    const double unitsPerPercent = field.distance * 84.0 * kUnitsPerLength / 100.0;
    const double sign = rs.courseHand == 1 ? 1.0 : -1.0;
    double nearest = 1e9;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const double behind = (lead - rs.progress[at]) * unitsPerPercent;
        rs.gap[at] = sign * behind;
        if (i != leader && rs.runnerStatus[at] == RaceState::kRacing) nearest = std::min(nearest, behind);
        // A runner tailed off may leave the picture.
        if (behind > kTailedOffLengths * kUnitsPerLength) rs.hideIfBehind[at] = 1;
        rs.blocked[at] = 0;
    }
    rs.leadMargin = nearest >= 1e8 ? RaceState::kLoneLeadMargin : static_cast<int32_t>(nearest / kUnitsPerLength);
    // A runner close behind another in its own lane has no room.
    for (int p = 2; p <= count; ++p) {
        const std::size_t a = static_cast<std::size_t>(rs.order[static_cast<std::size_t>(p)]);
        const std::size_t b = static_cast<std::size_t>(rs.order[static_cast<std::size_t>(p) - 1]);
        if (lane_[a] == lane_[b] && std::abs(rs.gap[a] - rs.gap[b]) < kUnitsPerLength) rs.blocked[a] = 1;
    }
}

void raceEngine::liveStageEvents(int i, int reachedStage) {
    RaceState& rs = *state;
    const std::size_t at = static_cast<std::size_t>(i);
    // Steering: one lane in or out per request, at a small cost.
    if (rs.steerRequest[at] == 1 || rs.steerRequest[at] == 2) {
        lane_[at] = std::clamp(lane_[at] + (rs.steerRequest[at] == 2 ? 1 : -1), 0, kMaxLane);
        rs.lane[at] = static_cast<int8_t>(lane_[at]);
        rs.pullCueA[at] = rs.steerRequest[at] == 1 ? 1 : 0;
        rs.pullCueB[at] = rs.steerRequest[at] == 2 ? 1 : 0;
        steering_ = rs.steerRequest[at];
        rs.steerRequest[at] = 0;
        if (reachedStage < stages_) {
            stageMs_[at][static_cast<std::size_t>(reachedStage) + 1] += kLaneChangeMs;
            rebuildCumulative(i, reachedStage + 1);
        }
    }
    // The final kick of the ridden runner, taken once.
    if (i == rs.watchedRunner && rs.kickRequest != 0 && rs.kickUsed == 0) {
        rs.kickUsed = 1;
        rs.kickRequest = 0;
        const int left = stages_ - reachedStage;
        for (int s = reachedStage + 1; s <= stages_; ++s) {
            const int k = s - reachedStage;
            double& ms = stageMs_[at][static_cast<std::size_t>(s)];
            ms *= k <= kKickStages ? 1.0 - kKickShare : 1.0 + kKickShare * 1.5;
        }
        (void)left;
        rebuildCumulative(i, reachedStage + 1);
    }
    // Obstacles of the stage just reached.
    for (std::size_t k = 0; k < obstacleStages_.size(); ++k) {
        if (obstacleStages_[k] != reachedStage) continue;
        rs.obstacleSeq = static_cast<int32_t>(k) + 1;
        rs.obstacleNear = 1;
        rs.jumpOutcome[at] = end_[at] != runnerEnd::finished && endObstacle_[at] == static_cast<int>(k) + 1 ? 2 : 1;
        if (i == rs.leader) {
            rs.jumpReported = rs.obstacleSeq;
            rs.nextObstacleNumber = static_cast<uint8_t>(k + 2 <= obstacleStages_.size() ? k + 2 : 0);
        }
    }
    // The running record keeps a frame per stage of the leader.
    if (i == rs.leader || rs.leader == 0) appendStageFrame(gRunningRecord, reachedStage, *this);
}

// ---- the fences of the live race -----------------------------------------------------------

raceEngine::jumpRoll raceEngine::jumpRollAt(int i, int k) const {
    if (!valid(i) || k < 0) return jumpRoll::clean;
    const auto& rolls = jumpRolls_[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(k) < rolls.size() ? rolls[static_cast<std::size_t>(k)] : jumpRoll::clean;
}

int raceEngine::liveFenceCount() const {
    if (state != nullptr && state->routeFencesShown != 0) return std::clamp(state->routeFenceCount, 0, RaceState::kMostRouteFences);
    return static_cast<int>(obstacleStages_.size());
}

double raceEngine::liveFencePercent(int k) const {
    if (k < 0 || k >= liveFenceCount()) return 0.0;
    if (state != nullptr && state->routeFencesShown != 0) return state->routeFencePercent[static_cast<std::size_t>(k)];
    // The engine's obstacle of a stage stands at the stage's end.
    return 100.0 * obstacleStages_[static_cast<std::size_t>(k)] / std::max(1, stages_);
}

double raceEngine::takeOffLeadPercent() const {
    return 100.0 * kTakeOffLengths / (std::max(0.5, static_cast<double>(field.distance)) * kLengthsPerFurlong);
}

int raceEngine::endFence(int i) const {
    const std::size_t at = static_cast<std::size_t>(i);
    if (state == nullptr || state->routeFencesShown == 0 || endObstacle_[at] < 1) return -1;
    if (end_[at] != runnerEnd::fell && end_[at] != runnerEnd::unseated && end_[at] != runnerEnd::refused) return -1;
    // An obstacle of the engine's beyond the fences the view shows ends the race at its last.
    const int count = liveFenceCount();
    return count > 0 ? std::min(endObstacle_[at], count) - 1 : -1;
}

double raceEngine::fenceEndPercent(int i) const {
    const int k = endFence(i);
    return k >= 0 ? liveFencePercent(k) : -1.0;
}

// The take-off cue of each fence the runner comes to: the jump its roll there gave, or its fall.
void raceEngine::cueTakeOffs(int i) {
    RaceState& rs = *state;
    const std::size_t at = static_cast<std::size_t>(i);
    const int count = liveFenceCount();
    const double lead = takeOffLeadPercent();
    const double p = rs.progress[at];
    int& next = nextFence_[at];
    while (next < count && p >= liveFencePercent(next) - lead) {
        const int k = next++;
        // A fence passed in one step (a skip ahead) is not jumped in the picture.
        if (p >= liveFencePercent(k)) continue;
        rs.fenceIsHigh[at] = field.obstacleKind == 1 ? 1 : 0;
        lastTakeOff_[at] = k + 1;
        const int fellAt = endFence(i);
        const bool fallsHere = fellAt >= 0 ? fellAt == k : endObstacle_[at] == k + 1;
        if (end_[at] == runnerEnd::fell && fallsHere) {
            rs.jumpCue[at] = RaceState::kFallAtTakeOff;
            continue;
        }
        // A refusal does not take off at the fence it stops at.
        if (end_[at] == runnerEnd::refused && fallsHere) continue;
        const jumpRoll roll = jumpRollAt(i, k);
        rs.jumpCue[at] = roll == jumpRoll::slow ? RaceState::kSlowJumpCue
                         : roll == jumpRoll::fast ? RaceState::kFastJumpCue : RaceState::kJumpCue;
    }
}

// The watched runner's window before its next take-off, in hundredths of a length along the
// race: it opens kJumpWindowLengths before the take-off and closes when the take-off is cued.
void raceEngine::updateJumpWindow(int i) {
    RaceState& rs = *state;
    const std::size_t at = static_cast<std::size_t>(i);
    if (i != rs.watchedRunner) return;
    const int k = nextFence_[at];
    if (k >= liveFenceCount() || end_[at] == runnerEnd::fell) return;
    const double unitsPerPercent = std::max(0.5, static_cast<double>(field.distance)) * kLengthsPerFurlong;
    const double takeOff = liveFencePercent(k) - takeOffLeadPercent();
    const double opens = takeOff - 100.0 * kJumpWindowLengths / unitsPerPercent;
    const double p = rs.progress[at];
    if (p < opens || p >= takeOff) return;
    rs.atFence[at] = 1;
    rs.jumpWindowStart = static_cast<int32_t>(opens * unitsPerPercent);
    rs.jumpWindowLength = static_cast<int32_t>(kJumpWindowLengths * 100.0);
    rs.jumpWindowValue = static_cast<int32_t>(p * unitsPerPercent);
}

// ---- orders and events -------------------------------------------------------------------

bool raceEngine::riderOrder(int which, int runner) {
    if (!valid(runner)) return false;
    uint8_t& f = orderFlags_[static_cast<std::size_t>(runner)];
    const uint8_t bit = static_cast<uint8_t>(1u << (which - 1));
    const bool wasSet = (f & bit) != 0;
    switch (which) {
        case 1: f = static_cast<uint8_t>((f & ~2u) | 1u); break;
        case 2: f = static_cast<uint8_t>((f & ~1u) | 2u); break;
        case 3: f = static_cast<uint8_t>((f & ~3u) | 4u); break;
        case 4: f = static_cast<uint8_t>(f | 8u); break;
        default: return false;
    }
    // Orders change the runner's plan from the present stage: A sends it on, B settles it,
    // C leaves it to the jockey, D asks for everything now.
    const int from = state != nullptr ? std::max(1, state->runnerStage[static_cast<std::size_t>(runner)]) : 1;
    const std::size_t at = static_cast<std::size_t>(runner);
    const double factor = which == 1 ? 0.997 : which == 2 ? 1.002 : which == 4 ? 0.994 : 1.0;
    if (!wasSet && factor != 1.0) {
        for (int s = from; s <= stages_; ++s) {
            const int left = stages_ - s;
            // Sending a horse on far from home tires it later.
            double& ms = stageMs_[at][static_cast<std::size_t>(s)];
            ms *= left > kFreeEffortStages && factor < 1.0 ? 2.0 - factor : factor;
        }
        rebuildCumulative(runner, from);
    }
    return !wasSet;
}

void raceEngine::runnerEvent(int runner, int kind) {
    if (!valid(runner) || state == nullptr) return;
    const std::size_t at = static_cast<std::size_t>(runner);
    // The actors report bumps (1) and a lost action (2); both cost a little time.
    if (kind == 1) state->bumpCue[at] = 1;
    const int stage = std::clamp(state->runnerStage[at], 1, stages_);
    stageMs_[at][static_cast<std::size_t>(stage)] += kind == 2 ? 120.0 : 40.0;
    rebuildCumulative(runner, stage);
    gRaceRunState.troubleCount[at] += 1;
    gRaceRunState.troubleStage[at] = static_cast<uint8_t>(stage);
}

void raceEngine::runnerFinished(int runner) {
    if (!valid(runner) || state == nullptr) return;
    state->canterOn[static_cast<std::size_t>(runner)] = 1;
}

int raceEngine::jumpTakeOff(int runner, int kind) {
    if (!valid(runner) || state == nullptr || kind != 1 || state->replayMode != 0) return 0;
    RaceState& rs = *state;
    const std::size_t at = static_cast<std::size_t>(runner);
    // The cue that started this jump is the engine's own; the view's report only counts it.
    ++takeOffsNoted_[at];
    if (runner == rs.watchedRunner && rs.jumpCommand != 0) {
        // The player's timing: a good jump gains ground, a bold one more, a poor one loses it.
        const int stage = std::clamp(rs.runnerStage[at], 1, stages_);
        const double quality = std::clamp(rs.jumpQuality, 0, 255) / 255.0;
        double gain = (quality - 0.5) * 400.0;
        if (rs.jumpStyle == 5) gain += 100.0;
        if (rs.jumpStyle == 2) gain -= 100.0;
        stageMs_[at][static_cast<std::size_t>(stage)] -= gain;
        if (quality < 0.15 && end_[at] == runnerEnd::finished && randInt(rs.jumpStyle == 5 ? 4 : 8) == 0) {
            end_[at] = randInt(2) == 0 ? runnerEnd::fell : runnerEnd::unseated;
            endStage_[at] = stage;
            endObstacle_[at] = lastTakeOff_[at] != 0 ? lastTakeOff_[at] : rs.obstacleSeq;
        }
        rs.jumpCommand = 0;
        rebuildCumulative(runner, stage);
    }
    return 0;
}

void raceEngine::followedEvent(int code) {
    if (!live_ || state == nullptr) return;
    const int mapped = code == 3 ? 2 : (code >= 4 && code <= 6) ? 5 : code == 7 ? 6 : code == 8 ? 7 : 1;
    const int runner = state->watchedRunner != 0 ? state->watchedRunner : state->leader;
    if (!valid(runner)) return;
    const std::size_t at = static_cast<std::size_t>(runner);
    const std::size_t stage = static_cast<std::size_t>(std::clamp(state->runnerStage[at], 1, stages_));
    if (racePlan[at][stage] == mapped) return;
    racePlan[at][stage] = static_cast<uint8_t>(mapped);
    followedCode_[at] = static_cast<uint8_t>(mapped);
    appendEventFrame(gRunningRecord, kFollowedRunnerEvent, static_cast<int>(stage), runner, mapped);
}

void raceEngine::randomMove(int code) {
    // An in-running move of a random runner: it makes up (code 1) or loses (other codes) a
    // little ground over its next stage.
    if (field.runnerCount() == 0) return;
    const int runner = 1 + randInt(field.runnerCount());
    const std::size_t at = static_cast<std::size_t>(runner);
    const int stage = state != nullptr ? std::clamp(state->runnerStage[at], 1, stages_) : 1;
    stageMs_[at][static_cast<std::size_t>(stage)] += code == 1 ? -60.0 : 60.0;
    rebuildCumulative(runner, stage);
}

}  // namespace gc

// ---- the free operations ----------------------------------------------------------------------

bool setUpRaceRun(const gc::raceField& field, RaceState* state) { return gRaceEngine.setUp(field, state); }

bool setUpCurrentRace(int meetingNumber, int raceNumber, RaceState* state) {
    gc::raceField field;
    if (!gc::fieldFromCurrentDay(meetingNumber, raceNumber, field)) return false;
    preRaceSetUp(field);
    return gRaceEngine.setUp(field, state);
}

void prepareRace(int startQuality, bool downHeld, bool upHeld) {
    gRaceEngine.calcPerformance();
    gRaceEngine.applyStart(startQuality, downHeld, upHeld);
}

void initRaceRun() { gRaceEngine.initRaceRun(); }
void resetTimingPoints() { gRaceEngine.resetTimingPoints(); }
void calcPerformance() { gRaceEngine.calcPerformance(); }
void raceSegmentStep(int stage, int watchedRunner, int riderValue) { gRaceEngine.segmentStep(stage, watchedRunner, riderValue); }
void raceLiveStart(uint32_t raceClock, int) { gRaceEngine.startLive(raceClock); }

void startLiveRace(RaceState* state, uint32_t raceClock, bool replay) {
    if (state != nullptr) gRaceEngine.state = state;
    // A stored race is replayed from its running record: the engine runs nothing live.
    if (replay) return;
    gRaceEngine.segmentStep(0, 0, 0);
    gRaceEngine.startLive(raceClock);
}

void stageSituation(int bendAhead, int inBend, int slopeCode) {
    gRaceEngine.setStageSituation(bendAhead != 0, inBend != 0, slopeCode);
}
void stageSituation(const std::array<int, 13>& values) { stageSituation(values[1], values[2], values[8]); }
void raceTick() { gRaceEngine.tick(); }
void randomMove(int code) { gRaceEngine.randomMove(code); }
void followedRunnerEvent(int code) { gRaceEngine.followedEvent(code); }
bool raceRiderOrderA(int runner) { return gRaceEngine.riderOrder(1, runner); }
bool raceRiderOrderB(int runner) { return gRaceEngine.riderOrder(2, runner); }
bool raceRiderOrderC(int runner) { return gRaceEngine.riderOrder(3, runner); }
bool raceRiderOrderD(int runner) { return gRaceEngine.riderOrder(4, runner); }
void raceRunnerEvent(int runner, int kind) { gRaceEngine.runnerEvent(runner, kind); }
void raceRunnerFinished(int runner) { gRaceEngine.runnerFinished(runner); }
int raceEngineJumpTakeOff(int runner, int kind) { return gRaceEngine.jumpTakeOff(runner, kind); }
void runRaceWithoutView() { gRaceEngine.runWithoutView(); }
