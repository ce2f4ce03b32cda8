// The message queue: SDL events become the Windows messages of our windows, in arrival order.
#include "platform/win32/events.h"

#include <deque>

#include "platform/win32/keys.h"
#include "platform/win32/window_internal.h"

namespace {

std::deque<MSG> g_queue;
LPARAM g_lastKeyParam = 1;   // the scan-code part of the last key-down, for its characters

DWORD keyFlags() {
    DWORD flags = 0;
    if (GetAsyncKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
    if (GetAsyncKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
    return flags;
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = time;
    GetCursorPos(&m.pt);
    g_queue.push_back(m);
}

HWND targetOf(Uint32 windowId) {
    HWND w = platform::detail::windowFromSdlId(windowId);
    if (!w && windowId == 0) w = GetForegroundWindow() ? GetForegroundWindow() : platform::detail::anyWindow();
    return w;
}

void trackCursor(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    platform::detail::setCursorScreenPosition(p.x, p.y);
}

void mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    HWND w = targetOf(e.windowID);
    if (!w) return;
    int vk = 0;
    UINT downMsg = 0, upMsg = 0, dblMsg = 0;
    switch (e.button) {
    case SDL_BUTTON_LEFT: vk = VK_LBUTTON; downMsg = WM_LBUTTONDOWN; upMsg = WM_LBUTTONUP; dblMsg = WM_LBUTTONDBLCLK; break;
    case SDL_BUTTON_RIGHT: vk = VK_RBUTTON; downMsg = WM_RBUTTONDOWN; upMsg = WM_RBUTTONUP; dblMsg = WM_RBUTTONDBLCLK; break;
    case SDL_BUTTON_MIDDLE: vk = VK_MBUTTON; downMsg = WM_MBUTTONDOWN; upMsg = WM_MBUTTONUP; dblMsg = WM_MBUTTONDBLCLK; break;
    default: return;
    }
    trackCursor(w, e.x, e.y);
    platform::setKeyState(vk, down);
    UINT message = upMsg;
    if (down) {
        // The second click of a double click arrives as a double-click message, not a press.
        bool dbl = (w->classStyle & CS_DBLCLKS) && e.clicks >= 2 && e.clicks % 2 == 0;
        message = dbl ? dblMsg : downMsg;
    }
    post(w, message, keyFlags(), MAKELPARAM(e.x, e.y), e.timestamp);
}

void key(const SDL_KeyboardEvent& e, bool down) {
    HWND w = targetOf(e.windowID);
    platform::KeyCode code = platform::keyFromScancode(e.keysym.scancode);
    if (code.virtualKey == 0) return;
    platform::setKeyState(code.virtualKey, down, e.keysym.scancode);
    if (!w) return;
    bool alt = GetAsyncKeyState(VK_MENU) < 0 || code.virtualKey == VK_MENU;
    bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    // Alt combinations and F10 are system keys, as on Windows (control with alt is not).
    bool system = (alt && !ctrl) || code.virtualKey == VK_F10;
    DWORD lp = 1u | (static_cast<DWORD>(code.scanCode & 0xFF) << 16);
    if (code.extended) lp |= 1u << 24;
    if (alt && !(!down && code.virtualKey == VK_MENU)) lp |= 1u << 29;
    if (!down) lp |= (1u << 30) | (1u << 31);
    else if (e.repeat) lp |= 1u << 30;
    LPARAM lParam = static_cast<LPARAM>(static_cast<LONG>(lp));
    if (down) g_lastKeyParam = lParam;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    post(w, message, static_cast<WPARAM>(code.virtualKey), lParam, e.timestamp);
}

void text(const SDL_TextInputEvent& e) {
    HWND w = targetOf(e.windowID);
    if (!w) return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text);
    while (*s) {
        std::uint32_t c = *s++;
        int extra = 0;
        if (c >= 0xF0) { c &= 0x07; extra = 3; }
        else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
        else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
        else if (c >= 0x80) continue;   // a stray continuation byte
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) c = (c << 6) | (*s++ & 0x3F);
        if (extra) continue;
        if (c >= 0x10000) {
            c -= 0x10000;
            post(w, WM_CHAR, 0xD800 + (c >> 10), g_lastKeyParam, e.timestamp);
            post(w, WM_CHAR, 0xDC00 + (c & 0x3FF), g_lastKeyParam, e.timestamp);
        } else {
            post(w, WM_CHAR, c, g_lastKeyParam, e.timestamp);
        }
    }
}

