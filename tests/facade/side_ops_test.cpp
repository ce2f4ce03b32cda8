// The facade's side-activity forwarders over a new betting-mode game: the yard's boxes, the
// life simulation's cash and high scores, the football league, the follow list, pending entry
// requests, the horse database's folders, the leavers list and the small lookups.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/betting/money_units.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/football_league.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/jockey.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/horse_database.h"
#include "model/world/left_racing_list.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Calls the facade and compares its answers with the model's globals, which the cases also set
// directly to reach a limit or a refusal. One game serves the whole suite, so cash, yard, league,
// database and lists carry over from case to case. For that reason a case sets the values it
// depends on first, or takes a count beforehand and checks the difference. ownHorse supplies a
// horse of the player's yard to the cases that need one, moving it over from the trainer
// otherTrainer finds.
class SideOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 10, "Sid Side"});
        // The folder case writes its exchange file here.
        fs::create_directories(dir->path() / "exports" / "horses");
    }
    static void TearDownTestSuite() {
        // The list is a global and holds ids of this game's horses, so it is emptied before the
        // game they belong to ends.
        gLeftRacingList.clear();
        endGame();
    }
    static gc::stable& yard() { return *player().stable(); }

    // The home region's first AI trainer with horses in training.
    static gc::trainer* otherTrainer() {
        // Two horses are the least that will do: ownHorse takes one and leaves the trainer
        // another, and the market case enters yard horses 1 and 2 in one race.
        for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers)
            if (t != nullptr && !t->isPlayer() && t->yardSize() >= 2) return t;
        return nullptr;
    }
    // A horse of the player's yard, taken from another trainer when the yard is short.
    static gc::horse& ownHorse(int n) {
        // The trainer is looked up again on each pass, because the horse just taken may have left
        // the last one with fewer than two. For a yard of 0 and n = 1 the loop runs once; for a
        // yard that already has n horses it does not run.
        while (player().yardSize() < n) {
            gc::trainer* other = otherTrainer();
            gc::horse* h = other->yard.back().horse;
            other->releaseHorse(h, true);
            // Horse ids start at 1 and the slots at 0, so horse 1 is in slot 0.
            gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1];
            // An ASSERT would not compile here, since it returns without a value and this method
            // returns a reference.
            EXPECT_TRUE(player().addHorse(slot, 0, false, nullptr));
            h->setTrainer(&player());
        }
        return *player().yardHorse(n);
    }
};

// ---- the yard's boxes ---------------------------------------------------------------------------

TEST_F(SideOpsTest, BoxesStopAtTheLimitAndAFullYardIsNotCharged) {
    ASSERT_NE(player().stable(), nullptr);
    const int price = yard().boxPrice;
    ASSERT_GT(price, 0);
    // Plenty of cash, so that the refusals below come from the full yard and not from the price.
    player().setCash(moneyUnits(10000000));

    yard().capacity = gc::stable::kMaxBoxes;
    const std::int64_t cash = player().cash();
    const int prestige = player().prestige;
    EXPECT_FALSE(GameFacade::buyBox(1));
    EXPECT_EQ(yard().capacity, gc::stable::kMaxBoxes);
    EXPECT_EQ(player().cash(), cash);
    EXPECT_FALSE(GameFacade::buyFiveBoxes(1));
    EXPECT_FALSE(GameFacade::buyFullExpansion(1));
    EXPECT_EQ(player().cash(), cash);
    EXPECT_EQ(player().prestige, prestige);

    yard().capacity = 100;
    ASSERT_TRUE(GameFacade::buyBox(1));
    EXPECT_EQ(yard().capacity, 101);
    EXPECT_EQ(cash - player().cash(), moneyUnits(price));
    // The rise is a matter of chance, so both no rise and a rise of 1 pass.
    EXPECT_GE(player().prestige, prestige);
    EXPECT_LE(player().prestige, prestige + 1);

    // Five boxes on a yard of 510: it ends at 512 and four boxes are paid.
    yard().capacity = 510;
    std::int64_t before = player().cash();
    ASSERT_TRUE(GameFacade::buyFiveBoxes(1));
    EXPECT_EQ(yard().capacity, gc::stable::kMaxBoxes);
    // Only two boxes fit between 510 and 512, yet the charge is the price of the offer, 4 * price,
    // and not 2 * price.
    EXPECT_EQ(before - player().cash(), moneyUnits(4 * price));

    // The whole yard at seven tenths of the boxes' price.
    yard().capacity = 500;
    before = player().cash();
    ASSERT_TRUE(GameFacade::buyFullExpansion(1));
    EXPECT_EQ(yard().capacity, gc::stable::kMaxBoxes);
    // The 12 is 512 - 500, the boxes still free. The product is cut to a whole amount before it
    // becomes money units: at a price of 1001 it is 8408.4, so 8408 is charged.
    EXPECT_EQ(before - player().cash(), moneyUnits(static_cast<int>(12 * static_cast<double>(price) * 0.7)));
}

