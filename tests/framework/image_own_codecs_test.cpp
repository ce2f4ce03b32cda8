// TGA, GIF and BMP pictures made byte by byte, through the framework's own readers and writers.
#include <gtest/gtest.h>

#include <vector>

#include "framework/image/KImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Alpha is opaque unless given. gifFile depends on the packing: it takes red from the low byte of
// such a value, green from the second and blue from the third.
std::uint32_t px(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return kImagePixel(r, g, b, a);
}

// Low byte first, and bits above the lowest 16 are dropped: 800 (0x320) becomes 0x20, 0x03.
void le16(Bytes& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

// Also carries negative numbers once they are cast to 32 bits: bmpFile's height of -2 comes out as
// FE FF FF FF.
void le32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back((v >> (8 * i)) & 0xFF);
}

// Decodes from a copy of just the right length. A vector grown by push_back may have spare
// capacity, which could hide a read past the end. Empty input goes in as a null pointer with size
// 0.
bool decode(const Bytes& bytes, long format, KImage& image) {
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    return image.decodeImage(exact.empty() ? nullptr : exact.data(), exact.size(), format);
}

// Every prefix of a picture decodes without reading past it (the sanitizer build checks that).
void decodeEveryPrefix(const Bytes& bytes, long format) {
    // Lengths run from 1 to one byte short of the whole, so neither the empty nor the complete
    // file is tried here.
    for (std::size_t n = 1; n < bytes.size(); n++) {
        std::vector<unsigned char> exact(bytes.begin(), bytes.begin() + n);
        KImage image;
        // The result is not checked: a prefix may already hold enough for a picture, as the
        // shortened GIF in BrokenFiles does, or it may fail.
        image.decodeImage(exact.data(), exact.size(), format);
    }
}

// ---- TGA ----

Bytes tgaHeader(int type, int width, int height, int depth, int descriptor, int mapType = 0, int mapLength = 0,
                int mapBits = 0, int idLength = 0) {
    // The fields add up to the fixed 18 bytes of a TGA header. An identification field, a colour
    // map and the pixels follow in that order, and the caller appends whichever the header
    // announces.
    Bytes h = {static_cast<unsigned char>(idLength), static_cast<unsigned char>(mapType), static_cast<unsigned char>(type)};
    // Index of the first colour map entry; the map's length and the bits of each entry follow.
    le16(h, 0);
    le16(h, mapLength);
    h.push_back(static_cast<unsigned char>(mapBits));
    // The picture's x and y origin, both zero.
    le16(h, 0);
    le16(h, 0);
    le16(h, width);
    le16(h, height);
    h.push_back(static_cast<unsigned char>(depth));
    h.push_back(static_cast<unsigned char>(descriptor));
    return h;
}

TEST(ImageTga, RowOrderFollowsTheDescriptor) {
    // Two rows of one pixel, stored blue, green, red: first red, then green.
    for (int descriptor : {0x00, 0x20}) {
        Bytes file = tgaHeader(2, 1, 2, 24, descriptor);
        file.insert(file.end(), {0, 0, 255, 0, 255, 0});
        KImage image;
        ASSERT_TRUE(decode(file, kImageFormatTga, image));
        EXPECT_FALSE(image.hasAlpha());
        const std::uint32_t red = px(255, 0, 0), green = px(0, 255, 0);
        // Without bit 5 the first stored row is the bottom one.
        EXPECT_EQ(image.getPixels()[0], descriptor ? red : green);
        EXPECT_EQ(image.getPixels()[1], descriptor ? green : red);
    }
}

