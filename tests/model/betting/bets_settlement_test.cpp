// Settling a race: what singles, forecasts and multiples return for wins, places, withdrawn
// runners and dead heats, with the returns worked out by hand, and the money that reaches the
// player's trainer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/rules/racing_rules.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::kMeeting;
using bettingtest::kToday;

// Ladder steps used below.
constexpr int k2to1 = 27;
// The steps are indexes into the bookmaker's price ladder, not prices: index 27 holds 2.0, the
// text "2/1". A bet stores the index, so the expected returns below rest on these indexes keeping
// their prices.
constexpr int k3to1 = 31;
constexpr int k4to1 = 34;
constexpr int k5to1 = 36;
constexpr int k10to1 = 44;
// Horse ids of the result: A won, B second, C third, D fourth, E unplaced.
constexpr int A = 11, B = 12, C = 13, D = 14, E = 15;
// Stands in for a horse id on a leg whose runner no longer counts, so it matches none of the ids
// in the result.
constexpr int kVoid = gc::kVoidHorse;

// Bets go into the list directly and no stake is taken from the player, so a change in cash during
// a test comes from settlement alone.
class SettlementTest : public BettingWorld {
protected:
    // The tests keep references to bets they added: the list must not move.
    void SetUp() override {
        // The base set-up creates the bookmaker that book() dereferences, so it has to run before
        // the list is reserved.
        BettingWorld::SetUp();
        // References stay valid while the list holds at most 64 bets. Calling clear() keeps the
        // capacity but ends any reference taken earlier.
        book().bets.reserve(64);
    }

    // A single of the player on race 3 of today's meeting, placed straight into the list.
    gc::betRecord& addSingle(int type, int stake, int horse, int step, int second = 0, int secondStep = 0,
                             int raceNumber = 3) {
        // Day and meeting match what settle() passes, so only the race number decides whether a
        // bet built here is concerned. Tests that need another day or meeting change the returned
        // record.
        gc::betRecord b;
        b.player = 1;
        b.day = kToday;
        b.meeting = kMeeting;
        b.type = type;
        b.stake = stake;
        b.raceNumber[0] = raceNumber;
        b.horseId[0] = horse;
        // The runner number is fixed whatever the horse. It matters where a test passes per-runner
        // codes, as they are looked up by this number.
        b.runner[0] = 1;
        b.step[0] = static_cast<int8_t>(step);
        // A second horse of 0 means the bet has one horse, and the second entry keeps the record's
        // defaults. The void id is not 0, so a forecast with a void second horse still fills it.
        if (second != 0) {
            b.horseId[1] = second;
            b.runner[1] = 2;
            b.step[1] = static_cast<int8_t>(secondStep);
        }
        book().bets.push_back(b);
        return book().bets.back();
    }

    // A multiple over (race, horse, step) legs.
    gc::betRecord& addMultiple(int type, int stake, const std::vector<std::tuple<int, int, int>>& legs) {
        gc::betRecord b;
        b.player = 1;
        b.day = kToday;
        b.meeting = kMeeting;
        b.type = type;
        b.stake = stake;
        // Leg j fills entry j of each array in the order given. The legs must fit the record's
        // arrays, as the count is not checked here.
        for (std::size_t j = 0; j < legs.size(); ++j) {
            b.raceNumber[j] = std::get<0>(legs[j]);
            b.horseId[j] = std::get<1>(legs[j]);
            b.runner[j] = static_cast<int>(j) + 1;
            b.step[j] = static_cast<int8_t>(std::get<2>(legs[j]));
        }
        book().bets.push_back(b);
        return book().bets.back();
    }

    // The four places take horse ids, with 0 for a place that is not filled. The number of runners
    // and the rated flag choose the each-way terms, and the codes, when given, are indexed by
    // runner number.
    void settle(int raceNumber, int winner, int second, int third, int fourth, int runners, bool rated = false,
                bool deadHeat = false, const uint8_t* codes = nullptr) {
        book().settleRace(nullptr, kToday, kMeeting, raceNumber, winner, second, third, fourth, runners, rated,
                          deadHeat, codes);
    }
};

