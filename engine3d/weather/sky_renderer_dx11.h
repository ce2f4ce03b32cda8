// Our sky renderer on the Direct3D 11 device: the sky drawn as a screen-filling quad with the two
// cloud layers from the "sky" shader file found on its shader paths.
// A shader or buffer that cannot be made ends the program; missing cloud pictures leave the sky
// without clouds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/services/shader_dx11.h"
#include "engine3d/weather/sky_environment.h"
#include "engine3d/weather/sky_frame.h"

class ID3D11Buffer;
class ID3D11BlendState;
class ID3D11DepthStencilState;
class ID3D11SamplerState;
class cImageData;

class cSkyRendererDX11 {
public:
    static constexpr const char* kShaderFile = "sky.fx";
    static constexpr const char* kCloudFiles[2] = {"clouds1.png", "clouds2.png"};

    explicit cSkyRendererDX11(cSkyEnvironment& environment);
    ~cSkyRendererDX11();
    cSkyRendererDX11(const cSkyRendererDX11&) = delete;
    cSkyRendererDX11& operator=(const cSkyRendererDX11&) = delete;

    void restoreDeviceObjects();
    void invalidateDeviceObjects();
    // The sky and clouds into the current render target. Rain and snow under Direct3D 11 come
    // from the scene's particles, not from the weather.
    void render(const skyFrame& frame);

    void setViewLevel(int level);
    // Clamped to 1..1000 km; stored only when it differs.
    void setMaxCloudDistance(float km);

    cSkyEnvironment& environment;
    std::vector<std::string> texturePaths;  // each ending in '/'
    std::vector<std::string> shaderPaths;
    std::string compiledShaderFolder;
    int32_t viewLevel = 0;
    int32_t viewLevelUpdates = 0;
    int32_t defaultSlices = 0;
    float maxCloudDistanceKm = 300.0f;
    int32_t maxCloudDistanceWrites = 0;
    bool cloudSwitch = false;
    bool renderSwitch = true;

    std::unique_ptr<K3D::cShaderDX11> skyShader;
    std::unique_ptr<cImageData> cloudImages[2];
    ID3D11Buffer* quadVertices = nullptr;
    ID3D11Buffer* quadIndices = nullptr;
    ID3D11Buffer* skyValues = nullptr;
    ID3D11SamplerState* wrapSampler = nullptr;
    ID3D11DepthStencilState* depthOff = nullptr;

private:
    std::string findShader() const;
};
