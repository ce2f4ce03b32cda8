// gc::horse creation and the newborn roll, copies, sex codes, age and the yearly step.
#include "model/horse/horse.h"

#include <algorithm>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Builds a horse from a seed, copies and moves it, and advances it through age and sex changes.
// The constructor stores the sex seed and region, then hands over to the newborn roll, which fills
// nearly every attribute and ends by settling the horse at age two. Re-creation reuses that roll
// on an existing horse and then ages the result. Steps depend on earlier ones: sex and flat trip
// must be known before ability, reserve and weight are worked out. The home region in the global
// game state changes several odds and how age is counted.
constexpr int kSexTextBase = 650;
// Keeps horse numbers within five digits for non-negative seeds: seed 123456 with sex seed 7 gives
// 23456 + 7 = 23463.
constexpr int kNumberModulus = 100000;
constexpr int kSpecialTactics = 7;

int homeRegion() { return gGame.homeRegion; }

}  // namespace

// ---- construction and copies ---------------------------------------------------------------

horse::horse(blankTag) : lifeForm(noRollTag{}) {}

// The sex seed must be stored before the roll, which reads it back from the tail. The roll ends in
// the virtual initialiseAsAge; during construction that call stays with horse's own version, so a
// derived class's override does not run here.
horse::horse(int seed, int sexSeed, int birthRegion, int option) : lifeForm() {
    number = ((seed % kNumberModulus) + sexSeed) % kNumberModulus;
    attributes.ailment = 0;
    attributes.ailmentDays = 0;
    tail.sexSeed = static_cast<uint8_t>(sexSeed);
    tail.birthRegion = static_cast<uint8_t>(birthRegion);
    resetRaceRecord();
    randomiseNewborn(seed % kNumberModulus, false, option);
}

horse::~horse() { release(); }

horse::horse(const horse& other) : lifeForm(other) { copyFields(other); }

// The self-check spares a horse assigned to itself from replacing its own tag and legend data
// while they are being read.
horse& horse::operator=(const horse& other) {
    if (this != &other) {
        lifeForm::operator=(other);
        copyFields(other);
    }
    return *this;
}

// Defaulted here and not in the header, because the unique pointers need the full creatorTag and
// legendData types, which horse.h only declares.
horse::horse(horse&& other) noexcept = default;
horse& horse::operator=(horse&& other) noexcept = default;

void horse::copyFields(const horse& other) {
    connections = other.connections;
    // The trainer and owner are plain pointers, so the copy refers to the same trainer and owner
    // objects as the source.
    career = other.career;
    entries = other.entries;
    // This copies the shared pointer, not the history: both horses see the same run history until
    // one of them resets or replaces its pointer.
    runHistory = other.runHistory;
    // A source without a tag clears the target's, so assignment leaves no stale tag behind. The
    // legend data below follows the same rule.
    creatorTag = other.creatorTag ? std::make_unique<gc::creatorTag>(*other.creatorTag) : nullptr;
    legendData = other.legendData ? std::make_unique<gc::legendData>(*other.legendData) : nullptr;
    attributes = other.attributes;
    breeding = other.breeding;
    courseWins = other.courseWins;
    results = other.results;
    tail = other.tail;
    nameBlockName = other.nameBlockName;
    nameBlockAge = other.nameBlockAge;
}

// Resetting the run history gives up only this horse's share; the history lives on while another
// copy holds it.
void horse::release() {
    name.clear();
    runHistory.reset();
    legendData.reset();
    creatorTag.reset();
    entries.clear();
    courseWins.clear();
}

// Unlike release, this leaves the entries and course wins in place.
void horse::detachOwned() {
    legendData.reset();
    runHistory.reset();
    creatorTag.reset();
    name.clear();
}

void horse::copyOwnedFrom(const horse& other) {
    // A source without legend data leaves this horse's own in place, unlike copyFields, which
    // would clear it.
    if (other.legendData) legendData = std::make_unique<gc::legendData>(*other.legendData);
    lifeForm::copyFrom(other);
}

// ---- the newborn roll ----------------------------------------------------------------------

