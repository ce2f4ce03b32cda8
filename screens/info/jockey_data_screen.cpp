// The jockey data page. The shown jockey travels in word 0 of the screen's return state, so a
// Back to this page shows the same jockey. Choosing one of today's rides redraws only its race
// card.
#include "model/rules/entry_checks.h"
#include "screens/info/jockey_data_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "facade/views/run_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/info/notable_runs_table.h"
#include "screens/raceday/form_book_screen.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

// Shows one jockey on two tabs: a summary with today's rides, seasons, race card and notable runs,
// or a table of past form-book races. Setup picks the jockey, loads the view into g_shown and
// fills the row lists while drawing; the handler turns a clicked row back into a horse, person or
// card through them. The form table has no such list: its clicks go back to the results of the
// form-book search made while drawing it. The chosen tab, ride and jockey are globals and so
// survive a rebuild.
std::int32_t g_jockeyDataTab = 1;
// Meeting and race of the ride whose card is shown, counted from 1; 0 means none chosen. Cleared
// when another jockey is shown.
std::int32_t g_jockeyRideMeeting = 0, g_jockeyRideRace = 0;
std::int32_t g_jockeyDataJockey = 0;
// Index 0 or 1 by code; buildJockeyRankingText fills one of them and the summary panel reads it.
std::string g_jockeyRankingText[2];

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kPanel = 8;
// The same numbers are stored in g_jockeyDataTab and come back from a click on a tab.
constexpr std::int32_t kTabSummary = 1, kTabPast = 2;
constexpr std::int32_t kRidesTable = 1, kCardTable = 2, kRunsTable = 3, kSummaryTable = 4, kSeasonsTable = 5,
                       kFormTable = 6;
// The form table's columns: the race (opens its card), the card and search position (hidden).
constexpr std::int32_t kFormRaceColumn = 4, kFormCardColumn = 11, kFormPositionColumn = 12;
constexpr std::int32_t kStatusIconBase = 240, kGoingIconBase = 1109, kObstacleIconBase = 314, kRunnerFigureIconBase = 324,
                       kFeatureIcon = 135, kWinIcon = 200, kPlacedIcon = 201;
constexpr std::int32_t kLabelFont = 16, kValueFont = 17, kTitleFont = 34, kRecordFont = 33;
constexpr std::size_t kMaxRides = 23;
constexpr std::int32_t kMaxSeasons = 25;

// Indexes into today's race-day data, all counted from 1, so a ride of zeros means no ride.
struct Ride {
    std::int32_t meeting, race, runner;
};

// Each list starts with a placeholder so that a table row indexes it directly. Setup replaces the
// whole struct, so no rows are left over from another jockey.
struct Shown {
    JockeyView jockey{};
    std::vector<Ride> rides{Ride{}};          // today's rides, by row
    std::vector<RunView> runs{RunView{}};     // notable runs, by row
    std::vector<std::int32_t> cardHorses{0};  // the chosen ride's runners, by row
};
Shown g_shown;

// The code chosen with the toggle. It can differ from the jockey's own code given by ownCode, and
// the summary panel uses both.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }
std::int32_t ownCode(const JockeyView& j) { return j.isFlatJockey != 0 ? 0 : 1; }

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

std::string regionTag(const JockeyView& j) { return j.regionName ? std::string("(") + j.regionName + ")" : ""; }

std::string recordText(std::int32_t wins, std::int32_t rides, std::int32_t prize) {
    return std::to_string(wins) + "/" + std::to_string(rides) + " " + money(prize);
}

void drawJockeyTitle(const JockeyView& j) {
    const std::int32_t c = viewCode();
    const std::string title = jockeyClaimText(j, 0, c) + " " + regionTag(j);
    std::string sub;
    // The retaining trainer is named first here; a jockey with neither gets an empty subtitle.
    if (j.retainingTrainerId != 0) sub = std::string("Retained by: ") + GameFacade::trainerName(j.retainingTrainerId);
    else if (j.attachedTrainerId != 0) sub = std::string("Attached to: ") + GameFacade::trainerName(j.attachedTrainerId);
    drawTitleWithSubtitle(sub.c_str(), title.c_str());
    const std::string line = std::string(guiTextOr(230, "Career")) + ": " +
                             recordText(j.perCodeCounters[8 + c], j.perCodeCounters[4 + c], j.perCodeCounters[0 + c]) +
                             "     Ssn: " +
                             recordText(j.perCodeCounters[10 + c], j.perCodeCounters[6 + c], j.perCodeCounters[2 + c]);
    g_gui->beginOffscreen();
    g_gui->setFont(kRecordFont);
    g_gui->drawTextAt(line.c_str(), 40, 2);
}

