// Horse training: the work kinds' effects, the workload, work-distance and schooling settings,
// and schooling gains.
#include <gtest/gtest.h>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/horse.h"

namespace {

using caretest::CareWorld;
using gc::horse;

// Drives one horse at a time through the settings that choose its work and then through the work
// itself, comparing the horse's attributes before and after. Most work effects include a random
// part, so the checks accept a range or repeat the step, and exact values are used where the
// result is fixed. Workload and schooling are coupled: choosing one can clear the other, so the
// order of the setters matters. Schooling keeps its progress in a counter per kind, separate from
// the ability it may raise.
class TrainingTest : public CareWorld {};

TEST_F(TrainingTest, WorkloadDistanceAndSchoolingSettings) {
    struct Load {
        int from, set, workload;
        // Workloads 0 and 4 are refused and leave both the workload and the schooling alone.
        // Moving to 2 or 3 clears the schooling, while moving to 1 keeps it.
        bool schoolingKept;
    } loads[] = {{2, 1, 1, true}, {2, 3, 3, false}, {1, 2, 2, false}, {2, 0, 2, true}, {2, 4, 2, true}};
    for (const Load& c : loads) {
        horse h = blank();
        h.attributes.workload = static_cast<uint8_t>(c.from);
        h.attributes.schoolingKind = 2;
        h.setWorkload(c.set);
        EXPECT_EQ(h.attributes.workload, c.workload) << c.set;
        EXPECT_EQ(h.attributes.schoolingKind, c.schoolingKept ? 2 : 0) << c.set;
    }
    struct Distance {
        // Values 4 and 6 wrap to 1 and 3, while 0 and -1 leave the old distance of 2 in place.
        int set, distance;
    } distances[] = {{1, 1}, {3, 3}, {4, 1}, {6, 3}, {0, 2}, {-1, 2}};
    for (const Distance& c : distances) {
        horse h = blank();
        h.attributes.workDistance = 2;
        h.setWorkDistance(c.set);
        EXPECT_EQ(h.attributes.workDistance, c.distance) << c.set;
    }
    struct Schooling {
        int kind;
        bool keepBreathing;
        // Accepted schooling sets the workload to 0. Kind 3 is accepted here with the breathing
        // flag and refused without it; a refused kind leaves no schooling and a workload of 2.
        int schoolingKind, workload;
    } schoolings[] = {{1, false, 1, 0}, {2, true, 2, 0}, {3, true, 3, 0}, {3, false, 0, 2}, {4, true, 0, 2}, {0, true, 0, 2}};
    for (const Schooling& c : schoolings) {
        horse h = blank();
        h.setSchooling(c.kind, c.keepBreathing);
        EXPECT_EQ(h.attributes.schoolingKind, c.schoolingKind) << c.kind;
        EXPECT_EQ(h.attributes.workload, c.workload) << c.kind;
    }
    horse h = blank();
    h.attributes.workload = 1;
    h.attributes.schoolingKind = 1;
    // The cycle runs 1, 2, 3 and back to 1, never passing through 0.
    const int expected[] = {2, 3, 1, 2};
    for (int w : expected) {
        h.cycleWorkload();
        EXPECT_EQ(h.attributes.workload, w);
    }
    EXPECT_EQ(h.attributes.schoolingKind, 0);   // leaving workload 1 ended the schooling
}

TEST_F(TrainingTest, FastWorkBuildsFitnessAndPullsTheTrip) {
    horse h = blank();
    h.attributes.fitness = 20;   // band 0: + pace + distance + 10
    h.attributes.freshness = 7000;
    h.attributes.workDistance = 3;
    h.fastWork(2, 2);
    // The full gain is 2 + 2 + 10, taking 20 to 34; the range also admits results up to 2 lower.
    EXPECT_GE(h.attributes.fitness, 32);
    EXPECT_LE(h.attributes.fitness, 34);
    EXPECT_EQ(h.tail.distanceDrift, -1);
    EXPECT_EQ(h.attributes.condition, 79);
    // Work distance 3 moved the drift down by one; 2 moves it up by one, which brings it back to
    // 0.
    h.attributes.workDistance = 2;
    h.fastWork(2, 2);
    EXPECT_EQ(h.tail.distanceDrift, 0);
    // Starting at the limit, another upward step must be dropped and not pushed past it.
    h.tail.distanceDrift = gc::kDistanceDriftLimit;
    h.fastWork(2, 2);
    EXPECT_EQ(h.tail.distanceDrift, gc::kDistanceDriftLimit);
    // An ailing horse loses 2 x (severity + 1) + 1 of what the work gave.
    horse ill = blank();
    ill.attributes.fitness = 20;
    ill.attributes.freshness = 7000;
    ill.attributes.ailment = 3;   // severity 1
    ill.attributes.ailmentDays = 5;
    ill.fastWork(2, 2);
    // Severity 1 costs 2 x (1 + 1) + 1 = 5, so the healthy range of 32 to 34 becomes 27 to 29.
    EXPECT_GE(ill.attributes.fitness, 32 - 5);
    EXPECT_LE(ill.attributes.fitness, 34 - 5);
}

TEST_F(TrainingTest, SteadyRestEasyAndLightWork) {
    // Steady work at level 2 on an unfit horse: + 2 + 0..1 + 4; condition + 5 or 6 (halved).
    horse steady = blank();
    steady.attributes.fitness = 20;
    steady.attributes.freshness = 7000;
    steady.attributes.condition = 40;
    steady.steadyWork(2);
    EXPECT_GE(steady.attributes.fitness, 24);
    EXPECT_LE(steady.attributes.fitness, 27);
    EXPECT_GE(steady.attributes.condition, 45);
    EXPECT_LE(steady.attributes.condition, 46);

    // Rest work: a very fit horse loses 5 or 7; a tired one gets freshness back, more after a
    // long break from racing; the condition recovers 15..16.
    horse rest = blank();
    rest.attributes.fitness = 60;
    rest.attributes.freshness = 7000;
    rest.attributes.condition = 40;
    rest.restWork();
    // The loss is one of two values, so 54 would be wrong although it lies between them.
    EXPECT_TRUE(rest.attributes.fitness == 53 || rest.attributes.fitness == 55) << int(rest.attributes.fitness);
    EXPECT_GE(rest.attributes.condition, 55);
    EXPECT_LE(rest.attributes.condition, 56);
    // Below 2000 freshness rest work tops it up by 60..62, and by 30..31 or 40..41 more after a
    // break of 12 or 24 days from racing. Twins with the same draws show the extra.
    struct TopUp {
        int daysSinceRun;
        int extraLow, extraHigh;
    } topUps[] = {{-1, 0, 0}, {5, 0, 0}, {20, 30, 31}, {40, 40, 41}};
    auto restedFreshness = [this](int daysSinceRun, int freshness) {
        // Seeding before the horse is built gives each twin the same random sequence, so the
        // difference between two results comes from the days since the last run and not from luck.
        seedRandom(77u);
        horse h = blank();
        h.attributes.freshness = freshness;
        h.career.daysSinceRun[0] = daysSinceRun;
        h.restWork();
        return h.attributes.freshness;
    };
    // The value -1 gives no break bonus, so this result holds just the ordinary top-up and the
    // cost of the work. Subtracting it leaves the extra.
    const int base = restedFreshness(-1, 1000);
    for (const TopUp& c : topUps) {
        const int extra = restedFreshness(c.daysSinceRun, 1000) - base;
        EXPECT_GE(extra, c.extraLow) << c.daysSinceRun;
        EXPECT_LE(extra, c.extraHigh) << c.daysSinceRun;
    }
    // A fit horse still above 2000 after the work gets none.
    horse worked = blank();
    worked.attributes.fitness = 60;
    worked.attributes.freshness = 2100;
    worked.restWork();
    // The work costs some freshness but less than 100, so the horse ends between 2000 and 2100 and
    // the top-up is not triggered.
    EXPECT_LT(worked.attributes.freshness, 2100);
    EXPECT_GT(worked.attributes.freshness, 2000);
    horse tired = blank();
    tired.attributes.freshness = 1000;
    tired.restWork();
    // The lowest top-up is 60, and the bound allows up to 20 to be lost to the work itself.
    EXPECT_GE(tired.attributes.freshness, 1000 + 60 - 20);

    // Easy work calms a behaviour on handled days only.
    horse easy = blank();
    easy.attributes.behaviourIntensity = 10;
    gGame.today = 7 * 10;   // a multiple of age + 3 = 7
    easy.easyWork(1);
    EXPECT_EQ(easy.attributes.behaviourIntensity, 9);
    // Day 71 is not a multiple of 7, so neither call lowers the intensity, whichever level is
    // passed.
    gGame.today = 71;
    easy.easyWork(1);
    easy.easyWork(0);
    EXPECT_EQ(easy.attributes.behaviourIntensity, 9);

    horse light = blank();
    light.attributes.fitness = 30;
    light.lightWork();
    EXPECT_GE(light.attributes.fitness, 35);
    EXPECT_LE(light.attributes.fitness, 36);
}

TEST_F(TrainingTest, TheNoFatigueSettingLeavesFreshnessToRest) {
    gHorseRuleSettings.noFatigue = true;
    horse h = blank();
    h.attributes.freshness = 5000;
    // Four kinds of work run in a row on the same horse, so a net cost from them would show in the
    // one check at the end.
    h.fastWork(3, 3);
    h.steadyWork(3);
    h.easyWork(0);
    h.trialGallop(12);
    EXPECT_EQ(h.attributes.freshness, 5000);
}

TEST_F(TrainingTest, SchoolingCountsSessionsAndPaysOffNowAndThen) {
    struct Case {
        int kind;
    } cases[] = {{1}, {2}, {3}};
    for (const Case& c : cases) {
        horse h = blank();
        h.attributes.schoolingKind = static_cast<uint8_t>(c.kind);
        h.attributes.schoolingNeed = 5;
        h.attributes.agility = 4;
        h.attributes.startingAbility = 4;
        h.attributes.prefTactics = 4;
        h.attributes.jumpAbility = 2;
        h.attributes.jumpAbilityCap = 20;
        h.attributes.fencePeakAge = 4;   // no age shortfall
        // Four sessions stay one short of the need of 5, so nothing can pay off yet and the
        // counter must read exactly 4.
        for (int i = 0; i < 4; ++i) h.schoolingStep();
        EXPECT_EQ(h.tail.schoolingCount[c.kind], 4);
        int steps = 4;
        // A payoff resets the counter to 0, which ends the loop. Until then the counter waits at 5
        // while each session has another chance; the limit of 500 turns a payoff that never comes
        // into a failure and not an endless loop.
        while (h.tail.schoolingCount[c.kind] != 0 && steps < 500) {
            h.schoolingStep();
            ASSERT_LE(h.tail.schoolingCount[c.kind], 5);   // held at the need
            ++steps;
        }
        ASSERT_EQ(h.tail.schoolingCount[c.kind], 0);
        const gc::horseAttributes& a = h.attributes;
        // The three abilities start at 4 + 4 + 2 = 10, so 11 allows a single point of gain. The
        // checks below tie that point to the ability that belongs to the kind.
        EXPECT_LE(a.agility + a.startingAbility + a.jumpAbility, 4 + 4 + 2 + 1);
        if (c.kind != 1) {
            EXPECT_EQ(a.agility, 4);
        }
        if (c.kind != 2) {
            EXPECT_EQ(a.startingAbility, 4);
        }
        if (c.kind != 3) {
            EXPECT_EQ(a.jumpAbility, 2);
        }
    }
    // Gains stop at their limits; nothing happens without a need or a kind.
    horse top = blank();
    top.attributes.schoolingKind = 1;
    // A need of 1 makes a payoff possible from the first session, so 200 sessions press hard
    // against the limit of 10.
    top.attributes.schoolingNeed = 1;
    top.attributes.agility = 10;
    for (int i = 0; i < 200; ++i) top.schoolingStep();
    EXPECT_EQ(top.attributes.agility, 10);
    horse none = blank();
    none.attributes.schoolingKind = 2;
    // With a need of 0 the session is not even counted.
    none.attributes.schoolingNeed = 0;
    none.schoolingStep();
    EXPECT_EQ(none.tail.schoolingCount[2], 0);
    horse capped = blank();
    capped.attributes.schoolingKind = 3;
    capped.attributes.schoolingNeed = 1;
    capped.attributes.jumpAbility = 8;
    // The horse's own cap stops the gain here, below the 10 at which agility stops.
    capped.attributes.jumpAbilityCap = 8;
    capped.attributes.fencePeakAge = 4;
    for (int i = 0; i < 200; ++i) capped.schoolingStep();
    EXPECT_EQ(capped.attributes.jumpAbility, 8);
}

TEST_F(TrainingTest, ResetFitnessForTheWorkload) {
    struct Case {
        int workload;
        // Freshness is fixed by the workload: 5250 and 6300 are 75 and 90 per cent of the 7000
        // given for workload 1. Fitness is drawn from a range, hence the 30 repeats.
        int low, high, freshness;
    } cases[] = {{3, 50, 56, 5250}, {2, 40, 51, 6300}, {1, 20, 34, 7000}};
    for (const Case& c : cases) {
        for (int i = 0; i < 30; ++i) {
            horse h = blank();
            h.attributes.workload = static_cast<uint8_t>(c.workload);
            h.attributes.ailment = 9;
            h.attributes.ailmentDays = 20;
            h.attributes.condition = 10;
            // Passing true also cures the ailment and restores full condition, whatever the
            // workload; passing false below leaves the fitness at 33.
            h.resetFitnessForWorkload(true);
            ASSERT_GE(h.attributes.fitness, c.low);
            ASSERT_LE(h.attributes.fitness, c.high);
            ASSERT_EQ(h.attributes.freshness, c.freshness);
            ASSERT_EQ(h.attributes.condition, gc::kConditionMax);
            ASSERT_EQ(h.attributes.ailmentDays, 0);
        }
    }
    horse keep = blank();
    keep.attributes.fitness = 33;
    keep.resetFitnessForWorkload(false);
    EXPECT_EQ(keep.attributes.fitness, 33);
}

}  // namespace
