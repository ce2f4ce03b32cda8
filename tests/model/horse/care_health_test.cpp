// Horse health: ailments that races and work start, worsen and heal, the player's ailment
// letters, gelding by the trainers and the breathing operation.
#include <gtest/gtest.h>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/ailments.h"
#include "model/horse/horse.h"
#include "model/news/mailbox.h"

namespace {

using caretest::CareWorld;
using gc::horse;

class CareHealthTest : public CareWorld {
protected:
    // A fit, fresh ten-furlong horse with no trip window: condition level 1.
    horse fitHorse(gc::trainer* t) {
        horse h = blank();
        h.setTrainer(t);
        h.attributes.fitness = 60;
        h.attributes.freshness = 7000;
        h.attributes.condition = 80;
        h.attributes.pdRange[0] = 0;
        return h;
    }

    // The share of post-race rolls over that distance that leave a healthy horse ailing.
    double ailingShare(gc::trainer* t, int fitness, int distance, int runs) {
        int ailing = 0;
        for (int i = 0; i < runs; ++i) {
            horse h = fitHorse(t);
            h.attributes.fitness = static_cast<uint8_t>(fitness);
            h.postRaceAilmentRoll(distance, 0);
            if (h.attributes.ailmentDays != 0) ++ailing;
        }
        return ailing / static_cast<double>(runs);
    }
};

TEST_F(CareHealthTest, RacesBeyondTheTripStrainTheHorse) {
    constexpr int kRuns = 6000;
    ASSERT_EQ(fitHorse(ai).conditionLevel(), 1);
    // Illness 1 in 350 and injury 1 in 1000 for any run ...
    const double atTrip = ailingShare(ai, 60, 10, kRuns);
    const double shorter = ailingShare(ai, 60, 6, kRuns);
    EXPECT_LT(atTrip, 0.012);
    EXPECT_LT(shorter, 0.012);
    // ... and 20 furlongs, 10 past the trip, strains one in 25 more: m = 10 / 5 = 2, 1 in 30/2+10.
    const double far = ailingShare(ai, 60, 20, kRuns);
    EXPECT_NEAR(far, 1.0 / 25 + 1.0 / 350 + 1.0 / 1000, 0.012);
}

TEST_F(CareHealthTest, AnUnfitHorseIsStrainedMoreOftenAPlayersMostOften) {
    constexpr int kRuns = 6000;
    ASSERT_EQ(fitHorse(ai).conditionLevel(), 1);
    horse unfit = fitHorse(ai);
    unfit.attributes.fitness = 20;
    ASSERT_EQ(unfit.conditionLevel(), 3);
    EXPECT_NEAR(ailingShare(ai, 20, 10, kRuns), 1.0 / 10, 0.02);
    EXPECT_NEAR(ailingShare(player, 20, 10, kRuns), 1.0 / 3, 0.03);
    // Level 2 (fitness 45 of 60 with full freshness): 1 in 30 and 1 in 5.
    horse fair = fitHorse(ai);
    fair.attributes.fitness = 45;
    ASSERT_EQ(fair.conditionLevel(), 2);
    EXPECT_NEAR(ailingShare(ai, 45, 10, kRuns), 1.0 / 30, 0.012);
    EXPECT_NEAR(ailingShare(player, 45, 10, kRuns), 1.0 / 5, 0.025);
}

TEST_F(CareHealthTest, ARaceMakesAnExistingAilmentWorse) {
    int longer = 0;
    for (int i = 0; i < 200; ++i) {
        horse h = fitHorse(ai);
        h.attributes.ailment = 3;   // cuts and wounds
        h.attributes.ailmentDays = 10;
        h.postRaceAilmentRoll(10, 0);
        ASSERT_GE(h.attributes.ailmentDays, 1);
        if (h.attributes.ailmentDays >= 15) ++longer;
    }
    EXPECT_EQ(longer, 200);
    // A long-term or career-ending ailment stays what it is, whatever the races.
    for (int days : {254, 255}) {
        horse h = fitHorse(ai);
        h.attributes.ailment = 1;   // bucked shins still allow racing
        h.attributes.ailmentDays = static_cast<uint8_t>(days);
        for (int i = 0; i < 300; ++i) h.postRaceAilmentRoll(10, 0);
        EXPECT_EQ(h.attributes.ailment, 1);
        EXPECT_EQ(h.attributes.ailmentDays, days);
    }
}

TEST_F(CareHealthTest, APlayerHearsOfANewAilmentOnce) {
    horse h = fitHorse(player);
    h.attributes.fitness = 20;   // level 3: one race in three
    ASSERT_TRUE(player->ensureMailbox());
    int races = 0;
    while (h.attributes.ailmentDays == 0 && races < 500) {
        h.postRaceAilmentRoll(10, 0);
        ++races;
    }
    ASSERT_NE(h.attributes.ailmentDays, 0);
    ASSERT_EQ(player->letterCount(), 1);
    EXPECT_EQ(player->letter(1)->kind, 15);
    EXPECT_EQ(player->letter(1)->horseIds[0], h.id);
    // Rolls in work never replace an ailment the horse has, and write nothing more.
    horse steady = fitHorse(player);
    steady.attributes.ailment = 11;
    steady.attributes.ailmentDays = 255;
    ASSERT_EQ(steady.conditionLevel(), 3);
    for (int i = 0; i < 300; ++i) steady.postRaceAilmentRoll(0, 3);
    EXPECT_EQ(steady.attributes.ailment, 11);
    EXPECT_EQ(steady.attributes.ailmentDays, 255);
    EXPECT_EQ(player->letterCount(), 1);
    // An AI trainer's horse writes no letters.
    horse other = fitHorse(ai);
    other.attributes.fitness = 20;
    for (int i = 0; i < 100; ++i) other.postRaceAilmentRoll(10, 0);
    EXPECT_EQ(ai->letterCount(), 0);
}

TEST_F(CareHealthTest, FastWorkStartsAilmentsOnlyInUnfitHorsesAndTheyHeal) {
    constexpr int kWorks = 8000;
    int unfitStarts = 0, fitStarts = 0;
    for (int i = 0; i < kWorks; ++i) {
        horse unfit = fitHorse(player);
        unfit.attributes.fitness = 20;   // band 0, condition level 3
        unfit.fastWork(2, 2);
        if (unfit.attributes.ailmentDays != 0) ++unfitStarts;
        horse fit = fitHorse(player);
        fit.fastWork(2, 2);              // band 3: no roll in work
        if (fit.attributes.ailmentDays != 0) ++fitStarts;
    }
    // 1 in 40 works rolls; a player's unfit horse is strained by one roll in three.
    EXPECT_NEAR(unfitStarts / double(kWorks), (1.0 / 40) * (1.0 / 3), 0.006);
    EXPECT_EQ(fitStarts, 0);

    // An ailment started in work runs its days and heals.
    horse h = fitHorse(ai);
    h.attributes.ailment = 9;
    gc::startAilment(h.attributes.ailment, h.attributes.ailmentDays);
    const int days = h.attributes.ailmentDays;
    ASSERT_GE(days, 12);
    ASSERT_LE(days, 16);
    EXPECT_EQ(h.ailmentSeverity(), 3);
    EXPECT_TRUE(h.shortLayoff() == (days < 13));
    for (int d = 1; d < days; ++d) h.dailyStep(100 + d);
    EXPECT_EQ(h.attributes.ailmentDays, 1);
    EXPECT_EQ(h.attributes.ailment, 9);
    h.dailyStep(100 + days);
    EXPECT_EQ(h.attributes.ailmentDays, 0);
    EXPECT_EQ(h.attributes.ailment, 0);
    EXPECT_EQ(h.ailmentSeverity(), 0);
}

TEST_F(CareHealthTest, AilmentQueries) {
    struct Case {
        int code, days;
        int severity;
        bool racing, shortOff, longOff;
    } cases[] = {
        {0, 0, 0, true, true, false},      {3, 5, 1, true, true, false},   {1, 12, 2, true, true, false},
        {1, 13, 2, true, false, false},    {9, 59, 3, true, false, false}, {11, 60, 3, false, false, true},
        {12, 254, 2, false, false, true},
    };
    for (const Case& c : cases) {
        horse h = blank();
        h.attributes.ailment = static_cast<uint8_t>(c.code);
        h.attributes.ailmentDays = static_cast<uint8_t>(c.days);
        EXPECT_EQ(h.ailmentSeverity(), c.severity) << c.code;
        EXPECT_EQ(h.ailmentAllowsRacing(), c.racing) << c.code;
        EXPECT_EQ(h.shortLayoff(), c.shortOff) << c.days;
        EXPECT_EQ(h.longLayoff(), c.longOff) << c.days;
    }
    for (int i = 0; i < 100; ++i) {
        horse h = blank();
        h.attributes.ailment = 5;
        h.attributes.ailmentDays = 3;
        h.randomAilment();
        ASSERT_GE(h.attributes.ailment, 1);
        ASSERT_LE(h.attributes.ailment, 15);
        ASSERT_NE(h.attributes.ailmentDays, 0);
    }
}

TEST_F(CareHealthTest, GeldingChargesTheTrainer) {
    struct Case {
        int sex;
        bool withTrainer;
        bool gelded;
    } cases[] = {{gc::kSexColt, true, true}, {gc::kSexHorse, true, true}, {gc::kSexGelding, true, false},
                 {gc::kSexFilly, true, false}, {gc::kSexMare, true, false}, {gc::kSexColt, false, false}};
    for (const Case& c : cases) {
        horse h = blank();
        h.tail.sex = c.sex;
        h.attributes.stateDisposition = 3;
        if (c.withTrainer) h.setTrainer(player);
        const int64_t cash = player->cash();
        const int cost = h.geld();
        if (!c.gelded) {
            EXPECT_EQ(cost, 0) << c.sex;
            EXPECT_EQ(h.tail.sex, c.sex);
            EXPECT_EQ(player->cash(), cash);
            continue;
        }
        EXPECT_TRUE(cost == 400 || cost == 500) << cost;
        EXPECT_EQ(h.tail.sex, gc::kSexGelding);
        EXPECT_EQ(player->cash(), cash - cost);
        EXPECT_EQ(player->ledger.back().code, 1049);
        EXPECT_GE(h.attributes.stateDisposition, 0);
        EXPECT_LE(h.attributes.stateDisposition, 2);   // calmer by one to three
    }
}

TEST_F(CareHealthTest, OnlyAiTrainersGeldOnTheirOwn) {
    // A horse that benefits and has no recent form, old enough: an AI yard gelds it within a
    // season (1 in 18 days), a player's never does.
    horse aiHorse = blank(8);
    aiHorse.setTrainer(ai);
    aiHorse.attributes.benefitsFromGelding = 1;
    horse playerHorse = aiHorse;
    playerHorse.setTrainer(player);
    int geldedOn = 0;
    for (int day = 1; day <= 365; ++day) {
        aiHorse.dailyCare(false, day, 0, 0, 3);
        playerHorse.dailyCare(false, day, 0, 0, 3);
        if (geldedOn == 0 && aiHorse.isGelding()) geldedOn = day;
    }
    EXPECT_GT(geldedOn, 0);
    EXPECT_TRUE(playerHorse.isEntire());
    EXPECT_EQ(playerHorse.seasonEndGelding(), 0);
}

TEST_F(CareHealthTest, BreathingOperation) {
    int failed = 0;
    constexpr int kOps = 2000;
    for (int i = 0; i < kOps; ++i) {
        horse h = blank();
        h.setTrainer(ai);
        h.attributes.breathProbAge = 3;
        h.breeding.ability = 60;
        h.breeding.abilityFloor = 55;
        int cost = 0;
        const bool ok = h.breathingOperation(cost);
        ASSERT_EQ(h.attributes.breathProbAge, gc::kBreathOperated);
        ASSERT_TRUE(cost == 550 || cost == 650) << cost;
        if (!ok) {
            ++failed;
            ASSERT_GE(h.breeding.ability, 55);   // never below the breeding floor
        } else {
            ASSERT_EQ(h.breeding.ability, 60);
        }
    }
    EXPECT_NEAR(failed / double(kOps), 1.0 / 20, 0.015);
}

TEST_F(CareHealthTest, DispositionDecayAndTheOverRacingPenalty) {
    // A calm horse stays calm; a wild three-year-old settles by a step one time in three.
    horse calm = blank();
    calm.attributes.stateDisposition = 0;
    calm.dispositionDecay();
    EXPECT_EQ(calm.attributes.stateDisposition, 0);
    int settled = 0;
    for (int i = 0; i < 3000; ++i) {
        horse h = blank(3);
        h.attributes.stateDisposition = 3;
        h.dispositionDecay();
        ASSERT_GE(h.attributes.stateDisposition, 2);
        if (h.attributes.stateDisposition == 2) ++settled;
    }
    EXPECT_NEAR(settled / 3000.0, 1.0 / 3 + (2.0 / 3) / 8, 0.03);

    // Over-racing costs 7..9 ability, pending or at once, and always resets the run count.
    horse h = blank(3);
    h.attributes.youngOverrace = 4;   // doubled at three
    h.attributes.playerRuns = 9;
    EXPECT_TRUE(h.isOverRaced(0));
    h.overRacingPenalty(true);
    EXPECT_GE(h.attributes.ability, 51);
    EXPECT_LE(h.attributes.ability, 53);
    EXPECT_EQ(h.attributes.playerRuns, 0);
    h.attributes.playerRuns = 8;
    EXPECT_FALSE(h.isOverRaced(0));   // 8 runs are within 2 x 4
    EXPECT_TRUE(h.isOverRaced(1));
}

}  // namespace
