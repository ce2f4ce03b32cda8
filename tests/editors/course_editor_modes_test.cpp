// The course editor's mode steps in the game window, driven through the window's event queue:
// the mouse-button states, the distance keys and the start post, waypoints from right clicks,
// entity placement (water, remembered angles and scale), the drag, the clear tool's radius, the
// spray, the preview and the marker moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editors/entity_browser.h"
#include "editors/resources.h"
#include "framework/core/KMiscTools.h"
#include "engine3d/core/object_lifecycle.h"
#include "tests/editors/course_editor_layout_fixture.h"

namespace {

using layouttest::CourseEditorWindow;
using layouttest::kGroundHeight;
namespace fs = std::filesystem;

// The water test offers this model while the editor's input text names the oak, so the remembered
// placement values do not apply to it.
constexpr const char* kWater = "3D/entities/track/water.k3d";
constexpr const char* kTree = "3D/entities/trees/oak.k3d";

// The tests queue mouse and key events and hand one editor step to the frame, click and tap
// helpers, which makes that step the only tool at work. The step makers below differ in whether
// they clear a finished right click afterwards.
class CourseEditorModes : public CourseEditorWindow {
protected:
    // A skip or fatal failure inside the base SetUp returns from that function only, so this one
    // has to check for it before touching the editor.
    void SetUp() override {
        CourseEditorWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Resources made by the base are kept, while the browser is always replaced, so no
        // category or selection carries over from it.
        if (!editor_->resources) editor_->resources = std::make_unique<cResources>();
        editor_->entityBrowser = std::make_unique<EntityBrowser>();
    }
    // The browser offers one model of a category.
    void offer(const char* category, const char* model) {
        // Clearing the categories destroys the old items, so the selected item must be set again
        // before a step runs. The raw pointer to the new item stays valid because the moves below
        // transfer the owning pointers and leave the item where it is.
        EntityBrowser& b = *editor_->entityBrowser;
        b.categories.clear();
        auto c = std::make_unique<BrowserCategory>();
        c->name = category;
        auto item = std::make_unique<BrowserItem>();
        item->modelPath = model;
        // The last three characters are swapped for "dat": "3D/entities/trees/oak.k3d" gives
        // "3D/entities/trees/oak.dat". The model path therefore needs a three-letter extension.
        item->dataPath = std::string(model).substr(0, std::string(model).size() - 3) + "dat";
        b.selectedItem = item.get();
        c->items.push_back(std::move(item));
        b.categories.push_back(std::move(c));
        b.selectedCategory = 0;
    }
    // The screen point over the ground point (x, z).
    void over(float x, float z, int& sx, int& sy) {
        // A failed assertion here leaves this helper but not the test that called it; the test is
        // marked as failed and goes on with whatever sx and sy hold.
        ASSERT_TRUE(screenOf(x, kGroundHeight, z, sx, sy));
        // The point must lie below the menu rows, which would take the click themselves, as a
        // click at y 100 shows in the waypoint test.
        ASSERT_GT(sy, 108);
    }
    // As the update step runs modes 2 and 3: a finished right click the step left is taken after it.
    std::function<void()> layoutStep() {
        // A right click stays at 2 until something takes it. Without the reset the same click
        // would still be pending in the next frame and could act a second time. The editor is
        // looked up at each call, not when the step is made.
        return [this] {
            editor_->courseLayoutStep();
            if (editor_->rightClick == 2) editor_->rightClick = 0;
        };
    }
    // The entity step alone: what the tool itself does with the clicks.
    std::function<void()> rawEntityStep() {
        // Nothing is cleared here, so the clear and spray tests can check the right-click state
        // exactly as the tool left it.
        return [this] { editor_->entityStep(); };
    }
    // Wraps the entity step with the same reset as the layout step, so one click places one
    // entity.
    std::function<void()> entityStep() {
        return [this] {
            editor_->entityStep();
            if (editor_->rightClick == 2) editor_->rightClick = 0;
        };
    }
};

// Both states run 0, 1 while held, 2 on release. No editor step is passed to these frames, so
// nothing can take the right click: the left state falls back to 0 by itself and the right one
// stays at 2.
TEST_F(CourseEditorModes, AFinishedLeftClickLastsOneFrameARightOneUntilTaken) {
    CourseEditor& e = *editor_;
    moveMouse(500, 400);
    frame();
    button(500, 400, SDL_BUTTON_LEFT, true);
    button(500, 400, SDL_BUTTON_RIGHT, true);
    frame();
    EXPECT_EQ(e.leftClick, 1);
    EXPECT_EQ(e.rightClick, 1);
    button(500, 400, SDL_BUTTON_LEFT, false);
    button(500, 400, SDL_BUTTON_RIGHT, false);
    frame();
    EXPECT_EQ(e.leftClick, 2);
    EXPECT_EQ(e.rightClick, 2);
    frames(2);
    EXPECT_EQ(e.leftClick, 0);
    EXPECT_EQ(e.rightClick, 2) << "nothing took the right click";
}

// The three counters wrap without carrying. Eight presses from 0 furlongs end at 0 furlongs and
// still 0 miles; yards move by 55, so 165 + 55 = 220 becomes 0 and the furlongs stay as they were.
// Going down, 110 becomes 55 and a counter at 0 stays there.
TEST_F(CourseEditorModes, DistanceKeysWrapAndStopAtZero) {
    const struct {
        const char* name;
        int miles, furlongs, yards;
        SDL_Scancode key;
        int presses;
        int wantMiles, wantFurlongs, wantYards;
    } cases[] = {
        {"eight furlongs wrap", 0, 0, 0, SDL_SCANCODE_KP_8, 8, 0, 0, 0},
        {"furlongs up", 0, 2, 0, SDL_SCANCODE_KP_8, 1, 0, 3, 0},
        {"furlongs stop at 0", 0, 0, 0, SDL_SCANCODE_KP_5, 2, 0, 0, 0},
        {"yards past 165", 0, 0, 165, SDL_SCANCODE_KP_9, 1, 0, 0, 0},
        {"yards down", 0, 0, 110, SDL_SCANCODE_KP_6, 1, 0, 0, 55},
        {"yards stop at 0", 0, 0, 0, SDL_SCANCODE_KP_6, 1, 0, 0, 0},
        {"miles up", 0, 0, 0, SDL_SCANCODE_KP_7, 2, 2, 0, 0},
        {"miles stop at 0", 0, 0, 0, SDL_SCANCODE_KP_4, 1, 0, 0, 0},
    };
    moveMouse(500, 50);  // over the menu rows: no waypoint work
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three counters are set for each case, since the editor is shared and would otherwise
        // start from the previous case's result.
        editor_->distanceMiles = c.miles;
        editor_->distanceFurlongs = c.furlongs;
        editor_->distanceYards = c.yards;
        for (int i = 0; i < c.presses; ++i) tap(c.key, layoutStep());
        EXPECT_EQ(editor_->distanceMiles, c.wantMiles);
        EXPECT_EQ(editor_->distanceFurlongs, c.wantFurlongs);
        EXPECT_EQ(editor_->distanceYards, c.wantYards);
    }
}

