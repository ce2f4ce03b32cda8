// The tipsters, awards and horse race table pages in a real window over a game raced for part
// of a season: the tipsters' blocks from the menu bar's tips link, the awards' rows for every
// category with a winner, each naming its horse and trainer, and the race table's empty page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "app/gui/mouse_cursor.h"
#include "app/menu_bar.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/small_views.h"
#include "screens/info/season_leaders_screen.h"
#include "screens/stable/tipsters_awards_screens.h"
#include "tests/screens/info_world_b.h"

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

// The award winners in row order: flat categories, then jumps, those without a winner left out.
std::vector<int> expectedWinners(bool flat, bool jumps) {
    // The tests match this list by position: entry k must be hover text k + 1 on the page. Ids of
    // 0 are dropped rather than kept as gaps, so ids 7, 0, 9 give 7, 9 and the third category
    // takes row 2.
    std::vector<int> out;
    if (flat) {
        int byAge[3] = {};
        // The three slots start at zero, so a slot that gets no id counts as a category without a
        // winner.
        GameFacade::topHorsesByAge(&byAge[0], &byAge[1], &byAge[2]);
        // This order is the page's row order, so a change to one needs the same change to the
        // other. A horse that wins two categories is listed twice, once for each row.
        for (int id : {GameFacade::topHorseId(false), GameFacade::topStayerId(false), GameFacade::topSprinterId(false),
                       byAge[0], byAge[1], byAge[2]})
            if (id != 0) out.push_back(id);
    }
    if (jumps) {
        int stages[facadeops::kJumpStageChampions] = {};
        GameFacade::topJumpersByStage(stages);
        // The overall jumper stands before the stage champions, as on the page.
        if (GameFacade::topJumperId(false) != 0) out.push_back(GameFacade::topJumperId(false));
        for (int id : stages)
            if (id != 0) out.push_back(id);
    }
    return out;
}

class TipstersAwards : public InfoWorldWindow {};

TEST_F(TipstersAwards, TheTipsLinkOpensTheFiveTipstersAndBackLeaves) {
    open(kScreenStableMenu);
    settle();
    g_frameInput = FrameInput{};
    // The link is followed by handing its tab number straight to the menu bar. The input is
    // cleared first so that nothing left from settling the stable menu acts along with it.
    g_frameInput.tab = 172;
    ASSERT_TRUE(handleMenuBar());
    settle();
    ASSERT_EQ(g_screenId, kScreenTipsters);
    frame("tipsters.png");
    // Tipsters are numbered from 1, so the loop covers 1 to 5.
    for (int i = 1; i <= 5; ++i) {
        TipsterView t{};
        ASSERT_TRUE(GameFacade::getTipsterView(t, i)) << i;
        EXPECT_NE(t.name, nullptr) << i;
    }
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

TEST_F(TipstersAwards, EveryCategoryWithAWinnerGetsARowThatOpensItsHorseAndTrainer) {
    // The Back step further down relies on the screen history, so the test starts with an empty
    // one.
    g_gui->clearHistory();
    open(kScreenAwards);
    settle();
    ASSERT_EQ(g_screenId, kScreenAwards);
    frame("awards.png");
    const std::vector<int> winners = expectedWinners(true, true);
    // An empty list would leave the loop below with nothing to check and make winners[0] invalid.
    ASSERT_FALSE(winners.empty());
    for (std::size_t k = 0; k < winners.size(); ++k) {
        // The vector counts from 0, but hover texts and g_awardLinks count from 1: winners[0]
        // belongs to hover text 1 and g_awardLinks[1].
        const int n = static_cast<int>(k) + 1;
        const GuiHoverText* name = g_gui->findHoverText(n);
        ASSERT_NE(name, nullptr) << n;
        EXPECT_EQ(name->text, GameFacade::horseName(static_cast<std::uint32_t>(winners[k]))) << n;
        EXPECT_EQ(g_awardLinks[n], winners[k]) << n;
    }
    // The number after the last winner must be unused, which catches a row drawn for a category
    // without one.
    EXPECT_EQ(g_gui->findHoverText(static_cast<int>(winners.size()) + 1), nullptr);
    // Both codes before either season ends: the jumps rows stand in the right half.
    const GuiHoverText* first = g_gui->findHoverText(1);
    // The last row is a jumps row only if some jumps category has a winner, so the right half
    // check needs a world where jumps have been raced.
    const GuiHoverText* last = g_gui->findHoverText(static_cast<int>(winners.size()));
    EXPECT_LT(first->x, g_gameWidth / 2);
    EXPECT_GT(last->x, g_gameWidth / 2);
    EXPECT_LE(last->x + last->width, g_gameWidth);

    ASSERT_TRUE(clickHover(1));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_handOver.id, winners[0]);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenAwards);
    HorseView horse{};
    ASSERT_TRUE(GameFacade::getHorseView(horse, winners[0]));
    // Hover text 21 is the trainer in the first row; the horse names are numbered from 1.
    ASSERT_TRUE(clickHover(21));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, horse.trainerId);
}

TEST_F(TipstersAwards, TheRaceTablePageHasNothingOfItsOwnAndBackLeaves) {
    open(kScreenStableMenu);
    settle();
    // The page is pushed from the stable menu, which is where the back key must lead.
    pushScreen(kScreenHorseRaceTable);
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseRaceTable);
    EXPECT_FALSE(g_gui->hasTable(3));
    frame("horse_race_table.png");
    // The back key, as the window's key callback leaves it.
    g_lastReleasedKey = kKeyBack;
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

class FlatOnlyAwards : public InfoWorldWindow {
protected:
    // Turning jumps racing off leaves the awards page with the flat categories alone.
    bool jumpsRacing() const override { return false; }
};

TEST_F(FlatOnlyAwards, OneCentredColumnOfAtMostSixRows) {
    open(kScreenAwards);
    settle();
    ASSERT_EQ(g_screenId, kScreenAwards);
    frame("awards_flat_only.png");
    const std::vector<int> winners = expectedWinners(true, false);
    ASSERT_FALSE(winners.empty());
    // Three overall flat categories and three age groups give six rows at most.
    ASSERT_LE(winners.size(), 6u);
    for (std::size_t k = 0; k < winners.size(); ++k) {
        const GuiHoverText* name = g_gui->findHoverText(static_cast<int>(k) + 1);
        ASSERT_NE(name, nullptr);
        // The scale 750 / 750 is 1, so names start 290 left of the middle: in a window 1280 wide,
        // 640 - 350 + 60 = 350.
        EXPECT_EQ(name->x, g_gameWidth / 2 - 350 + 60 * 750 / 750);
    }
    EXPECT_EQ(g_gui->findHoverText(static_cast<int>(winners.size()) + 1), nullptr);
}

class FirstDayAwards : public FirstDayWindow {};

TEST_F(FirstDayAwards, BeforeAnyRaceThePagesShowWithoutGarbage) {
    open(kScreenAwards);
    settle();
    ASSERT_EQ(g_screenId, kScreenAwards);
    const std::vector<int> winners = expectedWinners(true, true);
    // With no winners at all this looks for hover text 1, so even a single stray row fails.
    EXPECT_EQ(g_gui->findHoverText(static_cast<int>(winners.size()) + 1), nullptr);
    frame("awards_first_day.png");
    open(kScreenTipsters);
    settle();
    ASSERT_EQ(g_screenId, kScreenTipsters);
    frame("tipsters_first_day.png");
}

}  // namespace
