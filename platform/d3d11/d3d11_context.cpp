// The immediate context of the Direct3D 11 layer: it keeps the bindings and states as Direct3D 11
// sees them and hands them to GL at each draw; clears, maps, copies and mip generation.
#include <algorithm>
#include <cstring>

#include "platform/d3d11/d3d11_internal.h"

namespace platform::d3d11 {

namespace {

// OpenGL 3 and later promise at least 16 vertex attributes. Locations beyond that are skipped in
// bindAttributes, and enabledAttributes_ gives each attribute one bit.
constexpr GLuint kMaxAttributes = 16;

// Serves the colour and the alpha factors alike: in an alpha position GL takes the alpha of a
// colour factor, so GL_CONSTANT_COLOR there means the constant's alpha. Values outside the
// enumeration, such as the 0 of an unfilled description, become GL_ONE.
GLenum blendFactor(D3D11_BLEND blend) {
    switch (blend) {
    case D3D11_BLEND_ZERO: return GL_ZERO;
    case D3D11_BLEND_ONE: return GL_ONE;
    case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
    case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
    case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
    }
}

// ADD takes the default branch, together with any unknown value.
GLenum blendOp(D3D11_BLEND_OP op) {
    switch (op) {
    case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3D11_BLEND_OP_MIN: return GL_MIN;
    case D3D11_BLEND_OP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// The names cross over: GL_INCR stops at the top and so stands for INCR_SAT, while Direct3D's
// plain INCR wraps and needs GL_INCR_WRAP. Mixing them up shows only once a count reaches 0 or
// 255.
GLenum stencilOp(D3D11_STENCIL_OP op) {
    switch (op) {
    case D3D11_STENCIL_OP_ZERO: return GL_ZERO;
    case D3D11_STENCIL_OP_REPLACE: return GL_REPLACE;
    case D3D11_STENCIL_OP_INCR_SAT: return GL_INCR;
    case D3D11_STENCIL_OP_DECR_SAT: return GL_DECR;
    case D3D11_STENCIL_OP_INVERT: return GL_INVERT;
    case D3D11_STENCIL_OP_INCR: return GL_INCR_WRAP;
    case D3D11_STENCIL_OP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

// The defaults a null state stands for.
D3D11_BLEND_DESC defaultBlend() {
    // The braces leave both flags FALSE. The eight entries must be filled by hand, since 0 is
    // neither a blend factor nor an operation and a zero write mask would write nothing.
    D3D11_BLEND_DESC d{};
    for (auto& t : d.RenderTarget)
        t = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE, D3D11_BLEND_ZERO,
             D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    return d;
}

// Tests depth with LESS and writes it, stencil off. applyStates still leaves the depth test out
// when no depth view is bound.
D3D11_DEPTH_STENCIL_DESC defaultDepthStencil() {
    D3D11_DEPTH_STENCILOP_DESC op{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                  D3D11_COMPARISON_ALWAYS};
    return {TRUE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_LESS, FALSE, 0xFF, 0xFF, op, op};
}

// In field order: solid, back faces culled, clockwise is front, no bias, depth clipping on, and
// scissor, multisampling and line smoothing off.
D3D11_RASTERIZER_DESC defaultRasterizer() {
    return {D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE};
}

// Both faces get the same reference and mask, since Direct3D has one of each. GL masks both sides
// before comparing: reference 0x81 with mask 0x0F is compared as 1. The three operations go in
// GL's order: stencil fails, depth fails, both pass.
void stencilFace(GLenum face, const D3D11_DEPTH_STENCILOP_DESC& op, UINT ref, UINT8 readMask) {
    glStencilFuncSeparate(face, glCompare(op.StencilFunc), static_cast<GLint>(ref), readMask);
    glStencilOpSeparate(face, stencilOp(op.StencilFailOp), stencilOp(op.StencilDepthFailOp),
                        stencilOp(op.StencilPassOp));
}

// A stencil test that always passes and writes nothing leaves every pixel as no test would: the
// software rasteriser then reads and writes no stencil at all.
bool stencilChangesNothing(const D3D11_DEPTH_STENCIL_DESC& ds) {
    // Both faces are asked, because culling may let either through. StencilDepthFailOp counts too:
    // the depth test can still fail after a stencil test that always passes.
    const auto passes = [](const D3D11_DEPTH_STENCILOP_DESC& f) { return f.StencilFunc == D3D11_COMPARISON_ALWAYS; };
    const auto keeps = [](const D3D11_DEPTH_STENCILOP_DESC& f) {
        return f.StencilFailOp == D3D11_STENCIL_OP_KEEP && f.StencilDepthFailOp == D3D11_STENCIL_OP_KEEP &&
               f.StencilPassOp == D3D11_STENCIL_OP_KEEP;
    };
    // A write mask of 0 makes the operations harmless. ALWAYS with REPLACE and mask 0 gives true;
    // the same with mask 0xFF gives false, and the test must then stay on.
    return passes(ds.FrontFace) && passes(ds.BackFace) &&
           (ds.StencilWriteMask == 0 || (keeps(ds.FrontFace) && keeps(ds.BackFace)));
}

// Depth and stencil in one texture must be attached to both points at once, while a texture
// without stencil may go to the depth point alone; otherwise GL calls the framebuffer incomplete
// and draws nothing.
GLenum depthAttachment(const FormatInfo& info) {
    return info.kind == FormatKind::DepthStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

}  // namespace

// GL calls go to the context that is current on the thread, so that is set first. defaultSampler_
// is what prepareDraw binds to units without a sampler; with sampler 0 there, the texture's own
// parameters would apply instead.
ContextImpl::ContextImpl(DeviceImpl* device) : device_(device) {
    device_->makeCurrent();
    glGenVertexArrays(1, &vao_);
    glGenFramebuffers(1, &framebuffer_);
    glGenSamplers(1, &defaultSampler_);
    // The Direct3D 11 default sampler: linear, clamped.
    glSamplerParameteri(defaultSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(defaultSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(defaultSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(defaultSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Deletes the context's own GL names, which again needs the GL context current. References on
// bound objects are given back by clearState and not here.
ContextImpl::~ContextImpl() {
    device_->makeCurrent();
    glDeleteVertexArrays(1, &vao_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteSamplers(1, &defaultSampler_);
}

// The context has no count of its own: a reference to it is one to the device, so the two live as
// one and a caller who holds just the context keeps the device too.
ULONG ContextImpl::AddRef() { return device_->AddRef(); }
ULONG ContextImpl::Release() { return device_->Release(); }

void ContextImpl::GetDevice(ID3D11Device** device) {
    device_->AddRef();
    *device = device_;
}

// Lets go of the bound objects and nothing else; plain values such as strides and topology are
// reset by ClearState. The casts give each null the type its slot takes.
void ContextImpl::clearState() {
    hold(layout_, static_cast<InputLayoutImpl*>(nullptr));
    for (auto& b : streams_) hold(b, static_cast<BufferImpl*>(nullptr));
    hold(indexBuffer_, static_cast<BufferImpl*>(nullptr));
    hold(vertexShader_, static_cast<VertexShaderImpl*>(nullptr));
    hold(pixelShader_, static_cast<PixelShaderImpl*>(nullptr));
    for (auto& b : vertexBuffers_) hold(b, static_cast<BufferImpl*>(nullptr));
    for (auto& b : pixelBuffers_) hold(b, static_cast<BufferImpl*>(nullptr));
    for (auto& v : pixelViews_) hold(v, static_cast<ShaderResourceViewImpl*>(nullptr));
    for (auto& v : vertexViews_) hold(v, static_cast<ShaderResourceViewImpl*>(nullptr));
    for (auto& s : pixelSamplers_) hold(s, static_cast<SamplerStateImpl*>(nullptr));
    for (auto& s : vertexSamplers_) hold(s, static_cast<SamplerStateImpl*>(nullptr));
    hold(target_, static_cast<RenderTargetViewImpl*>(nullptr));
    hold(depth_, static_cast<DepthStencilViewImpl*>(nullptr));
    hold(blend_, static_cast<BlendStateImpl*>(nullptr));
    hold(depthState_, static_cast<DepthStencilStateImpl*>(nullptr));
    hold(rasterizer_, static_cast<RasterizerStateImpl*>(nullptr));
}

// Besides the objects, the values go back to Direct3D's defaults. The records of what GL was last
// sent stay as they are, since GL itself is not touched here: the next draw compares and sends
// what differs. The viewport becomes empty, so a caller must set one before drawing again.
void ContextImpl::ClearState() {
    clearState();
    topology_ = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    strides_.fill(0);
    offsets_.fill(0);
    blendFactor_ = {1, 1, 1, 1};
    sampleMask_ = 0xffffffff;
    stencilRef_ = 0;
    viewport_ = {};
    // The framebuffer still has the old textures attached until bindTargets runs.
    targetsDirty_ = true;
}

// ---------------------------------------------------------------- bindings

void ContextImpl::IASetInputLayout(ID3D11InputLayout* layout) { hold(layout_, static_cast<InputLayoutImpl*>(layout)); }

// Slots from startSlot on are replaced: start 1 and count 2 change slots 1 and 2 and leave 0
// alone. A null buffers array unbinds the range, and null strides or offsets count as 0. GL is
// told in bindAttributes.
void ContextImpl::IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                     const UINT* offsets) {
    for (UINT i = 0; i < count && startSlot + i < kVertexStreams; ++i) {
        hold(streams_[startSlot + i], buffers ? static_cast<BufferImpl*>(buffers[i]) : nullptr);
        strides_[startSlot + i] = strides ? strides[i] : 0;
        offsets_[startSlot + i] = offsets ? offsets[i] : 0;
    }
}

// Recorded without a GL call: the index buffer binding belongs to the vertex array, so it is made
// in DrawIndexedInstanced when that array is sure to be bound.
void ContextImpl::IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) {
    hold(indexBuffer_, static_cast<BufferImpl*>(buffer));
    indexFormat_ = format;
    indexOffset_ = offset;
}

// The class instances are ignored. A shader alone does nothing in GL yet: prepareDraw asks the
// device for the program of the vertex and pixel pair.
void ContextImpl::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) {
    hold(vertexShader_, static_cast<VertexShaderImpl*>(shader));
}

void ContextImpl::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) {
    hold(pixelShader_, static_cast<PixelShaderImpl*>(shader));
}

// Vertex and pixel buffers have separate slots in Direct3D but share one row of binding points in
// GL, so prepareDraw moves the pixel ones up by kPixelBufferBase.
void ContextImpl::VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) {
    for (UINT i = 0; i < count && startSlot + i < kBufferSlots; ++i)
        hold(vertexBuffers_[startSlot + i], buffers ? static_cast<BufferImpl*>(buffers[i]) : nullptr);
}

void ContextImpl::PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) {
    for (UINT i = 0; i < count && startSlot + i < kBufferSlots; ++i)
        hold(pixelBuffers_[startSlot + i], buffers ? static_cast<BufferImpl*>(buffers[i]) : nullptr);
}

// The vertex stage has its own, separately limited slots, which prepareDraw places at the texture
// units from kVertexUnitBase on.
void ContextImpl::VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) {
    for (UINT i = 0; i < count && startSlot + i < kVertexResourceSlots; ++i)
        hold(vertexViews_[startSlot + i], views ? static_cast<ShaderResourceViewImpl*>(views[i]) : nullptr);
}

void ContextImpl::PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) {
    for (UINT i = 0; i < count && startSlot + i < kPixelResourceSlots; ++i)
        hold(pixelViews_[startSlot + i], views ? static_cast<ShaderResourceViewImpl*>(views[i]) : nullptr);
}

// Samplers share the limit of the vertex views, because a GL unit pairs one texture with one
// sampler.
void ContextImpl::VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) {
    for (UINT i = 0; i < count && startSlot + i < kVertexResourceSlots; ++i)
        hold(vertexSamplers_[startSlot + i], samplers ? static_cast<SamplerStateImpl*>(samplers[i]) : nullptr);
}

// Pixel samplers have a limit of their own; views in slots past kSamplerSlots are drawn with the
// default sampler.
void ContextImpl::PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) {
    for (UINT i = 0; i < count && startSlot + i < kSamplerSlots; ++i)
        hold(pixelSamplers_[startSlot + i], samplers ? static_cast<SamplerStateImpl*>(samplers[i]) : nullptr);
}

// All count entries are written, those past the last slot as null, so the caller can release or
// restore the whole array without knowing the limit. The samplers array itself must not be null.
void ContextImpl::PSGetSamplers(UINT startSlot, UINT count, ID3D11SamplerState** samplers) {
    for (UINT i = 0; i < count; ++i) {
        SamplerStateImpl* s = startSlot + i < kSamplerSlots ? pixelSamplers_[startSlot + i] : nullptr;
        if (s) s->AddRef();
        samplers[i] = s;
    }
}

// The views are only noted and targetsDirty_ set. The attaching waits for the next draw, or for a
// clear of one of them, so several changes in a row cost one bindTargets.
void ContextImpl::OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) {
    hold(target_, count > 0 && views ? static_cast<RenderTargetViewImpl*>(views[0]) : nullptr);
    hold(depth_, static_cast<DepthStencilViewImpl*>(depth));
    targetsDirty_ = true;
}

void ContextImpl::OMGetRenderTargets(UINT count, ID3D11RenderTargetView** views, ID3D11DepthStencilView** depth) {
    for (UINT i = 0; views && i < count; ++i) {
        // One colour target is kept, so the entries after the first are null.
        views[i] = i == 0 ? target_ : nullptr;
        if (views[i]) views[i]->AddRef();
    }
    if (depth) {
        *depth = depth_;
        if (depth_) depth_->AddRef();
    }
}

// The factor is copied, so the caller's array may go away after the call; a null one means four
// ones.
void ContextImpl::OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) {
    hold(blend_, static_cast<BlendStateImpl*>(state));
    if (factor)
        std::copy(factor, factor + 4, blendFactor_.begin());
    else
        blendFactor_ = {1, 1, 1, 1};
    sampleMask_ = sampleMask;
}