// Each block is a file of its own with one stored row, so only the depth, the column order and the
// colour map decide the outcome.
TEST(ImageTga, PixelDepthsAndColourMap) {
    // 32 bits with alpha, right to left (bit 4), top to bottom.
    {
        Bytes file = tgaHeader(2, 2, 1, 32, 0x30);
        file.insert(file.end(), {1, 2, 3, 4, 5, 6, 7, 8});
        KImage image;
        ASSERT_TRUE(decode(file, kImageFormatTga, image));
        // The low four bits of the descriptor, which count alpha bits, are 0 here, so the alpha
        // has to be recognised from the depth of 32.
        EXPECT_TRUE(image.hasAlpha());
        // Stored right to left, the second group 5, 6, 7, 8 (blue, green, red, alpha) lands in
        // column 0.
        EXPECT_EQ(image.getPixels()[0], px(7, 6, 5, 8));
        EXPECT_EQ(image.getPixels()[1], px(3, 2, 1, 4));
    }
    // 16 bits: red in bits 10-14, green 5-9, blue 0-4, each shifted left by 3; bit 15 ignored.
    {
        Bytes file = tgaHeader(2, 1, 1, 16, 0x20);
        // Red 31, green 1 and blue 2 become 248, 8 and 16. Full red stays at 248 because the low
        // three bits are left at zero.
        le16(file, 0x8000 | (31 << 10) | (1 << 5) | 2);
        KImage image;
        ASSERT_TRUE(decode(file, kImageFormatTga, image));
        EXPECT_EQ(image.getPixels()[0], px(248, 8, 16));
    }
    // 8 bits through a 24-bit colour map, after an identification field.
    {
        // Arguments after the descriptor: a map is present, it has 2 entries of 24 bits, and 3
        // identification bytes must be skipped before it.
        Bytes file = tgaHeader(1, 2, 1, 8, 0x20, 1, 2, 24, 3);
        file.insert(file.end(), {'a', 'b', 'c'});
        file.insert(file.end(), {10, 20, 30, 40, 50, 60});  // map entries blue, green, red
        // The indices pick the second entry first, so a reader that ignored the map's order or
        // started it 3 bytes early would give other colours.
        file.insert(file.end(), {1, 0});
        KImage image;
        ASSERT_TRUE(decode(file, kImageFormatTga, image));
        EXPECT_EQ(image.getPixels()[0], px(60, 50, 40));
        EXPECT_EQ(image.getPixels()[1], px(30, 20, 10));
    }
}

TEST(ImageTga, RunLengthPackets) {
    // Row of 5: a run of 3 red, then 2 raw pixels (green, blue).
    Bytes file = tgaHeader(10, 5, 1, 24, 0x20);
    // The top bit of a packet's first byte marks a run and the low seven bits hold the count less
    // one: 0x82 repeats one pixel 3 times, 0x01 announces 2 raw pixels.
    file.insert(file.end(), {0x82, 0, 0, 255, 0x01, 0, 255, 0, 255, 0, 0});
    KImage image;
    ASSERT_TRUE(decode(file, kImageFormatTga, image));
    const std::uint32_t* p = image.getPixels();
    EXPECT_EQ(p[0], px(255, 0, 0));
    EXPECT_EQ(p[2], px(255, 0, 0));
    EXPECT_EQ(p[3], px(0, 255, 0));
    EXPECT_EQ(p[4], px(0, 0, 255));
}

