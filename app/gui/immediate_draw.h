// Free helpers of the GUI's immediate drawing and the height of the menu bar it draws.
#pragma once

#include <cstdint>

// 100 / a * b, as the screens size their bars.
float percentOf(std::int32_t a, std::int32_t b);

// The height of the menu bar at the top of the screen: 30 without and 60 with the header.
extern std::int32_t g_menuBarHeight;
