// KGraphicGL render targets in pbuffers, the copy of the back buffer, saving a picture, and the
// process-wide operations the OpenGL window calls.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicGL.h"
#include "framework/graphics/KGraphicGLModule.h"
#include "platform/win32/files.h"

using namespace glpicture;

namespace {

constexpr int kChannelBits = 8;
constexpr int kTargetDepthBits = 16;
// Up to two matching formats are asked for, and makeRenderTarget takes the first.
constexpr int kFormatsAsked = 2;

template <class T>
void lookUp(T& entry, const char* name) {
    // The lookup needs a current context and gives null for an unknown name, which
    // PbufferCalls::complete() later detects.
    entry = reinterpret_cast<T>(wglGetProcAddress(name));
}

// Adds the innermost target. The entries below targetCount are the live ones, from outermost to
// innermost.
void push(KGraphicGL* target) {
    Module& m = module();
    if (m.targetCount == kGLRenderTargetDepth) {
        // The oldest is forgotten.
        std::rotate(m.targets.begin(), m.targets.begin() + 1, m.targets.end());
        --m.targetCount;
    }
    m.targets[static_cast<std::size_t>(m.targetCount++)] = target;
}

KGraphicGL* top() {
    Module& m = module();
    return m.targetCount > 0 ? m.targets[static_cast<std::size_t>(m.targetCount - 1)] : nullptr;
}

// Only the count goes down. The old pointer stays in the array but is no longer looked at.
KGraphicGL* pop() {
    Module& m = module();
    if (m.targetCount == 0) return nullptr;
    return m.targets[static_cast<std::size_t>(--m.targetCount)];
}

// The window's game area as the viewport, with the scissor on it under aspect correction.
void windowViewport(KWindowGL* w) {
    glViewport(w->getOffsetX(), w->getOffsetY(), w->getActualWidth(), w->getActualHeight());
    // The viewport does not limit glClear but the scissor does, so the scissor keeps clears inside
    // the game area.
    if (w->isAspectActive()) {
        glScissor(w->getOffsetX(), w->getOffsetY(), w->getActualWidth(), w->getActualHeight());
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace

// Builds an empty texture and a pbuffer of matching size with a context of its own.
// beginRenderToTarget draws into the pbuffer, and endRenderToTarget attaches its image to the
// texture.
bool KGraphicGL::makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
    KWindowGL* w = window();
    Module& m = module();
    // Failures up to the size check leave the present picture alone. After freePicture() its
    // contents are gone, even if a later step returns false.
    if (!w || !w->hasRenderTargets() || !m.wgl.complete() || !wglGetCurrentContext()) return false;
    if (width <= 0 || height <= 0) return false;
    freePicture();
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    withDepth_ = withDepth;

    long tw, th;
    GLenum target = GL_TEXTURE_2D;
    // A 300 by 200 target gets a 512 by 256 texture, which being non-square uses the rectangle
    // target. Without non-square support it gets 512 by 512. The minimum tile size can raise these
    // figures.
    if (w->supportsNonSquareTextures()) {
        tw = std::max(powerOfTwo(width), kGLMinTileTextureSize);
        th = std::max(powerOfTwo(height), kGLMinTileTextureSize);
        if (tw != th) target = GL_TEXTURE_RECTANGLE;
    } else {
        tw = th = powerOfTwo(std::max({width, height, kGLMinTileTextureSize}));
    }
    TextureSlot& slot = textures_[0];
    GLuint name = 0;
    // The bindings that follow bypass the cache, so it must not go on naming another texture;
    // forgetTexture() below clears up after them.
    unbindTexture();
    glGenTextures(1, &name);
    glBindTexture(target, name);
    GLint internal = hasAlpha ? GL_RGBA : GL_RGB;
    // A null pixel pointer reserves the storage without filling it.
    glTexImage2D(target, 0, internal, static_cast<GLsizei>(tw), static_cast<GLsizei>(th), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Limits the texture to level 0, so it is complete without mipmaps. Rectangle textures have no
    // mipmaps to limit.
    if (target == GL_TEXTURE_2D) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    slot.name = static_cast<GLint>(name);
    slot.internalFormat = internal;
    slot.width = static_cast<float>(tw);
    slot.height = static_cast<float>(th);
    slot.target = target;
    slot.filterChanged = slot.wrapChanged = true;
    applyTextureParameters(0);
    forgetTexture();
    textureCount_ = 1;
    tileCount_ = 0;
    // The picture keeps the size asked for, while the slot holds the larger texture size.
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);

    // Pairs of attribute and value, ended by a 0.
    const int formatAttributes[] = {WGL_SUPPORT_OPENGL_ARB, 1,
                                    WGL_DRAW_TO_PBUFFER_ARB, 1,
                                    WGL_BIND_TO_TEXTURE_RGBA_ARB, 1,
                                    WGL_DOUBLE_BUFFER_ARB, 0,
                                    WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB,
                                    WGL_RED_BITS_ARB, kChannelBits,
                                    WGL_GREEN_BITS_ARB, kChannelBits,
                                    WGL_BLUE_BITS_ARB, kChannelBits,
                                    WGL_ALPHA_BITS_ARB, hasAlpha ? kChannelBits : 0,
                                    WGL_DEPTH_BITS_ARB, withDepth ? kTargetDepthBits : 0,
                                    0};
    int formats[kFormatsAsked] = {};
    UINT found = 0;
    HDC dc = wglGetCurrentDC();
    if (!m.wgl.choosePixelFormat(dc, formatAttributes, nullptr, kFormatsAsked, formats, &found) || found == 0) {
        KMiscTools::log("OpenGL: wglChoosePixelFormatARB ERROR");
        return false;
    }
    const int bufferAttributes[] = {WGL_TEXTURE_FORMAT_ARB, hasAlpha ? WGL_TEXTURE_RGBA_ARB : WGL_TEXTURE_RGB_ARB,
                                    WGL_TEXTURE_TARGET_ARB,
                                    target == GL_TEXTURE_RECTANGLE ? WGL_TEXTURE_RECTANGLE_NV : WGL_TEXTURE_2D_ARB,
                                    WGL_MIPMAP_TEXTURE_ARB, 0,
                                    0};
    pbuffer_ = m.wgl.createPbuffer(dc, formats[0], static_cast<int>(tw), static_cast<int>(th), bufferAttributes);
    if (!pbuffer_) {
        KMiscTools::log("OpenGL: wglCreatePbufferARB ERROR");
        return false;
    }
    pbufferDC_ = m.wgl.getPbufferDC(pbuffer_);
    pbufferContext_ = wglCreateContext(pbufferDC_);
    // releaseRenderTarget() gives back the device context and the pbuffer created just before.
    if (!pbufferContext_) {
        releaseRenderTarget();
        return false;
    }
    int actualWidth = 0, actualHeight = 0;
    // The driver decides the real size of the pbuffer, so the slot takes over what it reports;
    // beginRenderToTarget uses it for the viewport.
    m.wgl.queryPbuffer(pbuffer_, WGL_PBUFFER_WIDTH_ARB, &actualWidth);
    m.wgl.queryPbuffer(pbuffer_, WGL_PBUFFER_HEIGHT_ARB, &actualHeight);
    slot.width = static_cast<float>(actualWidth);
    slot.height = static_cast<float>(actualHeight);
    // Lets the pbuffer's context use the textures of the window's context. It is done right after
    // creation because the context joining must not own any objects yet.
    if (m.windowContext) wglShareLists(m.windowContext, pbufferContext_);
    clearPending_ = true;
    return true;
}

// Makes this target the innermost one and sends all drawing to its pbuffer until
// endRenderToTarget. Without a pbuffer context nothing is pushed, so the matching end does nothing
// either.
void KGraphicGL::beginRenderToTarget(bool) {
    KWindowGL* w = window();
    Module& m = module();
    if (!pbufferContext_ || !w) return;
    push(this);
    // A pbuffer must not be drawn into while its image is attached to a texture, so the attachment
    // made by leaveTarget is released first.
    m.wgl.releaseTexImage(pbuffer_, WGL_FRONT_LEFT_ARB);
    wglMakeCurrent(pbufferDC_, pbufferContext_);
    auto tw = static_cast<std::int32_t>(textures_[0].width), th = static_cast<std::int32_t>(textures_[0].height);
    w->setViewSize(tw, th);
    w->setRenderTargetActive(true);
    glViewport(0, 0, tw, th);
    // Also needed for the clear below, which a scissor would confine to part of the target.
    glDisable(GL_SCISSOR_TEST);
    w->setWorldView(0, 0, 0, 1, false);
    if (clearPending_) {
        // A target is always cleared to transparent black, whatever the window's clear colour.
        GLfloat previous[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
    }
    // Only the first begin after creation clears, so a target that is resumed after a nested one
    // keeps what was drawn.
    clearPending_ = false;
    g_glFlipHeight = 0;
    // The pbuffer's context has state of its own, so what the cache recorded for the previous
    // context no longer applies.
    resetStateCache();
}

// Only the innermost target can end; a call on any other one changes nothing.
void KGraphicGL::endRenderToTarget(bool) {
    if (!pbufferContext_ || top() != this) return;
    leaveTarget(true);
}

// Returns to the window, then resumes the target that was interrupted, if there was one. copy is
// false when the pbuffer is about to be destroyed, so its image is not attached to the texture.
void KGraphicGL::leaveTarget(bool copy) {
    KWindowGL* w = window();
    Module& m = module();
    glFlush();
    // The window's context must be current before the steps below, because the texture binding and
    // the window's viewport are set in it.
    if (m.windowDC && m.windowContext) wglMakeCurrent(m.windowDC, m.windowContext);
    if (copy) {
        const TextureSlot& s = textures_[0];
        if (s.name != -1) {
            // Binds past the cache, since the image is attached to whatever texture is bound;
            // resetStateCache() below brings the cache back in line.
            glEnable(s.target);
            glBindTexture(s.target, static_cast<GLuint>(s.name));
            m.wgl.bindTexImage(pbuffer_, WGL_FRONT_LEFT_ARB);
        }
    }
    pop();
    if (w) {
        resetStateCache();
        g_glFlipHeight = w->getGameHeight();
        w->setViewSize(w->getGameWidth(), w->getGameHeight());
        w->setRenderTargetActive(false);
        windowViewport(w);
        w->setWorldView(0, 0, 0, 1, false);
    }
    // The outer target is popped because beginRenderToTarget pushes it again. With A and B on the
    // stack, ending B leaves A, then nothing, then A once more.
    if (KGraphicGL* outer = pop()) outer->beginRenderToTarget();
}

bool KGraphicGL::isRenderTargetLost() {
    Module& m = module();
    if (!pbuffer_ || !m.wgl.queryPbuffer) return false;
    int lost = 0;
    m.wgl.queryPbuffer(pbuffer_, WGL_PBUFFER_LOST_ARB, &lost);
    return lost != 0;
}

// Can be called repeatedly, and also on a target that was only partly created, as each handle is
// tested and then set to null.
void KGraphicGL::releaseRenderTarget() {
    if (!pbufferContext_ && !pbuffer_) return;
    Module& m = module();
    // A target that is being drawn into gives the drawing back first; the stack forgets it.
    if (top() == this) leaveTarget(false);
    // Removes every entry of this picture, wherever it stands in the stack, and closes the gaps,
    // so that no pointer to it stays among the live entries.
    auto end = std::remove(m.targets.begin(), m.targets.begin() + m.targetCount, this);
    m.targetCount = static_cast<int>(end - m.targets.begin());
    if (pbufferContext_) {
        // Moves off the context before deleting it, so that the window's context is current
        // afterwards.
        if (wglGetCurrentContext() == pbufferContext_ && m.windowDC && m.windowContext)
            wglMakeCurrent(m.windowDC, m.windowContext);
        wglDeleteContext(pbufferContext_);
        pbufferContext_ = nullptr;
    }
    if (pbuffer_ && m.wgl.complete()) {
        // The device context belongs to the pbuffer and has to be released before the pbuffer is
        // destroyed.
        if (pbufferDC_) m.wgl.releasePbufferDC(pbuffer_, pbufferDC_);
        m.wgl.destroyPbuffer(pbuffer_);
    }
    pbufferDC_ = nullptr;
    pbuffer_ = nullptr;
}

bool KGraphicGL::grabBackBuffer(KGrabPixelCallback callback, bool tiled, KGraphicTile* tiles) {
    KWindowGL* w = window();
    if (!ready()) return false;
    // The old picture is freed before the size is tested, so an empty window area returns false
    // with the picture already gone.
    freePicture();
    std::int32_t aw = w->getActualWidth(), ah = w->getActualHeight();
    if (aw <= 0 || ah <= 0) return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(aw) * ah * 3);
    // Rows of three-byte pixels are packed without gaps. With GL's default alignment of 4, a row 5
    // pixels wide would take 16 bytes and not the 15 counted here.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(w->getOffsetX(), w->getOffsetY(), aw, ah, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(aw) * ah];
    for (std::int32_t y = 0; y < ah; ++y) {
        // GL delivers the bottom row first. With 480 rows, the picture's row 0 is read from row
        // 479.
        const unsigned char* row = rgb.data() + static_cast<std::size_t>(ah - 1 - y) * aw * 3;
        for (std::int32_t x = 0; x < aw; ++x) {
            std::int32_t r = row[x * 3], g = row[x * 3 + 1], b = row[x * 3 + 2];
            if (callback) callback(x, y, r, g, b);
            pixels[static_cast<std::size_t>(y) * aw + x] = kImagePixel(static_cast<std::uint32_t>(r),
                                                                        static_cast<std::uint32_t>(g),
                                                                        static_cast<std::uint32_t>(b), 255);
        }
    }
    KImage copy;
    copy.setImage(aw, ah, false, pixels);
    // Under aspect correction the area on screen differs from the game's size, so the copy is
    // brought back to game size.
    if (w->isAspectActive()) copy.resample(w->getGameWidth(), w->getGameHeight());
    trueColour_ = true;
    hasAlpha_ = false;
    width_ = static_cast<float>(copy.getWidth());
    height_ = static_cast<float>(copy.getHeight());
    buildTextures(copy.getPixels(), nullptr, copy.getWidth(), copy.getHeight(), tiled, tiles);
    return true;
}

bool KGraphicGL::savePicture(const char* path, long format) {
    auto w = static_cast<long>(width_), h = static_cast<long>(height_);
    if (!path || w <= 0 || h <= 0) return false;
    // Starts as all zero, so areas no tile covers stay transparent. Without a usable context
    // nothing is copied and this blank image is what gets encoded.
    auto* out = new std::uint32_t[static_cast<std::size_t>(w * h)]();
    KImage image;
    image.setImage(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), hasAlpha_, out);
    if (ready()) {
        unbindTexture();
        // Copies a rectangle of a texture (read whole) into the picture's pixels at (toX, toY).
        auto copyFrom = [&](int slot, long fromX, long fromY, long toX, long toY, long columns, long rows) {
            const TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
            if (s.name == -1 || columns <= 0 || rows <= 0) return;
            auto tw = static_cast<long>(s.width), th = static_cast<long>(s.height);
            std::vector<std::uint32_t> texels(static_cast<std::size_t>(tw * th));
            glBindTexture(s.target, static_cast<GLuint>(s.name));
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            // GL reads back only whole texture levels, so the texture is fetched entire for each
            // rectangle copied and the part needed is picked out below.
            glGetTexImage(s.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            for (long y = 0; y < rows; ++y) {
                long sy = fromY + y, dy = toY + y;
                // Skips rows outside the texture or the picture, and the inner loop does so for
                // columns, so neither buffer is indexed out of range.
                if (sy < 0 || sy >= th || dy < 0 || dy >= h) continue;
                for (long x = 0; x < columns; ++x) {
                    long sx = fromX + x, dx = toX + x;
                    if (sx < 0 || sx >= tw || dx < 0 || dx >= w) continue;
                    out[dy * w + dx] = texels[static_cast<std::size_t>(sy * tw + sx)];
                }
            }
        };
        if (tileCount_ > 0) {
            for (int i = 0; i < tileCount_; ++i) {
                const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
                if (t.textureIndex < 0 || t.textureIndex >= kGraphicMaxTextures) continue;
                auto x1 = static_cast<long>(t.x1), y1 = static_cast<long>(t.y1);
                // Tiles may reach past the picture's edge. One from x 256 to 512 in a picture 300
                // wide copies 44 columns.
                copyFrom(t.textureIndex, static_cast<long>(t.texX), static_cast<long>(t.texY), x1, y1,
                         std::min(static_cast<long>(t.x2), w) - x1, std::min(static_cast<long>(t.y2), h) - y1);
            }
        } else if (textureCount_ > 0) {
            copyFrom(0, 0, 0, 0, 0, std::min(w, static_cast<long>(textures_[0].width)),
                     std::min(h, static_cast<long>(textures_[0].height)));
        }
        // copyFrom binds textures directly, so the cache is cleared once the copying is over.
        forgetTexture();
    }
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    if (!image.encodeImage(format, encoded, size)) {
        KMiscTools::log("OpenGL: failed to encode image in format %ld for savePicture", format);
        return false;
    }
    std::FILE* file = std::fopen(platform::nativePath(path).c_str(), "wb");
    bool written = file && std::fwrite(encoded, 1, size, file) == size;
    // fclose writes out what is still buffered, so a failure here also means the file is
    // incomplete.
    if (file && std::fclose(file) != 0) written = false;
    delete[] encoded;
    return written;
}

// The module operations of the window.

void KGraphicGL::bindWindow(KWindowGL* window) {
    Module& m = module();
    // Takes whatever is current, so the window must have made its context current before the call.
    m.windowDC = wglGetCurrentDC();
    m.windowContext = wglGetCurrentContext();
    // Clears the old entry points first, so a window without render targets leaves complete()
    // false and makeRenderTarget refuses.
    m.wgl = PbufferCalls{};
    if (window && window->hasRenderTargets()) {
        lookUp(m.wgl.choosePixelFormat, "wglChoosePixelFormatARB");
        lookUp(m.wgl.createPbuffer, "wglCreatePbufferARB");
        lookUp(m.wgl.getPbufferDC, "wglGetPbufferDCARB");
        lookUp(m.wgl.releasePbufferDC, "wglReleasePbufferDCARB");
        lookUp(m.wgl.destroyPbuffer, "wglDestroyPbufferARB");
        lookUp(m.wgl.queryPbuffer, "wglQueryPbufferARB");
        lookUp(m.wgl.bindTexImage, "wglBindTexImageARB");
        lookUp(m.wgl.releaseTexImage, "wglReleaseTexImageARB");
    }
    g_glFlipHeight = window ? window->getGameHeight() : 0;
    m.targetCount = 0;
    // Everything below issues GL calls, which need a context.
    if (!m.windowContext) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    resetStateCache();
    // Comes after the reset, which marks the factors as unknown.
    setFactors(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Closes the targets still open at the end of a frame, so the next one starts in the window with
// an empty stack.
void KGraphicGL::endFrame() {
    Module& m = module();
    while (KGraphicGL* target = top()) {
        KMiscTools::log("OpenGL: missing endRenderToTarget");
        int before = m.targetCount;
        target->endRenderToTarget();
        // A normal end lowers the count by at least one, even when an outer target is resumed. A
        // target without a context returns at once and leaves the count as it was; without this
        // pop the loop would not finish.
        if (m.targetCount >= before) pop();   // a target that can no longer end is dropped
    }
    m.targetCount = 0;
    if (wglGetCurrentContext()) resetStateCache();
}

void KGraphicGL::releaseDeviceResources() {
    Module& m = module();
    // While the window is being recreated the pictures are not freed and the stored window handles
    // stay; only the target stack is emptied.
    if (!KWindow::isRecreating())
        for (KGraphicGL* p = pictures().first(); p; p = static_cast<KGraphicGL*>(p->next)) p->freePicture();
    m.targetCount = 0;
    if (!KWindow::isRecreating()) {
        // The window's context goes next; a new window binds its own.
        m.windowDC = nullptr;
        m.windowContext = nullptr;
    }
}
