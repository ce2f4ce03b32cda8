// KBatchRing: what the Direct3D 9 and Direct3D 11 batches share: runs of primitives collected in
// a system copy of the vertices (one copy per dynamic layout) and copied into a device buffer of
// the same capacity that is used as a ring. Each renderer makes and frees its device buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/KBatchCommon.h"

class KBatchRing : public KBatchCommon {
public:
    // A layout-0 vertex: render-surface pixels with the reciprocal w (28 bytes).
    struct VertexTL {
        float x, y, z, rhw;
        std::uint32_t colour;
        float u, v;
    };
    // A layout-1 vertex: x, -y and 0 of the world view (24 bytes).
    struct VertexL {
        float x, y, z;
        std::uint32_t colour;
        float u, v;
    };

    bool allocateBuffer(std::int32_t quads) override;
    bool allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) override;
    void freeBuffer() override;
    // Opens a run with one of this renderer's pictures, once the device buffer exists.
    void beginBatch(KGraphic* picture) override;
    bool isVertexBufferLost() override;

    // What the batch holds, for checks.
    std::int32_t getLayout() const { return layout_; }
    std::int32_t getRingStart() const { return ringStart_; }
    std::int32_t getRunCount() const { return runCount_; }
    const std::vector<VertexL>& getVerticesL() const { return verticesL_; }
    virtual bool hasDeviceBuffer() const = 0;

protected:
    // The device buffer for the capacity and layout (none for capacity 0), and its release.
    virtual bool createDeviceBuffer() = 0;
    virtual void releaseDeviceBuffer() = 0;
    virtual bool isOwnPicture(KGraphic* picture) const = 0;

    // Makes room for n vertices (a run that would not fit is drawn and the ring starts again).
    bool makeRoom(std::int32_t n);

    std::int32_t layout_ = kBatchLayoutNone;
    std::vector<VertexTL> verticesTL_;
    std::vector<VertexL> verticesL_;
    KGraphic* picture_ = nullptr;   // the open run's picture, one of this renderer's
    float texWidth_ = 0, texHeight_ = 0;
    std::int32_t ringStart_ = 0;
    std::int32_t runCount_ = 0;
    bool lost_ = false;
};
