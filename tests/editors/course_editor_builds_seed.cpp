// The engine's random generator seeded for a repeatable crowd; a file of its own, as the engine's
// command header and the window harness's C maths cannot meet in one file.
#include <cstdlib>

#include "engine3d/core/engine_commands.h"

namespace buildstest {

void seedRandom(unsigned value) {
    std::srand(value);
    k3dCore.randomState = value;
}

}  // namespace buildstest
