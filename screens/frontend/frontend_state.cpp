#include "screens/frontend/frontend_state.h"

#include <algorithm>

#include "framework/core/KMiscTools.h"

std::uint8_t g_firstRun = 0;
std::int32_t g_menuFadeAlpha = 0;
std::uint8_t g_joystickOpen = 0;
std::uint8_t g_joystickNumber = 0;
std::array<std::int32_t, kJoyControlCount> g_joyButtonMap{};
std::array<std::int32_t, 10> g_tableRowHeights{10, 12, 13, 14, 15, 16, 17, 18, 19, 20};
std::array<std::uint8_t, 8> g_portraitVariants{};

void stepMenuFade() {
    // A step per frame made the fade last as many frames: a slow renderer drew every frame of it
    // for many seconds.
    static std::int32_t steppedTo = -1;
    static std::uint32_t steppedAt = 0;
    if (g_menuFadeAlpha >= 255) return;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    if (g_menuFadeAlpha != steppedTo) steppedAt = now;   // set from outside: it fades on from here
    const std::uint32_t steps = (now - steppedAt) / kMenuFadeStepMilliseconds;
    steppedAt += steps * kMenuFadeStepMilliseconds;
    g_menuFadeAlpha = static_cast<std::int32_t>(std::min<std::uint32_t>(255, static_cast<std::uint32_t>(g_menuFadeAlpha) + steps));
    steppedTo = g_menuFadeAlpha;
}
