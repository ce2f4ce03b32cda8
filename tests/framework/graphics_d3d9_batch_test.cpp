// The Direct3D 9 batch: allocation, the geometry of its add operations, the ring that a full
// buffer starts again, and static vertices.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <cmath>
#include <memory>
#include <vector>

#include "framework/graphics/KBatchD3D9.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D9.h"
#include "graphics_d3d9_support.h"

namespace {

// Fills a Direct3D 9 batch with quads and checks both the vertices it keeps on the processor side
// and the pixels it draws. A run goes from beginBatch through the add calls to endBatch, each quad
// taking six vertices from a ring that starts again when it is full or when the frame is flipped.
// Static vertices take another path, written between beginVertexUpdate and endVertexUpdate and
// drawn by range.
constexpr int kWidth = 320, kHeight = 240;

class D3D9BatchTest : public testing::Test {
protected:
    // The window comes first, since the picture and the batch are made for its renderer. The cast
    // gives null for a batch of another class, which the last assertion catches.
    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        window_ = graphicstest::openRendererWindow(kRendererDirect3D9, kWidth, kHeight);
        ASSERT_TRUE(window_) << "the Direct3D 9 window could not be made";
        d3d9_ = dynamic_cast<KWindowD3D9*>(window_.get());
        // The 64 x 64 size makes texture coordinates easy to check: 32 texels are u = 0.5.
        pixels_.assign(64 * 64, kImagePixel(255, 255, 255, 255));
        picture_.reset(createKGraphic());
        ASSERT_TRUE(picture_->makePictureFromArray(pixels_.data(), 64, 64, true, true, false, nullptr));
        batch_.reset(dynamic_cast<KBatchD3D9*>(createKBatch()));
        ASSERT_TRUE(batch_);
    }
    // The batch and the picture hold device resources, so they are released before the window that
    // owns the device.
    void TearDown() override {
        batch_.reset();
        picture_.reset();
        window_.reset();
    }

    std::unique_ptr<KWindow> window_;
    KWindowD3D9* d3d9_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<KGraphic> picture_;
    std::unique_ptr<KBatchD3D9> batch_;
};

TEST_F(D3D9BatchTest, AllocationTakesTheKnownLayoutsOnly) {
    // The argument counts quads, not vertices: 200 quads of 6 vertices give the capacity of 1200.
    EXPECT_TRUE(batch_->allocateBuffer(200));
    EXPECT_EQ(batch_->getCapacity(), 1200);
    EXPECT_EQ(batch_->getLayout(), kBatchLayoutDYNL);
    EXPECT_TRUE(batch_->hasDeviceBuffer());
    // Here the argument counts vertices, and 3 is not a known layout. Since capacity and layout
    // survive the failure, only hasDeviceBuffer tells whether there is a buffer to fill.
    EXPECT_FALSE(batch_->allocateVertexBuffer(10, 3));
    EXPECT_EQ(batch_->getCapacity(), 1200) << "capacity and layout keep their values";
    EXPECT_EQ(batch_->getLayout(), kBatchLayoutDYNL);
    EXPECT_FALSE(batch_->hasDeviceBuffer()) << "the old buffer is gone";
}

TEST_F(D3D9BatchTest, AddsWithNothingToShowAddNothing) {
    ASSERT_TRUE(batch_->allocateBuffer(4));
    batch_->beginBatch(picture_.get());
    // Alpha 0 here, and zoom 0 in the next two calls: each is dropped before it takes any
    // vertices.
    batch_->addRect(0, 0, 10, 10, 1, 1, 1, 0);
    batch_->addBlitAlphaRectZoom(0, 0, 10, 10, 0, 0, 0, 1, 0, 0);
    batch_->addBlitAlphaRectFx(0, 0, 10, 10, 0, 0, 0, 0, 1, false, false, 0, 0);
    EXPECT_EQ(batch_->getRunCount(), 0);
    batch_->endBatch();
    EXPECT_TRUE(batch_->isOpen()) << "a run with nothing in it stays open";
    batch_->endBatch();
    // An add outside a run is ignored.
    KBatchD3D9 closed;
    ASSERT_TRUE(closed.allocateBuffer(4));
    closed.addRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(closed.getRunCount(), 0);
}

