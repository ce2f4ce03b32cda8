// The ante-post bet slip: the race list of the coming days (table 2), the chosen race's field
// (table 3), the player's open ante-post bets (table 4), and the slip with its stake and kind.
// Every change of the slip rebuilds the screen from the slip globals.
#include "screens/raceday/ante_post_slip_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/common/table_notes.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/bet_table_cells.h"

// Click handling and drawing meet only in the slip globals. A click in the race list or on an open
// bet sets day, meeting and race; a click on a runner's mark sets leg 1; stake and kind follow
// from their own controls. The handler then asks for a rebuild, and setup reloads the chosen day
// and draws every table and button state again from those values. Submit and the two max buttons
// both end in strikeBet, which empties the slip once the bet is taken. Drawing must therefore come
// before clicks are read, since clicks are resolved against the rows last built.
std::int32_t g_betType = 0;
std::int32_t g_betStake = 0;
// On this screen the count is 0 or 1: only leg 1 is ever filled, and it sits at index 1 of the leg
// arrays, which is why they are one entry longer than the number of legs.
std::int32_t g_betLegCount = 0;
std::array<std::int32_t, kBetSlipLegs + 1> g_betLegHorse{};
std::array<std::int32_t, kBetSlipLegs + 1> g_betLegRunner{};
std::array<std::int32_t, kBetSlipLegs + 1> g_betLegRace{};
// A day of the year, not an index into the programme, with 0 for no race chosen. The index of a
// given race day drops by one with each day that passes, so it is worked out afresh through
// betWindowIndex whenever it is needed.
std::int32_t g_betDay = 0;
std::int32_t g_betMeeting = 0;
std::int32_t g_betRace = 0;
std::int32_t g_betListScroll = 0, g_betFieldScroll = 0, g_betOpenScroll = 0;
// One entry per row of table 2, in the same order: table row n is entry n - 1. An entry whose day
// is 0 is a meeting's header line and can't be chosen.
std::vector<BetRaceListEntry> g_betRaceList;

