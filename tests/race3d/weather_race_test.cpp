// The race weather: the meeting's weather turned into RaceState's fields (rain that stops, a storm
// that passes), the wind and rain sounds, the sky picture per meeting and day, the renderer's
// configuration per weather (seeded draws and their distributions) and the per-frame storm and fog.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine3d/weather/weather.h"
#include "model/engine/race_state.h"
#include "race3d/weather/race_weather.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceWeatherFlag;

// A weather renderer that keeps what it was told.
class RecordingWeather final : public cWeather {
public:
    // Counted rather than flagged, so a test can tell one initialisation from two, and from none
    // when the effects are off.
    void init() override { ++inits; }
    void setHaze(float haze, float eccentricity) override { this->haze = {haze, eccentricity}; }
    void setOptions(bool, bool, bool, int, bool) override { ++options; }
    void setTimeOfDay(float fraction) override { dayFraction = fraction; }
    void setLightScale(float colour, float) override { lightScale = colour; }
    // Sets how many keyframes the code under test has to fill. The tests rely on this 4: they
    // expect four entries in keys and count 1500 * 4 samples for the cloudy sky.
    int keyframeCount() override { return 4; }
    void strikeLightning(float x, float y, float z) override { strikes.push_back({x, y, z}); }
    // The keyframe setters store by name, so an entry exists only once its setter was called. That
    // lets a test tell a value set to 0 from a value not set at all.
    void setCloudiness(int k, float v) override { keys[k]["cloudiness"] = v; }
    void setWindSpeed(int k, float v) override { keys[k]["windSpeed"] = v; }
    void setWindDirection(int k, float v) override { keys[k]["windDirection"] = v; }
    void setPrecipitation(int k, float v) override { keys[k]["precipitation"] = v; }
    void setCloudBase(int k, float v) override { keys[k]["cloudBase"] = v; }
    void setCloudHeight(int k, float v) override { keys[k]["cloudHeight"] = v; }
    void setExtinction(int k, float v) override { keys[k]["extinction"] = v; }
    void setRainToSnow(int k, float v) override { keys[k]["rainToSnow"] = v; }
    void setLightning(int k, float v) override { keys[k]["lightning"] = v; }
    void setMaxCloudDistance(float km) override { skyRange = km; }
    void setCloudDetail(float detail) override { cloudDetail = detail; }
    void setCloudSlices(int count) override { skySteps = count; }

    int inits = 0, options = 0, skySteps = 0;
    // dayFraction starts at -1, outside the range of a day's fraction, so a time that was not
    // passed on cannot look like midnight.
    float dayFraction = -1, lightScale = 0, skyRange = 0, cloudDetail = 0;
    std::pair<float, float> haze{0, 0};
    std::map<int, std::map<std::string, float>> keys;
    std::vector<std::array<float, 3>> strikes;
};

struct Sound {
    int effect, volume;
    bool operator==(const Sound& o) const { return effect == o.effect && volume == o.volume; }
};

