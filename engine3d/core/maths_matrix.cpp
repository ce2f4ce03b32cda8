// Mat4 operations and builders; the product, transpose and the plain rotations go through D3DX.
#include "engine3d/core/maths_matrix.h"

#include <cmath>
#include <cstring>

namespace {

// Projections differ only in six elements over the identity.
Mat4& projection(Mat4& out, float m00, float m11, float m22, float m23, float m32, float m33) {
    // The identity supplies the zeros elsewhere. The perspective builders pass m23 as 1 or -1 and
    // m33 as 0, so that w becomes z or -z and the later divide shrinks distant points; the
    // orthographic ones pass 0 and 1, which keeps w at 1.
    mat4Identity(out);
    out.m[0][0] = m00, out.m[1][1] = m11, out.m[2][2] = m22;
    out.m[2][3] = m23, out.m[3][2] = m32, out.m[3][3] = m33;
    return out;
}

// The left-handed view axes: x and y may come out zero when up runs along the view.
void lookAtAxes(const Vec3& eye, const Vec3& at, const Vec3& up, Vec3& x, Vec3& y, Vec3& z) {
    // The view direction runs from eye to target, so the two points must differ.
    vec3Normalize(z, at - eye);
    Vec3 rawX;
    // The order up x z makes x point right in a left-handed system; swapping the operands would
    // mirror the view.
    vec3Cross(rawX, up, z);
    vec3Normalize(x, rawX);
    Vec3 rawY;
    // Uses the unnormalised x axis. Only the length of the product depends on that, and the
    // normalising below removes it.
    vec3Cross(rawY, z, rawX);
    vec3Normalize(y, rawY);
}

// The axes go in as columns, which is the inverse of the rotation that has them as rows. The dot
// products in row 3 then bring the eye itself to the origin.
Mat4& viewFromAxes(Mat4& out, const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& eye) {
    return out = Mat4(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -vec3Dot(x, eye), -vec3Dot(y, eye),
                      -vec3Dot(z, eye), 1);
}

}  // namespace

// Reads 16 floats in row order, so v must point at that many.
Mat4::Mat4(const float* v) { std::memcpy(m, v, sizeof m); }

// The left operand is also the output, and o applies after what the matrix already held.
Mat4& Mat4::operator*=(const Mat4& o) { return mat4Multiply(*this, *this, o); }

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    return mat4Multiply(r, *this, o);
}

Mat4& Mat4::operator+=(const Mat4& o) {
    for (int i = 0; i < 16; ++i) data()[i] += o.data()[i];
    return *this;
}

Mat4& Mat4::operator-=(const Mat4& o) {
    for (int i = 0; i < 16; ++i) data()[i] -= o.data()[i];
    return *this;
}

Mat4& Mat4::operator*=(float s) {
    for (int i = 0; i < 16; ++i) data()[i] *= s;
    return *this;
}

bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }

Mat4& mat4Identity(Mat4& out) {
    D3DXMatrixIdentity(&out);
    return out;
}

Mat4& mat4Multiply(Mat4& out, const Mat4& a, const Mat4& b) {
    D3DXMatrixMultiply(&out, &a, &b);
    return out;
}

// Adjugate divided by determinant. For a scaling by 2, 4 and 5, c5 is 5, cof0 is 4 * 5 = 20 and d
// is 2 * 20 = 40, so the first element becomes 20 / 40 = 0.5.
Mat4* mat4Inverse(Mat4& out, float* det, const Mat4& m) {
    // Cofactors from the 2x2 minors of rows 0-1 and rows 2-3.
    const float(&a)[4][4] = m.m;
    float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    // Cofactors of row 0. They give the determinant and serve again as the first column of the
    // adjugate.
    float cof0 = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
    float cof1 = -(a[1][0] * c5 - a[1][2] * c2 + a[1][3] * c1);
    float cof2 = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
    float cof3 = -(a[1][0] * c3 - a[1][1] * c1 + a[1][2] * c0);
    float d = a[0][0] * cof0 + a[0][1] * cof1 + a[0][2] * cof2 + a[0][3] * cof3;
    // An exact test made before anything is written; a determinant merely close to zero passes and
    // gives very large elements.
    if (d == 0.0f) return nullptr;
    if (det) *det = d;

    // Built in full before out is touched, because a refers to m and out may be the same matrix.
    Mat4 adj(cof0, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3, a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3,
             -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3,
             cof1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1, -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1,
             a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1,
             cof2, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0, a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0,
             -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0,
             cof3, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0, -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0,
             a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0);
    float inv = 1.0f / d;
    for (int i = 0; i < 16; ++i) out.data()[i] = adj.data()[i] * inv;
    return &out;
}

Mat4& mat4Transpose(Mat4& out, const Mat4& m) {
    D3DXMatrixTranspose(&out, &m);
    return out;
}

Mat4& mat4Translation(Mat4& out, float x, float y, float z) {
    D3DXMatrixTranslation(&out, x, y, z);
    return out;
}

Mat4& mat4Scaling(Mat4& out, float sx, float sy, float sz) {
    D3DXMatrixScaling(&out, sx, sy, sz);
    return out;
}

Mat4& mat4RotationX(Mat4& out, float a) {
    D3DXMatrixRotationX(&out, a);
    return out;
}

Mat4& mat4RotationY(Mat4& out, float a) {
    D3DXMatrixRotationY(&out, a);
    return out;
}

Mat4& mat4RotationZ(Mat4& out, float a) {
    D3DXMatrixRotationZ(&out, a);
    return out;
}

