// The race camera on hand-made routes over a raised ground: where each mode puts camera 0, the
// smoothing of the follow pair, the keys, the presets, the fly-over and the side pair.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/core/lights.h"
#include "engine3d/core/object_queries.h"
#include "tests/race3d/camera_fixture.h"

namespace {

using cameratest::kGround;
using cameratest::RaceCameraTest;

TEST_F(RaceCameraTest, SideFollowStandsBesideTheRouteAtItsDistanceAndHeight) {
    struct Case {
        bool curved;
        float percent;
        float offset;
        int mirrored;
    };
    for (const Case c : {Case{false, 50.0f, 0.0f, 0}, Case{false, 50.0f, 5.0f, 0}, Case{false, 30.0f, 0.0f, 1},
                         Case{true, 40.0f, 0.0f, 0}, Case{true, 70.0f, 2.0f, 1}}) {
        SCOPED_TRACE(::testing::Message() << "curved " << c.curved << " at " << c.percent << " offset " << c.offset
                                          << " mirrored " << c.mirrored);
        if (c.curved)
            curvedRoute();
        else
            straightRoute();
        raisedGround();
        makeCamera();
        camera->followOffset = c.offset;
        camera->mirrored = c.mirrored;
        camera->followAtPercent(c.percent, true);
        frame();

        // The target stands on the ground at the followed percentage less the offset.
        const Vec3 target = at(camera->targetMarker);
        const Vec3 eye = at(camera->eyeMarker);
        EXPECT_NEAR(target.y, kGround, 1e-3f);
        if (!c.curved) {
            EXPECT_NEAR(target.z, cameratest::kRouteZ + (c.percent - c.offset) / 100.0f * 1200.0f, 1e-2f);
        }
        // The eye: the distance out to the side, square to the route, the height above the target.
        EXPECT_NEAR(flatDistance(eye, target), 83.0f, 1e-2f);
        EXPECT_NEAR(distanceFromRoute(eye), 83.0f, 2.0f);
        const objectRecord* t = objectGet(camera->targetMarker);
        const Vec3 side = flatDirection(target, eye);
        EXPECT_NEAR(side.x * t->look.x + side.z * t->look.z, 0.0f, 1e-3f);
        EXPECT_NEAR(eye.y - target.y, 8.5f, 1e-3f);
        // Mirrored puts the eye on the other side of the route: along the target's right vector.
        const float along = side.x * t->right.x + side.z * t->right.z;
        EXPECT_NEAR(along, c.mirrored ? 1.0f : -1.0f, 1e-3f);

        // Camera 0 stands over the eye at the height above the ground + 15 and looks at the target.
        const Vec3 cam = cameraAt();
        EXPECT_NEAR(cam.x, eye.x, 1e-2f);
        EXPECT_NEAR(cam.z, eye.z, 1e-2f);
        EXPECT_NEAR(cam.y, kGround + 15.0f + 8.5f, 1e-3f);
        EXPECT_GT(lookTowards(target), 0.9999f);
        EXPECT_LT(cameraLook().y, 0.0f);
        camera.reset();
    }
}

TEST_F(RaceCameraTest, TheFollowPoseIsWhatTheSideFollowShows) {
    curvedRoute();
    raisedGround();
    makeCamera();
    camera->followAtPercent(60.0f, true);
    float ex, ey, ez, tx, ty, tz;
    camera->getFollowPose(ex, ey, ez, tx, ty, tz);
    const Vec3 before = cameraAt();
    EXPECT_FALSE(before.x == ex && before.z == ez);  // asking does not move the camera
    frame();
    EXPECT_NEAR(cameraAt().x, ex, 1e-3f);
    EXPECT_NEAR(cameraAt().y, ey, 1e-3f);
    EXPECT_NEAR(cameraAt().z, ez, 1e-3f);
    EXPECT_NEAR(ty, kGround + 15.0f, 1e-3f);
    EXPECT_GT(lookTowards(Vec3(tx, ty, tz)), 0.9999f);
}

TEST_F(RaceCameraTest, SmoothingLagsBehindAndConvergesWhileASnapJumps) {
    straightRoute();
    raisedGround();
    makeCamera();
    // A frame of 0.1 s closes 1 - e^-0.32 of the gap (3.2 x dt in a short frame, and never more
    // than the whole gap in a long one).
    input.dt = 0.1f;
    const float from = camera->eyeSmoother->getZ();
    camera->followAtPercent(50.0f, false);
    const float to = at(camera->eyeMarker).z;
    ASSERT_GT(to - from, 500.0f);
    EXPECT_NEAR(camera->eyeSmoother->getZ(), from + (to - from) * (1.0f - std::exp(-0.32f)), 1e-2f);
    EXPECT_NEAR(camera->targetSmoother->getZ(), camera->eyeSmoother->getZ(), 1e-2f);
    float gap = to - camera->eyeSmoother->getZ();
    for (int i = 0; i < 40; ++i) {
        camera->followAtPercent(50.0f, false);
        const float now = to - camera->eyeSmoother->getZ();
        EXPECT_LE(now, gap);
        EXPECT_GE(now, 0.0f);
        gap = now;
    }
    EXPECT_LT(gap, 0.01f);

    camera->followAtPercent(10.0f, true);
    EXPECT_FLOAT_EQ(camera->eyeSmoother->getZ(), at(camera->eyeMarker).z);
    EXPECT_FLOAT_EQ(camera->targetSmoother->getX(), at(camera->targetMarker).x);
}

TEST_F(RaceCameraTest, TheFinishLineCameraStandsBesideThePostAndWatchesTheRunner) {
    straightRoute();
    raisedGround();
    makeCamera();
    camera->setMode(raceCameraMode::kFinishLine, true, true);
    EXPECT_EQ(camera->getMode(), raceCameraMode::kFinishLine);
    const Vec3 post(cameratest::kRouteX, kGround, cameratest::kRouteZ + 1200.0f);
    Vec3 cam = cameraAt();
    EXPECT_NEAR(cam.z, post.z, 1e-2f);  // on the line across the track at the post
    EXPECT_NEAR(std::fabs(cam.x - post.x), 83.0f, 1e-2f);
    EXPECT_NEAR(cam.y, 8.5f + kGround + 15.0f, 1e-3f);
    // Along the line across the track; with no runner to watch yet it keeps that aim.
    EXPECT_GT(lookTowards(post), 0.9999f);
    frame();
    EXPECT_GT(lookTowards(post), 0.9999f);

    // Each frame it turns to the watched runner's ground point.
    const int runner = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(runner, 2.0f));
    route->positionAtPercent(nullptr, runner, -1, 90.0, true, false);
    camera->setWatchedObject(runner);
    frame();
    EXPECT_GT(lookTowards(at(runner)), 0.9999f);
    EXPECT_NEAR(cameraAt().x, cam.x, 1e-4f);  // it turns but does not move
    EXPECT_NEAR(cameraAt().z, cam.z, 1e-4f);

