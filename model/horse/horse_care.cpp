// gc::horse daily care: the day counters and the care step, fitness, freshness, condition and
// weight, ailments and their course, gelding and the breathing operation, the disposition decay,
// the over-racing penalty and the season-end steps.
#include <algorithm>
#include <cstdlib>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/ailments.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kFreshnessWorkload2 = 6300;
constexpr int kFreshnessWorkload3 = 5250;
// Freshness at and below which work and rest leave their mark.
constexpr int kFreshnessWell = 800;
// At or below this level fitnessValue changes its formula and freshnessDrift takes a second,
// larger loss.
constexpr int kFreshnessLow = 400;
// The fitness and condition a horse without a player's trainer never falls below.
constexpr int kAiConditionFloor = 40;
constexpr int kPulledMuscle = 9;
constexpr int kAilmentMailKind = 15;
constexpr int kLedgerGelding = 1049;
constexpr int kLedgerBreathing = 1050;
constexpr int kGeldingFee = 400;
constexpr int kBreathingFee = 550;

bool playerTrained(const horse& h) { return gWorld.isPlayerTrainer(h.career.trainer); }
// A horse with no trainer is not AI-trained, so the gelding choice, skill bonus and jumps steps
// meant for AI stables pass it by.
bool aiTrained(const horse& h) { return h.career.trainer != nullptr && !playerTrained(h); }

// The 100.0 makes the division a floating-point one, so the band limits are tested against
// unrounded percentages.
double percentOf(int value, int whole) { return value * 100.0 / whole; }

void advanceCounter(int32_t& counter, int days) {
    // A counter of -1 is not running. It must stay -1, or one day added would turn it into a real
    // count of 0.
    if (counter != -1) counter += days;
}

// Length in days of the home region's season for the game's racing code, over the year's end
// when it wraps.
int seasonLengthOfGame() {
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    // Both end days count. A season from day 300 to day 100 in a year of 365 days lasts 100 + 365
    // - 300 + 1 = 166 days.
    return end >= start ? end - start + 1 : end + gWorld.daysInYear() - start + 1;
}

bool hasJumpsExperience(const horse& h) {
    return h.attributes.hurdleExperience != 0 || h.attributes.fenceExperience != 0;
}

// Being male is not enough to be gelded: geld itself also turns away a horse that is no longer
// entire.
bool benefitingMale(const horse& h) { return h.isMale() && h.attributes.benefitsFromGelding != 0; }

}  // namespace

// ---- bands and levels ------------------------------------------------------------------------

int horse::fitnessBand() const {
    // The limits belong to different sides: exactly 40 is band 0, exactly 70 is band 1 and exactly
    // 96 is band 3.
    const double p = percentOf(attributes.fitness, kFitnessMax);
    if (p <= 40) return 0;
    if (p >= 96) return 3;
    if (p > 70) return 2;
    return 1;
}

// With freshness 300 and condition 80 the value is 300 + 400 = 700, or 525 when over-raced. Above
// a freshness of 400 only the condition counts, ten points for each.
int horse::fitnessValue() const {
    const horseAttributes& a = attributes;
    int v = a.freshness <= kFreshnessLow ? a.freshness + 5 * a.condition : 10 * a.condition;
    if (isOverRaced(0)) v = static_cast<int>(v * 0.75);
    return v;
}

// Level 1 is the best and 3 the worst; an ailment of severity above 1 gives 3 at once. Otherwise
// fitness and fitnessValue weigh equally. Fitness at 90 percent and a value of 600 give q = 75 +
// 10 = 85, a mean of 87.5 and so level 2.
int horse::conditionLevel() const {
    if (ailmentSeverity() > 1) return 3;
    const double p = percentOf(attributes.fitness, kFitnessMax);
    const double q = std::min(100.0, percentOf(fitnessValue(), kFreshnessWell) + 10);
    const double m = (p + q) / 2;
    if (m >= 92) return 1;
    if (m >= 75) return 2;
    return 3;
}

// The scale runs the other way from fitnessBand: 0 is the freshest, and 2 means a freshness of 10
// or less.
int horse::freshnessBand() const {
    if (attributes.freshness > 30) return 0;
    if (attributes.freshness > 10) return 1;
    return 2;
}

// The limit itself is still allowed. With youngOverrace 4 a three-year-old may have 8 runs and is
// over-raced at 9. A youngOverrace of 0 switches the rule off, as does being over three with a
// player's trainer. The extra argument lets a caller test runs not yet counted.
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
    // The run count restarts whether or not a penalty fell, so each call judges only the runs
    // since the one before.
    attributes.playerRuns = 0;
}