// Sets its own font and offscreen drawing, so it can follow text in another font.
void bar(const char* text, std::int32_t value, std::int32_t x, std::int32_t y) {
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(text, x, y);
    g_gui->drawProgressBar(x + 120, y + 2, 200, static_cast<float>(value), 2, 50);
}

// Today's rides of the jockey in the day's race-day data, in meeting, race and runner order.
std::vector<Ride> todaysRides(std::int32_t jockey) {
    // The placeholder counts in the size test below, so the list takes up to 23 real rides.
    std::vector<Ride> rides{Ride{}};
    RaceDayData& day = todayRaceDay();
    // The loops stop at the day's own counts and also at the array sizes, so a count larger than
    // the arrays cannot read past them.
    for (std::int32_t m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m)
        for (std::int32_t r = 1; r <= day.meetings[m].raceCount && r < kBlockRaceEntries; ++r) {
            const RaceDayRace& race = day.meetings[m].races[r];
            for (std::int32_t n = 1; n <= race.runners && n < kBlockRunnerEntries; ++n)
                if (race.jockeyId[n] == jockey && rides.size() <= kMaxRides) rides.push_back({m, r, n});
        }
    return rides;
}

// Draws what setup has put into g_shown.rides, so that list must be filled first. A ride's table
// row is its index there.
void drawJockeyTodaysRides(const JockeyView& j) {
    const std::int32_t rows = static_cast<std::int32_t>(g_shown.rides.size()) - 1;
    // A little lower when the notable runs table follows below it.
    std::int32_t height = j.notableWinCount > 0 ? 90 : 96;
    if (g_gameWidth == 1280 && g_gameHeight == 720) height -= 2;
    addTable(kRidesTable, 20, 440, 644, height, rows, 4);
    betcells::defineColumns({130, 412, 70, 32}, {1, 2}, true);
    g_gui->setTableCaption(guiTextOr(582, "Today's rides"), 0, false);
    betcells::setHeaders(kRidesTable, {221, 574, 211, 212}, {"Horse", "Race", "Prize", "No."});
    RaceDayData& day = todayRaceDay();
    for (std::int32_t k = 1; k <= rows; ++k) {
        const Ride& ride = g_shown.rides[static_cast<std::size_t>(k)];
        const RaceDayMeeting& meeting = day.meetings[ride.meeting];
        const RaceDayRace& race = meeting.races[ride.race];
        g_gui->setTableCellText(k, 1, GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[ride.runner])));
        const char* off = GameFacade::offTimeText(ride.meeting, ride.race, meeting.timeSlotKind);
        const char* title = GameFacade::raceBlockTitleText(&race, meeting.courseId, race.raceName, true);
        const std::string text = std::string(off ? off : "") + " (" + GameFacade::courseName(meeting.courseId) + ")   " +
                                 (title ? title : "");
        g_gui->setTableCellText(k, 2, text.c_str());
        g_gui->setTableCellNumber(k, 4, race.runners);
    }
    g_gui->drawTable(kRidesTable);
}

void drawJockeySeasonsTable(const JockeyView& j) {
    const std::int32_t year = GameFacade::currentYear();
    // In the first year there is no earlier season to list.
    if (year < 2) return;
    // The current season is not counted: in year 4 the table has 3 rows.
    const std::int32_t rows = std::min(kMaxSeasons, year - 1);
    addTable(kSeasonsTable, 680, 440, 320, 105, rows, 3);
    betcells::defineColumns({60, 85, 130}, {}, true);
    g_gui->setTableCaption("Previous seasons (up to 10 years)", 0, false);
    betcells::setHeaders(kSeasonsTable, {176, 216, 592}, {"Year", "Pos", "Won/Rode"});
    const std::int32_t c = viewCode();
    const std::int32_t ranked = GameFacade::rankedJockeyCount(c, 0);
    for (std::int32_t k = 1; k <= rows; ++k) {
        // The history arrays hold the seasons of one code after those of the other, so code 1
        // starts at kViewHistoryShort and its third row is at kViewHistoryShort + 2.
        const std::int32_t i = c * kViewHistoryShort + (k - 1);
        putPreviousSeasonRow(k, j.historyC[i], ranked, j.historyA[i], j.historyB[i]);
    }
    g_gui->drawTable(kSeasonsTable);
}

