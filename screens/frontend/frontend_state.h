// The front end's process-wide state: the first-run marker, the menu fade, the joystick and its
// button map, the table row heights and portrait variants the screens pass on.
#pragma once

#include <array>
#include <cstdint>

// run.txt was missing at this start (the program's first run).
extern std::uint8_t g_firstRun;
// Front-end fade counter 0..255, raised by the handler frames of screens 2, 5 and 6.
extern std::int32_t g_menuFadeAlpha;
extern std::uint8_t g_joystickOpen;
extern std::uint8_t g_joystickNumber;
// The nine joystick input codes of joy.gui, one per race control.
constexpr int kJoyControlCount = 9;
extern std::array<std::int32_t, kJoyControlCount> g_joyButtonMap;
// Row heights the screens pass to their tables (grown once per run by the title screen).
extern std::array<std::int32_t, 10> g_tableRowHeights;
extern std::array<std::uint8_t, 8> g_portraitVariants;

// Raises the fade while it is below 255: one step per kMenuFadeStepMilliseconds of the clock since
// the fade last stepped or was set, so that it lasts as long at any frame rate.
constexpr std::uint32_t kMenuFadeStepMilliseconds = 16;
void stepMenuFade();
