// The rider's part of a runner's figure: a few pounds whichever jockey of the world rides, since
// the market never sees the rider; and a horse without a jumps rating reckoned from its tier.
#include <gtest/gtest.h>

#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "tests/model/engine/engine_test_world.h"

namespace {

using enginetest::EngineWorld;

class EngineRider : public EngineWorld {};

TEST_F(EngineRider, EveryJockeyIsWorthAFewPoundsEitherWay) {
    seedRandom(505u);
    for (int code : {0, 1}) {
        const auto& jockeys = code == 0 ? flatJockeys_ : jumpsJockeys_;
        double lowest = 1e9, highest = -1e9;
        for (gc::jockey* j : jockeys) {
            gc::raceField f = makeField(6, code == 0 ? 8.0f : 20.0f, code == 0 ? 0 : 2, 4);
            f.runner(1).jockey = j;
            ASSERT_TRUE(setUpRaceRun(f, state_.get()));
            prepareRace(0, false, false);
            const double pounds = gRaceEngine.figureParts(1).jockey;
            lowest = std::min(lowest, pounds);
            highest = std::max(highest, pounds);
        }
        EXPECT_GE(lowest, -5.0) << "code " << code;
        EXPECT_LE(highest, 5.0) << "code " << code;
        EXPECT_GT(highest - lowest, 1.0) << "code " << code << ": riders still differ";
    }
}

TEST_F(EngineRider, AnUnratedJumperIsReckonedFromItsTierNotItsHiddenAbility) {
    seedRandom(606u);
    gc::raceField f = makeField(4, 20.0f, 1, 4);
    gc::horse& h = *f.runner(1).horse;
    const int savedRating = h.career.rating[gc::kKindFences];
    const gc::horseAttributes savedAttributes = h.attributes;
    h.career.rating[gc::kKindFences] = gc::kUnrated;
    double byTier[2] = {};
    for (int tier : {1, 3}) {
        h.attributes.tier = static_cast<uint8_t>(tier);
        h.attributes.ability = 120;   // far above what its price can know of
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        byTier[tier == 1 ? 0 : 1] = gRaceEngine.figureParts(1).rating;
        EXPECT_LE(gRaceEngine.figureParts(1).ability, 6.0);
    }
    h.career.rating[gc::kKindFences] = savedRating;
    h.attributes = savedAttributes;
    EXPECT_GT(byTier[1], byTier[0] + 10.0);
    EXPECT_LE(byTier[1], 125.0) << "a top-tier unrated chaser is no better than a useful rated one";
}

}  // namespace
