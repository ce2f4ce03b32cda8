// The application's start-up, main loop, frame and shutdown, and the window's event handler.
#include "app/my_game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "app/screen_services.h"
#include "app/user_folder_lock.h"
#include "facade/door/game.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/sound/KSound.h"
#include "framework/window/KEvent.h"
#include "framework/window/KWindow.h"
#include "platform/win32/events.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"

MyGame* g_myGame = nullptr;

namespace {

constexpr std::int32_t kStartGameMode = 2;
bool g_frameShown = false;

// Test-only settings of the environment: close the window after N frames (through the window's
// own close message, as the window manager would) and save a picture of the last frame first;
// report the start-up and frame times on standard error (the frames then run unpaced, so that
// the time of a frame is its own work and the frame wait is left out).
struct TestHooks {
    long closeAfterFrames = 0;
    std::string screenshotPath;
    bool reportTiming = false;

    static TestHooks fromEnvironment() {
        TestHooks hooks;
        if (const char* n = std::getenv("CORVANEL_TEST_CLOSE_AFTER_FRAMES")) hooks.closeAfterFrames = std::atol(n);
        if (const char* p = std::getenv("CORVANEL_TEST_SCREENSHOT")) hooks.screenshotPath = p;
        hooks.reportTiming = std::getenv("CORVANEL_TEST_TIMING") != nullptr;
        return hooks;
    }
};

using Clock = std::chrono::steady_clock;
Clock::time_point g_programStart = Clock::now();

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

void flipNow() {
    if (g_frameShown || !g_myGame) return;
    g_myGame->flipFrame();
    g_frameShown = true;
}

void clearFrameShown() { g_frameShown = false; }

bool onWindowEvent(KEvent* event) {
    if (!event) return true;
    switch (event->type) {
    case kEventKeyUp: g_lastReleasedKey = virtualKeyToKey(event->virtualKey); break;
    case kEventActivated:
        // Coming back (from a switch away in full screen, say) may have lost textures: the
        // rebuild loads its pictures again.
        if (g_gui) g_gui->pictures().clear();
        rebuildIfActive();
        KSound::resumeAll();
        break;
    case kEventDeactivated: KSound::suspendAll(); break;
    default: break;
    }
    return true;
}

namespace {

void showModelMessage(const char* text, const char* title, bool systemModal) {
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONERROR | (systemModal ? MB_SYSTEMMODAL : 0u));
}

}  // namespace

bool MyGame::startUp() {
    // The model's messages to the player (a fatal stop, a damaged programme) come up as boxes.
    GameFacade::setMessageShower(showModelMessage);
    makeDataFolders();
    g_appSettings.fullScreen = 1;
    g_screenId = kScreenTitle;
    g_redraw = 1;
    g_appSettings.colourDepth = kColourDepth;
    g_generalSettings.setGameMode(kStartGameMode);
    readSettings();
    g_appSettings.colourDepth = kColourDepth;
    g_generalSettings.setGameMode(kStartGameMode);
    if (readGeneralSettings()) {
        g_generalSettings.setGameMode(kStartGameMode);
        readGeneralSettings();
    }
    g_gui = new GuiManager();
    if (!g_gui->window()) return false;
    g_gui->openRideDeviceIfSetUp();
    loadGuiTexts();
    return true;
}

KWindow* MyGame::createWindow() {
    g_shadowDetailSetting = &g_appSettings.shadowDetail;
    if (!startUp()) {
        saveGeneralSettings();
        // No renderer made a window: the framework ends the program; the GUI goes with it.
        delete g_gui;
        g_gui = nullptr;
        return nullptr;
    }
    KWindow* window = g_gui->window();
    window->setEventHandler(onWindowEvent);
    return window;
}

void MyGame::deleteWindow(KWindow* window) {
    delete window;
    if (window == g_gameWindow) g_gameWindow = nullptr;
}

bool MyGame::frame() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        if (g_gui) g_gui->reloadFonts();
        g_renderTarget.loadTableIcons();
        return false;
    }
    if (screenFrame()) {
        g_screenId = kScreenMainMenu;
        return true;
    }
    g_renderTarget.endIfActive();
    return false;
}

