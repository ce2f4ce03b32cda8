// The course folder generator on a few courses of the shipped database, built into a scratch
// folder: every layout's routes load, run the programme's distances to the yard from start to
// finish, jumps layouts have their obstacles clear of the start, the map reads back as written,
// the ground answers the track's heights, and with the data folder's models the rails stand
// on that ground and every stand has its crowd. Over the whole database, the planned laps of a
// course's layouts keep apart but where they cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "tests/course/dirt_weight.h"
#include "tests/engine3d/commands_fixture.h"
#include "course/scene/crowd_files.h"
#include "course/terrain/height_tile.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"
#include "tests/terrain/memory_tile.h"
#include "tools/coursegen/course_catalogue.h"
#include "tools/coursegen/course_folder.h"
#include "tools/coursegen/track_plan.h"

namespace {

using namespace course;
using namespace coursegen;
namespace fs = std::filesystem;

constexpr double kUnitsPerYard = 3.0 * 6.0 * 103.0 / 500.0;

// Courses of different shapes: right-handed with flat, hurdles and chase; left-handed flat with
// a short straight; a figure of eight; dirt and turf; a jumps-only course.
const std::vector<std::pair<std::string, std::string>> kSampleCourses = {
    {"GB", "Ascot"}, {"GB", "Epsom"}, {"GB", "Windsor"}, {"USA", "Churchill Downs"}, {"GB", "Cartmel"}};

const std::vector<CourseSpec>& database() {
    static const std::vector<CourseSpec> all = readAllRacecourses(std::string(CORVANEL_SOURCE_DIR) + "/data/db");
    return all;
}

const CourseSpec& sample(const std::string& region, const std::string& name) {
    for (const CourseSpec& c : database())
        if (c.region == region && c.name == name) return c;
    static const CourseSpec none;
    ADD_FAILURE() << "no course " << region << " " << name;
    return none;
}

// A scene that only keeps what the route files hand it.
struct KeptScene : cRouteScene {
    void addPost(const PostRecord& p) override { posts.push_back(p); }
    void addBoard(const PostRecord& b) override { boards.push_back(b); }
    void addFencePlacement(int, const FencePlacement& f) override { fences.push_back(f); }
    std::vector<PostRecord> postRecords() const override { return posts; }
    std::vector<PostRecord> boardRecords() const override { return boards; }
    std::vector<FencePlacement> fencePlacements() const override { return fences; }
    std::vector<PostRecord> posts, boards;
    std::vector<FencePlacement> fences;
};

class CourseGenerator : public enginetest::CommandTest {
protected:
    static void SetUpTestSuite() {
        folder_ = new testsupport::TempDir();
        for (const auto& [region, name] : kSampleCourses) {
            const CourseReport r = buildCourseFolder(sample(region, name), folder_->path().string());
            ASSERT_TRUE(r.ok) << name << ": " << r.error;
        }
        const CourseReport g = buildCourseFolder(gallopsCourse("GB"), folder_->path().string());
        ASSERT_TRUE(g.ok) << g.error;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::string courseFolder(const CourseSpec& spec) {
        return (folder_->path() / courseFolderName(spec)).string() + "/";
    }
    // The layouts of the course with the parade.
    static std::vector<int> layoutsOf(const CourseSpec& spec) {
        std::vector<int> out;
        for (const LayoutSpec& l : spec.layouts) out.push_back(l.course);
        out.push_back(kParade);
        return out;
    }
    static Vec3 at(int object) {
        Vec3 v;
        objectPositionVector(object, v);
        return v;
    }
    static testsupport::TempDir* folder_;
};

testsupport::TempDir* CourseGenerator::folder_ = nullptr;

TEST(CourseCatalogue, ReadsEveryCourseWithItsLayouts) {
    const auto& all = database();
    ASSERT_GT(all.size(), 100u);
    const CourseSpec& ascot = sample("GB", "Ascot");
    ASSERT_EQ(ascot.layouts.size(), 3u);
    EXPECT_TRUE(ascot.has(kFlatTurf1) && ascot.has(kHurdles1) && ascot.has(kJumps1));
    EXPECT_EQ(ascot.layout(kFlatTurf1)->maxDistance, 20);
    EXPECT_EQ(ascot.layout(kFlatTurf1)->straightMax, 8);
    EXPECT_EQ(ascot.layout(kFlatTurf1)->finishLength, 3);
    EXPECT_EQ(ascot.layout(kFlatTurf1)->direction, kRightHanded);
    EXPECT_EQ(sample("GB", "Epsom").layout(kFlatTurf1)->direction, kLeftHanded);
    EXPECT_EQ(sample("GB", "Windsor").layouts.front().direction, kFigureOfEight);
    EXPECT_TRUE(sample("USA", "Churchill Downs").has(kDirt1));
    EXPECT_FALSE(sample("GB", "Cartmel").has(kFlatTurf1));
}

TEST(CourseCatalogue, DistancesAndObstacleCounts) {
    // The race view's split of a distance in furlongs.
    EXPECT_EQ(raceDistanceOf(10.5).furlongs, 2);
    EXPECT_EQ(raceDistanceOf(10.5).miles, 1);
    EXPECT_EQ(raceDistanceOf(10.5).yards, 110);
    EXPECT_EQ(raceDistanceOf(7.75).yards, 165);
    EXPECT_NEAR(raceDistanceOf(8.0).units() / kUnitsPerFurlong, 8.0, 1e-9);
    EXPECT_EQ(coveredDistances(kFlatTurf1).size(), 125u);
    EXPECT_EQ(coveredDistances(kDirt2).size(), 125u);
    EXPECT_EQ(coveredDistances(kHurdles1).size(), 63u);
    EXPECT_EQ(coveredDistances(kParade).size(), 1u);
    struct Case {
        int course;
        double furlongs;
        int needed;
    };
    for (const Case& c : {Case{kHurdles1, 16, 8}, Case{kHurdles1, 20, 10}, Case{kJumps1, 16, 12}, Case{kJumps1, 24, 18},
                          Case{kJumps1, 36, 27}, Case{kFlatTurf1, 16, 0}})
        EXPECT_EQ(obstaclesNeeded(c.course, c.furlongs), c.needed) << c.course << " " << c.furlongs;
}

// The nearest place to (x, z) on the line through the waypoints from `from` on: its distance in
// the ground plane and the unit direction of the line there.
struct Nearest {
    double distance = 1e300, dx = 0.0, dz = 0.0;
};
Nearest nearestOnLine(const std::vector<Waypoint>& w, std::size_t from, double x, double z) {
    Nearest best;
    for (std::size_t i = from; i + 1 < w.size(); ++i) {
        const double dx = w[i + 1].x - w[i].x, dz = w[i + 1].z - w[i].z, length2 = dx * dx + dz * dz;
        if (length2 <= 0.0) continue;
        const double px = x - w[i].x, pz = z - w[i].z;
        const double t = std::clamp((px * dx + pz * dz) / length2, 0.0, 1.0);
        const double d = std::hypot(px - t * dx, pz - t * dz);
        if (d < best.distance) best = {d, dx / std::sqrt(length2), dz / std::sqrt(length2)};
    }
    return best;
}

// Over every course of the database: each layout's lap (its chute may cross another's bend, as
// a straight course does) and the parade never run alongside another layout's lap nearer than
// their edges and rails allow; where they come that near they cross it, as the straights of a
// figure of eight do. And the laps are wide enough for a big field.
TEST(CoursePlan, LapsOfDifferentLayoutsRunApartOrCross) {
    // Between the edges of two neighbouring tracks: both rails and a strip of grass.
    constexpr double kBetweenEdges = 20.0;
    // Lines that close meet at this angle or more (the cosine of it).
    const double kCrossing = std::cos(40.0 * 3.14159265358979 / 180.0);
    std::vector<CourseSpec> specs = database();
    for (const std::string& region : regionsOf(specs)) specs.push_back(gallopsCourse(region));
    int pairs = 0;
    for (const CourseSpec& spec : specs) {
        const Site site = planSite(spec);
        std::vector<LayoutPlan> plans;
        double outerLane = 0.0;
        for (const auto& [course, lane] : assignLanes(spec)) {
            plans.push_back(planLayout(site, *spec.layout(course), lane));
            outerLane = std::min(outerLane, lane);
            EXPECT_GE(plans.back().trackWidth, 150.0) << spec.name << " layout " << course;
        }
        EXPECT_GT(site.homeStraight, 2.0 * kPastFinish) << spec.name;
        const LayoutPlan parade = planParade(site, outerLane - kLaneGap);
        std::vector<const LayoutPlan*> all;
        for (const LayoutPlan& p : plans) all.push_back(&p);
        all.push_back(&parade);
        for (const LayoutPlan* a : all)
            for (const LayoutPlan& b : plans) {
                if (a == &b) continue;
                ++pairs;
                const double least = (a->trackWidth + b.trackWidth) / 2.0 + kBetweenEdges;
                const std::vector<Waypoint>& w = a->waypoints;
                for (std::size_t i = static_cast<std::size_t>(a->wrapIndex); i + 1 < w.size(); ++i) {
                    const Nearest n = nearestOnLine(b.waypoints, static_cast<std::size_t>(b.wrapIndex), w[i].x, w[i].z);
                    if (n.distance >= least) continue;
                    const double dx = w[i + 1].x - w[i].x, dz = w[i + 1].z - w[i].z;
                    const double along = std::fabs(dx * n.dx + dz * n.dz) / std::max(1e-9, std::hypot(dx, dz));
                    EXPECT_LT(along, kCrossing) << spec.region << " " << spec.name << ": layout " << a->course << " runs "
                                                << n.distance << " beside layout " << b.course << "'s lap at (" << w[i].x
                                                << ", " << w[i].z << ")";
                }
            }
    }
    EXPECT_GT(pairs, 300);
}

TEST_F(CourseGenerator, EveryCoveredDistanceLoadsAndRunsFromStartToFinish) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        for (int course : layoutsOf(spec)) {
            for (const RaceDistance& d : coveredDistances(course)) {
                cCourseRoute route;
                KeptScene scene;
                ASSERT_TRUE(loadRouteData(courseFolder(spec), course, d.miles, d.furlongs, d.yards, route, &scene, false))
                    << name << " " << course << " " << d.inFurlongs();
                ASSERT_GT(route.racePath().size(), 2u);
                route.buildDistanceTable();
                if (course == kParade) continue;
                // 0 % at the start, 100 % at the finish, 50 % on the course between them.
                const int object = objectFreeNumber();
                ASSERT_TRUE(objectMakeCube(object, 1.0f));
                float sx, sy, sz, sh, fx, fy, fz, fh;
                route.getStartPoint(sx, sy, sz, sh);
                route.getEndPoint(fx, fy, fz, fh);
                route.positionAtPercent(nullptr, object, -1, 0.0, true, false);
                const Vec3 start = at(object);
                EXPECT_NEAR(std::hypot(start.x - sx, start.z - sz), 0.0, 0.01) << name << " " << d.inFurlongs();
                route.positionAtPercent(nullptr, object, -1, 100.0, true, false);
                const Vec3 finish = at(object);
                EXPECT_LT(std::hypot(finish.x - fx, finish.z - fz), 1.0) << name << " " << d.inFurlongs();
                route.positionAtPercent(nullptr, object, -1, 50.0, true, false);
                const Vec3 middle = at(object);
                double nearest = 1e300;
                for (const RoutePoint& p : route.points()) nearest = std::min(nearest, std::hypot(p.x - middle.x, p.z - middle.z));
                EXPECT_LT(nearest, 13.0) << name << " " << d.inFurlongs();
                objectDelete(object);
                // The finishing post and the furlong posts behind it.
                ASSERT_FALSE(scene.posts.empty());
                EXPECT_EQ(scene.posts.front().kind, 0);
            }
        }
    }
}