// Drives cRaceWeather through callbacks that write into the fixture's own vectors. The lambdas
// capture this, so they read lightningKey and the generator as they stand at the time of the call,
// and a test can change them between calls.
class RaceWeather : public ::testing::Test {
protected:
    void SetUp() override {
        // The same seed before each test makes a run repeatable. The standard leaves the
        // distribution's exact algorithm open, so the tests check ranges and frequencies and not
        // particular draws.
        seed(1);
        weather.context.playSound = [this](int e, int v) { played.push_back({e, v}); };
        weather.context.setSoundVolume = [this](int e, int v) { volumes.push_back({e, v}); };
        // Only the red and alpha parts of the veil are kept; green and blue are dropped, so no
        // test can check them.
        weather.context.drawVeil = [this](float r, float, float, float a) { veils.push_back({r, a}); };
        weather.context.lightningKeyHeld = [this] { return lightningKey; };
        // Away from the origin on purpose: a strike placed around (0, 0) instead of around the
        // viewer would fall outside the distances the storm test allows at its near or far edge.
        weather.context.viewPoint = [](float& x, float& z) { x = 100.0f, z = -200.0f; };
        weather.context.weatherEffects = true;
    }
    void seed(unsigned s) {
        rng.seed(s);
        // A distribution from 0 to n - 1 is undefined for n of 0 or less, so such a call gives 0
        // and takes nothing from the generator.
        weather.randBelow = [this](int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(rng) : 0; };
    }
    // A race of the meeting with the given weather bytes.
    void race(int precipitation, int raceNumber, int rainStopsAfter = 0, int wind = 3, int cloudType = 0,
              int day = 10, int meeting = 1) {
        raceWeatherInput in;
        in.precipitation = static_cast<std::uint8_t>(precipitation);
        in.rainStopsAfter = static_cast<std::uint8_t>(rainStopsAfter);
        in.windStrength = static_cast<std::uint8_t>(wind);
        in.cloudType = static_cast<std::uint8_t>(cloudType);
        in.skyParam = 4;
        in.raceNumber = raceNumber;
        in.meeting = meeting;
        // The hour and the evening switch are read here, so a test must set them before it calls
        // race().
        in.raceHour = hour;
        in.timeSlot = evening ? 2 : 1;
        in.eveningMark = in.courseEveningRacing = evening;
        // Cleared before setup, so afterwards the lists hold just the sounds of this one race.
        played.clear();
        volumes.clear();
        // The same weather and state objects serve race after race within a test. What a meeting's
        // earlier race left in them is still there, which the kept-sky test depends on.
        weather.setup(state, in, day);
    }
    std::array<int, 4> flags() const {
        return {state.weatherFlags[kRain], state.weatherFlags[kFog], state.weatherFlags[kSnow], state.weatherFlags[kThunder]};
    }

    std::mt19937 rng;
    cRaceWeather weather;
    RaceState state;
    std::vector<Sound> played, volumes;
    std::vector<std::pair<float, float>> veils;
    bool lightningKey = false;
    bool evening = false;
    int hour = 14;
};

// Runs each weather code through setup and compares the four flags and the stored precipitation.
// The flag and not the code says whether rain is falling: weather 2 stopping after race 2 still
// reads 2 at race 4, with the rain flag at 0.
TEST_F(RaceWeather, TheMeetingsWeatherGivesTheRaceStateFields) {
    struct Case {
        int precipitation, rainStopsAfter, raceNumber;
        std::array<int, 4> flags;  // rain, fog, snow, thunder
        int precipitationAfter;
    };
    for (const Case c : {
             Case{0, 0, 1, {0, 0, 0, 0}, 0},
             Case{1, 0, 1, {1, 0, 0, 0}, 1},
             Case{1, 0, 6, {1, 0, 0, 0}, 1},  // 0: the rain never stops
             Case{2, 2, 3, {1, 0, 0, 0}, 2},  // stops after race 2, still falling at the 3rd
             Case{2, 2, 4, {0, 0, 0, 0}, 2},
             Case{3, 0, 5, {1, 0, 0, 1}, 3},
             Case{3, 2, 2, {1, 0, 0, 1}, 3},
             Case{3, 2, 3, {1, 0, 0, 0}, 1},  // the storm has passed: showers
             Case{3, 2, 4, {0, 0, 0, 0}, 1},
             Case{4, 0, 1, {0, 1, 0, 0}, 4},
             Case{5, 0, 1, {0, 0, 1, 0}, 5},
         }) {
        race(c.precipitation, c.raceNumber, c.rainStopsAfter);
        EXPECT_EQ(flags(), c.flags) << "weather " << c.precipitation << ", stops after " << c.rainStopsAfter << ", race "
                                    << c.raceNumber;
        EXPECT_EQ(state.precipitation, c.precipitationAfter);
        EXPECT_EQ(state.rainStopsAfter, c.rainStopsAfter);
    }
    // Evening racing needs the evening slot, the course's evening racing and the meeting's flag.
    evening = true;
    race(0, 1);
    EXPECT_EQ(weather.eveningRace, 1);
    // A fresh input with the evening slot and the course's evening racing set but eveningMark left
    // at its default: two of the three conditions must not make an evening race.
    raceWeatherInput in;
    in.timeSlot = 2;
    in.courseEveningRacing = true;
    weather.setup(state, in, 1);
    EXPECT_EQ(weather.eveningRace, 0);
}

