// Inside the Direct3D 11 layer: the format table and the implementation classes of the device,
// its resources, views, states and shaders. Only the layer's own sources include this.
#pragma once

#include <GL/glew.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/d3dx11.h"
#include "platform/gl_draw_pacer.h"
#include "platform/win32/gl.h"

namespace platform::d3d11 {

enum class FormatKind { Colour, Depth, DepthStencil, Index, Vertex };

struct FormatInfo {
    DXGI_FORMAT format;
    UINT bytes;              // per texel or per vertex element
    FormatKind kind;
    GLenum internalFormat;   // 0 for formats that are never textures
    GLenum uploadFormat;     // the GL format and type whose bytes are exactly the DXGI layout
    GLenum uploadType;
    std::array<GLint, 4> swizzle;
    // As a vertex element: components, GL type, normalised, read as integers.
    GLint components;
    GLenum attributeType;
    bool normalised;
    bool integer;
};

const FormatInfo* findFormat(DXGI_FORMAT format);

// Moves whenever the layer deletes a GL buffer, texture or sampler or binds a texture to move its
// texels: the context, which sends a draw only the bindings that differ from the last ones, then
// forgets what it last bound (GL unbinds a deleted object and may hand its name out again).
std::uint64_t& glBindingsTouched();
GLenum glCompare(D3D11_COMPARISON_FUNC function);

class DeviceImpl;

// Reference counting for every object of the layer (references may come from several threads).
template <class Interface>
using Counted = com::Counted<Interface, std::atomic<ULONG>>;

// A device child keeps its device alive while it lives.
template <class Interface>
class Child : public Counted<Interface> {
public:
    explicit Child(DeviceImpl* device);
    ~Child() override;
    void GetDevice(ID3D11Device** device) override;
    DeviceImpl* device() const { return device_; }

protected:
    DeviceImpl* device_;
};

class BufferImpl : public Child<ID3D11Buffer> {
public:
    BufferImpl(DeviceImpl* device, const D3D11_BUFFER_DESC& desc, const void* initial);
    ~BufferImpl() override;
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_BUFFER; }
    void GetDesc(D3D11_BUFFER_DESC* desc) override { *desc = desc_; }
    const D3D11_BUFFER_DESC& desc() const { return desc_; }
    std::vector<BYTE>& bytes() { return bytes_; }
    bool mapped = false;
    // Sends the bytes to GL (all, or the range).
    void upload(UINT begin, UINT end);
    // After a map: sends the bytes that differ from the ones sent last. Map cannot tell what the
    // caller wrote, and sending a large buffer whole for a few vertices costs a fresh store and
    // a copy of every byte.
    void uploadWritten();
    GLuint gl() const { return gl_; }

private:
    D3D11_BUFFER_DESC desc_;
    std::vector<BYTE> bytes_;   // the CPU copy that Map hands out
    std::vector<BYTE> sent_;    // what the GL holds, kept for mapped vertex and index buffers
    GLuint gl_ = 0;
};

class TextureImpl : public Child<ID3D11Texture2D> {
public:
    TextureImpl(DeviceImpl* device, const D3D11_TEXTURE2D_DESC& desc, const FormatInfo& info);
    ~TextureImpl() override;
    bool valid() const { return valid_; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D; }
    void GetDesc(D3D11_TEXTURE2D_DESC* desc) override { *desc = desc_; }
    const D3D11_TEXTURE2D_DESC& desc() const { return desc_; }
    const FormatInfo& info() const { return *info_; }
    GLuint gl() const { return gl_; }
    UINT levelWidth(UINT level) const { return std::max(1u, desc_.Width >> level); }
    UINT levelHeight(UINT level) const { return std::max(1u, desc_.Height >> level); }
    UINT levels() const { return desc_.MipLevels; }
    // Rows from the top, as DXGI lays them out.
    void write(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data, UINT pitch);
    void read(UINT level, std::vector<BYTE>& out);
    // A level of another texture of the same size and format copied into a level of this one by
    // the GL alone (no trip through the processor's memory); false when it cannot be done so.
    bool copyLevel(UINT level, TextureImpl& source, UINT sourceLevel);
    // Staging textures keep their texels on the CPU.
    bool staging() const { return desc_.Usage == D3D11_USAGE_STAGING; }
    // The CPU copy of a level (made on first use for mapped textures that are not staging).
    std::vector<BYTE>& cpuLevel(UINT level);
    bool mapped = false;

private:
    D3D11_TEXTURE2D_DESC desc_;
    const FormatInfo* info_;
    GLuint gl_ = 0;
    std::vector<std::vector<BYTE>> cpu_;
    bool valid_ = false;
};