// Each of the three results may be left out with a null pointer.
void ContextImpl::OMGetBlendState(ID3D11BlendState** state, float factor[4], UINT* sampleMask) {
    if (state) {
        *state = blend_;
        if (blend_) blend_->AddRef();
    }
    if (factor) std::copy(blendFactor_.begin(), blendFactor_.end(), factor);
    if (sampleMask) *sampleMask = sampleMask_;
}

// The reference belongs to the binding and not to the state object: the same state can be set
// again with another reference, and applyStates compares the two separately.
void ContextImpl::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) {
    hold(depthState_, static_cast<DepthStencilStateImpl*>(state));
    stencilRef_ = stencilRef;
}

void ContextImpl::OMGetDepthStencilState(ID3D11DepthStencilState** state, UINT* stencilRef) {
    if (state) {
        *state = depthState_;
        if (depthState_) depthState_->AddRef();
    }
    if (stencilRef) *stencilRef = stencilRef_;
}

void ContextImpl::RSSetState(ID3D11RasterizerState* state) { hold(rasterizer_, static_cast<RasterizerStateImpl*>(state)); }

// Here state must not be null, unlike in the two getters above.
void ContextImpl::RSGetState(ID3D11RasterizerState** state) {
    *state = rasterizer_;
    if (rasterizer_) rasterizer_->AddRef();
}

