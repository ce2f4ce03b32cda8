/*
 * Builds its tables in the shared g_gui from facade views and turns a click on a run row into the
 * next screen. The notable runs table and the runners card keep slot 0 of their vectors unused, so
 * a table row number indexes the data directly. A click passes its target on in g_handOver, or
 * through the form card request, before the screen id is returned. Tables are built in a fixed
 * order of addTable, columns, caption and headers, cells and drawTable, because the cell calls
 * name no table.
 */
#include "screens/info/notable_runs_table.h"

#include <algorithm>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/door/identity.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/raceday/bet_table_cells.h"

void drawNotableRunsTable(std::int32_t tableId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          const std::vector<RunView>& runs) {
    // Slot 0 is a placeholder: a vector of 4 entries gives 3 rows, which read runs[1] to runs[3],
    // and a vector with the placeholder alone gives an empty table.
    const std::int32_t count = static_cast<std::int32_t>(runs.size()) - 1;
    g_gui->addTable(tableId, 2, 1, x, y, width, height, count, 6, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true,
                    0);
    // The date is a little wider than the race so that day, month and year fit.
    betcells::defineColumns({100, 130, 310, 150, 130, 60}, {2, 3, 5}, true);
    g_gui->setTableCaption(guiTextOr(227, "Notable runs"), 0, false);
    betcells::setHeaders(tableId, {293, 221, 297, 441, 443, 211}, {"Date", "Horse", "Race", "Result", "Course", "Prize"});
    for (std::int32_t k = 1; k <= count; ++k) {
        const RunView& v = runs[static_cast<std::size_t>(k)];
        g_gui->setTableCellText(k, 1, v.dateText);
        // A horse id of 0 leaves the cell blank, and notableRunClicked ignores a click on such a
        // cell.
        if (v.horseId != 0) g_gui->setTableCellText(k, 2, GameFacade::horseName(static_cast<std::uint32_t>(v.horseId)));
        // The distance text may be null, which a std::string must not be built from, hence the
        // fallback to an empty string below.
        const char* distance = GameFacade::distanceText(static_cast<float>(v.distance));
        g_gui->setTableCellText(k, 3, (std::string(distance ? distance : "") + " " + v.title).c_str());
        // Only wins are listed; older records may lack the field size.
        const std::int32_t ran = v.entryValues[0];
        // With 12 runners this gives "1st, 12 ran.". The temporary string lives until the end of
        // the whole call, so its c_str() is still valid when the cell is set.
        g_gui->setTableCellText(k, 4, ran > 0 ? ("1st, " + std::to_string(ran) + " ran.").c_str() : "1st");
        g_gui->setTableCellText(k, 5, GameFacade::courseName(v.course));
        if (v.going != 0) betcells::icon(1109 + v.going, k, 5);
        if (v.raceValue > 0) g_gui->setTableCellText(k, 6, betcells::money(v.raceValue).c_str());
    }
    g_gui->drawTable(tableId);
}

// The column numbers must follow the order used in drawNotableRunsTable; a column moved there has
// to be moved here too.
ScreenId notableRunClicked(const RunView& run, std::int32_t column) {
    if (column == 2 && run.horseId != 0) {
        g_handOver.id = run.horseId;
        return kScreenHorseData;
    }
    if (column == 3) {
        static gc::RaceCardView card;
        // The search comes before any state is touched, so a race without a card leaves the form
        // card request and settings as they were. Only the success of the search is used here, not
        // the card's content.
        if (!GameFacade::findFormCard(&card, run.year, run.entryValue)) return kResultStay;
        requestFormCard(nullptr, 0);
        g_generalSettings.setByte(formcardsettings::kFormCardMode, 1);
        clearCodeFilter();
        return kScreenFormCard;
    }
    if (column == 5 && run.course != 0) {
        g_handOver.id = run.course;
        return kScreenCourseData;
    }
    return kResultStay;
}

