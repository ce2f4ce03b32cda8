// The one render manager of a run: the per-frame render lists and the sort arrays, the billboard
// lists, the bone-matrix sets of the horse and jockey models, and the 64 operations through which
// the frame preparation and the list drawing reach the graphics interface. The render-mode
// classes fill the operations in; here they do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/maths_matrix.h"

struct objectRecord;
struct frameRecord;
struct meshMaterial;
class cImageData;
class cCameraBase;

namespace K3D {
class cObjectManager;
}

// What the object manager asks of the cascaded shadow manager; made by the render mode's hook.
class CascadedShadowsManagerBase {
public:
    virtual ~CascadedShadowsManagerBase() = default;
    virtual void initialise(const int32_t* settings) = 0;
    virtual void setManager(K3D::cObjectManager* manager) = 0;
    virtual void release() = 0;
    // Renders the maps, writes the debug output and sets the constants of the shadow effect.
    virtual void renderMaps(int shadowEffect) = 0;
    float parameters[6] = {};
    float distance = 0.0f;
    uint8_t refresh = 0;
};
// None until the shadow renderer installs its class: no shadow manager is made.
extern std::unique_ptr<CascadedShadowsManagerBase> (*cascadedShadowsMaker)();

namespace K3D {

class cMesh;
struct boneMatrixSet;
struct vertexPoolBlock;
struct indexPoolBlock;

constexpr int kBillboardGroups = 50;
constexpr int kFlushPairs = 10;
constexpr int kTextureGroups = 32;
// What the class-1 and runner drawing take per table; further entries are refused.
constexpr int kTextureGroupEntries = 800;
constexpr int kKindRunEntries = 120;
constexpr int kKindFourEntries = 40;
constexpr int kRunnerHorseEntries = 120;
constexpr int kRunnerJockeyEntries = 40;
constexpr int kInvalidTextureCache = -21000000;
constexpr int kFirstFrameCount = 1000;

// Tags with a meaning of their own.
constexpr int32_t kTagBillboard = 33;
constexpr int32_t kTagBlobShadow = 66;
constexpr int32_t kTagNear = 99;
constexpr int32_t kTagNeverDrawn = 333;
constexpr int32_t kTagNeverCandidate = 777;

// Blob shadows stand in for the sun's shadows (the runners' quads, the crowd's shadow meshes and
// the tag's casters), so the day's cloud fades them as it fades the shadow maps. The stall blocks'
// blob takes its cloud when it is built.
constexpr int32_t kKindRunnerBlobShadow = 4, kKindCrowdShadow = 5;
bool fadesWithCloud(const objectRecord* o);
// An alpha of the device's colour form (alpha in the top byte) with the cloud's share taken.
int32_t alphaUnderCloud(int32_t alphaValue);

// Render passes of the scene renderer.
constexpr int32_t kPassShadow = 1;
constexpr int32_t kPassDepthOfField = 2;
constexpr int32_t kPassScene = 3;
constexpr int32_t kPassFinal = 4;

struct frameEntry {
    objectRecord* object = nullptr;
    frameRecord* frame = nullptr;
};

struct sortedEntry {
    objectRecord* object = nullptr;
    frameRecord* frame = nullptr;
    float distance = 0.0f;
};

struct runnerTable {
    std::vector<frameEntry> horse;
    std::vector<frameEntry> jockey;
    cImageData* horseTexture = nullptr;
    cImageData* jockeyTexture = nullptr;
};

struct stateCache {
    int32_t vertexShader = 0, lastVertexShader = 0;
    uint32_t vertexFormat = 0, lastVertexFormat = 0;
    int32_t textureCache = kInvalidTextureCache, textureCache2 = kInvalidTextureCache;
    int32_t enabledStages = 0;
    uint8_t forceFormat = 0;
    uint8_t forceStreams = 0;
};

class cObjectManager {
public:
    cObjectManager();
    virtual ~cObjectManager();
    cObjectManager(const cObjectManager&) = delete;
    cObjectManager& operator=(const cObjectManager&) = delete;

