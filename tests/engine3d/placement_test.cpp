// Placement and transform commands on a primitive, against hand-worked angles and directions.
#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;
using enginetest::expectVecNear;

// Allowance for float trigonometry, used for angles in degrees as well as for lengths.
constexpr float kTol = 1e-4f;

// Gives each test a cube of side 2 as object 1. A failed ASSERT in SetUp keeps the test body from
// running, so the tests use o without checking it. The pointer is borrowed and must not be
// deleted.
class Placement : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeCube(1, 2));
        o = objectGet(1);
        ASSERT_NE(o, nullptr);
    }
    objectRecord* o = nullptr;
};

TEST_F(Placement, PositionKeepsPreviousAndUpdatesTheWorldMatrix) {
    objectPosition(1, 1, 2, 3);
    // The second move is what shows the copy: the previous position must be the first target, not
    // the starting point.
    objectPosition(1, 4, 5, 6);
    expectVecNear(o->previousPosition, 1, 2, 3);
    expectVecNear(o->position, 4, 5, 6);
    EXPECT_EQ(o->bounds.moved, 1);
    // Row 3 holds the translation, and it is already up to date when the command returns.
    EXPECT_NEAR(o->worldMatrix(3, 0), 4, kTol);
    EXPECT_NEAR(objectPositionY(1), 5, kTol);
}

TEST_F(Placement, RotateHonoursExcludedButSingleAxesDoNot) {
    // The excluded flag stops objectRotate, while objectRotateFloat and objectRotateY still write
    // the angles. The single-axis command changes y only and leaves 10 and 30 in place.
    o->excluded = 1;
    objectRotate(1, 10, 20, 30);
    expectVecNear(o->angles, 0, 0, 0);
    objectRotateFloat(1, 10, 20, 30);
    expectVecNear(o->angles, 10, 20, 30);
    objectRotateY(1, 45);
    expectVecNear(o->angles, 10, 45, 30);
    // A turn marks the cached world centre as stale.
    EXPECT_EQ(o->bounds.worldCentreValid, 0);
}

TEST_F(Placement, TurnRightNinetyLooksDownX) {
    objectTurnRight(1, 90);
    EXPECT_EQ(o->freeRotation, 1);
    expectVecNear(o->angles, 0, 90, 0);
    expectVecNear(o->look, 1, 0, 0);
    objectTurnLeft(1, 90);
    expectVecNear(o->look, 0, 0, 1);
    // A pitch about the object's own x axis after the turn tips the nose down the world's x.
    objectTurnRight(1, 90);
    // The object now looks along the world's x, so a pitch about the world's x axis would leave
    // the look vector at (1, 0, 0). Only a pitch about the object's own axis brings it to (0, -1,
    // 0).
    objectPitchDown(1, 90);
    expectVecNear(o->look, 0, -1, 0);
}

TEST_F(Placement, RollTurnsTheUpVector) {
    objectRollRight(1, 90);
    expectVecNear(o->up, 1, 0, 0);
    // Rolls add up: 180 back from 90 right leaves the object 90 left, with up at -x.
    objectRollLeft(1, 180);
    expectVecNear(o->up, -1, 0, 0);
}

TEST_F(Placement, PointAtFacesTheTarget) {
    objectPosition(1, 0, 0, 0);
    objectPointAt(1, 10, 0, 0);
    expectVecNear(o->angles, 0, 90, 0);
    expectVecNear(o->look, 1, 0, 0);
    // The target rises 10 over a run of 10. Looking up is a negative pitch, and -45 is stored as
    // 315.
    objectPointAt(1, 0, 10, 10);
    EXPECT_NEAR(o->angles.x, 315, kTol);  // pitched up by 45
    EXPECT_NEAR(o->angles.y, 0, kTol);
}

TEST_F(Placement, ScaleWidensTheRadiusByTheLargestFactor) {
    float radius = o->bounds.scaledRadius;
    ASSERT_GT(radius, 0);
    // Percentages again: the factors are 1, 2 and 0.5. The radius grows by the largest, 2, so that
    // the sphere still encloses the stretched cube.
    objectScale(1, 100, 200, 50);
    expectVecNear(o->scale, 1, 2, 0.5f);
    EXPECT_NEAR(o->bounds.scaledRadius, 2 * o->bounds.radius, kTol);
}

TEST_F(Placement, OnlyForwardMovesKeepThePreviousPosition) {
    objectPosition(1, 0, 0, 0);
    objectPosition(1, 1, 0, 0);
    // The sideways step goes from x = 1 to -2 and leaves the previous position at 0. The forward
    // move after it first stores (-2, 0, 0) and then adds 5 to z.
    objectMoveLeft(1, 3);
    expectVecNear(o->position, -2, 0, 0);
    expectVecNear(o->previousPosition, 0, 0, 0);
    objectMove(1, 5);
    expectVecNear(o->previousPosition, -2, 0, 0);
    expectVecNear(o->position, -2, 0, 5);
    objectMoveUp(1, 2);
    objectMoveDown(1, 0.5f);
    objectMoveRight(1, 1);
    expectVecNear(o->position, -1, 1.5f, 5);
}

TEST_F(Placement, GluedObjectReportsWorldAndRawPositions) {
    ASSERT_TRUE(objectMakeCube(2, 1));
    objectPosition(1, 10, 0, 0);
    objectRecord* child = objectGet(2);
    // The glue fields are set by hand, so the position queries are tested without objectGlue.
    child->glued = 1;
    child->glueObject = 1;
    child->glueLimb = 0;
    objectPosition(2, 0, 1, 0);
    objectRecord* parent = objectGet(1);
    // With an identity limb matrix only the parent's place counts: the child's own (0, 1, 0) is
    // reported as (10, 1, 0), while the raw x and the position vector keep the child's own values.
    parent->rootFrame->combinedMatrix = mat4Identity();
    EXPECT_NEAR(objectPositionX(2), 10, kTol);
    EXPECT_NEAR(objectPositionY(2), 1, kTol);
    EXPECT_NEAR(objectPositionRawX(2), 0, kTol);
    Vec3 v;
    objectPositionVector(2, v);
    expectVecNear(v, 0, 1, 0);
}

TEST(MatrixToEuler, ReadsBackEachAxis) {
    struct Case {
        float x, y, z;
    } cases[] = {{30, 0, 0}, {0, 40, 0}, {0, 0, 50}, {20, 30, 40}, {0, 90, 0}, {30, 90, 0}, {30, -90, 0}};
    for (const Case& c : cases) {
        Mat4 rx, ry, rz;
        mat4RotationX(rx, c.x * kDegToRad);
        mat4RotationY(ry, c.y * kDegToRad);
        mat4RotationZ(rz, c.z * kDegToRad);
        // The product applies x first, then y, then z, and the angles are read back for that order
        // only.
        Vec3 a = matrixToEuler(rx * ry * rz);
        EXPECT_NEAR(a.x, c.x, 1e-3f);
        EXPECT_NEAR(a.y, c.y, 1e-3f);
        EXPECT_NEAR(a.z, c.z, 1e-3f);
    }
}

}  // namespace
