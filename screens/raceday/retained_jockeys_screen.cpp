// Screen 24: the available claiming apprentices (table 1), the stable's apprentice and retained
// jockey with the autobook option (table 2) and the jockeys that can be retained (table 3), all
// for the code of the toggle. Rows keep their list position, so a click maps back whatever the
// sort; the jockey chosen in table 1 or 3 is summed up under the tables with the buttons that
// apply to it.
#include "screens/raceday/retained_jockeys_screen.h"

#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"

// The id of the jockey summed up under the tables, from either list, or 0 for none. It survives
// rebuilds and is cleared after a successful hire or retainer and by the view reset.
std::int32_t g_selectedJockey = 0;
// The first visible row of the retainable jockeys' table. The handler saves it on each pass and
// the setup restores it, so a rebuild does not throw the list back to the top.
std::int32_t g_jockeyListScroll = 0;

namespace {

using namespace betcells;

constexpr std::int32_t kTopJockeyIcon = 230;
constexpr std::uint32_t kLinkColour = 0xFFFAFA00, kOwnColour = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr std::int32_t kNoteFont = 12, kPaperNoteFont = 17, kEmptyFont = 49;
constexpr std::int32_t kBulletFont = 10, kBulletHoverFont = 11;
constexpr std::int32_t kLineHeight = 20;
// Dark enough under the panel's light texts.
constexpr std::int32_t kPanelAlpha = 190;
// The jockey-table sort key of each player: the second of the two ints the day keeps per player.
constexpr std::size_t kSortKeyOffset = 4;

// Reduces the toggle to 0 or 1, whatever else it holds, because the result is used as an offset
// into the counters of a jockey.
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }
std::int32_t layout() { return g_gui->screenClass(); }
// Button positions are written for a height of 768 and move down by the surplus: at 1080 this is
// 312, so a button at 692 lands at 1004.
std::int32_t extraHeight() { return g_gameHeight - 768; }
// The right-hand table moves over with the wide layouts' extra width.
std::int32_t listShift() { return layout() != 0 ? g_headerOffset / 2 - 10 : 0; }
// Must stay below both upper tables, which start at 160. Their lower edges reach 400 in layout 1,
// 736 in layout 2 and 448 otherwise, against 420, 760 and 460 here, so a change of table height
// has to be checked against these values.
std::int32_t panelY() { return layout() == 1 ? 420 : layout() == 2 ? 760 : 460; }

// Each player has eight bytes and this screen uses the second four: player 1 is at the base plus
// 4, player 3 at the base plus 20. Players count from 1; a 0 would wrap in the unsigned
// arithmetic.
std::size_t sortKeySlot() {
    return daysettings::kDeclarationSortKeys + 8 * static_cast<std::size_t>(currentPlayer() - 1) + kSortKeyOffset;
}

// The view is emptied first, so one used again in a loop cannot carry over the previous jockey's
// data. An id of 0 means nobody and is refused without a lookup.
bool jockeyView(JockeyView& out, std::int32_t id) {
    out = JockeyView{};
    return id != 0 && GameFacade::getJockeyView(out, id);
}

std::string claimName(const JockeyView& j) { return jockeyClaimText(j, 0, code()); }

// The top-jockey mark of a jockey's own code.
void topJockeyMark(const JockeyView& j, std::int32_t row, std::int32_t column) {
    if (j.id != 0 && j.id == GameFacade::topJockeyId(j.isFlatJockey ? 0 : 1, false)) icon(kTopJockeyIcon, row, column);
}

std::string record(const JockeyView& j) {
    const std::int32_t c = code();
    // The counters are laid out by code: rides at 4 and 5, wins at 8 and 9. For code 1 a jockey
    // with 12 wins from 96 rides starts with "12/96", followed by the percentage.
    const std::int32_t wins = j.perCodeCounters[8 + c], rides = j.perCodeCounters[4 + c];
    return std::to_string(wins) + "/" + std::to_string(rides) + " (" + GameFacade::percentText(rides, wins) + ")";
}

