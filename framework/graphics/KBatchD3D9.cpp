// KBatchD3D9: allocation and device buffers, runs and the ring, the geometry of every add
// operation, static vertices, and the release and re-creation of device buffers around a reset.
#include "framework/graphics/KBatchD3D9.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/graphics/KGraphicD3D9Module.h"
#include "framework/window/KWindowD3D9.h"

namespace {

// Turns triangles, rectangles and blits into vertices in system memory and draws each run with one
// Direct3D 9 call. The adds reserve space with makeRoom, write through putVertex, which picks the
// vertex format from layout_, and raise runCount_; endBatch copies that range to the device
// buffer, draws it and advances ringStart_. Static 3D vertices bypass the ring: they go straight
// into the locked device buffer between beginVertexUpdate and endVertexUpdate, and drawVertices
// does nothing while that lock is held. endFrame rewinds every ring, and releaseDeviceResources
// gives up the device buffers and marks every batch lost.
constexpr DWORD kFormatTL = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kFormatL = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kFormat3D = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr UINT kStrideTL = 28, kStrideL = 24, kStride3D = 32;
constexpr float kPi = 3.1415927f;
constexpr std::int32_t kTriangle = 3;
constexpr std::int32_t kQuad = 6;

// The vertices are copied as raw bytes and read by the device at these strides. Padding or a new
// member would shift every vertex after the first, so it has to fail at compile time.
static_assert(sizeof(KBatchD3D9::VertexTL) == kStrideTL);
static_assert(sizeof(KBatchD3D9::VertexL) == kStrideL);
static_assert(sizeof(KBatchD3D9::Vertex3D) == kStride3D);

struct Module {
    KWindowD3D9* window = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DXMATRIX identity;
};

Module& module() {
    static Module m;
    return m;
}

UINT strideOf(std::int32_t layout) {
    // Anything but layouts 0 and 1 counts as 3D here and in formatOf, which is why
    // createDeviceBuffer rejects unknown layouts before calling them.
    return layout == kBatchLayoutDYNTL ? kStrideTL : layout == kBatchLayoutDYNL ? kStrideL : kStride3D;
}

DWORD formatOf(std::int32_t layout) {
    return layout == kBatchLayoutDYNTL ? kFormatTL : layout == kBatchLayoutDYNL ? kFormatL : kFormat3D;
}

const char* layoutName(std::int32_t layout) {
    return layout == kBatchLayoutSTAT3D ? "STAT3D" : layout == kBatchLayoutDYNTL ? "DYNTL" : "DYNL";
}

// Having no window counts as lost, so the drawing code needs no window check of its own.
bool deviceLost() { return !module().window || module().window->isDeviceLost(); }

}  // namespace

KBatchD3D9::KBatchD3D9() { batches().append(this); }

KBatchD3D9::~KBatchD3D9() {
    freeBuffer();
    batches().remove(this);
}

KList<KBatchD3D9>& KBatchD3D9::batches() {
    static auto* list = new KList<KBatchD3D9>;   // outlives every static batch
    return *list;
}

void KBatchD3D9::bindWindow(KWindowD3D9* window) {
    Module& m = module();
    m.window = window;
    m.device = window ? window->getDevice() : nullptr;
    D3DXMatrixIdentity(&m.identity);
}

void KBatchD3D9::releaseDeviceResources() {
    for (KBatchD3D9* b = batches().first(); b; b = static_cast<KBatchD3D9*>(b->next)) {
        // The buffers are in the default pool, and Direct3D 9 refuses to reset a device while such
        // resources exist, so this has to run on all batches before the reset.
        b->lost_ = true;
        b->releaseDeviceBuffer();
    }
}

void KBatchD3D9::endFrame() {
    for (KBatchD3D9* b = batches().first(); b; b = static_cast<KBatchD3D9*>(b->next)) {
        // Starting again at 0 makes the next endBatch lock with DISCARD. A run still open at this
        // point is closed without being drawn.
        b->ringStart_ = 0;
        b->open_ = false;
    }
}

