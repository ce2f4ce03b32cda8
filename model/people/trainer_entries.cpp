// gc::trainer: an AI trainer's race-entry decision (its chain of tests and the desire score),
// the withdrawal from a handicap it is out of, and the riding instructions it gives.
#include <algorithm>
#include <array>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Borrowed pointer shared by all trainers: this code stores it and does not delete it, so the
// window must outlive its use here. Null is allowed. spacingTest then takes the earlier race as
// still open and its type as 0.
raceEntryWindow* gEntryWindow = nullptr;
// Optional extra check. While it is null evaluateEntry skips that step; once set, a false result
// refuses the entry with kReasonProgramme.
trainer::entryEligibilityFn gEntryEligibility = nullptr;
bool gCustomRaceMode = false;

constexpr int kLocalStartScore = 120;
constexpr int kVisitorStartScore = 90;
// The lower bound keeps an accepted entry apart from a refusal, which returns 0. A visitor
// starting at 90 that collects 120 points of penalties still returns 1.
constexpr int kMinScore = 1;
constexpr int kMaxScore = 130;
constexpr int kRegionFour = 4;
constexpr int kFreshForEntry = 400;

// Reason codes written when a test refuses.
enum reasonCode {
    // Zero is also what evaluateEntry stores before any test, so an accepted entry and an early
    // exit on a missing horse or race carry it too. Judge acceptance by the returned score, not by
    // the reason.
    kReasonConditions = 0,
    kReasonProgramme = 1,
    kReasonMaiden = 2,
    kReasonReadiness = 3,
    kReasonBumper = 4,
    kReasonAilment = 5,
    kReasonForeign = 6,
    kReasonNeedsRating = 7,
    kReasonSpacing = 10,
    kReasonFreshness = 11,
    kReasonTrip = 12,
    kReasonGoing = 13,
    kReasonCourse = 14,
    kReasonFeature = 15,
    kReasonUpperBand = 16,
    kReasonClaimer = 17,
    kReasonLowGrade = 18,
    kReasonJumpsStage = 19,
    kReasonTravel = 20,
    kReasonNoviceJuvenile = 21,
    kReasonConditionsRace = 22,
    kReasonListed = 23,
    // jumpsQualification refuses with this code as well, so it does not prove that the horse has
    // legend data.
    kReasonLegend = 24,
    kReasonTwoYearOld = 26,
    kReasonRefusal = 27,
    kReasonHunter = 28,
};

// Everything the tests of one evaluation read.
struct entryContext {
    trainer& t;
    entryRequest& r;
    horse& h;
    const raceOffer& race;
    int kind = 0;            // 0 flat, 1 fences, 2 hurdles
    int code = 0;            // 0 flat, 1 jumps
    bool jumps = false;
    int type = 0;
    bool feature = false;
    int raceDay = 0;
    int age = 0;
    int rating = kUnrated;
    // -1 means no run in that code. It satisfies a less-than test, so upperBandTest and
    // lowGradeTest go on to judge such a horse, while a horse with a long absence leaves them
    // early with a pass.
    int daysSinceRun = -1;   // in the race's code
    int figures = 0;         // form figures in the race's code
    int best4 = 10;          // best of the last four figures ("0" and letters count as 10)
    int yardN = 0;
    // This and tripKnown are filled in late in evaluateEntry, after the going and refusal tests,
    // so a test placed earlier would read only the defaults. They also keep the defaults when the
    // yard has no entry for the horse.
    int qualityView = 0;
    bool tripKnown = false;
    const racecourse* course = nullptr;
    // Preferred over the course itself by goingTest and courseTest. When both pointers are null
    // those two tests find nothing to object to and pass.
    const racecourse* layout = nullptr;
    // The flags are read from the request on each call rather than copied, because evaluateEntry
    // raises them after this context has been built and the later tests must see the new values.
    bool flagA() const { return r.flagA != 0; }
    bool flagB() const { return r.flagB != 0; }
    // Returns a reference into the request, so a test that changes the score writes straight to
    // the caller's object, and the change stays there even if the same test then refuses.
    int& score() const { return r.score; }
    int level(int n) const { return gRules.jumpsRatingScale(n, jumps); }
};

int groupWinsAt(const horse& h, int level, int c) { return h.tripleWins(groupTriple(level, c)); }

int groupPlacesAt(const horse& h, int level, int c) { return h.triplePlaces(groupTriple(level, c)); }

// The explicit -1 check is needed because -1 is below any positive limit and would otherwise count
// as a very recent run.
bool ranWithin(int days, int limit) { return days != -1 && days <= limit; }

int figuresIn(const char* form) { return static_cast<int>(std::strlen(form)); }

// ---- legends, jumps qualification and stage ---------------------------------------------------

bool legendTest(entryContext& x) {
    // Dereferenced without a check, so the caller must first make sure that the horse has legend
    // data, as evaluateEntry does.
    legendData& L = *x.h.legendData;
    const bool canJump = x.h.jumpingAbility(false) != 0;
    if (gGame.racingCode != kFlatAndJumps && x.jumps != canJump) return true;
    if (x.race.definition == 0 && x.h.tripMismatch(x.race.distance, x.kind, true, false) != 0) return false;
    const int month = gRules.monthOfDay(x.raceDay);
    bool pending = false;
    if (x.age == 2 && x.type == racingRules::kMaiden && L.targetCount() > 0) {
        // Targets are numbered from 1. A two-year-old in a maiden is pending until both month and
        // age reach the first target: with a target of month 6 at age 2, a race in month 4 is
        // pending and one in month 7 is not. A first target at age 3 keeps it pending in any
        // month.
        const legendTarget* first = L.target(1);
        pending = !(month >= first->month && x.age >= first->age);
    }
    if (L.fixedSchedule != 0 && L.targetCount() > 0) {
        // Once the last target has passed, the schedule is released for good, even if this entry
        // is refused later. With a last target at age 4 in month 9, a race at age 4 in month 10
        // releases it and one in month 9 does not. This has to happen before the refusal below,
        // which tests the same field.
        const legendTarget* last = L.target(L.targetCount());
        if (last->age < x.age || (last->age == x.age && last->month < month)) L.fixedSchedule = 0;
    }
    if (!pending && L.fixedSchedule != 0 && L.targetCount() > 0) return false;
    const int ds = x.h.daysSinceLastRun();
    if (!x.jumps && canJump && L.flatStartAge != 0) {
        if (ds == -1 || ds < randInt(15) + 28) return true;
    }
    // A pending two-year-old gets by with a shorter rest, from 20 days against 28 for the others.
    // The schedule is tested again because a legend with fixedSchedule set but no targets passes
    // the earlier refusal.
    if (pending ? ranWithin(ds, randInt(8) + 20) : (ranWithin(ds, randInt(15) + 28) || L.fixedSchedule != 0))
        return false;
    return !gRules.isSellingOrClaiming(x.type) && (x.h.entryCount() == 0 || pending);
}

bool jumpsQualification(entryContext& x) {
    // Over jumps it is enough to have left stage 0. On the flat, a horse that is ready for fences
    // gets through rarely: it needs stage 3 or 5, at least 300 days without a flat run or none at
    // all, a modest age and a lucky draw. At age 8 the age draw must give at least 2.
    const horseCareer& c = x.h.career;
    if (x.jumps) return c.jumpsStage != 0;
    if (!x.h.readyForFences()) return true;
    const int flatDays = c.daysSinceRun[kCodeFlat];
    return (c.jumpsStage == 3 || c.jumpsStage == 5) && (flatDays == -1 || flatDays >= randInt(100) + 300) &&
           randInt(4) + 6 >= x.age && randInt(50) == 0;
}

