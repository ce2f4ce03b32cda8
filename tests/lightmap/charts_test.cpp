// Light-map polygons and charts built from hand-made triangles.
#include <gtest/gtest.h>

#include "course/lightmap/lightmap_geometry.h"

namespace {

using lightmap::LightMapObject;
using lightmap::makeCurvedPoly;
using lightmap::RefinementSettings;

const Vec3 kUp{0, 1, 0};

// A failed ASSERT leaves this helper only, and the calling test goes on. The polygon list and
// polygonCount are raised together, since the count is a separate field that a push_back does not
// touch.
void addTriangle(LightMapObject& o, const Vec3& a, const Vec3& b, const Vec3& c) {
    auto p = makeCurvedPoly(a, b, c, kUp, kUp, kUp);
    ASSERT_NE(p, nullptr);
    o.polygons.push_back(std::move(p));
    ++o.polygonCount;
}

// A quad on y = 0 from (x0, z0) to (x1, z1), as two triangles sharing a diagonal, facing up.
void addQuad(LightMapObject& o, float x0, float z0, float x1, float z1) {
    // The corner order sets the facing: (0, 0, dz) x (dx, 0, 0) gives (0, dz * dx, 0), which
    // points up as long as x1 > x0 and z1 > z0.
    addTriangle(o, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z0});
    addTriangle(o, {x1, 0, z0}, {x0, 0, z1}, {x1, 0, z1});
}

