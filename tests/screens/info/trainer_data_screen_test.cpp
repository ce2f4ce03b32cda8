// The trainer data page after some weeks of racing: the player's own trainer and another, its
// tabs and tables against the facade's figures, sorting, the rows that open what they name,
// Back to the same page, the code toggle, a first day and the wider layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/horse/horse_slot.h"
#include "model/world/world.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/trainer_data_screen.h"
#include "tests/screens/info_world_a.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::InfoWorldA;

class TrainerData : public InfoWorldA {
protected:
    // The page keeps its tab, open entry, scroll and sort keys in globals that outlive a test.
    // They are put back to the summary tab and no sorting after the base class has built the
    // world, so the order of the tests does not matter.
    void SetUp() override {
        InfoWorldA::SetUp();
        g_trainerDataTab = 1;
        g_trainerEntryRow = 0;
        g_trainerHorsesScroll = 0;
        g_horseTableSortKey = g_followedHorsesSort = 0;
    }
    // Checks the trainer as well as the screen, since the page could be open and still show
    // somebody else.
    static void showTrainer(int trainer) {
        showFor(kScreenTrainerData, trainer);
        ASSERT_EQ(g_screenId, kScreenTrainerData);
        ASSERT_EQ(g_trainerDataTrainer, trainer);
    }
    // Tabs are found by value and not by position, because which tabs exist depends on the
    // trainer: the horses tab, value 2, can be absent. The panel's tab arrays are filled from
    // index 1.
    static void clickTab(int value) {
        FramedPanel* p = g_gui->findPanel(8);
        ASSERT_NE(p, nullptr);
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) {
                // Aims at the middle of the tab: one that starts at 100 and is 60 wide is clicked
                // at 130, halfway between the tab's top and the strip's bottom.
                clickAt(p->tabX[static_cast<std::size_t>(n)] + p->tabWidths[static_cast<std::size_t>(n)] / 2,
                        (p->tabTop + p->stripBottom) / 2);
                settle();
                return;
            }
        // Reached only when no tab has the value, as a match returns from inside the loop.
        FAIL() << "no tab " << value;
    }
    // An absent tab gives an empty string, which the tests use to check that a tab is not there.
    static std::string tabLabel(int value) {
        FramedPanel* p = g_gui->findPanel(8);
        if (!p) return {};
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) return p->tabLabels[static_cast<std::size_t>(n)];
        return {};
    }
    static TrainerView view(int trainer) {
        TrainerView t{};
        GameFacade::getTrainerView(t, trainer);
        return t;
    }
    static HorseView horse(int id) {
        HorseView h{};
        GameFacade::getHorseView(h, id);
        return h;
    }
    // The busiest computer trainer of the home region: notable runs first, then the most horses.
    static int busyTrainer() {
        // Starting from -1 lets even a trainer with a score of 0 be chosen, so the result 0 means
        // that the region has no computer trainer at all.
        int best = 0, most = -1;
        for (int n = 1; n <= homeTrainerCount(); ++n) {
            const int id = homeTrainer(n);
            TrainerView t{};
            // A nonzero playerOfTrainer marks a trainer run by a player, who is passed over.
            if (!GameFacade::getTrainerView(t, id) || GameFacade::playerOfTrainer(id) != 0) continue;
            // The 1000 puts notable runs ahead of yard size: 5 horses with a notable run score
            // 1005 and beat 80 horses without one, which score 80.
            const int score = t.inTrainingCount + (t.notableWinCount > 0 ? 1000 : 0);
            // The strict comparison keeps the earlier trainer when scores are equal, so the choice
            // is repeatable for the same world.
            if (score > most) {
                most = score;
                best = id;
            }
        }
        return best;
    }
};

TEST_F(TrainerData, OwnTrainerOnTheFirstDayShowsItsHorsesOnTheSummary) {
    const int own = GameFacade::playerTrainerId(1);
    showTrainer(own);
    const TrainerView t = view(own);
    // No followed horses and no notable runs yet: no horses tab, the horses on the summary.
    EXPECT_EQ(tabLabel(2), "");
    EXPECT_EQ(tabLabel(1), "Summary");
    EXPECT_FALSE(g_gui->hasTable(5)) << "no previous seasons in the first year";
    EXPECT_FALSE(g_gui->hasTable(3));
    ASSERT_TRUE(g_gui->hasTable(1));
    EXPECT_EQ(table(1)->rowCount, t.inTrainingCount);
    // The stable name is the player's to edit.
    ASSERT_NE(g_gui->findInputField(1), nullptr);
    EXPECT_STREQ(g_gui->inputFieldText(1), GameFacade::stableName(t.stableId));
    // The ranking line holds the facade's place and field.
    const std::string rank = std::to_string(GameFacade::trainerTablePlace(0, own)) + " of " +
                             std::to_string(GameFacade::rankedTrainerCount(false));
    // The place and the field size are looked for anywhere in the summary, for example "4 of 60",
    // so the words around them may change without breaking the test.
    EXPECT_NE(g_summaryText.find(rank), std::string::npos) << g_summaryText;
    EXPECT_EQ(g_summaryText.rfind("(Flat) ", 0), std::string::npos) << "one code played: no prefix";
    frame("trainer_data_first_day.png");
}

