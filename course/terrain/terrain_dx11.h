// The ground tile on Direct3D 11: the 68-byte tangent vertices in an immutable buffer, one index
// buffer a layer, and one shader with its constant buffers and state objects shared by every
// tile, made by the first tile that builds its buffers and released with the last tile.
#pragma once

#include "course/terrain/terrain.h"

namespace K3D {
class cShaderDX11;
}

class cTerrainDX11 : public cTerrain {
public:
    explicit cTerrainDX11(cTerrainTextureCache* cache = nullptr);
    ~cTerrainDX11() override;

    void drawLayer(int layer, float cameraX, float cameraY, float cameraZ, bool skip, bool cloudPass, int cloudImage,
                   float cloudA, float cloudB, int cloudC) override;
    bool cloudShadowInLayers() const override;
    void render(float, float, float) override {}
    void bindLayerTexture(int) override {}
    void setFixedFunctionStages() override {}
    bool updateVertexBuffer() override { return false; }
    std::vector<uint8_t> readBlendMap(TerrainLayer&, const char*) override { return {}; }
    bool saveGreyPng(int, int, const uint8_t*, const char*) override { return false; }
    bool updateLayerIndices(TerrainLayer&) override { return false; }
    bool copyLayerIndices(const TerrainLayer&, TerrainLayer&) override { return false; }
    bool saveNormalMap(const char*) override { return false; }
    bool loadBlendMap(const char* path, TerrainLayer& layer, int mipLevels, K3D::cFilePack* pack) override;
    bool createEmptyBlendMap(TerrainLayer&, int, int) override { return false; }
    bool isLayerTextureReady(const TerrainLayer&) override { return false; }
    bool createLayerIndexBuffer(TerrainLayer&) override { return false; }
    bool createVertexBuffer(int detailImageNumber) override;
    bool createIndexBuffers() override;
    void releaseBuffers() override;
    void reloadBlendMaps(const char*) override {}
    bool createBlendTexture(TerrainLayer&) override { return false; }
    void setRenderStates(bool) override {}

    // The shared shader, while any tile holds it.
    static K3D::cShaderDX11* sharedShader();

    ID3D11Buffer* vertexBuffer = nullptr;

private:
    bool holdsShared_ = false;
};
