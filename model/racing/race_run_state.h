// gc::raceRunState: the race engine's per-runner outcome flags of the race just run, which the
// form book and the run histories read after the race.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

struct raceRunState {
    static constexpr int kRunnerEntries = 41;     // runners 1..40, entry 0 unused
    static constexpr int kNonFinishFlags = 6;
    // The first three flag arrays hold the non-finishing code that replaces a runner's placing.
    static constexpr int kNonFinishCodeArrays = 3;

    std::array<std::array<uint8_t, kRunnerEntries>, kNonFinishFlags> nonFinish{};
    // Set while a single race set up by the player is played.
    bool singleRace = false;

    // True when any of the first `flags` non-finishing flags of runner i is set.
    bool didNotFinish(int i, int flags = kNonFinishFlags) const {
        if (i < 0 || i >= kRunnerEntries) return false;
        for (int f = 0; f < flags && f < kNonFinishFlags; ++f)
            if (nonFinish[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] != 0) return true;
        return false;
    }
    // Runner i's non-finishing code: the first code array that is set for it, else 0.
    int nonFinishCode(int i) const {
        if (i < 0 || i >= kRunnerEntries) return 0;
        for (int f = 0; f < kNonFinishCodeArrays; ++f) {
            const uint8_t code = nonFinish[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
            if (code != 0) return code;
        }
        return 0;
    }
    void clear() { nonFinish = {}; }
};

}  // namespace gc

// The state of the race being run or just run.
inline gc::raceRunState gRaceRunState;
