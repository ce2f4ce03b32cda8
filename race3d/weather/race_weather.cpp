/*
 * Turns one race's input into RaceState's weather fields, then derives sounds, sky picture,
 * renderer settings and per-frame effects from them. setup comes first, because it stores the
 * state pointer and the flags that the later steps read. Flags and precipitation code are
 * separate: rain that has ended clears its flag but leaves the code, so the sky can stay clouded
 * over a dry race. Random choices go through randBelow, and the outside world is reached through
 * the hooks in context, so both can be replaced. The free functions at the end forward to the one
 * shared gRaceWeather.
 */
#include "race3d/weather/race_weather.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "course/scene/course_scene.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/weather/weather.h"
#include "facade/door/texts.h"
#include "framework/input/KInput.h"
#include "model/engine/race_state.h"

cRaceWeather gRaceWeather;
// Filled before setupRaceWeather, which overwrites raceHour and passes the rest on unchanged.
raceWeatherInput gRaceWeatherSource;

namespace {

constexpr int kWindSound = 27;
constexpr int kRainSound = 29;
constexpr int kFirstThunderSound = 24;
constexpr int kKeyL = 36;

struct skyChoice {
    // Holds one %i, which pickSky fills with a number from 1 to variants.
    const char* pattern;
    int variants;
    int cloudLayer;  // 0 none
};

}  // namespace

// The default generator answers 0 for n of 0 or less, which also keeps the modulo from dividing by
// zero. The key and view-point hooks get working defaults here; the sound and veil hooks stay
// empty until someone sets them.
cRaceWeather::cRaceWeather() : randBelow([](int n) { return n > 0 ? std::rand() % n : 0; }) {
    context.lightningKeyHeld = [] { return isKeyDown(kKeyL); };
    context.viewPoint = [](float& x, float& z) {
        x = currentCameraPositionX();
        z = currentCameraPositionZ();
    };
}

float cRaceWeather::cloudCover() const {
    if (!state) return 0.0f;
    const int p = state->precipitation;
    // Codes 2 and 3 are tested besides the flags because setup can clear the rain flag and leave
    // the code: rain of code 2 that has ended still counts as full cover. Ended showers, code 1,
    // drop to 0.7.
    if (raining() || snow() || thunder() || p == 2 || p == 3) return 1.0f;
    if (p == 1) return 0.7f;
    switch (state->cloudType) {
    case 4: case 5: case 7: return 0.45f;
    case 6: case 9: return 0.0f;
    default: return 0.25f;
    }
}

// These four tests answer false while no state is set, so callers need no null check of their own.
bool cRaceWeather::raining() const { return state && state->weatherFlags[raceWeatherFlag::kRain]; }
bool cRaceWeather::thunder() const { return state && state->weatherFlags[raceWeatherFlag::kThunder]; }
bool cRaceWeather::fog() const { return state && state->weatherFlags[raceWeatherFlag::kFog]; }
bool cRaceWeather::snow() const { return state && state->weatherFlags[raceWeatherFlag::kSnow]; }

float cRaceWeather::randomRange(float low, float high) {
    // The draw runs from 0 to 1000, so both ends can come up: for 0.6 to 1.0 a draw of 250 gives
    // 0.7.
    return low + (high - low) * static_cast<float>(randBelow(1001)) / 1000.0f;
}

void cRaceWeather::play(int effect, int volume) const {
    if (context.playSound) context.playSound(effect, volume);
}

