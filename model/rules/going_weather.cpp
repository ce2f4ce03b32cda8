// Going and weather of the racing rules: going bands and names, and the meeting weather and going rolls.
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

constexpr int kGoingNameText = 35;             // + going 1..10
constexpr int kAlternativeGoingNameText = 45;  // + going 1..10
constexpr int kNoneText = 116;

// Winter: up to this day of the year plus a draw of up to 9 days, or from the later day on.
constexpr int kWinterEndsBy = 120;
constexpr int kWinterStartsFrom = 280;
// The second winter kind belongs to the turn of the year only.
constexpr int kDeepWinterEndsBy = 20;
constexpr int kDeepWinterStartsFrom = 330;

}  // namespace

int racingRules::goingBand(int going) const {
    if (going == 1 || going == 2) return 0;
    if (going >= 3 && going <= 5) return 1;
    if (going == 6 || going == 7) return 2;
    return 3;
}

const char* racingRules::goingName(int going, bool alternative) const {
    if (going < 1 || going > kLastAllWeatherGoing) return loc_text(kNoneText);
    return loc_text((alternative ? kAlternativeGoingNameText : kGoingNameText) + going);
}

int racingRules::groundValueOf(std::span<const std::int8_t> groundBytes,
                               std::span<const int> layoutNumbers) const {
    int value = 0;
    for (int layout : layoutNumbers) {
        if (layout < 0 || static_cast<std::size_t>(layout) >= groundBytes.size()) continue;
        const int byte = groundBytes[static_cast<std::size_t>(layout)];
        if (byte == 0) continue;
        value = byte;
        if (byte >= 1 && byte <= 6) break;
    }
    return value;
}

// Draws in the order the rolls rely on: the upper bound is drawn only when the lower test fails.
bool racingRules::isWinterDay(int day) const {
    if (day <= kWinterEndsBy + randInt(10)) return true;
    return day >= kWinterStartsFrom + randInt(10);
}

int racingRules::rollWeatherAt(int windowDay, int courseRegion, int groundValue, int& value,
                               int& kind, int& amount) const {
    const int day = dayAfterToday(windowDay);
    kind = 0;
    amount = 0;
    const int result = randInt(8);

    if (randInt(2) != 0) value = 0;
    else if (randInt(2) != 0) value = randInt(3);
    else value = randInt(4) != 0 ? 1 + randInt(6) : 1 + randInt(10);

    // Abroad, a climate of its own keeps the home weather away most of the time.
    if (courseRegion != gGame.homeRegion && hasOwnClimate(courseRegion) && randInt(30) != 0)
        return result;

    const int g = groundValue;
    if (g == 3 || g == 4) {
        if (randInt(4) == 0) {
            kind = 1;
            amount = 1 + randInt(3);
        }
    } else if (g == 2) {
        if (randInt(2) != 0) {
            kind = 1;
            if (randInt(3) == 0) kind = 2;
            amount = randInt(4);
            if (randInt(10) == 0) {
                kind = kHeavyWeather;
                amount = 1 + randInt(3);
            }
        }
    } else if (g == 1) {
        if (randInt(3) != 0) {
            kind = 1;
            amount = randInt(4);
            if (randInt(4) != 0) {
                kind = 2;
                if (randInt(3) != 0) {
                    kind = kHeavyWeather;
                    amount = 1 + randInt(4);
                }
            }
        }
    } else if (g >= 8) {
        bool happens;
        if (isWinterDay(day)) happens = randInt(14) == 0 || randInt(50) == 0;
        else happens = randInt(50) == 0;
        if (happens) {
            kind = 1;
            amount = randInt(5);
            if (randInt(3) == 0) {
                kind = 2;
                if (randInt(2) != 0) {
                    kind = kHeavyWeather;
                    amount = 1 + randInt(4);
                }
            }
        }
    }

    if (hasOwnClimate(courseRegion)) return result;
    if (day > 3 && isWinterDay(day) && randInt(55) == 0) {
        kind = kWinterWeather;
        value = 0;
        return result;
    }
    if (day >= 1 &&
        (day <= kDeepWinterEndsBy + randInt(10) || day >= kDeepWinterStartsFrom + randInt(10)) &&
        randInt(250) == 0)
        kind = kSecondWinterWeather;
    return result;
}

int racingRules::rollGoingFor(int groundValue, int kind) const {
    if (kind == kHeavyWeather) return randInt(5) != 0 ? 10 : 1;
    if (kind == kWinterWeather) return randInt(5) != 0 ? kFrozenGoing : 6 + randInt(2);
    const int g = groundValue;
    if (g < 1 || g > 7) return kNoGoing;
    const bool usual = randInt(20) != 0;
    if (g <= 2) return usual ? 1 + randInt(3) : 3 + randInt(3);
    if (g <= 4) return usual ? 3 + randInt(3) : 2 + randInt(6);
    if (g <= 6) return usual ? 6 + randInt(3) : 4 + randInt(6);
    return usual ? 8 + randInt(2) : 6 + randInt(4);
}

}  // namespace gc
