// The top horses page in a real window over a game raced for part of a season: opened from the
// menu bar with the default filters, ranked by the facade's figures, sorted by its headers, rows
// opening the horse, its form and its trainer, Back to the same page, the filters and the code.
#include <gtest/gtest.h>

#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/menu_bar.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/rankings_lists.h"
#include "screens/stable/hall_of_fame_screen.h"
#include "tests/screens/info_world_b.h"

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

constexpr int kHorsesTab = 5;

class HallOfFame : public InfoWorldWindow {
protected:
    void SetUp() override {
        InfoWorldWindow::SetUp();
        for (auto& player : g_hofFilters)
            for (auto& b : player) b = 0;
    }
    static HorseView horse(int id) {
        HorseView h{};
        GameFacade::getHorseView(h, id);
        return h;
    }
    static int tagAt(int position) {
        DataTable* t = g_gui->findTable(1);
        return t && position >= 1 && position <= t->rowCount ? t->rows[static_cast<std::size_t>(position)]->tag : 0;
    }
};

TEST_F(HallOfFame, DefaultFiltersRankBySeasonEarningsAndRowsOpenWhatTheyName) {
    openFromBar(kHorsesTab);
    ASSERT_EQ(g_screenId, kScreenHallOfFame);
    EXPECT_EQ(g_rankRegion, GameFacade::homeRegion());
    // A player who never chose gets season earnings, both sexes and all ages.
    for (int b : {1, 4, 5, 10}) EXPECT_EQ(g_hofFilters[1][b], 1) << b;
    for (int b : {2, 3, 6, 7, 8, 9, 11}) EXPECT_EQ(g_hofFilters[1][b], 0) << b;
    ASSERT_EQ(g_hofHorseIds.size(), 100u);
    EXPECT_EQ(g_gui->tableRowCount(1), 100);
    frame("hall_of_fame.png");
    for (std::size_t k = 1; k < g_hofHorseIds.size(); ++k)
        EXPECT_GE(horse(g_hofHorseIds[k - 1]).prizeMoney[2], horse(g_hofHorseIds[k]).prizeMoney[2]) << k;
    const HorseView top = horse(g_hofHorseIds[0]);
    EXPECT_GT(top.prizeMoney[2], 0);
    EXPECT_EQ(std::string(g_gui->tableCellText(1, 1, 7)), std::string(GameFacade::currencySymbol()) + std::to_string(top.prizeMoney[2]));
    EXPECT_EQ(std::string(g_gui->tableCellText(1, 1, 6)), std::to_string(top.wins[2]) + "/" + std::to_string(top.runs[2]));

    // Each header sorts; the first row shown then opens its own horse, and Back keeps the page.
    for (int column : {1, 3, 5, 6, 9, 10, 11}) {
        DataTable* t = g_gui->findTable(1);
        ASSERT_NE(t, nullptr);
        clickAt(t->columns[static_cast<std::size_t>(column)].left + 4, t->headerTop + 4);
        settle();
        const int tag = tagAt(1);
        ASSERT_TRUE(clickCell(1, 1, 3));
        EXPECT_EQ(g_screenId, kScreenHorseData) << column;
        EXPECT_EQ(g_handOver.id, g_hofHorseIds[static_cast<std::size_t>(tag - 1)]) << column;
        settle();
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        ASSERT_EQ(g_screenId, kScreenHallOfFame) << column;
    }
    // The trainer and the form of the top row.
    const int tag = tagAt(1);
    const int id = g_hofHorseIds[static_cast<std::size_t>(tag - 1)];
    ASSERT_TRUE(clickCell(1, 1, 4));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, horse(id).trainerId);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_TRUE(clickCell(1, 1, 2));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(g_formSearchName, GameFacade::horseName(static_cast<std::uint32_t>(id)));
}

TEST_F(HallOfFame, FiltersKeepAChoiceInEachGroupAndAllAgesTicksTheAges) {
    openFromBar(kHorsesTab);
    ASSERT_EQ(g_screenId, kScreenHallOfFame);
    // Rating ranks by rating; only one category stays chosen.
    ASSERT_TRUE(clickBullet(3));
    settle();
    EXPECT_EQ(g_hofFilters[1][3], 1);
    EXPECT_EQ(g_hofFilters[1][1], 0);
    for (std::size_t k = 1; k < g_hofHorseIds.size(); ++k)
        EXPECT_GE(horse(g_hofHorseIds[k - 1]).officialRating[0], horse(g_hofHorseIds[k]).officialRating[0]) << k;
    // Both sexes off: males come back.
    ASSERT_TRUE(clickBullet(4));
    settle();
    ASSERT_TRUE(clickBullet(5));
    settle();
    EXPECT_EQ(g_hofFilters[1][4], 1);
    EXPECT_EQ(g_hofFilters[1][5], 0);
    for (int id : g_hofHorseIds) EXPECT_LE(horse(id).sex, 3) << id;
    // All ages off, then on again: the four age bullets tick with it.
    ASSERT_TRUE(clickBullet(10));
    settle();
    ASSERT_TRUE(clickBullet(10));
    settle();
    for (int b = 6; b <= 10; ++b) EXPECT_EQ(g_hofFilters[1][b], 1) << b;
    frame("hall_of_fame_filtered.png");
}

TEST_F(HallOfFame, TheJumpsViewRanksByJumpsFiguresAndHidesTheGroupColumn) {
    openFromBar(kHorsesTab);
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    ASSERT_EQ(g_screenId, kScreenHallOfFame);
    EXPECT_EQ(g_codeToggle, 1);
    ASSERT_FALSE(g_hofHorseIds.empty());
    for (std::size_t k = 1; k < g_hofHorseIds.size(); ++k)
        EXPECT_GE(horse(g_hofHorseIds[k - 1]).prizeMoney[3], horse(g_hofHorseIds[k]).prizeMoney[3]) << k;
    DataTable* t = g_gui->findTable(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns[10].width, 0);
    frame("hall_of_fame_jumps.png");
}

class FirstDayHallOfFame : public FirstDayWindow {};

TEST_F(FirstDayHallOfFame, NoRunsYetTheListHoldsHorsesWithoutEarnings) {
    findScreen(kScreenHallOfFame)->reset();
    open(kScreenHallOfFame);
    settle();
    ASSERT_EQ(g_screenId, kScreenHallOfFame);
    for (int k = 1; k <= std::min(5, g_gui->tableRowCount(1)); ++k)
        EXPECT_EQ(std::string(g_gui->tableCellText(1, k, 6)), "0/0");
    // No horses in the player's lists: the hall of fame button says so.
    ASSERT_TRUE(clickButton(180));
    settle();
    EXPECT_EQ(g_screenId, kScreenHallOfFame);
    EXPECT_FALSE(g_gui->noMessageOpen());
    frame("hall_of_fame_first_day.png");
}

}  // namespace
