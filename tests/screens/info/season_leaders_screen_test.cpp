// The season leaders page in a real window over a game raced for part of a season: the leaders
// the facade names with their figures, their names opening their data pages in their own code,
// the continue button, a flat-only game's single trainer panel, and a first day without leaders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_state.h"
#include "screens/info/season_leaders_screen.h"
#include "tests/screens/info_world_b.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

class SeasonLeaders : public InfoWorldWindow {
protected:
    // The view is reset before every opening, so that the page starts afresh even when a test
    // opens it several times.
    static void openLeaders() {
        resetSeasonLeadersView();
        open(kScreenSeasonLeaders);
        settle();
    }
};

TEST_F(SeasonLeaders, BothCodesShowTheFacadesLeadersAndTheirNamesOpenTheirPages) {
    openLeaders();
    ASSERT_EQ(g_screenId, kScreenSeasonLeaders);
    // Both flags at zero mean that the page is not narrowed to either code.
    EXPECT_EQ(g_awardsJumpsOnly, 0);
    EXPECT_EQ(g_awardsFlatOnly, 0);
    frame("season_leaders.png");
    // The order of the leaders' places: flat jockey, jumps jockey, flat trainer, jumps trainer and
    // flat claiming jockey. The rest of the tests rely on these indices.
    EXPECT_EQ(g_seasonLeaders[0], GameFacade::topJockeyId(0, false));
    EXPECT_EQ(g_seasonLeaders[1], GameFacade::topJockeyId(1, false));
    EXPECT_EQ(g_seasonLeaders[2], GameFacade::topTrainerId(0, false));
    EXPECT_EQ(g_seasonLeaders[3], GameFacade::topTrainerId(1, false));
    EXPECT_EQ(g_seasonLeaders[4], GameFacade::topClaimingJockeyId(0, false));
    // Only these two places are required to be filled, because their names are read next; the loop
    // further down allows for the others being empty.
    ASSERT_NE(g_seasonLeaders[0], 0);
    ASSERT_NE(g_seasonLeaders[3], 0);

    // The names: the jockeys' with their claim, the trainers' plain (home region).
    JockeyView j{};
    ASSERT_TRUE(GameFacade::getJockeyView(j, g_seasonLeaders[0]));
    ASSERT_NE(g_gui->findHoverText(1), nullptr);
    // Only the beginning is compared, since the jockey's claim may follow the name.
    EXPECT_EQ(g_gui->findHoverText(1)->text.rfind(j.name, 0), 0u);
    TrainerView t{};
    ASSERT_TRUE(GameFacade::getTrainerView(t, g_seasonLeaders[3]));
    ASSERT_NE(g_gui->findHoverText(9), nullptr);
    EXPECT_EQ(g_gui->findHoverText(9)->text, t.name);
    // Two trainer columns in a game of both codes: the flat one under link 10, not 2.
    EXPECT_EQ(g_gui->findHoverText(2), nullptr);
    EXPECT_NE(g_gui->findHoverText(10), nullptr);
    EXPECT_EQ(g_gui->tableRowCount(1), 1);
    EXPECT_EQ(std::string(g_gui->tableCellText(1, 1, 3)),
              std::string(GameFacade::currencySymbol()) + std::to_string(GameFacade::playerMoney(1)));

    // Ties a link's number to its place in g_seasonLeaders, the code its page must open in and the
    // page itself. Link 9, for instance, is place 3, the jumps trainer.
    struct Case {
        int link, leader, code;
        ScreenId opened;
    };
    for (const Case& c : {Case{1, 0, 0, kScreenJockeyData}, Case{8, 1, 1, kScreenJockeyData},
                          Case{10, 2, 0, kScreenTrainerData}, Case{9, 3, 1, kScreenTrainerData},
                          Case{3, 4, 0, kScreenJockeyData}}) {
        // A place without a leader has no name to click.
        if (g_seasonLeaders[c.leader] == 0) continue;
        // The toggle is first set to the opposite code, so the check after the click passes only
        // if following the link sets the right one.
        g_codeToggle = 1 - c.code;
        ASSERT_TRUE(clickHover(c.link)) << c.link;
        EXPECT_EQ(g_screenId, c.opened) << c.link;
        EXPECT_EQ(g_handOver.id, g_seasonLeaders[c.leader]) << c.link;
        EXPECT_EQ(g_codeToggle, c.code) << c.link;
        // The click has left the page, so it is opened again for the next link.
        openLeaders();
    }
    ASSERT_TRUE(clickButton(62));
    EXPECT_EQ(g_screenId, kScreenAwards);
}

