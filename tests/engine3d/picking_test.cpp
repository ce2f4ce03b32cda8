// Picking from a screen point, projection of points, collision commands and object queries,
// through a camera at (0, 0, -10) looking down +z onto an 800 x 600 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/collision.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

// Camera source that the fixture installs in currentCameraView. The field of view is 45 degrees
// high, so at distance 10 the view reaches 10 tan(22.5) = 4.14 above and below the axis. The near
// plane is at 1 and the far plane at 1000. It returns true for a filled view, and the tests take
// every expected pixel and distance from these numbers.
bool testCamera(cameraView& c) {
    c.position = Vec3(0, 0, -10);
    mat4LookAtLH(c.view, c.position, Vec3(0, 0, 0), Vec3(0, 1, 0));
    mat4PerspectiveFovLH(c.projection, 0.7853982f, 800.0f / 600.0f, 1.0f, 1000.0f);
    c.viewportX = c.viewportY = 0;
    c.viewportWidth = 800;
    c.viewportHeight = 600;
    return true;
}

class Picking : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        engineSettings.screenWidth = 800;
        engineSettings.screenHeight = 600;
        currentCameraView = testCamera;
    }
    // The camera pointer and the collision switch are global, so both are put back here and not at
    // the end of a test, which a failed ASSERT would skip.
    void TearDown() override {
        currentCameraView = nullptr;
        k3dCollisionOn();
        CommandTest::TearDown();
    }
};

TEST_F(Picking, ProjectsTheCentreAndAPointOffAxis) {
    int x = -1, y = -1;
    ASSERT_TRUE(projectToScreen(0, 0, 0, x, y));
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // At distance 10 the half height of the view is 10 tan(22.5): a point at y = that is the top.
    const float top = 10 * std::tan(0.7853982f / 2);
    // Half of the half height and half of the half width land midway between the centre and the
    // edges: x = 400 + 200 and y = 300 - 150. Screen y grows downwards, and one pixel of tolerance
    // covers rounding.
    ASSERT_TRUE(projectToScreen(top * 0.5f * 800 / 600, top * 0.5f, 0, x, y));
    EXPECT_NEAR(x, 600, 1);
    EXPECT_NEAR(y, 150, 1);
    ASSERT_TRUE(objectMakeCube(1, 1));
    objectPosition(1, 0, 0, 0);
    EXPECT_EQ(objectScreenX(1), 400);
    EXPECT_EQ(objectScreenY(1), 300);
    EXPECT_EQ(objectInScreen(1), 1);
    objectPosition(1, 0, 0, -20);  // behind the camera
    EXPECT_EQ(objectInScreen(1), 0);
    // Object 2 was never made; the query answers 0.
    EXPECT_EQ(objectScreenX(2), 0);
}

TEST_F(Picking, PicksTheNearestObjectUnderThePoint) {
    ASSERT_TRUE(objectMakeCube(1, 2));
    ASSERT_TRUE(objectMakeCube(2, 2));
    objectPosition(1, 0, 0, 5);
    objectPosition(2, 0, 0, 0);
    // Cube 1 has its near face at z = 4, a distance of 14, so cube 2 wins although it has the
    // higher number. The last two arguments are the lowest and highest object numbers considered.
    EXPECT_EQ(pickObjectAt(400, 300, 1, 10), 2);
    EXPECT_NEAR(pickHitDistance(), 9, 1e-3f);  // the near face of cube 2 at z = -1
    // The hit is given relative to the camera: world z = -1 seen from z = -10 is 9.
    EXPECT_NEAR(pickHitZ(), 9, 1e-3f);
    EXPECT_EQ(pickObjectAt(10, 10, 1, 10), 0);  // empty corner: results kept
    EXPECT_NEAR(pickHitDistance(), 9, 1e-3f);
    objectHide(2);
    EXPECT_EQ(pickObjectAny(400, 300), 1);
    // Takes a point 4 along the ray without testing objects, so the object number becomes 0.
    // Through the screen centre the ray is the z axis, which makes the hit's z equal to 4.
    pickVector(400, 300, 4);
    EXPECT_EQ(pickResultsAddress()->object, 0);
    EXPECT_NEAR(pickHitZ(), 4, 1e-4f);
}

TEST_F(Picking, RangeLimitsThePickAndTiesKeepTheFirst) {
    // The near faces lie at distances 4 for cube 9, 3 for cube 21 and 12 for cubes 10 and 15. The
    // two nearest have numbers just outside 10 to 20, so a pick that ignored the range would
    // return 21.
    for (int n : {9, 10, 15, 21}) ASSERT_TRUE(objectMakeCube(n, 2));
    objectPosition(9, 0, 0, -5);  // nearer, outside the range
    objectPosition(21, 0, 0, -6);
    objectPosition(10, 0, 0, 3);
    objectPosition(15, 0, 0, 3);  // the same distance as 10, registered later
    EXPECT_EQ(pickObjectAt(400, 300, 10, 20), 10);
}