// A refused file must leave a new KImage without pixels, so callers can't pick up a half-decoded
// picture. Each file is also cut at every length to exercise the reader's bounds checks.
TEST(ImageTga, BrokenFilesFail) {
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    // A packet of 5 pixels starting at column 798 of an 800-pixel row.
    {
        Bytes file = tgaHeader(10, 800, 1, 24, 0x20);
        file.insert(file.end(), {0xFF, 1, 2, 3});          // 128 pixels
        for (int i = 0; i < 5; i++) file.insert(file.end(), {0xFF, 1, 2, 3});  // 768 in all
        file.insert(file.end(), {0x9D, 1, 2, 3});          // 30 more: 798
        file.insert(file.end(), {0x84, 1, 2, 3});          // 5 from 798 passes the row's end
        // The packet would reach column 803 of 800. The reader has to compare the count with what
        // is left of the row before writing.
        cases.push_back({"packet past the row", file});
    }
    {
        Bytes file = tgaHeader(10, 4, 1, 24, 0);
        // Four raw pixels of 3 bytes need 12 bytes, and only 4 follow the packet byte.
        file.insert(file.end(), {0x03, 1, 2, 3, 4});  // raw packet of 4, data ends inside it
        cases.push_back({"end inside a packet", file});
    }
    {
        Bytes file = tgaHeader(2, 4, 4, 24, 0);
        file.insert(file.end(), 20, 7);  // 48 bytes needed
        cases.push_back({"short pixel data", file});
    }
    // One byte less than the 18-byte header.
    cases.push_back({"short header", Bytes(17, 0)});
    // The header announces 200 identification bytes, but the file ends with the header.
    cases.push_back({"identification past the end", tgaHeader(2, 1, 1, 24, 0, 0, 0, 0, 200)});
    cases.push_back({"colour map of 16-bit entries", tgaHeader(1, 1, 1, 8, 0, 1, 2, 16)});
    // 200 entries of 3 bytes would take 600 bytes, and none follow.
    cases.push_back({"colour map past the end", tgaHeader(1, 1, 1, 8, 0, 1, 200, 24)});
    // An 8-bit index reaches only 256 entries, fewer than the 300 announced.
    cases.push_back({"colour map too long", tgaHeader(1, 1, 1, 8, 0, 1, 300, 24)});
    cases.push_back({"8 bits without a map", tgaHeader(3, 1, 1, 8, 0)});
    cases.push_back({"depth 12", tgaHeader(2, 1, 1, 12, 0)});
    for (const Case& c : cases) {
        KImage image;
        EXPECT_FALSE(decode(c.file, kImageFormatTga, image)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
        decodeEveryPrefix(c.file, kImageFormatTga);
    }
}

TEST(ImageTga, WrittenFileHasTheLayoutAndReadsBack) {
    // The four pixels differ in every channel, so a swapped channel, row or column shows. The
    // array is handed to setImage and not freed here.
    auto* pixels = new std::uint32_t[2 * 2]{px(1, 2, 3, 4), px(5, 6, 7, 8), px(9, 10, 11, 12), px(13, 14, 15, 16)};
    KImage image;
    image.setImage(2, 2, true, pixels);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatTga, buffer, size));
    // 18 bytes of header and 4 pixels of 4 bytes: no identification field, no colour map and no
    // footer.
    ASSERT_EQ(size, 18u + 16u);
    Bytes file(buffer, buffer + size);
    // The encoder allocates the buffer and the caller releases it with delete[]; the bytes are
    // copied out first.
    delete[] buffer;
    // Type 2 is uncompressed true colour. Bytes 12 and 14 are the low bytes of width and height,
    // 16 the depth, and 17 the descriptor, whose clear bit 5 means bottom row first.
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[12], 2);
    EXPECT_EQ(file[14], 2);
    EXPECT_EQ(file[16], 32);
    EXPECT_EQ(file[17], 0);
    // The bottom row comes first, blue, green, red, alpha.
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22), (Bytes{11, 10, 9, 12}));

    KImage back;
    ASSERT_TRUE(decode(file, kImageFormatTga, back));
    for (int i = 0; i < 4; i++) EXPECT_EQ(back.getPixels()[i], image.getPixels()[i]);
}

// ---- GIF ----

