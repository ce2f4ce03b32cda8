// D3DX textures from image files (.png, .jpg, .tga, .bmp, .dds) with resizing, mip chains, format
// conversion and colour keys; saving surfaces and textures to files; copying between surfaces.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/dds_bytes.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win32/files.h"

// After our own headers: the image libraries define TRUE and FALSE as macros.
#include <png.h>
#include <jpeglib.h>

namespace {

using platform::d3d9::FormatInfo;
using platform::d3d9::findFormat;

// A decoded picture: R, G, B, A bytes, rows from the top.
struct Picture {
    UINT width = 0, height = 0;
    // Four bytes per texel without row padding, whatever the source format was. Texel (x, y)
    // starts at (y * width + x) * 4.
    std::vector<BYTE> rgba;
    // Tells whether the fourth byte carries meaning. The byte is there in either case; the flag
    // steers the choice between A8R8G8B8 and X8R8G8B8 in chooseFormat and fillInfo.
    bool alpha = false;
};

// A .dds file: surfaces in the Direct3D layout, per face then level; volume slices follow each other.
struct DdsFile {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0, height = 0, depth = 1, levels = 1;
    bool cube = false, volume = false;
    // The surface for a face and level is at face * levels + level. Rows are stored tightly,
    // without the pitch a locked texture may have.
    std::vector<std::vector<BYTE>> surfaces;
};

// Result of decode: dds says which of the two members is filled. kind holds the recognised file
// type for fillInfo.
struct Decoded {
    D3DXIMAGE_FILEFORMAT kind = D3DXIFF_BMP;
    bool dds = false;
    Picture picture;
    DdsFile ddsFile;
};

// Reads in blocks until fread returns nothing, so the length need not be known beforehand. An
// empty file counts as a failure, like a missing one, and a true result means at least one byte.
bool readFile(LPCSTR path, std::vector<BYTE>& out) {
    if (!path) return false;
    FILE* file = platform::openFile(path, "rb");
    if (!file) return false;
    out.clear();
    BYTE chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
    std::fclose(file);
    return !out.empty();
}

// Assembles little-endian values byte by byte, so p needs no alignment. The top byte is widened to
// DWORD first, because shifting it by 24 as an int could reach the sign bit.
DWORD le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// ---- decoders ----

bool decodePng(const std::vector<BYTE>& bytes, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // The file's own alpha flag has to be read before the next line replaces the format with the
    // one libpng should deliver.
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// The manager must stay the first member: libjpeg knows just the pointer to it, and jpegFail casts
// that pointer back to the whole struct to find the jump target.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's standard error_exit ends the process, and a replacement must not return. This one
// jumps back to the setjmp of the running encoder or decoder.
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

bool decodeJpeg(const std::vector<BYTE>& bytes, Picture& out) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    // Declared before setjmp, so that a jump out of libjpeg does not skip its destructor.
    std::vector<BYTE> row;
    // setjmp returns 0 at first and 1 after an error in a later libjpeg call. It has to come
    // before jpeg_create_decompress, which can fail as well; info starts zeroed, so destroying it
    // is possible even then.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Asks for three channels, which is what row is sized for and what the copy below expects. It
    // must be set between reading the header and starting decompression.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    out.alpha = false;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    row.resize(static_cast<size_t>(out.width) * 3);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row number is taken before the
        // call. Three bytes per texel are copied, and alpha keeps the 255 from the assignment
        // above.
        UINT y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (UINT x = 0; x < out.width; ++x) std::memcpy(&out.rgba[(static_cast<size_t>(y) * out.width + x) * 4], &row[x * 3], 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Accepts true-colour and grey images, plain (types 2 and 3) or run-length coded (10 and 11), with
// 8, 24 or 32 bits per texel. Both kinds are first brought into raw in file order, then flipped
// and reordered in one place.
bool decodeTga(const std::vector<BYTE>& b, Picture& out) {
    if (b.size() < 18) return false;
    UINT idLength = b[0], mapType = b[1], type = b[2];
    UINT width = le16(&b[12]), height = le16(&b[14]), bpp = b[16], descriptor = b[17];
    if (mapType != 0 || (type != 2 && type != 3 && type != 10 && type != 11) || width == 0 || height == 0) return false;
    if (!(bpp == 8 || bpp == 24 || bpp == 32)) return false;
    UINT pixelBytes = bpp / 8;
    // The texels follow the 18-byte header and an optional identification text, whose length is
    // the first byte.
    size_t at = 18 + idLength;
    std::vector<BYTE> raw(static_cast<size_t>(width) * height * pixelBytes);
    if (type == 2 || type == 3) {
        if (at + raw.size() > b.size()) return false;
        std::memcpy(raw.data(), &b[at], raw.size());
    } else {
        size_t filled = 0;
        while (filled < raw.size()) {
            if (at >= b.size()) return false;
            BYTE header = b[at++];
            // The low seven bits hold the count minus one, the top bit the packet kind. Header
            // 0x83 repeats the next texel 4 times, while 0x03 is followed by 4 separate texels.
            // Packets may run over the end of a row, since raw is filled as one sequence.
            size_t count = (header & 0x7F) + 1u;
            // A packet that would go past the picture makes the file invalid. This check and the
            // two on the input below have to come before the copies.
            if (filled + count * pixelBytes > raw.size()) return false;
            if (header & 0x80) {
                if (at + pixelBytes > b.size()) return false;
                for (size_t i = 0; i < count; ++i) std::memcpy(&raw[filled + i * pixelBytes], &b[at], pixelBytes);
                at += pixelBytes;
            } else {
                if (at + count * pixelBytes > b.size()) return false;
                std::memcpy(&raw[filled], &b[at], count * pixelBytes);
                at += count * pixelBytes;
            }
            filled += count * pixelBytes;
        }
    }
    const bool topDown = (descriptor & 0x20) != 0;
    out.width = width;
    out.height = height;
    out.alpha = bpp == 32;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (UINT y = 0; y < height; ++y) {
        // Without the 0x20 bit the file starts with the bottom row. For a height of 4, output row
        // 0 then comes from source row 3.
        UINT sourceRow = topDown ? y : height - 1 - y;
        for (UINT x = 0; x < width; ++x) {
            const BYTE* p = &raw[(static_cast<size_t>(sourceRow) * width + x) * pixelBytes];
            BYTE* q = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (pixelBytes == 1) {
                q[0] = q[1] = q[2] = p[0];
            } else {
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                if (pixelBytes == 4) q[3] = p[3];
            }
        }
    }
    return true;
}

// Reads uncompressed pictures with 24 or 32 bits per texel. Palettes and run-length coding are
// refused. The fourth byte of 32-bit texels is ignored, so the result is opaque.
bool decodeBmp(const std::vector<BYTE>& b, Picture& out) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    DWORD offset = le32(&b[10]);
    LONG width = static_cast<LONG>(le32(&b[18]));
    LONG height = static_cast<LONG>(le32(&b[22]));
    WORD bpp = le16(&b[28]);
    DWORD compression = le32(&b[30]);
    if (width <= 0 || height == 0 || (bpp != 24 && bpp != 32) || (compression != 0 && compression != 3)) return false;
    // A negative height marks rows stored from the top; the usual positive height means that the
    // bottom row comes first.
    const bool topDown = height < 0;
    UINT h = static_cast<UINT>(topDown ? -height : height), w = static_cast<UINT>(width);
    // Rows are padded to a multiple of four bytes: 5 texels of 24 bits take 15 bytes and occupy
    // 16.
    size_t pitch = ((static_cast<size_t>(w) * bpp / 8) + 3) & ~static_cast<size_t>(3);
    if (offset + pitch * h > b.size()) return false;
    out.width = w;
    out.height = h;
    out.alpha = false;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (UINT y = 0; y < h; ++y) {
        const BYTE* row = &b[offset + pitch * (topDown ? y : h - 1 - y)];
        for (UINT x = 0; x < w; ++x) {
            const BYTE* p = row + x * (bpp / 8);
            BYTE* q = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    return true;
}

// pf points to the pixel format block within the header, beginning with its size field.
// Uncompressed layouts are told apart by bit count and red mask. The variant with alpha needs both
// the alpha flag and a non-zero alpha mask, otherwise the X variant is chosen.
D3DFORMAT ddsFormat(const BYTE* pf) {
    constexpr DWORD kAlphaPixels = 0x1, kAlphaOnly = 0x2, kFourCC = 0x4, kRgb = 0x40, kLuminance = 0x20000;
    DWORD flags = le32(pf + 4), fourCC = le32(pf + 8), bits = le32(pf + 12);
    DWORD r = le32(pf + 16), g = le32(pf + 20), a = le32(pf + 28);
    (void)g;
    // Direct3D uses the four-character code itself as the format value for the DXT formats. Codes
    // nobody knows are passed on here and refused by decodeDds when they have no size.
    if (flags & kFourCC) return static_cast<D3DFORMAT>(fourCC);
    if (flags & kRgb) {
        if (bits == 32 && r == 0x00FF0000) return (flags & kAlphaPixels) && a ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        if (bits == 32 && r == 0x000000FF) return (flags & kAlphaPixels) && a ? D3DFMT_A8B8G8R8 : D3DFMT_X8B8G8R8;
        if (bits == 24) return D3DFMT_R8G8B8;
        if (bits == 16 && r == 0xF800) return D3DFMT_R5G6B5;
        if (bits == 16 && r == 0x7C00) return (flags & kAlphaPixels) && a ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
        if (bits == 16 && r == 0x0F00) return (flags & kAlphaPixels) && a ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
    }
    if (flags & kLuminance) return bits == 16 ? D3DFMT_A8L8 : D3DFMT_L8;
    if ((flags & kAlphaOnly) && bits == 8) return D3DFMT_A8;
    return D3DFMT_UNKNOWN;
}

// Bytes of one slice with tight rows, or 0 for an unknown format. R8G8B8 is calculated directly,
// here and in the other places that read it: 5 by 3 texels take 45 bytes.
UINT levelBytesOf(D3DFORMAT format, UINT w, UINT h) {
    if (format == D3DFMT_R8G8B8) return w * h * 3;
    const FormatInfo* info = findFormat(format);
    if (!info) return 0;
    return platform::d3d9::rowPitch(*info, w) * platform::d3d9::rowCount(*info, h);
}

// Cuts the data behind the 128 header bytes (4 of signature, 124 of header) into one byte vector
// per face and level. A file that ends before the last expected surface is refused, so later code
// may index surfaces by the counts stored here.
bool decodeDds(const std::vector<BYTE>& b, DdsFile& out) {
    if (b.size() < 128 || std::memcmp(b.data(), "DDS ", 4) != 0 || le32(&b[4]) != 124) return false;
    constexpr DWORD kCubeMap = 0x200, kVolume = 0x200000;
    out.height = le32(&b[12]);
    out.width = le32(&b[16]);
    DWORD depth = le32(&b[24]);
    DWORD mips = le32(&b[28]);
    DWORD caps2 = le32(&b[112]);
    out.format = ddsFormat(&b[76]);
    out.cube = (caps2 & kCubeMap) != 0;
    out.volume = (caps2 & kVolume) != 0 && depth > 1;
    out.depth = out.volume ? depth : 1;
    out.levels = std::max<DWORD>(1, mips);
    // Asking for the size of a single texel doubles as the test for a known format. ddsPicture
    // depends on it when it uses the result of findFormat.
    if (out.width == 0 || out.height == 0 || levelBytesOf(out.format, 1, 1) == 0) return false;
    size_t at = 128;
    UINT faces = out.cube ? 6 : 1;
    for (UINT face = 0; face < faces; ++face) {
        for (UINT level = 0; level < out.levels; ++level) {
            UINT w = std::max(1u, out.width >> level), h = std::max(1u, out.height >> level);
            // Volume levels halve in depth as well. A 16 by 16 by 4 volume has 8 by 8 by 2 at
            // level 1, and both slices go into one surface vector.
            UINT d = std::max(1u, out.depth >> level);
            size_t size = static_cast<size_t>(levelBytesOf(out.format, w, h)) * d;
            if (at + size > b.size()) return false;
            out.surfaces.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
    }
    return true;
}

// The format is recognised by the leading bytes and never by the file name. TGA has to be tried
// last, as anything that matches no signature ends up there and is judged by its header fields.
bool decode(const std::vector<BYTE>& bytes, Decoded& out) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0) {
        out.kind = D3DXIFF_DDS;
        out.dds = true;
        return decodeDds(bytes, out.ddsFile);
    }
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) {
        out.kind = D3DXIFF_PNG;
        return decodePng(bytes, out.picture);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        out.kind = D3DXIFF_JPG;
        return decodeJpeg(bytes, out.picture);
    }
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        out.kind = D3DXIFF_BMP;
        return decodeBmp(bytes, out.picture);
    }
    out.kind = D3DXIFF_TGA;   // the one format without a signature
    return decodeTga(bytes, out.picture);
}

// ---- pixel conversion ----

// The R, G, B, A bytes of one texel of a format (compressed formats are decoded elsewhere).
void unpackTexel(D3DFORMAT format, const BYTE* p, BYTE* q) {
    // Scales a value of the given bit width to 0..255 with rounding, so that the largest value
    // reaches 255. For 5 bits, 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
    auto expand = [](DWORD v, int bits) { return static_cast<BYTE>(bits == 0 ? 255 : (v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1)); };
    switch (format) {
        case D3DFMT_A8R8G8B8: q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = p[3]; break;
        case D3DFMT_X8R8G8B8: q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255; break;
        case D3DFMT_R8G8B8: q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255; break;
        case D3DFMT_A8B8G8R8: q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = p[3]; break;
        case D3DFMT_X8B8G8R8: q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255; break;
        case D3DFMT_R5G6B5: {
            WORD v = le16(p);
            q[0] = expand((v >> 11) & 31, 5), q[1] = expand((v >> 5) & 63, 6), q[2] = expand(v & 31, 5), q[3] = 255;
            break;
        }
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: {
            WORD v = le16(p);
            q[0] = expand((v >> 10) & 31, 5), q[1] = expand((v >> 5) & 31, 5), q[2] = expand(v & 31, 5);
            // The X variant has no alpha, so its top bit is ignored and the texel is opaque.
            q[3] = format == D3DFMT_X1R5G5B5 || (v & 0x8000) ? 255 : 0;
            break;
        }
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4: {
            WORD v = le16(p);
            q[0] = expand((v >> 8) & 15, 4), q[1] = expand((v >> 4) & 15, 4), q[2] = expand(v & 15, 4);
            q[3] = format == D3DFMT_X4R4G4B4 ? 255 : expand((v >> 12) & 15, 4);
            break;
        }
        // An alpha-only format has no colour and is read as black.
        case D3DFMT_A8: q[0] = q[1] = q[2] = 0, q[3] = p[0]; break;
        case D3DFMT_L8: q[0] = q[1] = q[2] = p[0], q[3] = 255; break;
        case D3DFMT_A8L8: q[0] = q[1] = q[2] = p[0], q[3] = p[1]; break;
        default: q[0] = q[1] = q[2] = 0, q[3] = 255; break;
    }
}

// The reverse of unpackTexel. Channels are cut to their upper bits without rounding, which still
// restores an unpacked value: 5-bit 16 unpacks to 132, and 132 >> 3 is 16 again. The unused bits
// of the X formats are written as ones. Formats outside the list leave p untouched.
void packTexel(D3DFORMAT format, const BYTE* q, BYTE* p) {
    auto put16 = [&](DWORD v) { p[0] = static_cast<BYTE>(v & 0xFF), p[1] = static_cast<BYTE>(v >> 8); };
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8: p[0] = q[2], p[1] = q[1], p[2] = q[0], p[3] = format == D3DFMT_X8R8G8B8 ? 255 : q[3]; break;
        case D3DFMT_A8B8G8R8:
        case D3DFMT_X8B8G8R8: p[0] = q[0], p[1] = q[1], p[2] = q[2], p[3] = format == D3DFMT_X8B8G8R8 ? 255 : q[3]; break;
        case D3DFMT_R5G6B5: put16(((q[0] >> 3) << 11) | ((q[1] >> 2) << 5) | (q[2] >> 3)); break;
        case D3DFMT_X1R5G5B5: put16(((q[0] >> 3) << 10) | ((q[1] >> 3) << 5) | (q[2] >> 3) | 0x8000); break;
        case D3DFMT_A1R5G5B5:
            put16(((q[0] >> 3) << 10) | ((q[1] >> 3) << 5) | (q[2] >> 3) | (q[3] >= 128 ? 0x8000 : 0));
            break;
        case D3DFMT_A4R4G4B4: put16(((q[3] >> 4) << 12) | ((q[0] >> 4) << 8) | ((q[1] >> 4) << 4) | (q[2] >> 4)); break;
        case D3DFMT_X4R4G4B4: put16((15u << 12) | ((q[0] >> 4) << 8) | ((q[1] >> 4) << 4) | (q[2] >> 4)); break;
        case D3DFMT_A8: p[0] = q[3]; break;
        // The weights add up to 256, so the shift divides by exactly their sum: white stays 255,
        // and any grey keeps its value.
        case D3DFMT_L8: p[0] = static_cast<BYTE>((q[0] * 77 + q[1] * 150 + q[2] * 29) >> 8); break;
        case D3DFMT_A8L8: p[0] = static_cast<BYTE>((q[0] * 77 + q[1] * 150 + q[2] * 29) >> 8), p[1] = q[3]; break;
        default: break;
    }
}

