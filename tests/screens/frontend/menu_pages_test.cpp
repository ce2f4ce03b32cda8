// The main menu's information, high-score, options and screen-modes pages in a real window,
// driven by mouse events through the window's pump: what each click changes, that a held button
// acts once, and a screenshot of each page for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/display_setup.h"
#include "app/steam/steam_record.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/info_pages.h"
#include "screens/frontend/screen_modes_page.h"
#include "tests/platform/scoped_env.h"
#include "tests/screens/menu_page_window.h"

namespace {

using screentest::MenuPageWindow;

// The bottom row's controls: their middle in canvas pixels.
constexpr std::int32_t kBackX = 50, kPrevX = 170, kNextX = 300;

class InformationPage : public MenuPageWindow {};

TEST_F(InformationPage, NextAndPrevMoveOnePagePerPress) {
    g_infoPageNumber = 1;
    g_infoNavLatch = 0;
    showPage(kMenuInformation);
    frame("menu_information_1.png");
    const std::int32_t y = canvasHeight() - 15;
    // Held down over NEXT: one page, however many frames.
    pointAt(kNextX, y);
    pointAt(kNextX, y, SDL_MOUSEBUTTONDOWN);
    for (int i = 0; i < 5; ++i) pointAt(kNextX, y);
    EXPECT_EQ(g_infoPageNumber, 2);
    // Let go over NEXT, press again: the next page, the last one, which has no NEXT.
    pointAt(kNextX, y, SDL_MOUSEBUTTONUP);
    pointAt(kNextX, y, SDL_MOUSEBUTTONDOWN);
    pointAt(kNextX, y);
    EXPECT_EQ(g_infoPageNumber, 3);
    pointAt(kNextX, y, SDL_MOUSEBUTTONUP);
    clickCanvas(kNextX, y);
    EXPECT_EQ(g_infoPageNumber, 3);
    frame("menu_information_3.png");
    // Let go elsewhere and the latch stays until the pointer rests on PREV with the button up.
    clickCanvas(kPrevX, y);
    EXPECT_EQ(g_infoPageNumber, 2);
    clickCanvas(kPrevX, y);
    EXPECT_EQ(g_infoPageNumber, 1);
    clickCanvas(kPrevX, y);   // page 1 has no PREV
    EXPECT_EQ(g_infoPageNumber, 1);
    EXPECT_EQ(g_menuPage, kMenuInformation);
    // BACK goes to the attract page.
    holdAttractPage();
    clickCanvas(kBackX, y);
    EXPECT_EQ(g_menuPage, kMenuAttract);
}

// A press another page already took does not go on to this page's BACK; a press of its own does.
TEST_F(InformationPage, BackTakesOnlyAPressThatStartsOnIt) {
    g_menuPage = kMenuInformation;
    g_mouseClickLatch = 1;   // a press another page already took
    pointAt(kBackX, canvasHeight() - 15, SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(g_menuPage, kMenuInformation);
    pointAt(kBackX, canvasHeight() - 15, SDL_MOUSEBUTTONUP);
    holdAttractPage();
    clickCanvas(kBackX, canvasHeight() - 15);
    EXPECT_EQ(g_menuPage, kMenuAttract);
}

class HighScorePage : public MenuPageWindow {
protected:
    void TearDown() override {
        g_steamRecord.shutDown();
        MenuPageWindow::TearDown();
    }
};

TEST_F(HighScorePage, NoServiceNoHighScores) {
    g_steamRecord.shutDown();
    EXPECT_EQ(g_gui->leaderboardEntryCount(), 0);
    EXPECT_TRUE(highScoreRows().empty());
    showPage(kMenuHighScores);
    frame("menu_high_scores_none.png");
    holdAttractPage();
    clickCanvas(kBackX, canvasHeight() - 15);
    EXPECT_EQ(g_menuPage, kMenuAttract);
}

TEST_F(HighScorePage, TenEntriesShowTheFirstSevenWithThePlayerMarked) {
    testsupport::ScopedEnv env;
    env.set("USER", "login-name");
    std::string store = "corvanel-achievements 1\n";
    for (int i = 1; i <= 15; ++i)
        store += "L kvln_survivors " + std::to_string(500 + i) + " " + std::to_string(i * 10) + " Rival " + std::to_string(i) + "\n";
    testsupport::writeFile(dir.file("achievements.db"), store);
    g_steamRecord.shutDown();
    g_steamRecord.start(dir.file("achievements.db").string());
    // The score goes under the player's name as the game knows it, not the login's.
    g_steamRecord.usePlayerName("Corvanel Player");
    g_steamRecord.runCallbacks();
    g_steamRecord.runCallbacks();
    ASSERT_TRUE(g_steamRecord.uploadScore(75));
    g_steamRecord.runCallbacks();
    g_gui->downloadLeaderboard();
    g_steamRecord.runCallbacks();
    ASSERT_EQ(g_gui->leaderboardEntryCount(), 10);

    const std::vector<HighScoreRow> rows = highScoreRows();
    ASSERT_EQ(rows.size(), 7u);
    std::int32_t score = 0, rank = 0;
    EXPECT_EQ(rows[0].name, g_gui->leaderboardEntry(1, score, rank));
    EXPECT_EQ(rows[0].rank, rank);
    EXPECT_EQ(rows[0].score, score);
    int players = 0;
    for (const HighScoreRow& row : rows) {
        EXPECT_EQ(row.player, row.name == "Corvanel Player") << row.name;
        players += row.player ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(g_gui->leaderboardEntry(11, score, rank), "");
    showPage(kMenuHighScores);
    frame("menu_high_scores.png");
}

class OptionsPage : public MenuPageWindow {
protected:
    // The middle of a row's hover band.
    static std::int32_t rowY(int row) { return 67 + 31 * (row - 1) + 11; }
    static void clickRow(int row) { clickCanvas(200, rowY(row)); }
};

TEST_F(OptionsPage, RowsCycleTheirSettings) {
    g_firstRun = 0;
    showPage(kMenuOptions);
    frame("menu_options.png");
    // Weight: stones and pounds, pounds, kilograms, then stones and pounds again.
    for (std::uint8_t expected : {1, 2, 0, 1}) {
        clickRow(4);
        EXPECT_EQ(g_generalSettings.getByte(flowsettings::kWeightUnitByte), expected);
    }
    const struct Toggle {
        int row;
        std::size_t offset;
    } toggles[] = {{2, flowsettings::kMetresByte}, {3, flowsettings::kDecimalOddsByte}};
    for (const Toggle& t : toggles) {
        clickRow(t.row);
        EXPECT_EQ(g_generalSettings.getByte(t.offset), 1) << t.row;
        clickRow(t.row);
        EXPECT_EQ(g_generalSettings.getByte(t.offset), 0) << t.row;
    }
    clickRow(5);
    EXPECT_EQ(g_appSettings.flatulenceOff, 1);
    EXPECT_EQ(encodeSettings(g_appSettings)[65], 1);   // a bd.i byte
    clickRow(5);
    EXPECT_EQ(g_appSettings.flatulenceOff, 0);
    // A press held across the rows acts on the first only.
    pointAt(200, rowY(2), SDL_MOUSEBUTTONDOWN);
    pointAt(200, rowY(3));
    pointAt(200, rowY(4));
    pointAt(200, rowY(4), SDL_MOUSEBUTTONUP);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kMetresByte), 1);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kDecimalOddsByte), 0);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kWeightUnitByte), 1);

    // Resetting the tutorial marks a first run: rows 5 and 6 go at once.
    clickRow(6);
    EXPECT_EQ(g_firstRun, 1);
    clickRow(5);
    EXPECT_EQ(g_appSettings.flatulenceOff, 0);
    frame("menu_options_first_run.png");
    // Screen modes, and BACK to the attract page.
    clickRow(1);
    EXPECT_EQ(g_menuPage, kMenuScreenModes);
    showPage(kMenuOptions);
    holdAttractPage();
    clickCanvas(50, canvasHeight() - 15);
    EXPECT_EQ(g_menuPage, kMenuAttract);
    g_firstRun = 0;
}

