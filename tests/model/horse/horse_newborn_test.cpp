// A new horse: the newborn roll's fixed values and ranges, seeds, sex codes, age and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::horse;
using horsetest::HorseWorld;

// Creates horses from many seeds and checks what the constructor, the ageing calls, the copy
// operations and reincarnation leave in their fields. Number, sex and tier follow from the two
// seeds and are compared exactly, while rolled traits are held to ranges, averages or loose
// counts. Where one roll has to be compared with another, the shared random generator is reseeded
// before each. Tests that depend on the date or season set the global game state themselves before
// they ask for an age.
class HorseNewbornTest : public HorseWorld {};

TEST_F(HorseNewbornTest, ConstructedHorseIsAnUnracedTwoYearOld) {
    // The multiplier spreads the seeds and the remainder by 5 varies the sex seed, so both sexes
    // and all three tiers are covered by the 400 births.
    for (int seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        const horse h(seed * 37 + 11, seed % 5, 1, 0);
        const gc::horseAttributes& a = h.attributes;
        EXPECT_EQ(h.age(), 2);
        EXPECT_STREQ(h.formFigures(false), "");
        EXPECT_STREQ(h.formFigures(true), "");
        for (int k = 0; k < 3; ++k) EXPECT_EQ(h.career.rating[k], gc::kUnrated);
        EXPECT_EQ(h.results.maiden[0], 1);
        EXPECT_EQ(h.results.maiden[1], 1);
        EXPECT_EQ(h.tail.lastCareDay, gc::kLastCareDayNone);
        EXPECT_EQ(a.workload, 2);
        EXPECT_EQ(a.workDistance, 1);
        EXPECT_LE(a.trackHand, 2);
        EXPECT_TRUE(h.entries.empty());
        EXPECT_EQ(h.connections.foaledYear, gGame.yearNumber);
        EXPECT_EQ(h.connections.damId, 0);
        EXPECT_EQ(a.ailment, 0);
        EXPECT_EQ(a.courseSpecialist, 0);   // the test world has no courses
        EXPECT_EQ(a.freshness, gc::kFreshnessMax);
        EXPECT_EQ(a.condition, gc::kConditionMax);
        // The floor is strictly below the ceiling, while ability may equal either of them.
        EXPECT_LT(a.abilityFloor, a.abilityCeiling);
        EXPECT_GE(a.abilityFloor, 0);
        EXPECT_LE(a.abilityCeiling, gc::kAbilityCeilingMax);
        EXPECT_GE(a.ability, a.abilityFloor);
        EXPECT_LE(a.ability, a.abilityCeiling);
        EXPECT_GE(a.reserve, 0);
        EXPECT_LE(a.reserve, gc::kReserveMax);
        // The breeding snapshot copies the attributes (its ability may be one higher).
        EXPECT_EQ(h.breeding.abilityCeiling, a.abilityCeiling);
        EXPECT_EQ(h.breeding.topSpeed, a.topSpeed);
        EXPECT_GE(h.breeding.ability - a.ability, 0);
        EXPECT_LE(h.breeding.ability - a.ability, 1);
    }
}

TEST_F(HorseNewbornTest, SeedAndSexSeedGiveTheNumberSexAndTier) {
    struct Case {
        int seed, sexSeed, number, sex, tier;
    };
    // The seed is reduced by 100000 before the sex seed is added: 100003 and 2 give e = 3 + 2 = 5.
    // An odd e makes a colt, and e mod 12 picks the tier: below 4 is tier 1, 4 to 8 tier 2, 9 to
    // 11 tier 3. Without the reduction 100005 would leave remainder 9 and land in tier 3.
    const Case cases[] = {
        {100003, 2, 5, gc::kSexColt, 2},     // e = 5
        {7, 1, 8, gc::kSexFilly, 2},         // e = 8
        {10, 250, 260, gc::kSexFilly, 2},    // the sex seed counts as -6: e = 4
        {99999, 1, 0, gc::kSexFilly, 2},     // e = 100000, remainder 4 by 12
        {12, 0, 12, gc::kSexFilly, 1},       // e mod 12 = 0
        {3, 0, 3, gc::kSexColt, 1},
        {4, 0, 4, gc::kSexFilly, 2},
        {8, 0, 8, gc::kSexFilly, 2},
        {9, 0, 9, gc::kSexColt, 3},
        {23, 0, 23, gc::kSexColt, 3},        // e mod 12 = 11
        {-5, 0, -5, gc::kSexColt, 1},        // a negative remainder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const horse h(c.seed, c.sexSeed, 1, 0);
        // The number adds the sex seed as an unsigned byte, unlike e: 10 and 250 give 260. The sum
        // is reduced by 100000, so 99999 and 1 give 0, and a negative seed keeps its sign.
        EXPECT_EQ(h.number, c.number);
        EXPECT_EQ(h.tail.sex, c.sex);
        EXPECT_EQ(h.attributes.tier, c.tier);
        EXPECT_EQ(h.tail.sexSeed, static_cast<uint8_t>(c.sexSeed));
        // A second birth from the same two seeds must get the same number, so the number cannot
        // depend on the random generator's state.
        const horse twin(c.seed, c.sexSeed, 1, 0);
        EXPECT_EQ(twin.number, h.number);
    }
}

