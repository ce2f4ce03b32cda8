// The facade's own game fields beside the model's objects: saved with the game unless noted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kPlayerSlots = 7;          // player slots 0..6; slot 0 unused
constexpr int kReservedBytes = 8;

struct FacadeState {
    // The game's database name: the horse-database file is "saves/hdb_<name>.db".
    std::string databaseName;
    // Per player slot: the autobook-retainer flag and a tenth of the cash at the last snapshot.
    std::array<std::uint8_t, kPlayerSlots> playerFlags{};
    std::array<std::int64_t, kPlayerSlots> cashSnapshots{};
    // Read back into itself; nothing else uses it.
    std::array<std::uint8_t, kReservedBytes> reserved{};
    // The calendar's mode-3 age year.
    std::int32_t ageYear = 0;
    // Set while a league or race-kit race is today's only race (not saved).
    std::uint8_t singleRaceFlag = 0;
    // The game year the form book was last trimmed in (not saved).
    std::int32_t formBookTrimYear = -1;
    // The per-user data folder the game was started with (not saved).
    std::string userFolder;
};

extern FacadeState gFacadeState;

// Forgets the race prepareNextRace made ready: it belongs to the world being torn down.
void forgetPreparedRace();

// Copies the game settings into the model's mirrors of them (site, horse-rule and jockey-rule
// settings and the racing rules' weight units); run whenever a game is created or loaded.
void applySettingsMirrors();
