// The racing paper's news of new season leaders, told at the date change.
#pragma once

namespace gc {

// Compares the season's leading jockey, trainer and horse of each racing code with the last
// ones told, and tells of each new one. The last ones told are kept for the run only: the first
// look after the program starts takes the leaders as they stand without a story.
void tellNewLeaders();

}  // namespace gc
