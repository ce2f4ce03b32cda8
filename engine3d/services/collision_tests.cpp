// Box tests of objects, limbs and the box list.
#include "engine3d/services/collision_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/core/collision.h"

namespace {

// Tests boxes for overlap and works out how the first can be moved back out of the second. Object
// pairs enter through the installed hook and boxCollide, which either compares the boxes axis by
// axis or hands them to the oriented test; limb pairs go straight to the oriented test. A separate
// list of fixed boxes has its own slide and sweep tests. Results are left in shared variables,
// collisionPush for object pairs and boxesSlide and boxesSweepStop for the list, so the getters
// must be read before the next test overwrites them.
constexpr float kDegreesToRadians = 0.017453292f;

struct listBox {
    Vec3 min, max;
};
std::vector<listBox> boxList;
Vec3 boxesSlide;
Vec3 boxesSweepStop;

Vec3 times(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3 transformed(const Vec3& v, const Mat4& m) {
    Vec3 out;
    vec3TransformCoord(out, v, m);
    return out;
}

// A direction turned by m, whatever translation m carries.
Vec3 turned(const Vec3& v, const Mat4& m) { return transformed(v, m) - transformed(Vec3(), m); }

// The face of the second box that the first crossed: the smallest of the six distances between
// facing sides, ties going to the lower face.
int crossedFace(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    // Even indices are b's lower sides and odd ones its upper sides, in the order x, y, z;
    // slideOutOf relies on the same numbering. With a at x 0 to 2 and b at x 3 to 5, d[0] is 1 and
    // d[1] is 5.
    const float d[6] = {std::fabs(aMax.x - bMin.x), std::fabs(bMax.x - aMin.x), std::fabs(aMax.y - bMin.y),
                        std::fabs(bMax.y - aMin.y), std::fabs(aMax.z - bMin.z), std::fabs(bMax.z - aMin.z)};
    // A face wins only when strictly smaller than all those below it, so if faces 2 and 4 share
    // the smallest distance, 4 fails against 2 and 2 is returned.
    for (int face = 5; face > 0; --face) {
        bool smallest = true;
        for (int below = 0; below < face; ++below) smallest = smallest && d[face] < d[below];
        if (smallest) return face;
    }
    return 0;
}

// Sets the slide component of the crossed face from the boxes where they are now.
void slideOutOf(int face, const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax, Vec3& slide) {
    // The value is meant to be subtracted from a's position. If a ends at x 5 and b begins at 4,
    // face 0 gives 1; if a begins at 3 and b ends at 4, face 1 gives -1. The other two components
    // keep what they held.
    switch (face) {
    case 0: slide.x = aMax.x - bMin.x; break;
    case 1: slide.x = aMin.x - bMax.x; break;
    case 2: slide.y = aMax.y - bMin.y; break;
    case 3: slide.y = aMin.y - bMax.y; break;
    case 4: slide.z = aMax.z - bMin.z; break;
    default: slide.z = aMin.z - bMax.z; break;
    }
}

Vec3 localCentre(const objectRecord* o) { return o->bounds.boxMin + (o->bounds.boxMax - o->bounds.boxMin) / 2.0f; }
Vec3 scaledHalf(const objectRecord* o) { return times((o->bounds.boxMax - o->bounds.boxMin) / 2.0f, o->scale); }

// Inclusive, so boxes that merely share a side count as touching; boxesOverlapAxisAligned is
// strict and rejects them.
bool touches(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

int boxPairHook(objectRecord* a, objectRecord* b) { return boxCollide(a, b); }

int limbPairHook(const boundsRecord& a, const boundsRecord& b, const Mat4& worldA, const Mat4& worldB,
                 const Vec3& positionA, const Vec3& positionB) {
    // The hook receives both matrices before both positions, while limbBoxesOverlap wants position
    // then matrix for each limb.
    return limbBoxesOverlap(a.boxMin, a.boxMax, b.boxMin, b.boxMax, positionA, worldA, positionB, worldB) ? 1 : 0;
}

}  // namespace

void collisionTestsInstall() {
    collisionTests.boxCollisionPair = boxPairHook;
    collisionTests.meshBoxCollision = limbPairHook;
}

Mat4 collisionOrientation(const objectRecord* o) {
    Mat4 m;
    // A freely turning object's matrix is taken whole, translation included; only the matrix built
    // from angles is stripped of it.
    if (o->freeRotation) {
        m = o->freeRotationMatrix;
    } else {
        Mat4 x, y, z, xy;
        mat4RotationX(x, o->angles.x * kDegreesToRadians);
        mat4RotationY(y, o->angles.y * kDegreesToRadians);
        mat4RotationZ(z, o->angles.z * kDegreesToRadians);
        // The order x, y, z matters, since rotations do not commute.
        mat4Multiply(xy, x, y);
        mat4Multiply(m, xy, z);
        m._41 = m._42 = m._43 = 0.0f;
        m._44 = 1.0f;
    }
    // The pivot is applied last, and any translation it carries stays in the result. Code that
    // needs pure directions removes it through turned or boxAxes.
    if (o->usePivot) {
        Mat4 withPivot;
        mat4Multiply(withPivot, m, o->pivotMatrix);
        m = withPivot;
    }
    return m;
}

int boxesOverlapAxisAligned(const objectRecord* a, const objectRecord* b) {
    const Vec3 aMin = a->position + times(a->bounds.boxMin, a->scale), aMax = a->position + times(a->bounds.boxMax, a->scale);
    const Vec3 bMin = b->position + times(b->bounds.boxMin, b->scale), bMax = b->position + times(b->bounds.boxMax, b->scale);
    // Written as negated comparisons so that a NaN coordinate also ends in no collision.
    if (!(bMax.x > aMin.x) || !(bMax.z > aMin.z) || !(aMax.x > bMin.x) || !(aMax.z > bMin.z) || !(aMin.y < bMax.y) ||
        !(aMax.y > bMin.y))
        return 0;
    // Only b's setting decides whether a slide is worked out; without it collisionPush is left
    // untouched.
    if (b->bounds.simpleBoxTest != 1) return 1;
    // The face is picked from where the boxes were, because once they overlap deeply the nearest
    // side may no longer be the one a came through. The depth is then measured on the current
    // boxes.
    const Vec3 pa = a->previousPosition, pb = b->previousPosition;
    const int face = crossedFace(pa + times(a->bounds.boxMin, a->scale), pa + times(a->bounds.boxMax, a->scale),
                                 pb + times(b->bounds.boxMin, b->scale), pb + times(b->bounds.boxMax, b->scale));
    slideOutOf(face, aMin, aMax, bMin, bMax, collisionPush);
    return 1;
}

// Takes a's position as an argument so that the slide code can try a at a place it does not occupy
// yet; b is tested where it stands.
bool objectBoxesOverlap(const objectRecord* a, const objectRecord* b, const Vec3& positionA) {
    const Mat4 oa = collisionOrientation(a), ob = collisionOrientation(b);
    // Scaled before being turned, so a box whose centre is off the object's origin swings round
    // that origin with the object.
    const Vec3 ca = transformed(times(localCentre(a), a->scale), oa) + positionA;
    const Vec3 cb = transformed(times(localCentre(b), b->scale), ob) + b->position;
    return orientedBoxesOverlap(ca, scaledHalf(a), boxAxes(oa), cb, scaledHalf(b), boxAxes(ob));
}

int boxCollideWithSlide(const objectRecord* a, const objectRecord* b) {
    // The cheap test ignores rotation, so both boxes must be flagged axis aligned and neither may
    // have a pivot.
    if (!a->usePivot && !b->usePivot && a->bounds.axisAligned && b->bounds.axisAligned)
        return boxesOverlapAxisAligned(a, b);
    if (!objectBoxesOverlap(a, b, a->position)) return 0;
    // With an identity orientation a sphere's footprint and faces lie along the world axes,
    // however the object is turned.
    const Mat4 oa = a->bounds.collisionType == kCollisionSphere ? mat4Identity() : collisionOrientation(a);
    const Mat4 ob = b->bounds.collisionType == kCollisionSphere ? mat4Identity() : collisionOrientation(b);
    const Vec3 ca = transformed(localCentre(a), oa) + a->previousPosition;
    const Vec3 cb = transformed(localCentre(b), ob) + b->position;
    const Vec3 halfA = scaledHalf(a), halfB = scaledHalf(b);
    const Vec3 movement = a->position - a->previousPosition;
    // The default answer undoes the whole move. It is replaced at the end only if sliding along b
    // proves free.
    collisionPush = movement;

    // a's footprint corner nearest to b, then the face of b that it lies beyond.
    Vec3 corner;
    float nearest = 9999.0f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 c = ca + turned(Vec3(sx * halfA.x, 0.0f, sz * halfA.z), oa);
            const float d = std::hypot(c.x - b->position.x, c.z - b->position.z);
            if (d < nearest) {
                nearest = d;
                corner = c;
            }
        }
    Mat4 inverse;
    if (!mat4Inverse(inverse, nullptr, ob)) return 1;  // no frame of b to slide in: back out whole
    // Measured from b's centre in b's own frame, so its sides lie at plus and minus halfB.
    const Vec3 local = turned(corner - cb, inverse);
    bool alongX = true;
    float best = 99999.0f;
    // Positive means the corner is outside that side. With halfB 2 on both axes and local at x -3,
    // z 0, the entries are 1, -5, -2 and -2, so only the lower x side qualifies.
    const float beyond[4] = {-halfB.x - local.x, local.x - halfB.x, -halfB.z - local.z, local.z - halfB.z};
    for (int face = 0; face < 4; ++face)
        if (beyond[face] >= 0.0f && beyond[face] < best) {
            // Among the sides the corner is outside of, the nearest wins. If it is outside none,
            // alongX keeps its initial true.
            best = beyond[face];
            alongX = face < 2;
        }
    // The movement in b's frame without its part across the face, turned back into the world.
    Vec3 slid = turned(movement, inverse);
    (alongX ? slid.x : slid.z) = 0.0f;
    const Vec3 along = turned(slid, ob);
    // Subtracting the push from a's position leaves it at the previous position plus along. For an
    // unturned b crossed on an x side, a movement of (3, 0, 1) keeps (0, 0, 1) and pushes (3, 0,
    // 0). If that place still overlaps, the full movement stands.
    if (!objectBoxesOverlap(a, b, a->previousPosition + along)) collisionPush = movement - along;
    return 1;
}

int boxCollide(objectRecord* a, objectRecord* b) {
    // Cleared first so that a miss, a null object or a hit without a slide does not show the
    // previous pair's push.
    collisionPush = Vec3();
    return a && b ? boxCollideWithSlide(a, b) : 0;
}

std::array<Vec3, 3> boxAxes(const Mat4& m) {
    std::array<Vec3, 3> axes;
    const Vec3 origin = transformed(Vec3(), m);
    const Vec3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Subtracting the mapped origin removes translation and normalizing removes scale, so the half
    // sizes passed alongside must already be scaled.
    for (int i = 0; i < 3; ++i) vec3Normalize(axes[static_cast<size_t>(i)], transformed(units[i], m) - origin);
    return axes;
}

bool limbBoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB, const Vec3& offsetA,
                      const Mat4& matrixA, const Vec3& offsetB, const Mat4& matrixB) {
    const Vec3 halfA = (maxA - minA) / 2.0f, halfB = (maxB - minB) / 2.0f;
    const Vec3 ca = transformed(minA + halfA, matrixA) + offsetA;
    const Vec3 cb = transformed(minB + halfB, matrixB) + offsetB;
    return orientedBoxesOverlap(ca, halfA, boxAxes(matrixA), cb, halfB, boxAxes(matrixB));
}

