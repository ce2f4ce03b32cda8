// A horse's sale value over a table of horses, the trainers' valuations built on it, the class
// score of the betting market, the out-of-form tests and the condition text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"

namespace {

using caretest::CareWorld;
using gc::horse;

class ValueTest : public CareWorld {
protected:
    // A four-year-old colt of the given tier that has run over jumps only (so it is not
    // unraced) with empty form strings and no record: its value score is plain arithmetic.
    static horse raced(int tier, int age = 4, int rating = gc::kUnrated) {
        horse h = blank(age);
        h.attributes.tier = static_cast<uint8_t>(tier);
        h.career.daysSinceRun[1] = 30;
        h.career.rating[0] = rating;
        return h;
    }
};

TEST_F(ValueTest, SaleValueOverATableOfHorses) {
    struct Case {
        const char* what;
        std::function<horse()> make;
        int low, high;   // the value's bounds under any draws (hand-worked)
    } cases[] = {
        // h = -10 - 10 + 24 + 0..3; v = h x 1000 + 400 + 0..1999; E = 0.85 (v + 0..499).
        {"plain tier 1", [] { return raced(1); }, 3700, 8300},
        // h = 24 - 4 + 60 + 30..39 + 100..149: a 110-rated horse.
        {"rated 110", [] { return raced(2, 4, 110); }, 178800, 231800},
        // h = 12 - 4 + 40 = 48 less a quarter from 5, a quarter from 9, a third from 12 and 14.
        {"rated 90 at 11", [] { return raced(2, 11, 90); }, 23200, 27000},
        {"rated 90 at 12", [] { return raced(2, 12, 90); }, 15600, 19300},
        {"rated 90 at 14", [] { return raced(2, 14, 90); }, 10500, 14200},
        {"gelding at 11",
         [] {
             horse h = raced(2, 11, 90);
             h.tail.sex = gc::kSexGelding;
             return h;
         },
         18100, 21900},
        // A negative score is worth almost nothing; a low rating halves it.
        {"rated 40", [] { return raced(1, 4, 40); }, 500, 1600},
        // A two-year-old that has run: h = 36 - 4 + 32 + 0..3, then the young lift; E x 1.5.
        {"raced two-year-old",
         [] {
             horse h = raced(2, 2);
             h.career.daysSinceRun[0] = 10;
             return h;
         },
         131700, 142500},
        // Prize money from 800000 on: E x 3 + P / 5.
        {"big prize winner",
         [] {
             horse h = raced(1);
             h.career.prizeMoney[0] = 1000000;
             return h;
         },
         3 * 3700 + 200000, 3 * 8300 + 200000},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 150; ++seed) {
            seedRandom(seed);
            const int v = c.make().saleValue();
            ASSERT_GE(v, c.low) << c.what << " seed " << seed;
            ASSERT_LE(v, c.high) << c.what << " seed " << seed;
        }
    }
}

TEST_F(ValueTest, AnUnracedTwoYearOldOfTheTopTierIsWorthItsPromise) {
    // h = 72 + 12 + 32 + 0..3 = 116..119; lifted to 184..188 and tripled; E x 1.8 or x 2.8 and
    // no prize-money or rating step.
    int low = 0, high = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        seedRandom(seed);
        horse h = blank(2);
        h.attributes.tier = 3;
        const int v = h.saleValue();
        if (v >= 845100 && v <= 873200) ++low;
        else if (v >= 1314600 && v <= 1358300) ++high;
        else FAIL() << v;
    }
    EXPECT_NEAR(low / 300.0, 0.5, 0.1);
    EXPECT_GT(high, 0);
}

TEST_F(ValueTest, AnAilmentThatLastsCutsTheValueToAnEighthOrLess) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        horse healthy = raced(2, 5, 85);
        horse lame = healthy;
        lame.attributes.ailment = 11;
        lame.attributes.ailmentDays = static_cast<uint8_t>(seed % 2 == 0 ? 254 : 255);
        horse shortIll = healthy;
        shortIll.attributes.ailment = 3;
        shortIll.attributes.ailmentDays = 10;
        seedRandom(seed);
        const int e = healthy.saleValue();
        seedRandom(seed);
        const int cut = lame.saleValue();
        seedRandom(seed);
        EXPECT_EQ(shortIll.saleValue(), e);   // a passing ailment costs nothing
        ASSERT_GE(cut, e / 12) << seed;
        ASSERT_LE(cut, e / 8) << seed;
    }
}

