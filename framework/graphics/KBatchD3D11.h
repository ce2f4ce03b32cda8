// KBatchD3D11: the batch on Direct3D 11: runs of zoomed picture quads collected in system memory
// (24-byte vertices, colour bytes red, green, blue, alpha) and copied into a dynamic device buffer
// used as a ring, drawn through the batched shader that all batches share. The other adds and the
// static-vertex operations do nothing on this renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KBatchRing.h"
#include "platform/d3d11/d3d11.h"

class KGraphicD3D11;
class KWindowD3D11;

constexpr const char* kBatchedShaderFile = "3D/shaders/dx11/batched.fx";

// The device buffer holds layout-1 vertices: x, -y, 0, colour bytes R, G, B, A, u, v.
class KBatchD3D11 : public KBatchRing {
public:
    KBatchD3D11();
    ~KBatchD3D11() override;
    KBatchD3D11(const KBatchD3D11&) = delete;
    KBatchD3D11& operator=(const KBatchD3D11&) = delete;

    void endBatch() override;
    void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                              float cx, float cy) override;

    // The window's calls: when it has made its device (null when it goes), and at its end.
    static void bindWindow(KWindowD3D11* window);
    static void releaseSharedResources();
    static KList<KBatchD3D11>& batches();
    // Whether the shared shader set exists (made by the first batch of a window's life).
    static bool hasSharedShader();

    bool hasDeviceBuffer() const override { return vertexBuffer_ != nullptr; }

private:
    bool createDeviceBuffer() override;
    void releaseDeviceBuffer() override;
    bool isOwnPicture(KGraphic* picture) const override;
    KGraphicD3D11* runPicture() const;

    ID3D11Buffer* vertexBuffer_ = nullptr;
};