void KBatchD3D9::releaseDeviceBuffer() {
    // A static update may be under way. Clearing lockedStatic_ as well keeps later setVertex calls
    // from writing into memory of a released buffer.
    if (lockedStatic_ && vertexBuffer_) vertexBuffer_->Unlock();
    lockedStatic_ = nullptr;
    if (vertexBuffer_) vertexBuffer_->Release();
    vertexBuffer_ = nullptr;
}

// A null picture also gives false, since dynamic_cast of null is null. runPicture casts without a
// check and depends on picture_ having passed this test.
bool KBatchD3D9::isOwnPicture(KGraphic* picture) const { return dynamic_cast<KGraphicD3D9*>(picture) != nullptr; }

KGraphicD3D9* KBatchD3D9::runPicture() const { return static_cast<KGraphicD3D9*>(picture_); }

bool KBatchD3D9::createDeviceBuffer() {
    // An empty batch succeeds without a buffer, whereas a missing device is reported below as a
    // failed creation.
    if (capacity_ == 0) return true;
    releaseDeviceBuffer();
    if (layout_ != kBatchLayoutDYNTL && layout_ != kBatchLayoutDYNL && layout_ != kBatchLayoutSTAT3D) return false;
    IDirect3DDevice9* device = module().device;
    // The DISCARD and NOOVERWRITE locks of endBatch are valid only on a dynamic buffer; the static
    // one is locked with no flags and does without.
    DWORD usage = layout_ == kBatchLayoutSTAT3D ? D3DUSAGE_WRITEONLY : D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
    HRESULT hr = device ? device->CreateVertexBuffer(static_cast<UINT>(capacity_) * strideOf(layout_), usage,
                                                     formatOf(layout_), D3DPOOL_DEFAULT, &vertexBuffer_, nullptr)
                        : D3DERR_INVALIDCALL;
    if (FAILED(hr)) {
        vertexBuffer_ = nullptr;
        KMiscTools::log("D3D9: CreateVertexBuffer returned 0x%X for %d %s vertices, error", static_cast<unsigned>(hr),
                        capacity_, layoutName(layout_));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- runs

void KBatchD3D9::endBatch() {
    if (!open_ || runCount_ <= 0) return;
    Module& m = module();
    KGraphicD3D9::flush();   // picture blits gathered before this run go first
    // Layout-1 vertices pass through the world matrix, so one left by other drawing would move the
    // run. Layout-0 vertices are already transformed and unaffected.
    if (KGraphicD3D9::isWorldDirty()) KGraphicD3D9::setIdentityWorld();
    if (picture_) runPicture()->bindTextureBlended(0);
    if (vertexBuffer_ && !deviceLost() && m.device) {
        UINT stride = strideOf(layout_);
        void* data = nullptr;
        // At the ring's start the old contents are given up, so the device can hand out new
        // storage without waiting for draws in progress. Further on, NOOVERWRITE promises that
        // ranges already submitted are left alone, which holds because ringStart_ lies past them.
        DWORD flags = ringStart_ == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE;
        // Only the run's range: the rest of the ring is not touched.
        vertexBuffer_->Lock(static_cast<UINT>(ringStart_) * stride, static_cast<UINT>(runCount_) * stride, &data, flags);
        if (data) {
            const void* from = layout_ == kBatchLayoutDYNTL ? static_cast<const void*>(verticesTL_.data() + ringStart_)
                                                            : static_cast<const void*>(verticesL_.data() + ringStart_);
            std::memcpy(data, from, static_cast<std::size_t>(runCount_) * stride);
            vertexBuffer_->Unlock();
            if (!deviceLost()) {
                d3d9picture::useVertexFormat(formatOf(layout_));
                m.device->SetStreamSource(0, vertexBuffer_, 0, stride);
                // The start is counted in vertices but the length in triangles: a run of 12
                // vertices draws 4.
                m.device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(ringStart_),
                                        static_cast<UINT>(runCount_ / kTriangle));
            }
            // Reaching the end exactly wraps to 0: with a capacity of 600, 594 + 6 gives 0, and
            // the next lock discards.
            ringStart_ = (ringStart_ + runCount_) % capacity_;
            runCount_ = 0;
        }
    }
    open_ = false;
}

void KBatchD3D9::putVertex(std::int32_t at, float x, float y, float z, float rhw, DWORD colour, float u, float v) {
    auto i = static_cast<std::size_t>(at);
    if (layout_ == kBatchLayoutDYNTL) {
        const KGraphicD3D9::AspectMapping& a = KGraphicD3D9::aspectMapping();
        // Only layout 0 needs this, as its positions are final surface pixels. The coordinates
        // come in with the half-pixel shift already applied.
        if (a.active) {
            x = x * a.scale + a.offsetX;
            y = y * a.scale + a.offsetY;
        }
        verticesTL_[i] = VertexTL{x, y, z, rhw, colour, u, v};
    } else {
        // The 2D layout has no rhw, and z is forced to 0, so both arguments are lost here; y is
        // negated to point up.
        verticesL_[i] = VertexL{x, -y, 0, colour, u, v};
    }
}

// Corners in the order top-left, top-right, bottom-left, bottom-right (already shifted).
void KBatchD3D9::putQuad(const float* xs, const float* ys, const float* us, const float* vs, DWORD colour) {
    // Two triangles sharing the top-right to bottom-left diagonal, both clockwise on screen.
    static constexpr int kOrder[kQuad] = {0, 1, 2, 1, 3, 2};
    std::int32_t at = ringStart_ + runCount_;
    for (int k = 0; k < kQuad; ++k) {
        int c = kOrder[k];
        putVertex(at + k, xs[c], ys[c], 0, 1.0f, colour, us[c], vs[c]);
    }
    runCount_ += kQuad;
}

void KBatchD3D9::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                             float alpha) {
    if (!open_ || alpha <= 0 || !makeRoom(kTriangle)) return;
    DWORD colour = d3d9picture::argb(r, g, b, alpha);
    std::int32_t at = ringStart_ + runCount_;
    // Direct3D 9 puts pixel centres at whole coordinates but texel centres at halves. Moving by
    // half a pixel lines them up, so game pixel 10 covers 9.5 to 10.5. All three texture
    // coordinates are 0, so the whole triangle samples one point of the picture.
    putVertex(at, x1 - 0.5f, y1 - 0.5f, 0, 1.0f, colour, 0, 0);
    putVertex(at + 1, x2 - 0.5f, y2 - 0.5f, 0, 1.0f, colour, 0, 0);
    putVertex(at + 2, x3 - 0.5f, y3 - 0.5f, 0, 1.0f, colour, 0, 0);
    runCount_ += kTriangle;
}

