// The process-wide values of the display that the renderer choice sets and the GUI and screens
// read: renderer, game and window sizes and the layout factors for the three game sizes.
#pragma once

#include <cstdint>

class KWindow;

extern std::int32_t g_rendererType;    // renderer asked for: 4 at load, 1 when OpenGL is forced
extern KWindow* g_gameWindow;
extern std::int32_t g_gameWidth, g_gameHeight;
extern std::int32_t g_windowWidth, g_windowHeight;
extern float g_screenScaleX, g_screenScaleY;     // game size / 1024 x 768
extern float g_screenExtraX, g_screenExtraY;     // game size - 1024 x 768
extern std::int32_t g_hoveredButtonId, g_hoveredBulletId;
extern bool g_showRaceFps;
