// Picking, projection, collision commands and object queries.
#include "engine3d/core/object_queries.h"

#include <cmath>

#include "engine3d/core/bounds.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/collision.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"

// Turns screen points into rays and world points into pixels through the current camera, and
// answers or changes object state by number. Picking builds one ray, tests the accepted objects
// and keeps the nearest hit in the shared pickResults, which the pickHit functions read
// afterwards. Code that tests geometry calls objectUpdateMatrix first, so rays meet the object's
// present placement. Commands that need an object's own frame tree look it up with objectGetOwn
// and do nothing for an instance, while most plain queries accept either. Camera access goes
// through this replaceable hook.
bool (*currentCameraView)(cameraView& out) = cameraCurrentView;

namespace {

// A hit in pickAmong replaces the whole record, and a miss leaves the previous one standing.
// pickVector writes only object and vector, so distance and limb then still belong to the last
// hit.
pickResultRecord pickResults;

bool camera(cameraView& out) { return currentCameraView && currentCameraView(out); }

// The ray from the camera through a screen point: origin and unit direction.
bool pickRay(int screenX, int screenY, Vec3& origin, Vec3& direction) {
    cameraView c;
    // The size check also protects the divisions by half the width and height below.
    if (!camera(c) || c.viewportWidth <= 0 || c.viewportHeight <= 0) return false;
    Mat4 inverseProjection, inverseView;
    if (!mat4Inverse(inverseProjection, nullptr, c.projection) || !mat4Inverse(inverseView, nullptr, c.view))
        return false;
    const float hw = c.viewportWidth / 2.0f, hh = c.viewportHeight / 2.0f;
    // Maps the pixel to -1..1 with y pointing up, at the far depth of 1. In an 800 by 600 viewport
    // at 0, 0 the pixel 400, 300 gives (0, 0, 1) and the pixel 0, 0 gives (-1, 1, 1).
    const Vec3 ndc((screenX - c.viewportX - hw) / hw, (hh + c.viewportY - screenY) / hh, 1.0f);
    Vec3 eye, world;
    // The projection is undone first and the view second, the reverse of the order in which a
    // world point is projected.
    vec3TransformCoord(eye, ndc, inverseProjection);
    vec3TransformCoord(world, eye, inverseView);
    origin = c.position;
    vec3Normalize(direction, world - c.position);
    return !(direction == Vec3());
}

template <typename Accept>
int pickAmong(int screenX, int screenY, Accept accept) {
    Vec3 origin, direction;
    if (!pickRay(screenX, screenY, origin, direction)) return 0;
    const Vec3 end = origin + direction * kPickReach;
    float best = 999999.9f;
    int hit = 0, limb = 0;
    // Iterates over a copy, so a change to the number list during the loop cannot invalidate it.
    for (int number : std::vector<int32_t>(k3dTables.objectNumbers)) {
        objectRecord* o = objectGet(number);
        if (!o || !accept(number, o)) continue;
        objectUpdateMatrix(o);
        float d = objectRayDistance(o, origin.x, origin.y, origin.z, end.x, end.y, end.z);
        // A distance of 0 counts as a miss. The comparison is strict, so of two equally near
        // objects the one listed first wins.
        if (d > 0.0f && d < best) {
            best = d;
            hit = number;
            // Taken at once, since rayHitResult is shared and the next object's test may replace
            // it.
            limb = rayHitResult.limb;
        }
    }
    // The vector is the offset from the camera to the hit, not a world position: distance 10 along
    // (0, 0, 1) stores (0, 0, 10).
    if (hit) pickResults = {hit, best, direction * best, limb};
    return hit;
}

// Runs the action only for an object with its own root frame; instances and unknown numbers are
// passed over silently.
template <typename Act>
void withOwn(int object, Act act) {
    if (objectRecord* o = objectGetOwn(object)) act(o);
}

float scaleAxis(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// The address stays the same for the life of the program, while the contents change with later
// picks.
const pickResultRecord* pickResultsAddress() { return &pickResults; }

bool projectToScreen(float x, float y, float z, int& screenX, int& screenY) {
    cameraView c;
    if (!camera(c)) return false;
    const float w = static_cast<float>(engineSettings.screenWidth), h = static_cast<float>(engineSettings.screenHeight);
    if (w <= 0 || h <= 0) return false;
    Vec4 p;
    vec3Transform(p, Vec3(x, y, z), c.view * c.projection);
    // A w of zero has no screen point and would divide by zero below.
    if (p.w == 0.0f) return false;
    const int sx = static_cast<int>(w * 0.5f * (p.x / p.w + 1.0f));
    const int sy = static_cast<int>(h * 0.5f * (1.0f - p.y / p.w));
    // The point is first placed on the full screen and then scaled into the viewport. On a screen
    // 800 wide with a viewport 400 wide at x 100, a centred point gives sx 400 and ends at 100 +
    // 200 = 300.
    screenX = c.viewportX + static_cast<int>(sx * c.viewportWidth / w);
    screenY = c.viewportY + static_cast<int>(sy * c.viewportHeight / h);
    return true;
}

bool objectScreenPosition(objectRecord* o, int& x, int& y) {
    return o && projectToScreen(o->position.x, o->position.y, o->position.z, x, y);
}

int objectScreenX(int object) {
    int x = 0, y = 0;
    // 0 stands for failure as well as for a real column 0; objectScreenPosition tells the two
    // apart.
    return objectScreenPosition(objectGet(object), x, y) ? x : 0;
}

int objectScreenY(int object) {
    int x = 0, y = 0;
    return objectScreenPosition(objectGet(object), x, y) ? y : 0;
}

void frustumFromMatrix(std::array<Plane, 6>& planes, const Mat4& m) {
    // With row vectors, each clip coordinate is the dot product of the point with a matrix column,
    // so the planes are built from columns.
    auto column = [&](int c) { return Plane(m(0, c), m(1, c), m(2, c), m(3, c)); };
    const Plane c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    auto combine = [](const Plane& a, const Plane& b, float s) {
        return Plane(a.a + s * b.a, a.b + s * b.b, a.c + s * b.c, a.d + s * b.d);
    };
    // Each plane is one clip condition written as a value of at least 0: x >= -w gives c3 + c0,
    // and x <= w gives c3 - c0. Depth runs from 0 to w, so the near plane is c2 alone. The normals
    // therefore point inwards.
    planes = {combine(c3, c0, 1), combine(c3, c0, -1), combine(c3, c1, -1), combine(c3, c1, 1), c2,
              combine(c3, c2, -1)};
    for (Plane& p : planes) {
        const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        // Dividing by the normal's length makes planeDistance a true distance that can be compared
        // with a radius. A plane without a normal becomes all zeros and rejects no sphere of
        // non-negative radius.
        p = length == 0.0f ? Plane(0, 0, 0, 0) : Plane(p.a / length, p.b / length, p.c / length, p.d / length);
    }
}

float planeDistance(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

// Rejects a sphere only when it lies wholly behind a single plane: with radius 2, a distance of
// -1.5 passes and -2.5 fails. Near a corner it can accept a sphere that is just outside.
bool sphereInFrustum(const std::array<Plane, 6>& planes, const Vec3& point, float radius) {
    for (const Plane& p : planes)
        if (planeDistance(p, point) < -radius) return false;
    return true;
}

int objectInScreen(int object) {
    objectRecord* o = objectGet(object);
    cameraView c;
    if (!o || !camera(c)) return 0;
    std::array<Plane, 6> planes;
    frustumFromMatrix(planes, c.view * c.projection);
    // Uses the scaledRadius that objectScale maintains. The visible flag plays no part, so a
    // hidden object can still answer 1.
    return sphereInFrustum(planes, o->bounds.centre + o->position, o->bounds.scaledRadius) ? 1 : 0;
}

// Both ends of the number range are included. Unlike pickObjectAny, this does not look at visible,
// cameraLocked or notPickable.
int pickObjectAt(int screenX, int screenY, int first, int last) {
    return pickAmong(screenX, screenY, [&](int number, objectRecord*) { return number >= first && number <= last; });
}

int pickObject(int screenX, int screenY, int first, int last) { return pickObjectAt(screenX, screenY, first, last); }

int pickObjectAny(int screenX, int screenY) {
    return pickAmong(screenX, screenY, [](int, objectRecord* o) {
        return o->visible && !o->cameraLocked && !o->notPickable;
    });
}

void pickVector(int screenX, int screenY, float distance) {
    Vec3 origin, direction;
    if (!pickRay(screenX, screenY, origin, direction)) return;
    pickResults.object = 0;
    // Gives the offset from the camera to a point at this distance under the pixel, without
    // testing any object.
    pickResults.vector = direction * distance;
}

float pickHitDistance() { return pickResults.distance; }
float pickHitX() { return pickResults.vector.x; }
float pickHitY() { return pickResults.vector.y; }
float pickHitZ() { return pickResults.vector.z; }

float objectIntersect(int object, float x1, float y1, float z1, float x2, float y2, float z2) {
    objectRecord* o = objectGet(object);
    if (!o) return 0.0f;
    objectUpdateMatrix(o);
    const float d = objectRayDistance(o, x1, y1, z1, x2, y2, z2);
    // A hit beyond the end of the segment counts as none: on a segment 10 long, a distance of 7 is
    // returned and 12 becomes 0. objectIntersectRecord leaves out this cut-off.
    return d > vec3Length(Vec3(x2 - x1, y2 - y1, z2 - z1)) ? 0.0f : d;
}

float objectIntersectRecord(objectRecord* o, float x1, float y1, float z1, float x2, float y2, float z2) {
    if (!o) return 0.0f;
    objectUpdateMatrix(o);
    return objectRayDistance(o, x1, y1, z1, x2, y2, z2);
}

// These wrappers take a number and pass the record to the overload of the same name.
void objectCollisionOn(int object) { withOwn(object, [](objectRecord* o) { objectCollisionOn(o); }); }
void objectCollisionOff(int object) { withOwn(object, [](objectRecord* o) { objectCollisionOff(o); }); }
void objectCollisionSphere(int object) { withOwn(object, [](objectRecord* o) { objectCollisionSphere(o); }); }
void objectCollisionBox(int object) { withOwn(object, [](objectRecord* o) { objectCollisionBox(o); }); }
void objectCollisionPolygons(int object) { withOwn(object, [](objectRecord* o) { objectCollisionPolygons(o); }); }
void objectSetCollisionRadius(int object, float r) {
    withOwn(object, [r](objectRecord* o) { objectSetCollisionRadius(o, r); });
}
void objectSetCollisionSize(int object, float r) {
    withOwn(object, [r](objectRecord* o) { objectSetCollisionSize(o, r); });
}
int objectCollision(int object, int other) { return objectCollideNumbers(object, other); }
// The first object must have its own root frame; otherwise the answer is 0 and objectCollisionOnce
// is not called.
int objectCollisionStart(int object, int other) { return objectGetOwn(object) ? objectCollisionOnce(object, other) : 0; }

float objectSize(int object, int scaled, int axis) {
    objectRecord* o = objectGet(object);
    if (!o || axis < 0 || axis > 2) return 0.0f;
    // An instance has no geometry of its own, so the box comes from the object it refers to, while
    // the pivot and scale used below are the instance's own.
    const objectRecord* boundsOf = o->rootFrame ? o : o->instanceOf;
    if (!boundsOf) return 0.0f;
    Vec3 size = boundsOf->bounds.boxMax - boundsOf->bounds.boxMin;
    if (o->usePivot) vec3TransformCoord(size, size, o->pivotMatrix);
    float s = scaleAxis(size, axis);
    if (scaled) s *= scaleAxis(o->scale, axis);
    // A pivot can turn an extent negative. A 2 by 4 by 6 box with a pivot of 90 degrees about y
    // becomes (6, 4, -2) and is reported as 6, 4, 2.
    return std::fabs(s);
}

float objectSizeX(int object, int scaled) { return objectSize(object, scaled, 0); }
float objectSizeY(int object, int scaled) { return objectSize(object, scaled, 1); }
float objectSizeZ(int object, int scaled) { return objectSize(object, scaled, 2); }

float objectRadius(int object, int scaled) {
    objectRecord* o = objectGet(object);
    if (!o) return 0.0f;
    // Scales by the mean of the three axes, and only when scaled is exactly 1. A radius of 10 with
    // scale 2, 1, 1 gives about 13.3, whereas objectScale stores 20 in scaledRadius from the
    // largest axis.
    return scaled == 1 ? o->bounds.radius * (o->scale.x + o->scale.y + o->scale.z) / 3.0f : o->bounds.radius;
}

float objectBoundingRadius(int object) { return objectRadius(object, 0); }

float objectScaledRadiusOf(int object) {
    objectRecord* o = objectGet(object);
    return o ? o->bounds.scaledRadius : 0.0f;
}

void objectExclude(int object) {
    if (objectRecord* o = objectGet(object)) {
        o->excluded = 1;
        // The flag also reaches the object behind an instance, so excluding one instance excludes
        // its original too; objectInclude undoes both.
        if (o->instanceOf) o->instanceOf->excluded = 1;
    }
}

void objectInclude(int object) {
    if (objectRecord* o = objectGet(object)) {
        o->excluded = 0;
        if (o->instanceOf) o->instanceOf->excluded = 0;
    }
}

int objectVisible(int object) {
    objectRecord* o = objectGet(object);
    return o && o->visible == 1 ? 1 : 0;
}

void objectSetVisible(int object, int on) {
    if (objectRecord* o = objectGet(object)) o->visible = on ? 1 : 0;
}
void objectHide(int object) { objectSetVisible(object, 0); }
void objectShow(int object) { objectSetVisible(object, 1); }

float objectScaleX(int object) { return objectGet(object) ? objectGet(object)->scale.x : 0.0f; }
float objectScaleY(int object) { return objectGet(object) ? objectGet(object)->scale.y : 0.0f; }
float objectScaleZ(int object) { return objectGet(object) ? objectGet(object)->scale.z : 0.0f; }

void objectUpdateBounds(int object) {
    if (objectRecord* o = objectGetOwn(object)) objectComputeBounds(o);
}

// Only types 1 and 5 are answered; any other type gives 0.
int k3dStatistic(int type) {
    if (type == 1) return engineSettings.trianglesDrawn;
    if (type == 5) return engineSettings.drawCounter;
    return 0;
}

void objectSetFreeRotation(objectRecord* o, bool on) {
    if (!o) return;
    if (on) {
        // Seeds only when the mode was off, so switching it on twice keeps the turns gathered so
        // far. rotationMatrix is taken as it stands and must already be current, as it is not
        // rebuilt here.
        if (!o->freeRotation) o->freeRotationMatrix = o->rotationMatrix;
        o->angles = matrixToEuler(o->freeRotationMatrix);
    }
    o->freeRotation = on ? 1 : 0;
}

void objectFixPivot(int object) {
    objectRecord* o = objectGetOwn(object);
    if (!o) return;
    objectTakeRotation(o);
    // Folds the current rotation into the pivot, after any earlier pivot. This has to happen
    // before the angles and rotationMatrix are cleared below. An object turned 90 degrees about y
    // keeps its look but reads angles 0, 0, 0 afterwards.
    o->pivotMatrix = o->usePivot ? o->pivotMatrix * o->rotationMatrix : o->rotationMatrix;
    o->usePivot = 1;
    o->angles = Vec3();
    o->freeRotation = 0;
    mat4Identity(o->rotationMatrix);
    objectUpdateDirections(o);
    objectUpdateMatrix(o);
}

// Takes over rotation, scale and directions, but not position or glue. Both objects need their own
// root frame, and the pivot is copied only when copyPivot is exactly 1.
void objectCopyTransform(int object, int source, int copyPivot) {
    objectRecord* o = objectGetOwn(object);
    objectRecord* s = objectGetOwn(source);
    if (!o || !s || o == s) return;
    o->freeRotation = s->freeRotation;
    o->freeRotationMatrix = s->freeRotationMatrix;
    o->rotationMatrix = s->rotationMatrix;
    o->rotationX = s->rotationX;
    o->rotationY = s->rotationY;
    o->rotationZ = s->rotationZ;
    o->angles = s->angles;
    o->scale = s->scale;
    // Copied along with the rotation, so the directions match without a call to
    // objectUpdateDirections.
    o->look = s->look;
    o->up = s->up;
    o->right = s->right;
    if (copyPivot == 1) {
        o->usePivot = s->usePivot;
        o->pivotMatrix = s->pivotMatrix;
    }
    objectUpdateMatrix(o);
}

void objectSetWorldMatrix(int object, const Mat4& matrix) {
    if (objectRecord* o = objectGet(object)) {
        // The matrix is given, not derived from position, angles and scale, so objectUpdateMatrix
        // is not called here.
        o->worldMatrix = matrix;
        o->lockedMatrix = 1;
    }
}

namespace {

// At most steps turns added or taken away; 0 when that does not suffice.
float wrapSteps(float a, int steps) {
    // The range is tested before each turn: 730 goes to 370 and then 10, and -30 goes to 330. A
    // NaN never falls in the range and ends as 0.
    for (int i = 0; i < steps; ++i) {
        if (a >= 0.0f && a < 360.0f) return a;
        a += a < 0.0f ? 360.0f : -360.0f;
    }
    return 0.0f;
}

}  // namespace

float angleWrap(float degrees) {
    const float whole = std::trunc(degrees);
    // Whole turns are removed in one go, leaving little for the loop: 1000.5 loses 720 and gives
    // 280.5, while -400 becomes -40 and then 320.
    return wrapSteps(degrees - std::trunc(whole / 360.0f) * 360.0f, 10000);
}

// Without that reduction, a large angle runs out of steps: 100000 gives 0 here but 280 from
// angleWrap.
float angleWrap100(float degrees) { return wrapSteps(degrees, 100); }

void objectGlue(int object, int target, int limb) {
    objectRecord* o = objectGetOwn(object);
    // limbExists wants a target with its own frames and a limb of 0 or more, so an instance as
    // target or a negative limb leaves the object unchanged.
    if (!o || !limbExists(target, limb)) return;
    o->glued = 1;
    o->glueObject = target;
    o->glueLimb = limb;
    objectUpdateMatrix(o);
}

void objectGlueToLimb(int object, int target, int limb) { objectGlue(object, target, limb); }

void objectUnglue(int object) {
    objectRecord* o = objectGetOwn(object);
    if (!o) return;
    if (o->glueObject >= 1) {
        if (objectRecord* target = objectGet(o->glueObject)) {
            // A negative glueLimb names the same limb in its position-only form, so the magnitude
            // is the index.
            const int limb = std::abs(o->glueLimb);
            if (limb < static_cast<int>(target->frames.size())) {
                const Mat4& w = target->frames[limb]->limbWorldMatrix;
                // Keeps the object at the limb's place once it is free; only the position is taken
                // over, not the limb's rotation. It must be read before the glue fields are
                // cleared. If the target or limb is gone, the old position stays.
                o->position = Vec3(w(3, 0), w(3, 1), w(3, 2));
            }
        }
    }
    o->glued = 0;
    o->glueObject = 0;
    o->glueLimb = 0;
    objectUpdateMatrix(o);
}
