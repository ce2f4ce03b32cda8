// The trainer, jockey and owner rankings in a real window over a game raced for part of a season:
// opened from the menu bar, sorted by every header, scrolled, rows opening the people they name,
// Back to the same page, the code toggle and the region list; and the same pages on a first day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/menu_bar.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "screens/common/screen_header.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/rankings_screens.h"
#include "tests/screens/info_world_b.h"
#include "tests/screens/layout_child.h"

namespace screentest {

// The menu bar's tabs in a trainer's game: Breeding Data, Courses, Trainers, Jockeys, Horses ...
void InfoWorldWindow::clickTab(int index) {
    // Tab numbers count from 1, so an index equal to the strip's count is its last tab and passes
    // the check. The click lands on the middle of the tab: with a left edge of 200 and a width of
    // 80 it falls at 240. A failed ASSERT leaves only this function, so a test still checks
    // g_screenId itself after the click.
    const TabStrip& strip = g_gui->tabStrip();
    ASSERT_GE(strip.count(), index);
    clickAt(strip.tabLeft(index) + strip.tabWidth(index) / 2, strip.tabHeight() / 2);
}

}  // namespace screentest

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

// Places in the order listed above clickTab, counted from 1.
constexpr int kTrainersTab = 3, kJockeysTab = 4;

// A null from the GUI becomes an empty string, because building a std::string from a null pointer
// is undefined. A missing cell thus shows up as an ordinary failed comparison.
std::string cellText(int table, int row, int column) {
    const char* t = g_gui->tableCellText(table, row, column);
    return t ? t : "";
}

// The tag (the ranking place) of the row shown at a position.
int tagAt(int table, int position) {
    // Row positions run from 1 to rowCount inclusive, so element 0 of rows is never returned. The
    // result 0 stands for a missing table or position; a caller that turns a tag into a list index
    // by subtracting one needs a tag of at least 1.
    DataTable* t = g_gui->findTable(table);
    return t && position >= 1 && position <= t->rowCount ? t->rows[static_cast<std::size_t>(position)]->tag : 0;
}

// Table 1 is the ranking on all three pages. A row's tag is its ranking place, so tag k belongs to
// element k - 1 of the page's list however the table is sorted, while a row's position changes
// with the sort.
class Rankings : public InfoWorldWindow {
protected:
    static void wheelDown(int notches) {
        DataTable* t = g_gui->findTable(1);
        ASSERT_NE(t, nullptr);
        // The pointer is moved over the rows first, 40 right of and 80 below the table's corner,
        // so that the wheel events that follow are aimed at this table.
        pushMouse(t->x + 40, t->y + 80, 0);
        for (int i = 0; i < notches; ++i) {
            // The braces zero the fields that are not set below. In SDL a negative wheel y scrolls
            // towards the user, which is down the list. One frame is run for each notch, so the
            // notches are handled one after another.
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = -1;
            SDL_PushEvent(&e);
            frame();
        }
        settle();
    }
    // Clicks a column's header; the table's sort key after it.
    static int sortBy(int column) {
        // The header is clicked 4 pixels inside its left and top edges. A missing table gives 0,
        // which no caller can mistake for a sorted column, since columns count from 1. The key is
        // read after settling, when the click has been handled.
        DataTable* t = g_gui->findTable(1);
        if (!t) return 0;
        clickAt(t->columns[static_cast<std::size_t>(column)].left + 4, t->headerTop + 4);
        settle();
        return g_gui->tableSortKey(1);
    }
    // Each header in turn sorts the table; the row then shown first opens the person of its own
    // place in the list, and Back comes to the page with the same sort.
    static void sortEachOpenAndBack(int columns, int hiddenColumn, ScreenId opened, const std::vector<int>& list) {
        // The page is remembered from the moment of the call, which lets one helper serve the
        // trainers, jockeys and owners alike.
        const ScreenId page = g_screenId;
        for (int column = 1; column <= columns; ++column) {
            // Columns start at 1, so a hiddenColumn of 0 skips nothing.
            if (column == hiddenColumn) continue;
            // The column is the sort key's remainder by 10000: keys 3 and 10003 both mean column
            // 3. What the higher digits hold is left unchecked here.
            ASSERT_EQ(sortBy(column) % 10000, column) << column;
            // The tag has to be read before the click, because the click leaves the page and table
            // 1 with it.
            const int tag = tagAt(1, 1);
            ASSERT_TRUE(clickCell(1, 1, 2));
            EXPECT_EQ(g_screenId, opened) << column;
            // A first row tagged 7 must hand over list[6], whatever column put it on top.
            EXPECT_EQ(g_handOver.id, list[static_cast<std::size_t>(tag - 1)]) << column;
            settle();
            ASSERT_TRUE(clickButton(kButtonBack));
            settle();
            // This is an ASSERT because the next pass clicks a header of this very page; going on
            // from another page would only produce misleading failures.
            ASSERT_EQ(g_screenId, page) << column;
            EXPECT_EQ(g_gui->tableSortKey(1) % 10000, column);
        }
    }
    // std::to_string adds no thousands separators, so 12500 comes out as 12500 after the currency
    // symbol.
    static std::string money(int amount) { return std::string(GameFacade::currencySymbol()) + std::to_string(amount); }
};

