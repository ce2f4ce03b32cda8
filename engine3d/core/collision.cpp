// Collision settings, pair tests, collision commands and ray tests.
#include "engine3d/core/collision.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_table.h"

// Tests objects, limbs, rays and static boxes for contact and leaves the details in globals that
// the getters at the end read back. objectCollide chooses the pairs, objectPairCollision picks a
// sphere, box or polygon test from the two collision types, and the polygon test is itself built
// on rayIntersectObject. Box tests and the static boxes run through function pointers in
// collisionTests; where one is not set, the test reports no hit. The globals hold only the latest
// results, so read them before running another test.
rayHitRecord rayHitResult;
collisionResultRecord collisionResults;
// Set by sphereTest, zeroed before a box test, and replaced by the combined push when
// objectCollide tests against all objects.
Vec3 collisionPush;
Vec3 staticPush;
Vec3 staticLineStop;
collisionTestHooks collisionTests;

namespace {

constexpr int32_t kLineList = 2;
constexpr float kDiagonal = 0.6f;

// Accepts null, so the result of objectGet can be passed straight in.
bool takesPart(const objectRecord* o) { return o && o->bounds.collisionOn && !o->excluded; }

// A sphere has one radius, so uneven scaling is averaged: a scale of 1, 2, 3 counts as 2.
float meanScale(const objectRecord* o) { return (o->scale.x + o->scale.y + o->scale.z) / 3.0f; }

int sphereTest(objectRecord* a, objectRecord* b, int bNumber) {
    // Both centres are refreshed before use; worldCentre is an offset that is added to the
    // object's position.
    objectWorldCentre(a);
    objectWorldCentre(b);
    Vec3 ca = a->position + a->bounds.worldCentre, cb = b->position + b->bounds.worldCentre;
    float depth = sphereOverlapDepth(ca, a->bounds.radius * meanScale(a), cb, b->bounds.radius * meanScale(b));
    // Spheres that only touch do not count as a hit, and collisionPush then keeps its earlier
    // value.
    if (depth <= 0.0f) return 0;
    Vec3 along;
    vec3Normalize(along, cb - ca);
    // The push points from A towards B and is as long as the overlap.
    collisionPush = along * depth;
    return bNumber;
}

// Five segments through B's position against A's triangles.
int polygonTest(objectRecord* a, objectRecord* b, int bNumber) {
    // The box test screens out distant pairs before the costlier rays. It also sets collisionPush,
    // and without the box hook no polygon hit can be reported.
    if (boxCollisionTest(a, b) <= 0) return 0;
    // With a radius of 10, e is 6: the diagonals end 6 away on each axis, about 10.4 in a straight
    // line, close to the reach of the three axis segments.
    float d = b->bounds.radius, e = kDiagonal * d;
    const Vec3& p = b->position;
    struct Segment {
        Vec3 from, to;
        float length;
    } segments[] = {
        {{p.x, p.y - d, p.z}, {p.x, p.y + d, p.z}, 2 * d},
        {{p.x, p.y, p.z - d}, {p.x, p.y, p.z + d}, 2 * d},
        {{p.x - d, p.y, p.z}, {p.x + d, p.y, p.z}, 2 * d},
        {{p.x - e, p.y - e, p.z - e}, {p.x + e, p.y + e, p.z + e}, 2 * e},
        {{p.x - e, p.y - e, p.z + e}, {p.x + e, p.y + e, p.z - e}, 2 * e},
    };
    for (const Segment& s : segments) {
        float distance = 0.0f;
        // The ray test does not stop at the end point, so its distance has to be compared with the
        // segment's length.
        if (rayIntersectObject(a, distance, s.from.x, s.from.y, s.from.z, s.to.x, s.to.y, s.to.z) &&
            distance <= s.length)
            return bNumber;
    }
    return 0;
}

// A custom box on A bypasses both collision types. The hook's own result is passed on instead of
// bNumber, so callers must test its sign rather than read it as an object number.
int customOrPair(objectRecord* a, objectRecord* b, int bNumber) {
    if (a->bounds.customBox) {
        collisionPush = Vec3();
        return collisionTests.boxCollisionPair ? collisionTests.boxCollisionPair(a, b) : 0;
    }
    return objectPairCollision(a, b, bNumber);
}

// The frame of a limb that carries a mesh, or none.
frameRecord* meshLimb(objectRecord* master, size_t i) {
    return i < master->frames.size() && master->frames[i] && master->frames[i]->mesh ? master->frames[i] : nullptr;
}

// An instance without a frame tree of its own borrows the frames of the object it was made from.
objectRecord* masterOf(objectRecord* o) { return o->instanceOf && !o->rootFrame ? o->instanceOf : o; }

// Triangle t's index triple, or false when the mesh's arrays do not hold it.
bool triangle(const K3D::cMesh& mesh, int t, uint32_t out[3]) {
    for (int c = 0; c < 3; ++c) {
        size_t at = static_cast<size_t>(3 * t + c);
        // indices32 is used whenever it holds anything. Without indices, vertices are taken in
        // sequence, so triangle 2 uses vertices 6, 7 and 8.
        if (mesh.hasIndices()) {
            if (!mesh.indices32.empty()) {
                if (at >= mesh.indices32.size()) return false;
                out[c] = mesh.indices32[at];
            } else {
                if (at >= mesh.indices.size()) return false;
                out[c] = mesh.indices[at];
            }
        } else {
            out[c] = static_cast<uint32_t>(at);
        }
        // The whole vertex has to lie in the buffer: with 32-byte vertices, index 9 needs 320
        // bytes. Fewer than 12 bytes per vertex could not hold the three floats read by
        // firstThreeFloats.
        if (static_cast<size_t>(out[c] + 1) * mesh.vertexSize > mesh.vertices.size() || mesh.vertexSize < 12)
            return false;
    }
    return true;
}

// Call it only with an index that triangle has accepted, since there is no bounds check here. The
// copy avoids reading floats from an address that may not be aligned for them.
Vec3 firstThreeFloats(const K3D::cMesh& mesh, uint32_t v) {
    float p[3];
    std::memcpy(p, mesh.vertices.data() + static_cast<size_t>(v) * mesh.vertexSize, sizeof p);
    return Vec3(p);
}

// Without a primitive count, 36 indices give 12 triangles and any remainder is dropped. This
// assumes a triangle list, not a strip or fan.
int triangleCount(const K3D::cMesh& mesh) {
    if (mesh.primitiveCount > 0) return mesh.primitiveCount;
    return (mesh.hasIndices() ? mesh.indexCount : mesh.vertexCount) / 3;
}

}  // namespace

