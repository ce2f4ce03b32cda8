// The retained jockeys screen in a real window: an apprentice hired and a jockey retained and
// fired through its buttons (the jockey and the money move once), refusals that move nothing and
// keep the selection, and row clicks that still find their jockey after a sort and a scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "screens/raceday/retained_jockeys_screen.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using screentest::TrainerGameWindow;

// Each test puts the world's jockeys into a known state, opens the screen, and drives it with row
// clicks and button presses. Results are checked on three sides: the facade's view, the live
// jockey and trainer objects, and the rebuilt tables. The selection, scroll and sort live outside
// the fixture, so the view is reset before the screen opens. A click only queues the rebuild, so
// settle() must run before the new tables or buttons are read.
class RetainedJockeys : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before the game is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        resetRetainedJockeysView();
        // Both of the player's places are emptied, so the first screen shows "None" and a hire or
        // retainer is not refused for a full place.
        GameFacade::releaseFirstJockey(1);
        GameFacade::releaseClaimingJockey(1);
        trainer().setCash(3000000);
        // Two free flat apprentices at the top of the home region's list.
        for (int id : GameFacade::retainableJockeys(0)) {
            gc::jockey& j = jockey(id);
            // Leaves out jockeys with any tie to a trainer and jump jockeys; those that remain are
            // turned into apprentices by the lines below.
            if (j.retainer != nullptr || j.attachedTrainer != nullptr || j.isJumpsJockey != 0) continue;
            j.isApprentice = 1;
            j.careerWins[0] = 4;
            j.availableForHire = 1;
            apprentices.push_back(id);
            if (apprentices.size() == 2) break;
        }
        // The tests index both entries, so a world with fewer free jockeys must stop here.
        ASSERT_EQ(apprentices.size(), 2u);
    }
    static gc::trainer& trainer() { return *GameFacade::playerTrainer(1); }
    static gc::jockey& jockey(int id) { return *gWorld.jockey(id); }
    static TrainerView view() {
        TrainerView t{};
        EXPECT_TRUE(GameFacade::getPlayerView(&t, nullptr, 1));
        return t;
    }
    // Turns a position in the facade's list into a table row counted from 1: in {40, 17, 23}, id
    // 17 is row 2. It gives 0 when the id is absent, and holds only while the table keeps the
    // list's order, so not after a sort.
    static std::int32_t rowOf(const std::vector<int>& list, int id) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == id) return static_cast<std::int32_t>(i) + 1;
        return 0;
    }
    // A senior jockey nobody retains, with the retainer fee given.
    static int freeSenior(int fee) {
        for (int id : GameFacade::retainableJockeys(0)) {
            gc::jockey& j = jockey(id);
            if (j.retainer != nullptr || j.attachedTrainer != nullptr || j.isApprentice != 0 || j.isJumpsJockey != 0)
                continue;
            // Changes the live jockey, so the amount taken later is known exactly. A result of 0
            // means nobody qualified, and callers check for it.
            j.retainerFee = fee;
            return id;
        }
        return 0;
    }
    static std::string cell(std::int32_t table, std::int32_t row, std::int32_t column) {
        const char* t = g_gui->tableCellText(table, row, column);
        return t ? t : "";
    }
    static std::string openMessage() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    // The first trainer in the home region not run by a player, used as the rival yard. Empty
    // slots in the table are skipped.
    static gc::trainer* otherTrainer() {
        for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers)
            if (t != nullptr && !t->isPlayer()) return t;
        return nullptr;
    }
    // Runs a pending rebuild and the held frame after it, so that the next frame reads input.
    static void settle() {
        // The limit of four keeps a screen that asks for a redraw on every frame from hanging the
        // test.
        for (int i = 0; i < 4 && g_redraw; ++i) frame();
        frame();
    }
    // Clicks and lets the screen rebuild.
    static void click(std::int32_t table, std::int32_t row, std::int32_t column) {
        ASSERT_TRUE(clickCell(table, row, column));
        settle();
    }
    // For commands expected to succeed. The refusal test calls clickButton directly instead, so
    // that it reads the message box before further frames run.
    static void press(std::int32_t button) {
        ASSERT_TRUE(clickButton(button));
        settle();
    }
    // A name cell starts with the jockey's name, or as much of it as the column holds.
    static bool showsName(const std::string& text, int jockeyId) {
        const std::string name = GameFacade::jockeyName(jockeyId);
        const std::size_t at = text.find_first_not_of(' ');
        if (at == std::string::npos) return false;
        std::string shown = text.substr(at);
        // Removes the mark of a shortened name: " Ann O..." becomes "Ann O", which is a start of
        // "Ann Oak".
        if (shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0) shown.resize(shown.size() - 3);
        // An empty text is a start of every name and would match any jockey.
        if (shown.empty()) return false;
        // Works both ways: the column may cut the name short, or the cell may carry more text
        // after the full name.
        return name.compare(0, shown.size(), shown) == 0 || shown.compare(0, name.size(), name) == 0;
    }
    void openScreen() {
        open(kScreenRetainedJockeys);
        ASSERT_EQ(g_screenId, kScreenRetainedJockeys);
    }
    std::vector<int> apprentices;
};

