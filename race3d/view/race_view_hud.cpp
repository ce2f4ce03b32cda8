// The race view's head-up display: the HUD told the race at the first frame and kept current
// each frame, and what it draws over the race as the phase stands.
#include <algorithm>

#include "app/general_settings.h"
#include "app/gui/screen_metrics.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace raceview {

void hudSetUp() {
    RaceViewResources& v = raceView();
    RaceHudResources& res = raceHudResources();
    v.hud = &res;
    racehud::cRaceHud& hud = res.hud;
    racehud::RaceHudView& h = hud.view;
    h = racehud::RaceHudView{};
    h.race = &v.state;
    h.record = v.currentRace;
    h.fieldSize = v.currentRace != nullptr ? std::clamp(v.currentRace->runners, 0, racehud::kMaxRunners) : 0;
    h.furlongs = v.currentRace != nullptr ? v.currentRace->distance : 5.0f;
    h.metres = static_cast<int>(h.furlongs * 200.0f);
    h.raceType = v.currentRace != nullptr ? v.currentRace->raceType : 0;
    h.fenceCount = v.fenceCount;
    h.gameMode = g_generalSettings.gameMode();
    h.courseModel = false;
    h.replay = v.state.replayMode != 0;
    h.gallops = v.gallopsMode != 0;
    h.trial = v.trialRace != 0;
    h.singleRaceMode = v.singleRaceMode;
    h.largeHud = v.largeHud != 0;
    h.racesIn3D = racesIn3D();
    h.title = v.raceName != nullptr ? v.raceName : "";
    h.screenWidth = g_gameWidth;
    h.screenHeight = g_gameHeight;
    h.cameraMode = 2;
    hud.actions = racehud::RaceHudActions{};
    hud.actions.skipAhead = skipRaceAhead;
    hud.actions.endRace = [](bool forced) { endRace(forced, true, 0, 0); };
    hud.actions.setFastMode = setFastMode;
    hud.actions.setNormalSpeed = setNormalSpeed;
    hud.resetForRace();
    hud.loadSetupSprites();
    hud.loadFirstFrameSprites();
    hud.buildRunnerTexts();
    hud.flagPlayerRunners();
    hud.loadSilks();
    hud.buildNameSheet();
}

void hudDraw() {
    RaceViewResources& v = raceView();
    if (v.hud == nullptr) return;
    racehud::cRaceHud& hud = v.hud->hud;
    racehud::RaceHudView& h = hud.view;
    if (h.race != &v.state) return;
    h.viewPhase = v.viewPhase;
    h.raceStarted = v.raceStarted != 0;
    h.resultShown = v.resultShown != 0;
    h.watchedRunner = v.watchedRunner;
    h.raceClock = v.state.raceClock;
    h.blinkOn = v.blinkOn != 0;
    h.replay = v.state.replayMode != 0;
    if (v.viewPhase == kViewPreRace) hud.drawRunnerCard();
    if (v.raceStarted != 0 && v.resultShown == 0) {
        hud.drawRunnerList(v.largeHud != 0);
        hud.drawLeadReadout();
    }
    hud.drawCameraBar();
}

}  // namespace raceview
