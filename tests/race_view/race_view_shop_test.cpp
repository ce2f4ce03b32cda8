// The betting shop's race in 3D on a Direct3D 11 game window, driven through the window's events:
// the shop's clock reaches the off and hands the race to the race view, which runs it to the
// result the same race gives unseen; the shop's next-race step then settles it and the shop's main
// television shows that result.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>

#include "course/scene/course_scene.h"
#include "facade/game_facade.h"
#include "framework/window/KWindowD3D11.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/shop_buttons.h"
#include "screens/retro/tv_racing_pictures.h"
#include "tests/race_view/shop_race_view_window.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceviewtest;

// The generator's seed at the off in both runs of the race.
constexpr unsigned kOffSeed = 2718;

std::pair<int, int> currentRace() {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    return {meeting, race};
}

class RaceViewShop : public ShopRaceViewWindow {
protected:
    void SetUp() override {
        useDirect3D11Window();
        if (IsSkipped() || HasFatalFailure()) return;
        useRecordingSpeech();
        startShopGame();
    }
    // Into the shop from the hub at a quarter to twelve; the skip moves its clock on until the off,
    // where the shop hands the race to the 3D view.
    void shopToTheOff() {
        ASSERT_NO_FATAL_FAILURE(intoShop());
        EXPECT_FALSE(racesIn3D()) << "before the off the shop shows its own frame";
        noteRace();
        for (int n = 0; n < 12 && raceView().shopRaceIn3D == 0; ++n) clickShopButton(kShopSkip);
        ASSERT_EQ(raceView().shopRaceIn3D, 1);
        EXPECT_TRUE(racesIn3D());
        EXPECT_EQ(currentRace(), std::make_pair(meeting_, race_));
        EXPECT_EQ(raceView().viewOpen, 1) << "the shop entered the race view";
        ASSERT_EQ(raceView().startPending, 1);
        // The shop's clock runs on real time, so what its frames drew and moved in the market
        // before the off differs from run to run: the race is prepared afresh from one seed.
        seedRandom(kOffSeed);
        ASSERT_TRUE(GameFacade::prepareNextRace(&dayView()));
        EXPECT_EQ(currentRace(), std::make_pair(meeting_, race_));
    }
};

TEST_F(RaceViewShop, TheShopsRaceRunsInThreeDimensionsAndTheShopShowsItsResult) {
    // The same race from the same point, computed without the view.
    ASSERT_NO_FATAL_FAILURE(shopToTheOff());
    runRaceUnseen();
    const Placings unseen = placings();
    ASSERT_NE(unseen[0], 0) << "the unseen run stored a winner";
    raceView().shopRaceIn3D = 0;
    BettingGameWindow::TearDown();
    startShopGame();
    ASSERT_NO_FATAL_FAILURE(shopToTheOff());
    // The day's block outlives a game: the first game's result of the race goes.
    auto& stored = dayView().meetings[meeting_].results[race_];
    std::fill(std::begin(stored), std::end(stored), 0);

    frame();
    ASSERT_EQ(g_screenId, kScreenRaceView);
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    ASSERT_EQ(raceView().viewPhase, kViewPreRace);
    space();
    ASSERT_EQ(raceView().viewPhase, kViewRacing);
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    for (int i = 0; i < 10; ++i) tick();
    frame("race_view_shop_off.png");
    Picture off;
    ASSERT_TRUE(off.grab());
    EXPECT_LT(off.black(0, 0, off.width, off.height / 6), 0.5) << "the course's sky is drawn";
    // Each horse wears the number the shop's race card gives it, which follows the draw and
    // skips numbers in a big flat field, not its place in the field.
    const RaceDayRace& card = *raceView().currentRace;
    for (int i = 1; i <= card.runners; ++i)
        EXPECT_EQ(gRaceActors[static_cast<std::size_t>(i)].number, card.number[i] != 0 ? card.number[i] : i) << i;

    // From stage 2 Space runs the race unseen to its last stage but one; the finish is watched.
    runToStage(2);
    space();
    EXPECT_TRUE(runToFinish("race_view_shop_finish.png"));
    ASSERT_EQ(raceView().resultsStored, 1);
    EXPECT_EQ(placings(), unseen);
    runUntil([] { return raceView().resultShown != 0; });
    ASSERT_EQ(raceView().resultShown, 1);
    // The panel fades in by the clock.
    for (int i = 0; i < 5; ++i) tick();
    frame("race_view_shop_result.png");

    // Space leaves the view for the shop's next-race step: the bets settled, the next race made
    // current, the result on the main television.
    space();
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_EQ(raceView().shopRaceIn3D, 0);
    EXPECT_FALSE(racesIn3D()) << "the shop's frame is back";
    EXPECT_EQ(gCourseLoaded, 0) << "leaving the view unloads its course";
    EXPECT_EQ(raceView().resultsStored, 1) << "the shop stores nothing more";
    ASSERT_TRUE(g_retroRaceView.raceFinished);
    int meeting = 0, number = 0;
    GameFacade::previousRaceIndices(meeting, number);
    EXPECT_EQ(std::make_pair(meeting, number), std::make_pair(meeting_, race_));
    EXPECT_NE(currentRace(), std::make_pair(meeting_, race_));
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(g_tvRaceView.finishOrder[static_cast<std::size_t>(place)], unseen[static_cast<std::size_t>(place) - 1]) << place;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(g_tvRaceView.raceState, kRetroFinished) << "the main television shows the result";
    frame("race_view_shop_next.png");
    Picture shop;
    ASSERT_TRUE(shop.grab());
    EXPECT_GT(shop.differs(off, 0, 0, shop.width, shop.height), 0.5) << "the shop is drawn over the race";

    // The next race in 3D: its runner list is written afresh with its own runners.
    noteRace();
    for (int n = 0; n < 40 && raceView().shopRaceIn3D == 0; ++n) clickShopButton(kShopSkip);
    ASSERT_EQ(raceView().shopRaceIn3D, 1) << "the shop hands its next race to the view";
    frame();
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    for (int i = 0; i < 10; ++i) tick();
    const RaceDayRace& next = *raceView().currentRace;
    ASSERT_NE(raceView().hud, nullptr);
    for (int i = 1; i <= next.runners; ++i) {
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(next.horseId[i]));
        EXPECT_EQ(raceView().hud->hud.texts[static_cast<std::size_t>(i)].name, name ? name : "") << i;
    }
    frame("race_view_shop_second_race.png");
}

}  // namespace
