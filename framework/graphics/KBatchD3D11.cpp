// KBatchD3D11: the batch's list, its ring of quads, the batched shader set with its constant
// buffers, and the draw of a run with the device states saved around it.
#include "framework/graphics/KBatchD3D11.h"

#include <algorithm>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphicD3D11.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3dx11.h"
#include "platform/d3d9/d3dx9.h"

namespace {

// Queues zoomed picture quads in system memory and draws each run with a single Direct3D 11 call.
// bindWindow has to come first, since it supplies the device, the context and the fixed blend and
// sampler states; a batch built after that compiles the shader set if there is none yet. While a
// run is open, addBlitAlphaRectZoom writes six vertices per quad behind the run's earlier ones,
// and endBatch copies the run to the device buffer, draws it and moves ringStart_ on.
// releaseSharedResources drops what was made on the device, so a later bindWindow can start
// afresh.
constexpr std::int32_t kQuad = 6;
constexpr UINT kStride = sizeof(KBatchD3D11::VertexL);

// The shader set shared by all batches.
struct BatchedShader {
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    ID3D11InputLayout* inputLayout = nullptr;
    ID3D11Buffer* projectionBuffer = nullptr;
    ID3D11Buffer* worldViewBuffer = nullptr;
    std::int32_t stride = 0;

    // The KBatchD3D11 constructor also relies on this to clear up a set whose compile or constant
    // buffers failed half way.
    ~BatchedShader() {
        com::release(vertexShader);
        com::release(pixelShader);
        com::release(inputLayout);
        com::release(projectionBuffer);
        com::release(worldViewBuffer);
    }