// LZW data of the GIF kind: codes of growing width, least significant bit first, in sub-blocks.
class GifBits {
public:
    // Codes run on across byte borders. Putting 4, 1 and 7 with 3 bits each fills the first byte
    // with 0xCC and leaves the last bit of the 7 in a second byte, 0x01.
    void put(unsigned code, int bits) {
        for (int i = 0; i < bits; i++) {
            // Zero means that the last byte is full or that there is none yet, so a new one is
            // begun before a bit is set.
            if (used_ == 0) bytes_.push_back(0);
            if (code & (1u << i)) bytes_.back() |= static_cast<unsigned char>(1u << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // The length in front of a sub-block is one byte, hence the limit of 255. 300 bytes would give
    // blocks of 255 and 45. The closing zero is written even when there are no codes.
    Bytes blocks() const {
        Bytes out;
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
            out.push_back(static_cast<unsigned char>(n));
            out.insert(out.end(), bytes_.begin() + i, bytes_.begin() + i + n);
        }
        out.push_back(0);
        return out;
    }

private:
    Bytes bytes_;
    // Bits already taken in the last byte of bytes_, from 0 to 7.
    int used_ = 0;
};

// Every index as a code of its own, with a clear code before the table would widen the codes:
// the plainest LZW stream that any decoder reads.
Bytes literalLzw(const std::vector<int>& indices, int minimumSize) {
    // The indices must lie below the clear code, or a decoder would take them for control or table
    // codes.
    GifBits bits;
    const unsigned clear = 1u << minimumSize;
    const int width = minimumSize + 1;
    // The first code after a clear adds no table entry and each later one adds one. With a minimum
    // size of 2 the entries start at 6; two indices add only entry 6, so the codes stay 3 bits
    // wide. A third would add entry 7 and widen them to 4.
    const int perClear = (1 << minimumSize) - 2;
    // Starts as if a clear were due, so the stream opens with a clear code when there is an index
    // to write.
    int sinceClear = perClear;
    for (int index : indices) {
        if (sinceClear == perClear) {
            bits.put(clear, width);
            sinceClear = 0;
        }
        bits.put(static_cast<unsigned>(index), width);
        sinceClear++;
    }
    // The end code is the one after the clear code.
    bits.put(clear + 1, width);
    // The minimum code size stands before the sub-blocks and is not counted in their lengths.
    Bytes out = {static_cast<unsigned char>(minimumSize)};
    Bytes blocks = bits.blocks();
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

// Writes one image with a global colour table. The image may lie partly or wholly outside the
// screen given, and lzw must begin with its minimum code size byte.
Bytes gifFile(int screenWidth, int screenHeight, const std::vector<std::uint32_t>& colours, int background,
              int left, int top, int width, int height, bool interlaced, const Bytes& lzw) {
    Bytes f = {'G', 'I', 'F', '8', '9', 'a'};
    le16(f, screenWidth);
    le16(f, screenHeight);
    // A GIF table holds 2, 4, 8 and so on up to 256 colours, stored as the exponent less one: 4
    // colours give 1, 16 give 3.
    int bitsMinusOne = 0;
    while ((2u << bitsMinusOne) < colours.size()) bitsMinusOne++;
    f.push_back(static_cast<unsigned char>(0x80 | bitsMinusOne));
    f.push_back(static_cast<unsigned char>(background));
    f.push_back(0);
    // A list that is not a power of two is filled up with black, since the reader expects the full
    // table.
    for (std::size_t i = 0; i < (2u << bitsMinusOne); i++) {
        const std::uint32_t c = i < colours.size() ? colours[i] : 0;
        f.insert(f.end(), {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                           static_cast<unsigned char>((c >> 16) & 0xFF)});
    }
    f.insert(f.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});       // graphic control (transparency is ignored)
    f.insert(f.end(), {0x21, 0xFE, 3, 'h', 'e', 'y', 0});    // a comment
    f.push_back(0x2C);
    le16(f, left);
    le16(f, top);
    le16(f, width);
    le16(f, height);
    // Bit 6 marks interlaced rows. Bit 7 stays clear, so the image has no colour table of its own
    // and uses the global one.
    f.push_back(interlaced ? 0x40 : 0x00);
    f.insert(f.end(), lzw.begin(), lzw.end());
    f.push_back(0x3B);
    return f;
}

TEST(ImageGif, TheCommonOnePixelFileDecodes) {
    // The table is white, then black. The data bytes 0x44, 0x01 read as 3-bit codes are 4 (clear),
    // 0 and 5 (end).
    const Bytes file = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                        0x21, 0xF9, 4, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
    KImage image;
    ASSERT_TRUE(decode(file, kImageFormatGif, image));
    EXPECT_EQ(image.getWidth(), 1);
    // The graphic control block names index 0 as transparent, yet the pixel of that index must
    // come back opaque.
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_EQ(image.getPixels()[0], px(255, 255, 255));
}

TEST(ImageGif, TableCodesExpandIncludingTheCodeNotYetInTheTable) {
    // Four pixels of index 0 coded as clear, 0, 6 (not yet in the table: "00"), 0, end.
    const Bytes lzw = {2, 2, 0x84, 0x51, 0};
    // Code 6 is the entry about to be made, so it stands for the previous string plus its own
    // first index. The codes give 1, 2 and 1 pixels. The background is the other colour, so a
    // pixel left unwritten would fail the check.
    const Bytes file = gifFile(4, 1, {px(9, 8, 7), px(1, 1, 1)}, 1, 0, 0, 4, 1, false, lzw);
    KImage image;
    ASSERT_TRUE(decode(file, kImageFormatGif, image));
    for (int x = 0; x < 4; x++) EXPECT_EQ(image.getPixels()[x], px(9, 8, 7)) << x;
}

TEST(ImageGif, InterlacedRowsComeInFourPasses) {
    // Ten rows of one pixel; the n-th row decoded gets colour n.
    std::vector<std::uint32_t> colours;
    // 16 colours fit the minimum code size of 4 used below. The background is index 15, whose
    // colour no row expects.
    for (int i = 0; i < 16; i++) colours.push_back(px(i * 10, 0, 0));
    std::vector<int> indices;
    for (int i = 0; i < 10; i++) indices.push_back(i);
    const Bytes file = gifFile(1, 10, colours, 15, 0, 0, 1, 10, true, literalLzw(indices, 4));
    KImage image;
    ASSERT_TRUE(decode(file, kImageFormatGif, image));
    // The passes take rows 0 and 8, then 4, then 2 and 6, then the odd rows.
    const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int n = 0; n < 10; n++) EXPECT_EQ(image.getPixels()[order[n]], px(n * 10, 0, 0)) << "row " << order[n];
}

TEST(ImageGif, ImageBeyondTheScreenWidensTheCanvasOverTheBackground) {
    // Screen 3 × 50; an image 2 × 100 at (2, 10): the canvas is 4 × 110.
    std::vector<int> indices(200, 1);
    // The width becomes the larger of 3 and 2 + 2, the height the larger of 50 and 10 + 100.
    const Bytes file = gifFile(3, 50, {px(0, 0, 0), px(0, 200, 0), px(50, 50, 200), px(1, 2, 3)}, 2, 2, 10, 2, 100,
                               false, literalLzw(indices, 2));
    KImage image;
    ASSERT_TRUE(decode(file, kImageFormatGif, image));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 110);
    EXPECT_EQ(image.getPixels()[0], px(50, 50, 200));             // background
    EXPECT_EQ(image.getPixels()[10 * 4 + 2], px(0, 200, 0));      // the image's first pixel
    EXPECT_EQ(image.getPixels()[109 * 4 + 3], px(0, 200, 0));     // its last
    // Left of the image and below the original 50 rows: the part added to the canvas needs the
    // background too.
    EXPECT_EQ(image.getPixels()[109 * 4 + 1], px(50, 50, 200));
}

