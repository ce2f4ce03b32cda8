// Custom schedules: the folder walk with its filter, table 3 and the delete.
#include "screens/frontend/custom_schedules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "screens/frontend/frontend_state.h"

namespace {

// Lists the schedule files that fit the racing codes in the settings, shows them in a table and
// deletes one by number. Every listing walks the folder afresh through scheduleFileFilter, so the
// table and the delete see the files as they are at that moment. The table puts the default
// schedule in row 1, and file n stands in row n + 1.
constexpr std::int32_t kTableWidth = 440;
constexpr std::int32_t kBottomGap = 10;
constexpr std::int32_t kNameWidth = 350, kUseWidth = 40, kDeleteWidth = 70;
constexpr std::size_t kRowHeightEntry = 6;

bool containsNoCase(const char* text, const char* part) {
    const std::size_t n = std::strlen(text), m = std::strlen(part);
    // Adding m on the left instead of subtracting it from n keeps the unsigned arithmetic from
    // wrapping when the part is longer than the text; the loop then does not run.
    for (std::size_t at = 0; at + m <= n; ++at) {
        std::size_t k = 0;
        // tolower is undefined for negative values, which a plain char may hold for accented
        // letters, hence the casts.
        while (k < m && std::tolower(static_cast<unsigned char>(text[at + k])) == std::tolower(static_cast<unsigned char>(part[k])))
            ++k;
        if (k == m) return true;
    }
    return false;
}

// The walk's state, handed to the filter through the walk's user data.
struct ScheduleWalk {
    bool flat = false, jumps = false;
    std::vector<std::string> files;
};

// userData is the ScheduleWalk on the stack of customScheduleFiles, valid just for that walk. The
// name is copied into the list, so it need not outlive the call.
bool scheduleFileFilter(const char* name, bool isFolder, void* userData) {
    auto* walk = static_cast<ScheduleWalk*>(userData);
    if (scheduleFileCounts(name, isFolder, walk->flat, walk->jumps)) walk->files.emplace_back(name);
    return true;
}

}  // namespace

std::string customSchedulesFolder() {
    return dataFolder() + "exports/schedules/" + std::to_string(g_generalSettings.getInt(GeneralSettings::kHomeRegion)) +
           "/";
}

bool scheduleFileCounts(const char* name, bool isFolder, bool flat, bool jumps) {
    if (isFolder || name == nullptr || *name == 0) return false;
    // The name goes into a path and to the game's programme loader: a plain name only.
    if (std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, "..")) return false;
    if (!containsNoCase(name, ".dat")) return false;
    // The underscore after the letters keeps the kinds apart: "sched_fj_a.dat" does not hold
    // "sched_f_", so a flat-only game does not list combined files.
    if (flat && jumps) return containsNoCase(name, "sched_fj_");
    if (flat) return containsNoCase(name, "sched_f_");
    if (jumps) return containsNoCase(name, "sched_j_");
    return true;
}

std::vector<std::string> customScheduleFiles() {
    ScheduleWalk walk;
    walk.flat = g_generalSettings.getByte(flowsettings::kFlatOn) != 0;
    walk.jumps = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0;
    std::string folder = customSchedulesFolder();
    // The walk gets the folder without its trailing '/', which callers that append a file name
    // rely on.
    folder.pop_back();
    KMiscTools::enumerateFolder(folder.c_str(), scheduleFileFilter, &walk);
    return walk.files;
}

std::int32_t drawCustomSchedulesTable(std::int32_t x, std::int32_t y, std::int32_t /*ignored*/, bool withDelete) {
    const std::vector<std::string> files = customScheduleFiles();
    const auto count = static_cast<std::int32_t>(files.size());
    // The count is still answered when there is no GUI to draw with.
    if (!g_gui) return count;
    const std::int32_t rowHeight = g_tableRowHeights[kRowHeightEntry];
    // The table reaches down to 10 above the screen's bottom: height 768 and y 615 give 143. It is
    // at least one row high, however low y is.
    const std::int32_t height = std::max(rowHeight, g_gameHeight - kBottomGap - y);
    // The wider layouts give the names the room.
    const std::int32_t wider = std::max(0, static_cast<std::int32_t>(g_screenExtraX)) / 2;
    // Row 0 holds the headers and is not in the row count: three files make four rows, the default
    // and rows 2 to 4.
    g_gui->addTable(kSchedulesTable, 1, 0, x, y, kTableWidth + wider, height, count + 1, withDelete ? 3 : 2, rowHeight, 0, false,
                    0, 0, 255, 0, 0, false, 0);
    const bool flat = g_generalSettings.getByte(flowsettings::kFlatOn) != 0;
    const bool jumps = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0;
    g_gui->setTableCaption(!flat ? "Custom Schedules (jumps only)"
                           : jumps ? "Custom Schedules (flat/jumps combined)"
                                   : "Custom Schedules (flat only)",
                           0, false);
    g_gui->defineTableColumn(kScheduleNameColumn, kNameWidth + wider, 0xFFFFFFFF, true, false, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(kScheduleUseColumn, kUseWidth, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    if (withDelete)
        g_gui->defineTableColumn(kScheduleDeleteColumn, kDeleteWidth, 0xFFFFFFFF, true, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCellText(0, kScheduleNameColumn, "File name");
    g_gui->setTableCellText(0, kScheduleUseColumn, "Use");
    if (withDelete) g_gui->setTableCellText(0, kScheduleDeleteColumn, "Del.");
    g_gui->setTableCellText(1, kScheduleNameColumn, kDefaultScheduleRow);
    g_gui->addTableCellIcon(kScheduleChosenIcon, 1, kScheduleUseColumn, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
    std::int32_t row = 2;
    for (const std::string& name : files) {
        g_gui->setTableCellText(row, kScheduleNameColumn, name.c_str());
        if (withDelete)
            g_gui->addTableCellIcon(kScheduleDeleteIcon, row, kScheduleDeleteColumn, 0, 0, nullptr, 0, 1.0f, 255, 255, 255,
                                    false);
        ++row;
    }
    g_gui->drawTable(kSchedulesTable);
    return count;
}

void deleteCustomSchedule(std::int32_t n) {
    const std::vector<std::string> files = customScheduleFiles();
    // n is the table row less one. With three files 1 to 3 pass, while 0 and 4 remove nothing.
    if (n < 1 || n > static_cast<std::int32_t>(files.size())) return;
    // Only a name the filter counted is removed, so the path stays inside the folder.
    const std::string path = customSchedulesFolder() + files[static_cast<std::size_t>(n - 1)];
    std::remove(path.c_str());
}
