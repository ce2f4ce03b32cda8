// Frustum planes from matrices and points, and the culling tests against hand-worked planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine3d/core/frustum.h"

namespace {

constexpr float kTol = 1e-4f;

void expectPlane(const Plane& p, float a, float b, float c, float d, float dTol = kTol) {
    EXPECT_NEAR(p.a, a, kTol);
    EXPECT_NEAR(p.b, b, kTol);
    EXPECT_NEAR(p.c, c, kTol);
    EXPECT_NEAR(p.d, d, dTol);
}

// The orthographic box x in [-10, 10], y in [-5, 5], z in [-100, 100] seen from the origin.
void orthoBox() {
    Mat4 projection, view;
    mat4OrthoLH(projection, 20, 10, 0, 100);
    frustumFromMatrices(0, projection, mat4Identity());
}

TEST(EngineFrustum, PlanesFromAnOrthographicProjection) {
    orthoBox();
    const auto& p = frustumPlanes[0].planes;
    expectPlane(p[kFrustumNear], 0, 0, 1, 100);
    expectPlane(p[kFrustumFar], 0, 0, -1, 100);
    expectPlane(p[kFrustumLeft], 1, 0, 0, 10);
    expectPlane(p[kFrustumRight], -1, 0, 0, 10);
    expectPlane(p[kFrustumTop], 0, -1, 0, 5);
    expectPlane(p[kFrustumBottom], 0, 1, 0, 5);
}

TEST(EngineFrustum, AFarDistanceReplacesOnlyTheFarPlane) {
    Mat4 projection;
    mat4PerspectiveFovLH(projection, 3.14159265f / 2, 1, 1, 3000);
    frustumFromMatrices(0, projection, mat4Identity());
    auto before = frustumPlanes[0].planes;
    // Far distances come out of a difference of nearly equal depths: to a fraction of a unit.
    expectPlane(before[kFrustumFar], 0, 0, -1, 3000, 1.0f);
    frustumFromMatrices(100, projection, mat4Identity());
    const auto& after = frustumPlanes[0].planes;
    expectPlane(after[kFrustumFar], 0, 0, -1, 100, 0.01f);
    for (int i : {kFrustumLeft, kFrustumRight, kFrustumTop, kFrustumBottom})
        expectPlane(after[i], before[i].a, before[i].b, before[i].c, before[i].d);
    EXPECT_TRUE(frustumContainsPoint(0, 0, 99));
    EXPECT_FALSE(frustumContainsPoint(0, 0, 101));
    // The left side plane runs at 45 degrees.
    expectPlane(after[kFrustumLeft], 0.70710678f, 0, 0.70710678f, 0);
}

TEST(EngineFrustum, PointCubeBoxAndSphereTests) {
    orthoBox();
    struct Point {
        Vec3 p;
        bool in;
    } points[] = {{{0, 0, 0}, true}, {{10, 5, 100}, true}, {{10.001f, 0, 0}, false}, {{0, -5.01f, 0}, false}};
    for (const Point& c : points) EXPECT_EQ(frustumContainsPoint(c.p.x, c.p.y, c.p.z), c.in) << c.p.x << "," << c.p.y;

    // A cube whose nearest face touches a plane is inside; one just past it is out.
    EXPECT_TRUE(frustumContainsCube(12, 0, 0, 2));
    EXPECT_FALSE(frustumContainsCube(12.01f, 0, 0, 2));
    // Boxes straddling a plane are inside, and so is one 0.005 behind it.
    EXPECT_TRUE(frustumContainsBox(10, 0, 0, 1, 1, 1));
    EXPECT_TRUE(frustumContainsBox(11.005f, 0, 0, 1, 1, 1));
    EXPECT_FALSE(frustumContainsBox(11.02f, 0, 0, 1, 1, 1));
    EXPECT_FALSE(frustumContainsBox(0, 8, 0, 1, 2, 1));
    // Spheres are allowed a quarter of their radius.
    EXPECT_TRUE(frustumContainsSphere(10 + 1.2f * 2, 0, 0, 2));
    EXPECT_FALSE(frustumContainsSphere(10 + 1.3f * 2, 0, 0, 2));
    EXPECT_TRUE(frustumSetsContainSphere(0, Vec3(11.9f, 0, 0), 2));
    EXPECT_FALSE(frustumSetsContainSphere(0, Vec3(12.1f, 0, 0), 2));
    // Triangles are culled only when all three corners are past one plane.
    EXPECT_TRUE(frustumTriangleOutside(Vec3(11, 0, 0), Vec3(12, 1, 0), Vec3(11, 1, 1), 0));
    EXPECT_FALSE(frustumTriangleOutside(Vec3(9, 0, 0), Vec3(12, 1, 0), Vec3(11, 1, 1), 0));
    EXPECT_FALSE(frustumTriangleOutside(Vec3(11, 0, 0), Vec3(0, 11, 0), Vec3(0, 0, 0), 0));
    EXPECT_FALSE(frustumTriangleOutside(Vec3(11, 0, 0), Vec3(12, 1, 0), Vec3(11, 1, 1), kFrustumSetCount));
}

TEST(EngineFrustum, PyramidsFromPointsAndCascades) {
    orthoBox();
    // Apex at the origin over a square at z = 10; corners clockwise seen from the apex.
    const Vec3 apex(0, 0, 0);
    const Vec3 corners[4] = {{-1, -1, 10}, {1, -1, 10}, {1, 1, 10}, {-1, 1, 10}};
    frustumFromPoints(1, apex, corners, false);
    const frustumSet& set = frustumPlanes[1];
    EXPECT_EQ(set.points[0], apex);
    EXPECT_EQ(set.points[4], corners[3]);
    expectPlane(set.planes[kFrustumFar], 0, 0, -1, 100);  // copied from set 0
    // The base faces away from the apex: the volume runs from it to the far plane.
    EXPECT_GT(planeDotCoord(set.planes[kFrustumNear], Vec3(0, 0, 20)), 0);
    EXPECT_LT(planeDotCoord(set.planes[kFrustumNear], Vec3(0, 0, 5)), 0);
    // Every side plane holds the apex, and the axis lies inside each.
    for (int i = kFrustumLeft; i <= kFrustumBottom; ++i) {
        EXPECT_NEAR(planeDotCoord(set.planes[i], apex), 0, kTol);
        EXPECT_GT(planeDotCoord(set.planes[i], Vec3(0, 0, 5)), 0) << i;
    }
    EXPECT_TRUE(frustumSidesContainPoint(1, Vec3(0, 0, 5)));
    EXPECT_FALSE(frustumSidesContainPoint(1, Vec3(3, 0, 5)));
    EXPECT_FALSE(frustumSidesContainPoint(-1, Vec3(0, 0, 5)));

    // A wider second cascade keeps the first one's side planes where its own corners fall outside.
    const Vec3 wide[4] = {{-2, -2, 10}, {2, -2, 10}, {2, 2, 10}, {-2, 2, 10}};
    frustumFromPoints(2, apex, wide, false);
    for (int i = kFrustumLeft; i <= kFrustumBottom; ++i) {
        const Plane& kept = frustumPlanes[2].planes[i];
        const Plane& first = frustumPlanes[1].planes[i];
        EXPECT_EQ(kept, first) << i;
    }
    EXPECT_TRUE(frustumSetsContainSphere(2, Vec3(0, 0, 20), 0.1f));
    EXPECT_FALSE(frustumSetsContainSphere(2, Vec3(0, 0, 5), 0.1f));
    // Inside the wide pyramid, outside the narrow planes it kept.
    EXPECT_FALSE(frustumSetsContainSphere(2, Vec3(0, 3.8f, 20), 0.1f));
    frustumFromPoints(kFrustumSetCount, apex, wide, false);  // out of the table: ignored
}

TEST(EngineFrustum, IntSortRangeSortsOnlyItsRange) {
    std::vector<int> v{9, 5, 7, 1, 3, 8, 2, 6, 4, 0};
    intSortRange(v.data(), 2, 7);
    EXPECT_EQ(v, (std::vector<int>{9, 5, 1, 2, 3, 6, 7, 8, 4, 0}));
    std::mt19937 random(35);
    std::vector<int> big(5000);
    for (int& x : big) x = static_cast<int>(random() % 100);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    intSortRange(big.data(), 0, static_cast<int>(big.size()) - 1);
    EXPECT_EQ(big, sorted);
    intSortRange(nullptr, 0, 3);
}

}  // namespace
