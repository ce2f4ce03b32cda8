// The trainer's periodic passes: the weekly plan and the work each horse gets, the AI's choice
// of work, the yard's infections, the day counters, the weekly charges and prestige decay, the
// season ends with their charges and history tables, and the training setters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "model/people/bank_loan.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

class Passes : public PassesWorld {
protected:
    // A horse in the trainer's yard with low fitness (band 0), so that any work but easy work
    // raises its fitness.
    gc::horse* yardHorse(gc::trainer& t, int workload) {
        gc::horse* h = addHorse();
        h->attributes.workload = static_cast<uint8_t>(workload);
        h->attributes.fitness = 10;
        h->attributes.schoolingKind = 0;
        stableHorse(t, h);
        return h;
    }

    static void setWeekday(int d) { gGame.today = 98 + d; }   // 98 is a multiple of 7
};

TEST_F(Passes, WeeklyPlanFillsTheFixedWeekdayOrder) {
    gc::trainer* t = addTrainer();
    const int defaults[7] = {1, 0, 0, 2, 0, 3, 0};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(t->planOfDay(d), defaults[d]) << d;
    EXPECT_EQ(t->workDaysOf(0), 1);
    t->training.workDays = {2, 2, 2};
    EXPECT_EQ(t->buildWeeklyPlan(), 6);
    const int doubled[7] = {1, 2, 0, 1, 3, 2, 3};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(t->planOfDay(d), doubled[d]) << d;
    // Cycling kind 2's count from 2 goes back to 1 and rebuilds the plan.
    EXPECT_EQ(t->cycleWorkDays(2), 1);
    EXPECT_EQ(t->planOfDay(1), 3);
    EXPECT_EQ(t->planOfDay(2), 0);
    EXPECT_EQ(t->cycleWorkDays(4), 0);
}

TEST_F(Passes, PlayersHorsesWorkOnlyOnTheirWorkloadsDay) {
    gc::trainer* p = addPlayerTrainer(100000);
    // Default plan: kind 1 on weekday 0, kind 2 on weekday 3, kind 3 on weekday 5.
    const int workday[4] = {0, 0, 3, 5};
    for (int workload = 1; workload <= 3; ++workload) {
        for (int d = 0; d < 7; ++d) {
            gc::horse* h = yardHorse(*p, workload);
            setWeekday(d);
            p->dailyUpdate();
            const bool worked = h->attributes.fitness > 10;
            EXPECT_EQ(worked, d == workday[workload]) << "workload " << workload << " weekday " << d;
            p->removeHorse(h, 0, false);
        }
    }
}

TEST_F(Passes, NoFatigueGivesLightWorkEveryDay) {
    gc::trainer* p = addPlayerTrainer(100000);
    gHorseRuleSettings.noFatigue = true;
    for (int d = 0; d < 7; ++d) {
        gc::horse* h = yardHorse(*p, 2);
        setWeekday(d);
        p->dailyUpdate();
        EXPECT_GE(h->attributes.fitness, 15) << d;
        EXPECT_LE(h->attributes.fitness, 16) << d;
        p->removeHorse(h, 0, false);
    }
}

TEST_F(Passes, AiRestsATiredHorseAndItWorksOnlyWithWorkloadOne) {
    gc::trainer* t = addTrainer();
    gc::horse* h = addHorse();
    h->attributes.freshness = 799;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(t->aiWorkKind(h), 1);
    gc::horse* restful = yardHorse(*t, 1);
    gc::horse* busy = yardHorse(*t, 2);
    restful->attributes.freshness = busy->attributes.freshness = 799;
    t->dailyUpdate();
    EXPECT_GT(restful->attributes.fitness, 10);
    EXPECT_EQ(busy->attributes.fitness, 10);
}

TEST_F(Passes, AiWorkKindsFollowTheFitnessBand) {
    gc::trainer* t = addTrainer();
    gc::horse* h = addHorse();
    struct row {
        int fitness;
        std::array<double, 4> share;   // expected shares of kinds 0..3
    };
    // Fitness out of 60: 10 is band 0, 30 band 1, 50 band 2, 59 band 3.
    const row table[] = {{10, {1 / 6.0, 0, 5 / 6.0, 0}},
                         {30, {1 / 6.0, 0, 5 / 12.0, 5 / 12.0}},
                         {50, {1 / 6.0, 0, 0, 5 / 6.0}},
                         {59, {1 / 6.0, 0, 5 / 6.0, 0}}};
    constexpr int kDraws = 6000;
    for (const row& r : table) {
        h->attributes.fitness = static_cast<uint8_t>(r.fitness);
        std::array<int, 4> counts{};
        for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(t->aiWorkKind(h))];
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(counts[k], r.share[k] * kDraws, kDraws * 0.03) << r.fitness << " " << k;
    }
}

