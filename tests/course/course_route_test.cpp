// The race route: distances along the path, objects placed at percentages, slopes, bends and
// the distance units, on a straight hand-made route with points every 12 units.
#include <gtest/gtest.h>

#include <cmath>

#include "course/route/course_route.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "course/terrain/terrain_manager.h"
#include "tests/engine3d/commands_fixture.h"
#include "tests/terrain/memory_tile.h"

namespace {

using course::BendRecord;
using course::cCourseRoute;
using course::RoutePoint;

// Checks cCourseRoute on a straight route where every expected number can be worked out by hand.
// The fixture's straight() fills the points and path, sets the race distance and then builds the
// distance table. The tests turn a percentage into a distance, find its entry in that table and
// check where an object ends up. Bend state and unit conversion are tested apart from that table.
class CourseRoute : public enginetest::CommandTest {
protected:
    // 101 points along +z every 12 units (heading 0), the race path through all of them.
    void straight(cCourseRoute& r, double rise = 0.0) {
        // Path entry i names point i, so path positions and point indices can be used
        // interchangeably in the tests. A non-zero rise lifts each point by that much over the one
        // before.
        for (int i = 0; i <= 100; ++i) {
            RoutePoint p;
            p.z = 12.0 * i;
            p.y = rise * i;
            r.points().push_back(p);
            r.racePath().push_back(i);
        }
        // 100 gaps of 12 units make 1200, so on the level route 1 % is exactly 12 units, one
        // point. The table is built last because it is computed from the points and path: built on
        // an empty route it holds just 0.0.
        r.setRaceDistance(1200.0);
        r.buildDistanceTable();
    }
    static Vec3 at(int object) {
        Vec3 v;
        objectPositionVector(object, v);
        return v;
    }
};

TEST_F(CourseRoute, TheDistanceTableHoldsOneEntryMoreThanThePath) {
    cCourseRoute r;
    EXPECT_EQ(r.buildDistanceTable(), 0);
    EXPECT_EQ(r.distanceTable(), std::vector<double>{0.0});
    straight(r);
    ASSERT_EQ(r.distanceTable().size(), 102u);
    EXPECT_DOUBLE_EQ(r.distanceTable()[50], 600.0);
    // The extra entry at the end repeats the full length instead of adding another 12.
    EXPECT_DOUBLE_EQ(r.distanceTable()[101], r.distanceTable()[100]);
}

TEST_F(CourseRoute, ObjectsStandAtTheirPercentAlongTheRace) {
    cCourseRoute r;
    straight(r);
    ASSERT_TRUE(objectMakeCube(5, 1.0f));
    struct Case {
        double percent;
        float z;
        int cursor;
    };
    // 50 % (600) finds entry 50 and stands 12 past point 49; 600.5 finds entry 51 and stands 0.5
    // past point 50; 0 % stands on the first point.
    for (const Case c : {Case{0.0, 0.0f, 0}, Case{50.0, 600.0f, 50}, Case{600.5 / 12.0, 600.5f, 51}}) {
        // A fresh cursor for each case, so no search starts from where the previous one ended.
        int cursor = 0;
        EXPECT_DOUBLE_EQ(r.positionAtPercent(&cursor, 5, -1, c.percent, true, true), c.percent / 100.0 * 1200.0);
        EXPECT_NEAR(at(5).z, c.z, 1e-3f) << c.percent;
        EXPECT_NEAR(at(5).x, 0.0f, 1e-4f);
        EXPECT_EQ(cursor, c.cursor);
    }
    // Turned to face back along the heading.
    Vec3 angles;
    objectAngleVector(5, angles);
    EXPECT_FLOAT_EQ(angles.y, 180.0f);
    // Beyond the table nothing moves and the cursor stays.
    int cursor = 7;
    // 150 % would be 1800 units, past the table's 1200. The call returns 0, not the distance, and
    // the cube keeps the place the last case gave it.
    EXPECT_EQ(r.positionAtPercent(&cursor, 5, -1, 150.0, true, false), 0.0);
    EXPECT_EQ(cursor, 7);
    EXPECT_NEAR(at(5).z, 600.5f, 1e-3f);
}

TEST_F(CourseRoute, BothObjectsUnsetMoveTheRoutesOwnMarker) {
    cCourseRoute r;
    straight(r);
    r.createMarkerObject();
    ASSERT_NE(r.markerObject(), 0);
    EXPECT_EQ(objectGet(r.markerObject())->tag, course::kRouteMarkerTag);
    r.positionAtPercent(nullptr, -1, -1, 25.0, true, false);
    EXPECT_NEAR(at(r.markerObject()).z, 300.0f, 1e-3f);
}

TEST_F(CourseRoute, WithATerrainObjectsStandOnTheGround) {
    cCourseRoute r;
    straight(r);
    // Lifting all points equally leaves the gaps between them at 12, so the distance table still
    // holds.
    for (RoutePoint& p : r.points()) p.y = 5.0;
    ASSERT_TRUE(objectMakeCube(6, 1.0f));
    r.positionAtPercent(nullptr, 6, -1, 10.0, true, false);
    EXPECT_NEAR(at(6).y, 5.0f, 1e-4f);
    // A flat ground of 2 x 2 tiles over the route: the ground's height, not the point's.
    std::vector<terraintest::DrawCall> draws;
    cTerrainManager ground(2, 2, 4000.0f, 4000.0f, [&](cTerrainTextureCache* cache) {
        return std::make_unique<terraintest::MemoryTile>(cache, &draws);
    });
    r.setTerrain(&ground);
    r.positionAtPercent(nullptr, 6, -1, 10.0, true, false);
    // 10 % is 120 units, which finds entry 10 and therefore point 9, at z = 9 x 12 = 108.
    EXPECT_NEAR(at(6).y, ground.getHeight(0.0f, 108.0f), 1e-4f);
    // Without this the check above could pass on the point's own height.
    EXPECT_NE(at(6).y, 5.0f);
}

TEST_F(CourseRoute, TrackWidthComesFromThePointFound) {
    cCourseRoute r;
    straight(r);
    // Widths cover points 0 to 9 only, so the later call at 50 %, which finds point 49, has none
    // to read.
    r.pointWidths().assign(10, 30.0f);
    r.pointWidths()[4] = 44.0f;
    int cursor = 0;
    r.positionAtPercent(&cursor, -1, -1, 5.0 * 12.0 / 12.0, false, false);  // 60 units: entry 5, point 4
    EXPECT_FLOAT_EQ(r.currentWidth(), 44.0f);
    // Past the widths the last width found stays.
    r.positionAtPercent(&cursor, -1, -1, 50.0, false, false);
    EXPECT_FLOAT_EQ(r.currentWidth(), 44.0f);
}

TEST_F(CourseRoute, SlopeLooksFortyPointsAhead) {
    cCourseRoute r;
    straight(r, 0.5);
    int cursor = 0;
    // The result is the height gained over those points, not a ratio.
    EXPECT_DOUBLE_EQ(r.slopeAhead(&cursor, 10.0), 20.0);  // 40 points x 0.5
    cursor = 0;
    EXPECT_DOUBLE_EQ(r.slopeAhead(&cursor, 90.0), 0.0);  // within 40 points of the end
    cCourseRoute empty;
    EXPECT_EQ(empty.slopeAhead(&cursor, 10.0), 0.0);
}

TEST_F(CourseRoute, BendStateFollowsTheLeader) {
    cCourseRoute r;
    BendRecord b;
    b.approachPercent = 10.0;
    b.entryPercent = 20.0;
    b.exitApproachPercent = 30.0;
    b.exitPercent = 40.0;
    b.entryHeading = 90.0f;
    b.exitHeading = 30.0f;
    r.bends().push_back(b);
    struct Case {
        float leader;
        bool approaching, in, nearExit;
    };
    // All cases run on one route with the leader moving forward. From 30 to 40 both the in-bend
    // and near-exit flags are set.
    for (const Case c : {Case{5, false, false, false}, Case{15, true, false, false}, Case{25, false, true, false},
                         Case{35, false, true, true}, Case{45, false, false, false}, Case{60, false, false, false}}) {
        r.advanceBends(c.leader);
        EXPECT_EQ(r.isApproachingBend(), c.approaching) << c.leader;
        EXPECT_EQ(r.isInBend(), c.in) << c.leader;
        EXPECT_EQ(r.isNearBendExit(), c.nearExit) << c.leader;
    }
    // The turn from heading 90 to 30, still readable once the leader has left the bend.
    EXPECT_FLOAT_EQ(r.bendSeverity(), 60.0f);
}

TEST_F(CourseRoute, PointsAndDistanceUnits) {
    cCourseRoute r;
    float x = 9, y = 9, z = 9, h = 9;
    r.getPoint(0, x, y, z, h);  // no points: nothing written
    EXPECT_EQ(x, 9.0f);
    straight(r);
    r.setEndIndex(100);
    r.getEndPoint(x, y, z, h);
    EXPECT_FLOAT_EQ(z, 1200.0f);
    // Unlike the empty route, an index past the last point does write: z goes from 1200 to 0.
    r.getPoint(500, x, y, z, h);
    EXPECT_EQ(z, 0.0f);
    EXPECT_TRUE(cCourseRoute().isLeftHanded());
    // 6 x 103 route units are 500 feet.
    EXPECT_DOUBLE_EQ(course::scaleDistance(618.0), 500.0);
    struct Case {
        double feet;
        int miles, furlongs, yards;
    };
    // 6930 feet leave 1650 after the mile; two furlongs of 660 leave 330, which is 110 yards. Half
    // a foot is less than a yard and gives 0.
    for (const Case c : {Case{5280.0, 1, 0, 0}, Case{5280.0 + 1320.0 + 330.0, 1, 2, 110}, Case{660.0, 0, 1, 0},
                         Case{0.5, 0, 0, 0}}) {
        const auto m = course::feetToMilesFurlongsYards(c.feet);
        EXPECT_EQ(m.miles, c.miles) << c.feet;
        EXPECT_EQ(m.furlongs, c.furlongs) << c.feet;
        EXPECT_EQ(m.yards, c.yards) << c.feet;
    }
}

}  // namespace
