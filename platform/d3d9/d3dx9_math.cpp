// D3DX vectors and matrices with the D3DX formulas, ray-triangle intersection, byte buffers, and
// the effect entry points that answer "not available" until the effect layer exists.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/d3dx9.h"

// Implements the matrix, vector and curve helpers, a ray-triangle test and a zero-filled byte
// buffer. Vectors are rows multiplied from the left, so translation sits in the fourth row and a *
// b applies a first, then b. The matrix operators go through D3DXMatrixMultiply, and
// D3DXMatrixLookAtLH builds its axes from the vector functions. Matrix and vector functions return
// out so that calls can be nested, and they finish reading their inputs before writing the result,
// so out may be one of the inputs. Projections are left-handed with depth running from 0 at zn to
// 1 at zf.
D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
                       float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : D3DMATRIX{} {
    _11 = m11, _12 = m12, _13 = m13, _14 = m14;
    _21 = m21, _22 = m22, _23 = m23, _24 = m24;
    _31 = m31, _32 = m32, _33 = m33, _34 = m34;
    _41 = m41, _42 = m42, _43 = m43, _44 = m44;
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const {
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &o);
    return out;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& o) {
    // this is both output and left operand, which works because the product is built in a local
    // matrix first.
    D3DXMatrixMultiply(this, this, &o);
    return *this;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Element i, j is row i of a times column j of b. Writing straight into out would spoil later sums
// whenever out is a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

// Returns null for a matrix treated as singular, with determinant set to 0 and out left untouched,
// so callers must check the result before using out. determinant may be null. For a diagonal of 2,
// 4, 5, 1 the determinant is 40 and the inverse has the diagonal 0.5, 0.25, 0.2, 1.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    // The left half holds m and the right half the identity. Row operations that turn the left
    // half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m->m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    double det = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Choosing the largest remaining entry in the column avoids dividing by a small or zero
        // pivot when a better row exists.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-30) {
            if (determinant) *determinant = 0.0f;
            return nullptr;
        }
        if (pivot != c) {
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
            // Swapping two rows flips the sign of the determinant.
            det = -det;
        }
        // The determinant is the product of the pivots, so the pivot must be taken in before the
        // row is scaled to make it 1.
        det *= a[c][c];
        double scale = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first because the loop below changes a[r][c] itself, to zero up to rounding,
            // when j reaches c.
            double f = a[r][c];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    if (determinant) *determinant = static_cast<float>(det);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out->m[i][j] = static_cast<float>(a[i][j + 4]);
    return out;
}

// The offsets go in the fourth row, where a row vector with w = 1 picks them up and a direction
// with w = 0 does not.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
    return out;
}

// The angle is in radians. A quarter turn takes +Y to +Z, as the second row becomes 0, 0, 1.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

// A quarter turn takes +Z to +X. The minus sign sits in the first row here, unlike in the X and Z
// rotations.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

// A quarter turn takes +X to +Y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// width and height must not be zero and zn must differ from zf. With zn = 1 and zf = 101, depth is
// z * 0.01 - 0.01, which gives 0 at the near plane and 1 at the far one.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zn, float zf) {
    *out = D3DXMATRIX(2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1.0f / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}

// The fourth row shifts the box so that left maps to -1 and right to 1. With left 0 and right 800,
// x is scaled by 0.0025 and moved by -1. Passing bottom 600 and top 0 gives y running downwards,
// with 0 at 1 and 600 at -1.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top, float zn,
                                       float zf) {
    *out = D3DXMATRIX(2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, 1.0f / (zf - zn), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top), zn / (zn - zf), 1);
    return out;
}

// fovY is the full vertical angle in radians; 90 degrees gives a yScale of 1, and an aspect of 2
// then gives an xScale of 0.5. The 1 in the third row copies view z into w for the later divide.
// With zn = 1 and zf = 5, z = 5 gives (5 * 1.25 - 1.25) / 5 = 1, and z = 1 gives 0.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zn, float zf) {
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0);
    return out;
}

// eye and at must differ and up must not be parallel to the view direction, or no valid axes come
// out. With eye at (0, 0, -5), at the origin and up +Y, the axes are the world axes and the fourth
// row holds z = 5, so the origin lands 5 units ahead.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up) {
    D3DXVECTOR3 z = *at - *eye, x, y;
    D3DXVec3Normalize(&z, &z);
    D3DXVec3Cross(&x, up, &z);
    D3DXVec3Normalize(&x, &x);
    // z and x are already perpendicular unit vectors, so y needs no normalising. up itself need
    // not be perpendicular to the view.
    D3DXVec3Cross(&y, &z, &x);
    *out = D3DXMATRIX(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -D3DXVec3Dot(&x, eye), -D3DXVec3Dot(&y, eye),
                      -D3DXVec3Dot(&z, eye), 1);
    return out;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    return out;
}

// The length test avoids a division by zero; a zero vector yields D3DXVECTOR3() instead.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
    float length = D3DXVec3Length(v);
    *out = length > 0.0f ? *v * (1.0f / length) : D3DXVECTOR3();
    return out;
}

