// The facade's forwarders to the current race's betting show, the paper's morning prices and the
// season's lists of horses that left racing.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "facade/game_facade.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse_slot.h"
#include "model/news/morning_prices.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/rules/loc_text.h"
#include "model/world/left_racing_list.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"

namespace {

// The status texts of a horse that left racing.
constexpr int kTextToStud = 820;
constexpr int kTextEnded = 816;
constexpr int kTextRetired = 819;

// The race the day is at: the current meeting's next race.
gc::meetingRace* currentMeetingRace() {
    // Each step may find nothing: no current day, no such meeting or no next race all end in null,
    // which the callers test for.
    gc::day* d = gGame.currentDay;
    const gc::meeting* m = d != nullptr ? d->meetingAt(gGame.currentMeeting) : nullptr;
    return m != nullptr ? d->raceAt(gGame.currentMeeting, m->nextRace) : nullptr;
}

// The slot of entry n (1-based) of the no-longer-racing list; none outside it.
const gc::horseSlot* leaverSlot(int n) {
    // Two numberings that start at 1 are resolved in turn: n leads to an id and the id to a slot.
    // With n = 3 and ids[2] = 57 the result is horseSlots[56].
    if (n < 1 || n > gLeftRacingList.size()) return nullptr;
    const int id = gLeftRacingList.ids[static_cast<std::size_t>(n) - 1];
    // An id that fits no slot of the present world gives null instead of an index outside the
    // vector.
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
}

}  // namespace

// ---- the current race's market ------------------------------------------------------------------

const char* GameFacade::currentPriceMoveText() {
    gc::meetingRace* mr = currentMeetingRace();
    if (mr == nullptr || !gGame.bookmaker) return nullptr;
    return gGame.bookmaker->marketMoveText(mr->race);
}

bool GameFacade::updateMarket(RaceDayData* dayView) {
    gc::meetingRace* mr = currentMeetingRace();
    if (mr == nullptr || !gGame.bookmaker) return false;
    const gc::racecourse* layout = gc::layoutByWorldId(mr->courseId, mr->race.layoutType);
    if (!gGame.bookmaker->updateMarket(mr->race, layout)) return false;
    // The day view is refreshed only after the bookmaker has reported a change; after a false
    // return it still shows the earlier prices.
    refreshDayView(dayView);
    return true;
}

bool GameFacade::morningPrices(int windowDay, int meeting, int raceNumber, MorningPrices* out) {
    if (out == nullptr) return false;
    *out = MorningPrices{};
    // Day 1 of the window is the current day when there is one, so its race is read from the live
    // day. Other days, and day 1 without a current day, come from the entries.
    gc::day* d = windowDay == 1 && gGame.currentDay != nullptr ? gGame.currentDay : gEntries.dayAt(windowDay);
    const gc::meetingRace* mr = d != nullptr ? d->raceAt(meeting, raceNumber) : nullptr;
    if (mr == nullptr || !gGame.bookmaker) return false;
    const gc::race& source = mr->race;
    const gc::racecourse* layout = gc::layoutByWorldId(mr->courseId, source.layoutType);
    // Runners are numbered from 1 and element 0 is not used for one, hence the - 1: if the smaller
    // of the two sizes is 11, at most 10 runners are shown, even for a race with 14.
    const int n = std::clamp(source.runners, 0, std::min(kBlockRunnerEntries, static_cast<int>(source.currentPrice.size())) - 1);
    out->runners = n;
    // The whole text array is filled, beyond the runners too, so a reader finds an empty text
    // wherever no price follows.
    for (int i = 0; i < kBlockRunnerEntries; ++i) out->text[i] = "";
    // From here on a missing price is no failure: the result is true, with the number of runners
    // set and the texts empty.
    if (layout == nullptr || n == 0) return true;

    const std::vector<std::uint8_t> steps = gc::morningSteps(source, layout, windowDay, mr->courseId, raceNumber);
    // The steps are indexed by runner number, so n runners need n + 1 elements; a shorter list
    // would be read past its end below.
    if (steps.size() <= static_cast<std::size_t>(n)) return true;
    const std::span<const std::uint8_t> prices(steps.data(), steps.size());
    for (int i = 1; i <= n; ++i) {
        // Any kind but 0 marks the runner as a favourite for priceText, and kind 2 also sets its
        // last argument.
        const int fav = gc::bookmaker::favouriteKind(prices, i, n);
        out->step[i] = steps[static_cast<std::size_t>(i)];
        out->text[i] = gc::bookmaker::priceText(out->step[i], fav != 0, fav == 2 ? 1 : 0);
    }
    return true;
}

// ---- horses no longer racing and new horses ------------------------------------------------------

void GameFacade::clearLeaverLists() {
    gLeftRacingList.clear();
    gNewHorseList.clear();
}

const char* GameFacade::leaverEntry(int n, int* a, int* b, int* trainerId, int* age, bool* retiredToStud) {
    // The outputs are cleared before the lookup, so an n outside the list leaves defined values
    // rather than those of an earlier call.
    for (int* out : {a, b, trainerId, age})
        if (out != nullptr) *out = 0;
    if (retiredToStud != nullptr) *retiredToStud = false;
    const gc::horseSlot* slot = leaverSlot(n);
    if (slot == nullptr) return nullptr;
    if (trainerId != nullptr) {
        // A horse without a trainer keeps the trainer number 0.
        const gc::trainer* t = slot->trainer();
        *trainerId = t != nullptr ? gWorld.trainerListId(t) : 0;
    }
    if (age != nullptr) *age = slot->age();
    if (retiredToStud != nullptr) *retiredToStud = slot->state == gc::kSlotBreeding;
    return slot->name();
}

int GameFacade::leaverCount() { return gLeftRacingList.size(); }

int GameFacade::newHorseCount() { return gNewHorseList.size(); }

const char* GameFacade::leaverStatusText(int n) {
    const gc::horseSlot* slot = leaverSlot(n);
    if (slot == nullptr) return "";
    // Breeding and ended have texts of their own; every other slot state falls through to the
    // retired text. An n without a slot gives an empty text, not null.
    if (slot->state == gc::kSlotBreeding) return loc_text(kTextToStud);
    if (slot->state == gc::kSlotEnded) return loc_text(kTextEnded);
    return loc_text(kTextRetired);
}

int GameFacade::leaverHorseId(int n) {
    if (n < 1 || n > gLeftRacingList.size()) return 0;
    // The id is returned as the list holds it, without the check against the world's slots that
    // leaverSlot makes. The result 0 stands for an n outside the list.
    return gLeftRacingList.ids[static_cast<std::size_t>(n) - 1];
}

int GameFacade::newHorseId(int n) {
    // The same numbering as for the leavers: n = 1 reads ids[0], and an empty list answers 0 for
    // every n.
    if (n < 1 || n > gNewHorseList.size()) return 0;
    return gNewHorseList.ids[static_cast<std::size_t>(n) - 1];
}
