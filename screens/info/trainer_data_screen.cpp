// The trainer data page. The shown trainer travels in word 0 of the screen's return state, so a
// Back to this page shows the same trainer with its tab, sort and scroll.
#include "screens/info/trainer_data_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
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
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "facade/views/run_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/info/notable_runs_table.h"
#include "screens/raceday/bet_table_cells.h"

std::int32_t g_trainerDataTab = 1;
// The horses table row whose race card is open, or 0 for none. It also decides the height of the
// horses table, so a change needs the page built again.
std::int32_t g_trainerEntryRow = 0;
std::int32_t g_trainerHorsesScroll = 0;
// The trainer shown last, used when neither the return state nor the hand-over names one.
std::int32_t g_trainerDataTrainer = 0;
std::string g_summaryText;
// Kept between builds; 0 means that no sort is put back on the table.
std::int32_t g_horseTableSortKey = 0, g_followedHorsesSort = 0;

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kPanel = 8;
constexpr std::int32_t kCloseCardButton = 33;
constexpr std::int32_t kHorsesTable = 1, kCardTable = 2, kRunsTable = 3, kSummaryTable = 4, kSeasonsTable = 5, kFollowedTable = 7,
                       kPastTable = 8;
constexpr std::int32_t kStableField = 1;
constexpr std::int32_t kTabSummary = 1, kTabHorses = 2, kTabBreeding = 3, kTabPast = 5;
constexpr std::int32_t kLabelFont = 16, kValueFont = 17;
constexpr std::int32_t kUnfollowIcon = 353, kStudIcon = 320;
constexpr std::uint32_t kTodayBlue = 0xFF0000FF, kTodayGreen = 0xFF328C17;
constexpr std::int32_t kMaxSeasons = 25;

// What the setup pass worked out, for the handler.
struct Shown {
    // The lists carry a filler at index 0, so a table row, counted from 1, is the index itself.
    // The handler resolves clicks through these lists and not through fresh facade calls, so a
    // click means the horse the player saw.
    TrainerView trainer{};
    std::int32_t followed = 0, runs = 0;
    std::vector<std::int32_t> horses;     // horses table, by row
    std::vector<std::int32_t> following;  // followed horses, by row
    std::vector<std::int32_t> past;       // past horses, by row
    std::vector<RunView> runViews;        // notable runs, by row
    std::vector<std::int32_t> cardHorses{0};  // the entry race card's runners, by row
    std::vector<std::int32_t> cardJockeys{0};
};
Shown g_shown;

std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }
bool largeLayout() { return g_gameWidth > 1024; }
// Trainer id 0 is ruled out first, so a player without a trainer isn't matched with an empty page.
bool ownTrainer(std::int32_t trainer) { return trainer != 0 && trainer == GameFacade::playerTrainerId(currentPlayer()); }

// Without a game, the answer is a view of zeros. Callers can therefore read entryCount, ownerId or
// trainerId straight away and treat 0 as none.
HorseView horseView(std::int32_t id) {
    HorseView h{};
    if (GameFacade::gameRunning()) GameFacade::getHorseView(h, id);
    return h;
}

HorseMarks marksOf(const HorseView& h) {
    HorseMarks m;
    m.id = h.id;
    m.starred = h.isLegend != 0;
    m.country = h.birthRegion;
    return m;
}

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

std::string record(std::int32_t wins, std::int32_t runs, std::int32_t prize) {
    return std::to_string(wins) + "/" + std::to_string(runs) + "  " + money(prize);
}

// The programme day of the horse's first entry (its days from today) and the race in it; none
// without an entry.
const RaceDayRace* entryRace(const HorseView& h, RaceDayData& day) {
    // The first entry is at index 1 of the entry arrays, so a count of 1 is enough to read it.
    if (h.entryCount < 1 || !GameFacade::gameRunning()) return nullptr;
    if (!GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[1]), &day)) return nullptr;
    const std::int32_t m = h.entryMeeting[1], r = h.entryRace[1];
    // Meetings and races count from 1 as well. Both are checked against the block sizes before
    // they index the day.
    if (m < 1 || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries) return nullptr;
    // The pointer leads into the caller's day, so it holds only as long as that object lives and
    // isn't filled again.
    return &day.meetings[m].races[r];
}

