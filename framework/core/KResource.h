// KResource: the framework's road to data files. Whole files are read into memory or opened as
// positioned streams, first through the registered archives in list order, then from disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/KList.h"
#include "framework/core/KObjectBase.h"
#include "framework/core/KObjectListable.h"

// Status codes of the stream operations.
constexpr long kResourceOk = 0;
constexpr long kResourceNoFile = 1000;      // no stream is open (also openArchive's answer on disk)
constexpr long kResourceFileError = 1002;   // the file call failed, or there is no handle
constexpr long kResourceCannotOpen = 1003;  // the file cannot be opened

// Names handed to archives are cut to this many characters (the last byte of a 260-byte buffer
// is always the terminator).
constexpr std::size_t kResourceNameLength = 259;

struct KResourceFileInfo {
    std::uint8_t isFolder = 0;
    std::uint8_t inArchive = 0;
    std::int64_t modificationTime = 0;  // seconds since 1970-01-01 UTC
    std::uint32_t size = 0;
};

// A file opened as a stream.
class KResourceFile : public KObjectListable {
public:
    ~KResourceFile() override = default;
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    virtual long seek(long origin, long offset) = 0;
    virtual long tell(long& position) = 0;
    virtual long read(void* buffer, std::size_t count) = 0;
};

// A source of files: a packed archive, or the filesystem itself.
class KResourceArchive : public KObjectListable {
public:
    ~KResourceArchive() override = default;
    virtual long openArchive(const char* name, long arg1, long arg2) = 0;
    // True to let the next archive be asked too.
    virtual bool enumerateFolder(const char* name, void* arg1, void* arg2) = 0;
    virtual bool getFileInfo(const char* name, KResourceFileInfo& info) = 0;
    virtual KResourceFile* openFile(const char* name) = 0;
    // The whole file in a buffer from array new that the caller owns.
    virtual bool loadFile(const char* name, unsigned char*& buffer, std::size_t& size) = 0;
};

class KResource : public KObjectBase {
public:
    KResource() = default;
    ~KResource() override;
    KResource(const KResource&) = delete;
    KResource& operator=(const KResource&) = delete;

    // The whole file in a buffer from array new (exactly the file's bytes, no terminator); the
    // caller frees it with array delete. False when no archive and no file holds it.
    static bool loadResource(const char* path, unsigned char*& buffer, std::size_t& size);
    static bool getFileInfo(const char* path, KResourceFileInfo& info);
    // Offers the request to the registered archives in order, until one answers false.
    static void enumerateFolder(const char* path, void* arg1, void* arg2);
    static void setLogging(bool enabled);
    // For a data file that a loader expected and could not read: when no archive and no file
    // holds it, one line naming it goes to the framework log and to standard error, once per
    // file for the run. True when the file is missing.
    static bool reportIfMissing(const char* path);

    // Start-up and shutdown of the resource layer: the filesystem archive exists between them.
    static void initialize();
    static void cleanup();
    // Registers an archive after the others; the resource layer deletes it at cleanup.
    static void addArchive(KResourceArchive* archive);
    static KList<KResourceArchive>& archives();

    // The stream of this object: kResourceOk, or kResourceCannotOpen and no stream.
    long open(const char* path);
    void close();
    long seek(long origin, long offset);
    long tell(long& position);
    long read(void* buffer, std::size_t count);
    bool isOpen() const { return file_ != nullptr; }

private:
    KResourceFile* file_ = nullptr;
};
