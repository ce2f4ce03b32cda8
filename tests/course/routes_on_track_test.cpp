// Every shipped course folder, as the build wrote it: each race layout's reference points (its
// chute, its lap and the start of every race distance) lie between rails, a post on either side
// within reach of the track's edge (save where another track crosses or joins it, where the rails
// stand open) and none across the track, on ground that carries the track: the ground's height
// there is the point's, and a dirt layout's points are on its dirt. Nothing of the scenery but the
// obstacles stands on a track or by its rails, nor does any distance post.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/terrain/terrain_manager.h"
#include "tests/course/dirt_weight.h"
#include "tests/support/required_data.h"
#include "tests/terrain/memory_tile.h"
#include "tools/coursegen/course_catalogue.h"
#include "tools/coursegen/course_folder.h"

namespace {

using namespace course;
using namespace coursegen;
namespace fs = std::filesystem;

// A rail post counts as beside a point when it stands this far along the track or less (posts
// stand some 44 units apart) ...
constexpr double kAlongReach = 40.0;
// ... and no further out than this past the track's edge (the rail runs 4 outside it).
constexpr double kPastEdge = 20.0;

struct Post {
    double x, z;
};

// A layout's reference points and the count of them that make its track (the start points of
// its races follow).
struct Track {
    int course = 0;
    double half = 0.0;
    std::vector<RoutePoint> points;
    int trackPoints = 0;
};

// The track ends with the point that leads back to the lap; each start point after it leads on
// to the point ahead of it.
int trackPointCount(const std::vector<RoutePoint>& points) {
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i)
        if (points[static_cast<std::size_t>(i)].next == -1) return std::min(i + 2, static_cast<int>(points.size()));
    return static_cast<int>(points.size());
}

// Where another track (or another part of the same one) crosses or joins the point's, the rails
// stand open within this much more than the two half widths.
constexpr double kOpenReach = 60.0;
// Reference points this many or fewer apart are one stretch of the same track.
constexpr int kSameStretch = 50;

bool atCrossing(const Track& own, int index, const std::vector<Track>& tracks) {
    const RoutePoint& p = own.points[static_cast<std::size_t>(index)];
    // A start point stands on the stretch of the point it leads to.
    const int at = index >= own.trackPoints ? p.next : index;
    for (const Track& t : tracks)
        for (int j = 0; j < t.trackPoints; ++j) {
            if (&t == &own && std::abs(j - at) <= kSameStretch) continue;
            const RoutePoint& q = t.points[static_cast<std::size_t>(j)];
            if (std::hypot(q.x - p.x, q.z - p.z) > own.half + t.half + kOpenReach) continue;
            const double turn = std::fabs(std::remainder(q.heading - p.heading, 360.0));
            if (&t != &own && turn < 3.0) continue;  // a neighbouring lane alongside
            return true;
        }
    return false;
}

// A post this far inside the track's edge stands across the running line.
constexpr double kInsideEdge = 5.0;

// Whether a post stands beside the point on each of its sides.
struct Beside {
    bool left = false, right = false, across = false;
};
Beside railsBeside(const RoutePoint& p, double half, const std::vector<Post>& posts) {
    const double h = p.heading * 3.14159265358979 / 180.0;
    const double fx = std::sin(h), fz = std::cos(h);  // along the track
    const double sx = std::cos(h), sz = -std::sin(h);  // across it
    Beside b;
    for (const Post& q : posts) {
        const double dx = q.x - p.x, dz = q.z - p.z;
        if (std::hypot(dx, dz) < half - kInsideEdge) b.across = true;
        if (std::fabs(dx * fx + dz * fz) > kAlongReach) continue;
        const double across = dx * sx + dz * sz;
        if (std::fabs(across) > half + kPastEdge) continue;
        (across > 0.0 ? b.right : b.left) = true;
    }
    return b;
}

// The shipped courses with the gallops, or none when the build has not made their folders.
std::vector<CourseSpec> shippedCourses(const fs::path& courses) {
    std::vector<CourseSpec> specs = readAllRacecourses(std::string(CORVANEL_SOURCE_DIR) + "/data/db");
    for (const std::string& region : regionsOf(specs)) specs.push_back(gallopsCourse(region));
    if (specs.empty() || !fs::exists(courses / courseFolderName(specs.front()) / mapFileName(specs.front()))) return {};
    return specs;
}

bool loadMap(const CourseSpec& spec, const fs::path& folder, cCourseMap& map) {
    if (map.load("", (folder / mapFileName(spec)).string())) return true;
    ADD_FAILURE() << spec.region << " " << spec.name << ": the map does not load";
    return false;
}

// Every race layout of the course folder, from its reference points.
std::vector<Track> tracksOf(const CourseSpec& spec, const fs::path& folder) {
    std::vector<Track> tracks;
    for (const LayoutSpec& layout : spec.layouts) {
        // Every race distance starts on the layout's reference points, which any of them loads.
        cCourseRoute route;
        if (!loadRouteData(folder.string() + "/", layout.course, 1, 0, 0, route, nullptr, true)) {
            ADD_FAILURE() << spec.region << " " << spec.name << " layout " << layout.course << ": no mile route";
            continue;
        }
        tracks.push_back({layout.course, route.trackWidth() / 2.0, route.points(), trackPointCount(route.points())});
    }
    return tracks;
}

