// KImageHandlerBmp: the BMP picture codec (our own reader and writer).
#include "framework/image/KImageHandlerBmp.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"

namespace {

// Reads and writes BMP pictures held in memory. decode reduces either header form to one Layout,
// builds the colour table, checks depth against compression, and then fills a new pixel buffer
// through Canvas, from plain rows or run-length data. The image is touched only once everything
// has succeeded. encode goes the other way and writes uncompressed 24-bit rows, or 32-bit rows
// when the image has alpha, bottom row first.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kOs2HeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kWrittenHeaderSize = 54;
constexpr std::uint32_t kPixelsPerMetre = 2835;

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;

// Built byte by byte, so p needs no alignment: bytes 0x34 0x12 give 0x1234.
std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
// signed int.
std::uint32_t readU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

void putU16(unsigned char* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

void putU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (v >> (8 * i)) & 0xFF;
}

// Five-bit channels are shifted up without filling the low bits, so full white 0x7FFF becomes 248,
// 248, 248 rather than 255.
std::uint32_t from555(unsigned v) {
    return kImagePixel(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3, 255);
}

// Green has six bits here and is shifted by two, reaching 252 where red and blue reach 248.
std::uint32_t from565(unsigned v) {
    return kImagePixel(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3, 255);
}

// The header facts in one form for both header kinds. The defaults for compression, masks and
// direction are what a 12-byte header relies on, since it has no such fields.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // always positive here
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kCompressionNone;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t tableOffset = 0;
    int tableEntrySize = 4;
    std::size_t dataOffset = 0;
};

// Writes the pixels of stored rows into the picture, whichever way up the rows are stored.
class Canvas {
public:
    // Keeps a reference to the layout, which must outlive the canvas.
    Canvas(std::uint32_t* pixels, const Layout& layout) : pixels_(pixels), layout_(layout) {}
    std::uint32_t* storedRow(std::int64_t stored) {
        // In a bottom-up picture of height 3, stored row 0 lands in picture row 2. The caller
        // keeps stored below the height, as no check is made here.
        const std::int64_t y = layout_.topDown ? stored : layout_.height - 1 - stored;
        return pixels_ + y * layout_.width;
    }

private:
    std::uint32_t* pixels_;
    const Layout& layout_;
};

// Stored rows are padded to a multiple of 4 bytes.
std::int64_t storedRowBytes(const Layout& layout) {
    // Three 24-bit pixels take 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes, of which 3 are
    // padding.
    return ((layout.width * layout.bits + 31) / 32) * 4;
}

bool pixelDataFits(std::size_t size, const Layout& layout) {
    // The offset is tested first, because size - dataOffset would wrap round to a huge value if
    // the offset were larger.
    return layout.dataOffset <= size &&
           std::uint64_t(storedRowBytes(layout)) * std::uint64_t(layout.height) <= size - layout.dataOffset;
}

void decodeUncompressed(const unsigned char* data, const Layout& layout, const std::array<std::uint32_t, 256>& table,
                        Canvas& canvas, bool& alpha) {
    // No bounds are checked in these loops; they depend on pixelDataFits having passed.
    const std::int64_t rowBytes = storedRowBytes(layout);
    const std::uint32_t* masks = layout.masks;
    const bool bitFields = layout.compression == kCompressionBitFields;
    for (std::int64_t stored = 0; stored < layout.height; stored++) {
        const unsigned char* src = data + layout.dataOffset + stored * rowBytes;
        std::uint32_t* dst = canvas.storedRow(stored);
        for (std::int64_t x = 0; x < layout.width; x++) {
            switch (layout.bits) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts by 7 - 2 =
                // 5.
                case 1: dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
                // An even x takes the high half of the byte, an odd x the low half.
                case 4: dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
                case 8: dst[x] = table[src[x]]; break;
                case 16: {
                    const unsigned v = readU16(src + x * 2);
                    // Only this exact set of masks selects 5-6-5; other 16-bit pictures are read
                    // as 5-5-5.
                    const bool is565 = bitFields && masks[0] == 0xF800 && masks[1] == 0x7E0 && masks[2] == 0x1F;
                    dst[x] = is565 ? from565(v) : from555(v);
                    break;
                }
                // The file holds blue, green, red, so the bytes are taken in reverse.
                case 24: dst[x] = kImagePixel(src[x * 3 + 2], src[x * 3 + 1], src[x * 3], 255); break;
                case 32: {
                    const unsigned char* p = src + x * 4;
                    // With these masks red is the top byte and p[0] belongs to no channel, so the
                    // pixel is made opaque and the picture is not marked as having alpha.
                    if (bitFields && masks[0] == 0xFF000000u && masks[1] == 0xFF0000 && masks[2] == 0xFF00) {
                        dst[x] = kImagePixel(p[3], p[2], p[1], 255);
                    } else {
                        dst[x] = kImagePixel(p[2], p[1], p[0], p[3]);
                        alpha = true;
                    }
                    break;
                }
            }
        }
    }
}