// This list must match the cases of packTexel, because writeLevel does not check the format again.
// R8G8B8 is missing on purpose of the callers' logic: it can be read but is not written.
bool packable(D3DFORMAT format) {
    switch (format) {
        case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8:
        case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5: case D3DFMT_A1R5G5B5: case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4: case D3DFMT_A8: case D3DFMT_L8: case D3DFMT_A8L8: return true;
        default: return false;
    }
}

bool isDxt(D3DFORMAT f) {
    return f == D3DFMT_DXT1 || f == D3DFMT_DXT2 || f == D3DFMT_DXT3 || f == D3DFMT_DXT4 || f == D3DFMT_DXT5;
}

// A whole surface of a format (pitch = rows of that format) to a picture.
bool unpackSurface(D3DFORMAT format, const BYTE* bytes, UINT pitch, UINT w, UINT h, Picture& out) {
    // The caller gets a picture of tight rows whatever the pitch of the source. On an unknown
    // format the function returns false with the picture already sized and zeroed.
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (isDxt(format)) {
        const FormatInfo* info = findFormat(format);
        std::vector<BYTE> blocks;
        UINT rows = platform::d3d9::rowCount(*info, h), rowBytes = platform::d3d9::rowPitch(*info, w);
        // The block decoder takes no pitch, so padding between block rows is removed first. One
        // row here is a row of blocks, which covers four rows of texels.
        for (UINT r = 0; r < rows; ++r) blocks.insert(blocks.end(), bytes + r * pitch, bytes + r * pitch + rowBytes);
        platform::d3d9::decodeCompressed(*info, blocks.data(), w, h, out.rgba);
        out.alpha = format != D3DFMT_DXT1;
        return true;
    }
    UINT texel = format == D3DFMT_R8G8B8 ? 3 : findFormat(format) ? findFormat(format)->bytes : 0;
    if (texel == 0 || (!packable(format) && format != D3DFMT_R8G8B8)) return false;
    for (UINT y = 0; y < h; ++y)
        for (UINT x = 0; x < w; ++x) unpackTexel(format, bytes + y * pitch + x * texel, &out.rgba[(static_cast<size_t>(y) * w + x) * 4]);
    out.alpha = format == D3DFMT_A8R8G8B8 || format == D3DFMT_A8B8G8R8 || format == D3DFMT_A1R5G5B5 ||
                format == D3DFMT_A4R4G4B4 || format == D3DFMT_A8 || format == D3DFMT_A8L8;
    return true;
}