// The three kinds of view share one body: the texture and the level (or first level and count).
template <class Interface, class Desc>
class ViewImpl : public Child<Interface> {
public:
    ViewImpl(DeviceImpl* device, TextureImpl* texture, const Desc& desc, const FormatInfo& info)
        : Child<Interface>(device), texture_(texture), desc_(desc), info_(&info) {
        texture_->AddRef();
    }
    ~ViewImpl() override { texture_->Release(); }
    void GetResource(ID3D11Resource** resource) override {
        texture_->AddRef();
        *resource = texture_;
    }
    void GetDesc(Desc* desc) override { *desc = desc_; }
    TextureImpl* texture() const { return texture_; }
    const Desc& desc() const { return desc_; }
    const FormatInfo& info() const { return *info_; }

private:
    TextureImpl* texture_;
    Desc desc_;
    const FormatInfo* info_;
};

using ShaderResourceViewImpl = ViewImpl<ID3D11ShaderResourceView, D3D11_SHADER_RESOURCE_VIEW_DESC>;
using RenderTargetViewImpl = ViewImpl<ID3D11RenderTargetView, D3D11_RENDER_TARGET_VIEW_DESC>;
using DepthStencilViewImpl = ViewImpl<ID3D11DepthStencilView, D3D11_DEPTH_STENCIL_VIEW_DESC>;

template <class Interface, class Desc>
class StateImpl : public Child<Interface> {
public:
    StateImpl(DeviceImpl* device, const Desc& desc) : Child<Interface>(device), desc_(desc) {}
    void GetDesc(Desc* desc) override { *desc = desc_; }
    const Desc& desc() const { return desc_; }

protected:
    Desc desc_;
};

using BlendStateImpl = StateImpl<ID3D11BlendState, D3D11_BLEND_DESC>;
using DepthStencilStateImpl = StateImpl<ID3D11DepthStencilState, D3D11_DEPTH_STENCIL_DESC>;
using RasterizerStateImpl = StateImpl<ID3D11RasterizerState, D3D11_RASTERIZER_DESC>;

class SamplerStateImpl : public StateImpl<ID3D11SamplerState, D3D11_SAMPLER_DESC> {
public:
    SamplerStateImpl(DeviceImpl* device, const D3D11_SAMPLER_DESC& desc);
    ~SamplerStateImpl() override;
    GLuint gl() const { return gl_; }

private:
    GLuint gl_ = 0;
};

struct InputElement {
    std::string semantic;   // name and index, "TEXCOORD0"; the GLSL attribute carries this name
    std::string plain;      // the name alone, tried as well for index 0
    const FormatInfo* format;
    UINT slot, offset;
    bool perInstance;
    UINT stepRate;
};

class InputLayoutImpl : public Child<ID3D11InputLayout> {
public:
    InputLayoutImpl(DeviceImpl* device, std::vector<InputElement> elements)
        : Child<ID3D11InputLayout>(device), elements_(std::move(elements)) {}
    ~InputLayoutImpl() override;
    const std::vector<InputElement>& elements() const { return elements_; }

private:
    std::vector<InputElement> elements_;
};

// Compiled code as our compiler makes it: a marker line with the stage, then the GLSL source.
constexpr const char* kVertexMarker = "//d3d11:vs\n";
constexpr const char* kPixelMarker = "//d3d11:ps\n";

template <class Interface>
class ShaderImpl : public Child<Interface> {
public:
    ShaderImpl(DeviceImpl* device, GLuint shader);
    ~ShaderImpl() override;
    GLuint gl() const { return gl_; }

private:
    GLuint gl_;
};
using VertexShaderImpl = ShaderImpl<ID3D11VertexShader>;
using PixelShaderImpl = ShaderImpl<ID3D11PixelShader>;

// Compiles GLSL of one stage; 0 and the log on failure. Needs a current context.
GLuint compileStage(GLenum stage, const std::string& source, std::string* log);

// Fixed binding points: constant buffer b(n) of the vertex stage at binding n, of the pixel
// stage at kPixelBufferBase + n; pixel textures t(n) and samplers s(n) on unit n, vertex ones on
// kVertexUnitBase + n.
constexpr UINT kBufferSlots = 14;
constexpr UINT kPixelBufferBase = 16;
constexpr UINT kPixelResourceSlots = 20;
constexpr UINT kVertexResourceSlots = 4;
constexpr UINT kVertexUnitBase = 20;
constexpr UINT kSamplerSlots = 16;
constexpr UINT kVertexStreams = 4;