    // The 64 operations in their fixed order; numbers in the comments.
    virtual void reservedA() {}                                            // 1
    virtual void loadCrowdAnimation(const char*) {}                        // 2
    virtual void setShadowsDirty() {}                                      // 3
    virtual void releaseShadowManager() {}                                 // 4
    virtual void createDeviceResources() {}                                // 5
    virtual void setDepthState(bool) {}                                    // 6
    virtual void updateCrowdAnimation() {}                                 // 7
    virtual void rewindBillboardWrites() {}                                // 8
    virtual void createShadowManager() {}                                  // 9
    virtual bool setMaterial(cMesh*, const meshMaterial*) { return true; } // 10
    virtual void resetLists() {}                                           // 11
    virtual void drawFlushBatches() {}                                     // 12
    virtual void drawBlobShadows() {}                                      // 13
    virtual void drawBillboardsInstanced() {}                              // 14
    virtual void drawBillboardGroup(int, bool) {}                          // 15
    virtual void setBillboardStates(bool) {}                               // 16
    virtual vertexPoolBlock* allocVertexSpace(uint32_t, const void*, int, int, int, bool, int, bool) {  // 17
        return nullptr;
    }
    virtual indexPoolBlock* allocIndexSpace(int, bool, bool) { return nullptr; }  // 18
    virtual void setDefaultStates() {}                                     // 19
    virtual bool begin3D() { return true; }                                // 20
    virtual void end3D() {}                                                // 21
    virtual bool setMeshStates(cMesh*) { return true; }                    // 22
    virtual bool setMeshTextures(cMesh*) { return true; }                  // 23
    virtual bool drawMeshEffect(cMesh*, bool) { return true; }             // 24
    virtual bool drawRunnerMesh(cMesh*) { return true; }                   // 25
    virtual bool drawObjectMesh(objectRecord*, cMesh*, bool) { return true; }  // 26
    virtual bool endDraw() { return true; }                                // 27
    virtual bool setVertexFormat(cMesh*) { return true; }                  // 28
    virtual bool setStreams(cMesh*) { return true; }                       // 29
    virtual void resetCullState() {}                                       // 30
    virtual void setWorldMatrix(const Mat4&, objectRecord*) {}             // 31
    virtual void beginObject(objectRecord*) {}                             // 32
    virtual void setInstanceColour(objectRecord*, cMesh*) {}               // 33
    virtual void releaseBillboardBuffers() { emptyBillboardLists(); }      // 34
    virtual void releaseAllBuffers(bool) {}                                // 35
    virtual void createShadowBuffers() {}                                  // 36
    virtual void createBillboardBuffers(int, int, int, bool, const void*) {}  // 37
    virtual void createFlushBuffers(int, int, int) {}                      // 38
    virtual void drawFlushed() {}                                          // 39
    virtual void releaseMeshPools() {}                                     // 40
    virtual void applyCameraTransforms();                                  // 41
    virtual bool uploadMesh(objectRecord*, cMesh*, bool) { return false; } // 42
    virtual void releaseMeshesOfBuffers(vertexPoolBlock*, indexPoolBlock*) {}  // 43
    virtual bool updateMeshVertices(objectRecord*, cMesh*) { return true; }    // 44
    virtual void unlockPools() {}                                          // 45
    virtual bool supports32BitIndices() const { return false; }            // 46
    virtual bool updateMeshVertexRange(objectRecord*, cMesh*, int, int) { return true; }  // 47
    virtual void endObject(objectRecord*) {}                               // 48
    virtual bool drawMeshSimple(cMesh*) { return true; }                   // 49
    virtual bool drawMeshWithStates(cMesh*) { return true; }               // 50
    virtual void queueInstance(cMesh*, objectRecord*) {}                   // 51
    virtual void flushInstances() {}                                       // 52
    virtual void beginSimpleList(bool, cMesh*) {}                          // 53
    virtual void beginStateList(bool, cMesh*) {}                           // 54
    virtual void appendToFlush(cMesh*) {}                                  // 55
    virtual int drawSkyObject(objectRecord*, bool) { return 0; }           // 56
    virtual void reservedB() {}                                            // 57
    virtual void setOpaqueStates() {}                                      // 58
    virtual void setSolidStates() {}                                       // 59
    virtual void setBlendStates() {}                                       // 60
    virtual void setBaseTexture(cImageData*) {}                            // 61
    virtual void setSharedEffectTextures(cImageData*, cImageData*, int) {} // 62
    virtual void setFrameConstants() {}                                    // 63
    virtual void renderShadowMaps() {}                                     // 64

