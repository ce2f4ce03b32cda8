// The race result screen. The bet tables read each bet's stake and return as the bookmaker
// settled them, so what the screen shows is what was paid.
#include "screens/raceday/race_result_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/race_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/current_race_line.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/todays_results_table.h"

// The handler changes this and asks for a rebuild; the setup then reads it to decide which tab is
// marked and which table is built.
std::int32_t g_resultTab = 1;
// The starting values lie outside real frame rates, so a first smaller or larger sample replaces
// them. Unmeasured, they trigger neither test in the setup: 99999 is not under 30, and a maximum
// of 0 is not 58 or more.
std::int32_t g_raceFpsMin = 99999, g_raceFpsMax = 0;
// The first flag keeps the warning button away and nothing in this file clears it. The second
// lasts for one build: a click on the button sets it, and the next setup draws the advice and
// clears it.
bool g_fpsWarningOff = false, g_fpsAdvicePending = false;
// May stay null, so the handler tests the pointer before it calls through it.
bool (*g_jockeyFeedbackCheck)() = nullptr;

namespace {

// These numbers are given to the panel as tab values and come back in the frame input, where 0
// means that no tab was clicked. A new tab therefore needs a number other than 0.
constexpr std::int32_t kTabResults = 1, kTabSingles = 2, kTabMultiples = 3, kTabStewards = 4;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTotalsColour = 0xFFFF6464;
constexpr std::int32_t kWonIcon = 170, kLostIcon = 172;
// The bet's type is added to the base to get the image: a type 2 bet shows 151, or 161 when it is
// ante-post. The two ranges lie ten apart, so a type of ten or more would run from the first into
// the second.
constexpr std::int32_t kBetIconBase = 149, kAntePostIconBase = 159;
constexpr std::int32_t kBetTablesX = 40, kBetTablesY = 310;
// The bet tables list at most this many players, even when playerCount reports more.
constexpr std::int32_t kMaxPlayers = 6;
constexpr std::int32_t kStopSoundA = 50, kStopSoundB = 49;
// Player names and totals lines stand in the horse column, uncut: the narrow second column
// of the bet tables has no width of its own.
constexpr std::int32_t kNameColumn = 3;

const char* text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

std::int32_t raceNoteCount() { return GameFacade::raceNoteCount(); }

void icon(std::int32_t image, std::int32_t row, std::int32_t column) {
    g_gui->addTableCellIcon(image, row, column, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
}

// The sign is passed apart from the amount, so callers hand over a non-negative difference; a
// negative one would print a second sign after the currency symbol.
std::string money(const char* sign, std::int64_t amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s%lli", sign, GameFacade::currencySymbol(), static_cast<long long>(amount));
    return buf;
}

// "+ <won>" or "- <lost>" in column 5 of a bet or totals row.
void putBalance(std::int32_t row, std::int64_t staked, std::int64_t returned) {
    // The smaller amount is always taken from the larger. With 20 staked, a return of 50 gives "+"
    // and 30, a return of 5 gives "-" and 15, and a return of exactly 20 counts as a gain of 0.
    const std::string s = returned >= staked ? money("+", returned - staked) : money("-", staked - returned);
    g_gui->setTableCellText(row, 5, s.c_str());
}

// The whole sentence goes into the one uncut column, and the balance is worked out again from the
// same two sums. Column 5 gets the totals colour, which sets it apart from the bet rows above.
void putTotalsRow(std::int32_t row, std::int32_t player, std::int64_t staked, std::int64_t returned) {
    char buf[300];
    const char* format = text(490, nullptr);
    const std::string sym = GameFacade::currencySymbol();
    // Text 490 is used as the format if it exists and holds a %s. Otherwise the built-in English
    // sentence is used, so a missing text still gives a full line.
    if (format && std::string(format).find("%s") != std::string::npos)
        std::snprintf(buf, sizeof buf, format, GameFacade::playerName(player), sym.c_str(), static_cast<int>(staked),
                      sym.c_str(), static_cast<int>(returned), sym.c_str());
    else
        std::snprintf(buf, sizeof buf, "%s staked %s%i, returned %s%i", GameFacade::playerName(player), sym.c_str(),
                      static_cast<int>(staked), sym.c_str(), static_cast<int>(returned));
    g_gui->setTableCellText(row, kNameColumn, buf);
    putBalance(row, staked, returned);
    g_gui->setTableCellColour(row, 5, kTotalsColour);
}

void addBetTable(std::int32_t id, std::int32_t width, std::int32_t rows, std::int32_t columns, std::int32_t rowHeight,
                 std::int32_t x, std::int32_t y) {
    // The height is what the window leaves after 350 pixels, 418 at a game height of 768, but at
    // least one row so that a very low window cannot produce a zero or negative height.
    g_gui->addTable(id, 2, 2, x, y, width, std::max(rowHeight, g_gameHeight - 350), rows, columns, rowHeight, 0, false, 0, 0,
                    255, 0, 0, true, 0);
}

// The stake a bet costs: each-way bets in regions 1 and 4, and kind 4, are two bets.
std::int64_t costOfBet(const GameFacade::BetLineRecord& bet) {
    // The stake is widened to 64 bits before it is doubled, so a large one cannot overflow. An
    // each-way stake of 10 costs 20 in region 1 and 10 in region 2, while kind 4 costs 20
    // everywhere.
    const std::int32_t region = GameFacade::homeRegion();
    const bool doubled = bet.type == 4 || (bet.type == 2 && (region == 1 || region == 4));
    return static_cast<std::int64_t>(bet.stake) * (doubled ? 2 : 1);
}

// Works in two passes, because the table needs its row count before any cell can be filled: the
// first counts the lines of each player, the second walks players, races and lines in the same
// order and writes them. Passing 0 for both coordinates selects the standard place.
void buildSingleBetResults(std::int32_t x, std::int32_t y, const CurrentRaceLine& ref) {
    if (x == 0 && y == 0) {
        x = kBetTablesX;
        y = kBetTablesY;
    }
    const std::int32_t players = std::min(playerCount(), kMaxPlayers);
    std::int32_t rows = 0;
    for (std::int32_t p = 1; p <= players; ++p) {
        std::int32_t bets = 0;
        for (std::int32_t r = 1; r <= ref.raceNumber; ++r) bets += GameFacade::countOpenBets(p, 0, ref.meetingNumber, r);
        GameFacade::BetLineRecord rec;
        for (std::int32_t r = 1; r <= ref.raceNumber; ++r)
            for (std::int32_t n = 1; GameFacade::singleBetLine(p, n, 0, ref.meetingNumber, r, &rec, nullptr); ++n) ++bets;
        // The two extra rows are the player's name above his bets and the totals or a blank row
        // below. A player with nothing counted takes no rows.
        if (bets > 0) rows += bets + 2;
    }
    addBetTable(kSingleBetsTable, 660, rows, 7, g_tableRowHeights[3], x, y);
    // Entry 0 of these arrays is a filler, so that the 1-based column number can index them
    // directly. A width of 0 also hides the column, and a header number of 1 means an empty
    // heading.
    const std::int32_t widths[8] = {0, 30, 0, 240, 254, 82, 90, 40};
    const std::int32_t hovers[8] = {0, 246, 255, 255, 248, 0, 0, 0};
    const std::int32_t headers[8] = {0, 1, 485, 1, 486, 487, 1, 1};
    const char* const fallbacks[8] = {"", "", "", "", "Bet", "Result", "", ""};
    for (std::int32_t c = 1; c <= 7; ++c) {
        // Column 3 is the one that gets false for the cut flag, which lets names and totals lines
        // run on past its width.
        g_gui->defineTableColumn(c, widths[c], kWhite, false, false, hovers[c], 0, c != kNameColumn, widths[c] > 0, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c] == 1 ? "" : text(headers[c], fallbacks[c]));
    }
    g_gui->setTableCaption(text(488, "Single bets"), 0, false);
    std::int32_t row = 1;
    for (std::int32_t p = 1; p <= players; ++p) {
        std::int64_t staked = 0, returned = 0;
        // The name is written when the first bet turns up, so a player without bets leaves no
        // trace. The second flag records a bet on the race just run, which decides whether his
        // totals are shown.
        bool named = false, onCurrent = false;
        for (std::int32_t r = 1; r <= ref.raceNumber; ++r) {
            GameFacade::BetLineRecord bet;
            for (std::int32_t n = 1;; ++n) {
                // Lines are numbered from 1 within each race, and a null line marks the end. The
                // same call fills the record that the rest of the loop body reads.
                const char* line = GameFacade::singleBetLine(p, n, 0, ref.meetingNumber, r, &bet, nullptr);
                if (!line) break;
                if (!named) {
                    g_gui->setTableCellText(row++, kNameColumn, GameFacade::playerName(p));
                    named = true;
                }
                if (r == ref.raceNumber) onCurrent = true;
                icon((bet.antePost != 0 ? kAntePostIconBase : kBetIconBase) + bet.type, row, 1);
                std::string horses = GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[0]));
                // Types above 2 name two horses, and the second id is read just for them. The
                // first name is already held in its own string when the second is asked for.
                if (bet.type > 2)
                    horses += std::string(" and ") + GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[1]));
                g_gui->setTableCellText(row, 3, horses.c_str());
                char buf[300];
                std::snprintf(buf, sizeof buf, "(r%i) %s", r, line);
                g_gui->setTableCellText(row, 4, buf);
                const std::int64_t stake = costOfBet(bet);
                const auto back = static_cast<std::int64_t>(bet.returned);
                putBalance(row, stake, back);
                // Getting exactly the cost back counts as won: a cost of 20 with 20 returned gets
                // the won icon. A bet that is below its cost and not yet settled gets no icon.
                if (back >= stake) icon(kWonIcon, row, 6);
                else if (bet.settled != 0) icon(kLostIcon, row, 6);
                // The cost from costOfBet is summed, not the bare stake, so the totals agree with
                // the balances in the rows above.
                staked += stake;
                returned += back;
                ++row;
            }
        }
        // The totals cover all the meeting's races up to this one, but they appear just for a
        // player who had a bet on this race.
        if (onCurrent) putTotalsRow(row, p, staked, returned);
        // The row is used up even when no totals were written, which keeps the filling in step
        // with the two extra rows counted for each player and leaves a gap before the next name.
        if (named) row += 1;
    }
    g_gui->drawTable(kSingleBetsTable);
}

