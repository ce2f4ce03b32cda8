// KBatch: the batch of textured quads of one picture that every graphics back end implements (the
// part of it that the framework's text faces use).
#pragma once

#include <cstdint>

#include "framework/core/KObjectListable.h"

class KGraphic;

class KBatch : public KObjectListable {
public:
    ~KBatch() override = default;

    // Makes the dynamic buffer for that many quads.
    virtual bool allocateBuffer(std::int32_t quads) = 0;
    // Starts collecting quads textured with the picture.
    virtual void beginBatch(KGraphic* picture) = 0;
    // Draws what was collected and empties the batch.
    virtual void endBatch() = 0;
    // One quad of the source rectangle (picture pixels) with its top-left corner at (dx, dy),
    // scaled by zoom about its centre shifted by (cx, cy), at the picture's blit alpha × alpha.
    virtual void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                      float zoom, float alpha, float cx, float cy) = 0;
};
