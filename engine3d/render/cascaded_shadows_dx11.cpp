// The Direct3D 11 cascaded shadow maps.
#include "engine3d/render/cascaded_shadows_dx11.h"

#include <cfloat>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frustum.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"

namespace K3D {

// Draws the shadow casters from the light into one depth map per cascade and publishes those maps,
// with their constants, for the shaders to sample. The textures and views are made first; a shadow
// pass then fills them from the farthest cascade to the nearest, and the constants are copied out
// separately. The published maps are borrowed pointers, so they are withdrawn before the views are
// released. A pass borrows shared engine state, namely the current camera, the light camera's
// override and frustum plane set 0, and gives it back at the end.
publishedCascades shadowCascades;
int shadowSceneCamera = 0;
int shadowLightCamera = 0;
void (*shadowTerrainCull)() = nullptr;

namespace {

// The engine's fatal error; a test may replace it with one that does not return.
bool fail(const char* text) {
    shaderFatalError(text);
    return false;
}

}  // namespace

// A scene camera with its override on supplies the viewer's matrices as they stand. A missing
// camera, or one of another type, makes the cast null and falls through to a view and projection
// built here.
void CascadedShadowsManagerDX11::viewerMatrices(Mat4& view, Mat4& projection) {
    auto* scene = dynamic_cast<cCameraDX11*>(cameraTableFind(shadowSceneCamera));
    if (scene && scene->matrixOverride) {
        view = scene->overrideView;
        projection = scene->overrideProjection;
        return;
    }
    mat4Identity(view);
    cameraViewMatrix(view, 0);
    // The casts come before the division to keep the fraction: 1920 by 1080 gives about 1.78,
    // where integers would give 1. A height of 0 takes the fixed ratio instead of dividing by
    // zero.
    const float aspect = engineSettings.screenHeight > 0
                             ? static_cast<float>(engineSettings.screenWidth) / static_cast<float>(engineSettings.screenHeight)
                             : 1.7777778f;
    // The doubled angle is 1.0814433 radians, about 61.96 degrees, which agrees with kFieldOfView
    // in render.cpp.
    mat4PerspectiveFovLH(projection, 0.54072165f * 2.0f, aspect, 0.5f, 10000.0f);
}

// Releasing first lets this run again without leaking the earlier set. A step that fails leaves
// what was already made in the members, where destroyResources finds it.
bool CascadedShadowsManagerDX11::createResources() {
    destroyResources();
    ID3D11Device* device = g_d3d11Device;
    if (!device) return false;
    // renderShadowMaps repeats this fallback for its viewport; the two must agree or the maps
    // would be filled partly or overrun.
    const UINT size = static_cast<UINT>(configCopy.size > 0 ? configCopy.size : 1024);
    D3D11_TEXTURE2D_DESC desc{size, size, 1, 1, DXGI_FORMAT_R32G32B32A32_FLOAT, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
    if (device->CreateTexture2D(&desc, nullptr, &colourTexture) != S_OK) return fail("Failed to create cascade");
    if (device->CreateRenderTargetView(colourTexture, nullptr, &colourView) != S_OK)
        return fail("Failed to create cascade view");
    if (device->CreateShaderResourceView(colourTexture, nullptr, &colourResource) != S_OK)
        return fail("Failed to create cascade shader resource");
    // The depth textures are typeless because each is seen in two ways: as D32_FLOAT when written
    // as depth and as R32_FLOAT when sampled.
    desc.Format = DXGI_FORMAT_R32_TYPELESS;
    desc.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
    const D3D11_DEPTH_STENCIL_VIEW_DESC depthDesc{DXGI_FORMAT_D32_FLOAT, D3D11_DSV_DIMENSION_TEXTURE2D, 0, {0}};
    const D3D11_SHADER_RESOURCE_VIEW_DESC resourceDesc{DXGI_FORMAT_R32_FLOAT, D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
    for (int j = 0; j < kMaxCascades; ++j) {
        const size_t k = static_cast<size_t>(j);
        if (device->CreateTexture2D(&desc, nullptr, &depthTextures[k]) != S_OK)
            return fail("Failed to create cascade depth texture");
        if (device->CreateDepthStencilView(depthTextures[k], &depthDesc, &depthViews[k]) != S_OK)
            return fail("Failed to create cascade depth view");
        if (device->CreateShaderResourceView(depthTextures[k], &resourceDesc, &depthResources[k]) != S_OK)
            return fail("Failed to create cascade depth resource view");
    }
    shadowCascades.maps = depthResources;
    // New textures have no defined contents, so every map counts as uncleared and the next pass
    // clears it.
    mapCleared = {};
    return true;
}

void CascadedShadowsManagerDX11::destroyResources() {
    // The maps are withdrawn only if they are this manager's, so a set published by another
    // manager survives.
    if (shadowCascades.maps == depthResources) shadowCascades.maps = {};
    com::release(colourResource);
    com::release(colourView);
    com::release(colourTexture);
    for (int j = 0; j < kMaxCascades; ++j) {
        com::release(depthResources[static_cast<size_t>(j)]);
        com::release(depthViews[static_cast<size_t>(j)]);
        com::release(depthTextures[static_cast<size_t>(j)]);
    }
    resourcesMade = false;
}

// False means there is no context or no resources; shadows switched off count as success with
// nothing drawn.
bool CascadedShadowsManagerDX11::renderShadowMaps() {
    ID3D11DeviceContext* context = g_d3d11Context;
    if (!context || !colourView) return false;
    if (enabled == 0) return true;
    // Direct3D 11 does not let a texture be shader input and depth target at once, so the slots
    // that may hold the maps are emptied first.
    ID3D11ShaderResourceView* none[12] = {};
    context->PSSetShaderResources(0, 12, none);
    auto* light = dynamic_cast<cCameraDX11*>(cameraTableFind(shadowLightCamera));
    // The shaders take the current camera's matrices: the light's while the maps are drawn.
    const int previousCamera = currentCameraNumber();
    if (light) cameraSetCurrent(shadowLightCamera);
    const float size = static_cast<float>(configCopy.size > 0 ? configCopy.size : 1024);
    // Each cascade draws the casters within its own light box: the frame's planes are put back after.
    const frustumSet framePlanes = frustumPlanes[0];
    const float casterReach = shadowReachPerRadius(k3dCore.shadowLightDirection);
    bool terrainCulled = false;
    for (int j = configCopy.levels - 1; j >= 0; --j) {
        const size_t k = static_cast<size_t>(j);
        // The scene samples only the depth maps: the maps are drawn without a colour target, so the
        // software rasteriser neither clears nor writes a float colour picture nobody reads.
        context->OMSetRenderTargets(0, nullptr, depthViews[k]);
        const bool drawn = j < cascadesDrawn;
        // With two cascades drawn, map 2 is cleared to the far depth once and then left alone
        // until a pass draws it again.
        if (drawn || !mapCleared[k]) context->ClearDepthStencilView(depthViews[k], D3D11_CLEAR_DEPTH, 1.0f, 0);
        mapCleared[k] = !drawn;
        const D3D11_VIEWPORT viewport{0, 0, size, size, 0, 1};
        context->RSSetViewports(1, &viewport);
        if (light) {
            // The light's view and the cascade's projection travel together in the projection,
            // with an identity view, so the product the shaders form is unchanged.
            light->matrixOverride = 1;
            mat4Identity(light->overrideView);
            light->overrideProjection = lightView * cascadeProjection[k];
        }
        if (objectManager && !terrainCulled) {
            if (shadowTerrainCull) shadowTerrainCull();
            terrainCulled = true;
        }
        drawingFarthest = j == configCopy.levels - 1;
        if (objectManager && drawn) {
            frustumFromMatrices(0.0f, cascadeProjection[k], lightView);
            // The scene's shaders read cascade j between the end of cascade j - 1 and its own end.
            objectManager->shadowSlice = {true, viewerView, j == 0 ? -FLT_MAX : cascadeEnds[k - 1], cascadeEnds[k],
                                          casterReach};
            // The slice is on just while the lists are built. Cascade 0 starts at -FLT_MAX so
            // nothing before its end is cut off; cascade 2 runs from cascadeEnds[1] to
            // cascadeEnds[2].
            objectManager->buildShadowLists();
            objectManager->shadowSlice.on = false;
            objectManager->drawDefaultList();
            // Nearer cascades draw more: 0 and 1 take all four lists, 2 the default and class
            // three lists, and 3 the default list alone.
            if (j < 3) objectManager->drawClassThreeList();
            if (j < 2) {
                objectManager->drawClassOneList();
                objectManager->drawRunnerList();
            }
        }
        drawingFarthest = false;
    }
    frustumPlanes[0] = framePlanes;
    if (light) {
        light->matrixOverride = 0;
        cameraSetCurrent(previousCamera);
    }
    // The last depth map is unbound so that it can be sampled afterwards.
    context->OMSetRenderTargets(0, nullptr, nullptr);
    const D3D11_VIEWPORT full{0, 0, static_cast<float>(engineSettings.screenWidth),
                              static_cast<float>(engineSettings.screenHeight), 0, 1};
    context->RSSetViewports(1, &full);
    return true;
}

bool CascadedShadowsManagerDX11::setShaderConstants(int) {
    // Under cloud the sun casts less of a shadow.
    cascadeShaderConstants c = constants(k3dSunShadowShare());
    mat4Transpose(c.lightView, lightView);
    shadowCascades.constants = c;
    // The maps are published again with the constants, in case another manager's set has taken
    // their place.
    shadowCascades.maps = depthResources;
    return true;
}

}  // namespace K3D
