// One tile of a course's ground: a regular grid of vertices over an x/z rectangle with a height a
// vertex, texture layers blended over each other by per-layer blend maps, the height range the
// culling boxes use, and the height, ray and mesh queries. The renderer subclasses (cTerrainDX,
// cTerrainDX11) fill in the drawing slots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "course/terrain/terrain_vertex.h"
#include "engine3d/core/image.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"

class IDirect3DIndexBuffer9;
class ID3D11Buffer;
struct objectRecord;
namespace K3D {
class cFilePack;
}
class cTerrainTextureCache;

constexpr int kTerrainNameSize = 256;
constexpr int kTerrainDefaultCells = 20;

struct TerrainLayer {
    TerrainLayer() = default;
    TerrainLayer(TerrainLayer&&) = default;
    TerrainLayer& operator=(TerrainLayer&&) = default;

    char name[kTerrainNameSize] = {};      // the texture file name without its folder
    char fileName[kTerrainNameSize] = {};  // as given to addLayer (empty when read from a file)
    cImageData* texture = nullptr;         // the texture cache's
    std::unique_ptr<cImageData> blendImage;
    cImageData* normalTexture = nullptr;   // the texture cache's
    std::vector<uint8_t> blendBytes;       // blendW x blendH weights while editing or reading
    std::vector<uint16_t> indices;         // indexCount long; the first usedIndexCount are valid
    int32_t usedIndexCount = 0;
    float scale = 1.0f;
    float angle = 0.0f;  // degrees
    Mat4 textureMatrix = mat4Identity();
    IDirect3DIndexBuffer9* indexBuffer9 = nullptr;  // the Direct3D 9 tile's
    ID3D11Buffer* indexBuffer11 = nullptr;          // the Direct3D 11 tile's
};

class cTerrain {
public:
    explicit cTerrain(cTerrainTextureCache* cache = nullptr);
    virtual ~cTerrain();
    cTerrain(const cTerrain&) = delete;
    cTerrain& operator=(const cTerrain&) = delete;

    // Slots, in their order.
    virtual void createFlat(float originX, float originZ, float width, float depth);
    virtual void snapshotVertices() {}
    // Outside the cloud pass a cloud image above 0 asks the layer to take the cloud shadow in its
    // own draw (where cloudShadowInLayers() answers true); the first tile drawn with it while
    // terrainCloudFirstTile is set moves the clouds on for the frame.
    virtual void drawLayer(int layer, float cameraX, float cameraY, float cameraZ, bool skip, bool cloudPass,
                           int cloudImage, float cloudA, float cloudB, int cloudC) = 0;
    // Whether the layers' own draws can darken the ground under the clouds, which then needs no
    // cloud pass.
    virtual bool cloudShadowInLayers() const { return false; }
    virtual void render(float cameraX, float cameraY, float cameraZ) = 0;
    virtual bool addLayer(const char* name, const char* fileName);
    virtual void bindLayerTexture(int layer) = 0;
    virtual void setFixedFunctionStages() = 0;
    virtual bool updateVertexBuffer() = 0;
    // The blend map's weights (blendW x blendH), also saved as a PNG at path; empty on failure.
    virtual std::vector<uint8_t> readBlendMap(TerrainLayer& layer, const char* pngPath) = 0;
    virtual bool saveGreyPng(int width, int height, const uint8_t* bytes, const char* path) = 0;
    virtual bool updateLayerIndices(TerrainLayer& layer) = 0;
    virtual bool copyLayerIndices(const TerrainLayer& source, TerrainLayer& target) = 0;
    virtual bool saveNormalMap(const char* path) = 0;
    // False when a texture was made or no data was found; true when data was found but no texture
    // could be made from it.
    virtual bool loadBlendMap(const char* path, TerrainLayer& layer, int mipLevels, K3D::cFilePack* pack) = 0;
    virtual bool createEmptyBlendMap(TerrainLayer& layer, int width, int height) = 0;
    virtual bool isLayerTextureReady(const TerrainLayer& layer) = 0;
    virtual bool createLayerIndexBuffer(TerrainLayer& layer) = 0;
    virtual bool createVertexBuffer(int detailImageNumber) = 0;
    virtual bool createIndexBuffers() = 0;
    virtual void releaseBuffers() = 0;
    virtual void reloadBlendMaps(const char* tilePath) = 0;
    virtual bool createBlendTexture(TerrainLayer& layer) = 0;
    virtual void setRenderStates(bool begin) = 0;

