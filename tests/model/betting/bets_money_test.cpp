// No money is made or lost by the book: over many seeded meetings of random bets, withdrawals
// and results, the player's cash moves by exactly the returns less the stakes taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/betting/race_market.h"
#include "model/rules/racing_rules.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::kMeeting;
using bettingtest::kToday;

// Plays forty seeded meetings from pricing to settlement and balances the player's cash against
// the book's own records. Each meeting is priced first, then takes thirty random bets, then loses
// some runners and is settled race by race. The cash is checked twice: after betting it must be
// down by the stakes taken, and after settlement the difference must be the returns less those
// stakes. All random choices come from the game's seeded generator, so a failing seed can be run
// again.
constexpr int kRaces = 6;

class BetsMoneyTest : public BettingWorld {};

TEST_F(BetsMoneyTest, CashMovesByTheReturnsLessTheStakesToTheUnit) {
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(static_cast<unsigned>(seed));
        // The seed also picks the setting: its parity gives the game mode, its remainder by 3 the
        // region and difficulty, so six seeds in a row cover each combination used here.
        gGame.gameMode = seed % 2 == 0 ? gc::kBettingLifeMode : 0;
        setHomeRegion(seed % 3 == 0 ? 2 : 1);
        book().reset();
        book().setDifficulty(1 + seed % 3);
        player_->setCash(bettingtest::kStartCash);
        const int64_t start = cash();

        // A meeting of six races, priced.
        std::vector<std::unique_ptr<gc::race>> owned;
        // Slot 0 is empty so that a race number can be used as the index. The races belong to
        // owned, which has to outlive these pointers.
        std::vector<gc::race*> races = {nullptr};
        for (int n = 1; n <= kRaces; ++n) {
            // Fields have 4 to 16 runners. In the smallest ones place bets and forecasts can be
            // refused, so a stake is counted below only if the bet was taken.
            owned.push_back(newRace(4 + randInt(13), n % 2 == 0 ? 10 : 24));
            races.push_back(owned.back().get());
            book().reprice(*races.back(), 1, kMeeting, n, nullptr, &flat_, false);
        }

        int64_t staked = 0;
        for (int k = 0; k < 30; ++k) {
            const int stake = 1 + randInt(randInt(4) == 0 ? 20000 : 200);
            if (randInt(4) == 0) {
                // A multiple over two or three races in order.
                std::vector<int> legRaces;
                std::vector<int> legRunners;
                std::vector<int> legSteps;
                // Race numbers only rise, so no race comes twice, and the latest possible third
                // leg is 2 + 2 + 2 = race 6, the last of the meeting.
                for (int n = 1 + randInt(2); n <= kRaces && legRaces.size() < 3; n += 1 + randInt(2)) {
                    const int runner = 1 + randInt(races[static_cast<std::size_t>(n)]->runners);
                    legRaces.push_back(n);
                    legRunners.push_back(runner);
                    legSteps.push_back(races[static_cast<std::size_t>(n)]->currentPrice[static_cast<std::size_t>(runner)]);
                }
                // A 0 closes each of the three lists.
                legRunners.push_back(0);
                legRaces.push_back(0);
                legSteps.push_back(0);
                const int type = randInt(2) == 0 ? gc::kBetWinMultiple : gc::kBetPlaceMultiple;
                int s = stake;
                int taken = 0;
                book().placeMultiple(1, kToday, kMeeting, type, s, taken, legRaces, legRunners, legSteps, races);
                // placeMultiple may cut s, so the stake is counted from s after the call and not
                // from the figure first drawn.
                if (taken != 0) staked += moneyUnits(gc::bookmaker::stakeMultiplier(type) * s);
                continue;
            }
            const int n = 1 + randInt(kRaces);
            gc::race& r = *races[static_cast<std::size_t>(n)];
            gc::betRequest q;
            q.player = 1;
            q.day = kToday;
            q.meeting = kMeeting;
            q.raceNumber = n;
            q.type = 1 + randInt(4);
            q.runner = 1 + randInt(r.runners);
            // The second runner is never the first. With 4 runners and runner 4, the draw of 0 to
            // 2 gives (4 + 0..2) % 4 + 1, which is 1, 2 or 3.
            q.secondRunner = 1 + (q.runner + randInt(r.runners - 1)) % r.runners;
            q.horseId = r.runnerId(q.runner);
            q.secondHorseId = r.runnerId(q.secondRunner);
            q.step = r.currentPrice[static_cast<std::size_t>(q.runner)];
            q.secondStep = r.currentPrice[static_cast<std::size_t>(q.secondRunner)];
            q.stake = stake;
            q.runners = r.runners;
            q.raceType = r.raceType;
            q.raceRecord = &r;
            book().placeBet(q);
            if (q.taken != 0) staked += moneyUnits(gc::bookmaker::stakeMultiplier(q.type) * q.stake);
        }
        EXPECT_EQ(start - cash(), staked);

        // Some runners come out on the day; then each race is run and settled in order.
        for (int n = 1; n <= kRaces; ++n) {
            gc::race& r = *races[static_cast<std::size_t>(n)];
            if (randInt(3) == 0) book().voidHorse(kToday, kMeeting, n, r.runnerId(1 + randInt(r.runners)));
            std::vector<int> order(static_cast<std::size_t>(r.runners));
            std::iota(order.begin(), order.end(), 1);
            // A Fisher-Yates shuffle drawn with randInt, so that the seed decides the results too.
            for (std::size_t i = order.size() - 1; i > 0; --i)
                std::swap(order[i], order[static_cast<std::size_t>(randInt(static_cast<int>(i) + 1))]);
            auto finisher = [&](std::size_t p) { return p < order.size() ? r.runnerId(order[p]) : 0; };
            book().settleRace(&r, kToday, kMeeting, n, finisher(0), finisher(1), finisher(2), finisher(3), r.runners,
                              gRules.isRatedHandicap(r.raceType), false, nullptr);
        }

        int64_t returned = 0;
        for (const gc::betRecord& b : book().bets) {
            if (b.isMultiple()) {
                // A multiple must be settled by now because all the races it can include have been
                // run.
                EXPECT_EQ(b.settled, 1);
            }
            returned += moneyUnitsFloat(b.returned);
        }
        // Guards against a run in which nearly all bets were refused and the sums agreed
        // trivially.
        EXPECT_GT(book().bets.size(), 10u);
        EXPECT_EQ(cash() - start, returned - staked);
    }
}

}  // namespace