// A legend that has given up jumping keeps to the flat.
bool legendRetiredFromJumping(const horse& h) { return h.legendData && h.legendData->lacksJumpsStart(); }

// Rows of the stage table: 'P' passes, 'x' refuses, '*' a note decides; stages 0..7.
const char* stageRow(int type, int kind) {
    // The position in the string is the jumps stage, so each row needs exactly eight characters.
    // For a maiden, "xxPPxxxx" lets stages 2 and 3 run over hurdles, while the fences row lets in
    // 4 and 5. A type without a row gives null, which jumpsStageTest takes as a pass.
    const bool fences = kind == kKindFences;
    if (type == racingRules::kMaiden) return fences ? "xxxxPPxx" : "xxPPxxxx";
    if (type >= racingRules::kFirstRatedHandicap && type <= racingRules::kLastRatedHandicap)
        return fences ? "xxx*xPxx" : "xxxPx*xx";
    if (type == racingRules::kListed || type == racingRules::kConditions ||
        (type >= racingRules::kGroup3 && type <= racingRules::kGroup1) ||
        (type >= racingRules::kGroup3Handicap && type <= racingRules::kListedHandicap))
        return "PPxPPPPx";
    if (type == racingRules::kClaimer || type == racingRules::kSeller) return "xxxPxPPx";
    if (type == racingRules::kNovice || type == racingRules::kNoviceHandicap) return fences ? "xxxxPxxx" : "xx*xxxxx";
    if (type == racingRules::kJuvenile || type == racingRules::kJuvenileHandicap) return fences ? "xxxxxxxx" : "xx*xxxxx";
    if (type == racingRules::kBumper) return "x*xxxxxx";
    if (type == racingRules::kHunterChase) return fences ? "xxxxxPxP" : "xxxxxxxx";
    return nullptr;
}

bool stageNote(entryContext& x, int stage) {
    // Reached only for a '*' cell: stage 1 in bumpers, stage 3 in handicaps over fences, stage 5
    // in handicaps over hurdles, and stage 2 in novice and juvenile races over hurdles. A new '*'
    // without a matching branch here falls through to the final refusal.
    const horseAttributes& a = x.h.attributes;
    const horseCareer& c = x.h.career;
    const bool fences = x.kind == kKindFences;
    if (x.type == racingRules::kBumper) return x.age >= 3 && c.jumpsPath != 4;
    if (x.type >= racingRules::kFirstRatedHandicap && x.type <= racingRules::kLastRatedHandicap) {
        if (fences) {
            // A hurdler tried over fences in a handicap.
            if (!(x.age > randInt(2) + 5 && c.rating[kKindHurdles] != kUnrated && a.fenceExperience > 0 &&
                  !legendRetiredFromJumping(x.h)))
                return false;
            // A horse that prefers fences needs just one draw. Any other must also have a hurdles
            // rating of no more than about 120 to 139 and win a much longer draw.
            if (a.prefersFences != 0) return randInt(3) == 0;
            return c.rating[kKindHurdles] <= randInt(20) + 120 && randInt(60) == 0;
        }
        // A chaser back over hurdles.
        if (a.prefersFences == 0) return randInt(3) != 0;
        const int r1 = c.rating[kKindFences];
        return r1 > 0 && r1 <= randInt(20) + 100 && randInt(10) == 0;
    }
    if (stage == 2 && (x.type == racingRules::kNovice || x.type == racingRules::kNoviceHandicap))
        return c.jumpsPath == 5 || a.pastJuvenile != 0 ||
               (x.feature && (x.age == 4 || x.age == 5) && x.h.bestTrip(kKindHurdles) >= 20);
    if (stage == 2 && (x.type == racingRules::kJuvenile || x.type == racingRules::kJuvenileHandicap))
        return a.pastJuvenile == 0;
    return false;
}

bool jumpsStageTest(entryContext& x) {
    const int stage = x.h.career.jumpsStage;
    if (x.kind == kKindFlat) return !(x.h.career.jumpsPath == 5 || stage == 1);
    if (stage == 7 && x.type != racingRules::kHunterChase) return false;
    const char* row = stageRow(x.type, x.kind);
    // The range check must come before the row is indexed, since a stage outside 0 to 7 would read
    // beyond the string. Such a stage passes, just as a race type without a row does.
    if (row == nullptr || stage < 0 || stage > 7) return true;
    const char cell = row[stage];
    if (cell == 'P') return true;
    if (cell == 'x') return false;
    return stageNote(x, stage);
}

// ---- age tests --------------------------------------------------------------------------------

bool twoYearOldGroupTest(entryContext& x) {
    // A two-year-old may not drop below the level of its best group win. After a level 2 win it is
    // refused at level 3 and in races of no group level, but may still run at levels 1 and 2.
    const int g = gRules.groupLevel(x.type);
    const int w1 = groupWinsAt(x.h, 1, x.code);
    const int w2 = groupWinsAt(x.h, 2, x.code);
    const int w3 = groupWinsAt(x.h, 3, x.code);
    if (g == 0) return w1 + w2 + w3 == 0;
    if (g == 2) return w1 == 0;
    if (g == 3) return w1 + w2 == 0;
    return true;
}

bool groupWinnerTest(entryContext& x) {
    const int g = gRules.groupLevel(x.type);
    if (g == 1) return true;
    // Age, or an absence of over 500 days from about seven years on, lifts the bar on dropping in
    // class. Below that, a level 1 winner is held to level 1 races. Unlike in the two-year-old
    // test, a level 2 winner is barred from level 3 only and may run in races of no group level.
    const int limit = x.jumps ? 11 + randInt(3) : 8 + randInt(3);
    if (x.age >= limit) return true;
    if (x.daysSinceRun > 500 && x.age >= randInt(2) + 7) return true;
    const bool g1 = groupWinsAt(x.h, 1, x.code) > 0;
    const bool g2 = groupWinsAt(x.h, 2, x.code) > 0;
    if ((g == 2 || g == 0) && g1) return false;
    if (g == 3 && (g1 || g2)) return false;
    return true;
}

// ---- readiness --------------------------------------------------------------------------------

bool readiness(entryContext& x) {
    const horseCareer& c = x.h.career;
    const horseAttributes& a = x.h.attributes;
    const int flat = c.rating[kKindFlat];
    if (!x.jumps) {
        if (x.age >= 7) {
            // An older horse that is better over jumps loses half the difference: rated 60 on the
            // flat and 90 over hurdles, it gives up 15 points.
            const int top = std::max(c.rating[kKindFences], c.rating[kKindHurdles]);
            if (flat < top) x.score() -= (top - flat) / 2;
        }
        return !(x.age > 10 && flat < 80 && !x.flagB());
    }
    // The cap on the flat rating of a young horse sent jumping is 95, 105 with one flag and 115
    // with both, which keeps good young flat horses out of jumps races.
    const int limit = 115 - (x.flagA() ? 0 : 10) - (x.flagB() ? 0 : 10);
    const bool young = x.age <= 4 && c.jumpsPath != 4 && c.jumpsPath != 5;
    if (c.daysSinceRun[kCodeJumps] == -1) {
        if (flat > (x.flagB() ? 130 : 110)) return false;
        if (young && flat >= limit) return false;
    } else if (young && flat >= limit) {
        randInt(10);
        return false;
    }
    if (x.type != racingRules::kBumper) {
        if (x.kind == kKindFences) {
            // A young horse meets this draw before its liking for fences is looked at, so even one
            // that prefers fences seldom gets past without flagB.
            if (young && randInt(x.flagB() ? 5 : 50) != 0) return false;
            if (a.prefersFences == 0) {
                if (legendRetiredFromJumping(x.h)) return false;
                if (c.jumpsStage <= 3) {
                    if (x.flagA()) {
                        if (randInt(6) != 0) return false;
                    } else if (x.flagB()) {
                        if (randInt(2) != 0) return false;
                    } else if (randInt(12) != 0) {
                        return false;
                    }
                }
                // The cost of running over the kind of obstacle the horse does not prefer; the
                // hurdles branch takes the same 20 points.
                x.score() -= 20;
            }
        } else if (x.kind == kKindHurdles && a.prefersFences != 0) {
            if (x.h.fellLastTime() && randInt(3) == 0) return false;
            if (c.jumpsStage >= 4) {
                if (x.age > 4) {
                    if (x.flagA()) {
                        if (randInt(5) != 0) return false;
                    } else if (x.flagB()) {
                        if (randInt(2) != 0) return false;
                    } else if (randInt(16) != 0) {
                        return false;
                    }
                } else if (x.flagA() || x.flagB()) {
                    if (randInt(3) != 0) return false;
                    x.score() -= 20;
                    x.score() += 70 - flat;
                    return true;
                } else if (randInt(2) != 0) {
                    return false;
                }
                x.score() -= 20;
            }
        }
    }
    // The weaker the horse is on the flat, the keener the trainer is to send it jumping: a flat
    // rating of 50 adds 20 and one of 90 takes 20 away. Bumpers skip the obstacle block above but
    // still get this change.
    x.score() += 70 - flat;
    return true;
}