    // 0 outside the tile and before vertices exist.
    float getHeight(float x, float z) const;
    // Edges inclusive.
    bool containsPoint(float x, float z) const;
    bool intersectSegment(float x0, float y0, float z0, float x1, float y1, float z1);
    bool pickScreen(float screenX, float screenY);
    Vec3 getPickPoint() const { return pickPoint; }

    void setBlendSize(int width, int height) {
        blendW = width;
        blendH = height;
    }
    void setEditorParameter(float value) { editorParameter = value; }
    float getOriginX() const { return originX; }
    float getOriginZ() const { return originZ; }
    float getWidth() const { return width; }
    float getDepth() const { return depth; }
    int getCellsX() const { return cellsX; }
    int getCellsZ() const { return cellsZ; }
    int getBlendW() const { return blendW; }
    int getBlendH() const { return blendH; }
    uint32_t getVertexCount() const { return vertexCount; }
    uint32_t getIndexCount() const { return indexCount; }
    TerrainVertex* getVertices() { return vertices.empty() ? nullptr : vertices.data(); }
    const std::vector<uint16_t>& baseIndices() const;

    void resetLayerIndices();
    void fillFullGridIndices(TerrainLayer& layer);
    // Index lists of layers 1 and up from their blend maps; false at the first lock or update that
    // fails (the layers done so far keep their new lists).
    bool rebuildLayerIndices();
    std::vector<TerrainTangentVertex> buildTangentVertices() const;
    void computeFaceNormals();
    Vec3 edgeNormal(int column, int row) const;
    void freeBlendBytes();

    // Fills the tile from the file (in the pack or on disk) and its side files; an unreadable or
    // damaged file leaves the tile as it was and answers false.
    bool load(const char* path, bool editMode);
    // False when the tile file cannot be written.
    bool save(const char* name, const char* path);

    // Fields (public: the manager, the renderers and the editor's tile reach them directly).
    bool visible = false;
    std::vector<objectRecord*> attachedObjects;
    Mat4 detailMatrix;
    char folder[kTerrainNameSize] = {};
    cTerrain* north = nullptr;
    cTerrain* south = nullptr;
    cTerrain* west = nullptr;
    cTerrain* east = nullptr;
    int32_t column = 0;
    int32_t row = 0;
    Vec3 pickPoint{0.0f, 0.0f, 0.0f};
    cTerrainTextureCache* textureCache = nullptr;
    std::vector<TerrainLayer> layers;
    std::vector<TerrainVertex> vertices;
    uint32_t vertexCount = 441;
    uint32_t indexCount = 2400;
    float width = 0.0f;
    float depth = 0.0f;
    float originX = 0.0f;
    float originZ = 0.0f;
    int32_t cellsX = kTerrainDefaultCells;
    int32_t cellsZ = kTerrainDefaultCells;
    int32_t blendW = 0;
    int32_t blendH = 0;
    int32_t blendFormat = 0;  // 1 one byte a pixel, 2 four bytes a pixel
    cImageData* detailImage = nullptr;
    cImageData* normalMapImage = nullptr;
    int32_t normalMapNumber = 0;
    float minY = 0.0f;
    float maxY = 10000.0f;
    float editorParameter = 0.45f;
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    float cameraZ = 0.0f;
    K3D::cFilePack* pack = nullptr;
    float distance = 0.0f;
    bool usesTangentVertices = false;
    char savedName[kTerrainNameSize] = {};

protected:
    // Whether the layer has a device index buffer; rebuildLayerIndices leaves layers without one
    // empty.
    virtual bool hasIndexBuffer(const TerrainLayer& layer) const {
        return layer.indexBuffer9 != nullptr || layer.indexBuffer11 != nullptr;
    }
    // The base's part of destruction: every renderer calls it from its own destructor after
    // releasing its buffers, while its blend images can still go through its own class.
    void releaseTileData();
};

// The texture matrix of a layer: rotation by angleDegrees, rows scaled by scaleU and scaleV.
Mat4 layerTextureMatrix(float angleDegrees, float scaleU, float scaleV);
// Bilinear resampling of a byte image, row by row.
void resampleBilinear(const uint8_t* source, uint8_t* target, int sourceWidth, int sourceHeight, int targetWidth,
                      int targetHeight);
// The part of name after its last backslash (a backslash in the first place is not looked at).
const char* terrainBaseName(const char* name);
// name with "_n" put before its first "."; empty when it has none.
void terrainNormalName(const char* name, char* out, int outSize);
