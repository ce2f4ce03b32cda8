// A real game window for the shell's tests: a virtual X server of the test's own, the GUI with
// its window, whole frames as the main loop runs them and mouse clicks through the window's
// event queue.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/my_game.h"
#include "app/screen_flow.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"

namespace shelltest {

namespace fs = std::filesystem;

// MyGame without its own start-up: it shows the frames of the test's window, so that the
// shell's long steps can flip their progress pictures.
class WindowGame : public MyGame {
public:
    void adopt(KWindow* window) { window_ = window; }
};

inline WindowGame*& game() {
    static WindowGame* g = nullptr;
    return g;
}

// The GUI with a window, or none when there is no display or no built data folder.
inline bool openWindow() {
    if (!testsupport::openGuiWindow({"gfx/tabs/1.png"})) return false;
    g_renderTarget.loadTableIcons();
    game() = new WindowGame();
    game()->adopt(g_gui->window());
    g_myGame = game();
    return true;
}

inline void closeWindow() {
    if (game()) game()->adopt(nullptr);
    delete game();
    game() = nullptr;
    g_myGame = nullptr;
    testsupport::closeGuiWindow();
}

// One frame as the main loop runs it: the window's events, the screen step, the flip unless a
// setup pass is pending or the step showed its own frame; optionally a picture of the frame.
inline void frame(const std::string& screenshot = {}) {
    g_gui->window()->processEvents();
    screenFrame();
    if (!screenshot.empty()) {
        const fs::path file = fs::path(CORVANEL_BIN_DIR) / ".." / screenshot;
        g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
    }
    if (!g_redraw) game()->flipFrame();
    clearFrameShown();
}

using testsupport::pushMouse;

// Runs frames until the current screen has run its setup pass and can take input.
inline void settle() {
    for (int i = 0; i < 20 && (g_redraw || g_inputHold); ++i) frame();
}

// Moves there, presses and releases; the release frame runs the handler.
inline void clickAt(std::int32_t x, std::int32_t y) {
    settle();
    testsupport::clickOver(x, y, [] { frame(); });
}

// Clicks the middle of a button; false when the screen has no such button.
inline bool clickButton(std::int32_t id) {
    settle();
    GuiButton* b = g_gui->findButton(id);
    if (!b) return false;
    const std::int32_t w = b->faceWidth > 0 ? b->faceWidth : b->picture.width();
    clickAt(b->x + w / 2, b->y + b->height / 2);
    return true;
}

// Clicks tab n (1-based) of the menu bar's strip.
inline bool clickTab(std::int32_t n) {
    settle();
    TabStrip& strip = g_gui->tabStrip();
    if (n < 1 || n > strip.count()) return false;
    clickAt(strip.tabLeft(n) + strip.tabWidth(n) / 2, strip.tabHeight() / 2);
    return true;
}

}  // namespace shelltest
