// KBatchGL: allocation, runs of quads and triangles, their vertices, and the static 3D vertices.
#include "framework/graphics/KBatchGL.h"

#include <GL/glext.h>

#include <cmath>
#include <limits>

#include "framework/graphics/KGraphicGL.h"
#include "framework/window/KWindowGL.h"

namespace {

// Collects quads or triangles in system-memory arrays and draws a run with one OpenGL array draw;
// static 3D vertices are kept apart and drawn in ranges. After allocation, beginBatch takes a
// picture, the add methods append vertices and endBatch draws them. A primitive that does not fit,
// or is of the other kind, makes the room checks end the run and open another with the same
// picture. Static vertices pass through beginVertexUpdate, setVertex and endVertexUpdate before
// drawVertices. The add methods turn y over against g_glFlipHeight: at height 480, y = 10 becomes
// 470.
float flipHeight() { return static_cast<float>(g_glFlipHeight); }

// wglGetCurrentContext answers for the calling thread, so a thread without the context gets false
// even while the window exists.
bool hasContext() { return KWindowGL::getCurrentGLWindow() && wglGetCurrentContext(); }

}  // namespace

KBatchGL::KBatchGL() { batches().append(this); }

KBatchGL::~KBatchGL() {
    // The buffer object goes while the batch is still listed; the call resolves to this class's
    // own freeBuffer, as virtual calls do in a destructor.
    freeBuffer();
    batches().remove(this);
}

KList<KBatchGL>& KBatchGL::batches() {
    static auto* list = new KList<KBatchGL>;   // outlives every static batch
    return *list;
}

void KBatchGL::releaseDeviceResources() {
    // freeBuffer leaves the list alone, so next stays valid during the walk. The batches stay
    // listed but must be allocated again before they can collect or draw.
    for (KBatchGL* b = batches().first(); b; b = static_cast<KBatchGL*>(b->next)) b->freeBuffer();
}

bool KBatchGL::allocateBuffer(std::int32_t quads) {
    // Dividing the limit tests the product before it is formed; a signed overflow in the
    // multiplication below would be undefined.
    if (quads < 0 || quads > std::numeric_limits<std::int32_t>::max() / kBatchVerticesPerQuad) return false;
    return allocateVertexBuffer(quads * kBatchVerticesPerQuad, kBatchLayoutDYNL);
}

bool KBatchGL::allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) {
    // Layout and count are checked before freeBuffer, so a refused request leaves the present
    // buffer and its open run as they were.
    if (layout != kBatchLayoutDYNTL && layout != kBatchLayoutDYNL && layout != kBatchLayoutSTAT3D) return false;
    if (vertices < 0) return false;
    freeBuffer();
    auto n = static_cast<std::size_t>(vertices);
    if (layout == kBatchLayoutSTAT3D) {
        staticVertices_.assign(n * kBatchStaticFloats, 0.0f);
        const KGLEntryPoints& e = g_glEntryPoints;
        KWindowGL* w = KWindowGL::getCurrentGLWindow();
        // Without buffer objects or a context the name stays -1, and drawVertices reads
        // staticVertices_ directly. The allocation succeeds either way.
        if (w && w->hasVertexBuffers() && e.genBuffers && hasContext()) {
            GLuint name = 0;
            e.genBuffers(1, &name);
            vertexBufferObject_ = static_cast<GLint>(name);
        }
    } else {
        // Both dynamic layouts share these arrays. Positions are sized for the triangles' four
        // floats per vertex; quads use only two, so they fill at most half. Zero vertices leave
        // the arrays empty, which beginBatch refuses.
        positions_.assign(n * 4, 0.0f);
        texCoords_.assign(n * 2, 0.0f);
        colours_.assign(n * 4, 0.0f);
    }
    capacity_ = vertices;
    quadVertices_ = triangleVertices_ = 0;
    return true;
}

