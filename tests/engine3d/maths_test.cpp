// The engine's vectors, quaternions, planes and matrices against hand-worked values and identities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine3d/core/maths_matrix.h"

namespace {

// Single precision, so sines and cosines of its fractions are slightly off the exact values;
// results built on them are compared with a tolerance.
constexpr float kPi = 3.14159265f;
// An absolute bound per component. It suits results of about unit size; tests with larger numbers
// pass their own.
constexpr float kTol = 1e-5f;

// The vector functions write to their first argument and also return it, so a call can stand
// directly in the first parameter here. EXPECT_NEAR does not stop the test, so each component that
// is off gets reported.
void expectVec(const Vec3& v, float x, float y, float z, float tol = kTol) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Compares the four components, not the rotation, so q and -q count as different here although
// they turn a vector the same way.
void expectQuat(const Quat& q, const Quat& want, float tol = kTol) {
    EXPECT_NEAR(q.x, want.x, tol);
    EXPECT_NEAR(q.y, want.y, tol);
    EXPECT_NEAR(q.z, want.z, tol);
    EXPECT_NEAR(q.w, want.w, tol);
}

void expectMat(const Mat4& m, const Mat4& want, float tol = kTol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), want(r, c), tol) << "element " << r << "," << c;
}

// Returns by value, so what mat4Identity hands back is copied out before the local m goes away.
Mat4 identity() {
    Mat4 m;
    return mat4Identity(m);
}

TEST(EngineVectors, Vec3FunctionsGiveHandWorkedValues) {
    Vec3 a(1, 2, 3), b(4, -5, 6), out;
    EXPECT_FLOAT_EQ(vec3Dot(a, b), 4 - 10 + 18);
    EXPECT_FLOAT_EQ(vec3LengthSq(a), 14);
    EXPECT_FLOAT_EQ(vec3Length(Vec3(3, 4, 0)), 5);
    // The expected components come to (27, 6, -13).
    expectVec(vec3Cross(out, a, b), 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
    expectVec(vec3Add(out, a, b), 5, -3, 9);
    expectVec(vec3Subtract(out, a, b), -3, 7, -3);
    // Minimum and maximum are taken per component: x comes from a, y from b and z from a, so the
    // result need not equal either input.
    expectVec(vec3Minimize(out, a, b), 1, -5, 3);
    expectVec(vec3Maximize(out, a, b), 4, 2, 6);
    expectVec(vec3Scale(out, a, -2), -2, -4, -6);
    // a + 0.25 (b - a): y is 2 + 0.25 * -7 = 0.25.
    expectVec(vec3Lerp(out, a, b, 0.25f), 1.75f, 0.25f, 3.75f);
    // The two weights belong to the second and third corners; the first corner gets the remaining
    // 0.25.
    expectVec(vec3BaryCentric(out, Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), 0.25f, 0.5f), 0.25f, 0.5f, 0);
    // The spline passes through its inner points at s = 0 and 1.
    Vec3 p0(0, 0, 0), p1(1, 1, 0), p2(2, 0, 5), p3(3, 3, 3);
    expectVec(vec3CatmullRom(out, p0, p1, p2, p3, 0), 1, 1, 0);
    expectVec(vec3CatmullRom(out, p0, p1, p2, p3, 1), 2, 0, 5);
    // Half way: 0.5 (2 p1 + (p2 - p0) / 2 + (2 p0 - 5 p1 + 4 p2 - p3) / 4 + (p3 - 3 p2 + 3 p1 - p0) / 8).
    expectVec(vec3CatmullRom(out, p0, p1, p2, p3, 0.5f), 1.5f, 0.375f, 2.625f);
    // Tangents at p1 and p2. They drop out at s = 0 and 1; half way, x is 0.5 * 1 + 0.125 * 1 +
    // 0.5 * 2 = 1.625 and y is 0.5 * 1 - 0.125 * 1 = 0.375.
    Vec3 t1(1, 0, 0), t2(0, 1, 0);
    expectVec(vec3Hermite(out, p1, t1, p2, t2, 0), 1, 1, 0);
    expectVec(vec3Hermite(out, p1, t1, p2, t2, 1), 2, 0, 5);
    // h = (0.5, 0.125, 0.5, -0.125) at s = 0.5.
    expectVec(vec3Hermite(out, p1, t1, p2, t2, 0.5f), 1.625f, 0.375f, 2.5f);
}