// The chosen ride's race card; nothing without a chosen ride.
void drawJockeyRideRaceCard(const JockeyView& shown) {
    // Emptied before the test below, so that without a chosen ride no old row can be clicked.
    g_shown.cardHorses.assign(1, 0);
    if (g_jockeyRideMeeting < 1 || g_jockeyRideMeeting >= kBlockMeetingEntries || g_jockeyRideRace < 1 ||
        g_jockeyRideRace >= kBlockRaceEntries)
        return;
    // The handler reads the same race from the same two globals, so they must keep naming the race
    // whose card is drawn.
    const RaceDayRace& race = todayRaceDay().meetings[g_jockeyRideMeeting].races[g_jockeyRideRace];
    // Narrower name columns than the trainer page's card, so that the jockey fits the 568 wide card.
    g_shown.cardHorses =
        drawRunnersCard(kCardTable, 450, 156, 568, 240, {65, 130, 100, 35, 45, 60, 130, 0}, race, viewCode(), shown.id);
}

void drawJockeyPastRuns(const JockeyView& j) {
    // One entry is added for each number, so runs[k] stays the run of table row k.
    g_shown.runs.assign(1, RunView{});
    for (std::int32_t k = 1; k <= j.notableWinCount; ++k) {
        RunView v{};
        GameFacade::getJockeyRunView(v, j.id, k);
        g_shown.runs.push_back(v);
    }
    // The list is refilled even when there is nothing to draw, which clears the rows of an earlier
    // drawing.
    if (j.notableWinCount > 0) drawNotableRunsTable(kRunsTable, 20, 582, 875, g_gameHeight - 602, g_shown.runs);
}

// Tab 2: every form-book race the jockey rode in, the newest first.
void drawJockeyFormTable(const JockeyView& j) {
    // Searches again although setup already has the count, because the rows below and later clicks
    // read the results of the latest search by number. A negative result counts as no races.
    g_horseFormCount = std::max(0, GameFacade::searchFormBookByJockey(g_jockeyDataJockey));
    const std::int32_t rows = g_horseFormCount;
    addTable(kFormTable, 20, 160, g_gameWidth - 40, g_gameHeight - 190, rows, 12);
    const float scale = 1.3f;
    // The wanted width before scaling; the table's remaining space may cut it further down.
    const std::int32_t raceWidth = g_gameWidth >= 1280 ? 500 : 340;
    std::vector<std::int32_t> widths;
    // Column 9 would hold the replay of a race, which this page does not offer.
    for (std::int32_t w : {100, 155, 16, raceWidth, 66, 12, 40, 18, 0, 0, 0, 0})
        widths.push_back(static_cast<std::int32_t>(static_cast<float>(w) * scale));
    // The race column takes what the others leave of the table's width.
    std::int32_t others = 0;
    // Adds up the scaled widths without the race column, which has index 3 here and number 4 in
    // the table.
    for (std::size_t c = 0; c < widths.size(); ++c)
        if (c != 3) others += widths[c];
    // The other columns come to 526. A window of 1024 leaves 1024 - 60 - 526 = 438, which cuts the
    // race column; one of 1280 leaves 694, so it keeps its 650.
    widths[3] = std::min(widths[3], g_gameWidth - 60 - others);
    // Columns with width 0 are defined as not visible; two of them carry the card number and
    // search position set at the end of each row.
    for (std::int32_t c = 1; c <= 12; ++c)
        g_gui->defineTableColumn(c, widths[static_cast<std::size_t>(c - 1)], 0xFFFFFFFF, c == kFormRaceColumn, true, 0, 0,
                                 true, widths[static_cast<std::size_t>(c - 1)] > 0, 0, 0, 0);
    betcells::setHeaders(kFormTable, {293, 174, 1, 1, 211, 1, 295, 1, 1, 1, 1, 1},
                         {"Date", "Course", "", "", "Prize", "", "Pos", "", "", "", "", ""});
    const char* date = GameFacade::formBookDateText();
    std::string caption = "Past performances";
    if (date && date[0]) caption += std::string(" (") + guiTextOr(266, "since") + " " + date + ")";
    g_gui->setTableCaption(caption.c_str(), 0, false);
    const std::int32_t home = GameFacade::homeRegion();
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Turns the order round: of 5 results, row 1 shows result 5 and row 5 shows result 1.
        const std::int32_t n = rows - row + 1;
        gc::RaceCardView card;
        // A card that cannot be read leaves its row empty, so the rows after it still match their
        // result numbers.
        if (GameFacade::getFormCardFiltered(n, &card) == nullptr) continue;
        // Finds the jockey's runner on the card. It stays 0 if the id is not there, and the parts
        // of the row that belong to a runner are then left out.
        std::int32_t runner = 0;
        for (std::int32_t i = 1; i < gc::RaceCardView::kEntries && i <= card.runners && runner == 0; ++i)
            if (card.jockeyIdByRunner[static_cast<std::size_t>(i)] == j.id) runner = i;
        const auto r = static_cast<std::size_t>(runner);
        const char* when = GameFacade::dateText(card.dayOfYear, card.year, 0);
        g_gui->setTableCellText(row, 1, when ? when : "");
        if (runner != 0 && card.finishState[r] > 1) icon(kStatusIconBase + card.finishState[r], row, 1);
        const char* course = GameFacade::courseName(card.courseNumber);
        g_gui->setTableCellText(row, 2, (std::string(course ? course : "") + " (" + card.goingText + ")").c_str());
        putCountryFlagCell(row, 2, card.region, home);
        // Going 0: not rolled.
        if (card.going != 0) icon(kGoingIconBase + card.going, row, 2);
        const char* title = GameFacade::formCardTitleText(card, true);
        g_gui->setTableCellText(row, kFormRaceColumn, title ? title : "");
        if (runner != 0 && card.equipment[r] != 0) icon(kRunnerFigureIconBase + card.equipment[r], row, kFormRaceColumn);
        g_gui->setTableCellText(row, 5, money(card.prizeFund).c_str());
        if (card.featureRef != 0) icon(kFeatureIcon, row, 5);
        if (runner != 0) {
            // First place gets the winner's icon. For a lower one placeResult decides, from the
            // size of the field and the race type, whether it counts as placed.
            const std::int32_t place = card.position[r];
            if (place == 1) icon(kWinIcon, row, 6);
            else if (place > 1 && GameFacade::placeResult(place, card.runners, card.raceType) != 2) icon(kPlacedIcon, row, 6);
            const std::string ran = std::to_string(card.runners);
            // Third of 12 reads 3/12; a runner without a finishing position reads -/12.
            g_gui->setTableCellText(row, 7, (place > 0 ? std::to_string(place) + "/" + ran : "-/" + ran).c_str());
        }
        if (card.obstacleKind != 0) icon(kObstacleIconBase + card.obstacleKind, row, 3);
        g_gui->setTableCellNumber(row, kFormCardColumn, GameFacade::formSearchResultCard(n));
        g_gui->setTableCellNumber(row, kFormPositionColumn, n);
    }
    g_gui->drawTable(kFormTable);
}

