// The renderers' per-frame commands, device-loss handling over the engine's own records, and
// the renderer hooks and switches. The drawing itself is the object manager's; without one the
// frame commands draw nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine3d/core/object_record.h"

namespace K3D {
class cSpecialEffect;
}

struct shadowSettingsRecord {
    int32_t a = 0;
    float size = 0.0f;
    int32_t n = 0, b = 0, c = 0, d = 0;
};

struct rendererHooksRecord {
    K3D::cSpecialEffect* billboardEffect = nullptr;
    K3D::cSpecialEffect* terrainEffect = nullptr;
    void* terrain = nullptr;
    shadowSettingsRecord shadows;
    uint8_t defaultStatesSet = 0;
};
extern rendererHooksRecord rendererHooks;

void k3dPrepareFrame();
void k3dDrawObjects();
void k3dRefreshWorldCentres();
// True while the device is usable (always without one).
bool k3dDeviceReady();
void k3dOnLostDevice();
void k3dOnResetDevice();
void k3dFlagAllMeshesForUpload();
void k3dSetBillboardEffect(objectRecord* object);
void k3dSetTerrainEffect(objectRecord* object);
void k3dSetTerrain(void* terrain);
// b, c and d of 0 become n + 1.
void k3dSetShadowSettings(int a, float size, int n, int b, int c, int d);
int k3dSortCapacity();
bool k3dSupports32BitIndices();
void k3dReuploadFlagged();
// Forwarders to the object manager's buffers; nothing without one.
void k3dCreateShadowBuffers();
void k3dCreateBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic, const void* source);
void k3dResetLists();
void k3dSetShadowsDirty();
void k3dReleaseShadowManager();
void k3dReleaseMeshPools();
void k3dReleaseAllBuffers(bool clearCounts);
void k3dRefreshAllChanged();
void k3dShutdown();