TEST_F(SideOpsTest, BoxPurchasesRefuseOtherPlayersAndFiveBoxesNeedTheMoney) {
    yard().capacity = 100;
    // One unit short of the four prices that five boxes cost, with room for them at a capacity of
    // 100, so money is the one reason for the refusal of player 1 below.
    player().setCash(moneyUnits(4 * yard().boxPrice) - 1);
    const std::int64_t cash = player().cash();
    // The cash would cover a single box, so buyBox can refuse these calls only for the player
    // number; 1 is the player of this game.
    for (int p : {0, 2, 7, -1}) {
        EXPECT_FALSE(GameFacade::buyBox(p)) << p;
        EXPECT_FALSE(GameFacade::buyFiveBoxes(p)) << p;
        EXPECT_FALSE(GameFacade::buyFullExpansion(p)) << p;
    }
    EXPECT_FALSE(GameFacade::buyFiveBoxes(1));
    EXPECT_EQ(yard().capacity, 100);
    EXPECT_EQ(player().cash(), cash);
}

TEST_F(SideOpsTest, PrestigeComesWithAboutHalfThePurchases) {
    // The whole yard's prestige of 5 always raises it by 2 or more when it is given.
    player().setCash(moneyUnits(100000000));
    int raised = 0;
    constexpr int kTries = 400;
    for (int i = 0; i < kTries; ++i) {
        // Each purchase fills the yard, and a full yard is refused, so capacity and prestige go
        // back to their starting values before every try.
        yard().capacity = 500;
        player().prestige = 50;
        ASSERT_TRUE(GameFacade::buyFullExpansion(1));
        raised += player().prestige > 50 ? 1 : 0;
    }
    // The count has to lie from 141 to 259. For 400 even chances the standard deviation is 10, so
    // the margin of 60 is six of them and chance alone will hardly ever fail the case.
    EXPECT_GT(raised, kTries / 2 - 60);
    EXPECT_LT(raised, kTries / 2 + 60);
}

TEST_F(SideOpsTest, GeldingChargesTheTrainerOnlyForAnEntireMale) {
    EXPECT_EQ(GameFacade::geldHorse(0), 0);
    // One past the highest id; like id 0 it names no horse, and the answer is a cost of 0.
    EXPECT_EQ(GameFacade::geldHorse(static_cast<int>(gWorld.horseSlots.size()) + 1), 0);
    gc::horse& h = ownHorse(1);
    // The horse may be of either sex when it comes from ownHorse, so it is made an entire male
    // here.
    h.tail.sex = gc::kSexColt;
    player().setCash(moneyUnits(100000));
    const std::int64_t before = player().cash();
    const int cost = GameFacade::geldHorse(h.id);
    // The answer is the cost in whole money, which is why it goes through moneyUnits before it is
    // compared with the cash. The scaled 400 is a lower bound, not the exact cost.
    EXPECT_GE(cost, gRules.scaleMoney(400));
    EXPECT_EQ(h.tail.sex, gc::kSexGelding);
    EXPECT_EQ(before - player().cash(), moneyUnits(cost));
    EXPECT_EQ(GameFacade::geldHorse(h.id), 0);   // a gelding: nothing more to pay
    // Measured from the cash before the first call, so the difference stays at one cost if the
    // second call took nothing.
    EXPECT_EQ(before - player().cash(), moneyUnits(cost));
}

// ---- the life simulation ------------------------------------------------------------------------

TEST_F(SideOpsTest, MoneyGoesInHundredthsAndRefusalsTakeNothing) {
    player().setCash(moneyUnits(100));
    // The call adds to the cash and does not replace it: 100 plus 250 hundredths makes 102.50.
    GameFacade::setPlayerMoney(1, 250, 0);   // 2.50
    EXPECT_EQ(GameFacade::playerCash(1), moneyUnits(100) + moneyUnitsFloat(2.5f));
    EXPECT_FLOAT_EQ(GameFacade::playerCashFloat(1), static_cast<float>(GameFacade::playerCash(1)) / 100.0f);

    const std::int64_t cash = GameFacade::playerCash(1);
    // One unit more than the player has, the smallest amount that must be refused.
    EXPECT_FALSE(GameFacade::spendPlayerMoney(1, static_cast<int>(cash) + 1));
    EXPECT_EQ(GameFacade::playerCash(1), cash);
    ASSERT_TRUE(GameFacade::spendPlayerMoney(1, 150));
    EXPECT_EQ(GameFacade::playerCash(1), cash - moneyUnitsFloat(1.5f));

    // A player number with no player behind it reads as cash 0 and cannot spend.
    EXPECT_EQ(GameFacade::playerCash(2), 0);
    EXPECT_FALSE(GameFacade::spendPlayerMoney(2, 1));
    GameFacade::setPlayerMoney(0, 1000, 12);   // no such player: nothing happens

    // A restart sets the whole 64-bit cash and fresh statistics.
    gLifestyleCards.food = 3;
    // The first argument is the low half of the cash and the second the high half: 1 and 0x10 give
    // 4294967296 + 16 = 4294967312. The food value set just before shows that the statistics
    // really are replaced.
    GameFacade::restartLife(0x00000010u, 0x1);
    EXPECT_EQ(player().cash(), (std::int64_t{1} << 32) + 16);
    // The numbered lookups stand for drink, food, happy and health in this order.
    EXPECT_EQ(GameFacade::lifeValue0(), gc::life::kFreshDrink);
    EXPECT_EQ(GameFacade::lifeValue1(), gc::life::kFreshFood);
    EXPECT_EQ(GameFacade::lifeValue2(), gc::life::kFreshHappy);
    EXPECT_EQ(GameFacade::lifeValue3(), gc::life::kFreshHealth);
    EXPECT_EQ(GameFacade::lifeConstant(), 255);
}

