// A held seed: the clock reseeds leave a seeded run alone until the seed is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "model/core/random.h"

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

}  // namespace
