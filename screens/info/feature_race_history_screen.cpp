// The feature race history page. The race shown before a jump along the progression travels in
// word 1 of the screen's return state, so that Back shows it again.
#include "screens/info/feature_race_history_screen.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/entries.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/stable/day_flow.h"

// Builds the page for the race key in g_featureRaceId and turns clicks on it into the next screen.
// Setup counts the runnings, draws the history, statistics and progression when there are some,
// then the eligible horses, and notes in g_shown what the table rows stand for. The handler looks
// a clicked row up there, so setup has to run first. The lists in g_shown start with a placeholder
// at index 0, which lets a 1-based table row index them directly. The key and the scroll row are
// globals and so outlast a visit to another page.
std::int32_t g_featureRaceId = 0;
// The handler saves it while the history table exists and setup applies it again after drawing; a
// jump to another race sets it back to 0.
std::int32_t g_featureRaceScroll = 0;

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kHistoryTable = 1, kProgressionTable = 3, kEntriesTable = 4;
constexpr std::int32_t kFastestIcon = 235, kAuctionIcon = 352, kEntryOffIcon = 262, kEntryOnIcon = 263;
constexpr std::int32_t kStatsFont = 17;
// Rows run from the latest running back, so with 130 runnings the top trainer and jockey come from
// the latest 100.
constexpr std::size_t kKeptWinners = 100;

// An id of 0 means the card names no winner or was not found. The year is the game's own count,
// not the calendar year shown in the table, because the handler looks the card up by it.
struct Running {
    std::int32_t year = 0, horse = 0, trainer = 0, jockey = 0;
};

// Each list holds one element more than its table has rows, so a row is valid when it is at least
// 1 and below size().
struct Shown {
    std::vector<Running> runnings{Running{}};    // by row, latest first
    std::vector<std::int32_t> progression{0};   // programme keys, by row
    std::vector<std::int32_t> yardIndex{0};     // the yard horse of each auto-entry row
};
Shown g_shown;

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

// One buffer serves setup, the table loop and the handler. The next lookup overwrites it, so
// whatever must outlive that has to be copied out first, as setup does with the title.
gc::RaceCardView& cardView() {
    static gc::RaceCardView card;
    return card;
}

// The card's winning runner (1-based), 0 when the card names none.
std::int32_t winnerOf(const gc::RaceCardView& card) {
    // A value outside 1 to kRunners counts as no winner, which keeps the result usable as an index
    // into the card's runner arrays.
    const std::int32_t w = card.finishOrder[1];
    return w >= 1 && w <= gc::RaceCardView::kRunners ? w : 0;
}

// The most frequent id among the kept winners (the first met wins ties) and its count.
std::pair<std::int32_t, std::int32_t> mostWins(const std::vector<std::int32_t>& ids) {
    std::map<std::int32_t, std::int32_t> counts;
    std::int32_t best = 0, most = 0;
    for (std::int32_t id : ids) {
        const std::int32_t n = ++counts[id];
        // The strict comparison gives the lead to the id that reaches the highest count first: 5,
        // 7, 7, 5 ends with {7, 2}, because the last 5 only draws level. An empty list gives {0,
        // 0}.
        if (n > most) {
            most = n;
            best = id;
        }
    }
    // A later id that only equals the leader does not take the lead, as counted above.
    return {best, most};
}

