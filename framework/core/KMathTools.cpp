// Matrices, vectors and the last-error text.
#include "framework/core/KMathTools.h"

#include <cmath>
#include <cstdio>

namespace {
// Starts out as an empty string, being static storage. Each kSetLastError overwrites it and
// kGetLastError hands out its address, so a caller that wants to keep a text must copy it before
// the next error.
char g_lastError[1024];
}

float KVector3::length() const { return std::sqrt(x * x + y * y + z * z); }

float KVector3::dot(const KVector3& o) const { return x * o.x + y * o.y + z * o.z; }

// The operand order sets the sign: x axis cross y axis, (1,0,0) and (0,1,0), gives (0,0,1), and
// swapping them gives (0,0,-1).
KVector3 KVector3::cross(const KVector3& o) const {
    return KVector3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

void KVector3::normalize() {
    float l = length();
    // Dividing by a zero length would turn all three components into NaN, which would then spread
    // through any matrix built from them.
    if (l == 0.0f) return;
    x /= l;
    y /= l;
    z /= l;
}

KVector3 KVector3::triangleNormal(const KVector3& a, const KVector3& b, const KVector3& c) {
    KVector3 u(a.x - b.x, a.y - b.y, a.z - b.z);
    KVector3 v(c.x - b.x, c.y - b.y, c.z - b.z);
    // The length of the result is twice the triangle's area, and points on one line give the zero
    // vector.
    return u.cross(v);
}

KMatrix KMatrix::identity() {
    KMatrix r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

KMatrix KMatrix::translation(float x, float y, float z) {
    KMatrix r = identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

KMatrix KMatrix::scaling(float x, float y, float z) {
    KMatrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = 1.0f;
    return r;
}

// Row i is the image of axis i. At a quarter turn c is 0 and s is 1, so here y turns into z, in
// rotationY z turns into x, and in rotationZ x turns into y.
KMatrix KMatrix::rotationX(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    KMatrix r = identity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

KMatrix KMatrix::rotationY(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    KMatrix r = identity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

KMatrix KMatrix::rotationZ(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    KMatrix r = identity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

KMatrix KMatrix::orthographic(float width, float height, float zNear, float zFar) {
    KMatrix r;
    r.m[0][0] = 2.0f / width;
    r.m[1][1] = 2.0f / height;
    // Depth runs from 0 at zNear to 1 at zFar: with 1 and 101, a z of 51 gives 51/100 - 1/100 =
    // 0.5. The two planes must differ, and width and height must not be 0.
    r.m[2][2] = 1.0f / (zFar - zNear);
    r.m[3][2] = zNear / (zNear - zFar);
    r.m[3][3] = 1.0f;
    return r;
}

KMatrix KMatrix::perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    float yScale = 1.0f / std::tan(fieldOfView / 2.0f);
    KMatrix r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    r.m[2][2] = zFar / (zFar - zNear);
    // Copies the view-space z into w, so the later division by w shrinks distant points. With
    // planes 1 and 101, z = 101 gives 102.01 - 1.01 = 101, and divided by w = 101 that is depth 1.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

KMatrix KMatrix::lookAt(const KVector3& eye, const KVector3& target, const KVector3& up) {
    KVector3 zAxis(target.x - eye.x, target.y - eye.y, target.z - eye.z);
    zAxis.normalize();
    // up must not be parallel to the viewing direction: the cross product would be zero, normalize
    // would leave it so, and the matrix would lose its x and y axes.
    KVector3 xAxis = up.cross(zAxis);
    xAxis.normalize();
    // Needs no normalize, because zAxis and xAxis are already unit vectors at right angles.
    KVector3 yAxis = zAxis.cross(xAxis);
    KMatrix r = identity();
    r.m[0][0] = xAxis.x; r.m[0][1] = yAxis.x; r.m[0][2] = zAxis.x;
    r.m[1][0] = xAxis.y; r.m[1][1] = yAxis.y; r.m[1][2] = zAxis.y;
    r.m[2][0] = xAxis.z; r.m[2][1] = yAxis.z; r.m[2][2] = zAxis.z;
    // The negated dot products move the eye to the origin after the rotation, so lookAt maps eye
    // itself to (0, 0, 0).
    r.m[3][0] = -xAxis.dot(eye);
    r.m[3][1] = -yAxis.dot(eye);
    r.m[3][2] = -zAxis.dot(eye);
    return r;
}

// With row vectors a takes effect first and b second. The sums go into a separate matrix, so the
// result may be assigned back to either operand.
KMatrix KMatrix::multiply(const KMatrix& a, const KMatrix& b) {
    KMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

namespace {

// The determinant of the 3 x 3 matrix left when row r and column c are struck out.
float minor3(const float (&m)[4][4], int r, int c) {
    float s[3][3];
    for (int i = 0, si = 0; i < 4; ++i) {
        if (i == r) continue;
        for (int j = 0, sj = 0; j < 4; ++j) {
            if (j == c) continue;
            // si and sj advance for kept rows and columns alone, closing the gap: with c = 2,
            // column 3 lands in s column 2.
            s[si][sj++] = m[i][j];
        }
        ++si;
    }
    return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
           s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
}

float cofactor(const float (&m)[4][4], int r, int c) {
    float v = minor3(m, r, c);
    return ((r + c) % 2) ? -v : v;
}

}  // namespace

float KMatrix::determinant() const {
    float d = 0.0f;
    for (int j = 0; j < 4; ++j) d += m[0][j] * cofactor(m, 0, j);
    return d;
}

KMatrix KMatrix::inverse() const {
    float d = determinant();
    // Written as a negated comparison so that a NaN determinant also ends here rather than being
    // divided by.
    if (!(d > 0.0f)) return identity();
    KMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[j][i] = cofactor(m, i, j) / d;   // the adjugate, transposed
    return r;
}

KVector3 KMatrix::transformPoint(const KVector3& p, float& w) const {
    float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    float z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    // Matrices whose fourth column is 0, 0, 0, 1, such as translations and rotations, give w = 1,
    // so the division below changes nothing for them.
    w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    if (w == 0.0f) {
        w = 1.0f;
        return KVector3(x, y, z);
    }
    return KVector3(x / w, y / w, z / w);
}

KVector3 KMatrix::transformPoint(const KVector3& p) const {
    float w;
    return transformPoint(p, w);
}

bool kSetLastError(const char* text) {
    // A null text is stored as an empty one, and a text beyond 1023 characters is cut.
    std::snprintf(g_lastError, sizeof g_lastError, "%s", text ? text : "");
    return false;
}

const char* kGetLastError() { return g_lastError; }