TEST_F(ValueTest, TrainersValueTheirHorsesFromTheSaleValue) {
    horse* h = addHorse(41);
    h->setAge(4);
    h->attributes.tier = 2;
    h->career.flatForm[0] = '\0';
    h->career.jumpsForm[0] = '\0';
    h->career.daysSinceRun[1] = 30;
    h->career.rating[0] = 110;
    h->clearRaceRecord();
    gc::trainer::clearOfferCache();
    const int32_t offer = ai->offerPrice(h, false);
    // 0.75 or 0.85 of a value of 178800..231800, in steps of 500.
    EXPECT_GE(offer, 134000);
    EXPECT_LE(offer, 197000);
    EXPECT_EQ(offer % 500, 0);
    // A fixed price source still takes the sale value's place.
    gc::trainer::setSaleValueSource([](const gc::horse&) -> int32_t { return 10000; });
    gc::trainer::clearOfferCache();
    const int32_t fixed = ai->offerPrice(h, false);
    EXPECT_TRUE(fixed == 8500 || fixed == 7500) << fixed;
    gc::trainer::setSaleValueSource(nullptr);
    gc::trainer::clearOfferCache();
}

TEST_F(ValueTest, ClassScoreByRaceTypeAndRecord) {
    using R = gc::racingRules;
    // A record of one result: result 1 a win, 2 a place, 0 a run; the race type and whether
    // it was a feature race.
    struct Record {
        int result, raceType;
        bool feature;
    };
    struct Case {
        int raceType;
        Record record;
        int score;
    } cases[] = {
        {R::kMaiden, {1, R::kGroup1, true}, 10},   // the win weight is 0
        {R::kMaiden, {2, R::kGroup1, true}, 1},    // 10 - 6 - 3
        {R::kMaiden, {2, R::kGroup2, false}, 5},   // level 2: -6 / 2 - 6 / 3
        {R::kNovice, {2, R::kListed, false}, 6},
        {R::kBumper, {0, R::kListed, false}, 8},
        {R::kMaiden, {2, 10, true}, 6},            // a placed feature handicap
        {R::kMaiden, {0, 0, false}, 10},
        {2, {1, R::kGroup1, true}, 1},             // 10 - 12, the best the scale holds
        {2, {1, R::kGroup3, false}, 6},            // -8 / 3 - 8 / 3
        {R::kSeller, {1, R::kListed, false}, 5},
        {2, {1, 10, true}, 7},                     // a feature handicap win
        {2, {2, 10, true}, 8},
        {10, {2, R::kGroup1, false}, 4},           // -5 - 5 / 3
        {22, {2, R::kListed, false}, 7},
        {22, {0, R::kListed, false}, 9},
        {R::kGroup1, {1, R::kGroup1, true}, 1},
        {R::kGroup1, {2, R::kGroup2, true}, 4},
        {R::kListed, {1, R::kGroup2, false}, 4},
        {R::kGroup3Handicap, {2, R::kGroup3, false}, 8},
        {R::kConditions, {1, R::kListed, false}, 7},
        {R::kListedHandicap, {2, R::kListed, false}, 8},
        {R::kGroup2, {0, 0, false}, 10},
        {7, {1, R::kGroup1, true}, 10},            // the handicaps between are not scored
    };
    for (const Case& c : cases) {
        horse h = blank();
        if (c.record.raceType != 0) h.recordRaceResult(c.record.result, c.record.raceType, c.record.feature, 0);
        EXPECT_EQ(h.raceClassScore(c.raceType, 0, 0), c.score) << c.raceType << " after " << c.record.raceType;
        EXPECT_EQ(h.raceClassScore(c.raceType, 0, 1), 10);   // nothing over jumps
    }
}

