// KBatchCommon: what every batch shares above its vertex formats: the buffer's size and open
// state, and the primitive forms that are another form with fixed values.
#pragma once

#include <cstdint>

#include "framework/graphics/KBatch.h"

class KBatchCommon : public KBatch {
public:
    // The zoomed blit is the turned-and-zoomed one at angle 0, not flipped.
    void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                              float cx, float cy) override;
    // The plain and the shaded perspective triangles are the coloured one in white or in grey.
    void addPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1, float y1,
                                float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                                float z3, float w3) override;
    void addShadedPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                      float y1, float z1, float w1, float shade1, float x2, float y2, float z2,
                                      float w2, float shade2, float x3, float y3, float z3, float w3,
                                      float shade3) override;

    // What the batch holds, for checks.
    std::int32_t getCapacity() const { return capacity_; }
    bool isOpen() const { return open_; }

protected:
    std::int32_t capacity_ = 0;
    bool open_ = false;
};
