// The Direct3D 9 device over one GL context of its window: creation, the back buffer and the
// framebuffers behind render targets, Clear, Present, Reset and device loss, StretchRect and
// read-back, states, bindings and resource creation. Drawing lives in d3d9_draw.cpp.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/d3d9_device.h"
#include "platform/gl_window_context.h"
#include "platform/win32/window_internal.h"

namespace platform::d3d9 {

namespace {

constexpr UINT kTextureMemory = 512u * 1024u * 1024u;   // reported video memory: any stable value
// Counts of constant registers, not floats: a register holds four floats, so the pixel store has
// 224 * 4 = 896 floats and the vertex store 256 * 4 = 1024. The constant setters and getters check
// start + count against these numbers before they index the stores.
constexpr UINT kPixelConstants = 224;
constexpr UINT kVertexConstants = 256;

D3DMATRIX identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Direct3D passes float-valued render states through a DWORD, so the value's bits are copied
// unchanged: 1.0f is stored as 0x3F800000, not as 1. memcpy does this without breaking the
// aliasing rules, as a pointer cast would.
DWORD floatBits(float f) {
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

// Puts a counted reference into a binding slot. The new value is counted before the old one is
// released, so binding the same object again survives even when the slot held its last reference.
// A null value just empties the slot, and an empty slot has nothing to release.
template <class T>
void hold(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}

// Render states that the fixed-function program reads as uniforms.
bool feedsProgram(D3DRENDERSTATETYPE state) {
    // SetRenderState calls changed() only for the states listed here. A state that the program
    // starts to read as a uniform must be added too, or a new value for it would be stored without
    // the program being told.
    switch (state) {
        case D3DRS_LIGHTING: case D3DRS_AMBIENT: case D3DRS_COLORVERTEX: case D3DRS_LOCALVIEWER:
        case D3DRS_NORMALIZENORMALS: case D3DRS_SPECULARENABLE: case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_SPECULARMATERIALSOURCE: case D3DRS_AMBIENTMATERIALSOURCE: case D3DRS_EMISSIVEMATERIALSOURCE:
        case D3DRS_FOGENABLE: case D3DRS_FOGCOLOR: case D3DRS_FOGTABLEMODE: case D3DRS_FOGSTART: case D3DRS_FOGEND:
        case D3DRS_FOGDENSITY: case D3DRS_FOGVERTEXMODE: case D3DRS_RANGEFOGENABLE: case D3DRS_TEXTUREFACTOR:
        case D3DRS_ALPHATESTENABLE: case D3DRS_ALPHAFUNC: case D3DRS_ALPHAREF: case D3DRS_POINTSIZE:
        case D3DRS_POINTSIZE_MIN: case D3DRS_POINTSIZE_MAX: case D3DRS_POINTSCALEENABLE: case D3DRS_POINTSCALE_A:
        case D3DRS_POINTSCALE_B: case D3DRS_POINTSCALE_C: return true;
        default: return false;
    }
}

// 0 none (or not on the device), 1 plain, 2 cube, 3 volume.
int textureKind(IDirect3DBaseTexture9* texture) {
    TextureStorage* storage = storageOf(texture);
    // A texture whose storage has no GL object counts as nothing bound. SetTexture compares these
    // numbers before and after a change, so replacing one plain texture by another (1 and 1) is no
    // change of kind, while going from plain to cube (1 to 2) is.
    if (!storage || !storage->hasGpu()) return 0;
    return storage->target() == GL_TEXTURE_2D ? 1 : storage->target() == GL_TEXTURE_CUBE_MAP ? 2 : 3;
}

// A combined format has to be attached at the point that serves both depth and stencil, or its
// stencil part would be missing from the framebuffer. A format of depth alone goes to the depth
// point only.
GLenum depthAttachment(const SurfaceImpl& surface) {
    return surface.info().kind == FormatKind::DepthStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

}  // namespace

// The cast is unchecked: the pointer must come from this layer. Null is ignored.
void simulateDeviceLoss(IDirect3DDevice9* device) {
    if (device) static_cast<DeviceImpl*>(device)->simulateLoss();
}

// ---------------------------------------------------------------- life

DeviceImpl::DeviceImpl(Direct3DImpl* d3d, HWND window, DWORD behaviour) : d3d_(d3d), window_(window), behaviour_(behaviour) {
    // The device keeps its parent Direct3D object alive with this reference, and gives it back as
    // the last act of the destructor. GetDirect3D and GetDisplayMode rely on it.
    d3d_->AddRef();
    pixelConstants_.assign(kPixelConstants * 4, 0.0f);
    vertexConstants_.assign(kVertexConstants * 4, 0.0f);
}

// Teardown runs in a fixed order. Bindings go first, because that also carries out pending clears,
// which may still create framebuffers; then the cached GL objects, then the resources, and the
// context last, since deleting GL objects needs it current. It also cleans up after an initialise
// that stopped half-way: without a context the GL part is skipped, and zero names are either
// tested for or ignored by GL.
DeviceImpl::~DeviceImpl() {
    if (context_) {
        makeCurrent();
        releaseBindings();
        if (renderTarget_) dropSurface(renderTarget_);
        if (depthStencil_) dropSurface(depthStencil_);
        renderTarget_ = depthStencil_ = nullptr;
        for (auto& [key, fbo] : framebuffers_) glDeleteFramebuffers(1, &fbo);
        framebuffers_.clear();
        releaseResolveTarget();
        for (auto& [shader, program] : shaderPrograms_) glDeleteProgram(program.program);
        shaderPrograms_.clear();
        for (auto& [state, program] : fixedPrograms_)
            if (program.program) glDeleteProgram(program.program);
        fixedPrograms_.clear();
        fixedChoice_ = nullptr;
        for (auto* cache : {&fixedVertexShaders_, &fixedFragmentShaders_}) {
            for (auto& [source, shader] : *cache)
                if (shader) glDeleteShader(shader);
            cache->clear();
        }
        if (fixedProgram_.program) glDeleteProgram(fixedProgram_.program);
        if (simpleProgram_.program) glDeleteProgram(simpleProgram_.program);
        if (fixedVertexShader_) glDeleteShader(fixedVertexShader_);
        glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
        glDeleteBuffers(1, &userVertexBuffer_);
        glDeleteBuffers(1, &userIndexBuffer_);
        glDeleteVertexArrays(1, &vao_);
    }
    // Resources the caller still holds lose their GL objects now; releasing them later is safe.
    std::vector<ResourceLink*> left(resources_.begin(), resources_.end());
    // The loop runs over a copy, so a detach that alters resources_ cannot invalidate the
    // iteration. It happens while the context still exists, because the resources give up their GL
    // objects here.
    for (ResourceLink* resource : left) resource->detachDevice();
    resources_.clear();
    backBuffer_.reset();
    autoDepth_.reset();
    if (context_) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context_);
    }
    d3d_->Release();
}

// To be called before GL work, since the caller may have made another context current in between.
// It costs little when ours is already current. If the window has no drawing surface any more, the
// current context stays as it was.
void DeviceImpl::makeCurrent() {
    if (!context_ || wglGetCurrentContext() == context_) return;
    // The window's drawing surface goes with the window: ask for it each time.
    if (HDC dc = GetDC(window_)) wglMakeCurrent(dc, context_);
}

// Builds what the device needs once in its life, then hands over to applyParameters for what
// depends on the presentation parameters. A failure simply returns: the destructor frees what was
// made up to that point. The full fixed-function program is required, the simple one is optional.
HRESULT DeviceImpl::initialise(D3DPRESENT_PARAMETERS& parameters) {
    if (!GetDC(window_)) return D3DERR_INVALIDCALL;
    context_ = makeWindowGLContext(window_);
    if (!context_) return D3DERR_NOTAVAILABLE;

    // Core-profile GL refuses to draw with no vertex array bound, so one is created and bound
    // before the buffers and programs are made.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &userVertexBuffer_);
    glGenBuffers(1, &userIndexBuffer_);
    glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    std::string log;
    fixedVertexShader_ = compileShader(GL_VERTEX_SHADER, fixedVertexSource(), &log);
    if (!fixedVertexShader_) {
        std::fprintf(stderr, "D3D9 layer: fixed-function vertex program: %s\n", log.c_str());
        return D3DERR_NOTAVAILABLE;
    }
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fixedFragmentSource(), &log);
    if (!fragment) {
        std::fprintf(stderr, "D3D9 layer: fixed-function fragment program: %s\n", log.c_str());
        return D3DERR_NOTAVAILABLE;
    }
    bool linked = buildProgram(fixedProgram_, fragment);
    // The shader object is no longer needed after the link attempt, whether that worked or not. GL
    // keeps an attached shader alive until its program is deleted.
    glDeleteShader(fragment);
    if (!linked) return D3DERR_NOTAVAILABLE;
    // Without the simple program every draw takes the full one.
    GLuint simpleVertex = compileShader(GL_VERTEX_SHADER, simpleVertexSource(), &log);
    // The fragment half is compiled only if the vertex half did, so a failure in either leaves the
    // other to be deleted below and the device still starts.
    GLuint simpleFragment = simpleVertex ? compileShader(GL_FRAGMENT_SHADER, simpleFragmentSource(), &log) : 0;
    if (simpleVertex && simpleFragment) {
        // A program name of 0 marks the simple program as absent. The full program is made current
        // afterwards in either case, so that building the simple one does not decide which program
        // is in use.
        if (!buildProgram(simpleProgram_, simpleFragment, simpleVertex)) simpleProgram_.program = 0;
        useProgram(fixedProgram_.program);
    }
    if (simpleVertex) glDeleteShader(simpleVertex);
    if (simpleFragment) glDeleteShader(simpleFragment);
    return applyParameters(parameters);
}