// ---- the daily step --------------------------------------------------------------------------

void horse::dailyStep(int today) {
    // Both racing codes keep their own pair of counters, and each moves on by a day whether or not
    // the horse ran.
    for (int c = 0; c < 2; ++c) {
        advanceCounter(career.daysSinceRun[c], 1);
        advanceCounter(career.daysSinceWin[c], 1);
    }
    // This asks for a rest day. If dailyCare was already called for today with a run, the day mark
    // makes this call do nothing. Care comes before the ailment countdown, so an ailment still
    // costs fitness on its last day.
    dailyCare(false, today, 0, 0, 3);
    ailmentCountdown();
    if (!entries.empty()) dropPastEntries(today);
    ++attributes.growthDays;
    // Pending ability is paid in on days divisible by 17 less the ageing value: with ageing 5, on
    // every twelfth day.
    if (tail.pendingAbility != 0 && today % (17 - attributes.ageing) == 0) applyPendingAbility(false);
}

void horse::dailyCare(bool ran, int today, int result, int distance, int code) {
    // One care step a day is the rule. A second one would count the trainer's effect, the mating
    // days and the gelding draw twice.
    if (tail.lastCareDay == today) return;
    tail.lastCareDay = today;
    // Grade 1 is neutral, grade 0 lowers the sum and higher grades raise it. trainerEffectStep
    // reads the sum at season end and clears it.
    if (career.trainer != nullptr) tail.trainerEffect += career.trainer->stableGrade() - 1;
    if (ran) {
        earlyImprovement(result, code);
        workout(result, distance);
        weightAfterRace();
    } else {
        restDay();
        weightDrift();
    }
    matingCountdown();
    considerGelding();
}

// Ability gained from the first four flat runs, less with each stage. A winner gets half: on the
// first run a draw of 3 gives 13, or 6 after a win. The run must already be in career.runs, since
// a count of 0 gives nothing.
void horse::earlyImprovement(int result, int code) {
    if (code == kCodeJumps) return;
    const int f = result == 1 ? 2 : 1;
    switch (career.runs[kCodeFlat]) {
        case 1: addToAbility((randInt(4) + 10) / f); break;
        case 2: addToAbility((randInt(4) + 4) / f); break;
        case 3:
        case 4: addToAbility((randInt(2) + 2) / f); break;
        default: break;
    }
}

void horse::workout(int result, int distance) {
    // A better finish means a larger divisor and an easier race. With a draw of 2 the fitness gain
    // is 6 / 3 = 2 for a winner, 3 for a second and 6 for the rest, and spendFreshness divides its
    // cost likewise.
    const int c = result == 1 ? 3 : (result == 2 ? 2 : 1);
    changeFitness((randInt(3) + 4) / c);
    spendFreshness(c, 0, distance);
}

void horse::restDay() {
    const int severity = ailmentSeverity();
    if (severity == 2) addFitness(-randInt(2));
    else if (severity > 2) addFitness(-randInt(3));
    const int f = attributes.freshness;
    // The condition falls by a point for each full 40 of freshness below 800: 760 gives -1 and 400
    // gives -10. From 761 to 799 the division gives 0 and nothing changes.
    changeCondition(f >= kFreshnessWell ? 1 : (f - kFreshnessWell) / 40);
}

void horse::weightAfterRace() {
    horseAttributes& a = attributes;
    // With build 2 and a draw of 10 the loss is 28. It is taken whole up to 20 below the ideal
    // weight, halved to 14 from 21 to 30 below, and dropped beyond that, so a light horse is not
    // run down further.
    const int loss = randInt(15) + 5 * a.build + 8;
    const int below = a.idealWeight - a.weight;
    if (below > 30) return;
    a.weight -= below <= 20 ? loss : loss / 2;
}

void horse::weightDrift() {
    horseAttributes& a = attributes;
    // A positive d takes weight off and a negative one puts it on. Both directions use the same
    // brake as after a race: half the step from 21 to 30 past the ideal weight, and none beyond
    // 30.
    int d = randInt(3) + 3 * a.build + 3;
    if (a.workload == 1) d = -d;               // an easy regime puts weight on
    else if (a.workload == 2) d = randInt(5) - 1;
    if (d > 0) {
        const int below = a.idealWeight - a.weight;
        if (below > 30) return;
        a.weight -= below > 20 ? d / 2 : d;
    } else if (d < 0) {
        const int above = a.weight - a.idealWeight;
        if (above > 30) return;
        a.weight += above > 20 ? -d / 2 : -d;
    }
}

