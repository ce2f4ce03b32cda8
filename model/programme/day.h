// gc::day: one racing day of the entries window: its meetings in running order, their races and
// fields, and the day record's operations (races, runners, weights, the field order, conditions).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/programme/meeting.h"

namespace gc {

class horse;
class trainer;
class racecourse;
class binaryReader;
class binaryWriter;

// A day holds at most this many meetings.
constexpr int kMaxDayMeetings = 3;

// The refusals of the day record.
constexpr const char* kTooManyMeetings = "day::addRace  Too many meetings";
constexpr const char* kTooManyRaces = "day::addRace  To many races";
constexpr const char* kAddRunnerError = "GENERROR:addRunner";

// What day::addRace takes: one race and the meeting it belongs to.
struct raceDefinition {
    int courseId = 0;               // region-qualified; races of one course share a meeting
    int layoutType = 0;             // layout type of the course's layout
    int raceType = 1;               // 1..39
    int featureRef = 0;             // 0 for an ordinary race
    int programmeRef = 0;           // the programme race reference; 0 for a generated race
    float distance = 8.0f;          // furlongs
    int ageCode = 0;
    std::array<uint8_t, 5> sexFlags{1, 1, 1, 1, 1};
    int conditions = 0;
    int prize = 0;                  // prize fund, home-region money
    int plannedField = 0;           // the field the generator aims at (0 none)
    int8_t gradeByte = 0;           // 5 and above: a field limit of gradeByte - 4
    int8_t planByte = 0;
    int ratingLimit = 0;
    int timeSlot = 1;               // the meeting's start-time kind: 0 morning, 1 afternoon, 2 evening
    int raceRegion = 0;
};

class day {
public:
    // Meeting n (1-based); none outside the day.
    gc::meeting* meetingAt(int n) {
        return n >= 1 && static_cast<std::size_t>(n) <= meetings.size() ? &meetings[static_cast<std::size_t>(n) - 1]
                                                                       : nullptr;
    }
    const gc::meeting* meetingAt(int n) const {
        return n >= 1 && static_cast<std::size_t>(n) <= meetings.size() ? &meetings[static_cast<std::size_t>(n) - 1]
                                                                       : nullptr;
    }
    int meetingCount() const { return static_cast<int>(meetings.size()); }
    // Race r of meeting m; none outside the day.
    gc::meetingRace* raceAt(int m, int r) {
        gc::meeting* mt = meetingAt(m);
        return mt != nullptr ? mt->raceAt(r) : nullptr;
    }
    const gc::meetingRace* raceAt(int m, int r) const {
        const gc::meeting* mt = meetingAt(m);
        return mt != nullptr ? mt->raceAt(r) : nullptr;
    }
    int raceCount(int m) const {
        const gc::meeting* mt = meetingAt(m);
        return mt != nullptr ? static_cast<int>(mt->races.size()) : 0;
    }
    int runnerTotal() const;

    // Adds a race to the meeting of its course (a new meeting when the day has none there);
    // null on success, else kTooManyMeetings or kTooManyRaces. meetingOut/raceOut: where it went.
    const char* addRace(const raceDefinition& def, int* meetingOut = nullptr, int* raceOut = nullptr);
    // Adds the horse to the field with its trainer's colours, the null jockey, the default
    // weight and the allowance; null on success, else kAddRunnerError (no such race, no
    // horse slot, a full field, or the horse already runs in it).
    const char* addRunner(int m, int r, gc::horse* h, int allowance);
    // Takes the runner at a position out of the field, closing the gap; false outside the field.
    bool removeRunner(int m, int r, int position);
    // Takes the horse out of the field, cancelling its jockey's booking for the race (row is
    // the day's window row, which the jockeys' booking grid uses); false when it does not run.
    bool withdrawRunner(int row, int m, int r, const gc::horse* h);
    // The runners' weights by the race type's weight rule; then sortField.
    void setWeights(int m, int r);
    // Sorts the field by weight carried less the handicap byte, highest first, carrying every
    // per-runner array with it.
    void sortField(int m, int r);
    // A non-handicap race's base weight in pounds (9st 0lb).
    static int defaultWeight() { return 126; }
    // Stores a meeting's conditions: going (every turf layout), rain, weather code, strength
    // and a fifth value; a meeting outside 1..count is ignored.
    void setMeetingConditions(int m, int going, int rain, int weather, int strength, int fifth);
    // Completes the meetings for the race view: race counts, race numbers and the day's
    // copies of the meeting fields in every race.
    void finishDay();
    // The meeting that runs the next race: the day's races run in the order of their off
    // times, so it is the meeting whose next race goes off first (the lower meeting on a tie),
    // skipping meetings that are done; 0 when all are done.
    int nextMeeting() const;
    // The off time of a meeting's race in minutes of the day.
    int offMinute(int m, int r) const;
    bool allDone() const;
    // Whether the race's conditions admit the horse (sex, age on the day, maiden and handicap
    // rules), the day's entry test.
    bool raceAcceptsHorse(const gc::horse& h, int m, int r) const;

    // The conditions test of a horse for a race of that type over a layout of that obstacle
    // kind: none when it passes, else text 33 (age, conditions, or unrated for a handicap or a
    // claimer), 28 (the maiden rule) or 31 (rated above the handicap's limit).
    static const char* checkConditions(const gc::horse& h, int raceType, int unused, int obstacleKind, int conditions,
                                       int ageCode, int age);

    void write(binaryWriter& out) const;
    bool read(binaryReader& in);

    int32_t dayOfYear = 0;
    int32_t year = 0;
    uint8_t fieldsFilled = 0;   // the AI trainers have filled the fields
    uint8_t settled = 0;        // the fields have been declared for the day (ballot, weights, draws)
    std::vector<gc::meeting> meetings;
};

// The off-time of race r (1..8) of meeting m: the hour, and minutes in out. Time kind 1 starts
// at 13, kind 2 at 18, any other at 9; the first race goes at :30, :35 or :15 for meeting
// numbers 1, 2, 0 mod 3; then every 30 minutes. Meeting 0 or a race outside 1..8: 1, minutes
// untouched.
int dayRaceTime(int m, int r, int timeKind, int& minutes);

}  // namespace gc
