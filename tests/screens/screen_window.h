// A real game window for the screen tests: an X server of the test program's own, the GUI over
// the built data folder, and frames run as the main loop runs them, with mouse clicks through
// the window's event queue.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/input_field.h"
#include "app/gui/list_box.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/panels.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "app/screen_services.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/window/KWindow.h"
#include "model/world/world.h"
#include "screens/program_screens.h"
#include "screens/screen_registry.h"
#include "screens/stable/stable_tabs.h"
#include "tests/support/gui_window.h"
#include "tests/support/scoped_screens.h"
#include "tests/support/temp_dir.h"

namespace screentest {

namespace fs = std::filesystem;

// The window and the GUI live through the whole test program: one X server and one game window
// serve every test suite.
class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!testsupport::openGuiWindow({"gfx/misc/panlong1.png"})) return;
        loadGuiTexts();
        registerScreens();
    }
    void TearDown() override { testsupport::closeGuiWindow(); }
};

inline ::testing::Environment* const g_windowEnvironment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// The program's screens with the race view leaving its frames to the shell, which then runs each
// race unseen.
class UnseenRaceScreens : public ProgramScreens {
public:
    bool raceViewFrame(bool) override { return false; }
};

class ScreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        fs::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_appSettings = AppSettings{};
        g_appSettings.colourDepth = kColourDepth;
        g_appSettings.spokenMessages = 0;
        g_generalSettings.clear();
        g_generalSettings.setGameMode(kBettingLifeGameMode);
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        g_gui->clearHistory();
    }

    static fs::path savesDir() { return fs::path(dataFolder()) / "saves"; }

    // A new game of the built world in slot 1 for one named player, as the game flow creates it,
    // run from the program folder; endGame() takes it down and goes back.
    void startGame(const char* playerName) {
        oldPath = fs::current_path();
        fs::current_path(KMiscTools::getExecutableFolder());
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
        std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + flowsettings::kPlayerNames),
                      flowsettings::kPlayerNameBytes, "%s", playerName);
        createEngine(false, false, nullptr, 0);
    }
    void endGame() {
        if (GameFacade::gameRunning()) deleteGame();
        gWorld.releaseRecords();
        if (!oldPath.empty()) fs::current_path(oldPath);
    }

    // One frame as the main loop runs it: the window's events, the screen step, the flip.
    // Whether a cell shows the text, whole or cut short with "..." where the column ends.
    static bool showsWhole(const std::string& cellText, const std::string& text) {
        const std::size_t cut = cellText.rfind("...");
        if (cut == std::string::npos || cut + 3 != cellText.size()) return cellText == text;
        return cut > 0 && text.rfind(cellText.substr(0, cut), 0) == 0;
    }
    static void frame(const std::string& screenshot = {}) {
        g_gui->window()->processEvents();
        screenFrame();
        g_renderTarget.endIfActive();
        if (!screenshot.empty()) {
            const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / screenshot;
            g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
        }
        g_gui->window()->flipBackBuffer(false);
    }
    // Opens a screen: its setup pass, then a quiet frame that lets the held input go.
    static void open(ScreenId id) {
        setScreen(id);
        frame();
        frame();
    }
    static void pushMouse(std::int32_t gameX, std::int32_t gameY, int buttonEvent) {
        testsupport::pushMouse(gameX, gameY, buttonEvent);
    }
    // Moves there, presses and releases; the screen's handler sees the release.
    static void clickAt(std::int32_t x, std::int32_t y) {
        testsupport::clickOver(x, y, [] { frame(); });
    }
    // Clicks the middle of a shown button; false when the screen has no such button.
    static bool clickButton(std::int32_t id) {
        GuiButton* b = g_gui->findButton(id);
        if (!b) return false;
        const std::int32_t w = b->faceWidth != 0 ? b->faceWidth : b->picture.width();
        const std::int32_t h = b->faceWidth != 0 ? b->height : b->picture.height();
        clickAt(b->x + w / 2, b->y + h / 2);
        return true;
    }
    // Clicks the stable tabs' tab of that value, as a player reaches a stable page; false when the
    // strip or the tab is not shown.
    static bool clickStableTab(std::int32_t value) {
        FramedPanel* p = g_gui->findPanel(kStableTabsPanel);
        if (!p) return false;
        for (std::int32_t n = 1; n <= p->tabCount; ++n) {
            const auto i = static_cast<std::size_t>(n);
            if (p->tabValues[i] != value) continue;
            clickAt(p->tabX[i] + p->tabWidths[i] / 2, (p->tabTop + p->stripBottom) / 2);
            return true;
        }
        return false;
    }
    static bool clickBullet(std::int32_t id) {
        GuiBullet* b = g_gui->findBullet(id);
        if (!b) return false;
        clickAt(b->x + b->picture.width() / 2, b->y + b->picture.height() / 2);
        return true;
    }

    // Clicks a table cell, an input field, a list box item; keys and typed letters go through
    // SDL's event queue.
    static bool clickCell(std::int32_t tableId, std::int32_t row, std::int32_t column) {
        DataTable* t = g_gui->findTable(tableId);
        if (!t || row < 1 || row > t->rowCount) return false;
        const TableColumn& c = t->columns[static_cast<std::size_t>(column)];
        clickAt(c.left + 1, t->y + t->extraTop + (row - 1) * t->rowStep() + t->rowStep() / 2 - t->scrollOffset);
        return true;
    }
    static bool clickField(std::int32_t id) {
        GuiInputField* f = g_gui->findInputField(id);
        if (!f) return false;
        clickAt(f->x + 10, f->y + std::max(4, f->areaHeight / 2));
        return true;
    }
    // Opens the list box and clicks its item.
    static bool chooseListItem(std::int32_t id, std::int32_t item) {
        GuiListBox* box = g_gui->findListBox(id);
        if (!box) return false;
        clickAt(box->x + 8, box->y + 6);
        if (box->state != 1) return false;
        clickAt(box->x + 12, box->y + box->rowStep() * item + box->rowStep() / 2);
        return true;
    }
    static void key(SDL_Scancode code, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        frame();
    }
    // Digits and Return as the window's key callback leaves them for the focused field.
    static void typeDigits(const std::string& digits) {
        for (char c : digits) {
            g_lastReleasedKey = virtualKeyToKey(c);
            frame();
        }
        g_lastReleasedKey = virtualKeyToKey(13);
        frame();
        frame();
    }
    // Types lower-case letters (no Shift held), then Return ends the entry.
    static void type(const char* letters) {
        for (const char* p = letters; *p; ++p) {
            const int k = *p - 'a';
            key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + k), SDLK_a + k, true);
            key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + k), SDLK_a + k, false);
        }
        key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
        key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
    }

    testsupport::TempDir dir;
    fs::path oldPath;
};

}  // namespace screentest