// The two normalize functions differ on zero length: the three-component one gives a zero vector,
// the four-component one gives NaN. Code that relies on either result breaks if they are made
// alike.
TEST(EngineVectors, ZeroRulesAndOperators) {
    // Starts at nonzero values so that a normalize which returned early without writing would show
    // up.
    Vec3 out(9, 9, 9);
    expectVec(vec3Normalize(out, Vec3(0, 0, 0)), 0, 0, 0);
    expectVec(vec3Normalize(out, Vec3(0, 0, -2)), 0, 0, -1);
    Vec4 q;
    // The length is 0 and the division goes ahead, so 0 / 0 leaves NaN in x.
    vec4Normalize(q, Vec4(0, 0, 0, 0));
    EXPECT_TRUE(std::isnan(q.x));
    vec4Normalize(q, Vec4(0, 3, 0, 4));
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_FLOAT_EQ(vec4Length(Vec4(1, 1, 1, 1)), 2);

    Vec3 v(2, 4, 8);
    EXPECT_EQ(v / 2, Vec3(1, 2, 4));
    EXPECT_EQ(2.0f * v, v * 2);
    EXPECT_EQ(-v + v, Vec3(0, 0, 0));
    // Neighbouring floats near 8 are about 1e-6 apart, so 8.0001 is a different value, and the
    // comparison allows no tolerance.
    EXPECT_NE(v, Vec3(2, 4, 8.0001f));
    // Step by step: (3, 5, 9), then (3, 5, 8), then doubled to (6, 10, 16).
    v += Vec3(1, 1, 1);
    v -= Vec3(0, 0, 1);
    v *= 2;
    EXPECT_EQ(v, Vec3(6, 10, 16));
    float raw[3] = {1, 2, 3};
    EXPECT_EQ(Vec3(raw)[2], 3);
}

// The function has to read what it needs before it stores the result. Writing x and y straight
// into a would clear a.x first, and z = a.x * b.y - a.y * b.x would come out 0 instead of 1.
TEST(EngineVectors, CrossProductMayWriteOverEitherInput) {
    Vec3 a(1, 0, 0), b(0, 1, 0);
    vec3Cross(a, a, b);
    EXPECT_EQ(a, Vec3(0, 0, 1));
    // The first call replaced a, so it is set back before b becomes the output.
    a = Vec3(1, 0, 0);
    vec3Cross(b, a, b);
    EXPECT_EQ(b, Vec3(0, 0, 1));
}

TEST(EngineVectors, TransformsOfVectors) {
    Mat4 m;
    // Vectors are rows multiplied from the left, so the offset sits in the matrix's last row.
    mat4Translation(m, 1, 2, 3);
    Vec3 out;
    // A coordinate is taken with w = 1 and picks up the translation; a normal ignores the last row
    // and stays (1, 1, 1).
    expectVec(vec3TransformCoord(out, Vec3(1, 1, 1), m), 2, 3, 4);
    expectVec(vec3TransformNormal(out, Vec3(1, 1, 1), m), 1, 1, 1);
    Vec4 h;
    // Returns all four components and does not divide by w, unlike vec3TransformCoord.
    vec3Transform(h, Vec3(1, 1, 1), m);
    EXPECT_EQ(h, Vec4(2, 3, 4, 1));
    // w = 2 halves x, y and z.
    m(3, 3) = 2;
    expectVec(vec3TransformCoord(out, Vec3(1, 1, 1), m), 1, 1.5f, 2);
    // w = 0 is divided without a test.
    Mat4 zero;
    // A default-constructed Mat4 is all zeros, so x and w are both 0 and the quotient is NaN.
    vec3TransformCoord(out, Vec3(1, 1, 1), zero);
    EXPECT_TRUE(std::isnan(out.x));
    Vec4 v4;
    // m still has 2 in its last corner. Row 0 plus row 3 is (1, 0, 0, 0) + (1, 2, 3, 2) = (2, 2,
    // 3, 2).
    vec4Transform(v4, Vec4(1, 0, 0, 1), m);
    EXPECT_EQ(v4, Vec4(2, 2, 3, 2));
}