void MyGame::runMainLoop() {
    const TestHooks hooks = TestHooks::fromEnvironment();
    std::uint32_t secondStart = KMiscTools::getMilliseconds();
    std::int32_t frames = 0;
    framesPerSecond_ = 0;
    SetCurrentDirectoryA(KMiscTools::getExecutableFolder());
    resetFrameTimer();
    if (hooks.reportTiming && window_) window_->setMaxFrameRate(-1);
    // Idle pages keep the frame on show; the test hooks that read frames want every one drawn.
    if (g_gui) g_gui->setIdlePacing(!hooks.reportTiming && hooks.screenshotPath.empty());
    long frameNumber = 0;
    double firstTitleFrame = -1, titleFrameTotal = 0, titleFlipTotal = 0;
    long titleFrames = 0;
    // The life-simulation hub asks for the running game to be kept when the program ends; a
    // save that fails keeps the program running.
    while (window_ && !(window_->isQuit() && endProgramAfterSave(window_))) {
        ++frames;
        if (KMiscTools::getMilliseconds() - secondStart >= 1000) {
            framesPerSecond_ = frames;
            frames = 0;
            secondStart = KMiscTools::getMilliseconds();
        }
        const Clock::time_point frameStart = Clock::now();
        updateFrameTimer();
        if (frame()) window_->setQuit(true);
        ++frameNumber;
        const bool closing = hooks.closeAfterFrames > 0 && frameNumber >= hooks.closeAfterFrames;
        if (closing && !hooks.screenshotPath.empty())
            window_->saveBackBuffer(hooks.screenshotPath.c_str(), kImageFormatPng, 0, 0);
        const bool shows = !g_redraw && !g_frameShown && !(g_gui && g_gui->idleFrame());
        const Clock::time_point flipStart = Clock::now();
        if (shows) flipFrame();
        // The flip pumps the window's events; a frame left on show pumps them here.
        else if (g_gui && g_gui->idleFrame()) window_->processEvents();
        g_frameShown = false;
        if (shows && g_screenId == kScreenMainMenu) {
            if (firstTitleFrame < 0) {
                firstTitleFrame = millisecondsSince(g_programStart);
            } else {
                // The frame's own work: the GUI's frame wait and the window's pacing are left out.
                const double wait = g_gui ? g_gui->lastWaitMilliseconds() : 0.0;
                titleFrameTotal += millisecondsSince(frameStart) - wait;
                titleFlipTotal += millisecondsSince(flipStart);
                ++titleFrames;
            }
        }
        if (closing) SendMessageW(window_->getWindowHandle(), WM_CLOSE, 0, 0);
    }
    if (hooks.reportTiming)
        std::fprintf(stderr,
                     "corvanel timing: first title frame %.1f ms, title frame %.2f ms (of it the flip %.2f ms) over %ld "
                     "frames\n",
                     firstTitleFrame, titleFrames ? titleFrameTotal / static_cast<double>(titleFrames) : 0.0,
                     titleFrames ? titleFlipTotal / static_cast<double>(titleFrames) : 0.0, titleFrames);
    shutDown();
    showMouseCursor();
}

void MyGame::shutDown() {
    // The general settings are kept however the program ends, so that no option set is lost.
    saveGeneralSettings();
    // A screen mode chosen on the menu takes effect at the next start.
    storePendingScreenMode();
    writeSettings();
    deleteGame();
    if (g_gui) g_gui->shutDownSteam();
    delete g_gui;
    g_gui = nullptr;
}

int runGame() {
    g_programStart = Clock::now();
    // The screens are installed before anything else runs: without them the program stops here.
    screenServices();
    // A second game on the same user folder would overwrite the first one's saves: it says so
    // and stops before it reads or writes anything there.
    makeDataFolders();
    UserFolderLock folderLock;
    if (folderLock.acquire(dataFolder()) == UserFolderLock::Result::kBusy) {
        MessageBoxA(nullptr, UserFolderLock::kBusyText, "Corvanel", MB_OK | MB_ICONERROR);
        return 1;
    }
    auto* game = new MyGame();
    g_myGame = game;
    game->run();
    g_myGame = nullptr;
    delete game;
    return 0;
}
