// The entries window's jockey bookings (the booking rules' view of the racing days), runner
// states and riding instructions, and the transport the players' stables need.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/stable/transport.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Races are spaced by number alone: race r of one meeting is taken to start 30 minutes per number
// away from race r2 of another in the same time slot, so races 2 and 5 are 90 minutes apart.
constexpr int kMinutesPerRace = 30;
// Stands for "no clash possible". It must stay above any real gap, because minutesToOtherMeeting
// starts its minimum search from it.
constexpr int kNoOtherMeeting = 9999;
constexpr float kHiredTransportRate = 0.5f;
constexpr float kAbroadDistanceRate = 0.65f;
// Used twice in travelCharge: this much of a trip abroad is billed at the vehicle's rate, and the
// rest at kAbroadDistanceRate.
constexpr int kAbroadFreeDistance = 50;
constexpr int kAbroadFixedCharge = 1200;
// A vehicle's costRate is held in hundredths, so 40 becomes a rate of 0.4.
constexpr int kRateDivisor = 100;
// Instruction bytes the window keeps: 0-7 and 9-11.
constexpr int kLastLowInstruction = 7;
constexpr int kFirstHighInstruction = 9;
constexpr int kLastHighInstruction = 11;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

const racecourse* layoutOf(const meetingRace& mr) { return layoutByWorldId(mr.courseId, mr.race.layoutType); }

// An empty saddle has two forms, a null pointer and the world's null jockey. Test both before
// calling cancelBooking or bookRide on a slot's jockey.
bool isPlaceholder(const gc::jockey* j) { return j == nullptr || j == gWorld.nullJockey(); }

// Byte 8 is the gap between the two ranges. Both the getter and the setter filter through here, so
// the two always agree on which bytes pass.
bool keptInstructionByte(int b) {
    return b <= kLastLowInstruction || (b >= kFirstHighInstruction && b <= kLastHighInstruction);
}

}  // namespace

// ---- the booking rules' view -------------------------------------------------------------------

bool raceEntries::isSharedBandDay(int row) const {
    // True as soon as two meetings of the day have the same time slot; with slots 1, 2, 1 the pair
    // (1, 3) decides it. Fewer than two meetings cannot share one.
    const day* d = dayAt(row);
    if (d == nullptr || d->meetingCount() < 2) return false;
    for (int a = 1; a <= d->meetingCount(); ++a)
        for (int b = a + 1; b <= d->meetingCount(); ++b)
            if (d->meetingAt(a)->timeSlot == d->meetingAt(b)->timeSlot) return true;
    return false;
}

// Returns the smallest gap between race r of meeting m and the races of other meetings in the same
// time slot. A gap of kMinutesBetweenMeetings or less collapses to 0, meaning the jockey cannot
// make both. With no such meeting, or no own meeting, the result is kNoOtherMeeting.
int raceEntries::minutesToOtherMeeting(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meeting* own = d != nullptr ? d->meetingAt(m) : nullptr;
    if (own == nullptr) return kNoOtherMeeting;
    int least = kNoOtherMeeting;
    for (int other = 1; other <= d->meetingCount(); ++other) {
        const meeting* mt = d->meetingAt(other);
        if (other == m || mt->timeSlot != own->timeSlot || mt->races.empty()) continue;
        for (int r2 = 1; r2 <= static_cast<int>(mt->races.size()); ++r2) {
            const int minutes = kMinutesPerRace * std::abs(r - r2);
            if (minutes <= kMinutesBetweenMeetings) return 0;
            least = std::min(least, minutes);
        }
    }
    return least;
}

