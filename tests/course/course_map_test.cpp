// The .map reader over hand-written course files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "course/map/course_map.h"
#include "tests/support/temp_dir.h"

namespace {

using course::cCourseMap;

// Feeds hand-written course text through cCourseMap and checks the values its accessors return.
// This constant holds a sample of each kind of section, with odd cases among them: selector
// entries, an incomplete waypoint, an empty type and an unknown element. The fixture writes the
// text to a temporary file, load parses it and adds to what the map already holds, and clear
// empties the map again. Within the waypoint, bend, align and fence sections, an entry with a
// course tag chooses the course that the following entries belong to, so their order matters.
// Other tests use short texts of their own for limits and damaged input.
const char* const kCourse =
    "<name>Testbury</name>\n"
    "<version>3</version>\n"
    "<sky>sky/day_clear1.jpg</sky>\n"
    "<overlay>overlay.png</overlay><overlay alpha>0.5</overlay alpha>\n"
    "<terrain list>\n\t<terrain>\n\t\t<x>1</x><y>2</y><z>3</z><file>0.k3d</file>\n\t</terrain>\n</terrain list>\n"
    "<waypoints>\n"
    "<wp><course>2</course><end point>7</end point><hand>left</hand></wp>\n"
    "<wp><x>10.5</x><y>0</y><z>-4</z></wp>\n"
    "<wp><x>20</x><y>1.25</y><z>-8</z><wrap>1</wrap></wp>\n"
    "<wp><x>99</x><z>99</z></wp>\n"
    "</waypoints>\n"
    "<bends><bp><course>2</course></bp><bp><index>3</index><x>1</x><y>0</y><z>2</z></bp>"
    "<bp><index>9</index><x>5</x><y>0</y><z>6</z></bp></bends>\n"
    "<align markers><am><course>0</course></am><am><index>4</index><type>2</type><x>1</x><y>1</y><z>1</z></am>"
    "</align markers>\n"
    "<fences><fp><course>5</course></fp><fp><index>12</index></fp><fp><index>40</index></fp></fences>\n"
    "<cone markers>\t<cm>\n\t<course>1</course>\n\t<x>1</x><y>2</y><z>3</z>\n\t<x1>4</x1><y1>5</y1><z1>6</z1>"
    "<angle1>90</angle1>\n\t</cm>\n</cone markers>\n"
    "<rail markers>\n\t<rmarker>\n\t\t<side>1</side>\n\t\t<join>true</join>\n\t\t<x>1</x>\n\t\t<y>2</y>\n\t\t<z>3</z>\n"
    "\t</rmarker>\n</rail markers>\n"
    "<rails>\n\t<rg>\n\t\t<file>1_0_rail.k3d</file>\n\t\t<terrain>3 4 5 </terrain>\n\t</rg>\n</rails>\n"
    "<rail support group>\n\t<rsg>\n\t\t<group>2</group>\n\t\t<centre x>1</centre x>\n\t\t<centre y>2</centre y>\n"
    "\t\t<centre z>3</centre z>\n\t\t<x>4</x>\n\t\t<y>5</y>\n\t\t<z>6</z>\n\t\t<angle>7</angle>\n\t\t<terrain>8</terrain>\n"
    "\t</rsg>\n</rail support group>\n"
    "<crowd markers>\n\t<cmarker>\n\t\t<id>zone1</id>\n\t\t<type>people</type>\n\t\t<x>1</x>\n\t\t<y>2</y>\n"
    "\t\t<z>3</z>\n\t\t<rotation>45</rotation>\n\t\t<terrain>1 2</terrain>\n\t</cmarker>\n</crowd markers>\n"
    "<entities>\n"
    "\t<entity>\n\t\t<file>entities\\stands\\main.k3d</file>\n\t\t<data file>main.txt</data file>\n"
    "\t\t<link>a</link>\n\t\t<link>b</link>\n\t\t<x>1</x>\n\t\t<y>2</y>\n\t\t<z>3</z>\n\t\t<scale x>1</scale x>\n"
    "\t\t<angle y>90</angle y>\n\t\t<height>1</height>\n\t\t<shadow>s.png</shadow>\n\t\t<terrain>4</terrain>\n"
    "\t\t<courses>1 2 3 </courses>\n\t</entity>\n"
    "\t<entity>\n\t\t<file>\\main.k3d</file>\n\t\t<type></type>\n\t\t<uniqueid>17</uniqueid>\n\t</entity>\n"
    "\t<entity>\n\t\t<type>fences</type>\n\t\t<file>a/b.k3d</file>\n\t</entity>\n"
    "</entities>\n"
    "<lights>\n\t<light>\n\t\t<x>1</x>\n\t\t<angle>30</angle>\n\t\t<width>2</width>\n\t\t<height>3</height>\n"
    "\t</light>\n</lights>\n"
    "<unknown><version>9</version>junk</unknown>\n";

class CourseMap : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Binary mode keeps line ends exactly as given, which the CRLF test depends on. The stream is
    // a temporary that closes at the end of its statement, so the file is complete before the path
    // is returned. Writing again under the same name replaces the earlier file.
    std::string write(const std::string& body, const char* name = "course.map") {
        const auto path = dir.file(name);
        std::ofstream(path, std::ios::binary) << body;
        return path.string();
    }
};