    // F5 and F1 are not looked at in the finish-line view.
    input.released.insert(kKeyF5);
    input.held.insert(kKeyF1);
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kFinishLine);
    input.held.clear();
    input.released = {kKeyF2};
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kSideFollow);
}

TEST_F(RaceCameraTest, TheFlyOverWaitsThenMovesAlongTheCourseAndStopsAtTheFinish) {
    straightRoute();
    raisedGround();
    makeCamera();
    camera->setMode(raceCameraMode::kFlyOver, true, false);
    // 1500 ms still at the start.
    for (int i = 0; i < 14; ++i) {
        frame();
        EXPECT_EQ(camera->followPercent, 0.0f) << "frame " << i;
    }
    // Then 24720 / L percent a second: 2.06 a frame of 0.1 s on 1200 units.
    float last = camera->followPercent;
    float lastZ = cameraAt().z;
    int moving = 0;
    for (int i = 0; i < 80; ++i) {
        frame();
        if (camera->followPercent > last) {
            ++moving;
            EXPECT_NEAR(camera->followPercent - last, 0.1f * 24720.0f / 1200.0f, 1e-3f);
            EXPECT_GT(cameraAt().z, lastZ - 1e-3f);
        }
        last = camera->followPercent;
        lastZ = cameraAt().z;
    }
    EXPECT_GT(moving, 40);
    EXPECT_GE(camera->followPercent, 100.0f);
    EXPECT_LT(camera->followPercent, 100.0f + 2.1f);
    const float stopped = camera->followPercent;
    frame();
    EXPECT_EQ(camera->followPercent, stopped);

    // The fly-over eye stands 20 beside the route, 44 above the ground.
    const Vec3 cam = cameraAt();
    EXPECT_NEAR(cam.y, kGround + 44.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(cam.x - cameratest::kRouteX), 20.0f, 1e-2f);
}

