// The legend horse editors: the legends list (screen 71), one legend's edit form with its
// feature schedule (screen 70) and the legends a new game includes (screen 72).
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kLegendsTable = 1;
constexpr std::int32_t kLegendShowcasesTable = 2;
constexpr std::int32_t kLegendTargetsTable = 3;
constexpr std::int32_t kLegendLocationList = 1;
constexpr std::int32_t kButtonSaveLegends = 148;
constexpr std::int32_t kButtonCloseLegends = 62;
constexpr std::int32_t kButtonFlatLegends = 234;
constexpr std::int32_t kButtonJumpsLegends = 235;
constexpr std::int32_t kButtonNoLegends = 236;
constexpr std::int32_t kLegendNameField = 1;
constexpr std::int32_t kLegendTrainerField = 2;
constexpr std::int32_t kLegendJockeyField = 3;
constexpr std::int32_t kLegendColourList = 11;
constexpr std::int32_t kLegendRegionList = 2;
constexpr std::int32_t kLegendCareerList = 12, kLegendCareerPathList = 13, kLegendCourseList = 10;
constexpr std::int32_t kLeftTrackBullet = 1, kRightTrackBullet = 2;

// The legend the edit form shows (1-based; 0 none).
extern std::int32_t g_chosenLegend;
// The region whose showcase races the edit form offers as targets (0: the home region).
extern std::int32_t g_legendEditorRegion;

// A trainer or jockey named by the player, matched without case; the world's own spelling, or
// null when no one has that name.
const char* matchTrainerName(const char* typed);
const char* matchJockeyName(const char* typed);

void legendsDatabaseScreenSetup();
ScreenId legendsDatabaseScreenHandle();
void legendEditScreenSetup();
ScreenId legendEditScreenHandle();
void includeLegendsScreenSetup();
ScreenId includeLegendsScreenHandle();
// Leaving the include page makes this year's included legends.
bool includeLegendsBack();
