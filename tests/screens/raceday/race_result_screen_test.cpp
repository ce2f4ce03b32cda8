// The race result screen after a race run through the hub's real path: the placings against the
// race's form card, the single bets' returns against what the bookmaker settled and paid, today's
// results with a click through to a card, the tabs, and the low-framerate warning's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "model/betting/money_units.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_result_screen.h"
#include "screens/raceday/todays_results_table.h"
#include "tests/support/cut_text.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/race_day_fixture.h"

namespace {

using screentest::RaceDayWindow;

// Bet type codes as the facade takes them when a bet is placed and gives them back in
// BetLineRecord::type, so the same constants serve both ends of the betting test.
constexpr int kWinBet = 1, kEachWayBet = 2;

// Tests place bets or set frame readings first, then open the result screen and compare its tables
// with what the facade recorded. The screen reads its tab, warning flags and frame readings from
// globals, so these are part of each test's input. meeting_ and raceNumber_ must be filled before
// they index results or bets.
class RaceResult : public RaceDayWindow {
protected:
    // The globals outlive a test, so each one starts on tab 1 with no warning switched off. The
    // minimum of 99999 and maximum of 0 form an empty range, meaning no reading yet. Without a
    // window there is nothing to prepare.
    void SetUp() override {
        RaceDayWindow::SetUp();
        if (!g_gui) return;
        g_resultTab = 1;
        g_fpsWarningOff = false;
        g_fpsAdvicePending = false;
        g_raceFpsMin = 99999;
        g_raceFpsMax = 0;
    }
    static std::int64_t cash() {
        TrainerView t{};
        EXPECT_TRUE(GameFacade::getPlayerView(&t, nullptr, 1));
        return t.cash;
    }
    // Runs the current race as the hub's Back does, then shows its result as the race view
    // leaves the current meeting and race.
    void runRaceAndOpenResult() {
        // The indices are read before the race runs and written back to the settings afterwards,
        // so the screen shows this race even if running it moves the current race on.
        GameFacade::currentRaceIndices(meeting_, raceNumber_);
        runCurrentRace();
        g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting_);
        g_generalSettings.setInt(racedaysettings::kCurrentRace, raceNumber_);
        open(kScreenRaceResult);
        ASSERT_EQ(g_screenId, kScreenRaceResult);
    }
    // Finds the tab by its value instead of its position, then clicks its middle, 8 pixels below
    // its top edge. A failed assertion here ends only this helper, so callers check the tab or
    // table afterwards.
    static void clickTab(std::int32_t value) {
        FramedPanel* panel = g_gui->findPanel(kResultTabPanel);
        ASSERT_NE(panel, nullptr);
        // The tab arrays are filled from index 1, hence the loop up to and including tabCount.
        for (std::int32_t n = 1; n <= panel->tabCount; ++n)
            if (panel->tabValues[static_cast<std::size_t>(n)] == value) {
                clickAt(panel->tabX[static_cast<std::size_t>(n)] + panel->tabWidths[static_cast<std::size_t>(n)] / 2,
                        panel->tabTop + 8);
                settle();
                return;
            }
        FAIL() << "no tab " << value;
    }
    static std::string cell(std::int32_t table, std::int32_t row, std::int32_t column) {
        const char* t = g_gui->tableCellText(table, row, column);
        return t ? t : "";
    }
    // The text a bets row shows: the net result, with the sign and symbol in front. A stake of 10
    // returning 35 gives "+ ", the symbol and 25; returning 0 gives "- ", the symbol and 10.
    // Breaking even counts as a plus of 0.
    static std::string balance(std::int64_t stake, std::int64_t back) {
        const std::string sym = GameFacade::currencySymbol();
        return back >= stake ? "+ " + sym + std::to_string(back - stake) : "- " + sym + std::to_string(stake - back);
    }
    int meeting_ = 0, raceNumber_ = 0;
};

