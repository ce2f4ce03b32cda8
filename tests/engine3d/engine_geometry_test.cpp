// Colour packing and the geometry and angle helpers of the engine's global commands.
#include <gtest/gtest.h>

#include <cmath>

#include "commands_fixture.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "test_mesh.h"

namespace enginetest {
namespace {

// A component is cut to its low byte, not clamped: 300 is 0x12C and leaves 0x2C, -1 leaves 0xFF
// and 256 leaves 0. Alpha is always 0xFF here, and the readers give back the cut value, 44 for the
// first red.
TEST(EngineColours, OnlyTheLowEightBitsOfEachComponentCount) {
    struct Case {
        int red, green, blue;
        uint32_t packed;
    } cases[] = {{300, 0, 0, 0xFF2C0000u}, {1, 2, 3, 0xFF010203u}, {-1, 0, 256, 0xFFFF0000u}, {0, 0, 0, 0xFF000000u}};
    for (const Case& c : cases) {
        EXPECT_EQ(rgb(c.red, c.green, c.blue), c.packed) << c.red << "," << c.green << "," << c.blue;
        EXPECT_EQ(rgbRed(c.packed), c.red & 0xFF);
        EXPECT_EQ(rgbGreen(c.packed), c.green & 0xFF);
        EXPECT_EQ(rgbBlue(c.packed), c.blue & 0xFF);
    }
}

// speed divides the shorter signed turn, which is added to current and wrapped. From 350 to 10 the
// turn is +20, half of it gives 360, returned as 0; from 90 to 0 at speed 3, -90 / 3 gives 60.
// Dividing by less than 1 would overshoot the target.
TEST(EngineAngles, ApproachTakesTheShortWayRound) {
    struct Case {
        float target, current, speed, result;
    } cases[] = {
        {10, 350, 2, 0},    {350, 10, 1, 350},  {350, 10, 0.5f, 350},  // below 1 counts as 1
        {90, 0, 2, 45},     {0, 90, 3, 60},     {370, 0, 1, 10},        // wrapped first
        {-90, 0, 1, 270},   {180, 0, 1, 180},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(angleApproach(c.target, c.current, c.speed), c.result, 1e-3f)
            << c.target << " from " << c.current << " at " << c.speed;
}

// The shorter arc is taken by raising the smaller angle a full turn: 350 to 10 runs to 370, with
// its middle at 360. That 360 is expected unwrapped, while 350 to 30 at 0.75 reaches 380 and comes
// back as 20.
TEST(EngineAngles, LerpAcrossNorth) {
    struct Case {
        float from, to, t, result;
    } cases[] = {{350, 10, 0.5f, 360}, {10, 350, 0.5f, 360}, {0, 90, 0.5f, 45}, {350, 30, 0.75f, 20},
                 {0, 400, 1.0f, 40}};
    for (const Case& c : cases)
        EXPECT_NEAR(angleLerp(c.from, c.to, c.t), c.result, 1e-3f) << c.from << " to " << c.to << " at " << c.t;
}

// Heading 0 points along +z and 90 along +x, so x moves by the sine and z by the cosine: 2 * sin
// 30 = 1.
TEST(EngineAngles, StepsWalkAlongTheHeading) {
    EXPECT_NEAR(angleStepX(1, 90, 2), 3, 1e-5f);
    EXPECT_NEAR(angleStepZ(1, 90, 2), 1, 1e-5f);
    EXPECT_NEAR(angleStepZ(1, 0, 2), 3, 1e-5f);
    EXPECT_NEAR(angleStepX(0, 30, 2), 1, 1e-5f);
}

// percent may leave the segment: 200 goes as far again beyond the end, so x = 1 + 2 * 4 = 9 and z
// = 3 + 2 * 3 = 9.
TEST(EngineGeometry, PointAlongLine) {
    struct Case {
        float percent, x, y, z;
    } cases[] = {{0, 1, 2, 3}, {100, 5, 2, 6}, {50, 3, 2, 4.5f}, {200, 9, 2, 9}};
    for (const Case& c : cases) {
        float x, y, z;
        pointAlongLine(1, 2, 3, 5, 2, 6, c.percent, x, y, z);
        EXPECT_NEAR(x, c.x, 1e-5f) << c.percent;
        EXPECT_NEAR(y, c.y, 1e-5f) << c.percent;
        EXPECT_NEAR(z, c.z, 1e-5f) << c.percent;
    }
    float x, y, z;
    pointAlongLine(4, 4, 4, 4, 4, 4, 50, x, y, z);
    EXPECT_EQ(x, 4.0f) << "no length: the start, not a division by zero";
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(z, 4.0f);
}

TEST(EngineGeometry, InterpolationAndRanges) {
    EXPECT_FLOAT_EQ(pointDistance(1, 2, 3, 4, 6, 3), 5.0f);
    EXPECT_FLOAT_EQ(rangeMap(5, 0, 10, 100, 200), 150.0f);
    EXPECT_FLOAT_EQ(rangeMap(0, -1, 1, 0, 1), 0.5f);
    EXPECT_DOUBLE_EQ(lerp(2, 4, 0.25), 2.5);
    EXPECT_DOUBLE_EQ(cosineInterpolate(2, 4, 0), 2.0);
    // The shortened pi also moves the middle slightly, to about 2.9997, hence the wide tolerance.
    EXPECT_NEAR(cosineInterpolate(2, 4, 0.5), 3.0, 1e-3);
    // 3.141 rather than the full pi: t = 1 stops a hair short of b.
    const double k = (1.0 - std::cos(3.141)) * 0.5;
    EXPECT_DOUBLE_EQ(cosineInterpolate(0, 1, 1), k);
    EXPECT_LT(k, 1.0);
}

// The rectangle turns about its corner at (0, 0), not its centre. At 90 degrees its length of 10
// runs along -z and its width of 2 along +x, so (1, -5) is inside and (5, 1) is not.
TEST(EngineGeometry, PointInRotatedRectangle) {
    struct Case {
        float angle, x, z;
        bool inside;
    } cases[] = {
        {0, 5, 1, true},   {0, 10, 2, true},  {0, 10.1f, 1, false}, {0, 5, -0.1f, false},  // bounds included
        {90, 1, -5, true}, {90, 5, 1, false}, {90, 1.9f, -9.9f, true},   {90, -1, -5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointInRotatedRect(c.angle, 0, 0, 10, 2, c.x, c.z), c.inside) << c.angle << ": " << c.x << ", " << c.z;
}

// Touching is no overlap: a centre at x = 12 is exactly 2 from the edge, and radius 2 fails. Past
// the corner the straight distance counts: (13, 13) is sqrt(18), about 4.243, away.
TEST(EngineGeometry, CircleOverlapsRectangle) {
    struct Case {
        float x, z, radius;
        bool overlaps;
    } cases[] = {{5, 5, 1, true}, {12, 5, 2.5f, true}, {12, 5, 2, false}, {13, 13, 4.3f, true}, {13, 13, 4.2f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(circleOverlapsRect(0, 0, 10, 10, c.x, c.z, c.radius), c.overlaps) << c.x << ", " << c.z << " r " << c.radius;
}

TEST(EngineGeometry, PolygonEvenOddTest) {
    polygonClear();
    EXPECT_FALSE(polygonContains(0, 0)) << "an empty polygon holds nothing";
    // An L: the square 0..4 with the corner 2..4 x 2..4 cut out.
    const float l[][2] = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    // The polygon lives in the engine between calls, so the test clears it before and after. The
    // height 99 must have no effect, as the test works in x and z only.
    for (const auto& p : l) polygonAddPoint(p[0], 99, p[1]);
    struct Case {
        float x, z;
        bool inside;
    } cases[] = {{1, 1, true}, {3, 1, true}, {1, 3, true}, {3, 3, false}, {5, 1, false}, {-1, 1, false}, {1, -1, false}};
    for (const Case& c : cases) EXPECT_EQ(polygonContains(c.x, c.z), c.inside) << c.x << ", " << c.z;
    polygonClear();
    EXPECT_FALSE(polygonContains(1, 1));
}

TEST(EngineGeometry, TriangleList) {
    triangleListClear();
    triangleListAdd(1, 2, 3, 4, 5, 6, 7, 8, 9);
    triangleListAdd(0, 0, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(triangleListCount(), 2);
    engineTriangle t;
    ASSERT_TRUE(triangleListGet(0, t));
    EXPECT_FLOAT_EQ(t.corner[1].y, 5.0f);
    EXPECT_FLOAT_EQ(t.corner[2].z, 9.0f);
    // Valid indices run from 0 to count - 1, so 2 is already outside.
    EXPECT_FALSE(triangleListGet(2, t));
    EXPECT_FALSE(triangleListGet(-1, t));
    triangleListClear();
    EXPECT_EQ(triangleListCount(), 0);
}

TEST(EngineGeometry, MeshVerticesAreTransformedAsRowVectorsWithTheDivide) {
    TestMesh mesh;
    meshSetupVertexFormat(&mesh, kFvfPositionNormalUv, 2, 0);
    meshSetVertexPosition(mesh, 0, Vec3(1, 2, 3));
    meshSetVertexPosition(mesh, 1, Vec3(-1, 0, 0));
    float* normal = reinterpret_cast<float*>(mesh.vertices.data()) + 3;
    normal[0] = 7;
    // Translate by (10, 20, 30) and scale w by 2.
    const Mat4 m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 2);
    // The translation sits in the last row: (1, 2, 3) becomes (11, 22, 33) with w = 2, and the
    // divide gives (5.5, 11, 16.5). A vertex is eight floats, so v[8] is the second vertex's x,
    // (-1 + 10) / 2.
    meshTransformVertices(&mesh, m);
    const float* v = reinterpret_cast<const float*>(mesh.vertices.data());
    EXPECT_FLOAT_EQ(v[0], 5.5f);
    EXPECT_FLOAT_EQ(v[1], 11.0f);
    EXPECT_FLOAT_EQ(v[2], 16.5f);
    EXPECT_FLOAT_EQ(v[3], 7.0f) << "only the position moves";
    EXPECT_FLOAT_EQ(v[8], 4.5f);
    EXPECT_FLOAT_EQ(v[9], 10.0f);
    meshTransformVertices(nullptr, m);
}

// GoogleTest wants one fixture class per suite, so tests needing CommandTest cannot share the
// EngineGeometry name used with plain TEST.
class EngineObjectGeometryTest : public CommandTest {};

TEST_F(EngineObjectGeometryTest, PointBoxesAndTheirDistance) {
    ASSERT_TRUE(makePointBox(1, 2, 3));
    ASSERT_TRUE(makePointBox(4, 6, 3));
    ASSERT_EQ(k3dTables.objectNumbers.size(), 2u);
    // makePointBox returns no number, so the two objects are found through the engine's number
    // list, in the order they were made.
    const int a = k3dTables.objectNumbers[0], b = k3dTables.objectNumbers[1];
    EXPECT_NE(a, b);
    expectVecNear(objectGet(a)->position, 1, 2, 3);
    EXPECT_FLOAT_EQ(objectDistance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(objectDistance(a, 999), 0.0f) << "a missing object";
}

}  // namespace
}  // namespace enginetest