TEST(ShippedCourses, EveryRouteRunsBetweenRailsOnTheTrack) {
    const fs::path courses = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses";
    const std::vector<CourseSpec> specs = shippedCourses(courses);
    if (specs.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders under " << courses;

    int layoutsChecked = 0;
    for (const CourseSpec& spec : specs) {
        const fs::path folder = courses / courseFolderName(spec);
        cCourseMap map;
        if (!loadMap(spec, folder, map)) continue;
        std::vector<Post> posts;
        for (const RailSupportGroup& g : map.railSupportGroups())
            for (std::size_t i = 0; i + 5 <= g.values.size(); i += 5) posts.push_back({g.values[i], g.values[i + 2]});
        cTerrainManager ground((folder / "terrain").string().c_str(), false,
                               [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
        ASSERT_GT(ground.tileCount(), 0) << spec.name;

        const std::vector<Track> tracks = tracksOf(spec, folder);
        for (const Track& track : tracks) {
            ++layoutsChecked;
            const double half = track.half;
            const bool dirt = track.course == kDirt1 || track.course == kDirt2;
            int unrailed = 0, blocked = 0, offGround = 0, offDirt = 0, first = -1;
            for (int i = 0; i < static_cast<int>(track.points.size()); ++i) {
                const RoutePoint& p = track.points[static_cast<std::size_t>(i)];
                const Beside b = railsBeside(p, half, posts);
                const bool railed = (b.left && b.right) || atCrossing(track, i, tracks);
                const bool grounded = std::fabs(ground.getHeight(static_cast<float>(p.x), static_cast<float>(p.z)) - p.y) < 1.5;
                const bool onDirt = !dirt || coursetest::dirtWeightAt(ground, p.x, p.z) == 255;
                unrailed += railed ? 0 : 1;
                blocked += b.across ? 1 : 0;
                offGround += grounded ? 0 : 1;
                offDirt += onDirt ? 0 : 1;
                if (first < 0 && !(railed && !b.across && grounded && onDirt)) first = i;
            }
            if (first >= 0) {
                const RoutePoint& p = track.points[static_cast<std::size_t>(first)];
                ADD_FAILURE() << spec.region << " " << spec.name << " layout " << track.course << ": of "
                              << track.points.size() << " points " << unrailed << " without rails both sides, " << blocked
                              << " with a post on the track, "
                              << offGround << " off the ground, " << offDirt << " off the dirt; the first, point "
                              << first << ", at (" << p.x << ", " << p.z << ")";
            }
        }
    }
    EXPECT_GT(layoutsChecked, 100);
}

// Stands, buildings, the tote, floodlights, trees and hedges stand this far or more past the edge
// of every track, chutes included: off the running line and clear of the rails ...
constexpr double kSceneryPastEdge = 40.0;
// ... and the distance posts of every race this far or more: beside the rail.
constexpr double kPostPastEdge = 2.0;

// The nearest any point of the track comes to (x, z).
double nearestOf(const Track& t, double x, double z) {
    double nearest = 1e300;
    for (int i = 0; i < t.trackPoints; ++i) {
        const RoutePoint& p = t.points[static_cast<std::size_t>(i)];
        nearest = std::min(nearest, std::hypot(p.x - x, p.z - z));
    }
    return nearest;
}

// Keeps the posts the route files hand it.
struct PostScene : cRouteScene {
    void addPost(const PostRecord& p) override { posts.push_back(p); }
    void addBoard(const PostRecord&) override {}
    void addFencePlacement(int, const FencePlacement&) override {}
    std::vector<PostRecord> postRecords() const override { return posts; }
    std::vector<PostRecord> boardRecords() const override { return {}; }
    std::vector<FencePlacement> fencePlacements() const override { return {}; }
    std::vector<PostRecord> posts;
};

TEST(ShippedCourses, OnlyTheObstaclesStandOnATrack) {
    const fs::path courses = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses";
    const std::vector<CourseSpec> specs = shippedCourses(courses);
    if (specs.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders under " << courses;
    int placed = 0;
    for (const CourseSpec& spec : specs) {
        const fs::path folder = courses / courseFolderName(spec);
        cCourseMap map;
        if (!loadMap(spec, folder, map)) continue;
        const std::vector<Track> tracks = tracksOf(spec, folder);
        for (const EntityDef& e : map.entities()) {
            if (e.type == "fences") continue;
            ++placed;
            for (const Track& t : tracks)
                EXPECT_GE(nearestOf(t, e.x, e.z), t.half + kSceneryPastEdge)
                    << spec.region << " " << spec.name << ": " << e.file << " at (" << e.x << ", " << e.z << ") beside layout "
                    << t.course;
        }
        for (const LayoutSpec& layout : spec.layouts) {
            PostScene scene;
            cCourseRoute route;
            ASSERT_TRUE(loadRouteData(folder.string() + "/", layout.course, 2, 0, 0, route, &scene, false)) << spec.name;
            ASSERT_FALSE(scene.posts.empty()) << spec.name << " layout " << layout.course;
            for (const PostRecord& post : scene.posts)
                for (const Track& t : tracks)
                    EXPECT_GE(nearestOf(t, post.x, post.z), t.half + kPostPastEdge)
                        << spec.region << " " << spec.name << ": layout " << layout.course << "'s post " << post.kind << " at ("
                        << post.x << ", " << post.z << ") on layout " << t.course;
        }
    }
    EXPECT_GT(placed, 1000);
}

}  // namespace
