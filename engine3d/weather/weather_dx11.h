// The Direct3D 11 weather: our sky renderer drawn on the Direct3D 11 device. Its environment,
// renderer and frame buffer live in process-wide slots: there is one such weather at a time.
#pragma once

#include <cstdint>

#include "engine3d/weather/weather.h"

class cSkyEnvironment;
class cSkyRendererDX11;
struct cloudKeyframe;

// Set by the constructor, cleared by the first render: the renderer's views get the view level again.
extern bool viewLevelPending;

class cWeatherDX11 final : public cWeather {
public:
    cWeatherDX11(int width, int height);
    ~cWeatherDX11();
    cWeatherDX11(const cWeatherDX11&) = delete;
    cWeatherDX11& operator=(const cWeatherDX11&) = delete;

    void init() override;
    void setTimeOfDay(float dayFraction) override;
    // The step in days; outside [0, 1) it counts as 0.
    void update(float step) override;
    void render(int pass) override;
    int keyframeCount() override { return 8; }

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

    void setMaxCloudDistance(float km) override;
    void setCloudSlices(int count) override;

    // The process-wide slots; none before construction and after destruction.
    static cSkyEnvironment* environment();
    static cSkyRendererDX11* renderer();

    int32_t width = 0;
    int32_t height = 0;

private:
    cloudKeyframe* keyframe(int index);
};
