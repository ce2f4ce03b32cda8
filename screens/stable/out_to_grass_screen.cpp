// Screen 56: the player's horses turned out to grass, with the stable's yard beside them; a horse
// comes back into training while the yard has room.
#include "screens/stable/out_to_grass_screen.h"

#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/stable_tabs.h"

using namespace outtograss;

namespace {

// Lists the current player's horses at grass and shows the training yard they can return to. Setup
// loads g_fieldTrainer and g_fieldStable and draws the yard from them; the handler reloads both
// before it acts, so its room check uses current numbers and not those last drawn. Rows and horses
// are tied by number alone: fieldHorseRef(k) supplies row k and later resolves a click on it. A
// successful return to training ends in a rebuild, so that the list is numbered afresh.
constexpr std::int32_t kInfoTable = 2;
constexpr std::int32_t kColumns = 7;
constexpr std::int32_t kBringBackIcon = 1100;
constexpr std::int32_t kSexIcon = 339;
constexpr std::int32_t kMessageSeconds = 3;
constexpr std::int32_t kPictureWidth = 300;

// Filled by refreshViews for the yard picture and the room check. The horse list does not depend
// on them: fieldHorseCount and fieldHorseRef fetch their own player view.
TrainerView g_fieldTrainer{};
StableView g_fieldStable{};

// Both views are cleared first so that a load that stops early does not leave the previous figures
// in place. The trainer comes first because the stable id is taken from it.
void refreshViews() {
    g_fieldTrainer = TrainerView{};
    g_fieldStable = StableView{};
    if (!GameFacade::gameRunning() || !GameFacade::getPlayerView(&g_fieldTrainer, nullptr, currentPlayer())) return;
    GameFacade::getStableView(g_fieldStable, g_fieldTrainer.stableId);
}

// Index into the per-code arrays: 1 for jumps, and 0 for flat with any other toggle value.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }

std::string money(std::int32_t value) {
    return std::string(GameFacade::currencySymbol()) + std::to_string(value);
}

// The entry index is the code, plus 2 for the season: 0 career flat, 1 career jumps, 2 season
// flat, 3 season jumps. Five runs with two wins give 5/2 ahead of the prize money.
std::string record(const HorseView& h, std::int32_t entry) {
    char text[64];
    std::snprintf(text, sizeof text, "%i/%i  %s", h.runs[entry], h.wins[entry], money(h.prizeMoney[entry]).c_str());
    return text;
}

void fillRow(std::int32_t row, const HorseView& h) {
    const std::int32_t code = viewCode();
    g_gui->setTableCellText(row, 1, code == 0 ? h.flatForm : h.jumpsForm);
    // Zero and negative values both become a dash, so the name cell ends in (12) or (-).
    const std::int32_t lastRun = h.lastRunDay[code];
    const std::string last = lastRun > 0 ? std::to_string(lastRun) : "-";
    char name[96];
    std::snprintf(name, sizeof name, "%s (%s)", h.name, last.c_str());
    g_gui->setTableCellText(row, 2, name);
    g_gui->setTableCellNumber(row, 3, static_cast<std::int32_t>(h.age));
    // The sex icons are numbered in sequence from kSexIcon, so a sex of 2 picks icon 341.
    g_gui->addTableCellIcon(kSexIcon + h.sex, row, 3, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    g_gui->setTableCellText(row, 4, record(h, 2 + code).c_str());
    g_gui->setTableCellText(row, 5, record(h, code).c_str());
    putDualRatingCell(row, 6, h);
    g_gui->addTableCellIcon(kBringBackIcon, row, kBringBackColumn, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
}

void drawFieldTable() {
    const bool wide = wideLayout();
    const std::int32_t rows = fieldHorseCount();
    // Leaves a gap of 20 above the field picture: at a game height of 1000 the table is 503 high
    // and ends at 663, while the picture starts at 683.
    const std::int32_t height = g_gameHeight - 337 - 160;
    g_gui->addTable(kFieldTable, 2, 1, 20, 160, wide ? 870 : 670, height, rows, kColumns, betcells::rowHeight(), 0, false,
                    0, 0, 255, 0, 0, true, 0);
    const bool jumps = viewCode() == 1;
    const std::int32_t widths[kColumns] = {70, 160, 73, 100, 125, jumps ? 90 : 50, wide ? 230 : 30};
    const std::int32_t headers[kColumns] = {183, 203, 204, 195, 196, 199, 1};
    const char* fallbacks[kColumns] = {"Form", "Horse", "Age", "Season", "Career", "Rating", ""};
    const std::int32_t tips[kColumns] = {89, 90, 94, 74, 75, 78, 454};
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        const bool hover = c == kFormColumn || c == kNameColumn || c == kBringBackColumn;
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, hover, true, tips[c - 1], 0, true, true, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c - 1] == 1 ? "" : guiTextOr(headers[c - 1], fallbacks[c - 1]), kFieldTable);
    }
    g_gui->setTableCaption("Horses out to grass", 0, false);
    for (std::int32_t k = 1; k <= rows; ++k) {
        HorseView h{};
        // A horse whose view cannot be loaded leaves its row empty; closing the gap would break
        // the match between row k and fieldHorseRef(k).
        if (GameFacade::getHorseView(h, fieldHorseRef(k))) fillRow(k, h);
    }
    g_gui->drawTable(kFieldTable);
}

