// The .map writer: what it writes reads back equal, its exact text for a small course, the ".bak"
// copy, a failed save that leaves the last good map, and the rails-folder helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace course;
namespace fs = std::filesystem;

// A course with something in every section the writer writes.
void fillCourse(cCourseMap& map) {
    map.setName("Testbury");
    map.setSky("3D/sky/day_clear1.jpg");
    map.setOverlay("overlay.png", 0.25f);
    map.terrainPieces().push_back({"0.k3d", 1.5f, 2.0f, -3.0f});
    // Layouts 0 and 7 are filled and those between them left empty, so the reader has to go by the
    // course number in the text and not by the order of the sections.
    map.setEndPoint(0, 40);
    // Layout 7 is left at its default hand, so the comparison covers both hands.
    map.setLeftHanded(0, true);
    // A wrap of -1 means none and gets no tag; 1 is written out. The coordinates are short
    // decimals such as 2.5, which six decimal places hold without loss.
    map.waypoints(0) = {{0.0f, 1.0f, 0.0f, -1}, {0.0f, 1.0f, 100.0f, 1}, {50.0f, 2.5f, 150.0f, -1}};
    map.setEndPoint(7, 3);
    map.waypoints(7) = {{5.0f, 0.0f, 5.0f, -1}};
    // Bend markers go only to layout 0 and align markers only to layout 7, so a marker read into
    // the wrong layout shows up as a wrong count.
    map.bendMarkers(0) = {{12, 1.0f, 0.0f, 2.0f}, {30, 3.0f, 0.0f, 4.0f}};
    map.alignMarkers(7) = {{4, 2, 1.0f, 1.0f, 1.0f}, {9, 2, 2.0f, 2.0f, 2.0f}};
    map.coneMarkerSets().push_back({3, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 90}});
    map.railMarkerSets().push_back({true, 1, {1, 2, 3, 4, 5, 6}});
    // Differs from the set above in join, side and number of coordinates, so a value carried over
    // from one set to the next would be noticed.
    map.railMarkerSets().push_back({false, 0, {7, 8, 9}});
    map.rails().push_back({"1_0_rail.k3d", {3, 4}});
    // A rail without terrain numbers must read back with an empty list and not inherit 3 and 4
    // from the rail before it.
    map.rails().push_back({"1_1_rail.k3d", {}});
    // The group number comes first, then the centre's x, y and z, then ten values kept as one
    // block.
    map.railSupportGroups().push_back({2, 1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1}});
    CrowdMarkerSet crowd;
    crowd.type = "sprites";
    crowd.id = "zone-1";
    crowd.points = {1, 2, 3, 4, 5, 6};
    crowd.terrain = {4, 0, 9};
    map.crowdMarkerSets().push_back(crowd);
    EntityDef stand;
    stand.type = "stands";
    stand.file = "3D/entities/stands/grandstand_large.k3d";
    stand.dataFile = "stand.txt";
    // The stand carries the links, data file and terrain numbers, while the fence below carries
    // the unique id and courses. Between them the optional entity fields are covered.
    stand.links = {"a", "b"};
    stand.x = 10, stand.y = 0.5f, stand.z = -20;
    stand.scaleX = stand.scaleY = stand.scaleZ = 1.25f;
    stand.angleY = 90;
    stand.onTerrain = false;
    stand.terrain = {0, 1};
    map.entities().push_back(stand);
    EntityDef fence;
    fence.type = "fences";
    fence.file = "3D/entities/fences/Fence module 04.k3d";
    fence.x = 0.0f, fence.z = 60.0f;
    fence.scaleX = fence.scaleY = fence.scaleZ = 1.0f;
    fence.uniqueId = 7;
    fence.courses = {0, 1};
    map.entities().push_back(fence);
    map.lights().push_back({1, 2, 3, 45, 10, 20});
}

class MapWriter : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string path(const char* name = "Testbury.map") const { return dir.file(name).string(); }
};

