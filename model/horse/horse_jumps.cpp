// gc::horse jumps career: stages and paths, the jumping roll, stage moves at an age, at season and
// year ends and on declaration, the permission test for jumps races and the jumping-error chance.
#include <algorithm>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Jumps stages.
constexpr int kStageFlat = 0;
constexpr int kStageBumpers = 1;
constexpr int kStageNoviceHurdler = 2;
constexpr int kStageHurdler = 3;
constexpr int kStageNoviceChaser = 4;
constexpr int kStageChaser = 5;
constexpr int kStageHunterChaser = 7;

// Jumps paths.
constexpr int kPathFlatOnly = 1;
constexpr int kPathHurdler = 2;
constexpr int kPathNoviceChaser = 3;
constexpr int kPathJuvenileHurdler = 4;
constexpr int kPathNoviceHurdler = 5;

// Any non-zero experience counts as having jumped: yearlyJumpsStep and seasonEndJumps clear novice
// flags on it, so this value must stay above 0.
constexpr int kStartExperience = 10;
// Stands in for the -1 that daysSinceRun holds for a horse with no run over jumps. Compared as it
// is, -1 would look like a very recent run.
constexpr int kNeverRanOverJumps = 999;
constexpr int kMaxJumpsExperience = 100;
constexpr int kPreSeasonDays = 30;
constexpr double kPeakAgeShortfall = 0.08;   // jumping skill lost per year below the peak age

bool gameHasJumps() { return gGame.racingCode != kFlatOnly; }
bool jumpsOnly() { return gGame.racingCode == kJumpsOnly; }
bool playerTrained(const horse& h) { return gWorld.isPlayerTrainer(h.career.trainer); }

// Returns a pointer into the home region's season table, or null when that region has no tables,
// so callers test it first. The code is used directly as an index and must be valid for seasons.
const seasonDays* homeSeason(int code) {
    const regionRecord* tables = gWorld.regionTables(gGame.homeRegion);
    return tables != nullptr ? &tables->seasons[static_cast<std::size_t>(code)] : nullptr;
}

// More than a month before the home region's jumps season starts.
bool isPreSeasonDay(int day) {
    const seasonDays* season = homeSeason(kJumpsCode);
    // The comparison is strict: with a start on day 100, day 69 is pre-season (31 days to go) but
    // day 70 is not. Negative days and a region without tables give false.
    return season != nullptr && day >= 0 && season->startDay - day > kPreSeasonDays;
}

int jumpsSeasonEnd() {
    const seasonDays* season = homeSeason(kJumpsCode);
    // With no season table the end is 0, so the window of day 1 to the end that mayRunInCode tests
    // is empty.
    return season != nullptr ? season->endDay : 0;
}

bool regionRacesJumps(int region) {
    const regionDescriptor* d = gWorld.descriptor(region);
    // A region without a descriptor counts as one that does not race over jumps.
    return d != nullptr && d->jumpsFeatures;
}

// A novice chaser: may run in novice chases, at the novice-chaser stage.
void toNoviceChaser(horse& h) {
    // The path is left alone here; makeNoviceChaser is the variant that also changes it.
    h.career.noviceFences = 1;
    h.career.jumpsStage = kStageNoviceChaser;
}

// A chaser that still carries the novice flag.
void toNoviceFlaggedChaser(horse& h) {
    // mayRunInCode looks only at this flag for fences races, so the flag and not the stage keeps
    // them open to the horse.
    h.career.noviceFences = 1;
    h.career.jumpsStage = kStageChaser;
}

// Distances are held in units of four to the furlong. The remainder is dropped, so this rounds
// down: 71 becomes 68, which is 17 furlongs.
int roundToFurlong(int q) { return q - q % 4; }

}  // namespace

// The stage is stored in eight bits without a range check, so callers must pass one of the stage
// values above.
void horse::setJumpsStage(int s) { career.jumpsStage = static_cast<uint8_t>(s); }
void horse::setJumpsPath(int p) { career.jumpsPath = static_cast<uint8_t>(p); }

// Sets path, stage and flag together, so that later age steps, which branch on the path, treat the
// horse as a novice chaser too.
void horse::makeNoviceChaser() {
    career.noviceFences = 1;
    career.jumpsPath = kPathNoviceChaser;
    career.jumpsStage = kStageNoviceChaser;
}

// Works from the cap, not the current skill. With a cap of 8, a peak age of 9 and an age of 4, the
// factor is 1 - 5 * 0.08 = 0.6, and 4.8 is cut to 4.
int horse::jumpingAbility(bool ageAdjusted) const {
    const int cap = attributes.jumpAbilityCap;
    const int years = age();
    // A cap of 1 is returned unscaled, because any shortfall would truncate it to 0, the value
    // that marks a horse unable to jump.
    if (ageAdjusted && years < attributes.fencePeakAge && cap > 1)
        return static_cast<int>(cap * (1.0 - (attributes.fencePeakAge - years) * kPeakAgeShortfall));
    return cap;
}

// Applies the same yearly shortfall to the current skill but has no guard for small values: a
// skill of 1 below the peak age comes out as 0, which jumpingErrorChance handles separately.
int horse::jumpAbilityAtAge() const {
    const int skill = attributes.jumpAbility;
    const int years = age();
    if (years < attributes.fencePeakAge)
        return static_cast<int>(skill * (1.0 - (attributes.fencePeakAge - years) * kPeakAgeShortfall));
    return skill;
}

bool horse::hasJumpsStage() const {
    const int home = gGame.homeRegion;
    // Both sides must fit: the home region has to be 1 or 4, and the horse's own region has to
    // race over jumps.
    if ((home == 1 || home == 4) && regionRacesJumps(region)) return career.jumpsStage != kStageFlat;
    return false;
}