// One viewport is kept. A count of 0 leaves the previous one in force and does not clear it.
void ContextImpl::RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) {
    if (count > 0 && viewports) viewport_ = viewports[0];
}

// count comes in as the room in the array and goes out as 1, the number bound, even when there was
// no room or no array.
void ContextImpl::RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) {
    if (!count) return;
    if (viewports && *count > 0) viewports[0] = viewport_;
    *count = 1;
}

// ---------------------------------------------------------------- targets and clears

void ContextImpl::bindTargets() {
    device_->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Attaches the mip level the view names; texture 0 in the other branch takes the last target
    // off.
    if (target_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_->texture()->gl(),
                               static_cast<GLint>(target_->desc().Texture2D.MipSlice));
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // Both depth and stencil are taken off first. If a texture with depth alone followed one with
    // stencil, the old stencil would stay attached beside the new depth.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    if (depth_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment(depth_->texture()->info()), GL_TEXTURE_2D,
                               depth_->texture()->gl(), 0);
    // Without a colour target the draw and read buffers must be GL_NONE, since older GL calls a
    // framebuffer incomplete when they name an empty attachment. The setting belongs to this
    // framebuffer, so it is made while that one is bound.
    glDrawBuffer(target_ ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    glReadBuffer(target_ ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    targetsDirty_ = false;
    framebufferBound_ = true;
}

// Clears through the context's own framebuffer when the view's texture is bound there, which saves
// a switch to the scratch one and back. False means nothing was cleared and the caller must do it.
// A mask other than the colour bit is taken as depth, stencil or both.
bool ContextImpl::clearBound(GLbitfield mask, const TextureImpl* texture, UINT level) {
    const bool colour = mask == GL_COLOR_BUFFER_BIT;
    const bool bound = colour ? target_ && target_->texture() == texture && target_->desc().Texture2D.MipSlice == level
                              : depth_ && depth_->texture() == texture;
    if (!bound) return false;
    // A target may be set but not attached yet, and clearing now would hit the previous one.
    // bindTargets also binds the framebuffer, so the next test is then false.
    if (targetsDirty_) bindTargets();
    if (!framebufferBound_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        framebufferBound_ = true;
    }
    glClear(mask);
    return true;
}

void ContextImpl::ClearRenderTargetView(ID3D11RenderTargetView* view, const float colour[4]) {
    auto* target = static_cast<RenderTargetViewImpl*>(view);
    if (!target || !colour) return;
    device_->makeCurrent();
    // Direct3D clears the whole view whatever the scissor and write mask are, but glClear obeys
    // both, so they are opened first. That overwrites what the last draw sent, hence statesKnown_
    // = false.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    statesKnown_ = false;
    const UINT level = target->desc().Texture2D.MipSlice;
    if (clearBound(GL_COLOR_BUFFER_BIT, target->texture(), level)) return;
    // The target is not bound, so it is attached to the scratch framebuffer for this one clear.
    // framebufferBound_ tells the next draw to bind the context's own again.
    glBindFramebuffer(GL_FRAMEBUFFER, device_->scratchFramebuffer());
    framebufferBound_ = false;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture()->gl(),
                           static_cast<GLint>(level));
    // The draw buffer is remembered by the framebuffer, and a depth clear leaves the scratch one
    // at GL_NONE; without this line the colour clear would do nothing.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL keeps a deleted texture alive while an unbound framebuffer has it attached, so the
    // scratch one lets go at once.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

// Builds the mask from what is asked for and what the format has, then clears as the colour
// version does: through the bound framebuffer if possible, else through the scratch one.
void ContextImpl::ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, UINT8 stencil) {
    auto* target = static_cast<DepthStencilViewImpl*>(view);
    if (!target) return;
    device_->makeCurrent();
    const FormatInfo& info = target->texture()->info();
    glDisable(GL_SCISSOR_TEST);
    statesKnown_ = false;
    GLbitfield mask = 0;
    if (flags & D3D11_CLEAR_DEPTH) {
        // glClear leaves depth alone while the depth mask is off, and the last draw may have
        // turned it off.
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // A stencil clear of a format without stencil is dropped; the depth part still runs.
    if ((flags & D3D11_CLEAR_STENCIL) && info.kind == FormatKind::DepthStencil) {
        glStencilMask(0xFF);
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Nothing left to clear ends here as well. The level given is not used for depth, where
    // clearBound compares the texture alone.
    if (!mask || clearBound(mask, target->texture(), 0)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, device_->scratchFramebuffer());
    framebufferBound_ = false;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment(info), GL_TEXTURE_2D, target->texture()->gl(), 0);
    glDrawBuffer(GL_NONE);
    glClear(mask);
    glFramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment(info), GL_TEXTURE_2D, 0, 0);
}

