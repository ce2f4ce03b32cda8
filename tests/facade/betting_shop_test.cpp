// The betting shop's, auction's and play clock's facade operations and their refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One game with one player for every test of the suite.
class BettingShopTest : public testsupport::NewGameFixture {
protected:
    // The game is started once for the suite, so cash, date, clock and world carry over from one
    // test to the next; a test that borrows something shared either sets it afresh or hands it
    // back at its end.
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 10, "Bea Punter"});
    }
    static void TearDownTestSuite() {
        endGame();
    }
};

// The start money can only be seen before another test sets the player's cash, so this test stays
// first: gtest runs a suite's tests in the order they are declared unless told otherwise.
TEST_F(BettingShopTest, PlayersGetTheirStartMoneyAndSevenPlayersAreRefused) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    // Base 10 at difficulty 3: 10 x 500 pounds of the home region.
    EXPECT_EQ(t->cash(), moneyUnits(gRules.scaleMoney(5000)));
    EXPECT_EQ(gGame.playerCount, 1);
    // Players are numbered from 1, so with one player in the game both 2 and 0 fall outside the
    // range and give null.
    EXPECT_EQ(GameFacade::playerTrainer(2), nullptr);
    EXPECT_EQ(GameFacade::playerTrainer(0), nullptr);
    // Counts above and below the range are both refused, and the player count read afterwards is
    // still 1, so a refusal leaves the game's players as they were.
    PlayersRecord seven;
    seven.count = 7;
    EXPECT_FALSE(GameFacade::addPlayers(seven, false));
    seven.count = -1;
    EXPECT_FALSE(GameFacade::addPlayers(seven, false));
    EXPECT_EQ(gGame.playerCount, 1);
    GameFacade::setPlayersMoney(moneyUnits(777), 0);
    EXPECT_EQ(t->cash(), moneyUnits(777));
    // The region sits above five digits of index: 3 x 100000 + 42 = 300042, and the two calls
    // below take the same number apart again.
    EXPECT_EQ(GameFacade::qualifiedId(3, 42), 300042);
    EXPECT_EQ(GameFacade::idRegion(300042), 3);
    EXPECT_EQ(GameFacade::idIndex(300042), 42);
}