// The field picture and, right of it, the stable at 277/384 of its size.
void drawOutToGrassPicture() {
    const std::int32_t y = g_gameHeight - 317;
    g_gui->drawImage("gfx//misc//outtograss.png", 190, 20, y, 0, 255, 255, 255, nullptr, false);
    // The frame's width shrinks by the same factor: 513 * 277 / 384 is about 370.05, which the
    // cast cuts to 370.
    const float scale = 277.0f / 384.0f;
    const std::int32_t x = 20 + kPictureWidth + 30;
    const std::int32_t top = g_gameHeight - 297;
    char caption[160];
    // Text 50 serves as the format string, so any wording of it has to take one string and two
    // integers in this order.
    std::snprintf(caption, sizeof caption, guiTextOr(50, "%s  (horses: %i / places: %i)"),
                  GameFacade::stableName(g_fieldStable.stableId), g_fieldTrainer.inTrainingCount, g_fieldStable.capacity);
    // This table has no rows; it supplies the frame and caption for the yard that drawStableYard
    // puts in the same place.
    g_gui->addTable(kInfoTable, 2, 1, x, top, static_cast<std::int32_t>(513 * scale), 277, 0, 1, 20, 0, false, 0, 0, 255,
                    0, 0, false, 0);
    g_gui->setTableCaption(caption, 0, false);
    g_gui->drawTable(kInfoTable);
    g_gui->drawStableYard(g_fieldStable, g_fieldTrainer, x - 1, top + 2, scale, 0, 0);
}

}  // namespace

// Asks for horses 1, 2, 3 and so on until one comes back as 0, so it relies on the numbering
// having no gaps.
std::int32_t fieldHorseCount() {
    if (!GameFacade::gameRunning()) return 0;
    TrainerView me{};
    if (!GameFacade::getPlayerView(&me, nullptr, currentPlayer())) return 0;
    std::int32_t n = 0;
    while (GameFacade::horseAtGrass(me.id, n + 1) != 0) ++n;
    return n;
}

// Takes a 1-based k. Returns 0 when no game is running or the player view cannot be loaded.
std::int32_t fieldHorseRef(std::int32_t k) {
    if (!GameFacade::gameRunning()) return 0;
    TrainerView me{};
    if (!GameFacade::getPlayerView(&me, nullptr, currentPlayer())) return 0;
    return GameFacade::horseAtGrass(me.id, k);
}

void outToGrassScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle(nullptr, "Field (horses out to grass)");
    drawStableTabs();
    addBackButtons(topOffset());
    // Has to run before drawOutToGrassPicture, which takes the stable, its places and the number
    // in training from these views.
    refreshViews();
    g_gui->beginOffscreen();
    drawOutToGrassPicture();
    drawFieldTable();
    g_renderTarget.endIfActive();
}

ScreenId outToGrassScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The row is checked against a fresh count, not against the number of rows drawn.
    if (in.table != kFieldTable || in.row < 1 || in.row > fieldHorseCount()) return kResultStay;
    setCodeFilter();
    const std::int32_t horse = fieldHorseRef(in.row);
    if (in.column == kFormColumn) {
        refreshViews();
        requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
        return kScreenFormCard;
    }
    if (in.column == kNameColumn) {
        refreshViews();
        g_handOver.id = horse;
        return kScreenHorseData;
    }
    if (in.column != kBringBackColumn) return kResultStay;
    refreshViews();
    // With 20 places, 19 horses in training let one more in and 20 refuse it. The views are
    // reloaded just above so that the count is current.
    if (g_fieldTrainer.inTrainingCount >= g_fieldTrainer.capacity) {
        g_gui->showMessage(kNoRoom, kMessageSeconds, 0, 0);
        return kResultStay;
    }
    // A failure here gives no message and leaves the screen as it was.
    if (!GameFacade::bringFromGrass(g_fieldTrainer.id, horse)) return kResultStay;
    g_gui->showMessage("Done!", kMessageSeconds, 0, 0);
    return kResultRebuild;
}
