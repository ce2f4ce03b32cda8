// gc::stable: construction, settings, queries, boxes, vehicles, the daily steps and new owners.
#include "model/stable/stable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/newspaper.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Price slots 1..19 before scaling.
constexpr std::array<int32_t, stable::kPriceSlots> kBasePrices = {
    95000, 130000, 40000, 38000, 390000, 70,    280,   40000, 32000, 37000,
    36000, 98000,  52000, 80,    78000,  49000, 1400,  55000, 8000};
// Indexed by staff grade less one, before any scaling; the constructor copies it into wageTable.
constexpr std::array<int32_t, stable::kStaffGrades> kWages = {250, 355, 480};
// Weekly training fee per horse by fee level 1..10, before scaling.
constexpr std::array<int32_t, stable::kFeeLevels> kTrainingFees = {60,  75,  90,  100, 125,
                                                                   150, 200, 225, 250, 300};

constexpr int kStartCostLevel = 3;
constexpr int32_t kStartCostCare = 2;
// Used for both the staffing level and the staff grade.
constexpr uint8_t kStartStaffing = 2;
constexpr int32_t kStartCareLevel = 2;
constexpr int8_t kStartFeeLevel = 4;
constexpr int kFiveBoxes = 5;
// Five boxes cost the price of four: at 1000 a box, addFiveBoxes() answers 4000.
constexpr int kFiveBoxesPaidAs = 4;
constexpr double kFillBoxesDiscount = 0.7;

// New owners.
constexpr int kNewOwnerPrestige = 4;
// A smaller step gives a larger quotient in newOwnerStep() and so a shorter roll: at reputation 50
// this step gives 2, where 30 gives 1.
constexpr int kAfterRaceReputationStep = 25;
constexpr int kReputationStep = 30;
constexpr int kOwnerDraws = 200;

// The gallops going: a third of the year, and the going codes it moves within.
constexpr int kDaysInSeasonThird = 117;
// Higher codes are drier. driftGallopsGoing() also treats both ends as extremes that the going
// leaves more readily.
constexpr int kWettestGoing = 1;
constexpr int kDriestGoing = 7;

// The upper limit is applied last, so it wins if the limits ever cross.
int clampTo(int v, int low, int high) { return std::min(std::max(v, low), high); }

}  // namespace

stable::stable(const char* stableName, const char* placeText, int stableId)
    : location(std::make_unique<mapLocation>()) {
    location->region = 1;
    // Prices are scaled once, here, so gRules must be ready before a stable is built.
    for (int i = 0; i < kPriceSlots; ++i) prices[i] = gRules.scaleMoney(kBasePrices[i]);
    id = stableId;
    // A name that is too long is cut to the limit here, whereas rename() refuses it.
    if (stableName != nullptr) std::memcpy(name, stableName, strnlen(stableName, kMaxNameLength));
    if (placeText != nullptr) location->placeName = std::string(placeText).substr(0, kMaxNameLength);
    // reset() does not assign the wage table or the cost level itself, yet it runs the wage update
    // and the cost rolls, so both are filled in beforehand.
    wageTable = kWages;
    yardEventDays = 0;
    costLevel = kStartCostLevel;
    costCare = kStartCostCare;
    reset();
}

stable::~stable() = default;

// Returns the yard to its starting state without a trainer. Name, location, prices and vehicles
// are not touched here; freeVehicles() clears the last of these.
void stable::reset() {
    trainer = nullptr;
    capacity = kMaxBoxes;
    staffCount = 0;
    staffingLevel = kStartStaffing;
    staffGrade = kStartStaffing;
    updateWage();
    careLevel = kStartCareLevel;
    feeLevel = kStartFeeLevel;
    rollBasicCosts();
    rollWeeklyCosts();
    updateStaffCost();
    capacity = std::min(capacity, kMaxBoxes);
    facilities.fill(0);
    yardEventDays = 0;
    gallopsGoing = static_cast<int8_t>(3 + randInt(3));
}

bool stable::rename(const char* text) {
    if (text == nullptr) return false;
    const std::size_t length = std::strlen(text);
    // Both limits are tested before anything is written, so a refused name leaves the old one
    // whole.
    if (length > static_cast<std::size_t>(kMaxNameLength) || length < static_cast<std::size_t>(kMinNameLength))
        return false;
    // Clearing the whole field removes the tail of a longer old name, since the copy below brings
    // no terminator with it.
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text, length);
    if (location) location->placeName = std::string();
    return true;
}

