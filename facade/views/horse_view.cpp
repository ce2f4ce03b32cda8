// Filling a HorseView from a live horse or from the summary of an archived one.
#include "facade/views/horse_view.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "facade/game_settings.h"
#include "facade/views/view_draws.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/horse/legend_data.h"
#include "model/people/owner.h"
#include "model/programme/legends_list.h"
#include "model/programme/transfer_list.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

// Localised texts the view picks.
constexpr int kTextBuildWord = 627;
constexpr int kTextNoBuild = 625;
constexpr int kTextNoRegion = 626;
// Ids 643 and 650 are bases: the horse's coat code or sex is added to them, as the build is to
// 627. Renumbering the texts or those codes has to keep each run consecutive.
constexpr int kTextColour = 643;
constexpr int kTextSex = 650;
constexpr int kTextPedigreeTrip = 838;
constexpr int kTextPedigreeClass = 841;
constexpr int kTextPedigreeClassFirst = 842;
constexpr int kTextBreedingPaired = 884;
constexpr int kTextBreedingNotInFoal = 885;
constexpr int kTextBreedingInFoal = 886;
constexpr int kTextBreedingNone = 887;
constexpr int kTextUnnamed = 896;
constexpr int kTextNoJumping = 107;
constexpr int kTextAbilityLow = 108;
constexpr int kTextAbilityMid = 111;
constexpr int kTextAbilityHigh = 114;

// Days since the last flat run beyond which displayCodeOf may treat a horse as a jumper only.
constexpr int kLastRunYearLimit = 356;
// Share of jumping ability taken off for each year a horse is short of its fencing peak age.
constexpr float kJumpPeakShortfall = 0.08f;
constexpr int kBehaviourPercentBase = 25;
constexpr int kBodyWeightBase = 460;
constexpr int kImprovementBase = 330;

// The legend editor's maxima, in its order; index 27 is not written.
constexpr int32_t kLegendMaxima[kLegendEditMaxima] = {
    50, 8,  150, 800, 90, 8,  10, 2,  5,  10, 2,  3,   30, 144, 144, 144, 18,  18,  18,  10, 3,  24, 10, 40,
    2,  4,  15,  0,   3,  255, 255, 7, 10, 10, 11, 10, 10, 15,  5,   10,  10, 370, 15,  140, 180, 180, 7, 5};
// Positions in the maxima table that fillLegendEdit writes for every horse, legend or not.
// kMaxSpecialRatings opens a run of three, one for each special rating, so 42 to 47 are covered
// without a gap.
constexpr int kMaxTactics = 5;
constexpr int kMaxRetire = 42;
constexpr int kMaxSpecialRatings = 43;
constexpr int kMaxCareerStage = 46;
constexpr int kMaxCareerPath = 47;

// A region without a descriptor shows the localised fallback text instead of a name.
const char* regionNameOf(int region) {
    const gc::regionDescriptor* d = gWorld.descriptor(region);
    return d != nullptr ? d->name : loc_text(kTextNoRegion);
}

// Taking the array by reference keeps its size, so longer figures are cut to eight characters plus
// the terminator. A null source gives an empty string, which the chase-rating rule in
// fillFromHorse tests for.
void copyForm(char (&dst)[9], const char* src) {
    std::snprintf(dst, sizeof dst, "%s", src != nullptr ? src : "");
}

// Turns a value out of m into one of three words by its percentage: with m = 10, a 9 reads high, a
// 5 middle and a 4 low.
const char* abilityWord(int m, int v) {
    const int p = viewPercent(m, v);
    if (p >= 80) return loc_text(kTextAbilityHigh);
    if (p >= 45) return loc_text(kTextAbilityMid);
    return loc_text(kTextAbilityLow);
}

// "%s (%.1ff)": a parent's name and its mean winning trip for the game's code.
void parentText(char (&dst)[kHorseViewParentText], const gc::horseSlot* slot) {
    // Emptied first, so a missing parent or one without a name leaves a valid empty string rather
    // than old text.
    dst[0] = '\0';
    if (slot == nullptr || slot->name() == nullptr) return;
    // Only the jumps-only setting quotes the jumping average; any other setting quotes the flat
    // one.
    const int code = gGame.racingCode == gc::kJumpsOnly ? 1 : 0;
    std::snprintf(dst, sizeof dst, "%s (%.1ff)", slot->name(), slot->meanWinDistance(code));
}

