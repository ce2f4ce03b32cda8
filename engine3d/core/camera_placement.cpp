// Camera placement, orientation and the camera getters.
#include "engine3d/core/camera_placement.h"

#include <algorithm>
#include <cmath>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/object_table.h"

namespace {

// Changes the placement fields of a camera in the camera table and then calls its update(), so the
// view matrix and axes follow; cameraMovePosition alone leaves that call to someone else. A camera
// turns either by its three angles or by its orientation matrix, and useOrientation says which one
// counts. Setting angles or pointing at a place goes back to the angles, while turns about the
// camera's own axes switch to the matrix. Angles are stored in degrees and converted to radians
// for the trigonometry. The follow target and the last copied object are kept once for the whole
// program, not per camera.
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTwoPi = 6.2831853f;

// One value shared by all cameras: each cameraFollow that finds its camera overwrites it.
Vec3 followTarget;
// 0 before the first copy, and again after a request for an object that does not exist.
int lastCopiedObject = 0;

// Into 0 <= a < 360 in at most 100 steps; 0 when that does not get there.
float wrapDegrees(float a) {
    // A tiny negative angle can round to exactly 360 when 360 is added, and the next step then
    // brings it to 0.
    for (int step = 0; step < 100; ++step) {
        if (a >= 360.0f)
            a -= 360.0f;
        else if (a < 0.0f)
            a += 360.0f;
        else
            return a;
    }
    // The loop ends without testing the result of its hundredth step, so it is tested here: 36100
    // has come down to 100 and is returned, while 37000 is still 1000 and gives 0.
    return a >= 0.0f && a < 360.0f ? a : 0.0f;
}

template <typename Act>
void withAny(int n, Act act) {
    if (cCameraBase* c = cameraLookupAny(n)) act(*c);
}

// The axis is passed as a function because it must be read from the camera that the lookup finds.
// It is the axis of the last update, so a move follows the direction the camera had then; a
// negative distance goes the opposite way.
void moveBy(int n, Vec3 (*axis)(const cCameraBase&), float distance) {
    cameraWith(n, [&](cCameraBase& c) {
        c.position = c.position + axis(c) * distance;
        c.update();
    });
}

Vec3 lookOf(const cCameraBase& c) { return c.look; }
Vec3 rightOf(const cCameraBase& c) { return c.right; }
Vec3 upOf(const cCameraBase& c) { return c.up; }
Vec3 leftOf(const cCameraBase& c) { return -c.right; }
Vec3 downOf(const cCameraBase& c) { return -c.up; }

// Clearing useOrientation before update() makes the angles count again after a turn or a copied
// orientation. The angles are stored as given, without wrapping.
void setAngles(cCameraBase& c, float x, float y, float z) {
    c.angleX = x;
    c.angleY = y;
    c.angleZ = z;
    c.useOrientation = 0;
    c.update();
}

// Yaw is found first, and h is the offset measured along that yaw, which is the horizontal
// distance. Pitch is negated because looking up is a negative X angle: from the origin to (10, 10,
// 0), yaw is 90, h is 10 and pitch is 45, so the result is (315, 90, 0). A target at the camera's
// own position gives all zeros.
Vec3 pointAtAngles(const Vec3& from, float x, float y, float z) {
    const float dx = x - from.x, dy = y - from.y, dz = z - from.z;
    float yaw = std::atan2(dx, dz);
    if (yaw < 0.0f) yaw += kTwoPi;
    const float h = std::sin(yaw) * dx + std::cos(yaw) * dz;
    const float pitch = std::atan2(dy, h);
    return Vec3(wrapDegrees(-pitch * kDegreesPerRadian), wrapDegrees(yaw * kDegreesPerRadian), 0.0f);
}

void pointAt(cCameraBase& c, float x, float y, float z, float speed) {
    const Vec3 target = pointAtAngles(c.position, x, y, z);
    // Cosine easing of the blend weight: speed 0 gives 0 and leaves the angles alone, 0.5 gives
    // about 0.5, and 1 gives 1 within rounding. Roll is eased towards 0 with the same weight.
    const float k = (1.0f - std::cos(speed * 3.141f)) * 0.5f;
    c.angleX = (1.0f - k) * c.angleX + k * target.x;
    c.angleY = (1.0f - k) * c.angleY + k * target.y;
    c.angleZ = (1.0f - k) * c.angleZ + k * target.z;
    c.useOrientation = 0;
    c.update();
}

void turnCurrent(Mat4& (*rotation)(Mat4&, float), float degrees) {
    currentCameraWith([&](cCameraBase& c) {
        // The first turn seeds the orientation from the current view, so the picture does not jump
        // when the matrix takes over from the angles. Later turns build on the matrix already
        // there.
        if (!c.useOrientation) {
            c.orientation = c.view;
            // Only the rotation may stay in the orientation, since the position is held
            // separately; the fourth row is the view's translation.
            c.orientation._41 = c.orientation._42 = c.orientation._43 = 0.0f;
            Vec3 a;
            matrixToAngles(c.orientation, a);
            c.angleX = a.x;
            c.angleY = a.y;
            c.angleZ = a.z;
            c.useOrientation = 1;
        }
        Mat4 r;
        rotation(r, degrees * kRadiansPerDegree);
        // Multiplying on the right applies the new rotation after the existing view rotation,
        // hence about the camera's own axes and not the world's.
        c.orientation = c.orientation * r;
        c.update();
    });
}

template <typename Get>
float readCamera(int n, Get get) {
    // A missing camera reads as 0, which a caller cannot tell from a real 0.
    cCameraBase* c = cameraLookup(n);
    return c ? get(*c) : 0.0f;
}

template <typename Get>
float readCurrent(Get get) {
    return readCamera(cameraState.currentCamera, get);
}

}  // namespace

