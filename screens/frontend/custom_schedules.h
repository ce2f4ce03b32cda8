// The player's custom race programmes of the home region (exports/schedules/<region>/ in the data
// folder): the file filter by the new game's racing codes, table 3 that lists them under the
// default row, and the delete of one listed file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::int32_t kSchedulesTable = 3;
constexpr std::int32_t kScheduleNameColumn = 1;
constexpr std::int32_t kScheduleUseColumn = 2;
constexpr std::int32_t kScheduleDeleteColumn = 3;
constexpr std::int32_t kScheduleChosenIcon = 367;
constexpr std::int32_t kScheduleDeleteIcon = 365;
constexpr const char* kDefaultScheduleRow = "DEFAULT game schedule";

// The folder of the home region's schedules, with its trailing '/'.
std::string customSchedulesFolder();
// Whether a folder entry counts as a schedule of a game with these codes: a plain file whose
// name holds ".dat" and the codes' part ("sched_fj_", "sched_f_", "sched_j_"; any with neither),
// case-insensitive. A name that is not a plain file name never counts.
bool scheduleFileCounts(const char* name, bool isFolder, bool flat, bool jumps);
// The counted files of the folder, in the order the folder walk reports them.
std::vector<std::string> customScheduleFiles();
// Builds and draws table 3 at (x, y), with the delete column when asked; answers the file count.
std::int32_t drawCustomSchedulesTable(std::int32_t x, std::int32_t y, std::int32_t ignored, bool withDelete);
// Removes the n-th counted file (1-based); nothing outside the folder, nothing for a bad n.
void deleteCustomSchedule(std::int32_t n);
