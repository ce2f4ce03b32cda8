// gc::trainer: the yearly reviews of its horses, what it learns after each run, the knowledge
// it starts with, and the notes and checks the horse, stable and entry views show.
#include <algorithm>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/schedule.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kTextRightHanded = 1120;
constexpr int kTextLeftHanded = 1121;
constexpr int kTextBreathing = 1122;
constexpr int kTextBehaviourA = 1117;
constexpr int kTextBehaviourB = 1118;
constexpr int kTextBehaviourC = 1119;
constexpr int kTextPacifier = 1114;
constexpr int kTextGelding = 1115;
constexpr int kTextPacifierAndGelding = 1116;

constexpr int kBigFieldRunners = 5;
// A race needs at least this many runners before a horse is taken out, so at least two are left.
constexpr int kFieldForWithdrawal = 3;
constexpr int kPoorRun = 5;

// A place in the form strings: the last figure, '\0' when there is none.
char lastFigure(const char* form) {
    const std::size_t n = std::strlen(form);
    // An empty form gives '\0', which matches none of the figures tested below and so counts as no
    // good run.
    return n == 0 ? '\0' : form[n - 1];
}

bool isPlaceFigure(char c) { return c == '1' || c == '2' || c == '3'; }

// A good last run: a place, or a fourth one time in two.
bool goodLastRun(char c) { return isPlaceFigure(c) || (c == '4' && randInt(2) != 0); }

int rowOfDay(int day) { return gRules.daysFromToday(day); }

}  // namespace

// ---- yearly reviews ---------------------------------------------------------------------------

bool trainer::shouldLeaveYard(gc::horse* h, int pass) {
    // The tests run in order and the first that returns decides, so moving one changes the odds of
    // all those after it. The player's horses are not judged here.
    if (isPlayer() || h == nullptr) return false;
    const int age = h->age();
    if (!h->isHome()) {
        int low = 0;
        int high = 0;
        gWorld.regionAgeRange(h->region, low, high);
        // A horse abroad past its region's upper age leaves 29 times in 30. This comes before the
        // test for small yards, so it can empty a yard of one or two.
        if (age > high) return randInt(30) != 0;
    }
    // Yards of one or two horses are left alone except in pass 2.
    if (yardSize() <= 2 && pass != 2) return false;
    if (h->legendData) return false;
    if (h->neverRanIn(3) && age >= 5) return randInt(20) != 0;
    // Half of the horses that get this far stay without any look at their form.
    if (randInt(2) == 0) return false;

    const int R0 = h->career.rating[kKindFlat];
    const int R1 = h->career.rating[kKindFences];
    const int R2 = h->career.rating[kKindHurdles];
    const int P0 = h->career.prizeMoney[kCodeFlat];
    const bool J = h->jumpingAbility(false) != 0 && R1 <= 80 && R2 <= 80 && age >= 8;

    const int P = h->prizeMoneyInYear(gGame.yearNumber - 1);
    // The bar is drawn anew on each call, between 15000 and 24999. A horse above it stays unless
    // it is four years old. A four-year-old that also passes 400000 to 499999 leaves half the
    // time, and otherwise goes on to the tests below.
    if (P >= 15000 + randInt(10000)) {
        if (age != 4) return false;
        if (P >= 400000 + randInt(100000) && randInt(2) != 0) return true;
    }

    int length = 0;
    // Needs four or five figures of flat form, by the draw; a shorter form is judged by the other
    // branch.
    if (static_cast<int>(std::strlen(h->career.flatForm)) >= 4 + randInt(2)) {
        const int B = h->bestFigure(length, 3, 0);
        if (R0 <= 65 + randInt(10) && J) return true;
        if (R0 < 90 && R1 <= 95 && R2 <= 95 && age >= 8) {
            if (B >= 7) return true;
            // The chance of leaving falls with B: certain from 7, 19 in 20 for 5 and 6, 3 in 4 for
            // 3 and 4, 1 in 3 for 2. Whoever is spared still faces the 1 in 20 draw that follows.
            if (B == 5 || B == 6) {
                if (randInt(20) != 0) return true;
            } else if (B == 3 || B == 4) {
                if (randInt(4) != 0) return true;
            } else if (B == 2) {
                if (randInt(3) == 0) return true;
            }
            if (randInt(20) == 0) return true;
        }
    } else {
        const int B = h->bestFigure(length, 3, 0);
        // A three-year-old that has earned more than 20000 to 29999 on the flat is kept, whatever
        // its ratings.
        if (age == 3 && P0 > 20000 + randInt(10000)) return false;
        if (R0 <= 70 && R1 <= 90 && R2 <= 90 && randInt(4) != 0) return true;
        if (R0 <= 85 && R1 <= 100 && R2 <= 100 && B >= 5 && randInt(4) != 0) return true;
    }

    if (h->neverRanIn(3) && (age == 2 || age == 3)) {
        const int band = h->abilityBand(false);
        if (band == 1) return true;
        // A three-year-old goes on to the rating test only in band 3 and with modest earnings; a
        // two-year-old goes on from any band but 1, which has already left.
        if (age == 3 && (band != 3 || P0 > 20000 + randInt(10000))) return false;
        if (R0 <= 70) return randInt(3) != 0;
    }
    return false;
}

