// Going codes and names, the ground value of a meeting, and the weather and going rolls.
#include "model/core/random.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "rules_test_world.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using GoingTest = rulestest::RulesWorld;

TEST(Going, BandsAndAllWeatherCodes) {
    const int bands[] = {3, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3};
    for (int going = 0; going <= 12; ++going) {
        EXPECT_EQ(gRules.goingBand(going), bands[going]) << going;
        EXPECT_EQ(gRules.isAllWeatherGoing(going), going >= 8 && going <= 10) << going;
    }
    EXPECT_EQ(gRules.goingBand(-1), 3);
}

TEST(Going, SurfacesAndClimates) {
    for (int type = 0; type <= 8; ++type)
        EXPECT_EQ(gRules.isTurfSurface(type), type != 4 && type != 5) << type;
    for (int region = 0; region <= 6; ++region)
        EXPECT_EQ(gRules.hasOwnClimate(region), region != 1 && region != 4) << region;
}

TEST(Going, NamesComeFromTheModelTexts) {
    clearModelTexts();
    for (int n = 0; n < 120; ++n) addModelText(("text " + std::to_string(n)).c_str());
    EXPECT_STREQ(gRules.goingName(1, false), "text 36");
    EXPECT_STREQ(gRules.goingName(10, false), "text 45");
    EXPECT_STREQ(gRules.goingName(1, true), "text 46");
    EXPECT_STREQ(gRules.goingName(10, true), "text 55");
    for (int going : {0, 11, -1, 99}) {
        EXPECT_STREQ(gRules.goingName(going, false), "text 116") << going;
        EXPECT_STREQ(gRules.goingName(going, true), "text 116") << going;
    }
    clearModelTexts();
}

