// Screen 62, the exported horses: the horse database's entries by group, their trainer names
// and ratings, the groups, horse files written and read back, and the summary file.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_flow.h"

constexpr std::int32_t kHorsesTable = 2;
constexpr std::int32_t kButtonHorseSummary = 60;
constexpr std::int32_t kButtonReadHorseFiles = 61;
constexpr std::int32_t kButtonForgetHorse = 237;
constexpr std::int32_t kButtonDeleteGroup = 346;
constexpr std::int32_t kRatingField = 1;
constexpr std::int32_t kTrainerField = 2;
constexpr std::int32_t kGroupField = 5;
constexpr std::int32_t kGroupFilterList = 1;
constexpr std::int32_t kHorseGroupList = 2;
constexpr std::int32_t kMaxDatabaseTrainerName = 30;

std::string horsesFolder();
// "<trainer>_<horse>_<age>_<region tag>.hrs" in the horses folder; names that could lead out
// of the folder are kept to their plain characters.
std::string horseFilePath(std::int32_t entry);
// Writes summary.txt for the horses of the group filter; false when none passes it.
bool writeHorseSummary();
// 989 means 0, 951 51, 975 75 and 1..20 ten times the number, each for every horse; any
// other number is the edited horse's own rating.
void applyRatingEntry(std::int32_t entry, std::int32_t code, std::int32_t typed);

void exportedHorsesScreenSetup();
ScreenId exportedHorsesScreenHandle();
