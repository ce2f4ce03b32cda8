// The camera table: camera 0 from the set-up, numbers, replacement, projection and view against
// hand-worked matrices, viewports, frozen matrices, the per-frame passes, the frustum and the
// picking camera.
#include <gtest/gtest.h>

#include <vector>

#include "camera_fixture.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/frustum.h"

namespace {

using enginetest::CameraTest;
using enginetest::expectMatrixNear;
using enginetest::expectVecNear;

// cameraDeleteChecked refuses camera 0, while cameraDelete takes any number it is given here, so
// the table can become empty through the latter.
TEST_F(CameraTest, SetUpMakesCameraZeroWhichOnlyTheUncheckedDeleteRemoves) {
    EXPECT_EQ(cameraCount(), 1);
    EXPECT_TRUE(cameraExists(0));
    EXPECT_EQ(cameraFreeNumber(), 1);
    EXPECT_EQ(currentCameraNumber(), 0);
    cameraDeleteChecked(0);
    EXPECT_TRUE(cameraExists(0));
    EXPECT_EQ(cameraPassFirst(), 0);
    cameraDelete(0);
    EXPECT_FALSE(cameraExists(0));
    EXPECT_EQ(cameraPassFirst(), -1);
    // The pass number is mirrored in engineSettings, and -1 there also means that no camera is
    // being drawn.
    EXPECT_EQ(engineSettings.passCamera, -1);
}

TEST_F(CameraTest, FiveThousandCamerasAreMadeAndFreed) {
    for (int n = 1; n <= kMaxCameraNumber; ++n) cameraMake(n);
    // One more than the highest number, because camera 0 counts too.
    EXPECT_EQ(cameraCount(), kMaxCameraNumber + 1);
    EXPECT_EQ(cameraFreeNumber(), kMaxCameraNumber + 1);  // the search has no upper bound
    cameraDeleteChecked(2500);
    EXPECT_EQ(cameraFreeNumber(), 2500);
    // The walk steps over the gap at 2500; at the end of the table it answers -1, as seen below.
    EXPECT_EQ(cameraTableNext(2499), 2501);
    // The loop starts at 0 and ends one past the range on purpose: both calls are refused, which
    // leaves camera 0 as the single survivor.
    for (int n = 0; n <= kMaxCameraNumber + 1; ++n) cameraDeleteChecked(n);
    EXPECT_EQ(cameraCount(), 1);
    EXPECT_EQ(cameraTableNext(0), -1);
    EXPECT_EQ(cameraFreeNumber(), 1);
}

TEST_F(CameraTest, CreatingAnExistingNumberReplacesTheCamera) {
    cameraMake(3);
    cameraSetPosition(3, 1, 2, 3);
    cCameraBase* first = cameraGet(3);
    cameraMake(3);  // make leaves an existing camera alone
    EXPECT_EQ(cameraGet(3), first);
    ASSERT_TRUE(cameraCreate(3));
    EXPECT_EQ(cameraCount(), 2);
    // The zero position proves the replacement. Comparing addresses would not, since a new camera
    // may be allocated where the old one was.
    EXPECT_EQ(cameraPositionX(3), 0.0f);
    EXPECT_EQ(cameraPositionZ(3), 0.0f);
    cameraMake(0);  // camera 0 is never made by make
    EXPECT_EQ(cameraCount(), 2);
}

// Setting the colour of camera 0 also writes engineSettings.backdropColour; for camera 1 the
// colour stays out of the settings, which is why the second check still expects the first colour.
TEST_F(CameraTest, NewCamerasHaveTheirBackdropOnButCameraZeroHasNot) {
    cameraMake(1);
    EXPECT_EQ(cameraGet(0)->backdropOn, 0);
    EXPECT_EQ(cameraGet(1)->backdropOn, 1);
    EXPECT_EQ(cameraGet(1)->backdropColour, 0u);
    cameraSetBackdropColour(0, 0xFF102030);
    EXPECT_EQ(engineSettings.backdropColour, 0xFF102030u);
    cameraSetBackdropColour(1, 0xFF405060);
    EXPECT_EQ(engineSettings.backdropColour, 0xFF102030u);
    cameraBackdropOff(1);
    EXPECT_EQ(cameraGet(1)->backdropOn, 0);
    // No automatic placement has run in this test, yet the pending mark is already 0 by now.
    EXPECT_EQ(cameraState.placementPending, 0);
}

TEST_F(CameraTest, InitialisationFillsViewportsFieldOfViewAndProjection) {
    cCameraBase* c = cameraGet(0);
    EXPECT_EQ(cameraViewportWidth(0), 800);
    EXPECT_EQ(cameraViewportHeight(0), 600);
    EXPECT_EQ(c->fullViewport.width, 800);
    EXPECT_FLOAT_EQ(c->fieldOfView, 61.962135f);
    EXPECT_FLOAT_EQ(c->aspect, 800.0f / 600.0f);
    EXPECT_FLOAT_EQ(mainCameraViewportMaxZ(), 1.0f);
    // 61.962135 degrees is 1.0814432 radians; the tangent of its half is 0.600411.
    EXPECT_NEAR(c->projection._22, 1.665526f, 1e-5f);
    // The vertical scale divided by the aspect: 1.665526 / (800 / 600) = 1.249144.
    EXPECT_NEAR(c->projection._11, 1.249144f, 1e-5f);
    // far / (far - near) with near 1 and far 3000; the element below is the same quotient times
    // -near.
    EXPECT_NEAR(c->projection._33, 3000.0f / 2999.0f, 1e-6f);
    EXPECT_NEAR(c->projection._43, -3000.0f / 2999.0f, 1e-5f);
}

TEST_F(CameraTest, ProjectionFollowsRangeFieldOfViewAndAspect) {
    // Set before the field of view and the range to show that a fixed aspect outlives later
    // rebuilds of the projection.
    currentCameraSetAspect(2.0f);
    cameraSetFov(0, 90.0f);
    cameraSetRange(0, 1.0f, 101.0f);
    Mat4 p;
    cameraProjectionMatrix(p, 0);
    // f = 90 degrees: 1 / tan(45) = 1, over aspect 2 is 0.5; far / (far - near) = 101 / 100.
    const Mat4 expected(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0);
    expectMatrixNear(p, expected);
    EXPECT_FLOAT_EQ(cameraGet(0)->aspectOverride, 2.0f);
    // A new camera takes its aspect from the screen, not from camera 0's fixed one.
    cameraMake(4);
    cameraSetFov(4, 90.0f);
    // With 90 degrees the vertical scale is 1, and 1 / (800 / 600) = 0.75.
    EXPECT_NEAR(cameraGet(4)->projection._11, 0.75f, 1e-5f);
}

TEST_F(CameraTest, ViewFromAnglesAndPositionInBothRotationOrders) {
    struct Case {
        Vec3 angles;
        uint8_t orderXYZ;
        Vec3 right, up, look;
    };
    // In the second case x tips look from +z to -y and up from +y to +z; y then leaves look alone
    // and swings up to +x. In the third case y swings look to +x first, where the turn about x no
    // longer moves it, and x brings right from -z to +y.
    const std::vector<Case> cases = {
        {{0, 90, 0}, 1, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{90, 90, 0}, 1, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  // x, then y
        {{90, 90, 0}, 0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // y, then x
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.angles.x << " " << k.angles.y << " order " << int(k.orderXYZ));
        // The order is chosen before the angles, because setting the angles builds the axes that
        // are checked here.
        k.orderXYZ ? mainCameraSetOrderXYZ() : mainCameraSetOrderZYX();
        cameraSetPosition(0, 0, 0, -10);
        cameraSetAngles(0, k.angles.x, k.angles.y, k.angles.z);
        cCameraBase* c = cameraGet(0);
        expectVecNear(c->right, k.right.x, k.right.y, k.right.z, 1e-5f);
        expectVecNear(c->up, k.up.x, k.up.y, k.up.z, 1e-5f);
        expectVecNear(c->look, k.look.x, k.look.y, k.look.z, 1e-5f);
    }
    // Yaw 90 at (0, 0, -10): the columns are the axes, the last row minus the position along them.
    mainCameraSetOrderXYZ();
    cameraSetAngles(0, 0, 90, 0);
    Mat4 v;
    cameraViewMatrix(v, 0);
    // Right is (0, 0, -1), so the first element of the last row is -((-10) * (-1)) = -10; up and
    // look are at right angles to the position and give 0.
    expectMatrixNear(v, Mat4(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, -10, 0, 0, 1));
    // A world point reaches the camera's space through it: (0, 0, -10) + 5 along look is 5 ahead.
    Vec3 seen;
    vec3TransformCoord(seen, Vec3(5, 0, -10), v);
    expectVecNear(seen, 0, 0, 5, 1e-5f);
}

// The two getters differ for a missing camera: the view is overwritten with the identity, but the
// projection keeps whatever the caller had in it, so the caller must fill it beforehand.
TEST_F(CameraTest, MissingCamerasGiveTheIdentityViewAndLeaveTheProjection) {
    Mat4 v(mat4Identity() * 3.0f);
    cameraViewMatrix(v, 9);
    EXPECT_EQ(v, mat4Identity());
    Mat4 p(mat4Identity() * 3.0f);
    cameraProjectionMatrix(p, 9);
    EXPECT_EQ(p, mat4Identity() * 3.0f);
}

// cameraSetMatrices takes the projection first and the view second. Afterwards position and angles
// may still be set, but they no longer rebuild the view, and the drawing pass gets the given one
// as well.
TEST_F(CameraTest, GivenMatricesFreezeTheView) {
    Mat4 projection, view;
    mat4Translation(view, 1, 2, 3);
    mat4Scaling(projection, 2, 2, 2);
    cameraSetMatrices(0, projection.data(), view.data());
    cameraSetPosition(0, 50, 50, 50);
    cameraSetAngles(0, 10, 20, 30);
    Mat4 v, p;
    cameraViewMatrix(v, 0);
    cameraProjectionMatrix(p, 0);
    EXPECT_EQ(v, view);
    EXPECT_EQ(p, projection);
    passViewMatrix(v);
    EXPECT_EQ(v, view);
}

TEST_F(CameraTest, ViewportsFromEdgesAndTheCurrentCamera) {
    cameraMake(2);
    // The numbers are edges, not sizes: left 10 to right 110 gives width 100, top 20 to bottom 220
    // gives height 200.
    cameraSetViewport(2, 10, 20, 110, 220);
    EXPECT_EQ(cameraViewportX(2), 10);
    EXPECT_EQ(cameraViewportY(2), 20);
    EXPECT_EQ(cameraViewportWidth(2), 100);
    EXPECT_EQ(cameraViewportHeight(2), 200);
    EXPECT_EQ(cameraGet(2)->fullViewport.width, 800);  // the full viewport keeps its width
    // A failed change keeps the previous current camera.
    EXPECT_FALSE(cameraSetCurrent(3));
    EXPECT_EQ(currentCameraNumber(), 0);
    EXPECT_TRUE(cameraSetCurrent(2));
    EXPECT_EQ(engineSettings.currentCamera, 2);
    currentCameraSetViewport(0, 0, 1200, 50);
    EXPECT_EQ(cameraViewportWidth(2), 1200);
    // Unlike cameraSetViewport, the form for the current camera also changes the full viewport's
    // width.
    EXPECT_EQ(cameraGet(2)->fullViewport.width, 1200);
    EXPECT_EQ(cameraViewportWidth(0), 800);
}

TEST_F(CameraTest, PassesRunInAscendingNumberOrderAndReportTheEnd) {
    // Made out of order, so that the ascending result cannot come from the order of creation.
    cameraMake(7);
    cameraMake(2);
    std::vector<int> drawn;
    ASSERT_EQ(cameraPassFirst(), 0);
    drawn.push_back(cameraPassNumber());
    // cameraPassNext answers 0 while it has moved to another camera. After the last one it answers
    // 1 and the pass number becomes -1, with no render target left bound.
    while (cameraPassNext() == 0) {
        cameraPassBegin();
        drawn.push_back(cameraPassNumber());
        EXPECT_EQ(engineSettings.passCamera, cameraPassNumber());
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 2, 7}));
    EXPECT_EQ(cameraPassNumber(), -1);
    EXPECT_EQ(cameraState.targetBound, 0);
}

