// Collision settings of objects, the pair tests with their push-out vector, the collision
// commands with their memory of the last contact, ray tests and the result getters.
#pragma once

#include <cstdint>

#include "engine3d/core/object_record.h"

// The engine's last ray test against an object's triangles.
struct rayHitRecord {
    uint8_t hit = 0;
    int32_t limb = 0;
    int32_t boneLimb = -1;           // limb of the bone owning the triangle's first vertex
    int32_t vertexIndex[3] = {};
    Vec3 vertexPosition[3];          // mesh space
    Vec3 hitPoint;                   // world space
    Vec3 unused[2];                  // always zero
};
extern rayHitRecord rayHitResult;
const rayHitRecord* rayHitResultsAddress();

// Results of the static collision list; only its first flag and its contact point are read.
struct collisionResultRecord {
    uint8_t flag = 0;
    float values[6] = {};
    Vec3 contact;
    float values2[2] = {};
    int32_t hitValue = 0;
    uint8_t hitFlag = 0;
};
extern collisionResultRecord collisionResults;
const collisionResultRecord* collisionResultsAddress();

extern Vec3 collisionPush;
extern Vec3 staticPush;
extern Vec3 staticLineStop;

// The box, mesh-box and static-list tests of the engine services; none answers no contact.
struct collisionTestHooks {
    int (*boxCollisionPair)(objectRecord* a, objectRecord* b) = nullptr;
    int (*meshBoxCollision)(const boundsRecord& a, const boundsRecord& b, const Mat4& worldA, const Mat4& worldB,
                            const Vec3& positionA, const Vec3& positionB) = nullptr;
    void (*staticListAdd)(int group, float x1, float y1, float z1, float x2, float y2, float z2) = nullptr;
    void (*staticListFree)() = nullptr;
    int (*staticListBoxTest)(float x1, float y1, float z1, float x2, float y2, float z2) = nullptr;
    int (*staticListLineTest)(float x1, float y1, float z1, float x2, float y2, float z2) = nullptr;
};
extern collisionTestHooks collisionTests;

// Settings.
void objectCollisionOn(objectRecord* o);
void objectCollisionOff(objectRecord* o);
void objectCollisionSphere(objectRecord* o);
void objectCollisionBox(objectRecord* o);
void objectCollisionPolygons(objectRecord* o);
void objectSetCollisionBox(objectRecord* o, int mode, float x1, float y1, float z1, float x2, float y2, float z2);
void objectClearCollisionBox(objectRecord* o);
void objectSetCollisionCube(objectRecord* o, float s);
void objectSetCollisionRadius(objectRecord* o, float r);
void objectSetCollisionSize(objectRecord* o, float r);
void k3dCollisionOn();
void k3dCollisionOff();
bool collisionSwitch();

// Tests and commands.
int objectPairCollision(objectRecord* a, objectRecord* b, int bNumber);
int objectCollide(objectRecord* a, int m, objectRecord* b);
int objectCollideNumbers(int n, int m);
int objectCollisionOnce(int n, int m);
int limbCollision(int limbFilter, int n, int m, int limbChoice);
int limbCollisionCommand(int n, int limbFilter, int m, int limbChoice);
bool rayIntersectObject(objectRecord* o, float& distance, float x1, float y1, float z1, float x2, float y2, float z2);
float objectRayDistance(objectRecord* o, float x1, float y1, float z1, float x2, float y2, float z2);
int boxCollisionTest(objectRecord* a, objectRecord* b);
float sphereOverlapDepth(const Vec3& c1, float r1, const Vec3& c2, float r2);
// Each box is a position with its minimum and maximum offsets; touching counts.
bool boxesOverlap(const Vec3& positionA, const Vec3& minA, const Vec3& maxA, const Vec3& positionB,
                  const Vec3& minB, const Vec3& maxB);
bool rayTriangleWithin(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin, const Vec3& direction,
                       float limit);
bool meshSweepHit(const K3D::cMesh* mesh, const Vec3& direction, const Vec3& point, const Vec3& extents);

void staticBoxAdd(int group, float x1, float y1, float z1, float x2, float y2, float z2);
void staticBoxesClear();
int staticBoxCollision(float x1, float y1, float z1, float x2, float y2, float z2);
int staticLineCollision(float x1, float y1, float z1, float x2, float y2, float z2);

// Getters.
float staticLineStopX();
float staticLineStopY();
float staticLineStopZ();
float collisionX();
float collisionY();
float collisionZ();
int collisionHitFlag();
int collisionHitValue();
// n = 1..8: the six floats, then the two after the contact point; 0 for another n.
float collisionValue(int n);
float collisionPushX();
float collisionPushY();
float collisionPushZ();
int rayHitFlag();
int rayHitValue();
void collisionHitVector(Vec3& out);
inline float collisionValue1() { return collisionValue(1); }
inline float collisionValue2() { return collisionValue(2); }
inline float collisionValue3() { return collisionValue(3); }
inline float collisionValue4() { return collisionValue(4); }
inline float collisionValue5() { return collisionValue(5); }
inline float collisionValue6() { return collisionValue(6); }
inline float collisionValue7() { return collisionValue(7); }
inline float collisionValue8() { return collisionValue(8); }