// Clears the jockey's rides that stand in the way of race r at meeting m. It returns false when
// one of them is for his own AI retainer's horse, which he does not give up.
bool raceEntries::freeFirstJockey(int row, int m, int r, gc::jockey& j) {
    day* d = dayAt(row);
    if (d == nullptr) return false;
    std::vector<std::pair<int, int>> slots{{m, r}};
    // On a day with a shared time slot, each race at the other meetings is searched as well; other
    // races at meeting m are left alone.
    if (isSharedBandDay(row))
        for (int other = 1; other <= d->meetingCount(); ++other)
            if (other != m)
                for (int k = 1; k <= d->raceCount(other); ++k) slots.emplace_back(other, k);
    const gc::trainer* retainer = j.retainer;
    const bool aiRetainer = retainer != nullptr && !retainer->isPlayer();
    for (const auto& [mm, rr] : slots) {
        meetingRace* mr = d->raceAt(mm, rr);
        if (mr == nullptr) continue;
        for (int i = 1; i <= mr->runnerCount(); ++i) {
            if (mr->race.jockeys[at(i)] != &j) continue;
            const gc::horse* h = mr->runnerHorse(i);
            // Only an AI retainer's own runner is protected. A ride for another trainer, or for a
            // player who retains him, is cancelled below.
            if (aiRetainer && h != nullptr && h->trainer() == retainer) return false;
            // A ride is recorded twice, in the jockey's own bookings and in the race's jockey
            // slot. Both sides must change together or they disagree about who rides.
            j.cancelBooking(row, mm, rr);
            mr->race.jockeys[at(i)] = gWorld.nullJockey();
        }
    }
    return true;
}

int raceEntries::obstacleKindOf(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    const racecourse* layout = mr != nullptr ? layoutOf(*mr) : nullptr;
    // -1 means that the day, the race or its layout was not found.
    return layout != nullptr ? layout->obstacleKind : -1;
}

// ---- bookings -------------------------------------------------------------------------------------

const char* raceEntries::bookRunnerJockey(int row, int m, int r, int jockeyId, int runner, gc::trainer* t) {
    // Returns nullptr on success, otherwise the reason for refusal. Jockey ids start at 1, and the
    // null jockey cannot be booked through here.
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    gc::jockey* j = jockeyId > 0 ? gWorld.jockey(jockeyId) : nullptr;
    const racecourse* layout = mr != nullptr ? layoutOf(*mr) : nullptr;
    if (mr == nullptr || !mr->valid(runner) || isPlaceholder(j) || layout == nullptr) return kBookingError;
    const gc::horse* h = mr->runnerHorse(runner);
    // The new ride is agreed before the old one is touched, so a refusal leaves the runner with
    // the jockey he had.
    const char* refusal =
        j->bookRide(row, m, r, mr->race.raceType, h, *layout, mr->race.featureRef, false, t, false, *this);
    if (refusal != nullptr) return refusal;
    gc::jockey* previous = mr->race.jockeys[at(runner)];
    // Rebooking the jockey already in the slot must not cancel, since that would remove the
    // booking bookRide has just accepted.
    if (!isPlaceholder(previous) && previous != j) previous->cancelBooking(row, m, r);
    mr->race.jockeys[at(runner)] = j;
    return nullptr;
}

const char* raceEntries::askRunnerJockey(int row, int m, int r, int jockeyId, const gc::horse* h, gc::trainer* t) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    gc::jockey* j = jockeyId > 0 ? gWorld.jockey(jockeyId) : nullptr;
    const racecourse* layout = mr != nullptr ? layoutOf(*mr) : nullptr;
    if (mr == nullptr || isPlaceholder(j) || layout == nullptr) return kBookingError;
    // Takes the same path as bookRunnerJockey but with the flag after featureRef set to true, and
    // it leaves the race's jockey slot as it was. The horse is passed in directly, so it need not
    // be a runner yet.
    return j->bookRide(row, m, r, mr->race.raceType, h, *layout, mr->race.featureRef, true, t, false, *this);
}

bool raceEntries::releaseRunnerJockey(int row, int m, int r, int runner) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr || !mr->valid(runner)) return false;
    gc::jockey* j = mr->race.jockeys[at(runner)];
    // False here means there was nothing to release, so a second call for the same runner changes
    // nothing.
    if (isPlaceholder(j)) return false;
    j->cancelBooking(row, m, r);
    mr->race.jockeys[at(runner)] = gWorld.nullJockey();
    return true;
}

void raceEntries::setNullJockey(int row, int m, int r, int jockeyId, int runner) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr || !mr->valid(runner)) return;
    gc::jockey* j = jockeyId > 0 ? gWorld.jockey(jockeyId) : nullptr;
    // The booking cancelled is that of the jockey named by jockeyId, not of whoever is in the
    // slot. With an id of 0 or less only the slot is emptied.
    if (!isPlaceholder(j)) j->cancelBooking(row, m, r);
    mr->race.jockeys[at(runner)] = gWorld.nullJockey();
}

