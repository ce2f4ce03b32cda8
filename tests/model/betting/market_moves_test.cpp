// Market moves: the updates before the off, the move codes, the support bets give, the plan of a
// runner, the previous price kept over an update, and the sentence that reports a move.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/betting/race_market.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::kMeeting;
using bettingtest::kToday;

// Each test makes a race with newRace, writes ladder steps into its per-runner arrays and lets the
// fixture's bookmaker work on them. Entry 0 of those arrays is unused, so runner 1 sits at index
// 1, and a lower step is a shorter price. The previous, current and opening prices together decide
// the move code and the sentence, while the update count belongs to the bookmaker and starts with
// the opening show. Tests that depend on random draws set the seed first, and many set the game
// mode, which also decides whether updates happen at all.
class MarketMovesTest : public BettingWorld {};

TEST_F(MarketMovesTest, FourUpdatesFollowTheOpeningShowAndTheFifthIsRefused) {
    auto r = newRace(10);
    book().reprice(*r, 1, kMeeting, 3, nullptr, nullptr, false);   // the opening show
    EXPECT_EQ(book().marketUpdates(), 1);
    // A copy, because the race's own vector is what later updates could overwrite.
    const std::vector<uint8_t> opening = r->openingPrice;
    for (int update = 2; update <= 5; ++update) {
        EXPECT_TRUE(book().updateMarket(*r, &flat_));
        EXPECT_EQ(book().marketUpdates(), update);
    }
    EXPECT_TRUE(book().isMarketClosed());
    const std::vector<uint8_t> prices = r->currentPrice;
    // The opening counts as update 1, so the loop's four calls bring the count to 5 and close the
    // market. A further call must return false and leave both the count and the prices untouched.
    EXPECT_FALSE(book().updateMarket(*r, &flat_));
    EXPECT_EQ(book().marketUpdates(), 5);
    EXPECT_EQ(r->currentPrice, prices);
    // Updates after the opening keep the opening show.
    EXPECT_EQ(r->openingPrice, opening);
}

// No opening show is made here, so the refused update must leave the count at 0, not merely at its
// former value.
TEST_F(MarketMovesTest, TheJockeyCareerHasNoMarketUpdates) {
    auto r = newRace(6);
    gGame.gameMode = gc::kJockeyCareerMode;
    EXPECT_FALSE(book().updateMarket(*r, &flat_));
    EXPECT_EQ(book().marketUpdates(), 0);
}

// The last digit gives the move: 1 none, 2 one step shorter, 3 three steps shorter, 4 one step
// longer, 5 three steps longer. The tens give the favourite: 1 lost the place, 2 gained it, 3 kept
// it. A favourite going from step 20 to 21 and losing its place gets 10 + 4 = 14.
TEST_F(MarketMovesTest, MoveCodesCompareValuesAndFavourites) {
    struct moveCase {
        int previous;
        int current;
        bool favouriteBefore;
        bool favouriteNow;
        int code;
    };
    const std::vector<moveCase> cases = {
        {17, 19, false, false, 1},   // evens to evens is no move
        {53, 54, false, false, 1},   // 33/1 to 33/1
        {20, 21, false, false, 4},   {20, 23, false, false, 5}, {23, 22, false, false, 2},
        {23, 20, false, false, 3},   {16, 19, false, false, 5},  // 10/11 to evens: a value change, three steps
        {23, 22, true, true, 32},    {23, 22, false, true, 22},  {20, 21, true, false, 14},
        {0, 30, true, true, 1},      // no previous price: no move and no favourite mark
    };
    // One runner for each case, so a single moveCodes call covers the whole table; case k belongs
    // to runner k + 1.
    auto r = newRace(static_cast<int>(cases.size()));
    std::vector<uint8_t> before(cases.size() + 1, 0);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const auto at = k + 1;
        r->previousPrice[at] = static_cast<uint8_t>(cases[k].previous);
        r->currentPrice[at] = static_cast<uint8_t>(cases[k].current);
        r->favourite[at] = cases[k].favouriteNow ? 1 : 0;
        before[at] = cases[k].favouriteBefore ? 1 : 0;
    }
    book().moveCodes(*r, before);
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(r->marketMove[k + 1], cases[k].code) << cases[k].previous << " to " << cases[k].current;
}