TEST_F(Passes, InfectionsSpreadUnlessTheStableIsolates) {
    gc::trainer* p = addPlayerTrainer(100000);
    gc::stable* s = giveStable(*p);
    gc::horse* sick = yardHorse(*p, 9);   // workload 9 never falls ill by chance
    std::vector<gc::horse*> others;
    for (int i = 0; i < 20; ++i) others.push_back(yardHorse(*p, 9));
    auto trial = [&]() {
        sick->attributes.ailment = 8;   // an infectious cough
        sick->attributes.ailmentDays = 10;
        for (gc::horse* h : others) h->attributes.ailment = h->attributes.ailmentDays = 0;
        p->yardHealthStep();
        int caught = 0;
        for (gc::horse* h : others) {
            if (h->attributes.ailmentDays == 0) continue;
            ++caught;
            EXPECT_EQ(h->attributes.ailment, 8);
            EXPECT_EQ(h->attributes.ailmentDetail, 0);
        }
        return caught;
    };
    constexpr int kTrials = 400;
    int total = 0;
    for (int i = 0; i < kTrials; ++i) total += trial();
    // Half the days the step runs; then each horse catches it one time in five.
    EXPECT_NEAR(total, kTrials * 0.5 * 20 * 0.2, kTrials * 0.4);
    s->setFacility(gc::stable::kIsolationFacility, 1);
    total = 0;
    for (int i = 0; i < kTrials; ++i) total += trial();
    EXPECT_EQ(total, 0);
}

TEST_F(Passes, DailyCountersRunOnAndTheLedgerIsPruned) {
    gc::trainer* p = addPlayerTrainer(100000);
    p->daysSinceRun = {4, -1};
    p->daysSinceWin = {-1, 9};
    p->suspensionDays = 1;
    p->banDays = 0;
    p->gallopsHeldToday = 1;
    p->addLedgerEntry(gGame.today - 8, 1083, 5.0f);
    p->addLedgerEntry(gGame.today - 7, 1083, 5.0f);
    p->dailyUpdate();
    EXPECT_EQ(p->daysSinceRun[0], 5);
    EXPECT_EQ(p->daysSinceRun[1], -1);
    EXPECT_EQ(p->daysSinceWin[0], -1);
    EXPECT_EQ(p->daysSinceWin[1], 10);
    EXPECT_EQ(p->suspensionDays, 0);
    EXPECT_EQ(p->banDays, 0);
    EXPECT_EQ(p->gallopsHeldToday, 0);
    EXPECT_EQ(p->ledgerCount(), 1);
    EXPECT_EQ(p->cashSnapshotCount(), 1);   // the first daily pass takes a snapshot
}

TEST_F(Passes, PrestigeDecaysWithIdleDays) {
    struct row {
        int prestige, flatDays, jumpsDays, yard, expected;
    };
    const row table[] = {
        {23, 10, -1, 0, 23},   // a step of 1 halved to nothing
        {24, 40, -1, 5, 21},   // a long idle spell with a small yard
        {24, 40, -1, 8, 22},
        {30, 40, 5, 0, 30},    // a recent jumps run counts
        {50, -1, 40, 0, 50},   // never ran on the flat: no decay
        {8, 40, -1, 0, 8},     // below the floor
        {12, 40, -1, 0, 11},   // 3 halved to 1
    };
    for (const row& r : table) {
        gc::trainer* t = addTrainer();
        for (int i = 0; i < r.yard; ++i) stableHorse(*t, addHorse());
        t->prestige = static_cast<uint8_t>(r.prestige);
        t->daysSinceRun = {r.flatDays, r.jumpsDays};
        t->prestigeDecay();
        EXPECT_EQ(t->prestige, r.expected) << r.prestige << " " << r.flatDays << " " << r.yard;
    }
    gc::trainer* foreign = addTrainer(2);
    foreign->prestige = 50;
    foreign->daysSinceRun = {40, -1};
    foreign->prestigeDecay();
    EXPECT_EQ(foreign->prestige, 50);
}

