// The weather of the race view: sky, clouds, lightning and precipitation, drawn by our sky renderer
// behind one interface with a Direct3D 9 back end (cWeatherDX) and a Direct3D 11 one (cWeatherDX11).
// Every operation of the interface does nothing; the back ends give them their meaning.
#pragma once

#include <cstdint>

// Read by the Direct3D 11 back end's init.
extern float maxCloudDistance;  // km
extern int32_t cloudSlices;
// Read by the Direct3D 11 terrain's per-frame constants.
extern float terrainWeatherValueA;
extern float terrainWeatherValueB;

class cWeather {
public:
    virtual void init() {}
    virtual void invalidateDeviceObjects() {}
    virtual void restoreDeviceObjects() {}
    virtual void setHaze(float haze, float eccentricity) {}
    virtual void setOptions(bool a, bool b, bool c, int d, bool e) {}
    virtual void setTimeOfDay(float dayFraction) {}
    virtual void setWind(float speed, float directionDegrees) {}
    virtual void setLightScale(float colourScale, float altitudeScale) {}
    // Direct3D 9: a time scale applied to the frame time; Direct3D 11: the step in days.
    virtual void update(float value) {}
    // Direct3D 9: pass 0 sky, clouds and lightning, pass 1 precipitation; Direct3D 11 draws it all.
    virtual void render(int pass) {}
    virtual int keyframeCount() { return 0; }
    virtual void strikeLightning(float x, float y, float z) {}

    // Cloud keyframe values; the keyframe index is resolved by the back end.
    virtual void setCloudiness(int keyframe, float value) {}
    virtual void setWindSpeed(int keyframe, float value) {}
    virtual void setWindDirection(int keyframe, float value) {}
    virtual void setPrecipitation(int keyframe, float value) {}
    virtual void setCloudBase(int keyframe, float value) {}
    virtual void setCloudHeight(int keyframe, float value) {}
    virtual void setDirectLight(int keyframe, float value) {}
    virtual void setIndirectLight(int keyframe, float value) {}
    virtual void setAmbientLight(int keyframe, float value) {}
    virtual void setLightAsymmetry(int keyframe, float value) {}
    virtual void setOctaves(int keyframe, int value) {}
    virtual void setPersistence(int keyframe, float value) {}
    virtual void setFractalAmplitude(int keyframe, float value) {}
    virtual void setFractalWavelength(int keyframe, float value) {}
    virtual void setChurn(int keyframe, float value) {}
    virtual void setExtinction(int keyframe, float value) {}
    virtual void setRainToSnow(int keyframe, float value) {}
    virtual void setDiffusivity(int keyframe, float value) {}
    virtual void setLightning(int keyframe, float value) {}

    virtual void setMaxCloudDistance(float km) {}
    virtual void setCloudDetail(float detail) {}
    virtual void setCloudSlices(int count) {}

    void setViewLevel(int level) { viewLevel = level; }
    void setTerrainValues(float a, float b);

    int32_t viewLevel = 3;

protected:
    // Not virtual: the owner deletes the object through its concrete class.
    ~cWeather() = default;
};
