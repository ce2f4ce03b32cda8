// StableView: a trainer's yard with its boxes, facilities, prices and running costs, and its filler.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getStableView -> fillStableView
#pragma once

#include <cstdint>

namespace gc {
class stable;
}  // namespace gc

constexpr int kStableViewFacilityBytes = 23;
constexpr int kStableViewPrices = 16;

struct StableView {
    int32_t stableId;
    int32_t ownerTrainerId;
    gc::stable* stable;
    int32_t value0;
    int32_t upkeep;
    int32_t stableValues[7];
    int32_t valueA;
    int32_t valueB;
    int32_t capacity;
    int32_t capA, capB;
    int32_t boxPrice;
    int32_t fourBoxPrice;
    int32_t fullExpansionPrice;
    int32_t maxCapacity;
    uint8_t facilityBytes[kStableViewFacilityBytes];
    int32_t prices[kStableViewPrices];
    int32_t memberValues[3];
    int32_t valuesC[2];
    uint8_t groundByte;
    int32_t valueD;
    uint8_t locationA, locationB;
    uint8_t trainerSignByte;
    int32_t valueE;
    uint8_t hasGallop;
    int32_t constant300;
    const char* goingText;
    uint8_t going;
    uint8_t flagByte;
    // The yard's vehicles of kinds 1 (trailer), 2 (van) and 3 (transporter).
    uint8_t vehicleCounts[3];
    // Whether a vehicle of kind 1, 2 or 3 may be bought: any kind while a place is free, else only
    // one that replaces a smaller vehicle.
    uint8_t vehicleAllowed[3];
};

// A facility price as the difficulty (1..3) shows it: 25% more per step above 1.
int scaledFacilityPrice(int price, int difficulty);
// The price of filling every box up to 512 at 70% of the box price.
int fullExpansionPrice(int capacity, int boxPrice);
// False for id 0 or a yard that does not exist. Refreshes the yard's running costs.
bool fillStableView(StableView& out, int stableId);
