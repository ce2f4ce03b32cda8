// Loading map files into the course editor: the ground, the marker sets, entities and their
// crowd links, damaged files, and the New command.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "course/terrain/terrain.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "tests/editors/course_editor_fixture.h"

namespace {

using editortest::CourseEditorTest;
namespace fs = std::filesystem;

// Builds one entity record with height 55 and scales of 1. The extra text goes in unchanged before
// the closing tag, so a test can append further tags there. snprintf stops at 511 characters, and
// a longer record would lose its end, closing tag included.
std::string entity(const char* category, const char* file, float x, float z, const std::string& extra = {}) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "<entity><type>%s</type><file>%s</file><x>%g</x><y>55</y><z>%g</z>"
                  "<scale x>1</scale x><scale y>1</scale y><scale z>1</scale z>%s</entity>",
                  category, file, x, z, extra.c_str());
    return text;
}

// The three corners form a right angle: x = 100 gives (100, 10), (110, 10) and (110, 20) in x and
// z. Each call wraps its zone in a section of its own, so joining two calls gives a map with two
// crowd sections, and the tests expect the zones of both.
std::string crowdZone(const char* id, float x) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "<crowd markers><cmarker><id>%s</id><type>people</type>"
                  "<x>%g</x><y>0</y><z>10</z><x>%g</x><y>0</y><z>10</z><x>%g</x><y>0</y><z>20</z>"
                  "</cmarker></crowd markers>",
                  id, x, x + 10, x + 10);
    return text;
}

using MapLoading = CourseEditorTest;

TEST_F(MapLoading, AFolderWithoutGroundGetsTheFlatGridAndEmptySets) {
    // Neither info.dat nor _terrain.dat in the terrain folder.
    const std::string path = writeMap(crowdZone("zoneA", 100) + crowdZone("zoneB", 300));
    fs::create_directories(fs::path(path).parent_path() / "terrain");
    // A tile file by itself does not count as ground: with this one present, the flat grid is
    // still expected.
    testsupport::writeFile(fs::path(path).parent_path() / "terrain" / "0_0.ter", "not a tile");
    editor_->loadMap(path.c_str());

    ASSERT_NE(editor_->terrain, nullptr);
    EXPECT_EQ(editor_->terrain->gridAcross(), 9);
    EXPECT_EQ(editor_->terrain->gridDown(), 5);
    // Nine by five makes 45 tiles, so 44 is the last index counted from 0. At 1000 a tile the grid
    // is 9000 wide, and the height is sampled halfway across, at x = 4500.
    ASSERT_NE(editor_->terrain->tile(44), nullptr);
    EXPECT_FLOAT_EQ(editor_->terrain->tile(44)->getWidth(), 1000.0f);
    EXPECT_FLOAT_EQ(editor_->terrain->getHeight(4500.0f, 2500.0f), 0.0f);

    // No rails in the map: one empty rail set.
    ASSERT_EQ(editor_->railSets.size(), 1u);
    EXPECT_EQ(editor_->railSets[0]->markerCount(), 0);
    EXPECT_EQ(editor_->railSets[0]->group(), nullptr);
    // The map's zones in order, then a new empty one with an id of its own.
    ASSERT_EQ(editor_->crowdZones.size(), 3u);
    EXPECT_EQ(editor_->crowdZones[0]->zoneId(), "zoneA");
    EXPECT_EQ(editor_->crowdZones[1]->zoneId(), "zoneB");
    EXPECT_EQ(editor_->crowdZones[0]->markerCount(), 3);
    EXPECT_FALSE(editor_->crowdZones[0]->isSelected());
    EXPECT_EQ(editor_->crowdZones[2]->markerCount(), 0);
    EXPECT_FALSE(editor_->crowdZones[2]->zoneId().empty());
    EXPECT_NE(editor_->crowdZones[2]->zoneId(), "zoneA");
    // Every slot has its cone set; the model is emptied but stays loaded; the path is kept.
    for (const CourseSlot& slot : editor_->courses) EXPECT_EQ(slot.coneSets.size(), 1u);
    EXPECT_TRUE(editor_->courseMap.isLoaded());
    EXPECT_EQ(editor_->courseMap.crowdMarkerSetCount(), 0);
    EXPECT_EQ(editor_->courseMap.folder(), fs::path(path).parent_path().string() + "/");
    EXPECT_EQ(editor_->mapPath, path);
}

