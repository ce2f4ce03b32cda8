// The framework's MT19937 generator, its matrices and vectors, and KStage's calls on a window.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/KMathTools.h"
#include "framework/core/KMiscTools.h"
#include "framework/core/KRandom.h"
#include "framework/core/KStage.h"
#include "window_fake.h"

namespace {

// Checks the random generator, the matrix and vector maths and the stage against exact numbers.
// The generator's state belongs to the process, so the random tests seed it themselves, except for
// the one that needs it unseeded. Matrices are compared entry by entry with tables or by what they
// do to a point. The stage tests put a FakeWindow under KStage and read back the calls, matrices
// and lights it recorded, so both order and content are checked.
constexpr float kTolerance = 1e-5f;

// The tables are written row by row in the row-vector form, so a translation stands in the fourth
// row.
void expectMatrix(const KMatrix& actual, const float (&expected)[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected[i][j], kTolerance) << "at " << i << "," << j;
}

bool isIdentity(const KMatrix& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m.m[i][j] - (i == j ? 1.0f : 0.0f)) > kTolerance) return false;
    return true;
}

TEST(StageRandom, ReferenceOutputsOfTheStandardSeed) {
    kRandomSeed(5489);
    const std::uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (std::uint32_t expected : first) EXPECT_EQ(kRandomInt32(), expected);
    // The five draws above moved the state, so it is seeded again to make the loop's last draw the
    // 10000th. For this seed the C++ standard gives the same value for std::mt19937.
    kRandomSeed(5489);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = kRandomInt32();
    EXPECT_EQ(value, 4123659995u);
}

TEST(StageRandom, ReseedingRepeatsTheSequence) {
    kRandomSeed(12345);
    // The state holds 624 words, so 700 draws also compare numbers made after it has been
    // regenerated.
    std::uint32_t a[700];
    for (auto& v : a) v = kRandomInt32();   // crosses one full twist of the state
    kRandomSeed(12345);
    for (auto v : a) ASSERT_EQ(kRandomInt32(), v);
}