void windowEvent(const SDL_WindowEvent& e) {
    HWND w = platform::detail::windowFromSdlId(e.windowID);
    if (!w) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        post(w, WM_CLOSE, 0, 0, e.timestamp);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (GetForegroundWindow() != w) {
            // Activation is delivered through the queue like any other message.
            platform::detail::markActive(w);
            post(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0, e.timestamp);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (GetForegroundWindow() == w) {
            platform::detail::markInactive(w);
            post(w, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0, e.timestamp);
        }
        break;
    case SDL_WINDOWEVENT_LEAVE: {
        // The pointer left the client area: over the frame or beyond it.
        POINT p;
        GetCursorPos(&p);
        post(w, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(p.x, p.y), e.timestamp);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        w->minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        w->minimized = false;
        break;
    default:
        break;
    }
}

void convert(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        HWND w = targetOf(e.motion.windowID);
        if (!w) return;
        trackCursor(w, e.motion.x, e.motion.y);
        post(w, WM_MOUSEMOVE, keyFlags(), MAKELPARAM(e.motion.x, e.motion.y), e.motion.timestamp);
        break;
    }
    case SDL_MOUSEBUTTONDOWN: mouseButton(e.button, true); break;
    case SDL_MOUSEBUTTONUP: mouseButton(e.button, false); break;
    case SDL_MOUSEWHEEL: {
        HWND w = targetOf(e.wheel.windowID);
        if (!w) return;
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        POINT p;
        GetCursorPos(&p);
        post(w, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keyFlags()), notches * WHEEL_DELTA), MAKELPARAM(p.x, p.y), e.wheel.timestamp);
        break;
    }
    case SDL_KEYDOWN: key(e.key, true); break;
    case SDL_KEYUP: key(e.key, false); break;
    case SDL_TEXTINPUT: text(e.text); break;
    case SDL_WINDOWEVENT: windowEvent(e.window); break;
    case SDL_QUIT:
        // The system asks the program to end: every window is closed as its close button would.
        for (HWND w : platform::detail::liveWindows()) post(w, WM_CLOSE, 0, 0, e.quit.timestamp);
        break;
    default: break;
    }
}

// Moves every waiting SDL event into the queue as messages.
void pump() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) convert(events[i]);
}

bool matches(const MSG& m, HWND window, UINT min, UINT max) {
    if (window && m.hwnd != window) return false;
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}

bool take(MSG* out, HWND window, UINT min, UINT max, bool remove) {
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!matches(*it, window, min, max)) continue;
        if (it->hwnd && !platform::detail::liveWindow(it->hwnd)) {
            // A message for a window that has gone since: drop it.
            g_queue.erase(it);
            return take(out, window, min, max, remove);
        }
        if (out) *out = *it;
        if (remove) g_queue.erase(it);
        return true;
    }
    return false;
}

}  // namespace

BOOL PeekMessageW(MSG* message, HWND window, UINT min, UINT max, UINT remove) {
    if (take(message, window, min, max, remove & PM_REMOVE)) return TRUE;
    pump();
    return take(message, window, min, max, remove & PM_REMOVE) ? TRUE : FALSE;
}

BOOL GetMessageW(MSG* message, HWND window, UINT min, UINT max) {
    for (;;) {
        if (PeekMessageW(message, window, min, max, PM_REMOVE)) return message->message == WM_QUIT ? FALSE : TRUE;
        if (window && !platform::detail::liveWindow(window)) return -1;
        SDL_Event e;
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_WaitEventTimeout(&e, 50)) convert(e);
        } else {
            SDL_Delay(10);
        }
    }
}

BOOL TranslateMessage(const MSG* message) {
    if (!message || message->message != WM_KEYDOWN) return FALSE;
    // The text input leaves out control characters; Windows makes these four of them.
    int vk = static_cast<int>(message->wParam);
    WPARAM ch = 0;
    switch (vk) {
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    default: return FALSE;
    }
    MSG m = *message;
    m.message = WM_CHAR;
    m.wParam = ch;
    g_queue.push_front(m);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !platform::detail::liveWindow(window)) return FALSE;
    post(window, message, wParam, lParam, SDL_WasInit(SDL_INIT_TIMER) ? SDL_GetTicks() : 0);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0);
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
    const std::vector<ACCEL>* entries = platform::detail::acceleratorEntries(table);
    if (!entries || !message) return 0;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
    bool alt = GetAsyncKeyState(VK_MENU) < 0;
    bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    bool shift = GetAsyncKeyState(VK_SHIFT) < 0;
    for (const ACCEL& a : *entries) {
        if (!(a.fVirt & FVIRTKEY) || a.key != message->wParam) continue;
        if (((a.fVirt & FALT) != 0) != alt || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift)
            continue;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
