// gc::horse breeding: pairings, conception and foaling, the values a horse passes to its foals,
// a foal's first roll, the pedigree estimate of the horse views, and the special creations
// (legend horses, imports, top horses).
#include <algorithm>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Both ends count: matingCountdown treats day 40 and day 130 as in season, and day 131 already
// gets the poorer odds.
constexpr int kConceptionFirstDay = 40;
constexpr int kConceptionLastDay = 130;
constexpr int kTextPaired = 884;
constexpr int kTextNotInFoal = 885;
constexpr int kTextInFoal = 886;
constexpr int kTextNoPairing = 887;

// The sex code of the next foal: it alternates between filly and colt, now and then twice the
// same in a row.
int gFoalSexToggle = kSexFilly;

// s moved halfway toward d, in integer halves.
int halfwayToward(int s, int d) {
    // Integer halving leaves an odd gap on s's side: 10 toward 15 gives 12, while 15 toward 10
    // gives 13. A gap of 1 does not move s at all, so swapping the arguments can change the
    // result.
    if (s > d) return s - (s - d) / 2;
    if (s < d) return s + (d - s) / 2;
    return s;
}

// A parent's trips for the pedigree estimate: its mean winning distances once it has won on
// the flat, else its best trips.
struct parentTrips {
    int flat = 0;
    int fences = 0;
    int hurdles = 0;
};

// The flat mean alone picks the branch. A parent with wins over jumps but none on the flat is
// still described by its best trips.
parentTrips tripsOf(const horseSlot& slot) {
    parentTrips t;
    const float flatMean = slot.meanWinDistance(kCodeFlat);
    if (flatMean != 0.0f) {
        t.flat = static_cast<int>(flatMean);
        t.fences = t.hurdles = static_cast<int>(slot.meanWinDistance(kCodeJumps));
    } else {
        t.flat = slot.bestTrip(kKindFlat);
        t.fences = slot.bestTrip(kKindFences);
        t.hurdles = slot.bestTrip(kKindHurdles);
    }
    return t;
}

// Ids count from 1, so id 1 is index 0. The test for id < 1 comes before the cast, which would
// turn a negative id into a huge index. An empty slot gives null as well.
horseSlot* worldSlot(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    horseSlot* s = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
    return s != nullptr && s->object() != nullptr ? s : nullptr;
}

}  // namespace

// ---- pairings and foaling --------------------------------------------------------------------

void horse::pairWith(int mateId, int days) {
    // A mateId of 0 keeps the present mate and only restarts the count. The days must fit in a
    // byte, since 256 would be stored as 0.
    if (mateId != 0) connections.mateId = mateId;
    connections.matingDays = static_cast<uint8_t>(days);
}

// One call counts off one day. With days set to 10, a mare's outcome is settled on the ninth call,
// when the count goes from 2 to 1, and a male is released on the tenth. A mare paired with days of
// 1 never passes through 2 and so cannot conceive.
void horse::matingCountdown() {
    horseConnections& c = connections;
    if (c.matingDays == 0) return;
    const int was = c.matingDays--;
    if (was == 2 && isFemale()) {
        const int today = gGame.today;
        const bool inSeason = today >= kConceptionFirstDay && today <= kConceptionLastDay;
        // In season only a draw of 0 out of ten fails; out of season a draw of 0 out of three
        // does.
        bool conceived = inSeason ? randInt(10) != 0 : randInt(3) != 0;
        // Young mares conceive less readily.
        const int years = age();
        if ((years == 2 && randInt(3) != 0) || (years == 3 && randInt(5) == 0)) conceived = false;
        if (conceived) c.inFoal = 1;
        else breakPairing();
        return;
    }
    // A mare in foal keeps her mateId when the count runs out, because foalingStep still needs it
    // to name the sire.
    if (c.matingDays == 0 && isMale()) breakPairing();
}

// Ends the pairing from the mare's side for both horses. A male clears only himself and does not
// look up his mate, so the nested call stops there. The mate has to be found before mateId is
// cleared. A horse without a trainer is left unchanged.
void horse::breakPairing() {
    if (career.trainer == nullptr) return;
    horseConnections& c = connections;
    if (isFemale() && c.mateId != 0) {
        horse* mate = gWorld.horse(c.mateId);
        if (mate != nullptr && mate != this) mate->breakPairing();
    }
    c.mateId = 0;
    c.matingDays = 0;
    c.inFoal = 0;
}

void horse::foalingStep(int a, int b, int c) {
    if (connections.inFoal == 0) return;
    if (isMale()) {
        breakPairing();
        return;
    }
    if (career.trainer == nullptr) return;
    // The flag is cleared before the foal is made, so another call cannot produce a second foal
    // from the same pairing. Without a trainer the method has already returned and the mare stays
    // in foal.
    connections.inFoal = 0;
    // The toggle flips before it is used and is shared by all mares. After a reset to filly the
    // next foal is therefore a colt, unless the draw is 0.
    if (randInt(50) != 0) gFoalSexToggle = gFoalSexToggle == kSexFilly ? kSexColt : kSexFilly;
    career.trainer->createFoal(id, connections.mateId, gFoalSexToggle, a, b, c);
}

