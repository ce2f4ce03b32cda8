// RaceRunView: the header of the race in progress that the race and card screens read, and its
// filler.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getCurrentRaceRunView -> fillCurrentRaceRunView
#pragma once

#include <cstdint>

struct RaceDayData;
struct RaceDayRace;

constexpr int kRaceRunViewConstantA = 370;
constexpr int kRaceRunViewConstantB = 85;
constexpr int kRaceRunViewNoRaceTrip = 50;

struct RaceRunView {
    int32_t raceNumber;
    const RaceDayRace* race;     // the race's block in the race-day data, not owned
    int32_t constantA;           // 370
    int32_t tripValue;
    int32_t tripFigureA;
    int32_t tripFigureB;
    int32_t constantB;           // 85
};

// The trip value of a race of x furlongs, never below 0.
int raceRunTripValue(float furlongs);
// The header of the current race (meeting and race of the day); false, with the trip value 50
// and the race fields 0, when no race is current.
bool fillCurrentRaceRunView(RaceRunView& out, const RaceDayData& data);
