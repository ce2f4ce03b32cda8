// Filling the milestone, letter, stud and tipster views.
#include "facade/views/small_views.h"

#include <cstdio>
#include <vector>

#include "facade/game_facade.h"
#include "model/betting/tipster.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/mailbox.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"

namespace {

// Copies milestones, letters, studs and tipsters out of the world into flat structs for display.
// Each filler resolves an id or a 1-based number first and returns false, with the view untouched,
// when nothing is found. Milestones are numbered among the reached ones, so the milestone
// functions that take such a number go through achieved() to agree on which slot it means. Texts
// such as titles and tipster names are passed on as pointers, while letter dates are copied into
// the view's own buffers.
constexpr uint8_t kReplyClosed = 'c';
constexpr const char* kNoDueDate = "-----";
constexpr const char* kNoNap = "-";

const gc::trainer* trainerOf(int id) { return gWorld.isTrainerRef(id) ? gWorld.trainer(id) : nullptr; }
const gc::jockey* jockeyOf(int id) { return id > 0 && gWorld.isJockeyRef(id) ? gWorld.jockey(id) : nullptr; }

// The n-th reached slot of a record; none when there is none.
const gc::milestoneSlot* achieved(const gc::milestonesRecord* record, int n, int& number) {
    // The number n counts reached slots, not slot positions. With slots 2, 5 and 9 reached, n = 2
    // returns slot 5 and sets number to 5; number stays as it was when nothing is returned.
    if (record == nullptr || n < 1) return nullptr;
    int seen = 0;
    for (int k = 0; k < gc::kMilestoneCount; ++k) {
        const gc::milestoneSlot* s = record->milestone(k);
        if (s != nullptr && s->reached != 0 && ++seen == n) {
            number = k;
            return s;
        }
    }
    return nullptr;
}

bool fillMilestone(MilestoneView& out, const gc::milestonesRecord* record, int n) {
    int number = 0;
    const gc::milestoneSlot* s = achieved(record, n, number);
    if (s == nullptr) return false;
    out.achieved = s->reached;
    // The title texts are laid out by slot position, which is why achieved() hands back the
    // position along with the slot.
    out.title = loc_text(gc::kMilestoneTitleText + number);
    out.day = s->day;
    out.year = s->year;
    out.value = s->value;
    return true;
}

// An id of 100000 or more carries its region in front: 300012 is stud 12 of region 3, element 11
// of that region's list. A smaller id is taken in the current region. Index 0, as in 300000, and a
// negative id give null.
gc::studFarm* studOf(int studId) {
    if (studId == 0) return nullptr;
    const int region = studId >= 100000 ? studId / 100000 : gWorld.currentRegion;
    const int index = studId % 100000;
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || index < 1 || index > static_cast<int>(r->studs.size())) return nullptr;
    return r->studs[static_cast<std::size_t>(index) - 1];
}

// Stallions standing at a stud: the horses whose stud entries point to it.
int stallionsAt(const gc::studFarm& stud) {
    // The count bounds the 1-based studFarmHorse loop, so the collection has to come first.
    const int count = stud.collectHorses();
    int stallions = 0;
    for (int n = 1; n <= count; ++n) {
        const gc::horse* h = studFarmHorse(n);
        // Whatever is not female counts here; a position without a horse is passed over.
        if (h != nullptr && !h->isFemale()) ++stallions;
    }
    return stallions;
}

}  // namespace

bool fillTrainerMilestone(MilestoneView& out, int trainerId, int n) {
    const gc::trainer* t = trainerOf(trainerId);
    return t != nullptr && fillMilestone(out, t->milestonesRecordOf(), n);
}

bool fillJockeyMilestone(MilestoneView& out, int jockeyId, int n) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr && fillMilestone(out, j->milestones.get(), n);
}

bool milestoneIsNew(int trainerId, int n) {
    const gc::trainer* t = trainerOf(trainerId);
    int number = 0;
    const gc::milestoneSlot* s = t != nullptr ? achieved(t->milestonesRecordOf(), n, number) : nullptr;
    return s != nullptr && s->isNew != 0;
}

// The position that achieved() reports is used to fetch the slot again through the record for
// writing. Clearing isNew leaves reached alone, so the numbers of the other milestones do not
// shift.
void clearMilestoneNew(int trainerId, int n) {
    const gc::trainer* t = trainerOf(trainerId);
    int number = 0;
    if (t == nullptr || achieved(t->milestonesRecordOf(), n, number) == nullptr) return;
    t->milestonesRecordOf()->milestone(number)->isNew = 0;
}

