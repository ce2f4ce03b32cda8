// A ground tile whose renderer slots work on the CPU: blend maps are byte pictures read from and
// written to grey PNG files as the Direct3D 9 tile does, index "buffers" are flags, and every
// drawLayer call is logged, so that the tile files, the manager and the culling are tested
// without a device.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "course/terrain/height_tile.h"
#include "course/terrain/terrain.h"
#include "course/terrain/terrain_png.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"

namespace terraintest {

// A blend picture whose lock can be made to fail.
class MemoryImage : public cMemoryBlendImage {
public:
    MemoryImage(int w, int h, const uint8_t* from = nullptr) : cMemoryBlendImage(w, h, from) {}
    bool lock() override { return lockable; }
    bool lockable = true;
};

struct DrawCall {
    const cTerrain* tile;
    int layer;
    bool cloudPass;
};

class MemoryTile : public cHeightTile {
public:
    explicit MemoryTile(cTerrainTextureCache* cache = nullptr, std::vector<DrawCall>* log = nullptr)
        : cHeightTile(cache), log_(log) {}

    static MemoryImage* blendOf(TerrainLayer& layer) { return dynamic_cast<MemoryImage*>(layer.blendImage.get()); }

    void drawLayer(int layer, float, float, float, bool, bool cloudPass, int, float, float, int) override {
        if (log_) log_->push_back({this, layer, cloudPass});
    }
    void bindLayerTexture(int) override { ++boundTextures; }
    bool loadBlendMap(const char* path, TerrainLayer& layer, int, K3D::cFilePack* filePack) override {
        K3D::cFileData file;
        if (!(filePack ? file.loadFrom(filePack, path) : file.load(path)) || file.size() <= 0) return false;
        std::vector<uint8_t> weights;
        int w = 0, h = 0;
        if (!decodeGreyPng(file.data(), static_cast<size_t>(file.size()), weights, w, h)) return true;
        layer.blendImage = std::make_unique<MemoryImage>(w, h, weights.data());
        loadedBlendMaps.push_back(path);
        blendFormat = 1;
        return false;
    }
    bool createEmptyBlendMap(TerrainLayer& layer, int w, int h) override {
        layer.blendImage = std::make_unique<MemoryImage>(w, h);
        return true;
    }
    bool isLayerTextureReady(const TerrainLayer&) override { return textureReady; }
    bool createBlendTexture(TerrainLayer& layer) override {
        const bool sized = layer.blendBytes.size() == static_cast<size_t>(blendW) * static_cast<size_t>(blendH);
        layer.blendImage = std::make_unique<MemoryImage>(blendW, blendH, sized ? layer.blendBytes.data() : nullptr);
        blendFormat = 1;
        return true;
    }
    void setRenderStates(bool begin) override { (begin ? statesBegun : statesEnded)++; }

    bool textureReady = true;
    int boundTextures = 0;
    int statesBegun = 0;
    int statesEnded = 0;
    std::vector<std::string> loadedBlendMaps;

protected:
    bool hasIndexBuffer(const TerrainLayer&) const override { return true; }

private:
    std::vector<DrawCall>* log_;
};

// Paints a rectangle of the layer's blend picture with a weight.
inline void paintBlend(TerrainLayer& layer, int x0, int y0, int x1, int y1, uint8_t weight) {
    auto* image = MemoryTile::blendOf(layer);
    if (!image) return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) image->bytes[static_cast<size_t>(y) * image->width + x] = weight;
}

}  // namespace terraintest