TEST_F(CourseGenerator, TheProgrammesDistancesAreRunToTheYard) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        for (const LayoutSpec& layout : spec.layouts)
            for (const RaceDistance& d : programmeDistances(layout)) {
                cCourseRoute route;
                ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, d.miles, d.furlongs, d.yards, route, nullptr, true));
                route.buildDistanceTable();
                EXPECT_NEAR(route.raceDistance(), d.units(), kUnitsPerYard) << name << " " << d.inFurlongs();
                // The path itself, start to finish, is that long too.
                const auto& path = route.racePath();
                const auto finish = std::find(path.begin(), path.end(), route.endIndex());
                ASSERT_NE(finish, path.end());
                double along = 0.0;
                // A lap or more: the finish is the one the distance reaches.
                for (std::size_t k = 1; k < path.size(); ++k) {
                    const RoutePoint& a = route.points()[static_cast<std::size_t>(path[k - 1])];
                    const RoutePoint& b = route.points()[static_cast<std::size_t>(path[k])];
                    along += std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
                    if (path[k] == route.endIndex() && along > d.units() - 2.0 * kUnitsPerYard) break;
                }
                EXPECT_NEAR(along, d.units(), kUnitsPerYard) << name << " " << d.inFurlongs();
            }
    }
}

// How far a point lies to the runners' right (negative: their left) of the route point nearest
// to where it is measured from.
double rightOfRoute(const cCourseRoute& route, double fromX, double fromZ, double x, double z) {
    const RoutePoint* nearest = nullptr;
    double best = 1e300;
    for (const RoutePoint& p : route.points())
        if (const double d = std::hypot(p.x - fromX, p.z - fromZ); d < best) best = d, nearest = &p;
    if (!nearest) return 0.0;
    const double h = nearest->heading * 3.14 / 180.0;
    return (x - nearest->x) * std::cos(h) - (z - nearest->z) * std::sin(h);
}

