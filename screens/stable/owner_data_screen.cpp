// Screen 53: the owner data page. The shown owner travels in word 0 of the screen's return
// state, so Back to this page shows the same owner with its tab and scroll.
#include "screens/stable/owner_data_screen.h"

#include <algorithm>
#include <array>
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
#include "screens/stable/business_cells.h"
#include "screens/info/notable_runs_table.h"
#include "screens/info/trainer_data_screen.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

using namespace ownerdata;

// Draws one owner's page and answers the clicks on it. The setup pass picks the owner, loads his
// view into g_shown and fills the tables, noting there which horse, trainer, jockey or run a row
// stands for; the handler turns a clicked row back into an id through those notes. Tab, owner,
// scroll, shown race and sort keys live outside g_shown, because setup replaces that struct on
// each run and the page has to come back as it was. A choice that alters the page returns
// kResultRebuild, and one that leaves it returns a screen id.
std::int32_t g_ownerDataTab = kTabSummary;
std::int32_t g_ownerDataOwner = 0;
std::int32_t g_ownerHorsesScroll = 0;
OwnerShownRace g_ownerShownRace;

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kLabelFont = 16, kValueFont = 17;
constexpr std::uint32_t kBlue = 0xFF0000FF, kGreen = 0xFF328C17;
constexpr std::int32_t kRelationIcon = 374, kSexIcon = 339;
constexpr std::int32_t kMaxNotices = 5, kMaxPlayers = 7;

// What the setup pass worked out, for the handler.
struct Shown {
    OwnerView owner{};
    // Slot 0 is a dummy, so a table row, counted from 1, is the index itself: row 3 is horses[3].
    // The other lists here follow the same rule.
    std::vector<std::int32_t> horses{0};      // owned horses, by row
    std::vector<std::int32_t> cardHorses{0};  // the shown race's runners, by row
    std::vector<std::int32_t> cardJockeys{0};
    std::vector<RunView> wins{RunView{}};
    // Slots 1 to 3 match the table's three rows. A row without a trainer keeps 0, which openPerson
    // answers by staying on the page.
    std::array<std::int32_t, 4> trainers{};   // preferred trainers, by row
    std::int32_t jockey = 0;
    // Counted while the horses table is drawn; it decides the subtitle and whether the eviction
    // button appears.
    std::int32_t trainedForPlayer = 0;
};
Shown g_shown;
// One key for each player slot, 0 to 6; 0 means that nothing is stored and the table is left as
// drawn.
std::array<std::int32_t, kMaxPlayers> g_horsesSortKeys{};

// The result also serves as an offset into the per-code arrays, flat at 0 and jumps at 1, so it
// must never be another number.
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }
bool wideLayout() { return g_gameWidth > 1024; }

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

std::string runsWins(std::int32_t runs, std::int32_t wins, std::int32_t prize) {
    return std::to_string(runs) + "/" + std::to_string(wins) + "  " + money(prize);
}

// The programme day of the horse's next entry, with the race in it; none without an entry.
const RaceDayRace* nextRace(const HorseView& h, RaceDayData& day, std::int32_t* dayIndex) {
    // The result points into the caller's day, so it is good only until that buffer is filled
    // again. dayIndex is written on success alone.
    if (h.entryCount < 1 || !GameFacade::gameRunning()) return nullptr;
    const std::int32_t index = GameFacade::daysUntil(h.entryDay[1]);
    if (!GameFacade::getProgrammeDay(index, &day)) return nullptr;
    const std::int32_t m = h.entryMeeting[1], r = h.entryRace[1];
    // Meetings and races count from 1 and the upper bounds are exclusive; an entry outside them is
    // treated as no entry instead of being used as an index.
    if (m < 1 || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries) return nullptr;
    if (dayIndex) *dayIndex = index;
    return &day.meetings[m].races[r];
}

