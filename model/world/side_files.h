// Container files written so that a kill or a failed write at any moment keeps a whole file: the
// all-time greats, the horse database and its source files, and the saved game's companion.
#pragma once

#include <string>

namespace gc {

// Flushes a file to the disk; false when it cannot be opened or flushed.
bool syncFile(const std::string& path);
// Flushes the folder that holds path, so that a rename into it lasts.
void syncFolderOf(const std::string& path);

// Removes what a killed packer can leave beside an archive: "<archivePath>.XXXXXX".
void removePackerLeftovers(const std::string& archivePath);

// Packs bytes into a new container (gSaveZip) at archivePath, straight from memory, and flushes the
// archive to the disk. False when any step fails, and then no file is left.
bool packContainer(const std::string& bytes, const std::string& archivePath);

// Replaces the container at target with one holding bytes: packed beside it (target + ".new") and
// renamed over it. A failure leaves the old file as it was.
bool replaceContainer(const std::string& bytes, const std::string& target);

}  // namespace gc
