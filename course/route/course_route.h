// The path the runners of one race follow: the reference points of one track layout, the race
// path through them in running order with its cumulative distances, the track width at every
// point, the bends with their approach and exit positions, the obstacle marks and the side the
// course is run on. Positions along a race are percentages of its distance (0 start, 100 finish,
// above 100 the run-out).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "course/route/spline.h"

class cTerrainManager;

namespace course {

class cCourseMap;

// A reference point; 56 bytes, the layout of the route files.
struct RoutePoint {
    double x = 0.0, y = 0.0, z = 0.0;
    double heading = 0.0;       // degrees, above -1 up to 359
    std::int32_t section = 0;   // the last course waypoint passed
    std::int32_t next = -1;     // the point that follows; -1 means index + 1
    double segmentLength = 0.0; // to the next point of the race path
    double pathPercent = 0.0;   // place along the layout's path, percent of its point count
};
static_assert(sizeof(RoutePoint) == 56, "a route point is stored as 56 bytes");

// A bend of the race path; 64 bytes, the layout of the race variant file.
struct BendRecord {
    double approachPercent = 0.0;
    double entryPercent = 0.0;
    double exitApproachPercent = 0.0;
    double exitPercent = 0.0;
    float entryHeading = 0.0f;
    float exitHeading = 0.0f;
    float lengthFeet = 0.0f;
    std::int32_t entryPoint = 0;
    std::int32_t exitPoint = 0;
    std::int32_t entryPathPosition = 0;
    std::int32_t exitPathPosition = 0;
    std::int32_t reserved = 0;
};
static_assert(sizeof(BendRecord) == 64, "a bend is stored as 64 bytes");

struct ObstacleMark {
    double percent = 0.0;
    std::int32_t number = 0;
};

// A furlong point measured back from the finish (the first record is the finish itself).
struct FurlongPoint {
    std::uint8_t kind = 0;
    double x = 0.0, z = 0.0, heading = 0.0;
};

struct MilesFurlongsYards {
    int miles = 0, furlongs = 0, yards = 0;
};

// value / d / b x c: with 103, 500 and 6 route units become feet.
double scaleDistance(double value, double b = 103.0, double c = 500.0, double d = 6.0);
MilesFurlongsYards feetToMilesFurlongsYards(double feet);

// The tag of the route's own hidden marker object.
constexpr int kRouteMarkerTag = 777;

class cCourseRoute {
public:
    cCourseRoute();
    ~cCourseRoute();
    cCourseRoute(const cCourseRoute&) = delete;
    cCourseRoute& operator=(const cCourseRoute&) = delete;

    // Empties every list and the points and zeroes the state; leftHanded becomes true. The
    // sub-route and the map are forgotten, not deleted.
    void reset();
    void setTerrain(cTerrainManager* terrain) { terrain_ = terrain; }
    cTerrainManager* terrain() const { return terrain_; }

    // The cumulative distance per race path position (n + 1 entries); returns n.
    int buildDistanceTable();
    // The route's own hidden marker cube (and the debug markers when they are asked for).
    void createMarkerObject();
    void createDebugMarkers();
    // The cubes createDebugMarkers made, one per point in route order.
    const std::vector<int>& pointObjects() const { return debugObjects_; }

    // Finds the place percent along the race from the cursor onwards; when place is set, stands
    // objectA (the marker object when both are -1) and objectB there. Returns the distance when
    // wantDistance, else 0.
    double positionAtPercent(int* cursor, int objectA, int objectB, double percent, bool place, bool wantDistance);
    // The rise of the ground 40 points ahead of the place percent along the race.
    double slopeAhead(int* cursor, double percent);
    // Moves the bend state with the leader.
    void advanceBends(float leaderPercent);
    bool isInBend() const { return inBend_; }
    bool isApproachingBend() const { return approachingBend_; }
    bool isNearBendExit() const { return nearBendExit_; }
    float bendSeverity() const { return bendSeverity_; }
    void copyBends(std::vector<BendRecord>& out) const { out = bends_; }

