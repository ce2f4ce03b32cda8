// gc::milestonesRecord: reaching milestones, the cash check, the reached list and the saved form.
#include "model/people/milestones_record.h"

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/rules/loc_text.h"

namespace gc {

const milestoneSlot* milestonesRecord::milestone(int n) const {
    // A number outside the table gives null rather than an error, so callers have to test the
    // result, as reach does.
    if (n < 0 || n >= kMilestoneCount) return nullptr;
    return &slots_[static_cast<std::size_t>(n)];
}

milestoneSlot* milestonesRecord::milestone(int n) {
    if (n < 0 || n >= kMilestoneCount) return nullptr;
    return &slots_[static_cast<std::size_t>(n)];
}

const char* milestonesRecord::title(int n) { return loc_text(kMilestoneTitleText + n); }

// The list holds pointers into this record, not copies: they are valid only while the record lives
// and show later changes to its slots.
int milestonesRecord::reachedList(std::vector<const milestoneSlot*>& out) const {
    out.clear();
    for (const milestoneSlot& s : slots_)
        if (s.reached != 0) out.push_back(&s);
    return static_cast<int>(out.size());
}

int milestonesRecord::reachedCount() const {
    int count = 0;
    for (const milestoneSlot& s : slots_)
        if (s.reached != 0) ++count;
    return count;
}

bool milestonesRecord::reach(int n, int value) {
    milestoneSlot* s = milestone(n);
    // The first time counts: reaching a milestone again returns false and keeps its original day,
    // year and value.
    if (s == nullptr || s->reached != 0) return false;
    s->reached = 1;
    s->isNew = 1;
    s->day = gGame.today;
    s->year = gGame.yearNumber;
    s->value = value;
    return true;
}

void milestonesRecord::dailyStep(int today, int seasonStart, int yearNumber) {
    // No milestone is reached by the calendar alone.
}

void milestonesRecord::cashCheck(int64_t cash) {
    // cash is in hundredths, so 12345 counts as 123.
    const int64_t pounds = cash / 100;
    for (std::size_t i = 0; i < kCashMilestones.size(); ++i) {
        // Stopping here relies on the table being in rising order. One call can reach several
        // milestones, and repeated calls do no harm because reach refuses those already held.
        if (pounds < kCashMilestones[i]) break;
        reach(kCashMilestoneFirstSlot + static_cast<int>(i), static_cast<int>(kCashMilestones[i]));
    }
}

bool milestonesRecord::reachGranted(int type) {
    if (type != kGrantedMilestoneA && type != kGrantedMilestoneB) return false;
    return reach(type, 0);
}

bool milestonesRecord::noteBet(int data) { return false; }

bool milestonesRecord::noteHorse(int horseId, int value) { return false; }

void milestonesRecord::write(binaryWriter& out) const {
    // Each slot takes 16 bytes: two flags, two filler bytes and three words.
    for (const milestoneSlot& s : slots_) {
        out.u8(s.reached);
        out.u8(s.isNew);
        out.zeros(2);
        out.i32(s.day);
        out.i32(s.year);
        out.i32(s.value);
    }
}

bool milestonesRecord::read(binaryReader& in) {
    std::array<milestoneSlot, kMilestoneCount> fresh{};
    for (milestoneSlot& s : fresh) {
        // Any non-zero flag becomes 1, so the slots hold nothing but 0 or 1 after loading.
        s.reached = in.u8() != 0 ? 1 : 0;
        s.isNew = in.u8() != 0 ? 1 : 0;
        in.skip(2);
        s.day = in.i32();
        s.year = in.i32();
        s.value = in.i32();
    }
    // The slots are replaced as a whole after this test, so a short record leaves the old ones in
    // place.
    if (!in.ok()) return false;
    slots_ = fresh;
    return true;
}

}  // namespace gc
