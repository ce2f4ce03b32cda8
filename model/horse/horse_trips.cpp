// gc::horse trips and trip windows, ability and its yearly development, speed, reserve and
// tactics, going and behaviour traits, and the rolls that give these attributes their values.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Trip bounds in quarter furlongs.
constexpr int kFlatTripMinQ = 20;
constexpr int kFlatTripMaxQ = 80;
constexpr int kJumpsTripMinQ = 64;
constexpr int kJumpsTripMaxQ = 144;
constexpr int kJumpsTripBaseQ = 64;
constexpr int kShortestGrownTripQ = 16;

constexpr int kPendingLimit = 127;
constexpr int kMaxAccelMin = 10;
constexpr int kMaxAccelMax = 40;
constexpr int kOperatedBreathing = kBreathOperated;
constexpr int kRetireAlways = 31;
constexpr double kFacilityReserveFactor = 1.05;

// Reserve factors by tactics index; index 9 follows the difficulty.
constexpr std::array<float, 10> kTacticsFactors = {0.0f, 0.75f, 1.0f, 1.4f, 1.2f,
                                                   1.0f, 0.8f,  0.75f, 0.6f, 0.8f};
// Code 9 means the horse's own preference. reserveForTactics and allOutBoostAt swap it for
// prefTactics, while tacticsFactor called with 9 itself answers by difficulty.
constexpr int kTacticsFromPreference = 9;

int homeRegion() { return gGame.homeRegion; }
bool homeIsWideCalendar() { return homeRegion() == 1 || homeRegion() == 4; }

// A race kind index that names an element of the per-kind arrays; anything else reads the flat.
int kindIndex(int k) { return (k >= 0 && k <= 2) ? k : kKindFlat; }

float tacticsFactor(int t, int raceType) {
    if (t < 0 || t > kTacticsFromPreference) return 1.0f;
    if (raceType == 1 && (t == 6 || t == 7)) return t == 6 ? 0.95f : 1.1f;
    if (raceType == 2 && (t == 6 || t == 7)) return t == 6 ? 1.0f : 1.2f;
    if (t == kTacticsFromPreference) {
        switch (gHorseRuleSettings.difficulty) {
            case 3: return 0.5f;
            case 2: return 0.7f;
            case 1: return 0.9f;
            default: return 0.8f;
        }
    }
    return kTacticsFactors[static_cast<std::size_t>(t)];
}

uint8_t toByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

// ---- trips ---------------------------------------------------------------------------------

int horse::furlongsOfQ(int q) { return q / 4 + (q % 4) / 2; }

int horse::tripOf(int k, int q) const {
    return furlongsOfQ(q != 0 ? q : attributes.prefDist[kindIndex(k)]);
}

int horse::tripQ(int k) const {
    return isHome() ? tripAtAge(k) : attributes.prefDist[kindIndex(k)];
}

int horse::bestTrip(int k) const { return furlongsOfQ(tripQ(k)); }

int horse::tripAtAge(int k) const {
    k = kindIndex(k);
    const horseAttributes& a = attributes;
    const int stored = a.prefDist[k];
    const int years = age();
    if (k != kKindFlat) {
        // Leaving here at the peak age also keeps a peak age of 0 from becoming the divisor below.
        if (years >= a.fencePeakAge) return stored;
        const float p = 100.0f / static_cast<float>(a.fencePeakAge) * static_cast<float>(years);
        // Jumps trips grow from 16 furlongs in step with age: stored 104 with a peak age of 5
        // gives 64 + 40 * 0.8 = 96 at age 4.
        const int grown = kJumpsTripBaseQ + static_cast<int>((stored - kJumpsTripBaseQ) * p / 100.0f);
        return std::max(kShortestGrownTripQ, grown);
    }
    if (years >= 4 || a.growthDays >= a.improvementMature) return stored;
    // A young horse grows into its trip as it develops; stayers start from a longer base.
    const float p = 100.0f / static_cast<float>(a.improvementMature) * static_cast<float>(a.growthDays);
    const int t = tripOf(kKindFlat);
    // The longer base is drawn afresh on each call, so a growing stayer can answer two different
    // trips; keep the result where one value is needed twice. Stored 60 at half growth with d at
    // 12 gives 28 / 2 + 12 + 20 = 46.
    int d = 0;
    if (t == 11 || t == 12) d = 4 + 4 * randInt(2);
    else if (t >= 13) d = 12 + 4 * randInt(2);
    const int grown = static_cast<int>((stored - d - kFlatTripMinQ) * p / 100.0f) + d + kFlatTripMinQ;
    return std::max(kShortestGrownTripQ, grown);
}

// The tolerance is a quarter of the window, rounded. A window of 6 gives 2, but 1 for a race
// shorter than 7 furlongs; x at 0 skips that halving.
int horse::tripTolerance(int k, float x) const {
    const int w = attributes.pdRange[kindIndex(k)];
    int r = (w + 2) / 4;
    if (x > 0.0f && x < 7.0f && w >= 6) r /= 2;
    return r;
}