// Shared by initialise and Reset. It fills in the defaults, checks all formats and sample counts,
// and only then touches the surfaces, so a bad request is refused before anything is reallocated.
// The filled-in values go back through pp: a size of 0 x 0 on an 800 x 600 window returns as 800 x
// 600.
HRESULT DeviceImpl::applyParameters(D3DPRESENT_PARAMETERS& pp) {
    WindowObject* window = platform::detail::liveWindow(window_);
    if (!window) return D3DERR_INVALIDCALL;
    // The floor of 1 keeps a window that reports zero size from asking for an empty back buffer,
    // which could not be allocated.
    if (pp.BackBufferWidth == 0) pp.BackBufferWidth = static_cast<UINT>(std::max(1, window->width));
    if (pp.BackBufferHeight == 0) pp.BackBufferHeight = static_cast<UINT>(std::max(1, window->height));
    if (pp.BackBufferFormat == D3DFMT_UNKNOWN) pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (pp.BackBufferCount == 0) pp.BackBufferCount = 1;
    const FormatInfo* colour = findFormat(pp.BackBufferFormat);
    if (!colour || colour->kind != FormatKind::Colour || !colour->renderTarget) return D3DERR_INVALIDCALL;
    if (pp.MultiSampleType > D3DMULTISAMPLE_16_SAMPLES || !sampleCountSupported(adapter(), pp.MultiSampleType))
        return D3DERR_INVALIDCALL;
    const FormatInfo* depth = nullptr;
    if (pp.EnableAutoDepthStencil) {
        depth = findFormat(pp.AutoDepthStencilFormat);
        // Plain depth formats are accepted as well as combined ones; only a colour format is wrong
        // here.
        if (!depth || depth->kind == FormatKind::Colour) return D3DERR_INVALIDCALL;
    }
    makeCurrent();
    // The bindings are dropped before the surfaces are made again, and set anew only when both
    // allocations have succeeded. If one runs out of memory, both bindings therefore stay null and
    // parameters_ keeps its earlier contents.
    if (renderTarget_) dropSurface(renderTarget_);
    if (depthStencil_) dropSurface(depthStencil_);
    renderTarget_ = depthStencil_ = nullptr;

    // The back buffer object is created once and afterwards only given new storage. A pointer that
    // the caller got from GetBackBuffer therefore still names the back buffer after a Reset. The
    // automatic depth surface below is handled in the same way.
    if (!backBuffer_)
        backBuffer_ = std::make_unique<SurfaceImpl>(this, this, pp.BackBufferFormat, *colour, pp.BackBufferWidth,
                                                    pp.BackBufferHeight, pp.MultiSampleType, D3DUSAGE_RENDERTARGET, false);
    else
        backBuffer_->allocate(pp.BackBufferFormat, pp.BackBufferWidth, pp.BackBufferHeight, pp.MultiSampleType);
    if (!backBuffer_->onDevice()) return D3DERR_OUTOFVIDEOMEMORY;
    if (depth) {
        if (!autoDepth_)
            autoDepth_ = std::make_unique<SurfaceImpl>(this, this, pp.AutoDepthStencilFormat, *depth, pp.BackBufferWidth,
                                                       pp.BackBufferHeight, pp.MultiSampleType, D3DUSAGE_DEPTHSTENCIL,
                                                       false);
        else
            autoDepth_->allocate(pp.AutoDepthStencilFormat, pp.BackBufferWidth, pp.BackBufferHeight, pp.MultiSampleType);
        if (!autoDepth_->onDevice()) return D3DERR_OUTOFVIDEOMEMORY;
    } else if (autoDepth_) {
        autoDepth_->allocate(D3DFMT_UNKNOWN, 0, 0, D3DMULTISAMPLE_NONE);   // keeps the object, frees the buffer
    }
    // The parameters and both bindings must be in place before setDefaultStates, which reads the
    // automatic depth flag for the depth test and the target's size for the viewport.
    // bindRenderTarget needs the bindings as well.
    parameters_ = pp;
    renderTarget_ = backBuffer_.get();
    depthStencil_ = depth ? autoDepth_.get() : nullptr;
    // Only the immediate interval switches off waiting for the display. Every other interval,
    // including those for two or more refreshes, waits for one.
    SDL_GL_SetSwapInterval(pp.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    setDefaultStates();
    bindRenderTarget();
    return D3D_OK;
}

// Gives the device Direct3D 9's initial state, at creation and again at each successful Reset. The
// array is zeroed first, so states not named here start at 0, which also reads as FALSE and as
// 0.0f: alpha blending is off and fog starts at 0.
void DeviceImpl::setDefaultStates() {
    renderStates_.fill(0);
    auto rs = [&](D3DRENDERSTATETYPE state, DWORD value) { renderStates_[state] = value; };
    // The depth test starts enabled only if the device made its own depth surface. A caller that
    // binds one later has to switch the test on.
    rs(D3DRS_ZENABLE, parameters_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE);
    rs(D3DRS_FILLMODE, D3DFILL_SOLID);
    rs(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    rs(D3DRS_ZWRITEENABLE, TRUE);
    rs(D3DRS_LASTPIXEL, TRUE);
    rs(D3DRS_SRCBLEND, D3DBLEND_ONE);
    rs(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    rs(D3DRS_CULLMODE, D3DCULL_CCW);
    rs(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    rs(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_FOGEND, floatBits(1.0f));
    rs(D3DRS_FOGDENSITY, floatBits(1.0f));
    rs(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_STENCILMASK, 0xFFFFFFFF);
    rs(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
    rs(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    rs(D3DRS_CLIPPING, TRUE);
    rs(D3DRS_LIGHTING, TRUE);
    rs(D3DRS_COLORVERTEX, TRUE);
    rs(D3DRS_LOCALVIEWER, TRUE);
    rs(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    rs(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
    rs(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    rs(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    rs(D3DRS_POINTSIZE, floatBits(1.0f));
    rs(D3DRS_POINTSIZE_MIN, floatBits(1.0f));
    rs(D3DRS_POINTSCALE_A, floatBits(1.0f));
    rs(D3DRS_MULTISAMPLEANTIALIAS, TRUE);
    rs(D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF);
    rs(D3DRS_POINTSIZE_MAX, floatBits(64.0f));
    rs(D3DRS_COLORWRITEENABLE, 0xF);
    rs(D3DRS_COLORWRITEENABLE1, 0xF);
    rs(D3DRS_COLORWRITEENABLE2, 0xF);
    rs(D3DRS_COLORWRITEENABLE3, 0xF);
    rs(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    rs(D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_BLENDFACTOR, 0xFFFFFFFF);
    rs(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    rs(D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO);
    rs(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);

    for (DWORD stage = 0; stage < D3DTEXTURE_STAGES; ++stage) {
        auto& s = stageStates_[stage];
        s.fill(0);
        // Stage 0 multiplies the texture colour by the current colour, which at the first stage is
        // the diffuse colour, and takes alpha from the texture alone. The other stages start
        // disabled, so texturing ends after the first until the caller sets a second up.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        s[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        // Each stage starts by reading the texture coordinate set of its own number: stage 2 takes
        // set 2.
        s[D3DTSS_TEXCOORDINDEX] = stage;
        s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    }
    for (DWORD sampler = 0; sampler < D3DSAMPLER_COUNT; ++sampler) {
        auto& s = samplerStates_[sampler];
        s.fill(0);
        s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        s[D3DSAMP_MAXANISOTROPY] = 1;
        // These values are written directly, without SetSamplerState, so the flag must be raised
        // by hand for the sampler objects to be brought up to date.
        samplerDirty_[sampler] = true;
    }
    world_ = view_ = projection_ = identity();
    textureMatrices_.fill(identity());
    material_ = D3DMATERIAL9{};
    lights_.clear();
    enabledLights_.clear();
    for (auto& plane : clipPlanes_) plane.fill(0.0f);
    viewport_ = {0, 0, renderTarget_ ? renderTarget_->width() : parameters_.BackBufferWidth,
                 renderTarget_ ? renderTarget_->height() : parameters_.BackBufferHeight, 0.0f, 1.0f};
    std::fill(pixelConstants_.begin(), pixelConstants_.end(), 0.0f);
    std::fill(vertexConstants_.begin(), vertexConstants_.end(), 0.0f);
    fvf_ = 0;
    changed();
}

// Surfaces that the device owns live in its unique_ptrs and are not counted when bound. Others get
// a reference for as long as they are bound. dropSurface must make the same test, or the counts
// would drift apart.
void DeviceImpl::holdSurface(SurfaceImpl* surface) {
    if (surface && !surface->ownedBy(this)) surface->AddRef();
}

void DeviceImpl::dropSurface(SurfaceImpl* surface) {
    if (surface && !surface->ownedBy(this)) surface->Release();
}

// Empties the bindings and returns to the device's own surfaces, for Reset and for the destructor.
// Pending clears are carried out first, since their entries point at surfaces that the releases
// below may destroy. parameters_ still holds the earlier settings here, so they decide whether the
// automatic depth surface comes back.
void DeviceImpl::releaseBindings() {
    flushAllClears();
    for (auto& texture : textures_) hold<IDirect3DBaseTexture9>(texture, nullptr);
    for (auto& stream : streams_) {
        hold<VertexBufferImpl>(stream.buffer, nullptr);
        stream = Stream{};
    }
    hold<IndexBufferImpl>(indices_, nullptr);
    hold<VertexDeclarationImpl>(declaration_, nullptr);
    hold<PixelShaderImpl>(pixelShader_, nullptr);
    // The members are switched over before the old surfaces are dropped. If a drop destroys its
    // surface, renderTarget_ and depthStencil_ no longer point at it.
    SurfaceImpl* oldTarget = renderTarget_;
    SurfaceImpl* oldDepth = depthStencil_;
    renderTarget_ = backBuffer_.get();
    depthStencil_ = parameters_.EnableAutoDepthStencil ? autoDepth_.get() : nullptr;
    if (oldTarget != renderTarget_) dropSurface(oldTarget);
    if (oldDepth != depthStencil_) dropSurface(oldDepth);
    changed();
}

// The device moves from None to Lost here, to NotReset at the next TestCooperativeLevel, and back
// to None at a successful Reset. No GL object is touched; only the answers of the device change.
void DeviceImpl::simulateLoss() { loss_ = Loss::Lost; }

// ---------------------------------------------------------------- framebuffers

void DeviceImpl::forgetSurface(const SurfaceImpl* surface) {
    // A surface made again or let go keeps nothing of a clear still to come.
    pendingClears_.erase(const_cast<SurfaceImpl*>(surface));
    // The framebuffer cache is keyed by surface addresses, so each entry with this surface as
    // colour or as depth must go. Otherwise a surface later created at the same address, or the
    // same one with new storage, would be given a stale framebuffer. The context is made current
    // only when the first match is found, as without one there is nothing to delete.
    bool any = false;
    for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
        if (it->first.first == surface || it->first.second == surface) {
            if (!any) makeCurrent();
            any = true;
            glDeleteFramebuffers(1, &it->second);
            it = framebuffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the cached framebuffer for a pair of surfaces, making it on first use. Either half may
// be null: clears and copies use one surface alone, draws use the pair. A new framebuffer is left
// bound but a cached one is not, so callers must always bind the result themselves and must not
// count on an earlier binding surviving the call.
GLuint DeviceImpl::framebufferFor(SurfaceImpl* colour, SurfaceImpl* depth) {
    std::pair<const SurfaceImpl*, const SurfaceImpl*> key(colour, depth);
    auto it = framebuffers_.find(key);
    if (it != framebuffers_.end()) return it->second;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (colour && colour->onDevice()) {
        colour->attach(GL_COLOR_ATTACHMENT0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        // With no colour image the draw and read buffers are set to none, because some GL versions
        // call a framebuffer incomplete when these name an empty attachment.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    // A depth surface sampled otherwise than the colour target cannot share a framebuffer with it
    // (the framebuffer would be incomplete and every draw and clear lost): the target is drawn
    // without it, as Direct3D 9 draws a target whose depth surface does not fit.
    const bool depthFits = !colour || !depth || colour->samples() == depth->samples();
    if (depth && depth->onDevice() && depthFits) depth->attach(depthAttachment(*depth));
    framebuffers_[key] = fbo;
    return fbo;
}

// Puts the current target and depth surface back on both the read and the draw binding. The
// operations here that bind other framebuffers, such as clears, copies and Present, end with this
// call, so that drawing goes to the right place afterwards.
void DeviceImpl::bindRenderTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferFor(renderTarget_, depthStencil_));
}

// Finds a framebuffer from which the surface's pixels can be read, with its pending clear applied
// first so that the clear is seen. A single-sampled surface is read directly. Otherwise fbo names
// the shared copy, which is valid only until the next resolve. The framebuffer bindings may have
// changed on return, so callers bind what they need.
bool DeviceImpl::resolvedFramebuffer(SurfaceImpl* surface, GLuint& fbo) {
    flushClear(surface);
    if (!surface || !surface->onDevice()) return false;
    fbo = framebufferFor(surface, nullptr);
    if (surface->samples() == D3DMULTISAMPLE_NONE) return true;
    // A multisampled surface is read through a single-sampled copy.
    const GLuint copy = resolveTarget(*surface);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy);
    // The scissor test also limits framebuffer blits, so one left on by a draw would cut the copy
    // short.
    glDisable(GL_SCISSOR_TEST);
    GLint w = static_cast<GLint>(surface->width()), h = static_cast<GLint>(surface->height());
    // GL cannot scale while it resolves samples, so the whole surface is copied at its own size.
    // Scaling or flipping is left to a second blit from the copy, as in Present and StretchRect.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fbo = copy;
    return true;
}

// One single-sampled copy serves all surfaces and is made again when the size or the internal
// format differs. Repeated reads of the same back buffer reuse it, while alternating between an
// 800 x 600 and a 256 x 256 surface rebuilds it each time.
GLuint DeviceImpl::resolveTarget(const SurfaceImpl& surface) {
    const GLenum format = surface.info().internalFormat;
    if (resolveFramebuffer_ && resolveWidth_ == surface.width() && resolveHeight_ == surface.height() &&
        resolveFormat_ == format)
        return resolveFramebuffer_;
    releaseResolveTarget();
    glGenRenderbuffers(1, &resolveRenderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRenderbuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(surface.width()),
                          static_cast<GLsizei>(surface.height()));
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRenderbuffer_);
    resolveWidth_ = surface.width();
    resolveHeight_ = surface.height();
    resolveFormat_ = format;
    return resolveFramebuffer_;
}

// The size and format are zeroed along with the names, so the next resolveTarget finds no match
// and builds a new copy. Calling this with nothing allocated does nothing.
void DeviceImpl::releaseResolveTarget() {
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveRenderbuffer_) glDeleteRenderbuffers(1, &resolveRenderbuffer_);
    resolveFramebuffer_ = resolveRenderbuffer_ = 0;
    resolveWidth_ = resolveHeight_ = 0;
    resolveFormat_ = 0;
}

// Copies a whole colour surface into memory, in the layout given by as. The buffer must hold pitch
// bytes for each row of the surface, and the pitch must be a whole number of pixels, because GL
// takes the row length in pixels.
bool DeviceImpl::readSurface(SurfaceImpl* surface, const FormatInfo& as, BYTE* out, UINT pitch) {
    makeCurrent();
    GLuint fbo = 0;
    if (!resolvedFramebuffer(surface, fbo)) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // With GL's default alignment of 4, a row of 6 bytes would be stepped by 8. An alignment of 1
    // leaves the distance between rows to the row length alone: a pitch of 2560 at 4 bytes a pixel
    // gives 640 pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / as.bytes));
    glReadPixels(0, 0, static_cast<GLsizei>(surface->width()), static_cast<GLsizei>(surface->height()), as.uploadFormat,
                 as.uploadType, out);
    // Row length is global pack state, so it goes back to 0, meaning tightly packed, and does not
    // upset a later read.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    bindRenderTarget();
    return glGetError() == GL_NO_ERROR;
}

// ---------------------------------------------------------------- device state

HRESULT DeviceImpl::TestCooperativeLevel() {
    // A loss is reported as DEVICELOST once, and the same call moves the state on, so the next
    // call answers DEVICENOTRESET. This lets a caller's usual loop of waiting until the device may
    // be reset run to its end.
    switch (loss_) {
        case Loss::None: return D3D_OK;
        case Loss::Lost: loss_ = Loss::NotReset; return D3DERR_DEVICELOST;
        default: return D3DERR_DEVICENOTRESET;
    }
}

UINT DeviceImpl::GetAvailableTextureMem() { return kTextureMemory; }

HRESULT DeviceImpl::GetDirect3D(IDirect3D9** d3d) {
    if (!d3d) return D3DERR_INVALIDCALL;
    d3d_->AddRef();
    *d3d = d3d_;
    return D3D_OK;
}

HRESULT DeviceImpl::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps) return D3DERR_INVALIDCALL;
    fillCaps(adapter(), *caps);
    return D3D_OK;
}

HRESULT DeviceImpl::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) {
    if (swapChain != 0) return D3DERR_INVALIDCALL;
    // There is one adapter and one swap chain, so the question is passed on to the parent object.
    return d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, mode);
}

HRESULT DeviceImpl::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) {
    if (!parameters) return D3DERR_INVALIDCALL;
    *parameters = {D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, behaviour_};
    return D3D_OK;
}

HRESULT DeviceImpl::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (!parameters) return D3DERR_INVALIDCALL;
    makeCurrent();
    // The device's own bindings are released before resources are counted. A resource that only a
    // binding kept alive is then gone and does not make the Reset fail.
    releaseBindings();
    // After a loss the caller must have released every default-pool resource first, as Direct3D 9
    // demands; a Reset of a device that was never lost (a change of swap interval or of window
    // mode) keeps them, since GL never loses them.
    if (loss_ != Loss::None) {
        for (ResourceLink* resource : resources_)
            if (resource->countsForReset()) {
                // The state stays at NotReset, so the caller can release what it still holds and
                // call Reset again.
                loss_ = Loss::NotReset;
                return D3DERR_INVALIDCALL;
            }
    }
    // Work is done on a copy, so the caller's structure is changed only if the Reset succeeds, and
    // then shows the size, format and count actually used.
    D3DPRESENT_PARAMETERS pp = *parameters;
    HRESULT hr = applyParameters(pp);
    if (FAILED(hr)) {
        if (loss_ != Loss::None) loss_ = Loss::NotReset;
        return hr;
    }
    *parameters = pp;
    loss_ = Loss::None;
    // A scene left open ends with the Reset; without this the next BeginScene would be refused.
    inScene_ = false;
    return D3D_OK;
}

// Shows the whole back buffer in the device's own window. The rectangles, the other window and the
// dirty region are accepted but not used. The back buffer is copied to the window, not exchanged
// with it, so its contents remain after the call.
HRESULT DeviceImpl::Present(const RECT*, const RECT*, HWND, const void*) {
    if (loss_ != Loss::None) return D3DERR_DEVICELOST;
    WindowObject* window = platform::detail::liveWindow(window_);
    if (!window || !backBuffer_) return D3DERR_INVALIDCALL;
    makeCurrent();
    GLuint fbo = 0;
    // This applies a clear still pending on the back buffer, so a frame that only clears shows its
    // colour. It also resolves a multisampled back buffer, since the blit below flips and may
    // scale.
    if (!resolvedFramebuffer(backBuffer_.get(), fbo)) return D3DERR_INVALIDCALL;
    int drawableWidth = 0, drawableHeight = 0;
    // The size is asked for in pixels, which on a high-density display can exceed the window's own
    // units. An 800 x 600 back buffer on a 1600 x 1200 drawable is stretched with linear
    // filtering; equal sizes are copied exactly.
    SDL_GL_GetDrawableSize(window->sdl, &drawableWidth, &drawableHeight);
    GLint w = static_cast<GLint>(backBuffer_->width()), h = static_cast<GLint>(backBuffer_->height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    // Our images keep rows from the top; the window's rows run from the bottom.
    glBlitFramebuffer(0, 0, w, h, 0, drawableHeight, drawableWidth, 0, GL_COLOR_BUFFER_BIT,
                      (w == drawableWidth && h == drawableHeight) ? GL_NEAREST : GL_LINEAR);
    // The swap must follow the blit, which fills the window's back buffer. The render target is
    // then bound again, because framebuffer 0 is still the draw framebuffer at this point.
    SwapBuffers(GetDC(window_));
    bindRenderTarget();
    return D3D_OK;
}

HRESULT DeviceImpl::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // Only one swap chain with one back buffer can be reached, whatever BackBufferCount the caller
    // asked for.
    if (swapChain != 0 || index != 0 || !backBuffer_) return D3DERR_INVALIDCALL;
    backBuffer_->AddRef();
    *surface = backBuffer_.get();
    return D3D_OK;
}

// ---------------------------------------------------------------- resources

HRESULT DeviceImpl::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, HANDLE*) {
    // The create methods share a pattern: the result is set to null before other checks, so a
    // refused request leaves no stray pointer, and a new object starts with one reference. That
    // reference passes to the caller on success, or is released here if the object could not be
    // set up.
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const FormatInfo* info = findFormat(format);
    if (!info || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    // Only the two usage bits that make a texture a target matter for format support, so the
    // others, such as dynamic or write-only, are masked off.
    if (!formatSupported(usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL), D3DRTYPE_TEXTURE, format))
        return D3DERR_INVALIDCALL;
    if (width > static_cast<UINT>(adapter().maxTextureSize) || height > static_cast<UINT>(adapter().maxTextureSize))
        return D3DERR_INVALIDCALL;
    // Textures that are drawn to must be in the default pool, as Direct3D 9 requires; managed and
    // system memory are refused.
    if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
    auto* made = new TextureImpl(this, *info, width, height, levels, usage, pool);
    if (!made->valid()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = made;
    return D3D_OK;
}

HRESULT DeviceImpl::CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DVolumeTexture9** texture, HANDLE*) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const FormatInfo* info = findFormat(format);
    // Volume textures hold colour data only and cannot be targets. Each of the three sides is held
    // to GL's limit for 3D textures, which is separate from the one CreateTexture uses for plain
    // textures.
    if (!info || info->kind != FormatKind::Colour || width == 0 || height == 0 || depth == 0 ||
        (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)))
        return D3DERR_INVALIDCALL;
    UINT limit = static_cast<UINT>(adapter().max3DSize);
    if (width > limit || height > limit || depth > limit) return D3DERR_INVALIDCALL;
    auto* made = new VolumeTextureImpl(this, *info, width, height, depth, levels, usage, pool);
    if (!made->valid()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = made;
    return D3D_OK;
}

HRESULT DeviceImpl::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DCubeTexture9** texture, HANDLE*) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const FormatInfo* info = findFormat(format);
    if (!info || info->kind != FormatKind::Colour || edge == 0 || edge > static_cast<UINT>(adapter().maxCubeSize))
        return D3DERR_INVALIDCALL;
    // Depth formats were already refused above, so the render target bit is the only one left to
    // check. The edge is compared with the cube map limit, not the plain texture limit.
    if (!formatSupported(usage & D3DUSAGE_RENDERTARGET, D3DRTYPE_CUBETEXTURE, format)) return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
    auto* made = new CubeTextureImpl(this, *info, edge, levels, usage, pool);
    if (!made->valid()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = made;
    return D3D_OK;
}

HRESULT DeviceImpl::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                       HANDLE*) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0) return D3DERR_INVALIDCALL;
    *buffer = new VertexBufferImpl(this, length, usage, fvf, pool);
    return D3D_OK;
}

