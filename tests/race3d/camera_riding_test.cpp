// The riding views of the race camera over a stand-in rider's head: the saddle view on the ground,
// in a fall and on a headset, its steering by the look keys (with their limits) and the stick, the
// views from behind, a head that is not known, and handing the rider back.
#include <gtest/gtest.h>

#include <cmath>

#include "race3d/actors/horse_actor.h"
#include "tests/race3d/camera_fixture.h"

namespace {

using cameratest::kGround;

class RidingCameraTest : public cameratest::RaceCameraTest {
protected:
    void SetUp() override {
        RaceCameraTest::SetUp();
        gRaceCameraInput.riderView = [this](const cHorseActor&, float* h, float* d) {
            for (int i = 0; i < 3; ++i) h[i] = head[i], d[i] = heading[i];
        };
        gRaceCameraInput.headsetRendering = [this] { return headset; };
        gRaceCameraInput.headsetAngle = [this] { return headsetAngle; };
        gRaceCameraInput.displayOrientation = [this] { return orientation; };
        straightRoute();
        raisedGround();
        makeCamera();
        input.dt = 0.05f;  // 45 degrees of look a frame
    }
    void ride(int mode) {
        camera->attachToRunner(&actor, mode);
        ASSERT_EQ(camera->getMode(), mode);
        ASSERT_EQ(camera->riderActor, &actor);
    }

