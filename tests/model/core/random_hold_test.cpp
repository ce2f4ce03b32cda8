// A held seed: the clock reseeds leave a seeded run alone until the seed is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "model/core/random.h"
#include "tests/support/seed_variable.h"

namespace {

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(randInt(32768));
    return out;
}

// The start of a clock second that no earlier reseed can have used.
std::time_t freshSecond() {
    const std::time_t before = std::time(nullptr);
    while (std::time(nullptr) == before) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::time(nullptr);
}

TEST(HoldSeed, TheClockReseedsLeaveAHeldSeedAloneUntilItIsLetGo) {
    const testsupport::SeedVariable clock(nullptr);
    seedRandom(99);
    const std::vector<int> seeded = draws(10);

    freshSecond();
    holdSeed(true);
    seedRandom(99);
    std::vector<int> run = draws(5);
    reseedRandom();
    const std::vector<int> more = draws(5);
    run.insert(run.end(), more.begin(), more.end());
    holdSeed(false);
    EXPECT_EQ(run, seeded);

    // Let go, a reseed in a new second takes the clock again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t second = freshSecond();
        seedRandom(99);
        reseedRandom();
        const std::vector<int> afterReseed = draws(10);
        if (std::time(nullptr) != second) continue;
        seedRandom(static_cast<unsigned>(second));
        EXPECT_EQ(draws(10), afterReseed);
        return;
    }
    FAIL() << "the clock second never held still long enough";
}

// With CORVANEL_SEED set, reseeds count up from its number, in the same clock second too, and a
// new number starts the count again; a held seed is left alone as with the clock.
TEST(CountedSeeds, ReseedsTakeTheVariablesNumberAndThenEachNextOne) {
    const auto seededWith = [](unsigned seed) {
        seedRandom(seed);
        return draws(10);
    };
    const testsupport::SeedVariable counted("500");
    for (unsigned expected : {500u, 501u, 502u}) {
        SCOPED_TRACE(expected);
        reseedRandom();
        const std::vector<int> got = draws(10);
        EXPECT_EQ(got, seededWith(expected));
    }
    // The draws are taken before the expected ones are seeded.
    const auto drawsAfterReseed = [] {
        reseedRandom();
        return draws(10);
    };
    holdSeed(true);
    seedRandom(7);
    std::vector<int> got = drawsAfterReseed();
    EXPECT_EQ(got, seededWith(7));
    holdSeed(false);
    got = drawsAfterReseed();
    EXPECT_EQ(got, seededWith(503));

    const testsupport::SeedVariable other("40");
    got = drawsAfterReseed();
    EXPECT_EQ(got, seededWith(40));
}

}  // namespace