TEST_F(TrainerData, HorsesTableSortsOpensItsRowsAndBackKeepsThePage) {
    // Ninety days of racing give the chosen trainer the notable runs that table 3 needs.
    playDays(90);
    const int trainer = busyTrainer();
    ASSERT_NE(trainer, 0);
    showTrainer(trainer);
    const TrainerView t = view(trainer);
    EXPECT_EQ(tabLabel(2), "Horses in training (" + std::to_string(t.inTrainingCount) + ")");
    EXPECT_EQ(g_gui->findInputField(1), nullptr) << "another trainer's stable name is not editable";
    ASSERT_TRUE(g_gui->hasTable(3));
    EXPECT_EQ(table(3)->rowCount, t.notableWinCount);
    frame("trainer_data_summary.png");

    clickTab(2);
    EXPECT_EQ(g_trainerDataTab, 2);
    ASSERT_TRUE(g_gui->hasTable(1));
    DataTable* horses = table(1);
    ASSERT_EQ(horses->rowCount, t.inTrainingCount);
    // The figures of a handful of rows are the horse view's.
    for (int k : {1, t.inTrainingCount / 2, t.inTrainingCount}) {
        // The table has not been sorted yet in this test, so row k is still the yard's k-th horse.
        const HorseView h = horse(GameFacade::yardHorseRef(trainer, k));
        // Element 2 of the wins, runs and prize money is what the season column shows: 2 wins from
        // 7 runs begin with "2/7", then come two spaces and the money.
        const std::string season = std::to_string(h.wins[2]) + "/" + std::to_string(h.runs[2]) + "  " +
                                   GameFacade::currencySymbol() + std::to_string(h.prizeMoney[2]);
        EXPECT_EQ(cell(1, k, 4), horses->truncated(season, horses->columns[4].width, g_gui->fonts())) << k;
        // Six letters of the name are enough to recognise the horse, and a cell cut to its
        // column's width can still hold them.
        EXPECT_EQ(cell(1, k, 2).rfind(std::string(h.name).substr(0, 6), 0), 0u) << k;
        EXPECT_TRUE(showsWhole(cell(1, k, 1), h.flatForm)) << k << ": " << cell(1, k, 1) << " / " << h.flatForm;
    }
    frame("trainer_data_horses.png");
    // Each header sorts; a row then opens its own horse.
    for (int column : {1, 2, 3, 4, 5, 6, 8}) {
        ASSERT_TRUE(clickHeader(1, column));
        EXPECT_EQ(table(1)->sortColumn, column);
    }
    ASSERT_TRUE(clickHeader(1, 2));
    // The table is looked up again after the header clicks, so nothing depends on the earlier
    // pointer still being current.
    horses = table(1);
    // A scroll of two row steps hides two rows and brings the third to the top, which is the row
    // read and clicked below.
    horses->setScrollOffset(horses->rowStep() * 2);
    frame();
    // The tag is the horse's place in the yard and stays with it through sorting. yardHorseRef
    // needs that place, not the position 3.
    const int row = horses->rows[3]->tag;
    const int expected = GameFacade::yardHorseRef(trainer, row);
    const int sortKey = g_gui->tableSortKey(1);
    ASSERT_TRUE(clickCell(1, 3, 2));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_handOver.id, expected);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_trainerDataTrainer, trainer);
    EXPECT_EQ(g_trainerDataTab, 2);
    EXPECT_EQ(g_gui->tableSortKey(1), sortKey);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(1), g_trainerHorsesScroll);
    // The same horse back in the third row shows that sort and scroll were both restored.
    EXPECT_EQ(table(1)->rows[3]->tag, row);

    // A notable run's course opens the course's page.
    clickTab(1);
    ASSERT_TRUE(g_gui->hasTable(3));
    ASSERT_TRUE(clickCell(3, 1, 5));
    EXPECT_EQ(g_screenId, kScreenCourseData);
    EXPECT_NE(g_handOver.id, 0);
}

