// The model's random draws: ranges, seeded runs, the distribution and reseeding from the clock.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "model/core/random.h"
#include "tests/support/seed_variable.h"

namespace {

std::vector<int> draws(int n, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(randInt(n));
    return out;
}

TEST(RandInt, StaysWithinItsRange) {
    seedRandom(7);
    EXPECT_EQ(randInt(0), 0);
    struct Case {
        int n;
        int highest;   // the largest value a draw may give
    };
    const Case cases[] = {{1, 0}, {2, 1}, {7, 6}, {100, 99}, {32768, 32767}, {100000, 32767}};
    for (const Case& c : cases) {
        int low = c.highest, high = 0;
        for (int v : draws(c.n, 20000)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_GE(low, 0) << "n = " << c.n;
        EXPECT_LE(high, c.highest) << "n = " << c.n;
        if (c.n <= 100) {   // small ranges are met end to end
            EXPECT_EQ(low, 0) << "n = " << c.n;
            EXPECT_EQ(high, c.highest) << "n = " << c.n;
        }
    }
}

TEST(RandInt, ASeedGivesTheSameRunEveryTime) {
    seedRandom(1234);
    const std::vector<int> first = draws(1000, 50);
    seedRandom(1234);
    EXPECT_EQ(draws(1000, 50), first);
    seedRandom(1235);
    EXPECT_NE(draws(1000, 50), first);
}

TEST(RandInt, DrawsAreUniform) {
    seedRandom(99);
    constexpr int kFaces = 6;
    constexpr int kDraws = 60000;
    std::array<int, kFaces> counts{};
    for (int v : draws(kFaces, kDraws)) ++counts[v];
    const double expected = static_cast<double>(kDraws) / kFaces;
    double chiSquare = 0;
    for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
    // 5 degrees of freedom: 20.5 is exceeded by chance one time in a thousand.
    EXPECT_LT(chiSquare, 20.5);

    // Successive draws are not tied to each other: pairs of coin tosses fall evenly.
    std::array<int, 4> pairs{};
    for (int i = 0; i < kDraws; ++i) ++pairs[randInt(2) * 2 + randInt(2)];
    for (int p : pairs) EXPECT_NEAR(p, kDraws / 4, kDraws / 40);
}

TEST(ReseedRandom, SeedsFromTheClockOnlyOnceWithinASecond) {
    const testsupport::SeedVariable clock(nullptr);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Start at the beginning of a fresh second, so that it cannot be the last seeding's.
        const std::time_t before = std::time(nullptr);
        while (std::time(nullptr) == before) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::time_t second = std::time(nullptr);

        reseedRandom();
        std::vector<int> run = draws(32768, 5);
        reseedRandom();   // same second: the running sequence goes on
        const std::vector<int> more = draws(32768, 5);
        run.insert(run.end(), more.begin(), more.end());
        if (std::time(nullptr) != second) continue;   // the second ended meanwhile: try again

        seedRandom(static_cast<unsigned>(second));
        EXPECT_EQ(draws(32768, 10), run);
        return;
    }
    FAIL() << "the clock second never held still long enough";
}

// A private stream draws the sequence of its own seed, nested ones too, and the game's sequence
// goes on afterwards as if none had been drawn.
TEST(PrivateRandomStream, DrawsItsOwnSequenceAndLeavesTheGamesWhereItStood) {
    seedRandom(5);
    const std::vector<int> own = draws(32768, 8);
    seedRandom(11);
    const std::vector<int> game = draws(32768, 12);

    seedRandom(11);
    std::vector<int> run = draws(32768, 4);
    {
        const privateRandomStream stream(5);
        std::vector<int> inside = draws(32768, 4);
        {
            const privateRandomStream inner(11);
            EXPECT_EQ(draws(32768, 3), std::vector<int>(game.begin(), game.begin() + 3));
        }
        const std::vector<int> rest = draws(32768, 4);
        inside.insert(inside.end(), rest.begin(), rest.end());
        EXPECT_EQ(inside, own);
    }
    const std::vector<int> after = draws(32768, 8);
    run.insert(run.end(), after.begin(), after.end());
    EXPECT_EQ(run, game);
}

}  // namespace
