// A ground tile that lives on the CPU alone, with nothing for a device: tools make and save
// tiles with it, and load a terrain folder with it to place things (rails, posts, crowds) on
// its heights, without a window.
#pragma once

#include <memory>

#include "course/terrain/terrain.h"
#include "course/terrain/terrain_manager.h"

class cHeightTile : public cTerrain {
public:
    explicit cHeightTile(cTerrainTextureCache* cache = nullptr) : cTerrain(cache) {}
    ~cHeightTile() override { releaseTileData(); }

    void drawLayer(int, float, float, float, bool, bool, int, float, float, int) override {}
    void render(float, float, float) override {}
    void bindLayerTexture(int) override {}
    void setFixedFunctionStages() override {}
    bool updateVertexBuffer() override { return true; }
    std::vector<uint8_t> readBlendMap(TerrainLayer&, const char*) override { return {}; }
    bool saveGreyPng(int, int, const uint8_t*, const char*) override { return false; }
    bool updateLayerIndices(TerrainLayer&) override { return true; }
    bool copyLayerIndices(const TerrainLayer&, TerrainLayer&) override { return true; }
    bool saveNormalMap(const char*) override { return false; }
    // Blend maps are not read: only the heights matter here.
    bool loadBlendMap(const char*, TerrainLayer&, int, K3D::cFilePack*) override { return false; }
    bool createEmptyBlendMap(TerrainLayer&, int, int) override { return false; }
    bool isLayerTextureReady(const TerrainLayer&) override { return true; }
    bool createLayerIndexBuffer(TerrainLayer&) override { return true; }
    bool createVertexBuffer(int) override { return true; }
    bool createIndexBuffers() override { return true; }
    void releaseBuffers() override {}
    void reloadBlendMaps(const char*) override {}
    bool createBlendTexture(TerrainLayer&) override { return false; }
    void setRenderStates(bool) override {}
};

// The tile maker for a terrain manager that only answers heights.
inline TerrainTileMaker heightTileMaker() {
    return [](cTerrainTextureCache* cache) { return std::make_unique<cHeightTile>(cache); };
}