TEST_F(MarketMovesTest, ARunnerThatDoesNotMoveKeepsItsLastMove) {
    auto r = newRace(5);
    r->previousPrice[2] = 30;
    r->currentPrice[2] = 27;
    // Without a layout the race keeps its prices; the previous price still names the last
    // different one, so the move code shows the last move.
    services_.layout = nullptr;
    // With no layout no new price is made, yet the move code is still worked out and the news
    // service still called once.
    book().reprice(*r, 1, kMeeting, 3, nullptr, nullptr, true);
    EXPECT_EQ(r->currentPrice[2], 27);
    EXPECT_EQ(r->previousPrice[2], 30);
    // The remainder drops any favourite mark in the tens; from step 30 to 27 is three steps
    // shorter, hence 3.
    EXPECT_EQ(r->marketMove[2] % 10, 3);
    EXPECT_EQ(services_.newsCalls, 1);
}

// Support builds up in bookAdjust from bet to bet, so the order of the calls on runner 2 matters.
TEST_F(MarketMovesTest, BigBetsBackARunnerUpToItsCap) {
    gGame.gameMode = 0;
    auto r = newRace(8, 10);   // a handicap: no listed or group damping
    // Too small a bet never moves the market: stake and half the potential below 1500.
    EXPECT_FALSE(book().betPressure(r.get(), 2, 100, 2000));
    // The amounts are large enough to move a market, so the refusal comes from the null race, and
    // below from runner 9 in a field of eight.
    EXPECT_FALSE(book().betPressure(nullptr, 2, 100000, 100000));
    EXPECT_FALSE(book().betPressure(r.get(), 9, 100000, 100000));
    EXPECT_EQ(r->bookAdjust[2], 0);
    // A huge one moves it by the most, 14 while support is below 7, then less.
    EXPECT_TRUE(book().betPressure(r.get(), 2, 500000, 0));
    EXPECT_EQ(r->bookAdjust[2], 14);
    EXPECT_TRUE(book().betPressure(r.get(), 2, 500000, 0));
    EXPECT_EQ(r->bookAdjust[2], 14 + 14 / 2);
    // Support stands at 21 here; ten more huge bets must stop at the cap of 25 instead of adding
    // up.
    for (int k = 0; k < 10; ++k) book().betPressure(r.get(), 2, 500000, 0);
    EXPECT_EQ(r->bookAdjust[2], 25);
    // A feature race moves a third as much.
    r->featureRef = 7;
    // Runner 3 has no support yet, so the full 14 applies before the cut: 14 / 3 is 4 in whole
    // numbers.
    EXPECT_TRUE(book().betPressure(r.get(), 3, 500000, 0));
    EXPECT_EQ(r->bookAdjust[3], 14 / 3);
}

// Kind 0 never rises above zero and ends below it, and kind 1 mirrors it. Kinds 2 and 3 change
// side on the way, so only their first and last entries are checked, and zero is allowed at both
// ends. Many seeds are tried because one draw would prove little.
TEST_F(MarketMovesTest, PlansFollowTheirKind) {
    for (int seed = 1; seed <= 200; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        for (int kind = 0; kind < 4; ++kind) {
            book().planRunner(1, kind);
            const auto& plan = book().movePlan[1];
            SCOPED_TRACE(testing::Message() << "seed " << seed << " kind " << kind);
            if (kind == 0) {
                for (int8_t e : plan) EXPECT_LE(e, 0);
                EXPECT_LE(plan[4], -1);
            } else if (kind == 1) {
                for (int8_t e : plan) EXPECT_GE(e, 0);
                EXPECT_GE(plan[4], 1);
            } else if (kind == 2) {
                EXPECT_GE(plan[0], 0);
                EXPECT_LE(plan[4], 0);
            } else {
                EXPECT_LE(plan[0], 0);
                EXPECT_GE(plan[4], 0);
            }
        }
    }
}