// Gives each AI trainer's runner without a rider a jockey, race by race. Riders already in place
// are kept, so the pass can be repeated for a row as the fields change.
void raceEntries::bookAiJockeys(int row) {
    day* d = dayAt(row);
    if (d == nullptr) return;
    for (int m = 1; m <= d->meetingCount(); ++m)
        for (int r = 1; r <= d->raceCount(m); ++r) {
            meetingRace& mr = *d->raceAt(m, r);
            const racecourse* layout = layoutOf(mr);
            if (layout == nullptr) continue;
            race& rc = mr.race;
            for (int i = 1; i <= mr.runnerCount(); ++i) {
                gc::horse* h = mr.runnerHorse(i);
                gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
                // Players' runners are skipped entirely: neither their jockeys nor their tactics
                // are set here.
                if (t == nullptr || t->isPlayer()) continue;
                if (isPlaceholder(rc.jockeys[at(i)])) {
                    int id = t->chooseJockey(h, layout, row, m, r, rc.raceType, rc.featureRef, false, &rc, i, *this);
                    gc::jockey* j = id != 0 ? gWorld.jockey(id) : nullptr;
                    // The first choice counts only if the jockey's own bookings now show this
                    // horse in this race; the id alone does not prove that he was booked.
                    if (isPlaceholder(j) || j->booking(row, m, r) != h->id) {
                        // Any free jockey of the code: the choice only tests the grid, so book him.
                        id = t->chooseJockey(h, layout, row, m, r, rc.raceType, rc.featureRef, true, &rc, i, *this);
                        j = id != 0 ? gWorld.jockey(id) : nullptr;
                        if (!isPlaceholder(j) && j->bookRide(row, m, r, rc.raceType, h, *layout, rc.featureRef, false, t,
                                                              false, *this) != nullptr)
                            j = nullptr;
                    }
                    // A failed search ends as the null jockey rather than a null pointer, so the
                    // slot stays callable.
                    rc.jockeys[at(i)] = isPlaceholder(j) ? gWorld.nullJockey() : j;
                }
                // Tactics are set for row 1 only, and for runners that already had a rider too.
                // This comes after the booking, so the jockey slot is settled when the weight
                // check and the tactics read the race.
                if (row == 1) {
                    t->keepsJockeyAtWeight(i, &rc, row, 0);
                    rc.tactics[at(i)] = static_cast<uint8_t>(
                        t->ridingInstructions(h->chooseTactics(false, rc, *layout), rc.raceType, rc.prizeFund));
                }
            }
        }
}

// ---- runner states and instructions ---------------------------------------------------------

int raceEntries::runnerState(int row, int m, int r, int runner) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    return mr != nullptr ? mr->runnerState(runner) : 0;
}

bool raceEntries::setRunnerState(int row, int m, int r, int runner, int value) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    // The state is stored as a signed byte, so 0 to 127 is the range that reads back unchanged.
    if (mr == nullptr || !mr->valid(runner) || value < 0) return false;
    mr->runnerStates[at(runner)] = static_cast<int8_t>(value);
    return true;
}

// Copies only the kept bytes, so out[8] still holds whatever the caller put there. On false,
// nothing in out has been written.
bool raceEntries::runnerInstructions(int row, int m, int r, int runner,
                                     std::array<uint8_t, kInstructionBytes>& out) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    const gc::runnerInstructions* stored = mr != nullptr ? mr->instructions(runner) : nullptr;
    if (stored == nullptr) return false;
    for (int b = 0; b < kInstructionBytes; ++b)
        if (keptInstructionByte(b)) out[at(b)] = (*stored)[at(b)];
    return true;
}

bool raceEntries::setRunnerInstructions(int row, int m, int r, int runner,
                                        const std::array<uint8_t, kInstructionBytes>& in) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    gc::runnerInstructions* stored = mr != nullptr ? mr->instructions(runner) : nullptr;
    if (stored == nullptr) return false;
    // Bytes outside the kept ranges keep their stored value, whatever the caller passes in for
    // them.
    for (int b = 0; b < kInstructionBytes; ++b)
        if (keptInstructionByte(b)) (*stored)[at(b)] = in[at(b)];
    return true;
}