class FlatOnlyLeaders : public InfoWorldWindow {
protected:
    bool jumpsRacing() const override { return false; }
};

TEST_F(FlatOnlyLeaders, OneTrainerPanelTheFlatJockeyAndTheApprentice) {
    ASSERT_FALSE(GameFacade::hasJumpsRacing());
    resetSeasonLeadersView();
    open(kScreenSeasonLeaders);
    settle();
    ASSERT_EQ(g_screenId, kScreenSeasonLeaders);
    frame("season_leaders_flat_only.png");
    // The two jumps places stay at 0 in a game without jumps racing.
    EXPECT_EQ(g_seasonLeaders[1], 0);
    EXPECT_EQ(g_seasonLeaders[3], 0);
    EXPECT_NE(g_gui->findHoverText(1), nullptr);
    EXPECT_EQ(g_gui->findHoverText(8), nullptr);
    EXPECT_EQ(g_gui->findHoverText(10), nullptr);
    ASSERT_NE(g_seasonLeaders[2], 0);
    // The single trainer panel uses link 2; links 9 and 10 belong to the two-column form.
    ASSERT_TRUE(clickHover(2));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, g_seasonLeaders[2]);
    EXPECT_EQ(g_codeToggle, 0);
    // The apprentice panel shows exactly when the season has an apprentice who won.
    open(kScreenSeasonLeaders);
    settle();
    JockeyView apprentice{};
    // The facade must name a claiming jockey even if none has won yet; the wins in element 10 then
    // decide about the panel.
    ASSERT_TRUE(GameFacade::getJockeyView(apprentice, GameFacade::topClaimingJockeyId(0, false)));
    // Comparing two truth values covers both cases: a winner without a link fails, and so does a
    // link without a winner.
    EXPECT_EQ(g_gui->findHoverText(3) != nullptr, apprentice.perCodeCounters[10] > 0);
}

class FirstDayLeaders : public FirstDayWindow {};

TEST_F(FirstDayLeaders, NoWinnersYetShowNoLeadersAndThePlayersRow) {
    resetSeasonLeadersView();
    open(kScreenSeasonLeaders);
    settle();
    ASSERT_EQ(g_screenId, kScreenSeasonLeaders);
    for (int id : g_seasonLeaders) EXPECT_EQ(id, 0);
    // The list covers the links of both forms of the page, so neither may show a name.
    for (int link : {1, 2, 3, 8, 9, 10}) EXPECT_EQ(g_gui->findHoverText(link), nullptr) << link;
    EXPECT_EQ(g_gui->tableRowCount(1), 1);
    // The player's row is there from the start, and no runs read as 0 percent.
    EXPECT_EQ(std::string(g_gui->tableCellText(1, 1, 4)), "0/0 (0%)");
    frame("season_leaders_first_day.png");
}

TEST(SeasonLeadersLayouts, TheLeadersInLayoutsOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // Keeps a child from starting children of its own.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]})
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "SeasonLeadersLayoutChild.DISABLED_PageInThisLayout"),
                  0)
            << "layout " << c.layout;
}

class SeasonLeadersLayoutChild : public InfoWorldWindow {};

TEST_F(SeasonLeadersLayoutChild, DISABLED_PageInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    // The pointer is checked before atoi and the file name use it.
    ASSERT_NE(expected, nullptr) << "run through SeasonLeadersLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    resetSeasonLeadersView();
    open(kScreenSeasonLeaders);
    settle();
    ASSERT_EQ(g_screenId, kScreenSeasonLeaders);
    // Link 8 is the jumps jockey's name. Its right edge, x plus width, must stay inside the game's
    // width in the wider layouts too.
    const GuiHoverText* jumps = g_gui->findHoverText(8);
    ASSERT_NE(jumps, nullptr);
    EXPECT_LE(jumps->x + jumps->width, g_gameWidth);
    frame(std::string("season_leaders_layout_") + expected + ".png");
}

}  // namespace
