// Screen 42: the owned-horses list. A horse clicked in the list is drawn into the panel and the
// runs table below it in place, so that the list keeps its sort and scroll position.
#include "screens/info/player_horses_screen.h"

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
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/owned_horse_entry_view.h"
#include "facade/views/run_view.h"
#include "screens/common/horse_pictures.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

// Chooses between the two facade lists. rowCount and readEntry both test it, so a row number is
// valid only for the list it was drawn from.
std::uint8_t g_playerOwnedOnly = 0;
// 1-based row of the last horse clicked, 0 when none is chosen.
std::int32_t g_ownedHorseRow = 0;

namespace {

// The click handler compares in.table with the list's id, so drawing and handling must use the
// same numbers.
constexpr std::int32_t kListTable = 1, kPanelTable = 2, kRunsTable = 3;
constexpr std::int32_t kOwnedOnlyBullet = 1, kBulletPicture = 5;
constexpr std::int32_t kButtonRaceTable = 100;
constexpr std::int32_t kNameColumn = 4;
constexpr std::int32_t kLabelFont = 16, kValueFont = 17;
constexpr std::int32_t kLineStep = 16;
constexpr std::int32_t kMaxRuns = 200;

// Room beyond the 768 high base layout. It is negative on lower screens: at 720 it is -48, which
// moves the lower panels up.
std::int32_t extraHeight() { return g_gameHeight - 768; }
// The 1280x720 layout and the larger ones move the lower panels right.
bool largerLayout() { return g_gameWidth > 1024; }
// Any toggle value other than 1 counts as code 0, so the result can index the two-entry figures
// per code.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }

std::int32_t rowCount(std::int32_t code) {
    return g_playerOwnedOnly != 0 ? GameFacade::ownedListSizeAlt(code) : GameFacade::ownedListSize(code);
}

// n is 1-based and runs up to rowCount for the same code and filter.
OwnedHorseEntryView readEntry(std::int32_t n, std::int32_t code) {
    OwnedHorseEntryView e{};
    if (g_playerOwnedOnly != 0) GameFacade::getOwnedHorseEntryAlt(e, n, code);
    else GameFacade::getOwnedHorseEntry(e, n, code);
    return e;
}

// Joins the values with slashes: {3, 1, 0} gives "3/1/0", and an empty list gives an empty string.
std::string slashed(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) out += (out.empty() ? "" : "/") + std::to_string(v);
    return out;
}

std::string gradedWins(const HorseView& h) {
    return slashed({h.seasonCounters[2][0], h.seasonCounters[2][1], h.seasonCounters[2][2]});
}

// Columns 1 to 11 are what the player reads; 12 to 15 are zero-width columns with plain numbers
// for the sort.
void fillListRow(std::int32_t k, const OwnedHorseEntryView& e, std::int32_t code) {
    const HorseView& h = e.horse;
    g_gui->setTableCellNumber(k, 1, k);
    g_gui->setTableCellText(k, 2, e.firstText);
    // A year of 0 is unknown and leaves only the region icon in the cell.
    if (e.calendarYear != 0) g_gui->setTableCellNumber(k, 3, e.calendarYear);
    betcells::icon(279 + h.region, k, 3);
    g_gui->setTableCellText(k, kNameColumn, h.name ? h.name : "");
    if (h.canJump != 0) betcells::icon(314, k, kNameColumn);
    g_gui->setTableCellText(k, 5, e.secondText);
    g_gui->setTableCellText(k, 6, h.sexText ? h.sexText : "");
    g_gui->setTableCellText(k, 7, slashed({h.wins[code], h.runs[code]}).c_str());
    g_gui->setTableCellText(k, 8, betcells::money(h.prizeMoney[code]).c_str());
    // Graded wins are filled for code 0 only; for code 1 the column has zero width.
    if (code == 0) g_gui->setTableCellText(k, 9, gradedWins(h).c_str());
    g_gui->setTableCellText(k, 10, GameFacade::numberOrDashText(h.officialRating[code]));
    if (e.hasStatus != 0) g_gui->setTableCellText(k, 11, guiTextOr(731 + e.status, ""));
    // Column 7 sorts by this number, since as text "10/12" would come before "2/5".
    g_gui->setTableCellNumber(k, 12, h.wins[code]);
    // Packs the three counts into one number so that the first outweighs the second and the second
    // the third: 2/1/3 becomes 20103. The order holds while the second and third counts stay below
    // 100.
    g_gui->setTableCellNumber(k, 13, h.seasonCounters[2][0] * 10000 + h.seasonCounters[2][1] * 100 + h.seasonCounters[2][2]);
    // Negative ratings become 0, so they sort together with a rating of 0.
    g_gui->setTableCellNumber(k, 14, std::max(0, h.officialRating[code]));
    g_gui->setTableCellNumber(k, 15, e.status);
}

