// The editable tile's height brushes, blend painting and light spots, and the height-line filler
// of Build Points.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editors/terrain_fixture.h"

namespace {

using editortest::EditorDeviceTest;
using editortest::heightNear;

TEST(FillGaps, RunsBecomeRampsAndLines) {
    struct Case {
        std::vector<float> in, out;
    };
    const Case cases[] = {
        {{0, 4, 0, 6}, {0, 4, 5, 6}},  // a leading run ramps from 0 and stops below its point
        {{0, 0, 0, 0}, {0, 0, 0, 0}},  // no marker: all stay 0
        {{8, 0, 0, 0}, {8, 6, 4, 2}},  // a trailing run ramps down toward 0
        {{2, 0, 0, 8}, {2, 4, 6, 8}},  // an interior run is a straight line
        // Two runs around neighbouring markers: the later run starts from the earlier run's right value.
        {{3, 0, 6, 9, 0, 3}, {3, 3, 6, 9, 4.5f, 3}},
        {{0, 5.7f, 0}, {0, 5.7f, 2.5f}},  // run ends use the whole-number part of a marker
    };
    for (const Case& c : cases) {
        std::vector<float> line = c.in;
        fillGaps(line.data(), static_cast<int>(line.size()));
        for (size_t i = 0; i < line.size(); ++i) EXPECT_FLOAT_EQ(line[i], c.out[i]) << "index " << i << " of case " << &c - cases;
    }
}

TEST_F(EditorDeviceTest, HeightBrushesRaiseFlattenLevelAndAverage) {
    cTerrainEdit& tile = addTile(0, 0);
    tile.raiseCircle(500, 500, 120, 0.4f);
    tile.raiseCircle(500, 500, 120, 0.4f);
    EXPECT_FLOAT_EQ(heightNear(tile, 500, 500), 0.8f);
    EXPECT_FLOAT_EQ(heightNear(tile, 800, 800), 0.0f) << "outside the circle";
    EXPECT_FLOAT_EQ(tile.highlightVertices[220].y, tile.vertices[220].y) << "the highlight copy follows";

    // Average: the mean of the non-zero heights; vertices of height 0 are left out of it.
    tile.raiseCircle(500, 500, 60, 2.0f);  // the centre vertex reaches 2.8, its ring stays 0.8
    tile.flattenCircle(500, 500, 120, true);
    const float mean = heightNear(tile, 500, 500);
    EXPECT_GT(mean, 0.8f);
    EXPECT_LT(mean, 2.8f);
    EXPECT_FLOAT_EQ(heightNear(tile, 450, 500), mean);

    // Level takes the highest; heights below 0 become 0.
    tile.raiseCircle(250, 250, 60, -3.0f);
    tile.flattenCircle(250, 250, 60, false);
    EXPECT_FLOAT_EQ(heightNear(tile, 250, 250), 0.0f);

    // Flatten (amount 0) sets the circle to 0 whatever it was.
    tile.raiseCircle(500, 500, 120, 0.0f);
    EXPECT_FLOAT_EQ(heightNear(tile, 500, 500), 0.0f);

    // A quad raises what lies inside its corners only.
    const EditPoint quad[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    tile.raiseQuad(quad, 5.0f);
    EXPECT_FLOAT_EQ(heightNear(tile, 200, 200), 5.0f);
    EXPECT_FLOAT_EQ(heightNear(tile, 400, 200), 0.0f);
}

TEST_F(EditorDeviceTest, SoftBrushFromOutsidePaintsTheNearEdgeAndErases) {
    cTerrainEdit& left = addTile(0, 0);
    cTerrainEdit& right = addTile(1000, 0);
    ASSERT_EQ(left.blendFormat, 1);
    editor_->setSelectedLayer(1);
    editor_->setBrushRadius(150);
    // Centre 50 units right of the left tile's edge: the left tile's edge gets paint.
    for (int i = 0; i < 20; ++i) left.paintBlendCircle(1050, 500, 255, false), right.paintBlendCircle(1050, 500, 255, false);
    EXPECT_GT(left.blendWeightAt(1, 995, 500), 0);
    EXPECT_EQ(left.blendWeightAt(1, 700, 500), 0);
    const int centre = right.blendWeightAt(1, 1050, 500);
    EXPECT_GT(centre, right.blendWeightAt(1, 1150, 500)) << "the soft brush fades outward";
    // Erasing takes the weight away again.
    for (int i = 0; i < 40; ++i) right.paintBlendCircle(1050, 500, 0, false);
    EXPECT_EQ(right.blendWeightAt(1, 1050, 500), 0);
    // A hard brush on a one-byte map sets full weight at once.
    right.paintBlendCircle(1500, 500, 255, true);
    EXPECT_EQ(right.blendWeightAt(1, 1500, 500), 255);
    // The base layer has no blend map to paint.
    editor_->setSelectedLayer(0);
    right.paintBlendCircle(1700, 700, 255, true);
    EXPECT_EQ(right.blendWeightAt(1, 1700, 700), 0);
}

TEST_F(EditorDeviceTest, ZoneFillPaintsInsideThePolygonOnly) {
    cTerrainEdit& tile = addTile(0, 0);
    editor_->setSelectedLayer(1);
    tile.paintBlendPolygon({{200, 200}, {600, 200}}, 255, true);
    EXPECT_EQ(tile.blendWeightAt(1, 400, 200), 0) << "two points make no polygon";
    tile.paintBlendPolygon({{200, 200}, {600, 200}, {600, 600}, {200, 600}}, 255, true);
    EXPECT_EQ(tile.blendWeightAt(1, 400, 400), 255);
    EXPECT_EQ(tile.blendWeightAt(1, 700, 400), 0);
    EXPECT_EQ(tile.blendWeightAt(1, 400, 100), 0);
    // The smoothed fill keeps within the hull of its points.
    tile.paintBlendPolygon({{700, 700}, {950, 700}, {950, 950}, {700, 950}}, 255, false);
    EXPECT_EQ(tile.blendWeightAt(1, 500, 800), 0);
}

TEST_F(EditorDeviceTest, LightSpotsBrightenAndSaturate) {
    cTerrainEdit& tile = addTile(0, 0);
    const auto texel = [&](int u, int v) { return tile.lightTexels()[static_cast<size_t>(v) * 128 + u]; };
    EXPECT_EQ(texel(64, 64), cTerrainEdit::kLightTexelDark);
    for (int i = 0; i < 8; ++i) tile.paintLightSpot(500, 500, 20);
    EXPECT_EQ(texel(64, 64), 0xFFFFFFFFu) << "repeated spots saturate at 255";
    EXPECT_EQ(texel(64 + 30, 64), cTerrainEdit::kLightTexelDark) << "outside the radius";
    EXPECT_LT(texel(64 + 19, 64) >> 24, 255u);
    // Night lighting without lights darkens every light texture again.
    editor_->buildNightLighting();
    EXPECT_EQ(texel(64, 64), cTerrainEdit::kLightTexelDark);
}

}  // namespace