class ContextImpl;

class DeviceImpl : public Counted<ID3D11Device> {
public:
    DeviceImpl(HWND window, HGLRC context);
    ~DeviceImpl() override;
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                         ID3D11Buffer** buffer) override;
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                            ID3D11Texture2D** texture) override;
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override;
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D11RenderTargetView** view) override;
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D11DepthStencilView** view) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* bytecode,
                              std::size_t length, ID3D11InputLayout** layout) override;
    HRESULT CreateVertexShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage* linkage,
                               ID3D11VertexShader** shader) override;
    HRESULT CreatePixelShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage* linkage,
                              ID3D11PixelShader** shader) override;
    void GetImmediateContext(ID3D11DeviceContext** context) override;
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return D3D_FEATURE_LEVEL_11_0; }

    void makeCurrent();
    HWND window() const { return window_; }
    ContextImpl* context() const { return context_; }
    // A shader is going: the programs linked with it go too.
    void forgetShader(GLuint shader);
    // The linked program of a pair (made on first use); 0 when it does not link.
    GLuint program(GLuint vertex, GLuint pixel);
    // The attribute of each element of the layout in the program (-1 where it reads none).
    const std::vector<GLint>& attributeLocations(GLuint program, const InputLayoutImpl* layout);
    void forgetLayout(const InputLayoutImpl* layout);
    GLuint scratchFramebuffer();
    float maxAnisotropy() const { return maxAnisotropy_; }

private:
    HWND window_;
    HGLRC gl_;
    ContextImpl* context_;
    std::map<std::pair<GLuint, GLuint>, GLuint> programs_;
    std::map<std::pair<GLuint, const InputLayoutImpl*>, std::vector<GLint>> locations_;
    GLuint scratch_ = 0;
    float maxAnisotropy_ = 1;
};

// The immediate context belongs to its device: its references are the device's.
class ContextImpl : public ID3D11DeviceContext {
public:
    explicit ContextImpl(DeviceImpl* device);
    ~ContextImpl() override;
    HRESULT QueryInterface(REFIID, void** object) override { return com::noInterface(object); }
    ULONG AddRef() override;
    ULONG Release() override;
    void GetDevice(ID3D11Device** device) override;

    void IASetInputLayout(ID3D11InputLayout* layout) override;
    void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override;
    void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override { topology_ = topology; }
    void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) override;
    void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) override;
    void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
    void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
    void PSGetSamplers(UINT startSlot, UINT count, ID3D11SamplerState** samplers) override;
    void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) override;
    void OMGetRenderTargets(UINT count, ID3D11RenderTargetView** views, ID3D11DepthStencilView** depth) override;
    void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) override;
    void OMGetBlendState(ID3D11BlendState** state, float factor[4], UINT* sampleMask) override;
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;
    void OMGetDepthStencilState(ID3D11DepthStencilState** state, UINT* stencilRef) override;
    void RSSetState(ID3D11RasterizerState* state) override;
    void RSGetState(ID3D11RasterizerState** state) override;
    void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override;
    void RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) override;
    void ClearRenderTargetView(ID3D11RenderTargetView* view, const float colour[4]) override;
    void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, UINT8 stencil) override;
    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
                D3D11_MAPPED_SUBRESOURCE* mapped) override;
    void Unmap(ID3D11Resource* resource, UINT subresource) override;
    void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                           UINT rowPitch, UINT depthPitch) override;
    void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override;
    void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                            UINT sourceSubresource, DXGI_FORMAT format) override;
    void GenerateMips(ID3D11ShaderResourceView* view) override;
    void Draw(UINT vertexCount, UINT startVertex) override;
    void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override;
    void DrawIndexedInstanced(UINT indexCountPerInstance, UINT instanceCount, UINT startIndex, INT baseVertex,
                              UINT startInstance) override;

    void ClearState() override;
    // Lets go of every binding (the device is going).
    void clearState();
    // Binds the framebuffer of the current targets (for the swap chain after its own blit).
    void bindTargets();
    // The GL states were changed behind the context (the swap chain's blit): the next draw sends them all.
    void forgetStates() { statesKnown_ = false; }