void objectCollisionOn(objectRecord* o) {
    if (o) o->bounds.collisionOn = 1;
}
void objectCollisionOff(objectRecord* o) {
    if (o) o->bounds.collisionOn = 0;
}

void objectCollisionSphere(objectRecord* o) {
    if (!o) return;
    o->bounds.collisionType = kCollisionSphere;
    o->bounds.axisAligned = 1;
}

void objectCollisionBox(objectRecord* o) {
    if (!o) return;
    o->bounds.collisionType = kCollisionBox;
    o->bounds.axisAligned = 0;
}

void objectCollisionPolygons(objectRecord* o) {
    if (!o) return;
    o->bounds.collisionType = kCollisionPolygons;
    o->bounds.axisAligned = 0;
}

void objectSetCollisionBox(objectRecord* o, int mode, float x1, float y1, float z1, float x2, float y2, float z2) {
    if (!o) return;
    o->bounds.boxMin = Vec3(x1, y1, z1);
    o->bounds.boxMax = Vec3(x2, y2, z2);
    o->bounds.customBox = 1;
    // Mode 1 clears both flags and any other mode sets both.
    o->bounds.axisAligned = o->bounds.simpleBoxTest = mode == 1 ? 0 : 1;
}

void objectClearCollisionBox(objectRecord* o) {
    // Only the flag is cleared; boxMin and boxMax keep the custom corners.
    if (o) o->bounds.customBox = 0;
}

// s is half the side: 5 gives a box from -5 to 5 on each axis around the object's origin.
void objectSetCollisionCube(objectRecord* o, float s) {
    if (!o) return;
    o->bounds.boxMin = Vec3(-s, -s, -s);
    o->bounds.boxMax = Vec3(s, s, s);
    o->bounds.centre = Vec3();
}