TEST_F(CourseMap, ReadsEverySection) {
    cCourseMap map;
    ASSERT_TRUE(map.load("", write(kCourse)));
    EXPECT_TRUE(map.isLoaded());
    EXPECT_EQ(map.name(), "Testbury");
    // An unknown element is skipped, but a known tag inside it is handled as a top-level tag.
    EXPECT_EQ(map.version(), 9);
    EXPECT_EQ(map.sky(), "sky/day_clear1.jpg");
    EXPECT_EQ(map.overlay(), "overlay.png");
    EXPECT_FLOAT_EQ(map.overlayAlpha(), 0.5f);
    ASSERT_EQ(map.terrainPieceCount(), 1);
    EXPECT_EQ(map.terrainPiece(0).file, "0.k3d");
    EXPECT_FLOAT_EQ(map.terrainPiece(0).z, 3.0f);

    // The selector wp sets the course, end point and hand and is dropped; a wp without y too.
    EXPECT_EQ(map.endPoint(2), 7);
    EXPECT_TRUE(map.leftHanded(2));
    ASSERT_EQ(map.waypointCount(2), 2);
    EXPECT_FLOAT_EQ(map.waypoint(2, 0).x, 10.5f);
    // A waypoint without a wrap tag reads as -1, so a reader can tell it from any value given in
    // the file.
    EXPECT_EQ(map.waypoint(2, 0).wrap, -1);
    EXPECT_EQ(map.waypoint(2, 1).wrap, 1);
    EXPECT_FLOAT_EQ(map.waypoint(2, 1).y, 1.25f);
    ASSERT_EQ(map.bendMarkerCount(2), 2);
    // The index is the number written in the file, not the entry's place in the list: the second
    // bend marker carries 9.
    EXPECT_EQ(map.bendMarker(2, 1).index, 9);
    ASSERT_EQ(map.alignMarkerCount(0), 1);
    EXPECT_EQ(map.alignMarker(0, 0).type, 2);
    // Fence entries hold nothing but an index, so the rule that drops a waypoint without y does
    // not apply to them. The selector entry adds no fence.
    EXPECT_EQ(map.fences(5), (std::vector<std::int32_t>{12, 40}));

    ASSERT_EQ(map.coneMarkerSets().size(), 1u);
    EXPECT_EQ(map.coneMarkerSets()[0].course, 1);
    EXPECT_EQ(map.coneMarkerSets()[0].points, (std::vector<float>{1, 2, 3}));
    // Plain x, y and z go to points, while the tags ending in 1 go to cones as four floats each:
    // position, then angle.
    EXPECT_EQ(map.coneMarkerSets()[0].cones, (std::vector<float>{4, 5, 6, 90}));
    ASSERT_EQ(map.railMarkerSetCount(), 1);
    EXPECT_TRUE(map.railMarkerSet(0).join);
    EXPECT_EQ(map.railMarkerSet(0).side, 1);
    ASSERT_EQ(map.rails().size(), 1u);
    EXPECT_EQ(map.rails()[0].file, "1_0_rail.k3d");
    // The list in the file ends with a space, which must not produce a fourth number.
    EXPECT_EQ(map.rails()[0].terrain, (std::vector<std::int32_t>{3, 4, 5}));
    ASSERT_EQ(map.railSupportGroups().size(), 1u);
    // Each support adds five floats in the order x, y, z, angle, terrain. The group number and
    // centre are not among them.
    EXPECT_EQ(map.railSupportGroups()[0].values, (std::vector<float>{4, 5, 6, 7, 8}));
    ASSERT_EQ(map.crowdMarkerSetCount(), 1);
    EXPECT_EQ(map.crowdMarkerSet(0).id, "zone1");
    EXPECT_FLOAT_EQ(map.crowdMarkerSet(0).rotation, 45.0f);
    EXPECT_EQ(map.crowdMarkerSet(0).terrain, (std::vector<std::int32_t>{1, 2}));

    ASSERT_EQ(map.entityCount(), 3);
    const auto& stand = map.entity(0);
    // No type: the name of the folder that holds the file.
    EXPECT_EQ(stand.type, "stands");
    EXPECT_EQ(stand.dataFile, "main.txt");
    EXPECT_EQ(stand.links, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(stand.angleY, 90.0f);
    EXPECT_FALSE(stand.onTerrain);  // any height value clears it
    EXPECT_EQ(stand.terrain, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(stand.courses, (std::vector<std::int32_t>{1, 2, 3}));
    // An empty type tag counts as no type, and with a single separator there is no folder name to
    // take, so the type stays empty.
    EXPECT_EQ(map.entity(1).type, "");  // one separator, at the start
    EXPECT_EQ(map.entity(1).uniqueId, 17);
    // This entity has no height tag and shows the default.
    EXPECT_TRUE(map.entity(1).onTerrain);
    // A type given in the file wins, even though the file tag comes after it.
    EXPECT_EQ(map.entity(2).type, "fences");
    ASSERT_EQ(map.lights().size(), 1u);
    EXPECT_FLOAT_EQ(map.lights()[0].height, 3.0f);
}

TEST_F(CourseMap, LineEndsTabsAndClosingNamesMeanNothing) {
    const std::string body = kCourse;
    std::string crlf, flat;
    for (char c : body) {
        if (c == '\n') crlf += "\r\n";
        else crlf += c;
        // Only line ends and tabs are dropped. Spaces must stay, because they separate the numbers
        // in lists such as the crowd terrain "1 2".
        if (c != '\n' && c != '\t') flat += c;
    }
    cCourseMap a, b, c;
    ASSERT_TRUE(a.load("", write(body, "a.map")));
    ASSERT_TRUE(b.load("", write(crlf, "b.map")));
    ASSERT_TRUE(c.load("", write(flat, "c.map")));
    // Both variants are compared with the unchanged text instead of fixed values, so the sample
    // can grow without changes here.
    for (const cCourseMap* m : {&b, &c}) {
        EXPECT_EQ(m->waypointCount(2), a.waypointCount(2));
        EXPECT_EQ(m->entityCount(), a.entityCount());
        EXPECT_EQ(m->entity(0).links, a.entity(0).links);
        EXPECT_EQ(m->crowdMarkerSet(0).terrain, a.crowdMarkerSet(0).terrain);
    }
    cCourseMap d;
    // Whatever its name, a closing tag ends the value, and the next element is then read normally.
    ASSERT_TRUE(d.load("", write("<name>x</wrong><sky>s</sky>")));
    EXPECT_EQ(d.name(), "x");
    EXPECT_EQ(d.sky(), "s");
}

TEST_F(CourseMap, SectionsAppendAndCuttingShortKeepsWhatWasRead) {
    cCourseMap map;
    // The second section has no selector, and its waypoint still lands in course 0 beside the
    // first one.
    const std::string two = "<waypoints><wp><course>0</course></wp><wp><x>1</x><y>0</y></wp></waypoints>"
                            "<waypoints><wp><x>2</x><y>0</y></wp></waypoints>";
    ASSERT_TRUE(map.load("", write(two)));
    EXPECT_EQ(map.waypointCount(0), 2);
    // A second load without clear appends again; clear empties all but the folder.
    ASSERT_TRUE(map.load("", write(two)));
    // The same file is read twice into one map: two waypoints from the first load and two from the
    // second make four. A caller that wants a fresh course has to clear first.
    EXPECT_EQ(map.waypointCount(0), 4);
    map.setFolderFromPath("/courses/testbury/testbury.map");
    map.clear();
    EXPECT_EQ(map.waypointCount(0), 0);
    EXPECT_FALSE(map.isLoaded());
    // -1 marks an overlay alpha that has not been set, which differs from a value that was read as
    // 0.
    EXPECT_FLOAT_EQ(map.overlayAlpha(), -1.0f);
    EXPECT_EQ(map.folder(), "/courses/testbury/");

    // The file ends inside an element: what was read stays.
    cCourseMap cut;
    // The last waypoint has no closing tag and is dropped, while the complete one before it is
    // kept. load still returns true, so its result does not tell a caller that the file was cut.
    ASSERT_TRUE(cut.load("", write("<name>Cut</name><waypoints><wp><x>3</x><y>1</y></wp><wp><x>4")));
    EXPECT_EQ(cut.name(), "Cut");
    EXPECT_EQ(cut.waypointCount(0), 1);

    // Values over 255 characters are cut; numbers that do not parse read as 0.
    cCourseMap longOne;
    // 1e999 is too large for a floating-point number and reads as 0, not as infinity.
    ASSERT_TRUE(longOne.load("", write("<name>" + std::string(300, 'n') + "</name><version>abc</version>"
                                       "<overlay alpha>1e999</overlay alpha>")));
    EXPECT_EQ(longOne.name(), std::string(255, 'n'));
    EXPECT_EQ(longOne.version(), 0);
    EXPECT_EQ(longOne.overlayAlpha(), 0.0f);
}

TEST_F(CourseMap, CourseNumbersOutsideTheLayoutsSelectNothing) {
    cCourseMap map;
    // Valid courses run from 0 to kCourseCount - 1, and the numbers here lie on both sides of that
    // range. Entries after such a selector are dropped, not given to course 0 or to the one chosen
    // before. The waypoint and the bend marker both have a y, so a missing y cannot be what drops
    // them.
    ASSERT_TRUE(map.load("", write("<waypoints><wp><course>40</course><end point>3</end point><hand>left</hand></wp>"
                                   "<wp><x>1</x><y>0</y></wp></waypoints>"
                                   "<fences><fp><course>-1</course></fp><fp><index>2</index></fp></fences>"
                                   "<bends><bp><course>13</course></bp><bp><index>1</index><y>0</y></bp></bends>")));
    for (int c = 0; c < course::kCourseCount; ++c) {
        EXPECT_EQ(map.waypointCount(c), 0);
        EXPECT_EQ(map.bendMarkerCount(c), 0);
        EXPECT_TRUE(map.fences(c).empty());
        // The end point sits in the same entry as the bad course number and is dropped with it,
        // leaving the default of 0.
        EXPECT_EQ(map.endPoint(c), 0);
    }
}

TEST_F(CourseMap, AMissingFileIsRefusedButMarksTheMapLoaded) {
    cCourseMap map;
    EXPECT_FALSE(map.load("", dir.file("none.map").string()));
    // isLoaded says only that a load was tried since the last clear; whether the file could be
    // read is known from load's return value.
    EXPECT_TRUE(map.isLoaded());
    EXPECT_EQ(map.name(), "");
}

TEST_F(CourseMap, FolderHelpers) {
    cCourseMap map;
    // With the only separator at position 0 there is no folder name before it, so the folder stays
    // as it was, here empty.
    map.setFolderFromPath("/x.map");  // a separator at the start leaves the folder
    EXPECT_EQ(map.folder(), "");
    map.setFolderFromPath(dir.prefix() + "course.map");
    EXPECT_EQ(map.folder(), dir.prefix());
    // The stored folder keeps its trailing separator, so names can be appended to it directly.
    EXPECT_EQ(map.terrainFolder(), dir.prefix() + "terrain");
    EXPECT_FALSE(map.hasTerrain());
    // The directory has to exist first, since opening an output stream does not create one.
    // hasTerrain turns true once the pack file is inside.
    std::filesystem::create_directory(dir.file("terrain"));
    std::ofstream(dir.file("terrain") / "_terrain.dat") << "p";
    EXPECT_TRUE(map.hasTerrain());
}

}  // namespace