// ---------------------------------------------------------------- memory

HRESULT ContextImpl::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT,
                         D3D11_MAPPED_SUBRESOURCE* mapped) {
    // The result is zeroed before the other checks, so a call that fails later leaves a null
    // pointer and not an old one.
    if (!resource || !mapped) return E_INVALIDARG;
    *mapped = {};
    if (auto* buffer = dynamic_cast<BufferImpl*>(resource)) {
        const D3D11_BUFFER_DESC& d = buffer->desc();
        const bool reading = type == D3D11_MAP_READ || type == D3D11_MAP_READ_WRITE;
        // A buffer is a single subresource, so any index but 0 is wrong, as is mapping it twice.
        if (buffer->mapped || subresource != 0) return E_INVALIDARG;
        if (reading && !(d.CPUAccessFlags & D3D11_CPU_ACCESS_READ)) return E_INVALIDARG;
        if (!reading && !(d.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE)) return E_INVALIDARG;
        // Discard hands back the same memory: the caller rewrites what it draws.
        buffer->mapped = true;
        mapped->pData = buffer->bytes().data();
        // A buffer counts as one row, so both pitches are its whole size.
        mapped->RowPitch = d.ByteWidth;
        mapped->DepthPitch = d.ByteWidth;
        return S_OK;
    }
    auto* texture = dynamic_cast<TextureImpl*>(resource);
    // The flag covers the whole texture: while one level is mapped, no other can be.
    if (!texture || texture->mapped || subresource >= texture->levels()) return E_INVALIDARG;
    const D3D11_TEXTURE2D_DESC& d = texture->desc();
    const bool reading = type == D3D11_MAP_READ || type == D3D11_MAP_READ_WRITE;
    if (reading && !(d.CPUAccessFlags & D3D11_CPU_ACCESS_READ)) return E_INVALIDARG;
    if (!reading && !(d.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE)) return E_INVALIDARG;
    texture->mapped = true;
    // The caller works on the CPU copy of the level and not on GL's memory; for a staging texture
    // that is what CopyResource filled. Rows lie end to end: 128 texels of 4 bytes give a pitch of
    // 512, and 64 such rows a depth pitch of 32768.
    mapped->pData = texture->cpuLevel(subresource).data();
    mapped->RowPitch = texture->levelWidth(subresource) * texture->info().bytes;
    mapped->DepthPitch = mapped->RowPitch * texture->levelHeight(subresource);
    return S_OK;
}

void ContextImpl::Unmap(ID3D11Resource* resource, UINT subresource) {
    if (auto* buffer = dynamic_cast<BufferImpl*>(resource)) {
        // Unmapping what is not mapped does nothing, so a stray call sends no data.
        if (!buffer->mapped) return;
        buffer->mapped = false;
        // A buffer the CPU may only read cannot have changed, so nothing is sent.
        if (buffer->desc().CPUAccessFlags & D3D11_CPU_ACCESS_WRITE) buffer->uploadWritten();
        return;
    }
    auto* texture = dynamic_cast<TextureImpl*>(resource);
    if (!texture || !texture->mapped) return;
    texture->mapped = false;
    // A staging texture keeps what was written in its CPU level. For others that level goes to GL,
    // with pitch 0 for the tightly packed rows Map handed out. The flag does not record the level,
    // so the caller must pass the one it mapped.
    if (!texture->staging() && (texture->desc().CPUAccessFlags & D3D11_CPU_ACCESS_WRITE))
        texture->write(subresource, 0, 0, texture->levelWidth(subresource), texture->levelHeight(subresource),
                       texture->cpuLevel(subresource).data(), 0);
}

