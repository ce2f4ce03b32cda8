// joy.gui, the joystick input held now and the configuration that asks for the nine controls.
#include "screens/frontend/joystick_map.h"

#include <cstdio>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "framework/input/KInput.h"
#include "platform/win32/files.h"
#include "screens/frontend/main_menu_handler.h"
#include "screens/frontend/menu_pages.h"

// Fills the joystick map by asking the player for one input at a time, and moves it to and from
// its file. readJoystickInput reduces the source's answers to one code per call.
// joystickConfigStep compares that code with g_lastJoyInput from the call before, stores it on
// release and writes the map after the ninth control. It has to run once a frame during the
// configuration, because a release shows only between two calls.
std::int32_t g_lastJoyInput = kJoyNoInput;

namespace {

constexpr const char* kControlNames[kJoyControlCount] = {
    "Left", "Right", "Up", "Down", "Whip/Jump", "Finish Salue", "View change", "Look left", "Look Right",
};

// Filled by position: button, down, up, right, left. The four stick functions share one type, so a
// swapped pair would still compile.
const JoystickInputSource kFrameworkJoystick = {isJoystickButtonDown, isJoystickDown, isJoystickUp, isJoystickRight,
                                                isJoystickLeft};
const JoystickInputSource* g_joystickSource = &kFrameworkJoystick;

}  // namespace

std::string joystickMapPath() { return dataFolder() + "saves/joy.gui"; }

bool isJoystickInputCode(std::int32_t code) {
    return (code >= 0 && code < kJoyButtonCount) || (code >= kJoyStickLeft && code <= kJoyStickDown);
}

bool readJoystickMap(const std::string& path, JoystickMap& map) {
    std::FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file) return false;
    // One byte more than the map tells a long file from a whole one.
    std::uint8_t bytes[kJoystickMapFileSize + 1] = {};
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // A 35-byte file gives 35 and a longer one gives 37, so both are refused.
    if (got != kJoystickMapFileSize) return false;
    JoystickMap read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::uint8_t* b = bytes + 4 * i;
        // Low byte first on any machine: the bytes 101, 0, 0, 0 give 101, kJoyStickRight.
        read[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                            (static_cast<std::uint32_t>(b[2]) << 16) |
                                            (static_cast<std::uint32_t>(b[3]) << 24));
        if (!isJoystickInputCode(read[i])) return false;
    }
    map = read;
    return true;
}

bool writeJoystickMap(const std::string& path, const JoystickMap& map) {
    std::uint8_t bytes[kJoystickMapFileSize];
    for (std::size_t i = 0; i < map.size(); ++i) {
        const auto v = static_cast<std::uint32_t>(map[i]);
        for (std::size_t k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    std::FILE* file = platform::openFile(path.c_str(), "wb");
    if (!file) return false;
    const bool whole = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && whole;
}

const char* joystickControlName(std::int32_t control) {
    return control >= 1 && control <= kJoyControlCount ? kControlNames[control - 1] : "";
}

void setJoystickInputSource(const JoystickInputSource* source) {
    // The pointer is kept, not a copy, so a source must outlive its use here.
    g_joystickSource = source ? source : &kFrameworkJoystick;
}

std::int32_t readJoystickInput() {
    const int joystick = g_joystickNumber;
    for (int button = 0; button < kJoyButtonCount; ++button)
        if (g_joystickSource->buttonDown(joystick, button)) return button;
    if (g_joystickSource->stickDown(joystick)) return kJoyStickDown;
    if (g_joystickSource->stickUp(joystick)) return kJoyStickUp;
    if (g_joystickSource->stickRight(joystick)) return kJoyStickRight;
    if (g_joystickSource->stickLeft(joystick)) return kJoyStickLeft;
    return kJoyNoInput;
}

void joystickConfigStep() {
    if (g_joyConfigStep < 1 || g_joyConfigStep > kJoyControlCount) return;
    if (g_gui) g_gui->drawWaitBox(joystickControlName(g_joyConfigStep), nullptr);
    const std::int32_t input = readJoystickInput();
    // Only the release stores an input: a button held across two steps counts once.
    if (input == kJoyNoInput && g_lastJoyInput >= 0) {
        // Button 3 held in step 1 leaves g_lastJoyInput at 3; the first frame with nothing held
        // stores 3 in entry 0 and moves to step 2. Sliding between inputs without a release stores
        // just the last one.
        g_joyButtonMap[static_cast<std::size_t>(g_joyConfigStep - 1)] = g_lastJoyInput;
        if (++g_joyConfigStep > kJoyControlCount) {
            g_joyConfigStep = 0;
            // A map that cannot be written stays in memory for this run.
            writeJoystickMap(joystickMapPath(), g_joyButtonMap);
        }
    }
    g_lastJoyInput = input;
}
