// KImageHandlerTga: the TGA picture codec (our own reader and writer).
#include "framework/image/KImageHandlerTga.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr int kColourMapEntries = 256;
constexpr std::uint8_t kRunLengthBit = 0x08;
constexpr std::uint8_t kRightToLeftBit = 0x10;
constexpr std::uint8_t kTopToBottomBit = 0x20;

std::int16_t readS16(const unsigned char* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// Reads the pixel values of one file, value by value, within its bytes.
class PixelReader {
public:
    PixelReader(const unsigned char* data, std::size_t size, std::size_t position, int depth,
                const std::array<std::uint32_t, kColourMapEntries>& map)
        : data_(data), size_(size), position_(position), depth_(depth), bytes_((depth + 7) / 8), map_(map) {}

    bool hasByte() const { return position_ < size_; }
    std::uint8_t byte() { return data_[position_++]; }

    // False when the file ends inside the value.
    bool value(std::uint32_t& pixel) {
        if (size_ - position_ < static_cast<std::size_t>(bytes_)) return false;
        const unsigned char* p = data_ + position_;
        position_ += bytes_;
        switch (depth_) {
            case 8: pixel = map_[p[0]]; break;
            case 15:
            case 16: {
                const unsigned v = p[0] | (p[1] << 8);
                pixel = kImagePixel(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3, 255);
                break;
            }
            case 24: pixel = kImagePixel(p[2], p[1], p[0], 255); break;
            default: pixel = kImagePixel(p[2], p[1], p[0], p[3]); break;
        }
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_;
    int depth_;
    int bytes_;
    const std::array<std::uint32_t, kColourMapEntries>& map_;
};

}  // namespace

bool KImageHandlerTga::decode(const unsigned char* data, std::size_t size, KImage* image) {
    if (size < kHeaderSize || size < kHeaderSize + data[0]) {
        KMiscTools::log("TGA: file is too short");
        return false;
    }
    const int idLength = data[0];
    const bool hasMap = data[1] != 0;
    const bool runLength = (data[2] & kRunLengthBit) != 0;
    const int mapLength = readS16(data + 5);
    const int mapEntryBits = data[7];
    const int width = readS16(data + 12);
    const int height = readS16(data + 14);
    const int depth = data[16];
    const std::uint8_t descriptor = data[17];
    std::size_t position = kHeaderSize + idLength;

    std::array<std::uint32_t, kColourMapEntries> map{};
    if (hasMap) {
        if (mapEntryBits != 24) {
            KMiscTools::log("TGA: unsupported color map entry size of %d bits", mapEntryBits);
            return false;
        }
        if (mapLength < 0 || mapLength > kColourMapEntries) {
            KMiscTools::log("TGA: unsupported color map length of %d entries", mapLength);
            return false;
        }
        if (size - position < static_cast<std::size_t>(mapLength) * 3) {
            KMiscTools::log("TGA: file is too short");
            return false;
        }
        for (int i = 0; i < mapLength; i++, position += 3)
            map[i] = kImagePixel(data[position + 2], data[position + 1], data[position], 255);
    }
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        KMiscTools::log("TGA: unsupported pixel depth of %d", depth);
        return false;
    }
    if (depth == 8 && !hasMap) {
        KMiscTools::log("TGA: color-mapped picture without a color map");
        return false;
    }
    if (width <= 0 || height <= 0) {
        KMiscTools::log("TGA: bad picture size %d x %d", width, height);
        return false;
    }

    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[std::size_t(width) * height]);
    if (!pixels) return false;
    const bool topToBottom = (descriptor & kTopToBottomBit) != 0;
    const bool rightToLeft = (descriptor & kRightToLeftBit) != 0;
    PixelReader reader(data, size, position, depth, map);

    for (int row = 0; row < height; row++) {
        std::uint32_t* line = pixels.get() + std::size_t(topToBottom ? row : height - 1 - row) * width;
        auto put = [&](int column, std::uint32_t pixel) { line[rightToLeft ? width - 1 - column : column] = pixel; };
        if (!runLength) {
            for (int column = 0; column < width; column++) {
                std::uint32_t pixel;
                if (!reader.value(pixel)) {
                    KMiscTools::log("TGA: file is too short");
                    return false;
                }
                put(column, pixel);
            }
            continue;
        }
        for (int column = 0; column < width;) {
            if (!reader.hasByte()) {
                KMiscTools::log("TGA: end of file met while decompressing");
                return false;
            }
            const std::uint8_t header = reader.byte();
            const int count = (header & 0x7F) + 1;
            if (column + count > width) {
                KMiscTools::log("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                                column, row, count);
                return false;
            }
            std::uint32_t pixel = 0;
            for (int i = 0; i < count; i++) {
                if ((i == 0 || !(header & 0x80)) && !reader.value(pixel)) {
                    KMiscTools::log("TGA: end of file met while decompressing");
                    return false;
                }
                put(column++, pixel);
            }
        }
    }
    image->setImage(width, height, depth == 32, pixels.release());
    return true;
}

bool KImageHandlerTga::encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) {
    if (!image || !image->getPixels()) return false;
    const std::int32_t width = image->getWidth(), height = image->getHeight();
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return false;
    const bool alpha = image->hasAlpha();
    const std::size_t bytesPerPixel = alpha ? 4 : 3;
    const std::size_t total = kHeaderSize + std::size_t(width) * height * bytesPerPixel;
    auto* out = new (std::nothrow) unsigned char[total];
    if (!out) return false;
    std::memset(out, 0, kHeaderSize);
    out[2] = 2;
    out[12] = width & 0xFF;
    out[13] = (width >> 8) & 0xFF;
    out[14] = height & 0xFF;
    out[15] = (height >> 8) & 0xFF;
    out[16] = alpha ? 32 : 24;
    unsigned char* dst = out + kHeaderSize;
    const std::uint32_t* pixels = image->getPixels();
    for (std::int32_t row = height - 1; row >= 0; row--) {
        const std::uint32_t* src = pixels + std::size_t(row) * width;
        for (std::int32_t x = 0; x < width; x++) {
            *dst++ = (src[x] >> 16) & 0xFF;
            *dst++ = (src[x] >> 8) & 0xFF;
            *dst++ = src[x] & 0xFF;
            if (alpha) *dst++ = (src[x] >> 24) & 0xFF;
        }
    }
    buffer = out;
    size = total;
    return true;
}
