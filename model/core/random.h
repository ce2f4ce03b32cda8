// The game model's one source of randomness and its seeding from the clock.
#pragma once

// 0 when n is 0, otherwise a uniform draw in 0..n-1 (never more than 32767).
int randInt(int n);
// Seeds the generator from the wall clock in whole seconds, unless it was seeded in this second.
void reseedRandom();
// Seeds the generator with a fixed value: for tests and replays that must draw the same numbers.
void seedRandom(unsigned seed);
// While held, reseedRandom leaves the generator alone, so that a run from a fixed seed draws the
// same numbers however many clock seconds it spans.
void holdSeed(bool held);