// The horse's trip c is moved toward q as far as the window allows but not past it, and what is
// left is the mismatch. It is positive when the race is longer: trip 40, window 8 and q 52 give 4,
// while q 44 gives 0.
int horse::tripMismatchQ(int q, int k, bool absolute, bool ignoreWindow) const {
    k = kindIndex(k);
    int c = tripQ(k);
    const int w = attributes.pdRange[k];
    if (!ignoreWindow && w != 0) {
        if (c < q) {
            c = std::min(q, c + w);
        } else if (q < c) {
            // At 10 furlongs the factor is 1 - 10 * 0.05, so a window of 8 counts as 4. From 20
            // furlongs up the whole window counts, and so does a window of 1 at 6 furlongs or
            // less.
            int e = w;
            // Short races forgive less of the window on the long side.
            if (q / 4 < 20 && (q / 4 > 6 || w > 1))
                e = static_cast<int>((1.0 - (20 - q / 4) * 0.05) * w);
            c = std::max(q, c - e);
        }
    }
    const int result = q - c;
    return absolute ? std::abs(result) : result;
}

int horse::tripMismatch(float x, int k, bool absolute, bool ignoreWindow) const {
    return tripMismatchOfQ(tripMismatchQ(static_cast<int>(4.0f * x), k, absolute, ignoreWindow));
}

int horse::tripMismatchOfQ(int qResult) { return qResult / 4; }

int horse::effectiveTripQ(int k, float x, int going, int kind, int& q) const {
    k = kindIndex(k);
    int v = tripQ(k);
    // In a race over 8 furlongs a trip well above the distance counts only in part. At 10 furlongs
    // a trip of 60 is measured from 42 with factor 0.625 and becomes 53; from 11 furlongs on the
    // factor stays at 0.5.
    if (x > 8.0f) {
        const int c = static_cast<int>(4.0f * x) + 2;
        if (c < v) {
            const float stretch = std::max(0.5f, 1.0f - (x - 7.0f) * 0.125f);
            v = static_cast<int>((v - c) * stretch + c);
        }
    }
    int b = 0;
    if (going == 1) b = -2;
    else if (going == 2) b = -1;
    else if (going == 6 || going == 7) b = 1;
    if (b != 0) {
        // The shift grows with distance: going 1 gives -2.5 at 8 furlongs, cut to -2, and -3 at
        // 16. For kinds 1 and 2 a shift below zero is eased by 1.
        int s = static_cast<int>((x * 0.125f * 0.25f + 1.0f) * b);
        if (s < 0 && (kind == 1 || kind == 2)) s += 1;
        v += s;
    }
    q = static_cast<int>(4.0f * x);
    const int w = attributes.pdRange[k];
    // The window moves v toward the race distance and stops there. Unlike tripMismatchQ, this uses
    // the full window on both sides; q is handed back so the caller can compare the two in the
    // same unit.
    if (w != 0) {
        if (q < v) {
            v -= w;
            if (v < q) v = q;
        } else if (v < q) {
            v = std::min(q, v + w);
        }
    }
    return v;
}

// Moves delta toward zero by a quarter of the window, rounded, without crossing it: window 8 turns
// 5 into 3 and -1 into 0, and returns 2. A window of 1 rounds to 0 and leaves delta as it is.
int horse::consumeWindow(int& delta, int k) const {
    const int w = attributes.pdRange[kindIndex(k)];
    if (w == 0 || delta == 0) return w;
    const int r = (w + 2) / 4;
    if (w >= 2) {
        if (delta > 0) delta = std::max(0, delta - r);
        else delta = delta + r <= 0 ? delta + r : 0;
    }
    return r;
}

bool horse::tripExceeds(float x, int k) const { return 4.0f * x > static_cast<float>(tripAtAge(k)); }

bool horse::tripMatches(int k, int furlongs) const {
    const int t = tripOf(k);
    return furlongs == t || (furlongs == t + 1 && t > 12);
}

bool horse::tripSuits(int k, int furlongs) const {
    const int b = bestTrip(k);
    if (furlongs == b || furlongs == b + 1) return true;
    // Below 8 furlongs no shorter race suits. From there the allowance widens with the trip in
    // both directions: a best trip of 20 accepts 16 to 24.
    if (b < 8) return false;
    const int d = std::abs(furlongs - b);
    return d == 1 || (b >= 12 && d <= 2) || (b >= 16 && d <= 3) || (b >= 19 && d <= 4) ||
           (b >= 22 && d <= 6) || (b >= 24 && d <= 8) || (b >= 32 && d <= 12);
}

bool horse::isSprinter7() const { return bestTrip(kKindFlat) < 7; }
bool horse::isSprinter() const { return bestTrip(kKindFlat) < 8; }
bool horse::isMiddleDistance() const { return !isSprinter() && !isLongTripper(); }
bool horse::isLongTripper() const { return bestTrip(kKindFlat) >= (homeIsWideCalendar() ? 14 : 13); }
bool horse::isStayer() const { return bestTrip(kKindFlat) >= (homeIsWideCalendar() ? 16 : 15); }

int horse::ceilingBand() const {
    if (attributes.abilityCeiling <= 38) return 1;
    if (attributes.abilityCeiling <= 75) return 2;
    return 3;
}

namespace {
// The race kind whose trip a jumps path follows.
int kindOfPath(int path) {
    if (path == 1) return kKindFlat;
    if (path == 2 || path == 4) return kKindHurdles;
    return kKindFences;
}
}  // namespace