TEST_F(MarketMovesTest, TheOpeningShowDrawsAPlanAndALargeMultipleRedrawsIt) {
    gGame.gameMode = 0;
    player_->setCash(100000000);
    auto r = newRace(12, 10);
    book().reprice(*r, 1, kMeeting, 2, nullptr, &flat_, false);
    EXPECT_EQ(book().marketUpdates(), 1);
    book().updateMarket(*r, &flat_);
    book().updateMarket(*r, &flat_);
    EXPECT_EQ(book().marketUpdates(), 3);

    // The list is indexed by race number: the bet names race 2, so the race stands at index 2
    // behind two nulls.
    std::vector<gc::race*> races = {nullptr, nullptr, r.get()};
    int stake = 5000;
    int taken = 0;
    const int runner = 4;
    book().placeMultiple(1, kToday, kMeeting, gc::kBetWinMultiple, stake, taken, std::vector<int>{2},
                         std::vector<int>{runner}, std::vector<int>{r->currentPrice[runner]}, races);
    // Without an accepted bet there is no support and no redraw, so the checks below would mean
    // nothing.
    ASSERT_EQ(taken, 1);
    EXPECT_GT(r->bookAdjust[runner], 0);
    // The count falls from 3 back to 1: the bet has made a new opening show, which is why opening
    // and current prices agree again.
    EXPECT_EQ(book().marketUpdates(), 1);
    EXPECT_EQ(r->openingPrice, r->currentPrice);
}

// The opening price is named only when it differs from the previous one: 34, 31, 27 reads 3/1 to
// 2/1 with 4/1 in brackets, while 31, 31, 27 has no brackets.
TEST_F(MarketMovesTest, TheMoveSentenceReportsTheBiggestMove) {
    struct sentenceCase {
        const char* what;
        int opening;
        int previous;
        int current;
        int state;
        const char* expected;   // null: nothing to report
    };
    const std::vector<sentenceCase> cases = {
        {"backed from the opening", 31, 31, 27, 2, "Horse %d backed into 2/1 from 3/1."},
        {"backed again", 34, 31, 27, 2, "Horse %d backed into 2/1 from 3/1 (from an opening show of 4/1)."},
        {"drifted from the opening", 44, 44, 47, 2, "Horse %d out to 14/1 from 10/1."},
        {"drifted again", 40, 44, 47, 2, "Horse %d out to 14/1 from 10/1 (from an opening show of 7/1)."},
        {"backed to 14/1 is not news", 48, 48, 47, 2, nullptr},
        {"evens to evens is no move", 17, 17, 19, 2, nullptr},
        {"no market yet", 31, 31, 27, 0, nullptr},
    };
    for (const sentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = newRace(3);
        for (int i = 1; i <= 3; ++i) {
            // All runners stand still on step 40, so runner 2, changed below, is the only one with
            // a move to report.
            r->openingPrice[static_cast<std::size_t>(i)] = 40;
            r->previousPrice[static_cast<std::size_t>(i)] = 40;
            r->currentPrice[static_cast<std::size_t>(i)] = 40;
        }
        r->openingPrice[2] = static_cast<uint8_t>(c.opening);
        r->previousPrice[2] = static_cast<uint8_t>(c.previous);
        r->currentPrice[2] = static_cast<uint8_t>(c.current);
        book().marketState = c.state;
        const char* text = book().marketMoveText(*r);
        if (c.expected == nullptr) {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        char expected[200];
        // The table's text is itself the format; its %d takes the id of runner 2.
        std::snprintf(expected, sizeof expected, c.expected, r->runnerId(2));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, expected);
    }
}

// The steps are those of the "backed again" case, but in state 4 the opening show is left out and
// one of two wordings is drawn.
TEST_F(MarketMovesTest, LateInTheMarketAMoveIsToldShortly) {
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        auto r = newRace(2);
        r->openingPrice[1] = 34;
        r->previousPrice[1] = 31;
        r->currentPrice[1] = 27;
        book().marketState = 4;
        const std::string name = r->runnerHorse(1)->name;
        const std::string text = book().marketMoveText(*r);
        EXPECT_TRUE(text == name + " is into 2/1." || text == name + " backed into 2/1 from 3/1.") << text;
        // Only the part after the name is kept, so the set counts wordings and not horses; both
        // must turn up within the 40 seeds.
        seen.insert(text.substr(name.size()));
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
