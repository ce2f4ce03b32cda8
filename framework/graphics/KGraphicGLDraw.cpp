// KGraphicGL drawing: the cache-filtered bindings, the textured quads, the blits with their tiled
// forms, the masked and arbitrary-quad blits and the coloured primitives.
#include <algorithm>
#include <cmath>

#include "framework/graphics/KGraphicGL.h"
#include "framework/graphics/KGraphicGLModule.h"
#include "framework/image/TextureSplice.h"

using namespace glpicture;

namespace {

// Callers give y downwards from the top while GL counts it upwards, so the drawing code turns y
// into flipHeight() - y: with a height of 480, y 50 becomes 430. While a render target is active
// the height is 0, and y 50 becomes -50.
float flipHeight() { return static_cast<float>(g_glFlipHeight); }

// Reads the arrays that are current, so texture and colour must be set and the vertices written
// before the call. Four vertices in Z order (top left, top right, bottom left, bottom right) give
// two triangles.
void drawStrip(int count) { glDrawArrays(GL_TRIANGLE_STRIP, 0, count); }

}  // namespace

// Makes the cache and GL agree again by setting some state outright and marking the rest unknown.
// It is needed whenever another context becomes current, since the cached values then describe the
// context that was left.
void KGraphicGL::resetStateCache() {
    Module& m = module();
    forgetTexture();
    // kUnset is neither 0 nor 1, so the next request for blending on or off cannot match the
    // cached value. The same holds for the factors.
    m.blending = kUnset;
    m.sourceFactor = m.destFactor = kUnset;
    m.arraysOwner = &m;   // forces the scratch arrays back in
    glEnableClientState(GL_VERTEX_ARRAY);
    useScratchArrays();
    glColor4f(1, 1, 1, 1);
    m.colourChanged = false;
}

const void* KGraphicGL::arraysOwner() { return module().arraysOwner; }
void KGraphicGL::setArraysOwner(const void* owner) { module().arraysOwner = owner; }
void KGraphicGL::setColourChanged() { module().colourChanged = true; }
void KGraphicGL::bindNoTexture() { unbindTexture(); }

// Returns false for a slot out of range or without a texture, and then leaves GL and the cache as
// they were. On success the divisors belong to this slot, which the quad functions rely on.
bool KGraphicGL::bindTexture(int slot) {
    if (slot < 0 || slot >= kGraphicTextureSlots) return false;
    TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    if (s.name == -1) return false;
    Module& m = module();
    if (m.boundTexture != s.name || m.boundTarget != s.target) {
        // The cache keeps the coordinate array on exactly while a texture is bound, so it is
        // switched on only when coming from no texture.
        if (m.boundTexture == kNoTexture) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (m.boundTarget != s.target) {
            // Two targets must not stay enabled together: fixed-function GL prefers a rectangle
            // texture to a 2D one on the same unit. A cached target of 0 means there is none to
            // disable.
            if (m.boundTarget) glDisable(m.boundTarget);
            glEnable(s.target);
        }
        glBindTexture(s.target, static_cast<GLuint>(s.name));
        m.boundTexture = s.name;
        m.boundTarget = s.target;
    }
    // Set even when the texture was already bound. Source pixels are divided by these to get
    // texture coordinates: pixel 64 with a divisor of 256 gives 0.25.
    m.divisorX = divisorX(slot);
    m.divisorY = divisorY(slot);
    // Must follow the binding, because GL applies texture parameters to the texture bound at that
    // moment.
    if (s.filterChanged || s.wrapChanged) applyTextureParameters(slot);
    return true;
}

// Binding comes first, so that a failure leaves blending and colour untouched. The callers skip
// their draw on false.
bool KGraphicGL::bindTextureOpaque(int slot) {
    if (!bindTexture(slot)) return false;
    setBlending(false);
    if (blitColourNotWhite_) setColour(blitColour_[0], blitColour_[1], blitColour_[2], blitColour_[3]);
    else whiteIfChanged();
    return true;
}