// A viewer reads each distance off the boards: at every distance a post stands either side of
// the track, and the pair's board (glyph b of the digits picture reads b + 1) shows how many
// furlongs are left, a different number at each pair.
TEST_F(CourseGenerator, EachDistanceHasAPostEitherSideWhoseBoardReadsItsFurlongs) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        for (const LayoutSpec& layout : spec.layouts) {
            for (const double furlongs : {5.0, 8.0, 16.0}) {
                const RaceDistance d = raceDistanceOf(furlongs);
                SCOPED_TRACE(testing::Message() << name << " layout " << layout.course << " " << furlongs << "f");
                cCourseRoute route;
                KeptScene scene;
                ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, d.miles, d.furlongs, d.yards, route, &scene, false));
                ASSERT_GE(scene.posts.size(), 6u);
                ASSERT_EQ(scene.posts.size() % 2, 0u);
                ASSERT_EQ(scene.boards.size(), scene.posts.size() - 2);
                std::vector<int> shown;
                for (std::size_t pair = 0; pair * 2 < scene.posts.size(); ++pair) {
                    const PostRecord& a = scene.posts[pair * 2];
                    const PostRecord& b = scene.posts[pair * 2 + 1];
                    EXPECT_EQ(a.kind, static_cast<int>(pair));
                    EXPECT_EQ(b.kind, static_cast<int>(pair));
                    // Off the running width either side of the line between them.
                    const double midX = (a.x + b.x) / 2.0, midZ = (a.z + b.z) / 2.0, half = kTrackWidth / 2.0;
                    EXPECT_GT(rightOfRoute(route, midX, midZ, a.x, a.z), half) << "pair " << pair;
                    EXPECT_LT(rightOfRoute(route, midX, midZ, b.x, b.z), -half) << "pair " << pair;
                    if (pair == 0) continue;
                    for (std::size_t k : {pair * 2 - 2, pair * 2 - 1}) EXPECT_EQ(scene.boards[k].kind + 1, static_cast<int>(pair));
                    shown.push_back(scene.boards[pair * 2 - 2].kind);
                }
                EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
            }
        }
    }
}

