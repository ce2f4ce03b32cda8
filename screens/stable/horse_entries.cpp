/*
 * Lists the races a horse is entered in or, once one is picked, the field of that race, and turns
 * clicks on either into a new screen or a rebuild. g_horseDataPickedEntry decides which of the two
 * drawing functions does its work. Both find the declared race anew through entryRace. While
 * drawing, they also write ids into columns of width 0, and handleEntriesInput reads those numbers
 * back from the table, so a change of column on one side must be made on the other too.
 */
#include "screens/stable/horse_entries.h"

#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "facade/views/race_views.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_state.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/raceday/bet_table_cells.h"

// Doubles as the entry number passed to entryRace, which works because the entries fill the
// table's first rows in order.
std::int32_t g_horseDataPickedEntry = 0;

namespace {

constexpr std::int32_t kCancelIcon = 353;
constexpr std::uint32_t kEntryTitleColour = 0xFF5A0000, kOwnRunnerColour = 0xFF0000FF, kOtherPlayerColour = 0xFF328C17;
// Columns count from 1. Columns 8 and 9 of the field table follow these and hold the horse and
// jockey ids for the click handler.
enum FieldColumn : std::int32_t { kFormColumn = 1, kHorseColumn, kTrainerColumn, kAgeColumn, kWeightColumn, kRatingColumn, kJockeyColumn };

// The field takes the form chart's place.
std::int32_t fieldX() { return g_gameWidth >= 1280 ? 600 : 530; }
// Turns a null text into an empty string, because building a std::string from a null pointer is
// undefined.
std::string text(const char* s) { return s ? s : ""; }

// Without a running game or a trainer the stud list is not searched and a live horse passes.
bool showsEntries(const HorseView& h) {
    if (h.id == 0 || h.isLiveHorse == 0) return false;
    // A horse at stud races no more.
    for (std::int32_t k = 1; GameFacade::gameRunning() && h.trainerId != 0; ++k) {
        const std::int32_t id = GameFacade::studHorseId(h.trainerId, k);
        // An id of 0 marks the end of the stud list and is what stops the loop for a horse not
        // found in it.
        if (id == 0) break;
        if (id == h.id) return false;
    }
    return true;
}

// The programme day of entry n and the race in it; none when the entry or its day is gone.
const RaceDayRace* entryRace(const HorseView& h, std::int32_t n, RaceDayData& day, std::int32_t& courseId) {
    // Cleared first, so a caller that gets nullptr is not left with the course of an earlier row.
    courseId = 0;
    // Entries count from 1, and the test against kHorseViewEntries keeps the index inside the
    // view's arrays even if entryCount is larger.
    if (n < 1 || n > h.entryCount || n >= kHorseViewEntries || !GameFacade::gameRunning()) return nullptr;
    const auto at = static_cast<std::size_t>(n);
    // The stored entry day is turned into a distance from today, which is what the programme is
    // asked for.
    if (!GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[at]), &day)) return nullptr;
    const std::int32_t m = h.entryMeeting[at], r = h.entryRace[at];
    if (m < 1 || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries) return nullptr;
    courseId = day.meetings[m].courseId;
    // The result points into the caller's day block, so it holds only until that block is filled
    // again.
    return &day.meetings[m].races[r];
}

// Gives for example "3 May (York)". A missing name leaves its part empty.
std::string entryLine(const char* date, std::int32_t courseId) {
    return text(date) + " (" + text(GameFacade::courseName(courseId)) + ")";
}

// With current set, asks whether the horse belongs to the current player; without it, whether it
// belongs to another player. A trainer with player number 0 never counts as another player's.
bool isPlayerHorse(std::int32_t horse, bool current) {
    const std::int32_t trainer = GameFacade::horseTrainerId(horse);
    if (trainer == 0) return false;
    const std::int32_t player = GameFacade::playerOfTrainer(trainer);
    return current ? player == currentPlayer() : player != 0 && player != currentPlayer();
}

}  // namespace