int horse::jumpsTripClass() const {
    // Sums of 106 to 155 map to 1 to 50, and values outside stop at the ends. Trip 20 with a
    // ceiling of 110 gives 125 and so class 20.
    const int b = tripOf(kindOfPath(career.jumpsPath)) + attributes.abilityCeiling - 5;
    if (b <= 105) return 1;
    if (b > 155) return 50;
    return b - 105;
}

void horse::shiftTrip(int delta, int k) {
    k = kindIndex(k);
    const int low = k == kKindFlat ? kFlatTripMinQ : kJumpsTripMinQ;
    const int high = k == kKindFlat ? kFlatTripMaxQ : kJumpsTripMaxQ;
    const int q = attributes.prefDist[k] + delta;
    if (q >= low && q <= high) {
        attributes.prefDist[k] = static_cast<uint8_t>(q);
        // Inside the bounds the other attributes follow the trip: four quarters more cost 8 of top
        // speed and add 4 to acceleration and ability, each within its own limits.
        addToTopSpeed(-2 * delta);
        attributes.maxAccel = toByte(attributes.maxAccel + delta);
        addToAbility(delta);
        return;
    }
    // A shift past a bound stops at that bound; a shortening below nothing stops at the
    // shortest trip rather than wrapping round to the longest.
    attributes.prefDist[k] = static_cast<uint8_t>(q < low ? low : high);
}

void horse::tripToQuarter(int k) {
    k = kindIndex(k);
    // The stored value must be in whole furlongs on entry and is in quarters afterwards, so this
    // runs once for each fresh trip. Trip 10 becomes 38 to 41, and all of those round back to 10.
    attributes.prefDist[k] = toByte(4 * attributes.prefDist[k] + randInt(4) - 2);
}

void horse::setTripsFromQuality(int quality) {
    // Since the trip is taken off the ceiling, adding it back in jumpsTripClass returns the
    // quality: quality 20 with trip 24 gives a ceiling of 106, and 24 + 106 - 5 = 125 is class 20.
    const int c = tripOf(kindOfPath(career.jumpsPath));
    attributes.abilityCeiling = quality - c + 110;
    attributes.abilityFloor = quality - c + 60;
    attributes.ability = attributes.abilityCeiling - randInt(3);
}

// ---- ability -------------------------------------------------------------------------------

void horse::addToAbilityCeiling(int d) {
    horseAttributes& a = attributes;
    a.abilityCeiling = std::min(kAbilityCeilingMax, a.abilityCeiling + d);
    // The ceiling has to stay above the floor, and here the ceiling gives way: with floor 40, a
    // ceiling of 45 lowered by 8 would be 37, so it becomes 41. Ability is then fitted between the
    // two.
    if (a.abilityFloor >= a.abilityCeiling) a.abilityCeiling = a.abilityFloor + 1;
    a.ability = std::clamp(a.ability, a.abilityFloor, a.abilityCeiling);
}

void horse::addToAbilityFloor(int d) {
    horseAttributes& a = attributes;
    a.abilityFloor = std::max(0, a.abilityFloor + d);
    if (a.abilityFloor >= a.abilityCeiling) a.abilityFloor = a.abilityCeiling - 1;
    a.ability = std::clamp(a.ability, a.abilityFloor, a.abilityCeiling);
}

void horse::addToAbility(int d) {
    horseAttributes& a = attributes;
    // std::clamp needs its low bound not to exceed the high one, so max covers a moment in which
    // floor and ceiling are out of order.
    a.ability = std::clamp(a.ability + d, a.abilityFloor, std::max(a.abilityFloor, a.abilityCeiling));
}

void horse::addPendingAbility(int d) {
    tail.pendingAbility = static_cast<int8_t>(std::clamp(tail.pendingAbility + d, -kPendingLimit, kPendingLimit));
    // One point moves at once and the rest waits, so adding 16 to an empty store offers ability 1
    // point now and leaves 15.
    applyPendingAbility(false);
}

void horse::applyPendingAbility(bool all) {
    int8_t& pending = tail.pendingAbility;
    if (all) {
        addToAbility(pending);
        pending = 0;
    } else if (pending > 0) {
        addToAbility(1);
        --pending;
    } else if (pending < 0) {
        addToAbility(-1);
        ++pending;
    }
}