void ContextImpl::UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box,
                                    const void* data, UINT rowPitch, UINT) {
    if (!resource || !data) return;
    if (auto* buffer = dynamic_cast<BufferImpl*>(resource)) {
        // Dynamic buffers are written through Map; here they are left unchanged.
        if (buffer->desc().Usage != D3D11_USAGE_DEFAULT) return;
        // The edges are byte offsets, and the end is cut to the buffer: 48 to 80 in a buffer of 64
        // bytes becomes 48 to 64. data points at the bytes for begin, not for the buffer's start.
        // An empty range must return before the sizes are subtracted.
        UINT begin = box ? box->left : 0, end = box ? box->right : buffer->desc().ByteWidth;
        end = std::min<UINT>(end, buffer->desc().ByteWidth);
        if (begin >= end) return;
        // The GL store holds what the CPU copy holds: the same bytes again need no upload (the
        // engine sends the same projection before each draw).
        if (std::memcmp(buffer->bytes().data() + begin, data, end - begin) == 0) return;
        // The CPU copy is written first: upload is given a range and no data, and the comparison
        // above relies on that copy being current.
        std::memcpy(buffer->bytes().data() + begin, data, end - begin);
        buffer->upload(begin, end);
        return;
    }
    auto* texture = dynamic_cast<TextureImpl*>(resource);
    if (!texture || subresource >= texture->levels() || texture->desc().Usage != D3D11_USAGE_DEFAULT) return;
    UINT w = texture->levelWidth(subresource), h = texture->levelHeight(subresource);
    UINT x = 0, y = 0;
    if (box) {
        // Unlike a buffer range, a box that does not fit the level is refused whole and not cut
        // down, and so is an empty one.
        if (box->right > w || box->bottom > h || box->left >= box->right || box->top >= box->bottom) return;
        x = box->left;
        y = box->top;
        w = box->right - box->left;
        h = box->bottom - box->top;
    }
    // data starts at the box's first texel, and rowPitch is the distance between the rows in the
    // caller's memory.
    texture->write(subresource, x, y, w, h, data, rowPitch);
}

void ContextImpl::CopyResource(ID3D11Resource* destination, ID3D11Resource* source) {
    if (!destination || !source || destination == source) return;
    // Either both are buffers or both must be textures: with one of each, one of the texture casts
    // below gives null and nothing is copied.
    auto* to = dynamic_cast<BufferImpl*>(destination);
    auto* from = dynamic_cast<BufferImpl*>(source);
    if (to && from) {
        if (to->desc().ByteWidth != from->desc().ByteWidth) return;
        // As in UpdateSubresource, the CPU copy comes first and upload then sends it whole.
        to->bytes() = from->bytes();
        to->upload(0, to->desc().ByteWidth);
        return;
    }
    auto* a = dynamic_cast<TextureImpl*>(destination);
    auto* b = dynamic_cast<TextureImpl*>(source);
    // The formats may differ as long as a texel has the same size, since the bytes move unchanged:
    // R32_TYPELESS can go to R32_FLOAT. Sizes and level counts must agree, so one loop index
    // serves both textures.
    if (!a || !b || a->desc().Width != b->desc().Width || a->desc().Height != b->desc().Height ||
        a->levels() != b->levels() || a->info().bytes != b->info().bytes)
        return;
    std::vector<BYTE> bytes;
    for (UINT level = 0; level < a->levels(); ++level) {
        // copyLevel is tried first; when it answers false, the level goes by way of CPU memory.
        // The vector lives outside the loop, so its memory can serve the next level.
        if (a->copyLevel(level, *b, level)) continue;
        b->read(level, bytes);
        // A staging destination receives the bytes in its CPU level, where a later Map for reading
        // finds them.
        if (a->staging())
            a->cpuLevel(level) = bytes;
        else
            a->write(level, 0, 0, a->levelWidth(level), a->levelHeight(level), bytes.data(), 0);
    }
}

void ContextImpl::ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                                     UINT sourceSubresource, DXGI_FORMAT) {
    // Every texture here has one sample: resolving is a copy of the level.
    auto* a = dynamic_cast<TextureImpl*>(destination);
    auto* b = dynamic_cast<TextureImpl*>(source);
    // The level numbers are checked before the sizes of those levels are asked for.
    if (!a || !b || destinationSubresource >= a->levels() || sourceSubresource >= b->levels()) return;
    // The levels may have different numbers but must have the same size: level 1 of a 256 texture
    // can go to level 0 of a 128 one.
    if (a->levelWidth(destinationSubresource) != b->levelWidth(sourceSubresource) ||
        a->levelHeight(destinationSubresource) != b->levelHeight(sourceSubresource))
        return;
    if (a->copyLevel(destinationSubresource, *b, sourceSubresource)) return;
    std::vector<BYTE> bytes;
    b->read(sourceSubresource, bytes);
    a->write(destinationSubresource, 0, 0, a->levelWidth(destinationSubresource), a->levelHeight(destinationSubresource),
             bytes.data(), 0);
}

