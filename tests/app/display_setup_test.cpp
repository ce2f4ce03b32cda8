// Choosing the display: the mode list, the game size rule, the adapter probe, the override
// files and the renderer fallback when a renderer cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/display_setup.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "support/temp_dir.h"

namespace {

TEST(DisplayModeList, ModesAreUniqueSortedAndThePreferredOneFitsTheDesktop) {
    DisplayModeList list;
    list.initFrom({{1920, 1080}, {800, 600}, {1280, 720}, {1280, 720}, {1024, 768}, {2560, 1440}}, 2560, 1440);
    EXPECT_EQ(list.count(), 4);   // 800 wide is dropped, the doubled mode counted once
    std::uint8_t full = 9;
    const int preferred = list.preferredMode(full);
    std::int32_t w = 0, h = 0, d = 0;
    ASSERT_TRUE(list.modeSize(preferred, w, h, d));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(d, 32);
    EXPECT_EQ(full, 0);
    EXPECT_STREQ(list.modeText(1), "1024 x 768");

    list.initFrom({{1280, 1024}}, 1280, 1024);   // nothing recommended is smaller: the last mode
    EXPECT_EQ(list.preferredMode(full), 1);
    list.initFrom({}, 1280, 1024);
    EXPECT_EQ(list.preferredMode(full), 0);
    EXPECT_EQ(full, 1);
}

TEST(GameSize, ChosenFromTheWindowSize) {
    struct Case {
        int w, h, gw, gh, cls;
    };
    for (const Case c : {Case{1024, 768, 1024, 768, 0}, Case{1600, 900, 1280, 720, 1}, Case{1024, 1080, 1920, 1080, 2},
                         Case{1920, 1200, 1920, 1080, 2}, Case{1280, 1024, 1280, 720, 1}}) {
        const GameSize g = recommendedScreenSize(c.w, c.h);
        EXPECT_EQ(g.width, c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(g.height, c.gh);
        EXPECT_EQ(g.screenClass, c.cls);
    }
}

TEST(AdapterProbe, SeriesFromTheAdapterName) {
    struct Case {
        const char* name;
        int series;
    };
    for (const Case c : {Case{"NVIDIA GeForce GTX 970", 9}, Case{"NVIDIA GeForce GTX 1060", 10},
                         Case{"NVIDIA GeForce GTX 860M", 4}, Case{"NVIDIA GeForce GT 330", 0},
                         Case{"Mesa llvmpipe", 0}, Case{"NVIDIA", 0}, Case{"NVIDIA GeForce GTX 10600", 0}}) {
        EXPECT_EQ(probeGraphicsAdapter({c.name}), c.series) << c.name;
    }
    EXPECT_EQ(probeGraphicsAdapter({"NVIDIA GeForce GT 330", "NVIDIA GeForce GTX 560"}), 5);
    EXPECT_EQ(probeGraphicsAdapter({}), 0);
}

TEST(OverrideFiles, ForcedRendererAndScreenMode) {
    testsupport::TempDir dir;
    const std::string renderer = dir.file("forcerenderer.txt").string();
    EXPECT_FALSE(readForcedRenderer(renderer.c_str()));
    testsupport::writeFile(renderer, "OpenGL\r\n");
    EXPECT_TRUE(readForcedRenderer(renderer.c_str()));
    testsupport::writeFile(renderer, "directx11 opengl");   // past the first 12 bytes
    EXPECT_FALSE(readForcedRenderer(renderer.c_str()));

    const std::string mode = dir.file("forceScreenMode.txt").string();
    std::uint8_t full = 7;
    EXPECT_FALSE(readForcedScreenMode(mode.c_str(), full));
    testsupport::writeFile(mode, "force_mode=2\nfullScreen=Y\n");
    EXPECT_TRUE(readForcedScreenMode(mode.c_str(), full));
    EXPECT_EQ(full, 1);
    testsupport::writeFile(mode, "force_mode=0\nfullScreen=n\n");
    full = 1;
    EXPECT_TRUE(readForcedScreenMode(mode.c_str(), full));
    EXPECT_EQ(full, 1);   // mode 0 forces the single try but leaves the flag alone
    testsupport::writeFile(mode, "anything");
    EXPECT_TRUE(readForcedScreenMode(mode.c_str(), full));
}

TEST(RendererChoice, CandidatesInOrder) {
    EXPECT_EQ(rendererCandidates(kRendererOpenGL, false), (std::vector<int>{kRendererOpenGL}));
    EXPECT_EQ(rendererCandidates(kRendererOpenGL, true), (std::vector<int>{kRendererOpenGL}));
    EXPECT_EQ(rendererCandidates(kRendererDirect3D11, false), (std::vector<int>{kRendererDirect3D11, kRendererDirect3D9}));
    EXPECT_EQ(rendererCandidates(kRendererDirect3D11, true), (std::vector<int>{kRendererDirect3D9}));
}

// A window that records what it was asked and fails its creation when told to.
class FakeWindow : public KWindow {
public:
    FakeWindow(int type, bool depth, bool fails) : KWindow(depth), type(type), fails(fails) {}
    bool createGameWindow(std::int32_t, std::int32_t, std::int32_t, bool, const char*) override { return !fails; }
    bool toggleFullScreen(bool) override { return true; }
    std::int32_t getVideoMemory() override { return 0; }
    std::int32_t getFreeVideoMemory() override { return 0; }
    void setMaxFrameRate(std::int32_t fps) override { maxFrameRate = fps; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float, float, float, float, bool) override {}
    void setWorldMatrix(const KMatrix&) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void begin3DMode(bool, bool, std::int32_t) override {}
    void setMatrix(std::int32_t, const KMatrix&) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(std::int32_t, const KLightRecord*) override {}
    void setMaterial(float, float, float, float) override {}
    void end3DMode() override {}
    std::int32_t flipBackBuffer(bool) override { return 0; }
    bool saveBackBuffer(const char*, std::int32_t, std::int32_t, std::int32_t) override { return false; }
    void setPixelShader(KPixelShader*) override {}
    void setPixelShaderConstant(std::int32_t, const float*) override {}
    int type;
    bool fails;
    std::int32_t maxFrameRate = 0;
};

// Which renderers the factory cannot make, and which make a window whose creation fails.
std::vector<int> g_asked;
std::vector<bool> g_depthAsked;
std::vector<int> g_notMade, g_failing;
KWindow* fakeFactory(int type, bool depth) {
    g_asked.push_back(type);
    g_depthAsked.push_back(depth);
    for (int t : g_notMade)
        if (t == type) return nullptr;
    bool fails = false;
    for (int t : g_failing) fails = fails || t == type;
    return new FakeWindow(type, depth, fails);
}

class WindowFallback : public ::testing::Test {
protected:
    void SetUp() override {
        g_asked.clear();
        g_depthAsked.clear();
        g_notMade.clear();
        g_failing.clear();
        g_windowFactory = fakeFactory;
        request.width = 1024;
        request.height = 768;
        request.title = "Corvanel";
        request.rendererType = kRendererDirect3D11;
        request.noDirect3D11 = false;
    }
    void TearDown() override { g_windowFactory = createKWindow; }
    KWindow* make(int& madeBy) { return createGameWindowFor(request, madeBy); }
    WindowRequest request;
};

TEST_F(WindowFallback, Direct3D11IsTriedFirstThenDirect3D9) {
    g_notMade = {kRendererDirect3D11};
    request.antiAliasing = 3;
    int madeBy = 0;
    std::unique_ptr<KWindow> window(make(madeBy));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11, kRendererDirect3D9}));
    EXPECT_EQ(g_depthAsked, (std::vector<bool>{true, true}));
    EXPECT_EQ(madeBy, kRendererDirect3D9);
    EXPECT_EQ(window->antiAliasSamples, 4);   // setting 3 asks for 4 samples on the normal path
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->maxFrameRate, 60);
}