// Fills g_shown.runnings along with the table, so it has to run before drawStatisticsLine, which
// counts winners from that list. The title comes in as a string of its own because the loop reuses
// the card buffer it was made from.
void drawFeatureRaceHistoryTable(std::int32_t runs, const std::string& title) {
    addTable(kHistoryTable, 20, 155, 850, g_gameHeight - 455, runs, 8);
    betcells::defineColumns({50, 180, 150, 150, 152, 70, 200, 0}, {1, 2, 3, 4}, true);
    g_gui->setTableCaption(title.c_str(), 0, false);
    betcells::setHeaders(kHistoryTable, {250, 634, 186, 193, 441, 635, 220, 1},
                         {"Year", "Winner", "Trainer", "Jockey", "Going", "Time", "Comment", ""});
    std::uint32_t fastest = 0;
    std::int32_t fastestRow = 0;
    // j is both the table row and the number of the running, with 1 the latest.
    for (std::int32_t j = 1; j <= runs; ++j) {
        gc::RaceCardView& card = cardView();
        Running r;
        if (GameFacade::findFormCardByKey(&card, g_featureRaceId, j)) {
            const std::int32_t w = winnerOf(card);
            r.year = card.year;
            if (w != 0) {
                // The horse id is read one place lower than the other runner data: for winner 3 it
                // is runnerId[2], but trainerId[3] and horseName[3].
                r.horse = card.runnerId[static_cast<std::size_t>(w - 1)];
                r.trainer = card.trainerId[static_cast<std::size_t>(w)];
                r.jockey = card.jockeyIdByRunner[static_cast<std::size_t>(w)];
                g_gui->setTableCellText(j, 2, card.horseName[static_cast<std::size_t>(w)].c_str());
                putCountryFlagCell(j, 2, card.horseRegion[static_cast<std::size_t>(w)], GameFacade::homeRegion());
                g_gui->setTableCellText(j, 3, card.trainerName[static_cast<std::size_t>(w)].c_str());
                g_gui->setTableCellText(j, 4, GameFacade::jockeyName(r.jockey));
                g_gui->setTableCellText(j, 7, card.comment[static_cast<std::size_t>(w)].c_str());
            }
            g_gui->setTableCellNumber(j, 1, GameFacade::calendarYear(card.year));
            const std::string going = card.goingText + ", " + std::to_string(card.runners) + " " + guiTextOr(298, "ran") + ".";
            g_gui->setTableCellText(j, 5, going.c_str());
            // Runnings kept from before the game may have no going.
            if (card.going != 0) icon(1109 + card.going, j, 5);
            const auto time = static_cast<std::uint32_t>(card.officialTime);
            g_gui->setTableCellText(j, 6, GameFacade::raceTimeText(time));
            // A time of 0 is left out of the comparison. Equal times keep the earlier row, which
            // is the later running: times of 0, 95, 93 and 93 mark row 3.
            if (time != 0 && (fastestRow == 0 || time < fastest)) {
                fastest = time;
                fastestRow = j;
            }
            // The last column has width 0 and carries the uncounted game year behind the calendar
            // year of column 1.
            g_gui->setTableCellNumber(j, 8, card.year);
        }
        // Added even when no card was found, so that runnings[j] still belongs to row j after a
        // gap.
        g_shown.runnings.push_back(r);
    }
    // A single running has nothing to be faster than, so it gets no mark.
    if (runs >= 2 && fastestRow != 0) icon(kFastestIcon, fastestRow, 6);
    g_gui->drawTable(kHistoryTable);
}

// Puts the player's record, the favourites' strike rate and the top trainer and jockey into one
// line of text. It reads g_shown.runnings, so the history table must have been drawn first.
void drawStatisticsLine(std::int32_t runs) {
    std::string line = "This race stats: ";
    const std::int32_t player = currentPlayer();
    int wins = 0, runners = 0;
    if (GameFacade::trainerKeyCounts(GameFacade::playerTrainerId(player), g_featureRaceId, &wins, &runners))
        line += fillTemplate(guiTextOr(637, "Player %i (%s) %i wins from %i runners."),
                             {std::to_string(player), GameFacade::playerName(player), std::to_string(wins),
                              std::to_string(runners)});
    // The call also returns the number of runnings; setup has already taken it, so it is dropped
    // here.
    int ignored = 0;
    line += std::string(" ") + guiTextOr(638, "Favourites:") + " " + GameFacade::strikeRateText(g_featureRaceId, &ignored);
    if (runs >= 2) {
        std::vector<std::int32_t> trainers, jockeys;
        // Starts at 1 to skip the placeholder row. Trainers and jockeys grow together, so one size
        // test limits both.
        for (std::size_t j = 1; j < g_shown.runnings.size() && trainers.size() < kKeptWinners; ++j) {
            trainers.push_back(g_shown.runnings[j].trainer);
            jockeys.push_back(g_shown.runnings[j].jockey);
        }
        const auto trainer = mostWins(trainers);
        // A top trainer needs at least two wins and an id above 1. Runnings without a winner are
        // counted under id 0, so when that id leads, no name is added.
        if (trainer.first > 1 && trainer.second > 1)
            line += std::string(". ") + guiTextOr(639, "Top trainer:") + " " + GameFacade::trainerName(trainer.first);
        const auto jockey = mostWins(jockeys);
        if (jockey.first > 1 && jockey.second > 1)
            line += std::string(". ") + guiTextOr(640, "Top jockey:") + " " + GameFacade::jockeyName(jockey.first);
    }
    g_gui->beginOffscreen();
    g_gui->setFont(kStatsFont);
    g_gui->drawTextAt(line.c_str(), 10, g_gameHeight - 37);
}