HRESULT DeviceImpl::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, HANDLE*) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Indices are 16 or 32 bits wide; any other format is refused here, before a buffer object
    // exists.
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) return D3DERR_INVALIDCALL;
    *buffer = new IndexBufferImpl(this, length, usage, format, pool);
    return D3D_OK;
}

HRESULT DeviceImpl::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, DWORD,
                                       BOOL, IDirect3DSurface9** surface, HANDLE*) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const FormatInfo* info = findFormat(format);
    if (!info || info->kind != FormatKind::Colour || !info->renderTarget || width == 0 || height == 0 ||
        !sampleCountSupported(adapter(), multiSample))
        return D3DERR_INVALIDCALL;
    // The surface takes its GL storage while it is constructed, so our context must be current
    // before that. onDevice() below tells whether the storage was obtained.
    makeCurrent();
    // The null owner sets this surface apart from the back buffer, which is made with the device
    // as owner. Being caller-owned, it is counted by holdSurface when bound.
    auto* made = new SurfaceImpl(this, nullptr, format, *info, width, height, multiSample, D3DUSAGE_RENDERTARGET, true);
    if (!made->onDevice()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *surface = made;
    return D3D_OK;
}

HRESULT DeviceImpl::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                              DWORD, BOOL, IDirect3DSurface9** surface, HANDLE*) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    const FormatInfo* info = findFormat(format);
    // Both plain depth and combined depth-stencil formats pass; only colour formats are refused.
    if (!info || info->kind == FormatKind::Colour || width == 0 || height == 0 ||
        !sampleCountSupported(adapter(), multiSample))
        return D3DERR_INVALIDCALL;
    makeCurrent();
    auto* made = new SurfaceImpl(this, nullptr, format, *info, width, height, multiSample, D3DUSAGE_DEPTHSTENCIL, true);
    if (!made->onDevice()) {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *surface = made;
    return D3D_OK;
}

