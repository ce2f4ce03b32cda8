// The texture and surface formats of the Direct3D 9 layer, with the GL formats whose bytes are
// exactly the Direct3D layouts; block decoding of DXT1 to DXT5; flexible vertex formats.
#include <algorithm>
#include <cstring>

#include "platform/d3d9/d3d9_internal.h"

namespace platform::d3d9 {

namespace {

// Each swizzle lists the sources for red, green, blue and alpha in that order, so a format can
// keep its bytes as stored and still read back with the channels Direct3D expects.
constexpr std::array<GLint, 4> kRGBA{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
// For the X formats: the padding bits are still uploaded as alpha, and GL_ONE keeps whatever they
// hold from showing up as transparency.
constexpr std::array<GLint, 4> kRGB1{GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
// A8 is stored in a red-only texture, so red is routed to alpha and a texel reads as (0, 0, 0, a).
constexpr std::array<GLint, 4> kAlphaOnly{GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
constexpr std::array<GLint, 4> kLuminance{GL_RED, GL_RED, GL_RED, GL_ONE};
constexpr std::array<GLint, 4> kLuminanceAlpha{GL_RED, GL_RED, GL_RED, GL_GREEN};
// Channels a float or 16-bit format doesn't store read as 1, not as GL's default 0 for green and
// blue.
constexpr std::array<GLint, 4> kR111{GL_RED, GL_ONE, GL_ONE, GL_ONE};
constexpr std::array<GLint, 4> kRG11{GL_RED, GL_GREEN, GL_ONE, GL_ONE};

using K = FormatKind;

// R8G8B8 (24-bit) is left out on purpose: the device reports it unsupported, so callers choose
// X8R8G8B8 instead.
const FormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, 4, false, K::Colour, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kRGBA, true, true},
    {D3DFMT_X8R8G8B8, 4, false, K::Colour, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kRGB1, true, true},
    {D3DFMT_R5G6B5, 2, false, K::Colour, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kRGB1, true, true},
    {D3DFMT_X1R5G5B5, 2, false, K::Colour, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kRGB1, true, true},
    {D3DFMT_A1R5G5B5, 2, false, K::Colour, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kRGBA, true, true},
    {D3DFMT_A4R4G4B4, 2, false, K::Colour, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, kRGBA, true, true},
    {D3DFMT_X4R4G4B4, 2, false, K::Colour, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, kRGB1, true, false},
    {D3DFMT_A8, 1, false, K::Colour, GL_R8, GL_RED, GL_UNSIGNED_BYTE, kAlphaOnly, true, false},
    {D3DFMT_L8, 1, false, K::Colour, GL_R8, GL_RED, GL_UNSIGNED_BYTE, kLuminance, true, false},
    {D3DFMT_A8L8, 2, false, K::Colour, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, kLuminanceAlpha, true, false},
    {D3DFMT_L16, 2, false, K::Colour, GL_R16, GL_RED, GL_UNSIGNED_SHORT, kLuminance, true, false},
    {D3DFMT_A2B10G10R10, 4, false, K::Colour, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, kRGBA, true, true},
    {D3DFMT_A8B8G8R8, 4, false, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, true},
    {D3DFMT_X8B8G8R8, 4, false, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGB1, true, true},
    {D3DFMT_G16R16, 4, false, K::Colour, GL_RG16, GL_RG, GL_UNSIGNED_SHORT, kRG11, true, true},
    {D3DFMT_A16B16G16R16, 8, false, K::Colour, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, kRGBA, true, true},
    {D3DFMT_R16F, 2, false, K::Colour, GL_R16F, GL_RED, GL_HALF_FLOAT, kR111, true, true},
    {D3DFMT_G16R16F, 4, false, K::Colour, GL_RG16F, GL_RG, GL_HALF_FLOAT, kRG11, true, true},
    {D3DFMT_A16B16G16R16F, 8, false, K::Colour, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, kRGBA, true, true},
    {D3DFMT_R32F, 4, false, K::Colour, GL_R32F, GL_RED, GL_FLOAT, kR111, true, true},
    {D3DFMT_G32R32F, 8, false, K::Colour, GL_RG32F, GL_RG, GL_FLOAT, kRG11, true, true},
    {D3DFMT_A32B32G32R32F, 16, false, K::Colour, GL_RGBA32F, GL_RGBA, GL_FLOAT, kRGBA, true, true},
    // Compressed textures keep their blocks in the CPU copy and are decoded when uploaded.
    {D3DFMT_DXT1, 8, true, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, false},
    {D3DFMT_DXT2, 16, true, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, false},
    {D3DFMT_DXT3, 16, true, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, false},
    {D3DFMT_DXT4, 16, true, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, false},
    {D3DFMT_DXT5, 16, true, K::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, true, false},
    // Depth formats: renderTarget means "may be a depth-stencil surface"; texture means a depth
    // texture that shaders sample (depth in .r).
    {D3DFMT_D16, 2, false, K::Depth, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, kLuminance, true, true},
    {D3DFMT_D24X8, 4, false, K::Depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, kLuminance, true, true},
    {D3DFMT_D32, 4, false, K::Depth, GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, kLuminance, true, true},
    {D3DFMT_D24S8, 4, false, K::DepthStencil, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, kLuminance, true, true},
    {D3DFMT_INTZ, 4, false, K::DepthStencil, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, kLuminance, true, true},
};

// The member order is the byte order decodeCompressed writes, which matches the GL_RGBA,
// GL_UNSIGNED_BYTE upload of the DXT entries.
struct Rgba {
    BYTE r, g, b, a;
};

// Widens each channel to 8 bits by repeating its top bits in the low ones, so both ends of the
// range are exact: 0 stays 0, 31 becomes 255, and 16 becomes 128 + 4 = 132. Alpha is always opaque
// here.
Rgba from565(WORD c) {
    BYTE r = static_cast<BYTE>((c >> 11) & 31), g = static_cast<BYTE>((c >> 5) & 63), b = static_cast<BYTE>(c & 31);
    return {static_cast<BYTE>((r << 3) | (r >> 2)), static_cast<BYTE>((g << 2) | (g >> 4)),
            static_cast<BYTE>((b << 3) | (b >> 2)), 255};
}

// Built byte by byte, so the pointer needs no alignment and the data is little-endian on any host.
WORD readWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// The top byte is cast before the shift because a value of 128 or more would otherwise move into
// the sign bit of an int.
DWORD readDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// The four colours of a colour block; three colours and transparent black when c0 <= c1 in DXT1.
void colourPalette(const BYTE* block, bool dxt1, Rgba out[4]) {
    // The packed words are kept for the comparison below: their numeric order, not the brightness
    // of the expanded colours, selects the block mode.
    WORD c0 = readWord(block), c1 = readWord(block + 2);
    out[0] = from565(c0);
    out[1] = from565(c1);
    auto mix = [](BYTE a, BYTE b, int wa, int wb, int d) { return static_cast<BYTE>((a * wa + b * wb) / d); };
    // Only DXT1 has the three-colour mode. The other formats carry alpha separately and use four
    // colours whatever the order of c0 and c1.
    if (!dxt1 || c0 > c1) {
        // Thirds of the way between the end colours, truncated: red values 255 and 0 give 170 here
        // and 85 in the next entry.
        out[2] = {mix(out[0].r, out[1].r, 2, 1, 3), mix(out[0].g, out[1].g, 2, 1, 3), mix(out[0].b, out[1].b, 2, 1, 3), 255};
        out[3] = {mix(out[0].r, out[1].r, 1, 2, 3), mix(out[0].g, out[1].g, 1, 2, 3), mix(out[0].b, out[1].b, 1, 2, 3), 255};
    } else {
        out[2] = {mix(out[0].r, out[1].r, 1, 1, 2), mix(out[0].g, out[1].g, 1, 1, 2), mix(out[0].b, out[1].b, 1, 1, 2), 255};
        // Index 3 in this mode is the only source of transparency in a DXT1 block, since every
        // other palette entry has alpha 255.
        out[3] = {0, 0, 0, 0};
    }
}

}  // namespace

// Returns a pointer into the static table, which callers must not free, or nullptr for a format
// that isn't listed.
const FormatInfo* findFormat(D3DFORMAT format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return &info;
    return nullptr;
}

// Rows are tightly packed, with no alignment padding: 3 texels of R5G6B5 take 6 bytes. For
// compressed formats a row is a row of 4x4 blocks and info.bytes is the size of one block, so a
// DXT1 width of 5 rounds up to 2 blocks, 16 bytes.
UINT rowPitch(const FormatInfo& info, UINT width) {
    if (info.compressed) return std::max(1u, (width + 3) / 4) * info.bytes;
    return width * info.bytes;
}

// Counts block rows for compressed formats, so that rowPitch times rowCount is the byte size of an
// image: a height of 10 gives 3 rows.
UINT rowCount(const FormatInfo& info, UINT height) {
    return info.compressed ? std::max(1u, (height + 3) / 4) : height;
}

// Expands a compressed image to tightly packed RGBA, replacing the former contents of rgba. The
// blocks must be contiguous, row by row, with no gap between rows. DXT2 decodes as DXT3 and DXT4
// as DXT5: colours come out as stored, without being divided by alpha.
void decodeCompressed(const FormatInfo& info, const BYTE* blocks, UINT width, UINT height, std::vector<BYTE>& rgba) {
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const bool dxt1 = info.format == D3DFMT_DXT1;
    const bool explicitAlpha = info.format == D3DFMT_DXT2 || info.format == D3DFMT_DXT3;
    // Must round the same way as rowPitch and rowCount, or the block address below would drift
    // from the stored layout.
    UINT bw = std::max(1u, (width + 3) / 4), bh = std::max(1u, (height + 3) / 4);
    for (UINT by = 0; by < bh; ++by) {
        for (UINT bx = 0; bx < bw; ++bx) {
            const BYTE* block = blocks + (static_cast<size_t>(by) * bw + bx) * info.bytes;
            // In the 16-byte formats the first 8 bytes hold alpha and the colour block follows.
            const BYTE* colour = dxt1 ? block : block + 8;
            Rgba palette[4];
            colourPalette(colour, dxt1, palette);
            DWORD indices = readDword(colour + 4);
            BYTE alphas[8] = {};
            if (!dxt1 && !explicitAlpha) {
                alphas[0] = block[0];
                alphas[1] = block[1];
                for (int i = 2; i < 8; ++i) {
                    // With the first end value larger, six steps are interpolated: 255 and 0 give
                    // 218 at i = 2 down to 36 at i = 7. Otherwise there are four steps, and the
                    // last two entries are fixed at 0 and 255: ends 0 and 255 give 51, 102, 153,
                    // 204, 0, 255.
                    if (alphas[0] > alphas[1]) alphas[i] = static_cast<BYTE>(((8 - i) * alphas[0] + (i - 1) * alphas[1]) / 7);
                    else if (i < 6) alphas[i] = static_cast<BYTE>(((6 - i) * alphas[0] + (i - 1) * alphas[1]) / 5);
                    else alphas[i] = i == 6 ? 0 : 255;
                }
            }
            std::uint64_t alphaBits = 0;
            // Gathers sixteen 3-bit indices, 48 bits in all, because some of them straddle byte
            // boundaries. Only the interpolated formats use the result; for DXT1 the reads still
            // stay inside its 8-byte block.
            for (int i = 0; i < 6; ++i) alphaBits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
            for (UINT py = 0; py < 4; ++py) {
                for (UINT px = 0; px < 4; ++px) {
                    UINT x = bx * 4 + px, y = by * 4 + py;
                    // Blocks on the right and bottom edges can reach past the image. A 5x5 image
                    // has 2x2 blocks, and the last one contributes a single texel.
                    if (x >= width || y >= height) continue;
                    UINT n = py * 4 + px;
                    Rgba c = palette[(indices >> (2 * n)) & 3];
                    if (explicitAlpha) {
                        // Two texels share a byte, the even one in the low half: texel 5 is the
                        // high half of byte 2.
                        BYTE nibble = static_cast<BYTE>((block[n / 2] >> ((n & 1) * 4)) & 15);
                        // Multiplying by 17 spreads 0 to 15 exactly over 0 to 255, so 8 becomes
                        // 136.
                        c.a = static_cast<BYTE>(nibble * 17);
                    } else if (!dxt1) {
                        c.a = alphas[(alphaBits >> (3 * n)) & 7];
                    }
                    BYTE* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                    out[0] = c.r;
                    out[1] = c.g;
                    out[2] = c.b;
                    out[3] = c.a;
                }
            }
        }
    }
}

// Byte size of one vertex element. An unlisted type counts as 0 and so wouldn't advance the offset
// in elementsOfFVF.
UINT sizeOfDeclType(BYTE type) {
    switch (type) {
        case D3DDECLTYPE_FLOAT1: return 4;
        case D3DDECLTYPE_FLOAT2: return 8;
        case D3DDECLTYPE_FLOAT3: return 12;
        case D3DDECLTYPE_FLOAT4: return 16;
        case D3DDECLTYPE_D3DCOLOR:
        case D3DDECLTYPE_UBYTE4:
        case D3DDECLTYPE_UBYTE4N:
        case D3DDECLTYPE_SHORT2:
        case D3DDECLTYPE_SHORT2N:
        case D3DDECLTYPE_USHORT2N:
        case D3DDECLTYPE_UDEC3:
        case D3DDECLTYPE_DEC3N:
        case D3DDECLTYPE_FLOAT16_2: return 4;
        case D3DDECLTYPE_SHORT4:
        case D3DDECLTYPE_SHORT4N:
        case D3DDECLTYPE_USHORT4N:
        case D3DDECLTYPE_FLOAT16_4: return 8;
        default: return 0;
    }
}

// Turns a vertex format code into explicit elements, all in stream 0. The list has no end marker,
// so a caller that needs D3DDECL_END must add it.
std::vector<D3DVERTEXELEMENT9> elementsOfFVF(DWORD fvf) {
    std::vector<D3DVERTEXELEMENT9> out;
    WORD offset = 0;
    // Each call places its element at the running offset and then moves it on, so the order of the
    // calls below is the memory layout of the vertex and must not change.
    auto add = [&](BYTE type, BYTE usage, BYTE index) {
        out.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
        offset = static_cast<WORD>(offset + sizeOfDeclType(type));
    };
    // The position bits form one code, not independent flags, so they are compared as a whole
    // value.
    DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZ) {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
    } else if (position == D3DFVF_XYZRHW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    } else if (position == D3DFVF_XYZW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    } else if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5) {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        int betas = static_cast<int>((position - D3DFVF_XYZ) / 2);
        bool lastIsIndex = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        int weights = lastIsIndex ? betas - 1 : betas;
        if (weights > 0) add(static_cast<BYTE>(D3DDECLTYPE_FLOAT1 + std::min(weights, 4) - 1), D3DDECLUSAGE_BLENDWEIGHT, 0);
        if (weights > 4) offset = static_cast<WORD>(offset + 4 * (weights - 4));
        if (lastIsIndex)
            add((fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_BLENDINDICES, 0);
    } else {
        // Without a recognised position there is no layout at all, even if other flags are set,
        // and strideOfFVF then returns 0.
        return {};
    }
    if (fvf & D3DFVF_NORMAL) add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE) add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    // Usage index 1 is what tells the specular colour from the diffuse one.
    if (fvf & D3DFVF_SPECULAR) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    // The count field could hold up to 15, but the size codes of eight sets already fill bits 16
    // to 31; a ninth would shift by 32, which is undefined.
    UINT sets = std::min<UINT>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, 8);
    for (UINT s = 0; s < sets; ++s) {
        // The 2-bit code isn't a component count: 0 means two floats, so a format with no size
        // bits gets FLOAT2 for every set.
        DWORD size = (fvf >> (16 + 2 * s)) & 3;
        BYTE type = size == D3DFVF_TEXTUREFORMAT1   ? D3DDECLTYPE_FLOAT1
                    : size == D3DFVF_TEXTUREFORMAT3 ? D3DDECLTYPE_FLOAT3
                    : size == D3DFVF_TEXTUREFORMAT4 ? D3DDECLTYPE_FLOAT4
                                                    : D3DDECLTYPE_FLOAT2;
        add(type, D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(s));
    }
    return out;
}