// Run-length data (8 or 4 bits): runs, end of row, end of picture, moves and literal runs. Only
// pixels inside the picture are written.
void decodeRunLength(const unsigned char* data, std::size_t size, const Layout& layout,
                     const std::array<std::uint32_t, 256>& table, Canvas& canvas) {
    const bool rle4 = layout.compression == kCompressionRle4;
    std::size_t p = layout.dataOffset;
    std::int64_t x = 0, stored = 0;
    auto put = [&](int index) {
        // Wrapping waits for the next pixel instead of following the last one. In a row of width
        // 4, a run of 4 leaves x at 4, and an end-of-row code then moves down one row; wrapping at
        // once would make it two.
        if (x >= layout.width) {  // a run past the row's end goes on in the next row
            x = 0;
            stored++;
        }
        // Pixels below the last row are dropped, yet x still advances so that the rest of the run
        // is consumed.
        if (stored < layout.height) canvas.storedRow(stored)[x] = table[index & 0xFF];
        x++;
    };
    // Each pass needs a whole two-byte code. Data that stops without an end code simply ends the
    // loop, as does an offset beyond the file.
    while (stored < layout.height && p + 2 <= size) {
        const int count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of value: count 5 with 0x1A gives 1, A, 1, A,
            // 1.
            for (int i = 0; i < count; i++) put(rle4 ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of row
            x = 0;
            stored++;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // move right and down
            if (p + 2 > size) return;
            x += data[p];
            stored += data[p + 1];
            p += 2;
        } else {  // literal indices, padded to a 16-bit boundary
            const std::size_t bytes = rle4 ? (std::size_t(value) + 1) / 2 : std::size_t(value);
            // A literal run that reaches past the file ends decoding before any of its pixels is
            // written.
            if (p + bytes > size) return;
            for (int i = 0; i < value; i++)
                put(rle4 ? ((i & 1) ? data[p + i / 2] & 0x0F : data[p + i / 2] >> 4) : data[p + i]);
            // Five 4-bit indices fill 3 bytes, and the odd length adds one more, so p moves on by
            // 4.
            p += bytes + (bytes & 1);
        }
    }
}

}  // namespace

