// The horse auction: the lots on offer and the bids on them.
#pragma once

namespace gc {

class horse;

class horseAuction {
public:
    horseAuction() { reset(); }
    horseAuction(const horseAuction&) = delete;
    horseAuction& operator=(const horseAuction&) = delete;

    // Empties the auction.
    void reset() {}
    // Puts a horse up for sale. The empty auction takes no lots.
    void addLot(gc::horse* h, int a, int b, int c) {}
};

}  // namespace gc
