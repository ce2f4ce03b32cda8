// System information, named libraries and shell calls of the Windows interface on Linux. The
// three library functions that the framework looks up by name (advapi32 "GetUserNameA", imm32
// "ImmDisableIME", winmm "joyGetPosEx") resolve to this layer's own functions.
#pragma once

#include "platform/win32/win32_types.h"
#include "platform/win32/window.h"

constexpr BYTE VER_NT_WORKSTATION = 1;

struct OSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];   // here: the kernel's name and release
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};

// Reports version 10.0 (no Windows name of its own) with the kernel's release in szCSDVersion.
BOOL GetVersionExA(OSVERSIONINFOEXA* info);
// The login name; size is in and out (characters including the terminating zero).
BOOL GetUserNameA(char* buffer, DWORD* size);

using FARPROC = void (*)();
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

// Input method editors are not part of this layer; always succeeds.
BOOL ImmDisableIME(DWORD threadId);

// Debugger output: written to standard error when CORVANEL_DEBUG_OUTPUT is set, else dropped.
void OutputDebugStringA(LPCSTR text);

LONG CoInitialize(LPVOID reserved);
LONG CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize();

// The media control interface has no devices here: every command answers this error.
constexpr DWORD MCIERR_DEVICE_NOT_INSTALLED = 306;
DWORD mciSendStringA(LPCSTR command, char* reply, UINT replySize, HWND callback);

constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
BOOL MessageBeep(UINT type);

namespace platform {

// A modal box with one or two buttons; 0 for the first button (and for closing it), 1 for the
// second. With CORVANEL_NO_DIALOGS set, or without a display, the text goes to standard error and
// the answer is 0.
int showButtonDialog(const char* caption, const char* text, const char* firstButton,
                     const char* secondButton);

}  // namespace platform