// Separating axis test: two boxes are apart exactly when some axis among the three of each box and
// the nine cross products keeps their projections apart.
bool orientedBoxesOverlap(const Vec3& centreA, const Vec3& halfA, const std::array<Vec3, 3>& axesA,
                          const Vec3& centreB, const Vec3& halfB, const std::array<Vec3, 3>& axesB) {
    const Vec3 t = centreB - centreA;
    auto separates = [&](const Vec3& axis) {
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += halfA[i] * std::fabs(vec3Dot(axesA[static_cast<size_t>(i)], axis));
            rb += halfB[i] * std::fabs(vec3Dot(axesB[static_cast<size_t>(i)], axis));
        }
        // Centres 5 apart with half sizes 2 and 2 are separated, as 5 > 4; at 4 apart they touch
        // and count as overlapping. The axis need not have unit length, since both sides grow with
        // it.
        return std::fabs(vec3Dot(t, axis)) > ra + rb;
    };
    for (const Vec3& axis : axesA)
        if (separates(axis)) return false;
    for (const Vec3& axis : axesB)
        if (separates(axis)) return false;
    for (const Vec3& a : axesA)
        for (const Vec3& b : axesB) {
            Vec3 axis;
            // Parallel edges give a zero axis, where the comparison is 0 > 0, so it never
            // separates and needs no special case.
            vec3Cross(axis, a, b);
            if (separates(axis)) return false;
        }
    return true;
}