TEST(ImageGif, BrokenFiles) {
    std::vector<int> indices(64, 3);
    // Its 64 pixels make 37 bytes of LZW data: 97 codes of 3 bits, counting a clear before each
    // pair and the end code.
    const Bytes good = gifFile(8, 8, {px(0, 0, 0), px(1, 1, 1), px(2, 2, 2), px(3, 3, 3)}, 0, 0, 0, 8, 8, false,
                               literalLzw(indices, 2));
    // Signature, short file, trailer before any image, an unknown block: no picture.
    for (const Bytes& file : {Bytes{'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
                              Bytes(good.begin(), good.begin() + 12),
                              Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},
                              Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x99}}) {
        // The second file, of 12 bytes, stops one short of the 13 that the signature and screen
        // description take.
        KImage image;
        EXPECT_FALSE(decode(file, kImageFormatGif, image));
        EXPECT_EQ(image.getPixels(), nullptr);
    }
    // LZW data cut short or with a code past the table still gives the canvas.
    {
        Bytes cut = good;
        // Removes the trailer, the closing zero and 18 data bytes. The sub-block still announces
        // 37 bytes, but only 19 are there.
        cut.resize(good.size() - 20);
        KImage image;
        ASSERT_TRUE(decode(cut, kImageFormatGif, image));
        EXPECT_EQ(image.getWidth(), 8);
    }
    {
        GifBits bits;
        // Clear, then index 1, then a code that can't be resolved: only 6 could be formed from
        // what came before. Decoding stops there, so the first pixel is kept and the second shows
        // background index 0.
        bits.put(4, 3);
        bits.put(1, 3);
        bits.put(7, 3);  // the next free code is 6
        Bytes lzw = {2};
        Bytes blocks = bits.blocks();
        lzw.insert(lzw.end(), blocks.begin(), blocks.end());
        const Bytes file = gifFile(2, 1, {px(5, 5, 5), px(6, 6, 6)}, 0, 0, 0, 2, 1, false, lzw);
        KImage image;
        ASSERT_TRUE(decode(file, kImageFormatGif, image));
        EXPECT_EQ(image.getPixels()[0], px(6, 6, 6));
        EXPECT_EQ(image.getPixels()[1], px(5, 5, 5));
    }
    decodeEveryPrefix(good, kImageFormatGif);
}

TEST(ImageGif, EncodingIsRefused) {
    auto* pixels = new std::uint32_t[1]{px(1, 2, 3)};
    KImage image;
    image.setImage(1, 1, false, pixels);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    // Refusal must leave the buffer pointer alone, so there is nothing to free.
    EXPECT_FALSE(image.encodeImage(kImageFormatGif, buffer, size));
    EXPECT_EQ(buffer, nullptr);
}

