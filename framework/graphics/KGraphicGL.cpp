// KGraphicGL: the pictures' list and module state, their settings, what OpenGL does around a
// load, the conversion of pixels and the building of textures.
#include "framework/graphics/KGraphicGL.h"

#include <algorithm>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicGLModule.h"
#include "framework/image/TextureSplice.h"

namespace glpicture {

// The state is built on the first call, so a picture constructed before main can already use it.
// Later calls return the same object, which makes it the one cache the functions below read and
// write.
Module& module() {
    static Module m;
    return m;
}

KWindowGL* window() { return KWindowGL::getCurrentGLWindow(); }

// True when there is a window and a GL context is current on the calling thread, as WGL keeps the
// current context per thread. buildTextures tests this before it makes a GL call.
bool ready() { return window() && wglGetCurrentContext(); }

// Relies on the cache: if it says nothing is bound, no GL call is made. After a direct
// glBindTexture the cache knows nothing of the new texture, so forgetTexture has to be used
// instead.
void unbindTexture() {
    Module& m = module();
    if (m.boundTexture == kNoTexture) return;
    forgetTexture();
}

// Switches texturing off without asking the cache. buildTextures needs this: it empties the cache
// first and uploadLevel0 then binds textures directly, so unbindTexture would return early at the
// end. The texture object stays bound in GL but is not sampled, because both targets are disabled.
void forgetTexture() {
    Module& m = module();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    m.boundTexture = kNoTexture;
    m.boundTarget = 0;
    m.divisorX = m.divisorY = 1;
}

// The cached value is compared as a number, so a value other than 0 or 1 matches neither request
// and the GL call goes through.
void setBlending(bool on) {
    Module& m = module();
    if (m.blending == (on ? 1 : 0)) return;
    if (on) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    m.blending = on ? 1 : 0;
}

// glBlendFunc sets both factors at once, so the call is skipped only when both already match.
void setFactors(GLenum source, GLenum destination) {
    Module& m = module();
    if (m.sourceFactor == static_cast<GLint>(source) && m.destFactor == static_cast<GLint>(destination)) return;
    glBlendFunc(source, destination);
    m.sourceFactor = static_cast<GLint>(source);
    m.destFactor = static_cast<GLint>(destination);
}

// The colour is sent without a comparison; the cache holds just whether it differs from opaque
// white, which is what whiteIfChanged needs to know.
void setColour(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    module().colourChanged = !(r == 1 && g == 1 && b == 1 && a == 1);
}

void whiteIfChanged() {
    if (module().colourChanged) setColour(1, 1, 1, 1);
}

// A null owner means the scratch arrays are already current. Otherwise the owner's colour and
// normal arrays are switched off, since GL would go on reading them for the next draw, and both
// pointers return to the scratch arrays with two floats per vertex. GL keeps these addresses, so
// the storage must not move while they are in use.
void useScratchArrays() {
    Module& m = module();
    if (!m.arraysOwner) return;
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, m.positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, m.texCoords.data());
    m.arraysOwner = nullptr;
}

// Doubles from 1 until n is reached: 300 gives 512, 256 stays 256, and 0 or a negative n gives 1.
long powerOfTwo(long n) {
    long p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Drops the mipmap part and keeps the smoothness; other filters pass through unchanged. GL accepts
// no mipmap filter for magnification, so applyTextureParameters uses this for that side as well.
GLint plainFilter(GLint filter) {
    if (filter == GL_LINEAR_MIPMAP_LINEAR) return GL_LINEAR;
    if (filter == GL_NEAREST_MIPMAP_LINEAR) return GL_NEAREST;
    return filter;
}

// The reverse of plainFilter, so switching mipmaps on and off again brings back the same filter. A
// filter that already has a mipmap part is returned as it is.
GLint mipmapFilter(GLint filter) {
    if (filter == GL_LINEAR) return GL_LINEAR_MIPMAP_LINEAR;
    if (filter == GL_NEAREST) return GL_NEAREST_MIPMAP_LINEAR;
    return filter;
}

}  // namespace glpicture

using namespace glpicture;

namespace {

// The blend-factor list of setBlendFactors.
constexpr GLenum kFactors[] = {GL_ZERO,      GL_ONE,       GL_DST_COLOR,          GL_ONE_MINUS_DST_COLOR,
                               GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                               GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};
constexpr long kFactorCount = sizeof kFactors / sizeof kFactors[0];

// Alpha is the top byte and green the second lowest: 0x80402010 has alpha 0x80 and green 0x20. On
// a little-endian machine this is the byte order that GL_RGBA with GL_UNSIGNED_BYTE reads, red
// first.
std::uint8_t alphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
std::uint8_t greenOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }

