// The flat's TV set, radio and home computer over a seeded betting game, on a small screen of the
// test's own: it shows the set where the hub does and calls the hub's clicks for three buttons,
// so that the window's events, the pump, GuiManager::update and the set's code all run.
#pragma once

#include <filesystem>
#include <string>

#include "app/gui/buttons.h"
#include "app/gui/sound_bank.h"
#include "screens/retro/flat_tv.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/tellytext.h"
#include "tests/screens/betting_game_window.h"

namespace screentest {

// An id no real screen uses.
inline constexpr ScreenId kFlatTvTestScreen = 77;
inline constexpr std::int32_t kRadioButton = 934, kTvButton = 935, kComputerButton = 936;

inline void flatTvTestSetup() {
    loadFlatResources();
    if (!g_gui) return;
    const std::int32_t x = g_gameWidth - 260;
    g_gui->addTextButton(kRadioButton, x, 120, 200, "RADIO");
    g_gui->addTextButton(kTvButton, x, 180, 200, "TV");
    g_gui->addTextButton(kComputerButton, x, 240, 200, "COMPUTER");
}

inline ScreenId flatTvTestHandle() {
    switch (g_frameInput.button) {
    case kRadioButton: flatRadioClicked(); break;
    case kTvButton: flatTvClicked(); break;
    case kComputerButton: flatComputerClicked(); break;
    default: break;
    }
    drawTvScreen(retroBlinkPhase() != 0);
    if (g_radioOn && ownMusicCount() > 0) playNextOwnTrack();
    return 0;
}

class FlatTvWindow : public BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        registerScreen(kFlatTvTestScreen, {{flatTvTestSetup, flatTvTestHandle, flatBackPressed, true}, screennext::opens, screenbackdrop::paper, keepsItsView});
        g_tvPage = kPageIndex;
        g_tellytext = TellytextPagings{};
        g_flatTv = FlatTvState{};
        g_radioOn = false;
        g_flat.placeState = kVisitIdle;
        resetFlatTv();
        pushScreen(kFlatTvTestScreen);
        frame();
        frame();
        ASSERT_EQ(g_screenId, kFlatTvTestScreen);
    }
    void TearDown() override {
        if (g_gui) {
            stopTvSounds();
            for (int channel : {1, 3, 6, 7}) g_gui->stopChannel(channel);
        }
        g_radioOn = false;
        BettingGameWindow::TearDown();
    }

    static SoundBank& sounds() { return *g_gui->soundBank(); }
    static bool channelPlaying(int channel) { return sounds().isChannelPlaying(channel); }

    // Puts the set on a channel with the TV button, as the player does.
    static void tuneTo(std::int32_t channel) {
        for (int guard = 0; guard < 5 && g_tvChannel != channel; ++guard) ASSERT_TRUE(clickButton(kTvButton));
        ASSERT_EQ(g_tvChannel, channel);
    }

    // The tellytext index's entry k (1..5) and the footer's controls, in canvas pixels.
    static void clickEntry(int k) { clickCanvas(100, 70 + 28 * (k - 1) + 8); }
    static void hoverEntry(int k) { hoverCanvas(100, 70 + 28 * (k - 1) + 8); }
    static void clickMenu() { clickCanvas(50, menuCanvasHeight() - 15); }
    static void clickNext() { clickCanvas(170, menuCanvasHeight() - 15); }
    static void clickPrev() { clickCanvas(300, menuCanvasHeight() - 15); }
    // Moves the pointer off the set, then one frame.
    static void restPointer() {
        pushMouse(g_gameWidth - 20, 20, 0);
        frame();
    }
    static void openPage(int entry) {
        tuneTo(kTvTellytext);
        g_tvPage = kPageIndex;
        restPointer();
        clickEntry(entry);
        restPointer();
    }
};

// A file of the player's music folder for the length of a test.
class OwnMusicFile {
public:
    explicit OwnMusicFile(const std::string& name, bool folder = false) {
        path_ = std::filesystem::path(KMiscTools::getExecutableFolder()) / "audio/mymusic" / name;
        if (folder) {
            std::filesystem::create_directories(path_);
        } else {
            std::filesystem::copy_file(std::filesystem::path(KMiscTools::getExecutableFolder()) / "audio/music/s2.ogg", path_,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    ~OwnMusicFile() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OwnMusicFile(const OwnMusicFile&) = delete;
    OwnMusicFile& operator=(const OwnMusicFile&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace screentest
