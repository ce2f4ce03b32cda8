// Direct3D 9 device loss and reset: after the vertical-sync toggle (which resets the device) and
// after a device lost at a flip, every picture, render target, batch and pixel shader draws again;
// render targets and static batches report their loss once, plain pictures keep their pixels.
// The back buffer drops its samples, and takes them again, at a flip around the engine's hooks.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <memory>
#include <vector>

#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/graphics/KPixelShader.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindowD3D9.h"
#include "graphics_d3d9_support.h"
#include "tests/support/temp_dir.h"

namespace {

// The window's size. drawFrame asks for the back buffer at the same size, so the points checked in
// expectEverythingDrawn are plain window pixels; a smaller window must still hold the point (250,
// 100).
constexpr int kWidth = 320, kHeight = 240;
// Side of the picture and of the render target. drawFrame places its four squares 48 pixels apart,
// at x = 16, 64, 112 and 160, so 16 background columns stay between neighbours and one square
// cannot cover another's sample point.
constexpr int kSide = 32;
// A pixel shader of the device: every pixel opaque green.
constexpr const char* kGreenShader = "void main() { oC0 = vec4(0.0, 1.0, 0.0, 1.0); }\n";

// Signed ints rather than bytes, so that at() can return -1 for a missing frame and the
// differences taken in expectEverythingDrawn may go below zero.
struct Rgb {
    int r, g, b;
};

// Holds one resource of each kind on a real window: a blue picture, a red render target, a quad
// batch, a static batch and a shader. A test resets the device, asks the target and the static
// batch whether they were lost, refills them with fillTarget and writeStaticVertices, then calls
// expectEverythingDrawn. The static batch is checked for its loss report and refilled, but
// drawFrame does not draw it.
class D3D9ResetTest : public testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once, yet gtest still runs TearDown, which is why TearDown
        // tests window_ before using it.
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        // samples() is virtual and is called here, not in a constructor, so the override in
        // D3D9SamplingTest takes effect.
        window_ = graphicstest::openRendererWindow(kRendererDirect3D9, kWidth, kHeight, samples());
        ASSERT_TRUE(window_) << "the Direct3D 9 window could not be made";
        d3d9_ = dynamic_cast<KWindowD3D9*>(window_.get());
        ASSERT_TRUE(d3d9_);
        settleWindow(window_.get());
        // Each test starts from a positive cap, the state with vertical sync. The toggle test
        // depends on it: 60 to 30 keeps the sign, 60 to -1 changes it.
        window_->setMaxFrameRate(60);

