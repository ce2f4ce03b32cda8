// Windows, classes, cursor and display settings of the Windows interface over SDL2 windows.
#include "platform/win32/window.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/utf8.h"
#include "platform/win32/events.h"
#include "platform/win32/window_internal.h"

namespace {

// Keeps Windows-style window classes and windows in process-wide registries and shows each window
// through an SDL window. A class must be registered before CreateWindowExW can use its procedure;
// the new window then joins the live list, which liveWindow consults before a handle is used.
// Messages go straight to the window procedure through SendMessageW, and DefWindowProcW supplies
// the default reactions. Changes of place, size, visibility or display mode meet in
// applyPresentation, which chooses between a plain and a full-screen window. Focus, cursor and the
// changed mode are shared globals without a lock.
struct ClassRecord {
    WNDCLASSEXW info;
    std::u16string name;
};

std::map<std::u16string, ClassRecord>& classes() {
    static std::map<std::u16string, ClassRecord> registry;
    return registry;
}

// Holds the windows in order of creation. Being in this list is what makes a handle valid;
// CreateWindowExW adds to it and DestroyWindow removes from it.
std::vector<WindowObject*>& windows() {
    static std::vector<WindowObject*> live;
    return live;
}

HWND g_foreground = nullptr;
HWND g_focus = nullptr;
bool g_screenSaverAllowed = true;
// Balance of ShowCursor calls; the cursor shows while it is 0 or more.
int g_cursorCount = 0;
bool g_cursorKnown = false;
POINT g_cursor{0, 0};
// Empty while the desktop mode is in force. ChangeDisplaySettingsW fills it only with a mode that
// SDL reported.
std::optional<SDL_DisplayMode> g_changedMode;

// Stand-ins for icons, cursors, brushes and the module: callers only store and pass them on.
IconObject* const kIconHandle = reinterpret_cast<IconObject*>(static_cast<std::uintptr_t>(0x1C0));
GdiObject* const kBrushHandle = reinterpret_cast<GdiObject*>(static_cast<std::uintptr_t>(0xB0));
int g_moduleTag = 0;

// Makes the registry key for a class name. A number passed in place of a pointer must not be read
// as text, so 5 becomes # followed by the character with code 5. Null gives an empty key.
std::u16string nameOf(LPCWSTR text) {
    if (!text) return {};
    // Class atoms and resource numbers are below 0x10000; our callers use names.
    if (reinterpret_cast<std::uintptr_t>(text) < 0x10000) return u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<std::uintptr_t>(text)));
    return std::u16string(text);
}

SDL_DisplayMode desktopMode() {
    SDL_DisplayMode mode{};
    if (platform::detail::ensureVideo()) SDL_GetDesktopDisplayMode(0, &mode);
    return mode;
}

// The size programs are told the screen has: the mode they asked for, even while no window has
// switched the display to it.
SDL_DisplayMode screenMode() {
    return g_changedMode ? *g_changedMode : desktopMode();
}

// A format with 24 colour bits in 4 bytes gives 32, while 16-bit 565 pixels take 2 bytes and keep
// SDL's count of 16.
int bitsOf(Uint32 format) {
    // SDL counts 24 bits for 32-bit pixels without alpha; Windows counts the bytes.
    int bytes = SDL_BYTESPERPIXEL(format);
    return bytes >= 3 ? bytes * 8 : static_cast<int>(SDL_BITSPERPIXEL(format));
}

void fillMode(const SDL_DisplayMode& mode, DEVMODEW* out) {
    // Saved because the reset below would wipe the size the caller filled in.
    WORD size = out->dmSize;
    *out = DEVMODEW{};
    out->dmSize = size ? size : sizeof(DEVMODEW);
    out->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    out->dmBitsPerPel = static_cast<DWORD>(bitsOf(mode.format));
    out->dmPelsWidth = static_cast<DWORD>(mode.w);
    out->dmPelsHeight = static_cast<DWORD>(mode.h);
    // SDL gives 0 when the refresh rate is unknown (a virtual screen): take the common 60 Hz.
    out->dmDisplayFrequency = mode.refresh_rate > 0 ? static_cast<DWORD>(mode.refresh_rate) : 60;
}