    // Stands the object distance along heading from (x, y, z), turned by heading + 180.
    static void placeAlong(int object, float x, float y, float z, float heading, float distance);

    bool isLeftHanded() const { return leftHanded_; }
    int obstacleMarkCount() const { return static_cast<int>(obstacleMarks_.size()); }
    double raceDistance() const { return raceDistance_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    int startIndex() const { return startIndex_; }
    int endIndex() const { return endIndex_; }
    float currentWidth() const { return currentWidth_; }
    float trackWidth() const { return trackWidth_; }
    int courseIndex() const { return courseIndex_; }
    int markerObject() const { return markerObject_; }
    cSpline& spline() { return spline_; }
    const cSpline& spline() const { return spline_; }
    void standViewPoint(float& x, float& y, float& z) const;
    void setStandViewPoint(float x, float y, float z);
    // The point's fields; zeros for an index past the points; nothing written without points.
    void getPoint(int index, float& x, float& y, float& z, float& heading) const;
    void getStartPoint(float& x, float& y, float& z, float& heading) const;
    void getEndPoint(float& x, float& y, float& z, float& heading) const;

    // The route files' and the builder's access to the stored lists.
    std::vector<RoutePoint>& points() { return points_; }
    const std::vector<RoutePoint>& points() const { return points_; }
    std::vector<std::int32_t>& racePath() { return racePath_; }
    const std::vector<std::int32_t>& racePath() const { return racePath_; }
    std::vector<std::int32_t>& racePathProper() { return racePathProper_; }
    std::vector<float>& pointWidths() { return pointWidths_; }
    std::vector<BendRecord>& bends() { return bends_; }
    const std::vector<BendRecord>& bends() const { return bends_; }
    std::vector<ObstacleMark>& obstacleMarks() { return obstacleMarks_; }
    const std::vector<ObstacleMark>& obstacleMarks() const { return obstacleMarks_; }
    std::vector<FurlongPoint>& furlongPoints() { return furlongPoints_; }
    const std::vector<double>& distanceTable() const { return distanceTable_; }
    void setRaceDistance(double d) { raceDistance_ = d; }
    void setStartIndex(int i) { startIndex_ = i; }
    void setEndIndex(int i) { endIndex_ = i; }
    void setTrackWidth(float w) { trackWidth_ = w; }
    void setCourseIndex(int c) { courseIndex_ = c; }
    void setLeftHanded(bool left) { leftHanded_ = left; }
    void setDebugMarkers(bool on) { debugMarkers_ = on; }
    cCourseRoute* subRoute() const { return subRoute_; }
    // The route owns a sub-route made by the route files; one set from outside stays the caller's.
    void adoptSubRoute(std::unique_ptr<cCourseRoute> route);
    void setSubRoute(cCourseRoute* route) { subRoute_ = route; }
    void setMap(const cCourseMap* map) { map_ = map; }
    const cCourseMap* map() const { return map_; }

    // ---- building a route from a course map (the course editor and the course generator) ----
    // The export's build of one layout (course number 1..13) and race distance.
    void buildFromMap(const cCourseMap& map, int course, int miles, int furlongs, int yards);
    // The parade layout's build: the whole curve is the path, no start is searched.
    void buildParadeRoute(const cCourseMap& map, int course);
    void addWaypoint(float x, float y, float z) { spline_.addPoint(Vec3(x, y, z)); }
    // The curve's length sampled every dt (double precision); 0 below two waypoints.
    double routeSplineLength(double dt) const;
    // Reference points about every 12 units along the curve, with headings and sections.
    void buildPointsFromSpline();
    // The start from which the race to the end point has the distance; its index, or 0.
    int findStartPoint(int miles, int furlongs, int yards);
    // The same search without the error box and the quit when the route holds no such start
    // (the editor tries many distances): false then.
    bool placeStart(int miles, int furlongs, int yards);
    // With quiet set, a build whose start search fails keeps no start instead of the error box
    // and the quit.
    void setQuietStartSearch(bool quiet) { quietStartSearch_ = quiet; }
    void computeRaceDistance();
    void buildBends(const cCourseMap& map);
    void addBend(const Vec3& entry, const Vec3& exit);
    // addBend's walk for known point indices; stops after the first record when asked.
    void addBendByIndices(int entryPoint, int exitPoint, bool stopAfterFirst);
    void buildFurlongPoints();
    void setWrapSection(int w) { wrapSection_ = w - 1; }
    int wrapSection() const { return wrapSection_; }
    void setSectionCount(int n) { sectionCount_ = n; }
    // Moves the end point one on or back, wrapping at the ends of the points.
    void stepEndIndex(bool forward);
    // The sub-route from its first point to its end point, in feet; 0 without one.
    double subRouteLength() const;
    const std::vector<std::int32_t>& racePathProper() const { return racePathProper_; }
    const std::vector<FurlongPoint>& furlongPoints() const { return furlongPoints_; }

    // Small helpers of the editor.
    double percentAtObject(int object) const;
    static float cosineInterpolate(float a, float b, float t);
    static float remapRange(float value, float fromLow, float fromHigh, float toLow, float toHigh);
    double obstacleMarkPercent(int i) const { return obstacleMarks_[static_cast<std::size_t>(i)].percent; }
    int obstacleMarkNumber(int i) const { return obstacleMarks_[static_cast<std::size_t>(i)].number; }
    static void showObjects(const std::vector<int>& objects, bool show);
    static bool firstObjectVisible(const std::vector<int>& objects);

private:
    // The start's index; kWalkedOff when a walk ran off the points, kNoStart when none fits.
    static constexpr int kWalkedOff = -2, kNoStart = -1;
    int searchStart(int miles, int furlongs, int yards);
    int findStartPointWithSubRoute(int miles, int furlongs, int yards);
    // Walks from start along the links until the distance (plus extraFeet) is reached, filling
    // both paths; d is the point after the last one walked. False when a link leads off the points.
    bool walkFrom(int start, int miles, int furlongs, int yards, double extraFeet, int& d);
    // The point after index on the course (its explicit link, else index + 1).
    int nextPoint(const std::vector<RoutePoint>& points, int index) const;
    // A failed start search: the editor's error box, and the program asked to quit.
    static int startPointNotFound();
    // Segment lengths along both paths and the proper path's percents.
    void finishPaths();
    void walkBends(int entryPoint, int exitPoint, bool stopAfterFirst);

    // The ground height at (x, z): the terrain's when one is set.
    float groundHeight(float x, float z, float fallback) const;

    std::vector<ObstacleMark> obstacleMarks_;
    std::vector<FurlongPoint> furlongPoints_;
    bool leftHanded_ = true;
    cCourseRoute* subRoute_ = nullptr;
    std::unique_ptr<cCourseRoute> ownedSubRoute_;
    float standViewPoint_[3] = {0.0f, 0.0f, 0.0f};
    int bendCursor_ = 0;
    bool inBend_ = false;
    bool approachingBend_ = false;
    bool nearBendExit_ = false;
    float bendSeverity_ = 0.0f;
    std::vector<BendRecord> bends_;
    cTerrainManager* terrain_ = nullptr;
    float currentWidth_ = 0.0f;
    int startIndex_ = 0;
    int endIndex_ = 0;
    int wrapSection_ = 0;
    cSpline spline_;
    double raceDistance_ = 0.0;
    std::vector<RoutePoint> points_;
    std::vector<std::int32_t> racePathProper_;
    std::vector<std::int32_t> racePath_;
    std::vector<int> debugObjects_;
    std::vector<float> pointWidths_;
    bool debugMarkers_ = false;
    bool quietStartSearch_ = false;
    std::vector<double> distanceTable_;
    int courseIndex_ = 0;
    float trackWidth_ = 0.0f;
    int markerObject_ = 0;
    const cCourseMap* map_ = nullptr;
    int sectionCount_ = 0;
};

}  // namespace course