// ---- DXT encoding: end points from the extremes of the block, nearest palette entry per texel ----

WORD to565(const BYTE* c) { return static_cast<WORD>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)); }

// Writes the 8 bytes of a colour block: two 5-6-5 end points, then 16 indices of two bits. Alpha
// is not looked at. Brightness uses the same weights as packTexel and picks the darkest and
// brightest texels as end points.
void encodeColourBlock(const BYTE block[16][4], BYTE* out) {
    int lo = 0, hi = 0, loL = 1 << 30, hiL = -1;
    for (int i = 0; i < 16; ++i) {
        int l = block[i][0] * 77 + block[i][1] * 150 + block[i][2] * 29;
        if (l < loL) loL = l, lo = i;
        if (l > hiL) hiL = l, hi = i;
    }
    WORD c0 = to565(block[hi]), c1 = to565(block[lo]);
    // Brightness order and numeric order can differ. Pure green is brighter than pure red, but
    // 0x07E0 is below 0xF800, so the two are swapped. The indices are chosen afterwards from the
    // finished palette, so the swap does not disturb them.
    if (c0 < c1) std::swap(c0, c1);
    // c0 > c1 keeps the four-colour mode.
    if (c0 == c1 && c0 > 0) --c1;
    // Reached with equal values just when both are 0, where c1 cannot go lower. A black block gets
    // the end points 1 and 0, and its texels pick the exact black of c1.
    if (c0 == c1) ++c0;
    BYTE ends[4] = {static_cast<BYTE>(c0), static_cast<BYTE>(c0 >> 8), static_cast<BYTE>(c1), static_cast<BYTE>(c1 >> 8)};
    std::memcpy(out, ends, 4);
    BYTE colours[4][3];
    for (int k = 0; k < 4; ++k) {
        // Each palette colour is found by decoding a 1 by 1 block whose first index is k. The
        // encoder thus compares with the very colours the decoder will produce, rounding included.
        BYTE one[8] = {ends[0], ends[1], ends[2], ends[3], static_cast<BYTE>(k), 0, 0, 0};
        std::vector<BYTE> texel;
        platform::d3d9::decodeCompressed(*findFormat(D3DFMT_DXT1), one, 1, 1, texel);
        std::memcpy(colours[k], texel.data(), 3);
    }
    DWORD indices = 0;
    for (int i = 0; i < 16; ++i) {
        int best = 0, bestD = 1 << 30;
        for (int k = 0; k < 4; ++k) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += (block[i][c] - colours[k][c]) * (block[i][c] - colours[k][c]);
            if (d < bestD) bestD = d, best = k;
        }
        // Texel i takes bits 2 * i and up, so texel 0 is in the lowest bits of the first index
        // byte.
        indices |= static_cast<DWORD>(best) << (2 * i);
    }
    for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<BYTE>(indices >> (8 * k));
}