void cRaceWeather::setup(RaceState& s, const raceWeatherInput& in, int d) {
    // Keeps a pointer and takes no ownership: s has to outlive the later calls, which read the
    // weather back through it.
    state = &s;
    day = d;
    meeting = in.meeting;
    // Clears the flags of the race before, since the code below mostly sets the ones that apply.
    s.weatherFlags = {};
    eveningRace = in.timeSlot == 2 && in.courseEveningRacing && in.eveningMark ? 1 : 0;
    s.windStrength = in.windStrength;
    s.skyParam = in.skyParam;
    s.precipitation = in.precipitation;
    s.rainStopsAfter = in.rainStopsAfter;
    s.cloudType = in.cloudType;
    raceHour = in.raceHour;

    auto& flags = s.weatherFlags;
    const int race = in.raceNumber;
    if (s.precipitation >= 1 && s.precipitation <= 3) {
        flags[raceWeatherFlag::kRain] = 1;
        if (s.precipitation == 3) {
            flags[raceWeatherFlag::kThunder] = 1;
            // The storm has passed: what is left of it is showers.
            if (s.rainStopsAfter != 0 && s.rainStopsAfter < race) {
                s.precipitation = 1;
                flags[raceWeatherFlag::kThunder] = 0;
            }
        }
        // 0 means the rain never stops, so only a set race number ends it.
        if (s.precipitation != 3 && s.rainStopsAfter != 0 && s.rainStopsAfter + 1 < race)
            flags[raceWeatherFlag::kRain] = 0;
    } else if (s.precipitation == 4) {
        flags[raceWeatherFlag::kFog] = 1;
    } else if (s.precipitation == 5) {
        flags[raceWeatherFlag::kSnow] = 1;
    }

    // Placed after the fields are filled, so a race run without a 3D view still has its weather
    // and merely stays silent.
    if (context.noViewRun || !context.racesIn3D) return;
    // The threshold keeps the volume positive: strength 6 gives 2, while 5 would give -1.
    if (s.windStrength > 5) play(kWindSound, 3 * s.windStrength - 16);
    if (raining()) {
        play(kRainSound, 70);
        // Showers start at 70 like other rain and are then turned down to 30; this includes a
        // storm that has just been reduced to showers.
        if (s.precipitation == 1 && context.setSoundVolume) context.setSoundVolume(kRainSound, 30);
    }
}

raceSky cRaceWeather::pickSky() {
    raceSky sky;
    if (!state) return sky;
    // A meeting outside 1 to 3 shares slot 0, which keeps the array index in range.
    const auto slot = static_cast<std::size_t>(meeting >= 1 && meeting <= 3 ? meeting : 0);
    // The cached answer carries the picture alone, with cloudLayer and speeds at their defaults,
    // so chooseSky stops before setting cloud shadows. An empty picture never counts as cached.
    if (skyMeetingDay[slot] == day && !skyPicture[slot].empty()) {
        sky.picture = skyPicture[slot];
        return sky;
    }
    // Ranges from -1.0 to 1.9 and serves as the ratio of speedZ to speedX.
    cloudDrift = static_cast<float>(randBelow(30)) / 10.0f - 1.0f;
    const bool wet = raining() || snow() || thunder();
    const int p = state->precipitation;
    skyChoice choice{};
    if (eveningRace) {
        if (wet)
            choice = {"eve_cloudy%i.jpg", 4, 0};
        else if (p < 1 || p > 3)
            choice = {"eve_lightcloud%i.jpg", 4, 1};
        else
            choice = {"eve_cloudy%i.jpg", 4, 0};
    } else if (wet || p == 2 || p == 3) {
        choice = {"day_heavycloud%i.jpg", 3, 0};
    } else if (p == 1) {
        // Code 1 gets here when the showers are over, because a set rain flag has been caught by
        // the branch above.
        choice = {"day_cloudy%i.jpg", 6, 2};
    } else {
        // Dry weather and fog both end up here, so a foggy race takes its picture from the cloud
        // type.
        switch (state->cloudType) {
        case 4: case 5: case 7:
            choice = randBelow(3) == 0 ? skyChoice{"day_cloudy%i.jpg", 6, 2} : skyChoice{"day_lightcloud%i.jpg", 6, 1};
            break;
        case 6: case 9:
            choice = {"day_clear%i.jpg", 4, 0};
            break;
        default:
            choice = randBelow(2) == 0 ? skyChoice{"day_lightcloud%i.jpg", 6, 1} : skyChoice{"day_clear%i.jpg", 4, 0};
        }
    }
    char name[64];
    // Picture numbers start at 1, hence the + 1: six variants give 1 to 6.
    std::snprintf(name, sizeof name, choice.pattern, randBelow(choice.variants) + 1);
    skyPicture[slot] = sky.picture = name;
    skyMeetingDay[slot] = day;
    sky.cloudLayer = choice.cloudLayer;
    if (sky.cloudLayer != 0) {
        // Works out at 0.007 per step of wind plus 0.002, so strength 5 gives 0.037 and the clouds
        // still creep in calm air.
        sky.speedX = static_cast<float>(state->windStrength) * 0.00035f * 20.0f + 0.002f;
        sky.speedZ = cloudDrift * sky.speedX;
    }
    return sky;
}