// The figures of a trainer's row are the facade's for the code.
void expectTrainerRow(int tag, int trainerId, int code) {
    // The row is looked up by its tag, so the comparison holds under any sort order, not just the
    // ranking's own.
    const int row = g_gui->findTableRow(1, tag);
    TrainerView v{};
    ASSERT_TRUE(GameFacade::getTrainerView(v, trainerId));
    const int prize = GameFacade::trainerSeasonMoney(trainerId, code);
    const int wins = GameFacade::trainerSeasonWins(trainerId, code);
    const int runs = GameFacade::trainerSeasonRuns(trainerId, code);
    // The season cell joins the money, two spaces, wins/runs and the percentage: 3 wins from 12
    // runs end in "3/12 (25%)". percentText takes the runs before the wins, the reverse of the
    // printed order.
    const std::string season = std::string(GameFacade::currencySymbol()) + std::to_string(prize) + "  " +
                               std::to_string(wins) + "/" + std::to_string(runs) + " (" +
                               GameFacade::percentText(runs, wins) + ")";
    DataTable* t = g_gui->findTable(1);
    ASSERT_NE(t, nullptr);
    // The table cuts text to its column's width, so the expected text goes through the same cut
    // with the same fonts. Comparing with the full text would fail wherever a column is too narrow
    // for it.
    EXPECT_EQ(cellText(1, row, 4), t->truncated(season, t->columns[4].width, g_gui->fonts())) << row;
    // Column 9 carries the trainer's id as text. atoi gives 0 for an empty cell, so a missing id
    // does not match a real one.
    EXPECT_EQ(std::atoi(cellText(1, row, 9).c_str()), trainerId) << row;
    EXPECT_EQ(cellText(1, row, 2), t->truncated(v.name, t->columns[2].width, g_gui->fonts())) << row;
}