// The race camera follows the field from the runners' right: the stands stand on their left
// along the home straight, facing it (their models' fronts look along -z), with their crowd
// between them and the track.
TEST_F(CourseGenerator, TheStandsFaceTheHomeStraightAcrossFromTheRaceCameraWithTheirCrowdBeforeThem) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        SCOPED_TRACE(name);
        cCourseMap map;
        ASSERT_TRUE(map.load("", courseFolder(spec) + mapFileName(spec)));
        cCourseRoute route;
        ASSERT_TRUE(loadRouteData(courseFolder(spec), spec.layouts.front().course, 1, 0, 0, route, nullptr, true));
        float fx = 0, fy = 0, fz = 0, heading = 0;
        route.getEndPoint(fx, fy, fz, heading);
        const double h = heading * 3.14 / 180.0;
        int zone = 0;
        for (const EntityDef& e : map.entities()) {
            if (e.type != "stands") continue;
            const double a = e.angleY * 3.14159265 / 180.0;
            const double frontX = -std::sin(a), frontZ = -std::cos(a);
            EXPECT_LT((e.x - fx) * std::cos(h) - (e.z - fz) * std::sin(h), 0.0) << "on the runners' left";
            // Facing across the straight, square to it.
            EXPECT_GT(frontX * std::cos(h) - frontZ * std::sin(h), 0.95);
            const std::string id = courseFolderName(spec) + "_stand" + std::to_string(++zone);
            const auto set = std::find_if(map.crowdMarkerSets().begin(), map.crowdMarkerSets().end(),
                                          [&](const CrowdMarkerSet& m) { return m.id == id; });
            ASSERT_NE(set, map.crowdMarkerSets().end()) << id;
            // Its rows have their own zone, up over the ground.
            const auto rows = std::find_if(map.crowdMarkerSets().begin(), map.crowdMarkerSets().end(),
                                           [&](const CrowdMarkerSet& m) { return m.id == id + "_seats"; });
            ASSERT_NE(rows, map.crowdMarkerSets().end()) << id;
            ASSERT_FALSE(rows->points.empty());
            EXPECT_GT(rows->points[1], e.y + 30.0f);
            const CrowdMarkerSet& crowd = *set;
            ASSERT_GE(crowd.points.size(), 12u);
            double cx = 0, cz = 0;
            for (std::size_t i = 0; i + 2 < crowd.points.size(); i += 3) cx += crowd.points[i], cz += crowd.points[i + 2];
            cx /= static_cast<double>(crowd.points.size() / 3), cz /= static_cast<double>(crowd.points.size() / 3);
            const double before = (cx - e.x) * frontX + (cz - e.z) * frontZ;
            EXPECT_GT(before, 0.0) << "the crowd stands before the stand";
            EXPECT_LT(before, (fx - e.x) * frontX + (fz - e.z) * frontZ) << "and short of the track";
        }
        EXPECT_GE(zone, 2);
    }
}