void horse::rollPeakForm() {
    // Three rolls in rising priority: no peak period by default, one horse in ten gets 1 to 24,
    // and then half of all females are overwritten with 10 to 14 at intensity 4 to 10. Sex must
    // therefore be set before this runs.
    attributes.peakForm = 0;
    attributes.peakFormIntensity = static_cast<uint8_t>(1 + randInt(10));
    if (randInt(10) == 0) {
        attributes.peakForm = static_cast<uint8_t>(1 + randInt(24));
        attributes.peakFormIntensity = static_cast<uint8_t>(1 + randInt(10));
    }
    if (isFemale() && randInt(2) != 0) {
        attributes.peakForm = static_cast<uint8_t>(10 + randInt(5));
        attributes.peakFormIntensity = static_cast<uint8_t>(4 + randInt(7));
    }
}

void horse::topHorseBoost() {
    attributes.abilityCeiling += 10;
    // Ability is the raised ceiling rounded down to a multiple of five: a ceiling of 103 becomes
    // 113 and ability 110.
    attributes.ability = attributes.abilityCeiling - attributes.abilityCeiling % 5;
    attributes.allOutBoost = static_cast<uint8_t>(150 + randInt(100));
}

void horse::rollBirthReserve(int tierTerm) {
    const int t = tripOf(kKindFlat);
    int r = randInt(200) + 220 + 4 * tierTerm;
    // Each furlong below 16 takes 6% off. A tier 3 colt passes a tierTerm of 60 and draws 460 to
    // 659; at 6 furlongs the factor is 0.4, so a draw of 500 ends near 200.
    if (t < 16) r = static_cast<int>(r * (1.0 - (16 - t) * 0.06));
    attributes.reserve = std::clamp(r, 0, kReserveMax);
}

