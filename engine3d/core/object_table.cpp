// Engine set-up, the object table and its number rules.
#include "engine3d/core/object_table.h"

#include <algorithm>
#include <new>

#include "engine3d/core/animation.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/services/collision_tests.h"
#include "engine3d/weather/particle_render_dx.h"
#include "framework/core/KMiscTools.h"

// Holds the global engine tables and the rules for object numbers. Setup installs the classes for
// each render mode, builds the tables and object manager, and then sets up images and cameras. A
// new object normally passes objectCreationGuard, which may grow the table, and is then handed to
// objectTablePlace, which owns it from there on; objectTableRemove gives it back. objectNumbers
// lists the placed numbers beside the table, and the two must change together. Lookups differ in
// whether an instance, which has no root frame, counts.
engineSettingsRecord engineSettings;
int32_t renderPass = 0;
engineTables k3dTables;
// Index 0 serves Direct3D 9 and index 1 Direct3D 11.
renderModeClasses renderModeClassTable[2];
void (*engineLogWrite)(const char* text) = nullptr;

namespace {

bool inNumberRange(int number) { return number >= 1 && number <= kMaxObjectNumber; }

// Returns whatever record the slot holds, even one with neither root frame nor source; callers
// apply their own test of existence.
objectRecord* slot(int number) {
    if (!inNumberRange(number) || number >= objectTableCapacity()) return nullptr;
    return k3dTables.objectTable[number].get();
}

// The frame at index limb of an object with its own root frame.
bool ownLimb(const objectRecord* o, int limb) {
    if (!o || !o->rootFrame || limb < 0 || limb > kMaxLimbNumber) return false;
    // A negative frameCount only marks the list as built, so the magnitude is the count: with -5,
    // limb 4 can exist and limb 5 cannot.
    int count = std::abs(o->frameCount);
    return limb < count && static_cast<size_t>(limb) < o->frames.size() && o->frames[limb];
}

}  // namespace

const renderModeClasses* currentRenderModeClasses() {
    if (renderMode == kRendererDirect3D9) return &renderModeClassTable[0];
    if (renderMode == kRendererDirect3D11) return &renderModeClassTable[1];
    return nullptr;
}

namespace K3D {

void Setup(int slotCount) {
    // Stored first because objectTablesCreate passes it to the new manager.
    k3dTables.setupSlotCount = slotCount;
    animationInstallBoundsHooks();
    collisionTestsInstall();
    // The devices' mesh classes, unless a caller has put its own in first.
    if (!renderModeClassTable[0].mesh && !renderModeClassTable[1].mesh) meshClassesInstall();
    // And the Direct3D 9 object manager with its resetter, likewise.
    if (!renderModeClassTable[0].manager && !renderModeClassTable[0].renderStateReset) K3D::objectManagerDXInstall();
    if (!renderModeClassTable[1].manager && !renderModeClassTable[1].renderStateReset) K3D::objectManagerDX11Install();
    // And the particle renderers of both render modes.
    if (!particleRenderMakers[0] && !particleRenderMakers[1]) particleRenderersInstall();
    // Read only after the installs above, which may have just filled the entry for this render
    // mode.
    const renderModeClasses* classes = currentRenderModeClasses();
    k3dTables.renderStateReset.reset();
    if (classes && classes->renderStateReset) k3dTables.renderStateReset = classes->renderStateReset();
    objectTablesCreate();
    imageSetup();
    cameraSetup();
    k3dReadDeviceCaps();
    k3dTables.setUp = true;
    if (engineLogWrite && renderMode == kRendererDirect3D9) engineLogWrite("\nDirectX 9\n");
    if (engineLogWrite && renderMode == kRendererDirect3D11) engineLogWrite("\nDirectX 11\n");
}

}  // namespace K3D

// Empties the table but keeps its capacity, so numbers that fitted before still fit without
// growing.
void objectTablesCreate() {
    size_t capacity = k3dTables.objectTable.size();
    k3dTables.objectNumbers.clear();
    k3dTables.objectNumbers.reserve(capacity);
    std::vector<std::unique_ptr<objectRecord>> table(capacity);
    // The old records move into the local vector and are destroyed when the function returns,
    // after the manager has been replaced. By then the live table holds only empty slots.
    k3dTables.objectTable.swap(table);
    // Cleared before the reset so that the global never points at a destroyed manager.
    if (objectManager == k3dTables.manager.get()) objectManager = nullptr;
    k3dTables.manager.reset();
    const renderModeClasses* classes = currentRenderModeClasses();
    if (classes && classes->manager) k3dTables.manager = classes->manager();
    objectManager = k3dTables.manager.get();
    if (objectManager) {
        objectManager->managerInitialise(k3dTables.setupSlotCount);
        objectManager->managerResizeSortArrays(static_cast<int>(capacity));
    }
}

int objectTableCapacity() { return static_cast<int>(k3dTables.objectTable.size()); }

