// Engine set-up and the object table: numbers 1..500000 to records, the numbers in use, the
// validity rules every object and limb command applies and the lowest free number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/object_record.h"
#include "engine3d/manager/object_manager.h"

constexpr int kMaxObjectNumber = 500000;
constexpr int kMaxLimbNumber = 500000;
// objectFreeNumber answers this when the number space is full; creation refuses it.
constexpr int kObjectNumbersFull = kMaxObjectNumber + 1;
constexpr int kObjectTableGrowth = 50;
constexpr int kObjectTableGrowthPastEnd = 5;

// The engine's one settings record; the Parts that fill and read it add their fields.
struct engineSettingsRecord {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t currentCamera = 0;
    int32_t passCamera = 0;          // the camera being drawn
    uint32_t backdropColour = 0;     // camera 0's
    uint8_t fog = 0;
    int32_t drawCounter = 0;
    int32_t trianglesDrawn = 0;
};
extern engineSettingsRecord engineSettings;
// The scene renderer's pass in progress: 1 shadow camera, 2 depth of field, 3 scene, 4 final.
extern int32_t renderPass;

// Resets the device states before 2D drawing; one per render mode.
class cRenderStateBase {
public:
    virtual ~cRenderStateBase() = default;
    virtual void resetStates() = 0;
    // The four values some callers pass are not used.
    void resetStates(float, float, float, float) { resetStates(); }
};

namespace K3D {
// Stores the slot count, makes the render mode's resetter, the tables, the image loader and camera 0
// and writes the log line.
void Setup(int slotCount);
}  // namespace K3D

struct engineTables {
    std::vector<std::unique_ptr<objectRecord>> objectTable;  // entry 0 unused; its size is the capacity
    std::vector<int32_t> objectNumbers;                      // in order of registration
    std::unique_ptr<K3D::cObjectManager> manager;
    std::unique_ptr<cRenderStateBase> renderStateReset;
    int32_t setupSlotCount = 0;
    uint8_t autoCollision = 1;
    uint8_t keepAnimation = 1;
    uint8_t collisionOn = 1;
    uint8_t newObjectBufferMode = 1;
    bool setUp = false;
};
extern engineTables k3dTables;

// Where the render modes' managers, resetters and meshes come from; none until their classes
// install them.
using ManagerMaker = std::unique_ptr<K3D::cObjectManager> (*)();
using RenderStateResetMaker = std::unique_ptr<cRenderStateBase> (*)();
using MeshMaker = std::unique_ptr<K3D::cMesh> (*)();
struct renderModeClasses {
    ManagerMaker manager = nullptr;
    RenderStateResetMaker renderStateReset = nullptr;
    MeshMaker mesh = nullptr;
};
// Index 0 for render mode 3 (Direct3D 9), 1 for render mode 4 (Direct3D 11).
extern renderModeClasses renderModeClassTable[2];
// The entry of the current render mode, or null under any other.
const renderModeClasses* currentRenderModeClasses();

// The line sink of the engine log; none writes nowhere.
extern void (*engineLogWrite)(const char* text);

void objectTablesCreate();
int objectTableCapacity();
// False (nothing changed) when the allocation fails.
bool objectTableGrow(int number);
int objectRegisterNumber(int number);
void objectUnregisterNumber(int number);

objectRecord* objectGet(int number);
objectRecord* objectGetPtr(int number);
int objectExists(int number);
objectRecord* objectGetOwn(int number);
int objectExistsOwn(int number);
engineSettingsRecord* k3dSettings();
bool objectExistsEx(int number, bool acceptInstances);
bool objectNumberFree(int number);
bool limbExists(int object, int limb);
bool limbExistsAny(int object, int limb);
bool limbExistsEx(int object, int limb, bool acceptInstances);
int objectFreeNumber();

// The creation guard: true when number may take a new object (the table grown to reach it).
bool objectCreationGuard(int number);
// Puts a built object into its slot (replacing what the slot held) and registers the number.
objectRecord* objectTablePlace(int number, std::unique_ptr<objectRecord> object);
// Takes the record out of its slot and the number off the list; the caller deletes it.
std::unique_ptr<objectRecord> objectTableRemove(int number);

// Device restart: stage 0 shuts the manager down, stage 1 makes the tables again.
void k3dReinitialise(int stage);
