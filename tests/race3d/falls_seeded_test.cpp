// Many seeded falls of the shipped horse and rider, alone and together, anywhere on the flat and
// sloped ground, thrown at the speeds and spins the runner cues use: every body stays finite,
// above the ground and near where it fell, is at rest when its fall's time is up, and nothing is
// left in the world or the engine once the world is cleared.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "tests/race3d/falls_fixture.h"

namespace {

using namespace fallstest;

struct FallCase {
    bool horse = false, rider = false;
    float x = 0, z = 0, heading = 0;
    float horseSpeed = 0, riderSpeed = 0;
    float spin[2][2] = {};
};

FallCase drawCase(std::mt19937& random, int i) {
    std::uniform_real_distribution<float> place(120.0f, 2 * kTile - 120.0f), turn(0.0f, 360.0f),
        speed(20.0f, 95.0f);
    FallCase c;
    // Together, the rider alone (unseated) and the horse alone, in turn.
    c.horse = i % 3 != 1;
    c.rider = i % 3 != 2;
    c.x = place(random), c.z = place(random), c.heading = turn(random);
    c.horseSpeed = speed(random), c.riderSpeed = speed(random);
    // Spins as the cues draw them: two values below 100, the third 0.
    for (auto& s : c.spin)
        for (float& v : s) v = static_cast<float>(random() % 100);
    return c;
}

class SeededFalls : public FallWorld {
protected:
    struct Watched {
        btRigidBody* body;
        bool contact;
        float reach;  // the box's largest half size
    };

    std::vector<Watched> watched() const {
        std::vector<Watched> out;
        auto add = [&](btRigidBody* b) {
            if (!b) return;
            const btVector3 h = static_cast<const btBoxShape*>(b->getCollisionShape())->getHalfExtentsWithMargin();
            out.push_back({b, (b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0,
                           std::max({h.x(), h.y(), h.z()})});
        };
        for (const auto& f : world_.horseFallList())
            for (btRigidBody* b : bodiesOf(*f)) add(b);
        for (const auto& f : world_.riderFallList())
            for (btRigidBody* b : f->bodies) add(b);
        return out;
    }
};

TEST_F(SeededFalls, EveryBodyComesToRestOnTheGroundNearWhereItFell) {
    REQUIRE_MODELS();
    constexpr int kFalls = 105;
    constexpr int kFrames = 6000 * 60 / 1000 + 1;  // one frame past the fall time
    constexpr int kRestCheckFrame = kFrames - 6;   // a tenth of a second before it
    std::mt19937 random(20261228);
    const int engineObjects = objectCount();
    float worstBelow = 0, worstRestingBelow = 0, farthest = 0, highest = 0;
    std::vector<float> restSpeeds;
    int bodies = 0;
    for (int i = 0; i < kFalls; ++i) {
        const FallCase c = drawCase(random, i);
        SCOPED_TRACE(testing::Message() << "fall " << i << " at " << c.x << ", " << c.z << " heading " << c.heading);
        makeGround();
        // Standing on a slope at its own height the horse would have a hoof in the ground; the
        // falls start from a stride's height above it.
        const float y = groundHeight(c.x, c.z) + 2.0f;
        const int pivot = makePivot(c.x, y, c.z, c.heading);
        std::vector<int> models;
        if (c.horse) {
            models.push_back(loadRunnerModel(kHorseFile, c.x, y, c.z));
            ASSERT_TRUE(world_.startModelFall(0, models.back(), pivot, c.horseSpeed, -20, c.spin[0][0], c.spin[0][1], 0));
        }
        if (c.rider) {
            models.push_back(loadRunnerModel(kJockeyFile, c.x, y, c.z));
            ASSERT_TRUE(world_.startModelFall(1, models.back(), pivot, c.riderSpeed, -20, c.spin[1][0], c.spin[1][1], 0));
        }
        const std::vector<Watched> all = watched();
        ASSERT_FALSE(all.empty());
        bodies += static_cast<int>(all.size());
        // How far a body's centre lies under the ground; parts without contact (fingers, cap,
        // toes) hang from their neighbours and may reach into it by up to their neighbour's size.
        auto depth = [&](const Watched& w) {
            const Vec3 p = at(w.body);
            return groundHeight(p.x, p.z) - p.y - (w.contact ? 0.0f : 2.5f);
        };
        for (int frame = 1; frame <= kFrames; ++frame) {
            advance(1);
            for (const Watched& w : all) {
                const Vec3 p = at(w.body);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << frame;
                // A hard landing may press a small box (a hoof) into the ground for a frame or
                // two, never through it: the centre stays within the box's largest half size
                // (and a little) of the surface.
                worstBelow = std::max(worstBelow, depth(w));
                ASSERT_LT(depth(w), w.reach + 0.25f) << "frame " << frame;
                const float away = std::hypot(p.x - c.x, p.z - c.z);
                farthest = std::max(farthest, away);
                highest = std::max(highest, p.y - y);
                ASSERT_LT(away, 120.0f) << "frame " << frame;
                ASSERT_LT(p.y - y, 40.0f) << "frame " << frame;
            }
            if (frame == kRestCheckFrame) {
                float fastest = 0;
                for (const Watched& w : all)
                    if (w.contact) fastest = std::max(fastest, w.body->getLinearVelocity().length());
                restSpeeds.push_back(fastest);
                EXPECT_LT(fastest, 10.0f) << "still thrown about a tenth of a second before the fall freezes";
            }
        }
        // Frozen where they lie, on the ground.
        for (const auto& f : world_.horseFallList()) EXPECT_EQ(f->active, 0);
        for (const auto& f : world_.riderFallList()) EXPECT_EQ(f->active, 0);
        for (const Watched& w : all) {
            EXPECT_EQ(w.body->getActivationState(), ISLAND_SLEEPING);
            worstRestingBelow = std::max(worstRestingBelow, depth(w));
            EXPECT_LT(depth(w), w.reach) << "not buried";
        }

        world_.clear();
        EXPECT_EQ(world_.world(), nullptr);
        EXPECT_TRUE(world_.horseFallList().empty() && world_.riderFallList().empty());
        EXPECT_EQ(world_.jointCount(), 0u);
        EXPECT_EQ(world_.shapeCount(), 0u);
        for (int m : models) objectDelete(m);
        objectDelete(pivot);
        ASSERT_EQ(objectCount(), engineObjects) << "every proxy box went with the world";
    }
    // Most falls have nearly settled before their time is up; a few still twitch.
    std::sort(restSpeeds.begin(), restSpeeds.end());
    const float median = restSpeeds[restSpeeds.size() / 2], ninetieth = restSpeeds[restSpeeds.size() * 9 / 10];
    EXPECT_LT(median, 1.0f);
    EXPECT_LT(ninetieth, 2.0f);
    std::printf("%d falls, %d bodies; fastest touching body at 5.9 s: median %.2f, 90th %.2f, worst %.2f; deepest "
                "%.2f in flight, %.2f at rest; farthest %.1f, highest %.1f\n",
                kFalls, bodies, median, ninetieth, restSpeeds.back(), worstBelow, worstRestingBelow, farthest, highest);
}

}  // namespace
