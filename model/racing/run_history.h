// gc::runEntry, the permanent summary of a finished race, and gc::runHistory, a list of run
// records (a run entry with its runners' names as texts and three keys); the comment builder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class race;
class raceCard;
class racecourse;

class runEntry {
public:
    static constexpr int kHeaderBytes = 96;
    static constexpr int kCommentCodes = 20;
    static constexpr int kCalls = 5;
    static constexpr int kMeetingDataBytes = 4;
    // finishState values taken from the card's finishing-state codes 4 and 5.
    static constexpr int kFinishStateOfCodeA = 2;
    static constexpr int kFinishStateOfCodeB = 1;

    // With n runners: fresh zeroed arrays; without: no arrays, runnerCount 0.
    explicit runEntry(int n = 0);
    ~runEntry();
    runEntry(const runEntry&) = delete;
    runEntry& operator=(const runEntry&) = delete;
    runEntry(runEntry&&) noexcept;
    runEntry& operator=(runEntry&&) noexcept;

    // The 96-byte header's fields (runnerCount included, layout and race left as they are).
    void copyHeaderFrom(const runEntry& source);
    // Every per-runner array from the source (runnerCount + 1 entries); with reallocate fresh
    // arrays of this entry's runnerCount are made first.
    void copyFrom(const runEntry& source, bool reallocate);

    // The saved form: header, arrays, the race's record, then the layout's course id and type.
    void write(binaryWriter& out, bool anonymousIds, bool withCopies) const;
    // False on a short or bad record; the entry is then unchanged. The layout is found again
    // through the world (none when the world has no such course).
    bool read(binaryReader& in, bool withCopies);

    // The race-engine results of the card for runners 1..runnerCount (comment codes, going,
    // times, margins, ratings and ids, calls) as a form card or a run record takes them.
    // engineFlags is how many of the engine's non-finishing flags mark didNotFinish;
    // recordEquipment records each yard horse's pacifier. The race must already be copied.
    void takeResults(raceCard& card, int engineFlags, bool recordEquipment);
    // The finishing order: copied from the card; each flagged runner's margin in the card is
    // replaced by its non-finishing code; non-finishers move behind the finishers.
    void takeFinishOrder(raceCard& card);
    // The layout the card's race was run on: its meeting's course at the race's layout type.
    static gc::racecourse* layoutOfCard(const raceCard& card);
    // Run over obstacles: the layout's obstacle kind, or the race's layout type without one.
    bool overObstacles() const;
    // The runner at finishing position 1, 0 when there is none.
    int winner() const;

    // ---- fields, in the order of the saved header ----
    gc::racecourse* layout = nullptr;
    std::unique_ptr<gc::race> race;
    int32_t featureValue = 0;
    int32_t going = 0;
    int32_t trackBiasKind = 0;
    uint8_t meetingSlot = 0;
    int32_t officialTime = 0;
    uint8_t raceNumber = 0;
    uint8_t meetingIndex = 0;
    std::array<uint8_t, kMeetingDataBytes> meetingData{};
    uint8_t meetingCode = 0;
    std::vector<uint8_t> sexCode;
    std::vector<int32_t> trainerId;
    std::vector<int32_t> ownerId;
    std::vector<int32_t> margin;       // tenths of a length to the next runner behind
    std::vector<int32_t> rating;
    std::vector<uint8_t> finishState;
    std::vector<uint8_t> didNotFinish;
    std::vector<uint8_t> equipment;    // pacifier kind, 0 none
    std::vector<int32_t> finishOrder;  // runner at each position; non-finishers last
    std::vector<std::array<int32_t, kCommentCodes>> commentCodes;
    std::vector<std::array<uint8_t, kCalls>> callPositions;
    std::vector<std::array<int32_t, kCalls>> callMargins;
    std::vector<std::array<int32_t, kCalls>> callTimes;
    uint8_t hasRaceFile = 0;
    uint8_t region = 0;
    int32_t runnerCount = 0;

private:
    void makeArrays(int n);
};

// One record of a run history: the entry, its runners' horse and trainer names, a note, keys.
struct runRecord {
    static constexpr int kBytes = 344;
    static constexpr int kNameSlots = 41;   // runners 1..40

    std::unique_ptr<runEntry> entry;
    std::array<std::optional<std::string>, kNameSlots> horseNames;
    std::array<std::optional<std::string>, kNameSlots> trainerNames;
    std::optional<std::string> note;
    int32_t key = 0;
    uint8_t key2 = 0;
    uint8_t key3 = 0;

    runRecord();
    ~runRecord();
};

class runHistory {
public:
    // Record families of countOf and entryOf.
    static constexpr int kFlatFamily = 0;
    static constexpr int kObstacleFamily = 1;
    static constexpr int kAllFamilies = 3;

    runHistory() = default;
    ~runHistory();
    runHistory(const runHistory&) = delete;
    runHistory& operator=(const runHistory&) = delete;

    // Records the card's race under the three keys (replacing a record with the same keys);
    // the layout stands in when the card's meeting names no course.
    bool addRun(gc::racecourse* layout, raceCard& card, const char* note, int key, int key2, int key3);
    runRecord* findRecord(int key, int key2, int key3) const;
    int removeByKey(int key);
    void clearRecords();
    // Record n, 1-based; none outside 1..count.
    runRecord* record(int n) const;
    int count() const { return static_cast<int>(records.size()); }
    // Family 3 all records, 0 those run without obstacles, 1 those run over obstacles.
    int countOf(int family) const;
    runEntry* entryOf(int n, int family, std::string& noteOut) const;
    const char* horseNameOf(int n, int family, int runner) const;
    const char* trainerNameOf(int n, int family, int runner) const;

    void write(binaryWriter& out, bool withCopies) const;
    // False on a short or bad record; the history is then unchanged.
    bool read(binaryReader& in, bool withCopies);

    // The in-running comment of a list of up to 20 codes (ended by 0), with the opening price
    // when it differs from the starting price.
    static void runComment(std::string& out, const int32_t* codes, int openingStep, int startingStep);

    std::vector<std::unique_ptr<runRecord>> records;
    runRecord* current = nullptr;

private:
    runRecord* familyRecord(int n, int family) const;
};

}  // namespace gc