TEST_F(MapWriter, WrittenMapReadsBackEqual) {
    cCourseMap written;
    fillCourse(written);
    ASSERT_TRUE(written.save(path()));
    // Saving also makes the map count as loaded and takes the folder of the saved file as its own,
    // without a load in between.
    EXPECT_TRUE(written.isLoaded());
    EXPECT_EQ(written.folder(), dir.prefix());
    EXPECT_EQ(written.loadFolder(), dir.prefix());

    cCourseMap read;
    ASSERT_TRUE(read.load("", path()));
    EXPECT_EQ(read.name(), "Testbury");
    EXPECT_EQ(read.version(), 1);
    EXPECT_EQ(read.sky(), written.sky());
    EXPECT_EQ(read.overlay(), "overlay.png");
    EXPECT_FLOAT_EQ(read.overlayAlpha(), 0.25f);
    ASSERT_EQ(read.terrainPieceCount(), 1);
    EXPECT_EQ(read.terrainPiece(0).file, "0.k3d");
    EXPECT_FLOAT_EQ(read.terrainPiece(0).z, -3.0f);
    // Never a top-level course tag.
    EXPECT_EQ(read.courseText(), "");

    for (int c : {0, 7}) {
        EXPECT_EQ(read.endPoint(c), written.endPoint(c)) << c;
        EXPECT_EQ(read.leftHanded(c), written.leftHanded(c)) << c;
        // This has to be fatal: the loop below indexes both maps by the read count, and a longer
        // read list would run past the written one.
        ASSERT_EQ(read.waypointCount(c), written.waypointCount(c)) << c;
        for (int i = 0; i < read.waypointCount(c); ++i) {
            EXPECT_FLOAT_EQ(read.waypoint(c, i).x, written.waypoint(c, i).x);
            EXPECT_FLOAT_EQ(read.waypoint(c, i).y, written.waypoint(c, i).y);
            EXPECT_FLOAT_EQ(read.waypoint(c, i).z, written.waypoint(c, i).z);
            EXPECT_EQ(read.waypoint(c, i).wrap, written.waypoint(c, i).wrap);
        }
    }
    ASSERT_EQ(read.bendMarkerCount(0), 2);
    EXPECT_EQ(read.bendMarker(0, 0).index, 12);
    EXPECT_EQ(read.bendMarker(0, 1).index, 30);
    EXPECT_FLOAT_EQ(read.bendMarker(0, 1).z, 4.0f);
    ASSERT_EQ(read.alignMarkerCount(7), 2);
    EXPECT_EQ(read.alignMarker(7, 1).index, 9);
    EXPECT_EQ(read.alignMarker(7, 1).type, 2);
    // Layout 0 was given no align markers, so those of layout 7 must not appear here.
    EXPECT_EQ(read.alignMarkerCount(0), 0);

    ASSERT_EQ(read.coneMarkerSets().size(), 1u);
    EXPECT_EQ(read.coneMarkerSets()[0].course, 3);
    // Whole vectors are compared, so the length and order of the points count as well as their
    // values.
    EXPECT_EQ(read.coneMarkerSets()[0].points, written.coneMarkerSets()[0].points);
    EXPECT_EQ(read.coneMarkerSets()[0].cones, written.coneMarkerSets()[0].cones);
    ASSERT_EQ(read.railMarkerSetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.railMarkerSet(i).join, written.railMarkerSet(i).join);
        EXPECT_EQ(read.railMarkerSet(i).side, written.railMarkerSet(i).side);
        EXPECT_EQ(read.railMarkerSet(i).coordinates, written.railMarkerSet(i).coordinates);
    }
    ASSERT_EQ(read.rails().size(), 2u);
    EXPECT_EQ(read.rails()[0].file, "1_0_rail.k3d");
    EXPECT_EQ(read.rails()[0].terrain, (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(read.rails()[1].terrain.empty());
    ASSERT_EQ(read.railSupportGroups().size(), 1u);
    EXPECT_EQ(read.railSupportGroups()[0].group, 2);
    EXPECT_FLOAT_EQ(read.railSupportGroups()[0].centreZ, 3.0f);
    EXPECT_EQ(read.railSupportGroups()[0].values, written.railSupportGroups()[0].values);
    ASSERT_EQ(read.crowdMarkerSetCount(), 1);
    EXPECT_EQ(read.crowdMarkerSet(0).id, "zone-1");
    EXPECT_EQ(read.crowdMarkerSet(0).type, "sprites");
    EXPECT_EQ(read.crowdMarkerSet(0).points, written.crowdMarkerSet(0).points);
    EXPECT_EQ(read.crowdMarkerSet(0).terrain, written.crowdMarkerSet(0).terrain);

    ASSERT_EQ(read.entityCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const EntityDef& a = read.entity(i);
        const EntityDef& b = written.entity(i);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.file, b.file);
        EXPECT_EQ(a.dataFile, b.dataFile);
        EXPECT_EQ(a.links, b.links);
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.z, b.z);
        // Both entities use one scale for all three axes, so y stands for x and z here.
        EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
        EXPECT_FLOAT_EQ(a.angleY, b.angleY);
        EXPECT_EQ(a.onTerrain, b.onTerrain);
        EXPECT_EQ(a.terrain, b.terrain);
        EXPECT_EQ(a.courses, b.courses);
    }
    // The unique id is kept for fences only.
    EXPECT_EQ(read.entity(1).uniqueId, 7);
    ASSERT_EQ(read.lights().size(), 1u);
    EXPECT_FLOAT_EQ(read.lights()[0].angle, 45.0f);
    EXPECT_FLOAT_EQ(read.lights()[0].height, 20.0f);
}