void ContextImpl::GenerateMips(ID3D11ShaderResourceView* view) {
    auto* v = static_cast<ShaderResourceViewImpl*>(view);
    // A texture without a GL name has nothing to build mips from.
    if (!v || !v->texture()->gl()) return;
    device_->makeCurrent();
    // This changes the texture of the active unit behind bindUnit's back. Raising the counter
    // makes the next prepareDraw see a number other than touchesSeen_ and forget its records;
    // otherwise it could take a texture for bound that no longer is.
    glBindTexture(GL_TEXTURE_2D, v->texture()->gl());
    ++glBindingsTouched();
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---------------------------------------------------------------- drawing

GLenum ContextImpl::mode() const {
    // The triangle list, and UNDEFINED with it, takes the default branch.
    switch (topology_) {
    case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// Works from entry 0, the one target there is. The constant colour is sent only while blending is
// on; that loses nothing, since turning blending on changes the description and leads back here.
void ContextImpl::applyBlend(const D3D11_BLEND_DESC& blend) {
    const D3D11_RENDER_TARGET_BLEND_DESC& t = blend.RenderTarget[0];
    if (t.BlendEnable) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(blendFactor(t.SrcBlend), blendFactor(t.DestBlend), blendFactor(t.SrcBlendAlpha),
                            blendFactor(t.DestBlendAlpha));
        glBlendEquationSeparate(blendOp(t.BlendOp), blendOp(t.BlendOpAlpha));
        glBlendColor(blendFactor_[0], blendFactor_[1], blendFactor_[2], blendFactor_[3]);
    } else {
        glDisable(GL_BLEND);
    }
    // The write mask holds with blending off as well. A mask of 0x7 writes red, green and blue and
    // keeps the target's alpha.
    glColorMask((t.RenderTargetWriteMask & 1) != 0, (t.RenderTargetWriteMask & 2) != 0,
                (t.RenderTargetWriteMask & 4) != 0, (t.RenderTargetWriteMask & 8) != 0);
    if (blend.AlphaToCoverageEnable)
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

// Reads sentDepthTest_ and sentStencilTest_, so applyStates must set both before the call. Turning
// GL's depth test off stops depth writes too, just as DepthEnable FALSE does, so the depth mask
// can be left alone then.
void ContextImpl::applyDepthStencil(const D3D11_DEPTH_STENCIL_DESC& ds) {
    if (sentDepthTest_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glCompare(ds.DepthFunc));
        glDepthMask(ds.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (sentStencilTest_) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(ds.StencilWriteMask);
        // Rows run from the top, so the faces GL sees as front are the ones Direct3D sees as front
        // only through the winding set below; the stencil faces follow the same rule.
        stencilFace(GL_FRONT, ds.FrontFace, stencilRef_, ds.StencilReadMask);
        stencilFace(GL_BACK, ds.BackFace, stencilRef_, ds.StencilReadMask);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void ContextImpl::applyRasterizer(const D3D11_RASTERIZER_DESC& rs) {
    glPolygonMode(GL_FRONT_AND_BACK, rs.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL);
    if (rs.CullMode == D3D11_CULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(rs.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK);
    }
    // Rows run from the top: a triangle clockwise on screen is counter-clockwise to GL.
    glFrontFace(rs.FrontCounterClockwise ? GL_CW : GL_CCW);
    // The two settings are opposites: clipping at the near and far planes is what GL does unless
    // depth clamping is on.
    if (rs.DepthClipEnable)
        glDisable(GL_DEPTH_CLAMP);
    else
        glEnable(GL_DEPTH_CLAMP);
    if (rs.DepthBias != 0 || rs.SlopeScaledDepthBias != 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // GL takes the slope factor first and the constant second. Either one alone is enough to
        // switch the offset on.
        glPolygonOffset(rs.SlopeScaledDepthBias, static_cast<float>(rs.DepthBias));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Each draw sends only the states that differ from the ones sent last (compared by value, so a
// padding byte that differs only sends them again).
void ContextImpl::applyStates() {
    // False at the first draw and after a clear, which changes masks and the scissor test; every
    // group below is then sent whatever the comparison says.
    const bool known = statesKnown_;
    const D3D11_BLEND_DESC blend = blend_ ? blend_->desc() : defaultBlend();
    if (!known || std::memcmp(&blend, &sentBlend_, sizeof blend) != 0 || blendFactor_ != sentBlendFactor_) {
        applyBlend(blend);
        sentBlend_ = blend;
        sentBlendFactor_ = blendFactor_;
    }
    const D3D11_DEPTH_STENCIL_DESC ds = depthState_ ? depthState_->desc() : defaultDepthStencil();
    // The state object alone does not decide: without a depth view there is nothing to test, and a
    // stencil test needs a format that has stencil bits.
    const bool depthTest = ds.DepthEnable && depth_;
    const bool stencilTest = ds.StencilEnable && depth_ && depth_->texture()->info().kind == FormatKind::DepthStencil &&
                             !stencilChangesNothing(ds);
    // The two answers are compared beside the description, because a change of depth view can
    // switch a test on or off while the state object stays the same.
    if (!known || std::memcmp(&ds, &sentDepthStencil_, sizeof ds) != 0 || depthTest != sentDepthTest_ ||
        stencilTest != sentStencilTest_ || stencilRef_ != sentStencilRef_) {
        // The records come before the call here, since applyDepthStencil reads the two flags from
        // them.
        sentDepthTest_ = depthTest;
        sentStencilTest_ = stencilTest;
        sentStencilRef_ = stencilRef_;
        sentDepthStencil_ = ds;
        applyDepthStencil(ds);
    }
    const D3D11_RASTERIZER_DESC rs = rasterizer_ ? rasterizer_->desc() : defaultRasterizer();
    if (!known || std::memcmp(&rs, &sentRasterizer_, sizeof rs) != 0) {
        applyRasterizer(rs);
        sentRasterizer_ = rs;
    }
    // Rows run from the top in every target, so the viewport's top is GL's y. Its corners are
    // fractional pixels where the GL allows (a half-pixel origin moves the whole picture).
    if (!known || std::memcmp(&viewport_, &sentViewport_, sizeof viewport_) != 0) {
        // A GL without viewport arrays has no such function and the pointer is null. The fallback
        // cuts to whole pixels: an origin of 0.5 stays 0.5 in the first call and becomes 0 in the
        // second.
        if (glViewportIndexedf)
            glViewportIndexedf(0, viewport_.TopLeftX, viewport_.TopLeftY, viewport_.Width, viewport_.Height);
        else
            glViewport(static_cast<GLint>(viewport_.TopLeftX), static_cast<GLint>(viewport_.TopLeftY),
                       static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
        glDepthRange(viewport_.MinDepth, viewport_.MaxDepth);
        sentViewport_ = viewport_;
    }
    if (!known) glDisable(GL_SCISSOR_TEST);
    statesKnown_ = true;
}

// Run when other code has touched GL's bindings: the records get values that match nothing, so the
// next comparison sends the binding again. -1 is no unit and ~0u stands for an unknown buffer. The
// program, the vertex array and the mask of enabled attributes are still trusted. Noting the
// counter last stops this from running at every draw.
void ContextImpl::forgetBindings() {
    attributes_.fill(AttributeBinding{});
    units_.fill(UnitBinding{});
    uniformBuffersKnown_ = false;
    activeUnit_ = -1;
    sentIndexBuffer_ = ~0u;
    touchesSeen_ = glBindingsTouched();
}

// Points the program's vertex inputs at the bound streams. The vertex array must be bound already,
// as it stores the pointers, divisors and enable bits set here.
void ContextImpl::bindAttributes(GLuint program, UINT startInstance) {
    std::uint32_t enabled = 0;
    if (layout_) {
        // The list runs parallel to the layout's elements, one location for each, negative where
        // the program does not use the element.
        const std::vector<GLint>& locations = device_->attributeLocations(program, layout_);
        for (std::size_t n = 0; n < locations.size(); ++n) {
            const InputElement& e = layout_->elements()[n];
            BufferImpl* stream = streams_[e.slot];
            // An input without a location or a stream stays out of enabled, and the loop at the
            // end turns its array off.
            if (locations[n] < 0 || !stream) continue;
            const GLuint at = static_cast<GLuint>(locations[n]);
            if (at >= kMaxAttributes) continue;
            // Bytes from the start of the buffer: a stream bound at 256 with an element at 12
            // gives 268. The GL draw call used here takes no first instance, so the pointer of
            // per-instance data is moved on instead; hence startInstance is needed before the
            // draw.
            std::uintptr_t offset = offsets_[e.slot] + e.offset;
            if (e.perInstance && e.stepRate > 0) offset += startInstance / e.stepRate * strides_[e.slot];
            const GLsizei stride = static_cast<GLsizei>(strides_[e.slot]);
            const GLuint divisor = e.perInstance ? std::max(1u, e.stepRate) : 0;
            AttributeBinding& a = attributes_[at];
            // The whole pointer is sent again when any part of it differs. The format is compared
            // by address.
            if (!a.known || a.buffer != stream->gl() || a.format != e.format || a.stride != stride || a.offset != offset) {
                // glVertexAttribPointer takes the buffer bound at the moment of the call, so the
                // two must stay together in this order.
                glBindBuffer(GL_ARRAY_BUFFER, stream->gl());
                const void* pointer = reinterpret_cast<const void*>(offset);
                if (e.format->integer)
                    glVertexAttribIPointer(at, e.format->components, e.format->attributeType, stride, pointer);
                else
                    glVertexAttribPointer(at, e.format->components, e.format->attributeType,
                                          e.format->normalised ? GL_TRUE : GL_FALSE, stride, pointer);
                if (!a.known || a.divisor != divisor) glVertexAttribDivisor(at, divisor);
                a = {true, stream->gl(), e.format, stride, offset, divisor};
            } else if (a.divisor != divisor) {
                glVertexAttribDivisor(at, divisor);
                a.divisor = divisor;
            }
            enabled |= 1u << at;
        }
    }
    // Just the differences go to GL: with attributes 1 and 2 on before and 0 and 1 wanted now, 0
    // is turned on, 2 off, and 1 is not touched.
    for (GLuint i = 0; i < kMaxAttributes; ++i) {
        const std::uint32_t bit = 1u << i;
        if ((enabled & bit) && !(enabledAttributes_ & bit)) glEnableVertexAttribArray(i);
        else if (!(enabled & bit) && (enabledAttributes_ & bit)) glDisableVertexAttribArray(i);
    }
    enabledAttributes_ = enabled;
}

// Textures bind to the active unit, so that is switched first if needed. Samplers name their unit
// in the call, and changing one leaves the active unit alone.
void ContextImpl::bindUnit(GLuint unit, GLuint texture, GLuint sampler) {
    UnitBinding& u = units_[unit];
    if (u.texture != texture) {
        if (activeUnit_ != static_cast<GLint>(unit)) {
            glActiveTexture(GL_TEXTURE0 + unit);
            activeUnit_ = static_cast<GLint>(unit);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        u.texture = texture;
    }
    if (u.sampler != sampler) {
        glBindSampler(unit, sampler);
        u.sampler = sampler;
    }
}

// Brings GL in line with everything recorded since the last draw; false means there is nothing to
// draw with, and the caller must then not draw. Most steps compare with a record of what was sent,
// so repeated draws with the same bindings cost few GL calls.
bool ContextImpl::prepareDraw(UINT startInstance) {
    if (!vertexShader_) return false;
    device_->makeCurrent();
    // A missing pixel shader is passed as 0, which allows passes that write depth alone.
    GLuint program = device_->program(vertexShader_->gl(), pixelShader_ ? pixelShader_->gl() : 0);
    if (!program) return false;
    // Must come before the first comparison with a binding record, or stale records would hide
    // bindings that others have changed.
    if (touchesSeen_ != glBindingsTouched()) forgetBindings();
    if (currentProgram_ != program) {
        glUseProgram(program);
        currentProgram_ = program;
    }
    if (!vertexArrayBound_) {   // the layer's one vertex array stays bound
        glBindVertexArray(vao_);
        vertexArrayBound_ = true;
    }
    bindAttributes(program, startInstance);
    // Only the bindings in use now or at the last draw are looked at.
    UINT buffers = 0;
    // One more than the highest slot in use: slots 0 and 3 give 4, and the empty ones between are
    // walked too.
    for (UINT slot = 0; slot < kBufferSlots; ++slot)
        if (vertexBuffers_[slot] || pixelBuffers_[slot]) buffers = slot + 1;
    // Goes up to the greater of both counts so that dropped slots are unbound: after a draw with 4
    // and now 2, slots 2 and 3 get buffer 0.
    for (UINT slot = 0; slot < std::max(buffers, buffersInUse_); ++slot) {
        const GLuint vertex = vertexBuffers_[slot] ? vertexBuffers_[slot]->gl() : 0;
        const GLuint pixel = pixelBuffers_[slot] ? pixelBuffers_[slot]->gl() : 0;
        if (!uniformBuffersKnown_ || uniformBuffers_[slot] != vertex) glBindBufferBase(GL_UNIFORM_BUFFER, slot, vertex);
        if (!uniformBuffersKnown_ || uniformBuffers_[kPixelBufferBase + slot] != pixel)
            glBindBufferBase(GL_UNIFORM_BUFFER, kPixelBufferBase + slot, pixel);
        uniformBuffers_[slot] = vertex;
        uniformBuffers_[kPixelBufferBase + slot] = pixel;
    }
    // After forgetting, the slots above were not compared and may hold anything. They are marked
    // ~0u so that the first use of one counts as a change.
    if (!uniformBuffersKnown_) {
        for (UINT slot = std::max(buffers, buffersInUse_); slot < kBufferSlots; ++slot)
            uniformBuffers_[slot] = uniformBuffers_[kPixelBufferBase + slot] = ~0u;
        uniformBuffersKnown_ = true;
    }
    buffersInUse_ = buffers;
    UINT units = 0;
    // A sampler without a view also counts as use, so its unit is kept up to date.
    for (UINT slot = 0; slot < kPixelResourceSlots; ++slot)
        if (pixelViews_[slot] || (slot < kSamplerSlots && pixelSamplers_[slot])) units = slot + 1;
    for (UINT slot = 0; slot < std::max(units, unitsInUse_); ++slot) {
        SamplerStateImpl* sampler = slot < kSamplerSlots ? pixelSamplers_[slot] : nullptr;
        // An empty slot gets texture 0, and a slot without a sampler the default one.
        bindUnit(slot, pixelViews_[slot] ? pixelViews_[slot]->texture()->gl() : 0,
                 sampler ? sampler->gl() : defaultSampler_);
    }
    unitsInUse_ = units;
    // The vertex units have no count of those in use and are all looked at; bindUnit makes no call
    // where nothing changed.
    for (UINT slot = 0; slot < kVertexResourceSlots; ++slot)
        bindUnit(kVertexUnitBase + slot, vertexViews_[slot] ? vertexViews_[slot]->texture()->gl() : 0,
                 vertexSamplers_[slot] ? vertexSamplers_[slot]->gl() : defaultSampler_);
    // Unit 0 is the resting state between draws, so code that binds on the active unit, as
    // GenerateMips does, works on a known one.
    if (activeUnit_ != 0) {
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    if (targetsDirty_) bindTargets();
    // A clear through the scratch framebuffer leaves that one bound with the targets unchanged, so
    // binding again is enough and nothing has to be attached.
    if (!framebufferBound_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        framebufferBound_ = true;
    }
    applyStates();
    return true;
}

void ContextImpl::Draw(UINT vertexCount, UINT startVertex) {
    if (vertexCount == 0 || !prepareDraw(0)) return;
    glDrawArrays(mode(), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
    // glFlush hands the queued commands to the driver without waiting for them to finish; the
    // pacer is told the vertex count and decides when.
    if (pacer_.drawn(vertexCount)) glFlush();
}

void ContextImpl::DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) {
    // A plain draw is an instanced one with a single instance, so both share one path.
    DrawIndexedInstanced(indexCount, 1, startIndex, baseVertex, 0);
}

void ContextImpl::DrawIndexedInstanced(UINT indexCountPerInstance, UINT instanceCount, UINT startIndex,
                                       INT baseVertex, UINT startInstance) {
    // prepareDraw stands last, so a draw refused for another reason makes no GL call at all.
    if (indexCountPerInstance == 0 || instanceCount == 0 || !indexBuffer_ || !prepareDraw(startInstance)) return;
    const bool wide = indexFormat_ == DXGI_FORMAT_R32_UINT;
    // The vertex array keeps its index buffer.
    if (sentIndexBuffer_ != indexBuffer_->gl()) {
        // The binding goes into the vertex array, which prepareDraw has bound by now; before that
        // it could land in another one.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_->gl());
        sentIndexBuffer_ = indexBuffer_->gl();
    }
    // GL wants bytes: offset 64 and start index 10 give 84 with 2-byte indices and 104 with 4-byte
    // ones. startIndex is widened before the multiplication, so on a 64-bit build a large one does
    // not wrap.
    const std::uintptr_t offset = indexOffset_ + static_cast<std::uintptr_t>(startIndex) * (wide ? 4 : 2);
    // baseVertex is added to each index after it is read and may be negative, so meshes that share
    // a buffer can keep indices counted from 0.
    glDrawElementsInstancedBaseVertex(mode(), static_cast<GLsizei>(indexCountPerInstance),
                                      wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset),
                                      static_cast<GLsizei>(instanceCount), baseVertex);
    // Widened to 64 bits first, since the product of two 32-bit counts can exceed 32 bits.
    if (pacer_.drawn(std::uint64_t{indexCountPerInstance} * instanceCount)) glFlush();
}

}  // namespace platform::d3d11