TEST_F(HorseNewbornTest, NewbornTraitsStayInTheirRanges) {
    // Counts and sums gathered over all births are judged after the loop, since a single horse can
    // show a range but not an average or a frequency.
    int fillies = 0, colts = 0, tier1 = 0, tier3 = 0;
    long fillyAbility = 0, coltAbility = 0, tier1Ceiling = 0, tier3Ceiling = 0;
    int pacified = 0, wayward = 0;
    constexpr int kHorses = 3000;
    for (int seed = 1; seed <= kHorses; ++seed) {
        const horse h(seed, 0, 1, 0);
        const gc::horseAttributes& a = h.attributes;
        SCOPED_TRACE(seed);
        EXPECT_GE(a.prefTactics, 3);
        EXPECT_LE(a.prefTactics, 7);
        EXPECT_LE(h.career.characterCode, 7);
        EXPECT_LE(a.unusualBehaviour, 6);
        EXPECT_LE(a.youngOverrace, 35);
        // Zero lies outside the rolled range and is allowed separately; a value such as 40 would
        // fail.
        EXPECT_TRUE(a.battler == 0 || (a.battler >= 80 && a.battler <= 254));
        EXPECT_TRUE(a.defeatLimit == 0 || (a.defeatLimit >= 4 && a.defeatLimit <= 18));
        EXPECT_TRUE(a.schoolingNeed == 0 || (a.schoolingNeed >= 35 && a.schoolingNeed <= 74));
        EXPECT_TRUE(a.breathProbAge == 0 || (a.breathProbAge >= 2 && a.breathProbAge <= 11));
        EXPECT_LE(a.peakForm, 24);
        EXPECT_GE(a.peakFormIntensity, 1);
        EXPECT_LE(a.peakFormIntensity, 10);
        EXPECT_LE(a.build, 2);
        // Each build step moves the 20-wide ideal weight band up by 35, so build 2 gives 530 to
        // 549. The newborn then starts 15 to 29 above its own ideal weight.
        EXPECT_GE(a.idealWeight, 460 + 35 * a.build);
        EXPECT_LE(a.idealWeight, 479 + 35 * a.build);
        EXPECT_GE(a.weight - a.idealWeight, 15);
        EXPECT_LE(a.weight - a.idealWeight, 29);
        EXPECT_GE(a.lazyFactor, 1);
        EXPECT_LE(a.lazyFactor, 5);
        EXPECT_LE(a.requiresPacifier, 3);
        EXPECT_GE(a.constitution, 1);
        EXPECT_LE(a.constitution, 10);
        EXPECT_GE(a.fitness, 20);
        EXPECT_LE(a.fitness, 49);
        EXPECT_GE(a.agility, 1);
        EXPECT_LE(a.agility, 10);
        EXPECT_GE(a.improvementMature, 330);
        EXPECT_LE(a.improvementMature, 699);
        EXPECT_LE(a.stateDisposition, 3);
        EXPECT_GE(a.goingSpecific, 1);
        EXPECT_LE(a.goingSpecific, 3);
        // The trait is ruled out for horses at the top tactics value, 7, so the two fields must be
        // rolled consistently.
        if (a.pullUpInFront != 0) {
            EXPECT_LT(a.prefTactics, 7);
        }
        if (h.isFemale()) {
            ++fillies;
            fillyAbility += a.ability;
        } else {
            ++colts;
            coltAbility += a.ability;
        }
        if (a.tier == 1) {
            ++tier1;
            tier1Ceiling += a.abilityCeiling;
        } else if (a.tier == 3) {
            ++tier3;
            tier3Ceiling += a.abilityCeiling;
        }
        if (a.requiresPacifier != 0) ++pacified;
        if (a.unusualBehaviour != 0) ++wayward;
    }
    // Sex follows the seed's parity; tiers take 4, 5 and 3 of every 12 seeds.
    EXPECT_EQ(fillies, kHorses / 2);
    // The 3000 seeds make 250 full cycles of twelve, which gives 1000 horses of tier 1 and 750 of
    // tier 3.
    EXPECT_NEAR(tier1, kHorses * 4 / 12, 2);
    EXPECT_NEAR(tier3, kHorses * 3 / 12, 2);
    // Fillies start eight points lower; better tiers reach higher.
    EXPECT_LT(fillyAbility / fillies + 4, coltAbility / colts);
    EXPECT_LT(tier1Ceiling / tier1 + 20, tier3Ceiling / tier3);
    // Rare traits stay rare but appear.
    EXPECT_GT(pacified, 0);
    // The upper bounds are loose: fewer than 600 of the 3000 may need a pacifier and fewer than
    // 300 may show unusual behaviour.
    EXPECT_LT(pacified, kHorses / 5);
    EXPECT_GT(wayward, 0);
    EXPECT_LT(wayward, kHorses / 10);
}