TEST_F(Passes, WeeklyChargesOfAnAiTrainer) {
    gc::trainer* t = addTrainer();
    gc::stable* s = giveStable(*t);
    gc::jockey* first = addJockey();
    first->weeklyRetainer = 300;
    ASSERT_TRUE(t->setFirstJockey(first));
    ASSERT_TRUE(t->setClaimingJockey(addJockey()));
    t->weeklyUpdate();
    EXPECT_EQ(s->costExternal, 0);
    EXPECT_EQ(t->cash(), -(static_cast<int64_t>(s->costTotal) + 300 + 220));
    // In the red the interest is charged inside the stable's total and on its own.
    const int32_t interest = t->weeklyInterest();
    ASSERT_GT(interest, 0);
    const int64_t before = t->cash();
    t->weeklyUpdate();
    EXPECT_EQ(s->costExternal, interest);
    EXPECT_EQ(t->cash(), before - s->costTotal - interest - 300 - 220);
}

TEST_F(Passes, WeeklyPassWithoutAStableChargesNothing) {
    gc::trainer* t = addTrainer();
    t->setCash(-10000);
    t->prestige = 50;
    t->daysSinceRun = {40, -1};
    t->weeklyUpdate();
    EXPECT_EQ(t->cash(), -10000);
    EXPECT_EQ(t->prestige, 50);
}

TEST_F(Passes, BettingLifePlayerPaysNoRunningCostsButRepaysTheLoan) {
    gGame.gameMode = gc::kBettingLifeMode;
    gc::trainer* p = addPlayerTrainer(1000000);
    giveStable(*p);
    ASSERT_GT(p->takeLoan(10000), 0);
    p->prestige = 50;
    p->daysSinceRun = {40, -1};
    const int ledgerBefore = p->ledgerCount();
    const int64_t afterLoan = p->cash();
    gGame.today += 31;
    p->weeklyUpdate();
    EXPECT_EQ(p->prestige, 47);
    const int64_t instalment = p->bankLoan()->instalment();
    ASSERT_GT(instalment, 0);
    EXPECT_EQ(p->cash(), afterLoan - instalment);
    EXPECT_EQ(p->ledgerCount(), ledgerBefore);   // the weekly repayment books nothing
    EXPECT_TRUE(p->cashGuardHolds());
}

TEST_F(Passes, FlatSeasonEndChargesTheOffSeasonAndClearsTheSeason) {
    gc::trainer* t = addTrainer();
    gc::stable* s = giveStable(*t);
    gc::horse* h = addHorse();
    stableHorse(*t, h);
    t->yardEntryAt(1)->turnedOut = 1;
    t->setCash(1000000);
    t->seasonRuns = {5, 6};
    t->seasonWins = {2, 3};
    t->seasonPrizeMoney = {900, 800};
    t->stewardsPenalties = 2;
    t->betStakesTotal = 40;
    t->daysSinceRun = {3, -1};
    ASSERT_EQ(gWorld.offSeasonLength(), 125);
    t->seasonEnd(0);
    EXPECT_EQ(t->cash(), 1000000 - (s->costTotal / 3) * (125 / 7) * 2);
    EXPECT_EQ(s->costExternal, 0);
    EXPECT_EQ(t->yardEntryAt(1)->turnedOut, 0);
    EXPECT_EQ(t->seasonRuns[0], 0);
    EXPECT_EQ(t->seasonWins[0], 0);
    EXPECT_EQ(t->seasonPrizeMoney[0], 0);
    EXPECT_EQ(t->seasonRuns[1], 6);   // the jumps season goes on
    EXPECT_EQ(t->stewardsPenalties, 0);
    EXPECT_EQ(t->betStakesTotal, 0);
    EXPECT_EQ(t->daysSinceRun[0], 128);
    EXPECT_EQ(t->daysSinceRun[1], -1);
}