TEST_F(Rankings, TrainersFromTheBarSortedScrolledOpenedAndBackAtTheSamePage) {
    // A leftover region is planted before the page opens, for the bar's entry to replace.
    g_rankRegion = 3;
    openFromBar(kTrainersTab);
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    // The bar's entry shows the home region from the top.
    EXPECT_EQ(g_rankRegion, GameFacade::homeRegion());
    const int rows = g_gui->tableRowCount(1);
    // With at least 21 rows the sampled places 1, 2, 3, rows / 2 and rows are all different, and
    // the list is long enough to be worth scrolling.
    ASSERT_GT(rows, 20);
    ASSERT_EQ(rows, static_cast<int>(g_rankList.size()));
    frame("trainer_rankings.png");

    // Ranked by season prize money, the figures the facade's; the leader has won this season.
    for (int k = 1; k < rows; ++k)
        EXPECT_GE(GameFacade::trainerSeasonMoney(g_rankList[k - 1], 0), GameFacade::trainerSeasonMoney(g_rankList[k], 0));
    EXPECT_GT(GameFacade::trainerSeasonWins(g_rankList[0], 0), 0);
    for (int k : {1, 2, 3, rows / 2, rows}) expectTrainerRow(k, g_rankList[static_cast<std::size_t>(k - 1)], 0);
    // The first regional total has to equal the sum of horses in training over the trainers
    // listed, so the total and the list must cover the same trainers.
    int inTraining = 0;
    for (int id : g_rankList) {
        TrainerView v{};
        GameFacade::getTrainerView(v, id);
        inTraining += v.inTrainingCount;
    }
    EXPECT_EQ(g_regionHorseTotals[0], inTraining);

    // Every header sorts; the row shown first then opens its own trainer.
    sortEachOpenAndBack(8, 0, kScreenTrainerData, g_rankList);

    // Sorted by name and scrolled down, a trainer opened, Back shows the same sort and first row.
    sortBy(2);
    // The key is kept whole, not just its column part, so that Back has to restore everything the
    // key encodes.
    const int sortKey = g_gui->tableSortKey(1);
    wheelDown(6);
    const int first = g_gui->tableFirstVisibleRow(1);
    // How many rows a notch moves is not assumed; the test only needs the list to have left its
    // top. Otherwise an unchanged first row after Back would prove nothing.
    ASSERT_GT(first, 1);
    EXPECT_EQ(g_rankScroll, first);
    // Taken before leaving the page. Finding the same tag at the same position afterwards shows
    // that the order came back as well as the scroll.
    const int shownTag = tagAt(1, first);
    ASSERT_TRUE(clickCell(1, first, 2));
    ASSERT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, g_rankList[static_cast<std::size_t>(shownTag - 1)]);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    EXPECT_EQ(g_gui->tableSortKey(1), sortKey);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(1), first);
    EXPECT_EQ(tagAt(1, first), shownTag);
}

// Walks down the ranking to the first trainer with a retained jockey and tries that one link. The
// return ends the test there, so the skip at the bottom is reached only when the whole list has
// none.
TEST_F(Rankings, RetainedJockeyCellsOpenTheJockey) {
    openFromBar(kTrainersTab);
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    for (int k = 1; k <= static_cast<int>(g_rankList.size()); ++k) {
        TrainerView v{};
        GameFacade::getTrainerView(v, g_rankList[static_cast<std::size_t>(k - 1)]);
        if (v.firstJockeyId == 0) continue;
        // The tag k is a ranking place; the table is asked where that row now stands, since the
        // sort may have moved it.
        const int position = g_gui->findTableRow(1, k);
        // Positions count from 1, so a row at position 5 has four rows above it to scroll past. A
        // frame is then run so that the click meets the rows where they now lie.
        g_gui->scrollTableRows(1, position - 1);
        frame();
        ASSERT_TRUE(clickCell(1, position, 7));
        EXPECT_EQ(g_screenId, kScreenJockeyData);
        EXPECT_EQ(g_handOver.id, v.firstJockeyId);
        return;
    }
    GTEST_SKIP() << "no trainer of the region retains a jockey";
}

