// gc::stable: the weekly running costs, the stud cost, the stable's value and its scores.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"

namespace gc {

namespace {

int scaled(int amount) { return gRules.scaleMoney(amount); }

// The cost-level factor of the staff and stud costs.
float costLevelFactor(int level) { return static_cast<float>(level) * 0.2f + 0.6f; }

// The price slot that values each facility 1..17 in the stable's value (0: not valued).
// Facilities 8 and 9 share slot 10.
constexpr std::array<int, stable::kFacilityCount> kValueSlots = {1,  2,  3,  4,  5,  8, 9, 10, 10,
                                                                 12, 13, 14, 15, 17, 0, 0, 18};

// The facilities counted in the facilities percentage: all but 10, 15 and 16.
constexpr std::array<bool, stable::kFacilityCount> kCountedFacilities = {
    true, true, true, true, true, true, true, true, true, false, true, true, true, true, false, false, true};
constexpr int kCountedFacilityTotal = 14;

// The staff score's points at its best.
constexpr int kStaffScoreTotal = 8;

}  // namespace

void stable::updateWage() {
    const int grade = (staffGrade == 2 || staffGrade == 3) ? staffGrade : 1;
    staffWage = wageTable[static_cast<std::size_t>(grade - 1)];
}

void stable::rollBasicCosts() {
    costBase = scaled(250);
    costLocation = scaled(costLevel * 10 + 40);
    costFixed = scaled(32 + 2 * randInt(3));
    costExternal = 0;
    boxPrice = scaled(10) * costLocation + scaled(2800);
}

void stable::rollWeeklyCosts() {
    const int horses = horseCount();
    costSundryA = scaled(50 + randInt(90));
    costAiling = scaled((95 + 10 * randInt(4)) * ailingCount());
    if (yardEventDays != 0) costAiling += scaled(140 + 10 * randInt(3));
    costBoxes = scaled(randInt(11) + static_cast<int>(capacity * 1.75 + 35));
    costFacility = facility(kUpkeepFacility) != 0 ? price(6) : 0;
    costYard = scaled((horses + capacity) * 2 + 25);
    if (randInt(10) == 0) costAiling += scaled(40 + 10 * randInt(5));
    costSundryB = scaled(35 + randInt(50));
}

void stable::updateStaffCost() {
    costStaff = static_cast<int32_t>(costLevelFactor(costLevel) * static_cast<float>(staffWage) *
                                     static_cast<float>(staffCount));
}

int32_t stable::studCost() const {
    const float cost = costLevelFactor(costLevel) * static_cast<float>(studCount() * 6) +
                       static_cast<float>(capacity * 10) + static_cast<float>(costBase);
    return static_cast<int32_t>(cost);
}

int32_t stable::updateTotals() {
    const int horses = horseCount();
    const int stud = studCount();
    switch (staffingLevel) {
        case 1: staffCount = horses / 4 + stud / 7 + 1; break;
        case 3: staffCount = horses / 2 + stud / 4 + 3; break;
        default: staffCount = horses / 3 + stud / 5 + 2; break;
    }
    updateStaffCost();
    // Summed wide: an overdraft's interest can stand near the top of its range, and the week's
    // bill then holds at the largest amount rather than wrapping round to a credit.
    const int64_t total = int64_t{costLocation} + costBoxes + studCost() + costYard + costFacility + costExternal +
                          costSundryB + costAiling + costSundryA + costCare + costStaff + costFixed;
    costTotal = static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    return costTotal;
}

int32_t stable::refreshCosts() {
    rollWeeklyCosts();
    return updateTotals();
}

int32_t stable::value() const {
    const float factor = static_cast<float>(gSiteSettings.difficulty - 1) * 0.25f + 1.0f;
    int32_t total = 0;
    for (int n = 1; n <= kFacilityCount; ++n) {
        const int slot = kValueSlots[static_cast<std::size_t>(n - 1)];
        if (slot != 0 && facility(n) != 0) total += static_cast<int32_t>(factor * static_cast<float>(price(slot)));
    }
    return total + boxPrice * capacity;
}

int stable::facilitiesPercent() const {
    int n = 0;
    for (int f = 1; f <= kFacilityCount; ++f)
        if (kCountedFacilities[static_cast<std::size_t>(f - 1)] && facility(f) != 0) ++n;
    return static_cast<int>(gRules.percent(kCountedFacilityTotal, n));
}

int stable::staffScore() const {
    int a = 0;
    switch (gGame.today % 7) {
        case 1:
        case 2: a = 1; break;
        case 3:
        case 5: a = 2; break;
        case 4: a = 3; break;
        default: a = 0; break;
    }
    if (staffGrade == 2) a += 1;
    else if (staffGrade == 3) a += 3;
    if (staffingLevel == 2) a += 1;
    else if (staffingLevel == 3) a += 2;
    return static_cast<int>(gRules.percent(kStaffScoreTotal, a));
}

}  // namespace gc
