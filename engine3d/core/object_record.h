// The engine object record: frame tree, lists, animation, bounds, transform block and switches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/animation_record.h"
#include "engine3d/core/bounds_record.h"
#include "engine3d/core/frame_record.h"

namespace K3D {
class cShader;
}

// Animation modes of an object.
constexpr int32_t kAnimationBaked = 1;
constexpr int32_t kAnimationExternal = 2;
constexpr int32_t kAnimationNone = 3;
constexpr int32_t kAnimationFinished = 5;

struct objectDeleteCallback {
    void (*callback)(int objectNumber, void* user) = nullptr;
    void* user = nullptr;
};

struct objectRecord {
    objectRecord();
    // Frees each mesh once: a listed mesh that a frame carries is the frame's.
    ~objectRecord();
    objectRecord(const objectRecord&) = delete;
    objectRecord& operator=(const objectRecord&) = delete;

    // An object without a root frame that is no instance counts as not existing.
    bool exists() const { return rootFrame || instanceOf; }
    // sortedPass follows its three sources; call after changing any of them.
    void updateSortedPass() { sortedPass = transparencySorted || drawLast || cameraLocked; }

    int32_t meshCount = 0;   // negative: the list is built, its length is the absolute value
    int32_t frameCount = 0;  // the same
    std::vector<K3D::cMesh*> meshes;   // frame-tree order
    std::vector<frameRecord*> frames;  // depth first
    std::unique_ptr<frameRecord> rootFrame;
    std::unique_ptr<animationSet> animation;
    std::vector<animationSet*> animationSets;
    boundsRecord bounds;
    Vec3 position;
    Vec3 angles;             // degrees
    Vec3 scale{1, 1, 1};
    Vec3 look{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    Vec3 previousPosition;
    uint8_t freeRotation = 0;
    uint8_t usePivot = 0;
    uint8_t glued = 0;
    uint8_t lockedMatrix = 0;
    int32_t glueObject = 0;
    int32_t glueLimb = 0;    // negative: glue to the position of limb -L only
    uint8_t hasInstances = 0;
    Mat4 translationMatrix;
    Mat4 rotationMatrix;
    Mat4 rotationX, rotationY, rotationZ;
    Mat4 tiltMatrix;
    Mat4 tiltX, tiltIdentity, tiltZ;
    Mat4 scaleMatrix;
    Mat4 scaleRotation;
    Mat4 worldMatrix;
    Mat4 freeRotationMatrix;
    Mat4 pivotMatrix;
    uint8_t visible = 1;
    uint8_t noMeshes = 0;
    uint8_t boundsDirty = 0;
    uint8_t sortedPass = 0;
    uint8_t transparencySorted = 0;
    uint8_t drawLast = 0;
    uint8_t cameraLocked = 0;
    uint8_t notPickable = 0;
    uint8_t bufferMode = 0;
    uint8_t geometryDirty = 0;
    uint8_t excluded = 0;
    uint8_t worldSpaceGeometry = 0;
    uint8_t transparencyMode7 = 0;
    std::vector<float> perLimbData;
    int32_t number = 0;
    int32_t tag = 0;
    uint8_t playing = 0;
    uint8_t looping = 0;
    uint8_t frameChanged = 0;
    float frame = 0.0f;
    float appliedFrame = 0.0f;
    float speed = 1.0f;
    float startFrame = 0.0f, endFrame = 0.0f;
    float frameTotal = 0.0f;
    uint8_t blending = 0;
    float blendFrom = 0.0f, blendTo = 0.0f;
    float blendSpeed = 1.0f;
    float blendProgress = 0.0f;
    uint8_t raceViewFlag = 0;
    int32_t animationMode = 0;
    int32_t bakedIndex = 0;
    const Mat4* bakedMatrices = nullptr;
    objectRecord* instanceOf = nullptr;
    std::vector<uint8_t> limbVisibility;
    uint8_t instanceAlphaOn = 0;
    int32_t instanceAlpha = 0;
    std::vector<objectDeleteCallback> deleteCallbacks;
    int32_t deleteCallbackCapacity = 0;
    int32_t deleteCallbackCount = 0;
    int32_t userDataSize = 0;
    std::vector<uint8_t> userData;
    int32_t numberCopy = 0;
    int32_t batchSlot = 0;
    objectRecord* source = nullptr;
    int32_t copyCount = 0;
    uint8_t dynamicVertices = 0;
    uint8_t inViewList = 1;
    uint8_t firstDraw = 1;
    int32_t shaderKind = 0;
    K3D::cShader* shader = nullptr;
    uint8_t shadowPass = 0;  // set by the renderer before its shadow-map pass
};
