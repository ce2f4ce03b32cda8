// The Direct3D 9 cascaded shadow maps.
#include "engine3d/render/cascaded_shadows_dx.h"

#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"

namespace K3D {

namespace {

// The adapter's display format; X8R8G8B8 when the device does not tell.
D3DFORMAT displayFormat(IDirect3DDevice9* device, IDirect3D9*& d3d) {
    // The interface comes back with a reference that the caller has to release; it stays null when
    // the device does not give one.
    d3d = nullptr;
    device->GetDirect3D(&d3d);
    D3DDISPLAYMODE mode{};
    if (device->GetDisplayMode(0, &mode) != D3D_OK || mode.Format == D3DFMT_UNKNOWN) mode.Format = D3DFMT_X8R8G8B8;
    return mode.Format;
}

bool formatAccepted(IDirect3D9* d3d, D3DFORMAT display, DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) {
    // A null interface counts as a refusal. Code that goes on to use d3d after this returned true
    // therefore needs no test of its own.
    return d3d && d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, display, usage, type, format) == D3D_OK;
}

}  // namespace

bool cDepthTextureDX::check(IDirect3DDevice9* device) {
    IDirect3D9* d3d = nullptr;
    const D3DFORMAT display = displayFormat(device, d3d);
    hasResz = formatAccepted(d3d, display, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_RESZ);
    hasIntz = formatAccepted(d3d, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_INTZ);
    hasRawz = formatAccepted(d3d, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_RAWZ);
    if (d3d) d3d->Release();
    // The RESZ answer only counts when the driver copy is available. With driverCopyAvailable
    // false, either INTZ or RAWZ is enough.
    return usable() && (!driverCopyAvailable || hasResz);
}

bool cDepthTextureDX::create(IDirect3DDevice9* device, int size) {
    // Lets go of an earlier texture first, since CreateTexture overwrites the pointer and its
    // reference would be lost.
    release();
    if (!check(device)) return false;
    // INTZ is preferred; check has already made sure that RAWZ is there when INTZ is not.
    const D3DFORMAT format = hasIntz ? D3DFMT_INTZ : D3DFMT_RAWZ;
    return device->CreateTexture(static_cast<UINT>(size), static_cast<UINT>(size), 1, D3DUSAGE_DEPTHSTENCIL, format,
                                 D3DPOOL_DEFAULT, &texture, nullptr) == D3D_OK &&
           texture;
}

void cDepthTextureDX::copyFrom(IDirect3DDevice9* device, IDirect3DSurface9* depth) {
    if (!texture || !depth) return;
    IDirect3DSurface9* level = nullptr;
    if (texture->GetSurfaceLevel(0, &level) != D3D_OK || !level) return;
    // The device's own copy stands in for the driver's depth copy.
    device->StretchRect(depth, nullptr, level, nullptr, D3DTEXF_NONE);
    // GetSurfaceLevel added a reference, and a level still held would keep the texture alive after
    // its release.
    level->Release();
}

void cDepthTextureDX::release() { com::release(texture); }

// Besides filling the matrices this sets them on the device. computeFrame calls it before the maps
// are drawn, so these are the view and projection that renderShadowMaps saves and puts back.
void CascadedShadowsManagerDX::viewerMatrices(Mat4& view, Mat4& projection) {
    mat4Identity(view);
    mat4Identity(projection);
    cameraViewMatrix(view, 0);
    cameraProjectionMatrix(projection, 0);
    if (g_d3d9Device) {
        g_d3d9Device->SetTransform(D3DTS_VIEW, &view);
        g_d3d9Device->SetTransform(D3DTS_PROJECTION, &projection);
    }
}

