// A virtual X server of the test process's own.
//
// Test processes run side by side on one virtual display, where windows of one process would take
// the focus from another's (and an inactive game window waits in its flip until it is in front
// again). So each test process that opens windows gets a display of its own when it can.
#pragma once

namespace testsupport {

// Starts the process's server once (before SDL first talks to a display) and points DISPLAY at it;
// the server ends with the process. True when some display is there to use.
bool usePrivateDisplay();

}  // namespace testsupport
