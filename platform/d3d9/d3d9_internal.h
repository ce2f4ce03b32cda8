// Inside the Direct3D 9 layer: the format table, the implementation classes of the interfaces and
// the device with its OpenGL state. Only the layer's own sources include this.
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/win32/gl.h"

namespace platform::d3d9 {

// ---- formats ----
enum class FormatKind { Colour, Depth, DepthStencil };

struct FormatInfo {
    D3DFORMAT format;
    UINT bytes;            // per texel, or per 4x4 block when compressed
    bool compressed;
    FormatKind kind;
    GLenum internalFormat;
    GLenum uploadFormat;   // the GL format and type whose bytes are exactly the Direct3D layout
    GLenum uploadType;
    std::array<GLint, 4> swizzle;
    bool texture;          // may be a texture
    bool renderTarget;     // may be a render target
};

const FormatInfo* findFormat(D3DFORMAT format);
UINT rowPitch(const FormatInfo& info, UINT width);
UINT rowCount(const FormatInfo& info, UINT height);   // rows of texels or of blocks
// DXT1 to DXT5 blocks to R, G, B, A bytes.
void decodeCompressed(const FormatInfo& info, const BYTE* blocks, UINT width, UINT height, std::vector<BYTE>& rgba);

class DeviceImpl;

// The common part of every resource: the reference count and the device link. The device keeps
// a list of its live resources so that it can free their GL objects when it goes first.
class ResourceLink {
public:
    ResourceLink(DeviceImpl* device, D3DPOOL pool, bool counts);
    virtual ~ResourceLink();
    // The device is going: free GL objects, forget the device.
    virtual void detachDevice() = 0;
    D3DPOOL pool() const { return pool_; }
    bool countsForReset() const { return counts_; }
    DeviceImpl* device() const { return device_; }

protected:
    DeviceImpl* device_;
    D3DPOOL pool_;
    bool counts_;   // a default-pool resource that must be released before a Reset after loss
};

template <class Interface>
using Counted = com::Counted<Interface>;

template <class Interface>
class ResourceBase : public Counted<Interface>, public ResourceLink {
public:
    ResourceBase(DeviceImpl* device, D3DPOOL pool, bool counts) : ResourceLink(device, pool, counts) {}
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    DWORD SetPriority(DWORD priority) override {
        DWORD old = priority_;
        priority_ = priority;
        return old;
    }
    DWORD GetPriority() override { return priority_; }
    void PreLoad() override {}

private:
    DWORD priority_ = 0;
};

// ---- textures ----
struct TextureLevel {
    UINT width = 0, height = 0, depth = 1;
    std::vector<BYTE> bytes;   // the CPU copy in the Direct3D layout, when the pool keeps one
    bool zero = false;         // an on-demand level whose texture holds only zero bytes
    bool locked = false;
    bool readOnlyLock = false;
};

class SurfaceImpl;

// Storage shared by plain, cube and volume textures: levels per face, a GL texture when the pool
// puts the texture on the device, a CPU copy when it can be locked. A lockable colour texture on
// the device keeps its CPU copy only while a level is locked: the GL texture holds the same bytes
// (its upload format is the Direct3D layout), so a lock reads them back and an unlock lets them
// go, and a picture is held once instead of twice. Compressed levels keep their blocks, which the
// texture holds decoded.
class TextureStorage {
public:
    TextureStorage(DeviceImpl* device, const FormatInfo& info, D3DPOOL pool, DWORD usage, GLenum target, UINT width,
                   UINT height, UINT depth, UINT levels);
    ~TextureStorage();
    bool valid() const { return valid_; }
    void releaseGL();
    UINT levelCount() const { return levelCount_; }
    UINT faceCount() const { return target_ == GL_TEXTURE_CUBE_MAP ? 6 : 1; }
    TextureLevel& level(UINT face, UINT level) { return levels_[face * levelCount_ + level]; }
    HRESULT lock(UINT face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT lockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags);
    HRESULT unlock(UINT face, UINT level);
    void describe(UINT level, D3DSURFACE_DESC* desc) const;
    void upload(UINT face, UINT level);
    GLuint gl() const { return gl_; }
    GLenum target() const { return target_; }
    GLenum faceTarget(UINT face) const {
        return target_ == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target_;
    }
    const FormatInfo& info() const { return *info_; }
    D3DPOOL pool() const { return pool_; }
    DWORD usage() const { return usage_; }
    bool hasCpu() const { return hasCpu_; }
    bool hasGpu() const { return gl_ != 0; }
    // The CPU copy lives only while a level is locked.
    bool cpuOnDemand() const { return cpuOnDemand_; }
    // Bytes the CPU copies hold now, over every face and level.
    size_t cpuBytes() const;
    void detach() { releaseGL(); device_ = nullptr; }

private:
    DeviceImpl* device_;
    const FormatInfo* info_;
    D3DPOOL pool_;
    DWORD usage_;
    GLenum target_;
    UINT levelCount_ = 1;
    std::vector<TextureLevel> levels_;
    GLuint gl_ = 0;
    std::size_t glBytes_ = 0;   // counted in deviceStorageBytes while gl_ lives
    bool hasCpu_ = false;
    bool cpuOnDemand_ = false;
    bool valid_ = false;

