// The new horses screen: a framed panel with two tabs over the world's new-horse list and its
// left-racing list. Rows keep their list position, so clicks map back whatever the sort.
#include "screens/raceday/new_horses_screen.h"

#include <algorithm>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"

// Shows two lists of horses behind two tabs and opens the horse or trainer page for a clicked
// cell. Setup builds the table of the open tab and leaves the other out, so the handler asks
// hasTable before it reads a table's state. Tab, scroll position and sort key are globals: the
// handler saves them and the next setup puts them back, which is how the view outlives a rebuild
// or a visit to another page.
std::int32_t g_newHorsesTab = 1;
std::int32_t g_newHorsesScroll = 0, g_leftRacingScroll = 0;
std::int32_t g_newHorsesSortKey = 0, g_leftRacingSortKey = 0;

namespace {

using namespace betcells;

constexpr std::int32_t kPanel = 8;
constexpr std::int32_t kNewTable = 1, kLeftTable = 2;
constexpr std::int32_t kCloseButton = 62;
constexpr std::int32_t kNewTabIcon = 179, kLeftTabIcon = 177;
constexpr std::int32_t kStudIcon = 320;
constexpr std::uint32_t kPlayerColour = 0xFF328C17;
constexpr std::int32_t kNameColumn = 1, kTrainerColumn = 2, kSireColumn = 4, kDamColumn = 5;
// Belongs to the left-racing table. The new-horse table has the dam in its own column 5, so a
// column number means something only together with its table.
constexpr std::int32_t kRatingColumn = 5;

// The tables start at 160 and so end 30 pixels above the screen's foot. The panel around them ends
// 8 above it, which leaves a margin of 22.
std::int32_t tableHeight() { return g_gameHeight - 190; }

const char* parentName(const char* name) { return name && name[0] ? name : "---"; }

// The flat rating with flat racing, else the fences and hurdles ratings; "---" for none set.
std::string ratingText(const HorseView& horse) {
    const auto& r = horse.officialRating;
    // Entry 0 is the flat rating, 1 fences and 2 hurdles. Without flat racing, 130 over fences and
    // nothing over hurdles reads "f130 / h0"; the dashes appear when neither jumps rating is above
    // 0.
    if (GameFacade::hasFlatRacing()) return r[0] > 0 ? std::to_string(r[0]) : "---";
    if (r[1] <= 0 && r[2] <= 0) return "---";
    return "f" + std::to_string(std::max(r[1], 0)) + " / h" + std::to_string(std::max(r[2], 0));
}

// Both tables use the same place on the screen, which works because one tab is open at a time.
void addTable(std::int32_t id, std::int32_t width, std::int32_t rows, std::int32_t columns) {
    g_gui->addTable(id, 2, 1, 30, 160, width, tableHeight(), rows, columns, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

void fillNewHorsesTable() {
    const std::int32_t count = GameFacade::newHorseCount();
    addTable(kNewTable, 950, count, 6);
    defineColumns({160, 120, 80, 160, 160, 670}, {1, 2, 4, 5}, true);
    setHeaders(kNewTable, {414, 186, 204, 798, 797, 461}, {"Horse", "Trainer", "Age", "Sire", "Dam", "Trip"});
    const bool flat = GameFacade::hasFlatRacing();
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t id = GameFacade::newHorseId(n);
        HorseView horse{};
        // A horse without a view leaves its row blank. Moving the later ones up would break the
        // link between row and list number that the handler depends on.
        if (!GameFacade::getHorseView(horse, id)) continue;
        g_gui->setTableCellText(n, kNameColumn, horse.name ? horse.name : "");
        g_gui->setTableCellText(n, kTrainerColumn, GameFacade::trainerName(horse.trainerId));
        // The colour marks the player's own horses. This list asks about the horse, while the
        // left-racing list asks about the trainer noted in its entry.
        if (GameFacade::isPlayersHorse(id)) g_gui->setTableCellColour(n, kTrainerColumn, kPlayerColour);
        g_gui->setTableCellText(n, 3, std::to_string(horse.age).c_str());
        icon(339 + horse.sex, n, 3);
        g_gui->setTableCellText(n, kSireColumn, parentName(horse.sireName));
        g_gui->setTableCellText(n, kDamColumn, parentName(horse.damName));
        g_gui->setTableCellText(n, 6, flat ? horse.flatTripText : horse.jumpsTripText);
    }
    g_gui->drawTable(kNewTable);
    // Key 0 stands for no saved sorting and leaves the list in its own order.
    if (g_newHorsesSortKey != 0) g_gui->setTableSortKey(g_newHorsesSortKey);
}

void fillLeftRacingTable() {
    const std::int32_t count = GameFacade::leaverCount();
    addTable(kLeftTable, 800, count, 7);
    defineColumns({180, 150, 60, 150, 60, 340, 0}, {2}, true);
    setHeaders(kLeftTable, {414, 186, 190, 463, 375, 1, 1}, {"Horse", "Trainer", "Age", "Record", "Rating", "", ""});
    // Picks the runs and wins to show: entry 0 with flat racing, entry 1 without.
    const std::int32_t code = GameFacade::hasFlatRacing() ? 0 : 1;
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t id = GameFacade::leaverHorseId(n);
        HorseView horse{};
        // The view may fail for a horse on this list. Name, trainer and age therefore come from
        // the list entry, and just the sex icon, record and rating depend on the view.
        const bool viewed = GameFacade::getHorseView(horse, id);
        int a = 0, b = 0, trainer = 0, age = 0;
        bool toStud = false;
        const char* name = GameFacade::leaverEntry(n, &a, &b, &trainer, &age, &toStud);
        g_gui->setTableCellText(n, kNameColumn, name ? name : "");
        g_gui->setTableCellText(n, kTrainerColumn, GameFacade::trainerName(trainer));
        if (GameFacade::playerOfTrainer(trainer) != 0) g_gui->setTableCellColour(n, kTrainerColumn, kPlayerColour);
        g_gui->setTableCellNumber(n, 3, age);
        if (viewed) {
            icon(339 + horse.sex, n, 3);
            // Runs come first, then wins: 12 runs with 3 wins read "12/3". A horse that hasn't run
            // under this code gets dashes.
            const std::string record = horse.runs[code] > 0
                                           ? std::to_string(horse.runs[code]) + "/" + std::to_string(horse.wins[code])
                                           : std::string("---");
            g_gui->setTableCellText(n, 4, record.c_str());
            g_gui->setTableCellText(n, kRatingColumn, ratingText(horse).c_str());
        }
        g_gui->setTableCellText(n, 6, GameFacade::leaverStatusText(n));
        if (toStud) icon(kStudIcon, n, 6);
    }
    g_gui->drawTable(kLeftTable);
    if (g_leftRacingSortKey != 0) g_gui->setTableSortKey(g_leftRacingSortKey);
}

}  // namespace