// The neighbours a fully transparent pixel may take its colour from, in order of preference.
constexpr int kNeighbours[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};

// The conversion of both preparePixels forms: alphaAt gives a pixel's alpha after the colour key.
template <class AlphaAt>
void convert(const std::uint32_t* pixels, long width, long height, AlphaAt alphaAt, std::uint32_t* dst, long dstWidth,
             long dstHeight, long x1, long y1, long x2, long y2, long dstX, long dstY) {
    // The rectangle is clipped to the picture here and to the destination pixel by pixel below.
    // Destinations are still counted from the unclipped x1 and y1, so clipping does not shift the
    // picture: with x1 = -2 and dstX = 0, source column 0 lands in column 2.
    long fromX = std::max(x1, 0L), toX = std::min(x2, width);
    long fromY = std::max(y1, 0L), toY = std::min(y2, height);
    for (long y = fromY; y < toY; ++y) {
        long ty = dstY + y - y1;
        if (ty < 0 || ty >= dstHeight) continue;
        for (long x = fromX; x < toX; ++x) {
            long tx = dstX + x - x1;
            if (tx < 0 || tx >= dstWidth) continue;
            std::uint32_t p = pixels[y * width + x];
            std::uint32_t alpha = alphaAt(x, y);
            std::uint32_t colour = p & 0xFFFFFFu;
            if (alpha == 0) {
                // The search is bounded by the whole picture, not by the rectangle, so a pixel at
                // a tile's edge can take its colour from across the border. If no neighbour
                // qualifies, the pixel keeps its own colour.
                for (const auto& n : kNeighbours) {
                    long nx = x + n[0], ny = y + n[1];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    // The neighbour goes through the same alphaAt, so a colour-keyed or masked-out
                    // neighbour cannot lend its colour.
                    if (alphaAt(nx, ny) != 0) {
                        colour = pixels[ny * width + nx] & 0xFFFFFFu;
                        break;
                    }
                }
            }
            // A pixel that borrowed a colour is still written with alpha 0; the colour shows only
            // through filtering.
            dst[ty * dstWidth + tx] = colour | (alpha << 24);
        }
    }
}

}  // namespace

// Being in the list is what lets reloadAll reach the picture; the destructor takes it out again.
KGraphicGL::KGraphicGL() { pictures().append(this); }

KGraphicGL::~KGraphicGL() {
    freePicture();
    // The array belongs to the caller, so the pointer is dropped and nothing is deleted.
    callerPixels_ = nullptr;
    pictures().remove(this);
}

KList<KGraphicGL>& KGraphicGL::pictures() {
    static auto* list = new KList<KGraphicGL>;   // outlives every static picture
    return *list;
}

// 2D textures are addressed from 0 to 1 and rectangle textures in pixels. Pixel 32 of a 256 wide
// 2D texture becomes 32 / 256 = 0.125, while in a rectangle texture it stays 32. An empty slot has
// width 1, so there is no division by zero.
float KGraphicGL::divisorX(int slot) const {
    const TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    return s.target == GL_TEXTURE_RECTANGLE ? 1.0f : s.width;
}

float KGraphicGL::divisorY(int slot) const {
    const TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    return s.target == GL_TEXTURE_RECTANGLE ? 1.0f : s.height;
}

// Changes the filter but builds no levels; those come with the next buildTextures. Until then
// applyTextureParameters gives a texture without levels the plain filter.
void KGraphicGL::setMipmaps(bool on) {
    if (on == mipmaps_) return;
    mipmaps_ = on;
    filter_ = on ? mipmapFilter(filter_) : plainFilter(filter_);
    // Filters belong to the texture object and can be set only while it is bound, so the slots are
    // marked here and applyTextureParameters sends the value later.
    for (TextureSlot& s : textures_) s.filterChanged = true;
}

void KGraphicGL::setTextureQuality(bool smooth) {
    GLint plain = smooth ? GL_LINEAR : GL_NEAREST;
    filter_ = mipmaps_ ? mipmapFilter(plain) : plain;
    for (TextureSlot& s : textures_) s.filterChanged = true;
}

