// Striking bets: what a single or a multiple takes from the player, the stake limits, and the
// bets that are refused without changing anything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/betting/race_market.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::kMeeting;
using bettingtest::kToday;

// Places bets with the book and checks what changes: the request handed in, the player's cash and
// the record kept. The fixture supplies a race of eight with known prices, and winBet and
// forecastBet build valid requests that each test then alters in one respect. A bet can end in
// three ways: a null text when it is taken as asked, "[16]" with a figure when it is taken at a
// lower stake, and another text when it is refused. Prices are given as steps on a ladder, not as
// odds.
constexpr int k5to1 = 36;
constexpr int k9to1 = 43;
constexpr int k100to1 = 60;

class PlacingTest : public BettingWorld {
protected:
    void SetUp() override {
        BettingWorld::SetUp();
        race_ = newRace(8);
        // Runner 1 gets step 22, runner 2 step 24 and so on up to step 36 for runner 8. Slot 0
        // belongs to no runner.
        for (int i = 1; i <= 8; ++i) race_->currentPrice[static_cast<std::size_t>(i)] = static_cast<uint8_t>(20 + 2 * i);
    }

    // A win bet of the player on runner 2 of race 3 today, at its current price.
    gc::betRequest winBet(int stake) {
        gc::betRequest q;
        // These fields describe one bet that passes all checks, so that a refusal below can be put
        // down to the field a case changes. Horse id, runner number and price step all have to
        // mean the same runner.
        q.player = 1;
        q.day = kToday;
        q.meeting = kMeeting;
        q.raceNumber = 3;
        q.horseId = race_->runnerId(2);
        q.runner = 2;
        q.type = gc::kBetWin;
        q.stake = stake;
        q.runners = race_->runners;
        q.raceType = race_->raceType;
        q.step = race_->currentPrice[2];
        q.raceRecord = race_.get();
        return q;
    }

    // The same bet with runner 5 as second horse. The type is left to the caller: the test of
    // stakes also uses it for win and each-way bets, which must come out right with a second horse
    // filled in.
    gc::betRequest forecastBet(int type, int stake) {
        gc::betRequest q = winBet(stake);
        q.type = type;
        q.secondHorseId = race_->runnerId(5);
        q.secondRunner = 5;
        q.secondStep = race_->currentPrice[5];
        return q;
    }

    // Requests hold a plain pointer to this race, so it has to live as long as they are used.
    std::unique_ptr<gc::race> race_;
};

TEST_F(PlacingTest, EachTypeTakesItsStakesFromTheTrainer) {
    struct stakeCase {
        int region;
        int type;
        int taken;   // pounds for a stake of 10
    };
    // A type made of two bets costs two stakes: 20 for a reverse forecast, 10 for a straight one.
    // Each-way costs two stakes in regions 1 and 4 but only one in region 2.
    const std::vector<stakeCase> cases = {
        {1, gc::kBetWin, 10},  {1, gc::kBetEachWay, 20},           {4, gc::kBetEachWay, 20},
        {2, gc::kBetEachWay, 10}, {1, gc::kBetStraightForecast, 10}, {1, gc::kBetReverseForecast, 20},
    };
    for (const stakeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << " type " << c.type);
        setHomeRegion(c.region);
        // Emptied for each case, so that the bet just struck is the only record and sits at index
        // 0.
        book().bets.clear();
        gc::betRequest q = forecastBet(c.type, 10);
        const int64_t before = cash();
        EXPECT_EQ(book().placeBet(q), nullptr);
        EXPECT_EQ(q.taken, 1);
        EXPECT_EQ(q.stake, 10);
        // q.stake stays the stake of one bet, 10, while the cash falls by the total, converted
        // from pounds to the units cash is kept in.
        EXPECT_EQ(before - cash(), moneyUnits(c.taken));
        ASSERT_EQ(book().bets.size(), 1u);
        const gc::betRecord& b = book().bets[0];
        EXPECT_EQ(b.type, c.type);
        EXPECT_EQ(b.stake, 10);
        EXPECT_EQ(b.horseId[0], race_->runnerId(2));
        EXPECT_EQ(b.step[0], race_->currentPrice[2]);
        EXPECT_EQ(b.raceNumber[0], 3);
    }
}

