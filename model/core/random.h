// The game model's generator and its seeding from the clock, and streams of draws of their own.
#pragma once

#include <cstdint>

// 0 when n is 0, otherwise a uniform draw in 0..n-1 (never more than 32767).
int randInt(int n);
// Seeds the generator from the wall clock in whole seconds, unless it was seeded in this second.
// With the environment variable CORVANEL_SEED set to a number, the first reseed takes that number
// and each one after it the next, whatever the clock says.
void reseedRandom();
// Seeds the generator with a fixed value: for tests and replays that must draw the same numbers.
void seedRandom(unsigned seed);
// While held, reseedRandom leaves the generator alone, so that a run from a fixed seed draws the
// same numbers however many clock seconds it spans.
void holdSeed(bool held);

// A stream of draws of its own, the same generator as randInt's but with a state apart: for
// choices that must not move the game's own draws (how many are taken varies from call to call).
class randomStream {
public:
    explicit randomStream(std::uint32_t seed = 1) : state_(seed) {}
    // As randInt: 0 when n is 0, otherwise a uniform draw in 0..n-1.
    int draw(int n);

private:
    std::uint32_t state_;
};

// While alive, the model's draws come from a stream of their own started from the seed; once it
// ends the game's sequence goes on from exactly where it stood. For a look ahead (a forecast, a
// preview) that draws like the game but must leave the game's draws as they were.
class privateRandomStream {
public:
    explicit privateRandomStream(unsigned seed);
    ~privateRandomStream();
    privateRandomStream(const privateRandomStream&) = delete;
    privateRandomStream& operator=(const privateRandomStream&) = delete;

private:
    unsigned saved_;
};