template <typename T>
T rowOf(const std::vector<T>& list, std::int32_t row, T none) {
    // Row 0 and rows past the end give the caller's none value, so a click can be tested by its
    // result instead of its range.
    return row >= 1 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : none;
}

}  // namespace

// Writes the season ranking sentence for one code into g_jockeyRankingText. An id of 0 stands for
// the jockey on the page.
void buildJockeyRankingText(std::int32_t jockeyId, std::int32_t c) {
    const std::int32_t id = jockeyId != 0 ? jockeyId : g_jockeyDataJockey;
    std::string& out = g_jockeyRankingText[c == 1 ? 1 : 0];
    // Cleared before the checks, so a failed lookup leaves an empty text and not another jockey's
    // ranking.
    out.clear();
    JockeyView j{};
    if (!GameFacade::gameRunning() || !GameFacade::getJockeyView(j, id)) return;
    out = fillTemplate(guiTextOr(575, "%i of %i jockeys with %i winners from %i rides this season."),
                       {std::to_string(GameFacade::jockeyTablePlace(c, id)),
                        std::to_string(GameFacade::rankedJockeyCount(c, 0)), std::to_string(j.perCodeCounters[10 + c]),
                        std::to_string(j.perCodeCounters[6 + c])});
    // Keeps the text to 127 characters at most.
    if (out.size() > 127) out.resize(127);
}

