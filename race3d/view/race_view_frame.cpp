// One frame of screen 900: the keys, the first frame's set-up, the pre-race phase and the off,
// the engine's step, the finish and its result, in the order the view runs them.
#include <algorithm>
#include <cstdio>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/new_game.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace {

constexpr int kStagesAfterFinish = 2;
constexpr std::uint32_t kBlinkMs = 1000;
constexpr int kSkipEffect = 8;
constexpr int kSpeedEffect = 6;
constexpr int kIntroWithRider = 6000;
constexpr double kOffProgress = 0.65;
// A race the engine runs has a leader from its first tick; one still without after this much race
// time since the off is run by nobody.
constexpr std::uint32_t kNoLeaderMs = 10000;

// Space, Tab and the speed's return to normal at the last stage, read at the top of the frame.
// True when they ended the frame.
bool readRaceKeys(int key) {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (key == raceview::kKeySpace && v.raceStarted != 0) {
        // A ridden race is not skipped; the result overlay and the finished view are left.
        if (v.watchedRunner != 0 && v.resultShown == 0 && v.viewPhase != kViewFinished) return false;
        if (g_gui) g_gui->playSoundAtVolume(kSkipEffect, false, 100);
        setNormalSpeed();
        if (v.resultShown != 0 || v.viewPhase == kViewFinished) {
            endRace(!racesIn3D(), true, 0, 0);
            return true;
        }
        skipRaceAhead();
        return false;
    }
    if (rs.currentStage >= rs.stageCount && rs.clockRate == raceview::kFastRate) setNormalSpeed();
    if (key == raceview::kKeyTab && v.fastModeLocked == 0 && rs.currentStage >= 2 && rs.currentStage < rs.stageCount) {
        if (g_gui) g_gui->playSound(kSpeedEffect);
        if (rs.clockRate == 1.0) setFastMode();
        else setNormalSpeed();
    }
    return false;
}

// The stage-1 check: once the leader is away the race is called off.
void offCheck() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.offAnnounced != 0 || rs.leader < 1 || rs.leader >= kRaceStateRunners) return;
    if (v.gallopsMode != 0) return;
    if (rs.progress[static_cast<std::size_t>(rs.leader)] < kOffProgress) return;
    v.offAnnounced = 1;
    raceview::atmosphereTheyreOff();
}

// Before the off: the pre-race phase waits for the start; the racing phase counts to the off.
void beforeTheOff(int key) {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.viewPhase == kViewPreRace) {
        const bool start = key == raceview::kKeySpace || (g_gui && g_gui->mouseClicked());
        if (!start) return;
        v.watchedRunner = rs.replayMode != 0 || !GameFacade::gameRunning() ? 0 : static_cast<std::int8_t>(GameFacade::playerRiddenRunner());
        v.introDelayMs = v.watchedRunner != 0 ? kIntroWithRider : 3000;
        if (v.watchedRunner != 0 && rs.replayMode == 0) rs.focusRunner = v.watchedRunner;
        v.viewPhase = kViewRacing;
        rs.startClock[0] = rs.raceClock;
        raceview::sceneAtTheOff();
        return;
    }
    if (v.viewPhase != kViewRacing) return;
    raceview::atmosphereBeforeTheOff();
    if (rs.raceClock < raceview::offDueAt()) return;
    rs.startClock[0] = rs.raceClock;
    raceview::resetClockStamps();
    startRace();
    if (v.shopFromTwoFurlongs != 0) {
        v.shopFromTwoFurlongs = 0;
        skipToTwoFurlongsOut();
    }
}

