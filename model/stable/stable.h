// gc::stable: the yard business a trainer runs: boxes, staff, facilities, vehicles, the weekly
// running costs and the yard's slow daily states (gallops going, yard event, new owners).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/stable/map_location.h"
#include "model/stable/transport.h"

namespace gc {

class binaryReader;
class binaryWriter;
class trainer;

class stable {
public:
    static constexpr int kNameSize = 32;
    static constexpr int kMaxNameLength = 30;
    static constexpr int kMinNameLength = 2;
    static constexpr int32_t kMaxBoxes = 512;
    static constexpr int kMaxVehicles = 3;
    static constexpr int kFacilityCount = 17;
    static constexpr int kPriceSlots = 19;
    static constexpr int kStaffGrades = 3;
    static constexpr int kFeeLevels = 10;
    static constexpr int kCostCount = 13;
    // The facility whose byte is the new-owner countdown, and the countdown's length in days.
    static constexpr int kNewOwnerFacility = 15;
    static constexpr uint8_t kNewOwnerCountdownDays = 42;
    // The facility that allows turning horses out, the car park that larger vehicles need, and
    // the one whose upkeep is charged weekly.
    static constexpr int kGrazingFacility = 6;
    static constexpr int kCarParkFacility = 7;
    static constexpr int kUpkeepFacility = 1;
    static constexpr int kIsolationFacility = 17;
    // Bytes of the saved record before the vehicles, and after them without a location.
    static constexpr int kRecordHeadBytes = 112;
    static constexpr int kRecordTailBytes = 53;

    stable(const char* name, const char* placeText, int id);
    ~stable();
    stable(const stable&) = delete;
    stable& operator=(const stable&) = delete;

    // ---- Construction and ownership ----
    void reset();
    // False for no text or one of more than 30 or fewer than 2 characters.
    bool rename(const char* text);
    // False when the stable already has a trainer.
    bool attachTrainer(gc::trainer* t);

    // ---- Settings ----
    void setFeeLevel(int n);
    void setStaffing(int level, int grade);
    void setCareLevel(int level);
    void setCostLevel(int level);
    void setMapPosition(int x, int y);
    bool setRegion(int r);
    // Takes the trainer's weekly interest as a cost and answers the new total to pay.
    int32_t setExternalCost(int32_t amount);
    // Facility n (1..17 but 15, the countdown) set to value; other numbers are ignored.
    void setFacility(int n, uint8_t value);
    void startNewOwnerCountdown(bool on);

    // ---- Queries ----
    // Facility byte n (1..17); 0 outside.
    uint8_t facility(int n) const;
    uint8_t newOwnerCountdown() const { return facilities[kNewOwnerFacility - 1]; }
    int horseCount() const;
    int studCount() const;
    bool isFull() const { return horseCount() >= capacity; }
    bool wouldBeFull(int n) const { return n + horseCount() >= capacity; }
    int ailingCount() const;
    // The weekly fee per horse at level 1..10; 0 means the stable's own fee level.
    int32_t trainingFee(int level) const;
    int facilitiesPercent() const;
    int staffScore() const;
    int32_t value() const;
    int32_t studCost() const;
    // Facilities 1..13, 17, 14 and the new-owner countdown, in that order, for the stable view.
    void facilityFlags(std::array<uint8_t, 16>& out) const;
    bool newOwnerCountdownEndsToday() const { return newOwnerCountdown() == 1; }
    bool carePreventsAilment() const;
    // Price slot n (1..19) as constructed; 0 outside.
    int32_t price(int n) const;
    // Price slot n scaled by the game's difficulty (defined beside the facade); 0 for the
    // slots 6, 7 and 11, which have no scaled price, and outside 1..19.
    int32_t scaledPrice(int n) const;

    // ---- Boxes: each answers the price to pay ----
    int32_t addBox();
    int32_t addFiveBoxes();
    int32_t fiveBoxPrice() const { return boxPrice * 4; }
    int32_t fillBoxes();

    // ---- Vehicles ----
    transport* vehicleOfType(uint32_t type) const;
    static int32_t newVehiclePrice(uint32_t type);
    int32_t takeVehicle(uint32_t type, int32_t& tradeIn);
    bool vehicleOptions(int& canBuy1, int& canBuy2, int& canBuy3, int& count1, int& count2,
                        int& count3) const;
    void freeVehicles();

    // ---- Daily steps ----
    bool dailyCountdowns();
    void startYardEvent();
    void driftGallopsGoing();

    // ---- Owners ----
    void newOwnerStep(bool afterRace);
    void newOwnersAfterRace() { newOwnerStep(true); }

    // ---- Cost upkeep ----
    void rollBasicCosts();
    void rollWeeklyCosts();
    void updateWage();
    void updateStaffCost();
    int32_t updateTotals();
    int32_t refreshCosts();

    // ---- Saved record ----
    void write(binaryWriter& out) const;
    // False on a short or bad record; the stable is then unchanged.
    bool read(binaryReader& in);

    // ---- Fields, in the order of the record ----
    char name[kNameSize] = {};
    int32_t id = 0;                    // number within its region, in file order
    gc::trainer* trainer = nullptr;    // not owned
    std::array<int32_t, kStaffGrades> wageTable{};   // from construction; not saved
    std::unique_ptr<mapLocation> location;           // its placeName is the stable's place text
    int32_t capacity = 0;              // boxes
    int32_t staffCount = 0;            // derived from horses and staffing level
    int32_t staffWage = 0;
    uint8_t staffingLevel = 0;         // 1..3
    uint8_t staffGrade = 0;            // 1..3
    int8_t feeLevel = 0;               // 1..10
    int32_t boxPrice = 0;
    int32_t careLevel = 0;             // 1..3
    std::array<uint8_t, kFacilityCount> facilities{};   // facility n at n - 1
    uint8_t yardEventDays = 0;
    int8_t gallopsGoing = 0;           // going code 1..7
    int32_t vehicleCount = 0;
    std::array<std::unique_ptr<transport>, kMaxVehicles> vehicles;   // places 1..vehicleCount
    int8_t costLevel = 0;
    int32_t costBoxes = 0;
    int32_t costBase = 0;
    int32_t costLocation = 0;
    int32_t costFixed = 0;
    int32_t costStaff = 0;
    int32_t costCare = 0;
    int32_t costSundryA = 0;
    int32_t costAiling = 0;
    int32_t costSundryB = 0;
    int32_t costExternal = 0;
    int32_t costFacility = 0;
    int32_t costYard = 0;
    int32_t costTotal = 0;
    std::array<int32_t, kPriceSlots> prices{};   // slot n at n - 1; from construction, not saved
};

}  // namespace gc
