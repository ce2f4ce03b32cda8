// The Direct3D 9 resetter.
#include "engine3d/manager/render_state.h"

#include "framework/window/KWindowD3D9.h"

// Puts the Direct3D 9 device into a plain drawing state with direct device calls, and does nothing
// while there is no device.
void cRenderStateDX::resetStates() {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d) return;
    d->SetTexture(0, nullptr);
    d->SetTexture(1, nullptr);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}
