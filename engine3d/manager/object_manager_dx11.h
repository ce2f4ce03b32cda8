// The object manager of render mode 4: every object is drawn with one of a fixed set of shaders
// compiled at construction and chosen by render class once the scene is built; crowds, billboards
// and rails are drawn with instancing and dynamic buffers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/services/shader_dx11.h"
#include "platform/d3d11/d3d11.h"

namespace K3D {

constexpr int kBillboardModelVertexBytes = 1280;
constexpr int kBillboardModelIndexBytes = 576;
constexpr int kBillboardModelIndices = 144;
constexpr int kQuadVertexBytes = 120;
constexpr int kQuadIndexBytes = 16;
constexpr int kInstanceStride = 28;
constexpr int kBillboardInstanceBytes = 280000;
constexpr int kCrowdInstanceBytes = 480000;
constexpr int kCrowdAnimationFrames = 593;
constexpr int kCrowdBones = 29;
// The cascade constants of the scene shaders: four floats, the light view, four scales, offsets,
// ends, and the sky's (the share of the sun's shadow the cloud leaves, which fades the blob shadows).
constexpr int kCascadeConstantBytes = 16 + 64 + 4 * 16 + 4 * 16 + 16 + 16;
constexpr int kMaxBoneMatrices = 60;
constexpr int kModelBillboardSlots = 20;
constexpr int kInstanceIdSlots = 8;
constexpr int kRailsStride = 32;

class cObjectManagerDX11 : public cObjectManager {
public:
    cObjectManagerDX11();
    ~cObjectManagerDX11() override;

    // Shaders, states and resources.
    void loadCrowdAnimation(const char* path) override;
    void createDeviceResources() override;
    void setDepthState(bool on) override;
    void createShadowManager() override;
    void resetLists() override;
    vertexPoolBlock* allocVertexSpace(uint32_t fvf, const void* declaration, int stride, int vertexCount,
                                      int indexCount, bool dedicated, int primitiveType, bool dynamic) override;
    indexPoolBlock* allocIndexSpace(int count, bool dedicated, bool wide) override;
    void releaseAllBuffers(bool clearCounts) override;
    void createBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic, const void* source) override;
    void createFlushBuffers(int tag, int minimumVertices, int minimumIndices) override;
    void releaseMeshPools() override;
    void applyCameraTransforms() override {}
    void releaseBillboardBuffers() override {}
    bool uploadMesh(objectRecord* object, cMesh* mesh, bool dedicated) override;
    bool updateMeshVertices(objectRecord* object, cMesh* mesh) override;
    void unlockPools() override;
    bool supports32BitIndices() const override { return true; }
    void renderShadowMaps() override;

    // Drawing.
    void updateCrowdAnimation() override;
    void drawFlushBatches() override;
    void drawBillboardsInstanced() override;
    void setDefaultStates() override;
    bool begin3D() override;
    bool drawMeshEffect(cMesh* mesh, bool white) override;
    bool drawRunnerMesh(cMesh* mesh) override;
    bool drawObjectMesh(objectRecord* object, cMesh* mesh, bool flag) override;
    void setWorldMatrix(const Mat4& matrix, objectRecord* object) override;
    void beginObject(objectRecord* object) override;
    bool drawMeshSimple(cMesh* mesh) override;
    bool drawMeshWithStates(cMesh* mesh) override;
    void queueInstance(cMesh* mesh, objectRecord* object) override;
    void flushInstances() override;
    void beginSimpleList(bool on, cMesh* mesh) override;
    void beginStateList(bool on, cMesh* mesh) override;
    int drawSkyObject(objectRecord* object, bool lit) override;
    void setSharedEffectTextures(cImageData* base, cImageData* normal, int mode) override;
    void setFrameConstants() override;

    // The runner-number cell of the saddle-cloth atlas: column, row.
    static std::array<float, 2> numberCell(int number);
    // The shader createDeviceResources gives an object, possibly changing its render class.
    cShaderDX11* shaderFor(objectRecord* object);

    std::unique_ptr<cShaderDX11> sceneQuadShader, genericShader, crowdShader, crowdInstanceShader,
        crowdShadowsShader, stallShadowsShader, shadowMeshesShader, waterShader, photosShader, tvShader,
        horseShader, billboardsInstanceShader, billboardsShader, railsShader;