// ---- BMP ----

Bytes bmpFile(int width, int height, int bits, std::uint32_t compression, const std::vector<std::uint32_t>& table,
              const Bytes& data, const std::vector<std::uint32_t>& masks = {}) {
    // The masks count as part of the header: three of them make it 52 bytes instead of 40.
    const std::uint32_t header = 40 + static_cast<std::uint32_t>(masks.size() * 4);
    // The pixels start after the 14-byte file header, the information header and the table of
    // 4-byte entries.
    const std::uint32_t offset = 14 + header + static_cast<std::uint32_t>(table.size() * 4);
    Bytes f = {'B', 'M'};
    le32(f, offset + static_cast<std::uint32_t>(data.size()));
    le32(f, 0);
    le32(f, offset);
    le32(f, header);
    le32(f, static_cast<std::uint32_t>(width));
    // A negative height means that the top row is stored first.
    le32(f, static_cast<std::uint32_t>(height));
    le16(f, 1);
    le16(f, bits);
    le32(f, compression);
    le32(f, static_cast<std::uint32_t>(data.size()));
    // Horizontal and vertical resolution, in pixels per metre.
    le32(f, 2835);
    le32(f, 2835);
    // The number of table entries, so that an indexed picture need not carry all that its depth
    // allows.
    le32(f, static_cast<std::uint32_t>(table.size()));
    le32(f, 0);
    for (std::uint32_t m : masks) le32(f, m);
    for (std::uint32_t c : table) le32(f, c);  // blue, green, red, reserved
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

TEST(ImageBmp, RowOrderFollowsTheSignOfTheHeight) {
    // 24 bits, 1 × 2: rows of 3 bytes padded to 4.
    const Bytes data = {0, 0, 255, 0, 0, 255, 0, 0};  // red row, then green row
    for (int height : {2, -2}) {
        KImage image;
        ASSERT_TRUE(decode(bmpFile(1, height, 24, 0, {}, data), kImageFormatBmp, image));
        EXPECT_EQ(image.getHeight(), 2);
        EXPECT_FALSE(image.hasAlpha());
        EXPECT_EQ(image.getPixels()[0], height < 0 ? px(255, 0, 0) : px(0, 255, 0)) << height;
        EXPECT_EQ(image.getPixels()[1], height < 0 ? px(0, 255, 0) : px(255, 0, 0)) << height;
    }
}

TEST(ImageBmp, IndexedAndPackedDepths) {
    // Written low byte first, an entry reads 0x00RRGGBB, with red and blue the other way round
    // from px: 0x0000FF is blue.
    const std::vector<std::uint32_t> table = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};  // as blue, green, red, 0
    const std::uint32_t black = px(0, 0, 0), blue = px(0, 0, 255), green = px(0, 255, 0), red = px(255, 0, 0);
    struct Case {
        int bits;
        Bytes row;
        std::vector<std::uint32_t> want;
    };
    // Rows are padded to 4 bytes. Within a byte the leftmost pixel takes the highest bits:
    // 0b10100000 gives 1, 0, 1, and 0x12, 0x30 give 1, 2, 3.
    const std::vector<Case> cases = {
        {1, {0b10100000, 0, 0, 0}, {blue, black, blue}},
        {4, {0x12, 0x30, 0, 0}, {blue, green, red}},
        {8, {3, 2, 1, 0}, {red, green, blue}},
    };
    for (const Case& c : cases) {
        KImage image;
        ASSERT_TRUE(decode(bmpFile(3, 1, c.bits, 0, table, c.row), kImageFormatBmp, image)) << c.bits;
        for (int x = 0; x < 3; x++) EXPECT_EQ(image.getPixels()[x], c.want[x]) << c.bits << " bits, x " << x;
    }
    // 16 bits 5-5-5 and, through bit fields, 5-6-5; 32 bits with alpha.
    {
        Bytes row;
        le16(row, (31 << 10) | (2 << 5) | 4);
        // Fills the 2-byte row up to 4 bytes.
        le16(row, 0);
        KImage image;
        ASSERT_TRUE(decode(bmpFile(1, 1, 16, 0, {}, row), kImageFormatBmp, image));
        EXPECT_EQ(image.getPixels()[0], px(248, 16, 32));
    }
    {
        Bytes row;
        le16(row, (31 << 11) | (63 << 5) | 1);
        le16(row, 0);
        KImage image;
        // With compression 3 the masks give the channels. Green has six bits here, so its 63
        // becomes 252 while red's 31 becomes 248.
        ASSERT_TRUE(decode(bmpFile(1, 1, 16, 3, {}, row, {0xF800, 0x7E0, 0x1F}), kImageFormatBmp, image));
        EXPECT_EQ(image.getPixels()[0], px(248, 252, 8));
    }
    {
        KImage image;
        ASSERT_TRUE(decode(bmpFile(1, 1, 32, 0, {}, {30, 20, 10, 99}), kImageFormatBmp, image));
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_EQ(image.getPixels()[0], px(10, 20, 30, 99));
    }
    {
        KImage image;
        // The bytes form 0x0A141E00, from which the masks take red 10, green 20 and blue 30. No
        // mask covers the low byte, so its 0 must not become the alpha.
        ASSERT_TRUE(decode(bmpFile(1, 1, 32, 3, {}, {0, 30, 20, 10}, {0xFF000000u, 0xFF0000, 0xFF00}), kImageFormatBmp,
                           image));
        EXPECT_EQ(image.getPixels()[0], px(10, 20, 30, 255));
    }
}

