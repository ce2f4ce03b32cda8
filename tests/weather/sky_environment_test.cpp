// The sky without a device: keyframes and their wrapping, the time of day and the gradient it
// gives, the cloud layers' drift at five times real time, lightning flashes over seeded runs and
// the precipitation around the camera; and the weather back ends' own bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/weather/sky_environment.h"
#include "engine3d/weather/sky_renderer_dx.h"
#include "engine3d/weather/sky_renderer_dx11.h"
#include "engine3d/weather/weather_dx.h"
#include "engine3d/weather/weather_dx11.h"
#include "framework/core/KMiscTools.h"

namespace {

// Times of day are fractions of a day. Noon is 0.5, which over eight keyframes is 0.5 x 8 = 4:
// keyframe 4 exactly, with no blend towards the next.
constexpr float kNoon = 12.0f / 24.0f;
constexpr float kEvening = 20.5f / 24.0f;
// One real second of sky time, in days.
constexpr float kSecond = cSkyEnvironment::kSkySpeed / 86400.0f;

// Floor rather than truncation, so a negative value also comes out counted up from 0: -0.25 gives
// 0.75. The subtraction is done in double and narrowed last, to keep the digits of a large
// distance.
float fraction(double v) { return static_cast<float>(v - std::floor(v)); }

// How far apart two offsets are on a layer that wraps at 1.
float apart(float a, float b) {
    // Both offsets must already lie in 0..1. For 0.98 and 0.01, d is 0.97 and the answer is 0.03,
    // the way round through the wrap. Offsets more than 1 apart would give a negative answer,
    // which passes a "less than" check.
    const float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

// Every keyframe alike, so that the values hold all day.
void everyKeyframe(cSkyEnvironment& sky, void (*set)(cloudKeyframe&)) {
    // The setter is a plain function pointer, so a lambda passed here can capture nothing; its
    // values have to be written out inside it.
    for (cloudKeyframe& k : sky.keyframes) set(k);
}

TEST(SkyEnvironment, KeyframeIndicesWrapBothWays) {
    cSkyEnvironment sky;
    struct Case {
        int index, expected;
    } cases[] = {{0, 0}, {7, 7}, {8, 0}, {9, 1}, {-1, 7}, {-8, 0}, {-9, 7}, {17, 1}};
    // Addresses are compared, not values, so keyframe() has to return the stored element itself
    // and not a copy. The negative cases matter because % keeps the sign in C++: -9 % 8 is -1,
    // which must still end up at 7.
    for (const Case& c : cases) EXPECT_EQ(&sky.keyframe(c.index), &sky.keyframes[c.expected]) << c.index;
}

TEST(SkyEnvironment, TheTimeOfDayPicksTheKeyframeAndTheBlendToTheNext) {
    cSkyEnvironment sky;
    sky.keyframes[3].cloudiness = 0.2f;
    sky.keyframes[4].cloudiness = 0.6f;
    // 3.25 / 8 of a day is 3.25 keyframes: index 3 with a quarter of the way to 4. The cloudiness
    // is then 0.2 + 0.25 x (0.6 - 0.2) = 0.3.
    sky.setTimeOfDay(3.25f / 8.0f);
    EXPECT_EQ(sky.currentKeyframe(), 3);
    EXPECT_NEAR(sky.cloudInterp, 0.25f, 1e-5f);
    EXPECT_NEAR(sky.current().cloudiness, 0.3f, 1e-5f);
    // The last keyframe blends into the first of the next day; a time past midnight wraps.
    sky.setTimeOfDay(1.0f + 7.5f / 8.0f);
    EXPECT_EQ(sky.currentKeyframe(), 7);
    sky.keyframes[7].windDirection = 350.0f;
    sky.keyframes[0].windDirection = 10.0f;
    // Halfway from 350 to 10 degrees is north, which may come out as 0 or 360; the remainder maps
    // both to 0. Blending the plain numbers would give 180, the opposite direction.
    EXPECT_NEAR(std::remainder(sky.current().windDirection, 360.0f), 0.0f, 1e-3f) << "turns the short way";
}

TEST(SkyEnvironment, WindGoesToTheKeyframeThreeAhead) {
    cSkyEnvironment sky;
    sky.setTimeOfDay(6.5f / 8.0f);
    sky.setWind(12.0f, 45.0f);
    EXPECT_EQ(sky.keyframes[1].windSpeed, 12.0f) << "6 + 3 wraps to 1";
    EXPECT_EQ(sky.keyframes[1].windDirection, 45.0f);
    // The keyframe in force keeps its own wind, so a new wind arrives gradually as the day moves
    // on towards the one that was set.
    EXPECT_EQ(sky.keyframes[6].windSpeed, 0.0f);
}

TEST(SkyEnvironment, TheGradientIsBlueByDayAndWarmAtEvening) {
    cSkyEnvironment sky;
    // Cloudiness is cleared first because clouds mix grey into the gradient and would blur the
    // colour differences compared below.
    everyKeyframe(sky, [](cloudKeyframe& k) { k.cloudiness = 0.0f; });
    sky.setTimeOfDay(kNoon);
    const skyColour dayHorizon = sky.horizonColour(), dayZenith = sky.zenithColour();
    EXPECT_GT(dayHorizon.b, dayHorizon.r);
    EXPECT_GT(dayZenith.b, dayZenith.r + 0.4f) << "a deep blue overhead";
    EXPECT_GT(dayHorizon.r + dayHorizon.g + dayHorizon.b, dayZenith.r + dayZenith.g + dayZenith.b) << "paler low down";
    sky.setTimeOfDay(kEvening);
    const skyColour eveHorizon = sky.horizonColour(), eveZenith = sky.zenithColour();
    EXPECT_GT(eveHorizon.r, eveHorizon.b + 0.3f) << "an orange horizon";
    EXPECT_GT(eveZenith.b, eveZenith.r);
    EXPECT_LT(eveZenith.b, dayZenith.b) << "darker overhead than by day";
    EXPECT_GT(sky.sunDirection().y, 0.0f) << "the sun is still up";
    // Two hours after the sun has set at 21:00, so no warm colour may be left at the horizon.
    sky.setTimeOfDay(23.0f / 24.0f);
    EXPECT_LT(sky.horizonColour().r, 0.1f) << "night";
    // Clouds grey the sky towards the overcast colour.
    sky.setTimeOfDay(kNoon);
    everyKeyframe(sky, [](cloudKeyframe& k) { k.cloudiness = 1.0f; });
    const skyColour grey = sky.zenithColour();
    // Blue minus red measures how strong the colour is, whatever its brightness. The time is back
    // at noon, so the clouds are the sole difference from dayZenith.
    EXPECT_LT(grey.b - grey.r, dayZenith.b - dayZenith.r);
}

TEST(SkyEnvironment, TheSunRisesInTheEastStandsSouthAtOneAndSetsInTheWest) {
    cSkyEnvironment sky;
    sky.setTimeOfDay(5.0f / 24.0f);
    EXPECT_GT(sky.sunDirection().x, 0.99f);
    EXPECT_NEAR(sky.sunDirection().y, 0.0f, 1e-4f);
    // The sun is up from 5:00 to 21:00, so it stands highest midway, at 13:00 rather than at noon.
    sky.setTimeOfDay(13.0f / 24.0f);
    // The direction has unit length, so the arcsine of its y is the height above the horizon in
    // radians; 57.2958 turns that into degrees.
    EXPECT_NEAR(std::asin(sky.sunDirection().y) * 57.2958f, 60.0f, 0.1f);
    EXPECT_LT(sky.sunDirection().z, 0.0f);
    sky.setTimeOfDay(21.0f / 24.0f);
    EXPECT_LT(sky.sunDirection().x, -0.99f);
    // Sun light is strong at noon and gone at night; the scale of the altitude brightens it a little.
    sky.setTimeOfDay(kNoon);
    EXPECT_GT(sky.sunLight(0).r, 0.3f);
    // The argument is the altitude after scaling, so 2 stands for a camera 2000 up at a scale of
    // 0.001.
    EXPECT_GT(sky.sunLight(2).g, sky.sunLight(0).g);
    sky.setTimeOfDay(1.0f / 24.0f);
    EXPECT_EQ(sky.sunLight(0).r, 0.0f);
}

TEST(SkyEnvironment, CloudLayersDriftWithTheWindAtFiveTimesRealTime) {
    // The clock is not set here: the check of the time below relies on a new environment starting
    // at 0.5, noon.
    cSkyEnvironment sky;
    everyKeyframe(sky, [](cloudKeyframe& k) {
        k.windSpeed = 10.0f;
        k.windDirection = 90.0f;  // towards +x
    });
    // Ten real seconds in frames of a sixtieth.
    for (int i = 0; i < 600; ++i) sky.advance(kSecond / 60.0f, Vec3{0, 0, 0});
    // 600 frames of a sixtieth are 10 real seconds, or 50 sky seconds; a wind of 10 then carries
    // the clouds 500 metres. The offset is that distance in tiles, less the whole tiles.
    const double metres = 10.0 * 10.0 * cSkyEnvironment::kSkySpeed;
    EXPECT_LT(apart(sky.cloudOffset[0], fraction(metres / cSkyEnvironment::kCloudTile)), 1e-4f);
    EXPECT_LT(apart(sky.cloudOffset[1], 0.0f), 1e-4f) << "no drift across the wind";
    // Element 2 is the second layer's x offset. That layer has its own drift factor and its own
    // scale, so the two layers slide over one another instead of moving as one sheet.
    EXPECT_LT(apart(sky.cloudOffset[2], fraction(metres * cSkyEnvironment::kSecondLayerDrift * sky.cloudScales[2])),
              1e-4f);
    // The time of day moved on by the same fifty sky seconds.
    EXPECT_NEAR((sky.timeOfDay - 0.5) * 86400.0, 50.0, 0.01);
    // A layer's offset wraps into 0..1 however long the run.
    sky.advance(3.0f, Vec3{0, 0, 0});
    for (float o : sky.cloudOffset) {
        EXPECT_GE(o, 0.0f);
        EXPECT_LT(o, 1.0f);
    }
}

// Brightness of a single strike over time: a quick rise, then an exponential fall to nothing.
TEST(SkyEnvironment, AFlashRisesQuicklyAndFadesAway) {
    cSkyEnvironment sky;
    sky.strike(Vec3{0, 1500, 10000});
    std::vector<float> seen;
    for (int i = 0; i < 100; ++i) {
        // Sampled before the step, so the first value is the flash at age zero. Samples lie 1/50 s
        // apart: index 4 is 0.08 s after the strike and the last one, index 99, is 1.98 s after
        // it.
        seen.push_back(sky.flash());
        sky.advance(kSecond / 50.0f, Vec3{0, 0, 0});
    }
    const auto peak = std::max_element(seen.begin(), seen.end());
    EXPECT_GT(*peak, 0.9f);
    EXPECT_LE(peak - seen.begin(), 4) << "peaks within a tenth of a second";
    // The range stops just before the peak, and max_element gives the first of equal maxima. Equal
    // neighbours count as sorted, so the run of zeros at the end still passes as falling.
    EXPECT_TRUE(std::is_sorted(seen.begin(), peak)) << "rises";
    EXPECT_TRUE(std::is_sorted(peak, seen.end(), std::greater<float>())) << "then falls";
    EXPECT_EQ(seen.back(), 0.0f) << "gone after two seconds";
    // advance() also removes strikes that have burnt out, which keeps the list from growing over a
    // long session.
    EXPECT_TRUE(sky.strikes.empty());
}

// Spontaneous strikes at the keyframes' rate: a Poisson stream, so the count over a long seeded run
// stays near rate x time, each flash rises and falls, and none come while the rate is zero.
TEST(SkyEnvironment, SpontaneousStrikesFollowTheLightningRateOverSeededRuns) {
    // The rate is per real second, giving 0.5 x 400 = 200 expected strikes for one seed. The
    // keyframe setter below repeats the 0.5 because it cannot capture this constant; change both
    // together.
    const float rate = 0.5f, seconds = 400.0f;
    int total = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        cSkyEnvironment sky;
        sky.seed(seed);
        everyKeyframe(sky, [](cloudKeyframe& k) { k.lightning = 0.5f; });
        int strikes = 0, rises = 0;
        float last = 0.0f, top = 0.0f;
        bool rising = false;
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            const size_t before = sky.strikes.size();
            sky.advance(kSecond / 30.0f, Vec3{0, 0, 0});
            // Strikes are counted by the growth of the list. A frame in which the list shrinks
            // counts as none; without that test the unsigned subtraction would wrap to a huge
            // number.
            strikes += static_cast<int>(sky.strikes.size() > before ? sky.strikes.size() - before : 0);
            for (const lightningStrike& s : sky.strikes) {
                EXPECT_GE(s.peak, 0.6f);
                EXPECT_LE(s.peak, 1.0f);
                // Distance over the ground, height left out: strikes fall 10 to 20 km away, with a
                // metre of slack for float rounding.
                const float d = std::hypot(s.position.x, s.position.z);
                EXPECT_GE(d, 9999.0f);
                EXPECT_LE(d, 20001.0f);
            }
            const float now = sky.flash();
            // A rise is counted on its first brighter frame alone; the frames that go on
            // brightening belong to the same one. Strikes close together can merge into a single
            // rise, so fewer rises than strikes are accepted below.
            if (now > last && !rising) ++rises;
            rising = now > last;
            top = std::max(top, now);
            last = now;
        }
        EXPECT_GT(top, 0.5f) << "seed " << seed;
        EXPECT_GT(rises, strikes / 2) << "flashes rise and fall one after another, seed " << seed;
        total += strikes;
    }
    // Five runs of 400 s at 0.5 a second: 1000 expected, a standard deviation of about 32.
    EXPECT_NEAR(total, rate * seconds * 5, 150);
    // A stalled frame of a whole sky day keeps only the strikes that can still be seen.
    cSkyEnvironment stalled;
    stalled.seed(6);
    everyKeyframe(stalled, [](cloudKeyframe& k) { k.lightning = 50.0f; });
    // An eighth of a day is 10800 sky seconds, or 2160 real ones. At 50 strikes a second that
    // would be some 108000 entries if all were kept; about two seconds' worth, near 100, can still
    // be glowing.
    stalled.advance(1.0f / 8.0f, Vec3{0, 0, 0});
    EXPECT_GT(stalled.strikes.size(), 20u);
    EXPECT_LT(stalled.strikes.size(), 200u);
    cSkyEnvironment calm;
    calm.seed(9);
    // New keyframes have no lightning, so 100 seconds must pass without a strike.
    for (int i = 0; i < 3000; ++i) calm.advance(kSecond / 30.0f, Vec3{0, 0, 0});
    EXPECT_TRUE(calm.strikes.empty());
    EXPECT_EQ(calm.flash(), 0.0f);
}