// A visible popup window that covers the whole screen is a full-screen window: it takes the
// changed display mode, if any. Everything else is a plain window at its place and size.
void applyPresentation(WindowObject* w) {
    if (!w->sdl) return;
    SDL_DisplayMode screen = screenMode();
    bool popup = (w->style & WS_POPUP) != 0;
    // Compared with the changed mode, not the desktop: after a change to 800x600, a popup of
    // 800x600 at 0,0 covers the screen even on a 1920x1080 desktop.
    bool covers = popup && w->x == 0 && w->y == 0 && w->width == screen.w && w->height == screen.h;
    Uint32 flags = SDL_GetWindowFlags(w->sdl);
    bool isFull = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    SDL_SetWindowBordered(w->sdl, popup ? SDL_FALSE : SDL_TRUE);
    if (covers && w->visible) {
        SDL_DisplayMode desk = desktopMode();
        // Only a size different from the desktop's needs a real mode switch. Otherwise desktop
        // full-screen gives the same picture and leaves the display mode alone.
        if (g_changedMode && (g_changedMode->w != desk.w || g_changedMode->h != desk.h)) {
            SDL_SetWindowDisplayMode(w->sdl, &*g_changedMode);
            SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN);
        } else {
            SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        // Returning here keeps the plain size and position calls below away from a full-screen
        // window.
        return;
    }
    // Full-screen is left first, so that the size and position below act on a plain window.
    if (isFull) SDL_SetWindowFullscreen(w->sdl, 0);
    SDL_SetWindowSize(w->sdl, std::max(1, w->width), std::max(1, w->height));
    SDL_SetWindowPosition(w->sdl, w->x, w->y);
}

// Works as a question with a synchronous answer: the flag is cleared, the message sent, and
// DefWindowProcW sets the flag again if the procedure passes the message on. A procedure that
// keeps the message to itself leaves the screen saver off.
void askScreenSaver(HWND window) {
    // The screen saver may start only when the active window lets the default handling run.
    g_screenSaverAllowed = false;
    SendMessageW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    if (g_screenSaverAllowed) SDL_EnableScreenSaver(); else SDL_DisableScreenSaver();
}

}  // namespace

namespace platform::detail {

bool ensureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // With this hint the click that brings a window to the front also reaches it as a mouse event.
    // The hints are set before the video subsystem starts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL2 turns the screen saver off when video starts unless this hint is set; here
    // askScreenSaver decides instead.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A quit request then means the system's (SIGTERM, SIGINT, a logout): a window's own close
    // button already reaches it as WM_CLOSE.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The handle is only compared with the list and not followed, so one whose window has been
// destroyed gives null instead of a read of freed memory.
WindowObject* liveWindow(HWND window) {
    if (!window) return nullptr;
    auto& list = windows();
    return std::find(list.begin(), list.end(), window) != list.end() ? window : nullptr;
}

HWND windowFromSdlId(Uint32 id) {
    for (WindowObject* w : windows())
        if (w->sdlId == id) return w;
    return nullptr;
}

HWND anyWindow() {
    return windows().empty() ? nullptr : windows().front();
}

// Returns a copy, so a caller can go through it while message handlers create or destroy windows.
// A handle in the copy may be dead by the time it is reached.
std::vector<HWND> liveWindows() { return {windows().begin(), windows().end()}; }

// Records the new active window without sending WM_ACTIVATE; activate is the variant that tells
// both windows.
void markActive(HWND window) {
    g_foreground = window;
    g_focus = window;
    askScreenSaver(window);
}

void markInactive(HWND window) {
    // If B has already become active, a late loss notice for A must not clear B's focus.
    if (g_foreground != window) return;
    g_foreground = nullptr;
    g_focus = nullptr;
    SDL_EnableScreenSaver();
}

void activate(HWND window, WORD how) {
    if (!liveWindow(window) || g_foreground == window) return;
    HWND previous = g_foreground;
    // Changed before any message goes out, so handlers already see the new foreground window, and
    // a handler that activates the same window again returns at the check above instead of
    // recursing.
    g_foreground = window;
    g_focus = window;
    // The previous window may have been destroyed in the meantime, so it is looked up before it is
    // told.
    if (liveWindow(previous)) SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(how, 0), 0);
    askScreenSaver(window);
}

