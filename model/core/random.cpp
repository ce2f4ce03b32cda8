// The model's process-wide generator: the classic 15-bit linear congruential generator.
#include "model/core/random.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr std::uint32_t kMultiplier = 1103515245u;
constexpr std::uint32_t kIncrement = 12345u;
constexpr std::uint32_t kMaxDraw = 32767u;

std::uint32_t gState = 1;
// The clock second of the last seeding from the clock; 0 before the first.
std::time_t gLastSeedSecond = 0;
bool gSeedHeld = false;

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
    const std::time_t now = std::time(nullptr);
    if (now == gLastSeedSecond) return;
    gLastSeedSecond = now;
    seedRandom(static_cast<unsigned>(now));
}

privateRandomStream::privateRandomStream(unsigned seed) : saved_(gState) { gState = seed; }

privateRandomStream::~privateRandomStream() { gState = saved_; }