TEST_F(Rankings, TheCodeToggleRanksTheJumpsTrainersAndJockeysAndDropsTheScroll) {
    openFromBar(kTrainersTab);
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    wheelDown(4);
    // The scroll must really have left the top here; otherwise finding row 1 first after the
    // toggle would not show that the toggle dropped it.
    ASSERT_GT(g_rankScroll, 1);
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    EXPECT_EQ(g_codeToggle, 1);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(1), 1);
    ASSERT_FALSE(g_rankList.empty());
    // Only the trainers of jumpers, ranked and shown by their jumps figures.
    for (int id : g_rankList) {
        TrainerView v{};
        ASSERT_TRUE(GameFacade::getTrainerView(v, id));
        EXPECT_NE(v.mixedCode, 0) << id;
    }
    for (int k = 1; k < static_cast<int>(g_rankList.size()); ++k)
        EXPECT_GE(GameFacade::trainerSeasonMoney(g_rankList[k - 1], 1), GameFacade::trainerSeasonMoney(g_rankList[k], 1));
    for (int k : {1, 2, 3}) expectTrainerRow(k, g_rankList[static_cast<std::size_t>(k - 1)], 1);
    frame("trainer_rankings_jumps.png");

    // The jockeys' page keeps the code: its jockeys are the region's jumps jockeys.
    open(kScreenStableMenu);
    settle();
    // Nothing between the two pages sets the code, so the jockeys' page has to pick up the jumps
    // code left by the trainers' page.
    clickTab(kJockeysTab);
    settle();
    ASSERT_EQ(g_screenId, kScreenJockeyRankings);
    int firstJumps = 0, last = 0;
    GameFacade::jockeyIndexRange(true, &firstJumps, &last, GameFacade::homeRegion());
    // Both ends of the range belong to it: indices 41 to 60 make 60 - 41 + 1 = 20 jockeys.
    EXPECT_EQ(static_cast<int>(g_jockeyRankList.size()), last - firstJumps + 1);
    for (int id : g_jockeyRankList) {
        JockeyView j{};
        ASSERT_TRUE(GameFacade::getJockeyView(j, id));
        EXPECT_EQ(j.isFlatJockey, 0) << id;
    }
    // The flat button brings the flat jockeys back.
    ASSERT_TRUE(clickButton(kButtonFlatCode));
    settle();
    EXPECT_EQ(g_codeToggle, 0);
    // The variables are used again for the flat range, whose start is not read. The last index
    // alone serves as the count because the flat jockeys are numbered from 1: a range of 1 to 40
    // holds 40.
    GameFacade::jockeyIndexRange(false, &firstJumps, &last, GameFacade::homeRegion());
    EXPECT_EQ(static_cast<int>(g_jockeyRankList.size()), last);
}

TEST_F(Rankings, AnotherRegionListsOnlyTrainersWithHorsesOrPrizeMoney) {
    openFromBar(kTrainersTab);
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    const int home = GameFacade::homeRegion();
    // Picks a region that is certain to differ from the home one: 2 when home is 1, otherwise 1.
    const int other = home == 1 ? 2 : 1;
    ASSERT_TRUE(chooseListItem(1, other));
    settle();
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    EXPECT_EQ(g_rankRegion, other);
    EXPECT_EQ(g_gui->tableRowCount(1), static_cast<int>(g_rankList.size()));
    for (int id : g_rankList) {
        TrainerView v{};
        ASSERT_TRUE(GameFacade::getTrainerView(v, id));
        EXPECT_EQ(GameFacade::idRegion(id), other);
        // One of the three is enough: a trainer whose yard is now empty stays listed through money
        // won under either code.
        EXPECT_TRUE(v.inTrainingCount > 0 || v.perCodeCounters[2] > 0 || v.perCodeCounters[3] > 0) << id;
    }
    frame("trainer_rankings_abroad.png");
}

