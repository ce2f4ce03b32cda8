// The main menu through the real event path: the attract page, the list after two seconds, the
// click latch, Back on the pages, quitting, and the road into a game (new game, the confirmation
// with a saved game, continue and its refusals, a damaged save restored from its backup).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "facade/save_slots.h"
#include "facade/views/horse_view.h"
#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/main_menu_handler.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"
#include "screens/frontend/screen_modes_page.h"
#include "screens/frontend/title_screens.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/main_menu_window.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/held_clock.h"

namespace {

namespace fs = std::filesystem;
using screentest::MainMenuWindow;

TEST_F(MainMenuWindow, TheAttractPageTurnsIntoTheListAfterTwoSeconds) {
    {
        // Held and stepped at the frames' pace, the clock stays well within the two seconds
        // however slowly the machine draws, and the picture is of the attract page.
        const testsupport::HeldClock clock;
        openMenu();
        EXPECT_EQ(g_screenId, kScreenMainMenu);
        EXPECT_EQ(g_menuPage, kMenuAttract);
        constexpr auto kFrame = static_cast<std::uint32_t>(kFrameWaitMilliseconds);
        clock.step(kFrame);
        frame();
        EXPECT_EQ(g_menuPage, kMenuAttract);   // well within the two seconds
        for (int i = 0; i < 30; ++i) {
            clock.step(kFrame);
            frame();
        }
        frame("main_menu_attract.png");
        EXPECT_EQ(g_menuPage, kMenuAttract);
    }
    g_menuStartTime = KMiscTools::getMilliseconds() - kAttractMilliseconds - 1;
    frame();
    EXPECT_EQ(g_menuPage, kMenuList);
    hoverItem(2);
    frame("main_menu_list.png");
    EXPECT_EQ(g_menuPage, kMenuList);
}

// Left alone the menu draws only the frames its motion needs: the fade-in every frame, the attract
// page's noise a fresh picture at a steady pace, the screen-modes page with its blink, the list
// (which does not blink) not at all; the pointer moving draws at once.
TEST_F(MainMenuWindow, TheMenuLeftAloneKeepsItsFrameBetweenTheStepsItsMotionNeeds) {
    const auto restPointer = [] {
        pushMouse(g_gameWidth / 2, 8, 0);
        frame();
    };
    // Frames over a span of the clock: how many were drawn and how many left the last one up. The
    // clock is held and stepped a frame's pace at a time, so the share is the clock's and not the
    // machine's.
    struct Share {
        int drawn = 0, idle = 0;
    };
    const auto framesFor = [](std::uint32_t milliseconds) {
        Share s;
        const testsupport::HeldClock clock;
        constexpr auto kFrame = static_cast<std::uint32_t>(kFrameWaitMilliseconds);
        for (std::uint32_t t = 0; t < milliseconds; t += kFrame) {
            clock.step(kFrame);
            frame();
            ++(g_gui->idleFrame() ? s.idle : s.drawn);
        }
        return s;
    };
    openList();
    g_gui->setIdlePacing(true);
    restPointer();
    const Share list = framesFor(1200);
    EXPECT_LE(list.drawn, 1) << "the list holds still: nothing on it moves";
    EXPECT_GT(list.idle, 0) << "the list waits between frames";
    pushMouse(itemX(), itemY(2), 0);
    frame();
    EXPECT_FALSE(g_gui->idleFrame()) << "the pointer moving draws at once";

    g_menuPage = kMenuScreenModes;
    restPointer();
    const Share modes = framesFor(1200);
    EXPECT_GE(modes.drawn, 2) << "the screen-modes page's blink still shows";
    EXPECT_GT(modes.idle, modes.drawn) << "the blink waits between frames";
    g_menuPage = kMenuList;

    openMenu();
    ASSERT_EQ(g_menuPage, kMenuAttract);
    restPointer();
    const Share noise = framesFor(600);
    EXPECT_GE(noise.drawn, 4) << "the noise keeps changing";
    EXPECT_GT(noise.idle, 0) << "the noise changes at its own pace, not every frame";

    g_menuFadeAlpha = 100;
    int idle = 0;
    for (int n = 0; n < 10; ++n) {
        frame();
        if (g_gui->idleFrame()) ++idle;
    }
    EXPECT_EQ(idle, 0) << "the fade-in steps every frame";
    g_gui->setIdlePacing(false);
}

// The fade-in lasts a span of the clock, not a count of frames: a slow renderer drew every frame
// of a fade that took it many seconds. The clock is held and stepped, once in a few long frames and
// once in many short ones: both reach the same point of the fade at the same reading.
TEST_F(MainMenuWindow, TheFadeInLastsTheSameSpanOfTheClockAtAnyFrameRate) {
    openList();
    pushMouse(g_gameWidth / 2, 8, 0);
    frame();
    const std::uint32_t whole = 255 * kMenuFadeStepMilliseconds;
    // The fade's alpha after half its span and after the whole, drawn in frames of `step` ms.
    const auto fadeIn = [whole](std::uint32_t step) {
        const testsupport::HeldClock heldClock;
        g_menuFadeAlpha = 0;
        frame();   // the fade starts from this frame's reading
        std::pair<std::int32_t, std::int32_t> alphas;
        for (std::uint32_t t = 0; t < whole / 2; t += step) {
            kAdvanceClock(step);
            frame();
        }
        alphas.first = g_menuFadeAlpha;
        for (std::uint32_t t = 0; t < whole / 2 + 4 * kMenuFadeStepMilliseconds; t += step) {
            kAdvanceClock(step);
            frame();
        }
        alphas.second = g_menuFadeAlpha;
        return alphas;
    };
    const auto slow = fadeIn(200);   // 5 frames a second
    const auto fast = fadeIn(3 * kMenuFadeStepMilliseconds);
    for (const auto& [halfway, after] : {slow, fast}) {
        EXPECT_GE(halfway, 120) << "half the fade's span has passed";
        EXPECT_LT(halfway, 255) << "the fade is not over in half its span";
        EXPECT_EQ(after, 255) << "the fade is over once its span has passed";
    }
    EXPECT_NEAR(slow.first, fast.first, 13) << "the same point of the fade at the same reading";
    frame("main_menu_after_fade.png");
}

TEST_F(MainMenuWindow, HoldingTheButtonActsOnTheFirstItemOnly) {
    openList();
    // Without a saved game: NEW GAME, GAME INFORMATION, GAME OPTIONS, HIGH SCORES, QUIT.
    pushMouse(itemX(), itemY(2), 0);
    frame();
    pushMouse(itemX(), itemY(2), SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(g_menuPage, kMenuInformation);
    g_menuPage = kMenuList;
    // Still held, moved over GAME OPTIONS: the press was taken.
    pushMouse(itemX(), itemY(3), 0);
    frame();
    frame();
    EXPECT_EQ(g_menuPage, kMenuList);
    pushMouse(itemX(), itemY(3), SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_menuPage, kMenuList);
    pushMouse(itemX(), itemY(3), SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(g_menuPage, kMenuOptions);
    pushMouse(itemX(), itemY(3), SDL_MOUSEBUTTONUP);
    frame();
}

// A quick click (as a tool or a fast finger makes it): the press and the release reach the same
// pump of the window's events, so no frame sees the button down. The item acts once.
TEST_F(MainMenuWindow, AQuickClickActsOnItsItemOnce) {
    openList();
    pushMouse(itemX(), itemY(2), 0);
    frame();
    pushMouse(itemX(), itemY(2), SDL_MOUSEBUTTONDOWN);
    pushMouse(itemX(), itemY(2), SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_menuPage, kMenuInformation) << "GAME INFORMATION on a quick click";
    // Nothing more comes of that click on the page it opened, nor on the list again.
    frame();
    frame();
    EXPECT_EQ(g_menuPage, kMenuInformation);
    g_menuPage = kMenuList;
    frame();
    frame();
    EXPECT_EQ(g_menuPage, kMenuList);
    // The next quick click is one of its own: GAME OPTIONS.
    pushMouse(itemX(), itemY(3), 0);
    frame();
    pushMouse(itemX(), itemY(3), SDL_MOUSEBUTTONDOWN);
    pushMouse(itemX(), itemY(3), SDL_MOUSEBUTTONUP);
    frame("main_menu_quick_click.png");
    EXPECT_EQ(g_menuPage, kMenuOptions);
}

TEST_F(MainMenuWindow, BackStepsThroughThePagesWithTheEscapeKey) {
    openList();
    const struct Case {
        std::int32_t page, infoPage, expectedPage, expectedInfoPage;
    } cases[] = {
        {kMenuInformation, 3, kMenuInformation, 2},
        {kMenuInformation, 1, kMenuAttract, 1},
        {kMenuOptions, 1, kMenuAttract, 1},
        {kMenuHighScores, 1, kMenuAttract, 1},
        {kMenuScreenModes, 1, kMenuOptions, 1},
    };
    for (const Case& c : cases) {
        g_menuPage = c.page;
        g_infoPageNumber = c.infoPage;
        pressEscape();
        EXPECT_EQ(g_menuPage, c.expectedPage) << c.page;
        EXPECT_EQ(g_infoPageNumber, c.expectedInfoPage) << c.page;
        EXPECT_EQ(g_screenId, kScreenMainMenu);
    }
    // On the list the general Back applies: with nothing behind the menu, it stays.
    g_menuPage = kMenuList;
    pressEscape();
    EXPECT_EQ(g_menuPage, kMenuList);
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

TEST_F(MainMenuWindow, TheKeyCStartsTheJoystickSetUpOnlyWithAJoystickOpen) {
    openList();
    constexpr std::int32_t kKeyC = 27;
    g_joystickOpen = 0;
    pressKey(kKeyC);
    EXPECT_EQ(g_joyConfigStep, 0);
    g_joystickOpen = 1;
    g_infoNavLatch = 1;
    pressKey(kKeyC);
    EXPECT_EQ(g_joyConfigStep, 1);
    EXPECT_EQ(g_infoNavLatch, 0);
    g_joystickOpen = 0;
    g_joyConfigStep = 0;
}

TEST_F(MainMenuWindow, QuitSavesTheSettingsAndEndsTheProgram) {
    openList();
    ASSERT_FALSE(fs::exists(savesDir() / "genset.idx"));
    clickAt(itemX(), itemY(5));
    EXPECT_EQ(g_screenId, kScreenQuit);
    EXPECT_TRUE(fs::exists(savesDir() / "genset.idx"));
}

TEST(MainMenuSlot, TheHomeRegionChoosesTheSlot) {
    const struct Case {
        std::int32_t region;
        std::uint8_t jumps;
        std::int32_t slot;
    } cases[] = {{1, 0, 1}, {1, 1, 2}, {2, 0, 3}, {2, 1, 3}, {3, 0, 4}, {4, 1, 9}, {0, 0, 9}};
    for (const Case& c : cases) {
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 9);
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, c.region);
        g_generalSettings.setByte(flowsettings::kJumpsOn, c.jumps);
        slotFromRegion();
        EXPECT_EQ(currentSaveSlot(), c.slot) << c.region << " " << int(c.jumps);
    }
}

// A save whose day was cleared by its continue is refused in words: each save goes on once.
TEST_F(MainMenuWindow, ContinueWithoutARecordedDayIsRefused) {
    clearSlotDay(1);
    std::ofstream(savesDir() / "1.sav") << "a saved game";
    openList();
    ASSERT_EQ(g_menuSaveExists, 1);   // LOAD/CONTINUE GAME. is the second of six items
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_EQ(g_menuPage, kMenuList);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kContinuedOnceText);
    frame("main_menu_continued_once.png");
}

// A first start that only chose a screen mode and quit leaves the first-run hints to the first
// new game of the next start.
TEST_F(MainMenuWindow, TheFirstRunHintsWaitForTheFirstNewGame) {
    fromProgramFolder();
    const fs::path marker = fs::path(dataFolder()) / "run.txt";
    ASSERT_FALSE(fs::exists(marker));
    readRunMarker();   // the title of the first start
    ASSERT_EQ(g_firstRun, 1);
    openList();
    clickAt(itemX(), itemY(3));   // GAME OPTIONS.
    ASSERT_EQ(g_menuPage, kMenuOptions);
    clickCanvas(100, 78);   // "1. Screen modes."
    ASSERT_EQ(g_menuPage, kMenuScreenModes);
    clickCanvas(60, kScreenModeFirstRowY + 10);   // the first mode
    clickCanvas(40, menuCanvasHeight() - 20);     // < BACK >
    ASSERT_EQ(g_menuPage, kMenuOptions);
    pressEscape();
    openList();
    clickAt(itemX(), itemY(5));   // QUIT.
    ASSERT_EQ(g_screenId, kScreenQuit);
    EXPECT_FALSE(fs::exists(marker));

    // The next start is still a first run; its first new game has the hints and ends the first run.
    g_firstRun = 0;
    readRunMarker();
    EXPECT_EQ(g_firstRun, 1);
    openList();
    clickAt(itemX(), itemY(1));   // NEW GAME.
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(g_firstRun, 1) << "the shop's tips show in this game";
    EXPECT_TRUE(fs::exists(marker));
    readRunMarker();
    EXPECT_EQ(g_firstRun, 0) << "a start after the first game";
}

// One new game serves the whole road: it is started, saved, confirmed over, continued, refused
// the second time, and its damaged save restored from the backup.
TEST_F(MainMenuWindow, TheRoadIntoAGame) {
    fromProgramFolder();
    openList();
    ASSERT_EQ(g_menuSaveExists, 0);
    clickAt(itemX(), itemY(1));   // NEW GAME. without a saved game starts at once
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(g_gui->history().count(), 0);
    EXPECT_EQ(g_generalSettings.gameMode(), kBettingLifeGameMode);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kWarmUpDays), kNewGameWarmUpDays);
    EXPECT_EQ(currentSaveSlot(), 1);   // region 1, flat only
    EXPECT_EQ(g_retroStartState, 3);
    int hours = 0, minutes = 0, seconds = 0;
    GameFacade::getPlayClock(&hours, &minutes, &seconds);
    EXPECT_EQ(hours, 11);
    EXPECT_EQ(minutes, 45);
    EXPECT_GE(GameFacade::currentDay(), kNewGameWarmUpDays);
    // Flat racing only (the cleared settings name no code): no jumps legend is included, and the
    // shipped flat legends of the home region join the game.
    int included = 0;
    for (int n = 1; n <= GameFacade::legendCount(); ++n) {
        if (!GameFacade::legendIncluded(n)) continue;
        ++included;
        HorseView view{};
        ASSERT_TRUE(GameFacade::getLegendView(view, n));
        EXPECT_EQ(view.displayCode, 0) << "legend " << n;
    }
    if (GameFacade::legendCount() > 0) { EXPECT_GT(included, 0); }

    // Saved: the menu offers LOAD/CONTINUE GAME. and NEW GAME. asks first.
    ScreenId result = kResultStay;
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    const int savedDay = GameFacade::currentDay();
    ASSERT_EQ(slotDay(1), savedDay);
    openList();
    ASSERT_EQ(g_menuSaveExists, 1);
    clickAt(itemX(), itemY(1));
    EXPECT_EQ(g_menuPage, kMenuNewGameConfirm);
    hoverCanvas(menuCanvasWidth() / 2, 140);
    frame("main_menu_confirm.png");
    g_menuStartTime = KMiscTools::getMilliseconds();   // the attract page holds for its two seconds
    clickCanvas(menuCanvasWidth() / 2, 200);   // < NO >
    EXPECT_EQ(g_menuPage, kMenuAttract);
    EXPECT_EQ(g_screenId, kScreenMainMenu);

    // Continue: loaded, the recorded day cleared.
    g_menuPage = kMenuList;
    clickAt(itemX(), itemY(2));
    ASSERT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(GameFacade::currentDay(), savedDay);
    EXPECT_EQ(slotDay(1), 0);
    EXPECT_EQ(g_retroRaceViewStart, 1);
    // The same save again, not saved since: refused, and the player told why.
    openList();
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kContinuedOnceText);

    // An emptied save with a backup tag: the backup is put in place and loaded, and the player
    // told that the game goes on from it.
    ASSERT_TRUE(backupSaveSlot(1));
    { std::ofstream(saveSlotPath(1, ".sav"), std::ios::binary | std::ios::trunc); }
    setSlotDay(1, savedDay);
    openList();
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(GameFacade::currentDay(), savedDay);
    EXPECT_STREQ(readBackupTag(1), "");
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kBackupUsedText);
    frame("main_menu_backup_used.png");

    // A recorded day that is not the saved game's: refused after the load, in the same words.
    setSlotDay(1, savedDay + 5);
    openList();
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kContinuedOnceText);

    // Damaged without a tag: the message, and the menu stays.
    { std::ofstream(saveSlotPath(1, ".sav"), std::ios::binary | std::ios::trunc) << "damaged"; }
    setSlotDay(1, savedDay);
    openList();
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kDamagedSaveText);
}