TEST(EngineQuaternions, ProductsConjugatesAndIdentity) {
    Quat q;
    quatIdentity(q);
    EXPECT_TRUE(quatIsIdentity(q));
    // The test is on components: (0, 0, 0, -1) turns nothing either, yet it does not count as the
    // identity.
    EXPECT_FALSE(quatIsIdentity(Quat(0, 0, 0, -1)));
    // A quaternion holds the half angle, so the sine and cosine of 45 degrees make a 90 degree
    // turn.
    float s = std::sin(kPi / 4), c = std::cos(kPi / 4);
    Quat aboutY(0, s, 0, c), out;
    quatConjugate(out, aboutY);
    EXPECT_EQ(out, Quat(0, -s, 0, c));
    // A rotation followed by its inverse is the identity.
    quatMultiply(out, aboutY, out);
    // The output was also the second factor, so this covers writing over an input too. The y parts
    // cancel as s * c - c * s, and w is c * c + s * s = 1.
    expectQuat(out, Quat(0, 0, 0, 1));
    // q1 then q2: the matrix of the product is the product of the matrices, q1's first.
    Quat aboutX(std::sin(0.3f), 0, 0, std::cos(0.3f));
    Mat4 mx, my, both, expected;
    mat4RotationQuaternion(mx, aboutX);
    mat4RotationQuaternion(my, aboutY);
    mat4RotationQuaternion(both, aboutX * aboutY);
    expectMat(both, mx * my);
    // The compound form multiplies on the right. Exact equality holds because both sides are to do
    // the same arithmetic in the same order.
    Quat inPlace = aboutX;
    inPlace *= aboutY;
    EXPECT_EQ(inPlace, aboutX * aboutY);
    EXPECT_FLOAT_EQ(quatLengthSq(Quat(1, 2, 3, 4)), 30);
    EXPECT_FLOAT_EQ(quatLength(Quat(0, 0, 3, 4)), 5);
    EXPECT_FLOAT_EQ(quatDot(Quat(1, 2, 3, 4), Quat(1, 1, 1, 1)), 10);
    EXPECT_EQ(Quat(2, 4, 6, 8) / 2, Quat(1, 2, 3, 4));
    EXPECT_EQ(-Quat(1, 2, 3, 4) + Quat(1, 2, 3, 4), Quat(0, 0, 0, 0));
}

TEST(EngineQuaternions, SlerpEndsShortArcAndLinearBlend) {
    float s = std::sin(kPi / 4), c = std::cos(kPi / 4);
    // b is a 90 degree turn about y. Its dot product with a is cos 45 degrees, which is positive,
    // so no sign flip is involved in the first three checks.
    Quat a(0, 0, 0, 1), b(0, s, 0, c), out;
    expectQuat(quatSlerp(out, a, b, 0), a);
    expectQuat(quatSlerp(out, a, b, 1), b);
    // Half of 90 degrees about y is 45 degrees.
    expectQuat(quatSlerp(out, a, b, 0.5f), Quat(0, std::sin(kPi / 8), 0, std::cos(kPi / 8)));
    // q and -q name one rotation: the half way point is q itself.
    expectQuat(quatSlerp(out, b, -b, 0.5f), b);
    // Nearly equal inputs blend linearly.
    Quat near(0, 0.001f, 0, 1);
    // The dot product of these two is exactly 1, so the angle between them is 0 and the sine
    // formula would divide by zero. The linear blend gives y = 0.0005 and leaves w at 1.
    quatSlerp(out, a, near, 0.5f);
    expectQuat(out, Quat(0, 0.0005f, 0, 1), 1e-7f);
}