TEST(SkyEnvironment, PrecipitationFallsInABoxThatFollowsTheCamera) {
    cSkyEnvironment sky;
    sky.seed(4);
    sky.advance(kSecond, Vec3{0, 0, 0});
    EXPECT_TRUE(sky.drops.empty()) << "dry";
    everyKeyframe(sky, [](cloudKeyframe& k) {
        k.precipitation = 0.5f;
        k.rainToSnow = 0.3f;
    });
    Vec3 camera{100, 20, -50};
    sky.advance(kSecond / 60.0f, camera);
    // The number of drops follows the precipitation within a single step: 0.5 gives half of
    // kMaxDrops. This is an assertion because the share of snow below divides by the size.
    ASSERT_EQ(sky.drops.size(), static_cast<size_t>(cSkyEnvironment::kMaxDrops / 2));
    const auto snowCount = [&] {
        return std::count_if(sky.drops.begin(), sky.drops.end(), [](const precipitationDrop& d) { return d.snow; });
    };
    EXPECT_NEAR(static_cast<double>(snowCount()) / sky.drops.size(), 0.3, 0.06);
    // A copy, compared index by index after the next step. That works because a step leaves each
    // drop in its place in the list, as rain or snow as before.
    const std::vector<precipitationDrop> before = sky.drops;
    // The camera stays where it is, so the box does not move and a change in height comes from
    // falling alone.
    sky.advance(kSecond / 10.0f, camera);
    float rainFall = 0, snowFall = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const float fall = before[i].position.y - sky.drops[i].position.y;
        if (fall < 0) continue;  // came round to the top again
        (before[i].snow ? snowFall : rainFall) = std::max(before[i].snow ? snowFall : rainFall, fall);
    }
    // The step is a tenth of a real second, and the drops fall a tenth of their speed. They fall
    // in real time, unlike the clouds, which drift at the sky's faster rate.
    EXPECT_NEAR(rainFall, cSkyEnvironment::kRainSpeed / 10, 0.01f);
    EXPECT_NEAR(snowFall, cSkyEnvironment::kSnowSpeed / 10, 0.01f);
    // The camera moves away: every drop is still within the box around it.
    camera = Vec3{400, 60, 300};
    // The move is larger than a frame's fall could explain, so drops left behind have to be
    // brought back into the box around the new position.
    for (int i = 0; i < 5; ++i) sky.advance(kSecond / 30.0f, camera);
    for (const precipitationDrop& d : sky.drops) {
        EXPECT_LE(std::fabs(d.position.x - camera.x), cSkyEnvironment::kDropBoxHalf + 0.01f);
        EXPECT_LE(std::fabs(d.position.z - camera.z), cSkyEnvironment::kDropBoxHalf + 0.01f);
        // The box reaches from 5 below the camera upwards: with the camera at 60 its floor is at
        // 55 and its top at 55 + kDropBoxHeight.
        EXPECT_GE(d.position.y, camera.y - 5.01f);
        EXPECT_LE(d.position.y, camera.y - 5 + cSkyEnvironment::kDropBoxHeight + 0.01f);
    }
    // The rain stops and the drops go.
    everyKeyframe(sky, [](cloudKeyframe& k) { k.precipitation = 0.0f; });
    sky.advance(kSecond / 30.0f, camera);
    EXPECT_TRUE(sky.drops.empty());
}

