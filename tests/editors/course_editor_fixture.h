// The course editor in the game window (Direct3D 9, as the editor runs), working in the program's
// folder, with hand-made map files and temporary copies of shipped course folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace editortest {

namespace fs = std::filesystem;

const fs::path kProgramFolder = fs::path(CORVANEL_BIN_DIR);
const fs::path kShippedCourses = kProgramFolder / "3D/courses";

class CourseEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startFolder_ = fs::current_path();
        testsupport::GuiWindowSetup setup;
        setup.probe = "3D/test250214.k3d";
        setup.noDirect3D11 = true;
        useTerrainEditorWindows();
        if (!testsupport::openGuiWindow(setup)) GTEST_SKIP() << "no window";
        K3D::Setup(0);
        editor_ = std::make_unique<CourseEditor>();
        editor_->editorFolder = kProgramFolder.string();
    }
    void TearDown() override {
        editor_.reset();
        cameraTableDestroy();
        imageTableDestroy();
        testsupport::closeGuiWindow();
        g_windowFactory = createKWindow;
        fs::current_path(startFolder_);
    }
    // A copy of a shipped course folder in the test's own folder.
    fs::path copyCourse(const std::string& name) {
        const fs::path from = kShippedCourses / name;
        if (!fs::exists(from)) return {};
        const fs::path to = temp_.path() / name;
        fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }
    // A map file of the given body in a folder of its own (no terrain unless one is written).
    std::string writeMap(const std::string& body, const std::string& folder = "course") {
        const fs::path dir = temp_.path() / folder;
        fs::create_directories(dir);
        testsupport::writeFile(dir / "test.map", body);
        return (dir / "test.map").string();
    }

    testsupport::TempDir temp_;
    std::unique_ptr<CourseEditor> editor_;
    fs::path startFolder_;
};

}  // namespace editortest