TEST_F(BettingShopTest, BetsCheckThePlayerThenTheCashForTheStakeTheBetTypeNeeds) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    // The cases hold c_str() pointers into this string, so it must outlive the table and stay
    // unchanged while they are in use.
    const std::string cannotAfford = loc_text(1);
    struct Case {
        int player, betType, stake, cash;
        const char* refusal;   // null: past the checks (today has no race to strike it on)
    };
    // The cash cases sit on the boundary: type 4 at stake 10 needs 20, so 19 is refused and 20
    // passes, while type 1 needs the stake alone, so 19 covers 19 but not 20. The out-of-range
    // players have plenty of cash, so only the player number can refuse them.
    const Case cases[] = {
        {0, 1, 10, 1000, "#playerRef param out of range"},
        {2, 1, 10, 1000, "#playerRef param out of range"},
        {1, 4, 10, 19, cannotAfford.c_str()},   // a reverse forecast takes the stake twice
        {1, 4, 10, 20, nullptr},
        {1, 2, 10, 19, cannotAfford.c_str()},   // each-way in region 1 too
        {1, 1, 19, 19, nullptr},
        {1, 1, 20, 19, cannotAfford.c_str()},
        {1, 1, 0, 100, "#GENERAL PARAM ERROR"},
    };
    RaceDayRace race{};
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " type " + std::to_string(c.betType) + " stake " +
                     std::to_string(c.stake) + " cash " + std::to_string(c.cash));
        t->setCash(moneyUnits(c.cash));
        // The stake goes in by pointer and the call may write to it, so it is a fresh copy here
        // and is set again before the second call.
        int stake = c.stake;
        // The buffer starts with text in it, so finding it empty afterwards proves that the call
        // cleared it, on a refusal as well.
        char out[64] = "old";
        const CommandResult bet = GameFacade::placeBetOnCurrentRace(c.player, &race, 1, 2, c.betType, &stake, out);
        const char* text = bet.message;
        EXPECT_STREQ(out, "");
        if (c.refusal != nullptr) {
            EXPECT_FALSE(bet.done);
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.refusal);
        } else {
            // Past the checks the bet may still fail for some other reason, so only the cash
            // refusal is ruled out. The null test comes first because a std::string must not be
            // compared with a null pointer.
            EXPECT_TRUE(text == nullptr || cannotAfford != text);
        }
        stake = c.stake;
        // The same refusals are expected for a race on day 3. The cases without a refusal are not
        // judged here, since their outcome depends on that day's programme.
        const CommandResult later = GameFacade::placeBetOnRace(c.player, 3, 1, 1, &race, 1, c.betType, &stake, out);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(later.done);
            ASSERT_NE(later.message, nullptr);
            EXPECT_STREQ(later.message, c.refusal);
        }
    }
    // Queries answer nothing for a player out of range.
    EXPECT_EQ(GameFacade::countOpenBets(0, 0, 0, 0), 0);
    EXPECT_EQ(GameFacade::countMultiples(7, 0, 0, 0), 0);
    EXPECT_FALSE(GameFacade::holdsHorseInMultiple(0, 0, 0, 1, 0));
    EXPECT_EQ(GameFacade::maxMarketUpdates(), 5);
    // The difference is after minus before, 320 - 500 = -180, so a loss is negative.
    const int before = 500, after = 320;
    BalanceRecord balance;
    ASSERT_TRUE(GameFacade::trainerBalance(1, &before, &after, &balance));
    EXPECT_EQ(balance.difference, -180);
    EXPECT_FALSE(GameFacade::trainerBalance(2, &before, &after, &balance));
}

TEST_F(BettingShopTest, AuctionOperationsRefuseBadHorsesAndPlayers) {
    // A horse of an AI trainer, and one moved to the player.
    gc::horse* ai = nullptr;
    gc::horse* mine = nullptr;
    // The first two horses held by computer trainers are taken, one to stay with its trainer and
    // one to be handed to the player; the third such horse ends the search.
    for (gc::horseSlot* slot : gWorld.horseSlots) {
        gc::horse* h = slot->holdsHorse() ? slot->horse() : nullptr;
        if (h == nullptr || h->trainer() == nullptr || gWorld.isPlayerTrainer(h->trainer())) continue;
        if (ai == nullptr) ai = h;
        else if (mine == nullptr) mine = h;
        else break;
    }
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(mine, nullptr);
    // The old trainer is kept so that the horse can go back to him at the end, as later tests use
    // the same world.
    gc::trainer* previous = mine->trainer();
    mine->setTrainer(GameFacade::playerTrainer(1));

    struct Case {
        const char* name;
        const char* result;
        const char* expected;
    };
    // The operations run here, from top to bottom, while the table is being filled; the loop below
    // only compares their answers. The last row therefore has already put the player's horse in
    // the auction when isHorseInAuction is asked.
    const Case cases[] = {
        {"horse 0", GameFacade::sellAtAuction(0, 1000), "#GENERAL PARAM ERROR"},
        {"not the player's", GameFacade::sellAtAuction(ai->id, 1000), "#ERROR - Not players horse!"},
        {"no such horse", GameFacade::sellAtAuction(999999, 1000), "#ERROR - Not players horse!"},
        {"bidder 0", GameFacade::auctionBid(0, 100, 0), "#GENERAL PARAM ERROR"},
        {"bidder 2", GameFacade::auctionBid(2, 100, 0), "#GENERAL PARAM ERROR"},
        {"player's horse", GameFacade::sellAtAuction(mine->id, 1000), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected == nullptr) EXPECT_EQ(c.result, nullptr);
        else EXPECT_STREQ(c.result, c.expected);
    }
    EXPECT_TRUE(GameFacade::isHorseInAuction(mine->id));
    EXPECT_FALSE(GameFacade::isHorseInAuction(ai->id));
    EXPECT_FALSE(GameFacade::isHorseInAuction(0));
    mine->setTrainer(previous);

    const int today = gGame.today;
    // Auction days leave 6 when divided by 7. The refused days include close neighbours: 7 follows
    // 6 and 12 comes before 13.
    for (int day : {6, 13, 20}) {
        gGame.today = day;
        EXPECT_TRUE(GameFacade::isWeeklyAuctionDay()) << day;
    }
    for (int day : {1, 7, 12}) {
        gGame.today = day;
        EXPECT_FALSE(GameFacade::isWeeklyAuctionDay()) << day;
    }
    gGame.today = today;
}

