// Screen 38: the region's trainers ranked by this season's prize money for the viewed code, the
// region's horse totals and the champions of past seasons.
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
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/rankings_screens.h"
#include "screens/raceday/bet_table_cells.h"

namespace {

constexpr std::int32_t kTotalsPanel = 2;
constexpr std::int32_t kNameColumn = 2, kRetainedColumn = 7, kStableJockeyColumn = 8;
// The champion table's fifth column has width 0 and an empty heading; it carries the trainer id
// along with the row and is filled even when that id is 0.
constexpr std::int32_t kChampionIdColumn = 5;
// Sort key kept between visits to the page. 0 means none is remembered, so the table is then left
// in the order of g_rankList.
std::int32_t g_trainerRankSort = 0;

// Retained (7) or stable (8) jockey of a row's trainer; 0 when none.
std::int32_t rowJockey(std::int32_t row, std::int32_t column) {
    // Table rows count from 1 while g_rankList counts from 0, so row 1 reads element 0. The bounds
    // check also covers an empty list, where no row is valid.
    if (row < 1 || row > static_cast<std::int32_t>(g_rankList.size())) return 0;
    TrainerView v{};
    if (!GameFacade::getTrainerView(v, g_rankList[static_cast<std::size_t>(row - 1)])) return 0;
    // Any column other than 7 gives the stable jockey, so callers must pass only one of the two
    // jockey columns.
    return column == kRetainedColumn ? v.firstJockeyId : v.claimingJockeyId;
}

// Fills one jockey cell of a ranking row. An id of 0, or one whose view can't be read, leaves the
// cell blank, and rowJockey returns 0 for a trainer without that jockey, so a click there opens
// nothing.
void putJockeyCell(std::int32_t row, std::int32_t column, std::int32_t jockeyId, std::int32_t code) {
    JockeyView j{};
    if (jockeyId == 0 || !GameFacade::getJockeyView(j, jockeyId)) return;
    g_gui->setTableCellText(row, column, jockeyClaimText(j, 0, code).c_str());
    putSelectedMark(row, column, j, code);
}

// The trainer's silks at half size before the person icons, as table cell icons.
void putHalfSilks(std::int32_t row, std::int32_t column, const TrainerView& v) {
    constexpr float kSilksScale = 0.5f;
    if (!hasSilks(v.silksPattern[0])) return;
    std::int32_t coloursImage = 0;
    // The call returns the pattern image and fills coloursImage as well, so it has to run before
    // either icon is added. Both icons then go into the same cell at the same scale, pattern
    // first.
    const std::int32_t patternImage = silksImageIds(v.silksPattern[0], v.silksColours[0], coloursImage);
    g_gui->addTableCellIcon(patternImage, row, column, 0, 0, nullptr, 0, kSilksScale, 255, 255, 255, false);
    g_gui->addTableCellIcon(coloursImage, row, column, 0, 0, nullptr, 0, kSilksScale, 255, 255, 255, true);
}

// Fills one row per entry of g_rankList, which must already be built for this code, and adds up
// the region's horse totals on the way. drawRegionHorseStats reads those totals, so it has to run
// after this.
void drawTrainerRankingTable(std::int32_t code) {
    const bool wide = wideLayout();
    const std::int32_t height = g_gui->screenClass() == 2 ? 695 : 420 + extraHeight();
    const std::int32_t rows = static_cast<std::int32_t>(g_rankList.size());
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s %s", guiTextOr(590, "Trainer rankings"), GameFacade::currentYearText() ? GameFacade::currentYearText() : "");
    addRankTable(kRankTable, 10, 160, wide ? 1150 : 970, height, rows,
                 {{30, 216, "Pos"}, {wide ? 150 : 140, 186, "Trainer"}, {wide ? 240 : 160, 583, "Stable (horses)"},
                  {wide ? 200 : 180, 585, "This season"}, {wide ? 215 : 180, 586, "Career"}, {wide ? 80 : 55, 197, "Grp"},
                  {wide ? 125 : 110, 587, "Retained"}, {wide ? 125 : 110, 588, "Stable jockey"}, {0, 1, ""}},
                 caption, {kNameColumn, kRetainedColumn, kStableJockeyColumn});
    // g_rankCodes[0] still holds the code of the previous draw here, so the comparison must come
    // before the assignment below. Going from code 0 to code 1 sends the list back to the top,
    // while a redraw for the same code keeps its scroll row.
    if (g_rankCodes[0] != code) g_rankScroll = 0;
    g_rankCodes[0] = code;
    // The loop adds to these totals, so without the reset each redraw would count the same horses
    // again.
    g_regionHorseTotals[0] = g_regionHorseTotals[1] = g_regionHorseTotals[2] = 0;
    for (std::int32_t k = 1; k <= rows; ++k) {
        TrainerView v{};
        // A trainer whose view can't be read leaves an empty row and adds nothing to the totals.
        // The row number is still used up, which keeps row k matched to g_rankList[k - 1] for the
        // click handling.
        if (!GameFacade::getTrainerView(v, g_rankList[static_cast<std::size_t>(k - 1)])) continue;
        g_gui->setTableCellNumber(k, 1, k);
        g_gui->setTableCellText(k, kNameColumn, nameWithRegionTag(v.name, v.region).c_str());
        if (GameFacade::gameMode() == 2) putHalfSilks(k, kNameColumn, v);
        putPersonIconsCell(k, kNameColumn, v, 0);
        if (GameFacade::playerOfTrainer(v.id) != 0) g_gui->setTableCellColour(k, kNameColumn, kOtherPlayerColour);
        const char* stableName = GameFacade::stableName(v.stableId);
        const char* stable = stableName ? stableName : "";
        char text[160];
        // A stable with 12 in training and no others shows "(12)"; with 3 breeding and no foals it
        // shows "(12, 3, 0)", since either count brings in both.
        if (v.breedingCount != 0 || v.foalCount != 0)
            std::snprintf(text, sizeof text, "%s (%i, %i, %i)", stable, v.inTrainingCount, v.breedingCount, v.foalCount);
        else
            std::snprintf(text, sizeof text, "%s (%i)", stable, v.inTrainingCount);
        g_gui->setTableCellText(k, 3, text);
        // Each statistic takes two neighbouring slots, one per code, so the season figures come
        // from slots 2, 4 and 6 for code 0 and from 3, 5 and 7 for code 1. The career figures
        // below use 0, 8 and 10 in the same way.
        g_gui->setTableCellText(k, 4, prizeRecordText(v.perCodeCounters[2 + code], v.perCodeCounters[4 + code],
                                                      v.perCodeCounters[6 + code]).c_str());
        g_gui->setTableCellText(k, 5, prizeRecordText(v.perCodeCounters[0 + code], v.perCodeCounters[8 + code],
                                                      v.perCodeCounters[10 + code]).c_str());
        g_gui->setTableCellText(k, 6, gradedWinsText(v.seasonCounters, code).c_str());
        putJockeyCell(k, kRetainedColumn, v.firstJockeyId, code);
        putJockeyCell(k, kStableJockeyColumn, v.claimingJockeyId, code);
        g_gui->setTableCellNumber(k, 9, v.id);
        g_regionHorseTotals[0] += v.inTrainingCount;
        g_regionHorseTotals[1] += v.breedingCount;
        g_regionHorseTotals[2] += v.foalCount;
    }
    g_gui->drawTable(kRankTable);
    if (g_trainerRankSort != 0) g_gui->setTableSortKey(g_trainerRankSort);
}

// Lists past seasons going backwards, so row 1 is the season before the current one. With no past
// season nothing is added.
void drawChampionTrainers(std::int32_t code) {
    const std::int32_t seasons = championSeasons();
    if (seasons < 1) return;
    addRankTable(kChampionTable, 10, g_gameHeight - 140, 480, 7 * betcells::rowHeight(), seasons,
                 {{55, 176, "Year"}, {160, 1, ""}, {120, 592, "Wins/runs"}, {180, 742, "Horses"}, {0, 1, ""}},
                 "Previous Champion trainers (up to 10 years)", {2});
    for (std::int32_t k = 1; k <= seasons; ++k) {
        g_gui->setTableCellNumber(k, 1, GameFacade::calendarYear(GameFacade::currentYear() - k));
        const std::int32_t id = championTrainer(code, k);
        TrainerView v{};
        // When there is no champion or the view can't be read, the row still shows its year and
        // leaves the name and figures blank.
        if (id != 0 && GameFacade::getTrainerView(v, id)) {
            g_gui->setTableCellText(k, 2, v.name ? v.name : "");
            // Both codes share one history array, with the code 1 block starting at
            // kViewHistoryShort. Season 3 back is slot 3 for code 0 and kViewHistoryShort + 3 for
            // code 1.
            const std::int32_t slot = (code == 1 ? kViewHistoryShort : 0) + k;
            g_gui->setTableCellText(k, 3, winsRunsText(v.historyA[slot], v.historyB[slot]).c_str());
            g_gui->setTableCellNumber(k, 4, v.historyC[k]);
        }
        g_gui->setTableCellNumber(k, kChampionIdColumn, id);
    }
    g_gui->drawTable(kChampionTable);
}

// Shows the totals gathered by the last drawTrainerRankingTable call, plus the expired horses
// asked for separately.
void drawRegionHorseStats(std::int32_t x, std::int32_t y) {
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s horse stats", GameFacade::regionName(g_rankRegion));
    g_gui->addFramedPanel(kTotalsPanel, 2, x, y, 300, 65, caption, 255, false);
    g_gui->beginOffscreen();
    struct Line {
        const char* label;
        std::string value;
    };
    // One non-zero total is enough to show both lines, so one of them may read 0.
    const bool breeding = g_regionHorseTotals[1] != 0 || g_regionHorseTotals[2] != 0;
    const std::int32_t expired = GameFacade::expiredHorseCount(g_rankRegion);
    std::int32_t lineY = y + 5;
    // Each call moves lineY down by 14, so skipped lines leave no gap. With all four lines the
    // last starts at y + 47, inside the panel's height of 65; without the breeding lines the
    // expired count moves up to y + 19.
    auto line = [&](const char* label, const std::string& value) {
        g_gui->setFont(25);
        g_gui->drawTextAt(label, x + 5, lineY);
        g_gui->setFont(20);
        g_gui->drawTextAt(value.c_str(), x + 200, lineY);
        lineY += 14;
    };
    line("Total horses in training:", std::to_string(g_regionHorseTotals[0]));
    if (breeding) {
        line("Total horses breeding:", std::to_string(g_regionHorseTotals[1]));
        line("Total yearlings:", std::to_string(g_regionHorseTotals[2]));
    }
    if (expired != 0) line("Expired horses:", std::to_string(static_cast<unsigned>(expired)));
}

}  // namespace

