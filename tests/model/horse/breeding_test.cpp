// Breeding: pairings and conception, the breeding values a horse passes on, a foal's first
// roll, the pedigree estimates of horses and summaries, and the special creations.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/horse/legend_data.h"
#include "model/rules/racing_rules.h"

namespace {

using caretest::CareWorld;
using gc::horse;

class BreedingTest : public CareWorld {
protected:
    // A mare and a stallion of one trainer, paired for two more days.
    void pair(horse*& mare, horse*& stallion, int mareAge) {
        mare = addHorse(2, gc::kSlotBreeding);
        stallion = addHorse(3, gc::kSlotBreeding);
        mare->setSex(gc::kSexMare);
        mare->setAge(mareAge);
        stallion->setSex(gc::kSexHorse);
        stallion->setAge(8);
        mare->setTrainer(ai);
        stallion->setTrainer(ai);
        mare->pairWith(stallion->id, 2);
        stallion->pairWith(mare->id, 2);
    }
};

TEST_F(BreedingTest, APairingTakesAtTheRatesOfTheSeasonAndTheMaresAge) {
    struct Case {
        int day, mareAge;
        double rate;
    } cases[] = {{100, 6, 0.9}, {40, 6, 0.9}, {130, 6, 0.9}, {200, 6, 2.0 / 3}, {39, 6, 2.0 / 3},
                 {100, 2, 0.9 / 3}, {100, 3, 0.9 * 0.8}};
    for (const Case& c : cases) {
        gGame.today = c.day;
        constexpr int kPairings = 1500;
        int took = 0;
        for (int i = 0; i < kPairings; ++i) {
            horse* mare = nullptr;
            horse* stallion = nullptr;
            pair(mare, stallion, c.mareAge);
            mare->matingCountdown();
            if (mare->connections.inFoal != 0) {
                ++took;
                ASSERT_EQ(mare->connections.mateId, stallion->id);
                ASSERT_EQ(stallion->connections.mateId, mare->id);
            } else {
                // A pairing that did not take is broken on both sides.
                ASSERT_EQ(mare->connections.mateId, 0);
                ASSERT_EQ(mare->connections.matingDays, 0);
                ASSERT_EQ(stallion->connections.mateId, 0);
            }
        }
        EXPECT_NEAR(took / double(kPairings), c.rate, 0.04) << c.day << " " << c.mareAge;
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
    }
}

TEST_F(BreedingTest, PairingCountdownsAndStatus) {
    horse* mare = nullptr;
    horse* stallion = nullptr;
    pair(mare, stallion, 6);
    int days = 0, inFoal = 0, text = 0;
    EXPECT_EQ(stallion->breedingStatus(days, inFoal, text), mare->id);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(text, 884);
    // The stallion's pairing ends when its days run out.
    stallion->matingCountdown();
    EXPECT_EQ(stallion->breedingStatus(days, inFoal, text), mare->id);
    EXPECT_EQ(text, 887);
    stallion->matingCountdown();
    EXPECT_EQ(stallion->connections.mateId, 0);
    EXPECT_EQ(stallion->breedingStatus(days, inFoal, text), 0);
    EXPECT_EQ(text, 887);
    // A mare at her last day: 886 in foal, 885 not.
    mare->connections.matingDays = 1;
    mare->connections.inFoal = 1;
    mare->breedingStatus(days, inFoal, text);
    EXPECT_EQ(text, 886);
    EXPECT_EQ(inFoal, 1);
    mare->connections.inFoal = 0;
    mare->breedingStatus(days, inFoal, text);
    EXPECT_EQ(text, 885);
    // pairWith with no mate keeps the old one; a horse without a trainer keeps its pairing.
    mare->pairWith(0, 5);
    EXPECT_EQ(mare->connections.matingDays, 5);
    horse loose = blank();
    loose.pairWith(7, 3);
    loose.breakPairing();
    EXPECT_EQ(loose.connections.mateId, 7);
}

TEST_F(BreedingTest, FoalingNeedsAMareInFoalWithATrainer) {
    horse stallion = blank(8);
    stallion.setTrainer(ai);
    stallion.connections.inFoal = 1;   // a male is never in foal: the pairing is broken
    stallion.connections.mateId = 5;
    stallion.foalingStep(0, 1, 0);
    EXPECT_EQ(stallion.connections.inFoal, 0);
    EXPECT_EQ(stallion.connections.mateId, 0);
    horse mare = blank(6);
    mare.setSex(gc::kSexMare);
    mare.connections.inFoal = 1;
    mare.foalingStep(0, 1, 0);   // no trainer: nothing happens
    EXPECT_EQ(mare.connections.inFoal, 1);
    horse empty = blank(6);
    empty.setSex(gc::kSexMare);
    empty.setTrainer(ai);
    empty.foalingStep(0, 1, 0);   // not in foal
    EXPECT_EQ(ai->foalCount(), 0);
}

TEST_F(BreedingTest, BreedingValuesPassedOn) {
    struct Case {
        int reduction;
        int abilityLow, abilityHigh;   // relative to the horse's ability
        int ceilingLow, ceilingHigh;   // relative to its ceiling
    } cases[] = {{0, 0, 1, 0, 0}, {1, -5, -4, -5, -1}, {2, -2, -1, -2, -1}, {3, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        int rose = 0;
        constexpr int kRuns = 3000;
        for (int i = 0; i < kRuns; ++i) {
            horse h = blank();
            h.attributes.ability = 60 + randInt(30);   // up to the ceiling of 90
            h.attributes.jumpAbility = 7;
            h.attributes.agility = 9;
            h.attributes.behaviourIntensity = 30;
            h.snapshotBreedingValues(c.reduction);
            const gc::horseBreeding& b = h.breeding;
            const int da = b.ability - h.attributes.ability;
            const int dc = b.abilityCeiling - h.attributes.abilityCeiling;
            ASSERT_GE(da, c.abilityLow) << c.reduction;
            ASSERT_LE(da, c.abilityHigh) << c.reduction;
            ASSERT_GE(dc, c.ceilingLow) << c.reduction;
            ASSERT_LE(dc, c.ceilingHigh) << c.reduction;
            if (c.reduction == 0) {
                ASSERT_LE(b.ability, b.abilityCeiling);
            }
            if (da > c.abilityLow) ++rose;
            ASSERT_EQ(b.abilityFloor, h.attributes.abilityFloor);
            ASSERT_EQ(b.jumpAbility, 7);
            ASSERT_EQ(b.agility, 9);
            ASSERT_EQ(b.behaviourIntensity, 30);
        }
        // The copied ability rises by one a quarter of the time (less at the ceiling).
        EXPECT_NEAR(rose / double(kRuns), 0.25, 0.04) << c.reduction;
    }
    EXPECT_EQ(blank().breedingReduction(blank()), 0);
}

TEST_F(BreedingTest, AFoalsFirstRollOverManyPairings) {
    horse* dam = addHorse(11, gc::kSlotBreeding);
    horse* sire = addHorse(12, gc::kSlotBreeding);
    for (int i = 0; i < 2000; ++i) {
        horse foal(1000 + i, i % 2, 1, 0);
        foal.attributes.topSpeed = i % 3 == 0 ? 500 : 100;   // out of range before the roll
        foal.career.rating[0] = 77;
        std::strcpy(foal.career.flatForm, "123");
        foal.initFoal(9, 24, 7, dam, sire, i % 3);
        const gc::horseAttributes& a = foal.attributes;
        ASSERT_EQ(foal.connections.damId, dam->id);
        ASSERT_EQ(foal.connections.sireId, sire->id);
        ASSERT_EQ(foal.connections.catalogueFlatTrip, 9);
        ASSERT_EQ(foal.connections.catalogueJumpsTrip, 24);
        ASSERT_EQ(foal.connections.catalogueGoing, 7);
        ASSERT_EQ(foal.age(), 2);
        ASSERT_EQ(foal.region, gGame.homeRegion);
        ASSERT_EQ(foal.tail.birthRegion, gGame.homeRegion);
        ASSERT_EQ(foal.career.rating[0], gc::kUnrated);
        ASSERT_EQ(foal.career.flatForm[0], '\0');
        ASSERT_EQ(foal.results.maiden[0], 1);
        ASSERT_EQ(foal.tail.lastCareDay, gc::kLastCareDayNone);
        ASSERT_EQ(a.condition, gc::kConditionMax);
        ASSERT_EQ(a.workload, 2);
        ASSERT_EQ(foal.connections.mateId, 0);
        ASSERT_GE(a.fitness, 20);
        ASSERT_LE(a.fitness, 49);
        ASSERT_GE(a.lazyFactor, 1);
        ASSERT_LE(a.lazyFactor, 5);
        ASSERT_GE(a.topSpeed, gc::kTopSpeedMin);
        ASSERT_LE(a.topSpeed, gc::kTopSpeedMax);
        ASSERT_LT(a.abilityFloor, a.abilityCeiling);
        ASSERT_GE(a.ability, a.abilityFloor);
        ASSERT_LE(a.ability, a.abilityCeiling);
        // The values the foal passes on come from its own attributes.
        ASSERT_EQ(foal.breeding.abilityFloor, a.abilityFloor);
        ASSERT_GE(foal.breeding.ability, a.ability + 3 * (i % 3) - (i % 3 != 0 ? 8 : 0));
        ASSERT_LE(a.peakForm, 24);
    }
}

TEST_F(BreedingTest, PedigreeEstimateOfAHorse) {
    horse* dam = addHorse(21, gc::kSlotBreeding);
    horse* sire = addHorse(22, gc::kSlotBreeding);
    for (horse* p : {dam, sire}) {
        p->setAge(7);
        p->attributes.fencePeakAge = 5;   // grown into its jumps trips
    }
    dam->attributes.prefDist[0] = 32;   // 8 furlongs
    sire->attributes.prefDist[0] = 47;  // 12 (a half rounds up)
    dam->attributes.prefDist[1] = 96;   // fences 24, hurdles 20: average 22
    dam->attributes.prefDist[2] = 80;
    sire->attributes.prefDist[1] = 128; // fences 32, hurdles 24: average 28
    sire->attributes.prefDist[2] = 96;
    dam->attributes.prefGoing = 2;
    sire->attributes.prefGoing = 7;

    horse foal = blank(2);
    foal.connections.catalogueFlatTrip = 9;
    foal.connections.catalogueJumpsTrip = 20;
    foal.connections.catalogueGoing = 1;
    foal.attributes.tier = 3;
    int trip = 0, band = 0, mark = 0;
    foal.pedigreeEstimate(trip, band, mark, 0);   // no parents: the catalogue
    EXPECT_EQ(trip, 9);
    EXPECT_EQ(band, 1);
    EXPECT_EQ(mark, 1);
    foal.pedigreeEstimate(trip, band, mark, 2);
    EXPECT_EQ(trip, 20);

    foal.connections.damId = dam->id;
    foal.pedigreeEstimate(trip, band, mark, 0);   // one parent is not enough
    EXPECT_EQ(trip, 9);
    foal.connections.sireId = sire->id;
    foal.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(trip, 10);   // 12 halfway to 8
    EXPECT_EQ(band, 0);
    EXPECT_EQ(mark, 5);    // 7 - (7 - 2) / 2
    foal.pedigreeEstimate(trip, band, mark, 1);
    EXPECT_EQ(trip, 25);   // 28 - (28 - 22) / 2
    EXPECT_EQ(band, 0);

    // Group winners give their best level, the dam's when better; a parent that has won on
    // the flat is judged by its mean winning distances.
    sire->recordRaceResult(1, gc::racingRules::kGroup2, false, 0);
    foal.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(band, 2);
    dam->recordRaceResult(1, gc::racingRules::kGroup1, false, 0);
    foal.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(band, 1);
    dam->career.meanWinDistance[0] = 14.6f;
    dam->career.meanWinDistance[1] = 0.0f;
    foal.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(trip, 13);   // 12 halfway to 14
    foal.pedigreeEstimate(trip, band, mark, 1);
    EXPECT_EQ(trip, 14);   // 28 halfway to 0
}

TEST_F(BreedingTest, PedigreeEstimateOfASummary) {
    gc::horseSummary s;
    s.tier = 2;
    s.prefGoing = 6;
    s.meanWinDistanceQ[0] = 42;   // 10.5 furlongs: rounds up
    s.meanWinDistanceQ[1] = 81;   // 20.25: rounds down
    int trip = -1, band = -1, mark = -1;
    s.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(trip, 11);
    EXPECT_EQ(band, 2);
    EXPECT_EQ(mark, 6);
    s.pedigreeEstimate(trip, band, mark, 2);
    EXPECT_EQ(trip, 20);

    // Parents as a horse and as a retired summary.
    horse* sire = addHorse(31, gc::kSlotBreeding);
    sire->setAge(9);
    sire->attributes.prefDist[0] = 48;   // 12
    sire->attributes.prefGoing = 3;
    horse* damHorse = addHorse(32, gc::kSlotBreeding);
    damHorse->setAge(9);
    damHorse->attributes.prefDist[0] = 24;   // 6
    damHorse->attributes.prefGoing = 5;
    damHorse->recordRaceResult(1, gc::racingRules::kGroup3, false, 0);
    const int damId = damHorse->id;
    ASSERT_TRUE(gWorld.horseSlots[static_cast<std::size_t>(damId - 1)]->archive(gc::kSlotRetired, true));
    s.damId = damId;
    s.sireId = sire->id;
    s.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(trip, 9);    // 12 halfway to 6
    EXPECT_EQ(band, 3);    // the dam's group 3 win
    EXPECT_EQ(mark, 4);

    // A parent found as neither horse nor summary leaves the outputs as they were.
    s.damId = 99;
    trip = band = mark = -7;
    s.pedigreeEstimate(trip, band, mark, 0);
    EXPECT_EQ(trip, -7);
    EXPECT_EQ(band, -7);
    EXPECT_EQ(mark, -7);
}

TEST_F(BreedingTest, SpecialCreations) {
    horse top = blank();
    top.attributes.weight = 530;
    top.attributes.tier = 1;
    top.attributes.defeatLimit = 9;
    top.attributes.defeatRun = 3;
    top.attributes.behaviourIntensity = 40;
    top.makeTopHorse();
    EXPECT_EQ(top.attributes.idealWeight, 530);
    EXPECT_EQ(top.attributes.tier, 3);
    EXPECT_EQ(top.attributes.defeatLimit + top.attributes.defeatRun + top.attributes.behaviourIntensity, 0);

    horse imported(5, 0, 1, 0);
    EXPECT_FALSE(imported.makeImport(3, 5, false, 0));   // only two regions
    EXPECT_TRUE(imported.makeImport(2, 5, false, 0));
    EXPECT_EQ(imported.region, 2);
    EXPECT_EQ(imported.attributes.tier, 3);
    EXPECT_EQ(imported.age(), 5);
    EXPECT_EQ(imported.breeding.abilityFloor, imported.attributes.abilityFloor);

    horse legend = blank();
    legend.makeLegendHorse();   // without legend data: nothing to make
    EXPECT_EQ(legend.age(), 4);
    legend.newLegendData();
    legend.legendData->startAge = 6;
    legend.legendData->flatRating = 120;
    legend.legendData->hurdlesStartAge = 5;
    legend.legendData->hurdlesRating = 140;
    legend.legendData->fencesStartAge = 7;
    legend.legendData->fencesRating = 150;
    legend.attributes.jumpsExperience = 20;
    legend.attributes.playerRuns = 4;
    legend.makeLegendHorse();
    EXPECT_EQ(legend.age(), 6);
    EXPECT_EQ(legend.rating(gc::kKindFlat), 120);
    EXPECT_EQ(legend.rating(gc::kKindHurdles), 140);
    EXPECT_EQ(legend.rating(gc::kKindFences), gc::kUnrated);   // not yet old enough
    EXPECT_EQ(legend.attributes.jumpsExperience, 0);
    EXPECT_EQ(legend.attributes.playerRuns, 0);

    horse specialist = blank();
    specialist.region = 2;
    specialist.setCourseSpecialist(4);
    EXPECT_EQ(specialist.attributes.courseSpecialist, 200004);
    EXPECT_EQ(specialist.courseSpecialistNumber(), 4);
    specialist.setCourseSpecialist(0);
    EXPECT_EQ(specialist.attributes.courseSpecialist, 0);
}

}  // namespace