TEST_F(SideOpsTest, APubDrinkNeedsItsPriceAndFeedsTheDrinkStatistic) {
    // Starts from the fresh values, because the last check compares food with its fresh value to
    // see whether the drink had an effect.
    gLifestyleCards.freshStats();
    // Just too little for the drink, so both the cash and the statistic have to stay as they are.
    player().setCash(moneyUnitsFloat(0.91f));
    const int drink = gLifestyleCards.drink;
    EXPECT_FALSE(GameFacade::buyPubDrink(1));
    EXPECT_EQ(player().cash(), moneyUnitsFloat(0.91f));
    EXPECT_EQ(gLifestyleCards.drink, drink);
    EXPECT_FALSE(GameFacade::buyPubDrink(3));

    player().setCash(moneyUnits(10));
    ASSERT_TRUE(GameFacade::buyPubDrink(1));
    EXPECT_EQ(player().cash(), moneyUnits(10) - moneyUnitsFloat(GameFacade::price092()));
    // Either statistic may show the effect, so a drink that moves food and leaves drink alone
    // passes too.
    EXPECT_TRUE(gLifestyleCards.drink != drink || gLifestyleCards.food != gc::life::kFreshFood);
}

TEST_F(SideOpsTest, HighScoresRankFromAnEmptyTableAndAreStored) {
    gLifestyleCards.highScores.clear();
    EXPECT_EQ(GameFacade::highScoreCount(), 0);
    EXPECT_EQ(GameFacade::highScoreRank(10), 1);
    const std::string path = (dir->path() / "saves" / "scores.db").string();
    // The answer is the rank the score takes: 500 is first in the empty table, then 900 goes above
    // it and is first as well, which leaves rank 2 for a 700.
    EXPECT_EQ(GameFacade::storeHighScore(500, "ABC", path.c_str()), 1);
    // Without a path the score goes into the table in memory and no file is written, so the file
    // keeps the state after the first store.
    EXPECT_EQ(GameFacade::storeHighScore(900, "XYZ", nullptr), 1);
    EXPECT_EQ(GameFacade::highScoreCount(), 2);
    EXPECT_EQ(GameFacade::highScoreRank(700), 2);
    // The file holds the table as it was when written: one entry.
    GameFacade::loadHighScores(path.c_str());
    ASSERT_EQ(GameFacade::highScoreCount(), 1);
    EXPECT_EQ(gLifestyleCards.highScores[0].score, 500);
}

TEST_F(SideOpsTest, DecksDealEveryCardOncePerRound) {
    const int size = static_cast<int>(gLifestyleCards.beach.cards.size());
    ASSERT_GT(size, 1);
    // As many draws as there are cards give as many different cards only if none repeats. The
    // second round shows that a used-up deck deals all of them again. The deck has to be at the
    // start of a round here, since a card drawn earlier would make the counted draws run over into
    // the next round.
    for (int round = 0; round < 2; ++round) {
        std::set<const gc::lifestyleCard*> seen;
        for (int i = 0; i < size; ++i) seen.insert(GameFacade::drawBeachCard());
        EXPECT_EQ(static_cast<int>(seen.size()), size) << "round " << round;
    }
    EXPECT_NE(GameFacade::drawPubCard(false), nullptr);
    const gc::lifestyleCard* card = GameFacade::drawPubCard(true);
    ASSERT_NE(card, nullptr);
    // Applying a card answers the hours it costs; applying none answers 0.
    EXPECT_EQ(GameFacade::applyLifeCard(card), card->hoursLost);
    EXPECT_TRUE(GameFacade::cardAppliedToday());
    EXPECT_EQ(GameFacade::applyLifeCard(nullptr), 0);
}

// ---- the football league ------------------------------------------------------------------------

TEST_F(SideOpsTest, TheMatchClockShowsHalfTimeAndResumesAfterIt) {
    gFootballLeague.kickOffHour = 15;
    gFootballLeague.kickOffMinute = 0;
    struct Case {
        int hour, minute, shown;
    };
    // Up to 45 minutes after kick-off the clock shows the minutes gone, then it stands at 45 for a
    // quarter of an hour, and after that it runs 15 behind: 16:01 is 61 minutes on and shows 46,
    // 16:15 is 75 on and shows 60. Before kick-off it shows 0.
    const Case cases[] = {{15, 0, 0}, {15, 44, 44}, {15, 45, 45}, {15, 50, 45}, {15, 59, 45},
                          {16, 0, 45}, {16, 1, 46}, {16, 15, 60}, {14, 50, 0}};
    for (const Case& c : cases) {
        gPlayClock.set(c.hour, c.minute, 0, 0);
        EXPECT_EQ(GameFacade::matchMinute(), c.shown) << c.hour << ":" << c.minute;
    }
}

