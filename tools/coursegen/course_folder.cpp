#include "tools/coursegen/course_folder.h"
#include "tools/coursegen/course_dressing.h"
#include "course/terrain/height_tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/terrain/terrain.h"
#include "engine3d/services/file_pack.h"
#include "tools/coursegen/track_plan.h"

namespace coursegen {

namespace fs = std::filesystem;
using course::cCourseMap;
using course::cCourseRoute;
using course::RoutePoint;

namespace {

constexpr double kShortestRace = 5.0;
constexpr double kLongestRace = 36.0;
// No obstacle on the run-in nor just past the post.
constexpr double kRunIn = 0.75 * kUnitsPerFurlong;
constexpr double kPastPostClear = 400.0;
constexpr double kTileSize = 2400.0;
constexpr int kTileCells = 12;
constexpr double kGroundMargin = 700.0;
constexpr int kRunOutPoints = 200;
// Floodlights stand this far apart round the lap.
constexpr double kFloodlightSpacing = 800.0;
// How far either side of its centre each obstacle model stands its wings (a chase fence's at
// 6.3 m, a hurdle's at 5.6 m): each is stretched across so that its wings stand at the edges of
// the track and the whole field meets its body.
constexpr double kUnitsPerMetre = 6.0 * 103.0 / (0.3048 * 500.0);
constexpr double kChaseWings = 6.3 * kUnitsPerMetre, kHurdleWings = 5.6 * kUnitsPerMetre;

double obstacleStretch(bool chase, double trackWidth) { return trackWidth / 2.0 / (chase ? kChaseWings : kHurdleWings); }

// The pack writer works in the current folder, which the whole process shares.
std::mutex packLock;

// ---- the route files' scene side: posts, boards and fence placements ------------------------
class GeneratedScene : public course::cRouteScene {
public:
    void addPost(const course::PostRecord& p) override { posts.push_back(p); }
    void addBoard(const course::PostRecord& b) override { boards.push_back(b); }
    void addFencePlacement(int, const course::FencePlacement& f) override { fences.push_back(f); }
    std::vector<course::PostRecord> postRecords() const override { return posts; }
    std::vector<course::PostRecord> boardRecords() const override { return boards; }
    std::vector<course::FencePlacement> fencePlacements() const override { return fences; }

