// The race view on a Direct3D 11 game window: the race-day hub's race drawn through the Direct3D
// 11 layer from the off to the result overlay, the scene under the HUD, and the result the same
// race gives unseen.
#include <gtest/gtest.h>

#include "app/menu_bar.h"
#include "course/scene/course_scene.h"
#include "framework/window/KWindowD3D11.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "tests/race_view/race_view_window.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceviewtest;

class RaceViewDx11 : public RaceViewWindow {
protected:
    void SetUp() override {
        useDirect3D11Window();
        if (IsSkipped() || HasFatalFailure()) return;
        RaceViewWindow::SetUp();
    }
};

TEST_F(RaceViewDx11, TheHubsRaceRunsInThreeDimensionsToTheResultTheSameRaceGivesUnseen) {
    const Placings unseen = unseenThenAfresh();
    ASSERT_FALSE(HasFailure());

    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    // A second on, the field is out of the stalls.
    for (int i = 0; i < 10; ++i) tick();
    frame("race_view_dx11_off.png");
    Picture withList;
    ASSERT_TRUE(withList.grab());
    ASSERT_EQ(withList.width, g_gameWidth);
    // The scene is drawn: the sky above the course is not the empty backdrop.
    EXPECT_LT(withList.black(0, 0, withList.width, withList.height / 6), 0.5);
    // The HUD draws over the scene in the GUI's states: H hides the runner list and what it drew
    // goes; H again brings it back.
    toggleRunnerList();
    Picture withoutList;
    ASSERT_TRUE(withoutList.grab());
    EXPECT_GT(withList.differs(withoutList, 8, 8, 200, 150), 0.5) << "the runner list was drawn over the race";
    toggleRunnerList();

    // Fast to half way; back to normal speed for a second of frames at the view's own pace, for
    // the camera to catch the runners up.
    runToStage(2);
    tab();
    ASSERT_EQ(state().clockRate, 3.0);
    // Frames of 300 ms, nearly a second of the fast clock: a stage takes longer.
    runToStage(state().stageCount / 2, 300);
    ASSERT_EQ(state().currentStage, state().stageCount / 2);
    tab();
    EXPECT_EQ(state().clockRate, 1.0);
    for (int k = 0; k < 30; ++k) tick(33);
    frame("race_view_dx11_mid_race.png");
    Picture mid;
    ASSERT_TRUE(mid.grab());
    EXPECT_LT(mid.black(0, 0, mid.width, mid.height), 0.3) << "the scene is drawn mid-race";
    EXPECT_LT(mid.differs(withList, 8, 8, 200, 150), 0.5) << "the runner list is drawn mid-race";
    // Space runs the race unseen to its last stage but one: the result must not depend on how
    // the race was watched.
    space();
    EXPECT_TRUE(runToFinish("race_view_dx11_finish.png"));
    ASSERT_EQ(raceView().resultsStored, 1);
    EXPECT_EQ(placings(), unseen);

    runUntil([] { return raceView().resultShown != 0; }, kLongFrameMs);
    ASSERT_EQ(raceView().resultShown, 1);
    Picture under;
    ASSERT_TRUE(under.grab());
    // The panel fades in by the clock.
    for (int i = 0; i < 5; ++i) tick();
    frame("race_view_dx11_result.png");
    Picture over;
    ASSERT_TRUE(over.grab());
    EXPECT_GT(over.differs(under, g_gameWidth / 2 - 200, 30, g_gameWidth / 2 + 200, 150), 0.5) << "the result overlay shows";
    space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    EXPECT_EQ(gCourseLoaded, 0) << "leaving the view unloads its course";
}

}  // namespace
