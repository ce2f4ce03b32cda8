// KGraphicD3D9: the pictures' list, their settings, texture formats and sizes, the
// conversion of pixels into texture formats, render targets, device loss and reading back.
#include "framework/graphics/KGraphicD3D9.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D9Module.h"
#include "framework/image/TextureSplice.h"
#include "platform/win32/files.h"

using namespace d3d9picture;

namespace {

// How often a load waits for a lost device before it goes on regardless.
constexpr int kMaxDeviceWaits = 1000;

// The position in this table is the number that setBlendFactors takes, so the order is part of its
// interface and new factors belong at the end. Number 4, for instance, is D3DBLEND_SRCALPHA and 5
// is D3DBLEND_INVSRCALPHA.
constexpr D3DBLEND kFactors[] = {D3DBLEND_ZERO,         D3DBLEND_ONE,          D3DBLEND_DESTCOLOR,
                                 D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,
                                 D3DBLEND_DESTALPHA,    D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT,
                                 D3DBLEND_SRCCOLOR,     D3DBLEND_INVSRCCOLOR};
constexpr long kFactorCount = sizeof kFactors / sizeof kFactors[0];

// The neighbours a fully transparent pixel may take its colour from, in order of preference.
constexpr int kNeighbours[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};

// createRenderTarget tries these from left to right and keeps the first depth surface the device
// makes, so the 16-bit formats win wherever they are available.
constexpr D3DFORMAT kTargetDepthFormats[] = {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8,
                                             D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4};

// The formats the pictures write (R8G8B8 20 to A4R4G4B4 26) and read back (to A1R5G5B5 25).
constexpr int kFirstFormat = D3DFMT_R8G8B8;
constexpr int kLastFormat = D3DFMT_A4R4G4B4;
// The readable range stops one format earlier than the written one: A4R4G4B4 is written but
// getPixels does not take it. A8L8 lies outside both ranges, which is why the two checks below
// name it separately.
constexpr int kLastReadable = D3DFMT_A1R5G5B5;

// Turns a Direct3D format into its position in kD3D9Formats, the number by which the window's
// support checks know it. The result is -1 for a format outside the table, which chooseFormat
// treats as unsupported.
int formatIndex(D3DFORMAT f) {
    for (int i = 0; i < kD3D9FormatCount; ++i)
        if (kD3D9Formats[i] == f) return i;
    return -1;
}

// Writes one pixel (r, g, b, a) into a texel of the format at row, column x.
void putTexel(BYTE* row, long x, int format, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Channels arrive as 0 to 255 and the narrow formats simply drop the low bits. In R5G6B5, r
    // 255, g 128, b 8 become 31, 32 and 1, packed as 0xFC01. The packed values go through memcpy,
    // so the row needs no particular alignment or type.
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8: {
            std::uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(row + x * 4, &v, 4);
            break;
        }
        case D3DFMT_R8G8B8:
            // The 24-bit texel has no integer type of its own, so it is written byte by byte, blue
            // at the lowest address. getPixels reads it back in the same order.
            row[x * 3] = static_cast<BYTE>(b);
            row[x * 3 + 1] = static_cast<BYTE>(g);
            row[x * 3 + 2] = static_cast<BYTE>(r);
            break;
        case D3DFMT_R5G6B5: {
            auto v = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            std::memcpy(row + x * 2, &v, 2);
            break;
        }
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: {
            // One bit of alpha is all there is: 128 and above count as opaque, 127 and below as
            // transparent. For X1R5G5B5 the top bit stays 0.
            std::uint16_t top = format == D3DFMT_A1R5G5B5 && a >= 128 ? 0x8000 : 0;
            auto v = static_cast<std::uint16_t>(top | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            std::memcpy(row + x * 2, &v, 2);
            break;
        }
        case D3DFMT_A4R4G4B4: {
            auto v = static_cast<std::uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
            std::memcpy(row + x * 2, &v, 2);
            break;
        }
        case D3DFMT_A8L8:
            // The weights add up to 256, so the shift by 8 is the matching division and 128 rounds
            // to nearest. White gives (65280 + 128) >> 8 = 255, so full brightness is kept.
            row[x * 2] = static_cast<BYTE>((r * 77 + g * 150 + b * 29 + 128) >> 8);
            row[x * 2 + 1] = static_cast<BYTE>(a);
            break;
        default: break;
    }
}

// Tells preparePixels whether a pixel with alpha 0 will really be invisible in the texture. Only
// then may its colour be replaced by a neighbour's.
bool hasAlphaChannel(int format) {
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4 ||
           format == D3DFMT_A8L8;
}

// Whether the pictures write texels of the format (and read them back).
bool writesFormat(int format) { return (format >= kFirstFormat && format <= kLastFormat) || format == D3DFMT_A8L8; }
bool readsFormat(int format) { return (format >= kFirstFormat && format <= kLastReadable) || format == D3DFMT_A8L8; }

// The shared conversion of both preparePixels forms. alphaAt gives a pixel's alpha after the
// colour key; fill says whether transparent pixels borrow a neighbour's colour.
template <class AlphaAt>
void convertInto(const std::uint32_t* pixels, long pw, long ph, AlphaAt alphaAt, bool fill, int format, BYTE* bits,
                 INT pitch, UINT levelWidth, UINT levelHeight, long x1, long y1, long x2, long y2, long dstX,
                 long dstY) {
    // The source rectangle is cut to the picture, while the target position below is still
    // reckoned from the uncut x1 and y1. Cutting therefore never shifts the image: with x1 = -2
    // and dstX = 0, picture column 0 lands in texture column 2.
    long fromX = std::max(x1, 0L), toX = std::min(x2, pw);
    long fromY = std::max(y1, 0L), toY = std::min(y2, ph);
    for (long y = fromY; y < toY; ++y) {
        long ty = dstY + y - y1;
        if (ty < 0 || ty >= static_cast<long>(levelHeight)) continue;
        BYTE* row = bits + ty * pitch;
        for (long x = fromX; x < toX; ++x) {
            long tx = dstX + x - x1;
            if (tx < 0 || tx >= static_cast<long>(levelWidth)) continue;
            std::uint32_t p = pixels[y * pw + x];
            std::uint32_t alpha = alphaAt(x, y);
            // Filtering mixes the colour of invisible texels into the visible edge beside them,
            // which would show as a fringe. The pixel keeps alpha 0 and takes only the colour of
            // the first neighbour that is not transparent. Neighbours are looked up in the whole
            // picture, beyond the copied rectangle too, and one removed by the colour key counts
            // as transparent. If all eight are transparent, the pixel's own colour stays.
            if (alpha == 0 && fill) {
                for (const auto& n : kNeighbours) {
                    long nx = x + n[0], ny = y + n[1];
                    if (nx < 0 || ny < 0 || nx >= pw || ny >= ph) continue;
                    if (alphaAt(nx, ny) != 0) {
                        p = pixels[ny * pw + nx];
                        break;
                    }
                }
            }
            // Picture pixels hold red in the lowest byte and blue in the third, the reverse of the
            // Direct3D order, so the channels are taken apart here and put together again by
            // putTexel. Alpha comes from alphaAt, not from p, which may be a neighbour by now.
            putTexel(row, tx, format, p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, alpha);
        }
    }
}

}  // namespace

