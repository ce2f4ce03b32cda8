// A real OpenGL game window for tests that need a display (skipped without one), and synthetic
// SDL events for it.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/win32/events.h"
#include "platform/win32/window_internal.h"
#include "tests/support/private_display.h"

#define SKIP_WITHOUT_DISPLAY()                                                     \
    do {                                                                           \
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window"; \
    } while (0)

// Test windows share one display, where the keyboard focus follows the pointer: it is kept in a
// corner that no window covers, so that no window takes the focus from another test's window (an
// inactive game window waits in its flip until it is in front again).
inline void parkPointer() {
    if (platform::detail::ensureVideo()) SDL_WarpMouseGlobal(0, 0);
}

inline std::unique_ptr<KWindow> openTestWindow(int width = 320, int height = 240) {
    parkPointer();
    std::unique_ptr<KWindow> window(createKWindow(kRendererOpenGL, true));
    if (!window || !window->createGameWindow(width, height, -1, true, "Corvanel test window")) return nullptr;
    return window;
}

// Lets the display's own events for a new window (mapping, focus) arrive and pass; SDL holds
// focus changes back for 200 ms.
inline void settleWindow(KWindow* window) {
    for (int i = 0; i < 15; ++i) {
        SDL_Delay(20);
        window->processEvents();
    }
    // A quit message that an earlier test's window posted would end waits at once.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

inline Uint32 sdlWindowId(KWindow* window) { return window->getWindowHandle()->sdlId; }

inline void pushEvent(SDL_Event e) { SDL_PushEvent(&e); }

inline void pushButton(KWindow* w, bool down, Uint8 button, int x, int y, Uint8 clicks) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = sdlWindowId(w);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    pushEvent(e);
}

inline void pushMotion(KWindow* w, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = sdlWindowId(w);
    e.motion.x = x;
    e.motion.y = y;
    pushEvent(e);
}

inline void pushKey(KWindow* w, bool down, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = sdlWindowId(w);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    pushEvent(e);
}

inline void pushText(KWindow* w, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = sdlWindowId(w);
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    pushEvent(e);
}

inline void pushWindowEvent(KWindow* w, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = sdlWindowId(w);
    e.window.event = what;
    pushEvent(e);
}

inline void pushWheel(KWindow* w, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = sdlWindowId(w);
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    pushEvent(e);
}