TEST_F(CourseGenerator, JumpsLayoutsHaveTheirObstaclesClearOfTheStart) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        for (const LayoutSpec& layout : spec.layouts) {
            if (!isJumpsLayout(layout.course)) continue;
            for (const RaceDistance& d : programmeDistances(layout)) {
                cCourseRoute route;
                KeptScene scene;
                ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, d.miles, d.furlongs, d.yards, route, &scene, false));
                EXPECT_GE(route.obstacleMarkCount(), obstaclesNeeded(layout.course, d.inFurlongs()))
                    << name << " " << layout.course << " " << d.inFurlongs();
                double last = 0.0;
                for (const ObstacleMark& m : route.obstacleMarks()) {
                    EXPECT_GE(m.percent / 100.0 * route.raceDistance(), kStartClearance - 1e-6) << name;
                    EXPECT_GT(m.percent, last);
                    last = m.percent;
                }
                EXPECT_FALSE(scene.fences.empty());
            }
        }
        // Flat layouts jump nothing.
        for (const LayoutSpec& layout : spec.layouts)
            if (isFlatLayout(layout.course)) {
                cCourseRoute route;
                ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, 1, 2, 0, route, nullptr, true));
                EXPECT_EQ(route.obstacleMarkCount(), 0);
            }
    }
}

// With the data folder's obstacle models: every hurdle and fence reaches across its layout's
// whole track, no runner's place left beside it, and its wings end short of the next lane's.
TEST_F(CourseGenerator, ObstaclesReachAcrossTheWholeTrack) {
    const fs::path bin = fs::path(CORVANEL_BIN_DIR);
    if (!fs::is_directory(bin / "3D" / "entities" / "fences")) CORVANEL_SKIP_WITHOUT_DATA() << "no obstacle models in the data folder";
    // Between a wing's end and the next lane's edge.
    constexpr double kShortOfNextLane = 10.0;
    std::map<std::string, double> modelWidth;
    int obstacles = 0;
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        cCourseMap map;
        ASSERT_TRUE(map.load("", courseFolder(spec) + mapFileName(spec))) << name;
        double width = 0.0;
        for (const LayoutSpec& layout : spec.layouts) {
            if (!isJumpsLayout(layout.course)) continue;
            cCourseRoute route;
            ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, 2, 0, 0, route, nullptr, true));
            width = std::max(width, static_cast<double>(route.trackWidth()));
        }
        for (const EntityDef& e : map.entities()) {
            if (e.type != "fences") continue;
            if (!modelWidth.count(e.file)) {
                const int object = objectFreeNumber();
                ASSERT_TRUE(objectLoadFlagged((bin / e.file).string().c_str(), object, true)) << e.file;
                modelWidth[e.file] = objectSizeX(object, 0);
                objectDelete(object);
            }
            ++obstacles;
            const double across = modelWidth[e.file] * e.scaleX;
            EXPECT_GE(across, width) << name << " " << e.file;
            EXPECT_LE(across / 2.0, kLaneGap - width / 2.0 - kShortOfNextLane) << name << " " << e.file;
        }
    }
    EXPECT_GT(obstacles, 10);
    EXPECT_EQ(modelWidth.size(), 2u) << "hurdles and fences";
}

