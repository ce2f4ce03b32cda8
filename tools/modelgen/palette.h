// The shared scenery picture: an 8 x 8 grid of painted cells (white paint, birch, brick, slate,
// leaves ...), written beside every model that uses it, so that a part is coloured by the cell its
// texture coordinates fall in and keeps its colour whether it is lit or not.
#pragma once

#include <filesystem>

#include "tools/artgen/canvas.h"
#include "tools/modelgen/geometry.h"

namespace modelgen {

constexpr const char* kPalette = "scenery.png";

enum class Paint {
    White, Cream, LightGrey, Grey, DarkGrey, Black, Red, DarkRed,
    RacingGreen, Leaves, DarkLeaves, Hedge, Birch, Bark, Timber, Brick,
    Slate, Glass, Concrete, SeatGreen, SeatRed, Yellow, Orange, Blue,
    Water, Grass, PoplarLeaves, Sand, Chequer, Lamp, Gold, Navy,
    Count
};

// The cell of a paint, inset so that filtering never reaches the next cell.
Cell cell(Paint p);

bool writePalette(const std::filesystem::path& path);

// The plain colour of the paint whose cell holds the texture coordinates (u, v).
artgen::Colour paintColourAt(float u, float v);

}  // namespace modelgen