namespace d3d9picture {

// The state that all pictures share: window, device, bound texture, remembered render states and
// the stack of render targets. It is built on the first call, so a picture constructed during
// static initialisation can already use it.
Module& module() {
    static Module m;
    return m;
}

// The smallest power of two that is not below n: 100 gives 128, 128 stays 128, and anything up to
// 1, zero and negative numbers included, gives 1.
long powerOfTwo(long n) {
    long p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Packs four channels from 0 to 1 into a Direct3D colour. Values outside the range are clamped and
// fractions are cut off: (1, 0.5, 0, 1) gives 0xFFFF7F00, because 127.5 becomes 127.
DWORD argb(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<DWORD>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace d3d9picture

// ---------------------------------------------------------------- life and settings

KGraphicD3D9::KGraphicD3D9() { pictures().append(this); }

// The textures go first, while the shared module can still flush and unbind them, and the picture
// leaves the list last. The caller's pixel array is only forgotten, since the picture never owned
// it.
KGraphicD3D9::~KGraphicD3D9() {
    freePicture();
    callerPixels_ = nullptr;
    pictures().remove(this);
}

KList<KGraphicD3D9>& KGraphicD3D9::pictures() {
    static auto* list = new KList<KGraphicD3D9>;   // outlives every static picture
    return *list;
}

IDirect3DDevice9* KGraphicD3D9::device() { return module().device; }

// Clearing the remembered filter matters as much as storing the new one: otherwise the module
// would still hold a filter that no longer matches this picture. The setters below do the same for
// their own states.
void KGraphicD3D9::setTextureQuality(bool smooth) {
    smooth_ = smooth;
    module().filter = kUnset;
}

// Chooses one of six fixed factor pairs. Mode 1 is ordinary transparency, 0 and 4 add the source
// scaled by its alpha, and 5 multiplies what is already there by the source colour. A mode outside
// 0 to 5 changes nothing, unlike setBlendFactors, which falls back to defaults.
void KGraphicD3D9::setAlphaMode(long mode) {
    static constexpr D3DBLEND kModes[6][2] = {{D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                              {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                              {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                                              {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA},
                                              {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                              {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR}};
    if (mode < 0 || mode > 5) return;
    sourceFactor_ = kModes[mode][0];
    destFactor_ = kModes[mode][1];
    module().sourceFactor = module().destFactor = kUnset;
}

// Takes two positions in kFactors; (4, 5) gives the same pair as setAlphaMode(1). Each number is
// checked by itself, and one out of range becomes D3DBLEND_SRCALPHA for the source or D3DBLEND_ONE
// for the destination, which together add light.
void KGraphicD3D9::setBlendFactors(long source, long destination) {
    sourceFactor_ = source >= 0 && source < kFactorCount ? kFactors[source] : D3DBLEND_SRCALPHA;
    destFactor_ = destination >= 0 && destination < kFactorCount ? kFactors[destination] : D3DBLEND_ONE;
    module().sourceFactor = module().destFactor = kUnset;
}

// An unknown mode leaves the wrapping as it was.
void KGraphicD3D9::setTextureWrap(long mode) {
    if (mode == kWrapClamp) wrap_ = D3DTADDRESS_CLAMP;
    else if (mode == kWrapRepeat) wrap_ = D3DTADDRESS_WRAP;
    else if (mode == kWrapMirror) wrap_ = D3DTADDRESS_MIRROR;
    module().wrap = kUnset;
}

void KGraphicD3D9::setBlitColor(float r, float g, float b, float a) {
    storeBlitColour(r, g, b, a);
    module().wrap = kUnset;
}

// ---------------------------------------------------------------- loading

bool KGraphicD3D9::waitForDevice() {
    KWindowD3D9* w = module().window;
    // Each flip gives the window a chance to bring the device back. The loop ends when the device
    // is no longer lost, when there is no window, or after kMaxDeviceWaits passes, so a device
    // that stays away cannot hold a load for ever.
    for (int pass = 0; w && w->isDeviceLost() && pass < kMaxDeviceWaits; ++pass) {
        KMiscTools::log("D3D9: device lost, waiting for reset");
        w->flipBackBuffer(true);
    }
    // True only says that a device is bound. After the last pass it may still be lost.
    return module().device != nullptr;
}

void KGraphicD3D9::beforeUpload() { waitForDevice(); }

// Makes the picture from an array and keeps two things for later: a copy of its own, from which
// reload can rebuild the textures, and the caller's pointer, which refreshFromArray reads again.
// The caller's array must therefore stay alive, with the same size, for as long as
// refreshFromArray may be called. The result is false only for a null array or an empty size;
// trouble with a texture does not show in it.
bool KGraphicD3D9::makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour,
                                        bool hasAlpha, bool tiled, KGraphicTile* tiles) {
    if (!pixels || width <= 0 || height <= 0) return false;
    waitForDevice();
    freePicture();
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    callerPixels_ = pixels;
    // A picture that matters only for its alpha keeps one byte per pixel instead of four. Only one
    // of ownAlpha_ and ownPixels_ may be filled, because keptPixels decides by ownAlpha_ being
    // empty; hence each branch clears the other store.
    if (alphaOnly_ && trueColour && hasAlpha) {
        ownPixels_.clear();
        ownAlpha_.resize(static_cast<std::size_t>(width * height));
        std::transform(pixels, pixels + width * height, ownAlpha_.begin(),
                       [](std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); });
        // The upload reads the caller's array directly, since no full copy exists in this branch.
        buildTextures(pixels, nullptr, width, height, tiled, tiles);
        return true;
    }
    ownAlpha_.clear();
    ownPixels_.assign(pixels, pixels + width * height);
    buildTextures(ownPixels_.data(), nullptr, width, height, tiled, tiles);
    return true;
}

// Gives the kept copy as full pixels. Alpha-only pictures are expanded into the caller's vector as
// white with the kept alpha, so the pointer is good only while that vector lives. Otherwise it
// points straight into ownPixels_ and the vector stays empty.
const std::uint32_t* KGraphicD3D9::keptPixels(std::vector<std::uint32_t>& expanded) const {
    if (ownAlpha_.empty()) return ownPixels_.data();
    expanded.resize(ownAlpha_.size());
    std::transform(ownAlpha_.begin(), ownAlpha_.end(), expanded.begin(),
                   [](std::uint8_t a) { return kImagePixel(255, 255, 255, a); });
    return expanded.data();
}

// Takes over changes made in the caller's array without making the picture anew. Size and format
// are the same as before, so createTexture normally keeps the existing textures and only the
// texels are written again. Pictures without a caller's array, such as render targets and grabbed
// screens, are left alone.
void KGraphicD3D9::refreshFromArray() {
    if (!callerPixels_ || !keepsPixels()) return;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (!ownAlpha_.empty())
        std::transform(callerPixels_, callerPixels_ + count, ownAlpha_.begin(),
                       [](std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); });
    else std::copy(callerPixels_, callerPixels_ + count, ownPixels_.begin());
    // The table is copied because rebuilding plans the tiles again and tiles_ is the picture's own
    // working table. The one extra element leaves a zeroed entry behind the last tile even when
    // the table is full.
    std::array<KGraphicTile, kGraphicMaxTiles + 1> own{};
    std::copy(tiles_.begin(), tiles_.begin() + tileCount_, own.begin());
    bool tiled = tileCount_ > 0;
    std::vector<std::uint32_t> expanded;
    buildTextures(keptPixels(expanded), nullptr, static_cast<long>(width_), static_cast<long>(height_), tiled,
                  tiled ? own.data() : nullptr);
}

// Rebuilds the textures from whatever the picture still has: a render target is created again,
// kept pixels are uploaded again, and otherwise the files are read again. Kept pixels come before
// the path. A render target gets only its surfaces back, not what was drawn into it.
void KGraphicD3D9::reload() {
    if (isRenderTarget_) {
        createRenderTarget(static_cast<long>(width_), static_cast<long>(height_), trueColour_, hasAlpha_, withDepth_);
        return;
    }
    // This copy must be made before freePicture, which sets tileCount_ to 0 and with it the
    // knowledge that the picture was tiled.
    std::array<KGraphicTile, kGraphicMaxTiles + 1> own{};
    std::copy(tiles_.begin(), tiles_.begin() + tileCount_, own.begin());
    bool tiled = tileCount_ > 0;
    if (keepsPixels()) {
        freePicture();
        std::vector<std::uint32_t> expanded;
        buildTextures(keptPixels(expanded), nullptr, static_cast<long>(width_), static_cast<long>(height_), tiled,
                      tiled ? own.data() : nullptr);
    } else if (!sourcePath_.empty()) {
        // The loads get pointers into these local strings, so the paths stay valid whatever a load
        // does to the members.
        std::string path = sourcePath_, mask = maskPath_;
        freePicture();
        if (!mask.empty()) loadPictureWithMask(path.c_str(), mask.c_str(), trueColour_, tiled, kLoadDecodeAndUpload,
                                               tiled ? own.data() : nullptr);
        else loadPicture(path.c_str(), trueColour_, hasAlpha_, tiled, kLoadDecodeAndUpload, tiled ? own.data() : nullptr);
    }
    // Leaves no texture bound and none remembered as bound, so that the next drawing has to bind
    // its own.
    flushPending();
    if (module().device) module().device->SetTexture(0, nullptr);
    module().boundTexture = nullptr;
}

// Gives up the texture slots from the given one upwards. Lower slots stay, so that buildTextures
// can reuse them: it passes 1 for a single texture and the number of textures for a tiled picture.
// A negative number counts as 0.
void KGraphicD3D9::releaseTextures(int from) {
    Module& m = module();
    flushPending();   // gathered quads may use these textures
    for (int i = std::max(from, 0); i < kGraphicTextureSlots; ++i) {
        TextureSlot& s = textures_[static_cast<std::size_t>(i)];
        if (s.texture) {
            // A bound texture must leave the device and the module's record before it is released.
            // Otherwise a later texture created at the same address would look as if it were
            // already bound.
            if (m.boundTexture == s.texture) {
                if (m.device) m.device->SetTexture(0, nullptr);
                m.boundTexture = nullptr;
            }
            s.texture->Release();
        }
        // Resetting size and format as well keeps createTexture from taking the empty slot for a
        // match.
        s = TextureSlot{};
    }
}

// Drops what lives on the device and the decoded images, but keeps size, flags, paths, kept pixels
// and isRenderTarget_. Those are what reload works from, so a freed picture can still be brought
// back.
void KGraphicD3D9::freePicture() {
    if (targetSurface_) {
        targetSurface_->Release();
        targetSurface_ = nullptr;
    }
    if (depthSurface_) {
        depthSurface_->Release();
        depthSurface_ = nullptr;
    }
    // What was drawn into the target is gone with its texture. The mark stays until
    // isRenderTargetLost reports it or makeRenderTarget starts afresh.
    if (isRenderTarget_) lost_ = true;
    releaseTextures(0);
    textureCount_ = 0;
    tileCount_ = 0;
    image_.freePixels();
    maskImage_.freePixels();
}

// ---------------------------------------------------------------- textures

D3DFORMAT KGraphicD3D9::chooseFormat(bool renderTarget) const {
    KWindowD3D9* w = module().window;
    auto ok = [&](D3DFORMAT f) {
        int i = formatIndex(f);
        // Without a window every check fails, and the choice falls through to the last format of
        // its branch. Those last formats are returned unchecked; if the device refuses one,
        // createTexture reports the failure.
        return w && i >= 0 && (renderTarget ? w->isRenderTargetFormatOk(i) : w->isTextureFormatOk(i));
    };
    // White pixels that differ only in alpha: luminance and alpha, two bytes a texel.
    if (alphaOnly_ && trueColour_ && hasAlpha_ && !renderTarget && ok(D3DFMT_A8L8)) return D3DFMT_A8L8;
    if (trueColour_ && !hasAlpha_) {
        // Without alpha, three bytes a texel are preferred to four, and 16 bits are used only when
        // neither is available.
        for (D3DFORMAT f : {D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
            if (ok(f)) return f;
        return D3DFMT_X1R5G5B5;
    }
    if (trueColour_) {
        if (ok(D3DFMT_A8R8G8B8)) return D3DFMT_A8R8G8B8;
        // One bit of alpha would turn soft edges hard, so this format is used only for pictures
        // marked with oneBitAlpha_. Others give up colour depth instead and get four bits of
        // alpha.
        if (ok(D3DFMT_A1R5G5B5) && oneBitAlpha_) return D3DFMT_A1R5G5B5;
        return D3DFMT_A4R4G4B4;
    }
    if (hasAlpha_) return ok(D3DFMT_A1R5G5B5) && oneBitAlpha_ ? D3DFMT_A1R5G5B5 : D3DFMT_A4R4G4B4;
    return ok(D3DFMT_R5G6B5) ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
}

// Makes the texture of one slot, or keeps the present one if it already fits. Ordinary pictures go
// into the managed pool, of which Direct3D holds a system memory copy, so they survive a device
// reset; render targets must live in the default pool and do not. On failure the slot is left
// without a texture.
bool KGraphicD3D9::createTexture(int slot, long width, long height, bool renderTarget, unsigned levels) {
    IDirect3DDevice9* device = module().device;
    flushPending();
    if (!device || slot < 0 || slot >= kGraphicTextureSlots) return false;
    TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    D3DFORMAT format = chooseFormat(renderTarget);
    // A texture of the same format, size and level count is kept along with its old texels, and
    // the upload then writes over them. Render targets are always made anew.
    if (!renderTarget && s.texture && s.format == static_cast<int>(format) && s.width == static_cast<float>(width) &&
        s.height == static_cast<float>(height) && s.texture->GetLevelCount() == levels)
        return true;
    if (s.texture) {
        if (module().boundTexture == s.texture) {
            device->SetTexture(0, nullptr);
            module().boundTexture = nullptr;
        }
        s.texture->Release();
        s = TextureSlot{};
    }
    auto w = static_cast<UINT>(width), h = static_cast<UINT>(height);
    IDirect3DTexture9* texture = nullptr;
    HRESULT hr;
    if (!renderTarget) {
        hr = device->CreateTexture(w, h, levels, 0, format, D3DPOOL_MANAGED, &texture, nullptr);
        if (FAILED(hr)) return false;
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0))) {
            // A new texture has undefined contents. Zeroing the top level makes everything that no
            // picture or tile covers transparent black.
            std::memset(locked.pBits, 0, static_cast<std::size_t>(locked.Pitch) * h);
            texture->UnlockRect(0);
        }
    } else {
        hr = device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture, nullptr);
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            KMiscTools::log("D3D9: out of VRAM for render target, size %dx%d, pixel format %d, flushing",
                            static_cast<int>(w), static_cast<int>(h), static_cast<int>(format));
            // Plain pictures that can be read again from their files give up their textures.
            int freed = 0;
            // Frees one picture at a time and tries again after each, so no more are given up than
            // needed. This picture cannot be among them, because createRenderTarget has already
            // set isRenderTarget_.
            for (KGraphicD3D9* p = pictures().first(); p && hr == D3DERR_OUTOFVIDEOMEMORY;
                 p = static_cast<KGraphicD3D9*>(p->next)) {
                if (p->isRenderTarget_ || p->sourcePath_.empty()) continue;
                p->freePicture();
                ++freed;
                hr = device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture, nullptr);
            }
            int rebuilt = 0;
            // Walks the list from the front with the same conditions as the loop above, so the
            // first freed matches are the very pictures that were emptied. They are rebuilt even
            // when the target could not be made, since this comes before the final check of hr.
            for (KGraphicD3D9* p = pictures().first(); p && rebuilt < freed; p = static_cast<KGraphicD3D9*>(p->next)) {
                if (p->isRenderTarget_ || p->sourcePath_.empty() || p == this) continue;
                p->reload();
                ++rebuilt;
            }
            if (FAILED(hr)) {
                KMiscTools::log("D3D9: CreateSurface (render target) returned 0x%X after flushing managed textures, "
                                "size %dx%d, pixel format %d, ERROR",
                                static_cast<unsigned>(hr), static_cast<int>(w), static_cast<int>(h),
                                static_cast<int>(format));
                return false;
            }
            KMiscTools::log("D3D9: render target created after flushing %d texture%s", freed, freed >= 2 ? "s" : "");
        } else if (FAILED(hr)) {
            KMiscTools::log("D3D9: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                            static_cast<unsigned>(hr), static_cast<int>(w), static_cast<int>(h),
                            static_cast<int>(format));
            return false;
        }
    }
    // Width and height of the slot are left to the caller, who must set them after success. While
    // they are 0, the reuse check above cannot match.
    s.texture = texture;
    s.format = static_cast<int>(format);
    return true;
}

