// The course editor's test fixtures. CourseEditorTest: the editor in the game window (Direct3D 9,
// as the editor runs), working in the program's folder, with hand-made map files and temporary
// copies of shipped course folders. CourseEditorDeviceTest: the editor on a bare Direct3D 9
// device in a folder of its own that reaches the built data's "3D" folder through a link, with a
// temporary documents folder (where the tracks folder and the engine log go).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "framework/window/KWindow.h"
#include "tests/engine3d/device_fixture.h"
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
        // The editor starts in the program's folder, as the program runs it.
        fs::current_path(kProgramFolder);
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


inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Little-endian int32 as four characters.
inline std::string le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// An environment variable set for the test and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class CourseEditorDeviceTest : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        previous_ = fs::current_path();
        work_ = dir_.path() / "work";
        documents_ = dir_.path() / "documents";
        fs::create_directories(work_);
        const fs::path data = fs::path(CORVANEL_BIN_DIR) / "3D";
        std::error_code ec;
        if (fs::is_directory(data, ec)) fs::create_directory_symlink(data, work_ / "3D", ec);
        home_ = std::make_unique<ScopedEnv>("HOME", (dir_.path() / "home").string());
        fs::create_directories(dir_.path() / "home");
        docs_ = std::make_unique<ScopedEnv>("XDG_DOCUMENTS_DIR", documents_.string());
        config_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (dir_.path() / "config").string());
        fs::current_path(work_);
        editor_ = std::make_unique<CourseEditor>();
    }
    void TearDown() override {
        editor_.reset();
        if (!previous_.empty()) fs::current_path(previous_);
        config_.reset();
        docs_.reset();
        home_.reset();
        DeviceTest::TearDown();
    }

    // A course folder under the temporary folder, with its map path.
    fs::path courseFolder(const char* name = "GB_Testbury") {
        const fs::path folder = dir_.path() / "courses" / name;
        fs::create_directories(folder);
        return folder;
    }

    fs::path previous_, work_, documents_;
    std::unique_ptr<ScopedEnv> home_, docs_, config_;
    std::unique_ptr<CourseEditor> editor_;
};

}  // namespace editortest