void horse::yearlyAbilityStep(bool direct) {
    horseAttributes& at = attributes;
    const int a = at.ageing;
    const int m = at.deterioration;
    int d = 0;
    // Each later test overrides the one before, so both values must be low for the greatest delay:
    // 2 and 1 give 2. g then moves the growth years back, one more for a horse with a
    // jumpAbilityCap.
    if (a <= 3 && m <= 3) d = 1;
    if (a <= 2 && m <= 2) d = 2;
    if (a <= 1 && m <= 1) d = 3;
    const int g = at.jumpAbilityCap != 0 ? d + 1 : d;
    const int late = a <= 4 ? 1 : 0;
    const int years = age();

    int h = 0;
    if (years == g + 3) {
        h = g + 14 + randInt(4);
        addToAbilityCeiling(2 * g + 5);
    } else if (years == g + 4) {
        h = g + 5 + randInt(3);
    } else if (years > g + 4) {
        // The decline: with ageing 5 and g 0, a horse of 6 starts at -6 and mostly loses 7 more,
        // 13 in all.
        if (years >= g + 6 + late) {
            h = -6;
            if (randInt(2) != 0)
                at.prefDist[kKindFlat] = static_cast<uint8_t>(std::min(kFlatTripMaxQ, at.prefDist[kKindFlat] + 1 + randInt(2)));
            if (randInt(2) != 0) at.constitution = static_cast<uint8_t>(std::max(1, at.constitution - 1));
        }
        if (randInt(a) != 0) {
            h = h - 2 - a;
            if (g != 0 && years < 6 + randInt(2)) h += 1;
        }
    }
    if (years >= g + 8 + late) {
        addToAbilityFloor(-4);
        addToAbilityCeiling(-8);
        h -= 8;
    }
    if (h > 0 && years >= g + 2 && years <= g + 4) addToAbilityCeiling(4);
    // The bounds have moved by now, so ability has room to rise and is cut back when they fall.
    // Without direct the change seeps in through the pending store.
    if (direct) addToAbility(h);
    else addPendingAbility(h);
    tierDecay();
}

void horse::tierDecay() {
    // Ageing 5 gives 5 / 4 + 9 = 10, so from age 10 on each call takes one off the tier until it
    // stands at 1.
    if (age() >= attributes.ageing / 4 + 9 && attributes.tier > 1) --attributes.tier;
}

int horse::effectiveAbility(int region) const {
    const horseAttributes& a = attributes;
    int r = a.ability;
    if (age() == 2) {
        // A two-year-old comes to its ability through its first season.
        const float dayShare = 100.0f / static_cast<float>(gWorld.daysInYear()) * static_cast<float>(gGame.today);
        const float p = std::min(95.0f, 2.0f * a.deterioration + dayShare);
        // About 60 percent of the ability counts from the start and p percent of the rest is
        // added: ability 100 at p 60 gives 60 + 24 = 84. p stops at 95, so a two-year-old stays a
        // little short.
        const int g = r - static_cast<int>(0.4 * r);
        r = static_cast<int>((r - g) * p / 100.0f) + g;
    }
    // Away from its region a horse of lower constitution loses ability: constitution 5 costs 2 + 3
    // = 5, constitution 9 costs 3, and 10 costs nothing. Region 0 skips the test.
    if (region != 0 && !isInRegion(region) && a.constitution <= 9) r += (10 - a.constitution) / -2 - 3;
    if (a.prefTactics >= 5 && a.prefTactics <= 8) r = r - a.prefTactics + 4;
    return r;
}

int horse::effectiveAbilityForKind(bool jumpsRace, int region) const {
    const int r = effectiveAbility(region);
    if (!legendData) return r;
    const bool jumps = attributes.jumpAbilityCap != 0;
    if (!jumpsRace && jumps) return static_cast<int>(r * 0.75);
    if (jumpsRace && !jumps) return static_cast<int>(r * 0.8);
    return r;
}

void horse::addToTopSpeed(int d) {
    attributes.topSpeed = std::clamp(attributes.topSpeed + d, kTopSpeedMin, kTopSpeedMax);
}

// ---- speed, reserve and tactics ------------------------------------------------------------

int horse::reserveAt(int furlongs) const {
    const int f = furlongs;
    int r = attributes.reserve;
    // Reserve 400 at 10 furlongs becomes 400 * 2.75 = 1100, and the factor 0.85 below brings it to
    // about 935. A distance of 0 asks for the plain reserve.
    if (f != 0) r = static_cast<int>(r * ((f - 5) * 0.15 + 2));
    double x = (f >= 1 && f <= 19) ? 1.0 - (15 - f) * 0.03 : 1.0;
    // The plain reserve of a player's horse rises in a stable with facility 1.
    if (f == 0 && gWorld.isPlayerTrainer(career.trainer)) {
        const gc::stable* s = career.trainer->stable();
        if (s != nullptr && s->facility(stable::kUpkeepFacility) != 0) x *= kFacilityReserveFactor;
    }
    if (age() == 2) r = static_cast<int>(0.7 * r);
    return static_cast<int>(r * x);
}

int horse::reserveForTactics(int t, int furlongs, int raceType, int fromT, int value) const {
    if (t == kTacticsFromPreference) t = attributes.prefTactics;
    if (fromT == 0) {
        const int r = reserveAt(furlongs);
        // Half the reserve is fixed and the tactics scale the other half: 400 with tactics 3 gives
        // 1.4 * 200 + 200 = 480.
        return static_cast<int>(tacticsFactor(t, raceType) * (r / 2) + r / 2);
    }
    if (t == fromT || value <= 0) return value;
    const float from = tacticsFactor(fromT, raceType);
    // A factor of 0 cannot be divided out, so value comes back as given.
    if (from == 0.0f) return value;
    const int base = static_cast<int>((1.0f / from) * (value / 2));
    return static_cast<int>(base * tacticsFactor(t, raceType) + value / 2);
}