void setCursorScreenPosition(int x, int y) {
    g_cursor = POINT{x, y};
    g_cursorKnown = true;
}

}  // namespace platform::detail

using platform::detail::liveWindow;

HMODULE GetModuleHandleW(LPCWSTR) { return &g_moduleTag; }
HICON LoadIconW(HINSTANCE, LPCWSTR) { return kIconHandle; }
HICON LoadIconA(HINSTANCE, LPCSTR) { return kIconHandle; }
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR) { return kIconHandle; }
HGDIOBJ GetStockObject(int) { return kBrushHandle; }

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    std::u16string name = nameOf(windowClass->lpszClassName);
    auto& registry = classes();
    // A name can be registered once; a second attempt gives 0 and leaves the first record as it
    // was.
    if (registry.count(name)) return 0;
    ClassRecord record{*windowClass, name};
    record.info.lpszClassName = nullptr;   // the record's own copy of the name stands for it
    registry[name] = record;
    // The first class registered gets 0xC001, since the registry already counts it. Zero is kept
    // for failure.
    return static_cast<ATOM>(0xC000 + registry.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    std::u16string name = nameOf(className);
    // Windows carry their class name, so this search finds those that still use the class.
    for (WindowObject* w : windows())
        if (w->className == name) return FALSE;   // a class with windows stays registered
    return classes().erase(name) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass) {
    auto it = classes().find(nameOf(className));
    if (it == classes().end()) return FALSE;
    if (windowClass) {
        *windowClass = it->second.info;
        // The stored record has no name pointer, so the caller gets back the one it passed in.
        windowClass->lpszClassName = className;
    }
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU, HINSTANCE, LPVOID) {
    auto it = classes().find(nameOf(className));
    if (it == classes().end() || !platform::detail::ensureVideo()) return nullptr;

    auto* w = new WindowObject;
    // Procedure and style are copied into the window, so sending a message needs no class lookup.
    w->proc = it->second.info.lpfnWndProc;
    w->classStyle = it->second.info.style;
    w->className = it->first;
    w->title = title ? std::u16string(title) : std::u16string();
    w->style = style;
    w->exStyle = exStyle;
    w->x = x;
    w->y = y;
    // A width or height of 0 or less becomes 1, as SDL does not accept an empty window.
    w->width = std::max(1, width);
    w->height = std::max(1, height);

    // Every window can carry a GL context: a compatibility profile, so OpenGL 1.x calls work.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Created hidden; ShowWindow later makes it visible and applies its presentation. The GL
    // attributes above must be set before the SDL window is made, because they influence its pixel
    // format.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    std::string caption = platform::utf16ToUtf8(w->title);
    w->sdl = SDL_CreateWindow(caption.c_str(), x, y, w->width, w->height, flags);
    // The window is not in the live list yet, so deleting the object is all the clean-up needed.
    if (!w->sdl) {
        delete w;
        return nullptr;
    }
    w->sdlId = SDL_GetWindowID(w->sdl);
    // Must come before ShowWindow, which looks the handle up in the live list and would refuse an
    // unlisted window.
    windows().push_back(w);
    if (style & WS_VISIBLE) ShowWindow(w, SW_SHOW);
    return w;
}

BOOL DestroyWindow(HWND window) {
    WindowObject* w = liveWindow(window);
    if (!w) return FALSE;
    // Sent while the window is still listed, so its procedure can go on using the handle during
    // clean-up.
    SendMessageW(w, WM_DESTROY, 0, 0);
    if (!liveWindow(window)) return TRUE;   // destroyed from inside its own WM_DESTROY
    // The GL side is released while the SDL window still exists; the list entry goes next, and the
    // object last.
    platform::detail::releaseWindowGL(w);
    if (g_foreground == w) g_foreground = nullptr;
    if (g_focus == w) g_focus = nullptr;
    auto& list = windows();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (w->sdl) SDL_DestroyWindow(w->sdl);
    delete w;
    return TRUE;
}

