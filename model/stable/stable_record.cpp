// gc::stable: the saved record, with its vehicles and location at the end.
#include <cstring>

#include "model/core/binary_stream.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

// Saves a stable as a flat binary record and restores it. The record is a 112-byte head, 8 bytes
// for each vehicle, 13 costs with a one-byte location flag, then the location if there is one: two
// vehicles and no location take 112 + 16 + 53 = 181 bytes. Nothing in the record labels its
// fields, so writing and reading must keep the same order and widths. Reading gathers the whole
// record before it touches the stable. The wage table and price slots are not saved and keep their
// values from construction.
void stable::write(binaryWriter& out) const {
    out.i32(trainer != nullptr ? gWorld.trainerListId(trainer) : 0);
    out.bytes(name, sizeof name);
    out.i32(id);
    out.i32(trainer != nullptr ? 1 : 0);
    out.i32(location ? 1 : 0);
    out.i32(capacity);
    out.i32(staffCount);
    out.i32(staffWage);
    out.u8(staffingLevel);
    out.u8(staffGrade);
    out.i8(feeLevel);
    // Fills the three single bytes above up to four; the reader skips one byte at the same place.
    out.zeros(1);
    out.i32(boxPrice);
    out.i32(careLevel);
    out.bytes(facilities.data(), facilities.size());
    out.u8(yardEventDays);
    out.i8(gallopsGoing);
    out.zeros(1);
    out.i32(vehicleCount);
    // One word for each possible place, so the head keeps its length whatever the fleet; the
    // reader skips these and relies on vehicleCount.
    for (int i = 0; i < kMaxVehicles; ++i) out.i32(i < vehicleCount && vehicles[static_cast<std::size_t>(i)] ? 1 : 0);
    out.i8(costLevel);
    out.zeros(3);
    for (int i = 0; i < vehicleCount && i < kMaxVehicles; ++i) {
        const transport* vehicle = vehicles[static_cast<std::size_t>(i)].get();
        if (vehicle != nullptr) vehicle->write(out);
        else transport(0).write(out);   // never happens: places 1..vehicleCount are filled
    }
    for (int32_t cost : {costBoxes, costBase, costLocation, costFixed, costStaff, costCare, costSundryA,
                         costAiling, costSundryB, costExternal, costFacility, costYard, costTotal})
        out.i32(cost);
    out.u8(location ? 1 : 0);
    if (location) location->write(out);
}

bool stable::read(binaryReader& in) {
    // Read into locals first: a short or bad record leaves the stable as it was.
    const int32_t trainerId = in.i32();
    char newName[kNameSize];
    in.bytes(newName, sizeof newName);
    // A name that fills all 32 bytes has no terminator, so its last byte gives way to one and 31
    // characters remain.
    if (std::memchr(newName, 0, sizeof newName) == nullptr) newName[kNameSize - 1] = '\0';
    const int32_t newId = in.i32();
    in.i32();   // trainer slot: the trainer comes back through its id
    in.i32();   // location slot: the flag at the end says whether one follows
    const int32_t newCapacity = in.i32();
    const int32_t newStaffCount = in.i32();
    const int32_t newStaffWage = in.i32();
    const uint8_t newStaffingLevel = in.u8();
    const uint8_t newStaffGrade = in.u8();
    const int8_t newFeeLevel = in.i8();
    in.skip(1);
    const int32_t newBoxPrice = in.i32();
    const int32_t newCareLevel = in.i32();
    std::array<uint8_t, kFacilityCount> newFacilities{};
    in.bytes(newFacilities.data(), newFacilities.size());
    const uint8_t newYardEventDays = in.u8();
    const int8_t newGallopsGoing = in.i8();
    in.skip(1);
    const int32_t newVehicleCount = in.i32();
    // The count limits the loop that fills the three vehicle places, so a number outside 0..3 has
    // to fail the record before that loop runs.
    if (in.ok() && (newVehicleCount < 0 || newVehicleCount > kMaxVehicles)) in.fail("bad vehicle count");
    in.skip(4 * kMaxVehicles);
    const int8_t newCostLevel = in.i8();
    in.skip(3);
    std::array<std::unique_ptr<transport>, kMaxVehicles> newVehicles;
    for (int i = 0; i < newVehicleCount && in.ok(); ++i) {
        auto vehicle = std::make_unique<transport>(0);
        if (vehicle->read(in)) newVehicles[static_cast<std::size_t>(i)] = std::move(vehicle);
    }
    std::array<int32_t, kCostCount> costs{};
    for (int32_t& cost : costs) cost = in.i32();
    std::unique_ptr<mapLocation> newLocation;
    if (in.u8() != 0) {
        newLocation = std::make_unique<mapLocation>();
        newLocation->read(in);
    }
    if (!in.ok()) return false;

    // The id is resolved here, against the world's trainers as they stand at this moment.
    trainer = trainerId != 0 ? gWorld.trainer(trainerId) : nullptr;
    std::memcpy(name, newName, sizeof name);
    id = newId;
    capacity = newCapacity;
    staffCount = newStaffCount;
    staffWage = newStaffWage;
    staffingLevel = newStaffingLevel;
    staffGrade = newStaffGrade;
    feeLevel = newFeeLevel;
    boxPrice = newBoxPrice;
    careLevel = newCareLevel;
    facilities = newFacilities;
    yardEventDays = newYardEventDays;
    gallopsGoing = newGallopsGoing;
    vehicleCount = newVehicleCount;
    // Frees the vehicles held until now; places past the new count become null.
    vehicles = std::move(newVehicles);
    costLevel = newCostLevel;
    // Must list the costs in the order in which write puts them out, or amounts land in the wrong
    // fields.
    int32_t* const costFields[kCostCount] = {&costBoxes,   &costBase,     &costLocation, &costFixed, &costStaff,
                                             &costCare,    &costSundryA,  &costAiling,   &costSundryB,
                                             &costExternal, &costFacility, &costYard,     &costTotal};
    for (int i = 0; i < kCostCount; ++i) *costFields[i] = costs[static_cast<std::size_t>(i)];
    // A record without a location leaves the stable with none, even if it had one before.
    location = std::move(newLocation);
    return true;
}

}  // namespace gc