TEST(EngineQuaternions, MatrixRoundTripThroughRotationOfAVector) {
    // Quaternion to matrix, and the matrix of the axis and angle back to the same quaternion's matrix.
    Vec3 axis(1, 2, -2);
    // The axis has length 3, since 1 + 4 + 4 = 9.
    float angle = 1.1f;
    Vec3 n;
    vec3Normalize(n, axis);
    float s = std::sin(angle / 2);
    // The quaternion needs the unit axis n. mat4RotationAxis below receives the raw axis, so the
    // match also shows that it normalizes by itself.
    Quat q(n.x * s, n.y * s, n.z * s, std::cos(angle / 2));
    Mat4 fromQuat, fromAxis;
    mat4RotationQuaternion(fromQuat, q);
    mat4RotationAxis(fromAxis, axis, angle);
    expectMat(fromQuat, fromAxis);
    // Rotations keep lengths: M times its transpose is the identity.
    Mat4 t;
    mat4Transpose(t, fromQuat);
    expectMat(fromQuat * t, identity());
}

// A plane (a, b, c, d) holds the points with ax + by + cz + d = 0. Normalizing, building,
// transforming and scaling must keep d in step with the normal.
TEST(EnginePlanes, PlaneFunctions) {
    Plane out;
    // The normal (0, 3, 4) has length 5, and d is divided by it as well: 10 / 5 = 2.
    planeNormalize(out, Plane(0, 3, 4, 10));
    EXPECT_EQ(out, Plane(0, 0.6f, 0.8f, 2));
    // With a zero normal the whole plane becomes zero; the 5 in d is not kept.
    planeNormalize(out, Plane(0, 0, 0, 5));
    EXPECT_EQ(out, Plane(0, 0, 0, 0));
    // d is minus the dot product of normal and point, -(2 * 5) = -10. The normal is stored at the
    // length it was given.
    planeFromPointNormal(out, Vec3(0, 5, 0), Vec3(0, 2, 0));
    EXPECT_EQ(out, Plane(0, 2, 0, -10));
    // The normal is the cross product of the edges from the first point, (0, 0, 1) x (1, 0, 0) =
    // (0, 1, 0). Swapping the last two points would flip its sign.
    planeFromPoints(out, Vec3(0, 1, 0), Vec3(0, 1, 1), Vec3(1, 1, 0));
    EXPECT_EQ(out, Plane(0, 1, 0, -1));
    // Normal times point plus d: 4 - 1 = 3, the signed height above the plane y = 1.
    EXPECT_FLOAT_EQ(planeDotCoord(out, Vec3(3, 4, 5)), 3);
    // Three points on one line give the zero normal.
    planeFromPoints(out, Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    EXPECT_EQ(out, Plane(0, 0, 0, 0));
    // Moving the plane y = 1 up by 2 with the inverse transpose of the translation.
    Mat4 move, inv, it;
    mat4Translation(move, 0, 2, 0);
    // The determinant is optional; null means the caller does not want it.
    mat4Inverse(inv, nullptr, move);
    mat4Transpose(it, inv);
    // The function multiplies by the matrix as given, so the caller must supply the inverse
    // transpose. Here that matrix has -2 in row 1, column 3, and d becomes 1 * -2 + -1 = -3.
    planeTransform(out, Plane(0, 1, 0, -1), it);
    EXPECT_EQ(out, Plane(0, 1, 0, -3));
    EXPECT_EQ(2.0f * Plane(1, 2, 3, 4), Plane(2, 4, 6, 8));
    EXPECT_EQ(Plane(2, 4, 6, 8) / 2, Plane(1, 2, 3, 4));
}

TEST(EngineVectors, IntersectTriangleCases) {
    // The edges from p0 are the unit x and y axes, so u and v of a hit are simply its x and y.
    Vec3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    // For a miss, u, v and dist are placeholders that the loop does not read.
    struct Case {
        const char* name;
        Vec3 pos, dir;
        bool hit;
        float u, v, dist;
    } cases[] = {
        {"straight through the middle", {0.25f, 0.25f, -2}, {0, 0, 1}, true, 0.25f, 0.25f, 2},
        {"through a vertex", {0, 0, -1}, {0, 0, 1}, true, 0, 0, 1},
        {"from the back face", {0.25f, 0.25f, 3}, {0, 0, -1}, true, 0.25f, 0.25f, 3},
        {"behind the origin gives a negative distance", {0.25f, 0.25f, 2}, {0, 0, 1}, true, 0.25f, 0.25f, -2},
        {"in units of the direction's length", {0.5f, 0.25f, -4}, {0, 0, 2}, true, 0.5f, 0.25f, 2},
        {"outside past u", {1.5f, 0.1f, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"outside past u + v", {0.6f, 0.6f, -1}, {0, 0, 1}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -9, so an output left unwritten on a hit fails the checks.
        float u = -9, v = -9, dist = -9;
        EXPECT_EQ(intersectTriangle(p0, p1, p2, c.pos, c.dir, u, v, dist), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(u, c.u, kTol);
        EXPECT_NEAR(v, c.v, kTol);
        // dist counts multiples of dir, not length: from z = -4 with a direction of length 2 the
        // triangle is reached at 2. A negative value means the hit lies behind the start, so
        // callers who want a forward ray must test the sign.
        EXPECT_NEAR(dist, c.dist, kTol);
    }
    // A ray along the triangle's plane writes nothing.
    float u = -9, v = -9, dist = -9;
    // The line starts in the plane z = 0 and would run across the triangle, but a direction
    // parallel to the plane is reported as a miss.
    EXPECT_FALSE(intersectTriangle(p0, p1, p2, Vec3(-1, 0.2f, 0), Vec3(1, 0, 0), u, v, dist));
    EXPECT_EQ(u, -9);
    EXPECT_EQ(v, -9);
    EXPECT_EQ(dist, -9);
}

TEST(EngineVectors, AngleHelpers) {
    // Results lie from 0 up to but not including 360, and several turns are removed at once: -725
    // + 3 * 360 = 355.
    struct Wrap {
        float in, out;
    } wraps[] = {{-30, 330}, {720, 0}, {45, 45}, {-360, 0}, {359.5f, 359.5f}, {-725, 355}};
    for (const Wrap& w : wraps) EXPECT_FLOAT_EQ(angleWrap360(w.in), w.out) << w.in;

    // Angles are pitch, yaw and roll in degrees. Yaw runs from +z towards +x, looking down gives
    // positive pitch, and roll comes out 0. The direction need not have unit length, as in (0, -1,
    // 1).
    struct Direction {
        Vec3 dir, angles;
    } directions[] = {
        {{0, 0, 1}, {0, 0, 0}},
        {{1, 0, 0}, {0, 90, 0}},
        {{-1, 0, 0}, {0, 270, 0}},
        {{0, 0, -1}, {0, 180, 0}},
        // 30 degrees above the horizon pitches to 330.
        {{0, 0.5f, std::sqrt(3.0f) / 2}, {330, 0, 0}},
        {{0, -1, 1}, {45, 0, 0}},
    };
    for (const Direction& d : directions) {
        Vec3 out;
        directionToAngles(out, d.dir.x, d.dir.y, d.dir.z);
        // The angles are in degrees, and floats near 330 are about 3e-5 apart, so kTol would be
        // too tight.
        expectVec(out, d.angles.x, d.angles.y, d.angles.z, 1e-3f);
    }
}

TEST(EngineVectors, Vec2Functions) {
    Vec2 a(3, 4);
    EXPECT_FLOAT_EQ(vec2Length(a), 5);
    EXPECT_FLOAT_EQ(vec2Distance(Vec2(1, 1), Vec2(4, 5)), 5);
    EXPECT_FLOAT_EQ(vec2Dot(a, Vec2(1, 2)), 11);
    // Works in place: a becomes (0.6, 0.8), and the negation below then makes y -0.8.
    vec2Normalize(a);
    EXPECT_FLOAT_EQ(a.x, 0.6f);
    vec2Negate(a);
    EXPECT_FLOAT_EQ(a.y, -0.8f);
    EXPECT_EQ((Vec2(2, 4) / 2).y, 2);
    EXPECT_NEAR(vec2AngleBetween(Vec2(1, 0), Vec2(0, 1)), 90, 1e-4f);
    // The angle between two vectors has no direction and ends at 180; vec2Heading below tells the
    // sides apart.
    EXPECT_NEAR(vec2AngleBetween(Vec2(1, 0), Vec2(-1, 0)), 180, 1e-4f);
    // Parallel vectors whose cosine rounds past 1 still give 0, not a NaN.
    EXPECT_EQ(vec2AngleBetween(Vec2(0.1f, 0.07f), Vec2(0.1f * 3, 0.07f * 3)), 0.0f);
    // The heading runs on past 180 on the negative-x side.
    EXPECT_NEAR(vec2Heading(Vec2(0, 1), Vec2(1, 0)), 90, 1e-4f);
    EXPECT_NEAR(vec2Heading(Vec2(0, 1), Vec2(-1, 0)), 270, 1e-4f);
    // The smaller angle is 135 degrees, and on the negative-x side the heading is 360 - 135 = 225.
    EXPECT_NEAR(vec2Heading(Vec2(0, 1), Vec2(-1, -1)), 225, 1e-4f);
}

TEST(EngineMatrices, BuildersGiveHandWorkedMatrices) {
    float c = std::cos(0.5f), s = std::sin(0.5f);
    // One scratch matrix serves all the builders. This works because got holds a copy, taken
    // before the next entry overwrites m.
    Mat4 m;
    // The matrices are written row by row, translation last. The reflection maps y to 2 - y, hence
    // -1 and the offset 2. With near 1 and far 3, the left-handed perspective scales depth by 3 /
    // (3 - 1) = 1.5 and the orthographic one by 1 / (3 - 1) = 0.5.
    struct Case {
        const char* name;
        Mat4 got, want;
    } cases[] = {
        {"translation", mat4Translation(m, 1, 2, 3), Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1)},
        {"scaling", mat4Scaling(m, 2, 3, 4), Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1)},
        {"rotation x", mat4RotationX(m, 0.5f), Mat4(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1)},
        {"rotation y", mat4RotationY(m, 0.5f), Mat4(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1)},
        {"rotation z", mat4RotationZ(m, 0.5f), Mat4(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)},
        {"axis x is rotation x", mat4RotationAxis(m, Vec3(3, 0, 0), 0.5f), Mat4(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1)},
        {"zero axis keeps the cos terms", mat4RotationAxis(m, Vec3(0, 0, 0), 0.5f), Mat4(c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1)},
        {"reflection in y = 1", mat4Reflect(m, Plane(0, 2, 0, -2)), Mat4(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1)},
        {"look along z from the origin", mat4LookAtLH(m, Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)), identity()},
        {"look along z from (1, 2, 3)", mat4LookAtLH(m, Vec3(1, 2, 3), Vec3(1, 2, 9), Vec3(0, 1, 0)),
         Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1)},
        {"right-handed look negates x and z", mat4LookAtRH(m, Vec3(1, 2, 3), Vec3(1, 2, 9), Vec3(0, 1, 0)),
         Mat4(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, -2, 3, 1)},
        {"up along the view zeroes x and y", mat4LookAtLH(m, Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 1)),
         Mat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)},
        {"perspective fov LH", mat4PerspectiveFovLH(m, kPi / 2, 1, 1, 3000),
         Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3000.0f / 2999, 1, 0, 0, -3000.0f / 2999, 0)},
        {"perspective fov RH", mat4PerspectiveFovRH(m, kPi / 2, 2, 1, 3),
         Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.5f, -1, 0, 0, -1.5f, 0)},
        {"perspective LH", mat4PerspectiveLH(m, 4, 2, 1, 3), Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0)},
        {"perspective RH", mat4PerspectiveRH(m, 4, 2, 1, 3), Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.5f, -1, 0, 0, -1.5f, 0)},
        {"ortho LH", mat4OrthoLH(m, 4, 2, 1, 3), Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, -0.5f, 1)},
        {"ortho RH", mat4OrthoRH(m, 4, 2, 1, 3), Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, 0, 0, 0, -0.5f, 1)},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        expectMat(cs.got, cs.want);
    }
}