// ---- fitness, freshness and condition --------------------------------------------------------

void horse::changeFitness(int delta) {
    if (aiTrained(*this)) {
        // A skill of 66 gives q = 3: gains are tripled and losses divided by 3, unless the draw is
        // 0. A loss of 2 then becomes 0.
        const int q = career.trainer->skill / 33 + 1;
        if (delta > 0 && randInt(3) != 0) delta *= q;
        else if (delta < 0 && randInt(3) != 0) delta /= q;
    }
    const int f = attributes.freshness;
    if (f <= kFreshnessWell && delta > 0) {
        // A tired horse takes less out of its work.
        delta = static_cast<int>(static_cast<long long>(delta) * f / kFreshnessWell);
        if (delta < 1) return;
    }
    addFitness(delta);
}

void horse::addFitness(int delta) {
    // The clamp works on an int before the cast to a byte; otherwise 1 less 2 would be stored as
    // 255.
    attributes.fitness = static_cast<uint8_t>(std::clamp(attributes.fitness + delta, 0, kFitnessMax));
}

// Charges freshness for a run. The divisor shrinks the main cost for a good finish, cost is a flat
// charge, and a distance of 0 leaves out the distance scaling. The result may dip below 0 on the
// way, so the lower limit is applied last.
void horse::spendFreshness(int divisor, int cost, int distance) {
    if (gHorseRuleSettings.noFatigue) return;
    horseAttributes& a = attributes;
    const bool player = playerTrained(*this);
    const int t = tripOf(kKindFlat);
    // The division comes first, so the value moves in steps: trips of 5 to 10 give 0, 11 to 16
    // give 22 and 17 to 22 give 44.
    const int e = 22 * ((t - 5) / 6);
    const int f = a.fitness;
    a.freshness -= cost + (10 - a.constitution) / 2;
    // An unfit horse gets freshness back here: fitness 30 adds 50. A player's horse at fitness 46
    // to 49 instead loses 8 down to 2.
    if (f <= 44) a.freshness = std::min(kFreshnessMax, a.freshness + 80 - f);
    else if (f >= 46 && f <= 49 && player) a.freshness += 2 * f - 100;
    if (e + f / 2 > 0 && divisor > 0) {
        int g = (e + f / 2) / divisor;
        const int years = age();
        if (years == 2) g += g / 2;
        else if (years == 3) g += g / 5;
        if (g > 1 && distance != 0)
            g = static_cast<int>(g * (percentOf(distance - 5, 15) + 50) / 100);
        a.freshness += static_cast<int>(-0.75 * g);
    }
    // Above a fitness of 50 a player's horse pays five times the rate of the others. At fitness 60
    // and divisor 1 the change is -150 * 2 = -300, against -60.
    if (f > 50) a.freshness += (player ? 750 - 15 * f : 150 - 3 * f) * 2 / std::max(1, divisor / 2 - 1);
    a.freshness = std::max(0, a.freshness);
}

void horse::freshnessDrift() {
    horseAttributes& a = attributes;
    // The two limits add up: at a freshness of 400 or less both losses can fall in the same call.
    if (a.freshness <= kFreshnessWell && a.fitness > 0) addFitness(-randInt(2));
    if (a.freshness <= kFreshnessLow && a.fitness > 2) addFitness(-(2 + randInt(2)));
}

void horse::resetFreshness() {
    attributes.freshness = attributes.workload == 2   ? kFreshnessWorkload2
                           : attributes.workload == 3 ? kFreshnessWorkload3
                                                      : kFreshnessMax;
    attributes.condition = kConditionMax;
}

// With useWorkload false, or a workload other than 1 to 3, the fitness is kept. Freshness and
// condition are refilled in every case.
void horse::resetFitnessForWorkload(bool useWorkload) {
    horseAttributes& a = attributes;
    if (useWorkload) {
        if (a.workload == 3) a.fitness = static_cast<uint8_t>(50 + randInt(7));
        else if (a.workload == 2) a.fitness = static_cast<uint8_t>(40 + randInt(12));
        else if (a.workload == 1) a.fitness = static_cast<uint8_t>(20 + randInt(15));
    }
    a.ailment = 0;
    a.ailmentDays = 0;
    resetFreshness();
}