void encodeDxt(D3DFORMAT format, const Picture& picture, std::vector<BYTE>& out) {
    const FormatInfo& info = *findFormat(format);
    // Sizes are rounded up to whole blocks: a width of 5 gives (5 + 3) / 4 = 2 blocks.
    UINT bw = std::max(1u, (picture.width + 3) / 4), bh = std::max(1u, (picture.height + 3) / 4);
    out.assign(static_cast<size_t>(bw) * bh * info.bytes, 0);
    for (UINT by = 0; by < bh; ++by) {
        for (UINT bx = 0; bx < bw; ++bx) {
            BYTE block[16][4];
            for (int i = 0; i < 16; ++i) {
                // Blocks that reach over the right or bottom edge repeat the last column or row,
                // so the filler adds no foreign colours to the end point search.
                UINT x = std::min(bx * 4 + i % 4, picture.width - 1), y = std::min(by * 4 + i / 4, picture.height - 1);
                std::memcpy(block[i], &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4], 4);
            }
            BYTE* dst = &out[(static_cast<size_t>(by) * bw + bx) * info.bytes];
            if (format == D3DFMT_DXT1) {
                encodeColourBlock(block, dst);
                continue;
            }
            if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3) {
                // Four bits of alpha per texel, two texels to a byte with the first in the low
                // half. Alphas 255 and 128 give 0x8F.
                for (int i = 0; i < 16; i += 2) dst[i / 2] = static_cast<BYTE>((block[i][3] >> 4) | ((block[i + 1][3] >> 4) << 4));
            } else {
                BYTE a0 = 0, a1 = 255;
                for (auto& t : block) a0 = std::max(a0, t[3]), a1 = std::min(a1, t[3]);
                // Alpha end points must differ, with a0 the larger, to select the palette of eight
                // steps used below. A block with alpha 200 throughout gets 200 and 199, a fully
                // transparent one 1 and 0; the exact value stays available in both.
                if (a0 == a1) a1 = a0 > 0 ? static_cast<BYTE>(a0 - 1) : 0, a0 = std::max<BYTE>(a0, 1);
                dst[0] = a0;
                dst[1] = a1;
                std::uint64_t bits = 0;
                for (int i = 0; i < 16; ++i) {
                    int best = 0, bestD = 1 << 30;
                    for (int k = 0; k < 8; ++k) {
                        // Entries 0 and 1 are the end points, and 2 to 7 lie between them in
                        // sevenths. For 255 and 0, entry 2 is 6 * 255 / 7 = 218.
                        int v = k == 0 ? a0 : k == 1 ? a1 : ((8 - k) * a0 + (k - 1) * a1) / 7;
                        int d = std::abs(v - block[i][3]);
                        if (d < bestD) bestD = d, best = k;
                    }
                    bits |= static_cast<std::uint64_t>(best) << (3 * i);
                }
                // Sixteen indices of three bits fill 48 bits, stored low byte first behind the two
                // end points. The colour block follows at byte 8.
                for (int k = 0; k < 6; ++k) dst[2 + k] = static_cast<BYTE>(bits >> (8 * k));
            }
            encodeColourBlock(block, dst + 8);
        }
    }
}

// ---- resizing ----

Picture resized(const Picture& in, UINT w, UINT h, bool point) {
    if (in.width == w && in.height == h) return in;
    Picture out;
    out.width = w;
    out.height = h;
    out.alpha = in.alpha;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (UINT y = 0; y < h; ++y) {
        for (UINT x = 0; x < w; ++x) {
            BYTE* q = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (point) {
                // Samples at the centre of the destination texel. From 4 to 2 texels, x = 0 reads
                // 0.5 * 4 / 2 = 1 and x = 1 reads 3.
                UINT sx = std::min(in.width - 1, static_cast<UINT>((x + 0.5) * in.width / w));
                UINT sy = std::min(in.height - 1, static_cast<UINT>((y + 0.5) * in.height / h));
                std::memcpy(q, &in.rgba[(static_cast<size_t>(sy) * in.width + sx) * 4], 4);
                continue;
            }
            // The average of the source texels that the destination texel covers.
            UINT x0 = x * in.width / w, x1 = std::max(x0 + 1, (x + 1) * in.width / w);
            // Neighbouring ranges meet without overlap: from 5 to 2 texels they are 0..1 and 2..4.
            // When enlarging, a range would be empty, so it is widened to one texel and the
            // picture is repeated instead of blended.
            UINT y0 = y * in.height / h, y1 = std::max(y0 + 1, (y + 1) * in.height / h);
            x1 = std::min(x1, in.width);
            y1 = std::min(y1, in.height);
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (UINT sy = y0; sy < y1; ++sy)
                for (UINT sx = x0; sx < x1; ++sx, ++n)
                    for (int c = 0; c < 4; ++c) sum[c] += in.rgba[(static_cast<size_t>(sy) * in.width + sx) * 4 + c];
            // Adding half the count rounds to nearest. The four channels are averaged
            // independently, alpha included.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<BYTE>((sum[c] + n / 2) / std::max(n, 1u));
        }
    }
    return out;
}

void applyColourKey(Picture& picture, D3DCOLOR key) {
    // A key of 0 turns the feature off, as in D3DX. Opaque black is therefore written as
    // 0xFF000000.
    if (key == 0) return;
    // The key comes as A, R, G, B from the top byte and is reordered to match the picture. Alpha
    // takes part in the comparison, so 0xFFFF00FF matches opaque magenta but not a
    // half-transparent one.
    BYTE k[4] = {static_cast<BYTE>(key >> 16), static_cast<BYTE>(key >> 8), static_cast<BYTE>(key), static_cast<BYTE>(key >> 24)};
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        if (std::memcmp(&picture.rgba[i], k, 4) == 0) std::memset(&picture.rgba[i], 0, 4);
    // Set even when no texel matched, so that chooseFormat picks a format with alpha whenever a
    // key is given.
    picture.alpha = true;
}