// "date (course) race": the horse's first entry, with whether it is today; empty without one.
std::string entryText(const HorseView& h, bool withRunners, bool& today) {
    today = false;
    // Static storage keeps the day block off the stack. The next call overwrites it, which does no
    // harm because the finished text is all that leaves the function.
    static RaceDayData day{};
    const RaceDayRace* found = entryRace(h, day);
    if (!found) return {};
    const RaceDayRace& race = *found;
    const std::int32_t m = h.entryMeeting[1];
    today = h.entryDay[1] == GameFacade::currentDay();
    const char* date = GameFacade::dateText(h.entryDay[1], GameFacade::currentYear(), 0);
    const char* title = GameFacade::raceBlockTitleText(&race, day.meetings[m].courseId, race.raceName, true);
    std::string text = std::string(date ? date : "") + " (" + GameFacade::courseName(day.meetings[m].courseId) + ") " +
                       (title ? title : "");
    // With 12 runners and the built-in wording this adds "(12 declared)" after four spaces.
    if (withRunners) text += "    (" + std::to_string(race.runners) + " " + guiTextOr(573, "declared") + ")";
    return text;
}

void drawTrainerDataTabs(const TrainerView& t) {
    g_gui->addFramedPanel(kPanel, 2, 4, 130, g_gameWidth - 8, g_gameHeight - 138, "", 255, false);
    g_gui->addPanelTab(kTabSummary, "Summary", 162, true);
    // Without followed horses or notable runs the tab is left out, because the summary then shows
    // the horses table itself; trainerDataScreenSetup tests the same two counts.
    if (g_shown.followed > 0 || g_shown.runs > 0)
        g_gui->addPanelTab(kTabHorses, ("Horses in training (" + std::to_string(t.inTrainingCount) + ")").c_str(), 163, true);
    g_gui->addPanelTab(kTabBreeding, ("Breeding (" + std::to_string(t.breedingCount) + ")").c_str(), 163,
                       t.breedingCount != 0);
    const std::int32_t past = GameFacade::formerHorseCount(t.id);
    g_gui->addPanelTab(kTabPast, ("Past horses (" + std::to_string(past) + ")").c_str(), 163, past != 0);
    // A tab that is not there any more (no followed horses now) falls back to the summary.
    if (g_trainerDataTab == kTabHorses && g_shown.followed == 0 && g_shown.runs == 0) g_trainerDataTab = kTabSummary;
    if (g_trainerDataTab == kTabPast && past == 0) g_trainerDataTab = kTabSummary;
    g_gui->selectPanelTab(g_trainerDataTab, kPanel);
}

