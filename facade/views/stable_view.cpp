// Filling a StableView from a yard.
#include "facade/views/stable_view.h"

#include <array>
#include <utility>

#include "facade/game_settings.h"
#include "facade/views/view_draws.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

// Gathers a yard's costs, prices, facilities, staff and vehicles into one struct for display. The
// order matters, because the yard's costs are refreshed halfway through: fields read before that
// step hold the earlier figures and fields read after it the new ones. The refresh changes the
// yard itself but takes its chance from a private stream. Facility prices are scaled by the game's
// difficulty, apart from one slot shown as it stands.
constexpr int kViewConstant = 300;
constexpr float kExpansionShare = 0.7f;
constexpr float kDifficultyStep = 0.25f;
constexpr int kUnscaledPriceSlot = 7;
// Price-list positions shown, in the view's order (position 10 twice).
constexpr std::array<int, kStableViewPrices> kShownPrices = {1, 2, 3, 4, 5, 8, 9, 10, 10, 12, 13, 14, 15, 17, 18, 19};

}  // namespace

// Difficulty 1 leaves the price alone, 2 multiplies it by 1.25 and 3 by 1.5, so 1000 becomes 1500
// at 3. The cast drops any fraction: 1001 at 2 gives 1251.
int scaledFacilityPrice(int price, int difficulty) {
    const float factor = 1.0f + static_cast<float>(difficulty - 1) * kDifficultyStep;
    return static_cast<int>(static_cast<float>(price) * factor);
}

// Twelve missing boxes at 1000 each come to about 8400. The product is taken in float, and a yard
// already at the limit gives 0.
int fullExpansionPrice(int capacity, int boxPrice) {
    return static_cast<int>(static_cast<float>(gc::stable::kMaxBoxes - capacity) * static_cast<float>(boxPrice) *
                            kExpansionShare);
}

bool fillStableView(StableView& out, int stableId) {
    if (stableId == 0) return false;
    gc::stable* s = gWorld.stable(stableId);
    if (s == nullptr) return false;
    out.stableId = s->id;
    out.ownerTrainerId = s->trainer != nullptr ? s->trainer->id : 0;
    // The view keeps a pointer to the live yard, so reading through it later shows later changes,
    // unlike the copied figures around it.
    out.stable = s;
    out.value0 = s->value();
    const int32_t costs[7] = {s->costBoxes, s->costBase, s->costLocation, s->costFixed,
                              s->costStaff, s->costCare, s->costSundryA};
    for (int k = 0; k < 7; ++k) out.stableValues[k] = costs[k];
    // Has to be read before the refresh below, as upkeep takes the same costTotal field after it.
    // The seven cost parts above are earlier figures too.
    out.valueA = s->costTotal;
    {
        // The week's costs are rolled afresh for the view on draws of its own.
        const viewDraws draws(viewSubject::stable, s->id);
        // The braces end the private stream straight after this call, so that later draws come
        // from the game's own sequence again.
        out.valueB = s->refreshCosts();
    }
    out.upkeep = s->costTotal;
    out.capacity = s->capacity;
    out.capA = s->staffCount;
    out.capB = s->staffWage;
    out.boxPrice = s->boxPrice;
    out.fourBoxPrice = s->fiveBoxPrice();
    out.fullExpansionPrice = fullExpansionPrice(s->capacity, s->boxPrice);
    out.maxCapacity = gc::stable::kMaxBoxes;
    // Facilities count from 1 and the bytes from 0. The swap after the loop then puts facility 16
    // at byte 14 and facility 15 at byte 15.
    for (int n = 1; n <= gc::stable::kFacilityCount; ++n) out.facilityBytes[n - 1] = s->facility(n);
    std::swap(out.facilityBytes[14], out.facilityBytes[15]);
    const uint8_t staff[6] = {s->staffingLevel, s->staffGrade, static_cast<uint8_t>(s->careLevel),
                              s->yardEventDays, static_cast<uint8_t>(s->vehicleCount), 0};
    // The six staff bytes follow directly after the facilities, so kFacilityCount plus 6 must not
    // exceed kStableViewFacilityBytes.
    for (int k = 0; k < 6; ++k) out.facilityBytes[gc::stable::kFacilityCount + k] = staff[k];
    // A setting outside 1..3 counts as 1, which keeps the price factor between 1 and 1.5.
    const int difficulty = gameSettings.difficulty >= 1 && gameSettings.difficulty <= 3 ? gameSettings.difficulty : 1;
    for (int k = 0; k < kStableViewPrices; ++k)
        out.prices[k] = scaledFacilityPrice(s->price(kShownPrices[static_cast<std::size_t>(k)]), difficulty);
    out.memberValues[0] = out.memberValues[1] = out.memberValues[2] = 0;
    out.valuesC[0] = s->costSundryB;
    out.valuesC[1] = s->costExternal;
    out.groundByte = static_cast<uint8_t>(s->gallopsGoing);
    out.valueD = s->costAiling;
    out.locationA = out.locationB = 0;
    out.trainerSignByte = 0;
    // Slot 7 is absent from kShownPrices and is passed on without the difficulty factor.
    out.valueE = s->price(kUnscaledPriceSlot);
    out.hasGallop = s->gallopsGoing != 0 ? 1 : 0;
    out.constant300 = kViewConstant;
    out.going = static_cast<uint8_t>(s->gallopsGoing);
    out.goingText = gRules.goingName(s->gallopsGoing, false);
    out.flagByte = s->newOwnerCountdown();
    int canBuy[3] = {}, counts[3] = {};
    s->vehicleOptions(canBuy[0], canBuy[1], canBuy[2], counts[0], counts[1], counts[2]);
    for (int k = 0; k < 3; ++k) {
        out.vehicleCounts[k] = static_cast<uint8_t>(counts[k]);
        out.vehicleAllowed[k] = static_cast<uint8_t>(canBuy[k] != 0 ? 1 : 0);
    }
    return true;
}