TrainerView playerTrainerView() {
    // Starts out empty, so without a filled view both jockey ids stay 0 and the callers treat the
    // stable as having neither an apprentice nor a retained jockey.
    TrainerView t{};
    GameFacade::getPlayerView(&t, nullptr, currentPlayer());
    return t;
}

// The trainer a jockey rides for: the one he is attached to, else the one retaining him.
std::int32_t linkedTrainer(std::int32_t jockeyId) {
    JockeyView j{};
    if (!jockeyView(j, jockeyId)) return 0;
    return j.attachedTrainerId != 0 ? j.attachedTrainerId : j.retainingTrainerId;
}

// Shows the two jockeys of the stable and turns on the matching Fire buttons, so addButtons must
// have run before it.
void drawRetainerPanel() {
    const std::int32_t y = panelY();
    const TrainerView trainer = playerTrainerView();
    g_gui->drawImage("gfx//misc//hireapprentice.png", kPanelAlpha, 11, y, 0, 255, 255, 255, nullptr, false);
    g_gui->addTable(kRetainerTable, 2, 1, 21, y + 5, 900, 40, 1, 4, rowHeight(), 0, false, 0, 0, 255, 0, 0, false, 0);
    const std::int32_t widths[4] = {180, 200, 100, 200};
    JockeyView apprentice{}, retained{};
    const bool hasApprentice = jockeyView(apprentice, trainer.claimingJockeyId);
    const bool hasRetained = jockeyView(retained, trainer.firstJockeyId);
    for (std::int32_t c = 1; c <= 4; ++c) {
        // A cell becomes a link just when a jockey stands in it; "No apprentice" and "None" stay
        // plain.
        const bool link = (c == kRetainerApprenticeColumn && hasApprentice) || (c == kRetainerJockeyColumn && hasRetained);
        g_gui->defineTableColumn(c, widths[c - 1], link ? kLinkColour : kWhite, link, false, 0, 0, true, true, 0, 0, 0);
    }
    g_gui->setTableCellText(1, 1, guiTextOr(457, "Apprentice:"));
    g_gui->setTableCellText(1, 3, "Retainer:");
    g_gui->setTableCellText(1, kRetainerApprenticeColumn,
                            hasApprentice ? claimName(apprentice).c_str() : guiTextOr(458, "No apprentice"));
    g_gui->setTableCellText(1, kRetainerJockeyColumn, hasRetained ? claimName(retained).c_str() : "None");
    if (hasApprentice) {
        topJockeyMark(apprentice, 1, kRetainerApprenticeColumn);
        g_gui->setButtonState(kButtonFireApprentice, 4);
    }
    g_gui->drawTable(kRetainerTable);
    if (hasRetained) {
        // The Fire button and the autobook option exist for a retained jockey alone, which is why
        // the handler asks whether the bullet is there before it reads it.
        topJockeyMark(retained, 1, kRetainerJockeyColumn);
        g_gui->setButtonState(kButtonFireJockey, 4);
        g_gui->addBullet(5, kAutobookBullet, 0, 255, 411, y + 34, 4, false,
                         "Autobook retainer for horses (on entry) if possible.", 1, 0, 0, kBulletFont, kBulletHoverFont, 0, 0,
                         0);
        // The mark has to be loaded from the stored setting here, because the handler writes the
        // bullet's state back on each pass and would otherwise overwrite the player's choice.
        g_gui->setBulletSelected(kAutobookBullet, GameFacade::autobookRetainer(currentPlayer()) != 0);
    } else {
        // Drawing the panel without a retained jockey also switches the stored option off, so the
        // next jockey retained starts without automatic booking.
        GameFacade::setAutobookRetainer(currentPlayer(), 0);
    }
}

