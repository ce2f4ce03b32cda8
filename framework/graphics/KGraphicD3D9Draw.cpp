// KGraphicD3D9 drawing: the state cache and the bindings, the textured quads, the blit family with
// its tiled forms, the masked and arbitrary-quad blits, the coloured primitives and the window's
// end of frame.
#include <algorithm>
#include <cmath>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/graphics/KGraphicD3D9Module.h"
#include "framework/image/TextureSplice.h"

using namespace d3d9picture;

namespace {

// Turns the blits' angles from degrees into radians: 90 × kPi / 180 is about 1.5708.
constexpr float kPi = 3.1415927f;

D3DXMATRIX identityMatrix() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// scale(zoom) × rotation(angle) × translation(x, y): the world of a turned and zoomed blit.
D3DXMATRIX blitWorld(float zoom, float angle, float x, float y) {
    // D3DX multiplies row vectors from the left, so the leftmost matrix acts first: corners are
    // zoomed and turned about their local origin and only then moved. With the translation first,
    // the picture would swing round the world's origin instead of its own pivot.
    D3DXMATRIX scale, rotation, translation, m;
    D3DXMatrixScaling(&scale, zoom, zoom, 1);
    D3DXMatrixRotationZ(&rotation, angle * kPi / 180.0f);
    D3DXMatrixTranslation(&translation, x, y, 0);
    D3DXMatrixMultiply(&m, &scale, &rotation);
    D3DXMatrixMultiply(&m, &m, &translation);
    return m;
}

}  // namespace

namespace d3d9picture {

// Textured quads wait in pending as separate triangles and reach the device here in one call; 12
// vertices make 4 triangles. They are drawn with whatever texture, sampler and blend states the
// device holds at that moment, so code that changes one of these has to flush first. Without a
// device the gathered quads are dropped.
void flushPending() {
    Module& m = module();
    if (m.pending.empty() || !m.device) {
        m.pending.clear();
        return;
    }
    // Written out rather than left to useVertexFormat, which flushes before it switches and would
    // call back into this function without end.
    if (m.vertexFormat != kVertexFormat) {
        m.device->SetFVF(kVertexFormat);
        m.vertexFormat = kVertexFormat;
    }
    m.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(m.pending.size() / 3), m.pending.data(),
                              sizeof(Vertex));
    m.pending.clear();
}

void unbindTexture() {
    Module& m = module();
    // Gathered quads need the texture that is about to go, so they are drawn before it is taken
    // off the stage.
    if (m.boundTexture) flushPending();
    if (m.boundTexture && m.device) m.device->SetTexture(0, nullptr);
    m.boundTexture = nullptr;
    // With divisors of 1 a division by them stays defined while nothing is bound.
    m.divisorX = m.divisorY = 1;
}

// Changes the device only when the cached value differs, and draws the gathered quads under the
// old setting first. The device is not checked here, so a caller makes sure that there is one.
void setBlending(bool on) {
    Module& m = module();
    if (m.blending == on) return;
    flushPending();
    m.device->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE);
    m.blending = on;
}

void setFactors(DWORD source, DWORD destination) {
    Module& m = module();
    // One flush covers both factors: it has to come before either is written, or waiting quads
    // would be drawn with a mix of old and new.
    if (m.sourceFactor != source || m.destFactor != destination) flushPending();
    if (m.sourceFactor != source) {
        m.device->SetRenderState(D3DRS_SRCBLEND, source);
        m.sourceFactor = source;
    }
    if (m.destFactor != destination) {
        m.device->SetRenderState(D3DRS_DESTBLEND, destination);
        m.destFactor = destination;
    }
}

void useVertexFormat(DWORD format) {
    Module& m = module();
    if (m.vertexFormat == format) return;
    // The flush may itself set kVertexFormat on the device, so the new format is written after it
    // and not before.
    flushPending();
    m.device->SetFVF(format);
    m.vertexFormat = format;
}

void setWorld(const D3DXMATRIX& world) {
    Module& m = module();
    // Gathered corners already have their own transform applied; drawn after the new world is set,
    // they would be transformed twice.
    flushPending();
    m.device->SetTransform(D3DTS_WORLD, &world);
    // Marked dirty whatever the matrix holds. The draws that need an identity world look at this
    // flag and put it back themselves, so a caller need not restore it.
    m.worldDirty = true;
}

}  // namespace d3d9picture