        pixels_.assign(kSide * kSide, kImagePixel(0, 0, 255, 255));
        picture_.reset(createKGraphic());
        target_.reset(createKGraphic());
        batch_.reset(createKBatch());
        staticBatch_.reset(createKBatch());
        shader_.reset(createKPixelShader());
        ASSERT_TRUE(picture_ && target_ && batch_ && staticBatch_ && shader_);
        ASSERT_TRUE(picture_->makePictureFromArray(pixels_.data(), kSide, kSide, true, true, false, nullptr));
        ASSERT_TRUE(target_->makeRenderTarget(kSide, kSide, true, true, false));
        ASSERT_TRUE(batch_->allocateBuffer(4));
        ASSERT_TRUE(staticBatch_->allocateVertexBuffer(6, kBatchLayoutSTAT3D));
        writeStaticVertices();
        // Making a std::string from a literal drops the terminating zero, so it is added by hand
        // and the file ends with a zero byte after the shader text.
        testsupport::writeFile(folder_.file("green.ps"), std::string(kGreenShader) + '\0');
        ASSERT_TRUE(shader_->load(folder_.file("green.ps").string().c_str()));
        fillTarget();
    }
    void TearDown() override {
        // The window is told to let go of the shader before the shader is destroyed, which also
        // covers a test that stopped while it was set. The resources then go before the window,
        // since they were made on its device.
        if (window_) window_->setPixelShader(nullptr);
        shader_.reset();
        staticBatch_.reset();
        batch_.reset();
        target_.reset();
        picture_.reset();
        window_.reset();
    }

    // The anti-aliasing samples requested for the window; a derived fixture overrides this to run
    // on a multisampled back buffer.
    virtual int samples() const { return 0; }

    // Fills all six vertices allocated in SetUp, after a loss as well as at the start. They are
    // identical, so they span no area; the tests need the update to go through, not a shape.
    void writeStaticVertices() {
        staticBatch_->beginVertexUpdate();
        for (int i = 0; i < 6; ++i) staticBatch_->setVertex(i, 0, 0, 0, 0, 0, 1, 0, 0);
        staticBatch_->endVertexUpdate();
    }
    // Paints the whole target opaque red, the colour expectEverythingDrawn looks for at (80, 32).
    // A lost target has to be filled again before that check.
    void fillTarget() {
        target_->beginRenderToTarget();
        target_->drawRect(0, 0, kSide, kSide, 1, 0, 0, 1);
        target_->endRenderToTarget();
    }
    // One frame: the plain picture at (16, 16), the target at (64, 16), a batch quad of the plain
    // picture at (112, 16) and a rectangle through the green shader at (160, 16); read back
    // before the flip.
    void drawFrame(KImage& frame) {
        window_->setClearColor(0, 0, 0, 1);
        window_->setWorldView(0, 0, 0, 1, true);
        picture_->blitAlphaRect(0, 0, kSide, kSide, 16, 16, false, false);
        target_->blitAlphaRect(0, 0, kSide, kSide, 64, 16, false, false);
        batch_->beginBatch(picture_.get());
        batch_->addBlitRect(0, 0, kSide, kSide, 112, 16, false, false);
        batch_->endBatch();
        // The batch is closed before the shader is set, so its blue quad is not drawn through it.
        // The rectangle below asks for red, so green at its place proves that the shader ran
        // rather than the plain colour.
        window_->setPixelShader(shader_.get());
        picture_->drawRect(160, 16, 160 + kSide, 16 + kSide, 1, 0, 0, 1);
        // The shader stays set on the window until it is taken off; left on, it would turn the
        // squares of the next frame green.
        window_->setPixelShader(nullptr);
        EXPECT_TRUE(d3d9_->getBackBufferAsImage(kWidth, kHeight, frame));
        window_->flipBackBuffer(false);
    }
    // Red sits in the lowest byte: 0xFFFF0000 reads as (0, 0, 255). A frame without pixels gives
    // -1 in each channel, which is 256 away from an expected 255 and so fails the coloured cases.
    // The coordinates are not checked against the image.
    static Rgb at(const KImage& frame, int x, int y) {
        if (!frame.getPixels()) return Rgb{-1, -1, -1};
        std::uint32_t p = frame.getPixels()[y * frame.getWidth() + x];
        return Rgb{static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
    }
    // Draws one frame and checks the centre of each square, for example 64 + 16 = 80 for the
    // target, plus one point outside them all. The text in when goes into the failure message, to
    // tell apart several calls in one test.
    void expectEverythingDrawn(const char* when) {
        KImage frame;
        drawFrame(frame);
        struct Case {
            const char* what;
            int x, y;
            Rgb colour;
        };
        const Case cases[] = {{"plain picture", 32, 32, {0, 0, 255}},
                              {"render target", 80, 32, {255, 0, 0}},
                              {"batch", 128, 32, {0, 0, 255}},
                              {"pixel shader", 176, 32, {0, 255, 0}},
                              {"background", 250, 100, {0, 0, 0}}};
        for (const Case& c : cases) {
            Rgb seen = at(frame, c.x, c.y);
            EXPECT_TRUE(std::abs(seen.r - c.colour.r) <= 3 && std::abs(seen.g - c.colour.g) <= 3 &&
                        std::abs(seen.b - c.colour.b) <= 3)
                << c.what << " " << when << ": (" << seen.r << ", " << seen.g << ", " << seen.b << ")";
        }
    }

    testsupport::TempDir folder_;
    std::unique_ptr<KWindow> window_;
    // The same object as window_, seen as its Direct3D 9 class. It owns nothing and must not be
    // used once window_ is reset.
    KWindowD3D9* d3d9_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<KGraphic> picture_, target_;
    std::unique_ptr<KBatch> batch_, staticBatch_;
    std::unique_ptr<KPixelShader> shader_;
};

TEST_F(D3D9ResetTest, EverythingDrawsBeforeAReset) {
    EXPECT_FALSE(target_->isRenderTargetLost());
    EXPECT_FALSE(staticBatch_->isVertexBufferLost());
    expectEverythingDrawn("before a reset");
}