// The pedigree trip text of one code: text 838, the distance, ". ", and for the flat the class.
void pedigreeTripText(char (&dst)[kHorseViewTripText], int32_t& tripOut, int code, int v, int q) {
    // Jumping trips are rounded down to a multiple of 4 by integer division, so 18 becomes 16. The
    // rounded value goes into both the text and tripOut, which keeps the two in agreement.
    if (code == 1) v = v / 4 * 4;
    std::string distance;
    gRules.distanceText(distance, static_cast<float>(v));
    std::string text = loc_text(kTextPedigreeTrip);
    text += distance;
    text += ". ";
    // The class sentence is for the flat only and is left out for band 0. Band 1 picks text 842,
    // band 2 picks 843 and any other band 844.
    if (code == 0 && q != 0) {
        text += loc_text(kTextPedigreeClass);
        text += loc_text(q == 1 ? kTextPedigreeClassFirst : q == 2 ? kTextPedigreeClassFirst + 1
                                                                    : kTextPedigreeClassFirst + 2);
    }
    std::snprintf(dst, sizeof dst, "%s", text.c_str());
    tripOut = v;
}

// Season and kind rows of the record cells the view shows (runs, places, wins).
void fillRecordRows(HorseView& out, const gc::lifeForm& record) {
    // Both the live horse and the archived summary pass through here as a lifeForm, so the two
    // views share one column layout. c is the racing code, 0 for flat and 1 for jumps.
    for (int c = 0; c < 2; ++c) {
        for (int slot = 1; slot <= 3; ++slot) {
            int runs = 0, places = 0, wins = 0;
            record.groupRecord(runs, places, wins, slot, c, false);
            // Each code owns four columns and uses three: flat fills 0 to 2 and jumps 4 to 6.
            // Columns 3 and 7 are not written here.
            const int col = 4 * c + slot - 1;
            out.seasonCounters[0][col] = runs;
            out.seasonCounters[1][col] = places;
            out.seasonCounters[2][col] = wins;
            // Keeps the lowest slot that has a win. The test for 0 doubles as "not found yet", so
            // the view must arrive zeroed.
            if (out.firstSeasonSlot[c] == 0 && wins != 0) out.firstSeasonSlot[c] = slot;
        }
        for (int kind = 1; kind <= 7; ++kind) {
            int runs = 0, places = 0, wins = 0;
            record.classRecord(runs, places, wins, kind, c, false);
            // Each code owns eight columns and uses seven, so kind 3 over jumps lands in column 8
            // + 3 - 1 = 10. Columns 7 and 15 are not written here.
            const int col = 8 * c + kind - 1;
            out.kindCounters[0][col] = runs;
            out.kindCounters[1][col] = places;
            out.kindCounters[2][col] = wins;
        }
    }
}

// Chooses the code a horse is shown under: 0 flat, 1 jumps, 2 both. A last flat run 400 days ago
// with a jumps run 30 days ago gives 1; a flat run 100 days ago gives 2 however recent the jumps
// run was. The order of the tests matters, since the later ones assume the horse has run in both
// codes.
int displayCodeOf(const gc::horse& h) {
    if (gGame.racingCode == gc::kJumpsOnly) return 1;
    if (h.neverRanIn(1)) return 0;
    const int last0 = h.career.daysSinceRun[0];
    const int last1 = h.career.daysSinceRun[1];
    if (h.neverRanIn(0) || (last0 > kLastRunYearLimit && last0 > last1)) return 1;
    if (last0 <= kLastRunYearLimit || last0 < last1) return 2;
    return 0;
}

// Trip versatility out of 10.
int tripVersatility(const gc::horse& h) {
    // Worked example: a tolerance of 2 gives 6 and a trip window makes it 7; a best trip above 9
    // takes off 7 / 3 = 2, leaving 5. With distSpecific 4 the next step adds 7 * 0.3 = 2.1, and
    // 7.1 truncates to 7 out of 10. A higher distSpecific therefore lowers the score.
    int k = 3 * h.tripTolerance(0, 0.0f);
    if (h.hasTripWindow(0)) k += 1;
    if (h.bestTrip(0) > 9) k -= k / 3;
    float x = std::trunc((11.0f - h.attributes.distSpecific) * 0.3f + static_cast<float>(k));
    if (x > 10.0f) x = 10.0f;
    return viewPercent(10, static_cast<int>(x));
}