bool trainer::studWorthy(gc::horse* h) {
    if (h == nullptr || h->legendData) return false;
    const int W = h->bestGroupWin(kCodeFlat);
    const int G = h->bestGroupPlacing(kCodeFlat);
    int runs = 0, places = 0, wins = 0;
    h->listedRecord(runs, places, wins, kCodeFlat);
    // While today is 2 or less the demands are lower: a listed place is enough to be considered, a
    // group placing or listed win to pass, and the money bar is halved.
    const bool early = gGame.today <= 2;
    if (G == 0 && wins == 0 && (!early || places == 0)) return false;
    if (W != 0) return true;
    if (early && (G != 0 || wins != 0)) return true;
    // The bar lies between 40000 and 49999, or 20000 and 24999 early on. It decides only for
    // horses without a group win.
    int T = 40000 + randInt(10000);
    if (early) T /= 2;
    return h->career.seasonPrizeMoney[kCodeFlat] >= T;
}

int trainer::auctionCandidate() {
    if (yardSize() < 3) return 0;
    const int f = gWorld.firstPlayerTrainer;
    // Waits for one value out of 2f - 2 and then one toss. With f at 101 that is 1 in 200 and then
    // 1 in 2, so 1 in 400 per call. With f at 26 or less the value 50 is outside the range and no
    // horse is offered.
    if (randInt(2 * f - 2) != 50 || randInt(2) == 0) return 0;
    const gc::horse* h = yard[static_cast<std::size_t>(randInt(yardSize()))].horse;
    if (h == nullptr) return 0;
    for (int c = 0; c < 2; ++c) {
        const int d = h->career.daysSinceRun[c];
        // A horse that ran one to four days ago, in either code, is not offered.
        if (d >= 1 && d <= 4) return 0;
    }
    if (h->abilityBand(false) == 3 && randInt(3) != 0) return 0;
    return h->id;
}

bool trainer::worthKeeping(gc::horse* h) {
    // Drawn before the first test, so each call uses up one random number whatever the horse is.
    const int r = randInt(30000);
    if (h == nullptr || h->isPlayerHorse() || h->isGelding()) return false;
    if (h->bestGroupWin(kCodeFlat) != 0 || h->bestGroupPlacing(kCodeFlat) == 1) return true;
    const int T = gRules.scaleMoney(80000 + r);
    const bool poorFlat = h->career.prizeMoney[kCodeFlat] < T;
    const bool poorJumps = static_cast<float>(h->career.prizeMoney[kCodeJumps]) < 0.75f * static_cast<float>(T);
    // Enough money in one code will do, and jumps need only three quarters. With T at 100000, that
    // is 100000 on the flat or 75000 over jumps.
    return !(poorFlat && poorJumps);
}

