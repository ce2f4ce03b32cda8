// Splicing large pictures into 512 × 512 textures: fixed layouts, planned layouts with duplicated
// borders, the pieces that draw a picture once, and clipping triangles to a piece.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <vector>

#include "framework/core/KMathTools.h"
#include "framework/image/TextureSplice.h"

namespace {

std::vector<KGraphicTile> plan(long width, long height) {
    std::vector<KGraphicTile> splices(kMaxSplices);
    const long count = planSplices(width, height, splices.data());
    splices.resize(static_cast<std::size_t>(count));
    return splices;
}

bool same(const KGraphicTile& t, float x1, float y1, float x2, float y2, int texture, float tx, float ty) {
    return t.x1 == x1 && t.y1 == y1 && t.x2 == x2 && t.y2 == y2 && t.textureIndex == texture && t.texX == tx &&
           t.texY == ty;
}

TEST(ImageSplice, SmallPictureGetsItsLastColumnAndRowAgain) {
    const auto splices = plan(300, 200);
    ASSERT_EQ(splices.size(), 3u);
    EXPECT_TRUE(same(splices[0], 0, 0, 300, 200, 0, 0, 0));
    EXPECT_TRUE(same(splices[1], 0, 199, 300, 200, 0, 0, 200));  // last row at y 200
    EXPECT_TRUE(same(splices[2], 299, 0, 300, 200, 0, 300, 0));  // last column at x 300
}

TEST(ImageSplice, FixedLayoutsAndAnExactTexture) {
    std::vector<KGraphicTile> splices(kMaxSplices, KGraphicTile{9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(planSplices(800, 600, splices.data()), 7);
    EXPECT_TRUE(same(splices[3], 511, 421, 733, 600, 1, 290, 91));
    EXPECT_TRUE(same(splices[7], 0, 0, 0, 0, 0, 0, 0));  // the empty record after the list
    EXPECT_EQ(planSplices(1024, 768, splices.data()), 4);
    EXPECT_TRUE(same(splices[3], 512, 512, 1024, 768, 3, 0, 0));

    const auto exact = plan(512, 512);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_TRUE(same(exact[0], 0, 0, 512, 512, 0, 0, 0));
}

TEST(ImageSplice, TooLargeAPictureGoesWholeIntoTextureZero) {
    const auto splices = plan(20000, 20000);
    ASSERT_EQ(splices.size(), 1u);
    EXPECT_TRUE(same(splices[0], 0, 0, 20000, 20000, 0, 0, 0));
    EXPECT_STREQ(kGetLastError(), "Out of Textures");
}

// Uploads a numbered picture through the splices into textures, checking that no texel is written
// twice with different pixels and that every texel lies inside its texture; then draws it back
// through the pieces and checks that every picture pixel is drawn once, from the right texel.
void checkLayout(long width, long height) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const auto splices = plan(width, height);
    ASSERT_GE(splices.size(), 1u);
    if (splices.size() == 1 && (width > 512 || height > 512)) GTEST_FAIL() << "no layout was planned";
    auto pixel = [&](long x, long y) { return y * width + x + 1; };
    int textures = 0;
    for (const KGraphicTile& s : splices) textures = std::max(textures, s.textureIndex + 1);
    std::vector<long> texels(static_cast<std::size_t>(textures) * 512 * 512, 0);  // 0: not written
    auto texel = [&](int texture, long tx, long ty) -> long& {
        return texels[(static_cast<std::size_t>(texture) * 512 + static_cast<std::size_t>(ty)) * 512 + tx];
    };
    for (const KGraphicTile& s : splices) {
        ASSERT_LT(s.textureIndex, kMaxSpliceTextures);
        for (long y = static_cast<long>(s.y1); y < s.y2; y++)
            for (long x = static_cast<long>(s.x1); x < s.x2; x++) {
                const long tx = static_cast<long>(s.texX + (x - s.x1)), ty = static_cast<long>(s.texY + (y - s.y1));
                ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < 512 && ty < 512) << tx << "," << ty;
                long& value = texel(s.textureIndex, tx, ty);
                ASSERT_TRUE(value == 0 || value == pixel(x, y)) << "texel " << tx << "," << ty;
                value = pixel(x, y);
            }
    }
    std::vector<KGraphicTile> pieces(splices.size());
    const long count = getDrawPieces(static_cast<long>(splices.size()), splices.data(), width, height, pieces.data());
    std::vector<int> drawn(static_cast<std::size_t>(width * height), 0);
    for (long i = 0; i < count; i++) {
        const KGraphicTile& p = pieces[i];
        for (long y = static_cast<long>(p.y1); y < p.y2; y++)
            for (long x = static_cast<long>(p.x1); x < p.x2; x++) {
                drawn[static_cast<std::size_t>(y * width + x)]++;
                ASSERT_EQ(texel(p.textureIndex, static_cast<long>(p.texX + (x - p.x1)),
                                static_cast<long>(p.texY + (y - p.y1))),
                          pixel(x, y));
            }
    }
    for (long i = 0; i < width * height; i++) ASSERT_EQ(drawn[static_cast<std::size_t>(i)], 1) << "pixel " << i;
}

TEST(ImageSplice, PlannedLayoutsHoldThePictureAndDrawItOnce) {
    for (auto [w, h] : {std::pair<long, long>{300, 200}, {512, 512}, {640, 480}, {800, 600}, {1024, 768},
                        {1000, 100}, {513, 300}})
        checkLayout(w, h);
}

float area(const float* t) {
    return std::fabs((t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1])) / 2;
}

TEST(ImageSplice, TrianglesAreClippedToThePiece) {
    const float* out = nullptr;
    const float inside[6] = {1, 1, 5, 1, 1, 5};
    ASSERT_EQ(clipTriangleToRect(out, inside, 0, 0, 10, 10), 1);
    EXPECT_FLOAT_EQ(area(out), 8);

    // Half of a right triangle of area 50 lies left of x = 5.
    const float crossing[6] = {0, 0, 10, 0, 0, 10};
    const long n = clipTriangleToRect(out, crossing, 0, 0, 5, 10);
    ASSERT_GE(n, 1);
    float total = 0;
    for (long i = 0; i < n; i++) total += area(out + i * 6);
    EXPECT_NEAR(total, 37.5f, 1e-4);

    const float outside[6] = {20, 20, 30, 20, 20, 30};
    EXPECT_EQ(clipTriangleToRect(out, outside, 0, 0, 10, 10), 0);
}

}  // namespace
