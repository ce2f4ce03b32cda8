// The window fixture of the race-day betting and information screens: a new game started in a
// real window, and the frames that let a pending rebuild and its held input pass.
#pragma once

#include <gtest/gtest.h>

#include "app/game_flow.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class BettingScreensWindow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        startGame("Ann Player");
        ASSERT_TRUE(GameFacade::gameRunning());
    }
    void TearDown() override { endGame(); }

    static void settle() {
        for (int i = 0; i < 4 && g_redraw; ++i) frame();
        frame();
    }
};

}  // namespace screentest
