/*
 * Draws particle batches with a Direct3D 11 shader. init loads the shader, makes both buffers
 * through it, looks up the image and joins the holders of the shared depth state; render copies
 * the base class's vertices over and draws them. render does not choose a depth state, so a caller
 * wanting particles without depth writes turns setDepthMode on before it and off afterwards.
 */
#include "engine3d/weather/particle_render_dx11.h"

#include <cstdio>
#include <cstring>

#include "engine3d/core/image.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3d11.h"

ID3D11DepthStencilState* particleDepthState = nullptr;

namespace {

constexpr const char* kShaderFile = "3D/shaders/dx11/particles.fx";

// Null when there is no object manager or it is of another kind; both callers test for that.
K3D::cObjectManagerDX11* managerDX11() { return dynamic_cast<K3D::cObjectManagerDX11*>(objectManager); }

// The renderers holding particleDepthState; the last to go releases it.
int depthStateHolders = 0;

}  // namespace

cParticleRenderDX11::~cParticleRenderDX11() {
    com::release(vertexBuffer);
    com::release(indexBuffer);
    // With two holders the first destructor lowers the count to 1 and leaves the state alone; the
    // second reaches 0 and releases it. A renderer that was never counted does not touch the
    // count.
    if (holdsDepthState && --depthStateHolders == 0) com::release(particleDepthState);
}

void cParticleRenderDX11::init(int particles, int imageNumber) {
    cParticleRender::init(particles, imageNumber);
    com::release(vertexBuffer);
    com::release(indexBuffer);
    shader = std::make_unique<K3D::cShaderDX11>();
    std::strncpy(shader->filePath, kShaderFile, sizeof shader->filePath - 1);
    // A missing file ends with our own text, a broken one with the compiler's.
    FILE* file = std::fopen(kShaderFile, "rb");
    if (file) std::fclose(file);
    // The order matters: a missing file ends the chain before load is tried, and constant buffers
    // are made only for a loaded shader.
    if (!file || !shader->load(kShaderFile, "VS", "PS", 4) || !shader->createConstantBuffers()) {
        K3D::shaderFatalError("Failed to load particles shader");
        return;
    }
    shader->setDefaultProjection();
    const std::vector<uint16_t> indices = particleQuadIndices(maxParticles);
    vertexBuffer = shader->createVertexBuffer(static_cast<UINT>(maxVertices * stride), true, nullptr);
    indexBuffer = shader->createIndexBuffer(false, static_cast<UINT>(maxIndices * 2), indices.data());
    if (!vertexBuffer || !indexBuffer) {
        K3D::shaderFatalError("Failed to create particle buffers");
        return;
    }
    if (!imageExists(imageNumber)) {
        K3D::shaderFatalError("Failed to find particle image");
        return;
    }
    image = imageData(imageNumber);
    indexCount = 0;
    if (!particleDepthState && g_d3d11Device) {
        // Stencil testing is off in the description below, so these operations have no effect and
        // only fill the structure.
        const D3D11_DEPTH_STENCILOP_DESC front{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP,
                                               D3D11_COMPARISON_ALWAYS};
        const D3D11_DEPTH_STENCILOP_DESC back{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP,
                                              D3D11_COMPARISON_ALWAYS};
        const D3D11_DEPTH_STENCIL_DESC depth{TRUE, D3D11_DEPTH_WRITE_MASK_ZERO, D3D11_COMPARISON_LESS_EQUAL, FALSE,
                                             0xFF, 0xFF, front, back};
        g_d3d11Device->CreateDepthStencilState(&depth, &particleDepthState);
    }
    // The flag counts a renderer once however often init runs, and a failed creation is not
    // counted at all.
    if (particleDepthState && !holdsDepthState) {
        holdsDepthState = true;
        ++depthStateHolders;
    }
}

void cParticleRenderDX11::render() {
    ID3D11DeviceContext* c = g_d3d11Context;
    if (indexCount == 0 || !vertexBuffer || !indexBuffer || !c || !shader) return;
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (FAILED(c->Map(vertexBuffer, 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped)) || !mapped.pData) return;
    std::memcpy(mapped.pData, vertices.data(), static_cast<size_t>(vertexCount) * sizeof(particleVertex));
    c->Unmap(vertexBuffer, 0);
    shader->setWorld(mat4Identity());
    shader->apply(vertexBuffer, indexBuffer, 0, 0);
    auto* own = dynamic_cast<cImageDataDX11*>(image);
    ID3D11ShaderResourceView* view = own ? own->view : nullptr;
    // A null view is bound too, which clears whatever an earlier draw left in slot 0.
    c->PSSetShaderResources(0, 1, &view);
    K3D::cObjectManagerDX11* manager = managerDX11();
    // Without a manager the null state selects Direct3D's default, which writes without blending.
    c->OMSetBlendState(manager ? manager->alphaBlend : nullptr, nullptr, 0xFFFFFFFF);
    c->DrawIndexed(static_cast<UINT>(indexCount), 0, 0);
    engineSettings.drawCounter += 2;
}

void cParticleRenderDX11::setDepthMode(bool on) {
    ID3D11DeviceContext* c = g_d3d11Context;
    if (!c) return;
    K3D::cObjectManagerDX11* manager = managerDX11();
    // A null state selects Direct3D's default: a less-than test with depth writes on.
    c->OMSetDepthStencilState(on ? particleDepthState : manager ? manager->depthDefault : nullptr, 1);
}
