/*
 * Paints the shared 128 x 128 picture and tells callers where each paint lies in it. A paint's
 * enum value alone fixes its cell, column value % 8 and row value / 8; the coordinate lookup, its
 * reverse and the painter each work this out for themselves and have to agree. Moving an
 * enumerator moves its cell, so models holding the old coordinates must be written again along
 * with the picture.
 */
#include "tools/modelgen/palette.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/canvas.h"

namespace modelgen {

namespace {

constexpr int kCells = 8;
constexpr int kCellPixels = 16;

using artgen::Colour;
using artgen::rgb;

struct PaintLook {
    Colour base;
    float grain;  // how much fixed noise the cell carries
    int pattern;  // 0 plain, 1 bricks, 2 slates, 3 leaves, 4 twigs, 5 chequer, 6 ripples
};

// Count, or a value with no case, gets magenta, the same colour writePalette lays under the whole
// grid, so a paint without an entry is easy to spot.
PaintLook look(Paint p) {
    switch (p) {
        case Paint::White: return {rgb(246, 246, 242), 0.01f, 0};
        case Paint::Cream: return {rgb(232, 222, 196), 0.03f, 0};
        case Paint::LightGrey: return {rgb(190, 192, 194), 0.03f, 0};
        case Paint::Grey: return {rgb(128, 130, 134), 0.04f, 0};
        case Paint::DarkGrey: return {rgb(64, 66, 70), 0.04f, 0};
        case Paint::Black: return {rgb(18, 18, 20), 0.02f, 0};
        case Paint::Red: return {rgb(200, 28, 30), 0.02f, 0};
        case Paint::DarkRed: return {rgb(120, 24, 26), 0.03f, 0};
        case Paint::RacingGreen: return {rgb(22, 76, 44), 0.03f, 0};
        case Paint::Leaves: return {rgb(58, 112, 40), 0.25f, 3};
        case Paint::DarkLeaves: return {rgb(36, 80, 30), 0.25f, 3};
        case Paint::Hedge: return {rgb(44, 96, 34), 0.3f, 3};
        case Paint::Birch: return {rgb(122, 92, 58), 0.3f, 4};
        case Paint::Bark: return {rgb(84, 62, 42), 0.2f, 4};
        case Paint::Timber: return {rgb(136, 98, 60), 0.12f, 0};
        case Paint::Brick: return {rgb(150, 66, 48), 0.06f, 1};
        case Paint::Slate: return {rgb(70, 76, 86), 0.05f, 2};
        case Paint::Glass: return {rgb(120, 150, 170), 0.02f, 0};
        case Paint::Concrete: return {rgb(168, 164, 156), 0.08f, 0};
        case Paint::SeatGreen: return {rgb(30, 120, 70), 0.02f, 0};
        case Paint::SeatRed: return {rgb(170, 40, 44), 0.02f, 0};
        case Paint::Yellow: return {rgb(236, 196, 30), 0.02f, 0};
        case Paint::Orange: return {rgb(240, 110, 20), 0.02f, 0};
        case Paint::Blue: return {rgb(30, 70, 160), 0.02f, 0};
        case Paint::Water: return {rgb(60, 100, 130), 0.1f, 6};
        case Paint::Grass: return {rgb(70, 130, 50), 0.15f, 0};
        case Paint::PoplarLeaves: return {rgb(70, 120, 44), 0.3f, 3};
        case Paint::Sand: return {rgb(196, 170, 120), 0.1f, 0};
        case Paint::Chequer: return {rgb(226, 204, 30), 0.0f, 5};
        case Paint::Lamp: return {rgb(255, 250, 220), 0.0f, 0};
        case Paint::Gold: return {rgb(200, 160, 60), 0.05f, 0};
        case Paint::Navy: return {rgb(24, 34, 70), 0.02f, 0};
        case Paint::Count: break;
    }
    return {rgb(255, 0, 255), 0, 0};
}

Colour shade(const Colour& c, float by) {
    return {std::fmin(1.0f, c.r * by), std::fmin(1.0f, c.g * by), std::fmin(1.0f, c.b * by), 1};
}

// One noise value is drawn per texel before the pattern is chosen, even where a brick joint then
// ignores it, so each cell takes 256 values. A value of 0.75 with Bark's grain of 0.2 gives f =
// 1.1.
Colour texel(const PaintLook& l, int x, int y, artgen::Noise& noise) {
    float f = 1 + (noise.next() - 0.5f) * 2 * l.grain;
    switch (l.pattern) {
        case 1:  // courses of bricks with pale joints
            // Level joints fill rows 3, 7, 11 and 15; upright ones stand at x 0 and 8 in even
            // courses and, shifted by half a brick, at 4 and 12 in odd ones.
            if (y % 4 == 3 || (x + (y / 4 % 2) * 4) % 8 == 0) return rgb(196, 186, 170);
            break;
        case 2:  // overlapping slates
            if (y % 4 == 0) f *= 0.75f;
            break;
        case 3:  // clumps of leaves, lighter on top
            f *= 1.1f - 0.25f * static_cast<float>(y) / kCellPixels;
            break;
        case 4:  // twigs or bark furrows running up
            // The dark columns shift every five rows: x 0, 5, 10 and 15 in rows 0 to 4, then 3, 8
            // and 13 in rows 5 to 9.
            if ((x * 3 + y / 5) % 5 == 0) f *= 0.7f;
            break;
        case 5:  // a chequer of yellow and green
            if ((x / 4 + y / 4) % 2) return rgb(40, 140, 60);
            break;
        case 6:
            f *= 1 + 0.08f * std::sin(static_cast<float>(x + y) * 1.3f);
            break;
        default: break;
    }
    return shade(l.base, f);
}

}  // namespace

Cell cell(Paint p) {
    const int i = static_cast<int>(p);
    // The inset is three of the picture's 128 pixels on each side. Bark, value 13, lies in column
    // 5 of row 1 and yields u 83/128 to 93/128 and v 19/128 to 29/128.
    const float size = 1.0f / kCells, inset = 3.0f / (kCells * kCellPixels);
    const float u = static_cast<float>(i % kCells) * size, v = static_cast<float>(i / kCells) * size;
    return {u + inset, v + inset, u + size - inset, v + size - inset};
}

artgen::Colour paintColourAt(float u, float v) {
    // The clamp keeps a coordinate of exactly 1 in the last column or row instead of one past it.
    const int column = std::clamp(static_cast<int>(u * kCells), 0, kCells - 1);
    const int row = std::clamp(static_cast<int>(v * kCells), 0, kCells - 1);
    const int i = row * kCells + column;
    return i < static_cast<int>(Paint::Count) ? look(static_cast<Paint>(i)).base : rgb(128, 128, 128);
}

bool writePalette(const std::filesystem::path& path) {
    artgen::Canvas c(kCells * kCellPixels, kCells * kCellPixels, rgb(255, 0, 255));
    // One stream runs through the cells in enum order: a paint added just before Count leaves the
    // earlier cells' grain as it was, while one inserted further up changes the grain of those
    // after it.
    artgen::Noise noise(77);
    for (int i = 0; i < static_cast<int>(Paint::Count); ++i) {
        const PaintLook l = look(static_cast<Paint>(i));
        const int x0 = i % kCells * kCellPixels, y0 = i / kCells * kCellPixels;
        for (int y = 0; y < kCellPixels; ++y)
            for (int x = 0; x < kCellPixels; ++x) c.at(x0 + x, y0 + y) = texel(l, x, y, noise);
    }
    return artgen::writePicture(c, path, false);
}

}  // namespace modelgen