// A player's own owner is ranked under the code the toggle shows, any other owner under his own
// kind, whatever the toggle says.
std::int32_t summaryCode(const OwnerView& o) {
    if (GameFacade::isPlayerOwner(o.id) != 0) return code();
    return o.isFlatOwner != 0 ? 0 : 1;
}

std::string rankingText(const OwnerView& o) {
    const std::int32_t c = summaryCode(o);
    // The code is named only when the game has both kinds of racing, since otherwise there is
    // nothing to tell apart.
    std::string text = GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing() ? (c == 0 ? "(Flat) " : "(Jmps) ") : "";
    // The values fill the template from left to right, so a changed text must keep this order. The
    // counters lie in flat and jumps pairs: for jumps, prize money is read at 3, winners at 5 and
    // runners at 7.
    text += fillTemplate(guiTextOr(567, "%i of %i owners with %s%i in prize money from %i winners and %i runners."),
                         {std::to_string(GameFacade::ownerTablePlace(c, o.id)),
                          std::to_string(GameFacade::ownerCountWithPlayers(c == 1)), GameFacade::currencySymbol(),
                          std::to_string(o.perCodeCounters[2 + c]), std::to_string(o.perCodeCounters[4 + c]),
                          std::to_string(o.perCodeCounters[6 + c])});
    return text;
}

void drawTabs(const OwnerView& o) {
    g_gui->addFramedPanel(kPanel, 2, 4, 120, g_gameWidth - 8, g_gameHeight - 128, "", 255, false);
    g_gui->addPanelTab(kTabSummary, "Summary", 162, true);
    const bool wins = o.seasonCounters[2][7] > 0;
    if (wins) g_gui->addPanelTab(kTabWins, "Feature race wins", 154, true);
    // The open tab outlives a change of owner. An owner without a feature win gets no wins tab, so
    // the choice falls back to the summary before selectPanelTab uses it and before setup decides
    // which page to draw.
    if (!wins) g_ownerDataTab = kTabSummary;
    g_gui->selectPanelTab(g_ownerDataTab, kPanel);
}