TEST_F(RetainedJockeys, HireRetainAndFireMoveTheJockeyAndTheMoneyOnce) {
    openScreen();
    // In these checks state 1 is a hidden button and 4 one that is shown and can be pressed.
    for (std::int32_t b : {kButtonHireApprentice, kButtonRetainJockey, kButtonFireJockey, kButtonFireApprentice})
        EXPECT_EQ(g_gui->buttonState(b), 1) << "nothing chosen: button " << b << " hidden";
    EXPECT_EQ(cell(kRetainerTable, 1, kRetainerJockeyColumn), "None");
    EXPECT_FALSE(g_gui->hasBullet(kAutobookBullet));

    const std::int32_t row = rowOf(GameFacade::availableApprentices(0), apprentices[0]);
    ASSERT_GT(row, 0);
    click(kApprenticeTable, row, kJockeyNameColumn);
    EXPECT_EQ(g_selectedJockey, apprentices[0]);
    EXPECT_EQ(g_gui->buttonState(kButtonHireApprentice), 4);
    // The selection decides which button appears: an apprentice can be hired but not retained.
    EXPECT_EQ(g_gui->buttonState(kButtonRetainJockey), 1);
    frame("retained_jockeys_selected.png");
    press(kButtonHireApprentice);
    EXPECT_EQ(view().claimingJockeyId, apprentices[0]);
    EXPECT_EQ(jockey(apprentices[0]).attachedTrainer, &trainer());
    EXPECT_EQ(g_selectedJockey, 0);
    // Taking on an apprentice costs nothing, so the whole 3000000 is still there for the retainer
    // check.
    EXPECT_EQ(trainer().cash(), 3000000);
    EXPECT_TRUE(showsName(cell(kRetainerTable, 1, kRetainerApprenticeColumn), apprentices[0]));
    EXPECT_EQ(g_gui->buttonState(kButtonFireApprentice), 4);

    const int senior = freeSenior(2500);
    ASSERT_NE(senior, 0);
    const std::int32_t seniorRow = rowOf(GameFacade::retainableJockeys(0), senior);
    // Brings the row to the top of the table, since a row scrolled out of sight cannot be clicked.
    g_gui->scrollTableRows(kRetainableTable, seniorRow - 1);
    frame();
    click(kRetainableTable, seniorRow, kJockeyNameColumn);
    ASSERT_EQ(g_selectedJockey, senior);
    // Counted before the press, so that exactly one new entry proves the fee was booked once,
    // along with the drop in cash to 2997500.
    const int ledger = trainer().ledgerCount();
    press(kButtonRetainJockey);
    EXPECT_EQ(view().firstJockeyId, senior);
    EXPECT_EQ(trainer().cash(), 3000000 - 2500);
    EXPECT_EQ(trainer().ledgerCount(), ledger + 1);
    // Rebuilt, the jockey can only be fired: no second fee.
    EXPECT_EQ(g_gui->buttonState(kButtonRetainJockey), 1);
    EXPECT_EQ(g_gui->buttonState(kButtonFireJockey), 4);
    EXPECT_TRUE(showsName(cell(kRetainerTable, 1, kRetainerJockeyColumn), senior));
    frame("retained_jockeys.png");

    // The autobook bullet exists only while a jockey is retained; it was absent when the screen
    // first opened.
    ASSERT_TRUE(g_gui->hasBullet(kAutobookBullet));
    ASSERT_TRUE(clickBullet(kAutobookBullet));
    settle();
    EXPECT_EQ(GameFacade::autobookRetainer(1), 1);
    press(kButtonFireJockey);
    EXPECT_EQ(view().firstJockeyId, 0);
    EXPECT_EQ(jockey(senior).retainer, nullptr);
    // Autobooking was switched on just above, so this shows that firing the jockey clears it and
    // does not leave it for the next one.
    EXPECT_EQ(GameFacade::autobookRetainer(1), 0);
    EXPECT_FALSE(g_gui->hasBullet(kAutobookBullet));
    EXPECT_EQ(cell(kRetainerTable, 1, kRetainerJockeyColumn), "None");
    // Firing gives no refund and takes no further fee.
    EXPECT_EQ(trainer().cash(), 3000000 - 2500);

    press(kButtonFireApprentice);
    EXPECT_EQ(view().claimingJockeyId, 0);
    EXPECT_EQ(jockey(apprentices[0]).attachedTrainer, nullptr);
}

