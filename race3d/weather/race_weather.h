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
    int raceHour = 14;                // hour of the race (setupRaceWeather asks the facade)
};

// The settings and the sound effects the weather uses; the race view fills them.
struct raceWeatherContext {
    bool weatherEffects = false;  // display setting: lightning, thunder, fog and the sky renderer
    bool racesIn3D = true;
    bool noViewRun = false;
    float cloudDetail = 1.0f;
    // Sound-bank effects and the full-screen veil; the shell's from the first setupRaceWeather
    // unless the view handed others over (raceWeatherUseGui).
    std::function<void(int effect, int volume)> playSound;
    std::function<void(int effect, int volume)> setSoundVolume;
    std::function<void(float red, float green, float blue, float alpha)> drawVeil;
    // L: a lightning strike on demand in a storm.
    std::function<bool()> lightningKeyHeld;
    // Where the strikes are measured from: camera 0 unless replaced.
    std::function<void(float& x, float& z)> viewPoint;
};

// The sky a race gets: the picture under "3D/sky/" and the cloud layer scrolling over the ground.
struct raceSky {
    std::string picture;
    int cloudLayer = 0;  // "3D/sky/clouds<n>.png"; 0 none
    float speedX = 0.0f, speedZ = 0.0f;
};

namespace raceWeatherFlag {
enum : int { kRain = 0, kFog = 1, kSnow = 2, kThunder = 3 };
}

class cRaceWeather {
public:
    cRaceWeather();

    // Fills state's weather fields from input and plays the wind and rain sounds.
    void setup(RaceState& state, const raceWeatherInput& input, int day);
    // The race's sky: a picture chosen once per meeting and day (a later race of the meeting that
    // day gets the same picture again and no cloud layer).
    raceSky pickSky();
    // Sets the scene's sky picture and cloud layer.
    void chooseSky(course::cCourseScene& scene);
    // Configures and initialises the weather renderer, when the weather effects are on.
    void setupRenderer(cWeather& renderer);
    // Lightning, thunder and fog of one frame.
    void drawEffects(cWeather* renderer);

    void cloudySky(cWeather& renderer, bool bright);
    void clearSky(cWeather& renderer, bool hazy);
    void rainSky(cWeather& renderer, bool snow);
    void setKeyframeWind(cWeather& renderer, int keyframe);
// Hands the weather the shell's sound bank and screen veil.
void raceWeatherUseGui(raceWeatherContext& context);

    bool raining() const;
    // How much of the sky the day's cloud covers, 0 clear to 1 overcast, as the sky it picks
    // shows it: the sun's shadows fade by it.
    float cloudCover() const;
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
    // A value drawn from low..high in 1000 steps.
    float randomRange(float low, float high);
    // cloudBase, cloudHeight and the kit's shape values of one keyframe.
    void cloudShape(cWeather& renderer, int keyframe);
    void play(int effect, int volume) const;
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
// Hands the weather the shell's sound bank and screen veil.
void raceWeatherUseGui(raceWeatherContext& context);
