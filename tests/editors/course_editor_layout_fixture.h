// The course editor of the editor tests over a hand-made flat ground of two tiles, seen from
// above; mouse and keys go through the window's event queue, and a frame runs the editor's input
// step and then the step under test.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "framework/window/KWindow.h"
#include "tests/editors/course_editor_fixture.h"
#include "tests/editors/terrain_fixture.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

// Of the engine's commands (engine_commands.h cannot share a unit with SDL's math.h, which puts
// std::lerp in the global namespace).
void keyPoll();
float pointDistance(float x1, float y1, float z1, float x2, float y2, float z2);

namespace layouttest {

namespace fs = std::filesystem;

// The ground: two flat tiles of 1000 from x = 0, z = 0 at this height.
constexpr float kGroundHeight = 10.0f;

class CourseEditorWindow : public editortest::CourseEditorTest {
protected:
    void SetUp() override {
        CourseEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        editor_->terrain = makeGround();
        ASSERT_NE(editor_->terrain, nullptr);
        // The posts stand hidden far above the ground until a build or a distance places them.
        for (CourseSlot& slot : editor_->courses) {
            if (!slot.finishLineObject) slot.finishLineObject = makeBoxObject();
            if (!slot.startLineObject) slot.startLineObject = makeBoxObject();
        }
        lookDown(1000.0f, 500.0f, 900.0f);
    }
    void TearDown() override {
        releaseButtons();
        CourseEditorTest::TearDown();
    }

    std::unique_ptr<cTerrainManager> makeGround() {
        const fs::path folder = temp_.path() / "terrain";
        editortest::writeTerrainFolder(folder, 2);
        auto owned = std::make_unique<TerrainEditor>(0.0f, 0.0f);
        TerrainEditor* tool = owned.get();
        auto maker = [tool](cTerrainTextureCache* cache) -> std::unique_ptr<cTerrain> {
            return std::make_unique<cTerrainEdit>(cache, tool);
        };
        auto ground = std::make_unique<cTerrainManager>(folder.string().c_str(), true, maker, std::move(owned));
        if (ground->tileCount() == 0) return nullptr;
        for (int i = 0; i < ground->tileCount(); ++i)
            for (TerrainVertex& v : ground->tile(i)->vertices) v.y = kGroundHeight;
        tool->attach(ground.get());
        terrainTool_ = tool;
        return ground;
    }
    static int makeBoxObject() {
        const int n = objectFreeNumber();
        objectMakeBox(n, 10, 10, 10);
        objectHide(n);
        objectPosition(n, 0, 100000000.0f, 0);
        return n;
    }
    // The camera high over (x, z), looking straight down with +z up the screen.
    static void lookDown(float x, float z, float height) {
        if (!cameraExists(0)) cameraMake(0);
        Vec3 eye{x, height, z}, at{x, 0, z}, up{0, 0, 1};
        Mat4 view, projection;
        mat4LookAtLH(view, eye, at, up);
        mat4PerspectiveFovLH(projection, 60.0f * 0.017453292f, 1024.0f / 768.0f, 10.0f, height * 4);
        // The game's screen, as the editor's window set-up makes it.
        engineSettings.screenWidth = 1024;
        engineSettings.screenHeight = 768;
        cameraSetViewport(0, 0, 0, 1024, 768);
        cameraSetMatrices(0, &projection.m[0][0], &view.m[0][0]);
        cameraGet(0)->position = eye;
        cameraSetCurrent(0);
    }
    static bool screenOf(float x, float y, float z, int& sx, int& sy) { return projectToScreen(x, y, z, sx, sy); }

    // Pumps the window's events, then the editor's input step and the step given.
    void frame(const std::function<void()>& step = {}) {
        g_gui->window()->processEvents();
        keyPoll();
        editor_->trackMouseButtons();
        if (step) step();
    }
    void frames(int n, const std::function<void()>& step = {}) {
        for (int i = 0; i < n; ++i) frame(step);
    }
    static void moveMouse(int x, int y) { testsupport::pushMouse(x, y, 0); }
    static void button(int x, int y, Uint8 which, bool down) { testsupport::pushButton(x, y, which, down); }
    static void key(SDL_Scancode code, bool down) { testsupport::pushKeyEvent(code, down); }
    // A press and a release with a frame of the step after each.
    void click(int x, int y, Uint8 which, const std::function<void()>& step) {
        moveMouse(x, y);
        frame(step);
        button(x, y, which, true);
        frame(step);
        button(x, y, which, false);
        frame(step);
    }
    void tap(SDL_Scancode code, const std::function<void()>& step) {
        key(code, true);
        frame(step);
        key(code, false);
        frame(step);
    }
    void releaseButtons() {
        if (!g_gui) return;
        button(0, 0, SDL_BUTTON_LEFT, false);
        button(0, 0, SDL_BUTTON_RIGHT, false);
        g_gui->window()->processEvents();
    }

    // Waypoints along a loop of the current course, and the course built from them.
    void layOval(int count = 12) {
        for (int i = 0; i < count; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            editor_->addWaypoint(1000.0f + 600.0f * std::sin(a), kGroundHeight, 500.0f + 300.0f * std::cos(a), -1);
        }
        editor_->rebuildCourse();
    }
    CourseSlot& slot() { return editor_->courses[static_cast<size_t>(editor_->currentCourse)]; }

    TerrainEditor* terrainTool_ = nullptr;
};

}  // namespace layouttest