void horse::changeCondition(int delta) {
    horseAttributes& a = attributes;
    const bool player = playerTrained(*this);
    if (delta > 0) {
        delta = player ? delta - delta / 3 : delta / 2;
        // A rise is worth at least one point, so the daily +1 from restDay survives the halving
        // for horses outside a player's stable. A rise of 3 gives a player's horse 2 and another
        // horse 1.
        a.condition = static_cast<uint8_t>(std::min(kConditionMax, a.condition + std::max(1, delta)));
        return;
    }
    if (delta == 0) return;
    if (daysSinceLastRun() == 2) delta -= 6 + randInt(3);   // raced again too soon
    // A lowering never leaves the condition below its floor, nor lifts it to the floor.
    const int floor = player ? 0 : std::min<int>(a.condition, kAiConditionFloor);
    // For a horse outside a player's stable, 45 less 10 stops at 40, while 35 less 10 stays at 35.
    a.condition = static_cast<uint8_t>(std::max(floor, a.condition + delta));
}

void horse::postRaceFatigue(int distance, bool light) {
    const horseAttributes& a = attributes;
    // The two cases meet at fitness 50, where 64 - 50 is 14, so lack of fitness adds a point for
    // each level below that.
    const int unfit = a.fitness < 50 ? 64 - a.fitness : 14;
    // Distance 12, a draw of 2, fitness 50 and constitution 8 give 12 + 2 + 14 - 16 + 20 = 32.
    // That lowers the condition by 16, or by 5 when light, before changeCondition makes its own
    // adjustments.
    const int tiredness = distance + randInt(4) + unfit - 2 * a.constitution + 20;
    changeCondition(-(light ? tiredness / 6 : tiredness / 2));
}

void horse::conditionFloorDrift() {
    horseAttributes& a = attributes;
    int floor = 26;
    int step = 1;
    if (playerTrained(*this)) {
        // Constitution sets the pace for a player's horse. At 9 the step is 1 and the floor 35; at
        // 3 the step is 3 and the floor 21. In between the step is 2 with the floor at 26, and the
        // draws blur the borders.
        if (a.constitution < 7 + randInt(2)) {
            step = 2;
            if (randInt(2) + 3 >= a.constitution) {
                floor = a.constitution + 18;
                step = 3;
            }
        } else {
            floor = a.constitution + 26;
        }
    }
    // Unlike changeCondition, this also lifts a value that lies below the floor. The fitness floor
    // sits 4 above that of the condition.
    a.fitness = static_cast<uint8_t>(std::min(kFitnessMax, std::max(floor + 4, a.fitness - step)));
    a.condition = static_cast<uint8_t>(std::min(kConditionMax, std::max(floor, a.condition - step)));
}

// ---- health ----------------------------------------------------------------------------------

void horse::postRaceAilmentRoll(int distance, int code) {
    horseAttributes& a = attributes;
    const bool race = distance != 0;
    // Fast work (code 3) forces the roll's worse branch as a race does; a race's knocks also make
    // the worst outcomes possible.
    const bool forced = race || code == 3;
    const bool mishap = race;
    const int years = age();
    const uint8_t codeBefore = a.ailment;
    const uint8_t daysBefore = a.ailmentDays;
    // A new illness, injury or strain never replaces an ailment the horse already has (a
    // career-ending injury would otherwise heal as a pulled muscle); a race worsens it instead.
    auto healthy = [&a] { return a.ailmentDays == 0; };
    // Illness is drawn first, injury only if there was none, and strain only if neither came. If
    // one of the first two draws hits a horse that already ails, nothing happens, not even the
    // worsening.
    if (randInt(350) == 0) {
        if (healthy()) {
            a.ailmentDetail = 0;
            rollIllness(a.ailment, a.ailmentDays, forced, years, mishap);
        }
    } else if (randInt(1000) == 0) {
        if (healthy()) {
            a.ailmentDetail = 0;
            rollInjury(a.ailment, a.ailmentDays, forced, years, mishap);
        }
    } else {
        if (race) {
            // A long-term or career-ending ailment has no longer count to go to.
            if (!healthy() && a.ailmentDays < kAilmentLongTerm) worsenAilment(a.ailment, a.ailmentDays, mishap);
            const int k = code == kCodeJumps ? kKindFences : kKindFlat;
            // Rounding up keeps a small range from vanishing: a range of 1 still gives a window of
            // 1, and 8 gives 2.
            const int window = (a.pdRange[k] + 3) / 4;
            const int best = bestTrip(k);
            // Only a run beyond the trip window strains the horse.
            int m = distance + window < best ? 0 : std::max(0, std::abs(distance - best) - window);
            if (code == kCodeJumps) m /= distance > 23 ? 10 : 8;
            else m /= distance <= 6 ? 3 : (distance <= 10 ? 4 : 5);
            // The test for 0 must come first, because m divides next. A larger m narrows the draw:
            // m = 1 draws from 40, m = 3 from 20.
            if (m != 0 && randInt(30 / m + 10) == 0 && healthy()) {
                a.ailment = kPulledMuscle;
                startAilment(a.ailment, a.ailmentDays);
            }
        }
        const bool player = playerTrained(*this);
        // This check also applies to work without a race, and a player's horse has the narrower
        // draws. A horse at level 1 is not strained here.
        const int level = conditionLevel();
        const bool strained = (level == 2 && randInt(player ? 5 : 30) == 0) ||
                              (level == 3 && randInt(player ? 3 : 10) == 0);
        if (strained && healthy()) {
            a.ailment = kPulledMuscle;
            startAilment(a.ailment, a.ailmentDays);
        }
    }
    // The player hears of an ailment the roll started or made worse, not again of an old one.
    const bool changed = a.ailment != codeBefore || a.ailmentDays != daysBefore;
    if (a.ailmentDays != 0 && changed && playerTrained(*this))
        career.trainer->letterNotice(kAilmentMailKind, gGame.today, this);
}