// Fills the trait words and the bar percentages. The position in each array is its meaning to the
// reader, so entries can't be moved or closed up, and those without a rule are written as null or
// 0 to hold their place.
void fillTraits(HorseView& out, const gc::horse& h) {
    // Each trait word is copied into a buffer of its own, valid until the next fill.
    static std::string scratch[kHorseViewTraitTexts];
    const gc::horseAttributes& a = h.attributes;
    out.traitTexts[0] = gRules.bandText(a.fitness, gc::kFitnessMax, &scratch[0]);
    out.traitTexts[1] = gRules.bandText(a.reserve, gc::kReserveMax, &scratch[1]);
    out.traitTexts[2] = gRules.preferenceText(a.prefGoing, &scratch[2]);
    // Top speed is measured from kTopSpeedMin over a span of 150, the same scale as percentage 11
    // below.
    out.traitTexts[3] = gRules.bandText(a.topSpeed - gc::kTopSpeedMin, 150, &scratch[3]);
    out.traitTexts[4] = gRules.scaleWord(a.ability, scratch[4], 125);
    // The trip-and-class, laziness and disposition words have no rule of the model yet.
    out.traitTexts[5] = nullptr;
    out.traitTexts[6] = gRules.bandText(a.constitution - 5, 8, &scratch[6]);
    out.traitTexts[7] = nullptr;
    out.traitTexts[8] = nullptr;

    int* p = out.traitPercents;
    p[0] = viewPercent(gc::kFitnessMax, a.fitness);
    p[1] = 0;  // speed-and-class level: no rule of the model yet
    p[2] = viewPercent(40, a.maxAccel);
    p[3] = 0;  // trip-and-class level: no rule of the model yet
    p[4] = viewPercent(gc::kReserveMax, h.fitnessValue());
    {
        float jump = static_cast<float>(a.jumpAbility);
        // Ability 8 with a peak age of 9 at age 6 is three years short: 8 * (1 - 0.24) = 6.08,
        // shown as 6 out of 10. At or past the peak age nothing is taken off. A shortfall of 13
        // years or more would turn the factor negative, hence the clamp to 0.
        const int years = a.fencePeakAge - h.age();
        if (years > 0) jump *= 1.0f - kJumpPeakShortfall * static_cast<float>(years);
        if (jump < 0.0f) jump = 0.0f;
        p[5] = viewPercent(10, static_cast<int>(jump));
    }
    p[6] = viewPercent(10, a.agility);
    p[7] = viewPercent(10, a.startingAbility);
    p[8] = viewPercent(gc::kFreshnessMax, a.freshness);
    p[9] = viewPercent(gc::kAbilityCeilingMax, a.abilityCeiling);
    // The floor can be negative, and a bar can't, so it is raised to 0 first.
    p[10] = viewPercent(gc::kAbilityCeilingMax, a.abilityFloor < 0 ? 0 : a.abilityFloor);
    p[11] = viewPercent(150, a.topSpeed - gc::kTopSpeedMin);
    p[12] = viewPercent(gc::kReserveMax, a.reserve);
    p[13] = viewPercent(10, a.ageing);
    p[14] = viewPercent(10, a.deterioration);
    p[15] = viewPercent(10, a.jumpingSpeed);
    p[16] = viewPercent(2, a.finishStrength);
    p[17] = viewPercent(3, a.tier);
    // Inverted scale: intensity 1 gives 10 out of 10 and intensity 10 gives 1 out of 10. A horse
    // with no peak form, or no intensity for it, gets the full 100.
    p[18] = a.peakForm != 0 && a.peakFormIntensity != 0 ? viewPercent(10, 11 - a.peakFormIntensity) : 100;
    p[19] = tripVersatility(h);
    // Inverted as well: goingSpecific 1 fills the bar and 3 leaves a third of it.
    p[20] = viewPercent(3, 4 - a.goingSpecific);
    p[21] = viewPercent(40, a.youngOverrace);
    p[22] = viewPercent(10, a.constitution);
    // The percentage is flipped, so a lower improvementMature scores higher: 330 gives 100, 340 is
    // 25 percent of the 40-wide range and gives 75, and 370 gives 0.
    p[23] = std::abs(viewPercent(40, a.improvementMature - kImprovementBase) - 100);
    // Squeezes the 0 to 255 range into 10 to 100, so even a battler value of 0 shows a short bar.
    p[24] = 10 + static_cast<int>(0.9f * static_cast<float>(viewPercent(255, a.battler)));
    {
        // Condition is flipped like the improvement bar, except that 0 stays 0 instead of turning
        // into 100. A condition of 20 is 25 percent of 80 and shows 75.
        int v = viewPercent(80, a.condition);
        if (v != 0) v = std::abs(v - 100);
        p[25] = v;
    }
    p[26] = viewPercent(10, a.jumpingSpeed);
    p[27] = 0;  // second age byte: the model keeps none
    {
        // Stays 0 without unusual behaviour. With it, the intensity byte is scaled to a
        // percentage, reduced to three quarters and raised by 25, so intensity 0 shows 25 and 255
        // about 100.
        int e = 0;
        if (a.unusualBehaviour != 0)
            e = static_cast<int>(a.behaviourIntensity / 2.55 * 0.75 + kBehaviourPercentBase);
        p[28] = viewPercent(100, e);
    }
}