TEST_F(D3D9ResetTest, TheVerticalSyncToggleKeepsEverythingDrawable) {
    // A change of the cap that keeps its sign leaves the device alone.
    window_->setMaxFrameRate(30);
    EXPECT_FALSE(target_->isRenderTargetLost());
    EXPECT_FALSE(staticBatch_->isVertexBufferLost());

    window_->setMaxFrameRate(-1);   // immediate presentation: the device is reset
    // Reading the report also clears it, which the second call proves. An extra call placed before
    // this one would swallow the report and make this line fail.
    EXPECT_TRUE(target_->isRenderTargetLost());
    EXPECT_FALSE(target_->isRenderTargetLost()) << "reported once";
    EXPECT_TRUE(staticBatch_->isVertexBufferLost());
    EXPECT_FALSE(staticBatch_->isVertexBufferLost()) << "reported once";
    writeStaticVertices();
    fillTarget();   // its owner redraws the target it lost
    expectEverythingDrawn("after the vertical-sync toggle");

    window_->setMaxFrameRate(60);   // and back again
    // A second reset raises the report again, although the first one was read and the target was
    // refilled in between.
    EXPECT_TRUE(target_->isRenderTargetLost());
    fillTarget();
    expectEverythingDrawn("after vertical sync came back");
}

TEST_F(D3D9ResetTest, ALostDeviceIsResetAtAFlipAndEverythingDrawsAgain) {
    d3d9_->simulateDeviceLoss();
    window_->setClearColor(0, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);
    picture_->blitAlphaRect(0, 0, kSide, kSide, 16, 16, false, false);   // drawn into a lost device: nothing
    EXPECT_TRUE(d3d9_->isDeviceLost());
    // Frames are skipped until the device can be reset; a few flips bring it back.
    for (int i = 0; i < 4 && d3d9_->isDeviceLost(); ++i) window_->flipBackBuffer(false);
    // The loop gives up after four flips, so a device that never comes back fails here instead of
    // hanging the test. Nothing after this line means much on a device that is still lost, hence
    // the assertion.
    ASSERT_FALSE(d3d9_->isDeviceLost());
    EXPECT_TRUE(target_->isRenderTargetLost());
    EXPECT_TRUE(staticBatch_->isVertexBufferLost());
    writeStaticVertices();
    fillTarget();
    // The plain picture kept its texture; the shader works without being loaded again.
    expectEverythingDrawn("after a lost device was reset");
}

TEST_F(D3D9ResetTest, ARecreatedWindowRebuildsEverythingOnItsNewDevice) {
    // The window object stays and its device is replaced, so d3d9_ remains valid. The picture, the
    // batch and the shader are not touched by the test afterwards; expectEverythingDrawn shows
    // that they work on the new device.
    ASSERT_TRUE(window_->recreateGameWindow(kWidth, kHeight, -1, true));
    // Making the window again hides the pointer, as the game wants; the tests after this want it back.
    setMouseCursorHiddenFlag(false);
    showSystemCursor();
    ASSERT_TRUE(d3d9_->getDevice());
    settleWindow(window_.get());
    EXPECT_TRUE(target_->isRenderTargetLost());
    EXPECT_TRUE(staticBatch_->isVertexBufferLost());
    writeStaticVertices();
    fillTarget();
    expectEverythingDrawn("after the window was made again");
}

TEST_F(D3D9ResetTest, SwitchingToTheCurrentModeTouchesNothing) {
    EXPECT_TRUE(window_->toggleFullScreen(false));
    EXPECT_FALSE(target_->isRenderTargetLost());
    EXPECT_FALSE(staticBatch_->isVertexBufferLost());
}

TEST_F(D3D9ResetTest, ShaderSupportIsLoggedOnce) {
    // With less than 1024 characters left in the log, the line looked for might not fit, and the
    // test would fail for a reason that has nothing to do with shaders.
    if (KMiscTools::getEarlyLog().size() + 1024 > kEarlyLogSize) GTEST_SKIP() << "the framework log is full";
    std::unique_ptr<KPixelShader> second(createKPixelShader());
    ASSERT_TRUE(second->load(folder_.file("green.ps").string().c_str()));
    // Taken after the second load, so the text covers both that one and the load in SetUp. The
    // second search starts one character past the first match and must find nothing.
    std::string_view log = KMiscTools::getEarlyLog();
    const std::string_view line = "D3D9: pixel shaders are supported";
    std::size_t first = log.find(line);
    ASSERT_NE(first, std::string_view::npos);
    EXPECT_EQ(log.find(line, first + 1), std::string_view::npos);
}

TEST_F(D3D9ResetTest, AnEmptyShaderFileDoesNotLoad) {
    testsupport::writeFile(folder_.file("empty.ps"), "");
    std::unique_ptr<KPixelShader> empty(createKPixelShader());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->load(folder_.file("empty.ps").string().c_str()));
    EXPECT_FALSE(empty->load(folder_.file("missing.ps").string().c_str()));
}

