// The window contract's shared algorithms (aspect correction, frame time and pacing) and the
// OpenGL window: driver capabilities, creation, 3D state, back-buffer saving and the inactive wait.
#include <gtest/gtest.h>

#include <algorithm>

#include <GL/gl.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "framework/image/KImage.h"
#include "framework/window/KWindowGL.h"
#include "platform/win32/gl.h"
#include "tests/support/temp_dir.h"
#include "window_test_support.h"

namespace {

// A window whose protected state the tests set, with a clock of their own.
class TestWindow : public KWindowGL {
public:
    TestWindow() : KWindowGL(false) {}
    void setGame(int w, int h, bool full, bool correction) {
        gameWidth_ = w;
        gameHeight_ = h;
        fullScreen_ = full;
        aspectCorrection_ = correction;
    }
    void useFakeClock() { clock_ = FrameClock{&fakeNow, &fakeSleep}; }
    // A clock held by a test: it moves only by the test's steps, never with a sleep.
    void useHeldClock() { clock_ = FrameClock{&fakeNow, &heldSleep}; }
    void frame() { paceAndMeasureFrame(); }
    void setCap(int fps) { frameRateCap_ = fps; }

    static std::uint32_t s_now;
    static int s_sleeps;
    static std::uint32_t fakeNow() { return s_now; }
    static void fakeSleep(std::uint32_t ms) {
        s_now += ms;
        s_sleeps++;
    }
    static std::uint32_t s_longestSleep;
    static void heldSleep(std::uint32_t ms) {
        s_longestSleep = std::max(s_longestSleep, ms);
        s_sleeps++;
    }
};
std::uint32_t TestWindow::s_now = 0;
int TestWindow::s_sleeps = 0;
std::uint32_t TestWindow::s_longestSleep = 0;

TEST(WindowAspect, FullScreenGamesAreFittedToTheDesktop) {
    struct Case {
        int dw, dh;
        int actualW, actualH, offsetX, offsetY, backW, backH;
        bool pillarboxed, active;
    };
    const Case cases[] = {
        {1920, 1080, 1440, 1080, 240, 0, 1920, 1080, true, true},    // widescreen
        {1280, 1024, 1280, 960, 0, 32, 1280, 1024, false, true},     // narrow
        {1024, 768, 1024, 768, 0, 0, 1024, 768, false, false},       // 4:3
        {3840, 1080, 1024, 768, 0, 0, 1024, 768, false, false},      // 2.0 and wider: left alone
        {1600, 1200, 1024, 768, 0, 0, 1024, 768, false, false},      // 4:3 at another size
    };
    for (const Case& c : cases) {
        TestWindow w;
        w.setGame(1024, 768, true, true);
        int bw = 0, bh = 0;
        w.runAspectCorrection("OpenGL", c.dw, c.dh, bw, bh);
        EXPECT_EQ(w.getActualWidth(), c.actualW) << c.dw << "x" << c.dh;
        EXPECT_EQ(w.getActualHeight(), c.actualH) << c.dw << "x" << c.dh;
        EXPECT_EQ(w.getOffsetX(), c.offsetX) << c.dw << "x" << c.dh;
        EXPECT_EQ(w.getOffsetY(), c.offsetY) << c.dw << "x" << c.dh;
        EXPECT_EQ(bw, c.backW) << c.dw << "x" << c.dh;
        EXPECT_EQ(bh, c.backH) << c.dw << "x" << c.dh;
        EXPECT_EQ(w.isPillarboxed(), c.pillarboxed) << c.dw << "x" << c.dh;
        EXPECT_EQ(w.isAspectActive(), c.active) << c.dw << "x" << c.dh;
    }
}

TEST(WindowAspect, WindowedOrUncorrectedGamesKeepTheirSize) {
    for (bool full : {false, true}) {
        TestWindow w;
        w.setGame(1024, 768, full, !full);
        int bw = 0, bh = 0;
        std::size_t before = KMiscTools::getEarlyLog().size();
        w.runAspectCorrection("OpenGL", 1920, 1080, bw, bh);
        EXPECT_EQ(bw, 1024);
        EXPECT_EQ(w.getActualWidth(), 1024);
        EXPECT_FLOAT_EQ(w.getScale(), 1.0f);
        EXPECT_FALSE(w.isAspectActive());
        std::string logged(KMiscTools::getEarlyLog().substr(before));
        if (before + 100 < kEarlyLogSize) {
            // Windowed logs nothing; full screen without correction names the size.
            EXPECT_EQ(logged.find("OpenGL: actual game window: 1024 x 768") != std::string::npos, full);
        }
    }
}

TEST(WindowFrameTime, TheMeanOfTheLastEightFramesAfterAReset) {
    TestWindow w;
    w.useFakeClock();
    TestWindow::s_now = 1000;
    w.resetFrameTime();
    EXPECT_DOUBLE_EQ(w.getFrameTime(), 1000.0 / 60.0);
    w.frame();   // the first flip after a reset records 0 ms
    EXPECT_DOUBLE_EQ(w.getFrameTime(), 1000.0 / 60.0);
    const double expected[] = {10, 40.0 / 3, 15, 16, 100.0 / 6, 120.0 / 7, 17.5, 20, 20};
    for (double e : expected) {
        TestWindow::s_now += 20;
        w.frame();
        EXPECT_NEAR(w.getFrameTime(), e, 1e-9);
    }
    TestWindow::s_now += 5000;   // a frame of 5 s counts as 2 s
    w.frame();
    EXPECT_NEAR(w.getFrameTime(), (7 * 20 + 2000) / 8.0, 1e-9);
    TestWindow::s_now -= 100;    // a clock that went back records 0
    w.frame();
    EXPECT_NEAR(w.getFrameTime(), (6 * 20 + 2000 + 0) / 8.0, 1e-9);
}

TEST(WindowFrameTime, ACapOf60AlternatesSixteenAndSeventeenMilliseconds) {
    TestWindow w;
    w.useFakeClock();
    w.setCap(60);
    TestWindow::s_now = 5000;
    w.resetFrameTime();
    w.frame();   // no pacing before a frame was measured
    std::uint32_t start = TestWindow::s_now;
    std::vector<std::uint32_t> lengths;
    for (int i = 0; i < 6; ++i) {
        std::uint32_t before = TestWindow::s_now;
        TestWindow::s_now += 2;   // the frame's own work
        w.frame();
        lengths.push_back(TestWindow::s_now - before);
    }
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{16, 17, 17, 16, 17, 17}));
    EXPECT_EQ(TestWindow::s_now - start, 100u);   // three frames in 50 ms

    // A frame that overran is made up by the next ones running without waiting.
    TestWindow::s_now += 60;
    w.frame();
    TestWindow::s_sleeps = 0;
    TestWindow::s_now += 2;
    w.frame();
    EXPECT_EQ(TestWindow::s_sleeps, 0);

    for (int cap : {0, -1}) {   // no cap, and no cap with vertical sync off
        w.setCap(cap);
        TestWindow::s_sleeps = 0;
        TestWindow::s_now += 2;
        w.frame();
        EXPECT_EQ(TestWindow::s_sleeps, 0) << cap;
    }
}