TEST_F(MapWriter, WritesTheTagTextLineByLine) {
    cCourseMap map;
    map.setSky("sky.jpg");
    // Only the end point is set for layout 1. The hand is left alone and comes out as "right".
    map.setEndPoint(1, 5);
    map.waypoints(1) = {{1.0f, 0.0f, 2.0f, -1}, {3.0f, 0.5f, 4.0f, 1}};
    EntityDef tree;
    tree.type = "trees";
    tree.file = "3D/entities/trees/oak.k3d";
    tree.scaleX = tree.scaleY = tree.scaleZ = 1.0f;
    // The list is written with a blank after its number, which is why the expected text has "2 "
    // before the closing tag.
    tree.courses = {2};
    map.entities().push_back(tree);
    ASSERT_TRUE(map.save(path()));
    // Sections with nothing in them are left out, yet an entity's data file tag is written even
    // when empty. Lines end in a carriage return and line feed, and tabs appear only inside the
    // entities.
    const std::string expected =
        "<name>zn6</name>\r\n"
        "<version>1</version>\r\n"
        "<sky>sky.jpg</sky>\r\n"
        "<waypoints>\r\n"
        "<wp><course>1</course><end point>5</end point><hand>right</hand></wp>\r\n"
        "<wp><x>1.000000</x><y>0.000000</y><z>2.000000</z></wp>\r\n"
        "<wp><x>3.000000</x><y>0.500000</y><z>4.000000</z><wrap>1</wrap></wp>\r\n"
        "</waypoints>\r\n"
        "<entities>\r\n"
        "\t<entity>\r\n"
        "\t\t<file>3D/entities/trees/oak.k3d</file>\r\n"
        "\t\t<data file></data file>\r\n"
        "\t\t<type>trees</type>\r\n"
        "\t\t<x>0.000000</x>\r\n\t\t<y>0.000000</y>\r\n\t\t<z>0.000000</z>\r\n"
        "\t\t<scale x>1.000000</scale x>\r\n\t\t<scale y>1.000000</scale y>\r\n\t\t<scale z>1.000000</scale z>\r\n"
        "\t\t<angle x>0.000000</angle x>\r\n\t\t<angle y>0.000000</angle y>\r\n\t\t<angle z>0.000000</angle z>\r\n"
        "\t\t<courses>2 </courses>\r\n"
        "\t</entity>\r\n"
        "</entities>\r\n";
    // The whole file is compared, so an added tag, a changed order or another number format fails
    // here even where the reader would accept it.
    EXPECT_EQ(testsupport::readFile(path()), expected);
}

TEST_F(MapWriter, FencePointsComeFromTheRouteNearTheFenceEntities) {
    cCourseMap map;
    fillCourse(map);
    // Layout 3 gets fence points but no route below, so these must pass through the save
    // untouched.
    map.fences(3) = {99};
    std::vector<RoutePoint> points(20);
    // The points lie 12 apart along z, from 0 to 228. Point 2 at z 24 is 36 away from the fence at
    // z 60, just outside the reach of 35; point 3 at z 36 is 24 away and is the first inside it.
    for (std::size_t i = 0; i < points.size(); ++i) points[i].z = static_cast<double>(i) * 12.0;
    // A second fence far from every point adds nothing.
    EntityDef far = map.entities()[1];
    far.x = 500.0f;
    // far is a copy and not a reference into the list, so it stays valid if push_back moves the
    // entities.
    map.entities().push_back(far);
    cCourseMap::LayoutRoutes routes{};
    // The other slots stay null from the empty braces, which marks those layouts as having no
    // route. The slot holds only a pointer, so points must live until save returns.
    routes[0] = &points;
    ASSERT_TRUE(map.save(path(), &routes));
    cCourseMap read;
    ASSERT_TRUE(read.load("", path()));
    // The fence at z 60 is within 35 of point 3 (z 36) first.
    EXPECT_EQ(read.fences(0), (std::vector<std::int32_t>{3}));
    // A layout without a route keeps the fence points it was read with.
    EXPECT_EQ(read.fences(3), (std::vector<std::int32_t>{99}));
}

TEST_F(MapWriter, KeepsTheLastMapAsBak) {
    cCourseMap map;
    fillCourse(map);
    ASSERT_TRUE(map.save(path()));
    // A new course makes no copy.
    EXPECT_FALSE(fs::exists(dir.file("Testbury.bak")));
    // Read before the next save, as that save replaces the file whose text is needed for
    // comparison.
    const std::string first = testsupport::readFile(path());
    map.setName("Second");
    ASSERT_TRUE(map.save(path()));
    EXPECT_EQ(testsupport::readFile(dir.file("Testbury.bak")), first);
    map.setName("Third");
    // The name has changed in memory only. The file still holds the map called "Second", which is
    // what the next save must keep as the copy.
    const std::string second = testsupport::readFile(path());
    ASSERT_TRUE(map.save(path()));
    // Only one generation is kept: the copy now holds the second map, and the first is gone.
    EXPECT_EQ(testsupport::readFile(dir.file("Testbury.bak")), second);
    // The map is written to a side file first, and a successful save must not leave that behind.
    EXPECT_FALSE(fs::exists(path() + ".tmp"));
}