// Five lines, 20 pixels apart. The fourth names the trainer he is linked to and stays blank if
// there is none, so the fee keeps its place at y + 80.
void drawSelectedJockey(const JockeyView& j, std::int32_t x, std::int32_t y) {
    g_gui->setFont(kNoteFont);
    std::string title = claimName(j);
    // The region is added for a jockey from outside the home region, and just when it has a name.
    if (j.regionName && j.region != GameFacade::homeRegion()) title += std::string(" (") + j.regionName + ")";
    g_gui->drawTextAt(title.c_str(), x, y);
    const std::string weight = std::string("Riding weight: ") + GameFacade::weightText(j.weightValue, false);
    g_gui->drawTextAt(weight.c_str(), x, y + kLineHeight);
    const std::string wins = std::string("Winners/rides: ") + record(j);
    g_gui->drawTextAt(wins.c_str(), x, y + 2 * kLineHeight);
    const std::string link = retainerText(j, code());
    if (!link.empty()) g_gui->drawTextAt(link.c_str(), x, y + 3 * kLineHeight);
    g_gui->drawTextAt(guiTextOr(453, "Apprentice fee:"), x, y + 4 * kLineHeight);
    g_gui->drawTextAt(money(GameFacade::apprenticeFee()).c_str(), x + 150, y + 4 * kLineHeight);
}