bool CascadedShadowsManagerDX::createResources() {
    // Makes the call repeatable: nothing from an earlier size is left behind. It also raises
    // forceResources, which is why the flag is lowered again right after.
    releaseResources();
    forceResources = false;
    IDirect3DDevice9* device = g_d3d9Device;
    if (!device) return false;
    const UINT size = static_cast<UINT>(configCopy.size > 0 ? configCopy.size : 1024);
    if (device->CreateRenderTarget(size, size, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &colourTarget, nullptr) !=
        D3D_OK)
        return false;
    IDirect3D9* d3d = nullptr;
    const D3DFORMAT display = displayFormat(device, d3d);
    // The answer picks the path in renderShadowMaps: draw straight into each cascade's texture, or
    // draw into one shared surface and copy.
    depthTexturesTakeD16 = formatAccepted(d3d, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D16);
    if (!depthTexturesTakeD16) {
        static constexpr int kDepthFormats[] = {75, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41,
                                                50, 51, 52, 60, 61, 62, 63, 64, 70, 71, 73, 80, 77, 79};
        D3DFORMAT chosen = D3DFMT_D16;
        for (int code : kDepthFormats) {
            const auto f = static_cast<D3DFORMAT>(code);
            // Takes the first format in table order that the adapter offers as a depth surface and
            // that can be paired with the colour target. The order of the table is thus the order
            // of preference, and D16 remains when no entry passes.
            if (formatAccepted(d3d, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, f) &&
                d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, display, D3DFMT_A8R8G8B8, f) == D3D_OK) {
                chosen = f;
                break;
            }
        }
        if (device->CreateDepthStencilSurface(size, size, chosen, D3DMULTISAMPLE_NONE, 0, TRUE, &sharedDepth,
                                              nullptr) != D3D_OK) {
            if (d3d) d3d->Release();
            // Drops the colour target already made. This raises forceResources, so the next
            // computeFrame tries again.
            releaseResources();
            return false;
        }
    }
    if (d3d) d3d->Release();
    // A cascade without a readable texture simply gives the shaders no map.
    for (cDepthTextureDX& t : depthTextures) t.create(device, static_cast<int>(size));
    // New maps have no defined content, so every cascade, drawn or not, has to be cleared once.
    mapCleared = {};
    forceResources = false;
    return true;
}

bool CascadedShadowsManagerDX::releaseResources() {
    // The effects let go of the depth maps first, or the device could not be reset.
    for (const auto& [number, h] : handleCache) {
        // The cache may be older than the effect table: the number can now be empty or hold
        // another effect. Parameter handles belong to the effect they came from, so they are used
        // only when it is still the same one.
        auto* dx = dynamic_cast<cSpecialEffectDX*>(effectGet(number));
        if (!dx || !dx->effect || dx->effect != h.effect) continue;
        for (D3DXHANDLE map : h.depthMaps)
            if (map) dx->effect->SetTexture(map, nullptr);
    }
    // The target and the depth textures live in the default pool, which Direct3D 9 wants emptied
    // before the device is reset.
    com::release(colourTarget);
    com::release(sharedDepth);
    for (cDepthTextureDX& t : depthTextures) t.release();
    // Cleared only now, because the loop above needs the handles to find the map parameters.
    handleCache.clear();
    resourcesMade = false;
    // Makes the next computeFrame build everything again even though the configuration is
    // unchanged.
    forceResources = true;
    return true;
}

void CascadedShadowsManagerDX::forgetEffect(int number) {
    auto found = handleCache.find(number);
    if (found == handleCache.end()) return;
    auto* dx = dynamic_cast<cSpecialEffectDX*>(effectGet(number));
    // The maps are taken out only if the number still holds the effect the handles came from; the
    // entry goes in either case.
    if (dx && dx->effect == found->second.effect)
        for (D3DXHANDLE map : found->second.depthMaps)
            if (map) dx->effect->SetTexture(map, nullptr);
    handleCache.erase(found);
}

