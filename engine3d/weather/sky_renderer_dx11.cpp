/*
 * Draws the sky and its two cloud layers as one indexed quad on the global Direct3D 11 context.
 * restoreDeviceObjects builds everything from the folders in shaderPaths and texturePaths, so
 * these must be filled before it is called. render then uploads the constants of the frame, binds
 * the layers and draws, with savedContext putting the caller's states back. The environment is
 * held by reference and has to outlive the renderer.
 */
#include "engine3d/weather/sky_renderer_dx11.h"

#include <algorithm>
#include <cstdio>

#include "engine3d/core/image.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3d11.h"

namespace {

// Tests by opening for reading, so a file that exists but cannot be read counts as absent and the
// search goes on to the next folder.
bool fileThere(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// The states the sky changes on the immediate context, put back when it is done.
class savedContext {
public:
    // The Get calls of the context add a reference to each object they return; the destructor
    // gives these references up. A null result stands for the default state, and setting null
    // brings that default back.
    explicit savedContext(ID3D11DeviceContext* c) : context_(c) {
        c->OMGetDepthStencilState(&depth_, &stencilRef_);
        c->RSGetState(&raster_);
        c->OMGetBlendState(&blend_, factor_, &mask_);
        c->PSGetSamplers(0, 2, samplers_);
    }
    ~savedContext() {
        // Set first and release afterwards: the context takes its own reference while ours still
        // keeps the object alive.
        context_->OMSetDepthStencilState(depth_, stencilRef_);
        context_->RSSetState(raster_);
        context_->OMSetBlendState(blend_, factor_, mask_);
        context_->PSSetSamplers(0, 2, samplers_);
        com::release(depth_);
        com::release(raster_);
        com::release(blend_);
        for (ID3D11SamplerState*& s : samplers_) com::release(s);
    }

private:
    ID3D11DeviceContext* context_;
    ID3D11DepthStencilState* depth_ = nullptr;
    UINT stencilRef_ = 0;
    ID3D11RasterizerState* raster_ = nullptr;
    ID3D11BlendState* blend_ = nullptr;
    float factor_[4] = {0, 0, 0, 0};
    UINT mask_ = 0xFFFFFFFF;
    ID3D11SamplerState* samplers_[2] = {nullptr, nullptr};
};

// Position and texture coordinates, 20 bytes a vertex; v is 0 at the top of the screen and 1 at
// the bottom.
struct quadVertex {
    float x, y, z, u, v;
};

}  // namespace

cSkyRendererDX11::cSkyRendererDX11(cSkyEnvironment& e) : environment(e) {}

cSkyRendererDX11::~cSkyRendererDX11() { invalidateDeviceObjects(); }

// Folder order decides which file wins. An empty result means that no folder has it, which
// restoreDeviceObjects treats as fatal.
std::string cSkyRendererDX11::findShader() const {
    for (const std::string& folder : shaderPaths)
        if (fileThere(folder + kShaderFile)) return folder + kShaderFile;
    return {};
}

void cSkyRendererDX11::restoreDeviceObjects() {
    ID3D11Device* d = g_d3d11Device;
    if (!d) return;
    // The members below are overwritten, so the objects of an earlier call are released first.
    // Without a device the method has already returned and leaves them as they were.
    invalidateDeviceObjects();
    // Each shader is made from the first folder that has the file; without one the program ends.
    const std::string file = findShader();
    // An empty path is caught before create, so a missing file and a failed compilation end in the
    // same fatal error.
    auto make = [&](const char* vertex, const char* pixel, int kind) {
        auto shader = std::make_unique<K3D::cShaderDX11>();
        if (file.empty() || !shader->create(file.c_str(), vertex, pixel, kind)) K3D::shaderFatalError("Failed to load sky shader");
        return shader;
    };
    skyShader = make("VSSky", "PSSky", 3);
    if (!skyShader) return;
    // 40 floats make 160 bytes; Direct3D 11 requires the size of a constant buffer to be a
    // multiple of 16.
    skyValues = skyShader->createConstantBuffer(4 * kSkyConstants * sizeof(float));
    if (skyValues) skyShader->addConstantBuffer(true, skyValues);
    const quadVertex quad[4] = {{-1, -1, 0, 0, 1}, {-1, 1, 0, 0, 0}, {1, -1, 0, 1, 1}, {1, 1, 0, 1, 0}};
    // The indices of a single particle quad, six of them at two bytes each; the corners above
    // follow the vertex order they expect.
    const std::vector<uint16_t> one = particleQuadIndices(1);
    quadVertices = skyShader->createVertexBuffer(sizeof quad, false, quad);
    quadIndices = skyShader->createIndexBuffer(false, static_cast<UINT>(one.size() * 2), one.data());
    if (!skyValues || !quadVertices || !quadIndices) {
        K3D::shaderFatalError("Failed to create sky buffers");
        return;
    }
    // The first folder holding a picture settles it: if that picture does not load, later folders
    // are not tried and the layer stays empty.
    cImageDX11 loader;
    for (int i = 0; i < 2; ++i)
        for (const std::string& folder : texturePaths)
            if (fileThere(folder + kCloudFiles[i])) {
                cloudImages[i] = loader.loadSimple((folder + kCloudFiles[i]).c_str());
                break;
            }
    // Wrapping repeats the cloud layers when their coordinates leave 0..1.
    D3D11_SAMPLER_DESC sampler{D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_WRAP,
                               D3D11_TEXTURE_ADDRESS_WRAP, 0.0f, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0.0f,
                               D3D11_FLOAT32_MAX};
    d->CreateSamplerState(&sampler, &wrapSampler);
    const D3D11_DEPTH_STENCILOP_DESC keep{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                          D3D11_COMPARISON_ALWAYS};
    // The depth test is off and writes are masked, so the sky covers the target whatever the depth
    // buffer holds and leaves that buffer unchanged. The comparison given here has no effect while
    // the test is off.
    D3D11_DEPTH_STENCIL_DESC depth{FALSE, D3D11_DEPTH_WRITE_MASK_ZERO, D3D11_COMPARISON_LESS_EQUAL, FALSE, 0xFF, 0xFF,
                                   keep, keep};
    d->CreateDepthStencilState(&depth, &depthOff);
}

void cSkyRendererDX11::invalidateDeviceObjects() {
    skyShader.reset();
    for (auto& image : cloudImages) image.reset();
    for (ID3D11Buffer** b : {&quadVertices, &quadIndices, &skyValues}) com::release(*b);
    com::release(wrapSampler);
    com::release(depthOff);
}

// Counts every call, even one that repeats the current level, unlike setMaxCloudDistance.
void cSkyRendererDX11::setViewLevel(int level) {
    viewLevel = level;
    ++viewLevelUpdates;
}

// The clamped value is the one compared and stored: 0 becomes 1 and 5000 becomes 1000, and
// repeating either adds no write.
void cSkyRendererDX11::setMaxCloudDistance(float km) {
    km = std::clamp(km, 1.0f, 1000.0f);
    if (km == maxCloudDistanceKm) return;
    maxCloudDistanceKm = km;
    ++maxCloudDistanceWrites;
}

void cSkyRendererDX11::render(const skyFrame& frame) {
    ID3D11DeviceContext* c = g_d3d11Context;
    if (!c || !skyShader || !skyValues || !renderSwitch) return;
    savedContext keep(c);
    const auto values = skyConstants(environment, frame, maxCloudDistanceKm);
    // With no box given the whole buffer is replaced, so the array must be as large as the buffer,
    // 160 bytes on both sides.
    c->UpdateSubresource(skyValues, 0, nullptr, values.data(), 0, 0);
    skyShader->apply(quadVertices, quadIndices, 0, 0);
    // The cast gives null for a layer that was not loaded, and its slot is then bound to nothing;
    // Direct3D 11 reads zeros from an empty slot.
    ID3D11ShaderResourceView* views[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
        if (auto* own = dynamic_cast<cImageDataDX11*>(cloudImages[i].get())) views[i] = own->view;
    c->PSSetShaderResources(0, 2, views);
    ID3D11SamplerState* samplers[2] = {wrapSampler, wrapSampler};
    c->PSSetSamplers(0, 2, samplers);
    c->OMSetDepthStencilState(depthOff, 0);
    // A null blend state is the default one, without blending: the sky replaces the colours of the
    // target.
    c->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFF);
    c->DrawIndexed(6, 0, 0);
    // savedContext does not cover shader resources, so the two slots are emptied here rather than
    // left holding the cloud textures.
    ID3D11ShaderResourceView* none[2] = {nullptr, nullptr};
    c->PSSetShaderResources(0, 2, none);
}