TEST_F(PlacingTest, RefusedBetsChangeNothing) {
    struct refusal {
        const char* what;
        std::function<void(gc::betRequest&)> change;
        const char* text;
    };
    // Each case alters one thing in a good request. The small fields are set in the request only,
    // while the race still has eight runners, so the field limit goes by q.runners. Step 61 is one
    // past the step of 100/1.
    const std::vector<refusal> cases = {
        {"no stake", [](gc::betRequest& q) { q.stake = 0; }, "#GENERAL PARAM ERROR"},
        {"a negative stake", [](gc::betRequest& q) { q.stake = -50; }, "#GENERAL PARAM ERROR"},
        {"no day", [](gc::betRequest& q) { q.day = 0; }, "#GENERAL PARAM ERROR"},
        {"no horse", [](gc::betRequest& q) { q.horseId = 0; }, "#GENERAL PARAM ERROR"},
        {"a horse not in the race", [](gc::betRequest& q) { q.horseId = 9999; }, "#GENERAL PARAM ERROR"},
        {"a runner index past the field", [](gc::betRequest& q) { q.runner = 9; }, "#GENERAL PARAM ERROR"},
        {"a race of an earlier day", [](gc::betRequest& q) { q.day = kToday - 1; }, "#GENERAL PARAM ERROR"},
        {"a race already run today", [this](gc::betRequest&) { services_.runRaces.insert({kToday, kMeeting, 3}); },
         "#GENERAL PARAM ERROR"},
        {"a multiple's type", [](gc::betRequest& q) { q.type = gc::kBetWinMultiple; }, "#GENERAL PARAM ERROR"},
        {"a price off the ladder", [](gc::betRequest& q) { q.step = 61; }, "#GENERAL PARAM ERROR"},
        {"a player without a trainer", [](gc::betRequest& q) { q.player = 2; }, "#GENERAL PARAM ERROR"},
        {"each-way in a field of four", [](gc::betRequest& q) { q.type = gc::kBetEachWay; q.runners = 4; }, "[18]"},
        {"a forecast in a field of four",
         [this](gc::betRequest& q) {
             // The whole request is replaced, which also resets the runners, so the field of four
             // has to be set afterwards.
             q = forecastBet(gc::kBetStraightForecast, 10);
             q.runners = 4;
         },
         "[18]"},
        {"a forecast whose second horse is not in the race",
         [this](gc::betRequest& q) {
             q = forecastBet(gc::kBetReverseForecast, 10);
             // The id is now that of runner 6 while secondRunner still says 5, and the two have to
             // agree.
             q.secondHorseId = race_->runnerId(6);
         },
         "#GENERAL PARAM ERROR"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The case of a race already run adds to this set; left there, it would cause the refusals
        // of all later cases.
        services_.runRaces.clear();
        gc::betRequest q = winBet(100000);
        c.change(q);
        const int64_t before = cash();
        // Full copies, because a bet that is taken can move the race's prices and support, and a
        // refused one must leave both as they were.
        const std::vector<uint8_t> prices = race_->currentPrice;
        const std::vector<uint8_t> support = race_->bookAdjust;
        const char* text = book().placeBet(q);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(q.taken, 0);
        EXPECT_TRUE(book().bets.empty());
        EXPECT_EQ(cash(), before);
        EXPECT_EQ(race_->currentPrice, prices);
        EXPECT_EQ(race_->bookAdjust, support);
    }
}

TEST_F(PlacingTest, AWinStakeOverThePayoutCapIsCutToARoundFigure) {
    book().setDifficulty(2);
    // A handicap at 9/1: the cap is 1.1 × 30000 pounds; 5000 pounds would return 45000, so the
    // stake is scaled to 5000 × 33000 / 45000 = 3666 and cut to hundreds.
    race_->raceType = 10;
    // Has to be set before winBet, which copies the current price into the request.
    race_->currentPrice[2] = k9to1;
    gc::betRequest q = winBet(5000);
    const int64_t before = cash();
    // The 45000 in the sum above is 5000 × 9, the winnings without the stake. The cut is
    // downwards, from 3666 to 3600, so the payout stays under the cap.
    EXPECT_STREQ(book().placeBet(q), "[16]3600");
    EXPECT_EQ(q.taken, 1);
    EXPECT_EQ(q.stake, 3600);
    EXPECT_EQ(book().bets[0].stake, 3600);
    // Cash is in pence here: 3600 pounds are 360000.
    EXPECT_EQ(before - cash(), 360000);

    // In pounds the figures are the same. A conditions race at 100/1: the cap is 1.4 × 1.3 ×
    // 30000 = 54600, so 1000 pounds would return 100000 and the stake is cut to 546, to tens.
    gGame.gameMode = 0;
    book().setDifficulty(2);
    // From here the cash counts pounds, so it is set afresh and falls by 540 itself, not by 54000.
    player_->setCash(1000000);
    race_->raceType = 24;
    race_->currentPrice[2] = k100to1;
    gc::betRequest big = winBet(1000);
    // 546 goes down to 540 where 3666 went to 3600: both keep their first two figures.
    EXPECT_STREQ(book().placeBet(big), "[16]540");
    EXPECT_EQ(big.stake, 540);
    EXPECT_EQ(player_->cash(), 1000000 - 540);
}

TEST_F(PlacingTest, ForecastsAndMultiplesHaveTheirOwnLimits) {
    // Forecasts: the multiple stake cap of 2000 against the stake in pence: 20 pounds.
    gc::betRequest q = forecastBet(gc::kBetReverseForecast, 50);
    const int64_t before = cash();
    EXPECT_STREQ(book().placeBet(q), "[16]20");
    EXPECT_EQ(q.stake, 20);
    // A reverse forecast is two bets, so 2 × 20 pounds, or 4000 pence, leave the player.
    EXPECT_EQ(before - cash(), 4000);

    // Win multiples: 6000 less 500 a leg in units; two legs allow 50 pounds.
    auto second = newRace(8);
    for (int i = 1; i <= 8; ++i) second->currentPrice[static_cast<std::size_t>(i)] = k5to1;
    // The index is the race number: race_ is race 2 here and second is race 3. Races 0 and 1 are
    // null, and no leg may name them.
    std::vector<gc::race*> races = {nullptr, nullptr, race_.get(), second.get()};
    const std::vector<int> legRaces = {2, 3, 0};
    const std::vector<int> legRunners = {4, 1, 0};
    // Runner 4 of race_ stands at 20 + 2 × 4 = step 28. The three lists run in parallel, one entry
    // a leg, and end with a 0.
    const std::vector<int> legSteps = {race_->currentPrice[4], k5to1, 0};
    int stake = 80;
    int taken = 0;
    const int64_t beforeMultiple = cash();
    EXPECT_STREQ(book().placeMultiple(1, kToday, kMeeting, gc::kBetWinMultiple, stake, taken, legRaces, legRunners,
                                      legSteps, races),
                 "[16]50");
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(stake, 50);
    // The limit is 6000 - 2 × 500 = 5000 pence. A multiple costs one stake however many legs it
    // has, so that is also the whole amount taken.
    EXPECT_EQ(beforeMultiple - cash(), 5000);
    // The forecast struck earlier is still in the book, so the multiple is the last record and not
    // the first.
    const gc::betRecord& b = book().bets.back();
    EXPECT_EQ(b.legCount(), 2);
    EXPECT_EQ(b.horseId[0], race_->runnerId(4));
    EXPECT_EQ(b.horseId[1], second->runnerId(1));
    EXPECT_EQ(b.step[1], k5to1);

    // A stake within the limit stands.
    stake = 30;
    // The stake is passed by reference and the call before cut it to 50, so it was set again
    // first. With no cut the text is null and the variable is left as it was.
    EXPECT_EQ(book().placeMultiple(1, kToday, kMeeting, gc::kBetPlaceMultiple, stake, taken, legRaces, legRunners,
                                   legSteps, races),
              nullptr);
    EXPECT_EQ(stake, 30);
}

TEST_F(PlacingTest, RefusedMultiplesChangeNothing) {
    auto small = newRace(4);
    // Race 1 is the field of four and race 2 the field of eight, so runner 5 does not exist in the
    // first and a place bet is refused there.
    std::vector<gc::race*> races = {nullptr, small.get(), race_.get()};
    struct refusal {
        const char* what;
        std::vector<int> legRaces;
        std::vector<int> legRunners;
        int type;
        int stake;
        const char* text;
    };
    // Race 7 lies beyond the end of races, so its number has to be checked before it is used as an
    // index.
    const std::vector<refusal> cases = {
        {"no legs", {0}, {0}, gc::kBetWinMultiple, 10, "#GENERAL PARAM ERROR"},
        {"no stake", {1, 2}, {1, 1}, gc::kBetWinMultiple, 0, "#GENERAL PARAM ERROR"},
        {"a race twice", {2, 2}, {1, 3}, gc::kBetWinMultiple, 10, "#GENERAL PARAM ERROR"},
        {"a race the meeting does not have", {2, 7}, {1, 1}, gc::kBetWinMultiple, 10, "#GENERAL PARAM ERROR"},
        {"a runner past the field", {1, 2}, {5, 1}, gc::kBetWinMultiple, 10, "#GENERAL PARAM ERROR"},
        {"a single's type", {1, 2}, {1, 1}, gc::kBetWin, 10, "#GENERAL PARAM ERROR"},
        {"a place leg in a field of four", {1, 2}, {1, 1}, gc::kBetPlaceMultiple, 10, "[18]"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // One step for each entry keeps the lists equally long, so that their length cannot be the
        // reason for a refusal.
        std::vector<int> steps(c.legRaces.size(), k5to1);
        int stake = c.stake;
        int taken = 0;
        const int64_t before = cash();
        EXPECT_STREQ(book().placeMultiple(1, kToday, kMeeting, c.type, stake, taken, c.legRaces, c.legRunners, steps,
                                          races),
                     c.text);
        EXPECT_EQ(taken, 0);
        EXPECT_TRUE(book().bets.empty());
        EXPECT_EQ(cash(), before);
    }
    // A leg in a race already run.
    services_.runRaces.insert({kToday, kMeeting, 1});
    int stake = 10;
    int taken = 0;
    // Both legs and the stake are in order, so the refusal can only come from race 1 being marked
    // as run. The mark is set after the loop because it would also refuse the cases there that use
    // race 1.
    EXPECT_STREQ(book().placeMultiple(1, kToday, kMeeting, gc::kBetWinMultiple, stake, taken, std::vector<int>{1, 2},
                                      std::vector<int>{1, 1}, std::vector<int>{k5to1, k5to1}, races),
                 "#GENERAL PARAM ERROR");
    EXPECT_TRUE(book().bets.empty());
}

TEST_F(PlacingTest, AnAntePostBetIsKeptForItsDay) {
    gc::betRequest q = winBet(10);
    // The day and the ante-post mark are the only changes to a bet for today; horse, price and
    // stake stay the same.
    q.day = kToday + 3;
    q.antePost = 1;
    EXPECT_EQ(book().placeBet(q), nullptr);
    gc::betRecord found;
    // The third argument is a day: with 0 the bet is found and copied into found, with a day after
    // the bet's own it is passed over and the result is null.
    EXPECT_NE(book().anteBetLine(1, 1, 0, 0, 0, found), nullptr);
    EXPECT_EQ(found.day, kToday + 3);
    EXPECT_EQ(found.antePost, 1);
    // Past its day the bet is no longer shown as ante-post.
    EXPECT_EQ(book().anteBetLine(1, 1, kToday + 4, 0, 0, found), nullptr);
}

}  // namespace
