// ZipArchive: one zip file opened for reading (list, extract) or for writing (add files), with an
// optional password in the traditional PKWARE scheme that zip, unzip and 7-Zip speak.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct zip;

class ZipArchive {
public:
    // The name an entry added from memory without a name is stored under, as zip tools name
    // data they read from standard input.
    static constexpr const char* kUnnamedEntry = "-";

    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens path for reading and lists its entry names. When it is no archive that can be read
    // and create is set, starts a new archive for writing there instead (an archive that can be
    // read is never replaced). A null or empty password means none. Any archive still open is
    // closed first.
    bool open(const char* path, const char* password, bool create);

    // Write mode. With an entry name, the whole file at sourcePath becomes that entry; without
    // one, the size bytes at data become the entry kUnnamedEntry. Deflated at the default level,
    // encrypted when a password is set. False, and nothing added, when the source cannot be read.
    bool addFile(const char* sourcePath, const char* entryName, const void* data = nullptr,
                 std::size_t size = 0);

    // Read mode. Reads the named entry whole (checking its checksum, so a wrong password fails)
    // and, with an output path, writes it there ("wb"). outSize, when given, receives the
    // entry's size. On any failure no output file is left behind.
    bool extract(const char* entryName, const char* outputPath, std::size_t* outSize = nullptr);

    // Closes the reader and the writer, empties the name list and wipes the password. The
    // archive being written goes to disk only now, through a temporary file renamed into place:
    // false when it could not be written, and then no file of it is left. An archive to which
    // nothing was added is not written.
    bool close();

    int entryCount() const;
    // Name i in archive order, or null when i is not a valid index.
    const char* entryName(int i) const;

private:
    zip* writer_ = nullptr;
    zip* reader_ = nullptr;
    unsigned entryTotal_ = 0;
    std::vector<std::string> entryNames_;
    std::string password_;
    // Bytes of the entries added so far: the writer reads them only when it closes.
    std::vector<std::vector<unsigned char>> pendingData_;
};