TEST(EngineMatrices, RotationsTurnPointsTheEngineWay) {
    Mat4 m;
    Vec3 out;
    // A quarter turn about y takes +z to +x, the same sense in which directionToAngles gives +x a
    // yaw of 90.
    expectVec(vec3TransformCoord(out, Vec3(0, 0, 1), mat4RotationY(m, kPi / 2)), 1, 0, 0);
    // Yaw alone is a y rotation, and the full form is roll, then pitch, then yaw.
    Mat4 ry;
    mat4RotationY(ry, 0.7f);
    expectMat(mat4RotationYawPitchRoll(m, 0.7f, 0, 0), ry);
    Mat4 rx, rz;
    mat4RotationX(rx, -0.4f);
    mat4RotationZ(rz, 1.3f);
    // The arguments come as yaw, pitch, roll but are applied in the reverse order. Three different
    // nonzero angles make a swapped order visible.
    expectMat(mat4RotationYawPitchRoll(m, 0.7f, -0.4f, 1.3f), rz * rx * ry);
    // Projection maps the near plane to depth 0 and the far plane to depth 1.
    mat4PerspectiveFovLH(m, 1, 1.5f, 2, 100);
    // The depth scale is 100 / 98. At z = 2 the numerator is (2 - 2) * 100 / 98 = 0; at z = 100 it
    // is 98 * 100 / 98 = 100, and w = 100 brings it to 1.
    EXPECT_NEAR(vec3TransformCoord(out, Vec3(0, 0, 2), m).z, 0, kTol);
    EXPECT_NEAR(vec3TransformCoord(out, Vec3(0, 0, 100), m).z, 1, kTol);
}