float collisionSlideX() { return collisionPush.x; }
float collisionSlideY() { return collisionPush.y; }
float collisionSlideZ() { return collisionPush.z; }
float objectCollisionRadius(const objectRecord* o) { return o ? o->bounds.radius : 0.0f; }
float objectCollisionCentreX(const objectRecord* o) { return o ? o->bounds.centre.x : 0.0f; }
float objectCollisionCentreY(const objectRecord* o) { return o ? o->bounds.centre.y : 0.0f; }
float objectCollisionCentreZ(const objectRecord* o) { return o ? o->bounds.centre.z : 0.0f; }

// The corners are stored as given, so each min must not exceed its max or the touch test fails to
// match.
void collisionBoxAdd(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    boxList.push_back({Vec3(minX, minY, minZ), Vec3(maxX, maxY, maxZ)});
}

void collisionBoxesClear() {
    boxList.clear();
    boxList.shrink_to_fit();
}

int collisionBoxCount() { return static_cast<int>(boxList.size()); }

bool collisionBoxesSlide(const Vec3& prevMin, const Vec3& prevMax, const Vec3& curMin, const Vec3& curMax) {
    boxesSlide = Vec3();
    bool touched = false;
    for (const listBox& box : boxList) {
        if (!touches(curMin, curMax, box.min, box.max)) continue;
        touched = true;
        // Each touched box writes one component. A floor and a wall therefore combine into y and
        // x, while two boxes crossed on the same axis leave the value of the one added later.
        slideOutOf(crossedFace(prevMin, prevMax, box.min, box.max), curMin, curMax, box.min, box.max, boxesSlide);
    }
    return touched;
}

