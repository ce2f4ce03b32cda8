// The facade's season champions, table places and season-end questions, over the rules'
// season leaders and the calendar.
#include "facade/ops/season_ops.h"

#include <array>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/programme/race_entries.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace facadeops {
namespace {

bool validCode(int code) { return code == gc::kFlatCode || code == gc::kJumpsCode; }

// The rules answer with a list position in which 0 means no leader. That 0 is passed on as it is,
// so it never becomes an id with a region attached.
int qualified(int region, int position) { return position > 0 ? GameFacade::qualifiedId(region, position) : 0; }

}  // namespace

int topJockeyId(int code, bool refresh) {
    // The code is checked first, so an unknown code answers 0 without asking the rules or causing
    // a refresh.
    return validCode(code) ? qualified(gGame.homeRegion, gRules.leadingJockey(code, refresh)) : 0;
}

int topTrainerId(int code, bool refresh) {
    return validCode(code) ? qualified(gWorld.currentRegion, gRules.leadingTrainer(code, refresh)) : 0;
}

int topOwnerId(int code, bool refresh) {
    return validCode(code) ? qualified(gGame.homeRegion, gRules.leadingOwner(code, refresh)) : 0;
}

int topStayerId(bool refresh) { return gRules.leadingStayer(refresh); }

int topHorseId(bool refresh) { return gRules.leadingFlatHorse(refresh); }

void topHorsesByAge(int* twoYearOld, int* threeYearOld, int* older) {
    // The rules write into locals, which lets a caller pass null for any age group it does not
    // want.
    int a = 0, b = 0, c = 0;
    gRules.leadingHorsesByAge(a, b, c);
    if (twoYearOld != nullptr) *twoYearOld = a;
    if (threeYearOld != nullptr) *threeYearOld = b;
    if (older != nullptr) *older = c;
}

void topJumpersByStage(int out[kJumpStageChampions]) {
    std::array<int, kJumpStageChampions> champions{};
    // The rules need a full array to write to, so a local one is filled and then copied. The
    // caller's array must have room for all kJumpStageChampions entries.
    gRules.leadingJumpersByStage(champions);
    if (out == nullptr) return;
    for (int i = 0; i < kJumpStageChampions; ++i) out[i] = champions[static_cast<std::size_t>(i)];
    out[kJumpStageChampions - 1] = 0;   // the stage-7 place is never awarded
}

// Place 0 is the answer for an unknown code, in this and the two functions below.
int jockeyTablePlace(int code, int jockey) { return validCode(code) ? gRules.jockeyRank(code, jockey) : 0; }
int ownerTablePlace(int code, int owner) { return validCode(code) ? gRules.ownerRank(code, owner) : 0; }
int trainerTablePlace(int code, int trainer) { return validCode(code) ? gRules.trainerRank(code, trainer) : 0; }

// A season is named after the year it starts in. If it starts on day 80, day 50 of year 5 still
// belongs to season 4, and day 80 itself already belongs to season 5.
int seasonYear() { return gGame.today < gWorld.seasonStart() ? gGame.yearNumber - 1 : gGame.yearNumber; }

bool isLastSeasonDayTomorrow() {
    // The remainder wraps the year end: in a year of 365 days, day 100 gives 101 and day 365 gives
    // 1. A plain addition would give 366 and miss a season ending on day 1.
    const int tomorrow = gGame.today % gWorld.daysInYear() + 1;
    return gWorld.seasonEnd() == tomorrow;
}

// True from the moment the last meeting is done on the day before the season-end day; before that,
// the same day still answers false.
bool isSeasonOver() { return isLastSeasonDayTomorrow() && gEntries.allMeetingsDone(); }

int jumpsSeasonCount() { return gGame.seasonCount; }

}  // namespace facadeops