    // Entry points of the command layer; the table calls the first five.
    virtual bool managerInitialise(int slotCount);
    // Grows both sort arrays to count zeroed entries; a smaller count keeps them.
    virtual void managerResizeSortArrays(int count);
    virtual int managerSortCapacity() const { return candidateCapacity; }
    // Deletes every object of the table and frees pools, sort arrays and lists.
    virtual void managerShutdown();
    virtual void reuploadFlaggedMeshes();
    // After a device reset: the billboard groups' buffers of their kept counts and the flush pairs
    // of the last batch request, made again.
    virtual void remakeBatchBuffers() {}
    bool uploadObjectMeshes(objectRecord* object);
    void refreshObject(objectRecord* object);
    void reuploadAll();
    void refreshAllChanged();
    void updateObjectVertices(objectRecord* object);
    void flagMeshesChanged(objectRecord* object);
    void flagObjectChanged(objectRecord* object);
    void sendChangedVertices(bool allObjects);
    void prepareRealtimeShadows();
    void setListsDirty() { listsDirty = 1; }
    void clearDrawCounters();
    Vec3 objectBonePoint(objectRecord* object);
    int visibleCount() const { return visibleTotal; }
    objectRecord** visibleArray() { return visibleObjects.empty() ? nullptr : visibleObjects.data(); }
    void instanceIdsClear() { instanceIds.clear(); }
    void instanceIdsAppend(int image) { instanceIds.push_back(image); }
    void objectsForgetImage(cImageData* texture);
    static void meshForgetImage(cMesh* mesh, cImageData* texture);

    // While one shadow cascade is drawn: the eye depths of the receivers that read it, measured
    // through the viewer's view. A runner whose shadow cannot reach those depths stays out of the
    // cascade, so that a runner is drawn into the one or two cascades its shadow falls in.
    struct shadowDepthSlice {
        bool on = false;
        Mat4 view;
        float nearDepth = 0.0f, farDepth = 0.0f;
        // How far from its centre a caster's shadow can fall, per unit of its radius.
        float reachPerRadius = 1.0f;
    };
    shadowDepthSlice shadowSlice;
    // Whether a caster of this centre and radius can shadow a receiver inside the slice.
    bool shadowSliceReaches(const Vec3& centre, float radius) const;

    // Frame preparation and list building.
    bool prepareFrame();
    bool rebuildCandidates();
    bool classifyObjects();
    bool buildShadowLists();
    bool resetFrameCaches();
    bool advanceAnimations();
    bool clampAnimation(objectRecord* object);
    bool poseObject(objectRecord* object);
    bool poseObjectIfPlaying(objectRecord* object);
    bool poseVisibleObjects();

    // List drawing.
    bool drawObjects();
    bool drawLists();
    void drawDefaultList();
    void drawLastObject();
    void drawNearList();
    void drawClassFiveList();
    void drawClassThreeList();
    void drawClassOneList();
    void drawRunnerList();

    int candidateCount() const { return candidateTotal; }
    objectRecord* candidate(int i) const { return candidates[static_cast<size_t>(i)]; }

    // The bone-matrix sets; read under render modes 4 and 5 only.
    std::unique_ptr<boneMatrixSet> horseMatrices;
    std::unique_ptr<boneMatrixSet> jockeyMatrices;
    std::unique_ptr<CascadedShadowsManagerBase> shadowManager;
    std::array<int32_t, 3> shadowSettings{4, 0, 1024};