// Copies one surface rectangle to another, scaling if the sizes differ. Source and destination
// must be two different surfaces and both colour or both depth. Colour goes through
// resolvedFramebuffer, so multisampled sources work with scaling; depth is blitted straight from
// its own framebuffer.
HRESULT DeviceImpl::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                const RECT* destRect, D3DTEXTUREFILTERTYPE filter) {
    auto* src = static_cast<SurfaceImpl*>(source);
    auto* dst = static_cast<SurfaceImpl*>(dest);
    if (!src || !dst || src == dst || !src->onDevice() || !dst->onDevice()) return D3DERR_INVALIDCALL;
    const bool depth = src->info().kind != FormatKind::Colour;
    if (depth != (dst->info().kind != FormatKind::Colour)) return D3DERR_INVALIDCALL;
    RECT s = sourceRect ? *sourceRect : RECT{0, 0, static_cast<LONG>(src->width()), static_cast<LONG>(src->height())};
    RECT d = destRect ? *destRect : RECT{0, 0, static_cast<LONG>(dst->width()), static_cast<LONG>(dst->height())};
    // Right and bottom are exclusive, so {0, 0, 640, 480} just fits a 640 x 480 surface. Empty and
    // mirrored rectangles fail. The casts to unsigned come after the tests that make right and
    // bottom positive, so a negative value never reaches them.
    auto inside = [](const RECT& r, const SurfaceImpl* surface) {
        return r.left >= 0 && r.top >= 0 && r.right > r.left && r.bottom > r.top &&
               static_cast<UINT>(r.right) <= surface->width() && static_cast<UINT>(r.bottom) <= surface->height();
    };
    if (!inside(s, src) || !inside(d, dst)) return D3DERR_INVALIDCALL;
    makeCurrent();
    // The source's clear must be visible to the copy, and the destination's must come before it. A
    // clear left pending on the destination would run later and wipe out what was copied.
    flushClear(src);
    flushClear(dst);
    GLuint readFbo = 0;
    if (depth) {
        readFbo = framebufferFor(nullptr, src);
    } else if (!resolvedFramebuffer(src, readFbo)) {
        return D3DERR_INVALIDCALL;
    }
    // Both framebuffers are fetched before either is bound, because making a new one changes the
    // current bindings.
    GLuint drawFbo = depth ? framebufferFor(nullptr, dst) : framebufferFor(dst, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // GL allows only nearest filtering for depth, so the linear filter is honoured for colour
    // alone. Filters other than linear also end up as nearest.
    glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom,
                      depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                      (filter == D3DTEXF_LINEAR && !depth) ? GL_LINEAR : GL_NEAREST);
    bindRenderTarget();
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT DeviceImpl::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) {
    auto* src = static_cast<SurfaceImpl*>(renderTarget);
    auto* dst = static_cast<SurfaceImpl*>(dest);
    if (!src || !dst || !src->onDevice() || src->info().kind != FormatKind::Colour) return D3DERR_INVALIDCALL;
    // The destination must be a level of a system-memory texture with exactly the source's size
    // and format. Nothing is scaled or converted: the pixels go straight from GL into the level's
    // bytes.
    if (!dst->isTextureLevel() || dst->storage()->pool() != D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
    if (dst->width() != src->width() || dst->height() != src->height() || dst->format() != src->format())
        return D3DERR_INVALIDCALL;
    TextureLevel& level = dst->storage()->level(dst->face(), dst->level());
    // While a level is locked the caller works on its bytes, so they are not overwritten.
    if (level.locked) return D3DERR_INVALIDCALL;
    return readSurface(src, dst->info(), level.bytes.data(), rowPitch(dst->info(), level.width)) ? D3D_OK
                                                                                                  : D3DERR_INVALIDCALL;
}

HRESULT DeviceImpl::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    auto* target = static_cast<SurfaceImpl*>(surface);
    if (index != 0 || !target || !target->onDevice() || !(target->usage() & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    makeCurrent();
    // The new target is held before the old one is dropped, so setting the same surface again does
    // not destroy it in between. The depth surface stays bound; if its sample count differs from
    // the new target's, framebufferFor leaves it out.
    holdSurface(target);
    dropSurface(renderTarget_);
    renderTarget_ = target;
    // A new target takes a viewport over all of it.
    viewport_ = {0, 0, target->width(), target->height(), 0.0f, 1.0f};
    bindRenderTarget();
    // The viewport was just replaced, and SetViewport reports its changes in the same way.
    transformsChanged();
    return D3D_OK;
}

HRESULT DeviceImpl::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (index != 0 || !renderTarget_) return index != 0 ? D3DERR_INVALIDCALL : D3DERR_NOTFOUND;
    renderTarget_->AddRef();
    *surface = renderTarget_;
    return D3D_OK;
}

HRESULT DeviceImpl::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    auto* depth = static_cast<SurfaceImpl*>(surface);
    // Null is allowed and means drawing without a depth surface. Clear then refuses the depth and
    // stencil flags.
    if (depth && (!depth->onDevice() || depth->info().kind == FormatKind::Colour)) return D3DERR_INVALIDCALL;
    makeCurrent();
    holdSurface(depth);
    dropSurface(depthStencil_);
    depthStencil_ = depth;
    bindRenderTarget();
    return D3D_OK;
}

