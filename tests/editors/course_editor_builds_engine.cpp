// The build tests' uses of the engine's command header, in a file of their own: that header and
// the window harness's C maths cannot meet in one file.
#include <cstdlib>

#include "engine3d/core/engine_commands.h"

namespace buildstest {

void seedRandom(unsigned value) {
    std::srand(value);
    k3dCore.randomState = value;
}

void clearTriangleList() { triangleListClear(); }

}  // namespace buildstest