TEST_F(BettingShopTest, ThePlayClockRunsOnRealTimeAndWrapsAtMidnight) {
    struct Case {
        int h, m, s;      // set at tick 0
        int tickMs;       // real time later
        int addSeconds;   // then added
        const char* text;
    };
    const Case cases[] = {
        {23, 59, 30, 45000, 0, "0:00:15"},
        {9, 0, 0, 59 * 60000, 0, "9:59:00"},
        {9, 0, 0, 60 * 60000, 0, "10:00:00"},
        {9, 0, 0, 90 * 60000, 0, "10:30:00"},
        {9, 0, 0, 0, 9000, "11:30:00"},
        {10, 0, 10, 0, -30, "9:59:40"},
        {9, 5, 7, 0, 0, "9:05:07"},
        {0, 0, 10, 0, -20, "23:59:50"},
    };
    for (const Case& c : cases) {
        // The third argument is the tick in milliseconds and the seconds come last. Starting at
        // tick 0 makes the next tick the whole real time passed: 23:59:30 and 45000 ms give
        // 0:00:15.
        GameFacade::setPlayClock(c.h, c.m, 0, c.s);
        GameFacade::tickPlayClock(c.tickMs);
        GameFacade::addPlayClockSeconds(c.addSeconds);
        EXPECT_STREQ(GameFacade::playClockText(), c.text);
        int h = -1, m = -1, s = -1;
        GameFacade::getPlayClock(&h, &m, &s);
        // The hour is written without a leading zero, the minutes and seconds with two digits, so
        // both ways of reading the clock must agree.
        EXPECT_EQ(std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + ":" + (s < 10 ? "0" : "") +
                      std::to_string(s),
                  c.text);
    }
    // Added seconds keep counting real time from the clock's tick.
    GameFacade::setPlayClock(9, 0, 1000, 0);
    GameFacade::addPlayClockSeconds(60);
    // From tick 1000 to 31000 is 30 seconds, which on top of the added minute makes 9:01:30.
    GameFacade::tickPlayClock(31000);
    EXPECT_STREQ(GameFacade::playClockText(), "9:01:30");
    EXPECT_EQ(GameFacade::secondsSince(9, 0), 90);
    // A time still ahead of the clock counts as negative: 9:03:00 is 90 seconds after 9:01:30.
    EXPECT_EQ(GameFacade::secondsSince(9, 3), -90);
}

TEST_F(BettingShopTest, APausedClockCountsNoTimeAndResumesFromItsStart) {
    GameFacade::setPlayClock(9, 0, 0, 0);
    GameFacade::tickPlayClock(1000);
    GameFacade::pausePlayClock();
    EXPECT_TRUE(GameFacade::isPlayClockPaused());
    GameFacade::tickPlayClock(61000);
    GameFacade::tickPlayClock(121000);
    EXPECT_STREQ(GameFacade::playClockText(), "9:00:01");
    // Starting again takes 200000 as the new base tick, so only the 2 seconds up to 202000 are
    // added to 9:00:01. Counting from the old base would add the whole pause.
    GameFacade::startPlayClock(200000);
    EXPECT_FALSE(GameFacade::isPlayClockPaused());
    GameFacade::tickPlayClock(202000);
    EXPECT_STREQ(GameFacade::playClockText(), "9:00:03");
}

}  // namespace