void KBatchGL::freeBuffer() {
    if (vertexBufferObject_ != -1) {
        const KGLEntryPoints& e = g_glEntryPoints;
        // Only the context is asked for, not the window. With none current no GL call can be made,
        // and the name is just forgotten.
        if (e.deleteBuffers && wglGetCurrentContext()) {
            GLuint name = static_cast<GLuint>(vertexBufferObject_);
            e.deleteBuffers(1, &name);
        }
        vertexBufferObject_ = -1;
    }
    positions_.clear();
    positions_.shrink_to_fit();
    texCoords_.clear();
    texCoords_.shrink_to_fit();
    colours_.clear();
    colours_.shrink_to_fit();
    staticVertices_.clear();
    staticVertices_.shrink_to_fit();
    // Nothing can be collected into arrays that are gone.
    open_ = false;
    updating_ = false;
    quadVertices_ = triangleVertices_ = 0;
}

// Starts collecting from vertex 0. Vertices still held from an earlier run are dropped, not drawn,
// so endBatch has to come first, as in the room checks. A picture of another kind, or missing
// arrays, leaves the state untouched.
void KBatchGL::beginBatch(KGraphic* picture) {
    auto* gl = dynamic_cast<KGraphicGL*>(picture);
    if (!gl || positions_.empty()) return;
    picture_ = gl;
    const KGraphicGL::TextureSlot& slot = gl->getTextureSlot(0);
    // Rectangle textures are addressed in texels, so a divisor of 1 passes source coordinates
    // through. Other targets want 0 to 1: source x 32 in a slot of width 256 gives 0.125.
    bool rectangle = slot.target == GL_TEXTURE_RECTANGLE;
    texWidth_ = rectangle ? 1.0f : slot.width;
    texHeight_ = rectangle ? 1.0f : slot.height;
    quadVertices_ = triangleVertices_ = 0;
    open_ = true;
}

void KBatchGL::endBatch() {
    if (!open_) return;
    if (quadVertices_ == 0 && triangleVertices_ == 0) return;   // an empty run stays open
    // Without a context the collected vertices are discarded, and the run is closed below just the
    // same.
    if (hasContext() && picture_) {
        KGraphicGL::setArraysOwner(this);
        glEnableClientState(GL_COLOR_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords_.data());
        glColorPointer(4, GL_FLOAT, 0, colours_.data());
        // A picture without textures draws nothing.
        if (picture_->bindTextureBlended(1, 0)) {
            // Drawing with the colour array enabled leaves GL's current colour undefined, so a
            // colour remembered from before the draw can't be relied on.
            KGraphicGL::setColourChanged();
            // A run holds one kind only, so one count is zero. The kind also decides how
            // positions_ is read: two floats per vertex for quads, four for triangles.
            if (quadVertices_ > 0) {
                glVertexPointer(2, GL_FLOAT, 0, positions_.data());
                glDrawArrays(GL_QUADS, 0, quadVertices_);
            } else {
                glVertexPointer(4, GL_FLOAT, 0, positions_.data());
                glDrawArrays(GL_TRIANGLES, 0, triangleVertices_);
            }
            ++draws_;
        }
    }
    quadVertices_ = triangleVertices_ = 0;
    open_ = false;
}

// Called before each quad is written; putQuad itself checks no bounds. With capacity 10, two quads
// take 8 vertices; a third would need 12, so those 8 are drawn and the third starts at 0.
bool KBatchGL::roomForQuad() {
    if (capacity_ < kBatchQuadVertices) return false;
    // Triangles in the run force a new one even if there is room, because both kinds write the
    // same arrays from index 0 with different position sizes.
    if (triangleVertices_ > 0 || capacity_ < quadVertices_ + kBatchQuadVertices) {
        KGraphicGL* picture = picture_;
        endBatch();
        beginBatch(picture);
    }
    // beginBatch may have declined, so the answer is whether a run is really open.
    return open_;
}

