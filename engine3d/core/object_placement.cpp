// Placement and transform commands.
#include "engine3d/core/object_placement.h"

#include <algorithm>
#include <cmath>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_table.h"

namespace {

// Commands look up a record by number, write its position, angles, scale or free rotation matrix,
// and then finish through finishTurn or finishMove so that the derived state follows. A turn
// refreshes the direction vectors before the matrix, and the relative moves read those vectors
// later. The freeRotation flag is shared state: setting angles clears it, while the relative turns
// set it and accumulate in freeRotationMatrix. Getters read the stored fields, except that the
// world position of a glued object comes from its refreshed matrix.
void finishMove(objectRecord* o) {
    o->bounds.moved = 1;
    objectUpdateMatrix(o);
}

// Needed after any change of rotation or angles: moveAlong relies on look, up and right being
// current, and the cached world centre no longer holds once the object has turned.
void finishTurn(objectRecord* o) {
    objectUpdateDirections(o);
    o->bounds.worldCentreValid = 0;
    finishMove(o);
}

void setAngles(int number, float ax, float ay, float az, bool honourExcluded) {
    objectRecord* o = objectGet(number);
    if (!o || (honourExcluded && o->excluded == 1)) return;
    o->angles = Vec3(ax, ay, az);
    // Leaving free rotation makes the next freeRotate seed its matrix afresh instead of continuing
    // from the old one.
    o->freeRotation = 0;
    finishTurn(o);
}

void setAngle(int number, int axis, float angle) {
    objectRecord* o = objectGet(number);
    // The two angles not named keep their values; after free turns these are the last ones
    // matrixToEuler read from the matrix.
    if (!o) return;
    (axis == 0 ? o->angles.x : axis == 1 ? o->angles.y : o->angles.z) = angle;
    o->freeRotation = 0;
    finishTurn(o);
}

void setPosition(int number, float x, float y, float z) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    // Must come before the overwrite. Placing at x 1 and then at x 5 leaves previousPosition.x at
    // 1.
    o->previousPosition = o->position;
    o->position = Vec3(x, y, z);
    finishMove(o);
}

// Moves along one of the object's directions; only the forward move keeps the previous position.
void moveAlong(int number, Vec3 objectRecord::*direction, float distance, bool keepPrevious) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    if (keepPrevious) o->previousPosition = o->position;
    // With the default look of (0, 0, 1), a distance of 5 adds (0, 0, 5). A negative distance goes
    // the other way, which is how left and down are made.
    o->position += o->*direction * distance;
    finishMove(o);
}

// A turn about the object's own axis (0 x, 1 y, 2 z) by a signed angle in degrees.
void freeRotate(int number, int axis, float angle) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    // Only the first free turn seeds the matrix from the current rotation. Later turns build on
    // the matrix itself, so they do not pass through angles and back.
    if (o->freeRotation != 1) {
        objectBuildRotation(o);
        o->freeRotationMatrix = o->rotationMatrix;
    }
    o->angles = matrixToEuler(o->freeRotationMatrix);
    o->freeRotation = 1;
    Mat4 r;
    float a = angle * kDegToRad;
    if (axis == 0) mat4RotationX(r, a);
    else if (axis == 1) mat4RotationY(r, a);
    else mat4RotationZ(r, a);
    // Vectors are rows here (translation sits in row 3), so the new turn on the left applies
    // first, in the object's own axes. The opposite order would turn it about the outer axes.
    o->freeRotationMatrix = r * o->freeRotationMatrix;
    o->angles = matrixToEuler(o->freeRotationMatrix);
    finishTurn(o);
}

// A glued object's world position: its glue target's and its own matrix brought up to date.
float worldComponent(int number, int axis) {
    objectRecord* o = objectGet(number);
    if (!o) return 0.0f;
    if (!o->glued) return axis == 0 ? o->position.x : axis == 1 ? o->position.y : o->position.z;
    // The target goes first because the glued object's matrix is worked out from it.
    if (objectRecord* target = objectGet(o->glueObject)) objectUpdateMatrix(target);
    objectUpdateMatrix(o);
    return o->worldMatrix(3, axis);
}