    ID3D11Buffer* crowdAnimationConstants = nullptr;
    ID3D11Buffer* waterConstants = nullptr;
    ID3D11Buffer* horseFrameConstants = nullptr;
    ID3D11Buffer* horseSpareConstants = nullptr;
    ID3D11Buffer* boneConstants = nullptr;
    ID3D11Buffer* horseNumberConstants = nullptr;
    ID3D11Buffer* sharedViewConstants = nullptr;
    ID3D11Buffer* colourAConstants = nullptr;
    ID3D11Buffer* colourBConstants = nullptr;
    // The cascades of the last shadow pass as the scene shaders read them (pixel buffer 6, maps at
    // pixel slots 8 to 11).
    ID3D11Buffer* cascadeConstants = nullptr;
    bool cascadesOn = false;
    // By the index of each scene entry that samples the cascades, the same entry compiled without
    // them; drawn while the shadow option is off.
    std::vector<int> genericUnshadowed, horseUnshadowed;
    // The pixel entry a scene draw of the shader uses for the given one.
    int scenePixel(const cShaderDX11* shader, int pixelIndex) const;

    ID3D11BlendState* alphaBlend = nullptr;
    ID3D11BlendState* opaqueBlend = nullptr;
    ID3D11DepthStencilState* depthReadOnly = nullptr;
    ID3D11DepthStencilState* depthOff = nullptr;
    ID3D11DepthStencilState* depthDefault = nullptr;
    ID3D11RasterizerState* cullBack = nullptr;
    ID3D11RasterizerState* cullNone = nullptr;
    ID3D11SamplerState* linearWrap = nullptr;
    ID3D11SamplerState* pointClamp = nullptr;
    // The cascade maps' reads (slots 8 to 11): the depth compared and four texels filtered.
    ID3D11SamplerState* shadowCompare = nullptr;

    ID3D11Buffer* billboardModelVertices = nullptr;
    ID3D11Buffer* billboardModelIndices = nullptr;
    ID3D11Buffer* modelInstances = nullptr;
    ID3D11Buffer* quadVertices = nullptr;
    ID3D11Buffer* quadIndices = nullptr;
    ID3D11Buffer* quadInstances = nullptr;
    ID3D11Buffer* crowdPersonVertices = nullptr;
    ID3D11Buffer* crowdPersonIndices = nullptr;
    ID3D11Buffer* crowdInstances = nullptr;
    ID3D11Texture2D* crowdAnimationTexture = nullptr;
    ID3D11ShaderResourceView* crowdAnimationView = nullptr;
    std::array<ID3D11Buffer*, kFlushBufferSlots> flushVertexBuffers{};
    std::array<ID3D11Buffer*, kFlushBufferSlots> flushIndexBuffers{};
    ID3D11Buffer* railsVertices = nullptr;
    ID3D11Buffer* railsIndices = nullptr;
    // One white texel: the rails' shader samples its texture, and the rails are plain white paint.
    ID3D11Texture2D* railsPaint = nullptr;
    ID3D11ShaderResourceView* railsPaintView = nullptr;
    void bindWhitePaint(UINT slot);   // the texel, made at its first use
    int32_t railsVertexCount = 0, railsIndexCount = 0;      // V and I of createFlushBuffers
    int32_t railsVertexLimit = 0, railsIndexLimit = 0;      // sizes of the dynamic pair
    int32_t railsVertexAt = 0, railsIndexAt = 0;
    int32_t billboardVertexTotal = 0, billboardIndexTotal = 0;
    std::array<uint8_t, kBillboardGroups> groupModel{};
    // The image imageCopy last published for screen materials; not owned.
    cImageData* copiedImage = nullptr;

    uint8_t baseTextureBound = 0, normalTextureBound = 0;
    int32_t crowdInstanceCount = 0;
    uint8_t* crowdWrite = nullptr;
    cMesh* crowdMesh = nullptr;
    float waterTime = 0.0f;
    double crowdClock = 0.0, crowdClockStep = 0.0;

private:
    std::unique_ptr<cShaderDX11> compile(const char* file, std::initializer_list<const char*> vertexEntries,
                                         std::initializer_list<const char*> pixelEntries, int kind,
                                         const char* failure, size_t checkedVertex = 99, size_t checkedPixel = 99);
    void createStates();
    void releaseStates();
    void releaseBillboardModel();
    void releaseCrowdBuffers();
    void releaseRailsPair();
    void drawMeshIndexed(cMesh* mesh, int indexCount, int startIndex);
    bool drawHorse(cMesh* mesh, bool white, bool runner);
    void updateCascadeConstants();
    void bindCascades();
    void setColourB(const float* tint, const float* colour);
};

// Makes the Direct3D 11 manager and its render-state resetter the classes of render mode 4.
void objectManagerDX11Install();
// A Direct3D 11 manager with empty horse and jockey bone sets, for programs that run without the
// bone files beside them (tools and tests).
std::unique_ptr<cObjectManager> objectManagerDX11WithoutBones();

}  // namespace K3D