// ---- placement ----

void cameraSetPosition(int n, float x, float y, float z) {
    cameraWith(n, [&](cCameraBase& c) {
        c.position = Vec3(x, y, z);
        c.update();
    });
}

void currentCameraSetPosition(float x, float y, float z) { cameraSetPosition(cameraState.currentCamera, x, y, z); }

void cameraMovePosition(int n, float dx, float dy, float dz) {
    withAny(n, [&](cCameraBase& c) { c.position = c.position + Vec3(dx, dy, dz); });
}

void cameraMove(int n, float distance) { moveBy(n, lookOf, distance); }
void currentCameraMove(float distance) { cameraMove(cameraState.currentCamera, distance); }
void cameraMoveLeft(int n, float distance) { moveBy(n, leftOf, distance); }
void cameraMoveRight(int n, float distance) { moveBy(n, rightOf, distance); }
void cameraMoveUp(int n, float distance) { moveBy(n, upOf, distance); }
void cameraMoveDown(int n, float distance) { moveBy(n, downOf, distance); }

// ---- angles ----

void cameraSetAngles(int n, float x, float y, float z) {
    cameraWith(n, [&](cCameraBase& c) { setAngles(c, x, y, z); });
}

void currentCameraSetAngles(float x, float y, float z) { cameraSetAngles(cameraState.currentCamera, x, y, z); }

void currentCameraSetAngleX(float angle) {
    // The other two angles are passed back unchanged; like any setAngles call, this also leaves
    // the orientation matrix.
    currentCameraWith([&](cCameraBase& c) { setAngles(c, angle, c.angleY, c.angleZ); });
}

void currentCameraSetAngleY(float angle) {
    currentCameraWith([&](cCameraBase& c) { setAngles(c, c.angleX, angle, c.angleZ); });
}

void currentCameraSetAngleZ(float angle) {
    currentCameraWith([&](cCameraBase& c) { setAngles(c, c.angleX, c.angleY, angle); });
}

// ---- pointing and following ----

void cameraPointAtSmooth(int n, float x, float y, float z, float speed) {
    withAny(n, [&](cCameraBase& c) { pointAt(c, x, y, z, speed); });
}

