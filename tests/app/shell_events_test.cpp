// The shell's frames fed through the window's real event queue: a press and a release that both
// arrive before one frame count as one click, two quick clicks count as two; an idle page with
// idle pacing on draws nothing until something moves.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "tests/app/shell_window.h"

namespace {

using namespace shelltest;

// A screen of this test: one button, and a handler that counts its clicks.
constexpr ScreenId kCountingScreen = 79;
constexpr std::int32_t kCountedButton = 301;
int g_clicks = 0;

void countingSetup() { g_gui->addTextButton(kCountedButton, 200, 200, 200, "Count"); }
ScreenId countingHandle() {
    if (g_frameInput.button == kCountedButton) ++g_clicks;
    return kResultStay;
}

class ClickLatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { windowOpen = openWindow(); }
    static void TearDownTestSuite() { closeWindow(); }
    void SetUp() override {
        if (!windowOpen) GTEST_SKIP() << "needs a display (Xvfb) and the built data folder";
        registerScreen(kCountingScreen, {{countingSetup, countingHandle}, screennext::opens, screenbackdrop::paper, keepsItsView});
        g_gui->clearHistory();
        setScreen(kCountingScreen);
        settle();
        g_clicks = 0;
        GuiButton* b = g_gui->findButton(kCountedButton);
        ASSERT_NE(b, nullptr);
        x = b->x + (b->faceWidth > 0 ? b->faceWidth : b->picture.width()) / 2;
        y = b->y + b->height / 2;
        // The pointer rests over the button first, as a player's would.
        pushMouse(x, y, 0);
        frame();
        frame();
    }
    std::int32_t x = 0, y = 0;
    static inline bool windowOpen = false;
};

TEST_F(ClickLatch, APressAndReleaseBetweenTwoFramesClickOnce) {
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    pushMouse(x, y, SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_clicks, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(g_clicks, 1);   // counted once, not again on later frames
}

TEST_F(ClickLatch, TwoQuickClicksBeforeOneFrameCountTwice) {
    for (int n = 0; n < 2; ++n) {
        pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
        pushMouse(x, y, SDL_MOUSEBUTTONUP);
    }
    frame();
    frame();
    EXPECT_EQ(g_clicks, 2);
}

TEST_F(ClickLatch, AClickSpreadOverFramesStillCountsOnce) {
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    frame();
    frame();
    EXPECT_EQ(g_clicks, 0);   // a held button has not clicked yet
    pushMouse(x, y, SDL_MOUSEBUTTONUP);
    frame();
    frame();
    EXPECT_EQ(g_clicks, 1);
}

TEST_F(ClickLatch, AnIdlePageDrawsNothingUntilThePointerMoves) {
    g_gui->setIdlePacing(true);
    int idle = 0;
    for (int i = 0; i < 5; ++i) {
        frame();
        if (g_gui->idleFrame()) ++idle;
    }
    EXPECT_GE(idle, 1);
    const std::uint32_t drawn = g_gui->framesDrawn();
    pushMouse(x + 5, y, 0);
    frame();
    EXPECT_FALSE(g_gui->idleFrame());
    EXPECT_EQ(g_gui->framesDrawn(), drawn + 1);
    // A click on an idle page still reaches its handler.
    for (int i = 0; i < 3; ++i) frame();
    pushMouse(x + 5, y, SDL_MOUSEBUTTONDOWN);
    pushMouse(x + 5, y, SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_clicks, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(g_clicks, 1);   // the idle frames after it click nothing again
    // Without idle pacing every frame is drawn.
    g_gui->setIdlePacing(false);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_FALSE(g_gui->idleFrame());
    }
}

}  // namespace