// ---------------------------------------------------------------- the cache

void KGraphicD3D9::flush() { flushPending(); }

// Writes straight to the device and leaves the cache as it was. The cache still has to be brought
// into line with resetStateCache, which assumes the blending state set here.
void KGraphicD3D9::restoreFixedFunction2D(IDirect3DDevice9* device) {
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void KGraphicD3D9::resetStateCache() {
    Module& m = module();
    // Comes first, while the cached values still describe the device that the waiting quads were
    // gathered for.
    flushPending();
    m.boundTexture = nullptr;
    m.divisorX = m.divisorY = 1;
    // kUnset stands for "not known", so the next bind writes the state again whatever value it
    // wants. The blending flag has no such third value: false here is a claim about the device,
    // and if blending were really on, setBlending(false) would skip the write.
    m.filter = m.wrap = kUnset;
    m.sourceFactor = m.destFactor = kUnset;
    m.blending = false;
    m.vertexFormat = kUnset;
}

bool KGraphicD3D9::isWorldDirty() { return module().worldDirty; }

void KGraphicD3D9::setIdentityWorld() {
    Module& m = module();
    // Without a device the dirty flag stays as it is, since nothing was put back.
    if (!m.device) return;
    flushPending();
    D3DXMATRIX identity = identityMatrix();
    m.device->SetTransform(D3DTS_WORLD, &identity);
    m.worldDirty = false;
}

const KGraphicD3D9::AspectMapping& KGraphicD3D9::aspectMapping() { return module().aspect; }

bool KGraphicD3D9::deviceReady() {
    Module& m = module();
    if (!m.device || !m.window) return false;
    // The window's own flag is looked at first, so a device already known to be lost is not asked
    // again. Any answer other than D3D_OK, including a device that is ready to be reset but has
    // not been, counts as lost.
    if (m.window->isDeviceLost() || m.device->TestCooperativeLevel() != D3D_OK) {
        m.window->setDeviceLost();
        return false;
    }
    return true;
}

// Puts a slot's texture on stage 0 with this picture's filter and wrap mode, writing only what
// differs from the cache. Consecutive quads from the same texture with equal states therefore
// cause no flush and end up in one draw call.
bool KGraphicD3D9::bindTexture(int slot) {
    if (slot < 0 || slot >= kGraphicTextureSlots) return false;
    TextureSlot& s = textures_[static_cast<std::size_t>(slot)];
    if (!s.texture) return false;
    Module& m = module();
    DWORD filter = smooth_ ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    if (m.boundTexture != s.texture || m.filter != filter || m.wrap != static_cast<DWORD>(wrap_)) flushPending();
    if (m.boundTexture != s.texture) {
        m.device->SetTexture(0, s.texture);
        m.boundTexture = s.texture;
    }
    // The divisors turn source pixels into texture coordinates: on a texture 256 wide, pixel 64
    // becomes 0.25. They belong to the slot bound last, so they are read after binding.
    m.divisorX = s.width;
    m.divisorY = s.height;
    if (m.filter != filter) {
        m.device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        m.device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        m.device->SetSamplerState(0, D3DSAMP_MIPFILTER, filter);
        m.filter = filter;
    }
    if (m.wrap != static_cast<DWORD>(wrap_)) {
        m.device->SetSamplerState(0, D3DSAMP_ADDRESSU, wrap_);
        m.device->SetSamplerState(0, D3DSAMP_ADDRESSV, wrap_);
        m.wrap = static_cast<DWORD>(wrap_);
    }
    return true;
}

bool KGraphicD3D9::bindTextureOpaque(int slot) {
    if (!bindTexture(slot)) return false;
    // The blend factors are left alone, as they have no effect while blending is off; the cache
    // keeps them for the next blended bind.
    setBlending(false);
    return true;
}

bool KGraphicD3D9::bindTextureBlended(int slot) {
    // The texture is tried first, so a slot without one leaves blending and factors unchanged.
    if (!bindTexture(slot)) return false;
    setBlending(true);
    setFactors(sourceFactor_, destFactor_);
    return true;
}

void KGraphicD3D9::bindUntextured() {
    unbindTexture();
    setBlending(true);
    // The coloured primitives use the picture's own factors, so setBlendFactors affects them as
    // well as the blits.
    setFactors(sourceFactor_, destFactor_);
}

std::uint32_t KGraphicD3D9::blitColourArgb(float alpha) const {
    // The two alphas multiply: a blit alpha of 0.5 with a colour alpha of 0.5 gives 0.25.
    return argb(blitColour_[0], blitColour_[1], blitColour_[2], blitColour_[3] * alpha);
}

// ---------------------------------------------------------------- textured quads

void KGraphicD3D9::gatherQuad(const float* xs, const float* ys, const float* us, const float* vs, DWORD colour,
                              const D3DXMATRIX* transform) {
    Module& m = module();
    if (m.worldDirty) setIdentityWorld();   // gathered corners are already in world space
    useVertexFormat(kVertexFormat);
    // Checked before adding, because a quad must go in with its six vertices together; a flush
    // between them would split it.
    if (m.pending.size() + 6 > kMaxPendingVertices) flushPending();
    // Corners top-left, top-right, bottom-left, bottom-right; two triangles in strip order.
    static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
    // Both triangles, 0-1-2 and 1-3-2, run round in the same direction. Corners 1 and 2 are
    // repeated because a triangle list shares no vertices, which is what lets unconnected quads
    // sit in one draw call.
    for (int c : kOrder) {
        float x = xs[c], y = ys[c];
        if (transform) {
            const D3DXMATRIX& t = *transform;
            // The position is a row vector (x, y, 0, 1), so the third row drops out and the fourth
            // is the translation. Both results are worked out before x and y are overwritten,
            // since each needs the two old values.
            float tx = x * t._11 + y * t._21 + t._41;
            float ty = x * t._12 + y * t._22 + t._42;
            x = tx;
            y = ty;
        }
        m.pending.push_back(Vertex{x, y, 0, colour, us[c], vs[c]});
    }
}

// Draws the source rectangle at its own size from (left, top), with y growing upwards: a source
// from 10 to 42 placed at left 100 ends at 132. The caller binds the texture first, as the
// divisors come from it; with nothing bound, nothing is drawn.
void KGraphicD3D9::drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX,
                                    bool flipY, float alpha, const D3DXMATRIX* transform) {
    Module& m = module();
    if (!m.boundTexture) return;
    float right = left + (sx2 - sx1), bottom = top - (sy2 - sy1);
    // A flip swaps positions and keeps the texture coordinates, so the picture is mirrored inside
    // the same rectangle.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u1, u2, u1, u2}, vs[4] = {v1, v1, v2, v2};
    DWORD colour = blitColourArgb(alpha);
    if (intensity == 0) {
        gatherQuad(xs, ys, us, vs, colour, transform);
        return;
    }
    // Doubled modulation for this draw alone: drawn at once, with the world on the device.
    flushPending();
    // This quad's corners are not transformed in memory as gathered ones are, so the device needs
    // the matrix. The world stays dirty afterwards, and the next gathered quad resets it.
    if (transform) setWorld(*transform);
    else if (m.worldDirty) setIdentityWorld();
    // Since the result is doubled, 0.5 gives level 127 and leaves the texture almost as it is, 1
    // gives 255 and doubles its brightness, and a negative intensity is clamped to 0, which draws
    // black.
    DWORD level = static_cast<DWORD>(std::clamp(intensity, 0.0f, 1.0f) * 255.0f);
    // The level replaces the red, green and blue of the blit colour; only its alpha is kept.
    colour = (colour & 0xFF000000u) | (level << 16) | (level << 8) | level;
    m.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    const Vertex quad[4] = {{left, top, 0, colour, u1, v1},
                            {right, top, 0, colour, u2, v1},
                            {left, bottom, 0, colour, u1, v2},
                            {right, bottom, 0, colour, u2, v2}};
    useVertexFormat(kVertexFormat);
    flushPending();
    m.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    // The stage states are not cached, so they are put back at once; later quads count on plain
    // modulation.
    m.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m.device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m.device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m.device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    m.device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m.device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    m.device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
}

