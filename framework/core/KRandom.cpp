// MT19937 as its reference code defines it: the state, the twist every 624 outputs and tempering.
#include "framework/core/KRandom.h"

#include "framework/core/KMiscTools.h"

namespace {

constexpr int kStateSize = 624;
constexpr int kShift = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7fffffffu;
constexpr std::uint32_t kInitMultiplier = 1812433253u;

std::uint32_t g_state[kStateSize];
// Position of the next unread word; a value of kStateSize or more makes kRandomInt32 twist first.
int g_index = kStateSize + 1;
bool g_seeded = false;

void twist() {
    for (int k = 0; k < kStateSize; ++k) {
        std::uint32_t y = (g_state[k] & kUpperMask) | (g_state[(k + 1) % kStateSize] & kLowerMask);
        // The update is in place and must run upwards: from k = 227 on, (k + 397) % 624 wraps to
        // words this same pass has already renewed.
        g_state[k] = g_state[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    g_index = 0;
}

}  // namespace

void kRandomSeed(std::uint32_t seed) {
    g_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        g_state[i] = kInitMultiplier * (g_state[i - 1] ^ (g_state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // The seeded words are never handed out as they are: this index forces a twist before the
    // first output.
    g_index = kStateSize;
    g_seeded = true;
}

std::uint32_t kRandomInt32() {
    if (!g_seeded) kRandomSeed(KMiscTools::getMilliseconds());
    if (g_index >= kStateSize) twist();
    std::uint32_t y = g_state[g_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

float kRandomFloat() {
    // A float keeps 24 significant bits, so outputs from 4294967168 up round to 2^32 and give
    // exactly 1.0; code that scales the result to an index must allow for that.
    auto asFloat = static_cast<float>(static_cast<double>(kRandomInt32()));
    return asFloat * (1.0f / 4294967296.0f);
}

double kRandomDouble() { return static_cast<double>(kRandomInt32()) * (1.0 / 4294967295.0); }
