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

// The Direct3D 11 ground's values of a frame (b5 of 3D/shaders/dx11/terrain.fx, 288 bytes): the
// way the light travels, its colour, the fog colour, fog start, end and switch with the shadows'
// switch; then the cascades as the shadow pass published them: strength, blend area, texel size
// and count, the light's view (transposed), each cascade's map scale and offset, their far ends.
struct terrainFrameConstants {
    Vec4 lightDirection{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 lightColour{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4 fogColour{0.0f, 0.0f, 0.0f, 0.0f};
    float fogStart = 0.0f, fogEnd = 0.0f, fogOn = 0.0f, shadowsOn = 0.0f;
    float shadowFactor = 0.0f, blendArea = 0.0f, texelSize = 0.0f, levels = 0.0f;
    Mat4 lightView = mat4Identity();
    std::array<Vec4, 4> scale{};
    std::array<Vec4, 4> offset{};
    std::array<float, 4> ends{};
};
static_assert(sizeof(terrainFrameConstants) == 288);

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
    // Direct3D 11: the shadow camera's view-projection, the frame's light, fog and cascade values
    // (terrainFrameConstants) and its four shadow resources (slots 8 to 11).
    Mat4 shadowViewProjection = mat4Identity();
    terrainFrameConstants frameConstants{};
    std::array<ID3D11ShaderResourceView*, 4> shadowViews{};
    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
};
extern terrainRendererInputs terrainRenderer;

// Set by the cull before the first tile of a cloud-shadow pass: that tile advances the cloud
// offsets once a frame.
extern bool terrainCloudFirstTile;