TEST_F(SideOpsTest, CouponsNeedAStakeASelectionAndTheMoney) {
    ASSERT_GT(GameFacade::divisionCount(), 0);
    const std::vector<gc::couponSelection> picks = {{1, 1, gc::kPickHomeWin}};
    player().setCash(moneyUnits(5));
    // Coupons may be open already, so the checks count from here.
    const std::size_t open = gFootballLeague.openCoupons.size();
    // Each call has one thing wrong: no stake, a negative stake, no selection, a stake of 6
    // against cash of 5, and a player who does not exist. None may take money or leave a coupon
    // open.
    EXPECT_FALSE(GameFacade::placeFootballCoupon(picks, 0, 1));
    EXPECT_FALSE(GameFacade::placeFootballCoupon(picks, -10, 1));
    EXPECT_FALSE(GameFacade::placeFootballCoupon({}, 2, 1));
    EXPECT_FALSE(GameFacade::placeFootballCoupon(picks, 6, 1));
    EXPECT_FALSE(GameFacade::placeFootballCoupon(picks, 2, 2));
    EXPECT_EQ(player().cash(), moneyUnits(5));
    EXPECT_EQ(GameFacade::openCouponCount(), static_cast<int>(open));

    ASSERT_TRUE(GameFacade::placeFootballCoupon(picks, 2, 1));
    EXPECT_EQ(player().cash(), moneyUnits(3));
    EXPECT_EQ(GameFacade::openCouponCount(), static_cast<int>(open) + 1);
    std::vector<gc::couponSelection> back;
    int stake = 0;
    ASSERT_TRUE(GameFacade::footballOpenCoupon(&back, &stake, 0));
    EXPECT_EQ(stake, 2);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].fixture, 1);
    // An index past the open coupons answers false.
    EXPECT_FALSE(GameFacade::footballOpenCoupon(&back, &stake, 999));
}

TEST_F(SideOpsTest, FixturesAndTablesReadTheLeague) {
    ASSERT_GT(GameFacade::divisionCount(), 0);
    GameFacade::FixtureView f;
    ASSERT_TRUE(GameFacade::getFixtureView(&f, 1, 0, 1));
    EXPECT_EQ(f.division, 1);
    EXPECT_STREQ(f.homeName, gFootballLeague.teamName(1, f.home));
    EXPECT_STREQ(f.awayName, gFootballLeague.teamName(1, f.away));
    EXPECT_NE(f.home, f.away);
    GameFacade::FixtureView untouched;
    // A marker value: a refused call has to leave the caller's view as it was, so 77 must still be
    // there after an unknown division and an unknown fixture.
    untouched.division = 77;
    EXPECT_FALSE(GameFacade::getFixtureView(&untouched, 99, 0, 1));
    EXPECT_FALSE(GameFacade::getFixtureView(&untouched, 1, 0, 999));
    EXPECT_EQ(untouched.division, 77);

    const int before = GameFacade::footballRoundsPlayed();
    // A round has to be played before the table is read, or the check for more than 0 games played
    // would fail.
    gFootballLeague.playRounds(1);
    EXPECT_EQ(GameFacade::footballRoundsPlayed(), before + 1);
    // Two lookups that are easily mixed up: footballRoundValue gives the league's nextRound,
    // footballNextRound gives currentRound + 1.
    EXPECT_EQ(GameFacade::footballRoundValue(), gFootballLeague.nextRound);
    EXPECT_EQ(GameFacade::footballNextRound(), gFootballLeague.currentRound + 1);
    EXPECT_EQ(GameFacade::footballRoundState(), 0);
    EXPECT_EQ(GameFacade::longestDivisionFixture(), gc::kFixtureFullTime);

    GameFacade::TableRowView row;
    ASSERT_TRUE(GameFacade::getTableRowView(&row, 1, 1));
    EXPECT_EQ(row.position, 1);
    EXPECT_EQ(row.played, row.won + row.drawn + row.lost);
    EXPECT_GT(row.played, 0);
    // Two points for a win and one for a draw: 3 won and 2 drawn make 8.
    EXPECT_EQ(row.points, 2 * row.won + row.drawn);
    EXPECT_STREQ(row.teamName, GameFacade::teamNameAt(1, 1));
    EXPECT_FALSE(GameFacade::getTableRowView(&row, 1, 999));
    // A place outside the table gives an empty text and not null, so callers can print it as it
    // is.
    EXPECT_STREQ(GameFacade::teamNameAt(1, 999), "");

    // The round just played had fixtures in every division; its coupons settled.
    EXPECT_FALSE(GameFacade::allDivisionsIdle());
    // Starts at a value no stake has, which makes it visible that the call writes its output.
    int firstStake = -1;
    const int settled = GameFacade::settledCouponCount(&firstStake);
    EXPECT_EQ(settled, static_cast<int>(gFootballLeague.settledCoupons.size()));
    int value = -1;
    // One past the last settled coupon: the count is 0 and the output is set to 0 too, not left at
    // -1.
    EXPECT_EQ(GameFacade::settledCouponSelections(settled + 1, &value), 0);
    EXPECT_EQ(value, 0);
    GameFacade::footballClearSettledFull();
    EXPECT_EQ(GameFacade::settledCouponCount(&firstStake), 0);
    EXPECT_EQ(firstStake, 0);
}

