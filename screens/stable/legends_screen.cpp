// Screen 11: the legends list, a live legend from the game and one not (or no longer) in it from
// its record.
#include "screens/stable/legends_screen.h"

#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"

using namespace legends;

namespace {

using betcells::icon;
using betcells::money;

// Lists the legends in a table and turns clicks on its cells into moves to other screens. Row n is
// legend n in the facade's order, and the handler looks the clicked row up again by that number
// instead of keeping the views that setup read. The code toggle picks which half of a horse's
// record is shown, and changing it asks for a rebuild so that the rows are filled again. The
// chosen horse or trainer goes to the next screen through shared request state.
constexpr std::uint32_t kBlue = 0xff0000ff, kGreen = 0xff328c17;
constexpr std::int32_t kSexIcon = 339, kObstacleIcon = 314, kFlagIcon = 279;
constexpr std::int32_t kColumns = 13;

// Toggle values other than 1 count as 0, so the result can index the two-way arrays for runs, wins
// and prize money.
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }

void putTrainerCell(std::int32_t row, std::int32_t trainerId) {
    TrainerView t{};
    // A legend without a trainer, or with one that can't be found, keeps an empty cell.
    if (trainerId == 0 || !GameFacade::getTrainerView(t, trainerId)) return;
    std::string name = t.name ? t.name : "";
    if (GameFacade::isForeignRegion(t.region)) name += std::string(" ") + (t.regionName ? t.regionName : "");
    g_gui->setTableCellText(row, kTrainerColumn, name.c_str());
    // The current player's trainer is tested first, since the wider test for a trainer of some
    // player could match it as well and turn it green.
    if (trainerId == GameFacade::playerTrainerId(currentPlayer())) g_gui->setTableCellColour(row, kTrainerColumn, kBlue);
    else if (GameFacade::playerOfTrainer(trainerId) != 0) g_gui->setTableCellColour(row, kTrainerColumn, kGreen);
    icon(kFlagIcon + t.region, row, kTrainerColumn);
    putPersonIconsCell(row, kTrainerColumn, t, 0);
}

// "date (course)" of the legend's first entry, with the obstacle mark; empty without one.
void putEntryCell(std::int32_t row, const HorseView& h) {
    if (h.entryCount < 1) return;
    static RaceDayData day{};
    // The buffer is static and keeps the last day read, so it may be used only after this call has
    // succeeded.
    if (!GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[1]), &day)) return;
    const std::int32_t m = h.entryMeeting[1], r = h.entryRace[1];
    // Entry 0 of both arrays is not accepted, and the upper limits are exclusive. This check must
    // stay ahead of the indexing below.
    if (m < 1 || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries) return;
    const char* date = GameFacade::dateText(h.entryDay[1], GameFacade::currentYear(), 0);
    const std::string text = std::string(date ? date : "") + " (" + GameFacade::courseName(day.meetings[m].courseId) + ")";
    g_gui->setTableCellText(row, 10, text.c_str());
    if (day.meetings[m].races[r].layoutObstacleKind != 0) icon(kObstacleIcon, row, 10);
}

