#include "race3d/weather/race_weather.h"

#include <cstdlib>

#include "model/engine/race_state.h"

cRaceWeather gRaceWeather;
raceWeatherInput gRaceWeatherSource;

cRaceWeather::cRaceWeather() : randBelow([](int n) { return n > 0 ? std::rand() % n : 0; }) {}

void cRaceWeather::setup(RaceState& s, const raceWeatherInput&, int d) {
    state = &s;
    day = d;
}
void cRaceWeather::chooseSky(course::cCourseScene&) {}
void cRaceWeather::setupRenderer(cWeather&) {}
void cRaceWeather::drawEffects(cWeather*) {}
void cRaceWeather::cloudySky(cWeather&, bool) {}
void cRaceWeather::clearSky(cWeather&, bool) {}
void cRaceWeather::rainSky(cWeather&, bool) {}
void cRaceWeather::setKeyframeWind(cWeather&, int) {}
bool cRaceWeather::raining() const { return state && state->weatherFlags[raceWeatherFlag::kRain]; }
bool cRaceWeather::thunder() const { return state && state->weatherFlags[raceWeatherFlag::kThunder]; }
bool cRaceWeather::fog() const { return state && state->weatherFlags[raceWeatherFlag::kFog]; }
bool cRaceWeather::snow() const { return state && state->weatherFlags[raceWeatherFlag::kSnow]; }
float cRaceWeather::randomRange(float low, float, int) { return low; }

void setupRaceWeather(int weatherCode, int day) {
    if (!gRaceWeather.state) return;
    gRaceWeather.state->raceWeather = weatherCode;
    gRaceWeather.setup(*gRaceWeather.state, gRaceWeatherSource, day);
}
void chooseSky(course::cCourseScene& scene) { gRaceWeather.chooseSky(scene); }
void setupWeatherRenderer(cWeather& renderer) { gRaceWeather.setupRenderer(renderer); }
void drawWeatherEffects(cWeather* renderer) { gRaceWeather.drawEffects(renderer); }
void cloudySky(cWeather& renderer, bool bright) { gRaceWeather.cloudySky(renderer, bright); }
void clearSky(cWeather& renderer, bool hazy) { gRaceWeather.clearSky(renderer, hazy); }
void rainSky(cWeather& renderer, bool snow) { gRaceWeather.rainSky(renderer, snow); }
void setKeyframeWind(cWeather& renderer, int keyframe) { gRaceWeather.setKeyframeWind(renderer, keyframe); }
