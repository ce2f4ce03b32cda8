// The race clock with its slow and fast periods, and the stage machinery: the stage step, the
// 16 ms catch-up and running stages unseen.
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/gui/gui_manager.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"
#include "course/route/course_route.h"
#include "race3d/scene/race_scene.h"

namespace {

// A catch-up that has not reached the next stage after this much race time has nothing left
// to run (the engine is not live, or the race is over): it stops rather than spin.
constexpr std::uint32_t kLongestCatchUpMs = 10u * 60u * 1000u;
constexpr int kStagesAfterFinish = 2;

// Slope codes of the next segment from the height change over the next route points.
int slopeCode(float slope) {
    if (slope < -10.0f) return 4;
    if (slope < 0.0f) return 2;
    if (slope < 20.0f) return 1;
    return 3;
}

// A race no longer than the course's straight course runs on it: no bend counts.
bool onStraightCourse() {
    const RaceViewResources& v = raceView();
    if (!v.courseViewValid || v.courseView.directionB <= 0 || v.currentRace == nullptr) return false;
    return v.currentRace->distance <= static_cast<float>(v.courseView.directionB);
}

}  // namespace

namespace raceview {

void paceFrame() {
    RaceViewResources& v = raceView();
    const std::uint32_t now = v.frameClock ? v.frameClock() : KMiscTools::getMilliseconds();
    const std::uint32_t ahead = v.nextFrameDueMs - now;
    // A frame that came late is shown at once and the next is due an interval after it: no burst
    // of frames to catch up.
    if (v.frameDueSet == 0 || ahead == 0 || ahead > kFrameIntervalMs) {
        v.nextFrameDueMs = now + kFrameIntervalMs;
        v.frameDueSet = 1;
        return;
    }
    // A real sleep: the processor is free while the frame waits.
    if (v.frameSleep) v.frameSleep(ahead);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ahead));
    v.nextFrameDueMs += kFrameIntervalMs;
}

}  // namespace raceview

std::uint32_t raceClockMs() {
    const RaceState& rs = raceView().state;
    if (rs.catchUpStage != 0) return rs.raceClock;
    const std::uint32_t t = raceview::nowMs();
    const bool fast = rs.clockRate == raceview::kFastRate;
    const bool slow = rs.clockRate == raceview::kSlowRate;
    const double fastPart = static_cast<double>(rs.fastMs) + (fast ? static_cast<double>(t - rs.fastSince) : 0.0);
    const double slowPart = static_cast<double>(rs.slowMs) + (slow ? static_cast<double>(t - rs.slowSince) : 0.0);
    const double clock = static_cast<double>(t) + rs.clockOffset + 2.0 * fastPart - 0.75 * slowPart;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(clock));
}

namespace {

// Closes an open fast or slow period so that it keeps counting in the clock.
void closePeriods() {
    RaceState& rs = raceView().state;
    const std::uint32_t now = raceview::nowMs();
    if (rs.clockRate == raceview::kFastRate) rs.fastMs += now - rs.fastSince;
    if (rs.clockRate == raceview::kSlowRate) rs.slowMs += now - rs.slowSince;
    rs.fastSince = rs.slowSince = 0;
    rs.clockRate = 1.0;
}

}  // namespace

void setNormalSpeed() {
    closePeriods();
    raceView().state.raceClock = raceClockMs();
    raceview::resetClockStamps();
}

void setFastMode() {
    RaceState& rs = raceView().state;
    closePeriods();
    rs.raceClock = raceClockMs();
    rs.clockRate = raceview::kFastRate;
    rs.fastSince = raceview::nowMs();
    raceview::resetClockStamps();
}

void setSlowMotion() {
    RaceState& rs = raceView().state;
    closePeriods();
    rs.raceClock = raceClockMs();
    rs.clockRate = raceview::kSlowRate;
    rs.slowSince = raceview::nowMs();
    raceview::resetClockStamps();
}

void raceStageStep() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    int slope = 0;
    if (rs.leader > 0 && rs.leader < kRaceStateRunners) {
        const float leaderPercent = static_cast<float>(rs.progress[static_cast<std::size_t>(rs.leader)]);
        double rise = 0.0;
        // Without a loaded route (a race run unseen) the leader meets no bend and no slope.
        if (gCourseLoaded != 0 && gRaceRoute != nullptr) {
            gRaceRoute->advanceBends(leaderPercent);
            v.approachingBend = gRaceRoute->isApproachingBend() ? 1 : 0;
            v.inBend = gRaceRoute->isInBend() && !onStraightCourse() ? 1 : 0;
            v.leavingBend = gRaceRoute->isNearBendExit() ? 1 : 0;
            rise = gRaceRoute->slopeAhead(&v.slopeCursor, leaderPercent);
        } else {
            v.approachingBend = v.inBend = v.leavingBend = 0;
        }
        slope = slopeCode(static_cast<float>(rise));
    }
    if (GameFacade::gameRunning() && rs.replayMode == 0) {
        // The ridden runner's level of the stage: its lowest when it was eased, else its highest.
        if (v.watchedRunner != 0 && v.noViewRun == 0)
            GameFacade::setRiderInput(v.riderInputMin < 3 ? v.riderInputMin : v.riderInputMax > 3 ? v.riderInputMax : v.riderInput);
        GameFacade::stepRaceStage(rs.currentStage, v.watchedRunner, &rs);
        if (v.noViewRun == 0) {
            v.riderInputMax = 0;
            v.riderInputMin = 99;
        }
    }
    rs.raceClock = raceClockMs();
    // The slope goes into the value the engine does not read, in every run alike: a watched race
    // then ends as the same race computed without a view.
    std::array<int, 13> situation{};
    situation[1] = v.approachingBend;
    situation[2] = v.inBend;
    situation[7] = rs.leader != 0 ? slope : 0;
    if (GameFacade::gameRunning() && rs.replayMode == 0) GameFacade::raceStageSituation(situation);
}

