/*
 * Eases a stored pose towards an engine object's pose, with helpers that turn a frame's length
 * into the share to move. The constructor takes the object's pose at once, so the first update
 * starts from there and not from the origin. Callers work out the share and pass it to update,
 * which can also carry a marker cube along.
 */
#include "race3d/camera/camera_smoother.h"

#include <cmath>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

float shareOfFrame(float share, float dt) {
    if (share >= 1.0f) return 1.0f;
    if (share <= 0.0f || dt <= 0.0f) return 0.0f;
    // What remains shrinks by the same ratio every 16 ms: a share of 0.5 over 32 ms leaves 0.25,
    // so the result is 0.75.
    return 1.0f - std::pow(1.0f - share, dt / kTunedFrameSeconds);
}

float shareAtRate(float rate, float dt) {
    if (rate <= 0.0f || dt <= 0.0f) return 0.0f;
    return 1.0f - std::exp(-rate * dt);
}

namespace {

float approach(float current, float old, float factor) {
    return factor == 1.0f ? current : (current - old) * factor + old;
}

}  // namespace

cCameraSmoother::cCameraSmoother(int objectNumber, bool withMarker) : object(objectNumber) {
    resync();
    if (!withMarker) return;
    const int number = objectFreeNumber();
    // On failure marker and showMarker stay 0, so update and the destructor skip the cube.
    if (!objectMakeCube(number, 5.0f)) return;
    marker = number;
    showMarker = 1;
    objectColour(marker, rgb(255, 0, 0));
    objectShow(marker);
    objectPosition(marker, x, y, z);
    objectRotate(marker, angleX, angleY, angleZ);
}

cCameraSmoother::~cCameraSmoother() {
    if (marker != 0) objectDelete(marker);
}

// The record is looked up on every use rather than kept: the followed object may be deleted and
// its number reused while the smoother lives.
void cCameraSmoother::resync() {
    const objectRecord* record = objectGet(object);
    if (!record) return;
    x = record->position.x;
    y = record->position.y;
    z = record->position.z;
    angleX = record->angles.x;
    angleY = record->angles.y;
    angleZ = record->angles.z;
}

void cCameraSmoother::update(float factor, float markerShift) {
    const objectRecord* record = objectGet(object);
    // Once the object is gone the last smoothed pose stands, and the marker is still placed from
    // it.
    if (record) {
        x = approach(record->position.x, x, factor);
        y = approach(record->position.y, y, factor);
        z = approach(record->position.z, z, factor);
        angleX = approach(record->angles.x, angleX, factor);
        angleY = approach(record->angles.y, angleY, factor);
        angleZ = approach(record->angles.z, angleZ, factor);
    }
    if (!showMarker) return;
    objectRecord* markerRecord = objectGet(marker);
    if (!markerRecord) return;
    // The position is set afresh each time, so the sideways shift below never adds up over frames.
    markerRecord->position = Vec3(x, y, z);
    markerRecord->angles = Vec3(angleX, angleY, angleZ);
    // The angles were written straight into the record, so its directions are refreshed before the
    // move along the right vector.
    objectUpdateDirections(markerRecord);
    objectMoveRight(marker, markerShift);
}