TEST_F(Rankings, JockeysRankedByWinsSortedAndLinked) {
    openFromBar(kJockeysTab);
    ASSERT_EQ(g_screenId, kScreenJockeyRankings);
    const int rows = g_gui->tableRowCount(1);
    ASSERT_GT(rows, 10);
    frame("jockey_rankings.png");
    for (int k = 1; k <= rows; ++k) {
        JockeyView a{};
        ASSERT_TRUE(GameFacade::getJockeyView(a, g_jockeyRankList[static_cast<std::size_t>(k - 1)]));
        // The cell texts are compared for the first three places only, while the order of wins
        // below is checked down the whole list.
        if (k <= 3) {
            // Element 10 holds the wins and element 6 the rides behind the season cell; unlike a
            // trainer's, a jockey's cell starts with the wins and has no money in it.
            const int wins = a.perCodeCounters[10], rides = a.perCodeCounters[6];
            EXPECT_EQ(cellText(1, k, 4), std::to_string(wins) + "/" + std::to_string(rides) + " (" +
                                             GameFacade::percentText(rides, wins) + ")");
            EXPECT_EQ(std::atoi(cellText(1, k, 9).c_str()), a.id);
        }
        // The last jockey has no successor, and reading element rows of the list would run past
        // its end.
        if (k == rows) break;
        JockeyView b{};
        // Index k without the minus one is the next place down: for k = 1 it is element 1, the
        // second jockey.
        GameFacade::getJockeyView(b, g_jockeyRankList[static_cast<std::size_t>(k)]);
        EXPECT_GE(a.perCodeCounters[10], b.perCodeCounters[10]) << k;
    }
    sortEachOpenAndBack(8, 0, kScreenJockeyData, g_jockeyRankList);
    // A jockey who rides for a trainer links to that trainer.
    for (int k = 1; k <= rows; ++k) {
        JockeyView j{};
        GameFacade::getJockeyView(j, g_jockeyRankList[static_cast<std::size_t>(k - 1)]);
        // The attached trainer goes before the retaining one, so a jockey attached to trainer 12
        // and retained by trainer 30 has to open trainer 12.
        const int trainer = j.attachedTrainerId != 0 ? j.attachedTrainerId : j.retainingTrainerId;
        if (trainer == 0) continue;
        const int position = g_gui->findTableRow(1, k);
        g_gui->scrollTableRows(1, position - 1);
        frame();
        ASSERT_TRUE(clickCell(1, position, 7));
        EXPECT_EQ(g_screenId, kScreenTrainerData);
        EXPECT_EQ(g_handOver.id, trainer);
        break;
    }
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    // Button 46 belongs to the rankings page, so Back has to leave the trainer's page before it
    // can be clicked.
    ASSERT_TRUE(clickButton(46));
    settle();
    EXPECT_EQ(g_screenId, kScreenRetainedJockeys);
}

TEST_F(Rankings, OwnersRankedByPrizeMoneyAndOpenedFromTheirRows) {
    // This page is opened directly and not through the bar, so its reset is called by hand first.
    findScreen(kScreenOwnerRankings)->reset();
    open(kScreenOwnerRankings);
    settle();
    ASSERT_EQ(g_screenId, kScreenOwnerRankings);
    const int rows = g_gui->tableRowCount(1);
    ASSERT_GT(rows, 10);
    frame("owner_rankings.png");
    for (int k = 1; k <= std::min(rows, 4); ++k) {
        OwnerView v{};
        ASSERT_TRUE(GameFacade::getOwnerView(v, g_rankList[static_cast<std::size_t>(k - 1)]));
        EXPECT_EQ(cellText(1, k, 3), std::to_string(v.horseCount));
        // rfind with position 0 that returns 0 means "starts with". The two spaces close the
        // amount, so that 120 cannot pass for the beginning of 1200.
        EXPECT_EQ(cellText(1, k, 4).rfind(money(v.perCodeCounters[2]) + "  ", 0), 0u) << k;
    }
    sortEachOpenAndBack(7, 0, kScreenOwnerData, g_rankList);
    // The toggle re-ranks by the jumps figures.
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    ASSERT_EQ(g_screenId, kScreenOwnerRankings);
    for (int k = 1; k < static_cast<int>(g_rankList.size()); ++k) {
        // An owner's element 2 is the flat prize money shown before the toggle; element 3 is the
        // jumps money that must now set the order.
        OwnerView a{}, b{};
        GameFacade::getOwnerView(a, g_rankList[static_cast<std::size_t>(k - 1)]);
        GameFacade::getOwnerView(b, g_rankList[static_cast<std::size_t>(k)]);
        EXPECT_GE(a.perCodeCounters[3], b.perCodeCounters[3]) << k;
    }
}

