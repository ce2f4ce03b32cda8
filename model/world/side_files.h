// Container files written so that a kill or a failed write at any moment keeps a whole file: the
// all-time greats, the horse database and its source files, and the saved game's companion.
#pragma once

#include <string>

namespace gc {

// Packs bytes into a new container (gSaveZip) at archivePath through the work file workPath and
// flushes the archive to the disk; the work file is removed. False when any step fails, and then
// neither file is left.
bool packContainer(const std::string& bytes, const std::string& workPath, const std::string& archivePath);

// Replaces the container at target with one holding bytes: packed beside it (target + ".new",
// through target + ".work") and renamed over it. A failure leaves the old file as it was.
bool replaceContainer(const std::string& bytes, const std::string& target);

}  // namespace gc
