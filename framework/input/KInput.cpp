// The input layer: mouse and keys read from the system, joysticks and pads, the software cursor.
#include "framework/input/KInput.h"

#include <cmath>
#include <cstdlib>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/window/KWindow.h"
#include "platform/win32/input.h"
#include "platform/win32/keys.h"
#include "platform/win32/system.h"
#include "platform/win32/time.h"
#include "platform/win32/window.h"

const int kKeyTable[kKeyCount] = {
    37, 38, 40, 39,                                            // arrows: left, up, down, right
    32,                                                        // space
    16, 16,                                                    // left and right shift
    13,                                                        // return
    17, 17,                                                    // left and right control
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,  // F1..F12
    8, 9, 27,                                                  // backspace, tab, escape
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,        // A..M
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,        // N..Z
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57,                    // 0..9
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105,              // number pad 0..9
    106, 107,                                                  // number pad multiply, add
    109, 110, 111,                                             // number pad subtract, point, divide
    12,                                                        // clear
    18,                                                        // alt
    91, 92,                                                    // Windows keys
    144, 145,                                                  // num lock, scroll lock
    186, 187, 188, 189, 190, 191, 192,                         // ; = , - . / `
    219, 220, 221, 222,                                        // [ \ ] '
    35, 36,                                                    // end, home
    46, 45,                                                    // delete, insert
    44,                                                        // print screen
    33, 34,                                                    // page up, page down
    -1,                                                        // no key
};