// Gives the horse a hurdling past: novice flag off, starting experience, one jumping error and a
// rating rolled from the band. Callers that want another stage must set it afterwards, since this
// ends by setting hurdler.
void horse::startHurdling(int band) {
    career.noviceHurdles = 0;
    attributes.hurdleExperience = kStartExperience;
    attributes.jumpingErrors = 1;
    rollJumpsRating(kKindHurdles, band);
    career.jumpsStage = kStageHurdler;
}

// The fences counterpart of startHurdling. It leaves the hurdles flag and hurdle experience alone,
// so careerAtAge calls startHurdling first when a chaser should have both. The later call decides
// the stage.
void horse::startFences(int band) {
    attributes.fenceExperience = kStartExperience;
    attributes.jumpingErrors = 1;
    career.noviceFences = 0;
    career.jumpsStage = kStageChaser;
    rollJumpsRating(kKindFences, band);
}

// Reads the flat trip and the jumps path, so both must be set before the call. Draws follow one
// another and later steps depend on earlier results, so moving a step changes what the following
// ones receive.
void horse::jumpingRoll(bool chaserFlag, int givenTrip) {
    horseAttributes& a = attributes;
    const int b = a.prefDist[kKindFlat];
    const int t = tripOf(kKindFlat);
    const int years = age();

    // 1: a chaser type starts its career at once.
    const bool chaser = chaserFlag && gameHasJumps() &&
                        ((!isSprinter() && (years >= 6 || (years >= 3 && years <= 5 && randInt(2) == 0))) ||
                         jumpsOnly());
    // The order of the two conditions matters: careerStart rewrites stage, flags and experience,
    // and short-circuiting keeps it from running for a horse that is not a chaser type.
    if (chaser && !careerStart()) a.jumpAbilityCap = 0;

    // 2..3: the fences trip follows the flat trip.
    double g;
    if (chaser) {
        // The smaller span gives a longer trip. For b = 42, 22 / 44 is 0.5 and leads to 104 below,
        // while 22 / 36 is about 0.61 and leads to 112.
        const int span = (gGame.homeRegion == 4 && randInt(3) == 0) ? 36 : 44;
        g = (b - 20) / static_cast<double>(span);
    } else {
        g = (b - 20) / 60.0 + randInt(10) * 0.01;
        // Some horses with a short flat trip get a fresh share of at least 0.15, so a sprinting
        // trip does not fix the jumps trip.
        if (randInt(3) == 0 && g <= 0.2) g = randInt(18) * 0.025 + 0.15;
    }
    // Turns the share into distance units: 0 gives 64, or 16 furlongs, and 0.5 gives 104, or 26
    // furlongs.
    int fences = static_cast<int>(80 * g + 64);
    // Short results are spread again from 56 upwards, for a chaser type without exception. Values
    // under 60 are lifted by the bound step further down.
    if (fences <= 68 && (randInt(5) == 0 || chaser)) fences = 56 + randInt(8);
    int hurdles = fences;
    // givenTrip is in whole furlongs and 0 means none was asked for. A trip of 20 gives 78 plus
    // the draw, close to the exact 80.
    if (givenTrip != 0) fences = hurdles = randInt(4) + 4 * givenTrip - 2;

    // 4..6: slow jumping, the preference for fences, the peak age.
    a.slowJumpToAge = 0;
    // A non-zero value makes falls likelier: jumpingErrorChance reports a fall when its running
    // score is at or below this number.
    if (!chaser && randInt(15) == 0) {
        int l = 5;
        if (randInt(20) == 0) l = randInt(10) == 0 ? 25 : 8;
        a.slowJumpToAge = static_cast<uint8_t>(1 + randInt(l));
    }
    a.prefersFences = randInt(3) == 0 ? 0 : 1;
    const int path = career.jumpsPath;
    // The path usually overrides the general draw, so that preference and career agree. When the
    // draw in a branch fails, the earlier preference stands.
    if (path == kPathHurdler && randInt(10) != 0) a.prefersFences = 0;
    else if (path == kPathJuvenileHurdler && randInt(3) == 0) a.prefersFences = 0;
    else if (path == kPathNoviceChaser && randInt(18) != 0) a.prefersFences = 1;
    int peak = 8 + randInt(3);
    if (randInt(5) == 0) peak = 9;
    else if (randInt(15) == 0) peak = 5 + randInt(7);
    // A chaser type drawn with an early peak may have it moved later.
    if (chaser && peak <= 6) peak += randInt(3);
    a.fencePeakAge = static_cast<uint8_t>(peak);

    // 7: a horse that is not a chaser type may not jump at all.
    if (!chaser) {
        // A larger k makes jumpers more common in every band that draws. The division is on
        // integers: with k = 3 the bound for t = 7 is 10 / 3 = 3. Trips above 16 furlongs need no
        // draw at all.
        const int k = jumpsOnly() ? 3 : (gGame.racingCode == kFlatAndJumps ? 2 : 1);
        bool jumper = true;
        if (t <= 5 && randInt(500 / k) != 0) jumper = false;
        else if (t > 16) jumper = true;
        else if (t >= 9 && t <= 16) jumper = randInt(20 * k) != 0;
        else if (t >= 6 && t <= 8) {
            const int u = t == 6 ? 150 : (t == 7 ? 10 : 4);
            jumper = randInt(u / k) == 0 && randInt(20 * k) != 0;
        }
        // The rescue has a draw of its own, so a few horses remain non-jumpers even in a
        // jumps-only game.
        if (!jumper && jumpsOnly() && randInt(60) != 0) {
            // Every horse jumps in a jumps-only game; this one is given a longer flat trip.
            a.prefDist[kKindFlat] = static_cast<uint8_t>(std::min(255, a.prefDist[kKindFlat] + 8 + randInt(12)));
            jumper = true;
        }
        if (!jumper) {
            // A non-jumper still gets trips near its flat trip, so the distance fields hold usable
            // values. Its skill and cap stay at 0, which promotionTest, jumpsPromotion and
            // readyForFences read as unable to jump.
            fences = b + randInt(20);
            hurdles = fences + randInt(11) - 5;
            a.prefDist[kKindFences] = static_cast<uint8_t>(std::clamp(fences, 0, 255));
            a.prefDist[kKindHurdles] = static_cast<uint8_t>(std::clamp(hurdles, 0, 255));
            a.jumpAbility = a.jumpAbilityCap = 0;
            a.jumpingSpeed = static_cast<uint8_t>(1 + randInt(7));
            a.fencePeakAge = static_cast<uint8_t>(6 + randInt(3));
            return;
        }
        // Subtracting 12 puts the smaller draw around zero, while the wider one leans towards
        // longer trips.
        if (randInt(5) != 0) fences += randInt(randInt(3) == 0 ? 37 : 25) - 12;
        else fences = 64 + randInt(randInt(3) == 0 ? 81 : 32);
    }

    // 8: the hurdles trip lies near the fences trip.
    hurdles = fences + randInt(25) - 12;
    // Hurdles trips are often a tenth shorter than fences trips, 100 becoming 90, but a requested
    // trip is not shortened.
    if (randInt(3) != 0 && givenTrip == 0) hurdles = static_cast<int>(hurdles * 0.9);
    auto bound = [](int q) {
        // A trip outside 60 to 144 is replaced by a draw just inside the limit instead of the
        // limit itself. The rounding below cannot go under 60, and the results fit the eight-bit
        // fields.
        if (q < 60) return 60 + randInt(8);
        if (q > 144) return 144 - randInt(12);
        return q;
    };
    fences = bound(fences);
    hurdles = bound(hurdles);

    // 9..10: jumping skill, its cap and the jumping speed.
    a.jumpAbility = a.jumpAbilityCap = 0;
    // Skill and cap have just been zeroed. They stay 0 only for a horse on the flat-only path that
    // also misses both draws in the second branch, and that leaves it unable to jump.
    if (chaser) {
        a.jumpAbility = static_cast<uint8_t>(randInt(4) == 0 ? 3 + randInt(8) : 4 + randInt(5));
        a.jumpAbilityCap = static_cast<uint8_t>(randInt(6) == 0 ? 5 + randInt(6) : 6 + randInt(4));
    } else if (randInt(16) != 0 || static_cast<int>(10 * g) >= randInt(10) || path != kPathFlatOnly) {
        a.jumpAbility = static_cast<uint8_t>(1 + randInt(randInt(20) == 0 ? 6 : 3));
        a.jumpAbilityCap = static_cast<uint8_t>(randInt(30) == 0 ? 4 + randInt(7) : 6 + randInt(4));
    }
    const int cap = a.jumpAbilityCap;
    // The cap feeds the speed, so better jumpers tend to be quicker at obstacles: a cap of 8 adds
    // 2. The sum is limited to 10 on the next line.
    const int speed = randInt(10) == 0 ? randInt(8) + cap / 4 + 1 : randInt(5) + cap / 4 + 1;
    a.jumpingSpeed = static_cast<uint8_t>(std::min(10, speed));

    // 11: trips in whole furlongs, mostly in even furlongs.
    if (randInt(2) != 0 && fences >= 64) {
        // Bit 4 is set when the whole-furlong count is odd. 94 is 23 furlongs and 2 units: taking
        // 4 off gives 90, and rounding gives 88, an even 22 furlongs.
        if ((fences & 4) != 0) {
            fences -= 4;
            if (randInt(3) != 0) fences = roundToFurlong(fences);
        } else if (randInt(3) == 0) {
            fences = roundToFurlong(fences);
        }
    }
    if (randInt(2) != 0 && hurdles >= 64 && (hurdles & 4) != 0) {
        hurdles -= 4;
        if (randInt(3) != 0) hurdles = roundToFurlong(hurdles);
    }
    if (randInt(3) == 0) hurdles = roundToFurlong(hurdles);
    a.prefDist[kKindFences] = static_cast<uint8_t>(fences);
    a.prefDist[kKindHurdles] = static_cast<uint8_t>(hurdles);
}