// Each row settles one bet of 10 against the same result, so a return depends only on the bet, the
// region, the field size and the rated flag.
TEST_F(SettlementTest, SinglesPayWhatTheTermsSay) {
    struct singleCase {
        const char* what;
        int region;
        int type;
        int horse;
        int step;
        int second;
        int secondStep;
        int runners;
        bool rated;
        // An each-way bet stakes 10 twice, so a void one returns 20, while the place-only bet of
        // region 2 stakes 10 once and returns 10.
        float expected;   // pounds, for a stake of 10
    };
    // Each-way at 5/1 in a field of 8 gives 10 × 5 + 10 = 60 for the win and 10 × 5 × 0.2 + 10 =
    // 20 for the place, 80 together. With 6 runners only two places pay, at a quarter: 10 × 4 ×
    // 0.25 + 10 = 20. With 4 runners second place pays nothing. With 14, third pays a fifth (18),
    // or a quarter when rated (20). With 16, third pays a quarter (35), and fourth pays only when
    // rated, at a fifth (30).
    const std::vector<singleCase> cases = {
        {"win at 5/1 wins", 1, gc::kBetWin, A, k5to1, 0, 0, 8, false, 60.0f},
        {"win at 5/1 second", 1, gc::kBetWin, B, k5to1, 0, 0, 8, false, 0.0f},
        {"win on a void horse", 1, gc::kBetWin, kVoid, k5to1, 0, 0, 8, false, 10.0f},
        {"each-way at 5/1 wins", 1, gc::kBetEachWay, A, k5to1, 0, 0, 8, false, 80.0f},
        {"each-way at 5/1 third of 8", 1, gc::kBetEachWay, C, k5to1, 0, 0, 8, false, 20.0f},
        {"each-way at 5/1 fourth of 8", 1, gc::kBetEachWay, D, k5to1, 0, 0, 8, false, 0.0f},
        {"each-way void", 1, gc::kBetEachWay, kVoid, k5to1, 0, 0, 8, false, 20.0f},
        {"place only at 5/1 wins", 2, gc::kBetEachWay, A, k5to1, 0, 0, 8, false, 20.0f},
        {"place only void", 2, gc::kBetEachWay, kVoid, k5to1, 0, 0, 8, false, 10.0f},
        {"each-way 4/1 second of 6", 1, gc::kBetEachWay, B, k4to1, 0, 0, 6, false, 20.0f},
        {"each-way 4/1 third of 6", 1, gc::kBetEachWay, C, k4to1, 0, 0, 6, false, 0.0f},
        {"each-way 4/1 second of 4", 1, gc::kBetEachWay, B, k4to1, 0, 0, 4, false, 0.0f},
        {"each-way 4/1 third of 14", 1, gc::kBetEachWay, C, k4to1, 0, 0, 14, false, 18.0f},
        {"each-way 4/1 third of 14, rated", 1, gc::kBetEachWay, C, k4to1, 0, 0, 14, true, 20.0f},
        {"each-way 10/1 third of 16", 1, gc::kBetEachWay, C, k10to1, 0, 0, 16, false, 35.0f},
        {"each-way 10/1 fourth of 16", 1, gc::kBetEachWay, D, k10to1, 0, 0, 16, false, 0.0f},
        {"each-way 10/1 fourth of 16, rated", 1, gc::kBetEachWay, D, k10to1, 0, 0, 16, true, 30.0f},
        {"straight forecast in order", 1, gc::kBetStraightForecast, A, k2to1, B, k3to1, 8, false, 55.0f},
        {"straight forecast reversed", 1, gc::kBetStraightForecast, B, k3to1, A, k2to1, 8, false, 0.0f},
        {"straight forecast, first void", 1, gc::kBetStraightForecast, kVoid, k2to1, B, k3to1, 8, false, 0.0f},
        {"straight forecast, second void", 1, gc::kBetStraightForecast, E, k2to1, kVoid, k3to1, 8, false, 10.0f},
        {"straight forecast, both void", 1, gc::kBetStraightForecast, kVoid, k2to1, kVoid, k3to1, 8, false, 10.0f},
        {"reverse forecast in order", 1, gc::kBetReverseForecast, A, k2to1, B, k3to1, 8, false, 55.0f},
        {"reverse forecast reversed", 1, gc::kBetReverseForecast, B, k3to1, A, k2to1, 8, false, 55.0f},
        {"reverse forecast first and third", 1, gc::kBetReverseForecast, A, k2to1, C, k3to1, 8, false, 0.0f},
        {"reverse forecast, one void", 1, gc::kBetReverseForecast, E, k2to1, kVoid, k3to1, 8, false, 10.0f},
        {"reverse forecast, other void", 1, gc::kBetReverseForecast, kVoid, k2to1, E, k3to1, 8, false, 10.0f},
    };
    for (const singleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each row because the region changes the terms of an each-way bet, and a row must
        // not inherit the region of the row before it.
        setHomeRegion(c.region);
        // Leaves the row's own bet at index 0, and keeps earlier bets from adding to the cash
        // difference.
        book().bets.clear();
        addSingle(c.type, 10, c.horse, c.step, c.second, c.secondStep);
        const int64_t before = cash();
        // The same four ids are passed even for a field of 4 or 6, so it is the runner count that
        // decides which places pay.
        settle(3, A, B, C, D, c.runners, c.rated);
        EXPECT_FLOAT_EQ(book().bets[0].returned, c.expected);
        // The returned amount is in pounds and the cash in pence, so 60.0 must show up as 6000.
        // Checking both catches a bet that shows a return without paying it.
        EXPECT_EQ(cash() - before, moneyUnitsFloat(c.expected));
    }
}

