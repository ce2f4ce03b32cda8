// The weather of a watched race: the race-day weather turned into RaceState's weather fields, the
// sky picture and cloud layer of the course scene, the weather renderer's configuration, the wind
// and rain sounds, and the per-frame lightning, thunder and fog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct RaceState;
class cWeather;
namespace course {
class cCourseScene;
}

// What the race view hands over for one race: the meeting's weather (or the stored card's in a
// replay) and where the race sits in the day.
struct raceWeatherInput {
    std::uint8_t windStrength = 0;
    std::uint8_t skyParam = 0;
    std::uint8_t precipitation = 0;   // 0 none, 1 showers, 2 rain, 3 storm, 4 fog, 5 snow
    std::uint8_t rainStopsAfter = 0;  // race number after which the rain stops, 0 never
    std::uint8_t cloudType = 0;
    int raceNumber = 0;
    int meeting = 1;                  // 1..3: the sky is chosen once per meeting and day
    int timeSlot = 0;                 // 2 is the evening slot
    bool eveningMark = false;         // the meeting's evening flag (a replay: the card's race number is set)
    bool courseEveningRacing = false; // the racecourse's evening-racing flag
    int raceHour = 14;                // hour of the race of the day
};

// The settings and the sound effects the weather uses; the race view fills them.
struct raceWeatherContext {
    bool weatherEffects = false;  // display setting: lightning, thunder, fog and the sky renderer
    bool racesIn3D = true;
    bool noViewRun = false;
    float cloudDetail = 1.0f;
    std::function<void(int effect, int volume)> playSound;
    std::function<void(int effect, int volume)> setSoundVolume;
    // The scene's grey veil at alpha over the whole screen.
    std::function<void(float red, float green, float blue, float alpha)> drawVeil;
    std::function<bool()> lightningKeyHeld;
};

namespace raceWeatherFlag {
enum : int { kRain = 0, kFog = 1, kSnow = 2, kThunder = 3 };
}

class cRaceWeather {
public:
    cRaceWeather();

    // Fills state's weather fields from input and plays the wind and rain sounds.
    void setup(RaceState& state, const raceWeatherInput& input, int day);
    // Sets the scene's sky picture (once per meeting and day) and cloud layer.
    void chooseSky(course::cCourseScene& scene);
    // Configures and initialises the weather renderer, when the weather effects are on.
    void setupRenderer(cWeather& renderer);
    // Lightning, thunder and fog of one frame.
    void drawEffects(cWeather* renderer);

    void cloudySky(cWeather& renderer, bool bright);
    void clearSky(cWeather& renderer, bool hazy);
    void rainSky(cWeather& renderer, bool snow);
    void setKeyframeWind(cWeather& renderer, int keyframe);

    bool raining() const;
    bool thunder() const;
    bool fog() const;
    bool snow() const;

    raceWeatherContext context;
    // Random integers 0..n-1 (0 for n of 0); the C library's generator unless replaced.
    std::function<int(int)> randBelow;

    RaceState* state = nullptr;
    std::uint8_t eveningRace = 0;
    std::int32_t raceHour = 0;
    std::int32_t meeting = 1;
    std::int32_t day = 0;
    std::array<std::string, 4> skyPicture;          // per meeting 1..3
    std::array<std::int32_t, 4> skyMeetingDay{{-1, -1, -1, -1}};
    float cloudDrift = 0.0f;
    float cloudBase = 0.0f;
    float cloudHeight = 0.0f;

private:
    float randomRange(float low, float high, int steps);
};

extern cRaceWeather gRaceWeather;

// The race view's entry points on gRaceWeather. Before setupRaceWeather the view sets
// gRaceWeather.state and hands the race's weather in gRaceWeatherSource.
extern raceWeatherInput gRaceWeatherSource;
void setupRaceWeather(int weatherCode, int day);
void chooseSky(course::cCourseScene& scene);
void setupWeatherRenderer(cWeather& renderer);
void drawWeatherEffects(cWeather* renderer);
void cloudySky(cWeather& renderer, bool bright);
void clearSky(cWeather& renderer, bool hazy);
void rainSky(cWeather& renderer, bool snow);
void setKeyframeWind(cWeather& renderer, int keyframe);
