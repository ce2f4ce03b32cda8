// The main menu's handler: the page of the frame, the live settings, the ride controller's digit
// keys, the joystick configuration, and the road into a game (continue, new game).
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// The joystick control being asked for (1..9), 0 idle.
extern std::int32_t g_joyConfigStep;
// The ride controller's speed level 0..4 last chosen with the digit keys.
extern std::int32_t g_rideSpeedLevel;

ScreenId mainMenuScreenHandle();
void rideDeviceKeyControl();
void applyLiveMenuSettings();
// The new-game options back to their start: the default programme, the game options' first
// page, no warm-up days and the full set of silks designs.
void resetNewGameOptions();
// The saved game of slot 1 continued: 63 (or 10 outside the betting mode), else 0 with the menu
// left as it was.
ScreenId continueSavedGame();
// A new betting-mode game in the home region's slot, 35 warm-up days played: 63.
ScreenId startNewGame();

constexpr std::int32_t kNewGameWarmUpDays = 35;
constexpr const char* kNoSavedGameText = "There is no saved game of this type to resume!";
// A betting game's save goes on once: after that only the save made on quitting continues it.
constexpr const char* kContinuedOnceText =
    "This save has been continued once already. A betting game goes on only from the save made when you last quit.";
constexpr const char* kDamagedSaveText = "The saved game is damaged and cannot be loaded!";
// Continue loaded the slot's backup in place of a save that would not load.
constexpr const char* kBackupUsedText = "The saved game would not load, so its backup was loaded instead.";
