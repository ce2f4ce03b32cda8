// PNG and JPEG pictures through the framework codecs, with the test files made by libpng and
// libjpeg themselves, and the framework's own output read back by those libraries.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "framework/image/KImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t pixel(unsigned r, unsigned g, unsigned b, unsigned a) {
    return kImagePixel(r, g, b, a);
}

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void pngFlush(png_structp) {}

// A PNG made by libpng from rows of raw samples.
Bytes makePng(int width, int height, int depth, int colourType, const Bytes& raw,
              const std::vector<png_color>& palette = {}, const Bytes& trnsIndices = {},
              const png_color_16* trnsColour = nullptr) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, width, height, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trnsIndices.empty() || trnsColour)
        png_set_tRNS(png, info, trnsIndices.empty() ? nullptr : trnsIndices.data(), static_cast<int>(trnsIndices.size()),
                     trnsColour);
    png_write_info(png, info);
    const std::size_t rowBytes = raw.size() / height;
    for (int y = 0; y < height; y++) png_write_row(png, const_cast<png_bytep>(raw.data() + y * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Decodes bytes held in a buffer of exactly their size, so that any read past the end is caught by
// the sanitizers.
bool decode(const Bytes& bytes, long format, KImage& image) {
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    return image.decodeImage(exact.data(), exact.size(), format);
}

TEST(ImagePng, RgbaPictureDecodesToItsPixels) {
    const Bytes raw = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    KImage image;
    ASSERT_TRUE(decode(makePng(2, 2, 8, PNG_COLOR_TYPE_RGBA, raw), kImageFormatPng, image));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasAlpha());
    const std::uint32_t* p = image.getPixels();
    EXPECT_EQ(p[0], pixel(255, 0, 0, 255));
    EXPECT_EQ(p[1], pixel(0, 255, 0, 128));
    EXPECT_EQ(p[2], pixel(0, 0, 255, 0));
    EXPECT_EQ(p[3], pixel(10, 20, 30, 40));
}

TEST(ImagePng, SampleFormatsAreConvertedTo32BitPixels) {
    // 16-bit RGB keeps the high byte of every sample; no alpha.
    {
        const Bytes raw = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00};
        KImage image;
        ASSERT_TRUE(decode(makePng(1, 1, 16, PNG_COLOR_TYPE_RGB, raw), kImageFormatPng, image));
        EXPECT_FALSE(image.hasAlpha());
        EXPECT_EQ(image.getPixels()[0], pixel(0x12, 0xAB, 0xFF, 255));
    }
    // A 2-bit palette picture becomes RGB.
    {
        const std::vector<png_color> palette = {{0, 0, 0}, {200, 10, 10}, {10, 200, 10}, {10, 10, 200}};
        const Bytes raw = {0b00011011};  // indices 0, 1, 2, 3
        KImage image;
        ASSERT_TRUE(decode(makePng(4, 1, 2, PNG_COLOR_TYPE_PALETTE, raw, palette), kImageFormatPng, image));
        EXPECT_FALSE(image.hasAlpha());
        EXPECT_EQ(image.getPixels()[0], pixel(0, 0, 0, 255));
        EXPECT_EQ(image.getPixels()[1], pixel(200, 10, 10, 255));
        EXPECT_EQ(image.getPixels()[3], pixel(10, 10, 200, 255));
    }
    // Grey with a tRNS chunk becomes RGBA: the transparent grey gets alpha 0.
    {
        png_color_16 transparent{};
        transparent.gray = 77;
        const Bytes raw = {77, 200};
        KImage image;
        ASSERT_TRUE(decode(makePng(2, 1, 8, PNG_COLOR_TYPE_GRAY, raw, {}, {}, &transparent), kImageFormatPng, image));
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_EQ(image.getPixels()[0], pixel(77, 77, 77, 0));
        EXPECT_EQ(image.getPixels()[1], pixel(200, 200, 200, 255));
    }
    // 1-bit grey is unpacked and widened.
    {
        const Bytes raw = {0b10000000};
        KImage image;
        ASSERT_TRUE(decode(makePng(2, 1, 1, PNG_COLOR_TYPE_GRAY, raw), kImageFormatPng, image));
        EXPECT_EQ(image.getPixels()[0], pixel(255, 255, 255, 255));
        EXPECT_EQ(image.getPixels()[1], pixel(0, 0, 0, 255));
    }
}

