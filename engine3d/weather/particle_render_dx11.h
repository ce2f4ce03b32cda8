// The Direct3D 11 particle renderer: the "particles" shader, a dynamic vertex buffer refilled each
// pass and an index buffer written once. A missing shader, buffer or image ends the program.
#pragma once

#include <memory>

#include "engine3d/core/particle_render.h"
#include "engine3d/services/shader_dx11.h"

class ID3D11Buffer;
class ID3D11DepthStencilState;
class cImageData;

// Depth test less-or-equal without depth writes, shared by the renderers: made by the first init
// on a device, released with the last renderer that holds it, so the device's clean-up finds no
// state of ours left and a later device makes its own.
extern ID3D11DepthStencilState* particleDepthState;

class cParticleRenderDX11 : public cParticleRender {
public:
    cParticleRenderDX11() = default;
    ~cParticleRenderDX11() override;
    cParticleRenderDX11(const cParticleRenderDX11&) = delete;
    cParticleRenderDX11& operator=(const cParticleRenderDX11&) = delete;

    void init(int maxParticles, int imageNumber) override;
    void render() override;
    // On: particleDepthState; off: the object manager's standard depth state.
    void setDepthMode(bool on) override;

    std::unique_ptr<K3D::cShaderDX11> shader;
    cImageData* image = nullptr;  // not owned
    ID3D11Buffer* vertexBuffer = nullptr;  // owned
    ID3D11Buffer* indexBuffer = nullptr;   // owned

private:
    bool holdsDepthState = false;  // counted among particleDepthState's holders
};