void raceCatchUp() {
    RaceState& rs = raceView().state;
    const int from = rs.currentStage;
    std::uint32_t ran = 0;
    do {
        // Bends come from the actors on the route; none are loaded here.
        raceview::clearBendFlags();
        if (rs.replayMode == 0) GameFacade::raceTick();
        raceview::recordReplayFrame();
        rs.raceClock += raceview::kCatchUpTickMs;
        ran += raceview::kCatchUpTickMs;
    } while (rs.currentStage == from && rs.raceOver == 0 && ran < kLongestCatchUpMs);
}

void runStagesTo(bool currentStageDone, bool untilOver) {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    const int atCall = rs.currentStage;
    while (untilOver ? rs.raceOver == 0 : rs.currentStage < rs.catchUpStage) {
        const int before = rs.currentStage;
        raceview::clearBendFlags();
        rs.raceClock = raceClockMs();
        if (rs.currentStage > atCall || !currentStageDone) raceStageStep();
        raceCatchUp();
        rs.raceClock = raceClockMs();
        // Nothing moves (the engine holds no live race): stop rather than loop for ever.
        if (rs.currentStage == before && rs.raceOver == 0) break;
    }
    // The stages were stepped here; the next frame must not step the last one again.
    rs.stageChanged = 0;
    rs.catchUpStage = 0;
    if (!untilOver && rs.currentStage <= rs.stageCount) {
        rs.clockOffset += static_cast<std::int32_t>(rs.raceClock - v.catchUpStartClock);
        rs.raceClock = raceClockMs();
        if (GameFacade::gameRunning()) GameFacade::startRaceRun(&rs, true, 0, 0);
        rs.raceClock = raceClockMs();
        raceview::clearBendFlags();
        raceStageStep();
    }
}

void runAllStages() {
    RaceState& rs = raceView().state;
    rs.currentStage = 1;
    rs.catchUpStage = rs.stageCount;
    runStagesTo(false, true);
    rs.catchUpStage = 0;
}

bool isFinalStretch() {
    const RaceState& rs = raceView().state;
    return rs.currentStage >= rs.stageCount - rs.stageCount / 35 - 4;
}

int saddleClothNumber(int runner) {
    const RaceDayRace* race = raceView().currentRace;
    if (race == nullptr || runner < 1 || runner >= kBlockRunnerEntries) return runner;
    const int card = race->number[runner];
    return card > 0 ? card : runner;
}

bool runnerStillRacing(int runner) {
    if (runner < 1 || runner >= kRaceStateRunners) return false;
    const RaceState& rs = raceView().state;
    const auto i = static_cast<std::size_t>(runner);
    if (rs.outFlag3[i] != 0 || rs.holdAnimation[i] != 0 || rs.pulledUp[i] != 0) return false;
    if (rs.unseatTick[i] != 0 && rs.fallStage[i] >= rs.unseatTick[i]) return false;
    return rs.outFlag2[i] == 0 && rs.outFlag1[i] == 0;
}

void runAheadTo(int stage) {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    setNormalSpeed();
    rs.focusRunner = 0;
    v.catchUpStartClock = raceClockMs();
    rs.catchUpStage = stage;
    raceview::atmosphereSkipped();
    runStagesTo(true, false);
    raceview::sceneSkipped();
}

void skipRaceAhead() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    const bool tv = !racesIn3D();
    const int lastSkippable = rs.stageCount - (tv ? 10 : 3);
    if (v.raceStarted == 0 || rs.currentStage <= 1 || rs.currentStage >= lastSkippable) return;
    if (g_gui) g_gui->playSound(8);
    runAheadTo(rs.stageCount - (tv ? 7 : 1));
}

void skipToTwoFurlongsOut() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    // Two furlongs are eight stages: the last seven and the one under way.
    const int twoFurlongsOut = rs.stageCount - 7;
    if (v.raceStarted == 0 || rs.currentStage >= twoFurlongsOut) return;
    runAheadTo(twoFurlongsOut);
}

void quitRaceNow() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.raceStarted == 0 || rs.currentStage < 2) return;
    if (v.resultShown != 0) {
        endRace(false, true, 0, 0);
        return;
    }
    if (v.viewPhase == kViewReplay) {
        stopRaceSounds(true);
        endRace(true, true, 0, 0);
        return;
    }
    if (rs.currentStage <= rs.stageCount + kStagesAfterFinish) {
        setNormalSpeed();
        rs.catchUpStage = rs.stageCount;
        runStagesTo(true, true);
        rs.raceClock = raceClockMs();
        if (GameFacade::gameRunning()) GameFacade::startRaceRun(&rs, true, 0, 0);
    }
    stopRaceSounds(true);
    endRace(true, true, 0, 0);
}
