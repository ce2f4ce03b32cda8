// The screen state machine: setup and handler passes, Back through the history, back to start,
// and quitting from the main menu. The GUI is made without a window, so nothing is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/my_game.h"
#include "app/screen_flow.h"
#include "app/gui/mouse_cursor.h"
#include "framework/window/KEvent.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "support/temp_dir.h"
#include "tests/app/stand_in_menu.h"

namespace {

// A screen that takes Back while its page is above the first.
int g_standInPage = 1;
int g_standInHandled = 0;
bool standInBack() {
    if (g_standInPage <= 1) return false;
    --g_standInPage;
    return true;
}
void standInSetup() {}
ScreenId standInHandle() {
    ++g_standInHandled;
    return kResultStay;
}

class ScreenFlow : public ::testing::Test {
protected:
    static KWindow* noWindow(int, bool) { return nullptr; }
    static void SetUpTestSuite() {
        g_windowFactory = noWindow;
        g_gui = new GuiManager();
        g_windowFactory = createKWindow;
        testsupport::registerStandInMenu();
    }
    static void TearDownTestSuite() {
        delete g_gui;
        g_gui = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(g_gui, nullptr);
        EXPECT_EQ(g_gui->window(), nullptr);
        std::filesystem::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_gui->clearHistory();
        g_screenId = kScreenMainMenu;
        g_redraw = 0;
        g_screenState = ScreenState{};
    }
    static void click(std::int32_t button) {
        g_frameInput = FrameInput{};
        g_frameInput.button = button;
        handleScreen();
    }
    testsupport::TempDir dir;
};

TEST_F(ScreenFlow, SetupPassRunsAloneAndHoldsTheNextFrameInput) {
    setScreen(kScreenMainMenu);
    EXPECT_EQ(g_redraw, 1);
    EXPECT_FALSE(screenFrame());
    EXPECT_EQ(g_redraw, 0);
    EXPECT_EQ(g_inputHold, 1);   // set by the setup pass, so no click reaches the new screen
    EXPECT_NE(g_gui->findButton(5), nullptr);
    EXPECT_FALSE(screenFrame());
    EXPECT_EQ(g_inputHold, 0);   // the handler pass of the following frame clears it
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

TEST_F(ScreenFlow, BackReturnsThroughThePushedScreensWithTheirState) {
    click(220);   // how to play: pushed
    EXPECT_EQ(g_screenId, 55);
    EXPECT_EQ(g_gui->history().count(), 1);
    g_screenState.selection[0] = 42;
    pushScreen(4);
    g_screenState.selection[0] = 7;
    pushScreen(8);
    EXPECT_EQ(g_gui->history().count(), 3);
    click(kButtonBack);
    EXPECT_EQ(g_screenId, 4);
    EXPECT_EQ(g_screenState.selection[0], 7);
    EXPECT_EQ(g_redraw, 1);
    click(kButtonBack);
    EXPECT_EQ(g_screenId, 55);
    EXPECT_EQ(g_screenState.selection[0], 42);
    click(kButtonBack);
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    click(kButtonBack);   // an empty history: nothing changes
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

TEST_F(ScreenFlow, AScreenTakesBackFirstAndStaysWhileItHasPagesToGoBack) {
    registerScreen(kScreenPromo, {{standInSetup, standInHandle, standInBack}, screennext::opens, screenbackdrop::frontEnd, keepsItsView});
    pushScreen(kScreenPromo);
    g_standInPage = 3;
    g_standInHandled = 0;
    for (int expected : {2, 1}) {
        click(kButtonBack);
        EXPECT_EQ(g_screenId, kScreenPromo);
        EXPECT_EQ(g_standInPage, expected);
        EXPECT_EQ(g_gui->history().count(), 1);
        EXPECT_EQ(g_standInHandled, 0);   // a Back it took is the whole frame
    }
    g_frameInput = FrameInput{};
    g_frameInput.key = kKeyBack;   // the Escape key: the screen has nothing left, so the history's Back
    handleScreen();
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_EQ(g_gui->history().count(), 0);
}

TEST_F(ScreenFlow, BackToStartLeavesTheOldestEntry) {
    pushScreen(55);
    pushScreen(4);
    pushScreen(8);
    click(kButtonToStart);
    EXPECT_EQ(g_screenId, 55);   // the screen just above the oldest entry
    EXPECT_EQ(g_gui->history().count(), 1);
    EXPECT_EQ(g_gui->history().oldest(), kScreenMainMenu);
}

TEST_F(ScreenFlow, SetScreensAndQuittingFromTheMainMenu) {
    click(63);   // the betting shop is set, not pushed
    EXPECT_EQ(g_screenId, 63);
    EXPECT_EQ(g_gui->history().count(), 0);
    click(kButtonBack);   // nothing to go back to: the page's own Back leads to the main menu
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    click(5);   // the menu stays with its quit button: the settings are saved and the program quits
    EXPECT_EQ(g_screenId, kScreenQuit);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saves" / "genset.idx"));
}

TEST_F(ScreenFlow, NewsTickerOnlyOnTheMenuScreens) {
    setScreen(kScreenMainMenu);
    EXPECT_EQ(g_newsTickerAllowed, 1);
    setScreen(63);
    EXPECT_EQ(g_newsTickerAllowed, 0);
}

TEST_F(ScreenFlow, WindowEventsRebuildTheScreenAndStoreReleasedKeys) {
    KEvent event;
    event.type = kEventActivated;
    for (ScreenId quiet : {kScreenTitle, kScreenSplash, kScreenRaceView}) {
        g_screenId = quiet;
        g_redraw = 0;
        EXPECT_TRUE(onWindowEvent(&event));
        EXPECT_EQ(g_redraw, 0) << quiet;
    }
    g_screenId = kScreenMainMenu;
    EXPECT_TRUE(onWindowEvent(&event));
    EXPECT_EQ(g_redraw, 1);
    event.type = kEventDeactivated;
    EXPECT_TRUE(onWindowEvent(&event));
    event.type = kEventKeyUp;
    event.virtualKey = 0x1B;   // Escape
    g_lastReleasedKey = 100;
    EXPECT_TRUE(onWindowEvent(&event));
    EXPECT_NE(g_lastReleasedKey, 100);
}

}  // namespace