TEST_F(CourseGenerator, TheMapReadsBackAsWrittenWithItsLayoutsAndScenery) {
    for (const auto& [region, name] : kSampleCourses) {
        const CourseSpec& spec = sample(region, name);
        cCourseMap map;
        ASSERT_TRUE(map.load("", courseFolder(spec) + mapFileName(spec))) << name;
        EXPECT_EQ(map.name(), name);
        for (const LayoutSpec& layout : spec.layouts) {
            const int index = layout.course - 1;
            EXPECT_GT(map.waypointCount(index), 10);
            EXPECT_EQ(map.leftHanded(index), layout.direction == kLeftHanded) << name;
            EXPECT_GT(map.endPoint(index), 0);
            EXPECT_EQ(map.bendMarkerCount(index) % 2, 0);
            EXPECT_GE(map.bendMarkerCount(index), 4);
            EXPECT_EQ(map.fences(index).empty(), !isJumpsLayout(layout.course)) << name << " " << layout.course;
            // The route's finish is the map's end point.
            cCourseRoute route;
            ASSERT_TRUE(loadRouteData(courseFolder(spec), layout.course, 1, 0, 0, route, nullptr, true));
            EXPECT_EQ(route.endIndex(), map.endPoint(index));
            EXPECT_EQ(route.isLeftHanded(), layout.direction == kLeftHanded);
        }
        EXPECT_GT(map.waypointCount(kParade - 1), 2);
        std::map<std::string, int> types;
        for (int i = 0; i < map.entityCount(); ++i) ++types[map.entity(i).type];
        EXPECT_GE(types["stands"], 2);
        EXPECT_GE(types["trees"], 10);
        EXPECT_GE(types["buildings"], 2);
        EXPECT_EQ(types["fences"] > 0, spec.hasJumps());
        EXPECT_GE(map.crowdMarkerSetCount(), 2);
        EXPECT_GE(map.railMarkerSetCount(), 2 * static_cast<int>(spec.layouts.size()));

        // Written again, the map comes out byte for byte the same.
        const std::string again = (folder_->path() / (name + "_again.map")).string();
        ASSERT_TRUE(map.save(again));
        cCourseMap reread;
        ASSERT_TRUE(reread.load("", again));
        EXPECT_EQ(testsupport::readFile(again),
                  testsupport::readFile(courseFolder(spec) + mapFileName(spec)))
            << name;
    }
}

TEST_F(CourseGenerator, CoursesDifferAsTheirDataDiffer) {
    const auto lapOf = [&](const std::string& region, const std::string& name) {
        return planSite(sample(region, name)).lapLength;
    };
    // A galloping course has a longer lap than a sharp one.
    EXPECT_GT(lapOf("GB", "Ascot"), lapOf("GB", "Epsom"));
    const std::string ascot = testsupport::readFile(courseFolder(sample("GB", "Ascot")) + "db/_data.dat");
    const std::string epsom = testsupport::readFile(courseFolder(sample("GB", "Epsom")) + "db/_data.dat");
    EXPECT_NE(ascot, epsom);
    // No course redirects: each has its own map.
    for (const auto& [region, name] : kSampleCourses) {
        EXPECT_FALSE(fs::exists(courseFolder(sample(region, name)) + "redirect.txt"));
        EXPECT_TRUE(fs::exists(courseFolder(sample(region, name)) + mapFileName(sample(region, name))));
    }
    EXPECT_TRUE(fs::exists(folder_->path() / "GB_Gallops1" / "Gallops1.map"));
    // A straight course starts its sprints on the chute: Ascot's straight mile runs without a bend.
    cCourseRoute mile;
    ASSERT_TRUE(loadRouteData(courseFolder(sample("GB", "Ascot")), kFlatTurf1, 1, 0, 0, mile, nullptr, true));
    // (A bend the path never passes may still leave a record of no length at its nearest point.)
    for (const BendRecord& b : mile.bends()) {
        EXPECT_LT(b.lengthFeet, 1.0f);
        EXPECT_NEAR(b.exitHeading, b.entryHeading, 1.0f);
    }
    cCourseRoute twoMiles;
    ASSERT_TRUE(loadRouteData(courseFolder(sample("GB", "Ascot")), kFlatTurf1, 2, 0, 0, twoMiles, nullptr, true));
    const auto turned = std::count_if(twoMiles.bends().begin(), twoMiles.bends().end(), [](const BendRecord& b) {
        return b.lengthFeet > 1000.0f;
    });
    EXPECT_GE(turned, 1);
}

