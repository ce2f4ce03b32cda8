// OpenGL pictures on a real window: texture sizes and divisors, tiles, filtering, wrapping,
// intensity, blend presets, the colour key, load modes and reloading, saving and grabbing,
// masked and arbitrary-quad blits, and render targets.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/graphics/KGraphicGL.h"
#include "framework/image/KImage.h"
#include "graphics_gl_support.h"
#include "graphics_scene.h"
#include "tests/support/temp_dir.h"

namespace {

using graphicstest::GLPictureTest;
using graphicstest::kGreyByte;
using graphicstest::rgba;

// Gives the concrete OpenGL class, for tests that look at its texture slots, tile count or filter.
std::unique_ptr<KGraphicGL> glPicture() { return std::make_unique<KGraphicGL>(); }

// A picture of one colour.
std::vector<std::uint32_t> solid(long width, long height, std::uint32_t colour) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour);
}

// Fills the array row by row from the same function that later supplies the expected colours, so a
// shifted, mirrored or badly joined piece shows up as differing pixels.
std::vector<std::uint32_t> largePattern(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y * width + x)] = graphicsscene::largePixel(x, y);
    return pixels;
}

// Encodes the pixels in memory and writes them out as the input file of a loading test. False
// means that encoding failed, the file could not be opened, or fewer bytes than expected were
// written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels, bool alpha) {
    KImage image;
    // The image is handed this array and it is not deleted here; the vector cannot give up its own
    // storage, so a copy is made.
    auto* copy = new std::uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    image.setImage(width, height, alpha, copy);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    if (!image.encodeImage(kImageFormatPng, encoded, size)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The write is tried only with an open file, and a short write counts as a failure. The
    // encoded buffer is freed below in either case.
    bool ok = f && std::fwrite(encoded, 1, size, f) == size;
    if (f) std::fclose(f);
    delete[] encoded;
    return ok;
}

// Reads the whole file and decodes it as PNG; false if either step fails.
bool readPng(const std::string& path, KImage& image) {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!KResource::loadResource(path.c_str(), data, size)) return false;
    // Takes the loaded array at once, so it is freed whether or not decoding succeeds.
    std::unique_ptr<unsigned char[]> owned(data);
    return image.decodeImage(data, size, kImageFormatPng);
}

// The raw 32-bit pixel, rows from the top one after another. It checks neither the coordinates nor
// for an image without pixels, so callers must have decoded one.
std::uint32_t at(const KImage& image, int x, int y) { return image.getPixels()[y * image.getWidth() + x]; }

// Each side is rounded up to a power of two: 100 becomes 128, 50 becomes 64, while 64 and 1 stay.
// Unequal sides give a rectangle texture, addressed in texels, hence divisor 1; a square one is
// addressed from 0 to 1, so the divisor is its side. Mipmaps raise the shorter side as well, from
// 64 to 128.
TEST_F(GLPictureTest, TexturesTakeThePowersOfTwoAboveThePicture) {
    struct Case {
        long width, height;
        bool mipmaps;
        float textureWidth, textureHeight;
        GLenum target;
        float divisorX, divisorY;
    };
    // The rows that expect GL_TEXTURE_RECTANGLE hold only where the window supports such textures,
    // so the test stops here otherwise.
    ASSERT_TRUE(window_->supportsNonSquareTextures());
    const Case cases[] = {
        {100, 50, false, 128, 64, GL_TEXTURE_RECTANGLE, 1, 1},   // rectangle textures count in texels
        {100, 50, true, 128, 128, GL_TEXTURE_2D, 128, 128},     // mipmaps want a square
        {64, 64, false, 64, 64, GL_TEXTURE_2D, 64, 64},
        {3, 1, false, 4, 1, GL_TEXTURE_RECTANGLE, 1, 1},        // no minimum size
    };
    for (const Case& c : cases) {
        auto p = glPicture();
        p->setMipmaps(c.mipmaps);
        std::vector<std::uint32_t> pixels = solid(c.width, c.height, rgba(1, 2, 3));
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), c.width, c.height, true, true, false, nullptr));
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.mipmaps ? " with mipmaps" : ""));
        EXPECT_EQ(p->getTextureCount(), 1);
        EXPECT_EQ(p->getTextureWidth(), c.textureWidth);
        EXPECT_EQ(p->getTextureHeight(), c.textureHeight);
        EXPECT_EQ(p->getTextureSlot(0).target, c.target);
        EXPECT_EQ(p->getTexCoordDivisorX(), c.divisorX);
        EXPECT_EQ(p->getTexCoordDivisorY(), c.divisorY);
        EXPECT_EQ(p->getWidth(), static_cast<float>(c.width));
        EXPECT_FALSE(p->isTiled());
    }
}