int horse::speedAtGoing(int going, bool allWeatherTrack, int furlongs) const {
    if (gRules.isAllWeatherGoing(going)) going = allWeatherTrack ? 4 : 3;
    int s = static_cast<int>(attributes.topSpeed * 1.04 - (14 - 2 * going));
    if (furlongs <= 6) s = s - 3 * furlongs + 26;
    if (going == 1) s -= 10;
    else if (going == 2) s -= 5;
    else if (going == 3) s -= 2;
    return s;
}

int horse::allOutBoostAt(int furlongs, int t) const {
    int b = attributes.allOutBoost;
    if (t == kTacticsFromPreference) {
        t = attributes.prefTactics;
        b += 50;
    }
    if (t >= 6) b = static_cast<int>((1.0 - (t - 5) * 0.2) * b);
    const int f = furlongs;
    const double factor = f < 16 ? (f - 5) * 0.075 + 0.5 : (f - 5) / 11 + 0.55;
    return static_cast<int>(factor * b);
}

float horse::accelFactor() const { return attributes.maxAccel * 0.001f + 0.01f; }

int horse::moodSwing() const {
    // Gives -1, 0 or 1 without a draw, so the answer holds until one of the three attributes
    // changes; a sum of 13 gives 0.
    return (attributes.startingAbility + attributes.finishStrength + attributes.lazyFactor) % 3 - 1;
}

int horse::runStyle(int phase) const {
    const int d = attributes.stateDisposition;
    switch (phase) {
        case 0:
            if (d == 0) return 0;
            if (d == 1) return randInt(2) != 0 ? 1 : 0;
            return 2;
        case 3:
            if (d == 0) return 4;
            if (d == 1) return 3;
            return 0;
        case 4:
            return 5;
        default:
            return 0;
    }
}

int horse::goingMatch(int going) const {
    if (attributes.prefGoingDirt == 0) return 0;
    return attributes.prefGoingDirt == going ? 2 : 1;
}

bool horse::inPeakForm(bool first, bool last) const {
    const int peak = attributes.peakForm;
    if (peak == 0 || gHorseRuleSettings.replaySwitch) return false;
    const int d = first ? 1 : (last ? gWorld.daysInYear() - 1 : gGame.today);
    // Peak 4 with constitution 5 opens on day 45 and closes between day 115 and 129. The closing
    // day is drawn on each call, so near the end two calls can disagree.
    return d >= 15 * peak - 15 && d <= randInt(15) + 15 * peak + 5 * attributes.constitution + 30;
}

int horse::battlerValue(int type, int furlongs, int hint) const {
    const int battler = attributes.battler;
    if (battler == 0 || (type != 0 && type != 6 && type != 7)) return 0;
    const int f = furlongs;
    double x;
    if (f <= 9) {
        x = 0.5 - (9 - f) * 0.08;
        if (f <= 6) x -= 0.05;
    } else if (f <= 12) {
        x = 0.6;
    } else if (f <= 16) {
        x = 0.65;
    } else if (f <= 20) {
        x = 0.7;
    } else if (f < 26) {
        x = 1.0;
    } else {
        x = (f - 26) * 0.025 + 0.8;
    }
    // Hint 3 skips the code check. Otherwise a non-zero hint stands for a jumps race, and a horse
    // of the other code keeps 0.6 of its factor, or with legend data half over jumps and a third
    // on the flat.
    if (hint != 3) {
        const bool jumps = attributes.jumpAbilityCap != 0;
        const bool matches = (hint != 0 && jumps) || (hint == 0 && !jumps);
        if (!matches) {
            if (!legendData) x *= 0.6;
            else if (hint != 0) x *= 0.5;
            else x /= 3.0;
        }
    }
    return static_cast<int>(battler * x);
}

// ---- traits --------------------------------------------------------------------------------

bool horse::hasLostHeart() const {
    return attributes.defeatLimit != 0 && attributes.defeatRun >= attributes.defeatLimit;
}

bool horse::behaviourTriggers4(bool strong) const {
    if (!behaviour4Active()) return false;
    int c = attributes.behaviourIntensity == 255 ? 3 : 5;
    if (strong) c = 2;
    // Here a non-zero draw triggers, so 5 means four times in five and a strong case only one in
    // two; behaviourTriggers5 works the other way round and triggers on 0.
    return randInt(c) != 0;
}

bool horse::behaviourTriggers5(bool strong) const {
    if (attributes.unusualBehaviour != 5 || attributes.behaviourIntensity == 0) return false;
    const int c = attributes.behaviourIntensity == 255 ? (strong ? 6 : 3) : (strong ? 5 : 3);
    return randInt(c) == 0;
}

bool horse::behaviour5Active() const {
    return attributes.unusualBehaviour == 5 && attributes.behaviourIntensity != 0 && randInt(5) != 0;
}

bool horse::behaviour4Active() const {
    return attributes.unusualBehaviour == 4 && attributes.behaviourIntensity != 0;
}

bool horse::behaviour6Strong() const {
    return attributes.unusualBehaviour == 6 && attributes.behaviourIntensity >= 200;
}

bool horse::breathingProblemShows() const {
    const int b = attributes.breathProbAge;
    return b != 0 && b != kOperatedBreathing && age() >= b;
}