// ---- maiden, novice and juvenile races --------------------------------------------------------

// Days of the season left after the race day, and the season's length.
void seasonLeft(int raceDay, int& left, int& length) {
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    // Both end days count, and a season may run over the turn of the year. From day 300 to day 100
    // in a 365-day year it lasts 100 + 365 - 300 + 1 = 166 days, and a race day with season index
    // 0 leaves 165.
    length = end >= start ? end - start + 1 : end + gWorld.daysInYear() - start + 1;
    left = length - gRules.seasonDayIndex(raceDay) - 1;
}

bool maidenTest(entryContext& x) {
    // The maiden status is kept per code, so a winner on the flat can still count as a maiden over
    // jumps.
    if (x.h.results.maiden[x.code] == 0) return false;
    const int figs = x.figures;
    const int ageCode = x.race.ageCode;
    if (x.h.entryCount() > 0) {
        x.score() -= 20;
        if (!x.flagA()) {
            int left = 0, length = 0;
            seasonLeft(x.raceDay, left, length);
            // Refuses once less than a third of the season is left. In a 200-day season 66 days
            // left give 198 and refuse, while 67 give 201 and go on.
            if ((ageCode == 1 || ageCode == 2 || ageCode == 5) && left * 3 < length) return false;
            if (randInt(2) != 0 && figs > randInt(3) + 4) return false;
        }
    } else if (!x.flagA()) {
        if (randInt(2) != 0 && figs > randInt(3) + 4) return false;
    }
    // Earlier runs cost 4 points each and a further 30 once there is at least one, so three
    // figures cost 42 in total, provided that the draw in between does not refuse.
    x.score() -= 4 * figs;
    if (figs > 0) {
        if (randInt(x.flagA() ? 4 : 2) == 0) return false;
        x.score() -= 30;
    }
    if (x.h.isUnraced() && x.rating == kUnrated) x.score() += 40;
    // The older the horse, the longer the odds: the draw is over 4 at age 6 and over 12 at age 10.
    // The age check comes first and keeps the argument of randInt at 4 or more.
    if (x.kind == kKindFlat && x.h.career.rating[kKindFlat] != kUnrated && x.age > 5 && randInt(2 * x.age - 8) != 0)
        return false;
    // At levels 1 and 2 a place is enough to rule the horse out of maidens; at level 3 only a win
    // does, and a place merely costs points.
    for (int level = 1; level <= 2; ++level)
        if (groupWinsAt(x.h, level, x.code) > 0 || groupPlacesAt(x.h, level, x.code) > 0) return false;
    if (groupWinsAt(x.h, 3, x.code) > 0) return false;
    if (groupPlacesAt(x.h, 3, x.code) > 0) x.score() -= 12;
    int runs = 0, places = 0, wins = 0;
    x.h.listedRecord(runs, places, wins, x.code);
    if (wins > 0) x.score() -= 20;
    else if (places > 0) x.score() -= 10;
    // Stops the penalties from piling up below zero, so that a later bonus still shows. After a
    // total of -40, the 15 points for a matching trip give 15 instead of -25.
    x.score() = std::max(0, x.score());
    return true;
}

// The may-run test of novice and juvenile races: fences need the novice-chase permission;
// over hurdles an AI horse runs in juvenile races until it is past the juvenile stage and in
// novice races only from then on.
bool mayRunInNoviceRace(entryContext& x) {
    if (x.kind == kKindFences) return x.h.career.noviceFences != 0;
    if (x.kind != kKindHurdles) return false;
    if (x.h.hasPlayerTrainer()) return true;
    const bool past = x.h.attributes.pastJuvenile != 0;
    if (x.type == racingRules::kJuvenile || x.type == racingRules::kJuvenileHandicap) return !past;
    return past || x.h.career.jumpsPath == 5;
}

bool noviceJuvenileTest(entryContext& x) {
    if (!mayRunInNoviceRace(x)) return false;
    const bool juvenile = x.type == racingRules::kJuvenile || x.type == racingRules::kJuvenileHandicap;
    if (juvenile && x.h.career.jumpsStage == 1) {
        const int n = x.figures;
        if (n == 1 && randInt(40) != 0) return false;
        if (n >= 2 && randInt(std::max(1, 20 - 2 * n)) != 0) return false;
    }
    const bool featureType = x.type == racingRules::kNovice || x.type == racingRules::kJuvenile;
    if (featureType && x.feature) {
        // A rating floor for the feature novice and juvenile races; flagB lowers it by 15. The
        // value of extra decides how an unrated horse fares: from 9 to 12 it is let through, at 1
        // or 2 it loses 50 points, and otherwise kUnrated is compared with the floor like any
        // rating.
        int f = randInt(5) + (juvenile ? (x.flagA() ? 115 : 125) : (x.flagA() ? 100 : 110));
        if (x.flagB()) f -= 15;
        const int extra = x.r.extra;
        if (extra >= 9 && extra <= 12) {
            if (x.rating != kUnrated && x.rating < f) return false;
        } else if (extra == 1 || extra == 2) {
            if (x.rating == kUnrated) x.score() -= 50;
            else if (x.rating < f) return false;
        } else if (x.rating < f) {
            return false;
        }
        x.score() += x.rating / 8 + 20;
        return true;
    }
    // Outside the branch above the rating meets a cap instead of a floor, so the better horses are
    // kept out. A feature juvenile handicap with flagA and a draw of 0 allows up to 105 + 20 + 10
    // = 135.
    int limit = randInt(4) + (featureType ? 125 : 105);
    if (x.feature) limit += juvenile ? 20 : 10;
    if (x.flagA()) limit += 10;
    if (x.flagB()) limit += 10;
    if (x.rating > limit) return false;
    x.score() += 20;
    return true;
}

// ---- foreign horses, spacing and going --------------------------------------------------------

bool foreignTest(entryContext& x) {
    const bool foreign = x.h.region != gGame.homeRegion;
    if (x.r.raceRegion != 0) {
        // For a race restricted to a region, a home horse without flagB must be in ability band 3,
        // have a ceiling band other than 1 and show no negative form. A foreign horse skips this
        // and gains 18, or 68 if the race is for its own region.
        if (!foreign && !x.flagB()) {
            if (x.h.abilityBand(false) != 3 || x.h.ceilingBand() == 1 || x.h.formScore(x.jumps) < 0) return false;
        }
        if (foreign) {
            x.score() += 18;
            if (x.h.region == x.r.raceRegion) x.score() += 50;
        }
        return true;
    }
    if (!foreign) return true;
    // For an unrestricted race a foreign horse comes only for a feature that is not a rated
    // handicap, and pays 35 points, sometimes 15, unless flagB is set.
    if (!(x.feature && !gRules.isRatedHandicap(x.type))) return false;
    if (!x.flagB()) x.score() -= randInt(10) == 0 ? 15 : 35;
    return true;
}