void drawEntriesTable(const HorseView& h) {
    if (g_horseDataPickedEntry != 0 || !showsEntries(h)) return;
    const std::vector<int> keys = GameFacade::plannedEntryKeys(h.id);
    const std::int32_t requests = static_cast<std::int32_t>(keys.size());
    // Two entries and three requests make six rows: 1 and 2 the entries, 3 the heading, 4 to 6 the
    // requests. Without requests the heading is dropped.
    const std::int32_t rows = h.entryCount + requests + (requests != 0 ? 1 : 0);
    g_gui->addTable(kHorseEntriesTable, 2, 1, 145, 290, 380, 82, rows, 7, betcells::rowHeight(), 0, false, 0,
                    0, 255, 0, 0, false, 0);
    g_gui->setTableCaption(guiTextOr(296, "Race entries"), 0, false);
    // The last four columns have no width. Of these, 5 holds the kind of row, 6 the race key and 7
    // the yard place.
    betcells::defineColumns({190, 165, 15, 0, 0, 0, 0}, {1, 2, 3}, false);
    std::int32_t row = 0;
    // Row and n advance together and no entry is skipped, even one whose race is gone, so that a
    // clicked row still names the right entry.
    for (std::int32_t n = 1; n <= h.entryCount && n < kHorseViewEntries; ++n) {
        ++row;
        // One static block serves each turn of the loop, so race must be used before the next
        // lookup overwrites it.
        static RaceDayData day{};
        std::int32_t course = 0;
        const RaceDayRace* race = entryRace(h, n, day, course);
        const auto at = static_cast<std::size_t>(n);
        g_gui->setTableCellText(row, 1, entryLine(GameFacade::dateText(h.entryDay[at], GameFacade::currentYear(), 0), course).c_str());
        if (race) g_gui->setTableCellText(row, 2, text(GameFacade::raceBlockTitleText(race, course, race->raceName, true)).c_str());
        g_gui->setTableCellColour(row, 2, kEntryTitleColour);
        g_gui->setTableCellNumber(row, 5, 0);
    }
    if (requests != 0) {
        ++row;
        g_gui->setTableCellText(row, 1, "  Planned entries:");
        g_gui->setTableCellNumber(row, 5, kPlannedHeadingRow);
    }
    const std::int32_t place = GameFacade::yardPlaceOfHorse(h.id);
    for (std::int32_t k = 1; k <= requests; ++k) {
        ++row;
        const std::int32_t key = keys[static_cast<std::size_t>(k - 1)];
        RaceSummaryView summary{};
        if (GameFacade::gameRunning() && GameFacade::getRaceSummary(summary, key)) {
            g_gui->setTableCellText(row, 1, entryLine(summary.shortDate, summary.courseId).c_str());
            g_gui->setTableCellText(row, 2, summary.title);
            g_gui->setTableCellColour(row, 2, kEntryTitleColour);
        }
        betcells::icon(kCancelIcon, row, kCancelRequestColumn);
        // Numbering from 1 keeps a request apart from a declared entry, whose cell 5 holds 0.
        g_gui->setTableCellNumber(row, 5, k);
        g_gui->setTableCellNumber(row, 6, key);
        g_gui->setTableCellNumber(row, 7, place);
    }
    g_gui->drawTable(kHorseEntriesTable);
}