// Only character group, tier and sex follow from the seed; the other traits are drawn. With
// keepSex the flat trip and going are kept too, not just the sex.
void horse::randomiseNewborn(int seed, bool keepSex, int option) {
    horseAttributes& a = attributes;
    const int home = homeRegion();
    // The stored byte is read as signed, so a sex seed of 200 counts as -56 and e can be negative
    // for a small seed.
    const int e = seed + static_cast<int8_t>(tail.sexSeed);

    // 1..3: form, character, parents.
    career.flatForm[0] = '\0';
    career.jumpsForm[0] = '\0';
    tail.flags298 = 0;
    career.foalCount = 0;
    // The remainder keeps the sign of e, so -13 gives -3, which the chain below sends to character
    // code 0.
    const int e10 = e % 10;
    if (e10 == 0) career.characterCode = static_cast<uint8_t>(6 + randInt(2));
    else if (e10 == 1 || e10 == 2 || e10 < 0) career.characterCode = 0;
    else career.characterCode = static_cast<uint8_t>(1 + randInt(5));
    connections.damId = 0;
    connections.sireId = 0;
    connections.foaledYear = gGame.yearNumber;

    // 4..8: disposition, gelding benefit, laziness, breathing, pacifier.
    a.stateDisposition = 1;
    // Five in six stay at 1. Of the rest, 2 is the usual result, 3 comes to about 3% of all horses
    // and 0 to one in 300.
    if (randInt(6) == 0) {
        if (randInt(5) != 0) a.stateDisposition = 2;
        else if (randInt(10) != 0) a.stateDisposition = 3;
        else a.stateDisposition = 0;
    }
    // Keeps the first drawn value for the gelding and pacifier rolls; the field itself may be put
    // back to 1 once the trip is known.
    const int disposition = a.stateDisposition;
    a.benefitsFromGelding = (randInt(20) == 0 || (disposition == 2 && randInt(3) == 0) ||
                             (disposition == 3 && randInt(4) != 0))
                                ? 1
                                : 0;
    a.lazyFactor = static_cast<uint8_t>(1 + randInt(5));
    if (randInt(2) != 0) a.lazyFactor = static_cast<uint8_t>(2 + randInt(3));
    a.breathProbAge = 0;
    if (randInt(50) == 0) {
        a.breathProbAge = static_cast<uint8_t>(2 + randInt(3));
        if (randInt(10) == 0) a.breathProbAge = static_cast<uint8_t>(2 + randInt(10));
    }
    a.prefTactics = 0;
    a.trackHand = 0;
    a.requiresPacifier = 0;
    const int lazyLimit = home == 2 ? 2 : 1;
    if (a.lazyFactor <= lazyLimit) {
        // Disposition 0 forces a pacifier, but only for a horse whose lazy factor is already
        // within the limit.
        const bool chance = home == 2 ? randInt(2) != 0 : randInt(6) == 0;
        if (chance || disposition == 0) a.requiresPacifier = static_cast<uint8_t>(1 + randInt(3));
    }

    // 9..11: juvenile flag, finish, agility, jumps path, the flat trip.
    a.pastJuvenile = 0;
    a.finishStrength = static_cast<uint8_t>(randInt(3));
    a.agility = static_cast<uint8_t>(1 + randInt(10));
    gWorld.assignJumpsPath(*this);
    career.noviceHurdles = 1;
    career.noviceFences = 1;
    if (!keepSex) rollFlatTripAndGoing(seed, option);

    // 12..16: tactics, over-racing limit, trip-driven traits.
    const int best = bestTrip(kKindFlat);
    // Everything from here to the reserve leans on the trip, so the trip roll above has to come
    // first.
    const bool longTripper = isLongTripper();
    a.prefTactics = static_cast<uint8_t>(3 + randInt(4));
    const int k = home == 2 ? 2 : 0;
    // The chance of tactics 7 is one in n: 9 for trips below 7 furlongs, 14 for long trippers, 18
    // for the rest. In home region 2 these become 7, 10 and 14.
    const int n = best < 7 ? 9 - k : (longTripper ? 2 * (7 - k) : 2 * (9 - k));
    if (randInt(n) == 0) a.prefTactics = kSpecialTactics;
    a.youngOverrace = 0;
    if (randInt(10) != 0) {
        int v = 8 + randInt(6);
        if (randInt(10) == 0) v = randInt(2) == 0 ? 4 + randInt(4) : 14 + randInt(12);
        a.youngOverrace = static_cast<uint8_t>(v);
    }
    // The product is truncated, so a limit of 13 becomes 18; a limit of 0 stays 0.
    if (tripOf(kKindFlat) <= 6) a.youngOverrace = static_cast<uint8_t>(a.youngOverrace * 1.4);
    if (best >= 8) {
        // Puts disposition back to 1 for three in four horses of 8 furlongs or more, and seven in
        // eight long trippers. The battler and behaviour rolls below use this later value.
        if (longTripper ? randInt(8) != 0 : randInt(4) != 0) a.stateDisposition = 1;
    }
    if (best < 8) {
        a.distSpecific = static_cast<uint8_t>(1 + randInt(10));
        if (randInt(7) != 0) a.distSpecific = static_cast<uint8_t>(4 + randInt(4));
    } else if (!longTripper) {
        a.distSpecific = static_cast<uint8_t>(1 + randInt(6));
        if (randInt(4) != 0) a.distSpecific = static_cast<uint8_t>(4 + randInt(2));
    } else {
        a.distSpecific = static_cast<uint8_t>(1 + randInt(4));
    }
    a.goingSpecific = static_cast<uint8_t>(1 + randInt(3));
    a.pullUpInFront = (randInt(20) == 0 && a.prefTactics < kSpecialTactics) ? 1 : 0;

    // 17..22: fitness and the small traits.
    a.fitness = static_cast<uint8_t>(20 + randInt(30));
    a.deterioration = static_cast<uint8_t>(1 + randInt(10));
    a.startingAbility = static_cast<uint8_t>(1 + randInt(10));
    a.ailment = 0;
    a.ailmentDays = 0;
    a.ageing = 1 + randInt(10);
    a.jumpsExperience = 0;
    a.battler = 0;
    // The largest result is 80 + 174 = 254, which still fits the byte.
    if (a.stateDisposition <= 1 && randInt(12) == 0 && (a.prefTactics == 6 || a.prefTactics == 7))
        a.battler = static_cast<uint8_t>(80 + randInt(175));
    a.defeatLimit = 0;
    a.defeatRun = 0;
    if (randInt(3) != 0) a.defeatLimit = static_cast<uint8_t>(4 + randInt(15));

    a.unusualBehaviour = 0;
    a.behaviourIntensity = 0;
    // A later hit replaces an earlier code, here and in the disposition branches below. Codes 1 to
    // 3 leave the intensity at 0, while 4 to 6 set one.
    if (randInt(50) == 0) a.unusualBehaviour = 1;
    if (a.prefTactics == kSpecialTactics && randInt(14) == 0) a.unusualBehaviour = 2;
    if (randInt(500) == 0) a.unusualBehaviour = 3;
    auto mildCode4 = [&a] {
        if (randInt(120) == 0) {
            a.unusualBehaviour = 4;
            a.behaviourIntensity = static_cast<uint8_t>(1 + randInt(10));
        }
    };
    if (a.stateDisposition < 2) {
        if (randInt(180) == 0) {
            a.unusualBehaviour = 5;
            a.behaviourIntensity = static_cast<uint8_t>(80 + randInt(150));
            if (randInt(100) == 0) a.behaviourIntensity = 255;
        } else if (randInt(150) == 0) {
            a.unusualBehaviour = 6;
            a.behaviourIntensity = static_cast<uint8_t>(1 + randInt(10));
        }
    } else if (a.stateDisposition == 2) {
        if (randInt(130) == 0) {
            a.unusualBehaviour = 4;
            a.behaviourIntensity = static_cast<uint8_t>(randInt(60));
        } else {
            mildCode4();
        }
    } else {
        if (randInt(60) == 0) {
            a.unusualBehaviour = 4;
            a.behaviourIntensity = static_cast<uint8_t>(randInt(200));
            if (randInt(150) == 0) a.behaviourIntensity = 255;
        } else {
            mildCode4();
        }
    }

    a.hurdleExperience = 0;
    a.fenceExperience = 0;
    a.jumpingErrors = 0;
    a.outOfPositionVersatile = randInt(3) == 0 ? 1 : 0;
    a.schoolingNeed = static_cast<uint8_t>(35 + randInt(40));
    if (randInt(10) == 0) a.schoolingNeed = 0;
    tail.schoolingCount[1] = tail.schoolingCount[2] = tail.schoolingCount[3] = 0;
    tail.distanceDrift = 0;
    tail.pendingAbility = 0;
    tail.regionRef = 0;
    tail.reserved = 0;
    tail.trainerEffect = 0;
    tail.lastCareDay = kLastCareDayNone;

    // 23: a course of the horse's region it may specialise in.
    const int courses = gWorld.courseCount(region);
    // A region without courses gives 0 and avoids a draw from an empty range. The next line then
    // clears the result for two in three foreign horses and fourteen in fifteen others.
    a.courseSpecialist = courses > 0 ? world::globalRef(region, 1 + randInt(courses)) : 0;
    if (isForeign() ? randInt(3) != 0 : randInt(15) != 0) a.courseSpecialist = 0;

    // 24..25: tier and sex from the seed.
    tail.lastRunDay = 0;
    const int e12 = e % 12;
    // With e = 21, the remainder 9 gives tier 3, and the odd value makes a colt unless the sex is
    // kept. A negative remainder falls into tier 1.
    a.tier = e12 <= 3 ? 1 : (e12 >= 9 ? 3 : 2);
    if (!keepSex) tail.sex = e % 2 == 0 ? kSexFilly : kSexColt;

    // 26..29: ability range, constitution, all-out boost.
    const int w = 1 + randInt(10);
    // A tier 3 horse never gets the low range; a draw of 1 or 2 puts it in the middle one.
    if (w < 3 && a.tier != 3) {
        a.abilityFloor = 11 + randInt(10);
        a.abilityCeiling = 36 + randInt(15);
    } else if (w > 8) {
        a.abilityFloor = 31 + randInt(15);
        a.abilityCeiling = 71 + randInt(20);
    } else {
        a.abilityFloor = 26 + randInt(10);
        a.abilityCeiling = 51 + randInt(15);
    }
    // Starts ability in roughly the lower two thirds of the range: floor 15 and ceiling 45 give 16
    // to 35. The narrowest possible span is 16, so the draw always has a positive bound.
    a.ability = a.abilityFloor + 1 + randInt(((a.abilityCeiling - a.abilityFloor) / 3) * 2);
    a.constitution = static_cast<uint8_t>(std::min(10, randInt(9) + a.tier));
    a.allOutBoost = static_cast<uint8_t>(randInt(30));
    if (randInt(3) != 0) a.allOutBoost = static_cast<uint8_t>(randInt(100) + 30 * a.tier + 40);
    else if (randInt(50) == 0) a.allOutBoost = static_cast<uint8_t>(200 + randInt(50));
    if (a.tier == 3 && a.constitution >= 8 && randInt(100) == 0) topHorseBoost();

    // 30..31: fillies start lower; the trip and tier shift the range; the reserve.
    const int F = isFemale() ? 8 : 0;
    a.abilityFloor -= F;
    a.abilityCeiling -= F;
    a.ability -= F;
    resetFreshness();
    const int t = tripOf(kKindFlat);
    // A tier 3 colt at 8 furlongs has G = 51 - 8 = 43, moving floor, ability and ceiling up by 37,
    // 40 and 43. F is taken off again here, so a female ends 16 points lower in total.
    const int G = 17 * a.tier - F - t;
    a.abilityFloor += G - 6;
    a.ability += G - 3;
    a.abilityCeiling += G;
    rollBirthReserve(20 * a.tier - F);

    // 32..34: speed, a clean record, peak form, the range invariants.
    rollSpeedAndCatalogue();
    entries.clear();
    clearRaceRecord();
    results = horseResults{};
    courseWins.clear();
    results.maiden[0] = results.maiden[1] = 1;
    rollPeakForm();
    addToAbilityFloor(0);
    addToAbilityCeiling(0);
    career.rating[0] = career.rating[1] = career.rating[2] = kUnrated;

    // 35..36: build, weight, track hand, work settings.
    a.build = 1;
    if (randInt(40) == 1) a.build = 0;
    else if (randInt(29) == 1) a.build = 2;
    // Builds 0, 1 and 2 start from 460, 495 and 530, plus up to 19. Actual weight begins 15 to 29
    // above the ideal.
    a.idealWeight = randInt(20) + 35 * a.build + 460;
    a.weight = randInt(15) + a.idealWeight + 15;
    if (randInt(100) == 0 || (a.build == 2 && randInt(15) == 0))
        a.trackHand = static_cast<uint8_t>(1 + randInt(2));
    a.workload = 2;
    a.workDistance = 1;
    a.schoolingKind = 0;

    // 37..38: age two, no pairing, the breeding snapshot.
    initialiseAsAge(2, false);
    connections.mateId = 0;
    connections.matingDays = 0;
    connections.inFoal = 0;
    // Comes last so the snapshot holds the values left after settling at age two.
    snapshotBreedingValues(0);
}

