// What the ground tiles read of the engine and the frame renderer beyond the engine core: the
// low-detail blend-map switch, the slow-motion flag, and the frame renderer's terrain effect,
// shadow and cloud resources, which the renderer hands over before it draws a pass.
#pragma once

#include <array>
#include <cstdint>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"

class IDirect3DBaseTexture9;
class ID3D11ShaderResourceView;
namespace K3D {
class cSpecialEffectDX;
}

// The tile reader takes the 128 x 128 blend maps ("%s_%i_l.png") while it is set.
void k3dSetLowDetailTerrain(bool on);
bool k3dLowDetailTerrain();

struct terrainRendererInputs {
    // Direct3D 9: the frame renderer's terrain effect ("3d/shaders/terrain_new1.fx"); none turns
    // the shader path off.
    K3D::cSpecialEffectDX* effect = nullptr;
    bool hasShadowManager = false;
    // A big-screen feed is being drawn (the off-screen scene pass).
    bool offScreenScene = false;
    bool slowMotion = false;
    Vec4 lightPosition{0.0f, 1500.0f, 0.0f, 0.0f};
    // The weather's cloud layers for the cloud-shadow pass (Direct3D 9).
    bool cloudLayers = false;
    IDirect3DBaseTexture9* cloudTexture1 = nullptr;
    IDirect3DBaseTexture9* cloudTexture2 = nullptr;
    Vec4 lightDirection{0.0f, -0.75f, 1.0f, 0.0f};
    Vec4 lightColour{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 ambientColour{0.4f, 0.4f, 0.4f, 1.0f};
    float cloudInterp = 0.0f;
    // Direct3D 11: the shadow camera's view-projection, the renderer's light, fog and cascade
    // values (464 bytes: light direction, light colour, fog colour, then fog start, fog end, fog
    // on and shadows on, each four floats, then its cascades) and its four shadow resources
    // (slots 8 to 11).
    Mat4 shadowViewProjection = mat4Identity();
    std::array<float, 116> frameConstants{};
    std::array<ID3D11ShaderResourceView*, 4> shadowViews{};
    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
};
extern terrainRendererInputs terrainRenderer;

// Set by the cull before the first tile of a cloud-shadow pass: that tile advances the cloud
// offsets once a frame.
extern bool terrainCloudFirstTile;