TEST_F(RaceCameraTest, TheKeysMoveTheEyeWithinTheirLimits) {
    straightRoute();
    makeCamera();
    input.dt = 0.5f;
    // UP closes in by 40 a second but never nearer than 10; DOWN moves out.
    input.held = {kKeyUp};
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(camera->distance, 10.0f);
    input.held = {kKeyDown};
    frame();
    EXPECT_FLOAT_EQ(camera->distance, 30.0f);
    // HOME raises, END lowers with no floor.
    input.held = {kKeyEnd};
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FLOAT_EQ(camera->height, 8.5f - 30.0f);
    input.held = {kKeyHome};
    frame();
    EXPECT_FLOAT_EQ(camera->height, 8.5f - 20.0f);

    // LEFT and RIGHT move the target behind the followed point; it never runs ahead.
    struct Case {
        std::set<int> keys;
        int mirrored;
        float start, expected;
    };
    for (const Case& c : {Case{{kKeyLeft}, 0, 1.0f, 1.25f}, Case{{kKeyRight}, 0, 1.0f, 0.75f},
                          Case{{kKeyRight}, 0, 0.1f, 0.0f}, Case{{kKeyLeft, kKeyRight}, 0, 1.0f, 0.75f},
                          Case{{kKeyLeft}, 1, 1.0f, 0.75f}, Case{{kKeyLeft}, 1, 0.2f, 0.0f},
                          Case{{kKeyRight}, 1, 1.0f, 1.25f}}) {
        camera->mirrored = c.mirrored;
        camera->followOffset = c.start;
        input.held = c.keys;
        frame();
        EXPECT_FLOAT_EQ(camera->followOffset, c.expected) << "mirrored " << c.mirrored << " from " << c.start;
    }
    input.held.clear();

    // RETURN puts the eye on the other side at once.
    camera->mirrored = 0;
    camera->followOffset = 0.0f;
    camera->distance = 83.0f;
    camera->height = 8.5f;
    camera->followAtPercent(50.0f, true);
    const float x = at(camera->eyeMarker).x;
    input.released = {kKeyReturn};
    frame();
    EXPECT_EQ(camera->mirrored, 1);
    EXPECT_NEAR(at(camera->eyeMarker).x - cameratest::kRouteX, -(x - cameratest::kRouteX), 1e-2f);
    EXPECT_NEAR(camera->eyeSmoother->getX(), at(camera->eyeMarker).x, 1e-3f);
}

TEST_F(RaceCameraTest, TurnToFollowKeepsItsPlaceAndHoldLeavesTheCameraAlone) {
    straightRoute();
    raisedGround();
    makeCamera();
    camera->followAtPercent(20.0f, true);
    frame();
    const Vec3 stand = cameraAt();
    input.released = {kKeyF3};
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kTurnToFollow);
    camera->followAtPercent(40.0f, true);
    frame();
    EXPECT_NEAR(flatDistance(cameraAt(), stand), 0.0f, 1e-4f);
    EXPECT_GT(lookTowards(at(camera->targetMarker)), 0.9999f);

    input.released = {kKeyF5};
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kHold);
    const Vec3 held = cameraAt(), look = cameraLook();
    camera->followAtPercent(80.0f, true);
    frame();
    EXPECT_NEAR(flatDistance(cameraAt(), held), 0.0f, 1e-4f);
    EXPECT_NEAR(cameraLook().z, look.z, 1e-5f);
}

TEST_F(RaceCameraTest, PresetsAndTheOverheadViewGoBackToTheSideFollow) {
    straightRoute();
    makeCamera();
    struct Case {
        void (*apply)(cRaceCamera&);
        float distance, height;
    };
    for (const Case& c : {Case{[](cRaceCamera& k) { k.setHeightPreset(4); }, 83.0f, 10.0f},
                          Case{[](cRaceCamera& k) { k.setHeightPreset(6); }, 83.0f, 50.0f},
                          Case{[](cRaceCamera& k) { k.setDistancePreset(1); }, 45.0f, 8.5f},
                          Case{[](cRaceCamera& k) { k.setDistancePreset(3); }, 135.0f, 8.5f},
                          Case{[](cRaceCamera& k) { k.overheadView(); }, 10.0f, 150.0f}}) {
        camera->distance = 83.0f;
        camera->height = 8.5f;
        camera->setMode(raceCameraMode::kHold, false, false);
        c.apply(*camera);
        EXPECT_EQ(camera->getMode(), raceCameraMode::kSideFollow);
        EXPECT_FLOAT_EQ(camera->distance, c.distance);
        EXPECT_FLOAT_EQ(camera->height, c.height);
    }
}

