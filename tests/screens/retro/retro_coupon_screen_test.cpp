// The football page over a real betting game: outcomes picked with the fixtures' bullets, the
// coupon slip and its stake, coupons placed through the facade, and the newspaper's read-only modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/gui/list_box.h"
#include "facade/game_facade.h"
#include "screens/retro/football_coupon_screen.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "tests/screens/betting_page_window.h"

namespace {

constexpr std::int32_t kStakeField = 1;
constexpr std::int32_t kCouponList = 4;
constexpr std::int32_t kSubmit = 372, kNextPage = 364, kPreviousPage = 365;
constexpr int kCashAdded = 100000;   // pence
constexpr const char* kStakeRefused =
    "Stake not valid. Hover over the stake field and either use the mouse wheel to set the stake or click and "
    "enter a value via the keyboard.";

class RetroCouponScreen : public screentest::BettingPageWindow {
protected:
    // The base set-up may skip the test or leave no gui, and a skip there returns only from the
    // base function. The check that follows stops this one from touching the game in that case.
    void SetUp() override {
        BettingPageWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        GameFacade::setPlayerMoney(1, kCashAdded, 0);
        ASSERT_GE(GameFacade::divisionCount(), 1) << "the shipped league has divisions";
        ASSERT_GE(GameFacade::fixtureCountThisRound(1), 4) << "division 1 has a week of fixtures";
    }
    // As the shop's football button opens the page: for betting, from its first column.
    static void openForBetting() {
        // The page's mode and its first column are globals that outlive a test, so they are put
        // back before the page opens; TheNewspapersModesAreReadOnly sets these flags itself.
        g_couponReadOnly = g_couponFixturesOnly = g_couponResults = false;
        g_firstColumn = 1;
        pauseRetroClock();
        resetFootballCoupon(true);
        open(kScreenFootballCoupon);
        ASSERT_EQ(g_screenId, kScreenFootballCoupon);
    }
    // Turns the page forward until the widget shows (false when the last page has none).
    template <typename Shown>
    static bool pageTo(Shown shown) {
        // The search starts from column 1, so a widget on an earlier page is found as well. The
        // body is empty because press does the turning; the loop ends at column 1 or when the
        // press fails.
        while (g_firstColumn > 1 && press(kPreviousPage)) {
        }
        // The widget is looked for before each turn, so one on the first page needs no press. The
        // search gives up when the press fails, when it leaves the first column where it was, or
        // after 21 turns, which keeps pages that turn for ever from hanging the test.
        for (int turns = 0; !shown(); ++turns) {
            const int column = g_firstColumn;
            if (turns > 20 || !press(kNextPage) || g_firstColumn == column) return false;
        }
        return true;
    }
    // The click toggles: a new outcome is chosen, a chosen one is taken off. Tests that click the
    // same bullet twice rely on this. A false result means that no page showed the bullet or that
    // the press failed.
    static bool clickOutcome(int division, int fixture, int pick) {
        const std::int32_t id = couponBulletId(division, fixture, pick);
        return pageTo([id] { return g_gui->hasBullet(id); }) && pressBullet(id);
    }
    static bool toSlip() { return pageTo([] { return g_gui->hasButton(kSubmit); }); }
    static void typeStake(const std::string& digits) {
        ASSERT_TRUE(clickField(kStakeField));
        enterDigits(digits);
    }
    static int pickOf(int division, int fixture) {
        const gc::couponSelection* s = findCouponSelection(division, fixture);
        return s ? s->pick : -1;
    }
    // Only bullets the gui holds at this moment count, that is those of the page now open, so a
    // caller that wants the whole coupon must turn the pages and ask again.
    static int bulletsShown() {
        int n = 0;
        for (int d = 1; d <= GameFacade::divisionCount(); ++d)
            for (int f = 1; f <= GameFacade::fixtureCountThisRound(d); ++f)
                for (int pick : {gc::kPickHomeWin, gc::kPickAwayWin, gc::kPickDraw})
                    if (g_gui->hasBullet(couponBulletId(d, f, pick))) ++n;
        return n;
    }
};

TEST_F(RetroCouponScreen, AnotherOutcomeOfAPickedMatchChangesThePick) {
    openForBetting();
    ASSERT_TRUE(clickOutcome(1, 2, gc::kPickHomeWin));
    ASSERT_EQ(couponSelections().size(), 1u);
    EXPECT_EQ(pickOf(1, 2), gc::kPickHomeWin);
    EXPECT_TRUE(g_gui->isBulletSelected(couponBulletId(1, 2, gc::kPickHomeWin)));

    ASSERT_TRUE(clickOutcome(1, 2, gc::kPickAwayWin));
    ASSERT_EQ(couponSelections().size(), 1u) << "one selection a match";
    EXPECT_EQ(pickOf(1, 2), gc::kPickAwayWin);
    EXPECT_FALSE(g_gui->isBulletSelected(couponBulletId(1, 2, gc::kPickHomeWin)));
    EXPECT_TRUE(g_gui->isBulletSelected(couponBulletId(1, 2, gc::kPickAwayWin)));
    GameFacade::FixtureView v;
    ASSERT_TRUE(GameFacade::getFixtureView(&v, 1, 0, 2));
    // A match takes two slip lines, the away one led by a space and ended by two spaces and the
    // pick: home A and away B give "A v" and " B  (AW)".
    EXPECT_EQ(couponSlipText(), (std::vector<std::string>{std::string(v.homeName) + " v", std::string(" ") + v.awayName + "  (AW)"}));

    // The chosen bullet clicked again takes the match off the coupon.
    ASSERT_TRUE(clickOutcome(1, 2, gc::kPickAwayWin));
    EXPECT_TRUE(couponSelections().empty());
    EXPECT_FALSE(g_gui->isBulletSelected(couponBulletId(1, 2, gc::kPickAwayWin)));
}

TEST_F(RetroCouponScreen, FourOrMoreSelectionsShowAsLines) {
    openForBetting();
    for (int f = 1; f <= 3; ++f) ASSERT_TRUE(clickOutcome(1, f, gc::kPickDraw));
    // Two lines a match make 6 for three matches. The fourth selection crosses the limit, and the
    // whole text shrinks to a single entry that gives just the count.
    EXPECT_EQ(couponSlipText().size(), 6u) << "three matches written out";
    ASSERT_TRUE(clickOutcome(1, 4, gc::kPickHomeWin));
    EXPECT_EQ(couponSlipText(), std::vector<std::string>{"4 lines."});
}

// The slip's lines fit its width without a word cut: a club's later words shorten to their
// initials or go, and the pick stays whole at the end.
TEST_F(RetroCouponScreen, SlipLinesFitWithWholeWordsAndTheirPick) {
    constexpr int kWidth = 220;
    // Splitting at white space drops the leading space and the double space before the pick, so "
    // Leeds  (D)" gives Leeds and (D), and only the words are compared.
    const auto words = [](const std::string& t) {
        std::vector<std::string> w;
        std::istringstream in(t);
        for (std::string word; in >> word;) w.push_back(word);
        return w;
    };
    for (int f = 1; f <= GameFacade::fixtureCountThisRound(1); ++f) {
        GameFacade::FixtureView v;
        GameFacade::getFixtureView(&v, 1, 0, f);
        for (const std::string& line : {std::string(v.homeName) + " v", std::string(" ") + v.awayName + "  (HW)"}) {
            const std::string fitted = fitSlipLine(line, kWidth);
            g_gui->setFont(59);
            EXPECT_LE(g_gui->textWidth(fitted.c_str()), kWidth) << fitted;
            const std::vector<std::string> whole = words(line), shown = words(fitted);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), whole.back()) << "the pick or the \"v\" stays: " << fitted;
            // The last word was checked above, so the loop stops one short of it. Words are
            // compared by position: the shown ones must match the line's from its start, whole or
            // as a beginning with a stop. For Wednesday, "W." passes because W begins it, while
            // "Wed" without a stop fails.
            for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
                ASSERT_LT(k, whole.size());
                // A word ends at a stop only where it was shortened.
                const bool shortened = shown[k].back() == '.' && whole[k].rfind(shown[k].substr(0, shown[k].size() - 1), 0) == 0;
                EXPECT_TRUE(shown[k] == whole[k] || shortened) << "\"" << fitted << "\" of \"" << line << "\"";
            }
        }
    }
    // A line that fits is written as it is.
    EXPECT_EQ(fitSlipLine(" Leeds  (D)", kWidth), " Leeds  (D)");
}

