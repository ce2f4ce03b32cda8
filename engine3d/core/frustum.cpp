// Frustum planes from matrices or points, and the culling tests over them.
#include "engine3d/core/frustum.h"

#include <utility>

#include "engine3d/core/camera_table.h"

// Builds sets of six planes and tells whether points, boxes, spheres and triangles lie outside
// them. The builders fill entries of this one shared table and the tests only read it, so a set
// has to be built before its answers mean anything. Set 0 comes first, because sets made from
// points copy its far plane and may take over planes of the set before them. The tests for solids
// reject only what lies beyond a single plane, so something near an edge of the frustum can pass
// though it is outside. The integer sort at the end works on the caller's array alone.
std::array<frustumSet, kFrustumSetCount> frustumPlanes;

namespace {

constexpr float kBoxTolerance = -0.01f;
constexpr float kSphereSlack = 1.25f;

// Clip space keeps a point while w + x and w - x are not negative, so the w column plus or minus
// an axis column is the plane itself, in the space the matrix starts from. Normalising makes its
// distances comparable with radii and tolerances.
Plane columnPlane(const Mat4& m, int column, float sign) {
    Plane p(m(0, 3) + sign * m(0, column), m(1, 3) + sign * m(1, column), m(2, 3) + sign * m(2, column),
            m(3, 3) + sign * m(3, column));
    return planeNormalize(p, p);
}

bool validSet(int set) { return set >= 0 && set < kFrustumSetCount; }

// True when some plane of the set has all eight corners below the limit.
bool boxOutside(const frustumSet& set, const Vec3& c, const Vec3& h, float limit) {
    for (const Plane& p : set.planes) {
        bool allOut = true;
        for (int corner = 0; corner < 8 && allOut; ++corner) {
            // The bits of the corner number pick the signs: corner 5 (binary 101) is c + (h.x,
            // -h.y, h.z).
            Vec3 q(c.x + (corner & 1 ? h.x : -h.x), c.y + (corner & 2 ? h.y : -h.y), c.z + (corner & 4 ? h.z : -h.z));
            allOut = planeDotCoord(p, q) < limit;
        }
        if (allOut) return true;
    }
    return false;
}

}  // namespace

void frustumFromMatrices(float f, const Mat4& projection, const Mat4& view) {
    Mat4 p = projection;
    if (f != 0.0f) {
        // The near distance is read back before the depth terms are replaced. With near 1 and far
        // 1000 they are about 1.001 and -1.001, so n is 1; a new far of 100 makes them about
        // 1.0101 and -1.0101.
        float n = -(p(3, 2) / p(2, 2));
        p(2, 2) = f / (f - n);
        p(3, 2) = -(f / (f - n)) * n;
    }
    Mat4 m = view * p;
    auto& planes = frustumPlanes[0].planes;
    planes[kFrustumNear] = columnPlane(m, 2, 1.0f);
    planes[kFrustumFar] = columnPlane(m, 2, -1.0f);
    planes[kFrustumLeft] = columnPlane(m, 0, 1.0f);
    planes[kFrustumRight] = columnPlane(m, 0, -1.0f);
    planes[kFrustumTop] = columnPlane(m, 1, -1.0f);
    planes[kFrustumBottom] = columnPlane(m, 1, 1.0f);
}

void frustumFromCamera(float f) {
    Mat4 view = mat4Identity(), projection = mat4Identity();
    passViewMatrix(view);
    passProjectionMatrix(projection);
    frustumFromMatrices(f, projection, view);
}

