// Small Direct3D 9 helpers of the manager: the device texture of an image, a stage's sampler.
#pragma once

#include "engine3d/core/image.h"
#include "engine3d/core/mesh.h"
#include "platform/d3d9/d3d9.h"

namespace K3D {

// The texture behind an image record; none for none or another render mode's image.
inline IDirect3DBaseTexture9* deviceTexture(cImageData* image) {
    auto* dx = dynamic_cast<cImageDataDX*>(image);
    return dx ? dx->texture : nullptr;
}

// Address modes and filters of a texture stage, on its sampler.
inline void applyStageSampler(IDirect3DDevice9* d, const textureStage& t) {
    const DWORD s = static_cast<DWORD>(t.stageIndex);
    d->SetSamplerState(s, D3DSAMP_ADDRESSU, static_cast<DWORD>(t.addressU));
    d->SetSamplerState(s, D3DSAMP_ADDRESSV, static_cast<DWORD>(t.addressV));
    d->SetSamplerState(s, D3DSAMP_MAGFILTER, static_cast<DWORD>(t.magFilter));
    d->SetSamplerState(s, D3DSAMP_MINFILTER, static_cast<DWORD>(t.minFilter));
    d->SetSamplerState(s, D3DSAMP_MIPFILTER, static_cast<DWORD>(t.mipFilter));
}

}  // namespace K3D