// Counts halvings of the largest side down to 1, plus the top level. A 256 by 64 picture has 9
// levels; a side of 5 goes 5, 2, 1 and has 3.
UINT chainLength(UINT w, UINT h, UINT d = 1) {
    UINT size = std::max({w, h, d}), n = 1;
    while (size > 1) size /= 2, ++n;
    return n;
}

// All special values mean the file's own size. Nothing is rounded to a power of two, so a file 100
// texels wide stays at 100 unless another size is asked for.
UINT sizeFrom(UINT asked, UINT file) {
    return (asked == 0 || asked == D3DX_DEFAULT || asked == D3DX_DEFAULT_NONPOW2 || asked == D3DX_FROM_FILE) ? file : asked;
}

// Writes a picture into a locked level of a format.
void writeLevel(D3DFORMAT format, const Picture& picture, BYTE* bits, UINT pitch) {
    // The format must be a DXT format or one that packable accepts, and the picture must have the
    // size of the locked level. Rows are placed by the pitch of the lock, which may be larger than
    // the row itself.
    if (isDxt(format)) {
        std::vector<BYTE> blocks;
        encodeDxt(format, picture, blocks);
        const FormatInfo& info = *findFormat(format);
        UINT rows = platform::d3d9::rowCount(info, picture.height), rowBytes = platform::d3d9::rowPitch(info, picture.width);
        for (UINT r = 0; r < rows; ++r) std::memcpy(bits + r * pitch, &blocks[r * rowBytes], rowBytes);
        return;
    }
    UINT texel = findFormat(format)->bytes;
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x)
            packTexel(format, &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4], bits + y * pitch + x * texel);
}

D3DFORMAT chooseFormat(D3DFORMAT asked, const Picture& picture) {
    // Without a request the choice follows the picture's alpha flag, so colour keys have to be
    // applied before this is called.
    if (asked == D3DFMT_UNKNOWN || asked == D3DFMT_FROM_FILE) return picture.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    if (packable(asked) || isDxt(asked)) return asked;
    return D3DFMT_A8R8G8B8;   // a format we cannot convert into
}

// The level pictures of a chain, level 0 first.
std::vector<Picture> chainOf(const Picture& top, UINT levels, bool point) {
    // Each level is made from the one before it, not from the top, and sides stop at 1: 5 by 3
    // becomes 2 by 1, then 1 by 1. At least one picture is returned, even for 0 levels.
    std::vector<Picture> chain{top};
    for (UINT l = 1; l < levels; ++l)
        chain.push_back(resized(chain.back(), std::max(1u, chain.back().width / 2), std::max(1u, chain.back().height / 2), point));
    return chain;
}

void fillInfo(D3DXIMAGE_INFO* info, const Decoded& decoded) {
    // The information is optional for the texture functions, so null is accepted here once for all
    // of them.
    if (!info) return;
    if (decoded.dds) {
        const DdsFile& f = decoded.ddsFile;
        *info = {f.width, f.height, f.depth, f.levels, f.format,
                 f.cube ? D3DRTYPE_CUBETEXTURE : f.volume ? D3DRTYPE_VOLUMETEXTURE : D3DRTYPE_TEXTURE, D3DXIFF_DDS};
    } else {
        const Picture& p = decoded.picture;
        *info = {p.width, p.height, 1, 1, p.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE, decoded.kind};
    }
}

// A surface of a DDS file as a picture.
bool ddsPicture(const DdsFile& f, UINT index, UINT level, Picture& out) {
    // index selects the surface and level its size, so the two have to belong together. For a cube
    // map, index also includes the face.
    UINT w = std::max(1u, f.width >> level), h = std::max(1u, f.height >> level);
    D3DFORMAT format = f.format;
    UINT pitch = format == D3DFMT_R8G8B8 ? w * 3 : platform::d3d9::rowPitch(*findFormat(format), w);
    return unpackSurface(format, f.surfaces[index].data(), pitch, w, h, out);
}

// Reads any surface (lockable, or one on the device) into a picture.
bool readSurface(IDirect3DSurface9* surface, Picture& out) {
    D3DSURFACE_DESC desc{};
    if (!surface || FAILED(surface->GetDesc(&desc))) return false;
    D3DLOCKED_RECT locked{};
    // Locking is tried first, as it needs no conversion by the device. A surface that refuses the
    // lock is read through the device below, which works for colour formats and delivers A8R8G8B8.
    if (SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        bool ok = unpackSurface(desc.Format, static_cast<const BYTE*>(locked.pBits), static_cast<UINT>(locked.Pitch),
                                desc.Width, desc.Height, out);
        surface->UnlockRect();
        return ok;
    }
    // The cast expects a surface of this Direct3D implementation; one from elsewhere has no such
    // type behind it.
    auto* impl = static_cast<platform::d3d9::SurfaceImpl*>(surface);
    if (!impl->device() || impl->info().kind != platform::d3d9::FormatKind::Colour) return false;
    std::vector<BYTE> bytes(static_cast<size_t>(desc.Width) * desc.Height * 4);
    if (!impl->device()->readSurface(impl, *findFormat(D3DFMT_A8R8G8B8), bytes.data(), desc.Width * 4)) return false;
    return unpackSurface(D3DFMT_A8R8G8B8, bytes.data(), desc.Width * 4, desc.Width, desc.Height, out);
}

Picture cropped(const Picture& in, const RECT* rect) {
    if (!rect) return in;
    Picture out;
    // Negative edges are raised to 0 before the conversion to unsigned, where -1 would turn into a
    // huge number. The right and bottom edges are exclusive and limited to the picture.
    UINT x0 = static_cast<UINT>(std::max<LONG>(0, rect->left)), y0 = static_cast<UINT>(std::max<LONG>(0, rect->top));
    UINT x1 = std::min<UINT>(in.width, static_cast<UINT>(std::max<LONG>(0, rect->right)));
    UINT y1 = std::min<UINT>(in.height, static_cast<UINT>(std::max<LONG>(0, rect->bottom)));
    out.width = x1 > x0 ? x1 - x0 : 0;
    out.height = y1 > y0 ? y1 - y0 : 0;
    out.alpha = in.alpha;
    for (UINT y = y0; y < y1; ++y)
        out.rgba.insert(out.rgba.end(), in.rgba.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * in.width + x0) * 4),
                        in.rgba.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * in.width + x1) * 4));
    return out;
}

// ---- encoders ----

bool writeBytes(LPCSTR path, const std::vector<BYTE>& bytes) {
    FILE* file = platform::openFile(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered data may reach the disk as late as fclose, so its result counts as well. It stands
    // first in the condition so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && ok;
}

void put32(std::vector<BYTE>& b, DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void put16(std::vector<BYTE>& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

// Writes a 54-byte header and 24-bit rows from the bottom up, each padded to four bytes. Alpha is
// lost. The field order is fixed by the format, so the put calls must not be rearranged.
std::vector<BYTE> encodeBmp(const Picture& p) {
    UINT pitch = (p.width * 3 + 3) & ~3u;
    std::vector<BYTE> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + pitch * p.height);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, p.width);
    put32(b, p.height);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, pitch * p.height);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // Counts down with an unsigned index: the test happens before the decrement, so the body still
    // sees row 0 and the loop ends without wrapping inside it.
    for (UINT y = p.height; y-- > 0;) {
        for (UINT x = 0; x < p.width; ++x) {
            const BYTE* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            b.push_back(q[2]);
            b.push_back(q[1]);
            b.push_back(q[0]);
        }
        for (UINT pad = p.width * 3; pad < pitch; ++pad) b.push_back(0);
    }
    return b;
}