TEST(Charts, TrianglesJoinWhenTheyShareExactlyOneEdgeOfOnePlane) {
    struct Case {
        const char* name;
        void (*build)(LightMapObject&);
        size_t charts;
    };
    // The doubled triangle shares three edges with its copy, not one, so it stays two charts. The
    // folded pair shares one edge, but its second triangle lies in the plane x = 0.
    const Case cases[] = {
        {"quad of two triangles", [](LightMapObject& o) { addQuad(o, 0, 0, 4, 2); }, 1},
        {"two quads apart", [](LightMapObject& o) { addQuad(o, 0, 0, 1, 1), addQuad(o, 5, 5, 6, 6); }, 2},
        {"one triangle twice",
         [](LightMapObject& o) {
             addTriangle(o, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
             addTriangle(o, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
         },
         2},
        {"shared edge, folded 90 degrees",
         [](LightMapObject& o) {
             addTriangle(o, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
             addTriangle(o, {0, 0, 0}, {0, 1, 0}, {0, 0, 1});
         },
         2},
    };
    for (const Case& c : cases) {
        LightMapObject o;
        c.build(o);
        o.buildCharts(1.0f, 2, RefinementSettings{});
        EXPECT_EQ(o.charts.size(), c.charts) << c.name;
        // Building charts takes the polygons out of the object's own list, so nothing may look for
        // them there afterwards.
        EXPECT_TRUE(o.polygons.empty()) << c.name;
    }
}

TEST(Charts, DegenerateTrianglesAreDropped) {
    EXPECT_EQ(makeCurvedPoly({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kUp, kUp, kUp), nullptr) << "three points on a line";
    EXPECT_EQ(makeCurvedPoly({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, kUp, kUp, kUp), nullptr) << "two corners the same";
    // Legs of 0.02 give an area of only 0.0002, which bounds from above how coarse the degenerate
    // test may be.
    EXPECT_NE(makeCurvedPoly({0, 0, 0}, {0, 0, 0.02f}, {0.02f, 0, 0}, kUp, kUp, kUp), nullptr) << "small but real";
}

TEST(Charts, GridSnapsToTheLumelSizeAndAddsTheBorder) {
    LightMapObject o;
    addQuad(o, 0.5f, 0.0f, 3.7f, 1.0f);  // spans 3.2 x 1.0 from u 0.5
    o.buildCharts(1.0f, 2, RefinementSettings{});
    ASSERT_EQ(o.charts.size(), 1u);
    const auto& c = *o.charts[0];
    // The lower edge 0.5 snaps down to 0, and the extent is measured from there: 3.7, not 3.2.
    // Rounded up that is 4 lumels, plus a border of 2 on both sides makes 8.
    EXPECT_FLOAT_EQ(c.minU, 0.0f);
    EXPECT_NEAR(c.extentU, 3.7f, 1e-5f);
    EXPECT_EQ(c.gridWidth, 8);
    EXPECT_EQ(c.gridHeight, 2 * 2 + 1);

    // Curved charts below the refinement threshold get finer lumels.
    o.resizeCharts(1.0f, 2, RefinementSettings{100.0f, 2.0f});
    // A refinement of 2 halves the lumel from 1.0 to 0.5. The span of 3.2 then takes 6.4 lumels,
    // rounded up to 7, plus the border of 4 in all.
    EXPECT_FLOAT_EQ(o.charts[0]->lumelSize, 0.5f);
    EXPECT_FLOAT_EQ(o.charts[0]->minU, 0.5f) << "0.5 lies on the finer grid";
    EXPECT_EQ(o.charts[0]->gridWidth, 4 + 7);
    // The size comes from the arguments and not from the last result, so the lumel returns to 1.0
    // instead of staying at 0.5.
    o.resizeCharts(1.0f, 2, RefinementSettings{1.0f, 2.0f});
    EXPECT_FLOAT_EQ(o.charts[0]->lumelSize, 1.0f) << "a chart of 3.7 lumels is above a threshold of 1";
}

TEST(Charts, ChartsAreSortedLargestFirstAndCheckedAgainstAPage) {
    LightMapObject o;
    addQuad(o, 0, 0, 2, 2);
    addQuad(o, 10, 0, 20, 5);
    addQuad(o, 30, 0, 34, 4);
    o.buildCharts(1.0f, 1, RefinementSettings{});
    o.sortCharts();
    ASSERT_EQ(o.charts.size(), 3u);
    // With a border of 1 each side grows by 2: the 10 x 5 quad becomes 12 x 7, though it was added
    // second.
    EXPECT_EQ(o.charts[0]->gridWidth * o.charts[0]->gridHeight, 12 * 7);
    EXPECT_EQ(o.charts[1]->gridWidth * o.charts[1]->gridHeight, 6 * 6);
    EXPECT_EQ(o.charts[2]->gridWidth * o.charts[2]->gridHeight, 4 * 4);
    EXPECT_TRUE(o.fitsPage(32, 32));
    EXPECT_FALSE(o.fitsPage(12, 32)) << "a chart as wide as the page";
    // Here 12 < 14 and 7 < 9, so each chart would fit by its sides. The sum 84 + 36 + 16 = 136 is
    // what fails.
    EXPECT_FALSE(o.fitsPage(14, 9)) << "by area: 136 x 1.01 lumels on 126";
}

TEST(Polygons, ProjectionInsideTestAndLift) {
    // A slope rising along x: its dominant axis is y, so it projects onto x and z.
    auto p = makeCurvedPoly({0, 0, 0}, {0, 0, 2}, {2, 1, 0}, kUp, kUp, kUp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->axisU, 0);
    EXPECT_EQ(p->axisV, 2);
    // Projected, the corners are (0, 0), (0, 2) and (2, 0), so the long edge is u + v = 2: this
    // point sums to 1, the outside one below to 3.
    EXPECT_TRUE(p->inside(0.5f, 0.5f));
    EXPECT_TRUE(p->inside(0.0f, 1.0f)) << "on an edge counts as inside";
    EXPECT_FALSE(p->inside(1.5f, 1.5f));
    // The plane is y = x / 2, so lifting u = 1 must give 0.5 whatever v is.
    const Vec3 lifted = p->lift(1.0f, 0.5f);
    EXPECT_NEAR(lifted.y, 0.5f, 1e-5f);
    float nu = 0, nv = 0;
    EXPECT_FLOAT_EQ(p->nearestBoundary(-1.0f, 1.0f, nu, nv), 1.0f);
    EXPECT_FLOAT_EQ(nu, 0.0f);
    EXPECT_FLOAT_EQ(nv, 1.0f);
    EXPECT_FLOAT_EQ(p->area2D(), 2.0f);
}

TEST(Polygons, CurvedNormalBlendsTheVertexNormals) {
    const Vec3 n0 = lightmap::normalised({-1, 1, 0}), n1 = lightmap::normalised({1, 1, 0});
    auto p = makeCurvedPoly({0, 0, 0}, {0, 0, 2}, {2, 0, 0}, n0, n0, n1);
    ASSERT_NE(p, nullptr);
    // At a vertex the normal is that vertex's; half way along the edge from 0 to 2 it is between.
    const Vec3 atCorner = p->normalAt({2, 0, 0});
    EXPECT_NEAR(atCorner.x, n1.x, 1e-4f);
    EXPECT_NEAR(atCorner.y, n1.y, 1e-4f);
    // The x parts of the two normals cancel half way, which leaves straight up.
    const Vec3 mid = p->normalAt({1, 0, 0});
    EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mid.y, 1.0f, 1e-4f);
    // A plain weighted blend here, 0.8 of n0 and 0.2 of n1, would be about 0.82 long, so this
    // fails if the result is not brought back to unit length.
    EXPECT_NEAR(lightmap::length(p->normalAt({0.4f, 0, 0.7f})), 1.0f, 1e-4f);
}

}  // namespace
