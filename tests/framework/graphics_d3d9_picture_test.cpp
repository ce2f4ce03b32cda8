// The Direct3D 9 picture: texture sizes and formats, the conversion of transparent and keyed
// pixels, render-target sizes, reading pixels back, and the world transform left by a turned blit.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D9.h"
#include "graphics_d3d9_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds Direct3D 9 pictures from pixel arrays and files, then compares texture sizes, formats and
// pixels with what went in. Results are read in two ways: getPixel and getPixels fetch texels from
// a texture, while the back buffer shows what a blit really drew. Options such as mipmaps, colour
// key and alpha-only are set before the picture is made, because they decide the format or
// contents of its textures. Back buffer checks run before the flip, while the drawn frame is still
// there.
constexpr int kWidth = 320, kHeight = 240;

class D3D9PictureTest : public testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        window_ = graphicstest::openRendererWindow(kRendererDirect3D9, kWidth, kHeight);
        ASSERT_TRUE(window_) << "the Direct3D 9 window could not be made";
        d3d9_ = dynamic_cast<KWindowD3D9*>(window_.get());
        ASSERT_TRUE(d3d9_);
    }
    // Pictures are locals of the test bodies, so they are already gone when the window is released
    // here.
    void TearDown() override { window_.reset(); }

    // The caller owns the result. It is null when the factory makes a picture of another class.
    static std::unique_ptr<KGraphicD3D9> picture() {
        return std::unique_ptr<KGraphicD3D9>(dynamic_cast<KGraphicD3D9*>(createKGraphic()));
    }
    // The colour of game pixel (x, y) of the back buffer now.
    std::uint32_t backPixel(int x, int y) {
        // Copies the whole back buffer on each call, so a loop over many pixels should read one
        // frame itself, as the larger tests do.
        KImage frame;
        EXPECT_TRUE(d3d9_->getBackBufferAsImage(kWidth, kHeight, frame));
        // The fallback has bits above the low 24, so it can never equal a masked colour and a
        // failed read cannot pass as a match.
        return frame.getPixels() ? frame.getPixels()[y * kWidth + x] & 0xFFFFFFu : 0xDEADBEEF;
    }

    std::unique_ptr<KWindow> window_;
    KWindowD3D9* d3d9_ = nullptr;
};

// A device that takes textures of any size holds a picture in a texture of its own size; only
// mipmapped pictures keep square power-of-two textures, halved level by level.
TEST_F(D3D9PictureTest, TexturesTakeThePicturesOwnSizes) {
    // The sizes expected below hold only for a device that takes textures of any size.
    ASSERT_TRUE(window_->supportsNonSquareTextures());
    std::vector<std::uint32_t> small(100 * 50, kImagePixel(10, 20, 30, 255));
    std::vector<std::uint32_t> large(800 * 600, kImagePixel(10, 20, 30, 255));
    struct Case {
        const char* what;
        std::vector<std::uint32_t>* pixels;
        long width, height;
        bool mipmaps, tiled;
        int textures;
        float textureWidth, textureHeight;
        unsigned levels;
    };
    // With mipmaps, 100 x 50 goes into a square of 128, the smallest power of two that holds 100.
    // The tiled picture is larger than 512 in both directions and is split over two textures of
    // 512 x 512.
    const Case cases[] = {{"100 x 50", &small, 100, 50, false, false, 1, 100, 50, 1},
                          {"100 x 50 with mipmaps", &small, 100, 50, true, false, 1, 128, 128, 2},
                          {"800 x 600 tiled", &large, 800, 600, false, true, 2, 512, 512, 1}};
    for (const Case& c : cases) {
        auto p = picture();
        ASSERT_TRUE(p);
        // Has to come before the picture is made, since it decides both the texture size and the
        // number of levels.
        p->setMipmaps(c.mipmaps);
        ASSERT_TRUE(p->makePictureFromArray(c.pixels->data(), c.width, c.height, true, true, c.tiled, nullptr)) << c.what;
        EXPECT_EQ(p->getTextureCount(), c.textures) << c.what;
        for (int t = 0; t < c.textures; ++t) {
            const auto& slot = p->getTextureSlot(t);
            ASSERT_TRUE(slot.texture) << c.what << " texture " << t;
            EXPECT_EQ(slot.width, c.textureWidth) << c.what << " texture " << t;
            EXPECT_EQ(slot.height, c.textureHeight) << c.what << " texture " << t;
            // Asks the Direct3D texture itself, not a value kept by the picture.
            EXPECT_EQ(slot.texture->GetLevelCount(), c.levels) << c.what;
            EXPECT_EQ(slot.format, D3DFMT_A8R8G8B8) << c.what;
        }
        // The picture reports its own width, not that of its texture: 100, even where the texture
        // is 128 wide.
        EXPECT_EQ(p->getWidth(), static_cast<float>(c.width)) << c.what;
    }
}

