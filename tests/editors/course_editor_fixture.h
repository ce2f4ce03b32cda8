// The course editor on a real Direct3D 9 device, made in a folder of its own: the working folder
// is a temporary one that reaches the built data's "3D" folder through a link, and the user's
// documents folder (where the tracks folder and the engine log go) is temporary too.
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

#include "editors/course_editor.h"
#include "tests/engine3d/device_fixture.h"
#include "tests/support/temp_dir.h"

namespace editortest {

namespace fs = std::filesystem;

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

class CourseEditorTest : public enginetest::DeviceTest {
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