TEST(EngineMatrices, InverseTimesMatrixIsIdentity) {
    Mat4 rot, move, scale, some;
    mat4RotationYawPitchRoll(rot, 0.3f, -1.2f, 2.0f);
    mat4Translation(move, 5, -7, 11);
    mat4Scaling(scale, 2, 0.5f, 3);
    // The fourth matrix and the projection do not end in the column (0, 0, 0, 1), so an inverse
    // that assumed an affine matrix would fail here.
    const Mat4 cases[] = {
        identity(),
        rot,
        scale * rot * move,
        Mat4(2, 1, 0, 3, 0, 1, 4, 1, 1, 0, 1, 0, 3, 2, 1, 1),
        mat4PerspectiveFovLH(some, 1, 1.3f, 1, 500),
    };
    for (const Mat4& m : cases) {
        Mat4 inv;
        float det = 0;
        // Stops the test when no inverse is reported, since inv would then hold nothing worth
        // multiplying.
        ASSERT_NE(mat4Inverse(inv, &det, m), nullptr);
        // Both orders are checked. The looser tolerance covers rounding in two chained
        // calculations with elements as large as 11.
        expectMat(inv * m, identity(), 1e-4f);
        expectMat(m * inv, identity(), 1e-4f);
    }
    // The inverse of a translation moves back, with determinant 1.
    Mat4 inv;
    float det = 0;
    // On success the return value is the address of the output, so callers can chain on it or test
    // it for null.
    EXPECT_EQ(mat4Inverse(inv, &det, move), &inv);
    EXPECT_FLOAT_EQ(det, 1);
    expectMat(inv, Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -5, 7, -11, 1));
    // Scaling (2, 0.5, 3) has determinant 3; the inverse may be written over its input.
    Mat4 s = scale;
    // Input and output are the same object, so the elements must be read before any is replaced.
    ASSERT_NE(mat4Inverse(s, &det, s), nullptr);
    EXPECT_FLOAT_EQ(det, 3);
    expectMat(s, Mat4(0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.0f / 3, 0, 0, 0, 0, 1));
}

