// The engine's vector maths: Vec3, Vec4, Quat, Plane and Vec2 with their free functions (output
// first, returned), the ray-triangle test and the angle helpers. Angles are radians here.
#pragma once

#include "platform/d3d9/d3dx9.h"

struct Mat4;

// Degrees to radians and back, single precision as the engine stores angles.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;

// Laid out as the D3DX vector so that the engine hands it to the D3DX layer as it stands.
struct Vec3 : D3DXVECTOR3 {
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : D3DXVECTOR3(x_, y_, z_) {}
    explicit Vec3(const float* v) : D3DXVECTOR3(v[0], v[1], v[2]) {}
    Vec3(const D3DVECTOR& v) : D3DXVECTOR3(v) {}

    float* data() { return &x; }
    const float* data() const { return &x; }
    float& operator[](int i) { return data()[i]; }
    float operator[](int i) const { return data()[i]; }

    Vec3& operator+=(const Vec3& o) { x += o.x, y += o.y, z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x, y -= o.y, z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s, y *= s, z *= s; return *this; }
    Vec3& operator/=(float s) { return *this *= 1.0f / s; }
    Vec3 operator+() const { return *this; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return *this * (1.0f / s); }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};
inline Vec3 operator*(float s, const Vec3& v) { return v * s; }
static_assert(sizeof(Vec3) == 12, "a Vec3 is written to files as three floats");

struct Vec4 : D3DXVECTOR4 {
    Vec4() = default;
    Vec4(float x_, float y_, float z_, float w_) : D3DXVECTOR4(x_, y_, z_, w_) {}
    bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Vec4& o) const { return !(*this == o); }
};
static_assert(sizeof(Vec4) == 16);

// A rotation; w is the scalar part and comes last.
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    Quat() = default;
    Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quat(const float* q) : x(q[0]), y(q[1]), z(q[2]), w(q[3]) {}

    Quat& operator+=(const Quat& o) { x += o.x, y += o.y, z += o.z, w += o.w; return *this; }
    Quat& operator-=(const Quat& o) { x -= o.x, y -= o.y, z -= o.z, w -= o.w; return *this; }
    Quat& operator*=(const Quat& o);
    Quat& operator*=(float s) { x *= s, y *= s, z *= s, w *= s; return *this; }
    Quat& operator/=(float s) { return *this *= 1.0f / s; }
    Quat operator+() const { return *this; }
    Quat operator-() const { return {-x, -y, -z, -w}; }
    Quat operator+(const Quat& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Quat operator-(const Quat& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Quat operator*(const Quat& o) const;
    Quat operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quat operator/(float s) const { return *this * (1.0f / s); }
    bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Quat& o) const { return !(*this == o); }
};
inline Quat operator*(float s, const Quat& q) { return q * s; }
static_assert(sizeof(Quat) == 16);

// The plane a x + b y + c z + d = 0.
struct Plane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Plane() = default;
    Plane(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}
    explicit Plane(const float* p) : a(p[0]), b(p[1]), c(p[2]), d(p[3]) {}

    Plane& operator*=(float s) { a *= s, b *= s, c *= s, d *= s; return *this; }
    Plane& operator/=(float s) { return *this *= 1.0f / s; }
    Plane operator+() const { return *this; }
    Plane operator-() const { return {-a, -b, -c, -d}; }
    Plane operator*(float s) const { return {a * s, b * s, c * s, d * s}; }
    Plane operator/(float s) const { return *this * (1.0f / s); }
    bool operator==(const Plane& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
    bool operator!=(const Plane& o) const { return !(*this == o); }
};
inline Plane operator*(float s, const Plane& p) { return p * s; }
static_assert(sizeof(Plane) == 16);

struct Vec2 {
    float x = 0.0f, y = 0.0f;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
};
static_assert(sizeof(Vec2) == 8);

// Base of the numbered maths objects; kind() answers 2 for a Vec3, 3 for a Vec4, 4 for a matrix.
class BaseVector {
public:
    virtual ~BaseVector() = default;
    virtual int kind() const = 0;
};