TEST_F(TrainerData, AHorsesNextEntryOpensItsRaceCard) {
    playDays(30);
    const int trainer = busyTrainer();
    ASSERT_NE(trainer, 0);
    showTrainer(trainer);
    clickTab(2);
    ASSERT_TRUE(g_gui->hasTable(1));
    // The first horse with an entry: its entry column names the race.
    int row = 0;
    HorseView entered{};
    // The loop ends as soon as row is set, before entered can be overwritten, so entered still
    // holds the horse of that row afterwards.
    for (int k = 1; k <= table(1)->rowCount && row == 0; ++k) {
        entered = horse(GameFacade::yardHorseRef(trainer, k));
        if (entered.entryCount >= 1) row = k;
    }
    ASSERT_NE(row, 0) << "no horse of the trainer has an entry";
    EXPECT_FALSE(cell(1, row, 8).empty());
    // A horse's entries count from 1, so element 1 is its first. Its date has to open the entry
    // cell.
    const std::string date = GameFacade::dateText(entered.entryDay[1], GameFacade::currentYear(), 0);
    EXPECT_EQ(cell(1, row, 8).rfind(date, 0), 0u) << cell(1, row, 8);
    DataTable* t = table(1);
    // Looks for the position whose tag is the horse's place, because the two differ once the table
    // is sorted.
    for (int r = 1; r <= t->rowCount; ++r)
        if (t->rows[static_cast<std::size_t>(r)]->tag == row) {
            // setScrollOffset works in pixels: for position 4 and a row step of 20 the offset is
            // 60, which hides the three rows above.
            t->setScrollOffset((r - 1) * t->rowStep());
            frame();
            ASSERT_TRUE(clickCell(1, r, 8));
            break;
        }
    settle();
    // The page remembers the opened entry by the horse's place in the yard, not by where its row
    // stood on screen.
    EXPECT_EQ(g_trainerEntryRow, row);
    ASSERT_TRUE(g_gui->hasTable(2));
    // The card lists the race's runners, the entered horse among them.
    bool listed = false;
    // A cell may hold a shortened name, so it is compared with as many leading letters of the
    // horse's name as it shows: "Silver" matches "Silver Lane".
    for (int n = 1; n <= table(2)->rowCount; ++n) listed |= cell(2, n, 2) == std::string(entered.name).substr(0, cell(2, n, 2).size());
    EXPECT_TRUE(listed);
    frame("trainer_data_entry_card.png");
    // A runner's jockey opens the jockey's page; Back shows the card again.
    int withJockey = 0;
    // Stops at the first runner with a jockey; if the card has none, the jockey part of the test
    // is passed over.
    for (int n = 1; n <= table(2)->rowCount && withJockey == 0; ++n)
        if (!cell(2, n, 7).empty()) withJockey = n;
    if (withJockey != 0) {
        // A long card shows only its first rows: the runner's row is scrolled into view first.
        DataTable* card = table(2);
        card->setScrollOffset((withJockey - 1) * card->rowStep());
        frame();
        ASSERT_TRUE(clickCell(2, withJockey, 7));
        EXPECT_EQ(g_screenId, kScreenJockeyData);
        settle();
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        EXPECT_EQ(g_trainerEntryRow, row);
        EXPECT_TRUE(g_gui->hasTable(2));
    }
    // Button 33 closes the card: the remembered row returns to 0 and table 2 disappears.
    ASSERT_TRUE(clickButton(33));
    settle();
    EXPECT_EQ(g_trainerEntryRow, 0);
    EXPECT_FALSE(g_gui->hasTable(2));
}

TEST_F(TrainerData, PastHorsesListTheTrainersFormerHorses) {
    playDays(20);
    const int trainer = busyTrainer();
    ASSERT_NE(trainer, 0);
    // No horse retires before the season's end: one of the yard's horses is retired here.
    const int retired = GameFacade::yardHorseRef(trainer, 1);
    // Horse references count from 1 and the slots from 0, so horse 57 lies in element 56.
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(retired) - 1];
    ASSERT_NE(slot, nullptr);
    // The state is written straight into the model, and this has to come before the count is taken
    // and the page opened, as both must already see the horse as a former one.
    slot->state = gc::kSlotEnded;
    const int count = GameFacade::formerHorseCount(trainer);
    ASSERT_GE(count, 1);
    showTrainer(trainer);
    EXPECT_EQ(tabLabel(5), "Past horses (" + std::to_string(count) + ")");
    clickTab(5);
    EXPECT_EQ(g_trainerDataTab, 5);
    ASSERT_TRUE(g_gui->hasTable(8));
    ASSERT_EQ(table(8)->rowCount, count);
    int row = 0;
    for (int k = 1; k <= count; ++k)
        if (GameFacade::formerHorseSlot(trainer, k) == retired) row = k;
    // A row of 0 means that the retired horse was not found among the trainer's former horses.
    ASSERT_NE(row, 0);
    const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(retired));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(cell(8, row, 1), table(8)->truncated(name, table(8)->columns[1].width, g_gui->fonts()));
    frame("trainer_data_past_horses.png");
    ASSERT_TRUE(clickCell(8, row, 1));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_handOver.id, retired);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_trainerDataTab, 5);
    EXPECT_TRUE(g_gui->hasTable(8));
}