// A FIFO in place of the save: the menu opens at once (the name is looked at, never opened), and
// continue says the save is damaged.
TEST_F(MainMenuWindow, AFifoInPlaceOfTheSaveIsADamagedSaveThatNeverBlocks) {
    fromProgramFolder();
    const fs::path fifo = savesDir() / "1.sav";
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setSlotDay(1, 40);
    const testsupport::FifoWatch watch(fifo);
    openList();
    EXPECT_EQ(g_menuSaveExists, 1);
    EXPECT_TRUE(saveSlotDamaged(1));
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kDamagedSaveText);
    frame("main_menu_fifo_save.png");
    EXPECT_FALSE(watch.unblocked()) << "something waited on the FIFO";
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove(fifo);
}

}  // namespace

namespace {

using screentest::MainMenuWindow;

std::filesystem::path listShotOf(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("main_menu_list_" + std::to_string(layout) + ".png");
}

// The menu list in each GUI layout, from a child under a display of the layout's size; the set
// keeps its place in the 1920 x 1080 layout, scaled to the GUI's size.
TEST(MainMenuLayouts, TheListInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        std::filesystem::remove(listShotOf(c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "MainMenuLayoutChild.DISABLED_List"), 0) << c.layout;
        EXPECT_TRUE(std::filesystem::exists(listShotOf(c.layout))) << listShotOf(c.layout);
    }
}

