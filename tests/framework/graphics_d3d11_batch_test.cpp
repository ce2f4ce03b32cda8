// The Direct3D 11 batch: the vertices a zoomed quad writes, the adds that do nothing on this
// renderer, a run drawn into a render target over its whole size, and the fatal end without the
// batched shader.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/graphics/KBatchD3D11.h"
#include "framework/graphics/KGraphicD3D11.h"
#include "graphics_d3d11_support.h"
#include "graphics_d3d9_support.h"

namespace {

// Checks the Direct3D 11 batch at three points: the vertices it writes, the position in its vertex
// ring, and the texels that a finished run leaves in a render target. The fixture opens a real
// window, makes a white 64 by 64 picture and a batch with room for 16 quads. A test then goes
// through beginBatch, the adds and endBatch in that order, reading the vertices before the end and
// the ring start after it. The death test does without the fixture, because it needs a data folder
// that lacks one shader.
constexpr int kWidth = 320, kHeight = 240;

class D3D11Batches : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
        folder_ = std::make_unique<graphicstest::InProgramFolder>();
        window_ = graphicstest::openRendererWindow(kRendererDirect3D11, kWidth, kHeight);
        ASSERT_TRUE(window_);
        d3d11_ = dynamic_cast<KWindowD3D11*>(window_.get());
        pixels_.assign(64 * 64, kImagePixel(255, 255, 255, 255));
        picture_.reset(createKGraphic());
        ASSERT_TRUE(picture_->makePictureFromArray(pixels_.data(), 64, 64, true, true, false, nullptr));
        batch_.reset(dynamic_cast<KBatchD3D11*>(createKBatch()));
        ASSERT_TRUE(batch_);
        ASSERT_TRUE(batch_->allocateBuffer(16));
    }
    void TearDown() override {
        // The batch and the picture go while the window they were made under still exists, and the
        // program folder goes last.
        batch_.reset();
        picture_.reset();
        window_.reset();
        folder_.reset();
    }

    std::unique_ptr<graphicstest::InProgramFolder> folder_;
    std::unique_ptr<KWindow> window_;
    // A second pointer to the object window_ owns, valid only until TearDown resets it.
    KWindowD3D11* d3d11_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<KGraphic> picture_;
    std::unique_ptr<KBatchD3D11> batch_;
};

TEST_F(D3D11Batches, AZoomedQuadWritesItsCornersAndColourBytes) {
    EXPECT_TRUE(KBatchD3D11::hasSharedShader());
    // The capacity counts vertices: 16 quads of two triangles, 6 vertices each, make 96.
    EXPECT_EQ(batch_->getCapacity(), 96);
    EXPECT_TRUE(batch_->hasDeviceBuffer());
    picture_->setBlitColor(1, 0.5f, 0, 1);
    batch_->beginBatch(picture_.get());
    // At zoom 1 the 8 by 8 piece placed at (100, 50) reaches to (108, 58), which is stored as y
    // from -50 to -58.
    batch_->addBlitAlphaRectZoom(0, 0, 8, 8, 100, 50, 1, 1, 0, 0);
    ASSERT_EQ(batch_->getRunCount(), 6);
    const auto& v = batch_->getVerticesL();
    // Corners top-left, top-right, bottom-left of the first triangle; y stored negated.
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, -50);
    EXPECT_FLOAT_EQ(v[1].x, 108);
    EXPECT_FLOAT_EQ(v[2].y, -58);
    // Vertex 4 is the bottom right corner, which the first triangle does not have.
    EXPECT_FLOAT_EQ(v[4].x, 108);
    EXPECT_FLOAT_EQ(v[4].y, -58);
    EXPECT_FLOAT_EQ(v[0].z, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v[0].colour);
    // The bytes lie in memory as red, green, blue, alpha. Green 0.5 becomes 127.5 and is cut to
    // 127, not rounded up.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 127);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
    EXPECT_FLOAT_EQ(v[4].u, 8.0f / 64.0f);
    batch_->endBatch();
    EXPECT_FALSE(batch_->isOpen());
    // Ending the run moves the ring start past its 6 vertices, to where the next run will be
    // written.
    EXPECT_EQ(batch_->getRingStart(), 6);
    EXPECT_FALSE(batch_->isVertexBufferLost());
}

