// KImageHandlerGif: the GIF picture decoder (our own; the first image of a file, no encoding).
#include "framework/image/KImageHandlerGif.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"

namespace {

// Decodes the first image of a GIF held in memory into an array of packed 32-bit pixels. The
// decode method reads the screen header, fills a colour table, steps over extension blocks to the
// first image separator, then paints a canvas with the background colour and lets LzwDecoder
// overwrite it. LzwDecoder hands its colour indexes one by one to a callback, which places them in
// the sequence given by rowOrder and answers false to stop. Failure is decided by the header
// checks and the canvas allocation; after those the answer is true, however little the LZW data
// yields.
constexpr std::size_t kScreenDescriptorSize = 13;
constexpr std::size_t kImageDescriptorSize = 10;
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;  // 4096 codes
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;

// Low byte first: the bytes 0x40 0x01 give 64 + 256 = 320.
std::uint16_t readU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The LZW decoder of one image: codes read least-significant bit first from the data sub-blocks.
class LzwDecoder {
public:
    // clear_ must stay declared before endCode_, because members are initialised in declaration
    // order and endCode_ is computed from clear_. With a minimum size of 2, clear_ is 4, endCode_
    // is 5 and the first free table entry is 6.
    LzwDecoder(const unsigned char* data, const unsigned char* end, int minimumSize)
        : cursor_(data), end_(end), initialSize_(minimumSize), clear_(1 << minimumSize), endCode_(clear_ + 1) {
        reset();
    }

    // Calls emit(colour index) for every decoded index until the end code, an error, the end of the
    // data or until emit answers false.
    template <class Emit>
    void run(Emit emit) {
        // -1 means that no code has been seen since the last clear, so there is nothing yet to
        // extend into a new table entry.
        int previous = -1;
        std::uint8_t firstByte = 0;
        for (;;) {
            const int code = nextCode();
            if (code < 0 || code == endCode_) return;
            if (code == clear_) {
                reset();
                previous = -1;
                continue;
            }
            if (previous < 0) {
                // The first code after a clear stands for itself.
                if (code >= clear_) {
                    KMiscTools::log("GIF: invalid LZW code");
                    return;
                }
                firstByte = static_cast<std::uint8_t>(code);
                if (!emit(firstByte)) return;
                previous = code;
                continue;
            }
            int top = 0;
            int walk = code;
            // The code may name the entry this very step is about to create. Its string is the
            // previous string followed by that string's own first index. With a minimum size of 2,
            // the codes 4, 1, 6 reach this case at 6 and emit 1, 1.
            if (code == nextFree_) {
                stack_[top++] = firstByte;
                walk = previous;
            } else if (code > nextFree_) {
                KMiscTools::log("GIF: invalid LZW code");
                return;
            }
            // An entry stores its last index and the code of the rest, so the walk yields the
            // string backwards. It ends because a prefix is always a lower code than the entry
            // that holds it.
            while (walk >= clear_) {
                // Keeps one slot free for the first index, which is pushed after the loop.
                if (top >= kTableSize - 1) {
                    KMiscTools::log("GIF: stack overflow");
                    return;
                }
                stack_[top++] = suffix_[walk];
                walk = static_cast<int>(prefix_[walk]);
            }
            firstByte = static_cast<std::uint8_t>(walk);
            stack_[top++] = firstByte;
            // Once the table is full no further entries are made.
            if (nextFree_ < kTableSize) {
                prefix_[nextFree_] = static_cast<std::uint32_t>(previous);
                suffix_[nextFree_] = firstByte;
                nextFree_++;
                // The width grows as soon as the next free entry no longer fits. With 3-bit codes
                // maxCode_ is 7, so when nextFree_ becomes 8 the next code is read with 4 bits. At
                // 12 bits the width stays put.
                if (nextFree_ > maxCode_ && codeSize_ < kMaxCodeBits) {
                    codeSize_++;
                    maxCode_ = (1 << codeSize_) - 1;
                }
            }
            previous = code;
            // Popping the stack restores the forward order of the indexes.
            while (top > 0)
                if (!emit(stack_[--top])) return;
        }
    }

private:
    // Bits already in the accumulator are kept, since the codes after a clear follow directly in
    // the same bit stream. The width restarts one bit above the minimum size to make room for the
    // clear and end codes.
    void reset() {
        codeSize_ = initialSize_ + 1;
        maxCode_ = (1 << codeSize_) - 1;
        nextFree_ = clear_ + 2;
    }

    // The next byte of the sub-blocks, or -1 past the data.
    int nextByte() {
        if (blockLeft_ == 0) {
            if (cursor_ >= end_) return -1;
            blockLeft_ = *cursor_++;
            if (blockLeft_ == 0) blockLeft_ = 256;
        }
        if (cursor_ >= end_) return -1;
        blockLeft_--;
        return *cursor_++;
    }

    // Returns -1 when the data ends before a whole code is there. With 3-bit codes the byte 0x8C
    // gives 4, then 1, and leaves two bits for the next call. At most 11 bits are waiting when a
    // byte is added, so 32 bits are enough.
    int nextCode() {
        while (bits_ < codeSize_) {
            const int byte = nextByte();
            if (byte < 0) return -1;
            accumulator_ |= static_cast<std::uint32_t>(byte) << bits_;
            bits_ += 8;
        }
        const int code = static_cast<int>(accumulator_ & ((1u << codeSize_) - 1));
        accumulator_ >>= codeSize_;
        bits_ -= codeSize_;
        return code;
    }

