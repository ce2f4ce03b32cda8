// The Direct3D object: what the adapter offers (read once from a GL context), format and
// multisample checks, capabilities, and device creation.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/d3d9_device.h"
#include "platform/win32/window_internal.h"

namespace platform::d3d9 {

namespace {

// One list serves display, adapter and back-buffer formats, so a format added here is accepted in
// all three roles by the checks below.
bool isDisplayFormat(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_R5G6B5 ||
           format == D3DFMT_X1R5G5B5;
}

// Matches lower-cased substrings of the GL vendor and renderer strings, first hit wins. Both
// strings are searched because a driver may name the hardware in only one of them.
DWORD vendorIdOf(const std::string& vendor, const std::string& renderer) {
    std::string all = vendor + " " + renderer;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for bytes above 127.
    std::transform(all.begin(), all.end(), all.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (all.find("nvidia") != std::string::npos) return 0x10DE;
    // The space in "ati " matters: without it the word "corporation" would match, and a vendor
    // string such as "Intel Corporation" would stop here before reaching the test below.
    if (all.find("amd") != std::string::npos || all.find("ati ") != std::string::npos || all.find("radeon") != std::string::npos)
        return 0x1002;
    if (all.find("intel") != std::string::npos) return 0x8086;
    return 0x15AD;   // a software renderer
}

// Cuts the text to fit and ends it with a zero: "abcdef" into 4 bytes becomes "abc". The text goes
// in as an argument, not as the format, so a percent sign in a driver string is copied literally.
void copyText(char* out, size_t size, const std::string& text) {
    std::snprintf(out, size, "%s", text.c_str());
}

// glGetString returns null on an error or without a current context, and building a std::string
// from null is undefined, so null becomes an empty string.
std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Answers from the cache after the first success. A failure is not remembered, so a later call
// probes again, and out is written only when the result is true.
bool probeAdapter(AdapterInfo& out) {
    static bool probed = false;
    static AdapterInfo cached;
    if (probed) {
        out = cached;
        return true;
    }
    if (!platform::detail::ensureVideo()) return false;
    AdapterInfo info;
    SDL_DisplayMode mode{};
    // If SDL cannot tell the desktop mode, the defaults of AdapterInfo stay: 1024 by 768 at 60 Hz.
    // A refresh rate of 0 means unspecified in SDL and is also taken as 60.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        info.desktopWidth = mode.w;
        info.desktopHeight = mode.h;
        info.desktopRefresh = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    }
    // A hidden window with a context of the kind every window gets, only to ask the driver.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    // Creating the probe's context makes it current, so the caller's window and context are
    // remembered here and bound again once the questions are answered.
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return false;
    }
    // GLEW loads its function pointers through the current context, so this must come after
    // SDL_GL_CreateContext. The experimental flag makes it load entry points even where the
    // driver's extension list does not announce them.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // GLEW reports a missing GLX display, as under Wayland, only after it has loaded the GL
    // functions, so that result is usable too. The version macro is filled in by glewInit and must
    // be read after it. OpenGL 3.3 is the minimum.
    bool ok = (glew == GLEW_OK || glew == GLEW_ERROR_NO_GLX_DISPLAY) && GLEW_VERSION_3_3;
    if (ok) {
        info.renderer = glText(GL_RENDERER);
        info.vendor = glText(GL_VENDOR);
        info.version = glText(GL_VERSION);
        info.vendorId = vendorIdOf(info.vendor, info.renderer);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
        glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &info.maxCubeSize);
        glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &info.max3DSize);
        if (GLEW_EXT_texture_filter_anisotropic) {
            info.anisotropic = true;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &info.maxAnisotropy);
        }
        // With this extension the driver lists the exact counts for an RGBA8 renderbuffer: first
        // how many there are, then the values. Counts outside 2 to 16 are dropped, since the
        // Direct3D sample types end at 16.
        if (GLEW_ARB_internalformat_query) {
            GLint count = 0;
            glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &count);
            if (count > 0) {
                std::vector<GLint> counts(static_cast<size_t>(count));
                glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, count, counts.data());
                for (GLint c : counts)
                    if (c >= 2 && c <= 16) info.sampleCounts.push_back(c);
            }
        } else {
            // Without the list only the maximum is known, so the powers of two up to it are
            // assumed: a maximum of 8 gives 2, 4 and 8, and a maximum of 0 or 1 gives none.
            GLint maxSamples = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            for (int c = 2; c <= std::min(maxSamples, 16); c *= 2) info.sampleCounts.push_back(c);
        }
        // The driver's list comes in descending order and the loop's in ascending order; sorting
        // makes both ascending.
        std::sort(info.sampleCounts.begin(), info.sampleCounts.end());
    }
    // The context is released before it is deleted, and the caller's is restored before ok is
    // tested, so a driver that is too old also leaves the caller's context current.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
    if (!ok) return false;
    cached = info;
    probed = true;
    out = info;
    return true;
}