// The title follows the toggled code, while graded wins and ranking follow the jockey's own. The
// ranking text is not made here: buildJockeyRankingText must have run for that same code.
void drawJockeySummaryPanel(const JockeyView& j, std::int32_t x, std::int32_t y) {
    const std::int32_t view = viewCode(), c = ownCode(j);
    // A table without rows, used as the frame and caption of the panel.
    addTable(kSummaryTable, x - 4, y - 58, 425, 245, 0, 1);
    g_gui->defineTableColumn(1, 425, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption((jockeyClaimText(j, 0, view) + " " + regionTag(j)).c_str(), 0, false);
    g_gui->drawTable(kSummaryTable);
    g_gui->beginOffscreen();
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//b%i.png", j.region);
    g_gui->drawImage(flag, 60, x + 340, y - 76, 0, 255, 255, 255, nullptr, false);
    drawJockeyPortrait(j, x, y - 54, 0.5f, false);
    // Each further line moves ly down by 16 when it is drawn, so a jockey without a trainer leaves
    // no gap. With y = 200 the lines start at 148, and the graded wins stand at 196 with a trainer
    // and 180 without.
    std::int32_t ly = y - 52;
    drawSummaryLine(guiTextOr(576, "Riding weight:"), GameFacade::weightText(j.firstRecordValue, true), x, ly);
    const std::int32_t percent = GameFacade::jockeyPrizePercent();
    // The share of the prize money is shown in both cases; without a fixed fee the word Free
    // stands before it.
    const std::string fee = j.jockeyValueC != 0
                                ? money(j.jockeyValueC) + " + " + std::to_string(percent) + guiTextOr(581, "% of prize money")
                                : std::string(guiTextOr(580, "Free")) + " + " + std::to_string(percent) +
                                      guiTextOr(581, "% of prize money");
    drawSummaryLine(guiTextOr(577, "Fee:"), fee, x, ly += 16);
    // One trainer line at most, with the attached trainer first.
    if (j.attachedTrainerId != 0)
        drawSummaryLine(guiTextOr(578, "Attached to:"), GameFacade::trainerName(j.attachedTrainerId), x, ly += 16);
    else if (j.retainingTrainerId != 0)
        drawSummaryLine(guiTextOr(579, "Retained by:"), GameFacade::trainerName(j.retainingTrainerId), x, ly += 16);
    // Four counters per code, of which the first three are shown: code 0 reads 0 to 2 and code 1
    // reads 4 to 6.
    const std::int32_t* wins = j.seasonCounters[2] + 4 * c;
    drawSummaryLine(guiTextOr(281, "Graded wins:"),
          std::to_string(wins[0]) + "/" + std::to_string(wins[1]) + "/" + std::to_string(wins[2]), x, ly += 16);
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt((std::string(guiTextOr(568, "Penalty points")) + ":").c_str(), x, y + 50);
    g_gui->setFont(kValueFont);
    g_gui->drawTextAt(std::to_string(j.recordBlockB[1]).c_str(), x + 140, y + 50);
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt("Ranking:", x, y + 66);
    g_gui->setFont(kValueFont);
    g_gui->drawTextAt(g_jockeyRankingText[c].c_str(), x, y + 82);
    bar("Skill:", j.skillA, x, y + 114);
    bar("Honesty rep:", j.skillC, x, y + 130);
    bar("Obedience rep:", j.skillB, x, y + 146);
}

// Settles the jockey, loads the view and draws the chosen tab. The summary tab also fills the
// ranking text and the list of rides just before the parts that read them.
void jockeyDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    addHelpButton();
    addCodeToggle(0, 0, false);
    const std::int32_t back = g_screenState.selection[0];
    // The jockey in the return state comes first, then the one handed over, then the one last
    // shown.
    const std::int32_t id = back != 0 ? back : (g_handOver.id != 0 ? g_handOver.id : g_jockeyDataJockey);
    // Compared before the global is replaced below; a ride chosen for another jockey would
    // otherwise bring up the wrong card.
    if (id != g_jockeyDataJockey) g_jockeyRideMeeting = g_jockeyRideRace = 0;
    g_jockeyDataJockey = id;
    g_shown = Shown{};
    JockeyView& j = g_shown.jockey;
    // Without a jockey to show, the page ends with its header and the back buttons.
    if (id == 0 || !GameFacade::getJockeyView(j, id)) {
        addBackButtons(0);
        return;
    }
    g_gui->addFramedPanel(kPanel, 2, 4, 130, g_gameWidth - 8, g_gameHeight - 138, "", 255, false);
    g_gui->addPanelTab(kTabSummary, "Summary", 162, true);
    // The count labels the second tab and decides whether there is one.
    const std::int32_t races = std::max(0, GameFacade::searchFormBookByJockey(id));
    if (races > 0) g_gui->addPanelTab(kTabPast, ("Past performances (" + std::to_string(races) + ")").c_str(), 177, true);
    // A jockey without form-book races has no second tab.
    if (g_jockeyDataTab != kTabPast || races == 0) g_jockeyDataTab = kTabSummary;
    g_gui->selectPanelTab(g_jockeyDataTab, kPanel);
    drawJockeyTitle(j);
    if (g_jockeyDataTab == kTabPast) {
        drawJockeyFormTable(j);
    } else {
        // Must come before the summary panel, which prints this text.
        buildJockeyRankingText(id, ownCode(j));
        drawJockeySummaryPanel(j, 20, 200);
        g_shown.rides = todaysRides(id);
        drawJockeyTodaysRides(j);
        drawJockeySeasonsTable(j);
        drawJockeyRideRaceCard(j);
        drawJockeyPastRuns(j);
    }
    addBackButtons(0);
    g_renderTarget.endIfActive();
}

