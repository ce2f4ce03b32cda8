// The betting-shop mode's play clock as the retro screens move it, and the work that falls due at
// clock times: races run at their off time, the live football round, the day's close at 01:00.
#pragma once

#include <cstdint>
#include <string>

// Restarts the clock from the current real time (clears its pause).
void startRetroClock();
void pauseRetroClock();
// Back into the betting shop's race view with the clock running: the way out of the pages the
// shop opens (race card, form card, football, paper).
void returnToShop();
// Sets the clock to the stored off time of the current race.
void setRetroClockToOffTime();
void advanceRetroClock(int milliseconds);
// Lets whole minutes pass one at a time, each with its minute tick.
void passRetroTime(int minutes);
// Once a frame on the retro screens other than the shop.
void retroClockStep();
// Runs the rest of the day's races, closes the day and wakes the player at 11:58 of the next;
// true when the season ended.
bool finishRacingDay();
// The work of one clock minute; true when it ran a race or closed the day.
bool retroMinuteTick(int hour, int minute);
// The day's flow after a race; true when the season ended.
bool advanceToNextRace(bool stayOnScreen);
bool bettingShopOpen();
// Why the betting shop is shut now: not open yet, today's racing abandoned, or over; empty
// when it is open.
std::string bettingShopShutText();
// The pub opens at noon and lets nobody in once the street is dark (22:00): why it is shut now,
// empty when it is open.
std::string pubShutText();
// The kebab house is shut while the street is dark (22:00 to 08:00): why, empty when it is open.
std::string kebabHouseShutText();
bool afternoonReached();

// The stored off time of the current race (refreshed by the minute tick and by passRetroTime).
int retroOffHour();
int retroOffMinute();
// Forgets the last minute seen, so the next retroClockStep runs a minute tick.
void resetRetroClockStep();
