// The off, the engine's step of each frame, storing the result once, and leaving the view; the
// race computed without a view.
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "app/screen_ids.h"
#include "commentary/commentary.h"
#include "commentary/sample_commentary.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/side_activities.h"
#include "facade/new_game.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace {

constexpr int kStagesAfterFinish = 2;
constexpr int kLastRaceEffect = 74;

}  // namespace

void startRace() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.raceStarted != 0) return;
    v.raceStarted = 1;
    if (rs.replayMode == 0 && GameFacade::gameRunning()) {
        // The player's start (quality, Down or Up held); all 0 without a ridden runner.
        racehud::cRidingHud* riding = v.watchedRunner != 0 && v.hud != nullptr ? &v.hud->riding : nullptr;
        // A cue still showing at the off was stepped past by a slow frame: it ends untouched.
        if (riding != nullptr && riding->startCueAlpha > 0) riding->takeUntouchedStart();
        if (riding != nullptr)
            GameFacade::prepareRaceRun(riding->startQuality, riding->startDown, riding->startUp);
        else
            GameFacade::prepareRaceRun(0, 0, 0);
        GameFacade::startRaceRun(&rs, false, static_cast<int>(rs.raceClock), 0);
        raceview::clearReplayTrack();
    }
    raceview::atmosphereAtTheOff();
    // The engine takes the kick and the jumps of the runner the player rides; a riding machine,
    // when one is attached, starts with the ride.
    rs.watchedRunner = rs.replayMode == 0 ? v.watchedRunner : 0;
    if (rs.watchedRunner != 0 && g_gui) g_gui->startRide();
    rs.raceClock = raceClockMs();
    raceStageStep();
    rs.raceClock = raceClockMs();
    rs.startClock[1] = rs.raceClock;
}

namespace raceview {

void storeRaceResult() {
    RaceViewResources& v = raceView();
    if (!GameFacade::gameRunning() || v.raceDay == nullptr || v.state.replayMode != 0) return;
    // A gallop is no race of the day: its order and the horses' work are all it leaves.
    if (v.gallopsMode != 0) {
        GameFacade::finishGallopsRun(v.raceDay);
        return;
    }
    switch (v.singleRaceMode) {
    case kRaceKitRace: GameFacade::finishRaceKitRace(v.raceDay, 1, false, 0); break;
    case kLeagueRace: GameFacade::finishLeagueRace(v.raceDay, 0, 0, 0); break;
    default: {
        // A race that did not reach its finish live (a failed hand-over) is resolved unseen.
        const bool unfinished = v.state.raceOver == 0;
        GameFacade::finishRace(v.raceDay, 1, unfinished);
        break;
    }
    }
    // The winner's time, for the overlay's last line.
    v.winningTimeMs = 0;
    const RaceState& rs = v.state;
    const int winner = rs.order[1];
    if (winner > 0 && winner < kRaceStateRunners && rs.finishClock[static_cast<std::size_t>(winner)] != 0)
        v.winningTimeMs = rs.finishClock[static_cast<std::size_t>(winner)] - rs.startClock[0];
    v.recordTime = 0;
    ++v.resultsStored;
}

// The engine part of the scene update: one tick unless a new stage waits for its step, then
// the step of the new stage.
void engineUpdate() {
    RaceState& rs = raceView().state;
    if (rs.stageChanged == 0) {
        if (rs.replayMode == 0) GameFacade::raceTick();
        recordReplayFrame();
    }
    if (rs.stageChanged == 0) return;
    rs.stageChanged = 0;
    clearBendFlags();
    if (rs.currentStage <= rs.stageCount + kStagesAfterFinish) {
        raceStageStep();
        rs.raceClock = raceClockMs();
    }
}

}  // namespace raceview

void stopRideController() {
    // Nothing happens while no riding machine is attached.
    if (g_gui) g_gui->stopRide();
}

void stopRaceSounds(bool stopSpeech) {
    g_sampleCommentary.stopAll();
    if (stopSpeech) g_commentary.stopSpeaking();
    if (!g_gui) return;
    for (int effect = 1; effect <= kLastRaceEffect; ++effect) g_gui->stopSound(effect);
}

void leaveRaceView() {
    stopRideController();
    stopRaceSounds(g_generalSettings.gameMode() != kBettingLifeGameMode);
    raceview::sceneUnload();
    raceview::atmosphereEnd();
    raceView().keepCourse = 0;
    raceView().viewOpen = 0;
}

void endRace(bool forceLeave, bool storeResult, int nextRaceArg, int resultArg) {
    (void)nextRaceArg;
    (void)resultArg;
    RaceViewResources& v = raceView();
    stopRideController();
    bool left = false;
    if (forceLeave || v.viewPhase != kViewRacing || v.state.replayMode != 0) {
        leaveRaceView();
        left = true;
    }
    if (v.resultPending != 0 && storeResult) {
        raceview::storeRaceResult();
        v.resultPending = 0;
    }
    if (g_gui) g_gui->clearHover();
    if (!left && racesIn3D()) {
        v.viewPhase = kViewReplay;
        startRaceReplay();
        return;
    }
    const bool wasReplay = v.state.replayMode != 0;
    v.state.replayMode = 0;
    v.resultShown = 0;
    if (v.shopRaceIn3D != 0) {
        // The shop's race: its next-race step settles the bets and shows the result.
        v.shopRaceIn3D = 0;
        if (v.shopNextRace) v.shopNextRace(v.noteMeeting, v.noteRace);
    } else if (v.singleRaceMode != kRaceOfTheDay) {
        setScreen(kScreenFormCard);
    } else if ((wasReplay && v.replayFromFinish == 0) || v.trialRace != 0 || v.gallopsMode != 0) {
        if (!popScreen()) setScreen(kScreenStableMenu);
    } else {
        // The race-day flow goes on from the result of the race just run.
        setScreen(kScreenRaceResult);
    }
    v.viewPhase = GameFacade::gameRunning() && !GameFacade::isRacingDayOver() ? kViewPreRace : kViewIdle;
    v.gallopsMode = 0;
    v.replayFromFinish = 0;
}

bool quitRaceAndLeave() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    if (v.raceStarted == 0) startRace();
    if (rs.currentStage < 2 && rs.raceOver == 0) {
        rs.currentStage = 1;
        rs.catchUpStage = rs.stageCount;
        runStagesTo(false, true);
    } else if (rs.raceOver == 0) {
        rs.catchUpStage = rs.stageCount;
        runStagesTo(true, true);
    }
    rs.catchUpStage = 0;
    endRace(true, true, 0, 0);
    leaveRaceView();
    return true;
}

void runRaceUnseen() {
    RaceViewResources& v = raceView();
    v.headset = nullptr;
    v.gallopsMode = 0;
    v.raceDay = &dayView();
    v.noViewRun = 1;
    v.keepCourse = 0;
    v.state.replayMode = 0;
    selectCurrentRace();
    raceViewStart();
    // The facade's own run to the finish from the plan: the same race as a watched one.
    if (GameFacade::gameRunning() && v.raceDay != nullptr) GameFacade::finishRace(v.raceDay, 1, true);
    v.resultPending = 0;
    v.noViewRun = 0;
    leaveRaceView();
}
