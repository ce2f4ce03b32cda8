// The ground textures of the race view's terrain: the grass base "3D/terrain/1.jpg", the dirt
// layer "3D/terrain/dirt.jpg", their normal maps ("1_n.jpg", "dirt_n.jpg") and the shared detail
// texture "3D/detail.jpg", each seamless; and the tiling noise and bump normal maps they are made
// of, which the actors' textures share.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Value noise on a lattice that wraps at the picture's edge, so the texture tiles without a seam.
class tiledNoise {
public:
    tiledNoise(int cells, uint32_t seed) : cells_(cells), values_(static_cast<size_t>(cells * cells)) {
        uint32_t state = seed;
        for (float& v : values_) {
            state = state * 1664525u + 1013904223u;
            v = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        }
    }
    // x, y in 0..1 across the picture.
    float at(float x, float y) const {
        const float gx = x * static_cast<float>(cells_), gy = y * static_cast<float>(cells_);
        const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
        const float fx = smooth(gx - static_cast<float>(x0)), fy = smooth(gy - static_cast<float>(y0));
        const float a = value(x0, y0), b = value(x0 + 1, y0), c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    float value(int x, int y) const {
        x = ((x % cells_) + cells_) % cells_, y = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<size_t>(y * cells_ + x)];
    }
    int cells_;
    std::vector<float> values_;
};

// Octaves of tiled noise (4 to 64 cells), 0..1.
std::vector<tiledNoise> octaves(uint32_t seed);
float layered(const std::vector<tiledNoise>& octaves, float x, float y);
// A tangent-space normal map, 256 square, of the bumps of octaves (seed) scaled by depth.
Canvas normals(uint32_t seed, float depth);

bool writeTerrainTextures(const std::filesystem::path& out);

}  // namespace artgen
