// The race drawn in the display modes the options offer, on both Direct3D layers: where the
// window is larger than the GUI's layout (1280 x 1024 and 1600 x 900 show the 1280 x 720 layout
// stretched over the window) the scene must still be seen under the HUD, as it is at 1024 x 768.
// Each mode runs in a child under an X server whose desktop offers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "course/scene/course_scene.h"
#include "race3d/scene/race_scene.h"
#include "tests/race_view/race_view_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceviewtest;

struct OfferedMode {
    const char* desktop;
    const char* mode;
};
constexpr OfferedMode kModes[] = {{"1280x1024", "1024 x 768"}, {"1280x1024", "1280 x 1024"}, {"1600x900", "1600 x 900"}};

void runInEveryMode(const char* filter) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const OfferedMode& m : kModes) {
        setenv(testsupport::kDisplayModeVariable, m.mode, 1);
        EXPECT_EQ(screentest::runLayoutChild(m.desktop, -1, filter), 0) << m.mode << " on " << m.desktop;
        unsetenv(testsupport::kDisplayModeVariable);
    }
}

std::string shotName(const char* layer) {
    const char* mode = std::getenv(testsupport::kDisplayModeVariable);
    std::string name = std::string("race_view_mode_") + layer + "_" + (mode ? mode : "default") + ".png";
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

class RaceViewMode : public RaceViewWindow {
protected:
    // In the child: the window of the asked mode, the race run to its middle and pictured there.
    void expectSceneSeen(const char* layer) {
        const char* mode = std::getenv(testsupport::kDisplayModeVariable);
        ASSERT_NE(mode, nullptr) << "run through the parent test";
        ASSERT_EQ(std::to_string(g_windowWidth) + " x " + std::to_string(g_windowHeight), mode);
        ASSERT_NO_FATAL_FAILURE(enterAndStart());
        if (gCourseLoaded == 0 || gCourseScene == nullptr)
            CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
        for (int k = 0; k < 20; ++k) tick();
        frame(shotName(layer));
        Picture seen;
        ASSERT_TRUE(seen.grab());
        // The course and the field fill the window: not the black of an empty frame with the HUD.
        EXPECT_LT(seen.black(0, 0, seen.width, seen.height), 0.3) << "the scene is drawn at " << mode;
        EXPECT_LT(seen.black(seen.width / 4, seen.height / 4, seen.width * 3 / 4, seen.height * 3 / 4), 0.1)
            << "the middle of the window shows the race at " << mode;
    }
};

class RaceViewModeDx11 : public RaceViewMode {
protected:
    void SetUp() override {
        useDirect3D11Window();
        if (IsSkipped() || HasFatalFailure()) return;
        RaceViewMode::SetUp();
    }
};

TEST(RaceViewModes, TheSceneIsSeenInEveryOfferedModeOnDirect3D9) { runInEveryMode("RaceViewMode.DISABLED_SceneSeen"); }
TEST(RaceViewModes, TheSceneIsSeenInEveryOfferedModeOnDirect3D11) { runInEveryMode("RaceViewModeDx11.DISABLED_SceneSeen"); }

TEST_F(RaceViewMode, DISABLED_SceneSeen) { expectSceneSeen("dx9"); }
TEST_F(RaceViewModeDx11, DISABLED_SceneSeen) { expectSceneSeen("dx11"); }

}  // namespace
