// The zip container through which the game's zipped data and save files are read and written.
//
// Each container is a password-protected zip archive holding one plain file as the entry
// "save.txt", and may hold small side entries beside it that readers of "save.txt" never see.
// A reader inflates it into memory (a reader that must open a path gets an anonymous in-memory
// file, zipMemoryFile), so that reading never writes to the disk; a writer stores bytes from
// memory, or the whole of a work file, into a fresh archive.
#pragma once

#include "platform/zip/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class zipReadResult { ok, noArchive, noEntry, tooLarge, noMemory, damaged };

class zipContainer {
public:
    static constexpr const char* kEntryName = "save.txt";
    // Side entries hold a few bytes of bookkeeping; more than this is no side entry of ours.
    static constexpr std::size_t kSideEntryLimit = 4096;
    // The most a reader inflates of the game's other containers, far above what the game writes:
    // a text or card file of the data folder, and a file of horse records (the horse database,
    // an exchange or league entry file, the transfer list, a race card file).
    static constexpr std::size_t kDataFileLimit = std::size_t{16} << 20;
    static constexpr std::size_t kRecordFileLimit = std::size_t{64} << 20;

    zipContainer() = default;
    ~zipContainer() = default;
    zipContainer(const zipContainer&) = delete;
    zipContainer& operator=(const zipContainer&) = delete;

    // Whether the game's files are containers: always. A caller that finds it false reads and
    // writes the plain files directly, without any work file.
    bool isEnabled() const { return true; }

    // Deletes workFile, then extracts the archive's "save.txt" into it, or, when the archive has
    // no such entry, the entry named like the archive's own file name. False only when the
    // archive cannot be opened; when no entry could be extracted (a wrong password, say) the
    // answer is true and the caller finds no work file.
    bool extract(const std::string& archivePath, const std::string& workFile,
                 bool alternative = false);

    // Inflates the archive's "save.txt" (or the entry named like the archive) into bytes, with
    // no file written, refusing an entry above limit bytes. With sideName, that side entry is
    // read into sideBytes as well; a missing side entry leaves sideBytes empty and sideFound
    // false, which is no failure.
    zipReadResult read(const std::string& archivePath, std::vector<std::uint8_t>& bytes,
                       std::size_t limit, bool alternative = false, const char* sideName = nullptr,
                       std::vector<std::uint8_t>* sideBytes = nullptr, bool* sideFound = nullptr);

    // Reads only the named side entry, inflating nothing else: noEntry when the archive opens
    // but holds no such entry.
    zipReadResult readSide(const std::string& archivePath, const char* sideName,
                           std::vector<std::uint8_t>& sideBytes);

    // Stores the whole of workFile as the entry "save.txt" of a new archive at archivePath
    // (callers delete any old archive first: one that can be opened is not replaced). With
    // deleteWork the work file is deleted afterwards. False when the archive could not be
    // created or written; the work file is then kept, since it holds the only copy.
    bool store(const std::string& workFile, const std::string& archivePath, bool deleteWork);

    // Stores bytes as "save.txt" of a new archive at archivePath, deflated at the fastest level,
    // and with sideName the side entry beside it, with no work file; a comment, when given, is
    // the archive's. False when the archive could not be written.
    bool storeBytes(std::string_view bytes, const std::string& archivePath,
                    const char* sideName = nullptr, std::string_view sideBytes = {},
                    const std::string& comment = {});

    // Every entry name, in archive order (a name stored twice is listed twice), and the comment
    // of the archive that the last read or readSide opened; empty when it did not open.
    const std::vector<std::string>& lastEntryNames() const { return lastNames_; }
    const std::string& lastComment() const { return lastComment_; }

private:
    bool openForReading(const std::string& archivePath, bool alternative);

    ZipArchive zip_;
    std::vector<std::string> lastNames_;
    std::string lastComment_;
};

extern zipContainer gSaveZip;

// A container's "save.txt" inflated into an anonymous in-memory file, for the readers that open a
// path: it has no name in any folder, needs no room on the disk and goes with the object.
class zipMemoryFile {
public:
    zipMemoryFile() = default;
    ~zipMemoryFile() { close(); }
    zipMemoryFile(const zipMemoryFile&) = delete;
    zipMemoryFile& operator=(const zipMemoryFile&) = delete;

    // Inflates the archive's entry as gSaveZip.read does; noMemory when no memory file can be made.
    zipReadResult open(const std::string& archivePath, std::size_t limit, bool alternative = false);
    // The path under which the contents open while this object lives; empty before a good open.
    const std::string& path() const { return path_; }
    void close();

private:
    int fd_ = -1;
    std::string path_;
};
