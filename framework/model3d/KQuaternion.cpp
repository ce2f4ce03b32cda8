// KQuaternion: axis-angle conversion, Hamilton product, great-arc interpolation, rotation matrix.
#include "framework/model3d/KQuaternion.h"

#include <algorithm>
#include <cmath>

void KQuaternion::fromAxisAngle(float angle, float axisX, float axisY, float axisZ) {
    float length = std::sqrt(axisX * axisX + axisY * axisY + axisZ * axisZ);
    if (!(length >= kQuaternionEpsilon)) {
        *this = KQuaternion();
        return;
    }
    float s = std::sin(angle / 2.0f);
    x = s * axisX / length;
    y = s * axisY / length;
    z = s * axisZ / length;
    w = std::cos(angle / 2.0f);
}

void KQuaternion::toAxisAngle(float& angle, float& axisX, float& axisY, float& axisZ) const {
    // w is clamped so that a quaternion a little longer than 1 still has an angle.
    angle = 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
    float s = std::sin(angle / 2.0f);
    if (std::fabs(s) < kQuaternionEpsilon) {
        // No rotation: every axis is right, so give a fixed one rather than a division by zero.
        axisX = 1.0f;
        axisY = 0.0f;
        axisZ = 0.0f;
        return;
    }
    axisX = x / s;
    axisY = y / s;
    axisZ = z / s;
}

void KQuaternion::slerp(KQuaternion& out, const KQuaternion& a, const KQuaternion& b, float t) {
    KQuaternion to = b;
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (c < 0.0f) {
        // q and -q are the same rotation: take the shorter way round.
        to = KQuaternion(-b.x, -b.y, -b.z, -b.w);
        c = -c;
    }
    float ka = 1.0f - t;
    float kb = t;
    if (1.0f - c > kQuaternionEpsilon) {
        float theta = std::acos(c);
        float sinTheta = std::sin(theta);
        ka = std::sin((1.0f - t) * theta) / sinTheta;
        kb = std::sin(t * theta) / sinTheta;
    }
    out.x = ka * a.x + kb * to.x;
    out.y = ka * a.y + kb * to.y;
    out.z = ka * a.z + kb * to.z;
    out.w = ka * a.w + kb * to.w;
}

void KQuaternion::multiply(KQuaternion& out, const KQuaternion& other) const {
    const float x1 = x, y1 = y, z1 = z, w1 = w;
    const float x2 = other.x, y2 = other.y, z2 = other.z, w2 = other.w;
    // Read everything first: out may be this quaternion or the other one.
    out.x = w2 * x1 + w1 * x2 + y1 * z2 - z1 * y2;
    out.y = w2 * y1 + w1 * y2 + z1 * x2 - x1 * z2;
    out.z = w2 * z1 + w1 * z2 + x1 * y2 - y1 * x2;
    out.w = w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2;
}

void KQuaternion::multiplyInPlace(const KQuaternion& other) {
    multiply(*this, other);
}

void KQuaternion::toMatrix(KMatrix& out) const {
    float n = x * x + y * y + z * z + w * w;
    float f = std::fabs(n) < kQuaternionEpsilon ? 1.0f : 2.0f / n;
    out = KMatrix::identity();
    out.m[0][0] = 1.0f - f * (y * y + z * z);
    out.m[0][1] = f * (x * y + w * z);
    out.m[0][2] = f * (x * z - w * y);
    out.m[1][0] = f * (x * y - w * z);
    out.m[1][1] = 1.0f - f * (x * x + z * z);
    out.m[1][2] = f * (y * z + w * x);
    out.m[2][0] = f * (x * z + w * y);
    out.m[2][1] = f * (y * z - w * x);
    out.m[2][2] = 1.0f - f * (x * x + y * y);
}