// Modes 0 and 4 add the source weighted by its alpha, 1 is ordinary alpha blending, 2 the same for
// colours already multiplied by alpha, 3 darkens by the source alpha and 5 multiplies by the
// source colour. A mode outside 0 to 5 leaves the factors as they were.
void KGraphicGL::setAlphaMode(long mode) {
    static constexpr GLenum kModes[6][2] = {{GL_SRC_ALPHA, GL_ONE}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                                            {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
                                            {GL_SRC_ALPHA, GL_ONE}, {GL_ZERO, GL_SRC_COLOR}};
    if (mode < 0 || mode > 5) return;
    sourceFactor_ = kModes[mode][0];
    destFactor_ = kModes[mode][1];
}

// Each index is checked on its own. (4, 5) selects ordinary alpha blending; an index out of range
// falls back to GL_SRC_ALPHA for the source or GL_ONE for the destination, the pair of alpha mode
// 0.
void KGraphicGL::setBlendFactors(long source, long destination) {
    sourceFactor_ = source >= 0 && source < kFactorCount ? kFactors[source] : GL_SRC_ALPHA;
    destFactor_ = destination >= 0 && destination < kFactorCount ? kFactors[destination] : GL_ONE;
}

void KGraphicGL::setTextureWrap(long mode) {
    KWindowGL* w = window();
    // The window's clamp mode is read at this moment, so a later change of it takes effect with
    // the next call. GL_CLAMP may blend the border colour in at the edges under linear filtering;
    // GL_CLAMP_TO_EDGE does not and is used when there is no window.
    GLint clamp = !w || w->getClampMode() != 0 ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    if (mode == kWrapClamp) wrap_ = clamp;
    else if (mode == kWrapRepeat) wrap_ = GL_REPEAT;
    else if (mode == kWrapMirror) wrap_ = GL_MIRRORED_REPEAT;
    for (TextureSlot& s : textures_) s.wrapChanged = true;
}

void KGraphicGL::setBlitColor(float r, float g, float b, float a) {
    storeBlitColour(r, g, b, a);
    // Components above 1 count as white here, which agrees with GL clamping colours to 1.
    blitColourNotWhite_ = std::any_of(blitColour_.begin(), blitColour_.end(), [](float c) { return c < 1.0f; });
}

// Loading.

void KGraphicGL::rememberSource(const char* path, const char* maskPath) {
    if (!maskPath) sourcePath_ = path;
}

// A picture that was a render target gives up its pbuffer before it receives ordinary pixels.
void KGraphicGL::beforeUpload() {
    if (pbufferContext_) releaseRenderTarget();
}

// The array is kept by address, not copied, because refreshFromArray reads it again: the caller
// must keep it alive and at the same size for as long as that may be called. The result is true
// even when there is no current context and therefore no texture was made.
bool KGraphicGL::makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour,
                                      bool hasAlpha, bool tiled, KGraphicTile* tiles) {
    if (!pixels || width <= 0 || height <= 0) return false;
    if (pbufferContext_) releaseRenderTarget();
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    buildTextures(pixels, nullptr, width, height, tiled, tiles);
    callerPixels_ = pixels;
    return true;
}

// Builds again from the caller's array with the size and tiling already set. As the texture sizes
// normally stay the same, uploadLevel0 can write into the existing textures.
void KGraphicGL::refreshFromArray() {
    if (!callerPixels_) return;
    // The tile table is handed over as a copy, because buildTextures plans the tiles anew and the
    // picture's own table should not be input and result at once. Entries after the copied ones
    // stay zeroed.
    std::array<KGraphicTile, kGraphicMaxTiles + 1> own{};
    std::copy(tiles_.begin(), tiles_.begin() + tileCount_, own.begin());
    bool tiled = tileCount_ > 0;
    buildTextures(callerPixels_, nullptr, static_cast<long>(width_), static_cast<long>(height_), tiled,
                  tiled ? own.data() : nullptr);
}

void KGraphicGL::reloadAll() {
    for (KGraphicGL* p = pictures().first(); p; p = static_cast<KGraphicGL*>(p->next)) p->reloadFromFile();
}

void KGraphicGL::freePicture() {
    releaseRenderTarget();
    deleteTextures(0);
    textureCount_ = 0;
    tileCount_ = 0;
    image_.freePixels();
    maskImage_.freePixels();
}

