// KBatch: the batch that every graphics back end implements: runs of primitives textured with one
// picture, drawn with one draw call each, and a static buffer of lit, textured 3D triangles that
// is filled once and drawn in ranges.
#pragma once

#include <cstdint>

#include "framework/core/KObjectListable.h"

class KGraphic;

// Vertex layouts of allocateVertexBuffer (the names are the ones the logs use).
enum KBatchLayout : std::int32_t {
    kBatchLayoutNone = -1,
    kBatchLayoutDYNTL = 0,    // dynamic vertices in pixels of the render surface
    kBatchLayoutDYNL = 1,     // dynamic 2D vertices through the window's world view
    kBatchLayoutSTAT3D = 2,   // static 3D vertices with a normal
};

constexpr std::int32_t kBatchVerticesPerQuad = 6;   // what allocateBuffer reserves for a quad

// Coordinates are game pixels (x right, y down); source coordinates are pixels of the picture's
// first texture; colours are 0 to 1; angles are degrees, counter-clockwise on screen.
class KBatch : public KObjectListable {
public:
    ~KBatch() override = default;

    // Makes the dynamic buffer for that many quads (6 vertices each, layout 1).
    virtual bool allocateBuffer(std::int32_t quads) = 0;
    // Frees any buffer, then makes one of that many vertices; false for another layout.
    virtual bool allocateVertexBuffer(std::int32_t vertices, std::int32_t layout) { return false; }
    virtual void freeBuffer() {}
    // Starts collecting primitives textured with the picture.
    virtual void beginBatch(KGraphic* picture) = 0;
    // Draws what was collected and closes the run.
    virtual void endBatch() = 0;

    virtual void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                             float alpha) {}
    virtual void addRect(float x1, float y1, float x2, float y2, float r, float g, float b, float alpha) {}
    virtual void addBlitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                             bool flipY) {}
    // Zoomed about the source rectangle's centre moved by (cx, cy), then turned about the zoomed
    // rectangle's centre.
    virtual void addBlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                    float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {}
    // One quad of the source rectangle (picture pixels) with its top-left corner at (dx, dy),
    // scaled by zoom about its centre shifted by (cx, cy), at the picture's blit alpha × alpha.
    virtual void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                      float zoom, float alpha, float cx, float cy) = 0;
    // Source point i goes to destination point i; points in order around the quadrilateral.
    virtual void addBlitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                      float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                      float dx4, float dy4) {}
    // Textured triangles with depth (z) and perspective (w) per vertex.
    virtual void addPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                        float y1, float z1, float w1, float x2, float y2, float z2, float w2, float x3,
                                        float y3, float z3, float w3) {}
    virtual void addShadedPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                              float x1, float y1, float z1, float w1, float shade1, float x2, float y2,
                                              float z2, float w2, float shade2, float x3, float y3, float z3, float w3,
                                              float shade3) {}
    virtual void addColoredPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                               float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                               float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                               float x3, float y3, float z3, float w3, float r3, float g3,
                                               float b3) {}

    // Static vertices (layout 2): written between the two update calls, drawn as triangle lists.
    virtual void beginVertexUpdate() {}
    virtual void setVertex(std::int32_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                           float v) {}
    virtual void endVertexUpdate() {}
    virtual void drawVertices(std::int32_t first, std::int32_t count, KGraphic* picture) {}
    // True once after the static buffer lost its contents; the owner writes its vertices again.
    virtual bool isVertexBufferLost() { return false; }
};