HRESULT DeviceImpl::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = depthStencil_;
    if (!depthStencil_) return D3DERR_NOTFOUND;
    depthStencil_->AddRef();
    return D3D_OK;
}

HRESULT DeviceImpl::BeginScene() {
    // Scenes do not nest: a second BeginScene without an EndScene fails, as does an EndScene with
    // no scene open.
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT DeviceImpl::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

// Nothing is cleared at once. The request is cut to the viewport and recorded, separately for the
// colour and the depth surface, and carried out when a draw, a read, a copy or a change of
// bindings calls for it. Several clears of the same area can so become one.
HRESULT DeviceImpl::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    // This check comes before the loss check, so the call fails for want of a depth surface even
    // on a lost device. Otherwise a clear on a lost device succeeds and does nothing.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depthStencil_) return D3DERR_INVALIDCALL;
    if (loss_ != Loss::None) return D3D_OK;
    // Clears keep to the viewport, and to the rectangles when there are any.
    std::vector<std::array<GLint, 4>> area;
    LONG vx1 = static_cast<LONG>(viewport_.X), vy1 = static_cast<LONG>(viewport_.Y);
    LONG vx2 = vx1 + static_cast<LONG>(viewport_.Width), vy2 = vy1 + static_cast<LONG>(viewport_.Height);
    // Takes corner coordinates and stores x, y, width and height, as glScissor wants them. In an
    // 800 x 600 viewport at the origin, the rectangle (700, 500)-(900, 700) becomes 700, 500, 100,
    // 100. Rectangles wholly outside are dropped. Rows are not flipped, because the images keep
    // their rows from the top.
    auto addRect = [&](LONG x1, LONG y1, LONG x2, LONG y2) {
        x1 = std::max(x1, vx1);
        y1 = std::max(y1, vy1);
        x2 = std::min(x2, vx2);
        y2 = std::min(y2, vy2);
        if (x2 > x1 && y2 > y1) area.push_back({x1, y1, x2 - x1, y2 - y1});
    };
    if (count == 0 || !rects) addRect(vx1, vy1, vx2, vy2);
    else
        for (DWORD i = 0; i < count; ++i) addRect(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    if (area.empty()) return D3D_OK;
    if ((flags & D3DCLEAR_TARGET) && renderTarget_ && renderTarget_->onDevice()) {
        PendingClear c;
        c.mask = GL_COLOR_BUFFER_BIT;
        // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 gives
        // red 1.0, green and blue 0, and alpha 128 / 255, about 0.5.
        c.colour = {((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                    ((colour >> 24) & 0xFF) / 255.0f};
        // The area is copied here because the depth part below still needs it; that part is the
        // last user and takes it by move.
        c.rects = area;
        pendClear(renderTarget_, std::move(c));
    }
    // A depth surface that does not fit the target is not drawn with it, and not cleared with it.
    if (depthStencil_ && depthStencil_->onDevice() &&
        (!renderTarget_ || renderTarget_->samples() == depthStencil_->samples())) {
        PendingClear c;
        if (flags & D3DCLEAR_ZBUFFER) {
            c.mask |= GL_DEPTH_BUFFER_BIT;
            c.depth = std::clamp(z, 0.0f, 1.0f);
        }
        // A stencil clear on a format without stencil is left out without an error. Stencil values
        // are 8 bits wide, so only the low byte is kept.
        if ((flags & D3DCLEAR_STENCIL) && depthStencil_->info().kind == FormatKind::DepthStencil) {
            c.mask |= GL_STENCIL_BUFFER_BIT;
            c.stencil = static_cast<GLint>(stencil & 0xFF);
        }
        c.rects = std::move(area);
        if (c.mask) pendClear(depthStencil_, std::move(c));
    }
    return D3D_OK;
}

// A surface has at most one recorded clear. A depth clear to 1.0 followed by a stencil clear to 0
// over the same rectangles becomes one entry with both bits set, and one glClear per rectangle.
// The rectangles must match in order as well as in value.
void DeviceImpl::pendClear(SurfaceImpl* surface, PendingClear clear) {
    auto it = pendingClears_.find(surface);
    if (it != pendingClears_.end() && it->second.rects == clear.rects) {
        // Over the same area the later clear's values stand for what it clears, the earlier's for the rest.
        PendingClear& p = it->second;
        if (clear.mask & GL_COLOR_BUFFER_BIT) p.colour = clear.colour;
        if (clear.mask & GL_DEPTH_BUFFER_BIT) p.depth = clear.depth;
        if (clear.mask & GL_STENCIL_BUFFER_BIT) p.stencil = clear.stencil;
        p.mask |= clear.mask;
        return;
    }
    // With a different area the two cannot be merged, so the older clear is carried out now. That
    // keeps the order in which the caller issued them where they overlap.
    flushClear(surface);
    pendingClears_[surface] = std::move(clear);
}

// Carries out the clear recorded for one surface, if there is one; null or a surface without a
// clear returns at once. Only that surface is attached, so neither the current bindings nor a
// mismatch of sample counts affects the result. The render target is bound again at the end.
void DeviceImpl::flushClear(SurfaceImpl* surface) {
    auto it = pendingClears_.find(surface);
    if (it == pendingClears_.end()) return;
    // The entry is moved out first, because erasing it destroys the stored rectangles that the
    // loop below needs.
    const PendingClear p = std::move(it->second);
    pendingClears_.erase(it);
    makeCurrent();
    const bool colour = (p.mask & GL_COLOR_BUFFER_BIT) != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, colour ? framebufferFor(surface, nullptr) : framebufferFor(nullptr, surface));
    if (colour) {
        // glClear obeys the write masks, and the last draw may have left some of them off. Each
        // mask is opened for the parts about to be cleared, or the clear would be partly lost.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
    }
    if (p.mask & GL_DEPTH_BUFFER_BIT) {
        glDepthMask(GL_TRUE);
        glClearDepth(p.depth);
    }
    if (p.mask & GL_STENCIL_BUFFER_BIT) {
        glStencilMask(0xFF);
        glClearStencil(p.stencil);
    }
    // The scissor is what confines glClear to a rectangle; the viewport does not limit it.
    glEnable(GL_SCISSOR_TEST);
    for (const auto& r : p.rects) {
        glScissor(r[0], r[1], r[2], r[3]);
        glClear(p.mask);
    }
    glDisable(GL_SCISSOR_TEST);   // the write masks are set again at the next draw
    bindRenderTarget();
}

// Applies just the clears that the coming draw can show: those of the current target and depth
// surface, and those of surfaces it may sample. Clears of other surfaces stay recorded and can
// still be merged with later ones.
void DeviceImpl::flushClearsForDraw() {
    if (pendingClears_.empty()) return;
    flushClear(renderTarget_);
    flushClear(depthStencil_);
    // A target sampled by the draw shows its clear too.
    for (auto it = pendingClears_.begin(); it != pendingClears_.end();) {
        // The iterator is advanced before the flush, which erases the entry it pointed at.
        SurfaceImpl* surface = (it++)->first;
        if (!surface->isTextureLevel()) continue;
        // The comparison is by storage, so a pending clear on any level or face of a bound texture
        // is applied, not only on the level that would be sampled. One match is enough, as the
        // entry is gone after the flush.
        for (IDirect3DBaseTexture9* texture : textures_)
            if (texture && storageOf(texture) == surface->storage()) {
                flushClear(surface);
                break;
            }
    }
}

// Starts from the beginning each time, since each flush removes its entry. The loop ends when the
// map is empty.
void DeviceImpl::flushAllClears() {
    while (!pendingClears_.empty()) flushClear(pendingClears_.begin()->first);
}

HRESULT DeviceImpl::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    // World and projection move only the matrices; the view also moves the lights.
    if (state == D3DTS_WORLD) world_ = *matrix, transformsChanged();
    else if (state == D3DTS_PROJECTION) projection_ = *matrix, transformsChanged();
    else if (state == D3DTS_VIEW) view_ = *matrix, changed();
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) textureMatrices_[state - D3DTS_TEXTURE0] = *matrix, changed();
    else if (state >= D3DTS_WORLD1 && state <= D3DTS_WORLD3) return D3D_OK;   // no vertex blending here
    else return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT DeviceImpl::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    // The further world matrices read back as identity, because SetTransform accepts them without
    // storing them.
    if (state == D3DTS_WORLD) *matrix = world_;
    else if (state == D3DTS_VIEW) *matrix = view_;
    else if (state == D3DTS_PROJECTION) *matrix = projection_;
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) *matrix = textureMatrices_[state - D3DTS_TEXTURE0];
    else if (state >= D3DTS_WORLD1 && state <= D3DTS_WORLD3) *matrix = identity();
    else return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT DeviceImpl::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport || !renderTarget_) return D3DERR_INVALIDCALL;
    // The viewport must have an area and lie wholly within the target. On an 800-wide target, X =
    // 700 with Width = 200 reaches 900 and is refused, not clipped. Clear relies on this to stay
    // inside the surface.
    if (viewport->Width == 0 || viewport->Height == 0 || viewport->X + viewport->Width > renderTarget_->width() ||
        viewport->Y + viewport->Height > renderTarget_->height())
        return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    transformsChanged();
    return D3D_OK;
}

