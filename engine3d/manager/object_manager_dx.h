// The object manager of render mode 3: device states and mesh states, the shared mesh buffer pools
// and the mesh draws, and the blob-shadow, billboard and flush buffers on the Direct3D 9 device.
#pragma once

#include <array>
#include <cstdint>

#include "engine3d/manager/object_manager.h"
#include "platform/d3d9/d3d9.h"

namespace K3D {
class cSpecialEffect;
}
class ID3D11Buffer;

// Where an uploaded mesh lies in the pools.
struct meshDrawRecord {
    int32_t minVertex = 0;
    int32_t vertexCount = 0;
    int32_t startIndex = 0;
    int32_t primitiveCount = 0;
    int32_t stride = 0;
    int32_t baseVertex = 0;
    int32_t primitiveType = 0;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;
    // The Direct3D 11 manager's buffers of the same placement.
    ID3D11Buffer* vertexBuffer11 = nullptr;
    ID3D11Buffer* indexBuffer11 = nullptr;
    K3D::vertexPoolBlock* vertexBlock = nullptr;
    K3D::indexPoolBlock* indexBlock = nullptr;
};

namespace K3D {

struct vertexPoolBlock {
    uint32_t fvf = 0;  // 0 when the declaration describes the vertex
    int32_t usedWords = 0;
    int32_t capacity = 0;
    int32_t usedVertices = 0;
    uint8_t locked = 0;
    uint8_t* lockedData = nullptr;
    uint8_t dynamic = 0;
    vertexPoolBlock* next = nullptr;
    D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE];
    IDirect3DVertexBuffer9* buffer = nullptr;
    ID3D11Buffer* buffer11 = nullptr;
};

struct indexPoolBlock {
    int32_t capacity = 0;
    int32_t used = 0;
    indexPoolBlock* next = nullptr;
    uint8_t indices32 = 0;
    IDirect3DIndexBuffer9* buffer = nullptr;
    ID3D11Buffer* buffer11 = nullptr;
};

// Cached render states of the device, valid between begin3D and end3D.
struct deviceStateCache {
    uint8_t wireframe = 0;
    uint8_t lighting = 1;
    uint8_t culling = 1;
    int32_t cullValue = 0;
    uint8_t fog = 0;
    uint8_t blackFog = 0;
    uint32_t savedFogColour = 0;
    uint32_t savedAmbient = 0;
    int32_t ambientState = 1;
    uint8_t transparency = 0;
    int32_t alphaReference = 0;
    uint8_t blendSwitch = 0;
    int32_t blendMode = 0;
    uint8_t depthTest = 1, depthWrite = 1;
    uint8_t depthBiasApplied = 0;
    uint8_t clipPlaneOff = 0;
};

constexpr int kFlushBufferSlots = 20;
constexpr int kShadowBufferSlots = 20;
constexpr DWORD kDefaultCullMode = D3DCULL_CCW;
constexpr DWORD kBillboardFvf = 0x102;
constexpr DWORD kFlushFvf = 0x112;
constexpr int kBillboardStride = 20;
constexpr int kFlushStride = 32;
constexpr int kPaletteMatrices = 60;

class cObjectManagerDX : public cObjectManager {
public:
    cObjectManagerDX();
    ~cObjectManagerDX() override;