TEST_F(MapLoading, ConeSetsKeepTheirSlotAndOrder) {
    // Each cm record is one set: the first has two points, the second one. Both name course 3, so
    // their order in the file is the only thing that tells which set comes first in the slot.
    const std::string path = writeMap(
        "<cone markers><cm><course>3</course><x>1</x><y>0</y><z>1</z><x>50</x><y>0</y><z>1</z></cm>"
        "<cm><course>3</course><x>9</x><y>0</y><z>9</z></cm></cone markers>");
    editor_->loadMap(path.c_str());
    const auto& sets = editor_->courses[3].coneSets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->markerCount(), 2);
    EXPECT_EQ(sets[1]->markerCount(), 1);
    // Slot 3 is not the slot a load leaves current, which is 0, and its cones are expected to
    // exist unseen.
    for (const auto& set : sets)
        for (int cone : set->cones()) EXPECT_FALSE(objectVisible(cone));
    // A slot the map says nothing about still gets one set without markers, so the count is 1 here
    // and not 0.
    EXPECT_EQ(editor_->courses[2].coneSets.size(), 1u);
    EXPECT_EQ(editor_->courses[2].coneSets[0]->markerCount(), 0);
}

TEST_F(MapLoading, EntitiesTakeTheirRecordsAndSpecialCategories) {
    const char* model = "3D/entities/track/Floodlight 01.k3d";
    // The model's own height, to scale a billboard to 23 units.
    const int probe = objectFreeNumber();
    // The probe is loaded by its full path, while the map records name the same model relative to
    // the program folder.
    ASSERT_TRUE(objectLoad((editortest::kProgramFolder / model).string().c_str(), probe));
    const float natural = objectSizeY(probe, 1);
    // The probe has served once its height is read. Deleting it before the load keeps it from
    // standing among the objects the editor makes.
    objectDelete(probe);
    // The height is a divisor in the next step, so the test stops here if the model has none.
    ASSERT_GT(natural, 0.0f);
    char scale[128];
    // The scale is the wanted height over the natural one: a model 11.5 high would get 2. %g
    // writes six significant digits, which is why the size is later compared with a tolerance.
    std::snprintf(scale, sizeof scale, "<scale y>%g</scale y>", 23.0f / natural);
    std::string billboard = entity("billboards", model, 300, 400);
    // 20 is the length of the replaced tag: 9 for the opening, 1 for the digit, 10 for the
    // closing. The searched text must match what entity() writes, since a failed find would make
    // replace throw.
    billboard.replace(billboard.find("<scale y>1</scale y>"), 20, scale);

    // Two of the three zones share the id standA, with another between them, so linking has to go
    // through all zones and not stop at the first match.
    const std::string path =
        writeMap("<entities>" + entity("track", "3D/entities/track/water.k3d", 100, 100, "<height>1</height>") +
                 billboard + entity("stands", model, 500, 500, "<link>nobody</link><link>standA</link>") +
                 "</entities>" + crowdZone("standA", 10) + crowdZone("other", 20) + crowdZone("standA", 30));
    editor_->loadMap(path.c_str());
    ASSERT_EQ(editor_->entities.size(), 3u);
    const course::PlacedEntity& water = *editor_->entities[0];
    EXPECT_FALSE(water.onTerrain);
    EXPECT_FALSE(water.untilted);
    EXPECT_FLOAT_EQ(objectPositionX(water.object()), 100.0f);

    const int board = editor_->entities[1]->object();
    EXPECT_NEAR(objectSizeY(board, 1), 23.0f, 1e-3f);
    // The 55 in the record is not kept: the board ends up 10 above the ground at its own x and z.
    EXPECT_NEAR(objectPositionY(board), editor_->terrain->getHeight(300.0f, 400.0f) + 10.0f, 1e-3f);

    // Both zones named standA stand on the entity naming them; "other" and "nobody" link nothing.
    const course::PlacedEntity& stand = *editor_->entities[2];
    // Names are kept as written and in order, including one that matches no zone.
    EXPECT_EQ(stand.links, (std::vector<std::string>{"nobody", "standA"}));
    // Three zones from the map and the empty one that a load adds. A surface of 0 below means that
    // the zone stands on no entity.
    ASSERT_EQ(editor_->crowdZones.size(), 4u);
    EXPECT_EQ(editor_->crowdZones[0]->surface(), stand.object());
    EXPECT_EQ(editor_->crowdZones[1]->surface(), 0);
    EXPECT_EQ(editor_->crowdZones[2]->surface(), stand.object());
    EXPECT_EQ(editor_->crowdZones[3]->surface(), 0);
}