// Uploads a picture either in tiles spread over several textures or whole into slot 0, with
// smaller levels if mipmaps are on. Every path returns true, even with no device or a refused
// texture; such a failure shows only in a slot that has no texture.
bool KGraphicD3D9::buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height,
                                 bool tiled, const KGraphicTile* table) {
    KWindowD3D9* w = module().window;
    if (!pixels || width <= 0 || height <= 0 || !w || !module().device) return true;
    bool nonSquare = w->supportsNonSquareTextures();
    // A mask counts only for a picture that has alpha. Without it chooseFormat would give a format
    // with nowhere to put the mask.
    bool useMask = mask && hasAlpha_;
    isRenderTarget_ = false;
    auto put = [&](IDirect3DTexture9* texture, const std::uint32_t* px, const std::uint32_t* mk, long pw, long ph,
                   long x1, long y1, long x2, long y2, long tx, long ty, unsigned level) {
        if (!texture) return;   // no upload goes into a texture that could not be made
        if (mk) preparePixelsWithMask(px, mk, pw, ph, texture, x1, y1, x2, y2, tx, ty, level);
        else preparePixels(px, pw, ph, texture, x1, y1, x2, y2, tx, ty, level);
    };

    if (tiled) {
        std::array<long, kGraphicTextureSlots> extentX{}, extentY{};
        const int textures = planTiles(width, height, table, extentX, extentY);
        // Slots beyond the new plan are released, while the earlier ones stay for createTexture to
        // reuse.
        releaseTextures(textures);
        for (int ti = 0; ti < textures; ++ti) {
            auto idx = static_cast<std::size_t>(ti);
            long tw, th;
            if (nonSquare) {
                // A device that takes any size holds each tile's extent exactly.
                tw = std::max(extentX[idx], 1L);
                th = std::max(extentY[idx], 1L);
            } else {
                // Such a device gets square textures with a power of two as side: extents of 300
                // by 100 ask for 512 by 512, unless the minimum is larger.
                tw = th = std::max(powerOfTwo(std::max(extentX[idx], extentY[idx])), kD3D9MinTileTexture);
            }
            TextureSlot& slot = textures_[idx];
            // A texture that cannot be made costs only the tiles that lie in it. The others are
            // still uploaded.
            if (!createTexture(ti, tw, th, false, 1)) continue;
            slot.width = static_cast<float>(tw);
            slot.height = static_cast<float>(th);
            // Several tiles can share one texture, so each texture goes through the whole tile
            // list and picks its own. The rectangle x1, y1 to x2, y2 is cut from the picture and
            // placed at texX, texY.
            for (int i = 0; i < tileCount_; ++i) {
                const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
                if (t.textureIndex != ti) continue;
                put(slot.texture, pixels, useMask ? mask : nullptr, width, height, static_cast<long>(t.x1),
                    static_cast<long>(t.y1), static_cast<long>(t.x2), static_cast<long>(t.y2),
                    static_cast<long>(t.texX), static_cast<long>(t.texY), 0);
            }
        }
        textureCount_ = textures;
        return true;
    }

    tileCount_ = 0;
    long tw, th;
    // Mipmaps also need the square, so that each level is half the one before. A picture of 200 by
    // 100 then gets 256 by 256; otherwise a device that takes any size gets 200 by 100.
    if (mipmaps_ || !nonSquare) {
        tw = th = powerOfTwo(std::max(width, height));
    } else {
        // The picture's own size: no texture memory spent on padding.
        tw = width;
        th = height;
    }
    releaseTextures(1);
    textureCount_ = 1;
    TextureSlot& slot = textures_[0];
    if (!mipmaps_) {
        if (createTexture(0, tw, th, false, 1)) {
            slot.width = static_cast<float>(tw);
            slot.height = static_cast<float>(th);
            put(slot.texture, pixels, useMask ? mask : nullptr, width, height, 0, 0, width, height, 0, 0, 0);
        }
        return true;
    }
    unsigned levels = 1;
    // Levels are added until the side is down to 64: 256 gives three levels, of 256, 128 and 64,
    // and a side of 64 or less gives one.
    for (long side = tw; side > 64; side /= 2) ++levels;
    if (!createTexture(0, tw, th, false, levels)) return true;
    slot.width = static_cast<float>(tw);
    slot.height = static_cast<float>(th);
    KImage picture, maskPicture;
    // The scaling below works on a private copy, so the kept pixels stay at full size. The array
    // is handed over to the image and is not deleted here.
    auto* copy = new std::uint32_t[static_cast<std::size_t>(width * height)];
    std::copy(pixels, pixels + width * height, copy);
    picture.setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), hasAlpha_, copy);
    if (useMask) {
        auto* maskCopy = new std::uint32_t[static_cast<std::size_t>(width * height)];
        std::copy(mask, mask + width * height, maskCopy);
        maskPicture.setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), true, maskCopy);
    }
    for (unsigned level = 0; level < levels; ++level) {
        // Each level receives the picture at its own scale in the top left corner. With 200 by 100
        // in a texture of 256, level 1 holds 100 by 50 in 128, so the same texture coordinates fit
        // every level.
        put(slot.texture, picture.getPixels(), useMask ? maskPicture.getPixels() : nullptr, picture.getWidth(),
            picture.getHeight(), 0, 0, picture.getWidth(), picture.getHeight(), 0, 0, level);
        if (level + 1 == levels) break;
        // Halving rounds down, but a very flat picture must not lose its last row or column, hence
        // the minimum of 1.
        std::int32_t pw = std::max(1, picture.getWidth() / 2), ph = std::max(1, picture.getHeight() / 2);
        picture.resample(pw, ph);
        if (useMask) maskPicture.resample(pw, ph);
    }
    return true;
}

