// Win chances from known figures: they add up to one, follow the figures, and match how often
// each runner wins when the day's part is drawn as the engine draws it (seeded draws).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "model/engine/race_engine.h"
#include "model/engine/win_chances.h"

namespace {

TEST(WinChances, AddUpToOneAndFollowTheFigures) {
    EXPECT_TRUE(gc::winChances({}, false).empty());
    EXPECT_EQ(gc::winChances({50.0}, false), std::vector<double>{1.0});
    for (bool jumps : {false, true}) {
        SCOPED_TRACE(jumps ? "jumps" : "flat");
        const std::vector<double> equal = gc::winChances({70, 70, 70, 70}, jumps);
        for (double c : equal) EXPECT_NEAR(c, 0.25, 1e-6);
        const std::vector<double> c = gc::winChances({90, 84, 80, 80, 71, 60}, jumps);
        EXPECT_NEAR(std::accumulate(c.begin(), c.end(), 0.0), 1.0, 1e-9);
        for (std::size_t i = 1; i < c.size(); ++i) EXPECT_GE(c[i - 1], c[i]) << i;
        EXPECT_NEAR(c[2], c[3], 1e-9);
        // Even 30 lb below the best a runner keeps an outsider's chance: the off days.
        EXPECT_GT(c.back(), 0.0005);
        EXPECT_LT(c.back(), 0.05);
    }
    // Over jumps more is left to the day: the best of a field is less sure.
    EXPECT_LT(gc::winChances({90, 80, 75}, true)[0], gc::winChances({90, 80, 75}, false)[0]);
}

// The engine's luck: four uniforms summed, a wider draw on an off day, and the unseen part.
TEST(WinChances, MatchTheWinsOfSeededRacesDrawnAsTheEngineDrawsThem) {
    const std::vector<double> figures = {80, 75, 72, 66, 60, 50};
    constexpr double kUnseen = 4.0;
    std::mt19937 gen(20261229u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> unseen(0.0, kUnseen);
    for (bool jumps : {false, true}) {
        SCOPED_TRACE(jumps ? "jumps" : "flat");
        const double spread = gc::raceEngine::luckSpread(jumps);
        constexpr int kRaces = 40000;
        std::vector<int> wins(figures.size(), 0);
        for (int race = 0; race < kRaces; ++race) {
            std::size_t best = 0;
            double top = -1e9;
            for (std::size_t i = 0; i < figures.size(); ++i) {
                const double luck = (u(gen) + u(gen) + u(gen) + u(gen) - 2.0) * std::sqrt(3.0) * spread *
                                    (u(gen) < gc::raceEngine::kOffDayChance ? gc::raceEngine::kOffDaySpread : 1.0);
                const double f = figures[i] + luck + unseen(gen);
                if (f > top) {
                    top = f;
                    best = i;
                }
            }
            ++wins[best];
        }
        const std::vector<double> c = gc::winChances(figures, jumps, kUnseen);
        for (std::size_t i = 0; i < figures.size(); ++i)
            EXPECT_NEAR(c[i], wins[i] / double(kRaces), 0.01) << "runner " << i + 1;
    }
}

}  // namespace
