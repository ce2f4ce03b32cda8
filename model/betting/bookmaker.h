// The bookmaker: the market and prices of every race and the players' bets.
#pragma once

namespace gc {

class bookmaker {
public:
    bookmaker() = default;
    bookmaker(const bookmaker&) = delete;
    bookmaker& operator=(const bookmaker&) = delete;

    // Frees the bets and the market.
    void reset() {}

    // The price text of a ladder step (the favourite or joint-favourite form when asked). No
    // ladder is built yet: every step reads as an empty text.
    static const char* priceText(int step, bool favourite, int marketFlag) { return ""; }
};

}  // namespace gc
