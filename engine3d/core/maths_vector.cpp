// Vec3, Vec4, Quat, Plane and Vec2 operations; what D3DX computes the same way goes through it.
#include "engine3d/core/maths_vector.h"

#include <cmath>

#include "engine3d/core/maths_matrix.h"

namespace {

// Works out vector, quaternion, plane and 2D results, mostly into an output reference that is also
// returned so that calls can nest. Part of the work is handed to D3DX and the rest is written out
// in place. Three-component splines and point transforms pass through a Vec4 and drop or divide by
// its w afterwards. No state is kept between calls, so the thing to watch is an output that is
// also an input.
constexpr float kTwoPi = 6.283185258507729f;

Vec4 toVec4(const Vec3& v, float w) { return {v.x, v.y, v.z, w}; }
Vec3 toVec3(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }

// Corrects by one turn at most, which is enough for the atan2 results it gets: -pi/2 becomes
// 3pi/2.
float wrapRadians(float a) {
    if (a < 0.0f) return a + kTwoPi;
    if (a >= kTwoPi) return a - kTwoPi;
    return a;
}

}  // namespace

float vec3Length(const Vec3& v) { return D3DXVec3Length(&v); }
float vec3LengthSq(const Vec3& v) { return D3DXVec3Dot(&v, &v); }
float vec3Dot(const Vec3& a, const Vec3& b) { return D3DXVec3Dot(&a, &b); }

Vec3& vec3Cross(Vec3& out, const Vec3& a, const Vec3& b) {
    D3DXVec3Cross(&out, &a, &b);
    return out;
}

Vec3& vec3Add(Vec3& out, const Vec3& a, const Vec3& b) { return out = a + b; }
Vec3& vec3Subtract(Vec3& out, const Vec3& a, const Vec3& b) { return out = a - b; }

Vec3& vec3Minimize(Vec3& out, const Vec3& a, const Vec3& b) {
    return out = Vec3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}

Vec3& vec3Maximize(Vec3& out, const Vec3& a, const Vec3& b) {
    return out = Vec3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}

Vec3& vec3Scale(Vec3& out, const Vec3& v, float s) { return out = v * s; }
// t is not clamped: 0 gives a, 1 gives b, and values outside that range run on along the line.
Vec3& vec3Lerp(Vec3& out, const Vec3& a, const Vec3& b, float t) { return out = a + (b - a) * t; }

// The three weights add up to 1: f = 0.25 and g = 0.25 leave 0.5 for p1, while f = 1 and g = 0
// give p2.
Vec3& vec3BaryCentric(Vec3& out, const Vec3& p1, const Vec3& p2, const Vec3& p3, float f, float g) {
    return out = p1 * (1.0f - f - g) + p2 * f + p3 * g;
}

// The curve runs from p1 at s = 0 to p2 at s = 1; p0 and p3 only shape the tangents. The w of 0 is
// padding and is dropped.
Vec3& vec3CatmullRom(Vec3& out, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float s) {
    Vec4 a = toVec4(p0, 0), b = toVec4(p1, 0), c = toVec4(p2, 0), d = toVec4(p3, 0), r;
    D3DXVec4CatmullRom(&r, &a, &b, &c, &d, s);
    return out = toVec3(r);
}

Vec3& vec3Hermite(Vec3& out, const Vec3& p1, const Vec3& t1, const Vec3& p2, const Vec3& t2, float s) {
    Vec4 a = toVec4(p1, 0), b = toVec4(t1, 0), c = toVec4(p2, 0), d = toVec4(t2, 0), r;
    D3DXVec4Hermite(&r, &a, &b, &c, &d, s);
    return out = toVec3(r);
}

Vec3& vec3Normalize(Vec3& out, const Vec3& v) {
    D3DXVec3Normalize(&out, &v);
    return out;
}

Vec4& vec3Transform(Vec4& out, const Vec3& v, const Mat4& m) {
    // A w of 1 lets the matrix's translation act on the point.
    Vec4 p = toVec4(v, 1.0f);
    D3DXVec4Transform(&out, &p, &m);
    return out;
}

Vec3& vec3TransformCoord(Vec3& out, const Vec3& v, const Mat4& m) {
    Vec4 p;
    vec3Transform(p, v, m);
    return out = toVec3(p) / p.w;
}