// Gives a chaser type its past from its age. False means it was left in bumpers or novice hurdles
// without a record; true means it has hurdling experience and possibly fencing experience too.
bool horse::careerStart() {
    horseAttributes& a = attributes;
    const int years = age();
    career.jumpsStage = kStageBumpers;
    if (randInt(3) == 0) {
        a.pastJuvenile = 0;
        career.jumpsStage = kStageNoviceHurdler;
        if (years > 4 || (years == 4 && randInt(5) == 0)) a.pastJuvenile = 1;
    }
    // Overrides the earlier draw for most horses of four and over, so bumpers become rare at those
    // ages.
    if (years >= 4 && randInt(4) != 0) {
        career.jumpsStage = kStageNoviceHurdler;
        a.pastJuvenile = 1;
    }
    // Horses under four leave here whatever the draw, and a four-year-old goes on only on a draw
    // of 0.
    if (years < 4 + randInt(2)) return false;
    career.noviceHurdles = 0;
    // One number drives the whole record, so its parts agree. At age 5 with a draw of 10, e is 15:
    // jumps experience is 15 and hurdle experience is 45 plus a draw.
    const int e = years + randInt(5 * years);
    // Only the stored value is capped. The experience and error figures below use the full e.
    a.jumpsExperience = static_cast<uint8_t>(std::min(e, kMaxJumpsExperience));
    a.hurdleExperience = randInt(e) + 3 * e;
    career.jumpsStage = kStageHurdler;
    // Errors grow with experience and shrink with skill: skill 6 and e = 15 give 8 * 4 = 32.
    a.jumpingErrors = (14 - a.jumpAbility) * (e / 5 + 1);
    if (years >= 5 + randInt(3)) {
        career.noviceFences = 0;
        career.jumpsStage = kStageChaser;
        a.fenceExperience = randInt(e) + 2 * e;
    }
    return true;
}