// Tiles and textures are counted apart, since one texture can hold several tiles: 800 x 600 has
// seven tiles on two textures. 1024 x 768 is cut into 512 + 512 across and 512 + 256 down, one
// texture for each tile. 40 x 30 would fit 64 x 32, but the minimum side of 64 makes it 64 x 64. A
// tile count of -1 is not compared.
TEST_F(GLPictureTest, TiledPicturesSpreadOverTexturesOfAtLeast64Pixels) {
    struct Case {
        long width, height;
        int tiles;
        std::vector<std::pair<float, float>> textures;
    };
    const Case cases[] = {
        {800, 600, 7, {{512, 512}, {512, 512}}},
        {1024, 768, 4, {{512, 512}, {512, 512}, {512, 256}, {512, 256}}},
        {40, 30, -1, {{64, 64}}},
    };
    for (const Case& c : cases) {
        auto p = glPicture();
        std::vector<std::uint32_t> pixels = solid(c.width, c.height, rgba(9, 9, 9));
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), c.width, c.height, true, false, true, nullptr));
        EXPECT_TRUE(p->isTiled());
        if (c.tiles >= 0) {
            EXPECT_EQ(p->getTileCount(), c.tiles) << c.width;
        }
        ASSERT_EQ(p->getTextureCount(), static_cast<int>(c.textures.size())) << c.width;
        for (std::size_t t = 0; t < c.textures.size(); ++t) {
            EXPECT_EQ(p->getTextureSlot(static_cast<int>(t)).width, c.textures[t].first) << c.width << " texture " << t;
            EXPECT_EQ(p->getTextureSlot(static_cast<int>(t)).height, c.textures[t].second) << c.width << " texture " << t;
        }
    }
    // A caller's table that starts with an empty record gives no tiles and no textures.
    KGraphicTile empty[2] = {{5, 0, 5, 10, 0, 0, 0}, {0, 0, 10, 10, 0, 0, 0}};
    auto p = glPicture();
    std::vector<std::uint32_t> pixels = solid(10, 10, rgba(255, 0, 0));
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 10, 10, true, false, true, empty));
    // The first record runs from x = 5 to x = 5 and so has no width. It ends the table, and the 10
    // x 10 record behind it is not used. Making the picture still succeeds; it simply draws
    // nothing.
    EXPECT_EQ(p->getTileCount(), 0);
    EXPECT_EQ(p->getTextureCount(), 0);
    p->blitRect(0, 0, 10, 10, 20, 20);
    EXPECT_RGB(pixel(25, 25), kGreyByte, kGreyByte, kGreyByte);
}

TEST_F(GLPictureTest, TiledPicturesDrawSeamlesslyMirroredAndAsQuads) {
    constexpr int w = 600, h = 300;
    std::vector<std::uint32_t> pixels = largePattern(w, h);
    auto p = glPicture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), w, h, true, false, true, nullptr));
    // With a single texture there would be no seam, and the comparisons below would prove nothing
    // about joining tiles.
    ASSERT_GT(p->getTextureCount(), 1);
    auto expected = [](int x, int y) {
        std::uint32_t c = graphicsscene::largePixel(x, y);
        return graphicstest::Rgb{int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
    };
    // Mirrored, screen column x shows picture column 599 - x; the seam between the textures at
    // 511/512 lands at 87/88.
    p->blitRectF(280, 150, 600, 300, 0, 0, true, false);
    std::vector<graphicstest::Rgb> frame = readFrame();
    // Differing pixels are counted and reported once, since a wrong seam or a wrong mirror would
    // otherwise print thousands of failures.
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!graphicstest::near(frame[static_cast<std::size_t>(y * kWidth + x)], expected(599 - x, 150 + y), 2))
                ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the mirrored band differ";
    // An arbitrary quad onto a rectangle of the same size maps like a blit, piece by piece.
    clear(0.4f, 0.4f, 0.4f);
    // Picture columns 300 to 599 go to screen columns 0 to 299, so the seam at 512 falls at column
    // 212, inside the area compared.
    p->blitArbitraryQuad(300, 0, 600, 0, 600, 90, 300, 90, 0, 150, 300, 150, 300, 240, 0, 240);
    frame = readFrame();
    // The loops leave out a border of one pixel, where the edges of the quad decide what is
    // covered, and allow a difference of 6 instead of 2.
    wrong = 0;
    for (int y = 1; y < 89; ++y)
        for (int x = 1; x < 299; ++x)
            if (!graphicstest::near(frame[static_cast<std::size_t>((150 + y) * kWidth + x)], expected(300 + x, y), 6))
                ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the quad differ";
}

TEST_F(GLPictureTest, BlendedTiledBlitsDrawEveryPixelOnce) {
    // The 800 x 600 table's tiles overlap; at half alpha a pixel drawn twice would show. Drawn at a
    // quarter of its size about its centre, the picture covers (10, 10)-(210, 160).
    std::vector<std::uint32_t> pixels = solid(800, 600, rgba(255, 0, 0));
    // The centre lies at -290 + 400 = 110 and -215 + 300 = 85. At a quarter of the size the
    // picture reaches 100 and 75 pixels to each side, which gives the rectangle named above.
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 800, 600, true, true, true, nullptr));
    p->blitAlphaRectFxF(0, 0, 800, 600, -290, -215, 0, 0.25f, 0.5f);
    // Red at half alpha over grey 102 gives 127.5 + 51, about 179, in red and 51 in the others. A
    // pixel drawn twice would come out near 217 and 26, far enough off to be seen.
    for (int x : {12, 60, 130, 140, 200})
        for (int y : {12, 60, 112, 120, 130, 150})
            EXPECT_RGB(pixel(x, y), 179, 51, 51) << x << ", " << y;
    // Both points lie 5 pixels outside the picture, past its right edge at 210 and its bottom edge
    // at 160, so a wrong zoom shows too.
    EXPECT_RGB(pixel(215, 100), kGreyByte, kGreyByte, kGreyByte);
    EXPECT_RGB(pixel(100, 165), kGreyByte, kGreyByte, kGreyByte);
}

