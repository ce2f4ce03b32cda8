// Direct3D 11 and DXGI as the game uses them, over OpenGL: formats, descriptions, states, the
// device and its immediate context, resources, views, shaders, the swap chain and the DXGI
// factory with its adapter and output. The object base is the shared one of platform/com; other
// error codes and matrices come from the Direct3D 9 layer.
#pragma once

#include <cstdint>

#include "platform/com/com.h"
#include "platform/d3d9/d3d9_types.h"

using UINT8 = std::uint8_t;

// ---- results ----
constexpr HRESULT D3D11_ERROR_FILE_NOT_FOUND = static_cast<HRESULT>(0x887C0002);
// HRESULT is tested as a signed number, so these codes, whose top bit is set, turn negative in the
// cast and FAILED is true for them; without the cast the unsigned literal would not fit the type.
constexpr HRESULT D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS = static_cast<HRESULT>(0x887C0001);
constexpr HRESULT D3D11_ERROR_TOO_MANY_UNIQUE_VIEW_OBJECTS = static_cast<HRESULT>(0x887C0003);
constexpr HRESULT D3D11_ERROR_DEFERRED_CONTEXT_MAP_WITHOUT_INITIAL_DISCARD = static_cast<HRESULT>(0x887C0004);
constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002);
constexpr HRESULT DXGI_ERROR_UNSUPPORTED = static_cast<HRESULT>(0x887A0004);
// In DXGI this answers a caller whose array is too small for the list; FAILED is true for it, so
// code that wants to retry with a larger array must test for it by name first.
constexpr HRESULT DXGI_ERROR_MORE_DATA = static_cast<HRESULT>(0x887A0003);

// ---- formats (the numbers are the platform's) ----
enum DXGI_FORMAT : UINT {
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
    DXGI_FORMAT_R32G32B32_FLOAT = 6,
    DXGI_FORMAT_R32G32_FLOAT = 16,
    DXGI_FORMAT_R8G8B8A8_UNORM = 28,
    DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
    DXGI_FORMAT_R8G8B8A8_UINT = 30,
    // Typeless means the same 32 bits can be read in more than one way: a depth view takes them as
    // D32_FLOAT and a shader view as R32_FLOAT.
    DXGI_FORMAT_R32_TYPELESS = 39,
    DXGI_FORMAT_D32_FLOAT = 40,
    DXGI_FORMAT_R32_FLOAT = 41,
    // As an index format this is the one value the context draws with 4-byte indices; any other
    // value given to IASetIndexBuffer is drawn with 2-byte ones.
    DXGI_FORMAT_R32_UINT = 42,
    // The one format of this list with stencil bits: 24 of depth and 8 of stencil in one 32-bit
    // texel.
    DXGI_FORMAT_D24_UNORM_S8_UINT = 45,
    DXGI_FORMAT_R16_UINT = 57,
    DXGI_FORMAT_A8_UNORM = 65,
};

// A fraction, because display rates need not be whole numbers: 60000 over 1001 is about 59.94 Hz.
struct DXGI_RATIONAL {
    UINT Numerator;
    UINT Denominator;
};

// Count 1 with Quality 0 is the plain case without multisampling, and one sample is what the
// context's resolve relies on.
struct DXGI_SAMPLE_DESC {
    UINT Count;
    UINT Quality;
};

enum DXGI_MODE_SCANLINE_ORDER : UINT { DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED = 0 };
enum DXGI_MODE_SCALING : UINT { DXGI_MODE_SCALING_UNSPECIFIED = 0 };

struct DXGI_MODE_DESC {
    UINT Width;
    UINT Height;
    DXGI_RATIONAL RefreshRate;
    DXGI_FORMAT Format;
    DXGI_MODE_SCANLINE_ORDER ScanlineOrdering;
    DXGI_MODE_SCALING Scaling;
};

using DXGI_USAGE = UINT;
// Usage values are bits to be joined with OR: a back buffer that is drawn to and also read by a
// shader has 0x10 | 0x20 = 0x30.
constexpr DXGI_USAGE DXGI_USAGE_SHADER_INPUT = 0x10;
constexpr DXGI_USAGE DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;

enum DXGI_SWAP_EFFECT : UINT { DXGI_SWAP_EFFECT_DISCARD = 0, DXGI_SWAP_EFFECT_SEQUENTIAL = 1 };
constexpr UINT DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH = 2;

