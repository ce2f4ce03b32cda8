// The race view's head-up display: the HUD told the race at the first frame and kept current
// each frame, and what it draws over the race as the phase stands.
#include <algorithm>
#include <array>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/new_game.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"

namespace {

// The GUI's screen class of its 1920 x 1080 layout.
constexpr std::int32_t kLargestGuiLayout = 2;

// The player's ride: the start cue before the off, then every frame the riding inputs and the
// riding HUD, the level handed to the engine and folded into the stage's extremes.
void ride() {
    RaceViewResources& v = raceView();
    racehud::cRaceHud& hud = v.hud->hud;
    racehud::cRidingHud& riding = v.hud->riding;
    if (hud.view.watchedRunner != v.watchedRunner) {
        std::array<std::uint8_t, racehud::kMaxRunners + 1> ridden{};
        ridden[static_cast<std::size_t>(std::clamp<int>(v.watchedRunner, 0, racehud::kMaxRunners))] = 1;
        riding.findWatchedRunner(ridden.data(), nullptr, nullptr, hud.view.fieldSize);
    }
    if (v.raceStarted == 0) {
        if (v.viewPhase == kViewRacing) {
            // The cue shows longer for a horse slow to react from the stalls.
            const int runner = std::clamp<int>(v.watchedRunner, 0, racehud::kMaxRunners);
            const int horse = v.currentRace != nullptr ? v.currentRace->horseId[static_cast<std::size_t>(runner)] : 0;
            riding.runStartCue(raceview::offDueAt(), GameFacade::horseReaction(horse));
        }
        return;
    }
    // The engine's jump window before the watched runner's next fence: the rider's whip press
    // inside it times the jump.
    racehud::RidingEngineInputs& engine = riding.engine;
    engine.fenceByte = v.state.atFence.data();
    engine.jumpWindowValue = v.state.jumpWindowValue;
    engine.jumpWindowStart = v.state.jumpWindowStart;
    engine.jumpWindowLength = v.state.jumpWindowLength;
    engine.jumpWindowSlope = v.state.jumpWindowLength > 0 ? 510.0f / static_cast<float>(v.state.jumpWindowLength) : 0.0f;
    riding.drawRidingHud();
    riding.drawScreenFlashes();
    v.riderInput = riding.riderInput;
    v.riderInputMin = std::min(v.riderInputMin, v.riderInput);
    v.riderInputMax = std::max(v.riderInputMax, v.riderInput);
}

}  // namespace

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
    // The view always runs the race on its course's 3D model.
    h.courseModel = true;
    h.replay = v.state.replayMode != 0;
    h.gallops = v.gallopsMode != 0;
    h.trial = v.trialRace != 0;
    h.singleRaceMode = v.singleRaceMode;
    // The GUI's largest layout takes the large HUD; read for every race, as the display mode
    // may have changed since the last.
    v.largeHud = g_gui != nullptr && g_gui->screenClass() == kLargestGuiLayout ? 1 : 0;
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
    hud.actions.orderCard = [](int card, int runner) {
        if (!GameFacade::gameRunning()) return false;
        switch (card) {
        case 1: return GameFacade::riderOrderA(runner);
        case 2: return GameFacade::riderOrderB(runner);
        case 3: return GameFacade::riderOrderC(runner);
        case 4: return GameFacade::riderOrderD(runner);
        default: return false;
        }
    };
    hud.resetForRace();
    racehud::cRidingHud& riding = res.riding;
    riding.resetForRace();
    riding.engine = racehud::RidingEngineInputs{};
    riding.setRiderInput = [](int level) { GameFacade::setRiderInput(level); };
    riding.guiScale = g_gui != nullptr ? g_gui->uiScale() : 1.0f;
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
    handBackTo2D();
    hud.handleFrameInput();
    if (v.watchedRunner != 0 && v.state.replayMode == 0) ride();
    if (v.viewPhase == kViewPreRace) hud.drawRunnerCard();
    if (v.raceStarted != 0 && v.resultShown == 0) {
        const int stage = v.state.currentStage, stages = v.state.stageCount;
        if (v.watchedRunner == 0 && stage >= stages / 3 && stage <= stages) hud.drawOrderButtons();
        hud.drawNameTags();
        hud.drawLeadReadout();
        hud.drawRunnerList(v.largeHud != 0);
    }
    hud.drawCameraHead();
    hud.drawCameraBar();
    hud.drawMousePointer();
}

}  // namespace raceview