// Counts first and fills second like the single bets, but asks for a player's multiples over the
// whole meeting instead of race by race.
void buildMultipleBetResults(const CurrentRaceLine& ref) {
    const std::int32_t players = std::min(playerCount(), kMaxPlayers);
    std::int32_t rows = 0;
    GameFacade::BetLineRecord bet;
    for (std::int32_t p = 1; p <= players; ++p) {
        std::int32_t n = 0;
        while (GameFacade::multipleBet(p, ref.meetingNumber, n + 1, 0, &bet)) ++n;
        // Each bet takes two rows, one for its terms and one for its legs. Two bets therefore need
        // 2 * 2 + 2 = 6 rows with the name and the totals; a sole player has no name row and
        // leaves the last one empty.
        if (n > 0) rows += 2 * n + 2;
    }
    addBetTable(kMultipleBetsTable, 830, rows, 6, g_tableRowHeights[6], kBetTablesX, kBetTablesY);
    const std::int32_t widths[7] = {0, 30, 0, 120, 560, 80, 30};
    const std::int32_t hovers[7] = {0, 246, 248, 248, 248, 0, 0};
    const std::int32_t headers[7] = {0, 1, 1, 412, 467, 487, 1};
    const char* const fallbacks[7] = {"", "", "", "Legs", "Bet", "Result", ""};
    for (std::int32_t c = 1; c <= 6; ++c) {
        g_gui->defineTableColumn(c, widths[c], kWhite, false, false, hovers[c], 0, c != kNameColumn, widths[c] > 0, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c] == 1 ? "" : text(headers[c], fallbacks[c]));
    }
    g_gui->setTableCaption(text(491, "Multiple bets"), 0, false);
    std::int32_t row = 1;
    for (std::int32_t p = 1; p <= players; ++p) {
        std::int64_t staked = 0, returned = 0;
        bool any = false;
        for (std::int32_t n = 1; GameFacade::multipleBet(p, ref.meetingNumber, n, 0, &bet); ++n) {
            if (!any && players > 1) g_gui->setTableCellText(row++, kNameColumn, GameFacade::playerName(p));
            any = true;
            char buf[400];
            icon(kBetIconBase + bet.type, row, 1);
            std::snprintf(buf, sizeof buf, "(%i %s)", bet.legs, text(414, "legs"));
            g_gui->setTableCellText(row, 3, buf);
            // The name of the bet is looked up by its type, counted from text 238: type 7 reads
            // text 245. The stake is shown and counted as it stands, without the doubling used for
            // single bets.
            std::snprintf(buf, sizeof buf, "%s%i %s", GameFacade::currencySymbol(), bet.stake, text(238 + bet.type, "multiple"));
            g_gui->setTableCellText(row, 4, buf);
            // A bet that is still running adds neither stake nor return to the sums, so the totals
            // line speaks of settled multiples alone.
            if (bet.settled != 0) {
                const auto back = static_cast<std::int64_t>(bet.returned);
                putBalance(row, bet.stake, back);
                if (back >= bet.stake) icon(kWonIcon, row, 6);
                staked += bet.stake;
                returned += back;
            } else {
                g_gui->setTableCellText(row, 5, text(492, "Running"));
            }
            std::string legs;
            // The list stops after eight legs, whatever the leg count of the bet says, so that the
            // race and horse arrays are not read beyond that.
            for (std::int32_t k = 0; k < bet.legs && k < 8; ++k) {
                std::snprintf(buf, sizeof buf, "(r%i) %s, ", bet.raceNumber[k],
                              GameFacade::horseName(static_cast<std::uint32_t>(bet.horseId[k])));
                legs += buf;
            }
            // Takes off the ", " after the last leg. The size test matters for a bet without legs,
            // where the unsigned subtraction would wrap round to a huge length.
            if (legs.size() >= 2) legs.resize(legs.size() - 2);
            g_gui->setTableCellText(row + 1, 3, legs.c_str());
            row += 2;
        }
        if (any) putTotalsRow(row++, p, staked, returned);
    }
    g_gui->drawTable(kMultipleBetsTable);
}

