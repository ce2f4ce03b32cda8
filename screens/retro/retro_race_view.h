// The race view as the betting shop runs it (screen 900 in the betting and life mode): no
// picture of its own, the shop's frame instead, and the race run live through the facade from the
// moment the play clock reaches the off.
#pragma once

#include <cstdint>

struct RaceState;

// Race states as the shop reads them.
constexpr int kRetroBeforeOff = 1;   // entered, the show not yet prepared
constexpr int kRetroWaiting = 2;     // prepared, the clock runs to the off
constexpr int kRetroRacing = 3;
constexpr int kRetroFinished = 5;

struct RetroRaceView {
    int raceKey = 0;              // day, meeting and race of the view's race; 0 none
    bool prepared = false;        // prepareTvRaceShow ran for it
    bool raceFinished = false;    // the result is stored (prepareTvRaceShow clears it)
    bool live = false;            // the engine runs the race on the view's record
    std::uint32_t lastTickMs = 0; // real time of the last race-clock step
    int marketPace = 0;           // seconds of the time to the off per market move left
};
extern RetroRaceView g_retroRaceView;

// The shell's frame of screen 900; false (frame not taken) outside the betting and life mode.
// entered: the frame before showed another screen.
bool retroRaceViewFrame(bool entered);
// The frame's work up to the flip: input, the shop drawn, the race view's reactions.
void runRetroShopFrame(bool entered);
// Makes the current race the view's race (the show is prepared on the next frame).
void enterRetroRaceView();
// The view's live record of the race.
RaceState& retroRaceState();

// The race view's reactions, one frame's worth each.
void startRetroRace();
void skipRetroRaceToTwoFurlongs();
void runRetroRaceToEnd();
// Stores the result of the race, captures the bets with their returns and moves the day on;
// forced runs a race not yet finished to its end unseen.
void endRetroRace(bool forced);
// Leaves the shop for the hub after the exit fade.
void leaveRetroShop();