void drawPlayerHorsesTable(std::int32_t code) {
    const std::int32_t layout = g_gui->screenClass();
    // On a 768 high screen the height of 312 ends the list at 462, just above the owned-only
    // bullet at 475 and the lower panels at 519. A taller list has to respect those positions.
    const std::int32_t height = layout == 1 ? 260 : layout == 2 ? 572 : 312;
    const std::int32_t rows = rowCount(code);
    const bool jumps = code == 1;
    g_gui->addTable(kListTable, 2, 1, 7, 150, 960, height, rows, 15, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    // A width of 0 also makes the column invisible, through the flag passed to defineTableColumn.
    // The four sort columns depend on this.
    const std::int32_t widths[15] = {35, 80, 70, 190, 150, 70, 80, 90, jumps ? 0 : 70, 55, 70, 0, 0, 0, 0};
    // Won/run, graded wins, rating and status sort by their plain numbers.
    const std::int32_t sortBy[15] = {0, 0, 0, 0, 0, 0, 12, 0, 13, 14, 15, 0, 0, 0, 0};
    // Text number 1 stands for no shared text, so the fallback is used as it is; this also leaves
    // the money column and the sort columns without a header.
    const std::int32_t headers[15] = {216, 206, 250, 41, 186, 205, 196, 1, jumps ? 1 : 197, 200, 202, 1, 1, 1, 1};
    const char* fallbacks[15] = {"No", "Form", "Foaled", "Horse", "Owner", "Sex", "Won/Run", "", "Grp",
                                 "Rating", "Status", "", "", "", ""};
    for (std::int32_t c = 1; c <= 15; ++c) {
        // Only the name column reacts to the mouse, matching the one column the handler accepts.
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, c == kNameColumn, true, 0, sortBy[c - 1], true,
                                 widths[c - 1] > 0, 0, 0, 0);
        // Header 41 of the shared texts names the silks elsewhere; this list's fourth column is the horse.
        const char* header = headers[c - 1] == 1 || headers[c - 1] == 41 ? fallbacks[c - 1]
                                                                         : guiTextOr(headers[c - 1], fallbacks[c - 1]);
        g_gui->setTableCellText(0, c, header, kListTable);
    }
    g_gui->setTableCaption(guiTextOr(630, "Horses"), 0, false);
    for (std::int32_t k = 1; k <= rows; ++k) fillListRow(k, readEntry(k, code), code);
    g_gui->drawTable(kListTable);
}

// Values are cut to the panel's width: the preference text can run to a sentence.
void drawLine(const char* label, const std::string& value, std::int32_t x, std::int32_t y) {
    constexpr std::size_t kValueChars = 19;
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(label, x + 123, y);
    g_gui->setFont(kValueFont);
    // A value over 19 characters keeps its first 16 and gains three dots, so it is again 19 long;
    // one of exactly 19 is shown whole.
    const std::string shown = value.size() > kValueChars ? value.substr(0, kValueChars - 3) + "..." : value;
    g_gui->drawTextAt(shown.c_str(), x + 215, y);
}

