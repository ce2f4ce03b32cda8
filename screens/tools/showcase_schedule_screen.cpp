/*
 * Lets the player pick a region, the racing codes and a schedule file, then creates the world that
 * the showcase editor works on. The choices live in the general settings and g_chosenScheduleRow:
 * a click stores the choice and a rebuild draws it. Setup fills g_shownFiles, and both the create
 * button and the delete icon find their file through that list. Row 1 is the default schedule, so
 * file rows start at 2 and map to index row - 2.
 */
#include "screens/tools/showcase_schedule_screen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/showcase_races_screen.h"
#include "screens/tools/tool_files.h"

// Counts table rows from 1 and is kept outside setup, so the choice survives a rebuild.
std::int32_t g_chosenScheduleRow = 1;

namespace {

using namespace betcells;

constexpr std::int32_t kChosenIcon = 367, kDeleteIcon = 353;
constexpr std::int32_t kNameColumn = 1, kMarkColumn = 2, kDeleteColumn = 3;
constexpr std::int32_t kCreatePanelWidth = 800, kCreatePanelHeight = 80;

// The range matches the four region bullets; a stored value outside it is pulled to the nearer
// end.
std::int32_t region() { return std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1, 4); }
bool flatPlayed() { return g_generalSettings.getByte(flowsettings::kFlatOn) != 0; }
bool jumpsPlayed() { return g_generalSettings.getByte(flowsettings::kJumpsOn) != 0; }
// Regions 1 and 4 offer a choice between flat, jumps and both; the others are treated as flat
// alone.
bool codeChoice(std::int32_t r) { return r == 1 || r == 4; }

// The file names in the order of the rows last drawn. The handler depends on this match, so the
// list changes only together with the table in setup.
std::vector<std::string> g_shownFiles;

void bullet(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, bool selected, bool enabled) {
    g_gui->addBullet(5, id, 0, 255, x, y, enabled ? 4 : 1, false, label, 1, 0, 0, 16, 14, 0, 0, 0);
    g_gui->setBulletSelected(id, selected);
}

// The editor's world: one player, no warm-up days, the region and codes chosen, made from the
// chosen schedule file (the default programme for row 1).
ScreenId createScheduleWorld() {
    const std::int32_t r = region();
    // The code settings may still hold jumps from a region that offers them, so they are set to
    // flat alone before the engine is created.
    if (!codeChoice(r)) {
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, 0);
    }
    std::string schedule;
    // Row 3 stands for g_shownFiles[1]. Row 1, or a row past the list, leaves the name empty, and
    // createEngine then gets null instead of a name.
    if (g_chosenScheduleRow >= 2 && g_chosenScheduleRow - 2 < static_cast<std::int32_t>(g_shownFiles.size()))
        schedule = g_shownFiles[static_cast<std::size_t>(g_chosenScheduleRow - 2)];
    // Drops the editor's dates and pool, so that its setup reads them from the new world.
    showcaseEditorReset();
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, 0);
    g_gui->drawWaitBox("Working...", nullptr);
    createEngine(false, false, schedule.empty() ? nullptr : schedule.c_str(), 0);
    // Whether a game is running tells if the creation worked. If not, the player stays on this
    // screen.
    if (!GameFacade::gameRunning()) {
        message("FAILED!", 2);
        return kResultRebuild;
    }
    runCatchUpDays();
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    return kScreenShowcaseRaces;
}

}  // namespace

// Each region has its own folder, so region 2 lists and deletes within schedules/2.
std::string scheduleFolder(std::int32_t r) { return toolfiles::exportsFolder("schedules/" + std::to_string(r)); }

std::vector<std::string> listScheduleFiles(std::int32_t r, bool flat, bool jumps) {
    // With neither code set the flat prefix is used, in line with the bullet and the caption that
    // setup shows in that case.
    const char* part = flat && jumps ? "sched_fj_" : (jumps ? "sched_j_" : "sched_f_");
    std::vector<std::string> names;
    // The length is tested first because size() - 3 would wrap round for a shorter name. The last
    // three characters must then be .db in upper or lower case.
    for (std::string& n : toolfiles::listFiles(scheduleFolder(r), part))
        if (n.size() > 3 && toolfiles::containsNoCase(n.substr(n.size() - 3), ".db")) names.push_back(std::move(n));
    return names;
}

