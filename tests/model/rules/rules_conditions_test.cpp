// Racing rules on ages, packed entry conditions, entry limits, placings and the race filter.
#include "model/rules/racing_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(RulesAges, AgeCodesAdmitTheirAges) {
    struct Case {
        int code;
        std::vector<int> admitted;  // among ages 1..12
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, {2}}, {2, {3}}, {3, {4}}, {4, {5}},
        {5, {1, 2, 3}},
        {6, {3, 4}},
        {7, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {8, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {14, {10, 11, 12}},
        // Only the low byte of the code counts.
        {256 + 2, {3}},
    };
    for (const Case& c : cases)
        for (int age = 1; age <= 12; ++age) {
            const bool expected =
                std::find(c.admitted.begin(), c.admitted.end(), age) != c.admitted.end();
            EXPECT_EQ(gRules.ageCodeAllows(age, c.code), expected)
                << "age " << age << " code " << c.code;
        }
}

TEST(RulesAges, FitsCodeDiffersForYoungAgesAndUnknownCodes) {
    // Code 5 lets a yearling through ageCodeAllows but not ageFitsCode.
    EXPECT_TRUE(gRules.ageCodeAllows(1, 5));
    EXPECT_FALSE(gRules.ageFitsCode(1, 5));
    EXPECT_TRUE(gRules.ageFitsCode(2, 5));
    EXPECT_TRUE(gRules.ageFitsCode(3, 5));
    EXPECT_FALSE(gRules.ageFitsCode(4, 5));
    // Codes above 14 admit everyone, where ageCodeAllows reads them as "at least code - 4".
    EXPECT_TRUE(gRules.ageFitsCode(3, 15));
    EXPECT_FALSE(gRules.ageCodeAllows(3, 15));
    for (int code : {1, 2, 6, 7, 14})
        for (int age = 1; age <= 12; ++age)
            EXPECT_EQ(gRules.ageFitsCode(age, code), gRules.ageCodeAllows(age, code));
}

TEST(RulesAges, MixedAgeAndYoungCodes) {
    for (int code = 0; code <= 14; ++code) {
        // From code 9 on ("at least 5 years") only one of the ages 2..5 is left.
        const bool mixed = code == 0 || (code >= 5 && code <= 8);
        EXPECT_EQ(gRules.isMixedAgeCode(code), mixed) << code;
        EXPECT_EQ(gRules.ageCodeAdmitsTwoYearOlds(code), code == 0 || code == 1 || code == 5)
            << code;
        EXPECT_EQ(gRules.ageCodeIsYoungOnly(code), code == 1 || code == 2 || code == 5) << code;
    }
    // Only the low byte counts: 256 + 6 is the three- and four-year-olds' code.
    EXPECT_TRUE(gRules.isMixedAgeCode(256 + 6));
}