    // Gives an on-demand level its CPU copy again: zeros while it is known to be empty, else the
    // texture's bytes.
    void fetch(UINT face, UINT level);
    void drop(TextureLevel& lv);
};

// What the plain, cube and volume textures share: their storage, their level of detail and how
// they let go of the device.
template <class Interface>
class TextureResource : public ResourceBase<Interface> {
public:
    TextureResource(DeviceImpl* device, const FormatInfo& info, D3DPOOL pool, DWORD usage, GLenum target, UINT width,
                    UINT height, UINT depth, UINT levels);
    bool valid() const { return storage_.valid(); }
    void detachDevice() override;
    DWORD SetLOD(DWORD lod) override;
    DWORD GetLOD() override { return lod_; }
    DWORD GetLevelCount() override { return storage_.levelCount(); }
    TextureStorage& storage() { return storage_; }

protected:
    TextureStorage storage_;
    DWORD lod_ = 0;
};

// The face and level surfaces of a texture share its reference count.
class TextureImpl : public TextureResource<IDirect3DTexture9> {
public:
    TextureImpl(DeviceImpl* device, const FormatInfo& info, UINT width, UINT height, UINT levels, DWORD usage,
                D3DPOOL pool);
    ~TextureImpl() override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

private:
    std::vector<std::unique_ptr<SurfaceImpl>> surfaces_;
};

class CubeTextureImpl : public TextureResource<IDirect3DCubeTexture9> {
public:
    CubeTextureImpl(DeviceImpl* device, const FormatInfo& info, UINT edge, UINT levels, DWORD usage, D3DPOOL pool);
    ~CubeTextureImpl() override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) override;

private:
    std::vector<std::unique_ptr<SurfaceImpl>> surfaces_;
};

class VolumeTextureImpl : public TextureResource<IDirect3DVolumeTexture9> {
public:
    VolumeTextureImpl(DeviceImpl* device, const FormatInfo& info, UINT width, UINT height, UINT depth, UINT levels,
                      DWORD usage, D3DPOOL pool);
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VOLUMETEXTURE; }
    HRESULT GetLevelDesc(UINT level, D3DVOLUME_DESC* desc) override;
    HRESULT LockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags) override;
    HRESULT UnlockBox(UINT level) override;
};

// The texture storage behind a base-texture pointer, or null.
TextureStorage* storageOf(IDirect3DBaseTexture9* texture);

// ---- surfaces ----
// A surface is a level of a texture, a renderbuffer of its own (render target or depth-stencil
// surface) or one of the device's own (back buffer, automatic depth-stencil buffer).
class SurfaceImpl : public IDirect3DSurface9, public ResourceLink {
public:
    // A level of a texture; references go to the texture.
    SurfaceImpl(DeviceImpl* device, IUnknown* owner, TextureStorage* storage, UINT face, UINT level);
    // A renderbuffer surface; owner null = counted on its own, else references go to the owner.
    SurfaceImpl(DeviceImpl* device, IUnknown* owner, D3DFORMAT format, const FormatInfo& info, UINT width, UINT height,
                D3DMULTISAMPLE_TYPE samples, DWORD usage, bool counts);
    ~SurfaceImpl() override;

    HRESULT QueryInterface(REFIID, void** object) override { return com::noInterface(object); }
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    DWORD SetPriority(DWORD) override { return 0; }
    DWORD GetPriority() override { return 0; }
    void PreLoad() override {}
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;
    void detachDevice() override;

