// Small effects every retro screen shares: the one-click latch, the blink phase, the paused sign,
// the fades, the shop's drifting smoke and noises, its money and score panels and the hover labels.
#pragma once

#include <cstdint>

// Set by a screen that acts on a click; cleared as soon as the mouse button is up.
extern std::uint8_t g_clickLatch;
// Set when a fade to black of the shop has ended (the TV race show reads it).
extern std::uint8_t g_retroExitFaded;
// The shop button under the mouse (0 none); the shop's frame sets it while it draws the buttons.
extern std::int32_t g_hoveredButton;

// Clears the latch once the button is up; true when a click may act now (and latches it).
void releaseClickLatch();
bool takeRetroClick();

// 0, 1, 2, 0 ... stepped at most once a call when 800 ms have passed.
int retroBlinkPhase();
// When that blink steps next, in milliseconds of the clock.
std::uint32_t retroBlinkDueAt();
void drawPausedSign(int phase);
void retroFadeToBlack(bool start);
void retroFadeIn(bool start);
// Whether a fade to or from black is under way.
bool retroFadeRuns();
// One frame of the smoke: the puffs drift right and leave past the window's edge; now and then
// a noise clip plays over a silent channel unless the player has silenced them.
void drawDriftingSmoke();
// The shop's frame adds a puff now and then (at most 20).
void maybeAddSmokePuff();
void drawShopStatsPanels();
void drawHoverLabel();