void KBatchD3D9::addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float alpha) {
    if (!open_ || alpha <= 0 || !makeRoom(kQuad)) return;
    const float xs[4] = {x1 - 0.5f, x2 - 0.5f, x1 - 0.5f, x2 - 0.5f};
    const float ys[4] = {y1 - 0.5f, y1 - 0.5f, y2 - 0.5f, y2 - 0.5f};
    const float zero[4] = {0, 0, 0, 0};
    putQuad(xs, ys, zero, zero, d3d9picture::argb(r, g, b, alpha));
}

void KBatchD3D9::addBlitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) {
    if (!open_ || !makeRoom(kQuad)) return;
    float w = sx2 - sx1, h = sy2 - sy1;
    float l = dx - 0.5f, t = dy - 0.5f;
    const float xs[4] = {l, l + w, l, l + w};
    const float ys[4] = {t, t, t + h, t + h};
    float u1 = sx1 / texWidth_, u2 = sx2 / texWidth_, v1 = sy1 / texHeight_, v2 = sy2 / texHeight_;
    // Flipping swaps the texture edges and leaves the corners in place, so the winding does not
    // change. A source from 0 to 64 in a 256-wide texture then runs from 0.25 on the left to 0 on
    // the right.
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const auto& c = runPicture()->getBlitColour();
    putQuad(xs, ys, us, vs, d3d9picture::argb(c[0], c[1], c[2], c[3]));
}

