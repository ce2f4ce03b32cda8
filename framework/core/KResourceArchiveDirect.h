// The filesystem archive and its streamed file: every request that no registered archive serves.
#pragma once

#include <cstdio>

#include "framework/core/KResource.h"

// Serves resource requests from the disk through C stdio: the archive opens a file by name and
// either reads it whole or wraps its handle in a stream, which then works without the archive.
class KResourceFileDirect : public KResourceFile {
public:
    // Takes ownership of the handle, which the destructor closes.
    explicit KResourceFileDirect(std::FILE* handle) : handle_(handle) {}
    ~KResourceFileDirect() override;
    long seek(long origin, long offset) override;
    long tell(long& position) override;
    long read(void* buffer, std::size_t count) override;

private:
    std::FILE* handle_;
};

class KResourceArchiveDirect : public KResourceArchive {
public:
    long openArchive(const char* name, long arg1, long arg2) override;
    bool enumerateFolder(const char* name, void* arg1, void* arg2) override;
    bool getFileInfo(const char* name, KResourceFileInfo& info) override;
    KResourceFile* openFile(const char* name) override;
    bool loadFile(const char* name, unsigned char*& buffer, std::size_t& size) override;
};
