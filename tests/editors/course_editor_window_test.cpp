// The course editor on a copy of a shipped course, driven as a user drives it: mouse and key
// events through the window's pump, one host frame each. A rail marker dragged, the course built,
// an entity placed from the entity browser, the map saved; the saved map read again holds the
// same courses, the moved marker and the new entity, and the old map is kept as its backup.
// Screenshots of every mode.
// SDL's headers first: the engine's commands declare a lerp of their own.
#include "tests/editors/course_editor_window_fixture.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "editors/entity_browser.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"

namespace {

namespace fs = std::filesystem;
using editortest::CourseEditorHostWindow;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The camera high over a point, looking down on it at a slant.
void overlook(float x, float y, float z, float height) {
    currentCameraSetPosition(x, y + height, z - height);
    currentCameraPointAt(x, y, z);
}

class CourseEditorOnACourse : public CourseEditorHostWindow {
protected:
    // Right-clicks at the screen point; true when the ground lies under it.
    bool rightClickGround(int x, int y) {
        float gx, gy, gz;
        testsupport::pushMouse(x, y, 0);
        frames(2);
        if (!editor().pickGround(gx, gy, gz)) return false;
        click(x, y, SDL_BUTTON_RIGHT);
        return true;
    }
};

TEST_F(CourseEditorOnACourse, EditsAShippedCourseThroughTheMouseAndSavesIt) {
    const std::string mapPath = copyShippedCourse();
    const fs::path folder = fs::path(mapPath).parent_path();
    const std::string shippedText = fileText(mapPath);
    course::cCourseMap shipped;
    ASSERT_TRUE(shipped.load("", mapPath));
    ASSERT_TRUE(open(mapPath));
    frames(3);
    ASSERT_EQ(editor().mode, kModeCourseLayout);
    ASSERT_NE(editor().terrain, nullptr);
    ASSERT_EQ(editor().mapFileName, "Ascot.map");
    EXPECT_TRUE(drewText("Ascot.map")) << "the status line names the map";
    ASSERT_FALSE(editor().courses[0].waypointEntities.empty());
    ASSERT_FALSE(editor().railSets.empty());
    course::cRailMarkers& rails = *editor().railSets[0];
    ASSERT_GT(rails.markerCount(), 1);

    // Course layout over the first course's start.
    const int firstWaypoint = editor().courses[0].waypointEntities[0]->object();
    overlook(objectPositionX(firstWaypoint), objectPositionY(firstWaypoint), objectPositionZ(firstWaypoint), 300.0f);
    frames(2);
    frame("course_editor_course_layout.png");
    EXPECT_TRUE(drewText("wp 1")) << "the waypoints in view are labelled";

    // Rails: the first marker dragged over the ground.
    ASSERT_TRUE(clickButton("Rails"));
    ASSERT_EQ(editor().mode, kModeCreateRails);
    const int marker = rails.markerObject(0);
    const Vec3 from{objectPositionX(marker), objectPositionY(marker), objectPositionZ(marker)};
    overlook(from.x, from.y, from.z, 150.0f);
    frames(2);
    frame("course_editor_rails.png");
    ASSERT_TRUE(objectInScreen(marker));
    const int sx = objectScreenX(marker), sy = objectScreenY(marker);
    ASSERT_GT(sy, 84) << "the marker stands below the menu rows";
    testsupport::pushMouse(sx, sy, 0);
    frames(2);
    button(sx, sy, SDL_BUTTON_LEFT, true);
    frames(3);
    testsupport::pushMouse(sx + 60, sy + 30, 0);
    frames(3);
    button(sx + 60, sy + 30, SDL_BUTTON_LEFT, false);
    frames(3);
    const Vec3 to{objectPositionX(marker), objectPositionY(marker), objectPositionZ(marker)};
    ASSERT_GT(std::hypot(to.x - from.x, to.z - from.z), 5.0f) << "the marker followed the mouse";
    EXPECT_NEAR(to.y, editor().terrain->getHeight(to.x, to.z), 1.0f) << "on the ground";

    // Course layout: the first course built from its waypoints.
    ASSERT_TRUE(clickButton("Course"));
    ASSERT_EQ(editor().mode, kModeCourseLayout);
    frame();
    ASSERT_TRUE(clickButton("Build Course"));
    CourseSlot& first = editor().courses[0];
    ASSERT_NE(first.route, nullptr);
    EXPECT_GT(first.route->pointCount(), static_cast<int>(first.waypointEntities.size()));

    // Entities: a category and an item of the browser, then a right click on the ground.
    ASSERT_TRUE(clickButton("Entities"));
    ASSERT_EQ(editor().mode, kModePlaceEntities);
    EntityBrowser& browser = *editor().entityBrowser;
    ASSERT_FALSE(browser.categories.empty());
    int category = -1;
    for (size_t i = 0; i < browser.categories.size() && category < 0; ++i)
        if (!browser.categories[i]->items.empty()) category = static_cast<int>(i);
    ASSERT_GE(category, 0) << "the data build gives the browser entity previews";
    click(browser.x + 30, browser.y + 20 + category * browser.rowHeight + browser.rowHeight / 2);
    ASSERT_EQ(browser.selectedCategory, category);
    const int itemTop = browser.scrollBar->offset() + 20;
    click(browser.x + 117, itemTop + 32);
    ASSERT_TRUE(browser.hasSelection());
    const std::string model = browser.selectedModelPath();
    const size_t entitiesBefore = editor().entities.size();
    ASSERT_TRUE(rightClickGround(600, 500));
    ASSERT_EQ(editor().entities.size(), entitiesBefore + 1);
    EXPECT_EQ(editor().entities.back()->file, model);
    frame("course_editor_entities.png");

    ASSERT_TRUE(clickButton("Crowd"));
    ASSERT_EQ(editor().mode, kModeCrowdZones);
    frame("course_editor_crowd.png");
    ASSERT_TRUE(clickButton("Lights"));
    ASSERT_EQ(editor().mode, kModeLights);
    frame("course_editor_lights.png");

    ASSERT_TRUE(clickButton("Course"));
    frame();
    ASSERT_TRUE(clickButton("Edit cone markers"));
    ASSERT_EQ(editor().mode, kModeConeMarkers);
    frame("course_editor_cone_markers.png");
    ASSERT_TRUE(clickButton("Course"));
    frame();
    ASSERT_TRUE(clickButton("Preview"));
    ASSERT_EQ(editor().mode, kModePreview);
    frames(2);
    frame("course_editor_preview.png");
    EXPECT_TRUE(drewPrefix("Percent: 0.0"));
    click(600, 500, SDL_BUTTON_RIGHT);
    ASSERT_EQ(editor().mode, kModeCourseLayout) << "a right click ends the preview";

    frame();
    ASSERT_TRUE(clickButton("Terrain"));
    ASSERT_EQ(editor().mode, kModeTerrain);
    frames(2);
    frame("course_editor_terrain.png");
    EXPECT_FALSE(drewText("New")) << "the terrain editor's panel stands alone";

    // Saved over the map: the old one stays as the backup.
    editor().mode = kModeCourseLayout;
    frame();
    ASSERT_TRUE(clickButton("Save"));
    EXPECT_EQ(fileText(folder / "Ascot.bak"), shippedText);
    course::cCourseMap saved;
    ASSERT_TRUE(saved.load("", mapPath));
    for (int c = 0; c < course::kCourseCount; ++c) {
        EXPECT_EQ(saved.waypointCount(c), shipped.waypointCount(c)) << "course " << c;
        EXPECT_EQ(saved.leftHanded(c), shipped.leftHanded(c)) << "course " << c;
    }
    EXPECT_EQ(saved.entityCount(), shipped.entityCount() + 1);
    bool placed = false;
    for (int i = 0; i < saved.entityCount(); ++i) placed = placed || saved.entity(i).file == model;
    EXPECT_TRUE(placed) << "the new entity is in the map";
    ASSERT_EQ(saved.railMarkerSetCount(), shipped.railMarkerSetCount());
    const std::vector<float>& moved = saved.railMarkerSet(0).coordinates;
    ASSERT_GE(moved.size(), 3u);
    EXPECT_NEAR(moved[0], to.x, 0.01f);
    EXPECT_NEAR(moved[2], to.z, 0.01f);

    // The furlong posts of the saved map, laid clear of the rails; the editor runs on.
    frame();
    ASSERT_TRUE(clickButton("Show Furlong Posts"));
    EXPECT_NE(editor().furlongPreview, nullptr);
    EXPECT_FALSE(session_->quitRequested());
}

}  // namespace