TEST_F(RaceResult, PlacingsAndSingleBetReturnsAreWhatTheRaceAndTheBookmakerGave) {
    // Each-way terms need a field of some size; a small field of the day's draw refuses them.
    if (race().runners < 8) growField(8);
    // Bound after the field may have grown, so the size check and both bets see the final field.
    RaceDayRace& r = race();
    ASSERT_GE(r.runners, 8);
    const std::int64_t start = cash();
    char out[128] = "";
    int winStake = 10, eachWayStake = 5;
    ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, &r, 1, 0, kWinBet, &winStake, out), CommandResult::doneSaying()) << out;
    ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, &r, 2, 0, kEachWayBet, &eachWayStake, out), CommandResult::doneSaying()) << out;
    // Taken between the bets and the race, so the later difference in cash is the payout alone,
    // without the stakes.
    const std::int64_t staked = cash();
    EXPECT_LT(staked, start);
    runRaceAndOpenResult();

    // The first three home are the form card's.
    gc::RaceCardView card;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&card));
    const RaceDayMeeting& m = dayView().meetings[meeting_];
    // finishOrder counts places from 1 and results from 0, so the winner is finishOrder[1] and
    // results[...][0]. A field of fewer than three shortens the loop.
    for (int p = 1; p <= std::min(card.runners, 3); ++p)
        EXPECT_EQ(m.results[raceNumber_][p - 1], card.finishOrder[static_cast<std::size_t>(p)]) << p;
    frame("race_result.png");

    clickTab(2);
    EXPECT_EQ(g_resultTab, 2);
    ASSERT_TRUE(g_gui->hasTable(kSingleBetsTable));
    // Row 1 names the player; then one row per bet as the bookmaker settled it; then the totals.
    EXPECT_EQ(cell(kSingleBetsTable, 1, 3), GameFacade::playerName(1));
    double returned = 0;
    // The totals row adds up the returns as the rows show them, each in whole units.
    std::int64_t shownReturns = 0;
    std::int64_t stakes = 0;
    // Bets start at row 2, under the player's name. Two bets fill rows 2 and 3, and the loop
    // leaves row at 4, the totals row read below it.
    int row = 2;
    GameFacade::BetLineRecord bet;
    for (int n = 1; GameFacade::singleBetLine(1, n, 0, meeting_, raceNumber_, &bet, nullptr); ++n, ++row) {
        // An each-way bet is two bets of the same stake, and in regions 1 and 4 the table counts
        // both. The 5 staked here then counts as 10, making the total stakes 20; elsewhere they
        // are 15.
        const std::int64_t stake = bet.type == kEachWayBet && (GameFacade::homeRegion() == 1 || GameFacade::homeRegion() == 4)
                                       ? 2 * bet.stake
                                       : bet.stake;
        EXPECT_EQ(cell(kSingleBetsTable, row, 5), balance(stake, static_cast<std::int64_t>(bet.returned))) << n;
        EXPECT_TRUE(testsupport::showsText(cell(kSingleBetsTable, row, 3), GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[0]))))
            << cell(kSingleBetsTable, row, 3);
        // Keeps the fractions for the comparison with cash, while shownReturns drops them row by
        // row. Returns of 12.5 and 7.5 would give 20 here but 19 in the totals row.
        returned += bet.returned;
        shownReturns += static_cast<std::int64_t>(bet.returned);
        stakes += stake;
    }
    ASSERT_EQ(row, 4) << "two bets";
    EXPECT_EQ(cell(kSingleBetsTable, row, 5), balance(stakes, shownReturns));
    // rfind limited to position 0 gives 0 only when the cell starts with the name, so text may
    // follow it.
    EXPECT_EQ(cell(kSingleBetsTable, row, 3).rfind(GameFacade::playerName(1), 0), 0u);
    // What was paid is what the table shows as returned.
    EXPECT_NEAR(static_cast<double>(cash() - staked), returned * moneyUnits(1), moneyUnits(1));
    frame("race_result_singles.png");
}

TEST_F(RaceResult, TodaysResultsListEveryRaceRunAndALineOpensItsCard) {
    runRaceAndOpenResult();
    ASSERT_EQ(todaysFormCardCount(), 1);
    ASSERT_TRUE(g_gui->hasTable(kTodaysResultsTable));
    gc::RaceCardView card;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&card));
    // One line for the race and one for each of the first three home: 4 rows for a field of three
    // or more.
    const int lines = 1 + std::min(card.runners, 3);
    EXPECT_EQ(g_gui->tableRowCount(kTodaysResultsTable), lines);
    // The race line carries the number of the newest card, which equals the card count. The
    // placing lines below carry 0, so they belong to no card.
    EXPECT_EQ(todaysResultsCardOfRow(1), GameFacade::formCardCount());
    for (int row = 2; row <= lines; ++row) {
        EXPECT_EQ(todaysResultsCardOfRow(row), 0);
        // Two steps: row 2 is place 1, finishOrder turns the place into a runner's index on the
        // card, and horseName turns that into the name.
        const std::string name = card.horseName[static_cast<std::size_t>(card.finishOrder[static_cast<std::size_t>(row - 1)])];
        EXPECT_NE(cell(kTodaysResultsTable, row, 1).find(name), std::string::npos) << row;
    }
    ASSERT_TRUE(clickCell(kTodaysResultsTable, 1, kTodaysResultsLineColumn));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(requestedFormCard(), GameFacade::formCardCount());
    // An empty search name tells this route from the Formbook button, which sets "*".
    EXPECT_TRUE(g_formSearchName.empty());
}

