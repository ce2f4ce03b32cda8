// The race view (screen 900) in a trainer's game on a Direct3D 9 game window, driven through the
// window's events on a clock of the test's own: the next race of the day made current, entered as
// the race-day bar enters it and run frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/gui/display_setup.h"
#include "commentary/commentary.h"
#include "commentary/silent_speech.h"
#include "race3d/sound/race_crowd_audio.h"
#include "app/menu_bar.h"
#include "facade/race_day_block.h"
#include "model/core/random.h"
#include "race3d/view/race_view.h"
#include "tests/screens/stable_yard_window.h"

namespace raceviewtest {

using namespace screentest;

// The race's 3D scene draws on a Direct3D device: the program's game window is a Direct3D 9
// one, whatever renderer the test data folder asks for.
inline KWindow* direct3D9Window(int, bool wantDepthBuffer) { return createKWindow(kRendererDirect3D9, wantDepthBuffer); }
inline const bool g_direct3D9Window = (g_windowFactory = direct3D9Window, true);

inline std::uint32_t g_testMs = 50000;
inline std::uint32_t testClock() { return g_testMs; }

constexpr std::uint32_t kFrameMs = 100;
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

class RaceViewWindow : public StableYardWindow {
protected:
    void SetUp() override {
        // The commentator speaks through a synthesiser that notes what it was given.
        setSpeechBackend({[] { return std::make_unique<RecordingSpeechSynth>(); },
                          [] { return std::make_unique<SilentSpeechSink>(); }, ""});
        seedRandom(kSeed);
        holdSeed(true);
        StableYardWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_appSettings.raceGraphicsSwitch = 1;
        RaceViewResources& v = raceView();
        saved_ = v.tvRaceShowFrame;
        v = RaceViewResources{};
        v.tvRaceShowFrame = saved_;
        v.clockSource = testClock;
        ASSERT_TRUE(makeNextRaceCurrent());
        noteRace();
    }
    void TearDown() override {
        holdSeed(false);
        raceView().clockSource = nullptr;
        GameFacade::setGallopsMode(false);
        StableYardWindow::TearDown();
    }
    void noteRace() { GameFacade::currentRaceIndices(meeting_, race_); }
    Placings placings() const {
        Placings p{};
        const auto& r = dayView().meetings[meeting_].results[race_];
        std::copy(std::begin(r), std::end(r), p.begin());
        return p;
    }
    static void tick(std::uint32_t ms = kFrameMs) {
        g_testMs += ms;
        frame();
    }
    // A key pressed and released; the release is the typed key, as the game's window callback
    // leaves it.
    static void pressKey(SDL_Scancode code, SDL_Keycode sym, int index) {
        key(code, sym, true);
        g_lastReleasedKey = index;
        key(code, sym, false);
    }
    static void space() { pressKey(SDL_SCANCODE_SPACE, SDLK_SPACE, 4); }
    static void escape() { pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 24); }
    static void tab() { pressKey(SDL_SCANCODE_TAB, SDLK_TAB, 23); }
    static const RaceState& state() { return raceView().state; }
    // Screen 900 entered as the race-day bar enters it, through the pre-race phase to the off.
    static void enterAndStart() {
        ASSERT_TRUE(g_menuBarHooks.startLiveRace && g_menuBarHooks.startLiveRace());
        frame();
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        ASSERT_EQ(raceView().viewPhase, kViewPreRace);
        space();
        ASSERT_EQ(raceView().viewPhase, kViewRacing);
        for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
        ASSERT_EQ(raceView().raceStarted, 1);
    }
    static void runUntil(bool (*done)()) {
        for (int i = 0; i < kMostFrames && !done(); ++i) tick();
    }
    static void runToStage(int stage) {
        for (int i = 0; i < kMostFrames && state().currentStage < stage && state().raceOver == 0; ++i) tick();
    }

    std::int32_t meeting_ = 0, race_ = 0;
    bool (*saved_)(bool) = nullptr;
};

}  // namespace raceviewtest