bool stable::attachTrainer(gc::trainer* t) {
    // A stable keeps its first trainer; another can be attached only once the pointer has been
    // cleared, as reset() does.
    if (trainer != nullptr) return false;
    trainer = t;
    refreshCosts();
    return true;
}

// ---- Settings ----

void stable::setFeeLevel(int n) { feeLevel = static_cast<int8_t>(clampTo(n, 1, kFeeLevels)); }

void stable::setStaffing(int level, int grade) {
    // Out-of-range values take the nearest valid one, unlike setCareLevel(), which ignores them.
    staffingLevel = static_cast<uint8_t>(clampTo(level, 1, kStaffGrades));
    staffGrade = static_cast<uint8_t>(clampTo(grade, 1, kStaffGrades));
    updateWage();
    updateTotals();
}

void stable::setCareLevel(int level) {
    if (level < 1 || level > 3) return;
    careLevel = level;
    // The cost grows with the level and the horses in the yard: level 3 with 20 horses gives 2 *
    // 20 * 6 + 10 = 250 before scaling. Level 1 always gives 10.
    costCare = gRules.scaleMoney((level - 1) * horseCount() * 6 + 10);
    updateTotals();
}

void stable::setCostLevel(int level) {
    costLevel = static_cast<int8_t>(level);
    rollBasicCosts();
    rollWeeklyCosts();
    updateStaffCost();
}

void stable::setMapPosition(int x, int y) {
    if (!location) return;
    location->mapX = x;
    location->mapY = y;
}

bool stable::setRegion(int r) {
    if (r < 1 || r > gWorld.regionCount() || !location) return false;
    location->region = r;
    return true;
}

int32_t stable::setExternalCost(int32_t amount) {
    // Stored before the refresh so that the recalculation can see the new amount.
    costExternal = amount;
    return refreshCosts();
}

void stable::setFacility(int n, uint8_t value) {
    // The new-owner slot holds a day count, not a facility value, so it is changed through
    // startNewOwnerCountdown() instead.
    if (n < 1 || n > kFacilityCount || n == kNewOwnerFacility) return;
    facilities[static_cast<std::size_t>(n - 1)] = value;
}

void stable::startNewOwnerCountdown(bool on) {
    // Switching on restarts the full count even when one is running; switching off stops it
    // without a new-owner step.
    facilities[kNewOwnerFacility - 1] = on ? kNewOwnerCountdownDays : 0;
}

// ---- Queries ----

uint8_t stable::facility(int n) const {
    if (n < 1 || n > kFacilityCount) return 0;
    return facilities[static_cast<std::size_t>(n - 1)];
}

int stable::horseCount() const { return trainer != nullptr ? trainer->yardSize() : 0; }

int stable::studCount() const { return trainer != nullptr ? trainer->studListSize() : 0; }

int stable::ailingCount() const {
    if (trainer == nullptr) return 0;
    int count = 0;
    for (int n = 1; n <= trainer->yardSize(); ++n) {
        const gc::horse* h = trainer->yardHorse(n);
        if (h != nullptr && h->attributes.ailmentDays != 0) ++count;
    }
    return count;
}

int32_t stable::trainingFee(int level) const {
    // Level 0 asks for the stable's own level. Level 4 reads the fourth entry, 100, before
    // scaling.
    if (level == 0) level = feeLevel;
    // A fee level outside the table (only from a damaged record) takes the nearest level.
    level = clampTo(level, 1, kFeeLevels);
    return gRules.scaleMoney(kTrainingFees[static_cast<std::size_t>(level - 1)]);
}

void stable::facilityFlags(std::array<uint8_t, 16>& out) const {
    for (int n = 1; n <= 13; ++n) out[static_cast<std::size_t>(n - 1)] = facility(n);
    // The order is not by number from here on: facility 17 comes before 14, and 15 and 16 are not
    // passed on. Readers depend on these positions.
    out[13] = facility(17);
    out[14] = facility(14);
    out[15] = newOwnerCountdown();
}

