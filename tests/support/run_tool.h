// Runs an outside program (a real peer such as unzip or 7z) from a test, without a shell.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Runs args[0] (looked up on PATH) with the argument vector, stdin from /dev/null, stdout into
// stdoutPath (or nowhere) and stderr nowhere; answers its exit status, or -1 when it could not run.
int runTool(const std::vector<std::string>& args, const std::string& stdoutPath = "/dev/null");

}  // namespace testsupport
