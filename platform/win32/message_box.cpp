// MessageBoxA over SDL's message box, with a never-waiting fallback on standard error for runs
// without a display and for tests (CORVANEL_NO_DIALOGS).
#include "platform/win32/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr UINT kButtonsMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
// Windows titles a box without a caption "Error".
constexpr const char* kDefaultCaption = "Error";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool dialogsWanted() {
    if (std::getenv("CORVANEL_NO_DIALOGS")) return false;
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

struct Button {
    int id;
    const char* text;
};

std::vector<Button> buttonsFor(UINT type) {
    switch (type & kButtonsMask) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "Yes"}, {IDNO, "No"}};
        default:
            return {{IDOK, "OK"}};
    }
}

Uint32 sdlFlagsFor(UINT type) {
    switch (type & kIconMask) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

// The box through SDL; the id of the button pressed, or nothing when SDL cannot show one.
std::optional<int> showBox(const char* text, const char* caption, UINT type) {
    std::vector<Button> buttons = buttonsFor(type);
    std::vector<SDL_MessageBoxButtonData> sdlButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        sdlButtons.push_back(SDL_MessageBoxButtonData{flags, buttons[i].id, buttons[i].text});
    }
    SDL_MessageBoxData data{};
    data.flags = sdlFlagsFor(type);
    data.window = nullptr;
    data.title = caption;
    data.message = text;
    data.numbuttons = static_cast<int>(sdlButtons.size());
    data.buttons = sdlButtons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return std::nullopt;
    // Closing the box counts as the escape button, as on Windows.
    return pressed < 0 ? buttons.back().id : pressed;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!text) text = "";
    if (!caption) caption = kDefaultCaption;
    if (dialogsWanted()) {
        if (auto pressed = showBox(text, caption, type)) return *pressed;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    return buttonsFor(type).front().id;
}