void drawTrainerSummaryPanel(const TrainerView& t, std::int32_t x, std::int32_t y) {
    addTable(kSummaryTable, x - 4, y - 58, 475, 180, 0, 1);
    g_gui->defineTableColumn(1, 475, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(t.name ? t.name : "", 0, false);
    g_gui->drawTable(kSummaryTable);
    g_gui->beginOffscreen();
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//b%i.png", t.region);
    g_gui->drawImage(flag, 60, x + 390, y - 76, 0, 255, 255, 255, nullptr, false);
    drawTrainerPortrait(t, x, y - 54, false, false, 0.5f, false);
    const std::int32_t c = code();
    // With y at 200 the first line stands at 162. Later lines move ly on by 16 inside their own
    // call, so the next ones come at 178 and 194, and a line that isn't drawn takes no room.
    std::int32_t ly = y - 70 + 16 * 2;
    const std::string stable = t.stableId != 0 ? GameFacade::stableName(t.stableId) : "";
    // On the player's own page the stable name is an input field, which the handler reads when
    // input is done; on other pages it is plain text.
    if (ownTrainer(t.id)) {
        drawSummaryLine("Stable:", "", x, ly);
        g_gui->addInputField(9, kStableField, 0, x + 245, ly, 1, "", 30, true, true, true, -1, 0, kValueFont, false);
        g_gui->setInputFieldText(kStableField, stable.c_str());
    } else {
        drawSummaryLine("Stable:", stable, x, ly);
    }
    drawSummaryLine("Horses:", std::to_string(t.inTrainingCount), x, ly += 16);
    drawSummaryLine("Staff:", std::to_string(t.serviceA), x, ly += 16);
    // Row 2 of the counters holds both codes side by side, four columns apart: code 0 reads
    // columns 0 to 2, code 1 columns 4 to 6.
    const std::int32_t* wins = t.seasonCounters[2] + 4 * c;
    drawSummaryLine(guiTextOr(281, "Graded wins:"), std::to_string(wins[0]) + "/" + std::to_string(wins[1]) + "/" + std::to_string(wins[2]),
         x, ly += 16);
    // A retained jockey goes before the stable jockey, so one of the two is shown at most, and no
    // line at all when both ids are 0.
    if (t.firstJockeyId != 0)
        drawSummaryLine("Retainer: ", GameFacade::jockeyName(t.firstJockeyId), x, ly += 16);
    else if (t.claimingJockeyId != 0)
        drawSummaryLine("Stable Jockey: ", GameFacade::jockeyName(t.claimingJockeyId), x, ly += 16);
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt((std::string(guiTextOr(568, "Penalty points")) + ":").c_str(), x + 5, y + 50);
    std::string value = std::to_string(t.seasonFines);
    if (t.banDays > 0)
        value += "  BANNED FROM RIDING FOR " + std::to_string(t.banDays) + " MORE DAY(S)";
    g_gui->setFont(kValueFont);
    g_gui->drawTextAt(value.c_str(), x + 115, y + 50);
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt("Ranking:", x + 5, y + 66);
    g_gui->setFont(kValueFont);
    g_gui->drawTextBox(g_summaryText.c_str(), x + 5, y + 82, x + 432, y + 182);
}

void drawTrainerSeasonsTable(const TrainerView& t, std::int32_t x, std::int32_t y) {
    const std::int32_t year = GameFacade::currentYear();
    if (year < 2) return;
    // The smallest limit wins. In year 4 there are three finished seasons, so three rows at most;
    // later the history's length or the 25 row limit takes over.
    const std::int32_t rows = std::min({kMaxSeasons, year - 1, kViewHistoryShort});
    addTable(kSeasonsTable, x, y, 315, 162, rows, 4);
    betcells::defineColumns({55, 75, 115, 40}, {}, true);
    g_gui->setTableCaption("Previous seasons (up to 10 years)", 0, false);
    betcells::setHeaders(kSeasonsTable, {176, 216, 592, 412}, {"Year", "Pos", "Won/Ran", "Horses"});
    const std::int32_t c = code();
    const std::int32_t ranked = GameFacade::rankedTrainerCount(c == 1);
    for (std::int32_t k = 1; k <= rows; ++k) {
        // The history keeps the last season first, per code.
        const std::int32_t i = c * kViewHistoryShort + (k - 1);
        putPreviousSeasonRow(k, t.historyD[i], ranked, t.historyA[i], t.historyB[i]);
        // Unlike the other three histories, historyC is read without a code offset, so the horse
        // count is the same whichever code is viewed.
        g_gui->setTableCellNumber(k, 4, t.historyC[k - 1]);
    }
    g_gui->drawTable(kSeasonsTable);
}

void drawTrainerHorsesTable(const TrainerView& t, std::int32_t x, std::int32_t y) {
    const std::int32_t rows = t.inTrainingCount;
    g_shown.horses.assign(1, 0);
    for (std::int32_t k = 1; k <= rows; ++k) g_shown.horses.push_back(GameFacade::yardHorseRef(t.id, k));
    // The owner column is used in game mode 3; otherwise it gets width 0 and a blank header, so
    // the column numbers the handler tests stay the same.
    const bool owners = GameFacade::gameMode() == 3;
    std::int32_t w8 = 368 + (largeLayout() ? 200 : 0);
    std::int32_t w6 = 60;
    if (code() == 1) {
        // The 40 pixels the rating column gains come out of the next entry column: 60 becomes 100
        // while 368 becomes 328.
        w6 = 100;
        w8 -= 40;
    }
    // The owner column's 130 pixels are taken from the next entry column, 368 down to 238.
    if (owners) w8 = 238 + (largeLayout() ? 200 : 0);
    // An open race card needs the bottom of the screen. With a game height of 768 and y at 160,
    // the table is 588 pixels high without a card and 338 with one.
    const std::int32_t height = g_gameHeight - y - 270 + (g_trainerEntryRow == 0 ? 250 : 0);
    addTable(kHorsesTable, x, y, largeLayout() ? 1200 : 1000, height, rows, 9);
    // The second list names the columns that trainerDataScreenHandle answers clicks on, so a
    // change in one has to be made in the other.
    betcells::defineColumns({70, 160, 73, 100, 125, w6, owners ? 130 : 0, w8, 0}, {1, 2, 7, 8}, true);
    g_gui->setTableCaption(guiTextOr(572, "Horses in training"), 0, false);
    betcells::setHeaders(kHorsesTable, {183, 203, 204, 195, 196, 199, owners ? 187 : 1, 207, 1},
                         {"Form", "Horse", "Age", "Season", "Career", "Rating", owners ? "Owner" : "", "Next entry", ""});
    const std::int32_t c = code();
    for (std::int32_t k = 1; k <= rows; ++k) {
        const HorseView h = horseView(g_shown.horses[static_cast<std::size_t>(k)]);
        g_gui->setTableCellText(k, 1, c == 1 ? h.jumpsForm : h.flatForm);
        const std::string name = std::string(h.name ? h.name : "") + " (" +
                                 GameFacade::numberOrDashText(h.officialRating[c]) + ")";
        g_gui->setTableCellText(k, 2, name.c_str());
        putHorseIconsCell(k, 2, true, marksOf(h), GameFacade::homeRegion());
        g_gui->setTableCellNumber(k, 3, h.age);
        icon(339 + h.sex, k, 3);
        // Season figures sit two slots after the career figures: for code 1, index 3 is the season
        // and index 1 the career.
        g_gui->setTableCellText(k, 4, record(h.wins[c + 2], h.runs[c + 2], h.prizeMoney[c + 2]).c_str());
        g_gui->setTableCellText(k, 5, record(h.wins[c], h.runs[c], h.prizeMoney[c]).c_str());
        putDualRatingCell(k, 6, h);
        if (owners && h.ownerId != 0) {
            g_gui->setTableCellText(k, 7, GameFacade::ownerName(h.ownerId));
            // The owner's relation level with this trainer picks the icon, counting up from 374.
            icon(374 + GameFacade::ownerRelationLevel(h.ownerId, t.id), k, 7);
        }
        bool today = false;
        const std::string entry = entryText(h, true, today);
        g_gui->setTableCellText(k, 8, entry.c_str());
        if (today) g_gui->setTableCellColour(k, 8, kTodayBlue);
    }
    g_gui->drawTable(kHorsesTable);
    if (g_horseTableSortKey != 0) g_gui->setTableSortKey(g_horseTableSortKey);
}

// The race card of the next race of the horses table's chosen row, with its close button.
void drawEntryRaceCard() {
    // The chosen row is kept from an earlier build and the list may be shorter by now, so it is
    // checked against the current list before use.
    const std::int32_t horse =
        g_trainerEntryRow >= 1 && static_cast<std::size_t>(g_trainerEntryRow) < g_shown.horses.size()
            ? g_shown.horses[static_cast<std::size_t>(g_trainerEntryRow)]
            : 0;
    static RaceDayData day{};
    const RaceDayRace* race = horse != 0 ? entryRace(horseView(horse), day) : nullptr;
    if (!race) {
        // A horse that has no entry any more closes the card, so the next build gives the horses
        // table its full height again.
        g_trainerEntryRow = 0;
        return;
    }
    g_gui->addImageButton(kCloseCardButton, 750, g_gameHeight - 240, 4, false, 0);
    g_shown.cardHorses = drawRunnersCard(kCardTable, 50, g_gameHeight - 220, 680, 200,
                                         {65, 150, 110, 40, 50, 65, 130, 100}, *race, code(), 0);
    // Entry 0 is copied too, so a card row indexes the list directly: 8 runners copy 9 entries, 0
    // to 8. The limit stops the copy at the end of the race's array.
    g_shown.cardJockeys.assign(race->jockeyId, race->jockeyId + std::min(race->runners + 1, kBlockRunnerEntries));
}

std::int32_t runsTableHeight(std::int32_t y) {
    // The space left below the table depends on the game width: 65 pixels at exactly 1280 and 20
    // at other widths under 1920. From 1920 up the height is fixed, whatever y is.
    if (g_gameWidth == 1280) return g_gameHeight - y - 65;
    if (g_gameWidth >= 1920) return 390;
    return g_gameHeight - y - 20;
}

void drawTrainerPastPerformances(const TrainerView& t, std::int32_t x, std::int32_t y) {
    g_shown.runViews.assign(1, RunView{});
    for (std::int32_t k = 1; k <= g_shown.runs; ++k) {
        RunView v{};
        GameFacade::getTrainerRunView(v, t.id, k);
        // The view is added even if it couldn't be filled, so list index and run number stay
        // equal.
        g_shown.runViews.push_back(v);
    }
    drawNotableRunsTable(kRunsTable, x, y, 895, runsTableHeight(y), g_shown.runViews);
}

std::int32_t drawFollowedHorses(std::int32_t x, std::int32_t y) {
    // From year 2 on, when there is a previous seasons table as well, this one starts at 388
    // instead of 10.
    if (GameFacade::currentYear() >= 2) x += 378;
    const bool wide = g_gameWidth >= 1280;
    // With notable runs to come below, the height is fixed at 240; otherwise the table runs down
    // to 20 pixels above the bottom. The caller uses the returned height to place the runs table.
    const std::int32_t height = g_shown.runs > 0 ? 240 : g_gameHeight - y - 20;
    const std::int32_t player = currentPlayer();
    g_shown.following.assign(1, 0);
    for (std::int32_t n = 1; n <= g_shown.followed; ++n) g_shown.following.push_back(GameFacade::followedHorseId(player, n));
    addTable(kFollowedTable, x, y, wide ? 782 : 620, height, g_shown.followed, 7);
    betcells::defineColumns({70, 120, 100, wide ? 452 : 290, 15, 100, 0}, {1, 2, 3, 5}, true);
    g_gui->setTableCaption("Followed horse(s)", 0, false);
    betcells::setHeaders(kFollowedTable, {183, 41, 186, 207, 1, 1, 1}, {"Form", "Horse", "Trainer", "Next entry", "", "", ""});
    const std::int32_t c = code();
    for (std::int32_t n = 1; n <= g_shown.followed; ++n) {
        const HorseView h = horseView(g_shown.following[static_cast<std::size_t>(n)]);
        g_gui->setTableCellText(n, 1, c == 1 ? h.jumpsForm : h.flatForm);
        putCountryFlagCell(n, 1, h.birthRegion, GameFacade::homeRegion());
        g_gui->setTableCellText(n, 2, h.name ? h.name : "");
        g_gui->setTableCellText(n, 3, GameFacade::trainerName(h.trainerId));
        bool today = false;
        const std::string entry = entryText(h, false, today);
        g_gui->setTableCellText(n, 4, entry.c_str());
        if (today) g_gui->setTableCellColour(n, 4, kTodayGreen);
        icon(kUnfollowIcon, n, 5);
        // Column 7 has width 0, so this number isn't seen. A horse without an entry gets 0.
        g_gui->setTableCellNumber(n, 7, h.entryCount >= 1 ? GameFacade::daysUntil(h.entryDay[1]) : 0);
    }
    g_gui->drawTable(kFollowedTable);
    if (g_followedHorsesSort != 0) g_gui->setTableSortKey(g_followedHorsesSort);
    return height;
}

void drawPastHorsesTable(const TrainerView& t, std::int32_t x, std::int32_t y) {
    const std::int32_t count = GameFacade::formerHorseCount(t.id);
    g_shown.past.assign(1, 0);
    for (std::int32_t k = 1; k <= count; ++k) g_shown.past.push_back(GameFacade::formerHorseSlot(t.id, k));
    addTable(kPastTable, x, y, 620, g_gameHeight - y - 30, count, 7);
    betcells::defineColumns({180, 90, 150, 60, 340, 0, 0}, {1}, true);
    // The shipped texts hold "Birth/sex" under 414, so the name column keeps its own word.
    betcells::setHeaders(kPastTable, {1, 1, 463, 375, 1, 1, 1}, {"", "", "Record", "Rating", "", "", ""});
    g_gui->setTableCellText(0, 1, "Horse", kPastTable);
    g_gui->setTableCellText(0, 2, "Birth/sex", kPastTable);
    const bool flat = GameFacade::hasFlatRacing();
    // The past horses don't follow the code toggle: with flat racing in the game they show flat
    // figures, and jumps figures when there is none.
    const std::int32_t c = flat ? 0 : 1;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t id = g_shown.past[static_cast<std::size_t>(k)];
        const HorseView h = horseView(id);
        // A horse that has left racing may have no full view; its slot still knows the name.
        g_gui->setTableCellText(k, 1, h.name ? h.name : GameFacade::horseName(static_cast<std::uint32_t>(id)));
        putCountryFlagCell(k, 1, h.birthRegion, GameFacade::homeRegion());
        // An id of 0 means that the view wasn't filled, and a birth year and sex icon would then
        // be made out of zeros.
        if (h.id != 0) {
            g_gui->setTableCellNumber(k, 2, GameFacade::yearsAgoToCalendarYear(h.age));
            icon(339 + h.sex, k, 2);
        }
        // Dashes stand for no prize money, so a horse that ran without earning any shows them too.
        g_gui->setTableCellText(k, 3, h.prizeMoney[c] == 0 ? "---" : record(h.wins[c], h.runs[c], h.prizeMoney[c]).c_str());
        std::string rating = "---";
        if (flat) {
            if (h.officialRating[0] > 0) rating = std::to_string(h.officialRating[0]);
        } else if (h.officialRating[1] > 0 || h.officialRating[2] > 0) {
            // Both jumps ratings are written once either is above 0: 110 in slot 2 and 125 in slot
            // 1 give "f110 / h125", and a missing one shows as 0.
            rating = "f" + std::to_string(h.officialRating[2]) + " / h" + std::to_string(h.officialRating[1]);
        }
        g_gui->setTableCellText(k, 4, rating.c_str());
        // The breeding state is tested first, so a breeding horse that is still live counts as
        // breeding stock. A horse without a view has both fields 0 and ends up as "Retired".
        const char* status = h.inSlotState3 != 0 ? "Breeding stock" : h.isLiveHorse != 0 ? "With another trainer" : "Retired";
        g_gui->setTableCellText(k, 5, status);
        if (h.inSlotState3 != 0) icon(kStudIcon, k, 6);
        g_gui->setTableCellNumber(k, 6, h.prizeMoney[c]);
    }
    g_gui->drawTable(kPastTable);
}