// In dry weather wind 8 plays effect 27 at volume 8 and wind 5 is silent, while in rain wind 6 is
// heard at only 2. Rain plays effect 29 at 70, and weather 1 then turns it down to 30 through
// setSoundVolume.
TEST_F(RaceWeather, WindAndRainAreHeardOnlyInAWatchedRace) {
    race(0, 1, 0, 8);
    EXPECT_EQ(played, (std::vector<Sound>{{27, 8}}));
    race(0, 1, 0, 5);
    EXPECT_TRUE(played.empty());
    race(2, 1, 0, 6);
    EXPECT_EQ(played, (std::vector<Sound>{{27, 2}, {29, 70}}));
    EXPECT_TRUE(volumes.empty());
    race(1, 1, 0, 0);
    EXPECT_EQ(played, (std::vector<Sound>{{29, 70}}));
    EXPECT_EQ(volumes, (std::vector<Sound>{{29, 30}}));
    race(2, 4, 2, 0);  // the rain has stopped
    EXPECT_TRUE(played.empty());
    // Without a view, or with races not shown in 3D, nothing; the weather-effects setting does
    // not matter.
    weather.context.weatherEffects = false;
    race(3, 1, 0, 9);
    EXPECT_EQ(played.size(), 2u);
    weather.context.noViewRun = true;
    race(3, 1, 0, 9);
    EXPECT_TRUE(played.empty());
    // Put back before the next switch is tried, so the silence that follows is due to racesIn3D
    // alone.
    weather.context.noViewRun = false;
    weather.context.racesIn3D = false;
    race(3, 1, 0, 9);
    EXPECT_TRUE(played.empty());
}

// Each case draws sixty skies and compares the sets found with the sets expected. Equality works
// both ways: no foreign family may appear, and each one listed must have been drawn at least once.
TEST_F(RaceWeather, TheSkyPictureFitsTheWeatherAndTheTimeOfDay) {
    struct Case {
        bool evening;
        int precipitation, cloudType;
        std::set<std::string> families;
        std::set<int> layers;
    };
    for (const Case& c : {
             Case{false, 2, 0, {"day_heavycloud"}, {0}},
             Case{false, 5, 0, {"day_heavycloud"}, {0}},
             Case{false, 0, 6, {"day_clear"}, {0}},
             Case{false, 0, 9, {"day_clear"}, {0}},
             Case{false, 0, 4, {"day_cloudy", "day_lightcloud"}, {1, 2}},
             Case{false, 0, 1, {"day_lightcloud", "day_clear"}, {0, 1}},
             Case{true, 2, 0, {"eve_cloudy"}, {0}},
             Case{true, 0, 0, {"eve_lightcloud"}, {1}},
         }) {
        evening = c.evening;
        std::set<std::string> families;
        std::set<int> layers;
        std::set<std::string> pictures;
        // A new day for each draw, because a sky once chosen is kept for the meeting's day and
        // repeats would show nothing of the variety.
        for (int day = 1; day <= 60; ++day) {
            race(c.precipitation, 1, 0, 3, c.cloudType, day);
            const raceSky sky = weather.pickSky();
            // Splits the name at its last digit: day_clear1.jpg gives the family day_clear and the
            // rest .jpg. A two-digit variant would leave a digit in the family and fail the
            // comparison.
            const std::size_t cut = sky.picture.find_last_of("0123456789");
            ASSERT_NE(cut, std::string::npos) << sky.picture;
            families.insert(sky.picture.substr(0, cut));
            EXPECT_EQ(sky.picture.substr(cut + 1), ".jpg");
            layers.insert(sky.cloudLayer);
            pictures.insert(sky.picture);
            if (sky.cloudLayer != 0) {
                // With wind 3, as passed to race(), this is 0.021 + 0.002 = 0.023. The speed
                // across is that times the drift drawn for the race.
                EXPECT_FLOAT_EQ(sky.speedX, 3 * 0.00035f * 20.0f + 0.002f);
                EXPECT_FLOAT_EQ(sky.speedZ, weather.cloudDrift * sky.speedX);
                EXPECT_GE(weather.cloudDrift, -1.0f);
                EXPECT_LE(weather.cloudDrift, 1.9f + 1e-6f);
            }
        }
        EXPECT_EQ(families, c.families) << "evening " << c.evening << " weather " << c.precipitation << " clouds " << c.cloudType;
        EXPECT_EQ(layers, c.layers);
        EXPECT_GT(pictures.size(), 2u);  // the variants are drawn
    }
}

