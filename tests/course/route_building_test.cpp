// Building a route from a course map: reference points along the curve, the start searched for
// the distance, bends with their approaches, and furlong points; over hand-written maps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "tests/engine3d/commands_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace course;

class RouteBuilding : public enginetest::CommandTest {
protected:
    testsupport::TempDir dir;
    // A map of one layout (course number 1) along the given waypoints.
    void loadMap(cCourseMap& map, const std::vector<Vec3>& waypoints, int endPoint, const std::string& extra = "") {
        std::ostringstream s;
        s << "<waypoints><wp><course>0</course><end point>" << endPoint << "</end point><hand>right</hand></wp>";
        for (const Vec3& w : waypoints) s << "<wp><x>" << w.x << "</x><y>" << w.y << "</y><z>" << w.z << "</z></wp>";
        s << "</waypoints>" << extra;
        const auto path = dir.file("c.map");
        std::ofstream(path) << s.str();
        ASSERT_TRUE(map.load("", path.string()));
    }
    // Route units in the race's feet.
    static double feet(double units) { return scaleDistance(units); }
};

TEST_F(RouteBuilding, PointsAreCutEveryTwelveUnitsOrSo) {
    cCourseRoute r;
    r.addWaypoint(0, 0, 0);
    r.addWaypoint(0, 0, 125);
    EXPECT_NEAR(r.routeSplineLength(0.00001), 125.0, 0.01);
    r.buildPointsFromSpline();
    // 125 units: ten points 12.5 apart (the walk makes the tenth point at the end or adds it).
    ASSERT_EQ(r.pointCount(), 10);
    for (int i = 1; i < 9; ++i) EXPECT_NEAR(r.points()[i].z - r.points()[i - 1].z, 12.5, 0.01) << i;
    for (const RoutePoint& p : r.points()) EXPECT_NEAR(p.heading, 0.0, 1e-3);
    // Near the last waypoint the last point links back into the lap's section (here the
    // straight's own first section), never to itself.
    EXPECT_NE(r.points().back().next, 9);
    EXPECT_EQ(cCourseRoute().routeSplineLength(0.001), 0.0);
}

TEST_F(RouteBuilding, TheStartIsSearchedForTheRaceDistance) {
    cCourseMap map;
    // A straight of 9000 units, the race path ending at point 700.
    loadMap(map, {Vec3(0, 0, 0), Vec3(0, 0, 9000)}, 700);
    cCourseRoute r;
    r.buildFromMap(map, 1, 1, 0, 0);
    ASSERT_GT(r.pointCount(), 700);
    EXPECT_EQ(r.courseIndex(), 0);
    EXPECT_EQ(r.endIndex(), 700);
    const auto& proper = r.racePathProper();
    ASSERT_GE(proper.size(), 2u);
    EXPECT_EQ(proper.front(), r.startIndex());
    // The first start whose walk ends within one point of the end point.
    EXPECT_NEAR(proper.back(), 700, 1);
    // One mile is reached at the last point before the finish link, not a point earlier.
    const auto z = [&](std::size_t k) { return r.points()[static_cast<std::size_t>(proper[k])].z; };
    EXPECT_GE(feet(z(proper.size() - 2) - z(0)), 5280.0);
    EXPECT_LT(feet(z(proper.size() - 3) - z(0)), 5280.0);
    EXPECT_NEAR(r.raceDistance(), z(proper.size() - 1) - z(0), 1e-6);
    // The run-out follows the finish; percents run along the proper path.
    EXPECT_GT(r.racePath().size(), proper.size());
    EXPECT_DOUBLE_EQ(r.points()[proper[0]].pathPercent, 0.0);
    EXPECT_NEAR(r.points()[proper[1]].segmentLength, z(2) - z(1), 1e-6);
    // The finish is the first furlong point, seven furlong points behind it.
    ASSERT_EQ(r.furlongPoints().size(), 8u);
    EXPECT_NEAR(r.furlongPoints()[0].z, r.points()[700].z, 1e-6);
    for (std::size_t k = 1; k < 8; ++k) EXPECT_EQ(r.furlongPoints()[k].kind, 0);
    EXPECT_NE(r.markerObject(), 0);
}

TEST_F(RouteBuilding, ALayoutWithoutWaypointsBuildsOnlyTheMarker) {
    cCourseMap map;
    loadMap(map, {}, 0);
    cCourseRoute r;
    r.buildFromMap(map, 1, 1, 0, 0);
    EXPECT_EQ(r.pointCount(), 0);
    EXPECT_NE(r.markerObject(), 0);
}