// Empties the slots from the given one upwards. buildTextures passes the number of textures it
// needs, so the lower slots keep theirs for reuse: with 2 needed, slots 0 and 1 stay. Without a
// current context no GL call is made and the names are just forgotten.
void KGraphicGL::deleteTextures(int from) {
    Module& m = module();
    bool live = wglGetCurrentContext() != nullptr;
    for (int i = std::max(from, 0); i < kGraphicTextureSlots; ++i) {
        TextureSlot& s = textures_[static_cast<std::size_t>(i)];
        if (s.name != -1) {
            // GL may hand out a deleted name again. If the cache still held it, a new texture of
            // that name would be taken for the one already bound.
            if (m.boundTexture == s.name && live) unbindTexture();
            GLuint name = static_cast<GLuint>(s.name);
            if (live) glDeleteTextures(1, &name);
        }
        s = TextureSlot{};
    }
}

// Pixels.

void KGraphicGL::preparePixels(const std::uint32_t* pixels, long width, long height, bool hasAlpha, bool keyEnabled,
                               std::uint32_t key, std::uint32_t* dst, long dstWidth, long dstHeight, long x1,
                               long y1, long x2, long y2, long dstX, long dstY) {
    if (!pixels || !dst) return;
    if (!hasAlpha) {
        // Copied as they are: the texture has no alpha channel to key into.
        long fromX = std::max(x1, 0L), toX = std::min(x2, width);
        for (long y = std::max(y1, 0L); y < std::min(y2, height); ++y) {
            long ty = dstY + y - y1;
            if (ty < 0 || ty >= dstHeight) continue;
            for (long x = fromX; x < toX; ++x) {
                long tx = dstX + x - x1;
                if (tx >= 0 && tx < dstWidth) dst[ty * dstWidth + tx] = pixels[y * width + x];
            }
        }
        return;
    }
    auto alphaAt = [&](long x, long y) -> std::uint32_t {
        std::uint32_t p = pixels[y * width + x];
        // The key is compared with the lower 24 bits, so the pixel's own alpha does not matter,
        // and a key with anything in its top byte matches no pixel.
        if (keyEnabled && (p & 0xFFFFFFu) == key) return 0;
        return alphaOf(p);
    };
    convert(pixels, width, height, alphaAt, dst, dstWidth, dstHeight, x1, y1, x2, y2, dstX, dstY);
}

void KGraphicGL::preparePixelsWithMask(const std::uint32_t* pixels, const std::uint32_t* mask, long width,
                                       long height, bool keyEnabled, std::uint32_t key, std::uint32_t* dst,
                                       long dstWidth, long dstHeight, long x1, long y1, long x2, long y2, long dstX,
                                       long dstY) {
    if (!pixels || !mask || !dst) return;
    // The mask is read with the picture's width as its row length, so both must have the same
    // size. The colour key goes before the mask, and the picture's own alpha is ignored.
    auto alphaAt = [&](long x, long y) -> std::uint32_t {
        if (keyEnabled && (pixels[y * width + x] & 0xFFFFFFu) == key) return 0;
        return greenOf(mask[y * width + x]);
    };
    convert(pixels, width, height, alphaAt, dst, dstWidth, dstHeight, x1, y1, x2, y2, dstX, dstY);
}

// Textures.