struct DXGI_SWAP_CHAIN_DESC {
    DXGI_MODE_DESC BufferDesc;
    DXGI_SAMPLE_DESC SampleDesc;
    DXGI_USAGE BufferUsage;
    UINT BufferCount;
    HWND OutputWindow;
    BOOL Windowed;
    DXGI_SWAP_EFFECT SwapEffect;
    UINT Flags;
};

// The name is a fixed array of 128 characters, its terminator included. The memory sizes are bytes
// in std::size_t, so on a 64-bit build a card with more than 4 GB is still reported whole.
struct DXGI_ADAPTER_DESC {
    WCHAR Description[128];
    UINT VendorId;
    UINT DeviceId;
    UINT SubSysId;
    UINT Revision;
    std::size_t DedicatedVideoMemory;
    std::size_t DedicatedSystemMemory;
    std::size_t SharedSystemMemory;
};

struct DXGI_OUTPUT_DESC {
    WCHAR DeviceName[32];
    RECT DesktopCoordinates;
    BOOL AttachedToDesktop;
};

// ---- Direct3D 11 enumerations ----
enum D3D_DRIVER_TYPE : UINT { D3D_DRIVER_TYPE_UNKNOWN = 0, D3D_DRIVER_TYPE_HARDWARE = 1 };
// The high hex digit is the major version (0xa is 10, 0xb is 11), so a higher level is also a
// greater number and two levels can be compared with < and >.
enum D3D_FEATURE_LEVEL : UINT { D3D_FEATURE_LEVEL_10_0 = 0xa000, D3D_FEATURE_LEVEL_11_0 = 0xb000 };
constexpr UINT D3D11_SDK_VERSION = 7;

// The context looks at this value in UpdateSubresource, which writes DEFAULT resources and
// silently ignores the others. Map goes by the CPU access flags instead.
enum D3D11_USAGE : UINT {
    D3D11_USAGE_DEFAULT = 0,
    D3D11_USAGE_IMMUTABLE = 1,
    D3D11_USAGE_DYNAMIC = 2,
    D3D11_USAGE_STAGING = 3,
};

// One bit for each use, joined with OR: a texture that is drawn to and sampled later carries 0x20
// | 0x8 = 0x28.
constexpr UINT D3D11_BIND_VERTEX_BUFFER = 0x1;
constexpr UINT D3D11_BIND_INDEX_BUFFER = 0x2;
constexpr UINT D3D11_BIND_CONSTANT_BUFFER = 0x4;
constexpr UINT D3D11_BIND_SHADER_RESOURCE = 0x8;
constexpr UINT D3D11_BIND_RENDER_TARGET = 0x20;
constexpr UINT D3D11_BIND_DEPTH_STENCIL = 0x40;

// Map refuses a resource made without the matching bit: reading needs READ, plain writing needs
// WRITE. Unmap sends data to GL just for resources that carry WRITE.
constexpr UINT D3D11_CPU_ACCESS_WRITE = 0x10000;
constexpr UINT D3D11_CPU_ACCESS_READ = 0x20000;

constexpr UINT D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1;

// The context tells apart the two values that read (1 and 3) and the three that do not. DISCARD
// and NO_OVERWRITE get the same memory as WRITE, so the old contents are still there after a
// discard.
enum D3D11_MAP : UINT {
    D3D11_MAP_READ = 1,
    D3D11_MAP_WRITE = 2,
    D3D11_MAP_READ_WRITE = 3,
    D3D11_MAP_WRITE_DISCARD = 4,
    D3D11_MAP_WRITE_NO_OVERWRITE = 5,
};

enum D3D11_PRIMITIVE_TOPOLOGY : UINT {
    D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
    D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
    D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
};

enum D3D11_INPUT_CLASSIFICATION : UINT { D3D11_INPUT_PER_VERTEX_DATA = 0, D3D11_INPUT_PER_INSTANCE_DATA = 1 };
// Given as AlignedByteOffset, this places an element directly after the one before it in the same
// slot: after an R32G32B32_FLOAT at offset 0, which takes 12 bytes, the next starts at 12.
constexpr UINT D3D11_APPEND_ALIGNED_ELEMENT = 0xffffffff;

