// Inside the Direct3D 9 layer: the device, which owns the GL context, the back buffer, the state
// of the fixed-function pipeline and the bindings, and turns draws into GL draws.
#pragma once

#include <unordered_map>

#include "platform/d3d9/d3d9_internal.h"
#include "platform/gl_draw_pacer.h"

namespace platform::d3d9 {

class DeviceImpl : public Counted<IDirect3DDevice9> {
public:
    DeviceImpl(Direct3DImpl* d3d, HWND window, DWORD behaviour);
    ~DeviceImpl() override;
    // Makes the GL context and the back buffer; false when the window cannot carry them.
    HRESULT initialise(D3DPRESENT_PARAMETERS& parameters);

    // ---- the interface ----
    HRESULT TestCooperativeLevel() override;
    UINT GetAvailableTextureMem() override;
    HRESULT GetDirect3D(IDirect3D9** d3d) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow, const void* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* shared) override;
    HRESULT CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DVolumeTexture9** texture, HANDLE* shared) override;
    HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, HANDLE* shared) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               HANDLE* shared) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                              HANDLE* shared) override;
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD quality,
                               BOOL lockable, IDirect3DSurface9** surface, HANDLE* shared) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      DWORD quality, BOOL discard, IDirect3DSurface9** surface, HANDLE* shared) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest, const RECT* destRect,
                        D3DTEXTUREFILTERTYPE filter) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) override;
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
    HRESULT SetClipPlane(DWORD index, const float* plane) override;
    HRESULT GetClipPlane(DWORD index, float* plane) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minIndex, UINT numVertices,
                                 UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT primitiveCount,
                                   const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                   UINT stride) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** decl) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** decl) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT GetFVF(DWORD* fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT GetVertexShader(IDirect3DVertexShader9** shader) override;
    HRESULT SetVertexShaderConstantF(UINT start, const float* data, UINT count) override;
    HRESULT GetVertexShaderConstantF(UINT start, float* data, UINT count) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) override;
    HRESULT SetStreamSourceFreq(UINT stream, UINT setting) override;
    HRESULT GetStreamSourceFreq(UINT stream, UINT* setting) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT GetIndices(IDirect3DIndexBuffer9** buffer) override;
    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override;
    HRESULT SetPixelShaderConstantF(UINT start, const float* data, UINT count) override;
    HRESULT GetPixelShaderConstantF(UINT start, float* data, UINT count) override;
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) override;

    // ---- for the layer's own objects ----
    void makeCurrent();
    void addResource(ResourceLink* resource) { resources_.insert(resource); }
    void removeResource(ResourceLink* resource) { resources_.erase(resource); }
    // A surface's GL storage is going: drop the framebuffers that use it.
    void forgetSurface(const SurfaceImpl* surface);
    void forgetPixelShader(const PixelShaderImpl* shader);
    // An effect pass's own program: draws use it in place of the fixed-function program (the
    // effect uploads its uniforms; the device only its viewport as "uViewport"); 0 = none.
    void setEffectProgram(GLuint program) { effectProgram_ = program; }
    GLuint effectProgram() const { return effectProgram_; }
    // The program in use, set only when it changes.
    void useProgram(GLuint program);
    // A program is going: forget what was looked up in it (its name may come back).
    void forgetProgram(GLuint program);
    // Binds a texture on unit 0 for a transfer; the draws' bindings are made again where needed.
    void bindForUpload(GLenum target, GLuint texture);
    void simulateLoss();
    const AdapterInfo& adapter() const { return d3d_->adapter(); }
    // Reads a surface of the device into bytes of the destination's format (rows from the top).
    bool readSurface(SurfaceImpl* surface, const FormatInfo& as, BYTE* out, UINT pitch);

