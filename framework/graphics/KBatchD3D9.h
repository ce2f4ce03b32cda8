// KBatchD3D9: the batch on Direct3D 9: runs of primitives collected in system memory and copied
// into a dynamic device buffer used as a ring (one draw call per run), and a static buffer of lit
// 3D vertices that is filled once and drawn in ranges. Device buffers are re-made after a reset.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KBatchRing.h"
#include "platform/d3d9/d3d9.h"

class KGraphicD3D9;
class KWindowD3D9;

class KBatchD3D9 : public KBatchRing {
public:
    // The static layout's vertex as the device buffer holds it (the dynamic ones are the ring's).
    struct Vertex3D {
        float x, y, z, nx, ny, nz, u, v;
    };

    KBatchD3D9();
    ~KBatchD3D9() override;
    KBatchD3D9(const KBatchD3D9&) = delete;
    KBatchD3D9& operator=(const KBatchD3D9&) = delete;

    void endBatch() override;
    void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                     float alpha) override;
    void addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float alpha) override;
    void addBlitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY) override;
    void addBlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                            float alpha, bool flipX, bool flipY, float cx, float cy) override;
    void addBlitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                              float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                              float dy4) override;
    void addColoredPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                       float y1, float z1, float w1, float r1, float g1, float b1, float x2, float y2,
                                       float z2, float w2, float r2, float g2, float b2, float x3, float y3, float z3,
                                       float w3, float r3, float g3, float b3) override;
    void beginVertexUpdate() override;
    void setVertex(std::int32_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                   float v) override;
    void endVertexUpdate() override;
    void drawVertices(std::int32_t first, std::int32_t count, KGraphic* picture) override;

    // The window's calls: after the device is made or reset, around a reset and at every flip.
    static void bindWindow(KWindowD3D9* window);
    static void releaseDeviceResources();
    bool createDeviceBuffer() override;
    static void endFrame();
    static KList<KBatchD3D9>& batches();

    bool hasDeviceBuffer() const override { return vertexBuffer_ != nullptr; }

private:
    void releaseDeviceBuffer() override;
    bool isOwnPicture(KGraphic* picture) const override;
    KGraphicD3D9* runPicture() const;
    // The destination point after the pixel-centre shift and the layout's mapping.
    void putVertex(std::int32_t at, float x, float y, float z, float rhw, DWORD colour, float u, float v);
    void putQuad(const float* xs, const float* ys, const float* us, const float* vs, DWORD colour);
    void putPerspective(const float* su, const float* sv, const float* xyzw, const DWORD* colours);

    IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
    void* lockedStatic_ = nullptr;
};