bool CascadedShadowsManagerDX::renderShadowMaps() {
    IDirect3DDevice9* device = g_d3d9Device;
    if (!device || !colourTarget || !resourcesMade) return false;
    // Switched off counts as success: the maps keep what they last held.
    if (enabled == 0) return true;
    Mat4 world, view, projection;
    // Transforms, targets, viewport and colour writes are all changed below, so they are read
    // first and put back after the last cascade.
    device->GetTransform(D3DTS_WORLD, &world);
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    IDirect3DSurface9* oldTarget = nullptr;
    IDirect3DSurface9* oldDepth = nullptr;
    // Both getters add a reference, given back at the end of the method once the surfaces are
    // bound again.
    device->GetRenderTarget(0, &oldTarget);
    device->GetDepthStencilSurface(&oldDepth);
    D3DVIEWPORT9 oldViewport{};
    device->GetViewport(&oldViewport);
    const DWORD size = static_cast<DWORD>(configCopy.size > 0 ? configCopy.size : 1024);
    const D3DVIEWPORT9 mapViewport{0, 0, size, size, 0.0f, 1.0f};
    // The shaders read the maps' depth only: the colour target takes no writes and no clears.
    DWORD colourWrites = 0xF;
    device->GetRenderState(D3DRS_COLORWRITEENABLE, &colourWrites);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    bool listsBuilt = false;
    for (int j = configCopy.levels - 1; j >= 0; --j) {
        const bool drawn = j < cascadesDrawn;
        // With four levels and one cascade drawn, the first frame clears maps 3, 2 and 1 and draws
        // map 0; later frames visit only map 0. A cascade that is drawn loses its mark, so it is
        // cleared once more when the count drops.
        if (!drawn && mapCleared[static_cast<size_t>(j)]) continue;
        mapCleared[static_cast<size_t>(j)] = !drawn;
        cDepthTextureDX& holder = depthTextures[static_cast<size_t>(j)];
        IDirect3DSurface9* depth = nullptr;
        bool intoTexture = false;
        if (depthTexturesTakeD16 && holder.texture && holder.texture->GetSurfaceLevel(0, &depth) == D3D_OK) {
            intoTexture = true;
        } else {
            depth = sharedDepth;
            // The texture path received its own reference from GetSurfaceLevel. Adding one here
            // lets the single Release at the end of the loop serve both paths.
            if (depth) depth->AddRef();
        }
        if (!depth) continue;
        device->SetRenderTarget(0, colourTarget);
        device->SetDepthStencilSurface(depth);
        // Setting a render target resets the viewport to the whole target, so the viewport has to
        // come after it. The clear is limited to the viewport and therefore follows both.
        device->SetViewport(&mapViewport);
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        const Mat4 identity = mat4Identity();
        // The light's view is folded into the projection and the view transform stays identity, so
        // a world-space point still passes through the view first and the cascade's projection
        // second.
        const Mat4 lightProjection = lightView * cascadeProjection[static_cast<size_t>(j)];
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &lightProjection);
        // The lists are built once per call, in the first cascade visited, after its transforms
        // are set. The cascades that follow reuse them.
        if (objectManager && !listsBuilt) {
            objectManager->buildShadowLists();
            listsBuilt = true;
        }
        if (objectManager && drawn) {
            objectManager->drawDefaultList();
            objectManager->drawClassThreeList();
            objectManager->drawClassOneList();
            objectManager->drawRunnerList();
        }
        // The shared surface is cleared for the next cascade, so its depth must reach this
        // cascade's texture before the loop goes on.
        if (!intoTexture && holder.texture) holder.copyFrom(device, depth);
        depth->Release();
    }
    device->SetRenderState(D3DRS_COLORWRITEENABLE, colourWrites);
    // The order matters here as well: the old viewport would be lost if it were set before the
    // target.
    device->SetRenderTarget(0, oldTarget);
    device->SetDepthStencilSurface(oldDepth);
    device->SetViewport(&oldViewport);
    com::release(oldTarget);
    com::release(oldDepth);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    return true;
}