HRESULT DeviceImpl::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT DeviceImpl::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    material_ = *material;
    changed();
    return D3D_OK;
}

HRESULT DeviceImpl::GetMaterial(D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    *material = material_;
    return D3D_OK;
}

HRESULT DeviceImpl::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (!light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
    // Setting a light does not switch it on; that is LightEnable's part. Indices may be large or
    // have gaps, as lights are looked up by index.
    lights_[index] = *light;
    changed();
    return D3D_OK;
}

HRESULT DeviceImpl::GetLight(DWORD index, D3DLIGHT9* light) {
    if (!light) return D3DERR_INVALIDCALL;
    auto it = lights_.find(index);
    if (it == lights_.end()) return D3DERR_INVALIDCALL;
    *light = it->second;
    return D3D_OK;
}

HRESULT DeviceImpl::LightEnable(DWORD index, BOOL enable) {
    // The default light is created even when the call disables it. From then on GetLight and
    // GetLightEnable accept this index, where they failed before.
    if (!lights_.count(index)) {
        // Enabling a light that was never set gives Direct3D 9's default: white, directional, along +z.
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        lights_[index] = light;
    }
    // Lights are kept in the order they were enabled. Enabling one twice does not list it twice,
    // and disabling one that is off does nothing. The limit applies to enabled lights only; any
    // number may be defined.
    auto it = std::find(enabledLights_.begin(), enabledLights_.end(), index);
    if (enable && it == enabledLights_.end()) {
        if (enabledLights_.size() >= D3DMAXACTIVELIGHTS) return D3DERR_INVALIDCALL;
        enabledLights_.push_back(index);
    } else if (!enable && it != enabledLights_.end()) {
        enabledLights_.erase(it);
    }
    changed();
    return D3D_OK;
}