// The numbers are made of bits: 0x1 is linear between mips, 0x4 linear magnification, 0x10 linear
// minification, 0x40 anisotropic and 0x80 comparison. So 0x15 is linear throughout, and 0x94 is
// 0x80 + 0x10 + 0x4.
enum D3D11_FILTER : UINT {
    D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
    D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR = 0x1,
    D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT = 0x10,
    D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT = 0x14,
    D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
    D3D11_FILTER_ANISOTROPIC = 0x55,
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT = 0x80,
    D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT = 0x94,
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR = 0x95,
};

enum D3D11_TEXTURE_ADDRESS_MODE : UINT {
    D3D11_TEXTURE_ADDRESS_WRAP = 1,
    D3D11_TEXTURE_ADDRESS_MIRROR = 2,
    D3D11_TEXTURE_ADDRESS_CLAMP = 3,
    D3D11_TEXTURE_ADDRESS_BORDER = 4,
};

// Less one, the value is a set of bits: 1 for less, 2 for equal, 4 for greater. LESS_EQUAL is 4,
// and 4 - 1 = 3 = 1 | 2. No test has the value 0, so a zeroed description names none.
enum D3D11_COMPARISON_FUNC : UINT {
    D3D11_COMPARISON_NEVER = 1,
    D3D11_COMPARISON_LESS = 2,
    D3D11_COMPARISON_EQUAL = 3,
    D3D11_COMPARISON_LESS_EQUAL = 4,
    D3D11_COMPARISON_GREATER = 5,
    D3D11_COMPARISON_NOT_EQUAL = 6,
    D3D11_COMPARISON_GREATER_EQUAL = 7,
    D3D11_COMPARISON_ALWAYS = 8,
};

// The numbers start at 1 and leave out 12 and 13, so they cannot index a dense table. BLEND_FACTOR
// stands for the constant colour that goes with OMSetBlendState, not for a part of the state
// object.
enum D3D11_BLEND : UINT {
    D3D11_BLEND_ZERO = 1,
    D3D11_BLEND_ONE = 2,
    D3D11_BLEND_SRC_COLOR = 3,
    D3D11_BLEND_INV_SRC_COLOR = 4,
    D3D11_BLEND_SRC_ALPHA = 5,
    D3D11_BLEND_INV_SRC_ALPHA = 6,
    D3D11_BLEND_DEST_ALPHA = 7,
    D3D11_BLEND_INV_DEST_ALPHA = 8,
    D3D11_BLEND_DEST_COLOR = 9,
    D3D11_BLEND_INV_DEST_COLOR = 10,
    D3D11_BLEND_SRC_ALPHA_SAT = 11,
    D3D11_BLEND_BLEND_FACTOR = 14,
    D3D11_BLEND_INV_BLEND_FACTOR = 15,
};

// SUBTRACT is source minus destination and REV_SUBTRACT the other way round. MIN and MAX compare
// the plain colours and ignore the blend factors.
enum D3D11_BLEND_OP : UINT {
    D3D11_BLEND_OP_ADD = 1,
    D3D11_BLEND_OP_SUBTRACT = 2,
    D3D11_BLEND_OP_REV_SUBTRACT = 3,
    D3D11_BLEND_OP_MIN = 4,
    D3D11_BLEND_OP_MAX = 5,
};

// One bit for each channel: red 1, green 2, blue 4, alpha 8. A mask of 0x7 would leave the
// target's alpha as it is.
constexpr UINT8 D3D11_COLOR_WRITE_ENABLE_ALL = 0xF;

enum D3D11_DEPTH_WRITE_MASK : UINT { D3D11_DEPTH_WRITE_MASK_ZERO = 0, D3D11_DEPTH_WRITE_MASK_ALL = 1 };

// The SAT forms stop at the ends of the 8-bit range, the plain forms wrap: from 255, INCR_SAT
// stays at 255 and INCR goes to 0.
enum D3D11_STENCIL_OP : UINT {
    D3D11_STENCIL_OP_KEEP = 1,
    D3D11_STENCIL_OP_ZERO = 2,
    D3D11_STENCIL_OP_REPLACE = 3,
    D3D11_STENCIL_OP_INCR_SAT = 4,
    D3D11_STENCIL_OP_DECR_SAT = 5,
    D3D11_STENCIL_OP_INVERT = 6,
    D3D11_STENCIL_OP_INCR = 7,
    D3D11_STENCIL_OP_DECR = 8,
};

