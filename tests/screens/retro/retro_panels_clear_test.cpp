// The life panels and the slip's way back in the three GUI layouts: the stats and the money line
// are written on their panels' pictures (which keep their size in every layout), and the betting
// slip's Back button stands clear of those panels and takes the player off the slip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/retro/life_panels.h"
#include "screens/retro/retro_clock.h"
#include "tests/screens/betting_page_window.h"

namespace {

struct Box {
    int left, top, right, bottom;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box statsPanel() {
    return {g_gameWidth - kStatsPanelWidth, kStatsPanelTop, g_gameWidth, kStatsPanelTop + kStatsPanelHeight};
}
// The date and money line's picture with the score's below it.
Box moneyPanel() { return {g_gameWidth - kMoneyPanelWidth, 0, g_gameWidth, 58}; }

TEST(RetroPanelLayouts, PanelsAndTheSlipsWayBackInLayoutsZeroOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    screentest::shootLayouts("RetroPanelsLayoutChild.DISABLED_InThisLayout", {"retro_slip_way_back"});
}

class RetroPanelsLayoutChild : public screentest::BettingPageWindow {};

TEST_F(RetroPanelsLayoutChild, DISABLED_InThisLayout) {
    const std::string layout = childLayout();
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(g_gui->screenClass(), std::stoi(layout));

    // Each stat's icon, label and bar, and the date line, start on their pictures.
    const LifePanelPlaces at = lifePanelPlaces();
    const Box stats = statsPanel(), money = moneyPanel();
    EXPECT_TRUE(stats.holds(at.iconX, kStatsPanelTop)) << at.iconX;
    EXPECT_TRUE(stats.holds(at.labelX + kStatBarWidth, kStatsPanelTop)) << at.labelX;
    EXPECT_LE(at.labelX + kStatBarWidth, g_gameWidth - 8) << "the bars end inside the panel's frame";
    EXPECT_TRUE(money.holds(at.moneyX, 0)) << at.moneyX;

    // The slip as the shop's race card opens it.
    passRetroTime(0);
    open(kScreenRaceDay);
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    clickAt(10 + 560, kCardFirstRowY + 12);   // the first runner's BET
    ASSERT_EQ(g_screenId, kScreenBettingSlip);
    frame();
    const GuiButton* back = g_gui->findButton(kButtonBack);
    ASSERT_NE(back, nullptr);
    const Box button{back->x, back->y, back->x + back->picture.width(), back->y + back->picture.height()};
    EXPECT_FALSE(button.overlaps(stats)) << "Back at " << back->x << "," << back->y << " under the stats";
    EXPECT_FALSE(button.overlaps(money)) << "Back at " << back->x << "," << back->y << " under the money line";
    EXPECT_LE(button.right, g_gameWidth);
    frame("retro_slip_way_back_layout_" + layout + ".png");
    ASSERT_TRUE(press(kButtonBack));
    EXPECT_EQ(g_screenId, kScreenRaceDay) << "Back leaves the slip for the race card";
}

}  // namespace