TEST_F(Rankings, LaterYearsListLastSeasonsChampionsWhoOpenTheirPage) {
    // Three seasons in: the region's second trainer was champion two seasons ago.
    const int year = gGame.yearNumber;
    gGame.yearNumber = 3;
    const int home = GameFacade::homeRegion();
    int champion = 0;
    // Stops at the first home trainer whose kindFlag is not zero. The count n is a number within
    // the region, and qualifiedId turns it into the id that the views and the world use.
    for (int n = 1; n <= GameFacade::regionTrainerCount(home) && champion == 0; ++n) {
        TrainerView v{};
        const int id = GameFacade::qualifiedId(home, n);
        if (GameFacade::getTrainerView(v, id) && v.kindFlag != 0) champion = id;
    }
    ASSERT_NE(champion, 0);
    gc::trainer* t = gWorld.trainer(champion);
    ASSERT_NE(t, nullptr);
    // The history is written straight into the model, before the page is opened and builds its
    // table from it. The first index is the code, 0 for flat; the second is how many seasons back,
    // so 2 in year 3 means year 1.
    t->rankBySeason[0][2] = 1;
    t->winsBySeason[0][2] = 31;
    t->runsBySeason[0][2] = 120;
    openFromBar(kTrainersTab);
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    ASSERT_TRUE(g_gui->hasTable(2));
    // In year 3 there are two past seasons, listed newest first: year 2, then year 1.
    EXPECT_EQ(g_gui->tableRowCount(2), 2);
    EXPECT_EQ(cellText(2, 1, 1), std::to_string(GameFacade::calendarYear(2)));
    // Nobody was given first place for year 2, yet its row is still listed, with an empty name.
    EXPECT_EQ(cellText(2, 1, 2), "");
    EXPECT_EQ(cellText(2, 2, 1), std::to_string(GameFacade::calendarYear(1)));
    // 31 wins from 120 runs are 25.8 percent, and the cell is expected to show 25: the fraction is
    // dropped, not rounded.
    EXPECT_EQ(cellText(2, 2, 3), "31/120 (25%)");
    FramedPanel* totals = g_gui->findPanel(2);
    ASSERT_NE(totals, nullptr);
    // The totals panel stands at 500 beside the champions' table; without champions it moves to
    // 10, as the first-day test checks.
    EXPECT_EQ(totals->x, 500);
    frame("trainer_rankings_champions.png");
    ASSERT_TRUE(clickCell(2, 2, 2));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_handOver.id, champion);
    gGame.yearNumber = year;
}

class FirstDayRankings : public FirstDayWindow {};

TEST_F(FirstDayRankings, NoRunsYetShowsZeroFiguresNoChampionsAndTheTotalsOnTheLeft) {
    for (ScreenId id : {kScreenTrainerRankings, kScreenJockeyRankings, kScreenOwnerRankings}) {
        findScreen(id)->reset();
        open(id);
        settle();
        ASSERT_EQ(g_screenId, id);
        EXPECT_FALSE(g_gui->hasTable(2)) << id;
        const int rows = g_gui->tableRowCount(1);
        for (int k = 1; k <= std::min(rows, 5); ++k) {
            // With no runs at all the percentage has to come out as 0, although runs are what the
            // wins are divided by. The text is searched for anywhere in the cell, because money
            // comes before it on two of the pages but not on the jockeys'.
            const std::string season = cellText(1, k, 4);
            EXPECT_NE(season.find("0/0 (0%)"), std::string::npos) << id << " " << season;
        }
    }
    findScreen(kScreenTrainerRankings)->reset();
    open(kScreenTrainerRankings);
    settle();
    FramedPanel* totals = g_gui->findPanel(2);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->x, 10);
    frame("trainer_rankings_first_day.png");
}

