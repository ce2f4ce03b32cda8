#include "screens/frontend/frontend_state.h"

std::uint8_t g_firstRun = 0;
std::int32_t g_menuFadeAlpha = 0;
std::uint8_t g_joystickOpen = 0;
std::uint8_t g_joystickNumber = 0;
std::array<std::int32_t, kJoyControlCount> g_joyButtonMap{};
std::array<std::int32_t, 10> g_tableRowHeights{10, 12, 13, 14, 15, 16, 17, 18, 19, 20};
std::array<std::uint8_t, 8> g_portraitVariants{};

void stepMenuFade() {
    if (g_menuFadeAlpha < 255) ++g_menuFadeAlpha;
}