TEST_F(RetroCouponScreen, APlacedCouponIsPaidForAndShownInTheListBox) {
    openForBetting();
    ASSERT_TRUE(clickOutcome(1, 1, gc::kPickHomeWin));
    ASSERT_TRUE(clickOutcome(1, 3, gc::kPickDraw));
    ASSERT_TRUE(toSlip());
    typeStake("5");
    const std::int64_t before = GameFacade::playerMoney(1);
    ASSERT_TRUE(press(kSubmit));
    ASSERT_EQ(GameFacade::openCouponCount(), 1);
    // A typed 5 costs 5 x 100 = 500 pence, while the coupon itself keeps the stake as 5. The
    // balance was read after the typing, so the difference is the submit's alone.
    EXPECT_EQ(before - GameFacade::playerMoney(1), 500);
    std::vector<gc::couponSelection> placed;
    int stake = 0;
    ASSERT_TRUE(GameFacade::footballOpenCoupon(&placed, &stake, 1));
    EXPECT_EQ(stake, 5);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].fixture, 3);
    EXPECT_EQ(placed[1].pick, gc::kPickDraw);

    // Shown as the list box's chosen coupon, with no stake field or submit to place it twice.
    EXPECT_EQ(shownCoupon(), 1);
    ASSERT_TRUE(pageTo([] { return g_gui->findListBox(kCouponList) != nullptr; }));
    GuiListBox* box = g_gui->findListBox(kCouponList);
    ASSERT_NE(box, nullptr);
    // Items count from 1: the single open coupon is item 1, with its two selections given as
    // lines, and the entry for a fresh coupon follows it.
    EXPECT_EQ(box->itemText(1), std::string("2 lines. Stake ") + GameFacade::currencySymbol() + "5");
    EXPECT_EQ(box->itemText(2), "NEW BET");
    EXPECT_EQ(g_gui->listBoxSelection(kCouponList), 1);
    EXPECT_EQ(g_gui->findInputField(kStakeField), nullptr);
    EXPECT_FALSE(g_gui->hasButton(kSubmit));

    // NEW BET starts an empty coupon.
    ASSERT_TRUE(chooseListItem(kCouponList, 2));
    settle();
    EXPECT_EQ(shownCoupon(), 0);
    EXPECT_TRUE(couponSelections().empty());
    EXPECT_EQ(GameFacade::openCouponCount(), 1);
}