void horse::resetFoalSexes() { gFoalSexToggle = kSexFilly; }

// Fills the three outputs and returns the mate's id, 0 for none. A count of 1 is the one day that
// tells a mare's outcome, since matingCountdown has just settled it; a male shows no pairing on
// that day.
int horse::breedingStatus(int& days, int& inFoal, int& textId) const {
    const horseConnections& c = connections;
    days = c.matingDays;
    inFoal = c.inFoal;
    if (c.matingDays > 1) textId = kTextPaired;
    else if (c.matingDays == 1) textId = isMale() ? kTextNoPairing : (c.inFoal != 0 ? kTextInFoal : kTextNotInFoal);
    else textId = kTextNoPairing;
    return c.mateId;
}

// ---- the values passed on --------------------------------------------------------------------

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
    // This bonus is drawn before any reduction and stops at the ceiling: 80 with a ceiling of 80
    // stays 80.
    if (randInt(2) != 0) b.ability = std::min(b.ability + randInt(2), b.abilityCeiling);
    if (reduction == 1 || reduction == 2) {
        // Reduction 1 costs more than reduction 2. It takes 5 off the ability and 1 + randInt(5)
        // off the ceiling, against 2 and 1 + randInt(2). Other values take nothing.
        b.ability += 3 * reduction - 8;
        b.abilityCeiling -= 1 + randInt(8 - 3 * reduction);
    }
}

// The answer is 0 for every mate, a value for which snapshotBreedingValues takes nothing off.
int horse::breedingReduction(const horse& /*other*/) const { return 0; }

// The base roll must come before the snapshot, which copies the rolled attributes into the
// breeding values. A null parent is stored as id 0, and pedigreeEstimate then falls back on the
// catalogue values set here.
void horse::initFoal(int catFlat, int catJumps, int mark, const horse* damHorse, const horse* sireHorse,
                     int reduction) {
    resetRaceRecord();
    foalBaseRoll();
    connections.catalogueFlatTrip = static_cast<uint8_t>(catFlat);
    connections.catalogueJumpsTrip = static_cast<uint8_t>(catJumps);
    connections.catalogueGoing = static_cast<uint8_t>(mark);
    connections.damId = damHorse != nullptr ? damHorse->id : 0;
    connections.sireId = sireHorse != nullptr ? sireHorse->id : 0;
    snapshotBreedingValues(reduction);
    attributes.condition = kConditionMax;
}

void horse::foalBaseRoll() {
    horseAttributes& a = attributes;
    const int home = gGame.homeRegion;
    career.flatForm[0] = '\0';
    career.jumpsForm[0] = '\0';
    a.lazyFactor = static_cast<uint8_t>(1 + randInt(5));
    // The second roll, when it comes, replaces the first and pulls the factor toward the middle of
    // its range.
    if (randInt(2) != 0) a.lazyFactor = static_cast<uint8_t>(2 + randInt(3));
    a.ailment = 0;
    a.fitness = static_cast<uint8_t>(20 + randInt(30));
    tail.flags298 = 0;
    tail.trainerEffect = 0;
    tail.distanceDrift = 0;
    tail.pendingAbility = 0;
    tail.regionRef = 0;
    tail.lastRunDay = 0;
    tail.reserved = 0;
    std::fill(std::begin(tail.schoolingCount), std::end(tail.schoolingCount), 0);
    // Without this mark, dailyCare could take the foal's first day for one already done and skip
    // it.
    tail.lastCareDay = kLastCareDayNone;
    tail.birthRegion = static_cast<uint8_t>(home);
    if (randInt(2) != 0) a.courseSpecialist = 0;
    resetFreshness();
    a.topSpeed = std::clamp(a.topSpeed, kTopSpeedMin, kTopSpeedMax);
    entries.clear();
    courseWins.clear();
    clearRaceRecord();
    resetRaceRecord();
    results = horseResults{};
    // The maiden marks are set after results is replaced, as the fresh value would wipe them.
    results.maiden[0] = results.maiden[1] = 1;
    // The peak-form roll of a newborn, with a later peak for a filly.
    a.peakForm = 0;
    a.peakFormIntensity = static_cast<uint8_t>(1 + randInt(10));
    if (randInt(10) == 0) {
        a.peakForm = static_cast<uint8_t>(1 + randInt(24));
        a.peakFormIntensity = static_cast<uint8_t>(1 + randInt(10));
    }
    // This roll overwrites both values of the one above, even when that one had given a peak.
    if (isFemale() && randInt(2) != 0) {
        a.peakForm = static_cast<uint8_t>(12 + randInt(8));
        a.peakFormIntensity = static_cast<uint8_t>(4 + randInt(7));
    }
    addToAbilityFloor(0);
    addToAbilityCeiling(0);
    unrateAll();
    a.workload = 2;
    a.workDistance = 1;
    a.schoolingKind = 0;
    setRegion(home);
    initialiseAsAge(2, false);
    connections.mateId = 0;
    connections.matingDays = 0;
    connections.inFoal = 0;
}

