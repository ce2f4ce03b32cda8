// Money scaling for the home region, prize shares and the small number scales of the racing rules.
#include "model/game/game_state.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

#include <array>

namespace gc {

namespace {

// Home-region price factors of scaleMoney.
constexpr float kRegion2PriceFactor = 1.7f;

// Conversion factors between the regions' money, fixed constants rather than ratios.
constexpr float kSixTenths = 0.6f;
constexpr float kEightTenths = 0.8f;
constexpr float kRegion2FromRegion1 = 1.67f;
constexpr double kRegion3FromRegion1 = 1.67;  // applied in double precision
constexpr float kFromRegion4 = 1.33f;
constexpr float kRegion4FromRegion1 = 1.25f;
constexpr float kRegion4FromRegion2 = 0.75f;

// Shares of a prize for places 1..5.
constexpr std::array<float, 6> kPrizeShares = {0.0f, 0.6f, 0.23f, 0.1f, 0.05f, 0.02f};

constexpr float kJumpsRatingFactor = 1.2857143f;  // 9/7

constexpr int kRaceLengthBaseA = 11000;
constexpr int kRaceLengthBaseB = 24200;
constexpr float kRaceLengthPerFurlong = 0.0075f;
constexpr float kObstacleLengthPerFurlong = 0.005f;

// The amount becomes a float, is multiplied and is then cut towards zero, so 7 at 0.6 gives 4.
// Above 16777216 a float no longer holds each whole number, so large amounts can shift before the
// cut.
int timesFloat(int amount, float factor) { return static_cast<int>(amount * factor); }
// A factor of 1 that still passes through single precision (large amounts round).
int throughFloat(int amount) { return static_cast<int>(static_cast<float>(amount)); }

}  // namespace

int racingRules::scaleMoney(int amount) const {
    switch (gGame.homeRegion) {
        case 1: return amount;
        case 2: return timesFloat(amount, kRegion2PriceFactor);
        case 4: return amount;
        // Region 3 and unlisted regions land here and double in whole numbers, without float
        // rounding.
        default: return amount * 2;
    }
}

// The home region picks the outer case and the source region the factor. The factors do not undo
// each other: 1000 from region 1 becomes 1670 in region 2, and 1670 from region 2 becomes 1002 in
// region 1.
int racingRules::convertMoney(int sourceRegion, int amount) const {
    switch (gGame.homeRegion) {
        case 1:
            switch (sourceRegion) {
                case 2:
                case 3: return timesFloat(amount, kSixTenths);
                case 4: return timesFloat(amount, kEightTenths);
                default: return amount;
            }
        case 2:
            switch (sourceRegion) {
                case 1: return timesFloat(amount, kRegion2FromRegion1);
                case 3: return throughFloat(amount);
                case 4: return timesFloat(amount, kFromRegion4);
                default: return amount;
            }
        // An unlisted source is scaled like region 1 here, while homes 1 and 2 pass such amounts
        // through unchanged.
        case 4:
            switch (sourceRegion) {
                case 2:
                case 3: return timesFloat(amount, kRegion4FromRegion2);
                case 4: return amount;
                default: return timesFloat(amount, kRegion4FromRegion1);
            }
        default:
            switch (sourceRegion) {
                case 2: return throughFloat(amount);
                case 3: return amount;
                case 4: return timesFloat(amount, kFromRegion4);
                // A double holds any int exactly, so large amounts are not rounded before the
                // multiplication as they are in timesFloat.
                default: return static_cast<int>(amount * kRegion3FromRegion1);
            }
    }
}

int racingRules::prizeShare(int place, int prize) const {
    // Keeps the index within 1 to 5; entry 0 of the table is a filler. Each share is cut on its
    // own, so the five can add up to slightly less than the prize.
    if (place < 1 || place > 5) return 0;
    return timesFloat(prize, kPrizeShares[place]);
}

// The whole comes first and the part second: percent(40, 10) is 25. The whole must not be 0, which
// regionHorsePercent tests before it calls.
float racingRules::percent(int a, int b) const {
    return 100.0f / static_cast<float>(a) * static_cast<float>(b);
}

long double racingRules::percentOfFloats(float a, float b) const {
    return 100.0L / static_cast<long double>(a) * static_cast<long double>(b);
}

int racingRules::jumpsRatingScale(int rating, bool flag) const {
    return flag ? timesFloat(rating, kJumpsRatingFactor) : rating;
}

int racingRules::regionHorsePercent(int count) const {
    const int horses = gWorld.regionHorseCount(gWorld.currentRegion);
    if (horses <= 0) return 0;
    return static_cast<int>(percent(horses, count));
}

float racingRules::flatToJumpsDistance(float distance, bool flag) const {
    if (!flag) return distance;
    // A straight line that takes 5 to 16 and 20 to 36, so 12.5 becomes 26. Nothing is clamped
    // outside that range.
    return 100.0f / 15.0f * (distance - 5.0f) / 100.0f * 20.0f + 16.0f;
}

int racingRules::raceLengthScale(int base, int furlongs, int obstacleKind) const {
    int v = base;
    // Each furlong past 5 adds 0.75 percent of the base. For 11000 at 8 furlongs that is 247.5,
    // cut to 11247, and the final division by 4 gives 2811.
    if (furlongs >= 6)
        v = static_cast<int>(static_cast<float>(furlongs - 5) * kRaceLengthPerFurlong *
                                 static_cast<float>(base) +
                             static_cast<float>(base));
    // The obstacle factor is 1 at 16 furlongs, lower below and higher above. It works on the value
    // already cut: 11000 at 24 furlongs gives 12567, then 13069, and a quarter of that is 3267.
    if (obstacleKind == 1 || obstacleKind == 2)
        v = static_cast<int>(static_cast<float>(v) *
                             (static_cast<float>(furlongs - 16) * kObstacleLengthPerFurlong + 1.0f));
    return v / 4;
}

int racingRules::raceLengthScaleA(int furlongs, int obstacleKind) const {
    return raceLengthScale(kRaceLengthBaseA, furlongs, obstacleKind);
}

int racingRules::raceLengthScaleB(int furlongs, int obstacleKind) const {
    return raceLengthScale(kRaceLengthBaseB, furlongs, obstacleKind);
}

}  // namespace gc