// After a long run of slow frames (a race drawn at 12 a second under a cap of 60) the frames that
// follow are paced again at once: the slow ones leave a debt of one frame at most.
TEST(WindowFrameTime, SlowFramesLeaveTheCapNoDebtBeyondOneFrame) {
    TestWindow w;
    w.useFakeClock();
    w.setCap(60);
    TestWindow::s_now = 9000;
    w.resetFrameTime();
    w.frame();
    for (int i = 0; i < 300; ++i) {
        TestWindow::s_now += 83;
        w.frame();
    }
    std::vector<std::uint32_t> lengths;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t before = TestWindow::s_now;
        TestWindow::s_now += 2;
        w.frame();
        lengths.push_back(TestWindow::s_now - before);
    }
    // The first makes up the last slow frame, the second what the first ran short; then 60 a second.
    EXPECT_EQ(lengths[0], 2u);
    EXPECT_EQ(lengths[1], 14u);
    EXPECT_EQ(lengths[2], 17u);
    EXPECT_GE(lengths[3], 16u);
}

// A test stepping a held clock in frames shorter than the cap's leaves no debt either: each
// frame's wait is at most one frame, however many such frames it steps (the carry had grown by
// every short frame, until each frame slept for seconds).
TEST(WindowFrameTime, FramesSteppedOnAHeldClockWaitAtMostAFrameEach) {
    for (const std::uint32_t step : {1u, 10u, 16u}) {
        SCOPED_TRACE(testing::Message() << "frames of " << step << " ms");
        TestWindow w;
        w.useHeldClock();
        w.setCap(60);
        TestWindow::s_now = 20000;
        w.resetFrameTime();
        w.frame();
        TestWindow::s_longestSleep = 0;
        for (int i = 0; i < 1000; ++i) {
            TestWindow::s_now += step;
            w.frame();
        }
        EXPECT_LE(TestWindow::s_longestSleep, 17u);
    }
}

