// KBatchCommon: the primitive forms that the batches draw through others.
#include "framework/graphics/KBatchCommon.h"

// Supplies the simpler primitive forms by calling the general ones with constants filled in, so a
// back end that overrides only a general form gets its simpler forms through virtual dispatch.
void KBatchCommon::addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                        float alpha, float cx, float cy) {
    addBlitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, alpha, false, false, cx, cy);
}

void KBatchCommon::addPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                          float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                          float x3, float y3, float z3, float w3) {
    // White is the neutral factor: a back end that multiplies the picture's colour by it leaves
    // that colour as it was.
    addColoredPerspectiveTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1, 1, x3,
                                  y3, z3, w3, 1, 1, 1);
}

void KBatchCommon::addShadedPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                                float x1, float y1, float z1, float w1, float shade1, float x2,
                                                float y2, float z2, float w2, float shade2, float x3, float y3,
                                                float z3, float w3, float shade3) {
    // Each shade fills all three channels of its vertex, so shade1 = 0.5 becomes (0.5, 0.5, 0.5):
    // darker, with the hue kept.
    addColoredPerspectiveTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, shade1, shade1, shade1, x2, y2, z2,
                                  w2, shade2, shade2, shade2, x3, y3, z3, w3, shade3, shade3, shade3);
}
