// A whole file in one zero-terminated buffer, taken from a pack when the pack has it and from
// disk otherwise, with a read cursor.
#pragma once

#include <cstdint>
#include <memory>

namespace K3D {

// A whole file as size bytes and a terminating zero; null when it cannot be read.
std::unique_ptr<uint8_t[]> readWholeFile(const char* path, int32_t& size);

class cFilePack;

class cFileData {
public:
    cFileData() = default;
    ~cFileData() { release(); }
    cFileData(const cFileData&) = delete;
    cFileData& operator=(const cFileData&) = delete;

    // False when the file cannot be read; the fields then stay as they were.
    bool load(const char* path);
    // The pack's entry when pack has name (the buffer then stays the pack's), else the loose file.
    bool loadFrom(cFilePack* pack, const char* name);
    // Copies n bytes at the cursor; bytes past the end come out as zeros. The cursor stops at
    // the end.
    void read(void* dst, int32_t n);
    void skip(int32_t n);
    uint8_t* data() const { return data_; }
    int32_t size() const { return size_; }
    int32_t cursor() const { return cursor_; }
    bool borrowed() const { return borrowed_; }

    // Frees the buffer unless the pack owns it.
    void release();
    // release and every field back to zero.
    void free();

private:
    int32_t size_ = 0;
    uint8_t* data_ = nullptr;
    int32_t cursor_ = 0;
    bool borrowed_ = false;
};

}  // namespace K3D
