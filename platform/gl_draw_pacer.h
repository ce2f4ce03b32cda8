// Paces flushes through a long pass of draws. A software rasteriser starts on the triangles sent
// to a target only when they are flushed, so without a flush it draws the whole pass after its
// last draw while the program waits (the next pass reads the target, or the frame is shown).
// Flushed every so many vertices, it draws the start of the pass while the rest is being sent.
#pragma once

#include <cstdint>

namespace platform {

class GlDrawPacer {
public:
    // Enough that a flush's cost (the rasteriser reloads the target's tiles) stays small beside
    // the work it sets going: about a quarter of a twenty-runner field.
    static constexpr std::uint64_t kVerticesPerFlush = 50000;

    // Counts a draw of `vertices` (indices, or vertices without them, times instances); true
    // when the caller should flush now.
    bool drawn(std::uint64_t vertices) {
        sent_ += vertices;
        if (sent_ < kVerticesPerFlush) return false;
        sent_ = 0;
        return true;
    }
private:
    std::uint64_t sent_ = 0;
};

}  // namespace platform
