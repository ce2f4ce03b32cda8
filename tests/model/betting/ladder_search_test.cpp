// The ladder's search table: the step nearest a chance must be the one the logarithm of every
// step gives, on both sides of every boundary between steps, for every top step a book uses, on
// the shipped ladder with its repeated prices and on ladders a saved game may bring.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "model/betting/ladder_search.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using ladder = std::array<float, gc::kLadderEntries>;

class LadderSearchTest : public bettingtest::BettingWorld {};

double impliedChance(const ladder& values, int step) {
    return 1.0 / (static_cast<double>(values[static_cast<std::size_t>(step)]) + 1.0);
}

// The chances a search must answer as the logarithms do: a few hundred doubles on each side of
// every step's own chance and of every halfway point (on the log scale) between neighbours,
// chances spread over the whole useful range, and the edges of the doubles.
std::vector<double> probeChances(const ladder& values) {
    std::vector<double> centres;
    for (int step = 1; step <= gc::kLadderSteps; ++step) {
        const double here = impliedChance(values, step);
        if (!(here > 0.0) || !std::isfinite(here)) continue;
        centres.push_back(here);
        if (step < gc::kLadderSteps) {
            const double next = impliedChance(values, step + 1);
            if (next > 0.0 && std::isfinite(next)) centres.push_back(std::sqrt(here * next));
        }
    }
    std::vector<double> chances;
    for (double centre : centres) {
        double below = centre, above = centre;
        for (int k = 0; k < 200; ++k) {
            chances.push_back(below);
            chances.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 2.0 * above);
        }
    }
    std::mt19937_64 draw(1986);
    std::uniform_real_distribution<double> exponent(-12.0, 5.0);
    for (int k = 0; k < 20000; ++k) chances.push_back(std::exp(exponent(draw)));
    for (double edge : {0.0, -0.0, -1.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                        1.0, 64.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        chances.push_back(edge);
    return chances;
}

void expectSameStepsAsTheLogarithms(const ladder& values, const std::vector<int>& topSteps) {
    gc::ladderSearch search;
    const std::vector<double> chances = probeChances(values);
    for (int top : topSteps) {
        SCOPED_TRACE(top);
        int differing = 0;
        for (double c : chances) {
            const int want = gc::ladderSearch::nearestByLogs(values, top, c);
            const int got = search.nearest(values, top, c);
            if (got != want && ++differing <= 5) ADD_FAILURE() << "chance " << c << ": step " << got << ", the logarithms give " << want;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(LadderSearchTest, TheShippedLadderAnswersAsTheLogarithmsForEveryTopStep) {
    // 58 to 60 are the books' top steps; the rest a public setting may hold.
    std::vector<int> tops;
    for (int top = 0; top <= gc::kLadderSteps + 2; ++top) tops.push_back(top);
    expectSameStepsAsTheLogarithms(book().ladderValue, tops);
}

TEST_F(LadderSearchTest, RepeatedPricesAnswerTheirShortestStep) {
    const ladder& values = book().ladderValue;
    gc::ladderSearch search;
    // Steps 17..19 are all evens, 57..59 all 66/1: a chance on either is priced at the first.
    EXPECT_EQ(search.nearest(values, gc::kLadderSteps, impliedChance(values, 18)), 17);
    EXPECT_EQ(search.nearest(values, gc::kLadderSteps, impliedChance(values, 59)), 57);
    // Held below the top step, a long chance still answers the first of the repeated steps.
    EXPECT_EQ(search.nearest(values, 58, 1e-6), 57);
    EXPECT_EQ(search.nearest(values, gc::kLadderSteps, 1e-6), gc::kLadderSteps);
}

TEST_F(LadderSearchTest, LaddersASaveMayBringAnswerAsTheLogarithms) {
    const ladder shipped = book().ladderValue;
    ladder reversed = shipped;
    for (int step = 1; step <= gc::kLadderSteps; ++step)
        reversed[static_cast<std::size_t>(step)] = shipped[static_cast<std::size_t>(gc::kLadderSteps + 1 - step)];
    ladder flat{};
    flat.fill(2.0f);
    ladder broken = shipped;
    broken[10] = -1.0f;                                    // an infinite chance
    broken[20] = -3.0f;                                    // a negative one
    broken[30] = std::numeric_limits<float>::quiet_NaN();
    ladder squeezed = shipped;                              // two neighbours a float apart
    squeezed[41] = std::nextafter(squeezed[40], 100.0f);
    for (const ladder* values : {&reversed, &flat, &broken, &squeezed}) {
        SCOPED_TRACE(values - &reversed);
        expectSameStepsAsTheLogarithms(*values, {1, 2, 58, 59, gc::kLadderSteps});
    }
}

TEST_F(LadderSearchTest, ALadderChangedBetweenCallsIsSearchedAnew) {
    gc::ladderSearch search;
    ladder values = book().ladderValue;
    const double chance = impliedChance(values, 27);
    EXPECT_EQ(search.nearest(values, gc::kLadderSteps, chance), 27);
    // The same prices a step later: the same chance now lies on step 28.
    for (int step = gc::kLadderSteps; step > 1; --step)
        values[static_cast<std::size_t>(step)] = values[static_cast<std::size_t>(step - 1)];
    EXPECT_EQ(search.nearest(values, gc::kLadderSteps, chance), 28);
}

}  // namespace
