// What the race view shows of a race in 3D: the HUD (runner card, runner list, lead read-out,
// camera bar) and the result overlay over the scene, the runners in the silks and coats of their
// race record, a sky behind them; the rider's keys reaching the engine; the race drawn again after
// the Direct3D 9 device was lost. The pictures are kept in every GUI layout.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "app/ride/serial_ride_device.h"
#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "facade/views/horse_view.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D9.h"
#include "model/engine/race_engine.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/scene/race_scene.h"
#include "tests/race_view/race_view_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/required_data.h"
#include "tests/platform/scoped_env.h"

namespace {

using namespace raceviewtest;

class RaceViewLook : public RaceViewWindow {
protected:
    static std::string tag() {
        const char* layout = std::getenv(screentest::kLayoutVariable);
        return layout ? layout : "0";
    }
    static std::string shot(const char* part) { return "race_look" + tag() + "_" + part + ".png"; }
    // Screen 900 entered with the race's course loaded; false (and skipped) without the course.
    bool enterWithCourse() {
        if (!(screenServices().startLiveRace())) return false;
        frame();
        frame();
        return g_screenId == kScreenRaceView && gCourseLoaded != 0 && gCourseScene != nullptr;
    }
    static void hold(SDL_Scancode code, SDL_Keycode sym, bool down) { key(code, sym, down); }
    static int runners() { return raceView().currentRace->runners; }
    // Half way, in big steps of the race clock, then a second in frames of the view's own pace
    // for the camera to catch the runners up.
    static constexpr std::uint32_t kBigStepMs = 400;
    static void runToHalfWay() {
        for (int i = 0; i < kMostFrames && state().currentStage < state().stageCount / 2 && state().raceOver == 0; ++i) tick(kBigStepMs);
        for (int i = 0; i < 30; ++i) tick(33);
    }
    static racehud::cRaceHud& hud() { return raceHudResources().hud; }
};

// Each runner wears its race record's silks and its horse's coat (read without filling a whole
// horse view, which draws from the game's generator and changed the race against the unseen run).
TEST_F(RaceViewLook, EveryRunnerWearsTheSilksAndCoatOfItsRaceRecord) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    ASSERT_GE(runners(), 2);
    std::set<int> bodies;
    for (int i = 1; i <= runners(); ++i) {
        SCOPED_TRACE("runner " + std::to_string(i));
        const cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
        ASSERT_NE(a.jockeyRecord(), nullptr);
        ASSERT_FALSE(a.jockeyRecord()->meshes.empty());
        const K3D::cMesh* body = a.jockeyRecord()->meshes[0];
        ASSERT_GE(body->subMaterials.size(), 2u);
        // The 3D silks are the sets the runner list shows in 2D.
        EXPECT_EQ(body->subMaterials[0].runnerSlot, hud().bodyColour[static_cast<std::size_t>(i)] - 1);
        EXPECT_EQ(body->subMaterials[1].runnerSlot, hud().capColour[static_cast<std::size_t>(i)] - 1);
        bodies.insert(body->subMaterials[0].runnerSlot);
        // The coat is the horse's own colour.
        HorseView horse{};
        ASSERT_TRUE(GameFacade::getHorseView(horse, raceView().currentRace->horseId[i]));
        ASSERT_NE(a.horseRecord(), nullptr);
        ASSERT_FALSE(a.horseRecord()->meshes.empty());
        EXPECT_EQ(a.horseRecord()->meshes[0]->textureGroup, horse.colour % 8 + 1);
    }
    EXPECT_GE(bodies.size(), std::min<std::size_t>(3, static_cast<std::size_t>(runners()))) << "the runners' silks differ";
}

