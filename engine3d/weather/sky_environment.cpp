/*
 * Computes the sky's state as plain numbers. advance moves the clouds, then the clock, then the
 * lightning and the drops. The weather is read through current(), which blends two neighbouring
 * keyframes by timeOfDay and cloudInterp; those two must agree, and setTimeOfDay updates both. The
 * colour and light methods change nothing and work from the sun's height, the blended keyframe
 * and, at the horizon, the haze. Lightning and drops share one random generator, so the order of
 * calls decides which numbers each gets.
 */
#include "engine3d/weather/sky_environment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// An S-curve from 0 at edge0 to 1 at edge1, flat beyond both; the edges must differ. A quarter of
// the way gives 0.25 * 0.25 * (3 - 0.5) = 0.156.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

skyColour mix(const skyColour& a, const skyColour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

skyColour scaled(const skyColour& c, float s) { return {c.r * s, c.g * s, c.b * s}; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Wraps v into [-half, half).
float wrapped(float v, float half) {
    const float span = 2.0f * half;
    return v - span * std::floor((v + half) / span);
}

// The gradient's ends by daylight: full day, the evening's warm horizon, and night.
const skyColour kDayHorizon{0.78f, 0.86f, 0.95f}, kDayZenith{0.22f, 0.42f, 0.82f};
const skyColour kEveningHorizon{0.98f, 0.62f, 0.36f}, kEveningZenith{0.20f, 0.26f, 0.50f};
const skyColour kNightHorizon{0.05f, 0.06f, 0.10f}, kNightZenith{0.01f, 0.01f, 0.04f};
const skyColour kOvercast{0.62f, 0.64f, 0.68f};
const skyColour kHaze{0.86f, 0.86f, 0.84f};

}  // namespace

cSkyEnvironment::cSkyEnvironment() : random_(1u) {
    cloudScales = {1.0f / kCloudTile, 1.0f / kCloudTile, 0.5f / kCloudTile, 0.5f / kCloudTile};
}

cloudKeyframe& cSkyEnvironment::keyframe(int index) {
    index %= kKeyframes;
    if (index < 0) index += kKeyframes;
    return keyframes[static_cast<size_t>(index)];
}

int cSkyEnvironment::currentKeyframe() const {
    return std::clamp(static_cast<int>(timeOfDay * kKeyframes), 0, kKeyframes - 1);
}

cloudKeyframe cSkyEnvironment::current() const {
    const int first = currentKeyframe();
    const cloudKeyframe& a = keyframes[static_cast<size_t>(first)];
    const cloudKeyframe& b = keyframes[static_cast<size_t>((first + 1) % kKeyframes)];
    const float t = cloudInterp;
    // Starting from a copy leaves the fields missing from the list below, octaves and cloudWidth,
    // at the earlier keyframe's values until the next one takes over.
    cloudKeyframe k = a;
    float cloudKeyframe::*values[] = {&cloudKeyframe::cloudiness,     &cloudKeyframe::windSpeed,
                                      &cloudKeyframe::precipitation,  &cloudKeyframe::cloudBase,
                                      &cloudKeyframe::cloudHeight,    &cloudKeyframe::directLight,
                                      &cloudKeyframe::indirectLight,  &cloudKeyframe::ambientLight,
                                      &cloudKeyframe::lightAsymmetry, &cloudKeyframe::persistence,
                                      &cloudKeyframe::fractalAmplitude, &cloudKeyframe::fractalWavelength,
                                      &cloudKeyframe::churn,          &cloudKeyframe::extinction,
                                      &cloudKeyframe::rainToSnow,     &cloudKeyframe::diffusivity,
                                      &cloudKeyframe::lightning};
    for (auto v : values) k.*v = lerp(a.*v, b.*v, t);
    // Directions turn the short way round.
    const float turn = std::remainder(b.windDirection - a.windDirection, 360.0f);
    // From 350 to 10 degrees turn is 20, so halfway gives 360; moveClouds takes only the sine and
    // cosine, so leaving 0 to 360 does not matter.
    k.windDirection = a.windDirection + turn * t;
    return k;
}

void cSkyEnvironment::setTimeOfDay(double dayFraction) {
    timeOfDay = dayFraction - std::floor(dayFraction);
    // Reads the new timeOfDay through currentKeyframe, so it must come second: 0.3 of a day is 2.4
    // keyframes, hence keyframe 2 and 0.4.
    cloudInterp = static_cast<float>(timeOfDay * kKeyframes - currentKeyframe());
}

void cSkyEnvironment::setWind(float speed, float directionDegrees) {
    // The wind does not change at once: set during keyframe 4, it goes to keyframe 7 and starts to
    // blend in when keyframe 6 becomes current.
    cloudKeyframe& k = keyframe(currentKeyframe() + 3);
    k.windSpeed = speed;
    k.windDirection = directionDegrees;
}

void cSkyEnvironment::setHaze(float value, float eccentricity) {
    haze = value;
    hazeEccentricity = eccentricity;
}

void cSkyEnvironment::seed(uint32_t value) { random_.seed(value ? value : 1u); }

void cSkyEnvironment::advance(float days, const Vec3& camera) {
    // Written so that a NaN also becomes 0 and cannot stick in the cloud drift. A zero step still
    // moves the box of drops to the camera.
    if (!(days > 0.0f)) days = 0.0f;
    moveClouds(days);
    setTimeOfDay(timeOfDay + days);
    const float seconds = days * 86400.0f / kSkySpeed;
    moveLightning(seconds, camera);
    moveDrops(seconds, camera);
}

void cSkyEnvironment::moveClouds(float days) {
    const cloudKeyframe k = current();
    // Wind acts over sky seconds. At 10 m/s, 0.001 day gives 864 m; a heading of 90 puts it all on
    // x and moves the first layer by 864 / 8000 = 0.108 of a tile.
    const double metres = static_cast<double>(k.windSpeed) * days * 86400.0;
    const double heading = k.windDirection * kPi / 180.0;
    const double dx = std::sin(heading) * metres, dz = std::cos(heading) * metres;
    drift_[0] += dx;
    drift_[1] += dz;
    drift_[2] += dx * kSecondLayerDrift;
    drift_[3] += dz * kSecondLayerDrift;
    for (int i = 0; i < 4; ++i) {
        const double u = drift_[i] * cloudScales[static_cast<size_t>(i)];
        cloudOffset[static_cast<size_t>(i)] = static_cast<float>(u - std::floor(u));
    }
}

void cSkyEnvironment::strike(const Vec3& at, float peak) { strikes.push_back({at, 0.0f, peak}); }

float cSkyEnvironment::flash() const {
    float total = 0.0f;
    for (const lightningStrike& s : strikes) {
        const float t = s.age;
        // Both branches give the peak at kFlashRise, so the curve has no jump. A peak of 1 gives
        // 0.5 at 0.03 s and about 0.37 at 0.28 s.
        if (t < kFlashRise) total += s.peak * t / kFlashRise;
        else total += s.peak * std::exp(-(t - kFlashRise) / kFlashFall);
    }
    return std::min(total, 1.0f);
}

void cSkyEnvironment::moveLightning(float seconds, const Vec3& camera) {
    for (lightningStrike& s : strikes) s.age += seconds;
    strikes.erase(std::remove_if(strikes.begin(), strikes.end(),
                                 [](const lightningStrike& s) { return s.age >= kFlashLength; }),
                  strikes.end());
    const float rate = weatherEffects ? current().lightning : 0.0f;
    if (!(rate > 0.0f) || seconds <= 0.0f) return;
    // Strikes come as a Poisson stream; a long step may hold more than one. Only its last
    // flash-length can still show, so a longer step (a stall, a skipped stretch) is cut to that.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float left = std::min(seconds, kFlashLength);
    while (true) {
        // Turns a uniform number into an exponential wait: at 0.5 strikes a second, a draw of 0.5
        // waits 0.693 / 0.5 = 1.39 s. The lower bound keeps the logarithm finite.
        const float wait = -std::log(std::max(1e-6f, 1.0f - unit(random_))) / rate;
        if (wait > left) break;
        left -= wait;
        const float angle = unit(random_) * 2.0f * kPi, distance = 10000.0f + unit(random_) * 10000.0f;
        strike({camera.x + std::sin(angle) * distance, camera.y + current().cloudBase * 1000.0f,
                camera.z + std::cos(angle) * distance},
               0.6f + 0.4f * unit(random_));
        // What is left of the step is the time since the strike: 1 s with a wait of 0.4 s gives an
        // age of 0.6 s.
        strikes.back().age = left;
    }
}

void cSkyEnvironment::placeDrop(precipitationDrop& d, bool anywhere) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    d.position.x = dropCentre.x + (unit(random_) * 2.0f - 1.0f) * kDropBoxHalf;
    d.position.z = dropCentre.z + (unit(random_) * 2.0f - 1.0f) * kDropBoxHalf;
    const float bottom = dropCentre.y - 5.0f;
    d.position.y = anywhere ? bottom + unit(random_) * kDropBoxHeight : bottom + kDropBoxHeight;
    d.phase = unit(random_) * 2.0f * kPi;
}

