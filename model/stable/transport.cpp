// gc::transport: the vehicle type table and the 8-byte saved record.
#include "model/stable/transport.h"

#include "model/core/binary_stream.h"

namespace gc {

namespace {

// Prices a stable's vehicles from a small table indexed by type and saves each one as type and
// cost rate. Unknown types fall back to entry 0, so no lookup leaves the table. Price and capacity
// are looked up from the type on each call, while the cost rate is stored in the vehicle.
struct vehicleKind {
    int32_t price;
    uint32_t costRate;
    int horses;
};

// Types 1..3; entry 0 stands for any other type (priced as type 1, no horses).
constexpr vehicleKind kVehicleKinds[] = {
    {7500, 0, 0}, {7500, 50, 1}, {30000, 90, 2}, {130000, 160, 6}};

bool isKnownType(uint32_t type) { return type >= transport::kHorseBox && type <= transport::kLargeLorry; }

const vehicleKind& kindOf(uint32_t type) { return kVehicleKinds[isKnownType(type) ? type : 0]; }

}  // namespace

int32_t transport::setType(uint32_t newType) {
    type = newType;
    if (isKnownType(newType)) costRate = kindOf(newType).costRate;
    return kindOf(newType).price;
}

int32_t transport::price(bool full) const {
    const int32_t fullPrice = kindOf(type).price;
    if (full) return fullPrice;
    // Type 1: 7500 gives about 5250, and the whole-number division by 500 then brings it down to
    // 5000.
    const int32_t resale = static_cast<int32_t>(static_cast<float>(fullPrice) * kResaleFactor);
    return resale / kResaleStep * kResaleStep;
}

int transport::capacity() const { return kindOf(type).horses; }

void transport::write(binaryWriter& out) const {
    out.u32(type);
    out.u32(costRate);
}

bool transport::read(binaryReader& in) {
    const uint32_t newType = in.u32();
    const uint32_t newRate = in.u32();
    if (!in.ok()) return false;
    type = newType;
    // The rate comes from the record, not from the table.
    costRate = newRate;
    return true;
}

}  // namespace gc