void cRaceWeather::chooseSky(course::cCourseScene& scene) {
    // Done before the picture is picked, so the cover is also updated when there is no picture to
    // load.
    k3dSetCloudCover(cloudCover());
    const raceSky sky = pickSky();
    if (sky.picture.empty()) return;
    scene.loadSky(sky.picture.c_str());
    if (sky.cloudLayer == 0) return;
    char layer[64];
    std::snprintf(layer, sizeof layer, "3D/sky/clouds%i.png", sky.cloudLayer);
    // The ground's cloud shadow takes no alpha of its own (its last value is whole).
    scene.setCloudShadows(layer, sky.speedX, sky.speedZ, 0);
}

void cRaceWeather::setupRenderer(cWeather& renderer) {
    if (!state || !context.weatherEffects) return;
    k3dSetCloudCover(cloudCover());
    // Base and height are drawn once per race and kept in members, because cloudShape gives the
    // same two to each keyframe. The base lies in 1.2 to 3.2, but one time in three it is redrawn
    // in 2.5 to 4.5.
    cloudBase = static_cast<float>(randBelow(201)) / 100.0f + 1.2f;
    cloudHeight = static_cast<float>(randBelow(301)) / 100.0f + 2.5f;
    if (randBelow(3) == 0) cloudBase = static_cast<float>(randBelow(201)) / 100.0f + 2.5f;

    const int p = state->precipitation;
    // The order matters: flags are tested before the precipitation code, and the code before the
    // cloud type.
    if (raining() || thunder())
        rainSky(renderer, false);
    else if (snow())
        rainSky(renderer, true);
    else if (p >= 1 && p <= 3)
        rainSky(renderer, false);
    else if (p == 0)
        cloudySky(renderer, false);
    else if (state->cloudType == 4 || state->cloudType == 5 || state->cloudType == 7)
        cloudySky(renderer, true);
    else if (state->cloudType == 6)
        cloudySky(renderer, false);
    else
        clearSky(renderer, state->cloudType == 9);

    renderer.setMaxCloudDistance(300.0f);
    if (fog()) renderer.setHaze(40.0f, 0.25f);
    renderer.setCloudSlices(120);
    renderer.setViewLevel(3);
    renderer.setLightScale(raceHour < 16 ? 0.45f : 0.4f, 0.0f);
    // Comes last, once the keyframes, haze and light scale are set.
    renderer.init();
}

void cRaceWeather::cloudShape(cWeather& renderer, int k) {
    renderer.setCloudBase(k, cloudBase);
    renderer.setCloudHeight(k, cloudHeight);
    renderer.setFractalAmplitude(k, randomRange(0.6f, 1.0f));
    renderer.setFractalWavelength(k, randomRange(0.8f, 1.4f));
    renderer.setChurn(k, randomRange(0.1f, 0.4f));
}

void cRaceWeather::cloudySky(cWeather& renderer, bool bright) {
    renderer.setOptions(true, true, true, 3, true);
    renderer.setCloudDetail(context.cloudDetail);
    renderer.setTimeOfDay(static_cast<float>(raceHour) / 24.0f);
    for (int k = 0; k < renderer.keyframeCount(); ++k) {
        float cloudiness = 0.0f;
        // The bright sky has a range of its own. Otherwise the second chance is drawn only when
        // the first fails, so thin cloud comes in 1 of 15 keyframes, thick cloud in about 1 of 17
        // (14/15 x 1/16), and the middle range in the rest.
        if (bright)
            cloudiness = randomRange(0.45f, 0.65f);
        else if (randBelow(15) == 0)
            cloudiness = randomRange(0.22f, 0.32f);
        else if (randBelow(16) == 0)
            cloudiness = randomRange(0.55f, 0.65f);
        else
            cloudiness = randomRange(0.3f, 0.5f);
        renderer.setCloudiness(k, cloudiness);
        cloudShape(renderer, k);
        renderer.setExtinction(k, randomRange(0.5f, 3.5f));
        setKeyframeWind(renderer, k);
    }
}

void cRaceWeather::clearSky(cWeather& renderer, bool hazy) {
    renderer.setOptions(true, true, true, 3, true);
    renderer.setCloudDetail(context.cloudDetail);
    renderer.setTimeOfDay(static_cast<float>(raceHour) / 24.0f);
    for (int k = 0; k < renderer.keyframeCount(); ++k) {
        renderer.setCloudiness(k, hazy ? randomRange(0.05f, 0.19f) : randomRange(0.25f, 0.45f));
        cloudShape(renderer, k);
        setKeyframeWind(renderer, k);
    }
}