// Fills the editor block in two tiers. Only a horse with legendData gets the whole maxima table
// and the attribute values; other horses get the tactics, retirement, rating and career entries
// plus a few defaults. Everything else keeps what the caller's zeroed view held.
void fillLegendEdit(LegendEditValues& e, const gc::horse& h) {
    const gc::horseAttributes& a = h.attributes;
    const bool legend = h.legendData != nullptr;
    if (legend) {
        std::memcpy(e.maxima, kLegendMaxima, sizeof e.maxima);
        e.legendQuality = a.tier;
        // Constitution, top speed, weight and improvementMature are stored as offsets from a base;
        // a weight of 500 becomes 40. Code that writes edited values back to the horse has to add
        // the same bases.
        e.constitution = a.constitution - 5;
        e.topSpeed = a.topSpeed - gc::kTopSpeedMin;
        e.classValue = a.reserve;
        e.weight = a.weight - kBodyWeightBase;
        e.prefGoing = a.prefGoing;
        e.prefGoingDirt = a.prefGoingDirt != 0 ? 1 : 0;
        e.lazyFactor = a.lazyFactor;
        e.startingAbility = a.startingAbility;
        e.finishStrength = a.finishStrength;
        e.build = a.build;
        e.maxAccel = a.maxAccel;
        e.trackHand = a.trackHand;
        e.pullUpInFront = a.pullUpInFront;
        // Keeps the last five digits only, so 300012 becomes course index 12.
        e.courseSpecialist = a.courseSpecialist % 100000;
        for (int k = 0; k < 3; ++k) {
            e.prefDist[k] = a.prefDist[k];
            e.pdRange[k] = a.pdRange[k];
        }
        e.distSpecific = a.distSpecific;
        e.goingSpecific = a.goingSpecific;
        e.peakForm = a.peakForm;
        e.peakFormIntensity = a.peakFormIntensity;
        e.youngOverrace = a.youngOverrace;
        e.green = a.green;
        e.requiresPacifier = a.requiresPacifier;
        e.benefitsFromGelding = a.benefitsFromGelding;
        e.breathProbAge = a.breathProbAge;
        e.outOfPositionVersatile = a.outOfPositionVersatile;
        e.stateDisposition = a.stateDisposition;
        e.battler = a.battler;
        e.allOutBoost = a.allOutBoost;
        e.unusualBehaviour = a.unusualBehaviour;
        e.jumpAbility = a.jumpAbility;
        e.slowJumpToAge = a.slowJumpToAge;
        e.jumpAbilityCap = a.jumpAbilityCap;
        e.jumpingSpeed = a.jumpingSpeed;
        e.agility = a.agility;
        e.prefersFences = a.prefersFences;
        e.fencePeakAge = a.fencePeakAge;
        e.sex = static_cast<uint8_t>(h.tail.sex);
        e.ageing = a.ageing;
        e.deterioration = a.deterioration;
        e.improvementMature = a.improvementMature - kImprovementBase;
    }
    // The tactics pair, the rating, retirement and career maxima and the career values are
    // there for every horse.
    e.maxima[kMaxTactics] = kLegendMaxima[kMaxTactics];
    e.prefTactics = a.prefTactics;
    for (int k : {kMaxRetire, kMaxSpecialRatings, kMaxSpecialRatings + 1, kMaxSpecialRatings + 2, kMaxCareerStage,
                  kMaxCareerPath})
        e.maxima[k] = kLegendMaxima[k];
    e.jumpsStage = h.career.jumpsStage;
    e.jumpsPath = h.career.jumpsPath;
    if (legend) {
        const gc::legendData& d = *h.legendData;
        // The picture code is split at the thousands: 12345 gives low 345 and high 12. The whole
        // code is high * 1000 + low.
        e.pictureLow = d.silks % 1000;
        e.pictureHigh = d.silks / 1000;
        e.startAge = d.startAge;
        e.secondAge = d.entryYear;
        e.codeStart[0] = d.flatStartAge;
        e.codeStart[1] = d.fencesStartAge;
        e.codeStart[2] = d.hurdlesStartAge;
        e.specialRating[0] = d.flatRating;
        e.specialRating[1] = d.fencesRating;
        e.specialRating[2] = d.hurdlesRating;
        e.forceRetire = d.forceRetireAge;
        // Both names are optional and become empty strings when absent. Longer ones are cut to 30
        // characters plus the terminator.
        std::snprintf(e.prefTrainer, sizeof e.prefTrainer, "%s", d.trainerName ? d.trainerName->c_str() : "");
        std::snprintf(e.prefJockey, sizeof e.prefJockey, "%s", d.jockeyName ? d.jockeyName->c_str() : "");
        e.noviceJuvHurdler = d.noviceJuvHurdler;
        e.noviceChaser = d.noviceChaser;
        e.racedBumpers = d.racedBumpers;
        e.fixedSchedule = d.fixedSchedule;
        e.poorOverAltCode = d.poorOverAltCode;
        e.mainTargetRegion = d.mostTargetsRegion();
    } else {
        // Starting values for a horse without legendData. The pointer is null in this branch, so
        // nothing may be read through it here.
        e.startAge = 2;
        e.secondAge = 1;
        e.noviceJuvHurdler = 1;
        e.noviceChaser = 1;
        e.poorOverAltCode = 1;
    }
}

