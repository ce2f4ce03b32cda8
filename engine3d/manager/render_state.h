// The render-state resetters: the device put into a neutral state before 2D overlays are drawn
// over 3D content with the caller's own device calls.
#pragma once

#include "engine3d/core/object_table.h"

class cRenderStateDX : public cRenderStateBase {
public:
    // No texture on stages 0 and 1, no culling, solid fill, no lighting, no blending.
    void resetStates() override;
};

class cRenderStateDX11 : public cRenderStateBase {
public:
    // The Direct3D 11 states are set by each draw: nothing to reset.
    void resetStates() override {}
};
