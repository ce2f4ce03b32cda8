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
};

}  // namespace gc