// Builds a jumps career from scratch for the current age: everything is first reset to novice with
// no experience, then the path picks the stage. Ratings, experience and stage from before the call
// are not relied on, apart from the path and the preference for fences.
void horse::careerAtAge() {
    horseAttributes& at = attributes;
    const int a = abilityBand(false);
    career.noviceHurdles = career.noviceFences = 1;
    at.hurdleExperience = at.fenceExperience = at.jumpingErrors = 0;
    // P is 1 before the season in a world already built. It shifts the age windows by a year, so
    // on the juvenile path a four-year-old is then treated as a three-year-old.
    const int P = (gGame.worldBuilt != 0 && isPreSeasonDay(gGame.today)) ? 1 : 0;
    const bool J = jumpsOnly();
    const int years = age();
    const int path = career.jumpsPath;
    uint8_t& stage = career.jumpsStage;

    // A flat start keeps a young horse on the flat for now.
    auto flatStart = [&] {
        // Horses of two and under always match, those of three and four only on a draw. In a
        // jumps-only game nobody is held back on the flat.
        if (!J && (years <= 2 || ((years == 3 || years == 4) && randInt(5) == 0))) {
            stage = kStageFlat;
            return true;
        }
        return false;
    };

    if (path == kPathFlatOnly) {
        stage = kStageFlat;
    } else if (path == kPathHurdler) {
        if (!flatStart()) {
            if (years == 3) {
                stage = kStageNoviceHurdler;
            } else if (years == 4 || (years == 5 && randInt(16 / (P + 1)) == 0)) {
                at.pastJuvenile = 1;
                stage = kStageNoviceHurdler;
            } else if (years < 5 + randInt(2) || (at.prefersFences == 0 && randInt(3) != 0 && randInt(10) != 0)) {
                startHurdling(a);
                if (randInt(years - 2) == 0) startFences(a);
            } else {
                startHurdling(a);
                if (years <= 8 && randInt(15) == 0) {
                    // Only the stage changes: fence experience is still 0 and the fences flag
                    // still set, which is what makes the horse a novice over fences but not over
                    // hurdles.
                    stage = kStageNoviceChaser;
                } else {
                    startFences(a);
                    if (years < 10 && randInt(12) == 0) stage = kStageNoviceChaser;
                    else if (years >= 10 + randInt(2) && randInt(16) == 0) stage = kStageHunterChaser;
                }
            }
        }
    } else if (path == kPathNoviceChaser) {
        if (!flatStart()) {
            if (years <= 4) {
                stage = kStageNoviceHurdler;
            } else if ((years <= 6 && randInt(5) != 0) || (years == 7 && randInt(15) == 0)) {
                startHurdling(a);
                career.noviceHurdles = 0;
                if (randInt(3) == 0) stage = kStageNoviceChaser;
            } else {
                startHurdling(a);
                if (randInt(7) != 0) {
                    if (years <= 8 + randInt(2) && randInt(3) != 0) {
                        stage = kStageNoviceChaser;
                    } else {
                        startFences(a);
                        // Has to follow startFences, which would otherwise leave the stage at
                        // chaser.
                        stage = kStageHunterChaser;
                    }
                }
            }
        }
    } else if (path == kPathJuvenileHurdler || path == kPathNoviceHurdler) {
        // The two paths share this branch and differ early on: the juvenile path goes to novice
        // hurdles at P + 3, while the other spends that age in bumpers and reaches novice hurdles
        // later.
        const bool juvenile = path == kPathJuvenileHurdler;
        if (years == 2 || years == P + 2) {
            if (!juvenile) {
                stage = kStageBumpers;
            } else if (J) {
                stage = kStageNoviceHurdler;
                at.pastJuvenile = static_cast<uint8_t>(randInt(2));
            } else {
                stage = kStageFlat;
            }
        } else if (!juvenile && (years == P + 3 || (years == P + 4 && randInt(2) != 0))) {
            stage = kStageBumpers;
        } else if (juvenile && years == P + 3) {
            career.noviceHurdles = career.noviceFences = 1;
            at.pastJuvenile = 0;
            stage = kStageNoviceHurdler;
        } else if (!juvenile && years == P + 4) {
            at.pastJuvenile = 1;
            stage = kStageNoviceHurdler;
        } else if ((years >= P + 4 && years <= P + 5 && at.prefersFences == 0 && randInt(2) != 0) || randInt(22) == 0) {
            startHurdling(a);
            if (years >= 6 && randInt(3) == 0) startFences(a);
        } else {
            career.noviceHurdles = 0;
            if (years <= 7 && at.prefersFences == 0 && randInt(2) != 0) {
                startHurdling(a);
            } else if (years <= 8 && randInt(8) == 0) {
                // No experience is given here, so the horse arrives as a true novice over fences.
                stage = kStageNoviceChaser;
            } else {
                startHurdling(a);
                startFences(a);
                stage = kStageHunterChaser;
            }
        }
    }

    // Runs once the path has chosen a stage, because the continuation branches on that stage and
    // may still change it.
    jumpsContinuation(P);
    if (years <= 3) {
        // Must come after the steps above, which can roll ratings. A horse of three or under
        // leaves without any jumps rating.
        career.rating[kKindFences] = kUnrated;
        career.rating[kKindHurdles] = kUnrated;
    }
}

