// KBatchRing: the system copies and the ring of the Direct3D batches.
#include "framework/graphics/KBatchRing.h"

#include "framework/graphics/KGraphic.h"

// Holds the system-memory vertices of the Direct3D batches and tracks the ring position, while
// derived classes supply the device buffer. After allocation, beginBatch opens a run if a device
// buffer exists, and makeRoom restarts at the front when more vertices would pass the end.
static_assert(sizeof(KBatchRing::VertexTL) == 28);
static_assert(sizeof(KBatchRing::VertexL) == 24);

bool KBatchRing::allocateBuffer(std::int32_t quads) {
    return allocateVertexBuffer(quads * kBatchVerticesPerQuad, kBatchLayoutDYNL);
}

bool KBatchRing::allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) {
    freeBuffer();
    if (vertices < 0) return false;
    auto n = static_cast<std::size_t>(vertices);
    if (layout == kBatchLayoutDYNTL) verticesTL_.assign(n, VertexTL{});
    else if (layout == kBatchLayoutDYNL) verticesL_.assign(n, VertexL{});
    else if (layout != kBatchLayoutSTAT3D) return false;
    capacity_ = vertices;
    layout_ = layout;
    ringStart_ = runCount_ = 0;
    open_ = false;
    // The result is not passed on: without a device buffer, beginBatch simply refuses to open a
    // run.
    createDeviceBuffer();
    return true;
}

void KBatchRing::freeBuffer() {
    releaseDeviceBuffer();
    verticesTL_.clear();
    verticesTL_.shrink_to_fit();
    verticesL_.clear();
    verticesL_.shrink_to_fit();
}

void KBatchRing::beginBatch(KGraphic* picture) {
    if (!picture || !isOwnPicture(picture) || !hasDeviceBuffer()) return;
    picture_ = picture;
    texWidth_ = picture->getTexCoordDivisorX();
    texHeight_ = picture->getTexCoordDivisorY();
    runCount_ = 0;
    open_ = true;
}

bool KBatchRing::isVertexBufferLost() {
    // Asking clears the flag, so a loss is reported once.
    bool was = lost_;
    lost_ = false;
    return was;
}

bool KBatchRing::makeRoom(std::int32_t n) {
    if (!open_ || (layout_ != kBatchLayoutDYNTL && layout_ != kBatchLayoutDYNL) || capacity_ < n) return false;
    // With capacity 100, start 90 and 6 collected, 6 more would reach 102, so the run ends and the
    // next begins at 0.
    if (capacity_ < ringStart_ + runCount_ + n) {
        KGraphic* picture = picture_;
        endBatch();
        ringStart_ = 0;
        beginBatch(picture);
        if (!open_) return false;
    }
    return true;
}
