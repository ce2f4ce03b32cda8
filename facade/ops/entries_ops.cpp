// The facade's entries, declarations and jockey bookings: window addresses checked, then the
// entries window's own operations.
#include "facade/ops/entries_ops.h"

#include <string_view>
#include <type_traits>

#include "facade/game_facade.h"
#include "model/core/command_texts.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/meeting.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/stable/transport.h"
#include "model/world/world.h"

// The screens' records are the model's own: a change there must show here.
static_assert(std::is_same_v<facadeops::RunnerInstructionRecord, gc::runnerInstructions>);
// Compares the characters, not the pointers, so the build stops if the two error texts ever
// differ.
static_assert(std::string_view(facadeops::kParamError) == std::string_view(gc::kParamError));

namespace facadeops {
namespace {

constexpr int kToday = 1;
constexpr int kRegionFactor = GameFacade::kRegionFactor;

// Gives null when the entries hold no such day, or the day no such race; callers must test it
// before using the race.
gc::meetingRace* windowRace(int day, int meeting, int race) {
    gc::day* d = gEntries.dayAt(day);
    return d != nullptr ? d->raceAt(meeting, race) : nullptr;
}

// An empty ride can appear as a null pointer or as the world's shared null jockey, and both count
// as no rider.
bool isPlaceholder(const gc::jockey* j) { return j == nullptr || j == gWorld.nullJockey(); }

// The jockey of a positive id that names one; none for the null jockey.
gc::jockey* realJockey(int id) {
    // The reference is tested before the lookup, so only ids the world recognises reach
    // gWorld.jockey.
    if (id < 1 || !gWorld.isJockeyRef(id)) return nullptr;
    gc::jockey* j = gWorld.jockey(id);
    return isPlaceholder(j) ? nullptr : j;
}

// A list id at or above kRegionFactor carries its region as the quotient: 2 x kRegionFactor + 5
// gives region 2. A smaller id has no region part and belongs to the current region.
int jockeyRegion(const gc::jockey& j) {
    const int listId = gWorld.jockeyListId(&j);
    return listId >= kRegionFactor ? listId / kRegionFactor : gWorld.currentRegion;
}

}  // namespace

// A horse number of 0 or less is handed on as a null horse, leaving the answer to the entries
// window. transportOk may be null; otherwise it is written whatever the result text is.
const char* enterHorse(int day, int meeting, int race, int horse, int allowance, bool* transportOk) {
    bool ok = false;
    const char* result = gEntries.enterHorse(day, meeting, race, horse > 0 ? gWorld.horse(horse) : nullptr,
                                             allowance, ok);
    if (transportOk != nullptr) *transportOk = ok;
    return result;
}

bool withdrawHorse(int day, int meeting, int race, int horse) {
    gc::horse* h = horse > 0 ? gWorld.horse(horse) : nullptr;
    return h != nullptr && gEntries.withdrawHorse(day, meeting, race, h);
}

// The player is checked first, so a bad player reference gives its error even when the jockey,
// meeting or race is 0. Those zeros then return null without booking anything.
const char* bookJockeyForRunner(int day, int meeting, int race, int jockey, int runner, int player) {
    if (!GameFacade::isPlayerRef(player)) return kPlayerRefError;
    gc::trainer* t = GameFacade::playerTrainer(player);
    if (jockey == 0 || meeting == 0 || race == 0) return nullptr;
    // An address outside the window books nothing and says so, rather than passing as done.
    const gc::meetingRace* mr = windowRace(day, meeting, race);
    if (mr == nullptr || !mr->valid(runner)) return kParamError;
    // The release comes first so that the runner's earlier rider is let go before the new one is
    // booked.
    gEntries.releaseRunnerJockey(day, meeting, race, runner);
    return gEntries.bookRunnerJockey(day, meeting, race, jockey, runner, t);
}

bool clearRunnerJockey(int day, int meeting, int race, int jockey, int runner) {
    if (jockey == 0 || meeting == 0 || race == 0) return false;
    const gc::meetingRace* mr = windowRace(day, meeting, race);
    if (mr == nullptr || !mr->valid(runner)) return false;
    gEntries.setNullJockey(day, meeting, race, jockey, runner);
    return true;
}

// Null covers several cases: no player trainers, an unknown jockey, one from outside the home
// region, or one not bookable for this race. The player reference is checked only after these, so
// its error appears only for a jockey who could be asked.
const char* askJockey(int jockey, int day, int meeting, int race, int horse, int player, int retainerId) {
    if (gWorld.playerTrainerCount() == 0 || jockey <= 0) return nullptr;
    const gc::jockey* j = realJockey(jockey);
    if (j == nullptr || jockeyRegion(*j) != gGame.homeRegion) return nullptr;
    if (!isJockeyBookable(jockey, day, meeting, race, retainerId)) return nullptr;
    if (!GameFacade::isPlayerRef(player)) return kPlayerRefError;
    const gc::horse* h = horse > 0 ? gWorld.horse(horse) : nullptr;
    return gEntries.askRunnerJockey(day, meeting, race, jockey, h, GameFacade::playerTrainer(player));
}

bool setRunnerState(int meeting, int race, int runner, int value) {
    return gEntries.setRunnerState(kToday, meeting, race, runner, value);
}

bool setRunnerInstructions(int meeting, int race, int runner, const RunnerInstructionRecord& in) {
    return gEntries.setRunnerInstructions(kToday, meeting, race, runner, in);
}

// Works on race 1 of meeting 1 today only. It keeps a rider who fits and otherwise looks for a
// random replacement.
void fitRunnerJockey(int runner) {
    gc::meetingRace* mr = windowRace(kToday, 1, 1);
    if (mr == nullptr || !mr->valid(runner)) return;
    gc::horse* h = mr->runnerHorse(runner);
    if (h == nullptr) return;
    gc::jockey* current = mr->runnerJockey(runner);
    const int weight = mr->runnerWeight(runner);
    // A jockey fits when the runner's weight is at least his riding weight and no other runner has
    // him: at weight 118, a riding weight of 118 passes and 120 fails. The runner's own place is
    // skipped, or its present rider would rule himself out.
    auto fits = [&](const gc::jockey* j) {
        if (isPlaceholder(j) || weight < j->ridingWeight) return false;
        for (int i = 1; i <= mr->runnerCount(); ++i)
            if (i != runner && mr->runnerJockey(i) == j) return false;
        return true;
    };
    // A placeholder never fits, so a runner without a rider goes on to the draw.
    if (fits(current)) return;
    const bool jumps = gEntries.obstacleKindOf(kToday, 1, 1) > 0;
    gc::jockey* chosen = nullptr;
    // A bounded search: when no jockey of the course's kind can do the weight, the booked
    // jockey keeps the ride.
    for (int draw = 0; draw < kFitJockeyMaxDraws && chosen == nullptr; ++draw) {
        // Draws are independent, so the same jockey may come up more than once and use up several
        // of the allowed draws.
        gc::jockey* j = gRules.randomJockey(gGame.homeRegion, jumps);
        if (fits(j)) chosen = j;
    }
    if (chosen == nullptr) return;
    // The change touches three places that must agree: the old rider's booking, the new rider's
    // booking and the race's jockey array. The null jockey is shared, so no booking is cancelled
    // on it.
    if (!isPlaceholder(current)) current->cancelBooking(kToday, 1, 1);
    chosen->setBooking(kToday, 1, 1, h->id);
    // The array is indexed by the runner number itself, counted from 1, with no 1 taken off.
    mr->race.jockeys[static_cast<std::size_t>(runner)] = chosen;
}

void flagRunner(int runner) { gEntries.setRunnerState(kToday, 1, 1, runner, kFlaggedRunnerState); }

bool canEnterHorse(int day, int meeting, int race, int horse) {
    const gc::horse* h = horse > 0 ? gWorld.horse(horse) : nullptr;
    return h != nullptr && gEntries.canEnter(day, meeting, race, h);
}

// Only real jockeys of the home region qualify, and the race must exist in the window before
// canRideAt decides. askJockey relies on this same test.
bool isJockeyBookable(int jockey, int day, int meeting, int race, int retainerId) {
    const gc::jockey* j = realJockey(jockey);
    if (j == nullptr || jockeyRegion(*j) != gGame.homeRegion) return false;
    if (windowRace(day, meeting, race) == nullptr) return false;
    return j->canRideAt(day, meeting, race, retainerId, gEntries);
}

// False does not mean out is unchanged: the record is fetched first, and instructions beyond
// kLastCountedInstruction may be filled in while the answer is still false.
bool getRunnerInstructions(int meeting, int race, int runner, RunnerInstructionRecord* out) {
    if (out == nullptr) return false;
    if (!gEntries.runnerInstructions(kToday, meeting, race, runner, *out)) return false;
    // Only the first block of instructions counts as "set".
    for (int b = 0; b <= kLastCountedInstruction; ++b)
        if ((*out)[static_cast<std::size_t>(b)] != 0) return true;
    return false;
}

int runnerState(int meeting, int race, int runner) {
    return gEntries.runnerState(kToday, meeting, race, runner);
}

// The 0 answer has several meanings: no day or horse given, an unknown horse, no runner counted
// for that day, or a failed transport check.
int hasTransportFor(int day, int horse) {
    if (day == 0 || horse == 0) return 0;
    const gc::horse* h = horse > 0 ? gWorld.horse(horse) : nullptr;
    if (h == nullptr) return 0;
    const int horses = gEntries.sameMeetingCount(day, h);
    if (horses == 0) return 0;
    // The window's check counts every runner of the trainer that day, this one included.
    return gEntries.transportCheck(day, h->trainer(), 0, 0) ? 1 : 0;
}

// counters is added to and never cleared here, so the caller must zero it first. meetings is
// written only for slots in use; the other elements keep what the caller put there.
int transportInUse(int trainer, int counters[kVehicleKinds], int meetings[gc::transportUse::kSlots]) {
    const gc::trainer* t = gWorld.isTrainerRef(trainer) ? gWorld.trainer(trainer) : nullptr;
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    if (s == nullptr) return 0;
    gc::transportUse use;
    gEntries.transportCheck(kToday, t, 0, 0, &use);
    int inUse = 0;
    for (int slot = 0; slot < gc::transportUse::kSlots; ++slot) {
        // Meeting 0 marks a free slot. With slots holding 2, 0 and 2 and the rest free, the result
        // is 2 and meetings[1] is left alone.
        if (use.meeting[static_cast<std::size_t>(slot)] == 0) continue;
        ++inUse;
        const gc::transport* v = s->vehicles[static_cast<std::size_t>(slot)].get();
        // A used slot without a vehicle is counted as kind 0. A kind outside the range adds to no
        // counter, though the slot still counts in the total.
        const int kind = v != nullptr ? static_cast<int>(v->type) : 0;
        if (counters != nullptr && kind >= 0 && kind < kVehicleKinds) ++counters[kind];
        if (meetings != nullptr) meetings[slot] = use.meeting[static_cast<std::size_t>(slot)];
    }
    return inUse;
}

// Returns the prize of the n-th race linked to this one, not a success flag. Without such a link
// it returns 0 and leaves the outputs untouched; each output pointer may be null.
int raceTargetInfo(int race, int n, int* reference, int* courseId, int* dayOfYear, const char** name) {
    const int link = gSchedule.nextLinkedRace(race, n);
    if (link == 0) return 0;
    if (reference != nullptr) *reference = link;
    if (courseId != nullptr) *courseId = gSchedule.raceCourseRef(link);
    if (dayOfYear != nullptr) *dayOfYear = gSchedule.raceDay(link);
    if (name != nullptr) *name = gSchedule.raceName(link, gGame.homeRegion);
    // The prize is looked up by the race's key, unlike the course, day and name above, which take
    // the link itself.
    return gSchedule.racePrize(gSchedule.raceKey(link), gGame.homeRegion);
}

int raceTargetCount(int race) { return gSchedule.linkedRaceCount(race); }

}  // namespace facadeops