// Row n shows entry n - 1 of the list. findListedApprentice asks for the same list again to turn a
// click back into a jockey, so both must use the same code and order.
void fillApprenticeTable() {
    const std::vector<int> apprentices = GameFacade::availableApprentices(code());
    const auto rows = static_cast<std::int32_t>(apprentices.size());
    const std::int32_t height = layout() == 1 ? 230 : layout() == 2 ? 576 : 288;
    g_gui->addTable(kApprenticeTable, 2, 1, 12, 160, 475, height, rows, 4, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption(guiTextOr(452, "Claiming apprentices"), 0, false);
    defineColumns({130, 75, 120, 150}, {kJockeyNameColumn, kApprenticeTrainerColumn}, false);
    setHeaders(kApprenticeTable, {449, 192, 450, 451}, {"Apprentice", "Weight", "Winners", "Attached to"});
    for (std::int32_t row = 1; row <= rows; ++row) {
        JockeyView j{};
        // A jockey who cannot be read leaves his row blank; closing the gap would shift the later
        // rows away from their list positions.
        if (!jockeyView(j, apprentices[static_cast<std::size_t>(row) - 1])) continue;
        g_gui->setTableCellText(row, 1, claimName(j).c_str());
        topJockeyMark(j, row, 1);
        g_gui->setTableCellText(row, 2, GameFacade::weightText(j.weightValue, true));
        g_gui->setTableCellText(row, 3, record(j).c_str());
        const std::string link = retainerText(j, code());
        if (!link.empty()) g_gui->setTableCellText(row, 4, link.c_str());
    }
    g_gui->drawTable(kApprenticeTable);
}

// The selected jockey's summary, the buttons that apply to it and the notes on why not.
void drawSelection() {
    JockeyView j{};
    // Ends here when nobody is chosen or the kept id no longer yields a jockey, and the buttons
    // stay as drawRetainerPanel left them.
    if (!jockeyView(j, g_selectedJockey)) return;
    drawSelectedJockey(j, 30, panelY() + 64);
    const TrainerView trainer = playerTrainerView();
    // Claiming is tested first, so a jockey who can still claim is offered for hire and not as a
    // retained jockey. After that a free jockey can be retained and one retained by this stable
    // can be fired; one retained elsewhere turns no button on.
    const bool claiming = GameFacade::canClaim(g_selectedJockey, code());
    if (claiming) g_gui->setButtonState(kButtonHireApprentice, 4);
    else if (j.retainingTrainerId == 0) g_gui->setButtonState(kButtonRetainJockey, 4);
    else if (j.retainingTrainerId == trainer.id) g_gui->setButtonState(kButtonFireJockey, 4);
    std::string notes;
    // Being attached to another yard outranks the note on replacing an apprentice. The second note
    // is left out when the chosen jockey is himself the stable's present apprentice.
    if (j.attachedTrainerId != 0 && j.attachedTrainerId != trainer.id)
        notes = guiTextOr(454, "This jockey is attached to a trainer; he cannot be taken on while he rides for that yard.");
    else if (claiming && trainer.claimingJockeyId != 0 && trainer.claimingJockeyId != j.id)
        notes = guiTextOr(455, "Your stable already has an apprentice: hiring this one lets the present one go.");
    if (!notes.empty()) {
        // Under the dark panel, on the screen's paper.
        g_gui->setFont(kPaperNoteFont);
        g_gui->drawTextBox(notes.c_str(), 10, panelY() + 240, 694 + listShift(), g_gameHeight);
    }
}

void fillRetainableJockeysTable() {
    const std::vector<int> jockeys = GameFacade::retainableJockeys(code());
    const auto rows = static_cast<std::int32_t>(jockeys.size());
    const std::int32_t height = layout() == 1 ? 240 : layout() == 2 ? 576 : 288;
    g_gui->addTable(kRetainableTable, 2, 1, 500 + listShift(), 160, layout() != 0 ? 580 : 510, height, rows, 9,
                    rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption(("Jockeys (" + std::to_string(rows) + ")").c_str(), 0, false);
    // Five shown columns inside the table's width, the link to a trainer cut to what is left.
    const std::int32_t wide = layout() != 0 ? 10 : 0;
    // The shown columns add up to 503 of the table's 510 pixels, or 573 of 580 in the wide
    // layouts. Widening one means taking the pixels from another.
    const std::int32_t widths[9] = {120 + wide, 58 + wide, 0, 75 + wide, 150 + wide, 100 + 3 * wide, 0, 0, 0};
    // Weight, rides and winners sort by their plain numbers in the hidden columns.
    const std::int32_t sortBy[9] = {0, 7, 8, 9, 0, 0, 0, 0, 0};
    for (std::int32_t c = 1; c <= 9; ++c) {
        const bool sortable = c == 1 || c == 2 || c == 4 || c == 5;
        const bool hover = c == kJockeyNameColumn || c == kRetainableTrainerColumn;
        g_gui->defineTableColumn(c, widths[c - 1], kWhite, hover, sortable, 0, sortBy[c - 1], true, widths[c - 1] > 0, 0, 0, 0);
    }
    setHeaders(kRetainableTable, {193, 192, 1, 196, 214, 579, 1, 1, 1},
               {"Jockey", "Weight", "", "Winners", "Fees", "Rides for", "", "", ""});
    const std::int32_t player = GameFacade::playerTrainerId(currentPlayer());
    // Once a course is loaded its region decides who counts as a visitor, otherwise the home
    // region does. A jockey from elsewhere has his region's name put after his own.
    const std::int32_t courseRegion = g_courseView.region != 0 ? g_courseView.region : GameFacade::homeRegion();
    for (std::int32_t row = 1; row <= rows; ++row) {
        JockeyView j{};
        if (!jockeyView(j, jockeys[static_cast<std::size_t>(row) - 1])) continue;
        std::string name = "  " + claimName(j);
        if (j.region != courseRegion && j.regionName) name += std::string(" ") + j.regionName;
        g_gui->setTableCellText(row, 1, name.c_str());
        topJockeyMark(j, row, 1);
        // The test for 0 is needed because a jockey attached to nobody also carries 0, and would
        // be coloured as the player's own if the player had no trainer id.
        if (player != 0 && j.attachedTrainerId == player) g_gui->setTableCellColour(row, 1, kOwnColour);
        g_gui->setTableCellText(row, 2, GameFacade::weightText(j.weightValue, true));
        g_gui->setTableCellText(row, 4, record(j).c_str());
        g_gui->setTableCellText(row, 5, (money(j.jockeyValueB) + " + " + money(j.jockeyValueA) + " (pw)").c_str());
        const std::string link = retainerText(j, code());
        if (!link.empty()) g_gui->setTableCellText(row, 6, link.c_str());
        // These three cells are not shown; they feed the sorting and must hold the same values as
        // the texts beside them.
        g_gui->setTableCellNumber(row, 7, j.weightValue);
        g_gui->setTableCellNumber(row, 8, j.perCodeCounters[4 + code()]);
        g_gui->setTableCellNumber(row, 9, j.perCodeCounters[8 + code()]);
    }
    g_gui->drawTable(kRetainableTable);
    // Put back after the rows are filled. A key of 0 means that no sort was saved and leaves the
    // table in list order.
    const std::int32_t key = g_generalSettings.getInt(sortKeySlot());
    if (key != 0) g_gui->setTableSortKey(key);
}

// The jockey of a row of table 3, in list order.
std::int32_t listedJockey(std::int32_t row) {
    // The list is fetched anew for each click, so the row must be a list position and not a place
    // on the sorted display. A row outside the list gives 0, which the caller ignores.
    const std::vector<int> jockeys = GameFacade::retainableJockeys(code());
    return row >= 1 && row <= static_cast<std::int32_t>(jockeys.size()) ? jockeys[static_cast<std::size_t>(row) - 1] : 0;
}

// A click on a jockey's row of table 1 or 3: the name chooses him, the trainer link opens the
// trainer he rides for.
ScreenId jockeyRowClick(std::int32_t jockey, std::int32_t column, std::int32_t trainerColumn) {
    // Shared by both jockey tables; the trainer column is passed in because it differs between
    // them.
    if (jockey == 0) return kResultStay;
    if (column == kJockeyNameColumn) {
        g_selectedJockey = jockey;
        return kResultRebuild;
    }
    // The assignment inside the test runs just for a click in the trainer column. A jockey without
    // a trainer yields 0, and the screen stays.
    if (column == trainerColumn && (g_handOver.id = linkedTrainer(jockey)) != 0) return kScreenTrainerData;
    return kResultStay;
}

void addButtons() {
    struct Button {
        std::int32_t id;
        const char* label;
        std::int32_t x, y;
    };
    const Button buttons[4] = {{kButtonRetainJockey, "Retain Jockey", 861, 692},
                               {kButtonHireApprentice, "Hire Apprentice", 861, 728},
                               {kButtonFireJockey, "Fire Jockey", 703, 692},
                               {kButtonFireApprentice, "Fire Apprentice", 703, 728}};
    for (const Button& b : buttons) {
        // Each button begins in state 1, and the panel and selection code raise those that apply
        // to state 4. Running this after them would put all four back to 1.
        g_gui->addTextButton(b.id, b.x + listShift(), b.y + extraHeight(), 150, b.label);
        g_gui->setButtonState(b.id, 1);
    }
}

void drawClaimsNote() {
    const std::int32_t y = panelY() + 54;
    const std::int32_t x = 457 + listShift();
    g_gui->drawImage("gfx//misc//appclaims.png", 150, x, y, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(kNoteFont);
    // Fixed wording for the player. The claims beside the names come from jockeyClaimText, so
    // editing these lines does not alter them.
    g_gui->drawTextAt(guiTextOr(445, "Apprentice claims:"), x + 10, y + 4);
    g_gui->drawTextAt(guiTextOr(446, "7lb until 20 winners"), x + 20, y + 30);
    g_gui->drawTextAt(guiTextOr(447, "5lb until 50 winners"), x + 20, y + 50);
    g_gui->drawTextAt(guiTextOr(448, "3lb until 95 winners"), x + 20, y + 70);
}

}  // namespace

std::int32_t findListedApprentice(std::int32_t row) {
    const std::vector<int> apprentices = GameFacade::availableApprentices(code());
    return row >= 1 && row <= static_cast<std::int32_t>(apprentices.size()) ? apprentices[static_cast<std::size_t>(row) - 1]
                                                                          : 0;
}

// The saved sort order is not touched, since it lives in the general settings for each player.
void resetRetainedJockeysView() {
    g_selectedJockey = 0;
    g_jockeyListScroll = 0;
}

void retainedJockeysScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, true, false, 0);
    addHelpButton();
    addCodeToggle(0, 0, false);
    drawTitleWithSubtitle("", "Apprentice and Retained Jockeys");
    // Comes before the panel and the selection, which both change the state of buttons that must
    // already exist.
    addButtons();
    drawRetainerPanel();
    fillApprenticeTable();
    // The message is placed inside the area of the apprentice table, so it has to follow the
    // drawing of that table.
    if (GameFacade::availableApprentices(code()).empty()) {
        g_gui->setFont(kEmptyFont);
        g_gui->drawTextAt(guiTextOr(456, "No claiming apprentices are looking for a yard."), 21, 200);
    }
    drawSelection();
    fillRetainableJockeysTable();
    // Needs the finished table, as a first row can be restored only once the rows are there.
    restoreFirstRow(kRetainableTable, g_jockeyListScroll);
    drawClaimsNote();
    addBackButtons(0);
    g_renderTarget.endIfActive();
}