// All three bets back the winner at 5/1 and would return 60 if they were taken. One is on race 4,
// one on the day before and one is already settled.
TEST_F(SettlementTest, OnlyBetsOnTheRaceAreSettled) {
    gc::betRecord& other = addSingle(gc::kBetWin, 10, A, k5to1, 0, 0, 4);
    gc::betRecord& yesterday = addSingle(gc::kBetWin, 10, A, k5to1);
    yesterday.day = kToday - 1;
    gc::betRecord& lost = addSingle(gc::kBetWin, 10, A, k5to1);
    lost.settled = 1;   // lost ante-post when the horse was withdrawn
    const int64_t before = cash();
    settle(3, A, B, C, D, 8);
    // An exact comparison is right here, since a bet that is passed over keeps its initial return
    // of zero.
    for (const gc::betRecord& b : book().bets) EXPECT_EQ(b.returned, 0.0f);
    EXPECT_EQ(cash(), before);
    (void)other;
}

// The horse is unplaced, so without the code the bet would return nothing.
TEST_F(SettlementTest, AStakeBackCodeReturnsTheWinStake) {
    addSingle(gc::kBetWin, 10, E, k5to1);   // runner 1
    // Nine entries let runners 1 to 8 index the table directly, with entry 0 unused.
    std::vector<uint8_t> codes(9, 0);
    codes[1] = 2;
    settle(3, A, B, C, D, 8, false, false, codes.data());
    EXPECT_FLOAT_EQ(book().bets[0].returned, 10.0f);
}