TEST_F(HorseNewbornTest, ReserveShrinksWithShortTripsOnly) {
    horse h(5, 0, 1, 0);
    struct Case {
        int trip, keepPercent;
    };
    for (const Case c : {Case{16, 100}, Case{20, 100}, Case{10, 64}, Case{5, 34}}) {
        SCOPED_TRACE(c.trip);
        // Trips are stored in quarter furlongs, so a 10-furlong trip is 40 and the 80 used below
        // is 20 furlongs, a distance that keeps the whole reserve.
        h.attributes.prefDist[0] = static_cast<uint8_t>(4 * c.trip);
        seedRandom(99u);
        h.rollBirthReserve(0);
        const int reserve = h.attributes.reserve;
        h.attributes.prefDist[0] = 80;
        // Reseeding with the same value repeats the same base roll, so the two reserves differ by
        // the trip's effect alone.
        seedRandom(99u);
        h.rollBirthReserve(0);
        const int full = h.attributes.reserve;
        // The kept share is cut to a whole number: a full reserve of 301 at 64 percent is 192.64
        // and must come out as 192.
        EXPECT_EQ(reserve, static_cast<int>(full * (c.keepPercent / 100.0)));
        EXPECT_GE(full, 220);
        EXPECT_LE(full, 419);
    }
    h.attributes.prefDist[0] = 80;
    h.rollBirthReserve(200);   // 220 + 800 at least: held at the limit
    EXPECT_EQ(h.attributes.reserve, gc::kReserveMax);
}

TEST_F(HorseNewbornTest, InitialiseAsAgeSetsAgeGrowthAndRatings) {
    for (int round = 0; round < 200; ++round) {
        for (int age : {2, 3, 5}) {
            // Each age gets its own newborn, so growth and ratings set for one age cannot leak
            // into the next.
            horse h(round * 3 + 1, 0, 1, 0);
            h.initialiseAsAge(age, false);
            SCOPED_TRACE(age);
            EXPECT_EQ(h.age(), age);
            // Jumps ratings are checked as absent up to age three. A flat rating must exist from
            // age three on, and a two-year-old's is left unchecked because either outcome is
            // allowed.
            if (age <= 3) {
                EXPECT_EQ(h.career.rating[gc::kKindFences], gc::kUnrated);
                EXPECT_EQ(h.career.rating[gc::kKindHurdles], gc::kUnrated);
            }
            if (age > 2) {
                EXPECT_NE(h.career.rating[gc::kKindFlat], gc::kUnrated);
            }
            if (age == 5) {
                // The five-year-old has exactly three years of growth days, while younger horses
                // may have more than their full years.
                EXPECT_EQ(h.attributes.growthDays, 3 * gWorld.daysInYear());
            } else {
                EXPECT_GE(h.attributes.growthDays, (age - 2) * gWorld.daysInYear());
            }
            EXPECT_LE(h.attributes.green, 2);
        }
    }
}

