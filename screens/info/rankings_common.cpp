/*
 * Supplies the ranking pages with table building, region choice, record texts and the check for
 * changes in each frame. Setup starts with drawRankPageHeader, which notes the viewed code in
 * g_rankCodes[1], and ends with restoreRankScroll. Between rebuilds rankPageChanged compares the
 * toggle with that code, saves the scroll position and sort key, and takes over a newly picked
 * region in g_rankRegion. A true answer tells the page to rebuild.
 */
#include "screens/info/rankings_common.h"

#include <algorithm>
#include <cstdio>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/rankings_lists.h"
#include "screens/raceday/bet_table_cells.h"

namespace {
constexpr std::int32_t kListPicture = 4;
}  // namespace

// Answers false while there is no GUI, so it can be asked before one exists.
bool wideLayout() { return g_gui && g_gui->screenClass() != 0; }
std::int32_t extraHeight() { return g_gameHeight - 768; }

// Leaves the table ready but empty: the caller fills the cells and calls drawTable. Columns are
// numbered from 1 in list order, and the numbers in clickable refer to that count.
void addRankTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::int32_t rows, std::initializer_list<RankColumn> columns, const std::string& caption,
                  std::initializer_list<std::int32_t> clickable) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, static_cast<std::int32_t>(columns.size()), betcells::rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    std::int32_t column = 1;
    for (const RankColumn& c : columns) {
        bool hover = false;
        for (std::int32_t k : clickable) hover = hover || k == column;
        g_gui->defineTableColumn(column, c.width, 0xFFFFFFFF, hover, true, 0, 0, true, c.width > 0, 0, 0, 0);
        // Text number 1 gives a blank header and 0 the fallback as written; other numbers are
        // looked up in the shared texts, with the fallback in reserve.
        const char* header = c.guiText == 1 ? "" : c.guiText == 0 ? c.fallback : guiTextOr(c.guiText, c.fallback);
        g_gui->setTableCellText(0, column, header, id);
        ++column;
    }
    g_gui->setTableCaption(caption.c_str(), 0, false);
}

void drawRankRegionList(std::int32_t x, std::int32_t y, std::int32_t flagX, std::int32_t flagY, std::int32_t flagAlpha) {
    g_gui->addListBox(kListPicture, kRegionList, 0, 255, x, y, 0, GameFacade::regionName(g_rankRegion), 0, 0, 40, 0, false);
    const std::int32_t regions = GameFacade::regionCount();
    // The item id is the region number itself, which lets takeRankRegionChange store in.listItem
    // directly.
    for (std::int32_t r = 1; r <= regions; ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kRegionList, g_rankRegion);
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", g_rankRegion);
    g_gui->beginOffscreen();
    g_gui->drawImage(flag, flagAlpha, flagX, flagY, 0, 255, 255, 255, nullptr, false);
}

// Picking the region already shown answers false, which avoids a needless rebuild; numbers outside
// 1 to regionCount are ignored.
bool takeRankRegionChange() {
    const FrameInput& in = g_frameInput;
    if (in.listBox != kRegionList || in.listItem < 1 || in.listItem > GameFacade::regionCount() ||
        in.listItem == g_rankRegion)
        return false;
    g_rankRegion = in.listItem;
    return true;
}

std::string winsRunsText(std::int32_t wins, std::int32_t runs) {
    char text[64];
    // percentText takes runs first, although the text prints wins first: 3 wins from 20 runs gives
    // "3/20" and then the rate.
    std::snprintf(text, sizeof text, "%i/%i (%s)", wins, runs, GameFacade::percentText(runs, wins));
    return text;
}

std::string prizeRecordText(std::int32_t prize, std::int32_t wins, std::int32_t runs) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%i  %i/%i (%s)", GameFacade::currencySymbol(), prize, wins, runs,
                  GameFacade::percentText(runs, wins));
    return text;
}

std::string gradedWinsText(const std::int32_t (&rows)[3][8], std::int32_t code) {
    // Row 2 holds code 0's three counts from index 0 and code 1's from index 4, so code 1 prints
    // entries 4, 5 and 6.
    const std::int32_t base = code == 1 ? 4 : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%i/%i/%i", rows[2][base], rows[2][base + 1], rows[2][base + 2]);
    return text;
}

std::string nameWithRegionTag(const char* name, std::int32_t region) {
    const std::string plain = name ? name : "";
    // Region 0 and the home region get no tag, so only foreign names are marked.
    if (region == 0 || region == GameFacade::homeRegion()) return plain;
    return plain + " " + GameFacade::regionTag(region);
}

std::int32_t drawRankPageHeader(const char* title, bool help) {
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle("", title);
    if (help) addHelpButton();
    addCodeToggle(0, 0, false);
    g_rankCodes[1] = code;
    return code;
}

// A code change returns before the table is read, so scroll and sortKey keep the values saved in
// an earlier frame.
bool rankPageChanged(std::int32_t& scroll, std::int32_t& sortKey) {
    selectCodeToggle();
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    if (code != g_rankCodes[1]) {
        g_rankCodes[1] = code;
        return true;
    }
    if (g_gui->hasTable(kRankTable)) {
        scroll = g_gui->tableFirstVisibleRow(kRankTable);
        sortKey = g_gui->tableSortKey(kRankTable);
    }
    return takeRankRegionChange();
}

void restoreRankScroll(std::int32_t scroll) {
    // The saved value is a 1-based first visible row, while the table is scrolled by a number of
    // rows: row 5 needs 4 rows of scrolling, and 0 or 1 needs none.
    g_gui->scrollTableRows(kRankTable, std::max(0, scroll - 1));
    g_renderTarget.endIfActive();
}