float component(int number, Vec3 objectRecord::*field, int axis) {
    objectRecord* o = objectGet(number);
    if (!o) return 0.0f;
    const Vec3& v = o->*field;
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

// The y angle comes from asin and so stays within -90 to 90. A pure y turn of 120 therefore reads
// as about 180, 60, 180, which is the same rotation written differently.
Vec3 matrixToEuler(const Mat4& m) {
    // Straight up or down the x and z turns fall together; rounding at exactly 90 degrees would
    // otherwise read a pure turn as 180, 90, 180.
    if (std::fabs(m(0, 2)) >= 1.0f - 1e-6f) {
        const float s = m(0, 2) < 0.0f ? 1.0f : -1.0f;
        // With z fixed at 0, x takes the whole combined turn. For m(0, 2) of -1, s is 1 and y
        // reads 90.
        return Vec3(std::atan2(s * m(1, 0), m(1, 1)) * kRadToDeg, s * 90.0f, 0.0f);
    }
    return Vec3(std::atan2(m(1, 2), m(2, 2)) * kRadToDeg, std::asin(-m(0, 2)) * kRadToDeg,
                std::atan2(m(0, 1), m(0, 0)) * kRadToDeg);
}

void objectPosition(int number, float x, float y, float z) { setPosition(number, x, y, z); }
void objectPositionFloat(int number, float x, float y, float z) { setPosition(number, x, y, z); }
void objectRotate(int number, float ax, float ay, float az) { setAngles(number, ax, ay, az, true); }
void objectRotateFloat(int number, float ax, float ay, float az) { setAngles(number, ax, ay, az, false); }
void objectRotateX(int number, float angle) { setAngle(number, 0, angle); }
void objectRotateY(int number, float angle) { setAngle(number, 1, angle); }
void objectRotateZ(int number, float angle) { setAngle(number, 2, angle); }

void objectPointAt(int number, float x, float y, float z) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    o->freeRotation = 0;
    Vec3 d = Vec3(x, y, z) - o->position;
    directionToAngles(o->angles, d.x, d.y, d.z);
    finishTurn(o);
}

void objectScale(int number, float sx, float sy, float sz) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    o->scale = Vec3(sx, sy, sz) / 100.0f;
    // The largest axis keeps the sphere around the whole object: scales of 200, 100, 100 percent
    // become 2, 1, 1, and a radius of 10 becomes 20.
    float largest = std::max({o->scale.x, o->scale.y, o->scale.z});
    o->bounds.scaledRadius = o->bounds.radius * largest;
    // A scaledSphereRadius of zero stays zero; only one already set is rescaled.
    if (o->bounds.scaledSphereRadius > 0.0f) o->bounds.scaledSphereRadius = o->bounds.sphereRadius * largest;
    o->bounds.worldCentreValid = 0;
    finishMove(o);
}

void objectMove(int number, float distance) { moveAlong(number, &objectRecord::look, distance, true); }
void objectMoveLeft(int number, float distance) { moveAlong(number, &objectRecord::right, -distance, false); }
void objectMoveRight(int number, float distance) { moveAlong(number, &objectRecord::right, distance, false); }
void objectMoveUp(int number, float distance) { moveAlong(number, &objectRecord::up, distance, false); }
void objectMoveDown(int number, float distance) { moveAlong(number, &objectRecord::up, -distance, false); }
void objectTurnLeft(int number, float angle) { freeRotate(number, 1, -angle); }
void objectTurnRight(int number, float angle) { freeRotate(number, 1, angle); }
void objectPitchUp(int number, float angle) { freeRotate(number, 0, -angle); }
void objectPitchDown(int number, float angle) { freeRotate(number, 0, angle); }
// Roll has the opposite sign pattern to turn and pitch: left is the positive angle.
void objectRollLeft(int number, float angle) { freeRotate(number, 2, angle); }
void objectRollRight(int number, float angle) { freeRotate(number, 2, -angle); }

float objectPositionX(int number) { return worldComponent(number, 0); }
float objectPositionY(int number) { return worldComponent(number, 1); }
float objectPositionZ(int number) { return worldComponent(number, 2); }
float objectPositionRawX(int number) { return component(number, &objectRecord::position, 0); }
float objectPositionRawY(int number) { return component(number, &objectRecord::position, 1); }
float objectPositionRawZ(int number) { return component(number, &objectRecord::position, 2); }
float objectAngleX(int number) { return component(number, &objectRecord::angles, 0); }
float objectAngleY(int number) { return component(number, &objectRecord::angles, 1); }
float objectAngleZ(int number) { return component(number, &objectRecord::angles, 2); }

void objectPositionVector(int number, Vec3& out) {
    objectRecord* o = objectGet(number);
    out = o ? o->position : Vec3();
}

void objectAngleVector(int number, Vec3& out) {
    objectRecord* o = objectGet(number);
    out = o ? o->angles : Vec3();
}