TEST_F(RaceViewLook, TheHudTheSkyAndTheResultShowOverTheRace) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    EXPECT_NE(gCourseScene->skyObject(), 0) << "the race's sky is chosen";
    for (int i = 0; i < 50; ++i) tick();
    frame(shot("card"));
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    frame(shot("off"));
    Picture withList;
    ASSERT_TRUE(withList.grab());
    // The sky above the course is not the empty backdrop.
    EXPECT_LT(withList.black(0, 0, withList.width, withList.height / 6), 0.5);
    // H hides the runner list: what it drew over the scene goes.
    toggleRunnerList();
    EXPECT_FALSE(hud().runnerListShown);
    Picture withoutList;
    ASSERT_TRUE(withoutList.grab());
    EXPECT_GT(withList.differs(withoutList, 8, 8, 200, 150), 0.5) << "the runner list was drawn over the race";
    toggleRunnerList();
    EXPECT_TRUE(hud().runnerListShown);

    runToHalfWay();
    frame(shot("mid"));
    // Space runs the race unseen to its last stage but one; the finish is run in view.
    space();
    runToFinish(shot("finish"));
    ASSERT_EQ(raceView().resultsStored, 1);
    runUntil([] { return raceView().resultShown != 0; });
    ASSERT_EQ(raceView().resultShown, 1);
    Picture under;
    ASSERT_TRUE(under.grab());
    // The panel fades in by the clock, not by the frames drawn: however many frames come in the
    // same millisecond, it stays faint; half its fade time later it is half drawn, and after
    // the whole fade it hides the race under it.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(raceView().overlayAlpha, 0.05f);
    tick(150);
    EXPECT_NEAR(raceView().overlayAlpha, 0.5f, 0.05f);
    tick(150);
    EXPECT_FLOAT_EQ(raceView().overlayAlpha, 1.0f);
    tick(1000);
    EXPECT_FLOAT_EQ(raceView().overlayAlpha, 1.0f);
    frame(shot("result"));
    Picture over;
    ASSERT_TRUE(over.grab());
    // The panel at the top centre is over the race, its back the panel's own colour.
    EXPECT_GT(over.differs(under, g_gameWidth / 2 - 200, 30, g_gameWidth / 2 + 200, 150), 0.5) << "the result overlay shows";
    const std::uint32_t back = over.at((g_gameWidth - 460) / 2 + 3, 23) & 0xFFFFFFu;
    EXPECT_TRUE(back == 0xEFE6CFu || back == 0xCFE6EFu) << std::hex << back;
    space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
}

TEST_F(RaceViewLook, TheRidersKeysReachTheEngineThroughTheFacade) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    // The player rides runner 1.
    gRaceEngine.field.runner(1).tactics = gc::kTacticPlayerRidden;
    ASSERT_EQ(GameFacade::playerRiddenRunner(), 1);
    space();
    ASSERT_EQ(raceView().watchedRunner, 1);
    for (int i = 0; i < 200 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_EQ(state().watchedRunner, 1) << "the engine knows its rider";
    EXPECT_EQ(GameFacade::riderInput(), 3) << "a neutral rider at the off";
    // Up held: the level climbs a step every 300 ms to 5 and no further.
    hold(SDL_SCANCODE_UP, SDLK_UP, true);
    for (int i = 0; i < 20; ++i) tick();
    frame(shot("riding"));
    EXPECT_EQ(raceView().riderInput, 5);
    EXPECT_EQ(GameFacade::riderInput(), 5);
    // The next stage is ridden at that level.
    const int stage = state().currentStage;
    for (int i = 0; i < kMostFrames && state().currentStage == stage; ++i) tick();
    EXPECT_EQ(racePlan[1][static_cast<std::size_t>(state().currentStage)], 5);
    hold(SDL_SCANCODE_UP, SDLK_UP, false);
    // Down held eases the runner right off.
    hold(SDL_SCANCODE_DOWN, SDLK_DOWN, true);
    for (int i = 0; i < 30; ++i) tick();
    hold(SDL_SCANCODE_DOWN, SDLK_DOWN, false);
    EXPECT_LE(raceView().riderInput, 1);
    EXPECT_EQ(GameFacade::riderInput(), 1) << "fully eased rides at the engine's lowest";
    // A steer asks the engine for another lane: outwards (request 2), which is Left on a course
    // run the other way round.
    const int lane = state().lane[1];
    const bool left = state().courseHand == 1;
    const SDL_Scancode code = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    const SDL_Keycode sym = left ? SDLK_LEFT : SDLK_RIGHT;
    hold(code, sym, true);
    EXPECT_EQ(state().steerRequest[1], 2);
    const int steerStage = state().currentStage;
    for (int i = 0; i < kMostFrames && state().currentStage <= steerStage + 1; ++i) tick();
    hold(code, sym, false);
    EXPECT_GT(state().lane[1], lane) << "the rider steered outwards";
}