// Carries a chosen stage on by age and fills in missing ratings. Its stage tests are ordered, so a
// novice hurdler never reaches the promotion draws in the last branch.
void horse::jumpsContinuation(int /*P*/) {
    if (!gameHasJumps()) return;
    horseAttributes& at = attributes;
    const int a = abilityBand(false);
    const int years = age();
    const bool player = playerTrained(*this);
    uint8_t& stage = career.jumpsStage;

    if (stage == kStageNoviceHurdler) {
        at.hurdleExperience = at.fenceExperience = at.jumpingErrors = 0;
        // An older novice hurdler outside the player's yard may still get a hurdles rating and a
        // little experience, although its stage stays novice.
        if (!player && years > 5 && career.rating[kKindHurdles] == kUnrated && randInt(3) != 0) {
            at.hurdleExperience = kStartExperience;
            at.jumpingErrors = 1;
            rollJumpsRating(kKindHurdles, a);
        }
    } else if (career.jumpsPath == kPathJuvenileHurdler && (years == 3 || years == 4)) {
        // This test comes before the flat one, so a juvenile-path horse of three or four is moved
        // to novice hurdles even from the flat.
        stage = kStageNoviceHurdler;
    } else if (stage != kStageFlat) {
        // A horse kept on the flat stays there; the others go on over jumps by age.
        const bool jumps = jumpingAbility(false) != 0;
        // The first half excludes the player's horses and non-jumpers. The second half takes in
        // nearly every horse of eight or more, including the player's.
        const bool runs = (!player && jumps && randInt(10) != 0 && randInt(years) != 0) ||
                          (years >= 8 && !(randInt(3) == 0 && (!jumps || randInt(40) == 0)));
        if (runs) {
            if (years > 6) {
                rollJumpsRating(kKindFences, a);
                if (years > 10) {
                    career.rating[kKindFences] -= 5 * years - 50;
                    clampRating(kKindFences);
                }
            }
            const bool novice = (career.jumpsPath == kPathNoviceChaser || randInt(4) == 0) &&
                                ((years == 5 && randInt(7) != 0) || (years == 6 && randInt(2) != 0) ||
                                 (years == 7 && randInt(3) == 0));
            if (novice) {
                // The novice case is tested first, since the age test after it would also accept
                // these horses and make them full chasers.
                stage = kStageNoviceChaser;
            } else if ((years == 5 && randInt(3) != 0) || (years == 4 && career.jumpsPath != kPathNoviceHurdler) ||
                       years > 5) {
                rollJumpsRating(kKindFences, a);
                stage = kStageChaser;
                at.hurdleExperience = at.fenceExperience = kStartExperience;
                at.jumpingErrors = 1;
            }
        }
    }
    if (career.rating[kKindHurdles] == kUnrated && career.rating[kKindFences] != kUnrated) {
        // A missing hurdles rating is taken from the fences rating: 120 with a draw of 20 gives
        // 125. The clamp follows because the shift can leave the permitted range.
        career.rating[kKindHurdles] = career.rating[kKindFences] + randInt(31) - 15;
        clampRating(kKindHurdles);
    }
}

// Runs at the season end (atYearEnd false) and at the year end (true). Legends and foreign horses
// return early; for the rest, experience is tried before age, and the novice flags are settled
// only at the season end.
void horse::yearlyJumpsStep(bool atYearEnd) {
    if (!gameHasJumps()) return;
    horseAttributes& at = attributes;
    const int years = age();
    const int path = career.jumpsPath;
    const bool fences = at.prefersFences != 0;
    uint8_t& stage = career.jumpsStage;

    // 1: a legend follows its own schedule.
    if (legendData) {
        // Ages are tested for equality, so the start is applied only if a call is made at that
        // age. If both ages are the same, the fences start wins.
        if (years == legendData->hurdlesStartAge) stage = kStageNoviceHurdler;
        if (years == legendData->fencesStartAge) toNoviceChaser(*this);
        return;
    }
    // 2: a foreign horse moves by age and preference only.
    if (isForeign()) {
        // The tests form one chain, so a foreign horse makes at most one move per call. They
        // compare stage numbers, so the order of the stage constants matters.
        if (years == 4 && stage == kStageNoviceHurdler) stage = fences ? kStageNoviceChaser : kStageHurdler;
        else if (years == 5 && stage <= kStageHurdler && fences) stage = kStageNoviceChaser;
        else if (years > 5 && stage <= kStageNoviceChaser && fences) stage = kStageChaser;
        else if (years > 4 && stage <= kStageNoviceChaser && !fences) stage = kStageHurdler;
        return;
    }

    // 3: a novice that has gained the experience moves up.
    bool byAge = true;
    if (!atYearEnd && stage == kStageNoviceHurdler && at.hurdleExperience != 0) {
        stage = kStageHurdler;
        // Keeps step 4 from undoing this move: a four-year-old with pastJuvenile set would
        // otherwise go straight back to novice hurdler. Step 5 still runs.
        byAge = false;
    } else if (atYearEnd && stage == kStageNoviceChaser && at.fenceExperience != 0 &&
               career.rating[kKindFences] != kUnrated) {
        stage = kStageChaser;
        return;
    }

    // 4: moves by age.
    if (byAge && !(stage == kStageBumpers && years == 2)) {
        if (years == 3) {
            if (!atYearEnd) {
                if ((at.pastJuvenile != 0 && (path == kPathNoviceHurdler || stage == kStageBumpers)) ||
                    path == kPathJuvenileHurdler)
                    stage = kStageNoviceHurdler;
            } else if (path == kPathNoviceHurdler) {
                stage = kStageBumpers;
            } else if (path == kPathJuvenileHurdler) {
                stage = kStageNoviceHurdler;
            } else if (path == kPathHurdler || path == kPathNoviceChaser) {
                // The hurdler and novice-chaser paths have no fixed stage at three, so a draw
                // picks it.
                stage = randInt(2) != 0 ? kStageBumpers : kStageNoviceHurdler;
            }
        } else if (years == 4) {
            if ((stage == kStageBumpers && path == kPathNoviceHurdler) || at.pastJuvenile != 0) {
                stage = kStageNoviceHurdler;
            } else if (path == kPathJuvenileHurdler) {
                if (fences) toNoviceChaser(*this);
                else stage = kStageHurdler;
            }
        } else if (years > 4) {
            if (path == kPathNoviceChaser && stage <= kStageHurdler) {
                // A horse that misses these draws stays where it is, or rarely becomes a hurdler,
                // and is tried again on the next call.
                if (randInt(years - 2) != 0 && randInt(10) != 0) toNoviceChaser(*this);
                else if (stage <= kStageNoviceHurdler && randInt(8) == 0) stage = kStageHurdler;
            } else if (stage < kStageHurdler && randInt(8 * years - 32) != 0) {
                // The bound 8 * years - 32 in the test above is 8 at age five and 48 at ten, so
                // being left in an early stage gets rarer with age.
                if ((fences && randInt(30) != 0) || (path == kPathNoviceChaser && randInt(12) != 0) ||
                    (!fences && randInt(20) == 0))
                    toNoviceChaser(*this);
                else
                    stage = kStageHurdler;
            } else if (stage == kStageHurdler) {
                if (years >= 6 + randInt(2)) {
                    const int idle = career.daysSinceRun[kCodeJumps] == -1 ? kNeverRanOverJumps
                                                                           : career.daysSinceRun[kCodeJumps];
                    if (350 + randInt(100) < idle && randInt(3) != 0) {
                        // A hurdler long without a run over jumps skips the novice stage. One that
                        // has never run counts as 999 days idle.
                        stage = kStageChaser;
                        // Experience already earned is kept. A non-zero value also makes step 5
                        // clear both novice flags at the season end.
                        if (at.fenceExperience == 0) at.fenceExperience = kStartExperience;
                    } else {
                        toNoviceChaser(*this);
                    }
                } else if (years > 5 + randInt(3) && at.fenceExperience == 0 &&
                           ((fences && randInt(12) != 0) || randInt(25) == 0)) {
                    toNoviceChaser(*this);
                }
            } else if (stage == kStageChaser) {
                const int r = career.rating[kKindFences];
                // The drawn limits lie inside the fixed 90 to 130 used for the way back, so a
                // horse let in here is not sent back for the same rating. With a draw of 3 the
                // upper limit is 127, and a rating of 128 stays out.
                if (years > 10 + randInt(4) && r >= 90 + randInt(5) && r <= 130 - randInt(4) && noTopJumpsPlacings())
                    stage = kStageHunterChaser;
            } else if (stage == kStageHunterChaser) {
                const int r = career.rating[kKindFences];
                if (!noTopJumpsPlacings() || r < 90 || r > 130) stage = kStageChaser;
            }
        }
    }

    // 5: at the season end experience settles the novice flags.
    if (atYearEnd) return;
    if (at.hurdleExperience != 0) {
        career.noviceHurdles = 0;
        if (stage > kStageBumpers) {
            if (at.fenceExperience == 0) {
                // A horse that prefers fences can switch from five, one that does not only from
                // seven and on rarer draws.
                const bool move = fences ? ((years == 5 && randInt(2) != 0) || (years >= 6 && randInt(3) != 0))
                                         : ((years == 7 && randInt(4) == 0) || (years > 7 && randInt(3) == 0));
                if (move) toNoviceFlaggedChaser(*this);
            }
        } else {
            stage = kStageNoviceHurdler;
        }
    }
    if (at.fenceExperience != 0) {
        career.noviceHurdles = career.noviceFences = 0;
        // The fences block comes last and overrides the hurdles result. Full hurdlers and hunter
        // chasers are left alone; lower stages and novice chasers become chasers.
        if (stage < kStageHurdler || stage == kStageNoviceChaser) stage = kStageChaser;
    }
}