TEST_F(RaceWeather, LaterRacesOfTheMeetingThatDayKeepItsSky) {
    race(0, 1, 0, 3, 1, 10, 2);
    const raceSky first = weather.pickSky();
    // Another seed and a race number from 2 to 6 on each pass. If the sky were drawn again, ten
    // different seeds would hardly agree on one picture.
    for (unsigned s = 2; s < 12; ++s) {
        seed(s);
        race(0, 2 + static_cast<int>(s) % 5, 0, 3, 1, 10, 2);
        const raceSky again = weather.pickSky();
        EXPECT_EQ(again.picture, first.picture);
        // The first race's layer is not compared: a sky taken over from an earlier race is
        // expected with layer 0, that is without moving clouds.
        EXPECT_EQ(again.cloudLayer, 0);
    }
    // Another meeting the same day has its own sky and leaves this one alone.
    race(0, 1, 0, 3, 1, 10, 3);
    EXPECT_FALSE(weather.pickSky().picture.empty());
    // Back to meeting 2 after meeting 3 has chosen, which shows that the skies are remembered by
    // meeting and not just as the latest one.
    race(0, 3, 0, 3, 1, 10, 2);
    EXPECT_EQ(weather.pickSky().picture, first.picture);
    // The next days choose afresh.
    std::set<std::string> fresh;
    for (unsigned s = 20; s < 40; ++s) {
        seed(s);
        // Days 31 to 50, none used before in this test, so there is no kept sky to fall back on.
        race(0, 1, 0, 3, 1, 11 + static_cast<int>(s), 2);
        fresh.insert(weather.pickSky().picture);
    }
    EXPECT_GT(fresh.size(), 2u);
}

// Sets up a fresh recorder for twenty seeds per weather and checks that drawn values stay within
// their ranges and fixed ones match exactly. A rain value of -1 in a case marks weathers for which
// the precipitation setter must not be called.
TEST_F(RaceWeather, TheRendererIsConfiguredForTheWeather) {
    struct Case {
        int precipitation, cloudType;
        float low, high;      // cloudiness of every keyframe
        float rain, snow, lightning;
    };
    for (const Case c : {
             Case{3, 0, 0.6f, 0.65f, 0.95f, 0.0f, 0.05f},   // storm
             Case{2, 0, 0.55f, 0.6f, 0.9f, 0.0f, 0.0f},     // rain, sky type 4
             Case{5, 0, 0.55f, 0.6f, 0.9f, 0.75f, 0.0f},    // snow
             Case{4, 4, 0.45f, 0.65f, -1, -1, -1},          // bright cloud
             Case{4, 9, 0.05f, 0.19f, -1, -1, -1},          // hazy clear
             Case{4, 2, 0.25f, 0.45f, -1, -1, -1},          // clear
         }) {
        SCOPED_TRACE(::testing::Message() << "weather " << c.precipitation << " clouds " << c.cloudType);
        for (unsigned s = 1; s <= 20; ++s) {
            seed(s);
            race(c.precipitation, 1, 0, 4, c.cloudType);
            RecordingWeather r;
            weather.setupRenderer(r);
            ASSERT_EQ(r.keys.size(), 4u);
            // Not const, since operator[] adds a missing name as 0. A cloudiness that was never
            // set therefore reads 0 and fails the lower bound.
            for (auto& [k, v] : r.keys) {
                EXPECT_GE(v["cloudiness"], c.low - 1e-6f);
                EXPECT_LE(v["cloudiness"], c.high + 1e-6f);
                // Wind 4 gives 4 * 7 + 10 = 38 on all four keyframes.
                EXPECT_FLOAT_EQ(v["windSpeed"], 4 * 7.0f + 10.0f);
                EXPECT_FLOAT_EQ(v["cloudBase"], weather.cloudBase);
                EXPECT_FLOAT_EQ(v["cloudHeight"], weather.cloudHeight);
                if (c.rain >= 0) {
                    EXPECT_FLOAT_EQ(v["precipitation"], c.rain);
                    EXPECT_FLOAT_EQ(v["rainToSnow"], c.snow);
                    EXPECT_FLOAT_EQ(v["lightning"], c.lightning);
                    EXPECT_LE(v["windDirection"], 360.0f);
                } else {
                    // Asked with count(), because reading v["precipitation"] would create the very
                    // entry whose absence is checked.
                    EXPECT_EQ(v.count("precipitation"), 0u);
                    EXPECT_LE(v["windDirection"], 100.0f);
                }
            }
            EXPECT_GE(weather.cloudBase, 1.2f);
            EXPECT_LE(weather.cloudBase, 4.5f);
            EXPECT_GE(weather.cloudHeight, 2.5f);
            EXPECT_LE(weather.cloudHeight, 5.5f);
            EXPECT_EQ(r.inits, 1);
            EXPECT_EQ(r.skyRange, 300.0f);
            EXPECT_EQ(r.skySteps, 120);
            // viewLevel is not a member of the recorder but one inherited from cWeather, so it is
            // set directly and not through a recorded setter.
            EXPECT_EQ(r.viewLevel, 3);
            EXPECT_FLOAT_EQ(r.dayFraction, 14.0f / 24.0f);
            EXPECT_FLOAT_EQ(r.lightScale, 0.45f);
            EXPECT_EQ(r.haze, (std::pair<float, float>{c.precipitation == 4 ? 40.0f : 0.0f, c.precipitation == 4 ? 0.25f : 0.0f}));
        }
    }
    // Late in the day a lower light; with the weather effects off nothing is configured.
    hour = 17;
    race(0, 1);
    RecordingWeather late;
    weather.setupRenderer(late);
    EXPECT_FLOAT_EQ(late.lightScale, 0.4f);
    EXPECT_FLOAT_EQ(late.dayFraction, 17.0f / 24.0f);
    weather.context.weatherEffects = false;
    RecordingWeather off;
    weather.setupRenderer(off);
    EXPECT_EQ(off.inits, 0);
    EXPECT_TRUE(off.keys.empty());
}