void objectSetCollisionRadius(objectRecord* o, float r) {
    if (!o) return;
    o->bounds.radius = r;
    // A radius of 0 or less leaves the box as it was and is copied to scaledSphereRadius instead.
    if (r > 0.0f)
        objectSetCollisionCube(o, r);
    else
        o->bounds.scaledSphereRadius = r;
}

// A size of 0 or less keeps the radius and box, but the previous position is still moved to the
// present one and the simple box test is still switched on.
void objectSetCollisionSize(objectRecord* o, float r) {
    if (!o) return;
    if (r > 0.0f) {
        o->bounds.radius = r;
        objectSetCollisionCube(o, r);
    }
    o->previousPosition = o->position;
    o->bounds.simpleBoxTest = 1;
}

void k3dCollisionOn() { k3dTables.collisionOn = 1; }
void k3dCollisionOff() { k3dTables.collisionOn = 0; }
bool collisionSwitch() { return k3dTables.collisionOn != 0; }

int boxCollisionTest(objectRecord* a, objectRecord* b) {
    // Cleared before the checks, so a missing object or hook leaves no old push behind.
    collisionPush = Vec3();
    if (!a || !b || !collisionTests.boxCollisionPair) return 0;
    return collisionTests.boxCollisionPair(a, b);
}

// The first matching rule decides: polygons on A, polygons on B with the roles swapped, a box on
// either side, then a sphere on A. A sphere against a box is therefore a box test. bNumber doubles
// as the hit result, so it must not be 0.
int objectPairCollision(objectRecord* a, objectRecord* b, int bNumber) {
    if (!a || !b) return 0;
    int ta = a->bounds.collisionType, tb = b->bounds.collisionType;
    if (ta == kCollisionPolygons) return polygonTest(a, b, bNumber);
    if (tb == kCollisionPolygons) return polygonTest(b, a, bNumber) ? bNumber : 0;
    if (ta == kCollisionBox || tb == kCollisionBox) return boxCollisionTest(a, b) > 0 ? bNumber : 0;
    if (ta == kCollisionSphere) return sphereTest(a, b, bNumber);
    return 0;
}

// With b given, a hit returns 1. With b null, every other object is tested, and the result is the
// number of the last one hit, not the nearest.
int objectCollide(objectRecord* a, int m, objectRecord* b) {
    if (!takesPart(a)) return 0;
    if (b) {
        if (!takesPart(b)) return 0;
        int r = customOrPair(a, b, m);
        return r > 0 ? 1 : r;
    }
    int result = 0;
    Vec3 combined;
    // Walks a copy of the number list, so a change to the table during the tests cannot invalidate
    // the loop.
    for (int number : std::vector<int32_t>(k3dTables.objectNumbers)) {
        objectRecord* other = objectGet(number);
        if (other == a || !takesPart(other)) continue;
        if (customOrPair(a, other, number) <= 0) continue;
        result = number;
        // Keeps the strongest push on each axis: (2, 0, -1) and (-3, 1, 0) combine to (-3, 1, -1).
        for (int c = 0; c < 3; ++c)
            if (std::fabs(collisionPush[c]) > std::fabs(combined[c])) combined[c] = collisionPush[c];
    }
    collisionPush = combined;
    return result;
}

int objectCollideNumbers(int n, int m) {
    if (!collisionSwitch()) return 0;
    objectRecord* b = nullptr;
    // Number 0 means all objects, while any other number has to exist.
    if (m != 0 && !(b = objectGet(m))) return 0;
    return objectCollide(objectGet(n), m, b);
}

// Reports a contact only when it begins. If object 7 is hit on three calls, missed on the fourth
// and hit on the fifth, the results with m = 0 are 7, 0, 0, 0, 7.
int objectCollisionOnce(int n, int m) {
    objectRecord* a = objectGet(n);
    if (!a) return 0;
    objectRecord* b = nullptr;
    if (m != 0 && !(b = objectGetOwn(m))) return 0;
    int r = collisionSwitch() ? objectCollide(a, m, b) : 0;
    if (a->bounds.lastHit) {
        // Only a miss against all objects or against the remembered one ends the contact; a test
        // against some other object leaves the memory alone.
        if ((m == 0 || m == a->bounds.lastHit) && r == 0) a->bounds.lastHit = 0;
        return 0;
    }
    if (r > 0) {
        // With m given, objectCollide returns 1 instead of a number, so m itself is remembered.
        a->bounds.lastHit = m >= 1 ? m : r;
        return r;
    }
    return 0;
}