// Draws over the finished page without a rebuild, so the caller has to end the offscreen drawing
// afterwards.
void drawOwnedHorseDetails(const OwnedHorseEntryView& e, std::int32_t code) {
    const HorseView& h = e.horse;
    const std::int32_t x = largerLayout() ? 836 : 636;
    const std::int32_t y = 519 + extraHeight();
    // The table has no rows and serves as a frame, with the horse's name as its caption.
    g_gui->addTable(kPanelTable, 2, 1, x, y, 385, 230, 0, 1, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->defineTableColumn(1, 385, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(h.name ? h.name : "", 0, false);
    g_gui->drawTable(kPanelTable);
    g_gui->beginOffscreen();
    drawHorsePortraitSmall(h, x + 3, y + 3, 255, 0.5f, HorsePortraitMarks{});
    g_gui->beginOffscreen();
    std::int32_t line = y + 3;
    // Moves down only for lines really drawn, so a missing build or note leaves no gap. All eight
    // lines start between y + 3 and y + 115, which keeps them above the breeding heading at y +
    // 131; a ninth would run into it.
    const auto next = [&](const char* label, const std::string& value) {
        drawLine(label, value, x, line);
        line += kLineStep;
    };
    next("Rating:", GameFacade::numberOrDashText(h.officialRating[code]));
    if (h.buildText != nullptr && *h.buildText != '\0') next("Build:", h.buildText);
    next("Preference:", code == 0 ? h.flatTripText : h.jumpsTripText);
    if (h.traitTexts[0] != nullptr && *h.traitTexts[0] != '\0') next(guiTextOr(285, "Notes:"), h.traitTexts[0]);
    next("Colouring:", h.colourText ? h.colourText : "");
    next(guiTextOr(631, "Owner:"), e.secondText);
    next(guiTextOr(632, "Age:"), std::to_string(h.age));
    next(guiTextOr(633, "Foaled:"), e.calendarYear != 0 ? std::to_string(e.calendarYear) : "");
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt("Breeding indicator:", x + 3, y + 131);
    // The sire's id decides for both parents: without it the names are left out and only the
    // indicator is shown.
    const bool sireKnown = h.sireId != 0;
    const char* indicator = h.breedingText ? h.breedingText : "";
    const std::string text = sireKnown ? "(" + std::string(h.sireName ? h.sireName : "") + "/" +
                                             (h.damName ? h.damName : "") + ") " + indicator
                                       : std::string(indicator);
    g_gui->setFont(kValueFont);
    g_gui->drawTextBox(text.c_str(), x + 3, y + 147, x + 378, y + 227);
    // The button depends on g_handOver.id being 0, which the click handler sets just before it
    // calls this function.
    if (sireKnown && h.breedingFlag != 0 && g_handOver.id == 0)
        g_gui->addImageButton(kButtonRaceTable, x + 340, y + 131, 4, false, 0);
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(guiTextOr(281, "Graded wins:"), x + 3, y + 195);
    if (code == 0) {
        g_gui->setFont(kValueFont);
        g_gui->drawTextAt(gradedWins(h).c_str(), x + 123, y + 195);
    }
}

// The runs are collected before the table is added, because addTable needs the row count.
void drawOwnedHorseRuns(const OwnedHorseEntryView& e) {
    std::vector<RunView> runs;
    for (std::int32_t k = 1; k <= kMaxRuns; ++k) {
        RunView v{};
        // The first run that can't be read ends the history; kMaxRuns limits the loop to 200
        // reads.
        if (!GameFacade::getHorseRunView(v, e.runHistoryKey, k)) break;
        runs.push_back(v);
    }
    const bool larger = largerLayout();
    g_gui->addTable(kRunsTable, 2, 1, 10, 519 + extraHeight(), larger ? 815 : 615, 238, static_cast<std::int32_t>(runs.size()),
                    5, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // The date is wider than the race name needs so that day, month and year fit.
    betcells::defineColumns({120, larger ? 370 : 170, 150, 100, 60}, {}, true);
    g_gui->setTableCaption(guiTextOr(227, "Past runs"), 0, false);
    betcells::setHeaders(kRunsTable, {293, 297, 441, 443, 211}, {"Date", "Race", "Result", "Course", "Prize"});
    // Data rows start at 1, since row 0 holds the headers.
    std::int32_t k = 1;
    for (const RunView& v : runs) {
        g_gui->setTableCellText(k, 1, v.dateText);
        const char* distance = GameFacade::distanceText(static_cast<float>(v.distance));
        g_gui->setTableCellText(k, 2, (std::string(distance ? distance : "") + " " + v.title).c_str());
        // The run history holds the horse's wins; older records may lack the field size.
        const std::int32_t ran = v.entryValues[0];
        g_gui->setTableCellText(k, 3, ran > 0 ? ("1st, " + std::to_string(ran) + " ran.").c_str() : "1st");
        g_gui->setTableCellText(k, 4, GameFacade::courseName(v.course));
        // A going of 0 has no icon; going 1 uses icon 1110.
        if (v.going != 0) betcells::icon(1109 + v.going, k, 4);
        g_gui->setTableCellText(k, 5, betcells::money(v.raceValue).c_str());
        ++k;
    }
    g_gui->drawTable(kRunsTable);
}

}  // namespace

// Nothing is cleared here: the chosen row is reset at each setup, and the owned-only filter keeps
// its value.
void resetPlayerHorsesView() {}

// The code toggle is added before viewCode is read for the list. The lower panels are left out,
// since they are drawn only after a click.
void playerHorsesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle(g_playerOwnedOnly != 0 ? "(Player horses only)" : nullptr, guiTextOr(629, "Player horses"));
    addHelpButton();
    addBackButtons(topOffset());
    addCodeToggle(0, 0, true);
    // A rebuilt list shows no chosen horse until one is clicked again.
    g_ownedHorseRow = 0;
    drawPlayerHorsesTable(viewCode());
    const std::int32_t x = g_gameWidth == 1280 && g_gameHeight == 720 ? 1020 : 259;
    g_gui->addBullet(kBulletPicture, kOwnedOnlyBullet, 0, 255, x, 475 + extraHeight(), 4, false,
                     "Player owned horses only", 1, 0, 0, kLabelFont, kLabelFont, 0, 0, 0);
    // The bullet is created anew at each setup, so it has to be set from the flag to show which
    // list is on view.
    g_gui->setBulletSelected(kOwnedOnlyBullet, g_playerOwnedOnly != 0);
    g_renderTarget.endIfActive();
}

// A code change is dealt with first, because the rows on screen belong to the old code. A click on
// a horse then draws in place and stays, while the other actions leave or redraw the page.
ScreenId playerHorsesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (selectCodeToggle()) return kResultRebuild;
    const std::int32_t code = viewCode();
    // The row is checked against the same list and code that readEntry uses next.
    if (in.table == kListTable && in.column == kNameColumn && in.row >= 1 && in.row <= rowCount(code)) {
        g_gui->beginOffscreen();
        g_ownedHorseRow = in.row;
        const OwnedHorseEntryView e = readEntry(in.row, code);
        // Keeps the horse on view beyond this frame, after the local entry is gone.
        g_horseView = e.horse;
        // Must come before the details are drawn, as the race table button appears only when this
        // is 0.
        g_handOver.id = 0;
        drawOwnedHorseDetails(e, code);
        drawOwnedHorseRuns(e);
        g_renderTarget.endIfActive();
        return kResultStay;
    }
    // Clicks in the other tables, or in other columns of the list, end here without reaching the
    // bullet and button checks.
    if (in.table != 0) return kResultStay;
    // The click may arrive in either field. It only tells that the bullet was used; the new state
    // is then read from the bullet itself.
    const std::int32_t clicked = in.bullet != 0 ? in.bullet : in.bulletAgain;
    if (clicked == kOwnedOnlyBullet) {
        g_playerOwnedOnly = g_gui->isBulletSelected(kOwnedOnlyBullet) ? 1 : 0;
        return kScreenPlayerHorses;
    }
    // Only drawOwnedHorseDetails adds this button, so g_horseView already holds the horse shown
    // beside it.
    if (in.button == kButtonRaceTable) {
        g_handOver.id = 0;
        g_specialRaceKind = 1;
        return kScreenHorseRaceTable;
    }
    return kResultStay;
}