TEST(ImagePng, GreyWithAlphaIsRefusedAndLeavesTheImageAlone) {
    const Bytes raw = {10, 20};
    KImage image;
    EXPECT_FALSE(decode(makePng(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, raw), kImageFormatPng, image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
}

// The CgBI variant: a CgBI chunk before the header, raw deflate data, samples blue, green, red,
// alpha, colour premultiplied by alpha.
Bytes makeCgbi(const Bytes& bgra, int width, int height) {
    auto be32 = [](Bytes& out, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    };
    auto chunk = [&](Bytes& out, const char* type, const Bytes& body) {
        be32(out, static_cast<std::uint32_t>(body.size()));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        be32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(body.size() + 4))));
    };
    Bytes filtered;
    for (int y = 0; y < height; y++) {
        filtered.push_back(0);
        filtered.insert(filtered.end(), bgra.begin() + y * width * 4, bgra.begin() + (y + 1) * width * 4);
    }
    Bytes raw(filtered.size() + 64);
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    zs.next_in = filtered.data();
    zs.avail_in = static_cast<uInt>(filtered.size());
    zs.next_out = raw.data();
    zs.avail_out = static_cast<uInt>(raw.size());
    deflate(&zs, Z_FINISH);
    raw.resize(raw.size() - zs.avail_out);
    deflateEnd(&zs);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "CgBI", {0x50, 0x00, 0x20, 0x06});
    Bytes ihdr;
    be32(ihdr, static_cast<std::uint32_t>(width));
    be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", raw);
    chunk(out, "IEND", {});
    return out;
}

TEST(ImagePng, CgbiPictureIsReorderedAndUnpremultiplied) {
    // Blue 64, green 32, red 16 at alpha 128; and a fully transparent pixel that keeps its colour.
    const Bytes bgra = {64, 32, 16, 128, 9, 8, 7, 0};
    KImage image;
    ASSERT_TRUE(decode(makeCgbi(bgra, 2, 1), kImageFormatPng, image));
    EXPECT_EQ(image.getPixels()[0], pixel(31, 63, 127, 128));
    EXPECT_EQ(image.getPixels()[1], pixel(7, 8, 9, 0));
}

TEST(ImagePng, TruncatedOrCorruptPictureFailsCleanly) {
    Bytes raw(16 * 16 * 4);
    for (std::size_t i = 0; i < raw.size(); i++) raw[i] = static_cast<unsigned char>(i * 7);
    const Bytes good = makePng(16, 16, 8, PNG_COLOR_TYPE_RGBA, raw);
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(20), std::size_t(33),
                            good.size() / 2, good.size() - 13}) {
        KImage image;
        EXPECT_FALSE(decode(Bytes(good.begin(), good.begin() + cut), kImageFormatPng, image)) << "cut at " << cut;
        EXPECT_EQ(image.getPixels(), nullptr);
    }
    Bytes corrupt = good;
    for (std::size_t i = 40; i < corrupt.size() - 12; i += 3) corrupt[i] ^= 0x5A;
    KImage image;
    EXPECT_FALSE(decode(corrupt, kImageFormatPng, image));
    Bytes brokenCgbi = makeCgbi({1, 2, 3, 4}, 1, 1);
    brokenCgbi.resize(brokenCgbi.size() - 20);
    EXPECT_FALSE(decode(brokenCgbi, kImageFormatPng, image));
}

TEST(ImagePng, OurPngIsReadBackByLibpng) {
    for (bool alpha : {true, false}) {
        const int width = 5, height = 3;
        auto* pixels = new std::uint32_t[width * height];
        for (int i = 0; i < width * height; i++) pixels[i] = pixel(i * 10, 255 - i * 5, i * 3, 100 + i);
        KImage image;
        image.setImage(width, height, alpha, pixels);
        unsigned char* encoded = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(image.encodeImage(kImageFormatPng, encoded, size));

        png_image read{};
        read.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&read, encoded, size));
        EXPECT_EQ(read.width, static_cast<png_uint_32>(width));
        EXPECT_EQ((read.format & PNG_FORMAT_FLAG_ALPHA) != 0, alpha);
        read.format = PNG_FORMAT_RGBA;
        Bytes rgba(PNG_IMAGE_SIZE(read));
        ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgba.data(), 0, nullptr));
        for (int i = 0; i < width * height; i++) {
            EXPECT_EQ(rgba[i * 4], i * 10);
            EXPECT_EQ(rgba[i * 4 + 1], 255 - i * 5);
            EXPECT_EQ(rgba[i * 4 + 2], i * 3);
            EXPECT_EQ(rgba[i * 4 + 3], alpha ? 100 + i : 255);
        }
        delete[] encoded;
    }
}

// ---- JPEG ----

