// The multiple bets screen: table 2 the field of every race of today's shown meeting with a bet
// mark per runner, the slip of up to one runner per race, table 3 the player's bets here today.
// Slip changes rebuild the screen from the slip globals, as on the ante-post slip.
#include "screens/raceday/multiple_bets_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

// Builds a betting slip from clicks on the field table and turns it into a single or a multiple
// bet. The slip is held in globals, with legs numbered from 1, a kind and a stake; the handler
// changes them and answers kResultRebuild, and setup draws them again. A click on a bet mark goes
// through addSlipLeg and findLegSlot, and kindAccepted decides whether strikeBet may run. A bet
// that is placed empties the slip. The row vectors are refilled together with the field table, and
// the handler uses them to turn a clicked row into a horse or jockey.
std::vector<std::int32_t> g_fieldRowHorse, g_fieldRowJockey;

// The slip's picture is 300 pixels high: on a short screen (1280 x 720) it rises to stay whole.
std::int32_t multipleSlipTop() { return std::min(topOffset() + 400, g_gameHeight - 308); }

namespace {

using namespace betcells;

constexpr std::int32_t kStakeField = 1, kKindList = 1;
constexpr std::int32_t kFieldTable = 2, kMyBetsTable = 3;
constexpr std::int32_t kSubmitButton = 42, kClearButton = 33;
constexpr std::int32_t kFieldColumns = 17;
constexpr std::int32_t kFormColumn = 2, kNameColumn = 4, kTrainerColumn = 5, kJockeyColumn = 8;
// These three sit at the right end of the field table. The race and runner columns are defined
// with width 0: they are there for the handler, which reads them back when the mark is clicked.
constexpr std::int32_t kMarkColumn = 15, kRaceColumn = 16, kRunnerColumn = 17;
constexpr std::int32_t kBetMarkIcon = 262, kChosenMarkIcon = 263;
constexpr std::int32_t kKindIconBase = 149, kAntePostIconBase = 159;
constexpr std::int32_t kSlipFont = 70, kSlipX = 30;
// A leg's price ends at the slip's right edge, clear of the horse's name; the slip picture is
// 320 pixels wide and the bets table stands beside it.
constexpr std::int32_t kLegPriceRight = 308, kSlipWidth = 320, kBetsTableGap = 12;
// The Clear button stands at the screen's foot, right of the stake field.
constexpr std::int32_t kClearX = 300, kClearRowHeight = 40;
constexpr std::int32_t kLeastPlaceRunners = 5;
constexpr std::int32_t kNoticeStyle = 4;
constexpr std::int32_t kStakeDigits = 6;

std::int32_t slipTop() { return multipleSlipTop(); }
// Keeps the global inside the block's array, whose meetings start at 1, so an unset 0 shows
// meeting 1.
std::int32_t meetingIndex() { return std::clamp(g_raceDayMeeting, 1, kBlockMeetingEntries - 1); }
RaceDayMeeting& shownMeeting() { return todayRaceDay().meetings[meetingIndex()]; }

// The common gate to a race of the shown meeting: null for a number out of range and for a race
// without runners. Callers test the answer before they use the race.
const RaceDayRace* raceLine(std::int32_t race) {
    RaceDayMeeting& m = shownMeeting();
    if (race < 1 || race >= kBlockRaceEntries || race > m.raceCount || m.races[race].runners <= 0) return nullptr;
    return &m.races[race];
}

const char* kindName(std::int32_t kind) {
    static const char* const kFallbacks[] = {"", "Win", "Each way", "Forecast", "Reverse forecast", "Win multiple",
                                             "Place multiple"};
    // Kind 5, for example, asks for text 243 with "Win multiple" to fall back on. A kind outside 0
    // to 6 falls back to an empty string and does not reach into the array.
    return guiTextOr(238 + kind, kind >= 0 && kind <= 6 ? kFallbacks[kind] : "");
}

// The runner's price as a slip takes it: the market's, or the dash while its race has no market
// yet (only the day's current race and those run have one).
const char* legPriceText(const RaceDayRace& race, std::int32_t runner) {
    const char* price = runner >= 1 && runner < kBlockRunnerEntries ? race.priceText[runner] : nullptr;
    return price != nullptr && *price != '\0' ? price : GameFacade::numberOrDashText(-1);
}

// Empties the legs and the stake but leaves g_betType alone, so the kind last chosen is still
// selected for the next slip.
void clearLegs() {
    g_betLegCount = 0;
    g_betStake = 0;
    g_betLegHorse.fill(0);
    g_betLegRunner.fill(0);
    g_betLegRace.fill(0);
}

// Table 2: each race's header row, then a row per runner with its bet mark.
void buildFieldTable() {
    // Both vectors must gain one entry for each table row, header rows included, because the
    // handler indexes them with the row number less one.
    g_fieldRowHorse.clear();
    g_fieldRowJockey.clear();
    RaceDayMeeting& m = shownMeeting();
    struct Row {
        std::int32_t race, runner;
    };
    // The rows are listed first because addTable needs their number before a cell can be written.
    // Runner 0 stands for a race's header row, and races without runners are left out entirely.
    std::vector<Row> rows;
    for (std::int32_t r = 1; r < kBlockRaceEntries && r <= m.raceCount; ++r) {
        const RaceDayRace* race = raceLine(r);
        if (race == nullptr) continue;
        rows.push_back({r, 0});
        for (std::int32_t i = 1; i <= race->runners && i < kBlockRunnerEntries; ++i) rows.push_back({r, i});
    }
    const auto count = static_cast<std::int32_t>(rows.size());
    const std::int32_t wide = g_gui->screenClass() != 0 ? 1 : 0;
    // The table starts at 130 and takes the slip's top less 150 as height, which ends it 20 pixels
    // above the slip. With the slip at 412 it is 262 high and ends at 392. The minimum of 200
    // keeps it usable if the slip stands high.
    g_gui->addTable(kFieldTable, 2, 1, 10, 130, g_gameWidth - 20, std::max(200, slipTop() - 150), count, kFieldColumns,
                    rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // The names keep their full length and the "Age" head fits; the widths stay inside 1004 pixels.
    defineColumns({24, 56, 5, 200 + 90 * wide, 170 + 40 * wide, 42, 52, 180 + 40 * wide, 70, 0, 0, 0, 0, 0, 24, 0, 0},
                  {2, 4, 5, 8, 15}, false);
    // A race's header row writes its title from column 1 across the row, uncut.
    g_gui->defineTableColumn(1, 24, 0xFFFFFFFF, false, false, 0, 0, false, true, 0, 0, 0);
    setHeaders(kFieldTable, {1, 183, 1, 185, 186, 190, 191, 193, 245, 1, 1, 1, 1, 1, 1, 1, 1},
               {"", "Form", "", "Horse", "Trainer", "Age", "Wgt", "Jockey", "Price", "", "", "", "", "", "", "", ""});
    const std::string caption = std::string(guiTextOr(62, "Today's races")) + " (" + GameFacade::courseName(m.courseId) + ")";
    g_gui->setTableCaption(caption.c_str(), 0, false);
    for (std::int32_t row = 1; row <= count; ++row) {
        const Row& at = rows[static_cast<std::size_t>(row - 1)];
        const RaceDayRace& race = m.races[at.race];
        g_gui->setTableCellNumber(row, kRaceColumn, at.race);
        g_gui->setTableCellNumber(row, kRunnerColumn, at.runner);
        if (at.runner == 0) {
            const char* title = GameFacade::raceBlockTitleText(&race, m.courseId, race.raceName, true);
            const std::string text = std::string(guiTextOr(297, "Race")) + " " + std::to_string(at.race) + ": " + (title ? title : "");
            g_gui->setTableCellText(row, 1, text.c_str());
            g_fieldRowHorse.push_back(0);
            g_fieldRowJockey.push_back(0);
            // A header row has no horse, so it must not reach the lookups below, which would read
            // entry 0 of the runner arrays.
            continue;
        }
        const std::int32_t horseId = race.horseId[at.runner];
        g_fieldRowHorse.push_back(horseId);
        g_fieldRowJockey.push_back(race.jockeyId[at.runner]);
        g_gui->setTableCellText(row, 1, std::to_string(at.runner).c_str());
        HorseView horse{};
        // Without a view the form and age cells stay empty; the name and trainer come from their
        // own lookups and are still written.
        if (GameFacade::getHorseView(horse, horseId)) {
            // The form shown follows the race and not the horse: a race with obstacles shows the
            // jumps form, another the flat form.
            g_gui->setTableCellText(row, kFormColumn, race.layoutObstacleKind != 0 ? horse.jumpsForm : horse.flatForm);
            g_gui->setTableCellText(row, 6, std::to_string(horse.age).c_str());
        }
        g_gui->setTableCellText(row, kNameColumn, GameFacade::horseName(static_cast<std::uint32_t>(horseId)));
        g_gui->setTableCellText(row, kTrainerColumn, GameFacade::trainerName(GameFacade::horseTrainerId(horseId)));
        g_gui->setTableCellText(row, 7, GameFacade::weightText(race.weight[at.runner], true));
        if (race.jockeyId[at.runner] != 0)
            g_gui->setTableCellText(row, kJockeyColumn, GameFacade::jockeyName(race.jockeyId[at.runner]));
        g_gui->setTableCellText(row, 9, legPriceText(race, at.runner));
        // Race and runner must both match, since runner numbers start again at 1 in each race. As
        // the slip keeps one leg per race, a race has at most one chosen mark.
        bool chosen = false;
        for (std::int32_t leg = 1; leg <= g_betLegCount; ++leg)
            chosen = chosen || (g_betLegRace[leg] == at.race && g_betLegRunner[leg] == at.runner);
        icon(chosen ? kChosenMarkIcon : kBetMarkIcon, row, kMarkColumn);
    }
    g_gui->drawTable(kFieldTable);
}

// Table 3: the player's single bets at this meeting today, then two rows per multiple.
void buildMyBetsTable() {
    const std::int32_t player = currentPlayer();
    const std::int32_t meeting = meetingIndex();
    // The counts and the lookups in the loops below have to ask for the same player and meeting,
    // and for singles the same day, or the numbers 1 to count would not stand for the same bets.
    const std::int32_t singles = GameFacade::countOpenBets(player, GameFacade::currentDay(), meeting, 0);
    const std::int32_t multiples = GameFacade::countMultiples(player, 0, meeting, 0);
    const std::int32_t wide = g_gui->screenClass() != 0 ? 1 : 0;
    const std::int32_t left = kSlipX + kSlipWidth + kBetsTableGap;
    // The space beside the slip starts at 362, so a 1024 pixel wide screen leaves 652 pixels, and
    // this limit wins over both 680 and 900.
    const std::int32_t width = std::min(wide ? 900 : 680, g_gameWidth - left - 10);
    // Beside the slip, ending above the Clear button's row.
    const std::int32_t top = slipTop() + 39;
    // The height is measured back from the screen's foot, so the table ends 40 pixels above it
    // wherever the slip stands.
    g_gui->addTable(kMyBetsTable, 2, 1, left, top, width, g_gameHeight - kClearRowHeight - top,
                    singles + 2 * multiples, 3, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({30, 170, width - 210}, {}, false);
    // A multiple's second row writes its legs from column 2 across the empty bet column, uncut.
    g_gui->defineTableColumn(2, 170, 0xFFFFFFFF, false, false, 0, 0, false, true, 0, 0, 0);
    setHeaders(kMyBetsTable, {1, 221, 467}, {"", "Horse", "Bet"});
    g_gui->setTableCaption(guiTextOr(466, "Your bets at this meeting"), 0, false);
    std::int32_t row = 1;
    // The row moves on even when a line is missing, which leaves that row blank and keeps the
    // later bets inside the rows reserved for them.
    for (std::int32_t n = 1; n <= singles; ++n, ++row) {
        GameFacade::BetLineRecord bet{};
        int seen = 0;
        const char* line = GameFacade::singleBetLine(player, n, GameFacade::currentDay(), meeting, 0, &bet, &seen);
        if (line == nullptr) continue;
        icon((bet.antePost ? kAntePostIconBase : kKindIconBase) + bet.type, row, 1);
        g_gui->setTableCellText(row, 2, GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[0])));
        g_gui->setTableCellText(row, 3, line);
    }
    // A multiple that can't be read still uses up its two rows, for the same reason as with the
    // singles.
    for (std::int32_t n = 1; n <= multiples; ++n, row += 2) {
        GameFacade::BetLineRecord bet{};
        if (!GameFacade::multipleBet(player, meeting, n, 0, &bet)) continue;
        icon(kKindIconBase + bet.type, row, 1);
        const std::string legs = "(" + std::to_string(bet.legs) + " " + guiTextOr(414, "legs") + ")";
        g_gui->setTableCellText(row, 2, legs.c_str());
        g_gui->setTableCellText(row, 3, (money(bet.stake) + " " + kindName(bet.type)).c_str());
        std::string joined;
        // The bet record counts its legs from 0, unlike the slip's globals, which start at 1.
        for (std::int32_t leg = 0; leg < bet.legs && leg < kBetSlipLegs; ++leg)
            joined += "(r" + std::to_string(bet.raceNumber[leg]) + ") " +
                      GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[leg])) + ", ";
        // Takes off the separator after the last leg, giving "(r2) A, (r4) B". A bet without legs
        // leaves the text empty, and the size test keeps the subtraction from wrapping round.
        if (joined.size() >= 2) joined.resize(joined.size() - 2);
        g_gui->setTableCellText(row + 1, 2, joined.c_str());
    }
    g_gui->drawTable(kMyBetsTable);
}

