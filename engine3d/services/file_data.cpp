// Whole-file buffers from a pack or from disk.
#include "engine3d/services/file_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine3d/services/file_pack.h"
#include "platform/win32/files.h"

namespace K3D {

// Loads a whole file into one buffer, from a pack entry or from disk, and copies it out through a
// cursor. The disk read is shared with the pack writer and adds a zero byte after the contents, so
// even an empty file gives a buffer. The borrowed flag travels with the pointer and decides
// whether release deletes it.
std::unique_ptr<uint8_t[]> readWholeFile(const char* path, int32_t& size) {
    std::FILE* f = path ? platform::openFile(path, "rb") : nullptr;
    if (!f) return nullptr;
    std::unique_ptr<uint8_t[]> data;
    const long length = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (length >= 0 && length < INT32_MAX && std::fseek(f, 0, SEEK_SET) == 0) {
        data.reset(new uint8_t[static_cast<size_t>(length) + 1]());
        if (std::fread(data.get(), 1, static_cast<size_t>(length), f) == static_cast<size_t>(length))
            size = static_cast<int32_t>(length);
        else
            data.reset();
    }
    std::fclose(f);
    return data;
}

bool cFileData::load(const char* path) {
    int32_t size = 0;
    std::unique_ptr<uint8_t[]> data = readWholeFile(path, size);
    if (!data) return false;
    // Done only once the new data is in hand, and before borrowed_ changes, because release
    // consults that flag for the old buffer.
    release();
    data_ = data.release();
    size_ = size;
    cursor_ = 0;
    borrowed_ = false;
    return true;
}

bool cFileData::loadFrom(cFilePack* pack, const char* name) {
    if (pack && name)
        if (uint8_t* data = pack->read(name)) {
            release();
            data_ = data;
            size_ = pack->lastSize();
            cursor_ = 0;
            // The pointer is valid only until the pack is closed or destroyed.
            borrowed_ = true;
            return true;
        }
    return load(name);
}

void cFileData::read(void* dst, int32_t n) {
    if (!dst || n <= 0) return;
    // With size 10, cursor 8 and n 4, two bytes are copied, two are zeroed and the cursor stops at
    // 10.
    const int32_t available = data_ ? std::clamp(size_ - cursor_, 0, n) : 0;
    if (available > 0) std::memcpy(dst, data_ + cursor_, static_cast<size_t>(available));
    std::memset(static_cast<uint8_t*>(dst) + available, 0, static_cast<size_t>(n - available));
    cursor_ += available;
}

void cFileData::skip(int32_t n) {
    if (n > 0) cursor_ += std::min(n, std::max(size_ - cursor_, 0));
}

void cFileData::release() {
    if (!borrowed_) delete[] data_;
    data_ = nullptr;
}

void cFileData::free() {
    release();
    size_ = 0;
    cursor_ = 0;
    borrowed_ = false;
}

}  // namespace K3D