ScreenId retainedJockeysScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    const std::int32_t player = currentPlayer();
    // The option is saved on each pass, before any button is handled, so a tick made just before
    // leaving is not lost.
    if (g_gui->hasBullet(kAutobookBullet))
        GameFacade::setAutobookRetainer(player, g_gui->isBulletSelected(kAutobookBullet) ? 1 : 0);
    if (g_gui->hasTable(kRetainableTable)) {
        // Position and sort key are read while the table still exists; any of the rebuilds below
        // would otherwise lose them.
        g_jockeyListScroll = g_gui->tableFirstVisibleRow(kRetainableTable);
        g_generalSettings.setInt(sortKeySlot(), g_gui->tableSortKey(kRetainableTable));
    }
    // Both lists and the counters depend on the code, so a switch is stored and the page rebuilt
    // before clicks are interpreted against the new lists.
    if (selectCodeToggle()) {
        g_generalSettings.setInt(daysettings::kViewCode, g_codeToggle);
        return kResultRebuild;
    }
    switch (in.button) {
    case kButtonFireApprentice:
        GameFacade::releaseClaimingJockey(player);
        return kResultRebuild;
    case kButtonFireJockey:
        GameFacade::fireRetainedJockey(player);
        return kResultRebuild;
    case kButtonHireApprentice:
    case kButtonRetainJockey: {
        const char* refusal = in.button == kButtonHireApprentice ? GameFacade::hireApprentice(player, g_selectedJockey)
                                                                 : GameFacade::retainJockey(player, g_selectedJockey);
        // A null answer means success. A refusal is shown as a message and keeps the selection,
        // while success clears it, since the buttons for that jockey no longer fit.
        if (refusal != nullptr) {
            message(refusal);
            return kResultStay;
        }
        g_selectedJockey = 0;
        return kResultRebuild;
    }
    default:
        break;
    }
    // Rows of the list start at 1, so clicks that report row 0 or less are left out here and for
    // the other two tables.
    if (in.table == kApprenticeTable && in.row >= 1)
        return jockeyRowClick(findListedApprentice(in.row), in.column, kApprenticeTrainerColumn);
    if (in.table == kRetainableTable && in.row >= 1)
        return jockeyRowClick(listedJockey(in.row), in.column, kRetainableTrainerColumn);
    if (in.table == kRetainerTable && in.row >= 1) {
        const TrainerView trainer = playerTrainerView();
        const std::int32_t jockey = in.column == kRetainerApprenticeColumn ? trainer.claimingJockeyId
                                    : in.column == kRetainerJockeyColumn  ? trainer.firstJockeyId
                                                                          : 0;
        // An empty place has id 0, as does a click on one of the label columns, and neither opens
        // the jockey page.
        if (jockey != 0) {
            g_handOver.id = jockey;
            return kScreenJockeyData;
        }
    }
    return kResultStay;
}
