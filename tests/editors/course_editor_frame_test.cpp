// The course editor's frame on a new course in the game window: buttons, the panels' layout, the
// scale prompt, the status line, the overlay keys, the camera's slow key and a light build
// paused by a menu change.
// SDL's headers first: the engine's commands declare a lerp of their own.
#include "tests/editors/course_editor_window_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "platform/win32/keys.h"
#include "tests/editors/engine_clock.h"

namespace {

using editortest::CourseEditorHostWindow;
using editortest::DrawnText;

TEST_F(CourseEditorHostWindow, AClickedButtonReactsInOneFrameOnly) {
    ASSERT_TRUE(open());
    frames(2);
    ASSERT_EQ(editor().mode, kModeCourseLayout) << "the start mode hands over to course layout";
    const DrawnText* help = drawn("Help");
    ASSERT_NE(help, nullptr);
    const int x = static_cast<int>(help->x) + 3, y = static_cast<int>(help->y) + 5;
    const uint8_t before = editor().showHelp;
    testsupport::pushMouse(x, y, 0);
    frames(2);
    button(x, y, SDL_BUTTON_LEFT, true);
    frames(3);
    button(x, y, SDL_BUTTON_LEFT, false);
    int finished = 0;
    for (int i = 0; i < 6; ++i) {
        frame();
        if (editor().leftClick == 2) ++finished;
    }
    frame("course_editor_new_course.png");
    EXPECT_EQ(finished, 1) << "a finished click lasts one frame";
    EXPECT_NE(editor().showHelp, before) << "Help toggled once";
}

// Every button row of every panel: the boxes, as wide as their labels and 2 more, stand apart and
// inside the 1024 columns of the screen.
TEST_F(CourseEditorHostWindow, ButtonsOfEveryPanelStandApartOnTheScreen) {
    ASSERT_TRUE(open());
    frames(2);
    const int rows[] = {2, 28, 56, 84, 112, 140};
    for (int mode : {kModeCourseLayout, kModeCreateRails, kModePlaceEntities, kModeLights, kModeCrowdZones,
                     kModeConeMarkers}) {
        editor().mode = mode;
        frame();
        for (int row : rows) {
            std::vector<DrawnText> line;
            for (const DrawnText& d : font_->drawn)
                if (d.y == row + 1) line.push_back(d);
            std::sort(line.begin(), line.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
            for (size_t i = 0; i < line.size(); ++i) {
                const long left = line[i].x - 1;
                const long right = left + static_cast<long>(font_->getStringWidth(line[i].text.c_str(), 0, 1)) + 2;
                EXPECT_LE(right, 1024) << "mode " << mode << ": " << line[i].text;
                if (i + 1 < line.size()) {
                    EXPECT_EQ(line[i + 1].x - 1, right + 5) << "mode " << mode << ": " << line[i].text << " | "
                                                            << line[i + 1].text;
                }
            }
        }
    }
}

TEST_F(CourseEditorHostWindow, ScalePromptTakesAMainAndAPadDigitEachFrame) {
    ASSERT_TRUE(open());
    frames(2);
    ASSERT_TRUE(clickButton("Scale"));
    ASSERT_EQ(editor().mode, kModeScalePrompt);
    EXPECT_TRUE(drewText("Enter original scale for map: "));
    EXPECT_FALSE(drewText("New")) << "the prompt stands alone";
    tap({SDL_SCANCODE_4, SDL_SCANCODE_KP_7});
    EXPECT_EQ(editor().scaleText, "47");
    tap({SDL_SCANCODE_4, SDL_SCANCODE_5});
    EXPECT_EQ(editor().scaleText, "474") << "one main-keyboard digit a frame";
    frame();
    EXPECT_EQ(editor().scaleText, "4745");
    tap({SDL_SCANCODE_BACKSPACE});
    EXPECT_EQ(editor().scaleText, "474");
    tap({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(editor().mode, kModeCourseLayout);
    EXPECT_EQ(editor().font->getHeightPix(), font_->getHeightPix());

    // Opened again: empty, Backspace leaves it so, Return closes it.
    frames(2);
    ASSERT_TRUE(clickButton("Scale"));
    EXPECT_EQ(editor().scaleText, "");
    tap({SDL_SCANCODE_BACKSPACE});
    EXPECT_EQ(editor().scaleText, "");
    EXPECT_EQ(editor().mode, kModeScalePrompt);
    tap({SDL_SCANCODE_RETURN});
    EXPECT_EQ(editor().mode, kModeCourseLayout);
}

TEST_F(CourseEditorHostWindow, StatusLineNamesOnlyTheEditingModes) {
    ASSERT_TRUE(open());
    frames(2);
    const std::map<int, const char*> named = {{kModeCreateRails, "| mode = create rails"},
                                              {kModeCourseLayout, "| mode = course layout"},
                                              {kModePlaceEntities, "| mode = place entities"},
                                              {kModeCrowdZones, "| mode = create crowd zones"},
                                              {kModeLights, nullptr},
                                              {kModeCameraOnly, nullptr},
                                              {kModeConeMarkers, nullptr}};
    for (const auto& [mode, name] : named) {
        editor().mode = mode;
        frame();
        EXPECT_TRUE(drewPrefix("| fps = ")) << "mode " << mode;
        EXPECT_TRUE(drewPrefix("| distance = 0m 0f 0y")) << "mode " << mode;
        if (name) {
            EXPECT_TRUE(drewText(name)) << "mode " << mode;
            EXPECT_EQ(drawn(name)->x, 600);
        } else {
            EXPECT_FALSE(drewPrefix("| mode = ")) << "mode " << mode;
        }
    }
    // The crowd mode's key line stands under the three common ones.
    editor().showHelp = 1;
    editor().mode = kModeCrowdZones;
    frame();
    ASSERT_TRUE(drewText("numpad 5 - rotate crowd"));
    EXPECT_EQ(drawn("numpad 5 - rotate crowd")->y, 506);
    EXPECT_EQ(drawn("Y / U overlay alpha")->y, 481);

    // Prompt modes show their line on the bottom bar and neither menus nor status.
    const std::map<int, const char*> prompts = {
        {kModeWrapPoint, "Select spline point directly before course wraps round (e.g. from chute)"},
        {kModeInsertRailMarker, "Right click to insert rail marker at position."},
        {kModeLinkCrowdToStand, "Select stand to link crowd to"}};
    for (const auto& [mode, prompt] : prompts) {
        editor().mode = mode;
        editor().leftClick = editor().rightClick = 0;
        frame();
        ASSERT_TRUE(drewText(prompt)) << "mode " << mode;
        EXPECT_EQ(drawn(prompt)->y, 741);
        EXPECT_FALSE(drewText("New")) << "mode " << mode;
        EXPECT_FALSE(drewPrefix("| fps = ")) << "mode " << mode;
    }
}

TEST_F(CourseEditorHostWindow, OverlayKeysKeepItsAlphaWithinZeroAndOne) {
    ASSERT_TRUE(open());
    frames(2);
    ASSERT_NE(editor().terrain, nullptr) << "the start mode makes a ground";
    ASSERT_FLOAT_EQ(editor().overlayAlpha, 0.45f);
    key(SDL_SCANCODE_Y, true);
    frames(2);
    EXPECT_NEAR(editor().overlayAlpha, 0.46f, 1e-5f) << "the first frame with Y held";
    frames(80);
    EXPECT_LE(editor().overlayAlpha, 1.0f);
    EXPECT_GE(editor().overlayAlpha, 0.99f);
    EXPECT_FLOAT_EQ(editor().terrain->tile(0)->editorParameter, editor().overlayAlpha) << "the tiles take it";
    key(SDL_SCANCODE_Y, false);
    key(SDL_SCANCODE_U, true);
    frames(130);
    EXPECT_GE(editor().overlayAlpha, 0.0f);
    EXPECT_LE(editor().overlayAlpha, 0.01f);
    EXPECT_FLOAT_EQ(editor().terrain->tile(0)->editorParameter, editor().overlayAlpha);
    key(SDL_SCANCODE_U, false);
    frames(2);
}

// The camera step alone on a fixed frame time: W moves the camera along its view, ten times
// less far with Tab held.
TEST_F(CourseEditorHostWindow, TabSlowsTheCameraToATenth) {
    ASSERT_TRUE(open());
    frames(2);
    auto travel = [&](bool slow) {
        platform::setKeyState(0x57, true);  // W
        if (slow) platform::setKeyState(VK_TAB, true);
        editortest::setEngineFrameTime(50.0);
        Vec3 before, after;
        currentCameraPosition(before);
        editor().updateCamera();
        currentCameraPosition(after);
        platform::clearKeyStates();
        return vec3Length(after - before);
    };
    const float normal = travel(false), slow = travel(true);
    EXPECT_NEAR(normal, 50.0f, 0.01f) << "a thousand units a second";
    EXPECT_NEAR(slow, normal / 10.0f, 0.01f);
}

// Another mode chosen while a light build runs keeps the build where it is, with the scene
// undrawn; choosing Lights again goes on with it.
TEST_F(CourseEditorHostWindow, AMenuChangeDuringALightBuildPausesIt) {
    ASSERT_TRUE(open(copyShippedCourse())) << "lights are built for a saved map";
    frames(2);
    ASSERT_TRUE(clickButton("Lights"));
    ASSERT_EQ(editor().mode, kModeLights);
    frame();
    ASSERT_TRUE(clickButton("Build Lighting"));
    ASSERT_NE(editor().lightBuildState, -1) << "the build started";
    EXPECT_TRUE(drewPrefix("progress = "));
    frame("course_editor_lights_building.png");
    ASSERT_TRUE(clickButton("Course"));
    ASSERT_EQ(editor().mode, kModeCourseLayout);
    const int32_t state = editor().lightBuildState, job = editor().lightJobIndex;
    frames(5);
    EXPECT_EQ(editor().lightBuildState, state);
    EXPECT_EQ(editor().lightJobIndex, job);
    EXPECT_FALSE(drewPrefix("progress = "));
    EXPECT_TRUE(drewText("Build Course")) << "the panels are there while the scene is not";
    ASSERT_TRUE(clickButton("Lights"));
    for (int i = 0; i < 400 && editor().lightBuildState == state && editor().lightJobIndex == job; ++i) frame();
    EXPECT_TRUE(editor().lightBuildState != state || editor().lightJobIndex != job) << "the build went on";
}

}  // namespace

namespace {

// The marker and stand steps on their own, with the click states they read set by hand.
TEST_F(CourseEditorHostWindow, MarkerAndStandStepsKeepTheirModes) {
    ASSERT_TRUE(open());
    frames(2);
    CourseEditor& e = editor();
    ASSERT_EQ(e.railSets.size(), 1u) << "the new ground comes with a first rail set";

    // Split at the last marker: nothing moves, a new empty set opens.
    e.railSets[0]->addMarker(100, 0, 100);
    e.railSets[0]->addMarker(200, 0, 100);
    e.mode = kModeSplitMarkers;
    e.splitMarkers();
    EXPECT_EQ(e.mode, kModeCreateRails);
    ASSERT_EQ(e.railSets.size(), 2u);
    EXPECT_EQ(e.railSets[0]->markerCount(), 2);
    EXPECT_EQ(e.railSets[1]->markerCount(), 0);
    EXPECT_TRUE(e.railSets[1]->isSelected());

    // A course marker away from any route inserts nothing.
    e.mode = kModeInsertCourseMarker;
    e.rightClick = 2;
    e.insertCourseMarker();
    EXPECT_EQ(e.mode, kModeCourseLayout);
    EXPECT_EQ(e.rightClick, 0);
    EXPECT_TRUE(e.courses[0].waypointEntities.empty());

    // A stand in the middle of the view, under the mouse.
    const int stand = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(stand, 200.0f));
    objectPosition(stand, 500.0f, 100.0f, 400.0f);
    currentCameraSetPosition(500.0f, 100.0f, -200.0f);
    currentCameraPointAt(500.0f, 100.0f, 400.0f);
    auto entity = std::make_unique<course::PlacedEntity>(kEntityPlaced, stand, -1);
    entity->type = "stands";
    course::PlacedEntity& placed = *entity;
    e.entities.push_back(std::move(entity));
    frames(2);
    ASSERT_TRUE(objectInScreen(stand));
    testsupport::pushMouse(objectScreenX(stand), objectScreenY(stand), 0);
    frames(2);

    // Windows: a left click records the limb under the mouse and stays in the mode.
    e.mode = kModeSelectWindows;
    e.leftClick = 2;
    e.rightClick = 0;
    e.selectWindows();
    EXPECT_EQ(e.mode, kModeSelectWindows);
    EXPECT_EQ(placed.windows.size(), 1u);
    EXPECT_TRUE(placed.links.empty()) << "no crowd zone is linked";

    // Linking with no zone selected still hands back to the crowd mode, on the stand.
    for (const auto& zone : e.crowdZones) zone->setSelected(false);
    e.mode = kModeLinkCrowdToStand;
    e.leftClick = 2;
    e.linkCrowdToStand();
    EXPECT_EQ(e.mode, kModeCrowdZones);
    EXPECT_EQ(e.crowdOnStand, 1);
    EXPECT_TRUE(placed.links.empty());
    e.leftClick = 0;
}

}  // namespace