TEST_F(MapLoading, DamagedMapFilesLoadAsEmptyCourses) {
    std::string whole;
    {
        std::ifstream in(editortest::kShippedCourses / "GB_Windsor" / "Windsor.map", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A file that could not be opened also leaves the string empty, so absent course data ends in
    // a skip and not in a failure.
    if (whole.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses";
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The first two bodies cut a real map at arbitrary places, the third ends inside an open file
    // tag. The noise added after them can hold any byte value, zero included.
    std::vector<std::string> bodies = {whole.substr(0, whole.size() / 3), whole.substr(0, 4321), "<entities><entity><file>"};
    std::string noise(3000, ' ');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    bodies.push_back(noise);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::string path = writeMap(bodies[i], "damaged" + std::to_string(i));
        // The same editor takes all the bodies one after another, so each load also has to replace
        // what the one before it left.
        editor_->loadMap(path.c_str());
        EXPECT_NE(editor_->terrain, nullptr) << i;
        EXPECT_FALSE(editor_->railSets.empty()) << i;
        EXPECT_FALSE(editor_->crowdZones.empty()) << i;
    }
    // A path with no file behind it must end in the flat grid without entities, whatever the
    // earlier loads held.
    editor_->loadMap((temp_.path() / "missing.map").string().c_str());
    EXPECT_EQ(editor_->terrain->gridAcross(), 9);
    EXPECT_TRUE(editor_->entities.empty());
}

// A straight of waypoints along z for a slot (heights in the file: 55), with bend and align
// markers of the given counts.
std::string layout(int slot, int bendPoints, int alignPoints) {
    // The first wp holds the slot and end point and no position. The eight after it are the
    // waypoints, with z running from 200 to 200 + 400 x 7 = 3000.
    std::string text = "<waypoints><wp><course>" + std::to_string(slot) + "</course><end point>5</end point></wp>";
    for (int i = 0; i < 8; ++i)
        text += "<wp><x>500</x><y>55</y><z>" + std::to_string(200 + 400 * i) + "</z></wp>";
    text += "</waypoints><bends><bp><course>" + std::to_string(slot) + "</course></bp>";
    // Bend and align points start at z = 400 and are 600 apart. Even five of them end at 2800, so
    // they stay beside the waypoints, which reach 3000.
    for (int i = 0; i < bendPoints; ++i)
        text += "<bp><index>0</index><x>500</x><y>0</y><z>" + std::to_string(400 + 600 * i) + "</z></bp>";
    text += "</bends><align markers><am><course>" + std::to_string(slot) + "</course></am>";
    for (int i = 0; i < alignPoints; ++i)
        text += "<am><index>0</index><type>1</type><x>500</x><y>0</y><z>" + std::to_string(400 + 600 * i) + "</z></am>";
    return text + "</align markers>";
}

TEST_F(MapLoading, WaypointsStandOnTheGroundAndOddMarkerListsDropTheirLastPoint) {
    // Slot 2 gets odd counts and slot 4 even ones. Points are taken in twos: 3 / 2 = 1 bend and 5
    // / 2 = 2 pairs for slot 2, 4 / 2 = 2 bends and 2 / 2 = 1 pair for slot 4.
    const std::string path = writeMap(layout(2, 3, 5) + layout(4, 4, 2));
    editor_->loadMap(path.c_str());
    const CourseSlot& two = editor_->courses[2];
    ASSERT_EQ(two.waypointEntities.size(), 8u);
    for (const course::PlacedEntity* w : two.waypointEntities) {
        const int o = w->object();
        EXPECT_FLOAT_EQ(objectPositionY(o), editor_->terrain->getHeight(objectPositionX(o), objectPositionZ(o)));
        EXPECT_NE(objectPositionY(o), 55.0f);
    }
    ASSERT_NE(two.route, nullptr);
    EXPECT_EQ(two.bends.size(), 1u) << "three bend points make one bend";
    EXPECT_EQ(two.alignPairs.size(), 2u) << "five align points make two pairs";
    EXPECT_EQ(editor_->courses[4].bends.size(), 2u);
    EXPECT_EQ(editor_->courses[4].alignPairs.size(), 1u);
    // Slot 0 is current after the load although only slots 2 and 4 have waypoints.
    EXPECT_EQ(editor_->currentCourse, 0);
}

// Every section of two map models read from files, compared.
void expectSameSections(const course::cCourseMap& a, const course::cCourseMap& b) {
    EXPECT_EQ(a.sky(), b.sky());
    EXPECT_EQ(a.overlay(), b.overlay());
    EXPECT_EQ(a.overlayAlpha(), b.overlayAlpha());
    for (int c = 0; c < course::kCourseCount; ++c) {
        // A failed ASSERT leaves this helper but not the test that called it. Here it keeps the
        // loops below from indexing past the shorter model.
        ASSERT_EQ(a.waypointCount(c), b.waypointCount(c)) << c;
        for (int i = 0; i < a.waypointCount(c); ++i) {
            EXPECT_NEAR(a.waypoint(c, i).x, b.waypoint(c, i).x, 1e-3f);
            EXPECT_NEAR(a.waypoint(c, i).y, b.waypoint(c, i).y, 1e-3f);
            EXPECT_NEAR(a.waypoint(c, i).z, b.waypoint(c, i).z, 1e-3f);
            EXPECT_EQ(a.waypoint(c, i).wrap, b.waypoint(c, i).wrap);
        }
        // For a slot without waypoints the comparison ends here: its end point, hand, bend and
        // align markers and fences are not looked at.
        if (a.waypointCount(c) == 0) continue;
        EXPECT_EQ(a.endPoint(c), b.endPoint(c)) << c;
        EXPECT_EQ(a.leftHanded(c), b.leftHanded(c)) << c;
        ASSERT_EQ(a.bendMarkerCount(c), b.bendMarkerCount(c)) << c;
        for (int i = 0; i < a.bendMarkerCount(c); ++i) EXPECT_EQ(a.bendMarker(c, i).index, b.bendMarker(c, i).index);
        ASSERT_EQ(a.alignMarkerCount(c), b.alignMarkerCount(c)) << c;
        for (int i = 0; i < a.alignMarkerCount(c); ++i) {
            EXPECT_EQ(a.alignMarker(c, i).index, b.alignMarker(c, i).index);
            EXPECT_EQ(a.alignMarker(c, i).type, b.alignMarker(c, i).type);
        }
        EXPECT_EQ(a.fences(c), b.fences(c)) << c;
    }
    ASSERT_EQ(a.entityCount(), b.entityCount());
    for (int i = 0; i < a.entityCount(); ++i) {
        const course::EntityDef &x = a.entity(i), &y = b.entity(i);
        EXPECT_EQ(x.type, y.type) << i;
        EXPECT_EQ(x.file, y.file) << i;
        EXPECT_EQ(x.links, y.links) << i;
        EXPECT_EQ(x.terrain, y.terrain) << i;
        EXPECT_EQ(x.courses, y.courses) << i;
        EXPECT_EQ(x.uniqueId, y.uniqueId) << i;
        EXPECT_EQ(x.onTerrain, y.onTerrain) << i;
        // The first pair has to be spelled out, because the list takes its element type from it
        // and bare braces offer none to deduce.
        for (const auto& [u, v] : {std::pair{x.x, y.x}, {x.y, y.y}, {x.z, y.z}, {x.scaleX, y.scaleX}, {x.scaleY, y.scaleY},
                                   {x.scaleZ, y.scaleZ}, {x.angleY, y.angleY}})
            EXPECT_NEAR(u, v, 1e-2f) << i;
    }
    ASSERT_EQ(a.railMarkerSetCount(), b.railMarkerSetCount());
    for (int i = 0; i < a.railMarkerSetCount(); ++i) {
        EXPECT_EQ(a.railMarkerSet(i).join, b.railMarkerSet(i).join);
        EXPECT_EQ(a.railMarkerSet(i).side, b.railMarkerSet(i).side);
        EXPECT_EQ(a.railMarkerSet(i).coordinates.size(), b.railMarkerSet(i).coordinates.size());
    }
    // Rail files are named by the group numbers of the run that built them; the pieces match.
    ASSERT_EQ(a.rails().size(), b.rails().size());
    for (std::size_t i = 0; i < a.rails().size(); ++i) EXPECT_EQ(a.rails()[i].terrain, b.rails()[i].terrain);
    ASSERT_EQ(a.railSupportGroups().size(), b.railSupportGroups().size());
    for (std::size_t i = 0; i < a.railSupportGroups().size(); ++i)
        EXPECT_EQ(a.railSupportGroups()[i].values.size(), b.railSupportGroups()[i].values.size());
    ASSERT_EQ(a.crowdMarkerSetCount(), b.crowdMarkerSetCount());
    for (int i = 0; i < a.crowdMarkerSetCount(); ++i) {
        EXPECT_EQ(a.crowdMarkerSet(i).id, b.crowdMarkerSet(i).id);
        EXPECT_EQ(a.crowdMarkerSet(i).type, b.crowdMarkerSet(i).type);
        EXPECT_EQ(a.crowdMarkerSet(i).points, b.crowdMarkerSet(i).points);
    }
    ASSERT_EQ(a.coneMarkerSets().size(), b.coneMarkerSets().size());
    for (std::size_t i = 0; i < a.coneMarkerSets().size(); ++i) {
        EXPECT_EQ(a.coneMarkerSets()[i].course, b.coneMarkerSets()[i].course);
        EXPECT_EQ(a.coneMarkerSets()[i].points, b.coneMarkerSets()[i].points);
    }
    EXPECT_EQ(a.lights().size(), b.lights().size());
    EXPECT_EQ(a.terrainPieceCount(), b.terrainPieceCount());
}

TEST_F(MapLoading, ALoadedAndSavedMapLoadsBackToTheSameSections) {
    const fs::path folder = copyCourse("GB_Windsor");
    if (folder.empty()) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses";
    const std::string path = (folder / "Windsor.map").string();
    course::cCourseMap shipped;
    // Read before the editor saves, because the save writes to this same path and the shipped
    // contents are gone from the copy afterwards.
    ASSERT_TRUE(shipped.load("", path));
    editor_->loadMap(path.c_str());
    ASSERT_EQ(editor_->mapPath, path);
    ASSERT_TRUE(editor_->saveMap(false));
    course::cCourseMap first;
    ASSERT_TRUE(first.load("", path));
    // What the editor held is the shipped course.
    for (int c = 0; c < course::kCourseCount; ++c) EXPECT_EQ(first.waypointCount(c), shipped.waypointCount(c));
    EXPECT_EQ(first.entityCount(), shipped.entityCount());
    EXPECT_EQ(first.railMarkerSetCount(), shipped.railMarkerSetCount());
    // The editor's new empty zone is not written.
    EXPECT_EQ(first.crowdMarkerSetCount(), shipped.crowdMarkerSetCount());
    // Heights may be changed by a load, as the waypoint and billboard tests show, so scale is
    // compared with the shipped map and position is not.
    for (int i = 0; i < shipped.entityCount(); ++i)
        EXPECT_NEAR(first.entity(i).scaleY, shipped.entity(i).scaleY, 1e-3f) << i;

    // The new editor is constructed before the assignment destroys the old one, so both exist for
    // a moment. It starts without the program folder, which therefore has to be set before the
    // load.
    editor_ = std::make_unique<CourseEditor>();
    editor_->editorFolder = editortest::kProgramFolder.string();
    editor_->loadMap(path.c_str());
    ASSERT_TRUE(editor_->saveMap(false));
    course::cCourseMap second;
    ASSERT_TRUE(second.load("", path));
    // Saved is compared with saved, not with shipped: whatever the first load and save settle must
    // come out the same from a second round.
    expectSameSections(first, second);
}

TEST_F(MapLoading, NewTwiceDeletesNothingTwice) {
    const int light = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(light, 1.0f));
    // From here the editor's list is responsible for the cube, and New is expected to delete it.
    // The next number is asked for only once this cube exists, so the two differ.
    editor_->lightObjects.push_back(light);
    const int hidden = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(hidden, 1.0f));
    editor_->hiddenRemovedObjects.push_back(hidden);
    editor_->newMap();
    EXPECT_FALSE(objectExists(light));
    EXPECT_FALSE(objectExists(hidden));
    EXPECT_TRUE(editor_->lightObjects.empty());
    EXPECT_TRUE(editor_->hiddenRemovedObjects.empty());
    EXPECT_EQ(editor_->mapPath, "No map loaded");
    // A new object may take a freed number: the second New leaves it alone.
    const int fresh = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(fresh, 1.0f));
    // If New kept the old numbers in its lists, this second call would delete the fresh cube
    // whenever it had been given one of them.
    editor_->newMap();
    EXPECT_TRUE(objectExists(fresh));
    // This cube was never put in a list of the editor, so the test deletes it itself.
    objectDelete(fresh);
}

}  // namespace
