// gc::trainer: a new foal from a dam and a sire (its inherited values blended from theirs) and
// a horse named from two names.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/horse/horse_name_index.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr float kLegendParentFactor = 0.75f;
constexpr int kTextFoalName = 896;
constexpr int kWordMax = 20;
constexpr int kNameMax = 30;
// Trip limits count quarter furlongs, so 20 to 80 is 5 to 20 furlongs.
constexpr int kFlatTripMinQ = 20;
constexpr int kFlatTripMaxQ = 80;
// Both jumps trips share these limits: 64 to 144 quarter furlongs is 16 to 36 furlongs.
constexpr int kJumpsTripMinQ = 64;
constexpr int kJumpsTripMaxQ = 144;
constexpr int kGoingMin = 1;
constexpr int kGoingMax = 7;
constexpr int kBattlerFloor = 30;

// The suffixes that make a taken name unique, tried in order, then the numbered fallback.
constexpr std::array<const char*, 18> kNameSuffixes = {"I", "II", "IV", "V",  "VI", "IX", "X", "XI", "1",
                                                       "2", "3",  "4",  "5",  "6",  "7",  "8", "9", "10"};
constexpr const char* kFallbackName = "Un-named %i";
// Counts up with each fallback name made by any trainer, so two fallbacks in one process get
// different numbers.
int gUnnamedCounter = 1;