    std::vector<course::PostRecord> posts, boards;
    std::vector<course::FencePlacement> fences;
};

template <typename T> void putValue(std::ofstream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

double distance3(const RoutePoint& a, const RoutePoint& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Packs every file of folder into folder/packName and removes the loose files.
bool packFolder(const fs::path& folder, const char* packName) {
    {
        const std::lock_guard<std::mutex> hold(packLock);
        K3D::cFilePack pack;
        pack.write(folder.string().c_str(), packName, "");
    }
    if (!fs::exists(folder / packName)) return false;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != packName) fs::remove(e.path(), ec);
    return true;
}

// ---- one layout's races ----------------------------------------------------------------------

// A race path from an exact start point: the point itself (appended to the layout's points) and
// the paths through it.
struct RacePath {
    RaceDistance distance;
    RoutePoint start;
    std::vector<std::int32_t> proper, path;
};

struct LayoutRoutes {
    LayoutPlan plan;
    std::vector<RoutePoint> points;  // the layout's reference points, then one start point a race
    int basePointCount = 0;
    int finishIndex = 0;
    std::vector<RacePath> races;
    std::vector<int> fencePoints;  // reference points of the layout's obstacles, in lap order
};

// The nearest reference point to the plan point among points from `from` on.
int nearestPoint(const std::vector<RoutePoint>& points, const PlanPoint& q, int from = 0) {
    int best = from;
    double bestD = 1e300;
    for (int i = from; i < static_cast<int>(points.size()); ++i) {
        const RoutePoint& p = points[static_cast<std::size_t>(i)];
        const double d = (p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z);
        if (d < bestD) bestD = d, best = i;
    }
    return best;
}

// The link a point leads on by: its explicit next, else the point after it.
int nextOf(const std::vector<RoutePoint>& points, int i) {
    const int next = points[static_cast<std::size_t>(i)].next;
    return next == -1 ? i + 1 : next;
}

// The race path back from the finish: the start stands exactly the distance short of the line,
// on the chute when the rest of the distance fits there, else a lap further back. (A start on a
// reference point would make the race up to two points long, and searching every point for it
// walks the whole distance from each.)
bool exactRace(const std::vector<RoutePoint>& points, int finish, const RaceDistance& d, RacePath& out,
               std::string& error) {
    const int n = static_cast<int>(points.size());
    const int lapStart = points[static_cast<std::size_t>(n - 1)].next;
    if (lapStart <= 0 || lapStart >= n || finish < lapStart) {
        error = "the layout has no lap";
        return false;
    }
    double chute = 0.0;
    for (int i = 1; i <= lapStart; ++i) chute += distance3(points[static_cast<std::size_t>(i - 1)], points[static_cast<std::size_t>(i)]);
    const double want = d.units();
    std::vector<std::int32_t> back{finish};
    double along = 0.0;
    int here = finish;
    for (std::size_t guard = 0; guard < 4000000; ++guard) {
        int before = here - 1;
        if (here == lapStart && want - along > chute) before = n - 1;
        if (before < 0) {
            error = "the chute is too short for " + std::to_string(d.inFurlongs()) + "f";
            return false;
        }
        const RoutePoint& a = points[static_cast<std::size_t>(before)];
        const RoutePoint& b = points[static_cast<std::size_t>(here)];
        const double seg = distance3(a, b);
        if (along + seg >= want) {
            const double f = seg > 0.0 ? (want - along) / seg : 0.0;
            out.distance = d;
            out.start = b;
            out.start.x = b.x + (a.x - b.x) * f;
            out.start.y = b.y + (a.y - b.y) * f;
            out.start.z = b.z + (a.z - b.z) * f;
            out.start.heading = a.heading;
            out.start.section = a.section;
            out.start.next = here;
            out.start.segmentLength = distance3(out.start, b);
            out.start.pathPercent = 0.0;
            out.proper.assign(back.rbegin(), back.rend());
            out.path = out.proper;
            // The run-out: on past the post along the links.
            for (int k = 0, e = finish; k < kRunOutPoints; ++k) {
                e = nextOf(points, e);
                if (e < 0 || e >= n) break;
                out.path.push_back(e);
            }
            return true;
        }
        along += seg;
        back.push_back(before);
        here = before;
    }
    error = "no start for " + std::to_string(d.inFurlongs()) + "f";
    return false;
}

// The obstacle marks of a race: every obstacle point the path passes after the start's clear
// stretch and before the finish, as a percent of the race.
std::vector<course::ObstacleMark> obstacleMarks(const LayoutRoutes& lr, const RacePath& race, int startIndex) {
    std::vector<course::ObstacleMark> marks;
    if (lr.fencePoints.empty()) return marks;
    const double total = race.distance.units();
    double along = distance3(lr.points[static_cast<std::size_t>(startIndex)],
                             lr.points[static_cast<std::size_t>(race.proper.front())]);
    for (std::size_t k = 0; k < race.proper.size(); ++k) {
        if (k > 0)
            along += distance3(lr.points[static_cast<std::size_t>(race.proper[k - 1])],
                               lr.points[static_cast<std::size_t>(race.proper[k])]);
        const auto it = std::find(lr.fencePoints.begin(), lr.fencePoints.end(), race.proper[k]);
        if (it == lr.fencePoints.end() || along < kStartClearance) continue;
        const double percent = along / total * 100.0;
        if (percent < 100.0) marks.push_back({percent, static_cast<std::int32_t>(it - lr.fencePoints.begin()) + 1});
    }
    return marks;
}

// Obstacles evenly round the lap, none on the run-in or just past the post, as many a lap as the
// programme's races need; false when no spacing gives them enough.
bool placeObstacles(LayoutRoutes& lr, const LayoutSpec& spec) {
    const int n = lr.basePointCount;
    const int lapStart = lr.points[static_cast<std::size_t>(n - 1)].next;
    if (lapStart < 0 || lapStart >= n) return false;
    std::vector<double> lapAt(static_cast<std::size_t>(n), 0.0);
    for (int i = lapStart + 1; i < n; ++i)
        lapAt[static_cast<std::size_t>(i)] = lapAt[static_cast<std::size_t>(i - 1)] +
                                             distance3(lr.points[static_cast<std::size_t>(i - 1)], lr.points[static_cast<std::size_t>(i)]);
    const double lap = lapAt[static_cast<std::size_t>(n - 1)];
    const double finishAt = lapAt[static_cast<std::size_t>(lr.finishIndex)];
    // The stretch with obstacles runs from past the post round to the run-in.
    const double first = finishAt + kPastPostClear;
    const double stretch = lap - kPastPostClear - kRunIn;
    const double spacing = isJumpsLayout(spec.course) && spec.course >= kJumps1 ? 1.6 : 2.0;
    int perLap = std::max(3, static_cast<int>(stretch / (spacing * kUnitsPerFurlong)));
    const std::vector<RaceDistance> programme = programmeDistances(spec);
    for (; perLap <= 40; ++perLap) {
        lr.fencePoints.clear();
        for (int f = 0; f < perLap; ++f) {
            double at = first + stretch * (f + 0.5) / perLap;
            if (at >= lap) at -= lap;
            int best = lapStart + 2;
            for (int i = lapStart + 2; i < n - 2; ++i)
                if (std::fabs(lapAt[static_cast<std::size_t>(i)] - at) < std::fabs(lapAt[static_cast<std::size_t>(best)] - at)) best = i;
            lr.fencePoints.push_back(best);
        }
        bool enough = true;
        for (std::size_t r = 0; r < lr.races.size() && enough; ++r) {
            const RacePath& race = lr.races[r];
            const bool inProgramme = std::any_of(programme.begin(), programme.end(), [&](const RaceDistance& d) {
                return std::fabs(d.inFurlongs() - race.distance.inFurlongs()) < 1e-6;
            });
            if (!inProgramme) continue;
            const int startIndex = lr.basePointCount + static_cast<int>(r);
            enough = static_cast<int>(obstacleMarks(lr, race, startIndex).size()) >= obstaclesNeeded(spec.course, race.distance.inFurlongs());
        }
        if (enough) return true;
    }
    return false;
}

bool buildLayoutRoutes(LayoutRoutes& lr, std::string& error) {
    const int index = lr.plan.course - 1;
    cCourseRoute base;
    base.setCourseIndex(index);
    int wrap = 0;
    for (const course::Waypoint& w : lr.plan.waypoints) {
        base.addWaypoint(w.x, w.y, w.z);
        if (w.wrap != -1) wrap = w.wrap;
    }
    base.setWrapSection(wrap);
    base.buildPointsFromSpline();
    if (base.pointCount() < 10) {
        error = "too few route points";
        return false;
    }
    const int lapStart = base.points().back().next;
    lr.finishIndex = nearestPoint(base.points(), lr.plan.finish, std::max(lapStart, 0));
    base.setEndIndex(lr.finishIndex);
    lr.basePointCount = base.pointCount();
    lr.points = base.points();
    // Each point's segment length is the distance along its link, which every race path follows.
    for (int i = 0; i < lr.basePointCount; ++i) {
        const int next = nextOf(lr.points, i);
        RoutePoint& p = lr.points[static_cast<std::size_t>(i)];
        p.segmentLength = next < lr.basePointCount ? distance3(p, lr.points[static_cast<std::size_t>(next)]) : 0.0;
        p.pathPercent = 100.0 * i / lr.basePointCount;
    }
    for (const RaceDistance& d : coveredDistances(lr.plan.course)) {
        RacePath race;
        if (!exactRace(lr.points, lr.finishIndex, d, race, error)) return false;
        lr.races.push_back(std::move(race));
    }
    for (const RacePath& race : lr.races) lr.points.push_back(race.start);
    return true;
}

// How far a distance post may stand moved along its track, and further out from it, to keep off
// another running line.
constexpr double kPostShiftAlong = 200.0, kPostShiftOut = 300.0;

// A rail post may stand no nearer than this to the running line of a track it would cross.
constexpr double kRailClearance = 2.0;

// Distance in the ground plane from (x, z) to the line through the plan's waypoints.
double distanceToLine(const LayoutPlan& plan, double x, double z) {
    double best = 1e300;
    const auto& w = plan.waypoints;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        const double dx = w[i + 1].x - w[i].x, dz = w[i + 1].z - w[i].z, length2 = dx * dx + dz * dz;
        const double px = x - w[i].x, pz = z - w[i].z;
        const double t = length2 > 0.0 ? std::clamp((px * dx + pz * dz) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(px - t * dx, pz - t * dz));
    }
    return best;
}

// A post's angle squared to the running line nearest it, its board towards the line: at the
// line's heading on the runners' right, half round on their left. Moved along a bend, or out
// past a chute beside its track, the heading of its distance would turn the board away.
double postAngle(const cCourseRoute& route, double x, double z, double fallback) {
    double best = 1e300;
    const RoutePoint* nearest = nullptr;
    for (const RoutePoint& p : route.points())
        if (const double d = (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z); d < best) best = d, nearest = &p;
    if (!nearest) return fallback;
    const double h = nearest->heading * 3.14 / 180.0;
    const bool right = (x - nearest->x) * std::cos(h) - (z - nearest->z) * std::sin(h) > 0.0;
    return nearest->heading + (right ? 0.0 : 180.0);
}

// The posts of a race, a pair at each distance, one either side of the track just off its
// edges: the finishing posts at the finish and the furlong posts back from it. The reader pairs
// the records: the first two are the finishing posts, and from the third on each pair carries
// one distance board, numbered from 0 (glyph 0 of the digits picture reads "1", a furlong out).
// The reader turns each board a quarter on from its post, and digits read to a viewer looking
// the way their board is turned: at the heading a post's board reads from its left, the track's
// side of a post on the runners' right, the first of a pair; the post on their left stands half
// round, as the course editor's left-hand posts do. A post that would stand on a running line
// (where the chute runs beside the lap it joins, another layout's track, or where a figure of
// eight crosses itself) stands further out, or as little along the track as clears it, or on
// the other side beside its partner when its own side has no room.
void racePosts(const cCourseRoute& route, const LayoutPlan& plan, const std::vector<LayoutPlan>& plans, const Site& site,
               GeneratedScene& scene) {
    const double edge = plan.trackWidth / 2.0 + 6.0;
    const auto onATrack = [&](double x, double z) {
        return std::any_of(plans.begin(), plans.end(), [&](const LayoutPlan& other) {
            return distanceToLine(other, x, z) < other.trackWidth / 2.0 + kRailClearance;
        });
    };
    // The place (along the heading, out to the side) nearest the post's own on that side (+1 the
    // runners' right) that is clear; false when none is.
    const auto clearPlace = [&](double x, double z, double h, double side, double& along, double& out) {
        for (double a = 0.0; a <= kPostShiftAlong; a += 10.0)
            for (const double signedAlong : {a, -a})
                for (double further = 0.0; further <= kPostShiftOut; further += 10.0) {
                    const double at = side * (edge + further);
                    const double px = x + std::sin(h) * signedAlong + std::cos(h) * at;
                    const double pz = z + std::cos(h) * signedAlong - std::sin(h) * at;
                    if (onATrack(px, pz)) continue;
                    along = signedAlong, out = at;
                    return true;
                }
        along = 0.0, out = side * edge;
        return false;
    };
    int board = 0;
    const auto& fp = route.furlongPoints();
    for (std::size_t i = 0; i < fp.size(); ++i) {
        const double h = fp[i].heading * 3.14 / 180.0;
        double along[2] = {0.0, 0.0}, out[2] = {0.0, 0.0};
        bool clear[2];
        for (int s = 0; s < 2; ++s) clear[s] = clearPlace(fp[i].x, fp[i].z, h, s == 0 ? 1.0 : -1.0, along[s], out[s]);
        for (int s = 0; s < 2; ++s)
            if (!clear[s] && clear[1 - s]) along[s] = along[1 - s] + 12.0, out[s] = out[1 - s];
        for (int s = 0; s < 2; ++s) {
            course::PostRecord p;
            p.kind = i == 0 ? 0 : static_cast<std::int32_t>(i);
            p.x = static_cast<float>(fp[i].x + std::sin(h) * along[s] + std::cos(h) * out[s]);
            p.z = static_cast<float>(fp[i].z + std::cos(h) * along[s] - std::sin(h) * out[s]);
            p.y = static_cast<float>(site.height(p.x, p.z));
            p.angleY = static_cast<float>(postAngle(route, p.x, p.z, fp[i].heading + (out[s] > 0.0 ? 0.0 : 180.0)));
            scene.posts.push_back(p);
            if (i > 0) {
                course::PostRecord b = p;
                b.kind = board;
                b.angleY += 90.0f;
                scene.boards.push_back(b);
            }
        }
        if (i > 0) ++board;
    }
}

// A layout's track widths (the same at every point) and its reference points, no sub-route.
bool writeLayoutPoints(const fs::path& db, int course, double width, const std::vector<RoutePoint>& points) {
    const std::vector<float> widths(points.size(), static_cast<float>(width));
    return course::saveRouteWidthFile((db / course::routeWidthName(course)).string(), widths) &&
           course::saveRouteReferencesFile((db / course::routeReferencesName(course)).string(), points, nullptr);
}

bool writeLayoutFiles(const cCourseMap& map, const LayoutRoutes& lr, const std::vector<LayoutPlan>& plans, const Site& site,
                      const std::vector<course::FencePlacement>& placements, const fs::path& db, int& variants) {
    const int course = lr.plan.course;
    if (!writeLayoutPoints(db, course, lr.plan.trackWidth, lr.points)) return false;
    for (std::size_t r = 0; r < lr.races.size(); ++r) {
        const RacePath& race = lr.races[r];
        const int startIndex = lr.basePointCount + static_cast<int>(r);
        cCourseRoute route;
        route.setCourseIndex(course - 1);
        route.points() = lr.points;
        route.racePathProper().push_back(startIndex);
        route.racePathProper().insert(route.racePathProper().end(), race.proper.begin(), race.proper.end());
        route.racePath().push_back(startIndex);
        route.racePath().insert(route.racePath().end(), race.path.begin(), race.path.end());
        route.setStartIndex(startIndex);
        route.setEndIndex(lr.finishIndex);
        route.setLeftHanded(lr.plan.leftHanded);
        route.computeRaceDistance();
        route.buildBends(map);
        route.buildFurlongPoints();
        route.obstacleMarks() = obstacleMarks(lr, race, startIndex);
        GeneratedScene scene;
        racePosts(route, lr.plan, plans, site, scene);
        scene.fences = placements;
        // The race's segment lengths are those the reference points carry along their links, so
        // the variant file leaves them out (a count of 0) rather than repeat every point's.
        route.points().clear();
        const RaceDistance& d = race.distance;
        if (!course::saveRouteVariantFile((db / course::routeVariantName(course, d.miles, d.furlongs, d.yards)).string(),
                                          route, scene))
            return false;
        ++variants;
    }
    return true;
}

// The parade: the whole walk is the path.
bool writeParade(const LayoutPlan& plan, const fs::path& db, std::vector<RoutePoint>& pointsOut, int& variants) {
    cCourseRoute route;
    route.setCourseIndex(kParade - 1);
    for (const course::Waypoint& w : plan.waypoints) route.addWaypoint(w.x, w.y, w.z);
    route.buildPointsFromSpline();
    if (route.pointCount() < 2) return false;
    for (int i = 0; i < route.pointCount(); ++i) route.racePathProper().push_back(i);
    route.racePath() = route.racePathProper();
    const std::size_t n = route.racePath().size();
    for (std::size_t j = 0; j < n; ++j) {
        RoutePoint& p = route.points()[j];
        p.segmentLength = j + 1 < n ? distance3(p, route.points()[j + 1]) : 0.0;
        p.pathPercent = 100.0f / static_cast<float>(n) * static_cast<float>(j);
    }
    route.computeRaceDistance();
    route.setEndIndex(route.pointCount() - 1);
    route.setLeftHanded(plan.leftHanded);
    pointsOut = route.points();
    if (!writeLayoutPoints(db, kParade, plan.trackWidth, route.points())) return false;
    GeneratedScene scene;
    if (!course::saveRouteVariantFile((db / course::routeVariantName(kParade, 0, 0, 0)).string(), route, scene)) return false;
    ++variants;
    return true;
}

// ---- the map's scenery and markers -----------------------------------------------------------

class Scenery {
public:
    Scenery(cCourseMap& map, const Site& site) : map_(map), site_(site) {}
    course::EntityDef& add(const char* type, const char* file, double x, double z, double angleY, double scale = 1.0) {
        course::EntityDef e;
        e.type = type;
        e.file = file;
        e.x = static_cast<float>(x);
        e.z = static_cast<float>(z);
        e.y = static_cast<float>(site_.height(x, z));
        e.scaleX = e.scaleY = e.scaleZ = static_cast<float>(scale);
        e.angleY = static_cast<float>(angleY);
        map_.entities().push_back(e);
        return map_.entities().back();
    }

private:
    cCourseMap& map_;
    const Site& site_;
};

// True when (x, z) is at least clearance from every waypoint of every layout.
bool clearOfTracks(const std::vector<LayoutPlan>& plans, double x, double z, double clearance) {
    for (const LayoutPlan& p : plans)
        for (const course::Waypoint& w : p.waypoints)
            if ((w.x - x) * (w.x - x) + (w.z - z) * (w.z - z) < clearance * clearance) return false;
    return true;
}

// The side of the track the infield lies on, as a unit offset from the point along heading.
void infieldOffset(const LayoutPlan& plan, const course::Waypoint& a, const course::Waypoint& b, double& ox, double& oz) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len = std::max(1e-6, std::hypot(dx, dz));
    // Right of the direction of travel on a right-handed course, left on a left-handed one.
    const double s = plan.leftHanded ? -1.0 : 1.0;
    ox = s * dz / len;
    oz = -s * dx / len;
}

void addScenery(cCourseMap& map, const CourseSpec& spec, const Site& site, const std::vector<LayoutPlan>& plans,
                double outerLane, double innerLane) {
    Scenery s(map, site);
    const double m = site.leftHanded ? -1.0 : 1.0;
    const double finishZ = site.homeStraight - kPastFinish;
    // Along the home straight, the nearest place to z that keeps clearance from every track:
    // the straights of a figure of eight run across it.
    const auto clearZ = [&](double x, double z, double clearance) {
        for (double step = 0.0; step <= 1500.0; step += 20.0)
            for (const double at : {z + step, z - step})
                if (clearOfTracks(plans, x, at, clearance)) return at;
        return z;
    };
    // The race camera follows the field from the runners' right, so what a viewer should see
    // beside the home straight stands on their left (-x here), across the track from it: the
    // stands with their crowd, facing the straight; on a left-handed course that side is the
    // infield. The tote and the big screen face them from the camera's side, and the weighing
    // room and the stable block stand out beyond the outermost lane, away from the running.
    // The models' fronts face -z: turned 270 a front faces +x.
    const double acrossX = site.leftHanded ? -innerLane : outerLane;
    const double nearX = site.leftHanded ? -outerLane : innerLane;
    const double acrossRoom = site.leftHanded ? lapRadius(site, innerLane) : 1e300;
    const double nearRoom = site.leftHanded ? 1e300 : lapRadius(site, innerLane);
    const double standX = acrossX - std::min(kLaneGap + 150.0, acrossRoom);
    const double standClear = kTrackWidth / 2.0 + 180.0, buildingClear = kTrackWidth / 2.0 + 120.0;
    const double mainZ = clearZ(standX, finishZ - 80.0, standClear);
    const bool big = site.lapLength >= 12.0 * kUnitsPerFurlong;
    s.add("stands", big ? "3D/entities/stands/grandstand_large.k3d" : "3D/entities/stands/grandstand_small.k3d", standX,
          mainZ, 270.0);
    // The second stand further back, else past the post.
    double secondZ = mainZ - 340.0;
    if (!clearOfTracks(plans, standX, secondZ, standClear)) secondZ = clearZ(standX, mainZ + 340.0, standClear);
    s.add("stands", "3D/entities/stands/grandstand_small.k3d", standX, secondZ, 270.0);
    s.add("track", "3D/entities/track/stand_view.k3d", standX + 60.0, mainZ, 270.0);
    const double outsideX = m * (outerLane - kLaneGap - 150.0);
    s.add("buildings", "3D/entities/buildings/weighing_room.k3d", outsideX - m * 260.0,
          clearZ(outsideX - m * 260.0, finishZ - 250.0, buildingClear), site.leftHanded ? 90.0 : 270.0);
    s.add("buildings", "3D/entities/buildings/stable_block.k3d", outsideX - m * 300.0,
          clearZ(outsideX - m * 300.0, finishZ - 900.0, buildingClear), site.leftHanded ? 90.0 : 270.0);
    // The tote's long side is its model's z axis and its face looks along -x: unturned it stands
    // along the straight facing the stands (turned a quarter it reached across the track, a
    // pylon on the running line). In the middle of a small infield, not on its far side.
    const double nearFurnitureX = nearX + std::min(nearRoom < 1e300 ? 200.0 : kLaneGap + 150.0, nearRoom);
    const double infieldClear = kTrackWidth / 2.0 + 50.0;
    s.add("track", "3D/entities/track/Tote board 01.k3d", nearFurnitureX,
          clearZ(nearFurnitureX, finishZ - 200.0, infieldClear), 0.0);
    s.add("track", "3D/entities/track/TV screen 01.k3d", nearFurnitureX,
          clearZ(nearFurnitureX, finishZ + 100.0, infieldClear), 270.0);

    if (spec.floodlit()) {
        const LayoutPlan& lap = plans.front();
        // Square out from the lap, past every lane outside it; none where that lands on a chute.
        const double reach = lap.lane - outerLane + kTrackWidth / 2.0 + 80.0;
        double along = 0.0, next = 0.0;
        for (std::size_t i = static_cast<std::size_t>(lap.wrapIndex); i + 1 < lap.waypoints.size(); ++i) {
            const course::Waypoint& w = lap.waypoints[i];
            const double here = along;
            along += std::hypot(lap.waypoints[i + 1].x - w.x, lap.waypoints[i + 1].z - w.z);
            if (here < next) continue;
            next += kFloodlightSpacing;
            double ox = 0.0, oz = 0.0;
            infieldOffset(lap, w, lap.waypoints[i + 1], ox, oz);
            const double x = w.x - ox * reach, z = w.z - oz * reach;
            if (!clearOfTracks(plans, x, z, kTrackWidth / 2.0 + 60.0)) continue;
            s.add("track", "3D/entities/track/Floodlight 01.k3d", x, z, 0.0);
            map.lights().push_back({static_cast<float>(x), static_cast<float>(site.height(x, z) + 60.0),
                                    static_cast<float>(z), 45.0f, 400.0f, 60.0f});
        }
    }

    // Trees and hedges where no track runs, the same for every build of the course.
    std::mt19937 rng(site.seed);
    double minX = 1e300, maxX = -1e300, minZ = 1e300, maxZ = -1e300;
    for (const LayoutPlan& p : plans)
        for (const course::Waypoint& w : p.waypoints)
            minX = std::min(minX, static_cast<double>(w.x)), maxX = std::max(maxX, static_cast<double>(w.x)),
            minZ = std::min(minZ, static_cast<double>(w.z)), maxZ = std::max(maxZ, static_cast<double>(w.z));
    std::uniform_real_distribution<double> ux(minX - 400.0, maxX + 400.0), uz(minZ - 400.0, maxZ + 400.0);
    const char* trees[] = {"3D/entities/trees/oak.k3d", "3D/entities/trees/poplar.k3d"};
    int placed = 0;
    for (int attempt = 0; attempt < 400 && placed < 36; ++attempt) {
        const double x = ux(rng), z = uz(rng);
        if (!clearOfTracks(plans, x, z, kTrackWidth / 2.0 + 80.0) || std::fabs(x - standX) < 500.0 ||
            std::fabs(x - outsideX) < 500.0)
            continue;
        s.add("trees", trees[rng() % 2], x, z, static_cast<double>(rng() % 360), 0.8 + (rng() % 50) / 100.0);
        ++placed;
    }
    // A hedge along the far side of the back straight, past the outermost lane's.
    const double hedgeX = m * (2.0 * site.radius - outerLane + 260.0);
    for (double z = 0.0; z <= site.homeStraight; z += 220.0)
        if (clearOfTracks(plans, hedgeX, z, kTrackWidth / 2.0 + 60.0)) s.add("foliage", "3D/entities/foliage/hedge.k3d", hedgeX, z, 0.0);
}

// Rails either side of each layout: along its chute and round its lap, open wherever another
// track (another layout's, or its own where the chute meets the lap or a figure of eight crosses
// itself) runs through, so that no rail stands across a running line. A lap no track crosses is
// railed as one closed loop.
void addRails(cCourseMap& map, const std::vector<LayoutPlan>& plans) {
    for (const LayoutPlan& plan : plans) {
        const auto& wps = plan.waypoints;
        const std::size_t wrap = static_cast<std::size_t>(plan.wrapIndex);
        if (wps.size() < wrap + 3) continue;
        for (int side = 0; side < 2; ++side) {
            const double d = (side == 0 ? 1.0 : -1.0) * (plan.trackWidth / 2.0 + 4.0);
            const auto onATrack = [&](double x, double z) {
                return std::any_of(plans.begin(), plans.end(), [&](const LayoutPlan& other) {
                    return distanceToLine(other, x, z) < other.trackWidth / 2.0 + kRailClearance;
                });
            };
            // The rail's place beside waypoint i, or nothing where a track runs there.
            const auto railAt = [&](std::size_t i, std::array<float, 3>& at) {
                double ox = 0, oz = 0;
                infieldOffset(plan, wps[i], wps[i + 1], ox, oz);
                const double x = wps[i].x + ox * d, z = wps[i].z + oz * d;
                if (onATrack(x, z)) return false;
                at = {static_cast<float>(x), wps[i].y, static_cast<float>(z)};
                return true;
            };
            // Whether the rail from a to b keeps off the tracks between its ends: a track crossing
            // square on may pass between two places a waypoint apart.
            const auto clearBetween = [&](const std::array<float, 3>& a, const std::array<float, 3>& b) {
                for (const double t : {0.25, 0.5, 0.75})
                    if (onATrack(a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t)) return false;
                return true;
            };
            // Each unbroken run of rail places becomes one rail.
            const auto addRuns = [&](const std::vector<std::size_t>& order, bool closed) {
                std::vector<std::array<float, 3>> run;
                bool broken = false;
                const auto flush = [&](bool join) {
                    if (run.size() >= 2) {
                        course::RailMarkerSet rails;
                        rails.side = side;
                        rails.join = join;
                        for (const auto& a : run) rails.coordinates.insert(rails.coordinates.end(), a.begin(), a.end());
                        map.railMarkerSets().push_back(std::move(rails));
                    }
                    run.clear();
                };
                for (std::size_t i : order) {
                    std::array<float, 3> at{};
                    if (railAt(i, at)) {
                        if (!run.empty() && !clearBetween(run.back(), at)) {
                            broken = true;
                            flush(false);
                        }
                        run.push_back(at);
                    } else {
                        broken = true;
                        flush(false);
                    }
                }
                flush(closed && !broken && run.size() >= 2 && clearBetween(run.back(), run.front()));
            };
            // The lap from just past its first break, so that no run is split where it wraps.
            std::vector<std::size_t> lap;
            for (std::size_t i = wrap; i + 1 < wps.size(); ++i) lap.push_back(i);
            std::size_t begin = 0;
            std::array<float, 3> unused{};
            for (std::size_t k = 0; k < lap.size(); ++k)
                if (!railAt(lap[k], unused)) {
                    begin = k + 1;
                    break;
                }
            std::rotate(lap.begin(), lap.begin() + static_cast<std::ptrdiff_t>(begin % lap.size()), lap.end());
            addRuns(lap, true);
            // The chute, up to where it joins the lap.
            std::vector<std::size_t> chute;
            for (std::size_t i = 0; i <= wrap; ++i) chute.push_back(i);
            addRuns(chute, false);
        }
    }
}

void addMarkers(cCourseMap& map, const LayoutPlan& plan, const LayoutRoutes* lr) {
    const int index = plan.course - 1;
    const auto& wps = plan.waypoints;
    if (!lr) return;
    // Bends by their entry and exit, at their reference points.
    for (const Bend& b : plan.bends)
        for (const PlanPoint& q : {b.entry, b.exit})
            map.bendMarkers(index).push_back({nearestPoint(lr->points, q), static_cast<float>(q.x), static_cast<float>(q.y),
                                              static_cast<float>(q.z)});
    // The finish line across the track, and cones along the inside where the chute joins the lap.
    const RoutePoint& f = lr->points[static_cast<std::size_t>(lr->finishIndex)];
    const RoutePoint& g = lr->points[static_cast<std::size_t>(lr->finishIndex + 1)];
    course::Waypoint fa{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.z), -1};
    course::Waypoint ga{static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.z), -1};
    double ox = 0, oz = 0;
    infieldOffset(plan, fa, ga, ox, oz);
    const double half = plan.trackWidth / 2.0;
    for (double s : {1.0, -1.0})
        map.alignMarkers(index).push_back({lr->finishIndex, 1, static_cast<float>(f.x + ox * half * s),
                                           static_cast<float>(f.y), static_cast<float>(f.z + oz * half * s)});
    course::ConeMarkerSet cones;
    cones.course = index;
    const std::size_t w = static_cast<std::size_t>(plan.wrapIndex);
    for (std::size_t i = w > 0 ? w - 1 : 0; i <= std::min(w + 1, wps.size() - 2); ++i) {
        double cx = 0, cz = 0;
        infieldOffset(plan, wps[i], wps[i + 1], cx, cz);
        const float x = static_cast<float>(wps[i].x + cx * half), z = static_cast<float>(wps[i].z + cz * half);
        const float heading = static_cast<float>(std::atan2(wps[i + 1].x - wps[i].x, wps[i + 1].z - wps[i].z) * 180.0 / 3.14);
        cones.points.insert(cones.points.end(), {x, wps[i].y, z});
        cones.cones.insert(cones.cones.end(), {x, wps[i].y, z, heading});
    }
    map.coneMarkerSets().push_back(cones);
}