// Rebuilds the novice flags from experience alone, without draws or age. Each kind of experience
// can only raise the stage, and fences are handled after hurdles because they settle both flags.
void horse::seasonEndJumps() {
    if (!gameHasJumps()) return;
    horseAttributes& at = attributes;
    uint8_t& stage = career.jumpsStage;
    if (at.hurdleExperience != 0) {
        career.noviceHurdles = 0;
        if (stage < kStageNoviceHurdler) stage = kStageNoviceHurdler;
    } else if (at.fenceExperience == 0) {
        career.noviceHurdles = 1;
    }
    if (at.fenceExperience != 0) {
        career.noviceHurdles = career.noviceFences = 0;
        if (stage < kStageHurdler || stage == kStageNoviceChaser) stage = kStageChaser;
    } else {
        career.noviceFences = 1;
    }
    if (at.jumpsExperience == 0) {
        // Without jumps experience the rest does not count, so this reset has to come last.
        // Experience given by startHurdling or startFences is lost here unless jumpsExperience has
        // been set as well. The stage is not touched.
        at.hurdleExperience = at.fenceExperience = 0;
        career.noviceHurdles = career.noviceFences = 1;
    }
}

bool horse::jumpsPromotion(bool bias) {
    // Only a horse on the flat-only path is promoted to jumps: a horse already in a jumps
    // career is not sent back to bumpers or novice hurdles at every flat season's end.
    if (career.jumpsPath != kPathFlatOnly || !gameHasJumps()) return false;
    // The test uses the age the horse will reach next, while the moves further down use its
    // present age.
    const int n = age() + 1;
    uint8_t& stage = career.jumpsStage;
    const bool ranFlat = career.daysSinceRun[kCodeFlat] != -1;
    if (isForeign()) {
        if (promotionTest(n, false) || bias) {
            // A horse that has raced on the flat skips bumpers and goes to novice hurdles.
            if (ranFlat || randInt(4) == 0) {
                stage = kStageNoviceHurdler;
                if (n > 3) attributes.pastJuvenile = 1;
            } else {
                stage = kStageBumpers;
            }
            return true;
        }
    } else if (!ranFlat) {
        if (promotionTest(n, false) || bias) {
            stage = randInt(2) != 0 ? kStageBumpers : kStageNoviceHurdler;
            return true;
        }
    }
    const bool jumps = attributes.jumpAbilityCap != 0;
    const int years = age();
    if (years == 2) {
        // From here on the stage may change although the function still returns false, so false
        // does not mean that nothing happened.
        if ((jumps && randInt(4) != 0) || randInt(250) == 0 || jumpsOnly()) stage = kStageNoviceHurdler;
    } else if (years == 3) {
        if ((jumps && randInt(8) != 0) || randInt(150) == 0) {
            if (stage == kStageBumpers) {
                const bool ranJumps = career.daysSinceRun[kCodeJumps] != -1;
                // In bumpers, a horse that has already run over jumps is less likely to move up
                // than one that has not.
                if (ranJumps ? randInt(6) == 0 : randInt(4) != 0) stage = kStageNoviceHurdler;
            } else if (stage != kStageNoviceHurdler) {
                stage = kStageBumpers;
            }
        }
    }
    return false;
}

