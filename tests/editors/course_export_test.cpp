// The course export: the terrain tiles under objects, the end-chute joins, the fast export's
// lists, and a full export of a shipped course read back by the race view's route loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "tests/editors/course_editor_fixture.h"

namespace {

using editortest::CourseEditorTest;
namespace fs = std::filesystem;

// The position is the middle of the box, so a width of 10 at x = 1000 reaches from 995 to 1005.
// The angle is a turn about the y axis in degrees. The caller has the object's number and deletes
// the box if it must not outlive its case.
int box(float w, float h, float d, float x, float y, float z, float angleY = 0.0f) {
    const int object = objectFreeNumber();
    EXPECT_TRUE(objectMakeBox(object, w, h, d));
    objectPosition(object, x, y, z);
    objectRotate(object, 0.0f, angleY, 0.0f);
    return object;
}

// Two points on a line along z. End index 1 makes the second the finish, so straightRoute(0, 100)
// starts at z = 0 and ends at z = 100, and the gap to another route can be read off the numbers.
std::unique_ptr<course::cCourseRoute> straightRoute(float z0, float z1) {
    auto route = std::make_unique<course::cCourseRoute>();
    for (const float z : {z0, z1}) {
        course::RoutePoint p;
        p.z = z;
        route->points().push_back(p);
    }
    route->setEndIndex(1);
    return route;
}

using CourseExport = CourseEditorTest;

// The tile list follows the box's eight corners but names a tile once, at the first corner that
// falls in it. A corner off the ground counts as tile -1 and is listed like the others.
TEST_F(CourseExport, ObjectTilesFollowTheBoxCornersInOrder) {
    // Two tiles of 1000 side by side from x = 0.
    editor_->terrain = makeEditedFlatGround(2, 1, 2000.0f, 1000.0f);
    // The width runs along x before the turn; x is the box's middle. Height and depth stay 10 in
    // every case.
    struct Case {
        const char* what;
        float width, x, angle;
        std::vector<int32_t> tiles;
    };
    // Tile 0 covers x from 0 to 1000 and tile 1 from 1000 to 2000. At 1998 the corners are at 1993
    // and 2003, which gives 1, then -1. The box 100 wide at 960 reaches 1010 and touches both
    // tiles; turned by 90 degrees its depth of 10 lies along x, from 955 to 965, and it stays in
    // tile 0.
    const Case cases[] = {
        {"inside the first tile", 10, 500, 0, {0}},
        {"across the seam: the min-x corners first", 10, 1000, 0, {0, 1}},
        {"outside every tile", 10, 5000, 0, {-1}},
        {"half off the far edge", 10, 1998, 0, {1, -1}},
        {"long in x, turned along z: one tile", 100, 960, 90, {0}},
        {"long in x, not turned: both", 100, 960, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        const int object = box(c.width, 10, 10, c.x, 0, 500, c.angle);
        EXPECT_EQ(editor_->objectTiles(object, false), c.tiles) << c.what;
        // The second argument makes no difference to these boxes: both values must give the same
        // list in the same order.
        EXPECT_EQ(editor_->objectTiles(object, true), c.tiles) << c.what;
        objectDelete(object);
    }
    // An instance measures with its model's box; the model may stand anywhere.
    const int model = box(10, 10, 10, 5000, 0, 0);
    const int instance = objectFreeNumber();
    ASSERT_TRUE(objectInstance(instance, model));
    objectPosition(instance, 1000, 0, 500);
    // The model stands at x = 5000, off the ground, so measuring there would give -1. The seam's
    // two tiles show that the instance's own position is used with the model's size.
    EXPECT_EQ(editor_->objectTiles(instance, false), (std::vector<int32_t>{0, 1}));
    // An empty list means there was nothing to measure, which differs from a list holding -1 for
    // an object that stands off the ground.
    EXPECT_TRUE(editor_->objectTiles(12345, false).empty()) << "no such object";

    std::vector<float> corners;
    const int unturned = box(2, 4, 6, 10, 20, 30);
    editor_->boxCorners(unturned, corners);
    // Eight corners of three floats, minimum before maximum: z changes fastest, then x, then y.
    // The box 2 by 4 by 6 at (10, 20, 30) gives x 9 and 11, y 18 and 22, z 27 and 33. The tile
    // lists depend on this order.
    const std::vector<float> expected = {9, 18, 27, 9, 18, 33, 11, 18, 27, 11, 18, 33,
                                         9, 22, 27, 9, 22, 33, 11, 22, 27, 11, 22, 33};
    ASSERT_EQ(corners.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(corners[i], expected[i], 1e-4f) << i;
}

// The distance is taken from the course's finish to the chute's first point, and the limit itself
// is outside. The steps build on each other, each adding or replacing one slot's route.
TEST_F(CourseExport, ACourseJoinsAChuteCloserThanThirtyUnits) {
    EXPECT_FALSE(editor_->joinsEndChute(0)) << "no routes";
    editor_->courses[0].route = straightRoute(0, 100);
    EXPECT_FALSE(editor_->joinsEndChute(0)) << "no chute route";
    // A route object may exist with no points, so the join has to look at the point count before
    // it reads a first point.
    editor_->courses[kSlotEndChute].route = std::make_unique<course::cCourseRoute>();
    EXPECT_FALSE(editor_->joinsEndChute(0)) << "a chute without points";
    editor_->courses[kSlotEndChute].route = straightRoute(130, 200);
    EXPECT_FALSE(editor_->joinsEndChute(0)) << "exactly 30 from the finish";
    // The finish is at z = 100, so a start at 129.9 leaves a gap of 29.9, just under the limit,
    // where 130 left exactly 30.
    editor_->courses[kSlotEndChute].route = straightRoute(129.9f, 200);
    EXPECT_TRUE(editor_->joinsEndChute(0));
    // Each chute slot is judged by itself: the first chute joins by now, while the second still
    // has no route.
    EXPECT_FALSE(editor_->joinsCourse(0, kSlotEndChute2));
    editor_->courses[kSlotEndChute2].route = straightRoute(110, 300);
    EXPECT_TRUE(editor_->joinsCourse(0, kSlotEndChute2));
    EXPECT_FALSE(editor_->joinsCourse(5, kSlotEndChute2)) << "a slot without a route";
}

// The second argument of exportCourse is false here and true in the full exports below. The fast
// form refreshes the tiles of trees and rails in memory and leaves the db folder as it was.
TEST_F(CourseExport, AFastExportRecordsTilesAndWritesNoRouteData) {
    const fs::path folder = temp_.path() / "course";
    fs::create_directories(folder / "db");
    testsupport::writeFile(folder / "db" / "keep.dat", "old");
    // The export's data folder is derived from the map's path, so this has to come before
    // exportCourse.
    editor_->courseMap.setFolderFromPath((folder / "test.map").string());
    EXPECT_EQ(editor_->dataFolder(), folder.string() + "/db");
    editor_->terrain = makeEditedFlatGround(2, 1, 2000.0f, 1000.0f);
    const char* model = "3D/entities/track/Floodlight 01.k3d";
    course::PlacedEntity* tree = editor_->addEntity(model, "", "trees");
    course::PlacedEntity* stand = editor_->addEntity(model, "", "stands");
    ASSERT_TRUE(tree && stand);
    objectPosition(tree->object(), 300, 0, 300);
    // Tile 7 does not exist on a ground of two tiles, and course 3 is as arbitrary. Whatever still
    // holds these values after the export was left alone; the tree must lose both and the stand
    // keep both.
    tree->terrainTiles = {7};
    tree->courses = {3};
    stand->terrainTiles = {7};
    stand->courses = {3};
    // A rail from the first tile off the ground's far edge.
    auto* rails = new course::cRailMarkers(editor_->terrain.get());
    // The ground ends at x = 2000, so two markers stand on it and two beyond it. The rail's
    // supports then fall on both sides of the edge.
    for (const float x : {1500.0f, 1800.0f, 2100.0f, 2400.0f}) rails->addMarker(x, 0, 500);
    editor_->railSets.push_back(rails);

    editor_->exportCourse(true, false);
    EXPECT_EQ(tree->terrainTiles, std::vector<int32_t>{0});
    EXPECT_TRUE(tree->courses.empty());
    EXPECT_EQ(stand->terrainTiles, std::vector<int32_t>{7});
    EXPECT_EQ(stand->courses, std::vector<int32_t>{3});
    std::vector<std::string> data;
    for (const auto& e : fs::directory_iterator(folder / "db")) data.push_back(e.path().filename().string());
    EXPECT_EQ(data, std::vector<std::string>{"keep.dat"});

    const course::cRailGroup* group = rails->group();
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->rails.empty());
    // The tile list runs parallel to the rails, one entry for each; the supports below keep the
    // same rule within their group.
    EXPECT_EQ(group->railTerrain.size(), group->rails.size());
    bool outside = false, inside = false;
    for (const course::SupportGroup& supports : group->supportGroups) {
        EXPECT_EQ(supports.terrain.size(), supports.supports.size());
        // The conditional picks which of the two flags is set, so one pass finds out whether both
        // kinds of support occur.
        for (int32_t tile : supports.terrain) (tile == -1 ? outside : inside) = true;
    }
    EXPECT_TRUE(outside) << "supports past the edge record -1";
    EXPECT_TRUE(inside);
}

// The posts and boards a variant file gives the race view's scene.
class CountingScene : public course::cRouteScene {
public:
    // Counting is enough for the check on the posts; fence placements are dropped and the record
    // queries answer with empty lists.
    void addPost(const course::PostRecord&) override { ++posts; }
    void addBoard(const course::PostRecord&) override { ++boards; }
    void addFencePlacement(int, const course::FencePlacement&) override {}
    std::vector<course::PostRecord> postRecords() const override { return {}; }
    std::vector<course::PostRecord> boardRecords() const override { return {}; }
    std::vector<course::FencePlacement> fencePlacements() const override { return {}; }
    int posts = 0, boards = 0;
};

// The bytes are copied out because the file object ends with the call. A name the pack lacks gives
// an empty vector, so callers test for absence with empty().
std::vector<std::uint8_t> packed(K3D::cFilePack& pack, const char* name) {
    K3D::cFileData file;
    if (!file.loadFrom(&pack, name)) return {};
    return std::vector<std::uint8_t>(file.data(), file.data() + file.size());
}

// A full export turns the routes into binary files inside one pack. The test reads that pack
// twice, byte by byte for the layout and then through the route loader, so a change of format has
// to be made on both sides.
TEST_F(CourseExport, AFullExportWritesTheRouteDataTheRaceViewLoads) {
    const fs::path folder = copyCourse("GB_Windsor");
    if (folder.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses";
    // With the shipped pack gone, the one found later must come from this export. The stale file
    // shows that loose files are cleared from db and not packed.
    fs::remove(folder / "db" / "_data.dat");
    testsupport::writeFile(folder / "db" / "stale.dat", "old");
    editor_->loadMap((folder / "Windsor.map").string().c_str());
    // An end chute whose first point lies 5 units past the flat course's finish.
    ASSERT_NE(editor_->courses[0].route, nullptr);
    float fx = 0, fy = 0, fz = 0, heading = 0;
    editor_->courses[0].route->getEndPoint(fx, fy, fz, heading);
    auto chute = std::make_unique<course::cCourseRoute>();
    for (int i = 0; i < 3; ++i) {
        // The chute is filled by hand, waypoints and route points alike, since no build step runs
        // on it. It lies 5 units from the finish along x, well within the joining distance of 30.
        chute->addWaypoint(fx + 5.0f, fy, fz + 100.0f * static_cast<float>(i));
        course::RoutePoint p;
        p.x = fx + 5.0;
        p.y = fy;
        p.z = fz + 100.0 * i;
        chute->points().push_back(p);
    }
    editor_->courses[kSlotEndChute].route = std::move(chute);
    ASSERT_TRUE(editor_->joinsEndChute(0));
    ASSERT_FALSE(editor_->joinsEndChute(kSlotParade));
    editor_->exportCourse(true, true);

    // Only the pack is left in db.
    std::vector<std::string> data;
    for (const auto& e : fs::directory_iterator(folder / "db")) data.push_back(e.path().filename().string());
    EXPECT_EQ(data, std::vector<std::string>{"_data.dat"});
    K3D::cFilePack pack;
    ASSERT_TRUE(pack.open((folder / "db" / "_data.dat").string().c_str()));
    EXPECT_TRUE(packed(pack, "stale.dat").empty());
    for (const char* name : {"references1.dat", "width1.dat", "references11.dat", "width11.dat", "parade.dat",
                             "1_0_5_0.dat", "1_0_5_55.dat", "1_1_0_0.dat", "1_4_4_0.dat", "11_0_5_0.dat"})
        EXPECT_FALSE(packed(pack, name).empty()) << name;
    for (const char* name : {"11_0_5_55.dat", "references2.dat", "references13.dat", "12_0_5_0.dat"})
        EXPECT_TRUE(packed(pack, name).empty()) << name;

    // The flat course's points run into the chute's three; the parade's have no sub-route.
    auto subRouteOf = [&](const char* name) {
        const std::vector<std::uint8_t> bytes = packed(pack, name);
        int32_t n = 0, flag = -1, sub = 0;
        if (bytes.size() < 8) return std::pair{-1, 0};
        std::memcpy(&n, bytes.data(), 4);
        // The file is a count, that many records of 56 bytes, then a flag; flag 1 is followed by a
        // second count and its records. With 100 points the flag is at byte 5604, and a sub-route
        // of 3 makes the file 5604 + 4 + 4 + 168 = 5780 bytes. Each read is preceded by a length
        // check, and a short file returns -1.
        const std::size_t at = 4 + 56 * static_cast<std::size_t>(n);
        if (bytes.size() < at + 4) return std::pair{-1, 0};
        std::memcpy(&flag, bytes.data() + at, 4);
        if (flag == 1 && bytes.size() >= at + 8) std::memcpy(&sub, bytes.data() + at + 4, 4);
        EXPECT_EQ(bytes.size(), at + 4 + (flag == 1 ? 4 + 56 * static_cast<std::size_t>(sub) : 0)) << name;
        return std::pair{flag, sub};
    };
    EXPECT_EQ(subRouteOf("references1.dat"), (std::pair{1, 3}));
    EXPECT_EQ(subRouteOf("references11.dat"), (std::pair{0, 0}));

    // The widths: the smallest first, then one per point that saw a rail post.
    const std::vector<std::uint8_t> widths = packed(pack, "width1.dat");
    ASSERT_GE(widths.size(), 8u);
    float smallest = 0;
    int32_t count = 0;
    std::memcpy(&smallest, widths.data(), 4);
    std::memcpy(&count, widths.data() + 4, 4);
    // The size must agree with the count before the loop, which reads at offsets computed from
    // that count.
    ASSERT_EQ(widths.size(), 8u + 4u * static_cast<std::size_t>(count));
    ASSERT_GT(count, 0) << "the route sees Windsor's rails";
    float least = 1e30f;
    for (int32_t i = 0; i < count; ++i) {
        float w = 0;
        std::memcpy(&w, widths.data() + 8 + 4 * i, 4);
        EXPECT_GT(w, 0.0f);
        EXPECT_LT(w, 500.0f);
        least = std::min(least, w);
    }
    EXPECT_FLOAT_EQ(smallest, least);

    // The race view reads a race of a mile from the pack.
    const fs::path before = fs::current_path();
    fs::current_path("/");
    course::cCourseRoute route;
    CountingScene scene;
    const bool loaded = course::loadRouteData(folder.string() + "/", 1, 1, 0, 0, route, &scene, false);
    // The folder is restored before the assertion, because a failing ASSERT leaves the test at
    // once and later tests would start in the wrong place.
    fs::current_path(before);
    ASSERT_TRUE(loaded);
    EXPECT_GT(route.pointCount(), 100);
    ASSERT_NE(route.subRoute(), nullptr);
    EXPECT_EQ(route.subRoute()->pointCount(), 3);
    // The loader must hand over as many widths as the count read from width1.dat above.
    EXPECT_EQ(static_cast<int32_t>(route.pointWidths().size()), count);
    // A mile is 5280 feet; the tolerance of 60 allows for a race distance that does not come out
    // exact.
    EXPECT_NEAR(course::scaleDistance(route.raceDistance()), 5280.0, 60.0);
    // The finishing post and the furlong posts of the mile, two of each beside the rails.
    EXPECT_GE(scene.posts, 8);

    // The saved map holds the tiles the export recorded.
    course::cCourseMap saved;
    // This test calls no save of its own, so the map read here is what the export left on disk.
    ASSERT_TRUE(saved.load("", (folder / "Windsor.map").string()));
    int trees = 0;
    for (int i = 0; i < saved.entityCount(); ++i) {
        if (saved.entity(i).type != "trees") continue;
        ++trees;
        EXPECT_FALSE(saved.entity(i).terrain.empty()) << i;
        // Trees must stand on the ground, so -1 is refused for them; rails and crowd markers below
        // need only a list that is not empty.
        for (int32_t tile : saved.entity(i).terrain) EXPECT_GE(tile, 0);
    }
    EXPECT_GT(trees, 0);
    ASSERT_FALSE(saved.rails().empty());
    for (const course::RailDef& rail : saved.rails()) EXPECT_FALSE(rail.terrain.empty()) << rail.file;
    ASSERT_GT(saved.crowdMarkerSetCount(), 0);
    for (int i = 0; i < saved.crowdMarkerSetCount(); ++i) EXPECT_FALSE(saved.crowdMarkerSet(i).terrain.empty()) << i;
}

}  // namespace

namespace {

TEST_F(CourseExport, AFullExportListsTheCoursesThatJumpEachFence) {
    const fs::path folder = copyCourse("GB_Plumpton");
    if (folder.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses";
    std::string map;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".map") map = e.path().string();
    editor_->loadMap(map.c_str());
    int fences = 0;
    // Every fence starts with a course that the check at the end does not accept, so the export
    // has to replace the list and not add to it. The comma keeps the count under the same
    // condition.
    for (const auto& entity : editor_->entities)
        if (entity->type == "fences") entity->courses = {kSlotParade}, ++fences;
    // Without a fence the loop below would check nothing and still pass.
    ASSERT_GT(fences, 0);
    editor_->exportCourse(true, true);
    // Hurdles 1 and jumps 1 run here; every fence is jumped, each course listed once.
    for (const auto& entity : editor_->entities) {
        if (entity->type != "fences") continue;
        std::vector<int32_t> courses = entity->courses;
        EXPECT_FALSE(courses.empty()) << entity->uniqueId;
        // Sorting brings equal numbers together for adjacent_find; it works on a copy, so the
        // entity's own list keeps its order.
        std::sort(courses.begin(), courses.end());
        EXPECT_EQ(std::adjacent_find(courses.begin(), courses.end()), courses.end()) << entity->uniqueId;
        for (int32_t c : courses) EXPECT_TRUE(c == 5 || c == 7) << entity->uniqueId << ": " << c;
    }
}

}  // namespace
