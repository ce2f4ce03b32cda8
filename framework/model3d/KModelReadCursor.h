// KModelReadCursor: a bounded little-endian reader over a model file held in memory. Every read
// checks what is left and fails, leaving its output alone, when the data runs out.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Walks position_ forward through a block of bytes that it neither copies nor frees, so the block
// must outlive the cursor. position_ does not pass size_, because the moves and reads test first,
// and so left() cannot wrap. The typed reads all end in little; the signed and float ones
// reinterpret the unsigned bits it returns.
class KModelReadCursor {
public:
    // Null data counts as size 0, so reads fail before the pointer is used.
    KModelReadCursor(const unsigned char* data, std::size_t size) : data_(data), size_(data ? size : 0) {}

    std::size_t position() const { return position_; }
    std::size_t left() const { return size_ - position_; }
    std::size_t size() const { return size_; }
    const unsigned char* here() const { return data_ + position_; }

    // Moves to an absolute position; false past the end.
    bool seek(std::size_t position) {
        // The end itself is a valid position, with nothing left to read.
        if (position > size_) return false;
        position_ = position;
        return true;
    }
    bool skip(std::size_t count) {
        if (count > left()) return false;
        position_ += count;
        return true;
    }
    bool bytes(void* out, std::size_t count) {
        // Comparing with left() avoids the sum position_ + count, which a huge count could wrap.
        if (count > left()) return false;
        if (count) std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }

    bool u8(std::uint8_t& out) { return little(out); }
    bool i8(std::int8_t& out) {
        std::uint8_t v;
        if (!little(v)) return false;
        out = static_cast<std::int8_t>(v);
        return true;
    }
    bool u16(std::uint16_t& out) { return little(out); }
    bool i16(std::int16_t& out) {
        std::uint16_t v;
        if (!little(v)) return false;
        out = static_cast<std::int16_t>(v);
        return true;
    }
    bool u32(std::uint32_t& out) { return little(out); }
    bool i32(std::int32_t& out) {
        std::uint32_t v;
        if (!little(v)) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    bool f32(float& out) {
        std::uint32_t v;
        if (!little(v)) return false;
        out = std::bit_cast<float>(v);
        return true;
    }
    bool f32s(float* out, std::size_t count) {
        // Checked for the whole array first: with 10 bytes left, 2 floats fit and a count of 3
        // fails with out untouched.
        if (count > left() / 4) return false;
        for (std::size_t i = 0; i < count; ++i) f32(out[i]);
        return true;
    }

private:
    template <class T>
    bool little(T& out) {
        if (sizeof(T) > left()) return false;
        T value = 0;
        // Lowest byte first, whatever the host order: 34 12 gives 0x1234.
        for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (T(data_[position_ + i]) << (8 * i)));
        position_ += sizeof(T);
        out = value;
        return true;
    }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
