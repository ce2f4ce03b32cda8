// The course editor in the game window, run as the program runs it: SDL events pushed, the
// window's pump (in the flip), and the host's frame (keys, clock, update, render, frame). The
// editor's panel font records what it draws, so a test finds a button by its label and reads the
// prompt and status lines back.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/display_setup.h"
#include "editors/course_editor.h"
#include "editors/course_editor_host.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace editortest {

namespace fs = std::filesystem;

struct DrawnText {
    std::string text;
    long x = 0, y = 0;
};

// The editor's font, remembering every line drawn from the left.
class RecordingFont : public KTrueText {
public:
    explicit RecordingFont(const char* path) : KTrueText(path) { setHeight(12); }
    void drawStringFromLeft(const char* text, long x, long y, float spacing = 0, long encoding = -1) override {
        drawn.push_back({text ? text : "", x, y});
        KTrueText::drawStringFromLeft(text, x, y, spacing, encoding);
    }
    std::vector<DrawnText> drawn;
};

const fs::path kShippedCourse = fs::path(CORVANEL_BIN_DIR) / "3D/courses/GB_Ascot";
constexpr const char* kEditorFont = "3D//zovivi.ttf";

class CourseEditorHostWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GuiWindowSetup setup;
        setup.probe = "3D/courses/GB_Ascot/Ascot.map";
        setup.noDirect3D11 = true;
        useTerrainEditorWindows();
        if (!testsupport::openGuiWindow(setup)) {
            if (!fs::exists(kShippedCourse / "Ascot.map")) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped course folders";
            GTEST_SKIP() << "no window";
        }
        previousFolder_ = fs::current_path();
    }
    void TearDown() override {
        session_.reset();
        cameraTableDestroy();
        imageTableDestroy();
        testsupport::closeGuiWindow();
        g_windowFactory = createKWindow;
        std::error_code ignored;
        fs::current_path(previousFolder_, ignored);
    }

    // The editor on a map (a path) or a new course (empty), with the recording font in place.
    bool open(const std::string& map = {}) {
        session_ = std::make_unique<CourseEditorSession>();
        std::string error;
        const bool opened = session_->open(map, error);
        EXPECT_TRUE(opened) << error;
        if (!opened) return false;
        auto font = std::make_unique<RecordingFont>(kEditorFont);
        font_ = font.get();
        editor().font = std::move(font);
        return true;
    }
    // A copy of the shipped course folder in the test's own folder; the copy's map path.
    std::string copyShippedCourse() {
        const fs::path folder = temp_.path() / "GB_Ascot";
        fs::copy(kShippedCourse, folder, fs::copy_options::recursive);
        return (folder / "Ascot.map").string();
    }

    CourseEditor& editor() { return *session_->editor(); }

    void frame(const char* screenshot = nullptr) {
        font_->drawn.clear();
        session_->frame();
        if (screenshot) {
            const fs::path shots = fs::path(CORVANEL_BIN_DIR) / ".." / "tests";
            fs::create_directories(shots);
            g_gui->window()->saveBackBuffer((shots / screenshot).string().c_str(), kImageFormatPng, 0, 0);
        }
        session_->flip();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The last frame's line with exactly this text, or none.
    const DrawnText* drawn(const std::string& text) const {
        for (const DrawnText& d : font_->drawn)
            if (d.text == text) return &d;
        return nullptr;
    }
    bool drewText(const std::string& text) const { return drawn(text) != nullptr; }
    // Whether a line beginning with the prefix was drawn.
    bool drewPrefix(const std::string& prefix) const {
        for (const DrawnText& d : font_->drawn)
            if (d.text.rfind(prefix, 0) == 0) return true;
        return false;
    }

    static void button(int x, int y, Uint8 which, bool down) { testsupport::pushButton(x, y, which, down); }
    // A press, frames held, a release, and frames for the release to be seen.
    void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT, int held = 1) {
        testsupport::clickHeld(x, y, which, held, 2, [this](int n) { frames(n); });
    }
    // A click on the button whose label the last frame drew; false when there was none.
    bool clickButton(const std::string& label) {
        const DrawnText* at = drawn(label);
        if (!at) return false;
        click(static_cast<int>(at->x) + 3, static_cast<int>(at->y) + 5);
        frame();  // the click's frame drew the old panel: one more shows what it chose
        return true;
    }
    static void key(SDL_Scancode code, bool down) { testsupport::pushKeyEvent(code, down); }
    // Keys pressed together, released together.
    void tap(std::initializer_list<SDL_Scancode> codes) {
        for (SDL_Scancode c : codes) key(c, true);
        frames(2);
        for (SDL_Scancode c : codes) key(c, false);
        frames(2);  // the pump of the first sees the release, the second frame's poll takes it
    }

    testsupport::TempDir temp_;
    std::unique_ptr<CourseEditorSession> session_;
    RecordingFont* font_ = nullptr;
    fs::path previousFolder_;
};

}  // namespace editortest