bool spacingTest(entryContext& x) {
    if (x.h.entryCount() == 0) return true;
    if (x.h.findEntry(x.r.windowDay) != 0) return false;
    int lastDay = 0, lastRace = 0, lastMeeting = 0;
    x.h.lastEntry(lastDay, lastRace, lastMeeting);
    int gap = -x.h.daysToLastEntry(x.raceDay);
    if (gap == 0) return false;
    // Every negative gap is folded into -1, which from here on means that there is no usable gap
    // to the latest entry. Since a race that is not a feature leaves just below in that case, the
    // rest of the method meets -1 only for feature races.
    if (gap < 0) gap = -1;
    const int h = x.jumps ? 2 : 1;
    if (!x.feature && gap == -1) {
        x.score() += 10;
        return true;
    }
    bool toCheck = false;
    if (!x.flagB()) {
        const int g = gRules.groupLevel(x.type);
        // The smallest gap shrinks with the group level: without flagA it is 20 days at level 1,
        // 14 at level 3 and 11 for other races. Jumps stretch it by 1.3 and cut the fraction, so
        // 11 becomes 14, before the draw is added.
        int minimum = g != 0 ? 19 - 3 * g + (x.flagA() ? 0 : 4) : (x.flagA() ? 7 : 11);
        if (x.jumps) minimum = static_cast<int>(static_cast<float>(minimum) * 1.3f);
        minimum += randInt(3);
        if (gap != -1 && gap < minimum) return false;
        toCheck = !x.feature;
    }
    if (!toCheck) {
        // Only feature races and requests with flagB get this shortcut; others still have to pass
        // the gap checks below.
        if (x.r.priorPass != 0) {
            x.score() += 30;
            return true;
        }
        if (x.flagB() && gap != -1 && gap < (randInt(8) + 3) * h) {
            // The latest entry decides: its race must still be open, and the new race must be
            // of a better kind below the claimers.
            const raceEntryWindow* window = trainer::entryWindow();
            const int row = gRules.daysFromToday(lastDay);
            const bool open = window == nullptr || !window->raceClosed(row, lastMeeting, lastRace);
            const int entered = window != nullptr ? window->raceType(row, lastMeeting, lastRace) : 0;
            return open && x.type < racingRules::kClaimer &&
                   (x.type > entered || entered >= racingRules::kClaimer);
        }
    }
    int effective = gap;
    const bool realGap = gap != -1;
    if (!realGap) {
        const int ds = x.h.daysSinceLastRun();
        if (ds == -1) return true;
        // Without a usable gap the rest is counted from the last run to the race: 10 days since
        // the run and a race 5 days ahead make 15. A horse that has not run needs no such check.
        effective = ds + x.r.windowDay;
    }
    // The required rest is doubled for jumps and halved by each flag, with fractions cut. Over
    // jumps a draw of 4 gives 18 days, 9 with one flag and 4 with both.
    int m = (randInt(5) + 5) * h;
    if (x.flagA()) m /= 2;
    if (x.flagB()) m /= 2;
    if (effective < m) return false;
    if (!x.feature) {
        if (effective <= (randInt(10) + 1) * h) return false;
    } else {
        if (effective <= (randInt(3) + 2) * h && randInt(30) != 0) return false;
        if (effective <= h) return false;
    }
    if (realGap && x.jumps) {
        const int windowDays = x.r.windowDay;
        const int entries = std::max(1, x.h.entryCount());
        // Penalises a jumper with many entries in a short window. With windowDay 12 and 6 entries
        // the quotient is 2 and the change is 8 - 50 = -42; with 13 entries it is 0 and the full
        // 50 is lost.
        if (windowDays > 9 && windowDays / entries <= 2) x.score() += 4 * (windowDays / entries) - 50;
    }
    // Short rest costs a point a day below 30 on the flat and two over jumps, so 20 days cost 10
    // or 20 points.
    if (effective <= 30) x.score() -= (30 - effective) * h;
    return true;
}

bool goingTest(entryContext& x) {
    const racecourse* where = x.layout != nullptr ? x.layout : x.course;
    if (where == nullptr || !where->isDirt()) return true;
    const horseAttributes& a = x.h.attributes;
    if (a.prefGoingDirt != 0) x.score() += 20;
    // These horses are kept off dirt according to how many flat runs they have had. flagB raises
    // the bar to 8 figures and makes refusal less likely; flagA without flagB skips the check.
    if (a.unusualBehaviour == 1) {
        const int flatFigs = figuresIn(x.h.career.flatForm);
        if (x.flagB()) {
            if (flatFigs >= 8 && randInt(2) != 0) return false;
        } else if (!x.flagA()) {
            if (flatFigs >= randInt(3) + 4 && randInt(50) != 0) return false;
        }
    }
    return true;
}

// ---- trip and course --------------------------------------------------------------------------

bool tripTest(entryContext& x) {
    const float d = x.race.distance;
    const int whole = static_cast<int>(d);
    // t is the mismatch the trainer will accept and is built up step by step, longer races
    // allowing more. Distance 9 starts at 1. Over jumps, 24 gives 4 + 1 = 5 and 32 gives 5 + 2 =
    // 7.
    int t = static_cast<int>((d - 4.0f) / 5.0f);
    if (x.jumps) {
        if (d >= 24.0f) t += 1;
        if (d >= 32.0f) t += 1;
    }
    if (x.type == racingRules::kBumper) t += x.feature ? 6 : 20;
    if (x.race.definition == 0 && x.type >= racingRules::kNovice && x.type <= racingRules::kJuvenileHandicap) t += 3;
    t += x.h.tripTolerance(x.kind, d);
    if (x.age == 2) {
        // Extra leeway for two-year-olds that falls from 3 to 0 as extra rises to 9, and is halved
        // for features. With extra at 4, m is 2: the full 2 is added up to distance 5, and about 1
        // at distances 6 to 8.
        int m = 3 - std::min(x.r.extra / 3, 3);
        if (x.feature) m /= 2;
        if (whole <= 5) t += m;
        else if (whole == 6) t = static_cast<int>(static_cast<float>(t) + 0.7f * static_cast<float>(m));
        else if (whole == 7 || whole == 8) t += static_cast<int>(0.5f * static_cast<float>(m));
        if (x.type == racingRules::kMaiden) t += 1;
    }
    const int specialism = x.h.attributes.distSpecific;
    if (specialism <= 2 && d >= 8.0f) t += 1;
    if (specialism > 7) t -= 1;
    // Grows slowly with distance: 1 at distance 7 and 2 at 16. flagB grants it at any distance,
    // flagA only from 7 upwards, and both flags add it twice.
    const int bonus = static_cast<int>((d - 5.0f) / 10.0f) + 1;
    if (x.flagA() && d >= 7.0f) t += bonus;
    if (x.flagB()) t += bonus;
    if (x.h.isUnraced())
        t += x.race.definition != 0 ? static_cast<int>((d - 5.0f) / 6.0f) : static_cast<int>((d - 5.0f) / 5.0f) + 1;
    const int best = x.h.bestTrip(x.kind);
    if (d < 11.0f || best <= 10) {
        // Scales the tolerance down for short races and for horses best at short trips. At
        // distance 6 with a best trip of 8 the factor is 1 - 0.08 * 5 = 0.6, so a tolerance of 4
        // becomes 2. It must follow the additions above, which would otherwise escape the scaling.
        const float shorter = std::min(d, static_cast<float>(best));
        t = static_cast<int>(static_cast<float>(t) * (1.0f - 0.08f * (11.0f - shorter)));
    }
    const int mismatch = x.h.tripMismatch(d, x.kind, true, false);
    if (mismatch > t) return false;
    // Each unit of mismatch within the tolerance still costs 5 points, or 10 when the yard already
    // knows the horse's trip and flagA is not set.
    x.score() -= 5 * mismatch * (x.tripKnown && !x.flagA() ? 2 : 1);
    if (best == whole) x.score() += 15;
    return true;
}

