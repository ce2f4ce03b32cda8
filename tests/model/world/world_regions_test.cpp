// The world container's regions: descriptors, seasons of the home region and weight limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/game/game_state.h"
#include "model/world/world.h"

namespace {

// Checks the region data held in the global gWorld: the descriptors that addRegion and the
// setRegionValues calls fill, the season and weight limits looked up for a home region and racing
// code, and the reset done by clear. The tests share gWorld and gGame, so the fixture empties the
// world and sets region and code before and after each one. Region numbers start at 1; number 0
// and numbers past the count give a null descriptor.
class WorldRegionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gWorld.clear();
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
    }
    void TearDown() override {
        gWorld.clear();
        gGame.homeRegion = 0;
        gGame.racingCode = gc::kFlatOnly;
    }
};

TEST_F(WorldRegionsTest, RegionDescriptorsKeepTheirTextsWithinTheirFields) {
    // Longer than the name field: of the 100 letters 63 are kept. The short name and adjective
    // keep seven characters, so "(IRE)xyz" loses its last letter while "British", exactly seven
    // long, survives whole.
    const std::string longName(100, 'N');
    EXPECT_EQ(gWorld.addRegion("Britain", "GB", "British"), 1);
    EXPECT_EQ(gWorld.addRegion(longName.c_str(), "ABCDEFGHIJ", "(IRE)xyz"), 2);
    ASSERT_EQ(gWorld.regionCount(), 2);

    const gc::regionDescriptor* d = gWorld.descriptor(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d->name), std::string(63, 'N'));
    EXPECT_STREQ(d->shortName, "ABCDEFG");
    EXPECT_STREQ(d->adjective, "(IRE)xy");
    EXPECT_STREQ(gWorld.descriptor(1)->adjective, "British");
    EXPECT_EQ(gWorld.descriptor(0), nullptr);
    EXPECT_EQ(gWorld.descriptor(3), nullptr);
}

TEST_F(WorldRegionsTest, RegionValuesGoToTheLastDescriptor) {
    gWorld.setRegionValues(1, 2, 3, 4, 5, 6);   // nothing to fill yet
    gWorld.addRegion("Britain", "GB", "British");
    gWorld.addRegion("Ireland", "IRE", "Irish");
    gWorld.setRegionValues(10, 99, 30, 40, 50, 60);
    gWorld.setRegionValues2(7, 8, 9, 11);

    const gc::regionDescriptor& first = *gWorld.descriptor(1);
    EXPECT_EQ(first.value1, 0);
    const gc::regionDescriptor& d = *gWorld.descriptor(2);
    // The arguments do not land in order: of 10, 99, 30, 40, 50, 60 the third goes to value4 as a
    // float and the fourth to value3.
    EXPECT_EQ(d.value1, 10);
    EXPECT_EQ(d.value2, 10);   // the second number of the line is not used
    EXPECT_EQ(d.value3, 40);
    EXPECT_FLOAT_EQ(d.value4, 30.0f);
    EXPECT_EQ(d.value5, 50);
    EXPECT_EQ(d.value6, 60);
    EXPECT_EQ(d.value7, 7);
    EXPECT_EQ(d.value10, 11);
}

TEST_F(WorldRegionsTest, SeasonOfTheHomeRegionForTheGamesRacingCode) {
    // Without region tables there is a whole year to play.
    EXPECT_EQ(gWorld.seasonStart(), 1);
    EXPECT_EQ(gWorld.seasonEnd(), 365);

    // The tables must be sized before the seasons are set, since a season for a region without a
    // table is dropped, as region 3 shows below.
    gWorld.sizeRegionTables(2);
    gWorld.setSeason(1, gc::kFlatCode, 80, 310);
    gWorld.setSeason(2, gc::kFlatCode, 60, 300);
    gWorld.setSeason(2, gc::kJumpsCode, 280, 120);
    gWorld.setSeason(2, gc::kBothCodes, 60, 120);
    gWorld.setSeason(3, gc::kFlatCode, 1, 2);      // no such region: ignored
    gWorld.setSeason(1, 3, 1, 2);                  // no such code: ignored

    struct Case {
        int home, code, start, end;
    };
    const Case cases[] = {
        {1, gc::kFlatOnly, 80, 310},
        {2, gc::kFlatOnly, 60, 300},
        {2, gc::kJumpsOnly, 280, 120},   // wraps over the year's end
        {2, gc::kFlatAndJumps, 60, 120},
    };
    for (const Case& c : cases) {
        // The season lookups take no arguments: they read the home region and the racing code from
        // gGame, so both are set before each check.
        gGame.homeRegion = c.home;
        gGame.racingCode = c.code;
        EXPECT_EQ(gWorld.seasonStart(), c.start) << "region " << c.home << " code " << c.code;
        EXPECT_EQ(gWorld.seasonEnd(), c.end) << "region " << c.home << " code " << c.code;
    }
}

TEST_F(WorldRegionsTest, WeightDefaultsPerRegionAndCode) {
    gWorld.sizeRegionTables(4);
    gWorld.setWeightDefaults();
    struct Case {
        int home, code, minimum, range;
    };
    const Case cases[] = {
        {1, 0, 108, 32}, {1, 1, 138, 28}, {3, 0, 112, 32}, {3, 1, 138, 28}, {4, 0, 108, 32},
        {1, 2, 138, 28},   // any code but flat is jumps
    };
    for (const Case& c : cases) {
        // The weight lookups get the code as an argument but take the region from gGame.
        gGame.homeRegion = c.home;
        EXPECT_EQ(gWorld.minimumWeight(c.code), c.minimum) << "region " << c.home << " code " << c.code;
        EXPECT_EQ(gWorld.weightRange(c.code), c.range) << "region " << c.home << " code " << c.code;
    }
}

TEST_F(WorldRegionsTest, ClearEmptiesTheWorldForTheNextGame) {
    gWorld.addRegion("Britain", "GB", "British");
    gWorld.sizeRegionTables(1);
    gWorld.regionTables(1)->horseLists[gc::kRacingHorseList] = {1, 2, 3};
    gWorld.namePools[0].push_back("Ballyhoo");
    gWorld.currentRegion = 1;
    gWorld.meetingCycleState = 4;
    EXPECT_EQ(gWorld.regionHorseCount(1), 3);

    gWorld.clear();
    EXPECT_EQ(gWorld.regionCount(), 0);
    EXPECT_EQ(gWorld.regionTables(1), nullptr);
    // With the tables gone the count is 0, where the three listed ids gave 3 before.
    EXPECT_EQ(gWorld.regionHorseCount(1), 0);
    EXPECT_TRUE(gWorld.namePools[0].empty());
    EXPECT_EQ(gWorld.meetingCycleState, gc::kMeetingCycleStart);
    EXPECT_EQ(gWorld.daysInYear(), 365);
}

}  // namespace