BOOL IsWindow(HWND window) { return liveWindow(window) ? TRUE : FALSE; }

BOOL IsIconic(HWND window) {
    WindowObject* w = liveWindow(window);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    WindowObject* w = liveWindow(window);
    return w && w->visible ? TRUE : FALSE;
}

// Null for class or title matches anything, so two nulls give the oldest window. Titles are
// compared by their text, not by pointer.
HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    std::u16string name = nameOf(className);
    for (WindowObject* w : windows()) {
        if (className && w->className != name) continue;
        if (title && w->title != title) continue;
        return w;
    }
    return nullptr;
}

// Popups are not tracked by owner, so a live window is its own answer and a dead one gives null.
HWND GetLastActivePopup(HWND window) { return liveWindow(window); }

// Returns the value that was replaced; an unknown index gives 0 and changes nothing.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    WindowObject* w = liveWindow(window);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        // Only stored here. The SDL window takes on the new style when SetWindowPos or ShowWindow
        // next runs applyPresentation.
        w->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        break;
    default:
        break;
    }
    return old;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    WindowObject* w = liveWindow(window);
    if (!w) return 0;
    switch (index) {
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    default: return 0;
    }
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    // The release comes in client coordinates, but the context menu message carries screen
    // coordinates: with the window at 100,50, a release at 10,20 is sent on as 110,70.
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &p);
        SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off before
        // comparing: 0xF063 still counts as 0xF060, the close command.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
        // This is the consent that askScreenSaver looks for right after its message returns.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE) g_screenSaverAllowed = true;
        return 0;
    default:
        return 0;
    }
}

// Calls the procedure directly on the caller's thread and returns its result; there is no queue.
// The procedure may destroy the window, so the object is not touched after the call. A dead handle
// gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = liveWindow(window);
    if (!w || !w->proc) return 0;
    return w->proc(w, message, wParam, lParam);
}

BOOL ShowWindow(HWND window, int command) {
    WindowObject* w = liveWindow(window);
    if (!w) return FALSE;
    // The result tells whether the window was visible before, not whether the command worked.
    BOOL wasVisible = w->visible ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        w->visible = false;
        SDL_HideWindow(w->sdl);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // The visible flag stays as it was: a minimized window still counts as visible.
        w->minimized = true;
        SDL_MinimizeWindow(w->sdl);
        break;
    // Every command other than hiding and minimizing ends here and shows the window, restoring it
    // first if it was minimized.
    default:
        w->visible = true;
        if (w->minimized) {
            w->minimized = false;
            SDL_RestoreWindow(w->sdl);
        }
        SDL_ShowWindow(w->sdl);
        // Comes after visible is set, because a hidden window is not given full-screen.
        applyPresentation(w);
        break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return liveWindow(window) ? TRUE : FALSE; }

HWND SetFocus(HWND window) {
    HWND previous = g_focus;
    WindowObject* w = liveWindow(window);
    if (!w) return previous;
    if (w->visible) SDL_RaiseWindow(w->sdl);
    platform::detail::activate(w, WA_ACTIVE);
    // Set again here because activate returns early when the window is already in the foreground,
    // even if the focus was elsewhere.
    g_focus = w;
    return previous;
}

HWND GetFocus() { return liveWindow(g_focus); }

