// The main menu (screen 5): a teletext page drawn into the television set's canvas every frame
// and stretched onto the screen. Its setup pass, the page frame, the menu list, the new-game
// confirmation and the Back step.
#pragma once

#include <cstdint>

void mainMenuScreenSetup();
// The second half of the setup pass.
void mainMenuEnter();
// The current page, drawn every handler frame; a page may leave a command in g_menuCommand.
void drawMainMenuPage();
void drawMenuListPage(std::int32_t x0, std::int32_t y0, int blink);
void drawNewGamePage(std::int32_t x0, std::int32_t y0, int blink);
// How long the menu may wait between two frames while the player does nothing.
std::uint32_t mainMenuFrameInterval();
// Back on the information, options, screen-modes and high-score pages; false on the others.
bool mainMenuBackStep();
// The save slot of the home region: region 1 slot 1 (2 with jumps racing), region 2 slot 3,
// region 3 slot 4; another region leaves the slot as it is.
void slotFromRegion();

// The attract page turns into the menu list this long after the setup pass.
constexpr std::uint32_t kAttractMilliseconds = 2000;