TEST(Going, GroundValueScansTheLayoutsInOrder) {
    // Ground bytes by layout number; index 0 is not a layout.
    const std::array<std::int8_t, 6> bytes = {0, 0, 8, 3, 7, 5};
    struct Case {
        std::vector<int> layouts;
        int expected;
    };
    const Case cases[] = {
        {{1, 3}, 3},      // an unset byte is passed over
        {{2, 3, 5}, 3},   // 8 stays only until a turf value 1..6 comes
        {{2, 4}, 7},      // a later value outside 1..6 still replaces an earlier one
        {{4, 2}, 8},
        {{5, 3}, 5},      // the first value in 1..6 ends the scan
        {{1}, 0},
        {{}, 0},
        {{9, -1, 3}, 3},  // layout numbers beyond the bytes are skipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.groundValueOf(bytes, c.layouts), c.expected);
}

// Going codes rolled for a ground value and weather kind, counted over a seeded run.
std::map<int, int> goingCounts(int groundValue, int kind, int rolls, unsigned seed) {
    seedRandom(seed);
    std::map<int, int> counts;
    for (int i = 0; i < rolls; ++i) ++counts[gRules.rollGoingFor(groundValue, kind)];
    return counts;
}

std::set<int> keys(const std::map<int, int>& counts) {
    std::set<int> out;
    for (const auto& [key, count] : counts) out.insert(key);
    return out;
}

TEST(Going, HeavyAndWinterWeatherOverrideTheGround) {
    for (int ground : {0, 1, 4, 7, 9}) {
        const auto heavy = goingCounts(ground, 3, 5000, 11 + ground);
        EXPECT_EQ(keys(heavy), (std::set<int>{1, 10})) << ground;
        EXPECT_NEAR(heavy.at(10) / 5000.0, 0.8, 0.03) << ground;
        const auto winter = goingCounts(ground, 4, 5000, 23 + ground);
        EXPECT_EQ(keys(winter), (std::set<int>{6, 7, 11})) << ground;
        EXPECT_NEAR(winter.at(11) / 5000.0, 0.8, 0.03) << ground;
    }
}

TEST(Going, GroundValueDrivesTheTurfGoing) {
    struct Case {
        int ground;
        std::set<int> usual, all;
    };
    const Case cases[] = {
        {1, {1, 2, 3}, {1, 2, 3, 4, 5}},
        {2, {1, 2, 3}, {1, 2, 3, 4, 5}},
        {3, {3, 4, 5}, {2, 3, 4, 5, 6, 7}},
        {4, {3, 4, 5}, {2, 3, 4, 5, 6, 7}},
        {5, {6, 7, 8}, {4, 5, 6, 7, 8, 9}},
        {6, {6, 7, 8}, {4, 5, 6, 7, 8, 9}},
        {7, {8, 9}, {6, 7, 8, 9}},
    };
    for (const Case& c : cases)
        for (int kind : {0, 1, 2, 5}) {
            const auto counts = goingCounts(c.ground, kind, 20000, 100 + c.ground * 7 + kind);
            EXPECT_EQ(keys(counts), c.all) << "ground " << c.ground << " kind " << kind;
            int usual = 0;
            for (int going : c.usual) usual += counts.count(going) ? counts.at(going) : 0;
            // Nineteen rolls in twenty take the usual band; the rest may fall on it too.
            EXPECT_GT(usual / 20000.0, 0.94) << "ground " << c.ground;
        }
}

TEST(Going, NoTurfGroundGivesNoGoing) {
    for (int ground : {0, 8, 9, 10, -2})
        for (int kind : {0, 1, 2, 5})
            EXPECT_EQ(keys(goingCounts(ground, kind, 500, 5)), (std::set<int>{0}))
                << ground << " " << kind;
}

struct WeatherRoll {
    int result, value, kind, amount;
};

std::vector<WeatherRoll> rollWeather(int windowDay, int courseRegion, int ground, int rolls,
                                     unsigned seed) {
    seedRandom(seed);
    std::vector<WeatherRoll> out;
    for (int i = 0; i < rolls; ++i) {
        WeatherRoll r{};
        r.result = gRules.rollWeatherAt(windowDay, courseRegion, ground, r.value, r.kind,
                                        r.amount);
        out.push_back(r);
    }
    return out;
}

TEST_F(GoingTest, WeatherValuesStayInTheirRanges) {
    gGame.today = 10;  // winter
    std::array<int, 8> results{};
    for (int ground : {0, 1, 2, 3, 5, 7, 8, 10})
        for (const WeatherRoll& r : rollWeather(1, 1, ground, 4000, 300 + ground)) {
            ASSERT_GE(r.result, 0);
            ASSERT_LE(r.result, 7);
            ++results[static_cast<std::size_t>(r.result)];
            ASSERT_GE(r.value, 0);
            ASSERT_LE(r.value, 10);
            ASSERT_GE(r.kind, 0);
            ASSERT_LE(r.kind, 5);
            ASSERT_GE(r.amount, 0);
            ASSERT_LE(r.amount, 4);
        }
    // The returned value is uniform over 0..7.
    for (int count : results) EXPECT_NEAR(count / 32000.0, 0.125, 0.01);
}

TEST_F(GoingTest, AForeignClimateKeepsTheWeatherAwayMostOfTheTime) {
    gGame.today = 150;
    gGame.homeRegion = 1;
    int weather = 0;
    const int rolls = 30000;
    for (const WeatherRoll& r : rollWeather(1, 2, 1, rolls, 77))
        if (r.kind != 0) ++weather;
    // At most one meeting in thirty gets past the climate test; wet ground then rains 2 in 3.
    EXPECT_NEAR(weather / double(rolls), (1.0 / 30) * (2.0 / 3), 0.005);
    EXPECT_GT(weather, 0);

    // At home the same ground rains two meetings in three.
    gGame.homeRegion = 2;
    weather = 0;
    for (const WeatherRoll& r : rollWeather(1, 2, 1, rolls, 78))
        if (r.kind != 0) ++weather;
    EXPECT_NEAR(weather / double(rolls), 2.0 / 3, 0.02);
}

TEST_F(GoingTest, WinterKindsOnlyInTheHomeWeatherRegions) {
    // Day 5 of the year lies in both winters.
    gGame.today = 5;
    for (int region : {1, 2, 3, 4, 5}) {
        gGame.homeRegion = region;
        std::map<int, int> kinds;
        for (const WeatherRoll& r : rollWeather(1, region, 4, 40000, 500 + region)) {
            ++kinds[r.kind];
            if (r.kind == 4) {
                EXPECT_EQ(r.value, 0);
            }
        }
        const bool homeWeather = region == 1 || region == 4;
        EXPECT_EQ(kinds.count(4) == 1, homeWeather) << region;
        EXPECT_EQ(kinds.count(5) == 1, homeWeather) << region;
        if (homeWeather) {
            EXPECT_NEAR(kinds[4] / 40000.0, 1.0 / 55, 0.004) << region;
            EXPECT_NEAR(kinds[5] / 40000.0, (54.0 / 55) / 250, 0.0015) << region;
        }
    }
}

TEST_F(GoingTest, NoWinterKindsInHighSummer) {
    gGame.today = 180;
    for (const WeatherRoll& r : rollWeather(1, 1, 4, 20000, 9)) {
        ASSERT_NE(r.kind, 4);
        ASSERT_NE(r.kind, 5);
    }
}

TEST_F(GoingTest, PrecipitationByGround) {
    gGame.today = 180;
    struct Case {
        int ground;
        double wet;       // share of meetings with any weather kind
        int maxAmount;
    };
    const Case cases[] = {
        {1, 2.0 / 3, 4},
        {2, 0.5, 3},
        {3, 0.25, 3},
        {4, 0.25, 3},
        {5, 0.0, 0},
        {7, 0.0, 0},
        {8, 1.0 / 50, 4},   // dirt outside winter: one meeting in fifty
    };
    for (const Case& c : cases) {
        int wet = 0, maxAmount = 0;
        for (const WeatherRoll& r : rollWeather(1, 1, c.ground, 30000, 40 + c.ground)) {
            if (r.kind != 0) ++wet;
            maxAmount = std::max(maxAmount, r.amount);
        }
        EXPECT_NEAR(wet / 30000.0, c.wet, 0.012) << c.ground;
        EXPECT_EQ(maxAmount, c.maxAmount) << c.ground;
    }
}

TEST_F(GoingTest, TheWindowDayPicksTheSeasonOfTheMeeting) {
    // Dirt courses rain more often in winter: 1/14 + 13/14 * 1/50 against 1/50.
    gGame.today = 150;
    int summer = 0, winter = 0;
    for (const WeatherRoll& r : rollWeather(1, 1, 9, 40000, 61))
        if (r.kind != 0) ++summer;
    gGame.today = 330;
    setSeason(280, 120);
    for (const WeatherRoll& r : rollWeather(37, 1, 9, 40000, 62))  // day 1 of the next year
        if (r.kind != 0) ++winter;
    EXPECT_NEAR(summer / 40000.0, 0.02, 0.004);
    EXPECT_GT(winter / 40000.0, 0.07);
}

}  // namespace