    // Renderbuffer storage (re)made at this size; used for the device's own surfaces at Reset.
    bool allocate(D3DFORMAT format, UINT width, UINT height, D3DMULTISAMPLE_TYPE samples);
    void attach(GLenum attachment) const;
    bool onDevice() const { return storage_ ? storage_->hasGpu() : renderbuffer_ != 0; }
    bool isTextureLevel() const { return storage_ != nullptr; }
    bool ownedBy(const void* owner) const { return owner_ == owner; }
    TextureStorage* storage() const { return storage_; }
    UINT level() const { return level_; }
    UINT face() const { return face_; }
    UINT width() const { return width_; }
    UINT height() const { return height_; }
    D3DFORMAT format() const { return format_; }
    const FormatInfo& info() const { return *info_; }
    D3DMULTISAMPLE_TYPE samples() const { return samples_; }
    DWORD usage() const { return usage_; }

private:
    IUnknown* owner_;
    ULONG refs_ = 1;
    TextureStorage* storage_ = nullptr;
    UINT face_ = 0, level_ = 0;
    GLuint renderbuffer_ = 0;
    std::size_t glBytes_ = 0;   // counted in deviceStorageBytes while renderbuffer_ lives
    D3DFORMAT format_ = D3DFMT_UNKNOWN;
    const FormatInfo* info_ = nullptr;
    UINT width_ = 0, height_ = 0;
    D3DMULTISAMPLE_TYPE samples_ = D3DMULTISAMPLE_NONE;
    DWORD usage_ = 0;
};

// ---- buffers ----
// Counts the GL buffers and textures the layer has deleted: a device that keeps what it last bound
// forgets it when this moves, since GL unbinds a deleted object and may hand its name out again.
std::uint64_t& glDeletions();

class BufferStorage {
public:
    BufferStorage(UINT size, D3DPOOL pool);
    ~BufferStorage();
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT unlock();
    void releaseGL();
    GLuint gl();   // uploads pending bytes first
    UINT size() const { return static_cast<UINT>(bytes_.size()); }
    const BYTE* bytes() const { return bytes_.data(); }
    // The lowest and highest of count indices from the start (16 or 32 bits each), which the caller
    // has checked lie within the bytes. Kept until the bytes are next locked for writing: a draw
    // of the same mesh reads the same indices frame after frame.
    std::pair<std::int64_t, std::int64_t> indexBounds(UINT start, UINT count, bool wide);

private:
    std::vector<BYTE> bytes_;
    std::unordered_map<std::uint64_t, std::pair<std::int64_t, std::int64_t>> bounds_;
    GLuint gl_ = 0;
    bool dirty_ = true;
    bool locked_ = false;
    bool readOnly_ = false;
    UINT dirtyBegin_ = 0, dirtyEnd_ = 0;
    D3DPOOL pool_;
};

// What the vertex and the index buffer share: their bytes, their usage and the lock path.
// Default-pool buffers count for a reset.
template <class Interface>
class BufferResource : public ResourceBase<Interface> {
public:
    BufferResource(DeviceImpl* device, UINT size, DWORD usage, D3DPOOL pool);
    void detachDevice() override;
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    BufferStorage& storage() { return storage_; }

protected:
    BufferStorage storage_;
    DWORD usage_;
};

class VertexBufferImpl : public BufferResource<IDirect3DVertexBuffer9> {
public:
    VertexBufferImpl(DeviceImpl* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool);
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

private:
    DWORD fvf_;
};