// The seating of a stand model as modelgen builds it, in metres of the model (its front at z 0,
// the seats rising towards +z): half its width, the depth its rows reach, and a height above its
// top row and under its roof.
struct Seating {
    double half, depth, over;
};
Seating seatingOf(const std::string& file) {
    if (file.find("grandstand_large") != std::string::npos) return {34.0, 16.0, 19.5};
    return {14.0, 9.0, 12.5};
}

void addCrowd(cCourseMap& map, const std::string& folderName) {
    int zone = 0;
    std::vector<course::CrowdMarkerSet> sets;
    for (const course::EntityDef& e : map.entities()) {
        if (e.type != "stands") continue;
        const std::string id = folderName + "_stand" + std::to_string(++zone);
        const double a = e.angleY * 3.14159265 / 180.0;
        const double fx = -std::sin(a), fz = -std::cos(a);  // the way the stand faces (its model's -z)
        const double sx = fz, sz = -fx;                     // along its front
        const auto outline = [&](course::CrowdMarkerSet& set, std::initializer_list<std::pair<double, double>> corners,
                                 double y) {
            for (const auto& [out, along] : corners) {
                const double x = e.x + fx * out + sx * along, z = e.z + fz * out + sz * along;
                set.points.insert(set.points.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            }
        };
        // A strip between the stand and the rail, along its front, from just clear of its roof's
        // overhang.
        course::CrowdMarkerSet front;
        front.type = "people";
        front.id = id;
        outline(front, {{12.0, -120.0}, {12.0, 120.0}, {90.0, 120.0}, {90.0, -120.0}}, e.y);
        sets.push_back(std::move(front));
        // The stand's own rows, over its seats and under its roof: the dressing stands these
        // people on the stand (the zone's id names it).
        const Seating seats = seatingOf(e.file);
        const double m = kUnitsPerMetre, half = (seats.half - 1.0) * m;
        course::CrowdMarkerSet rows;
        rows.type = "people";
        rows.id = id + kSeatsZone;
        outline(rows, {{-1.0 * m, -half}, {-1.0 * m, half}, {-seats.depth * m, half}, {-seats.depth * m, -half}},
                e.y + seats.over * m);
        sets.push_back(std::move(rows));
    }
    for (course::CrowdMarkerSet& set : sets) map.crowdMarkerSets().push_back(std::move(set));
}

// ---- the ground ------------------------------------------------------------------------------

// A dirt track on the ground: its reference points, linked as the race paths run, and its width.
struct DirtTrack {
    const std::vector<RoutePoint>* points = nullptr;
    int count = 0;
    double width = 0.0;
};

// The blend map's size and the width of the dirt's fading edge.
constexpr int kBlendSize = 512;
constexpr double kDirtSoftEdge = 6.0;

// Where across the tile (0 to 1) a blend texel is drawn: the tile's border vertices take their
// blend coordinates a little inside the map, so the outer cells stretch over a few texels less.
std::vector<double> texelPlaces(int cells) {
    std::vector<double> at(kBlendSize);
    for (int i = 0; i < kBlendSize; ++i) {
        const double u = (i + 0.5) / kBlendSize;
        auto vertexU = [cells](int k) { return k == 0 ? 0.004 : k == cells ? 1.0 - 0.004 : static_cast<double>(k) / cells; };
        int k = std::clamp(static_cast<int>(u * cells), 0, cells - 1);
        const double u0 = vertexU(k), u1 = vertexU(k + 1);
        const double t = std::clamp((u - u0) / (u1 - u0), 0.0, 1.0);
        at[static_cast<std::size_t>(i)] = (k + t) / cells;
    }
    return at;
}

// The dirt's weights over a tile, row by row (rows run with z); empty where no track touches it.
std::vector<std::uint8_t> dirtWeights(const cTerrain& tile, const std::vector<DirtTrack>& tracks) {
    const std::vector<double> across = texelPlaces(tile.cellsX), down = texelPlaces(tile.cellsZ);
    std::vector<double> xs(kBlendSize), zs(kBlendSize);
    for (int i = 0; i < kBlendSize; ++i) {
        xs[static_cast<std::size_t>(i)] = tile.originX + across[static_cast<std::size_t>(i)] * tile.width;
        zs[static_cast<std::size_t>(i)] = tile.originZ + down[static_cast<std::size_t>(i)] * tile.depth;
    }
    // The texels from low to high along one axis (the places rise with the index).
    auto span = [](const std::vector<double>& places, double low, double high) {
        const auto first = std::lower_bound(places.begin(), places.end(), low);
        const auto last = std::upper_bound(places.begin(), places.end(), high);
        return std::pair<int, int>{static_cast<int>(first - places.begin()), static_cast<int>(last - places.begin())};
    };
    std::vector<std::uint8_t> weights(static_cast<std::size_t>(kBlendSize) * kBlendSize, 0);
    bool any = false;
    for (const DirtTrack& track : tracks) {
        const double half = track.width / 2.0, reach = half + kDirtSoftEdge;
        for (int i = 0; i < track.count; ++i) {
            const int j = nextOf(*track.points, i);
            if (j < 0 || j >= track.count) continue;
            const RoutePoint& a = (*track.points)[static_cast<std::size_t>(i)];
            const RoutePoint& b = (*track.points)[static_cast<std::size_t>(j)];
            const auto [x0, x1] = span(xs, std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach);
            const auto [z0, z1] = span(zs, std::min(a.z, b.z) - reach, std::max(a.z, b.z) + reach);
            const double dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
            for (int row = z0; row < z1; ++row)
                for (int column = x0; column < x1; ++column) {
                    const double px = xs[static_cast<std::size_t>(column)] - a.x, pz = zs[static_cast<std::size_t>(row)] - a.z;
                    const double t = length2 > 0.0 ? std::clamp((px * dx + pz * dz) / length2, 0.0, 1.0) : 0.0;
                    const double d = std::hypot(px - t * dx, pz - t * dz);
                    if (d >= reach) continue;
                    const double w = d <= half ? 1.0 : (reach - d) / kDirtSoftEdge;
                    std::uint8_t& out = weights[static_cast<std::size_t>(row) * kBlendSize + static_cast<std::size_t>(column)];
                    out = std::max(out, static_cast<std::uint8_t>(std::lround(w * 255.0)));
                    any = any || out > 0;
                }
        }
    }
    if (!any) weights.clear();
    return weights;
}

bool writeTerrain(const fs::path& folder, const Site& site, const std::vector<DirtTrack>& dirt, double minX,
                  double maxX, double minZ, double maxZ) {
    const fs::path terrain = folder / "terrain";
    fs::create_directories(terrain);
    minX -= kGroundMargin, minZ -= kGroundMargin, maxX += kGroundMargin, maxZ += kGroundMargin;
    const int across = std::max(1, static_cast<int>(std::ceil((maxX - minX) / kTileSize)));
    const int down = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / kTileSize)));
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            cHeightTile tile;
            tile.cellsX = tile.cellsZ = kTileCells;
            tile.vertexCount = static_cast<uint32_t>((kTileCells + 1) * (kTileCells + 1));
            tile.indexCount = static_cast<uint32_t>(kTileCells * kTileCells * 6);
            tile.setBlendSize(kBlendSize, kBlendSize);
            tile.createFlat(static_cast<float>(minX + c * kTileSize), static_cast<float>(minZ + r * kTileSize),
                            static_cast<float>(kTileSize), static_cast<float>(kTileSize));
            for (TerrainVertex& v : tile.vertices) v.y = static_cast<float>(site.height(v.x, v.z));
            tile.computeFaceNormals();
            TerrainLayer grass;
            std::snprintf(grass.name, sizeof grass.name, "%s", "1.jpg");
            tile.fillFullGridIndices(grass);
            tile.layers.push_back(std::move(grass));
            // Only the tiles the dirt crosses get the layer; the save keeps the cells it covers.
            if (std::vector<std::uint8_t> weights = dirtWeights(tile, dirt); !weights.empty()) {
                TerrainLayer layer;
                std::snprintf(layer.name, sizeof layer.name, "%s", kTerrainDirtTexture);
                tile.fillFullGridIndices(layer);
                layer.blendBytes = std::move(weights);
                tile.createBlendTexture(layer);
                layer.blendBytes = std::vector<std::uint8_t>();
                tile.layers.push_back(std::move(layer));
            }
            char name[64];
            std::snprintf(name, sizeof name, "%i_%i.ter", c, r);
            if (!tile.save(name, (terrain / name).string().c_str())) return false;
        }
    {
        std::ofstream info(terrain / "info.dat", std::ios::binary);
        putValue(info, static_cast<std::int32_t>(across));
        putValue(info, static_cast<std::int32_t>(down));
        if (!info) return false;
    }
    return packFolder(terrain, "_terrain.dat");
}