TEST_F(RaceCameraTest, SettingTheSameModeOnlyResetsTheSteeringAndTheClock) {
    straightRoute();
    makeCamera();
    camera->followAtPercent(30.0f, true);
    frame();
    const Vec3 eye = at(camera->eyeMarker), cam = cameraAt();
    camera->steerYaw = 40.0f;
    camera->routeCursor = 12;
    input.ms = 55555;
    camera->setMode(raceCameraMode::kSideFollow, true, true);
    EXPECT_EQ(camera->steerYaw, 0.0f);
    EXPECT_EQ(camera->routeCursor, 0);
    EXPECT_EQ(camera->modeStartMs, 55555u);
    EXPECT_EQ(camera->followPercent, 30.0f);  // no reset to the start
    EXPECT_NEAR(at(camera->eyeMarker).z, eye.z, 1e-4f);
    EXPECT_NEAR(cameraAt().z, cam.z, 1e-4f);

    // The course camera point is set directly, without any placement.
    camera->courseCameraView();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kCoursePoint);
    EXPECT_NEAR(cameraAt().z, cam.z, 1e-4f);
}

TEST_F(RaceCameraTest, TheCourseCameraPointZoomsTowardsTheTargetButNotPastIt) {
    straightRoute();
    raisedGround();
    makeCamera();
    camera->followAtPercent(50.0f, true);
    // Without a camera point the finish-line camera takes over.
    camera->courseCameraView();
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kFinishLine);

    const Vec3 point(cameratest::kRouteX + 300.0f, 60.0f, cameratest::kRouteZ + 600.0f);
    route->setStandViewPoint(point.x, point.y, point.z);
    camera->setMode(raceCameraMode::kSideFollow, false, false);
    camera->followAtPercent(50.0f, true);
    camera->courseCameraView();
    frame();
    EXPECT_EQ(camera->getMode(), raceCameraMode::kCoursePoint);
    EXPECT_NEAR(flatDistance(cameraAt(), point), 0.0f, 1e-3f);
    const Vec3 target = at(camera->targetMarker) + Vec3(0.0f, 15.0f, 0.0f);
    EXPECT_GT(lookTowards(target), 0.9999f);

    // The wheel dollies in by 5000 a second, up to 50 short of the target, and back to the point.
    const float reach = pointDistance(point.x, point.y, point.z, target.x, target.y, target.z) - 50.0f;
    input.dt = 0.01f;
    input.wheel = 120;
    frame();
    EXPECT_FLOAT_EQ(camera->zoom, 50.0f);
    frame();
    EXPECT_NEAR(flatDistance(cameraAt(), point), 50.0f * std::hypot(300.0f, 0.0f) / std::hypot(300.0f, point.y - target.y), 1e-2f);
    for (int i = 0; i < 10; ++i) {
        input.wheel = 120;
        frame();
    }
    frame();
    EXPECT_NEAR(camera->zoom, reach, 1e-2f);
    for (int i = 0; i < 20; ++i) {
        input.wheel = -120;
        frame();
    }
    EXPECT_EQ(camera->zoom, 0.0f);
}

TEST_F(RaceCameraTest, TheSidePairRidesAheadOfTheLeaderOnTheCoursesSide) {
    for (const bool leftHanded : {false, true}) {
        straightRoute();
        route->setLeftHanded(leftHanded);
        raisedGround();
        makeCamera();
        for (int i = 0; i < 30; ++i) camera->trackRunner(50.0f);
        const Vec3 target = at(camera->sideTargetMarker), eye = at(camera->sideEyeMarker);
        EXPECT_NEAR(target.y, kGround + 8.5f, 1e-3f);
        EXPECT_NEAR(std::fabs(target.z - (cameratest::kRouteZ + 600.0f)), 38.0f, 1e-2f);
        EXPECT_NEAR(eye.y, kGround + 17.0f, 1e-3f);
        EXPECT_NEAR(eye.z, target.z, 1e-2f);
        const objectRecord* t = objectGet(camera->sideTargetMarker);
        const float along = (eye.x - target.x) * t->right.x + (eye.z - target.z) * t->right.z;
        EXPECT_NEAR(along, leftHanded ? -45.0f : 45.0f, 1e-2f);
        // The renderer reads the smoothed pair, which has caught up.
        EXPECT_NEAR(camera->sideEye().getX(), eye.x, 1e-3f);
        EXPECT_NEAR(camera->sideTarget().getZ(), target.z, 1e-3f);
        camera.reset();
    }
}

