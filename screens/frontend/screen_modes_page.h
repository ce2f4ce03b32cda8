// The main menu's screen modes page: the display mode, full screen or a window, and the renderer,
// applied at the next start.
#pragma once

#include <cstdint>
#include <vector>

// A choice was made on the page: it offers "RESTART TO APPLY".
extern std::uint8_t g_screenModeChanged;

// The mode numbers the page lists: the recommended ones and the widest, or every mode when that
// gives fewer than three.
std::vector<int> screenModeRows();
// The page's layout in canvas pixels, for the pointer.
constexpr std::int32_t kScreenModeFirstRowY = 70, kScreenModeRowGap = 24;
// The mode cannot be shown in a window: it is at least as wide or as high as the desktop.
bool screenModeNeedsFullScreen(int mode);