// Writes a rectangle of the picture into one texture level at dstX, dstY, with alpha from the
// pixel itself. A failed call or an unsupported format is logged and leaves the texels as they
// were; the method has no result to tell the caller.
void KGraphicD3D9::preparePixels(const std::uint32_t* pixels, long pw, long ph, IDirect3DTexture9* texture, long x1,
                                 long y1, long x2, long y2, long dstX, long dstY, unsigned level) {
    if (!pixels || !texture) return;
    D3DSURFACE_DESC desc{};
    HRESULT hr = texture->GetLevelDesc(level, &desc);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: GetLevelDesc returned 0x%X for preparePixels, ERROR", static_cast<unsigned>(hr));
        return;
    }
    D3DLOCKED_RECT locked{};
    hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: LockRect returned 0x%X for preparePixels, ERROR", static_cast<unsigned>(hr));
        return;
    }
    int format = static_cast<int>(desc.Format);
    if (!writesFormat(format)) {
        KMiscTools::log("D3D9: unsupported texture format %d for preparePixels, ERROR", format);
    } else {
        bool keyed = colourKeyEnabled_;
        std::uint32_t key = colourKey_;
        auto alphaAt = [&](long x, long y) -> std::uint32_t {
            std::uint32_t p = pixels[y * pw + x];
            // The key is compared with the colour only, so a pixel of that colour vanishes
            // whatever its alpha is. The key itself must have a zero top byte or it never matches.
            if (keyed && (p & 0xFFFFFFu) == key) return 0;
            return p >> 24;
        };
        // In a format without alpha a transparent pixel remains visible, so there it must keep its
        // own colour and borrowing is switched off.
        convertInto(pixels, pw, ph, alphaAt, hasAlphaChannel(format), format, static_cast<BYTE*>(locked.pBits),
                    locked.Pitch, desc.Width, desc.Height, x1, y1, x2, y2, dstX, dstY);
    }
    // Reached for an unsupported format too, because the level is locked by then and must not stay
    // so.
    texture->UnlockRect(level);
}