// Filtering mixes the colours of neighbouring texels even where alpha is 0, so a black transparent
// texel would leave a dark fringe at the edge. Taking over the neighbour's red avoids that, while
// the alpha stays 0.
TEST_F(D3D9PictureTest, ATransparentPixelTakesItsOpaqueNeighboursColour) {
    // Left pixel transparent black, right one opaque red.
    std::vector<std::uint32_t> pixels = {kImagePixel(0, 0, 0, 0), kImagePixel(255, 0, 0, 255)};
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 2, 1, true, true, false, nullptr));
    std::vector<std::uint32_t> out(2, 0);
    // The last argument is the row length of the output array in pixels, here the full width of 2.
    p->getPixels(p->getTextureSlot(0).texture, out.data(), 0, 0, 2, 1, 0, 0, 2);
    EXPECT_EQ(out[0], kImagePixel(255, 0, 0, 0));
    EXPECT_EQ(out[1], kImagePixel(255, 0, 0, 255));
}

TEST_F(D3D9PictureTest, AColourKeyOnlyClearsTheAlphaOfAnOpaqueFormat) {
    std::vector<std::uint32_t> pixels(4, kImagePixel(255, 0, 255, 255));
    auto keyedOpaque = picture();
    // The key matches every pixel of this picture, so any pixel can be sampled.
    keyedOpaque->setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(keyedOpaque->makePictureFromArray(pixels.data(), 2, 2, true, false, false, nullptr));
    // No alpha was asked for, so the format has no place for transparency and the keyed colour
    // itself must survive.
    EXPECT_EQ(keyedOpaque->getTextureSlot(0).format, D3DFMT_X8R8G8B8);
    unsigned char r = 0, g = 0, b = 0;
    keyedOpaque->getPixel(1, 1, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 255);

    auto keyedAlpha = picture();
    keyedAlpha->setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(keyedAlpha->makePictureFromArray(pixels.data(), 2, 2, true, true, false, nullptr));
    // Filled with ones, so an alpha of 0 below must come from the call.
    std::vector<std::uint32_t> out(4, 0xFFFFFFFF);
    keyedAlpha->getPixels(keyedAlpha->getTextureSlot(0).texture, out.data(), 0, 0, 2, 2, 0, 0, 2);
    // Alpha is the top byte of a pixel; the colour left under it is not checked.
    EXPECT_EQ(out[3] >> 24, 0u) << "the keyed pixel is transparent";
}