bool KImageHandlerBmp::decode(const unsigned char* data, std::size_t size, KImage* image) {
    // The 18 bytes cover the file header and the header-size field read below; the full header is
    // checked once its kind is known.
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
    Layout layout;
    layout.dataOffset = readU32(data + 10);
    const std::uint32_t headerSize = readU32(data + 14);
    std::int64_t height = 0;
    if (headerSize == kOs2HeaderSize) {
        if (size < kFileHeaderSize + kOs2HeaderSize) return false;
        // Width and height are unsigned 16-bit values here, so such a picture can't be top-down.
        // The table follows at 14 + 12 = 26 with three bytes an entry.
        layout.width = readU16(data + 18);
        height = readU16(data + 20);
        layout.bits = readU16(data + 24);
        layout.tableOffset = 26;
        layout.tableEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        if (size < kFileHeaderSize + kInfoHeaderSize) return false;
        layout.width = static_cast<std::int32_t>(readU32(data + 18));
        height = static_cast<std::int32_t>(readU32(data + 22));
        layout.bits = readU16(data + 28);
        layout.compression = readU32(data + 30);
        // The masks are the 12 bytes after a 40-byte header. They are read whatever the
        // compression but consulted only for bit fields; a file under 66 bytes leaves them zero.
        if (size >= 54 + 12)
            for (int i = 0; i < 3; i++) layout.masks[i] = readU32(data + 54 + 4 * i);
        // Longer headers push the table back: a header size of 108 puts it at 122.
        layout.tableOffset = kFileHeaderSize + headerSize;
    } else {
        return false;
    }
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    if (layout.width <= 0 || layout.height <= 0) {
        KMiscTools::log("BMP: bad picture size");
        return false;
    }

    // The colour table; entries past the end of the file stay black.
    std::array<std::uint32_t, 256> table{};
    // Depths above 8 bits store colours directly and get no entries.
    const int entries = layout.bits == 1 ? 2 : layout.bits == 4 ? 16 : layout.bits == 8 ? 256 : 0;
    for (int i = 0; i < entries; i++) {
        const std::size_t at = layout.tableOffset + std::size_t(i) * layout.tableEntrySize;
        table[i] = at + 3 <= size ? kImagePixel(data[at + 2], data[at + 1], data[at], 255) : kImagePixel(0, 0, 0, 255);
    }

    // The switch only records a message, so that one place below logs and returns. The number
    // shown is the bit depth, except for an unknown compression, which shows its own code.
    const char* failure = nullptr;
    int failureValue = layout.bits;
    switch (layout.compression) {
        case kCompressionNone:
            if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 16 && layout.bits != 24 &&
                layout.bits != 32)
                failure = "BMP: unsupported bit depth of %d for uncompressed data";
            break;
        case kCompressionRle8:
            if (layout.bits != 8) failure = "BMP: unsupported bit depth of %d for RLE8 method";
            break;
        case kCompressionRle4:
            if (layout.bits != 4) failure = "BMP: unsupported bit depth of %d for RLE4 method";
            break;
        case kCompressionBitFields:
            if (layout.bits != 16 && layout.bits != 32) failure = "BMP: unsupported bit depth of %d for bitfields method";
            break;
        default:
            failure = "BMP: unsupported compression method %d";
            failureValue = static_cast<int>(layout.compression);
            break;
    }
    if (failure) {
        KMiscTools::log(failure, failureValue);
        return false;
    }

    const bool runLength = layout.compression == kCompressionRle8 || layout.compression == kCompressionRle4;
    // Run-length data has no size that follows from the dimensions, so decodeRunLength checks its
    // bounds as it reads instead.
    if (!runLength && !pixelDataFits(size, layout)) {
        KMiscTools::log("BMP: pixel data is too short");
        return false;
    }
    const std::size_t count = std::size_t(layout.width) * std::size_t(layout.height);
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    if (!pixels) return false;
    Canvas canvas(pixels.get(), layout);
    bool alpha = false;
    if (runLength) {
        // Unwritten pixels keep the first table entry's four bytes exactly as the file holds them.
        std::uint32_t first = 0;
        if (layout.tableOffset + 4 <= size) first = readU32(data + layout.tableOffset);
        // Moves, short rows and an early end leave pixels unwritten, so the buffer must be filled
        // before decoding starts.
        for (std::size_t i = 0; i < count; i++) pixels[i] = first;
        decodeRunLength(data, size, layout, table, canvas);
    } else {
        decodeUncompressed(data, layout, table, canvas, alpha);
    }
    // Ownership passes to the image here; on the earlier returns the unique_ptr frees the buffer.
    image->setImage(static_cast<std::int32_t>(layout.width), static_cast<std::int32_t>(layout.height), alpha,
                    pixels.release());
    return true;
}

// quality has no effect, as the pixels are stored uncompressed. buffer and size are set only on
// success.
bool KImageHandlerBmp::encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) {
    if (!image || !image->getPixels()) return false;
    const std::int32_t width = image->getWidth(), height = image->getHeight();
    if (width <= 0 || height <= 0) return false;
    const bool alpha = image->hasAlpha();
    // A 24-bit row of 3 pixels gives (9 + 3) / 4 * 4 = 12 bytes; 32-bit rows are multiples of 4
    // already.
    const std::size_t rowSize = alpha ? std::size_t(width) * 4 : (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t total = kWrittenHeaderSize + std::size_t(height) * rowSize;
    auto* out = new (std::nothrow) unsigned char[total];
    if (!out) return false;
    // Clearing everything supplies the row padding and the header fields not set below, including
    // compression, where 0 means none.
    std::memset(out, 0, total);
    out[0] = 'B';
    out[1] = 'M';
    putU32(out + 2, static_cast<std::uint32_t>(total));
    putU32(out + 10, kWrittenHeaderSize);
    putU32(out + 14, kInfoHeaderSize);
    putU32(out + 18, static_cast<std::uint32_t>(width) & 0xFFFF);
    putU32(out + 22, static_cast<std::uint32_t>(height) & 0xFFFF);
    putU16(out + 26, 1);
    putU16(out + 28, alpha ? 32 : 24);
    putU32(out + 38, kPixelsPerMetre);
    putU32(out + 42, kPixelsPerMetre);
    const std::uint32_t* pixels = image->getPixels();
    unsigned char* row = out + kWrittenHeaderSize;
    // The height is written as a positive number, which means bottom-up, so the last picture row
    // goes out first.
    for (std::int32_t y = height - 1; y >= 0; y--, row += rowSize) {
        const std::uint32_t* src = pixels + std::size_t(y) * width;
        unsigned char* dst = row;
        for (std::int32_t x = 0; x < width; x++) {
            *dst++ = (src[x] >> 16) & 0xFF;
            *dst++ = (src[x] >> 8) & 0xFF;
            *dst++ = src[x] & 0xFF;
            // decode takes this fourth byte back as alpha, because the file is 32-bit without bit
            // fields.
            if (alpha) *dst++ = (src[x] >> 24) & 0xFF;
        }
    }
    buffer = out;
    size = total;
    return true;
}