// Forgets scrolling and sorting for both lists but keeps the open tab.
void resetNewHorsesView() {
    g_newHorsesScroll = g_leftRacingScroll = 0;
    g_newHorsesSortKey = g_leftRacingSortKey = 0;
}

void newHorsesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(460, "New horses"));
    addHelpButton();
    g_gui->addImageButton(kCloseButton, g_gameWidth - 34, 2, 4, false, 0);
    g_gui->addFramedPanel(kPanel, 2, 4, 130, g_gameWidth - 8, g_gameHeight - 138, "", 255, false);
    g_gui->addPanelTab(1, ("New horses (" + std::to_string(GameFacade::newHorseCount()) + ")").c_str(), kNewTabIcon, true);
    g_gui->addPanelTab(2, ("Horses no longer racing (" + std::to_string(GameFacade::leaverCount()) + ")").c_str(),
                       kLeftTabIcon, true);
    g_gui->selectPanelTab(g_newHorsesTab, kPanel);
    if (g_newHorsesTab == 1) {
        fillNewHorsesTable();
        // Comes after the table is filled and sorted, because the saved number is a position among
        // the rows as they were shown.
        restoreFirstRow(kNewTable, g_newHorsesScroll);
    } else if (g_newHorsesTab == 2) {
        fillLeftRacingTable();
        restoreFirstRow(kLeftTable, g_leftRacingScroll);
    }
    g_renderTarget.endIfActive();
}

ScreenId newHorsesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Read ahead of the branches that return, so that changing tab or opening a page keeps the
    // current position.
    if (g_gui->hasTable(kNewTable)) g_newHorsesScroll = g_gui->tableFirstVisibleRow(kNewTable);
    if (g_gui->hasTable(kLeftTable)) g_leftRacingScroll = g_gui->tableFirstVisibleRow(kLeftTable);
    // A click on the tab that is already open falls through and rebuilds nothing.
    if (in.panelTab != 0 && in.panelTabValue != 0 && in.panelTabValue != g_newHorsesTab) {
        g_newHorsesTab = in.panelTabValue;
        return kResultRebuild;
    }
    if (in.button == kCloseButton || in.key == kKeyBack) return kScreenHorseOptions;
    if (in.table == kNewTable && in.row >= 1) {
        const std::int32_t id = GameFacade::newHorseId(in.row);
        HorseView horse{};
        // The trainer, sire and dam ids come from the view, and 0 is handed over when there is
        // none. The name column needs just the list's own id.
        const bool viewed = GameFacade::getHorseView(horse, id);
        switch (in.column) {
        case kNameColumn:
            g_handOver.id = id;
            return kScreenHorseData;
        case kTrainerColumn:
            g_handOver.id = viewed ? horse.trainerId : 0;
            return kScreenTrainerData;
        case kSireColumn:
            g_handOver.id = viewed ? horse.sireId : 0;
            return kScreenHorseData;
        case kDamColumn:
            g_handOver.id = viewed ? horse.damId : 0;
            return kScreenHorseData;
        default:
            break;
        }
    }
    if (in.table == kLeftTable && in.row >= 1) {
        if (in.column == kNameColumn) {
            g_handOver.id = GameFacade::leaverHorseId(in.row);
            return kScreenHorseData;
        }
        if (in.column == kTrainerColumn) {
            int a = 0, b = 0, trainer = 0, age = 0;
            bool toStud = false;
            // Reads the trainer from the same entry that filled the cell, so the page opened
            // matches the name shown. It stays 0 if the entry writes nothing.
            GameFacade::leaverEntry(in.row, &a, &b, &trainer, &age, &toStud);
            g_handOver.id = trainer;
            return kScreenTrainerData;
        }
    }
    // Reached on frames that neither change tab nor open a page. After such a click the saved key
    // is the one from the last frame that got this far.
    if (g_gui->hasTable(kNewTable)) g_newHorsesSortKey = g_gui->tableSortKey(kNewTable);
    if (g_gui->hasTable(kLeftTable)) g_leftRacingSortKey = g_gui->tableSortKey(kLeftTable);
    return kResultStay;
}
