// The frames the race engine writes into a gc::runningRecord, and their reader.
//
// A frame starts with its kind byte. Kind 1, a stage frame: kind, stage (u16), runner count n,
// then per runner 1..n: distance behind the leader in engine units (u16, capped), lane (u8),
// plan byte (u8), status (u8: 0 racing, 1 finished, 2 fell, 3 unseated, 4 pulled up).
// Kind 19, an event of the followed runner: kind, stage (u16), runner (u8), code (u8).
// Multi-byte values are little-endian.
#pragma once

#include <cstdint>
#include <vector>

namespace gc {

class raceEngine;
class runningRecord;

constexpr uint8_t kStageFrame = 1;
constexpr uint8_t kFollowedRunnerEvent = 19;

struct stageFrameRunner {
    uint16_t behind = 0;
    uint8_t lane = 0;
    uint8_t plan = 0;
    uint8_t status = 0;
    bool operator==(const stageFrameRunner&) const = default;
};

struct runningFrame {
    uint8_t kind = 0;
    int stage = 0;
    std::vector<stageFrameRunner> runners;   // stage frames: runner i at i - 1
    int runner = 0;                          // event frames
    int code = 0;
};

// Appends the stage frame of the engine's race at that stage.
void appendStageFrame(runningRecord& record, int stage, const raceEngine& engine);
void appendEventFrame(runningRecord& record, uint8_t kind, int stage, int runner, int code);
// Every frame of the record; reading stops at the first frame that is cut short or unknown,
// and ok is then false.
std::vector<runningFrame> readFrames(const runningRecord& record, bool& ok);

}  // namespace gc