// Only the alpha of the blit colour is scaled: a blit alpha of 0.5 drawn with alpha 0.5 gives
// 0.25. Without a blit colour, an alpha of 1 or more draws in plain white.
bool KGraphicGL::bindTextureBlended(float alpha, int slot) {
    if (!bindTexture(slot)) return false;
    setBlending(true);
    setFactors(sourceFactor_, destFactor_);
    if (blitColourNotWhite_) setColour(blitColour_[0], blitColour_[1], blitColour_[2], blitColour_[3] * alpha);
    else if (alpha < 1) setColour(1, 1, 1, alpha);
    else whiteIfChanged();
    return true;
}

void KGraphicGL::bindUntextured(float r, float g, float b, float a) {
    unbindTexture();
    setBlending(true);
    setFactors(sourceFactor_, destFactor_);
    setColour(r, g, b, a);
}

// Draws a source rectangle at its own size from the currently bound texture. left and top are
// already GL coordinates, so the bottom lies below at top minus the height: source (10, 20)-(42,
// 52) at left 100, top 400 spans 100 to 132 and 400 down to 368. Any zoom or rotation comes from
// the caller's matrix.
void KGraphicGL::drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX,
                                  bool flipY) {
    Module& m = module();
    if (m.boundTexture == kNoTexture) return;
    useScratchArrays();
    float l = left, r = left + (sx2 - sx1), t = top, b = top - (sy2 - sy1);
    // Flipping swaps the edges of the quad and leaves the texture coordinates alone, so the
    // picture is mirrored within the same rectangle.
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(t, b);
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    m.positions = {l, t, r, t, l, b, r, b};
    m.texCoords = {u1, v1, u2, v1, u1, v2, u2, v2};
    // An intensity of 0 turns the effect off. Otherwise 1.25 adds 0.25 to each colour channel and
    // 0.75 subtracts 0.25. The combiner reads just the texture and the constant, so the current
    // colour has no part in the result.
    if (intensity != 0) {
        // The texel moved by (intensity - 1), its alpha as it is.
        float shift = std::fabs(intensity - 1);
        GLfloat constant[4] = {shift, shift, shift, 0};
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, intensity > 1 ? GL_ADD : GL_SUBTRACT);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    }
    drawStrip(4);
    if (intensity != 0) {
        // The texture environment is outside the cache and would persist; the other draws need
        // GL_MODULATE for their colour and alpha to act on the texture.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        setColour(1, 1, 1, 1);
    }
}

// Like drawTexturedQuad, but the caller gives all four edges in GL coordinates, so the destination
// size is independent of the source size. Intensity is not applied here.
void KGraphicGL::drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                                   float bottom, bool flipX, bool flipY) {
    Module& m = module();
    if (m.boundTexture == kNoTexture) return;
    useScratchArrays();
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    m.positions = {left, top, right, top, left, bottom, right, bottom};
    m.texCoords = {u1, v1, u2, v1, u1, v2, u2, v2};
    drawStrip(4);
}

// The blits.

void KGraphicGL::drawBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
                          bool blended) {
    if (!ready()) return;
    // A tiled picture has its pixels spread over several textures, so it takes the tiled path with
    // the neutral values: angle 0, zoom 1 and alpha 1.
    if (tileCount_ != 0) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0, blended);
        return;
    }
    if (blended ? !bindTextureBlended(1, 0) : !bindTextureOpaque(0)) return;
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx, flipHeight() - dy, flipX, flipY);
}

// Rotates and zooms about a pivot, which is the centre of the source rectangle moved by (cx, cy).
// Alpha counts only for blended blits; an opaque one is drawn even with alpha 0.
void KGraphicGL::drawBlitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                            float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) {
    if (!ready() || zoom <= 0 || (blended && alpha <= 0)) return;
    if (tileCount_ != 0) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, blended);
        return;
    }
    if (blended ? !bindTextureBlended(alpha, 0) : !bindTextureOpaque(0)) return;
    float px = (sx2 - sx1) / 2 + cx, py = (sy2 - sy1) / 2 + cy;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL applies the last matrix call to the vertices first: scale, then rotate, then move to the
    // pivot. A 64 by 32 source at (100, 50) with no offset and a flip height of 480 has its pivot
    // at (132, 414), and its quad runs from (-32, 16) to (32, -16) around the origin.
    glTranslatef(dx + px, flipHeight() - dy - py, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    drawTexturedQuad(sx1, sy1, sx2, sy2, -px, py, flipX, flipY);
    glPopMatrix();
}