void drawMultipleSlip(std::int32_t x, std::int32_t y) {
    g_gui->drawImage("gfx//misc//bslip3.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(kSlipFont);
    // The legs stand under the slip's printed head and above the kind list, which needs room to
    // open downwards: eight legs close up to fit.
    const std::int32_t pitch =
        g_betLegCount > 1 ? std::min(kLegPitch, (kKindListTop - kFirstLegTop - kLegHeight) / (g_betLegCount - 1)) : kLegPitch;
    for (std::int32_t leg = 1; leg <= g_betLegCount; ++leg) {
        const std::int32_t ly = y + kFirstLegTop + pitch * (leg - 1);
        const std::string head = std::string(guiTextOr(297, "Race")) + " " + std::to_string(g_betLegRace[leg]);
        g_gui->drawText(head.c_str(), x + 10, ly, 0);
        g_gui->drawText(GameFacade::horseName(static_cast<std::uint32_t>(g_betLegHorse[leg])), x + 90, ly, 0);
        // A leg whose race can't be found keeps its race number and horse name but shows no price.
        if (const RaceDayRace* race = raceLine(g_betLegRace[leg])) {
            const char* price = legPriceText(*race, g_betLegRunner[leg]);
            g_gui->drawText(price, x + kLegPriceRight - g_gui->textWidth(price), ly, 0);
        }
    }
    const bool shown = g_betLegCount > 0 && g_betStake > 0;
    g_gui->addListBox(1, kKindList, 0, 255, x + 10, slipTop() + kKindListTop, shown ? 0 : 2, guiTextOr(410, "Bet type..."), 0, 0,
                      40, 0, false);
    // The list offers four of the kinds: items 1 and 2 are kinds 1 and 2, items 3 and 4 are kinds
    // 5 and 6. The handler makes the same step of two when an item is picked, so the two places
    // have to change together.
    for (std::int32_t item = 1; item <= 4; ++item) g_gui->addListBoxItem(item, kindName(item <= 2 ? item : item + 2), 0);
    // The way back from kind to item: kind 5 selects item 3 and kind 6 item 4. Kind 0 selects
    // nothing.
    const std::int32_t item = g_betType >= 5 ? g_betType - 2 : g_betType;
    if (item >= 1 && item <= 4) g_gui->selectListBoxItem(kKindList, item);
    if (g_betStake > 0) g_gui->drawText(money(g_betStake).c_str(), x + 170, y + 235, 0);
}

// Tells whether the slip can be submitted. It needs a leg, a stake and one of the four listed
// kinds; the multiples also need two legs and must pass isMultipleKindAllowed. Setup uses it for
// the Submit button's state and the handler asks it again before it places the bet.
bool kindAccepted() {
    return g_betLegCount > 0 && g_betStake > 0 &&
           ((g_betType >= 1 && g_betType <= 2) ||
            ((g_betType == 5 || g_betType == 6) && g_betLegCount >= 2 && isMultipleKindAllowed(g_betType)));
}

// Expects kindAccepted to have passed, which means that one of the two branches below places the
// bet. A single takes the slip's first leg.
void strikeBet() {
    const std::int32_t player = currentPlayer();
    const std::int32_t meeting = meetingIndex();
    // The bet calls get the address of this copy, so whatever they write there leaves the slip's
    // own stake as it was.
    std::int32_t stake = g_betStake;
    char out[256] = {};
    CommandResult bet;
    if (g_betType == 1 || g_betType == 2) {
        RaceDayMeeting& m = shownMeeting();
        const std::int32_t race = g_betLegRace[1];
        if (raceLine(race) == nullptr) return;
        bet = GameFacade::placeBetOnRace(player, 1, meeting, race, &m.races[race], g_betLegRunner[1], g_betType, &stake, out);
    } else if (g_betType == 5 || g_betType == 6) {
        // The call takes race and runner as parallel arrays from 0, so leg 1 goes into entry 0.
        // Entries after the last leg stay 0.
        int races[9] = {}, runners[9] = {};
        for (std::int32_t leg = 1; leg <= g_betLegCount && leg <= kBetSlipLegs; ++leg) {
            races[leg - 1] = g_betLegRace[leg];
            runners[leg - 1] = g_betLegRunner[leg];
        }
        bet = GameFacade::placeMultipleBet(player, meeting, g_betType, &stake, out, &shownMeeting(), races, runners);
    }
    message(bet.message);
    // A refused bet keeps its legs and stake, so the player can change the slip and submit it
    // again.
    if (bet.done) clearLegs();
}

}  // namespace