// The post's object number is read before any key is pressed, so the test also requires that the
// existing object is moved and not replaced by a new one.
TEST_F(CourseEditorModes, TheStartPostFollowsTheDistanceButNotBackToNothing) {
    layOval();
    moveMouse(500, 50);
    frame();
    const int post = slot().startLineObject;
    tap(SDL_SCANCODE_KP_8, layoutStep());  // one furlong
    ASSERT_EQ(editor_->distanceFurlongs, 1);
    EXPECT_TRUE(objectVisible(post));
    float x = 0, y = 0, z = 0, heading = 0;
    // The expected place comes from the route itself, so the check holds for whatever shape the
    // oval has. The height is only bounded, not compared with the post's.
    slot().route->getStartPoint(x, y, z, heading);
    EXPECT_FLOAT_EQ(objectPositionX(post), x);
    EXPECT_FLOAT_EQ(objectPositionZ(post), z);
    EXPECT_LT(y, 1000.0f);
    // x and z still hold the one-furlong position, so the comparisons below fail if the post moves
    // when the distance returns to zero.
    tap(SDL_SCANCODE_KP_5, layoutStep());  // back to 0 0 0
    ASSERT_EQ(editor_->distanceFurlongs, 0);
    EXPECT_FLOAT_EQ(objectPositionX(post), x) << "no distance: the post stays";
    EXPECT_FLOAT_EQ(objectPositionZ(post), z);
}

