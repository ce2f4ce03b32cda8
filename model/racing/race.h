// gc::race: one race of a racing day: its conditions, its runners as parallel per-runner arrays
// (entry 0 unused), optional private runner copies, and its saved record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class horseSlot;
class jockey;

// A race holds at most this many runners (the largest entry limit); the id tables have one
// entry more, entry 0 unused.
constexpr int kMaxRaceRunners = 50;
constexpr int kRaceIdTableSize = kMaxRaceRunners + 1;

// Sex flags of a race, in the order of sexAllowed.
constexpr int kSexFlagCount = 5;

// A runner's private record, for races whose horses are not in the world: an owned copy of
// the horse and the race-entry layer's 60-byte entry record, kept byte for byte.
struct runnerCopy {
    static constexpr int kEntryBytes = 60;
    static constexpr int kBytes = 4 + kEntryBytes;   // saved: a horse slot word, then the entry

    std::unique_ptr<gc::horse> horseCopy;
    std::array<uint8_t, kEntryBytes> entry{};

    runnerCopy();
    ~runnerCopy();
};

class race {
public:
    static constexpr int kHeaderBytes = 144;
    // gradeByte values from this on give the race a field limit of gradeByte - 4.
    static constexpr int kFirstLimitGrade = 5;
    static constexpr int kGradeLimitOffset = 4;
    // Tactics code of a runner ridden by its player in the player-riding mode.
    static constexpr int kPlayerRiddenTactics = 9;

    // Capacity maxField: runners = maxField and zeroed arrays of maxField + 1 entries (none
    // for 0).
    explicit race(int maxField = 0);
    ~race();
    race(const race&) = delete;
    race& operator=(const race&) = delete;
    race(race&&) noexcept;
    race& operator=(race&&) noexcept;

    // Frees the arrays and copies and makes fresh zeroed ones for a new capacity (runners 0);
    // nothing when the capacity is already that.
    void resize(int newMaxField);
    // False (and no change) when n exceeds the capacity.
    bool setRunnerCount(int n);
    // The capacity cut to the runners, dropping the places beyond them: for a race that has
    // been run and is kept only to be read (nothing reads a place past the field).
    void fitToField();
    // Opens one more runner place; false when the field is full. A race without arrays first
    // gets arrays of the rules' entry limit. The caller fills the new last entry.
    bool addRunnerSlot();

    // Runner i's horse when its slot holds one (states 1..4); none otherwise.
    gc::horse* runnerHorse(int i) const;
    gc::horseSlot* runnerSlot(int i) const;
    // The id of runner i's slot; 0 without one.
    int runnerId(int i) const;
    // The field limit of the race's own (gradeByte - 4 from gradeByte 5 on), else 0.
    int raceFieldLimit() const;
    // The number shown for the runner of draw n: the shown numbers skip 11, 22 and 33.
    static int displayNumber(int n);

    // Replaces copy i by a copy of the entry's horse and its 60 entry bytes.
    void setRunnerCopy(int i, const gc::horse& entryHorse,
                       std::span<const uint8_t, runnerCopy::kEntryBytes> entryBytes);
    void deleteRunnerCopy(int i);
    void swapRunnerCopies(int i, int j);
    gc::runnerCopy* copyOf(int i) const;

    // The header fields (capacity and runner count included), arrays left as they are: the
    // first step of every race copy.
    void copyHeaderFrom(const race& source);
    // After copyHeaderFrom: copies every per-runner array (maxField + 1 entries; with
    // reallocate fresh arrays are made first) and, unless skipCopies, deep copies of the
    // source's runner copies.
    void copyFrom(const race& source, bool reallocate, bool skipCopies);

    // The saved record. With anonymousIds every runner is written as horse id 1; withCopies
    // writes the runner copies with their horses in place of the ids.
    void write(binaryWriter& out, bool anonymousIds, bool withCopies) const;
    // False on a short or bad record; the race is then unchanged.
    bool read(binaryReader& in, bool withCopies);

    // ---- fields, in the order of the saved header ----
    int32_t plannedField = 0;
    int32_t raceType = 0;              // 1..39
    int32_t featureRef = 0;            // 0 for an ordinary race
    std::vector<uint8_t> draw;
    std::vector<uint8_t> weight;       // pounds carried
    std::vector<uint8_t> allowance;    // pounds allowed off the weight
    std::vector<uint8_t> tactics;      // 0 chosen at the start; 9 ridden by its player
    std::vector<uint8_t> openingPrice; // price ladder step; 0 = none
    std::vector<uint8_t> currentPrice;
    std::vector<uint8_t> previousPrice;
    uint32_t statusWord = 0;
    std::vector<uint8_t> favourite;    // 1 for the market favourite(s)
    uint8_t marketFlag = 0;
    std::vector<gc::horseSlot*> slots; // none for a race read with runner copies
    std::vector<gc::jockey*> jockeys;  // the world's null jockey when none is booked
    int8_t gradeByte = 0;
    int8_t planByte = 0;
    std::vector<uint8_t> marketMove;
    std::vector<uint8_t> bookAdjust;
    std::vector<uint8_t> confidence;   // 5 neutral
    uint8_t ageCode = 0;
    std::vector<int16_t> colourCode;
    std::vector<int16_t> colourCode2;
    std::array<uint8_t, kSexFlagCount> sexAllowed{};   // colts, geldings, horses, fillies, mares
    int32_t conditionsNumber = 0;
    int32_t year = 0;
    int32_t dayOfYear = 0;
    int32_t drawBiasDistance = 0;
    int32_t drawBiasStrength = 0;
    int32_t drawBiasSide = 0;          // 1 high, 2 low
    int32_t prizeFund = 0;
    float distance = 0.0f;             // furlongs
    int32_t layoutType = 0;
    int32_t runners = 0;
    uint8_t maxField = 0;
    std::vector<std::unique_ptr<gc::runnerCopy>> runnerCopies;   // index 1..maxField

private:
    void makeArrays(int capacity);
    void writeHeader(binaryWriter& out) const;
    void readHeader(binaryReader& in);
};

}  // namespace gc
