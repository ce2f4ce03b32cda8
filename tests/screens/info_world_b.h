// A trainer's game of both racing codes in a real window, played headless through the facade for
// part of a season so that the information pages have runs, wins and prize money to show; and
// the same game on its first day, before any race.
#pragma once

#include "app/game_flow.h"
#include "app/gui/buttons.h"
#include "facade/game_facade.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class InfoWorldWindow : public ScreenWindow {
protected:
    // Days played before a test; 0 leaves the game on its first day.
    virtual int daysToPlay() const { return 150; }
    virtual bool jumpsRacing() const { return true; }
    virtual int gameMode() const { return 1; }

    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        g_generalSettings.setGameMode(gameMode());
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, jumpsRacing() ? 1 : 0);
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
        g_codeToggle = 0;
        for (int d = 0; d < daysToPlay(); ++d) playDay();
        beginDayForScreens(false);
        g_gui->clearHistory();
    }
    void TearDown() override {
        if (g_gui) {
            g_gui->resetState();
            g_gui->clearHistory();
            setScreen(kScreenMainMenu);
        }
        g_codeToggle = 0;
        endGame();
    }
    // One day: its start, every race run unseen, its close.
    static void playDay() {
        RaceDayData& block = dayView();
        GameFacade::beginDay(&block, true, true);
        while (GameFacade::prepareNextRace(&block)) GameFacade::finishRace(&block, 0, true);
        bool seasonEnded = false;
        GameFacade::endDay(&seasonEnded);
    }
    // Opens a screen as the menu bar does: its reset first, then the screen over the stable menu.
    static void openFromBar(int tabValue) {
        open(kScreenStableMenu);
        settle();
        clickTab(tabValue);
        settle();
    }
    static void clickTab(int value);
    // Clicks the middle of a hover text; false when the page has none of that id.
    static bool clickHover(int id) {
        const GuiHoverText* h = g_gui->findHoverText(id);
        if (h == nullptr) return false;
        clickAt(h->x + h->width / 2, h->y + h->height / 2);
        return true;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }
};

class FirstDayWindow : public InfoWorldWindow {
protected:
    int daysToPlay() const override { return 0; }
};

}  // namespace screentest
