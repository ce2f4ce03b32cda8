// The race view (screen 900) in a trainer's game on a Direct3D game window (Direct3D 9 unless a
// test asks for Direct3D 11), driven through the window's events on a clock of the test's own: the
// next race of the day made current, entered as the race-day bar enters it and run frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/general_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "app/screen_services.h"
#include "framework/core/KClockRate.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D9.h"
#include "tests/framework/graphics_d3d11_support.h"
#include "commentary/commentary.h"
#include "commentary/silent_speech.h"
#include "race3d/sound/race_crowd_audio.h"
#include "app/menu_bar.h"
#include "facade/race_day_block.h"
#include "model/core/random.h"
#include "race3d/view/race_view.h"
#include "tests/screens/stable_yard_window.h"
#include "tests/support/required_data.h"

namespace raceviewtest {

using namespace screentest;

// The view's state as a new one; the shop's television frame that the screens lent is kept.
inline void freshRaceView() {
    RaceViewResources& v = raceView();
    bool (*const tvRaceShowFrame)(bool) = v.tvRaceShowFrame;
    v = RaceViewResources{};
    v.tvRaceShowFrame = tvRaceShowFrame;
}

// The race's 3D scene draws on a Direct3D device: the program's game window is made on this
// renderer, whatever renderer the test data folder asks for. Set it before the window is made
// (gameWindowOn makes the window again when it differs).
inline int g_gameWindowRenderer = kRendererDirect3D9;
inline KWindow* gameWindowFor(int, bool wantDepthBuffer) { return createKWindow(g_gameWindowRenderer, wantDepthBuffer); }
inline const bool g_gameWindowFactory = (g_windowFactory = gameWindowFor, true);

// The program's game window on that renderer: the one open, or a new one in its place (the
// race view's pictures freed first, while their device still lives). False without a window.
inline bool gameWindowOn(int renderer) {
    if (g_gui && g_gameWindowRenderer == renderer) return true;
    g_gameWindowRenderer = renderer;
    if (!g_gui) return false;
    freshRaceView();
    // The GUI leaves its window be; the window class is free again only once the window is gone.
    KWindow* const old = g_gui->window();
    testsupport::closeGuiWindow();
    delete old;
    g_gameWindow = nullptr;
    return testsupport::openGuiWindow({"gfx/misc/panlong1.png"});
}

// Pixels of the game area of the back buffer, 32 bits each (the renderer's channel order: the
// checks below treat the three colour channels alike).
struct Picture {
    KImage image;
    int width = 0, height = 0;
    bool grab() {
        KWindow* shown = g_gui->window();
        auto* window = dynamic_cast<KWindowD3D9*>(shown);
        const bool read = window ? window->getBackBufferAsImage(g_gameWidth, g_gameHeight, image)
                                 : shown && graphicstest::readD3D11BackBuffer(*shown, image);
        if (!read) return false;
        width = image.getWidth();
        height = image.getHeight();
        return image.getPixels() != nullptr;
    }
    std::uint32_t at(int x, int y) const { return image.getPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    // The share of the rectangle's pixels that differ from the other picture's.
    double differs(const Picture& other, int x0, int y0, int x1, int y1) const {
        int changed = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++all)
                if ((at(x, y) & 0xFFFFFFu) != (other.at(x, y) & 0xFFFFFFu)) ++changed;
        return all ? static_cast<double>(changed) / all : 0.0;
    }
    // The share of the rectangle's pixels that are (nearly) black.
    double black(int x0, int y0, int x1, int y1) const {
        int dark = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++all) {
                const std::uint32_t p = at(x, y);
                if (((p >> 16) & 0xFF) < 12 && ((p >> 8) & 0xFF) < 12 && (p & 0xFF) < 12) ++dark;
            }
        return all ? static_cast<double>(dark) / all : 0.0;
    }
};

// A game window on Direct3D 11 for a test of its own. The 3D engine keeps the renderer it was
// first set up on for the whole run, so such a test runs alone in its process (as ctest runs every
// test) and is skipped beside others. The caller checks IsSkipped() and HasFatalFailure().
inline void useDirect3D11Window() {
    if (!g_gui) return;
    if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
        GTEST_SKIP() << "runs alone: the 3D engine keeps the renderer it was first set up on";
    if (!graphicstest::InProgramFolder::shadersPresent())
        CORVANEL_SKIP_WITHOUT_DATA() << "the Direct3D 11 shader files are made by the build";
    ASSERT_TRUE(gameWindowOn(kRendererDirect3D11));
    ASSERT_NE(dynamic_cast<KWindowD3D11*>(g_gui->window()), nullptr);
}

