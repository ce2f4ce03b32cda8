// KImageHandlerPng: the PNG picture codec, over libpng (also reads the CgBI variant).
#include "framework/image/KImageHandlerPng.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"

namespace {

// Converts between PNG data in memory and packed 32-bit pixels. For reading, convertCgbi first
// tries to rewrite the input as a standard PNG, readRows lets libpng produce 8-bit RGB or RGBA
// rows, and decode packs them, undoing the channel order and premultiplied alpha of a CgBI
// picture. For writing, encode unpacks the pixels into rows, writeRows has libpng append the file
// to a vector, and the result is copied into an array for the caller. Library errors go through
// onError, which jumps to the setjmp in readRows or writeRows, so each of these two does its own
// cleanup.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// High byte first, as PNG stores its numbers: 00 00 01 00 gives 256.
std::uint32_t readBE32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void putBE32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// The length field counts the data alone, while the checksum covers type and data, hence start is
// taken after the length and size + 4 bytes are summed. An empty chunk such as IEND has length 0
// and a checksum over its four type bytes.
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size) {
    putBE32(out, static_cast<std::uint32_t>(size));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    putBE32(out, static_cast<std::uint32_t>(crc));
}

// The largest inflated image data a CgBI header allows (each row has its filter byte; an interlaced
// picture needs a little more for its seven passes).
std::size_t cgbiDataLimit(const unsigned char* ihdr) {
    // Expects at least 10 readable bytes of header body; convertCgbi calls this when the chunk has
    // 13 or more.
    std::uint64_t width = readBE32(ihdr), height = readBE32(ihdr + 4);
    std::uint64_t depth = ihdr[8], colourType = ihdr[9];
    std::uint64_t channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    // Bits rounded up to whole bytes, plus the filter byte. A 100 x 50 RGBA picture of depth 8 has
    // 401 bytes a row, and the limit becomes 401 * 50 * 2 + 1024 = 41124.
    std::uint64_t rowBytes = (width * channels * depth + 7) / 8 + 1;
    std::uint64_t limit = rowBytes * height * 2 + 1024;
    // 0 stands for too large, and convertCgbi refuses the picture on it. Other results also fit
    // the 32-bit counters of zlib.
    return limit > (std::uint64_t(1) << 31) ? 0 : static_cast<std::size_t>(limit);
}

// A CgBI picture as a standard PNG: the CgBI chunk dropped and the raw deflate data of its IDAT
// chunks wrapped as one zlib stream. False when the data is not a CgBI picture or is broken.
bool convertCgbi(const unsigned char* data, std::size_t size, std::vector<unsigned char>& png) {
    // 24 bytes are the signature, the 12 bytes of length, type and checksum that frame a chunk,
    // and the 4-byte body of the CgBI chunk, which must come first.
    if (size < 8 + 12 + 4 || std::memcmp(data, kSignature, 8) != 0) return false;
    if (readBE32(data + 8) != 4 || std::memcmp(data + 12, "CgBI", 4) != 0) return false;

    png.assign(data, data + 8);
    std::vector<unsigned char> deflated;
    std::size_t limit = 0;
    bool idatWritten = false;
    std::size_t pos = 8;
    // A chunk takes at least 12 bytes even when its body is empty; a shorter rest ends the loop.
    while (pos + 12 <= size) {
        std::uint32_t length = readBE32(data + pos);
        // The loop condition keeps this subtraction from wrapping, and the check keeps body within
        // the data.
        if (length > size - pos - 12) return false;
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = data + pos + 8;
        pos += 12 + length;
        if (std::memcmp(type, "CgBI", 4) == 0) continue;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) limit = cgbiDataLimit(body);
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split at any byte between IDAT chunks, so the pieces
            // are joined before inflating.
            deflated.insert(deflated.end(), body, body + length);
            continue;
        }
        // The first chunk after the IDAT run triggers the conversion, which puts the joined IDAT
        // ahead of that chunk and keeps the chunk order. If nothing follows the run, idatWritten
        // stays false and the conversion is refused.
        if (!deflated.empty() && !idatWritten) {
            // Inflate the raw stream to learn its checksum, then wrap it as a zlib stream.
            if (limit == 0) return false;
            std::vector<unsigned char> inflated(limit);
            z_stream zs{};
            // A negative window size tells zlib to expect raw deflate data with no header or
            // trailer; 15 is the largest window.
            if (inflateInit2(&zs, -15) != Z_OK) return false;
            zs.next_in = deflated.data();
            zs.avail_in = static_cast<uInt>(deflated.size());
            zs.next_out = inflated.data();
            zs.avail_out = static_cast<uInt>(inflated.size());
            int result = inflate(&zs, Z_FINISH);
            std::size_t produced = inflated.size() - zs.avail_out;
            inflateEnd(&zs);
            // The whole stream has to end within this single call. Data that is cut short, or that
            // inflates beyond the limit, gives another result and is refused.
            if (result != Z_STREAM_END) return false;
            // The zlib trailer is a checksum of the uncompressed bytes, which is why the data had
            // to be inflated although the compressed bytes are kept unchanged.
            uLong adler = adler32(1L, inflated.data(), static_cast<uInt>(produced));
            // The two-byte zlib header: deflate with a 32 KB window. Read as one number it must be
            // a multiple of 31, and 0x7801 is 30721 = 31 * 991.
            std::vector<unsigned char> wrapped = {0x78, 0x01};
            wrapped.insert(wrapped.end(), deflated.begin(), deflated.end());
            putBE32(wrapped, static_cast<std::uint32_t>(adler));
            putChunk(png, "IDAT", wrapped.data(), wrapped.size());
            idatWritten = true;
        }
        putChunk(png, reinterpret_cast<const char*>(type), body, length);
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    return idatWritten;
}