TEST(ImageBmp, OldHeaderForm) {
    Bytes f = {'B', 'M'};
    le32(f, 0);
    le32(f, 0);
    // This 12-byte header has no field for the number of colours, and 8 bits would allow 256. The
    // pixel offset of 32 leaves room for just two entries of 3 bytes.
    le32(f, 14 + 12 + 6);
    le32(f, 12);
    // Width and height are 16-bit fields in this header, not 32-bit ones.
    le16(f, 2);
    le16(f, 1);
    le16(f, 1);
    le16(f, 8);
    f.insert(f.end(), {1, 2, 3, 4, 5, 6});  // two 3-byte entries: blue, green, red
    f.insert(f.end(), {1, 0, 0, 0});
    KImage image;
    ASSERT_TRUE(decode(f, kImageFormatBmp, image));
    EXPECT_EQ(image.getPixels()[0], px(6, 5, 4));
    EXPECT_EQ(image.getPixels()[1], px(3, 2, 1));
}

TEST(ImageBmp, RunLengthEightBits) {
    const std::vector<std::uint32_t> table = {0x00112233, 0x000000FF, 0x0000FF00};
    // 4 × 3 picture, bottom-up. Stored row 0: run of 3 × index 1, end of row. Stored row 1:
    // literal 2, 1, 2 (padded), then a move right 1 and up 1 row; stored row 2 from x 0 after that
    // move (x 4 wraps), end of picture.
    const Bytes data = {3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 2, 1, 1, 0, 1};
    KImage image;
    // Compression 1 is run-length coding for 8 bits. A zero first byte is an escape: 0 ends the
    // row, 1 ends the picture, 2 moves, and 3 or more announces that many literal indices, padded
    // to an even count.
    ASSERT_TRUE(decode(bmpFile(4, 3, 8, 1, table, data), kImageFormatBmp, image));
    const std::uint32_t* p = image.getPixels();
    const std::uint32_t untouched = 0x00112233;  // the first table entry's bytes as they stand
    const std::uint32_t blue = px(0, 0, 255), green = px(0, 255, 0);
    // Picture row 2 is stored row 0.
    EXPECT_EQ(p[2 * 4 + 0], blue);
    EXPECT_EQ(p[2 * 4 + 2], blue);
    EXPECT_EQ(p[2 * 4 + 3], untouched);
    EXPECT_EQ(p[1 * 4 + 0], green);
    EXPECT_EQ(p[1 * 4 + 1], blue);
    EXPECT_EQ(p[1 * 4 + 2], green);
    // The move leads to the last stored row, but the end code follows at once, so nothing is
    // written there.
    EXPECT_EQ(p[0 * 4 + 0], untouched);
}