void drawSummaryPanel(const OwnerView& o, std::int32_t x, std::int32_t y) {
    // A table without rows serves as the frame, with the owner's name as its caption.
    addTable(kSummaryTable, x - 4, y - 58, 475, 180, 0, 1);
    g_gui->defineTableColumn(1, 475, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(o.name ? o.name : "", 0, false);
    g_gui->drawTable(kSummaryTable);
    g_gui->beginOffscreen();
    char badge[48];
    std::snprintf(badge, sizeof badge, "gfx//icons//b%i.png", o.region);
    g_gui->drawImage(badge, 60, x + 390, y - 76, 0, 255, 255, 255, nullptr, false);
    drawOwnerPortrait(o, GameFacade::isPlayerOwner(o.id) != 0, x, y - 54, 0.5f, false);
    // These figures follow the toggle while the ranking text goes by summaryCode, so for an owner
    // who is not a player the two can speak of different codes.
    const std::int32_t c = code();
    drawSummaryLine("Horses:", std::to_string(o.horseCount), x, y - 52);
    drawSummaryLine(guiTextOr(287, "Season won/ran:"),
                    std::string(GameFacade::numberOrDashText(o.perCodeCounters[4 + c])) + "/" +
                        GameFacade::numberOrDashText(o.perCodeCounters[6 + c]),
                    x, y - 36);
    // Flat starts at 0 and jumps at 4, with the first three counters of each shown. Slot 7 of the
    // same row is the feature win count that opens the wins tab.
    const std::int32_t* graded = o.seasonCounters[2] + 4 * c;
    drawSummaryLine(guiTextOr(281, "Graded wins:"),
                    std::to_string(graded[0]) + "/" + std::to_string(graded[1]) + "/" + std::to_string(graded[2]), x, y - 20);
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt("Ranking:", x + 100, y + 50);
    g_gui->setFont(kValueFont);
    // The text is made by rankingText, which setup has to store before this panel is drawn.
    g_gui->drawTextBox(g_summaryText.c_str(), x + 100, y + 66, x + 460, y + 166);
}

// From the second year the previous seasons table stands at y 360, so the horses begin lower.
// drawShownRace takes its height from the same value, which keeps the card clear of the horses.
std::int32_t horsesTop() { return GameFacade::currentYear() >= 2 ? 458 : 396; }

void drawHorsesTable(const OwnerView& o) {
    const std::int32_t y = horsesTop();
    // The ids are read from 1 up to this count, so it is held to the most the view can carry.
    const std::int32_t rows = std::clamp(o.horseCount, 0, kOwnerViewMaxHorses);
    const std::int32_t width = wideLayout() ? 1200 : 1000;
    addTable(kHorsesTable, 10, y, width, g_gameHeight - y - 20, rows, 9);
    // The first seven columns take 745 and 20 is left spare; the next entry gets the rest, 435 of
    // 1200 or 235 of 1000.
    betcells::defineColumns({70, 180, 130, 60, 120, 120, 65, width - 745 - 20, 0}, {1, 2, 3, 8}, true);
    g_gui->setTableCaption("Owned Horses", 0, false);
    betcells::setHeaders(kHorsesTable, {183, 203, 186, 204, 195, 196, 199, 207, 1},
                         {"Form", "Horse", "Trainer", "Age", "Season", "Career", "Rating", "Next entry", ""});
    const std::int32_t c = code();
    const std::int32_t own = GameFacade::playerTrainerId(currentPlayer());
    const bool playerOwner = GameFacade::isPlayerOwner(o.id) != 0;
    g_shown.horses.assign(1, 0);
    for (std::int32_t k = 1; k <= rows; ++k) {
        const std::int32_t id = o.horseIds[k];
        g_shown.horses.push_back(id);
        const HorseView h = businessHorseView(id);
        g_gui->setTableCellText(k, 1, c == 1 ? h.jumpsForm : h.flatForm);
        const std::string name = std::string(h.name ? h.name : "") + " (" + GameFacade::viewLastRunText(h, c) + ")";
        g_gui->setTableCellText(k, 2, name.c_str());
        putHorseIconsCell(k, 2, true, horseMarksOf(h), GameFacade::homeRegion());
        g_gui->setTableCellText(k, 3, GameFacade::trainerName(h.trainerId));
        // Green marks a trainer who is one of the players, not necessarily the current one.
        if (GameFacade::playerOfTrainer(h.trainerId) != 0) g_gui->setTableCellColour(k, 3, kGreen);
        g_gui->setTableCellNumber(k, 4, h.age);
        icon(kSexIcon + h.sex, k, 4);
        // Career figures sit at 0 and 1 and season figures at 2 and 3, flat before jumps: with
        // jumps shown, this cell reads 3 and the career cell reads 1.
        g_gui->setTableCellText(k, 5, runsWins(h.runs[2 + c], h.wins[2 + c], h.prizeMoney[2 + c]).c_str());
        g_gui->setTableCellText(k, 6, runsWins(h.runs[c], h.wins[c], h.prizeMoney[c]).c_str());
        putDualRatingCell(k, 7, h);
        // One buffer serves the whole table. The next horse's call refills it, so race must be
        // used up within its own row.
        static RaceDayData day{};
        if (const RaceDayRace* race = nextRace(h, day, nullptr)) {
            const std::int32_t m = h.entryMeeting[1];
            const char* date = GameFacade::dateText(h.entryDay[1], GameFacade::currentYear(), 0);
            const char* title = GameFacade::raceBlockTitleText(race, day.meetings[m].courseId, race->raceName, true);
            char text[320];
            std::snprintf(text, sizeof text, "%s (%s) %s    (%i %s)", date ? date : "",
                          GameFacade::courseName(day.meetings[m].courseId), title ? title : "", race->runners,
                          guiTextOr(573, "declared"));
            g_gui->setTableCellText(k, kNextRaceColumn, text);
            if (h.entryDay[1] == GameFacade::currentDay()) g_gui->setTableCellColour(k, kNextRaceColumn, kBlue);
        }
        // Counts the horses the current player trains for someone else. A player's own owner is
        // left out, so his page gets neither the subtitle nor the eviction button.
        if (!playerOwner && own != 0 && h.trainerId == own) ++g_shown.trainedForPlayer;
    }
    g_gui->drawTable(kHorsesTable);
    // The player number is clamped to the seven slots, here and in storeSortKey, so both use the
    // same one.
    const std::int32_t key = g_horsesSortKeys[static_cast<std::size_t>(std::clamp(currentPlayer(), 0, kMaxPlayers - 1))];
    if (key != 0) g_gui->setTableSortKey(key);
}

void drawTrainersTable(const OwnerView& o) {
    addTable(kTrainersTable, 500, 150, 200, 45, 3, 2);
    betcells::defineColumns({220, 0}, {1}, false);
    g_gui->setTableColumnTip(kTrainersTable, 1, 91);
    g_gui->setTableCaption("Preferred trainer(s)", 0, false);
    betcells::setHeaders(kTrainersTable, {186, 1}, {"Trainer", ""});
    g_shown.trainers.fill(0);
    std::int32_t row = 0;
    for (std::int32_t t : o.trainerIds) {
        if (t == 0) continue;
        std::int32_t trained = 0;
        // The number of horses with this trainer is counted from the owner's horses, as the list
        // of trainers holds bare ids.
        for (std::int32_t k = 1; k <= o.horseCount && k <= kOwnerViewMaxHorses; ++k)
            if (o.horseIds[k] != 0 && GameFacade::horseTrainerId(o.horseIds[k]) == t) ++trained;
        // A trainer with none of the owner's horses takes no row, and the rows stay without gaps:
        // if the second has none, the third lands on row 2 and is stored in slot 2.
        if (trained == 0) continue;
        ++row;
        g_gui->setTableCellText(row, 1, (std::string(GameFacade::trainerName(t)) + " (" + std::to_string(trained) + ")").c_str());
        icon(kRelationIcon + GameFacade::ownerRelationLevel(o.id, t), row, 1);
        g_gui->setTableCellNumber(row, 2, t);
        g_shown.trainers[static_cast<std::size_t>(row)] = t;
    }
    g_gui->drawTable(kTrainersTable);
}

void drawJockeyTable(const OwnerView& o) {
    const bool wide = wideLayout();
    addTable(kJockeyTable, 710, 150, wide ? 360 : 290, 45, 3, 4);
    betcells::defineColumns({wide ? 150 : 120, 60, 150, 0}, {1}, false);
    g_gui->setTableCaption("Preferred jockey(s)", 0, false);
    betcells::setHeaders(kJockeyTable, {193, 192, 592, 1}, {"Jockey", "Wgt", "Won/Ridden", ""});
    // The id in mainTrainerId is looked up as a jockey here. If it is 0 or the view cannot be
    // loaded, g_shown.jockey ends as 0 and a click on the empty row opens nothing.
    g_shown.jockey = o.mainTrainerId;
    JockeyView j{};
    if (g_shown.jockey != 0 && GameFacade::getJockeyView(j, g_shown.jockey)) {
        const std::int32_t c = code();
        const std::int32_t wins = GameFacade::jockeyWinsByCode(j.id, c), rides = GameFacade::jockeyRidesByCode(j.id, c);
        const char* pct = GameFacade::percentText(rides, wins);
        g_gui->setTableCellText(1, 1, j.name ? j.name : "");
        g_gui->setTableCellText(1, 2, GameFacade::weightText(j.weightValue, true));
        g_gui->setTableCellText(1, 3, (std::to_string(wins) + "/" + std::to_string(rides) + " (" + (pct ? pct : "") + ")").c_str());
        g_gui->setTableCellNumber(1, 4, j.id);
    } else {
        g_shown.jockey = 0;
    }
    g_gui->drawTable(kJockeyTable);
}

void drawSeasonsTable(const OwnerView& o) {
    const std::int32_t year = GameFacade::currentYear();
    // The first year has no past season to list; horsesTop uses the same limit to give the space
    // to the horses.
    if (year < 2) return;
    // Year 4 gives three rows; later years stop at the length of the stored history.
    const std::int32_t rows = std::min(year - 1, kViewHistoryShort);
    addTable(kSeasonsTable, 10, 360, 370, 60, rows, 4);
    betcells::defineColumns({55, 80, 120, 40}, {}, true);
    g_gui->setTableColumnTip(kSeasonsTable, 3, 94);
    g_gui->setTableCaption("Previous seasons (up to 10 years)", 0, false);
    betcells::setHeaders(kSeasonsTable, {176, 216, 592, 209}, {"Year", "Pos", "Won/Ran", "Hrs"});
    const std::int32_t c = code();
    const std::int32_t ranked = GameFacade::ownerCountWithPlayers(c == 1);
    for (std::int32_t k = 1; k <= rows; ++k) {
        // historyA, historyB and historyD hold the flat seasons first and the jumps seasons
        // kViewHistoryShort places later, so row 3 for jumps is kViewHistoryShort + 2. historyC is
        // read with one index for both codes.
        const std::int32_t i = c * kViewHistoryShort + (k - 1);
        putPreviousSeasonRow(k, o.historyD[i], ranked, o.historyA[i], o.historyB[i]);
        g_gui->setTableCellNumber(k, 4, o.historyC[k - 1]);
    }
    g_gui->drawTable(kSeasonsTable);
}

// The runners of the race chosen in the horses table's next-entry column.
void drawShownRace() {
    const OwnerShownRace& r = g_ownerShownRace;
    if (r.meeting == 0 || r.race == 0) return;
    static RaceDayData day{};
    // The choice outlives the pass that stored it, so the day is fetched anew and the indices are
    // tested before use.
    if (!GameFacade::getProgrammeDay(r.day, &day) || r.meeting >= kBlockMeetingEntries || r.race >= kBlockRaceEntries) return;
    const RaceDayRace& race = day.meetings[r.meeting].races[r.race];
    // A race over obstacles is a jumps race.
    const std::int32_t raceCode = race.layoutObstacleKind != 0 ? 1 : 0;
    // The card takes the width right of the owner's figures, and a horse's name is shown whole:
    // the form figures are short, the trainer's and jockey's columns share what is left.
    constexpr std::int32_t kLeft = 470;
    // With a game width of 1024 the card is 544 wide. The fixed columns take 305 of it and leave
    // 239: the trainer gets 119 and the jockey the remaining 120, so the odd pixel is not lost.
    const std::int32_t width = g_gameWidth - kLeft - 10;
    const std::int32_t people = (width - 305) / 2;
    // The card keeps above the owned horses.
    const std::int32_t height = std::min(200, horsesTop() - 250);
    g_shown.cardHorses = drawRunnersCard(kRunnersTable, kLeft, 230, width, height,
                                         {40, 150, people, 30, 45, 40, width - 305 - people, 0}, race, raceCode, 0);
    // Slot 0 is copied too, so that a row number finds its jockey directly: 8 runners copy slots 0
    // to 8.
    g_shown.cardJockeys.assign(race.jockeyId, race.jockeyId + std::min(race.runners + 1, kBlockRunnerEntries));
}

void drawWinsTable(const OwnerView& o) {
    g_shown.wins.assign(1, RunView{});
    for (std::int32_t k = 1; k <= o.seasonCounters[2][7]; ++k) {
        RunView v{};
        // The first run that cannot be read ends the list, which can thus be shorter than the
        // counter; the handler tests a clicked row against its size.
        if (!GameFacade::getOwnerRunView(v, o.id, k)) break;
        g_shown.wins.push_back(v);
    }
    drawNotableRunsTable(kWinsTable, 10, 160, 990, g_gameHeight - 180, g_shown.wins);
}

ScreenId openFormCard(std::int32_t horse) {
    if (horse == 0) return kResultStay;
    // The card is requested by the horse's name, not by id, and the request is placed before the
    // screen change is returned.
    requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
    setCodeFilter();
    return kScreenFormCard;
}

ScreenId openPerson(std::int32_t id, ScreenId screen) {
    if (id == 0) return kResultStay;
    // Setup on this page reads g_handOver too. After a visit to a trainer it would hold his id,
    // which is why the owner kept in the screen state takes precedence there.
    g_handOver.id = id;
    return screen;
}

ScreenId giveNotice() {
    if (!GameFacade::gameRunning()) return kResultStay;
    // Reloads the shared trainer view for the current player, so that the limit and the notice
    // apply to his yard whatever the view held before.
    GameFacade::getPlayerView(&g_trainerView, nullptr, currentPlayer());
    const std::int32_t trainer = g_trainerView.id;
    // Tested before sending: with 4 on file another notice may go out, with 5 it is refused.
    if (GameFacade::mailCountOfKind5(trainer) >= kMaxNotices) {
        betcells::message("FAILED! You may only have 5 active eviction notices at any one time.", 3);
        return kResultStay;
    }
    const std::int32_t n = GameFacade::sendEvictionNoticeAll(trainer, g_ownerDataOwner);
    // A positive result is the number of horses given notice; zero or less is reported as a
    // duplicate and the page is left as it is.
    if (n <= 0) {
        betcells::message("Duplicate eviction notices not allowed! Check your emails.", 3);
        return kResultStay;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Eviction notice given for %i horse(s)! Check your email.", n);
    betcells::message(text, 2);
    return kResultRebuild;
}

ScreenId horsesTableClick(const FrameInput& in) {
    const std::int32_t horse = listValue(g_shown.horses, in.row);
    if (in.column == 1) return openFormCard(horse);
    if (in.column == 2) return openHorsePage(horse);
    if (in.column == 3) return openPerson(GameFacade::horseTrainerId(horse), kScreenTrainerData);
    if (in.column == kNextRaceColumn && horse != 0) {
        const HorseView h = businessHorseView(horse);
        static RaceDayData day{};
        std::int32_t index = 0;
        // A horse without a usable entry leaves the race already on show in place.
        if (!nextRace(h, day, &index)) return kResultStay;
        // The choice is only stored here, and drawShownRace draws the card when the page is built
        // again. The values follow the struct's order, with the race ahead of the meeting.
        g_ownerShownRace = {index, h.entryRace[1], h.entryMeeting[1]};
        g_trainerEntryRow = in.row;
        return kResultRebuild;
    }
    return kResultStay;
}

ScreenId runnersTableClick(const FrameInput& in) {
    const std::int32_t horse = listValue(g_shown.cardHorses, in.row);
    if (in.column == 1) return openFormCard(horse);
    if (in.column == 2) return openHorsePage(horse);
    // An empty row gives horse 0; the id then stays 0, no view is loaded and openPerson does
    // nothing.
    if (in.column == 3) return openPerson(horse != 0 ? businessHorseView(horse).trainerId : 0, kScreenTrainerData);
    // Column 7 is the jockey's in the widths that drawShownRace hands to the card.
    if (in.column == 7) return openPerson(listValue(g_shown.cardJockeys, in.row), kScreenJockeyData);
    return kResultStay;
}

void storeSortKey() {
    // The wins tab has no horses table; storing nothing there keeps the player's earlier sort.
    if (g_gui->hasTable(kHorsesTable))
        g_horsesSortKeys[static_cast<std::size_t>(std::clamp(currentPlayer(), 0, kMaxPlayers - 1))] =
            g_gui->tableSortKey(kHorsesTable);
}

}  // namespace

// The order of the calls matters: drawTabs settles which page is drawn, the ranking text must
// exist before the summary panel, and the horses table has to count the horses trained for the
// player before the subtitle and the eviction button use that count.
void ownerDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    addHelpButton();
    addCodeToggle(0, 0, false);
    const std::int32_t back = g_screenState.selection[0];
    // The owner kept by this screen comes first, then the id handed over, then the last one shown.
    // With 12 kept and 40 handed over, the page shows 12.
    const std::int32_t wanted = back != 0 ? back : (g_handOver.id != 0 ? g_handOver.id : g_ownerDataOwner);
    // A scroll position belongs to one owner's list, so another owner starts from the top.
    if (wanted != g_ownerDataOwner) g_ownerHorsesScroll = 0;
    g_ownerDataOwner = wanted;
    // Drops the rows and counts of the last pass, so that a table not drawn this time cannot
    // answer with old ids.
    g_shown = Shown{};
    OwnerView& o = g_shown.owner;
    if (!GameFacade::getOwnerView(o, g_ownerDataOwner)) o = OwnerView{};
    drawOwnerInfoBar(o.id);
    drawTabs(o);
    g_summaryText = rankingText(o);
    // This page ends early without the horses table, so code that reads that table has to ask
    // hasTable first.
    if (g_ownerDataTab == kTabWins) {
        drawTitleWithSubtitle("", "Owner data");
        drawWinsTable(o);
        addBackButtons(0);
        g_renderTarget.endIfActive();
        return;
    }
    drawSummaryPanel(o, 20, 190);
    drawHorsesTable(o);
    char subtitle[80] = "";
    if (g_shown.trainedForPlayer > 0)
        std::snprintf(subtitle, sizeof subtitle, "You train %i horse(s) for this owner.", g_shown.trainedForPlayer);
    drawTitleWithSubtitle(subtitle, "Owner data");
    drawTrainersTable(o);
    drawJockeyTable(o);
    drawSeasonsTable(o);
    addBackButtons(0);
    drawShownRace();
    if (g_gui->hasTable(kHorsesTable)) g_gui->scrollTableRows(kHorsesTable, g_ownerHorsesScroll);
    if (g_shown.trainedForPlayer > 0) g_gui->addImageButton(kEvictionButton, g_gameWidth - 80, 40, 4, false, 448);
    g_renderTarget.endIfActive();
}

