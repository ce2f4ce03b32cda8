// Daily care of a horse: the fitness and freshness bands, the day step, condition, fitness and
// freshness changes, weight, and a season of any mix of work and rest staying in bounds.
#include <gtest/gtest.h>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/horse.h"

namespace {

using caretest::CareWorld;
using gc::horse;

class CareDailyTest : public CareWorld {};

TEST_F(CareDailyTest, FitnessAndFreshnessBands) {
    struct Case {
        int fitness;
        int band;
    } cases[] = {{0, 0}, {24, 0}, {25, 1}, {42, 1}, {43, 2}, {57, 2}, {58, 3}, {60, 3}};
    horse h = blank();
    for (const Case& c : cases) {
        h.attributes.fitness = static_cast<uint8_t>(c.fitness);
        EXPECT_EQ(h.fitnessBand(), c.band) << c.fitness;
    }
    struct Fresh {
        int freshness;
        int band;
    } fresh[] = {{7000, 0}, {31, 0}, {30, 1}, {11, 1}, {10, 2}, {0, 2}};
    for (const Fresh& f : fresh) {
        h.attributes.freshness = f.freshness;
        EXPECT_EQ(h.freshnessBand(), f.band) << f.freshness;
    }
}

TEST_F(CareDailyTest, FitnessValueAndConditionLevel) {
    horse h = blank();
    struct Case {
        int freshness, condition, fitness;
        int value, level;
    } cases[] = {
        {7000, 80, 60, 800, 1},   // fully fit and fresh
        {401, 80, 55, 800, 1},    // 91.7 % fit, value tops the scale: (91.7 + 100) / 2 = 95.8
        {400, 80, 60, 800, 1},    // low freshness counts itself plus five times the condition
        {100, 20, 60, 200, 3},    // (100 + 35) / 2
        {7000, 40, 45, 400, 3},   // (75 + 60) / 2 = 67.5
        {7000, 60, 45, 600, 2},   // (75 + 85) / 2 = 80
    };
    for (const Case& c : cases) {
        h.attributes.freshness = c.freshness;
        h.attributes.condition = static_cast<uint8_t>(c.condition);
        h.attributes.fitness = static_cast<uint8_t>(c.fitness);
        EXPECT_EQ(h.fitnessValue(), c.value) << c.freshness << "/" << c.condition;
        EXPECT_EQ(h.conditionLevel(), c.level) << c.freshness << "/" << c.condition << "/" << c.fitness;
    }
    // An over-raced horse is worth three quarters; an ailment above severity 1 means level 3.
    h.attributes.freshness = 7000;
    h.attributes.condition = 80;
    h.attributes.fitness = 60;
    h.attributes.youngOverrace = 2;
    h.attributes.playerRuns = 3;
    EXPECT_EQ(h.fitnessValue(), 600);
    h.attributes.playerRuns = 0;
    h.attributes.ailment = 9;   // pulled muscle, severity 3
    h.attributes.ailmentDays = 10;
    EXPECT_EQ(h.conditionLevel(), 3);
}

TEST_F(CareDailyTest, DailyCareRunsOncePerDay) {
    horse h = blank();
    h.setTrainer(ai);
    h.attributes.freshness = 500;   // rest lowers the condition of a tired horse
    h.dailyCare(false, 100, 0, 0, 3);
    EXPECT_EQ(h.tail.lastCareDay, 100);
    const gc::horseAttributes after = h.attributes;
    const int effect = h.tail.trainerEffect;
    for (int i = 0; i < 5; ++i) h.dailyCare(i % 2 == 0, 100, 1, 12, 0);
    EXPECT_EQ(h.attributes, after);
    EXPECT_EQ(h.tail.trainerEffect, effect);
    h.dailyCare(false, 101, 0, 0, 3);
    EXPECT_EQ(h.tail.lastCareDay, 101);
}

TEST_F(CareDailyTest, DailyCareAddsTheStableGradeToTheTrainerEffect) {
    struct Case {
        int grade;
        int perDay;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        aiStable->staffGrade = static_cast<uint8_t>(c.grade);
        horse h = blank();
        h.setTrainer(ai);
        for (int day = 1; day <= 10; ++day) h.dailyCare(false, day, 0, 0, 3);
        EXPECT_EQ(h.tail.trainerEffect, 10 * c.perDay) << c.grade;
    }
    horse loose = blank();
    loose.dailyCare(false, 1, 0, 0, 3);
    EXPECT_EQ(loose.tail.trainerEffect, 0);
}

TEST_F(CareDailyTest, DailyStepCountsDaysAndSpendsPendingAbility) {
    horse h = blank();
    h.career.daysSinceRun[0] = 5;
    h.career.daysSinceWin[0] = 20;
    h.tail.pendingAbility = 3;
    h.attributes.ageing = 5;   // a pending step every 12 days
    const int growth = h.attributes.growthDays;
    const int ability = h.attributes.ability;
    h.dailyStep(121);          // 121 is not a multiple of 12
    EXPECT_EQ(h.career.daysSinceRun[0], 6);
    EXPECT_EQ(h.career.daysSinceWin[0], 21);
    EXPECT_EQ(h.career.daysSinceRun[1], -1);   // never ran over jumps
    EXPECT_EQ(h.career.daysSinceWin[1], -1);
    EXPECT_EQ(h.attributes.growthDays, growth + 1);
    EXPECT_EQ(h.tail.pendingAbility, 3);
    h.dailyStep(120);
    EXPECT_EQ(h.tail.pendingAbility, 2);
    EXPECT_EQ(h.attributes.ability, ability + 1);
}

TEST_F(CareDailyTest, AilmentCountdown) {
    struct Case {
        int code, days;
        int codeAfter, daysAfter;
    } cases[] = {
        {9, 10, 9, 9},     // one day less
        {9, 1, 0, 0},      // healed: the code goes too
        {9, 0, 0, 0},      // a leftover code is cleared
        {11, 255, 11, 255} // career-ending never changes
    };
    for (const Case& c : cases) {
        horse h = blank();
        h.attributes.ailment = static_cast<uint8_t>(c.code);
        h.attributes.ailmentDays = static_cast<uint8_t>(c.days);
        h.ailmentCountdown();
        EXPECT_EQ(h.attributes.ailment, c.codeAfter) << c.days;
        EXPECT_EQ(h.attributes.ailmentDays, c.daysAfter) << c.days;
    }
    // A long-term ailment turns into an ordinary countdown about once in 400 days.
    int turned = 0;
    for (int i = 0; i < 4000; ++i) {
        horse h = blank();
        h.attributes.ailment = 11;
        h.attributes.ailmentDays = 254;
        h.ailmentCountdown();
        if (h.attributes.ailmentDays == 253) ++turned;
        else ASSERT_EQ(h.attributes.ailmentDays, 254);
    }
    EXPECT_GT(turned, 2);
    EXPECT_LT(turned, 25);
}

TEST_F(CareDailyTest, ConditionChanges) {
    struct Case {
        bool player;
        int before;
        int delta;
        int ranDaysAgo;   // -1 never ran
        int afterLow, afterHigh;
    } cases[] = {
        {false, 50, 1, -1, 51, 51},    // halved to nothing, still one point
        {false, 50, 9, -1, 54, 54},    // halved
        {true, 50, 9, -1, 56, 56},     // a third off for a player's horse
        {true, 78, 9, -1, 80, 80},     // at most 80
        {true, 50, -10, -1, 40, 40},
        {true, 5, -10, -1, 0, 0},      // not below 0
        {false, 50, -30, -1, 40, 40},  // not below 40 without a player's trainer
        {false, 35, -5, -1, 35, 35},   // nor lowered further once below it
        {true, 50, -10, 2, 32, 34},    // raced two days ago: 6..8 more
        {true, 50, -10, 3, 40, 40},
    };
    for (const Case& c : cases) {
        horse h = blank();
        h.setTrainer(c.player ? player : ai);
        h.attributes.condition = static_cast<uint8_t>(c.before);
        h.career.daysSinceRun[0] = c.ranDaysAgo;
        h.changeCondition(c.delta);
        EXPECT_GE(h.attributes.condition, c.afterLow) << c.before << " " << c.delta;
        EXPECT_LE(h.attributes.condition, c.afterHigh) << c.before << " " << c.delta;
    }
}

TEST_F(CareDailyTest, FitnessChangesFollowFreshnessAndTheTrainersSkill) {
    // A horse without a trainer: a gain is scaled by freshness up to 800; losses are not.
    struct Case {
        int freshness, delta, fitnessAfter;
    } cases[] = {{7000, 5, 35}, {800, 5, 35}, {400, 5, 32}, {100, 5, 30}, {0, 5, 30}, {100, -5, 25}, {7000, 40, 60}, {7000, -40, 0}};
    for (const Case& c : cases) {
        horse h = blank();
        h.attributes.fitness = 30;
        h.attributes.freshness = c.freshness;
        h.changeFitness(c.delta);
        EXPECT_EQ(h.attributes.fitness, c.fitnessAfter) << c.freshness << " " << c.delta;
    }
    // An AI trainer of skill 66 triples a gain two times in three and cuts a loss likewise.
    ai->skill = 66;
    int tripled = 0, cut = 0;
    constexpr int kRuns = 3000;
    for (int i = 0; i < kRuns; ++i) {
        horse h = blank();
        h.setTrainer(ai);
        h.attributes.fitness = 30;
        h.changeFitness(4);
        if (h.attributes.fitness == 42) ++tripled;
        else ASSERT_EQ(h.attributes.fitness, 34);
        h.attributes.fitness = 30;
        h.changeFitness(-6);
        if (h.attributes.fitness == 28) ++cut;
        else ASSERT_EQ(h.attributes.fitness, 24);
    }
    EXPECT_NEAR(tripled / double(kRuns), 2.0 / 3, 0.04);
    EXPECT_NEAR(cut / double(kRuns), 2.0 / 3, 0.04);
    // A player's trainer gets no such help.
    horse p = blank();
    p.setTrainer(player);
    p.attributes.fitness = 30;
    p.changeFitness(4);
    EXPECT_EQ(p.attributes.fitness, 34);
}

TEST_F(CareDailyTest, FreshnessSpentByWorkAndRacing) {
    // Hand-worked figures: trip, fitness, age, trainer, divisor, cost and distance from a
    // freshness of 1000 with constitution 10 (no constitution cost).
    struct Case {
        int tripQ, fitness, age;
        bool player;
        int divisor, cost, distance;
        int after;
    } cases[] = {
        {20, 40, 4, false, 25, 10, 0, 1030},   // an unfit horse recovers 80 - fitness
        {20, 48, 4, false, 25, 10, 0, 990},
        {20, 48, 4, true, 25, 10, 0, 986},     // a player's horse pays 2f - 100 at 46..49
        {20, 60, 4, false, 25, 10, 0, 985},    // the very fit pay (150 - 3f) x 2 / 11
        {20, 60, 4, true, 25, 10, 0, 963},     // (750 - 15f) x 2 / 11 for a player's
        {48, 60, 4, false, 3, 0, 12, 928},     // a race: g = 52 / 3 = 17, x 0.967 = 16 -> -12; -60
        {48, 60, 4, true, 3, 0, 12, 688},
        {48, 60, 2, false, 3, 0, 12, 922},     // a two-year-old: g = 25 -> 24 -> -18
    };
    for (const Case& c : cases) {
        horse h = blank(c.age);
        h.setTrainer(c.player ? player : nullptr);
        h.attributes.prefDist[0] = static_cast<uint8_t>(c.tripQ);
        h.attributes.fitness = static_cast<uint8_t>(c.fitness);
        h.attributes.constitution = 10;
        h.attributes.freshness = 1000;
        h.spendFreshness(c.divisor, c.cost, c.distance);
        EXPECT_EQ(h.attributes.freshness, c.after) << c.tripQ << " " << c.fitness << " " << c.player;
    }
    // The constitution costs (10 - constitution) / 2 more; freshness never goes below 0.
    horse weak = blank();
    weak.attributes.prefDist[0] = 20;
    weak.attributes.fitness = 45;
    weak.attributes.constitution = 1;
    weak.attributes.freshness = 1000;
    weak.spendFreshness(25, 10, 0);
    EXPECT_EQ(weak.attributes.freshness, 986);
    weak.attributes.freshness = 5;
    weak.spendFreshness(25, 500, 0);
    EXPECT_EQ(weak.attributes.freshness, 0);
    // With the no-fatigue setting work and racing cost nothing.
    gHorseRuleSettings.noFatigue = true;
    weak.attributes.freshness = 1000;
    weak.spendFreshness(3, 500, 12);
    EXPECT_EQ(weak.attributes.freshness, 1000);
}

TEST_F(CareDailyTest, ConditionFloorDriftNeverLeavesFitnessBelowItsFloor) {
    struct Case {
        bool player;
        int constitution;
        int floorLow, floorHigh;   // the condition floor a; fitness floor a + 4
    } cases[] = {
        {false, 1, 26, 26}, {false, 10, 26, 26}, {true, 10, 36, 36}, {true, 8, 34, 34}, {true, 3, 21, 26}, {true, 1, 19, 26},
    };
    for (const Case& c : cases) {
        for (int start : {0, 1, 60}) {
            horse h = blank();
            h.setTrainer(c.player ? player : ai);
            h.attributes.constitution = static_cast<uint8_t>(c.constitution);
            h.attributes.fitness = static_cast<uint8_t>(start);
            h.attributes.condition = static_cast<uint8_t>(start);
            h.conditionFloorDrift();
            if (start == 60) {
                EXPECT_GE(h.attributes.fitness, 57);   // lowered by at most 3
                EXPECT_GE(h.attributes.condition, 57);
            } else {
                EXPECT_GE(h.attributes.fitness, c.floorLow + 4) << c.constitution;
                EXPECT_LE(h.attributes.fitness, c.floorHigh + 4) << c.constitution;
                EXPECT_GE(h.attributes.condition, c.floorLow) << c.constitution;
            }
        }
    }
}

TEST_F(CareDailyTest, WeightAfterARaceAndAtRest) {
    // After a race: a loss of 13..27 for build 1, halved between 20 and 30 below the ideal,
    // nothing further below.
    struct Race {
        int below;
        int lossLow, lossHigh;
    } races[] = {{-20, 13, 27}, {0, 13, 27}, {20, 13, 27}, {25, 6, 13}, {31, 0, 0}};
    for (const Race& r : races) {
        for (int i = 0; i < 50; ++i) {
            horse h = blank();
            h.attributes.weight = h.attributes.idealWeight - r.below;
            const int before = h.attributes.weight;
            h.weightAfterRace();
            const int loss = before - h.attributes.weight;
            ASSERT_GE(loss, r.lossLow) << r.below;
            ASSERT_LE(loss, r.lossHigh) << r.below;
        }
    }
    // At rest: an easy workload puts 6..8 on, a hard one takes 6..8 off, each slowing near the
    // limits; a normal workload wanders by -1..3.
    struct Rest {
        int workload, below;
        int changeLow, changeHigh;   // weight after minus before
    } rests[] = {{1, 0, 6, 8}, {1, -25, 3, 4}, {1, -31, 0, 0}, {3, 0, -8, -6}, {3, 25, -4, -3},
                 {3, 31, 0, 0}, {2, 0, -3, 1}};
    for (const Rest& r : rests) {
        for (int i = 0; i < 50; ++i) {
            horse h = blank();
            h.attributes.workload = static_cast<uint8_t>(r.workload);
            h.attributes.weight = h.attributes.idealWeight - r.below;
            const int before = h.attributes.weight;
            h.weightDrift();
            const int change = h.attributes.weight - before;
            ASSERT_GE(change, r.changeLow) << r.workload << " " << r.below;
            ASSERT_LE(change, r.changeHigh) << r.workload << " " << r.below;
        }
    }
}

TEST_F(CareDailyTest, EarlyImprovementOfTheFirstFlatRuns) {
    struct Case {
        int runs, result, code;
        int low, high;
    } cases[] = {{1, 2, 0, 10, 13}, {1, 1, 0, 5, 6}, {2, 3, 0, 4, 7}, {4, 0, 0, 2, 3}, {5, 0, 0, 0, 0}, {1, 2, 1, 0, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < 40; ++i) {
            horse h = blank();
            h.career.runs[0] = c.runs;
            h.earlyImprovement(c.result, c.code);
            const int gain = h.attributes.ability - 60;
            ASSERT_GE(gain, c.low) << c.runs << " " << c.result;
            ASSERT_LE(gain, c.high) << c.runs << " " << c.result;
        }
    }
}

TEST_F(CareDailyTest, PostRaceFatigueLowersTheCondition) {
    // distance 10, unfit 64 - 40 = 24, constitution 5: a = 10 + 0..3 + 24 - 10 + 20 = 44..47.
    horse h = blank();
    h.setTrainer(player);
    h.attributes.fitness = 40;
    h.attributes.condition = 80;
    h.postRaceFatigue(10, false);
    EXPECT_GE(h.attributes.condition, 80 - 23);
    EXPECT_LE(h.attributes.condition, 80 - 22);
    h.attributes.condition = 80;
    h.postRaceFatigue(10, true);   // a trial gallop: a sixth
    EXPECT_EQ(h.attributes.condition, 80 - 7);
}

TEST_F(CareDailyTest, ARecordedRunBringsTheAfterRaceCare) {
    gc::runResult run;
    run.position = 2;
    run.runners = 8;
    run.today = 150;
    run.going = 4;
    run.distance = 12.0f;
    run.raceType = 10;
    for (bool noRecord : {false, true}) {
        horse h = blank();
        h.setTrainer(ai);
        h.attributes.fitness = 40;
        run.noRecord = noRecord;
        h.recordRun(run);
        if (noRecord) {
            EXPECT_EQ(h.tail.lastCareDay, gc::kLastCareDayNone);
            EXPECT_EQ(h.attributes.condition, 80);
            EXPECT_EQ(h.attributes.weight, 500);
            continue;
        }
        EXPECT_EQ(h.tail.lastCareDay, 150);              // the day's care was the race's
        EXPECT_LE(h.attributes.weight, 500 - 13);        // the race took weight off
        EXPECT_GE(h.attributes.fitness, 42);             // work of a second place: (4..6) / 2
        // The fatigue of an unfit horse over 12 furlongs: at least (12 + 14 - 10 + 20) / 2.
        EXPECT_LE(h.attributes.condition, 80 - 18);
        EXPECT_GE(h.attributes.condition, 40);
        // A later daily step of the same day leaves the horse's care alone.
        const gc::horseAttributes after = h.attributes;
        h.dailyCare(false, 150, 0, 0, 3);
        EXPECT_EQ(h.attributes, after);
    }
}

TEST_F(CareDailyTest, SeasonEndSteps) {
    // Seasons of 60..300: 125 days off. In a two-code game the flat end (0) only moves the
    // counters on and the jumps end (1) settles the horse but keeps its fitness; a single-code
    // game's end (2) does both and resets the fitness for the workload.
    struct Case {
        int which, racingCode;
        bool advanced, settled, fitnessKept;
    } cases[] = {{0, gc::kFlatAndJumps, true, false, true},
                 {1, gc::kFlatAndJumps, false, true, true},
                 {2, gc::kFlatOnly, true, true, false}};
    gWorld.setSeason(1, gc::kBothCodes, 60, 300);
    for (const Case& c : cases) {
        gGame.racingCode = c.racingCode;
        horse h = blank();
        h.career.daysSinceRun[0] = 10;
        h.career.daysSinceWin[0] = -1;
        h.attributes.growthDays = 100;
        h.attributes.condition = 50;
        h.attributes.fitness = 33;
        h.tail.distanceDrift = 5;
        h.tail.pendingAbility = 3;
        h.seasonEndStep(c.which);
        EXPECT_EQ(h.career.daysSinceRun[0], c.advanced ? 135 : 10) << c.which;
        EXPECT_EQ(h.career.daysSinceWin[0], -1) << c.which;
        EXPECT_EQ(h.attributes.growthDays, c.advanced ? 225 : 100) << c.which;
        EXPECT_EQ(h.attributes.condition, c.settled ? 80 : 50) << c.which;
        EXPECT_EQ(h.tail.distanceDrift, c.settled ? 0 : 5) << c.which;
        EXPECT_EQ(h.tail.pendingAbility, c.settled ? 0 : 3) << c.which;
        EXPECT_EQ(h.attributes.ability, c.settled ? 63 : 60) << c.which;
        if (c.fitnessKept) {
            EXPECT_EQ(h.attributes.fitness, 33) << c.which;
        } else {
            EXPECT_GE(h.attributes.fitness, 40);
            EXPECT_LE(h.attributes.fitness, 51);
        }
    }
}

TEST_F(CareDailyTest, TheTrainersEffectAndTheTripPullAreSettledAtTheSeasonEnd) {
    // Half the 241-day season of stable effect either way moves the ability one in three times.
    struct Effect {
        int effect, change;
    } effects[] = {{200, 1}, {120, 1}, {-120, -1}, {119, 0}, {0, 0}};
    for (const Effect& e : effects) {
        int moved = 0;
        for (int i = 0; i < 3000; ++i) {
            horse h = blank();
            h.tail.trainerEffect = e.effect;
            h.trainerEffectStep();
            ASSERT_EQ(h.tail.trainerEffect, 0);
            const int d = h.attributes.ability - 60;
            ASSERT_TRUE(d == 0 || d == e.change) << e.effect;
            if (d != 0) ++moved;
        }
        EXPECT_NEAR(moved / 3000.0, e.change != 0 ? 1.0 / 3 : 0.0, 0.03) << e.effect;
    }
    // A strong pull lengthens or shortens an AI horse's trip two times in three by 2..6
    // quarter furlongs; a player's horse keeps its trip.
    struct Pull {
        gc::trainer* t;
        int drift;
        int low, high;
        double share;
    } pulls[] = {{nullptr, 130, 2, 6, 2.0 / 3}, {nullptr, -130, -6, -2, 2.0 / 3}, {nullptr, 12, 0, 0, 0}};
    for (const Pull& p : pulls) {
        int shifted = 0;
        for (int i = 0; i < 3000; ++i) {
            horse h = blank();
            h.setTrainer(p.t);
            h.tail.distanceDrift = static_cast<int16_t>(p.drift);
            h.distanceDriftStep();
            ASSERT_EQ(h.tail.distanceDrift, 0);
            const int d = h.attributes.prefDist[0] - 40;
            if (d == 0) continue;
            ++shifted;
            ASSERT_GE(d, p.low);
            ASSERT_LE(d, p.high);
        }
        EXPECT_NEAR(shifted / 3000.0, p.share, 0.03) << p.drift;
    }
    horse mine = blank();
    mine.setTrainer(player);
    mine.tail.distanceDrift = 500;
    mine.tail.pendingAbility = -2;
    mine.distanceDriftStep();
    EXPECT_EQ(mine.attributes.prefDist[0], 40);
    EXPECT_EQ(mine.tail.distanceDrift, 0);
    EXPECT_EQ(mine.attributes.ability, 58);   // the whole pending ability is applied
}

// A season of days of any mix of work, rest and racing keeps freshness, fitness and condition
// in their ranges, for horses of every kind of trainer.
TEST_F(CareDailyTest, ASeasonOfAnyWorkStaysInBounds) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        seedRandom(seed * 7919u);
        horse horses[3] = {blank(), blank(3), blank(2)};
        horses[0].setTrainer(ai);
        horses[1].setTrainer(player);
        for (horse& h : horses) {
            h.attributes.constitution = static_cast<uint8_t>(1 + randInt(10));
            h.attributes.fitness = static_cast<uint8_t>(randInt(61));
            h.attributes.freshness = randInt(7001);
            h.attributes.schoolingKind = static_cast<uint8_t>(randInt(4));
            h.attributes.schoolingNeed = static_cast<uint8_t>(randInt(3) * 20);
        }
        for (int day = 1; day <= 365; ++day) {
            gGame.today = day;
            for (horse& h : horses) {
                switch (randInt(9)) {
                    case 0: h.fastWork(randInt(4), 1 + randInt(3)); break;
                    case 1: h.steadyWork(1 + randInt(3)); break;
                    case 2: h.restWork(); break;
                    case 3: h.easyWork(randInt(2)); break;
                    case 4: h.lightWork(); break;
                    case 5: h.trialGallop(5 + randInt(10)); break;
                    case 6: h.conditionFloorDrift(); break;
                    case 7:
                        h.dailyCare(true, day, 1 + randInt(8), 5 + randInt(16), 0);
                        h.postRaceFatigue(5 + randInt(16), false);
                        break;
                    default: h.schoolingStep(); break;
                }
                h.dailyStep(day);
                const gc::horseAttributes& a = h.attributes;
                ASSERT_GE(a.freshness, 0);
                ASSERT_LE(a.freshness, gc::kFreshnessMax);
                ASSERT_LE(a.fitness, gc::kFitnessMax);
                ASSERT_LE(a.condition, gc::kConditionMax);
                ASSERT_GE(a.ability, a.abilityFloor);
                ASSERT_LE(a.ability, a.abilityCeiling);
                if (&h == &horses[0]) {   // an AI yard's floor
                    ASSERT_GE(a.condition, 26);
                }
            }
        }
    }
}

}  // namespace
