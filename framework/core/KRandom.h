// The framework's random generator: the standard MT19937 Mersenne Twister.
#pragma once

#include <cstdint>

// The reference initialisation from one 32-bit seed.
void kRandomSeed(std::uint32_t seed);
// The next 32-bit output; an unseeded generator is first seeded with the framework timer.
std::uint32_t kRandomInt32();
// The output as a float times 2^-32: [0, 1], where the largest outputs round to 1.0.
float kRandomFloat();
// The output times 1 / (2^32 - 1): [0, 1].
double kRandomDouble();