// Asks whether a horse should leave the flat; type is its coming age. Flat ratings above a drawn
// ceiling fail, so good flat horses tend to stay. A bias raises the ceilings by 5 and waives some
// of the draws.
bool horse::promotionTest(int type, bool bias) const {
    if (!gameHasJumps() || !regionRacesJumps(region)) return false;
    if (attributes.jumpAbilityCap == 0) {
        if (type <= 4) return false;
        // A non-jumper over four keeps a slim chance; the bias halves the bound from 120 to 60.
        if (randInt(120 / (bias ? 2 : 1)) != 0) return false;
    }
    const int d = bias ? 5 : 0;
    const int r = career.rating[kKindFlat];
    if (type == 3) {
        // Without bias the ceiling is 80 plus the draw: a rating of 84 fails on a draw of 3 and
        // passes this line on a draw of 5.
        if (r > 80 + d + randInt(6)) return false;
        return randInt(2) != 0 || bias;
    }
    if (type == 4) {
        if (r > 85 + d + randInt(11)) return false;
        return randInt(5) != 0 || bias;
    }
    if (type < 3) return false;
    if ((type == 5 || type == 6) && r <= 95 + d + randInt(6) && (randInt(10) != 0 || bias)) return true;
    // Types 5 and 6 that did not pass go on as the higher types.
    if (r > 100 + d + randInt(11)) return false;
    // With bias d is 5, so the second condition always holds and the rating alone decides.
    if (r <= 95 + randInt(5) && d + randInt(16) != 0) return true;
    if (type <= 8) return bias;
    return randInt(10) != 0 || bias;
}

// Brings stage and flags into line with the race declared for. Race types that match no branch
// leave the horse unchanged.
void horse::stageFromRace(int raceType, int obstacleKind, int day) {
    const bool overJumps = obstacleKind == kKindFences || obstacleKind == kKindHurdles;
    if (raceType >= 2 && raceType <= racingRules::kListedHandicap && overJumps) {
        career.noviceHurdles = career.noviceFences = 0;
        career.jumpsStage = obstacleKind == kKindFences ? kStageChaser : kStageHurdler;
    } else if (raceType >= racingRules::kNovice && raceType <= racingRules::kJuvenileHandicap) {
        if (obstacleKind == kKindFences) {
            toNoviceChaser(*this);
        } else if (obstacleKind == kKindHurdles) {
            career.jumpsStage = kStageNoviceHurdler;
            // Age is taken on the race day, not today. A horse of three or under keeps whatever
            // flag it had.
            if (ageOnDay(day) > 3) career.noviceHurdles = 1;
        }
    } else if (raceType == racingRules::kBumper) {
        career.noviceFences = 1;
        career.jumpsStage = kStageBumpers;
        career.noviceHurdles = 1;
    } else if (raceType == racingRules::kHunterChase) {
        career.jumpsStage = kStageHunterChaser;
    }
}

void horse::stageFromEditor(int type) {
    if (type == 2) career.jumpsStage = kStageNoviceHurdler;
    else if (type == 1) toNoviceChaser(*this);
}

// For fences only the novice flag counts. For hurdles the stage passed in is used, not the stored
// one, so a caller can ask about a stage the horse does not hold.
bool horse::mayRunInCode(int kind, int raceType, int day, int raceClass, int stage) const {
    if (kind == kKindFences) return career.noviceFences != 0;
    if (kind != kKindHurdles) return false;
    const bool novice = career.noviceHurdles != 0;
    bool allowed = false;
    if (raceClass == 2) {
        allowed = stage == kStageHurdler;
    } else if (raceClass == 3) {
        // In a game without a jumps season table the end is 0, so this is false and the novice
        // flag alone decides.
        const bool inJumpsSeason = gGame.racingCode == kFlatAndJumps && day >= 1 && day <= jumpsSeasonEnd();
        allowed = stage == kStageNoviceChaser && (novice || inJumpsSeason);
    } else if (raceClass == 4) {
        allowed = stage == kStageChaser && novice;
    } else if (raceClass >= 7) {
        // Higher classes ask for higher stages: class 7 needs at least stage 3 and class 9 at
        // least stage 5. Classes with no branch are refused.
        allowed = novice && stage >= raceClass - 4;
    }
    if (!allowed) return false;
    // pastJuvenile sorts other yards' horses: those with it set are kept out of juvenile races,
    // and those without it out of novice races. The player's horses skip this sorting.
    if (!playerTrained(*this)) {
        const bool juvenileRace = raceType == racingRules::kJuvenile || raceType == racingRules::kJuvenileHandicap;
        const bool noviceRace = raceType == racingRules::kNovice || raceType == racingRules::kNoviceHandicap;
        if (juvenileRace && attributes.pastJuvenile != 0) return false;
        if (noviceRace && attributes.pastJuvenile == 0) return false;
    }
    return true;
}