// Draws the chain of races with one row per step and keeps their keys in g_shown.progression for
// the handler. A race without targets gets no table, and the list then holds just its placeholder.
void drawRaceTargetProgression() {
    const std::int32_t count = GameFacade::raceTargetCount(g_featureRaceId);
    if (count <= 0) return;
    addTable(kProgressionTable, 460, g_gameHeight - 260, 500, 218, count, 5);
    betcells::defineColumns({80, 240, 100, 100, 0}, {2}, true);
    g_gui->setTableCaption("Race target progression", 0, false);
    const char* headers[] = {"Date", "Race", "Course", "Prize money", ""};
    for (std::int32_t c = 1; c <= 5; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kProgressionTable);
    for (std::int32_t j = 1; j <= count; ++j) {
        int reference = 0, course = 0, day = 0;
        const char* name = nullptr;
        const std::int32_t prize = GameFacade::raceTargetInfo(g_featureRaceId, j, &reference, &course, &day, &name);
        g_shown.progression.push_back(reference);
        // The target gives a day but no year, so the date is written for the current year.
        const char* date = GameFacade::dateText(day, GameFacade::currentYear(), 0);
        g_gui->setTableCellText(j, 1, date ? date : "");
        // Each step is indented by one more space, so row 1 starts at the edge and row 3 two
        // spaces in.
        g_gui->setTableCellText(j, 2, (std::string(static_cast<std::size_t>(j - 1), ' ') + (name ? name : "")).c_str());
        g_gui->setTableCellText(j, 3, GameFacade::courseName(course));
        g_gui->setTableCellText(j, 4, money(prize).c_str());
        g_gui->setTableCellNumber(j, 5, reference);
    }
    g_gui->drawTable(kProgressionTable);
}

// Works in two passes: the first collects the yard places of the eligible horses, which gives the
// row count the table needs, and the second fills the rows. It does not depend on past runnings,
// so setup also calls it for a race that has never been run.
void drawEligibleAutoEntries() {
    const std::int32_t player = currentPlayer();
    const std::int32_t trainer = GameFacade::playerTrainerId(player);
    TrainerView t{};
    if (trainer == 0 || g_featureRaceId == 0 || !GameFacade::getTrainerView(t, trainer) || t.inTrainingCount == 0) return;
    for (std::int32_t j = 1; j <= t.inTrainingCount; ++j)
        if (GameFacade::isYardHorseEligible(player, g_featureRaceId, j)) g_shown.yardIndex.push_back(j);
    // Less the placeholder: if yard horses 2 and 5 are eligible, the list is 0, 2, 5 and the table
    // has 2 rows.
    const std::int32_t rows = static_cast<std::int32_t>(g_shown.yardIndex.size()) - 1;
    addTable(kEntriesTable, 20, g_gameHeight - 260, 400, 218, rows, 4);
    betcells::defineColumns({80, 260, 200, 0}, {1, 2, 3}, true);
    g_gui->setTableCaption((std::string("Eligible auto entries (") + (t.name ? t.name : "") + ")").c_str(), 0, false);
    betcells::setHeaders(kEntriesTable, {183, 782, 783, 1}, {"Form", "Horse", "Auto entry", ""});
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Two numbers stand for the same horse here: j is its place in the yard, which the
        // eligibility and pending entry calls take, and id is the horse itself, which the view and
        // auction calls take.
        const std::int32_t j = g_shown.yardIndex[static_cast<std::size_t>(row)];
        const std::int32_t id = GameFacade::yardHorseRef(trainer, j);
        HorseView h{};
        GameFacade::getHorseView(h, id);
        g_gui->setTableCellText(row, 1, code == 1 ? h.jumpsForm : h.flatForm);
        g_gui->setTableCellText(row, 2, (std::string(h.name ? h.name : "") + " (" + std::to_string(h.age) + ")").c_str());
        icon(339 + h.sex, row, 2);
        if (GameFacade::isHorseInAuction(id)) icon(kAuctionIcon, row, 2);
        // With false the call just asks whether an entry is pending; toggleAutoEntry passes true
        // to cancel the one it finds.
        icon(GameFacade::findPendingEntry(player, g_featureRaceId, j, false) ? kEntryOnIcon : kEntryOffIcon, row, 3);
        g_gui->setTableCellNumber(row, 4, id);
    }
    g_gui->drawTable(kEntriesTable);
}