    std::vector<objectRecord*> flushList;
    std::vector<objectRecord*> nearList;
    std::array<std::vector<objectRecord*>, kBillboardGroups> billboardLists;
    std::vector<objectRecord*> blobShadowList;
    std::array<int32_t, kFlushPairs> flushVertexCapacity{};
    std::array<int32_t, kFlushPairs> flushIndexCapacity{};
    struct billboardBufferData {
        uint8_t indices32 = 0;
        uint8_t dynamic = 0;
        int32_t vertexCapacity = 0;
        int32_t indexCapacity = 0;
        void* instancing = nullptr;
    };
    std::array<billboardBufferData, kBillboardGroups> billboardBuffers{};
    uint8_t sharedEffectOn = 0;
    std::array<int32_t, 3> sharedEffectImages{};  // horse parts, jockey parts, class-1 objects
    stateCache cache;
    uint8_t sceneListsEnabled = 1;
    uint8_t flushBatchesEnabled = 1;
    // The frame renderer's switches around its passes: the course scenery (merged scenery and
    // rails) listed, the frame drawn in several passes, the lists of the last preparation kept.
    uint8_t sceneryPass = 1;
    uint8_t multiPass = 0;
    uint8_t keepLists = 0;
    int32_t frameCounter = kFirstFrameCount;
    uint8_t listsDirty = 0;
    int32_t previousObjectCount = 0;
    std::vector<objectRecord*> defaultList;
    std::vector<objectRecord*> updateList;
    std::vector<objectRecord*> classOneList, runnerList, classFourList, classThreeList, classFiveList;
    objectRecord* lastObject = nullptr;
    std::array<std::vector<frameEntry>, kTextureGroups> textureGroups;
    std::vector<frameEntry> kindFiveRun, kindSixRun, kindFourRun;
    std::vector<runnerTable> runnerTables;
    std::vector<frameEntry> kindElevenTable, kindTenTable;
    std::vector<sortedEntry> sortedList;
    objectRecord* soloFirst = nullptr;
    objectRecord* soloSecond = nullptr;
    objectRecord* soloSingle = nullptr;
    cCameraBase* cameraCache = nullptr;
    uint8_t forceVisible = 0;
    uint8_t meshesChanged = 0;
    int32_t usedVertices = 0, usedIndices = 0, usedPrimitives = 0, flushPairInUse = 0;
    int32_t runnerSlotCount = 0;
    int32_t animationModeInHand = 5;
    uint8_t flush32Bit = 1;
    uint8_t flushDrawn = 0;
    uint8_t instanceAlphaActive = 0;
    uint8_t cameraHasTarget = 0;
    vertexPoolBlock* vertexPools = nullptr;
    indexPoolBlock* indexPools = nullptr;
    std::vector<int32_t> instanceIds;

protected:
    objectRecord*& candidateAt(int i) { return candidates[static_cast<size_t>(i)]; }
    // Appends a pool block of up to capacity entries at tail, halving the size while make(entries)
    // answers no buffer; none when even the buffer made holds fewer than needed entries.
    template <class Block, class Buffer, class Make>
    static Block* addPoolBlock(Block** tail, int capacity, int needed, Buffer* Block::*slot, Make&& make) {
        Buffer* buffer = nullptr;
        while (capacity > 0 && !(buffer = make(capacity))) capacity /= 2;
        if (!buffer) return nullptr;
        if (capacity < needed) {
            buffer->Release();
            return nullptr;
        }
        auto* b = new Block();
        b->capacity = capacity;
        b->*slot = buffer;
        *tail = b;
        return b;
    }
    void emptyBillboardLists();
    // Every list a classification fills, emptied.
    void emptyFrameLists();

private:
    bool classifyOne(objectRecord* o);
    bool shadowClassifyOne(objectRecord* o, const std::vector<int32_t>& tags, const std::vector<int32_t>& classes);
    void drawOneObject(objectRecord* o);
    float sortDistance(const sortedEntry& e);

    int32_t candidateTotal = 0;
    int32_t candidateCapacity = 0;
    int32_t visibleTotal = 0;
    std::vector<objectRecord*> candidates;
    std::vector<objectRecord*> visibleObjects;
};

}  // namespace K3D

// None until the engine is set up under render mode 3 or 4.
extern K3D::cObjectManager* objectManager;

// The frame renderer's switches of the manager; without a manager they do nothing and the query
// answers false.
void k3dSetSceneryPass(bool on);
void k3dSetMultiPass(bool on);
void k3dSetKeepLists(bool on);
bool k3dKeepLists();
bool k3dMultiPass();
// Set by the first draw of a frame, cleared by its preparation.
extern uint8_t k3dStatesBegun;
// While the scene renderer draws the scene a second time into a target.
extern uint8_t secondaryRender;
// While the scene renderer draws its screen view.
extern uint8_t screenViewDrawing;