// Samples the cloudiness of 1500 seeds at four keyframes each, 6000 values, and sorts them into
// bands. It calls cloudySky directly, so the choice of sky type plays no part.
TEST_F(RaceWeather, ACloudySkyIsMostlyMidCloudWithRareThinAndThickDays) {
    race(0, 1);
    int thin = 0, thick = 0, mid = 0, other = 0;
    for (unsigned s = 1; s <= 1500; ++s) {
        seed(s);
        RecordingWeather r;
        weather.cloudySky(r, false);
        for (auto& [k, v] : r.keys) {
            const float c = v["cloudiness"];
            EXPECT_GE(v["extinction"], 0.5f);
            EXPECT_LE(v["extinction"], 3.5f);
            // The order matters: thin values reach up to 0.32, and those from 0.3 on are taken
            // here as mid. The gap between 0.5 and 0.55 belongs to no band and lands in other.
            if (c >= 0.3f && c <= 0.5f) ++mid;
            else if (c >= 0.22f && c < 0.3f) ++thin;
            else if (c >= 0.55f && c <= 0.65f) ++thick;
            else ++other;
        }
    }
    const double n = 1500.0 * 4;
    EXPECT_EQ(other, 0);
    // One in 15 thin (some of them fall inside 0.3..0.32 and count as mid); one in 16 of the rest thick.
    EXPECT_NEAR(thin / n, 1.0 / 15 * 0.8, 0.012);
    // Thick is tried only when thin was not: 14/15 * 1/16 is about 0.058. The thin share above is
    // 1/15 * 0.8, about 0.053, as 0.22 to 0.3 is four fifths of 0.22 to 0.32. About 0.89 is left
    // for mid.
    EXPECT_NEAR(thick / n, 14.0 / 15 / 16, 0.012);
    EXPECT_GT(mid / n, 0.85);
}

