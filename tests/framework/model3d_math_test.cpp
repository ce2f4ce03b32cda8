// Quaternion rotations, the in-place matrix product and value tweens.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "framework/model3d/KMatrixOps.h"
#include "framework/model3d/KQuaternion.h"
#include "framework/model3d/KTween.h"
#include "model3d_test_support.h"

namespace {

// Compares rotations as matrices rather than as quaternions, because q and -q are different
// numbers for the same turn. The small builders below make a quaternion from an axis and an angle
// and turn it into a matrix, which the tests hold against the framework's own rotations. The tween
// tests feed explicit time steps to one tween after another and read value and state after each
// step, so no clock is involved.
constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance is absolute, which suits rotation entries between -1 and 1; matrices with large
// translations would need a wider one.
void expectMatrixNear(const KMatrix& a, const KMatrix& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "element " << i << ", " << j;
}

KMatrix matrixOf(const KQuaternion& q) {
    KMatrix m;
    q.toMatrix(m);
    return m;
}

// The angle is in radians, and the axis may have another length than 1.
KQuaternion axisAngle(float angle, float x, float y, float z) {
    KQuaternion q;
    q.fromAxisAngle(angle, x, y, z);
    return q;
}

TEST(Model3dQuaternion, AxisRotationsMatchTheFrameworkMatrices) {
    const float angle = 0.7f;
    expectMatrixNear(matrixOf(axisAngle(angle, 1, 0, 0)), KMatrix::rotationX(angle));
    expectMatrixNear(matrixOf(axisAngle(angle, 0, 2, 0)), KMatrix::rotationY(angle));   // the axis length is divided out
    // Turning about the reversed axis is turning backwards: 0.7 about (0, 0, -3) equals -0.7 about
    // +Z.
    expectMatrixNear(matrixOf(axisAngle(angle, 0, 0, -3)), KMatrix::rotationZ(-angle));
    // A point turns as a row vector: (1, 0, 0) by 90 degrees about Z goes to (0, 1, 0).
    EXPECT_VEC3(matrixOf(axisAngle(kPi / 2, 0, 0, 1)).transformPoint(KVector3(1, 0, 0)), 0, 1, 0);
}

TEST(Model3dQuaternion, DegenerateInputsGiveTheIdentity) {
    // Neither an axis of length 0 nor one just below 1e-6 has a usable direction, so the angle of
    // 1 is ignored. The comparisons are exact because the identity has to come out without
    // rounding.
    for (float axisLength : {0.0f, 0.0000009f}) {
        KQuaternion q = axisAngle(1.0f, axisLength, 0, 0);
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        EXPECT_EQ(q.w, 1.0f);
        expectMatrixNear(matrixOf(q), KMatrix::identity());
    }
    // Four zeros leave no length to divide by; toMatrix must return the identity here instead of
    // NaN entries.
    expectMatrixNear(matrixOf(KQuaternion(0, 0, 0, 0)), KMatrix::identity());
}

TEST(Model3dQuaternion, AnyLengthGivesAPureRotation) {
    KQuaternion unit = axisAngle(1.1f, 0.3f, -0.5f, 0.8f);
    // The squared length is now 9, and toMatrix has to divide it out.
    KQuaternion longer(unit.x * 3, unit.y * 3, unit.z * 3, unit.w * 3);
    expectMatrixNear(matrixOf(longer), matrixOf(unit));
}

TEST(Model3dQuaternion, ProductChainsRotations) {
    // Two quarter turns about Z make a half turn.
    KQuaternion quarter = axisAngle(kPi / 2, 0, 0, 1);
    KQuaternion half;
    // 90 + 90 degrees take (1, 0, 0) through (0, 1, 0) to (-1, 0, 0).
    quarter.multiply(half, quarter);
    EXPECT_VEC3(matrixOf(half).transformPoint(KVector3(1, 0, 0)), -1, 0, 0);

    // For rotations that do not commute, a x b turns by b first, then by a.
    KQuaternion a = axisAngle(kPi / 2, 1, 0, 0);
    KQuaternion b = axisAngle(kPi / 2, 0, 0, 1);
    KQuaternion ab;
    a.multiply(ab, b);
    // With row vectors the left matrix acts first, so the matrix order is the reverse of the
    // quaternion order. (0, 1, 0) shows the difference: b then a leads to (-1, 0, 0), a then b to
    // (0, 0, 1).
    expectMatrixNear(matrixOf(ab), matrixOf(b) * matrixOf(a));

    KQuaternion inPlace = a;
    inPlace.multiplyInPlace(b);
    expectMatrixNear(matrixOf(inPlace), matrixOf(ab));
    // The output may be one of the inputs.
    KQuaternion self = a;
    // This holds only if all four components are computed before the first one is stored.
    self.multiply(self, b);
    expectMatrixNear(matrixOf(self), matrixOf(ab));
}

TEST(Model3dQuaternion, AxisAngleRoundTrip) {
    float angle, x, y, z;
    // The axis already has length 1 (0.36 + 0.64), so it must come back unchanged.
    axisAngle(1.2f, 0, 0.6f, 0.8f).toAxisAngle(angle, x, y, z);
    EXPECT_NEAR(angle, 1.2f, 1e-5f);
    EXPECT_VEC3(KVector3(x, y, z), 0, 0.6f, 0.8f);

    // No rotation has angle 0 and a usable axis, not a division by zero.
    KQuaternion().toAxisAngle(angle, x, y, z);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
}

TEST(Model3dQuaternion, SlerpEndsMiddleAndShortWay) {
    KQuaternion a = axisAngle(0.0f, 0, 0, 1);
    KQuaternion b = axisAngle(kPi / 2, 0, 0, 1);
    KQuaternion out;
    KQuaternion::slerp(out, a, b, 0.0f);
    expectMatrixNear(matrixOf(out), matrixOf(a));
    KQuaternion::slerp(out, a, b, 1.0f);
    expectMatrixNear(matrixOf(out), matrixOf(b));
    KQuaternion::slerp(out, a, b, 0.5f);
    expectMatrixNear(matrixOf(out), KMatrix::rotationZ(kPi / 4));
    // A plain average of a and b would have a length of only about 0.92, so blending alone is not
    // enough.
    EXPECT_NEAR(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w, 1.0f, 1e-5f);

    // b and -b are one rotation: the way from a to -b is as short as to b.
    KQuaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and -b is about -0.71. Unless slerp flips one sign when it is negative,
    // the middle would lie at -135 degrees instead of 45.
    KQuaternion::slerp(out, a, negB, 0.5f);
    expectMatrixNear(matrixOf(out), KMatrix::rotationZ(kPi / 4));
    KQuaternion::slerp(out, a, negB, 1.0f);
    expectMatrixNear(matrixOf(out), matrixOf(b));
}

TEST(Model3dQuaternion, SlerpBetweenAQuaternionAndItsNegationStaysPut) {
    KQuaternion q = axisAngle(1.0f, 0.2f, 0.9f, -0.4f);
    KQuaternion neg(-q.x, -q.y, -q.z, -q.w);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        KQuaternion out;
        // The dot product is -1 here, and 1 after the flip. In both cases the sine of the angle
        // between the two is 0, so slerp must not divide by it.
        KQuaternion::slerp(out, q, neg, t);
        expectMatrixNear(matrixOf(out), matrixOf(q));
    }
}

