// Screen 39: the region's jockeys of the viewed code ranked by this season's wins, with their
// fees and links, and the champions of past seasons.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/rankings_screens.h"
#include "screens/raceday/bet_table_cells.h"

namespace {

// Draws a page that ranks the jockeys of one region and code, with a smaller table of past
// champions below, and turns clicks on it into moves to other screens. Setup fills
// g_jockeyRankList and draws one row per entry; the handler later maps the clicked row back
// through the same list, so list order and row order must stay in step. The scroll position and
// sort key live outside the setup call, so they survive a redraw until resetJockeyRankingsView
// clears them. A chosen jockey or trainer is passed on in g_handOver.id, which is set before the
// new screen id is returned.
constexpr std::int32_t kButtonApprentices = 46;
constexpr std::int32_t kNameColumn = 2, kTrainerColumn = 7;
std::int32_t g_jockeyRankSort = 0;

// The trainer a jockey rides for: attached, else retaining; 0 when neither.
std::int32_t linkedTrainer(std::int32_t jockeyId) {
    JockeyView j{};
    if (!GameFacade::getJockeyView(j, jockeyId)) return 0;
    // An attached trainer takes precedence over a retaining one, so a jockey with both opens the
    // attached trainer's page.
    return j.attachedTrainerId != 0 ? j.attachedTrainerId : j.retainingTrainerId;
}

void drawJockeyRankingTable(std::int32_t code) {
    std::int32_t height = g_gui->screenClass() == 2 ? 825 : 550 + extraHeight();
    // From the second year on the table gives up 130 of its height, for example 825 becomes 695,
    // which leaves room for the champions below.
    if (GameFacade::currentYear() > 1) height -= 130;
    const std::int32_t rows = static_cast<std::int32_t>(g_jockeyRankList.size());
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s %s", guiTextOr(595, "Jockey rankings"),
                  GameFacade::currentYearText() ? GameFacade::currentYearText() : "");
    const bool flat = code == 0;
    // The graded wins column keeps its place but gets width 0 for jumps, so column numbers, and
    // with them kTrainerColumn and the handler's tests, are the same for both codes. The last
    // column is also 0 wide and carries the jockey's id.
    addRankTable(kRankTable, 10, 160, 940, height, rows,
                 {{35, 216, "Pos"}, {180, 193, "Jockey"}, {80, 192, "Weight"}, {115, 592, "This season"},
                  {110, 593, "Career"}, {flat ? 80 : 0, flat ? 197 : 1, "Gr 1/2/3"}, {215, 594, "Rides for"},
                  {90, 213, "Fee"}, {0, 1, ""}},
                 caption, {kNameColumn, kTrainerColumn});
    if (g_rankCodes[0] != code) g_jockeyRankScroll = 0;
    g_rankCodes[0] = code;
    for (std::int32_t j = 1; j <= rows; ++j) {
        JockeyView v{};
        // A jockey whose view can't be read leaves a blank row instead of closing the gap, because
        // row j must stay entry j - 1 of the list for clicks.
        if (!GameFacade::getJockeyView(v, g_jockeyRankList[static_cast<std::size_t>(j - 1)])) continue;
        g_gui->setTableCellNumber(j, 1, j);
        g_gui->setTableCellText(j, kNameColumn, nameWithRegionTag(jockeyClaimText(v, 0, code).c_str(), v.region).c_str());
        putFlagIconCell(j, kNameColumn, v.region);
        putSelectedMark(j, kNameColumn, v, code);
        g_gui->setTableCellText(j, 3, GameFacade::weightText(v.weightValue, false));
        // The code is added to a base index to pick the counter: for jumps (1) this season reads
        // 11 and 7, and the career column below reads 9 and 5.
        g_gui->setTableCellText(j, 4, winsRunsText(v.perCodeCounters[10 + code], v.perCodeCounters[6 + code]).c_str());
        g_gui->setTableCellText(j, 5, winsRunsText(v.perCodeCounters[8 + code], v.perCodeCounters[4 + code]).c_str());
        if (flat) g_gui->setTableCellText(j, 6, gradedWinsText(v.seasonCounters, code).c_str());
        g_gui->setTableCellText(j, kTrainerColumn, retainerText(v, code).c_str());
        char fee[64];
        // With a fee value of 50 and a prize share of 10 the cell reads "50 + 10%" after the
        // currency symbol.
        std::snprintf(fee, sizeof fee, "%s%i + %i%s", GameFacade::currencySymbol(), v.jockeyValueC,
                      GameFacade::jockeyPrizePercent(), guiTextOr(581, "%"));
        g_gui->setTableCellText(j, 8, fee);
        g_gui->setTableCellNumber(j, 9, v.id);
    }
    g_gui->drawTable(kRankTable);
    if (g_jockeyRankSort != 0) g_gui->setTableSortKey(g_jockeyRankSort);
}