// The numbered sample types have the sample count as their value, so the type is compared with the
// driver's list directly. With counts 2, 4 and 8, the type for 4 samples passes and the one for 6
// fails. The non-maskable type names no count and needs only one entry in the list.
bool sampleCountSupported(const AdapterInfo& adapter, D3DMULTISAMPLE_TYPE type) {
    if (type == D3DMULTISAMPLE_NONE) return true;
    if (type == D3DMULTISAMPLE_NONMASKABLE) return !adapter.sampleCounts.empty();
    return std::find(adapter.sampleCounts.begin(), adapter.sampleCounts.end(), static_cast<int>(type)) !=
           adapter.sampleCounts.end();
}

// Most values are fixed; the texture limits and anisotropy come from the probed adapter. A program
// picks its rendering paths from these bits, so a bit set here is a promise that the device must
// keep.
void fillCaps(const AdapterInfo& adapter, D3DCAPS9& caps) {
    // Capability bits of Direct3D 9 that this device offers.
    constexpr DWORD kCaps2DynamicTextures = 0x20000000;
    constexpr DWORD kPrimitiveMisc = 0x2 | 0x10 | 0x20 | 0x40 | 0x80 | 0x800;   // mask z, culls, colour writes, blend op
    constexpr DWORD kRasterDither = 0x1, kRasterZTest = 0x10;
    constexpr DWORD kAllCompare = 0xFF;
    constexpr DWORD kAllBlends = 0x3FFF;
    constexpr DWORD kShadeGouraud = 0x8 | 0x200 | 0x4000 | 0x80000;
    constexpr DWORD kFilters = 0x100 | 0x200 | 0x400 | 0x10000 | 0x20000 | 0x1000000 | 0x2000000 | 0x4000000;
    constexpr DWORD kAddressing = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20;
    constexpr DWORD kAllStencil = 0x1FF;
    constexpr DWORD kFvfTexCoords = 8, kFvfPointSize = 0x100000;
    constexpr DWORD kAllTextureOps = 0x03FFFFFF;
    constexpr DWORD kAllDeclTypes = 0x3FF;
    constexpr DWORD kStretchFilters = 0x100 | 0x200 | 0x1000000 | 0x2000000;

    // Clears the caller's structure first, so a capability not assigned below reads as not
    // offered, whatever the structure held before.
    caps = D3DCAPS9{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.AdapterOrdinal = 0;
    caps.Caps2 = kCaps2DynamicTextures;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_DRAWPRIMITIVES2EX;
    caps.PrimitiveMiscCaps = kPrimitiveMisc;
    caps.RasterCaps = kRasterDither | kRasterZTest | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE |
                      D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_FOGRANGE | D3DPRASTERCAPS_SCISSORTEST |
                      D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS |
                      (adapter.anisotropic ? D3DPRASTERCAPS_ANISOTROPY : 0);
    caps.ZCmpCaps = caps.AlphaCmpCaps = kAllCompare;
    caps.SrcBlendCaps = caps.DestBlendCaps = kAllBlends;
    caps.ShadeCaps = kShadeGouraud;
    // Any size of texture: neither POW2 nor SQUAREONLY.
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED |
                       D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_VOLUMEMAP | D3DPTEXTURECAPS_MIPMAP;
    caps.TextureFilterCaps = caps.CubeTextureFilterCaps = caps.VolumeTextureFilterCaps = kFilters;
    caps.TextureAddressCaps = caps.VolumeTextureAddressCaps = kAddressing;
    caps.MaxTextureWidth = caps.MaxTextureHeight = static_cast<DWORD>(adapter.maxTextureSize);
    caps.MaxVolumeExtent = static_cast<DWORD>(adapter.max3DSize);
    caps.MaxTextureRepeat = 8192;
    // Equal to the largest side, so the ratio sets no limit of its own: a strip one texel high may
    // be as wide as a texture can be.
    caps.MaxTextureAspectRatio = static_cast<DWORD>(adapter.maxTextureSize);
    // Direct3D counts whole steps, so the driver's float is cut to an integer. Without the
    // extension the field keeps its default of 1.0 and the result is 1, matching the missing
    // anisotropy bit in RasterCaps.
    caps.MaxAnisotropy = static_cast<DWORD>(std::max(1.0f, adapter.maxAnisotropy));
    caps.MaxVertexW = 1e10f;
    caps.GuardBandLeft = caps.GuardBandTop = -32768.0f;
    caps.GuardBandRight = caps.GuardBandBottom = 32768.0f;
    caps.StencilCaps = kAllStencil;
    // The low part of FVFCaps is a number, not flags: 8 means eight sets of texture coordinates.
    // The point-size flag lies above it, so the two can be joined with a bitwise or.
    caps.FVFCaps = kFvfTexCoords | kFvfPointSize;
    caps.TextureOpCaps = kAllTextureOps;
    caps.MaxTextureBlendStages = D3DTEXTURE_STAGES;
    caps.MaxSimultaneousTextures = D3DTEXTURE_STAGES;
    caps.VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                                D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER | D3DVTXPCAPS_TEXGEN_SPHEREMAP;
    caps.MaxActiveLights = D3DMAXACTIVELIGHTS;
    caps.MaxUserClipPlanes = D3DMAXUSERCLIPPLANES;
    caps.MaxPointSize = 256.0f;
    caps.MaxPrimitiveCount = 0x00FFFFFF;
    caps.MaxVertexIndex = 0x00FFFFFF;   // above 65535: 32-bit indices work
    caps.MaxStreams = 4;
    caps.MaxStreamStride = 508;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.MaxVertexShaderConst = 256;
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.PixelShader1xMaxValue = 65504.0f;
    caps.MasterAdapterOrdinal = 0;
    caps.AdapterOrdinalInGroup = 0;
    caps.NumberOfAdaptersInGroup = 1;
    caps.DeclTypes = kAllDeclTypes;
    caps.NumSimultaneousRTs = 1;
    caps.StretchRectFilterCaps = kStretchFilters;
    // Filled by position: capability flags, dynamic flow-control depth, temporary registers,
    // static flow-control depth and, for pixel shaders, instruction slots.
    caps.VS20Caps = {1, 24, 32, 4};
    caps.PS20Caps = {0x1F, 24, 32, 4, 512};
    caps.MaxVShaderInstructionsExecuted = 65535;
    caps.MaxPShaderInstructionsExecuted = 65535;
    caps.MaxVertexShader30InstructionSlots = 32768;
    caps.MaxPixelShader30InstructionSlots = 32768;
}

// The flags are ignored. Fields not filled here, such as the driver version number, stay zero from
// the memset. The Driver text is the GL version string, not a file name.
HRESULT Direct3DImpl::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier) {
    if (adapter != D3DADAPTER_DEFAULT || !identifier) return D3DERR_INVALIDCALL;
    std::memset(identifier, 0, sizeof(*identifier));
    copyText(identifier->Driver, sizeof(identifier->Driver), adapter_.version);
    copyText(identifier->Description, sizeof(identifier->Description), adapter_.renderer);
    copyText(identifier->DeviceName, sizeof(identifier->DeviceName), "DISPLAY1");
    identifier->VendorId = adapter_.vendorId;
    return D3D_OK;
}