bool objectTableGrow(int number) {
    int old = objectTableCapacity();
    // A number inside the next block grows the table by one block; a number further out sizes it
    // from the number itself, so the slot asked for exists afterwards.
    int capacity = number >= old + kObjectTableGrowth ? number + kObjectTableGrowthPastEnd : old + kObjectTableGrowth;
    try {
        k3dTables.objectTable.resize(static_cast<size_t>(capacity));
        // Reserved along with the table so that registering a number that fits needs no further
        // allocation. If this fails, the table is cut back to its old size.
        k3dTables.objectNumbers.reserve(static_cast<size_t>(capacity));
    } catch (const std::bad_alloc&) {
        k3dTables.objectTable.resize(static_cast<size_t>(old));
        return false;
    }
    return true;
}

int objectRegisterNumber(int number) {
    auto& numbers = k3dTables.objectNumbers;
    auto at = std::find(numbers.begin(), numbers.end(), number);
    // A number already listed keeps its place, so the list holds no duplicates.
    if (at != numbers.end()) return static_cast<int>(at - numbers.begin());
    numbers.push_back(number);
    int count = static_cast<int>(numbers.size());
    if (objectManager && count >= objectManager->managerSortCapacity()) objectManager->managerResizeSortArrays(count);
    return count - 1;
}

void objectUnregisterNumber(int number) {
    auto& numbers = k3dTables.objectNumbers;
    auto at = std::find(numbers.begin(), numbers.end(), number);
    // Later entries shift down by one, so an index returned earlier by objectRegisterNumber may no
    // longer fit.
    if (at != numbers.end()) numbers.erase(at);
}

// Accepts instances as well as objects with their own root frame; use objectGetOwn where the frame
// tree itself is needed.
objectRecord* objectGet(int number) {
    objectRecord* o = slot(number);
    return o && o->exists() ? o : nullptr;
}

objectRecord* objectGetPtr(int number) { return objectGet(number); }
int objectExists(int number) { return objectGet(number) ? 1 : 0; }

objectRecord* objectGetOwn(int number) {
    objectRecord* o = slot(number);
    return o && o->rootFrame ? o : nullptr;
}

int objectExistsOwn(int number) { return objectGetOwn(number) ? 1 : 0; }
engineSettingsRecord* k3dSettings() { return &engineSettings; }

bool objectExistsEx(int number, bool acceptInstances) {
    objectRecord* o = slot(number);
    if (!o) return false;
    if (o->rootFrame) return true;
    return acceptInstances && o->instanceOf;
}

// Only an own root frame makes a number taken, so one held by an instance is free here although
// objectExists answers 1. Numbers past the current capacity are free too.
bool objectNumberFree(int number) {
    if (!inNumberRange(number)) return false;
    if (number >= objectTableCapacity()) return true;
    objectRecord* o = k3dTables.objectTable[number].get();
    return !o || !o->rootFrame;
}

bool limbExists(int object, int limb) { return ownLimb(slot(object), limb); }

bool limbExistsAny(int object, int limb) {
    objectRecord* o = slot(object);
    // An instance has no frames to check, so a non-empty limbVisibility answers for it, whatever
    // the limb.
    if (o && !o->rootFrame && o->instanceOf) return !o->limbVisibility.empty();
    return ownLimb(o, limb);
}

bool limbExistsEx(int object, int limb, bool acceptInstances) {
    objectRecord* o = slot(object);
    if (o && !o->rootFrame && o->instanceOf && !acceptInstances) return false;
    return limbExistsAny(object, limb);
}

int objectFreeNumber() {
    int capacity = objectTableCapacity();
    for (int n = 1; n < kObjectNumbersFull; ++n)
        if (n >= capacity || !objectGet(n)) return n;
    return kObjectNumbersFull;
}

// More than a test: a valid number past the end grows the table, and false can also mean that
// memory ran out.
bool objectCreationGuard(int number) {
    if (!inNumberRange(number)) return false;
    if (number >= objectTableCapacity()) return objectTableGrow(number);
    objectRecord* o = k3dTables.objectTable[number].get();
    return !(o && o->rootFrame);
}

objectRecord* objectTablePlace(int number, std::unique_ptr<objectRecord> object) {
    if (!inNumberRange(number) || number >= objectTableCapacity()) return nullptr;
    objectRecord* raw = object.get();
    // Any record already in the slot is destroyed here. The table is not grown, so the slot must
    // exist beforehand; if it does not, the object passed in is destroyed and null is returned.
    k3dTables.objectTable[number] = std::move(object);
    objectRegisterNumber(number);
    return raw;
}

std::unique_ptr<objectRecord> objectTableRemove(int number) {
    if (!inNumberRange(number) || number >= objectTableCapacity()) return nullptr;
    objectUnregisterNumber(number);
    // Ownership goes to the caller and the slot is left empty, so dropping the result deletes the
    // object.
    return std::move(k3dTables.objectTable[number]);
}

// Stage 0 shuts the manager down, and stage 1 rebuilds the tables, which drops every object; other
// stages do nothing.
void k3dReinitialise(int stage) {
    if (stage == 0 && objectManager) objectManager->managerShutdown();
    if (stage == 1) objectTablesCreate();
}