// Cancels a pending entry or asks for a new one, and changes the icon of the drawn row in place,
// so the page need not be rebuilt.
void toggleAutoEntry(std::int32_t row) {
    const std::int32_t player = currentPlayer();
    const std::int32_t j = row >= 1 && static_cast<std::size_t>(row) < g_shown.yardIndex.size()
                               ? g_shown.yardIndex[static_cast<std::size_t>(row)]
                               : 0;
    if (j == 0) return;
    // Cancelling comes before the eligibility test, so an entry can still be withdrawn when the
    // horse no longer qualifies.
    if (GameFacade::findPendingEntry(player, g_featureRaceId, j, true)) {
        g_gui->addTableCellIconFlag(kEntriesTable, kEntryOffIcon, row, 3, 0, 0, nullptr, true);
        betcells::message("Canceled.", 3);
        return;
    }
    // The horse was eligible when the table was drawn; it is tested again because the click comes
    // later.
    if (!GameFacade::isYardHorseEligible(player, g_featureRaceId, j)) {
        betcells::message("Invalid entry!.", 2);
        return;
    }
    // The icon goes on whether the request is kept or carried out at once; the message below tells
    // the two apart by looking for the entry again after adding it.
    g_gui->addTableCellIconFlag(kEntriesTable, kEntryOnIcon, row, 3, 0, 0, nullptr, true);
    GameFacade::addPendingEntry(player, g_featureRaceId, j);
    // The request is kept until the race's entries open and the staff make it.
    betcells::message(GameFacade::findPendingEntry(player, g_featureRaceId, j, false)
                          ? "Your staff will attempt to make this entry when this race entries are open."
                          : "Entries for this race are open! Entry made.",
                      3);
}

}  // namespace

void resetFeatureRaceHistoryScroll() { g_featureRaceScroll = 0; }

void showCurrentRaceHistory() {
    const std::int32_t m = g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
    const std::int32_t r = g_generalSettings.getInt(racedaysettings::kCurrentRace);
    // Both numbers count from 1 and are used as array indexes below, so a 0 or a value past the
    // arrays must not get through.
    if (m >= 1 && m < kBlockMeetingEntries && r >= 1 && r < kBlockRaceEntries) {
        const std::int32_t key = todayRaceDay().meetings[m].races[r].featureRace;
        // An ordinary race has key 0 and leaves the race last shown in place; the scroll row is
        // reset either way.
        if (key != 0) g_featureRaceId = key;
    }
    resetFeatureRaceHistoryScroll();
}

