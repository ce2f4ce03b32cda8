// Screen 65, the showcase schedule start page: the region and racing codes of a custom
// schedule and the schedule files of the region, chosen or deleted; the season itself is edited
// on screen 67.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"

constexpr std::int32_t kSchedulesTable = 3;
constexpr std::int32_t kFirstRegionBullet = 350;
constexpr std::int32_t kFlatOnlyBullet = 700, kJumpsOnlyBullet = 701, kCombinedBullet = 702;
constexpr std::int32_t kCreateButton = 136;   // makes the editor's world and opens the season editor

// The chosen schedule row: 1 the default programme, 2 and up the files.
extern std::int32_t g_chosenScheduleRow;

// "<data folder>exports/schedules/<region>/".
std::string scheduleFolder(std::int32_t region);
// The region's schedule files for the codes played (f, j or fj in the name), in name order.
std::vector<std::string> listScheduleFiles(std::int32_t region, bool flat, bool jumps);

void showcaseScheduleScreenSetup();
ScreenId showcaseScheduleScreenHandle();