bool stable::carePreventsAilment() const {
    // Levels 2 and 3 draw a new random number on each call, so ask once per possible ailment and
    // keep the answer.
    switch (careLevel) {
        case 1: return false;
        case 2: return randInt(6) == 0;
        case 3: return randInt(2) == 0;
        default: return true;
    }
}

int32_t stable::price(int n) const {
    if (n < 1 || n > kPriceSlots) return 0;
    return prices[static_cast<std::size_t>(n - 1)];
}

// ---- Boxes ----

int32_t stable::addBox() {
    // The count goes up first and is put back when the yard is full; a cost of 0 then tells the
    // caller that no box was added.
    if (++capacity > kMaxBoxes) {
        capacity = kMaxBoxes;
        return 0;
    }
    return boxPrice;
}

int32_t stable::addFiveBoxes() {
    capacity = std::min(capacity + kFiveBoxes, kMaxBoxes);
    return boxPrice * kFiveBoxesPaidAs;
}

int32_t stable::fillBoxes() {
    // The cost must be worked out before capacity changes, or no boxes would be left to charge
    // for. Ten missing boxes at 1000 cost 7000.
    const int32_t cost = static_cast<int32_t>((kMaxBoxes - capacity) * static_cast<double>(boxPrice) * kFillBoxesDiscount);
    capacity = kMaxBoxes;
    return cost;
}

// ---- Vehicles ----

transport* stable::vehicleOfType(uint32_t type) const {
    // The array size bounds the loop as well, in case vehicleCount is larger. The stable keeps
    // ownership of the vehicle answered.
    for (int i = 0; i < vehicleCount && i < kMaxVehicles; ++i)
        if (vehicles[static_cast<std::size_t>(i)] && vehicles[static_cast<std::size_t>(i)]->type == type)
            return vehicles[static_cast<std::size_t>(i)].get();
    return nullptr;
}

int32_t stable::newVehiclePrice(uint32_t type) { return transport().setType(type); }

int32_t stable::takeVehicle(uint32_t type, int32_t& tradeIn) {
    tradeIn = 0;
    // With a free slot the vehicle is bought at full price and nothing is traded in.
    if (vehicleCount < kMaxVehicles) {
        auto vehicle = std::make_unique<transport>(type);
        const int32_t fullPrice = vehicle->price(true);
        vehicles[static_cast<std::size_t>(vehicleCount++)] = std::move(vehicle);
        return fullPrice;
    }
    for (auto& vehicle : vehicles) {
        if (vehicle && vehicle->type < type) {
            // The trade-in value is read before setType() turns this same vehicle into the new
            // type. Only the first vehicle of a lower type is upgraded; if there is none, both
            // amounts are 0.
            tradeIn = vehicle->price(false);
            return vehicle->setType(type);
        }
    }
    return 0;
}

bool stable::vehicleOptions(int& canBuy1, int& canBuy2, int& canBuy3, int& count1, int& count2,
                            int& count3) const {
    canBuy1 = canBuy2 = canBuy3 = count1 = count2 = count3 = 0;
    if (vehicleCount < kMaxVehicles) canBuy1 = canBuy2 = canBuy3 = 1;
    bool any = false;
    for (int i = 0; i < vehicleCount && i < kMaxVehicles; ++i) {
        const transport* vehicle = vehicles[static_cast<std::size_t>(i)].get();
        if (vehicle == nullptr) continue;
        any = true;
        switch (vehicle->type) {
            // In a full yard a vehicle can only be traded upwards, so a horse box opens types 2
            // and 3 and a small lorry only type 3.
            case transport::kHorseBox: ++count1; canBuy2 = canBuy3 = 1; break;
            case transport::kSmallLorry: ++count2; canBuy3 = 1; break;
            case transport::kLargeLorry: ++count3; break;
            default: break;
        }
    }
    return any;
}

void stable::freeVehicles() {
    for (auto& vehicle : vehicles) vehicle.reset();
    // The count must drop with the slots, because takeVehicle() puts the next vehicle at index
    // vehicleCount.
    vehicleCount = 0;
}

// ---- Daily steps ----