bool isMultipleKindAllowed(std::int32_t kind) {
    if (kind != 2 && kind != 3 && kind != 4 && kind != 6) return true;
    for (std::int32_t leg = 1; leg <= g_betLegCount; ++leg) {
        // The legs are looked up afresh, and one whose race can't be found refuses the kind just
        // as a small field does.
        const RaceDayRace* race = raceLine(g_betLegRace[leg]);
        if (race == nullptr || race->runners < kLeastPlaceRunners) return false;
    }
    return true;
}

// Changes the slip when the race is new: the count has already grown when this returns, so the
// caller must fill the leg at once. With the slip full the count stays and the last leg is
// answered, which makes the new pick replace that leg.
std::int32_t findLegSlot(std::int32_t race) {
    for (std::int32_t leg = 1; leg <= g_betLegCount; ++leg)
        if (g_betLegRace[leg] == race) return leg;
    if (g_betLegCount < kBetSlipLegs) ++g_betLegCount;
    return g_betLegCount;
}

void addSlipLeg(std::int32_t race, std::int32_t runner) {
    const RaceDayRace* line = raceLine(race);
    // Checked before findLegSlot, which may grow the slip; a bad pick would otherwise leave an
    // unfilled leg behind. Runner 0, as stored in a race's header row, is refused here too.
    if (line == nullptr || runner < 1 || runner > line->runners) return;
    const std::int32_t leg = findLegSlot(race);
    // When the race already has a leg, these lines overwrite it, so picking another runner of the
    // same race swaps the horse and adds nothing.
    g_betLegRace[leg] = race;
    g_betLegRunner[leg] = runner;
    g_betLegHorse[leg] = line->horseId[runner];
}