// ---- transport ---------------------------------------------------------------------------------

bool raceEntries::transportCheck(int row, const gc::trainer* t, int m, int extra, transportUse* use) const {
    // Reset before any return, so a caller who gets an early answer sees an empty plan and not the
    // last one.
    if (use != nullptr) *use = transportUse{};
    if (t == nullptr) return false;
    const gc::stable* s = t->stable();
    // AI trainers, and trainers without vehicles of their own (hired transport), need no check.
    if (!t->isPlayer() || s == nullptr || s->vehicleCount <= 0) return true;
    const day* d = dayAt(row);
    if (d == nullptr) return false;

    std::vector<std::pair<int, int>> needs;   // horses, meeting
    for (int mm = 1; mm <= d->meetingCount(); ++mm) {
        // The extra horses count only towards meeting m, which lets a caller test an entry before
        // making it.
        int horses = mm == m ? extra : 0;
        for (int r = 1; r <= d->raceCount(mm); ++r) {
            const meetingRace& mr = *d->raceAt(mm, r);
            for (int i = 1; i <= mr.runnerCount(); ++i) {
                const gc::horse* h = mr.runnerHorse(i);
                if (h != nullptr && h->trainer() == t) ++horses;
            }
        }
        if (horses > 0) needs.emplace_back(horses, mm);
    }
    // The largest need is served first, from the largest vehicle down. For needs of 5 and 2 with
    // vehicles of 4, 3 and 2, the first meeting takes the 4 and the 3, and the second takes the 2.
    // The stable sort keeps equal entries in meeting or slot order, so the plan is repeatable.
    std::stable_sort(needs.begin(), needs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<std::pair<int, int>> vehicles;   // capacity, slot
    for (int v = 0; v < std::min<int>(s->vehicleCount, transportUse::kSlots); ++v)
        if (s->vehicles[at(v)] != nullptr) vehicles.emplace_back(s->vehicles[at(v)]->capacity(), v);
    std::stable_sort(vehicles.begin(), vehicles.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<bool> used(vehicles.size(), false);

    bool enough = true;
    for (const auto& [horses, mm] : needs) {
        int carried = 0;
        for (std::size_t v = 0; v < vehicles.size() && carried < horses; ++v) {
            if (used[v]) continue;
            // A vehicle serves one meeting a day: spare places in it are not offered to the next
            // meeting.
            used[v] = true;
            carried += vehicles[v].first;
            if (use != nullptr) {
                use->meeting[at(vehicles[v].second)] = mm;
                use->horses[at(vehicles[v].second)] = std::min(vehicles[v].first, horses);
                ++use->slotsUsed;
            }
        }
        // The loop goes on after a shortfall, so the plan still covers the remaining meetings.
        if (carried < horses) enough = false;
    }
    return enough;
}

// Prices one trip from the trainer's stable to the course, or 0 if either location is unknown. The
// vehicle number is 1-based; 0, a number out of range or an empty slot means hired transport.
int raceEntries::travelCharge(int trainerId, int courseId, int vehicle) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    const racecourse* course = courseByWorldId(courseId);
    if (s == nullptr || s->location == nullptr || course == nullptr || course->location == nullptr) return 0;
    float rate = kHiredTransportRate;
    if (vehicle >= 1 && vehicle <= std::min<int>(s->vehicleCount, transportUse::kSlots) &&
        s->vehicles[at(vehicle) - 1] != nullptr)
        rate = static_cast<float>(s->vehicles[at(vehicle) - 1]->costRate) / kRateDivisor;
    const float distance = static_cast<float>(s->location->travelDistance(*course->location));
    // Within the trainer's region the charge is distance times rate, rounded down: 120 at the
    // hired rate of 0.5 costs 60.
    if (course->region() == t->region) return static_cast<int>(distance * rate);
    // In another region, distance 120 at rate 0.5 gives 70 * 0.65 + 0.5 * 50 = 70.5, cut to 70,
    // plus 1200 makes 1270. The vehicle's rate affects only the first 50.
    return static_cast<int>((distance - kAbroadFreeDistance) * kAbroadDistanceRate + rate * kAbroadFreeDistance) +
           kAbroadFixedCharge;
}

}  // namespace gc
