// The world's passes: which records the day's update reaches and on which days, the season
// end of every trainer and owner, the yearly reviews, and a year and more of days over a small
// world in which every trainer's cash stays accounted for and every yard within its limit.
#include <gtest/gtest.h>

#include <numeric>

#include "model/news/newspaper.h"
#include "model/people/bank_loan.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

class WorldPasses : public PassesWorld {};

TEST_F(WorldPasses, TheDaysUpdateReachesTheHomeTrainersDailyAndEveryTrainerWeekly) {
    gc::trainer* home = addTrainer(1);
    gc::trainer* player = addPlayerTrainer(1000);
    gc::trainer* abroad = addTrainer(2);
    for (gc::trainer* t : {home, player, abroad}) {
        giveStable(*t);
        t->daysSinceRun = {5, -1};
        t->setCash(100000);
    }
    gGame.today = 99;   // not a weekly day
    gWorld.dailyUpdate(nullptr);
    EXPECT_EQ(home->daysSinceRun[0], 6);
    EXPECT_EQ(player->daysSinceRun[0], 6);
    EXPECT_EQ(abroad->daysSinceRun[0], 5);   // trainers abroad have no daily pass
    for (gc::trainer* t : {home, player, abroad}) EXPECT_EQ(t->cash(), 100000);
    gGame.today = 98;   // a multiple of 7: the weekly charges first
    gWorld.dailyUpdate(nullptr);
    for (gc::trainer* t : {home, player, abroad}) EXPECT_LT(t->cash(), 100000);
    EXPECT_EQ(abroad->daysSinceRun[0], 5);
}

TEST_F(WorldPasses, SeasonEndReachesEveryTrainerAndOwner) {
    gc::trainer* home = addTrainer(1);
    gc::trainer* abroad = addTrainer(2);
    gc::owner* o = addOwner(2);
    for (gc::trainer* t : {home, abroad}) {
        t->seasonWins = {4, 2};
        t->winsBySeason[0][0] = 4;
    }
    o->seasonWins = {3, 1};
    gWorld.seasonEndUpdate(0);
    for (gc::trainer* t : {home, abroad}) {
        EXPECT_EQ(t->seasonWins[0], 0);
        EXPECT_EQ(t->seasonWins[1], 2);
        EXPECT_EQ(t->winsBySeason[0][1], 4);
    }
    EXPECT_EQ(o->seasonWins[0], 0);
    EXPECT_EQ(o->seasonWins[1], 1);
}

TEST_F(WorldPasses, YearlyReviewsRetireTheHorsesThatShouldLeave) {
    gc::trainer* t = addTrainer();
    gc::owner* o = addOwner();
    std::vector<gc::horse*> old;
    for (int i = 0; i < 30; ++i) {
        gc::horse* h = addHorse(1, 6);   // unraced at six: leaves 19 times in 20
        stableHorse(*t, h);
        ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
        old.push_back(h);
    }
    std::vector<int> ids;
    for (gc::horse* h : old) ids.push_back(h->id);
    const int left = gWorld.yearlyReviews(1);
    EXPECT_GT(left, 20);
    int retired = 0;
    for (int id : ids) {
        gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(id - 1)];
        if (slot->state != gc::kSlotRetired) continue;
        ++retired;
        EXPECT_EQ(gWorld.horse(id), nullptr);
    }
    EXPECT_EQ(retired, left);
    EXPECT_EQ(t->yardSize(), 30 - left);
    EXPECT_EQ(o->horseCount(), 30 - left);
    EXPECT_EQ(static_cast<int>(gWorld.regionTables(1)->horseLists[gc::kRetiredHorseList].size()), left);
}