// Like drawTexturedQuad, but the destination size is given by the caller and may differ from the
// source's. The quad is gathered whatever the intensity is, so the doubled modulation does not
// apply here.
void KGraphicD3D9::drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                                     float bottom, bool flipX, bool flipY, float alpha, const D3DXMATRIX* transform) {
    Module& m = module();
    if (!m.boundTexture) return;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u1, u2, u1, u2}, vs[4] = {v1, v1, v2, v2};
    gatherQuad(xs, ys, us, vs, blitColourArgb(alpha), transform);
}

// ---------------------------------------------------------------- the blits

void KGraphicD3D9::drawBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
                            bool blended) {
    if (tileCount_ != 0) {
        if (blended) blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        else blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    if (!deviceReady()) return;
    if (blended ? !bindTextureBlended(0) : !bindTextureOpaque(0)) return;
    // Direct3D 9 has pixel centres at whole coordinates, so half a pixel is taken off to line
    // texels up with pixels, and y is negated because the world's y grows upwards. A blit to (10,
    // 20) starts at (9.5, -19.5).
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1);
}

void KGraphicD3D9::drawBlitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                              float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) {
    // Alpha ends the call only for a blended blit; an opaque one ignores it and draws with 1.
    if (zoom <= 0 || (blended && alpha <= 0)) return;
    if (tileCount_ != 0) {
        drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, blended);
        return;
    }
    if (!deviceReady()) return;
    if (blended ? !bindTextureBlended(0) : !bindTextureOpaque(0)) return;
    // The pivot is the middle of the source plus (cx, cy). The quad is laid out round it, and the
    // world moves it into place. For a 64 × 32 source at (100, 50) with no offset, the pivot is
    // (32, 16) and the translation (131.5, -65.5); at zoom 1 the left edge falls at 99.5, as in
    // drawBlit, and at zoom 2 it falls at 67.5.
    float px = (sx2 - sx1) / 2 + cx, py = (sy2 - sy1) / 2 + cy;
    const D3DXMATRIX world = blitWorld(zoom, angle, dx + px - 0.5f, 0.5f - (dy + py));
    drawTexturedQuad(sx1, sy1, sx2, sy2, -px, py, flipX, flipY, blended ? alpha : 1, &world);
}

