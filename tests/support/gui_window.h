// The window tests' shared harness: the GUI with its window on the test's own X server, mouse
// events through the window's event queue, and a click spread over frames as a player makes it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "tests/support/data_folders.h"
#include "tests/support/private_display.h"
#include "tests/support/required_data.h"

namespace testsupport {

inline constexpr const char* kDisplayModeVariable = "CORVANEL_DISPLAY_MODE";

// What differs between the harnesses: the built file that proves the data folder is there, and
// how the window is set up.
struct GuiWindowSetup {
    std::filesystem::path probe;   // below the program folder
    bool initTools = true;         // KMiscTools::initialize() first
    bool setColourDepth = true;    // the game's colour depth rather than the settings' default
    bool noDirect3D11 = false;     // the Direct3D 9 renderer: no shader files beside the test program
};

// The GUI with its window in g_gui, or false (and no GUI) without a display or the data folder.
inline bool openGuiWindow(const GuiWindowSetup& setup) {
    if (!std::filesystem::exists(std::filesystem::path(CORVANEL_BIN_DIR) / setup.probe)) {
        reportMissingData("the data folder is not built");
        return false;
    }
    if (!usePrivateDisplay()) return false;
    if (setup.initTools) KMiscTools::initialize();
    linkDataFolders();
    g_appSettings.fullScreen = 0;
    // A child test asked for one of the display modes the options offer ("1600 x 900").
    if (const char* mode = std::getenv(kDisplayModeVariable)) {
        g_displayModes.init();
        for (int n = 1; n <= g_displayModes.count(); ++n)
            if (std::string(g_displayModes.modeText(n)) == mode) g_appSettings.displayMode = static_cast<std::uint32_t>(n);
    }
    if (setup.setColourDepth) g_appSettings.colourDepth = kColourDepth;
    if (setup.noDirect3D11) g_appSettings.noDirect3D11 = 1;
    g_gui = new GuiManager();
    if (!g_gui->window()) {
        delete g_gui;
        g_gui = nullptr;
        return false;
    }
    g_gui->reloadFonts();
    return true;
}

inline void closeGuiWindow() {
    delete g_gui;
    g_gui = nullptr;
}

// The pointer moved to a place in game pixels, then, unless buttonEvent is 0, the left button
// pressed or released there (SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP).
inline void pushMouse(std::int32_t gameX, std::int32_t gameY, int buttonEvent) {
    const int cx = gameX * g_windowWidth / g_gameWidth, cy = gameY * g_windowHeight / g_gameHeight;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = cx;
    e.motion.y = cy;
    SDL_PushEvent(&e);
    if (buttonEvent == 0) return;
    SDL_Event b{};
    b.type = static_cast<Uint32>(buttonEvent);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = buttonEvent == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = cx;
    b.button.y = cy;
    SDL_PushEvent(&b);
}

// The pointer moved to a place in game pixels and a mouse button (SDL_BUTTON_LEFT, ...) pressed or
// released there.
inline void pushButton(std::int32_t gameX, std::int32_t gameY, Uint8 which, bool down) {
    pushMouse(gameX, gameY, 0);
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.button = which;
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = gameX * g_windowWidth / g_gameWidth;
    b.button.y = gameY * g_windowHeight / g_gameHeight;
    SDL_PushEvent(&b);
}

// A key pressed or released, for the next pump of the window's events.
inline void pushKeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

// A click as a player makes it with a window whose frames(n) runs n frames: the pointer moved
// there, a press held for some frames, the release, and frames for the release to be seen.
template <class Frames>
void clickHeld(std::int32_t x, std::int32_t y, Uint8 which, int held, int after, Frames&& frames) {
    pushMouse(x, y, 0);
    frames(2);
    pushButton(x, y, which, true);
    frames(held + 1);
    pushButton(x, y, which, false);
    frames(after);
}

// Moves there, presses and releases, a frame after each: what the frame reads at the end is the
// release's result.
template <class Frame>
void clickOver(std::int32_t x, std::int32_t y, Frame&& frame) {
    pushMouse(x, y, 0);
    frame();
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    frame();
    pushMouse(x, y, SDL_MOUSEBUTTONUP);
    frame();
}

}  // namespace testsupport
