// A new betting game through the main menu's NEW GAME item, from a fixed seed held for the test:
// it lands on the life-simulation hub with the shop's play clock paused.
#pragma once

#include "model/core/random.h"
#include "screens/retro/retro_clock.h"
#include "tests/screens/main_menu_window.h"

namespace screentest {

class BettingGameWindow : public MainMenuWindow {
protected:
    static constexpr unsigned kSeed = 4711;
    void SetUp() override {
        MainMenuWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        holdSeed(true);
        seedRandom(kSeed);
        fromProgramFolder();
        openList();
        clickAt(itemX(), itemY(1));
        ASSERT_TRUE(GameFacade::gameRunning());
        ASSERT_EQ(g_screenId, kScreenLifeSimHub);
        pauseRetroClock();
    }
    void TearDown() override {
        holdSeed(false);
        MainMenuWindow::TearDown();
    }
};

}  // namespace screentest