std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

}  // namespace

double RaceDistance::units() const {
    const double feet = miles * 5280.0 + furlongs * 660.0 + yards * 3.0;
    return feet * 6.0 * 103.0 / 500.0;
}

RaceDistance raceDistanceOf(double furlongs) {
    RaceDistance d;
    d.miles = static_cast<int>(furlongs / 8.0);
    const double rest = std::fmod(furlongs, 8.0);
    d.furlongs = static_cast<int>(rest);
    d.yards = static_cast<int>((rest - d.furlongs) * 220.0 + 1e-9);
    return d;
}

std::vector<RaceDistance> coveredDistances(int course) {
    if (course == kParade) return {RaceDistance{}};
    const double step = isFlatLayout(course) ? 0.25 : 0.5;
    std::vector<RaceDistance> out;
    for (double f = kShortestRace; f <= kLongestRace + 1e-9; f += step) out.push_back(raceDistanceOf(f));
    return out;
}

std::vector<RaceDistance> programmeDistances(const LayoutSpec& layout) {
    // Flat races from five furlongs, jumps races from two miles; feature races may run longer
    // than the layout's own limit, so every covered trip from there on counts.
    const double shortest = isJumpsLayout(layout.course) ? 16.0 : kShortestRace;
    std::vector<RaceDistance> out;
    for (const RaceDistance& d : coveredDistances(layout.course))
        if (d.inFurlongs() >= shortest - 1e-9) out.push_back(d);
    return out;
}

