// The facade's forwarders to the current race's betting show and to the season's lists of
// horses that left racing.
#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse_slot.h"
#include "model/programme/day.h"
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
    gc::day* d = gGame.currentDay;
    const gc::meeting* m = d != nullptr ? d->meetingAt(gGame.currentMeeting) : nullptr;
    return m != nullptr ? d->raceAt(gGame.currentMeeting, m->nextRace) : nullptr;
}

// The slot of entry n (1-based) of the no-longer-racing list; none outside it.
const gc::horseSlot* leaverSlot(int n) {
    if (n < 1 || n > gLeftRacingList.size()) return nullptr;
    const int id = gLeftRacingList.ids[static_cast<std::size_t>(n) - 1];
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
    refreshDayView(dayView);
    return true;
}

// ---- horses no longer racing and new horses ------------------------------------------------------

void GameFacade::clearLeaverLists() {
    gLeftRacingList.clear();
    gNewHorseList.clear();
}

const char* GameFacade::leaverEntry(int n, int* a, int* b, int* trainerId, int* age, bool* retiredToStud) {
    for (int* out : {a, b, trainerId, age})
        if (out != nullptr) *out = 0;
    if (retiredToStud != nullptr) *retiredToStud = false;
    const gc::horseSlot* slot = leaverSlot(n);
    if (slot == nullptr) return nullptr;
    if (trainerId != nullptr) {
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
    if (slot->state == gc::kSlotBreeding) return loc_text(kTextToStud);
    if (slot->state == gc::kSlotEnded) return loc_text(kTextEnded);
    return loc_text(kTextRetired);
}

int GameFacade::leaverHorseId(int n) {
    if (n < 1 || n > gLeftRacingList.size()) return 0;
    return gLeftRacingList.ids[static_cast<std::size_t>(n) - 1];
}

int GameFacade::newHorseId(int n) {
    if (n < 1 || n > gNewHorseList.size()) return 0;
    return gNewHorseList.ids[static_cast<std::size_t>(n) - 1];
}
