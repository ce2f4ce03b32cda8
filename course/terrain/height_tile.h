// A ground tile that lives on the CPU alone, with nothing for a device: tools make and save
// tiles with it, and load a terrain folder with it to place things (rails, posts, crowds) on
// its heights, without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "course/terrain/terrain.h"
#include "course/terrain/terrain_manager.h"

// A blend map held in memory, one weight a byte, where a device tile has its blend texture.
class cMemoryBlendImage : public cImageData {
public:
    cMemoryBlendImage(int w, int h, const uint8_t* from = nullptr);
    void* bits() override { return bytes.data(); }
    int32_t pitch() override { return width; }
    std::vector<uint8_t> bytes;
};

class cHeightTile : public cTerrain {
public:
    explicit cHeightTile(cTerrainTextureCache* cache = nullptr) : cTerrain(cache) {}
    ~cHeightTile() override { releaseTileData(); }

    // The layer's blend map in memory; null for none or another tile's picture.
    static cMemoryBlendImage* blendOf(TerrainLayer& layer);

    void drawLayer(int, float, float, float, bool, bool, int, float, float, int) override {}
    void render(float, float, float) override {}
    void bindLayerTexture(int) override {}
    void setFixedFunctionStages() override {}
    bool updateVertexBuffer() override { return true; }
    std::vector<uint8_t> readBlendMap(TerrainLayer& layer, const char* pngPath) override;
    bool saveGreyPng(int width, int height, const uint8_t* bytes, const char* path) override;
    bool updateLayerIndices(TerrainLayer&) override { return true; }
    bool copyLayerIndices(const TerrainLayer&, TerrainLayer&) override { return true; }
    bool saveNormalMap(const char*) override { return false; }
    // Blend maps are not read: only the heights matter here.
    bool loadBlendMap(const char*, TerrainLayer&, int, K3D::cFilePack*) override { return false; }
    bool createEmptyBlendMap(TerrainLayer& layer, int width, int height) override;
    bool isLayerTextureReady(const TerrainLayer&) override { return true; }
    bool createLayerIndexBuffer(TerrainLayer&) override { return true; }
    bool createVertexBuffer(int) override { return true; }
    bool createIndexBuffers() override { return true; }
    void releaseBuffers() override {}
    void reloadBlendMaps(const char*) override {}
    // The layer's blend map from its blendBytes (zeros when they do not fill blendW x blendH).
    bool createBlendTexture(TerrainLayer& layer) override;
    void setRenderStates(bool) override {}

protected:
    // A layer with a blend map gets its index list from it when the tile is saved.
    bool hasIndexBuffer(const TerrainLayer& layer) const override { return layer.blendImage != nullptr; }
};

// The tile maker for a terrain manager that only answers heights.
inline TerrainTileMaker heightTileMaker() {
    return [](cTerrainTextureCache* cache) { return std::make_unique<cHeightTile>(cache); };
}