bool stable::dailyCountdowns() {
    // True is answered only on the day the yard event ends.
    if (yardEventDays > 0) {
        // While a yard event runs the new-owner countdown waits.
        return --yardEventDays == 0;
    }
    uint8_t& countdown = facilities[kNewOwnerFacility - 1];
    // The test for 0 comes first because decrementing an unsigned zero would wrap to 255 and start
    // a countdown nobody asked for.
    if (countdown != 0 && --countdown == 0) newOwnerStep(false);
    return false;
}

void stable::startYardEvent() {
    yardEventDays = static_cast<uint8_t>(10 + randInt(15));
    if (randInt(7) == 0) yardEventDays = static_cast<uint8_t>(30 + randInt(24));
}

void stable::driftGallopsGoing() {
    // Day 116 is still in third 0, day 117 begins third 1 and day 234 third 2.
    const int third = gGame.today / kDaysInSeasonThird;
    const int region = gWorld.currentRegion;
    const bool drySeason = ((region == 1 || region == 2 || region == 4) && third == 1) ||
                           (region == 3 && (third == 0 || third == 2));
    const bool dryClimate = region != 1 && region != 4;

    const bool atAnExtreme = gallopsGoing == kWettestGoing || gallopsGoing == kDriestGoing;
    // A shorter roll at either extreme makes a change there more likely.
    if (randInt(atAnExtreme ? 3 : 6) != 0) return;

    const int e = randInt(3);
    int target;
    if (drySeason) target = e == 0 ? 2 + randInt(5) : 4 + randInt(4);
    else target = e == 0 ? 1 + randInt(6) : 2 + randInt(4);
    if (dryClimate && randInt(10) != 0) ++target;
    target = std::min(target, kDriestGoing);

    // A target at most one code away is taken at once; a farther one is approached by one or two
    // codes. From 2 towards 6 the going becomes 3 or 4, and a gap of at least two means the second
    // step cannot overshoot.
    if (std::abs(target - gallopsGoing) <= 1) {
        gallopsGoing = static_cast<int8_t>(target);
        return;
    }
    const int step = target > gallopsGoing ? 1 : -1;
    gallopsGoing = static_cast<int8_t>(gallopsGoing + step);
    if (randInt(3) == 0) gallopsGoing = static_cast<int8_t>(gallopsGoing + step);
}

// ---- Owners ----

void stable::newOwnerStep(bool afterRace) {
    if (!afterRace) gNews.writeTrainerStableStory(trainer, *this);
    if (trainer == nullptr) return;
    int step = kAfterRaceReputationStep;
    if (!afterRace) {
        step = kReputationStep;
        trainer->addPrestige(kNewOwnerPrestige);
    }
    // Read after addPrestige(), so any effect of the added prestige counts in the roll.
    const int c = trainer->reputation();
    // Reputation 60 gives randInt(3) on both paths. The argument stays positive only while
    // reputation is below 125 after a race and below 150 otherwise.
    if (randInt(5 - c / step) != 0) return;

    // Better reputation allows more enquiries: at 80 the roll is 1 + randInt(3).
    int k = 1 + randInt(c / 40 + 1);
    if (randInt(25) == 0) ++k;
    const int region = gWorld.currentRegion;
    const regionRecord* tables = gWorld.regionTables(region);
    const int owners = tables != nullptr ? static_cast<int>(tables->owners.size()) : 0;
    const int firstOwnerId = world::globalRef(region, 1);

    for (int i = 0; i < k; ++i) {
        const int h = clampTo(randInt(21) + c - 10, 10, 90);
        // The better the reputation, the fewer owners are drawn from, all at the start of the
        // table. With 200 owners, h of 75 gives 51 and h of 50 gives 101. The added 1 keeps the
        // range from being empty.
        const int m = static_cast<int>(static_cast<float>(100 - h) / 100.0f * static_cast<float>(owners) + 1.0f);
        // The limit on draws ends the search when few or no owners qualify; that enquiry is then
        // simply dropped.
        for (int draw = 0; draw < kOwnerDraws; ++draw) {
            gc::owner* o = gWorld.owner(firstOwnerId + randInt(m));
            if (o == nullptr || o->trainerIndex(trainer) != 0 || o->enquiryDaysLeft != 0 || o->horseCount() < 1)
                continue;
            o->enquireFromStable(trainer);
            break;
        }
    }
}

}  // namespace gc