// The back ends' bookkeeping, without a device (their drawing is tested on the devices).
class WeatherBackEnds : public ::testing::Test {
protected:
    // These are globals that outlive a test. They are put back here so that a distance, slice
    // count or camera set by one test cannot change the next, whatever the order they run in.
    void SetUp() override {
        cameraTableDestroy();
        renderMode = kRendererDirect3D9;
        cameraSetup();
        maxCloudDistance = 0.0f;
        cloudSlices = 0;
    }
    void TearDown() override {
        cameraTableDestroy();
        k3dCore.elapsed = 0;
        terrainWeatherValueA = 0.45f;
        terrainWeatherValueB = 0.15f;
    }
};

TEST_F(WeatherBackEnds, KeyframeSettersStoreOrConvertTheirValues) {
    cWeatherDX dx(640, 480);
    cWeatherDX11 dx11(640, 480);
    cSkyEnvironment& nine = dx.renderer->environment;
    // Reached through a static accessor that answers null when no Direct3D 11 weather exists, so
    // this reference must not be used after dx11 is gone.
    cSkyEnvironment& eleven = *cWeatherDX11::environment();
    ASSERT_EQ(dx.keyframeCount(), 8);
    EXPECT_EQ(dx11.keyframeCount(), 8);
    dx.setCloudiness(2, 1.0f);
    dx11.setCloudiness(2, 1.0f);
    EXPECT_FLOAT_EQ(nine.keyframes[2].cloudiness, 1.0f);
    // The Direct3D 11 weather multiplies cloudiness by 1.35 as it stores it, while Direct3D 9
    // keeps the number given.
    EXPECT_FLOAT_EQ(eleven.keyframes[2].cloudiness, 1.35f);
    dx.setExtinction(3, 500.0f);
    dx11.setExtinction(3, 500.0f);
    EXPECT_FLOAT_EQ(nine.keyframes[3].extinction, 500.0f);
    EXPECT_EQ(eleven.keyframes[3].extinction, 2.0f);
    // Under Direct3D 9 the count addresses keyframe 0 and -1 the last.
    dx.setPrecipitation(8, 0.7f);
    dx.setPrecipitation(-1, 0.4f);
    EXPECT_FLOAT_EQ(nine.keyframes[0].precipitation, 0.7f);
    EXPECT_FLOAT_EQ(nine.keyframes[7].precipitation, 0.4f);
    // Every setter reaches its own value.
    struct Case {
        void (cWeather::*set)(int, float);
        float cloudKeyframe::*field;
    } cases[] = {{&cWeather::setWindSpeed, &cloudKeyframe::windSpeed},
                 {&cWeather::setWindDirection, &cloudKeyframe::windDirection},
                 {&cWeather::setCloudBase, &cloudKeyframe::cloudBase},
                 {&cWeather::setCloudHeight, &cloudKeyframe::cloudHeight},
                 {&cWeather::setDirectLight, &cloudKeyframe::directLight},
                 {&cWeather::setIndirectLight, &cloudKeyframe::indirectLight},
                 {&cWeather::setAmbientLight, &cloudKeyframe::ambientLight},
                 {&cWeather::setLightAsymmetry, &cloudKeyframe::lightAsymmetry},
                 {&cWeather::setPersistence, &cloudKeyframe::persistence},
                 {&cWeather::setFractalAmplitude, &cloudKeyframe::fractalAmplitude},
                 {&cWeather::setFractalWavelength, &cloudKeyframe::fractalWavelength},
                 {&cWeather::setChurn, &cloudKeyframe::churn},
                 {&cWeather::setRainToSnow, &cloudKeyframe::rainToSnow},
                 {&cWeather::setDiffusivity, &cloudKeyframe::diffusivity},
                 {&cWeather::setLightning, &cloudKeyframe::lightning}};
    // The values run from 0.25 in steps of 0.5 to 7.25 for the fifteenth setter. All are exact in
    // binary, so plain equality holds, and no two setters share a value.
    float v = 0.25f;
    for (const Case& c : cases) {
        (dx.*c.set)(5, v);
        (dx11.*c.set)(5, v);
        EXPECT_EQ(nine.keyframes[5].*c.field, v);
        EXPECT_EQ(eleven.keyframes[5].*c.field, v);
        v += 0.5f;
    }
    dx.setOctaves(4, 6);
    dx11.setOctaves(4, 5);
    EXPECT_EQ(nine.keyframes[4].octaves, 6);
    EXPECT_EQ(eleven.keyframes[4].octaves, 5);
}

