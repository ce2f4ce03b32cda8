// Handicap weights: each runner's weight from its rating, the home region's weight range and minimum.
#include "model/rules/racing_rules.h"

#include <algorithm>

namespace gc {

namespace {

constexpr int kNoLowestYet = 9999;
constexpr int kLoweringMargin = 4;  // a field this far inside the range is lowered as a whole
constexpr int kMaxByte = 255;

}  // namespace

int racingRules::ratingSpreadOf(std::span<const int> ratings, int& lowest, int& highest) const {
    lowest = kNoLowestYet;
    highest = 0;
    for (int rating : ratings) {
        lowest = std::min(lowest, rating);
        highest = std::max(highest, rating);
    }
    return highest - lowest;
}

void racingRules::handicapWeightsFor(std::span<const int> ratings, bool handicap,
                                     int weightRange, int minimumWeight,
                                     std::span<std::uint8_t> weights,
                                     std::span<std::uint8_t> allowances) const {
    int lowest = 0;
    int highest = 0;
    const int spread = ratingSpreadOf(ratings, lowest, highest);
    int half = (weightRange - spread) / 2;
    if (half % 2 != 0) ++half;
    const bool lowered = handicap && spread <= weightRange - kLoweringMargin;

    const std::size_t count = std::min({ratings.size(), weights.size(), allowances.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // Worked in whole numbers and clamped to a byte, so that a very low rating gets the
        // minimum weight and an allowance instead of wrapping round to a big weight.
        int weight = minimumWeight + weightRange + (ratings[i] - highest);
        int allowance = 0;
        if (weight < minimumWeight) {
            allowance = minimumWeight - weight;
            weight = minimumWeight;
        }
        if (lowered) weight -= half;
        weights[i] = static_cast<std::uint8_t>(std::clamp(weight, 0, kMaxByte));
        allowances[i] = static_cast<std::uint8_t>(std::clamp(allowance, 0, kMaxByte));
    }
}

}  // namespace gc