BOOL SetForegroundWindow(HWND window) {
    WindowObject* w = liveWindow(window);
    if (!w) return FALSE;
    if (w->visible) SDL_RaiseWindow(w->sdl);
    platform::detail::activate(w, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return liveWindow(g_foreground); }

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    WindowObject* w = liveWindow(window);
    if (!w) return FALSE;
    if (!(flags & SWP_NOMOVE)) {
        w->x = x;
        w->y = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        w->width = std::max(1, width);
        w->height = std::max(1, height);
    }
    // Hiding wins over SWP_SHOWWINDOW and skips the presentation step. The new place and size stay
    // recorded and are applied when the window is next shown.
    if (flags & SWP_HIDEWINDOW) {
        w->visible = false;
        SDL_HideWindow(w->sdl);
        return TRUE;
    }
    if (flags & SWP_SHOWWINDOW) {
        w->visible = true;
        SDL_ShowWindow(w->sdl);
    }
    // Runs even when neither place nor size changed, so a style set through SetWindowLongPtrW
    // takes effect here.
    applyPresentation(w);
    return TRUE;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    WindowObject* w = liveWindow(window);
    if (!w) return FALSE;
    w->title = text ? std::u16string(text) : std::u16string();
    SDL_SetWindowTitle(w->sdl, platform::utf16ToUtf8(w->title).c_str());
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) {
    return rect ? TRUE : FALSE;   // the desktop draws the frame outside the client area
}

BOOL GetClientRect(HWND window, RECT* rect) {
    WindowObject* w = liveWindow(window);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    WindowObject* w = liveWindow(window);
    if (!w || !rect) return FALSE;
    *rect = RECT{w->x, w->y, w->x + w->width, w->y + w->height};
    return TRUE;
}

namespace {
// Asks SDL for a visible window, whose real position can differ from the recorded one, for
// instance after the user drags it. A hidden window uses the recorded place.
void windowOrigin(WindowObject* w, int& x, int& y) {
    x = w->x;
    y = w->y;
    if (w->sdl && w->visible) SDL_GetWindowPosition(w->sdl, &x, &y);
}
}  // namespace

BOOL ClientToScreen(HWND window, POINT* point) {
    WindowObject* w = liveWindow(window);
    if (!w || !point) return FALSE;
    int x, y;
    windowOrigin(w, x, y);
    point->x += x;
    point->y += y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    WindowObject* w = liveWindow(window);
    if (!w || !point) return FALSE;
    int x, y;
    windowOrigin(w, x, y);
    point->x -= x;
    point->y -= y;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    // Reports the changed mode, so a program that sizes its popup from these numbers gets one that
    // applyPresentation recognises as covering the screen.
    case SM_CXSCREEN: return screenMode().w;
    case SM_CYSCREEN: return screenMode().h;
    case SM_SWAPBUTTON: return 0;   // the X server already swaps buttons for a left-handed user
    default: return 0;
    }
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    // SDL is asked only until a position is known; after that, the position kept by
    // setCursorScreenPosition is the answer.
    if (!g_cursorKnown && platform::detail::ensureVideo()) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        platform::detail::setCursorScreenPosition(x, y);
    }
    *point = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Recorded first, so GetCursorPos returns the new place at once, even before video has
    // started.
    platform::detail::setCursorScreenPosition(x, y);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return TRUE;
    for (WindowObject* w : windows()) {
        int wx, wy;
        windowOrigin(w, wx, wy);
        // The right and bottom edges are outside: a window 640 wide at x 100 holds 100 to 739. The
        // oldest visible window that holds the point gets the warp, in its own coordinates.
        if (w->visible && x >= wx && y >= wy && x < wx + w->width && y < wy + w->height) {
            SDL_WarpMouseInWindow(w->sdl, x - wx, y - wy);
            return TRUE;
        }
    }
    SDL_WarpMouseGlobal(x, y);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    for (WindowObject* w : windows()) {
        if (!w->sdl) continue;
        if (!rect) {
            SDL_SetWindowMouseRect(w->sdl, nullptr);
            continue;
        }
        int wx, wy;
        windowOrigin(w, wx, wy);
        // Moves the screen rectangle into window coordinates. With a 640x480 window at 100,50, the
        // screen area 0,0 to 300,200 starts at -100,-50, and clipping to the client area leaves
        // 200x150 at 0,0.
        SDL_Rect r{rect->left - wx, rect->top - wy, rect->right - rect->left, rect->bottom - rect->top};
        SDL_Rect client{0, 0, w->width, w->height};
        SDL_Rect inside;
        if (SDL_IntersectRect(&r, &client, &inside)) SDL_SetWindowMouseRect(w->sdl, &inside);
    }
    return TRUE;
}