// 300 x 200 is neither square nor a power of two, so a rounded-up texture would show in the
// divisors, which turn texel positions into texture coordinates.
TEST_F(D3D9PictureTest, ARenderTargetTakesATextureOfItsOwnSize) {
    auto target = picture();
    ASSERT_TRUE(target->makeRenderTarget(300, 200, true, true, false));
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(target->getTexCoordDivisorX(), 300);
    EXPECT_EQ(target->getTexCoordDivisorY(), 200);
    EXPECT_EQ(target->getWidth(), 300);
    EXPECT_FALSE(target->isRenderTargetLost());
    // What is drawn into it reads back.
    target->beginRenderToTarget();
    target->drawRect(0, 0, 300, 200, 0, 1, 0, 1);
    target->endRenderToTarget();
    // Each start value differs from the expected 0, 255, 0, so every channel must really be
    // written.
    unsigned char r = 1, g = 0, b = 1;
    target->getPixel(150, 100, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
}

TEST_F(D3D9PictureTest, APictureOfAnOddSizeDrawsPixelForPixelFromATextureOfItsSize) {
    // Odd on both sides, so rounding to an even size or to a power of two would show.
    constexpr int w = 37, h = 23;
    // Red grows by 7 a column (at most 252) and green by 11 a row (at most 242), so a shift of a
    // single pixel changes the colour and is counted as wrong.
    std::vector<std::uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] = kImagePixel(static_cast<std::uint32_t>(x * 7), static_cast<std::uint32_t>(y * 11),
                                            static_cast<std::uint32_t>((x ^ y) * 5), 255);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), w, h, true, true, false, nullptr));
    // The checks below look at slot 0 alone, which is right only while one texture holds the whole
    // picture.
    ASSERT_EQ(p->getTextureCount(), 1);
    EXPECT_EQ(p->getTextureSlot(0).width, static_cast<float>(w));
    EXPECT_EQ(p->getTextureSlot(0).height, static_cast<float>(h));
    // The slot's sizes are the picture's own record; the surface description confirms them on the
    // real texture.
    D3DSURFACE_DESC desc{};
    ASSERT_TRUE(SUCCEEDED(p->getTextureSlot(0).texture->GetLevelDesc(0, &desc)));
    EXPECT_EQ(desc.Width, static_cast<UINT>(w));
    EXPECT_EQ(desc.Height, static_cast<UINT>(h));

    window_->setClearColor(0, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);
    // The whole picture, and a part of it from an odd corner.
    p->blitRect(0, 0, w, h, 50, 60);
    // Right and bottom are exclusive: columns 5 to 29 and rows 3 to 19 are drawn, 25 x 17 pixels.
    // Picture pixel (5, 3) lands on (150, 40), which is the offset the second loop takes off.
    p->blitAlphaRect(5, 3, 30, 20, 150, 40, false, false);
    KImage frame;
    ASSERT_TRUE(d3d9_->getBackBufferAsImage(kWidth, kHeight, frame));
    ASSERT_TRUE(frame.getPixels());
    // Mismatches are counted and reported once, rather than up to 851 times for the whole picture.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((frame.getPixels()[(60 + y) * kWidth + 50 + x] & 0xFFFFFFu) != (pixels[y * w + x] & 0xFFFFFFu)) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the whole picture drawn otherwise";
    wrong = 0;
    for (int y = 3; y < 20; ++y)
        for (int x = 5; x < 30; ++x)
            if ((frame.getPixels()[(40 + y - 3) * kWidth + 150 + x - 5] & 0xFFFFFFu) != (pixels[y * w + x] & 0xFFFFFFu))
                ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the part drawn otherwise";
    window_->flipBackBuffer(false);
}

