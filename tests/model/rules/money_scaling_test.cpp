// Money units, region money scaling and conversion, prize shares and the number scales.
#include "model/betting/money_units.h"
#include "model/rules/racing_rules.h"
#include "rules_test_world.h"

#include <gtest/gtest.h>

namespace {

using MoneyTest = rulestest::RulesWorld;

// Mode 7 counts in hundredths and the other modes in whole units, so 62.5 becomes 6250 in mode 7
// and 62 elsewhere, and 0.92 drops to 0 outside mode 7.
TEST_F(MoneyTest, UnitsArePenceOnlyInTheBettingMode) {
    struct Case {
        int mode;
        int units5;
        int units092, units625;
    };
    const Case cases[] = {{7, 500, 92, 6250}, {0, 5, 0, 62}, {5, 5, 0, 62}, {3, 5, 0, 62}};
    for (const Case& c : cases) {
        gGame.gameMode = c.mode;
        EXPECT_EQ(moneyUnits(5), c.units5) << c.mode;
        EXPECT_EQ(moneyUnitsFloat(0.92f), c.units092) << c.mode;
        EXPECT_EQ(moneyUnitsFloat(62.5f), c.units625) << c.mode;
        EXPECT_EQ(moneyUnitsFloat(-1.5f), c.mode == 7 ? -150 : -1) << c.mode;  // toward zero
    }
}

// The factor follows the home region: 1.7 for region 2, 2 for regions 3 and 5, and 1 for regions 1
// and 4.
TEST_F(MoneyTest, ScaleMoneyByHomeRegion) {
    struct Case {
        int home, amount, expected;
    };
    // The odd amount pins the rounding: 333 * 1.7 = 566.1 gives 566. A negative amount is scaled
    // like a positive one and keeps its sign.
    const Case cases[] = {{1, 1000, 1000}, {2, 1000, 1700}, {3, 1000, 2000}, {4, 1000, 1000},
                          {5, 1000, 2000}, {2, 333, 566},   {3, -40, -80},   {2, 0, 0}};
    for (const Case& c : cases) {
        gGame.homeRegion = c.home;
        EXPECT_EQ(gRules.scaleMoney(c.amount), c.expected) << c.home << " " << c.amount;
    }
}

TEST_F(MoneyTest, ConvertMoneyTableByHomeAndSourceRegion) {
    // 10000 stated in the source region's money, in the home region's money.
    struct Case {
        int home, source, expected;
    };
    // The rates are rounded and do not all invert each other. 10000 from region 1 is 16700 in
    // region 2, but 16700 taken back at 0.6 is 10020, so a round trip can change an amount. Source
    // 0 reads like source 1 for home region 3.
    const Case cases[] = {
        {1, 1, 10000}, {1, 2, 6000},  {1, 3, 6000},  {1, 4, 8000},  {1, 5, 10000},
        {2, 1, 16700}, {2, 2, 10000}, {2, 3, 10000}, {2, 4, 13300}, {2, 5, 10000},
        {4, 1, 12500}, {4, 2, 7500},  {4, 3, 7500},  {4, 4, 10000}, {4, 5, 12500},
        {3, 1, 16700}, {3, 2, 10000}, {3, 3, 10000}, {3, 4, 13300}, {3, 0, 16700},
        {6, 1, 16700}, {6, 4, 13300},
    };
    for (const Case& c : cases) {
        gGame.homeRegion = c.home;
        // The source region comes first and the amount second; both are ints, so swapping them
        // would still compile.
        EXPECT_EQ(gRules.convertMoney(c.source, 10000), c.expected)
            << "home " << c.home << " source " << c.source;
    }
}

TEST_F(MoneyTest, ConversionsThroughSinglePrecisionRoundLargeAmounts) {
    // 16777217 is the first whole number that single precision cannot hold.
    constexpr int kLarge = 16777217;
    gGame.homeRegion = 2;
    EXPECT_EQ(gRules.convertMoney(2, kLarge), kLarge);      // plain
    // Regions 2 and 3 stand at par, yet the amount still passes through a float, where 16777217
    // becomes 16777216. Only equal regions return the amount untouched.
    EXPECT_EQ(gRules.convertMoney(3, kLarge), kLarge - 1);  // through float
    gGame.homeRegion = 3;
    EXPECT_EQ(gRules.convertMoney(3, kLarge), kLarge);
    EXPECT_EQ(gRules.convertMoney(2, kLarge), kLarge - 1);
    // Home region 3's 1.67 from region 1 is applied in double precision.
    EXPECT_EQ(gRules.convertMoney(1, 100000000), 167000000);
}

TEST_F(MoneyTest, PrizeShares) {
    struct Case {
        int place, prize, expected;
    };
    // The five shares of 60, 23, 10, 5 and 2 percent add up to the whole prize, but each is cut to
    // a whole number: 23 % of 999 is 229.77 and pays 229, and 2 % of 49 is 0.98 and pays nothing.
    const Case cases[] = {{1, 1000, 600}, {2, 1000, 230}, {3, 1000, 100}, {4, 1000, 50},
                          {5, 1000, 20},  {2, 999, 229},  {5, 49, 0},     {1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gRules.prizeShare(c.place, c.prize), c.expected) << c.place << " " << c.prize;
    for (int place : {0, 6, -1}) EXPECT_EQ(gRules.prizeShare(place, 1000), 0) << place;
}

TEST_F(MoneyTest, PercentagesAndScales) {
    // The whole comes first and the part second: 50 is 25 % of 200.
    EXPECT_FLOAT_EQ(gRules.percent(200, 50), 25.0f);
    EXPECT_FLOAT_EQ(gRules.percent(3, 1), 100.0f / 3.0f);
    EXPECT_NEAR(static_cast<double>(gRules.percentOfFloats(8.0f, 2.0f)), 25.0, 1e-12);
    // Jumps ratings are stretched by 180/140, so 100 gives 128.57, cut to 128. Without the flag
    // the rating passes unchanged.
    EXPECT_EQ(gRules.jumpsRatingScale(140, true), 180);
    EXPECT_EQ(gRules.jumpsRatingScale(70, true), 90);
    EXPECT_EQ(gRules.jumpsRatingScale(100, true), 128);
    EXPECT_EQ(gRules.jumpsRatingScale(140, false), 140);
    EXPECT_EQ(gRules.quarterFurlongs(7.5f), 30);
    // 5.3 * 4 = 21.2, cut to 21.
    EXPECT_EQ(gRules.quarterFurlongs(5.3f), 21);
    EXPECT_EQ(gRules.doubled(2.7f), 5);
    EXPECT_FLOAT_EQ(gRules.halved(7), 3.5f);
    EXPECT_EQ(gRules.capAt13(20), 13);
    EXPECT_EQ(gRules.capAt13(4), 4);
    EXPECT_FLOAT_EQ(gRules.flatToJumpsDistance(5.0f, true), 16.0f);
    EXPECT_FLOAT_EQ(gRules.flatToJumpsDistance(12.0f, false), 12.0f);
}

TEST_F(MoneyTest, RegionHorsePercentOfTheCurrentRegion) {
    gWorld.currentRegion = 2;
    EXPECT_EQ(gRules.regionHorsePercent(5), 0);  // an empty list gives 0, not a division fault
    // Eight entries make the cut visible: 3 of 8 is 37.5 %, expected as 37.
    gWorld.regionTables(2)->horseLists[gc::kRacingHorseList] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(gRules.regionHorsePercent(2), 25);
    EXPECT_EQ(gRules.regionHorsePercent(3), 37);
    // Region 2's list is still filled here, so the 0 shows that the count is taken from the
    // current region's own list.
    gWorld.currentRegion = 1;
    EXPECT_EQ(gRules.regionHorsePercent(3), 0);
}

TEST_F(MoneyTest, RaceLengthScales) {
    struct Case {
        int furlongs, obstacleKind, a, b;
    };
    // Each furlong beyond 5 adds 0.75 % to the bases 2750 and 6050. At 24 furlongs that is 19 *
    // 0.75 = 14.25 %, so 2750 * 1.1425 = 3141. The obstacle share multiplies on top: 8 * 0.5 = 4
    // %, and 2750 * 1.1425 * 1.04 = 3267.
    const Case cases[] = {
        {5, 0, 2750, 6050},    // up to 5 furlongs the base stands
        {3, 0, 2750, 6050},
        {16, 1, 2976, 6549},   // 11000 * 1.0825 = 11907, no obstacle change at 16
        {16, 0, 2976, 6549},
        {6, 0, 2770, 6095},
        {24, 2, 3267, 7188},   // obstacle courses add 0.5 % a furlong beyond 16
        {24, 0, 3141, 6912},
        {12, 3, 2894, 6367},   // kind 3 has no obstacles
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gRules.raceLengthScaleA(c.furlongs, c.obstacleKind), c.a) << c.furlongs;
        EXPECT_EQ(gRules.raceLengthScaleB(c.furlongs, c.obstacleKind), c.b) << c.furlongs;
    }
}

}  // namespace