// Expects a zeroed view: several fields are written only under a condition, and firstSeasonSlot is
// tested before it is set. slot may be null for a horse that is not in the world. Later steps read
// fields set by earlier ones, such as jumpsForm, isMale, hurdlesAllowed and canJump, so blocks
// can't be reordered freely.
void fillFromHorse(HorseView& out, const gc::horse& h, gc::horseSlot* slot, bool careerFlag) {
    // The head lad's report, the trainer's notes and a young horse's trip draw: on the view's own.
    const viewDraws draws(viewSubject::horse, h.id);
    out.fromSummary = 0;
    out.inSlotState3 = 0;
    if (slot != nullptr && slot->refreshState() == gc::kSlotBreeding) out.inSlotState3 = 1;
    const gc::horseCareer& c = h.career;
    const gc::horseAttributes& a = h.attributes;

    out.id = h.id;
    out.fromDatabase = 0;
    out.reservedByte = 0;
    out.name = h.nameOrNull();
    copyForm(out.flatForm, h.formFiguresOf(false));
    copyForm(out.jumpsForm, h.formFiguresOf(true));
    out.region = h.region;
    out.regionName = regionNameOf(h.region);
    out.regionByte = static_cast<int8_t>(h.tail.flags298);
    out.regionIndex = h.tail.regionRef;
    out.isLegend = h.legendData != nullptr ? 1 : 0;
    out.age = h.age();
    out.colour = c.characterCode;
    // In these four-element arrays 0 and 1 are the career figures for flat and jumps, and 2 and 3
    // the season figures. lastRunDay is the exception: its upper half holds the days since the
    // last win.
    for (int k = 0; k < 2; ++k) {
        out.prizeMoney[k] = c.prizeMoney[k];
        out.prizeMoney[k + 2] = c.seasonPrizeMoney[k];
        out.lastRunDay[k] = c.daysSinceRun[k];
        out.lastRunDay[k + 2] = c.daysSinceWin[k];
        out.wins[k] = c.wins[k];
        out.wins[k + 2] = c.seasonWins[k];
        out.runs[k] = c.runs[k];
        out.runs[k + 2] = c.seasonRuns[k];
        out.averageWinTrip[k] = c.meanWinDistance[k];
    }
    out.colourText = loc_text(kTextColour + c.characterCode);
    out.sex = h.tail.sex;
    out.sexText = loc_text(kTextSex + h.tail.sex);
    out.buildText = a.build <= 2 ? loc_text(kTextBuildWord + a.build) : loc_text(kTextNoBuild);
    // A range test, which relies on the male sex codes lying together from kSexColt to kSexHorse.
    out.isMale = h.tail.sex >= gc::kSexColt && h.tail.sex <= gc::kSexHorse ? 1 : 0;
    out.trainerId = h.trainer() != nullptr ? h.trainer()->id : 0;
    out.ownerId = h.owner() != nullptr ? h.owner()->id : 0;

    out.careerStageCode = 0;
    if (careerFlag) {
        // Stage 2 maps to code 2 and stages 4 to 7 to code 1; other stages stay 0, as does every
        // horse when careerFlag is false.
        if (c.jumpsStage == 2) out.careerStageCode = 2;
        else if (c.jumpsStage >= 4 && c.jumpsStage <= 7) out.careerStageCode = 1;
    }
    out.displayCode = displayCodeOf(h);
    for (int k = 0; k < 3; ++k) {
        out.officialRating[k] = c.rating[k];
        out.ratingExtra[k] = c.handicapWinRating[k];
    }
    // A rated horse at stage 2 with no jumping form figures shows -1 instead of its fences rating.
    // This has to follow both the form copy and the rating loop, which would otherwise overwrite
    // it.
    if (out.jumpsForm[0] == '\0' && c.rating[gc::kKindFences] != gc::kUnrated && c.jumpsStage == 2)
        out.officialRating[gc::kKindFences] = -1;
    out.weightRaw = a.weight;
    out.reservedValue = 0;

    out.entryCount = h.entryCount();
    // Entries count from 1, matching the arrays whose index 0 is unused. entryCount keeps the
    // horse's full number even above 37, so a reader looping over the arrays needs the same upper
    // bound.
    for (int n = 1; n <= out.entryCount && n <= kHorseViewMaxEntries; ++n) {
        int day = 0, race = 0, meeting = 0;
        if (!h.entryAt(n, day, race, meeting)) break;
        out.entryDay[n] = day;
        out.entryMeeting[n] = meeting;
        out.entryRace[n] = race;
    }

    fillTraits(out, h);
    out.prefersDirt = a.prefGoingDirt != 0 ? 1 : 0;
    out.pullsUpInFront = a.pullUpInFront;
    out.hasCourseSpecialty = a.courseSpecialist != 0 ? 1 : 0;
    out.outOfPositionVersatile = a.outOfPositionVersatile != 0 ? 1 : 0;
    out.disposition = static_cast<int8_t>(a.stateDisposition);
    out.fencePeakAge = a.fencePeakAge;
    fillRecordRows(out, h);

    for (int code = 0; code < 2; ++code) {
        int v = 0, band = 0, mark = 0;
        h.pedigreeEstimate(v, band, mark, code);
        // A legend's own trip replaces the pedigree estimate, while the class band still comes
        // from the estimate.
        if (h.legendData != nullptr) v = h.tripOf(code);
        pedigreeTripText(code == 0 ? out.flatTripText : out.jumpsTripText,
                         code == 0 ? out.flatTrip : out.jumpsTrip, code, v, band);
    }

    out.hurdlesAllowed = c.jumpsStage != 0 ? c.noviceHurdles : 0;
    out.chasesAllowed = c.jumpsStage != 0 ? c.noviceFences : 0;
    out.juvenileHurdler = out.hurdlesAllowed != 0 && out.ranInBumper == 0 && out.age < 5 ? 1 : 0;
    out.jumpsPath = c.jumpsPath;
    out.jumpsStage = c.jumpsStage;
    out.breathingFlag = a.breathProbAge == gc::kBreathOperated ? 1 : 0;

    {
        // Above 1 day the text is the paired one. At exactly 1 day a male gets the "none" text and
        // a female the in-foal or not-in-foal one. Anything lower is "none". isMale must already
        // be set.
        int days = 0, inFoal = 0, textId = 0;
        out.breedingValue = h.breedingStatus(days, inFoal, textId);
        out.breedingState = static_cast<int8_t>(days);
        out.breedingFlag = static_cast<uint8_t>(inFoal);
        if (days > 1) out.breedingText = loc_text(kTextBreedingPaired);
        else if (days == 1)
            out.breedingText = loc_text(out.isMale ? kTextBreedingNone
                                                    : inFoal != 0 ? kTextBreedingInFoal : kTextBreedingNotInFoal);
        else out.breedingText = loc_text(kTextBreedingNone);
    }

    if (const gc::trainer* t = h.trainer()) {
        if (t->isPlayer()) {
            // Yard positions start at 1, so a result of 0 or less means no entry. The flag is
            // raised only when the entry has turnedOut equal to 1, not for every horse in a
            // player's yard.
            const int n = t->yardIndexOf(&h);
            const gc::yardEntry* e = n > 0 ? t->yardEntryAt(n) : nullptr;
            out.inPlayerYard = e != nullptr && e->turnedOut == 1 ? 1 : 0;
        }
    }
    out.headLadReport = h.conditionText();
    out.reportLevel = static_cast<uint8_t>(h.conditionLevel());
    out.ailmentFlag = a.ailmentDays != 0 ? 1 : 0;
    out.ailmentDiagnosed = a.ailmentDetail != 0 ? 1 : 0;
    // Notes exist only for a horse of the home region that has a trainer. For others the three
    // pointers stay null from the zeroed view, so screens must test them.
    if (gc::trainer* t = h.trainer(); t != nullptr && h.region == gGame.homeRegion) {
        out.trainerNotes[0] = t->adviceNote(&h);
        out.trainerNotes[1] = t->behaviourNote(&h);
        out.trainerNotes[2] = t->trackNote(&h);
    }
    // Compares with the localised placeholder name, ignoring case, so the result follows the
    // language in use. A null name gives 0.
    out.isUnnamed = out.name != nullptr && strcasecmp(out.name, loc_text(kTextUnnamed)) == 0 ? 1 : 0;
    out.reservedFlag = 0;
    out.notableWinCount = h.bigWinCount();

    const gc::horseSlot* sire = h.sireSlot();
    const gc::horseSlot* dam = h.damSlot();
    // A parent id is passed on only when its slot was found, so a nonzero id in the view always
    // has a slot behind it.
    out.sireId = sire != nullptr ? h.connections.sireId : 0;
    out.damId = dam != nullptr ? h.connections.damId : 0;
    out.sireName = sire != nullptr ? sire->name() : nullptr;
    out.damName = dam != nullptr ? dam->name() : nullptr;
    parentText(out.sireText, sire);
    parentText(out.damText, dam);
    out.parentFlagByte = 0;
    // When both parents are marked the dam's mark wins, because it is written second.
    if (sire != nullptr && sire->marked() != 0) out.parentFlagByte = static_cast<uint8_t>(sire->marked());
    if (dam != nullptr && dam->marked() != 0) out.parentFlagByte = static_cast<uint8_t>(dam->marked());
    std::memset(out.reservedBlock, 0, sizeof out.reservedBlock);
    out.isLiveHorse = 1;
    out.runHistoryCount[0] = h.runHistoryCount(0);
    out.runHistoryCount[1] = h.runHistoryCount(1);
    out.bloodA = h.connections.catalogueFlatTrip;
    out.bloodB = h.connections.catalogueJumpsTrip;
    out.bloodC = h.connections.catalogueGoing;
    out.bloodSum = out.bloodA + out.bloodB;

    const int jumping = h.jumpingAbility(false);
    out.canJump = jumping != 0 ? 1 : 0;
    out.jumpWord = jumping == 0 ? loc_text(kTextNoJumping) : abilityWord(10, a.jumpAbility);
    out.agilityWord = abilityWord(10, a.agility);
    out.startWord = abilityWord(10, a.startingAbility);
    out.hasGoingPreference = a.prefGoing != 0 ? 1 : 0;
    out.birthRegion = h.tail.birthRegion;
    out.legendIncluded = 0;
    out.legendPicture = h.legendData != nullptr ? h.legendData->silks : 0;
    fillLegendEdit(out.legendEdit, h);
    for (int k = 0; k < 3; ++k) out.trip[k] = h.bestTrip(k);
    out.staminaRaw = a.freshness;
    out.conditionRaw = a.condition;
    // Reads canJump from just above, and treats -1 in daysSinceRun as no jumps run yet.
    out.hasJumpedInRaces = out.canJump != 0 && c.daysSinceRun[1] != -1 ? 1 : 0;
    out.creatorName = h.creatorName();
    out.creatorIdText = h.creatorIdText();
    out.creatorChecksum = h.creatorTag ? h.creatorChecksum() : 0;
    out.offspringCount = c.foalCount;
}

}  // namespace

