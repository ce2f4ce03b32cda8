// Pack files: one file holding a table of named entries and their bytes back to back, so that a
// course folder of many small files ships as one file read by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace K3D {

// Table entries take 264 bytes: a 256-byte name, then int32 size and int32 offset.
constexpr int kPackNameSize = 256;
constexpr int kPackEntrySize = 264;

class cFilePack {
public:
    struct entry {
        char name[kPackNameSize] = {};
        int32_t size = 0;
        int32_t offset = 0;
        uint8_t* data = nullptr;  // the latest buffer read; every buffer lives until close
    };

    cFilePack() = default;
    ~cFilePack();
    cFilePack(const cFilePack&) = delete;
    cFilePack& operator=(const cFilePack&) = delete;

    // Packs every file directly inside folder (not packName, not skipName) into folder/packName.
    void write(const char* folder, const char* packName, const char* skipName);
    // Reads the table and keeps the file open for reads; false when it cannot be opened.
    bool open(const char* path);
    // The bytes of the first entry whose name begins with name (case ignored), zero-terminated
    // after its size bytes and owned by the pack; null without a match.
    uint8_t* read(const char* name);
    int32_t lastSize() const { return lastSize_; }
    // Writes each entry as a file of its name into folder.
    void extractAll(const char* folder);
    void close();

    const std::vector<entry>& entries() const { return table_; }

private:
    entry* find(const char* name);

    std::vector<entry> table_;
    std::vector<std::unique_ptr<uint8_t[]>> buffers_;
    std::FILE* file_ = nullptr;
    long fileLength_ = 0;
    int32_t lastSize_ = 0;
};

}  // namespace K3D
