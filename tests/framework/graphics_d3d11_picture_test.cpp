// The Direct3D 11 pictures: one texture of the picture's own size, the blits this renderer draws
// and those it leaves out, render targets and their clearing, and the fatal end without the
// sprite shader.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/KGraphicD3D11.h"
#include "graphics_d3d11_support.h"
#include "graphics_d3d9_support.h"

namespace {

// Draws with Direct3D 11 pictures in a real window and reads the results back, either from the
// back buffer or straight from a picture's texture. The fixture opens the window from the
// program's data folder; solid makes one-colour pictures, clear gives a known background and pixel
// samples the frame after a draw. Checks on the window therefore run clear, blit, pixel in that
// order, while those on render targets read the texture once the target has been ended. The death
// test works without the fixture, in an empty folder.
constexpr int kWidth = 320, kHeight = 240;
constexpr std::uint32_t kOpaqueBlack = kImagePixel(0, 0, 0, 255);

class D3D11Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
        folder_ = std::make_unique<graphicstest::InProgramFolder>();
        window_ = graphicstest::openRendererWindow(kRendererDirect3D11, kWidth, kHeight);
        ASSERT_TRUE(window_);
        d3d11_ = dynamic_cast<KWindowD3D11*>(window_.get());
        ASSERT_NE(d3d11_, nullptr);
    }
    void TearDown() override {
        // Pictures are locals of the test bodies, so they are already gone when the window is
        // closed here.
        window_.reset();
        folder_.reset();
    }

    // The back buffer cleared to opaque black (as the 3D mode does it).
    void clear() { window_->begin3DMode(false, false, 0); }

    // Reads back the whole frame for one pixel, so each call shows everything drawn up to that
    // moment.
    std::uint32_t pixel(int x, int y) {
        KImage frame;
        EXPECT_TRUE(graphicstest::readD3D11BackBuffer(*window_, frame));
        // A frame without pixels answers 0, transparent black. That differs from kOpaqueBlack, so
        // a failed read cannot pass for the cleared background.
        return frame.getPixels() ? frame.getPixels()[y * frame.getWidth() + x] : 0;
    }

    // Makes a picture of a single colour through the current renderer. pixels_ is refilled on each
    // call and holds only the latest picture's colours.
    std::unique_ptr<KGraphic> solid(long width, long height, std::uint32_t colour) {
        pixels_.assign(static_cast<std::size_t>(width * height), colour);
        std::unique_ptr<KGraphic> picture(createKGraphic());
        EXPECT_TRUE(picture && picture->makePictureFromArray(pixels_.data(), width, height, true, true, false, nullptr));
        return picture;
    }

    std::unique_ptr<graphicstest::InProgramFolder> folder_;
    std::unique_ptr<KWindow> window_;
    // Points to the same object as window_ and does not own it.
    KWindowD3D11* d3d11_ = nullptr;
    std::vector<std::uint32_t> pixels_;
};

TEST_F(D3D11Pictures, APictureIsOneTextureOfItsOwnSize) {
    auto picture = solid(100, 50, kImagePixel(255, 0, 0, 255));
    auto* d = dynamic_cast<KGraphicD3D11*>(picture.get());
    ASSERT_NE(d, nullptr);
    // The divisors equal the picture's own 100 by 50, which shows that the texture was not
    // enlarged to a power of two such as 128 by 64.
    EXPECT_EQ(picture->getTexCoordDivisorX(), 100);
    EXPECT_EQ(picture->getTexCoordDivisorY(), 50);
    D3D11_TEXTURE2D_DESC desc{};
    ASSERT_NE(d->getTextureSlot(0).texture, nullptr);
    d->getTextureSlot(0).texture->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 100u);
    EXPECT_EQ(desc.Height, 50u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    std::vector<std::uint32_t> texels = graphicstest::readD3D11Texture(*d3d11_, d->getTextureSlot(0).texture);
    ASSERT_EQ(texels.size(), 5000u);
    // Index 4999 is the last of 100 * 50 texels, so an upload that stopped short would show here.
    EXPECT_EQ(texels[4999], kImagePixel(255, 0, 0, 255)) << "pixels go to the texture unchanged";
    // Starting from 9 tells an output that was set to black from one that was not written.
    unsigned char r = 9, g = 9, b = 9;
    picture->getPixel(0, 0, r, g, b);
    EXPECT_EQ(r + g + b, 0) << "getPixel answers black inside";
    r = g = b = 9;
    // Columns run from 0 to 99, so x = 100 is the first one outside.
    picture->getPixel(100, 0, r, g, b);
    EXPECT_EQ(r, 9) << "and leaves the outputs alone outside";
}