TEST(StageRandom, UnseededGeneratorSeedsItselfFromTheTimer) {
    // This style runs the test binary anew for the child. A plain fork would inherit whatever
    // state earlier tests had seeded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh process nothing has seeded the generator yet.
    EXPECT_EXIT(
        {
            std::uint32_t before = KMiscTools::getMilliseconds();
            std::uint32_t drawn = kRandomInt32();
            std::uint32_t after = KMiscTools::getMilliseconds();
            bool matched = false;
            for (std::uint32_t seed = before; seed <= after && !matched; ++seed) {
                // The seed itself cannot be read, so each millisecond value between the two
                // readings is tried until its first draw equals the one seen. With readings 1000
                // and 1002 that is at most three tries.
                kRandomSeed(seed);
                matched = kRandomInt32() == drawn;
            }
            std::exit(matched ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(StageRandom, FloatsAndDoublesCoverTheUnitIntervalEvenly) {
    kRandomSeed(2024);
    constexpr int kDraws = 200000;
    double floatSum = 0, doubleSum = 0;
    int floatBuckets[10] = {};
    for (int i = 0; i < kDraws; ++i) {
        float f = kRandomFloat();
        double d = kRandomDouble();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_GE(d, 0.0);
        ASSERT_LE(d, 1.0);
        floatSum += f;
        doubleSum += d;
        // A draw of exactly 1.0 is allowed and would give index 10, so it is put into the last
        // bucket. Each bucket expects 20000 draws and may be off by 2000, far more than chance
        // scatter of about 134.
        floatBuckets[std::min(9, static_cast<int>(f * 10))]++;
    }
    EXPECT_NEAR(floatSum / kDraws, 0.5, 0.005);
    EXPECT_NEAR(doubleSum / kDraws, 0.5, 0.005);
    for (int count : floatBuckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(StageMatrix, RotationsFollowTheLeftHandedRowVectorForm) {
    const float half = static_cast<float>(M_PI / 2);
    KVector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KVector3 r = KMatrix::rotationZ(half).transformPoint(x);   // x turns into y
    EXPECT_NEAR(r.x, 0, kTolerance);
    EXPECT_NEAR(r.y, 1, kTolerance);
    r = KMatrix::rotationX(half).transformPoint(y);   // y turns into z
    EXPECT_NEAR(r.y, 0, kTolerance);
    EXPECT_NEAR(r.z, 1, kTolerance);
    r = KMatrix::rotationY(half).transformPoint(z);   // z turns into x
    EXPECT_NEAR(r.z, 0, kTolerance);
    EXPECT_NEAR(r.x, 1, kTolerance);
}

TEST(StageMatrix, ProductsApplyTheLeftMatrixFirst) {
    // Scaling takes x from 1 to 2 and the translation then makes it 12. The opposite order would
    // give (1 + 10) * 2 = 22.
    KMatrix m = KMatrix::scaling(2, 2, 2) * KMatrix::translation(10, 0, 0);
    KVector3 p = m.transformPoint(KVector3(1, 1, 1));
    EXPECT_NEAR(p.x, 12, kTolerance);
    EXPECT_NEAR(p.y, 2, kTolerance);
    EXPECT_NEAR(p.z, 2, kTolerance);
}

TEST(StageMatrix, InverseUndoesAndMirrorsGiveTheIdentity) {
    KMatrix m = KMatrix::rotationY(0.7f) * KMatrix::scaling(2, 3, 4) * KMatrix::translation(5, -6, 7);
    // Rotation and translation each have determinant 1, so only the scaling counts: 2 * 3 * 4 =
    // 24. The wider tolerance leaves room for float rounding at that size.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
    EXPECT_TRUE(isIdentity(m * m.inverse()));
    // A mirror is its own inverse mathematically, yet inverse() answers a negative determinant
    // with the identity, just as it does a zero one. Code that inverts mirrored matrices has to
    // reckon with this.
    KMatrix mirror = KMatrix::scaling(-1, 1, 1);
    EXPECT_NEAR(mirror.determinant(), -1.0f, kTolerance);
    EXPECT_TRUE(isIdentity(mirror.inverse()));
    EXPECT_TRUE(isIdentity(KMatrix().inverse()));   // a zero matrix has no inverse either
}

TEST(StageMatrix, ProjectionsAndLookAtHaveTheirStandardForms) {
    // Depth maps to 0..1: with near 1 and far 100, z = 1 gives 1/99 - 1/99 = 0 and z = 100 gives
    // 99/99 = 1.
    const float ortho[4][4] = {{2.0f / 800, 0, 0, 0}, {0, 2.0f / 600, 0, 0}, {0, 0, 1.0f / 99, 0}, {0, 0, -1.0f / 99, 1}};
    expectMatrix(KMatrix::orthographic(800, 600, 1, 100), ortho);

    // The first argument is the full vertical angle in radians, so its half goes into the tangent.
    // The aspect of 2 then halves the x scale.
    float ys = 1.0f / std::tan(0.5f);
    const float persp[4][4] = {{ys / 2, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, 100.0f / 99, 1}, {0, 0, -100.0f / 99, 0}};
    expectMatrix(KMatrix::perspective(1.0f, 2.0f, 1, 100), persp);

    // Looking from (0, 0, -5) at the origin: the axes stay, the eye moves to the origin.
    KMatrix view = KMatrix::lookAt(KVector3(0, 0, -5), KVector3(0, 0, 0), KVector3(0, 1, 0));
    const float look[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 5, 1}};
    expectMatrix(view, look);
}

TEST(StageMatrix, TransformPointDividesByWUnlessItIsZero) {
    KMatrix m = KMatrix::identity();
    m.m[3][3] = 2;
    float w = 0;
    KVector3 p = m.transformPoint(KVector3(2, 4, 6), w);
    EXPECT_FLOAT_EQ(w, 2);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 3);
    // Now the computed w would be 0. The point comes back undivided and w is reported as 1, so
    // callers can still divide by it.
    m.m[3][3] = 0;
    p = m.transformPoint(KVector3(2, 4, 6), w);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_FLOAT_EQ(p.y, 4);
}

TEST(StageMatrix, VectorsNormaliseAndGiveTriangleNormals) {
    KVector3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    // Dividing by a zero length would give NaN, which would fail the comparison below; the vector
    // has to stay zero.
    KVector3 zero;
    zero.normalize();
    EXPECT_FLOAT_EQ(zero.length(), 0);
    // The edges from b are (1,0,0) and (0,1,0), whose cross product is (0,0,1). Swapping the outer
    // two points flips the sign.
    KVector3 n = KVector3::triangleNormal(KVector3(1, 0, 0), KVector3(0, 0, 0), KVector3(0, 1, 0));
    EXPECT_FLOAT_EQ(n.z, 1);   // (a - b) x (c - b)
    // The setter returns false as well as storing the text, so a failing function can return its
    // result directly.
    EXPECT_FALSE(kSetLastError("Out of Textures"));
    EXPECT_STREQ(kGetLastError(), "Out of Textures");
}

TEST(Stage, WithoutLightsItSendsOnlyTheModeAndTheMatrices) {
    FakeWindow window;
    KStage stage(&window);
    KMatrix projection = KMatrix::perspective(1.0f, 1.5f, 1, 100);
    KMatrix view = KMatrix::translation(0, 0, 5);
    stage.setProjection(projection);
    stage.setView(view);
    stage.setLight(8, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);   // out of range: nothing
    stage.beginStage();
    std::vector<std::string> expected = {"begin3D 1 1 2", "matrix 0", "matrix 1", "matrix 2", "matrix 0", "matrix 1"};
    EXPECT_EQ(window.calls, expected);
    ASSERT_EQ(window.matrices.size(), 5u);
    // The first three matrices reset slots 0 to 2. Slot 0 then gets the projection and slot 1 the
    // view, while slot 2 keeps the identity.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(isIdentity(window.matrices[i]));
    EXPECT_EQ(window.matrices[3].m[2][3], projection.m[2][3]);
    EXPECT_EQ(window.matrices[4].m[3][2], 5.0f);

    window.calls.clear();
    stage.endStage();
    std::vector<std::string> back = {"end3D", "worldView 0.000000 0.000000 0.000000 1.000000 keep"};
    EXPECT_EQ(window.calls, back);
}

TEST(Stage, AmbientAndEnabledLightsGoInIndexOrder) {
    FakeWindow window;
    KStage stage(&window);
    stage.setAmbientLight(0.25f, 0.5f, 0.75f);
    stage.setLight(5, 2, 0.1f, 0.2f, 0.3f, 1, 2, 3, 4, 5, 6, 0.5f, 0.25f, 0.125f);
    stage.setLight(1, 1, 1, 1, 1, 0, 0, 0, 0, -1, 0, 1, 0, 0);
    stage.setLight(3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0);
    stage.disableLight(3);
    stage.beginStage();
    // The lights were set in the order 5, 1, 3 but go out by index, and 3 is absent because it was
    // disabled after being set. Ambient and lights are sent before the projection and view.
    std::vector<std::string> expected = {"begin3D 1 1 2", "matrix 0", "matrix 1", "matrix 2",
                                         "ambient 0.250000 0.500000 0.750000 0.000000", "light 1", "light 5",
                                         "matrix 0", "matrix 1"};
    EXPECT_EQ(window.calls, expected);
    ASSERT_EQ(window.lights.size(), 2u);
    // Entry 1 is light 5, the second one sent. Its alpha of 1 was filled in by the stage, since
    // setLight takes three colour values.
    const KLightRecord& l = window.lights[1];
    EXPECT_EQ(l.type, 2);
    EXPECT_FLOAT_EQ(l.a, 1.0f);
    EXPECT_FLOAT_EQ(l.z, 3);
    EXPECT_FLOAT_EQ(l.dz, 6);
    EXPECT_FLOAT_EQ(l.attenuation2, 0.125f);

    window.calls.clear();
    stage.clearAmbientLight();
    stage.disableLight(1);
    stage.disableLight(5);
    stage.beginStage();
    // The mode and five matrices remain. The stage keeps its settings from one beginStage to the
    // next, so lights have to be switched off explicitly.
    EXPECT_EQ(window.calls.size(), 6u);   // neither ambient nor lights are sent now
}

}  // namespace