// Like preparePixels, but the alpha comes from a second image, which must have the same width and
// height as the picture. The picture's own alpha is ignored, while the colour key still applies
// and beats the mask.
void KGraphicD3D9::preparePixelsWithMask(const std::uint32_t* pixels, const std::uint32_t* mask, long pw, long ph,
                                         IDirect3DTexture9* texture, long x1, long y1, long x2, long y2, long dstX,
                                         long dstY, unsigned level) {
    if (!pixels || !mask || !texture) return;
    D3DSURFACE_DESC desc{};
    HRESULT hr = texture->GetLevelDesc(level, &desc);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: GetLevelDesc returned 0x%X for preparePixelsWithMask, ERROR", static_cast<unsigned>(hr));
        return;
    }
    D3DLOCKED_RECT locked{};
    hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: LockRect returned 0x%X for preparePixelsWithMask, ERROR", static_cast<unsigned>(hr));
        return;
    }
    int format = static_cast<int>(desc.Format);
    if (!writesFormat(format) || format == D3DFMT_R5G6B5) {
        KMiscTools::log("D3D9: unsupported texture format %d for preparePixelsWithMask, ERROR", format);
    } else {
        bool keyed = colourKeyEnabled_;
        std::uint32_t key = colourKey_;
        auto alphaAt = [&](long x, long y) -> std::uint32_t {
            if (keyed && (pixels[y * pw + x] & 0xFFFFFFu) == key) return 0;
            // The second byte of the mask pixel, its green channel, serves as alpha, so a grey
            // mask works as expected: black is transparent, white opaque.
            return (mask[y * pw + x] >> 8) & 0xFF;
        };
        // Borrowing is always on here, because buildTextures passes a mask only for pictures with
        // alpha, and chooseFormat gives those a format that stores it.
        convertInto(pixels, pw, ph, alphaAt, true, format, static_cast<BYTE*>(locked.pBits), locked.Pitch, desc.Width,
                    desc.Height, x1, y1, x2, y2, dstX, dstY);
    }
    texture->UnlockRect(level);
}