ScreenId ownerDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    g_screenState.selection[0] = g_ownerDataOwner;
    // Read ahead of the returns below, because setup scrolls the newly drawn table to this row.
    if (g_gui->hasTable(kHorsesTable)) g_ownerHorsesScroll = g_gui->tableFirstVisibleRow(kHorsesTable);
    if (selectCodeToggle()) return kResultRebuild;
    // A click on the tab already open is ignored and causes no rebuild.
    if (in.panelTab == kPanel && in.panelTabValue != 0 && in.panelTabValue != g_ownerDataTab) {
        g_ownerDataTab = in.panelTabValue;
        return kResultRebuild;
    }
    if (in.button == kEvictionButton) return giveNotice();
    ScreenId next = kResultStay;
    if (in.table == kHorsesTable && in.row >= 1) next = horsesTableClick(in);
    else if (in.table == kRunnersTable && in.row >= 1) next = runnersTableClick(in);
    else if (in.table == kWinsTable && in.row >= 1 && static_cast<std::size_t>(in.row) < g_shown.wins.size())
        next = notableRunClicked(g_shown.wins[static_cast<std::size_t>(in.row)], in.column);
    else if (in.table == kTrainersTable && in.row >= 1 && in.row <= 3)
        next = openPerson(g_shown.trainers[static_cast<std::size_t>(in.row)], kScreenTrainerData);
    else if (in.table == kJockeyTable && in.row == 1)
        next = openPerson(g_shown.jockey, kScreenJockeyData);
    if (next != kResultStay) return next;
    // Reached only when the frame stays, so a new sort is noted in the quiet frames before a click
    // leaves the page.
    storeSortKey();
    return kResultStay;
}