TEST_F(CameraTest, PassesBuildEachCamerasViewFromItsPlacement) {
    cameraMake(1);
    cCameraBase* c = cameraGet(1);
    // Writing the fields directly skips the rebuild that the setters do, so the view stays out of
    // date until cameraPassBegin builds it.
    c->position = Vec3(0, 0, -10);  // placed without an update
    c->angleY = 90;
    ASSERT_EQ(cameraPassFirst(), 0);
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    EXPECT_NEAR(c->view._41, -10, 1e-5f);
    Mat4 v;
    passViewMatrix(v);
    EXPECT_EQ(v, c->view);
}

TEST_F(CameraTest, FrustumFromTheCameraBeingDrawn) {
    cameraSetFov(0, 90.0f);
    currentCameraSetAspect(1.0f);
    cameraSetRange(0, 1.0f, 100.0f);
    cameraSetPosition(0, 0, 0, -50);
    // frustumFromCamera works from the camera of the running pass, so a pass has to be started
    // first.
    ASSERT_EQ(cameraPassFirst(), 0);
    frustumFromCamera(0.0f);
    EXPECT_TRUE(frustumContainsPoint(0, 0, 0));
    // With 90 degrees and aspect 1 the half width equals the distance. The origin is 50 ahead of
    // the camera, so x = 45 lies inside and x = 55 outside.
    EXPECT_TRUE(frustumContainsPoint(45, 0, 0));   // inside the 45-degree side at distance 50
    EXPECT_FALSE(frustumContainsPoint(55, 0, 0));
    EXPECT_FALSE(frustumContainsPoint(0, 0, -55));  // behind the camera
    EXPECT_FALSE(frustumContainsPoint(0, 0, 51));   // past the far plane at 100
    // A depth above 0 takes the place of the camera's far plane: z = -35 is 15 ahead and inside
    // 20, while the origin at 50 is beyond it.
    frustumFromCamera(20.0f);
    EXPECT_TRUE(frustumContainsPoint(0, 0, -35));
    EXPECT_FALSE(frustumContainsPoint(0, 0, 0));
}

