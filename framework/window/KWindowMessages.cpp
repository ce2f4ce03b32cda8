// KWindow's window class, message pump and window procedure: Windows messages become KEvent
// records for the game's handler, with the activation, cursor and closing rules of a game window.
#include <cstdint>

#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KTouch.h"
#include "framework/window/KWindow.h"
#include "platform/win32/events.h"
#include "platform/win32/keys.h"

namespace {

constexpr int kIconResource = 160;

// The default stands for the middle button, so only button messages may be passed in: any other
// message would come out as kButtonMiddle too.
std::int32_t buttonOf(UINT message) {
    switch (message) {
    case WM_LBUTTONUP: case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return kButtonLeft;
    case WM_RBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return kButtonRight;
    default: return kButtonMiddle;
    }
}

}  // namespace

// False means that RegisterClassExW refused, for instance because the name still belongs to a
// class with live windows, which UnregisterClassW cannot remove.
bool KWindow::registerWindowClass(const char16_t* className) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing;
    if (GetClassInfoExW(module, className, &existing)) UnregisterClassW(className, module);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS Windows sends no double-click messages, and the kEventDoubleClick branch
    // of handleMessage would never run.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &KWindow::windowProcedure;
    wc.hInstance = module;
    wc.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kIconResource));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0;
}

// Alt+Enter and F10 carry the same command id, so whoever receives the WM_COMMAND cannot tell them
// apart. The result is null when the table cannot be made; processEvents then skips translation.
HACCEL KWindow::createAccelerators() {
    ACCEL entries[2] = {
        {static_cast<BYTE>(FVIRTKEY | FALT | FNOINVERT), static_cast<WORD>(VK_RETURN), kAcceleratorCommand},
        {FVIRTKEY, static_cast<WORD>(VK_F10), kAcceleratorCommand},
    };
    return CreateAcceleratorTableW(entries, 2);
}

UINT KWindow::userMessageNumber() const { return WM_USER; }

