// A virtual X server of the test process's own.
//
// Test processes run side by side on one virtual display, where windows of one process would take
// the focus from another's (and an inactive game window waits in its flip until it is in front
// again). So each test process that opens windows gets a display of its own when it can.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// A virtual X server started for as long as the object lives (its name empty when none started):
// a test that runs two programs side by side gives each a screen of its own.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":N", or empty.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

// The size of the server ("1600x900"), where a test process asks for another than 1280 x 1024.
inline constexpr const char* kDisplaySizeVariable = "CORVANEL_LAYOUT_DISPLAY";

// Starts the process's server once (before SDL first talks to a display) and points DISPLAY at it;
// the server ends with the process. True when some display is there to use.
bool usePrivateDisplay();

}  // namespace testsupport