private:
    template <class T>
    static void hold(T*& slot, T* value) {
        if (value) value->AddRef();
        if (slot) slot->Release();
        slot = value;
    }
    bool prepareDraw(UINT startInstance);
    void bindAttributes(GLuint program, UINT startInstance);
    void bindUnit(GLuint unit, GLuint texture, GLuint sampler);
    void forgetBindings();
    void applyStates();
    void applyBlend(const D3D11_BLEND_DESC& blend);
    void applyDepthStencil(const D3D11_DEPTH_STENCIL_DESC& ds);
    void applyRasterizer(const D3D11_RASTERIZER_DESC& rs);
    // Clears the view through the context's own framebuffer when the view is bound there: the
    // software driver starts its next batch of work at every change of framebuffer.
    bool clearBound(GLbitfield mask, const TextureImpl* texture, UINT level);
    GLenum mode() const;

    DeviceImpl* device_;
    GLuint vao_ = 0;
    GLuint framebuffer_ = 0;
    bool targetsDirty_ = true;
    InputLayoutImpl* layout_ = nullptr;
    std::array<BufferImpl*, kVertexStreams> streams_{};
    std::array<UINT, kVertexStreams> strides_{}, offsets_{};
    BufferImpl* indexBuffer_ = nullptr;
    DXGI_FORMAT indexFormat_ = DXGI_FORMAT_R16_UINT;
    UINT indexOffset_ = 0;
    D3D11_PRIMITIVE_TOPOLOGY topology_ = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    VertexShaderImpl* vertexShader_ = nullptr;
    PixelShaderImpl* pixelShader_ = nullptr;
    std::array<BufferImpl*, kBufferSlots> vertexBuffers_{}, pixelBuffers_{};
    std::array<ShaderResourceViewImpl*, kPixelResourceSlots> pixelViews_{};
    std::array<ShaderResourceViewImpl*, kVertexResourceSlots> vertexViews_{};
    std::array<SamplerStateImpl*, kSamplerSlots> pixelSamplers_{};
    std::array<SamplerStateImpl*, kVertexResourceSlots> vertexSamplers_{};
    RenderTargetViewImpl* target_ = nullptr;
    DepthStencilViewImpl* depth_ = nullptr;
    BlendStateImpl* blend_ = nullptr;
    std::array<float, 4> blendFactor_{1, 1, 1, 1};
    UINT sampleMask_ = 0xffffffff;
    DepthStencilStateImpl* depthState_ = nullptr;
    UINT stencilRef_ = 0;
    RasterizerStateImpl* rasterizer_ = nullptr;
    D3D11_VIEWPORT viewport_{};
    GLuint defaultSampler_ = 0;
    GlDrawPacer pacer_;
    // How many texture units and buffer bindings the last draw set, so that later draws clear
    // only those.
    UINT unitsInUse_ = kPixelResourceSlots;
    UINT buffersInUse_ = kBufferSlots;
    // What the last draws gave GL, so that the next sends only what differs: the software driver
    // looks each name up under its lock, and an attribute switched off and on again, or another
    // vertex array bound in between, makes it rebuild the vertex layout at every draw.
    struct AttributeBinding {
        bool known = false;
        GLuint buffer = 0;
        const FormatInfo* format = nullptr;
        GLsizei stride = 0;
        std::uintptr_t offset = 0;
        GLuint divisor = 0;
    };
    std::array<AttributeBinding, 16> attributes_{};
    std::uint32_t enabledAttributes_ = 0;   // the vertex array is made with every one off
    struct UnitBinding {
        GLuint texture = ~0u, sampler = ~0u;   // ~0 unknown
    };
    std::array<UnitBinding, kVertexUnitBase + kVertexResourceSlots> units_{};
    std::array<GLuint, kPixelBufferBase + kBufferSlots> uniformBuffers_{};
    bool uniformBuffersKnown_ = false;
    GLint activeUnit_ = -1;
    GLuint currentProgram_ = ~0u;
    // The states the GL holds as last sent (compared by value: a state object let go may leave
    // its address to another). Clears and the swap chain's blit change some of them behind these.
    bool statesKnown_ = false;
    D3D11_BLEND_DESC sentBlend_{};
    std::array<float, 4> sentBlendFactor_{};
    D3D11_DEPTH_STENCIL_DESC sentDepthStencil_{};
    bool sentDepthTest_ = false, sentStencilTest_ = false;
    UINT sentStencilRef_ = 0;
    D3D11_RASTERIZER_DESC sentRasterizer_{};
    D3D11_VIEWPORT sentViewport_{};
    bool framebufferBound_ = false;   // framebuffer_ is GL's read and draw framebuffer
    GLuint sentIndexBuffer_ = ~0u;
    bool vertexArrayBound_ = false;
    std::uint64_t touchesSeen_ = 0;
};

}  // namespace platform::d3d11