void cRaceWeather::rainSky(cWeather& renderer, bool snowing) {
    renderer.setOptions(true, true, true, 3, true);
    renderer.setCloudDetail(context.cloudDetail);
    renderer.setTimeOfDay(static_cast<float>(raceHour) / 24.0f);
    const bool storm = thunder();
    // A storm is heavy whatever skyParam says; other rain or snow is heavy for skyParam 0 to 2.
    const bool heavy = storm || (state && state->skyParam < 3);
    for (int k = 0; k < renderer.keyframeCount(); ++k) {
        renderer.setCloudiness(k, heavy ? randomRange(0.6f, 0.65f) : randomRange(0.55f, 0.6f));
        cloudShape(renderer, k);
        // Has to run before the direction is set below, since it writes a direction of 0 to 100
        // that would otherwise replace the full-circle one.
        setKeyframeWind(renderer, k);
        // Rain comes on a wind from anywhere.
        renderer.setWindDirection(k, randomRange(0.0f, 360.0f));
        renderer.setPrecipitation(k, storm ? 0.95f : 0.9f);
        renderer.setRainToSnow(k, snowing ? 0.75f : 0.0f);
        renderer.setLightning(k, storm ? 0.05f : 0.0f);
    }
}

void cRaceWeather::setKeyframeWind(cWeather& renderer, int k) {
    const float wind = state ? static_cast<float>(state->windStrength) : 0.0f;
    // Strength 0 still gives a speed of 10, and strength 5 gives 45.
    renderer.setWindSpeed(k, wind * 7.0f + 10.0f);
    renderer.setWindDirection(k, static_cast<float>(randBelow(101)));
}

void cRaceWeather::drawEffects(cWeather* renderer) {
    if (!state) return;
    if (context.weatherEffects && thunder()) {
        // The odds are per call, so they follow the frame rate: at 60 frames a second a strike
        // comes about every 20 seconds. A held key strikes on each frame.
        const bool strike = randBelow(1200) == 0 || (context.lightningKeyHeld && context.lightningKeyHeld());
        if (strike) {
            float x = 0.0f, z = 0.0f;
            if (context.viewPoint) context.viewPoint(x, z);
            // The strike lands on a ring 10000 to 20000 units around the view point: an angle of
            // 90 degrees puts it out along x with z nearly unchanged.
            const float angle = static_cast<float>(randBelow(360)) * 3.14159265f / 180.0f;
            const float away = 10000.0f + static_cast<float>(randBelow(10001));
            if (renderer) renderer->strikeLightning(x + std::sin(angle) * away, -500.0f, z + std::cos(angle) * away);
            // One of the three effects 24 to 26. It plays even when there is no renderer to show
            // the strike.
            if (context.racesIn3D) play(kFirstThunderSound + randBelow(3), 100);
        } else if (context.racesIn3D && randBelow(900) == 0) {
            play(kFirstThunderSound + randBelow(3), 100);
        }
    }
    if (fog() && context.drawVeil) context.drawVeil(0.4f, 0.4f, 0.4f, 0.6f);
}

// Needs gRaceWeather.state and gRaceWeatherSource filled beforehand; without a state it returns
// and changes nothing.
void setupRaceWeather(int weatherCode, int day) {
    if (!gRaceWeather.state) return;
    // An empty playSound is the sign that no hooks were handed over. The call replaces
    // setSoundVolume and drawVeil too, so a view with its own versions of those must also set
    // playSound.
    if (!gRaceWeather.context.playSound) raceWeatherUseGui(gRaceWeather.context);
    gRaceWeather.state->raceWeather = weatherCode;
    int minutes = 0;
    gRaceWeatherSource.raceHour = GameFacade::raceHourMinute(gRaceWeatherSource.meeting, gRaceWeatherSource.raceNumber,
                                                             gRaceWeatherSource.timeSlot, minutes);
    gRaceWeather.setup(*gRaceWeather.state, gRaceWeatherSource, day);
}
void chooseSky(course::cCourseScene& scene) { gRaceWeather.chooseSky(scene); }
void setupWeatherRenderer(cWeather& renderer) { gRaceWeather.setupRenderer(renderer); }
void drawWeatherEffects(cWeather* renderer) { gRaceWeather.drawEffects(renderer); }
void cloudySky(cWeather& renderer, bool bright) { gRaceWeather.cloudySky(renderer, bright); }
void clearSky(cWeather& renderer, bool hazy) { gRaceWeather.clearSky(renderer, hazy); }
void rainSky(cWeather& renderer, bool snow) { gRaceWeather.rainSky(renderer, snow); }
void setKeyframeWind(cWeather& renderer, int keyframe) { gRaceWeather.setKeyframeWind(renderer, keyframe); }