// ---- sex codes -----------------------------------------------------------------------------

void horse::setSex(int code) { tail.sex = code; }
bool horse::isFemale() const { return tail.sex == kSexFilly || tail.sex == kSexMare; }
// Relies on colt, gelding and horse being the consecutive codes 1 to 3; an unset sex of 0 is
// neither male nor female.
bool horse::isMale() const { return tail.sex >= kSexColt && tail.sex <= kSexHorse; }
bool horse::isGelding() const { return tail.sex == kSexGelding; }
bool horse::isEntire() const { return tail.sex == kSexColt || tail.sex == kSexHorse; }

bool horse::sexIn(bool colt, bool gelding, bool entire, bool filly, bool mare) const {
    switch (tail.sex) {
        case kSexColt: return colt;
        case kSexGelding: return gelding;
        case kSexHorse: return entire;
        case kSexFilly: return filly;
        case kSexMare: return mare;
        default: return false;
    }
}

const char* horse::sexText() const { return loc_text(kSexTextBase + tail.sex); }

void horse::makeFilly() { tail.sex = age() > 4 ? kSexMare : kSexFilly; }

void horse::makeColt() {
    tail.sex = age() > 3 ? kSexHorse : kSexColt;
    // The gelding flag overrides the age choice, so such a horse becomes a gelding at any age.
    if (attributes.benefitsFromGelding != 0) tail.sex = kSexGelding;
}

