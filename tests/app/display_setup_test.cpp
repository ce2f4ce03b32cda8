// Choosing the display: the mode list, the game size rule, the adapter probe, the override
// files and the renderer fallback when a renderer cannot be made.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/gui/display_setup.h"
#include "app/my_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "support/temp_dir.h"

namespace {

// Modes are numbered from 1 in order of width. 2560x1440 stays in the list, but the start mode is
// 1920x1080, the largest recommended size below the desktop.
TEST(DisplayModeList, ModesAreUniqueSortedAndThePreferredOneFitsTheDesktop) {
    DisplayModeList list;
    list.initFrom({{1920, 1080}, {800, 600}, {1280, 720}, {1280, 720}, {1024, 768}, {2560, 1440}}, 2560, 1440);
    EXPECT_EQ(list.count(), 4);   // 800 wide is dropped, the doubled mode counted once
    // Starts at a value that is neither 0 nor 1, so the check below proves that chosenMode wrote
    // the flag.
    std::uint8_t full = 9;
    const int preferred = list.chosenMode(full);
    std::int32_t w = 0, h = 0, d = 0;
    ASSERT_TRUE(list.modeSizeAndDepth(preferred, w, h, d));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(d, 32);
    EXPECT_EQ(full, 0);
    EXPECT_STREQ(list.modeText(1), "1024 x 768");

    list.initFrom({{1280, 1024}}, 1280, 1024);   // nothing recommended is smaller: the last mode
    EXPECT_EQ(list.chosenMode(full), 1);
    // An empty list answers mode 0, which is no mode, and still sets the full-screen flag.
    list.initFrom({}, 1280, 1024);
    EXPECT_EQ(list.chosenMode(full), 0);
    EXPECT_EQ(full, 1);
}

// The list as the start-up builds it from what the system reports, and the mode it starts in.
TEST(DisplayModeList, FilterSortAndStartModeByCase) {
    using Modes = std::vector<DisplayModeSize>;
    // One row holds the system's modes and the desktop size as input, then the expected list in
    // order, the start mode and its flag.
    struct Case {
        const char* what;
        Modes system;
        std::int32_t desktopWidth, desktopHeight;
        Modes listed;
        std::int32_t startWidth, startHeight;   // 0: no mode
        std::uint8_t fullScreen;
    };
    // Two limits differ here: a mode as large as the desktop is listed, but a recommended size
    // must be smaller than the desktop to be the start mode. So 1920x1080 on its own desktop is
    // the third mode while 1280x720 starts. 1600x900 is not a recommended size, so alone it is
    // taken as the widest mode, in full screen.
    const Case cases[] = {
        {"on a 1920x1080 desktop 1920x1080 is not strictly smaller",
         {{1920, 1080}, {1280, 720}, {1024, 768}}, 1920, 1080, {{1024, 768}, {1280, 720}, {1920, 1080}}, 1280, 720, 0},
        {"only modes narrower than 1024: an empty list", {{800, 600}, {640, 480}}, 1920, 1080, {}, 0, 0, 1},
        {"equal widths keep the system's order",
         {{1280, 1024}, {1600, 900}, {1280, 720}, {1280, 960}}, 2560, 1440,
         {{1280, 1024}, {1280, 720}, {1280, 960}, {1600, 900}}, 1280, 720, 0},
        {"a 16-bit mode is not listed; its 32-bit twin after it is",
         {{1280, 720, 16}, {1024, 768, 16}, {1280, 720, 32}}, 1920, 1200, {{1280, 720}}, 1280, 720, 0},
        {"a 32-bit mode after its 16-bit twin is listed",
         {{1600, 900, 16}, {1600, 900, 32}}, 1920, 1200, {{1600, 900}}, 1600, 900, 1},
        {"no game size inside the desktop: the widest mode, full screen",
         {{1280, 1024}, {1152, 864}}, 1280, 1024, {{1152, 864}, {1280, 1024}}, 1280, 1024, 1},
        {"the widest fitting game size wins over smaller ones",
         {{2560, 1440}, {1920, 1080}, {1024, 768}, {1280, 720}}, 2560, 1440,
         {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1440}}, 1920, 1080, 0},
    };
    for (const Case& c : cases) {
        DisplayModeList list;
        EXPECT_EQ(list.initFrom(c.system, c.desktopWidth, c.desktopHeight), static_cast<int>(c.listed.size())) << c.what;
        // Mode numbers start at 1 and the expected vector at 0, hence n - 1.
        for (int n = 1; n <= list.count(); ++n) {
            std::int32_t w = 0, h = 0;
            ASSERT_TRUE(list.modeSize(n, w, h)) << c.what;
            EXPECT_EQ(w, c.listed[static_cast<std::size_t>(n - 1)].width) << c.what << " mode " << n;
            EXPECT_EQ(h, c.listed[static_cast<std::size_t>(n - 1)].height) << c.what << " mode " << n;
        }
        std::uint8_t full = 7;
        const int start = list.chosenMode(full);
        EXPECT_EQ(full, c.fullScreen) << c.what;
        // Zeroed because an empty list gives start mode 0: modeSize then fails and leaves both
        // values alone, which matches the zeros in that row.
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(list.modeSize(start, w, h), c.startWidth != 0) << c.what;
        EXPECT_EQ(w, c.startWidth) << c.what;
        EXPECT_EQ(h, c.startHeight) << c.what;
    }
}