// Uses the same pivot and matrix as drawBlitFx, set once for the whole picture, so that all pieces
// turn and scale together and their edges keep meeting.
void KGraphicGL::drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                           float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) {
    if (!ready() || tileCount_ == 0 || zoom <= 0) return;
    float px = (sx2 - sx1) / 2 + cx, py = (sy2 - sy1) / 2 + cy;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx + px, flipHeight() - dy - py, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);

    forEachTilePiece(sx1, sy1, sx2, sy2, px, py, flipX, flipY,
                     [&](int texture, float tx, float ty, float w, float h, float left, float top) {
                         // Each piece binds its own texture, which also sets the divisors
                         // drawTexturedQuad uses. A piece whose texture cannot be bound is left
                         // out and the rest are still drawn.
                         bool bound = blended ? bindTextureBlended(alpha, texture) : bindTextureOpaque(texture);
                         if (bound) drawTexturedQuad(tx, ty, tx + w, ty + h, left, top, flipX, flipY);
                     });
    glPopMatrix();
}

// Takes the pivot from the destination rectangle, not the source, and draws from texture 0.
void KGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float alpha, float angle, bool flipX, bool flipY, float cx, float cy) {
    if (!ready() || alpha <= 0 || !bindTextureBlended(alpha, 0)) return;
    float qx = (dx2 - dx1) / 2 + cx, qy = (dy2 - dy1) / 2 + cy;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx1 + qx, flipHeight() - dy1 - qy, 0);
    glRotatef(angle, 0, 0, 1);
    // The edges are relative to the pivot. For a destination from 100 to 300 with cx 20, qx is 120
    // and the edges are -120 and 80; adding the pivot's 220 gives 100 and 300 again.
    drawStretchedQuad(sx1, sy1, sx2, sy2, -qx, qy, (dx2 - dx1) - qx, qy - (dy2 - dy1), flipX, flipY);
    glPopMatrix();
}

// Maps four source points to four destination points, each list running around the outline of its
// quad.
void KGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                   float dx4, float dy4) {
    if (!ready()) return;
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    if (tileCount_ != 0) {
        drawTiledArbitraryQuad(source, destination);
        return;
    }
    if (!bindTextureBlended(1, 0)) return;
    Module& m = module();
    useScratchArrays();
    float h = flipHeight();
    int k = 0;
    // A strip of 1, 2, 3, 4 would cross over itself. Swapping the last two makes the triangles
    // 1-2-4 and 2-4-3, which together cover the quad.
    for (int i : {0, 1, 3, 2}) {   // points 1, 2, 4, 3 as a strip
        m.positions[static_cast<std::size_t>(k)] = destination[i * 2];
        m.positions[static_cast<std::size_t>(k + 1)] = h - destination[i * 2 + 1];
        m.texCoords[static_cast<std::size_t>(k)] = source[i * 2] / m.divisorX;
        m.texCoords[static_cast<std::size_t>(k + 1)] = source[i * 2 + 1] / m.divisorY;
        k += 2;
    }
    drawStrip(4);
}

