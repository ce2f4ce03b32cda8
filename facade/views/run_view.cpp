// Filling a RunView from a notable win and the programme's record of its race.
#include "facade/views/run_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse_slot.h"
#include "model/life_form/life_form.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Turns one entry of a person's or horse's list of big wins into display data. The four fillers by
// id resolve the id to a record and hand over to fillRunView, which joins three sources: the
// stored entry, the schedule's data for the entry's race, and the rules' texts. The result is
// built in a local view and copied out at the end, so a false return leaves the caller's view as
// it was.
constexpr int kTextRaceType = 500;
constexpr int kTextJumpsGroup = 1255;
constexpr const char* kGroupWord = "Group";
constexpr std::size_t kGroupWordLength = 5;

}  // namespace

// The title keeps its length because exactly five characters are overwritten per match: a longer
// word is cut to five and a shorter one padded with blanks, so "Cup" turns "Group 1" into "Cup
// 1". A null title or word changes nothing.
void replaceGroupWord(char* title, const char* word) {
    if (title == nullptr || word == nullptr) return;
    char replacement[kGroupWordLength] = {};
    const std::size_t n = std::min(std::strlen(word), kGroupWordLength);
    std::memcpy(replacement, word, n);
    for (char* p = std::strstr(title, kGroupWord); p != nullptr; p = std::strstr(p + kGroupWordLength, kGroupWord)) {
        std::memcpy(p, replacement, n);
        if (n < kGroupWordLength) std::memset(p + n, ' ', kGroupWordLength - n);
    }
}

bool fillRunView(RunView& out, const gc::lifeForm& record, int k) {
    const gc::bigWinEntry* e = record.bigWinFromEnd(k);
    if (e == nullptr) return false;
    gc::raceInfo info;
    // The entry stores a race reference and a year but no day, so the day comes from this call,
    // which also fills the race type, course, layout, going and distance used below.
    const int day = gSchedule.fillRaceInfo(e->raceRef, info, 0);
    RunView v{};
    const char* name = gSchedule.raceName(e->raceRef, gGame.homeRegion);
    std::string title = name != nullptr ? name : "";
    title += " ";
    title += loc_text(kTextRaceType + info.raceType);
    std::snprintf(v.title, sizeof v.title, "%s", title.c_str());
    // Runs on the finished buffer, so it also reaches a "Group" that came from the race name and
    // not just one from the race type text.
    if (gRules.isObstacleSubCourse(info.courseId, info.layoutType)) replaceGroupWord(v.title, loc_text(kTextJumpsGroup));
    const char* date = GameFacade::dateText(day, e->year, 0);
    std::snprintf(v.dateText, sizeof v.dateText, "%s", date != nullptr ? date : "");
    v.going = info.going;
    v.goingText = gRules.goingName(info.going, false);
    v.goingTextAlt = gRules.goingName(info.going, true);
    v.runValue = e->raceFigure;
    v.course = info.courseId;
    v.layout = info.layoutType;
    v.raceValue = e->raceValue;
    v.distance = static_cast<int>(info.distance);
    v.entryValues[0] = e->fieldSize;
    v.entryValues[1] = e->horseFigure;
    v.entryValues[2] = e->raceFigure;
    v.entryValue = e->raceKey;
    v.raceRef = e->raceRef;
    v.day = day;
    v.year = e->year;
    v.horseId = e->horseId;
    out = v;
    return true;
}

bool fillHorseRunView(RunView& out, int horseId, int k) {
    // Ids count from 1 while the slot vector counts from 0, so id 1 reads element 0 and an id
    // equal to the vector's size is still valid.
    if (horseId <= 0 || static_cast<std::size_t>(horseId) > gWorld.horseSlots.size()) return false;
    const gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(horseId) - 1];
    if (slot == nullptr || slot->object() == nullptr) return false;
    return fillRunView(out, *slot->object(), k);
}

bool fillJockeyRunView(RunView& out, int jockeyId, int k) {
    if (jockeyId <= 0 || !gWorld.isJockeyRef(jockeyId)) return false;
    const gc::jockey* j = gWorld.jockey(jockeyId);
    return j != nullptr && fillRunView(out, *j, k);
}

bool fillTrainerRunView(RunView& out, int trainerId, int k) {
    const gc::trainer* t = gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr && fillRunView(out, *t, k);
}

bool fillOwnerRunView(RunView& out, int ownerId, int k) {
    const gc::owner* o = ownerId != 0 && gWorld.isOwnerRef(ownerId) ? gWorld.owner(ownerId) : nullptr;
    return o != nullptr && fillRunView(out, *o, k);
}