// The lengths are compared first, so the loop can index both strings without a bounds test. The
// casts matter because tolower has no defined result for a negative char.
bool sameNoCase(const std::string& a, const char* b) {
    if (b == nullptr || a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether another horse or summary of the world bears the name.
bool nameTaken(const std::string& name, const horse* self, horseNameIndex* names) {
    // When the caller hands in an index, its answer is final and the slower scan over all slots is
    // skipped.
    if (names != nullptr) return names->taken(name, self);
    for (const horseSlot* slot : gWorld.horseSlots) {
        // The horse being named is left out, otherwise its own current name would count as taken.
        // A slot without an object does not block a name either.
        if (slot == nullptr || slot->object() == nullptr || slot->object() == self) continue;
        if (sameNoCase(name, slot->name())) return true;
    }
    return false;
}

int clampInt(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

}  // namespace

// Both ends can come up. For 4 and 10 the difference is 6, so the middle is 7 and the random
// result is 4 + randInt(7), from 4 to 10. An odd difference rounds down: 4 and 9 give 6. Equal
// values and the middle mode use no random draw.
int32_t trainer::blendValue(int32_t a, int32_t b, bool middle) {
    if (a == b) return a;
    const int32_t lo = std::min(a, b);
    const int32_t d = std::abs(a - b);
    return middle ? lo + d / 2 : lo + randInt(d + 1);
}

int8_t trainer::blendByte(int8_t a, int8_t b, bool middle) {
    if (a == b) return a;
    const int8_t lo = std::min(a, b);
    // The difference is taken to eight bits.
    const uint8_t d = static_cast<uint8_t>(std::abs(static_cast<int>(a) - static_cast<int>(b)));
    // The difference of two signed bytes is at most 255 (-128 against 127), so it fits d. The sum
    // is made in int and stays at or below the larger input, so the cast back loses nothing.
    return static_cast<int8_t>(middle ? lo + d / 2 : lo + randInt(d + 1));
}

uint8_t trainer::pickOne(uint8_t a, uint8_t b) { return randInt(2) != 0 ? a : b; }

// Returns null if a parent id finds no horse or no slot can be had; the parents' foal counts
// change only after that point. The foal starts from a copied attribute block, which the blends
// then overwrite field by field, so the copy must stay first.
gc::horse* trainer::createFoal(int32_t damId, int32_t sireId, int32_t sexCode, int32_t option, int32_t region,
                               int32_t age) {
    gc::horse* dam = gWorld.horse(damId);
    gc::horse* sire = gWorld.horse(sireId);
    if (dam == nullptr || sire == nullptr) return nullptr;
    // One legend parent is enough for the factor, and two do not apply it twice.
    const float f = (dam->legendData || sire->legendData) ? kLegendParentFactor : 1.0f;
    // Region 0 stands for the dam's region, and the resolved value is used for the slot and again
    // for the foal.
    if (region == 0) region = dam->region;

    horseSlot* slot = gWorld.newHorseSlot(1, 0, region, kSlotYoung, 0, option, age < 2);
    gc::horse* foal = slot != nullptr ? slot->horse() : nullptr;
    if (foal == nullptr) return nullptr;

    const horseBreeding& db = dam->breeding;
    const horseBreeding& sb = sire->breeding;
    const horseAttributes& da = dam->attributes;
    const horseAttributes& sa = sire->attributes;
    auto blend = [](int a, int b) { return blendValue(a, b, false); };
    auto blendMiddle = [](int a, int b) { return blendValue(a, b, true); };
    auto blendB = [](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(blendByte(static_cast<int8_t>(a), static_cast<int8_t>(b), false));
    };

    // One parent, at even odds, supplies both the attribute block and the character code. Fields
    // not assigned below, such as tier, prefGoingDirt and unusualBehaviour, keep what this block
    // gave them.
    const gc::horse* q = randInt(2) != 0 ? sire : dam;
    foal->setAttributeBlock(*q);
    foal->career.characterCode = q->career.characterCode;
    horseAttributes& a = foal->attributes;

    // Ability between the parents' breeding values, a legend parent's scaled down.
    a.abilityFloor = static_cast<int32_t>(static_cast<float>(blend(db.abilityFloor, sb.abilityFloor)) * f);
    a.abilityCeiling = static_cast<int32_t>(static_cast<float>(blend(db.abilityCeiling, sb.abilityCeiling)) * f);
    const int F = a.abilityFloor;
    const int C = a.abilityCeiling;
    // The starting ability falls in the upper half of the range. With F 40 and C 80 and no legend
    // parent, a draw of 1 to 20 is added to 60, giving 61 to 80. With a factor of 0.75 the added
    // part is 0.75 to 15, giving 60 to 75 after truncation.
    a.ability = static_cast<int32_t>(static_cast<float>(randInt((C - F) / 2) + 1) * f +
                                     static_cast<float>(F + (C - F) / 2));
    a.reserve = blend(db.reserve, sb.reserve);

    a.jumpAbility = blendB(db.jumpAbility, sb.jumpAbility);
    a.slowJumpToAge = blendB(db.slowJumpToAge, sb.slowJumpToAge);
    a.jumpAbilityCap = blendB(db.jumpAbilityCap, sb.jumpAbilityCap);
    a.jumpingSpeed = blendB(da.jumpingSpeed, sa.jumpingSpeed);
    a.battler = static_cast<uint8_t>(blend(da.battler, sa.battler));
    a.defeatLimit = static_cast<uint8_t>(blend(da.defeatLimit, sa.defeatLimit));
    a.behaviourIntensity = static_cast<uint8_t>(blend(da.behaviourIntensity, sa.behaviourIntensity));
    a.agility = blendB(db.agility, sb.agility);

    // Seven times in eight the hand from the copied block stands; otherwise either parent may
    // supply it.
    if (randInt(8) == 0) a.trackHand = randInt(2) != 0 ? sa.trackHand : da.trackHand;
    a.benefitsFromGelding = pickOne(da.benefitsFromGelding, sa.benefitsFromGelding);
    a.lazyFactor = static_cast<uint8_t>(blend(da.lazyFactor, sa.lazyFactor));
    a.prefTactics = static_cast<uint8_t>(blend(da.prefTactics, sa.prefTactics));
    // The copied block brings a parent's record with it, so experience and errors are set back to
    // zero for an unraced foal.
    a.hurdleExperience = 0;
    a.fenceExperience = 0;
    a.jumpingErrors = 0;

    if (a.battler != 0) {
        const bool bothBattle = da.battler != 0 && sa.battler != 0;
        // Halving happens one time in eight when both parents battle, and one in two otherwise.
        // The floor then works on the result: 80 halves to 40 and stays, while 50 halves to 25 and
        // becomes 0.
        if (bothBattle ? randInt(8) == 0 : randInt(2) == 0) a.battler = static_cast<uint8_t>(a.battler / 2);
        if (a.battler < kBattlerFloor) a.battler = 0;
    }

    // Trips in quarter furlongs, kept within the ranges a horse may have.
    int flatQ = randInt(3) != 0 ? blend(db.prefDist[0], sb.prefDist[0])
                                : blendMiddle(db.prefDist[0], sb.prefDist[0]) - 5 + randInt(12);
    int fencesQ = 0;
    int hurdlesQ = 0;
    if (randInt(3) == 0) {
        // One shared shift of -8 to +9 moves both jumps trips together, so they do not drift
        // apart. The hurdles trip gets a further -2 to +2 of its own.
        const int R = randInt(18) - 8;
        fencesQ = blendMiddle(db.prefDist[1], sb.prefDist[1]) + R;
        hurdlesQ = blendMiddle(db.prefDist[2], sb.prefDist[2]) + randInt(5) + R - 2;
    } else {
        fencesQ = blend(db.prefDist[1], sb.prefDist[1]);
        hurdlesQ = blend(db.prefDist[2], sb.prefDist[2]);
    }
    if (randInt(8) == 0) flatQ += randInt(12) - 5;
    // Clamping comes before the cast, because a shifted trip outside the range of a byte would
    // otherwise wrap.
    a.prefDist[0] = static_cast<uint8_t>(clampInt(flatQ, kFlatTripMinQ, kFlatTripMaxQ));
    if (randInt(8) == 0) {
        const int R = randInt(18) - 8;
        fencesQ += R;
        hurdlesQ += randInt(3) + R - 1;
    }
    a.prefDist[1] = static_cast<uint8_t>(clampInt(fencesQ, kJumpsTripMinQ, kJumpsTripMaxQ));
    a.prefDist[2] = static_cast<uint8_t>(clampInt(hurdlesQ, kJumpsTripMinQ, kJumpsTripMaxQ));

    int going = blend(da.prefGoing, sa.prefGoing);
    // One time in six the preference moves by -1, 0 or +1, and the clamp holds it at the ends: 7
    // moved up stays 7.
    if (randInt(6) == 0) going += randInt(3) - 1;
    a.prefGoing = static_cast<uint8_t>(clampInt(going, kGoingMin, kGoingMax));

    a.distSpecific = static_cast<uint8_t>(blend(da.distSpecific, sa.distSpecific));
    a.goingSpecific = static_cast<uint8_t>(blend(da.goingSpecific, sa.goingSpecific));
    a.deterioration = static_cast<uint8_t>(blend(da.deterioration, sa.deterioration));
    a.startingAbility = static_cast<uint8_t>(blend(da.startingAbility, sa.startingAbility));
    a.finishStrength = static_cast<uint8_t>(blend(da.finishStrength, sa.finishStrength));
    a.ageing = blend(da.ageing, sa.ageing);
    a.constitution = static_cast<uint8_t>(blend(da.constitution, sa.constitution));
    a.build = static_cast<uint8_t>(blend(da.build, sa.build));
    a.allOutBoost = static_cast<uint8_t>(blend(da.allOutBoost, sa.allOutBoost));
    a.youngOverrace = static_cast<uint8_t>(blend(da.youngOverrace, sa.youngOverrace));
    a.playerRuns = 0;
    for (int k = 0; k < 3; ++k) a.pdRange[k] = static_cast<uint8_t>(blend(da.pdRange[k], sa.pdRange[k]));
    a.idealWeight = blend(da.idealWeight, sa.idealWeight);
    // The foal starts below its ideal weight. With build 4 the first term takes off 30 to 45 and
    // the second 0 to 9, so it begins 30 to 54 under.
    a.weight = a.idealWeight - 5 * (randInt(a.build) + 6) - randInt(10);

    a.topSpeed = blend(db.topSpeed, sb.topSpeed);
    a.maxAccel = static_cast<uint8_t>(blend(db.maxAccel, sb.maxAccel));
    a.improvementMature = blend(db.improvementMature, sb.improvementMature);
    int breath = randInt(2) != 0 ? db.breathProbAge : sb.breathProbAge;
    // A zero is inherited unchanged. Other values move by at most one, so a 1 can still turn into
    // 0.
    if (breath != 0) breath += randInt(3) - 1;
    a.breathProbAge = static_cast<uint8_t>(breath);

    if (sexCode != 0) foal->setSex(sexCode);
    else foal->setRandomSex();
    foal->setName(loc_text(kTextFoalName), false);
    if (a.prefGoingDirt != 0 && a.unusualBehaviour == 1) a.unusualBehaviour = 0;
    // Three foals in four go through the sprinter reroll, and only the rest get a chance at the
    // stayer one. That chance grows with tier: at tier 3 it is one in 380.
    if (randInt(4) != 0) foal->rerollAsSprinter();
    else if (randInt(500 - 40 * a.tier) == 0) foal->rerollAsStayer();

    // These are plain midpoints of the parents' values without a draw, not the trips and going
    // just rolled for the foal.
    foal->initFoal(blendMiddle(dam->catalogueTrip(0), sire->catalogueTrip(0)),
                   blendMiddle(dam->catalogueTrip(1), sire->catalogueTrip(1)), blendMiddle(da.prefGoing, sa.prefGoing),
                   dam, sire, 0);
    foal->setRegion(region);
    foal->initialiseAsAge(age, false);
    // A foal that addHorse turns down is still returned and still counted for both parents, but
    // this trainer is not set on it.
    if (addHorse(slot, 0, false, nullptr)) foal->setTrainer(this);
    ++sire->career.foalCount;
    ++dam->career.foalCount;
    return foal;
}

// The word ends at the first space or hyphen, so "Red-Letter Day" gives "Red". A null name, or one
// that begins with a separator, leaves out empty.
void trainer::firstWord(std::string& out, const char* name) {
    out.clear();
    if (name == nullptr) return;
    const std::size_t n = std::strcspn(name, " -");
    out.assign(name, n);
}

// False means the horse kept its name, because an argument was null or neither parent name gave a
// usable word.
bool trainer::nameFromParents(gc::horse* h, const char* nameA, const char* nameB, horseNameIndex* names) {
    if (h == nullptr || nameA == nullptr || nameB == nullptr) return false;
    std::string A;
    std::string B;
    firstWord(A, nameA);
    firstWord(B, nameB);
    auto usable = [](const std::string& w) { return !w.empty() && w.size() <= kWordMax; };
    std::string name;
    if (usable(A) && usable(B)) {
        // The 4 covers the joining space and the longest suffix with its own space. Words of 13
        // and 13 letters make 27, and " IV" brings that to 30. With 14 and 13 there is no room, so
        // only the longer word is used, the first on a tie.
        if (A.size() + B.size() + 4 > kNameMax) name = B.size() > A.size() ? B : A;
        else name = randInt(2) != 0 ? A + " " + B : B + " " + A;
    } else if (usable(A)) {
        name = A;
    } else if (usable(B)) {
        name = B;
    } else {
        return false;
    }
    // A name another horse bears takes the first free suffix, else the numbered fallback.
    if (nameTaken(name, h, names)) {
        std::string unique;
        for (const char* suffix : kNameSuffixes) {
            std::string candidate = name + " " + suffix;
            if (candidate.size() <= kNameMax && !nameTaken(candidate, h, names)) {
                unique = candidate;
                break;
            }
        }
        // An empty string marks that no suffix was free, which works because a candidate is never
        // empty.
        if (unique.empty()) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, kFallbackName, gUnnamedCounter++);
            unique = buffer;
        }
        name = unique;
    }
    // The index is given only the horse, so forget runs while h still bears the old name and
    // remember runs once the new one is set.
    if (names != nullptr) names->forget(*h);
    h->setName(name.c_str(), false);
    if (names != nullptr) names->remember(*h);
    return true;
}

}  // namespace gc
