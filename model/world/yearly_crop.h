// The new year's crop of young horses that keeps each region's racing population at the size the
// world's set-up gave it.
#pragma once

namespace gc {

// The oldest age at which a new world has horses racing (the last of the intake quotas).
constexpr int kOldestRacingAge = 12;

// The number of racing horses the set-up of a new world gives the region: the home region the
// world's total less the foreign regions' shares, a foreign region its share.
int setUpPopulation(int region);
// How many horses of the youngest age the set-up gives the region. A crop brings at most half
// again as many, so that years in which many leave do not tilt the region towards its youngest.
int setUpYoungest(int region);
// How many racing horses of an age the set-up gives the region: the home region by the intake
// quotas, a foreign region evenly over its racing ages; 0 outside them.
int setUpAtAge(int region, int age);
// The age at which the crop of a region comes into racing: the youngest age its set-up gives.
int cropAge(int region);
// Brings every region's racing list back up to its set-up population with horses of the crop
// age, at most half again its set-up number of the youngest: the region's stud mares foal
// first, once each, then the rest take the newborn roll. Each is placed by the placing rules
// and listed in gNewHorseList. Answers the horses added.
int bringInYearlyCrop();
// At the new year, gives every unrated racing horse the ratings the set-up gives a horse of its
// age and jumps stage: a flat rating from three, a hurdles rating as a hurdler or beyond, a
// fences rating as a chaser or hunter chaser. Rated kinds and legends keep theirs. Answers the
// horses rated.
int rateNewYearHorses();

}  // namespace gc