void horse::randomAilment() {
    attributes.ailment = 0;
    attributes.ailmentDays = 0;
    startAilment(attributes.ailment, attributes.ailmentDays);
}

bool horse::ailmentAllowsRacing() const { return allowsRacing(attributes.ailment); }

int horse::ailmentSeverity() const {
    // Code 0 means no ailment and is answered here without a lookup.
    if (attributes.ailment == 0) return 0;
    uint8_t code = attributes.ailment;
    return ailmentInfo(code).severity;
}

// A horse with no ailment days also counts as a short layoff.
bool horse::shortLayoff() const { return attributes.ailmentDays < 13; }
bool horse::longLayoff() const { return attributes.ailmentDays >= 60; }

void horse::ailmentCountdown() {
    horseAttributes& a = attributes;
    if (a.ailmentDays == 0) {
        a.ailment = 0;
    } else if (a.ailmentDays == kAilmentLongTerm) {
        // A long-term ailment stands still until a draw of 0 moves it one day below the mark; from
        // then on it counts down daily. A permanent one matches no branch and stays.
        if (randInt(400) == 0) a.ailmentDays = kAilmentLongTerm - 1;
    } else if (a.ailmentDays != kAilmentPermanent) {
        if (--a.ailmentDays == 0) a.ailment = 0;
    }
}

// ---- gelding and the breathing operation -----------------------------------------------------

int horse::geld() {
    if (career.trainer == nullptr || !isEntire()) return 0;
    tail.sex = kSexGelding;
    // Worked out in an int so that a disposition of 1 less 2 can be held at 0 before it goes back
    // into a byte.
    int d = attributes.stateDisposition - (1 + randInt(2));
    if (randInt(6) == 0) --d;
    attributes.stateDisposition = static_cast<uint8_t>(std::max(0, d));
    const int cost = gRules.scaleMoney(randInt(2) * 100) + gRules.scaleMoney(kGeldingFee);
    career.trainer->spendCash(cost, kLedgerGelding);
    return cost;
}

// Runs daily for AI stables. A rating above the drawn limit or too low an age prevents gelding. A
// jumper that benefits, with draws of 4, is spared at rating 75 but not at 74.
void horse::considerGelding() {
    if (!aiTrained(*this) || !lacksRecentForm()) return;
    const int r = career.rating[kKindFlat];
    const int years = age();
    const bool benefits = benefitingMale(*this);
    if (hasJumpsExperience(*this)) {
        if (benefits) {
            if (randInt(12) == 0 && !(r > 70 + randInt(11)) && years >= 5 + randInt(4)) geld();
        } else if (randInt(250) == 0 && !(r > 70 + randInt(6)) && years >= 6 + randInt(4)) {
            geld();
        }
        return;
    }
    if (benefits) {
        if (randInt(18) == 0 && !(r > 80 + randInt(11)) && years >= 4 + randInt(4)) geld();
    } else if (randInt(350) == 0 && !(r > 60 + randInt(6)) && years >= 6 + randInt(4)) {
        geld();
    }
}