bool KBatchGL::roomForTriangle() {
    if (capacity_ < kBatchTriangleVertices) return false;
    // The mirror of the quad case: capacity 10 holds three triangles (9 vertices), and a fourth
    // draws those first.
    if (quadVertices_ > 0 || capacity_ < triangleVertices_ + kBatchTriangleVertices) {
        KGraphicGL* picture = picture_;
        endBatch();
        beginBatch(picture);
    }
    return open_;
}

// The factor touches alpha only: a blit alpha of 0.5 with factor 0.5 gives 0.25, while red, green
// and blue pass unchanged.
void KBatchGL::blitColour(float* out, float alphaFactor) const {
    if (picture_ && picture_->isBlitColourNotWhite()) {
        const float* c = picture_->getBlitColour();
        out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = c[3] * alphaFactor;
    } else {
        out[0] = out[1] = out[2] = 1.0f;
        out[3] = alphaFactor;
    }
}

// Four corners in order (x, y already flipped) with their texture coordinates and one colour.
void KBatchGL::putQuad(const float* xy, const float* uv, const float* colour) {
    auto base = static_cast<std::size_t>(quadVertices_);
    for (std::size_t i = 0; i < kBatchQuadVertices; ++i) {
        positions_[(base + i) * 2] = xy[i * 2];
        positions_[(base + i) * 2 + 1] = xy[i * 2 + 1];
        texCoords_[(base + i) * 2] = uv[i * 2];
        texCoords_[(base + i) * 2 + 1] = uv[i * 2 + 1];
        for (std::size_t c = 0; c < 4; ++c) colours_[(base + i) * 4 + c] = colour[c];
    }
    quadVertices_ += kBatchQuadVertices;
}

// Advances the count by one vertex, so callers must write three per triangle after a single
// roomForTriangle, or GL_TRIANGLES would group the wrong vertices.
void KBatchGL::putTriangleVertex(float x, float y, float z, float w, float u, float v, const float* colour) {
    auto i = static_cast<std::size_t>(triangleVertices_);
    positions_[i * 4] = x;
    positions_[i * 4 + 1] = y;
    positions_[i * 4 + 2] = z;
    positions_[i * 4 + 3] = w;
    texCoords_[i * 2] = u;
    texCoords_[i * 2 + 1] = v;
    for (std::size_t c = 0; c < 4; ++c) colours_[i * 4 + c] = colour[c];
    ++triangleVertices_;
}

void KBatchGL::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                           float alpha) {
    // open_ is tested first so that a closed batch is not reopened by the room check with its last
    // picture.
    if (!open_ || !roomForTriangle()) return;
    const float colour[4] = {r, g, b, alpha};
    float h = flipHeight();
    // Depth 0 and w = 1 make these plain 2D points in the four-float form that triangle runs use.
    putTriangleVertex(x1, h - y1, 0, 1, 0, 0, colour);
    putTriangleVertex(x2, h - y2, 0, 1, 0, 0, colour);
    putTriangleVertex(x3, h - y3, 0, 1, 0, 0, colour);
}

void KBatchGL::addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float alpha) {
    if (!open_ || !roomForQuad()) return;
    const float colour[4] = {r, g, b, alpha};
    float h = flipHeight();
    // Corners follow the outline, as GL_QUADS joins them in order; a row-by-row order would cross
    // the sides.
    const float xy[8] = {x1, h - y1, x2, h - y1, x2, h - y2, x1, h - y2};
    const float uv[8] = {};
    putQuad(xy, uv, colour);
}

void KBatchGL::addBlitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) {
    if (!open_ || !roomForQuad()) return;
    float colour[4];
    blitColour(colour, 1.0f);
    // The destination takes the source's size, so this blit never scales.
    float h = flipHeight(), w = sx2 - sx1, ht = sy2 - sy1;
    const float xy[8] = {dx, h - dy, dx + w, h - dy, dx + w, h - (dy + ht), dx, h - (dy + ht)};
    float u1 = sx1 / texWidth_, u2 = sx2 / texWidth_, v1 = sy1 / texHeight_, v2 = sy2 / texHeight_;
    // Flipping swaps texture coordinates only; the corners on screen stay where they are.
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float uv[8] = {u1, v1, u2, v1, u2, v2, u1, v2};
    putQuad(xy, uv, colour);
}