// Settles which race to show, clears the row lists, and then draws. The count of runnings decides
// between the full history and a plain title that says there have been none.
void featureRaceHistoryScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawStableScreenPanel();
    // A key in the return state wins over the global, which the jump along the progression has
    // already changed.
    if (g_screenState.selection[1] != 0) g_featureRaceId = g_screenState.selection[1];
    // The drawing functions append to these lists, so rows left from the last drawing would shift
    // the row numbers.
    g_shown = Shown{};
    int runs = 0;
    // Called for its second result, the number of runnings; the text is not used here.
    GameFacade::strikeRateText(g_featureRaceId, &runs);
    std::string title;
    // The latest card must be found as well, since the title is made from it. If it is not, the
    // race is treated as never run.
    if (runs > 0 && GameFacade::findFormCardByKey(&cardView(), g_featureRaceId, 1)) {
        const gc::RaceCardView& latest = cardView();
        const char* name = GameFacade::formCardTitleText(latest, true);
        title = std::string(name ? name : "") + " (" + money(latest.prizeFund) + ")";
    } else {
        runs = 0;
        const char* course = GameFacade::meetingCourseName(g_featureRaceId);
        const std::string sub = std::string(course ? course : "") + "  (There have been no runnings of this race to date)";
        drawTitleWithSubtitle(sub.c_str(), "Feature race history");
    }
    addHelpButton();
    addBackButtons(0);
    if (runs > 0) {
        drawFeatureRaceHistoryTable(runs, title);
        drawStatisticsLine(runs);
        drawRaceTargetProgression();
    }
    drawEligibleAutoEntries();
    // Without runnings there is no history table to scroll.
    if (g_gui->hasTable(kHistoryTable)) g_gui->scrollTableRows(kHistoryTable, g_featureRaceScroll);
    // drawStatisticsLine leaves offscreen drawing open, so it is ended here once the page is
    // complete.
    g_renderTarget.endIfActive();
}

// Turns a click into the next screen by looking the row up in g_shown. Ids go into g_handOver
// before the screen is returned.
ScreenId featureRaceHistoryScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Read before the clicks are handled, so the position is also kept when a click leaves the
    // page.
    if (g_gui->hasTable(kHistoryTable)) g_featureRaceScroll = g_gui->tableFirstVisibleRow(kHistoryTable);
    if (in.table == kHistoryTable && in.row >= 1 && static_cast<std::size_t>(in.row) < g_shown.runnings.size()) {
        const Running& r = g_shown.runnings[static_cast<std::size_t>(in.row)];
        switch (in.column) {
        case 1:
            // Looked up again by year, so a running whose card cannot be found does not open the
            // form card page.
            if (!GameFacade::findFormCard(&cardView(), r.year, g_featureRaceId)) return kResultStay;
            requestFormCard(nullptr, 0);
            g_generalSettings.setByte(formcardsettings::kFormCardMode, 1);
            clearCodeFilter();
            return kScreenFormCard;
        case 2:
            if (r.horse == 0) {
                betcells::message(guiTextOr(496, "That horse is no longer in the game."), 2);
                return kResultStay;
            }
            g_handOver.id = r.horse;
            return kScreenHorseData;
        case 3:
            g_handOver.id = r.trainer;
            return r.trainer != 0 ? kScreenTrainerData : kResultStay;
        case 4:
            g_handOver.id = r.jockey;
            return r.jockey != 0 ? kScreenJockeyData : kResultStay;
        default:
            break;
        }
    }
    if (in.table == kProgressionTable && in.column == 2 && in.row >= 1 &&
        static_cast<std::size_t>(in.row) < g_shown.progression.size()) {
        // The old key must be stored before the next line replaces it, or Back would have nothing
        // to return to.
        g_screenState.selection[1] = g_featureRaceId;
        g_featureRaceId = g_shown.progression[static_cast<std::size_t>(in.row)];
        resetFeatureRaceHistoryScroll();
        return kScreenFeatureRaceHistory;
    }
    if (in.table == kEntriesTable && in.row >= 1 && static_cast<std::size_t>(in.row) < g_shown.yardIndex.size()) {
        const std::int32_t trainer = GameFacade::playerTrainerId(currentPlayer());
        // The row gives a yard place, which is turned into the horse's id afresh at the click.
        const std::int32_t horse = GameFacade::yardHorseRef(trainer, g_shown.yardIndex[static_cast<std::size_t>(in.row)]);
        if (in.column == 1) {
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
            setCodeFilter();
            return kScreenFormCard;
        }
        if (in.column == 2) {
            g_handOver.id = horse;
            return kScreenHorseData;
        }
        // The icon was changed in place, so the page stays as it is.
        if (in.column == 3) toggleAutoEntry(in.row);
    }
    return kResultStay;
}
