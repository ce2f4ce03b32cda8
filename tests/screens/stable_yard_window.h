// A trainer's game for the stable screens' tests: a new game's yard is empty until the player
// buys, so a few horses come in from other yards first.
#pragma once

#include <string>

#include "facade/views/people_views.h"
#include "tests/screens/trainer_game_window.h"
#include "tools/common/big_yard.h"

namespace screentest {

constexpr std::int32_t kSmallYard = 8;

class StableYardWindow : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(growPlayerYard(1, kSmallYard), kSmallYard);
    }
    static std::int32_t horseId(std::int32_t place) {
        TrainerView me{};
        GameFacade::getPlayerView(&me, nullptr, 1);
        return GameFacade::yardHorseRef(me.id, place);
    }
    // Scrolls the row into view, then clicks the cell.
    static bool clickRow(std::int32_t table, std::int32_t row, std::int32_t column) {
        if (row < 1) return false;
        g_gui->scrollTableRows(table, row - 1);
        frame();
        return clickCell(table, row, column);
    }
    static std::string messageText() { return g_gui->messageBox() ? g_gui->messageBox()->text : std::string(); }
};

}  // namespace screentest