HRESULT DeviceImpl::GetLightEnable(DWORD index, BOOL* enable) {
    if (!enable || !lights_.count(index)) return D3DERR_INVALIDCALL;
    *enable = std::find(enabledLights_.begin(), enabledLights_.end(), index) != enabledLights_.end() ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT DeviceImpl::SetClipPlane(DWORD index, const float* plane) {
    if (!plane || index >= D3DMAXUSERCLIPPLANES) return D3DERR_INVALIDCALL;
    std::copy(plane, plane + 4, clipPlanes_[index].begin());
    changed();
    return D3D_OK;
}

HRESULT DeviceImpl::GetClipPlane(DWORD index, float* plane) {
    if (!plane || index >= D3DMAXUSERCLIPPLANES) return D3DERR_INVALIDCALL;
    std::copy(clipPlanes_[index].begin(), clipPlanes_[index].end(), plane);
    return D3D_OK;
}

HRESULT DeviceImpl::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state >= D3DRS_STATE_COUNT) return D3DERR_INVALIDCALL;
    // Setting a state to the value it already has is common in callers' code, and skipping it
    // spares the program a needless update.
    if (renderStates_[state] != value) {
        renderStates_[state] = value;
        if (feedsProgram(state)) changed();   // the rest is GL state, set at every draw
    }
    return D3D_OK;
}

HRESULT DeviceImpl::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (!value || state >= D3DRS_STATE_COUNT) return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT DeviceImpl::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
    if (!texture || stage >= D3DSAMPLER_COUNT) return D3DERR_INVALIDCALL;
    *texture = textures_[stage];
    if (*texture) (*texture)->AddRef();
    return D3D_OK;
}

HRESULT DeviceImpl::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (stage >= D3DSAMPLER_COUNT) return D3DERR_INVALIDCALL;
    if (textures_[stage] != texture) {
        // The old texture's kind must be read before hold, which may release the last reference
        // and destroy it.
        int before = textureKind(textures_[stage]);
        hold(textures_[stage], texture);
        if (textureKind(texture) != before) changed();   // the program only knows what kind is bound
    }
    return D3D_OK;
}

HRESULT DeviceImpl::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (!value || stage >= D3DTEXTURE_STAGES || type >= D3DTSS_STATE_COUNT) return D3DERR_INVALIDCALL;
    *value = stageStates_[stage][type];
    return D3D_OK;
}

HRESULT DeviceImpl::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= D3DTEXTURE_STAGES || type >= D3DTSS_STATE_COUNT) return D3DERR_INVALIDCALL;
    if (stageStates_[stage][type] != value) {
        stageStates_[stage][type] = value;
        changed();
    }
    return D3D_OK;
}

HRESULT DeviceImpl::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    if (!value || sampler >= D3DSAMPLER_COUNT || type >= D3DSAMP_STATE_COUNT) return D3DERR_INVALIDCALL;
    *value = samplerStates_[sampler][type];
    return D3D_OK;
}

HRESULT DeviceImpl::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    if (sampler >= D3DSAMPLER_COUNT || type >= D3DSAMP_STATE_COUNT) return D3DERR_INVALIDCALL;
    if (samplerStates_[sampler][type] != value) {
        samplerStates_[sampler][type] = value;
        // Sampler settings do not go through changed(). The flag marks just this sampler for an
        // update, so the others are left alone.
        samplerDirty_[sampler] = true;
    }
    return D3D_OK;
}