TEST_F(CourseEditorModes, RightClicksBelowTheMenuAddWaypointsOnTheGround) {
    click(500, 100, SDL_BUTTON_RIGHT, layoutStep());
    EXPECT_TRUE(slot().waypointEntities.empty()) << "the menu rows take the click";
    int sx = 0, sy = 0;
    over(900, 450, sx, sy);
    click(sx, sy, SDL_BUTTON_RIGHT, layoutStep());
    ASSERT_EQ(slot().waypointEntities.size(), 1u);
    const int w = slot().waypointEntities[0]->object();
    // The pointer sits on a whole pixel, so the ground point under it can differ slightly from the
    // one asked for; hence 3 units of tolerance across the ground but 0.01 in height.
    EXPECT_NEAR(objectPositionX(w), 900.0f, 3.0f);
    EXPECT_NEAR(objectPositionZ(w), 450.0f, 3.0f);
    EXPECT_NEAR(objectPositionY(w), kGroundHeight, 0.01f);
    EXPECT_EQ(editor_->selectedEntity, slot().waypointEntities[0]);
}

// Water is placed through the same right click as other entities but ends up at the ground height
// plus 100, with its terrain, tilt and footprint flags all off. It is still selected, and the
// editor's footprint box exists all the same.
TEST_F(CourseEditorModes, WaterStandsAHundredAboveTheGround) {
    offer("track", kWater);
    editor_->inputText = kTree;
    int sx = 0, sy = 0;
    over(1000, 500, sx, sy);
    click(sx, sy, SDL_BUTTON_RIGHT, entityStep());
    ASSERT_EQ(editor_->entities.size(), 1u);
    const course::PlacedEntity& water = *editor_->entities[0];
    EXPECT_NEAR(objectPositionY(water.object()), kGroundHeight + 100.0f, 0.01f);
    EXPECT_FALSE(water.onTerrain);
    EXPECT_FALSE(water.untilted);
    EXPECT_FALSE(water.showFootprint);
    EXPECT_EQ(editor_->selectedEntity, &water);
    EXPECT_NE(editor_->footprintBox, 0);
}

// What carries over depends on the category and on whether the input text names the offered model.
// The same tree takes angle, scale and height; a different tree takes none of them; a misc entity
// takes the angle alone.
TEST_F(CourseEditorModes, APlacedEntityTakesTheLastOnesAnglesAndScale) {
    const struct {
        const char* category;
        bool sameModel;
        float wantAngleY, wantScale, wantY;
    } cases[] = {
        {"trees", true, 45.0f, 1.5f, 33.0f},          // the remembered height too
        {"trees", false, 0.0f, 1.0f, kGroundHeight},  // another model: as it comes
        {"misc", false, 45.0f, 1.0f, kGroundHeight},  // misc always turns
    };
    int sx = 0, sy = 0;
    over(1000, 500, sx, sy);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        offer(c.category, kTree);
        editor_->inputText = c.sameModel ? kTree : "3D/entities/trees/other.k3d";
        // The first three values are scales in percent, so 150 becomes 1.5. The 45 in the fifth
        // place is the angle about y and the 33 in the seventh is the height.
        editor_->placeValues.values = {150, 150, 150, 0, 45, 0, 33, 0, 0};
        const size_t before = 0;
        click(sx, sy, SDL_BUTTON_RIGHT, entityStep());
        ASSERT_EQ(editor_->entities.size(), before + 1);
        const int object = editor_->entities.back()->object();
        EXPECT_NEAR(objectAngleY(object), c.wantAngleY, 1e-3);
        EXPECT_NEAR(objectScaleX(object), c.wantScale, 1e-4);
        EXPECT_NEAR(objectPositionY(object), c.wantY, 1e-3);
        // A fresh start for the next case: no model to share, nothing selected.
        editor_->selectedEntity = nullptr;
        // The object numbers are read from the entities, so the objects have to be deleted before
        // the list is cleared.
        for (auto it = editor_->entities.rbegin(); it != editor_->entities.rend(); ++it) objectDelete((*it)->object());
        editor_->entities.clear();
    }
}