int horse::seasonEndGelding() {
    if (career.trainer == nullptr || playerTrained(*this)) return 0;
    const int r = career.rating[kKindFlat];
    const bool benefits = benefitingMale(*this);
    if (hasJumpsExperience(*this)) {
        if (!lacksRecentForm()) return 0;
        // A draw other than 0 settles the matter here, whatever the rating says. Only a draw of 0
        // lets a benefiting horse go on to the rarer chance below.
        if (benefits && randInt(3) != 0) return r < 110 + randInt(5) ? geld() : 0;
        if (randInt(30) == 0) return r < 90 + randInt(15) ? geld() : 0;
        return 0;
    }
    if (lacksRecentForm() && benefits && randInt(5) == 0) return r < 100 + randInt(10) ? geld() : 0;
    return 0;
}

// The fee goes out through cost even when there is no trainer to charge. The return is false on
// the draw that may lower breeding.ability, which stops at the ability floor: 52 less 6 with a
// floor of 50 gives 50.
bool horse::breathingOperation(int& cost) {
    attributes.breathProbAge = kBreathOperated;
    cost = gRules.scaleMoney(randInt(2) * 100) + gRules.scaleMoney(kBreathingFee);
    if (career.trainer != nullptr) career.trainer->spendCash(cost, kLedgerBreathing);
    if (randInt(20) != 0) return true;
    breeding.ability = std::max(breeding.abilityFloor, breeding.ability - randInt(10));
    return false;
}

// Lowers the disposition by at most one level a call. Three-year-olds settle fastest, and level 3
// gets an extra draw before the general one. At other ages level 1 is the slowest to go, needing a
// 0 out of a hundred.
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

// ---- season end ------------------------------------------------------------------------------

void horse::seasonEndStep(int which) {
    horseAttributes& a = attributes;
    const bool ai = aiTrained(*this);
    if (which != kJumpsCode) {
        const int offSeason = gWorld.offSeasonLength();
        for (int c = 0; c < 2; ++c) {
            advanceCounter(career.daysSinceRun[c], offSeason);
            advanceCounter(career.daysSinceWin[c], offSeason);
        }
        // The test comes before the addition, so growthDays can end above improvementMature by
        // part of an off-season.
        if (a.growthDays < a.improvementMature) a.growthDays += offSeason;
    }
    if (which != kFlatCode) {
        if (ai) yearlyJumpsStep(false);
        else seasonEndJumps();
    }
    if (which != kJumpsCode && ai) jumpsPromotion(false);
    if (which != kFlatCode) {
        seasonEndGelding();
        dispositionDecay();
        distanceDriftStep();
        resetFitnessForWorkload(!(which == kJumpsCode && gGame.racingCode == kFlatAndJumps));
        trainerEffectStep();
        a.condition = kConditionMax;
    }
}

void horse::distanceDriftStep() {
    if (!playerTrained(*this)) {
        const int s = tail.distanceDrift;
        // Each full 13 of drift counts one: 30 gives k = 2, which passes when randInt(4) draws 0
        // or 1, and from 52 on that draw cannot fail. Trips already near the ends of the range
        // must pass extra tests.
        const int k = std::abs(s) / 13;
        const int trip = tripOf(kKindFlat);
        if (s > 0 && k != 0) {
            if (randInt(3) != 0 && randInt(4) < k && trip < 20 && (trip < 12 || randInt(3) != 0))
                shiftTrip(2 + randInt(5), kKindFlat);
        } else if (s < 0 && k != 0 && randInt(3) != 0 && randInt(4) < k && trip > 5) {
            if (trip > 7 || randInt(3) != 0 || age() <= 6) shiftTrip(-(2 + randInt(5)), kKindFlat);
        }
    }
    // The drift is dropped for a player's horse too, though its trip was not shifted, and the
    // pending ability is applied for both.
    tail.distanceDrift = 0;
    applyPendingAbility(true);
}

void horse::trainerEffectStep() {
    const int half = seasonLengthOfGame() / 2;
    const int e = tail.trainerEffect;
    // The daily sums must reach half a season's length to count. In a season of 166 days the mark
    // is 83: a sum of 83 may earn a point, -83 may cost one, and 82 does nothing.
    const int d = e <= -half ? -1 : (e >= half ? 1 : 0);
    if (d != 0 && randInt(3) == 0) addToAbility(d);
    tail.trainerEffect = 0;
}

}  // namespace gc
