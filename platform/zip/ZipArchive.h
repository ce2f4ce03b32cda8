// ZipArchive: one zip file opened for reading (list, extract) or for writing (add files), with an
// optional password in the traditional PKWARE scheme that zip, unzip and 7-Zip speak.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct zip;

class ZipArchive {
public:
    // The name an entry added from memory without a name is stored under, as zip tools name
    // data they read from standard input.
    static constexpr const char* kUnnamedEntry = "-";
    // The most an entry is inflated to unless the caller names its own limit.
    static constexpr std::size_t kDefaultEntryLimit = std::size_t{256} << 20;
    // zlib's default deflate level.
    static constexpr int kDefaultLevel = 6;
    static constexpr int kFastestLevel = 1;

    // Why the last read or extract failed.
    enum class ReadFailure { None, NotOpen, NoEntry, TooLarge, NoMemory, Damaged };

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
    // Write mode. The size bytes at data become the entry entryName, deflated at the given zlib
    // level (1 fastest, 9 smallest); every level inflates alike.
    bool addBytes(const char* entryName, const void* data, std::size_t size, int level = kDefaultLevel);

    // Read mode. Inflates the named entry whole into bytes, in memory, checking its checksum (so
    // a wrong password fails). An entry whose stated size is above limit is refused before
    // anything is allocated, and an allocation that fails is a refusal, never an exception.
    bool read(const char* entryName, std::vector<unsigned char>& bytes,
              std::size_t limit = kDefaultEntryLimit);

    // Read mode. Reads the named entry as read() does (default limit) and, with an output path,
    // writes it there ("wb"). outSize, when given, receives the entry's size. On any failure no
    // output file is left behind.
    bool extract(const char* entryName, const char* outputPath, std::size_t* outSize = nullptr);

    ReadFailure lastFailure() const { return failure_; }

    // Read mode: the archive's comment as opened ("" when it has none). Write mode: the comment
    // the archive is written with.
    const std::string& comment() const { return comment_; }
    bool setComment(const std::string& comment);

    // The CRC-32 of zip files, over any bytes.
    static std::uint32_t checksum(const void* data, std::size_t size);

    // Closes the reader and the writer, empties the name list and wipes the password. The
    // archive being written goes to disk only now, through a temporary file renamed into place:
    // false when it could not be written, and then no file of it is left. An archive to which
    // nothing was added is not written.
    bool close();

    int entryCount() const;
    // Name i in archive order, or null when i is not a valid index.
    const char* entryName(int i) const;

private:
    bool addEntry(const char* name, std::vector<unsigned char> bytes, int level);
    bool refuse(ReadFailure why);

    zip* writer_ = nullptr;
    zip* reader_ = nullptr;
    unsigned entryTotal_ = 0;
    std::vector<std::string> entryNames_;
    std::string password_;
    std::string comment_;
    ReadFailure failure_ = ReadFailure::None;
    // Bytes of the entries added so far: the writer reads them only when it closes.
    std::vector<std::vector<unsigned char>> pendingData_;
};