// The height follows the ground only for a non-photo entity marked as on the terrain. Photos keep
// their height even with that flag set, and so does a tree without it.
TEST_F(CourseEditorModes, DraggingKeepsThePhotosAndTheUngroundedHeight) {
    const struct {
        const char* category;
        bool onTerrain;
        bool keepsHeight;
    } cases[] = {{"photos", true, true}, {"trees", false, true}, {"trees", true, false}};
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    over(1000, 500, fromX, fromY);
    over(1100, 560, toX, toY);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.onTerrain ? " on the ground" : " held up"));
        course::PlacedEntity* e = editor_->addEntity(kTree, "", c.category);
        ASSERT_NE(e, nullptr);
        e->onTerrain = c.onTerrain;
        e->untilted = false;
        // The height of 77 is set by hand, so a kept height can be told from one taken from the
        // ground.
        objectPosition(e->object(), 1000, 77, 500);
        editor_->selectedEntity = e;
        // The entity is marked as selected and grabbed directly, which leaves picking it with the
        // mouse out of this test.
        editor_->grabbedObject = e->object();
        editor_->placeFlag = 1;
        moveMouse(fromX, fromY);
        frame(entityStep());
        key(SDL_SCANCODE_LCTRL, true);
        button(fromX, fromY, SDL_BUTTON_LEFT, true);
        frames(2, entityStep());
        moveMouse(toX, toY);
        frames(2, entityStep());
        // The position is read while Ctrl and the left button are still down, so it is the drag
        // that moved the entity, by 100 in x and 60 in z, and not the release.
        EXPECT_NEAR(objectPositionX(e->object()), 1100.0f, 3.0f);
        EXPECT_NEAR(objectPositionZ(e->object()), 560.0f, 3.0f);
        EXPECT_NEAR(objectPositionY(e->object()), c.keepsHeight ? 77.0f : kGroundHeight, 1e-3);
        button(toX, toY, SDL_BUTTON_LEFT, false);
        key(SDL_SCANCODE_LCTRL, false);
        frames(2, entityStep());
        EXPECT_EQ(editor_->grabbedObject, 0) << "the release lets go";
    }
}

// An entity whose distance equals the brush radius must survive, so clearing has to take strictly
// smaller distances.
TEST_F(CourseEditorModes, TheClearToolSparesAnEntityJustOnItsEdge) {
    ASSERT_NE(terrainTool_, nullptr);
    editor_->placeState = 2;
    int sx = 0, sy = 0;
    over(1000, 500, sx, sy);
    moveMouse(sx, sy);
    // One step with the pointer in place brings the tool's cursor to it before the cursor is read.
    frame(rawEntityStep());
    const Vec3 c = terrainTool_->cursor();
    course::PlacedEntity* edge = editor_->addEntity(kTree, "", "trees");
    course::PlacedEntity* inside = editor_->addEntity(kTree, "", "trees");
    // Offsets of 40 and 30 at the cursor's height give a distance of 50; with 39 and 30 it is
    // about 49.2, just inside.
    objectPosition(edge->object(), c.x + 40.0f, c.y, c.z + 30.0f);
    objectPosition(inside->object(), c.x + 39.0f, c.y, c.z + 30.0f);
    // The numbers are saved now because the inner entity is gone by the time they are checked.
    const int edgeObject = edge->object(), insideObject = inside->object();
    // The radius is measured from the stored position instead of being written as 50, so rounding
    // of the coordinates cannot push the entity off the edge.
    terrainTool_->setBrushRadius(pointDistance(objectPositionX(edgeObject), objectPositionY(edgeObject),
                                               objectPositionZ(edgeObject), c.x, c.y, c.z));
    button(sx, sy, SDL_BUTTON_RIGHT, true);
    frames(3, rawEntityStep());
    EXPECT_EQ(editor_->rightClick, 0) << "the held button is taken frame by frame";
    button(sx, sy, SDL_BUTTON_RIGHT, false);
    frames(2, rawEntityStep());
    ASSERT_EQ(editor_->entities.size(), 1u);
    EXPECT_EQ(editor_->entities[0]->object(), edgeObject);
    // The cleared object may be deleted or merely hidden; either passes.
    EXPECT_FALSE(objectExists(insideObject) && objectVisible(insideObject));
    EXPECT_NE(editor_->rightClick, 2) << "a release after clearing is no click";
}

TEST_F(CourseEditorModes, TheSprayPlacesOnlyWhileTheButtonIsHeld) {
    ASSERT_NE(terrainTool_, nullptr);
    offer("trees", kTree);
    editor_->placeState = 1;
    terrainTool_->setBrushRadius(60.0f);
    std::srand(7);
    int sx = 0, sy = 0;
    over(1000, 500, sx, sy);
    moveMouse(sx, sy);
    frame(rawEntityStep());
    button(sx, sy, SDL_BUTTON_RIGHT, true);
    frames(40, rawEntityStep());
    // Forty frames of about 193 candidates make some 7,720, and one in 501 of them is about 15
    // entities, well between the two bounds.
    const size_t sprayed = editor_->entities.size();
    // About one candidate in 501 of some 193 a frame: forty frames give a handful, none gives a flood.
    EXPECT_GT(sprayed, 0u);
    EXPECT_LT(sprayed, 60u);
    const Vec3 c = terrainTool_->cursor();
    for (const auto& e : editor_->entities) {
        const int o = e->object();
        // The pointer has not moved, so the cursor read after spraying is still the centre. The
        // distance is taken across the ground, with 0.01 allowed for rounding.
        EXPECT_LE(std::hypot(objectPositionX(o) - c.x, objectPositionZ(o) - c.z), 60.01f);
    }
    button(sx, sy, SDL_BUTTON_RIGHT, false);
    frames(3, rawEntityStep());
    EXPECT_EQ(editor_->entities.size(), sprayed) << "a release adds nothing";
    EXPECT_EQ(editor_->rightClick, 0) << "the finished click is only taken";
    EXPECT_EQ(editor_->entities.size(), sprayed);
}

