// Starting helper programs by argument vector (never through a shell), for the layers that need one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Runs the program (looked up on PATH) with these arguments, waits for it and returns what it
// wrote to standard output; nothing when it cannot be started or does not exit with 0.
// Its standard input and error are /dev/null.
std::optional<std::string> runAndCapture(const std::vector<std::string>& args);

// Starts the program (looked up on PATH) in the given working folder (empty: ours) without waiting
// for it; a background thread collects its exit so that no zombie is left. False when it cannot
// be started.
bool startProgram(const std::vector<std::string>& args, const std::string& workingFolder);

// Runs the program (looked up on PATH) in the given working folder (empty: ours), waits for it
// and returns its exit code; nothing when it cannot be started or is ended by a signal. Its
// standard input is /dev/null; its output goes where ours does.
std::optional<int> runAndWait(const std::vector<std::string>& args, const std::string& workingFolder);

}  // namespace platform