// Takes the furthest end of any element: XYZ, DIFFUSE and one default texture set end at 12, 16
// and 24, so the stride is 24.
UINT strideOfFVF(DWORD fvf) {
    UINT stride = 0;
    for (const D3DVERTEXELEMENT9& e : elementsOfFVF(fvf)) stride = std::max<UINT>(stride, e.Offset + sizeOfDeclType(e.Type));
    return stride;
}

bool formatSupported(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) {
    const FormatInfo* info = findFormat(format);
    if (!info) return false;
    // Tested first, so a query that also carries the render target flag is judged as
    // depth-stencil.
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        if (info->kind == FormatKind::Colour) return false;
        return type == D3DRTYPE_SURFACE || (type == D3DRTYPE_TEXTURE && info->texture);
    }
    // Depth formats are accepted only when depth-stencil usage is asked for, including those that
    // shaders can sample.
    if (info->kind != FormatKind::Colour) return false;
    if (usage & D3DUSAGE_RENDERTARGET) {
        // Volume textures are refused as render targets, whatever the format.
        return info->renderTarget &&
               (type == D3DRTYPE_SURFACE || type == D3DRTYPE_TEXTURE || type == D3DRTYPE_CUBETEXTURE);
    }
    if (type == D3DRTYPE_VOLUMETEXTURE && info->compressed) return true;
    return info->texture;
}

}  // namespace platform::d3d9
