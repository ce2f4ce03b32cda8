// Building a race route from a course map's layout: the waypoint curve cut into reference points,
// the start searched for the race distance, the paths, bends and furlong points.
#include <algorithm>
#include <cmath>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "platform/win32/events.h"
#include "platform/win32/message_box.h"

namespace course {

namespace {

// Step along the curve parameter, 100,000 steps per curve. The curve's length and its points are
// both measured with it, so their sums agree. A step must stay well below kControlReach in ground
// distance, or a waypoint could be stepped over: a curve of 50,000 units moves about 0.5 a step.
constexpr double kWalkStep = 0.00001;
constexpr double kPointSpacing = 12.0;
constexpr double kControlReach = 5.0;
// Wider than one point spacing, so a lap passing the last waypoint leaves at least one point
// within reach.
constexpr double kWrapReach = 22.0;
constexpr double kApproachDistance = 200.0;
constexpr int kRunOutPoints = 200;
constexpr int kFurlongPointsBack = 7;
constexpr float kCoursePi = 3.14f;

double distance3(const RoutePoint& a, const RoutePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double distance3(const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double horizontal(double ax, double az, double bx, double bz) { return std::hypot(bx - ax, bz - az); }

// Compares unit by unit, not as one length: 2 miles 0 furlongs does not count as reaching 1 mile 4
// furlongs. It therefore has to be asked at every small step of a growing distance, as walkFrom
// does.
bool reached(const MilesFurlongsYards& walked, int miles, int furlongs, int yards) {
    return walked.miles >= miles && walked.furlongs >= furlongs && walked.yards >= yards;
}

}  // namespace

double cCourseRoute::routeSplineLength(double dt) const {
    if (spline_.count() < 2) return 0.0;
    double sum = 0.0;
    double t = 0.0;
    Vec3 previous = spline_.pointAt(0.0f);
    // The step comes before the sample, so the last sample lies just past t = 1 and the tail of
    // the curve is counted.
    do {
        t += dt;
        const Vec3 cur = spline_.pointAt(static_cast<float>(t));
        sum += distance3(previous, cur);
        previous = cur;
    } while (t <= 1.0);
    return sum;
}

// Samples the curve finely and drops a point whenever the distance run reaches the spacing. The
// wrap section must be set beforehand, as the closing link depends on it. A curve shorter than one
// spacing leaves the points as they were.
void cCourseRoute::buildPointsFromSpline() {
    const double length = routeSplineLength(kWalkStep);
    const int n = static_cast<int>(length / kPointSpacing);
    if (length == 0.0 || n <= 0) return;
    // Stretches the spacing so that whole steps fill the curve: a length of 1000 gives 83 points
    // 12.05 apart.
    const double spacing = length / n;
    points_.clear();
    points_.reserve(static_cast<std::size_t>(n) + 1);
    int section = 0;
    // Waypoint 0 is the start of the curve and counts no section. The others are tested strictly
    // in order, so a course that crosses itself near a later waypoint does not count it early.
    int control = 1;
    double run = 0.0;
    Vec3 lastQ = spline_.pointAt(0.0f);
    // t is kept in double: 100,000 single-precision steps would drift past the curve's end.
    for (double t = 0.0; t < 1.0; t += kWalkStep) {
        const Vec3 p = spline_.pointAt(static_cast<float>(t));
        const Vec3 q = spline_.pointAt(static_cast<float>(t + kWalkStep));
        const float heading = cSpline::normaliseHeading(std::atan2(q.x - p.x, q.z - p.z) * 180.0f / kCoursePi);
        run += distance3(lastQ, q);
        lastQ = q;
        // Each waypoint passed within reach counts a section.
        while (control < spline_.count() &&
               horizontal(p.x, p.z, spline_.point(control).x, spline_.point(control).z) <= kControlReach) {
            ++section;
            ++control;
        }
        // The first sample always becomes a point. The overshoot beyond the spacing is dropped
        // when the run restarts, so the loop can end with fewer than n points; the code below then
        // adds the curve's end, and otherwise trims to n.
        if (run >= spacing || points_.empty()) {
            RoutePoint r;
            r.x = p.x;
            r.y = p.y;
            r.z = p.z;
            r.heading = heading;
            r.section = section;
            points_.push_back(r);
            run = 0.0;
        }
    }
    if (static_cast<int>(points_.size()) < n) {
        const Vec3 end = spline_.pointAt(1.0f);
        RoutePoint r;
        r.x = end.x;
        r.y = end.y;
        r.z = end.z;
        r.section = section;
        points_.push_back(r);
    } else {
        points_.resize(static_cast<std::size_t>(n));
    }
    // The wrap link: the last point leads back to the lap's first point near the last waypoint.
    const Vec3& lastControl = spline_.point(spline_.count() - 1);
    RoutePoint& last = points_.back();
    // The last point itself is never its own link: a point leading to itself stalls every walk.
    for (std::size_t j = 0; j + 1 < points_.size(); ++j) {
        const RoutePoint& p = points_[j];
        if (horizontal(p.x, p.z, lastControl.x, lastControl.z) <= kWrapReach &&
            (p.section == wrapSection_ || p.section == wrapSection_ + 1)) {
            last.next = static_cast<std::int32_t>(j);
            if (points_.size() >= 2) last.heading = points_[points_.size() - 2].heading;
        }
    }
}

// The result is not checked against the points: for the last point without a link it equals their
// count. Callers test the range before using it.
int cCourseRoute::nextPoint(const std::vector<RoutePoint>& points, int index) const {
    const int next = points[static_cast<std::size_t>(index)].next;
    return next == -1 ? index + 1 : next;
}

int cCourseRoute::startPointNotFound() {
    MessageBoxA(nullptr, "Cannot calculate start point", "Error", MB_OK);
    // This only posts the quit message; the call returns and the build carries on with start 0
    // until the message loop sees it.
    PostQuitMessage(0);
    return 0;
}

void cCourseRoute::finishPaths() {
    auto lengths = [&](const std::vector<std::int32_t>& path) {
        for (std::size_t j = 0; j + 1 < path.size(); ++j)
            points_[static_cast<std::size_t>(path[j])].segmentLength =
                distance3(points_[static_cast<std::size_t>(path[j])], points_[static_cast<std::size_t>(path[j + 1])]);
    };
    lengths(racePathProper_);
    // The race path goes second so that the finish point, last on the proper path, gets its length
    // to the first run-out point. The last point of the race path keeps the length it had.
    lengths(racePath_);
    const double n = static_cast<double>(racePathProper_.size());
    // Percent by count, not by distance: entry 50 of 200 gets 25, and the last gets 99.5, never
    // 100. A point passed on several laps keeps the value of its last pass.
    for (std::size_t j = 0; j < racePathProper_.size(); ++j)
        points_[static_cast<std::size_t>(racePathProper_[j])].pathPercent = 100.0 / n * static_cast<double>(j);
}

// Rebuilds both paths from nothing on each call, so after a failed search they hold the last
// attempt. The start must be a valid index. The point returned in d is not yet on either path.
bool cCourseRoute::walkFrom(int start, int miles, int furlongs, int yards, double extraFeet, int& d) {
    const int count = pointCount();
    racePathProper_.clear();
    racePath_.clear();
    double walked = 0.0;
    const RoutePoint* previous = &points_[static_cast<std::size_t>(start)];
    for (int i = start;;) {
        const RoutePoint& here = points_[static_cast<std::size_t>(i)];
        walked += distance3(*previous, here);
        racePathProper_.push_back(i);
        racePath_.push_back(i);
        previous = &here;
        d = nextPoint(points_, i);
        // The walk ran off the points: a link to nowhere ends the search.
        if (d < 0 || d >= count) return false;
        // The walked sum is in route units and is converted first; extraFeet is already in feet.
        if (reached(feetToMilesFurlongsYards(scaleDistance(walked) + extraFeet), miles, furlongs, yards)) return true;
        i = d;
        // A lap of links that never reaches the distance would walk for ever.
        if (racePath_.size() > static_cast<std::size_t>(count) * 8) return true;
    }
}

// Needs the points and the end index. Only a search that tried every start without a fit reports
// an error; a walk that ran off the points gives 0 silently. Neither failure changes startIndex_.
int cCourseRoute::findStartPoint(int miles, int furlongs, int yards) {
    const int start = searchStart(miles, furlongs, yards);
    if (start == kNoStart) return quietStartSearch_ ? 0 : startPointNotFound();
    return start < 0 ? 0 : start;
}

bool cCourseRoute::placeStart(int miles, int furlongs, int yards) { return searchStart(miles, furlongs, yards) >= 0; }

int cCourseRoute::searchStart(int miles, int furlongs, int yards) {
    if (subRoute_ && subRoute_->pointCount() > 0) return findStartPointWithSubRoute(miles, furlongs, yards);
    const int count = pointCount();
    for (int s = 0; s < count; ++s) {
        int d = 0;
        // Gives up at once instead of trying the next start: on points cut from one curve, a later
        // start has even less course ahead before the same dead end.
        if (!walkFrom(s, miles, furlongs, yards, 0.0, d)) return kWalkedOff;
        // Points are about 12 units apart, so the distance rarely ends exactly on the end point;
        // one point either side is accepted. With end index 400, 399 to 401 fit, and the first
        // such start is taken.
        if (d >= endIndex_ - 1 && d <= endIndex_ + 1) {
            if (racePathProper_.size() != static_cast<std::size_t>(d) + 1) {
                // walkFrom leaves d off the paths. A straight walk from 0 to d = 50 holds the 50
                // entries 0 to 49, and the finish becomes the 51st.
                racePathProper_.push_back(d);
                racePath_.push_back(d);
            }
            int e = racePath_.back();
            // The run-out goes on the race path alone. The race distance is summed over the proper
            // path, so these places lie above 100 percent.
            for (int k = 0; k < kRunOutPoints; ++k) {
                e = nextPoint(points_, e);
                if (e < 0 || e >= count) break;
                racePath_.push_back(e);
            }
            finishPaths();
            startIndex_ = s;
            return s;
        }
    }
    return kNoStart;
}

// The race ends on the sub-route, so its length is credited to each walk as extra feet and the
// main course only has to supply the rest, up to its own end point.
int cCourseRoute::findStartPointWithSubRoute(int miles, int furlongs, int yards) {
    const int count = pointCount();
    const double subFeet = subRouteLength();
    for (int s = 0; s < count; ++s) {
        int d = 0;
        if (!walkFrom(s, miles, furlongs, yards, subFeet, d)) return kWalkedOff;
        if (d >= endIndex_ - 1 && d <= endIndex_ + 1) {
            // The sub-route's points follow the main points: its point k becomes count + k.
            const std::vector<RoutePoint> sub = subRoute_->points();
            points_.insert(points_.end(), sub.begin(), sub.end());
            const int subEnd = std::min(subRoute_->endIndex(), static_cast<int>(sub.size()));
            // With 500 main points, sub-route point 3 becomes 503. The sub-route's end point is
            // left off the proper path and opens the run-out instead.
            for (int k = 0; k < subEnd; ++k) {
                racePathProper_.push_back(count + k);
                racePath_.push_back(count + k);
            }
            int e = subEnd;
            for (int k = 0; k < kRunOutPoints && e >= 0 && e < static_cast<int>(sub.size()); ++k) {
                racePath_.push_back(count + e);
                // Links are followed in the sub-route's own list, because the appended copies
                // still hold its numbering; the offset is added only when an index goes on the
                // path.
                e = nextPoint(sub, e);
            }
            finishPaths();
            startIndex_ = s;
            return s;
        }
    }
    return kNoStart;
}

// In route units, over the proper path only. It must run after the start search and before
// buildBends, which divides by the result.
void cCourseRoute::computeRaceDistance() {
    raceDistance_ = 0.0;
    for (std::size_t j = 0; j + 1 < racePathProper_.size(); ++j)
        raceDistance_ += distance3(points_[static_cast<std::size_t>(racePathProper_[j])],
                                   points_[static_cast<std::size_t>(racePathProper_[j + 1])]);
}

// Snaps both markers to the nearest point on the race path, run-out included. The first point is
// taken whatever its distance, so even a far-off marker yields an index; an empty path yields -1
// and no bend.
void cCourseRoute::addBend(const Vec3& entry, const Vec3& exit) {
    auto nearest = [&](const Vec3& marker) {
        int best = -1;
        double bestDistance = 0.0;
        for (std::int32_t index : racePath_) {
            const RoutePoint& p = points_[static_cast<std::size_t>(index)];
            const double d = distance3(Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)), marker);
            if (best == -1 || d < bestDistance) {
                best = index;
                bestDistance = d;
            }
        }
        return best;
    };
    walkBends(nearest(entry), nearest(exit), false);
}

void cCourseRoute::addBendByIndices(int entryPoint, int exitPoint, bool stopAfterFirst) {
    walkBends(entryPoint, exitPoint, stopAfterFirst);
}

// Records the bend each time the race path passes its entry, so two laps give two records.
// Positions are distances divided by the race distance: with 8000 units, an entry at 2000 and a
// length of 1000 give 25 and 37.5 percent and about 809 feet.
void cCourseRoute::walkBends(int entryPoint, int exitPoint, bool stopAfterFirst) {
    const auto segment = [&](std::size_t position) {
        return points_[static_cast<std::size_t>(racePath_[position])].segmentLength;
    };
    double r = 0.0;
    // The segment is added before j moves on, so r is always the distance from the start to
    // position j.
    for (std::size_t j = 0; j < racePath_.size(); r += segment(j), ++j) {
        const double percent = r / raceDistance_ * 100.0;
        if (percent > 100.0) break;
        const int here = racePath_[j];
        // A race may start inside a bend. With entry 40, exit 90 and start 60, the record begins
        // at 0 percent with point 60 as its entry.
        const bool startsInBend = percent == 0.0 && entryPoint <= here && here <= exitPoint;
        if (here != entryPoint && !startsInBend) continue;
        BendRecord bend;
        bend.entryPercent = percent;
        bend.entryHeading = static_cast<float>(points_[static_cast<std::size_t>(here)].heading);
        bend.entryPoint = here;
        bend.entryPathPosition = static_cast<std::int32_t>(j);
        double length = 0.0;
        // The exit is sought through the run-out as well, so its percent can exceed 100. If the
        // path never meets it, no record is made.
        for (std::size_t k = j; k < racePath_.size(); length += segment(k), ++k) {
            if (racePath_[k] != exitPoint) continue;
            bend.exitPercent = (r + length) / raceDistance_ * 100.0;
            bend.lengthFeet = static_cast<float>(scaleDistance(length));
            bend.exitHeading = static_cast<float>(points_[static_cast<std::size_t>(exitPoint)].heading);
            bend.exitPoint = exitPoint;
            bend.exitPathPosition = static_cast<std::int32_t>(k);
            bends_.push_back(bend);
            if (stopAfterFirst) return;
            break;
        }
    }
}

void cCourseRoute::buildBends(const cCourseMap& map) {
    if (courseIndex_ < 0 || courseIndex_ >= kCourseCount) return;
    // Markers come in pairs, entry then exit; an odd one at the end is ignored.
    for (int i = 0; i + 1 < map.bendMarkerCount(courseIndex_); i += 2) {
        const BendMarker& a = map.bendMarker(courseIndex_, i);
        const BendMarker& b = map.bendMarker(courseIndex_, i + 1);
        addBend(Vec3(a.x, a.y, a.z), Vec3(b.x, b.y, b.z));
    }
    std::vector<BendRecord> kept;
    // Exact comparison works here because records at the same path position get their percent from
    // the same sum. The first one found is kept.
    for (const BendRecord& b : bends_)
        if (std::none_of(kept.begin(), kept.end(), [&](const BendRecord& k) { return k.entryPercent == b.entryPercent; }))
            kept.push_back(b);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const BendRecord& a, const BendRecord& b) { return a.entryPercent < b.entryPercent; });
    bends_ = std::move(kept);
    const auto segment = [&](int position) {
        return points_[static_cast<std::size_t>(racePath_[static_cast<std::size_t>(position)])].segmentLength;
    };
    // The place about 200 units back from a path position, as a percent of the race.
    const auto approach = [&](int position, double& percent) {
        int at = position;
        double sum = 0.0;
        // With 12-unit segments the 17th brings the sum to 204, leaving the place 16 positions
        // back. A position too near the start stops at 0.
        while (at > 0) {
            sum += segment(at);
            if (sum >= kApproachDistance) break;
            --at;
        }
        double along = 0.0;
        for (int k = 0; k < at; ++k) along += segment(k);
        const double p = along / raceDistance_ * 100.0;
        // A place at or beyond the finish is not stored, and the percent keeps its earlier value.
        if (p < 100.0) percent = p;
    };
    for (BendRecord& b : bends_) {
        if (b.entryPercent == 0.0) b.approachPercent = 0.0;
        else approach(b.entryPathPosition, b.approachPercent);
        approach(b.exitPathPosition, b.exitApproachPercent);
    }
}

