// gc::meeting: one meeting of a racing day, as the entries window and the race-day code keep it:
// its course, going and weather, and its races (gc::meetingRace) with their runners.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/racing/race.h"

namespace gc {

class horse;
class trainer;
class jockey;
class binaryReader;
class binaryWriter;

// A meeting runs at most this many races, a race at most this many runners.
constexpr int kMaxMeetingRaces = 8;
constexpr int kMaxRaceField = 40;
// The riding-instruction record of a runner: bytes 0-7 and 9-11 carry instructions.
constexpr int kInstructionBytes = 13;
using runnerInstructions = std::array<uint8_t, kInstructionBytes>;

// One race of a meeting. The race record gc::race holds the conditions and the field as
// parallel per-runner arrays (entry 0 unused, runners 1..race.runners); the window keeps beside
// it, at the same runner index, each runner's state byte and riding instructions, and the
// conditions of the race offer the trainers are asked about. Every change of the field goes
// through gc::day (addRunner, removeRunner, sortField), which keeps these arrays in step.
//
// What the race engine reads of a field, runner i = 1..runnerCount():
//   runnerHorse(i)   the horse            runnerTrainer(i)  its trainer (none for a copy)
//   runnerJockey(i)  the booked jockey (the world's null jockey when none)
//   runnerWeight(i)  pounds carried       runnerAllowance(i) pounds off (the handicap byte)
//   runnerDraw(i)    stall 1..runners (0 before the draw)
//   runnerState(i)   the state byte       instructions(i)   the 13 instruction bytes
struct meetingRace {
    static constexpr int kSavedVersion = 1;

    meetingRace();
    meetingRace(meetingRace&&) noexcept = default;
    meetingRace& operator=(meetingRace&&) noexcept = default;

    int runnerCount() const { return race.runners; }
    gc::horse* runnerHorse(int i) const { return race.runnerHorse(i); }
    gc::trainer* runnerTrainer(int i) const;
    gc::jockey* runnerJockey(int i) const;
    int runnerWeight(int i) const { return valid(i) ? race.weight[at(i)] : 0; }
    int runnerAllowance(int i) const { return valid(i) ? race.allowance[at(i)] : 0; }
    int runnerDraw(int i) const { return valid(i) ? race.draw[at(i)] : 0; }
    int runnerState(int i) const { return valid(i) ? runnerStates[at(i)] : 0; }
    const runnerInstructions* instructions(int i) const { return valid(i) ? &runnerOrders[at(i)] : nullptr; }
    runnerInstructions* instructions(int i) { return valid(i) ? &runnerOrders[at(i)] : nullptr; }
    // The runner index of the horse in the field; 0 when it is not a runner.
    int runnerOf(const gc::horse* h) const;
    bool valid(int i) const { return i >= 1 && i <= race.runners; }

    // The saved form: i32 version (1), the race record (gc::race::write with its runners'
    // ids), i32 course id, programme reference, rating limit and race region, u8 declared,
    // then a state byte and the 13 instruction bytes per runner.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);

    gc::race race;
    std::vector<int8_t> runnerStates;               // index 1..kMaxRaceField
    std::vector<runnerInstructions> runnerOrders;   // index 1..kMaxRaceField
    int32_t courseId = 0;                           // region-qualified
    int32_t programmeRef = 0;                       // the programme race reference; 0 generated
    int32_t ratingLimit = 0;                        // handicap ceiling byte of the offer (0 none)
    int32_t raceRegion = 0;                         // region the race is run for (0 none)
    uint8_t declared = 0;                           // the field has been settled for the day

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
};

// The fields of the meeting record that race cards, form cards and run records read, and the
// races of the meeting.
struct meeting {
    static constexpr int kLayoutTypes = 12;   // going bytes by layout type 0..11

    int32_t courseId = 0;
    int32_t raceCount = 0;
    int32_t nextRace = 1;                      // number of the next race to run
    std::array<int8_t, kLayoutTypes> going{};  // going code per layout type
    uint8_t timeSlot = 0;                      // start-time kind and time band: 0, 1 or 2
    uint8_t displayCode = 0;                   // one byte copied for display
    std::array<uint8_t, 4> displayData{};      // four bytes copied for display
    uint8_t firstByte = 0;                     // the racing code of the meeting: 0 flat, 1 jumps, 2 both
    int32_t meetingIndex = 0;                  // the meeting's number in its day
    int32_t racesMade = 0;                     // races added to the meeting
    int32_t weatherCode = 0;                   // 1..11 once rolled
    std::array<uint8_t, 4> weatherBytes{};     // rolled value, kind, amount and the roll
    std::vector<meetingRace> races;            // race n at n - 1

    int goingFor(int layoutType) const {
        return layoutType >= 0 && layoutType < kLayoutTypes ? going[static_cast<std::size_t>(layoutType)] : 0;
    }
    // Race n (1-based); none outside the meeting.
    meetingRace* raceAt(int n) {
        return n >= 1 && static_cast<std::size_t>(n) <= races.size() ? &races[static_cast<std::size_t>(n) - 1] : nullptr;
    }
    const meetingRace* raceAt(int n) const {
        return n >= 1 && static_cast<std::size_t>(n) <= races.size() ? &races[static_cast<std::size_t>(n) - 1] : nullptr;
    }
    // Every race has run.
    bool isDone() const { return nextRace > raceCount; }
    // The ground of a turf layout cannot be raced on: frozen, or waterlogged (the heaviest rain on
    // heavy ground).
    bool unraceableOn(int layoutType) const;
    // A race of the meeting is on unraceable turf: the meeting is abandoned and none of its
    // races is run. Derived from the going and the weather, so a saved meeting keeps it.
    bool isAbandoned() const;

    // The saved form: i32 course id and next race, 12 going bytes, time slot, display code,
    // 4 display bytes, first byte, i32 meeting index, races made and weather code, 4 weather
    // bytes, i32 race count (0..8), then the races.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
};

}  // namespace gc