// The read position handed to libpng. position does not pass size, because readFromMemory checks
// before it advances, so size - position cannot wrap.
struct ReadCursor {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // A file that ends early fails here rather than handing the library bytes that are not there.
    if (count > cursor->size - cursor->position) png_error(png, "unexpected end of the picture data");
    std::memcpy(out, cursor->data + cursor->position, count);
    cursor->position += count;
}

void writeToMemory(png_structp png, png_bytep in, png_size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + count);
}

// libpng gets this rather than null, since for null it would install its own flush, which treats
// the io pointer as a FILE.
void flushNothing(png_structp) {}

// libpng requires that an error handler does not return. The jump lands in the setjmp branch of
// whichever function created the png structure.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    KMiscTools::log("PNG: library error: %s", message);
    png_longjmp(png, 1);
}

// Logs and returns, so the library carries on with the picture.
void onWarning(png_structp, png_const_charp message) {
    KMiscTools::log("PNG: library warning: %s", message);
}

// The libpng part of a decode. Returns the rows (row bytes each) in a buffer from array new, or
// null; kept apart from C++ objects because the library's errors jump back through it.
unsigned char* readRows(const unsigned char* data, std::size_t size, png_uint_32& width, png_uint_32& height,
                        int& channels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) {
        KMiscTools::log("PNG: k_png_create_read_struct failed to initialize for decoding");
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        KMiscTools::log("PNG: k_png_create_info_struct failed to initialize for decoding");
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Stays on this stack frame for the whole read; libpng holds just a pointer to it.
    ReadCursor cursor{data, size, 0};
    // Both pointers are assigned after setjmp, so they need volatile to have defined values in the
    // error branch. Null is fine for delete[] if the error comes before the allocations.
    unsigned char* volatile rows = nullptr;
    png_bytep* volatile rowPointers = nullptr;

    if (setjmp(png_jmpbuf(png))) {
        delete[] rows;
        delete[] rowPointers;
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &cursor, readFromMemory);
    png_read_info(png, info);

    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // These requests steer palette, grey and 16-bit pictures towards 8-bit RGB, with a fourth
    // channel where transparency is present. Grey with its own alpha channel is not converted,
    // keeps two channels and is refused below.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY) png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_interlace_handling(png);
    // Has to follow the requests above and precede the queries below, which then describe the
    // converted rows rather than the stored ones.
    png_read_update_info(png, info);

    int outDepth = png_get_bit_depth(png, info);
    channels = png_get_channels(png, info);
    if (outDepth != 8) {
        KMiscTools::log("PNG: unsupported bit depth (%d)", outDepth);
        // Takes the same way out as a library error, so the structures are released in one place.
        png_longjmp(png, 1);
    }
    if (channels != 3 && channels != 4) {
        KMiscTools::log("PNG: unsupported number of channels (%d)", channels);
        png_longjmp(png, 1);
    }
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    // decode steps through the result by width * channels, so a shorter row must not get through.
    if (width == 0 || height == 0 || rowBytes < std::size_t(width) * channels) png_error(png, "bad picture size");

    rows = new (std::nothrow) unsigned char[rowBytes * height];
    rowPointers = new (std::nothrow) png_bytep[height];
    if (!rows || !rowPointers) png_error(png, "out of memory for the picture");
    // Pointers to all rows are needed at once, because png_read_image goes over an interlaced
    // picture several times.
    for (png_uint_32 y = 0; y < height; y++) rowPointers[y] = rows + y * rowBytes;
    png_read_image(png, rowPointers);
    // Reads on to the end of the file. An error in the closing chunks also jumps back and discards
    // the rows already read.
    png_read_end(png, nullptr);

    delete[] rowPointers;
    png_destroy_read_struct(&png, &info, nullptr);
    return rows;
}

}  // namespace