std::int32_t KWindow::processEvents() {
    MSG message;
    // The window is tested again on each turn because a dispatched message may have destroyed it.
    // PM_REMOVE takes the message off the queue, and the loop ends as soon as none is waiting, so
    // the call never blocks.
    while (window_ && IsWindow(window_) && PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) {
        // A translated key has already been sent to the window as a command; dispatching it as
        // well would deliver the key a second time.
        if (accelerators_ && TranslateAcceleratorW(window_, accelerators_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

LRESULT KWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<KWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The user-data slot is zero until the object's pointer is stored there. Messages sent while
    // the window is being created must still get the default answer, or creation fails.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(window, message, wParam, lParam);
}

// Works in two stages: the first turns the message into a KEvent and offers it to the game, the
// second applies the window's own rules and falls through to DefWindowProcW. A handler that
// returns false ends the call before the second stage.
LRESULT KWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A hook that returns false suppresses the event only; the closing and cursor rules below
    // still run.
    if (!messageHook_ || messageHook_(window, message, wParam, lParam)) {
        KEvent event;
        switch (message) {
        case WM_MOUSEMOVE:
            event.type = kEventMouseMove;
            break;
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
            event.type = kEventButtonUp;
            event.button = buttonOf(message);
            if (message == WM_LBUTTONUP) latchLeftButtonEvent(false);
            break;
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
            event.type = kEventButtonDown;
            event.button = buttonOf(message);
            if (message == WM_LBUTTONDOWN) latchLeftButtonEvent(true);
            break;
        case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
            event.type = kEventDoubleClick;
            event.button = buttonOf(message);
            // Windows sends the double-click in place of the second button-down, so it has to
            // latch as a press as well.
            if (message == WM_LBUTTONDBLCLK) latchLeftButtonEvent(true);
            break;
        case WM_CHAR:
            // Characters below 256 reach the handler twice: first as this byte event, which has
            // only its type and keyByte filled in and whose result is ignored, then as the full
            // kEventChar.
            if (wParam < 256 && eventHandler_) {
                KEvent byte;
                byte.type = kEventCharByte;
                byte.keyByte = static_cast<std::uint8_t>(wParam);
                eventHandler_(&byte);
            }
            event.type = kEventChar;
            event.character = static_cast<std::int32_t>(wParam);
            break;
        case WM_KEYDOWN:
            event.type = kEventKeyDown;
            event.virtualKey = static_cast<std::int32_t>(wParam);
            event.keyIndex = virtualKeyToKey(static_cast<int>(wParam));
            // Bits 16 to 23 of lParam are the scan code. On a key up keyByte holds the low byte of
            // the virtual key instead, so the two values are not comparable.
            event.keyByte = static_cast<std::uint8_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFF);
            break;
        case WM_KEYUP:
            event.type = kEventKeyUp;
            event.virtualKey = static_cast<std::int32_t>(wParam);
            event.keyIndex = virtualKeyToKey(static_cast<int>(wParam));
            event.keyByte = static_cast<std::uint8_t>(wParam & 0xFF);
            break;
        case WM_MOUSEWHEEL:
            event.type = kEventWheel;
            // The signed cast keeps the direction: a high word of 0xFF88 becomes -120, one notch
            // towards the user, and not 65416.
            event.wheel = static_cast<std::int16_t>(HIWORD(wParam));
            setMouseWheelDelta(event.wheel);
            break;
        case WM_CONTEXTMENU:
            event.type = kEventContextMenu;
            break;
        case WM_ACTIVATE:
            // The high word of wParam tells whether the window is minimised, so only the low word
            // may be compared.
            if (LOWORD(wParam) == WA_INACTIVE) {
                event.type = kEventDeactivated;
                // A clip rectangle outlasts the loss of focus and would keep the pointer confined
                // while the user works in another program.
                ClipCursor(nullptr);
                if (!fullScreen_) {
                    if (isMouseCursorHidden()) showSystemCursor();
                    skipInactiveWait_ = true;
                }
                onActivation(false);
            } else if (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) {
                event.type = kEventActivated;
                if (fullScreen_) {
                    ShowWindow(window, SW_SHOWNORMAL);
                    SetFocus(window);
                } else if (isMouseCursorHidden()) {
                    hideSystemCursor();
                }
                onActivation(true);
            }
            break;
        case WM_CLOSE:
            if (closeMakesEvent()) event.type = kEventCloseAsked;
            break;
        default:
            // The user message borrows the previous-touch fields to carry its two parameters, each
            // cut to 32 bits.
            if (message == userMessageNumber()) {
                event.type = kEventUser;
                event.previousTouchX = static_cast<std::int32_t>(wParam);
                event.previousTouchY = static_cast<std::int32_t>(lParam);
            }
            break;
        }

        // Filled in for every message, so that even a key or activation event carries the mouse
        // position.
        event.message = message;
        event.x = static_cast<std::int16_t>(getMouseEventX());
        event.y = static_cast<std::int16_t>(getMouseEventY());
        event.lParam = static_cast<std::int32_t>(lParam);

        if (eventHandler_) {
            if (touchMode_) {
                translateTouchEvent(&event, eventHandler_);
                if (event.type == kEventTouch) {
                    setTouchPosition(event.touchX, event.touchY);
                    if (event.touchPhase == kTouchBegin) setTouchDown(true);
                    if (event.touchPhase == kTouchEnd) setTouchDown(false);
                }
            } else if (event.type == kEventDoubleClick) {
                // The double-click replaced a button-down, so the handler is given the press
                // first; a game that ignores double-clicks loses no click. Touch mode leaves this
                // out.
                KEvent press = event;
                press.type = kEventButtonDown;
                eventHandler_(&press);
            }
            if (event.type != kEventNone) {
                // Refusing an event also skips the default handling. For kEventCloseAsked this is
                // how the game declines to close, since quit_ is then never set.
                if (!eventHandler_(&event)) return 0;
                if (touchMode_) deliverTouchFollowUps(&event, eventHandler_);
            }
        }
    }

    switch (message) {
    case WM_CLOSE:
    case WM_DESTROY:
        // When closing is an event, the destruction of the window does not by itself end the
        // program.
        if (message == WM_DESTROY && closeMakesEvent()) break;
        // The window stays: the game decides when to delete it.
        quit_ = true;
        PostQuitMessage(0);
        // DefWindowProcW would answer WM_CLOSE by destroying the window, so the call must not
        // reach it.
        return 1;
    case WM_NCMOUSEMOVE:
        // Over the title bar and borders the system cursor is needed. The flag limits this to the
        // first such move, and WM_MOUSEMOVE below reverses it once the pointer is back inside.
        if (!fullScreen_ && !systemCursorShown_) {
            if (isMouseCursorHidden()) showSystemCursor();
            systemCursorShown_ = true;
        }
        break;
    // Windows uses the low four bits of wParam itself, hence the mask: 0xF142 still counts as
    // SC_SCREENSAVE, 0xF140.
    case WM_SYSCOMMAND:
        // No screen saver and no monitor power-down while the game runs.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
        break;
    case WM_MOUSEMOVE:
        // Without the focus test, a pointer merely passing over an inactive window would lose its
        // cursor.
        if (!fullScreen_ && systemCursorShown_ && hasFocus()) {
            if (isMouseCursorHidden()) hideSystemCursor();
            systemCursorShown_ = false;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
