// The price bands the figure tools and tests hold the market against, by the odds value's upper
// end: odds-on, evs-2/1, 9/4-4/1, 9/2-7/1, 15/2-12/1, 14/1-25/1, 28/1 and longer.
#pragma once

namespace headless {

constexpr int kPriceBands = 7;
inline const char* const kPriceBandNames[kPriceBands] = {"odds-on",   "evs-2/1",   "9/4-4/1", "9/2-7/1",
                                                         "15/2-12/1", "14/1-25/1", "28/1+"};
// The last band that should win as often as its prices say (15/2-12/1).
constexpr int kLastFairBand = 4;

inline int priceBandOf(float odds) {
    if (odds < 1.0f) return 0;
    if (odds <= 2.0f) return 1;
    if (odds <= 4.0f) return 2;
    if (odds <= 7.0f) return 3;
    if (odds <= 12.0f) return 4;
    if (odds <= 25.0f) return 5;
    return 6;
}

}  // namespace headless
