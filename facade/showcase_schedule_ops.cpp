// What the showcase season editor reads and sets of the programme beside the slot editor's
// own calls: a day's meetings and slots, a slot's view, meeting times and the season dates.
#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/programme/schedule.h"
#include "model/world/world.h"

namespace {

constexpr int kFirstDay = 1, kLastDay = gc::schedule::kDaysInYear;

bool dayInYear(int day) { return day >= kFirstDay && day <= kLastDay; }

}  // namespace

int GameFacade::scheduleMeetingCount(int day) { return dayInYear(day) ? gSchedule.meetingsOnDay(day) : 0; }

std::vector<int> GameFacade::scheduleMeetingSlots(int day, int meeting) {
    return dayInYear(day) ? gSchedule.meetingSlots(day, meeting) : std::vector<int>{};
}

bool GameFacade::scheduleSlotView(int slot, ScheduleSlotView* out) {
    const gc::programmeSlot* s = gSchedule.slot(slot);
    if (s == nullptr || out == nullptr) return false;
    out->slot = slot;
    out->reference = s->featureRef;
    out->day = s->day;
    out->meeting = s->meeting;
    out->raceNumber = s->raceNumber;
    out->courseId = s->courseId;
    out->layoutType = s->layoutType;
    out->region = s->region;
    out->time = s->time;
    out->value = s->value;
    out->links.assign(s->links.begin(), s->links.end());
    out->name = gSchedule.raceName(slot, 0);
    return true;
}

int GameFacade::scheduleSlotOfRace(int reference) {
    for (int n = 1; n <= gSchedule.raceCount(); ++n)
        if (const gc::programmeSlot* s = gSchedule.slot(n); s != nullptr && s->featureRef == reference) return n;
    return 0;
}

int GameFacade::scheduleSetMeetingTime(int day, int meeting, int time) {
    return dayInYear(day) ? gSchedule.setMeetingTime(day, meeting, time) : 0;
}

// A season may run over the year's end (its end before its start), but both days lie in the year.
bool GameFacade::setSeasonDates(int start, int end, int code) {
    if (!dayInYear(start) || !dayInYear(end) || (code != gc::kFlatCode && code != gc::kJumpsCode)) return false;
    gWorld.setSeason(gGame.homeRegion, code, start, end);
    return true;
}

int GameFacade::schedulePoolSize() { return gWorld.prizePool; }