TEST_F(GLPictureTest, NewPicturesFilterLinearlyUntilToldOtherwise) {
    // Two texels, black and white, stretched over 64 pixels: linear filtering gives greys.
    std::vector<std::uint32_t> pixels = {rgba(0, 0, 0), rgba(255, 255, 255)};
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 2, 1, true, false, false, nullptr));
    // The texel centres land at x = 16 and x = 48, so x = 32 is about halfway between black and
    // white. The wide range from 60 to 200 accepts rounding but neither pure colour.
    p->stretchAlphaRect(0, 0, 2, 1, 0, 0, 64, 8, 1, 0);
    graphicstest::Rgb linear = pixel(32, 4);
    EXPECT_GT(linear.r, 60);
    EXPECT_LT(linear.r, 200);
    // Without filtering the colour changes at x = 32 in one step, so 24 is fully black and 40
    // fully white.
    p->setTextureQuality(false);
    p->stretchAlphaRect(0, 0, 2, 1, 0, 10, 64, 18, 1, 0);
    EXPECT_RGB(pixel(24, 14), 0, 0, 0);
    EXPECT_RGB(pixel(40, 14), 255, 255, 255);
}

TEST_F(GLPictureTest, WrapRepeatsOrClampsAndUnknownModesChangeNothing) {
    // A 64 x 64 picture: red on the left half, blue on the right.
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) pixels[static_cast<std::size_t>(i)] = (i % 64) < 32 ? rgba(255, 0, 0) : rgba(0, 0, 255);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 64, 64, true, false, false, nullptr));
    p->setTextureQuality(false);
    // The blits below take 128 columns from a picture of 64. Column 80 lies outside: repeated, it
    // is column 80 - 64 = 16, in the red half; clamped, it is the last column, 63, in the blue
    // half.
    p->setTextureWrap(1);
    p->setTextureWrap(3);   // keeps the repeat
    p->blitRect(0, 0, 128, 64, 0, 0);
    EXPECT_RGB(pixel(80, 10), 255, 0, 0);    // the picture again
    p->setTextureWrap(0);
    p->blitRect(0, 0, 128, 64, 0, 100);
    EXPECT_RGB(pixel(80, 110), 0, 0, 255);   // the last column stretched
}

// Half of full scale is 127.5. Intensity 0.5 takes it away: 200 becomes about 72, while 100 and 50
// stop at 0. Intensity 1.5 adds it: 200 stops at 255, 100 becomes about 228 and 50 about 178.
// Intensity 0 does not blacken the picture; it draws like 1.
TEST_F(GLPictureTest, IntensityShiftsTheTexelColour) {
    struct Case {
        float intensity;
        int r, g, b;
    };
    // The picture is (200, 100, 50): intensity i adds i - 1 of full scale.
    const Case cases[] = {{0, 200, 100, 50}, {1, 200, 100, 50}, {0.5f, 72, 0, 0}, {1.5f, 255, 228, 178}};
    std::vector<std::uint32_t> pixels = solid(16, 16, rgba(200, 100, 50));
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
    int x = 0;
    for (const Case& c : cases) {
        p->setIntensity(c.intensity);
        p->blitAlphaRect(0, 0, 16, 16, static_cast<std::int16_t>(x), 0, false, false);
        EXPECT_RGB(pixel(x + 8, 8), c.r, c.g, c.b) << "intensity " << c.intensity;
        // The picture is 16 wide, so a step of 20 leaves four grey columns between cases and each
        // sample at x + 8 sees one blit.
        x += 20;
    }
}

// With red at alpha 0.5 over 102: additive gives 127.5 + 102 = 230 in red; transparent 127.5 + 51
// = 179; premultiplied 255 + 51, stopped at 255; erase leaves 51 everywhere; multiply keeps red at
// 102 and turns the others to 0.
TEST_F(GLPictureTest, BlendPresetsAndFactorsCombineWithTheBackground) {
    struct Case {
        const char* what;
        long mode;   // -1: setBlendFactors(11, 11)
        int r, g, b;
    };
    // Half-transparent red over grey 102.
    const Case cases[] = {
        {"additive", 0, 230, 102, 102},      {"transparent", 1, 179, 51, 51}, {"premultiplied", 2, 255, 51, 51},
        {"erase", 3, 51, 51, 51},            {"additive too", 4, 230, 102, 102}, {"multiply", 5, 102, 0, 0},
        {"unknown mode keeps multiply", 6, 102, 0, 0}, {"unknown factors", -1, 230, 102, 102},
    };
    // One picture serves all cases on purpose. An unknown mode must keep the mode set before it,
    // so the case for mode 6 is right only directly after multiply; reordering the table changes
    // what it expects.
    auto p = picture();
    int x = 0;
    for (const Case& c : cases) {
        if (c.mode >= 0) p->setAlphaMode(c.mode);
        else p->setBlendFactors(11, 11);
        p->drawRect(static_cast<float>(x), 0, static_cast<float>(x + 10), 10, 1, 0, 0, 0.5f);
        EXPECT_RGB(pixel(x + 5, 5), c.r, c.g, c.b) << c.what;
        x += 12;
    }
}