TEST_F(SideOpsTest, TheRoundHookKicksOffOnceOnItsWeekdayAfterOneOClock) {
    // The day belongs to the shared game and is put back at the end of the case.
    const int savedToday = gGame.today;
    gFootballLeague.kickOffHour = 0;   // no round running
    gFootballLeague.kickOffMinute = 0;
    const int round = gFootballLeague.currentRound;
    // A day of weekday 5 in the week after the round last kicked off.
    gGame.today = round * 7 + 5;
    GameFacade::footballRoundHook(13, 30);   // not yet past 13:00
    EXPECT_EQ(gFootballLeague.currentRound, round);
    gGame.today = round * 7 + 4;
    GameFacade::footballRoundHook(15, 0);    // another weekday
    EXPECT_EQ(gFootballLeague.currentRound, round);
    gGame.today = round * 7 + 5;
    GameFacade::footballRoundHook(15, 0);
    // The kick-off takes over the hour handed to the hook, and the current round moves on to the
    // next one.
    EXPECT_EQ(gFootballLeague.kickOffHour, 15);
    EXPECT_EQ(gFootballLeague.currentRound, gFootballLeague.nextRound);
    // The round runs: not again, even while no round has finished yet and the numbers allow it.
    GameFacade::footballRoundHook(15, 30);
    // A second kick-off at 15:30 would have set the minute to 30.
    EXPECT_EQ(gFootballLeague.kickOffMinute, 0);
    // Plays the running round out, so that it is not still under way when the following cases use
    // the league.
    gFootballLeague.playRoundAtOnce();
    gGame.today = savedToday;
}

// ---- the follow list and pending requests -------------------------------------------------------