TEST(EngineMatrices, SingularInverseWritesNothing) {
    // Each product in a determinant takes one factor from every row, so a single zero row makes it
    // 0. Going through all four covers every position.
    for (int row = 0; row < 4; ++row) {
        Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 2, 7, 1, 8, 3, 1, 4, 1);
        for (int c = 0; c < 4; ++c) m(row, c) = 0;
        Mat4 out = identity();
        // The value 42 and the identity in out are markers: on failure both must remain, and the
        // null return is the caller's sign that there is no inverse.
        float det = 42;
        EXPECT_EQ(mat4Inverse(out, &det, m), nullptr) << "zero row " << row;
        EXPECT_EQ(det, 42);
        EXPECT_EQ(out, identity());
    }
}

TEST(EngineMatrices, ProductsAndOperators) {
    Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), r;
    mat4Multiply(r, m, identity());
    EXPECT_EQ(r, m);
    // Written over either input, the product is the same as into a fresh matrix.
    Mat4 rot;
    mat4RotationZ(rot, 0.4f);
    // fresh is computed before a and b are overwritten and serves as the reference for the three
    // checks below.
    Mat4 fresh = m * rot, a = m, b = rot;
    mat4Multiply(a, a, rot);
    mat4Multiply(b, m, b);
    EXPECT_EQ(a, fresh);
    EXPECT_EQ(b, fresh);
    Mat4 inPlace = m;
    inPlace *= rot;
    EXPECT_EQ(inPlace, fresh);
    // The first row of m times m.
    mat4Multiply(r, m, m);
    // The sums are 90 and 120. Small integers are exact in float, so exact comparison is fine
    // here.
    EXPECT_EQ(r(0, 0), 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
    EXPECT_EQ(r(0, 3), 1 * 4 + 2 * 8 + 3 * 12 + 4 * 16);
    mat4Transpose(r, m);
    EXPECT_EQ(r(0, 1), 5);
    EXPECT_EQ(r(3, 0), 4);
    // Transposing in place needs a copy or pairwise swaps; a plain element loop would overwrite
    // values it has yet to read.
    mat4Transpose(r, r);
    EXPECT_EQ(r, m);

    EXPECT_EQ((m + m)(2, 1), 20);
    // Equality looks at bits, so this also needs each x - x to be +0, the value a default matrix
    // holds.
    EXPECT_EQ((m - m), Mat4());
    EXPECT_EQ((m / 2)(3, 3), 8);
    EXPECT_EQ((2.0f * m)(0, 0), 2);
    EXPECT_EQ(-m, m * -1.0f);
    EXPECT_EQ(Mat4(m.data()), m);
    // Equality is bit for bit.
    Mat4 plus, minus;
    // As numbers -0 and 0 are equal, but the sign bit differs.
    minus(0, 0) = -0.0f;
    EXPECT_NE(plus, minus);
    Mat4 nanA, nanB;
    // Both elements receive the same NaN bits. A comparison by number would call the matrices
    // different, as NaN does not equal itself.
    nanA(1, 1) = nanB(1, 1) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(nanA, nanB);
}

}  // namespace