// The engine's release and restore hooks, counted.
int hookLosses = 0, hookResets = 0;

// Runs the same fixture with two samples requested, and replaces the loss and reset hooks by
// counters, so a test can tell how many resets a flip caused.
class D3D9SamplingTest : public D3D9ResetTest {
protected:
    int samples() const override { return 2; }
    void SetUp() override {
        D3D9ResetTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        saved_ = KWindowD3D9::engineHooks();
        // Starting from a copy keeps whatever else the hooks hold; the two handlers are the sole
        // members replaced.
        KD3D9EngineHooks counted = saved_;
        counted.onDeviceLost = [] { ++hookLosses; };
        counted.onDeviceReset = [] { ++hookResets; };
        KWindowD3D9::setEngineHooks(counted);
        // The counters are globals and keep their values from one test to the next, so each test
        // starts them at zero.
        hookLosses = hookResets = 0;
    }
    void TearDown() override {
        KWindowD3D9::setEngineHooks(saved_);
        D3D9ResetTest::TearDown();
    }
    // Asks the device for the real surface instead of trusting the window's own flag. The -1
    // returned on failure is no sample type, so a comparison with an expected type fails.
    D3DMULTISAMPLE_TYPE backBufferSamples() const {
        IDirect3DSurface9* back = nullptr;
        D3DSURFACE_DESC desc{};
        if (d3d9_->getDevice()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back) != D3D_OK || !back)
            return static_cast<D3DMULTISAMPLE_TYPE>(-1);
        back->GetDesc(&desc);
        // GetBackBuffer adds a reference. Direct3D 9 refuses to reset a device while a back buffer
        // reference is held, so keeping it would break the flips that follow.
        back->Release();
        return desc.MultiSampleType;
    }
    KD3D9EngineHooks saved_;
};

// A change of sampling is a request that waits for the flip. The loss count goes 0, then 1 at the
// first flip, stays 1 over two flips that have nothing to change, and the reset count reaches 2
// when the samples come back.
TEST_F(D3D9SamplingTest, TheBackBufferDropsItsSamplesAtTheNextFlipAndTakesThemBack) {
    if (g_d3d9MultiSampleType == D3DMULTISAMPLE_NONE) GTEST_SKIP() << "the device takes no multisampling";
    const D3DMULTISAMPLE_TYPE chosen = g_d3d9MultiSampleType;
    ASSERT_TRUE(d3d9_->isBackBufferMultisampled());
    EXPECT_EQ(backBufferSamples(), chosen);

    d3d9_->setBackBufferMultisampled(false);
    EXPECT_EQ(backBufferSamples(), chosen) << "the frame being drawn keeps its back buffer";
    EXPECT_EQ(hookLosses, 0);
    window_->flipBackBuffer(false);
    EXPECT_FALSE(d3d9_->isBackBufferMultisampled());
    EXPECT_EQ(backBufferSamples(), D3DMULTISAMPLE_NONE);
    EXPECT_EQ(g_d3d9MultiSampleType, chosen) << "the engine's own targets keep the samples chosen";
    EXPECT_EQ(hookLosses, 1);
    EXPECT_EQ(hookResets, 1);
    EXPECT_TRUE(target_->isRenderTargetLost());
    EXPECT_TRUE(staticBatch_->isVertexBufferLost());
    writeStaticVertices();
    fillTarget();
    expectEverythingDrawn("on the single-sampled back buffer");

    // Asking for what the device has already resets nothing.
    d3d9_->setBackBufferMultisampled(false);
    window_->flipBackBuffer(false);
    EXPECT_EQ(hookLosses, 1);
    d3d9_->setBackBufferMultisampled(true);
    d3d9_->setBackBufferMultisampled(false);
    window_->flipBackBuffer(false);
    EXPECT_EQ(hookLosses, 1) << "a change taken back before the flip";

    d3d9_->setBackBufferMultisampled(true);
    window_->flipBackBuffer(false);
    EXPECT_TRUE(d3d9_->isBackBufferMultisampled());
    EXPECT_EQ(backBufferSamples(), chosen);
    EXPECT_EQ(hookResets, 2);
    // The static batch is not refilled here because the frame does not draw it; the target is
    // drawn, and lost its red in the reset.
    fillTarget();
    expectEverythingDrawn("on the multisampled back buffer again");
}

}  // namespace