// The race view's clock. The framework's clock is held beside it and stepped with it, so that the
// 3D engine's frame time (the runners' blending and spacing, the camera, the commentary) is the
// race time a frame stepped, never the real time the machine took to draw it.
inline std::uint32_t g_testMs = 50000;
inline std::uint32_t testClock() { return g_testMs; }
inline bool g_frameworkClockHeld = false;
inline void holdFrameworkClock(bool hold) {
    if (hold) kHoldClock();
    else kSetClockRate(1);
    g_frameworkClockHeld = hold;
}
inline void stepTestClock(std::uint32_t ms) {
    g_testMs += ms;
    if (g_frameworkClockHeld) kAdvanceClock(ms);
}

constexpr std::uint32_t kFrameMs = 100;
// Frames for a test that looks at stages, places and results rather than at motion: several to
// a stage still, so no stage passes unseen, and a fifth of the frames to draw.
constexpr std::uint32_t kLongFrameMs = 500;
constexpr int kMostFrames = 4000;
constexpr unsigned kSeed = 4242;

using Placings = std::array<std::uint8_t, kBlockResultBytes>;

// What the speech thread was handed to say, in order.
struct SpokenTexts {
    std::mutex lock;
    std::vector<std::string> texts;
    std::vector<std::string> copy() {
        const std::lock_guard<std::mutex> hold(lock);
        return texts;
    }
};
inline SpokenTexts g_spoken;

class RecordingSpeechSynth : public SilentSpeechSynth {
public:
    bool speak(const char* text, SpeechAudio& out) override {
        {
            const std::lock_guard<std::mutex> hold(g_spoken.lock);
            g_spoken.texts.emplace_back(text);
        }
        return SilentSpeechSynth::speak(text, out);
    }
};

inline bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The crowd cues the race asked for, by kind.
class CrowdCueRecorder : public cCrowdSoundOutput {
public:
    void playCue(int, int kind, int, float, float, float) override { kinds.push_back(kind); }
    bool isCuePlaying(int kind) override { return !kinds.empty() && kinds.back() == kind; }
    bool isBusy() override { return false; }
    void stopAll() override {}
    void setCommentaryVolume(int) override {}
    void resetVolumes() override {}
    void setEmitter(int, float, float, float) override {}
    std::vector<int> kinds;
};

