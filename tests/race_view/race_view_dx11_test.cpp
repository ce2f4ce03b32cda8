// The race view on a Direct3D 11 game window: the race-day hub's race drawn through the Direct3D
// 11 layer from the off to the result overlay, the scene under the HUD, and the result the same
// race gives unseen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/menu_bar.h"
#include "course/scene/course_scene.h"
#include "framework/window/KWindowD3D11.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "tests/framework/graphics_d3d11_support.h"
#include "tests/race_view/race_view_window.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceviewtest;

class RaceViewDx11 : public RaceViewWindow {
protected:
    void SetUp() override {
        if (g_gui) {
            if (!graphicstest::InProgramFolder::shadersPresent())
                CORVANEL_SKIP_WITHOUT_DATA() << "the Direct3D 11 shader files are made by the build";
            ASSERT_TRUE(gameWindowOn(kRendererDirect3D11));
            ASSERT_NE(dynamic_cast<KWindowD3D11*>(g_gui->window()), nullptr);
        }
        RaceViewWindow::SetUp();
    }
    void TearDown() override {
        RaceViewWindow::TearDown();
        // The other race view tests draw on Direct3D 9.
        gameWindowOn(kRendererDirect3D9);
    }
    static void hold(SDL_Scancode code, SDL_Keycode sym, bool down) { key(code, sym, down); }
};

TEST_F(RaceViewDx11, TheHubsRaceRunsInThreeDimensionsToTheResultTheSameRaceGivesUnseen) {
    runRaceUnseen();
    const Placings unseen = placings();
    ASSERT_NE(unseen[0], 0) << "the unseen run stored a winner";
    endGame();
    seedRandom(kSeed);
    StableYardWindow::SetUp();
    g_appSettings.raceGraphicsSwitch = 1;
    raceView().clockSource = testClock;
    ASSERT_TRUE(makeNextRaceCurrent());
    noteRace();
    ASSERT_EQ(placings(), Placings{});

    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    frame("race_view_dx11_off.png");
    Picture withList;
    ASSERT_TRUE(withList.grab());
    ASSERT_EQ(withList.width, g_gameWidth);
    // The scene is drawn: the sky above the course is not the empty backdrop.
    EXPECT_LT(withList.black(0, 0, withList.width, withList.height / 6), 0.5);
    // The HUD draws over the scene in the GUI's states: H hides the runner list and what it drew
    // goes; H again brings it back.
    hold(SDL_SCANCODE_H, SDLK_h, true);
    frame();
    hold(SDL_SCANCODE_H, SDLK_h, false);
    frame();
    Picture withoutList;
    ASSERT_TRUE(withoutList.grab());
    EXPECT_GT(withList.differs(withoutList, 8, 8, 200, 150), 0.5) << "the runner list was drawn over the race";
    hold(SDL_SCANCODE_H, SDLK_h, true);
    frame();
    hold(SDL_SCANCODE_H, SDLK_h, false);
    frame();

    // Fast to half way, then Space runs the race unseen to its last stage but one: the result
    // must not depend on how the race was watched.
    runToStage(2);
    tab();
    ASSERT_EQ(state().clockRate, 3.0);
    bool midShot = false, finishShot = false;
    for (int i = 0; i < kMostFrames && raceView().resultsStored == 0; ++i) {
        tick();
        if (!midShot && state().currentStage == state().stageCount / 2) {
            midShot = true;
            frame("race_view_dx11_mid_race.png");
            Picture mid;
            ASSERT_TRUE(mid.grab());
            EXPECT_LT(mid.black(0, 0, mid.width, mid.height), 0.3) << "the scene is drawn mid-race";
            EXPECT_LT(mid.differs(withList, 8, 8, 200, 150), 0.5) << "the runner list is drawn mid-race";
            space();
        }
        const int leader = state().leader;
        if (!finishShot && raceView().resultsStored == 0 && leader > 0 && state().progress[static_cast<std::size_t>(leader)] > 96.0) {
            finishShot = true;
            frame("race_view_dx11_finish.png");
        }
    }
    ASSERT_EQ(raceView().resultsStored, 1);
    EXPECT_TRUE(midShot);
    EXPECT_TRUE(finishShot);
    EXPECT_EQ(placings(), unseen);

    runUntil([] { return raceView().resultShown != 0; });
    ASSERT_EQ(raceView().resultShown, 1);
    Picture under;
    ASSERT_TRUE(under.grab());
    for (int i = 0; i < 90; ++i) frame();
    frame("race_view_dx11_result.png");
    Picture over;
    ASSERT_TRUE(over.grab());
    EXPECT_GT(over.differs(under, g_gameWidth / 2 - 200, 30, g_gameWidth / 2 + 200, 150), 0.5) << "the result overlay shows";
    space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    EXPECT_EQ(gCourseLoaded, 0) << "leaving the view unloads its course";
}

}  // namespace
