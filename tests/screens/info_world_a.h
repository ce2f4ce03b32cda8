// A trainer's game in a real window after some weeks of racing played through the facade, so
// that the information pages have news, runs, rankings and feature race winners to show.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/data_table.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/trainer_game_window.h"

namespace screentest {

class InfoWorldA : public TrainerGameWindow {
protected:
    // A game of both racing codes when the suite asks for it (the code toggle shows only then).
    virtual bool bothCodes() const { return false; }
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        g_generalSettings.setGameMode(1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, bothCodes() ? 1 : 0);
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
        beginDayForScreens(false);
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
        g_codeToggle = 0;
    }
    // Plays the days as the shell's skip does: each race run without the view, then the close.
    static void playDays(int days) {
        for (int d = 0; d < days; ++d) {
            int races = 0;
            while (GameFacade::prepareNextRace(&todayRaceDay())) {
                GameFacade::finishRace(&todayRaceDay(), 0, true);
                ++races;
            }
            bool seasonEnded = false;
            const bool closed = GameFacade::endDay(&seasonEnded);
            ASSERT_TRUE(closed) << "day " << GameFacade::currentDay() << " after " << races << " races";
            beginDayForScreens(false);
            setCurrentPlayer(1);
        }
    }
    // The first horse in training with a computer trainer of the home region.
    static int trainedHorse() {
        for (int n = 1; n <= homeTrainerCount(); ++n) {
            const int t = homeTrainer(n);
            if (GameFacade::playerOfTrainer(t) != 0) continue;
            const int horse = GameFacade::yardHorseRef(t, 1);
            HorseView h{};
            if (horse != 0 && GameFacade::getHorseView(h, horse)) return horse;
        }
        return 0;
    }
    // Opens a page for the person or horse as a handler hands it over, with a fresh history.
    static void showFor(ScreenId id, std::int32_t handedOver) {
        g_gui->clearHistory();
        g_screenState = ScreenState{};
        setScreen(id);
        g_handOver.id = handedOver;
        settle();
    }
    // The home region's trainers and jockeys by their qualified ids.
    static std::int32_t homeTrainer(std::int32_t n) { return GameFacade::homeRegion() * GameFacade::kRegionFactor + n; }
    static std::int32_t homeTrainerCount() { return GameFacade::regionTrainerCount(GameFacade::homeRegion()); }
    static DataTable* table(std::int32_t id) { return g_gui->findTable(id); }
    static std::string cell(std::int32_t tableId, std::int32_t row, std::int32_t column) {
        const char* t = g_gui->tableCellText(tableId, row, column);
        return t ? t : "";
    }
    // Clicks the menu bar's tab of the value, from the stable menu; false when the bar has none.
    static bool clickMenuTab(std::int32_t value) {
        TabStrip& strip = g_gui->tabStrip();
        for (std::int32_t n = 1; n <= strip.count(); ++n)
            if (strip.tabValue(n) == value) {
                clickAt(strip.tabLeft(n) + strip.tabWidth(n) / 2, strip.tabHeight() / 2);
                frame();
                return true;
            }
        return false;
    }
    static void settle() {
        for (int i = 0; i < 4 && g_redraw; ++i) frame();
        frame();
    }
    // Clicks the tab of the value on the framed panel, then lets the page settle.
    static void clickPanelTab(std::int32_t panel, std::int32_t value) {
        FramedPanel* p = g_gui->findPanel(panel);
        ASSERT_NE(p, nullptr);
        for (std::int32_t n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) {
                clickAt(p->tabX[static_cast<std::size_t>(n)] + p->tabWidths[static_cast<std::size_t>(n)] / 2,
                        (p->tabTop + p->stripBottom) / 2);
                settle();
                return;
            }
        FAIL() << "no tab " << value << " on panel " << panel;
    }
    // Clicks a header cell: the table sorts by that column.
    static bool clickHeader(std::int32_t tableId, std::int32_t column) {
        DataTable* t = table(tableId);
        if (!t) return false;
        const TableColumn& c = t->columns[static_cast<std::size_t>(column)];
        clickAt(c.left + 4, t->headerTop + 4);
        settle();
        return true;
    }
};

}  // namespace screentest