// Layouts 1 and 2: the trainers' page in a child under a display of each size.
TEST(RankingsLayouts, TrainerAndJockeyPagesInLayoutsOneAndTwo) {
    // The shell's "command -v" returns a nonzero status when the program is not installed; the
    // test is then skipped instead of failed.
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // The variable is set in a child process. Without this skip a child that came to run this test
    // would start further children.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]})
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RankingsLayoutChild.DISABLED_PagesInThisLayout"), 0)
            << "layout " << c.layout;
}

class RankingsLayoutChild : public InfoWorldWindow {
protected:
    // A season raced for 120 days gives the layout pages figures of real width to fit.
    int daysToPlay() const override { return 120; }
};

// GoogleTest leaves out tests whose names begin with DISABLED_ in an ordinary run, so this body is
// meant to be run by the parent test, which names it in full and expects 0 from it.
TEST_F(RankingsLayoutChild, DISABLED_PagesInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    // Checked before the std::string is built from it, since getenv gives null for a variable that
    // is not set.
    ASSERT_NE(expected, nullptr) << "run through RankingsLayouts";
    const std::string layout = expected;
    // The window must really have come up in the requested layout, or the edges measured below
    // would belong to another one.
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    struct Page {
        ScreenId id;
        const char* name;
    };
    for (const Page& p : {Page{kScreenTrainerRankings, "trainer"}, Page{kScreenJockeyRankings, "jockey"},
                          Page{kScreenOwnerRankings, "owner"}}) {
        findScreen(p.id)->reset();
        open(p.id);
        settle();
        ASSERT_EQ(g_screenId, p.id);
        DataTable* t = g_gui->findTable(1);
        ASSERT_NE(t, nullptr);
        // The right and bottom edges may touch the game area's limits but not cross them: a table
        // at 10 with a width of 1000 needs a game width of at least 1010.
        EXPECT_LE(t->x + t->width, g_gameWidth) << p.name;
        EXPECT_LE(t->y + t->height, g_gameHeight) << p.name;
        frame(std::string(p.name) + "_rankings_layout_" + layout + ".png");
    }
}

// In an owner-trainer game (mode 2) each trainer's row carries the trainer's silks at half
// size, before the person icons, so that both fit a row.
class OwnerTrainerRankings : public FirstDayWindow {
protected:
    int gameMode() const override { return 2; }
    bool jumpsRacing() const override { return false; }
};

TEST_F(OwnerTrainerRankings, EachTrainerShowsHalfSizeSilks) {
    ASSERT_EQ(GameFacade::gameMode(), 2);
    findScreen(kScreenTrainerRankings)->reset();
    open(kScreenTrainerRankings);
    frame();
    ASSERT_EQ(g_screenId, kScreenTrainerRankings);
    DataTable* t = g_gui->findTable(1);
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->rowCount, 0);
    for (int k = 1; k <= std::min(t->rowCount, 5); ++k) {
        const TableCell* c = t->cell(k, 2);
        ASSERT_NE(c, nullptr);
        // The silks take two icons, the pattern first and the colours second; any person icons
        // come after them.
        ASSERT_GE(c->iconCount, 2) << "pattern and colours of row " << k;
        const Sprite* pattern = c->icons[0].picture;
        ASSERT_NE(pattern, nullptr);
        EXPECT_FLOAT_EQ(pattern->scale(), 0.5f);
        EXPECT_TRUE(c->icons[1].overlap) << "the colours lie over the pattern";
        // The drawn height counts, not the picture's own: a picture 40 high at half size needs a
        // row step of at least 20.
        EXPECT_LE(pattern->scaledHeight(), t->rowStep()) << "half-size silks fit the row";
    }
    frame("trainer_rankings_silks.png");
}

}  // namespace