// The start cue of the ridden horse opens its reaction (the engine's start delay in units of
// 70 ms, through the facade) plus 500 ms before the off.
TEST_F(RaceViewLook, TheStartCueOpensByTheRiddenHorsesReaction) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    const RaceDayRace& race = *raceView().currentRace;
    int rider = 1;
    for (int i = 1; i <= runners(); ++i) {
        const int reaction = GameFacade::horseReaction(race.horseId[i]);
        EXPECT_EQ(reaction, static_cast<int>(gRaceEngine.startDelayMs(i) / 70.0)) << "runner " << i;
        if (reaction > GameFacade::horseReaction(race.horseId[rider])) rider = i;
    }
    // A horse that is not in the race has no reaction of its own: the cue's window is 500 ms.
    for (int none : {0, -1, 1 << 30}) EXPECT_EQ(GameFacade::horseReaction(none), 0) << none;

    gRaceEngine.field.runner(rider).tactics = gc::kTacticPlayerRidden;
    ASSERT_EQ(GameFacade::playerRiddenRunner(), rider);
    const int reaction = GameFacade::horseReaction(race.horseId[rider]);
    ASSERT_GT(reaction, 0) << "the seeded race has a runner slow away";
    space();
    ASSERT_EQ(raceView().watchedRunner, rider);
    const std::uint32_t off = state().startClock[0] + 5000;
    const std::uint32_t opens = off - static_cast<std::uint32_t>(reaction * 70 + 500);
    const racehud::cRidingHud& riding = raceHudResources().riding;
    while (state().raceClock + 200 < opens && raceView().raceStarted == 0) tick();
    EXPECT_EQ(riding.startCueAlpha, 0);
    std::uint32_t lit = 0;
    for (int i = 0; i < 400 && lit == 0 && raceView().raceStarted == 0; ++i) {
        tick(10);
        if (riding.startCueAlpha > 0) lit = state().raceClock;
    }
    EXPECT_GE(lit, opens);
    EXPECT_LE(lit, opens + 10);
    // Untouched, the start is taken at quality 3 as the cue fades.
    for (int i = 0; i < 200 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_EQ(riding.startQuality, 3);
}

// On a course drawn in 3D the stalls open a second after the start click, five with a ridden
// runner; the camera then rides with that runner in the riding view the player last chose.
TEST_F(RaceViewLook, TheOffComesASecondAfterTheClickOnACourseDrawnIn3D) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    space();
    const std::uint32_t clicked = state().startClock[0];
    for (int i = 0; i < 400 && raceView().raceStarted == 0; ++i) tick(10);
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_GE(state().startClock[0], clicked + 1000);
    EXPECT_LT(state().startClock[0], clicked + 1000 + 20);
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kSideFollow) << "nobody ridden, nobody picked";
}

TEST_F(RaceViewLook, WithARiddenRunnerTheOffComesFiveSecondsAfterTheClick) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    gRaceEngine.field.runner(2).tactics = gc::kTacticPlayerRidden;
    ASSERT_EQ(GameFacade::playerRiddenRunner(), 2);
    // The low view behind, chosen in an earlier race and kept.
    hud().ridingView = raceCameraMode::kBehindLow;
    space();
    ASSERT_EQ(raceView().watchedRunner, 2);
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kBehindLow);
    EXPECT_EQ(gRaceCamera->riderActor, gRunnerActor[2]);
    const std::uint32_t clicked = state().startClock[0];
    for (int i = 0; i < 800 && raceView().raceStarted == 0; ++i) tick(10);
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_GE(state().startClock[0], clicked + 5000);
    EXPECT_LT(state().startClock[0], clicked + 5000 + 20);
    for (int i = 0; i < 60; ++i) tick(50);
    frame(shot("ridden_off"));
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kBehindLow);
}