TEST(DisplayModeList, FilterLimitsAndModeNumbersOutOfRange) {
    DisplayModeList list;
    // enumerateFrom only takes the modes in; filter, a separate step here, applies the limits and
    // returns how many are left.
    list.enumerateFrom({{2560, 1440}, {1920, 1200}, {1920, 1080}, {1024, 768}, {1280, 720}});
    EXPECT_EQ(list.filter(1920, 1080), 3);   // 1920x1200 is too high, 2560 too wide
    std::int32_t w = 0, h = 0, d = 0;
    ASSERT_TRUE(list.modeSize(3, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // Filtering forgets the chosen mode: the widest, full screen.
    std::uint8_t full = 0;
    EXPECT_EQ(list.chosenMode(full), 3);
    EXPECT_EQ(full, 1);
    // Limits of 0 remove nothing, and the two modes dropped before do not come back: the count
    // stays 3 and not 5.
    EXPECT_EQ(list.filter(0, 0), 3);
    w = h = d = -1;
    // Just below the first number, negative, and one past the last of three modes.
    for (int bad : {0, -1, 4}) {
        EXPECT_FALSE(list.modeSizeAndDepth(bad, w, h, d)) << bad;
        EXPECT_FALSE(list.isRecommended(bad)) << bad;
        EXPECT_STREQ(list.modeText(bad), "") << bad;
    }
    EXPECT_EQ(w, -1);   // left as they were
    EXPECT_TRUE(list.isRecommended(1));
    EXPECT_STREQ(list.modeText(2), "1280 x 720");
}

// Each preset's display-quality bytes, by bd.i offset; other numbers leave every byte alone.
TEST(VideoPreset, BytesOfEachPreset) {
    // The full-screen flag is put into the settings before the call, while multisample is passed
    // to it as an argument.
    struct Case {
        int preset;
        bool multisample, fullScreen;
        std::array<std::uint8_t, 11> bytes;   // offsets 11..17, 23, 26, 29, 51
    };
    // Highest and Low are run with both flags off and with both on and expect the same bytes, so
    // neither flag may change what these presets write.
    const Case cases[] = {
        {kVideoPresetLow, false, false, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {kVideoPresetMedium, false, false, {2, 3, 0, 0, 1, 0, 1, 1, 1, 0, 1}},
        {kVideoPresetHigh, false, false, {3, 3, 1, 1, 1, 1, 1, 1, 1, 0, 2}},
        {kVideoPresetHighest, false, false, {3, 3, 1, 1, 1, 1, 2, 1, 1, 1, 3}},
        {kVideoPresetHighest, true, true, {3, 3, 1, 1, 1, 1, 2, 1, 1, 1, 3}},
        {kVideoPresetLow, true, true, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    // Runs parallel to the bytes of a case: the seventh byte belongs to offset 17, crowds, which
    // goes 0, 1, 1, 2 from Low to Highest, and the last to offset 51, shadow detail, which goes 1,
    // 1, 2, 3.
    constexpr std::size_t kOffsets[] = {11, 12, 13, 14, 15, 16, 17, 23, 26, 29, 51};
    for (const Case& c : cases) {
        // The preset writes into the global settings, so without this reset a byte it left out
        // could still hold the value of the case before.
        g_appSettings = AppSettings{};
        g_appSettings.fullScreen = c.fullScreen ? 1 : 0;
        applyVideoPreset(c.preset, c.multisample);
        const auto file = encodeSettings(g_appSettings);
        for (std::size_t i = 0; i < std::size(kOffsets); ++i)
            EXPECT_EQ(file[kOffsets[i]], c.bytes[i]) << "preset " << c.preset << " offset " << kOffsets[i];
    }
    for (int other : {0, 351, 356, -353}) {
        g_appSettings = AppSettings{};
        // Set to values other than the defaults, so a number wrongly taken for a preset would
        // show; the whole encoded file is compared, not just the preset's bytes.
        g_appSettings.antiAliasing = 4;
        g_appSettings.crowds = 2;
        const auto before = encodeSettings(g_appSettings);
        applyVideoPreset(other, true);
        EXPECT_EQ(encodeSettings(g_appSettings), before) << other;
    }
    g_appSettings = AppSettings{};
}

// The quit step writes a mode chosen on the menu into bd.i with its full-screen flag; with none
// chosen bd.i keeps the mode it had.
TEST(QuitStep, PendingScreenModeReachesTheSettingsFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "saves");
    setDataFolder(dir.prefix());
    g_appSettings = AppSettings{};
    g_appSettings.displayMode = 2;
    g_appSettings.fullScreen = 0;
    // 0 means that no mode was chosen, so the 2 set above must reach the file unchanged.
    g_pendingScreenMode = 0;
    MyGame().shutDown();
    std::string bytes = testsupport::readFile(dir.path() / "saves" / "bd.i");
    ASSERT_EQ(bytes.size(), kSettingsFileSize);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 0);

    g_pendingScreenMode = 3;
    g_pendingFullScreen = 1;
    MyGame().shutDown();
    bytes = testsupport::readFile(dir.path() / "saves" / "bd.i");
    ASSERT_EQ(bytes.size(), kSettingsFileSize);
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The four mode bytes come first, low byte first, then the flag.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x03\x00\x00\x00\x01", 5));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saves" / "genset.idx"));
    // The pending mode is global; left at 3, it would be written by a later shutDown in the same
    // test run.
    g_pendingScreenMode = 0;
    g_pendingFullScreen = 0;
    g_appSettings = AppSettings{};
}

TEST(GameSize, ChosenFromTheWindowSize) {
    struct Case {
        int w, h, gw, gh, cls;
    };
    // 1024x1080 gets the 1920x1080 game although the window is narrower, so a height of 1080 is
    // enough for the largest class. 1280x1024 falls short of that height and gets 1280x720.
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
    // The series is the number without its last two digits: 970 gives 9 and 1060 gives 10. The M
    // suffix changes the result, 860M giving 4 and not 8, and a five-digit number such as 10600
    // gives 0.
    for (const Case c : {Case{"NVIDIA GeForce GTX 970", 9}, Case{"NVIDIA GeForce GTX 1060", 10},
                         Case{"NVIDIA GeForce GTX 860M", 4}, Case{"NVIDIA GeForce GT 330", 0},
                         Case{"Mesa llvmpipe", 0}, Case{"NVIDIA", 0}, Case{"NVIDIA GeForce GTX 10600", 0}}) {
        EXPECT_EQ(probeGraphicsAdapter({c.name}), c.series) << c.name;
    }
    // An adapter that gives 0 does not end the search: the second name, with 560, supplies the 5.
    EXPECT_EQ(probeGraphicsAdapter({"NVIDIA GeForce GT 330", "NVIDIA GeForce GTX 560"}), 5);
    EXPECT_EQ(probeGraphicsAdapter({}), 0);
}

TEST(OverrideFiles, ForcedRendererAndScreenMode) {
    testsupport::TempDir dir;
    const std::string renderer = dir.file("forcerenderer.txt").string();
    EXPECT_FALSE(readForcedRenderer(renderer.c_str()));
    testsupport::writeFile(renderer, "OpenGL\r\n");
    EXPECT_TRUE(readForcedRenderer(renderer.c_str()));
    // "directx11 " fills 10 bytes, so only "op" of the second word lies within the 12 that count.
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
    // The file needs no known key to force the mode; that it exists is enough, while the missing
    // file above answered false.
    testsupport::writeFile(mode, "anything");
    EXPECT_TRUE(readForcedScreenMode(mode.c_str(), full));
}

// The second argument rules Direct3D 11 out, leaving Direct3D 9 as the only candidate. OpenGL is
// never given a substitute, whatever the flag says.
TEST(RendererChoice, CandidatesInOrder) {
    EXPECT_EQ(rendererCandidates(kRendererOpenGL, false), (std::vector<int>{kRendererOpenGL}));
    EXPECT_EQ(rendererCandidates(kRendererOpenGL, true), (std::vector<int>{kRendererOpenGL}));
    EXPECT_EQ(rendererCandidates(kRendererDirect3D11, false), (std::vector<int>{kRendererDirect3D11, kRendererDirect3D9}));
    EXPECT_EQ(rendererCandidates(kRendererDirect3D11, true), (std::vector<int>{kRendererDirect3D9}));
}

// A window that records what it was asked and fails its creation when told to.
class FakeWindow : public KWindow {
public:
    // In the initialiser list the name in brackets is the parameter and the one before it the
    // member, so type(type) copies the argument.
    FakeWindow(int type, bool depth, bool fails) : KWindow(depth), type(type), fails(fails) {}
    // Creation is the one step a test can make fail; the other overrides do nothing, apart from
    // the frame rate, which is kept for the checks.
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
// Runs parallel to g_asked: entry i is the depth flag passed with the i-th renderer asked for.
std::vector<bool> g_depthAsked;
std::vector<int> g_notMade, g_failing;
// The request is noted before its outcome is decided, so failed attempts also appear in the lists
// and a test can check the whole order of tries.
KWindow* fakeFactory(int type, bool depth) {
    g_asked.push_back(type);
    g_depthAsked.push_back(depth);
    for (int t : g_notMade)
        if (t == type) return nullptr;
    bool fails = false;
    for (int t : g_failing) fails = fails || t == type;
    return new FakeWindow(type, depth, fails);
}

// Routes window creation through the fake factory. The factory pointer and the lists are globals,
// so SetUp empties the lists and TearDown puts createKWindow back for the tests that follow.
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
        // The default request has a fallback: Direct3D 11 is allowed, so Direct3D 9 comes second.
        // Tests change only the fields they are about.
        request.rendererType = kRendererDirect3D11;
        request.noDirect3D11 = false;
    }
    void TearDown() override { g_windowFactory = createKWindow; }
    // The window comes back as a raw pointer that the caller must delete; the tests hand it to a
    // unique_ptr.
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
    // The normal path asks for depth on both tries; a forced screen mode asks without it.
    EXPECT_EQ(g_depthAsked, (std::vector<bool>{true, true}));
    EXPECT_EQ(madeBy, kRendererDirect3D9);
    EXPECT_EQ(window->antiAliasSamples, 4);   // setting 3 asks for 4 samples on the normal path
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->maxFrameRate, 60);
}

