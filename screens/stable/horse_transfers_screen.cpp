// Screen 50: the transfer pool with each horse's record; a chosen horse is shown with its header
// and imported into the player's yard for the transfer fee, at most six a season.
#include "screens/stable/horse_transfers_screen.h"

#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/stable_tabs.h"

using namespace transfers;

std::int32_t g_transferChoice = 0;

namespace {

constexpr std::int32_t kColumns = 8;
constexpr std::int32_t kFlagIcon = 279, kSexIcon = 339, kRemoveIcon = 353;
constexpr std::int32_t kMessageSeconds = 3;

std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }

void fillRow(std::int32_t row, const HorseView& h) {
    const std::int32_t code = viewCode();
    g_gui->addTableCellIcon(kFlagIcon + h.region, row, 1, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    g_gui->setTableCellText(row, 2, h.name ? h.name : "");
    g_gui->setTableCellNumber(row, 3, h.age);
    g_gui->addTableCellIcon(kSexIcon + h.sex, row, 3, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    g_gui->setTableCellText(row, 4, (std::to_string(h.runs[code]) + "/" + std::to_string(h.wins[code])).c_str());
    g_gui->setTableCellText(row, 5, (std::string(GameFacade::currencySymbol()) + std::to_string(h.prizeMoney[code])).c_str());
    putRatingCell(row, 7, h);
    g_gui->addTableCellIcon(kRemoveIcon, row, kRemoveColumn, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
}

void drawTransferPoolTable() {
    const std::int32_t rows = transferPoolCount();
    g_gui->addTable(kPoolTable, 2, 1, 20, 155, 490, g_gameHeight - 175, rows, kColumns, betcells::rowHeight(), 0, false,
                    0, 0, 255, 0, 0, true, 0);
    const std::int32_t widths[kColumns] = {30, 120, 55, 50, 75, 60, 50, 30};
    const std::int32_t headers[kColumns] = {1, 149, 204, 196, 1, 197, 200, 1};
    const char* fallbacks[kColumns] = {"", "Horse", "Age", "Career", "", "C/D/G", "Rating", ""};
    const std::int32_t tips[kColumns] = {0, 0, 94, 75, 0, 96, 0, 81};
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        const bool hover = c == kNameColumn || c == kRemoveColumn;
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, hover, true, tips[c - 1], 0, true, true, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c - 1] == 1 ? "" : guiTextOr(headers[c - 1], fallbacks[c - 1]), kPoolTable);
    }
    g_gui->setTableCaption("Transfere pool", 0, false);
    for (std::int32_t k = 1; k <= rows; ++k) {
        HorseView h{};
        if (GameFacade::getTransferHorseView(h, k)) fillRow(k, h);
    }
    g_gui->drawTable(kPoolTable);
}

// Pool horses are not horses of the world, so the panel draws from the pool's own view.
void drawChosenHorse(std::int32_t row) {
    HorseView h{};
    if (!GameFacade::getTransferHorseView(h, row)) return;
    g_gui->drawFramedPanel(2, 520, 140, g_gameWidth - 530, 120, "", 255, false);
    char line[160];
    std::snprintf(line, sizeof line, "%i-y-o  %s: %i/%i  %s%i", h.age, guiTextOr(196, "Career"), h.runs[viewCode()],
                  h.wins[viewCode()], GameFacade::currencySymbol(), h.prizeMoney[viewCode()]);
    g_gui->setFont(17);
    g_gui->drawTextAt(h.name ? h.name : "", 540, 165);
    g_gui->drawTextAt(line, 540, 195);
}

}  // namespace

std::int32_t transferPoolCount() {
    if (!GameFacade::gameRunning()) return 0;
    HorseView h{};
    std::int32_t n = 0;
    while (GameFacade::getTransferHorseView(h, n + 1)) ++n;
    return n;
}

void horseTransfersScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    addHelpButton();
    char subtitle[160];
    std::snprintf(subtitle, sizeof subtitle, "Transfers left this season: %i. Transfer fee %s%i (paid on import)",
                  GameFacade::transfersLeft(), GameFacade::currencySymbol(), GameFacade::transferFee());
    drawTitleWithSubtitle(subtitle, "Horse Transfers");
    addBackButtons(topOffset());
    drawStableTabs();
    g_transferChoice = 0;
    g_gui->beginOffscreen();
    g_gui->addTextButton(kImportButton, 513, 380, 300, "Import this horse into game");
    g_gui->setButtonState(kImportButton, 1);
    drawTransferPoolTable();
    g_renderTarget.endIfActive();
}

ScreenId horseTransfersScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kImportButton && g_transferChoice != 0) {
        const std::int32_t row = g_transferChoice;
        // The choice is spent: a second click before the rebuild imports nothing.
        g_transferChoice = 0;
        g_gui->setButtonState(kImportButton, 1);
        if (const char* refusal = GameFacade::importHorse(currentPlayer(), row)) {
            g_gui->showMessage(refusal, kMessageSeconds, 0, 0);
            return kResultStay;
        }
        g_gui->showMessage("Done!", kMessageSeconds, 0, 0);
        return kScreenHorseTransfers;
    }
    if (in.table != kPoolTable || in.row < 1 || in.row > transferPoolCount()) return kResultStay;
    if (in.column == kNameColumn) {
        g_gui->beginOffscreen();
        drawChosenHorse(in.row);
        g_renderTarget.endIfActive();
        g_gui->setButtonState(kImportButton, 4);
        g_transferChoice = in.row;
        return kResultStay;
    }
    if (in.column == kRemoveColumn) {
        GameFacade::removeTransferHorse(in.row);
        GameFacade::saveTransferList();
        return kScreenHorseTransfers;
    }
    return kResultStay;
}