// Modes are listed for X8R8G8B8 alone; other formats count zero. When SDL lists no modes or fails,
// the count is still 1, and EnumAdapterModes then answers mode 0 with the desktop mode.
UINT Direct3DImpl::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
    if (adapter != D3DADAPTER_DEFAULT || format != D3DFMT_X8R8G8B8) return 0;
    int modes = SDL_GetNumDisplayModes(0);
    return modes > 0 ? static_cast<UINT>(modes) : 1;
}

HRESULT Direct3DImpl::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) {
    // The count is 0 for a wrong adapter or format, so this one comparison refuses those as well
    // as an index past the end.
    if (!displayMode || mode >= GetAdapterModeCount(adapter, format)) return D3DERR_INVALIDCALL;
    SDL_DisplayMode sdlMode{};
    if (SDL_GetDisplayMode(0, static_cast<int>(mode), &sdlMode) != 0) return GetAdapterDisplayMode(adapter, displayMode);
    *displayMode = {static_cast<UINT>(sdlMode.w), static_cast<UINT>(sdlMode.h),
                    static_cast<UINT>(sdlMode.refresh_rate > 0 ? sdlMode.refresh_rate : 60), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

// Asks SDL on each call, so a desktop mode changed since the probe is seen; the probed size is
// used only when SDL fails. The format is reported as X8R8G8B8 whatever the desktop really uses.
HRESULT Direct3DImpl::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    SDL_DisplayMode sdlMode{};
    if (SDL_GetDesktopDisplayMode(0, &sdlMode) == 0)
        *mode = {static_cast<UINT>(sdlMode.w), static_cast<UINT>(sdlMode.h),
                 static_cast<UINT>(sdlMode.refresh_rate > 0 ? sdlMode.refresh_rate : 60), D3DFMT_X8R8G8B8};
    else
        *mode = {static_cast<UINT>(adapter_.desktopWidth), static_cast<UINT>(adapter_.desktopHeight),
                 static_cast<UINT>(adapter_.desktopRefresh), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT Direct3DImpl::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                                      BOOL windowed) {
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
    if (!isDisplayFormat(displayFormat)) return D3DERR_NOTAVAILABLE;
    // In a window an unknown back-buffer format means "use the display's", which has just passed.
    // In full screen it falls through and is refused, since the format must be named there.
    if (backBufferFormat == D3DFMT_UNKNOWN && windowed) return D3D_OK;
    return isDisplayFormat(backBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3DImpl::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                        D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
    // An unlisted adapter format is an invalid call here, whereas CheckDeviceType answers "not
    // available" for an unlisted display format.
    if (!isDisplayFormat(adapterFormat)) return D3DERR_INVALIDCALL;
    return formatSupported(usage, resourceType, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3DImpl::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                                 D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) {
    // Zeroed before any check, so every refusal leaves 0 levels. Success reports 1, which makes
    // quality 0 the only valid choice.
    if (qualityLevels) *qualityLevels = 0;
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
    const FormatInfo* info = findFormat(surfaceFormat);
    if (!info || !info->renderTarget || multiSample > D3DMULTISAMPLE_16_SAMPLES) return D3DERR_NOTAVAILABLE;
    if (!sampleCountSupported(adapter_, multiSample)) return D3DERR_NOTAVAILABLE;
    if (qualityLevels) *qualityLevels = 1;
    return D3D_OK;
}

// Any colour render target goes with any depth format; bit depths are not compared. The kind is
// tested beside the renderTarget flag, so a depth format passed as the colour one is refused
// whatever its flag says.
HRESULT Direct3DImpl::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                             D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) {
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !isDisplayFormat(adapterFormat))
        return D3DERR_INVALIDCALL;
    const FormatInfo* colour = findFormat(renderTargetFormat);
    const FormatInfo* depth = findFormat(depthStencilFormat);
    if (!colour || !colour->renderTarget || colour->kind != FormatKind::Colour) return D3DERR_NOTAVAILABLE;
    if (!depth || depth->kind == FormatKind::Colour) return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT Direct3DImpl::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !caps) return D3DERR_INVALIDCALL;
    fillCaps(adapter_, *caps);
    return D3D_OK;
}

// Works in two steps because a constructor cannot return an HRESULT: the object is made first,
// then initialise reports whether it can be used. The caller's pointer is cleared at the start and
// set only on success, so it stays null after any failure.
HRESULT Direct3DImpl::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                   D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    if (device) *device = nullptr;
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !parameters || !device) return D3DERR_INVALIDCALL;
    // The window in the parameters takes precedence over the focus window. If both are null or the
    // chosen one is no longer live, the call fails before a device is made.
    HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    if (!platform::detail::liveWindow(window)) return D3DERR_INVALIDCALL;
    auto* made = new DeviceImpl(this, window, behaviorFlags);
    HRESULT hr = made->initialise(*parameters);
    if (FAILED(hr)) {
        // The device is reference counted, so a failed one is given up through Release and not
        // deleted directly.
        made->Release();
        return hr;
    }
    *device = made;
    return D3D_OK;
}

}  // namespace platform::d3d9

// Returns null for a different SDK version or when the probe fails, for instance without a display
// or OpenGL 3.3. Each object gets its own copy of the adapter data, so moving it leaves the
// probe's cache intact. The caller owns the returned reference.
IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    platform::d3d9::AdapterInfo adapter;
    if (!platform::d3d9::probeAdapter(adapter)) return nullptr;
    return new platform::d3d9::Direct3DImpl(std::move(adapter));
}