    bool compile(ID3D11Device* device) {
        std::u16string file;
        // D3DX takes a UTF-16 path. Widening char by char is right for ASCII only, so the file
        // name has to stay within it.
        for (const char* c = kBatchedShaderFile; *c; ++c) file += static_cast<char16_t>(*c);
        ID3D10Blob* vs = nullptr;
        ID3D10Blob* ps = nullptr;
        ID3D10Blob* errors = nullptr;
        HRESULT hr = D3DX11CompileFromFileW(file.c_str(), nullptr, nullptr, "VS1234", "vs_4_0", 2048, 0, nullptr, &vs,
                                            &errors, nullptr);
        com::release(errors);   // not shown: the fatal box says what failed
        if (FAILED(hr)) return false;
        hr = D3DX11CompileFromFileW(file.c_str(), nullptr, nullptr, "PS1234", "ps_4_0", 2048, 0, nullptr, &ps, &errors,
                                    nullptr);
        com::release(errors);
        bool ok = SUCCEEDED(hr) &&
                  SUCCEEDED(device->CreateVertexShader(vs->GetBufferPointer(), vs->GetBufferSize(), nullptr, &vertexShader)) &&
                  SUCCEEDED(device->CreatePixelShader(ps->GetBufferPointer(), ps->GetBufferSize(), nullptr, &pixelShader));
        if (ok) {
            stride = static_cast<std::int32_t>(kStride);
            // Offsets 0, 12 and 16 mirror VertexL: three floats, four colour bytes, two floats, 24
            // bytes in all. A change to the struct has to be made here too, or the shader reads
            // shifted data.
            const D3D11_INPUT_ELEMENT_DESC elements[] = {
                {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
                {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
                {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
            };
            // The layout is checked against the vertex shader's input signature, which is why the
            // vs blob is released only after this call.
            ok = SUCCEEDED(device->CreateInputLayout(elements, 3, vs->GetBufferPointer(), vs->GetBufferSize(), &inputLayout));
        }
        com::release(vs);
        com::release(ps);
        return ok;
    }

    bool createConstantBuffers(ID3D11Device* device) {
        // 64 bytes hold one 4x4 float matrix and 128 hold two. UpdateSubresource without a box
        // copies the whole buffer, so the sources in setProjection and setWorldView must be at
        // least this large.
        D3D11_BUFFER_DESC projection{64, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        D3D11_BUFFER_DESC worldView{128, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        return SUCCEEDED(device->CreateBuffer(&projection, nullptr, &projectionBuffer)) &&
               SUCCEEDED(device->CreateBuffer(&worldView, nullptr, &worldViewBuffer));
    }

    void setProjection(ID3D11DeviceContext* context, unsigned width, unsigned height) {
        // A zero size would divide by zero below; the previous projection stays in force instead.
        if (!projectionBuffer || width == 0 || height == 0) return;
        D3DXMATRIX p;
        D3DXMatrixIdentity(&p);
        // Maps a width of pixels centred on 0 to the clip range -1 to 1: at width 800 the factor
        // is 0.0025, so x = 400 lands on 1.
        p._11 = 2.0f / static_cast<float>(width);
        p._22 = 2.0f / static_cast<float>(height);
        p._33 = 0.001f;
        p._43 = -0.0f;
        D3DXMATRIX t;
        // D3DX matrices are stored by rows, while HLSL reads constants by columns unless told
        // otherwise, hence the transpose before each upload.
        D3DXMatrixTranspose(&t, &p);
        context->UpdateSubresource(projectionBuffer, 0, nullptr, &t, 0, 0);
    }

    void setWorldView(ID3D11DeviceContext* context, const D3DXMATRIX& world, const D3DXMATRIX& view) {
        if (!worldViewBuffer) return;
        D3DXMATRIX both[2];
        D3DXMatrixTranspose(&both[0], &world);
        D3DXMatrixTranspose(&both[1], &view);
        context->UpdateSubresource(worldViewBuffer, 0, nullptr, both, 0, 0);
    }

    void bind(ID3D11DeviceContext* context, ID3D11Buffer* buffer) {
        if (!buffer || !vertexShader || !pixelShader || !inputLayout || !projectionBuffer || !worldViewBuffer) return;
        context->IASetInputLayout(inputLayout);
        const UINT strideBytes = static_cast<UINT>(stride), offset = 0;
        context->IASetVertexBuffers(0, 1, &buffer, &strideBytes, &offset);
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(vertexShader, nullptr, 0);
        // Slot 0 holds the projection and slot 1 the world and view pair; the registers in the
        // shader file have to match. The pixel stage is given slot 1 only.
        context->VSSetConstantBuffers(0, 1, &projectionBuffer);
        context->VSSetConstantBuffers(1, 1, &worldViewBuffer);
        context->PSSetShader(pixelShader, nullptr, 0);
        context->PSSetConstantBuffers(1, 1, &worldViewBuffer);
    }
};

// Window, device and context are borrowed from the window and not released here; the blend state,
// sampler and shader set are owned and go in releaseSharedResources.
struct Module {
    KWindowD3D11* window = nullptr;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    D3DXMATRIX view{};
    ID3D11BlendState* blend = nullptr;
    ID3D11SamplerState* sampler = nullptr;
    BatchedShader* shader = nullptr;
};

Module& module() {
    // Built on first use, so a batch with static storage in another source file can be constructed
    // before this one's statics.
    static Module m;
    return m;
}

// The device states a batch draw changes, kept around it.
struct SavedStates {
    ID3D11BlendState* blend = nullptr;
    float factor[4] = {};
    UINT mask = 0;
    ID3D11DepthStencilState* depth = nullptr;
    UINT stencilRef = 0;
    ID3D11RasterizerState* rasterizer = nullptr;
    ID3D11SamplerState* sampler = nullptr;
};

// Each Get call adds a reference to the object it returns, so every save needs exactly one
// restoreD3D11States, which puts the states back and then drops those references.
void saveD3D11States(ID3D11DeviceContext* context, SavedStates& s) {
    context->OMGetBlendState(&s.blend, s.factor, &s.mask);
    context->OMGetDepthStencilState(&s.depth, &s.stencilRef);
    context->RSGetState(&s.rasterizer);
    context->PSGetSamplers(0, 1, &s.sampler);
}

void restoreD3D11States(ID3D11DeviceContext* context, SavedStates& s) {
    context->OMSetBlendState(s.blend, s.factor, s.mask);
    context->OMSetDepthStencilState(s.depth, s.stencilRef);
    context->RSSetState(s.rasterizer);
    context->PSSetSamplers(0, 1, &s.sampler);
    com::release(s.blend);
    com::release(s.depth);
    com::release(s.rasterizer);
    com::release(s.sampler);
}

std::uint32_t colourBytes(float r, float g, float b, float a) {
    // Truncates, so 0.5 becomes 127, and the mask keeps only the low eight bits: 1.01 gives 257,
    // which wraps to 1. Inputs should stay within 0 to 1.
    auto byte = [](float v) { return static_cast<std::uint32_t>(static_cast<unsigned>(v * 255.0f)) & 0xFF; };
    // Red is the lowest byte, which little-endian memory stores first, as R8G8B8A8 expects: (1,
    // 0.5, 0, 1) packs to 0xFF007FFF.
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

}  // namespace

// ---------------------------------------------------------------- module

void KBatchD3D11::bindWindow(KWindowD3D11* window) {
    Module& m = module();
    m.window = window;
    m.device = window ? window->getDevice() : nullptr;
    m.context = window ? window->getContext() : nullptr;
    D3DXMatrixIdentity(&m.view);
    // With the states already made, a repeated call only refreshes the pointers and the view.
    // States belong to the device that created them, so releaseSharedResources has to run before a
    // different device is bound.
    if (!m.device || m.blend) return;
    D3D11_BLEND_DESC blend{};
    // Colour is mixed by source alpha, but alpha itself accumulates: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75.
    blend.RenderTarget[0] = {TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_COLOR_WRITE_ENABLE_ALL};
    m.device->CreateBlendState(&blend, &m.blend);
    D3D11_SAMPLER_DESC sampler{};
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    sampler.MaxAnisotropy = 0;
    sampler.MinLOD = 0;
    sampler.MaxLOD = D3D11_FLOAT32_MAX;
    m.device->CreateSamplerState(&sampler, &m.sampler);
}

void KBatchD3D11::releaseSharedResources() {
    Module& m = module();
    com::release(m.blend);
    com::release(m.sampler);
    delete m.shader;
    m.shader = nullptr;
    // The batches' device buffers belong to the device that goes with the window.
    for (KBatchD3D11* b = batches().first(); b; b = static_cast<KBatchD3D11*>(b->next)) {
        com::release(b->vertexBuffer_);
        // Closing the run makes further adds return at once until a new run is opened.
        b->open_ = false;
    }
}

bool KBatchD3D11::hasSharedShader() { return module().shader != nullptr; }

KList<KBatchD3D11>& KBatchD3D11::batches() {
    static auto* list = new KList<KBatchD3D11>;   // outlives every static batch
    return *list;
}

// ---------------------------------------------------------------- life

KBatchD3D11::KBatchD3D11() {
    batches().append(this);
    Module& m = module();
    // A batch built before any device is bound skips this, and the next one built with a device
    // makes the set.
    if (!m.shader && m.device) {
        auto* shader = new BatchedShader();
        if (!shader->compile(m.device) || !shader->createConstantBuffers(m.device)) {
            delete shader;
            k3dFatalError("Failed to load batched text shader");
        }
        m.shader = shader;
        // Starting values only: endBatch uploads the view size and its own world matrix before it
        // draws.
        m.shader->setProjection(m.context, static_cast<unsigned>(m.window->getGameWidth()),
                                static_cast<unsigned>(m.window->getGameHeight()));
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        m.shader->setWorldView(m.context, identity, identity);
    }
}

KBatchD3D11::~KBatchD3D11() {
    // Called here and not left to a base destructor, because virtual calls reach this class's
    // overrides only while its own destructor body runs.
    freeBuffer();
    batches().remove(this);
}

bool KBatchD3D11::createDeviceBuffer() {
    Module& m = module();
    // Having no device yet is not a failure: quads can still be gathered in system memory, and
    // endBatch skips the copy while vertexBuffer_ is null.
    if (capacity_ == 0 || !m.device) return true;
    com::release(vertexBuffer_);
    // The size uses the 24-byte layout-1 stride whatever layout_ is: 100 quads are 600 vertices,
    // 14400 bytes. Map with WRITE_DISCARD needs dynamic usage and CPU write access.
    D3D11_BUFFER_DESC desc{static_cast<UINT>(capacity_) * kStride, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER,
                           D3D11_CPU_ACCESS_WRITE, 0, 0};
    if (FAILED(m.device->CreateBuffer(&desc, nullptr, &vertexBuffer_))) vertexBuffer_ = nullptr;
    return vertexBuffer_ != nullptr;
}

void KBatchD3D11::releaseDeviceBuffer() { com::release(vertexBuffer_); }

bool KBatchD3D11::isOwnPicture(KGraphic* picture) const { return dynamic_cast<KGraphicD3D11*>(picture) != nullptr; }

// The unchecked cast holds only if picture_ passed isOwnPicture.
KGraphicD3D11* KBatchD3D11::runPicture() const { return static_cast<KGraphicD3D11*>(picture_); }

// ---------------------------------------------------------------- runs

void KBatchD3D11::addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                       float alpha, float cx, float cy) {
    if (!open_ || zoom <= 0 || alpha <= 0 || !makeRoom(kQuad)) return;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // (hw, hh) is the point that zooming leaves in place, measured from the top-left corner. With
    // a 64-pixel-wide source, dx = 100, zoom = 2 and cx = 0, left is 100 + 32 - 64 = 68 and right
    // is 196, both 64 from the centre at 132. With cx = 32 the fixed point is the right edge at
    // 164, and left becomes 36.
    const float hw = w / 2 + cx, hh = h / 2 + cy;
    const float left = dx + hw - hw * zoom, right = left + w * zoom;
    const float top = dy + hh - hh * zoom, bottom = top + h * zoom;
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    const float u1 = sx1 / texWidth_, u2 = sx2 / texWidth_, v1 = sy1 / texHeight_, v2 = sy2 / texHeight_;
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const auto& c = runPicture()->getBlitColour();
    const std::uint32_t colour = colourBytes(c[0], c[1], c[2], c[3] * alpha);
    // Triangles (top-left, top-right, bottom-left) and (top-right, bottom-right, bottom-left):
    // both run clockwise on screen, so culling treats them alike.
    static constexpr int kOrder[kQuad] = {0, 1, 2, 1, 3, 2};
    const std::int32_t at = ringStart_ + runCount_;
    for (int k = 0; k < kQuad; ++k) {
        const int corner = kOrder[k];
        auto i = static_cast<std::size_t>(at + k);
        if (layout_ == kBatchLayoutDYNTL) {
            float x = xs[corner], y = ys[corner];
            const KGraphicD3D11::AspectMapping& a = KGraphicD3D11::aspectMapping();
            if (a.active) {
                // Layout-0 positions are final surface pixels, so the mapping is applied here: x =
                // 100 with scale 1.5 and offset 80 becomes 230.
                x = x * a.scale + a.offsetX;
                y = y * a.scale + a.offsetY;
            }
            verticesTL_[i] = VertexTL{x, y, 0, 1.0f, colour, us[corner], vs[corner]};
        } else {
            // y is negated because the projection has y pointing up; endBatch's world matrix then
            // moves the origin to the top-left corner.
            verticesL_[i] = VertexL{xs[corner], -ys[corner], 0, colour, us[corner], vs[corner]};
        }
    }
    runCount_ += kQuad;
}

void KBatchD3D11::endBatch() {
    Module& m = module();
    if (!m.context) return;
    SavedStates saved;
    saveD3D11States(m.context, saved);
    if (open_ && runCount_ >= 1) {
        m.context->OMSetBlendState(m.blend, nullptr, 0xffffffff);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // The device buffer takes layout-1 vertices only: a layout-0 run has none to copy.
        if (layout_ == kBatchLayoutDYNL && vertexBuffer_ &&
            SUCCEEDED(m.context->Map(vertexBuffer_, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) {
            // WRITE_DISCARD gives fresh storage without the earlier runs' vertices. That is
            // enough, since this draw reads only the range copied here and draws already issued
            // keep the old storage.
            std::memcpy(static_cast<BYTE*>(mapped.pData) + static_cast<std::size_t>(ringStart_) * kStride,
                        verticesL_.data() + ringStart_, static_cast<std::size_t>(runCount_) * kStride);
            m.context->Unmap(vertexBuffer_, 0);
            const auto viewWidth = static_cast<unsigned>(m.window->getViewWidth());
            const auto viewHeight = static_cast<unsigned>(m.window->getViewHeight());
            if (m.shader) {
                m.shader->setProjection(m.context, viewWidth, viewHeight);
                D3DXMATRIX world;
                // For an 800 by 600 view, pixel (0, 0) moves to (-400, 300) and projects to (-1,
                // 1), the top-left corner; pixel (800, 600), stored with y = -600, ends at (1,
                // -1).
                D3DXMatrixTranslation(&world, -static_cast<float>(viewWidth) / 2.0f,
                                      static_cast<float>(viewHeight) / 2.0f, 0);
                m.shader->setWorldView(m.context, world, m.view);
                m.shader->bind(m.context, vertexBuffer_);
            }
            if (picture_) runPicture()->setTextureQuality(false);
            m.context->PSSetSamplers(0, 1, &m.sampler);
            ID3D11ShaderResourceView* view = picture_ ? runPicture()->getShaderView() : nullptr;
            m.context->PSSetShaderResources(0, 1, &view);
            m.context->Draw(static_cast<UINT>(runCount_), static_cast<UINT>(ringStart_));
        }
        // Runs even when the copy was skipped, so an undrawn run is dropped and not carried into
        // the next. With a capacity of 600, a run of 6 at 594 brings the start back to 0.
        ringStart_ = capacity_ > 0 ? (ringStart_ + runCount_) % capacity_ : 0;
        runCount_ = 0;
        open_ = false;
    }
    restoreD3D11States(m.context, saved);
}
