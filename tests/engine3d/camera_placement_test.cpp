// Camera placement: moves along the camera's axes, pointing, following, turns about its own axes,
// an object's orientation taken over and the automatic placement in front of new objects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera_fixture.h"
#include "engine3d/core/camera_placement.h"

namespace {

using enginetest::CameraTest;
using enginetest::expectVecNear;

Vec3 positionOf(int n) { return Vec3(cameraPositionX(n), cameraPositionY(n), cameraPositionZ(n)); }

TEST_F(CameraTest, MovesGoAlongTheCamerasOwnAxes) {
    cameraSetAngles(0, 0, 90, 0);  // look +x, right -z, up +y
    cameraMove(0, 5);
    expectVecNear(positionOf(0), 5, 0, 0);
    cameraMoveRight(0, 2);
    expectVecNear(positionOf(0), 5, 0, -2);
    cameraMoveLeft(0, 1);
    expectVecNear(positionOf(0), 5, 0, -1);
    cameraMoveUp(0, 3);
    cameraMoveDown(0, 1);
    expectVecNear(positionOf(0), 5, 2, -1);
    currentCameraMove(-5);
    expectVecNear(positionOf(0), 0, 2, -1);
    EXPECT_NEAR(cameraGet(0)->view._41, -1.0f, 1e-5f);  // the moves update the view
}

TEST_F(CameraTest, AMovedPositionReachesTheViewOnlyAtTheNextUpdate) {
    cameraMovePosition(0, 1, 2, 3);
    expectVecNear(positionOf(0), 1, 2, 3);
    EXPECT_EQ(cameraGet(0)->view._41, 0.0f);
    EXPECT_EQ(currentCameraApply(), 1);  // the camera last looked up
    EXPECT_EQ(cameraGet(0)->view._41, -1.0f);
    EXPECT_EQ(cameraGet(0)->view._43, -3.0f);
}

TEST_F(CameraTest, PointingTurnsTowardThePoint) {
    struct Case {
        Vec3 target;
        float speed;
        Vec3 angles;
    };
    // Degrees by hand: atan(1 / 10) is 5.7106 above, so x is 360 - 5.7106.
    const std::vector<Case> cases = {
        {{0, 0, 10}, 1.0f, {0, 0, 0}},
        {{0, 1, 10}, 1.0f, {354.2894f, 0, 0}},
        {{10, 0, 0}, 1.0f, {0, 90, 0}},
        {{-10, 0, 0}, 1.0f, {0, 270, 0}},
        {{10, 0, 0}, 0.5f, {0, 45, 0}},  // half speed goes half way from 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.target.x << " " << k.target.y << " " << k.target.z << " at " << k.speed);
        cameraSetAngles(0, 0, 0, 0);
        cameraPointAtSmooth(0, k.target.x, k.target.y, k.target.z, k.speed);
        expectVecNear(Vec3(currentCameraAngleX(), currentCameraAngleY(), currentCameraAngleZ()), k.angles.x,
                      k.angles.y, k.angles.z, 2e-2f);
    }
    currentCameraPointAt(10, 0, 0);
    expectVecNear(cameraGet(0)->look, 1, 0, 0, 1e-4f);
}

TEST_F(CameraTest, FollowJumpsWithSmoothingOneButTurnsTwoThirds) {
    // Wanted point 10 behind (100, 0, 0) along heading 90 and 5 up: (90, 5, 0).
    cameraFollow(0, 100, 0, 0, 90, 10, 5, 1);
    expectVecNear(positionOf(0), 90, 5, 0, 1e-4f);
    expectVecNear(cameraFollowTarget(), 90, 5, 0, 1e-4f);
    EXPECT_NEAR(cameraAngleY(0), 60, 1e-3f);
    cameraFollow(0, 100, 0, 0, 90, 10, 5, 1);
    EXPECT_NEAR(cameraAngleY(0), 80, 1e-3f);
    // Smoothing 2 goes half way; the turn across north takes the short way round.
    cameraSetPosition(0, 0, 0, 0);
    cameraFollow(0, 100, 0, 0, 90, 10, 5, 2);
    expectVecNear(positionOf(0), 45, 2.5f, 0, 1e-3f);
    cameraSetPosition(0, 0, 0, 0);
    cameraSetAngles(0, 0, 350, 0);
    currentCameraFollow(0, 0, 0, 10, 10, 0, 1);  // heading 10 from 350: 20 to turn
    EXPECT_NEAR(currentCameraAngleY(), 3.3333f, 1e-3f);
    // No smoothing jumps instead of dividing by zero.
    cameraFollow(0, 100, 0, 0, 90, 10, 5, 0);
    expectVecNear(positionOf(0), 90, 5, 0, 1e-4f);
}

TEST_F(CameraTest, TurnsStartACustomRotationWhichSettingAnAngleDrops) {
    currentCameraTurnPlus(90);
    cCameraBase* c = cameraGet(0);
    EXPECT_EQ(c->useOrientation, 1);
    expectVecNear(c->look, -1, 0, 0, 1e-5f);
    EXPECT_NEAR(currentCameraAngleY(), -90, 1e-3f);
    currentCameraTurnMinus(90);
    expectVecNear(c->look, 0, 0, 1, 1e-5f);
    currentCameraPitchPlus(90);
    expectVecNear(c->look, 0, 1, 0, 1e-5f);  // the inverse of a pitch by +90 lifts the look
    currentCameraPitchMinus(90);
    currentCameraRollPlus(90);
    expectVecNear(c->up, 1, 0, 0, 1e-5f);
    currentCameraRollMinus(90);
    expectVecNear(c->up, 0, 1, 0, 1e-5f);
    currentCameraSetAngleY(90);
    EXPECT_EQ(c->useOrientation, 0);
    expectVecNear(c->look, 1, 0, 0, 1e-5f);
    cameraUseCustomRotation(0);
    EXPECT_EQ(c->useOrientation, 1);
    expectVecNear(c->look, 0, 0, 1, 1e-5f);  // the orientation left by the turns
}

TEST_F(CameraTest, ACameraTakesAnObjectsOrientationButNotItsPosition) {
    ASSERT_TRUE(objectMakeCube(3, 1));
    objectRecord* o = objectGet(3);
    o->position = Vec3(7, 8, 9);
    o->freeRotation = 1;
    mat4RotationY(o->freeRotationMatrix, 1.5707964f);
    currentCameraFromObject(3);
    cCameraBase* c = cameraGet(0);
    expectVecNear(c->look, 1, 0, 0, 1e-5f);
    expectVecNear(positionOf(0), 0, 0, 0);
    EXPECT_EQ(cameraLastCopiedObject(), 3);
    currentCameraFromObject(4);
    EXPECT_EQ(cameraLastCopiedObject(), 0);
    expectVecNear(c->look, 1, 0, 0, 1e-5f);
}

TEST_F(CameraTest, AutoPlacementStandsInFrontOfANewObject) {
    EXPECT_EQ(cameraGet(0)->backdropOn, 0);
    cameraAutoPlace(0, 0, 0, 10);
    EXPECT_EQ(cameraGet(0)->backdropOn, 1);  // the first placement turns the backdrop on
    expectVecNear(positionOf(0), 0, 5, -30);
    // Looking down at the centre: atan(5 / 30) = 9.4623 degrees below.
    EXPECT_NEAR(currentCameraAngleX(), 9.4623f, 1e-3f);
    EXPECT_NEAR(currentCameraAngleY(), 0, 1e-3f);
    cameraAutoPlace(0, 0, 100, 1);
    expectVecNear(positionOf(0), 0, 0.5f, -2);  // never nearer than z = -2
    cameraAutoOff();
    cameraAutoPlace(50, 50, 50, 1);
    expectVecNear(positionOf(0), 0, 0.5f, -2);
    cameraAutoOn();
    cameraBackdropOff(0);
    cameraAutoPlace(0, 0, 0, 10);
    EXPECT_EQ(cameraGet(0)->backdropOn, 0);  // placement is no longer pending
}

TEST_F(CameraTest, VectorGettersCopyOrLeaveTheirOutput) {
    cameraSetPosition(0, 1, 2, 3);
    cameraSetAngles(0, 0, 90, 0);
    Vec3 look, right, position, up;
    cameraLookVector(look, 0);
    cameraRightVector(right, 0);
    cameraPositionVector(position, 0);
    currentCameraUp(up);
    expectVecNear(look, 1, 0, 0, 1e-5f);
    expectVecNear(right, 0, 0, -1, 1e-5f);
    expectVecNear(position, 1, 2, 3);
    expectVecNear(up, 0, 1, 0, 1e-5f);
    EXPECT_NEAR(cameraLookX(0), 1, 1e-5f);
    Mat4 view;
    currentCameraViewMatrix(view);
    EXPECT_EQ(view, cameraGet(0)->view);
    Vec3 untouched(9, 9, 9);
    for (int n : {-1, 6, 5001}) {
        cameraLookVector(untouched, n);
        cameraRightVector(untouched, n);
        cameraPositionVector(untouched, n);
    }
    expectVecNear(untouched, 9, 9, 9);
}

}  // namespace