TEST_F(RaceCameraTest, TheFreeCameraTurnsWithTheMouseAndFliesWithTheKeys) {
    straightRoute();
    makeCamera();
    input.held = {kKeyF1};
    frame();
    input.held.clear();
    ASSERT_EQ(camera->getMode(), raceCameraMode::kFree);
    const float pitch = camera->freeAngleX, yaw = camera->freeAngleY;
    // The turn is the previous minus the current position, 0.2 degrees a pixel, wrapped.
    input.mouseX += 10;
    input.mouseY -= 5;
    frame();
    EXPECT_NEAR(camera->freeAngleY, std::fmod(yaw + 2.0f, 360.0f), 1e-3f);
    EXPECT_NEAR(camera->freeAngleX, std::fmod(pitch - 1.0f + 360.0f, 360.0f), 1e-3f);
    EXPECT_NEAR(currentCameraAngleY(), camera->freeAngleY, 1e-3f);

    const Vec3 before = cameraAt();
    input.held = {kKeyW};
    frame();
    const Vec3 look = cameraLook();
    const Vec3 after = cameraAt();
    EXPECT_NEAR(after.x - before.x, look.x * 20.0f, 1e-2f);
    EXPECT_NEAR(after.z - before.z, look.z * 20.0f, 1e-2f);
}

TEST_F(RaceCameraTest, EveryFrameTheLightsFollowTheView) {
    straightRoute();
    makeCamera();
    lightSetAmbient(10);
    frame();
    EXPECT_EQ(lightAmbientPercent(), 50);
}

TEST_F(RaceCameraTest, TheHelperObjectsAreTaggedHiddenAndGoWithTheCamera) {
    straightRoute();
    makeCamera();
    const int helpers[] = {camera->eyeMarker, camera->targetMarker, camera->turnMarker, camera->flyEye,
                           camera->flyTarget, camera->sideEyeMarker, camera->sideTargetMarker};
    for (int object : helpers) {
        ASSERT_NE(objectGet(object), nullptr);
        EXPECT_EQ(objectGet(object)->tag, kRaceHelperTag);
        EXPECT_EQ(objectVisible(object), 0);
    }
    camera.reset();
    for (int object : helpers) EXPECT_EQ(objectGet(object), nullptr);
}

}  // namespace

namespace {

// The run past the post can outrun a route's points: the follow eye and the side pair then stay
// where they last stood rather than moving aside again every frame.
TEST_F(RaceCameraTest, PastTheEndOfTheRouteTheMarkersStayPut) {
    straightRoute();
    makeCamera();  // no ground: the placement alone stands the eye
    camera->followAtPercent(99.0f, true);
    camera->trackRunner(99.0f);
    const Vec3 eye = at(camera->eyeMarker), sideEye = at(camera->sideEyeMarker);
    const Vec3 sideTarget = at(camera->sideTargetMarker);
    for (int i = 0; i < 5; ++i) {
        camera->followAtPercent(130.0f, true);
        camera->trackRunner(130.0f);
    }
    EXPECT_NEAR(flatDistance(at(camera->eyeMarker), at(camera->targetMarker)), 83.0f, 1e-2f);
    EXPECT_NEAR(at(camera->eyeMarker).y, eye.y, 1e-3f);
    EXPECT_NEAR(flatDistance(at(camera->sideEyeMarker), sideEye), 0.0f, 1e-3f);
    EXPECT_NEAR(at(camera->sideEyeMarker).y, sideEye.y, 1e-3f);
    EXPECT_NEAR(flatDistance(at(camera->sideTargetMarker), sideTarget), 0.0f, 1e-3f);
}

}  // namespace