void cSkyEnvironment::moveDrops(float seconds, const Vec3& camera) {
    // Set first because placeDrop puts new drops around dropCentre.
    dropCentre = camera;
    const cloudKeyframe k = current();
    const int wanted = weatherEffects ? static_cast<int>(std::clamp(k.precipitation, 0.0f, 1.0f) * kMaxDrops + 0.5f) : 0;
    if (static_cast<int>(drops.size()) > wanted) drops.resize(static_cast<size_t>(wanted));
    while (static_cast<int>(drops.size()) < wanted) {
        precipitationDrop d;
        placeDrop(d, true);
        drops.push_back(d);
    }
    const float bottom = camera.y - 5.0f;
    for (precipitationDrop& d : drops) {
        // phase is spread evenly over a full turn, so a rainToSnow of 0.25 makes about a quarter
        // of the drops snow. A drop keeps its phase, so it changes kind only when the threshold
        // passes it.
        d.snow = d.phase / (2.0f * kPi) < k.rainToSnow;
        const float speed = d.snow ? kSnowSpeed : kRainSpeed;
        d.position.y -= speed * seconds;
        if (d.snow) d.position.x += std::sin(d.phase + d.position.y * 0.7f) * 0.3f * seconds;
        // Lifts by whole box heights, for long steps too: 20 below the bottom takes ceil(20 / 16)
        // = 2 heights and ends 12 above it. The fmod below relies on this and brings drops above
        // the top back in.
        if (d.position.y < bottom) d.position.y += kDropBoxHeight * std::ceil((bottom - d.position.y) / kDropBoxHeight);
        // The box goes with the camera: drops that fall out of its sides come in at the other.
        d.position.x = camera.x + wrapped(d.position.x - camera.x, kDropBoxHalf);
        d.position.z = camera.z + wrapped(d.position.z - camera.z, kDropBoxHalf);
        d.position.y = bottom + std::fmod(d.position.y - bottom, kDropBoxHeight);
    }
}

