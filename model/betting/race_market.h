// The market's view of a race record: a runner's horse and the race's book percentage.
#pragma once

#include <cstdint>

#include "model/racing/race.h"

namespace gc {

// Runner i's horse: the world's horse of its slot, or the race's private copy; none for a
// runner whose slot holds an archived summary.
const horse* runnerHorseOf(const race& r, int i);
// The horse id of runner i: its slot's id, or its private copy's; 0 for no runner.
int runnerHorseId(const race& r, int i);

// The book percentage of the race's market (the sum of the runners' chances × 100). The race
// record keeps it in its status word, which the race views and the form book carry.
inline int bookPercent(const race& r) { return static_cast<int32_t>(r.statusWord); }
inline void setBookPercent(race& r, int percent) { r.statusWord = static_cast<uint32_t>(percent); }

}  // namespace gc
