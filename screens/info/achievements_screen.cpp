// Screen 73: the current player's achievements, gained and remaining, in two tables.
#include "screens/info/achievements_screen.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/texts.h"
#include "facade/views/small_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"

namespace {

// Shows the achievements of the jockey or trainer behind the current player and opens a horse's
// page when its name is clicked. Setup sorts the achievement numbers into gained and remaining and
// builds one table from each list. The handler keeps no copy of those lists: it reads the horse's
// id back from a hidden column that setup filled in the gained table, where 0 stands for no horse.
constexpr std::int32_t kButtonClose = 62;
constexpr std::int32_t kCloseTip = 100;
constexpr std::int32_t kGainedTable = 1, kRemainingTable = 2;
constexpr std::int32_t kTablesTop = 140;
constexpr std::int32_t kRowHeight = 32;
constexpr std::int32_t kTableBackground = 1, kTableStyle = 2;
constexpr std::int32_t kGainedImage = 1093, kRemainingImage = 1095;
constexpr std::int32_t kHorseColumn = 3, kTextColumn = 4, kHorseIdColumn = 5;
// A player who is a jockey keeps the jockey's achievements.
bool jockeyMode() { return GameFacade::isJockeyCareerMode(GameFacade::gameMode()); }

std::int32_t achievementOwner() {
    const std::int32_t player = currentPlayer();
    return jockeyMode() ? GameFacade::playerJockeyId(player) : GameFacade::playerTrainerId(player);
}

// Chooses by the same test as achievementOwner(), so the id and the lookup belong to the same
// career. Setup skips a number for which this returns false.
bool achievement(std::int32_t owner, std::int32_t n, MilestoneView& out) {
    return jockeyMode() ? GameFacade::getJockeyAchievement(owner, n, out) : GameFacade::getTrainerAchievement(owner, n, out);
}

// The horse an achievement names: its value when that is a horse of the world.
std::int32_t namedHorse(const MilestoneView& v) {
    return GameFacade::horseExists(v.value) ? v.value : 0;
}

// Adds the table and its columns but leaves filling and drawing to the caller. The column, caption
// and cell calls carry no table id, so one table is filled completely before the next is added.
void addAchievementTable(std::int32_t id, const char* caption, std::int32_t y, std::int32_t rows,
                         std::initializer_list<std::int32_t> widths) {
    const std::int32_t width = g_gameWidth - 40;
    g_gui->addTable(id, kTableStyle, kTableBackground, 20, y, width, rows * kRowHeight, rows,
                    static_cast<std::int32_t>(widths.size()), kRowHeight, 0, false, 0, 0, 255, 0, 0, false, 0);
    std::int32_t column = 1;
    for (std::int32_t w : widths) {
        // Zero-width columns hold values and are not shown; the horse's name is clickable.
        const bool hoverable = column == kHorseColumn;
        g_gui->defineTableColumn(column, w, 0xFFFFFFFF, hoverable, false, 0, 0, true, w > 0, 0, 0, 0);
        ++column;
    }
    g_gui->setTableCaption(caption, 0, false);
}

}  // namespace

void achievementsScreenSetup() {
    if (!g_gui) return;
    const std::int32_t owner = achievementOwner();
    const std::int32_t possible =
        jockeyMode() ? GameFacade::jockeyAchievementsPossible(owner) : GameFacade::achievementsPossible(owner);
    std::vector<std::int32_t> gained, remaining;
    // Achievement numbers start at 1. Only the numbers are kept here; the loops below fetch each
    // view again when they fill the rows.
    for (std::int32_t n = 1; n <= possible; ++n) {
        MilestoneView v{};
        if (!achievement(owner, n, v)) continue;
        (v.achieved != 0 ? gained : remaining).push_back(n);
    }
    // The header gets the owner's id for a trainer and 0 for a jockey.
    drawScreenHeader(true, false, false, jockeyMode() ? 0 : owner);
    const std::string line = "Achievements gained: " + std::to_string(gained.size()) + " out of a possible " +
                             std::to_string(possible) + ".";
    drawTitleWithSubtitle(line.c_str(), "Achievements");
    g_gui->addImageButton(kButtonClose, g_gameWidth - 34, 2, 4, false, kCloseTip);

    // At least one row, so that an empty list still has a cell for "None".
    const std::int32_t gainedRows = std::max<std::int32_t>(1, static_cast<std::int32_t>(gained.size()));
    // The visible widths fill the table exactly: at a game width of 1024 they are 30 + 60 + 240 +
    // 654 = 984, which is 1024 - 40. The fifth column, of zero width, carries the horse's id.
    addAchievementTable(kGainedTable, "Achieved", kTablesTop - 10, gainedRows, {30, 60, 240, g_gameWidth - 370, 0, 0});
    if (gained.empty()) g_gui->setTableCellText(1, kHorseColumn, "None");
    std::int32_t row = 1;
    for (std::int32_t n : gained) {
        MilestoneView v{};
        achievement(owner, n, v);
        g_gui->addTableCellIcon(kGainedImage, row, 2, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
        const std::int32_t horse = namedHorse(v);
        if (horse != 0) g_gui->setTableCellText(row, kHorseColumn, GameFacade::horseName(static_cast<std::uint32_t>(horse)));
        g_gui->setTableCellText(row, kTextColumn, v.title);
        g_gui->setTableCellNumber(row, kHorseIdColumn, horse);
        ++row;
    }
    if (!remaining.empty()) {
        // The position follows the length of the first table: three gained rows give 180 + 150 =
        // 330, below the first table's rows, which run from 130 to 130 + 96 = 226.
        addAchievementTable(kRemainingTable, "Remaining", 180 + 50 * gainedRows,
                            static_cast<std::int32_t>(remaining.size()), {30, 60, 1000});
        row = 1;
        for (std::int32_t n : remaining) {
            MilestoneView v{};
            achievement(owner, n, v);
            g_gui->addTableCellIcon(kRemainingImage, row, 2, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
            g_gui->setTableCellText(row, 3, v.title);
            ++row;
        }
    }
    g_gui->drawTable(kGainedTable);
    if (!remaining.empty()) g_gui->drawTable(kRemainingTable);
    g_renderTarget.endIfActive();
}

ScreenId achievementsScreenHandle() {
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonClose || in.key == kKeyBack) return kScreenStableMenu;
    // The remaining table has its titles in column 3, so the table has to be checked as well as
    // the column.
    if (in.table == kGainedTable && in.column == kHorseColumn && g_gui) {
        const auto horse = static_cast<std::int32_t>(g_gui->tableCellNumber(kGainedTable, in.row, kHorseIdColumn));
        if (horse != 0) {
            g_handOver.id = horse;
            return kScreenHorseData;
        }
    }
    return kResultStay;
}