TEST_F(CameraTest, PickingAndProjectionUseTheCurrentCamera) {
    cameraSetPosition(0, 0, 0, -10);
    int x = -1, y = -1;
    ASSERT_TRUE(projectToScreen(0, 0, 0, x, y));
    // A point straight ahead falls on the middle of the 800 x 600 viewport.
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    ASSERT_TRUE(objectMakeCube(1, 2));
    EXPECT_EQ(pickObjectAny(400, 300), 1);
    EXPECT_EQ(objectInScreen(1), 1);
    cameraSetAngles(0, 0, 180, 0);  // looking away
    EXPECT_EQ(objectInScreen(1), 0);
    EXPECT_EQ(pickObjectAny(400, 300), 0);
    // A second camera with its own viewport, made current.
    cameraMake(1);
    cameraSetViewport(1, 400, 0, 800, 300);
    cameraSetPosition(1, 0, 0, -10);
    ASSERT_TRUE(cameraSetCurrent(1));
    ASSERT_TRUE(projectToScreen(0, 0, 0, x, y));
    // The viewport spans 400 to 800 and 0 to 300, so its middle is (600, 150): the result is in
    // screen coordinates, not relative to the viewport.
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 150);
    cameraDeleteChecked(1);
    EXPECT_FALSE(projectToScreen(0, 0, 0, x, y));  // the current number names nothing now
}

