// gc::raceField: the race engine's own input record: the race's conditions and, per runner, the
// horse, its connections, the weight carried, the draw and the riding instructions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gc {

class horse;
class horseSlot;
class trainer;
class jockey;
class owner;
class race;
class racecourse;
struct meeting;

struct raceRunner {
    static constexpr int kInstructionBytes = 13;
    // Instruction bytes the engine reads: the tactic ordered, and the hands-and-heels order.
    static constexpr int kTacticOrder = 0;
    static constexpr int kHandsAndHeels = 1;

    gc::horse* horse = nullptr;
    gc::horseSlot* slot = nullptr;
    gc::trainer* trainer = nullptr;
    gc::jockey* jockey = nullptr;
    int weight = 126;          // pounds carried
    int allowance = 0;         // the handicap's long-handicap pounds, as the race holds them
    int draw = 0;              // stall drawn, 1..runners; 0 none
    int tactics = 0;           // 0 chosen at the start; 9 ridden by the player
    std::array<uint8_t, kInstructionBytes> instructions{};
    int priceStep = 0;         // the market's ladder step; 0 none
    int sourceIndex = 0;       // the runner's index in the source race record; 0 none
    bool favourite = false;
};

struct raceField {
    static constexpr int kMaxRunners = 40;
    static constexpr int kReferenceWeight = 126;   // nine stone, the weight the ratings assume

    float distance = 8.0f;      // furlongs
    int raceType = 0;
    int ageCode = 0;
    int featureRef = 0;
    int prize = 0;
    int courseId = 0;
    int layoutType = 1;
    const gc::racecourse* layout = nullptr;   // the sub-course run on; none for a plain test track
    int going = 4;
    int obstacleKind = 0;       // 0 flat, 1 fences, 2 hurdles
    int fenceCount = 0;         // 0: the engine places its own obstacles over jumps
    int raceNumber = 1;         // number of the race at its meeting (track bias)
    int meetingNumber = 1;
    gc::race* source = nullptr;       // the race record the field came from, if any
    gc::meeting* meeting = nullptr;
    std::vector<raceRunner> runners;  // runner i at i - 1

    int runnerCount() const { return static_cast<int>(runners.size()); }
    // Runner i, 1-based; callers stay within 1..runnerCount.
    raceRunner& runner(int i) { return runners[static_cast<std::size_t>(i) - 1]; }
    const raceRunner& runner(int i) const { return runners[static_cast<std::size_t>(i) - 1]; }
    bool isJumps() const { return obstacleKind != 0; }
    // The rating kind the race is run in: 0 flat, 1 fences, 2 hurdles.
    int ratingKind() const { return obstacleKind == 1 ? 1 : obstacleKind == 2 ? 2 : 0; }
    // 0 flat, 1 jumps: the racing code of the jockeys' claims and records.
    int racingCode() const { return isJumps() ? 1 : 0; }
};

// Fills a field from a race of a racing day: conditions from the race record and its meeting,
// runners from its per-runner arrays (slots without a horse are left out). layout may be none.
raceField fieldFromRace(gc::race& r, gc::meeting* m, const gc::racecourse* layout, int raceNumber,
                        int meetingNumber);

// The field of race number raceNumber of meeting meetingNumber of the current racing day. The
// day's race records are read through this one adapter; false when the day holds no such race.
bool fieldFromCurrentDay(int meetingNumber, int raceNumber, raceField& out);

}  // namespace gc