TEST_F(MapWriter, AFailedSaveLeavesTheOldMap) {
    cCourseMap map;
    fillCourse(map);
    ASSERT_TRUE(map.save(path()));
    const std::string good = testsupport::readFile(path());
    // Gives the map something new to write. With the old name, a save that did overwrite the file
    // would produce the same text and go unnoticed.
    map.setName("Changed");
    // The side file cannot be made: the save fails and the map stays as it was.
    fs::create_directory(path() + ".tmp");
    // A folder now has the side file's name, so it cannot be opened for writing, and the save has
    // to give up before it touches the real map.
    EXPECT_FALSE(map.save(path()));
    EXPECT_EQ(testsupport::readFile(path()), good);
    // An empty path gives the writer no file to make, so the save reports failure.
    EXPECT_FALSE(cCourseMap().save(""));
}

TEST_F(MapWriter, ASaveIntoAReadOnlyFolderLeavesTheOldMap) {
    // Folder permissions do not hold back the superuser, so the save would succeed and the test
    // would fail for the wrong reason.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    const fs::path folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string file = (folder / "Testbury.map").string();
    cCourseMap map;
    fillCourse(map);
    // Saved while the folder is still writable, so there is a good map to lose.
    ASSERT_TRUE(map.save(file));
    const std::string good = testsupport::readFile(file);
    // Without write permission no file can be created or renamed in the folder. The execute bit
    // stays, as the files inside could not be reached without it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    map.setName("Changed");
    // Not fatal on purpose: the permissions must be given back below even when this check fails,
    // or the temporary folder could not be emptied.
    EXPECT_FALSE(map.save(file));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(testsupport::readFile(file), good);
}

TEST_F(MapWriter, CleansAndScansTheRailsFolder) {
    const fs::path rails = dir.file("rails");
    fs::create_directories(rails / "1" / "a");
    testsupport::writeFile(rails / "_rails.dat", "pack");
    testsupport::writeFile(rails / "1" / "1_0_rail.k3d", "r");
    // This centre lies directly in the numbered folder, while the one below lies in a subfolder.
    // Only the subfolder's is expected in railCentres, so the zeros here must not turn up.
    testsupport::writeFile(rails / "1" / "centre.txt", "0\n0\n0\n");
    testsupport::writeFile(rails / "1" / "a" / "centre.txt", "1.5\n2\n-3\n");
    testsupport::writeFile(rails / "1" / "a" / "post.k3d", "p");

    cCourseMap map;
    // Takes the course folder and finds "rails" beneath it, so the caller does not add that part.
    ASSERT_TRUE(map.scanRailsFolder(dir.path().string()));
    ASSERT_EQ(map.railFolderFiles().size(), 1u);
    // Only the rail model of folder 1 is listed. centre.txt beside it is left out, and post.k3d
    // appears with its subfolder's centre instead.
    EXPECT_EQ(map.railFolderFiles()[0], (std::vector<std::string>{"1_0_rail.k3d"}));
    ASSERT_EQ(map.railCentres().size(), 1u);
    // The three lines of centre.txt are x, y and z in that order, so 1.5 and -3 are its first and
    // last lines.
    EXPECT_FLOAT_EQ(map.railCentres()[0].x, 1.5f);
    EXPECT_FLOAT_EQ(map.railCentres()[0].z, -3.0f);
    EXPECT_EQ(map.railCentres()[0].files, (std::vector<std::string>{"post.k3d"}));
    EXPECT_FALSE(map.scanRailsFolder(dir.file("missing").string()));

    // Without a course folder there is nothing to clean.
    EXPECT_FALSE(map.cleanRailsFolder(false));
    // Scanning did not give the map a folder, which is why the clean above was refused. This takes
    // it from a map path, and no file of that name has been written here.
    map.setFolderFromPath(path());
    // With false, the numbered folders go and the pack file at the top of the rails folder stays.
    // With true, as below, the rails folder itself is removed.
    ASSERT_TRUE(map.cleanRailsFolder(false));
    EXPECT_TRUE(fs::exists(rails / "_rails.dat"));
    EXPECT_FALSE(fs::exists(rails / "1"));
    ASSERT_TRUE(map.cleanRailsFolder(true));
    EXPECT_FALSE(fs::exists(rails));
}

}  // namespace
