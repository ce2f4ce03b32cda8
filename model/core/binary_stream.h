// The one bounded reader and the writer of every binary record: little-endian, field by field.
//
// The reader checks what is left before every read. The first failure (a short record, a bad
// count or length, or a reason the caller names) sticks: every later read answers 0 and the
// reason stays readable, so a record reader can read on and test ok() once at the end. Record
// readers read into a fresh object and keep it only when the reader is still ok.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gc {

class binaryReader {
public:
    binaryReader() = default;
    explicit binaryReader(std::string_view bytes);
    explicit binaryReader(std::vector<uint8_t> bytes);
    // The whole file; a reader that failed with "cannot open file" when it cannot be read.
    static binaryReader fromFile(const std::string& path);

    bool ok() const { return error_ == nullptr; }
    // The reason of the first failure, or null.
    const char* error() const { return error_; }
    void fail(const char* reason);

    std::size_t position() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return ok() ? data_.size() - pos_ : 0; }
    bool atEnd() const { return remaining() == 0; }

    uint8_t u8();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64();
    float f32();
    // Copies n bytes; on a short record the output is zero-filled and the reader fails.
    bool bytes(void* out, std::size_t n);
    void skip(std::size_t n);

    // An i32 element count: negative counts, and counts whose elements (each at least
    // minElementBytes long) cannot fit in what is left, fail with the given reason.
    int32_t count(std::size_t minElementBytes, const char* reason = "bad count");
    // An owned text: i32 length counting the terminator (0 for none), then the bytes. A
    // negative length or one above maxLength + 1 fails. The text ends at its first NUL.
    std::optional<std::string> text(int maxLength, const char* reason = "bad text length");

private:
    bool need(std::size_t n);

    std::vector<uint8_t> data_;
    std::size_t pos_ = 0;
    const char* error_ = nullptr;
};

class binaryWriter {
public:
    void u8(uint8_t v) { buffer_.push_back(static_cast<char>(v)); }
    void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
    void u16(uint16_t v);
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v);
    void f32(float v);
    void bytes(const void* data, std::size_t n);
    void zeros(std::size_t n) { buffer_.append(n, '\0'); }
    // An owned text as the reader's text(): length with terminator (0 for none), bytes, NUL.
    void text(const std::optional<std::string>& value);
    void text(const char* value);

    const std::string& buffer() const { return buffer_; }
    // The bytes written, handed over without a copy; the writer is empty afterwards.
    std::string take() { return std::exchange(buffer_, {}); }
    std::size_t size() const { return buffer_.size(); }
    void clear() { buffer_.clear(); }
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    // Overwrites 4 bytes at an earlier position (a count known only after the elements).
    void patchU32(std::size_t at, uint32_t v);

    // Writes the buffer beside the file and renames it into place, so a failed write never
    // destroys the last good file.
    bool saveToFile(const std::string& path) const;

private:
    std::string buffer_;
};

}  // namespace gc