// Row 7 turns the race crowd's own cues on and off; the race view takes the setting as a race
// shown in 3D is entered, and its label says which it is.
TEST_F(OptionsPage, TheCrowdSoundsRowTogglesTheCrowdsOwnCues) {
    g_firstRun = 0;
    g_generalSettings.setByte(GeneralSettings::kCrowdSoundOption, 0);
    showPage(kMenuOptions);
    clickRow(7);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kCrowdSoundOption), 1);
    frame("menu_options_crowd_on.png");
    clickRow(7);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kCrowdSoundOption), 0);
    // Not offered on a first run, like the joke sounds and the tutorial's reset.
    g_firstRun = 1;
    clickRow(7);
    EXPECT_EQ(g_generalSettings.getByte(GeneralSettings::kCrowdSoundOption), 0);
    g_firstRun = 0;
}

TEST_F(OptionsPage, FirstRunShowsFourRows) {
    g_firstRun = 1;
    showPage(kMenuOptions);
    clickRow(5);
    clickRow(6);
    EXPECT_EQ(g_appSettings.flatulenceOff, 0);
    clickRow(4);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kWeightUnitByte), 1);
    g_firstRun = 0;
}

class ScreenModesPage : public MenuPageWindow {
protected:
    void SetUp() override {
        saved_ = g_displayModes;
        MenuPageWindow::SetUp();
        g_pendingScreenMode = 0;
        g_pendingFullScreen = 0;
        g_screenModeChanged = 0;
    }
    void TearDown() override {
        g_displayModes = saved_;
        g_pendingScreenMode = 0;
        g_pendingFullScreen = 0;
        g_screenModeChanged = 0;
        MenuPageWindow::TearDown();
    }
    static std::int32_t modeRowY(int k) { return kScreenModeFirstRowY + kScreenModeRowGap * k + 10; }
    static void clickMode(int k) { clickCanvas(60, modeRowY(k)); }
    static void clickFullScreen() { clickCanvas(40, canvasHeight() - 45); }
    static void clickRestart() { clickCanvas(canvasWidth() / 2, canvasHeight() - 8); }
    DisplayModeList saved_;
};