std::filesystem::path continuedOnceShotOf(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) /
           ("main_menu_continued_once_" + std::to_string(layout) + ".png");
}

// The refusal of a save continued once, in words that fit each layout.
TEST(MainMenuLayouts, TheContinuedOnceMessageInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        std::filesystem::remove(continuedOnceShotOf(c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "MainMenuLayoutChild.DISABLED_ContinuedOnce"), 0)
            << c.layout;
        EXPECT_TRUE(std::filesystem::exists(continuedOnceShotOf(c.layout))) << continuedOnceShotOf(c.layout);
    }
}

class MainMenuLayoutChild : public MainMenuWindow {};

TEST_F(MainMenuLayoutChild, DISABLED_List) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through MainMenuLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    openList();
    EXPECT_EQ(tvScreenX(), static_cast<std::int32_t>(104.0f * static_cast<float>(g_gameWidth) / 1920.0f));
    EXPECT_EQ(tvScreenY(), static_cast<std::int32_t>(669.0f * static_cast<float>(g_gameHeight) / 1080.0f));
    // The set lies wholly on the screen.
    EXPECT_LE(screenX(menuCanvasWidth()), g_gameWidth);
    EXPECT_LE(screenY(menuCanvasHeight()), g_gameHeight);
    hoverItem(3);
    frame(listShotOf(layout).filename().string());
    // A click on the hovered item acts in this layout too: GAME OPTIONS.
    clickAt(itemX(), itemY(3));
    EXPECT_EQ(g_menuPage, kMenuOptions);
}

TEST_F(MainMenuLayoutChild, DISABLED_ContinuedOnce) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through MainMenuLayouts";
    const int layout = std::atoi(expected);
    clearSlotDay(1);
    std::ofstream(savesDir() / "1.sav") << "a saved game";
    openList();
    ASSERT_EQ(g_menuSaveExists, 1);
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, kContinuedOnceText);
    frame(continuedOnceShotOf(layout).filename().string());
}

}  // namespace