// Returns -1 for no hit, because limb 0 is a valid answer. A limbFilter of -1 tries all of A's
// limbs. A limbChoice of -1 returns the first limb of B that is hit; otherwise the result is 1
// when the chosen limb is hit.
int limbCollision(int limbFilter, int n, int m, int limbChoice) {
    objectRecord* a = objectGet(n);
    objectRecord* b = objectGet(m);
    if (!a || !b || !collisionTests.meshBoxCollision) return -1;
    objectRecord* masterA = masterOf(a);
    objectRecord* masterB = masterOf(b);
    for (size_t i = 0; i < masterA->frames.size(); ++i) {
        frameRecord* fa = meshLimb(masterA, i);
        if (!fa || (limbFilter != -1 && static_cast<int>(i) != limbFilter)) continue;
        // The matrix is stored in the frame, which instances share with their master, so it has to
        // be refreshed for this object before the test.
        limbUpdateWorld(a, fa, fa->mesh.get());
        for (size_t j = 0; j < masterB->frames.size(); ++j) {
            frameRecord* fb = meshLimb(masterB, j);
            if (!fb) continue;
            limbUpdateWorld(b, fb, fb->mesh.get());
            if (collisionTests.meshBoxCollision(fa->mesh->bounds, fb->mesh->bounds, fa->limbWorldMatrix,
                                                fb->limbWorldMatrix, a->position, b->position) <= 0)
                continue;
            if (limbChoice == -1) return static_cast<int>(j);
            if (limbChoice == static_cast<int>(j)) return 1;
        }
    }
    return -1;
}

// Passes on a limb hit only when it differs from the last one. Starting from a lastHit of -1,
// results of 2, 2, 3, -1, 3 come back as 2, -1, 3, -1, 3.
int limbCollisionCommand(int n, int limbFilter, int m, int limbChoice) {
    objectRecord* a = objectGet(n);
    if (!a) return -1;
    int r = limbCollision(limbFilter, n, m, limbChoice);
    if (r != -1 && (r != a->bounds.lastHit || a->bounds.lastHit == -1)) {
        a->bounds.lastHit = r;
        return r;
    }
    a->bounds.lastHit = r;
    return -1;
}