void cCourseRoute::buildFurlongPoints() {
    furlongPoints_.clear();
    // With a sub-route the race finishes there, not at the main course's end point.
    const cCourseRoute* finishRoute = subRoute_ && subRoute_->pointCount() > 0 ? subRoute_ : this;
    FurlongPoint finish;
    // The finish is marked 1 so that it tells apart from the furlong points behind it.
    finish.kind = 1;
    const int end = finishRoute->endIndex();
    if (end >= 0 && end < finishRoute->pointCount()) {
        const RoutePoint& p = finishRoute->points_[static_cast<std::size_t>(end)];
        finish.x = p.x;
        finish.z = p.z;
        finish.heading = p.heading;
    }
    // Pushed even when the end index is out of range, with zeros for its place, so the first
    // record is the finish in every case.
    furlongPoints_.push_back(finish);
    double x = 0.0;
    int lastFurlongs = 0;
    int made = 0;
    for (std::size_t i = racePathProper_.size(); i-- > 1;) {
        const RoutePoint& p = points_[static_cast<std::size_t>(racePathProper_[i])];
        const MilesFurlongsYards m = feetToMilesFurlongsYards(scaleDistance(x));
        // Walking back from the finish, a change in the furlong count marks a point. A furlong is
        // 660 feet, about 816 route units, so marks come roughly 68 points apart until seven are
        // made.
        if (m.furlongs != lastFurlongs) {
            furlongPoints_.push_back({0, p.x, p.z, p.heading});
            lastFurlongs = m.furlongs;
            if (++made == kFurlongPointsBack) break;
        }
        x += p.segmentLength;
    }
}