HRESULT DeviceImpl::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** decl) {
    if (!elements || !decl) return D3DERR_INVALIDCALL;
    *decl = nullptr;
    std::vector<D3DVERTEXELEMENT9> list;
    // The bound is inclusive to leave room for the end marker: the longest declaration has
    // MAXD3DDECLLENGTH elements and the marker after them.
    for (UINT i = 0; i <= MAXD3DDECLLENGTH; ++i) {
        if (elements[i].Stream == 0xFF) {
            *decl = new VertexDeclarationImpl(this, std::move(list));
            return D3D_OK;
        }
        // The end marker has an unused type and stream 0xFF, so it would fail this check; the test
        // for it must come first. No object exists yet, so returning here leaves nothing to
        // release.
        if (elements[i].Stream >= streams_.size() || elements[i].Type >= D3DDECLTYPE_UNUSED) return D3DERR_INVALIDCALL;
        list.push_back(elements[i]);
    }
    return D3DERR_INVALIDCALL;   // no end marker within the longest declaration
}

HRESULT DeviceImpl::SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) {
    // The vertex format is described either by a declaration or by an FVF code. Setting one clears
    // the other, here and in SetFVF, so the two cannot disagree.
    hold(declaration_, static_cast<VertexDeclarationImpl*>(decl));
    fvf_ = 0;
    return D3D_OK;
}

HRESULT DeviceImpl::GetVertexDeclaration(IDirect3DVertexDeclaration9** decl) {
    if (!decl) return D3DERR_INVALIDCALL;
    *decl = declaration_;
    if (declaration_) declaration_->AddRef();
    return D3D_OK;
}

HRESULT DeviceImpl::SetFVF(DWORD fvf) {
    // A zero code names no format: the device keeps the declaration set before, and callers that
    // set a declaration and then "no FVF" draw with that declaration.
    if (fvf == 0) return D3D_OK;
    // A code that yields no vertex elements is refused before anything changes, so the earlier
    // declaration or code stays in force.
    if (elementsOfFVF(fvf).empty()) return D3DERR_INVALIDCALL;
    hold<VertexDeclarationImpl>(declaration_, nullptr);
    fvf_ = fvf;
    return D3D_OK;
}

HRESULT DeviceImpl::GetFVF(DWORD* fvf) {
    if (!fvf) return D3DERR_INVALIDCALL;
    *fvf = fvf_;
    return D3D_OK;
}

HRESULT DeviceImpl::SetVertexShader(IDirect3DVertexShader9* shader) {
    return shader ? D3DERR_INVALIDCALL : D3D_OK;   // only the fixed-function vertex pipeline exists
}

HRESULT DeviceImpl::GetVertexShader(IDirect3DVertexShader9** shader) {
    if (!shader) return D3DERR_INVALIDCALL;
    *shader = nullptr;
    return D3D_OK;
}

HRESULT DeviceImpl::SetVertexShaderConstantF(UINT start, const float* data, UINT count) {
    // start and count are in registers of four floats: start 10 with count 2 fills floats 40 to
    // 47. The values can be read back, but changed() is not called, as no vertex shader can be
    // set.
    if (!data || start + count > kVertexConstants) return D3DERR_INVALIDCALL;
    std::copy(data, data + count * 4, vertexConstants_.begin() + start * 4);
    return D3D_OK;
}

HRESULT DeviceImpl::GetVertexShaderConstantF(UINT start, float* data, UINT count) {
    if (!data || start + count > kVertexConstants) return D3DERR_INVALIDCALL;
    std::copy(vertexConstants_.begin() + start * 4, vertexConstants_.begin() + (start + count) * 4, data);
    return D3D_OK;
}

HRESULT DeviceImpl::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    if (stream >= streams_.size()) return D3DERR_INVALIDCALL;
    // A null buffer unbinds the stream. The stream's frequency is set on its own and is kept.
    hold(streams_[stream].buffer, static_cast<VertexBufferImpl*>(buffer));
    streams_[stream].offset = offset;
    streams_[stream].stride = stride;
    return D3D_OK;
}

HRESULT DeviceImpl::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) {
    if (stream >= streams_.size() || !buffer || !offset || !stride) return D3DERR_INVALIDCALL;
    *buffer = streams_[stream].buffer;
    if (*buffer) (*buffer)->AddRef();
    *offset = streams_[stream].offset;
    *stride = streams_[stream].stride;
    return D3D_OK;
}

HRESULT DeviceImpl::SetStreamSourceFreq(UINT stream, UINT setting) {
    if (stream >= streams_.size()) return D3DERR_INVALIDCALL;
    streams_[stream].frequency = setting;
    return D3D_OK;
}

HRESULT DeviceImpl::GetStreamSourceFreq(UINT stream, UINT* setting) {
    if (stream >= streams_.size() || !setting) return D3DERR_INVALIDCALL;
    *setting = streams_[stream].frequency;
    return D3D_OK;
}

HRESULT DeviceImpl::SetIndices(IDirect3DIndexBuffer9* buffer) {
    hold(indices_, static_cast<IndexBufferImpl*>(buffer));
    return D3D_OK;
}

HRESULT DeviceImpl::GetIndices(IDirect3DIndexBuffer9** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = indices_;
    if (indices_) indices_->AddRef();
    return D3D_OK;
}

HRESULT DeviceImpl::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) {
    if (!function || !shader) return D3DERR_INVALIDCALL;
    *shader = nullptr;
    // The function pointer is read as zero-terminated text, not as Direct3D shader tokens.
    // pixelShaderSource turns that text into the fragment source that GL compiles, so it must end
    // in a zero byte.
    std::string body(reinterpret_cast<const char*>(function));
    makeCurrent();
    std::string log;
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, pixelShaderSource(body), &log);
    if (!fragment) return D3DERR_INVALIDCALL;
    auto* made = new PixelShaderImpl(this, body, fragment);
    Program program;
    // The program is linked at creation, so a shader that compiles but cannot be linked is refused
    // here and not at its first draw. The new object is released on failure, before it has an
    // entry in shaderPrograms_.
    if (!buildProgram(program, fragment)) {
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    shaderPrograms_[made] = program;
    *shader = made;
    return D3D_OK;
}

void DeviceImpl::forgetPixelShader(const PixelShaderImpl* shader) {
    // The programs are keyed by the shader's address, so the entry must go with the shader;
    // otherwise a new shader at the same address would find the old program. A shader without an
    // entry is ignored before any GL call.
    auto it = shaderPrograms_.find(shader);
    if (it == shaderPrograms_.end()) return;
    makeCurrent();
    glDeleteProgram(it->second.program);
    shaderPrograms_.erase(it);
}

HRESULT DeviceImpl::SetPixelShader(IDirect3DPixelShader9* shader) {
    hold(pixelShader_, static_cast<PixelShaderImpl*>(shader));
    return D3D_OK;
}

HRESULT DeviceImpl::GetPixelShader(IDirect3DPixelShader9** shader) {
    if (!shader) return D3DERR_INVALIDCALL;
    *shader = pixelShader_;
    if (pixelShader_) pixelShader_->AddRef();
    return D3D_OK;
}

HRESULT DeviceImpl::SetPixelShaderConstantF(UINT start, const float* data, UINT count) {
    // With 224 registers, start 220 and count 4 just fits, while start 221 and count 4 is refused
    // as a whole. Unlike the vertex constants, these feed the program, so the change is announced.
    if (!data || start + count > kPixelConstants) return D3DERR_INVALIDCALL;
    std::copy(data, data + count * 4, pixelConstants_.begin() + start * 4);
    changed();
    return D3D_OK;
}

HRESULT DeviceImpl::GetPixelShaderConstantF(UINT start, float* data, UINT count) {
    if (!data || start + count > kPixelConstants) return D3DERR_INVALIDCALL;
    std::copy(pixelConstants_.begin() + start * 4, pixelConstants_.begin() + (start + count) * 4, data);
    return D3D_OK;
}

HRESULT DeviceImpl::CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) {
    // Event queries are the only kind offered. The type is tested before the pointer, so a caller
    // that merely asks about another kind with a null pointer gets NOTAVAILABLE.
    if (type != D3DQUERYTYPE_EVENT) return D3DERR_NOTAVAILABLE;
    if (!query) return D3D_OK;   // a null pointer only asks whether the kind exists
    *query = new QueryImpl(this, type);
    return D3D_OK;
}

}  // namespace platform::d3d9
