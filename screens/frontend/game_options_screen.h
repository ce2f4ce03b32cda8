// The game options screen (screen 3): a new management game's mode, options, warm-up days, form
// book size, players with their names and silks, and its race programme; then the legends page,
// on which the player picks, renames and sets the legends the new game includes.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kOptionsStartButton = 1;
constexpr std::int32_t kOptionsBackButton = 62;
constexpr std::int32_t kWarmUpList = 1;
constexpr std::int32_t kFormBookList = 40;
constexpr std::int32_t kBulletBettingGame = 11;
constexpr std::int32_t kBulletTrainerGame = 13;
constexpr std::int32_t kBulletTrainingOption = 14;
constexpr std::int32_t kBulletFormReplay = 15;
constexpr std::int32_t kBulletOwnerGame = 16;
constexpr std::int32_t kBulletDayByDay = 18;
constexpr std::int32_t kBulletSmallFields = 19;
constexpr std::int32_t kBulletLegendRepeats = 20;
constexpr std::int32_t kMaxOptionPlayers = 6;
constexpr std::int32_t kPlayerNameChars = 20;
// Per player n: the silks list boxes n + 1, n + 11 and n + 21.
constexpr std::int32_t kSilksListBase = 1, kCapListBase = 11, kSecondCapListBase = 21;
constexpr std::int32_t kLegendsTable = 1;
constexpr std::int32_t kLegendNameField = 10;
constexpr std::int32_t kLegendNameChars = 30;
constexpr std::int32_t kButtonAllFlat = 234, kButtonAllJumps = 235, kButtonNoLegends = 236;
constexpr std::int32_t kFirstLegendYear = 1986;

// 0 the first page, 1 the legends page.
extern std::uint8_t g_legendsPage;
// The legend whose name is being edited, 0 none.
extern std::uint8_t g_renamingLegend;
// Row of the chosen schedule in table 3 (1 the default programme).
extern std::int32_t g_chosenSchedule;
extern std::uint8_t g_legendRepeats;

void gameOptionsScreenSetup();
ScreenId gameOptionsScreenHandle();

void drawGameOptionsPage();
void refreshGameOptionsBullets();
void refreshPlayerRows();
void drawPlayerSilksIcons();
void gameOptionsShowLegends();
void deselectAllLegends();
void toggleLegendIncluded(std::int32_t legend, bool on);
// The warm-up days to the target (0 none) with the building picture, every player's cash kept at
// the amount; the shell's catch-up calls it outside the betting-shop game.
void buildFormDays(std::int32_t target, std::int64_t cash);
