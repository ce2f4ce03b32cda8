// Every way into the race view leads out again, in the betting game with races shown in 3D: a
// hand-over from the shop whose 3D view was left unfinished, and a view opened on a race that
// nobody can run (the day's racing over, so no race is current), where no key would end it.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "race3d/view/race_view.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/tv_racing_pictures.h"
#include "tests/race_view/shop_race_view_window.h"

namespace {

using namespace raceviewtest;

class RaceViewWayOut : public ShopRaceViewWindow {
protected:
    void SetUp() override { startShopGame(); }
    // Frames, with Space and a click each, until the 3D view has let go of the screen.
    static bool leftWithin(int frames) {
        for (int n = 0; n < frames && racesIn3D(); ++n) {
            space();
            testsupport::clickOver(600, 400, [] { tick(); });
        }
        return !racesIn3D() && raceView().viewOpen == 0;
    }
};

// The shop hands its race over at the off; the 3D view is then left without its finish (here
// by a jump to the hub, as any screen change mid-race does). Walking back into the shop shows
// the shop's own television, which goes on to its next race, not a 3D view of a race it no longer
// holds.
TEST_F(RaceViewWayOut, AHandOverLeftUnfinishedGivesTheShopBackToItsTelevision) {
    ASSERT_NO_FATAL_FAILURE(intoShop());
    for (int n = 0; n < 12 && raceView().shopRaceIn3D == 0; ++n) clickShopButton(kShopSkip);
    ASSERT_EQ(raceView().shopRaceIn3D, 1);
    frame();
    setScreen(kScreenLifeSimHub);
    frame();
    frame();
    ASSERT_EQ(g_screenId, kScreenLifeSimHub);

    setScreen(kScreenRaceView);
    frame();
    EXPECT_FALSE(racesIn3D()) << "the shop's television takes the screen";
    EXPECT_EQ(raceView().shopRaceIn3D, 0);
    EXPECT_EQ(raceView().viewOpen, 0) << "the abandoned view was left";
    EXPECT_TRUE(g_retroRaceView.prepared) << "the shop's show runs";
    // The show goes on: its skip still reaches an off.
    for (int n = 0; n < 12 && g_tvRaceView.raceState != kRetroRacing && raceView().shopRaceIn3D == 0; ++n)
        clickShopButton(kShopSkip);
    EXPECT_TRUE(g_tvRaceView.raceState == kRetroRacing || raceView().shopRaceIn3D == 1 || g_retroRaceView.raceFinished);
}

// With the day's racing over no race is current: a 3D view opened then (as the shop's hand-over
// opens it) shows an empty course whose race never leaves its first stage. It leads out at once,
// back to the shop's television.
TEST_F(RaceViewWayOut, AViewOpenedWithNoRaceToRunLeadsBackToTheShop) {
    ASSERT_NO_FATAL_FAILURE(intoShop());
    for (int n = 0; n < 40 && GameFacade::prepareNextRace(&dayView()); ++n) GameFacade::finishRace(&dayView(), 1, true);
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceView);

    raceView().shopRaceIn3D = 1;
    enterRaceView();
    ASSERT_TRUE(racesIn3D());
    EXPECT_TRUE(leftWithin(300)) << "phase " << raceView().viewPhase << " stage " << state().currentStage << " of "
                                 << state().stageCount;
    EXPECT_EQ(g_screenId, kScreenRaceView);
    frame();
    frame();
    EXPECT_FALSE(racesIn3D()) << "the shop's television has the screen again";
    EXPECT_TRUE(g_retroRaceView.prepared);
}

}  // namespace