Vec3& vec3TransformNormal(Vec3& out, const Vec3& v, const Mat4& m) {
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

float vec4Length(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

Vec4& vec4Transform(Vec4& out, const Vec4& v, const Mat4& m) {
    D3DXVec4Transform(&out, &v, &m);
    return out;
}

Vec4& vec4Normalize(Vec4& out, const Vec4& v) {
    float inv = 1.0f / vec4Length(v);
    out = Vec4(v.x * inv, v.y * inv, v.z * inv, v.w * inv);
    return out;
}

// ---- quaternions

Quat& Quat::operator*=(const Quat& o) { return quatMultiply(*this, *this, o); }

// a * b turns by a first and then by b, following quatMultiply's argument order.
Quat Quat::operator*(const Quat& o) const {
    Quat r;
    return quatMultiply(r, *this, o);
}

float quatLengthSq(const Quat& q) { return quatDot(q, q); }
float quatLength(const Quat& q) { return std::sqrt(quatLengthSq(q)); }
float quatDot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quat& quatIdentity(Quat& out) { return out = Quat(0, 0, 0, 1); }
// An exact test: (0, 0, 0, -1) is the same rotation but answers false.
bool quatIsIdentity(const Quat& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }
Quat& quatConjugate(Quat& out, const Quat& q) { return out = Quat(-q.x, -q.y, -q.z, q.w); }

Quat& quatMultiply(Quat& out, const Quat& q1, const Quat& q2) {
    // Built apart from out because operator*= passes the same object as out and q1; writing
    // component by component would spoil the later terms.
    Quat r(q2.w * q1.x + q2.x * q1.w + q2.y * q1.z - q2.z * q1.y, q2.w * q1.y - q2.x * q1.z + q2.y * q1.w + q2.z * q1.x,
           q2.w * q1.z + q2.x * q1.y - q2.y * q1.x + q2.z * q1.w, q2.w * q1.w - q2.x * q1.x - q2.y * q1.y - q2.z * q1.z);
    return out = r;
}

Quat& quatSlerp(Quat& out, const Quat& q1, const Quat& q2, float t) {
    float k0 = 1.0f - t, k1 = t;
    float c = quatDot(q1, q2);
    if (c < 0.0f) {
        // q2 and -q2 are the same rotation, so a negative weight takes the shorter way. With dot
        // -0.5 and t = 0.25, theta is 60 degrees and the weights become about 0.816 and -0.299.
        k1 = -t;
        c = -c;
    }
    // Nearly equal rotations keep the linear weights, as the sine below would approach zero. This
    // also keeps a dot rounded past 1 away from acos.
    if (1.0f - c > 0.001f) {
        float theta = std::acos(c), s = std::sin(theta);
        k0 = std::sin(k0 * theta) / s;
        k1 = std::sin(k1 * theta) / s;
    }
    return out = q1 * k0 + q2 * k1;
}

// ---- planes

Plane& planeNormalize(Plane& out, const Plane& p) {
    // Only the normal is measured, but d is divided too, so the plane stays where it is: (0, 0, 2,
    // -6) becomes (0, 0, 1, -3).
    float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (length == 0.0f) return out = Plane();
    return out = p / length;
}

Plane& planeTransform(Plane& out, const Plane& p, const Mat4& m) {
    Vec4 in(p.a, p.b, p.c, p.d), r;
    vec4Transform(r, in, m);
    return out = Plane(r.x, r.y, r.z, r.w);
}

Plane& planeFromPointNormal(Plane& out, const Vec3& point, const Vec3& normal) {
    return out = Plane(normal.x, normal.y, normal.z, -vec3Dot(point, normal));
}

Plane& planeFromPoints(Plane& out, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    Vec3 n;
    // The order of the points picks the side the normal faces; swapping p2 and p3 flips it. Points
    // on one line give a zero normal.
    vec3Cross(n, p2 - p1, p3 - p1);
    vec3Normalize(n, n);
    return planeFromPointNormal(out, p1, n);
}

// A signed distance only while the normal has unit length; otherwise it is scaled by that length.
float planeDotCoord(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

// ---- other helpers

bool intersectTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& rayPos, const Vec3& rayDir,
                       float& u, float& v, float& dist) {
    Vec3 e1 = p1 - p0, e2 = p2 - p0, pv, qv;
    vec3Cross(pv, rayDir, e2);
    float det = vec3Dot(e1, pv);
    if (det == 0.0f) return false;
    Vec3 tv = rayPos - p0;
    // u weighs p1 and v weighs p2. For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from
    // (0.25, 0.25, -2) along +z, det is -1, u and v are 0.25 and dist is 2.
    u = vec3Dot(tv, pv) / det;
    if (u < 0.0f || u > 1.0f) return false;
    vec3Cross(qv, tv, e1);
    v = vec3Dot(rayDir, qv) / det;
    if (v < 0.0f || u + v > 1.0f) return false;
    // Measured in lengths of rayDir, so it is a true distance only for a unit direction.
    dist = vec3Dot(e2, qv) / det;
    return true;
}

float angleWrap360(float a) {
    // fmod keeps the sign of a: 750 gives 30, but -30 stays -30 and needs the added turn to reach
    // 330.
    float r = std::fmod(a, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

Vec3& directionToAngles(Vec3& out, float x, float y, float z) {
    float yaw = wrapRadians(std::atan2(x, z));
    // The horizontal length of the direction, found by turning it back by yaw. (0, 1, 1) has h = 1
    // and pitch -45, returned as 315.
    float h = x * std::sin(yaw) + z * std::cos(yaw);
    float pitch = wrapRadians(-std::atan2(y, h));
    return out = Vec3(angleWrap360(pitch * kRadToDeg), angleWrap360(yaw * kRadToDeg), 0.0f);
}

float vec2Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
float vec2Length(const Vec2& v) { return std::sqrt(vec2Dot(v, v)); }
float vec2Distance(const Vec2& a, const Vec2& b) { return vec2Length(b - a); }

void vec2Normalize(Vec2& v) { v = v / vec2Length(v); }
void vec2Negate(Vec2& v) { v = Vec2(-v.x, -v.y); }

float vec2AngleBetween(const Vec2& a, const Vec2& b) {
    float c = vec2Dot(a, b) / (vec2Length(a) * vec2Length(b));
    // Rounding may carry the cosine of parallel vectors just past 1.
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    return std::acos(c) * kRadToDeg;
}

float vec2Heading(const Vec2& a, const Vec2& b) {
    float angle = vec2AngleBetween(a, b);
    // With a = (0, 1), b = (1, 0) gives 90 and b = (-1, 0) gives 270. The side is judged from b
    // alone.
    return vec2AngleBetween(b, Vec2(-1.0f, 0.0f)) < 90.0f ? 360.0f - angle : angle;
}