// Which tables exist depends on the tab. One that isn't on the page keeps the key it had when it
// was last shown.
void storeSortKeys() {
    if (g_gui->hasTable(kHorsesTable)) g_horseTableSortKey = g_gui->tableSortKey(kHorsesTable);
    if (g_gui->hasTable(kFollowedTable)) g_followedHorsesSort = g_gui->tableSortKey(kFollowedTable);
}

// Row 0 and rows beyond the list give 0, which the callers take as no horse or jockey.
std::int32_t rowValue(const std::vector<std::int32_t>& list, std::int32_t row) {
    return row >= 1 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : 0;
}

ScreenId openHorse(std::int32_t horse) {
    if (horse == 0) return kResultStay;
    g_handOver.id = horse;
    return kScreenHorseData;
}

ScreenId openFormCard(std::int32_t horse) {
    // This stops a click on an unknown row before a form card is requested for horse 0.
    if (horse == 0) return kResultStay;
    requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
    setCodeFilter();
    return kScreenFormCard;
}

}  // namespace

std::int32_t trainerRankPosition(std::int32_t trainerId, std::int32_t c) { return GameFacade::trainerTablePlace(c, trainerId); }

void buildTrainerRankingText(std::int32_t trainerId, std::int32_t c) {
    // Cleared before the checks, so a trainer that can't be read leaves an empty text and not the
    // previous trainer's ranking.
    g_summaryText.clear();
    TrainerView t{};
    if (!GameFacade::gameRunning() || !GameFacade::getTrainerView(t, trainerId)) return;
    // The six values fill the placeholders in order: position, ranked trainers, currency sign,
    // prize money, wins and runs. A replacement for the text needs the same order.
    const std::string line = fillTemplate(
        guiTextOr(567, "%i of %i trainers with %s%i in prize money from %i winners and %i runners."),
        {std::to_string(trainerRankPosition(trainerId, c)), std::to_string(GameFacade::rankedTrainerCount(c == 1)),
         GameFacade::currencySymbol(), std::to_string(t.perCodeCounters[2 + c]), std::to_string(t.perCodeCounters[4 + c]),
         std::to_string(t.perCodeCounters[6 + c])});
    if (GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing()) g_summaryText = c == 0 ? "(Flat) " : "(Jmps) ";
    g_summaryText += line;
    // The limit counts the code prefix too, so in a combined game the line itself has less room.
    if (g_summaryText.size() > 127) g_summaryText.resize(127);
}

void trainerDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    addHelpButton();
    addCodeToggle(0, 0, false);
    const std::int32_t back = g_screenState.selection[0];
    // The return state goes first, then the hand-over from another screen, then the trainer shown
    // last, so coming back isn't overruled by an id handed over in the meantime.
    const std::int32_t wanted = back != 0 ? back : (g_handOver.id != 0 ? g_handOver.id : g_trainerDataTrainer);
    // The chosen row's race card and the scroll belong to the trainer they were chosen on.
    if (wanted != g_trainerDataTrainer) g_trainerEntryRow = g_trainerHorsesScroll = 0;
    g_trainerDataTrainer = wanted;
    const std::int32_t id = g_trainerDataTrainer;
    // The lists of the last build are dropped here. Tables that this tab doesn't draw leave theirs
    // empty, so a late click on one finds no horse.
    g_shown = Shown{};
    TrainerView& t = g_shown.trainer;
    if (id == 0 || !GameFacade::getTrainerView(t, id)) {
        // An unknown trainer still gets the back buttons, so the player can leave the page.
        addBackButtons(0);
        return;
    }
    drawStableInfoBar(false, false, false, id);
    // A player's trainer is ranked in the code being viewed. Any other trainer is ranked in their
    // own code, whatever the toggle says.
    const std::int32_t rankingCode = GameFacade::playerOfTrainer(id) != 0 ? code() : (t.kindFlag != 0 ? 0 : 1);
    buildTrainerRankingText(id, rankingCode);
    // The followed horses belong to the player, so they appear on the page of the player's own
    // trainer and nowhere else.
    g_shown.followed = ownTrainer(id) ? GameFacade::playerHorseStatusCount(currentPlayer()) : 0;
    g_shown.runs = t.notableWinCount;
    // Both counts above have to be known by now. This call reads them and may move
    // g_trainerDataTab back to the summary, so it must come before the tab is tested below.
    drawTrainerDataTabs(t);
    if (g_trainerDataTab == kTabSummary) {
        drawTrainerSummaryPanel(t, 20, 200);
        drawTrainerSeasonsTable(t, 500, 160);
        std::int32_t y = 370;
        // The runs table goes under the followed horses: 370 + 240 + 20 puts it at 630. Without
        // followed horses it starts at 370.
        if (g_shown.followed > 0) y += drawFollowedHorses(10, y) + 20;
        if (g_shown.runs > 0) drawTrainerPastPerformances(t, 10, y);
        if (g_shown.followed == 0 && g_shown.runs == 0) {
            drawTrainerHorsesTable(t, 10, 370);
            // Has to follow the horses table, which fills the list that the chosen row is looked
            // up in.
            drawEntryRaceCard();
        }
    } else if (g_trainerDataTab == kTabHorses) {
        drawTrainerHorsesTable(t, 10, 160);
        drawEntryRaceCard();
    } else if (g_trainerDataTab == kTabPast) {
        drawPastHorsesTable(t, 30, 160);
    }
    addBackButtons(0);
    // The scroll goes back on once the table has its rows. The tabs without a horses table leave
    // the kept value alone.
    if (g_gui->hasTable(kHorsesTable)) g_gui->scrollTableRows(kHorsesTable, g_trainerHorsesScroll);
    g_renderTarget.endIfActive();
}