void KBatchD3D9::addBlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                    float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {
    if (!open_ || zoom <= 0 || alpha <= 0 || !makeRoom(kQuad)) return;
    float w = sx2 - sx1, h = sy2 - sy1;
    // The zoom keeps the point (hw, hh) from the shifted top-left corner fixed. A 64-wide source
    // at dx = 100 with zoom 0.5 and cx = 0 spans 99.5 + 32 - 16 = 115.5 to 147.5, around the same
    // centre 131.5.
    float hw = w / 2 + cx, hh = h / 2 + cy;
    float left = (dx - 0.5f) + hw - hw * zoom, right = left + w * zoom;
    float top = (dy - 0.5f) + hh - hh * zoom, bottom = top + h * zoom;
    float xs[4] = {left, right, left, right};
    float ys[4] = {top, top, bottom, bottom};
    if (angle != 0) {
        float a = angle * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
        // The turn is about the middle of the zoomed rectangle; cx and cy affect only the zoom.
        float mx = (left + right) / 2, my = (top + bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            float ox = xs[i] - mx, oy = my - ys[i];   // y upwards
            // With oy measured upwards, positive angles turn counter-clockwise on screen: at 90
            // degrees a point 10 to the right of the middle ends up 10 above it.
            xs[i] = mx + ox * cs - oy * sn;
            ys[i] = my - (ox * sn + oy * cs);
        }
    }
    float u1 = sx1 / texWidth_, u2 = sx2 / texWidth_, v1 = sy1 / texHeight_, v2 = sy2 / texHeight_;
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const auto& c = runPicture()->getBlitColour();
    putQuad(xs, ys, us, vs, d3d9picture::argb(c[0], c[1], c[2], c[3] * alpha));
}

void KBatchD3D9::addBlitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                      float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                      float dx4, float dy4) {
    if (!open_ || !makeRoom(kQuad)) return;
    const float sx[4] = {sx1, sx2, sx3, sx4}, sy[4] = {sy1, sy2, sy3, sy4};
    const float dx[4] = {dx1, dx2, dx3, dx4}, dy[4] = {dy1, dy2, dy3, dy4};
    const auto& c = runPicture()->getBlitColour();
    DWORD colour = d3d9picture::argb(c[0], c[1], c[2], c[3]);
    // The points go round the outline here and not row by row, so putQuad's corner order would not
    // fit.
    static constexpr int kOrder[kQuad] = {0, 1, 3, 1, 2, 3};   // triangles (1, 2, 4) and (2, 3, 4)
    std::int32_t at = ringStart_ + runCount_;
    for (int k = 0; k < kQuad; ++k) {
        int i = kOrder[k];
        putVertex(at + k, dx[i] - 0.5f, dy[i] - 0.5f, 0, 1.0f, colour, sx[i] / texWidth_, sy[i] / texHeight_);
    }
    runCount_ += kQuad;
}

void KBatchD3D9::putPerspective(const float* su, const float* sv, const float* xyzw, const DWORD* colours) {
    std::int32_t at = ringStart_ + runCount_;
    for (int i = 0; i < 3; ++i) {
        const float* p = xyzw + i * 4;
        // The reciprocal of w lets the device interpolate the texture with perspective; w = 4 and
        // w = -4 both give 0.25. w must not be 0.
        putVertex(at + i, p[0] - 0.5f, p[1] - 0.5f, p[2], std::fabs(1.0f / p[3]), colours[i], su[i] / texWidth_,
                  sv[i] / texHeight_);
    }
    runCount_ += kTriangle;
}

