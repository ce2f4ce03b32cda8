// The entity spray's candidate points over seeded runs: how many a frame makes, where they fall,
// and how many of them receive an entity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "editors/spray_points.h"
#include "engine3d/core/engine_commands.h"

namespace {

TEST(EntitySpray, CandidatesFillTheBrushAndAboutOneIn501IsPlaced) {
    constexpr float kRadius = 80.0f, kX = 300.0f, kZ = -120.0f;
    const uint32_t savedState = k3dCore.randomState;
    std::srand(11);
    k3dCore.randomState = 12345;
    size_t fewest = 1000, most = 0, total = 0, placed = 0;
    double nearest = kRadius, farthest = 0.0;
    constexpr int kFrames = 2000;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::vector<SprayPoint> points = sprayPoints(kX, kZ, kRadius);
        fewest = std::min(fewest, points.size());
        most = std::max(most, points.size());
        total += points.size();
        ASSERT_FALSE(points.empty());
        // The first candidate lies at angle 0: straight along +z from the centre.
        EXPECT_NEAR(points.front().x, kX, 1e-3);
        for (const SprayPoint& p : points) {
            const double d = std::hypot(p.x - kX, p.z - kZ);
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
            if (p.place) ++placed;
        }
    }
    k3dCore.randomState = savedState;
    // Every frame makes 25 to 361 candidates, and the draws reach both ends.
    EXPECT_GE(fewest, 25u);
    EXPECT_LE(most, 361u);
    EXPECT_LT(fewest, 40u);
    EXPECT_GT(most, 345u);
    EXPECT_NEAR(static_cast<double>(total) / kFrames, 193.0, 8.0);
    // All inside the brush, the whole disc covered.
    EXPECT_LE(farthest, kRadius + 1e-3);
    EXPECT_GT(farthest, kRadius * 0.99);
    EXPECT_LT(nearest, kRadius * 0.01);
    // One in 501: about 770 of some 386,000 candidates; five standard deviations either side.
    const double expected = static_cast<double>(total) / 501.0;
    EXPECT_NEAR(static_cast<double>(placed), expected, 5.0 * std::sqrt(expected));
}

}  // namespace