void KGraphicD3D9::drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                             float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) {
    if (tileCount_ == 0 || zoom <= 0 || !deviceReady()) return;
    float px = (sx2 - sx1) / 2 + cx, py = (sy2 - sy1) / 2 + cy;
    // One world, built from the pivot of the whole source rectangle, serves each piece, so the
    // tiles turn and zoom together and keep their places.
    const D3DXMATRIX world = blitWorld(zoom, angle, dx + px - 0.5f, 0.5f - (dy + py));

    forEachTilePiece(sx1, sy1, sx2, sy2, px, py, flipX, flipY,
                     [&](int texture, float tx, float ty, float w, float h, float left, float top) {
                         // Each piece may lie in another texture, so it is bound before the quad
                         // is worked out. A slot without a texture leaves out that piece alone.
                         bool bound = blended ? bindTextureBlended(texture) : bindTextureOpaque(texture);
                         if (bound)
                             drawTexturedQuad(tx, ty, tx + w, ty + h, left, top, flipX, flipY, blended ? alpha : 1,
                                              &world);
                     });
}

void KGraphicD3D9::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                    float dy2, float alpha, float angle, bool flipX, bool flipY, float cx, float cy) {
    if (!deviceReady() || !bindTextureBlended(0)) return;
    // The pivot is measured on the destination, as the stretch is already in the quad's size and
    // the world's zoom is 1. With a destination 100 wide and cx at 10, px is 60 and the quad runs
    // from -60 to 40.
    float px = (dx2 - dx1) / 2 + cx, py = (dy2 - dy1) / 2 + cy;
    const D3DXMATRIX world = blitWorld(1, angle, dx1 + px - 0.5f, 0.5f - (dy1 + py));
    drawStretchedQuad(sx1, sy1, sx2, sy2, -px, py, (dx2 - dx1) - px, py - (dy2 - dy1), flipX, flipY, alpha, &world);
}

