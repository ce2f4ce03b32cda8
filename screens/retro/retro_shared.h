// What the betting-shop mode shares with the other screens: the runner handed to the betting
// slip, the card page step, the start flags of the shop, its play clock, the slow blink phase and
// the television set's picture and canvas that the main menu and the hub flat draw into.
#pragma once

#include <cstdint>

#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"

class Sprite;

// Runner number (1-based line of the current race) that the betting slip takes when it opens.
extern std::int32_t g_betRunner;
// Pages moved by one press of the card page controls (the retro card pages set it).
extern std::int32_t g_cardPageStep;
// The betting-shop race view starts from a continued game.
extern std::uint8_t g_retroRaceViewStart;
// Start state of the betting-shop mode (a new game from the main menu sets 3).
extern std::int32_t g_retroStartState;

// Clears the betting slip's runner, second runner, stake and bet kind.
void resetBettingSlipState();
// The betting shop's two start tables back to {1, 0, 27, 1} and {1, 3, 1, 1}.
void resetRetroTables();
const std::int32_t* retroStartTable(int which);
// The slow blink phase 0..2, stepped every 700 ms.
int retroBlinkPhaseSlow();
// When the slow blink steps next, in milliseconds of the clock.
std::uint32_t retroBlinkSlowDueAt();

// The television set: its picture, a render-target canvas of the same size, and the scales from
// the 1920 x 1080 layout the set is placed in to the GUI's size (and back, for the mouse).
struct TelevisionArt {
    Sprite* picture = nullptr;
    Sprite* canvas = nullptr;
    float sx = 1, sy = 1, inverseSx = 1, inverseSy = 1;
    std::int32_t width() const;
    std::int32_t height() const;
};
extern TelevisionArt g_tv;
// Loads the set's picture and canvas once per run and works the scales out; later calls only
// refresh the scales (the GUI size may have changed).
void loadFlatResources();
// The screen corner of the set's picture in GUI pixels: (104 sx, 669 sy).
std::int32_t tvScreenX();
std::int32_t tvScreenY();

// Lists the player's own music files of "audio/mymusic/" in a shuffled order (flat_tv.cpp).
void scanOwnMusic();