// The race is over: the result stored once, then the overlay or the replay of the finish.
void afterTheFinish() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.viewPhase != kViewRacing) {
        if (v.viewPhase == kViewReplay) v.viewPhase = kViewFinished;
    } else if (v.resultPending != 0) {
        raceview::storeRaceResult();
        v.resultPending = 0;
        if (v.gallopsMode != 0) {
            v.viewPhase = kViewFinished;
        } else if (raceHasReplay()) {
            v.viewPhase = kViewReplay;
            startRaceReplay();
            return;
        } else {
            v.viewPhase = kViewFinished;
            v.resultShown = 1;
            v.overlayAlpha = 0.0f;
        }
    }
    stopRaceSounds(false);
    rs.raceClock = 0;
    if (v.viewPhase == kViewFinished && v.resultShown == 0) endRace(false, true, 0, 0);
}

// A race the view cannot show (none current, one without runners, or one the engine did not take
// and so never leaves its first stage) is waited on by no key: it ends as a quit race ends, its
// result resolved unseen, and the view goes where a finished race goes.
bool nothingToRun() {
    const RaceViewResources& v = raceView();
    if (v.state.replayMode != 0 || v.gallopsMode != 0) return false;
    return v.currentRace == nullptr || v.currentRace->runners < 1 || v.state.stageCount < 1;
}

bool nobodyRunsIt() {
    const RaceViewResources& v = raceView();
    const RaceState& rs = v.state;
    return v.raceStarted != 0 && v.viewPhase == kViewRacing && rs.replayMode == 0 && rs.currentStage <= 1 &&
           rs.leader < 1 && rs.raceOver == 0 && rs.raceClock - rs.startClock[0] > kNoLeaderMs;
}

void leaveRaceNobodyRuns() {
    stopRaceSounds(true);
    endRace(true, true, 0, 0);
}

// The race as it stands, over the backdrop, while no course scene draws it: a lane per place,
// below the HUD's runner list.
void drawRaceWithoutScene() {
    if (!g_gui) return;
    const RaceViewResources& v = raceView();
    const RaceState& rs = v.state;
    g_gui->fillRect(0, 0, static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), 0xFF1E4A22u);
    char line[96];
    const int runners = v.currentRace != nullptr ? std::min(v.currentRace->runners, kRaceStateRunners - 1) : 0;
    const float laneHeight = std::min(18.0f, 300.0f / static_cast<float>(std::max(runners, 1)));
    const float top = static_cast<float>(g_gameHeight) - 140.0f - laneHeight * static_cast<float>(runners);
    const float trackX = 260.0f, trackW = static_cast<float>(g_gameWidth) - 300.0f;
    g_gui->setFont(84);
    if (v.raceName != nullptr) g_gui->drawShadowText(v.raceName, static_cast<int>(trackX), static_cast<int>(top) - 60, 1.0f);
    if (v.raceStarted != 0)
        std::snprintf(line, sizeof line, "Stage %d / %d", std::min(rs.currentStage, rs.stageCount), rs.stageCount);
    else
        std::snprintf(line, sizeof line, "%s", v.viewPhase == kViewPreRace ? "PRESS SPACE" : "Under starter's orders");
    g_gui->drawShadowText(line, static_cast<int>(trackX), static_cast<int>(top) - 30, 1.0f);
    g_gui->fillRect(trackX + trackW, top - 6, trackX + trackW + 2, top + laneHeight * static_cast<float>(runners) + 4, 0xFFFFFFFFu);
    g_gui->setFont(92);
    for (int p = 1; p <= runners; ++p) {
        const int r = v.raceStarted != 0 ? rs.order[static_cast<std::size_t>(p)] : p;
        if (r < 1 || r > runners) continue;
        const float y = top + static_cast<float>(p - 1) * laneHeight;
        const double done = std::clamp(rs.progress[static_cast<std::size_t>(r)], 0.0, 100.0);
        const float x = trackX + trackW * static_cast<float>(done) / 100.0f;
        g_gui->fillRect(trackX, y + laneHeight / 2, trackX + trackW, y + laneHeight / 2 + 1, 0x60FFFFFFu);
        g_gui->fillRect(x - 6, y + 2, x + 6, y + laneHeight - 2, runnerStillRacing(r) ? 0xFFF2D24Bu : 0xFF8A8A8Au);
        // The saddle-cloth number, as the runner list shows it.
        std::snprintf(line, sizeof line, "%d", saddleClothNumber(r));
        g_gui->drawPlainText(line, static_cast<int>(trackX) - 30, static_cast<int>(y));
    }
}