bool CascadedShadowsManagerDX::setShaderConstants(int number) {
    if (!colourTarget || !resourcesMade) return false;
    // Numbers outside the cache and numbers without a Direct3D 9 effect have nothing to set and
    // count as success; false means only that the resources are missing.
    if (number < 0 || number >= kShadowEffectCacheSize) return true;
    auto* dx = dynamic_cast<cSpecialEffectDX*>(effectGet(number));
    if (!dx || !dx->effect) return true;
    ID3DXEffect* e = dx->effect;
    auto found = handleCache.find(number);
    // Looks the parameters up on first use, and again when the number has come to hold another
    // effect, as the old handles would not fit it.
    if (found == handleCache.end() || found->second.effect != e) {
        effectHandles h;
        h.effect = e;
        // A name the effect does not have gives a null handle. Each setter below tests its handle,
        // so an effect may declare just some of the parameters.
        auto by = [&](const char* name) { return e->GetParameterByName(nullptr, name); };
        h.loopStart = by("m_iPCFBlurForLoopStart");
        h.loopEnd = by("m_iPCFBlurForLoopEnd");
        h.blendArea = by("m_fCascadeBlendArea");
        h.texelSize = by("m_fTexelSize");
        h.bias = by("m_fShadowBiasFromGUI");
        h.shadow = by("m_mShadow");
        h.scale = by("m_vCascadeScale");
        h.offset = by("m_vCascadeOffset");
        h.depths = by("m_fCascadeFrustumsEyeSpaceDepths");
        h.maxPadding = by("m_fMaxBorderPadding");
        h.minPadding = by("m_fMinBorderPadding");
        h.levels = by("m_nCascadeLevels");
        const char* maps[kMaxCascades] = {"DepthMapTX1", "DepthMapTX2", "DepthMapTX3", "DepthMapTX4"};
        for (int i = 0; i < kMaxCascades; ++i) h.depthMaps[static_cast<size_t>(i)] = by(maps[i]);
        h.strength = by("ShadowStrength");
        found = handleCache.insert_or_assign(number, h).first;
    }
    const effectHandles& h = found->second;
    // Night halves the base strength: 1 becomes 0.5 with terrain normal mapping on, and 0.5
    // becomes 0.25 with it off. The sun's share then scales that.
    const bool night = k3dNight();
    // Under cloud the sun casts less of a shadow.
    const float strength =
        (k3dCore.terrainNormalMappingOn ? (night ? 0.5f : 1.0f) : (night ? 0.25f : 0.5f)) * k3dSunShadowShare();
    if (h.strength) e->SetFloat(h.strength, strength);
    for (int i = 0; i < kMaxCascades; ++i) {
        IDirect3DTexture9* t = depthTextures[static_cast<size_t>(i)].texture;
        // A cascade whose texture could not be made leaves its map parameter untouched.
        if (h.depthMaps[static_cast<size_t>(i)] && t) e->SetTexture(h.depthMaps[static_cast<size_t>(i)], t);
    }
    // A kernel of 3 gives a start of -1 and an end of 2, so the three offsets -1, 0 and 1 lie
    // before the end.
    if (h.loopEnd) e->SetInt(h.loopEnd, pcfBlurSize / 2 + 1);
    if (h.loopStart) e->SetInt(h.loopStart, -(pcfBlurSize / 2));
    if (h.blendArea) e->SetFloat(h.blendArea, cascadeBlendArea);
    const int size = configuration ? configuration->size : configCopy.size;
    if (h.texelSize) e->SetFloat(h.texelSize, 1.0f / static_cast<float>(size > 0 ? size : 1024));
    if (h.bias) e->SetFloat(h.bias, shadowBias);
    if (h.shadow) e->SetMatrix(h.shadow, &lightView);
    // The calls below read eight vectors from each array, so both must stay that long although at
    // most four cascades fill them.
    std::array<D3DXVECTOR4, 8> scales{}, offsets{};
    for (int j = 0; j < configCopy.levels && j < kMaxCascades; ++j) {
        Vec4 s, o;
        cascadeScaleOffset(j, s, o);
        scales[static_cast<size_t>(j)] = D3DXVECTOR4(s.x, s.y, s.z, s.w);
        offsets[static_cast<size_t>(j)] = D3DXVECTOR4(o.x, o.y, o.z, o.w);
    }
    if (h.scale) e->SetVectorArray(h.scale, scales.data(), 8);
    if (h.offset) e->SetVectorArray(h.offset, offsets.data(), 8);
    // These are distances from the eye in world units, not fractions of the range.
    if (h.depths) e->SetFloatArray(h.depths, cascadeEnds.data(), kMaxCascades);
    const float bufferSize = static_cast<float>(size > 0 ? size : 1024);
    // The two paddings lie one texel inside the map's edges: for 1024 they are 1023/1024, about
    // 0.999, and 1/1024, about 0.001.
    if (h.maxPadding) e->SetFloat(h.maxPadding, (bufferSize - 1.0f) / bufferSize);
    if (h.minPadding) e->SetFloat(h.minPadding, 1.0f / bufferSize);
    if (h.levels) e->SetFloat(h.levels, static_cast<float>(configCopy.levels));
    return true;
}

}  // namespace K3D
