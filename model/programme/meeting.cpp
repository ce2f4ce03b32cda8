// The meeting record and its races: runner accessors and the saved forms of both.
#include "model/programme/meeting.h"

#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Answers questions about a meeting's runners and ground, and saves and restores the meeting with
// its races nested inside it. Runner data sits in parallel arrays indexed from 1, bounded by the
// race's runner count. Each read mirrors its write field by field, so a change to one needs the
// same change in the other. Reading works on a fresh object that replaces the current one after
// the checks pass, so a rejected record changes nothing.
constexpr std::size_t kRunnerEntries = static_cast<std::size_t>(kMaxRaceField) + 1;
constexpr int kHeavyGoing = 1;
// The amount of the heaviest rain that floods ground already heavy.
constexpr int kFloodingRain = 4;

}  // namespace

// Frozen turf is enough alone, while flooding needs heavy going, the heavy weather kind and the
// amount together: on going 1 with that kind, amount 3 can still be raced on and 4 cannot.
bool meeting::unraceableOn(int layoutType) const {
    if (!gRules.isTurfSurface(layoutType)) return false;
    const int g = goingFor(layoutType);
    if (g == racingRules::kFrozenGoing) return true;
    return g == kHeavyGoing && weatherBytes[1] == racingRules::kHeavyWeather && weatherBytes[2] >= kFloodingRain;
}

bool meeting::isAbandoned() const {
    for (const meetingRace& mr : races)
        if (unraceableOn(mr.race.layoutType)) return true;
    return false;
}

// The arrays hold 41 entries so that runner 40 sits at index 40; the count of 0 makes valid refuse
// all indices until runners are added.
meetingRace::meetingRace() : race(kMaxRaceField), runnerStates(kRunnerEntries, 0), runnerOrders(kRunnerEntries) {
    race.setRunnerCount(0);
}

gc::trainer* meetingRace::runnerTrainer(int i) const {
    const gc::horse* h = runnerHorse(i);
    return h != nullptr ? h->trainer() : nullptr;
}

// Null means no such runner or no jockey entry for it; a runner whose entry is empty gets the
// world's null jockey instead.
gc::jockey* meetingRace::runnerJockey(int i) const {
    if (!valid(i) || at(i) >= race.jockeys.size()) return nullptr;
    gc::jockey* j = race.jockeys[at(i)];
    return j != nullptr ? j : gWorld.nullJockey();
}

int meetingRace::runnerOf(const gc::horse* h) const {
    if (h == nullptr) return 0;
    // A runner matches by pointer or by id, so another object with the same id is found too. Id 0
    // is left out, or a horse without an id would match any runner stored with 0.
    for (int i = 1; i <= race.runners; ++i)
        if (race.runnerHorse(i) == h || (h->id != 0 && race.runnerId(i) == h->id)) return i;
    return 0;
}

void meetingRace::write(binaryWriter& out) const {
    out.i32(kSavedVersion);
    race.write(out, false, false);
    out.i32(courseId);
    out.i32(programmeRef);
    out.i32(ratingLimit);
    out.i32(raceRegion);
    out.u8(declared);
    // All states come first, then all instructions: three runners give 3 bytes followed by 39.
    // Entry 0 is not saved.
    for (int i = 1; i <= race.runners; ++i) out.i8(runnerStates[at(i)]);
    for (int i = 1; i <= race.runners; ++i) out.bytes(runnerOrders[at(i)].data(), kInstructionBytes);
}

bool meetingRace::read(binaryReader& in) {
    if (in.i32() != kSavedVersion) {
        in.fail("bad race version");
        return false;
    }
    meetingRace fresh;
    if (!fresh.race.read(in, false)) return false;
    // Must precede the loops below, which use the runner count to index arrays of fixed size.
    if (fresh.race.maxField != kMaxRaceField || fresh.race.runners < 0 || fresh.race.runners > kMaxRaceField) {
        in.fail("bad race field");
        return false;
    }
    fresh.courseId = in.i32();
    fresh.programmeRef = in.i32();
    fresh.ratingLimit = in.i32();
    fresh.raceRegion = in.i32();
    fresh.declared = in.u8();
    for (int i = 1; i <= fresh.race.runners; ++i) fresh.runnerStates[at(i)] = in.i8();
    for (int i = 1; i <= fresh.race.runners; ++i) in.bytes(fresh.runnerOrders[at(i)].data(), kInstructionBytes);
    if (!in.ok()) return false;
    *this = std::move(fresh);
    return true;
}

void meeting::write(binaryWriter& out) const {
    out.i32(courseId);
    out.i32(nextRace);
    for (int8_t g : going) out.i8(g);
    out.u8(timeSlot);
    out.u8(displayCode);
    out.bytes(displayData.data(), displayData.size());
    out.u8(firstByte);
    out.i32(meetingIndex);
    out.i32(racesMade);
    out.i32(weatherCode);
    out.bytes(weatherBytes.data(), weatherBytes.size());
    // The count saved is the size of races, not raceCount, which read sets again from it.
    out.i32(static_cast<int32_t>(races.size()));
    for (const meetingRace& r : races) r.write(out);
}

bool meeting::read(binaryReader& in) {
    meeting fresh;
    fresh.courseId = in.i32();
    fresh.nextRace = in.i32();
    for (int8_t& g : fresh.going) g = in.i8();
    fresh.timeSlot = in.u8();
    fresh.displayCode = in.u8();
    in.bytes(fresh.displayData.data(), fresh.displayData.size());
    fresh.firstByte = in.u8();
    fresh.meetingIndex = in.i32();
    fresh.racesMade = in.i32();
    fresh.weatherCode = in.i32();
    in.bytes(fresh.weatherBytes.data(), fresh.weatherBytes.size());
    const int32_t count = in.i32();
    if (!in.ok()) return false;
    // One past the last race is valid and means the meeting is done: with 6 races nextRace may be
    // 1 to 7. The count is checked before it sizes the vector.
    if (count < 0 || count > kMaxMeetingRaces || fresh.nextRace < 1 || fresh.nextRace > count + 1) {
        in.fail("bad meeting");
        return false;
    }
    fresh.races.resize(static_cast<std::size_t>(count));
    for (meetingRace& r : fresh.races)
        if (!r.read(in)) return false;
    fresh.raceCount = count;
    *this = std::move(fresh);
    return true;
}

}  // namespace gc