// ---- after a run ------------------------------------------------------------------------------

void trainer::afterRun(int horseId, int position, int going, float distance, int raceType, int runners) {
    if (horseId == 0) return;
    gc::horse* h = gWorld.horse(horseId);
    // The yard index is 1-based and 0 means that the horse is not in this yard, so its run teaches
    // this trainer nothing.
    const int n = yardIndexOf(h);
    if (h == nullptr || n == 0) return;
    // A win counts in a field of any size, second and third only with six runners or more: second
    // of five changes no entries.
    if (position == 1 || (runners > kBigFieldRunners && position <= 3)) withdrawFromLesserRaces(h, position, raceType);
    learnFromRun(n, position, going, distance);
    reviewPacifier(position, n, raceType);
}

void trainer::withdrawFromLesserRaces(gc::horse* h, int /*position*/, int raceType) {
    const int L = gRules.patternLevel(raceType);
    raceEntryWindow* window = entryWindow();
    // After a race without a pattern level no race counts as lesser, so the entries stay.
    if (L == 0 || h == nullptr || window == nullptr) return;
    std::size_t i = 0;
    while (i < h->entries.size()) {
        // A copy, because removeHorse may change the list while the values are still needed.
        const raceEntry e = h->entries[i];
        // Only entries on days after today.
        if (!gRules.isBeforeInSeason(e.day, gGame.today)) {
            ++i;
            continue;
        }
        const int row = rowOfDay(e.day);
        const int level = gRules.patternLevel(window->raceType(row, e.meeting, e.race));
        // Level 1 is the highest and 0 means no level at all. After a race of level 2, entries at
        // level 3 or 0 go and those at 1 or 2 stay.
        const bool lesser = level == 0 || level > L;
        // The order matters: removeHorse is the step that acts, and it is reached only for a
        // lesser race with at least three runners. If it refuses, the entry stays and the loop
        // moves on.
        if (!lesser || window->fieldSize(row, e.meeting, e.race) < kFieldForWithdrawal ||
            !window->removeHorse(row, e.meeting, e.race, *h)) {
            ++i;
            continue;
        }
        window->refillPlace(row, e.meeting, e.race, false, *h, 0);
        // The window may have dropped the entry itself; the same position is looked at again.
        if (i < h->entries.size() && h->entries[i] == e) h->entries.erase(h->entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void trainer::learnFromRun(int n, int position, int going, float distance) {
    yardEntry* e = yardEntryAt(n);
    if (e == nullptr || e->horse == nullptr) return;
    const gc::horse* h = e->horse;
    const int age = h->age();
    if (position <= 4) {
        // The trip is learnt only when the distance suited the horse, the going only when it was
        // the preferred one; either also takes a passed skill test.
        if (h->tripMismatch(distance, kKindFlat, true, false) == 0 && skillTest()) e->tripKnown = 1;
        if (going == h->attributes.prefGoing && skillTest()) e->goingKnown = 1;
        // randInt(age) is 0 once in age draws, so a two-year-old fails here half the time and a
        // five-year-old once in five.
        if (skillTest() && randInt(age) != 0 && randInt(3) == 0) e->thirdKnowledge = 1;
        if (skillTest() && randInt(age) != 0 && randInt(5) == 0 && h->isEntire()) e->geldingPlanned = 1;
        return;
    }
    // A computer trainer that fails two skill tests after a poor run may forget what it knew. The
    // gelding plan is not touched.
    if (position >= kPoorRun && !isPlayer() && !skillTest() && !skillTest()) {
        if (randInt(2) != 0) e->tripKnown = 0;
        if (randInt(2) != 0) e->goingKnown = 0;
        if (randInt(5) == 0) e->thirdKnowledge = 0;
    }
}

void trainer::reviewPacifier(int position, int n, int raceType) {
    if (isPlayer()) return;
    yardEntry* entry = yardEntryAt(n);
    if (entry == nullptr || entry->horse == nullptr) return;
    const gc::horse* h = entry->horse;
    const int age = h->age();
    // These draws multiply. A winner is reviewed with a chance of 1/3 x 1/2 = 1/6; if it is also a
    // two-year-old in a group race, 1/6 x 1/7 x 1/5 = 1/210.
    if (position == 1 && randInt(3) != 0) return;
    if (position <= 3 && randInt(2) != 0) return;
    if (gRules.isListedOrGroup(raceType) && randInt(7) != 0) return;
    if (age == 2 && randInt(5) != 0) return;
    if (age == 3 && randInt(2) != 0) return;

    const int k = h->needsPacifier();
    uint8_t& e = entry->pacifier;
    // A pacifier already worn can only be kept or taken off here. A change of kind takes two
    // reviews: one removes it, a later one picks again.
    if (e != 0) {
        if (k == 0) {
            if (randInt(2) != 0 && skillTest()) e = 0;
        } else if (randInt(4) == 0 && !skillTest() && e != k) {
            e = 0;
        }
        return;
    }
    if (k == 0) {
        // An unskilled trainer now and then picks one of the kinds 1 to 3 for a horse that needs
        // none.
        if (randInt(12) == 0 && !skillTest() && randInt(age) != 0) e = static_cast<uint8_t>(randInt(3) + 1);
    } else if (randInt(3) != 0 && skillTest() && randInt(age) != 0) {
        // A second skill test decides between the right kind and a random one, which may still
        // happen to be right.
        e = static_cast<uint8_t>(skillTest() ? k : randInt(3) + 1);
    }
}

void trainer::afterJuvenileGroupRun(gc::horse* h, int raceType) {
    const int g = gRules.groupLevel(raceType);
    raceEntryWindow* window = entryWindow();
    if (h == nullptr || g == 0 || h->age() != 2 || window == nullptr) return;
    h->withdrawFromOpenRaces(g, true, *window);
}

void trainer::initialYardKnowledge() {
    if (isPlayer()) return;
    for (yardEntry& e : yard) {
        if (skillTest()) e.tripKnown = 1;
        if (skillTest()) e.goingKnown = 1;
        if (skillTest() && randInt(2) != 0) e.thirdKnowledge = 1;
        // Knowledge about a horse is only ever switched on here, and the gelding plan is the one
        // flag that needs an entry with an entire horse in it.
        if (skillTest() && randInt(2) != 0 && e.horse != nullptr && e.horse->isEntire()) e.geldingPlanned = 1;
    }
}

// ---- notes of the horse view ------------------------------------------------------------------

namespace {
// The larger of the two counts, not their sum: three runs in each code count as three.
int runsOf(const gc::horse& h) { return std::max(h.career.runs[kCodeFlat], h.career.runs[kCodeJumps]); }
}  // namespace

const char* trainer::trackNote(const gc::horse* h) {
    if (h == nullptr) return nullptr;
    const int c = h->attributes.abilityCeiling;
    // The remainder gives each horse its own waiting time of 3 to 5 runs. A ceiling of 100 leaves
    // 1, so the note needs more than 4 runs.
    if (c % 3 + 3 >= runsOf(*h)) return nullptr;
    if (h->attributes.trackHand == 2) return loc_text(kTextRightHanded);
    if (h->attributes.trackHand == 1) return loc_text(kTextLeftHanded);
    // Drawn at each call, so the note can come and go between two looks at the same horse.
    if (h->breathingProblemShows() && randInt(3) == 0) return loc_text(kTextBreathing);
    return nullptr;
}

const char* trainer::behaviourNote(const gc::horse* h) {
    if (h == nullptr) return nullptr;
    const int c = h->attributes.abilityCeiling;
    // Behaviour shows sooner than the track notes: more than 1 to 3 runs are enough.
    if (c % 3 + 1 >= runsOf(*h)) return nullptr;
    switch (h->attributes.unusualBehaviour) {
        case 2: return loc_text(kTextBehaviourB);
        case 3: return loc_text(kTextBehaviourC);
        case 1:
            if (stable_ == nullptr || stable_->facility(2) != 0) return loc_text(kTextBehaviourA);
            return nullptr;
        default: return nullptr;
    }
}

const char* trainer::adviceNote(const gc::horse* h) {
    const int n = yardIndexOf(h);
    if (h == nullptr || n == 0) return nullptr;
    if (goodLastRun(lastFigure(h->career.jumpsForm))) return nullptr;
    // A good flat run silences the advice only when it is more recent than the last run over
    // jumps.
    if (goodLastRun(lastFigure(h->career.flatForm)) && h->career.daysSinceRun[kCodeFlat] < h->career.daysSinceRun[kCodeJumps])
        return nullptr;
    const yardEntry& e = yard[static_cast<std::size_t>(n - 1)];
    const bool A = h->needsPacifier() != 0 && e.pacifier == 0;
    const bool G = e.geldingPlanned != 0 && !h->isGelding();
    // The gelding half of the joint text is for males only; otherwise the pacifier is advised
    // alone.
    if (A) return loc_text(G && h->isMale() ? kTextPacifierAndGelding : kTextPacifier);
    if (G && h->isMale()) return loc_text(kTextGelding);
    return nullptr;
}

// ---- checks of the entry and stable views -----------------------------------------------------

bool trainer::yardHorseMayEnter(int raceRef, int n) {
    const gc::horse* h = yardHorse(n);
    if (h == nullptr) return false;
    raceInfo info;
    gSchedule.fillRaceInfo(raceRef, info, 0);
    const auto& s = info.sexFlags;
    if (!h->sexIn(s[0] != 0, s[1] != 0, s[2] != 0, s[3] != 0, s[4] != 0)) return false;
    const int age = h->age();
    if (gc::horse::ageAllowed(info.ageCode, age)) return true;
    // Reached when ageAllowed refuses. Only the upper limit is then tested, so a horse that is
    // still too young passes and one that is too old does not: code 2 lets in a two-year-old but
    // not a four-year-old.
    switch (info.ageCode) {
        case 1: return age <= 2;
        case 2:
        case 5: return age <= 3;
        case 3:
        case 6: return age <= 4;
        case 4: return age <= 5;
        default: return true;
    }
}

uint8_t trainer::yardMood() const {
    int h = 0;
    if (cash_ > gRules.scaleMoney(200000)) h += 2;
    else if (cash_ > 0) h += 1;
    if (yardSize() > 8) h += 2;
    else if (yardSize() >= 1) h += 1;
    if (seasonWins[0] > 10) h += 2;
    else if (seasonWins[0] >= 1) h += 1;
    if (seasonWins[1] > 5) h += 1;
    if (daysSinceWin[0] <= 2 || daysSinceWin[1] <= 2) h += 1;
    // Without a stable the staff half of the mood is 0; the other half comes from the points for
    // cash, yard size and wins.
    const int s = stable_ != nullptr ? stable_->staffScore() : 0;
    return static_cast<uint8_t>(static_cast<int>(gRules.percent(7, h)) / 2 + s / 2);
}

bool trainer::callVet(int horseId) {
    bool treated = false;
    for (yardEntry& e : yard) {
        gc::horse* h = e.horse;
        // An id of 0 treats the whole yard. Healthy horses are passed over, so false can mean that
        // nobody was ill as well as that the vet had no success.
        if (h == nullptr || (horseId != 0 && h->id != horseId) || h->attributes.ailmentDays == 0) continue;
        // Works nine times in ten for each horse separately, and each new call draws again.
        if (randInt(10) != 0) {
            h->attributes.ailmentDetail = 1;
            treated = true;
        }
    }
    return treated;
}

}  // namespace gc