namespace {

using namespace betcells;

// The stake field and the kind list may share the number 1 because events for them arrive in
// different members of the frame input, inputDone and listBox.
constexpr std::int32_t kStakeField = 1;
constexpr std::int32_t kKindList = 1;
constexpr std::int32_t kRaceListTable = 2, kFieldTable = 3, kOpenBetsTable = 4;
constexpr std::int32_t kSubmitButton = 42, kClearButton = 33, kMaxWinButton = 129, kMaxPlaceButton = 130;
constexpr std::int32_t kStakeDigits = 6;
constexpr std::int32_t kMessageStyle = 3;
constexpr std::int32_t kSlipX = 5;
constexpr std::int32_t kSlipFont = 70;
constexpr std::int32_t kListY = 130, kSlipGap = 63, kOpenBetsGap = 39;
// Upper bound of the whole outlay, not of the stake: a bet of the second kind costs the stake
// twice, so its stake stops at 125000.
constexpr std::int64_t kMaxStakeCap = 250000;
constexpr std::int32_t kBetMarkIcon = 262, kSettledIcon = 172, kAntePostIconBase = 159;
constexpr std::int32_t kMarketUpIcon = 145, kMarketDownIcon = 146, kMarketSteadyIcon = 147;
constexpr std::int32_t kFieldColumns = 11, kOpenColumns = 8;
constexpr std::int32_t kFormColumn = 1, kNoteColumn = 2, kNameColumn = 3, kTrainerColumn = 4, kJockeyColumn = 8,
                       kMarkColumn = 11;
constexpr std::int32_t kNoteIcon = 1000, kEquipmentIconBase = 329, kBestInFieldIcon = 235, kTopJockeyIcon = 230;
// Columns 5 to 7 of the open bets have no width. They hold the day, meeting and race of each bet
// as numbers, for sorting and for finding the race again after a click.
constexpr std::int32_t kOpenTitleColumn = 3, kOpenDayColumn = 5, kOpenMeetingColumn = 6, kOpenRaceColumn = 7;
// Dark red: the meeting lines stand out from the races on the paper backdrop.
constexpr std::uint32_t kHeaderColour = 0xFF8B1A1A;
constexpr std::uint32_t kOwnColour = 0xFF0000FF, kOtherPlayerColour = 0xFF328C17;

// The programme day shown: the day of g_betDay, kept so that a click reads the rows it drew.
std::unique_ptr<RaceDayData> g_shownDay = std::make_unique<RaceDayData>();
// A working block for walks over the other programme days (the block is large for the stack).
std::unique_ptr<RaceDayData> g_workDay = std::make_unique<RaceDayData>();

// Without a gui the layout counts as 0. Modes 1 and 2 share the wider race list, and mode 2 alone
// has the wider field table.
std::int32_t layoutMode() { return g_gui ? g_gui->screenClass() : 0; }
// The race list and the field are as high as the layout gives them.
std::int32_t listHeight() { return layoutMode() == 1 ? 225 : layoutMode() == 2 ? 540 : 270; }
// The slip starts under the race list, whatever its height.
std::int32_t slipTop() { return kListY + listHeight() + kSlipGap; }

// Meetings count from 1. The number is held against both the array's size and the day's own count,
// so a stale or zero choice gives null instead of an entry that was never filled.
const RaceDayMeeting* meetingOf(const RaceDayData& day, std::int32_t meeting) {
    if (meeting < 1 || meeting >= kBlockMeetingEntries || meeting > day.meetingCount) return nullptr;
    return &day.meetings[meeting];
}

// Races count from 1 as well. A race without runners is treated as absent, so callers that get a
// pointer may rely on at least one runner.
const RaceDayRace* raceOf(const RaceDayData& day, std::int32_t meeting, std::int32_t race) {
    const RaceDayMeeting* m = meetingOf(day, meeting);
    if (m == nullptr || race < 1 || race >= kBlockRaceEntries || race > m->raceCount) return nullptr;
    const RaceDayRace* r = &m->races[race];
    return r->runners > 0 ? r : nullptr;
}

// The block is emptied before the load, so with no game running the caller finds none of the races
// that the block held for an earlier day.
bool loadDay(std::int32_t index, RaceDayData& out) {
    out = RaceDayData{};
    return GameFacade::gameRunning() && GameFacade::getProgrammeDay(index, &out);
}

const char* goingText(const RaceDayMeeting& m, const RaceDayRace& r) {
    // A layout number outside the table falls back to entry 1, which keeps the lookup inside
    // goingName.
    const std::int32_t layout = r.layout >= 1 && r.layout < kBlockLayoutEntries ? r.layout : 1;
    return m.goingName[layout];
}

std::string raceTitle(const RaceDayMeeting& m, const RaceDayRace& r) {
    const char* title = GameFacade::raceBlockTitleText(&r, m.courseId, r.raceName, true);
    return title ? title : "";
}

// Drops the runner and the stake but leaves the chosen race and the kind, so the same field stays
// on screen and the next bet starts with the kind used last.
void clearBetSlip() {
    g_betLegCount = 0;
    g_betStake = 0;
}

// Table 2: the races of the programme days after today, a header row before each meeting.
void buildBetRaceList() {
    g_betRaceList.clear();
    struct RowText {
        std::string title, prize, runners;
    };
    // The texts are gathered first because the table must be told its row count when it is added.
    // They are kept as own strings since the work block is overwritten by each following day.
    std::vector<RowText> rows;
    RaceDayData& day = *g_workDay;
    const std::int32_t count = GameFacade::gameRunning() ? GameFacade::programmeDayCount() : 0;
    // Index 1 is today, so the list starts at 2, which is tomorrow. Bets on today's races are
    // refused further down in the click handling.
    for (std::int32_t index = 2; index <= count; ++index) {
        if (!loadDay(index, day)) continue;
        DayPreview preview{};
        // The preview counts days from today where the programme counts today as 1, hence the
        // index less one.
        const bool havePreview = GameFacade::getDayRaceCardsFromToday(index - 1, &preview);
        for (std::int32_t m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m) {
            bool headerDone = false;
            for (std::int32_t r = 1; r < kBlockRaceEntries; ++r) {
                const RaceDayRace* race = raceOf(day, m, r);
                if (race == nullptr) continue;
                const RaceDayMeeting& meeting = day.meetings[m];
                // The header is written only when the first race with runners turns up, so a
                // meeting without such a race leaves no lone header. The going shown is the one
                // for that first race's layout.
                if (!headerDone) {
                    headerDone = true;
                    const char* date = GameFacade::dateText(GameFacade::currentDay() + index - 1, GameFacade::currentYear(), 0);
                    const char* going = goingText(meeting, *race);
                    char line[256];
                    if (going && going[0])
                        std::snprintf(line, sizeof line, "%s     %s. (%s)", date ? date : "",
                                      GameFacade::courseName(meeting.courseId), going);
                    else
                        std::snprintf(line, sizeof line, "%s     %s.", date ? date : "", GameFacade::courseName(meeting.courseId));
                    // An empty entry goes in with the header's text to keep the two lists in step.
                    // Every push to one needs a push to the other, or clicks would open the wrong
                    // race.
                    g_betRaceList.push_back({});
                    rows.push_back({line, "", ""});
                }
                g_betRaceList.push_back({betWindowDayOfYear(index), m, r});
                // The preview's prizes lie in one flat array with nine places per meeting: meeting
                // 2, race 3 is at 9 * 2 + 3 = 21. A place past the end, or a day without a
                // preview, gives prize 0, and the cell stays blank.
                const std::int32_t at = 9 * m + r;
                const std::int32_t prize = havePreview && at < kPreviewRaceEntries ? preview.prize[at] : 0;
                rows.push_back({"  " + raceTitle(meeting, *race), prize > 0 ? money(prize) : "", std::to_string(race->runners)});
            }
        }
    }
    const std::int32_t mode = layoutMode();
    const auto n = static_cast<std::int32_t>(rows.size());
    g_gui->addTable(kRaceListTable, 2, 1, 6, kListY, mode != 0 ? 608 : 368, listHeight(), n, 4, rowHeight(), 0, false, 0, 0,
                    255, 0, 0, true, 0);
    // The widths add up to 605 or 365, just inside the table's 608 or 368. In the wide form the
    // table ends at 6 + 608 = 614 and the field table starts at 623, so a change of one width
    // touches the other table too.
    defineColumns({0, mode != 0 ? 505 : 265, 70, 30}, {2}, false);
    setHeaders(kRaceListTable, {210, 1, 211, 212}, {"Date", "", "Prize", "Rns"});
    g_gui->setTableCaption(guiTextOr(469, "Ante-post races"), 0, false);
    for (std::int32_t row = 1; row <= n; ++row) {
        const RowText& t = rows[static_cast<std::size_t>(row - 1)];
        if (g_betRaceList[static_cast<std::size_t>(row - 1)].day == 0) {
            // The table draws no text in a column of no width: the meeting's line goes in column 2.
            g_gui->setTableCellText(row, 2, t.title.c_str());
            g_gui->setTableCellColour(row, 2, kHeaderColour);
            continue;
        }
        g_gui->setTableCellText(row, 2, t.title.c_str());
        g_gui->setTableCellText(row, 3, t.prize.c_str());
        g_gui->setTableCellText(row, 4, t.runners.c_str());
    }
    g_gui->drawTable(kRaceListTable);
}

// Only the last digit counts: 13 ends in 3 and shows the up icon, 24 ends in 4 and shows the down
// icon, and 10 shows steady.
std::int32_t marketIcon(std::int32_t code) {
    const std::int32_t units = code % 10;
    if (units == 2 || units == 3) return kMarketUpIcon;
    if (units == 4 || units == 5) return kMarketDownIcon;
    return kMarketSteadyIcon;
}

// Table 3: the field of the chosen race with its prices, one row per runner and the book's row.
void buildBetFieldTable() {
    const RaceDayMeeting* meeting = meetingOf(*g_shownDay, g_betMeeting);
    const RaceDayRace* race = raceOf(*g_shownDay, g_betMeeting, g_betRace);
    if (meeting == nullptr || race == nullptr) return;
    const std::int32_t mode = layoutMode();
    // The extra row after the last runner carries the book percentage. The click handler turns
    // away rows above the runner count, so that row does nothing when clicked.
    g_gui->addTable(kFieldTable, 2, 1, mode != 0 ? 623 : 383, kListY, mode == 2 ? 735 : 635, listHeight(), race->runners + 1,
                    kFieldColumns, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({56, 5, 165, mode == 2 ? 138 : 88, 34, 40, 50, mode == 2 ? 130 : 80, 38, 53, 14},
                  {1, 3, 4, 8, 11}, true);
    setHeaders(kFieldTable, {183, 1, 185, 186, 190, 191, 199, 193, 245, 1, 1},
               {"Form", "", "Horse", "Trainer", "Age", "Wgt", "W/R", "Jockey", "SP", "", ""});
    g_gui->setTableCaption((raceTitle(*meeting, *race) + ".").c_str(), 0, false);
    const bool jumps = race->layoutObstacleKind != 0;
    // Picks the jumps or the flat side of everything kept per code: wins, runs, best in field, the
    // jockey's claim and the top jockey.
    const std::int32_t code = jumps ? 1 : 0;
    const std::int32_t player = currentPlayer();
    RacecourseView course{};
    GameFacade::getCourseView(course, meeting->courseId, 0, 0);
    for (std::int32_t row = 1; row <= race->runners && row < kBlockRunnerEntries; ++row) {
        const std::int32_t horseId = race->horseId[row];
        HorseView horse{};
        // If the horse can't be read, only its own cells stay blank. Trainer, weight, jockey and
        // price come from the race block and the horse's number, and are still filled in.
        if (GameFacade::getHorseView(horse, horseId)) {
            g_gui->setTableCellText(row, kFormColumn, jumps ? horse.jumpsForm : horse.flatForm);
            const char* note = g_gui->noteText(horse.id, player);
            if (note && note[0]) icon(kNoteIcon, row, kNoteColumn);
            g_gui->setTableCellText(row, kNameColumn, horse.name ? horse.name : "");
            if (horse.isLegend) icon(kStarIcon, row, kNameColumn);
            if (race->winFlagsCode[row] != 0) icon(kEquipmentIconBase + race->winFlagsCode[row], row, kNameColumn);
            HorseMarks marks;
            marks.id = horse.id;
            marks.country = horse.region;
            const std::int32_t owner = GameFacade::playerOfHorse(horse.id);
            // Slot 0 marks a horse of the player whose turn it is, slot 1 a horse of another
            // player. With owner 0 neither is set.
            if (owner != 0) marks.ownership[owner == player ? 0 : 1] = true;
            putOwnershipIcon(row, kNameColumn, false, marks, false);
            putCountryFlagCell(row, kNameColumn, horse.region, course.region);
            g_gui->setTableCellText(row, 5, std::to_string(horse.age).c_str());
            const std::string record = std::string(GameFacade::numberText(horse.wins[code])) + "/" +
                                       GameFacade::numberOrDashText(horse.runs[code]);
            g_gui->setTableCellText(row, 7, record.c_str());
            if (GameFacade::isBestInField(race, row, code)) icon(kBestInFieldIcon, row, 7);
        }
        const std::int32_t trainer = GameFacade::horseTrainerId(horseId);
        g_gui->setTableCellText(row, kTrainerColumn, GameFacade::trainerName(trainer));
        TrainerView trainerView{};
        if (trainer != 0 && GameFacade::getTrainerView(trainerView, trainer)) putPersonIconsCell(row, kTrainerColumn, trainerView, 0);
        // The colour of the name follows the trainer, while the icon above follows the owner. The
        // current player's trainer is tested first, because the second test holds for any player's
        // trainer.
        if (GameFacade::isPlayerTrainer(trainer, player)) g_gui->setTableCellColour(row, kNameColumn, kOwnColour);
        else if (GameFacade::playerOfTrainer(trainer) != 0) g_gui->setTableCellColour(row, kNameColumn, kOtherPlayerColour);
        // The weight carried: the allotted weight less the rider's allowance.
        g_gui->setTableCellText(row, 6, GameFacade::weightText(race->weight[row] - race->handicapByte[row], true));
        JockeyView jockey{};
        if (race->jockeyId[row] != 0 && GameFacade::getJockeyView(jockey, race->jockeyId[row])) {
            g_gui->setTableCellText(row, kJockeyColumn, jockeyClaimText(jockey, race->overweight[row], code).c_str());
            if (GameFacade::topJockeyId(code, false) == jockey.id) icon(kTopJockeyIcon, row, kJockeyColumn);
        }
        // The price with its favourite marks, then the plain price with the market's move.
        if (race->priceText[row]) g_gui->setTableCellText(row, 9, race->priceText[row]);
        g_gui->setTableCellText(row, 10, GameFacade::ladderPriceText(race->priceStep[row]));
        icon(marketIcon(race->marketCode[row]), row, 10);
        icon(kBetMarkIcon, row, kMarkColumn);
    }
    const std::string book = std::to_string(race->bookPercent) + "%";
    g_gui->setTableCellText(race->runners + 1, 10, book.c_str());
    g_gui->drawTable(kFieldTable);
}

// Table 4: the player's ante-post bets on races of today or later, by day.
void buildOpenBetsTable() {
    const std::int32_t player = currentPlayer();
    struct Row {
        GameFacade::BetLineRecord bet;
        std::string line;
    };
    std::vector<Row> rows;
    // Bets are asked for by number from 1 until the first null, so the loop needs no count. The
    // line is copied into the row's own string.
    for (std::int32_t n = 1;; ++n) {
        GameFacade::BetLineRecord bet{};
        const char* line = GameFacade::anteBetLine(player, n, 0, 0, 0, &bet);
        if (line == nullptr) break;
        rows.push_back({bet, line});
    }
    const auto count = static_cast<std::int32_t>(rows.size());
    // Beside the slip, down to the screen's foot.
    const std::int32_t top = slipTop() + kOpenBetsGap;
    g_gui->addTable(kOpenBetsTable, 2, 1, 318, top, 693, g_gameHeight - top - 30, count, kOpenColumns, rowHeight(), 0, false,
                    0, 0, 255, 0, 0, true, 0);
    // Title and horse share the width so that the bet line stays inside the table.
    defineColumns({20, 20, 400, 20, 0, 0, 0, 220}, {3}, false);
    g_gui->setTableCaption(guiTextOr(470, "Your ante-post bets"), 0, false);
    RaceDayData& day = *g_workDay;
    for (std::int32_t row = 1; row <= count; ++row) {
        const Row& r = rows[static_cast<std::size_t>(row - 1)];
        icon(kAntePostIconBase + r.bet.type, row, 1);
        std::string title;
        // A bet whose day lies outside the programme gets index 0. Its title is then the date
        // alone, and its hidden day cell holds 0, which makes a click on it do nothing.
        const std::int32_t index = betWindowIndex(r.bet.day);
        const char* date = GameFacade::dateText(r.bet.day, GameFacade::currentYear(), 0);
        title = std::string(date ? date : "") + "  ";
        if (index != 0 && loadDay(index, day)) {
            if (const RaceDayRace* race = raceOf(day, r.bet.meeting, r.bet.raceNumber[0])) {
                const RaceDayMeeting& m = day.meetings[r.bet.meeting];
                title += std::string(GameFacade::courseName(m.courseId)) + ". " + raceTitle(m, *race);
            }
        }
        g_gui->setTableCellText(row, kOpenTitleColumn, title.c_str());
        if (r.bet.settled) icon(kSettledIcon, row, 4);
        g_gui->setTableCellNumber(row, kOpenDayColumn, index != 0 ? r.bet.day : 0);
        g_gui->setTableCellNumber(row, kOpenMeetingColumn, r.bet.meeting);
        g_gui->setTableCellNumber(row, kOpenRaceColumn, r.bet.raceNumber[0]);
        const std::string horse = std::string(GameFacade::horseName(static_cast<std::uint32_t>(r.bet.horseId[0]))) + "  " + r.line;
        g_gui->setTableCellText(row, 8, horse.c_str());
    }
    // Sorting must wait until all cells are filled. From here on a row's place on screen may
    // differ from the number it was filled under.
    g_gui->sortTableNumeric(kOpenBetsTable, kOpenDayColumn);
    g_gui->drawTable(kOpenBetsTable);
}

const RaceDayRace* chosenRace() { return g_betDay != 0 ? raceOf(*g_shownDay, g_betMeeting, g_betRace) : nullptr; }

void drawBetSlip(std::int32_t x, std::int32_t y) {
    g_gui->drawImage("gfx//misc//bslip3.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    const RaceDayRace* race = chosenRace();
    // A leg is drawn only while its race can still be found in the shown day. Otherwise the stake
    // field and the kind list are put in the same states as on an empty slip.
    const bool leg = g_betLegCount > 0 && race != nullptr;
    if (leg) {
        g_gui->setFont(kSlipFont);
        g_gui->drawText(GameFacade::horseName(static_cast<std::uint32_t>(g_betLegHorse[1])), x + 25, y + 100, 0);
        const std::int32_t runner = g_betLegRunner[1];
        if (runner >= 1 && runner <= race->runners && race->priceText[runner])
            g_gui->drawText(race->priceText[runner], x + 35, y + 135, 0);
    }
    g_gui->setInputFieldState(kStakeField, leg ? (g_betStake > 0 ? 1 : 2) : 0);
    g_gui->addListBox(1, kKindList, 0, 255, x + 10, slipTop() + 268, leg && g_betStake > 0 ? 0 : 2,
                      guiTextOr(410, "Bet type..."), 0, 0, 40, 0, false);
    g_gui->addListBoxItem(1, guiTextOr(239, "Win"), 0);
    const std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    g_gui->addListBoxItem(2, guiTextOr(240, region == 3 ? "Place" : region == 2 ? "Show" : "Each way"), 0);
    // The kind outlives both the clearing of the slip and the reset of the screen, so it is
    // selected again on each rebuild. With 0, nothing is selected yet.
    if (g_betType == 1 || g_betType == 2) g_gui->selectListBoxItem(kKindList, g_betType);
    if (g_betStake > 0) {
        g_gui->setFont(kSlipFont);
        // The total, beside the price: the stake twice for the second kind.
        g_gui->drawText(money(static_cast<std::int64_t>(g_betStake) * (g_betType == 2 ? 2 : 1)).c_str(), x + 200, y + 135, 0);
    }
}

// Choosing another runner in the same race replaces leg 1 and keeps the stake already entered. The
// runner number is not checked here: the caller must pass one between 1 and the race's runner
// count.
void chooseSlipRunner(std::int32_t race, std::int32_t runner) {
    const RaceDayRace* r = raceOf(*g_shownDay, g_betMeeting, race);
    if (r == nullptr) return;
    g_betLegRace[1] = race;
    g_betLegCount = 1;
    g_betLegRunner[1] = runner;
    g_betLegHorse[1] = r->horseId[runner];
}

// Strikes leg 1 with the kind and stake; a refusal comes back as a text and leaves the slip.
void strikeBet(std::int32_t kind, std::int32_t stake) {
    const std::int32_t index = betWindowIndex(g_betDay);
    // The clamp only keeps the address inside the meetings array. A day no longer in the programme
    // gives index 0 and so a null meeting, which is refused just below together with an empty
    // slip.
    RaceDayMeeting* meeting = index != 0 ? &g_shownDay->meetings[std::clamp(g_betMeeting, 0, kBlockMeetingEntries - 1)] : nullptr;
    if (!GameFacade::gameRunning() || meeting == nullptr || g_betLegCount < 1 || g_betRace < 1 || g_betRace >= kBlockRaceEntries) {
        message(guiTextOr(246, "Choose a runner first."));
        return;
    }
    const std::int32_t player = currentPlayer();
    std::int32_t taken = stake;
    char out[256] = {};
    const CommandResult bet = GameFacade::placeBetOnRace(player, index, g_betMeeting, g_betRace,
                                                       &meeting->races[g_betRace], g_betLegRunner[1], kind, &taken, out);
    message(bet.message);
    // Only a bet that was taken empties the slip. After a refusal the runner and stake remain, so
    // the player can alter them and try again.
    if (bet.done) clearBetSlip();
}

}  // namespace

std::int32_t betWindowDayOfYear(std::int32_t index) { return GameFacade::currentDay() + index - 1; }

// The inverse of betWindowDayOfYear. If today is day 100, index 3 is day 102, and day 102 gives 3
// again. A day outside the programme, or no running game, gives 0, which callers take as no such
// day.
std::int32_t betWindowIndex(std::int32_t dayOfYear) {
    const std::int32_t count = GameFacade::gameRunning() ? GameFacade::programmeDayCount() : 0;
    for (std::int32_t i = 1; i <= count; ++i)
        if (betWindowDayOfYear(i) == dayOfYear) return i;
    return 0;
}

// Returns the largest stake whose full cost fits both the money and the cap. With 300000 the
// result is 250000, or 125000 for the second kind. With 101 the second kind gives 50, as the
// halving rounds down, and negative money gives 0.
std::int32_t maxBetStake(std::int64_t money, bool secondKind) {
    const std::int64_t capped = std::min<std::int64_t>(std::max<std::int64_t>(money, 0), kMaxStakeCap);
    return static_cast<std::int32_t>(secondKind ? capped / 2 : capped);
}

// Goes further than clearBetSlip: the chosen race and the scroll positions are forgotten too, so
// the next setup draws no field table.
void resetBetSlipScreen() {
    g_betLegCount = 0;
    g_betStake = 0;
    g_betDay = 0;
    g_betMeeting = 0;
    g_betRace = 0;
    g_betListScroll = g_betFieldScroll = g_betOpenScroll = 0;
}

void betSlipScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t index = betWindowIndex(g_betDay);
    // The shown day is loaded before anything is drawn, since the slip and the field both read it.
    // If the load fails the choice is dropped, and neither of them uses an empty block.
    if (g_betDay != 0 && !loadDay(index, *g_shownDay)) g_betDay = 0;
    drawScreenHeader(true, false, false, GameFacade::playerTrainerId(currentPlayer()));
    drawTitleWithSubtitle("", guiTextOr(468, "Ante-post betting"));
    addHelpButton();
    addBackButtons(0);
    buildBetRaceList();
    g_gui->addInputField(1, kStakeField, 0, kSlipX + 10, slipTop() + 195, 0, guiTextOr(236, "Stake: "), kStakeDigits, true,
                         false, false, -1, 0, kSlipFont, false);
    if (g_betStake > 0) g_gui->setInputFieldNumber(kStakeField, g_betStake);
    drawBetSlip(kSlipX, slipTop());
    g_gui->addTextButton(kSubmitButton, kSlipX + 180, slipTop() + 268, 100, "Submit");
    // Submit needs all three parts: a runner, a stake and a kind. The max buttons further down
    // need only a runner and no stake, as each brings its own stake and kind.
    g_gui->setButtonState(kSubmitButton, g_betLegCount > 0 && g_betStake > 0 && g_betType != 0 ? 4 : 0);
    g_gui->addImageButton(kClearButton, kSlipX + 260, g_gameHeight - 34, 4, false, 0);
    if (g_betDay != 0) buildBetFieldTable();
    buildOpenBetsTable();
    // The first rows can be put back only once the tables have been built anew. The values are
    // those the handler stored in its last frame.
    restoreFirstRow(kRaceListTable, g_betListScroll);
    restoreFirstRow(kFieldTable, g_betFieldScroll);
    restoreFirstRow(kOpenBetsTable, g_betOpenScroll);
    const std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    g_gui->addTextButton(kMaxWinButton, kSlipX + 10, slipTop() + 160, 90, "Max win");
    g_gui->addTextButton(kMaxPlaceButton, kSlipX + 110, slipTop() + 160, 90,
                         region == 3 ? "Max place" : region == 2 ? "Max show" : "Max e/w");
    const bool maxShown = g_betLegCount > 0 && g_betStake == 0;
    g_gui->setButtonState(kMaxWinButton, maxShown ? 4 : 1);
    g_gui->setButtonState(kMaxPlaceButton, maxShown ? 4 : 1);
    g_renderTarget.endIfActive();
}

ScreenId betSlipScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    // Read before any branch returns, because most clicks lead to a rebuild that would otherwise
    // send the tables back to the top.
    g_betListScroll = g_gui->tableFirstVisibleRow(kRaceListTable);
    g_betFieldScroll = g_gui->tableFirstVisibleRow(kFieldTable);
    g_betOpenScroll = g_gui->tableFirstVisibleRow(kOpenBetsTable);
    const FrameInput& in = g_frameInput;
    if (in.button == kMaxWinButton || in.button == kMaxPlaceButton) {
        const bool second = in.button == kMaxPlaceButton;
        // The cash is kept in hundredths; stakes are whole money units.
        const auto cash = static_cast<std::int64_t>(GameFacade::playerCashFloat(currentPlayer()));
        // The cast has dropped any part of a unit, so 1001.50 in cash counts as 1001 and allows a
        // second-kind stake of 500. With a cash of 1 the second kind comes to 0 and is refused.
        const std::int32_t stake = maxBetStake(cash, second);
        if (cash <= 0 || stake <= 0 || stake > cash) {
            message(guiTextOr(384, "You have no money to bet with."));
            return kResultStay;
        }
        // The bet is struck at once with the button's own kind and stake, and the kind and stake
        // entered on the slip play no part. Without a runner, strikeBet answers with its message.
        strikeBet(second ? 2 : 1, stake);
        return kResultRebuild;
    }
    if (in.button == kClearButton) {
        clearBetSlip();
        return kResultRebuild;
    }
    if (in.listBox == kKindList) {
        if (in.listItem == 1 || in.listItem == 2) {
            g_betType = in.listItem;
            return kResultRebuild;
        }
        g_gui->setInputFieldState(kStakeField, 0);
        return kResultStay;
    }
    if (in.button == kSubmitButton) {
        strikeBet(g_betType, g_betStake);
        return kResultRebuild;
    }
    if (in.inputDone == kStakeField) return takeStake(kStakeField) ? kResultRebuild : kResultStay;
    if (in.table == kRaceListTable && in.column == 2 && in.row >= 1 &&
        in.row <= static_cast<std::int32_t>(g_betRaceList.size())) {
        const BetRaceListEntry& e = g_betRaceList[static_cast<std::size_t>(in.row - 1)];
        if (e.day == 0) return kResultStay;
        // The leg holds a runner number of the race shown before, which would mean a different
        // horse in the new field. It has to go before the race changes.
        clearBetSlip();
        g_betFieldScroll = 0;
        g_betDay = e.day;
        g_betMeeting = e.meeting;
        g_betRace = e.race;
        return kScreenBetSlip;
    }
    if (saveNoteField()) return kResultRebuild;
    if (in.table == kFieldTable) {
        RaceDayData& day = *g_shownDay;
        const RaceDayRace* race = raceOf(day, g_betMeeting, g_betRace);
        // With 12 runners the table has 13 rows, and row 13 is the book's. This check also keeps
        // the row usable as an index into the race's runner arrays below.
        if (race == nullptr || in.row < 1 || in.row > race->runners) return kResultStay;
        const std::int32_t horse = race->horseId[in.row];
        switch (in.column) {
        case kFormColumn:
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
            return kScreenFormCard;
        case kNameColumn:
            // The horse travels in the hand-over, so the selected person is set back to 0. The
            // trainer and jockey screens get their person through that same setting.
            g_generalSettings.setInt(formcardsettings::kSelectedPersonId, 0);
            g_handOver.id = horse;
            return kScreenHorseData;
        case kTrainerColumn:
            g_generalSettings.setInt(formcardsettings::kSelectedPersonId, GameFacade::horseTrainerId(horse));
            return kScreenTrainerData;
        case kJockeyColumn:
            if (race->jockeyId[in.row] == 0) return kResultStay;
            g_generalSettings.setInt(formcardsettings::kSelectedPersonId, race->jockeyId[in.row]);
            return kScreenJockeyData;
        case kMarkColumn:
            // The race list offers no race of today, but an open bet on one can be clicked and
            // brings its field up here. The field can then be looked at, but no runner is put on
            // the slip.
            if (g_betDay == GameFacade::currentDay()) {
                message(guiTextOr(246, "This race is run today: bet on it from the race card."));
                return kResultStay;
            }
            chooseSlipRunner(g_betRace, in.row);
            return kResultRebuild;
        default:
            return kResultStay;
        }
    }
    if (in.table == kOpenBetsTable && in.column == kOpenTitleColumn && in.row >= 1) {
        // The table is sorted by day: the event names the row by the number it was given.
        const std::int32_t at = g_gui->findTableRow(kOpenBetsTable, in.row);
        const auto cellOf = [at](std::int32_t column) {
            return static_cast<std::int32_t>(g_gui->tableCellNumber(kOpenBetsTable, at, column));
        };
        // A row that isn't found and a bet outside the programme both end up as day 0 and are
        // ignored. Otherwise the three hidden cells give the race to show, just as a click in the
        // race list does.
        const std::int32_t day = at != 0 ? cellOf(kOpenDayColumn) : 0;
        if (day == 0) return kResultStay;
        clearBetSlip();
        g_betDay = day;
        g_betMeeting = cellOf(kOpenMeetingColumn);
        g_betRace = cellOf(kOpenRaceColumn);
        g_betFieldScroll = 0;
        return kScreenBetSlip;
    }
    // Resting on a runner shows the player's note on the horse.
    if (const RaceDayRace* shown = g_betDay != 0 ? raceOf(*g_shownDay, g_betMeeting, g_betRace) : nullptr;
        shown != nullptr && in.hoverTable == kFieldTable && in.row >= 1 && in.row <= shown->runners)
        updateNoteField(kFieldTable, kNoteColumn, kNameColumn, shown->horseId[in.row]);
    else
        g_gui->setTooltip(nullptr);
    return kResultStay;
}
