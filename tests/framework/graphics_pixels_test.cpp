// The OpenGL pictures' pixel conversion before upload (no display needed): the colour key, the
// colour given to fully transparent pixels, alpha from a mask, and the clipping of rectangles.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/KGraphicGL.h"
#include "graphics_gl_support.h"

namespace {

using graphicstest::rgba;

constexpr std::uint32_t kNoPixel = 0xDEADBEEF;

std::vector<std::uint32_t> convert(const std::vector<std::uint32_t>& pixels, long width, long height, bool hasAlpha,
                                   bool keyed = false, std::uint32_t key = 0) {
    std::vector<std::uint32_t> out(pixels.size(), kNoPixel);
    KGraphicGL::preparePixels(pixels.data(), width, height, hasAlpha, keyed, key, out.data(), width, height, 0, 0,
                              width, height, 0, 0);
    return out;
}

TEST(GraphicsPixels, TheColourKeyComparesItsFirstByteWithBlue) {
    // Key (255, 0, 0): pure blue turns transparent, pure red stays.
    std::uint32_t key = (255u << 16) | (0u << 8) | 0u;
    const std::vector<std::uint32_t> in = {rgba(0, 0, 255), rgba(255, 0, 0), rgba(0, 255, 0)};
    std::vector<std::uint32_t> out = convert(in, 3, 1, true, true, key);
    EXPECT_EQ(out[0] >> 24, 0u);
    EXPECT_EQ(out[1], in[1]);
    EXPECT_EQ(out[2], in[2]);
    // Without alpha nothing is keyed: the rows are copied as they are.
    EXPECT_EQ(convert(in, 3, 1, false, true, key), in);
}

TEST(GraphicsPixels, ATransparentPixelTakesTheColourOfTheFirstOpaqueNeighbour) {
    // The order: below, above, above-left, above-right, below-left, below-right, left, right. Each
    // case makes the neighbours before it transparent too.
    struct Neighbour {
        int x, y;
        const char* name;
    };
    const Neighbour order[] = {{1, 2, "below"},      {1, 0, "above"},      {0, 0, "above-left"}, {2, 0, "above-right"},
                               {0, 2, "below-left"}, {2, 2, "below-right"}, {0, 1, "left"},       {2, 1, "right"}};
    for (int k = 0; k < 8; ++k) {
        std::vector<std::uint32_t> in(9);
        for (int i = 0; i < 9; ++i) in[static_cast<std::size_t>(i)] = rgba(10 + i, 20 * i, 200 - i);
        in[4] = rgba(1, 2, 3, 0);   // the centre is transparent
        for (int j = 0; j < k; ++j) {
            std::uint32_t& p = in[static_cast<std::size_t>(order[j].y * 3 + order[j].x)];
            p &= 0x00FFFFFFu;
        }
        std::vector<std::uint32_t> out = convert(in, 3, 3, true);
        std::uint32_t expected = in[static_cast<std::size_t>(order[k].y * 3 + order[k].x)] & 0x00FFFFFFu;
        EXPECT_EQ(out[4], expected) << "the " << order[k].name << " neighbour";
    }
}

TEST(GraphicsPixels, ATransparentPixelWithoutOpaqueNeighboursKeepsItsColour) {
    const std::vector<std::uint32_t> in = {rgba(9, 8, 7, 0), rgba(1, 2, 3, 0)};
    std::vector<std::uint32_t> out = convert(in, 2, 1, true);
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[1], in[1]);
}

TEST(GraphicsPixels, NeighboursComeFromTheWholePictureAndKeyedOnesDoNotCount) {
    // Converting only the top row: the pixel's neighbour below lies outside the rectangle.
    std::uint32_t keyColour = rgba(0, 0, 255);
    std::uint32_t key = 255u << 16;
    const std::vector<std::uint32_t> in = {rgba(5, 5, 5, 0), rgba(0, 0, 0, 0),   // top row
                                           keyColour,        rgba(40, 50, 60)};  // below: keyed, opaque
    std::vector<std::uint32_t> out(2, kNoPixel);
    KGraphicGL::preparePixels(in.data(), 2, 2, true, true, key, out.data(), 2, 1, 0, 0, 2, 1, 0, 0);
    // (0, 0): below is keyed (transparent), so below-right wins.
    EXPECT_EQ(out[0], rgba(40, 50, 60, 0));
    // (1, 0): below is opaque.
    EXPECT_EQ(out[1], rgba(40, 50, 60, 0));
}

TEST(GraphicsPixels, TheMaskGivesAlphaFromItsGreenChannel) {
    const std::vector<std::uint32_t> picture = {rgba(200, 10, 10), rgba(10, 200, 10), rgba(0, 0, 255)};
    const std::vector<std::uint32_t> mask = {rgba(0, 77, 0), rgba(255, 0, 255), rgba(0, 255, 0)};
    std::vector<std::uint32_t> out(3, kNoPixel);
    KGraphicGL::preparePixelsWithMask(picture.data(), mask.data(), 3, 1, true, 255u << 16, out.data(), 3, 1, 0, 0, 3,
                                      1, 0, 0);
    EXPECT_EQ(out[0], rgba(200, 10, 10, 77));
    // Green 0 in the mask: transparent, coloured from its opaque neighbour on the left.
    EXPECT_EQ(out[1], rgba(200, 10, 10, 0));
    // A keyed pixel is transparent whatever the mask says.
    EXPECT_EQ(out[2] >> 24, 0u);
}

TEST(GraphicsPixels, RectanglesAreClippedToThePictureAndTheDestination) {
    const std::vector<std::uint32_t> in(16, rgba(1, 2, 3));
    std::vector<std::uint32_t> out(9, kNoPixel);
    // A rectangle reaching past the picture, placed so that it also runs past the destination.
    KGraphicGL::preparePixels(in.data(), 4, 4, true, false, 0, out.data(), 3, 3, 2, 2, 8, 8, 1, 1);
    const std::vector<std::uint32_t> expected = {kNoPixel, kNoPixel, kNoPixel, kNoPixel, in[0],
                                                 in[0],    kNoPixel, in[0],    in[0]};
    EXPECT_EQ(out, expected);
}

}  // namespace