TEST_F(RetroCouponScreen, AnEmptyCouponOrNoStakeIsRefusedAndNothingIsTaken) {
    openForBetting();
    ASSERT_FALSE(toSlip()) << "an empty coupon offers no submit";
    const struct {
        const char* name;
        const char* stake;
    } cases[] = {{"nothing typed", ""}, {"stake 0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied coupon. The first one ends with its selection still in
        // place, and clicking the same bullet again would take it off and leave no slip to submit.
        openForBetting();
        ASSERT_TRUE(clickOutcome(1, 1, gc::kPickAwayWin));
        ASSERT_TRUE(toSlip());
        if (*c.stake != '\0') typeStake(c.stake);
        // Wipes the last spoken text, so that the second case cannot pass on the refusal left by
        // the first.
        retroSay("");
        const std::int64_t before = GameFacade::playerMoney(1);
        ASSERT_TRUE(press(kSubmit));
        EXPECT_EQ(lastRetroSaid(), kStakeRefused);
        EXPECT_EQ(GameFacade::openCouponCount(), 0);
        EXPECT_EQ(GameFacade::playerMoney(1), before);
        EXPECT_EQ(couponSelections().size(), 1u) << "the coupon stays to be mended";
    }
    // The last selection taken off clears the stake as well.
    openForBetting();
    ASSERT_TRUE(clickOutcome(1, 1, gc::kPickHomeWin));
    ASSERT_TRUE(toSlip());
    typeStake("7");
    // The first click empties the coupon and the second picks the match again, because the stake
    // field can be read only while a selection brings the slip back. The 7 must be gone by then.
    ASSERT_TRUE(clickOutcome(1, 1, gc::kPickHomeWin));
    ASSERT_TRUE(clickOutcome(1, 1, gc::kPickHomeWin));
    ASSERT_TRUE(toSlip());
    EXPECT_EQ(g_gui->inputFieldNumber(kStakeField), 0);
}

TEST_F(RetroCouponScreen, NoBettingWhileTheMatchesArePlayed) {
    openForBetting();
    EXPECT_TRUE(footballPageShown().betting);
    GameFacade::setPlayClock(14, 0, 0, 0);
    GameFacade::footballKickOff(14, 0);
    // Twenty steps of 60 seconds carry the clock from 14:00 to 14:20, with a tick after each, so
    // the round is under way when the page is opened again.
    for (int n = 0; n < 20; ++n) {
        GameFacade::addPlayClockSeconds(60);
        GameFacade::footballPlayTick();
    }
    ASSERT_NE(GameFacade::footballRoundState(), 0);
    // openForBetting clears the read-only flags, so it is the running round that turns betting off
    // here.
    openForBetting();
    EXPECT_FALSE(footballPageShown().betting);
    EXPECT_EQ(g_gui->findListBox(kCouponList), nullptr);
}

TEST_F(RetroCouponScreen, TheNewspapersModesAreReadOnly) {
    openForBetting();
    const int bettingColumns = g_columnCount;
    EXPECT_TRUE(footballPageShown().banner);
    EXPECT_TRUE(footballPageShown().tables);
    const struct {
        const char* name;
        bool fixturesOnly, results, banner, tables;
        const char* shot;
    } cases[] = {{"tables and fixtures", false, false, true, true, "retro_coupon_read_tables.png"},
                 {"fixtures only", true, false, false, false, "retro_coupon_read_fixtures.png"},
                 {"latest results", false, true, true, false, "retro_coupon_read_results.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_couponReadOnly = true;
        g_couponFixturesOnly = c.fixturesOnly;
        g_couponResults = c.results;
        g_firstColumn = 1;
        open(kScreenFootballCoupon);
        frame(c.shot);
        EXPECT_EQ(footballPageShown().banner, c.banner);
        EXPECT_EQ(footballPageShown().tables, c.tables);
        EXPECT_FALSE(footballPageShown().betting);
        EXPECT_FALSE(footballPageShown().slip);
        // No page has a bullet, a stake field or a list box.
        for (int turns = 0; turns < 20; ++turns) {
            EXPECT_EQ(bulletsShown(), 0) << "column " << g_firstColumn;
            EXPECT_EQ(g_gui->findInputField(kStakeField), nullptr);
            EXPECT_EQ(g_gui->findListBox(kCouponList), nullptr);
            const int column = g_firstColumn;
            // A press that fails means that there is no further page to check. One that succeeds
            // must move the first column on, or the loop would look at the same page up to 20
            // times.
            if (!press(kNextPage)) break;
            ASSERT_GT(g_firstColumn, column) << "a next-page button that does not turn the page";
        }
        if (c.fixturesOnly) {
            EXPECT_LT(g_columnCount, bettingColumns);
        }
    }
    g_couponReadOnly = g_couponFixturesOnly = g_couponResults = false;
}

TEST_F(RetroCouponScreen, BackGoesToTheRaceViewWithTheClockRunning) {
    openForBetting();
    ASSERT_TRUE(GameFacade::isPlayClockPaused());
    ASSERT_TRUE(clickButton(kButtonBack));
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_FALSE(GameFacade::isPlayClockPaused());
    // Left before the race view takes a frame.
    pauseRetroClock();
    setScreen(kScreenLifeSimHub);
}

TEST(RetroCouponLayouts, TheCouponPageReadsInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // The variable marks a child process started for one layout; a child that got past this line
    // would start children of its own.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    screentest::shootLayouts("RetroCouponLayoutChild.DISABLED_Shows", {"retro_coupon_tables", "retro_coupon_slip"});
}

class RetroCouponLayoutChild : public RetroCouponScreen {};

TEST_F(RetroCouponLayoutChild, DISABLED_Shows) {
    const std::string layout = childLayout();
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(g_gui->screenClass(), std::stoi(layout));
    openForBetting();
    frame("retro_coupon_tables_layout_" + layout + ".png");
    ASSERT_TRUE(clickOutcome(1, 1, gc::kPickHomeWin));
    // Only whole 550-pixel columns are drawn: no outcome bullet sits in one cut by the edge.
    constexpr int kColumnWidth = 550;
    int shown = 0;
    for (int d = 1; d <= GameFacade::divisionCount(); ++d)
        for (int f = 1; f <= GameFacade::fixtureCountThisRound(d); ++f)
            for (int pick : {gc::kPickHomeWin, gc::kPickAwayWin, gc::kPickDraw})
                if (const GuiBullet* b = g_gui->findBullet(couponBulletId(d, f, pick))) {
                    ++shown;
                    // Integer division gives the bullet's column and the sum that column's right
                    // edge. At a width of 1280, a bullet at 700 is in column 1, which ends at 1100
                    // and fits; one at 1150 is in column 2, which ends at 1650 and fails.
                    EXPECT_LE((b->x / kColumnWidth + 1) * kColumnWidth, g_gameWidth) << d << "/" << f << " at " << b->x;
                }
    EXPECT_GT(shown, 0);
    ASSERT_TRUE(clickOutcome(1, 2, gc::kPickDraw));
    ASSERT_TRUE(toSlip());
    typeStake("3");
    // The page turned on until the slip lies whole on the screen.
    const auto submitRight = [] {
        const GuiButton* b = g_gui->findButton(kSubmit);
        // The slip is taken to reach 230 pixels past the button's picture. A missing button gives
        // 0, which ends the paging loop and would satisfy the width check, so the button is looked
        // up and asserted on its own.
        return b ? b->x + b->picture.width() + 230 : 0;
    };
    for (int turns = 0; turns < 5 && submitRight() > g_gameWidth && press(kNextPage); ++turns) {
    }
    const GuiButton* submit = g_gui->findButton(kSubmit);
    ASSERT_NE(submit, nullptr);
    EXPECT_LE(submitRight(), g_gameWidth);
    EXPECT_LE(submit->y + submit->picture.height(), g_gameHeight);
    frame("retro_coupon_slip_layout_" + layout + ".png");
}

}  // namespace