float vec3Length(const Vec3& v);
float vec3LengthSq(const Vec3& v);
float vec3Dot(const Vec3& a, const Vec3& b);
Vec3& vec3Cross(Vec3& out, const Vec3& a, const Vec3& b);
Vec3& vec3Add(Vec3& out, const Vec3& a, const Vec3& b);
Vec3& vec3Subtract(Vec3& out, const Vec3& a, const Vec3& b);
Vec3& vec3Minimize(Vec3& out, const Vec3& a, const Vec3& b);
Vec3& vec3Maximize(Vec3& out, const Vec3& a, const Vec3& b);
Vec3& vec3Scale(Vec3& out, const Vec3& v, float s);
Vec3& vec3Lerp(Vec3& out, const Vec3& a, const Vec3& b, float t);
Vec3& vec3BaryCentric(Vec3& out, const Vec3& p1, const Vec3& p2, const Vec3& p3, float f, float g);
Vec3& vec3CatmullRom(Vec3& out, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float s);
Vec3& vec3Hermite(Vec3& out, const Vec3& p1, const Vec3& t1, const Vec3& p2, const Vec3& t2, float s);
// A zero-length vector normalises to zero.
Vec3& vec3Normalize(Vec3& out, const Vec3& v);
Vec4& vec3Transform(Vec4& out, const Vec3& v, const Mat4& m);
// Divides by the resulting w without a test.
Vec3& vec3TransformCoord(Vec3& out, const Vec3& v, const Mat4& m);
// The upper 3x3 only; out must be another object than v.
Vec3& vec3TransformNormal(Vec3& out, const Vec3& v, const Mat4& m);

float vec4Length(const Vec4& v);
Vec4& vec4Transform(Vec4& out, const Vec4& v, const Mat4& m);
// No zero rule: a zero vector gives not-a-numbers.
Vec4& vec4Normalize(Vec4& out, const Vec4& v);

float quatLength(const Quat& q);
float quatLengthSq(const Quat& q);
float quatDot(const Quat& a, const Quat& b);
Quat& quatIdentity(Quat& out);
bool quatIsIdentity(const Quat& q);
Quat& quatConjugate(Quat& out, const Quat& q);
// The rotation q1 followed by q2.
Quat& quatMultiply(Quat& out, const Quat& q1, const Quat& q2);
// Takes the shorter arc; the result is not renormalised.
Quat& quatSlerp(Quat& out, const Quat& q1, const Quat& q2, float t);

// A zero normal gives the all-zero plane.
Plane& planeNormalize(Plane& out, const Plane& p);
// m is the inverse transpose of the point transform.
Plane& planeTransform(Plane& out, const Plane& p, const Mat4& m);
Plane& planeFromPointNormal(Plane& out, const Vec3& point, const Vec3& normal);
Plane& planeFromPoints(Plane& out, const Vec3& p1, const Vec3& p2, const Vec3& p3);
float planeDotCoord(const Plane& p, const Vec3& v);

// Both faces count and a hit behind the ray's origin reports a negative dist. u and v are written
// as far as the test got; nothing is written for a ray parallel to the triangle.
bool intersectTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& rayPos, const Vec3& rayDir,
                       float& u, float& v, float& dist);
// a in [0, 360).
float angleWrap360(float a);
// Degrees (pitch, yaw, 0) that turn +z towards (x, y, z).
Vec3& directionToAngles(Vec3& out, float x, float y, float z);

float vec2Length(const Vec2& v);
float vec2Distance(const Vec2& a, const Vec2& b);
float vec2Dot(const Vec2& a, const Vec2& b);
void vec2Normalize(Vec2& v);
void vec2Negate(Vec2& v);
// Degrees in [0, 180].
float vec2AngleBetween(const Vec2& a, const Vec2& b);
// Degrees in [0, 360): past 180 when b points to the negative-x side.
float vec2Heading(const Vec2& a, const Vec2& b);