void resetMultipleBetsScreen() { clearLegs(); }

void multipleBetsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, GameFacade::playerTrainerId(currentPlayer()));
    drawTitleWithSubtitle("", guiTextOr(465, "Betting"));
    addHelpButton();
    addBackButtons(0);
    buildFieldTable();
    clearCodeFilter();
    // Slip legs survive a rebuild of this screen but not a struck bet.
    g_gui->addInputField(1, kStakeField, 0, kSlipX + 10, slipTop() + 259, g_betLegCount > 0 ? 1 : 0,
                         guiTextOr(236, "Stake: "), kStakeDigits, true, false, false, -1, 0, kSlipFont, false);
    if (g_betStake > 0) g_gui->setInputFieldNumber(kStakeField, g_betStake);
    drawMultipleSlip(kSlipX, slipTop());
    g_gui->addTextButton(kSubmitButton, kSlipX + 170, slipTop() + 200, 100, "Submit");
    g_gui->setButtonState(kSubmitButton, kindAccepted() ? 4 : 0);
    g_gui->addImageButton(kClearButton, kSlipX + kClearX, g_gameHeight - 34, 4, false, 0);
    // Puts the list back where the handler last saw it. Without this a click on a bet mark far
    // down the table would throw the player back to the top, as the click rebuilds the screen.
    g_gui->scrollTableRows(kFieldTable, g_betListScroll);
    buildMyBetsTable();
    g_renderTarget.endIfActive();
}

