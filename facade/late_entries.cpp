// The late-entry fee of a race of the entries window, and the tag text of a race-day block's
// race.
#include <array>
#include <cstddef>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/programme/race_entries.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace {

// Entries made this close to the race, after the season's first fortnight, pay extra.
constexpr int kLateEntryDays = 14;
constexpr int kFeeFreeSeasonDays = 14;
constexpr int kHomeMoneyRegion = 1;
constexpr int kAbroadFactor = 2;

struct LateFees {
    int ordinary, feature;
};
// By grade: group 1, 2 and 3 (group handicaps with them), listed, every other race.
constexpr std::array<LateFees, 3> kGroupFees = {{{10000, 20000}, {7500, 15000}, {5000, 10000}}};
constexpr LateFees kListedFees = {2500, 5000};
constexpr LateFees kOtherFees = {250, 2500};

int gradeFee(int raceType, bool feature) {
    int level = gRules.groupLevel(raceType);
    if (level == 0) level = gRules.groupHandicapLevel(raceType);
    LateFees fees = kOtherFees;
    if (level >= 1 && level <= static_cast<int>(kGroupFees.size()))
        fees = kGroupFees[static_cast<std::size_t>(level) - 1];
    else if (gRules.isListed(raceType) || gRules.isListedHandicap(raceType))
        fees = kListedFees;
    return feature ? fees.feature : fees.ordinary;
}

}  // namespace

int GameFacade::lateEntryFee(int day, int meeting, int race) {
    if (day < 1 || day >= kLateEntryDays) return 0;
    if (GameFacade::seasonDay() < kFeeFreeSeasonDays) return 0;
    const gc::day* d = gEntries.dayAt(day);
    const gc::meetingRace* mr = d != nullptr ? d->raceAt(meeting, race) : nullptr;
    if (mr == nullptr) return 0;
    int fee = gradeFee(mr->race.raceType, mr->race.featureRef != 0);
    if (gGame.homeRegion != kHomeMoneyRegion) fee = gRules.scaleMoney(fee);
    const gc::racecourse* course = gc::courseByWorldId(mr->courseId);
    if (course != nullptr && course->isForeign()) fee *= kAbroadFactor;
    return fee;
}

const char* GameFacade::preferenceTagText(const RaceDayRace& race) {
    const auto& f = race.sexBytes;
    return gRules.sexConditionText(f[0], f[1], f[2], f[3], f[4], nullptr, false);
}
