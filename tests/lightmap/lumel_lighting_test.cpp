// The light kinds' formulas and the lighting of a hand-made chart.
#include <gtest/gtest.h>

#include <cmath>

#include "course/lightmap/lumel_lighting.h"

namespace {

using namespace lightmap;

// Takes light from its formula to a lit chart: what a light returns at chosen points, how the blur
// kernels spread a grid, and what lightChart leaves in a small floor made by hand. Both chart
// tests get a fresh copy of that floor from floorChart and shine a sun on it, so the expected
// figures can be worked out on paper. A chart's colours are stored column by column, which puts a
// lumel at column × gridHeight + row.
const Vec3 kUp{0, 1, 0};

TEST(Lights, FalloffAndConeFormulas) {
    Rgb c;
    float d = 0;
    // lmAddPointLight's form: fall-off at the range and attenuation 16 / range squared.
    PointLight point({0, 0, 0}, 10, 10, 16.0f / 100, {1, 1, 1});
    // At half the range, 1 / (1 + 0.16 × 25) = 0.2, halved again by 1 - 5 / 10, gives the 0.1
    // expected here.
    ASSERT_TRUE(point.colourAt({5, 0, 0}, c, d));
    EXPECT_NEAR(c.r, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(d, 5.0f);
    EXPECT_FALSE(point.colourAt({10.5f, 0, 0}, c, d));
    // The nearest point of the sphere decides: 12 - 3 = 9 is within the range of 10, 14 - 3 = 11
    // is not.
    EXPECT_TRUE(point.touchesSphere({12, 0, 0}, 3));
    EXPECT_FALSE(point.touchesSphere({14, 0, 0}, 3));

    // 20 and 60 are full cone angles: the light is whole up to 10 degrees off the axis and fades
    // evenly to nothing at 30, so 29 degrees leaves (30 - 29) / 20 = 0.05.
    SpotLight spot({0, 0, 0}, {0, 0, 5}, 20, 60, 1e6f, {1, 1, 1});
    struct Case {
        float degrees, factor;
        bool lit;
    };
    const Case cones[] = {{0, 1, true}, {10, 1, true}, {20, 0.5f, true}, {29, 0.05f, true}, {31, 0, false}};
    for (const Case& k : cones) {
        const float a = k.degrees * 3.14159265f / 180;
        const bool lit = spot.colourAt({std::sin(a) * 10, 0, std::cos(a) * 10}, c, d);
        EXPECT_EQ(lit, k.lit) << k.degrees;
        // c still holds the colour of the case before, so at 31 degrees colourAt has to write
        // black as well as return false.
        EXPECT_NEAR(c.r, k.factor, 1e-3f) << k.degrees;
    }
    EXPECT_FALSE(spot.reaches({0, 0, -1})) << "behind a narrow spot";

    DirLight sun({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(sun.direction, Vec3(0, -1, 0)) << "a zero direction points down";
    ASSERT_TRUE(sun.colourAt({3, 3, 3}, c, d));
    // The distance is 100000 × √3 and has nothing to do with the point (3, 3, 3).
    EXPECT_FLOAT_EQ(d, 173205.08f);
}

TEST(Lights, FilterKernelsSumToOne) {
    for (int r = 1; r <= 3; ++r) {
        const auto k = filterKernel(r);
        ASSERT_EQ(k.size(), static_cast<size_t>(2 * r + 1));
        float sum = 0;
        for (float w : k) sum += w;
        EXPECT_NEAR(sum, 1.0f, 1e-6f) << r;
        EXPECT_FLOAT_EQ(k[r], 0.4f);
    }
    EXPECT_TRUE(filterKernel(0).empty());
    // A constant grid stays constant (off-grid neighbours count as the centre); a spike spreads.
    std::vector<float> grid(5 * 4, 2.0f), work;
    filterGrid(grid, work, 5, 4, filterKernel(2));
    for (float v : grid) EXPECT_NEAR(v, 2.0f, 1e-5f);
    std::vector<float> spike(5 * 5, 0.0f);
    spike[2 * 5 + 2] = 1;
    filterGrid(spike, work, 5, 5, filterKernel(1));
    // The kernel of radius 1 is 0.3, 0.4, 0.3 and works along both axes: 0.4 × 0.4 stays at the
    // spike, 0.4 × 0.3 goes beside it and 0.3 × 0.3 to the diagonal.
    EXPECT_NEAR(spike[2 * 5 + 2], 0.16f, 1e-6f);
    EXPECT_NEAR(spike[1 * 5 + 2], 0.12f, 1e-6f);
    EXPECT_NEAR(spike[1 * 5 + 1], 0.09f, 1e-6f);
}

// One chart: a 4 x 4 floor facing up, lumel size 1, border 1.
LightMapChart floorChart() {
    LightMapChart chart;
    chart.polygons.push_back(makeCurvedPoly({0, 0, 0}, {0, 0, 4}, {4, 0, 0}, kUp, kUp, kUp));
    chart.polygons.push_back(makeCurvedPoly({4, 0, 0}, {0, 0, 4}, {4, 0, 4}, kUp, kUp, kUp));
    for (auto& p : chart.polygons) p->project();
    chart.unsnappedExtentU = chart.unsnappedExtentV = 4;
    sizeChart(chart, 1.0f, 1, RefinementSettings{});
    return chart;
}

struct LitCase {
    const char* name;
    Vec3 direction;
    float exponent;
    Rgb ambient;
    float inside;  // lumel value in the middle of the floor
};

TEST(ChartLighting, LambertAmbientAndShadowExponent) {
    // Straight down, a sun of strength 3 gives 3 / √3, about 1.732, so lightChart does not clamp
    // at 1. From below it gives nothing, which leaves the ambient by itself in the last case.
    const LitCase cases[] = {
        {"sun straight down", {0, -1, 0}, 1, {}, 3 * 100000 / 173205.08f},
        {"sun from below", {0, 1, 0}, 1, {}, 0},
        {"exponent 0 takes all light", {0, -1, 0}, 0, {}, 0},
        {"ambient only", {0, 1, 0}, 1, {0.25f, 0.25f, 0.25f}, 0.25f},
    };
    for (const LitCase& c : cases) {
        LightMapChart chart = floorChart();
        std::vector<std::unique_ptr<Light>> lights;
        lights.push_back(std::make_unique<DirLight>(c.direction, Rgb{3, 3, 3}));
        LightingSettings settings;
        settings.border = 1;
        settings.shadowExponent = c.exponent;
        settings.ambient = c.ambient;
        lightChart(chart, lights, settings);
        ASSERT_EQ(chart.colours.size(), static_cast<size_t>(chart.gridWidth * chart.gridHeight)) << c.name;
        EXPECT_NEAR(chart.colours[2 * chart.gridHeight + 2].g, c.inside, 1e-3f) << c.name;
        // Border lumels lie off the floor and are moved onto it: they are lit alike.
        EXPECT_NEAR(chart.colours[0].g, c.inside, 1e-3f) << c.name;
    }
}

TEST(ChartLighting, ABlockerCastsShadowAndReportsTheChartOnce) {
    LightMapChart chart = floorChart();
    ShadowScene scene;
    // A roof over x < 2, well above the floor.
    scene.addTriangles({{-10, 5, -10}, {-10, 5, 10}, {2, 5, -10}, {2, 5, -10}, {-10, 5, 10}, {2, 5, 10}});
    scene.build(2);
    std::vector<std::unique_ptr<Light>> lights;
    lights.push_back(std::make_unique<DirLight>(Vec3(0, -1, 0), Rgb{1, 1, 1}));
    // Static so that the lambda can count without a capture; it is set to 0 separately because it
    // keeps its value if the test is repeated in one process.
    static int reported;
    reported = 0;
    LightingSettings settings;
    settings.border = 1;
    settings.shadows = &scene;
    settings.shadowedTriangle = [](const Vec3&, const Vec3&, const Vec3&) { ++reported; };
    lightChart(chart, lights, settings);
    const float open = 100000 / 173205.08f;
    // Column 0 is the border, so column i has its centre at x = i - 0.5: 0.5 and 1.5 lie under the
    // roof, 2.5 and 3.5 in the open, and none on the roof's edge.
    for (int i = 1; i <= 4; ++i) {
        const float x = i - 0.5f;
        const float value = chart.colours[i * chart.gridHeight + 2].r;
        EXPECT_NEAR(value, x < 2 ? 0.0f : open, 1e-3f) << "lumel at x " << x;
    }
    EXPECT_EQ(reported, 2) << "each triangle of the chart once";
}

}  // namespace