// Handles the toggle and the tabs first, since they rebuild the page, and then the tables. A click
// that leads nowhere stays on the page.
ScreenId jockeyDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    const std::int32_t shown = g_jockeyDataJockey;
    if (shown == 0) return kResultStay;
    // Stored on each call, so it is in place before a click below leaves the page.
    g_screenState.selection[0] = shown;
    if (selectCodeToggle()) return kResultRebuild;
    if (in.panelTab == kPanel && in.panelTabValue != 0 && in.panelTabValue != g_jockeyDataTab) {
        g_jockeyDataTab = in.panelTabValue;
        return kResultRebuild;
    }
    RaceDayData& day = todayRaceDay();
    if (in.table == kRidesTable && in.row >= 1) {
        // A row outside the list gives a ride of zeros, which the next line turns away.
        const Ride ride = rowOf(g_shown.rides, in.row, Ride{});
        if (ride.meeting == 0) return kResultStay;
        if (in.column == 1) {
            g_handOver.id = day.meetings[ride.meeting].races[ride.race].horseId[ride.runner];
            return kScreenHorseData;
        }
        if (in.column == 2) {
            // Draws the card right here instead of rebuilding the page, so it needs its own start
            // and end of offscreen drawing, as setup has for the whole page.
            g_gui->beginOffscreen();
            g_jockeyRideMeeting = ride.meeting;
            g_jockeyRideRace = ride.race;
            drawJockeyRideRaceCard(g_shown.jockey);
            g_renderTarget.endIfActive();
            return kResultStay;
        }
    }
    if (in.table == kCardTable && in.row >= 1) {
        // Gives 0 for a row without a horse, so the reads from the race below use rows the card
        // really filled.
        const std::int32_t horse = rowOf(g_shown.cardHorses, in.row, 0);
        if (horse == 0) return kResultStay;
        const RaceDayRace& race = day.meetings[g_jockeyRideMeeting].races[g_jockeyRideRace];
        HorseView h{};
        GameFacade::getHorseView(h, horse);
        if (in.column == 1) {
            requestFormCard(h.name, -1);
            setCodeFilter();
            return kScreenFormCard;
        }
        if (in.column == 2) {
            g_handOver.id = horse;
            return kScreenHorseData;
        }
        // The trainer comes from the horse's view, while the jockey further down comes from the
        // race itself.
        if (in.column == 3 && h.trainerId != 0) {
            g_handOver.id = h.trainerId;
            return kScreenTrainerData;
        }
        // The row is used as the runner number, so the card's rows have to stay in runner order.
        const std::int32_t jockey = race.jockeyId[in.row];
        // A click on the jockey already shown does nothing, as it would open the same page again.
        if (in.column == 7 && jockey != 0 && jockey != shown) {
            g_handOver.id = jockey;
            return kScreenJockeyData;
        }
    }
    if (in.table == kRunsTable && in.row >= 1 && static_cast<std::size_t>(in.row) < g_shown.runs.size())
        return notableRunClicked(g_shown.runs[static_cast<std::size_t>(in.row)], in.column);
    if (in.table == kFormTable && in.row >= 1 && in.row <= g_horseFormCount &&
        (in.column == kFormRaceColumn || in.column == 10)) {
        // A row's tag is its place as first drawn, the newest first: row r holds search result count - r + 1.
        const std::int32_t card = GameFacade::formSearchResultCard(g_horseFormCount - in.row + 1);
        // With 5 results a click on row 2 asks for result 4; a result without a card leaves the
        // page as it is.
        if (card == 0) return kResultStay;
        requestFormCard(nullptr, card);
        setCodeFilter();
        g_generalSettings.setByte(formcardsettings::kFormCardMode, 1);
        return kScreenFormCard;
    }
    return kResultStay;
}