int obstaclesNeeded(int course, double furlongs) {
    if (!isJumpsLayout(course)) return 0;
    const bool hurdles = course == kHurdles1 || course == kHurdles2;
    // Eight flights in two miles and one more a quarter mile; twelve fences in two miles and six
    // more a mile.
    if (furlongs < 16.0) return static_cast<int>(furlongs * (hurdles ? 0.5 : 0.75));
    return hurdles ? 8 + static_cast<int>((furlongs - 16.0) / 2.0) : 12 + static_cast<int>((furlongs - 16.0) * 0.75);
}

std::string courseFolderName(const CourseSpec& spec) { return spec.region + "_" + spec.name; }
std::string mapFileName(const CourseSpec& spec) { return spec.name + ".map"; }

CourseReport buildCourseFolder(const CourseSpec& spec, const std::string& coursesFolder, const std::string& dataFolder) {
    CourseReport report;
    const fs::path folder = fs::path(coursesFolder) / courseFolderName(spec);
    report.folder = folder.string();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "db", ec);
    if (ec || spec.layouts.empty()) {
        report.error = "cannot make the folder";
        return report;
    }

    const Site site = planSite(spec);
    cCourseMap map;
    map.setName(spec.name);
    map.setSky("3D/sky/day_clear1.jpg");

    std::vector<LayoutPlan> plans;
    double outerLane = 0.0, innerLane = 0.0;
    for (const auto& [course, lane] : assignLanes(spec)) {
        plans.push_back(planLayout(site, *spec.layout(course), lane));
        outerLane = std::min(outerLane, lane);
        innerLane = std::max(innerLane, lane);
    }
    const LayoutPlan parade = planParade(site, outerLane - kLaneGap);

    for (const LayoutPlan& p : plans) {
        map.waypoints(p.course - 1) = p.waypoints;
        map.setLeftHanded(p.course - 1, p.leftHanded);
    }
    map.waypoints(kParade - 1) = parade.waypoints;
    map.setLeftHanded(kParade - 1, parade.leftHanded);

    std::vector<LayoutRoutes> routes(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        routes[i].plan = plans[i];
        if (!buildLayoutRoutes(routes[i], report.error)) return report;
        map.setEndPoint(plans[i].course - 1, routes[i].finishIndex);
        addMarkers(map, plans[i], &routes[i]);
    }
    addRails(map, plans);

    addScenery(map, spec, site, plans, outerLane, innerLane);
    // Fences: the flat layouts' numbers (as indices) hide them on flat race days.
    std::vector<std::int32_t> flatIndices;
    for (const LayoutPlan& p : plans)
        if (isFlatLayout(p.course)) flatIndices.push_back(p.course - 1);
    int fenceId = 0;
    for (LayoutRoutes& lr : routes) {
        if (!isJumpsLayout(lr.plan.course)) continue;
        if (!placeObstacles(lr, *spec.layout(lr.plan.course))) {
            report.error = "too few obstacles for the programme's races";
            return report;
        }
        const bool chase = lr.plan.course >= kJumps1;
        for (int point : lr.fencePoints) {
            const RoutePoint& p = lr.points[static_cast<std::size_t>(point)];
            course::EntityDef e;
            e.type = "fences";
            e.file = chase ? "3D/entities/fences/Fence module 04.k3d" : "3D/entities/fences/Hurdle 01.k3d";
            e.x = static_cast<float>(p.x), e.y = static_cast<float>(p.y), e.z = static_cast<float>(p.z);
            e.scaleX = static_cast<float>(obstacleStretch(chase, lr.plan.trackWidth));
            e.scaleY = e.scaleZ = 1.0f;
            e.angleY = static_cast<float>(p.heading);
            e.uniqueId = ++fenceId;
            e.courses = flatIndices;
            map.entities().push_back(e);
        }
    }
    std::vector<course::FencePlacement> placements;
    for (const course::EntityDef& e : map.entities())
        if (e.type == "fences") placements.push_back({e.x, e.y, e.z, e.angleX, e.angleY, e.angleZ});
    addCrowd(map, courseFolderName(spec));

    const fs::path db = folder / "db";
    for (const LayoutRoutes& lr : routes)
        if (!writeLayoutFiles(map, lr, plans, site, placements, db, report.variants)) {
            report.error = "cannot write the route files";
            return report;
        }
    std::vector<RoutePoint> paradePoints;
    if (!writeParade(parade, db, paradePoints, report.variants)) {
        report.error = "cannot write the parade";
        return report;
    }
    if (!packFolder(db, "_data.dat")) {
        report.error = "cannot pack the route files";
        return report;
    }

    double minX = 1e300, maxX = -1e300, minZ = 1e300, maxZ = -1e300;
    for (const course::EntityDef& e : map.entities())
        minX = std::min(minX, static_cast<double>(e.x)), maxX = std::max(maxX, static_cast<double>(e.x)),
        minZ = std::min(minZ, static_cast<double>(e.z)), maxZ = std::max(maxZ, static_cast<double>(e.z));
    for (const LayoutPlan& p : plans)
        for (const course::Waypoint& w : p.waypoints)
            minX = std::min(minX, static_cast<double>(w.x)), maxX = std::max(maxX, static_cast<double>(w.x)),
            minZ = std::min(minZ, static_cast<double>(w.z)), maxZ = std::max(maxZ, static_cast<double>(w.z));
    std::vector<DirtTrack> dirt;
    for (const LayoutRoutes& lr : routes)
        if (lr.plan.course == kDirt1 || lr.plan.course == kDirt2)
            dirt.push_back({&lr.points, lr.basePointCount, lr.plan.trackWidth});
    if (!writeTerrain(folder, site, dirt, minX, maxX, minZ, maxZ)) {
        report.error = "cannot write the ground";
        return report;
    }

    if (!dataFolder.empty() && !dressCourse(folder.string(), dataFolder, map, report.error)) return report;

    cCourseMap::LayoutRoutes mapRoutes{};
    for (const LayoutRoutes& lr : routes) mapRoutes[static_cast<std::size_t>(lr.plan.course - 1)] = &lr.points;
    mapRoutes[kParade - 1] = &paradePoints;
    if (!map.save((folder / mapFileName(spec)).string(), &mapRoutes)) {
        report.error = "cannot write the map";
        return report;
    }
    report.bytes = folderBytes(folder);
    report.ok = true;
    return report;
}

}  // namespace coursegen
