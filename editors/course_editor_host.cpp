/*
 * Runs the editor as a program: a window is opened, a session makes the editor and loads the map
 * if one is named, and frames alternate with flips until quitting is asked for. frame does nothing
 * until open has succeeded. Keys and clock are brought up to date before the editor's update, so
 * its step sees this frame's input.
 */
#include "editors/course_editor_host.h"

#include <cstdio>
#include <filesystem>

#include "app/gui/gui_manager.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/engine_commands.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/win32/files.h"

namespace fs = std::filesystem;

CourseEditorSession::CourseEditorSession() = default;
CourseEditorSession::~CourseEditorSession() = default;

bool CourseEditorSession::open(const std::string& mapPath, std::string& error) {
    std::error_code failed;
    fs::path map;
    if (!mapPath.empty()) {
        // Made absolute before the current folder changes below; a relative path would otherwise
        // be looked up in the program folder.
        map = fs::absolute(mapPath, failed);
        if (failed || !fs::is_regular_file(map, failed)) {
            error = "No map file at " + mapPath;
            return false;
        }
    }
    // The editor reads its pictures, models and fonts below the program folder and keeps the
    // folder it started in as its own.
    SetCurrentDirectoryA(KMiscTools::getExecutableFolder());
    editor_ = std::make_unique<CourseEditor>();
    if (!map.empty()) editor_->loadMap(map.string().c_str());
    return true;
}

void CourseEditorSession::frame() {
    if (!editor_) return;
    keyPoll();
    k3dUpdateTime();
    editor_->update();
    editor_->render();
    editor_->frame();
    k3dResetTime();
}

void CourseEditorSession::flip() {
    if (g_gui && g_gui->window()) g_gui->window()->flipBackBuffer(true);
}

bool CourseEditorSession::quitRequested() const {
    // A missing window counts as a request to quit, so the loop can't run on without one.
    return !g_gui || !g_gui->window() || g_gui->window()->isQuit();
}

int runCourseEditor(const char* mapPath) {
    // The editor draws through the 3D engine on a Direct3D 9 device with a depth buffer.
    if (!openEditorWindow("course editor")) return 1;
    int result = 0;
    {
        // The inner block destroys the session, and the editor with it, before the window is
        // closed.
        CourseEditorSession session;
        std::string error;
        if (!session.open(mapPath ? mapPath : "", error)) {
            std::fprintf(stderr, "course editor: %s\n", error.c_str());
            result = 1;
        } else {
            while (!session.quitRequested()) {
                session.frame();
                session.flip();
            }
        }
    }
    closeEditorWindow();
    return result;
}