// ---------------------------------------------------------------- render targets

bool KGraphicD3D9::makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
    if (width <= 0 || height <= 0) return false;
    waitForDevice();
    // A target has no source to rebuild from. With old pixels or paths left behind, the picture
    // would still carry the contents of its former life.
    ownPixels_.clear();
    ownAlpha_.clear();
    callerPixels_ = nullptr;
    sourcePath_.clear();
    maskPath_.clear();
    bool made = createRenderTarget(width, height, trueColour, hasAlpha, withDepth);
    // A target that was just asked for is new, not lost. Reloading goes straight to
    // createRenderTarget and so keeps the mark.
    lost_ = false;
    return made;
}

// Does the work for both makeRenderTarget and reload: texture, its surface and, if wanted, a depth
// surface. A window without a depth buffer does not make this fail; the target then simply has
// none.
bool KGraphicD3D9::createRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
    bool wasLost = lost_;
    freePicture();
    // Making an existing target again loses its contents, and an earlier loss that nobody has
    // asked about must not be forgotten.
    lost_ = wasLost || isRenderTarget_;
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    withDepth_ = withDepth;
    KWindowD3D9* w = module().window;
    IDirect3DDevice9* device = module().device;
    if (!w || !device) return false;
    long tw, th;
    if (w->supportsNonSquareTextures()) {
        tw = width;
        th = height;
    } else {
        tw = th = powerOfTwo(std::max({width, height, kD3D9MinTileTexture}));
    }
    // Recorded first, so that a target that could not be made is made again after a reset.
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    // Set before createTexture for a second reason: if video memory runs out there, the loop that
    // frees pictures passes over those marked as targets, this one included.
    isRenderTarget_ = true;
    if (!createTexture(0, tw, th, true, 1)) return false;
    textureCount_ = 1;
    TextureSlot& slot = textures_[0];
    // This takes a reference of its own on the surface, which freePicture gives back.
    slot.texture->GetSurfaceLevel(0, &targetSurface_);
    if (withDepth && w->hasDepthBuffer()) {
        HRESULT hr = D3DERR_NOTAVAILABLE;
        for (D3DFORMAT f : kTargetDepthFormats) {
            // The depth surface has the size of the texture, not of the picture, since Direct3D
            // wants it at least as large as the render target.
            hr = device->CreateDepthStencilSurface(static_cast<UINT>(tw), static_cast<UINT>(th), f,
                                                   D3DMULTISAMPLE_NONE, 0, TRUE, &depthSurface_, nullptr);
            if (SUCCEEDED(hr)) break;
        }
        if (FAILED(hr)) {
            KMiscTools::log("D3D9: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, ERROR",
                            static_cast<unsigned>(hr));
            // A target without the depth it was asked for is not kept. isRenderTarget_ stays set,
            // so restoreRenderTargets will try again.
            freePicture();
            return false;
        }
    }
    slot.width = static_cast<float>(tw);
    slot.height = static_cast<float>(th);
    tileCount_ = 0;
    // The new texture has undefined contents. The first beginRenderToTarget clears it, and later
    // ones leave the drawing in place.
    clearPending_ = true;
    return true;
}

// Reading the mark also resets it, so each loss is reported once. A caller that gets true has to
// draw the contents again then.
bool KGraphicD3D9::isRenderTargetLost() {
    if (!isRenderTarget_) return false;
    bool was = lost_;
    lost_ = false;
    return was;
}

// Sends all drawing into this picture until endRenderToTarget. Calls may be nested: the stack in
// the module remembers the outer targets. If the target could not be made, nothing happens and
// nothing is pushed.
void KGraphicD3D9::beginRenderToTarget(bool) {
    Module& m = module();
    if (!isRenderTarget_ || !targetSurface_ || !m.device || !m.window) return;
    // When the stack is full, the oldest entry is dropped by moving the others down, so the
    // innermost targets remain in order.
    if (m.targetCount == kD3D9TargetStackDepth) {
        std::copy(m.targets.begin() + 1, m.targets.end(), m.targets.begin());
        --m.targetCount;
    }
    m.targets[static_cast<std::size_t>(m.targetCount++)] = this;
    IDirect3DDevice9* device = m.device;
    // Gathered quads still belong to the previous target and must be drawn before the switch.
    flushPending();
    device->EndScene();
    device->SetRenderTarget(0, targetSurface_);
    if (depthSurface_) device->SetDepthStencilSurface(depthSurface_);
    // Covers the picture only, not the padding of a larger texture. It has to follow
    // SetRenderTarget, which sets the viewport back to the whole surface.
    D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0.0f, 1.0f};
    device->SetViewport(&viewport);
    device->BeginScene();
    // The scaling and offset of the game area apply to the screen. Inside a target, coordinates
    // are its own pixels.
    m.aspect = AspectMapping{};
    m.window->setRenderSize(static_cast<std::int32_t>(width_), static_cast<std::int32_t>(height_));
    // The target starts out as transparent black rather than in the window's colour, so that
    // colour is put aside for this one call and restored at once.
    std::uint32_t clear = m.window->getClearColour();
    m.window->setClearColour(0);
    m.window->setWorldView(0, 0, 0, 1, clearPending_);
    m.window->setClearColour(clear);
    clearPending_ = false;
    // The remembered states no longer describe the device after the switch. Blending off and the
    // identity world are the known starting point, here and in leaveTarget.
    resetStateCache();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    setIdentityWorld();
}

// Goes back to the back buffer in the reverse of beginRenderToTarget and restores the window's
// viewport, scaling and offset. The stack is not touched, which is left to endRenderToTarget.
// Callers must have checked device and window.
void KGraphicD3D9::leaveTarget() {
    Module& m = module();
    IDirect3DDevice9* device = m.device;
    // The last quads drawn into the target go out before it is replaced; later they would land on
    // the screen.
    flushPending();
    device->EndScene();
    if (m.backBufferSurface) device->SetRenderTarget(0, m.backBufferSurface);
    if (m.backBufferDepth) device->SetDepthStencilSurface(m.backBufferDepth);
    // Comes after SetRenderTarget, which would otherwise undo it.
    m.window->setGameAreaViewport();
    device->BeginScene();
    resetStateCache();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    setIdentityWorld();
    m.aspect = AspectMapping{m.window->isAspectActive(), m.window->getScale(),
                             static_cast<float>(m.window->getOffsetX()), static_cast<float>(m.window->getOffsetY())};
    m.window->setRenderSize(0, 0);
    m.window->setWorldView(0, 0, 0, 1, false);
}

