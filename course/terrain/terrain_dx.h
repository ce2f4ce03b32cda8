// The ground tile on Direct3D 9: its vertex buffer, one index buffer a layer, the layers' blend
// textures (A8 where the device has it), drawn through the frame renderer's terrain effect or the
// fixed-function texture stages.
#pragma once

#include "course/terrain/terrain.h"

class IDirect3DVertexBuffer9;
class IDirect3DTexture9;
class IDirect3DBaseTexture9;
class ID3DXEffect;

class cTerrainDX : public cTerrain {
public:
    explicit cTerrainDX(cTerrainTextureCache* cache = nullptr);
    ~cTerrainDX() override;

    void drawLayer(int layer, float cameraX, float cameraY, float cameraZ, bool skip, bool cloudPass, int cloudImage,
                   float cloudA, float cloudB, int cloudC) override;
    bool cloudShadowInLayers() const override;
    void render(float cameraX, float cameraY, float cameraZ) override;
    void bindLayerTexture(int layer) override;
    void setFixedFunctionStages() override;
    bool updateVertexBuffer() override;
    std::vector<uint8_t> readBlendMap(TerrainLayer& layer, const char* pngPath) override;
    bool saveGreyPng(int width, int height, const uint8_t* bytes, const char* path) override;
    bool updateLayerIndices(TerrainLayer& layer) override;
    bool copyLayerIndices(const TerrainLayer& source, TerrainLayer& target) override;
    bool saveNormalMap(const char* path) override;
    bool loadBlendMap(const char* path, TerrainLayer& layer, int mipLevels, K3D::cFilePack* pack) override;
    bool createEmptyBlendMap(TerrainLayer& layer, int width, int height) override;
    bool isLayerTextureReady(const TerrainLayer& layer) override;
    bool createLayerIndexBuffer(TerrainLayer& layer) override;
    bool createVertexBuffer(int detailImageNumber) override;
    bool createIndexBuffers() override;
    void releaseBuffers() override;
    void reloadBlendMaps(const char* tilePath) override;
    bool createBlendTexture(TerrainLayer& layer) override;
    void setRenderStates(bool begin) override;

    // Whether the vertex buffer is made of tangent vertices: the shader path may draw this tile.
    static bool tangentVerticesWanted();
    // Whether layers are drawn through the terrain effect this frame.
    static bool shaderPathOn();

    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    bool normalMappingAllowed = true;

private:
    // A blend texture of width x height filled from bytes (zeros when none), A8 else A8R8G8B8.
    bool makeBlendTexture(TerrainLayer& layer, int width, int height, int levels, const uint8_t* bytes);
    bool fillIndexBuffer(IDirect3DIndexBuffer9* buffer, const TerrainLayer& source);
    // A cloud image above 0 asks the scene pass to take the basic cloud shadow in the layer's draw.
    void effectDraw(int layerIndex, int cloudImage, float cloudA, float cloudB, int cloudC);
    void cloudDraw(int cloudImage, float cloudA, float cloudB, int cloudC);
    void drawIndexed(const TerrainLayer& layer, int stride);
    void drawWithEffect(ID3DXEffect* effect, const char* technique, const TerrainLayer& layer);
};

// The Direct3D 9 texture behind an image record; null for none or another renderer's record.
IDirect3DBaseTexture9* terrainTextureDX(cImageData* image);