void drawEntryFieldTable(const HorseView& h) {
    if (g_horseDataPickedEntry == 0) return;
    static RaceDayData day{};
    std::int32_t course = 0;
    const RaceDayRace* race = entryRace(h, g_horseDataPickedEntry, day, course);
    // Added before the race is checked, so the player can return to the list even when the race
    // has gone. Its right edge meets the table's: 530 + 476 = 1006 on the narrower layout.
    g_gui->addTextButton(kHorseEntriesBackButton, fieldX() + 476 - 150, 466, 150, "Back to entries");
    if (!race) return;
    g_gui->addTable(kHorseFieldTable, 2, 1, fieldX(), 290, 476, 170, race->runners, 9, betcells::rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    const std::string caption = std::string(guiTextOr(150, "Declared runners:")) + " " +
                                text(GameFacade::raceBlockTitleText(race, course, race->raceName, true));
    g_gui->setTableCaption(caption.c_str(), 0, false);
    betcells::defineColumns({40, 125, 95, 36, 38, 40, 102, 0, 0}, {kFormColumn, kHorseColumn, kTrainerColumn, kJockeyColumn}, false);
    betcells::setHeaders(kHorseFieldTable, {183, 185, 186, 190, 191, 199, 193, 1, 1},
                         {"Form", "Horse", "Trainer", "Age", "Wgt", "Rtg", "Jockey", "", ""});
    // Any obstacle kind other than 0 counts as jumps and shows the jumps form.
    const std::int32_t code = race->layoutObstacleKind != 0 ? 1 : 0;
    for (std::int32_t j = 1; j <= race->runners && j < kBlockRunnerEntries; ++j) {
        const std::int32_t horse = race->horseId[j];
        HorseView runner{};
        // j is both runner slot and table row, so a slot that is skipped leaves its row empty and
        // the later runners keep their places.
        if (horse == 0 || !GameFacade::getHorseView(runner, horse)) continue;
        g_gui->setTableCellText(j, kFormColumn, code == 0 ? runner.flatForm : runner.jumpsForm);
        g_gui->setTableCellText(j, kHorseColumn, text(runner.name).c_str());
        if (isPlayerHorse(horse, true)) g_gui->setTableCellColour(j, kHorseColumn, kOwnRunnerColour);
        else if (isPlayerHorse(horse, false)) g_gui->setTableCellColour(j, kHorseColumn, kOtherPlayerColour);
        g_gui->setTableCellText(j, kTrainerColumn, text(GameFacade::trainerName(runner.trainerId)).c_str());
        g_gui->setTableCellNumber(j, kAgeColumn, runner.age);
        g_gui->setTableCellText(j, kWeightColumn, text(GameFacade::weightText(race->weight[j] - race->handicapByte[j], true)).c_str());
        g_gui->setTableCellText(j, kRatingColumn, GameFacade::numberOrDashText(runner.officialRating[code]));
        if (race->jockeyId[j] != 0) g_gui->setTableCellText(j, kJockeyColumn, text(GameFacade::jockeyName(race->jockeyId[j])).c_str());
        g_gui->setTableCellNumber(j, 8, horse);
        g_gui->setTableCellNumber(j, 9, race->jockeyId[j]);
    }
    g_gui->drawTable(kHorseFieldTable);
}

ScreenId handleEntriesInput(const FrameInput& in, const HorseView& h) {
    if (in.button == kHorseEntriesBackButton) {
        g_horseDataPickedEntry = 0;
        return kResultRebuild;
    }
    if (in.table == kHorseEntriesTable && in.row > 0) {
        const std::int32_t kind = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseEntriesTable, in.row, 5));
        const std::int32_t key = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseEntriesTable, in.row, 6));
        const std::int32_t place = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseEntriesTable, in.row, 7));
        // Must come before the test for a nonzero kind, or a click on the heading would be handled
        // as a request.
        if (kind == kPlannedHeadingRow) return kResultStay;
        if (in.column == kCancelRequestColumn) {
            // Declared entries have kind 0, so a click in this column does nothing for them.
            if (kind == 0 || key == 0 || place == 0) return kResultStay;
            // The cancel icon is drawn whoever trains the horse; ownership is tested only here.
            if (!GameFacade::isPlayerTrainer(h.trainerId, currentPlayer())) return kResultStay;
            if (!GameFacade::findPendingEntry(currentPlayer(), key, place, true)) return kResultStay;
            betcells::message("Canceled.", 3);
            return kResultRebuild;
        }
        if (in.column != 2) return kResultStay;
        // A request carries its race key and opens that race's history, while a declared entry
        // falls through and opens its field on this page.
        if (kind != 0) {
            g_featureRaceId = key;
            resetFeatureRaceHistoryScroll();
            return kScreenFeatureRaceHistory;
        }
        g_horseDataPickedEntry = in.row;
        return kResultRebuild;
    }
    if (in.table == kHorseFieldTable && in.row > 0) {
        const std::int32_t horse = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseFieldTable, in.row, 8));
        if (horse == 0) return kResultStay;
        if (in.column == kHorseColumn) {
            // The id has to be in g_handOver before the new screen is returned, as with the
            // trainer and jockey below.
            g_handOver.id = horse;
            return kScreenHorseData;
        }
        // The table holds no trainer id, so it is looked up from the horse at the click.
        if (in.column == kTrainerColumn && GameFacade::horseTrainerId(horse) != 0) {
            g_handOver.id = GameFacade::horseTrainerId(horse);
            return kScreenTrainerData;
        }
        const auto jockey = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseFieldTable, in.row, 9));
        if (in.column == kJockeyColumn && jockey != 0) {
            g_handOver.id = jockey;
            return kScreenJockeyData;
        }
        if (in.column == kFormColumn) {
            clearCodeFilter();
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
            return kScreenFormCard;
        }
    }
    return kResultStay;
}
