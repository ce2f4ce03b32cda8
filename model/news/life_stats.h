// The player's life statistics of the life-simulation mode: the saved life block, the high-score
// entry and the numbers of the time model, the giro and the score. The operations are members
// of gc::lifestyleCards (lifestyle_cards.h), defined in life_stats.cpp.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

namespace life {

// The four statistics live in 0..255 at the clamp points.
constexpr int32_t kStatMin = 0;
constexpr int32_t kStatMax = 255;
// Fresh statistics.
constexpr int32_t kFreshFood = 200;
constexpr int32_t kFreshDrink = 200;
constexpr int32_t kFreshHappy = 100;
constexpr int32_t kFreshHealth = 120;
constexpr int kHoursPerDay = 24;
// A mood step of the fruit machine.
constexpr int kMoodPerStep = 8;
// Items of at most this many calories are drinks.
constexpr int kDrinkCalories = 100;
// The giro: every 14 days, 62.50.
constexpr int kGiroPeriod = 14;
constexpr float kGiroAmount = 62.5f;
// The high-score table keeps the five best lives.
constexpr int kHighScoreEntries = 5;
constexpr int kMaxInitials = 3;
// Saved games of this version or older kept no betting balance.
constexpr int kLastVersionWithoutBetBalance = 3002;
// Internal money units per whole pound in the score.
constexpr int64_t kUnitsPerPound = 100;

}  // namespace life

// The 100-byte life block, saved byte for byte (little-endian numbers).
struct lifeBlock {
    static constexpr int kSize = 100;
    static constexpr int kMenuTitleSize = 64;

    std::array<char, kMenuTitleSize> menuTitle{};   // zero-terminated
    int32_t clockDay = 0;      // day of the last time step; 0 with clockHour 0: no baseline
    int32_t clockHour = 0;
    int32_t giroDay = 0;       // the last giro payday handled
    int32_t beachNext = 0;     // 1-based next positions in the decks' draw orders
    int32_t pubNext = 0;
    int32_t skintNext = 0;
    int32_t lastCardDay = 0;
    int32_t zeroHealthDay = 0; // the day health was first found at 0; 0 none
    uint8_t dead = 0;
    std::array<uint8_t, 3> padding{};   // written as found
};

// One line of the high-score table (16 bytes, the same in memory and in the file).
struct highScoreEntry {
    static constexpr int kSize = 16;

    std::array<char, 4> initials{};   // up to 3 characters and a zero; empty when none
    int32_t score = 0;
    int32_t gameYear = 0;   // the game's year number when entered
    int32_t day = 0;        // day of the year when entered
};

}  // namespace gc