// A riding machine on the port the port file names (COM7 without one) rides with the player's
// runner: started at the off, stopped when the ride ends. Without one the race runs as ever.
TEST_F(RaceViewLook, ARidingMachineStartsAtTheOffAndStopsWhenTheRideEnds) {
    testsupport::PseudoTerminal machine;
    if (!machine.ok()) GTEST_SKIP() << "no pseudo-terminals here";
    {
        testsupport::ScopedEnv env;
        env.set("CORVANEL_COM7", machine.name());
        ASSERT_TRUE(g_gui->openRideDevice());
    }
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    gRaceEngine.field.runner(1).tactics = gc::kTacticPlayerRidden;
    space();
    ASSERT_EQ(raceView().watchedRunner, 1);
    EXPECT_EQ(machine.receiveAll(), "") << "nothing before the off";
    for (int i = 0; i < 800 && raceView().raceStarted == 0; ++i) tick(10);
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_EQ(machine.receive(10), "iJOY_START");
    runToStage(3);
    // The machine takes one command a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    escape();
    EXPECT_EQ(machine.receive(10), "iJOY_SSTOP") << "the ride ended";
    // The next races run without the machine.
    testsupport::ScopedEnv env;
    env.set("CORVANEL_COM7", "/nonexistent/ride");
    EXPECT_FALSE(g_gui->openRideDevice());
    ASSERT_NE(g_gui->rideDevice(), nullptr);
    EXPECT_FALSE(g_gui->rideDevice()->isOpen());
}

// A view chosen that is not a riding view leaves the rider on the high view behind.
TEST_F(RaceViewLook, AStoredViewThatIsNoRidingViewRidesHighBehind) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    gRaceEngine.field.runner(1).tactics = gc::kTacticPlayerRidden;
    hud().ridingView = raceCameraMode::kSideFollow;
    space();
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kBehindHigh);
    EXPECT_EQ(gRaceCamera->riderActor, gRunnerActor[1]);
}

// At every stage the leader's bend on the route reaches the race engine: in a bend while the
// leader runs between a bend's entry and exit, and not once the route has no bend left.
TEST_F(RaceViewLook, TheEngineIsToldOfTheLeadersBendAtEveryStage) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    ASSERT_NE(gRaceRoute, nullptr);
    const auto& bends = gRaceRoute->bends();
    if (bends.empty()) GTEST_SKIP() << "the race is run on a straight";
    space();
    int inBendStages = 0, insideStages = 0, checked = 0, agree = 0;
    bool pictured = false;
    for (int i = 0; i < kMostFrames && state().raceOver == 0; ++i) {
        const int stage = state().currentStage;
        tick(kLongFrameMs);
        if (state().currentStage == stage || state().leader < 1) continue;
        const double lead = state().progress[static_cast<std::size_t>(state().leader)];
        bool inside = false;
        for (const auto& b : bends) inside = inside || (lead >= b.entryPercent && lead < b.exitPercent);
        ++checked;
        if (inside) ++insideStages;
        EXPECT_EQ(gRaceEngine.inBend(), raceView().inBend != 0) << "stage " << state().currentStage;
        // The route's cursor moves one bend at a time, so a stage may see a bend a step late.
        if (gRaceEngine.inBend()) {
            ++inBendStages;
            if (!pictured) {
                frame(shot("in_bend"));
                pictured = true;
            }
        }
        if (inside == gRaceEngine.inBend()) ++agree;
    }
    EXPECT_GT(checked, 10);
    EXPECT_GE(agree * 10, checked * 9) << "the engine's bend follows the leader's place on the route";
    // A race that starts beyond its route's last bend has none to tell.
    if (insideStages > 1) { EXPECT_GT(inBendStages, 0) << "the leader ran through a bend"; }
}

TEST_F(RaceViewLook, AfterTheDeviceIsLostAndResetTheRaceAndItsHudAreDrawnAgain) {
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    EXPECT_EQ(KWindowD3D9::engineHooks().onDeviceLost, &race3dOnDeviceLost);
    EXPECT_EQ(KWindowD3D9::engineHooks().onDeviceReset, &race3dOnDeviceReset);
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    for (int i = 0; i < 5; ++i) tick();
    Picture before;
    ASSERT_TRUE(before.grab());
    auto* window = dynamic_cast<KWindowD3D9*>(g_gui->window());
    ASSERT_NE(window, nullptr);
    window->simulateDeviceLoss();
    // The flip finds the device lost and resets it around the race's hooks.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_FALSE(window->isDeviceLost());
    frame(shot("after_reset"));
    Picture after;
    ASSERT_TRUE(after.grab());
    EXPECT_LT(after.black(0, 0, after.width, after.height), 0.3) << "the scene is drawn again";
    EXPECT_LT(after.differs(before, 8, 8, 200, 150), 0.5) << "the runner list is drawn again";
    // The names are copied from a sheet the reset emptied: their ink must be back beside the numbers.
    // (against the ink the same rows had before the loss: the names change with the field).
    EXPECT_GT(before.black(60, 8, 200, 36), 0.0) << "the runner names were written before the loss";
    EXPECT_GT(after.black(60, 8, 200, 36), 0.5 * before.black(60, 8, 200, 36)) << "the runner names are written again";
}