    void setShadowsDirty() override;
    void releaseShadowManager() override;
    void createShadowManager() override;
    bool setMaterial(cMesh* mesh, const meshMaterial* material) override;
    void resetLists() override;
    void drawFlushBatches() override;
    void drawBlobShadows() override;
    void drawBillboardGroup(int group, bool flag) override;
    void setBillboardStates(bool on) override;
    vertexPoolBlock* allocVertexSpace(uint32_t fvf, const void* declaration, int stride, int vertexCount,
                                      int indexCount, bool dedicated, int primitiveType, bool dynamic) override;
    indexPoolBlock* allocIndexSpace(int count, bool dedicated, bool wide) override;
    void setDefaultStates() override;
    bool begin3D() override;
    void end3D() override;
    bool setMeshStates(cMesh* mesh) override;
    bool setMeshTextures(cMesh* mesh) override;
    bool drawMeshEffect(cMesh* mesh, bool flag) override;
    bool drawRunnerMesh(cMesh* mesh) override;
    bool drawObjectMesh(objectRecord* object, cMesh* mesh, bool flag) override;
    bool endDraw() override;
    bool setVertexFormat(cMesh* mesh) override;
    bool setStreams(cMesh* mesh) override;
    void resetCullState() override;
    void setWorldMatrix(const Mat4& matrix, objectRecord* object) override;
    void beginObject(objectRecord* object) override;
    void endObject(objectRecord*) override { cloudFaded = false; }
    void setInstanceColour(objectRecord* object, cMesh* mesh) override;
    void releaseBillboardBuffers() override;
    void releaseAllBuffers(bool clearCounts) override;
    void createShadowBuffers() override;
    void createBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic, const void* source) override;
    void createFlushBuffers(int tag, int minimumVertices, int minimumIndices) override;
    void remakeBatchBuffers() override;
    void drawFlushed() override;
    void releaseMeshPools() override;
    void applyCameraTransforms() override;
    bool uploadMesh(objectRecord* object, cMesh* mesh, bool dedicated) override;
    void releaseMeshesOfBuffers(vertexPoolBlock* vertexBlock, indexPoolBlock* indexBlock) override;
    bool updateMeshVertices(objectRecord* object, cMesh* mesh) override;
    void unlockPools() override;
    bool supports32BitIndices() const override;
    bool updateMeshVertexRange(objectRecord* object, cMesh* mesh, int first, int end) override;
    bool drawMeshSimple(cMesh* mesh) override;
    bool drawMeshWithStates(cMesh* mesh) override;
    void beginSimpleList(bool on, cMesh* mesh) override;
    void beginStateList(bool on, cMesh* mesh) override;
    void appendToFlush(cMesh* mesh) override;
    int drawSkyObject(objectRecord* object, bool lit) override;
    void setOpaqueStates() override;
    void setSolidStates() override;
    void setBlendStates() override;
    void setBaseTexture(cImageData* texture) override;
    void setSharedEffectTextures(cImageData* base, cImageData* normal, int mode) override;
    void renderShadowMaps() override;

    // The shared lighting effect; set by the command that installs it, not owned.
    cSpecialEffect* sharedEffect = nullptr;
    // The technique the shared effect was last given.
    const char* sharedTechnique = nullptr;
    deviceStateCache states;
    D3DMATERIAL9 defaultMaterial{};
    // The object being drawn is a blob shadow: its alpha takes the cloud's share.
    bool cloudFaded = false;

    IDirect3DVertexBuffer9* currentVertexBuffer = nullptr;
    IDirect3DVertexBuffer9* lastVertexBuffer = nullptr;
    IDirect3DIndexBuffer9* currentIndexBuffer = nullptr;
    IDirect3DIndexBuffer9* lastIndexBuffer = nullptr;
    std::array<IDirect3DVertexBuffer9*, kFlushBufferSlots> flushVertexBuffers{};
    std::array<IDirect3DIndexBuffer9*, kFlushBufferSlots> flushIndexBuffers{};
    std::array<IDirect3DVertexBuffer9*, kBillboardGroups> billboardVertexBuffers{};
    std::array<IDirect3DIndexBuffer9*, kBillboardGroups> billboardIndexBuffers{};
    std::array<IDirect3DVertexBuffer9*, kShadowBufferSlots> shadowVertexBuffers{};
    std::array<IDirect3DIndexBuffer9*, kShadowBufferSlots> shadowIndexBuffers{};
    uint8_t billboardTexturesPending = 0;
    int32_t shadowVertexCapacity = 0, shadowIndexCapacity = 0;
    uint8_t shadow32Bit = 0;
    // The engine-wide fill limits of a flush pair.
    int32_t flushVertexLimit = 0, flushIndexLimit = 0;
    // The last batch request, kept while buffers are released with their counts so that a device
    // reset can make the pairs again; forgotten with the counts.
    uint8_t flushRequested = 0;
    int32_t flushTag = 0, flushMinimumVertices = 0, flushMinimumIndices = 0;
    uint8_t* lockedVertices = nullptr;
    uint16_t* lockedIndices16 = nullptr;
    uint32_t* lockedIndices32 = nullptr;

private:
    IDirect3DDevice9* device() const;
    void setState(D3DRENDERSTATETYPE state, DWORD value);
    // The effect-aware draws share one procedure; variant 0 mesh effect, 1 runner, 2 object mesh.
    bool drawMeshShared(objectRecord* object, cMesh* mesh, bool flag, int variant);
    void bindStageTextures(cMesh* mesh);
    bool drawRecordIndexed(const meshDrawRecord& r, cMesh* mesh, bool perSubsetTextures);
    void releaseShadowPair();

    DWORD maxAnisotropy_ = 0;
    bool capsRead_ = false;
    D3DCAPS9 caps_{};
    const D3DCAPS9& caps();
};

// Makes the Direct3D 9 manager and its render-state resetter the classes of render mode 3.
void objectManagerDXInstall();

}  // namespace K3D