bool courseTest(entryContext& x) {
    const int special = x.h.attributes.courseSpecialist;
    if (special != 0 && x.course != nullptr && courseByWorldId(special) == x.course) x.score() += 20;
    const racecourse* where = x.layout != nullptr ? x.layout : x.course;
    if (where == nullptr) return true;
    const int hand = x.h.attributes.trackHand;
    const bool against = (hand == 2 && where->direction == 0) || (hand == 1 && where->direction == 1);
    if (!against) return true;
    // The 50 points go before the draw, so a horse that gets through on a course running against
    // its preferred hand still carries the loss.
    x.score() -= 50;
    return randInt(3) == 0;
}

// ---- feature races ----------------------------------------------------------------------------

void featureHandicapBonus(entryContext& x) {
    int runs = 0, places = 0, wins = 0;
    x.h.featureHandicapRecord(runs, places, wins, x.code);
    if (wins > 0 || places > 0) {
        // With a win or place on record but fewer than four runs there is no bonus at all, and the
        // listed and group results below are not consulted either.
        if (runs < 4) return;
        // The strike rate uses whole division: 7 runs with 2 wins give 3 and earn 14 points, 8
        // runs with 2 wins give 4 and earn 8.
        if (wins > 0) x.score() += runs / wins <= 3 ? 14 : 8;
        else x.score() += runs / places < 3 ? 14 : 8;
        return;
    }
    int lr = 0, lp = 0, lw = 0;
    x.h.listedRecord(lr, lp, lw, x.code);
    if (lw > 0) x.score() += 12;
    else if (lp > 0) x.score() += 10;
    else if (groupWinsAt(x.h, 3, x.code) > 0) x.score() += 9;
    else if (groupPlacesAt(x.h, 2, x.code) > 0) x.score() += 4;
    else if (groupPlacesAt(x.h, 3, x.code) > 0) x.score() += 8;
}

// Falls from 80 for type 2 to 20 for type 8, and is 0 for other types. Callers subtract it from
// rating thresholds, so the lower types demand less.
int handicapOffset(int type) { return type >= 2 && type <= 8 ? 100 - 10 * type : 0; }

bool bandTest(entryContext& x, bool foreign, bool flagA) {
    const int c = handicapOffset(x.type);
    // A horse with good past results is kept out of handicaps unless it is clearly out of form: at
    // least six runs, nothing better than a 4 in its last four figures and a rating under the
    // scaled limit. Letters and zeros count as 10 and so look like poor form.
    const bool outOfForm = x.figures >= 6 && x.best4 > 3 && x.rating < x.level(95 - c);
    for (int level = 1; level <= 2; ++level) {
        const bool hit = groupWinsAt(x.h, level, x.code) > 0 || (!flagA && groupPlacesAt(x.h, level, x.code) > 0);
        if (hit && !outOfForm) return false;
    }
    if (groupWinsAt(x.h, 3, x.code) > 0 && !flagA && !outOfForm) return false;
    if (x.h.listedWins(x.code) > 0) x.score() -= 4;
    int runs = 0, places = 0, wins = 0;
    x.h.featureHandicapRecord(runs, places, wins, x.code);
    if (wins > 0) x.score() += 16;
    else if (places > 0) x.score() += 10;
    else if (runs > 0) x.score() -= 4;
    if (x.h.isLowRated(x.kind)) x.score() -= 14;
    if (x.h.formScore(x.jumps) <= -16 - c / 5) return false;
    // The horse must be close enough to the race's limit to be worth running. With a limit of 100
    // and a draw of 0 it needs 72, or 58 with flagA; a foreign horse with flagA needs three
    // quarters of that, 43.
    int threshold = gRules.handicapRatingLimit(x.type) - (flagA ? randInt(12) + 42 : randInt(12) + 28);
    if (foreign) threshold = threshold * 3 / 4;
    return x.rating >= threshold;
}

bool groupRecordTest(entryContext& x, bool flagA) {
    const int g = gRules.groupLevel(x.type);
    const bool fences = x.kind == kKindFences;
    // The rating window for level 1 races, narrowed or lowered below for other levels. On the
    // flat, level 3 gives 90 to 120, and a distance of 16 or more widens that to 80 to 125.
    // Hurdles share the flat base figures, and flagB waives the window altogether.
    int low = fences ? 120 : 100;
    int high = fences ? 180 : 140;
    if (x.flagB()) {
        low -= 20;
    } else {
        if (g == 2) {
            low = fences ? 110 : 95;
            high -= 10;
        } else if (g == 3) {
            low = fences ? 100 : 90;
            high -= 20;
        }
        if (!x.jumps && x.race.distance >= 16.0f) {
            low -= 10;
            high += 5;
        }
    }
    if (flagA) {
        high += 8;
        low -= fences ? 13 : 8;
    }
    if (!x.flagB() && (x.rating < low || x.rating > high)) return false;

    int lr = 0, lp = 0, lw = 0;
    x.h.listedRecord(lr, lp, lw, x.code);
    const int record = x.h.recordScore();
    int points = 0;
    struct bonus {
        int level, win, place;
    };
    // The first matching row decides and a win is looked at before a place, so the order of the
    // table matters. For a level 1 race, a horse placed at level 2 and a winner at level 3 gets 6
    // points, not 5.
    auto firstLevelBonus = [&](std::initializer_list<bonus> table, int listedWin, int listedPlace) {
        for (const bonus& b : table) {
            if (groupWinsAt(x.h, b.level, x.code) > 0) return b.win;
            if (groupPlacesAt(x.h, b.level, x.code) > 0) return b.place;
        }
        if (lw > 0) return listedWin;
        if (lp > 0) return listedPlace;
        return 0;
    };
    if (g == 1) points = record + firstLevelBonus({{1, 15, 9}, {2, 10, 6}, {3, 5, 3}}, 6, 4);
    else if (g == 2) points = record * 3 / 4 + firstLevelBonus({{1, 10, 4}, {2, 5, 2}, {3, 10, 4}}, 7, 5);
    else points = record / 2 + firstLevelBonus({{2, 4, 2}, {3, 8, 4}}, 10, 8);
    // Each step of eagerness forgives worse form: the floor goes from -16 to -21 to -26, and the
    // rating that excuses bad form falls from level(90) to level(75) to level(60).
    const int gg = x.flagB() ? 2 : (flagA ? 1 : 0);
    if (x.h.formScore(x.jumps) < -16 - 5 * gg && x.rating < x.level(90 - 15 * gg)) return false;
    x.score() += points;
    return true;
}

bool listedTest(entryContext& x) {
    const bool obstacles = x.kind != kKindFlat;
    int low = randInt(5) + (obstacles ? 95 : 80);
    int high = randInt(3) + (obstacles ? 140 : 98);
    if (x.flagA()) {
        if (x.flagB()) {
            low -= 15;
            high += 10;
        } else {
            low -= 5;
            high += 5;
        }
    }
    if (x.rating < low || x.rating > high) return false;
    // Favours horses near the top of the window: with high at 98 a rating of 98 adds 50 and one of
    // 90 adds 42.
    x.score() += 50 + x.rating - high;
    return true;
}