// Speed 1 puts the whole weight on the target, so the camera turns there in one call.
void cameraPointAt(int n, float x, float y, float z) { cameraPointAtSmooth(n, x, y, z, 1.0f); }
void currentCameraPointAt(float x, float y, float z) { cameraPointAt(cameraState.currentCamera, x, y, z); }

void cameraFollow(int n, float x, float y, float z, float angle, float distance, float height, float smoothing) {
    cameraWith(n, [&](cCameraBase& c) {
        // No smoothing at all jumps straight there instead of dividing by zero.
        const float smooth = smoothing > 0.0f ? smoothing : 1.0f;
        const float a = angle * kRadiansPerDegree;
        // The wanted place lies behind the target as seen along angle: target at the origin, angle
        // 0, distance 10 and height 5 give (0, 5, -10).
        const Vec3 wanted(x - std::sin(a) * distance, y + height, z - std::cos(a) * distance);
        const Vec3 from = c.position;
        const float u = wanted.x - from.x, w = wanted.z - from.z;
        const float b = std::atan2(u, w);
        // Each call covers one part in smooth of the remaining way. From (0, 0, -30) to (0, 5,
        // -10) with smoothing 4, s is 5 and the new position is (0, 1.25, -25).
        const float s = std::sqrt(u * u + w * w) / smooth;
        const Vec3 now(from.x + std::sin(b) * s, from.y + (wanted.y - from.y) / smooth, from.z + std::cos(b) * s);
        const float heading = std::atan2(x - now.x, z - now.z) * kDegreesPerRadian;
        const float v = c.angleY;
        float d = heading - v;
        // Takes the short way round: heading 10 with the camera at 350 gives -340, which becomes
        // 20.
        if (d < -180.0f) d = heading + 360.0f - v;
        if (d > 180.0f) d = heading - (v + 360.0f);
        c.position = now;
        // Two thirds of the difference is turned per call, so 350 with a difference of 20 goes to
        // about 363.3 and wraps to 3.3. The X and Z angles are left as they are.
        c.angleY = wrapDegrees(v + d / 1.5f);
        c.update();
        followTarget = wanted;
    });
}

void currentCameraFollow(float x, float y, float z, float angle, float distance, float height, float smoothing) {
    if (cameraState.currentCamera < 0) return;
    cameraFollow(cameraState.currentCamera, x, y, z, angle, distance, height, smoothing);
}

const Vec3& cameraFollowTarget() { return followTarget; }
void cameraAutoOn() { cameraState.autoPlacement = 1; }
void cameraAutoOff() { cameraState.autoPlacement = 0; }

void cameraAutoPlace(float x, float y, float z, float size) {
    // Handled before the autoPlacement test, so a pending backdrop is switched on once even when
    // automatic placement is off.
    if (cameraState.placementPending) {
        cameraState.placementPending = 0;
        currentCameraBackdropOn();
    }
    if (!cameraState.autoPlacement) return;
    currentCameraWith([&](cCameraBase& c) {
        // Half the size above the point and three sizes in front, but never beyond z = -2: size 10
        // at the origin gives (0, 5, -30), while size 0.1 would give z = -0.3 and is held at -2.
        c.position = Vec3(x, y + size * 0.5f, std::min(z - size * 3.0f, -2.0f));
        const Vec3 a = pointAtAngles(c.position, x, y, z);
        c.angleX = a.x;
        c.angleY = a.y;
        c.angleZ = a.z;
        c.update();
    });
}

// ---- rotation about the camera's axes ----

void currentCameraTurnPlus(float angle) { turnCurrent(mat4RotationY, angle); }
void currentCameraTurnMinus(float angle) { turnCurrent(mat4RotationY, -angle); }
void currentCameraPitchPlus(float angle) { turnCurrent(mat4RotationX, angle); }
void currentCameraPitchMinus(float angle) { turnCurrent(mat4RotationX, -angle); }
void currentCameraRollPlus(float angle) { turnCurrent(mat4RotationZ, angle); }
void currentCameraRollMinus(float angle) { turnCurrent(mat4RotationZ, -angle); }