void drawChampionJockeys(std::int32_t code) {
    const std::int32_t seasons = championSeasons();
    if (seasons < 1) return;
    addRankTable(kChampionTable, 10, g_gameHeight - 140, 340, 7 * betcells::rowHeight(), seasons,
                 {{55, 176, "Year"}, {160, 1, ""}, {180, 592, "Wins/rides"}, {0, 1, ""}},
                 "Previous Champion jockeys (up to 10 years)", {2});
    for (std::int32_t k = 1; k <= seasons; ++k) {
        // Row k stands for k seasons ago: in year 5, row 1 shows year 4 and row 2 shows year 3.
        g_gui->setTableCellNumber(k, 1, GameFacade::calendarYear(GameFacade::currentYear() - k));
        const std::int32_t id = championJockey(code, k);
        JockeyView v{};
        if (id != 0 && GameFacade::getJockeyView(v, id)) {
            g_gui->setTableCellText(k, 2, v.name ? v.name : "");
            // Both codes share one history array, with the jumps seasons starting
            // kViewHistoryShort further on; two seasons ago is slot 2 for flat and
            // kViewHistoryShort + 2 for jumps.
            const std::int32_t slot = (code == 1 ? kViewHistoryShort : 0) + k;
            g_gui->setTableCellText(k, 3, winsRunsText(v.historyA[slot], v.historyB[slot]).c_str());
        }
        // Written even when it is 0, so a season without a known champion still shows its year but
        // has no name.
        g_gui->setTableCellNumber(k, 4, id);
    }
    g_gui->drawTable(kChampionTable);
}

}  // namespace

void resetJockeyRankingsView() {
    g_rankRegion = GameFacade::homeRegion();
    g_jockeyRankScroll = 0;
    g_jockeyRankSort = 0;
}

void jockeyRankingsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t code = drawRankPageHeader("Jockey rankings", true);
    g_gui->addTextButton(kButtonApprentices, 340, 100, 140, "Apprentices");
    // The list has to be built before the table is drawn, since the table takes its row count and
    // its jockeys from it.
    buildJockeyRankingList(code);
    drawJockeyRankingTable(code);
    addBackButtons(topOffset());
    drawRankRegionList(175, 100, 4, 38, 200);
    drawChampionJockeys(code);
    restoreRankScroll(g_jockeyRankScroll);
}

ScreenId jockeyRankingsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Tested before any row click; a change returns this screen's own id rather than kResultStay.
    if (rankPageChanged(g_jockeyRankScroll, g_jockeyRankSort)) return kScreenJockeyRankings;
    if (in.button == kButtonApprentices) return kScreenRetainedJockeys;
    if (in.table == kRankTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_jockeyRankList.size())) {
        const std::int32_t jockey = g_jockeyRankList[static_cast<std::size_t>(in.row - 1)];
        if (in.column == kNameColumn) {
            g_handOver.id = jockey;
            return kScreenJockeyData;
        }
        if (in.column == kTrainerColumn) {
            // A jockey with no linked trainer gives 0, and the click then falls through to staying
            // on the page.
            const std::int32_t trainer = linkedTrainer(jockey);
            if (trainer != 0) {
                g_handOver.id = trainer;
                return kScreenTrainerData;
            }
        }
    }
    if (in.table == kChampionTable && in.column == 2 && in.row >= 1) {
        // The row number is the number of seasons back, as in drawChampionJockeys, so it goes to
        // championJockey unchanged.
        const std::int32_t id = championJockey(g_rankCodes[1], in.row);
        if (id != 0) {
            g_handOver.id = id;
            return kScreenJockeyData;
        }
    }
    return kResultStay;
}
