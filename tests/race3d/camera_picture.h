// Whether points and runners stand inside the current camera's picture, for the tests of the
// race camera on a loaded course.
#pragma once

#include <cmath>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/object_record.h"
#include "race3d/actors/horse_actor.h"

namespace scenerun {

// Whether the point stands inside the current camera's picture, its edges narrowed by margin (a
// share of the half width and height).
inline bool inPicture(const Vec3& p, float margin) {
    const cCameraBase* c = cameraGet(0);
    if (!c) return false;
    Vec3 look(0.0f, 0.0f, 1.0f);
    currentCameraLook(look);
    const Vec3 eye(currentCameraPositionX(), currentCameraPositionY(), currentCameraPositionZ());
    const Vec3 d(p.x - eye.x, p.y - eye.y, p.z - eye.z);
    const float depth = d.x * look.x + d.y * look.y + d.z * look.z;
    if (depth <= 1.0f) return false;
    // Left-handed: right is up x look, up is look x right.
    Vec3 right(look.z, 0.0f, -look.x);
    const float rl = std::sqrt(right.x * right.x + right.z * right.z);
    if (rl < 1e-6f) return false;
    right = Vec3(right.x / rl, 0.0f, right.z / rl);
    const Vec3 up(look.y * right.z - look.z * right.y, look.z * right.x - look.x * right.z, look.x * right.y - look.y * right.x);
    const float tanV = std::tan(c->fieldOfView * 3.14159265f / 360.0f);
    const float tanH = tanV * (c->aspectOverride != 0.0f ? c->aspectOverride : c->aspect);
    const float x = (d.x * right.x + d.y * right.y + d.z * right.z) / depth;
    const float y = (d.x * up.x + d.y * up.y + d.z * up.z) / depth;
    return std::fabs(x) <= tanH * (1.0f - margin) && std::fabs(y) <= tanV * (1.0f - margin);
}

// A runner whole in the picture: its point, its nose and tail along its heading and its rider's head.
inline bool wholeInPicture(const cHorseActor& a) {
    const float h = a.horsePivotRecord ? a.horsePivotRecord->angles.y * 3.14159265f / 180.0f : 0.0f;
    const Vec3 at(a.positionX(), a.positionY(), a.positionZ());
    const Vec3 along(std::sin(h) * 12.0f, 0.0f, std::cos(h) * 12.0f);
    for (const Vec3& p : {at, Vec3(at.x + along.x, at.y, at.z + along.z), Vec3(at.x - along.x, at.y, at.z - along.z),
                          Vec3(at.x, at.y + 14.0f, at.z)})
        if (!inPicture(p, 0.02f)) return false;
    return true;
}

}  // namespace scenerun
