// The player horses page in a real window over a game raced for part of a season, with horses
// moved into the player's yard: opened from the top horses page, the list equal to the facade's
// entries, sorted by its headers, a clicked horse's panel and runs drawn in place, the owned-only
// form and the code toggle, Back; and the page on a first day with an empty yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "facade/views/owned_horse_entry_view.h"
#include "facade/views/run_view.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/player_horses_screen.h"
#include "screens/stable/day_flow.h"
#include "tests/facade/player_owner.h"
#include "tests/screens/info_world_b.h"
#include "tools/common/big_yard.h"

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

constexpr int kHorsesTab = 5;
constexpr int kButtonPlayerHorses = 180;

std::string cellText(int table, int row, int column) {
    const char* t = g_gui->tableCellText(table, row, column);
    return t ? t : "";
}

int tagAt(int position) {
    DataTable* t = g_gui->findTable(1);
    return t && position >= 1 && position <= t->rowCount ? t->rows[static_cast<std::size_t>(position)]->tag : 0;
}

OwnedHorseEntryView entry(int n, int code, bool alt) {
    OwnedHorseEntryView e{};
    if (alt) GameFacade::getOwnedHorseEntryAlt(e, n, code);
    else GameFacade::getOwnedHorseEntry(e, n, code);
    return e;
}

class PlayerHorses : public InfoWorldWindow {
protected:
    void SetUp() override {
        InfoWorldWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_playerOwnedOnly = 0;
        ASSERT_GE(growPlayerYard(1, 30), 20);
    }
    void TearDown() override {
        g_playerOwnedOnly = 0;
        InfoWorldWindow::TearDown();
    }
    // From the stable menu's Horses tab to the top horses page, then its player horses button.
    void openPage() {
        openFromBar(kHorsesTab);
        ASSERT_EQ(g_screenId, kScreenHallOfFame);
        ASSERT_TRUE(clickButton(kButtonPlayerHorses));
        settle();
        ASSERT_EQ(g_screenId, kScreenPlayerHorses);
    }
    static void clickHeaderOf(int column) {
        DataTable* t = g_gui->findTable(1);
        ASSERT_NE(t, nullptr);
        clickAt(t->columns[static_cast<std::size_t>(column)].left + 4, t->headerTop + 4);
        settle();
    }
};

TEST_F(PlayerHorses, ListsTheFacadeEntriesAndAClickedHorseShowsItsPanelAndRuns) {
    openPage();
    const int rows = GameFacade::ownedListSize(0);
    ASSERT_GT(rows, 10);
    ASSERT_EQ(g_gui->tableRowCount(1), rows);
    frame("player_horses.png");
    for (int n : {1, 2, rows / 2, rows}) {
        const OwnedHorseEntryView e = entry(n, 0, false);
        const HorseView& h = e.horse;
        // Names and the two texts are cut to their columns with "..." when too wide.
        EXPECT_TRUE(showsWhole(cellText(1, n, 4), h.name ? h.name : "")) << n;
        EXPECT_TRUE(showsWhole(cellText(1, n, 2), e.firstText)) << cellText(1, n, 2) << " / " << e.firstText;
        EXPECT_TRUE(showsWhole(cellText(1, n, 5), e.secondText)) << cellText(1, n, 5) << " / " << e.secondText;
        EXPECT_EQ(cellText(1, n, 7), std::to_string(h.wins[0]) + "/" + std::to_string(h.runs[0]));
        EXPECT_EQ(cellText(1, n, 8), std::string(GameFacade::currencySymbol()) + std::to_string(h.prizeMoney[0]));
        EXPECT_EQ(cellText(1, n, 10), std::string(GameFacade::numberOrDashText(h.officialRating[0])));
    }

    // The horse with the most career wins among the rows shown, so that its runs table has rows.
    int best = 1;
    for (int n = 2; n <= std::min(rows, 15); ++n)
        if (entry(n, 0, false).horse.wins[0] > entry(best, 0, false).horse.wins[0]) best = n;
    const OwnedHorseEntryView chosen = entry(best, 0, false);
    ASSERT_TRUE(clickCell(1, best, 4));
    settle();
    EXPECT_EQ(g_screenId, kScreenPlayerHorses);
    EXPECT_EQ(g_ownedHorseRow, best);
    EXPECT_EQ(g_horseView.id, chosen.horse.id);
    ASSERT_NE(g_gui->findTable(2), nullptr);
    EXPECT_EQ(g_gui->findTable(2)->captionText, std::string(chosen.horse.name ? chosen.horse.name : ""));
    int runs = 0;
    for (RunView v{}; GameFacade::getHorseRunView(v, chosen.runHistoryKey, runs + 1);) ++runs;
    ASSERT_EQ(g_gui->tableRowCount(3), runs);
    if (runs > 0) {
        RunView first{};
        GameFacade::getHorseRunView(first, chosen.runHistoryKey, 1);
        EXPECT_EQ(cellText(3, 1, 1), std::string(first.dateText));
        // A long course name is cut to its column like the names above.
        EXPECT_TRUE(showsWhole(cellText(3, 1, 4), GameFacade::courseName(first.course)))
            << cellText(3, 1, 4) << " / " << GameFacade::courseName(first.course);
    }
    frame("player_horses_chosen.png");

    // Each header sorts the list; the first row shown then opens its own horse in the panel.
    for (int column : {1, 2, 3, 4, 7, 9, 10}) {
        clickHeaderOf(column);
        const int tag = tagAt(1);
        ASSERT_GE(tag, 1) << column;
        ASSERT_TRUE(clickCell(1, 1, 4));
        settle();
        EXPECT_EQ(g_ownedHorseRow, tag) << column;
        EXPECT_EQ(g_horseView.id, entry(tag, 0, false).horse.id) << column;
        EXPECT_EQ(g_gui->findTable(2)->captionText, cellText(1, 1, 4)) << column;
    }
    // Sorting by wins puts a horse with the most wins first, one way or the other.
    int most = 0;
    for (int n = 1; n <= rows; ++n) most = std::max(most, entry(n, 0, false).horse.wins[0]);
    clickHeaderOf(7);
    if (entry(tagAt(1), 0, false).horse.wins[0] != most) clickHeaderOf(7);
    EXPECT_EQ(entry(tagAt(1), 0, false).horse.wins[0], most);

    // Back goes to the page that opened this one.
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenHallOfFame);
}