TEST(Model3dMatrix, MultiplyInPlaceAppliesThisFirst) {
    KMatrix m = KMatrix::translation(1, 0, 0);
    KMatrixOps::multiplyInPlace(m, KMatrix::scaling(2, 2, 2));
    // The origin moves to (1, 0, 0) and is then doubled; scaling first would leave it at (1, 0,
    // 0).
    EXPECT_VEC3(m.transformPoint(KVector3(0, 0, 0)), 2, 0, 0);
    EXPECT_VEC3(m.transformPoint(KVector3(1, 1, 1)), 4, 2, 2);
}

TEST(Model3dMatrix, MultiplyInPlaceBySelfSquares) {
    KMatrix m = KMatrix::rotationZ(kPi / 6);
    // Factor and destination are the same object, so the product must be complete before m is
    // overwritten.
    KMatrixOps::multiplyInPlace(m, m);
    expectMatrixNear(m, KMatrix::rotationZ(kPi / 3));
}

// --- Tweens ---

struct TweenStep {
    double dt;
    float value;
    bool finished;
};

// The steps of a case run in order on one tween, so each expected value builds on the steps before
// it.
struct TweenCase {
    const char* name;
    float from, to;
    double delay, duration;
    std::int32_t ease;
    std::vector<TweenStep> steps;
};