PROC allEntryPoints(LPCSTR) { return reinterpret_cast<PROC>(&allEntryPoints); }
PROC noEntryPoints(LPCSTR) { return nullptr; }

TEST(WindowGLCapabilities, DriverStringsGiveTheCapabilities) {
    const char* ext = "GL_ARB_multitexture GL_EXT_swap_control GL_ARB_vertex_buffer_object "
                      "GL_ARB_shading_language_100 GL_ARB_shader_objects GL_NV_texture_rectangle";
    auto c = KWindowGL::readCapabilities("2.1 Mesa", "Vendor", "Renderer", ext, &allEntryPoints);
    EXPECT_DOUBLE_EQ(c.version, 2.1);
    EXPECT_TRUE(c.hardwareAccelerated);
    EXPECT_FALSE(c.softwareWarning);
    EXPECT_TRUE(c.nonSquareTextures && c.swapControl && c.multitexture && c.vertexBuffers && c.pixelShaders);
    EXPECT_EQ(c.clampMode, 2);

    c = KWindowGL::readCapabilities("2.1", "Vendor", "Renderer", ext, &noEntryPoints);
    EXPECT_FALSE(c.swapControl || c.multitexture || c.vertexBuffers || c.pixelShaders);
    EXPECT_TRUE(c.nonSquareTextures);   // needs no entry point

    struct ClampCase {
        const char* version;
        const char* extensions;
        int clamp;
    };
    const ClampCase clamps[] = {{"1.1.0", "GL_SGIS_texture_edge_clamp", 1}, {"1.2", "", 2},
                                {"1.1", "GL_EXT_texture_edge_clamp", 2}, {"1.1", "GL_SGIS_texture_edge_clamp_x", 0}};
    for (const ClampCase& k : clamps)
        EXPECT_EQ(KWindowGL::readCapabilities(k.version, "", "", k.extensions, &allEntryPoints).clampMode, k.clamp) << k.version;

    c = KWindowGL::readCapabilities(nullptr, "", "", nullptr, &allEntryPoints);
    EXPECT_DOUBLE_EQ(c.version, 1.0);
    EXPECT_EQ(c.clampMode, 0);   // no extension string: nothing at all
    EXPECT_FALSE(c.nonSquareTextures);
}

TEST(WindowGLCapabilities, TheWindowsSoftwareRendererIsNotAccelerated) {
    for (const char* renderer : {"GDI Generic", "gdi generic", "The gDi GeNeRiC renderer"}) {
        auto c = KWindowGL::readCapabilities("1.1", "Microsoft Corporation", renderer, "", &allEntryPoints);
        EXPECT_FALSE(c.hardwareAccelerated) << renderer;
        EXPECT_TRUE(c.softwareWarning);
    }
    auto c = KWindowGL::readCapabilities("1.1", "MICROSOFT CORPORATION", "Direct3D wrapper", "", &allEntryPoints);
    EXPECT_TRUE(c.hardwareAccelerated);   // only warned about
    EXPECT_TRUE(c.softwareWarning);
    EXPECT_TRUE(KWindowGL::hasExtension("A B C", "B"));
    EXPECT_FALSE(KWindowGL::hasExtension("AB BC", "B"));
}

