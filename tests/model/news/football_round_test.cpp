// Tests of the football rounds: live play on the play clock, the goal model, booking results,
// table order, prices, coupons and the leaders' lines in the sports paper.
#include "model/news/football_league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/news/football_news.h"
#include "tests/model/news/football_test_league.h"

namespace {

using footballtest::FootballFixture;
using FootballRoundTest = FootballFixture;

// Adds up both sides' goals over all divisions for one round. It reads the fixtures and not the
// team records, so it also works while the round is still being played.
int totalGoals(const gc::footballLeague& league, int round) {
    int goals = 0;
    for (int d = 1; d <= league.divisionCount(); ++d)
        for (int n = 1; n <= league.fixtures.fixtureCount(d, round, 0); ++n) {
            const gc::footballFixture* f = league.fixtures.fixture(d, round, n);
            goals += f->homeGoals + f->awayGoals;
        }
    return goals;
}

// States by division and then by fixture number, one entry a fixture, so a whole round can be
// compared with a vector of equal values.
std::vector<int> statesOf(const gc::footballLeague& league, int round) {
    std::vector<int> states;
    for (int d = 1; d <= league.divisionCount(); ++d)
        for (int n = 1; n <= league.fixtures.fixtureCount(d, round, 0); ++n)
            states.push_back(league.fixtures.fixture(d, round, n)->state);
    return states;
}

// The tick compares the clock with the time already played, so each step here depends on the one
// before it.
TEST_F(FootballRoundTest, LiveTickPlaysOnlyWhatTheClockAllows) {
    loadLeague({6});
    gFootballLeague.kickOff(14, 0);
    EXPECT_EQ(gFootballLeague.currentRound, 1);
    // Six teams make three fixtures, all started by the kick-off itself before any tick.
    EXPECT_EQ(statesOf(gFootballLeague, 1), std::vector<int>(3, gc::kFixtureFirstHalf));

    struct step {
        int h, m, s;
        int secondsPlayed;
    };
    // Less than 5 seconds due changes nothing; a longer gap is caught up in steps of 30.
    const step steps[] = {
        {14, 0, 4, 0}, {14, 0, 5, 5}, {14, 1, 40, 100}, {14, 1, 44, 100}, {14, 30, 0, 1800},
    };
    // At 14:01:40 the match is 100 seconds old with 5 played, so 95 are due and all are caught up,
    // though 95 is no multiple of 30. Four seconds later only 4 are due and the played time stays
    // at 100.
    for (const step& s : steps) {
        clockAt(s.h, s.m, s.s);
        gFootballLeague.playTick(false);
        EXPECT_EQ(gFootballLeague.secondsPlayed, s.secondsPlayed) << s.h << ":" << s.m << ":" << s.s;
    }
    // The clock went back: the played time follows it and nothing is replayed.
    clockAt(14, 20, 0);
    gFootballLeague.playTick(false);
    // Twenty minutes after the kick-off is still a positive time, so the played time drops from
    // 1800 to 1200.
    EXPECT_EQ(gFootballLeague.secondsPlayed, 1200);
}

TEST_F(FootballRoundTest, PhasesRunFromKickOffToFullTime) {
    loadLeague({6, 7});
    gFootballLeague.kickOff(14, 0);
    clockAt(14, 45, 0);
    gFootballLeague.playTick(false);
    // Six teams and seven teams both give three fixtures a round, as one of the seven sits out.
    const std::vector<int> halfTime(static_cast<std::size_t>(3 + 3), gc::kFixtureHalfTime);
    EXPECT_EQ(statesOf(gFootballLeague, 1), halfTime);
    const int atHalfTime = totalGoals(gFootballLeague, 1);
    // No goals from minute 45 to minute 60.
    clockAt(15, 0, 59);
    // 60 minutes and 59 seconds after the kick-off it is still half-time. The next tick, at 61
    // minutes and 10 seconds, finds the second half under way.
    gFootballLeague.playTick(false);
    EXPECT_EQ(statesOf(gFootballLeague, 1), halfTime);
    EXPECT_EQ(totalGoals(gFootballLeague, 1), atHalfTime);
    clockAt(15, 1, 10);
    gFootballLeague.playTick(false);
    EXPECT_EQ(statesOf(gFootballLeague, 1), std::vector<int>(6, gc::kFixtureSecondHalf));
    EXPECT_TRUE(gFootballLeague.isRoundInPlay());

    clockAt(15, 46, 0);
    // 15:46 is 106 minutes after the kick-off, enough for full time. This one tick ends the
    // matches, books them and moves on to the next round.
    EXPECT_FALSE(gFootballLeague.playTick(false));
    EXPECT_EQ(statesOf(gFootballLeague, 1), std::vector<int>(6, gc::kFixtureFullTime));
    EXPECT_FALSE(gFootballLeague.isRoundInPlay());
    EXPECT_EQ(gFootballLeague.nextRound, 2);
    // Full time clears the kick-off time and the played time, so that later ticks find no round
    // under way.
    EXPECT_EQ(gFootballLeague.kickOffHour, 0);
    EXPECT_EQ(gFootballLeague.secondsPlayed, 0);
    // The signal belongs to the class and not to one league, so a signal left standing would carry
    // over into whatever plays next.
    EXPECT_FALSE(gc::footballLeague::goalSignal);
    // Results are booked: every team of the even division played once, goals add up.
    int played = 0, goalsFor = 0;
    for (const gc::footballTeam& t : gFootballLeague.divisions[0]) {
        played += t.played;
        goalsFor += t.goalsFor;
    }
    EXPECT_EQ(played, 6);
    int division1Goals = 0;
    for (int n = 1; n <= 3; ++n) {
        const gc::footballFixture* f = gFootballLeague.fixtures.fixture(1, 1, n);
        division1Goals += f->homeGoals + f->awayGoals;
        // Full time puts the last scorer back to the home value for each fixture, whoever really
        // scored last.
        EXPECT_EQ(f->lastScorer, gc::kHomeScoredLast);
    }
    // Each goal counts once as a goal for one team, so the team records must add up to the fixture
    // scores.
    EXPECT_EQ(goalsFor, division1Goals);
    // Further ticks have no round to play.
    clockAt(16, 30, 0);
    gFootballLeague.playTick(false);
    EXPECT_EQ(gFootballLeague.nextRound, 2);
}

TEST_F(FootballRoundTest, RoundsTheLiveTickNeverPlays) {
    loadLeague({4});
    // Kicked off at 0:00: only playing it at once ends it.
    gFootballLeague.kickOff(0, 0);
    clockAt(3, 0, 0);
    gFootballLeague.playTick(false);
    // Three hours have passed, yet the tick does nothing: hour 0 is also what full time leaves
    // behind, so a kick-off at 0:00 looks like no kick-off.
    EXPECT_EQ(statesOf(gFootballLeague, 1), std::vector<int>(2, gc::kFixtureFirstHalf));
    EXPECT_EQ(gFootballLeague.secondsPlayed, 0);
    gFootballLeague.playRoundAtOnce();
    EXPECT_EQ(gFootballLeague.nextRound, 2);

    // Past midnight the elapsed time is negative and the tick stops.
    gFootballLeague.kickOff(23, 30);
    clockAt(23, 40, 0);
    gFootballLeague.playTick(false);
    // Ten minutes after 23:30, so the live tick works normally up to midnight.
    EXPECT_EQ(gFootballLeague.secondsPlayed, 600);
    clockAt(0, 20, 0);
    gFootballLeague.playTick(false);
    // 0:20 lies before 23:30 on the same day's clock, so the difference is negative. The played
    // time keeps its 600 seconds, unlike a clock set back to a time after the kick-off, which it
    // follows.
    EXPECT_EQ(gFootballLeague.secondsPlayed, 600);
    EXPECT_TRUE(gFootballLeague.isRoundInPlay());
    // Taken in the middle of the match, because finishing the round at once must build on these
    // goals and not start from 0-0.
    const int liveGoals = totalGoals(gFootballLeague, 2);
    gFootballLeague.playRoundAtOnce();
    EXPECT_GE(totalGoals(gFootballLeague, 2), liveGoals) << "playing at once adds to the goals so far";
    EXPECT_EQ(gFootballLeague.nextRound, 3);
}

// Goals a match of a side of that rank scores on average, over many seeded matches.
double meanGoals(int rank, bool live) {
    // Puts two teams straight into the league, without a teams file. Both get the same rank, so
    // the goals of both sides can go into one average.
    gFootballLeague.divisions.assign(1, std::vector<gc::footballTeam>(2));
    gFootballLeague.tableOrder.assign(1, {0, 1});
    gFootballLeague.divisions[0][0].rank = rank;
    gFootballLeague.divisions[0][1].rank = rank;
    // The fixtures are made from the divisions, so the two teams have to be in place first.
    gFootballLeague.fixtures.build(gFootballLeague.divisions);
    constexpr int kMatches = 1500;
    long goals = 0;
    for (int i = 0; i < kMatches; ++i) {
        // Ending a match moves the league on to round 2. Setting the round back plays the same
        // fixture again, and the kick-off must start it from 0-0, or the goals would pile up over
        // the matches.
        gFootballLeague.nextRound = 1;
        gFootballLeague.kickOff(14, 0);
        if (live) {
            // Two hours after the kick-off, so a single tick has to catch up the whole match.
            gPlayClock.set(16, 0, 0, 0);
            gFootballLeague.playTick(false);
        } else {
            gFootballLeague.playRoundAtOnce();
        }
        goals += totalGoals(gFootballLeague, 1);
    }
    // Two sides in each of 1500 matches make 3000 samples. The 2.0 keeps the division from
    // dropping the fraction.
    return static_cast<double>(goals) / (2.0 * kMatches);
}

TEST_F(FootballRoundTest, GoalModelFollowsTheRank) {
    struct expectation {
        int rank;
        double goals;
    };
    // A higher rank number means a weaker side and fewer goals. Live play and playing at once are
    // separate ways to the result and must agree on the same averages.
    for (const expectation& e : {expectation{1, 1.96}, expectation{10, 1.66}, expectation{20, 1.42}}) {
        EXPECT_NEAR(meanGoals(e.rank, false), e.goals, 0.1) << "rank " << e.rank << " at once";
        EXPECT_NEAR(meanGoals(e.rank, true), e.goals, 0.12) << "rank " << e.rank << " live";
    }
    // ((x + 0..3) x 28 + 2656) / T in whole numbers.
    for (int i = 0; i < 50; ++i) {
        // For x = 2 and T = 10 the smallest draw gives (2 x 28 + 2656) / 10 = 271 and the largest
        // (5 x 28 + 2656) / 10 = 279. Repeated because each call draws anew.
        const int d = gc::footballLeague::goalDivisor(2, 10);
        EXPECT_TRUE(d >= 271 && d <= 279) << d;
    }
}

TEST_F(FootballRoundTest, GoalSignalFollowsAwayGoalsUntilFullTime) {
    loadLeague({8});
    gFootballLeague.kickOff(14, 0);
    bool raised = false;
    // Steps of 30 seconds up to minute 110, a little past the 106 minutes that a match takes, so
    // the loop must meet full time.
    for (int t = 30; t <= 110 * 60; t += 30) {
        // For t = 4530 this gives 15:15:30: one whole hour, then 75 minutes reduced to 15, then 30
        // seconds.
        clockAt(14 + t / 3600, (t / 60) % 60, t % 60);
        const bool signal = gFootballLeague.playTick(false);
        // Checked before the fixtures are read, because full time has by then reset the last
        // scorers and the rule below no longer applies.
        if (gFootballLeague.nextRound == 2) {
            EXPECT_FALSE(signal) << "full time clears it";
            break;
        }
        bool awayLast = false;
        for (int n = 1; n <= gFootballLeague.fixtures.fixtureCount(1, 1, 0); ++n) awayLast = awayLast || gFootballLeague.fixtures.fixture(1, 1, n)->lastScorer == 1;
        // One tick is one step here, so a raised signal always has an away goal behind it.
        if (signal && !raised) {
            EXPECT_TRUE(awayLast) << t;
        }
        // A home goal after the away goal does not lower the signal again.
        if (raised) {
            EXPECT_TRUE(signal) << "stays raised, " << t;
        }
        raised = raised || signal;
    }
    // Shows that the loop was left through full time and did not just run out of steps.
    EXPECT_EQ(gFootballLeague.nextRound, 2);
}

// Each case makes the earlier criteria equal and lets one criterion decide.
TEST_F(FootballRoundTest, TableOrderByPointsWinsLossesDrawsAndGoalDifference) {
    struct record {
        int won, drawn, lost, goalsFor, goalsAgainst;
    };
    struct tableCase {
        const char* what;
        std::vector<record> teams;
        std::vector<int8_t> order;
    };
    // A win counts 2 points and a draw 1. In the first case the teams have 2, 4 and 3 points,
    // which gives the order 1, 2, 0, and the first team's goal difference of 7 does not help it.
    // In the goal difference case the differences are 0, 3 and 0, so team 1 leads and the other
    // two keep their file order.
    const tableCase cases[] = {
        {"points first", {{1, 0, 3, 9, 2}, {2, 0, 0, 1, 0}, {0, 3, 0, 0, 0}}, {1, 2, 0}},
        // 4 points each: more wins goes higher.
        {"wins break equal points", {{1, 2, 0, 2, 2}, {2, 0, 0, 2, 2}, {0, 4, 0, 0, 0}}, {1, 0, 2}},
        // 4 points and 2 wins each: fewer losses goes higher.
        {"losses after wins", {{2, 0, 2, 5, 5}, {2, 0, 0, 5, 5}, {2, 0, 1, 5, 5}}, {1, 2, 0}},
        {"goal difference last", {{1, 1, 1, 3, 3}, {1, 1, 1, 5, 2}, {1, 1, 1, 4, 4}}, {1, 0, 2}},
        {"all equal keep file order", {{1, 1, 1, 3, 3}, {1, 1, 1, 3, 3}, {1, 1, 1, 3, 3}}, {0, 1, 2}},
    };
    for (const tableCase& c : cases) {
        gFootballLeague.divisions.assign(1, {});
        // Starts from a mixed order. The case with all teams equal can then only give 0, 1, 2 if
        // sorting begins from the file order and not from the previous table.
        gFootballLeague.tableOrder.assign(1, {2, 0, 1});
        for (const record& r : c.teams) {
            gc::footballTeam t;
            t.won = r.won, t.drawn = r.drawn, t.lost = r.lost;
            t.played = r.won + r.drawn + r.lost;
            t.goalsFor = r.goalsFor, t.goalsAgainst = r.goalsAgainst;
            gFootballLeague.divisions[0].push_back(t);
        }
        gFootballLeague.sortTables();
        EXPECT_EQ(gFootballLeague.tableOrder[0], c.order) << c.what;
    }
}

TEST_F(FootballRoundTest, FewerPointsNeverStandAboveMore) {
    loadLeague({10, 11});
    gFootballLeague.playRounds(12);
    for (int d = 1; d <= 2; ++d)
        for (int p = 1; p < gFootballLeague.teamCount(d); ++p)
            EXPECT_GE(gFootballLeague.teamAtPosition(d, p)->points(), gFootballLeague.teamAtPosition(d, p + 1)->points());
}

TEST_F(FootballRoundTest, LadderValues) {
    struct stepValue {
        int step;
        float value;
    };
    // The ladder runs from step 1 to step 60. Steps outside it, here 0, 61 and -3, give the value
    // 0.
    for (const stepValue& s : {stepValue{1, 0.05f}, stepValue{13, 4.0f / 6.0f}, stepValue{17, 1.0f}, stepValue{19, 1.0f},
                               stepValue{27, 2.0f}, stepValue{32, 10.0f / 3.0f}, stepValue{59, 66.0f},
                               stepValue{60, 100.0f}, stepValue{0, 0.0f}, stepValue{61, 0.0f}, stepValue{-3, 0.0f}})
        EXPECT_FLOAT_EQ(gc::bookmaker::oddsValue(s.step), s.value) << "step " << s.step;
    // Neighbouring steps may have the same value, as 17 and 19 both stand for evens, so the ladder
    // is only required not to fall.
    for (int step = 2; step <= 60; ++step)
        EXPECT_GE(gc::bookmaker::oddsValue(step), gc::bookmaker::oddsValue(step - 1)) << step;
}

TEST_F(FootballRoundTest, PricesFavourTheStrongerSide) {
    // A strong home side against a weak visitor: shorter for the home win, every time.
    for (int i = 0; i < 200; ++i) {
        uint8_t home = 0, away = 0, draw = 0;
        // The table positions come first, home then away, followed by the two ranks. Position 0
        // leaves the table out, so the ranks 2 and 80 alone decide.
        gc::bookmaker::footballPrices(0, 0, 2, 80, home, away, draw);
        // The prices are ladder steps, and a lower step is a shorter price for the more likely
        // result.
        EXPECT_LT(home, away);
        gc::bookmaker::footballPrices(0, 0, 80, 2, home, away, draw);
        EXPECT_GT(home, away);
        for (uint8_t s : {home, away, draw}) EXPECT_TRUE(s >= 1 && s <= 60);
        // A better table position helps too, with equal ranks.
        uint8_t topHome = 0, bottomHome = 0;
        // The same seed before both calls gives them the same random draws, so only the swapped
        // positions can make the difference.
        seedRandom(static_cast<unsigned>(i));
        gc::bookmaker::footballPrices(1, 20, 20, 20, topHome, away, draw);
        seedRandom(static_cast<unsigned>(i));
        gc::bookmaker::footballPrices(20, 1, 20, 20, bottomHome, away, draw);
        EXPECT_LT(topHome, bottomHome);
    }
    // Two sides without any strength share the chances evenly instead of dividing by zero.
    uint8_t home = 0, away = 0, draw = 0;
    gc::bookmaker::footballPrices(0, 0, 400, 400, home, away, draw);
    // With no strength on either side nothing may favour home or away, so both prices have to be
    // equal.
    EXPECT_EQ(home, away);
    EXPECT_TRUE(draw >= 1 && draw <= 60);
    // An easier book pays longer prices.
    int easy = 0, hard = 0;
    // Sums over a hundred seeds are compared, because prices are whole steps and a single pair
    // could come out equal. Seeding again before the second call gives both difficulties the same
    // draws.
    for (int i = 0; i < 100; ++i) {
        seedRandom(static_cast<unsigned>(i));
        gSiteSettings.difficulty = 1;
        gc::bookmaker::footballPrices(0, 0, 20, 20, home, away, draw);
        easy += home + away;
        seedRandom(static_cast<unsigned>(i));
        gSiteSettings.difficulty = 3;
        gc::bookmaker::footballPrices(0, 0, 20, 20, home, away, draw);
        hard += home + away;
    }
    EXPECT_GT(easy, hard);
}

TEST_F(FootballRoundTest, FirstRoundPricesComeFromRanksAlone) {
    loadLeague({8});
    // Before anyone has played the table position does not count: a shuffled table gives the
    // same prices from the same draws.
    seedRandom(31u);
    gFootballLeague.priceRound(1);
    // These are copies, as the next pricing overwrites the league's own lists.
    const auto home = gFootballLeague.homePriceSteps;
    const auto draw = gFootballLeague.drawPriceSteps;
    // Turns the table upside down, so that any use of the position in round 1 would change the
    // prices.
    std::reverse(gFootballLeague.tableOrder[0].begin(), gFootballLeague.tableOrder[0].end());
    seedRandom(31u);
    gFootballLeague.priceRound(1);
    EXPECT_EQ(gFootballLeague.homePriceSteps, home);
    EXPECT_EQ(gFootballLeague.drawPriceSteps, draw);
    EXPECT_EQ(gFootballLeague.homePriceSteps[0].size(), static_cast<std::size_t>(gFootballLeague.fixtureCount(1, 1, 0)));
    // A round that does not exist gives empty lists.
    gFootballLeague.priceRound(99);
    // The old prices have to go as well, or fixtures of the missing round would seem to have a
    // price.
    EXPECT_TRUE(gFootballLeague.homePriceSteps[0].empty());
    EXPECT_EQ(gFootballLeague.priceStep(1, 1, gc::kPickHomeWin), 0);
}

// Round 1 of a one-division league with chosen results and prices.
void setUpCouponRound() {
    // Four teams give the two fixtures that the coupons refer to. Results and prices are then set
    // by hand, so the payouts do not depend on random draws.
    gFootballLeague.divisions.assign(1, std::vector<gc::footballTeam>(4));
    gFootballLeague.tableOrder.assign(1, {0, 1, 2, 3});
    gFootballLeague.fixtures.build(gFootballLeague.divisions);
    // Guards the second pointer below. A failure leaves only this helper, so the calling test
    // still goes on.
    ASSERT_EQ(gFootballLeague.fixtures.fixtureCount(1, 1, 0), 2);
    gc::footballFixture* first = gFootballLeague.fixtures.fixture(1, 1, 1);
    gc::footballFixture* second = gFootballLeague.fixtures.fixture(1, 1, 2);
    first->homeGoals = 2, first->awayGoals = 1;    // home win
    second->homeGoals = 1, second->awayGoals = 1;  // draw
    // The outer list is the division and the inner one the fixture number, so 27 belongs to
    // fixture 1 and 40 to fixture 2.
    gFootballLeague.homePriceSteps = {{27, 40}};   // 2/1, 7/1
    gFootballLeague.awayPriceSteps = {{31, 34}};
    gFootballLeague.drawPriceSteps = {{29, 17}};   // 5/2, evens
}

// Settling multiplies the stake by price plus one for each leg, and a single lost leg makes the
// whole coupon worth 0.
TEST_F(FootballRoundTest, CouponsPayStakeTimesPricePlusOneOverTheLegs) {
    setUpCouponRound();
    struct couponCase {
        const char* what;
        std::vector<gc::couponSelection> legs;
        int stake;
        int winnings;   // internal units in the betting mode
    };
    // First case: 10 x (2 + 1) x (1 + 1) = 60 pounds, or 6000 units. A leg without a fixture
    // multiplies by 1, so 10 pounds come back as 1000 units. The single at evens gives 4 x 2 = 8
    // pounds, or 800.
    const couponCase cases[] = {
        {"two winning legs at 2/1 and evens", {{1, 1, gc::kPickHomeWin}, {1, 2, gc::kPickDraw}}, 10, 6000},
        {"a leg without a fixture pays the stake back", {{1, 3, gc::kPickHomeWin}}, 10, 1000},
        {"one losing leg", {{1, 1, gc::kPickHomeWin}, {1, 2, gc::kPickAwayWin}}, 10, 0},
        {"a pick that does not exist loses", {{1, 1, 3}}, 10, 0},
        {"a single at evens", {{1, 2, gc::kPickDraw}}, 4, 800},
        {"an away win at 3/1 that did not come", {{1, 1, gc::kPickAwayWin}}, 4, 0},
    };
    // The winnings of all cases add up to 6000 + 1000 + 800 = 7800 units.
    int64_t paid = 0;
    for (const couponCase& c : cases) {
        gFootballLeague.placeCoupon(c.legs, c.stake);
        paid += c.winnings;
    }
    gFootballLeague.settleCoupons();
    EXPECT_TRUE(gFootballLeague.openCoupons.empty());
    ASSERT_EQ(gFootballLeague.settledCoupons.size(), std::size(cases));
    // Settled coupons keep the order in which they were placed, so index i is the case with the
    // same index.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(gFootballLeague.settledCoupons[i].winnings, cases[i].winnings) << cases[i].what;
    EXPECT_EQ(player_->cash(), paid) << "winnings go to the player trainer";

    // Outside the betting mode money units are whole pounds.
    gGame.gameMode = 0;
    // Placing a coupon drops the settled ones, so after the next settling index 0 is this coupon:
    // 10 x 3 x 2 = 60, without the factor of 100.
    gFootballLeague.placeCoupon(cases[0].legs, 10);
    gFootballLeague.settleCoupons();
    EXPECT_EQ(gFootballLeague.settledCoupons[0].winnings, 60);
}

TEST_F(FootballRoundTest, OpenAndSettledCouponsByIndex) {
    setUpCouponRound();
    gFootballLeague.placeCoupon({{1, 1, gc::kPickHomeWin}}, 2);
    gFootballLeague.placeCoupon({{1, 2, gc::kPickDraw}, {1, 1, gc::kPickHomeWin}}, 3);
    std::vector<gc::couponSelection> legs;
    int stake = 0, winnings = 0;
    ASSERT_TRUE(gFootballLeague.openCoupon(0, legs, stake));
    EXPECT_EQ(stake, 3) << "index 0 is the last";
    EXPECT_EQ(legs.size(), 2u);
    // Any number but 0 counts from the first coupon, so number 1 is the one with the stake of 2.
    ASSERT_TRUE(gFootballLeague.openCoupon(1, legs, stake));
    EXPECT_EQ(stake, 2);
    EXPECT_FALSE(gFootballLeague.openCoupon(3, legs, stake));
    EXPECT_FALSE(gFootballLeague.settledCoupon(0, legs, stake, winnings));
    // A coupon stores the round it was placed on, which is the next round at that moment.
    EXPECT_EQ(gFootballLeague.openCoupons[0].round, 1);

    gFootballLeague.settleCoupons();
    ASSERT_TRUE(gFootballLeague.settledCoupon(0, legs, stake, winnings));
    EXPECT_EQ(stake, 3);
    // The draw at evens doubles the stake and the home win at 2/1 trebles it: 3 x 2 x 3 = 18
    // pounds, or 1800 units.
    EXPECT_EQ(winnings, 3 * 2 * 3 * 100);
    // Settling moves the coupons out of the open list, so not even number 0 finds one.
    EXPECT_FALSE(gFootballLeague.openCoupon(0, legs, stake));
    // Placing a coupon clears the settled ones.
    gFootballLeague.placeCoupon({{1, 1, gc::kPickHomeWin}}, 1);
    EXPECT_FALSE(gFootballLeague.settledCoupon(0, legs, stake, winnings));
}

TEST_F(FootballRoundTest, LeadersGetOneLineADivisionWhenTheyPlayed) {
    // The divisions of five and three teams have a team without a fixture in a round. When that
    // team leads the table there is nothing to report.
    loadLeague({4, 5, 3});
    gFootballLeague.reportLeaders();
    EXPECT_EQ(gNewsB.itemCount(), 0) << "no round played yet";
    for (int round = 1; round <= 4; ++round) {
        // Clears the previous round's lines, so that the count at the end covers this round alone.
        gNewsB.clearAll();
        gFootballLeague.playRounds(1);
        int expected = 0;
        for (int d = 1; d <= 3; ++d) {
            // The leaders are looked up after the round has been played and booked, so they are
            // the new leaders, whose match in that same round is reported.
            bool atHome = false;
            const gc::footballFixture* f =
                gFootballLeague.findTeamFixture(gFootballLeague.teamAtPosition(d, 1), d, round, atHome);
            if (f == nullptr) continue;
            ++expected;
            const int h = f->homeGoals, a = f->awayGoals;
            // The draw is the default and stands for home and away alike. Each of the four lines
            // below covers one win or defeat by place.
            int kind = gc::footballNews::kLeadersDrawKind;
            if (atHome && h > a) kind = gc::footballNews::kLeadersWinAtHomeKind;
            if (atHome && h < a) kind = gc::footballNews::kLeadersLoseAtHomeKind;
            if (!atHome && a > h) kind = gc::footballNews::kLeadersWinAwayKind;
            if (!atHome && a < h) kind = gc::footballNews::kLeadersLoseAwayKind;
            // Two divisions can have items of the same kind, so finding the kind does not prove
            // one line a division. The item count after the loop closes that gap.
            bool found = false;
            for (const gc::newsItem& item : gNewsB.items) found = found || item.kind == kind;
            EXPECT_TRUE(found) << "round " << round << " division " << d;
        }
        EXPECT_EQ(gNewsB.itemCount(), expected) << "round " << round;
    }
}

}  // namespace
