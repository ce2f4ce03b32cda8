// KBatchD3D11: the batch on Direct3D 11: runs of zoomed picture quads collected in system memory
// (24-byte vertices, colour bytes red, green, blue, alpha) and copied into a dynamic device buffer
// used as a ring, drawn through the batched shader that all batches share. The other adds and the
// static-vertex operations do nothing on this renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KBatch.h"
#include "platform/d3d11/d3d11.h"

class KGraphicD3D11;
class KWindowD3D11;

constexpr const char* kBatchedShaderFile = "3D/shaders/dx11/batched.fx";

class KBatchD3D11 : public KBatch {
public:
    // A layout-0 vertex as the system copy keeps it (28 bytes).
    struct VertexTL {
        float x, y, z, rhw;
        std::uint32_t colour;
        float u, v;
    };
    // The vertex of the device buffer (24 bytes): x, -y, 0, colour bytes R, G, B, A, u, v.
    struct VertexL {
        float x, y, z;
        std::uint32_t colour;
        float u, v;
    };

    KBatchD3D11();
    ~KBatchD3D11() override;
    KBatchD3D11(const KBatchD3D11&) = delete;
    KBatchD3D11& operator=(const KBatchD3D11&) = delete;

    bool allocateBuffer(std::int32_t quads) override;
    bool allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) override;
    void freeBuffer() override;
    void beginBatch(KGraphic* picture) override;
    void endBatch() override;
    void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                              float cx, float cy) override;
    bool isVertexBufferLost() override;

    // The window's calls: when it has made its device (null when it goes), and at its end.
    static void bindWindow(KWindowD3D11* window);
    static void releaseSharedResources();
    static KList<KBatchD3D11>& batches();
    // Whether the shared shader set exists (made by the first batch of a window's life).
    static bool hasSharedShader();

    // What the batch holds, for checks.
    std::int32_t getCapacity() const { return capacity_; }
    std::int32_t getLayout() const { return layout_; }
    std::int32_t getRingStart() const { return ringStart_; }
    std::int32_t getRunCount() const { return runCount_; }
    bool isOpen() const { return open_; }
    bool hasDeviceBuffer() const { return vertexBuffer_ != nullptr; }
    const std::vector<VertexL>& getVerticesL() const { return verticesL_; }

private:
    bool makeRoom(std::int32_t n);

    std::int32_t capacity_ = 0;
    std::int32_t layout_ = kBatchLayoutNone;
    std::vector<VertexTL> verticesTL_;
    std::vector<VertexL> verticesL_;
    bool open_ = false;
    KGraphicD3D11* picture_ = nullptr;
    float texWidth_ = 0, texHeight_ = 0;
    std::int32_t ringStart_ = 0;
    std::int32_t runCount_ = 0;
    bool lost_ = false;
    ID3D11Buffer* vertexBuffer_ = nullptr;
};
