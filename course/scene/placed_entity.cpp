/*
 * Applies one step of keyboard editing to a placed entity's object, and does nothing unless
 * editing is on and the object exists. Each call reads the object's state from the engine, adjusts
 * it by the keys and writes it back, so the amounts are per call, not per second. Order matters:
 * height moves come before the position is read, and turns before the tilt angles are read, so the
 * later writes keep the earlier changes.
 */
#include "course/scene/placed_entity.h"

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"

namespace course {

namespace {

// The framework key indices of the editing step.
enum EditKey : int {
    kKeyLeft = 0, kKeyForward = 1, kKeyBack = 2, kKeyRight = 3,
    kKeyCullOff = 27, kKeyScaleZUp = 39, kKeyScaleZDown = 36, kKeyTiltXUp = 30, kKeyTiltXDown = 46,
    kKeyTiltZUp = 31, kKeyTiltZDown = 26, kKeyGround = 32, kKeyScaleYUp = 33, kKeyScaleXDown = 34,
    kKeyScaleYDown = 35, kKeyLighting = 40, kKeyTransparency = 44, kKeyScaleXUp = 45, kKeyLower = 62,
    kKeyRaise = 65, kKeyTurnLeft = 66, kKeyTurnRight = 67, kKeyStraighten = 70, kKeyShrink = 93, kKeyGrow = 94,
};

bool held(int key) { return keyState(key) == 1; }

}  // namespace

void PlacedEntity::editStep() {
    if (!editing_) return;
    objectRecord* o = objectGet(object_);
    if (!o) return;
    // objectScaleX gives a factor while objectScale takes percent, so 1.2 becomes 120 here.
    const float sx = objectScaleX(object_) * 100.0f, sy = objectScaleY(object_) * 100.0f,
                sz = objectScaleZ(object_) * 100.0f;
    if (held(kKeyTurnLeft)) objectRotate(object_, objectAngleX(object_), objectAngleY(object_) + 1.0f, objectAngleZ(object_));
    if (held(kKeyTurnRight)) objectRotate(object_, objectAngleX(object_), objectAngleY(object_) - 1.0f, objectAngleZ(object_));
    if (keyReleased(kKeyStraighten)) objectRotate(object_, 0.0f, 0.0f, 0.0f);
    if (keyReleased(kKeyGround)) onTerrain = !onTerrain;
    if (held(kKeyLower)) {
        // heightOffset counts downwards: lowering adds and raising subtracts. Coming after the
        // ground key, a height move leaves onTerrain off even when both act in one step.
        heightOffset += 1.0f;
        onTerrain = false;
        objectMoveDown(object_, 1.0f);
    }
    if (held(kKeyRaise)) {
        heightOffset -= 1.0f;
        onTerrain = false;
        objectMoveUp(object_, 1.0f);
    }
    Vec3 look, right;
    cameraLookVector(look, 0);
    cameraRightVector(right, 0);
    // Dropping y keeps the moves level. The vectors are not brought back to full length, so a
    // steeply pitched camera gives shorter steps forward and back.
    look.y = right.y = 0.0f;
    Vec3 position;
    // Read only now so that y includes this step's raise or lower; an earlier reading would undo
    // it when the position is written back.
    objectPositionVector(object_, position);
    const Vec3 before = position;
    if (held(kKeyBack)) position -= look;
    if (held(kKeyForward)) position += look;
    if (held(kKeyLeft)) position -= right;
    if (held(kKeyRight)) position += right;
    if (position != before) objectPosition(object_, position.x, position.y, position.z);
    if (held(kKeyTransparency)) {
        const bool transparent = !o->meshes.empty() && o->meshes.front()->transparency != 0;
        if (transparent) {
            objectSetTransparency(object_, 0);
        } else {
            objectSetTransparency(object_, 4);
            objectSetMipmapBias(object_, -4.0f);
        }
    }
    if (held(kKeyCullOff)) objectSetCull(object_, 0);
    if (held(kKeyLighting) && !o->meshes.empty()) objectSetLight(object_, o->meshes.front()->lighting ? 0 : 1);
    // Scales: a falling axis never goes below 1 percent.
    auto step = [](float v, bool up, bool down) {
        if (up) v += 1.0f;
        if (down && v > 1.0f) v -= 1.0f;
        return v;
    };
    float x = step(sx, held(kKeyScaleXUp), held(kKeyScaleXDown));
    float y = step(sy, held(kKeyScaleYUp), held(kKeyScaleYDown));
    float z = step(sz, held(kKeyScaleZUp), held(kKeyScaleZDown));
    // Growing multiplies after the single steps and keeps the ratio between the axes: 100 and 200
    // become 105 and 210.
    if (held(kKeyGrow)) x *= 1.05f, y *= 1.05f, z *= 1.05f;
    const float shrink = held(kKeyShrink) ? 0.95f : 1.0f;
    objectScale(object_, x * shrink, y * shrink, z * shrink);
    // Tilt about x and z.
    float tx = objectAngleX(object_), tz = objectAngleZ(object_);
    if (held(kKeyTiltXUp)) tx += 0.1f;
    if (held(kKeyTiltXDown)) tx -= 0.1f;
    if (held(kKeyTiltZUp)) tz += 0.1f;
    if (held(kKeyTiltZDown)) tz -= 0.1f;
    // Only a changed tilt clears untilted; turning about y alone leaves it as it was.
    if (tx != objectAngleX(object_) || tz != objectAngleZ(object_)) {
        untilted = false;
        objectRotate(object_, tx, objectAngleY(object_), tz);
    }
}

}  // namespace course
