// A visit from the hub flat to one of its places: the veil that darkens the room while the
// player's figure walks out of the window and back in, and the visit's phases. The entry points
// the other retro screens call are declared in retro_pages.h; this header holds the rules the
// veil and the walk follow, so that they can be checked apart from a window.
#pragma once

#include <cstdint>

// The veil's colours, red, green and blue in 0..1; a band that is not drawn has a negative top.
struct VeilColours {
    float ground[3];
    float sky[3];
    float band[3];
    float skyBottom;   // fraction of the window height the sky covers from the top (0: none)
    float bandTop;     // fraction of the window height the band starts at (negative: none)
};
// By the place and the lighting period (1 day, 2 evening, 3 closed).
VeilColours veilColours(int place, int lightingPeriod);

// The veil's opacity (0..1) after `elapsed` ms of the phase: it rises while leaving (more quickly
// for the bed) and falls while returning.
float veilAlpha(int place, int placeState, std::uint32_t elapsed);

// Pixels the figure moves in one step, from the GUI width.
std::int32_t walkerStepFor(std::int32_t width);

// The walking tune's volume (0..50) on the way to the betting shop: full until two thirds of the
// width, then falling off towards the edge.
int shopWalkVolume(std::int32_t walkerX, std::int32_t width);

// The music a visit plays on channel 2 and whether it loops.
const char* visitTune(int place, bool& loop);