bool horse::breathingOperated() const { return attributes.breathProbAge == kOperatedBreathing; }

int horse::needsPacifier() const { return attributes.requiresPacifier; }

int horse::pacifierSide(int& side) const {
    // The side, -1 to 1, follows from the id, so it stays the same for a horse and is set even
    // when no pacifier is needed.
    side = id % 3 - 1;
    return attributes.requiresPacifier;
}

bool horse::benefitsFromGeldingNow() const { return isMale() && attributes.benefitsFromGelding != 0; }

bool horse::slowDeveloper() const { return attributes.ageing <= 2 && attributes.deterioration <= 2; }

bool horse::shouldRetireByAge() const {
    // The three tests draw apart and overlap, so an old horse has several chances to go in one
    // call: at 14 only the first can hold, from 21 all three can.
    const int years = age();
    return (years > 13 + randInt(3) && randInt(6) == 0) || (years > 16 + randInt(3) && randInt(5) == 0) ||
           (years > 20 + randInt(3) && randInt(3) == 0) || years >= kRetireAlways;
}

// ---- rolls ---------------------------------------------------------------------------------

void horse::rollFlatTripAndGoing(int seed, int option) {
    // Callers pass their creation option through as the given trip; reincarnation passes 1, which
    // is no flat trip at all. Only a real flat trip replaces the table value.
    const int givenTrip = option >= kShortestFlatTrip ? option : 0;
    horseAttributes& a = attributes;
    const int s = seed + static_cast<int8_t>(tail.sexSeed);
    // The same s picks the trip group here and the going group through s % 4, so the seed ties
    // both together, while d chooses the upper or lower trip of a pair. In region 1 a q of 5 gives
    // 7 or 8 furlongs.
    const int q = s % 18;
    const int d = randInt(2);
    a.prefGoingDirt = 0;
    const int region = homeRegion();
    auto wideGoing = [&a, s] {
        const int r = s % 4;
        if (r == 0) a.prefGoing = static_cast<uint8_t>(1 + randInt(3));
        else if (r == 3) a.prefGoing = static_cast<uint8_t>(5 + randInt(3));
        else a.prefGoing = static_cast<uint8_t>(3 + randInt(3));
    };
    auto rareDirt = [&a] {
        if (randInt(20) == 0) {
            a.prefGoingDirt = 8;
            if (randInt(5) == 0) a.prefGoingDirt = static_cast<uint8_t>(9 + randInt(2));
        }
    };
    int trip = -1;
    if (region == 1 || region == 4) {
        if (q <= 3) trip = d + 5;
        else if (q <= 7) trip = d + 7;
        else if (q <= 10) trip = d + 9;
        else if (q <= 13) trip = d + 11;
        else if (q <= 15) trip = d + 13;
        else if (q == 16) trip = d + 15;
        else trip = randInt(3) == 0 ? 13 + randInt(4) : 17 + randInt(4);
        wideGoing();
        rareDirt();
    } else if (region == 2) {
        if (q <= 4) trip = d + 5;
        else if (q <= 9) trip = d + 7;
        else if (q <= 13) trip = d + 9;
        else {
            trip = d + 11;
            if (randInt(40) == 0) trip = randInt(60) == 0 ? d + 17 : (randInt(6) == 0 ? d + 15 : d + 13);
        }
        wideGoing();
        if (randInt(2) != 0) {
            a.prefGoingDirt = 8;
            if (randInt(5) == 0) a.prefGoingDirt = static_cast<uint8_t>(9 + randInt(2));
        }
    } else if (region == 3) {
        if (q <= 3) trip = d + 5;
        else if (q <= 7) trip = d + 7;
        else if (q <= 11) trip = d + 9;
        else if (q <= 13) trip = d + 11;
        else if (q <= 15) trip = d + 13;
        else trip = randInt(60) == 0 ? d + 19 : d + 17;
        const int r = s % 4;
        if (r == 0) a.prefGoing = static_cast<uint8_t>(randInt(30) == 0 ? 1 + randInt(2) : 2 + randInt(2));
        else if (r == 3) a.prefGoing = static_cast<uint8_t>(5 + randInt(3));
        else a.prefGoing = static_cast<uint8_t>(4 + randInt(3));
        rareDirt();
    }
    if (trip >= 0) a.prefDist[kKindFlat] = toByte(givenTrip != 0 ? givenTrip : trip);

    if (a.prefGoingDirt != 0) a.unusualBehaviour = 0;
    // Trips are whole furlongs up to this call. The windows have to be rolled after it, since they
    // are sized from bestTrip, which reads quarters.
    tripToQuarter(kKindFlat);
    jumpingRoll(false, givenTrip);
    rollFlatWindow();
    rollJumpsWindows();
}

