// The Direct3D 9 weather: our sky renderer drawn on the Direct3D 9 device, and the cloud layers
// and sun light that the Direct3D 9 terrain shades with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine3d/weather/weather.h"

class IDirect3DTexture9;
class cSkyRendererDX;
struct cloudKeyframe;

class cWeatherDX final : public cWeather {
public:
    cWeatherDX(int width, int height);
    ~cWeatherDX();
    cWeatherDX(const cWeatherDX&) = delete;
    cWeatherDX& operator=(const cWeatherDX&) = delete;

    void init() override;
    void invalidateDeviceObjects() override;
    void restoreDeviceObjects() override;
    void setHaze(float haze, float eccentricity) override;
    void setOptions(bool a, bool b, bool c, int d, bool e) override;
    void setTimeOfDay(float dayFraction) override;
    void setWind(float speed, float directionDegrees) override;
    void setLightScale(float colourScale, float altitudeScale) override;
    void update(float timeScale) override;
    void render(int pass) override;
    int keyframeCount() override;
    void strikeLightning(float x, float y, float z) override;

    void setCloudiness(int keyframe, float value) override;
    void setWindSpeed(int keyframe, float value) override;
    void setWindDirection(int keyframe, float value) override;
    void setPrecipitation(int keyframe, float value) override;
    void setCloudBase(int keyframe, float value) override;
    void setCloudHeight(int keyframe, float value) override;
    void setDirectLight(int keyframe, float value) override;
    void setIndirectLight(int keyframe, float value) override;
    void setAmbientLight(int keyframe, float value) override;
    void setLightAsymmetry(int keyframe, float value) override;
    void setOctaves(int keyframe, int value) override;
    void setPersistence(int keyframe, float value) override;
    void setFractalAmplitude(int keyframe, float value) override;
    void setFractalWavelength(int keyframe, float value) override;
    void setChurn(int keyframe, float value) override;
    void setExtinction(int keyframe, float value) override;
    void setRainToSnow(int keyframe, float value) override;
    void setDiffusivity(int keyframe, float value) override;
    void setLightning(int keyframe, float value) override;

    void setCloudDetail(float detail) override;

    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<cSkyRendererDX> renderer;  // none when making it failed: then nothing happens
    IDirect3DTexture9* const* cloudLayers = nullptr;  // the first and second cloud layer
    const float* cloudScales = nullptr;               // 4 floats
    const float* cloudOffset = nullptr;               // 4 floats
    float cloudInterp = 0.0f;
    float lightDirection[4] = {};  // towards the sun, y up
    float lightColour[4] = {};     // at the camera's altitude, times lightColourScale
    float ambientColour[4] = {};
    float lightColourScale = 0.0f;
    float altitudeScale = 0.0f;  // engine units to km

private:
    // The keyframe the index names, wrapped into the keyframer's range.
    cloudKeyframe* keyframe(int index);
};

// The sky renderer's shader and texture folders (ending in '/'), set by every cWeatherDX under
// the program's folder and read by init.
std::string& weatherShaderPath();
std::string& weatherTexturePath();
