/*
 * Keeps a layer's blend map as plain bytes in memory and writes maps out as grey PNG files.
 * createBlendTexture and createEmptyBlendMap put a cMemoryBlendImage on the layer and set
 * blendFormat to 1, one byte a texel. One of them has to run before readBlendMap, which returns an
 * empty vector for a layer without such an image.
 */
#include "course/terrain/height_tile.h"

#include <algorithm>
#include <cstring>

#include "course/terrain/terrain_png.h"

cMemoryBlendImage::cMemoryBlendImage(int w, int h, const uint8_t* from)
    : bytes(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)), 0) {
    width = std::max(w, 0), height = std::max(h, 0), bitsPerPixel = 8;
    // The source has to hold at least width times height bytes, since no length comes with it.
    if (from && !bytes.empty()) std::memcpy(bytes.data(), from, bytes.size());
}

cMemoryBlendImage* cHeightTile::blendOf(TerrainLayer& layer) {
    return dynamic_cast<cMemoryBlendImage*>(layer.blendImage.get());
}

std::vector<uint8_t> cHeightTile::readBlendMap(TerrainLayer& layer, const char* pngPath) {
    cMemoryBlendImage* image = blendOf(layer);
    if (!image || blendW <= 0 || blendH <= 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(blendW) * static_cast<size_t>(blendH), 0);
    // Only the shared area is copied: a 64 wide image in a 128 wide map leaves the right half of
    // each row at zero.
    const int w = std::min(blendW, image->width), h = std::min(blendH, image->height);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * blendW], &image->bytes[static_cast<size_t>(y) * image->width],
                    static_cast<size_t>(w));
    // A map that could not be written is not handed on as saved.
    if (!writeGreyPng(pngPath, blendW, blendH, out.data())) return {};
    return out;
}

bool cHeightTile::saveGreyPng(int w, int h, const uint8_t* bytes, const char* path) {
    return writeGreyPng(path, w, h, bytes);
}

bool cHeightTile::createEmptyBlendMap(TerrainLayer& layer, int w, int h) {
    layer.blendImage = std::make_unique<cMemoryBlendImage>(w, h);
    blendFormat = 1;
    return true;
}

bool cHeightTile::createBlendTexture(TerrainLayer& layer) {
    const bool sized = layer.blendBytes.size() == static_cast<size_t>(blendW) * static_cast<size_t>(blendH);
    layer.blendImage = std::make_unique<cMemoryBlendImage>(blendW, blendH, sized ? layer.blendBytes.data() : nullptr);
    blendFormat = 1;
    return true;
}
