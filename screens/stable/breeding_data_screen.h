// Screen 12, "Breeding Data": the top sires, the mares offered for breeding, the stud farms with
// the stallions standing at each and (from the second game year) the yearlings of a region.
#pragma once

#include <array>
#include <cstdint>

#include "app/screen_ids.h"

struct FrameInput;

namespace breedingdata {
constexpr std::int32_t kPanel = 8;
constexpr std::int32_t kStudsTable = 1, kSiresTable = 3, kMaresTable = 4, kYearlingsTable = 10;
constexpr std::int32_t kTabSires = 1, kTabMares = 2, kTabStuds = 3, kTabYearlings = 4;
constexpr std::int32_t kTopSireHover = 1;
}  // namespace breedingdata

// The tab shown, the stud shown on the stud farms tab (0 none), the sires table's kept sort key
// and the highest-earning sire of the last sires table.
extern std::int32_t g_breedingDataTab;
extern std::int32_t g_selectedStudId;
extern std::int32_t g_breedingSiresSortKey;
extern std::int32_t g_topSireId;
// Each player's sort of the breeding mares, shared by this page and the breeding barn.
extern std::array<std::int32_t, 7> g_breedingMaresSortKeys;

void resetBreedingDataView();
// The sires of a stud (0: the region's stallions offered for breeding); width and height 0 take
// the defaults. Answers the table's right edge plus 30.
std::int32_t drawTopSiresTable(std::int32_t studId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// The yearlings of a trainer (0: of the region shown), the table moved down by yOffset.
void drawYearlingsTable(std::int32_t trainerId, std::int32_t yOffset);
// A click in the yearlings table: the yearling, its sire or dam, its trainer.
ScreenId yearlingsTableClick(const FrameInput& in);

void breedingDataScreenSetup();
ScreenId breedingDataScreenHandle();
