// The Direct3D 11 weather on a real device: the sky's gradient at day and at evening, rain and
// snow only when they fall, flashes from the keyframes' lightning over seeded runs, and the fatal
// end of a missing sky shader.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine3d/services/shader_dx11.h"
#include "engine3d/weather/sky_renderer_dx11.h"
#include "engine3d/weather/weather_dx11.h"
#include "tests/support/temp_dir.h"
#include "weather_fixture.h"

namespace {

namespace fs = std::filesystem;

// One real second in the sky's days, as the Direct3D 11 renderer passes it.
constexpr float kSecond = 5.0f / 86400.0f;

class WeatherDX11 : public weathertest::Device11Test {
protected:
    void SetUp() override {
        Device11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        weather_ = std::make_unique<cWeatherDX11>(kSize, kSize);
    }
    void TearDown() override {
        weather_.reset();
        Device11Test::TearDown();
    }

    cSkyEnvironment& sky() { return *cWeatherDX11::environment(); }

    void start(float hour) {
        for (int k = 0; k < weather_->keyframeCount(); ++k) weather_->setCloudiness(k, 0.0f);
        weather_->setTimeOfDay(hour / 24.0f);
        weather_->setMaxCloudDistance(300);
        weather_->init();
        ASSERT_NE(cWeatherDX11::renderer()->skyShader, nullptr);
        ASSERT_NE(cWeatherDX11::renderer()->cloudImages[0], nullptr) << "the cloud layers";
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) weather_->update(kSecond / 30.0f);
    }

    std::vector<uint32_t> draw() {
        return frame([&] { weather_->render(0); });
    }

    weathertest::ThrowingFatalError fatal_;
    std::unique_ptr<cWeatherDX11> weather_;
};

TEST_F(WeatherDX11, TheDaySkyRunsFromAPaleHorizonToABlueZenith) {
    start(12.0f);
    weathertest::checkGradient(sky(), "weather_dx11_day.bmp", "weather_dx11_day_zenith.bmp", [&] { return draw(); });
    const weathertest::rgbPixel horizon = weathertest::split(draw()[(kSize - 1) * kSize]);
    EXPECT_GT(horizon.b, horizon.r);
}

TEST_F(WeatherDX11, TheEveningSkyHasAWarmHorizon) {
    start(20.5f);
    weathertest::checkGradient(sky(), "weather_dx11_evening.bmp", "weather_dx11_evening_zenith.bmp",
                               [&] { return draw(); });
    const weathertest::rgbPixel horizon = weathertest::split(draw()[(kSize - 1) * kSize]);
    EXPECT_GT(horizon.r, horizon.b + 60);
}

TEST_F(WeatherDX11, CloudsCoverPartOfTheSky) {
    start(12.0f);
    for (int k = 0; k < 8; ++k) weather_->setCloudiness(k, 0.6f);  // 0.81 once the Direct3D 11 weather scales it
    cameraSetAngles(0, -30, 0, 0);
    const std::vector<uint32_t> clouds = draw();
    weathertest::saveScreenshot(clouds, "weather_dx11_clouds.bmp");
    int lightest = 0, darkest = 1000;
    for (int i = 0; i < kSize * kSize / 2; ++i) {
        lightest = std::max(lightest, weathertest::brightness(clouds[static_cast<size_t>(i)]));
        darkest = std::min(darkest, weathertest::brightness(clouds[static_cast<size_t>(i)]));
    }
    EXPECT_GT(lightest - darkest, 40);
}

// Under Direct3D 11 the weather draws the sky and clouds only: the scene's rain emitter draws the
// rain (once, and among the scene's objects), so keyframe precipitation changes nothing here.
TEST_F(WeatherDX11, PrecipitationIsLeftToTheScenesParticles) {
    start(12.0f);
    sky().seed(3);
    run(0.5f);
    const std::vector<uint32_t> dry = draw();
    for (int k = 0; k < 8; ++k) weather_->setPrecipitation(k, 1.0f);
    run(0.5f);
    const std::vector<uint32_t> rain = draw();
    weathertest::saveScreenshot(rain, "weather_dx11_rain.bmp");
    EXPECT_EQ(weathertest::differingPixels(dry, rain), 0);
    for (int k = 0; k < 8; ++k) weather_->setRainToSnow(k, 1.0f);
    run(0.5f);
    EXPECT_EQ(weathertest::differingPixels(dry, draw()), 0);
    // The pass is not consulted.
    EXPECT_EQ(weathertest::differingPixels(dry, frame([&] { weather_->render(1); })), 0);
}

TEST_F(WeatherDX11, FlashesFromTheKeyframesLightningRiseAndFallOverSeededRuns) {
    start(12.0f);
    const double calm = weathertest::meanBrightness(draw());
    weather_->strikeLightning(0, -500, 15000);
    EXPECT_TRUE(sky().strikes.empty()) << "strikes come from the keyframes here";
    for (int k = 0; k < 8; ++k) weather_->setLightning(k, 1.0f);
    for (uint32_t seed : {7u, 8u}) {
        sky().seed(seed);
        sky().strikes.clear();
        std::vector<double> seen;
        for (int i = 0; i < 60; ++i) {
            weather_->update(kSecond / 10.0f);
            seen.push_back(weathertest::meanBrightness(draw()));
        }
        const auto peak = std::max_element(seen.begin(), seen.end());
        EXPECT_GT(*peak, calm + 60) << "seed " << seed;
        // After a peak the sky falls back towards its calm brightness unless another strike comes.
        int falls = 0;
        for (size_t i = 1; i < seen.size(); ++i) falls += seen[i] < seen[i - 1] - 1;
        EXPECT_GT(falls, 2) << "seed " << seed;
    }
    for (int k = 0; k < 8; ++k) weather_->setLightning(k, 0.0f);
    run(2.0f);
    weathertest::saveScreenshot(draw(), "weather_dx11_after_lightning.bmp");
    EXPECT_NEAR(weathertest::meanBrightness(draw()), calm, 0.5);
}

TEST_F(WeatherDX11, AMissingSkyShaderEndsTheProgramNamingIt) {
    testsupport::TempDir empty;
    fs::current_path(empty.path());
    try {
        weather_->init();
        ADD_FAILURE() << "no fatal error";
    } catch (const weathertest::FatalError& e) {
        EXPECT_STREQ(e.what(), "Failed to load sky shader");
    }
}

}  // namespace
