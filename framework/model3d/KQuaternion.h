// KQuaternion: the rotation type of the model readers' keyframes, with great-arc interpolation and
// the conversion to a row-vector rotation matrix.
#pragma once

#include "framework/core/KMathTools.h"

// Axes and quaternions shorter than this are taken as zero.
constexpr float kQuaternionEpsilon = 0.000001f;

struct KQuaternion {
    float x = 0, y = 0, z = 0, w = 1;   // (0, 0, 0, 1) is no rotation

    KQuaternion() = default;
    KQuaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    // The rotation by the angle (radians) about the axis; a zero axis gives no rotation.
    void fromAxisAngle(float angle, float axisX, float axisY, float axisZ);
    // The angle (radians) and the axis of the rotation; no rotation gives angle 0 about (1, 0, 0).
    void toAxisAngle(float& angle, float& axisX, float& axisY, float& axisZ) const;
    // Along the shorter great arc from a (t = 0) to b (t = 1); not renormalised.
    static void slerp(KQuaternion& out, const KQuaternion& a, const KQuaternion& b, float t);
    // out = this x other (Hamilton product).
    void multiply(KQuaternion& out, const KQuaternion& other) const;
    // this = this x other.
    void multiplyInPlace(const KQuaternion& other);
    // The rotation matrix for row vectors (a point p turns into p x out); any length but zero is
    // normalised away, the zero quaternion gives the identity.
    void toMatrix(KMatrix& out) const;
};