TEST_F(RaceResult, FormbookAndContinueLeaveTheScreen) {
    runRaceAndOpenResult();
    ASSERT_TRUE(clickButton(kButtonResultFormbook));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(g_formSearchName, "*");
    open(kScreenRaceResult);
    ASSERT_TRUE(clickButton(kButtonResultContinue));
    EXPECT_EQ(g_screenId, kScreenGoRacing);
}

// No race is run: the readings are written straight into the globals, and the screen needs only a
// current meeting and race to open.
TEST_F(RaceResult, TheFramerateWarningShowsOnlyAfterASlowRaceAndGoesOffForGood) {
    GameFacade::currentRaceIndices(meeting_, raceNumber_);
    g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting_);
    g_generalSettings.setInt(racedaysettings::kCurrentRace, raceNumber_);
    // A low minimum alone is not enough: 20/50 warns but 20/60 does not. A steady 58/58 shows no
    // warning and also switches it off for later races.
    struct Case {
        int low, high;
        bool warning, switchesOff;
    } cases[] = {{20, 50, true, false}, {20, 60, false, false}, {40, 57, false, false}, {58, 58, false, true}, {29, 54, true, false}};
    for (const Case& c : cases) {
        // Cleared on each pass, because the 58/58 case sets the flag and would hide the warning
        // expected for 29/54.
        g_fpsWarningOff = false;
        g_raceFpsMin = c.low;
        g_raceFpsMax = c.high;
        open(kScreenRaceResult);
        EXPECT_EQ(g_gui->hasButton(kButtonLowFramerate), c.warning) << c.low << "/" << c.high;
        EXPECT_EQ(g_fpsWarningOff, c.switchesOff) << c.low << "/" << c.high;
    }
    // Pressed once, the warning never comes back, even after another slow race.
    g_fpsWarningOff = false;
    g_raceFpsMin = 10;
    g_raceFpsMax = 20;
    open(kScreenRaceResult);
    ASSERT_TRUE(clickButton(kButtonLowFramerate));
    settle();
    EXPECT_TRUE(g_fpsWarningOff);
    open(kScreenRaceResult);
    // The readings are still 10 and 20, so only the flag set by the press can keep the button
    // away.
    EXPECT_FALSE(g_gui->hasButton(kButtonLowFramerate));
}

// Parent and child both build the name here, so the file the parent looks for is the one the child
// writes.
std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("race_result_layout_" + std::to_string(layout) + ".png");
}

TEST(RaceResultLayouts, EachLayoutShowsTheResult) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // The variable marks a process started as a layout child; without this check a child could
    // start children of its own.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const auto& c : screentest::kLayoutDisplays) {
        // An old screenshot would satisfy the existence check below even if the child drew
        // nothing.
        std::filesystem::remove(layoutShot(c.layout));
        // The child is chosen by this string, so renaming the class or test below means changing
        // it here too.
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RaceResultLayoutChild.DISABLED_ReadsInItsLayout"), 0)
            << "layout " << c.layout;
        EXPECT_TRUE(std::filesystem::exists(layoutShot(c.layout))) << layoutShot(c.layout);
        std::cout << "layout " << c.layout << " screenshot: " << layoutShot(c.layout).string() << "\n";
    }
}

// Adds nothing to the fixture; its own suite name lets the parent select the child test by itself.
class RaceResultLayoutChild : public RaceResult {};

// The prefix keeps the test out of ordinary runs, where the window has no set layout to match.
TEST_F(RaceResultLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RaceResultLayouts";
    // Proves that the display size really led to the layout asked for, before a screenshot is
    // saved under its number.
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    runRaceAndOpenResult();
    settle();
    frame(layoutShot(std::atoi(expected)).filename().string());
}

}  // namespace