int jockeyMilestonesAchieved(int jockeyId) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr && j->milestones ? j->milestones->reachedCount() : 0;
}

// Gives the full number of milestone slots, reached or not, for a jockey that has a record, and 0
// for one without, so a total goes with the reached count above.
int jockeyMilestoneCount(int jockeyId) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr && j->milestones ? gc::kMilestoneCount : 0;
}

void fillLetterView(LetterView& out, const gc::mailLetter& l) {
    // Clearing the whole view first leaves the unwritten field at 0 and removes the texts of a
    // letter shown earlier in the same struct.
    out = LetterView{};
    out.kind = l.kind;
    out.day = l.day;
    out.values[0] = l.horseCount;
    out.values[1] = l.removeHorseId;
    out.ids[0] = l.owner != nullptr ? l.owner->id : 0;
    out.ids[1] = l.trainer != nullptr ? l.trainer->id : 0;
    out.ids[2] = l.otherTrainer != nullptr ? l.otherTrainer->id : 0;
    out.reply = l.daysLeft;
    const char* date = GameFacade::dateText(l.day, gGame.yearNumber, 0);
    std::snprintf(out.dateText, sizeof out.dateText, "%s", date != nullptr ? date : "");
    // The daysLeft byte holds either a day count or the letter 'c'. The marker has to be tested
    // before the addition below, which would otherwise take its character code, 99, as a number of
    // days.
    if (l.daysLeft == kReplyClosed) {
        std::snprintf(out.dueText, sizeof out.dueText, "%s", kNoDueDate);
    } else {
        // The due date is counted from today, not from the day of the letter: with today at 120
        // and 5 days left it is the text of day 125.
        const char* due = GameFacade::dateText(gGame.today + l.daysLeft, gGame.yearNumber, 0);
        std::snprintf(out.dueText, sizeof out.dueText, "%s", due != nullptr ? due : "");
    }
    out.furtherValue = l.detail;
    for (int k = 0; k < 5; ++k) out.fiveValues[k] = l.horseIds[static_cast<std::size_t>(k)];
    out.bytes[0] = l.read;
    out.bytes[1] = l.replied;
    out.bytes[2] = l.reply;
}

bool fillTrainerLetter(LetterView& out, int trainerId, int n) {
    const gc::trainer* t = trainerOf(trainerId == 0 ? 1 : trainerId);
    const gc::mailLetter* l = t != nullptr ? t->letter(n) : nullptr;
    if (l == nullptr) return false;
    fillLetterView(out, *l);
    return true;
}

bool fillJockeyLetter(LetterView& out, int jockeyId, int n) {
    const gc::jockey* j = jockeyOf(jockeyId == 0 ? 1 : jockeyId);
    const gc::mailLetter* l = j != nullptr ? j->letter(n) : nullptr;
    if (l == nullptr) return false;
    fillLetterView(out, *l);
    return true;
}

bool fillStudView(StudView& out, int studId) {
    gc::studFarm* s = studOf(studId);
    if (s == nullptr) return false;
    out.firstValue = s->id;
    out.secondValue = s->fee;
    out.flagByte = s->isAbroad() ? 1 : 0;
    out.stallionCount = stallionsAt(*s);
    return true;
}

// Packs region and index into one id and takes the same path as a single stud id, so the range
// checks stay in studOf.
bool fillRegionStudView(StudView& out, int region, int index) {
    return fillStudView(out, gc::world::globalRef(region, index));
}

bool fillTipsterView(TipsterView& out, int n) {
    if (n < 1 || n > gc::kTipsterCount) return false;
    const gc::tipster* t = gGame.tipsters[static_cast<std::size_t>(n) - 1].get();
    if (t == nullptr) return false;
    out.name = t->nameOrNull();
    out.textBlock = t->column();
    // A selection of 0 means no horse is picked, and a dash stands in its place so that no name is
    // looked up for id 0.
    out.napText = t->selection != 0 ? gWorld.horseName(t->selection) : kNoNap;
    out.figures[0] = t->tips;
    out.figures[1] = t->winners;
    out.figures[2] = t->profit;
    return true;
}
