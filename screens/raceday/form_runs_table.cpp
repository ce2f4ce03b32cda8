/*
 * Builds a table of one horse's past runs. buildTable searches the form book, sets up the columns
 * and has fillRows write a row per card found. Each row also stores its card number and search
 * position, which rowCard and rowPosition read back when a row is chosen.
 */
#include "screens/raceday/form_runs_table.h"

#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "model/rules/entry_checks.h"
#include "screens/raceday/bet_table_cells.h"

namespace formruns {

namespace {

using namespace betcells;

constexpr std::int32_t kFeatureIcon = 135, kWinIcon = 200, kPlacedIcon = 201, kReplayIcon = 267, kCardIcon = 266;
constexpr std::int32_t kUnplaced = 2;
constexpr std::int32_t kDateWidth = 135;   // a whole date: "25 September 1986"

}  // namespace

bool replayColumnOn() { return g_generalSettings.getByte(flowsettings::kGameOptionCheck15) != 0; }

std::int32_t buildTable(const Place& place, const HorseView& horse, const char* caption) {
    // Replaces the current search result, which fillRows then reads by position, so no other
    // search may come between the two. A negative count is treated as no runs.
    std::int32_t count = GameFacade::searchFormBookForHorse(&horse, nullptr, 0, 0, 0, 0);
    if (count < 0) count = 0;
    const bool replays = replayColumnOn();
    g_gui->addTable(place.tableId, 2, 1, place.x, place.y, place.width, place.height, count, 12, rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    // Widths, headers and the 12 given to addTable describe the same twelve columns and must
    // change together. Column 9 is listed only when replays are on.
    defineColumns({kDateWidth, 145, 12, place.titleWidth, 40, 70, 12, 52, 20, 30, 0, 0},
                  replays ? std::initializer_list<std::int32_t>{1, 2, 4, 9, 10} : std::initializer_list<std::int32_t>{1, 2, 4, 10},
                  true);
    setHeaders(place.tableId, {293, 174, 1, 1, 200, 211, 1, 1, 295, 1, 1, 1},
               {"Date", "Course", "", "", "Rtg", "Prize", "", "", "", "", "", ""});
    g_gui->setTableCaption(caption, 0, false);
    fillRows(horse, count, {true, replays});
    g_gui->drawTable(place.tableId);
    return count;
}

void fillRows(const HorseView& horse, std::int32_t count, Rows rows) {
    for (std::int32_t row = 1; row <= count; ++row) {
        // Rows run against the order of the result: of 5 runs, row 1 shows position 5 and row 5
        // shows position 1.
        const std::int32_t k = count - row + 1;
        gc::RaceCardView card;
        if (GameFacade::getFormCardFiltered(k, &card) == nullptr) {
            g_gui->logError("ERROR retrieving form card.");
            // The row stays empty, and the remaining runs are still filled in.
            continue;
        }
        std::int32_t runner = 0;
        // The horse is found on the card by its exact name. If it is missing, runner stays 0 and
        // the rating, placing and place icon are left out while the race itself is still listed.
        for (std::int32_t i = 1; i < gc::RaceCardView::kEntries && i <= card.runners; ++i)
            if (horse.name && card.horseName[static_cast<std::size_t>(i)] == horse.name) runner = i;
        const char* when = GameFacade::dateText(card.dayOfYear, card.year, 0);
        g_gui->setTableCellText(row, 1, when ? when : "");
        const std::string course = std::string(GameFacade::courseName(card.courseNumber)) + " (" + card.goingText + ")";
        g_gui->setTableCellText(row, kCourseColumn, course.c_str());
        if (rows.featureIcons && card.featureRef != 0) icon(kFeatureIcon, row, 3);
        const char* title = GameFacade::formCardTitleText(card, true);
        g_gui->setTableCellText(row, kTitleColumn, title ? title : "");
        if (runner != 0) {
            g_gui->setTableCellText(row, 5, GameFacade::numberOrDashText(card.rating[static_cast<std::size_t>(runner)]));
            const std::int32_t place = card.position[static_cast<std::size_t>(runner)];
            // Third of twelve reads "3/12"; without a finishing place it reads "-/12".
            const std::string placing = (place > 0 ? std::to_string(place) : std::string("-")) + "/" + std::to_string(card.runners);
            g_gui->setTableCellText(row, 8, placing.c_str());
            if (place == 1) icon(kWinIcon, row, 7);
            else if (place > 0 && GameFacade::placeResult(place, card.runners, card.raceType) != kUnplaced)
                icon(kPlacedIcon, row, 7);
        }
        g_gui->setTableCellText(row, 6, money(card.prizeFund).c_str());
        if (rows.replays && GameFacade::formCardHasReplay(k)) icon(kReplayIcon, row, kReplayColumn);
        icon(kCardIcon, row, kCardColumn);
        g_gui->setTableCellNumber(row, kCardNumberColumn, GameFacade::formSearchResultCard(k));
        // This position has meaning only while the search that filled the table is still the
        // current one.
        g_gui->setTableCellNumber(row, kPositionColumn, k);
    }
}

// The row goes through findTableRow before its cell is read, as it does in rowCard.
std::int32_t rowPosition(std::int32_t tableId, std::int32_t row) {
    return static_cast<std::int32_t>(g_gui->tableCellNumber(tableId, g_gui->findTableRow(tableId, row), kPositionColumn));
}

std::int32_t rowCard(std::int32_t tableId, std::int32_t row) {
    return static_cast<std::int32_t>(g_gui->tableCellNumber(tableId, g_gui->findTableRow(tableId, row), kCardNumberColumn));
}

}  // namespace formruns