bool conditionsTest(entryContext& x) {
    int low = randInt(4) + (x.jumps ? 90 : 70);
    int high = randInt(3) + (x.jumps ? 130 : 90);
    if (x.flagA()) {
        if (x.flagB()) {
            low -= 30;
            high += 8;
        } else {
            low -= 10;
        }
    }
    if (x.rating == kUnrated) {
        // An unrated horse needs a lucky draw through tier 3 or flagB, and gains no points from
        // it. It has to be dealt with before the window, where kUnrated would be compared as if it
        // were a rating.
        if (x.h.attributes.tier == 3 && randInt(5) == 0) return true;
        if (x.flagB() && randInt(2) == 0) return true;
        return false;
    }
    if (x.rating < low || x.rating > high) return false;
    x.score() += 70 + x.rating - high;
    return true;
}

bool featureRaceTest(entryContext& x) {
    // A horse this highly rated is normally kept out of features that have no group or group
    // handicap level. A draw, flagB or, over jumps, an age of 4 or less makes the exception.
    const int topRated = x.jumps ? randInt(5) + 158 : 113 + randInt(5);
    const bool groupKind = gRules.groupLevel(x.type) != 0 || gRules.groupHandicapLevel(x.type) != 0;
    if (x.rating >= topRated && !groupKind && !(randInt(6) == 0 || x.flagB() || (x.jumps && x.age <= 4)))
        return false;
    int w = x.flagA() ? 1 : 2;
    bool flagA = x.flagA();
    bool foreign = x.h.region != gGame.homeRegion;
    // A visitor to a race abroad counts as at home for the group tests.
    if (foreign && x.r.raceRegion != 0) {
        // The changed flag is a local copy handed to bandTest and groupRecordTest. listedTest and
        // conditionsTest read the request instead and do not see it.
        foreign = false;
        w = 0;
        flagA = true;
    }
    if (x.qualityView == 1 && !x.flagB() && gRules.isRatedHandicap(x.type) && x.type > 8) return false;
    if (x.qualityView == 3) x.score() += 10;
    if (x.rating == kUnrated) x.score() -= 25;
    else if (!gRules.isHandicap(x.type)) x.score() -= (x.level(85) - x.rating) * w;
    if (x.figures > 7 && x.best4 > 4 && x.age > randInt(2) + 5) {
        const int c = handicapOffset(x.type);
        if (x.rating < x.level(85)) {
            if (x.rating < x.level(75 - c)) return false;
            x.score() += x.rating - x.level(85 - c);
        }
    }
    if (gRules.isHandicap(x.type)) {
        if (!bandTest(x, foreign, flagA)) return false;
    } else if (gRules.groupLevel(x.type) != 0) {
        if (!groupRecordTest(x, flagA)) return false;
    } else if (x.type == racingRules::kListed) {
        featureHandicapBonus(x);
        if (!listedTest(x)) return false;
    } else if (x.type == racingRules::kConditions) {
        featureHandicapBonus(x);
        if (!conditionsTest(x)) return false;
    }
    if (x.h.formScore(x.jumps) < (flagA ? -24 : -16) && x.rating < x.level(95)) return false;
    if (x.figures == 0) {
        // A horse with no figures in this code pays 10, 30 or 50 points depending on the age code.
        // The jumps codes for the two lighter charges sit one above the flat ones.
        const int a = x.race.ageCode;
        if (x.jumps) x.score() -= (a == 3 || a == 6) ? 30 : a == 2 ? 10 : 50;
        else x.score() -= (a == 2 || a == 5) ? 30 : a == 1 ? 10 : 50;
    }
    return true;
}

// ---- the other races --------------------------------------------------------------------------

bool upperBandTest(entryContext& x) {
    if (!(x.daysSinceRun < randInt(20) + 80)) return true;
    const bool outOfForm = x.figures >= 6 && x.best4 > 3 && x.rating < x.level(95);
    const bool ran = x.daysSinceRun != -1;
    // Points are gathered here and added to the score only at the end, so a refusal on the way
    // leaves the score as it was.
    int points = ran ? 0 : 20;
    if (!x.flagA()) {
        int runs = 0, places = 0, wins = 0;
        x.h.featureGroupRecord(runs, places, wins, x.code);
        if (wins > 0) {
            if (!outOfForm) return false;
            points = ran ? -8 : 12;
        }
        if (x.qualityView == 3 && randInt(2) != 0) return false;
    }
    for (int level = 1; level <= 2; ++level) {
        const bool hit = groupWinsAt(x.h, level, x.code) > 0 || (!x.flagA() && groupPlacesAt(x.h, level, x.code) > 0);
        if (!hit) continue;
        if (!outOfForm) return false;
        if (x.best4 < 6) points -= 12;
    }
    if (groupWinsAt(x.h, 3, x.code) > 0 || groupPlacesAt(x.h, 3, x.code) > 0) {
        if (outOfForm) {
            points -= 10;
        } else {
            if (randInt(3) != 0) return false;
            points -= 20;
        }
    }
    int lr = 0, lp = 0, lw = 0;
    x.h.listedRecord(lr, lp, lw, x.code);
    if ((lw > 0 || lp > 0) && !outOfForm) points -= 10;
    x.score() += points;
    return true;
}

bool claimerTest(entryContext& x) {
    if (x.h.attributes.tier == 3) return false;
    if (x.daysSinceRun == -1) return true;
    // A cap on the rating that rises with absence. On the flat, a draw of 0 starts at 55; 400 days
    // off add 10 and 20 to make 85, and from 720 days another 20 are added. Better horses are thus
    // not risked in these races until they have been away for long.
    int limit = 4 * randInt(3) + (x.jumps ? 95 : 55);
    if (x.daysSinceRun >= randInt(20) + 80) {
        limit += 10;
        if (x.daysSinceRun >= 365) limit += 20;
        if (x.daysSinceRun > 719) limit += 20;
    }
    if (x.type == racingRules::kClaimer) limit += gGame.homeRegion == 2 ? 20 : 5;
    if (x.flagA() || x.flagB()) limit += x.jumps ? 10 : 5;
    if (x.age >= randInt(2) + 9) limit += 5;
    if (x.rating > limit) return false;
    const bool rated = x.rating != kUnrated;
    if (rated) x.score() += 60 - x.rating;
    // Unless the yard's view of the horse is 1, only flagA lets it run here. The points already
    // added above stay in the score.
    if (x.qualityView != 1) return x.flagA();
    const char* form = x.h.formFigures(x.jumps);
    const int n = figuresIn(form);
    // Each '0' among the last two figures adds 15. The max keeps the start index at 0 for a horse
    // with fewer than two figures.
    for (int i = std::max(0, n - 2); i < n; ++i)
        if (form[i] == '0') x.score() += 15;
    // This comes on top of the earlier change for the rating: on the flat a rating of 50 gives 10
    // and then 20, 30 in all.
    if (rated) x.score() += x.jumps ? 90 - x.rating : 70 - x.h.career.rating[kKindFlat];
    return n > 0 || (x.h.formScore(x.jumps) < -7 && x.rating < x.level(85)) || x.flagA();
}

