// The map windows of the shipped regions (left, top, right, bottom in map units), in the order
// of the localities file. A region picture shows its window's origin at its top left corner,
// one pixel per map unit; the picture generator draws the pictures from the same table.
#pragma once

#include <array>
#include <cstddef>

namespace mapwindows {

struct Window {
    int left, top, right, bottom;
};

inline constexpr std::array<Window, 4> kRegionWindows = {{
    {141, 206, 677, 781},   // 1
    {217, 139, 643, 690},   // 2
    {58, 123, 525, 496},    // 3
    {149, 108, 677, 580},   // 4
}};

// The world picture (1024 x 488) shows the regions side by side at a quarter of their size,
// each centred in its own column: their map units overlap, so they cannot share one frame.
// A region's world picture pixel is its map unit x kWorldScale plus its offset.
inline constexpr float kWorldScale = 0.25f;
inline constexpr int kWorldWidth = 1024, kWorldHeight = 488;

struct WorldOffset {
    int x, y;
};

constexpr WorldOffset worldOffset(int region) {
    if (region < 1 || static_cast<std::size_t>(region) > kRegionWindows.size()) return {0, 0};
    const Window& w = kRegionWindows[static_cast<std::size_t>(region - 1)];
    const int column = kWorldWidth / static_cast<int>(kRegionWindows.size());
    const int shownWidth = static_cast<int>((w.right - w.left) * kWorldScale);
    const int shownHeight = static_cast<int>((w.bottom - w.top) * kWorldScale);
    const int left = column * (region - 1) + (column - shownWidth) / 2;
    const int top = (kWorldHeight - shownHeight) / 2;
    return {left - static_cast<int>(w.left * kWorldScale), top - static_cast<int>(w.top * kWorldScale)};
}

}  // namespace mapwindows
