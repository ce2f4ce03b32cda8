// gc::horse plain attribute setters: each stores its argument in one field and answers it.
#include "model/horse/horse.h"

namespace gc {

namespace {
// The low eight bits of the argument.
uint8_t low(int v) { return static_cast<uint8_t>(v); }
// Weights arrive as offsets from this base: setWeight(40) assigns 460 + 40 = 500, and a negative
// offset goes below 460.
constexpr int kWeightBase = 460;
// Works like the weight base: setImprovementMature(20) assigns 330 + 20 = 350.
constexpr int kImprovementMatureBase = 330;
}  // namespace

// The argument is cut to its low eight bits, not clamped: 300 becomes 44 (300 - 256) and -1
// becomes 255. The answer is the value of the assignment, so a caller that passed 300 sees 44.
int horse::setStartingAbility(int v) { return attributes.startingAbility = low(v); }
// Takes an offset above kTopSpeedMin but answers the full sum, so feeding the answer back in would
// add the minimum twice.
int horse::setTopSpeed(int v) { return attributes.topSpeed = v + kTopSpeedMin; }
int horse::setWeight(int v) { return attributes.weight = v + kWeightBase; }
int horse::setAgeing(int v) { return attributes.ageing = v; }
int horse::setAgility(int v) { return attributes.agility = low(v); }
int horse::setAllOutBoost(int v) { return attributes.allOutBoost = low(v); }
int horse::setBenefitsFromGelding(int v) { return attributes.benefitsFromGelding = low(v); }
int horse::setBreathProbAge(int v) { return attributes.breathProbAge = low(v); }
int horse::setUnusualBehaviour(int v) { return attributes.unusualBehaviour = low(v); }
int horse::setJumpsStageByte(int v) { return career.jumpsStage = low(v); }
int horse::setDeterioration(int v) { return attributes.deterioration = low(v); }
int horse::setDistSpecific(int v) { return attributes.distSpecific = low(v); }
int horse::setFencePeakAge(int v) { return attributes.fencePeakAge = low(v); }
int horse::setPrefersFences(int v) { return attributes.prefersFences = low(v); }
int horse::setGoingSpecific(int v) { return attributes.goingSpecific = low(v); }
int horse::setGreen(int v) { return attributes.green = low(v); }
int horse::setImprovementMature(int v) { return attributes.improvementMature = v + kImprovementMatureBase; }
int horse::setJumpAbility(int v) { return attributes.jumpAbility = low(v); }
int horse::setJumpAbilityCap(int v) { return attributes.jumpAbilityCap = low(v); }
int horse::setJumpingSpeed(int v) { return attributes.jumpingSpeed = low(v); }
int horse::setOutOfPositionVersatile(int v) { return attributes.outOfPositionVersatile = low(v); }
int horse::setPeakForm(int v) { return attributes.peakForm = low(v); }
int horse::setPeakFormIntensity(int v) { return attributes.peakFormIntensity = low(v); }
int horse::setRequiresPacifier(int v) { return attributes.requiresPacifier = low(v); }
// low() first keeps eight bits, then the cast reads them as signed: 255 and -1 both give -1, 200
// gives -56, and 0..127 pass unchanged.
int horse::setSexByte(int v) { return tail.sex = static_cast<int8_t>(low(v)); }
int horse::setSlowJumpToAge(int v) { return attributes.slowJumpToAge = low(v); }
int horse::setStateDisposition(int v) { return attributes.stateDisposition = low(v); }
int horse::setBattler(int v) { return attributes.battler = low(v); }
int horse::setYoungOverrace(int v) { return attributes.youngOverrace = low(v); }

// An index outside 0..2 names no element: nothing changes and the answer is 0.
int horse::setPrefDist(int k, int v) {
    if (k < 0 || k > 2) return 0;
    return attributes.prefDist[k] = low(v);
}

// Same bounds as setPrefDist. An answer of 0 can also mean that a v with zero low bits was stored,
// so it does not prove a bad index.
int horse::setPdRange(int k, int v) {
    if (k < 0 || k > 2) return 0;
    return attributes.pdRange[k] = low(v);
}

}  // namespace gc