// Each call in the first group would paint the same corner if it drew anything, so three points
// there cover them all. They try alpha 0, zoom 0, a negative zoom, and a picture without textures
// both straight and turned.
TEST_F(GLPictureTest, NothingIsDrawnWithoutAlphaOrZoomOrTextures) {
    std::vector<std::uint32_t> pixels = solid(16, 16, rgba(255, 0, 0));
    auto p = picture();
    auto empty = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
    p->drawRect(0, 0, 20, 20, 1, 1, 1, 0);
    p->drawLine(0, 5, 20, 5, 1, 1, 1, 0);
    p->plotPixel(5, 5, 1, 1, 1, 0);
    p->drawQuad(0, 0, 20, 0, 20, 20, 0, 20, 1, 1, 1, 0);
    p->blitAlphaRectFx(0, 0, 16, 16, 0, 0, 0, 1, 0);
    p->blitAlphaRectFx(0, 0, 16, 16, 0, 0, 0, 0, 1);
    p->blitRectFx(0, 0, 16, 16, 0, 0, 0, -1);
    p->stretchAlphaRect(0, 0, 16, 16, 0, 0, 20, 20, 0, 0);
    empty->blitRect(0, 0, 16, 16, 0, 0);
    empty->blitAlphaRectFx(0, 0, 16, 16, 0, 0, 30, 1, 1);
    for (int x : {1, 5, 12}) EXPECT_RGB(pixel(x, 5), kGreyByte, kGreyByte, kGreyByte);
    // An Fx blit with angle 0 and zoom 1 is the plain blit.
    p->blitRectFx(0, 0, 16, 16, 40, 40, 0, 1);
    // The blit covers 40 to 55 on both axes. The first and last pixel are red and their outer
    // neighbours at 39 and 56 grey, which catches a shift or a growth of one pixel.
    EXPECT_RGB(pixel(40, 40), 255, 0, 0);
    EXPECT_RGB(pixel(55, 55), 255, 0, 0);
    EXPECT_RGB(pixel(56, 56), kGreyByte, kGreyByte, kGreyByte);
    EXPECT_RGB(pixel(39, 39), kGreyByte, kGreyByte, kGreyByte);
}

TEST_F(GLPictureTest, TheColourKeyMakesBlueTransparentNotRed) {
    std::vector<std::uint32_t> pixels = {rgba(0, 0, 255), rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255)};
    auto p = picture();
    // The key is set before the picture is made. Given as 255, 0, 0 it matches the blue texels and
    // leaves the red one opaque, so these arguments do not follow the order that rgba() takes.
    p->setColorKey(true, 255, 0, 0);
    p->setTextureQuality(false);
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 4, 1, true, true, false, nullptr));
    // Four texels over 40 pixels make each one 10 wide, and the points at 5, 15, 25 and 35 are
    // their centres. Filtering is off so that neighbours do not mix.
    p->stretchAlphaRect(0, 0, 4, 1, 0, 0, 40, 10, 1, 0);
    EXPECT_RGB(pixel(5, 5), kGreyByte, kGreyByte, kGreyByte);
    EXPECT_RGB(pixel(15, 5), 255, 0, 0);
    EXPECT_RGB(pixel(25, 5), 0, 255, 0);
    EXPECT_RGB(pixel(35, 5), kGreyByte, kGreyByte, kGreyByte);
}

// Mode 0 decodes and uploads in one call, mode 1 only decodes, and mode 2 uploads what mode 1
// left. The upload uses up the decoded image, so each mode 2 call needs a mode 1 call before it.
TEST_F(GLPictureTest, LoadModesSplitDecodingFromUploading) {
    testsupport::TempDir dir;
    std::string path = dir.path().string() + "/picture.png";
    std::vector<std::uint32_t> pixels = solid(8, 8, rgba(10, 200, 30));
    ASSERT_TRUE(writePng(path, 8, 8, pixels, false));

    auto whole = picture();
    ASSERT_TRUE(whole->loadPicture(path.c_str(), true, true, false, 0, nullptr));
    auto split = picture();
    ASSERT_TRUE(split->loadPicture(path.c_str(), true, true, false, 1, nullptr));
    // The width still has its value from before any upload; a texture for this 8 x 8 picture would
    // have set another.
    EXPECT_EQ(split->getTextureWidth(), 1.0f) << "decoding alone makes no texture";
    ASSERT_TRUE(split->loadPicture(path.c_str(), true, true, false, 2, nullptr));
    // Both ways of loading must give the same picture, so the two are drawn side by side and
    // compared with the same colour.
    whole->blitRect(0, 0, 8, 8, 0, 0);
    split->blitRect(0, 0, 8, 8, 10, 0);
    EXPECT_RGB(pixel(4, 4), 10, 200, 30);
    EXPECT_RGB(pixel(14, 4), 10, 200, 30);
    // A second upload has nothing decoded left; an unknown mode and a missing file fail.
    EXPECT_FALSE(split->loadPicture(path.c_str(), true, true, false, 2, nullptr));
    EXPECT_FALSE(split->loadPicture(path.c_str(), true, true, false, 3, nullptr));
    EXPECT_FALSE(split->loadPicture((dir.path().string() + "/none.png").c_str(), true, true, false, 0, nullptr));
    EXPECT_FALSE(split->loadPictureFromPtr("picture.xyz", nullptr, 0, true, true, false, 0, nullptr));
}