void KBatchGL::addBlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {
    // A blit that would show nothing is rejected before the room check, so it cannot cause a run
    // to be drawn early.
    if (!open_ || zoom <= 0 || alpha <= 0 || !roomForQuad()) return;
    float colour[4];
    blitColour(colour, alpha);
    float w = sx2 - sx1, ht = sy2 - sy1, hw = w / 2 + cx, hh = ht / 2 + cy;
    // Zoom keeps the point (dx + hw, dy + hh) fixed. With dx = 10, w = 100, cx = 0 and zoom = 2,
    // hw is 50, left is -40 and right is 160, so x = 60 stays put. With cx = -50, hw is 0 and the
    // left edge stays at 10.
    float left = dx + hw - hw * zoom, right = left + w * zoom;
    float top = dy + hh - hh * zoom, bottom = top + ht * zoom;
    float h = flipHeight();
    // Top-left, top-right, bottom-right, bottom-left, y upwards.
    float xy[8] = {left, h - top, right, h - top, right, h - bottom, left, h - bottom};
    if (angle != 0) {
        float a = angle * kBatchPi / 180.0f, c = std::cos(a), s = std::sin(a);
        // The turn is about the middle of the zoomed rectangle, after y has been turned over, so a
        // positive angle goes counterclockwise with y upwards: at 90 degrees the offset (50, 0)
        // becomes (0, 50).
        float mx = (left + right) / 2, my = h - (top + bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            float ox = xy[i * 2] - mx, oy = xy[i * 2 + 1] - my;
            xy[i * 2] = mx + ox * c - oy * s;
            xy[i * 2 + 1] = my + ox * s + oy * c;
        }
    }
    float u1 = sx1 / texWidth_, u2 = sx2 / texWidth_, v1 = sy1 / texHeight_, v2 = sy2 / texHeight_;
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float uv[8] = {u1, v1, u2, v1, u2, v2, u1, v2};
    putQuad(xy, uv, colour);
}

void KBatchGL::addBlitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                    float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                    float dx4, float dy4) {
    if (!open_ || !roomForQuad()) return;
    float colour[4];
    blitColour(colour, 1.0f);
    float h = flipHeight();
    // Each source corner pairs with the destination corner of the same number, and the four must
    // go round the outline in order.
    const float xy[8] = {dx1, h - dy1, dx2, h - dy2, dx3, h - dy3, dx4, h - dy4};
    const float uv[8] = {sx1 / texWidth_, sy1 / texHeight_, sx2 / texWidth_, sy2 / texHeight_,
                         sx3 / texWidth_, sy3 / texHeight_, sx4 / texWidth_, sy4 / texHeight_};
    putQuad(xy, uv, colour);
}

void KBatchGL::addColoredPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                             float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                             float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                             float x3, float y3, float z3, float w3, float r3, float g3, float b3) {
    if (!open_ || !roomForTriangle()) return;
    float base[4];
    blitColour(base, 1.0f);
    float h = flipHeight();
    struct Corner {
        float u, v, x, y, z, w, r, g, b;
    };
    const Corner corners[3] = {{su1, sv1, x1, y1, z1, w1, r1, g1, b1},
                               {su2, sv2, x2, y2, z2, w2, r2, g2, b2},
                               {su3, sv3, x3, y3, z3, w3, r3, g3, b3}};
    for (const Corner& c : corners) {
        // A homogeneous position, so that the texture is interpolated in perspective.
        float a = std::fabs(c.w);
        // Corner colours tint the blit colour; alpha comes from the blit colour alone.
        const float colour[4] = {base[0] * c.r, base[1] * c.g, base[2] * c.b, base[3]};
        putTriangleVertex(c.x * a, (h - c.y) * a, (1 - c.z) * a, a, c.u / texWidth_, c.v / texHeight_, colour);
    }
}