ScreenId trainerDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Read before any of the returns below, so a rebuild or a change of screen finds the latest
    // scroll.
    if (g_gui->hasTable(kHorsesTable)) g_trainerHorsesScroll = g_gui->tableFirstVisibleRow(kHorsesTable);
    const std::int32_t shown = g_trainerDataTrainer;
    if (shown == 0) return kResultStay;
    // Stored before the clicks are handled, so whichever page opens next, the return state already
    // names this trainer.
    g_screenState.selection[0] = shown;
    if (selectCodeToggle()) return kResultRebuild;
    if (in.button == kCloseCardButton) {
        g_trainerEntryRow = 0;
        return kResultRebuild;
    }
    if (in.panelTab == kPanel && in.panelTabValue != 0 && in.panelTabValue != g_trainerDataTab) {
        // Breeding is a screen of its own, so g_trainerDataTab isn't changed and the player
        // returns to the tab they left.
        if (in.panelTabValue == kTabBreeding) {
            g_handOver.id = shown;
            return kScreenBreedingPairs;
        }
        g_trainerDataTab = in.panelTabValue;
        return kResultRebuild;
    }
    if (in.table == kHorsesTable && in.row >= 1) {
        const std::int32_t horse = rowValue(g_shown.horses, in.row);
        if (in.column == 1) return openFormCard(horse);
        if (in.column == 2) return openHorse(horse);
        if (in.column == 7) {
            const HorseView h = horseView(horse);
            // Horses without an owner have an empty cell here, and a click on it opens nothing.
            if (h.ownerId != 0) {
                g_handOver.id = h.ownerId;
                return kScreenOwnerData;
            }
        }
        // A click on the next entry opens its race card through a rebuild, since the horses table
        // has to become shorter. Without an entry the click does nothing.
        if (in.column == 8 && horseView(horse).entryCount >= 1) {
            g_trainerEntryRow = in.row;
            return kResultRebuild;
        }
    }
    if (in.table == kCardTable && in.row >= 1) {
        const std::int32_t horse = rowValue(g_shown.cardHorses, in.row);
        if (in.column == 1) return openFormCard(horse);
        if (in.column == 2) return openHorse(horse);
        if (in.column == 3 && horse != 0) {
            const std::int32_t trainer = horseView(horse).trainerId;
            // A click on the trainer already shown is ignored, so the page isn't opened on top of
            // itself.
            if (trainer != 0 && trainer != shown) {
                g_handOver.id = trainer;
                return kScreenTrainerData;
            }
        }
        const std::int32_t jockey = rowValue(g_shown.cardJockeys, in.row);
        if (in.column == 7 && jockey != 0) {
            g_handOver.id = jockey;
            return kScreenJockeyData;
        }
    }
    // The row is checked against the stored views first, and a result of 0 means that the click
    // leads nowhere and handling goes on.
    if (in.table == kRunsTable && in.row >= 1 && static_cast<std::size_t>(in.row) < g_shown.runViews.size())
        if (const ScreenId next = notableRunClicked(g_shown.runViews[static_cast<std::size_t>(in.row)], in.column))
            return next;
    if (in.table == kFollowedTable && in.row >= 1) {
        const std::int32_t horse = rowValue(g_shown.following, in.row);
        if (in.column == 1) return openFormCard(horse);
        if (in.column == 2) return openHorse(horse);
        if (in.column == 3 && horse != 0) {
            g_handOver.id = horseView(horse).trainerId;
            return g_handOver.id != 0 ? kScreenTrainerData : kResultStay;
        }
        if (in.column == 5 && horse != 0) {
            GameFacade::removeFromHorseStatusList(currentPlayer(), horse);
            // The return just below skips the storing at the end of the function, so the sort is
            // saved here before the shorter list is built.
            storeSortKeys();
            return kResultRebuild;
        }
    }
    if (in.table == kPastTable && in.row >= 1 && in.column == 1) return openHorse(rowValue(g_shown.past, in.row));
    // A trainer without a stable has nothing to rename, so the typed text is ignored.
    if (in.inputDone == kStableField && g_shown.trainer.stableId != 0) {
        const char* typed = g_gui->inputFieldText(kStableField);
        const char* refusal = GameFacade::renameStable(g_shown.trainer.stableId, typed ? typed : "");
        // Null or an empty text means that the name was accepted. Otherwise the refusal is shown
        // and the field gets the current name back.
        if (refusal == nullptr || *refusal == 0) return kResultRebuild;
        betcells::message(refusal, 3);
        g_gui->setInputFieldText(kStableField, GameFacade::stableName(g_shown.trainer.stableId));
    }
    // Frames that change nothing end here and keep the sort up to date. The rebuilds for the code
    // toggle, the tabs and the race card return earlier and rely on what the last such frame
    // stored.
    storeSortKeys();
    return kResultStay;
}