TEST_F(RouteBuilding, TheParadeRouteIsTheWholeCurve) {
    cCourseMap map;
    loadMap(map, {Vec3(0, 0, 0), Vec3(0, 0, 240)}, 0);
    cCourseRoute r;
    r.buildParadeRoute(map, 1);
    ASSERT_EQ(r.pointCount(), 20);
    EXPECT_EQ(r.racePath().size(), 20u);
    EXPECT_NEAR(r.raceDistance(), r.points().back().z, 1e-6);
    EXPECT_NEAR(r.points()[10].pathPercent, 50.0, 1e-4);
}

// A square lap of side 120 run twice: 40 points 12 apart, the race path round it twice.
class LapRoute : public RouteBuilding {
protected:
    cCourseRoute r;
    void SetUp() override {
        RouteBuilding::SetUp();
        for (int i = 0; i < 40; ++i) {
            RoutePoint p;
            const int side = i / 10, step = i % 10;
            const double a = 12.0 * step;
            p.x = side == 0 ? a : side == 1 ? 120.0 : side == 2 ? 120.0 - a : 0.0;
            p.z = side == 0 ? 0.0 : side == 1 ? a : side == 2 ? 120.0 : 120.0 - a;
            p.heading = 90.0 * side;
            p.segmentLength = 12.0;
            r.points().push_back(p);
        }
        for (int lap = 0; lap < 2; ++lap)
            for (int i = 0; i < 40; ++i) r.racePath().push_back(i);
        r.setRaceDistance(960.0);
    }
};

TEST_F(LapRoute, ABendPassedTwiceGivesTwoRecordsInOrder) {
    // Markers at points 10 (entry) and 12 (exit).
    r.addBend(Vec3(120, 0, 0), Vec3(120, 0, 24));
    ASSERT_EQ(r.bends().size(), 2u);
    EXPECT_DOUBLE_EQ(r.bends()[0].entryPercent, 120.0 / 960.0 * 100.0);
    EXPECT_DOUBLE_EQ(r.bends()[0].exitPercent, 144.0 / 960.0 * 100.0);
    EXPECT_DOUBLE_EQ(r.bends()[1].entryPercent, 600.0 / 960.0 * 100.0);
    EXPECT_EQ(r.bends()[0].entryPathPosition, 10);
    EXPECT_EQ(r.bends()[1].exitPathPosition, 52);
    EXPECT_FLOAT_EQ(r.bends()[0].lengthFeet, static_cast<float>(scaleDistance(24.0)));
    EXPECT_FLOAT_EQ(r.bends()[0].entryHeading, 90.0f);
}

TEST_F(LapRoute, BendsFromTheMapKeepOneRecordPerEntryWithTheirApproaches) {
    cCourseMap map;
    // Two pairs finding the same entry (point 30) and a pair at points 10/12.
    const std::string bends =
        "<bends><bp><course>0</course></bp>"
        "<bp><index>0</index><x>0</x><y>0</y><z>120</z></bp><bp><index>1</index><x>0</x><y>0</y><z>96</z></bp>"
        "<bp><index>0</index><x>0.5</x><y>0</y><z>120</z></bp><bp><index>1</index><x>0</x><y>0</y><z>84</z></bp>"
        "<bp><index>0</index><x>120</x><y>0</y><z>0</z></bp><bp><index>1</index><x>120</x><y>0</y><z>24</z></bp>"
        "</bends>";
    loadMap(map, {}, 0, bends);
    r.setCourseIndex(0);
    r.buildBends(map);
    // Entries at points 30 and 10, each twice (two laps), once per entry percent, sorted.
    ASSERT_EQ(r.bends().size(), 4u);
    for (std::size_t k = 1; k < r.bends().size(); ++k) EXPECT_LT(r.bends()[k - 1].entryPercent, r.bends()[k].entryPercent);
    EXPECT_EQ(r.bends()[0].entryPoint, 10);
    // The first bend starts 120 units in: its approach walks back to the start.
    EXPECT_DOUBLE_EQ(r.bends()[0].approachPercent, 0.0);
    // Point 30 of the first lap: 360 units in, approach about 200 back.
    EXPECT_EQ(r.bends()[1].entryPoint, 30);
    EXPECT_NEAR(r.bends()[1].approachPercent, (360.0 - 192.0) / 960.0 * 100.0, 1e-9);
}

TEST_F(RouteBuilding, EndIndexStepsWrapAtTheEnds) {
    cCourseRoute r;
    r.points().resize(5);
    r.points()[3].next = 1;
    r.setEndIndex(0);
    r.stepEndIndex(false);
    EXPECT_EQ(r.endIndex(), 4);
    r.stepEndIndex(true);
    EXPECT_EQ(r.endIndex(), 5);
    r.stepEndIndex(true);
    EXPECT_EQ(r.endIndex(), 1);  // the last explicit link
    EXPECT_FLOAT_EQ(cCourseRoute::cosineInterpolate(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(cCourseRoute::remapRange(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
}

}  // namespace