void horse::setRandomSex() { tail.sex = randInt(2) != 0 ? kSexColt : kSexFilly; }

// ---- age -----------------------------------------------------------------------------------

int horse::ageInYear(int year) const { return lifeForm::ageInYear(year); }

int horse::age() const {
    // In home region 3 age counts seasons, so birthYear is measured against seasonCount there.
    if (homeRegion() == 3) return gGame.seasonCount - birthYear;
    return lifeForm::age();
}

int horse::ageOnDay(int day) const {
    // Days are days of the year, so one earlier than today can only mean next year, when the horse
    // is a year older.
    if (day < gGame.today && homeRegion() != 3) return age() + 1;
    return age();
}

void horse::yearlyUpdate() {
    appendSeasonSeparators();
    if (tail.sex == kSexFilly && age() > 4) tail.sex = kSexMare;
    if (tail.sex == kSexColt && age() > 3) tail.sex = kSexHorse;
    if (age() == 3 && gGame.racingCode != kFlatOnly) yearlyJumpsStep(true);
    overRacingPenalty(false);
    yearlyAbilityStep(false);
}

void horse::initialiseAsAge(int newAge, bool keepRatings) {
    // 1: the age and the sex change that goes with it.
    setAge(newAge);
    // At age 4 the chance is 1/14 times 1/2, or one in 28, and it rises with age. The sex test
    // comes last, so females use up the draws too.
    const bool geldNow =
        newAge >= 3 && randInt(std::max(0, 18 - newAge)) == 0 && randInt(2) != 0 && isEntire();
    if (geldNow) tail.sex = kSexGelding;
    else if (tail.sex == kSexFilly && age() > 4) tail.sex = kSexMare;
    else if (tail.sex == kSexColt && age() > 3) tail.sex = kSexHorse;

    // 2: one development year per year of age past two; the first at the final age.
    for (int year = 3; year <= newAge; ++year) {
        // The step runs before the age is set: for a five-year-old the three steps run at ages 5,
        // 3 and 4. At age two the loop does nothing.
        yearlyAbilityStep(true);
        dispositionDecay();
        setAge(year);
    }
    setAge(newAge);

    // 3..4: ratings and development.
    if (newAge > 2 && !keepRatings) initialRatings(true);
    attributes.growthDays = (newAge - 2) * gWorld.daysInYear();
    attributes.improvementMature = 330 + randInt(370);

    // 5: young horses' growth and greenness.
    const int t = tripOf(kKindFlat);
    const int c = randInt(5);
    attributes.green = 0;
    if (newAge == 2 || newAge == 3) {
        // Integer division gives 100 days per full four furlongs above 5: a trip of 13 adds 200,
        // or 300 when c is 0.
        attributes.growthDays += ((t - 5) / 4 + (c == 0 ? 1 : 0)) * 100;
        if (randInt(7) == 0) {
            // Gives 1 or 2 at age two and 0 or 1 at age three; the next two lines push most
            // results lower.
            int green = randInt(2) - newAge + 3;
            if (green > 1 && randInt(6) != 0) --green;
            if (newAge == 3 && randInt(3) != 0) green = 0;
            attributes.green = static_cast<uint8_t>(std::max(0, green));
        }
    }

    // 6: the jumps career at this age.
    careerAtAge();
    // Must follow careerAtAge, and applies even when keepRatings is set: no horse of three or
    // under leaves here with a jumps rating.
    if (age() <= 3) {
        career.rating[kKindFences] = kUnrated;
        career.rating[kKindHurdles] = kUnrated;
    }
}