void showcaseScheduleScreenSetup() {
    if (!g_gui) return;
    // Runs on each setup, rebuilds included, so nothing from an earlier visit to the editor is
    // carried over.
    showcaseEditorReset();
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Showcase schedule create/edit");
    addBackButtons(60);
    const std::int32_t r = region();
    g_gui->drawFramedPanel(2, 20, 90, 560, 250, "New game race schedule", 255, false);
    const char* regions[] = {"UK. UK schedules, racecourses, trainers and jockeys.",
                             "USA. US schedules, racecourses, trainers and jockeys.",
                             "AUS. AUS schedules, racecourses, trainers and jockeys.",
                             "IRE. Irish schedules, racecourses, trainers and jockeys."};
    // Bullet n stands for region n and the handler turns the number back the same way, so the
    // texts must stay in the order of the region numbers.
    for (std::int32_t n = 1; n <= 4; ++n) bullet(kFirstRegionBullet + n - 1, 32, 112 + (n - 1) * 28, regions[n - 1], n == r, true);
    if (codeChoice(r)) {
        g_gui->drawFramedPanel(2, 20, 360, 560, 120, "Schedule options", 255, false);
        const bool flat = flatPlayed(), jumps = jumpsPlayed();
        bullet(kFlatOnlyBullet, 32, 382, "Flat schedule only.", !(flat && jumps) && !jumps, true);
        bullet(kJumpsOnlyBullet, 32, 410, "Jump schedule only.", jumps && !flat, true);
        bullet(kCombinedBullet, 32, 438, "Combined flat/jumps schedule.", flat && jumps, true);
    }
    // Where no code choice is offered the stored flags are ignored: flat is on and jumps off, the
    // values createScheduleWorld writes for such a region.
    const bool flat = !codeChoice(r) || flatPlayed(), jumps = codeChoice(r) && jumpsPlayed();
    g_shownFiles = listScheduleFiles(r, flat, jumps);
    const std::int32_t rows = static_cast<std::int32_t>(g_shownFiles.size()) + 1;
    g_gui->addTable(kSchedulesTable, 2, 1, std::min(600, g_gameWidth - 480), 110, 440, 400, rows, 3, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({360, 40, 40}, {1, 3}, false);
    g_gui->setTableCellText(0, kNameColumn, "File name", kSchedulesTable);
    g_gui->setTableCellText(0, kDeleteColumn, "Del.", kSchedulesTable);
    g_gui->setTableCaption(flat && jumps ? "Custom Schedules (flat/jumps combined)"
                                         : (jumps ? "Custom Schedules (jumps only)" : "Custom Schedules (flat only)"),
                           0, false);
    g_gui->setTableCellText(1, kNameColumn, "DEFAULT game schedule");
    for (std::int32_t n = 2; n <= rows; ++n) {
        g_gui->setTableCellText(n, kNameColumn, g_shownFiles[static_cast<std::size_t>(n - 2)].c_str());
        icon(kDeleteIcon, n, kDeleteColumn);
    }
    // The list may have grown shorter since the row was chosen; a row past its end falls back to
    // the default schedule.
    if (g_chosenScheduleRow < 1 || g_chosenScheduleRow > rows) g_chosenScheduleRow = 1;
    icon(kChosenIcon, g_chosenScheduleRow, kMarkColumn);
    g_gui->drawTable(kSchedulesTable);
    const std::int32_t panelY = g_gameHeight - kCreatePanelHeight - 40;
    g_gui->drawFramedPanel(2, (g_gameWidth - kCreatePanelWidth) / 2, panelY, kCreatePanelWidth, kCreatePanelHeight, "", 255,
                           false);
    g_gui->addImageButton(kCreateButton, g_gameWidth / 2 - 70, panelY + 12, 4, false, 0);
    g_gui->setFont(16);
    g_gui->drawTextAt(("Data location: '" + dataFolder() + "saves").c_str(), 10, g_gameHeight - 24);
}

ScreenId showcaseScheduleScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kCreateButton) return createScheduleWorld();
    if (in.table == kSchedulesTable && in.row >= 1) {
        if (in.column == kNameColumn) {
            g_chosenScheduleRow = in.row;
            return kResultRebuild;
        }
        // Row 1 has no file behind it, so a click there deletes nothing.
        if (in.column == kDeleteColumn && in.row >= 2 && in.row - 2 < static_cast<std::int32_t>(g_shownFiles.size())) {
            const std::string path = toolfiles::pathInFolder(scheduleFolder(region()), g_shownFiles[static_cast<std::size_t>(in.row - 2)]);
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove(path, ec);
            if (g_chosenScheduleRow == in.row) g_chosenScheduleRow = 1;
            message("Done!", 2);
            return kResultRebuild;
        }
    }
    if (in.bullet >= kFirstRegionBullet && in.bullet < kFirstRegionBullet + 4) {
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, in.bullet - kFirstRegionBullet + 1);
        // Another region lists other files, and the old row number would point at an unrelated
        // one.
        g_chosenScheduleRow = 1;
        return kResultRebuild;
    }
    if (in.bullet >= kFlatOnlyBullet && in.bullet <= kCombinedBullet && codeChoice(region())) {
        // Flat only stores 1 and 0, jumps only 0 and 1, and combined 1 and 1, so at least one code
        // stays on whichever bullet is clicked.
        g_generalSettings.setByte(flowsettings::kFlatOn, in.bullet == kJumpsOnlyBullet ? 0 : 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, in.bullet == kFlatOnlyBullet ? 0 : 1);
        g_chosenScheduleRow = 1;
        return kResultRebuild;
    }
    return kResultStay;
}