// The first load asks for less than true colour, and the reload ignores that. freePicture drops
// the textures but not the file's path, so reloadFromFile needs no argument; the file must still
// exist at that moment.
TEST_F(GLPictureTest, ReloadingUsesTrueColourAndTheRememberedFile) {
    testsupport::TempDir dir;
    std::string path = dir.path().string() + "/reload.png";
    std::vector<std::uint32_t> pixels = solid(4, 4, rgba(0, 0, 255));
    ASSERT_TRUE(writePng(path, 4, 4, pixels, false));
    auto p = glPicture();
    ASSERT_TRUE(p->loadPicture(path.c_str(), false, true, false, 0, nullptr));
    EXPECT_FALSE(p->isTrueColour());
    EXPECT_FALSE(p->hasAlpha()) << "the file has no alpha and no key is set";
    p->freePicture();
    EXPECT_EQ(p->getTextureCount(), 0);
    p->reloadFromFile();
    EXPECT_TRUE(p->isTrueColour());
    p->blitRect(0, 0, 4, 4, 0, 0);
    EXPECT_RGB(pixel(2, 2), 0, 0, 255);
}

// refreshFromArray takes no array, so the picture works from the pointer it got when it was made.
// The vector must therefore stay alive and keep its storage; std::fill changes it in place, where
// a resize could move it.
TEST_F(GLPictureTest, RefreshingUploadsTheCallersArrayAgain) {
    std::vector<std::uint32_t> pixels = solid(8, 8, rgba(255, 0, 0));
    auto p = glPicture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    GLint texture = p->getTextureSlot(0).name;
    std::fill(pixels.begin(), pixels.end(), rgba(0, 255, 0));
    p->refreshFromArray();
    // Keeping the texture's name shows that the new pixels went into the existing texture instead
    // of a second one.
    EXPECT_EQ(p->getTextureSlot(0).name, texture) << "a texture of the same size is reused";
    p->blitRect(0, 0, 8, 8, 0, 0);
    EXPECT_RGB(pixel(4, 4), 0, 255, 0);
}

// At 600 columns the tiled picture is wider than a 512 texture, so saving has to put the pieces
// back at their places. The comparison masks off the top byte, because the picture was made
// without alpha and only its colours matter.
TEST_F(GLPictureTest, SavingReadsEveryTileBack) {
    testsupport::TempDir dir;
    constexpr int w = 600, h = 100;
    std::vector<std::uint32_t> pixels = largePattern(w, h);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), w, h, true, false, true, nullptr));
    std::string path = dir.path().string() + "/saved.png";
    ASSERT_TRUE(p->savePicture(path.c_str(), kImageFormatPng));
    KImage saved;
    ASSERT_TRUE(readPng(path, saved));
    ASSERT_EQ(saved.getWidth(), w);
    ASSERT_EQ(saved.getHeight(), h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((at(saved, x, y) & 0xFFFFFF) != (pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF)) ++wrong;
    EXPECT_EQ(wrong, 0);
    // A file that cannot be written is reported.
    EXPECT_FALSE(p->savePicture((dir.path().string() + "/no/such/folder/saved.png").c_str(), kImageFormatPng));
}

// The callback gets the position of a pixel and may change its colour in place. Here it raises
// green from column 300 on, so the grabbed picture holds red, untouched grey, and grey with full
// green.
TEST_F(GLPictureTest, TheBackBufferIsGrabbedThroughTheCallback) {
    auto p = picture();
    p->drawRect(0, 0, 160, 240, 1, 0, 0, 1);
    auto grabbed = picture();
    ASSERT_TRUE(grabbed->grabBackBuffer(
        [](std::int32_t x, std::int32_t, std::int32_t& r, std::int32_t& g, std::int32_t&) {
            if (x >= 300) g = 255;
        },
        false, nullptr));
    EXPECT_EQ(grabbed->getWidth(), kWidth);
    EXPECT_EQ(grabbed->getHeight(), kHeight);
    // The window is blackened first, so the colours read back can only come from the grabbed copy.
    clear(0, 0, 0);
    grabbed->blitRect(0, 0, kWidth, kHeight, 0, 0);
    EXPECT_RGB(pixel(80, 120), 255, 0, 0);
    EXPECT_RGB(pixel(200, 120), kGreyByte, kGreyByte, kGreyByte);
    EXPECT_RGB(pixel(310, 10), kGreyByte, 255, kGreyByte);
}