TEST_F(D3D11Batches, TheOtherAddsDoNothingAndLeaveTheRunOpen) {
    batch_->beginBatch(picture_.get());
    batch_->addBlitAlphaRectFx(0, 0, 8, 8, 10, 10, 45, 1, 1, false, false, 0, 0);
    batch_->addBlitRect(0, 0, 8, 8, 10, 10, false, false);
    batch_->addRect(0, 0, 8, 8, 1, 1, 1, 1);
    batch_->addTriangle(0, 0, 8, 0, 0, 8, 1, 1, 1, 1);
    batch_->addBlitAlphaRectZoom(0, 0, 8, 8, 10, 10, 0, 1, 0, 0);   // zoom 0
    batch_->addBlitAlphaRectZoom(0, 0, 8, 8, 10, 10, 1, 0, 0, 0);   // alpha 0
    EXPECT_EQ(batch_->getRunCount(), 0);
    // Ending a run without vertices neither closes it nor moves the ring, unlike the end of a run
    // that holds a quad.
    batch_->endBatch();
    EXPECT_TRUE(batch_->isOpen());
    EXPECT_EQ(batch_->getRingStart(), 0);
}

TEST_F(D3D11Batches, ARunFillsARenderTargetOverItsWholeSize) {
    std::unique_ptr<KGraphic> target(createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(256, 256, true, true, false));
    auto* d = dynamic_cast<KGraphicD3D11*>(target.get());
    target->beginRenderToTarget(true);
    // The view follows the target's 256 pixels instead of the window's 320; otherwise the quad
    // would be scaled for the wrong size.
    EXPECT_EQ(d3d11_->getViewWidth(), 256);
    batch_->beginBatch(picture_.get());
    // At zoom 4 the 64 pixels span 0 to 256, exactly the target. Zoomed about its centre, the quad
    // would span -96 to 160 and miss the far corners.
    batch_->addBlitAlphaRectZoom(0, 0, 64, 64, 0, 0, 4, 1, -32, -32);   // zoomed about the corner
    batch_->endBatch();
    target->endRenderToTarget();
    std::vector<std::uint32_t> texels = graphicstest::readD3D11Texture(*d3d11_, d->getTargetTexture());
    ASSERT_EQ(texels.size(), 256u * 256u);
    // The four corner texels and one in the middle, as row * 256 + column.
    for (int at : {0, 255, 256 * 255, 256 * 256 - 1, 128 * 256 + 128})
        EXPECT_EQ(texels[static_cast<std::size_t>(at)], kImagePixel(255, 255, 255, 255)) << "texel " << at;
    // The ring goes round: runs that would not fit start again at 0.
    for (int i = 0; i < 20; ++i) {
        // The ring starts at 6 after the run above, so 15 more runs of 6 vertices reach 96, and
        // the remaining ones have to start again at the front.
        batch_->beginBatch(picture_.get());
        batch_->addBlitAlphaRectZoom(0, 0, 8, 8, 10, 10, 1, 1, 0, 0);
        batch_->endBatch();
        EXPECT_LE(batch_->getRingStart(), batch_->getCapacity());
    }
}

TEST(D3D11BatchesDeath, AMissingBatchedShaderIsFatal) {
    SKIP_WITHOUT_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir partial;
    // Only the sprite shader is copied, so the batched one is the one that cannot be found.
    std::filesystem::create_directories(partial.path() / "3D/shaders/dx11");
    std::filesystem::copy_file(std::filesystem::path(CORVANEL_BIN_DIR) / "3D/shaders/dx11/sprite.fx",
                               partial.path() / "3D/shaders/dx11/sprite.fx");
    // The block runs in a child process, so its change of folder does not reach the other tests.
    // Exit code 0 with the message is the fatal end; code 3 would mean the batch was created after
    // all.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(partial.path());
            auto window = graphicstest::openRendererWindow(kRendererDirect3D11, kWidth, kHeight);
            std::unique_ptr<KBatch> batch(createKBatch());
            std::exit(3);   // not reached when the batch ends the program
        },
        ::testing::ExitedWithCode(0), "Failed to load batched text shader - DirectX 11");
}

}  // namespace