namespace {

constexpr int kReverseSize = 256;
constexpr int kPadButtons = 14;
constexpr std::uint32_t kAxisUnavailable = 0x7FFF;
constexpr std::uint32_t kPovUnavailable = 0xFFFF;
constexpr std::uint32_t kAxisRange = 65536;

int g_reverse[kReverseSize];
bool g_reverseBuilt = false;

KWindow* g_window = nullptr;
std::int32_t g_offsetX = 0;
std::int32_t g_offsetY = 0;
float g_scale = 1.0f;
std::int16_t g_wheelDelta = 0;

bool g_touchMode = false;
std::int32_t g_touchX = 0;
std::int32_t g_touchY = 0;
bool g_touchDown = false;

bool g_cursorHidden = false;

bool g_joystickOpen[kMaxJoysticks];
bool g_xinputInUse = false;
XINPUT_STATE g_pad{};
std::uint32_t g_axisThreshold = kDefaultAxisThreshold;
using JoyGetPosExFunction = UINT (*)(UINT, JOYINFOEX*);
HMODULE g_winmm = nullptr;
JoyGetPosExFunction g_joyGetPosEx = nullptr;
bool g_winmmLookedUp = false;

KGraphic* g_cursorPicture = nullptr;

void buildReverseTable() {
    for (int& entry : g_reverse) entry = kNoKey;
    // Later indexes win, so the common shift and control codes give the right-hand keys.
    for (int index = 0; index < kKeyCount; ++index)
        if (kKeyTable[index] >= 0) g_reverse[kKeyTable[index]] = index;
    g_reverseBuilt = true;
}

bool clientCursor(POINT& p) {
    if (!g_window) return false;
    GetCursorPos(&p);
    return ScreenToClient(g_window->getWindowHandle(), &p) != 0;
}

bool keyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

bool validOpen(int number) { return number >= 0 && number < kMaxJoysticks && g_joystickOpen[number]; }

bool readPad() { return XInputGetState(0, &g_pad) == ERROR_SUCCESS; }

// The WinMM position, through the extended read when it was found.
bool readPosition(int number, JOYINFOEX& info, bool& extended) {
    extended = g_joyGetPosEx != nullptr;
    info = JOYINFOEX{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    if (extended) return g_joyGetPosEx(static_cast<UINT>(number), &info) == JOYERR_NOERROR;
    JOYINFO basic{};
    if (joyGetPos(static_cast<UINT>(number), &basic) != JOYERR_NOERROR) return false;
    info.dwXpos = basic.wXpos;
    info.dwYpos = basic.wYpos;
    info.dwZpos = basic.wZpos;
    info.dwButtons = basic.wButtons;
    return true;
}

enum class Direction { up, down, left, right };

bool stick(int number, Direction direction) {
    if (!validOpen(number)) return false;
    if (g_xinputInUse && readPad()) {
        double x = g_pad.Gamepad.sThumbLX;
        double y = g_pad.Gamepad.sThumbLY;
        switch (direction) {
        case Direction::up: return y > kStickDeadZone && std::fabs(y) > std::fabs(x);
        case Direction::down: return y < -kStickDeadZone && std::fabs(y) > std::fabs(x);
        case Direction::left: return x < -kStickDeadZone && std::fabs(x) > std::fabs(y);
        case Direction::right: return x > kStickDeadZone && std::fabs(x) > std::fabs(y);
        }
    }
    JOYINFOEX info;
    bool extended;
    if (!readPosition(number, info, extended)) return false;
    switch (direction) {
    case Direction::up: return info.dwYpos <= g_axisThreshold;
    case Direction::down: return info.dwYpos >= kAxisRange - g_axisThreshold;
    case Direction::left: return info.dwXpos <= g_axisThreshold;
    case Direction::right: return info.dwXpos >= kAxisRange - g_axisThreshold;
    }
    return false;
}

}  // namespace

void initWindowInput(KWindow* window) {
    buildReverseTable();
    g_wheelDelta = 0;
    g_window = window;
    g_offsetX = 0;
    g_offsetY = 0;
    g_scale = 1.0f;
    delete g_cursorPicture;
    g_cursorPicture = createKGraphic();
    if (g_cursorPicture) {
        g_cursorPicture->setTextureQuality(true);
        g_cursorPicture->loadPictureFromPtr(".png", kCursorPng, kCursorPngSize, true, true, false, 0, nullptr);
    }
}

void releaseWindowInput() {
    delete g_cursorPicture;
    g_cursorPicture = nullptr;
    if (g_winmm) FreeLibrary(g_winmm);
    g_winmm = nullptr;
    g_joyGetPosEx = nullptr;
    g_winmmLookedUp = false;
    g_window = nullptr;
}

bool setMouseTransform(std::int32_t offsetX, std::int32_t offsetY, float scale) {
    bool changed = offsetX != g_offsetX || offsetY != g_offsetY || scale != g_scale;
    g_offsetX = offsetX;
    g_offsetY = offsetY;
    g_scale = scale;
    return changed;
}

std::int32_t getMouseX() {
    if (!g_window) return 0;
    if (g_touchMode) return g_touchX;
    POINT p;
    if (!clientCursor(p)) return 0;
    return static_cast<std::int32_t>(static_cast<float>(p.x - g_offsetX) * g_scale);
}

std::int32_t getMouseY() {
    if (!g_window) return 0;
    if (g_touchMode) return g_touchY;
    POINT p;
    if (!clientCursor(p)) return 0;
    return static_cast<std::int32_t>(static_cast<float>(p.y - g_offsetY) * g_scale);
}

std::int32_t getMouseEventX() {
    POINT p;
    if (!clientCursor(p)) return 0;
    return static_cast<std::int32_t>((static_cast<float>(p.x) + 0.5f - static_cast<float>(g_offsetX)) * g_scale);
}

std::int32_t getMouseEventY() {
    POINT p;
    if (!clientCursor(p)) return 0;
    return static_cast<std::int32_t>((static_cast<float>(p.y) + 0.5f - static_cast<float>(g_offsetY)) * g_scale);
}

void setMousePosition(std::int32_t x, std::int32_t y) {
    if (!g_window) return;
    POINT p{static_cast<LONG>(static_cast<float>(x) / g_scale + static_cast<float>(g_offsetX)),
            static_cast<LONG>(static_cast<float>(y) / g_scale + static_cast<float>(g_offsetY))};
    if (!ClientToScreen(g_window->getWindowHandle(), &p)) return;
    SetCursorPos(p.x, p.y);
}

namespace {
std::int32_t g_leftPresses = 0, g_leftReleases = 0;
}  // namespace

void latchLeftButtonEvent(bool down) {
    if (down) ++g_leftPresses;
    else ++g_leftReleases;
}

void takeLeftButtonEvents(std::int32_t& presses, std::int32_t& releases) {
    presses = g_leftPresses;
    releases = g_leftReleases;
    g_leftPresses = 0;
    g_leftReleases = 0;
}

bool isLeftButtonDown() {
    if (g_touchMode) return g_touchDown;
    return keyDown(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
}

bool isRightButtonDown() {
    if (g_touchMode) return false;
    return keyDown(GetSystemMetrics(SM_SWAPBUTTON) ? VK_LBUTTON : VK_RBUTTON);
}

bool isMiddleButtonDown() {
    if (g_touchMode) return false;
    return keyDown(VK_MBUTTON);
}

std::int16_t takeMouseWheelDelta() {
    if (g_touchMode) return 0;
    std::int16_t delta = g_wheelDelta;
    g_wheelDelta = 0;
    return delta;
}

void setMouseWheelDelta(std::int16_t delta) { g_wheelDelta = delta; }

void showSystemCursor() {
    while (ShowCursor(TRUE) < 0) {
    }
}

void hideSystemCursor() {
    while (ShowCursor(FALSE) >= 0) {
    }
}

void showMouseCursor() {
    g_cursorHidden = false;
    showSystemCursor();
}

void hideMouseCursor() {
    g_cursorHidden = true;
    hideSystemCursor();
}

bool isMouseCursorHidden() { return g_cursorHidden; }

void setMouseCursorHiddenFlag(bool hidden) { g_cursorHidden = hidden; }

bool isKeyDown(int keyIndex) {
    if (keyIndex < 0 || keyIndex > kNoKey) return false;
    int code = kKeyTable[keyIndex];
    return code >= 0 && keyDown(code);
}

int virtualKeyToKey(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= kReverseSize) return kNoKey;
    if (!g_reverseBuilt) buildReverseTable();
    return g_reverse[virtualKey];
}

void waitForKeyRelease(int keyIndex) {
    while (isKeyDown(keyIndex)) {
        if (g_window) g_window->processEvents();
        Sleep(0);
    }
}

void setTouchMode(bool on) { g_touchMode = on; }
bool isTouchMode() { return g_touchMode; }

void setTouchPosition(std::int32_t x, std::int32_t y) {
    g_touchX = x;
    g_touchY = y;
}

void setTouchDown(bool down) { g_touchDown = down; }

bool readTouchDown(int phase) {
    bool down = g_touchDown;
    if (phase == 2) g_touchDown = false;
    return down;
}

bool openJoystick(int number, std::uint32_t period, bool changedOnly, std::uint32_t threshold) {
    g_axisThreshold = threshold;
    if (number < 0 || number >= kMaxJoysticks) return false;
    if (g_joystickOpen[number]) return true;
    g_pad = XINPUT_STATE{};
    // XInput always reads pad 0, whatever the number.
    if (readPad()) {
        g_joystickOpen[number] = true;
        g_xinputInUse = true;
        return true;
    }
    if (g_xinputInUse) return true;
    if (!g_winmmLookedUp) {
        g_winmmLookedUp = true;
        g_winmm = LoadLibraryA("winmm.dll");
        if (g_winmm) g_joyGetPosEx = reinterpret_cast<JoyGetPosExFunction>(GetProcAddress(g_winmm, "joyGetPosEx"));
    }
    HWND owner = g_window ? g_window->getWindowHandle() : GetForegroundWindow();
    if (joySetCapture(owner, static_cast<UINT>(number), period, changedOnly ? TRUE : FALSE) != JOYERR_NOERROR) return false;
    g_joystickOpen[number] = true;
    return true;
}

void closeJoystick(int number) {
    if (number < 0 || number >= kMaxJoysticks) return;
    if (g_joystickOpen[number] && !g_xinputInUse) joyReleaseCapture(static_cast<UINT>(number));
    g_joystickOpen[number] = false;
}

bool isJoystickUp(int number) { return stick(number, Direction::up); }
bool isJoystickDown(int number) { return stick(number, Direction::down); }
bool isJoystickLeft(int number) { return stick(number, Direction::left); }
bool isJoystickRight(int number) { return stick(number, Direction::right); }

bool isJoystickButtonDown(int number, int button) {
    if (!validOpen(number) || button < 0 || button >= kMaxJoystickButtons) return false;
    if (g_xinputInUse) {
        static constexpr WORD kPadBits[kPadButtons] = {
            XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_RIGHT,
            XINPUT_GAMEPAD_START, XINPUT_GAMEPAD_BACK, XINPUT_GAMEPAD_LEFT_THUMB, XINPUT_GAMEPAD_RIGHT_THUMB,
            XINPUT_GAMEPAD_LEFT_SHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER, XINPUT_GAMEPAD_A, XINPUT_GAMEPAD_B,
            XINPUT_GAMEPAD_X, XINPUT_GAMEPAD_Y,
        };
        if (!readPad() || button >= kPadButtons) return false;
        return (g_pad.Gamepad.wButtons & kPadBits[button]) != 0;
    }
    JOYINFOEX info;
    bool extended;
    if (!readPosition(number, info, extended)) return false;
    if (!extended && button > 3) return false;   // the basic read knows four buttons
    return (info.dwButtons & (1u << button)) != 0;
}

void waitForJoystickButtonRelease(int number, int button) {
    while (isJoystickButtonDown(number, button)) {
        if (g_window) g_window->processEvents();
        Sleep(0);
    }
}

std::uint32_t getJoystickAxisX(int number, bool second) {
    if (number < 0 || number >= kMaxJoysticks) return kAxisUnavailable;
    JOYINFOEX info;
    bool extended;
    if (!readPosition(number, info, extended)) return kAxisUnavailable;
    return second ? info.dwZpos : info.dwXpos;
}

std::uint32_t getJoystickAxisY(int number, bool second) {
    if (number < 0 || number >= kMaxJoysticks) return kAxisUnavailable;
    JOYINFOEX info;
    bool extended;
    if (!readPosition(number, info, extended)) return kAxisUnavailable;
    if (second) return extended ? info.dwRpos : kAxisUnavailable;
    return info.dwYpos;
}

std::uint32_t getJoystickPov(int number) {
    if (number < 0 || number >= kMaxJoysticks) return kPovUnavailable;
    JOYINFOEX info;
    bool extended;
    if (!readPosition(number, info, extended) || !extended) return kPovUnavailable;
    return info.dwPOV;
}

void drawSoftwareCursor() {
    if (!g_cursorPicture || !g_window) return;
    g_window->setWorldView(0, 0, 0, 1.0f, false);
    g_cursorPicture->blitAlphaRect(0, 0, g_cursorPicture->getWidth(), g_cursorPicture->getHeight(),
                                   static_cast<std::int16_t>(getMouseEventX() - 1),
                                   static_cast<std::int16_t>(getMouseEventY() - 1), false, false);
}