// The left 16 columns of the mask have alpha 0. Drawn at twice the size, the border lies at x =
// 32, between the samples at 10 and 50. The mask is drawn without filtering, so the border stays
// sharp.
TEST_F(GLPictureTest, TheMaskBlitTakesAlphaFromTheMaskPicture) {
    std::vector<std::uint32_t> red = solid(32, 32, rgba(255, 0, 0));
    std::vector<std::uint32_t> mask(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) mask[static_cast<std::size_t>(i)] = (i % 32) < 16 ? rgba(0, 0, 0, 0) : rgba(255, 255, 255);
    auto p = picture();
    auto m = picture();
    ASSERT_TRUE(p->makePictureFromArray(red.data(), 32, 32, true, true, false, nullptr));
    ASSERT_TRUE(m->makePictureFromArray(mask.data(), 32, 32, true, true, false, nullptr));
    m->setTextureQuality(false);
    p->blitMaskedRect(0, 0, 32, 32, m.get(), 0, 0, 32, 32, 0, 0, 64, 64);
    EXPECT_RGB(pixel(10, 30), kGreyByte, kGreyByte, kGreyByte);
    EXPECT_RGB(pixel(50, 30), 255, 0, 0);
    // Mirrored: the mask's clear half lands on the right.
    p->blitMaskedRect(0, 0, 32, 32, m.get(), 0, 0, 32, 32, 100, 0, 164, 64, true, false);
    EXPECT_RGB(pixel(110, 30), 255, 0, 0);
    EXPECT_RGB(pixel(150, 30), kGreyByte, kGreyByte, kGreyByte);
    // No mask, nothing drawn.
    p->blitMaskedRect(0, 0, 32, 32, nullptr, 0, 0, 32, 32, 200, 0, 264, 64);
    EXPECT_RGB(pixel(230, 30), kGreyByte, kGreyByte, kGreyByte);
}

// The starting values 7, 8 and 9 differ from the picture's 1, 2 and 3, so a write to the outputs
// would be noticed.
TEST_F(GLPictureTest, GetPixelLeavesItsOutputsAlone) {
    std::vector<std::uint32_t> pixels = solid(4, 4, rgba(1, 2, 3));
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 4, 4, true, false, false, nullptr));
    unsigned char r = 7, g = 8, b = 9;
    p->getPixel(1, 1, r, g, b);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 9);
}