TEST_F(WeatherBackEnds, CloudDetailIsClampedAndRebuildsOnlyOnAChange) {
    cWeatherDX dx(640, 480);
    cSkyRendererDX& r = *dx.renderer;
    dx.setCloudDetail(-1.0f);
    EXPECT_EQ(r.cloudDetail, 0.0f);
    EXPECT_EQ(r.cloudSlices, 0u);
    EXPECT_EQ(r.sliceBuilds, 1);
    dx.setCloudDetail(5.0f);
    EXPECT_EQ(r.cloudDetail, 2.0f);
    // There are 120 slices to a unit of detail: 2.0 gives 240 and 0.5 gives 60.
    EXPECT_EQ(r.cloudSlices, 240u);
    dx.setCloudDetail(2.0f);
    // Clamping comes before the comparison with the current detail: 3.0 becomes 2.0, which is
    // already set, so nothing is rebuilt.
    dx.setCloudDetail(3.0f);
    EXPECT_EQ(r.sliceBuilds, 2) << "the same detail again rebuilds nothing";
    dx.setCloudDetail(0.5f);
    EXPECT_EQ(r.cloudSlices, 60u);
}

TEST_F(WeatherBackEnds, TheDirect3D9UpdateScalesTheFrameTimeAndFillsTheTerrainValues) {
    cWeatherDX dx(640, 480);
    EXPECT_EQ(dx.viewLevel, 3);
    EXPECT_NE(weatherShaderPath().find("3D/shaders/sky/HLSL/"), std::string::npos) << weatherShaderPath();
    EXPECT_EQ(weatherTexturePath().back(), '/');
    dx.init();  // no device: nothing drawn, the values still set
    EXPECT_EQ(dx.lightColourScale, 0.08f);
    EXPECT_EQ(dx.altitudeScale, 0.001f);
    EXPECT_EQ(dx.cloudLayers, dx.renderer->cloudLayers);
    ASSERT_NE(dx.cloudOffset, nullptr) << "readable before the first update";
    EXPECT_EQ(dx.cloudOffset[0], 0.0f);
    dx.setTimeOfDay(kNoon);
    dx.setWind(10.0f, 0.0f);  // keyframe 4 + 3
    // The wind went into keyframe 7 while the blend at noon uses 4 and 5. Copying 7 over all of
    // them puts that wind in force at once.
    for (cloudKeyframe& k : dx.renderer->environment.keyframes) k = dx.renderer->environment.keyframes[7];
    cameraSetPosition(0, 0, 2000, 0);
    k3dCore.elapsed = 1000.0;  // a frame of one second
    dx.update(5.0f);
    const cSkyEnvironment& sky = dx.renderer->environment;
    EXPECT_NEAR((sky.timeOfDay - kNoon) * 86400.0, 5.0, 0.01) << "five sky seconds";
    ASSERT_NE(dx.cloudOffset, nullptr);
    ASSERT_NE(dx.cloudScales, nullptr);
    // A wind of 10 over five sky seconds moves the clouds 50 metres. Direction 0 is +z, so the
    // drift shows in element 1; at 90 degrees it would be in element 0.
    EXPECT_LT(apart(dx.cloudOffset[1], 50.0f / cSkyEnvironment::kCloudTile), 1e-5f) << "towards +z";
    EXPECT_EQ(dx.cloudScales[0], 1.0f / cSkyEnvironment::kCloudTile);
    const Vec3 sun = sky.sunDirection();
    EXPECT_EQ(dx.lightDirection[0], sun.x);
    EXPECT_EQ(dx.lightDirection[1], sun.y);
    EXPECT_EQ(dx.lightDirection[2], sun.z);
    // The camera stands 2 km up.
    const skyColour light = sky.sunLight(2.0f);
    // The sun's light is multiplied by the light scale, and the fourth element carries the scale
    // itself. The ambient colour is passed on unscaled.
    EXPECT_FLOAT_EQ(dx.lightColour[0], light.r * 0.08f);
    EXPECT_FLOAT_EQ(dx.lightColour[3], 0.08f);
    EXPECT_FLOAT_EQ(dx.ambientColour[2], sky.ambientLight(2.0f).b);
    dx.setLightScale(0.5f, 0.0f);
    // With an altitude scale of 0 the camera's 2000 metres no longer count, hence sunLight(0).
    // This update also moves the clock, but sky refers to the live environment, so the expected
    // light is taken at the new time.
    dx.update(5.0f);
    EXPECT_FLOAT_EQ(dx.lightColour[0], sky.sunLight(0.0f).r * 0.5f);
}