// k counts back from the current season, so k = 1 is last season and also the first table row.
void putPreviousSeasonRow(std::int32_t k, std::int32_t rank, std::int32_t ranked, std::int32_t wins, std::int32_t runs) {
    constexpr std::int32_t kChampionIcon = 230;
    g_gui->setTableCellNumber(k, 1, GameFacade::yearText(GameFacade::currentYear() - k));
    if (rank == 1) betcells::icon(kChampionIcon, k, 1);
    g_gui->setTableCellText(k, 2, (std::to_string(rank) + "/" + std::to_string(ranked)).c_str());
    // percentText takes runs before wins, the reverse of the order printed: 12 wins from 80 runs
    // shows as "12/80" with the rate in brackets. A null rate leaves the brackets empty.
    const char* pct = GameFacade::percentText(runs, wins);
    g_gui->setTableCellText(k, 3, (std::to_string(wins) + "/" + std::to_string(runs) + " (" + (pct ? pct : "") + ")").c_str());
}

// The value font stays selected afterwards, so text drawn next must choose its own font.
void drawSummaryLine(const char* label, const std::string& value, std::int32_t x, std::int32_t y) {
    constexpr std::int32_t kLabelFont = 16, kValueFont = 17;
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(label, x + 95, y);
    g_gui->setFont(kValueFont);
    g_gui->drawTextAt(value.c_str(), x + 245, y);
}

std::vector<std::int32_t> drawRunnersCard(std::int32_t tableId, std::int32_t x, std::int32_t y, std::int32_t width,
                                          std::int32_t height, std::initializer_list<std::int32_t> widths,
                                          const RaceDayRace& race, std::int32_t code, std::int32_t markedJockey) {
    constexpr std::uint32_t kBlue = 0xFF0000FF, kGreen = 0xFF328C17;
    // The leading 0 makes horses[n] the horse of table row n.
    std::vector<std::int32_t> horses{0};
    // A negative runner count becomes an empty table, and n never goes beyond kBlockRunnerEntries
    // - 1 when the race arrays are read.
    const std::int32_t rows = std::clamp(race.runners, 0, kBlockRunnerEntries - 1);
    g_gui->addTable(tableId, 2, 1, x, y, width, height, rows, 8, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    betcells::defineColumns(widths, {1, 2, 3, 7}, true);
    g_gui->setTableCaption((std::string(guiTextOr(150, "Race")) + " " + guiTextOr(151, "card")).c_str(), 0, false);
    betcells::setHeaders(tableId, {183, 185, 186, 190, 191, 199, 193, 1},
                         {"Form", "Horse", "Trainer", "Age", "Wgt", "Rtg", "Jockey", ""});
    const std::int32_t own = GameFacade::playerTrainerId(currentPlayer());
    for (std::int32_t n = 1; n <= rows; ++n) {
        HorseView h{};
        GameFacade::getHorseView(h, race.horseId[n]);
        // The id is added for every row, whatever the horse view held, so that the answer stays in
        // step with the rows.
        horses.push_back(race.horseId[n]);
        g_gui->setTableCellText(n, 1, code == 1 ? h.jumpsForm : h.flatForm);
        g_gui->setTableCellText(n, 2, h.name ? h.name : "");
        if (h.trainerId == own) g_gui->setTableCellColour(n, 2, kBlue);
        else if (GameFacade::playerOfTrainer(h.trainerId) != 0) g_gui->setTableCellColour(n, 2, kGreen);
        g_gui->setTableCellText(n, 3, GameFacade::trainerName(h.trainerId));
        g_gui->setTableCellNumber(n, 4, h.age);
        g_gui->setTableCellText(n, 5, GameFacade::weightText(race.weight[n], true));
        g_gui->setTableCellText(n, 6, (std::string(GameFacade::numberText(h.officialRating[code])) + "/" +
                                       GameFacade::numberOrDashText(h.ratingExtra[code])).c_str());
        JockeyView jv{};
        // A runner with no jockey, or one whose view can't be read, keeps a blank jockey cell.
        if (race.jockeyId[n] != 0 && GameFacade::getJockeyView(jv, race.jockeyId[n]))
            g_gui->setTableCellText(n, 7, jockeyClaimText(jv, 0, code).c_str());
        // Without the test for 0, a call that marks nobody would match each runner that has no
        // jockey.
        if (markedJockey != 0 && race.jockeyId[n] == markedJockey) g_gui->setTableCellColour(n, 7, kBlue);
    }
    g_gui->drawTable(tableId);
    return horses;
}
