// The one framework service the game-state reader's model sources call: the loaders' report of a
// missing data file, silent here since the fuzzed reader loads no data folder.
#include "framework/core/KResource.h"

bool KResource::reportIfMissing(const char*) { return false; }