// A year and more of days over a small world: AI trainers with horses at home and abroad, a
// player's trainer with a stable and a bank loan, owners and jockeys.
TEST_F(WorldPasses, AYearOfDaysKeepsTheMoneyAccountedForAndTheYardsInBounds) {
    std::vector<gc::trainer*> trainers;
    for (int i = 0; i < 4; ++i) trainers.push_back(addTrainer(1));
    for (int i = 0; i < 2; ++i) trainers.push_back(addTrainer(2));
    gc::trainer* player = addPlayerTrainer(200000);
    trainers.push_back(player);
    for (gc::trainer* t : trainers) giveStable(*t, 40);
    for (int i = 0; i < 6; ++i) addOwner(1);
    for (int i = 0; i < 6; ++i) addJockey(1);
    int n = 0;
    for (gc::trainer* t : trainers) {
        for (int i = 0; i < 12; ++i) {
            gc::horse* h = addHorse(t->region, 2 + (n++ % 8));
            h->attributes.workload = static_cast<uint8_t>(1 + randInt(3));
            if (t->isStableFull()) break;
            stableHorse(*t, h);
        }
    }
    ASSERT_GT(player->takeLoan(30000), 0);
    gGame.today = 290;

    const gc::bankLoan* loan = player->bankLoan();
    for (int day = 0; day < 400; ++day) {
        const int today = gGame.today;
        const std::vector<gc::LedgerEntry> before = player->ledger;
        const int64_t cashBefore = player->cash();
        const int repaymentsBefore = loan->repaymentsLeft();
        const int seasonEndsToday = today == gWorld.seasonEnd();
        gWorld.advanceDay(nullptr);

        for (gc::trainer* t : trainers) {
            ASSERT_LE(t->yardSize(), gc::kYardLimit);
            ASSERT_LE(t->yardSize(), t->yardCapacity());
            ASSERT_TRUE(t->cashGuardHolds());
            if (t != player) {
                ASSERT_EQ(t->ledgerCount(), 0);
            }
        }
        for (const gc::LedgerEntry& e : player->ledger) ASSERT_GE(e.day, today - 7);
        if (seasonEndsToday) {
            EXPECT_EQ(player->ledgerCount(), 0);
            continue;
        }
        // Every movement of the player's cash is in the ledger but the two the rules charge
        // under no code: the stable's weekly total and the weekly pass's loan repayment.
        auto sum = [](const std::vector<gc::LedgerEntry>& list, int minDay) {
            int64_t s = 0;
            for (const gc::LedgerEntry& e : list)
                if (e.day >= minDay) s += e.hundredths;
            return s;
        };
        const int64_t added = sum(player->ledger, 0) - sum(before, today - 7);
        int64_t unbooked = today % 7 == 0 ? player->stable()->costTotal : 0;
        int64_t bookedRepayment = 0;
        for (const gc::LedgerEntry& e : player->ledger)
            if (e.code == gc::kLedgerLoanRepayment && e.day == today) bookedRepayment -= e.hundredths / 100;
        const int64_t repaid = static_cast<int64_t>(repaymentsBefore - loan->repaymentsLeft()) * loan->instalment();
        if (repaid != 0) unbooked += repaid - bookedRepayment;
        ASSERT_EQ((player->cash() - cashBefore) * 100, added - unbooked * 100) << "day " << today;
    }
    EXPECT_EQ(gGame.yearNumber, 4);
    EXPECT_LT(loan->repaymentsLeft(), 14);
    EXPECT_LT(player->cash(), 200000 + 30000);
}

}  // namespace

namespace {

// Over a year of days the papers keep only what is still current: each day's purge drops the
// items whose days are over (also across the new year) and the season's end empties the racing
// paper, so neither grows with the game's age.
TEST_F(WorldPasses, TheDaysPurgeThePapersAndTheSeasonsEndEmptiesTheRacingPaper) {
    gNews.clearAll();
    gNewsB.clearAll();
    gGame.today = gWorld.seasonEnd() - 3;
    for (int day = 0; day < 420; ++day) {
        const bool seasonEndsToday = gGame.today == gWorld.seasonEnd();
        gNews.addItem("Sold", "body", gc::kNewsHorseSold, 1, gGame.today, 0, 0, false, gc::kRacingStoryDays, nullptr,
                      nullptr);
        gNewsB.addItem("Result", "body", 22, 0, 0, 0, 0, false, gc::kFootballLineDays, nullptr, nullptr);
        gWorld.advanceDay(nullptr);
        if (seasonEndsToday) { EXPECT_EQ(gNews.itemCount(), 0) << "day " << gGame.today; }
        // A removal leaves the item after it for the next day, so at most one more is kept.
        ASSERT_LE(gNews.itemCount(), gc::kRacingStoryDays + 1) << "day " << gGame.today;
        ASSERT_LE(gNewsB.itemCount(), gc::kFootballLineDays + 1) << "day " << gGame.today;
    }
    gNews.clearAll();
    gNewsB.clearAll();
}

}  // namespace