// Glyph pages are white coverage: an alpha-only picture keeps luminance and alpha (two bytes a
// texel) and draws, tinted and blended, exactly as the same picture in four channels.
TEST_F(D3D9PictureTest, AnAlphaOnlyPictureTakesTwoChannelsAndDrawsAsFourDo) {
    // The alpha pattern below steps by 13 a column and 29 a row and wraps at 256, so the pictures
    // cover many degrees of coverage.
    constexpr int w = 40, h = 20;
    std::vector<std::uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = kImagePixel(255, 255, 255, static_cast<std::uint32_t>((x * 13 + y * 29) % 256));
    auto four = picture();
    ASSERT_TRUE(four->makePictureFromArray(pixels.data(), w, h, true, true, false, nullptr));
    auto two = picture();
    // Must come before the picture is made, as the texture format is chosen then.
    two->setAlphaOnly(true);
    ASSERT_TRUE(two->makePictureFromArray(pixels.data(), w, h, true, true, false, nullptr));
    EXPECT_EQ(four->getTextureSlot(0).format, D3DFMT_A8R8G8B8);
    // Asserted rather than expected: in four channels, the comparison below would prove nothing
    // about two.
    ASSERT_EQ(two->getTextureSlot(0).format, D3DFMT_A8L8);
    std::vector<std::uint32_t> back(w * h, 0);
    two->getPixels(two->getTextureSlot(0).texture, back.data(), 0, 0, w, h, 0, 0, w);
    EXPECT_EQ(back, pixels) << "the texels read back as the white pixels given";

    window_->setClearColor(0, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);
    // Both get the same quality setting, so a difference in the drawn pixels can only come from
    // the texture format.
    for (auto* p : {four.get(), two.get()}) p->setTextureQuality(true);
    // Over a coloured ground, in a tint, whole and half transparent.
    four->drawRect(0, 0, kWidth, kHeight, 0.2f, 0.6f, 0.4f, 1);
    // The first pass draws at y = 10 with full alpha, the second at y = 50 with half. Both
    // pictures take the same tint and the same row, 90 pixels apart.
    for (int pass = 0; pass < 2; ++pass) {
        const float alpha = pass == 0 ? 1.0f : 0.5f;
        four->setBlitColor(1, 0.5f, 0.25f, alpha);
        two->setBlitColor(1, 0.5f, 0.25f, alpha);
        four->blitAlphaRect(0, 0, w, h, 10, static_cast<std::int16_t>(10 + 40 * pass), false, false);
        two->blitAlphaRect(0, 0, w, h, 100, static_cast<std::int16_t>(10 + 40 * pass), false, false);
    }
    KImage frame;
    ASSERT_TRUE(d3d9_->getBackBufferAsImage(kWidth, kHeight, frame));
    ASSERT_TRUE(frame.getPixels());
    int wrong = 0, tinted = 0;
    // Rows 10 to 69 cover both passes and the gap between them, where both sides show plain ground
    // and count as equal.
    for (int y = 10; y < 10 + 40 + h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = frame.getPixels()[y * kWidth + 10 + x] & 0xFFFFFFu;
            const std::uint32_t b = frame.getPixels()[y * kWidth + 100 + x] & 0xFFFFFFu;
            if (a != b) ++wrong;
            // Pixel (5, 5) lies outside both pictures and gives the colour of the ground.
            if (a != (frame.getPixels()[5 * kWidth + 5] & 0xFFFFFFu)) ++tinted;
        }
    EXPECT_EQ(wrong, 0) << "pixels drawn otherwise from two channels than from four";
    // Two empty areas would also be equal, so this makes sure something was drawn. One pass covers
    // at most 800 pixels, so a count above 800 needs both.
    EXPECT_GT(tinted, w * h) << "the pictures drew over the ground";
    window_->flipBackBuffer(false);
}

TEST_F(D3D9PictureTest, AFormatWithoutReadBackIsLogged) {
    // The log has a fixed size, so without room the message could not be found. The 1024
    // characters leave space for what this test adds.
    if (KMiscTools::getEarlyLog().size() + 1024 > kEarlyLogSize) GTEST_SKIP() << "the framework log is full";
    std::vector<std::uint32_t> pixels(4, kImagePixel(1, 2, 3, 200));
    auto p = picture();
    // The first false asks for the smaller 16-bit format. The other tests pass true here and get
    // 32-bit formats.
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 2, 2, false, true, false, nullptr));
    ASSERT_EQ(p->getTextureSlot(0).format, D3DFMT_A4R4G4B4);
    unsigned char r = 7, g = 7, b = 7;
    p->getPixel(0, 0, r, g, b);
    // 0x1A is 26, the number of D3DFMT_A4R4G4B4 in Direct3D 9.
    EXPECT_NE(KMiscTools::getEarlyLog().find("D3D9: unsupported texture format 0x1A in getPixels, ERROR"),
              std::string_view::npos);
}

