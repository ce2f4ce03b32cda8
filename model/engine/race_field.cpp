// Filling the race engine's field from a race of a racing day.
#include "model/engine/race_field.h"

#include <algorithm>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace gc {

// Conditions are copied by value, but source, meeting, layout and every runner's horse, trainer,
// jockey and slot are borrowed pointers, so the day's records must outlive the field. Each
// per-runner array is read at the 1-based record index behind a size check, so a short array
// yields a default.
raceField fieldFromRace(gc::race& r, gc::meeting* m, const gc::racecourse* layout, int raceNumber,
                        int meetingNumber) {
    raceField f;
    f.source = &r;
    f.meeting = m;
    f.distance = r.distance;
    f.raceType = r.raceType;
    f.ageCode = r.ageCode;
    f.featureRef = r.featureRef;
    f.prize = r.prizeFund;
    f.layoutType = r.layoutType;
    f.layout = layout;
    // With no layout the field counts as flat, which also settles its rating kind and racing code.
    f.obstacleKind = layout != nullptr ? layout->obstacleKind : 0;
    f.courseId = m != nullptr ? m->courseId : 0;
    f.going = m != nullptr ? m->goingFor(r.layoutType) : 4;
    if (f.going <= 0) f.going = 4;
    f.raceNumber = raceNumber;
    f.meetingNumber = meetingNumber;

    // The cap is on record entries, before empty ones are dropped: an entry past 40 never fills a
    // gap.
    const int n = std::min(r.runners, raceField::kMaxRunners);
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        raceRunner runner;
        // A null slot is allowed; the result and ratings steps then book nothing for that runner.
        runner.slot = at < r.slots.size() ? r.slots[at] : nullptr;
        runner.horse = r.runnerHorse(i);
        if (runner.horse == nullptr) {
            // A runner copy races under its own record.
            if (const runnerCopy* copy = r.copyOf(i); copy != nullptr && copy->horseCopy) runner.horse = copy->horseCopy.get();
        }
        if (runner.horse == nullptr) continue;
        runner.trainer = runner.horse->trainer();
        runner.jockey = at < r.jockeys.size() ? r.jockeys[at] : nullptr;
        runner.weight = at < r.weight.size() && r.weight[at] != 0 ? r.weight[at] : raceField::kReferenceWeight;
        runner.allowance = at < r.allowance.size() ? r.allowance[at] : 0;
        runner.draw = at < r.draw.size() ? r.draw[at] : 0;
        runner.tactics = at < r.tactics.size() ? r.tactics[at] : 0;
        runner.priceStep = at < r.currentPrice.size() ? r.currentPrice[at] : 0;
        runner.favourite = at < r.favourite.size() && r.favourite[at] != 0;
        // Skipped entries close up the numbering, so this keeps the way back: with entry 3 empty,
        // entry 4 becomes runner 3 with sourceIndex 4.
        runner.sourceIndex = i;
        f.runners.push_back(runner);
    }
    return f;
}

// Every failure returns before out is assigned, so the caller's field stays unchanged on false.
bool fieldFromCurrentDay(int meetingNumber, int raceNumber, raceField& out) {
    gc::day* d = gGame.currentDay;
    if (d == nullptr) return false;
    gc::meeting* m = d->meetingAt(meetingNumber);
    if (m == nullptr) return false;
    gc::meetingRace* mr = m->raceAt(raceNumber);
    if (mr == nullptr) return false;
    const gc::racecourse* layout = gRules.subCourse(m->courseId, mr->race.layoutType);
    out = fieldFromRace(mr->race, m, layout, raceNumber, meetingNumber);
    // The window keeps the riding instructions beside the race record.
    int k = 0;
    // Here i walks the race record and k the closed-up field.
    for (int i = 1; i <= mr->runnerCount() && k < out.runnerCount(); ++i) {
        if (mr->race.runnerHorse(i) == nullptr && mr->race.copyOf(i) == nullptr) continue;
        ++k;
        // A runner without instructions keeps its zeroed bytes, which order no tactic.
        if (const runnerInstructions* ins = mr->instructions(i); ins != nullptr)
            std::copy(ins->begin(), ins->end(), out.runner(k).instructions.begin());
    }
    return true;
}

}  // namespace gc