bool lowGradeTest(entryContext& x) {
    if (!(x.daysSinceRun < randInt(20) + 100)) return true;
    const bool outOfForm = x.figures >= 7 && x.best4 > 4 && x.rating < x.level(95);
    // A horse with a view of 3 is held back from low-grade races unless it is out of form and wins
    // the draw, or has not yet run in this code.
    if (x.qualityView == 3 && !(outOfForm && randInt(2) == 0) && x.daysSinceRun != -1) return false;
    int runs = 0, places = 0, wins = 0;
    x.h.featureGroupRecord(runs, places, wins, x.code);
    if (wins > 0 || places > 0) {
        if (outOfForm && !x.flagA()) return false;
        x.score() -= x.flagA() ? 12 : 8;
    }
    for (int level = 1; level <= 2; ++level)
        if (groupWinsAt(x.h, level, x.code) > 0 || (!x.flagA() && groupPlacesAt(x.h, level, x.code) > 0)) return false;
    if (groupWinsAt(x.h, 3, x.code) > 0 || groupPlacesAt(x.h, 3, x.code) > 0) x.score() -= 12;
    int lr = 0, lp = 0, lw = 0;
    x.h.listedRecord(lr, lp, lw, x.code);
    if (lw > 0 || lp > 0) x.score() -= 10;
    if (x.type == racingRules::kClaimer) {
        if (x.h.formScore(x.jumps) > 0) return false;
        if (x.rating > x.level(85) && !x.flagA()) return false;
    }
    return true;
}

// A hunter chaser: a horse that has gone hunter chasing, or one that has jumped fences.
bool hunterQualified(const horse& h) { return h.career.jumpsStage == 7 || h.attributes.fenceExperience > 0; }

bool hunterChaseTest(entryContext& x) {
    if (!hunterQualified(x.h)) return false;
    const int stage = x.h.career.jumpsStage;
    if (stage == 7 && x.rating > randInt(5) + 130) {
        // A refusal with a lasting effect: a hunter chaser rated this high is moved back to stage
        // 5, so in later evaluations jumpsStageTest no longer ties it to hunter chases.
        x.h.setJumpsStage(5);
        return false;
    }
    int limit = x.feature ? 130 : (x.flagA() ? 128 : 125);
    if (x.flagB()) limit += 3;
    const int minAge = x.flagB() ? 6 : 7;
    if (x.rating == kUnrated || x.rating > limit || x.age < minAge) return false;
    // Older horses are preferred. With a minimum age of 7, a ten-year-old gets 30 points, and then
    // 40 more at stage 7 or 20 fewer at another stage.
    x.score() += 10 * (x.age - minAge);
    x.score() += stage == 7 ? 40 : -20;
    return true;
}

// Records the reason and returns the 0 that stands for a refusal. It leaves r.score at whatever
// the tests had reached, so callers should use the returned value.
int refuse(entryRequest& r, int reason) {
    r.reason = reason;
    return 0;
}

}  // namespace

void trainer::setEntryWindow(raceEntryWindow* window) { gEntryWindow = window; }
raceEntryWindow* trainer::entryWindow() { return gEntryWindow; }
void trainer::setEntryEligibility(entryEligibilityFn fn) { gEntryEligibility = fn; }
void trainer::setCustomRaceMode(bool on) { gCustomRaceMode = on; }

// Runs the tests in order and stops at the first refusal, returning 0, or else a score from 1 to
// 130. The request is both input and output: flags, score and reason are overwritten. The tests
// draw random numbers and may change the horse's legend schedule or jumps stage, so repeating a
// call can give another answer.
int trainer::evaluateEntry(entryRequest& request) {
    entryRequest& r = request;
    gc::horse* hp = r.horse;
    r.reason = kReasonConditions;
    if (isPlayer() || hp == nullptr || hp->trainer() == nullptr || r.race == nullptr) return 0;
    gc::horse& h = *hp;
    const raceOffer& race = *r.race;

    entryContext x{*this, r, h, race};
    // The kind is used as an index into the ratings, so it is forced into 0 to 2 before that.
    x.kind = std::clamp(r.kind, 0, 2);
    x.jumps = x.kind != kKindFlat;
    x.code = x.jumps ? kCodeJumps : kCodeFlat;
    x.type = race.raceType;
    x.feature = race.featureRef != 0;
    x.raceDay = gRules.dayAfterToday(r.windowDay);
    // Age is taken on the day of the race, so an entry made ahead of a birthday is judged by the
    // later age.
    x.age = h.ageOnDay(x.raceDay);
    x.rating = h.career.rating[x.kind];
    x.daysSinceRun = h.career.daysSinceRun[x.code];
    x.figures = figuresIn(h.formFigures(x.jumps));
    int length = 0;
    x.best4 = h.bestFigure(length, x.code, 4);
    x.course = courseByWorldId(race.courseId);
    x.layout = x.course != nullptr ? x.course->findLayout(race.subCourse) : nullptr;
    const int courseRegion = x.course != nullptr && x.course->region() != 0 ? x.course->region() : gGame.homeRegion;

    // A long absence makes the trainer keener to find the horse a race.
    if (x.daysSinceRun > randInt(20) + 100) {
        if (r.flagA != 0) r.flagB = 1;
        else r.flagA = 1;
    }
    if (h.legendData && !legendTest(x)) return refuse(r, kReasonLegend);
    if (!jumpsQualification(x)) return refuse(r, kReasonLegend);
    if (!jumpsStageTest(x)) return refuse(r, kReasonJumpsStage);
    if (x.age == 2) {
        if (!twoYearOldGroupTest(x)) return refuse(r, kReasonTwoYearOld);
    } else if (!groupWinnerTest(x)) {
        return refuse(r, kReasonConditions);
    }
    // In the first year, home horses in group races on home courses get both flags, which loosens
    // the later tests. The tests above have already run with the flags as they were.
    if (gRules.groupLevel(x.type) != 0 && gGame.yearNumber == 1 && !h.isForeign() && courseRegion == gGame.homeRegion)
        r.flagA = r.flagB = 1;

    // The race's region: the one it is restricted to, else the course's.
    const int home = gGame.homeRegion;
    const int raceRegion = r.raceRegion != 0 ? r.raceRegion : courseRegion;
    const bool local = h.region == raceRegion;
    if (!local && r.raceRegion != 0 && !x.feature) return refuse(r, kReasonConditions);
    // Reads the score that the caller passed in, so it must stay ahead of the line that replaces
    // it with the starting score. A nonzero score lets horses of that region skip the travel
    // check.
    const bool region4 = r.score != 0 && h.region == kRegionFour;

    if (h.region != home && courseRegion == home && r.noForeignCheck == 0 && !region4) {
        const bool leading = h.region == gWorld.leadingRegion;
        const bool groupOne = x.type == racingRules::kGroup1 || x.type == racingRules::kGroup1Handicap;
        const bool groupTwo = x.type == racingRules::kGroup2 || x.type == racingRules::kGroup2Handicap;
        // Level 1 races are open to visitors from any region; level 2 races only to the leading
        // region, and then just on a rare draw.
        const bool open = groupOne || (leading && groupTwo && randInt(30) == 0);
        if (!open) {
            if (r.bypass == 0) return refuse(r, kReasonTravel);
        } else if (r.bypass == 0) {
            bool refused = false;
            if (!leading) {
                // The age draw and the general draw are joined by "or", so a horse of three or
                // less must win both to travel. Where travel is not allowed that means a 0 out of
                // 1000 and a 0 out of 12. For the leading region the last draw is reversed and
                // refuses only on 0.
                if (!gWorld.travelAllowed(h.region, courseRegion))
                    refused = (x.age <= 3 && randInt(1000) != 0) || randInt(12) != 0;
                else
                    refused = (x.age <= 3 && randInt(600) != 0) || randInt(3) != 0;
            } else {
                refused = (x.age <= 3 && randInt(20) != 0) || randInt(3) == 0;
            }
            if (refused) return refuse(r, kReasonTravel);
        }
    }

    r.score = local ? kLocalStartScore : kVisitorStartScore;

    if (race.ratingCeiling != 0) {
        // The flags allow a rating a little above the ceiling: with a ceiling of 90, flagA and a
        // draw of 0, a horse rated 95 passes and one rated 96 is refused.
        const int ceiling = race.ratingCeiling + (r.flagB != 0 ? 8 : r.flagA != 0 ? 5 : 0);
        if (ceiling + randInt(3) < x.rating) return refuse(r, kReasonConditions);
    }
    if (!gc::horse::ageAllowed(race.ageCode, x.age)) return refuse(r, kReasonConditions);
    const auto& s = race.sexFlags;
    if (!h.sexIn(s[0] != 0, s[1] != 0, s[2] != 0, s[3] != 0, s[4] != 0)) return refuse(r, kReasonConditions);
    if (gEntryEligibility != nullptr && !gEntryEligibility(h, race, r.windowDay, x.code, x.age))
        return refuse(r, kReasonProgramme);
    if (!readiness(x)) return refuse(r, kReasonReadiness);

    if (x.type == racingRules::kMaiden) {
        if (!maidenTest(x)) return refuse(r, kReasonMaiden);
    } else if (x.type >= racingRules::kNovice && x.type <= racingRules::kJuvenileHandicap) {
        if (!noviceJuvenileTest(x)) return refuse(r, kReasonNoviceJuvenile);
    }
    if (x.type == racingRules::kBumper) {
        const bool pass = h.attributes.fenceExperience == 0 &&
                          (x.feature || randInt(5) + (r.flagA != 0 ? 135 : 130) + (r.flagB != 0 ? 5 : 0) >=
                                            h.career.rating[kKindHurdles]);
        if (!pass) return refuse(r, kReasonBumper);
    }
    if (h.attributes.ailmentDays != 0) return refuse(r, kReasonAilment);
    // noForeignCheck also turns off the travel and spacing checks. bypass skips this test and the
    // travel refusals, keeps the spacing test, and later sends a feature race through the ordinary
    // tests.
    if (r.noForeignCheck == 0 && r.bypass == 0 && !foreignTest(x)) return refuse(r, kReasonForeign);
    // Must stay ahead of the handicap and claimer tests, which compare the rating as a plain
    // number.
    if ((gRules.isHandicap(x.type) || x.type == racingRules::kClaimer) && x.rating == kUnrated)
        return refuse(r, kReasonNeedsRating);
    if (r.noForeignCheck == 0 && !spacingTest(x)) return refuse(r, kReasonSpacing);
    if (h.attributes.freshness < kFreshForEntry && r.flagA == 0) return refuse(r, kReasonFreshness);
    if (!goingTest(x)) return refuse(r, kReasonGoing);
    if (x.kind == kKindFlat && h.refusesToRace()) return refuse(r, kReasonRefusal);

    int group = kGroupNone;
    x.yardN = yardIndexOf(&h);
    if (x.yardN == 0) findHorseById(h.id, group);
    if (const yardEntry* e = yardEntryAt(x.yardN)) {
        x.qualityView = e->qualityView;
        x.tripKnown = e->tripKnown != 0;
    }

    // A request with priorPass set skips the trip, course and race-type tests. The bonus comes on
    // top of the 30 points that spacingTest may already have given for the same field.
    if (r.priorPass == 1) {
        r.score += 30;
    } else if (r.priorPass != 0) {
        r.score += 10;
    } else {
        if (!tripTest(x)) return refuse(r, kReasonTrip);
        if (!courseTest(x)) return refuse(r, kReasonCourse);
        if (x.feature && r.bypass == 0) {
            if (!featureRaceTest(x)) return refuse(r, kReasonFeature);
        } else {
            // One branch at most applies, so the order counts: selling and claiming races are
            // taken out before the range 2 to 8 is tried. A type that matches no branch passes
            // without a further test.
            const bool upper = (x.kind == kKindFlat && x.type >= 10 && x.type <= 14) ||
                               (x.jumps && (x.type == 21 || x.type == 22));
            if (upper) {
                if (!upperBandTest(x)) return refuse(r, kReasonUpperBand);
            } else if (x.type == racingRules::kListed) {
                if (!listedTest(x)) return refuse(r, kReasonListed);
            } else if (x.type == racingRules::kConditions) {
                if (!conditionsTest(x)) return refuse(r, kReasonConditionsRace);
            } else if (gRules.isSellingOrClaiming(x.type)) {
                if (!claimerTest(x)) return refuse(r, kReasonClaimer);
                if (!lowGradeTest(x)) return refuse(r, kReasonLowGrade);
            } else if (x.type >= 2 && x.type <= 8) {
                if (!lowGradeTest(x)) return refuse(r, kReasonLowGrade);
            } else if (x.type == racingRules::kHunterChase) {
                if (!hunterChaseTest(x)) return refuse(r, kReasonHunter);
            }
        }
    }
    r.score = std::clamp(r.score, kMinScore, kMaxScore);
    return r.score;
}