void buildStewardsTable() {
    const std::int32_t notes = raceNoteCount();
    g_gui->setTableFonts(0xFFFF0000, 0, 0, 0, 0);
    g_gui->addTable(kStewardsTable, 2, 1, 40, 320, 600, 150, notes, 1, g_tableRowHeights[6], 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->defineTableColumn(1, 590, kWhite, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption("STEWARDS", 0, false);
    // Note n belongs to row n. A note that cannot be fetched leaves its row empty, and those after
    // it keep their places.
    RaceNoteView note{};
    for (std::int32_t n = 1; n <= notes; ++n)
        if (GameFacade::getRaceResultNote(note, n)) g_gui->setTableCellText(n, 1, note.detail);
    g_gui->drawTable(kStewardsTable);
}

// The winning time of the race just run: the newest form card's.
std::uint32_t winningTime() {
    // Holds for the race just run as long as its card is the newest one on file. With no card at
    // all the time is 0.
    gc::RaceCardView card;
    return GameFacade::getLatestFormCard(&card) ? static_cast<std::uint32_t>(card.officialTime) : 0;
}

// A table without rows supplies the frame and the caption; the placings and the field line are
// then drawn over it at fixed pixel positions, so moving the table means moving them with it.
void drawPlacingsPanel(const CurrentRaceLine& ref, std::int32_t notes) {
    const RaceDayRace& r = *ref.race;
    const std::int32_t x = (g_gameWidth - 600) / 2, y = 100;
    char buf[300];
    const char* format = text(482, nullptr);
    if (format && std::string(format).find("%i") != std::string::npos) std::snprintf(buf, sizeof buf, format, ref.raceNumber);
    else std::snprintf(buf, sizeof buf, "Race %i", ref.raceNumber);
    g_gui->setTableFonts(0xFFFF0000, 0, 0, 0, 0);
    g_gui->addTable(kPlacingsTable, 2, 1, x, y, 600, 130, 0, 1, 25, 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption(buf, 0, false);
    g_gui->drawTable(kPlacingsTable);
    g_gui->beginOffscreen();
    g_gui->setFont(17);
    // A field of two lists two horses and a larger one stops at three. The results row is counted
    // from 0, so the winner stands at p - 1 = 0, while the races are counted from 1.
    const std::int32_t placed = std::min(r.runners, 3);
    for (std::int32_t p = 1; p <= placed; ++p) {
        const std::int32_t runner = ref.meeting->results[ref.raceNumber][p - 1];
        // Lines stand 25 pixels apart. With y at 100 the three places come out at 110, 135 and
        // 160, clear of the field line at 200.
        const std::int32_t ty = y + 10 + 25 * (p - 1);
        std::snprintf(buf, sizeof buf, "%i (%i)", p, runnerCardNumber(r, runner));
        const std::int32_t w = g_gui->drawText(buf, x + 10, ty, 0);
        if (runner < 1 || runner >= kBlockRunnerEntries) continue;
        // The placing text and the silks both report their drawn width, and the name starts after
        // the sum of the two, so a two-digit card number pushes it right instead of being
        // overprinted.
        const std::int32_t silks = drawSilks(r.colourA[runner], r.colourB[runner], x + 20 + w, ty - 4, 0.75f);
        // Chosen again after the silks, so the name and price do not depend on the font that
        // drawing them leaves set.
        g_gui->setFont(17);
        g_gui->drawText(GameFacade::horseName(static_cast<std::uint32_t>(r.horseId[runner])), x + 30 + w + silks, ty, 0);
        g_gui->drawText(r.priceText[runner] ? r.priceText[runner] : "", x + 480, ty, 0);
    }
    std::snprintf(buf, sizeof buf, "%i %s.   %s %s", r.runners, text(298, "ran"), text(483, "Time"),
                  GameFacade::raceTimeText(winningTime()));
    g_gui->drawText(buf, x + 10, y + 100, 0);
    // Tied to the same note count as the Stewards tab, because the button does nothing but open
    // that tab.
    if (notes != 0) g_gui->addImageButton(kButtonResultStewards, x + 600 - 160, y + 135, 4, false, 0);
    g_gui->addButton(kButtonResultFormbook, 1, x + 600 - 100, y + 135, "Formbook", 0, 4, false, 0, 255, 0, 0, 0, 0, false);
}

// Gives one piece of advice at a time, in the order weather, shadows, crowds. With shadows and
// crowds both at 2 and the weather effects off, the shadows are named; with all three already low,
// nothing is drawn.
void drawPerformanceAdvice() {
    const char* advice = nullptr;
    if (g_appSettings.realisticWeather != 0)
        advice = "Save and exit this game and click on the SHOW OPTIONS (middle) icon on the menu. Un-check REALISTIC "
                 "WEATHER EFFECTS and quit/restart for improved performance.";
    else if (g_appSettings.shadowDetail >= 2)
        advice = "Save and exit this game and click on the SHOW OPTIONS (middle) icon on the menu. Set REALISTIC SHADOWS "
                 "to LOW and quit/restart for improved performance.";
    else if (g_appSettings.crowds >= 2)
        advice = "Save and exit this game and click on the SHOW OPTIONS (middle) icon on the menu. Set CROWDS to NORMAL "
                 "and quit/restart for improved performance.";
    if (!advice) return;
    const std::int32_t x = g_gameWidth - 420, y = 50;
    g_gui->drawImage("gfx//misc//blankframe.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(17);
    g_gui->drawTextBox(advice, x + 10, y + 55, x + 300, y + 200);
}

}  // namespace

void raceResultScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Result");
    const CurrentRaceLine ref = currentRaceLine();
    // Everything below reads through the race pointer, so without a current race the page ends
    // here with just its title and the way back.
    if (!ref.race) {
        addBackButtons(0);
        return;
    }
    const RaceDayRace& r = *ref.race;
    RacecourseView course{};
    GameFacade::getCourseView(course, ref.meeting->courseId, r.layout, 0);
    // The layout serves as an index into the going names, so it is held inside the array: a value
    // of -1 would read entry 0.
    const std::int32_t layout = std::clamp(r.layout, 0, kBlockLayoutEntries - 1);
    const char* going = ref.meeting->goingName[layout];
    char title[400], subtitle[700];
    std::snprintf(title, sizeof title, "(%s) %s %s (%s)", GameFacade::dateText(GameFacade::currentDay(), GameFacade::currentYear(), 0),
                  course.name,
                  GameFacade::offTimeText(ref.meetingNumber, ref.raceNumber, ref.meeting->timeSlotKind), going ? going : "");
    // Both texts come back in shared buffers: the title is kept before the tags are asked for.
    const char* titleText = GameFacade::raceBlockTitleText(&r, ref.meeting->courseId, nullptr, true);
    const std::string raceTitleKept = titleText ? titleText : "";
    const char* raceTitle = raceTitleKept.c_str();
    const char* tags = GameFacade::sexTagText(r.sexBytes[0], r.sexBytes[1], r.sexBytes[2], r.sexBytes[3], r.sexBytes[4],
                                              nullptr, false);
    const std::int32_t prize = todaysRacePrize(ref.meetingNumber, ref.raceNumber);
    std::snprintf(subtitle, sizeof subtitle, "%s  %s  (%s%i)", raceTitle ? raceTitle : "", tags ? tags : "",
                  GameFacade::currencySymbol(), prize);
    drawTitleWithSubtitle(subtitle, title);

    const std::int32_t notes = raceNoteCount();
    g_gui->addFramedPanel(kResultTabPanel, 2, 30, 280, g_gameWidth - 60, g_gameHeight - 300, nullptr, 255, true);
    g_gui->addPanelTab(kTabResults, "Results", 164, true);
    g_gui->addPanelTab(kTabSingles, "Single bets", 175, true);
    g_gui->addPanelTab(kTabMultiples, "Multiple bets", 175, true);
    if (notes != 0) g_gui->addPanelTab(kTabStewards, "Stewards", 160, true);
    g_gui->selectPanelTab(g_resultTab, kResultTabPanel);
    g_gui->addImageButton(kButtonResultContinue, g_gameWidth - 34, 2, 4, false, 0);
    drawPlacingsPanel(ref, notes);
    // One table is built per setup, the one for the selected tab; changing tabs always goes
    // through a rebuild.
    switch (g_resultTab) {
    case kTabResults: drawTodaysResultsTable(40, 320, 23, 0, 585); break;
    case kTabSingles: buildSingleBetResults(0, 0, ref); break;
    case kTabMultiples: buildMultipleBetResults(ref); break;
    case kTabStewards: buildStewardsTable(); break;
    default: break;
    }
    if (!g_fpsWarningOff) {
        // Both limits must be missed: 24 to 50 frames shows the button, while 24 to 60 counts as a
        // passing dip and does not. A race that holds 58 or more throughout switches the warning
        // off altogether.
        if (g_raceFpsMin < 30 && g_raceFpsMax < 55) g_gui->addImageButton(kButtonLowFramerate, g_gameWidth - 90, 2, 4, false, 0);
        if (g_raceFpsMin >= 58 && g_raceFpsMax >= 58) g_fpsWarningOff = true;
    }
    if (g_fpsAdvicePending) {
        drawPerformanceAdvice();
        g_fpsAdvicePending = false;
    }
    g_renderTarget.endIfActive();
}

ScreenId raceResultScreenHandle() {
    if (!g_gui) return kResultStay;
    // Done on every call before any input is looked at, so both sounds are stopped whichever way
    // the screen is left.
    g_gui->stopSound(kStopSoundA);
    g_gui->stopSound(kStopSoundB);
    const FrameInput& in = g_frameInput;
    // A click on the tab already shown is ignored, which spares a rebuild that would change
    // nothing.
    if (in.panelTab == kResultTabPanel && in.panelTabValue != 0 && in.panelTabValue != g_resultTab) {
        g_resultTab = in.panelTabValue;
        return kResultRebuild;
    }
    if (in.button == kButtonLowFramerate) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "Low framerate warning (%i fps). Restart the game and some turn video options off (from the OPTIONS "
                      "icon) until this message stops.",
                      g_raceFpsMin);
        g_gui->showMessage(buf, 10, 0, 0);
        // Set together before the rebuild: the first removes the button, the second has the advice
        // drawn on the rebuilt page.
        g_fpsWarningOff = true;
        g_fpsAdvicePending = true;
        return kResultRebuild;
    }
    if (in.button == kButtonResultContinue || in.key == kKeyBack) {
        // The check runs in every mode, but its answer counts outside the jockey career alone.
        // Without an installed check the way leads straight back to the racing screen.
        const bool feedback = g_jockeyFeedbackCheck != nullptr && g_jockeyFeedbackCheck();
        setScreen(!GameFacade::isJockeyCareerMode(GameFacade::gameMode()) && feedback ? kScreenJockeyFeedback : kScreenGoRacing);
        // The next screen has already been set through setScreen, so the return value asks for
        // nothing more.
        return kResultStay;
    }
    if (in.table == kTodaysResultsTable && in.column == kTodaysResultsLineColumn) {
        const std::int32_t card = todaysResultsCardOfRow(in.row);
        // A row without a form card gives 0 and falls through to the tests below instead of
        // opening an empty card.
        if (card != 0) {
            requestFormCard(nullptr, card);
            g_handOver.id = 0;
            return kScreenFormCard;
        }
    }
    if (in.button == kButtonResultFormbook || in.button == 349) {
        requestFormCard("*", -1);
        return kScreenFormCard;
    }
    if (in.button == kButtonResultStewards) {
        g_resultTab = kTabStewards;
        return kResultRebuild;
    }
    return kResultStay;
}