TEST(Model3dTween, StepsFollowTheDelayAndTheDuration) {
    const std::vector<TweenCase> cases = {
        {"linear in four steps, the last reaching the end exactly", 0, 100, 0, 100, 0,
         {{25, 25, false}, {25, 50, false}, {25, 75, false}, {25, 100, true}}},
        {"the step that ends the delay moves by all of itself", 0, 100, 50, 100, 0, {{30, 0, false}, {30, 30, false}}},
        {"a delay equal to the step ends it and moves by the whole step", 0, 100, 20, 100, 0, {{20, 20, false}}},
        {"a duration of 0 finishes at the first step after the delay", 5, 9, 10, 0, 0,
         {{4, 5, false}, {7, 9, true}, {1, 9, true}}},
        {"an overshooting step ends on the end value", 0, 100, 0, 100, 0, {{90, 90, false}, {25, 100, true}}},
        {"a step of 0 or below after the delay rewrites the value from the time moved", 10, 20, 0, 10, 0,
         {{5, 15, false}, {0, 15, false}, {-3, 15, false}}},
        {"a step of 0 or below during the delay changes nothing", 10, 20, 5, 10, 0, {{0, 10, false}, {-1, 10, false}}},
        {"finished tweens hold the end value", -4, 4, 0, 2, 3, {{3, 4, true}, {100, 4, true}}},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        KTween tween;
        tween.start(c.from, c.to, c.delay, c.duration, c.ease);
        EXPECT_EQ(tween.getValue(), c.from);
        // A duration of 0 alone does not count as finished: the case with delay 10 stays
        // unfinished until a step gets past the delay.
        EXPECT_FALSE(tween.isFinished());
        for (const TweenStep& s : c.steps) {
            tween.step(s.dt);
            EXPECT_NEAR(tween.getValue(), s.value, 1e-4f) << "after a step of " << s.dt;
            EXPECT_EQ(tween.isFinished(), s.finished) << "after a step of " << s.dt;
        }
    }
}

TEST(Model3dTween, DelayIsUsedUpByTheSteps) {
    KTween tween;
    tween.start(0, 100, 50, 100, 0);
    tween.step(30);
    EXPECT_DOUBLE_EQ(tween.delay, 20.0);
    EXPECT_DOUBLE_EQ(tween.elapsed, 0.0);
    // Only 20 of the delay are left, yet all 90 count as elapsed. The next 25 would make 115,
    // which is held at 100, and finishing sets the duration to 0.
    tween.step(90);
    tween.step(25);
    EXPECT_DOUBLE_EQ(tween.elapsed, 100.0);
    EXPECT_DOUBLE_EQ(tween.duration, 0.0);
}

TEST(Model3dTween, CurvesAtHalfTime) {
    // The fraction is the part of the way covered at half time: 0.29289 is 1 - cos(45 degrees),
    // 0.70711 is sin(45 degrees). The values 4 and -1 lie outside the known curves and land half
    // way, as 0 does.
    struct Curve {
        std::int32_t ease;
        float fraction;
    };
    for (Curve c : {Curve{1, 0.29289f}, Curve{2, 0.70711f}, Curve{3, 0.5f}, Curve{4, 0.5f}, Curve{-1, 0.5f},
                    Curve{0, 0.5f}}) {
        KTween tween;
        tween.start(10, 20, 0, 1, c.ease);
        tween.step(0.5);
        EXPECT_NEAR(tween.getValue(), 10 + 10 * c.fraction, 1e-4f) << "ease " << c.ease;
    }
    // Ease 3 is symmetric: exactly half way.
    KTween tween;
    tween.start(0, 1, 0, 2, 3);
    tween.step(1);
    EXPECT_EQ(tween.getValue(), 0.5f);
}

TEST(Model3dTween, CurvesStartSlowOrFastAsNamed) {
    // A tenth of the way in time: ease-in is behind linear, ease-out ahead, in-out behind.
    auto at = [](std::int32_t ease) {
        KTween tween;
        tween.start(0, 1, 0, 10, ease);
        tween.step(1);
        return tween.getValue();
    };
    EXPECT_NEAR(at(0), 0.1f, 1e-6f);
    EXPECT_LT(at(1), 0.1f);
    EXPECT_GT(at(2), 0.1f);
    // At half time ease 3 and linear both give 0.5, so only an uneven moment like this one tells
    // them apart.
    EXPECT_LT(at(3), 0.1f);
}

TEST(Model3dTween, ResetStateStaysFinishedAtZero) {
    KTween tween;
    tween.start(3, 7, 1, 2, 1);
    // This gets past the delay of 1 and stops short of the end, so reset has a running tween to
    // clear.
    tween.step(1.5);
    tween.reset();
    EXPECT_TRUE(tween.isFinished());
    EXPECT_EQ(tween.from, 0.0f);
    EXPECT_EQ(tween.ease, 0);
    tween.current = 42;   // whatever it holds, a step of a reset tween writes the end value 0
    tween.step(5);
    EXPECT_TRUE(tween.isFinished());
    EXPECT_EQ(tween.getValue(), 0.0f);
    // A tween is a plain value.
    KTween copy = tween;
    copy.start(0, 1, 0, 1, 0);
    EXPECT_TRUE(tween.isFinished());
}

}  // namespace