bool trainer::withdrawFromHandicap(const gc::race* rc, gc::horse* h, int mode, int code, int& topRating) {
    const int draw = randInt(mode);
    if (rc == nullptr || h == nullptr) return false;
    // Mode 2 ignores the draw; other modes need a 0. When this line or the one above returns
    // early, topRating is left untouched, so the caller must set it beforehand.
    if (!((draw == 0 || mode == 2) && rc->runners > 3 && gRules.isHandicap(rc->raceType))) return false;
    const int k = std::clamp(code, 0, 2);
    const int own = h->career.rating[k];
    // Starts at 0, so a horse that is itself top rated shows no deficit. Runners are numbered from
    // 1, and empty slots and the horse itself are skipped.
    int largest = 0;
    topRating = kUnrated;
    for (int i = 1; i <= rc->runners; ++i) {
        const gc::horse* other = rc->runnerHorse(i);
        if (other == nullptr || other == h) continue;
        const int rating = other->career.rating[k];
        largest = std::max(largest, rating - own);
        topRating = std::max(topRating, rating);
    }
    // The part of the rating gap that the weights cannot make up. With own rating 90, a top rival
    // on 130 and a range of 25, e is 15 and the horse is withdrawn unless the draw gives 0. At 4
    // or less it stays in.
    const int e = largest - gWorld.weightRange(code);
    bool withdraw = false;
    if (e > 14) withdraw = randInt(3) != 0;
    else if (e > 10) withdraw = randInt(4) == 0;
    else if (e > 6) withdraw = randInt(10) == 0;
    else if (e > 4) withdraw = randInt(20) == 0 && (rc->raceType <= 6 || randInt(50) == 0);
    // The trainer never leaves the race short of runners.
    return withdraw && rc->runners - 1 >= randInt(3) + 3;
}

int trainer::ridingInstructions(int tactics, int raceType, int prize) {
    if (gCustomRaceMode) return tactics;
    // The smaller the temperament value, the likelier this is: the draw is over 12 at 0 and over
    // 33 at 7. It is limited to cheaper races outside listed and group class, and gives 1 or 2,
    // values that the clamp below cannot produce.
    if (!isPlayer() && ridingTemperament < 8 && randInt(3 * ridingTemperament + 12) == 0 &&
        !gRules.isListedOrGroup(raceType) && prize < gRules.scaleMoney(3000 + randInt(3000)))
        return randInt(3) == 0 ? 1 : 2;
    if (randInt(2) != 0 || skillTest()) return tactics;
    // A second skill test picks the wider shift of up to 2 either way instead of 1. The clamp
    // holds a changed value within 3 to 7, so 7 moved up by 1 stays 7, while tactics returned
    // earlier are not clamped.
    const int changed = skillTest() ? tactics - 2 + randInt(5) : tactics - 1 + randInt(3);
    return std::clamp(changed, 3, 7);
}

}  // namespace gc
