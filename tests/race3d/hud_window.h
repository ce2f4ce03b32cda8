// The race HUD on a real game window: the GUI over the built data folder, a hand-made race in a
// RaceState, SDL key and mouse events through the window's pump, and a frame that draws a race
// picture with the HUD over it.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "race3d/hud/hud_resources.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/gui_window.h"

namespace hudtest {

namespace fs = std::filesystem;
using namespace racehud;

// Twelve runners with names of every length the list must show whole.
inline const char* const kNames[] = {"Dancing Brave",  "Kelso Lad",      "Sea The Moon",   "Golden Horn Again",
                                     "Arkle",          "Red Rum Rising", "Frankel's Echo", "Mill Reef",
                                     "Shergar Star",   "Nijinsky Bay",   "Brigadier Jones", "Persian War"};
inline const char* const kJockeys[] = {"T. Pike",  "A. Moore", "L. Dettori", "K. Fallon", "P. Eddery", "W. Carson",
                                       "S. Cauthen", "J. Reid", "R. Hughes", "M. Kinane", "G. Starkey", "B. Taylor"};
inline const char* const kPrices[] = {"3/1", "9/2", "5/1", "6/1", "8/1", "10/1", "12/1", "14/1", "16/1", "20/1", "25/1", "33/1"};

class HudWindow : public ::testing::Test {
protected:
    // The program's window when another harness keeps one open for every suite; else one of
    // the suite's own.
    static void SetUpTestSuite() {
        ownsWindow = g_gui == nullptr;
        if (ownsWindow) testsupport::openGuiWindow({"gfx/race/speedo.png"});
    }
    static void TearDownTestSuite() {
        if (ownsWindow) testsupport::closeGuiWindow();
        ownsWindow = false;
    }
    static inline bool ownsWindow = false;

    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        hud().view = RaceHudView{};
        hud().actions.rideWithRunner = nullptr;
        hud().hudHidden = false;
        hud().runnerListShown = true;
        hud().fpsShown = false;
        hud().joyActions = {{kJoyStickLeft, kJoyStickRight, kJoyStickUp, kJoyStickDown, 10, 9, 13, 6, 7}};
        makeRace(12, 5.0f);
        releaseEverything();
    }
    void TearDown() override {
        riding().setRiderInput = nullptr;
        if (g_gui) releaseEverything();
    }

    static cRaceHud& hud() { return raceHudResources().hud; }
    static cRidingHud& riding() { return raceHudResources().riding; }

    // A race of n runners: runner r in place n + 1 - r, so that the list's order shows.
    void makeRace(int n, float furlongs) {
        state = RaceState{};
        record = RaceDayRace{};
        record.runners = n;
        for (int r = 1; r <= n; ++r) {
            const auto i = static_cast<std::size_t>(r);
            record.number[i] = static_cast<std::uint8_t>(r);
            record.colourA[i] = static_cast<std::int16_t>(r * 7);
            record.colourB[i] = static_cast<std::int16_t>(r * 11);
            record.priceText[i] = kPrices[(r - 1) % 12];
            state.order[static_cast<std::size_t>(n + 1 - r)] = r;
            state.progress[i] = 60.0 - r;
            state.speed[i] = 0.32;
            state.sectional[i].ms = 3000 + static_cast<std::uint32_t>(r) * 10;
        }
        state.stageCount = static_cast<int>(furlongs * 4);
        state.currentStage = 8;
        state.leader = n;
        state.courseHand = 1;
        RaceHudView& v = hud().view;
        v.race = &state;
        v.record = &record;
        v.fieldSize = n;
        v.furlongs = furlongs;
        v.metres = static_cast<int>(furlongs * 200);
        v.title = "The Corvanel Handicap Stakes  5f";
        v.viewPhase = kPhaseRacing;
        v.raceStarted = true;
        v.screenWidth = g_gameWidth;
        v.screenHeight = g_gameHeight;
        v.cameraMode = 2;
        hud().resetForRace();
        riding().resetForRace();
        for (int r = 1; r <= n; ++r) {
            const auto i = static_cast<std::size_t>(r);
            hud().texts[i] = {kNames[(r - 1) % 12], kJockeys[(r - 1) % 12], "Royal blue, white sleeves"};
            hud().bodyColour[i] = r * 7 % 82 + 1;
            hud().capColour[i] = r * 11 % 82 + 1;
            hud().nameStyle[i] = r == 3 ? kStylePlayer : kStyleNormal;
            hud().betCount[i] = r == 5 ? 1 : 0;
        }
        hud().loadSetupSprites();
        hud().loadFirstFrameSprites();
        hud().loadSilks();
        hud().buildNameSheet();
    }

