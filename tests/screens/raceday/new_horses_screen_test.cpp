// The new horses screen in a real window, with the world's two season lists filled: the tabs
// carry the list lengths and switch tables, and a row clicked after a sort opens its own horse
// or trainer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/game_flow.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/world/left_racing_list.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"
#include "screens/raceday/new_horses_screen.h"
#include "tests/screens/betting_screens_window.h"

namespace {

using screentest::BettingScreensWindow;

class NewHorses : public BettingScreensWindow {
protected:
    void SetUp() override {
        BettingScreensWindow::SetUp();
        if (!g_gui || HasFatalFailure()) return;
        gNewHorseList.clear();
        for (int id = 1, added = 0; id <= GameFacade::horseSlotCount() && added < 30; ++id)
            if (GameFacade::isLiveHorseSlot(id)) {
                (added < 25 ? gNewHorseList : leavers()).append(id);
                ++added;
            }
        g_newHorsesTab = 1;
        resetNewHorsesView();
    }
    void TearDown() override {
        gNewHorseList.clear();
        leavers().clear();
        BettingScreensWindow::TearDown();
    }
    static gc::leftRacingList& leavers();
    static void clickTab(int n) {
        FramedPanel* p = g_gui->findPanel(8);
        ASSERT_NE(p, nullptr);
        clickAt(p->tabX[static_cast<std::size_t>(n)] + p->tabWidths[static_cast<std::size_t>(n)] / 2,
                (p->tabTop + p->stripBottom) / 2);
        settle();
    }
    // Sorts a table by a column's header and answers the name shown first.
    static std::string sortBy(int tableId, int column) {
        DataTable* t = g_gui->findTable(tableId);
        if (!t) return {};
        clickAt(t->columns[static_cast<std::size_t>(column)].left + 4, t->headerTop + 4);
        settle();
        return t->cell(1, 1)->text;
    }
};

TEST_F(NewHorses, TabsSwitchTablesAndSortedRowsOpenTheirOwnHorse) {
    open(kScreenNewHorses);
    settle();
    ASSERT_EQ(g_screenId, kScreenNewHorses);
    FramedPanel* panel = g_gui->findPanel(8);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tabLabels[1], "New horses (25)");
    EXPECT_EQ(panel->tabLabels[2], "Horses no longer racing (5)");
    ASSERT_TRUE(g_gui->hasTable(1));
    EXPECT_EQ(g_gui->tableRowCount(1), 25);
    frame("new_horses.png");

    // After a sort by trainer, the first shown row opens the horse of that row.
    sortBy(1, 2);
    DataTable* t = g_gui->findTable(1);
    const std::string shown = t->cell(1, 1)->text;
    // The opened screen reads the horse handed over in the click's frame.
    ASSERT_TRUE(clickCell(1, 1, 1));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(t->truncated(GameFacade::horseName(static_cast<std::uint32_t>(g_handOver.id)), t->columns[1].width,
                           g_gui->fonts()),
              shown);
    settle();

    // The second tab: the leavers, whose trainer cell opens their trainer.
    open(kScreenNewHorses);
    settle();
    clickTab(2);
    EXPECT_EQ(g_newHorsesTab, 2);
    ASSERT_TRUE(g_gui->hasTable(2));
    EXPECT_FALSE(g_gui->hasTable(1));
    EXPECT_EQ(g_gui->tableRowCount(2), 5);
    frame("new_horses_left_racing.png");
    sortBy(2, 1);
    DataTable* left = g_gui->findTable(2);
    const int tag = left->rows[1]->tag;
    ASSERT_TRUE(clickCell(2, 1, 2));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, GameFacade::horseTrainerId(GameFacade::leaverHorseId(tag)));
}

TEST_F(NewHorses, EmptyListsShowZeroAndTheCloseButtonLeadsOn) {
    gNewHorseList.clear();
    leavers().clear();
    open(kScreenNewHorses);
    settle();
    FramedPanel* panel = g_gui->findPanel(8);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tabLabels[1], "New horses (0)");
    EXPECT_EQ(g_gui->tableRowCount(1), 0);
    ASSERT_TRUE(clickButton(62));
    settle();
    EXPECT_EQ(g_screenId, kScreenHorseOptions);
}

TEST_F(NewHorses, TheLeaversRatingColumnShowsTheFlatRatingOrDashes) {
    // Two leavers made to differ: one rated, one never rated.
    ASSERT_GE(leavers().size(), 2);
    gc::horse* rated = gWorld.horse(GameFacade::leaverHorseId(1));
    gc::horse* unrated = gWorld.horse(GameFacade::leaverHorseId(2));
    ASSERT_NE(rated, nullptr);
    ASSERT_NE(unrated, nullptr);
    rated->career.rating[0] = 87;
    unrated->career.rating[0] = -1;
    g_newHorsesTab = 2;
    open(kScreenNewHorses);
    settle();
    ASSERT_TRUE(g_gui->hasTable(2));
    EXPECT_STREQ(g_gui->tableCellText(2, 1, 5), "87");
    EXPECT_STREQ(g_gui->tableCellText(2, 2, 5), "---");
    DataTable* t = g_gui->findTable(2);
    EXPECT_GT(t->columns[5].width, 0);
}

gc::leftRacingList& NewHorses::leavers() { return gLeftRacingList; }

}  // namespace
