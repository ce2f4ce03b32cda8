// The game settings the facade is created with (kept with the saved game), and the facade's
// run-time switches.
#pragma once

#include <cstdint>

constexpr int kFirstTextKind = 1;
constexpr int kLastTextKind = 3;

struct GameSettings {
    // The language or country setting, 1..3; 1 for every new game.
    int textKind = kFirstTextKind;
    // Horses get light work only, and work and racing cost no freshness.
    std::uint8_t simpleTraining = 0;
    // The metric-display setting: decimal prices and metric work distances.
    std::uint8_t decimalOdds = 0;
    // Travel distances in kilometres.
    std::uint8_t metricDistances = 0;
    // 0 stones and pounds, 1 pounds, 2 kilograms.
    std::uint8_t weightUnits = 0;
    // 1..3; the bookmaker setting of a new game.
    std::uint8_t difficulty = 0;
    std::uint8_t fourPlacesForm = 0;
};

extern GameSettings gameSettings;

// Run-time switches beside the settings, not saved: a race is replayed or run on its own
// (league or race kit), riding instructions keep the horse's tactics, and the current race card
// was read from a race file.
extern bool gReplaySwitch;
extern bool gCustomRaceMode;
extern bool gRaceFileFlag;