TEST_F(D3D11Pictures, BlendedBlitsDrawAndOpaqueBlitsDoNot) {
    auto picture = solid(16, 16, kImagePixel(0, 255, 0, 255));
    clear();
    picture->blitRect(0, 0, 16, 16, 10, 10);
    EXPECT_EQ(pixel(18, 18), kOpaqueBlack) << "blitRect draws nothing";
    picture->blitAlphaRect(0, 0, 16, 16, 10, 10, false, false);
    EXPECT_EQ(pixel(18, 18), kImagePixel(0, 255, 0, 255));
    // The blit covers columns 10 to 25, so 27 lies just beyond its right edge.
    EXPECT_EQ(pixel(27, 18), kOpaqueBlack);

    // setAlphaMode(0) does not make the next blit additive: half alpha over black stays half.
    picture->setAlphaMode(kAlphaModeAdditive);
    // Drawn twice on purpose, because a single half blend over black looks the same whether it is
    // mixed or added.
    picture->blitAlphaRectFx(0, 0, 16, 16, 40, 10, 0, 1, 0.5f);
    picture->blitAlphaRectFx(0, 0, 16, 16, 40, 10, 0, 1, 0.5f);
    std::uint32_t twice = pixel(48, 18);
    // Green goes from 0 to about 128 and then to 128 / 2 + 127.5, about 191. Adding the two halves
    // would have reached 255.
    EXPECT_NEAR(static_cast<int>((twice >> 8) & 0xFF), 191, 2) << "two half blends, not a sum";

    // Lines and rectangles in their own colours.
    picture->drawRect(100, 100, 120, 110, 0, 0, 1, 1);
    EXPECT_EQ(pixel(110, 105), kImagePixel(0, 0, 255, 255));
    EXPECT_EQ(pixel(121, 105), kOpaqueBlack);
}

TEST_F(D3D11Pictures, RenderTargetsClearOnlyWhenBegunWithTrue) {
    auto red = solid(8, 8, kImagePixel(255, 0, 0, 255));
    std::unique_ptr<KGraphic> target(createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(64, 32, true, true, false));
    auto* d = dynamic_cast<KGraphicD3D11*>(target.get());
    ASSERT_NE(d->getTargetTexture(), nullptr);

    // This first pass does not clear; its red square is the content that the next pass must keep.
    target->beginRenderToTarget(false);
    red->blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
    target->endRenderToTarget();
    std::vector<std::uint32_t> texels = graphicstest::readD3D11Texture(*d3d11_, d->getTargetTexture());
    ASSERT_EQ(texels.size(), 64u * 32u);
    EXPECT_EQ(texels[0], kImagePixel(255, 0, 0, 255)) << "drawn at the target's top left";
    EXPECT_EQ(window_->isRenderTargetActive(), false);

    // Begun with false again (the pending clear asked for by requestClear included): kept.
    target->requestClear();
    target->beginRenderToTarget(false);
    target->endRenderToTarget();
    // Nothing was drawn in the second pass, so the red can only be left over from the first.
    EXPECT_EQ(graphicstest::readD3D11Texture(*d3d11_, d->getTargetTexture())[0], kImagePixel(255, 0, 0, 255));

    // Nothing is drawn in this pass either, so the zero texel is the work of the clear alone.
    target->beginRenderToTarget(true);
    target->endRenderToTarget(true);
    EXPECT_EQ(graphicstest::readD3D11Texture(*d3d11_, d->getTargetTexture())[0], 0u) << "transparent black";
    EXPECT_EQ(KGraphicD3D11::publishedView(), d->getShaderView()) << "published for the 3D engine";
    EXPECT_FALSE(target->isRenderTargetLost());

    // Drawn back onto the window the right way up.
    target->beginRenderToTarget(true);
    // Fills rows 0 to 15 of the target's 32 and leaves the lower half transparent.
    target->drawRect(0, 0, 64, 16, 0, 0, 1, 1);
    target->endRenderToTarget();
    clear();
    target->blitAlphaRect(0, 0, 64, 32, 100, 100, false, false);
    // With the target drawn at y = 100, window row 104 shows its row 4, which is blue, and row 124
    // shows its row 24, which is clear. Drawn upside down, the two results would change places.
    EXPECT_EQ(pixel(130, 104), kImagePixel(0, 0, 255, 255));
    EXPECT_EQ(pixel(130, 124), kOpaqueBlack) << "the clear bottom half shows what was below";
}

