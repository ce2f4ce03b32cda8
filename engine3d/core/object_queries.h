// Picking, screen projection, numbered collision commands, object queries and the transform
// routines other commands share.
#pragma once

#include <array>

#include "engine3d/core/maths_vector.h"
#include "engine3d/core/object_record.h"

// The current camera as picking and projection read it; the camera table fills it.
struct cameraView {
    Vec3 position;
    Mat4 view;
    Mat4 projection;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
};
// False when there is no current camera; the camera table answers it.
extern bool (*currentCameraView)(cameraView& out);

struct pickResultRecord {
    int32_t object = 0;
    float distance = 0.0f;
    Vec3 vector;
    int32_t limb = 0;  // limb of the object that the ray hit
};
const pickResultRecord* pickResultsAddress();

// How far a pick ray reaches from the camera.
constexpr float kPickReach = 3000.0f;

// False without a camera (outputs untouched).
bool projectToScreen(float x, float y, float z, int& screenX, int& screenY);
bool objectScreenPosition(objectRecord* object, int& x, int& y);
int objectScreenX(int object);
int objectScreenY(int object);
int objectInScreen(int object);
// Left, right, top, bottom, near, far from a view-projection matrix, normalised.
void frustumFromMatrix(std::array<Plane, 6>& planes, const Mat4& m);
float planeDistance(const Plane& plane, const Vec3& point);
bool sphereInFrustum(const std::array<Plane, 6>& planes, const Vec3& point, float radius);

int pickObjectAt(int screenX, int screenY, int first, int last);
int pickObject(int screenX, int screenY, int first, int last);
int pickObjectAny(int screenX, int screenY);
void pickVector(int screenX, int screenY, float distance);
float pickHitDistance();
float pickHitX();
float pickHitY();
float pickHitZ();

float objectIntersect(int object, float x1, float y1, float z1, float x2, float y2, float z2);
float objectIntersectRecord(objectRecord* object, float x1, float y1, float z1, float x2, float y2, float z2);

void objectCollisionOn(int object);
void objectCollisionOff(int object);
void objectCollisionSphere(int object);
void objectCollisionBox(int object);
void objectCollisionPolygons(int object);
void objectSetCollisionRadius(int object, float radius);
void objectSetCollisionSize(int object, float radius);
// 0 unless the global switch is on; other 0 tests against every object.
int objectCollision(int object, int other);
int objectCollisionStart(int object, int other);

float objectSize(int object, int scaled, int axis);
float objectSizeX(int object, int scaled);
float objectSizeY(int object, int scaled);
float objectSizeZ(int object, int scaled);
float objectRadius(int object, int scaled);
float objectBoundingRadius(int object);
float objectScaledRadiusOf(int object);
void objectExclude(int object);
void objectInclude(int object);
int objectVisible(int object);
void objectHide(int object);
void objectShow(int object);
void objectSetVisible(int object, int on);
float objectScaleX(int object);
float objectScaleY(int object);
float objectScaleZ(int object);
void objectUpdateBounds(int object);
int k3dStatistic(int type);

void objectSetFreeRotation(objectRecord* object, bool on);
void objectFixPivot(int object);
void objectCopyTransform(int object, int source, int copyPivot);
void objectSetWorldMatrix(int object, const Mat4& matrix);
float angleWrap(float degrees);
float angleWrap100(float degrees);
void objectGlue(int object, int target, int limb);
void objectGlueToLimb(int object, int target, int limb);
void objectUnglue(int object);