    const unsigned char* cursor_;
    const unsigned char* end_;
    int blockLeft_ = 0;
    std::uint32_t accumulator_ = 0;
    int bits_ = 0;
    int initialSize_;
    int clear_;
    int endCode_;
    int codeSize_ = 0;
    int maxCode_ = 0;
    int nextFree_ = 0;
    std::array<std::uint32_t, kTableSize> prefix_{};
    std::array<std::uint8_t, kTableSize> suffix_{};
    std::array<std::uint8_t, kTableSize> stack_{};
};

// Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every
// 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced) {
    // The n-th entry is the canvas row, counted from the top of the image, for the n-th decoded
    // row. An interlaced height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; y++) rows.push_back(y);
        return rows;
    }
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; pass++)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

}  // namespace

bool KImageHandlerGif::decode(const unsigned char* data, std::size_t size, KImage* image) {
    if (size < kScreenDescriptorSize || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') return false;
    const int screenWidth = readU16(data + 6);
    const int screenHeight = readU16(data + 8);
    const std::uint8_t flags = data[10];
    const int background = data[11];

    std::array<std::uint32_t, 256> colours;
    // A grey ramp gives a defined colour to indexes that no colour table in the file covers.
    for (int i = 0; i < 256; i++) colours[i] = kImagePixel(i, i, i, 255);
    std::size_t p = kScreenDescriptorSize;
    if (flags & 0x80) {
        // The low three bits hold the table size as a power of two: 2 means 8 entries, 7 means
        // 256.
        const int entries = 1 << ((flags & 7) + 1);
        if (size < kScreenDescriptorSize + 3 * std::size_t(entries)) return false;
        for (int i = 0; i < entries; i++, p += 3) colours[i] = kImagePixel(data[p], data[p + 1], data[p + 2], 255);
    }

    for (;;) {
        if (p >= size) return false;
        const std::uint8_t block = data[p];
        if (block == kTrailer) return false;  // no image before the end
        if (block == kExtension) {
            if (size - p < 3) return false;
            if (data[p + 1] == kGraphicControl) {
                // Introducer, label, length byte and terminator make up the 4. A jump past the
                // data is caught by the check at the top of the loop.
                p += data[p + 2] + 4;  // transparency is not used
                continue;
            }
            p += 2;
            for (;;) {
                if (p >= size) return false;
                const std::size_t length = data[p];
                p += 1 + length;
                if (length == 0) break;
            }
            continue;
        }
        if (block != kImageSeparator) return false;  // no known block starts here
        break;
    }

    // p is below size here, checked at the top of the loop, so the subtraction cannot wrap.
    if (size - p < kImageDescriptorSize) return false;
    const int left = readU16(data + p + 1), top = readU16(data + p + 3);
    const int width = readU16(data + p + 5), height = readU16(data + p + 7);
    const std::uint8_t imageFlags = data[p + 9];
    p += kImageDescriptorSize;
    if (imageFlags & 0x80) {
        const int entries = 1 << ((imageFlags & 7) + 1);
        if (size - (p - kImageDescriptorSize) < 3 * std::size_t(entries) + 13) return false;
        // The image's own table overwrites the first entries of the shared one; entries beyond its
        // length keep their earlier colours.
        for (int i = 0; i < entries; i++, p += 3) colours[i] = kImagePixel(data[p], data[p + 1], data[p + 2], 255);
    }

    // The canvas grows to hold an image that sticks out of the screen: a screen of 100 with an
    // image at 90 that is 20 wide gives 110. The pixel writes below rely on this.
    const int canvasWidth = std::max(screenWidth, left + width);
    const int canvasHeight = std::max(screenHeight, top + height);
    if (canvasWidth <= 0 || canvasHeight <= 0) return false;
    const std::size_t canvasSize = std::size_t(canvasWidth) * canvasHeight;
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[canvasSize]);
    if (!pixels) return false;
    for (std::size_t i = 0; i < canvasSize; i++) pixels[i] = colours[background];

    // Whatever the LZW data holds, the canvas is the answer; broken data leaves the background.
    if (p < size && width > 0 && height > 0) {
        const int minimumSize = data[p++];
        if (minimumSize >= 1 && minimumSize < kMaxCodeBits) {
            const std::vector<int> rows = rowOrder(height, (imageFlags & 0x40) != 0);
            // Allocated on the heap because the decoder's tables take about 24 KB.
            auto decoder = std::make_unique<LzwDecoder>(data + p, data + size, minimumSize);
            std::size_t row = 0;
            int column = 0;
            std::size_t produced = 0;
            decoder->run([&](std::uint8_t index) {
                pixels[std::size_t(top + rows[row]) * canvasWidth + left + column] = colours[index];
                produced++;
                if (++column == width) {
                    column = 0;
                    // Stops before rows is indexed past its end when the data holds more indexes
                    // than the image has pixels.
                    if (++row == rows.size()) return false;
                }
                return produced < canvasSize;
            });
        }
    }
    // After release nothing here frees the array; it goes along with the call.
    image->setImage(canvasWidth, canvasHeight, false, pixels.release());
    return true;
}

bool KImageHandlerGif::encode(unsigned char*&, std::size_t&, KImage*, long) {
    KMiscTools::log("GIF: encoding isn't supported");
    return false;
}