TEST_F(ValueTest, OutOfForm) {
    struct Case {
        const char* flat;
        const char* jumps;
        int flatDays, jumpsDays;
        double longShare, shortShare;   // how often each test answers true
    } cases[] = {
        {"", "", -1, -1, 0, 0},                     // never ran
        {"0", "", 5, -1, 0, 0},                     // one figure says nothing
        {"00000000", "", 5, -1, 1, 1},
        {"PFUR00-0", "", 5, -1, 1, 1},              // letters count as unplaced
        {"11111111", "", 5, -1, 0, 0},
        {"0000", "", 5, -1, 1.0 / 3, 1},
        {"00", "", 5, -1, 0, 0.5},
        {"11111111", "00000000", 50, 10, 1, 1},     // the jumps ran last
        {"00000000", "11111111", 10, 50, 1, 1},
        {"44444444", "", 5, -1, (1.0 / 8 + 1.0 / 16 + 1.0 / 32) / 3, -1},
    };
    for (const Case& c : cases) {
        horse h = blank();
        std::strcpy(h.career.flatForm, c.flat);
        std::strcpy(h.career.jumpsForm, c.jumps);
        h.career.daysSinceRun[0] = c.flatDays;
        h.career.daysSinceRun[1] = c.jumpsDays;
        constexpr int kAsks = 3000;
        int longTrue = 0, shortTrue = 0;
        for (int i = 0; i < kAsks; ++i) {
            if (h.outOfForm()) ++longTrue;
            if (h.outOfFormShort()) ++shortTrue;
        }
        EXPECT_NEAR(longTrue / double(kAsks), c.longShare, 0.03) << c.flat << "/" << c.jumps;
        if (c.shortShare >= 0) {
            EXPECT_NEAR(shortTrue / double(kAsks), c.shortShare, 0.03) << c.flat << "/" << c.jumps;
        }
    }
}

class ConditionTextTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("T" + std::to_string(n)).c_str());
    }
    void TearDown() override {
        clearModelTexts();
        ValueTest::TearDown();
    }
    static int textOf(const horse& h) { return std::stoi(std::string(h.conditionText()).substr(1)); }
};

TEST_F(ConditionTextTest, TextsFromAilmentsFitnessFreshnessAndCondition) {
    struct Case {
        int ailment, freshness, condition, fitness;
        int low, high;
    } cases[] = {
        {3, 7000, 80, 60, 1289, 1289},   // ailments by severity
        {1, 7000, 80, 60, 1290, 1290},
        {9, 7000, 80, 60, 1291, 1291},
        {0, 7000, 80, 57, 897, 898},     // full value: by fitness
        {0, 7000, 80, 53, 899, 899},
        {0, 7000, 80, 37, 900, 900},
        {0, 7000, 80, 25, 901, 901},
        {0, 7000, 80, 24, 902, 902},
        {0, 600, 70, 60, 903, 903},      // tired
        {0, 300, 80, 60, 904, 904},
        {0, 7000, 50, 60, 905, 905},     // fresh, fully fit, low condition
        {0, 7000, 70, 60, 906, 906},
        {0, 7000, 50, 50, 907, 907},
        {0, 7000, 50, 40, 908, 908},
        {0, 7000, 70, 50, 909, 909},
        {0, 7000, 70, 40, 910, 910},
    };
    for (const Case& c : cases) {
        horse h = blank();
        h.attributes.ailment = static_cast<uint8_t>(c.ailment);
        h.attributes.ailmentDays = c.ailment != 0 ? 10 : 0;
        h.attributes.freshness = c.freshness;
        h.attributes.condition = static_cast<uint8_t>(c.condition);
        h.attributes.fitness = static_cast<uint8_t>(c.fitness);
        const int t = textOf(h);
        EXPECT_GE(t, c.low) << c.ailment << "/" << c.freshness << "/" << c.condition << "/" << c.fitness;
        EXPECT_LE(t, c.high) << c.ailment << "/" << c.freshness << "/" << c.condition << "/" << c.fitness;
    }
    horse raced = blank();
    raced.attributes.youngOverrace = 4;
    raced.attributes.playerRuns = 3;
    EXPECT_EQ(textOf(raced), 912);
    horse odd = blank();
    odd.attributes.unusualBehaviour = 6;
    odd.attributes.behaviourIntensity = 200;
    EXPECT_EQ(textOf(odd), 913);
}

}  // namespace
