/*
 * Computes 256-pixel square ground pictures from wrapping noise and writes them out as colour,
 * detail and normal maps. A seed becomes five lattices of rising fineness, which are blended into
 * one value per pixel, and that value then picks a colour, a grey or a slope. The pictures tile
 * because the lattices wrap and pixel coordinates are divided by the full picture size.
 */
#include "tools/artgen/terrain_textures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Each octave weighs 0.55 of the one before, so the first makes up about 47 percent of five.
// Dividing by the total weight keeps the result in 0..1. The list must not be empty, as that would
// divide zero by zero.
float layered(const std::vector<tiledNoise>& octaves, float x, float y) {
    float sum = 0, weight = 0, w = 1;
    for (const tiledNoise& n : octaves) {
        sum += n.at(x, y) * w;
        weight += w;
        w *= 0.55f;
    }
    return sum / weight;
}

// The order from coarse to fine matters: layered gives the first entry the most weight, and grass
// and dirt take entry 4 as their finest grain.
std::vector<tiledNoise> octaves(uint32_t seed) {
    return {tiledNoise(4, seed), tiledNoise(8, seed + 1), tiledNoise(16, seed + 2), tiledNoise(32, seed + 3),
            tiledNoise(64, seed + 4)};
}

namespace {

constexpr int kSize = 256;

Canvas grass() {
    Canvas c(kSize, kSize);
    const auto n = octaves(11), blades = octaves(29);
    const Colour dark = rgb(46, 96, 34), light = rgb(104, 152, 62), dry = rgb(132, 146, 70);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            const float patch = layered(n, u, v), fine = blades[4].at(u, v);
            // Stretches the contrast: values below about 0.14 become fully dark, those above about
            // 0.86 fully light.
            Colour p = mix(dark, light, std::clamp(patch * 1.4f - 0.2f, 0.0f, 1.0f));
            // Dry grass sets in above 0.62 and is capped at a share of 0.35, reached at 0.795.
            p = mix(p, dry, std::clamp((patch - 0.62f) * 2.0f, 0.0f, 0.35f));
            const float shade = 0.85f + fine * 0.3f;
            c.at(x, y) = {p.r * shade, p.g * shade, p.b * shade, 1};
        }
    return c;
}

Canvas dirt() {
    Canvas c(kSize, kSize);
    const auto n = octaves(47), grit = octaves(83);
    const Colour dark = rgb(92, 64, 38), light = rgb(150, 112, 72);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            Colour p = mix(dark, light, layered(n, u, v));
            const float g = grit[4].at(u, v);
            // Grit above 0.8 jumps to a bright speck, while the rest varies gently between 0.9 and
            // 1.02.
            const float shade = g > 0.8f ? 1.2f : 0.9f + g * 0.15f;
            c.at(x, y) = {p.r * shade, p.g * shade, p.b * shade, 1};
        }
    return c;
}

// Grey about the middle, so that modulating twice by it keeps the ground's brightness.
Canvas detail() {
    Canvas c(kSize, kSize);
    const auto n = octaves(131);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Spans 0.42 to 0.58, which doubled is a factor of 0.84 to 1.16.
            const float g = 0.42f + layered(n, static_cast<float>(x) / kSize, static_cast<float>(y) / kSize) * 0.16f;
            c.at(x, y) = {g, g, g, 1};
        }
    return c;
}

}  // namespace

// A tangent-space normal map of the noise's bumps: x along the texture's u, y along v, z out of
// the ground, each stored as 0.5 + half the component.
Canvas normals(uint32_t seed, float depth) {
    Canvas c(kSize, kSize);
    const auto n = octaves(seed);
    const float step = 1.0f / kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // Difference between the neighbours one pixel either side. At the edges the coordinate
            // leaves 0..1, and the lattice wraps it.
            const float dx = (layered(n, u + step, v) - layered(n, u - step, v)) * depth;
            const float dy = (layered(n, u, v + step) - layered(n, u, v - step)) * depth;
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            // The normal leans away from the rising side, hence the minus signs. Level ground
            // gives (0.5, 0.5, 1), and dx = 1 gives about (0.15, 0.5, 0.85).
            c.at(x, y) = {0.5f - 0.5f * dx / length, 0.5f - 0.5f * dy / length, 0.5f + 0.5f / length, 1};
        }
    return c;
}

bool writeTerrainTextures(const std::filesystem::path& out) {
    bool ok = writePicture(grass(), out / "3D/terrain/1.jpg", false);
    ok &= writePicture(dirt(), out / "3D/terrain/dirt.jpg", false);
    ok &= writePicture(detail(), out / "3D/detail.jpg", false);
    // The seeds 11 and 47 are those of the patches in grass and dirt, so the bumps line up with
    // the colours.
    ok &= writePicture(normals(11, 24.0f), out / "3D/terrain/1_n.jpg", false);
    ok &= writePicture(normals(47, 16.0f), out / "3D/terrain/dirt_n.jpg", false);
    return ok;
}

}  // namespace artgen
