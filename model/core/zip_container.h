// The zip container through which the game's zipped data and save files are read and written.
//
// Each container is a password-protected zip archive holding one plain file as the entry
// "save.txt". A reader extracts it into a plain work file (as a rule "%ssaves/temp.db"), reads
// that and deletes it; a writer writes the work file and stores it into a fresh archive.
#pragma once

#include "platform/zip/ZipArchive.h"

#include <string>

class zipContainer {
public:
    static constexpr const char* kEntryName = "save.txt";

    zipContainer() = default;
    ~zipContainer() = default;
    zipContainer(const zipContainer&) = delete;
    zipContainer& operator=(const zipContainer&) = delete;

    // Whether the game's files are containers: always. A caller that finds it false reads and
    // writes the plain files directly, without any work file.
    bool isEnabled() const { return true; }
    // The path under which a caller opens the work file: the one it is given.
    std::string workPath(const std::string& path) const { return path; }

    // Deletes workFile, then extracts the archive's "save.txt" into it, or, when the archive has
    // no such entry, the entry named like the archive's own file name. False only when the
    // archive cannot be opened; when no entry could be extracted (a wrong password, say) the
    // answer is true and the caller finds no work file.
    bool extract(const std::string& archivePath, const std::string& workFile,
                 bool alternative = false);

    // Stores the whole of workFile as the entry "save.txt" of a new archive at archivePath
    // (callers delete any old archive first: one that can be opened is not replaced). With
    // deleteWork the work file is deleted afterwards. False when the archive could not be
    // created or written; the work file is then kept, since it holds the only copy.
    bool store(const std::string& workFile, const std::string& archivePath, bool deleteWork);

private:
    ZipArchive zip_;
};

extern zipContainer gSaveZip;