class GLWindow : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        logBefore = KMiscTools::getEarlyLog().size();
        window = openTestWindow();
        ASSERT_NE(window, nullptr);
        settleWindow(window.get());
        gl = static_cast<KWindowGL*>(window.get());
    }
    std::string loggedSince(std::size_t from) { return std::string(KMiscTools::getEarlyLog().substr(from)); }

    std::size_t logBefore = 0;
    std::unique_ptr<KWindow> window;
    KWindowGL* gl = nullptr;
};

TEST_F(GLWindow, CreationReadsTheDriverAndRegistersTheWindow) {
    EXPECT_EQ(window->getGameWidth(), 320);
    EXPECT_EQ(window->getActualHeight(), 240);
    EXPECT_EQ(KWindow::getCurrentWindow(), window.get());
    EXPECT_EQ(KMiscTools::getCurrentWindow(), window.get());
    EXPECT_EQ(*window->getGlobalWindowHandle(), window->getWindowHandle());
    EXPECT_GE(gl->getVersion(), 1.2);
    EXPECT_EQ(gl->getClampMode(), 2);
    EXPECT_EQ(window->getVideoMemory(), -1);
    EXPECT_EQ(window->getFreeVideoMemory(), 0);
    std::int32_t tw = 0, th = 0;
    EXPECT_TRUE(window->getMaxTextureSize(tw, th));
    EXPECT_GE(tw, 512);
    char adapter[8];
    window->getAdapterName(adapter, sizeof adapter);
    EXPECT_LT(std::strlen(adapter), sizeof adapter);
    EXPECT_TRUE(window->hasFocus());
    if (logBefore + 2000 < kEarlyLogSize) {
        std::string log = loggedSince(logBefore);
        EXPECT_NE(log.find("OpenGL: creating 320x240 game window (windowed mode)"), std::string::npos);
        EXPECT_NE(log.find("OpenGL: game window successfully created, actual size is 320x240"), std::string::npos);
        EXPECT_NE(log.find("OpenGL: display adapter is '"), std::string::npos);
        EXPECT_NE(log.find("OpenGL: pixel shaders are "), std::string::npos);
    }
    window.reset();
    EXPECT_EQ(KWindow::getCurrentWindow(), nullptr);
    EXPECT_EQ(KMiscTools::getCurrentWindow(), nullptr);
}

TEST_F(GLWindow, TheAccelerationProbeIsQuietAndGivesTheContextBack) {
    std::size_t before = KMiscTools::getEarlyLog().size();
    EXPECT_TRUE(window->isHardwareAccelerated());   // a Mesa renderer is not the Windows one
    EXPECT_EQ(KMiscTools::getEarlyLog().size(), before);
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_TRUE(window->isHardwareAccelerated());   // probed once
}

TEST_F(GLWindow, OutOfRangeLightsAndMatricesChangeNothing) {
    KLightRecord light;
    light.type = 1;
    window->setLight(8, &light);
    window->setLight(-1, &light);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    window->setLight(2, &light);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    window->setLight(2, nullptr);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));

    KMatrix scale = KMatrix::scaling(2, 3, 4);
    window->setMatrix(0, scale);
    window->setMatrix(3, KMatrix::translation(9, 9, 9));
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2);
    EXPECT_FLOAT_EQ(projection[5], 3);
    EXPECT_FLOAT_EQ(projection[12], 0);

    window->begin3DMode(true, true, 2);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    window->end3DMode();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(GLWindow, TheWorldViewClearsAndClippingCutsDrawing) {
    window->setClearColor(1, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    unsigned char pixel[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // Clip to the top-left quarter (game y downwards), then clear green through the scissor.
    window->setClipRect(true, 0, 0, 160, 120);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(10, 230, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);   // OpenGL y upwards: top-left
    EXPECT_EQ(pixel[1], 255);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);    // bottom-left: outside
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(GLWindow, TheBackBufferIsSavedAsAPicture) {
    testsupport::TempDir dir;
    window->setClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    window->setWorldView(0, 0, 0, 1, true);
    std::string path = dir.file("shot.png").string();
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), kImageFormatPng, 0, 0));
    std::string bytes = testsupport::readFile(path);
    KImage image;
    ASSERT_TRUE(image.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kImageFormatPng));
    EXPECT_EQ(image.getWidth(), 320);
    EXPECT_EQ(image.getHeight(), 240);
    EXPECT_EQ(image.getPixels()[0], kImagePixel(0, 0, 255, 255));
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), kImageFormatPng, 64, 48));   // resampled
    bytes = testsupport::readFile(path);
    KImage small;
    ASSERT_TRUE(small.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kImageFormatPng));
    EXPECT_EQ(small.getWidth(), 64);
    // A file that cannot be written is a failure, not a success.
    EXPECT_FALSE(window->saveBackBuffer((dir.path() / "missing" / "shot.png").c_str(), kImageFormatPng, 0, 0));
}