TEST_F(RaceWeather, StormsFlashAndRumbleAndFogDrawsTheVeil) {
    race(3, 1);
    RecordingWeather r;
    int thunder = 0;
    for (int frame = 0; frame < 60000; ++frame) {
        // Emptied each frame, or the sounds of earlier frames would be counted again.
        played.clear();
        weather.drawEffects(&r);
        for (const Sound& s : played) {
            EXPECT_GE(s.effect, 24);
            EXPECT_LE(s.effect, 26);
            EXPECT_EQ(s.volume, 100);
            ++thunder;
        }
    }
    // A strike one frame in 1200, distant thunder one in 900 of the others.
    EXPECT_NEAR(static_cast<double>(r.strikes.size()), 50.0, 25.0);
    // 60000 / 1200 gives 50 strikes and 59950 / 900 about 66.6 distant rumbles. The sum is
    // expected because a strike also brings its own thunder. The margins are a little over three
    // standard deviations.
    EXPECT_NEAR(static_cast<double>(thunder), 50.0 + 66.6, 35.0);
    for (const auto& p : r.strikes) {
        // Measured on the ground from the view point (100, -200), hence the plus for z. The bounds
        // are 10000 and 20000 with one unit to spare for float rounding.
        const float away = std::hypot(p[0] - 100.0f, p[2] + 200.0f);
        EXPECT_GE(away, 9999.0f);
        EXPECT_LE(away, 20001.0f);
        EXPECT_EQ(p[1], -500.0f);
    }
    EXPECT_TRUE(veils.empty());
    // L brings a strike at once.
    lightningKey = true;
    const std::size_t before = r.strikes.size();
    weather.drawEffects(&r);
    EXPECT_EQ(r.strikes.size(), before + 1);
    // Without the weather effects: no lightning even in a storm.
    weather.context.weatherEffects = false;
    RecordingWeather quiet;
    played.clear();
    // lightningKey is still true from the step before, so this also shows that holding the key
    // brings no strike while the effects are off.
    for (int frame = 0; frame < 5000; ++frame) weather.drawEffects(&quiet);
    EXPECT_TRUE(quiet.strikes.empty());
    EXPECT_TRUE(played.empty());

    // Fog: the grey veil every frame, with or without the effects.
    lightningKey = false;
    race(4, 1);
    for (const bool effects : {true, false}) {
        weather.context.weatherEffects = effects;
        veils.clear();
        // No renderer is passed: the veil goes through the context's drawVeil and must not need
        // one.
        weather.drawEffects(nullptr);
        ASSERT_EQ(veils.size(), 1u);
        EXPECT_FLOAT_EQ(veils[0].first, 0.4f);
        EXPECT_FLOAT_EQ(veils[0].second, 0.6f);
    }
}

// Collects the pictures and cloud layers from many draws and looks for each on disk, so a name the
// code can choose but the build does not make is found here and not as a missing sky in a race.
TEST_F(RaceWeather, EverySkyItCanChooseIsAmongTheBuiltPictures) {
    const std::filesystem::path sky = std::filesystem::path(CORVANEL_BIN_DIR) / "3D" / "sky";
    if (!std::filesystem::exists(sky / "day_clear1.jpg")) CORVANEL_SKIP_WITHOUT_DATA() << "the built sky pictures";
    std::set<std::string> chosen;
    std::set<int> layers;
    int day = 0;
    for (const bool eve : {false, true})
        for (const int precipitation : {0, 1, 2, 3, 4, 5})
            for (const int cloudType : {0, 4, 6, 9})
                for (int i = 0; i < 40; ++i) {
                    evening = eve;
                    // The day rises with each of the 1920 draws, so no choice is kept from an
                    // earlier one. Rain that stops after race 1 alternates with rain that never
                    // stops; at race 1 it falls in both cases.
                    race(precipitation, 1, i % 2 ? 0 : 1, 3, cloudType, ++day);
                    const raceSky picked = weather.pickSky();
                    chosen.insert(picked.picture);
                    layers.insert(picked.cloudLayer);
                }
    for (const std::string& name : chosen) EXPECT_TRUE(std::filesystem::exists(sky / name)) << name;
    // Layer 0 means no cloud layer and has no picture; layer 1 needs clouds1.png.
    for (const int layer : layers)
        if (layer != 0) { EXPECT_TRUE(std::filesystem::exists(sky / ("clouds" + std::to_string(layer) + ".png"))) << layer; }
    // An exact count, so adding or removing a variant means changing this number. It also shows
    // that the draws were enough to meet every variant, without which the file checks would be
    // incomplete.
    EXPECT_EQ(chosen.size(), 27u);  // every variant of the six families
}

}  // namespace