bool collisionBoxesSweep(const Vec3& start, const Vec3& end, float radius, int step) {
    boxesSweepStop = Vec3();
    const Vec3 path = end - start;
    // Height is left out of the step count, so a purely vertical path has length 0 and takes no
    // steps.
    const float longest = std::max(std::fabs(path.x), std::fabs(path.z));
    if (boxList.empty()) {
        boxesSweepStop = start;
        return false;
    }
    // Also keeps the division below from dividing by zero.
    if (step <= 0) step = 1;
    // For a path of (10, 0, 5) and step 2 the stride is (2, 0, 1) and there are 5 walks.
    const Vec3 stride = longest > 0.0f ? path / longest * static_cast<float>(step) : Vec3();
    const int walks = static_cast<int>(std::floor(longest)) / step;
    const Vec3 reach(radius, radius, radius);
    int bestLeft = -1, insideLeft = -1;
    Vec3 hit = start;
    for (const listBox& box : boxList) {
        Vec3 p = start;
        for (int i = 1; i <= walks; ++i) {
            p += stride;
            if (!touches(p - reach, p + reach, box.min, box.max)) continue;
            // Strides still to go, so a larger value means a box met earlier on the path.
            const int left = walks - i;
            if (i == 1) {
                insideLeft = std::max(insideLeft, left);
            } else if (left > bestLeft) {
                bestLeft = left;
                // One stride back is the last place tested clear of this box. With 5 walks and a
                // touch on the third, left is 2 and hit is start plus two strides.
                hit = p - stride;
            }
            break;
        }
    }
    // A box touched on the first stride has walks - 1 left, more than a later meeting can have, so
    // it holds the stop at the start.
    boxesSweepStop = bestLeft < 0 || insideLeft > bestLeft ? start : hit;
    return bestLeft >= 0;
}

float collisionBoxesSlideX() { return boxesSlide.x; }
float collisionBoxesSlideY() { return boxesSlide.y; }
float collisionBoxesSlideZ() { return boxesSlide.z; }
float collisionBoxesSweepX() { return boxesSweepStop.x; }
float collisionBoxesSweepY() { return boxesSweepStop.y; }
float collisionBoxesSweepZ() { return boxesSweepStop.z; }