int viewPercent(int m, int v) {
    if (m == 0) return 0;
    return static_cast<int>(gRules.percent(m, v));
}

// Clears the view itself, unlike fillFromHorse. Whatever a summary does not carry, such as
// entries, traits, trainer notes and breeding, therefore reads as 0 or null; fromSummary and
// isLiveHorse tell a screen which kind of view it has.
void fillSummaryView(HorseView& out, const gc::horseSummary& s) {
    out = HorseView{};
    out.fromSummary = 1;
    out.id = s.id;
    out.age = s.age();
    out.colour = s.characterCode;
    out.name = s.nameOrNull();
    out.region = s.region;
    out.regionName = regionNameOf(s.region);
    out.isLegend = s.legendData != nullptr ? 1 : 0;
    out.sex = s.sex;
    out.sexText = loc_text(kTextSex + s.sex);
    out.isMale = s.isMale() ? 1 : 0;
    copyForm(out.flatForm, s.formFigures(false));
    copyForm(out.jumpsForm, s.formFigures(true));
    out.trainerId = s.trainer != nullptr ? s.trainer->id : 0;
    out.ownerId = s.owner != nullptr ? s.owner->id : 0;
    out.colourText = loc_text(kTextColour + s.characterCode);
    out.offspringCount = s.foalCount;
    for (int k = 0; k < 2; ++k) {
        out.prizeMoney[k] = s.prizeMoney[k];
        out.wins[k] = s.wins[k];
        out.runs[k] = s.runs[k];
    }
    for (int k = 0; k < 3; ++k) out.officialRating[k] = s.rating[k];
    fillRecordRows(out, s);
    for (int code = 0; code < 2; ++code) {
        int v = 0, band = 0, mark = 0;
        s.pedigreeEstimate(v, band, mark, code);
        if (s.legendData != nullptr) v = s.tripOf(code);
        pedigreeTripText(code == 0 ? out.flatTripText : out.jumpsTripText,
                         code == 0 ? out.flatTrip : out.jumpsTrip, code, v, band);
    }
    out.notableWinCount = s.bigWinCount();
    const gc::horseSlot* sire = s.sire();
    const gc::horseSlot* dam = s.dam();
    out.sireId = sire != nullptr ? s.sireId : 0;
    out.damId = dam != nullptr ? s.damId : 0;
    out.sireName = sire != nullptr ? sire->name() : nullptr;
    out.damName = dam != nullptr ? dam->name() : nullptr;
    parentText(out.sireText, sire);
    parentText(out.damText, dam);
    out.isLiveHorse = 0;
    for (int k = 0; k < 3; ++k) out.trip[k] = gc::horse::furlongsOfQ(s.prefDist[k]);
}