namespace {

// The texture that is wanted; uploadLevel0 compares it with what the slot holds to decide whether
// the texture can be reused.
struct Upload {
    GLenum target;
    long width, height;
    GLint internalFormat;
};

// Puts the buffer into the slot's texture: over it when size, format and target are unchanged,
// else into a new texture. False when the texture cannot be made (larger than the device takes).
bool uploadLevel0(KGraphicGL::TextureSlot& slot, const Upload& u, const std::uint32_t* buffer, GLint maxSize) {
    if (u.width > maxSize || u.height > maxSize) {
        if (slot.name != -1) {
            GLuint name = static_cast<GLuint>(slot.name);
            if (module().boundTexture == slot.name) unbindTexture();
            glDeleteTextures(1, &name);
        }
        // The slot ends up empty rather than keeping the old picture, and its default size of 1
        // keeps the divisors valid.
        slot = KGraphicGL::TextureSlot{};
        return false;
    }
    // The sizes passed in are powers of two, which a float holds exactly, so comparing with == is
    // reliable.
    bool reuse = slot.name != -1 && slot.width == static_cast<float>(u.width) &&
                 slot.height == static_cast<float>(u.height) && slot.internalFormat == u.internalFormat &&
                 slot.target == u.target;
    // The buffers are tightly packed with 4 bytes per pixel. Both settings are global to the
    // context, so a row length left by other code would skew the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (reuse) {
        glBindTexture(u.target, static_cast<GLuint>(slot.name));
        glTexSubImage2D(u.target, 0, 0, 0, u.width, u.height, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    } else {
        if (slot.name != -1) {
            // No unbindTexture is needed here, because buildTextures has emptied the cache before
            // it calls this function.
            GLuint old = static_cast<GLuint>(slot.name);
            glDeleteTextures(1, &old);
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(u.target, name);
        glTexImage2D(u.target, 0, u.internalFormat, u.width, u.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        slot.name = static_cast<GLint>(name);
        slot.internalFormat = u.internalFormat;
        slot.width = static_cast<float>(u.width);
        slot.height = static_cast<float>(u.height);
        slot.target = u.target;
    }
    // A new texture object starts with GL's own parameters, among them a minifying filter that
    // expects mipmaps, so the picture's settings have to be sent again.
    slot.filterChanged = slot.wrapChanged = true;
    slot.mipmapped = false;
    // Without a chain of levels the texture stays complete whatever filter the picture has.
    if (u.target == GL_TEXTURE_2D) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return true;
}

}  // namespace

// Plans the texture sizes, converts the pixels into a zeroed buffer per texture and uploads it
// through uploadLevel0; an untiled picture may get mipmap levels as well. With no pixels or no
// current context it changes nothing and still returns true.
bool KGraphicGL::buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height,
                               bool tiled, const KGraphicTile* table) {
    KWindowGL* w = window();
    if (!pixels || width <= 0 || height <= 0 || !ready()) return true;
    // True colour asks for 8 bits per channel; the unsized formats leave the depth to the driver.
    GLint internal = trueColour_ ? (hasAlpha_ ? GL_RGBA8 : GL_RGB8) : (hasAlpha_ ? GL_RGBA : GL_RGB);
    bool nonSquare = w->supportsNonSquareTextures();
    // A mask can act only through alpha, so it is ignored when the picture has none.
    bool useMask = mask && hasAlpha_;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The texture is tidied after each upload, whatever was bound before.
    unbindTexture();

    auto fill = [&](std::uint32_t* buffer, long bw, long bh, long x1, long y1, long x2, long y2, long tx, long ty,
                    const std::uint32_t* px, const std::uint32_t* mk, long pw, long ph) {
        if (mk) preparePixelsWithMask(px, mk, pw, ph, colourKeyEnabled_, colourKey_, buffer, bw, bh, x1, y1, x2, y2, tx, ty);
        else preparePixels(px, pw, ph, hasAlpha_, colourKeyEnabled_, colourKey_, buffer, bw, bh, x1, y1, x2, y2, tx, ty);
    };

    if (tiled) {
        std::array<long, kGraphicTextureSlots> extentX{}, extentY{};
        const int textures = planTiles(width, height, table, extentX, extentY);
        // Slots beyond the new plan are emptied first; those below the count stay so that
        // uploadLevel0 can reuse their textures.
        deleteTextures(textures);
        for (int ti = 0; ti < textures; ++ti) {
            auto idx = static_cast<std::size_t>(ti);
            Upload u{GL_TEXTURE_2D, 0, 0, internal};
            // An extent of 200 x 40 gives 256 x 64, a rectangle texture, if non-square sizes are
            // supported, and 256 x 256 otherwise. Equal sides stay with the 2D target.
            if (nonSquare) {
                u.width = std::max(powerOfTwo(extentX[idx]), kGLMinTileTextureSize);
                u.height = std::max(powerOfTwo(extentY[idx]), kGLMinTileTextureSize);
                if (u.width != u.height) u.target = GL_TEXTURE_RECTANGLE;
            } else {
                u.width = u.height = std::max(powerOfTwo(std::max(extentX[idx], extentY[idx])), kGLMinTileTextureSize);
            }
            // Texels that no tile covers stay zero, which is transparent black when the texture
            // has alpha.
            std::vector<std::uint32_t> buffer(static_cast<std::size_t>(u.width * u.height), 0);
            for (int i = 0; i < tileCount_; ++i) {
                const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
                if (t.textureIndex != ti) continue;
                fill(buffer.data(), u.width, u.height, static_cast<long>(t.x1), static_cast<long>(t.y1),
                     static_cast<long>(t.x2), static_cast<long>(t.y2), static_cast<long>(t.texX),
                     static_cast<long>(t.texY), pixels, useMask ? mask : nullptr, width, height);
            }
            uploadLevel0(textures_[idx], u, buffer.data(), maxSize);
        }
        textureCount_ = textures;
        forgetTexture();
        return true;
    }

    // A count of zero marks the picture as untiled; refreshFromArray relies on it too.
    tileCount_ = 0;
    Upload u{GL_TEXTURE_2D, 0, 0, internal};
    // Mipmaps need the 2D target, as rectangle textures have no levels, so the texture is made
    // square: 300 x 200 gives 512 x 512 with mipmaps and 512 x 256 without, where non-square sizes
    // are supported. The smallest tile texture size does not apply here.
    if (mipmaps_ || !nonSquare) {
        u.width = u.height = powerOfTwo(std::max(width, height));
    } else {
        u.width = powerOfTwo(width);
        u.height = powerOfTwo(height);
        if (u.width != u.height) u.target = GL_TEXTURE_RECTANGLE;
    }
    deleteTextures(1);
    textureCount_ = 1;
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(u.width * u.height), 0);
    fill(buffer.data(), u.width, u.height, 0, 0, width, height, 0, 0, pixels, useMask ? mask : nullptr, width, height);
    TextureSlot& slot = textures_[0];
    if (uploadLevel0(slot, u, buffer.data(), maxSize) && mipmaps_) {
        // Halve the picture (and its mask) for each level, down to a texture width of 1.
        KImage picture, maskPicture;
        // The resampling below changes the image it works on, so it gets a copy and the caller's
        // pixels stay intact.
        auto* copy = new std::uint32_t[static_cast<std::size_t>(width * height)];
        std::copy(pixels, pixels + width * height, copy);
        picture.setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), hasAlpha_, copy);
        if (useMask) {
            auto* maskCopy = new std::uint32_t[static_cast<std::size_t>(width * height)];
            std::copy(mask, mask + width * height, maskCopy);
            maskPicture.setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), true, maskCopy);
        }
        long side = u.width;
        GLint level = 0;
        // For 300 x 200 in a 512 texture, level 1 is 150 x 100 in 256, level 2 is 75 x 50 in 128,
        // and level 9 is a single texel. Picture and texture shrink together, so the same texture
        // coordinates fit each level, apart from rounding.
        while (side > 1) {
            side /= 2;
            ++level;
            std::int32_t pw = std::max(1, picture.getWidth() / 2), ph = std::max(1, picture.getHeight() / 2);
            picture.resample(pw, ph);
            if (useMask) maskPicture.resample(pw, ph);
            std::vector<std::uint32_t> levelBuffer(static_cast<std::size_t>(side * side), 0);
            // The colour key and the neighbour colours are applied anew to the resampled pixels of
            // this level.
            fill(levelBuffer.data(), side, side, 0, 0, picture.getWidth(), picture.getHeight(), 0, 0,
                 picture.getPixels(), useMask ? maskPicture.getPixels() : nullptr, picture.getWidth(),
                 picture.getHeight());
            // Goes to the texture that uploadLevel0 left bound, so nothing else may be bound
            // during this loop.
            glTexImage2D(GL_TEXTURE_2D, level, internal, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, levelBuffer.data());
        }
        // Raises the limit of 0 set by uploadLevel0, now that the chain is complete down to side
        // 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        slot.mipmapped = true;
    }
    forgetTexture();
    return true;
}

// The slot's texture must be bound to its target when this is called, because glTexParameteri
// changes the bound texture. The flags limit the calls to settings that changed since the last
// time.
void KGraphicGL::applyTextureParameters(int slot) {
    TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    bool rectangle = s.target == GL_TEXTURE_RECTANGLE;
    if (s.filterChanged) {
        // Rectangle textures and textures without levels take the filter without its mipmap part.
        GLint minFilter = rectangle || !s.mipmapped ? plainFilter(filter_) : filter_;
        glTexParameteri(s.target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(s.target, GL_TEXTURE_MAG_FILTER, plainFilter(filter_));
        s.filterChanged = false;
    }
    if (s.wrapChanged) {
        // Rectangle textures only clamp.
        GLint wrap = rectangle ? GL_CLAMP_TO_EDGE : wrap_;
        glTexParameteri(s.target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(s.target, GL_TEXTURE_WRAP_T, wrap);
        s.wrapChanged = false;
    }
}