enum D3D11_FILL_MODE : UINT { D3D11_FILL_WIREFRAME = 2, D3D11_FILL_SOLID = 3 };
enum D3D11_CULL_MODE : UINT { D3D11_CULL_NONE = 1, D3D11_CULL_FRONT = 2, D3D11_CULL_BACK = 3 };

enum D3D11_SRV_DIMENSION : UINT {
    D3D11_SRV_DIMENSION_UNKNOWN = 0,
    D3D11_SRV_DIMENSION_TEXTURE2D = 4,
    D3D11_SRV_DIMENSION_TEXTURE2DMS = 6,
};
enum D3D11_RTV_DIMENSION : UINT {
    D3D11_RTV_DIMENSION_UNKNOWN = 0,
    D3D11_RTV_DIMENSION_TEXTURE2D = 4,
    D3D11_RTV_DIMENSION_TEXTURE2DMS = 6,
};
// The numbers are not those of the two enumerations above: TEXTURE2D is 4 for shader and target
// views but 3 here, so a value must not be cast from one to another.
enum D3D11_DSV_DIMENSION : UINT {
    D3D11_DSV_DIMENSION_UNKNOWN = 0,
    D3D11_DSV_DIMENSION_TEXTURE2D = 3,
    D3D11_DSV_DIMENSION_TEXTURE2DMS = 5,
};

constexpr UINT D3D11_CLEAR_DEPTH = 0x1;
constexpr UINT D3D11_CLEAR_STENCIL = 0x2;
// The greatest finite float; as a sampler's MaxLOD it means that no mip level is too small to be
// used.
constexpr float D3D11_FLOAT32_MAX = 3.402823466e+38f;
constexpr UINT D3D11_DEFAULT_SAMPLE_MASK = 0xffffffff;

// ---- descriptions ----
struct D3D11_BUFFER_DESC {
    // In bytes. UpdateSubresource cuts its range to this size, Map reports it as both pitches, and
    // CopyResource requires it to be the same in both buffers.
    UINT ByteWidth;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    UINT StructureByteStride;
};

// For a texture, Direct3D 11 takes an array of these, one for each mip level, the largest first.
// SysMemPitch is the distance in bytes from one row to the next, which may exceed the row's own
// length.
struct D3D11_SUBRESOURCE_DATA {
    const void* pSysMem;
    UINT SysMemPitch;
    UINT SysMemSlicePitch;
};

// The caller must step from row to row by RowPitch. The context lays rows end to end, so a level
// 256 texels wide with 4 bytes each gives 1024. The pointer holds good until Unmap.
struct D3D11_MAPPED_SUBRESOURCE {
    void* pData;
    UINT RowPitch;
    UINT DepthPitch;
};

struct D3D11_TEXTURE2D_DESC {
    UINT Width;
    UINT Height;
    // In Direct3D 11 a 0 asks for the full chain down to 1 by 1: 256 by 64 gives 9 levels. The
    // context therefore goes by the texture's levels() and not by this field.
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

struct D3D11_TEX2D_SRV {
    UINT MostDetailedMip;
    // Counted from MostDetailedMip; in Direct3D 11 the value 0xffffffff means every level from
    // there to the smallest.
    UINT MipLevels;
};
struct D3D11_SHADER_RESOURCE_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_SRV_DIMENSION ViewDimension;
    D3D11_TEX2D_SRV Texture2D;
};

struct D3D11_TEX2D_RTV {
    // The mip level that is drawn to. bindTargets attaches this level, and a clear counts the view
    // as already bound only when the level matches as well as the texture.
    UINT MipSlice;
};
struct D3D11_RENDER_TARGET_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_RTV_DIMENSION ViewDimension;
    D3D11_TEX2D_RTV Texture2D;
};

struct D3D11_TEX2D_DSV {
    UINT MipSlice;
};
struct D3D11_DEPTH_STENCIL_VIEW_DESC {
    DXGI_FORMAT Format;
    D3D11_DSV_DIMENSION ViewDimension;
    UINT Flags;
    D3D11_TEX2D_DSV Texture2D;
};