TEST_F(HorseNewbornTest, SexCodesMoveOnlyForwardWithAge) {
    int gelded = 0;
    for (int round = 0; round < 600; ++round) {
        // With sex seed 0 an even seed gives a filly and an odd one a colt, so the two lines of
        // horses never mix.
        horse filly(2 * round, 0, 1, 0);
        ASSERT_EQ(filly.tail.sex, gc::kSexFilly);
        filly.initialiseAsAge(4, false);
        EXPECT_EQ(filly.tail.sex, gc::kSexFilly);
        filly.initialiseAsAge(5, false);
        EXPECT_EQ(filly.tail.sex, gc::kSexMare);

        horse colt(2 * round + 1, 0, 1, 0);
        ASSERT_EQ(colt.tail.sex, gc::kSexColt);
        colt.initialiseAsAge(3, false);
        EXPECT_TRUE(colt.tail.sex == gc::kSexColt || colt.tail.sex == gc::kSexGelding);
        // A new horse is used because the three-year-old above may already be gelded, which would
        // raise the count of geldings at four.
        horse older(2 * round + 1, 0, 1, 0);
        older.initialiseAsAge(4, false);
        EXPECT_TRUE(older.tail.sex == gc::kSexHorse || older.tail.sex == gc::kSexGelding);
        if (older.tail.sex == gc::kSexGelding) ++gelded;
    }
    // An entire four-year-old is gelded with one chance in 14 x 2.
    EXPECT_GT(gelded, 600 / 28 / 3);
    EXPECT_LT(gelded, 600 / 28 * 3);

    struct Case {
        int sex, age, after;
    };
    // The yearly step turns a filly into a mare at five and a colt into a horse at four. Unlike
    // initialiseAsAge, it has no gelding outcome for the colt here.
    const Case yearly[] = {{gc::kSexFilly, 5, gc::kSexMare}, {gc::kSexFilly, 4, gc::kSexFilly},
                           {gc::kSexColt, 4, gc::kSexHorse}, {gc::kSexColt, 3, gc::kSexColt},
                           {gc::kSexGelding, 9, gc::kSexGelding}, {gc::kSexMare, 9, gc::kSexMare}};
    for (const Case& c : yearly) {
        horse h(11, 0, 1, 0);
        h.setAge(c.age);
        h.tail.sex = c.sex;
        h.yearlyUpdate();
        EXPECT_EQ(h.tail.sex, c.after) << c.sex << " at " << c.age;
    }
}

TEST_F(HorseNewbornTest, SexQueriesFollowTheCode) {
    horse h(1, 0, 1, 0);
    struct Case {
        int code;
        bool female, male, gelding, entire;
    };
    const Case cases[] = {{1, false, true, false, true},  {2, false, true, true, false},
                          {3, false, true, false, true},  {4, true, false, false, false},
                          {5, true, false, false, false}};
    for (const Case& c : cases) {
        h.setSex(c.code);
        EXPECT_EQ(h.isFemale(), c.female) << c.code;
        EXPECT_EQ(h.isMale(), c.male) << c.code;
        EXPECT_EQ(h.isGelding(), c.gelding) << c.code;
        EXPECT_EQ(h.isEntire(), c.entire) << c.code;
        bool flags[5] = {};
        // The five arguments of sexIn stand in the order of the codes 1 to 5, so code c sets flag
        // c - 1. The inverted flags then accept the other four codes and must be refused.
        flags[c.code - 1] = true;
        EXPECT_TRUE(h.sexIn(flags[0], flags[1], flags[2], flags[3], flags[4]));
        EXPECT_FALSE(h.sexIn(!flags[0], !flags[1], !flags[2], !flags[3], !flags[4]));
    }
    h.setAge(5);
    h.makeFilly();
    EXPECT_EQ(h.tail.sex, gc::kSexMare);
    // makeColt chooses by age and by this field: with 0 a five-year-old becomes a horse, with 1
    // even a two-year-old becomes a gelding.
    h.attributes.benefitsFromGelding = 0;
    h.makeColt();
    EXPECT_EQ(h.tail.sex, gc::kSexHorse);
    h.attributes.benefitsFromGelding = 1;
    h.setAge(2);
    h.makeColt();
    EXPECT_EQ(h.tail.sex, gc::kSexGelding);
}

