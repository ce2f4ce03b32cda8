// The transfer list gc::transferList: horses offered for transfer into a player's yard, kept
// in saves/ttf.db of the per-user folder with a counter that each save raises.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"

namespace gc {

class horse;

class transferList {
public:
    static constexpr const char* kFileName = "saves/ttf.db";
    static constexpr int kTransferFee = 20000;
    static constexpr int kMinHorseBytes = 1;

    transferList() = default;
    ~transferList();
    transferList(const transferList&) = delete;
    transferList& operator=(const transferList&) = delete;

    // Horse k (1-based); none outside the list.
    gc::horse* horse(int k) const;
    int size() const { return static_cast<int>(horses_.size()); }
    // Appends a horse; answers its position.
    int add(std::unique_ptr<gc::horse> h);
    // Deletes horse k and closes the gap; false outside the list.
    bool removeAt(int k);
    void clear() { horses_.clear(); }
    int saveCounter() const { return counter_; }

    // The list's file content: count, the save counter, then each horse's saved record.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    // Raises the counter and writes the list to <user folder>saves/ttf.db, replacing the old
    // file only once the new one is whole; false (the old file kept, the counter as it was) when
    // the archive cannot be written. load reads the file back in memory; false (the list
    // unchanged) when it is missing, short or bad.
    bool save();
    bool load();

    // The fee of taking a horse from the list, in home-region money.
    static int transferFee();

private:
    std::vector<std::unique_ptr<gc::horse>> horses_;
    int32_t counter_ = 0;
};

}  // namespace gc

// The one process-wide transfer list.
extern gc::transferList gTransferList;