TEST_F(CourseGenerator, TheGroundCarriesTheTrack) {
    const CourseSpec& spec = sample("GB", "Epsom");
    K3D::cFilePack pack;
    ASSERT_TRUE(pack.open((courseFolder(spec) + "terrain/_terrain.dat").c_str()));
    ASSERT_NE(pack.read("info.dat"), nullptr);
    pack.close();
    cTerrainManager ground((courseFolder(spec) + "terrain").c_str(), false,
                           [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
    cCourseRoute route;
    ASSERT_TRUE(loadRouteData(courseFolder(spec), kFlatTurf1, 1, 4, 0, route, nullptr, true));
    ASSERT_GT(route.pointCount(), 100);
    for (int i = 0; i < route.pointCount(); i += 37) {
        const RoutePoint& p = route.points()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(ground.getHeight(static_cast<float>(p.x), static_cast<float>(p.z)), p.y, 1.5) << i;
    }
}

// A dirt layout's track is a dirt layer over the grass: full weight along it, none a little past
// its edges, drawn over the cells it crosses; only the tiles it crosses carry the layer and a blend
// map, and a course without dirt has none.
TEST_F(CourseGenerator, TheDirtTrackIsLaidOverTheGrass) {
    auto groundOf = [](const CourseSpec& spec) {
        return std::make_unique<cTerrainManager>((courseFolder(spec) + "terrain").c_str(), false,
                                                 [](cTerrainTextureCache* cache) {
                                                     return std::make_unique<terraintest::MemoryTile>(cache);
                                                 });
    };
    const std::unique_ptr<cTerrainManager> turf = groundOf(sample("GB", "Epsom"));
    ASSERT_GT(turf->tileCount(), 0);
    for (int i = 0; i < turf->tileCount(); ++i) EXPECT_EQ(turf->tile(i)->layers.size(), 1u) << i;

    const CourseSpec& spec = sample("USA", "Churchill Downs");
    ASSERT_TRUE(spec.has(kDirt1));
    const std::unique_ptr<cTerrainManager> ground = groundOf(spec);
    cCourseRoute route;
    ASSERT_TRUE(loadRouteData(courseFolder(spec), kDirt1, 1, 0, 0, route, nullptr, true));
    const double half = route.trackWidth() / 2.0;
    ASSERT_GT(half, 20.0);

    // The dirt weight where the ground draws the point.
    auto weightAt = [&](double x, double z) -> int {
        cTerrain* t = ground->tile(ground->tileIndexAt(static_cast<float>(x), static_cast<float>(z)));
        if (t && t->layers.size() >= 2) { EXPECT_STREQ(t->layers[1].name, kTerrainDirtTexture); }
        return coursetest::dirtWeightAt(*ground, x, z);
    };
    // Whether the layer's index list draws the cell that holds the point.
    auto cellDrawn = [&](double x, double z) {
        cTerrain* t = ground->tile(ground->tileIndexAt(static_cast<float>(x), static_cast<float>(z)));
        if (!t || t->layers.size() < 2) return false;
        const int c = std::min(static_cast<int>((x - t->originX) / t->width * t->cellsX), t->cellsX - 1);
        const int r = std::min(static_cast<int>((z - t->originZ) / t->depth * t->cellsZ), t->cellsZ - 1);
        const TerrainLayer& dirt = t->layers[1];
        for (int i = 0; i + 5 < dirt.usedIndexCount; i += 6)
            if (dirt.indices[static_cast<std::size_t>(i)] == c + r * (t->cellsX + 1)) return true;
        return false;
    };
    auto nearTrack = [&](double x, double z, double within) {
        for (const RoutePoint& q : route.points())
            if (std::hypot(q.x - x, q.z - z) < within) return true;
        return false;
    };
    const auto& points = route.points();
    for (std::size_t i = 0; i < points.size(); i += 11) {
        const RoutePoint& p = points[i];
        SCOPED_TRACE(testing::Message() << "point " << i << " at " << p.x << ", " << p.z);
        EXPECT_EQ(weightAt(p.x, p.z), 255);
        EXPECT_TRUE(cellDrawn(p.x, p.z));
        const double h = p.heading * 3.14159265 / 180.0;
        for (const double side : {1.0, -1.0}) {
            const double ix = p.x + std::cos(h) * side * (half - 5.0), iz = p.z - std::sin(h) * side * (half - 5.0);
            EXPECT_EQ(weightAt(ix, iz), 255) << "inside the edge";
            const double ox = p.x + std::cos(h) * side * (half + 15.0), oz = p.z - std::sin(h) * side * (half + 15.0);
            if (!nearTrack(ox, oz, half + 12.0)) { EXPECT_EQ(weightAt(ox, oz), 0) << "past the edge"; }
        }
    }

    // The lean folder: blend maps only for the tiles the track crosses.
    K3D::cFilePack pack;
    ASSERT_TRUE(pack.open((courseFolder(spec) + "terrain/_terrain.dat").c_str()));
    int withDirt = 0;
    for (int i = 0; i < ground->tileCount(); ++i) {
        const cTerrain* t = ground->tile(i);
        const bool dirt = t->layers.size() == 2;
        withDirt += dirt ? 1 : 0;
        for (const char* form : {"%i_%i_1.png", "%i_%i_1_l.png"}) {
            char name[64];
            std::snprintf(name, sizeof name, form, t->column, t->row);
            const bool packed = std::any_of(pack.entries().begin(), pack.entries().end(),
                                            [&](const K3D::cFilePack::entry& e) { return std::string(e.name) == name; });
            EXPECT_EQ(packed, dirt) << name;
        }
    }
    pack.close();
    EXPECT_GT(withDirt, 0);
    EXPECT_LT(withDirt, ground->tileCount());
}

// With the data folder's post and people models, each layout gets its rails on both sides and
// each stand its crowd: the map lists every rail file the pack holds, every post stands its
// depth into the ground it was built on, and the crowd list names a zone for every stand.
TEST_F(CourseGenerator, RailsStandOnTheGroundAndEveryStandHasItsCrowd) {
    const fs::path bin = fs::path(CORVANEL_BIN_DIR);
    if (!fs::exists(bin / "3D" / "test250214.k3d") || !fs::is_directory(bin / "3D" / "crowd"))
        CORVANEL_SKIP_WITHOUT_DATA() << "no scenery models in the data folder";
    testsupport::TempDir out;
    const CourseSpec& spec = sample("GB", "Windsor");
    const CourseReport r = buildCourseFolder(spec, out.path().string(), bin.string());
    ASSERT_TRUE(r.ok) << r.error;
    const fs::path folder = out.path() / courseFolderName(spec);
    cCourseMap map;
    ASSERT_TRUE(map.load("", (folder / mapFileName(spec)).string()));
    ASSERT_FALSE(map.rails().empty());
    EXPECT_GE(map.railMarkerSets().size(), 2 * spec.layouts.size());

    K3D::cFilePack rails;
    ASSERT_TRUE(rails.open((folder / "rails" / "_rails.dat").string().c_str()));
    for (const RailDef& rail : map.rails()) EXPECT_NE(rails.read(rail.file.c_str()), nullptr) << rail.file;
    rails.close();
    // Only the pack is kept.
    for (const fs::directory_entry& e : fs::directory_iterator(folder / "rails")) EXPECT_EQ(e.path().filename(), "_rails.dat");

    cTerrainManager ground((folder / "terrain").string().c_str(), false, heightTileMaker());
    std::size_t posts = 0;
    for (const RailSupportGroup& g : map.railSupportGroups())
        for (std::size_t i = 0; i + 5 <= g.values.size(); i += 5, ++posts) {
            const float x = g.values[i], y = g.values[i + 1], z = g.values[i + 2];
            EXPECT_NEAR(y, ground.getHeight(x, z) - 2.0f, 0.05f) << x << " " << z;
            EXPECT_EQ(static_cast<int>(g.values[i + 4]), std::max(0, ground.tileIndexAt(x, z)));
        }
    EXPECT_GT(posts, 100u);

    std::size_t stands = 0;
    for (const EntityDef& e : map.entities()) stands += e.type == "stands";
    ASSERT_GT(stands, 0u);
    K3D::cFilePack crowd;
    ASSERT_TRUE(crowd.open((folder / "crowd" / "_crowd.dat").string().c_str()));
    const std::uint8_t* list = crowd.read(kCrowdListName);
    ASSERT_NE(list, nullptr);
    const auto zones = decodeCrowdList(list, static_cast<std::size_t>(crowd.lastSize()));
    ASSERT_TRUE(zones.has_value());
    for (std::size_t k = 1; k <= stands; ++k) {
        const std::string id = courseFolderName(spec) + "_stand" + std::to_string(k);
        EXPECT_TRUE(std::any_of(zones->begin(), zones->end(), [&](const std::string& z) { return z.rfind(id + "_3D_", 0) == 0; }))
            << id;
        // The people of its rows stand on the stand's seating, well over the ground.
        const std::uint8_t* rows = crowd.read((id + "_seats_3D_0.dat").c_str());
        ASSERT_NE(rows, nullptr) << id;
        const auto zone = decodeCrowdZone(rows, static_cast<std::size_t>(crowd.lastSize()));
        ASSERT_TRUE(zone.has_value()) << id;
        ASSERT_FALSE(zone->people.empty());
        std::size_t raised = 0;
        for (const auto& person : zone->people) raised += person.y > ground.getHeight(person.x, person.z) + 8.0f;
        EXPECT_GT(raised, zone->people.size() * 9 / 10) << id;
    }
}

}  // namespace