TEST_F(HorseNewbornTest, AgeCountsFromTheSeasonInRegionThreeAndAheadOnEarlierDays) {
    horse h(1, 0, 1, 0);
    h.setAge(4);
    gGame.today = 100;
    // Day 50 has already passed on day 100, so it is taken as next year's and the horse is a year
    // older; today and later days count in the current year.
    EXPECT_EQ(h.ageOnDay(50), 5);
    EXPECT_EQ(h.ageOnDay(100), 4);
    EXPECT_EQ(h.ageOnDay(200), 4);
    EXPECT_EQ(h.ageInYear(gGame.yearNumber + 3), 7);
    gGame.homeRegion = 3;
    // In region 3 the season count replaces the year number. It is set two ahead, so the age is 4
    // + 2 = 6, and an earlier day no longer adds a year.
    gGame.seasonCount = gGame.yearNumber + 2;
    EXPECT_EQ(h.age(), 6);
    EXPECT_EQ(h.ageOnDay(50), 6);
}

TEST_F(HorseNewbornTest, CopiesOwnTheirLegendDataAndTag) {
    horse source(3, 0, 1, 0);
    source.setName("Original", false);
    source.legendData = std::make_unique<gc::legendData>();
    source.legendData->startAge = 4;
    source.creatorTag = std::make_unique<gc::creatorTag>("Pat", "ID1");
    horse copy(source);
    ASSERT_NE(copy.legendData, nullptr);
    EXPECT_NE(copy.legendData.get(), source.legendData.get());
    // Writing through the copy would change the source too if both held the same object.
    copy.legendData->startAge = 9;
    EXPECT_EQ(source.legendData->startAge, 4);
    ASSERT_NE(copy.creatorTag, nullptr);
    EXPECT_NE(copy.creatorTag.get(), source.creatorTag.get());
    EXPECT_STREQ(copy.creatorTag->playerName(), "Pat");

    // Detaching drops the copy's name, legend data and tag but must leave the source's name
    // intact.
    copy.detachOwned();
    EXPECT_EQ(copy.legendData, nullptr);
    EXPECT_EQ(copy.creatorTag, nullptr);
    EXPECT_EQ(copy.nameOrNull(), nullptr);
    EXPECT_EQ(source.name, "Original");
    copy.copyOwnedFrom(source);
    EXPECT_EQ(copy.name, "Original");
    ASSERT_NE(copy.legendData, nullptr);
    // The value is the source's 4 and not the 9 written earlier, so the data was copied afresh.
    EXPECT_EQ(copy.legendData->startAge, 4);
}

TEST_F(HorseNewbornTest, ReincarnatedHorseIsFreshAtTheAskedAge) {
    horse h(21, 0, 1, 0);
    h.legendData = std::make_unique<gc::legendData>();
    // These leftovers of the first life must be gone afterwards, as must the legend data.
    h.career.wins[0] = 5;
    h.raceRecord[3] = 4;
    h.reincarnate(4, "Second Life", true);
    EXPECT_EQ(h.age(), 4);
    EXPECT_EQ(h.name, "Second Life");
    EXPECT_EQ(h.legendData, nullptr);
    EXPECT_EQ(h.career.wins[0], 0);
    EXPECT_EQ(h.raceRecord[3], 0);
    EXPECT_NE(h.tail.sex, gc::kSexColt);   // an entire four-year-old is a horse or a gelding
}

TEST_F(HorseNewbornTest, ReincarnatedHorsesKeepRealFlatAndJumpsTrips) {
    // Reincarnation hands its creation option 1 to the trip roll; that is no trip of 1 furlong,
    // so its horses get trips in the same ranges as ordinary newborns.
    int shortest[3] = {255, 255, 255};
    for (int seed = 0; seed < 300; ++seed) {
        const horse h(seed * 53 + 7, seed % 5, 1, 0);
        for (int k = 0; k < 3; ++k) shortest[k] = std::min<int>(shortest[k], h.attributes.prefDist[k]);
    }
    for (int seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        // The same seeds as in the first loop are used, so both groups start from the same
        // numbers, sexes and tiers.
        horse h(seed * 53 + 7, seed % 5, 1, 0);
        h.reincarnate(3, "Again", seed % 2 == 0);
        EXPECT_GE(h.attributes.prefDist[gc::kKindFlat], shortest[gc::kKindFlat]);
        // The jumps trips follow the flat trip; a 1-furlong flat trip would give 2..5 furlongs.
        for (int k : {gc::kKindFences, gc::kKindHurdles})
            EXPECT_GE(h.attributes.prefDist[k], shortest[k] * 3 / 4) << "kind " << k;
    }
}

}  // namespace