    // Lets every key and button go, through the pump, and forgets the edges.
    static void releaseEverything() {
        KWindow* w = g_gui->window();
        for (SDL_Scancode code : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE,
                                  SDL_SCANCODE_TAB, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_N,
                                  SDL_SCANCODE_F, SDL_SCANCODE_V, SDL_SCANCODE_F1})
            pushKey(w, false, code);
        pushButton(w, false, SDL_BUTTON_LEFT, 0, 0, 1);
        pushButton(w, false, SDL_BUTTON_RIGHT, 0, 0, 1);
        w->processEvents();
        hud().handleRaceKeys();
        hud().handleRaceKeys();
        // The typed key and the latched clicks are the screen step's to take; no screen ran here,
        // so they are dropped before the window serves another suite.
        g_lastReleasedKey = kNoKey;
        std::int32_t presses = 0, releases = 0;
        takeLeftButtonEvents(presses, releases);
    }

    static void key(SDL_Scancode code, bool down) { pushKey(g_gui->window(), down, code); }
    // A key pressed in one frame and let go in the next.
    void tap(SDL_Scancode code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    }
    static void mouse(int x, int y, int buttonEvent, Uint8 button = SDL_BUTTON_LEFT) {
        const int cx = x * g_windowWidth / g_gameWidth, cy = y * g_windowHeight / g_gameHeight;
        pushMotion(g_gui->window(), cx, cy);
        if (buttonEvent != 0) pushButton(g_gui->window(), buttonEvent == SDL_MOUSEBUTTONDOWN, button, cx, cy, 1);
    }
    void clickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        mouse(x, y, 0);
        frame();
        mouse(x, y, SDL_MOUSEBUTTONDOWN, button);
        frame();
        mouse(x, y, SDL_MOUSEBUTTONUP, button);
        frame();
    }

    // One race frame: the window's events, the HUD's input, a race picture, the HUD over it.
    void frame(const std::string& screenshot = {}) {
        g_gui->window()->processEvents();
        hud().view.raceClock = clock;
        riding().engine.fatigue = 255;
        hud().handleRaceKeys();
        hud().handleViewKeys();
        drawRacePicture();
        hud().drawOrderButtons();
        hud().drawNameTags();
        hud().drawLeadReadout();
        if (hud().view.viewPhase == kPhasePreRace) hud().drawRunnerCard();
        if (hud().view.watchedRunner == 0) hud().drawRunnerList(hud().view.largeHud);
        else riding().drawRidingHud();
        riding().drawScreenFlashes();
        hud().drawCameraHead();
        hud().drawCameraBar();
        hud().drawFps(60);
        hud().drawMousePointer();
        g_renderTarget.endIfActive();
        if (!screenshot.empty()) {
            const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / screenshot;
            g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
        }
        g_gui->window()->flipBackBuffer(false);
    }

    // Runner 3 is watched; the engine's rider input is recorded.
    void watchRunner3() {
        hud().view.watchedRunner = 3;
        riding().ridingStyle = 1;
        riding().setRiderInput = [this](int level) { handed.push_back(level); };
    }
    // The riding level after each of n frames 100 ms apart.
    std::vector<int> levels(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            clock += 100;
            frame();
            out.push_back(riding().riderInput);
        }
        return out;
    }
    std::vector<int> handed;

    // n frames, 100 ms of race clock apart.
    void betweenFrames(int n) {
        for (int i = 0; i < n; ++i) {
            clock += 100;
            frame();
        }
    }

    // A race still stretched over the window: what the 3D frame would show under the HUD.
    static void drawRacePicture() {
        static Sprite still;
        if (!still.isLoaded()) still.load("gfx/race/oldschool/8s/3.jpg", 255);
        if (still.isLoaded()) still.stretchTo(0, 0, g_gameWidth, g_gameHeight);
        else g_gui->drawRect(0, 0, g_gameWidth, g_gameHeight, 0.3f, 0.55f, 0.25f, 1, true, false);
    }

    RaceState state;
    RaceDayRace record{};
    std::uint32_t clock = 10000;
};

}  // namespace hudtest
