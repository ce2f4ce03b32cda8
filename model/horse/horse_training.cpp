// gc::horse training: the five kinds of work a trainer gives, the workload and work-distance
// settings, and schooling.
#include <algorithm>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/newspaper.h"

namespace gc {

namespace {

// Applies a horse's work and keeps its training settings consistent. Except for lightWork, a kind
// of work changes fitness by the band read near its start, spends freshness, lets it drift,
// corrects the fitness of an ailing horse and finishes with condition; the order matters because
// the effort is computed from the fitness of that moment. Workload and schooling compete: choosing
// a schooling clears the workload, and a workload other than 1 clears the schooling. schoolingStep
// counts toward the schooling's need and now and then raises an ability.
constexpr int kWorkCode = 3;            // the ailment roll's code for a roll in work
constexpr int kWorkDivisor = 25;        // the freshness divisor of every kind of work
constexpr int kRestTopUpBelow = 2000;   // rest work tops up the freshness of a tired horse
constexpr int kSchoolingKinds = 3;
constexpr int kAgilityMax = 10;
constexpr int kStartingAbilityMax = 10;
constexpr int kSpecialTactics = 7;

int workEffort(double base) { return static_cast<int>(base * 0.75); }

// The ailment roll of a work; an ailment it starts is news.
void workAilmentRoll(horse& h) {
    // The state before the roll is kept because the roll may change ailmentDays; only a horse that
    // was well and now is not makes news.
    const bool wasWell = h.attributes.ailmentDays == 0;
    h.postRaceAilmentRoll(0, kWorkCode);
    if (!wasWell || h.attributes.ailmentDays == 0) return;
    const storyDraws draws(kNewsInjury);
    gNews.addHorseStory(&h, nullptr);
}

}  // namespace

void horse::fastWork(int pace, int distance) {
    horseAttributes& a = attributes;
    const int band = fitnessBand();
    const int s = pace + distance;
    // The effort is taken before the fitness changes below. Fitness 60 with pace 3 and distance 2
    // gives 20 + 15 = 35, which workEffort cuts to 26.
    const int effort = workEffort(a.fitness / 3 + 3 * s);
    if (band == 0) {
        if (randInt(40) == 0) workAilmentRoll(*this);
        changeFitness(s + 10);
    } else if (band == 1) {
        if (randInt(600) == 0) workAilmentRoll(*this);
        changeFitness(s + 14);
    } else {
        changeFitness(s + 11);
    }
    spendFreshness(kWorkDivisor, effort, 0);
    freshnessDrift();
    if (const int severity = ailmentSeverity(); severity != 0) {
        changeFitness(-2 * (severity + 1));
        changeFitness(-1);
    }
    // The work distance pulls on the flat trip; the season end settles the pull.
    if (a.workDistance == 3) tail.distanceDrift = static_cast<int16_t>(std::max(-kDistanceDriftLimit, tail.distanceDrift - 1));
    else if (a.workDistance == 2) tail.distanceDrift = static_cast<int16_t>(std::min(kDistanceDriftLimit, tail.distanceDrift + 1));
    changeCondition(-1);
}

void horse::steadyWork(int level) {
    horseAttributes& a = attributes;
    const int band = fitnessBand();
    if (band == 0) {
        // A higher level narrows the draw and so raises the risk: fitness 150 at level 2 is one
        // chance in 250.
        if (randInt(a.fitness - 50 * level + 200) == 0) workAilmentRoll(*this);
        changeFitness(level + randInt(2) + 4);
    } else if (band == 1) {
        changeFitness(randInt(2) + 2 * level + 4);
    }
    spendFreshness(kWorkDivisor, workEffort(a.fitness / 5), 0);
    freshnessDrift();
    if (const int severity = ailmentSeverity(); severity != 0) {
        changeFitness(-2 * severity);
        changeFitness(-1);
    }
    changeCondition(randInt(2) + 11);
}

void horse::restWork() {
    horseAttributes& a = attributes;
    if (randInt(3000) == 0) postRaceAilmentRoll(0, kWorkCode);
    const int band = fitnessBand();
    if (band == 0) {
        changeFitness(randInt(2) + 7);
    } else if (band == 1) {
        changeFitness(randInt(2) + 1);
    } else {
        changeFitness(-3);
        changeFitness(randInt(2) != 0 ? -2 : -4);
    }
    spendFreshness(kWorkDivisor, workEffort(a.fitness / 6), 0);
    freshnessDrift();
    if (a.freshness <= kRestTopUpBelow) {
        // Freshness 1500 and 30 days since the last run give 1600 plus small draws; the draws in
        // the day limits keep the step from falling on a fixed day.
        int f = a.freshness + 60 + randInt(3);
        // A longer break since the last run restores more.
        const int sinceRun = career.daysSinceRun[kCodeFlat];
        if (sinceRun > 24 + randInt(4)) f += 40 + randInt(2);
        else if (sinceRun > 12 + randInt(2)) f += 30 + randInt(2);
        a.freshness = std::min(kFreshnessMax, f);
    }
    if (const int severity = ailmentSeverity(); severity != 0) {
        changeFitness(-severity);
        changeFitness(-1);
    }
    changeCondition(randInt(3) + 30);
}

void horse::easyWork(int handle) {
    horseAttributes& a = attributes;
    if (fitnessBand() >= 1) changeFitness(-randInt(2));
    spendFreshness(kWorkDivisor, workEffort(a.fitness / 10 - 1), 0);
    freshnessDrift();
    // Severity 1 costs nothing here, severity 3 costs 2.
    if (const int severity = ailmentSeverity(); severity > 0) changeFitness(1 - severity);
    changeCondition(1);
    // Quiet handling slowly calms an unusual behaviour.
    if (handle == 1 && a.behaviourIntensity != 0 && gGame.today % (age() + 3) == 0) --a.behaviourIntensity;
}

void horse::lightWork() { changeFitness(randInt(2) + 5); }

void horse::setWorkload(int w) {
    if (w < 1 || w > 3) return;
    attributes.workload = static_cast<uint8_t>(w);
    if (w != 1) attributes.schoolingKind = 0;
}

void horse::setWorkDistance(int d) {
    // Values 4 to 6 stand for 1 to 3, so 5 sets 2; 0, negative values and 7 or more change
    // nothing.
    if (d > 3) d -= 3;
    if (d >= 1 && d <= 3) attributes.workDistance = static_cast<uint8_t>(d);
}

void horse::setSchooling(int kind, bool keepBreathing) {
    if (kind < 0 || kind > kSchoolingKinds) kind = 0;
    // Kind 3 is accepted only with keepBreathing; otherwise it becomes no schooling, which leaves
    // the workload alone.
    if (!keepBreathing && kind == 3) kind = 0;
    if (kind != 0) attributes.workload = 0;
    attributes.schoolingKind = static_cast<uint8_t>(kind);
}

void horse::cycleWorkload() {
    // The cycle runs 1, 2, 3 and back to 1, and 0 also goes to 1. Leaving 1 clears the schooling,
    // as in setWorkload.
    const int old = attributes.workload;
    attributes.workload = static_cast<uint8_t>(old >= 1 && old <= 2 ? old + 1 : 1);
    if (old == 1) attributes.schoolingKind = 0;
}

void horse::schoolingStep() {
    horseAttributes& a = attributes;
    const int kind = a.schoolingKind;
    if (kind < 1 || kind > kSchoolingKinds || a.schoolingNeed == 0) return;
    uint8_t& count = tail.schoolingCount[kind];
    if (count < a.schoolingNeed) ++count;
    // Once the count reaches the need it waits there, and each step has one chance in five to go
    // on. The count then restarts even if the ability draw below fails.
    if (count < a.schoolingNeed || randInt(5) != 0) return;
    count = 0;
    switch (kind) {
        case 1:
            if (randInt(20) != 0) a.agility = static_cast<uint8_t>(std::min(kAgilityMax, a.agility + 1));
            break;
        case 2:
            if (randInt(8) != 0) {
                a.startingAbility = static_cast<uint8_t>(std::min(kStartingAbilityMax, a.startingAbility + 1));
                if (randInt(3) == 0 && a.prefTactics < kSpecialTactics) ++a.prefTactics;
            }
            break;
        default:
            // The limit is jumpingAbility(true), but a horse already above it keeps its value
            // instead of being pulled down.
            if (randInt(20) != 0)
                a.jumpAbility = static_cast<uint8_t>(std::min(a.jumpAbility + 1, std::max<int>(a.jumpAbility, jumpingAbility(true))));
            break;
    }
}

}  // namespace gc
