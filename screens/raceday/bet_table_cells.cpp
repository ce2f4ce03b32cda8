/*
 * Wraps the GUI manager's table and message calls for screens that build their tables column by
 * column, and puts a typed stake on the shared slip.
 */
#include "screens/raceday/bet_table_cells.h"

#include <algorithm>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "facade/door/texts.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/ante_post_slip_screen.h"

namespace betcells {

void defineColumns(std::initializer_list<std::int32_t> widths, std::initializer_list<std::int32_t> hoverable,
                   bool sortable) {
    std::int32_t column = 1;
    for (std::int32_t w : widths) {
        // Positions in the hoverable list count from 1, like the table's columns.
        const bool hover = std::find(hoverable.begin(), hoverable.end(), column) != hoverable.end();
        g_gui->defineTableColumn(column, w, 0xFFFFFFFF, hover, sortable, 0, 0, true, w > 0, 0, 0, 0);
        ++column;
    }
}

void setHeaders(std::int32_t tableId, std::initializer_list<std::int32_t> guiTexts,
                std::initializer_list<const char*> fallbacks) {
    // The two lists are walked in step, so a blank header needs a fallback entry too, or the later
    // headers would take the wrong one.
    auto fb = fallbacks.begin();
    std::int32_t column = 1;
    for (std::int32_t n : guiTexts) {
        g_gui->setTableCellText(0, column, n == 1 ? "" : guiTextOr(n, *fb), tableId);
        ++column;
        ++fb;
    }
}

void icon(std::int32_t number, std::int32_t row, std::int32_t column) {
    g_gui->addTableCellIcon(number, row, column, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
}

std::string money(std::int64_t amount) { return std::string(GameFacade::currencySymbol()) + std::to_string(amount); }

void message(const char* text, std::int32_t style) {
    if (g_gui && text && text[0]) g_gui->showMessage(text, style, 0, 0);
}

void restoreFirstRow(std::int32_t tableId, std::int32_t firstRow) {
    // Scrolling is relative to the top: a saved first row of 5 scrolls by 4, while 0 and 1 need
    // none.
    if (g_gui && firstRow > 1) g_gui->scrollTableRows(tableId, firstRow - 1);
}

// Falls back to 20 while the row height table holds no positive entry.
std::int32_t rowHeight() { return g_tableRowHeights[6] > 0 ? g_tableRowHeights[6] : 20; }

bool takeStake(std::int32_t fieldId) {
    const std::int32_t stake = g_gui->inputFieldNumber(fieldId);
    // An empty or zero field leaves the earlier stake on the slip.
    if (stake <= 0) return false;
    g_betStake = stake;
    return true;
}

}  // namespace betcells
