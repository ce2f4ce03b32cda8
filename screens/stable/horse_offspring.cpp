#include "screens/stable/horse_offspring.h"

#include <cstdio>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"

namespace {

constexpr std::int32_t kLabelFont = 17, kValueFont = 15;
// The summary panel's top: its title tab sits clear of the page's tabs.
constexpr std::int32_t kTop = 175;
constexpr std::int32_t kExpiredIcon = 3008, kSexIconBase = 339;
enum Column : std::int32_t { kFormColumn = 1, kNameColumn, kAgeColumn, kSeasonColumn, kCareerColumn, kRatingColumn, kOwnerColumn, kEntryColumn };

std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }
std::string text(const char* s) { return s ? s : ""; }

std::string record(std::int32_t wins, std::int32_t runs) {
    return std::to_string(wins) + "/" + std::to_string(runs) + " (" + text(GameFacade::percentText(runs, wins)) + ")";
}

void label(const char* t, std::int32_t x, std::int32_t y) {
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(t, x, y);
}

void value(const std::string& t, std::int32_t x, std::int32_t y) {
    g_gui->setFont(kValueFont);
    g_gui->drawTextAt(t.c_str(), x, y);
}

void drawSummary(std::int32_t horse) {
    g_gui->addFramedPanel(kOffspringSummaryPanel, 1, 40, kTop, 600, 100, "Offspring summary", 150, false);
    g_gui->beginOffscreen();
    const GameFacade::OffspringTotals t = GameFacade::offspringTotals(horse, GameFacade::hasFlatRacing() ? 0 : 1);
    label("Money won:", 70, kTop + 7);
    value(offspringMoneyText(t.prize), 200, kTop + 7);
    label("wins/runs:", 70, kTop + 24);
    value(record(t.wins, t.runs), 200, kTop + 24);
    if (t.topEarner != 0) {
        label("Highest earner:", 70, kTop + 41);
        value(text(GameFacade::horseName(static_cast<std::uint32_t>(t.topEarner))), 200, kTop + 41);
    }
    label("Stakes wins/runs:", 350, kTop + 7);
    value(record(t.stakesWins, t.stakesRuns), 500, kTop + 7);
    for (std::int32_t level = 1; level <= 3; ++level) {
        const std::string l = "Group " + std::to_string(level) + " wins:";
        label(l.c_str(), 350, kTop + 7 + 22 * level);
        value(std::to_string(t.groupWins[static_cast<std::size_t>(level - 1)]), 500, kTop + 7 + 22 * level);
    }
}

}  // namespace

std::string offspringMoneyText(std::int64_t money) {
    char out[64];
    // Tenths of a million, cut rather than rounded: 1,299,999 is 1.2 million.
    if (money < 1000000) std::snprintf(out, sizeof out, "%s%lli", GameFacade::currencySymbol(), static_cast<long long>(money));
    else std::snprintf(out, sizeof out, "%s%.1f million", GameFacade::currencySymbol(), static_cast<double>(money / 100000) / 10.0);
    return out;
}

void drawOffspringTab(const HorseView& h) {
    const std::vector<int> foals = GameFacade::offspringOf(h.id);
    if (foals.empty()) return;
    drawSummary(h.id);
    const std::int32_t c = code();
    const bool ownerColumn = GameFacade::gameMode() == 3 && h.ownerId != 0;
    const auto rows = static_cast<std::int32_t>(foals.size());
    g_gui->addTable(kHorseOffspringTable, 2, 1, 40, kTop + 150, 900, g_gameHeight - kTop - 170, rows, 12, betcells::rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    g_gui->setTableCaption("Offspring", 0, false);
    if (ownerColumn) betcells::defineColumns({70, 160, 73, 100, 125, 60, 130, 150, 0, 0, 0, 0}, {1, 2}, false);
    else betcells::defineColumns({70, 160, 73, 100, 125, 60, 0, 280, 0, 0, 0, 0}, {1, 2}, false);
    betcells::setHeaders(kHorseOffspringTable, {183, 203, 204, 195, 196, 199, ownerColumn ? 187 : 1, 207, 1, 1, 1, 1},
                         {"Form", "Name", "Age", "Season", "Career", "Rtg", ownerColumn ? "Owner" : "", "Next entry", "", "",
                          "", ""});
    for (std::int32_t row = 1; row <= rows; ++row) {
        HorseView f{};
        const std::int32_t id = foals[static_cast<std::size_t>(row - 1)];
        if (!GameFacade::getHorseView(f, id)) continue;
        const bool gone = f.isLiveHorse == 0;
        if (gone) betcells::icon(kExpiredIcon, row, kFormColumn);
        else g_gui->setTableCellText(row, kFormColumn, c == 0 ? f.flatForm : f.jumpsForm);
        g_gui->setTableCellText(row, kNameColumn, text(f.name).c_str());
        g_gui->setTableCellText(row, kAgeColumn, std::to_string(f.age).c_str());
        betcells::icon(kSexIconBase + f.sex, row, kAgeColumn);
        const std::size_t season = static_cast<std::size_t>(c + 2);
        g_gui->setTableCellText(row, kSeasonColumn,
                                gone ? "---" : (std::to_string(f.wins[season]) + "/" + std::to_string(f.runs[season]) + "  " +
                                                betcells::money(f.prizeMoney[season])).c_str());
        g_gui->setTableCellText(row, kCareerColumn,
                                (std::to_string(f.wins[c]) + "/" + std::to_string(f.runs[c]) + "  " + betcells::money(f.prizeMoney[c])).c_str());
        g_gui->setTableCellText(row, kRatingColumn, GameFacade::numberOrDashText(f.officialRating[c]));
        if (ownerColumn && f.ownerId != 0) g_gui->setTableCellText(row, kOwnerColumn, text(GameFacade::ownerName(f.ownerId)).c_str());
        if (!gone && f.entryCount > 0) {
            const char* date = GameFacade::dateText(f.entryDay[1], GameFacade::currentYear(), 0);
            g_gui->setTableCellText(row, kEntryColumn, text(date).c_str());
        }
        g_gui->setTableCellNumber(row, 9, id);
    }
    g_gui->drawTable(kHorseOffspringTable);
}

ScreenId handleOffspringInput(const FrameInput& in) {
    if (in.table != kHorseOffspringTable || in.row <= 0) return kResultStay;
    const auto id = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseOffspringTable, in.row, 9));
    if (id == 0) return kResultStay;
    if (in.column == kNameColumn) {
        g_handOver.id = id;
        return kScreenHorseData;
    }
    if (in.column == kFormColumn) {
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(id));
        if (GameFacade::searchFormBook(name, false, 0, 0, 0, false, 0, 0, 0) <= 0) {
            betcells::message("No Form!", 2);
            return kResultStay;
        }
        requestFormCard(name, -1);
        return kScreenFormCard;
    }
    return kResultStay;
}