// The order matters: the wrap section before the points, the end index before the start search,
// the paths before the distance, and the distance before the bends. Waypoints are added to those
// the spline already holds. Only the map's address is kept, so the map must outlive its use here.
void cCourseRoute::buildFromMap(const cCourseMap& map, int course, int miles, int furlongs, int yards) {
    courseIndex_ = course - 1;
    map_ = &map;
    if (courseIndex_ >= 0 && courseIndex_ < kCourseCount && map.waypointCount(courseIndex_) > 0) {
        int wrap = 0;
        for (int i = 0; i < map.waypointCount(courseIndex_); ++i) {
            const Waypoint& w = map.waypoint(courseIndex_, i);
            addWaypoint(w.x, w.y, w.z);
            // The last waypoint that carries a wrap value decides. With none, 0 is passed on and
            // sections -1 and 0 fit the closing link.
            if (w.wrap != -1) wrap = w.wrap;
        }
        setWrapSection(wrap);
        buildPointsFromSpline();
        setEndIndex(map.endPoint(courseIndex_));
        if (!points_.empty()) {
            findStartPoint(miles, furlongs, yards);
            computeRaceDistance();
            buildBends(map);
            buildFurlongPoints();
        }
    }
    createMarkerObject();
}

void cCourseRoute::buildParadeRoute(const cCourseMap& map, int course) {
    courseIndex_ = course - 1;
    map_ = &map;
    if (courseIndex_ >= 0 && courseIndex_ < kCourseCount && map.waypointCount(courseIndex_) > 0) {
        for (int i = 0; i < map.waypointCount(courseIndex_); ++i) {
            const Waypoint& w = map.waypoint(courseIndex_, i);
            addWaypoint(w.x, w.y, w.z);
        }
        buildPointsFromSpline();
        racePathProper_.clear();
        for (int i = 0; i < pointCount(); ++i) racePathProper_.push_back(i);
        // Both paths are the same here, so there is no run-out, and path position j is also point
        // j.
        racePath_ = racePathProper_;
        const std::size_t n = racePath_.size();
        for (std::size_t j = 0; j < n; ++j) {
            RoutePoint& p = points_[j];
            p.segmentLength = j + 1 < n ? distance3(p, points_[j + 1]) : 0.0;
            p.pathPercent = 100.0f / static_cast<float>(n) * static_cast<float>(j);
        }
        computeRaceDistance();
    }
    createMarkerObject();
}