// A dead heat is settled by two calls for the same race, the second naming the other winner with
// no placed horses. Each call pays half to the bets on its own winner.
TEST_F(SettlementTest, ADeadHeatHalvesSinglesOverTwoCalls) {
    gc::betRecord& onFirst = addSingle(gc::kBetWin, 10, A, k5to1);
    gc::betRecord& onSecond = addSingle(gc::kBetWin, 10, B, k4to1);
    gc::betRecord& eachWaySecond = addSingle(gc::kBetEachWay, 10, B, k4to1);
    // The forecast names A and B in the order of the first call and still loses, as a dead heat
    // pays no forecast in either call.
    gc::betRecord& forecast = addSingle(gc::kBetStraightForecast, 10, A, k5to1, B, k4to1);
    const int64_t before = cash();

    // The bets on B return 0 here but must still be open to the second call, which pays them.
    settle(3, A, B, C, D, 8, false, true);
    EXPECT_FLOAT_EQ(onFirst.returned, 30.0f);          // (10 × 5 + 10) / 2
    EXPECT_FLOAT_EQ(onSecond.returned, 0.0f);
    EXPECT_FLOAT_EQ(eachWaySecond.returned, 0.0f);     // the second horse is ignored
    EXPECT_FLOAT_EQ(forecast.returned, 0.0f);
    settle(3, B, 0, 0, 0, 8, false, true);
    EXPECT_FLOAT_EQ(onSecond.returned, 25.0f);         // (10 × 4 + 10) / 2
    EXPECT_FLOAT_EQ(eachWaySecond.returned, 34.0f);    // (10 × 4 + 10 + 10 × 4 × 0.2 + 10) / 2
    EXPECT_FLOAT_EQ(forecast.returned, 0.0f);
    // The second call leaves the first horse's bet with what the first paid it: every bet shows
    // what reached the money.
    EXPECT_FLOAT_EQ(onFirst.returned, 30.0f);
    // In pence: 30, 25 and 34 pounds. A second payment to the bet on A would raise the total by
    // 3000.
    EXPECT_EQ(cash() - before, 3000 + 2500 + 3400);
}

// Between legs the returned field holds the amount running on to the next leg. It reaches the cash
// only when the last leg is settled, which is also when the settled flag is set.
TEST_F(SettlementTest, MultiplesRunTheirReturnOnToTheLastLeg) {
    gc::betRecord& doubleWin = addMultiple(gc::kBetWinMultiple, 10, {{2, A, k2to1}, {4, A, k3to1}});
    // C is third and B second, both in fields of 8, so each leg pays a fifth of its odds.
    gc::betRecord& placeDouble = addMultiple(gc::kBetPlaceMultiple, 10, {{2, C, k5to1}, {4, B, k10to1}});
    gc::betRecord& withVoid = addMultiple(gc::kBetWinMultiple, 10, {{2, kVoid, k5to1}, {4, A, k3to1}});
    const int64_t before = cash();

    settle(2, A, B, C, D, 8);
    EXPECT_FLOAT_EQ(doubleWin.returned, 30.0f);        // 10 × 2 + 10, running on
    EXPECT_FLOAT_EQ(placeDouble.returned, 20.0f);      // 5 × 0.2 × 10 + 10
    EXPECT_FLOAT_EQ(withVoid.returned, 10.0f);         // a void leg carries the stake on
    // The flags are 0 or 1, so a sum of 0 means that all three bets are still open.
    EXPECT_EQ(doubleWin.settled + placeDouble.settled + withVoid.settled, 0);
    EXPECT_EQ(cash(), before);

    settle(4, A, B, C, D, 8);
    EXPECT_FLOAT_EQ(doubleWin.returned, 120.0f);       // 30 × 3 + 30
    EXPECT_FLOAT_EQ(placeDouble.returned, 60.0f);      // 10 × 0.2 × 20 + 20
    EXPECT_FLOAT_EQ(withVoid.returned, 40.0f);         // 10 × 3 + 10
    EXPECT_EQ(doubleWin.settled + placeDouble.settled + withVoid.settled, 3);
    EXPECT_EQ(cash() - before, 12000 + 6000 + 4000);

    // A settled multiple is not paid twice.
    settle(4, A, B, C, D, 8);
    EXPECT_EQ(cash() - before, 12000 + 6000 + 4000);
}

