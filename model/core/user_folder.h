// The per-user data folder of the running game, process-wide (crash report, saves, exports).
#pragma once

#include <string>

namespace LIB {

// The folder as a prefix that file names are appended to ("…/corvanel/"); empty means the
// current folder.
const std::string& userFolder();
void setUserFolder(const std::string& folder);

}  // namespace LIB
