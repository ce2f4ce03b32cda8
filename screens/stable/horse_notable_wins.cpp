#include "screens/stable/horse_notable_wins.h"

#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/run_view.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/form_card_screen.h"

namespace {

constexpr std::uint32_t kDetailColour = 0xFF5A0000;
constexpr std::int32_t kYearColumn = 5, kKeyColumn = 6;

std::string text(const char* s) { return s ? s : ""; }

}  // namespace

std::int32_t drawNotableWinsTable(const HorseView& h) {
    const std::int32_t wins = h.notableWinCount;
    if (wins <= 0 || !GameFacade::gameRunning()) return 0;
    const std::int32_t height = wins < 4 ? 150 : 220;
    const std::int32_t top = g_gameHeight - height - 10;
    g_gui->addTable(kHorseNotableWinsTable, 2, 1, 12, top, kNotableWinsWidth, height, 2 * wins, 6, betcells::rowHeight(), 0, false, 0, 0, 255,
                    0, 0, false, 0);
    g_gui->setTableCaption(guiTextOr(227, "Notable wins"), 0, false);
    betcells::defineColumns({130, 0, 380, 0, 0, 0}, {1, 3}, false);
    for (std::int32_t i = 1; i <= wins; ++i) {
        RunView run{};
        if (!GameFacade::getHorseRunView(run, h.id, i)) continue;
        const std::int32_t row = 2 * i - 1;
        g_gui->setTableCellText(row, 1, run.dateText);
        const std::string race = text(GameFacade::distanceText(static_cast<float>(run.distance))) + " " + run.title;
        g_gui->setTableCellText(row, 3, race.c_str());
        g_gui->setTableCellNumber(row, kYearColumn, run.year);
        g_gui->setTableCellNumber(row, kKeyColumn, run.entryValue);
        // The programme keeps no going for some races: the line leaves it out.
        const std::string going = run.going != 0 ? text(run.goingText) + ", " : "";
        const std::string where = "    " + text(GameFacade::courseName(run.course)) + ", " + going +
                                  std::to_string(run.entryValues[0]) + " " + guiTextOr(298, "ran") + ".";
        g_gui->setTableCellText(row + 1, 3, where.c_str());
        g_gui->setTableCellColour(row + 1, 3, kDetailColour);
    }
    g_gui->drawTable(kHorseNotableWinsTable);
    return top;
}

ScreenId handleNotableWinsInput(const FrameInput& in) {
    // The even rows describe the race above them.
    if (in.table != kHorseNotableWinsTable || in.row <= 0 || in.row % 2 == 0) return kResultStay;
    const auto year = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseNotableWinsTable, in.row, kYearColumn));
    const auto key = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseNotableWinsTable, in.row, kKeyColumn));
    if (!GameFacade::findFormCard(&formCardView(), year, key)) {
        betcells::message(guiTextOr(277, "The form card of this race is no longer kept."), 3);
        return kResultStay;
    }
    requestFormCard(nullptr, 0);
    g_generalSettings.setByte(formcardsettings::kFormCardMode, 1);
    return kScreenFormCard;
}