int horseCoatCodeOf(int horseId) {
    // Ids start at 1 and the slot vector at 0, hence the id - 1 below. Ruling out ids of 0 or less
    // first keeps a negative one from becoming a huge unsigned number in the comparison.
    if (horseId <= 0 || static_cast<std::size_t>(horseId) > gWorld.horseSlots.size()) return -1;
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(horseId) - 1];
    if (slot == nullptr || !gc::horseSlot::holdsHorseState(slot->state) || slot->horse() == nullptr) return -1;
    return slot->horse()->career.characterCode;
}

// Builds a live horse in a zeroed local view and copies it out at the end, so no value from an
// earlier horse remains in the caller's view. When a horse is given, horseId is not looked at.
bool fillHorseView(HorseView& out, int horseId, const gc::horse* given, bool careerFlag) {
    if (given != nullptr) {
        HorseView v{};
        gc::horseSlot* slot = nullptr;
        if (given->id >= 1 && static_cast<std::size_t>(given->id) <= gWorld.horseSlots.size())
            slot = gWorld.horseSlots[static_cast<std::size_t>(given->id) - 1];
        // A given horse may carry an id whose world slot holds a different object. The slot is
        // then dropped, so its state isn't reported as this horse's.
        if (slot != nullptr && slot->horse() != given) slot = nullptr;
        fillFromHorse(v, *given, slot, careerFlag);
        out = v;
        return true;
    }
    if (horseId <= 0 || static_cast<std::size_t>(horseId) > gWorld.horseSlots.size()) return false;
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(horseId) - 1];
    if (slot == nullptr || slot->object() == nullptr) return false;
    const int state = slot->state;
    if (gc::horseSlot::holdsHorseState(state) && slot->horse() != nullptr) {
        HorseView v{};
        fillFromHorse(v, *slot->horse(), slot, careerFlag);
        out = v;
        return true;
    }
    // careerFlag has no effect for archived horses, as the summary filler does not take it.
    if ((state == gc::kSlotRetired || state == gc::kSlotEnded) && slot->summary() != nullptr) {
        fillSummaryView(out, *slot->summary());
        return true;
    }
    return false;
}

