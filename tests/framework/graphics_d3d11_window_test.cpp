// The Direct3D 11 window: the refresh-rate choice, the creation trace in the engine log, the
// slots that do nothing here, the present interval, and frames while the window is inactive.
#include <gtest/gtest.h>

#include "tests/support/private_display.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/window/KWindowD3D11.h"
#include "graphics_d3d11_support.h"
#include "graphics_d3d9_support.h"
#include "platform/win32/events.h"

namespace {

// Checks the refresh-rate choice against a plain table of modes, then drives a real 320 x 240
// windowed Direct3D 11 window through both its base interface and its own class. The fixture
// installs a log hook before it makes the window, so the creation trace reaches the fixture's list
// of lines by way of this global pointer. The pointer, the hooks and the vertical-sync switch
// outlive a single test, so the teardown puts them back.
std::vector<std::string>* g_lines = nullptr;
// The hook is a plain function that gets nothing but the line, so the global pointer tells it
// where to store. While the pointer is null, lines are dropped.
void collect(const char* line) {
    if (g_lines) g_lines->push_back(line);
}

TEST(D3D11WindowRefresh, TheModeOfTheGameSizeNearestTheCapWithinATenthOfAHertz) {
    const DXGI_MODE_DESC modes[] = {
        {800, 600, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, {}, {}},
        {1024, 768, {75, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, {}, {}},
        {1024, 768, {60000, 1001}, DXGI_FORMAT_R8G8B8A8_UNORM, {}, {}},
        {1024, 768, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, {}, {}},
    };
    // A row with found = false expects the default 60 / 1, the same rate a real 60 Hz mode gives.
    // Only the flag tells the 1280 x 720 row from the 800 x 600 one.
    struct Case {
        UINT width, height;
        int cap;
        UINT numerator, denominator;
        bool found;
    } cases[] = {
        {1024, 768, 60, 60000, 1001, true},   // 59.94 lies within 0.1 of 60, and comes first
        {1024, 768, 75, 75, 1, true},
        {1024, 768, -1, 60, 1, false},        // no mode at a negative rate: the default
        {1024, 768, 50, 60, 1, false},
        {1280, 720, 60, 60, 1, false},        // no mode of the size
        {800, 600, 60, 60, 1, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the check below.
        bool found = !c.found;
        DXGI_RATIONAL r = KWindowD3D11::chooseRefreshRate(modes, 4, c.width, c.height, c.cap, &found);
        EXPECT_EQ(r.Numerator, c.numerator) << c.width << "x" << c.height << " cap " << c.cap;
        EXPECT_EQ(r.Denominator, c.denominator) << c.width << "x" << c.height << " cap " << c.cap;
        EXPECT_EQ(found, c.found) << c.width << "x" << c.height << " cap " << c.cap;
    }
}

class D3D11Window : public ::testing::Test {
protected:
    // The order matters: the program folder is entered and the log hook set before the window is
    // made, because creation is what writes the trace. A skip or a failed assertion returns early,
    // so the members may still be null in TearDown.
    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
        folder_ = std::make_unique<graphicstest::InProgramFolder>();
        g_lines = &lines_;
        KD3D11EngineHooks hooks;
        hooks.logWrite = collect;
        KWindowD3D11::setEngineHooks(hooks);
        parkPointer();
        window_.reset(createKWindow(kRendererDirect3D11, true));
        ASSERT_TRUE(window_);
        // Set before creation, since the trace test expects this cap in the log and a swap chain
        // rate of 0 / 1 that comes from it.
        window_->setMaxFrameRate(-1);
        ASSERT_TRUE(window_->createGameWindow(320, 240, -1, true, "Corvanel test window"));
        d3d11_ = dynamic_cast<KWindowD3D11*>(window_.get());
        settleWindow(window_.get());
    }
    // The window goes first, while the hook and its list are still valid for anything its
    // destructor logs. The working folder is restored last. Each step also works when SetUp
    // stopped early and left null pointers.
    void TearDown() override {
        window_.reset();
        KWindowD3D11::setEngineHooks(KD3D11EngineHooks{});
        g_lines = nullptr;
        g_d3d11VSyncOff = false;
        folder_.reset();
    }
    // Compares whole lines, so the text asked for must include its trailing newline.
    bool logged(const std::string& line) const {
        for (const std::string& l : lines_)
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<graphicstest::InProgramFolder> folder_;
    std::vector<std::string> lines_;
    std::unique_ptr<KWindow> window_;
    // The same object as window_, seen as its own class. It is not owned and dangles once window_
    // is reset.
    KWindowD3D11* d3d11_ = nullptr;
};

// Only the presence of each line is checked, not its order or how often it occurs.
TEST_F(D3D11Window, CreationIsTracedInTheEngineLog) {
    for (const char* line : {"Attempting to create game window for DirectX 11\n", "Start for DX 11\n",
                             "GetDisplayModeList\n", "_nTargetFrameRate = -1\n", "refresh rate = 0 / 1\n",
                             "window mode on\n", "Attempting to D3D11CreateDeviceAndSwapChain\n",
                             "Finished D3D11CreateDeviceAndSwapChain\n", "CreateDepthStencilView\n",
                             "width = 320\n", "height = 240\n", "windowed = true\n", "anti aliasing = 1\n"})
        EXPECT_TRUE(logged(line)) << "missing: " << line;
    EXPECT_EQ(d3d11_->getSwapChainRefresh().Numerator, 0u) << "a negative cap asks for 0 / 1";
}

TEST_F(D3D11Window, TheSlotsThatDoNothingHere) {
    // The call reports success although the mode stays windowed, so its result says nothing about
    // the mode.
    EXPECT_TRUE(window_->toggleFullScreen(true));
    EXPECT_FALSE(window_->isFullScreen()) << "kept in the mode it was made in";
    std::int32_t w = 0, h = 0;
    EXPECT_TRUE(window_->getMaxTextureSize(w, h));
    EXPECT_EQ(w, 4096);
    EXPECT_EQ(h, 4096);
    EXPECT_TRUE(window_->supportsNonSquareTextures());
    EXPECT_EQ(window_->getVideoMemory(), 0);
    // Filled with a letter first, so the empty string below proves that the call wrote the
    // terminator.
    char name[16] = "x";
    window_->getAdapterName(name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(window_->getDepth(), -1);
    testsupport::TempDir scratch;
    EXPECT_TRUE(window_->saveBackBuffer(scratch.file("shot.png").c_str(), kImageFormatPng, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("shot.png"))) << "nothing is written";

    // begin3DMode clears the back buffer to opaque black even without clearing depth.
    std::unique_ptr<KGraphic> picture(createKGraphic());
    // White covers the whole window and the clear colour is set to red, so the centre pixel tells
    // what happened: white means no clear, red a clear with the set colour, black the clear of
    // begin3DMode.
    picture->drawRect(0, 0, 320, 240, 1, 1, 1, 1);
    window_->setClearColor(1, 0, 0, 1);
    window_->setWorldView(0, 0, 0, 1, true);   // no clear on this renderer
    KImage frame;
    ASSERT_TRUE(graphicstest::readD3D11BackBuffer(*window_, frame));
    EXPECT_EQ(frame.getPixels()[120 * 320 + 160], kImagePixel(255, 255, 255, 255));
    window_->begin3DMode(false, true, 0);
    window_->end3DMode();
    ASSERT_TRUE(graphicstest::readD3D11BackBuffer(*window_, frame));
    EXPECT_EQ(frame.getPixels()[120 * 320 + 160], kImagePixel(0, 0, 0, 255));
}

TEST_F(D3D11Window, WindowedPresentsWaitForTheBlankUnlessTheSwitchIsSet) {
    EXPECT_EQ(d3d11_->presentInterval(), 1u) << "windowed, even with a negative cap";
    window_->setMaxFrameRate(60);
    EXPECT_EQ(d3d11_->presentInterval(), 1u);
    // A global read when the interval is asked for, so it takes effect on a window that already
    // exists.
    g_d3d11VSyncOff = true;
    EXPECT_EQ(d3d11_->presentInterval(), 0u);
}

TEST_F(D3D11Window, WhileInactiveTheFrameTimeKeepsItsMean) {
    // A few short frames give the mean a value to keep before the window goes inactive.
    for (int i = 0; i < 4; ++i) {
        SDL_Delay(5);
        window_->flipBackBuffer(false);
    }
    const double before = window_->getFrameTime();
    // SendMessageW returns only after the window procedure has handled the message, so the state
    // can be checked at once.
    SendMessageW(window_->getWindowHandle(), WM_ACTIVATE, WA_INACTIVE, 0);
    ASSERT_TRUE(d3d11_->isInactive());
    for (int i = 0; i < 3; ++i) {
        // Much longer than the 5 ms waits above: if these frames were counted, the mean would rise
        // visibly.
        SDL_Delay(60);
        window_->flipBackBuffer(false);
    }
    EXPECT_DOUBLE_EQ(window_->getFrameTime(), before);
    SendMessageW(window_->getWindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(d3d11_->isInactive());
}

}  // namespace
