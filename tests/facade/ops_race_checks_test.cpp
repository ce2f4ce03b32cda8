// Race-type checks, placings, age groups and the small fixed tables of the facade.
#include <gtest/gtest.h>

#include "facade/ops/race_checks.h"
#include "model/racing/race.h"

namespace {

using namespace facadeops;

TEST(OpsRaceChecks, PlacesWidenWithTheFieldAndInBigRatedHandicaps) {
    constexpr int kRated = 10;
    constexpr int kListed = 23;
    struct Case {
        int position, runners, type, result;
    };
    const Case cases[] = {
        {1, 3, kListed, 0},  {2, 4, kListed, 2},  {2, 5, kListed, 1},  {3, 6, kListed, 2},
        {3, 8, kListed, 1},  {4, 8, kListed, 2},  {4, 16, kRated, 1},  {4, 15, kRated, 2},
        {4, 16, kListed, 2}, {5, 20, kRated, 2},  {2, 16, kRated, 1},  {1, 1, kRated, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeResult(c.position, c.runners, c.type), c.result)
            << c.position << " of " << c.runners << " type " << c.type;
}

TEST(OpsRaceChecks, TypeChecksOnRecordsAndTypes) {
    struct Case {
        bool (*check)(const gc::race*);
        std::initializer_list<int> trueTypes;
    };
    const Case cases[] = {
        {isClaimer, {28}},         {isConditions, {24}},      {isGroupRace, {25, 26, 27}},
        {isHunterChase, {39}},     {isType36or37, {36, 37}},  {isType34or35, {34, 35}},
        {isType33, {33}},          {isListed, {23}},          {isMaiden, {1}},
        {isBumperRace, {38}},      {isSeller, {29}},
    };
    gc::race r;
    for (const Case& c : cases) {
        for (int type = 0; type <= 40; ++type) {
            r.raceType = type;
            bool expected = false;
            for (int t : c.trueTypes) expected = expected || t == type;
            EXPECT_EQ(c.check(&r), expected) << "type " << type;
        }
        EXPECT_FALSE(c.check(nullptr));
    }
    for (int type = 0; type <= 40; ++type) {
        r.raceType = type;
        EXPECT_EQ(isRatedHandicap(&r), type >= 2 && type <= 22) << type;
        EXPECT_EQ(isRatedHandicapType(type), type >= 2 && type <= 22) << type;
        EXPECT_EQ(isGroupType(type), type >= 25 && type <= 27) << type;
    }
    EXPECT_TRUE(isType34(34));
    EXPECT_FALSE(isType34(35));
}

TEST(OpsRaceChecks, MixedSexesNeedAMaleAndAnotherFlag) {
    gc::race r;
    r.sexAllowed = {1, 0, 0, 1, 0};
    EXPECT_TRUE(hasMixedSexes(&r));
    r.sexAllowed = {1, 1, 0, 0, 0};
    EXPECT_FALSE(hasMixedSexes(&r));
    r.sexAllowed = {0, 0, 1, 1, 1};
    EXPECT_FALSE(hasMixedSexes(&r));
    r.sexAllowed = {0, 1, 0, 0, 1};
    EXPECT_TRUE(hasMixedSexes(&r));
    EXPECT_FALSE(hasMixedSexes(nullptr));
}

TEST(OpsRaceChecks, AgeGroupsAndSmallTables) {
    struct Case {
        int age, group;
        bool fits;
    };
    const Case cases[] = {{2, 1, true}, {3, 1, false}, {5, 4, true}, {2, 5, true}, {4, 5, false},
                          {4, 6, true}, {5, 6, false}, {3, 7, true}, {2, 7, false}, {9, 14, false},
                          {10, 14, true}, {1, 0, true}, {12, 15, true}};
    for (const Case& c : cases) EXPECT_EQ(ageFitsGroup(c.age, c.group), c.fits) << c.age << " in " << c.group;

    EXPECT_EQ(noneToZero(-1), 0);
    EXPECT_EQ(noneToZero(-2), -2);
    EXPECT_EQ(noneToZero(7), 7);
    for (int going = 0; going <= 12; ++going) EXPECT_EQ(isAllWeatherGoing(going), going >= 8 && going <= 10);
    for (int sex = 0; sex <= 6; ++sex) EXPECT_EQ(isFemaleSexCode(sex), sex == 4 || sex == 5);
    const DistanceLimits d = distanceLimits();
    EXPECT_EQ(d.flatShortest, 5);
    EXPECT_EQ(d.flatLongest, 20);
    EXPECT_EQ(d.jumpsShortest, 16);
    EXPECT_EQ(d.jumpsLongest, 36);

    const int horses[][4] = {{2, 1, 5}, {2, 3, 2}, {2, 2, 3}, {4, 1, 5}, {3, 1, 8}, {3, 3, 3}, {3, 2, 5}, {7, 1, 0}};
    for (const auto& h : horses) EXPECT_EQ(startingHorseCount(h[0], h[1]), h[2]) << h[0] << "/" << h[1];

    const int record = 0;
    const int groups[][3] = {{25, 1, 1}, {31, 1, 1}, {1, 4, 2}, {35, 4, 2}, {10, 2, 2}, {22, 2, 2}, {2, 7, 7},
                             {5, 6, 6},  {9, 2, 2},  {23, 1, 1}, {33, 1, 1}, {24, 3, 2}, {39, 4, 3}, {28, 7, 7}};
    for (const auto& g : groups) {
        EXPECT_EQ(raceTypeGroup(g[0], nullptr), g[1]) << g[0];
        EXPECT_EQ(raceTypeGroup(g[0], &record), g[2]) << g[0];
    }
}

}  // namespace
