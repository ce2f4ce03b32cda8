// View-frustum plane sets and the point, box, cube, sphere and triangle culling tests.
#pragma once

#include <array>

#include "engine3d/core/maths_matrix.h"

// Planes of a set: near side, far, left, right, top, bottom; a point is inside a plane when its
// distance is not negative.
constexpr int kFrustumNear = 0;
constexpr int kFrustumFar = 1;
constexpr int kFrustumLeft = 2;
constexpr int kFrustumRight = 3;
constexpr int kFrustumTop = 4;
constexpr int kFrustumBottom = 5;
constexpr int kFrustumPlaneCount = 6;
// Set 0 is the current frustum; the cascades' sets follow it.
constexpr int kFrustumSetCount = 8;

struct frustumSet {
    std::array<Plane, kFrustumPlaneCount> planes;
    std::array<Vec3, 5> points;  // apex and base corners of a set made from points
};
extern std::array<frustumSet, kFrustumSetCount> frustumPlanes;

// f = 0 keeps the projection's far distance.
void frustumFromMatrices(float farDistance, const Mat4& projection, const Mat4& view);
// The same from the view and projection of the camera being drawn.
void frustumFromCamera(float farDistance);
// A pyramid from apex over four base corners into set k (ignored outside the table); later
// cascade sets keep the earlier set's plane where their own point falls outside it.
void frustumFromPoints(int set, const Vec3& apex, const Vec3 corners[4], bool clipToPrevious);
bool frustumContainsPoint(float x, float y, float z);
bool frustumSidesContainPoint(int set, const Vec3& point);
bool frustumContainsCube(float x, float y, float z, float halfSize);
bool frustumContainsBox(float x, float y, float z, float hx, float hy, float hz);
// Generous by a quarter of the radius.
bool frustumContainsSphere(float x, float y, float z, float radius);
bool frustumSetsContainSphere(int lastSet, const Vec3& centre, float radius);
bool frustumTriangleOutside(const Vec3& a, const Vec3& b, const Vec3& c, int set);
void intSortRange(int* values, int first, int last);