TEST_F(Picking, WithoutACameraNothingIsPicked) {
    currentCameraView = nullptr;
    ASSERT_TRUE(objectMakeCube(1, 2));
    // Start values that no projection sets here: x must still be 7 afterwards, because a failed
    // projection leaves its output alone.
    int x = 7, y = 7;
    EXPECT_FALSE(projectToScreen(0, 0, 0, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(pickObjectAt(400, 300, 0, 100), 0);
    EXPECT_EQ(objectInScreen(1), 0);
}

TEST_F(Picking, RayTestsAndCollisionCommands) {
    ASSERT_TRUE(objectMakeCube(1, 2));
    ASSERT_TRUE(objectMakeCube(2, 2));
    // Cube 2 spans x from 0 to 2 and cube 1 from -1 to 1, so the pair overlaps.
    objectPosition(2, 1, 0, 0);
    // The box pair test is the engine services'; spheres are tested here.
    objectCollisionSphere(1);
    objectCollisionSphere(2);
    // The result is the distance from the segment's start to the hit: from x = -5 to x = -1 is 4.
    // Zero means no hit, as in the next check, where the segment is only 0.5 long.
    EXPECT_NEAR(objectIntersect(1, -5, 0, 0, 5, 0, 0), 4, 1e-4f);
    EXPECT_EQ(objectIntersect(1, -5, 0, 0, -4.5f, 0, 0), 0.0f);  // the hit lies past the segment
    EXPECT_GT(objectCollision(1, 2), 0);
    k3dCollisionOff();
    EXPECT_EQ(objectCollision(1, 2), 0);
    EXPECT_EQ(objectCollision(1, 0), 0);
    // Collision has to be on again before the start query, since the switch makes even an
    // overlapping pair report 0.
    k3dCollisionOn();
    EXPECT_GT(objectCollisionStart(1, 2), 0);
    EXPECT_EQ(objectCollisionStart(1, 2), 0);  // once per contact
    // A missing object gives 0 on either side of the pair.
    EXPECT_EQ(objectCollision(1, 99), 0);
    EXPECT_EQ(objectCollision(99, 1), 0);
}

TEST_F(Picking, SizesFollowPivotAndScale) {
    ASSERT_TRUE(objectMakeBox(1, 2, 4, 6));
    EXPECT_NEAR(objectSizeX(1, 0), 2, 1e-5f);
    // Scale is in percent, so 200 doubles the width from 2 to 4.
    objectScale(1, 200, 100, 100);
    EXPECT_NEAR(objectSizeX(1, 1), 4, 1e-5f);
    objectScale(1, 100, 100, 100);
    objectRotateY(1, 90);
    // Moves the current turn into the pivot and sets the angles back to 0. The sizes then follow
    // the turned shape: after 90 degrees about y, the depth of 6 is read as width and the width of
    // 2 as depth.
    objectFixPivot(1);
    EXPECT_EQ(objectGet(1)->usePivot, 1);
    EXPECT_NEAR(objectSizeX(1, 0), 6, 1e-4f);  // the pivot turned depth into width
    EXPECT_NEAR(objectSizeZ(1, 0), 2, 1e-4f);
    EXPECT_EQ(objectAngleY(1), 0.0f);
    EXPECT_NEAR(objectRadius(1, 0), objectBoundingRadius(1), 1e-6f);
    // Axis 3 is past x, y and z and gives 0.
    EXPECT_EQ(objectSize(1, 0, 3), 0.0f);
}

TEST_F(Picking, VisibilityExclusionAndGlue) {
    ASSERT_TRUE(objectMakeCube(1, 1));
    ASSERT_TRUE(objectInstance(2, 1));
    // Excluding an instance marks the object it copies, and including that object clears the mark.
    // Hiding is kept per object, so hiding 2 leaves 1 visible.
    objectExclude(2);
    EXPECT_EQ(objectGet(1)->excluded, 1);
    objectInclude(1);
    EXPECT_EQ(objectGet(1)->excluded, 0);
    objectHide(2);
    EXPECT_EQ(objectVisible(2), 0);
    EXPECT_EQ(objectVisible(1), 1);
    ASSERT_TRUE(objectMakeCube(3, 1));
    objectPosition(1, 5, 0, 0);
    // Object 3 stays at its own origin and takes its place from limb 0 of object 1, hence x = 5.
    objectGlue(3, 1, 0);
    EXPECT_EQ(objectGet(3)->glued, 1);
    EXPECT_NEAR(objectPositionX(3), 5, 1e-5f);
    // Ungluing writes the world position into the object's own position, so the raw x becomes 5
    // and the object does not jump back to 0.
    objectUnglue(3);
    EXPECT_EQ(objectGet(3)->glued, 0);
    EXPECT_NEAR(objectPositionRawX(3), 5, 1e-5f);
    objectGlue(3, 1, 7);  // no such limb
    EXPECT_EQ(objectGet(3)->glued, 0);
}

TEST(AngleWrap, IntoZeroTo360) {
    struct Case {
        float in, out, out100;
    } cases[] = {{-30, 330, 330}, {725, 5, 5}, {360, 0, 0}, {36005, 5, 0}, {-720.5f, 359.5f, 359.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(angleWrap(c.in), c.out, 1e-3f) << c.in;
        EXPECT_NEAR(angleWrap100(c.in), c.out100, 1e-3f) << c.in;
    }
}

TEST(FrustumFromMatrix, IdentityGivesTheUnitCube) {
    std::array<Plane, 6> planes;
    frustumFromMatrix(planes, mat4Identity());
    // Under the identity the volume is x and y from -1 to 1 and z from 0 to 1, so z = 0.5 is the
    // middle. A sphere at x = 2 with radius 0.5 reaches only to 1.5 and is outside; with radius
    // 1.5 it reaches 0.5 and counts as inside.
    EXPECT_TRUE(sphereInFrustum(planes, Vec3(0, 0, 0.5f), 0));
    EXPECT_FALSE(sphereInFrustum(planes, Vec3(2, 0, 0.5f), 0.5f));
    EXPECT_TRUE(sphereInFrustum(planes, Vec3(2, 0, 0.5f), 1.5f));
    EXPECT_NEAR(planeDistance(planes[0], Vec3(0, 0, 0)), 1, 1e-6f);  // left: x + 1 >= 0
}

// A two-limb object: one triangle per limb, limb 1 moved 3 to the right of limb 0.
void makeTwoLimbObject(int number) {
    // An ASSERT in this helper returns from the helper only, and the calling test goes on.
    ASSERT_TRUE(objectMakeEmpty(number, "pair", 2));
    objectRecord* o = objectGetOwn(number);
    const float triangle[9] = {-1, -1, 0, 0, 1, 0, 1, -1, 0};
    // Follows first children from the root, which visits limb 0 and then limb 1.
    for (frameRecord* f = o->rootFrame.get(); f; f = f->firstChild.get()) {
        ASSERT_NE(f->mesh, nullptr);
        // Position only, three vertices and no indices: 3 x 12 bytes, the size of the triangle
        // copied in next. The format must be set first, so that the vertex buffer has room for the
        // copy.
        meshSetupVertexFormat(f->mesh.get(), 0x002, 3, 0);
        std::memcpy(f->mesh->vertices.data(), triangle, sizeof triangle);
        f->mesh->primitiveCount = 1;
    }
    ASSERT_TRUE(objectFinishSetup(number));
    limbSetOffset(number, 1, 3, 0, 0, 1);
}

TEST_F(Picking, TheObjectUnderThePointAndTheLimbItHit) {
    makeTwoLimbObject(5);
    int centreX = 0, centreY = 0, rightX = 0, rightY = 0;
    // At y = -0.5 each triangle is 1.5 wide, so both points are well inside. Limb 1 covers x from
    // 2 to 4 and cannot be hit from the centre point.
    ASSERT_TRUE(projectToScreen(0, -0.5f, 0, centreX, centreY));
    ASSERT_TRUE(projectToScreen(3, -0.5f, 0, rightX, rightY));
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 5);
    EXPECT_EQ(pickedLimb(), 1);
    EXPECT_EQ(pickObjectUnder(centreX, centreY), 5);
    EXPECT_EQ(pickedLimb(), 0);
    // A nearer cube in front of limb 1 wins, and it has one limb.
    ASSERT_TRUE(objectMakeCube(6, 1));
    // The ray runs from (0, 0, -10) to (3, -0.5, 0). At z = -3 it has gone 0.7 of the way, which
    // gives (2.1, -0.35).
    objectPosition(6, 2.1f, -0.35f, -3);  // on the ray to limb 1
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 6);
    EXPECT_EQ(pickedLimb(), 0);
    objectHide(6);
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 5) << "hidden objects are not picked";
    EXPECT_EQ(pickedLimb(), 1);
    // The miss shows only in the returned 0. pickedLimb still describes the earlier hit, so
    // callers must check the object number first.
    EXPECT_EQ(pickObjectUnder(5, 5), 0);
    EXPECT_EQ(pickedLimb(), 1) << "a miss keeps the last hit";
}

}  // namespace