TEST_F(TrainerData, FollowedHorsesUnfollowFromTheirRow) {
    playDays(5);
    const int own = GameFacade::playerTrainerId(1);
    const int trainer = busyTrainer();
    ASSERT_NE(trainer, 0);
    const int followed = GameFacade::yardHorseRef(trainer, 1);
    // Player 1 follows a horse from another yard, so the trainer column opened below leads away
    // from the player's own page.
    ASSERT_TRUE(GameFacade::followHorse(1, followed, 1));
    showTrainer(own);
    EXPECT_NE(tabLabel(2), "") << "followed horses bring the horses tab";
    ASSERT_TRUE(g_gui->hasTable(7));
    ASSERT_EQ(table(7)->rowCount, 1);
    EXPECT_EQ(cell(7, 1, 2), table(7)->truncated(horse(followed).name, table(7)->columns[2].width, g_gui->fonts()));
    ASSERT_TRUE(clickCell(7, 1, 3));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, trainer);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_trainerDataTrainer, own);
    // Column 5 is the unfollow cell. Once the only followed horse is gone the player's count is 0
    // and table 7 is no longer shown.
    ASSERT_TRUE(clickCell(7, 1, 5));
    settle();
    EXPECT_EQ(GameFacade::playerHorseStatusCount(1), 0);
    EXPECT_FALSE(g_gui->hasTable(7));
}

class TrainerDataBothCodes : public TrainerData {
protected:
    bool bothCodes() const override { return true; }
};

TEST_F(TrainerDataBothCodes, CodeToggleSwitchesTheFigures) {
    playDays(10);
    const int own = GameFacade::playerTrainerId(1);
    showTrainer(own);
    // With both codes played the summary begins with the code's name; in the one-code game of the
    // first-day test this prefix must be missing.
    EXPECT_EQ(g_summaryText.rfind("(Flat) ", 0), 0u) << g_summaryText;
    clickTab(1);
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    EXPECT_EQ(g_codeToggle, 1);
    EXPECT_EQ(g_summaryText.rfind("(Jmps) ", 0), 0u) << g_summaryText;
    // Both the place and the field size are asked for the jumps code, since each code has its own
    // ranking.
    const std::string rank = std::to_string(GameFacade::trainerTablePlace(1, own)) + " of " +
                             std::to_string(GameFacade::rankedTrainerCount(true));
    EXPECT_NE(g_summaryText.find(rank), std::string::npos) << g_summaryText;
    // The horses appear on the summary only in some states of the page, so their form is checked
    // just when the table is there.
    if (g_gui->hasTable(1)) {
        const HorseView h = horse(GameFacade::yardHorseRef(own, 1));
        EXPECT_EQ(cell(1, 1, 1), h.jumpsForm);
    }
    frame("trainer_data_jumps.png");
    ASSERT_TRUE(clickButton(kButtonFlatCode));
    settle();
    EXPECT_EQ(g_codeToggle, 0);
    EXPECT_EQ(g_summaryText.rfind("(Flat) ", 0), 0u);
}

// Parent and child both build the file name here, so the picture the child writes is the one the
// parent looks for.
std::string shotName(int layout) { return "trainer_data_layout_" + std::to_string(layout) + ".png"; }

TEST(TrainerDataLayouts, SummaryAndHorsesInLayoutsOneAndTwo) {
    // The parent passes a function that gives the expected path for a layout, in the folder of the
    // executable.
    screentest::expectShotInLayouts({1, 2}, "TrainerDataLayoutChild.DISABLED_InThisLayout", [](int layout) {
        return std::filesystem::path(KMiscTools::getExecutableFolder()) / shotName(layout);
    });
}

class TrainerDataLayoutChild : public TrainerData {};

TEST_F(TrainerDataLayoutChild, DISABLED_InThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through TrainerDataLayouts";
    const int layout = std::atoi(expected);
    // The screen class must match the requested layout before the picture is taken, or the file
    // would carry the wrong layout's number.
    ASSERT_EQ(g_gui->screenClass(), layout);
    playDays(90);
    const int trainer = busyTrainer();
    ASSERT_NE(trainer, 0);
    showTrainer(trainer);
    ASSERT_TRUE(g_gui->hasTable(3));
    frame(shotName(layout));
}

}  // namespace