void horse::reincarnate(int newAge, const char* newName, bool keep) {
    legendData.reset();
    clearRaceRecord();
    setName(newName, false);
    if (newAge == 2) {
        // A two-year-old cannot keep an older horse's code, and with keep set the newborn roll
        // would not replace it.
        if (tail.sex == kSexGelding || tail.sex == kSexHorse) tail.sex = kSexColt;
        if (tail.sex == kSexMare) tail.sex = kSexFilly;
    }
    initialiseAsAge(newAge, false);
    runHistory.reset();
    creatorTag.reset();
    resetRaceRecord();
    // The number set by the constructor already includes the sex seed, which the roll adds again:
    // number 23463 with sex seed 7 rolls from 23470, so tier and sex can differ from those at
    // birth.
    randomiseNewborn(number, keep, 1);
    // The newborn roll leaves a two-year-old; bring the fresh horse to the asked age.
    if (newAge != 2) initialiseAsAge(newAge, false);
    // A second gelding draw, after the one inside initialiseAsAge, for horses still coded as
    // colts.
    if (newAge > 2 && randInt(std::max(0, 18 - newAge)) == 0 && randInt(2) != 0 &&
        tail.sex == kSexColt) {
        tail.sex = kSexGelding;
    } else {
        if (newAge >= 5 && tail.sex == kSexFilly) tail.sex = kSexMare;
        if (tail.sex == kSexColt && age() > 4) tail.sex = kSexHorse;
    }
}

void horse::makeAsAge(int newAge, const char* newName, bool keep) {
    // Here keep preserves sex and flat trip; in the next call it stands for the trip alone. Speed
    // and catalogue values, already rolled with the newborn, are rolled again at the end.
    reincarnate(newAge, newName, keep);
    rollOlderHorse(keep, 0);
    establishedRatings();
    rollSpeedAndCatalogue();
}

}  // namespace gc