TEST_F(D3D9BatchTest, QuadCornersFollowTheRules) {
    // Four quads are 24 vertices, exactly what this test adds, so the ring never starts again and
    // the indices used below stay valid.
    ASSERT_TRUE(batch_->allocateBuffer(4));
    batch_->beginBatch(picture_.get());
    // The target is (10, 20) and the part 32 x 16. Left is 10 - 0.5 = 9.5 and right 9.5 + 32 =
    // 41.5; top is -(20 - 0.5) = -19.5 and bottom -(36 - 0.5) = -35.5.
    batch_->addBlitRect(0, 0, 32, 16, 10, 20, true, false);
    const auto& v = batch_->getVerticesL();
    // Top-left, top-right, bottom-left, top-right, bottom-right, bottom-left; y stored upwards,
    // moved by half a pixel; flipX exchanges the u of left and right.
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[0].y, -19.5f);
    EXPECT_FLOAT_EQ(v[4].x, 41.5f);
    EXPECT_FLOAT_EQ(v[4].y, -35.5f);
    EXPECT_FLOAT_EQ(v[0].u, 32.0f / 64);
    EXPECT_FLOAT_EQ(v[1].u, 0);
    EXPECT_FLOAT_EQ(v[2].v, 16.0f / 64);

    // The turned form at angle 0 is the zoomed form.
    batch_->addBlitAlphaRectFx(0, 0, 32, 32, 100, 100, 0, 2, 1, false, false, 4, 0);
    batch_->addBlitAlphaRectZoom(0, 0, 32, 32, 100, 100, 2, 1, 4, 0);
    // Vertices 6 to 11 are the turned quad and 12 to 17 the zoomed one, both with zoom 2 and the
    // same pivot shift of 4.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[6 + i].x, v[12 + i].x) << i;
        EXPECT_FLOAT_EQ(v[6 + i].y, v[12 + i].y) << i;
        EXPECT_FLOAT_EQ(v[6 + i].u, v[12 + i].u) << i;
    }
    // A quarter turn of a square: the image's top-left corner (u = v = 0) lands bottom left.
    batch_->addBlitAlphaRectFx(0, 0, 32, 32, 100, 100, 90, 1, 1, false, false, 0, 0);
    const auto& turned = v[18];   // the top-left vertex of the turned quad
    EXPECT_FLOAT_EQ(turned.u, 0);
    // The square covers 99.5 to 131.5 on both axes and turns about its centre, so the corner keeps
    // x = 99.5 and moves to y = -131.5. The tolerance allows for the rounding of sine and cosine.
    EXPECT_NEAR(turned.x, 99.5f, 1e-3);
    EXPECT_NEAR(turned.y, -131.5f, 1e-3);
    batch_->endBatch();
    window_->flipBackBuffer(false);
}

TEST_F(D3D9BatchTest, AFullRingDrawsAndStartsAgain) {
    // Twelve vertices hold exactly two quads, so the third has to start the ring again.
    ASSERT_TRUE(batch_->allocateVertexBuffer(12, kBatchLayoutDYNL));
    batch_->beginBatch(picture_.get());
    batch_->addRect(0, 0, 10, 10, 1, 0, 0, 1);
    batch_->addRect(20, 0, 30, 10, 0, 1, 0, 1);
    EXPECT_EQ(batch_->getRunCount(), 12);
    batch_->addRect(40, 0, 50, 10, 0, 0, 1, 1);   // no room: the first two are drawn
    EXPECT_EQ(batch_->getRingStart(), 0);
    EXPECT_EQ(batch_->getRunCount(), 6);
    EXPECT_FLOAT_EQ(batch_->getVerticesL()[0].x, 39.5f) << "written at the ring's start";
    batch_->endBatch();
    // The start moves past the six vertices just drawn, so the next run does not write over them.
    EXPECT_EQ(batch_->getRingStart(), 6);
    window_->flipBackBuffer(false);
    EXPECT_EQ(batch_->getRingStart(), 0) << "every frame starts the ring again";
}

TEST_F(D3D9BatchTest, BatchedQuadsDraw) {
    ASSERT_TRUE(batch_->allocateBuffer(8));
    window_->setClearColor(0, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);
    // The texture is white, so the blit colour alone decides the colour of the quads. It is set
    // before the run begins and put back only after the run is drawn.
    picture_->setBlitColor(0, 1, 0, 1);
    batch_->beginBatch(picture_.get());
    batch_->addBlitRect(0, 0, 32, 32, 10, 10, false, false);
    batch_->addBlitAlphaRectZoom(0, 0, 32, 32, 100, 10, 1, 0.5f, 0, 0);
    // Ends and draws the run, which must happen before the back buffer is read.
    batch_->endBatch();
    picture_->setBlitColor(1, 1, 1, 1);
    KImage frame;
    ASSERT_TRUE(d3d9_->getBackBufferAsImage(kWidth, kHeight, frame));
    EXPECT_EQ(frame.getPixels()[26 * kWidth + 26] & 0xFFFFFFu, 0x00FF00u);
    std::uint32_t half = frame.getPixels()[26 * kWidth + 116];
    // Green at alpha 0.5 over black is about 128 of 255. The tolerance allows for rounding in the
    // blend.
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 128, 3);
    EXPECT_EQ(frame.getPixels()[60 * kWidth + 60] & 0xFFFFFFu, 0u);
    window_->flipBackBuffer(false);
}

TEST_F(D3D9BatchTest, StaticRangesAreClamped) {
    ASSERT_TRUE(batch_->allocateVertexBuffer(6, kBatchLayoutSTAT3D));
    batch_->beginVertexUpdate();
    for (int i = 0; i < 6; ++i) batch_->setVertex(i, static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0);
    batch_->setVertex(6, 0, 0, 0, 0, 0, 1, 0, 0);   // beyond the capacity: ignored
    batch_->drawVertices(0, 6, picture_.get());       // while locked: nothing
    batch_->endVertexUpdate();
    // The start -5 is raised to 0 and the 9 is cut to the capacity of 6.
    batch_->drawVertices(-5, 9, picture_.get());      // vertices 0 to 5
    EXPECT_FALSE(batch_->isVertexBufferLost());
    window_->flipBackBuffer(false);
}

}  // namespace