TEST(ImageBmp, BrokenFilesFail) {
    struct Case {
        const char* what;
        Bytes file;
    };
    const std::vector<Case> cases = {
        {"signature", Bytes{'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}},
        {"header size 20", [] {
             Bytes f = bmpFile(1, 1, 24, 0, {}, {1, 2, 3, 0});
             // The low byte of the header size, which was 40. The rest of the file still fits the
             // 40-byte form.
             f[14] = 20;
             return f;
         }()},
        {"short pixel data", bmpFile(4, 4, 24, 0, {}, Bytes(20, 1))},
        {"RLE8 on 4 bits", bmpFile(2, 1, 4, 1, {0, 0}, {2, 0, 0, 1})},
        {"RLE4 on 8 bits", bmpFile(2, 1, 8, 2, {0, 0}, {2, 0, 0, 1})},
        {"uncompressed 7 bits", bmpFile(1, 1, 7, 0, {}, {0, 0, 0, 0})},
        {"bit fields on 24 bits", bmpFile(1, 1, 24, 3, {}, {0, 0, 0, 0}, {1, 2, 3})},
        {"compression 9", bmpFile(1, 1, 24, 9, {}, {0, 0, 0, 0})},
        {"zero width", bmpFile(0, 1, 24, 0, {}, {})},
    };
    for (const Case& c : cases) {
        KImage image;
        EXPECT_FALSE(decode(c.file, kImageFormatBmp, image)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
    // Run-length data that points outside the picture writes only inside it; every prefix of a
    // file reads only what is there.
    const Bytes wild = bmpFile(3, 2, 8, 1, {0x0000FF}, {255, 0, 0, 2, 200, 200, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1});
    KImage image;
    // A run of 255 in a row of 3, a move by 200 each way and five literals must be clipped, and
    // the file still counts as a picture.
    EXPECT_TRUE(decode(wild, kImageFormatBmp, image));
    decodeEveryPrefix(wild, kImageFormatBmp);
    // The same cuts for 4-bit runs, where the 3 literal indices share 2 bytes.
    decodeEveryPrefix(bmpFile(5, 3, 4, 2, {0, 0xFF, 0xFF00}, {5, 0x12, 0, 3, 0x12, 0x10, 0, 0, 0, 1}),
                      kImageFormatBmp);
    decodeEveryPrefix(bmpFile(3, 3, 24, 0, {}, Bytes(36, 9)), kImageFormatBmp);
}

TEST(ImageBmp, WrittenFileHasTheLayoutAndReadsBack) {
    // 24 bits, 3 wide: rows of 12 bytes, the last 3 of them zero.
    auto* pixels = new std::uint32_t[3 * 2];
    // The alpha of 77 must be lost, as the image is set without alpha and written with 24 bits.
    for (int i = 0; i < 6; i++) pixels[i] = px(i, 10 + i, 20 + i, 77);
    KImage image;
    image.setImage(3, 2, false, pixels);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatBmp, buffer, size));
    Bytes file(buffer, buffer + size);
    delete[] buffer;
    // 14 + 40 bytes of headers and two padded rows, 78 in all.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    auto u32 = [&](std::size_t at) { return file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (file[at + 3] << 24); };
    EXPECT_EQ(u32(2), 78);
    EXPECT_EQ(u32(10), 54);
    EXPECT_EQ(u32(14), 40);
    EXPECT_EQ(u32(18), 3);
    // Positive, so the rows are stored bottom-up.
    EXPECT_EQ(u32(22), 2);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(u32(38), 2835);
    // First stored row is the bottom one: pixels 3, 4, 5 as blue, green, red, then 3 zero bytes.
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66), (Bytes{23, 13, 3, 24, 14, 4, 25, 15, 5, 0, 0, 0}));

    KImage back;
    ASSERT_TRUE(decode(file, kImageFormatBmp, back));
    // px fills in an alpha of 255 here, not the 77 put in.
    for (int i = 0; i < 6; i++) EXPECT_EQ(back.getPixels()[i], px(i, 10 + i, 20 + i)) << i;

    // With alpha: 32 bits, no padding, alpha read back.
    auto* alphaPixels = new std::uint32_t[1]{px(1, 2, 3, 4)};
    KImage withAlpha;
    withAlpha.setImage(1, 1, true, alphaPixels);
    ASSERT_TRUE(withAlpha.encodeImage(kImageFormatBmp, buffer, size));
    Bytes alphaFile(buffer, buffer + size);
    delete[] buffer;
    // 54 bytes of headers and one pixel of 4 bytes; no masks are written.
    EXPECT_EQ(alphaFile.size(), 58u);
    KImage alphaBack;
    ASSERT_TRUE(decode(alphaFile, kImageFormatBmp, alphaBack));
    EXPECT_EQ(alphaBack.getPixels()[0], px(1, 2, 3, 4));
}

}  // namespace