// Screen 900 driven through the window's events on the test's clock, over the game fixture Game
// (a screen-window fixture that starts a game).
template <class Game>
class RaceViewDriver : public Game {
protected:
    // The commentator speaks through a synthesiser that notes what it was given.
    static void useRecordingSpeech() {
        setSpeechBackend({[] { return std::make_unique<RecordingSpeechSynth>(); },
                          [] { return std::make_unique<SilentSpeechSink>(); }, ""});
    }
    // Races shown in 3D, the view's state as a new one, on the test's clock.
    void resetView() {
        g_appSettings.raceGraphicsSwitch = 1;
        saved_ = raceView().tvRaceShowFrame;
        freshRaceView();
        raceView().clockSource = testClock;
    }
    void noteRace() { GameFacade::currentRaceIndices(meeting_, race_); }
    Placings placings() const {
        Placings p{};
        const auto& r = dayView().meetings[meeting_].results[race_];
        std::copy(std::begin(r), std::end(r), p.begin());
        return p;
    }
    // One frame as the main loop runs it; a screenshot in the test programs' folder. A Direct3D 11
    // window writes none of its own: its back buffer is read through the layer.
    static void frame(const std::string& screenshot = {}) {
        if (screenshot.empty() || dynamic_cast<KWindowD3D11*>(g_gui->window()) == nullptr) {
            ScreenWindow::frame(screenshot);
            return;
        }
        g_gui->window()->processEvents();
        screenFrame();
        g_renderTarget.endIfActive();
        Picture shot;
        EXPECT_TRUE(shot.grab() && graphicstest::savePng(shot.image, (fs::path(KMiscTools::getExecutableFolder()) / screenshot).string()))
            << screenshot;
        g_gui->window()->flipBackBuffer(false);
    }
    static void tick(std::uint32_t ms = kFrameMs) {
        stepTestClock(ms);
        frame();
    }
    // A key pressed and released; the release is the typed key, as the game's window callback
    // leaves it.
    static void pressKey(SDL_Scancode code, SDL_Keycode sym, int index) {
        ScreenWindow::key(code, sym, true);
        g_lastReleasedKey = index;
        ScreenWindow::key(code, sym, false);
    }
    static void space() { pressKey(SDL_SCANCODE_SPACE, SDLK_SPACE, 4); }
    static void escape() { pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 24); }
    static void tab() { pressKey(SDL_SCANCODE_TAB, SDLK_TAB, 23); }
    static const RaceState& state() { return raceView().state; }
    // Frames of ms on the test's clock until done; a test that looks only at the end takes longer
    // steps, and draws fewer frames.
    static void runUntil(bool (*done)(), std::uint32_t ms = kFrameMs) {
        for (int i = 0; i < kMostFrames && !done(); ++i) tick(ms);
    }
    static void runToStage(int stage, std::uint32_t ms = kFrameMs) {
        for (int i = 0; i < kMostFrames && state().currentStage < stage && state().raceOver == 0; ++i) tick(ms);
    }
    // The race run in view to its result, pictured in its last stage as the leaders near the line;
    // false when no such frame came.
    static bool runToFinish(const std::string& screenshot, std::uint32_t ms = kFrameMs) {
        bool shotTaken = false;
        for (int i = 0; i < kMostFrames && raceView().resultsStored == 0; ++i) {
            tick(ms);
            const int leader = state().leader;
            if (!shotTaken && raceView().resultsStored == 0 && leader > 0 && state().progress[static_cast<std::size_t>(leader)] > 96.0) {
                frame(screenshot);
                shotTaken = true;
            }
        }
        return shotTaken;
    }
    // H typed: the runner list is hidden, or shown again.
    static void toggleRunnerList() {
        ScreenWindow::key(SDL_SCANCODE_H, SDLK_h, true);
        frame();
        ScreenWindow::key(SDL_SCANCODE_H, SDLK_h, false);
        frame();
    }

    std::int32_t meeting_ = 0, race_ = 0;
    bool (*saved_)(bool) = nullptr;
};

class RaceViewWindow : public RaceViewDriver<StableYardWindow> {
protected:
    void SetUp() override {
        holdFrameworkClock(true);
        useRecordingSpeech();
        seedRandom(kSeed);
        holdSeed(true);
        StableYardWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        resetView();
        ASSERT_TRUE(makeNextRaceCurrent());
        noteRace();
    }
    void TearDown() override {
        holdSeed(false);
        raceView().clockSource = nullptr;
        GameFacade::setGallopsMode(false);
        g_generalSettings.setByte(GeneralSettings::kCrowdSoundOption, 0);
        StableYardWindow::TearDown();
        holdFrameworkClock(false);
    }
    // The current race computed without the view; then the same seeded game afresh, with the
    // race current and not yet run.
    Placings unseenThenAfresh() {
        runRaceUnseen();
        const Placings unseen = placings();
        EXPECT_NE(unseen[0], 0) << "the unseen run stored a winner";
        endGame();
        seedRandom(kSeed);
        StableYardWindow::SetUp();
        g_appSettings.raceGraphicsSwitch = 1;
        raceView().clockSource = testClock;
        EXPECT_TRUE(makeNextRaceCurrent());
        noteRace();
        EXPECT_EQ(placings(), Placings{}) << "the race has not run in this game";
        return unseen;
    }
    // Screen 900 entered as the race-day bar enters it, through the pre-race phase to the off.
    static void enterAndStart() {
        ASSERT_TRUE(screenServices().startLiveRace());
        frame();
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        ASSERT_EQ(raceView().viewPhase, kViewPreRace);
        space();
        ASSERT_EQ(raceView().viewPhase, kViewRacing);
        for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
        ASSERT_EQ(raceView().raceStarted, 1);
    }
};

}  // namespace raceviewtest
