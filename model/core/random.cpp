// The model's process-wide generator: the classic 15-bit linear congruential generator.
#include "model/core/random.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr std::uint32_t kMultiplier = 1103515245u;
constexpr std::uint32_t kIncrement = 12345u;
constexpr std::uint32_t kMaxDraw = 32767u;

std::uint32_t gState = 1;
// The clock second of the last seeding from the clock; 0 before the first.
std::time_t gLastSeedSecond = 0;
bool gSeedHeld = false;
// Counted seeds (see reseedRandom): the number they count from and how many were taken.
std::string gCountedFrom;
unsigned gCountedTaken = 0;

int nextDraw() {
    gState = gState * kMultiplier + kIncrement;
    return static_cast<int>((gState >> 16) & kMaxDraw);
}

}  // namespace

int randInt(int n) {
    if (n == 0) return 0;
    return nextDraw() % n;
}

int randomStream::draw(int n) {
    state_ = state_ * kMultiplier + kIncrement;
    return n == 0 ? 0 : static_cast<int>((state_ >> 16) & kMaxDraw) % n;
}

void seedRandom(unsigned seed) { gState = seed; }

void holdSeed(bool held) { gSeedHeld = held; }

void reseedRandom() {
    if (gSeedHeld) return;
    // With CORVANEL_SEED set, the seeds count up from its number instead of following the clock,
    // so that a whole run (a test, a bug's report) draws the same numbers each time it is run.
    if (const char* from = std::getenv("CORVANEL_SEED"); from != nullptr && *from != '\0') {
        if (gCountedFrom != from) {
            gCountedFrom = from;
            gCountedTaken = 0;
        }
        seedRandom(static_cast<unsigned>(std::strtoul(from, nullptr, 10)) + gCountedTaken++);
        return;
    }
    const std::time_t now = std::time(nullptr);
    if (now == gLastSeedSecond) return;
    gLastSeedSecond = now;
    seedRandom(static_cast<unsigned>(now));
}

privateRandomStream::privateRandomStream(unsigned seed) : saved_(gState) { gState = seed; }

privateRandomStream::~privateRandomStream() { gState = saved_; }
