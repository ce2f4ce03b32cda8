// The box tests of objects and limbs and the box list, against hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/core/collision.h"
#include "engine3d/services/collision_tests.h"

namespace {

// A box object of half size h about its position, its previous position given.
std::unique_ptr<objectRecord> boxObject(float h, const Vec3& previous, const Vec3& now, bool slides = true) {
    auto o = std::make_unique<objectRecord>();
    o->bounds.boxMin = Vec3(-h, -h, -h);
    o->bounds.boxMax = Vec3(h, h, h);
    o->bounds.axisAligned = 1;
    o->bounds.simpleBoxTest = slides ? 1 : 0;
    o->previousPosition = previous;
    o->position = now;
    return o;
}

void expectNear(const Vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

Vec3 boxesSlide() { return {collisionBoxesSlideX(), collisionBoxesSlideY(), collisionBoxesSlideZ()}; }
Vec3 sweepStop() { return {collisionBoxesSweepX(), collisionBoxesSweepY(), collisionBoxesSweepZ()}; }

class BoxCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisionBoxesClear();
        collisionPush = Vec3();
    }
    void TearDown() override {
        collisionBoxesClear();
        collisionTests = collisionTestHooks();
    }
};

}  // namespace

TEST_F(BoxCollisionTest, FacesThatTouchDoNotOverlapButTouchAListBox) {
    auto a = boxObject(0.5f, Vec3(), Vec3());
    auto b = boxObject(0.5f, Vec3(1, 0, 0), Vec3(1, 0, 0));
    EXPECT_EQ(boxesOverlapAxisAligned(a.get(), b.get()), 0);
    collisionBoxAdd(0.5f, -0.5f, -0.5f, 1.5f, 0.5f, 0.5f);
    EXPECT_TRUE(collisionBoxesSlide(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f), Vec3(-0.5f, -0.5f, -0.5f),
                                    Vec3(0.5f, 0.5f, 0.5f)));
    // A zero scale leaves a box of no size, which overlaps nothing.
    auto c = boxObject(0.5f, Vec3(), Vec3(0.5f, 0, 0));
    c->scale = Vec3();
    EXPECT_EQ(boxesOverlapAxisAligned(c.get(), b.get()), 0);
}

TEST_F(BoxCollisionTest, MovingIntoTheXFaceSetsOnlyTheSlideX) {
    auto a = boxObject(0.5f, Vec3(-0.2f, 0, 0), Vec3(0.2f, 0, 0));
    auto b = boxObject(0.5f, Vec3(1, 0, 0), Vec3(1, 0, 0));
    collisionPush = Vec3(9, 8, 7);
    EXPECT_EQ(boxesOverlapAxisAligned(a.get(), b.get()), 1);
    expectNear(collisionPush, 0.2f, 8, 7);
    // Without b's slide flag the overlap is all that is answered.
    b->bounds.simpleBoxTest = 0;
    collisionPush = Vec3(9, 8, 7);
    EXPECT_EQ(boxesOverlapAxisAligned(a.get(), b.get()), 1);
    expectNear(collisionPush, 9, 8, 7);
}