// The 3D scene when the course loaded, else the lanes.
void drawRace() {
    if (raceview::sceneLoaded()) raceview::sceneDraw();
    else drawRaceWithoutScene();
}

}  // namespace

namespace raceview {

void presentFrame() {
    if (!g_gui) return;
    if (raceView().resultShown != 0) drawResultOverlay();
    g_renderTarget.endIfActive();
    g_gui->endScaledTarget();
    g_gui->presentScaled();
    paceFrame();
}

}  // namespace raceview

void raceViewFrame() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    // The shop's television reads its own input.
    if (!racesIn3D()) {
        retroRaceViewFrame();
        return;
    }
    raceview::sceneBeginFrame();
    int key = 0;
    if (g_gui) {
        g_gui->allowIdleFrame(false);
        g_gui->update(false);
        key = raceview::frameKey();
    }
    if (readRaceKeys(key)) {
        raceview::presentFrame();
        return;
    }
    if (v.startPending != 0) {
        raceViewStart();
        v.startPending = 0;
        if (nothingToRun()) {
            leaveRaceNobodyRuns();
            return;
        }
        // A click made while the course loaded (the shop's skip clicked again, say) must not
        // start the race before the player has seen the fly-over: the input that came in
        // meanwhile is taken in and let go.
        if (g_gui) {
            if (KWindow* window = g_gui->window()) window->processEvents();
            g_gui->update(true);
        }
        // A replay entered from the race-day screens runs from the start of the view's track
        // of that race; without one only its result is shown.
        if (rs.replayMode != 0 && v.replayFromFinish == 0) {
            if (raceview::replayTrackHolds(v.noteDay, v.noteMeeting, v.noteRace)) {
                raceview::beginReplayPlayback(raceview::replayClockAtStage(1));
            } else {
                v.raceStarted = 1;
                v.viewPhase = kViewFinished;
                v.resultShown = 1;
                v.overlayAlpha = 0.0f;
            }
        }
        drawRace();
        raceview::presentFrame();
        return;
    }
    if (v.viewPhase == kViewReplay && rs.currentStage >= rs.stageCount + kStagesAfterFinish) {
        endRace(false, true, 0, 0);
        return;
    }
    if (key == raceview::kKeyEscape && v.raceStarted != 0 && rs.currentStage > 1) {
        quitRaceNow();
        return;
    }
    rs.raceClock = raceClockMs();
    if (rs.currentStage == 1) offCheck();
    drawRace();
    if (v.raceStarted == 0) {
        beforeTheOff(key);
        // The actors stand and the cameras move; the engine waits for the off.
        if (raceview::sceneLoaded()) raceview::sceneUpdate(false);
    } else if (v.viewPhase == kViewReplay) {
        raceview::playReplayFrame();
        if (raceview::sceneLoaded()) raceview::sceneUpdate(false);
    } else if (raceview::sceneLoaded() && rs.replayMode == 0) {
        // The placement ticks the engine and steps a new stage.
        raceview::sceneUpdate(true);
        raceview::recordReplayFrame();
    } else {
        raceview::engineUpdate();
    }
    raceview::hudDraw();
    raceview::weatherDraw();
    raceview::sceneCameraStep();
    // The commentator and the crowd read the race as this frame left it.
    raceview::atmosphereFrame();
    if (rs.raceClock - v.blinkClock >= kBlinkMs) {
        v.blinkOn = v.blinkOn != 0 ? 0 : 1;
        v.blinkClock = rs.raceClock;
    }
    if (rs.raceOver != 0 && v.viewPhase != kViewFinished) afterTheFinish();
    raceview::presentFrame();
    if (nobodyRunsIt()) leaveRaceNobodyRuns();
}
