// Particle emitters: release at the interval, movement by gravity and time step, retirement, and
// box particles placed around camera 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <cstdlib>

#include "camera_fixture.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/particle_emitter.h"

namespace enginetest {
namespace {

// The previous frame lasted this long, as the clock reports it.
void frameTime(float seconds) { k3dCore.elapsed = seconds * 1000.0; }

class ParticleEmitterTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        engineCommandsReset();
        // A fixed seed makes whatever is drawn from std::rand repeat from run to run with the same
        // library.
        std::srand(7);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the command state first, then the camera fixture
        // it was set up on.
        engineCommandsReset();
        CameraTest::TearDown();
    }
};

TEST_F(ParticleEmitterTest, PointEmitterReleasesAtMostOneParticlePerCall) {
    // The figures put the release interval above 1/60 s and at or below 1/30 s: two calls at 1/60
    // s add up to one release, and 20 calls give 10. Half a second covers many intervals but still
    // lets out a single particle.
    struct Case {
        float frame;
        int calls;
        int released;
    } cases[] = {
        {1.0f / 30, 1, 1},  {1.0f / 30, 10, 10}, {1.0f / 30, 15, 10},  // one per call, none past the capacity
        {0.5f, 3, 3},                                                 // a long frame still releases one
        {1.0f / 60, 1, 0},  {1.0f / 60, 2, 1},   {1.0f / 60, 20, 10},  // a short frame waits for the next
    };
    for (const Case& c : cases) {
        cParticleEmitter e;
        e.initPoint(10, 0, 0, 0);
        e.reset();
        // Release is timed by the clock value set here, while the argument of update moves the
        // particles. The two are separate inputs, and a test may set one to 0 to hold that half
        // still.
        frameTime(c.frame);
        for (int i = 0; i < c.calls; ++i) e.update(c.frame);
        EXPECT_EQ(e.count, c.released) << c.frame << " s, " << c.calls << " calls";
    }
}

TEST_F(ParticleEmitterTest, ResetPutsPointParticlesAtTheEmitterWithItsVelocity) {
    cParticleEmitter e;
    e.initPoint(5, 1, 2, 3);
    EXPECT_EQ(e.active, 0);
    e.velocity = Vec3(0.5f, 1, 0);
    frameTime(1);
    e.update(1);
    // The update before this call must leave no trace: reset puts every particle back at the
    // emitter's position with its velocity and sets the count to 0.
    e.reset();
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.count, 0);
    for (const particleRecord& p : e.particles) {
        expectVecNear(p.position, 1, 2, 3);
        expectVecNear(p.velocity, 0.5f, 1, 0);
        EXPECT_EQ(p.alpha, 255);
        EXPECT_FLOAT_EQ(p.life, 4.0f);
        EXPECT_GE(p.size, 8.0f);
        EXPECT_LE(p.size, 11.0f);
    }
}

TEST_F(ParticleEmitterTest, GravityGrowsOncePerCallWhilePositionFollowsTheStep) {
    cParticleEmitter e;
    e.initPoint(1, 0, 0, 0);
    e.velocity = Vec3(1, 0, 0);
    e.reset();
    frameTime(1);
    e.update(0.0f);  // released, then moved by nothing
    ASSERT_EQ(e.count, 1);
    expectVecNear(e.particles[0].velocity, 1, -0.3f, 0);
    expectVecNear(e.particles[0].position, 0, 0, 0);
    // Gravity adds -0.3 to the velocity on each call, whatever the step: a step of 0 and a step of
    // 2 add the same. It is added before the move, so y becomes -0.6 * 2 = -1.2; moving first
    // would give -0.6.
    e.update(2.0f);
    expectVecNear(e.particles[0].velocity, 1, -0.6f, 0);
    expectVecNear(e.particles[0].position, 2, -1.2f, 0);
}

TEST_F(ParticleEmitterTest, PointEmitterStopsWhenEveryParticleHasFaded) {
    cParticleEmitter e;
    e.initPoint(3, 0, 0, 0);
    e.reset();
    // With no clock time nothing is released, so the outcome rests on the lives set below. A life
    // of 0.2 still shows while 0.09 counts as faded, and one showing particle is enough to keep
    // the emitter active.
    frameTime(0);
    for (particleRecord& p : e.particles) p.life = 0.05f;
    e.particles[2].life = 0.2f;
    e.update(0.016f);
    EXPECT_EQ(e.active, 1) << "one particle still shows";
    e.particles[2].life = 0.09f;
    e.update(0.016f);
    EXPECT_EQ(e.active, 0);
}

TEST_F(ParticleEmitterTest, BoxParticlesAppearAroundCameraZero) {
    cCameraBase* camera = cameraGet(0);
    ASSERT_NE(camera, nullptr);
    // The position and axes are set by hand so that the ranges can be worked out: x is 10 plus or
    // minus 100, y is 20 plus 100 to 200, and z is 30 plus 0 to 200, ahead of the camera.
    camera->position = Vec3(10, 20, 30);
    camera->look = Vec3(0, 0, 1);
    camera->up = Vec3(0, 1, 0);
    camera->right = Vec3(1, 0, 0);
    cParticleEmitter e;
    e.initBox(200, -1, -1, -1, 1, 1, 1);
    expectVecNear(e.gravity, 0, -1, 0);
    // Calling spawn directly passes over the release timing and fills all 200 particles at once.
    for (int i = 0; i < 200; ++i) e.spawn(i);
    for (const particleRecord& p : e.particles) {
        EXPECT_EQ(p.alive, 1);
        EXPECT_GE(p.position.x, -90.0f);
        EXPECT_LE(p.position.x, 110.0f);
        EXPECT_GE(p.position.y, 120.0f);
        EXPECT_LE(p.position.y, 220.0f);
        EXPECT_GE(p.position.z, 30.0f);
        EXPECT_LE(p.position.z, 230.0f);
        EXPECT_GE(p.gravity.y, -11.0f);
        EXPECT_LE(p.gravity.y, -6.0f);
        EXPECT_FLOAT_EQ(p.size, 10.0f);
        EXPECT_EQ(p.alpha, 255);
    }
}