TEST_F(BoxCollisionTest, TheBoxListSlideComesFromTheFaceCrossed) {
    collisionBoxAdd(0, 0, 0, 1, 1, 1);
    const Vec3 smallMin(0.25f, 0.25f, 0.25f), smallMax(0.75f, 0.75f, 0.75f);
    struct Case {
        const char* face;
        Vec3 offset;   // of the moving box's start from inside the list box
        Vec3 move;
        Vec3 slide;
    } cases[] = {
        {"-x", {-0.85f, 0, 0}, {0.35f, 0, 0}, {0.25f, 0, 0}},
        {"+x", {0.85f, 0, 0}, {-0.35f, 0, 0}, {-0.25f, 0, 0}},
        {"-y", {0, -0.85f, 0}, {0, 0.35f, 0}, {0, 0.25f, 0}},
        {"+y", {0, 0.85f, 0}, {0, -0.35f, 0}, {0, -0.25f, 0}},
        {"-z", {0, 0, -0.85f}, {0, 0, 0.35f}, {0, 0, 0.25f}},
        {"+z", {0, 0, 0.85f}, {0, 0, -0.35f}, {0, 0, -0.25f}},
        // The same box before and after: all six distances are equal and the x face wins.
        {"tie", {-0.25f, -0.25f, -0.25f}, {}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 prevMin = smallMin + c.offset, prevMax = smallMax + c.offset;
        if (std::string(c.face) == "tie") prevMin = Vec3(), prevMax = Vec3(1, 1, 1);
        SCOPED_TRACE(c.face);
        EXPECT_TRUE(collisionBoxesSlide(prevMin, prevMax, prevMin + c.move, prevMax + c.move));
        expectNear(boxesSlide(), c.slide.x, c.slide.y, c.slide.z);
    }
    EXPECT_FALSE(collisionBoxesSlide(Vec3(2, 2, 2), Vec3(3, 3, 3), Vec3(2, 2, 2), Vec3(3, 3, 3)));
    expectNear(boxesSlide(), 0, 0, 0);
}

TEST_F(BoxCollisionTest, OrientedBoxesSeparateOnTheFirstAxisThatSplitsThem) {
    const Vec3 half(0.5f, 0.5f, 0.5f);
    const std::array<Vec3, 3> straight = boxAxes(mat4Identity());
    Mat4 turn;
    mat4RotationY(turn, 0.785398163f);
    const std::array<Vec3, 3> turned = boxAxes(turn);
    EXPECT_TRUE(orientedBoxesOverlap(Vec3(), half, straight, Vec3(), half, straight));
    EXPECT_TRUE(orientedBoxesOverlap(Vec3(), half, straight, Vec3(0.9f, 0, 0), half, turned));
    EXPECT_FALSE(orientedBoxesOverlap(Vec3(), half, straight, Vec3(1.3f, 0, 0), half, turned));
    // Along the turned cube's own axis its corner reaches no further than its face.
    EXPECT_FALSE(orientedBoxesOverlap(Vec3(), half, turned, Vec3(0.8f, 0, 0.8f), half, turned));
    EXPECT_TRUE(orientedBoxesOverlap(Vec3(), half, straight, Vec3(0.8f, 0, 0.8f), half, turned));
}

TEST_F(BoxCollisionTest, EdgesCrossingAboveEachOtherAreSplitByTheirCrossAxisAlone) {
    // A stands on an edge along z, B hangs from an edge along x above it: no face axis splits
    // them once the edges are 0.19 apart, only y, the cross of the two edges.
    const Vec3 half(0.5f, 0.5f, 0.5f);
    Mat4 onEdgeZ, onEdgeX;
    mat4RotationZ(onEdgeZ, 0.785398163f);
    mat4RotationX(onEdgeX, 0.785398163f);
    EXPECT_FALSE(orientedBoxesOverlap(Vec3(), half, boxAxes(onEdgeZ), Vec3(0, 1.6f, 0), half, boxAxes(onEdgeX)));
    EXPECT_TRUE(orientedBoxesOverlap(Vec3(), half, boxAxes(onEdgeZ), Vec3(0, 1.3f, 0), half, boxAxes(onEdgeX)));
}

TEST_F(BoxCollisionTest, TheOrientationComesFromAnglesOrTheFreeMatrixThenThePivot) {
    auto o = boxObject(0.5f, Vec3(), Vec3());
    o->angles = Vec3(0, 90, 0);
    Vec3 v;
    vec3TransformCoord(v, Vec3(1, 0, 0), collisionOrientation(o.get()));
    expectNear(v, 0, 0, -1);
    mat4RotationX(o->pivotMatrix, 1.5707963f);
    o->usePivot = 1;
    vec3TransformCoord(v, Vec3(1, 0, 0), collisionOrientation(o.get()));
    expectNear(v, 0, 1, 0);
    o->usePivot = 0;
    o->freeRotation = 1;
    mat4RotationZ(o->freeRotationMatrix, 1.5707963f);
    vec3TransformCoord(v, Vec3(1, 0, 0), collisionOrientation(o.get()));
    expectNear(v, 0, 1, 0);
}

TEST_F(BoxCollisionTest, AnOrientedMoveSlidesAlongTheFaceWhenTheSlidPlaceIsFree) {
    auto b = boxObject(0.5f, Vec3(), Vec3());
    b->bounds.axisAligned = 0;
    struct Case {
        const char* what;
        Vec3 previous, now;
        Vec3 slide;
    } cases[] = {
        // Across b's -x face: the part along z is kept, so a ends at (-0.8, 0, 0.2).
        {"free", {-0.8f, 0, 0}, {-0.7f, 0, 0.2f}, {0.1f, 0, 0}},
        // Already inside b before the move: the slid place overlaps too, so a goes back whole.
        {"blocked", {-0.6f, 0, 0}, {-0.5f, 0, 0.1f}, {0.1f, 0, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = boxObject(0.25f, c.previous, c.now);
        a->bounds.axisAligned = 0;
        collisionPush = Vec3(5, 5, 5);
        EXPECT_EQ(boxCollide(a.get(), b.get()), 1);
        expectNear(collisionPush, c.slide.x, c.slide.y, c.slide.z);
    }
    auto away = boxObject(0.25f, Vec3(-2, 0, 0), Vec3(-1.8f, 0, 0));
    away->bounds.axisAligned = 0;
    collisionPush = Vec3(5, 5, 5);
    EXPECT_EQ(boxCollide(away.get(), b.get()), 0);
    expectNear(collisionPush, 0, 0, 0);
}

TEST_F(BoxCollisionTest, ASingularOrientationOfTheOtherBoxBacksOutTheWholeMove) {
    auto b = boxObject(0.5f, Vec3(), Vec3());
    b->bounds.axisAligned = 0;
    b->usePivot = 1;
    mat4Identity(b->pivotMatrix);
    b->pivotMatrix._33 = 0.0f;  // flattens z: no inverse
    auto a = boxObject(0.25f, Vec3(-0.8f, 0, 0), Vec3(-0.7f, 0, 0.2f));
    EXPECT_EQ(boxCollide(a.get(), b.get()), 1);
    expectNear(collisionPush, 0.1f, 0, 0.2f);
}

TEST_F(BoxCollisionTest, TheEngineBoxCommandsUseTheTestsOnceInstalled) {
    collisionTestsInstall();
    auto a = boxObject(0.5f, Vec3(-0.2f, 0, 0), Vec3(0.2f, 0, 0));
    auto b = boxObject(0.5f, Vec3(1, 0, 0), Vec3(1, 0, 0));
    EXPECT_EQ(boxCollisionTest(a.get(), b.get()), 1);
    EXPECT_NEAR(collisionSlideX(), 0.2f, 1e-5f);
    EXPECT_EQ(collisionSlideY(), 0.0f);
    ASSERT_TRUE(collisionTests.meshBoxCollision);
    boundsRecord unit;
    unit.boxMin = Vec3(-0.5f, -0.5f, -0.5f);
    unit.boxMax = Vec3(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(collisionTests.meshBoxCollision(unit, unit, mat4Identity(), mat4Identity(), Vec3(), Vec3(0.9f, 0, 0)), 1);
    EXPECT_EQ(collisionTests.meshBoxCollision(unit, unit, mat4Identity(), mat4Identity(), Vec3(), Vec3(1.1f, 0, 0)), 0);
}

TEST_F(BoxCollisionTest, LimbBoxesArePlacedByTheirMatricesAndOffsets) {
    const Vec3 lo(-0.5f, -0.5f, -0.5f), hi(0.5f, 0.5f, 0.5f);
    Mat4 moved;
    mat4Identity(moved);
    moved._41 = 2.0f;
    EXPECT_TRUE(limbBoxesOverlap(lo, hi, lo, hi, Vec3(), moved, Vec3(2.5f, 0, 0), mat4Identity()));
    EXPECT_FALSE(limbBoxesOverlap(lo, hi, lo, hi, Vec3(), mat4Identity(), Vec3(2.5f, 0, 0), mat4Identity()));
    // Half sizes are not scaled by the matrix: a doubling matrix moves the centre only.
    Mat4 doubled;
    mat4Identity(doubled);
    doubled._11 = doubled._22 = doubled._33 = 2.0f;
    EXPECT_FALSE(limbBoxesOverlap(Vec3(0.5f, -0.5f, -0.5f), Vec3(1.5f, 0.5f, 0.5f), lo, hi, Vec3(), doubled,
                                  Vec3(0.9f, 0, 0), mat4Identity()));
}

TEST_F(BoxCollisionTest, TheSweepStopsBeforeTheNearestBoxOnItsPath) {
    EXPECT_FALSE(collisionBoxesSweep(Vec3(1, 2, 3), Vec3(10, 2, 3), 0.5f, 1));
    expectNear(sweepStop(), 1, 2, 3);
    collisionBoxAdd(5, -1, -1, 6, 1, 1);
    struct Case {
        int step;
        Vec3 stop;
    } cases[] = {{1, {4, 0, 0}}, {0, {4, 0, 0}}, {-3, {4, 0, 0}}, {2, {4, 0, 0}}, {3, {3, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_TRUE(collisionBoxesSweep(Vec3(), Vec3(10, 0, 0), 0.5f, c.step));
        expectNear(sweepStop(), c.stop.x, c.stop.y, c.stop.z);
    }
    // A nearer box listed later wins; the path follows the longer horizontal axis.
    collisionBoxAdd(2.6f, -1, -1, 3, 1, 1);
    EXPECT_TRUE(collisionBoxesSweep(Vec3(), Vec3(10, 0, 0), 0.5f, 1));
    expectNear(sweepStop(), 2, 0, 0);
    collisionBoxesClear();
    collisionBoxAdd(-1, -1, 3.6f, 1, 1, 4);
    EXPECT_TRUE(collisionBoxesSweep(Vec3(), Vec3(1, 0, 8), 0.5f, 1));
    expectNear(sweepStop(), 0.375f, 0, 3);
}

TEST_F(BoxCollisionTest, ASweepStartingInsideABoxStaysAtTheStart) {
    collisionBoxAdd(-1, -1, -1, 1, 1, 1);
    EXPECT_FALSE(collisionBoxesSweep(Vec3(), Vec3(10, 0, 0), 0.5f, 1));
    expectNear(sweepStop(), 0, 0, 0);
    // Another box further along does not move the stop away from the start.
    collisionBoxAdd(5, -1, -1, 6, 1, 1);
    collisionBoxesSweep(Vec3(), Vec3(10, 0, 0), 0.5f, 1);
    expectNear(sweepStop(), 0, 0, 0);
}
