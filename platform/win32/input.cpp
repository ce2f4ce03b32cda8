// XInput pads and WinMM joysticks over SDL2's game controllers and joysticks.
#include "platform/win32/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Checks SDL_WasInit first, so repeated calls don't raise SDL's reference count on the subsystem.
// A failed start is tried again on the next call. The lookups below rely on a caller having got
// true from here.
bool ensureJoysticks() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;   // brings the joystick subsystem
}

// Open devices, by SDL instance id, kept open while they stay attached.
std::map<SDL_JoystickID, SDL_GameController*> g_pads;
std::map<SDL_JoystickID, SDL_Joystick*> g_sticks;

// The last reading handed out for one user index and its packet number. It is keyed by index
// rather than by device, so the number carries on when another pad takes the same index.
struct PadMemory {
    XINPUT_GAMEPAD last{};
    DWORD packet = 0;
};
std::map<DWORD, PadMemory> g_packets;

// Counts only the devices SDL maps as game controllers. With a plain joystick at device 0 and pads
// at 1 and 2, userIndex 1 skips device 0, passes device 1 as number 0 and picks device 2. The
// handle stays in g_pads, so callers must not close it.
SDL_GameController* padFor(DWORD userIndex) {
    DWORD seen = 0;
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (seen++ != userIndex) continue;
        // Device indexes shift as devices come and go, while an instance id stays with one
        // connection, so the id is the map key.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        auto it = g_pads.find(id);
        if (it != g_pads.end() && SDL_GameControllerGetAttached(it->second)) return it->second;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad) g_pads[id] = pad;
        return pad;
    }
    return nullptr;
}

// Here the index is SDL's device index itself, with game controllers counted too. Null means no
// such device or a failed open.
SDL_Joystick* stickFor(UINT index) {
    if (static_cast<int>(index) >= SDL_NumJoysticks()) return nullptr;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(static_cast<int>(index));
    auto it = g_sticks.find(id);
    if (it != g_sticks.end() && SDL_JoystickGetAttached(it->second)) return it->second;
    SDL_Joystick* stick = SDL_JoystickOpen(static_cast<int>(index));
    if (stick) g_sticks[id] = stick;
    return stick;
}

std::int16_t upwards(Sint16 v) {
    // SDL's y axes grow downwards, XInput's upwards.
    return static_cast<std::int16_t>(v == -32768 ? 32767 : -v);
}

// Shifts SDL's signed range to an unsigned one: -32768 gives 0, 0 gives 32768 and 32767 gives
// 65535. An axis the device lacks reads 32767, about the middle, instead of a hard push to one
// side.
DWORD axisPosition(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return 32767;
    return static_cast<DWORD>(static_cast<int>(SDL_JoystickGetAxis(stick, axis)) + 32768);
}

}  // namespace

// On failure the caller's state is left untouched.
DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state) {
    if (userIndex > 3 || !state || !ensureJoysticks()) return ERROR_DEVICE_NOT_CONNECTED;
    // Refreshes SDL's readings here, so polling works without an event loop.
    SDL_GameControllerUpdate();
    SDL_GameController* pad = padFor(userIndex);
    if (!pad) return ERROR_DEVICE_NOT_CONNECTED;

    static constexpr struct {
        SDL_GameControllerButton button;
        WORD bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
    };
    XINPUT_GAMEPAD g{};
    for (const auto& b : kButtons)
        if (SDL_GameControllerGetButton(pad, b.button)) g.wButtons |= b.bit;
    auto trigger = [&](SDL_GameControllerAxis axis) {
        // Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. Negative
        // readings count as released.
        int v = std::max(0, static_cast<int>(SDL_GameControllerGetAxis(pad, axis)));
        return static_cast<BYTE>(v * 255 / 32767);
    };
    g.bLeftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    g.bRightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    g.sThumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    g.sThumbLY = upwards(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    g.sThumbRX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    g.sThumbRY = upwards(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));

    PadMemory& memory = g_packets[userIndex];
    // The struct has no padding, so comparing bytes compares exactly the fields. Memory starts
    // zeroed, so a pad first read at rest keeps packet number 0.
    if (std::memcmp(&memory.last, &g, sizeof g) != 0) {
        memory.last = g;
        memory.packet++;
    }
    state->dwPacketNumber = memory.packet;
    state->Gamepad = g;
    return ERROR_SUCCESS;
}

