// A yard's place as the stable screens read it: the distance text to a racecourse (the longer
// axis plus a third of the shorter, four miles a unit, or kilometres with the metric setting;
// none for a missing trainer or course) and the running expenses level the place set.
#include <gtest/gtest.h>

#include <string>

#include "facade/game_facade.h"
#include "model/people/trainer.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class StableLocation : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({}); }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(StableLocation, MilesOrKilometresFromTheYardsAndCoursesMapPositions) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->stable(), nullptr);
    const int region = t->stable()->location->region;
    const int course = GameFacade::qualifiedId(region, 1);
    GameFacade::setStableLocation(t->id, 300, 400, 2);
    GameFacade::setCoursePosition(region, 1, 330, 390);
    // 30 across and 10 down: 30 + 10 / 3 = 33 units, 132 miles.
    EXPECT_EQ(std::string(GameFacade::yardDistanceText(t->id, course, false)), "Dist: 132 miles");
    EXPECT_EQ(std::string(GameFacade::yardDistanceText(t->id, course, true)), "132 miles");
    gSiteSettings.kilometres = true;
    EXPECT_EQ(std::string(GameFacade::yardDistanceText(t->id, course, true)), "212 km");
    gSiteSettings.kilometres = false;
    GameFacade::setCoursePosition(region, 1, 300, 400);
    EXPECT_EQ(std::string(GameFacade::yardDistanceText(t->id, course, true)), "0 miles");
    EXPECT_EQ(GameFacade::yardDistanceText(0, course, true), nullptr);
    EXPECT_EQ(GameFacade::yardDistanceText(t->id, 0, true), nullptr);
    EXPECT_EQ(GameFacade::yardDistanceText(t->id, GameFacade::qualifiedId(region, 9999), true), nullptr);
}

TEST_F(StableLocation, TheLevelSetWithThePlaceIsReadBack) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    for (const int level : {1, 4, 2}) {
        GameFacade::setStableLocation(t->id, 310, 420, level);
        EXPECT_EQ(GameFacade::stableCostLevel(t->id), level);
    }
    EXPECT_EQ(GameFacade::stableCostLevel(0), 0);
}

}  // namespace
