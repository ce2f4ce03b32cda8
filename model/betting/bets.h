// The bet record: one bet struck with the bookmaker, kept in the bookmaker's list and written
// into the saved game as a fixed 156-byte record.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

class binaryReader;
class binaryWriter;

// Bet types.
constexpr int kBetWin = 1;
constexpr int kBetEachWay = 2;           // each-way in home regions 1 and 4, place elsewhere
constexpr int kBetStraightForecast = 3;
constexpr int kBetReverseForecast = 4;
constexpr int kBetWinMultiple = 5;
constexpr int kBetPlaceMultiple = 6;

// Selections of a bet: a multiple has up to eight legs, a single uses the first two.
constexpr int kBetLegs = 8;
// The horse id that marks a selection withdrawn on the day (void); stored as the 32-bit
// pattern of 4000000000.
constexpr int32_t kVoidHorse = static_cast<int32_t>(4000000000u);

struct betRecord {
    static constexpr int kBytes = 156;

    uint8_t antePost = 0;      // struck on an earlier day than its race
    int32_t player = 0;        // 1-based player slot
    int32_t day = 0;           // day of the year of the race(s)
    int32_t meeting = 0;
    std::array<int32_t, kBetLegs> horseId{};
    std::array<int32_t, kBetLegs> runner{};      // runner index per selection
    std::array<int32_t, kBetLegs> raceNumber{};  // a multiple's legs end at the first 0
    int32_t type = 0;
    int32_t stake = 0;         // per line, in the player's money as entered
    std::array<int8_t, kBetLegs> step{};         // the ladder step taken per selection
    float returned = 0.0f;     // 0 until settled; a multiple's running return
    uint8_t settled = 0;       // a finished multiple, or a bet lost ante-post

    bool isSingle() const { return type >= kBetWin && type <= kBetReverseForecast; }
    bool isMultiple() const { return type == kBetWinMultiple || type == kBetPlaceMultiple; }
    // The legs of a multiple: race numbers up to the first 0, at most eight.
    int legCount() const;

    void write(binaryWriter& out) const;
    // Reads one record into this; the reader's failure flag tells a short record.
    void read(binaryReader& in);
};

}  // namespace gc