// Moves the ray into each limb's own space, so the vertices need no transforming, and keeps the
// nearest hit. The end point gives only the direction: hits beyond it count too, and callers that
// need a limit must check distance.
bool rayIntersectObject(objectRecord* o, float& distance, float x1, float y1, float z1, float x2, float y2,
                        float z2) {
    rayHitResult.hit = 0;
    distance = 0.0f;
    if (!o) return false;
    objectRecord* master = masterOf(o);
    const Vec3 start(x1, y1, z1), end(x2, y2, z2);
    bool held = false;
    float best = 0.0f;
    rayHitRecord found;
    for (size_t i = 0; i < master->frames.size(); ++i) {
        frameRecord* frame = meshLimb(master, i);
        if (!frame || frame->mesh->primitiveType == kLineList) continue;
        // Only an instance's own visibility list is used, and limbs past its end count as visible.
        if (master != o && !o->limbVisibility.empty() && i < o->limbVisibility.size() && !o->limbVisibility[i])
            continue;
        K3D::cMesh& mesh = *frame->mesh;
        // Strips and fans have to become lists first, because triangle reads three separate
        // corners per triangle. This changes the mesh itself.
        meshStripFanToList(&mesh);
        // An instance's limb sits where its own world matrix puts the master's frame.
        Mat4 world;
        // A mesh with bones is placed by the object's matrix alone; other meshes go through their
        // frame's combined matrix first.
        if (mesh.boneCount > 0)
            world = o->worldMatrix;
        else
            mat4Multiply(world, frame->combinedMatrix, o->worldMatrix);
        // Not stored for an instance, whose matrix would overwrite the one in its master's frame.
        if (master == o) frame->limbWorldMatrix = world;
        Mat4 inverse;
        // A matrix without an inverse, such as one scaled to zero, leaves the limb out of the
        // test.
        if (!mat4Inverse(inverse, nullptr, world)) continue;
        Vec3 localStart, localEnd, dir;
        vec3TransformCoord(localStart, start, inverse);
        vec3TransformCoord(localEnd, end, inverse);
        vec3Normalize(dir, localEnd - localStart);
        float localLength = vec3Length(localEnd - localStart);
        // Converts distances along the local ray back to world units. If a segment 10 long in the
        // world is 5 long locally, scale is 2 and a hit at local distance 3 lies 6 away.
        float scale = localLength > 0.0f ? vec3Length(end - start) / localLength : 0.0f;
        for (int t = 0; t < triangleCount(mesh); ++t) {
            uint32_t v[3];
            if (!triangle(mesh, t, v)) break;
            Vec3 p0 = firstThreeFloats(mesh, v[0]), p1 = firstThreeFloats(mesh, v[1]), p2 = firstThreeFloats(mesh, v[2]);
            float u, w, d;
            if (!D3DXIntersectTri(&p0, &p1, &p2, &localStart, &dir, &u, &w, &d)) continue;
            d *= scale;
            // The first hit is taken as it comes; later ones must lie ahead and be strictly
            // nearer, so on a tie the earlier triangle stays.
            if (held && !(d > 0.0f && d < best)) continue;
            held = true;
            best = d;
            found.limb = static_cast<int32_t>(i);
            found.boneLimb = -1;
            // Names the limb of the first bone that influences the triangle's first corner; the
            // other two corners are not looked at. Without such a bone, boneLimb stays -1.
            for (const boneInfluence& bone : mesh.bones) {
                size_t b = static_cast<size_t>(&bone - mesh.bones.data());
                if (std::find(bone.vertexIndices.begin(), bone.vertexIndices.end(), static_cast<int32_t>(v[0])) ==
                    bone.vertexIndices.end())
                    continue;
                if (b < mesh.boneFrames.size() && mesh.boneFrames[b]) found.boneLimb = mesh.boneFrames[b]->index;
                break;
            }
            for (int c = 0; c < 3; ++c) {
                found.vertexIndex[c] = static_cast<int32_t>(v[c]);
                found.vertexPosition[c] = c == 0 ? p0 : c == 1 ? p1 : p2;
            }
        }
    }
    distance = held ? best : 0.0f;
    // A hit at distance 0 counts as a miss. The global then has its hit flag cleared but keeps the
    // other fields of an earlier hit.
    if (!held || best <= 0.0f) return false;
    Vec3 along;
    vec3Normalize(along, end - start);
    found.hitPoint = start + along * best;
    found.hit = 1;
    rayHitResult = found;
    return true;
}

float objectRayDistance(objectRecord* o, float x1, float y1, float z1, float x2, float y2, float z2) {
    if (!o) return 0.0f;
    bool changed = false;
    // The conversion stands before the || so that it runs for every mesh, even after one has
    // already changed.
    for (K3D::cMesh* mesh : masterOf(o)->meshes) changed = meshStripFanToList(mesh) || changed;
    // Marked here because rayIntersectObject converts meshes without setting this flag.
    if (changed) o->geometryDirty = 1;
    float distance = 0.0f;
    return rayIntersectObject(o, distance, x1, y1, z1, x2, y2, z2) ? distance : 0.0f;
}

float sphereOverlapDepth(const Vec3& c1, float r1, const Vec3& c2, float r2) {
    // Radii of 5 and 3 with centres 6 apart overlap by 2; spheres further apart give 0, not a
    // negative depth.
    return std::max(0.0f, r1 + r2 - vec3Length(c2 - c1));
}

bool boxesOverlap(const Vec3& pa, const Vec3& minA, const Vec3& maxA, const Vec3& pb, const Vec3& minB,
                  const Vec3& maxB) {
    // The corners are offsets from each position. Boxes that just touch do overlap: a maximum of 1
    // at position 0 meets a minimum of -1 at position 2.
    for (int c = 0; c < 3; ++c)
        if (pa[c] + maxA[c] < pb[c] + minB[c] || pb[c] + maxB[c] < pa[c] + minA[c]) return false;
    return true;
}

