// The screen layer's shared values: whose turn it is, the racing-code toggle with the list filter
// it drives, and the list state a screen resets.
#pragma once

#include <cstdint>

#include "app/general_settings.h"

// currentPlayer() and playerCount() are the general settings' (app/general_settings.h). The current
// player is set here; the first player of the current turn is kept here.
void setCurrentPlayer(std::int32_t player);
extern std::int32_t g_turnFirstPlayer;
// The racing-code toggle (0 flat, 1 jumps) and the list filter (0 none, 1 flat, 2 jumps).
extern std::int32_t g_codeToggle;
extern std::int32_t g_listFilter;

// 1 with one player, else the first player of the current turn.
std::int32_t turnPlayer();
// The player whose move ends the turn.
std::int32_t lastPlayerOfTurn();
// The turn's first player moves on by one (after the last comes 1) and becomes the current player.
void advanceTurn();
// The current player moves on by one (after the last comes 1).
void nextPlayer();
// The player after the current one, without moving.
std::int32_t followingPlayer();

void setCodeFilter();
void clearCodeFilter();
// Filter 1 or 2 by the toggle while the game plays both codes, else 0.
void applyCodeFilter();

// Zeroes the handed-over id, the row value and the help request.
void resetListState();