void cCourseRoute::stepEndIndex(bool forward) {
    endIndex_ += forward ? 1 : -1;
    if (endIndex_ < 0) endIndex_ = pointCount() - 1;
    if (endIndex_ > pointCount()) {
        // Past the end, the course continues at the closing link's target, not at the run-in
        // before the lap; without a link it is point 0.
        endIndex_ = 0;
        for (const RoutePoint& p : points_)
            if (p.next != -1) endIndex_ = p.next;
    }
}

double cCourseRoute::subRouteLength() const {
    if (!subRoute_ || subRoute_->pointCount() == 0) return 0.0;
    const auto& sub = subRoute_->points_;
    // The end index is clamped into the list; the check above guarantees at least one point, so
    // size() - 1 cannot wrap around.
    const std::size_t end = std::min(static_cast<std::size_t>(std::max(subRoute_->endIndex(), 0)), sub.size() - 1);
    double sum = 0.0;
    for (std::size_t k = 1; k <= end; ++k) sum += distance3(sub[k - 1], sub[k]);
    return scaleDistance(sum);
}

// Takes the first path point within 10 units, not the nearest. With points about 12 apart, an
// object on the path is within reach of one. The result 0 also stands for a missing object or no
// point near.
double cCourseRoute::percentAtObject(int object) const {
    const objectRecord* o = objectGet(object);
    if (!o) return 0.0;
    for (std::int32_t index : racePath_) {
        const RoutePoint& p = points_[static_cast<std::size_t>(index)];
        if (distance3(Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)), o->position) <= 10.0)
            return p.pathPercent;
    }
    return 0.0;
}

// Eases in and out between a and b: from 10 to 20, t = 0.25 gives about 11.5 where a straight line
// gives 12.5.
float cCourseRoute::cosineInterpolate(float a, float b, float t) {
    const float c = (1.0f - std::cos(t * 3.141f)) / 2.0f;
    return (1.0f - c) * a + c * b;
}

// Not clamped: 0..10 mapped to 100..200 turns 5 into 150 and 15 into 250. The two source bounds
// must differ.
float cCourseRoute::remapRange(float value, float fromLow, float fromHigh, float toLow, float toHigh) {
    return (value - fromLow) / (fromHigh - fromLow) * (toHigh - toLow) + toLow;
}

void cCourseRoute::showObjects(const std::vector<int>& objects, bool show) {
    for (int object : objects) {
        objectHide(object);
        if (show) objectShow(object);
    }
}

// The first object speaks for the whole list, which showObjects switches together. An empty list
// or a missing object counts as hidden.
bool cCourseRoute::firstObjectVisible(const std::vector<int>& objects) {
    if (objects.empty()) return false;
    const objectRecord* o = objectGet(objects.front());
    return o && o->visible;
}

}  // namespace course