// Treats v as a point with w = 1 and divides by the resulting w, so it also works with projection
// matrices. A w of exactly 0 gives the zero vector instead of infinities.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
    float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
    float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
    float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
    float inv = w != 0.0f ? 1.0f / w : 0.0f;
    *out = D3DXVECTOR3(x * inv, y * inv, z * inv);
    return out;
}

// Leaves out the fourth row, so translation has no effect on directions. The result is not
// normalised, so a scaling matrix changes its length.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    *out = D3DXVECTOR3(v->x * m->_11 + v->y * m->_21 + v->z * m->_31, v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                       v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
    return out;
}

// Uses the w of v and does not divide by the resulting one, so clip-space coordinates come out as
// they are.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + v->w * m->_41;
    r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + v->w * m->_42;
    r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + v->w * m->_43;
    r.w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + v->w * m->_44;
    *out = r;
    return out;
}

D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
    float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
    *out = length > 0.0f ? *v * (1.0f / length) : D3DXVECTOR4();
    return out;
}

// The curve runs from v1 at s = 0 to v2 at s = 1; v0 and v3 only shape the slope. For evenly
// spaced values 0, 1, 2, 3 and s = 0.5 the sum is 3, halved to 1.5.
D3DXVECTOR4* D3DXVec4CatmullRom(D3DXVECTOR4* out, const D3DXVECTOR4* v0, const D3DXVECTOR4* v1, const D3DXVECTOR4* v2,
                                const D3DXVECTOR4* v3, float s) {
    float s2 = s * s, s3 = s2 * s;
    *out = (*v1 * 2.0f + (*v2 - *v0) * s + (*v0 * 2.0f - *v1 * 5.0f + *v2 * 4.0f - *v3) * s2 +
            (*v1 * 3.0f - *v0 - *v2 * 3.0f + *v3) * s3) *
           0.5f;
    return out;
}

D3DXVECTOR4* D3DXVec4Hermite(D3DXVECTOR4* out, const D3DXVECTOR4* v1, const D3DXVECTOR4* t1, const D3DXVECTOR4* v2,
                             const D3DXVECTOR4* t2, float s) {
    float s2 = s * s, s3 = s2 * s;
    // Weights for start point, start tangent, end point and end tangent. At s = 0 only h1 is 1 and
    // at s = 1 only h3, so the ends are met exactly; at s = 0.5 they are 0.5, 0.125, 0.5 and
    // -0.125.
    float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f, h2 = s3 - 2.0f * s2 + s, h3 = -2.0f * s3 + 3.0f * s2, h4 = s3 - s2;
    *out = *v1 * h1 + *t1 * h2 + *v2 * h3 + *t2 * h4;
    return out;
}

// Solves for the hit as p0 + u * e1 + v * e2, and accepts triangles facing either way. distance
// counts in lengths of rayDir, so it is a true distance only for a unit direction. u, v and
// distance may be null and are written only on a hit. For the triangle (0,0,0), (1,0,0), (0,1,0)
// and a ray from (0.25, 0.25, -1) along +Z, det is -1, u and v are 0.25 and distance is 1.
BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, const D3DXVECTOR3* rayPos,
                      const D3DXVECTOR3* rayDir, float* u, float* v, float* distance) {
    D3DXVECTOR3 e1 = *p1 - *p0, e2 = *p2 - *p0, p, q;
    D3DXVec3Cross(&p, rayDir, &e2);
    float det = D3DXVec3Dot(&e1, &p);
    if (std::fabs(det) < 1e-12f) return FALSE;   // the ray runs along the triangle's plane
    float inv = 1.0f / det;
    D3DXVECTOR3 t = *rayPos - *p0;
    float uu = D3DXVec3Dot(&t, &p) * inv;
    if (uu < 0.0f || uu > 1.0f) return FALSE;
    D3DXVec3Cross(&q, &t, &e1);
    float vv = D3DXVec3Dot(rayDir, &q) * inv;
    // The sum test bounds v from above and cuts off the far half of the parallelogram spanned by
    // e1 and e2.
    if (vv < 0.0f || uu + vv > 1.0f) return FALSE;
    float dist = D3DXVec3Dot(&e2, &q) * inv;
    // A negative distance means the plane is hit behind the ray's start.
    if (dist < 0.0f) return FALSE;
    if (u) *u = uu;
    if (v) *v = vv;
    if (distance) *distance = dist;
    return TRUE;
}

// ---------------------------------------------------------------- buffers

namespace {

// The vector is sized once and no method resizes it, so the pointer handed out stays valid as long
// as the object lives.
class Buffer : public com::Counted<ID3DXBuffer> {
public:
    explicit Buffer(DWORD size) : bytes_(size, 0) {}
    void* GetBufferPointer() override { return bytes_.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(bytes_.size()); }

private:
    std::vector<BYTE> bytes_;
};

}  // namespace

HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = new Buffer(size);
    return D3D_OK;
}

