// The horse auction: the lots on offer and the bids on them.
#pragma once

namespace gc {

class horseAuction {
public:
    horseAuction() { reset(); }
    horseAuction(const horseAuction&) = delete;
    horseAuction& operator=(const horseAuction&) = delete;

    // Empties the auction.
    void reset() {}
};

}  // namespace gc