ScreenId multipleBetsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    // Saved before the clicks are handled, so the branches that rebuild or leave the screen have
    // the position of this frame.
    g_betListScroll = g_gui->tableFirstVisibleRow(kFieldTable);
    const FrameInput& in = g_frameInput;
    if (in.button == kClearButton) {
        clearLegs();
        return kResultRebuild;
    }
    if (in.table == kFieldTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_fieldRowHorse.size())) {
        const std::int32_t horse = g_fieldRowHorse[static_cast<std::size_t>(in.row - 1)];
        // A race's header row carries horse 0 and has nothing to open or bet on.
        if (horse == 0) return kResultStay;
        switch (in.column) {
        case kFormColumn:
            g_screenState.listPositions[0] = g_raceDayMeeting;
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
            return kScreenFormCard;
        case kNameColumn:
            g_handOver.id = horse;
            return kScreenHorseData;
        case kTrainerColumn:
            g_handOver.id = GameFacade::horseTrainerId(horse);
            return kScreenTrainerData;
        case kJockeyColumn:
            g_handOver.id = g_fieldRowJockey[static_cast<std::size_t>(in.row - 1)];
            return kScreenJockeyData;
        case kMarkColumn: {
            // The event names the row by its number; the race and runner are read from that row.
            const std::int32_t at = g_gui->findTableRow(kFieldTable, in.row);
            const auto race = static_cast<std::int32_t>(g_gui->tableCellNumber(kFieldTable, at, kRaceColumn));
            const auto runner = static_cast<std::int32_t>(g_gui->tableCellNumber(kFieldTable, at, kRunnerColumn));
            addSlipLeg(race, runner);
            return kResultRebuild;
        }
        default:
            return kResultStay;
        }
    }
    if (in.listBox == kKindList) {
        if (in.listItem == 1 || in.listItem == 2) {
            // A single has room for one leg, so the slip is cut back to its first. The values of
            // the dropped legs stay in the arrays, but the loops over the slip stop at
            // g_betLegCount and don't see them.
            g_betLegCount = std::min(g_betLegCount, 1);
            g_betType = in.listItem;
            return kResultRebuild;
        }
        if (in.listItem == 3 || in.listItem == 4) {
            if (g_betLegCount <= 1) {
                message(guiTextOr(248, "A multiple bet needs a runner in two races or more."), kNoticeStyle);
                return kResultStay;
            }
            // The kind is stored before it is tested. If the test refuses it, the player gets the
            // notice, and Submit stays without effect because kindAccepted makes the same test.
            g_betType = in.listItem + 2;
            if (!isMultipleKindAllowed(g_betType)) {
                message(guiTextOr(247, "Each race of a place multiple needs 5 runners or more."), kNoticeStyle);
                g_gui->setInputFieldState(kStakeField, 0);
                return kResultStay;
            }
            return kResultRebuild;
        }
        g_gui->setInputFieldState(kStakeField, 0);
        return kResultStay;
    }
    if (in.button == kSubmitButton) {
        // The slip is tested again at the click and not taken from the state the button was drawn
        // with. The screen is rebuilt either way, which shows the emptied slip or the one that was
        // refused.
        if (kindAccepted()) strikeBet();
        return kResultRebuild;
    }
    // A stake that is taken rebuilds the screen, since the Submit button's state, the kind list
    // and the amount on the slip all depend on it.
    if (in.inputDone == kStakeField) return takeStake(kStakeField) ? kResultRebuild : kResultStay;
    return kResultStay;
}
