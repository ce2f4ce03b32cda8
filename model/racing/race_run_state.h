// gc::raceRunState: the race engine's per-runner outcome flags of the race just run, which the
// form book and the run histories read after the race, and the incident values of the race
// that the run comments read.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

// The run-state block of the engine: three fields with their preset values.
struct raceRunBlock {
    int32_t first = -1250;
    int32_t second = -9999;
    int32_t third = 1;
};

struct raceRunState {
    static constexpr int kRunnerEntries = 41;     // runners 1..40, entry 0 unused
    static constexpr int kNonFinishFlags = 6;
    // The first three flag arrays hold the non-finishing code that replaces a runner's placing.
    static constexpr int kNonFinishCodeArrays = 3;

    // Which flag array marks which way of not finishing; the first three carry the code that
    // replaces the placing.
    static constexpr int kFellFlag = 0;
    static constexpr int kUnseatedFlag = 1;
    static constexpr int kPulledUpFlag = 2;
    static constexpr int kRefusedFlag = 3;
    static constexpr int kBroughtDownFlag = 4;
    static constexpr int kAnyNonFinishFlag = 5;
    // Non-finishing codes.
    static constexpr uint8_t kFellCode = 1;
    static constexpr uint8_t kUnseatedCode = 2;
    static constexpr uint8_t kPulledUpCode = 3;
    // End B of a runner that took no part from the start.
    static constexpr uint8_t kAtTheStart = 255;
    // End A of this value means: the stage in endAStage.
    static constexpr uint8_t kEndAtStage = 120;

    template <typename T>
    using perRunner = std::array<T, kRunnerEntries>;

    std::array<std::array<uint8_t, kRunnerEntries>, kNonFinishFlags> nonFinish{};
    // Set while a single race set up by the player is played.
    bool singleRace = false;

    // The run-state block, with its presets.
    raceRunBlock block{};

    // The track bias the engine applied to the race from its layout: kind 1 favours draws up
    // to drawLimit, kinds 2..4 the running-position classes 0..2 (up with the pace, midfield,
    // held up); 0 none.
    int32_t trackBiasKind = 0;
    int32_t trackBiasDrawLimit = 0;
    int32_t trackBiasStrength = 0;

    // ---- the incident values the run comments read; per runner unless noted ----
    // End A: obstacle where the runner fell (kEndAtStage: at the stage in endAStage); end B:
    // obstacle where the rider was unseated (kAtTheStart: at the start); end C: obstacle
    // refused; end D: stage where it was pulled up; end E: stage where it stopped otherwise.
    perRunner<uint8_t> endA{};
    perRunner<int32_t> endAStage{};
    perRunner<uint8_t> endB{};
    perRunner<uint8_t> endC{};
    perRunner<uint8_t> endD{};
    perRunner<uint8_t> endE{};
    perRunner<uint8_t> startA{};      // missed the break and took no real part
    perRunner<uint8_t> startB{};      // whipped round at the start
    perRunner<uint8_t> extraFlag{};
    int32_t valueG = 0;                // race value compared with the tags (0: no rank rule)
    perRunner<uint8_t> tagH{};
    perRunner<uint8_t> tagJ{};
    perRunner<uint8_t> tagK{};
    perRunner<uint8_t> flagF{};
    perRunner<int32_t> countA{};      // jumping mistakes
    perRunner<int32_t> countB{};      // bad mistakes
    perRunner<uint8_t> codeC{};
    perRunner<uint8_t> codeD{};
    perRunner<int32_t> lossA{};       // ground lost at the start, engine units
    perRunner<int32_t> lossB{};       // ground lost wide, engine units
    perRunner<int32_t> troubleCount{};
    perRunner<uint8_t> troubleStage{};
    perRunner<int32_t> eventKind{};   // interference 0..2
    perRunner<int32_t> eventStage{};
    perRunner<int32_t> eventOther{};
    perRunner<int32_t> lateStage{};
    uint8_t raceFlag = 0;
    perRunner<uint8_t> effort{};      // the winner's closing effort, plan byte of the last stage
    uint8_t nominatedRunner = 0;
    perRunner<int32_t> injury{};
    uint8_t fenceCount = 0;            // obstacles of the race
    // Written back by the injury roll of the run comments.
    perRunner<int32_t> injuryLayoff{};
    perRunner<int32_t> injuryCost{};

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
    // Everything of the race just run; the single-race flag stays.
    void clearRun() {
        const bool single = singleRace;
        *this = raceRunState{};
        singleRace = single;
    }
};

}  // namespace gc

// The state of the race being run or just run.
inline gc::raceRunState gRaceRunState;