void KGraphicD3D9::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                     float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                     float dx4, float dy4) {
    if (!deviceReady()) return;
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    if (tileCount_ != 0) {
        drawTiledArbitraryQuad(source, destination);
        return;
    }
    if (!bindTextureBlended(0)) return;
    if (module().worldDirty) setIdentityWorld();
    Module& m = module();
    DWORD colour = blitColourArgb(1);
    Vertex strip[4];
    int k = 0;
    // The points come in order round the outline, while a strip zigzags. The two triangles share
    // the edge between points 2 and 4, and texture coordinates run linearly within each, so a
    // destination that is not a parallelogram shows a bend along that edge.
    for (int i : {0, 1, 3, 2}) {   // points 1, 2, 4, 3 as a strip
        strip[k++] = Vertex{destination[i * 2] - 0.5f, 0.5f - destination[i * 2 + 1], 0, colour,
                            source[i * 2] / m.divisorX, source[i * 2 + 1] / m.divisorY};
    }
    useVertexFormat(kVertexFormat);
    flushPending();
    m.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(Vertex));
}

void KGraphicD3D9::drawTiledArbitraryQuad(const float* source, const float* destination) {
    if (module().worldDirty) setIdentityWorld();
    Module& m = module();
    DWORD colour = blitColourArgb(1);
    forEachQuadTriangle(source, destination, [&](int texture, const QuadCorner (&corners)[3]) {
        // Asked again for each triangle, so that the walk ends when the device is lost halfway
        // through.
        if (!deviceReady()) return QuadStep::stop;
        if (!bindTextureBlended(texture)) return QuadStep::nextTriangle;
        Vertex tri3[3];
        // The corners' u and v are pixels of the texture just bound, so the divisors are read
        // here, after the bind, and not once before the walk.
        for (int v = 0; v < 3; ++v)
            tri3[v] = Vertex{corners[v].x - 0.5f, 0.5f - corners[v].y, 0, colour, corners[v].u / m.divisorX,
                             corners[v].v / m.divisorY};
        useVertexFormat(kVertexFormat);
        flushPending();
        m.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri3, sizeof(Vertex));
        return QuadStep::next;
    });
}

void KGraphicD3D9::blitMaskedRect(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1, float my1,
                                  float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                                  bool flipY) {
    // The cast gives null for a null mask as well as for a picture of another class, and the blit
    // then draws nothing.
    auto* maskD3D9 = dynamic_cast<KGraphicD3D9*>(mask);
    if (!maskD3D9 || !deviceReady() || !bindTextureBlended(0)) return;
    IDirect3DTexture9* maskTexture = maskD3D9->textures_[0].texture;
    if (!maskTexture) return;
    Module& m = module();
    if (m.worldDirty) setIdentityWorld();
    float l = dx1 - 0.5f, r = dx2 - 0.5f, t = 0.5f - dy1, b = 0.5f - dy2;
    // Only the positions are swapped, and both sets of texture coordinates stay with their
    // corners, so picture and mask are mirrored together.
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(t, b);
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    float mdx = maskD3D9->getTexCoordDivisorX(), mdy = maskD3D9->getTexCoordDivisorY();
    float mu1 = mx1 / mdx, mu2 = mx2 / mdx, mv1 = my1 / mdy, mv2 = my2 / mdy;
    DWORD colour = blitColourArgb(1);
    const MaskedVertex quad[4] = {{l, t, 0, colour, u1, v1, mu1, mv1},
                                  {r, t, 0, colour, u2, v1, mu2, mv1},
                                  {l, b, 0, colour, u1, v2, mu1, mv2},
                                  {r, b, 0, colour, u2, v2, mu2, mv2}};
    DWORD maskFilter = maskD3D9->smooth_ ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    // Quads still waiting must go out before stage 1 is switched on, or they would be masked too.
    flushPending();
    m.device->SetTexture(1, maskTexture);
    m.device->SetSamplerState(1, D3DSAMP_MAGFILTER, maskFilter);
    m.device->SetSamplerState(1, D3DSAMP_MINFILTER, maskFilter);
    m.device->SetSamplerState(1, D3DSAMP_ADDRESSU, maskD3D9->wrap_);
    m.device->SetSamplerState(1, D3DSAMP_ADDRESSV, maskD3D9->wrap_);
    // Stage 1 passes the colour of stage 0 through and multiplies its alpha by the mask's: a
    // picture alpha of 0.8 under a mask alpha of 0.5 gives 0.4. The mask's own colours have no
    // effect.
    m.device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m.device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    m.device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m.device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m.device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    m.device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    useVertexFormat(kMaskedVertexFormat);
    m.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(MaskedVertex));
    // Stage 1 is outside the cache, so it is emptied and disabled here; otherwise later draws
    // would go through the mask stage as well.
    m.device->SetTexture(1, nullptr);
    m.device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m.device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// ---------------------------------------------------------------- coloured primitives