// Puts the page back to the home region, unscrolled and unsorted. With the list emptied, no
// ranking row passes the handler's range check until the setup builds it again.
void resetTrainerRankingsView() {
    g_rankRegion = GameFacade::homeRegion();
    g_rankScroll = 0;
    g_trainerRankSort = 0;
    g_rankList.clear();
}

// The order matters: the header yields the code, the list is built from it, the table is drawn
// from the list, and the horse panel uses the table's totals.
void trainerRankingsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t code = drawRankPageHeader("Trainer rankings", true);
    buildTrainerRankingList(code);
    drawTrainerRankingTable(code);
    addBackButtons(topOffset());
    drawRankRegionList(205, 100, 360, 99, 255);
    drawChampionTrainers(code);
    // The champion table spans x 10 to 490, so the panel normally starts at 500. In the first year
    // it takes the left edge instead.
    drawRegionHorseStats(GameFacade::currentYear() <= 1 ? 10 : 500, g_gameHeight - 140);
    // Comes last because the table drawing may have set the scroll row back to 0 after a change of
    // code.
    restoreRankScroll(g_rankScroll);
}

ScreenId trainerRankingsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (rankPageChanged(g_rankScroll, g_trainerRankSort)) return kScreenTrainerRankings;
    if (in.table == kRankTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_rankList.size())) {
        if (in.column == kNameColumn) {
            // The next screen's subject travels in g_handOver.id, which holds a trainer or a
            // jockey id alike; the returned screen id decides how it is read, so the two must be
            // set together.
            g_handOver.id = g_rankList[static_cast<std::size_t>(in.row - 1)];
            return kScreenTrainerData;
        }
        if (in.column == kRetainedColumn || in.column == kStableJockeyColumn) {
            const std::int32_t jockey = rowJockey(in.row, in.column);
            if (jockey != 0) {
                g_handOver.id = jockey;
                return kScreenJockeyData;
            }
        }
    }
    if (in.table == kChampionTable && in.column == 2 && in.row >= 1) {
        // Rows keep their season number through any sort.
        const std::int32_t id = championTrainer(g_rankCodes[1], in.row);
        if (id != 0) {
            g_handOver.id = id;
            return kScreenTrainerData;
        }
    }
    return kResultStay;
}