class IndexBufferImpl : public BufferResource<IDirect3DIndexBuffer9> {
public:
    IndexBufferImpl(DeviceImpl* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
    D3DFORMAT format() const { return format_; }

private:
    D3DFORMAT format_;
};

// ---- declarations, shaders, queries ----
class VertexDeclarationImpl : public Counted<IDirect3DVertexDeclaration9>, public ResourceLink {
public:
    VertexDeclarationImpl(DeviceImpl* device, std::vector<D3DVERTEXELEMENT9> elements);
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;
    void detachDevice() override { device_ = nullptr; }
    const std::vector<D3DVERTEXELEMENT9>& elements() const { return elements_; }   // without the end marker

private:
    std::vector<D3DVERTEXELEMENT9> elements_;
};

// The elements of a flexible vertex format (all in stream 0); empty for a code without a position.
std::vector<D3DVERTEXELEMENT9> elementsOfFVF(DWORD fvf);
// Bytes per vertex of a flexible vertex format.
UINT strideOfFVF(DWORD fvf);
UINT sizeOfDeclType(BYTE type);

class PixelShaderImpl : public Counted<IDirect3DPixelShader9>, public ResourceLink {
public:
    PixelShaderImpl(DeviceImpl* device, std::string source, GLuint fragment);
    ~PixelShaderImpl() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetFunction(void* data, UINT* size) override;
    void detachDevice() override;
    GLuint fragment() const { return fragment_; }

private:
    std::string source_;
    GLuint fragment_;
};

class QueryImpl : public Counted<IDirect3DQuery9>, public ResourceLink {
public:
    QueryImpl(DeviceImpl* device, D3DQUERYTYPE type) : ResourceLink(device, D3DPOOL_DEFAULT, false), type_(type) {}
    void detachDevice() override { device_ = nullptr; }
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DQUERYTYPE GetType() override { return type_; }
    DWORD GetDataSize() override { return type_ == D3DQUERYTYPE_EVENT ? sizeof(BOOL) : sizeof(DWORD); }
    HRESULT Issue(DWORD flags) override;
    HRESULT GetData(void* data, DWORD size, DWORD flags) override;

private:
    D3DQUERYTYPE type_;
    bool issued_ = false;
};

// ---- what the adapter offers, read once from a GL context ----
struct AdapterInfo {
    std::string renderer, vendor, version;
    DWORD vendorId = 0;
    int maxTextureSize = 2048;
    int maxCubeSize = 2048;
    int max3DSize = 256;
    float maxAnisotropy = 1.0f;
    bool anisotropic = false;
    std::vector<int> sampleCounts;   // multisample counts the colour buffers accept
    int desktopWidth = 1024, desktopHeight = 768, desktopRefresh = 60;
};

// Probes the adapter (once; later calls answer from memory). False without a display.
bool probeAdapter(AdapterInfo& info);
void fillCaps(const AdapterInfo& adapter, D3DCAPS9& caps);
bool formatSupported(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format);
bool sampleCountSupported(const AdapterInfo& adapter, D3DMULTISAMPLE_TYPE type);

class Direct3DImpl : public Counted<IDirect3D9> {
public:
    explicit Direct3DImpl(AdapterInfo adapter) : adapter_(std::move(adapter)) {}
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;
    const AdapterInfo& adapter() const { return adapter_; }

private:
    AdapterInfo adapter_;
};

// ---- the fixed-function program ----
// Builds the one program that realises the fixed-function states, and one per pixel shader.
GLuint compileShader(GLenum kind, const std::string& source, std::string* log);
const std::string& fixedVertexSource();
const std::string& fixedFragmentSource();
// The integer states that steer the fixed-function program's branches. A program compiled with
// them as constants does only the work its state asks for: the full program pays on a software
// rasteriser for every stage, light and texture of every pixel and vertex.
struct FixedState {
    // Vertex side.
    int preTransformed = 0, hasNormal = 0, hasColor0 = 0, hasColor1 = 0, hasPointSize = 0;
    int lighting = 0, colorVertex = 0, normalize = 0, localViewer = 0, vertexSpecular = 0;
    int diffuseSource = 0, specularSource = 0, ambientSource = 0, emissiveSource = 0;
    int lightCount = 0;
    std::array<int, 8> lightType{};
    int fogEnable = 0, fogVertexMode = 0, fogTableMode = 0, rangeFog = 0, pointScaleEnable = 0;
    std::array<int, 8> texIndex{}, texGen{}, texCount{}, texDims{};
    // Pixel side.
    std::array<int, 8> texKind{}, projectDivide{}, colorOp{}, alphaOp{}, resultArg{};
    std::array<int, 24> colorArg{}, alphaArg{};
    int specular = 0, alphaTest = 0, alphaFunc = 0;
    auto operator<=>(const FixedState&) const = default;
    // Drops what the program cannot read in this state (stages after the first disabled one,
    // lights of an unlit draw, fog modes without fog), so that equal work shares one program.
    void normalise();
};
// The two sources with the state's values as constants in place of their uniforms.
std::string fixedVertexSource(const FixedState& state);
std::string fixedFragmentSource(const FixedState& state);
// The fragment program of the commonest 2D state: the diffuse colour times the stage-0 texture
// (white without one), no second stage, no specular, fog or alpha test. The device draws with it
// whenever that is the state, because the whole fixed-function program costs much more per pixel
// on a software rasteriser.
const std::string& simpleFragmentSource();
// Its vertex program: positions, the diffuse colour and the stage-0 coordinates, without lighting,
// fog, texture generation or transforms, clip planes or point scaling.
const std::string& simpleVertexSource();
std::string pixelShaderSource(const std::string& body);

}  // namespace platform::d3d9
