// The betting game's shop with races shown in 3D, driven through the window's events: a new
// betting game on the hub, the shop as a first visit finds it, and the shop's buttons pressed as
// a player presses them.
#pragma once

#include "facade/game_facade.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/shop_buttons.h"
#include "tests/race_view/race_view_window.h"
#include "tests/screens/betting_game_window.h"

namespace raceviewtest {

class ShopRaceViewWindow : public RaceViewDriver<screentest::BettingGameWindow> {
protected:
    void TearDown() override {
        raceView().clockSource = nullptr;
        raceView().shopRaceIn3D = 0;
        BettingGameWindow::TearDown();
    }
    // A new betting game on the hub, races shown in 3D, the shop as a first visit finds it.
    void startShopGame() {
        BettingGameWindow::SetUp();
        if (IsSkipped() || HasFatalFailure() || !g_gui) return;
        g_retroTutorialDismissed = 1;
        g_retroRaceView = RetroRaceView{};
        g_shop = ShopShowState{};
        g_slipCapture = SlipCapture{};
        resetView();
    }
    // The hub's way into the shop at a quarter to twelve.
    static void intoShop() {
        GameFacade::setPlayClock(11, 45, 0, 0);
        passRetroTime(0);
        setScreen(kScreenRaceView);
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        ASSERT_TRUE(g_retroRaceView.prepared);
    }
    // The shop acts on the press; once it has handed the race over, the release waits for the
    // view's first frame.
    static void clickShopButton(int button) {
        testsupport::clickOver(12, g_retroAssets.buttonRowY[static_cast<std::size_t>(button)] + 12, [] {
            if (raceView().shopRaceIn3D == 0) frame();
        });
    }
};

}  // namespace raceviewtest