TEST_F(CameraTest, Direct3D11PassMatricesUseTheOverrideOrTheDefaultPerspective) {
    // The camera's class is chosen when it is made, so camera 0 has to be made again after the
    // mode changes.
    cameraTableDestroy();
    renderMode = kRendererDirect3D11;
    cameraSetup();
    auto* c = dynamic_cast<cCameraDX11*>(cameraGet(0));
    ASSERT_NE(c, nullptr);
    cameraSetPosition(0, 0, 0, -10);
    ASSERT_EQ(cameraPassFirst(), 0);
    Mat4 p, expected;
    passProjectionMatrix(p);
    // Without the override the pass projection is this fixed perspective, not one made from the
    // camera's own range and 800 x 600 aspect.
    mat4PerspectiveFovLH(expected, 1.0814433f, 1.7777778f, 0.1f, 10000.0f);
    expectMatrixNear(p, expected);
    Mat4 v;
    passViewMatrix(v);
    EXPECT_EQ(v, c->view);
    // One flag switches both pass getters from the usual matrices to the override pair.
    c->matrixOverride = 1;
    mat4Translation(c->overrideView, 4, 5, 6);
    mat4Scaling(c->overrideProjection, 3, 3, 3);
    passViewMatrix(v);
    passProjectionMatrix(p);
    EXPECT_EQ(v, c->overrideView);
    EXPECT_EQ(p, c->overrideProjection);
    EXPECT_FALSE(cameraSetRenderTarget(0, 5, 64, 64));
    EXPECT_EQ(c->setClipPlane(3, 0, 5, 0, 0, 1, 0), 0);
}

TEST_F(CameraTest, NoCameraUnderOtherRenderModes) {
    cameraTableDestroy();
    renderMode = kRendererOpenGL;
    cameraSetup();
    EXPECT_EQ(cameraCount(), 0);
    // Making a camera by number fails too, since there is no camera class for this mode.
    EXPECT_FALSE(cameraCreate(1));
    EXPECT_EQ(cameraPassFirst(), -1);
}

TEST_F(CameraTest, WithoutADeviceTargetsFailAndLeaveTheViewport) {
    cameraMake(1);
    EXPECT_FALSE(cameraSetRenderTarget(1, 5, 64, 64));
    // The failed call must not leave a half-made image behind under the target's number.
    EXPECT_FALSE(imageExists(5));
    EXPECT_EQ(cameraViewportWidth(1), 800);
    EXPECT_FALSE(cameraSetRenderTarget(1, 0, 64, 64));      // image numbers 1..5000
    EXPECT_FALSE(cameraSetRenderTarget(1, 5001, 64, 64));
    EXPECT_TRUE(currentCameraBindTarget());  // nothing to bind
    EXPECT_EQ(cameraGet(1)->setClipPlane(3, 0, 5, 0, 0, 1, 0), 0);
    EXPECT_EQ(cameraGet(1)->clipMode, 0);  // no user clip planes without a device
}

}  // namespace