bool KImageHandlerPng::decode(const unsigned char* data, std::size_t size, KImage* image) {
    // Must outlive the readRows call, since data is pointed into it for a converted picture.
    std::vector<unsigned char> converted;
    // False covers ordinary PNG files as well as CgBI ones that could not be converted; both go to
    // libpng unchanged.
    const bool cgbi = convertCgbi(data, size, converted);
    if (cgbi) {
        data = converted.data();
        size = converted.size();
    }
    png_uint_32 width = 0, height = 0;
    int channels = 0;
    unsigned char* rows = readRows(data, size, width, height, channels);
    if (!rows) return false;

    const std::size_t count = std::size_t(width) * height;
    auto* pixels = new (std::nothrow) std::uint32_t[count];
    if (!pixels) {
        delete[] rows;
        return false;
    }
    // Rows are read with their padding to whole rows of row bytes; 8-bit samples have none.
    const std::size_t rowBytes = std::size_t(width) * channels;
    for (png_uint_32 y = 0; y < height; y++) {
        const unsigned char* src = rows + y * rowBytes;
        std::uint32_t* dst = pixels + std::size_t(y) * width;
        for (png_uint_32 x = 0; x < width; x++, src += channels) {
            unsigned r = src[0], g = src[1], b = src[2];
            unsigned a = channels == 4 ? src[3] : 255;
            if (cgbi) {
                std::swap(r, b);  // stored blue, green, red
                // Fully transparent pixels keep their stored colour, which avoids dividing by
                // zero.
                if (channels == 4 && a != 0) {
                    // Example: red 64 with alpha 128 becomes 64 * 255 / 128 = 127, rounded down.
                    r = r * 255 / a;  // colour was premultiplied by alpha
                    g = g * 255 / a;
                    b = b * 255 / a;
                }
            }
            dst[x] = kImagePixel(r, g, b, a);
        }
    }
    delete[] rows;
    image->setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), channels == 4, pixels);
    return true;
}

namespace {

// Expects tightly packed rows of 3 or 4 bytes a pixel. On false, out may already hold part of a
// file and is not to be used.
bool writeRows(std::vector<unsigned char>& out, const unsigned char* rows, png_uint_32 width, png_uint_32 height,
               bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) {
        KMiscTools::log("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        KMiscTools::log("PNG: k_png_create_info_struct failed to initialize for encoding");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Assigned after setjmp, hence volatile. The libpng structure and this array are what the
    // error branch has to free; rows and out belong to encode.
    png_bytep* volatile rowPointers = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        delete[] rowPointers;
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rowPointers = new (std::nothrow) png_bytep[height];
    if (!rowPointers) png_error(png, "out of memory for the picture");
    const std::size_t rowBytes = std::size_t(width) * (alpha ? 4 : 3);
    // The const_cast serves the pointer type that png_write_image asks for.
    for (png_uint_32 y = 0; y < height; y++) rowPointers[y] = const_cast<unsigned char*>(rows + y * rowBytes);
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    delete[] rowPointers;
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// The caller owns the array returned in buffer and frees it with delete[]. The quality has no
// influence here, as PNG is lossless and the compression settings stay at the library's defaults.
bool KImageHandlerPng::encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) {
    if (!image || !image->getPixels() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    const png_uint_32 width = image->getWidth(), height = image->getHeight();
    const bool alpha = image->hasAlpha();
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> rows;
    std::vector<unsigned char> out;
    try {
        rows.resize(std::size_t(width) * height * channels);
        // A starting guess that spares reallocations; the vector still grows if needed. For 100 x
        // 100 RGBA pixels rows takes 40000 bytes and out reserves 24096.
        out.reserve(std::size_t(width) * height * channels / 2 + 4096);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::uint32_t* pixels = image->getPixels();
    unsigned char* dst = rows.data();
    for (std::size_t i = 0; i < std::size_t(width) * height; i++) {
        // Red sits in the low byte and alpha in the top one: 0x80102030 is written as 0x30, 0x20,
        // 0x10, followed by 0x80 when the image has alpha.
        const std::uint32_t p = pixels[i];
        *dst++ = p & 0xFF;
        *dst++ = (p >> 8) & 0xFF;
        *dst++ = (p >> 16) & 0xFF;
        if (alpha) *dst++ = (p >> 24) & 0xFF;
    }
    if (!writeRows(out, rows.data(), width, height, alpha)) return false;
    // A vector cannot give up its storage, so the finished file is copied into an array of its
    // exact size. If this allocation fails, buffer is null and size is unchanged.
    buffer = new (std::nothrow) unsigned char[out.size()];
    if (!buffer) return false;
    std::memcpy(buffer, out.data(), out.size());
    size = out.size();
    return true;
}