Vec3 cSkyEnvironment::sunDirection() const {
    // Up at five in the morning in the east, highest (60 degrees, to the south) at one, down at
    // nine in the west.
    const float hours = static_cast<float>(timeOfDay * 24.0);
    const float a = kPi * (hours - 5.0f) / 16.0f;
    Vec3 d{std::cos(a), 0.8660254f * std::sin(a), -0.5f * std::sin(a)};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return d / length;
}

skyColour cSkyEnvironment::horizonColour() const {
    const float sun = sunDirection().y;
    // sun is the sine of the sun's elevation: night colour up to -0.2, evening colour from 0.02 to
    // 0.12, full day from 0.45, with smooth blends between.
    skyColour c = mix(kNightHorizon, mix(kEveningHorizon, kDayHorizon, smooth(0.12f, 0.45f, sun)), smooth(-0.2f, 0.02f, sun));
    const float brightness = (c.r + c.g + c.b) / 3.0f;
    // Scaling the grey by the current brightness keeps overcast nights dark. Cloudiness counts
    // squared: 0.5 mixes in 0.15, 1 mixes in 0.6.
    c = mix(c, scaled(kOvercast, brightness / 0.72f), 0.6f * current().cloudiness * current().cloudiness);
    // The haze share approaches one half as haze grows; a haze of 60 gives 0.25.
    return mix(c, scaled(kHaze, brightness / 0.85f), 0.5f * haze / (haze + 60.0f));
}

skyColour cSkyEnvironment::zenithColour() const {
    const float sun = sunDirection().y;
    skyColour c = mix(kNightZenith, mix(kEveningZenith, kDayZenith, smooth(0.12f, 0.45f, sun)), smooth(-0.2f, 0.02f, sun));
    const float brightness = (c.r + c.g + c.b) / 3.0f;
    return mix(c, scaled(kOvercast, brightness / 0.72f), 0.6f * current().cloudiness * current().cloudiness);
}

skyColour cSkyEnvironment::sunLight(float altitudeKm) const {
    const cloudKeyframe k = current();
    const float sun = sunDirection().y;
    // Low sun is warmer and weaker; clouds dim it; height above the haze brightens it a little.
    const skyColour colour = mix(skyColour{1.0f, 0.55f, 0.3f}, skyColour{1.0f, 0.97f, 0.9f}, smooth(0.0f, 0.5f, sun));
    // Light starts just before sunrise, at a sine of -0.05. High sun, directLight 1, cloudiness
    // 0.5 and 2 km altitude give 0.7 * 1.1 = 0.77.
    const float strength = smooth(-0.05f, 0.15f, sun) * k.directLight * (1.0f - 0.6f * k.cloudiness) *
                           (1.0f + 0.05f * std::max(0.0f, altitudeKm));
    return scaled(colour, strength);
}

skyColour cSkyEnvironment::ambientLight(float altitudeKm) const {
    const cloudKeyframe k = current();
    // Both colours already include the clouds, and the horizon the haze, so neither is applied
    // again.
    const skyColour c = mix(horizonColour(), zenithColour(), 0.5f);
    return scaled(c, k.ambientLight * (1.0f + 0.02f * std::max(0.0f, altitudeKm)));
}
