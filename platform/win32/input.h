// Game pads and joysticks of the Windows interface (XInput and the WinMM joystick calls), over
// SDL2's game controller and joystick. XInput pad n is the n-th device that SDL knows as a game
// controller; WinMM joystick n is SDL's joystick n.
#pragma once

#include "platform/win32/win32_types.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;

constexpr WORD XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr WORD XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr WORD XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr WORD XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr WORD XINPUT_GAMEPAD_START = 0x0010;
constexpr WORD XINPUT_GAMEPAD_BACK = 0x0020;
constexpr WORD XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr WORD XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr WORD XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr WORD XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr WORD XINPUT_GAMEPAD_A = 0x1000;
constexpr WORD XINPUT_GAMEPAD_B = 0x2000;
constexpr WORD XINPUT_GAMEPAD_X = 0x4000;
constexpr WORD XINPUT_GAMEPAD_Y = 0x8000;

struct XINPUT_GAMEPAD {
    WORD wButtons;
    BYTE bLeftTrigger;
    BYTE bRightTrigger;
    std::int16_t sThumbLX;   // -32768..32767, right positive
    std::int16_t sThumbLY;   // up positive
    std::int16_t sThumbRX;
    std::int16_t sThumbRY;
};

struct XINPUT_STATE {
    DWORD dwPacketNumber;   // changes whenever the pad's state changes
    XINPUT_GAMEPAD Gamepad;
};

DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state);

// WinMM joystick results.
constexpr UINT JOYERR_NOERROR = 0;
constexpr UINT MMSYSERR_BADDEVICEID = 2;
constexpr UINT JOYERR_PARMS = 165;
constexpr UINT JOYERR_NOCANDO = 166;
constexpr UINT JOYERR_UNPLUGGED = 167;

constexpr DWORD JOY_RETURNX = 0x00000001;
constexpr DWORD JOY_RETURNY = 0x00000002;
constexpr DWORD JOY_RETURNZ = 0x00000004;
constexpr DWORD JOY_RETURNR = 0x00000008;
constexpr DWORD JOY_RETURNU = 0x00000010;
constexpr DWORD JOY_RETURNV = 0x00000020;
constexpr DWORD JOY_RETURNPOV = 0x00000040;
constexpr DWORD JOY_RETURNBUTTONS = 0x00000080;
constexpr DWORD JOY_RETURNALL = 0x000000FF;
constexpr DWORD JOY_POVCENTERED = 0xFFFF;

struct JOYINFOEX {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;   // 0..65535, centre 32768
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;    // hundredths of a degree clockwise from up, JOY_POVCENTERED when centred
    DWORD dwReserved1;
    DWORD dwReserved2;
};

struct JOYINFO {
    UINT wXpos;
    UINT wYpos;
    UINT wZpos;
    UINT wButtons;   // buttons 1..4 in bits 0..3
};

UINT joyGetPosEx(UINT joystick, JOYINFOEX* info);
UINT joyGetPos(UINT joystick, JOYINFO* info);
// The joystick's messages are not delivered; a capture only checks that the joystick is there.
UINT joySetCapture(HWND window, UINT joystick, UINT period, BOOL changedOnly);
UINT joyReleaseCapture(UINT joystick);