// Despite the name, the score rises with skill and drops with every handicap, so low values are
// the bad ones. The result is at least 1 for an obstacle and 0 for other kinds, in which case fall
// is not written.
int horse::jumpingErrorChance(int q, int kind, bool& fall, int phase, int pos, int lastPos, int span,
                              int conditionLevel) const {
    if (kind != kKindFences && kind != kKindHurdles) return 0;
    const horseAttributes& a = attributes;
    const int f = q / 4;
    // From 23 furlongs on, the count is compressed so that long races weigh less: 22 gives 23, 23
    // also gives 23, and 31 gives 29 instead of 32.
    const int e = f < 23 ? f + 1 : f + 1 - (f - 19) / 4;

    // Jumping skill, less while the horse lacks experience of the obstacle.
    int l = jumpAbilityAtAge();
    const int h = kind == kKindFences ? a.fenceExperience : a.hurdleExperience;
    // The experience needed for full skill falls as skill rises: 50 for skill 5, 30 for skill 10.
    const int g = 70 - 4 * l;
    // With skill 5 and experience 20, the share is 0.4 of 4, cut to 1; with 40 it is 3. The test
    // for 0 keeps a horse without skill from being lifted to 1.
    if (h < g && l != 0) l = std::max(1, static_cast<int>(100.0f / g * h / 100.0f * (l - 1)));

    double o = conditionLevel == 2 ? 0.8 : (conditionLevel == 3 ? 0.55 : 1.0);
    const int style = runStyle(phase);
    if (style == 5) o -= 0.5;
    else if (style == 4) o -= 0.25;
    if ((kind == kKindFences && a.prefersFences == 0) || (kind == kKindHurdles && a.prefersFences != 0)) o -= 0.2;
    const int trip = bestTrip(kind);
    const int window = tripTolerance(kind, static_cast<float>(f));
    // Distance beyond the trip and its tolerance costs up to six tenths: e = 28 with trip 20 and
    // window 2 gives (28 - 22) / 2 = 3, so seven tenths remain.
    if (e > trip + window) o = o * (10 - std::min(6, (e - trip - window) / 2)) / 10;
    if (e < 3 || pos >= lastPos - randInt(5) - 10) o -= 0.2;
    // The deductions before this point are scaled by skill. They can push the score below zero:
    // 0.55 - 0.5 - 0.2 is -0.15.
    o *= l;
    const int years = age();
    if (years <= 3) o *= 0.6;
    else if (years == 4) o *= 0.75;
    else if (years == 5) o *= 0.9;
    // Decided before the cuts for a short span, which therefore lower the returned value but never
    // cause a fall. With slowJumpToAge at 0, only a score of 0 or less is a fall.
    fall = o <= a.slowJumpToAge;
    const int s = trip - window;
    // The cuts stack. With s = 20, a span of 13 meets all three and keeps 0.7 * 0.5 * 0.5 = 0.175
    // of the score, while a span of 18 loses nothing.
    if (span < s) {
        if (span <= 0.85 * s) o *= 0.7;
        if (span <= 0.75 * s) o *= 0.5;
        if (span <= 0.7 * s) o *= 0.5;
    }
    // Lifts zero and negative scores to 1.
    return std::max(1, static_cast<int>(o));
}

bool horse::readyForFences() const {
    if (!gameHasJumps()) return false;
    const horseAttributes& a = attributes;
    // Runs under the jumps code without experience of either obstacle are enough on their own,
    // whatever the age or form.
    if (career.daysSinceRun[kCodeJumps] != -1 && a.hurdleExperience == 0 && a.fenceExperience == 0) return true;
    const int years = age();
    const std::size_t n = std::char_traits<char>::length(career.jumpsForm);
    // The empty-form test must precede the read of the last figure, because n - 1 would wrap
    // around for n = 0.
    if (years < 6 || a.jumpAbilityCap == 0 || n == 0) return false;
    const char last = career.jumpsForm[n - 1];
    // The better the last result over jumps, the longer the horse waits: a winner until eight, a
    // second or third until seven, any other from six.
    if (last == '1') return years >= 8;
    if (last == '2' || last == '3') return years >= 7;
    return true;
}

// Looks for a reason to answer false, first on the flat and then over jumps. A code counts only if
// the horse has run, won and has a form string there, so a horse that never raced gives true.
bool horse::lacksRecentForm() const {
    auto lastFigure = [](const char* s) {
        const std::size_t n = std::char_traits<char>::length(s);
        // An empty string yields the null character, which matches none of the figures tested
        // below.
        return n == 0 ? '\0' : s[n - 1];
    };
    if (career.daysSinceRun[kCodeFlat] != -1 && career.wins[kCodeFlat] > 0 && career.flatForm[0] != '\0') {
        const int best = bestGroupPlacing(kCodeFlat);
        if (best == 1) return false;
        if (best == 2 && randInt(500) != 0) return false;
        if (best == 3 && randInt(300) != 0) return false;
        // The last figure matters only while the run is fairly recent, and the drawn limit blurs
        // that boundary.
        if (career.daysSinceRun[kCodeFlat] <= 300 + randInt(200)) {
            const char c = lastFigure(career.flatForm);
            if (c == '1' || c == 'd') return false;
            if ((c == '2' || c == '3') && randInt(8) != 0) return false;
        }
    }
    if (career.daysSinceRun[kCodeJumps] != -1 && career.wins[kCodeJumps] > 0 && career.jumpsForm[0] != '\0') {
        const int best = bestGroupPlacing(kCodeJumps);
        // Any group placing on the flat also ends the search here, so a horse placed there can
        // pass the flat block on a draw and still be turned down.
        if (bestGroupPlacing(kCodeFlat) != 0 || best == 1) return false;
        if (best == 2 && randInt(500) != 0) return false;
        if (best == 3 && randInt(300) != 0) return false;
        // Jumps form stays relevant longer than flat form, from 500 days instead of 300, but a
        // second or third protects the horse less often.
        if (career.daysSinceRun[kCodeJumps] <= 500 + randInt(200)) {
            const char c = lastFigure(career.jumpsForm);
            if (c == '1' || c == 'd') return false;
            if ((c == '2' || c == '3') && randInt(3) != 0) return false;
        }
    }
    return true;
}

}  // namespace gc