// Ends the innermost target, whichever picture it is called on, so begin and end must be properly
// nested. Without an open target it does nothing.
void KGraphicD3D9::endRenderToTarget(bool) {
    Module& m = module();
    if (!isRenderTarget_ || !m.device || !m.window || m.targetCount == 0) return;
    leaveTarget();
    --m.targetCount;
    if (m.targetCount > 0) {
        // The outer target is taken off as well, because beginRenderToTarget pushes it again. From
        // two open targets the count goes to 1, to 0 and back to 1. Its clearPending_ is already
        // false, so what was drawn into it before stays.
        KGraphicD3D9* outer = m.targets[static_cast<std::size_t>(--m.targetCount)];
        outer->beginRenderToTarget();
    }
}

// ---------------------------------------------------------------- device loss and binding

void KGraphicD3D9::bindWindow(KWindowD3D9* window) {
    Module& m = module();
    // Done while the module still holds the old device, for which the quads were gathered.
    flushPending();
    m.window = window;
    m.device = window ? window->getDevice() : nullptr;
    m.targetCount = 0;
    resetStateCache();
    // These references belong to the former device. They are released before new ones are fetched,
    // and a null window leaves the module with no device at all, which the other methods test for.
    if (m.backBufferSurface) m.backBufferSurface->Release();
    if (m.backBufferDepth) m.backBufferDepth->Release();
    m.backBufferSurface = m.backBufferDepth = nullptr;
    if (!m.device) return;
    m.device->SetTexture(0, nullptr);
    m.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    setIdentityWorld();
    // The back buffer and its depth surface are kept so that leaveTarget can return to them. Both
    // calls add a reference, which is given back here or in releaseDeviceResources.
    HRESULT hr = m.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m.backBufferSurface);
    if (FAILED(hr)) KMiscTools::log("D3D9: GetBackBuffer returned 0x%X, ERROR", static_cast<unsigned>(hr));
    if (window->hasDepthBuffer()) {
        hr = m.device->GetDepthStencilSurface(&m.backBufferDepth);
        if (FAILED(hr)) KMiscTools::log("D3D9: GetStencilDepthBuffer returned 0x%X, ERROR", static_cast<unsigned>(hr));
    }
    m.aspect = AspectMapping{window->isAspectActive(), window->getScale(), static_cast<float>(window->getOffsetX()),
                             static_cast<float>(window->getOffsetY())};
}

// With all false, only what stands in the way of a device reset goes: the back buffer references
// and the render targets in the default pool. Managed textures stay. With all true, every picture
// is freed and the module lets go of window and device.
void KGraphicD3D9::releaseDeviceResources(bool all) {
    Module& m = module();
    flushPending();
    if (m.backBufferDepth) m.backBufferDepth->Release();
    if (m.backBufferSurface) m.backBufferSurface->Release();
    m.backBufferDepth = m.backBufferSurface = nullptr;
    if (m.device) m.device->SetTexture(0, nullptr);
    m.boundTexture = nullptr;
    for (KGraphicD3D9* p = pictures().first(); p; p = static_cast<KGraphicD3D9*>(p->next))
        if (all || p->isRenderTarget_) p->freePicture();
    if (all) {
        m.window = nullptr;
        m.device = nullptr;
        m.targetCount = 0;
    }
}

// Counterpart of releaseDeviceResources(false): the freed targets still carry isRenderTarget_, and
// reload makes them again, empty and marked as lost. The back buffer references are not fetched
// here; bindWindow does that.
void KGraphicD3D9::restoreRenderTargets() {
    for (KGraphicD3D9* p = pictures().first(); p; p = static_cast<KGraphicD3D9*>(p->next))
        if (p->isRenderTarget_) p->reload();
}

// ---------------------------------------------------------------- reading back

bool KGraphicD3D9::grabBackBuffer(KGrabPixelCallback callback, bool tiled, KGraphicTile* tiles) {
    KWindowD3D9* w = module().window;
    if (!w) return false;
    KImage copy;
    // The screen is copied before the old picture is freed, so a failure leaves the picture as it
    // was.
    if (!w->getBackBufferAsImage(w->getGameWidth(), w->getGameHeight(), copy)) return false;
    freePicture();
    long width = copy.getWidth(), height = copy.getHeight();
    ownAlpha_.clear();
    ownPixels_.assign(copy.getPixels(), copy.getPixels() + width * height);
    if (callback) {
        for (long y = 0; y < height; ++y)
            for (long x = 0; x < width; ++x) {
                std::uint32_t& p = ownPixels_[static_cast<std::size_t>(y * width + x)];
                // The callback works on signed copies that it may change, beyond 0 to 255 if it
                // likes. Clamping afterwards keeps one channel from spilling into the next: 300
                // becomes 255 and -5 becomes 0.
                std::int32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                callback(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), r, g, b);
                p = kImagePixel(static_cast<std::uint32_t>(std::clamp(r, 0, 255)),
                                static_cast<std::uint32_t>(std::clamp(g, 0, 255)),
                                static_cast<std::uint32_t>(std::clamp(b, 0, 255)), 255);
            }
    }
    // There is no caller's array behind a grabbed picture, so refreshFromArray leaves it alone.
    // reload uses the pixels kept above.
    callerPixels_ = nullptr;
    trueColour_ = true;
    hasAlpha_ = false;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    buildTextures(ownPixels_.data(), nullptr, width, height, tiled, tiles);
    return true;
}

