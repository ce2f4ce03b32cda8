// The millisecond clock by which the director spaces its remarks and its looks at the jumps:
// the framework's timer, unless a test hands in a clock of its own.
#pragma once

#include <cstdint>

using CommentaryClock = std::uint32_t (*)();

// nullptr puts the framework's timer back.
void setCommentaryClock(CommentaryClock clock);
std::uint32_t commentaryMilliseconds();