// ---- parents and the pedigree estimate -------------------------------------------------------

horse* horse::dam() const { return connections.damId != 0 ? gWorld.horse(connections.damId) : nullptr; }
horse* horse::sire() const { return connections.sireId != 0 ? gWorld.horse(connections.sireId) : nullptr; }

void horse::pedigreeEstimate(int& trip, int& band, int& mark, int kind) const {
    const horseSlot* damSlot = connections.damId != 0 ? worldSlot(connections.damId) : nullptr;
    const horseSlot* sireSlot = connections.sireId != 0 ? worldSlot(connections.sireId) : nullptr;
    if (damSlot == nullptr || sireSlot == nullptr) {
        // Without both parents the catalogue speaks for the horse.
        trip = kind == 0 ? connections.catalogueFlatTrip : connections.catalogueJumpsTrip;
        // A higher tier gives a lower band: tier 3 gives band 1.
        band = 4 - attributes.tier;
        mark = connections.catalogueGoing;
        return;
    }
    const parentTrips d = tripsOf(*damSlot);
    const parentTrips s = tripsOf(*sireSlot);
    if (kind == 0) {
        // The sire is the starting point, so an odd gap leans to him: sire 8 and dam 11 give 9.
        trip = halfwayToward(s.flat, d.flat);
        band = sireSlot->bestGroupWin(kCodeFlat);
        const int damBand = damSlot->bestGroupWin(kCodeFlat);
        // A lower band is the better one and 0 means no such win. Sire 0 and dam 2 give 2; sire 1
        // and dam 3 give 1.
        if (damBand != 0 && (damBand < band || band == 0)) band = damBand;
    } else {
        // Each parent's two jumping trips are averaged first. A sire with 16 and 20 counts as 18,
        // a dam with 20 and 24 as 22, and the estimate is 20.
        trip = halfwayToward((s.hurdles + s.fences) / 2, (d.hurdles + d.fences) / 2);
        band = 0;
    }
    mark = halfwayToward(sireSlot->prefGoing(), damSlot->prefGoing());
}

// ---- special creations -----------------------------------------------------------------------

void horse::makeLegendHorse() {
    // A horse without legend data is left untouched.
    if (!legendData) return;
    const gc::legendData& l = *legendData;
    horseAttributes& a = attributes;
    clearRaceRecord();
    setAge(l.startAge);
    a.hurdleExperience = 0;
    a.fenceExperience = 0;
    a.jumpingErrors = 0;
    a.jumpsExperience = 0;
    a.pastJuvenile = 0;
    a.behaviourIntensity = 0;
    resetFreshness();
    a.playerRuns = 0;
    unrateAll();
    const int years = age();
    if (l.flatRating > 0) setRating(l.flatRating, kKindFlat);
    // The age was set from the legend data above, so this compares the starting age. A start age
    // of 0 means no rating under that kind, and the horse stays unrated there after unrateAll.
    if (l.hurdlesStartAge != 0 && years >= l.hurdlesStartAge) setRating(l.hurdlesRating, kKindHurdles);
    if (l.fencesStartAge != 0 && years >= l.fencesStartAge) setRating(l.fencesRating, kKindFences);
    snapshotBreedingValues(0);
}

// Returns false before changing the tier, age or ratings when the region is refused. An importAge
// of 0 keeps the present age. The snapshot comes last so that it copies the values after all the
// rolls.
bool horse::makeImport(int importRegion, int importAge, bool keepTrip, int givenTrip) {
    if (!setRegion(importRegion)) return false;
    attributes.tier = 3;
    if (importAge != 0) initialiseAsAge(importAge, false);
    establishedRatings();
    rollOlderHorse(keepTrip, givenTrip);
    rollSpeedAndCatalogue();
    snapshotBreedingValues(0);
    return true;
}

// Takes the present weight as the ideal, so the weight steps start from a gap of 0. It makes no
// snapshot, so the breeding values stay as they were.
void horse::makeTopHorse() {
    horseAttributes& a = attributes;
    a.idealWeight = a.weight;
    a.tier = 3;
    a.defeatLimit = 0;
    a.defeatRun = 0;
    a.behaviourIntensity = 0;
}

void horse::setCourseSpecialist(int courseNumber) {
    // The reference is built from the horse's present region, so the region must be set first.
    // Course 0 clears the speciality.
    attributes.courseSpecialist = courseNumber != 0 ? world::globalRef(region, courseNumber) : 0;
}

}  // namespace gc
