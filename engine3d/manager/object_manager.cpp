// The object manager's data, lifecycle and the maintenance entry points of the command layer.
#include "engine3d/manager/object_manager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "framework/core/KMiscTools.h"

// Sets up, refreshes and tears down the state that the virtual render operations work on. Objects
// are found through the global k3dTables, while the manager's lists hold plain pointers to them.
// Changes travel as flags: geometryDirty marks a whole object, uploadPending and verticesChanged a
// single mesh, and meshesChanged tells refreshAllChanged that there is work. The upload operations
// then consume those flags. The free functions at the end switch manager flags through the global
// pointer, which may be null.
K3D::cObjectManager* objectManager = nullptr;
uint8_t k3dStatesBegun = 0;
uint8_t secondaryRender = 0;
uint8_t screenViewDrawing = 0;
std::unique_ptr<CascadedShadowsManagerBase> (*cascadedShadowsMaker)() = nullptr;

namespace K3D {

namespace {

// Each registered object that still exists, in order of registration.
template <typename Each>
void everyRegistered(Each each) {
    // A number whose object is gone gives null and is skipped, so callbacks need no null test.
    // They should not register or delete objects, as the number list is being walked.
    for (int32_t n : k3dTables.objectNumbers)
        if (objectRecord* o = objectGet(n)) each(o);
}

template <typename Each>
void everyFrameMesh(objectRecord* o, Each each) {
    for (frameRecord* f : o->frames)
        if (f && f->mesh) each(f, f->mesh.get());
}

// The result is never null: if the fatal-error call returns, the set is handed back as the failed
// read left it.
std::unique_ptr<boneMatrixSet> readMatrices(const char* name, const char* failure) {
    auto set = std::make_unique<boneMatrixSet>();
    if (!boneMatrixFileRead(*set, KMiscTools::makeFilePath(name))) k3dFatalErrorShow(failure);
    return set;
}

}  // namespace

// Tag 66 fades whatever the shader kind, but kinds 4 and 5 count only with tag 0: tag 99 with kind
// 4 does not fade. Null gives false.
bool fadesWithCloud(const objectRecord* o) {
    return o && (o->tag == kTagBlobShadow ||
                 (o->tag == 0 && (o->shaderKind == kKindRunnerBlobShadow || o->shaderKind == kKindCrowdShadow)));
}

// Only the top byte is scaled, rounded to nearest and capped at 255 so it cannot overflow the
// shift. With a share of 0.5, 0xC8102030 has alpha 200, giving 100.5, cut to 100, hence
// 0x64102030.
int32_t alphaUnderCloud(int32_t alphaValue) {
    const auto bits = static_cast<uint32_t>(alphaValue);
    const auto alpha = static_cast<uint32_t>(static_cast<float>(bits >> 24) * k3dSunShadowShare() + 0.5f);
    return static_cast<int32_t>((bits & 0xFFFFFFu) | std::min(alpha, 255u) << 24);
}

// Under other render modes both sets stay null, which objectBonePoint tests for before it reads
// one.
cObjectManager::cObjectManager() {
    if (renderMode == kRendererDirect3D11 || renderMode == kRendererOpenGLAlt) {
        horseMatrices = readMatrices("3D/race/horse.dat", "Failed to load horse matrices");
        jockeyMatrices = readMatrices("3D/race/jockey.dat", "Failed to load jockey matrices");
    }
}

// Defined here because the header only forward-declares boneMatrixSet, and unique_ptr needs the
// complete type to delete it.
cObjectManager::~cObjectManager() = default;

void cObjectManager::emptyBillboardLists() {
    for (auto& l : billboardLists) l.clear();
}

// The visible count drops to zero but the visibleObjects array keeps its size, so the sort arrays
// need no new allocation. The update list and texture groups are not touched; managerInitialise
// clears those itself.
void cObjectManager::emptyFrameLists() {
    lastObject = nullptr;
    visibleTotal = 0;
    flushList.clear();
    nearList.clear();
    emptyBillboardLists();
    blobShadowList.clear();
    defaultList.clear();
    classOneList.clear();
    runnerList.clear();
    classFourList.clear();
    classThreeList.clear();
    classFiveList.clear();
}

// Leaves the sort arrays' storage alone; managerResizeSortArrays sizes them. A negative slot count
// becomes zero, giving no runner tables.
bool cObjectManager::managerInitialise(int slotCount) {
    runnerSlotCount = std::max(slotCount, 0);
    frameCounter = kFirstFrameCount;
    animationModeInHand = 5;
    sceneListsEnabled = flushBatchesEnabled = 1;
    sceneryPass = 1;
    multiPass = keepLists = 0;
    flush32Bit = 1;
    listsDirty = forceVisible = meshesChanged = flushDrawn = 0;
    sharedEffectOn = 0;
    sharedEffectImages = {};
    cache = stateCache();
    clearDrawCounters();
    emptyFrameLists();
    updateList.clear();
    classOneList.reserve(40);
    runnerList.reserve(40);
    for (auto& g : textureGroups) g.clear();
    kindFourRun.clear(), kindFiveRun.clear(), kindSixRun.clear();
    kindTenTable.clear(), kindElevenTable.clear();
    sortedList.clear();
    runnerTables.assign(static_cast<size_t>(runnerSlotCount), runnerTable());
    return true;
}

void cObjectManager::managerResizeSortArrays(int count) {
    if (count < candidateCapacity) return;
    try {
        // Both arrays are built before either is swapped in, so a failed allocation leaves the old
        // arrays, capacity and counts as they were.
        std::vector<objectRecord*> a(static_cast<size_t>(count), nullptr), b(static_cast<size_t>(count), nullptr);
        candidates.swap(a);
        visibleObjects.swap(b);
    } catch (const std::bad_alloc&) {
        return;
    }
    candidateCapacity = count;
    candidateTotal = visibleTotal = 0;
}

void cObjectManager::managerShutdown() {
    // Walks table slots rather than registered numbers, so objects that were never registered are
    // deleted too. This comes before the pools and lists are released.
    for (int n = 0; n < objectTableCapacity(); ++n)
        if (k3dTables.objectTable[static_cast<size_t>(n)]) objectDelete(n);
    releaseMeshPools();
    candidates.clear();
    visibleObjects.clear();
    emptyFrameLists();
    updateList.clear();
    releaseBillboardBuffers();
    // The capacity must return to zero with the arrays: otherwise a later resize to a smaller
    // count would return early and leave them empty.
    candidateTotal = previousObjectCount = candidateCapacity = visibleTotal = 0;
    sharedEffectImages = {};
}

bool cObjectManager::uploadObjectMeshes(objectRecord* o) {
    if (!o) return false;
    o->bufferMode = 0;
    bool all = true;
    // The upload stands left of && so that it still runs for the remaining meshes after one has
    // failed; the result is true only if all succeeded.
    everyFrameMesh(o, [&](frameRecord*, cMesh* m) { all = uploadMesh(o, m, false) && all; });
    listsDirty = 1;
    return all;
}

void cObjectManager::reuploadFlaggedMeshes() {
    everyRegistered([&](objectRecord* o) {
        // Objects with this tag have their pending flags dropped without an upload.
        if (o->tag == kTagNeverCandidate) {
            everyFrameMesh(o, [](frameRecord*, cMesh* m) { m->uploadPending = 0; });
            return;
        }
        // A dirty object is left for refreshAllChanged or refreshObject, which upload it whole.
        if (o->geometryDirty) return;
        everyFrameMesh(o, [&](frameRecord*, cMesh* m) {
            if (!m->uploadPending) return;
            uploadMesh(o, m, false);
            m->uploadPending = 0;
        });
    });
}

void cObjectManager::refreshObject(objectRecord* o) {
    if (!o) return;
    if (o->geometryDirty) {
        uploadObjectMeshes(o);
        o->geometryDirty = 0;
    } else {
        everyFrameMesh(o, [&](frameRecord*, cMesh* m) {
            if (!m->uploadPending) return;
            uploadMesh(o, m, false);
            m->uploadPending = 0;
        });
    }
    listsDirty = 1;
}

void cObjectManager::reuploadAll() {
    reuploadFlaggedMeshes();
    listsDirty = 1;
}

void cObjectManager::refreshAllChanged() {
    // Outside the scene pass meshesChanged stays set, so the work waits for the next call in that
    // pass.
    if (!meshesChanged || renderPass != kPassScene) return;
    reuploadFlaggedMeshes();
    everyRegistered([&](objectRecord* o) {
        if (!o->geometryDirty) return;
        uploadObjectMeshes(o);
        o->geometryDirty = 0;
    });
    listsDirty = 1;
    meshesChanged = 0;
}

void cObjectManager::updateObjectVertices(objectRecord* o) {
    if (!o) return;
    for (frameRecord* f : o->frames)
        if (f && f->mesh && f->limbSwitch != 1) updateMeshVertices(o, f->mesh.get());
    unlockPools();
}

void cObjectManager::flagMeshesChanged(objectRecord* o) {
    if (!o) return;
    // One changed mesh is enough to mark the whole object, so the search stops there and later
    // meshes keep their own flags.
    for (cMesh* m : o->meshes) {
        if (!m || !m->indicesChanged) continue;
        m->indicesChanged = 0;
        o->geometryDirty = 1;
        meshesChanged = 1;
        return;
    }
}

void cObjectManager::flagObjectChanged(objectRecord* o) {
    if (!o) return;
    o->geometryDirty = 1;
    meshesChanged = 1;
}

void cObjectManager::sendChangedVertices(bool allObjects) {
    auto send = [&](objectRecord* o, cMesh* m) {
        if (!m->verticesChanged) return;
        updateMeshVertices(o, m);
        m->verticesChanged = 0;
    };
    if (allObjects) {
        everyRegistered([&](objectRecord* o) {
            for (frameRecord* f : o->frames)
                if (f && f->mesh && f->limbSwitch != 1) send(o, f->mesh.get());
        });
    } else {
        // The last object's first mesh is sent even when unflagged. Clearing its flag keeps the
        // list walk below from sending it again.
        if (lastObject && !lastObject->meshes.empty() && lastObject->meshes[0]) {
            updateMeshVertices(lastObject, lastObject->meshes[0]);
            lastObject->meshes[0]->verticesChanged = 0;
        }
        for (auto* list : {&runnerList, &classOneList, &classFourList})
            for (objectRecord* o : *list)
                for (cMesh* m : o->meshes)
                    if (m) send(o, m);
    }
    unlockPools();
}

void cObjectManager::prepareRealtimeShadows() {
    updateList.clear();
    everyRegistered([&](objectRecord* o) {
        // An instance is judged by its source's dynamicVertices, yet the instance itself is
        // listed.
        objectRecord* source = o->instanceOf ? o->instanceOf : o;
        if (source->dynamicVertices) updateList.push_back(o);
    });
    createShadowManager();
    forceVisible = 1;
}

void cObjectManager::clearDrawCounters() { usedVertices = usedIndices = usedPrimitives = flushPairInUse = 0; }

// Adds a fixed offset to vertex 466 of the object's largest mesh, then the weighted movement of
// bone 4, then 80 in z. On equal vertex counts the first mesh wins. Without jockey matrices or a
// mesh of at least 467 vertices, the result is an empty Vec3.
Vec3 cObjectManager::objectBonePoint(objectRecord* o) {
    constexpr int kVertex = 466;
    constexpr int kBone = 4;
    if (!o || !jockeyMatrices) return {};
    cMesh* best = nullptr;
    for (cMesh* m : o->meshes)
        if (m && (!best || m->vertexCount > best->vertexCount)) best = m;
    // A point of the jockey's hands on the skinned mesh: a vertex of the jockey model.
    if (!best || best->vertexCount <= kVertex || best->vertexSize < 12) return {};
    auto vertexAt = [&](const std::vector<uint8_t>& bytes) {
        Vec3 p;
        const size_t at = static_cast<size_t>(kVertex) * static_cast<size_t>(best->vertexSize);
        // With 32-byte vertices the offset is 466 * 32 = 14912, so 14924 bytes are needed. A
        // shorter buffer leaves p as constructed.
        if (bytes.size() >= at + 12) std::memcpy(&p, &bytes[at], 12);
        return p;
    };
    Vec3 point = vertexAt(best->vertices) + Vec3{0.21f, -4.82f, 18.22f};
    const Vec3 base = vertexAt(best->baseVertices);
    const boneMatrixSet& set = *jockeyMatrices;
    if (static_cast<size_t>(kBone) < best->bones.size()) {
        const Mat4* m = set.matrix(best->boneSet, best->boneFrame, kBone);
        const boneInfluence& b = best->bones[kBone];
        // A null matrix skips the loop, and testing both sizes guards against index and weight
        // arrays of unequal length.
        for (size_t i = 0; m && i < b.vertexIndices.size() && i < b.weights.size(); ++i)
            if (b.vertexIndices[i] == kVertex) {
                Vec3 moved;
                // The bone matrix moves the base vertex, not the current one. A moved point of
                // (10, 20, 30) with weight 0.5 adds (5, 10, 15).
                point += vec3TransformCoord(moved, base, *m) * b.weights[i];
            }
    }
    point.z += 80.0f;
    return point;
}

void cObjectManager::meshForgetImage(cMesh* m, cImageData* texture) {
    if (!m || !texture) return;
    for (textureStage& s : m->stages)
        if (s.texture == texture) s.texture = nullptr;
}

// Reaches registered objects only; meshes held elsewhere need meshForgetImage called directly.
void cObjectManager::objectsForgetImage(cImageData* texture) {
    everyRegistered([&](objectRecord* o) {
        for (cMesh* m : o->meshes) meshForgetImage(m, texture);
    });
}

void cObjectManager::applyCameraTransforms() { cameraCache = cameraGet(engineSettings.passCamera); }

}  // namespace K3D

// Without a manager the setting is lost, not remembered. managerInitialise also resets this switch
// to 1 and the next two to 0, so set them after it.
void k3dSetSceneryPass(bool on) {
    if (objectManager) objectManager->sceneryPass = on ? 1 : 0;
}

void k3dSetMultiPass(bool on) {
    if (objectManager) objectManager->multiPass = on ? 1 : 0;
}

void k3dSetKeepLists(bool on) {
    if (objectManager) objectManager->keepLists = on ? 1 : 0;
}

bool k3dKeepLists() { return objectManager && objectManager->keepLists; }

bool k3dMultiPass() { return objectManager && objectManager->multiPass; }