TEST_F(RetainedJockeys, RefusedCommandsMoveNothingAndKeepTheSelection) {
    gc::trainer* other = otherTrainer();
    ASSERT_NE(other, nullptr);
    jockey(apprentices[1]).setAttachedTrainer(other);
    // Set after the attachment, so the jockey is on the list whatever the setter does to this
    // flag.
    jockey(apprentices[1]).availableForHire = 1;   // listed, but another yard's
    openScreen();
    const std::int32_t row = rowOf(GameFacade::availableApprentices(0), apprentices[1]);
    ASSERT_GT(row, 0);
    click(kApprenticeTable, row, kJockeyNameColumn);
    ASSERT_EQ(g_selectedJockey, apprentices[1]);
    frame("retained_jockeys_attached.png");
    ASSERT_TRUE(clickButton(kButtonHireApprentice));
    EXPECT_EQ(openMessage(), "This apprentice is attached to another trainer.");
    // Closes the message box, which would otherwise stay open over the checks and clicks that
    // follow.
    g_gui->resetState();
    frame();
    EXPECT_EQ(view().claimingJockeyId, 0);
    EXPECT_EQ(jockey(apprentices[1]).attachedTrainer, other);
    EXPECT_EQ(g_selectedJockey, apprentices[1]);

    // A jockey another yard retains between the choice and the click.
    const int senior = freeSenior(1800);
    ASSERT_NE(senior, 0);
    // Chosen directly, without a row click; opening the screen then builds its buttons for this
    // selection.
    g_selectedJockey = senior;
    openScreen();
    ASSERT_EQ(g_gui->buttonState(kButtonRetainJockey), 4);
    // Changed after the screen was built, so the Retain button still stands there. The command
    // itself has to notice the new retainer, as the button's state no longer tells.
    jockey(senior).setRetainer(other);
    ASSERT_TRUE(clickButton(kButtonRetainJockey));
    EXPECT_EQ(openMessage(), "This jockey is retained by another trainer.");
    g_gui->resetState();
    EXPECT_EQ(view().firstJockeyId, 0);
    EXPECT_EQ(trainer().cash(), 3000000);
    EXPECT_EQ(g_selectedJockey, senior);
    // Undoes both ties to the other trainer, so the changed jockeys do not stay with that yard in
    // the world.
    jockey(senior).setRetainer(nullptr);
    jockey(apprentices[1]).setAttachedTrainer(nullptr);
}

TEST_F(RetainedJockeys, AfterASortAndAScrollARowClickChoosesTheJockeyItShows) {
    const std::vector<int> listed = GameFacade::retainableJockeys(0);
    // The table needs enough rows to scroll nine of them away and still fill its view.
    ASSERT_GT(listed.size(), 20u);
    for (std::int32_t column : {1, 2, 4, 5}) {
        openScreen();
        DataTable* t = g_gui->findTable(kRetainableTable);
        ASSERT_NE(t, nullptr);
        const TableColumn& heading = t->columns[static_cast<std::size_t>(column)];
        clickAt(heading.left + 3, t->headerTop + t->headerHeight / 2);
        frame();
        g_gui->scrollTableRows(kRetainableTable, 9);
        frame();
        // Looked up again because the sort and the frames may have rebuilt the table, leaving the
        // earlier pointer stale.
        t = g_gui->findTable(kRetainableTable);
        ASSERT_GT(t->scrollOffset, 0) << column;
        // The offset is in pixels, so dividing by the row step gives the number of rows above the
        // view. After scrolling nine, the top row in view is rows[10], as rows count from 1.
        const std::int32_t first = t->scrollOffset / t->rowStep();
        // The reference points into the current table, so it is used before settle() can rebuild
        // the screen.
        const TableRow& shown = *t->rows[static_cast<std::size_t>(first + 1)];
        // A row's tag is its place in the unsorted list, counted from 1, and it travels with the
        // row through a sort: tag 14 means listed[13], wherever the row now stands.
        const int expected = listed[static_cast<std::size_t>(shown.tag) - 1];
        const TableColumn& name = t->columns[kJockeyNameColumn];
        // The middle of the top visible row. With a step of 20 and an offset of 180, first is 9
        // and the sum is 180 + 10 - 180, so 10 pixels below the start of the rows.
        clickAt(name.left + 2, t->y + t->extraTop + first * t->rowStep() + t->rowStep() / 2 - t->scrollOffset);
        EXPECT_EQ(g_selectedJockey, expected) << "column " << column;
        EXPECT_TRUE(showsName(shown.cells[kJockeyNameColumn].text, expected)) << column << ": " << shown.cells[1].text;
        // The scroll and the selection come back with the screen, until the view is reset.
        settle();
        EXPECT_EQ(g_selectedJockey, expected) << column;
        const DataTable* rebuilt = g_gui->findTable(kRetainableTable);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->scrollOffset / rebuilt->rowStep(), 9) << column;
        // Otherwise the next column's pass would open with this one's scroll and selection, and
        // its checks could pass on what was left over.
        resetRetainedJockeysView();
    }
}

}  // namespace