// The first leg leaves 10 × 2 + 10 = 30 running on. The lost second leg wipes that out and sets
// the settled flag at once, without waiting for race 6.
TEST_F(SettlementTest, AMultipleLostOnALegIsSettledThenAndLeftAlone) {
    gc::betRecord& treble = addMultiple(gc::kBetWinMultiple, 10, {{2, A, k2to1}, {4, E, k3to1}, {6, A, k3to1}});
    const int64_t before = cash();
    settle(2, A, B, C, D, 8);
    settle(4, A, B, C, D, 8);
    EXPECT_EQ(treble.settled, 1);
    EXPECT_FLOAT_EQ(treble.returned, 0.0f);
    // A wins race 6 and would complete the treble, but the flag keeps the bet out of this call.
    settle(6, A, B, C, D, 8);
    EXPECT_FLOAT_EQ(treble.returned, 0.0f);
    EXPECT_EQ(cash(), before);
}

// Whether the dead-heated race is a multiple's last leg decides its fate: with race 5 still to
// come even the bet on A is lost.
TEST_F(SettlementTest, ADeadHeatLosesMultiplesThatGoOnAndPaysTheFirstHorseOnTheLastLeg) {
    gc::betRecord& goesOnFirst = addMultiple(gc::kBetWinMultiple, 10, {{3, A, k2to1}, {5, A, k2to1}});
    gc::betRecord& goesOnSecond = addMultiple(gc::kBetWinMultiple, 10, {{3, B, k2to1}, {5, A, k2to1}});
    // Race 1 is not settled in this test. The expected 30 is the plain stake of 10 carried past
    // the void leg and run once at 2/1.
    gc::betRecord& endsFirst = addMultiple(gc::kBetWinMultiple, 10, {{1, kVoid, k2to1}, {3, A, k2to1}});
    gc::betRecord& endsSecond = addMultiple(gc::kBetWinMultiple, 10, {{1, kVoid, k2to1}, {3, B, k2to1}});
    const int64_t before = cash();
    settle(3, A, B, C, D, 8, false, true);
    // The second call names B as winner, yet the multiple ending on B stays lost and the one
    // ending on A is not paid again.
    settle(3, B, 0, 0, 0, 8, false, true);
    for (const gc::betRecord* b : {&goesOnFirst, &goesOnSecond, &endsSecond}) {
        EXPECT_EQ(b->settled, 1);
        EXPECT_FLOAT_EQ(b->returned, 0.0f);
    }
    EXPECT_EQ(endsFirst.settled, 1);
    EXPECT_FLOAT_EQ(endsFirst.returned, 30.0f);        // not halved
    EXPECT_EQ(cash() - before, 3000);
}

// Both values start away from zero so that a reset shows. No bet is in the list, so the market
// must end even when there is nothing to pay.
TEST_F(SettlementTest, SettlingEndsTheMarketOfTheRace) {
    book().marketState = 3;
    book().movePlan[4][2] = -3;
    settle(3, A, B, C, D, 8);
    EXPECT_EQ(book().marketState, 0);
    EXPECT_EQ(book().movePlan[4][2], 0);
}

TEST_F(SettlementTest, WithdrawnRunnersAreVoidOnTheDayAndLostAntePost) {
    addSingle(gc::kBetWin, 10, A, k5to1);
    addSingle(gc::kBetStraightForecast, 10, B, k5to1, A, k4to1);
    addMultiple(gc::kBetWinMultiple, 10, {{3, A, k2to1}, {5, B, k2to1}});
    addMultiple(gc::kBetWinMultiple, 10, {{2, A, k2to1}, {5, B, k2to1}});   // A runs in race 2 there
    // Voiding matches race and horse together and changes only the matching leg, in the first or
    // second place of a forecast and in a multiple alike. The other legs keep their horses.
    book().voidHorse(kToday, kMeeting, 3, A);
    const auto& bets = book().bets;
    EXPECT_EQ(bets[0].horseId[0], kVoid);
    EXPECT_EQ(bets[1].horseId[1], kVoid);
    EXPECT_EQ(bets[1].horseId[0], B);
    EXPECT_EQ(bets[2].horseId[0], kVoid);
    EXPECT_EQ(bets[3].horseId[0], A);

    book().bets.clear();
    addSingle(gc::kBetWin, 10, A, k5to1);
    addMultiple(gc::kBetWinMultiple, 10, {{3, A, k2to1}, {5, B, k2to1}});
    addSingle(gc::kBetWin, 10, B, k5to1);
    // Unlike voiding, this ends the whole bet: one lost leg settles the multiple although its race
    // 5 leg is still to be run. The single on B stays open.
    book().loseHorseBets(kToday, kMeeting, 3, A);
    EXPECT_EQ(book().bets[0].settled, 1);
    EXPECT_EQ(book().bets[1].settled, 1);
    EXPECT_EQ(book().bets[2].settled, 0);
    // A lost ante-post bet is not paid even if the horse wins after all.
    const int64_t before = cash();
    // The open single on B is settled here too and loses to A, so unchanged cash covers all three
    // bets.
    settle(3, A, B, C, D, 8);
    EXPECT_EQ(cash(), before);
}

