// Handicap weights from ratings: top weight, the lowering of compact fields, and allowances.
#include "model/rules/racing_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kRange = 28;
constexpr int kMinimum = 112;

struct Weighed {
    std::vector<std::uint8_t> weights;
    std::vector<std::uint8_t> allowances;
};

Weighed weigh(const std::vector<int>& ratings, bool handicap, int range = kRange,
              int minimum = kMinimum) {
    Weighed out{std::vector<std::uint8_t>(ratings.size(), 0),
                std::vector<std::uint8_t>(ratings.size(), 77)};
    gRules.handicapWeightsFor(ratings, handicap, range, minimum, out.weights, out.allowances);
    return out;
}

TEST(HandicapWeights, SpreadOfTheRatings) {
    int lowest = 0, highest = 0;
    const std::vector<int> ratings = {75, 80, 70, 72};
    EXPECT_EQ(gRules.ratingSpreadOf(ratings, lowest, highest), 10);
    EXPECT_EQ(lowest, 70);
    EXPECT_EQ(highest, 80);
    // No runners: the starting values stand.
    EXPECT_EQ(gRules.ratingSpreadOf({}, lowest, highest), 0 - 9999);
    EXPECT_EQ(lowest, 9999);
    EXPECT_EQ(highest, 0);
}

TEST(HandicapWeights, CompactHandicapFieldIsLoweredByTheEvenedHalf) {
    // Spread 10 in a range of 28: half is 9, made even to 10.
    const Weighed w = weigh({80, 75, 70}, true);
    EXPECT_EQ(w.weights, (std::vector<std::uint8_t>{130, 125, 120}));
    EXPECT_EQ(w.allowances, (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(HandicapWeights, LoweringNeedsAHandicapWellInsideTheRange) {
    struct Case {
        std::vector<int> ratings;
        bool handicap;
        std::vector<std::uint8_t> weights;
    };
    const Case cases[] = {
        // Not a handicap: top weight and a pound per point below it.
        {{80, 75, 70}, false, {140, 135, 130}},
        // Spread 24 = range - 4: half (28 - 24) / 2 = 2 applies.
        {{100, 76}, true, {138, 114}},
        // Spread 25: too wide to lower.
        {{100, 75}, true, {140, 115}},
        // Spread 0: half 14 is even.
        {{90, 90}, true, {126, 126}},
        // Spread 2: half 13 is odd and becomes 14.
        {{90, 88}, true, {126, 124}},
    };
    for (const Case& c : cases) {
        const Weighed w = weigh(c.ratings, c.handicap);
        EXPECT_EQ(w.weights, c.weights) << c.ratings.front() << "-" << c.ratings.back();
    }
}

TEST(HandicapWeights, FieldWiderThanTheRangeGivesAllowancesAndNoLowering) {
    const Weighed w = weigh({120, 100, 90, 60}, true);
    EXPECT_EQ(w.weights, (std::vector<std::uint8_t>{140, 120, 112, 112}));
    EXPECT_EQ(w.allowances, (std::vector<std::uint8_t>{0, 0, 2, 32}));
}

TEST(HandicapWeights, VeryLowRatingsDoNotWrapRoundToHeavyWeights) {
    // 150 points below the top: the weight would be 112 + 28 - 150 = -10 pounds.
    const Weighed w = weigh({180, 30}, true);
    EXPECT_EQ(w.weights[0], 140);
    EXPECT_EQ(w.weights[1], kMinimum);
    EXPECT_EQ(w.allowances[1], 150 - kRange);
}

TEST(HandicapWeights, OnlyAsManyRunnersAsEveryListHolds) {
    const std::vector<int> ratings = {80, 70, 60};
    std::vector<std::uint8_t> weights(2, 0);
    std::vector<std::uint8_t> allowances(3, 9);
    gRules.handicapWeightsFor(ratings, false, kRange, kMinimum, weights, allowances);
    EXPECT_EQ(weights, (std::vector<std::uint8_t>{140, 130}));
    EXPECT_EQ(allowances[2], 9);
}

}  // namespace
