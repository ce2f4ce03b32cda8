// gc::horse care basics that the newborn roll and the yearly step need: the freshness reset,
// the breeding snapshot, the disposition decay and the over-racing penalty.
#include <algorithm>

#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/world/world.h"

namespace gc {

namespace {
constexpr int kFreshnessWorkload2 = 6300;
constexpr int kFreshnessWorkload3 = 5250;
}  // namespace

void horse::resetFreshness() {
    attributes.freshness = attributes.workload == 2   ? kFreshnessWorkload2
                           : attributes.workload == 3 ? kFreshnessWorkload3
                                                      : kFreshnessMax;
    attributes.condition = kConditionMax;
}

void horse::snapshotBreedingValues(int reduction) {
    const horseAttributes& a = attributes;
    horseBreeding& b = breeding;
    b.abilityFloor = a.abilityFloor;
    b.abilityCeiling = a.abilityCeiling;
    b.ability = a.ability;
    b.topSpeed = a.topSpeed;
    b.reserve = a.reserve;
    std::copy(std::begin(a.prefDist), std::end(a.prefDist), b.prefDist);
    b.maxAccel = a.maxAccel;
    b.improvementMature = a.improvementMature;
    b.jumpAbility = a.jumpAbility;
    b.jumpAbilityCap = a.jumpAbilityCap;
    b.slowJumpToAge = a.slowJumpToAge;
    b.agility = a.agility;
    b.startingAbility = a.startingAbility;
    b.battler = a.battler;
    b.defeatLimit = a.defeatLimit;
    b.behaviourIntensity = a.behaviourIntensity;
    b.breathProbAge = a.breathProbAge;
    if (randInt(2) != 0) b.ability = std::min(b.ability + randInt(2), b.abilityCeiling);
    if (reduction == 1 || reduction == 2) {
        b.ability += 3 * reduction - 8;
        b.abilityCeiling -= 1 + randInt(8 - 3 * reduction);
    }
}

void horse::dispositionDecay() {
    uint8_t& d = attributes.stateDisposition;
    if (d == 0) return;
    if (age() == 3) {
        if (d == 3 && randInt(3) == 0) {
            --d;
            return;
        }
        if (randInt(8) == 0) --d;
        return;
    }
    if ((d == 3 && randInt(10) == 0) || (d > 1 && randInt(16) == 0)) {
        --d;
        return;
    }
    if (d == 1 && randInt(100) == 0) d = 0;
}

bool horse::isOverRaced(int extra) const {
    if ((gWorld.isPlayerTrainer(career.trainer) && age() > 3) || attributes.youngOverrace == 0) return false;
    int limit = attributes.youngOverrace;
    if (age() == 3) limit *= 2;
    return limit < extra + attributes.playerRuns;
}

void horse::overRacingPenalty(bool direct) {
    if (isOverRaced(0)) {
        const int d = randInt(3);
        if (direct) addToAbility(-(d + 7));
        else addPendingAbility(-(d + 7));
    }
    attributes.playerRuns = 0;
}

}  // namespace gc