Bytes makeJpeg(int width, int height, int components, J_COLOR_SPACE space, const Bytes& samples, int quality = 95) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes result(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return result;
}

bool near(std::uint32_t p, int r, int g, int b, int tolerance = 6) {
    auto close = [&](int value, int want) { return value >= want - tolerance && value <= want + tolerance; };
    return close(p & 0xFF, r) && close((p >> 8) & 0xFF, g) && close((p >> 16) & 0xFF, b) && (p >> 24) == 255;
}

TEST(ImageJpeg, ColourAndGreyPicturesDecodeToOpaquePixels) {
    // Two flat 16 × 16 halves, left red, right blue: block boundaries keep the colours apart.
    Bytes rgb;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++) {
            const bool left = x < 16;
            rgb.insert(rgb.end(), {static_cast<unsigned char>(left ? 220 : 20), 30, static_cast<unsigned char>(left ? 40 : 230)});
        }
    KImage colour;
    ASSERT_TRUE(decode(makeJpeg(32, 16, 3, JCS_RGB, rgb), kImageFormatJpeg, colour));
    EXPECT_EQ(colour.getWidth(), 32);
    EXPECT_EQ(colour.getHeight(), 16);
    EXPECT_FALSE(colour.hasAlpha());
    EXPECT_TRUE(near(colour.getPixels()[5 * 32 + 4], 220, 30, 40));
    EXPECT_TRUE(near(colour.getPixels()[10 * 32 + 28], 20, 30, 230));

    Bytes grey(8 * 8, 90);
    KImage mono;
    ASSERT_TRUE(decode(makeJpeg(8, 8, 1, JCS_GRAYSCALE, grey), kImageFormatJpeg, mono));
    EXPECT_TRUE(near(mono.getPixels()[27], 90, 90, 90, 2));
}

TEST(ImageJpeg, CmykIsRefused) {
    Bytes cmyk(8 * 8 * 4, 100);
    KImage image;
    EXPECT_FALSE(decode(makeJpeg(8, 8, 4, JCS_CMYK, cmyk), kImageFormatJpeg, image));
    EXPECT_EQ(image.getPixels(), nullptr);
}

TEST(ImageJpeg, DataThatStopsEarlyStillGivesTheWholePicture) {
    Bytes rgb(64 * 64 * 3);
    for (std::size_t i = 0; i < rgb.size(); i++) rgb[i] = static_cast<unsigned char>((i * 13) ^ (i >> 5));
    const Bytes good = makeJpeg(64, 64, 3, JCS_RGB, rgb);
    KImage image;
    ASSERT_TRUE(decode(Bytes(good.begin(), good.begin() + good.size() * 2 / 3), kImageFormatJpeg, image));
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getHeight(), 64);
}

TEST(ImageJpeg, GarbageAndMissingHeadersFailCleanly) {
    const Bytes good = makeJpeg(8, 8, 3, JCS_RGB, Bytes(8 * 8 * 3, 50));
    for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(40), std::size_t(120)}) {
        KImage image;
        EXPECT_FALSE(decode(Bytes(good.begin(), good.begin() + std::min(cut, good.size())), kImageFormatJpeg, image))
            << "cut at " << cut;
    }
    KImage image;
    EXPECT_FALSE(decode(Bytes(300, 0x41), kImageFormatJpeg, image));
}

TEST(ImageJpeg, OurJpegIsReadBackByLibjpeg) {
    const int width = 16, height = 8;
    auto* pixels = new std::uint32_t[width * height];
    for (int i = 0; i < width * height; i++) pixels[i] = pixel(200, 100, 50, 7);
    KImage image;
    image.setImage(width, height, true, pixels);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatJpeg, encoded, size));
    ASSERT_GT(size, 100u);

    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, encoded, size);
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&info);
    EXPECT_EQ(info.output_width, 16u);
    EXPECT_EQ(info.output_components, 3);
    Bytes row(width * 3);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; x++) {
            EXPECT_NEAR(row[x * 3], 200, 4);
            EXPECT_NEAR(row[x * 3 + 1], 100, 4);
            EXPECT_NEAR(row[x * 3 + 2], 50, 4);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete[] encoded;
}

TEST(ImageJpeg, ALibraryErrorWhileEncodingFailsInsteadOfEndingTheProgram) {
    // Wider than the library allows: its error comes back as a failed encode.
    const int width = 70000;
    auto* pixels = new std::uint32_t[width]();
    KImage image;
    image.setImage(width, 1, false, pixels);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    EXPECT_FALSE(image.encodeImage(kImageFormatJpeg, encoded, size));
    EXPECT_EQ(encoded, nullptr);
}

}  // namespace