// An abandoned meeting voids every bet on its races, those on a horse that left the field after
// the bet was struck (balloted out, withdrawn) too: such a bet would otherwise stay open for ever.
TEST_F(SettlementTest, AnAbandonedMeetingReturnsTheStakesOfHorsesThatLeftItsFields) {
    gc::day d;
    d.dayOfYear = kToday;
    // The first meeting of the day is number 1, the same as kMeeting, and its three races cover
    // races 2 and 3 used by the bets.
    d.meetings.resize(1);
    gc::meeting& m = d.meetings.front();
    m.races.resize(3);
    // Every going value is set to frozen, which makes the meeting count as abandoned. The
    // assertion after it stops the test if that precondition does not hold.
    m.going.fill(static_cast<int8_t>(gc::racingRules::kFrozenGoing));
    ASSERT_TRUE(m.isAbandoned());
    gc::betRecord& single = addSingle(gc::kBetWin, 10, A, k5to1);                    // A is in no field now
    // The legs name race 3 before race 2, so the refund must not depend on legs being listed in
    // race order.
    gc::betRecord& multiple = addMultiple(gc::kBetWinMultiple, 10, {{3, B, k2to1}, {2, C, k2to1}});
    gc::betRecord& elsewhere = addSingle(gc::kBetWin, 10, D, k5to1);
    elsewhere.meeting = kMeeting + 1;
    const int64_t before = cash();
    // Only the day is passed in: the bets are reached through the game's own bookmaker, which is
    // the one book() returns.
    gc::raceEntries::abandonMeetings(d);
    EXPECT_EQ(single.horseId[0], kVoid);
    EXPECT_FLOAT_EQ(single.returned, 10.0f);
    EXPECT_EQ(multiple.horseId[0], kVoid);
    EXPECT_EQ(multiple.horseId[1], kVoid);
    EXPECT_EQ(elsewhere.horseId[0], D);
    EXPECT_EQ(cash() - before, 2000) << "both stakes back";
    EXPECT_FLOAT_EQ(multiple.returned, 10.0f);
}

// A bet goes when its day is before the purge day, and a bet for the purge day itself stays. On
// day 1 that comparison would keep a bet of day 300, the season's last, so it is dropped as a case
// of its own while 299 stays.
TEST_F(SettlementTest, PurgeDropsBetsOfPastDaysAndTheSeasonsLastDayOnNewYear) {
    struct purgeCase {
        int betDay;
        int purgeDay;
        bool kept;
    };
    const std::vector<purgeCase> cases = {
        {99, 100, false}, {100, 100, true}, {120, 100, true}, {300, 1, false}, {299, 1, true}, {2, 1, true},
    };
    for (const purgeCase& c : cases) {
        book().bets.clear();
        // The helper returns the stored record, so this changes the bet in the list and not a
        // copy.
        addSingle(gc::kBetWin, 10, A, k5to1).day = c.betDay;
        book().purgeBets(c.purgeDay);
        EXPECT_EQ(book().bets.size(), c.kept ? 1u : 0u) << c.betDay << " on " << c.purgeDay;
    }
}

}  // namespace
