// Screen 44: the region's owners ranked by this season's prize money for the viewed code, and
// the champions of past seasons.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/rankings_screens.h"
#include "screens/raceday/bet_table_cells.h"

namespace {

// Drawing and click handling share these numbers, so the clickable columns stay the ones the
// handler knows.
constexpr std::int32_t kNameColumn = 2, kJockeyColumn = 7;
// Sort key read back from the table by rankPageChanged and applied again after a redraw; 0 means
// there is none to apply.
std::int32_t g_ownerRankSort = 0;

// mainTrainerId is treated as a jockey id on this page: the table prints it with jockeyName and a
// click opens the jockey page. The answer is 0 when there is none or the owner can't be read.
std::int32_t ownerJockey(std::int32_t ownerId) {
    OwnerView v{};
    return GameFacade::getOwnerView(v, ownerId) ? v.mainTrainerId : 0;
}

// Reads g_rankList, which must already be built for the same code. Row k shows entry k - 1, and
// the click handler relies on that same offset.
void drawOwnerRankingTable(std::int32_t code) {
    const bool wide = wideLayout();
    std::int32_t height = 420 + extraHeight();
    // In the first year the table grows from 420 to 550 on a 768 high screen. It then ends at 710,
    // past 628, where the champions table would start.
    if (GameFacade::currentYear() <= 1) height += 130;
    const std::int32_t rows = static_cast<std::int32_t>(g_rankList.size());
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s %s", guiTextOr(591, "Owner rankings"),
                  GameFacade::currentYearText() ? GameFacade::currentYearText() : "");
    addRankTable(kRankTable, 10, 160, wide ? 1020 : 840, height, rows,
                 {{35, 216, "Pos"}, {wide ? 240 : 200, 187, "Owner"}, {50, 584, "Hrs"},
                  {wide ? 185 : 145, 585, "This season"}, {wide ? 220 : 180, 586, "Career"}, {80, 197, "Gr 1/2/3"},
                  {wide ? 160 : 120, 715, "Jockey"}},
                 caption, {kNameColumn, kJockeyColumn});
    // g_rankCodes[0] is the code this table was last drawn for. When it changes, the old scroll
    // position belongs to another ranking, so the list starts from the top.
    if (g_rankCodes[0] != code) g_rankScroll = 0;
    g_rankCodes[0] = code;
    for (std::int32_t k = 1; k <= rows; ++k) {
        OwnerView v{};
        // An owner who can't be read leaves a blank row instead of closing the gap, which keeps
        // row numbers and list entries aligned.
        if (!GameFacade::getOwnerView(v, g_rankList[static_cast<std::size_t>(k - 1)])) continue;
        g_gui->setTableCellNumber(k, 1, k);
        g_gui->setTableCellText(k, kNameColumn, nameWithRegionTag(v.name, v.region).c_str());
        putFlagIconCell(k, kNameColumn, v.region);
        putOwnerSelectionImage(k, kNameColumn, v.id);
        if (GameFacade::isPlayerOwner(v.id) != 0) g_gui->setTableCellColour(k, kNameColumn, kOwnPlayerColour);
        g_gui->setTableCellNumber(k, 3, v.horseCount);
        // The counters lie in pairs, code 0 first and code 1 second. For code 1 this season's
        // prize, wins and runs are entries 3, 5 and 7, and the career figures below are entries 1,
        // 9 and 11.
        g_gui->setTableCellText(k, 4, prizeRecordText(v.perCodeCounters[2 + code], v.perCodeCounters[4 + code],
                                                      v.perCodeCounters[6 + code]).c_str());
        g_gui->setTableCellText(k, 5, prizeRecordText(v.perCodeCounters[0 + code], v.perCodeCounters[8 + code],
                                                      v.perCodeCounters[10 + code]).c_str());
        g_gui->setTableCellText(k, 6, gradedWinsText(v.seasonCounters, code).c_str());
        if (v.mainTrainerId != 0) g_gui->setTableCellText(k, kJockeyColumn, GameFacade::jockeyName(v.mainTrainerId));
    }
    g_gui->drawTable(kRankTable);
    // The sort is applied once the rows are filled and the table drawn.
    if (g_ownerRankSort != 0) g_gui->setTableSortKey(g_ownerRankSort);
}

// Row k is the season k years back. With no finished season to show, nothing is drawn and the
// table doesn't exist.
void drawChampionOwners(std::int32_t code) {
    const std::int32_t seasons = championSeasons();
    if (seasons < 1) return;
    addRankTable(kChampionTable, 10, g_gameHeight - 140, 480, 7 * betcells::rowHeight(), seasons,
                 {{55, 176, "Year"}, {160, 1, ""}, {120, 592, "Wins/runs"}, {180, 742, "Horses"}, {0, 1, ""}},
                 "Previous Champion owners (up to 10 years)", {2});
    for (std::int32_t k = 1; k <= seasons; ++k) {
        g_gui->setTableCellNumber(k, 1, GameFacade::calendarYear(GameFacade::currentYear() - k));
        const std::int32_t id = championOwner(code, k);
        OwnerView v{};
        if (id != 0 && GameFacade::getOwnerView(v, id)) {
            g_gui->setTableCellText(k, 2, v.name ? v.name : "");
            // Both codes share the history arrays: code 0 uses slot k, code 1 slot
            // kViewHistoryShort + k.
            const std::int32_t slot = (code == 1 ? kViewHistoryShort : 0) + k;
            g_gui->setTableCellText(k, 3, winsRunsText(v.historyA[slot], v.historyB[slot]).c_str());
            g_gui->setTableCellNumber(k, 4, v.horseCount);
        }
        // Column 5 has zero width, so the id is stored with the row without being shown.
        g_gui->setTableCellNumber(k, 5, id);
    }
    g_gui->drawTable(kChampionTable);
}

}  // namespace

void resetOwnerRankingsView() {
    g_rankRegion = GameFacade::homeRegion();
    g_rankScroll = 0;
    g_ownerRankSort = 0;
    g_rankList.clear();
}

// The order matters: the header settles the code, the list is built for that code, and the table
// is drawn from the list. Scrolling comes last because it needs the finished table and also ends
// the offscreen drawing.
void ownerRankingsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t code = drawRankPageHeader("Owner rankings", false);
    buildOwnerRankingList(code);
    drawOwnerRankingTable(code);
    addBackButtons(topOffset());
    drawRankRegionList(205, 100, 360, 99, 255);
    drawChampionOwners(code);
    restoreRankScroll(g_rankScroll);
}

// rankPageChanged runs first because it also saves the scroll position and sort key, which must be
// current before a click leaves the page.
ScreenId ownerRankingsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (rankPageChanged(g_rankScroll, g_ownerRankSort)) return kResultRebuild;
    if (in.table == kRankTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_rankList.size())) {
        const std::int32_t owner = g_rankList[static_cast<std::size_t>(in.row - 1)];
        if (in.column == kNameColumn) {
            g_handOver.id = owner;
            return kScreenOwnerData;
        }
        if (in.column == kJockeyColumn && ownerJockey(owner) != 0) {
            g_handOver.id = ownerJockey(owner);
            return kScreenJockeyData;
        }
    }
    if (in.table == kChampionTable && in.column == 2 && in.row >= 1) {
        // The champion is looked up again from the code and the row, just as when the row was
        // drawn; 0 means that season has no champion to open.
        const std::int32_t id = championOwner(g_rankCodes[1], in.row);
        if (id != 0) {
            g_handOver.id = id;
            return kScreenOwnerData;
        }
    }
    return kResultStay;
}
