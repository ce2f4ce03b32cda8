// The course curve: hand-worked points, lengths, resampled spacing and headings.
#include <gtest/gtest.h>

#include <cmath>

#include "course/route/spline.h"

namespace {

using course::cSpline;

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Spline, PointsAlongTheCurve) {
    cSpline two;
    two.addPoint({0, 0, 0});
    two.addPoint({10, 4, -2});
    EXPECT_FLOAT_EQ(two.step(), 1.0f);
    expectNear(two.pointAt(0.0f), {0, 0, 0});
    expectNear(two.pointAt(1.0f), {10, 4, -2});
    expectNear(two.pointAt(0.5f), {5, 2, -1});

    cSpline three;
    for (float x : {0.0f, 10.0f, 20.0f}) three.addPoint({x, 0, 0});
    EXPECT_FLOAT_EQ(three.step(), 0.5f);
    // The repeated end point bends the first segment.
    expectNear(three.pointAt(0.25f), {4.375f, 0, 0});
    expectNear(three.pointAt(0.5f), {10, 0, 0});
    expectNear(three.pointAt(1.0f), {20, 0, 0});
    // Clearing keeps the step.
    three.clear();
    EXPECT_EQ(three.count(), 0);
    EXPECT_FLOAT_EQ(three.step(), 0.5f);
}

TEST(Spline, LengthOfStraightAndEmptyCurves) {
    EXPECT_EQ(cSpline().length(0.01f), 0.0f);
    cSpline line;
    line.addPoint({0, 0, 0});
    line.addPoint({30, 0, 40});
    // The last step passes t = 1 (to 1.25) and runs on past the end point: at u = 0.25 the
    // first point's weight is -0.0703125, so 50 x 0.0703125 further.
    EXPECT_NEAR(line.length(0.25f), 53.515625f, 1e-3f);
    EXPECT_NEAR(line.length(0.00001f), 50.0f, 1e-2f);
}

TEST(Spline, HeadingsKeptAsTheSamplesKeepThem) {
    struct Case {
        float raw, kept;
    };
    for (const Case c : {Case{359.5f, -0.5f}, Case{360.0f, 0.0f}, Case{-10.0f, 350.0f}, Case{90.0f, 90.0f},
                         Case{-370.0f, 350.0f}})
        EXPECT_FLOAT_EQ(cSpline::normaliseHeading(c.raw), c.kept) << c.raw;
}

TEST(Spline, ResampledEveryTwelveUnitsWithTheirHeadings) {
    cSpline line;
    line.addPoint({0, 0, 0});
    line.addPoint({0, 0, 60});
    line.resample();
    // 60 units: five bands of 12, the first sample at the start and the end point last.
    ASSERT_GE(line.sampleCount(), 6);
    ASSERT_LE(line.sampleCount(), 7);
    EXPECT_NEAR(line.samples().front().z, 0.0f, 1e-3f);
    EXPECT_NEAR(line.samples().back().z, 60.0f, 1e-3f);
    EXPECT_EQ(line.samples().back().heading, 0.0f);
    for (int k = 1; k + 1 < line.sampleCount(); ++k) {
        EXPECT_NEAR(line.samples()[k].z - line.samples()[k - 1].z, 12.0f, 0.01f) << k;
        EXPECT_NEAR(line.samples()[k].heading, 0.0f, 1e-3f);
    }
    // Heading east along +x: atan2(1, 0) in the course's degrees.
    cSpline east;
    east.addPoint({0, 0, 0});
    east.addPoint({24, 0, 0});
    east.resample();
    ASSERT_GE(east.sampleCount(), 2);
    EXPECT_NEAR(east.samples()[0].heading, 1.5707964f * 180.0f / 3.14f, 1e-2f);
    // A curve shorter than 12 units keeps only its ends.
    cSpline shortOne;
    shortOne.addPoint({0, 0, 0});
    shortOne.addPoint({0, 0, 5});
    shortOne.resample();
    EXPECT_EQ(shortOne.sampleCount(), 2);
}

}  // namespace