// Copies a rectangle, given in texture coordinates, into out at dstX, dstY, where outWidth is the
// length of an output row. The rectangle is cut to the texture, but out is not checked: the caller
// must make sure the target area fits. Whatever cannot be read is left as it was in out, so
// callers fill it with zeros first.
void KGraphicD3D9::getPixels(IDirect3DTexture9* texture, std::uint32_t* out, long x1, long y1, long x2, long y2,
                             long dstX, long dstY, long outWidth) {
    IDirect3DDevice9* device = module().device;
    if (!texture || !out) return;
    flushPending();   // what was drawn into a render target is read back
    D3DSURFACE_DESC desc{};
    HRESULT hr = texture->GetLevelDesc(0, &desc);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: GetLevelDesc returned 0x%X for getPixels, ERROR", static_cast<unsigned>(hr));
        return;
    }
    IDirect3DTexture9* source = texture;
    IDirect3DTexture9* copy = nullptr;
    // A render target in the default pool cannot be locked. Its contents go through a system
    // memory texture of the same size and format, as GetRenderTargetData demands.
    if (desc.Pool == D3DPOOL_DEFAULT) {
        if (!device) return;
        hr = device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr);
        if (FAILED(hr)) {
            KMiscTools::log("D3D9: CreateTexture returned 0x%X for getPixels, ERROR", static_cast<unsigned>(hr));
            return;
        }
        IDirect3DSurface9* from = nullptr;
        IDirect3DSurface9* to = nullptr;
        texture->GetSurfaceLevel(0, &from);
        copy->GetSurfaceLevel(0, &to);
        hr = device->GetRenderTargetData(from, to);
        // The surfaces are released before the result is checked, so neither is lost on the
        // failing path.
        if (from) from->Release();
        if (to) to->Release();
        if (FAILED(hr)) {
            KMiscTools::log("D3D9: GetRenderTargetData returned 0x%X for getPixels, ERROR", static_cast<unsigned>(hr));
            copy->Release();
            return;
        }
        source = copy;
    }
    D3DLOCKED_RECT locked{};
    // Reading only, with no dirty mark, spares Direct3D from uploading a managed texture again.
    hr = source->LockRect(0, &locked, nullptr, D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
    if (FAILED(hr)) {
        KMiscTools::log("D3D9: LockRect returned 0x%X for getPixels, ERROR", static_cast<unsigned>(hr));
        if (copy) copy->Release();
        return;
    }
    int format = static_cast<int>(desc.Format);
    if (!readsFormat(format)) {
        KMiscTools::log("D3D9: unsupported texture format 0x%X in getPixels, ERROR", static_cast<unsigned>(format));
    } else {
        const auto* bits = static_cast<const BYTE*>(locked.pBits);
        for (long y = std::max(y1, 0L); y < std::min(y2, static_cast<long>(desc.Height)); ++y) {
            const BYTE* row = bits + y * locked.Pitch;
            for (long x = std::max(x1, 0L); x < std::min(x2, static_cast<long>(desc.Width)); ++x) {
                std::uint32_t r, g, b, a = 255;
                if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) {
                    std::uint32_t v;
                    std::memcpy(&v, row + x * 4, 4);
                    r = (v >> 16) & 0xFF;
                    g = (v >> 8) & 0xFF;
                    b = v & 0xFF;
                    if (format == D3DFMT_A8R8G8B8) a = v >> 24;
                } else if (format == D3DFMT_A8L8) {
                    r = g = b = row[x * 2];
                    a = row[x * 2 + 1];
                } else if (format == D3DFMT_R8G8B8) {
                    b = row[x * 3];
                    g = row[x * 3 + 1];
                    r = row[x * 3 + 2];
                } else {
                    std::uint16_t v;
                    std::memcpy(&v, row + x * 2, 2);
                    if (format == D3DFMT_R5G6B5) {
                        // The narrow channels are shifted back up without filling the low bits, so
                        // full red of 31 reads as 248, not 255. Alpha stays at 255 for all 16-bit
                        // formats read here.
                        r = ((v >> 11) & 0x1F) << 3;
                        g = ((v >> 5) & 0x3F) << 2;
                        b = (v & 0x1F) << 3;
                    } else {
                        r = ((v >> 10) & 0x1F) << 3;
                        g = ((v >> 5) & 0x1F) << 3;
                        b = (v & 0x1F) << 3;
                    }
                }
                // As in convertInto, the position is reckoned from the uncut x1 and y1, so a cut
                // rectangle does not shift.
                out[(dstY + y - y1) * outWidth + dstX + x - x1] = kImagePixel(r, g, b, a);
            }
        }
    }
    source->UnlockRect(0);
    if (copy) copy->Release();
}

// Reads one pixel by copying the picture's whole area out of texture 0, so it is costly in a loop.
// For a point outside the picture, or without a texture, r, g and b keep their former values.
void KGraphicD3D9::getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b) {
    if (x < 0 || y < 0 || x >= static_cast<long>(width_) || y >= static_cast<long>(height_) || !textures_[0].texture)
        return;
    long w = static_cast<long>(width_), h = static_cast<long>(height_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), 0);
    getPixels(textures_[0].texture, pixels.data(), 0, 0, w, h, 0, 0, w);
    std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
    r = static_cast<unsigned char>(p & 0xFF);
    g = static_cast<unsigned char>((p >> 8) & 0xFF);
    b = static_cast<unsigned char>((p >> 16) & 0xFF);
}

bool KGraphicD3D9::savePicture(const char* path, long format) {
    if (!path) return false;
    long w = static_cast<long>(width_), h = static_cast<long>(height_);
    if (w <= 0 || h <= 0) return false;
    // Zeroed, so that areas without a tile or a readable texture are saved as transparent black.
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(w * h)]();
    if (tileCount_ != 0) {
        for (int i = 0; i < tileCount_; ++i) {
            const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
            if (t.textureIndex < 0 || t.textureIndex >= kGraphicTextureSlots) continue;
            IDirect3DTexture9* texture = textures_[static_cast<std::size_t>(t.textureIndex)].texture;
            if (!texture) continue;
            auto tx = static_cast<long>(t.texX), ty = static_cast<long>(t.texY);
            auto x1 = static_cast<long>(t.x1), y1 = static_cast<long>(t.y1);
            // The reverse of the upload in buildTextures: from the tile's place in the texture
            // back to its place in the picture, cut at the picture's edge. With w = 300, a tile
            // from 256 to 512 at texX 0 gives columns 0 to 44, written from column 256.
            getPixels(texture, pixels, tx, ty, tx + std::min(w, static_cast<long>(t.x2)) - x1,
                      ty + std::min(h, static_cast<long>(t.y2)) - y1, x1, y1, w);
        }
    } else if (textures_[0].texture) {
        // The texture may be padded beyond the picture, so only the part that both share is read.
        long cw = std::min(w, static_cast<long>(textures_[0].width));
        long ch = std::min(h, static_cast<long>(textures_[0].height));
        if (cw > 0 && ch > 0) getPixels(textures_[0].texture, pixels, 0, 0, cw, ch, 0, 0, w);
    }
    KImage image;
    // From here on the pixel array belongs to the image, which is why no path below deletes it.
    image.setImage(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), hasAlpha_, pixels);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    if (!image.encodeImage(format, encoded, size)) {
        KMiscTools::log("D3D9: failed to encode image in format %d for savePicture", static_cast<int>(format));
        return false;
    }
    // Takes over the encoded bytes, so that they are freed on the early return below as well.
    std::unique_ptr<unsigned char[]> owned(encoded);
    std::FILE* file = std::fopen(platform::nativePath(path).c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(encoded, 1, size, file) == size;
    // Closing writes out what is still buffered, so a full disk may show only here. Without this
    // check a cut-off file would pass as saved.
    if (std::fclose(file) != 0) written = false;
    return written;
}
