// Frame commands, device handling and renderer hooks.
#include "engine3d/core/frame_commands.h"

#include <cstring>

#include "engine3d/core/bounds.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/object_table.h"

// Passes the frame and buffer commands on to objectManager, and keeps the effects, terrain pointer
// and shadow settings that callers register in this one shared record. Device loss and reset are
// handled by walking two sets of effects: those reached through the meshes in the object table and
// those in effectTable.
rendererHooksRecord rendererHooks;

namespace {

// Only the first mesh counts. A missing object, an empty list or a null first mesh gives null, so
// passing such an object to the setters below clears the hook.
K3D::cSpecialEffect* firstMeshEffect(objectRecord* o) {
    return o && !o->meshes.empty() && o->meshes[0] ? o->meshes[0]->effect : nullptr;
}

template <typename Each>
void everyMesh(Each each) {
    // Visits meshes, not distinct effects: an effect that several meshes point to is called once
    // for each of them.
    for (auto& slot : k3dTables.objectTable)
        if (slot)
            for (K3D::cMesh* m : slot->meshes)
                if (m) each(m);
}

}  // namespace

void k3dPrepareFrame() {
    if (objectManager) objectManager->prepareFrame();
}

void k3dDrawObjects() {
    if (objectManager) objectManager->drawObjects();
}

void k3dRefreshWorldCentres() {
    for (auto& slot : k3dTables.objectTable)
        if (slot && slot->exists()) objectWorldCentre(slot.get());
}

bool k3dDeviceReady() { return true; }

void k3dOnLostDevice() {
    everyMesh([](K3D::cMesh* m) {
        if (m->effect) m->effect->onLostDevice();
    });
    for (auto& e : effectTable)
        if (e) e->onLostDevice();
}

void k3dOnResetDevice() {
    // The batches' buffers went with the reset; callers make them only once, when the scene
    // loads, so they are made again here.
    if (objectManager) objectManager->remakeBatchBuffers();
    for (auto& e : effectTable)
        if (e) e->onResetDevice();
    everyMesh([](K3D::cMesh* m) {
        if (m->effect) m->effect->onResetDevice();
    });
}

void k3dFlagAllMeshesForUpload() {
    // Only raises the flag; nothing is uploaded here.
    everyMesh([](K3D::cMesh* m) { m->uploadPending = 1; });
}

// The hook borrows the mesh's effect pointer, so it has to be set again if that effect is replaced
// or deleted.
void k3dSetBillboardEffect(objectRecord* o) { rendererHooks.billboardEffect = firstMeshEffect(o); }
void k3dSetTerrainEffect(objectRecord* o) { rendererHooks.terrainEffect = firstMeshEffect(o); }
void k3dSetTerrain(void* terrain) { rendererHooks.terrain = terrain; }

void k3dSetShadowSettings(int a, float size, int n, int b, int c, int d) {
    // With n 4, b 0, c 7 and d 0 the stored values are 5, 7 and 5.
    rendererHooks.shadows = {a, size, n, b ? b : n + 1, c ? c : n + 1, d ? d : n + 1};
}

// Without a manager the capacity is 0, and 32-bit indices are reported as unsupported.
int k3dSortCapacity() { return objectManager ? objectManager->managerSortCapacity() : 0; }
bool k3dSupports32BitIndices() { return objectManager && objectManager->supports32BitIndices(); }

void k3dReuploadFlagged() {
    if (objectManager) objectManager->reuploadFlaggedMeshes();
}

void k3dCreateShadowBuffers() {
    if (objectManager) objectManager->createShadowBuffers();
}
void k3dCreateBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic, const void* source) {
    if (objectManager) objectManager->createBillboardBuffers(group, vertexCount, indexCount, dynamic, source);
}
void k3dResetLists() {
    if (objectManager) objectManager->resetLists();
}
void k3dSetShadowsDirty() {
    if (objectManager) objectManager->setShadowsDirty();
}
void k3dReleaseShadowManager() {
    if (objectManager) objectManager->releaseShadowManager();
}
void k3dReleaseMeshPools() {
    if (objectManager) objectManager->releaseMeshPools();
}
void k3dReleaseAllBuffers(bool clearCounts) {
    if (objectManager) objectManager->releaseAllBuffers(clearCounts);
}
void k3dRefreshAllChanged() {
    if (objectManager) objectManager->refreshAllChanged();
}

void k3dShutdown() {
    // objectManager itself stays set, so later commands still reach it.
    if (objectManager) objectManager->managerShutdown();
}