TEST_F(D3D9PictureTest, ABlitAfterATurnedOneIsNotTurned) {
    // A 32 x 16 picture: red on the left half, blue on the right.
    std::vector<std::uint32_t> pixels(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pixels[y * 32 + x] = x < 16 ? kImagePixel(255, 0, 0, 255) : kImagePixel(0, 0, 255, 255);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 32, 16, true, true, false, nullptr));
    window_->setClearColor(0, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);
    // The order is the point of this test: the turned blit sets a world transform, and the plain
    // blit after it must not be drawn through it.
    p->blitRectFx(0, 0, 32, 16, 100, 100, 90, 1);
    p->blitRect(0, 0, 32, 16, 20, 20);
    // The plain blit covers x from 20 to 51, so x = 24 is column 4 in the red half and x = 44 is
    // column 24 in the blue half.
    EXPECT_EQ(backPixel(24, 28), 0x0000FFu) << "left half red";    // red in the low byte
    EXPECT_EQ(backPixel(44, 28), 0xFF0000u) << "right half blue";
    // The turned one stands upright: red at the bottom (its left turned down), blue on top.
    EXPECT_EQ(backPixel(116, 116), 0x0000FFu);
    EXPECT_EQ(backPixel(116, 100), 0xFF0000u);
    window_->flipBackBuffer(false);
}

TEST_F(D3D9PictureTest, SavedPicturesDecodeToTheirPixels) {
    // Wider than 512, so the tiled picture needs more than one texture and saving has to join the
    // pieces.
    std::vector<std::uint32_t> pixels(600 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 600; ++x) pixels[y * 600 + x] = kImagePixel(x & 0xFF, y * 10, 77, 255);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 600, 20, true, false, true, nullptr));
    ASSERT_TRUE(p->isTiled());
    testsupport::TempDir folder;
    std::string path = folder.file("saved.png").string();
    ASSERT_TRUE(p->savePicture(path.c_str(), kImageFormatPng));
    KImage saved;
    ASSERT_TRUE(graphicsscene::loadFrame(path.c_str(), saved));
    // The file has the size of the picture, not that of its textures. The size is asserted first
    // because the index below relies on a row of 600.
    ASSERT_EQ(saved.getWidth(), 600);
    ASSERT_EQ(saved.getHeight(), 20);
    // Columns 511 and 512 lie on both sides of the 512 edge, where a wrong join would show. Red
    // wraps at 256, so they hold 255 and 0; the others check the ends and the inside of a row.
    for (int x : {0, 255, 511, 512, 599})
        for (int y : {0, 19}) EXPECT_EQ(saved.getPixels()[y * 600 + x] & 0xFFFFFFu, pixels[y * 600 + x] & 0xFFFFFFu) << x << ", " << y;
}

TEST_F(D3D9PictureTest, ALoadedPictureIsRebuiltFromItsFile) {
    // A 4 x 4 file without alpha: the picture asks for alpha and gets an opaque format.
    auto* pixels = new std::uint32_t[16];
    // Blue is ten times the index, so it tells which pixel was read: (3, 1) is index 1 * 4 + 3 = 7
    // and gives 70.
    for (int i = 0; i < 16; ++i) pixels[i] = kImagePixel(200, 100, static_cast<std::uint32_t>(i * 10), 255);
    KImage image;
    image.setImage(4, 4, false, pixels);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatPng, encoded, size));
    testsupport::TempDir folder;
    testsupport::writeFile(folder.file("four.png"), std::string(reinterpret_cast<char*>(encoded), size));
    // encodeImage hands over an array made with new[], and the caller frees it once the bytes are
    // in the file.
    delete[] encoded;
    std::string path = folder.file("four.png").string();

    auto p = picture();
    ASSERT_TRUE(p->loadPicture(path.c_str(), true, true, false, kLoadDecodeAndUpload, nullptr));
    // The file has no alpha, and that outweighs the request for it in the call.
    EXPECT_EQ(p->getTextureSlot(0).format, D3DFMT_X8R8G8B8);
    unsigned char r = 0, g = 0, b = 0;
    p->getPixel(3, 1, r, g, b);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 70);
    p->freePicture();
    EXPECT_FALSE(p->getTextureSlot(0).texture);
    // No path is passed: the picture remembers its file and reads it again, so the file must still
    // exist at this point.
    p->reload();
    ASSERT_TRUE(p->getTextureSlot(0).texture);
    // Cleared so that the 70 below comes from the rebuilt texture and not from the first read.
    r = g = b = 0;
    p->getPixel(3, 1, r, g, b);
    EXPECT_EQ(b, 70);
}

}  // namespace
