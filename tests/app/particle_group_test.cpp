// Menu particles: emission counts, ageing to death, and a group that stops emitting empties.
#include <gtest/gtest.h>

#include "app/particles/particle_group.h"
#include <cmath>

#include "framework/core/KRandom.h"

namespace {

// Follows a single particle from emission to removal, checking its age and angle after each frame
// and then comparing the frames it lasted with its own random rate.
TEST(ParticleGroup, ParticlesLiveAsLongAsTheirAgeRateAllows) {
    particleGroup group;
    group.setPerFrame(1);
    group.setAgeRate(0.02f);
    group.emit(100, 100);
    ASSERT_EQ(group.particleCount(), 1);
    particleGroup::Particle* p = group.particles().first();
    // Copied out because the particle is gone by the time the expected lifetime is worked out.
    const float rate = p->ageRate;
    EXPECT_GE(rate, 0.02f);
    EXPECT_LT(rate, 0.03f);
    // Must follow the emit: drawAndUpdate emits too, so the group would otherwise never empty and
    // the loop would run to its 1000-frame cap.
    group.setPerFrame(0);
    // Every frame moves, spins and ages the particle by its own rate until it reaches 1.
    int frames = 0;
    float angle = p->angle;
    while (group.particleCount() > 0 && frames < 1000) {
        const float age = group.particles().first()->age;
        group.drawAndUpdate();
        ++frames;
        if (group.particleCount() > 0) {
            EXPECT_NEAR(group.particles().first()->age, age + rate, 1e-5f);
            EXPECT_FLOAT_EQ(group.particles().first()->angle, angle += 3.0f);
        }
    }
    // Rounds 1 / rate up: a rate of 0.03 gives 33.3 + 0.999, so 34 frames. Summed float steps may
    // cross 1 a frame early or late, hence the tolerance.
    const int expected = static_cast<int>(1.0f / rate + 0.999f);
    EXPECT_NEAR(frames, expected, 1);
}

TEST(ParticleGroup, EmissionFollowsTheSettings) {
    particleGroup group;
    group.setColours(0.5f, 0.9f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    group.setStartAge(0.25f);
    group.emit(10, 20);
    // Ten is the group's default count, as setPerFrame is not called here.
    ASSERT_EQ(group.particleCount(), 10);
    for (auto* p = group.particles().first(); p; p = static_cast<particleGroup::Particle*>(p->next)) {
        EXPECT_NEAR(p->x, 10, 1.5f);
        EXPECT_NEAR(p->y, 20, 1.5f);
        EXPECT_LE(std::abs(p->vx), 2.0f);
        EXPECT_GE(p->scale, 0.25f);
        EXPECT_LT(p->scale, 0.65f);
        EXPECT_FLOAT_EQ(p->red, 0.9f);
        EXPECT_FLOAT_EQ(p->alpha, 0.5f);
        EXPECT_FLOAT_EQ(p->age, 0.25f);
    }
    // Each frame emits at the group's own point.
    group.setEmitPoint(300, 40);
    group.drawAndUpdate();
    // The first ten, started at age 0.25, must survive this update to be counted.
    EXPECT_EQ(group.particleCount(), 20);
    EXPECT_NEAR(group.particles().last()->x, 300, 1.5f);
}

TEST(ParticleGroup, WithoutEmissionTheGroupEmpties) {
    particleGroup group;
    group.emit(0, 0);
    group.setPerFrame(0);
    // Emptying within 200 frames needs a default age rate of roughly 0.005 or more.
    for (int i = 0; i < 200; ++i) group.drawAndUpdate();
    EXPECT_EQ(group.particleCount(), 0);
}

}  // namespace