bool fillRegionHorseView(HorseView& out, int n, int region) {
    if (n < 1) return false;
    int seen = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        if (region != 0 && r != region) continue;
        const gc::regionRecord* tables = gWorld.regionTables(r);
        if (tables == nullptr) continue;
        for (const std::vector<int>& list : tables->horseLists) {
            // Skips whole lists until the one holding the n-th horse. With lists of 5, 3 and 4
            // horses and n = 7, the first is skipped (seen = 5), then 5 + 3 reaches 7 and index 7
            // - 5 - 1 = 1 is taken. An empty list is always skipped, because seen stays below n.
            if (seen + static_cast<int>(list.size()) < n) {
                seen += static_cast<int>(list.size());
                continue;
            }
            // The result is final: if this horse can't be shown the search does not move on to the
            // next one.
            return fillHorseView(out, list[static_cast<std::size_t>(n - seen - 1)]);
        }
    }
    return false;
}

bool fillPlayerListHorseView(int player, int n, HorseView& out) {
    if (gGame.gameMode == gc::kJockeyCareerMode) return false;
    if (player < 1 || player > gGame.playerCount) return false;
    // Players count from 1 and their trainers follow one another from firstPlayerTrainer in the
    // home region, so player 1 is that trainer itself.
    const gc::trainer* t = gWorld.regionTrainer(gGame.homeRegion, gWorld.firstPlayerTrainer + player - 1);
    const gc::horse* h = t != nullptr ? t->watchedHorse(n) : nullptr;
    if (h == nullptr) return false;
    return fillHorseView(out, h->id, h);
}

bool fillDatabaseHorseView(HorseView& out, int n) {
    if (n < 1 || n > gHorseDatabase.entryCount()) return false;
    const gc::horse* h = gHorseDatabase.entryHorse(n);
    if (h == nullptr) return false;
    HorseView v{};
    // No slot is passed, because the horse belongs to the database and not to a world slot; the
    // breeding-state flag stays 0.
    fillFromHorse(v, *h, nullptr, true);
    // Must come after the fill, which writes 0 to this field.
    v.fromDatabase = 1;
    // The stored ratings, without the chase-rating rule of the world's view.
    for (int k = 0; k < 3; ++k) v.officialRating[k] = h->career.rating[k];
    out = v;
    return true;
}

bool fillDatabaseHorseViewFull(DatabaseHorseView& out, int n) {
    if (n < 1 || n > gHorseDatabase.entryCount()) return false;
    const gc::horseDatabaseEntry* e = gHorseDatabase.entry(n);
    if (e == nullptr || !e->horse) return false;
    DatabaseHorseView v{};
    v.entryTag = e->group;
    // Copies the full 32 bytes of the label whatever the length of the name, so trainerName has to
    // hold at least that many. The last byte is then forced to zero, leaving up to 31 characters.
    std::memcpy(v.entryLabel, e->trainerName.data(), sizeof v.entryLabel);
    v.entryLabel[sizeof v.entryLabel - 1] = '\0';
    v.entryValue = e->exportChoice;
    v.entrySmallA = e->silksPattern;
    v.entrySmallB = e->silksColours;
    // The entry's fields are gathered in a local, so a failure here leaves the caller's view
    // untouched.
    if (!fillDatabaseHorseView(v.horse, n)) return false;
    v.entryFlag = e->viewByte;
    out = v;
    return true;
}

bool fillTransferHorseView(HorseView& out, int n) {
    const gc::horse* h = gTransferList.horse(n);
    // Passing the horse itself makes fillHorseView use this object rather than look its id up in
    // the world.
    return h != nullptr && fillHorseView(out, h->id, h);
}

bool fillLegendView(HorseView& out, int n) {
    const gc::horse* h = gLegends.legend(n);
    if (h == nullptr || !fillHorseView(out, h->id, h)) return false;
    // Overrides the code that displayCodeOf picked from past runs, so a legend able to jump is
    // shown under jumps even if it has never raced.
    out.displayCode = out.canJump;
    return true;
}