TEST_F(SideOpsTest, TheFollowListAddsReportsAndRemoves) {
    gc::horse& h = ownHorse(1);
    // The 9 has to be overwritten: for a horse that is not followed the call answers position 0
    // and writes status 0.
    std::uint8_t status = 9;
    EXPECT_EQ(GameFacade::followStatus(1, h.id, &status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(GameFacade::followHorse(1, 0, 1));
    EXPECT_FALSE(GameFacade::followHorse(2, h.id, 1));
    const int count = GameFacade::playerHorseStatusCount(1);
    ASSERT_TRUE(GameFacade::followHorse(1, h.id, 1));
    EXPECT_EQ(GameFacade::playerHorseStatusCount(1), count + 1);
    const int at = GameFacade::followStatus(1, h.id, &status);
    // Positions start at 1 and a new entry goes to the end, so with 2 horses followed before it
    // this one is at 3.
    EXPECT_EQ(at, count + 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(GameFacade::followedHorseId(1, at), h.id);
    // Past the end of the list the id is 0, which names no horse.
    EXPECT_EQ(GameFacade::followedHorseId(1, at + 1), 0);
    EXPECT_EQ(GameFacade::followStatus(1, 0, &status), 0);
    GameFacade::notifyPlayersTodaysRunners();   // no runner today: nothing to send, nothing breaks
    EXPECT_FALSE(GameFacade::removeFromHorseStatusList(1, 0));
    ASSERT_TRUE(GameFacade::removeFromHorseStatusList(1, h.id));
    // The list is back to its earlier length, so the shared game keeps no trace of the case.
    EXPECT_EQ(GameFacade::playerHorseStatusCount(1), count);
}

TEST_F(SideOpsTest, PendingEntryRequestsAreFoundCountedAndRemoved) {
    // Called for its effect: the yard needs a first horse for the requests below.
    ownHorse(1);
    const int trainerId = gWorld.trainerListId(&player());
    constexpr int kKey = 424242;   // no programme race: the entries make a refusal letter
    // The last argument is a place in the yard, from 1 to yardSize(). Both neighbours of that
    // range and an unknown player are refused, and the count that follows shows that no request
    // was left behind.
    EXPECT_FALSE(GameFacade::addPendingEntry(1, kKey, 0));
    EXPECT_FALSE(GameFacade::addPendingEntry(1, kKey, player().yardSize() + 1));
    EXPECT_FALSE(GameFacade::addPendingEntry(2, kKey, 1));
    EXPECT_EQ(GameFacade::yardPendingCount(trainerId, 1), 0);

    // Put in through the trainer directly, so the lookups that follow have a known request to
    // find.
    player().addEntryRequest(gc::kEntryRequestKind, kKey, 1);
    EXPECT_EQ(GameFacade::yardPendingCount(trainerId, 1), 1);
    EXPECT_EQ(GameFacade::yardPendingCount(0, 1), 0);
    gc::pendingRequest found;
    // The record carries the question and also the address for the answer, so found has to live as
    // long as the record is used.
    GameFacade::YardRequestRecord record{trainerId, 1, 1, &found};
    ASSERT_TRUE(GameFacade::yardPendingRequest(record));
    EXPECT_EQ(found.key, kKey);
    // The request was made for yard place 1 but keeps the horse's id.
    EXPECT_EQ(found.horseId, player().yardHorse(1)->id);
    // There is one request, so asking for the second finds none.
    record.n = 2;
    EXPECT_FALSE(GameFacade::yardPendingRequest(record));
    EXPECT_TRUE(GameFacade::findPendingEntry(1, kKey, 1, false));
    EXPECT_FALSE(GameFacade::findPendingEntry(1, kKey + 1, 1, false));
    // With true as the last argument the request is removed as it is found, so the same search
    // fails right after it. With false it stays.
    EXPECT_TRUE(GameFacade::findPendingEntry(1, kKey, 1, true));
    EXPECT_FALSE(GameFacade::findPendingEntry(1, kKey, 1, false));
    EXPECT_EQ(GameFacade::mailCountOfKind5(0), 0);
    // How many letters the trainer has is not fixed here, so the check only rules out a negative
    // count.
    EXPECT_GE(GameFacade::mailCountOfKind5(trainerId), 0);
}

// ---- the horse database -------------------------------------------------------------------------

TEST_F(SideOpsTest, DatabaseFoldersAreCutLimitedAndShiftDownWhenOneGoes) {
    GameFacade::clearHorseDatabase();
    EXPECT_EQ(GameFacade::databaseFolderCount(), 0);
    // Longer than a folder name may be: 31 of the 40 characters are kept.
    const std::string longName(40, 'x');
    ASSERT_EQ(GameFacade::addDatabaseFolder(longName.c_str()), 1);
    EXPECT_EQ(std::string(GameFacade::databaseFolder(1)->name.data()), std::string(31, 'x'));
    ASSERT_EQ(GameFacade::addDatabaseFolder("Second"), 2);
    ASSERT_EQ(GameFacade::addDatabaseFolder("Third"), 3);
    // Folders are numbered from 1. Number 0 has no folder record, although entries can be put
    // there, as the move near the end shows.
    EXPECT_EQ(GameFacade::databaseFolder(0), nullptr);
    EXPECT_EQ(GameFacade::databaseFolder(4), nullptr);

    gc::horse& h = ownHorse(1);
    ASSERT_TRUE(GameFacade::exportHorseToDatabase(3, h.id, "Sid Side", 2, nullptr, 1, 2, 0, false, true));
    // Entries are numbered from 1 and a new one goes last, so the count is also the number of the
    // entry just made.
    const int n = gHorseDatabase.entryCount();
    EXPECT_EQ(gHorseDatabase.entries.back().group, 3);
    EXPECT_STREQ(gHorseDatabase.entries.back().trainerName.data(), "Sid Side");
    EXPECT_EQ(GameFacade::folderEntryCount(3), 1);
    // One call names a folder that does not exist, the other a horse that does not exist; neither
    // may add an entry.
    EXPECT_FALSE(GameFacade::exportHorseToDatabase(9, h.id, "x", 0, nullptr, 0, 0, 0, false, false));
    EXPECT_FALSE(GameFacade::exportHorseToDatabase(1, 0, "x", 0, nullptr, 0, 0, 0, false, false));
    EXPECT_EQ(gHorseDatabase.entryCount(), n);

    EXPECT_FALSE(GameFacade::moveEntryToFolder(n, -1));
    // With three folders the valid targets are 0 to 3, so -1 and 4 are the nearest wrong ones.
    EXPECT_FALSE(GameFacade::moveEntryToFolder(n, 4));
    EXPECT_EQ(gHorseDatabase.entries.back().group, 3);
    // Folder 2 goes: its entries move to folder 0, folder 3 becomes folder 2.
    ASSERT_TRUE(GameFacade::deleteDatabaseFolder(2));
    EXPECT_EQ(GameFacade::databaseFolderCount(), 2);
    EXPECT_EQ(gHorseDatabase.entries.back().group, 2);
    EXPECT_STREQ(GameFacade::databaseFolder(2)->name.data(), "Third");
    EXPECT_FALSE(GameFacade::deleteDatabaseFolder(0));
    // Two folders are left, so 3 is no longer a folder; 0 cannot be deleted at all.
    EXPECT_FALSE(GameFacade::deleteDatabaseFolder(3));
    ASSERT_TRUE(GameFacade::moveEntryToFolder(n, 0));
    // The list was cleared at the start, so the moved entry is the whole content and folder 0
    // holds all n.
    EXPECT_EQ(GameFacade::folderEntryCount(0), n);

    gHorseDatabase.setDataFolder(dir->prefix());   // the exchange file is made in its work file
    const std::string exported = (dir->path() / "exports" / "horses" / "one.hrs").string();
    EXPECT_TRUE(GameFacade::exportDatabaseEntry(n, exported.c_str()));
    EXPECT_TRUE(fs::exists(exported));
    EXPECT_FALSE(GameFacade::exportDatabaseEntry(0, exported.c_str()));
    EXPECT_FALSE(GameFacade::exportDatabaseEntry(n + 1, exported.c_str()));

    GameFacade::clearHorseDatabase();
    EXPECT_EQ(gHorseDatabase.entryCount(), 0);
    EXPECT_EQ(GameFacade::databaseFolderCount(), 0);
}

// An export is reported only when the database file was written.
TEST_F(SideOpsTest, AnExportWhoseFileCannotBeWrittenAnswersFalse) {
    GameFacade::clearHorseDatabase();
    const std::string kept = gHorseDatabase.path;
    const fs::path blocked = dir->path() / "blocked.db";
    // The folder is not empty, so a plain remove of the path cannot clear the way for the file.
    fs::create_directories(blocked / "taken");   // a folder in the file's place
    gHorseDatabase.path = blocked.string();
    gc::horse& h = ownHorse(1);
    // Folder and horse are valid, so the failed write is the one reason for false; the same call
    // succeeds once the path is free. EXPECT and not ASSERT, so that a failure still reaches the
    // line that puts the path back.
    EXPECT_FALSE(GameFacade::exportHorseToDatabase(0, h.id, "Sid Side", 2, nullptr, 1, 2, 0, false, false));
    fs::remove_all(blocked);
    EXPECT_TRUE(GameFacade::exportHorseToDatabase(0, h.id, "Sid Side", 2, nullptr, 1, 2, 0, false, false));
    EXPECT_TRUE(fs::is_regular_file(blocked));
    gHorseDatabase.path = kept;
    GameFacade::clearHorseDatabase();
}

TEST_F(SideOpsTest, AtMost256Folders) {
    GameFacade::clearHorseDatabase();
    // Counts from 1 because the answer is the new folder's number; the one after the last allowed
    // gets 0.
    for (int i = 1; i <= gc::horseDatabase::kMaxGroups; ++i)
        ASSERT_EQ(GameFacade::addDatabaseFolder(("F" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(GameFacade::addDatabaseFolder("One too many"), 0);
    EXPECT_EQ(GameFacade::databaseFolderCount(), gc::horseDatabase::kMaxGroups);
    GameFacade::clearHorseDatabase();
}

// ---- leavers, lookups and the transfer list -----------------------------------------------------

TEST_F(SideOpsTest, TheLeaversListAnswersNoneOutsideIt) {
    GameFacade::clearLeaverLists();
    EXPECT_EQ(GameFacade::leaverCount(), 0);
    EXPECT_EQ(GameFacade::newHorseCount(), 0);
    gc::horse& h = ownHorse(1);
    // The horse does not really leave the yard; just its id goes on the list. That is why its
    // trainer and age can be compared with the living horse below.
    gLeftRacingList.append(h.id);
    int a = 5, b = 5, trainerId = 5, age = 5;
    bool toStud = true;
    EXPECT_EQ(GameFacade::leaverEntry(0, &a, &b, &trainerId, &age, &toStud), nullptr);
    // The four outputs started at 5, so the sum shows that they were cleared although there is no
    // such entry.
    EXPECT_EQ(a + b + trainerId + age, 0);
    EXPECT_FALSE(toStud);
    EXPECT_EQ(GameFacade::leaverEntry(2, &a, &b, &trainerId, &age, &toStud), nullptr);
    EXPECT_EQ(GameFacade::leaverHorseId(0), 0);
    EXPECT_EQ(GameFacade::leaverHorseId(2), 0);
    EXPECT_STREQ(GameFacade::leaverStatusText(2), "");

    const char* name = GameFacade::leaverEntry(1, &a, &b, &trainerId, &age, &toStud);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, gWorld.horseName(h.id));
    EXPECT_EQ(trainerId, gWorld.trainerListId(&player()));
    EXPECT_EQ(age, h.age());
    EXPECT_EQ(GameFacade::leaverHorseId(1), h.id);
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h.id) - 1];
    // The state is changed for two checks and then put back, because the horse stays in the shared
    // world.
    const std::uint8_t state = slot->state;
    slot->state = gc::kSlotBreeding;
    EXPECT_STREQ(GameFacade::leaverStatusText(1), loc_text(820));
    GameFacade::leaverEntry(1, &a, &b, &trainerId, &age, &toStud);
    EXPECT_TRUE(toStud);
    slot->state = state;
    EXPECT_STREQ(GameFacade::leaverStatusText(1), loc_text(819));
    GameFacade::clearLeaverLists();
    EXPECT_EQ(GameFacade::leaverCount(), 0);
    EXPECT_EQ(GameFacade::newHorseId(1), 0);
}

TEST_F(SideOpsTest, SmallLookupsAndConversions) {
    // Only the low eight bits count: 0x1ff and 0xff both end in ff, while 0x100 ends in 00 and
    // 0x101 in 01.
    EXPECT_TRUE(GameFacade::sameByte(0x1ff, 0xff));
    EXPECT_FALSE(GameFacade::sameByte(0x100, 0x101));
    EXPECT_EQ(GameFacade::indexInRegion(300042), 42);
    EXPECT_TRUE(GameFacade::alwaysTrue());
    EXPECT_EQ(GameFacade::transferFee(), gRules.scaleMoney(20000));

    int wins = 7, runs = 7, notClass = 7, notGroup = 7;
    std::uint8_t mustRun = 7;
    EXPECT_FALSE(GameFacade::unpackConditions(0, &wins, &runs, &mustRun, &notClass, &notGroup));
    // Code 0 holds no conditions: the answer is false and the caller's values stay at 7.
    EXPECT_EQ(wins, 7);
    EXPECT_TRUE(GameFacade::unpackConditions(12345, &wins, &runs, &mustRun, &notClass, &notGroup));
    int w2 = 0, r2 = 0, c2 = 0, g2 = 0;
    std::uint8_t m2 = 0;
    // The expected values come from the rules' own unpacking, so the case checks that the facade
    // passes them on.
    gRules.unpackConditionCode(12345, w2, r2, m2, c2, g2);
    EXPECT_EQ(wins, w2);
    EXPECT_EQ(runs, r2);
    EXPECT_EQ(mustRun, m2);

    // Apprentices of the flat: every home jockey that claims in the code counts.
    int expected = 0;
    for (const gc::jockey* j : gWorld.regionTables(gGame.homeRegion)->jockeys)
        if (j != nullptr && j->isApprenticeOfCode(0)) ++expected;
    EXPECT_EQ(GameFacade::apprenticeCount(0), expected);
    // Codes outside the known ones count nobody.
    EXPECT_EQ(GameFacade::apprenticeCount(2), 0);
    EXPECT_EQ(GameFacade::apprenticeCount(-1), 0);

    // The n-th horse through the racing, breeding and retired lists of a region, then all.
    const gc::regionRecord* home = gWorld.regionTables(1);
    ASSERT_FALSE(home->horseLists[gc::kRacingHorseList].empty());
    int id = -1;
    const char* first = GameFacade::worldListHorseName(1, 1, &id);
    EXPECT_EQ(id, home->horseLists[gc::kRacingHorseList][0]);
    EXPECT_STREQ(first, gWorld.horseName(id));
    const int racing = static_cast<int>(home->horseLists[gc::kRacingHorseList].size());
    // With an empty breeding list the place after the last racing horse would not belong to it, so
    // the step is left out.
    if (!home->horseLists[gc::kBreedingHorseList].empty()) {
        GameFacade::worldListHorseName(1, racing + 1, &id);
        EXPECT_EQ(id, home->horseLists[gc::kBreedingHorseList][0]);
    }
    // Region 0 stands for all regions in a row, so the last valid place is the sum of all their
    // lists; one further answers null and sets the id to 0.
    int total = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r)
        for (const auto& list : gWorld.regionTables(r)->horseLists) total += static_cast<int>(list.size());
    EXPECT_NE(GameFacade::worldListHorseName(0, total, &id), nullptr);
    EXPECT_EQ(GameFacade::worldListHorseName(0, total + 1, &id), nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(GameFacade::worldListHorseName(1, 0, &id), nullptr);
}

TEST_F(SideOpsTest, TheMarketOfNoCurrentRaceIsNotUpdated) {
    gc::day* saved = gGame.currentDay;
    gGame.currentDay = nullptr;
    auto block = std::make_unique<RaceDayData>();
    EXPECT_FALSE(GameFacade::updateMarket(block.get()));
    EXPECT_EQ(GameFacade::currentPriceMoveText(), nullptr);
    gGame.currentDay = saved;
}

TEST_F(SideOpsTest, TheCurrentRacesMarketMovesUntilItsCapAndRefillsTheDayView) {
    gc::trainer* other = otherTrainer();
    ASSERT_NE(other, nullptr);
    // A local day with one race stands in as the current day. The game holds a plain pointer to
    // it, so the saved day has to be back before this one goes out of scope.
    gc::day d;
    d.dayOfYear = gGame.today;
    d.year = gGame.yearNumber;
    gc::raceDefinition def;
    def.courseId = gWorld.regionCourse(gGame.homeRegion, 1)->worldId;
    def.layoutType = 1;
    // Adding a race or a runner answers null when it is accepted.
    ASSERT_EQ(d.addRace(def), nullptr);
    for (int n = 1; n <= 2; ++n) ASSERT_EQ(d.addRunner(1, 1, other->yardHorse(n), 0), nullptr);
    d.finishDay();
    gc::day* saved = gGame.currentDay;
    gGame.currentDay = &d;
    gGame.currentMeeting = 1;
    auto block = std::make_unique<RaceDayData>();
    int moves = 0;
    // The limit of 50 ends the loop even if the market never reached its cap, and the check for at
    // most 10 moves would then fail.
    while (moves < 50 && GameFacade::updateMarket(block.get())) {
        ++moves;
        EXPECT_EQ(block->meetingCount, 1);
        EXPECT_EQ(block->meetings[1].races[1].runners, 2);
        // Emptied after each move, so that the next one has to fill it again; it is also what lets
        // the last check see that a refused update writes nothing.
        block->meetingCount = 0;
    }
    EXPECT_GE(moves, 1);
    EXPECT_LE(moves, 10);
    EXPECT_FALSE(GameFacade::updateMarket(block.get()));   // at the cap: the view stays as it is
    EXPECT_EQ(block->meetingCount, 0);
    gGame.currentDay = saved;
}

}  // namespace
