// The cascaded shadow maps on the Direct3D 11 device: a float colour target and four depth
// textures whose shader views, with the frame's cascade constants, are published for the shaders.
#pragma once

#include <array>

#include "engine3d/render/cascaded_shadows.h"
#include "platform/d3d11/d3d11.h"

namespace K3D {

class CascadedShadowsManagerDX11 : public CascadedShadowsManager {
public:
    ~CascadedShadowsManagerDX11() override { destroyResources(); }
    bool renderShadowMaps() override;
    bool setShaderConstants(int effect) override;
    // The resources stay until the manager goes.
    bool releaseResources() override { return true; }
    void viewerMatrices(Mat4& view, Mat4& projection) override;

    ID3D11Texture2D* colourTexture = nullptr;
    ID3D11RenderTargetView* colourView = nullptr;
    ID3D11ShaderResourceView* colourResource = nullptr;
    std::array<ID3D11Texture2D*, kMaxCascades> depthTextures{};
    std::array<ID3D11DepthStencilView*, kMaxCascades> depthViews{};
    std::array<ID3D11ShaderResourceView*, kMaxCascades> depthResources{};
    // While the farthest cascade is drawn.
    bool drawingFarthest = false;
    // A cascade past the ones drawn keeps the clear of its map: cleared again only after it was drawn.
    std::array<bool, kMaxCascades> mapCleared{};

protected:
    bool createResources() override;
    void destroyResources();
};

// What the Direct3D 11 shadow manager publishes for the terrain's and the objects' shaders: the
// cascade constants of the last shadow pass and the four depth maps (not owned).
struct publishedCascades {
    cascadeShaderConstants constants;
    std::array<ID3D11ShaderResourceView*, kMaxCascades> maps{};
};
extern publishedCascades shadowCascades;

// The cameras the Direct3D 11 renderer names for the shadow manager: the scene camera whose
// override view and projection are the viewer's, and the light camera that draws the maps.
extern int shadowSceneCamera;
extern int shadowLightCamera;
// Culls the terrain's shadow objects before the maps are drawn; none without a terrain.
extern void (*shadowTerrainCull)();

}  // namespace K3D
