/*
 * Measures a race path and answers where a given percent of the race lies on it.
 * buildDistanceTable sums the path's lengths into a table that never falls; positionAtPercent and
 * slopeAhead search it from a caller's cursor, so it has to be rebuilt when the path or its points
 * change. The percent is taken of raceDistance_, which is held apart from the table. advanceBends
 * follows the leader through the bend records, and the rest places helper objects and hands out
 * stored points.
 */
#include "course/route/course_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "course/terrain/terrain_manager.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

namespace course {

namespace {

double distance3(const RoutePoint& a, const RoutePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The first table entry from start on that is not below x; the table's size when none is.
std::size_t searchTable(const std::vector<double>& table, std::size_t start, double x) {
    // The search only moves forward, so a start already past x is answered as it is. In {0, 10,
    // 25}, looking for 12 from start 0 gives 2.
    std::size_t i = start;
    while (i < table.size() && x > table[i]) ++i;
    return i;
}

}  // namespace

// Both b and d are divisors and must not be 0; a value of 10 with b 5, c 20 and d 2 gives 20.
double scaleDistance(double value, double b, double c, double d) { return value / d / b * c; }

MilesFurlongsYards feetToMilesFurlongsYards(double feet) {
    MilesFurlongsYards out;
    // The remainder past whole miles is turned into eighths of a mile, and the fraction left over
    // into yards, cut down rather than rounded: 6001 feet gives 1 mile, 1 furlong and 20 yards.
    const double furlongs = std::fmod(feet, 5280.0) / 5280.0 * 8.0;
    out.furlongs = static_cast<int>(furlongs);
    out.yards = static_cast<int>((furlongs - std::floor(furlongs)) * 220.0);
    if (feet >= 1.0) out.miles = static_cast<int>(feet / 5280.0);
    return out;
}

cCourseRoute::cCourseRoute() { reset(); }

cCourseRoute::~cCourseRoute() {
    // reset only forgets the object numbers, so the engine objects have to be deleted before it
    // runs.
    for (int object : debugObjects_) objectDelete(object);
    if (markerObject_ != 0) objectDelete(markerObject_);
    reset();
}

void cCourseRoute::reset() {
    obstacleMarks_.clear();
    furlongPoints_.clear();
    bends_.clear();
    racePathProper_.clear();
    racePath_.clear();
    debugObjects_.clear();
    pointWidths_.clear();
    distanceTable_.clear();
    spline_.clear();
    map_ = nullptr;
    subRoute_ = nullptr;
    ownedSubRoute_.reset();
    courseIndex_ = 0;
    bendCursor_ = 0;
    inBend_ = approachingBend_ = nearBendExit_ = false;
    bendSeverity_ = 0.0f;
    std::fill(std::begin(standViewPoint_), std::end(standViewPoint_), 0.0f);
    currentWidth_ = 0.0f;
    startIndex_ = endIndex_ = wrapSection_ = 0;
    raceDistance_ = 0.0;
    trackWidth_ = 0.0f;
    markerObject_ = 0;
    debugMarkers_ = false;
    leftHanded_ = true;
    points_.clear();
}

void cCourseRoute::adoptSubRoute(std::unique_ptr<cCourseRoute> route) {
    ownedSubRoute_ = std::move(route);
    subRoute_ = ownedSubRoute_.get();
}

int cCourseRoute::buildDistanceTable() {
    distanceTable_.assign(1, 0.0);
    const std::size_t n = racePath_.size();
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        // The last entry pairs with itself and adds 0, so the table ends with the total twice and
        // is one longer than the path: three points 10 and 15 apart give {0, 10, 25, 25}.
        const std::size_t k = j + 1 < n ? j + 1 : j;
        const auto a = static_cast<std::size_t>(racePath_[j]), b = static_cast<std::size_t>(racePath_[k]);
        // A path entry naming no point adds nothing rather than reading past the points.
        if (a < points_.size() && b < points_.size()) sum += distance3(points_[a], points_[b]);
        distanceTable_.push_back(sum);
    }
    return static_cast<int>(n);
}

void cCourseRoute::createMarkerObject() {
    markerObject_ = objectFreeNumber();
    if (!objectMakeCube(markerObject_, 1.0f)) {
        markerObject_ = 0;
        return;
    }
    objectHide(markerObject_);
    objectSetTag(markerObject_, kRouteMarkerTag);
    if (debugMarkers_) createDebugMarkers();
}

void cCourseRoute::createDebugMarkers() {
    char line[64];
    std::snprintf(line, sizeof line, "Num references = %i\n", pointCount());
    logWrite(line, false);
    // Red climbs by an equal step per point over full green, so the order of the points shows as a
    // shift from green towards yellow; five points get reds 0, 51, 102, 153 and 204.
    const float colourStep = pointCount() > 0 ? 255.0f / static_cast<float>(pointCount()) : 0.0f;
    float c = 0.0f;
    for (int i = 0; i < pointCount(); ++i) {
        const RoutePoint& p = points_[static_cast<std::size_t>(i)];
        std::snprintf(line, sizeof line, "i = %i\n", i);
        logWrite(line, false);
        const int object = objectFreeNumber();
        if (!objectMakeCube(object, 2.0f)) break;
        const auto red = static_cast<std::uint32_t>(std::clamp(c, 0.0f, 255.0f));
        objectColour(object, 0xFF000000u | (red << 16) | (255u << 8));
        c += colourStep;
        std::snprintf(line, sizeof line, "iID = %i\n", object);
        logWrite(line, false);
        float height = 300.0f;
        if (terrain_) {
            logWrite("get height of terrain", true);
            height = groundHeight(static_cast<float>(p.x), static_cast<float>(p.z), height);
        } else {
            logWrite("not using terrain", true);
        }
        objectPosition(object, static_cast<float>(p.x), height, static_cast<float>(p.z));
        logWrite("set rotation", true);
        objectRotate(object, 0.0f, static_cast<float>(p.heading), 0.0f);
        logWrite("add to debug list", true);
        debugObjects_.push_back(object);
    }
}

// The place is the last path point before the wanted distance, plus the rest travelled along that
// point's heading. With raceDistance_ 25 and the table {0, 10, 25, 25}, 60 percent is 15: the
// search stops at entry 2, the base is path entry 1 and the rest is 5. The cursor saves searching
// from the start again, so it suits a percent that grows; going back needs a cursor of 0.
double cCourseRoute::positionAtPercent(int* cursor, int objectA, int objectB, double percent, bool place,
                                       bool wantDistance) {
    if (racePath_.empty()) return 0.0;
    const double x = percent / 100.0 * raceDistance_;
    const std::size_t start = cursor && *cursor > 0 ? static_cast<std::size_t>(*cursor) : 0;
    const std::size_t i = searchTable(distanceTable_, start, x);
    if (i < distanceTable_.size()) {
        const std::size_t p = i > 0 ? i - 1 : 0;
        // The table holds one entry more than the path; its last entry stands on the last point.
        const auto index = static_cast<std::size_t>(racePath_[std::min(p, racePath_.size() - 1)]);
        if (index < points_.size()) {
            const RoutePoint& base = points_[index];
            if (place) {
                if (objectA == -1 && objectB == -1) objectA = markerObject_;
                const float px = static_cast<float>(base.x), pz = static_cast<float>(base.z);
                const float height = groundHeight(px, pz, static_cast<float>(base.y));
                const float d = static_cast<float>(std::fabs(x - static_cast<double>(static_cast<float>(distanceTable_[p]))));
                placeAlong(objectA, px, height, pz, static_cast<float>(base.heading), d);
                if (objectB != -1) placeAlong(objectB, px, height, pz, static_cast<float>(base.heading), d);
            }
            if (index < pointWidths_.size()) currentWidth_ = pointWidths_[index];
        }
        if (cursor) *cursor = static_cast<int>(i);
    }
    // The distance is answered even when it lies past the table, where nothing is placed and the
    // cursor stays.
    return wantDistance ? x : 0.0;
}

double cCourseRoute::slopeAhead(int* cursor, double percent) {
    if (racePath_.empty()) return 0.0;
    const std::size_t start = cursor && *cursor > 0 ? static_cast<std::size_t>(*cursor) : 0;
    if (start >= distanceTable_.size()) return 0.0;
    const double x = percent / 100.0 * raceDistance_;
    const std::size_t i = searchTable(distanceTable_, start, x);
    if (i >= distanceTable_.size()) return 0.0;
    const std::size_t p = i > 0 ? i - 1 : 0;
    double rise = 0.0;
    // The answer is a height difference over 40 path entries, not an angle. Within the last 40
    // entries it is 0, while the cursor still moves on.
    if (p + 40 < racePath_.size()) {
        const auto ahead = static_cast<std::size_t>(racePath_[p + 40]), here = static_cast<std::size_t>(racePath_[p]);
        if (ahead < points_.size() && here < points_.size()) rise = points_[ahead].y - points_[here].y;
    }
    if (cursor) *cursor = static_cast<int>(i);
    return rise;
}

void cCourseRoute::advanceBends(float leaderPercent) {
    if (bendCursor_ < 0 || static_cast<std::size_t>(bendCursor_) >= bends_.size()) return;
    const BendRecord& b = bends_[static_cast<std::size_t>(bendCursor_)];
    const double leader = leaderPercent;
    // The tests are separate so that a leader who jumps several stages in one call passes through
    // each of them; with the percents in rising order, all three flags are false past the exit.
    // The cursor moves by one bend at most per call and stays on the last bend.
    if (leader >= b.approachPercent) {
        approachingBend_ = true;
        bendSeverity_ = std::fabs(b.exitHeading - b.entryHeading);
    }
    if (leader >= b.entryPercent) {
        inBend_ = true;
        approachingBend_ = false;
        nearBendExit_ = false;
    }
    if (leader >= b.exitApproachPercent) nearBendExit_ = true;
    if (leader >= b.exitPercent) {
        inBend_ = false;
        nearBendExit_ = false;
        if (static_cast<std::size_t>(bendCursor_) + 1 < bends_.size()) ++bendCursor_;
    }
}

void cCourseRoute::placeAlong(int object, float x, float y, float z, float heading, float distance) {
    if (!objectGet(object)) return;
    objectPosition(object, x, y, z);
    // The first turn gives the direction for the move, so it must come before it; the last leaves
    // the object facing back along the path.
    objectRotate(object, 0.0f, heading, 0.0f);
    objectMove(object, distance);
    objectRotate(object, 0.0f, heading + 180.0f, 0.0f);
}

float cCourseRoute::groundHeight(float x, float z, float fallback) const {
    return terrain_ ? terrain_->getHeight(x, z) : fallback;
}

void cCourseRoute::standViewPoint(float& x, float& y, float& z) const {
    x = standViewPoint_[0];
    y = standViewPoint_[1];
    z = standViewPoint_[2];
}

void cCourseRoute::setStandViewPoint(float x, float y, float z) {
    standViewPoint_[0] = x;
    standViewPoint_[1] = y;
    standViewPoint_[2] = z;
}

void cCourseRoute::getPoint(int index, float& x, float& y, float& z, float& heading) const {
    // A route without points leaves the outputs as the caller set them, while a bad index on a
    // filled route zeroes them.
    if (points_.empty()) return;
    if (index < 0 || index >= pointCount()) {
        x = y = z = heading = 0.0f;
        return;
    }
    const RoutePoint& p = points_[static_cast<std::size_t>(index)];
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
    z = static_cast<float>(p.z);
    heading = static_cast<float>(p.heading);
}

void cCourseRoute::getStartPoint(float& x, float& y, float& z, float& heading) const {
    getPoint(startIndex_, x, y, z, heading);
}

void cCourseRoute::getEndPoint(float& x, float& y, float& z, float& heading) const {
    getPoint(endIndex_, x, y, z, heading);
}

}  // namespace course
