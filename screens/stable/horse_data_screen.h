// Screen 16: the page of one horse - its title bar with connections, the summary with its
// options, the past performances and the lineage tree.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// The horse on show and the current tab (1 summary, 2 past performances, 3 lineage).
extern std::int32_t g_horseDataHorseId;
extern std::int32_t g_horseDataTab;

constexpr std::int32_t kHorseDataPanel = 8;
constexpr std::int32_t kHorseDataRunsTable = 2;
// The ancestors of the lineage tree carry hover ids from this one upwards, their horse ids as values.
constexpr std::int32_t kFirstLineageHover = 20;
constexpr std::int32_t kHorseSireHover = 5, kHorseDamHover = 6;
constexpr std::int32_t kHorseStudBullet = 10, kHorseRetireBullet = 11, kHorseTransferBullet = 12;
constexpr std::int32_t kHorseGrassButton = 212;

// Tab 1, no picked entry; run on entering the page afresh.
void resetHorseDataView();
// Known ancestor generations of the horse (the parents count as the first), at most five.
std::int32_t horseLineageDepth(std::int32_t horseId);

void horseDataScreenSetup();
ScreenId horseDataScreenHandle();
