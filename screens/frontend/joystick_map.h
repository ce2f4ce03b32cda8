// The joystick button map of the race controls: joy.gui (nine little-endian int32 input codes),
// the joystick input held now, and the main menu's step-by-step configuration of the nine.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screens/frontend/frontend_state.h"

using JoystickMap = std::array<std::int32_t, kJoyControlCount>;

constexpr std::size_t kJoystickMapFileSize = 4 * kJoyControlCount;
// Input codes: buttons 0..15, then the stick's four directions.
constexpr std::int32_t kJoyButtonCount = 16;
constexpr std::int32_t kJoyStickLeft = 100, kJoyStickRight = 101, kJoyStickUp = 102, kJoyStickDown = 103;
constexpr std::int32_t kJoyNoInput = -1;

// The input code held on the previous configuration frame (kJoyNoInput: none); the step itself is
// the menu handler's g_joyConfigStep.
extern std::int32_t g_lastJoyInput;

// "%ssaves/joy.gui" of the data folder.
std::string joystickMapPath();
// Reads a map of exactly 36 bytes whose nine codes are all input codes; anything else (missing,
// short, long or holding other numbers) is refused and the map keeps its values.
bool readJoystickMap(const std::string& path, JoystickMap& map);
// Creates or replaces the file with the nine codes; false when it cannot be written.
bool writeJoystickMap(const std::string& path, const JoystickMap& map);
bool isJoystickInputCode(std::int32_t code);
// "Left" for control 1 ... "Look Right" for control 9; empty outside.
const char* joystickControlName(std::int32_t control);

// Where the joystick's state is read from: the framework's joystick unless a test puts its own.
struct JoystickInputSource {
    bool (*buttonDown)(int joystick, int button);
    bool (*stickDown)(int joystick);
    bool (*stickUp)(int joystick);
    bool (*stickRight)(int joystick);
    bool (*stickLeft)(int joystick);
};
// Null puts the framework's back.
void setJoystickInputSource(const JoystickInputSource* source);
// The input held now on joystick g_joystickNumber: the first button down, else the stick down, up,
// right or left; else kJoyNoInput.
std::int32_t readJoystickInput();