// Draws the quad as separate triangles, since each piece may lie in a different texture.
void KGraphicGL::drawTiledArbitraryQuad(const float* source, const float* destination) {
    Module& m = module();
    float h = flipHeight();
    forEachQuadTriangle(source, destination, [&](int texture, const QuadCorner (&corners)[3]) {
        // The binding must come before the corners are converted, because the divisors are those
        // of the texture just bound.
        if (!bindTextureBlended(1, texture)) return QuadStep::nextTriangle;
        useScratchArrays();
        for (int v = 0; v < 3; ++v) {
            m.positions[static_cast<std::size_t>(v * 2)] = corners[v].x;
            m.positions[static_cast<std::size_t>(v * 2 + 1)] = h - corners[v].y;
            m.texCoords[static_cast<std::size_t>(v * 2)] = corners[v].u / m.divisorX;
            m.texCoords[static_cast<std::size_t>(v * 2 + 1)] = corners[v].v / m.divisorY;
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return QuadStep::next;
    });
}

// Draws the picture with its alpha multiplied by that of a mask, using texture unit 0 for the
// picture and unit 1 for the mask. Both are read from texture 0 of their picture.
void KGraphicGL::blitMaskedRect(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1, float my1,
                                float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                                bool flipY) {
    KWindowGL* w = window();
    auto* maskGL = dynamic_cast<KGraphicGL*>(mask);
    const KGLEntryPoints& e = g_glEntryPoints;
    // The cast gives null for a null mask as well as for one that is not an OpenGL picture.
    // ready() is tested first, so the window is not used before it is known to exist.
    if (!ready() || !maskGL || !w->hasMultitexture() || !e.activeTexture || !e.clientActiveTexture) return;
    TextureSlot& ms = maskGL->textures_[0];
    if (ms.name == -1 || !bindTextureBlended(1, 0)) return;
    setColour(blitColour_[0], blitColour_[1], blitColour_[2], blitColour_[3]);
    Module& m = module();
    useScratchArrays();
    float maskDivX = maskGL->divisorX(0), maskDivY = maskGL->divisorY(0);

    // The cache describes unit 0 only, so unit 1 is set with direct GL calls and has to be undone
    // by hand below.
    e.activeTexture(GL_TEXTURE1);
    glBindTexture(ms.target, static_cast<GLuint>(ms.name));
    glEnable(ms.target);
    // Has to run while unit 1 is active, so that the parameters reach the mask's texture.
    maskGL->applyTextureParameters(0);
    // Colour from unit 0; alpha = mask alpha × unit 0's alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    // GL_PREVIOUS is the result of unit 0. A picture alpha of 0.8 under a mask alpha of 0.5 ends
    // as 0.4, with the colour unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    // The client unit, which the coordinate pointer belongs to, is chosen separately from the
    // active unit. The pointer may be set before the array is filled, since GL reads it at the
    // draw.
    e.clientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, m.maskTexCoords.data());
    e.clientActiveTexture(GL_TEXTURE0);

    float h = flipHeight();
    float l = dx1, r = dx2, t = h - dy1, b = h - dy2;
    // Only the positions are swapped, so the picture and its mask flip together.
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(t, b);
    m.positions = {l, t, r, t, l, b, r, b};
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    m.texCoords = {u1, v1, u2, v1, u1, v2, u2, v2};
    float mu1 = mx1 / maskDivX, mu2 = mx2 / maskDivX, mv1 = my1 / maskDivY, mv2 = my2 / maskDivY;
    m.maskTexCoords = {mu1, mv1, mu2, mv1, mu1, mv2, mu2, mv2};
    drawStrip(4);

    // Undoes unit 1 before going back to unit 0. If unit 0 were active first, the disable below
    // would hit its target while the cache still took it as enabled.
    e.clientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    e.clientActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(ms.target);
    e.activeTexture(GL_TEXTURE0);
    setColour(1, 1, 1, 1);
}

// Coloured primitives.

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
    if (!ready() || a <= 0) return;
    bindUntextured(r, g, b, a);
    useScratchArrays();
    Module& m = module();
    // Only the first vertex is written, as one point is drawn; the rest of the scratch array keeps
    // old values.
    m.positions[0] = x;
    m.positions[1] = flipHeight() - y;
    glDrawArrays(GL_POINTS, 0, 1);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!ready() || a <= 0) return;
    bindUntextured(r, g, b, a);
    useScratchArrays();
    Module& m = module();
    float h = flipHeight();
    m.positions[0] = x1;
    m.positions[1] = h - y1;
    m.positions[2] = x2;
    m.positions[3] = h - y2;
    glDrawArrays(GL_LINES, 0, 2);
}

void KGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!ready() || a <= 0) return;
    bindUntextured(r, g, b, a);
    useScratchArrays();
    float h = flipHeight();
    module().positions = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    drawStrip(4);
}

// Takes the corners around the outline and stores them as 1, 2, 4, 3, the order a strip needs to
// fill the quad.
void KGraphicGL::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a) {
    if (!ready() || a <= 0) return;
    bindUntextured(r, g, b, a);
    useScratchArrays();
    float h = flipHeight();
    module().positions = {x1, h - y1, x2, h - y2, x4, h - y4, x3, h - y3};
    drawStrip(4);
}

// Differs from drawRect in its blend factors: these are fixed to ordinary alpha blending, whatever
// factors the picture has set.
void KGraphicGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!ready() || a <= 0) return;
    unbindTexture();
    setBlending(true);
    setFactors(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setColour(r, g, b, a);
    useScratchArrays();
    float h = flipHeight();
    module().positions = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    drawStrip(4);
}
