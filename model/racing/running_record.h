// gc::runningRecord: the race engine's frame-by-frame record of a race, from which replays are
// shown. Race cards own one each; gRunningRecord is the live record of the race being run.
#pragma once

#include <cstdint>
#include <vector>

#include "model/core/binary_stream.h"

namespace gc {

// The frames are the race engine's; this record stores, copies and saves them as bytes.
class runningRecord {
public:
    // Longest frame block a saved record may hold.
    static constexpr std::size_t kMaxFrameBytes = 64u * 1024u * 1024u;

    runningRecord() = default;
    runningRecord(const runningRecord&) = default;
    runningRecord& operator=(const runningRecord&) = default;

    // Saved form: i32 byte count, then the frame bytes.
    void write(binaryWriter& out) const {
        out.i32(static_cast<int32_t>(frames.size()));
        out.bytes(frames.data(), frames.size());
    }
    // False on a short or bad record; the record is then unchanged.
    bool read(binaryReader& in) {
        const int32_t n = in.count(1, "bad running record");
        if (!in.ok() || static_cast<std::size_t>(n) > kMaxFrameBytes) return false;
        std::vector<uint8_t> fresh(static_cast<std::size_t>(n));
        in.bytes(fresh.data(), fresh.size());
        if (!in.ok()) return false;
        frames = std::move(fresh);
        return true;
    }

    std::vector<uint8_t> frames;
};

}  // namespace gc

// The live running record of the race engine.
inline gc::runningRecord gRunningRecord;