// The result is source * SrcBlend op destination * DestBlend, with colour and alpha worked out
// apart. SRC_ALPHA with INV_SRC_ALPHA and ADD at a source alpha of 0.25 gives a quarter of the
// source and three quarters of the target.
struct D3D11_RENDER_TARGET_BLEND_DESC {
    BOOL BlendEnable;
    D3D11_BLEND SrcBlend;
    D3D11_BLEND DestBlend;
    D3D11_BLEND_OP BlendOp;
    D3D11_BLEND SrcBlendAlpha;
    D3D11_BLEND DestBlendAlpha;
    D3D11_BLEND_OP BlendOpAlpha;
    UINT8 RenderTargetWriteMask;
};
struct D3D11_BLEND_DESC {
    BOOL AlphaToCoverageEnable;
    BOOL IndependentBlendEnable;
    // The context draws to one target and uses entry 0. It compares the whole description, though,
    // so a difference in another entry makes it send the blend state again.
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

// One of the three operations runs for a pixel: the first when the stencil test fails, the second
// when stencil passes but depth fails, the third when both pass.
struct D3D11_DEPTH_STENCILOP_DESC {
    D3D11_STENCIL_OP StencilFailOp;
    D3D11_STENCIL_OP StencilDepthFailOp;
    D3D11_STENCIL_OP StencilPassOp;
    D3D11_COMPARISON_FUNC StencilFunc;
};
struct D3D11_DEPTH_STENCIL_DESC {
    BOOL DepthEnable;
    D3D11_DEPTH_WRITE_MASK DepthWriteMask;
    D3D11_COMPARISON_FUNC DepthFunc;
    BOOL StencilEnable;
    // Applied to the reference and to the stored value before they are compared, while the write
    // mask picks the bits an operation may change. Both faces share the two masks.
    UINT8 StencilReadMask;
    UINT8 StencilWriteMask;
    D3D11_DEPTH_STENCILOP_DESC FrontFace;
    D3D11_DEPTH_STENCILOP_DESC BackFace;
};

// With FrontCounterClockwise FALSE, a triangle that runs clockwise on screen is a front face.
// DepthBias counts smallest depth steps and SlopeScaledDepthBias grows with the slope of the
// triangle; the context hands GL both in one call.
struct D3D11_RASTERIZER_DESC {
    D3D11_FILL_MODE FillMode;
    D3D11_CULL_MODE CullMode;
    BOOL FrontCounterClockwise;
    INT DepthBias;
    float DepthBiasClamp;
    float SlopeScaledDepthBias;
    BOOL DepthClipEnable;
    BOOL ScissorEnable;
    BOOL MultisampleEnable;
    BOOL AntialiasedLineEnable;
};

// ComparisonFunc matters with the comparison filters and BorderColor with the BORDER address mode.
// MinLOD and MaxLOD bound the mip level after MipLODBias is added.
struct D3D11_SAMPLER_DESC {
    D3D11_FILTER Filter;
    D3D11_TEXTURE_ADDRESS_MODE AddressU;
    D3D11_TEXTURE_ADDRESS_MODE AddressV;
    D3D11_TEXTURE_ADDRESS_MODE AddressW;
    float MipLODBias;
    UINT MaxAnisotropy;
    D3D11_COMPARISON_FUNC ComparisonFunc;
    float BorderColor[4];
    float MinLOD;
    float MaxLOD;
};

// An element is matched to a shader input by name and index together: TEXCOORD with index 1 is
// TEXCOORD1. InstanceDataStepRate says how many instances share one value before the stream moves
// on, and has a meaning for per-instance elements alone.
struct D3D11_INPUT_ELEMENT_DESC {
    LPCSTR SemanticName;
    UINT SemanticIndex;
    DXGI_FORMAT Format;
    UINT InputSlot;
    UINT AlignedByteOffset;
    D3D11_INPUT_CLASSIFICATION InputSlotClass;
    UINT InstanceDataStepRate;
};

// In pixels from the top left, as floats, so half-pixel origins can be told. A zeroed viewport,
// which is what ClearState leaves, covers no pixel.
struct D3D11_VIEWPORT {
    float TopLeftX;
    float TopLeftY;
    float Width;
    float Height;
    float MinDepth;
    float MaxDepth;
};

// The right, bottom and back edges lie outside the box: left 0 and right 16 cover 16 texels. For a
// buffer, left and right are byte offsets and the other edges are not looked at.
struct D3D11_BOX {
    UINT left, top, front;
    UINT right, bottom, back;
};

// ---- interface identifiers (QueryInterface and GetBuffer) ----
inline constexpr GUID IID_IDXGIFactory{0x7b7166ec};
inline constexpr GUID IID_ID3D11Texture2D{0x6f15aaf2};

// ---- interfaces ----
class ID3D11Device;

// As with COM getters in general, the device handed out carries a reference that the caller must
// release.
class ID3D11DeviceChild : public IUnknown {
public:
    virtual void GetDevice(ID3D11Device** device) = 0;
};

enum D3D11_RESOURCE_DIMENSION : UINT {
    D3D11_RESOURCE_DIMENSION_BUFFER = 1,
    D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
};

// The context receives buffers and textures through this base and finds out which it has with
// dynamic_cast, so these classes need run-time type information.
class ID3D11Resource : public ID3D11DeviceChild {
public:
    virtual void GetType(D3D11_RESOURCE_DIMENSION* dimension) = 0;
};

class ID3D11Buffer : public ID3D11Resource {
public:
    virtual void GetDesc(D3D11_BUFFER_DESC* desc) = 0;
};

class ID3D11Texture2D : public ID3D11Resource {
public:
    virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) = 0;
};