// direction should have length 1, because d is measured in multiples of it. A hit exactly at the
// limit counts.
bool rayTriangleWithin(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin, const Vec3& direction,
                       float limit) {
    float u, v, d;
    return D3DXIntersectTri(&p0, &p1, &p2, &origin, &direction, &u, &v, &d) && d <= limit;
}

// The mesh must already be a triangle list, since it is const and is not converted here. The
// largest extent serves as the reach in every direction, so extents of 2, 5 and 3 test as 5.
bool meshSweepHit(const K3D::cMesh* mesh, const Vec3& direction, const Vec3& point, const Vec3& extents) {
    if (!mesh) return false;
    float reach = std::max({extents.x, extents.y, extents.z});
    for (int t = 0; t < triangleCount(*mesh); ++t) {
        uint32_t v[3];
        if (!triangle(*mesh, t, v)) break;
        Vec3 p0 = firstThreeFloats(*mesh, v[0]), p1 = firstThreeFloats(*mesh, v[1]), p2 = firstThreeFloats(*mesh, v[2]);
        Plane plane;
        planeFromPoints(plane, p0, p1, p2);
        // A triangle whose plane is at least the reach away cannot be hit within it, which saves
        // the ray test.
        if (std::fabs(planeDotCoord(plane, point)) >= reach) continue;
        if (rayTriangleWithin(p0, p1, p2, point, direction, reach)) return true;
    }
    return false;
}

void staticBoxAdd(int group, float x1, float y1, float z1, float x2, float y2, float z2) {
    if (collisionTests.staticListAdd) collisionTests.staticListAdd(group, x1, y1, z1, x2, y2, z2);
}

void staticBoxesClear() {
    if (collisionTests.staticListFree) collisionTests.staticListFree();
}

int staticBoxCollision(float x1, float y1, float z1, float x2, float y2, float z2) {
    // With the flag cleared, collisionX, collisionY and collisionZ return staticPush unless the
    // test sets it again.
    collisionResults.flag = 0;
    return collisionTests.staticListBoxTest ? collisionTests.staticListBoxTest(x1, y1, z1, x2, y2, z2) : 0;
}

int staticLineCollision(float x1, float y1, float z1, float x2, float y2, float z2) {
    return collisionTests.staticListLineTest && collisionTests.staticListLineTest(x1, y1, z1, x2, y2, z2) > 0 ? 1 : 0;
}

// Points at the live record, whose contents change with the next ray test.
const rayHitRecord* rayHitResultsAddress() { return &rayHitResult; }
const collisionResultRecord* collisionResultsAddress() { return &collisionResults; }
float staticLineStopX() { return staticLineStop.x; }
float staticLineStopY() { return staticLineStop.y; }
float staticLineStopZ() { return staticLineStop.z; }
float collisionX() { return collisionResults.flag ? collisionResults.contact.x : staticPush.x; }
float collisionY() { return collisionResults.flag ? collisionResults.contact.y : staticPush.y; }
float collisionZ() { return collisionResults.flag ? collisionResults.contact.z : staticPush.z; }
int collisionHitFlag() { return collisionResults.hitFlag == 1 ? 1 : 0; }
int collisionHitValue() { return collisionResults.hitValue; }

float collisionValue(int n) {
    // Values 1 to 6 come from the first array and 7 and 8 from the second, so 8 reads values2[1].
    // Any other number gives 0.
    if (n >= 1 && n <= 6) return collisionResults.values[n - 1];
    if (n == 7 || n == 8) return collisionResults.values2[n - 7];
    return 0.0f;
}

float collisionPushX() { return collisionPush.x; }
float collisionPushY() { return collisionPush.y; }
float collisionPushZ() { return collisionPush.z; }
int rayHitFlag() { return rayHitResult.hit; }
// Meaningful only while rayHitFlag is nonzero, since a miss leaves the limb and hit point of an
// earlier hit in place.
int rayHitValue() { return rayHitResult.limb; }
void collisionHitVector(Vec3& out) { out = rayHitResult.hitPoint; }