TEST_F(ParticleEmitterTest, FullBoxEmitterSpawnsOnlyIntoTheFirstDeadParticle) {
    cParticleEmitter e;
    e.initBox(3, 0, 0, 0, 1, 1, 1);
    e.reset();
    for (const particleRecord& p : e.particles) EXPECT_EQ(p.alive, 0) << "reset leaves box particles dead";
    frameTime(0.02f);
    e.update(0);
    EXPECT_EQ(e.particles[0].alive, 1);
    EXPECT_EQ(e.particles[1].alive, 0) << "one per call";
    for (particleRecord& p : e.particles) {
        p.alive = 1;
        // A life of 2 marks particles that were left alone, since a spawn sets it to 4.
        p.life = 2.0f;
    }
    e.update(0);
    for (const particleRecord& p : e.particles) EXPECT_FLOAT_EQ(p.life, 2.0f) << "nothing respawned";
    e.particles[1].alive = 0;
    e.particles[2].alive = 0;
    // Two are dead but one release is due, so the search stops at index 1, and index 2 keeps its
    // marker.
    e.update(0);
    EXPECT_FLOAT_EQ(e.particles[1].life, 4.0f);
    EXPECT_FLOAT_EQ(e.particles[2].life, 2.0f);
}

// The scene's rain as it falls round camera 0 over two seconds at a slow and at a quick frame
// rate: as many drops in the air at either (one for each emission interval, not one a frame),
// none let go right before the lens, and none kept once it has fallen under the eye.
TEST_F(ParticleEmitterTest, RainFallsAsThickAtAnyFrameRateAndLetsGoOfDropsUnderTheEye) {
    cCameraBase* camera = cameraGet(0);
    ASSERT_NE(camera, nullptr);
    camera->position = Vec3(0, 10, 0);
    camera->look = Vec3(0, 0, 1);
    camera->up = Vec3(0, 1, 0);
    camera->right = Vec3(1, 0, 0);
    std::vector<int> inTheAir;
    for (const float fps : {15.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        cParticleEmitter rain;
        // Two seconds at an interval of 0.002 make about 1000 releases, well under the capacity of
        // 4000, so a full buffer cannot hide a difference between the frame rates.
        rain.initBox(4000, 400, 100, 400, 300, 100, 300);
        rain.reset();
        rain.interval = 0.002f;
        frameTime(1.0f / fps);
        // At 15 frames a second there are only 30 calls, so more than 200 live drops requires
        // several releases in one call: a frame of 1/15 s covers about 33 intervals.
        for (int frame = 0; frame < static_cast<int>(2.0f * fps); ++frame) rain.update(2.0f / fps);
        int alive = 0;
        for (const particleRecord& p : rain.particles) {
            if (!p.alive) continue;
            ++alive;
            EXPECT_GE(p.position.y, camera->position.y - 20.0f);
        }
        inTheAir.push_back(alive);
    }
    EXPECT_GT(inTheAir[0], 200);
    EXPECT_GT(inTheAir[1], 200);
    // The counts may differ by less than half of the larger one: 600 and 400 would pass, 600 and
    // 280 would not.
    EXPECT_LT(std::abs(inTheAir[0] - inTheAir[1]), std::max(inTheAir[0], inTheAir[1]) / 2);

    cParticleEmitter drops;
    drops.initBox(500, 0, 0, 0, 1, 1, 1);
    for (int i = 0; i < 500; ++i) drops.spawn(i);
    for (const particleRecord& p : drops.particles) EXPECT_GE(p.position.z - camera->position.z, 50.0f);
}

TEST_F(ParticleEmitterTest, BoxParticleRetiresWhenItsLifeRunsOut) {
    cParticleEmitter e;
    e.initBox(2, 0, 0, 0, 1, 1, 1);
    e.reset();
    e.spawn(0);
    e.spawn(1);
    e.particles[0].life = 0.05f;
    // With no clock time nothing new is spawned, so the slot that dies in this update cannot be
    // refilled by it.
    frameTime(0);
    e.update(0.5f);
    EXPECT_EQ(e.particles[0].alive, 0);
    EXPECT_EQ(e.particles[1].alive, 1);
    EXPECT_EQ(e.active, 1) << "a box emitter stays active";
}

TEST_F(ParticleEmitterTest, FreedEmitterHasNothingLeftToMove) {
    cParticleEmitter e;
    e.initPoint(4, 0, 0, 0);
    e.reset();
    e.freeBuffer();
    frameTime(1);
    // A release is due here, but the buffer is gone; update and spawn have to notice that before
    // they index a particle.
    e.update(1);
    e.spawn(0);
    EXPECT_TRUE(e.particles.empty());
    EXPECT_EQ(e.count, 0);
}

}  // namespace
}  // namespace enginetest
