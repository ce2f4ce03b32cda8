// The water effect's textures: Waves.dds, a tiling normal map of crossing ripples (x and y bend
// the reflection, stored as 0.5 + n / 2), and Fresnel.bmp, how much of the sky the water mirrors
// by how squarely it is seen (left: grazing, almost all; right: from above, almost none).
#include "tools/artgen/water_textures.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/d3d9/dds_bytes.h"
#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

constexpr int kWaveSize = 256;
constexpr float kTau = 6.2831853f;

// The surface's height: ripples of whole wave counts across the tile, so that it tiles.
float waveHeight(float u, float v) {
    return 0.5f * std::sin(kTau * (3 * u + 2 * v)) + 0.3f * std::sin(kTau * (-5 * u + 4 * v) + 1.3f) +
           0.2f * std::sin(kTau * (7 * u - 9 * v) + 0.4f);
}

std::uint8_t unitByte(float n) { return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f) * 255)); }

}  // namespace

bool writeWaterTextures(const std::filesystem::path& out) {
    std::vector<std::uint8_t> waves;
    waves.reserve(4 * kWaveSize * kWaveSize);
    const float step = 1.0f / kWaveSize, strength = 0.08f;
    for (int y = 0; y < kWaveSize; ++y)
        for (int x = 0; x < kWaveSize; ++x) {
            const float u = x * step, v = y * step;
            const float dx = (waveHeight(u + step, v) - waveHeight(u - step, v)) / (2 * step) * strength * step;
            const float dy = (waveHeight(u, v + step) - waveHeight(u, v - step)) / (2 * step) * strength * step;
            const float nx = -dx * 16, ny = -dy * 16, nz = 1.0f, len = std::sqrt(nx * nx + ny * ny + nz * nz);
            waves.insert(waves.end(), {unitByte(nx / len), unitByte(ny / len), unitByte(nz / len), 255});
        }
    const std::vector<std::uint8_t> dds = platform::d3d9::ddsFileBytes(kWaveSize, kWaveSize, waves);
    const std::filesystem::path file = out / "3d/shaders/Waves.dds";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(dds.data()), static_cast<std::streamsize>(dds.size()));
    bool ok = static_cast<bool>(stream);
    // Schlick's reflectance of water (4 in 200 seen squarely).
    Canvas fresnel(256, 4);
    for (int x = 0; x < fresnel.width; ++x) {
        const float facing = static_cast<float>(x) / (fresnel.width - 1);
        const float r = 0.02f + 0.98f * std::pow(1 - facing, 5.0f);
        for (int y = 0; y < fresnel.height; ++y) fresnel.at(x, y) = {r, r, r, 1};
    }
    ok &= writePicture(fresnel, out / "3d/shaders/Fresnel.bmp", false);
    return ok;
}

}  // namespace artgen
