// The horse page's figures beside the horse view: the ailment, the condition and stats bars and
// the record of the horse's offspring.
#include <algorithm>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/life_form/life_form.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace {

// The view's trait percentages the bars read.
enum Trait : int {
    kFitness = 0, kAcceleration = 2, kConditionValue = 4, kJumping = 5, kStarting = 7, kFreshness = 8,
    kCeiling = 9, kTopSpeed = 11, kReserve = 12, kDeterioration = 14, kJumpSpeed = 15, kFinish = 16,
    kConsistency = 18, kTripVersatility = 19, kGoingVersatility = 20, kYoungRacing = 21, kConstitution = 22,
    kMaturity = 23, kBattler = 24, kConfidence = 25, kQuirks = 28
};

// Laziness runs 1 (laziest) to 5; a horse that needs no schooling count learns nothing from it,
// the others the quicker the smaller the count (35..74).
constexpr int kLazyMax = 5;
constexpr int kSchoolingSpan = 45, kSchoolingTop = 80;

bool viewOf(int horseId, HorseView& v) {
    v = HorseView{};
    return gWorld.horse(horseId) != nullptr && fillHorseView(v, horseId);
}

}  // namespace

GameFacade::HorseHealth GameFacade::horseHealth(int horseId) {
    HorseHealth out;
    const gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr) return out;
    out.ailment = h->attributes.ailment;
    out.days = h->attributes.ailmentDays;
    out.diagnosed = h->attributes.ailmentDetail != 0;
    return out;
}

bool GameFacade::horseConditionBars(int horseId, HorseConditionBars& out) {
    HorseView v;
    if (!viewOf(horseId, v)) return false;
    const int* p = v.traitPercents;
    out.fitness = p[kFitness];
    out.condition = p[kFreshness];
    out.conditionValue = p[kConditionValue];
    out.speed = p[kTopSpeed];
    out.stamina = p[kReserve];
    out.acceleration = p[kAcceleration];
    out.jumping = p[kJumping];
    out.trap = p[kStarting];
    return true;
}

bool GameFacade::horseStatBars(int horseId, std::array<int, kHorseStatBars>& out) {
    HorseView v;
    if (!viewOf(horseId, v)) return false;
    const gc::horseAttributes& a = gWorld.horse(horseId)->attributes;
    const int* p = v.traitPercents;
    const int realised = viewPercent(gc::kAbilityCeilingMax, std::max(0, a.ability));
    const int enthusiasm = viewPercent(kLazyMax, std::min<int>(kLazyMax, a.lazyFactor));
    const int adaption =
        a.schoolingNeed == 0 ? 0 : viewPercent(kSchoolingSpan, std::clamp(kSchoolingTop - a.schoolingNeed, 0, kSchoolingSpan));
    out = {p[kCeiling],      realised,          p[kBattler],       p[kConstitution],    p[kConfidence],
           p[kAcceleration], p[kTopSpeed],      p[kDeterioration], enthusiasm,          p[kFinish],
           p[kConsistency],  p[kTripVersatility], p[kGoingVersatility], p[kYoungRacing], p[kMaturity],
           adaption,         p[kJumping],       p[kJumpSpeed],     p[kQuirks]};
    for (int& value : out) value = std::clamp(value, 0, 100);
    return true;
}

std::vector<int> GameFacade::offspringOf(int horseId) {
    std::vector<int> out;
    if (horseId == 0) return out;
    const int slots = static_cast<int>(gWorld.horseSlots.size());
    for (int id = 1; id <= slots; ++id) {
        const gc::horse* h = gWorld.horse(id);
        if (h != nullptr && id != horseId && (h->connections.sireId == horseId || h->connections.damId == horseId))
            out.push_back(id);
    }
    return out;
}

GameFacade::OffspringTotals GameFacade::offspringTotals(int horseId, int code) {
    OffspringTotals out;
    const int c = code == 1 ? 1 : 0;
    std::int64_t best = -1;
    for (const int id : offspringOf(horseId)) {
        const gc::horse* h = gWorld.horse(id);
        out.runs += h->career.runs[c];
        out.wins += h->career.wins[c];
        out.prize += h->career.prizeMoney[c];
        for (int level = 1; level <= 3; ++level) {
            int runs = 0, places = 0, wins = 0;
            h->groupRecord(runs, places, wins, level, c, false);
            out.stakesRuns += runs;
            out.stakesWins += wins;
            out.groupWins[static_cast<std::size_t>(level - 1)] += wins;
        }
        int runs = 0, places = 0, wins = 0;
        h->listedRecord(runs, places, wins, c);
        out.stakesRuns += runs;
        out.stakesWins += wins;
        const std::int64_t earned = h->career.prizeMoney[c];
        if (earned > 0 && earned > best) {
            best = earned;
            out.topEarner = id;
        }
    }
    return out;
}

int GameFacade::yardPlaceOfHorse(int horseId) {
    gc::horse* h = gWorld.horse(horseId);
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    return t != nullptr ? std::max(0, t->yardIndexOf(h)) : 0;
}

std::vector<int> GameFacade::plannedEntryKeys(int horseId) {
    std::vector<int> out;
    const int place = yardPlaceOfHorse(horseId);
    const gc::trainer* t = place != 0 ? gWorld.horse(horseId)->trainer() : nullptr;
    if (t == nullptr) return out;
    const int count = t->entryRequestCountOf(place);
    for (int n = 1; n <= count; ++n) {
        gc::pendingRequest found;
        if (t->nthEntryRequestOf(n, place, found)) out.push_back(found.key);
    }
    return out;
}