void horse::rollFlatWindow() {
    horseAttributes& at = attributes;
    const int a = bestTrip(kKindFlat);
    // Cleared first because some of the exits below set no flat window, and 0 means there is none.
    at.pdRange[0] = at.pdRange[1] = at.pdRange[2] = 0;
    float x = a >= 12 ? 1.75f : 1.0f;
    if ((a > 19 && randInt(3) == 0) || (a <= 19 && randInt(8) != 0)) x = 1.0f;
    const int b = randInt(3);
    if ((a <= 6 && randInt(10) != 0) || ((a == 7 || a == 8) && randInt(2) != 0)) {
        at.pdRange[kKindFlat] = randInt(2) != 0 ? 1 : 0;
        return;
    }
    int c = 0;
    if (randInt(2) != 0) {
        const bool wide = (a <= 6 && randInt(120) == 0) || ((a == 7 || a == 8) && randInt(18) == 0) ||
                          (a >= 9 && a <= 12 && randInt(4) == 0) || (a >= 13 && a <= 20 && randInt(2) == 0) ||
                          a >= 21;
        if (!wide) return;
        // c is 4 to 6, or 7 to 9 with the longer factor, and the final draw gives a window of 1 to
        // c quarters.
        c = b + static_cast<int>(4.0f * x);
    } else {
        if (randInt(5) == 0) return;
        c = 3;
    }
    at.pdRange[kKindFlat] = toByte(randInt(c) + 1);
}

void horse::rollJumpsWindows() {
    horseAttributes& at = attributes;
    const int a = bestTrip(kKindFences);
    float x = 1.0f;
    if (a >= 22 || (a >= 16 && randInt(20) == 0))
        x = ((a >= 30 && randInt(6) == 0) || (a >= 22 && a < 30 && randInt(30) == 0)) ? 2.5f : 1.75f;
    if ((a > 23 && a < 32 && randInt(5) == 0) || (a <= 23 && randInt(3) == 0) || (a > 32 && randInt(7) == 0))
        x = 1.0f;
    if (randInt(5) != 0) {
        const bool wide = (a < 24 && randInt(3) != 0) || (a > 23 && randInt(4) != 0);
        const int b = wide ? static_cast<int>(4.0f * x) : 2;
        at.pdRange[kKindFences] = toByte(randInt(b) + 1);
        at.pdRange[kKindHurdles] = randInt(4) != 0 ? at.pdRange[kKindFences] : toByte(randInt(4));
    } else {
        // The fences window keeps what it had, 0 after rollFlatWindow, and hurdles mostly borrow
        // the flat window, so rollFlatWindow must run before this.
        at.pdRange[kKindHurdles] = randInt(3) != 0 ? at.pdRange[kKindFlat] : toByte(1 + randInt(2));
    }
}

void horse::rollSpeedAndCatalogue() {
    horseAttributes& a = attributes;
    const int t = tripOf(kKindFlat);
    const int b = t - 5;

    int speed = 10 * (34 + a.tier) - randInt(50);
    // Longer trips cost top speed: tier 2 at 10 furlongs with both draws at 0 gives 360 - 12.5,
    // cut to 347, and 342 after the next line.
    speed = static_cast<int>(speed - (randInt(2 * b) + 2.5 * b));
    if (t >= 7) speed -= 5;
    if (t >= 15) speed -= 4;
    if (speed > kTopSpeedMax) speed = kTopSpeedMax - randInt(5);
    a.topSpeed = std::clamp(speed, kTopSpeedMin, kTopSpeedMax);

    int accel = randInt(10) + 3 * a.lazyFactor + 10 + (t <= 15 ? 16 - t : 0);
    if (a.lazyFactor <= 1 && randInt(8) == 0) accel = 10 + randInt(4);
    else if (a.lazyFactor >= 5 && randInt(10) == 0) accel = 36 + randInt(5);
    a.maxAccel = static_cast<uint8_t>(std::clamp(accel, kMaxAccelMin, kMaxAccelMax));

    // The catalogue shows a blurred trip: one in thirty is up to 2 furlongs out, and about half of
    // the others get a shift of up to 1.
    int flat = t;
    if (randInt(30) == 0) flat += randInt(5) - 2;
    else if (randInt(2) != 0) flat += randInt(3) - 1;
    connections.catalogueFlatTrip = static_cast<uint8_t>(std::clamp(flat, 5, homeIsWideCalendar() ? 20 : 16));
    int jumps = (tripOf(kKindHurdles) + tripOf(kKindFences)) / 2;
    if (randInt(30) == 0) jumps += randInt(9) - 4;
    else if (randInt(3) == 0) jumps += randInt(5) - 2;
    else if (randInt(2) != 0) jumps += randInt(3) - 1;
    jumps -= jumps % 4;
    connections.catalogueJumpsTrip = static_cast<uint8_t>(std::clamp(jumps, 16, 36));

    if (a.prefGoing <= 2 && randInt(3) != 0) connections.catalogueGoing = 1;
    else if (((a.prefGoing == 6 || a.prefGoing == 7) && randInt(2) != 0) || randInt(30) == 0) connections.catalogueGoing = 7;
    else if (randInt(30) == 0) connections.catalogueGoing = 1;
    else connections.catalogueGoing = 0;
}