class ID3D11View : public ID3D11DeviceChild {
public:
    // The resource, with a reference for the caller.
    virtual void GetResource(ID3D11Resource** resource) = 0;
};

class ID3D11ShaderResourceView : public ID3D11View {
public:
    virtual void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) = 0;
};
class ID3D11RenderTargetView : public ID3D11View {
public:
    virtual void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc) = 0;
};
class ID3D11DepthStencilView : public ID3D11View {
public:
    virtual void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) = 0;
};

class ID3D11BlendState : public ID3D11DeviceChild {
public:
    virtual void GetDesc(D3D11_BLEND_DESC* desc) = 0;
};
class ID3D11DepthStencilState : public ID3D11DeviceChild {
public:
    virtual void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) = 0;
};
class ID3D11RasterizerState : public ID3D11DeviceChild {
public:
    virtual void GetDesc(D3D11_RASTERIZER_DESC* desc) = 0;
};
class ID3D11SamplerState : public ID3D11DeviceChild {
public:
    virtual void GetDesc(D3D11_SAMPLER_DESC* desc) = 0;
};
// These interfaces add no methods but stay separate types, so that a pixel shader cannot be bound
// as a vertex shader. The context casts them down to its own classes unchecked: objects from
// elsewhere must not be passed.
class ID3D11InputLayout : public ID3D11DeviceChild {};
class ID3D11VertexShader : public ID3D11DeviceChild {};
class ID3D11PixelShader : public ID3D11DeviceChild {};
class ID3D11ClassInstance : public ID3D11DeviceChild {};
class ID3D11ClassLinkage : public IUnknown {};

// The setters mostly record what is bound; GL hears of it at the next draw. Setters return
// nothing, and slots outside the range are dropped without a sign. The getters hand out objects
// with a reference for the caller.
class ID3D11DeviceContext : public ID3D11DeviceChild {
public:
    virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;
    virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                    const UINT* offsets) = 0;
    // The offset is in bytes, while a draw's startIndex counts indices: offset 64 with startIndex
    // 10 and 16-bit indices starts at byte 64 + 20 = 84.
    virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
    virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;
    virtual void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instances, UINT count) = 0;
    virtual void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instances, UINT count) = 0;
    virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;
    virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;
    virtual void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;
    virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;
    virtual void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;
    virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;
    virtual void PSGetSamplers(UINT startSlot, UINT count, ID3D11SamplerState** samplers) = 0;
    // The context keeps the first view. A count of 0 or a null array leaves no colour target, as a
    // depth-only pass wants.
    virtual void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                                    ID3D11DepthStencilView* depth) = 0;
    virtual void OMGetRenderTargets(UINT count, ID3D11RenderTargetView** views, ID3D11DepthStencilView** depth) = 0;
    virtual void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) = 0;
    virtual void OMGetBlendState(ID3D11BlendState** state, float factor[4], UINT* sampleMask) = 0;
    virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;
    virtual void OMGetDepthStencilState(ID3D11DepthStencilState** state, UINT* stencilRef) = 0;
    virtual void RSSetState(ID3D11RasterizerState* state) = 0;
    virtual void RSGetState(ID3D11RasterizerState** state) = 0;
    virtual void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) = 0;
    virtual void RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) = 0;
    virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const float colour[4]) = 0;
    virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, UINT8 stencil) = 0;
    // Map and Unmap come in pairs: a resource that is still mapped cannot be mapped again, and
    // what the caller wrote is sent on in Unmap.
    virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
                        D3D11_MAPPED_SUBRESOURCE* mapped) = 0;
    virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;
    // Without a box the whole level is written. Nothing reports a refused call, so a wrong box or
    // usage shows only as unchanged contents.
    virtual void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                                   UINT rowPitch, UINT depthPitch) = 0;
    virtual void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) = 0;
    virtual void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                                    UINT sourceSubresource, DXGI_FORMAT format) = 0;
    virtual void GenerateMips(ID3D11ShaderResourceView* view) = 0;
    virtual void Draw(UINT vertexCount, UINT startVertex) = 0;
    virtual void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) = 0;
    virtual void DrawIndexedInstanced(UINT indexCountPerInstance, UINT instanceCount, UINT startIndex,
                                      INT baseVertex, UINT startInstance) = 0;
    // Unbinds everything and puts every state back to its default; bound objects hold their
    // device, so a device goes only after its context was cleared.
    virtual void ClearState() = 0;
};