    cHorseActor actor;
    // The horse's look runs back along the route: the rider looks at head - 40 x heading.
    float head[3] = {1000.0f, 10.0f, 800.0f};
    float heading[3] = {0.0f, 0.0f, -1.0f};
    bool headset = false;
    float headsetAngle = 0.0f;
    int orientation = 0;
};

TEST_F(RidingCameraTest, TheSaddleViewSitsAtTheHeadAndNeverBelowTheGround) {
    ride(raceCameraMode::kRider);
    struct Case {
        float headY;
        bool falling;
        bool onHeadset;
        float eyeY;
    };
    for (const Case c : {Case{10.0f, false, false, 10.25f}, Case{5.0f, false, false, kGround + 0.25f},
                         Case{6.8f, false, false, 7.05f}, Case{6.8f, true, false, kGround + 0.25f},
                         Case{10.0f, false, true, 10.0f + 0.5f * 57.295776f / 250.0f}}) {
        head[1] = c.headY;
        actor.ragdollActive = c.falling ? 1 : 0;
        headset = c.onHeadset;
        headsetAngle = -0.5f;
        frame();
        const Vec3 cam = cameraAt();
        EXPECT_NEAR(cam.x, head[0], 1e-4f);
        EXPECT_NEAR(cam.z, head[2], 1e-4f);
        EXPECT_NEAR(cam.y, c.eyeY, 1e-4f) << "head at " << c.headY << " falling " << c.falling;
        EXPECT_GT(cameraLook().z, 0.9f);  // ahead, along the horse
    }
}

TEST_F(RidingCameraTest, LookKeysTurnTheViewWithinLimitsThatWidenAfterASecond) {
    ride(raceCameraMode::kRider);
    frame();  // nothing held: the hold is timed from here
    const float ahead = currentCameraAngleY();
    std::vector<float> yaw;
    for (int i = 0; i < 25; ++i) {  // 1.25 s of look-right
        frame(false, true);
        yaw.push_back(camera->steerYaw);
    }
    EXPECT_FLOAT_EQ(yaw[0], 45.0f);
    EXPECT_FLOAT_EQ(yaw[1], 90.0f);
    EXPECT_FLOAT_EQ(yaw[15], 90.0f);  // held under a second: 90 at most
    EXPECT_FLOAT_EQ(yaw.back(), 140.0f);
    EXPECT_NEAR(std::fmod(currentCameraAngleY() - ahead + 360.0f, 360.0f), 140.0f, 1e-2f);
    // Let go: back towards the centre by the same rate, not past it.
    frame();
    EXPECT_FLOAT_EQ(camera->steerYaw, 95.0f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FLOAT_EQ(camera->steerYaw, 0.0f);
    // Look-left mirrors it.
    frame(true, false);
    frame(true, false);
    frame(true, false);
    EXPECT_FLOAT_EQ(camera->steerYaw, -90.0f);
}

TEST_F(RidingCameraTest, TheStickSteersWithoutLimitAndIgnoresASmallDeflection) {
    ride(raceCameraMode::kRider);
    struct Case {
        float analog;
        int orientation;
        float perFrame;  // the stick's step less the return of 1
    };
    for (const Case c : {Case{0.25f, 0, -1.5f}, Case{0.25f, 1, 1.5f}, Case{-0.5f, 0, 4.0f}}) {
        camera->steerYaw = 0.0f;
        orientation = c.orientation;
        for (int i = 0; i < 100; ++i) frame(false, false, c.analog);
        EXPECT_NEAR(camera->steerYaw, 100.0f * c.perFrame, 1e-2f) << "stick " << c.analog;
    }
    EXPECT_GT(camera->steerYaw, 140.0f);  // past the keys' widest limit
    // Inside the dead band the stick only brings the view back, one degree a frame.
    camera->steerYaw = 3.0f;
    frame(false, false, 0.04f);
    EXPECT_FLOAT_EQ(camera->steerYaw, 2.0f);
}

TEST_F(RidingCameraTest, BehindTheRiderTheCameraStandsBackAndLooksRoundOnTheKeys) {
    struct Case {
        int mode;
        float raise, back;
    };
    for (const Case c : {Case{raceCameraMode::kBehindLow, -0.8f, 11.0f}, Case{raceCameraMode::kBehindHigh, 0.5f, 20.0f}}) {
        ride(c.mode);
        frame();
        const Vec3 eye(head[0], head[1] + c.raise, head[2]);
        const Vec3 cam = cameraAt();
        EXPECT_NEAR(pointDistance(cam.x, cam.y, cam.z, eye.x, eye.y, eye.z), c.back, 1e-3f);
        EXPECT_LT(cam.z, eye.z);  // behind the rider, who faces +z
        EXPECT_FLOAT_EQ(camera->ridingYawOffset, 0.0f);
        const float ahead = currentCameraAngleY();
        frame(true, false);
        EXPECT_FLOAT_EQ(camera->ridingYawOffset, -150.0f);
        EXPECT_NEAR(std::fmod(currentCameraAngleY() - ahead + 360.0f, 360.0f), 210.0f, 1e-2f);
        frame(false, true);
        EXPECT_FLOAT_EQ(camera->ridingYawOffset, 150.0f);
    }
}

TEST_F(RidingCameraTest, AHeadThatIsNotKnownLeavesTheCameraWhereItWas) {
    for (const int mode : {raceCameraMode::kRider, raceCameraMode::kBehindHigh}) {
        ride(mode);
        frame();
        const Vec3 before = cameraAt();
        head[1] = NAN;
        frame();
        const Vec3 after = cameraAt();
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.z, before.z);
        head[1] = 10.0f;
    }
}

TEST_F(RidingCameraTest, AttachingSkipsTheModeChangeAndAnotherViewHandsTheRiderBack) {
    camera->followAtPercent(40.0f, true);
    frame();
    const Vec3 before = cameraAt();
    camera->attachToRunner(&actor, raceCameraMode::kRider);
    EXPECT_NEAR(cameraAt().z, before.z, 1e-4f);  // no placement inside the mode change
    // A riding view keeps the rider; any other view lets it go.
    camera->setMode(raceCameraMode::kBehindLow, false, false);
    EXPECT_EQ(camera->riderActor, &actor);
    camera->setMode(raceCameraMode::kBehindLow, false, false);
    EXPECT_EQ(camera->riderActor, &actor);
    camera->setMode(raceCameraMode::kSideFollow, false, false);
    EXPECT_EQ(camera->riderActor, nullptr);
    // A riding mode without a rider places nothing.
    camera->setMode(raceCameraMode::kRider, false, false);
    const Vec3 held = cameraAt();
    frame();
    EXPECT_NEAR(flatDistance(cameraAt(), held), 0.0f, 1e-4f);
}

}  // namespace