bool encodePng(const Picture& p, std::vector<BYTE>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = p.width;
    image.height = p.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and just reports the size needed; the second one writes into
    // the resized vector.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, p.rgba.data(), 0, nullptr)) return false;
    out.resize(size);
    return png_image_write_to_memory(&image, out.data(), &size, 0, p.rgba.data(), 0, nullptr) != 0;
}

bool encodeJpeg(const Picture& p, std::vector<BYTE>& out) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<BYTE> row(static_cast<size_t>(p.width) * 3);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = p.width;
    info.image_height = p.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality is fixed at 90. It has to follow jpeg_set_defaults, which would otherwise replace it
    // with the library's default tables.
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        for (UINT x = 0; x < p.width; ++x)
            std::memcpy(&row[x * 3], &p.rgba[(static_cast<size_t>(info.next_scanline) * p.width + x) * 4], 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the remaining data and sets buffer and size to their final values, so the copy must
    // come after it. jpeg_mem_dest allocates the buffer with malloc, and destroying the compressor
    // does not free it.
    jpeg_finish_compress(&info);
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

// Produces a single uncompressed A8R8G8B8 surface behind a header of 128 bytes. decodeDds reads it
// back as the same format: flags 0x41 combine its RGB and alpha bits, and the red mask is the one
// ddsFormat looks for.
std::vector<BYTE> encodeDds(const Picture& p) {
    std::vector<BYTE> b = {'D', 'D', 'S', ' '};
    constexpr DWORD kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
    put32(b, 124);
    put32(b, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    put32(b, p.height);
    put32(b, p.width);
    put32(b, p.width * 4);
    put32(b, 0);
    put32(b, 1);
    // These eleven reserved fields bring the pixel format block to byte 76, where decodeDds
    // expects it.
    for (int i = 0; i < 11; ++i) put32(b, 0);
    put32(b, 32);
    put32(b, 0x41);   // RGB with alpha
    put32(b, 0);
    put32(b, 32);
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    put32(b, 0xFF000000);
    put32(b, 0x1000);   // a texture
    for (int i = 0; i < 4; ++i) put32(b, 0);
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        // Texels are stored as B, G, R, A, which is A8R8G8B8 read as a little-endian DWORD.
        b.push_back(p.rgba[i + 2]);
        b.push_back(p.rgba[i + 1]);
        b.push_back(p.rgba[i]);
        b.push_back(p.rgba[i + 3]);
    }
    return b;
}

HRESULT savePicture(LPCSTR file, D3DXIMAGE_FILEFORMAT format, const Picture& picture) {
    // Refuses a picture without texels, for which the encoders have no valid output. Unsupported
    // file kinds also return D3DERR_INVALIDCALL, while encoding and writing errors give E_FAIL.
    if (picture.width == 0 || picture.height == 0) return D3DERR_INVALIDCALL;
    std::vector<BYTE> bytes;
    switch (format) {
        case D3DXIFF_BMP:
        case D3DXIFF_DIB: bytes = encodeBmp(picture); break;
        case D3DXIFF_PNG:
            if (!encodePng(picture, bytes)) return E_FAIL;
            break;
        case D3DXIFF_JPG:
            if (!encodeJpeg(picture, bytes)) return E_FAIL;
            break;
        case D3DXIFF_DDS: bytes = encodeDds(picture); break;
        default: return D3DERR_INVALIDCALL;
    }
    return writeBytes(file, bytes) ? D3D_OK : E_FAIL;
}

// The texture must have at least as many levels as the chain, with matching sizes. On a failed
// lock it stops, and the caller releases the texture.
HRESULT fillTexture(IDirect3DTexture9* texture, D3DFORMAT format, const std::vector<Picture>& chain) {
    for (UINT l = 0; l < chain.size(); ++l) {
        D3DLOCKED_RECT locked{};
        HRESULT hr = texture->LockRect(l, &locked, nullptr, 0);
        if (FAILED(hr)) return hr;
        writeLevel(format, chain[l], static_cast<BYTE*>(locked.pBits), static_cast<UINT>(locked.Pitch));
        texture->UnlockRect(l);
    }
    return D3D_OK;
}

// Copies a DDS surface as it stands into a locked level.
void copyRaw(const std::vector<BYTE>& surface, D3DFORMAT format, UINT w, UINT h, BYTE* bits, UINT pitch) {
    // The source rows are tight and the target rows lie pitch bytes apart. For compressed formats
    // a row is a row of blocks, so an 8 by 8 level takes two copies.
    const FormatInfo& info = *findFormat(format);
    UINT rows = platform::d3d9::rowCount(info, h), rowBytes = platform::d3d9::rowPitch(info, w);
    for (UINT r = 0; r < rows; ++r) std::memcpy(bits + r * pitch, &surface[r * rowBytes], rowBytes);
}

// Shared by the file and memory variants. A DDS file that needs no change is copied level by
// level; everything else is decoded to a picture, keyed, resized, converted and given a new mip
// chain, in that order.
HRESULT createTexture(IDirect3DDevice9* device, const std::vector<BYTE>& bytes, UINT width, UINT height, UINT mipLevels,
                      DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter, D3DCOLOR colourKey,
                      D3DXIMAGE_INFO* sourceInfo, IDirect3DTexture9** texture) {
    if (!device || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    Decoded decoded;
    if (!decode(bytes, decoded)) return D3DXERR_INVALIDDATA;
    // Filled in before anything is converted, so the caller learns the size and format of the file
    // and not those of the texture.
    fillInfo(sourceInfo, decoded);
    const bool point = filter == D3DX_FILTER_POINT || filter == D3DX_FILTER_NONE;
    if (decoded.dds) {
        const DdsFile& f = decoded.ddsFile;
        UINT w = sizeFrom(width, f.width), h = sizeFrom(height, f.height);
        bool keepFormat = format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE || format == f.format;
        // Copying as it stands requires the same format and size, no colour key and support by the
        // device. It keeps the file's own mip levels and spares compressed data a second lossy
        // encoding.
        bool raw = keepFormat && w == f.width && h == f.height && colourKey == 0 && findFormat(f.format) &&
                   platform::d3d9::formatSupported(0, D3DRTYPE_TEXTURE, f.format);
        if (raw) {
            // Levels are limited to those in the file, since none are generated on this path:
            // asking for 10 with 4 stored gives 4.
            UINT levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels == D3DX_FROM_FILE) ? f.levels
                                                                                                       : std::min(mipLevels, f.levels);
            HRESULT hr = device->CreateTexture(w, h, levels, usage, f.format, pool, texture, nullptr);
            if (FAILED(hr)) return hr;
            for (UINT l = 0; l < levels; ++l) {
                D3DLOCKED_RECT locked{};
                if (FAILED((*texture)->LockRect(l, &locked, nullptr, 0))) continue;
                // With surfaces ordered by face and then level, index l is level l of the first
                // face, also when the file is a cube map.
                copyRaw(f.surfaces[l], f.format, std::max(1u, w >> l), std::max(1u, h >> l), static_cast<BYTE*>(locked.pBits),
                        static_cast<UINT>(locked.Pitch));
                (*texture)->UnlockRect(l);
            }
            return D3D_OK;
        }
        Picture top;
        // The conversion starts from the top level alone. Smaller levels in the file are dropped
        // and made again from it.
        if (!ddsPicture(f, 0, 0, top)) return D3DXERR_INVALIDDATA;
        decoded.dds = false;
        decoded.picture = top;
    }
    Picture picture = decoded.picture;
    // The key is compared before resizing, because averaging would mix key texels with their
    // neighbours and they would no longer match.
    applyColourKey(picture, colourKey);
    UINT w = sizeFrom(width, picture.width), h = sizeFrom(height, picture.height);
    picture = resized(picture, w, h, point);
    D3DFORMAT chosen = chooseFormat(format, picture);
    // A format the device cannot use is replaced before creation. The level data is then written
    // in that same format, so the texture and its contents agree.
    if (!platform::d3d9::formatSupported(0, D3DRTYPE_TEXTURE, chosen)) chosen = D3DFMT_A8R8G8B8;
    UINT chain = chainLength(w, h);
    // D3DX_FROM_FILE gives a single level here, as the picture is treated as having just one.
    // Requests above the full chain are cut: 20 levels for 256 by 256 become 9.
    UINT levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT) ? chain : mipLevels == D3DX_FROM_FILE ? 1 : std::min(mipLevels, chain);
    HRESULT hr = device->CreateTexture(w, h, levels, usage, chosen, pool, texture, nullptr);
    if (FAILED(hr)) return hr;
    hr = fillTexture(*texture, chosen, chainOf(picture, levels, point));
    if (FAILED(hr)) {
        (*texture)->Release();
        *texture = nullptr;
    }
    return hr;
}

}  // namespace

