// The bounded binary reader and the binary writer.
#include "model/core/binary_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/win32/files.h"

namespace gc {

// Turns bytes into typed values and back, lowest byte first, and moves whole buffers from and to
// files. The reader owns its bytes, and its fixed-size reads, skips and texts pass through need(),
// which checks the space left before pos_ moves. The writer only appends, except for patchU32, and
// reaches the disk when saveToFile is called.
binaryReader::binaryReader(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

binaryReader::binaryReader(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

binaryReader binaryReader::fromFile(const std::string& path) {
    // Only a regular file is read: a FIFO in a file's place would wait for a writer for ever.
    const int fd = platform::openRegularForReading(path);
    if (fd < 0) {
        binaryReader r;
        r.fail("cannot open file");
        return r;
    }
    std::vector<uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        // A signal can interrupt the read before any byte arrives; that is no error, so the same
        // read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // The chunks gathered so far are dropped, so a caller never gets half a file as if it
            // were whole.
            binaryReader r;
            r.fail("cannot read file");
            return r;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return binaryReader(std::move(bytes));
}

void binaryReader::fail(const char* reason) {
    // Only the pointer is kept, so a reason must outlive the reader, as a string literal does.
    if (error_ == nullptr) error_ = reason != nullptr ? reason : "failed";
}

bool binaryReader::need(std::size_t n) {
    if (!ok()) return false;
    // pos_ never passes the size, so this subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (data_.size() - pos_ < n) {
        fail("unexpected end of record");
        return false;
    }
    return true;
}

uint8_t binaryReader::u8() {
    if (!need(1)) return 0;
    return data_[pos_++];
}

uint16_t binaryReader::u16() {
    if (!need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t binaryReader::u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    // Starts at the highest byte and shifts it up: bytes 01 02 00 00 give 0x0201, or 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + i];
    pos_ += 4;
    return v;
}

int64_t binaryReader::i64() {
    if (!need(8)) return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | data_[pos_ + i];
    pos_ += 8;
    return static_cast<int64_t>(v);
}

float binaryReader::f32() {
    uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool binaryReader::bytes(void* out, std::size_t n) {
    if (!need(n)) {
        if (n > 0) std::memset(out, 0, n);
        return false;
    }
    if (n > 0) std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

void binaryReader::skip(std::size_t n) {
    if (need(n)) pos_ += n;
}

int32_t binaryReader::count(std::size_t minElementBytes, const char* reason) {
    int32_t n = i32();
    if (!ok()) return 0;
    // Dividing avoids the overflow that multiplying the count could cause. With 10 bytes left and
    // elements of at least 4, a count of 2 passes and 3 fails. A minElementBytes of 0 leaves only
    // the test for negatives.
    if (n < 0 || (minElementBytes > 0 && static_cast<std::size_t>(n) > remaining() / minElementBytes)) {
        fail(reason);
        return 0;
    }
    return n;
}

std::optional<std::string> binaryReader::text(int maxLength, const char* reason) {
    int32_t n = i32();
    if (!ok() || n == 0) return std::nullopt;
    if (n < 0 || n > maxLength + 1) {
        fail(reason);
        return std::nullopt;
    }
    if (!need(static_cast<std::size_t>(n))) return std::nullopt;
    const char* start = reinterpret_cast<const char*>(data_.data() + pos_);
    std::size_t len = strnlen(start, static_cast<std::size_t>(n));
    std::string value(start, len);
    // Moves past the full stored length even when a NUL ended the text sooner, so that the next
    // field is read from its proper place.
    pos_ += static_cast<std::size_t>(n);
    return value;
}

void binaryWriter::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void binaryWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void binaryWriter::i64(int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(u >> (8 * i)));
}

void binaryWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void binaryWriter::bytes(const void* data, std::size_t n) {
    if (n > 0) buffer_.append(static_cast<const char*>(data), n);
}

void binaryWriter::text(const std::optional<std::string>& value) {
    if (!value) {
        i32(0);
        return;
    }
    // Going through c_str() cuts the value at its first NUL, just where the reader would end it.
    text(value->c_str());
}

void binaryWriter::text(const char* value) {
    if (value == nullptr) {
        i32(0);
        return;
    }
    std::size_t n = std::strlen(value);
    // The terminator is counted, so "abc" is stored as 4 and an empty text as 1, which keeps it
    // distinct from the 0 of no text.
    i32(static_cast<int32_t>(n + 1));
    bytes(value, n + 1);
}

void binaryWriter::patchU32(std::size_t at, uint32_t v) {
    // A patch that would run past the end is ignored; the buffer never grows here.
    if (at + 4 > buffer_.size()) return;
    for (int i = 0; i < 4; ++i) buffer_[at + i] = static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
}

bool binaryWriter::saveToFile(const std::string& path) const {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        // Pushes out buffered bytes now, so that a write error shows in the test below, before the
        // rename can replace the old file.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace gc
