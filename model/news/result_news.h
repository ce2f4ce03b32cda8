// The racing paper's stories of a race's result.
#pragma once

#include <vector>

namespace gc {

struct meetingRace;

// After a result: the story of a named race's winner, and the story of the first placed horse
// behind the winner that has won at the course before. placed: the race's runner numbers,
// winner first.
void tellRaceResult(const gc::meetingRace& mr, const std::vector<int>& placed);

}  // namespace gc
