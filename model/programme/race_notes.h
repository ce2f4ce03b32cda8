// The post-race notes gRaceNotes of the current race (the stewards' notes of the result
// screens); the pre-race set-up clears them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gc {

struct raceNote {
    int32_t kind = 0;
    std::string title;
    std::string detail;
    int32_t horseId = 0;
    int32_t trainerId = 0;
    int32_t amount = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    uint8_t flag = 0;
    int32_t secondHorseId = 0;
};

class raceNotes {
public:
    raceNotes() = default;

    int size() const { return static_cast<int>(notes_.size()); }
    bool empty() const { return notes_.empty(); }
    void clear() { notes_.clear(); }
    void add(raceNote note) { notes_.push_back(std::move(note)); }
    // Note n (1-based); none outside the list.
    const raceNote* note(int n) const {
        return n >= 1 && n <= size() ? &notes_[static_cast<std::size_t>(n) - 1] : nullptr;
    }

private:
    std::vector<raceNote> notes_;
};

}  // namespace gc

extern gc::raceNotes gRaceNotes;