// Lets other parts of the program build the same DDS bytes from plain pixels. rgba must hold width
// * height * 4 bytes, as the header takes the size from the arguments and the data from the
// vector.
std::vector<std::uint8_t> platform::d3d9::ddsFileBytes(std::uint32_t width, std::uint32_t height,
                                                        const std::vector<std::uint8_t>& rgba) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba = rgba;
    p.alpha = true;
    return encodeDds(p);
}

HRESULT D3DXGetImageInfoFromFileInMemory(LPCVOID data, UINT size, D3DXIMAGE_INFO* info) {
    if (!data || size == 0 || !info) return D3DERR_INVALIDCALL;
    // The decoders work on a vector, so the caller's memory is copied. The whole picture is
    // decoded to get its information, which means that damaged pixel data is reported as well.
    std::vector<BYTE> bytes(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    Decoded decoded;
    if (!decode(bytes, decoded)) return D3DXERR_INVALIDDATA;
    fillInfo(info, decoded);
    return D3D_OK;
}

HRESULT D3DXGetImageInfoFromFileA(LPCSTR file, D3DXIMAGE_INFO* info) {
    std::vector<BYTE> bytes;
    if (!info) return D3DERR_INVALIDCALL;
    // A file that cannot be read gives D3DERR_NOTFOUND; one that can be read but not decoded gives
    // D3DXERR_INVALIDDATA from the call below.
    if (!readFile(file, bytes)) return D3DERR_NOTFOUND;
    return D3DXGetImageInfoFromFileInMemory(bytes.data(), static_cast<UINT>(bytes.size()), info);
}

// The unnamed parameters, mip filter and palette, are ignored. The mip chain uses the same filter
// as the resizing.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD, D3DCOLOR colourKey, D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY*,
                                            IDirect3DTexture9** texture) {
    if (!data || size == 0) return D3DERR_INVALIDCALL;
    std::vector<BYTE> bytes(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    return createTexture(device, bytes, width, height, mipLevels, usage, format, pool, filter, colourKey, sourceInfo, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR file, UINT width, UINT height, UINT mipLevels,
                                     DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter, DWORD, D3DCOLOR colourKey,
                                     D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY*, IDirect3DTexture9** texture) {
    // createTexture clears the result too, but is not reached when the file cannot be read.
    if (texture) *texture = nullptr;
    std::vector<BYTE> bytes;
    if (!readFile(file, bytes)) return D3DERR_NOTFOUND;
    return createTexture(device, bytes, width, height, mipLevels, usage, format, pool, filter, colourKey, sourceInfo, texture);
}

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, LPCSTR file, IDirect3DTexture9** texture) {
    // D3DX_DEFAULT as the level count gives a full mip chain for pictures and the stored levels
    // for a DDS file copied as it stands. As a filter it selects averaging.
    return D3DXCreateTextureFromFileExA(device, file, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                        D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}

HRESULT D3DXCreateCubeTextureFromFileExA(IDirect3DDevice9* device, LPCSTR file, UINT, UINT mipLevels, DWORD usage,
                                         D3DFORMAT format, D3DPOOL pool, DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO* sourceInfo,
                                         PALETTEENTRY*, IDirect3DCubeTexture9** texture) {
    if (!device || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    std::vector<BYTE> bytes;
    if (!readFile(file, bytes)) return D3DERR_NOTFOUND;
    Decoded decoded;
    // Only a DDS file can describe six faces, so other pictures are refused and not spread over
    // the cube.
    if (!decode(bytes, decoded) || !decoded.dds || !decoded.ddsFile.cube) return D3DXERR_INVALIDDATA;
    fillInfo(sourceInfo, decoded);
    const DdsFile& f = decoded.ddsFile;
    bool raw = (format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE || format == f.format) && findFormat(f.format);
    // A request for another format converts to A8R8G8B8, whatever format was asked for. The edge
    // length comes from the file; the size argument is unnamed and ignored.
    D3DFORMAT chosen = raw ? f.format : D3DFMT_A8R8G8B8;
    UINT levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels == D3DX_FROM_FILE) ? f.levels : std::min(mipLevels, f.levels);
    HRESULT hr = device->CreateCubeTexture(f.width, levels, usage, chosen, pool, texture, nullptr);
    if (FAILED(hr)) return hr;
    for (UINT face = 0; face < 6; ++face) {
        for (UINT l = 0; l < levels; ++l) {
            D3DLOCKED_RECT locked{};
            auto cubeFace = static_cast<D3DCUBEMAP_FACES>(face);
            if (FAILED((*texture)->LockRect(cubeFace, l, &locked, nullptr, 0))) continue;
            UINT side = std::max(1u, f.width >> l);
            if (raw) {
                // The step between faces is the number of levels in the file, not in the texture.
                // With 9 stored and 4 requested, face 2 level 1 is surface 2 * 9 + 1 = 19.
                copyRaw(f.surfaces[face * f.levels + l], f.format, side, side, static_cast<BYTE*>(locked.pBits),
                        static_cast<UINT>(locked.Pitch));
            } else {
                Picture picture;
                if (ddsPicture(f, face * f.levels + l, l, picture))
                    writeLevel(chosen, picture, static_cast<BYTE*>(locked.pBits), static_cast<UINT>(locked.Pitch));
            }
            (*texture)->UnlockRect(cubeFace, l);
        }
    }
    return D3D_OK;
}

HRESULT D3DXCreateVolumeTextureFromFileExA(IDirect3DDevice9* device, LPCSTR file, UINT, UINT, UINT, UINT mipLevels,
                                           DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD, DWORD, D3DCOLOR,
                                           D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY*, IDirect3DVolumeTexture9** texture) {
    if (!device || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    std::vector<BYTE> bytes;
    if (!readFile(file, bytes)) return D3DERR_NOTFOUND;
    Decoded decoded;
    if (!decode(bytes, decoded)) return D3DXERR_INVALIDDATA;
    fillInfo(sourceInfo, decoded);
    // A true volume is loaded in its stored format with its own levels, and the requested format
    // is not consulted. volume implies a depth above 1, so a DDS file with a single slice takes
    // the path below.
    if (decoded.dds && decoded.ddsFile.volume && findFormat(decoded.ddsFile.format)) {
        const DdsFile& f = decoded.ddsFile;
        UINT levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels == D3DX_FROM_FILE) ? f.levels : std::min(mipLevels, f.levels);
        HRESULT hr = device->CreateVolumeTexture(f.width, f.height, f.depth, levels, usage, f.format, pool, texture, nullptr);
        if (FAILED(hr)) return hr;
        for (UINT l = 0; l < levels; ++l) {
            D3DLOCKED_BOX locked{};
            if (FAILED((*texture)->LockBox(l, &locked, nullptr, 0))) continue;
            std::memcpy(locked.pBits, f.surfaces[l].data(), f.surfaces[l].size());
            (*texture)->UnlockBox(l);
        }
        return D3D_OK;
    }
    // A flat picture becomes a volume of depth 1 with one level. Of a DDS file, the first surface
    // is used.
    Picture picture;
    if (decoded.dds) {
        if (!ddsPicture(decoded.ddsFile, 0, 0, picture)) return D3DXERR_INVALIDDATA;
    } else {
        picture = decoded.picture;
    }
    D3DFORMAT chosen = chooseFormat(format, picture);
    // writeLevel fills one slice of plain texels here, so compressed choices are replaced by
    // A8R8G8B8.
    if (isDxt(chosen)) chosen = D3DFMT_A8R8G8B8;
    HRESULT hr = device->CreateVolumeTexture(picture.width, picture.height, 1, 1, usage, chosen, pool, texture, nullptr);
    if (FAILED(hr)) return hr;
    D3DLOCKED_BOX locked{};
    if (SUCCEEDED((*texture)->LockBox(0, &locked, nullptr, 0))) {
        writeLevel(chosen, picture, static_cast<BYTE*>(locked.pBits), static_cast<UINT>(locked.RowPitch));
        (*texture)->UnlockBox(0);
    }
    return D3D_OK;
}

HRESULT D3DXSaveSurfaceToFileA(LPCSTR file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface, const PALETTEENTRY*,
                               const RECT* rect) {
    if (!file || !surface) return D3DERR_INVALIDCALL;
    Picture picture;
    // The surface is read completely before the rectangle is applied, and a null rectangle keeps
    // the whole picture.
    if (!readSurface(surface, picture)) return D3DERR_INVALIDCALL;
    return savePicture(file, format, cropped(picture, rect));
}

HRESULT D3DXSaveTextureToFileA(LPCSTR file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const PALETTEENTRY* palette) {
    // The type check makes the cast to IDirect3DTexture9 below valid; cube and volume textures are
    // refused.
    if (!texture || texture->GetType() != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
    IDirect3DSurface9* level = nullptr;
    HRESULT hr = static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, &level);
    if (FAILED(hr)) return hr;
    hr = D3DXSaveSurfaceToFileA(file, format, level, palette, nullptr);
    // GetSurfaceLevel returned a reference, which is given back whether or not saving worked.
    level->Release();
    return hr;
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dest, const PALETTEENTRY*, const RECT* destRect,
                                   IDirect3DSurface9* source, const PALETTEENTRY*, const RECT* sourceRect, DWORD filter,
                                   D3DCOLOR colourKey) {
    if (!dest || !source) return D3DERR_INVALIDCALL;
    Picture picture;
    // The picture is a copy, and the source is unlocked again before the destination is locked.
    // Both arguments may therefore be the same surface.
    if (!readSurface(source, picture)) return D3DERR_INVALIDCALL;
    picture = cropped(picture, sourceRect);
    applyColourKey(picture, colourKey);
    D3DSURFACE_DESC desc{};
    dest->GetDesc(&desc);
    // The format has to pass this test because the destination is both unpacked and written again.
    // It also comes before the lock, so this early return leaves nothing to unlock.
    if (!packable(desc.Format) && !isDxt(desc.Format)) return D3DERR_INVALIDCALL;
    // Whole surfaces, or whole blocks for compressed ones: the area written is read, merged, written.
    Picture target;
    D3DLOCKED_RECT locked{};
    HRESULT hr = dest->LockRect(&locked, nullptr, 0);
    if (FAILED(hr)) return hr;
    // The present contents are needed in full, since the whole surface is written back below and
    // texels outside the area must survive.
    unpackSurface(desc.Format, static_cast<const BYTE*>(locked.pBits), static_cast<UINT>(locked.Pitch), desc.Width,
                  desc.Height, target);
    RECT area = destRect ? *destRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    // The rectangle is first limited to the surface, and the source is then scaled to what
    // remains. Without the limits the row copies would leave target.rgba.
    area.left = std::max<LONG>(0, area.left);
    area.top = std::max<LONG>(0, area.top);
    area.right = std::min<LONG>(static_cast<LONG>(desc.Width), area.right);
    area.bottom = std::min<LONG>(static_cast<LONG>(desc.Height), area.bottom);
    // An area or source without texels skips the write, leaves the surface as it was and still
    // returns D3D_OK.
    if (area.right > area.left && area.bottom > area.top && picture.width > 0 && picture.height > 0) {
        Picture scaled = resized(picture, static_cast<UINT>(area.right - area.left), static_cast<UINT>(area.bottom - area.top),
                                 filter == D3DX_FILTER_POINT || filter == D3DX_FILTER_NONE);
        for (UINT y = 0; y < scaled.height; ++y)
            std::memcpy(&target.rgba[((static_cast<size_t>(area.top) + y) * desc.Width + static_cast<size_t>(area.left)) * 4],
                        &scaled.rgba[static_cast<size_t>(y) * scaled.width * 4], static_cast<size_t>(scaled.width) * 4);
        // Writes all of the merged picture, not just the area. For plain formats the other texels
        // keep their channel values, while compressed surfaces have each of their blocks encoded
        // anew.
        writeLevel(desc.Format, target, static_cast<BYTE*>(locked.pBits), static_cast<UINT>(locked.Pitch));
    }
    dest->UnlockRect();
    return D3D_OK;
}