int ShowCursor(BOOL show) {
    // Calls must balance: two hides take the count from 0 to -2, and one show gives -1, which
    // still hides the cursor.
    g_cursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_cursorCount;
}

HCURSOR SetCursor(HCURSOR cursor) { return cursor; }

BOOL EnumDisplayDevicesW(LPCWSTR, DWORD index, DISPLAY_DEVICEW* displayDevice, DWORD) {
    if (!platform::detail::ensureVideo() || !displayDevice) return FALSE;
    if (static_cast<int>(index) >= SDL_GetNumVideoDisplays()) return FALSE;
    DWORD cb = displayDevice->cb;
    *displayDevice = DISPLAY_DEVICEW{};
    displayDevice->cb = cb;
    // Names count from 1 while the index counts from 0, so index 0 is DISPLAY1.
    std::u16string name = u"\\\\.\\DISPLAY" + std::u16string(1, static_cast<char16_t>(u'1' + index));
    std::copy(name.begin(), name.end(), displayDevice->DeviceName);
    const char* driverName = SDL_GetDisplayName(static_cast<int>(index));
    std::string description = driverName ? driverName : "Display";
    for (std::size_t i = 0; i < description.size() && i < 127; ++i)
        displayDevice->DeviceString[i] = static_cast<unsigned char>(description[i]);
    return TRUE;
}

BOOL EnumDisplaySettingsW(LPCWSTR, DWORD modeIndex, DEVMODEW* mode) {
    if (!mode || !platform::detail::ensureVideo()) return FALSE;
    if (modeIndex == ENUM_CURRENT_SETTINGS) {
        fillMode(screenMode(), mode);
        return TRUE;
    }
    SDL_DisplayMode m{};
    // An index past the last mode gives FALSE, which tells a caller counting up from 0 that the
    // list has ended.
    if (static_cast<int>(modeIndex) >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, static_cast<int>(modeIndex), &m) != 0)
        return FALSE;
    fillMode(m, mode);
    return TRUE;
}

// Chooses the mode that covering popups will use; the display itself switches only through
// applyPresentation. Null returns to the desktop mode. Only width and height are matched.
LONG ChangeDisplaySettingsW(DEVMODEW* mode, DWORD) {
    if (!platform::detail::ensureVideo()) return DISP_CHANGE_FAILED;
    if (!mode) {
        g_changedMode.reset();
    } else {
        SDL_DisplayMode desk = desktopMode();
        // A field not marked in dmFields takes the desktop's value: on 1920x1080, a request with
        // only a width of 800 looks for 800x1080.
        int w = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : desk.w;
        int h = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : desk.h;
        std::optional<SDL_DisplayMode> found;
        // The desktop mode is tried first, so asking for its size keeps its own refresh rate.
        // Otherwise the first listed mode of that size is taken.
        if (w == desk.w && h == desk.h) found = desk;
        for (int i = 0, n = SDL_GetNumDisplayModes(0); !found && i < n; ++i) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w == w && m.h == h) found = m;
        }
        // Returns before anything is stored, so a refused request leaves the mode in force as it
        // was.
        if (!found) return DISP_CHANGE_BADMODE;
        g_changedMode = found;
    }
    // A new screen size changes which popups cover the screen, so every window is judged again.
    for (WindowObject* w : windows()) applyPresentation(w);
    return DISP_CHANGE_SUCCESSFUL;
}

struct AcceleratorObject {
    std::vector<ACCEL> entries;
};

HACCEL CreateAcceleratorTableW(ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    // The entries are copied, so the caller may reuse its array. The table lives until
    // DestroyAcceleratorTable.
    return new AcceleratorObject{std::vector<ACCEL>(entries, entries + count)};
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    if (!table) return FALSE;
    delete table;
    return TRUE;
}

namespace platform::detail {
// Points into the table itself, so the result must not be used after the table is destroyed.
const std::vector<ACCEL>* acceleratorEntries(HACCEL table) { return table ? &table->entries : nullptr; }
}  // namespace platform::detail
