// Our sky renderer's state without a device: the cloud keyframes spread over the day, the time of
// day with the sun and the sky's gradient, the cloud layers' drift, lightning flashes and the
// precipitation particles around the camera. Both device back ends draw from it.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine3d/core/maths_vector.h"

// The values of one cloud keyframe.
struct cloudKeyframe {
    float cloudiness = 0.5f;
    float windSpeed = 0.0f;      // metres a second
    float windDirection = 0.0f;  // degrees clockwise from +z, the way the clouds go
    float precipitation = 0.0f;  // 0..1
    float cloudBase = 1.5f;      // km
    float cloudHeight = 3.0f;    // km
    float directLight = 1.0f;
    float indirectLight = 1.0f;
    float ambientLight = 1.0f;
    float lightAsymmetry = 0.7f;
    int32_t octaves = 3;
    float persistence = 0.5f;
    float fractalAmplitude = 1.0f;
    float fractalWavelength = 1.0f;
    float churn = 0.0f;
    float extinction = 0.1f;
    float rainToSnow = 0.0f;  // 0 rain .. 1 snow
    float diffusivity = 0.0f;
    float lightning = 0.0f;   // spontaneous strikes a second
    float cloudWidth = 0.0f;
};

struct skyColour {
    float r = 0, g = 0, b = 0;
};

// One raindrop or snowflake, relative to the precipitation box around the camera.
struct precipitationDrop {
    Vec3 position;
    float phase = 0.0f;  // sway of a snowflake
    bool snow = false;
};

struct lightningStrike {
    Vec3 position;
    float age = 0.0f;   // real seconds
    float peak = 1.0f;
};

class cSkyEnvironment {
public:
    static constexpr int kKeyframes = 8;
    // The sky runs at five times real time.
    static constexpr float kSkySpeed = 5.0f;
    // One repeat of the first cloud layer in engine units (metres); the second is twice as large
    // and drifts at kSecondLayerDrift of the wind.
    static constexpr float kCloudTile = 8000.0f;
    static constexpr float kSecondLayerDrift = 0.6f;
    static constexpr int kMaxDrops = 1500;
    // The box of precipitation around the camera: half its width and depth, its height.
    static constexpr float kDropBoxHalf = 12.0f;
    static constexpr float kDropBoxHeight = 16.0f;
    static constexpr float kRainSpeed = 9.0f;  // units a real second
    static constexpr float kSnowSpeed = 1.2f;
    // A flash rises over kFlashRise seconds and falls with kFlashFall as its time constant.
    static constexpr float kFlashRise = 0.06f;
    static constexpr float kFlashFall = 0.22f;
    static constexpr float kFlashLength = 1.5f;

    cSkyEnvironment();

    // The keyframe of that index, wrapped into range (negative indices count from the end).
    cloudKeyframe& keyframe(int index);
    // The keyframe in force now: the keyframes are spread evenly over the day.
    int currentKeyframe() const;
    // The values between the current keyframe and the next, at cloudInterp.
    cloudKeyframe current() const;

    void setTimeOfDay(double dayFraction);
    // Moves the sky on by days of sky time: time of day, clouds, lightning, precipitation.
    void advance(float days, const Vec3& camera);
    // Wind of the keyframe three ahead of the current one.
    void setWind(float speed, float directionDegrees);
    void setHaze(float haze, float eccentricity);

    void strike(const Vec3& at, float peak = 1.0f);
    // The brightness the flashes add now, 0..1.
    float flash() const;
    void seed(uint32_t value);

    // The direction towards the sun in engine axes (y up).
    Vec3 sunDirection() const;
    skyColour horizonColour() const;
    skyColour zenithColour() const;
    // Sun light and sky light at an altitude in km.
    skyColour sunLight(float altitudeKm) const;
    skyColour ambientLight(float altitudeKm) const;

    // The first and second layers' offsets (u, v, u, v) in 0..1 and scales per engine unit.
    const float* cloudOffsets() const { return cloudOffset.data(); }
    const float* cloudScaleValues() const { return cloudScales.data(); }

    std::array<cloudKeyframe, kKeyframes> keyframes{};
    // Kept in double: a frame's step is far below a float's resolution near midday.
    double timeOfDay = 0.5;
    float haze = 0.0f;
    float hazeEccentricity = 0.0f;
    float cloudInterp = 0.0f;
    std::array<float, 4> cloudOffset{};
    std::array<float, 4> cloudScales{};
    // Precipitation and lightning are drawn only while this is on.
    bool weatherEffects = true;
    std::vector<precipitationDrop> drops;
    std::vector<lightningStrike> strikes;
    Vec3 dropCentre;  // where the box of drops stood at the last advance

private:
    void moveClouds(float days);
    void moveLightning(float seconds, const Vec3& camera);
    void moveDrops(float seconds, const Vec3& camera);
    void placeDrop(precipitationDrop& d, bool anywhere);

    std::minstd_rand random_;
    // Cloud offsets unwrapped, in engine units.
    double drift_[4] = {0, 0, 0, 0};
};