TEST_F(WeatherBackEnds, TheDirect3D11StepIsInDaysAndOutOfRangeStepsCountAsNone) {
    cWeatherDX11 dx11(640, 480);
    cSkyEnvironment& sky = *cWeatherDX11::environment();
    dx11.setTimeOfDay(0.25f);
    struct Case {
        float step, expectedTime;
    } cases[] = {{-0.1f, 0.25f}, {1.0f, 0.25f}, {7.0f, 0.25f}, {0.125f, 0.375f}, {0.0f, 0.375f}};
    // The cases share one sky and build on each other, so their order matters: the rejected steps
    // leave 0.25, then 0.125 brings it to 0.375, where a step of zero keeps it. A full day, 1.0,
    // is already out of range.
    for (const Case& c : cases) {
        dx11.update(c.step);
        EXPECT_NEAR(sky.timeOfDay, c.expectedTime, 1e-6f) << c.step;
    }
}

TEST_F(WeatherBackEnds, TheDirect3D11InitHandsOverItsSettingsAndTheFirstRenderTheViewLevel) {
    EXPECT_EQ(cWeatherDX11::environment(), nullptr);
    struct Case {
        float km, expected;
    } cases[] = {{0.0f, 1.0f}, {5000.0f, 1000.0f}, {300.0f, 300.0f}};
    // The distance is held to 1..1000 km: 0 becomes 1 and 5000 becomes 1000. 300 is what the
    // renderer already has, so it causes no write.
    for (const Case& c : cases) {
        cWeatherDX11 dx11(640, 480);
        // A new weather sets this flag again, although the previous round's first render cleared
        // it.
        EXPECT_TRUE(viewLevelPending);
        dx11.setMaxCloudDistance(c.km);
        dx11.setCloudSlices(120);
        dx11.setViewLevel(2);
        dx11.init();
        cSkyRendererDX11& r = *cWeatherDX11::renderer();
        EXPECT_EQ(r.maxCloudDistanceKm, c.expected) << c.km;
        EXPECT_EQ(r.maxCloudDistanceWrites, c.expected == 300.0f ? 0 : 1) << "written only when it differs";
        EXPECT_EQ(r.defaultSlices, 120);
        EXPECT_EQ(cWeatherDX11::environment()->keyframes[0].cloudWidth, 25.0f);
        // An assertion, since the next check indexes into the list.
        ASSERT_EQ(r.shaderPaths.size(), 3u);
        EXPECT_EQ(r.shaderPaths[1], "3D/shaders/sky2/HLSL/");
        EXPECT_EQ(r.texturePaths[0], "3D/shaders/sky2/media/textures/");
        EXPECT_EQ(r.viewLevel, 2);
        EXPECT_EQ(r.viewLevelUpdates, 1);
        dx11.render(0);
        EXPECT_EQ(r.viewLevelUpdates, 2) << "the first render hands the level over again";
        EXPECT_FALSE(viewLevelPending);
        dx11.render(1);
        EXPECT_EQ(r.viewLevelUpdates, 2) << "later renders do not";
    }
    EXPECT_EQ(cWeatherDX11::environment(), nullptr) << "the slots go with the weather";
    cWeatherDX11 dx11(640, 480);
    // Zero is a value like any other here and must be stored, not taken as "unset". TearDown puts
    // the usual pair back.
    dx11.setTerrainValues(0.4f, 0.0f);
    EXPECT_EQ(terrainWeatherValueA, 0.4f);
    EXPECT_EQ(terrainWeatherValueB, 0.0f);
}

}  // namespace
