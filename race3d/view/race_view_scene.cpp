// The race view's 3D side: the race's course loaded at the first frame with its runners mapped to
// their actors, the placement told about the view, the scene drawn, the camera stepped and the
// course unloaded when the view is left. Without a course folder the view keeps its lanes.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "engine3d/core/engine_commands.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/window/KWindowD3D9.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/hud/hud_resources.h"
#include "model/engine/race_engine.h"
#include "race3d/race/runner_cue_view.h"
#include "race3d/race/runner_cues.h"
#include "race3d/race/runner_placement.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "course/scene/course_scene.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"
#include "race3d/weather/race_weather.h"

namespace {

// The placement's snap byte: set after a skip ahead and when a replay starts.
std::uint8_t snapPlacement = 0;

bool deviceForScene() { return renderMode == kRendererDirect3D9 || renderMode == kRendererDirect3D11; }

void fillSceneOptions() {
    gRaceSceneOptions = raceview::sceneOptionsFromSettings(g_appSettings, g_generalSettings.getByte(flowsettings::kMetresByte) != 0,
                                                           g_windowWidth, g_windowHeight);
}

void fillSceneRace(const RaceViewResources& v) {
    RaceSceneRace& r = gRaceSceneRace;
    r = RaceSceneRace{};
    if (v.currentRace == nullptr) return;
    r.jumps = v.currentRace->layoutObstacleKind != 0;
    r.routeWidth = std::max(1, v.currentRace->layout);
    r.raceType = v.currentRace->raceType;
    r.watchedRunner = v.watchedRunner;
    r.replay = v.state.replayMode != 0;
}

void fillPlacementView(RaceViewResources& v) {
    RacePlacementView& p = gPlacementView;
    p = RacePlacementView{};
    p.state = &v.state;
    p.snapPlacement = &snapPlacement;
    p.gallopsMode = v.gallopsMode != 0;
    p.runnerCount = v.currentRace != nullptr ? std::clamp(v.currentRace->runners, 0, kRaceActors - 1) : 0;
    p.raceType = v.currentRace != nullptr ? v.currentRace->raceType : 0;
    p.stageStep = [] {
        raceStageStep();
        raceView().state.raceClock = raceClockMs();
    };
    p.clearBendFlags = raceview::clearBendFlags;
    p.randBelow = [](int n) { return n > 0 ? std::rand() % n : 0; };
}

// The GUI's render target, depth surface and viewport as the scene found them.
struct SavedGuiTarget {
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* depth = nullptr;
    D3DVIEWPORT9 viewport{};
    bool held = false;
    void save() {
        release();
        if (renderMode != kRendererDirect3D9 || !g_d3d9Device) return;
        g_d3d9Device->GetRenderTarget(0, &target);
        g_d3d9Device->GetDepthStencilSurface(&depth);
        g_d3d9Device->GetViewport(&viewport);
        held = true;
    }
    void restore() const {
        if (!held || !g_d3d9Device) return;
        if (target) g_d3d9Device->SetRenderTarget(0, target);
        g_d3d9Device->SetDepthStencilSurface(depth);
        g_d3d9Device->SetViewport(&viewport);
    }
    // The cameras draw into the window's back buffer. Where the GUI draws into a canvas of its
    // layout size that is stretched over a larger window (full screen, or a window bigger than
    // the layout), that canvas would cover the scene: the scene goes into the canvas, under the
    // HUD, and comes back to the window's size with everything else.
    void takeScene() const {
        if (!held || !target || !g_d3d9Device) return;
        IDirect3DSurface9* back = nullptr;
        if (FAILED(g_d3d9Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return;
        if (back != target) g_d3d9Device->StretchRect(back, nullptr, target, nullptr, D3DTEXF_LINEAR);
        back->Release();
    }
    void release() {
        if (target) target->Release();
        if (depth) depth->Release();
        target = depth = nullptr;
        held = false;
    }
};
SavedGuiTarget guiTarget;

constexpr const char* kGallopsCourse = "Gallops1";
// The stable view's byte of the starting stalls (facility 3).
constexpr int kStallsFacilityByte = 2;

// Game mode 5 plays the jockey's own actions.
constexpr int kJockeyGameModeNumber = 5;

// The cues of every runner's actor from the engine's plan and the runners' states.
cRaceCueView cueView;

}  // namespace

namespace raceview {

void mapRunnerActors() {
    const RaceViewResources& v = raceView();
    for (auto& a : gRunnerActor) a = nullptr;
    const int runners = gPlacementView.runnerCount;
    for (int i = 1; i <= runners; ++i) {
        cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
        a.setNumber(std::clamp(saddleClothNumber(i), 1, 64));
        gRunnerActor[static_cast<std::size_t>(i)] = &a;
        if (v.state.runnerHidden[static_cast<std::size_t>(i)] != 0) a.setVisible(false);
    }
}

void createRunnerCues(float furlongs) {
    delete gRunnerCues;
    gRunnerCues = new cRunnerCues(raceView().state, racePlan, cueView);
    runnerCueSettings& c = gRunnerCues->settings;
    c.runnerCount = gPlacementView.runnerCount;
    c.furlongs = static_cast<int>(furlongs);
    c.jumpsRace = gRaceSceneRace.jumps;
    c.jockeyMode = g_generalSettings.gameMode() == kJockeyGameModeNumber;
    gRunnerCues->randBelow = gPlacementView.randBelow;
    gRunnerCues->forceAnimCue = 1;
    cueView.stallsHide = [] {
        if (gCourseScene) gCourseScene->hideStalls();
    };
    cueView.finalStretch = [](int) { return isFinalStretch(); };
    cueView.takeOff = [](int runner) { GameFacade::jumpTakeOff(runner, 1); };
    // The riding machine stops when the ridden runner falls or its rider is unseated.
    cueView.rideControllerStop = stopRideController;
    cueView.rideMotionStop = stopRideController;
}

}  // namespace raceview

namespace {

// The engine cues each runner's take-off by the fences this route shows, and only those.
void handFencesToEngine(RaceState& rs) {
    const auto& marks = gRaceRoute->obstacleMarks();
    rs.routeFencesShown = 1;
    rs.routeFenceCount = static_cast<std::int32_t>(std::min<std::size_t>(marks.size(), RaceState::kMostRouteFences));
    for (int k = 0; k < rs.routeFenceCount; ++k)
        rs.routeFencePercent[static_cast<std::size_t>(k)] = marks[static_cast<std::size_t>(k)].percent;
}

// The gallop starts at once: the camera follows from the start, and a yard without starting
// stalls of its own works its horses without them.
void gallopsSceneSetUp() {
    if (gRaceCamera) {
        gRaceCamera->setMode(raceCameraMode::kSideFollow, true, true);
        gRaceCamera->followAtPercent(0.0f, true);
    }
    if (!GameFacade::gameRunning() || !gCourseScene) return;
    TrainerView trainer{};
    StableView yard{};
    const std::int32_t player = std::max(1, g_generalSettings.getInt(flowsettings::kCurrentPlayer));
    if (!GameFacade::getPlayerView(&trainer, nullptr, player) || !GameFacade::getStableView(yard, trainer.stableId)) return;
    if (yard.facilityBytes[kStallsFacilityByte] == 0) gCourseScene->hideStalls();
}

void deleteRunnerCues() {
    delete gRunnerCues;
    gRunnerCues = nullptr;
}

}  // namespace

namespace raceview {

RaceSceneOptions sceneOptionsFromSettings(const AppSettings& a, bool metricUnits, int screenWidth, int screenHeight) {
    RaceSceneOptions o;
    o.shadows = a.realisticShadows != 0;
    o.normalMaps = a.raceViewGraphicsOption != 0;
    o.depthOfField = a.depthOfField != 0;
    o.crowd = std::clamp<int>(a.crowds, 0, 2);
    o.detail = std::clamp<int>(a.drawDistance, 1, 3);
    o.shadowQuality = std::clamp<int>(a.shadowDetail, 1, 3);
    o.weatherEffects = a.realisticWeather != 0;
    o.metricUnits = metricUnits;
    o.trees3d = a.allTrees3d != 0;
    o.highDetailTerrain = a.highTextureDetail != 0;
    o.silksCount = kSilksDesignCount;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    return o;
}

bool sceneLoaded() { return gCourseLoaded != 0 && gRouteOnly == 0 && gCourseScene != nullptr && gRaceRoute != nullptr; }

void sceneLoadForRace() {
    RaceViewResources& v = raceView();
    if (gCourseLoaded) race3dCleanup();
    if (v.noViewRun != 0 || v.currentRace == nullptr || !v.courseViewValid) return;
    if (!deviceForScene()) return;
    fillSceneOptions();
    race3dSetup();
    fillSceneRace(v);
    fillPlacementView(v);
    const std::uint8_t rain = v.state.weatherFlags[0];
    // The sky is chosen from this race's weather, once per meeting and day, on draws of its own:
    // the engine's generator must give a race watched the draws it gives the race unseen.
    if (gRaceWeather.state != &v.state) {
        gRaceWeather.state = &v.state;
        gRaceWeather.meeting = v.noteMeeting;
        gRaceWeather.day = v.noteDay;
        static std::mt19937 skyDraws;
        skyDraws.seed(static_cast<std::uint32_t>(v.noteDay * 1000 + v.noteMeeting * 100 + v.noteRace));
        gRaceWeather.randBelow = [](int n) { return n > 0 ? static_cast<int>(skyDraws() % static_cast<std::uint32_t>(n)) : 0; };
    }
    // Every yard's gallops are the one course of the region's gallops folder.
    const char* course = v.gallopsMode != 0 ? kGallopsCourse : v.courseView.name;
    const bool loaded = race3dLoadCourse(course, v.courseView.region, gPlacementView.runnerCount,
                                         v.currentRace->distance, 0, 0, "", rain, 0);
    if (!loaded) {
        race3dCleanup();
        gPlacementView = RacePlacementView{};
        return;
    }
    mapRunnerActors();
    createRunnerCues(v.currentRace->distance);
    gRaceRunning = 1;
    // The camera runs on the race clock.
    gRaceCameraInput.milliseconds = [] { return raceView().state.raceClock; };
    if (v.gallopsMode != 0) {
        gallopsSceneSetUp();
        return;
    }
    if (v.viewPhase == kViewPreRace && gRaceCamera) gRaceCamera->setMode(raceCameraMode::kFlyOver, true, true);
}

void sceneDressRunners() {
    RaceViewResources& v = raceView();
    if (!sceneLoaded() || v.hud == nullptr) return;
    for (int i = 1; i <= gPlacementView.runnerCount; ++i) {
        cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
        // The race record's colours, the horse's coat and the runner's saddle cloth.
        v.hud->hud.setupRunnerActor(i, a, saddleClothNumber(i));
    }
}

void sceneAtTheOff() {
    if (!sceneLoaded()) return;
    RaceViewResources& v = raceView();
    handFencesToEngine(v.state);
    if (!gRaceCamera) return;
    const auto actorOf = [](int runner) -> cHorseActor* {
        return runner >= 1 && runner < kRaceActors ? gRunnerActor[static_cast<std::size_t>(runner)] : nullptr;
    };
    cHorseActor* const ridden = v.state.replayMode == 0 ? actorOf(v.watchedRunner) : nullptr;
    cHorseActor* const picked = actorOf(v.state.focusRunner);
    if (ridden != nullptr) {
        // The riding view the player last chose; the high view behind unless it was one of the others.
        const int chosen = v.hud != nullptr ? v.hud->hud.ridingView : raceCameraMode::kBehindHigh;
        const bool kept = chosen == raceCameraMode::kRider || chosen == raceCameraMode::kBehindLow;
        gRaceCamera->attachToRunner(ridden, kept ? chosen : raceCameraMode::kBehindHigh);
    } else if (picked != nullptr) {
        gRaceCamera->attachToRunner(picked, raceCameraMode::kRider);
    } else {
        gRaceCamera->setMode(raceCameraMode::kSideFollow, true, true);
    }
}

void sceneReplayStarts() {
    snapPlacement = 1;
    if (gRunnerCues) gRunnerCues->forceAnimCue = 1;
    if (sceneLoaded() && gRaceCamera) gRaceCamera->setMode(raceCameraMode::kFinishLine, true, true);
}

void sceneSkipped() {
    snapPlacement = 1;
    if (gRunnerCues) gRunnerCues->forceAnimCue = 1;
}

// The runner cues, then the placement's step: with racing, also the engine's tick and the stage
// step.
void sceneUpdate(bool racing) {
    race3dUpdateRunners(racing, false);
    race3dUpdate(racing ? 1 : 0);
}

void sceneBeginFrame() {
    if (sceneLoaded()) k3dUpdateTime();
}

void sceneDraw() {
    if (!sceneLoaded()) return;
    KWindow* window = g_gui ? g_gui->window() : nullptr;
    // The GUI's pictures so far go first; the scene draws with depth over them.
    if (window) window->begin3DMode(true, true, 0);
    // The cameras bind targets of their own; the GUI's are bound again after the scene.
    guiTarget.save();
    race3dDrawFrame();
    race3dDrawVeil();
    guiTarget.takeScene();
    handBackTo2D();
}

void handBackTo2D() {
    if (!sceneLoaded()) return;
    KWindow* window = g_gui ? g_gui->window() : nullptr;
    guiTarget.restore();
    if (!window) return;
    // The HUD draws over the scene in the GUI's own 2D states.
    window->end3DMode();
    if (renderMode == kRendererDirect3D9 && g_d3d9Device) {
        KGraphicD3D9::restoreFixedFunction2D(g_d3d9Device);
        g_d3d9Device->SetTexture(0, nullptr);
        // The scene and the cameras bound textures and vertex formats of their own behind the
        // pictures' backs.
        KGraphicD3D9::resetStateCache();
    }
    window->setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);
}

void sceneCameraStep() {
    if (sceneLoaded() && gRaceCamera) gRaceCamera->update(false, false, 0.0f);
    if (sceneLoaded()) k3dResetTime();
}

void sceneUnload() {
    guiTarget.release();
    deleteRunnerCues();
    // The next race loads its course, runners and pictures again: none of it is kept meanwhile.
    race3dReleaseAll();
    gPlacementView = RacePlacementView{};
    for (auto& a : gRunnerActor) a = nullptr;
    snapPlacement = 0;
}

}  // namespace raceview