void KBatchGL::beginVertexUpdate() {
    // Does nothing unless a static layout with at least one vertex is allocated; setVertex and
    // endVertexUpdate are then ignored too.
    if (!staticVertices_.empty()) updating_ = true;
}

void KBatchGL::setVertex(std::int32_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) {
    // Only the system-memory copy changes here; a buffer object sees the new values at
    // endVertexUpdate. Vertex 5 occupies floats 40 to 47.
    if (!updating_ || index < 0 || index >= capacity_) return;
    float* p = staticVertices_.data() + static_cast<std::size_t>(index) * kBatchStaticFloats;
    p[0] = x, p[1] = y, p[2] = z, p[3] = nx, p[4] = ny, p[5] = nz, p[6] = u, p[7] = v;
}

void KBatchGL::endVertexUpdate() {
    if (!updating_) return;
    const KGLEntryPoints& e = g_glEntryPoints;
    if (vertexBufferObject_ != -1 && e.bindBuffer && e.bufferData && hasContext()) {
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(vertexBufferObject_));
        // Sends the whole array even if one vertex changed. This call also gives the buffer object
        // its storage, so an update must finish before drawVertices reads from the object.
        e.bufferData(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(staticVertices_.size() * sizeof(float)),
                     staticVertices_.data(), GL_STATIC_DRAW_ARB);
        // With a buffer left bound, the array addresses given in endBatch would be taken as
        // offsets into it.
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    }
    updating_ = false;
}

void KBatchGL::drawVertices(std::int32_t first, std::int32_t count, KGraphic* picture) {
    if (staticVertices_.empty() || !hasContext()) return;
    if (first < 0) first = 0;
    if (first >= capacity_) return;
    // Comparing with what is left avoids overflow in first + count. With capacity 36, first 30 and
    // count 12, 6 vertices are drawn.
    if (count >= capacity_ - first) count = capacity_ - first;
    if (count <= 0) return;
    const KGLEntryPoints& e = g_glEntryPoints;
    bool fromBuffer = vertexBufferObject_ != -1 && e.bindBuffer;
    auto* gl = dynamic_cast<KGraphicGL*>(picture);
    // A material without a texture is drawn untextured in its colour.
    if (!gl || !gl->bindTextureBlended(1, 0)) {
        if (gl) gl->bindUntextured(1, 1, 1, 1);
        else KGraphicGL::bindNoTexture();
    }
    KGraphicGL::setArraysOwner(this);
    constexpr GLsizei stride = kBatchStaticFloats * sizeof(float);
    // Offsets into the buffer object, or addresses in the system-memory copy.
    auto at = [&](std::size_t offset) -> const void* {
        // While a buffer object is bound, GL reads the pointer argument as a byte offset, so the
        // same calls serve both sources. Normals start at byte 12 and texture coordinates at 24 of
        // the 32-byte vertex.
        if (fromBuffer) return reinterpret_cast<const void*>(offset);
        return reinterpret_cast<const char*>(staticVertices_.data()) + offset;
    };
    if (fromBuffer) e.bindBuffer(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(vertexBufferObject_));
    glVertexPointer(3, GL_FLOAT, stride, at(0));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, at(3 * sizeof(float)));
    glTexCoordPointer(2, GL_FLOAT, stride, at(6 * sizeof(float)));
    // Static vertices carry no colours; a colour array left enabled would be read through a
    // pointer from some earlier draw.
    glDisableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLES, first, count);
    ++draws_;
    // Dynamic runs have no normals, so the normal array must not stay enabled with a pointer into
    // this batch's data.
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (fromBuffer) e.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}
