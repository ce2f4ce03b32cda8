// Conversions between the engine's row-major matrices (row vectors, translation in row 3) and the
// physics library's transforms (a rotation basis for column vectors and an origin).
#pragma once

#include <LinearMath/btTransform.h>

#include "engine3d/core/maths_matrix.h"

// Any unit vector at right angles to n.
inline btVector3 btPlaneSpace1Axis(const btVector3& n) {
    btVector3 p, q;
    btPlaneSpace1(n, p, q);
    return p;
}

// The rotation of m's upper 3 x 3 block, its rows made orthonormal (scale taken out), and its
// translation row as the origin.
inline btTransform transformFromMatrix(const Mat4& m) {
    btVector3 x(m(0, 0), m(0, 1), m(0, 2)), y(m(1, 0), m(1, 1), m(1, 2));
    if (x.length2() <= SIMD_EPSILON) x = btVector3(1, 0, 0);
    x.normalize();
    y -= x * x.dot(y);
    if (y.length2() <= SIMD_EPSILON) y = btPlaneSpace1Axis(x);
    y.normalize();
    btVector3 z = x.cross(y);
    // Engine rows are the images of the axes: the basis for column vectors is their transpose.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, btVector3(m(3, 0), m(3, 1), m(3, 2)));
}

// The engine matrix of a transform, rebuilt from its rotation quaternion and origin.
inline Mat4 matrixFromTransform(const btTransform& t) {
    const btMatrix3x3 b(t.getRotation());
    const btVector3& o = t.getOrigin();
    return Mat4(b[0][0], b[1][0], b[2][0], 0, b[0][1], b[1][1], b[2][1], 0, b[0][2], b[1][2], b[2][2], 0, o.x(), o.y(),
                o.z(), 1);
}

inline Vec3 transformPoint(const Vec3& v, const Mat4& m) {
    Vec3 out;
    vec3TransformCoord(out, v, m);
    return out;
}