// Loading through the file and its load modes: decoding alone makes no texture, the upload after
// it makes one of the picture's size from the decoded pixels, and what has nothing to load fails.
// The masked loads and the reload are not this renderer's: they answer as they always did.
TEST_F(D3D11Pictures, LoadModesSplitDecodingFromUploadingAndTheMaskedLoadsStayOut) {
    // Unequal sides, so that a width and height taken the wrong way round would be noticed.
    constexpr long kW = 6, kH = 4;
    const std::uint32_t blue = kImagePixel(0, 0, 255, 255);
    KImage image;
    auto* pixels = new std::uint32_t[kW * kH];
    std::fill(pixels, pixels + kW * kH, blue);
    image.setImage(kW, kH, false, pixels);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatPng, encoded, size));
    // The encoded buffer is the caller's to release, and this frees it on every way out of the
    // test.
    std::unique_ptr<unsigned char[]> bytes(encoded);
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "picture.png").string();
    {
        // The stream lives in its own block, so the file is flushed and closed before the picture
        // loads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.get()), static_cast<std::streamsize>(size));
    }

    std::unique_ptr<KGraphic> picture(createKGraphic());
    auto* d = dynamic_cast<KGraphicD3D11*>(picture.get());
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(picture->loadPicture(path.c_str(), true, true, false, kLoadDecodeOnly, nullptr));
    EXPECT_EQ(d->getTextureSlot(0).texture, nullptr) << "decoding alone makes no texture";
    // The upload works from the pixels that the decode step left in the picture and uses them up,
    // which is why the same call fails when it is repeated below.
    ASSERT_TRUE(picture->loadPicture(path.c_str(), true, true, false, kLoadUploadOnly, nullptr));
    ASSERT_NE(d->getTextureSlot(0).texture, nullptr);
    EXPECT_EQ(picture->getWidth(), kW);
    EXPECT_EQ(picture->getHeight(), kH);
    std::vector<std::uint32_t> texels = graphicstest::readD3D11Texture(*d3d11_, d->getTextureSlot(0).texture);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(kW * kH));
    EXPECT_EQ(texels.back(), blue);
    EXPECT_FALSE(picture->loadPicture(path.c_str(), true, true, false, kLoadUploadOnly, nullptr))
        << "a second upload has nothing decoded left";
    // One past kLoadUploadOnly is not a load mode and is refused.
    EXPECT_FALSE(picture->loadPicture(path.c_str(), true, true, false, kLoadUploadOnly + 1, nullptr));
    EXPECT_FALSE(picture->loadPicture((dir.path() / "none.png").string().c_str(), true, true, false,
                                      kLoadDecodeAndUpload, nullptr));
    // The bytes are a valid PNG, and the same ones load below as picture.png. The name's extension
    // decides here, and .xyz is refused.
    EXPECT_FALSE(picture->loadPictureFromPtr("picture.xyz", bytes.get(), size, true, true, false,
                                             kLoadDecodeAndUpload, nullptr));

    // From the bytes in one step; then the masked loads and the reload touch nothing.
    ASSERT_TRUE(picture->loadPictureFromPtr("picture.png", bytes.get(), size, true, true, false,
                                            kLoadDecodeAndUpload, nullptr));
    ASSERT_NE(d->getTextureSlot(0).texture, nullptr);
    // The two masked loads answer differently, false from files and true from memory, and neither
    // changes the texture. True from the second therefore does not mean that anything was loaded.
    EXPECT_FALSE(picture->loadPictureWithMask(path.c_str(), path.c_str(), true, false, kLoadDecodeAndUpload, nullptr));
    EXPECT_TRUE(picture->loadPictureWithMaskFromPtr("picture.png", bytes.get(), size, "picture.png", bytes.get(), size,
                                                    true, false, kLoadDecodeAndUpload, nullptr));
    EXPECT_NE(d->getTextureSlot(0).texture, nullptr) << "the masked loads leave the picture as it was";
    picture->freePicture();
    // The picture is freed first, so a texture found afterwards could only have come from the
    // reload.
    picture->reloadFromFile();
    EXPECT_EQ(d->getTextureSlot(0).texture, nullptr) << "this renderer reloads nothing from the file";
}

// The first picture without the sprite shader file ends the program with its box.
TEST(D3D11PicturesDeath, AMissingSpriteShaderIsFatal) {
    SKIP_WITHOUT_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir empty;
    // The child process changes into the empty folder, so this process keeps its own. The expected
    // code 0 with the message sets the fatal end apart from code 3, which would mean that the
    // picture was created.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(empty.path());
            auto window = graphicstest::openRendererWindow(kRendererDirect3D11, kWidth, kHeight);
            std::unique_ptr<KGraphic> picture(createKGraphic());
            std::exit(3);   // not reached when the picture ends the program
        },
        ::testing::ExitedWithCode(0), "Failed to load sprite shader - DirectX 11");
}

}  // namespace