private:
    // Draws of `count` vertices or indices done: flushes the pass so far now and then.
    void paceDraw(std::uint64_t count) {
        if (pacer_.drawn(count)) glFlush();
    }

    GlDrawPacer pacer_;
    struct Stream {
        VertexBufferImpl* buffer = nullptr;
        UINT offset = 0;
        UINT stride = 0;
        UINT frequency = 1;
    };
    struct Program {
        GLuint program = 0;
        std::map<std::string, GLint> uniforms;
        // The same locations by the address of a name that lives as long as the program: the
        // fixed-function uniforms, looked up at every draw whose state changed.
        std::unordered_map<const char*, GLint> lasting;
        std::uint64_t version = ~0ull;            // the state version last uploaded
        std::uint64_t transformVersion = ~0ull;   // the transform version last uploaded
        int signature = -1;              // the vertex layout last uploaded
        bool specialised = false;        // made for one state: its integer states are constants
        GLint uniform(const char* name);
        GLint lastingUniform(const char* name);
    };
    // What the current vertex layout carries, as the fixed-function program needs it.
    struct Layout {
        bool preTransformed = false, normal = false, colour0 = false, colour1 = false, pointSize = false;
        std::array<int, 8> texDims{};
        int signature() const;
    };

    HRESULT applyParameters(D3DPRESENT_PARAMETERS& parameters);
    void setDefaultStates();
    void holdSurface(SurfaceImpl* surface);
    void dropSurface(SurfaceImpl* surface);
    void changed() { ++stateVersion_; }
    void transformsChanged() { ++transformVersion_; }
    void releaseBindings();
    bool makeBackBuffer();
    GLuint framebufferFor(SurfaceImpl* colour, SurfaceImpl* depth);
    void bindRenderTarget();
    // A clear waits until its surface is next drawn to, sampled, read or copied: a surface that is
    // cleared again before any of these (as the passes of a frame do) is cleared once.
    struct PendingClear {
        GLbitfield mask = 0;
        std::array<float, 4> colour{};
        float depth = 1.0f;
        GLint stencil = 0;
        std::vector<std::array<GLint, 4>> rects;   // x, y, width, height, rows from the top
    };
    void pendClear(SurfaceImpl* surface, PendingClear clear);
    void flushClear(SurfaceImpl* surface);
    void flushClearsForDraw();
    void flushAllClears();
    bool resolvedFramebuffer(SurfaceImpl* surface, GLuint& fbo);
    // The single-sampled copy a multisampled surface is read through, kept from frame to frame:
    // made afresh at every Present it cost an allocation of the whole screen each frame.
    GLuint resolveTarget(const SurfaceImpl& surface);
    void releaseResolveTarget();
    Program* programFor(PixelShaderImpl* shader);
    // The state is the one the simple 2D program draws exactly as the full one.
    bool simpleStateApplies(const Layout& layout) const;
    bool buildProgram(Program& program, GLuint fragment, GLuint vertex = 0);
    // The fixed-function states of a draw in this layout, as the program's integer uniforms.
    FixedState fixedStateOf(const Layout& layout) const;
    // The program compiled for this state, made at its first draw; the full one when that fails.
    Program* fixedProgramFor(const Layout& layout);
    GLuint cachedShader(std::map<std::string, GLuint>& cache, GLenum kind, const std::string& source);
    // Applies every state and binding for a draw; false when nothing can be drawn.
    bool prepareDraw(bool userVertices, UINT userStride);
    void uploadUniforms(Program& program, const Layout& layout);
    void applyRasterStates();
    void applySamplers();
    // What the device last gave GL, so that a draw sends only what differs: each call costs a
    // software driver a lookup under its lock, and the current value of an attribute without an
    // array makes it rebuild its vertex layout at every draw.
    struct AttributeBinding {
        bool pointerKnown = false;
        GLuint buffer = 0;
        BYTE type = 0;
        GLsizei stride = 0;
        size_t offset = 0;
        int enabled = -1;          // -1 unknown
        GLuint divisor = ~0u;      // ~0 unknown
        bool defaulted = false;    // holds the value an absent element reads, since no array fed it
    };
    struct UnitBinding {
        GLuint flat = ~0u, volume = ~0u, cube = ~0u, sampler = ~0u;   // ~0 unknown
    };
    // The GL units of the samplers' flat and volume textures are the samplers' own; the cube maps
    // of stages 0 to 3 come after them.
    static constexpr GLuint kCubeUnits = D3DSAMPLER_COUNT;
    void forgetBindings();
    void bindAttribute(int location, GLuint buffer, BYTE type, GLsizei stride, size_t offset, GLuint divisor);
    void defaultAttribute(int location);
    void activeUnit(GLuint unit);
    static GLenum primitiveMode(D3DPRIMITIVETYPE type);
    static UINT vertexCountOf(D3DPRIMITIVETYPE type, UINT primitives);

    Direct3DImpl* d3d_;
    HWND window_;
    DWORD behaviour_;
    HGLRC context_ = nullptr;
    D3DPRESENT_PARAMETERS parameters_{};
    enum class Loss { None, Lost, NotReset } loss_ = Loss::None;
    bool inScene_ = false;

    std::unique_ptr<SurfaceImpl> backBuffer_;
    std::unique_ptr<SurfaceImpl> autoDepth_;
    SurfaceImpl* renderTarget_ = nullptr;   // referenced
    SurfaceImpl* depthStencil_ = nullptr;   // referenced
    std::map<std::pair<const SurfaceImpl*, const SurfaceImpl*>, GLuint> framebuffers_;
    std::map<SurfaceImpl*, PendingClear> pendingClears_;
    std::set<ResourceLink*> resources_;

    std::array<DWORD, D3DRS_STATE_COUNT> renderStates_{};
    std::array<std::array<DWORD, D3DTSS_STATE_COUNT>, D3DTEXTURE_STAGES> stageStates_{};
    std::array<std::array<DWORD, D3DSAMP_STATE_COUNT>, D3DSAMPLER_COUNT> samplerStates_{};
    std::array<bool, D3DSAMPLER_COUNT> samplerDirty_{};
    D3DMATRIX world_{}, view_{}, projection_{};
    std::array<D3DMATRIX, D3DTEXTURE_STAGES> textureMatrices_{};
    D3DVIEWPORT9 viewport_{};
    D3DMATERIAL9 material_{};
    std::map<DWORD, D3DLIGHT9> lights_;
    std::vector<DWORD> enabledLights_;   // in the order they were enabled
    std::array<std::array<float, 4>, D3DMAXUSERCLIPPLANES> clipPlanes_{};

    std::array<IDirect3DBaseTexture9*, D3DSAMPLER_COUNT> textures_{};   // referenced
    std::array<Stream, 4> streams_{};
    IndexBufferImpl* indices_ = nullptr;                 // referenced
    VertexDeclarationImpl* declaration_ = nullptr;       // referenced
    DWORD fvf_ = 0;
    PixelShaderImpl* pixelShader_ = nullptr;             // referenced
    std::vector<float> pixelConstants_;
    std::vector<float> vertexConstants_;

    GLuint vao_ = 0;
    GLuint userVertexBuffer_ = 0;
    GLuint userIndexBuffer_ = 0;
    std::array<GLuint, D3DSAMPLER_COUNT> samplers_{};
    Program fixedProgram_;
    Program simpleProgram_;
    std::map<const PixelShaderImpl*, Program> shaderPrograms_;
    std::map<FixedState, Program> fixedPrograms_;
    std::map<std::string, GLuint> fixedVertexShaders_, fixedFragmentShaders_;
    // The last choice of fixedProgramFor, good while the state and the layout stay.
    Program* fixedChoice_ = nullptr;
    std::uint64_t fixedChoiceVersion_ = 0;
    int fixedChoiceSignature_ = -1;
    GLuint fixedVertexShader_ = 0;
    GLuint effectProgram_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveRenderbuffer_ = 0;
    UINT resolveWidth_ = 0, resolveHeight_ = 0;
    GLenum resolveFormat_ = 0;
    std::uint64_t stateVersion_ = 1;
    std::uint64_t transformVersion_ = 1;
    bool instancing_ = false;
    UINT vertexLimit_ = 0;   // vertices the bound buffers hold for the current layout
    Layout layout_;
    std::array<AttributeBinding, 16> attributes_{};
    std::array<UnitBinding, kCubeUnits + 4> units_{};
    GLint activeUnit_ = -1;
    GLuint currentProgram_ = ~0u;
    std::uint64_t deletionsSeen_ = 0;
    std::unordered_map<GLuint, GLint> viewportUniforms_;   // "uViewport" of the effect programs
    std::vector<D3DVERTEXELEMENT9> fvfElements_;
    DWORD fvfElementsOf_ = ~0u;
};

}  // namespace platform::d3d9

namespace platform::d3d9 {

template <class Interface>
HRESULT ResourceBase<Interface>::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}

}  // namespace platform::d3d9