// Fills one table row from a legend's view. leftGame drops the last run text from the name and
// replaces the next entry with dashes and a note.
void fillRow(std::int32_t n, const HorseView& h, bool leftGame) {
    const std::int32_t c = code();
    g_gui->setTableCellNumber(n, 1, n);
    g_gui->setTableCellText(n, kFormColumn, c == 1 ? h.jumpsForm : h.flatForm);
    const std::string name = h.name ? h.name : "";
    // This code depends on whether the game has flat racing, not on the toggle, so the text after
    // the name stays the same when the toggle changes.
    const std::int32_t lastRunCode = GameFacade::hasFlatRacing() ? 0 : 1;
    g_gui->setTableCellText(n, kNameColumn,
                            leftGame ? name.c_str() : (name + " (" + GameFacade::viewLastRunText(h, lastRunCode) + ")").c_str());
    HorseMarks marks;
    marks.id = h.id;
    marks.country = h.birthRegion;
    putOwnershipIcon(n, kNameColumn, false, marks, false);
    putTrainerCell(n, h.trainerId);
    g_gui->setTableCellNumber(n, 5, h.age);
    icon(kSexIcon + h.sex, n, 5);
    g_gui->setTableCellText(n, 6, (std::to_string(h.runs[c]) + "/" + std::to_string(h.wins[c])).c_str());
    g_gui->setTableCellText(n, 7, money(h.prizeMoney[c]).c_str());
    // The group wins are written for code 0 only; under code 1 the column stays empty.
    if (c == 0) {
        const std::int32_t* wins = h.seasonCounters[2];
        g_gui->setTableCellText(n, 8, (std::to_string(wins[0]) + "/" + std::to_string(wins[1]) + "/" + std::to_string(wins[2])).c_str());
    }
    const bool summary = h.fromSummary != 0;
    if (summary) g_gui->setTableCellText(n, 9, ("-/" + std::to_string(h.runs[h.canJump != 0 ? 1 : 0])).c_str());
    else putDualRatingCell(n, 9, h);
    // A legend read from its summary, or one that has left, gets dashes without a programme
    // lookup.
    if (summary || leftGame) g_gui->setTableCellText(n, 10, "---");
    else putEntryCell(n, h);
    if (leftGame) g_gui->setTableCellText(n, 11, "Left game.");
    // The id goes into the last column, whose width is set to 0 in the setup.
    g_gui->setTableCellNumber(n, kIdColumn, h.id);
}

}  // namespace

void legendsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle("", "Legend's");
    addCodeToggle(0, 0, false);
    addBackButtons(topOffset());
    const std::int32_t rows = GameFacade::legendCount();
    g_gui->addTable(kTable, 2, 1, 10, 160, 1010, g_gameHeight - 200, rows, kColumns, betcells::rowHeight(), 0, false, 0, 0, 255,
                    0, 0, true, 0);
    const bool wide = g_gameWidth > 1024;
    // The narrow widths add up to 1010, the figure given to addTable. A wide window adds 40 to
    // Horse and 30 to Next entry. The last two columns have no width.
    betcells::defineColumns({35, 70, wide ? 210 : 170, 190, 50, 60, 70, 80, 60, wide ? 175 : 145, 80, 0, 0},
                            {kFormColumn, kNameColumn, kTrainerColumn}, true);
    g_gui->setTableCaption(("Legends (" + std::to_string(rows) + ")").c_str(), 0, false);
    betcells::setHeaders(kTable, {216, 183, 203, 186, 204, 196, 1, 197, 199, 207, 1, 1, 1},
                         {"Pos", "Form", "Horse", "Trainer", "Age", "Career", "", "G1/G2/G3", "Rating", "Next entry", "", "", ""});
    for (std::int32_t n = 1; n <= rows; ++n) {
        HorseView h{};
        bool leftGame = false;
        // The view is fresh for each row, so a failed lookup leaves a blank row and carries
        // nothing over from the legend before it.
        if (GameFacade::getLegendRowView(h, n, &leftGame)) fillRow(n, h, leftGame);
    }
    g_gui->drawTable(kTable);
    g_renderTarget.endIfActive();
}

ScreenId legendsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (selectCodeToggle()) return kResultRebuild;
    if (in.button == kSaveButton) {
        GameFacade::saveLegends();
        betcells::message("Database saved!", 2);
        return kResultStay;
    }
    // Row 0 holds the headers, and the upper limit keeps a row number beyond the list from
    // reaching the lookup.
    if (in.table != kTable || in.row < 1 || in.row > GameFacade::legendCount()) return kResultStay;
    HorseView h{};
    if (!GameFacade::getLegendRowView(h, in.row, nullptr) || h.id == 0) return kResultStay;
    // The form card is requested by the horse's name, while the two links below pass an id.
    if (in.column == kFormColumn) {
        requestFormCard(h.name, -1);
        setCodeFilter();
        return kScreenFormCard;
    }
    if (in.column == kNameColumn) {
        // The same id field carries a horse here and a trainer below; the returned screen tells
        // which is meant.
        g_handOver.id = h.id;
        return kScreenHorseData;
    }
    if (in.column == kTrainerColumn && h.trainerId != 0) {
        g_handOver.id = h.trainerId;
        return kScreenTrainerData;
    }
    return kResultStay;
}