void frustumFromPoints(int k, const Vec3& apex, const Vec3 corners[4], bool clipToPrevious) {
    if (!validSet(k) || !corners) return;
    frustumSet& set = frustumPlanes[k];
    planeFromPoints(set.planes[kFrustumNear], corners[0], corners[1], corners[2]);
    // Side i spans the apex and corners i and i + 1, the last one closing the ring from corner 3
    // to corner 0.
    for (int side = 0; side < 4; ++side)
        planeFromPoints(set.planes[kFrustumLeft + side], apex, corners[side], corners[(side + 1) % 4]);
    set.planes[kFrustumFar] = frustumPlanes[0].planes[kFrustumFar];
    set.points = {apex, corners[0], corners[1], corners[2], corners[3]};
    // Set 0 has no set before it, set 1 is clipped only on request and later sets always, so sets
    // must be built in rising order.
    if (k == 0 || (k == 1 && !clipToPrevious)) return;
    const frustumSet& previous = frustumPlanes[k - 1];
    // Plane 0 keeps the apex, the side planes the corners in their order.
    for (int i = 0; i < kFrustumPlaneCount; ++i) {
        if (i == kFrustumFar) continue;
        const Vec3& kept = set.points[i == kFrustumNear ? 0 : i - 1];
        if (planeDotCoord(previous.planes[i], kept) < 0.0f) set.planes[i] = previous.planes[i];
    }
}

bool frustumContainsPoint(float x, float y, float z) {
    Vec3 p(x, y, z);
    for (const Plane& plane : frustumPlanes[0].planes)
        if (planeDotCoord(plane, p) < 0.0f) return false;
    return true;
}

bool frustumSidesContainPoint(int set, const Vec3& point) {
    if (!validSet(set)) return false;
    for (int i = kFrustumLeft; i <= kFrustumBottom; ++i)
        if (planeDotCoord(frustumPlanes[set].planes[i], point) < 0.0f) return false;
    return true;
}

bool frustumContainsCube(float x, float y, float z, float s) {
    return !boxOutside(frustumPlanes[0], Vec3(x, y, z), Vec3(s, s, s), 0.0f);
}

bool frustumContainsBox(float x, float y, float z, float hx, float hy, float hz) {
    return !boxOutside(frustumPlanes[0], Vec3(x, y, z), Vec3(hx, hy, hz), kBoxTolerance);
}

bool frustumContainsSphere(float x, float y, float z, float r) {
    Vec3 c(x, y, z);
    // The slack lets a sphere of radius 4 have its centre up to 5 behind a plane.
    for (const Plane& plane : frustumPlanes[0].planes)
        if (planeDotCoord(plane, c) < -(r * kSphereSlack)) return false;
    return true;
}

bool frustumSetsContainSphere(int lastSet, const Vec3& centre, float r) {
    // The sphere has to pass each set from 0 to lastSet; a negative lastSet tests nothing and
    // answers true.
    for (int k = 0; k <= lastSet && k < kFrustumSetCount; ++k)
        for (const Plane& plane : frustumPlanes[k].planes)
            if (planeDotCoord(plane, centre) < -r) return false;
    return true;
}

bool frustumTriangleOutside(const Vec3& a, const Vec3& b, const Vec3& c, int set) {
    // A set number outside the table answers "not outside", so the triangle is kept.
    if (!validSet(set)) return false;
    for (const Plane& p : frustumPlanes[set].planes)
        if (planeDotCoord(p, a) < kBoxTolerance && planeDotCoord(p, b) < kBoxTolerance &&
            planeDotCoord(p, c) < kBoxTolerance)
            return true;
    return false;
}

void intSortRange(int* values, int first, int last) {
    if (!values) return;
    // Quicksort on the middle element; the larger side loops so the stack stays shallow.
    while (first < last) {
        // Both bounds are inclusive. For {3, 1, 2} the pivot is 1: 3 and 1 change places, i ends
        // at 1 and j at 0, and only the range from 1 to 2 is left to sort.
        int pivot = values[first + (last - first) / 2];
        int i = first, j = last;
        while (i <= j) {
            while (values[i] < pivot) ++i;
            while (values[j] > pivot) --j;
            if (i <= j) std::swap(values[i++], values[j--]);
        }
        if (j - first < last - i) {
            intSortRange(values, first, j);
            first = i;
        } else {
            intSortRange(values, i, last);
            last = j;
        }
    }
}