Uint32 reactivate(Uint32, void* param) {
    pushWindowEvent(static_cast<KWindow*>(param), SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

// Brings the window to front after a long while: a flip that should not wait and does is seen as
// one that returns with the window in front, rather than as a test that never ends. Whether a
// flip waited is told by the window's focus when it returns, not by how long a busy machine
// took over it.
class FrontAgainLater {
public:
    explicit FrontAgainLater(KWindow* window) : id_(SDL_AddTimer(20000, &reactivate, window)) {}
    ~FrontAgainLater() { SDL_RemoveTimer(id_); }
    FrontAgainLater(const FrontAgainLater&) = delete;
    FrontAgainLater& operator=(const FrontAgainLater&) = delete;

private:
    SDL_TimerID id_;
};

TEST_F(GLWindow, AnInactiveWindowWaitsInItsFlipUntilActivatedAgain) {
    SDL_InitSubSystem(SDL_INIT_TIMER);
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_FOCUS_LOST);
    window->processEvents();
    EXPECT_FALSE(window->hasFocus());
    // The first flip after the deactivation does not wait.
    {
        const FrontAgainLater guard(window.get());
        window->flipBackBuffer(true);
        EXPECT_FALSE(window->hasFocus()) << "the first flip returned without waiting for the window to come to front";
    }
    // The next one waits until the window is in front again.
    SDL_AddTimer(300, &reactivate, window.get());
    auto start = std::chrono::steady_clock::now();
    window->flipBackBuffer(true);
    auto second = std::chrono::steady_clock::now() - start;
    EXPECT_GE(second, std::chrono::milliseconds(250));
    EXPECT_TRUE(window->hasFocus());
    // A flip that does not wait returns at once even when inactive.
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_FOCUS_LOST);
    window->processEvents();
    window->flipBackBuffer(true);
    const FrontAgainLater guard(window.get());
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->hasFocus()) << "the flip returned without waiting for the window to come to front";
}

TEST_F(GLWindow, QuittingWhileInactiveEndsTheWait) {
    SDL_InitSubSystem(SDL_INIT_TIMER);
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_FOCUS_LOST);
    window->processEvents();
    window->flipBackBuffer(true);   // the first flip after deactivation
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_CLOSE);
    const FrontAgainLater guard(window.get());
    window->flipBackBuffer(true);
    EXPECT_FALSE(window->hasFocus()) << "the quit ended the wait, not the window coming to front";
    EXPECT_TRUE(window->isQuit());
}

std::vector<KDisplayMode> g_modes;
bool takeFirst(KDisplayMode* mode) {
    g_modes.push_back(*mode);
    return false;
}

TEST_F(GLWindow, DisplayModesStopWhenTheCallbackSaysSo) {
    g_modes.clear();
    EXPECT_FALSE(window->enumerateDisplayModes(&takeFirst));
    ASSERT_EQ(g_modes.size(), 1u);
    EXPECT_GT(g_modes[0].width, 0);
    EXPECT_GT(g_modes[0].bitsPerPixel, 14);
    EXPECT_GT(window->getDesktopWidth(), 0);
    EXPECT_TRUE(window->fitsDesktop(320, 240));
    EXPECT_FALSE(window->fitsDesktop(100000, 240));
}

TEST_F(GLWindow, SuspendingInWindowedModeDoesNothing) {
    window->suspendFullScreen();
    window->flipBackBuffer(false);
    EXPECT_FALSE(gl->isFullScreen());
    EXPECT_EQ(window->getActualWidth(), 320);
    EXPECT_TRUE(window->toggleFullScreen(false));   // already windowed
}

}  // namespace