TEST_F(ScreenModesPage, RowsListTheRecommendedModesAndTheWidest) {
    g_displayModes.initFrom({{1024, 768}, {1152, 864}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}, 2560, 1440);
    EXPECT_EQ(screenModeRows(), (std::vector<int>{1, 3, 5, 6}));
    g_displayModes.initFrom({{1152, 864}, {1600, 900}, {1280, 720}}, 1920, 1080);   // fewer than three: all
    EXPECT_EQ(screenModeRows(), (std::vector<int>{1, 2, 3}));
    g_displayModes.initFrom({}, 1920, 1080);
    EXPECT_TRUE(screenModeRows().empty());
}

TEST_F(ScreenModesPage, DesktopSizedModeForcesFullScreenAndRestartQuits) {
    g_displayModes.initFrom({{1024, 768}, {1280, 720}, {1920, 1080}}, 1920, 1080);
    g_appSettings.displayMode = 2;
    g_appSettings.fullScreen = 0;
    g_appSettings.noDirect3D11 = 1;
    showPage(kMenuScreenModes);
    frame("menu_screen_modes.png");
    // Nothing chosen yet: no restart to click.
    clickRestart();
    EXPECT_EQ(g_screenId, kScreenMainMenu);

    // The desktop's own size cannot be a window.
    clickMode(2);
    EXPECT_EQ(g_appSettings.displayMode, 3u);
    EXPECT_EQ(g_pendingScreenMode, 3);
    EXPECT_EQ(g_appSettings.fullScreen, 1);
    EXPECT_EQ(g_pendingFullScreen, 1);
    EXPECT_EQ(g_screenModeChanged, 1);
    g_screenModeChanged = 0;
    clickFullScreen();
    EXPECT_EQ(g_appSettings.fullScreen, 1);
    EXPECT_EQ(g_pendingFullScreen, 1);
    EXPECT_EQ(g_screenModeChanged, 0);   // refused: no change recorded

    // A smaller mode keeps full screen as shown, and may then become a window.
    clickMode(0);
    EXPECT_EQ(g_appSettings.displayMode, 1u);
    EXPECT_EQ(g_pendingFullScreen, 1);
    clickFullScreen();
    EXPECT_EQ(g_appSettings.fullScreen, 0);
    EXPECT_EQ(g_pendingFullScreen, 0);

    // The renderer: DX11, then DX9 again.
    const std::int32_t a = canvasWidth() / 2;
    clickCanvas(a + 100, canvasHeight() - 45);
    EXPECT_EQ(g_appSettings.noDirect3D11, 0);
    clickCanvas(a + 10, canvasHeight() - 45);
    EXPECT_EQ(g_appSettings.noDirect3D11, 1);
    frame("menu_screen_modes_changed.png");

    // BACK returns to the options page, and stays there while the button is held over the
    // options page's own BACK, which lies under the same point.
    pointAt(40, canvasHeight() - 20, SDL_MOUSEBUTTONDOWN);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(g_menuPage, kMenuOptions);
    pointAt(40, canvasHeight() - 20, SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_menuPage, kMenuOptions);
    frame("menu_screen_modes_back.png");

    // RESTART TO APPLY quits the program; the quit step stores the mode.
    showPage(kMenuScreenModes);
    clickRestart();
    EXPECT_EQ(g_screenId, kScreenQuit);
    g_appSettings.displayMode = 0;
    g_appSettings.fullScreen = 1;
    storePendingScreenMode();
    EXPECT_EQ(g_appSettings.displayMode, 1u);
    EXPECT_EQ(g_appSettings.fullScreen, 0);
}

// A mode chosen while the game runs full screen keeps full screen at the next start: the quit
// step stores the flag the page shows with the mode.
TEST_F(ScreenModesPage, ASmallerModeKeepsTheFullScreenItShows) {
    g_displayModes.initFrom({{1024, 768}, {1280, 720}, {1920, 1080}}, 1920, 1080);
    g_appSettings.displayMode = 3;
    g_appSettings.fullScreen = 1;
    showPage(kMenuScreenModes);
    clickMode(1);
    EXPECT_EQ(g_pendingScreenMode, 2);
    EXPECT_EQ(g_appSettings.fullScreen, 1);
    storePendingScreenMode();
    EXPECT_EQ(g_appSettings.displayMode, 2u);
    EXPECT_EQ(g_appSettings.fullScreen, 1);
}

}  // namespace