TEST_F(WindowFallback, AWindowThatFailsItsCreationGivesWayToTheNext) {
    g_failing = {kRendererDirect3D11};
    int madeBy = 0;
    std::unique_ptr<KWindow> window(make(madeBy));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(madeBy, kRendererDirect3D9);
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->type, kRendererDirect3D9);

    g_asked.clear();
    g_failing.clear();
    window.reset(make(madeBy));
    EXPECT_EQ(madeBy, kRendererDirect3D11);   // the first that works ends the search
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11}));
}

TEST_F(WindowFallback, NoRendererLeavesNoWindow) {
    g_notMade = {kRendererDirect3D11};
    g_failing = {kRendererDirect3D9};
    int madeBy = -1;
    EXPECT_EQ(make(madeBy), nullptr);
    EXPECT_EQ(madeBy, 0);
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11, kRendererDirect3D9}));
}

TEST_F(WindowFallback, ForcedRendererAndForcedScreenModeHaveNoFallback) {
    g_notMade = {kRendererOpenGL, kRendererDirect3D11};
    request.rendererType = kRendererOpenGL;
    int madeBy = 0;
    EXPECT_EQ(make(madeBy), nullptr);
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererOpenGL}));

    g_asked.clear();
    g_depthAsked.clear();
    request.rendererType = kRendererDirect3D11;
    request.forcedMode = true;
    EXPECT_EQ(make(madeBy), nullptr);
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11}));
    EXPECT_EQ(g_depthAsked, (std::vector<bool>{false}));
}

TEST_F(WindowFallback, ForcedScreenModeTakesTheSampleCountAsSettingMinusOne) {
    request.forcedMode = true;
    request.rendererType = kRendererOpenGL;
    request.antiAliasing = 3;
    int madeBy = 0;
    std::unique_ptr<KWindow> window(make(madeBy));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(madeBy, kRendererOpenGL);
    EXPECT_EQ(window->antiAliasSamples, 2);
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->maxFrameRate, 60);
}

}  // namespace