// With shadows the scene is drawn into a target of its own: the back buffer takes only its copy and
// the HUD, and goes single-sampled once the race is set up, the race still drawn in full.
TEST_F(RaceViewLook, WithShadowsTheBackBufferHoldsNoSamplesAndTheRaceIsDrawn) {
    auto* window = dynamic_cast<KWindowD3D9*>(g_gui->window());
    ASSERT_NE(window, nullptr);
    // A fresh game's two samples and shadows, the window made again for them; all put back after.
    struct Restore {
        KWindowD3D9* window;
        std::int32_t samples;
        std::uint8_t shadows;
        ~Restore() {
            g_appSettings.realisticShadows = shadows;
            race3dReadOptionsAgain();
            window->antiAliasSamples = samples;
            window->recreateGameWindow(window->getGameWidth(), window->getGameHeight(), -1, true);
        }
    } restore{window, window->antiAliasSamples, g_appSettings.realisticShadows};
    g_appSettings.realisticShadows = 1;
    race3dReadOptionsAgain();
    window->antiAliasSamples = 2;
    ASSERT_TRUE(window->recreateGameWindow(window->getGameWidth(), window->getGameHeight(), -1, true));
    if (g_d3d9MultiSampleType == D3DMULTISAMPLE_NONE) GTEST_SKIP() << "the device takes no multisampling";
    ASSERT_TRUE(window->isBackBufferMultisampled());
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    ASSERT_TRUE(gRaceSceneOptions.shadows);
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_FALSE(window->isBackBufferMultisampled());
    frame(shot("single_sampled"));
    Picture seen;
    ASSERT_TRUE(seen.grab());
    EXPECT_LT(seen.black(0, 0, seen.width, seen.height), 0.3) << "the scene is drawn";
}

// The pictures of one layout, run in a child on a display of that layout's size.
TEST_F(RaceViewLook, DISABLED_LayoutChild) {
    const char* layout = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(g_gui->screenClass(), std::atoi(layout));
    if (!enterWithCourse()) CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    // The 1920 x 1080 layout, and only it, takes the large HUD.
    const bool large = std::atoi(layout) == 2;
    EXPECT_EQ(raceView().largeHud, large ? 1 : 0);
    EXPECT_EQ(hud().view.largeHud, large);
    EXPECT_EQ(raceHudResources().riding.guiScale > 1.0f, large);
    for (int i = 0; i < 50; ++i) tick();
    frame(shot("card"));
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    frame(shot("off"));
    runToHalfWay();
    frame(shot("mid"));
    space();
    // The layout's pictures only: the run in to the finish in the big steps of the half way.
    runToFinish(shot("finish"), kBigStepMs);
    runUntil([] { return raceView().resultShown != 0; }, kBigStepMs);
    for (int i = 0; i < 5; ++i) tick();
    frame(shot("result"));
}

class RaceViewLayouts : public screentest::EachLayout {};

TEST_P(RaceViewLayouts, TheRaceInTheLayout) {
    const int layout = GetParam();
    const std::filesystem::path dir = KMiscTools::getExecutableFolder();
    const auto file = [&](const char* part) { return dir / ("race_look" + std::to_string(layout) + "_" + part + ".png"); };
    const char* parts[] = {"card", "off", "mid", "finish"};
    // Layout 0's pictures are also those of the tests run in this program's own window.
    if (layout != 0)
        for (const char* part : parts) std::filesystem::remove(file(part));
    screentest::expectShotInLayouts({layout}, "RaceViewLook.DISABLED_LayoutChild", [&](int) { return file("result"); });
    for (const char* part : parts) EXPECT_TRUE(std::filesystem::exists(file(part))) << file(part);
}
CORVANEL_EACH_LAYOUT(RaceViewLayouts);

}  // namespace