// The Up key is held for five frames and released for a sixth, which must add nothing. Counted
// from 0, a percentage of 1.0 means 0.2 a frame.
TEST_F(CourseEditorModes, PreviewStepsThePercentageAndARightClickEndsIt) {
    layOval();
    editor_->mode = kModePreview;
    auto step = [this] { editor_->previewStep(); };
    key(SDL_SCANCODE_UP, true);
    frames(5, step);
    key(SDL_SCANCODE_UP, false);
    frame(step);
    EXPECT_NEAR(editor_->previewState.percent, 1.0f, 1e-4);
    EXPECT_FALSE(objectVisible(slot().waypointEntities[0]->object())) << "the aids hide in the preview";
    click(500, 400, SDL_BUTTON_RIGHT, step);
    EXPECT_EQ(editor_->mode, kModeCourseLayout);
    // The click that ends the preview must be used up here. Left at 2, it would still be pending
    // for the layout step, which adds waypoints from right clicks.
    EXPECT_EQ(editor_->rightClick, 0);
    EXPECT_TRUE(objectVisible(slot().waypointEntities[0]->object()));
}

// The second round clicks while the first marker is still grabbed, so a new pick must replace the
// old one in both the grabbed and the selected field.
TEST_F(CourseEditorModes, ARightClickPicksARouteMarkerToMove) {
    layOval();
    const auto& cubes = slot().route->pointObjects();
    const int first = cubes[20], second = cubes[60];
    auto step = [this] { editor_->moveMarkersStep(); };
    for (int cube : {first, second}) {
        // Close over the small cube, so that the pointer's pixel lies on it.
        lookDown(objectPositionX(cube), objectPositionZ(cube), 120.0f);
        int sx = 0, sy = 0;
        ASSERT_TRUE(screenOf(objectPositionX(cube), objectPositionY(cube), objectPositionZ(cube), sx, sy));
        click(sx, sy, SDL_BUTTON_RIGHT, step);
        EXPECT_EQ(editor_->grabbedMarker, cube);
        EXPECT_EQ(editor_->selectedMarker, cube);
        EXPECT_EQ(editor_->rightClick, 0);
    }
    // With a marker grabbed every frame writes the markers back into the route points.
    objectPosition(second, objectPositionX(second) + 5.0f, objectPositionY(second), objectPositionZ(second));
    // The second cube is still grabbed from the last round, so this frame needs no click to copy
    // its shift of 5 into the route. Cube 60 belongs to route point 60.
    frame(step);
    EXPECT_FLOAT_EQ(static_cast<float>(slot().route->points()[60].x), objectPositionX(second));
}

// The sky entity comes first in the list to show that the search goes by kind and not by position;
// of the two overlays, the earlier one, object 5, is returned.
TEST_F(CourseEditorModes, SmallQueries) {
    EXPECT_EQ(editor_->framesPerSecond(), 0) << "nothing to report before a second has passed";
    EXPECT_EQ(editor_->framesPerSecond(), 0);
    EXPECT_EQ(editor_->findSceneEntity(kEntityOverlay), nullptr);
    editor_->overlayEntities.push_back(std::make_unique<course::PlacedEntity>(kEntitySky, 0, -1));
    editor_->overlayEntities.push_back(std::make_unique<course::PlacedEntity>(kEntityOverlay, 5, -1));
    editor_->overlayEntities.push_back(std::make_unique<course::PlacedEntity>(kEntityOverlay, 6, -1));
    ASSERT_NE(editor_->findSceneEntity(kEntityOverlay), nullptr);
    EXPECT_EQ(editor_->findSceneEntity(kEntityOverlay)->object(), 5) << "the first of its kind";
}

}  // namespace
