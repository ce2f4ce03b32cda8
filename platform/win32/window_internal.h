// What the window, event, key and GL layers share about the windows behind the HWNDs.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/win32/window.h"

struct WindowObject {
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    std::u16string className;
    std::u16string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR userData = 0;
    int x = 0, y = 0;            // screen position of the client area
    int width = 0, height = 0;   // client size (the frame adds nothing)
    bool visible = false;
    bool minimized = false;
};

namespace platform::detail {

// Starts SDL's video (once); false when no display can be opened.
bool ensureVideo();
// The live window behind an HWND, or null for a handle that is not (or no longer) a window.
WindowObject* liveWindow(HWND window);
HWND windowFromSdlId(Uint32 id);
// The first live window, for events that name none.
HWND anyWindow();
// Every live window, in the order they were made.
std::vector<HWND> liveWindows();

// Activation as the pump sees it (SDL focus events) or as SetForegroundWindow makes it.
// activate sends WM_ACTIVATE at once; the mark calls only change the state (the pump posts the
// message itself).
void activate(HWND window, WORD how);
void markActive(HWND window);
void markInactive(HWND window);

// The cursor position the pump last saw, in screen pixels.
void setCursorScreenPosition(int x, int y);

// The GL layer's per-window state goes with the window.
void releaseWindowGL(HWND window);

// The entries of an accelerator table.
const std::vector<ACCEL>* acceleratorEntries(HACCEL table);

}  // namespace platform::detail