UINT joyGetPosEx(UINT joystick, JOYINFOEX* info) {
    // dwSize must be set before the call. This check comes first, so a bad struct is reported even
    // for a bad joystick number.
    if (!info || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    if (joystick > 15 || !ensureJoysticks()) return MMSYSERR_BADDEVICEID;
    SDL_JoystickUpdate();
    SDL_Joystick* stick = stickFor(joystick);
    if (!stick) return JOYERR_UNPLUGGED;
    DWORD flags = info->dwFlags;
    // All six axes are filled in, whatever dwFlags asks for.
    info->dwXpos = axisPosition(stick, 0);
    info->dwYpos = axisPosition(stick, 1);
    info->dwZpos = axisPosition(stick, 2);
    info->dwRpos = axisPosition(stick, 3);
    info->dwUpos = axisPosition(stick, 4);
    info->dwVpos = axisPosition(stick, 5);
    info->dwButtons = 0;
    info->dwButtonNumber = 0;
    // dwButtons has 32 bits, and a shift by 32 or more would be undefined.
    int buttons = std::min(32, SDL_JoystickNumButtons(stick));
    for (int b = 0; b < buttons; ++b) {
        if (SDL_JoystickGetButton(stick, b)) {
            info->dwButtons |= 1u << b;
            // Counts the buttons held: with buttons 0 and 3 down, dwButtons is 9 and this is 2.
            info->dwButtonNumber++;
        }
    }
    // Stays so without a hat, or when the first hat is centred. Other hats are not read.
    info->dwPOV = JOY_POVCENTERED;
    if (SDL_JoystickNumHats(stick) > 0) {
        switch (SDL_JoystickGetHat(stick, 0)) {
        case SDL_HAT_UP: info->dwPOV = 0; break;
        case SDL_HAT_RIGHTUP: info->dwPOV = 4500; break;
        case SDL_HAT_RIGHT: info->dwPOV = 9000; break;
        case SDL_HAT_RIGHTDOWN: info->dwPOV = 13500; break;
        case SDL_HAT_DOWN: info->dwPOV = 18000; break;
        case SDL_HAT_LEFTDOWN: info->dwPOV = 22500; break;
        case SDL_HAT_LEFT: info->dwPOV = 27000; break;
        case SDL_HAT_LEFTUP: info->dwPOV = 31500; break;
        default: break;
        }
    }
    info->dwFlags = flags;
    return JOYERR_NOERROR;
}

// Goes through joyGetPosEx and copies out only on success, so a failed call leaves info as it was.
UINT joyGetPos(UINT joystick, JOYINFO* info) {
    if (!info) return JOYERR_PARMS;
    JOYINFOEX ex{};
    ex.dwSize = sizeof ex;
    ex.dwFlags = JOY_RETURNALL;
    UINT result = joyGetPosEx(joystick, &ex);
    if (result != JOYERR_NOERROR) return result;
    info->wXpos = ex.dwXpos;
    info->wYpos = ex.dwYpos;
    info->wZpos = ex.dwZpos;
    info->wButtons = ex.dwButtons & 0x0F;
    return JOYERR_NOERROR;
}

// Opens the joystick if needed and leaves it open for later reads; no capture is recorded.
UINT joySetCapture(HWND, UINT joystick, UINT, BOOL) {
    if (joystick > 15 || !ensureJoysticks()) return MMSYSERR_BADDEVICEID;
    return stickFor(joystick) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

// With no capture recorded there is nothing to undo, so any number up to 15 succeeds, even with no
// joystick attached.
UINT joyReleaseCapture(UINT joystick) {
    return joystick > 15 ? MMSYSERR_BADDEVICEID : JOYERR_NOERROR;
}