// ---- custom orientation ----

void cameraUseCustomRotation(int n) {
    // Uses the orientation matrix as it already stands; unlike a turn, this does not seed it from
    // the view.
    withAny(n, [](cCameraBase& c) {
        c.useOrientation = 1;
        c.update();
    });
}

void currentCameraFromObject(int object) {
    objectRecord* o = objectGet(object);
    // Recorded before the camera is looked up, so it tells which object was asked for and found,
    // not that a camera took it over.
    lastCopiedObject = o ? object : 0;
    if (!o) return;
    currentCameraWith([&](cCameraBase& c) {
        c.look = o->look;
        c.up = o->up;
        c.right = o->right;
        c.angleX = o->angles.x;
        c.angleY = o->angles.y;
        c.angleZ = o->angles.z;
        c.useOrientation = o->freeRotation;
        // A view matrix goes from world to camera, the opposite of an object's rotation, so the
        // inverse is stored. A matrix without an inverse leaves the identity instead. The camera's
        // position is not touched.
        if (!mat4Inverse(c.orientation, nullptr, o->freeRotationMatrix)) mat4Identity(c.orientation);
        c.rotationOrderXYZ = 1;
        c.update();
    });
}

int cameraLastCopiedObject() { return lastCopiedObject; }

// ---- reading ----

float currentCameraPositionX() { return readCurrent([](const cCameraBase& c) { return c.position.x; }); }
float currentCameraPositionY() { return readCurrent([](const cCameraBase& c) { return c.position.y; }); }
float currentCameraPositionZ() { return readCurrent([](const cCameraBase& c) { return c.position.z; }); }
float currentCameraAngleX() { return readCurrent([](const cCameraBase& c) { return c.angleX; }); }
float currentCameraAngleY() { return readCurrent([](const cCameraBase& c) { return c.angleY; }); }
float currentCameraAngleZ() { return readCurrent([](const cCameraBase& c) { return c.angleZ; }); }
float cameraPositionX(int n) { return readCamera(n, [](const cCameraBase& c) { return c.position.x; }); }
float cameraPositionY(int n) { return readCamera(n, [](const cCameraBase& c) { return c.position.y; }); }
float cameraPositionZ(int n) { return readCamera(n, [](const cCameraBase& c) { return c.position.z; }); }
float cameraAngleY(int n) { return readCamera(n, [](const cCameraBase& c) { return c.angleY; }); }
float cameraLookX(int n) { return readCamera(n, [](const cCameraBase& c) { return c.look.x; }); }
float cameraLookY(int n) { return readCamera(n, [](const cCameraBase& c) { return c.look.y; }); }
float cameraLookZ(int n) { return readCamera(n, [](const cCameraBase& c) { return c.look.z; }); }

void cameraLookVector(Vec3& out, int n) {
    cameraWith(n, [&](cCameraBase& c) { out = c.look; });
}

void cameraRightVector(Vec3& out, int n) {
    cameraWith(n, [&](cCameraBase& c) { out = c.right; });
}

void cameraPositionVector(Vec3& out, int n) {
    cameraWith(n, [&](cCameraBase& c) { out = c.position; });
}

void currentCameraLook(Vec3& out) { cameraLookVector(out, cameraState.currentCamera); }
void currentCameraPosition(Vec3& out) { cameraPositionVector(out, cameraState.currentCamera); }
void currentCameraRight(Vec3& out) { cameraRightVector(out, cameraState.currentCamera); }

void currentCameraUp(Vec3& out) {
    currentCameraWith([&](cCameraBase& c) { out = c.up; });
}

void currentCameraViewMatrix(Mat4& out) {
    // This is the matrix of the last update, so a cameraMovePosition since then does not show in
    // it yet, although the position getters already return the new place.
    currentCameraWith([&](cCameraBase& c) { out = c.view; });
}
