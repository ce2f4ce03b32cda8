// The header of the race-in-progress view: the trip value by distance and the no-race state.
#include <gtest/gtest.h>

#include <memory>

#include "facade/race_day_block.h"
#include "facade/views/race_run_view.h"
#include "model/game/game_state.h"

namespace {

// Compares the trip value with fixed figures at nine distances, and shows that filling the view
// without a current race returns false yet still writes its defaults.
TEST(RaceRunView, TripValueByDistance) {
    const struct { float furlongs; int value; } cases[] = {
        {16.0f, 39}, {10.0f, 87}, {5.0f, 82}, {30.0f, 25}, {7.0f, 64}, {14.0f, 69}, {15.0f, 54},
        {8.0f, 88}, {60.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(raceRunTripValue(c.furlongs), c.value) << c.furlongs;
}

TEST(RaceRunView, NoCurrentRace) {
    auto data = std::make_unique<RaceDayData>();
    gGame.currentMeeting = 0;
    gGame.currentDay = nullptr;
    RaceRunView v{};
    // A stale 9 is planted so that reading 0 back proves the failed fill cleared the number
    // instead of leaving the view as it was.
    v.raceNumber = 9;
    EXPECT_FALSE(fillCurrentRaceRunView(v, *data));
    EXPECT_EQ(v.tripValue, 50);
    EXPECT_EQ(v.raceNumber, 0);
    EXPECT_EQ(v.race, nullptr);
    EXPECT_EQ(v.constantA, 370);
    EXPECT_EQ(v.constantB, 85);
}

}  // namespace
