// gc::transport: one vehicle of a stable's fleet, with its price, resale value, running-cost
// rate and the number of horses it carries.
#pragma once

#include <cstdint>

namespace gc {

class binaryReader;
class binaryWriter;

class transport {
public:
    static constexpr int kRecordBytes = 8;
    // The vehicle types; any other type is priced as the first and carries no horses.
    static constexpr uint32_t kHorseBox = 1;
    static constexpr uint32_t kSmallLorry = 2;
    static constexpr uint32_t kLargeLorry = 3;
    static constexpr float kResaleFactor = 0.7f;
    static constexpr int kResaleStep = 500;

    explicit transport(uint32_t type = kHorseBox) { setType(type); }

    // Stores the type (types 1..3 set their cost rate; others keep it) and answers its full price.
    int32_t setType(uint32_t newType);
    // The full price of the type, or its resale value: 70% rounded down to a multiple of 500.
    int32_t price(bool full) const;
    // Horses carried: 1, 2 or 6 by type, 0 for any other type.
    int capacity() const;

    void write(binaryWriter& out) const;
    // False on a short record; the vehicle is then unchanged.
    bool read(binaryReader& in);

    bool operator==(const transport&) const = default;

    uint32_t type = 0;
    uint32_t costRate = 0;   // running-cost rate in percent
};

}  // namespace gc