void KBatchD3D9::addColoredPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                               float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                               float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                               float x3, float y3, float z3, float w3, float r3, float g3,
                                               float b3) {
    // Only layout 0 keeps z and rhw; putVertex would drop both for layout 1, and the triangle
    // would lose its depth and perspective.
    if (layout_ != kBatchLayoutDYNTL || !open_ || !makeRoom(kTriangle)) return;
    const float su[3] = {su1, su2, su3}, sv[3] = {sv1, sv2, sv3};
    const float p[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    const auto& c = runPicture()->getBlitColour();
    // Vertex colours scale the picture's blit colour, so 0.8 with r1 = 0.5 gives 0.4. Alpha has no
    // per-vertex factor.
    const DWORD colours[3] = {d3d9picture::argb(c[0] * r1, c[1] * g1, c[2] * b1, c[3]),
                              d3d9picture::argb(c[0] * r2, c[1] * g2, c[2] * b2, c[3]),
                              d3d9picture::argb(c[0] * r3, c[1] * g3, c[2] * b3, c[3])};
    putPerspective(su, sv, p, colours);
}

// ---------------------------------------------------------------- static vertices

void KBatchD3D9::beginVertexUpdate() {
    // A second begin is ignored while the buffer is locked, so one endVertexUpdate is enough to
    // unlock it.
    if (layout_ != kBatchLayoutSTAT3D || lockedStatic_ || !vertexBuffer_) return;
    void* data = nullptr;
    // A range of 0, 0 locks the whole buffer, and without DISCARD the vertices that are not
    // rewritten keep their values.
    if (SUCCEEDED(vertexBuffer_->Lock(0, 0, &data, 0))) lockedStatic_ = data;
}

void KBatchD3D9::setVertex(std::int32_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                           float v) {
    if (index < 0 || index >= capacity_ || !lockedStatic_) return;
    // Each triangle's vertices are stored in reverse order: the winding the device culls by.
    std::int32_t at = kTriangle * (index / kTriangle) + 2 - index % kTriangle;
    // Indices 3, 4 and 5 go to slots 5, 4 and 3. With a capacity of 8, index 6 maps to slot 8 and
    // is skipped here, though index 7 still fits in slot 7.
    if (at >= capacity_) return;   // the last, incomplete triangle of a capacity not divisible by 3
    // The buffer was created write-only, so vertices are stored whole and must not be read back
    // through this pointer.
    static_cast<Vertex3D*>(lockedStatic_)[at] = Vertex3D{x, y, z, nx, ny, nz, u, v};
}

void KBatchD3D9::endVertexUpdate() {
    if (!lockedStatic_) return;
    if (vertexBuffer_) vertexBuffer_->Unlock();
    lockedStatic_ = nullptr;
}

void KBatchD3D9::drawVertices(std::int32_t first, std::int32_t count, KGraphic* picture) {
    if (first < 0) first = 0;
    if (first >= capacity_) return;
    // Cuts the range to what exists: first = 90 and count = 30 with a capacity of 100 leaves 10
    // vertices, which draw 3 triangles. first should be a multiple of 3, or the draw mixes
    // vertices of neighbouring triangles.
    if (first + count >= capacity_) count = capacity_ - first;
    Module& m = module();
    if (deviceLost() || lockedStatic_ || count <= 0 || !vertexBuffer_ || !m.device) return;
    KGraphicD3D9::flush();
    // With a null picture, or one of another back end, the texture already bound stays in use.
    if (auto* p = dynamic_cast<KGraphicD3D9*>(picture)) p->bindTextureBlended(0);
    // Unlike endBatch, this does not ask for an identity world: static vertices are placed by the
    // world transform in force.
    d3d9picture::useVertexFormat(kFormat3D);
    m.device->SetStreamSource(0, vertexBuffer_, 0, kStride3D);
    m.device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(first), static_cast<UINT>(count / kTriangle));
}
