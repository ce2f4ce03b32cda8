// Our sky renderer on the Direct3D 9 device: the sky effect drawn as a screen-filling quad, the
// two cloud-layer textures it and the terrain read, and the precipitation drawn from a dynamic
// buffer of the default pool, which a device loss takes away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/weather/sky_environment.h"
#include "engine3d/weather/sky_frame.h"

class ID3DXEffect;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;

class cSkyRendererDX {
public:
    static constexpr const char* kEffectFile = "sky.fx";
    static constexpr const char* kCloudFiles[2] = {"clouds1.png", "clouds2.png"};

    cSkyRendererDX(int width, int height);
    ~cSkyRendererDX();
    cSkyRendererDX(const cSkyRendererDX&) = delete;
    cSkyRendererDX& operator=(const cSkyRendererDX&) = delete;

    // The effect from shaderFolder and the cloud layers from textureFolder (each ending in '/');
    // what does not load is left out of the drawing.
    void connect(const std::string& shaderFolder, const std::string& textureFolder);
    void invalidateDeviceObjects();
    void restoreDeviceObjects();

    // The sky with its clouds and the lightning flash, which lights the whole sky.
    void renderSky(const skyFrame& frame);
    void renderPrecipitation(const skyFrame& frame);

    // Clamped to 0..2; a change rebuilds the cloud slices (detail x 120 of them).
    void setCloudDetail(float detail);

    cSkyEnvironment environment;
    int32_t width = 0, height = 0;
    int32_t downscale = 2;
    int32_t bufferWidth = 0, bufferHeight = 0;
    bool enabled = false;  // set once the device objects are in place
    // The preset's switches, kept as given: our sky has no use for them.
    bool switches[4] = {false, false, false, false};
    int32_t detailLevel = 0;
    bool cloudSwitch = false;
    float cloudDetail = 1.0f;
    uint32_t cloudSlices = 120;
    float cloudDistanceKm = 300.0f;
    int32_t sliceBuilds = 0;

    ID3DXEffect* effect = nullptr;
    IDirect3DTexture9* cloudLayers[2] = {nullptr, nullptr};
    IDirect3DVertexBuffer9* dropVertices = nullptr;  // default pool
    IDirect3DIndexBuffer9* dropIndices = nullptr;    // managed

private:
    std::vector<particleVertex> quads_;
};
