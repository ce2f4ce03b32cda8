// The all-time greats: a hall of fame of the players' best horses, shared by every save slot and
// kept in "saves/atg1.db" of the per-user folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/core/binary_stream.h"

namespace gc {

class horse;
class trainer;

// One ranked snapshot. The first 60 bytes are stored in the file as they stand; the horse's
// four bytes there mean nothing and its saved record follows the entry.
struct greatEntry {
    static constexpr std::size_t kStoredSize = 64;
    static constexpr std::size_t kDateSize = 12;
    static constexpr std::size_t kTrainerNameSize = 31;

    std::array<char, kDateSize> dateText{};
    int32_t year = 0;
    std::array<char, kTrainerNameSize> trainerName{};
    uint8_t playerFlag = 0;
    uint8_t valueByte = 0;
    int32_t position = 0;    // rank in the first list, rank + 100 in the second
    uint8_t difficulty = 0;
    std::unique_ptr<gc::horse> horse;

    void writeStored(binaryWriter& out) const;
    void readStored(binaryReader& in);
};

class allTimeGreats {
public:
    static constexpr int kTables = 2;        // 0 flat, 1 jumps
    static constexpr int kMaxEntries = 100;
    static constexpr int kSecondListOffset = 100;
    static constexpr const char* kFileName = "saves/atg1.db";

    allTimeGreats();
    ~allTimeGreats();
    allTimeGreats(const allTimeGreats&) = delete;
    allTimeGreats& operator=(const allTimeGreats&) = delete;

    // Frees every snapshot and empties the four tables.
    void clear();
    // Reads the file of the per-user folder `folder` (a prefix such as "…/corvanel/"). False
    // when it cannot be extracted or read; the tables are then empty.
    bool load(const std::string& folder);
    // Packs the tables into a fresh file that replaces the old one only once it is whole; false
    // (the old file kept) when it cannot be written.
    bool save(const std::string& folder) const;

    int firstCount(int t) const { return valid(t) ? firstCount_[static_cast<std::size_t>(t)] : 0; }
    int secondCount(int t) const { return valid(t) ? secondCount_[static_cast<std::size_t>(t)] : 0; }
    // Entries by rank 1..count; null outside the table.
    const greatEntry* firstEntry(int t, int rank) const;
    const greatEntry* secondEntry(int t, int rank) const;
    // Positions 1..100 are first-list ranks, 101..200 second-list ranks + 100.
    const greatEntry* entryByPosition(int t, int position) const;

    // Enters a snapshot of a player's horse into both lists, ranked by its prize money in each
    // code; false at the first table it cannot enter (tables already updated stay so).
    bool enterHorse(const gc::horse& h, uint8_t valueByte, const gc::trainer* trainer, bool skip);

private:
    using table = std::array<greatEntry, kMaxEntries + 1>;   // entries 1..100

    static bool valid(int t) { return t >= 0 && t < kTables; }
    bool enterInto(std::array<table, kTables>& list, std::array<int32_t, kTables>& counts, int offset, int t,
                   const gc::horse& h, uint8_t valueByte, const gc::trainer& trainer);
    void writeList(binaryWriter& out, const table& entries, int count) const;
    bool readList(binaryReader& in, table& entries, int32_t& count);

    std::array<table, kTables> first_;
    std::array<table, kTables> second_;
    std::array<int32_t, kTables> firstCount_{};
    std::array<int32_t, kTables> secondCount_{};
};

}  // namespace gc

// The one table of the process.
extern gc::allTimeGreats gAllTimeGreats;
