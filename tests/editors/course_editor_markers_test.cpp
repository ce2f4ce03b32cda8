// The course editor's marker sets (finishing rail, cone and crowd sets, joining rails) and the
// queries the map writer asks: a map written through them reads back with the editor's waypoints,
// hands, wrap and finish points, entities, overlay and rail sets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editors/resources.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/primitive_objects.h"
#include "tests/editors/course_editor_layout_fixture.h"

namespace {

using layouttest::CourseEditorWindow;
using layouttest::kGroundHeight;
namespace fs = std::filesystem;

// Read in binary, so that the \r\n line ends the map test looks for arrive unchanged. A file that
// cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map's folder, with a rails folder holding the pack and what earlier builds left.
fs::path courseFolder(const fs::path& root) {
    const fs::path folder = root / "GB_Test";
    // The inner folder matters: the clean-up has to remove a filled folder, not just loose files.
    fs::create_directories(folder / "rails" / "0");
    testsupport::writeFile(folder / "rails" / "_rails.dat", "pack");
    testsupport::writeFile(folder / "rails" / "0_0_rail.k3d", "old rail");
    testsupport::writeFile(folder / "rails" / "0" / "supports.dat", "old supports");
    return folder;
}

TEST_F(CourseEditorWindow, FinishRailSetLeavesOnlyThePackAndOpensANewSelectedSet) {
    CourseEditor& e = *editor_;
    const fs::path folder = courseFolder(temp_.path());
    // The editor takes the rails folder to clear from the map's folder, so this must come before
    // finishRailSet.
    e.courseMap.setFolderFromPath((folder / "test.map").string());
    auto* built = new course::cRailMarkers(e.terrain.get());
    built->setSelected(false);
    e.railSets.push_back(built);
    e.finishRailSet();
    std::vector<std::string> left;
    // The walk lists folders as well as files, so the single name expected below also proves that
    // the folder 0 is gone.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "rails"))
        left.push_back(fs::relative(entry.path(), folder / "rails").string());
    EXPECT_EQ(left, std::vector<std::string>{"_rails.dat"});
    // The old set stays in the list; finishing only opens an empty one behind it and gives that
    // the selection.
    ASSERT_EQ(e.railSetCount(), 2);
    EXPECT_FALSE(e.railSet(0)->isSelected());
    EXPECT_TRUE(e.railSet(1)->isSelected());
    EXPECT_EQ(e.railSet(1)->markerCount(), 0);
    EXPECT_EQ(e.railSet(2), nullptr) << "an index equal to the count names no set";
    EXPECT_EQ(e.railSet(-1), nullptr);
}

TEST_F(CourseEditorWindow, JoinOnlyChangesSetsThatWereBuilt) {
    CourseEditor& e = *editor_;
    auto* unbuilt = new course::cRailMarkers(e.terrain.get());
    e.railSets.push_back(unbuilt);
    // The set has no rails yet, so the call must pass over it and leave its join flag as it was.
    e.setRailJoin(1);
    EXPECT_FALSE(unbuilt->join());
}

TEST_F(CourseEditorWindow, FinishingConesAndCrowdsLeavesOneNewSelectedSet) {
    CourseEditor& e = *editor_;
    // Cone sets belong to a course and crowd zones to the editor, so the cones must land in course
    // 2 and nowhere in course 0.
    e.currentCourse = 2;
    e.finishConeSet();
    e.finishConeSet();
    auto& cones = e.courses[2].coneSets;
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_FALSE(cones[0]->isSelected());
    EXPECT_TRUE(cones[1]->isSelected());
    EXPECT_TRUE(e.courses[0].coneSets.empty());

    for (int i = 0; i < 3; ++i) e.finishCrowdZone();
    ASSERT_EQ(e.crowdZones.size(), 3u);
    // Counted over the whole list, because finishing a zone must also take the selection from the
    // one before it; checking just the last zone would miss that.
    int selected = 0;
    for (const auto& z : e.crowdZones) selected += z->isSelected() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(e.crowdZones.back()->isSelected());
    EXPECT_EQ(e.crowdZones.back()->markerCount(), 0);
    EXPECT_NE(e.crowdZones[1]->zoneId(), e.crowdZones[2]->zoneId()) << "each zone its own id";
}

TEST_F(CourseEditorWindow, QueriesOfSlotsWithAndWithoutRoutes) {
    CourseEditor& e = *editor_;
    layOval();
    // Read straight from course 0, before the current course changes to 4 below.
    const int lastPoint = e.courses[0].route->pointCount() - 1;  // where the build puts the finish
    e.courses[4].leftHanded = 0;
    e.courses[4].wrapIndex = 3;
    e.currentCourse = 4;
    e.addWaypoint(10, kGroundHeight, 10, -1);
    const struct {
        int slot;
        int finish, waypoints, wrap;
        bool left;
    } cases[] = {
        {0, lastPoint, 12, -1, true},
        {4, 0, 1, 3, false},   // waypoints but no route: finish 0
        {7, 0, 0, -1, true},   // a fresh slot
        {13, 0, 0, -1, false}, // no such slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(e.finishIndexOf(c.slot), c.finish);
        EXPECT_EQ(e.waypointCount(c.slot), c.waypoints);
        EXPECT_EQ(e.wrapIndexOf(c.slot), c.wrap);
        EXPECT_EQ(e.isLeftHanded(c.slot), c.left);
    }
    // 11 is the last of the oval's 12 waypoints; an index equal to the count gives null.
    EXPECT_EQ(e.waypointEntity(0, 11), e.courses[0].waypointEntities[11]);
    EXPECT_EQ(e.waypointEntity(0, 12), nullptr);
    // An empty overlay path is reported as null, not as an empty name, so the map writer can tell
    // that there is no overlay.
    EXPECT_EQ(e.overlayName(), nullptr);
    e.overlayPath = "overlay.png";
    EXPECT_STREQ(e.overlayName(), "overlay.png");
    // The square root of 9 + 16 + 144 = 169.
    EXPECT_FLOAT_EQ(CourseEditor::distanceBetween(0, 0, 0, 3, 4, 12), 13.0f);
}

// A placed entity on a cube of its own.
course::PlacedEntity* placeEntity(CourseEditor& e, int kind, const char* type, float x, float y, float z) {
    const int object = objectFreeNumber();
    objectMakeCube(object, 4);
    objectPosition(object, x, y, z);
    auto entity = std::make_unique<course::PlacedEntity>(kind, object, -1);
    entity->type = type;
    entity->file = std::string("3D/entities/") + type + "/thing.k3d";
    entity->dataFile = std::string("3D/entities/") + type + "/thing.dat";
    // The editor's list owns the entity. The returned pointer stays good when later entities make
    // the list grow, because only the owning pointers are moved.
    e.entities.push_back(std::move(entity));
    return e.entities.back().get();
}

// Each kind of data goes out through the editor's queries and comes back through a separate map
// object. The slots cover the different cases: built, with waypoints only, and with a route only.
TEST_F(CourseEditorWindow, AMapWrittenThroughTheEditorReadsBackTheSame) {
    CourseEditor& e = *editor_;
    // Slot 0: a built course, left-handed, wrapping at its fourth waypoint.
    layOval();
    // The index counts from 0, so 3 is the fourth waypoint; it is looked for again in the wrap
    // values read back.
    e.courses[0].wrapIndex = 3;
    const int finish = e.finishIndexOf(0);
    // Slot 2: waypoints, right-handed, never built. Slot 5: a route without waypoints.
    e.currentCourse = 2;
    e.courses[2].leftHanded = 0;
    e.addWaypoint(100, kGroundHeight, 200, -1);
    e.addWaypoint(150, kGroundHeight, 260, -1);
    // An empty route, there to show that the writer goes by the waypoints and not by whether a
    // route exists.
    e.courses[5].route = std::make_unique<course::cCourseRoute>();
    // Entities, one of them of the editor's own kind 4; an overlay; two rail sets.
    course::PlacedEntity* tree = placeEntity(e, kEntityPlaced, "trees", 300, 12, 400);
    // Objects are scaled in percent and the map holds factors: 150 here is read back as 1.5, and
    // 250 as 2.5.
    objectScale(tree->object(), 150, 200, 250);
    objectRotate(tree->object(), 0, 30, 0);
    tree->uniqueId = 9;
    tree->courses = {0, 2};
    placeEntity(e, 4, "track", 1, 2, 3);
    // Not on the terrain, so the flag is seen to come back in both states.
    placeEntity(e, kEntityPlaced, "fences", 500, 10, 600)->onTerrain = false;
    e.overlayPath = "overlay.png";
    auto* joined = new course::cRailMarkers(e.terrain.get());
    joined->addMarker(10, kGroundHeight, 20);
    joined->addMarker(30, kGroundHeight, 40);
    // Sets join and side directly. setRailJoin would not do here, as it leaves a set alone that
    // was never built.
    joined->restore(true, 1);
    e.railSets.push_back(joined);
    auto* open = new course::cRailMarkers(e.terrain.get());
    open->addMarker(70, kGroundHeight, 80);
    e.railSets.push_back(open);

    const fs::path folder = temp_.path() / "GB_Test";
    fs::create_directories(folder);
    const fs::path path = folder / "test.map";
    ASSERT_TRUE(e.courseMap.save(path.string(), e));
    const std::string text = readAll(path);
    // Compared as exact text with its \r\n, so a change in tag order or line ends fails here even
    // if the reader would still accept it.
    EXPECT_NE(text.find("<wp><course>0</course><end point>" + std::to_string(finish) +
                        "</end point><hand>left</hand></wp>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<wp><course>2</course><end point>0</end point><hand>right</hand></wp>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("<course>5</course>"), std::string::npos) << "a route without waypoints is left out";

    // A map object of its own, so that nothing checked below can come from the editor's memory.
    course::cCourseMap back;
    ASSERT_TRUE(back.load("", path.string()));
    ASSERT_EQ(back.waypointCount(0), 12);
    EXPECT_EQ(back.endPoint(0), finish);
    EXPECT_TRUE(back.leftHanded(0));
    for (int i = 0; i < 12; ++i) {
        const course::Waypoint& w = back.waypoint(0, i);
        const int object = e.courses[0].waypointEntities[static_cast<size_t>(i)]->object();
        EXPECT_NEAR(w.x, objectPositionX(object), 1e-3);
        EXPECT_NEAR(w.y, objectPositionY(object), 1e-3);
        EXPECT_NEAR(w.z, objectPositionZ(object), 1e-3);
        // The wrap point is stored with the waypoints: the one at the wrap index carries its own
        // index, the others -1.
        EXPECT_EQ(w.wrap, i == 3 ? 3 : -1);
    }
    ASSERT_EQ(back.waypointCount(2), 2);
    EXPECT_FALSE(back.leftHanded(2));
    EXPECT_EQ(back.endPoint(2), 0);
    EXPECT_EQ(back.waypointCount(5), 0);

    // Three entities were placed. With the kind 4 one in the middle left out, the fence moves up
    // from place 2 to place 1.
    ASSERT_EQ(back.entityCount(), 2) << "kind 4 stays out of the map";
    const course::EntityDef& t = back.entity(0);
    EXPECT_EQ(t.type, "trees");
    EXPECT_EQ(t.file, "3D/entities/trees/thing.k3d");
    EXPECT_EQ(t.dataFile, "3D/entities/trees/thing.dat");
    EXPECT_NEAR(t.x, 300, 1e-3);
    EXPECT_NEAR(t.y, 12, 1e-3);
    EXPECT_NEAR(t.scaleX, 1.5f, 1e-4);
    EXPECT_NEAR(t.scaleZ, 2.5f, 1e-4);
    EXPECT_NEAR(t.angleY, 30, 1e-3);
    EXPECT_EQ(t.courses, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(t.onTerrain);
    EXPECT_EQ(back.entity(1).type, "fences");
    EXPECT_FALSE(back.entity(1).onTerrain);
    EXPECT_EQ(back.overlay(), "overlay.png");

    ASSERT_EQ(back.railMarkerSetCount(), 2);
    EXPECT_TRUE(back.railMarkerSet(0).join);
    EXPECT_EQ(back.railMarkerSet(0).side, 1);
    // Markers come back as a flat list of x, y, z, so two markers make six numbers and the single
    // marker of the second set three.
    EXPECT_EQ(back.railMarkerSet(0).coordinates, (std::vector<float>{10, kGroundHeight, 20, 30, kGroundHeight, 40}));
    EXPECT_FALSE(back.railMarkerSet(1).join);
    EXPECT_EQ(back.railMarkerSet(1).coordinates.size(), 3u);
}

TEST_F(CourseEditorWindow, EntitiesForTheMapSkipTheEditorsOwnKind) {
    CourseEditor& e = *editor_;
    placeEntity(e, kEntityPlaced, "trees", 0, 0, 0);
    placeEntity(e, 4, "track", 0, 0, 0);
    placeEntity(e, kEntityOverlay, "misc", 0, 0, 0);
    // The null entry stands for what a caller may already have in the list; it must still be at
    // the front afterwards, with the entities behind it in the editor's order.
    std::vector<course::PlacedEntity*> out{nullptr};
    e.collectMapEntities(out);
    ASSERT_EQ(out.size(), 3u) << "appended after what the list held";
    EXPECT_EQ(out[1], e.entities[0].get());
    EXPECT_EQ(out[2], e.entities[2].get());
}

TEST_F(CourseEditorWindow, SettingTheMapPathEmptiesTheModelAndRemembersThePath) {
    CourseEditor& e = *editor_;
    e.tracksFolder = (temp_.path() / "tracks").string();
    // The path is remembered in a file in this folder, so the folder has to exist before
    // setMapPath runs.
    fs::create_directories(e.tracksFolder);
    // Something for the call to clear: a waypoint in slot 3 and a name.
    e.courseMap.waypoints(3).push_back({});
    e.courseMap.setName("old");
    const std::string path = (temp_.path() / "GB_New" / "new.map").string();
    e.setMapPath(path.c_str());
    EXPECT_EQ(e.courseMap.waypointCount(3), 0);
    EXPECT_EQ(e.courseMap.name(), "");
    EXPECT_EQ(e.mapPath, path);
    EXPECT_EQ(e.mapFileName, "new.map");
    // The file holds the bare path, without a line end.
    EXPECT_EQ(readAll(fs::path(e.tracksFolder) / "last_map.dat"), path);
    EXPECT_FALSE(fs::exists(path)) << "nothing is loaded or written at the path";
}

TEST_F(CourseEditorWindow, CataloguePicturesLoadOneImageAnEntry) {
    CourseEditor& e = *editor_;
    const fs::path folder = temp_.path() / "skies";
    fs::create_directories(folder);
    for (const char* name : {"a.jpg", "b.jpg"})
        fs::copy_file(fs::path(CORVANEL_BIN_DIR) / "3D/entities/track/water_preview.jpg", folder / name);
    cResources::EntryList list;
    e.resources->addEntry(folder.string().c_str(), "a.jpg", kResourceSkybox, list);
    e.resources->addEntry(folder.string().c_str(), "b.jpg", kResourceSkybox, list);
    e.resources->lists[kResourceSkybox] = std::move(list);
    // Set after the move, so that it points at the list the resources now hold and not at the
    // emptied local one.
    e.resources->byType[kResourceSkybox] = &e.resources->lists[kResourceSkybox];
    std::vector<course::PlacedEntity*> out;
    ASSERT_EQ(e.loadCatalogueImages(kResourceSkybox, out), 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0]->object(), out[1]->object()) << "each its own image number";
    EXPECT_EQ(out[0]->typeNumber(), static_cast<int>(kResourceSkybox));
    // The caller owns the loaded entries and has to delete them.
    for (course::PlacedEntity* p : out) delete p;
    // No entries were added for this type, so the count is 0.
    EXPECT_EQ(e.loadCatalogueImages(kResourceTree, out), 0);
}

}  // namespace