TEST_F(WindowFallback, AWindowThatFailsItsCreationGivesWayToTheNext) {
    // Here the factory does return an object, but its createGameWindow answers false, the second
    // way in which a renderer can drop out.
    g_failing = {kRendererDirect3D11};
    int madeBy = 0;
    std::unique_ptr<KWindow> window(make(madeBy));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(madeBy, kRendererDirect3D9);
    // Confirms that the window returned is the second object, not the one that failed; the cast
    // holds because fakeFactory made it.
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->type, kRendererDirect3D9);

    // The list still holds both tries of the first search and would hide that the next one stops
    // after a single try.
    g_asked.clear();
    g_failing.clear();
    window.reset(make(madeBy));
    EXPECT_EQ(madeBy, kRendererDirect3D11);   // the first that works ends the search
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11}));
}

TEST_F(WindowFallback, NoRendererLeavesNoWindow) {
    // Each renderer drops out in a different way, one never made and one failing its creation, and
    // both must count as failures.
    g_notMade = {kRendererDirect3D11};
    g_failing = {kRendererDirect3D9};
    // Starts at -1 so that the 0 checked below, meaning no renderer, must have been written by the
    // search.
    int madeBy = -1;
    EXPECT_EQ(make(madeBy), nullptr);
    EXPECT_EQ(madeBy, 0);
    EXPECT_EQ(g_asked, (std::vector<int>{kRendererDirect3D11, kRendererDirect3D9}));
}

TEST_F(WindowFallback, ForcedRendererAndForcedScreenModeHaveNoFallback) {
    // Direct3D 11 is marked as well for the second half of the test, where the forced mode must
    // stop after it without going on to Direct3D 9.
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
    // 3 - 1 = 2 samples, where the same setting gives 4 on the normal path.
    EXPECT_EQ(window->antiAliasSamples, 2);
    EXPECT_EQ(static_cast<FakeWindow*>(window.get())->maxFrameRate, 60);
}

}  // namespace