void KGraphicD3D9::colouredStrip(const float* points, int count, D3DPRIMITIVETYPE type, float r, float g, float b,
                                 float a) {
    if (!deviceReady()) return;
    bindUntextured();
    if (module().worldDirty) setIdentityWorld();
    DWORD colour = argb(r, g, b, a);
    Vertex vertices[4];
    for (int i = 0; i < count; ++i) vertices[i] = Vertex{points[i * 2], -points[i * 2 + 1], 0, colour, 0, 0};
    // A strip of 4 points makes 2 triangles, a line list here is one line, and a point list has
    // one primitive per point.
    UINT primitives = type == D3DPT_TRIANGLESTRIP ? static_cast<UINT>(count - 2)
                      : type == D3DPT_LINELIST    ? 1
                                                  : static_cast<UINT>(count);
    useVertexFormat(kVertexFormat);
    flushPending();
    module().device->DrawPrimitiveUP(type, primitives, vertices, sizeof(Vertex));
}

void KGraphicD3D9::plotPixel(float x, float y, float r, float g, float b, float a) {
    const float p[2] = {x, y};
    colouredStrip(p, 1, D3DPT_POINTLIST, r, g, b, a);
}

void KGraphicD3D9::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float p[4] = {x1, y1, x2, y2};
    colouredStrip(p, 2, D3DPT_LINELIST, r, g, b, a);
}

void KGraphicD3D9::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // The corners are already in zigzag order: top left, top right, bottom left, bottom right.
    const float p[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    colouredStrip(p, 4, D3DPT_TRIANGLESTRIP, r, g, b, a);
}

void KGraphicD3D9::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                            float g, float b, float a) {
    // The last two points change places, because the caller gives them round the outline and the
    // strip needs them crosswise.
    const float p[8] = {x1, y1, x2, y2, x4, y4, x3, y3};
    colouredStrip(p, 4, D3DPT_TRIANGLESTRIP, r, g, b, a);
}

void KGraphicD3D9::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0 || !deviceReady()) return;
    Module& m = module();
    unbindTexture();
    setBlending(true);
    // There is no picture to take factors from, so ordinary alpha blending is set outright. It
    // goes through the cache, so the next blended picture sees the difference and sets its own.
    setFactors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    if (m.worldDirty) setIdentityWorld();
    DWORD colour = argb(r, g, b, a);
    const Vertex quad[4] = {{x1, -y1, 0, colour, 0, 0},
                            {x2, -y1, 0, colour, 0, 0},
                            {x1, -y2, 0, colour, 0, 0},
                            {x2, -y2, 0, colour, 0, 0}};
    useVertexFormat(kVertexFormat);
    flushPending();
    m.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
}

void KGraphicD3D9::endFrame() {
    Module& m = module();
    if (!m.device || !m.window) return;
    // Drawn before any target is left, so the waiting quads land on the surface that is still set.
    flushPending();
    bool left = false;
    while (m.targetCount > 0) {
        KMiscTools::log("D3D9: missing endRenderToTarget");
        // Targets still open are left from the innermost outwards, the reverse of the order in
        // which they were stacked.
        m.targets[static_cast<std::size_t>(m.targetCount - 1)]->leaveTarget();
        --m.targetCount;
        left = true;
    }
    // Leaving a target opened a scene again; the window has already ended its own.
    if (left) m.device->EndScene();
    resetStateCache();
    m.targetCount = 0;
    // The reset cache takes stage 0 as empty and blending as off without touching the device, so
    // both are made true here. Left out, a later unbindTexture or setBlending(false) would skip
    // its write and keep the old state.
    m.device->SetTexture(0, nullptr);
    m.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    setIdentityWorld();
}
