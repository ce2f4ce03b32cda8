// The OpenGL batch: allocation, the run rules (quads and triangles apart, a full buffer starts a
// new run), the vertices of each primitive, colours per add, perspective triangles and the static
// 3D vertices, drawn on a real window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/graphics/KBatchGL.h"
#include "framework/graphics/KGraphicGL.h"
#include "graphics_gl_support.h"

namespace {

using graphicstest::GLPictureTest;
using graphicstest::kGreyByte;
using graphicstest::rgba;

// A 64 x 64 picture of four quadrants: red, green on top, blue, white below.
class GLBatchTest : public GLPictureTest {
protected:
    void SetUp() override {
        GLPictureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pixels_.resize(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                pixels_[static_cast<std::size_t>(y * 64 + x)] =
                    y < 32 ? (x < 32 ? rgba(255, 0, 0) : rgba(0, 255, 0)) : (x < 32 ? rgba(0, 0, 255) : rgba(255, 255, 255));
        picture_ = std::make_unique<KGraphicGL>();
        ASSERT_TRUE(picture_->makePictureFromArray(pixels_.data(), 64, 64, true, true, false, nullptr));
        picture_->setTextureQuality(false);
        batch_ = std::make_unique<KBatchGL>();
    }
    void TearDown() override {
        batch_.reset();
        picture_.reset();
        GLPictureTest::TearDown();
    }

    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<KGraphicGL> picture_;
    std::unique_ptr<KBatchGL> batch_;
};

TEST_F(GLBatchTest, BuffersAreAllocatedByQuadsOrByLayout) {
    EXPECT_TRUE(batch_->allocateBuffer(200));
    EXPECT_EQ(batch_->getCapacity(), 1200);
    EXPECT_TRUE(batch_->hasDynamicArrays());
    // An unknown layout changes nothing.
    EXPECT_FALSE(batch_->allocateVertexBuffer(10, 3));
    EXPECT_EQ(batch_->getCapacity(), 1200);
    EXPECT_TRUE(batch_->hasDynamicArrays());
    EXPECT_TRUE(batch_->allocateVertexBuffer(12, kBatchLayoutSTAT3D));
    EXPECT_FALSE(batch_->hasDynamicArrays());
    EXPECT_TRUE(batch_->hasStaticVertices());
    EXPECT_NE(batch_->getBufferObject(), -1) << "the driver has vertex buffer objects";
    EXPECT_FALSE(batch_->isVertexBufferLost());
    batch_->freeBuffer();
    EXPECT_FALSE(batch_->hasStaticVertices());
    EXPECT_EQ(batch_->getBufferObject(), -1);
    // Without arrays a run does not open.
    batch_->beginBatch(picture_.get());
    EXPECT_FALSE(batch_->isOpen());
}

TEST_F(GLBatchTest, AddsCountOnlyInsideARun) {
    ASSERT_TRUE(batch_->allocateBuffer(10));
    batch_->addBlitRect(0, 0, 8, 8, 0, 0, false, false);   // before beginBatch
    EXPECT_EQ(batch_->getQuadVertices(), 0);
    batch_->beginBatch(picture_.get());
    batch_->addRect(0, 0, 10, 10, 1, 1, 1, 0);   // alpha 0 is still collected here
    EXPECT_EQ(batch_->getQuadVertices(), 4);
    batch_->addBlitAlphaRectZoom(0, 0, 8, 8, 0, 0, 0, 1, 0, 0);
    batch_->addBlitAlphaRectFx(0, 0, 8, 8, 0, 0, 0, 1, 0, false, false, 0, 0);
    EXPECT_EQ(batch_->getQuadVertices(), 4) << "zoom 0 and alpha 0 blits add nothing";
    batch_->endBatch();
    EXPECT_FALSE(batch_->isOpen());
    batch_->addTriangle(0, 0, 1, 0, 0, 1, 1, 1, 1, 1);   // after endBatch
    EXPECT_EQ(batch_->getTriangleVertices(), 0);
    // An empty run stays open; a second begin drops what the first collected.
    batch_->beginBatch(picture_.get());
    batch_->endBatch();
    EXPECT_TRUE(batch_->isOpen());
    batch_->addBlitRect(0, 0, 8, 8, 0, 0, false, false);
    batch_->beginBatch(picture_.get());
    EXPECT_EQ(batch_->getQuadVertices(), 0);
    long draws = batch_->getDrawCount();
    batch_->endBatch();
    EXPECT_EQ(batch_->getDrawCount(), draws);
}

TEST_F(GLBatchTest, QuadsAndTrianglesGoInRunsOfTheirOwn) {
    ASSERT_TRUE(batch_->allocateBuffer(200));
    batch_->beginBatch(picture_.get());
    batch_->addBlitRect(0, 0, 32, 32, 0, 0, false, false);
    batch_->addBlitRect(32, 0, 64, 32, 40, 0, false, false);
    EXPECT_EQ(batch_->getQuadVertices(), 8);
    batch_->addTriangle(100, 0, 140, 0, 100, 40, 1, 1, 0, 1);
    EXPECT_EQ(batch_->getDrawCount(), 1) << "the two quads were drawn in one run";
    EXPECT_EQ(batch_->getQuadVertices(), 0);
    EXPECT_EQ(batch_->getTriangleVertices(), 3);
    batch_->endBatch();
    EXPECT_EQ(batch_->getDrawCount(), 2);
    EXPECT_RGB(pixel(16, 16), 255, 0, 0);
    EXPECT_RGB(pixel(56, 16), 0, 255, 0);
    // The triangle is modulated by the run's picture at texture coordinate 0 (red).
    EXPECT_RGB(pixel(105, 5), 255, 0, 0);
    EXPECT_RGB(pixel(135, 35), kGreyByte, kGreyByte, kGreyByte);
}

TEST_F(GLBatchTest, AFullBufferStartsANewRun) {
    ASSERT_TRUE(batch_->allocateBuffer(200));   // 1200 vertices: 300 quads of 4
    batch_->beginBatch(picture_.get());
    for (int i = 0; i < 300; ++i) batch_->addBlitRect(0, 0, 1, 1, 0, 0, false, false);
    EXPECT_EQ(batch_->getDrawCount(), 0);
    EXPECT_EQ(batch_->getQuadVertices(), 1200);
    batch_->addBlitRect(0, 0, 1, 1, 0, 0, false, false);
    EXPECT_EQ(batch_->getDrawCount(), 1);
    EXPECT_EQ(batch_->getQuadVertices(), 4);
    batch_->endBatch();
    // A buffer smaller than one primitive takes none.
    ASSERT_TRUE(batch_->allocateVertexBuffer(2, kBatchLayoutDYNL));
    batch_->beginBatch(picture_.get());
    batch_->addBlitRect(0, 0, 1, 1, 0, 0, false, false);
    batch_->addTriangle(0, 0, 1, 0, 0, 1, 1, 1, 1, 1);
    EXPECT_EQ(batch_->getQuadVertices(), 0);
    EXPECT_EQ(batch_->getTriangleVertices(), 0);
}

TEST_F(GLBatchTest, QuadVerticesFollowTheFlipsZoomAndRotation) {
    ASSERT_TRUE(batch_->allocateBuffer(4));
    const float h = kHeight;
    batch_->beginBatch(picture_.get());
    batch_->addBlitRect(0, 0, 32, 16, 10, 20, true, false);
    const float* xy = batch_->getPositions();
    const float* uv = batch_->getTexCoords();
    const float corners[8] = {10, h - 20, 42, h - 20, 42, h - 36, 10, h - 36};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(xy[i], corners[i]) << i;
    // Coordinates over the 64-pixel texture; flipX exchanges the two u values.
    const float texture[8] = {0.5f, 0, 0, 0, 0, 0.25f, 0.5f, 0.25f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(uv[i], texture[i]) << i;

    // The Fx add with angle 0 gives the zoom add's vertices.
    batch_->beginBatch(picture_.get());
    batch_->addBlitAlphaRectFx(0, 0, 20, 10, 5, 7, 0, 1.5f, 0.5f, false, false, 2, 3);
    std::vector<float> fx(batch_->getPositions(), batch_->getPositions() + 8);
    std::vector<float> fxColours(batch_->getColours(), batch_->getColours() + 16);
    batch_->beginBatch(picture_.get());
    batch_->addBlitAlphaRectZoom(0, 0, 20, 10, 5, 7, 1.5f, 0.5f, 2, 3);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(batch_->getPositions()[i], fx[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(batch_->getColours()[i], fxColours[static_cast<std::size_t>(i)]) << i;
    // Zoom about the centre moved by (2, 3): hw = 12, hh = 8.
    EXPECT_FLOAT_EQ(fx[0], 5 + 12 - 12 * 1.5f);
    EXPECT_FLOAT_EQ(fx[1], h - (7 + 8 - 8 * 1.5f));
    EXPECT_FLOAT_EQ(fxColours[3], 0.5f);
    batch_->endBatch();

    // A quarter turn of a square: the image's top-left corner at the bottom left on screen.
    clear(0.4f, 0.4f, 0.4f);
    batch_->beginBatch(picture_.get());
    batch_->addBlitAlphaRectFx(0, 0, 64, 64, 100, 100, 90, 1, 1, false, false, 0, 0);
    batch_->endBatch();
    EXPECT_RGB(pixel(116, 148), 255, 0, 0);
    EXPECT_RGB(pixel(116, 116), 0, 255, 0);
    EXPECT_RGB(pixel(148, 148), 0, 0, 255);
    EXPECT_RGB(pixel(148, 116), 255, 255, 255);
}

TEST_F(GLBatchTest, EachAddTakesTheBlitColourOfItsMoment) {
    ASSERT_TRUE(batch_->allocateBuffer(8));
    batch_->beginBatch(picture_.get());
    picture_->setBlitColor(1, 0.5f, 0.5f, 1);
    batch_->addBlitRect(32, 32, 64, 64, 0, 0, false, false);    // white, tinted
    picture_->setBlitColor(1, 1, 1, 1);
    batch_->addBlitRect(32, 32, 64, 64, 40, 0, false, false);   // white as it is
    batch_->addBlitArbitraryQuad(0, 0, 32, 0, 32, 32, 0, 32, 80, 0, 112, 0, 112, 32, 80, 32);
    batch_->endBatch();
    EXPECT_RGB(pixel(16, 16), 255, 128, 128);
    EXPECT_RGB(pixel(56, 16), 255, 255, 255);
    EXPECT_RGB(pixel(96, 16), 255, 0, 0);
}

TEST_F(GLBatchTest, PerspectiveTrianglesDivideByTheirW) {
    ASSERT_TRUE(batch_->allocateBuffer(8));
    // A right triangle over the white quadrant, once with w = 1, once with w = 2: the same place.
    batch_->beginBatch(picture_.get());
    batch_->addPerspectiveTriangle(40, 40, 60, 40, 40, 60, 10, 10, 0, 1, 60, 10, 0, 1, 10, 60, 0, 1);
    batch_->addShadedPerspectiveTriangle(40, 40, 60, 40, 40, 60, 110, 10, 0, 2, 0.5f, 160, 10, 0, 2, 0.5f, 110, 60,
                                         0, 2, 0.5f);
    batch_->addColoredPerspectiveTriangle(40, 40, 60, 40, 40, 60, 210, 10, 0, 1, 1, 0, 0, 260, 10, 0, 1, 1, 0, 0,
                                          210, 60, 0, 1, 1, 0, 0);
    batch_->endBatch();
    EXPECT_RGB(pixel(20, 20), 255, 255, 255);
    EXPECT_RGB(pixel(120, 20), 128, 128, 128);
    EXPECT_RGB(pixel(220, 20), 255, 0, 0);
    for (int x : {50, 150, 250}) EXPECT_RGB(pixel(x, 50), kGreyByte, kGreyByte, kGreyByte) << x;
}

TEST_F(GLBatchTest, StaticVerticesAreKeptInOrderAndDrawnInRanges) {
    ASSERT_TRUE(batch_->allocateVertexBuffer(6, kBatchLayoutSTAT3D));
    const float h = kHeight;
    // Two triangles making the square (20, 20)-(60, 60) in game pixels (y upwards as OpenGL
    // counts), textured with the red quadrant.
    const float q = 0.45f;
    const float v[6][4] = {{20, h - 20, 0, 0}, {60, h - 20, q, 0}, {20, h - 60, 0, q},
                           {60, h - 20, q, 0}, {60, h - 60, q, q}, {20, h - 60, 0, q}};
    batch_->setVertex(0, 1, 2, 3, 0, 0, 1, 0, 0);   // outside an update: ignored
    EXPECT_EQ(batch_->getStaticVertices()[0], 0);
    batch_->beginVertexUpdate();
    for (int i = 0; i < 6; ++i) batch_->setVertex(i, v[i][0], v[i][1], 0, 0, 0, 1, v[i][2], v[i][3]);
    batch_->setVertex(6, 9, 9, 9, 9, 9, 9, 9, 9);   // past the end: ignored
    batch_->endVertexUpdate();
    EXPECT_EQ(batch_->getStaticVertices()[0], 20) << "index 0 lands in position 0";
    EXPECT_EQ(batch_->getStaticVertices()[8 * 4], 60);
    batch_->drawVertices(-5, 9, picture_.get());   // clamped to vertices 0 to 5
    EXPECT_RGB(pixel(30, 50), 255, 0, 0);
    EXPECT_RGB(pixel(50, 30), 255, 0, 0);
    // Only the second triangle, moved by the world view.
    clear(0.4f, 0.4f, 0.4f);
    window_->setWorldView(100, 0, 0, 1, false);
    batch_->drawVertices(3, 3, picture_.get());
    window_->setDefaultWorldView();
    EXPECT_RGB(pixel(155, 50), 255, 0, 0);
    EXPECT_RGB(pixel(125, 30), kGreyByte, kGreyByte, kGreyByte);
    // Pictures draw normally after the static draw.
    picture_->blitRect(32, 32, 64, 64, 200, 200);
    EXPECT_RGB(pixel(210, 210), 255, 255, 255);
}

}  // namespace