// The axis may have any non-zero length; the angle is in radians. About (0, 0, 1) by a quarter
// turn, c is 0 and s is 1, so row 0 is (0, 1, 0) and +x turns to +y.
Mat4& mat4RotationAxis(Mat4& out, const Vec3& axis, float a) {
    Vec3 n;
    vec3Normalize(n, axis);
    float c = std::cos(a), s = std::sin(a), t = 1.0f - c;
    float x = n.x, y = n.y, z = n.z;
    return out = Mat4(t * x * x + c, t * x * y + z * s, t * x * z - y * s, 0, t * x * y - z * s, t * y * y + c,
                      t * y * z + x * s, 0, t * x * z + y * s, t * y * z - x * s, t * z * z + c, 0, 0, 0, 0, 1);
}

// Gives a pure rotation only for a unit quaternion. With z and w both 0.7071, row 0 is (1 - 2 *
// 0.5, 2 * 0.5, 0) = (0, 1, 0). Since only products of two components occur, q and -q give the
// same matrix.
Mat4& mat4RotationQuaternion(Mat4& out, const Quat& q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    return out = Mat4(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0, 2 * (x * y - z * w),
                      1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0, 2 * (x * z + y * w), 2 * (y * z - x * w),
                      1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
}

// The three rotations multiplied out. Row 2 shows where +z goes: a yaw of a quarter turn sends it
// to +x, and a positive pitch tips it towards -y.
Mat4& mat4RotationYawPitchRoll(Mat4& out, float yaw, float pitch, float roll) {
    float sy = std::sin(yaw), cy = std::cos(yaw), sp = std::sin(pitch), cp = std::cos(pitch);
    float sr = std::sin(roll), cr = std::cos(roll);
    return out = Mat4(sr * sp * sy + cr * cy, sr * cp, sr * sp * cy - cr * sy, 0, cr * sp * sy - sr * cy, cr * cp,
                      cr * sp * cy + sr * sy, 0, cp * sy, -sp, cp * cy, 0, 0, 0, 0, 1);
}

// The formula needs a unit normal, hence the normalising, which scales d too. For the plane (0, 1,
// 0, -2), that is y = 2, y is negated and row 3 adds 4, so a point at y = 5 goes to -1.
Mat4& mat4Reflect(Mat4& out, const Plane& plane) {
    Plane p;
    planeNormalize(p, plane);
    float a = p.a, b = p.b, c = p.c, d = p.d;
    return out = Mat4(1 - 2 * a * a, -2 * a * b, -2 * a * c, 0, -2 * a * b, 1 - 2 * b * b, -2 * b * c, 0, -2 * a * c,
                      -2 * b * c, 1 - 2 * c * c, 0, -2 * d * a, -2 * d * b, -2 * d * c, 1);
}

Mat4& mat4LookAtLH(Mat4& out, const Vec3& eye, const Vec3& at, const Vec3& up) {
    Vec3 x, y, z;
    lookAtAxes(eye, at, up, x, y, z);
    return viewFromAxes(out, x, y, z, eye);
}

// Turning both x and z round keeps the rotation proper while the viewer looks along -z.
Mat4& mat4LookAtRH(Mat4& out, const Vec3& eye, const Vec3& at, const Vec3& up) {
    Vec3 x, y, z;
    lookAtAxes(eye, at, up, x, y, z);
    return viewFromAxes(out, -x, y, -z, eye);
}

// fovY is the full vertical angle in radians. Depth runs from 0 at zn to 1 at zf: with 1 and 101,
// m22 is 1.01 and m32 is -1.01, so z = 101 gives (102.01 - 1.01) / 101 = 1. zn and zf must differ.
Mat4& mat4PerspectiveFovLH(Mat4& out, float fovY, float aspect, float zn, float zf) {
    float h = std::tan(fovY / 2.0f);
    return projection(out, 1.0f / (h * aspect), 1.0f / h, zf / (zf - zn), 1.0f, zn * zf / (zn - zf), 0.0f);
}

// What lies ahead has negative z here, so m22 and m23 change sign and w comes out as -z, which is
// positive.
Mat4& mat4PerspectiveFovRH(Mat4& out, float fovY, float aspect, float zn, float zf) {
    float h = std::tan(fovY / 2.0f);
    return projection(out, 1.0f / (h * aspect), 1.0f / h, zf / (zn - zf), -1.0f, zn * zf / (zn - zf), 0.0f);
}

// w and h measure the view at the near plane: x = w / 2 at z = zn becomes zn, and dividing by zn
// gives 1.
Mat4& mat4PerspectiveLH(Mat4& out, float w, float h, float zn, float zf) {
    return projection(out, 2.0f * zn / w, 2.0f * zn / h, zf / (zf - zn), 1.0f, zn * zf / (zn - zf), 0.0f);
}

Mat4& mat4PerspectiveRH(Mat4& out, float w, float h, float zn, float zf) {
    return projection(out, 2.0f * zn / w, 2.0f * zn / h, zf / (zn - zf), -1.0f, zn * zf / (zn - zf), 0.0f);
}

// Depth is linear: with zn 1 and zf 11, z = 6 gives 0.6 - 0.1 = 0.5.
Mat4& mat4OrthoLH(Mat4& out, float w, float h, float zn, float zf) {
    return projection(out, 2.0f / w, 2.0f / h, 1.0f / (zf - zn), 0.0f, zn / (zn - zf), 1.0f);
}

// Same mapping for negative z: with zn 1 and zf 11, z = -6 gives 0.5.
Mat4& mat4OrthoRH(Mat4& out, float w, float h, float zn, float zf) {
    return projection(out, 2.0f / w, 2.0f / h, 1.0f / (zn - zf), 0.0f, zn / (zn - zf), 1.0f);
}
