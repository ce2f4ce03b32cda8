// KBatchGL: the batch on OpenGL: runs of quads or triangles collected in client arrays and drawn
// with one array draw each, and static 3D vertices drawn from a vertex buffer object when the
// driver has them (from system memory otherwise).
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KBatchCommon.h"

class KGraphicGL;

constexpr int kBatchQuadVertices = 4;       // a quad takes 4 vertices here (not 6)
constexpr int kBatchTriangleVertices = 3;
constexpr int kBatchStaticFloats = 8;       // x, y, z, nx, ny, nz, u, v
constexpr float kBatchPi = 3.1415927f;

class KBatchGL : public KBatchCommon {
public:
    KBatchGL();
    ~KBatchGL() override;
    KBatchGL(const KBatchGL&) = delete;
    KBatchGL& operator=(const KBatchGL&) = delete;

    bool allocateBuffer(std::int32_t quads) override;
    bool allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) override;
    void freeBuffer() override;
    void beginBatch(KGraphic* picture) override;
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
    bool isVertexBufferLost() override { return false; }

    // Every OpenGL batch frees its buffers (the window is going).
    static void releaseDeviceResources();
    static KList<KBatchGL>& batches();

    // What the batch holds, for checks.
    std::int32_t getQuadVertices() const { return quadVertices_; }
    std::int32_t getTriangleVertices() const { return triangleVertices_; }
    bool hasDynamicArrays() const { return !positions_.empty(); }
    bool hasStaticVertices() const { return !staticVertices_.empty(); }
    GLint getBufferObject() const { return vertexBufferObject_; }
    const float* getPositions() const { return positions_.data(); }
    const float* getTexCoords() const { return texCoords_.data(); }
    const float* getColours() const { return colours_.data(); }
    const float* getStaticVertices() const { return staticVertices_.data(); }
    // The number of runs drawn since the batch was made.
    long getDrawCount() const { return draws_; }

private:
    // Ends the run and starts another with the same picture when the primitive does not fit or
    // the run holds the other kind; false when the buffer cannot hold one primitive at all.
    bool roomForQuad();
    bool roomForTriangle();
    // The picture's blit colour (white unless the picture says otherwise), alpha times the factor.
    void blitColour(float* out, float alphaFactor) const;
    void putQuad(const float* xy, const float* uv, const float* colour);
    void putTriangleVertex(float x, float y, float z, float w, float u, float v, const float* colour);

    std::vector<float> positions_;        // capacity × 4: 2 per vertex for quads, 4 for triangles
    std::vector<float> texCoords_;        // capacity × 2
    std::vector<float> colours_;          // capacity × 4
    std::vector<float> staticVertices_;   // capacity × 8
    bool updating_ = false;
    GLint vertexBufferObject_ = -1;
    KGraphicGL* picture_ = nullptr;
    float texWidth_ = 1, texHeight_ = 1;
    std::int32_t quadVertices_ = 0;
    std::int32_t triangleVertices_ = 0;
    long draws_ = 0;
};