TEST_F(PlayerHorses, TheOwnedOnlyFormAndTheCodeToggleRebuildTheList) {
    // One owner of the yard becomes a player owner.
    gc::owner* marked = markPlayerOwnerInYard();
    ASSERT_NE(marked, nullptr);
    openPage();
    ASSERT_TRUE(clickCell(1, 1, 4));
    settle();
    ASSERT_NE(g_gui->findTable(2), nullptr);

    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_playerOwnedOnly, 1);
    const int owned = GameFacade::ownedListSizeAlt(0);
    ASSERT_GT(owned, 0);
    ASSERT_LT(owned, GameFacade::ownedListSize(0));
    EXPECT_EQ(g_gui->tableRowCount(1), owned);
    // The rebuilt list shows no chosen horse until one is clicked again.
    EXPECT_EQ(g_gui->findTable(2), nullptr);
    EXPECT_EQ(g_ownedHorseRow, 0);
    const int ownerId = entry(1, 0, true).horse.ownerId;
    for (int n = 1; n <= owned; ++n) {
        const OwnedHorseEntryView e = entry(n, 0, true);
        EXPECT_EQ(cellText(1, n, 4), std::string(e.horse.name ? e.horse.name : "")) << n;
        EXPECT_EQ(e.horse.ownerId, ownerId) << n;
        EXPECT_EQ(cellText(1, n, 5), std::string(GameFacade::ownerName(ownerId))) << n;
    }
    frame("player_horses_owned_only.png");

    // The jumps view: its own list, no graded-wins column.
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    EXPECT_EQ(g_codeToggle, 1);
    EXPECT_EQ(g_gui->tableRowCount(1), GameFacade::ownedListSizeAlt(1));
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_playerOwnedOnly, 0);
    const int jumps = GameFacade::ownedListSize(1);
    EXPECT_EQ(g_gui->tableRowCount(1), jumps);
    EXPECT_EQ(g_gui->findTable(1)->columns[9].width, 0);
    for (int n = 1; n <= jumps; ++n) {
        const OwnedHorseEntryView e = entry(n, 1, false);
        EXPECT_EQ(cellText(1, n, 7), std::to_string(e.horse.wins[1]) + "/" + std::to_string(e.horse.runs[1])) << n;
        EXPECT_EQ(cellText(1, n, 9), "") << n;
    }
    frame("player_horses_jumps.png");
    marked->isPlayerOwner = 0;
}

class PlayerHorsesFirstDay : public FirstDayWindow {};

TEST_F(PlayerHorsesFirstDay, AnEmptyYardShowsAnEmptyListAndTheTopHorsesPageRefusesIt) {
    g_playerOwnedOnly = 0;
    gc::trainer* me = GameFacade::playerTrainer(1);
    ASSERT_NE(me, nullptr);
    if (me->yardSize() == 0) {
        openFromBar(kHorsesTab);
        ASSERT_EQ(g_screenId, kScreenHallOfFame);
        ASSERT_TRUE(clickButton(kButtonPlayerHorses));
        settle();
        EXPECT_EQ(g_screenId, kScreenHallOfFame);
    }
    // Shown directly (a loaded game may land here), every form is an empty list.
    open(kScreenPlayerHorses);
    settle();
    ASSERT_EQ(g_screenId, kScreenPlayerHorses);
    EXPECT_EQ(g_gui->tableRowCount(1), GameFacade::ownedListSize(0));
    frame("player_horses_first_day.png");
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_gui->tableRowCount(1), GameFacade::ownedListSizeAlt(0));
    EXPECT_EQ(g_gui->findTable(2), nullptr);
    g_playerOwnedOnly = 0;
}

}  // namespace