TEST_F(Passes, OffSeasonOverdraftInterest) {
    for (int r = 1; r <= kRegions; ++r) gWorld.setSeason(r, gc::kFlatOnly, 30, 325);
    ASSERT_EQ(gWorld.offSeasonLength(), 70);
    gc::trainer* t = addTrainer();
    gc::stable* s = giveStable(*t);
    t->setCash(-10000);
    t->seasonEnd(2);
    // Three times the overdraft once the off-season costs are paid, for each of the 10 weeks, at
    // 0.005 a week: an overdraft of 10000 alone would cost 1500.
    const int64_t afterCosts = -10000 - static_cast<int64_t>((s->costTotal / 3) * 10 * 2);
    const int64_t interest = static_cast<int64_t>(static_cast<float>(3 * -afterCosts * 10) * 0.005f);
    EXPECT_EQ(t->cash(), afterCosts - interest);
    EXPECT_EQ(static_cast<int64_t>(static_cast<float>(3 * 10000 * 10) * 0.005f), 1500);
}

TEST_F(Passes, SeasonEndChargesAndLedgerByCodeAndMode) {
    gc::trainer* p = addPlayerTrainer(500000);
    giveStable(*p);
    p->addCash(10, 1083);
    // The jumps season's end of a two-code game charges nothing and keeps the ledger.
    const int64_t before = p->cash();
    p->seasonEnd(1);
    EXPECT_EQ(p->cash(), before);
    EXPECT_EQ(p->ledgerCount(), 1);
    // In the betting-life mode nothing is charged, but the ledger still goes.
    gGame.gameMode = gc::kBettingLifeMode;
    p->seasonEnd(0);
    EXPECT_EQ(p->cash(), before);
    EXPECT_EQ(p->ledgerCount(), 0);
}

TEST_F(Passes, SeasonHistoryMovesOneSeasonOn) {
    gc::trainer* t = addTrainer();
    stableHorse(*t, addHorse());
    stableHorse(*t, addHorse());
    for (int i = 0; i < gc::kSeasonHistory; ++i) {
        t->winsBySeason[0][i] = 100 + i;
        t->runsBySeason[0][i] = 200 + i;
        t->winsBySeason[1][i] = 300 + i;
    }
    t->seasonHistoryEnd(0);
    EXPECT_EQ(t->winsBySeason[0][0], 0);
    EXPECT_EQ(t->winsBySeason[0][1], 100);
    EXPECT_EQ(t->winsBySeason[0][24], 123);
    EXPECT_EQ(t->runsBySeason[0][1], 200);
    EXPECT_EQ(t->rankBySeason[0][1], 1);   // the only trainer heads the table
    EXPECT_EQ(t->rankBySeason[0][0], 0);
    EXPECT_EQ(t->yardSizeBySeason[1], 2);
    EXPECT_EQ(t->yardSizeBySeason[0], 2);   // kept until the season end clears it
    EXPECT_EQ(t->winsBySeason[1][0], 300);  // the jumps tables wait for their own season end
    t->seasonEnd(0);
    EXPECT_EQ(t->yardSizeBySeason[0], 0);
    t->seasonHistoryEnd(1);
    EXPECT_EQ(t->winsBySeason[1][1], 300);
    EXPECT_EQ(t->winsBySeason[0][1], 100);
}

TEST_F(Passes, TrainingSetters) {
    gc::trainer* t = addTrainer();
    EXPECT_EQ(t->setFastPace(2, true), 0);    // 1 + 2 = 3 wraps to 0
    EXPECT_EQ(t->setFastPace(2, false), 2);
    EXPECT_EQ(t->setFastExtent(5, false), 2);
    EXPECT_EQ(t->setSteadyLevel(1, true), 3);
    EXPECT_EQ(t->setSteadyLevel(1, true), 1);
    const int doubling[] = {4, 1, 2, 4};
    for (int expected : doubling) EXPECT_EQ(t->setWorkFurlongs(0, true), expected);
    EXPECT_EQ(t->setWorkFurlongs(9, false), 1);
    t->setWorkSettings(1, 2, 0, 3);
    uint8_t pace = 0, extent = 0, level = 0;
    int32_t furlongs = 0;
    t->workSettings(pace, furlongs, extent, level);
    EXPECT_EQ(furlongs, 2);
    gSiteSettings.metricDisplay = true;
    t->workSettings(pace, furlongs, extent, level);
    EXPECT_EQ(pace, 1);
    EXPECT_EQ(furlongs, 400);
    EXPECT_EQ(extent, 0);
    EXPECT_EQ(level, 3);
}

}  // namespace
