// Writing and reading the race engine's running-record frames.
#include "model/engine/running_frames.h"

#include <algorithm>

#include "model/engine/race_engine.h"
#include "model/racing/running_record.h"

namespace gc {

namespace {

// Values outside 0..65535 are pinned rather than wrapped, so 70000 is stored as 65535 and -3 as 0.
// The low byte goes first, which get16 in readFrames relies on.
void put16(std::vector<uint8_t>& b, int v) {
    const uint16_t u = static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF));
    b.push_back(static_cast<uint8_t>(u & 0xFF));
    b.push_back(static_cast<uint8_t>(u >> 8));
}

}  // namespace

void appendStageFrame(runningRecord& record, int stage, const raceEngine& engine) {
    std::vector<uint8_t>& b = record.frames;
    const int n = engine.runnerCount();
    const std::size_t start = b.size();
    // The whole frame is sized before the pointer is taken, because later growth could move the
    // buffer. Four header bytes and five per runner must match the writes below exactly; 10
    // runners take 54 bytes.
    b.resize(start + 4 + 5 * static_cast<std::size_t>(n));
    // Bytes written through a local pointer: stores through the vector would make every other
    // value be read again after each byte.
    uint8_t* p = b.data() + start;
    auto put16 = [&p](int v) {
        const uint16_t u = static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF));
        *p++ = static_cast<uint8_t>(u & 0xFF);
        *p++ = static_cast<uint8_t>(u >> 8);
    };
    *p++ = kStageFrame;
    put16(stage);
    *p++ = static_cast<uint8_t>(n);
    // Only the index into racePlan is clamped to kMaxStages; the stage written in the frame header
    // keeps its own value.
    const std::size_t plan = static_cast<std::size_t>(std::clamp(stage, 0, raceEngine::kMaxStages));
    const bool past = stage >= engine.stageCount();
    for (int i = 1; i <= n; ++i) {
        const int behind = engine.behindAt(i, stage);
        const uint8_t lane = static_cast<uint8_t>(engine.laneOf(i));
        const uint8_t planByte = racePlan[static_cast<std::size_t>(i)][plan];
        // A runner that does not finish overrides this value from its end stage on. With 40 stages
        // and a fall at stage 25, the status is 0 at stage 24, 2 at stage 25 and still 2 at stage
        // 40, where finishers get 1.
        uint8_t status = past ? 1 : 0;
        const runnerEnd end = engine.endOf(i);
        if (end != runnerEnd::finished && stage >= engine.endStage(i))
            status = end == runnerEnd::fell ? 2 : end == runnerEnd::unseated ? 3 : 4;
        put16(behind);
        *p++ = lane;
        *p++ = planByte;
        *p++ = status;
    }
}

// The kind is not checked here, but readFrames accepts this five-byte layout only under
// kFollowedRunnerEvent. Runner and code keep just their low byte.
void appendEventFrame(runningRecord& record, uint8_t kind, int stage, int runner, int code) {
    std::vector<uint8_t>& b = record.frames;
    b.push_back(kind);
    put16(b, stage);
    b.push_back(static_cast<uint8_t>(runner));
    b.push_back(static_cast<uint8_t>(code));
}

std::vector<runningFrame> readFrames(const runningRecord& record, bool& ok) {
    std::vector<runningFrame> out;
    const std::vector<uint8_t>& b = record.frames;
    std::size_t p = 0;
    ok = true;
    // Neither get16 nor the b[p++] reads check the end of the data, so a has() test must come
    // before each group of them.
    auto has = [&](std::size_t n) { return p + n <= b.size(); };
    auto get16 = [&]() {
        const int v = b[p] | (b[p + 1] << 8);
        p += 2;
        return v;
    };
    while (p < b.size()) {
        runningFrame f;
        f.kind = b[p++];
        if (f.kind == kStageFrame) {
            if (!has(3)) { ok = false; break; }
            f.stage = get16();
            const int n = b[p++];
            // One test covers all the runner entries, five bytes each, so the loop can read
            // without further checks.
            if (!has(static_cast<std::size_t>(n) * 5)) { ok = false; break; }
            for (int i = 0; i < n; ++i) {
                stageFrameRunner r;
                r.behind = static_cast<uint16_t>(get16());
                r.lane = b[p++];
                r.plan = b[p++];
                r.status = b[p++];
                f.runners.push_back(r);
            }
        } else if (f.kind == kFollowedRunnerEvent) {
            if (!has(4)) { ok = false; break; }
            f.stage = get16();
            f.runner = b[p++];
            f.code = b[p++];
        } else {
            // A frame carries no total length, so an unknown kind cannot be skipped to reach the
            // next frame.
            ok = false;
            break;
        }
        // Only complete frames get this far; after a break the earlier ones are still returned. An
        // empty record gives an empty list with ok true.
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace gc