// An object from a Create method starts with one reference, which belongs to the caller; binding
// it to the context does not take that reference over.
class ID3D11Device : public IUnknown {
public:
    virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                 ID3D11Buffer** buffer) = 0;
    virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                    ID3D11Texture2D** texture) = 0;
    // In Direct3D 11 a null description for a view means the whole resource in its own format.
    virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                             ID3D11ShaderResourceView** view) = 0;
    virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                           ID3D11RenderTargetView** view) = 0;
    virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                           ID3D11DepthStencilView** view) = 0;
    virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;
    virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc,
                                            ID3D11DepthStencilState** state) = 0;
    virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;
    virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;
    // The bytecode is that of the vertex shader whose inputs the elements must match. Its length
    // is passed because it is binary data without a terminator.
    virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* bytecode,
                                      std::size_t bytecodeLength, ID3D11InputLayout** layout) = 0;
    virtual HRESULT CreateVertexShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage* linkage,
                                       ID3D11VertexShader** shader) = 0;
    virtual HRESULT CreatePixelShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage* linkage,
                                      ID3D11PixelShader** shader) = 0;
    // The context counts on the device's own counter, so a caller who keeps the context keeps the
    // device alive and must release it like any other object.
    virtual void GetImmediateContext(ID3D11DeviceContext** context) = 0;
    virtual D3D_FEATURE_LEVEL GetFeatureLevel() = 0;
};

// ---- DXGI ----
class IDXGIOutput : public IUnknown {
public:
    virtual HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) = 0;
    // modes null: the count; else up to *count modes of that format.
    virtual HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT flags, UINT* count, DXGI_MODE_DESC* modes) = 0;
};

class IDXGIAdapter : public IUnknown {
public:
    // Callers list outputs, and adapters in the factory below, by counting up from 0 until the
    // answer is DXGI_ERROR_NOT_FOUND.
    virtual HRESULT EnumOutputs(UINT output, IDXGIOutput** out) = 0;
    virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) = 0;
};

class IDXGIFactory : public IUnknown {
public:
    virtual HRESULT EnumAdapters(UINT adapter, IDXGIAdapter** out) = 0;
};

class IDXGISwapChain : public IUnknown {
public:
    // Only buffer 0 exists; iid IID_ID3D11Texture2D.
    virtual HRESULT GetBuffer(UINT buffer, REFIID iid, void** surface) = 0;
    // In DXGI an interval of 0 shows the picture at once, and n waits for n vertical blanks.
    virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;
    virtual HRESULT SetFullscreenState(BOOL fullscreen, IUnknown* target) = 0;
    virtual HRESULT GetFullscreenState(BOOL* fullscreen, IUnknown** target) = 0;
    virtual HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) = 0;
};

HRESULT CreateDXGIFactory(REFIID iid, void** factory);

// The swap chain draws into the window's OpenGL context; the device works in that context. Only
// the hardware driver on the default adapter, feature level 11.0 (or none given), exists.
HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software,
                                      UINT flags, const D3D_FEATURE_LEVEL* featureLevels, UINT levelCount,
                                      UINT sdkVersion, const DXGI_SWAP_CHAIN_DESC* swapChainDesc,
                                      IDXGISwapChain** swapChain, ID3D11Device** device,
                                      D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context);
