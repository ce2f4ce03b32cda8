// The engine's frame time set by hand, for steps that move by it. Apart from the window
// fixtures: SDL's headers and the engine's commands each declare a lerp.
#pragma once

namespace editortest {

// The last frame's duration that k3dTimeSeconds reports, in milliseconds.
void setEngineFrameTime(double milliseconds);

}  // namespace editortest