TEST(RulesConditions, UnpacksEveryField) {
    struct Case {
        int code, maxWins, maxRuns, mustHaveRun, notWonClass, notWonGroup;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {21234, 3, 4, 1, 2, 2},
        {1000, 0, 0, 1, 0, 0},
        {7, 0, 7, 0, 0, 0},
        {10, 1, 0, 0, 0, 0},
        {90, 9, 0, 0, 0, 0},
        {300, 0, 0, 0, 3, 0},
        {999, 9, 9, 0, 7, 0},        // the class field stops at 7
        {10000, 0, 0, 0, 0, 1},
        {90000, 0, 0, 0, 0, 3},      // the group field stops at 3
        {31101, 0, 1, 1, 1, 3},
        {-5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int maxWins = -1, maxRuns = -1, notWonClass = -1, notWonGroup = -1;
        std::uint8_t mustHaveRun = 99;
        gRules.unpackConditionCode(c.code, maxWins, maxRuns, mustHaveRun, notWonClass,
                                   notWonGroup);
        EXPECT_EQ(maxWins, c.maxWins) << c.code;
        EXPECT_EQ(maxRuns, c.maxRuns) << c.code;
        EXPECT_EQ(mustHaveRun, c.mustHaveRun) << c.code;
        EXPECT_EQ(notWonClass, c.notWonClass) << c.code;
        EXPECT_EQ(notWonGroup, c.notWonGroup) << c.code;
    }
}

TEST(RulesEntryLimits, EntriesByFeatureDistanceAndType) {
    struct Case {
        int featureRef;
        float distance;
        int type, expected;
    };
    const Case cases[] = {
        {0, 35.5f, 2, 30},   // no feature reference: always 30
        {0, 8.0f, 27, 30},
        {4, 35.5f, 24, 50},  // the marathon feature race
        {4, 35.5f, 10, 50},
        {4, 35.0f, 24, 30},
        {4, 12.0f, 10, 40},  // rated handicap
        {4, 12.0f, 31, 40},  // group handicap
        {4, 12.0f, 33, 30},  // a listed handicap is neither
        {4, 12.0f, 27, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.maxEntriesFor(c.featureRef, c.distance, c.type), c.expected)
            << c.featureRef << " " << c.distance << " " << c.type;
    EXPECT_EQ(gRules.maxEntriesOfType(2), 40);
    EXPECT_EQ(gRules.maxEntriesOfType(32), 40);
    EXPECT_EQ(gRules.maxEntriesOfType(35), 30);
    EXPECT_EQ(gRules.maxEntriesOfType(0), 30);
}

TEST(RulesEntryLimits, DeclaredFieldLimit) {
    struct Case {
        int layoutLimit, featureRef;
        float distance;
        int gradeByte, expected;
    };
    const Case cases[] = {
        {0, 0, 8.0f, 0, 30},     // a layout without a limit takes 30
        {20, 0, 8.0f, 0, 20},
        {20, 0, 8.0f, 4, 20},    // grade bytes below 5 carry no limit
        {20, 0, 8.0f, 5, 1},
        {20, 0, 8.0f, 16, 12},
        {20, 0, 8.0f, 24, 20},   // its own limit may not exceed the layout's
        {20, 0, 8.0f, 25, 20},
        {0, 0, 8.0f, 34, 30},
        {20, 3, 35.5f, 10, 40},  // the marathon feature race declares 40 whatever the layout
        {20, 0, 35.5f, 0, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.declaredFieldLimitFor(c.layoutLimit, c.featureRef, c.distance,
                                               c.gradeByte),
                  c.expected)
            << c.layoutLimit << " " << c.featureRef << " " << c.gradeByte;
    // The marathon takes more entries than it declares.
    EXPECT_EQ(gRules.maxEntriesFor(3, 35.5f, 24), 50);
}

TEST(RulesPlacings, EachWayPlacesGrowWithTheField) {
    struct Case {
        int runners;
        int lastPaidPlace;
    };
    const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {15, 3}, {16, 4}, {40, 4}};
    for (const Case& c : cases)
        for (int position = 0; position <= 6; ++position)
            EXPECT_EQ(gRules.isEachWayPlace(position, c.runners),
                      position >= 1 && position <= c.lastPaidPlace)
                << "position " << position << " of " << c.runners;
}

TEST(RulesPlacings, PlacingClass) {
    struct Case {
        int position, runners, type, expected;
    };
    const Case cases[] = {
        {1, 3, 24, 0},  {1, 20, 10, 0},
        {2, 4, 24, 2},  {5, 20, 10, 2},             // small fields and positions past 4
        {2, 5, 24, 1},  {3, 7, 24, 2},              // 5..7 runners: only second
        {2, 8, 24, 1},  {3, 8, 24, 1}, {4, 8, 24, 2},
        {4, 16, 10, 1}, {3, 16, 10, 1},             // big rated handicap: 2..4
        {4, 16, 24, 2}, {4, 16, 30, 2},             // other big fields: only 2 and 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.placingClass(c.position, c.runners, c.type), c.expected)
            << c.position << " of " << c.runners << " type " << c.type;
    // Fourth of 16 in a conditions race: paid each way, yet placing class 2.
    EXPECT_TRUE(gRules.isEachWayPlace(4, 16));
    EXPECT_EQ(gRules.placingClass(4, 16, 24), 2);
}

TEST(RulesPlacings, NearLast) {
    struct Case {
        int runners, firstNearLast;
    };
    const Case cases[] = {{1, 1}, {4, 4}, {5, 4}, {7, 6}, {8, 6}, {15, 13}, {16, 13}, {30, 27}};
    for (const Case& c : cases)
        for (int position = 1; position <= c.runners; ++position)
            EXPECT_EQ(gRules.isNearLast(position, c.runners), position >= c.firstNearLast)
                << position << " of " << c.runners;
}

TEST(RulesFilter, CategoriesSelectTheirRaces) {
    struct Case {
        int category, type, featureRef;
        bool expected;
    };
    const Case cases[] = {
        {1, 29, 0, true},  {1, 28, 0, false}, {2, 28, 0, true},  {3, 1, 0, true},
        {4, 2, 0, true},   {4, 22, 0, true},  {4, 30, 0, false}, {5, 23, 0, true},
        {5, 33, 0, true},  {6, 24, 0, true},  {7, 27, 0, true},  {7, 25, 0, true},
        {7, 32, 0, false}, {8, 34, 0, true},  {8, 35, 0, false}, {9, 38, 0, true},
        {10, 1, 7, true},  {10, 27, 0, false}, {0, 1, 7, false}, {11, 29, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.typeMatchesFilter(c.category, c.type, c.featureRef), c.expected)
            << c.category << " " << c.type << " " << c.featureRef;
}

TEST(RulesFilter, BelowSix) {
    EXPECT_TRUE(gRules.isBelowSix(5));
    EXPECT_TRUE(gRules.isBelowSix(-1));
    EXPECT_FALSE(gRules.isBelowSix(6));
}

}  // namespace
