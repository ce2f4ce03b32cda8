/*
 * Overwrites the engine core's elapsed field directly with the given milliseconds.
 */
#include "tests/editors/engine_clock.h"

#include "engine3d/core/engine_commands.h"

namespace editortest {

void setEngineFrameTime(double milliseconds) { k3dCore.elapsed = milliseconds; }

}  // namespace editortest