// The green channel of the mask file becomes the alpha. The left half of the mask is magenta, with
// red and blue at full and green at 0, and must come out clear, which shows that the other
// channels do not count.
TEST_F(GLPictureTest, AMaskFileGivesThePictureItsAlpha) {
    testsupport::TempDir dir;
    std::string path = dir.path().string() + "/picture.png", maskPath = dir.path().string() + "/mask.png";
    std::vector<std::uint32_t> red = solid(16, 16, rgba(255, 0, 0));
    std::vector<std::uint32_t> mask(16 * 16);
    for (int i = 0; i < 16 * 16; ++i) mask[static_cast<std::size_t>(i)] = (i % 16) < 8 ? rgba(255, 0, 255) : rgba(0, 255, 0);
    ASSERT_TRUE(writePng(path, 16, 16, red, false));
    ASSERT_TRUE(writePng(maskPath, 16, 16, mask, false));
    auto p = glPicture();
    p->setTextureQuality(false);
    ASSERT_TRUE(p->loadPictureWithMask(path.c_str(), maskPath.c_str(), true, false, 0, nullptr));
    EXPECT_TRUE(p->hasAlpha());
    p->blitAlphaRect(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_RGB(pixel(4, 8), kGreyByte, kGreyByte, kGreyByte);   // mask green 0
    EXPECT_RGB(pixel(12, 8), 255, 0, 0);
    // A mask that cannot be decoded leaves nothing decoded behind.
    const unsigned char junk[4] = {1, 2, 3, 4};
    unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(KResource::loadResource(path.c_str(), data, size));
    std::unique_ptr<unsigned char[]> owned(data);
    // The picture itself is good here and the mask is not. The call must fail and also drop the
    // decoded picture, which the next line checks: an upload on its own finds nothing to use. The
    // order of the two calls matters.
    EXPECT_FALSE(p->loadPictureWithMaskFromPtr("a.png", data, size, "m.png", junk, sizeof junk, true, false, 1, nullptr));
    EXPECT_FALSE(p->loadPictureWithMaskFromPtr("a.png", nullptr, 0, "m.png", nullptr, 0, true, false, 2, nullptr));
}

// At an eighth of the size, one screen pixel stands for 8 x 8 texels, 32 black and 32 white, which
// average to about 128.
TEST_F(GLPictureTest, MipmapsAverageAPictureDrawnSmall) {
    // A one-pixel checkerboard of black and white, drawn at an eighth of its size.
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels[static_cast<std::size_t>(y * 64 + x)] = (x + y) % 2 ? rgba(255, 255, 255) : rgba(0, 0, 0);
    auto withChain = glPicture();
    withChain->setMipmaps(true);
    ASSERT_TRUE(withChain->makePictureFromArray(pixels.data(), 64, 64, true, false, false, nullptr));
    EXPECT_TRUE(withChain->getTextureSlot(0).mipmapped);
    EXPECT_EQ(withChain->getFilter(), GL_LINEAR_MIPMAP_LINEAR);
    withChain->stretchAlphaRect(0, 0, 64, 64, 0, 0, 8, 8, 1, 0);
    graphicstest::Rgb averaged = pixel(4, 4);
    EXPECT_NEAR(averaged.r, 128, 20);
    // Switching mipmaps off gives the plain filter back.
    withChain->setMipmaps(false);
    EXPECT_EQ(withChain->getFilter(), GL_LINEAR);
    // A tiled picture has no chain, yet draws with the mipmap setting.
    auto tiled = glPicture();
    tiled->setMipmaps(true);
    ASSERT_TRUE(tiled->makePictureFromArray(pixels.data(), 64, 64, true, false, true, nullptr));
    EXPECT_FALSE(tiled->getTextureSlot(0).mipmapped);
    tiled->setTextureQuality(false);
    tiled->blitRect(0, 0, 64, 64, 100, 0);
    // Drawn at its own size without filtering, each texel must land on one pixel: (0, 0) is black
    // and its neighbour (1, 0) white.
    EXPECT_RGB(pixel(100, 0), 0, 0, 0);
    EXPECT_RGB(pixel(101, 0), 255, 255, 255);
}

// The blit leaves a texture, additive blending and an alpha behind. fillRect has to set its own
// state: black at half alpha over white gives 128, whereas under additive blending black would
// leave the white unchanged.
TEST_F(GLPictureTest, TheWindowsFilledRectangleBlendsWhateverWasBoundBefore) {
    // What the window's brightness overlay and bars draw with, after a blended textured blit.
    std::vector<std::uint32_t> pixels = solid(8, 8, rgba(0, 0, 255));
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    p->setAlphaMode(0);
    p->blitAlphaRectFx(0, 0, 8, 8, 0, 0, 0, 1, 0.25f);
    clear(1, 1, 1);
    // The rectangle reaches one pixel past the window on each side, so that its edges fall outside
    // what is seen.
    KGraphicGL::fillRect(-1, -1, kWidth + 1, kHeight + 1, 0, 0, 0, 0.5f);
    KGraphicGL::fillRect(0, 0, 10, 10, 1, 0, 0, 0);   // alpha 0: nothing
    EXPECT_RGB(pixel(5, 5), 128, 128, 128);
    EXPECT_RGB(pixel(200, 200), 128, 128, 128);
}

// The pictures outlive their window here. Closing it takes their textures and the target's state
// away, but the objects stay usable: drawing without a window does nothing, and reloadFromFile
// fills the picture again once a new window is open.
TEST_F(GLPictureTest, PicturesLoseTheirTexturesWithTheWindowAndReloadInTheNext) {
    testsupport::TempDir dir;
    std::string path = dir.path().string() + "/kept.png";
    std::vector<std::uint32_t> pixels = solid(8, 8, rgba(0, 200, 0));
    ASSERT_TRUE(writePng(path, 8, 8, pixels, false));
    auto p = glPicture();
    auto t = glPicture();
    ASSERT_TRUE(p->loadPicture(path.c_str(), true, false, false, 0, nullptr));
    ASSERT_TRUE(t->makeRenderTarget(64, 64, true, true, false));
    window_.reset();
    EXPECT_EQ(p->getTextureCount(), 0);
    EXPECT_FALSE(t->isRenderTarget());
    p->blitRect(0, 0, 8, 8, 0, 0);   // no window: nothing happens
    // The new window takes the place of the fixture's own, so the pixel checks and the clean-up
    // after the test work on it.
    window_ = openTestWindow(kWidth, kHeight);
    ASSERT_TRUE(window_);
    clear(0.4f, 0.4f, 0.4f);
    p->reloadFromFile();
    p->blitRect(0, 0, 8, 8, 0, 0);
    EXPECT_RGB(pixel(4, 4), 0, 200, 0);
}

// Render targets.

TEST_F(GLPictureTest, ATargetIsClearedToTransparentBlackWhateverTheClearColour) {
    // The texture takes the next powers of two, 512 x 256, while the picture keeps its 300 x 200.
    // The window's clear colour is set to opaque red first: were it used for the target, (100,
    // 100) would show red instead of the green behind it.
    auto t = glPicture();
    ASSERT_TRUE(t->makeRenderTarget(300, 200, true, true, false));
    EXPECT_TRUE(t->isRenderTarget());
    EXPECT_EQ(t->getWidth(), 300);
    EXPECT_EQ(t->getTextureWidth(), 512);
    EXPECT_EQ(t->getTextureHeight(), 256);
    EXPECT_FALSE(t->isRenderTargetLost());
    window_->setClearColor(1, 0, 0, 1);
    t->beginRenderToTarget();
    t->drawRect(0, 0, 50, 50, 0, 0, 1, 1);
    t->endRenderToTarget();
    clear(0, 1, 0);
    t->blitAlphaRect(0, 0, 300, 200, 0, 0, false, false);
    EXPECT_RGB(pixel(25, 25), 0, 0, 255);
    EXPECT_RGB(pixel(100, 100), 0, 255, 0);
}

// The two passes paint one half each. Finding both colours afterwards proves that beginning a
// second pass does not wipe the first.
TEST_F(GLPictureTest, ATargetKeepsItsContentsUntilAClearIsRequested) {
    auto t = picture();
    ASSERT_TRUE(t->makeRenderTarget(64, 64, true, true, false));
    t->beginRenderToTarget();
    t->drawRect(0, 0, 32, 64, 1, 0, 0, 1);
    t->endRenderToTarget();
    t->beginRenderToTarget();
    t->drawRect(32, 0, 64, 64, 0, 0, 1, 1);
    t->endRenderToTarget();
    t->blitAlphaRect(0, 0, 64, 64, 0, 0, false, false);
    EXPECT_RGB(pixel(16, 32), 255, 0, 0);
    EXPECT_RGB(pixel(48, 32), 0, 0, 255);
    // The request takes effect at the next beginRenderToTarget, so a pass without any drawing is
    // enough to empty the target; blitted, it lets the grey through.
    t->requestClear();
    t->beginRenderToTarget();
    t->endRenderToTarget();
    t->blitAlphaRect(0, 0, 64, 64, 100, 0, false, false);
    EXPECT_RGB(pixel(116, 32), kGreyByte, kGreyByte, kGreyByte);
}

// The passes must end in the reverse order of their start. The blue band is drawn after the inner
// pass has ended, so it reaches the outer target only if that end returns there and not to the
// window; the red band shows that the return did not clear it.
TEST_F(GLPictureTest, NestedTargetsReturnToTheOuterOne) {
    auto outer = picture();
    auto inner = picture();
    ASSERT_TRUE(outer->makeRenderTarget(64, 64, true, true, false));
    ASSERT_TRUE(inner->makeRenderTarget(64, 64, true, true, false));
    outer->beginRenderToTarget();
    outer->drawRect(0, 0, 64, 32, 1, 0, 0, 1);
    inner->beginRenderToTarget();
    inner->drawRect(0, 0, 64, 64, 0, 1, 0, 1);
    inner->endRenderToTarget();   // back into the outer target, not cleared
    outer->drawRect(0, 32, 64, 64, 0, 0, 1, 1);
    outer->endRenderToTarget();
    window_->setDefaultWorldView();
    outer->blitAlphaRect(0, 0, 64, 64, 0, 0, false, false);
    inner->blitAlphaRect(0, 0, 64, 64, 100, 0, false, false);
    EXPECT_RGB(pixel(32, 16), 255, 0, 0);
    EXPECT_RGB(pixel(32, 48), 0, 0, 255);
    EXPECT_RGB(pixel(132, 32), 0, 255, 0);
    // The window's own drawing was not touched by the targets.
    EXPECT_RGB(pixel(250, 200), kGreyByte, kGreyByte, kGreyByte);
}

// The target is left open on purpose. The flip has to end the pass, note it in the log, and give
// later drawing back to the window, while the target keeps its red contents.
TEST_F(GLPictureTest, TheFlipEndsATargetLeftOpen) {
    GRAPHICS_SKIP_WHEN_LOG_IS_FULL();
    auto t = picture();
    ASSERT_TRUE(t->makeRenderTarget(64, 64, true, true, false));
    t->beginRenderToTarget();
    t->drawRect(0, 0, 64, 64, 1, 0, 0, 1);
    std::size_t before = KMiscTools::getEarlyLog().size();
    window_->flipBackBuffer(false);
    // Cutting off what was logged before the flip keeps an equal line from earlier tests from
    // passing as this one.
    std::string logged(KMiscTools::getEarlyLog().substr(before));
    EXPECT_NE(logged.find("OpenGL: missing endRenderToTarget"), std::string::npos);
    // Drawing goes to the window again.
    clear(0, 0, 0);
    t->blitAlphaRect(0, 0, 64, 64, 0, 0, false, false);
    EXPECT_RGB(pixel(32, 32), 255, 0, 0);
}

// The target is destroyed between begin and end. Its destruction must switch drawing back to the
// window, or the yellow rectangle would not appear there.
TEST_F(GLPictureTest, DeletingATargetInUseGivesTheDrawingBack) {
    auto t = picture();
    ASSERT_TRUE(t->makeRenderTarget(64, 64, true, true, false));
    t->beginRenderToTarget();
    t.reset();
    auto p = picture();
    p->drawRect(0, 0, 20, 20, 1, 1, 0, 1);
    EXPECT_RGB(pixel(10, 10), 255, 255, 0);
}

TEST_F(GLPictureTest, WindowsThatRequireRenderTargetsCanBeMade) {
    // The fixture's window is closed first, so the test makes its own with nothing else open. The
    // requirements go in before createGameWindow, so that the window is created with them.
    window_.reset();
    std::unique_ptr<KWindow> w(createKWindow(kRendererOpenGL, false));
    ASSERT_TRUE(w);
    w->setRequirements(512, 0, kRequireRenderTargets);
    EXPECT_TRUE(w->createGameWindow(160, 120, -1, true, "Corvanel render target test"));
}

}  // namespace
