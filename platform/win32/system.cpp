// System information, named libraries, shell opening and button dialogs on Linux.
#include "platform/win32/system.h"

#include <SDL2/SDL.h>
#include <pwd.h>
#include <strings.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/input.h"

namespace {

struct LibraryEntry {
    const char* library;
    const char* function;
    FARPROC address;
};

// The only functions the program looks up by name.
const LibraryEntry kLibraries[] = {
    {"advapi32.dll", "GetUserNameA", reinterpret_cast<FARPROC>(&GetUserNameA)},
    {"imm32.dll", "ImmDisableIME", reinterpret_cast<FARPROC>(&ImmDisableIME)},
    {"winmm.dll", "joyGetPosEx", reinterpret_cast<FARPROC>(&joyGetPosEx)},
};

bool noDialogs() {
    const char* v = std::getenv("CORVANEL_NO_DIALOGS");
    return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
    if (!info) return FALSE;
    DWORD size = info->dwOSVersionInfoSize;
    *info = OSVERSIONINFOEXA{};
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = 10;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 0;
    info->dwPlatformId = 2;
    info->wProductType = VER_NT_WORKSTATION;
    utsname u{};
    if (uname(&u) == 0) {
        std::string text = std::string(u.sysname) + " " + u.release;
        std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s", text.c_str());
    }
    return TRUE;
}

BOOL GetUserNameA(char* buffer, DWORD* size) {
    if (!buffer || !size || *size == 0) return FALSE;
    std::string name;
    char text[256];
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, text, sizeof text, &found) == 0 && found && found->pw_name) name = found->pw_name;
    if (name.empty() && std::getenv("USER")) name = std::getenv("USER");
    if (name.empty()) return FALSE;
    if (name.size() + 1 > *size) {
        *size = static_cast<DWORD>(name.size() + 1);
        return FALSE;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size() + 1);
    return TRUE;
}

HMODULE LoadLibraryA(LPCSTR name) {
    if (!name) return nullptr;
    for (const LibraryEntry& e : kLibraries)
        if (strcasecmp(e.library, name) == 0) return const_cast<LibraryEntry*>(&e);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) return nullptr;
    for (const LibraryEntry& e : kLibraries)
        if (&e == module && std::strcmp(e.function, name) == 0) return e.address;
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) { return module ? TRUE : FALSE; }

BOOL ImmDisableIME(DWORD) { return TRUE; }

void OutputDebugStringA(LPCSTR text) {
    if (text && std::getenv("CORVANEL_DEBUG_OUTPUT")) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

LONG CoInitialize(LPVOID) { return 0; }
LONG CoInitializeEx(LPVOID, DWORD) { return 0; }
void CoUninitialize() {}

DWORD mciSendStringA(LPCSTR, char* reply, UINT replySize, HWND) {
    if (reply && replySize) reply[0] = '\0';
    return MCIERR_DEVICE_NOT_INSTALLED;
}

BOOL MessageBeep(UINT) { return TRUE; }

namespace platform {

int showButtonDialog(const char* caption, const char* text, const char* firstButton,
                     const char* secondButton) {
    const char* title = caption ? caption : "";
    const char* body = text ? text : "";
    if (noDialogs()) {
        std::fprintf(stderr, "%s: %s\n", title, body);
        return 0;
    }
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 0;
    // SDL lists buttons in the order given; the second is the default when there are two.
    Uint32 firstFlags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    if (!secondButton) firstFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons[count++] = SDL_MessageBoxButtonData{firstFlags, 0, firstButton ? firstButton : "OK"};
    if (secondButton) buttons[count++] = SDL_MessageBoxButtonData{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, secondButton};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = title;
    data.message = body;
    data.numbuttons = count;
    data.buttons = buttons;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        std::fprintf(stderr, "%s: %s\n", title, body);
        return 0;
    }
    return chosen == 1 ? 1 : 0;
}

}  // namespace platform
