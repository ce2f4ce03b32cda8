// The engine's 4x4 matrix: row-major for row vectors (p x M, translation in row 3; in a x b, a
// applies first), with its products, inverse and the left- and right-handed builders.
#pragma once

#include "engine3d/core/maths_vector.h"

// Laid out as the D3DX matrix, which both Direct3D layers take as it stands.
struct Mat4 : D3DXMATRIX {
    Mat4() = default;
    Mat4(const D3DMATRIX& m) : D3DXMATRIX(m) {}
    Mat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20, float m21,
         float m22, float m23, float m30, float m31, float m32, float m33)
        : D3DXMATRIX(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33) {}
    explicit Mat4(const float* v);

    float* data() { return &m[0][0]; }
    const float* data() const { return &m[0][0]; }

    Mat4& operator*=(const Mat4& o);
    Mat4& operator+=(const Mat4& o);
    Mat4& operator-=(const Mat4& o);
    Mat4& operator*=(float s);
    Mat4& operator/=(float s) { return *this *= 1.0f / s; }
    Mat4 operator+() const { return *this; }
    Mat4 operator-() const { return *this * -1.0f; }
    Mat4 operator*(const Mat4& o) const;
    Mat4 operator+(const Mat4& o) const { return Mat4(*this) += o; }
    Mat4 operator-(const Mat4& o) const { return Mat4(*this) -= o; }
    Mat4 operator*(float s) const { return Mat4(*this) *= s; }
    Mat4 operator/(float s) const { return Mat4(*this) /= s; }
    // Bit for bit: +0 and -0 differ, equal not-a-number patterns match.
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }
};
inline Mat4 operator*(float s, const Mat4& m) { return m * s; }
static_assert(sizeof(Mat4) == 64, "a Mat4 is written to files as 16 floats");

Mat4& mat4Identity(Mat4& out);
inline Mat4 mat4Identity() {
    Mat4 m;
    return mat4Identity(m);
}
Mat4& mat4Multiply(Mat4& out, const Mat4& a, const Mat4& b);
// Null for a singular matrix, with out and det left as they were. det may be null.
Mat4* mat4Inverse(Mat4& out, float* det, const Mat4& m);
Mat4& mat4Transpose(Mat4& out, const Mat4& m);
Mat4& mat4Translation(Mat4& out, float x, float y, float z);
Mat4& mat4Scaling(Mat4& out, float sx, float sy, float sz);
Mat4& mat4RotationX(Mat4& out, float a);
Mat4& mat4RotationY(Mat4& out, float a);
Mat4& mat4RotationZ(Mat4& out, float a);
Mat4& mat4RotationAxis(Mat4& out, const Vec3& axis, float a);
// q as given, not normalised.
Mat4& mat4RotationQuaternion(Mat4& out, const Quat& q);
// Roll about z, then pitch about x, then yaw about y.
Mat4& mat4RotationYawPitchRoll(Mat4& out, float yaw, float pitch, float roll);
Mat4& mat4Reflect(Mat4& out, const Plane& plane);
Mat4& mat4LookAtLH(Mat4& out, const Vec3& eye, const Vec3& at, const Vec3& up);
Mat4& mat4LookAtRH(Mat4& out, const Vec3& eye, const Vec3& at, const Vec3& up);
Mat4& mat4PerspectiveFovLH(Mat4& out, float fovY, float aspect, float zn, float zf);
Mat4& mat4PerspectiveFovRH(Mat4& out, float fovY, float aspect, float zn, float zf);
Mat4& mat4PerspectiveLH(Mat4& out, float w, float h, float zn, float zf);
Mat4& mat4PerspectiveRH(Mat4& out, float w, float h, float zn, float zf);
Mat4& mat4OrthoLH(Mat4& out, float w, float h, float zn, float zf);
Mat4& mat4OrthoRH(Mat4& out, float w, float h, float zn, float zf);