void horse::rollOlderHorse(bool keepTrip, int givenTrip) {
    horseAttributes& a = attributes;
    const bool jumpsOnly = gGame.racingCode == kJumpsOnly;
    if (keepTrip || givenTrip != 0) {
        int trip = (number % 5) * 2 + 8;
        if (givenTrip != 0 && !jumpsOnly) trip = givenTrip;
        a.prefDist[kKindFlat] = toByte(trip);
    }
    a.lazyFactor = static_cast<uint8_t>(randInt(5) != 0 ? 2 + randInt(4) : 1 + randInt(5));
    const int years = age();
    const int c = years == 3 ? 10 : (years < 4 ? 0 : 15);

    // Weak ceilings are lifted in two steps, and a horse brought to 90 to 104 by the first goes on
    // to the second. A few miss both draws and stay low.
    if (a.abilityCeiling < 90 && randInt(40) != 0) a.abilityCeiling = 90 + randInt(15);
    if (a.abilityCeiling < 105 && randInt(3) != 0) {
        if (randInt(15) != 0) a.abilityCeiling = 105 + randInt(10);
        else a.abilityCeiling = 110 + randInt(randInt(15) == 0 ? 20 : 15);
    }
    a.abilityCeiling += c;
    a.ability = a.abilityCeiling - randInt(a.abilityCeiling / 8 + 2);
    if (isFemale()) {
        a.abilityFloor -= 6;
        a.ability -= 6;
        a.abilityCeiling -= 6;
    }
    a.reserve = randInt(100) + (isFemale() ? 436 : 460);
    a.prefGoing = static_cast<uint8_t>(2 + randInt(5));

    int jumpsTrip = givenTrip;
    if (keepTrip || givenTrip != 0) {
        // Runs under the same condition that set the trip above in whole furlongs; without it a
        // value already in quarters would be multiplied by 4 again.
        tripToQuarter(kKindFlat);
        if (!jumpsOnly) jumpsTrip = 0;
    }
    jumpingRoll(true, jumpsTrip);
    if (randInt(3) == 0) {
        const int courses = gWorld.courseCount(region);
        a.courseSpecialist = courses > 0 ? world::globalRef(region, 1 + randInt(courses)) : 0;
    }

    // The cut comes last so that it covers the age bonus and the female deduction too: a ceiling
    // of 120 ends at 108.
    a.abilityFloor = static_cast<int>(a.abilityFloor * 0.9);
    a.abilityCeiling = static_cast<int>(a.abilityCeiling * 0.9);
    a.ability = static_cast<int>(a.ability * 0.9);
    a.reserve = static_cast<int>(a.reserve * 0.9);
}

void horse::rerollAsSprinter() {
    horseAttributes& a = attributes;
    if (a.abilityCeiling > 35 + randInt(5)) {
        a.abilityFloor = 11 + randInt(10);
        a.abilityCeiling = 36 + randInt(15);
        if (a.tier > 1 && randInt(3) != 0) {
            --a.tier;
            a.constitution = static_cast<uint8_t>(std::min(10, randInt(9) + a.tier));
        }
        // Ability starts in the lower two thirds of its range: floor 15 and ceiling 45 give 16 to
        // 35.
        a.ability = a.abilityFloor + 1 + randInt((a.abilityCeiling - a.abilityFloor) / 3 * 2);
    }
    if (randInt(3) != 0) a.allOutBoost = static_cast<uint8_t>(a.allOutBoost * (1.0 - randInt(5) * 0.1));
    if (isFemale()) {
        a.abilityFloor -= 4;
        a.abilityCeiling -= 4;
        a.ability -= 4;
    }
    a.reserve = static_cast<int>(a.reserve * (1.0 - randInt(5) * 0.1));
    if (randInt(3) != 0) rollSpeedAndCatalogue();
    if (randInt(3) != 0) rollPeakForm();
    // A shift of 0 still runs the clamps, which puts the floor below the ceiling and ability
    // between them after the direct changes above.
    addToAbilityFloor(0);
    addToAbilityCeiling(0);
}

void horse::rerollAsStayer() {
    horseAttributes& a = attributes;
    a.abilityFloor = 31 + randInt(15);
    a.abilityCeiling = 71 + randInt(20);
    a.ability = a.abilityFloor + 1 + randInt((a.abilityCeiling - a.abilityFloor) / 3 * 2);
    if (a.tier < 3 && randInt(5) != 0) {
        ++a.tier;
        a.constitution = static_cast<uint8_t>(std::min(10, randInt(9) + a.tier));
    }
    a.allOutBoost = static_cast<uint8_t>(randInt(3) != 0 ? randInt(100) + 30 * a.tier + 40 : 200 + randInt(50));
    if (a.tier == 3 && a.constitution > 7 && randInt(10) == 0) topHorseBoost();
    const int F = isFemale() ? 4 : 0;
    const int t = tripOf(kKindFlat);
    // Tier 2, trip 14 and a male give G = 34 - 14 + 5 = 25, so the floor gains 14, ability 17 and
    // the ceiling 20. For a female F counts in G and again below, 8 less on each.
    const int G = 17 * a.tier - F - t + 5;
    a.abilityFloor += G - F - 11;
    a.ability += G - F - 8;
    a.abilityCeiling += G - F - 5;
    rollBirthReserve(20 * a.tier - F + 55);
    rollSpeedAndCatalogue();
    if (randInt(3) != 0) rollPeakForm();
    addToAbilityFloor(0);
    addToAbilityCeiling(0);
}

// Copies the attributes only; tail, career and connections stay this horse's own.
void horse::setAttributeBlock(const horse& source) { attributes = source.attributes; }

}  // namespace gc
