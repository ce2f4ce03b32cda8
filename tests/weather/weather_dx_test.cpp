// The Direct3D 9 weather on a real device: the sky's gradient at day and at evening against the
// sky's own colours, clouds, rain and snow drawn by pass 1 only when the keyframes ask for them,
// a lightning flash rising and falling, and the whole sky again after a device loss and reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine3d/weather/sky_renderer_dx.h"
#include "engine3d/weather/weather_dx.h"
#include "platform/d3d9/d3d9_device.h"
#include "weather_fixture.h"

namespace {


constexpr float kSecond = cSkyEnvironment::kSkySpeed / 86400.0f;

// Each test gets its own renderer on the base fixture's device, with camera 0 placed level again
// by the base SetUp, so camera turns and weather settings do not carry over.
class WeatherDX : public weathertest::Device9Test {
protected:
    void SetUp() override {
        Device9Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked about here. weather_ then stays null, which TearDown's reset accepts.
        if (IsSkipped() || HasFatalFailure()) return;
        weather_ = std::make_unique<cWeatherDX>(kSize, kSize);
        // The data folder is the working folder here, not the test program's.
        weatherShaderPath() = "3D/shaders/sky/HLSL/";
        weatherTexturePath() = "3D/shaders/sky/Textures/";
    }
    void TearDown() override {
        // The renderer goes first, while the device that its objects were made on still exists.
        weather_.reset();
        // run() leaves a frame time in this global; zero keeps it out of the next test.
        k3dCore.elapsed = 0;
        Device9Test::TearDown();
    }

    cSkyEnvironment& sky() { return weather_->renderer->environment; }

    // A clear sky at the hour, set up as the race view does and initialised.
    void start(float hour, float cloudiness = 0.0f) {
        for (int k = 0; k < weather_->keyframeCount(); ++k) weather_->setCloudiness(k, cloudiness);
        // The time is a fraction of the day: hour 12 gives 0.5, hour 20.5 about 0.854.
        weather_->setTimeOfDay(hour / 24.0f);
        weather_->init();
        ASSERT_NE(weather_->renderer->effect, nullptr) << "the sky effect did not load";
        ASSERT_NE(weather_->cloudLayers[0], nullptr);
        ASSERT_NE(weather_->cloudLayers[1], nullptr);
    }

    // Real seconds of weather in frames of a thirtieth.
    void run(float seconds) {
        // Elapsed time is in milliseconds, about 33.3 a frame. The frame count is cut to a whole
        // number: 0.5 seconds gives 15 updates, 20 seconds 600.
        k3dCore.elapsed = 1000.0 / 30.0;
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) weather_->update(5.0f);
    }

    // Both passes share one scene, so precipitation lands over the sky just drawn. Nothing here
    // calls update(), so two draws without a run() between them show the same moment.
    std::vector<uint32_t> draw(bool precipitation) {
        return frame([&] {
            weather_->render(0);
            if (precipitation) weather_->render(1);
        });
    }

    std::unique_ptr<cWeatherDX> weather_;
};

TEST_F(WeatherDX, TheDaySkyRunsFromAPaleHorizonToABlueZenith) {
    start(12.0f);
    weathertest::checkGradient(sky(), "weather_dx9_day.bmp", "weather_dx9_day_zenith.bmp", [&] { return draw(false); });
    // checkGradient turns the camera upwards and then level again, so this index, the first pixel
    // of the bottom row, looks below the horizon.
    const weathertest::rgbPixel horizon = weathertest::split(draw(false)[(kSize - 1) * kSize]);
    EXPECT_GT(horizon.b, horizon.r);
}

TEST_F(WeatherDX, TheEveningSkyHasAWarmHorizon) {
    start(20.5f);
    weathertest::checkGradient(sky(), "weather_dx9_evening.bmp", "weather_dx9_evening_zenith.bmp",
                  [&] { return draw(false); });
    const weathertest::rgbPixel horizon = weathertest::split(draw(false)[(kSize - 1) * kSize]);
    EXPECT_GT(horizon.r, horizon.b + 60);
}

TEST_F(WeatherDX, CloudsBreakUpTheSkyAndDriftWithTheWind) {
    start(12.0f, 0.8f);
    for (int k = 0; k < 8; ++k) {
        weather_->setWindSpeed(k, 40.0f);
        weather_->setWindDirection(k, 90.0f);
    }
    // Negative pitch looks up, as -90 does for the zenith, so the upper half scanned below is sky.
    cameraSetAngles(0, -30, 0, 0);
    const std::vector<uint32_t> before = draw(false);
    weathertest::saveScreenshot(before, "weather_dx9_clouds.bmp");
    // Brightness is the sum of three channels, 0 to 765, so the first pixel replaces both starting
    // values.
    int lightest = 0, darkest = 1000;
    for (int y = 0; y < kSize / 2; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int b = weathertest::brightness(before[static_cast<size_t>(y * kSize + x)]);
            lightest = std::max(lightest, b);
            darkest = std::min(darkest, b);
        }
    EXPECT_GT(lightest - darkest, 40) << "cloud and sky between them";
    run(20.0f);
    EXPECT_GT(weathertest::differingPixels(before, draw(false)), kSize * kSize / 4) << "the clouds moved";
}

TEST_F(WeatherDX, RainAndSnowAreDrawnByTheSecondPassOnlyWhenTheyFall) {
    start(12.0f);
    // Seeded before the first update, so that the drops' random numbers start from the same point
    // in each run of the test.
    sky().seed(3);
    run(0.5f);
    const std::vector<uint32_t> dry = draw(false);
    EXPECT_EQ(weathertest::differingPixels(dry, draw(true)), 0) << "nothing falls from a dry sky";
    for (int k = 0; k < 8; ++k) weather_->setPrecipitation(k, 1.0f);
    run(0.5f);
    // Two frames of the same moment: whatever differs between them was drawn by pass 1.
    const std::vector<uint32_t> sky0 = draw(false), rain = draw(true);
    weathertest::saveScreenshot(rain, "weather_dx9_rain.bmp");
    const int wet = weathertest::differingPixels(sky0, rain);
    EXPECT_GT(wet, kSize * kSize / 20) << "streaks of rain";
    EXPECT_LT(wet, kSize * kSize / 2);
    EXPECT_LT(weathertest::meanBrightness(rain), weathertest::meanBrightness(sky0)) << "greyer streaks";
    // Pass 1 on its own: the streaks over black, no sky.
    const std::vector<uint32_t> alone = frame([&] { weather_->render(1); });
    // frame() clears to black and masks off the top byte, so an untouched pixel is exactly 0 and
    // the rest count as lit.
    const int lit = kSize * kSize - static_cast<int>(std::count(alone.begin(), alone.end(), 0u));
    EXPECT_GT(lit, kSize * kSize / 20);
    EXPECT_LT(lit, kSize * kSize / 2);
    // Snow: whiter flakes over the same sky.
    for (int k = 0; k < 8; ++k) weather_->setRainToSnow(k, 1.0f);
    run(0.5f);
    const std::vector<uint32_t> snow = draw(true);
    weathertest::saveScreenshot(snow, "weather_dx9_snow.bmp");
    EXPECT_GT(weathertest::differingPixels(draw(false), snow), kSize * kSize / 50) << "flakes";
    // sky0 is half a second older than the snow, yet still a fair measure, since the next check
    // wants the bare sky unchanged from it to the pixel.
    EXPECT_GT(weathertest::meanBrightness(snow), weathertest::meanBrightness(sky0)) << "white flakes";
    // Pass 0 alone draws no precipitation; other passes draw nothing.
    EXPECT_EQ(weathertest::differingPixels(sky0, draw(false)), 0);
    const std::vector<uint32_t> nothing = frame([&] { weather_->render(2); });
    EXPECT_EQ(weathertest::meanBrightness(nothing), 0.0);
}

TEST_F(WeatherDX, AStruckFlashBrightensTheSkyAndFades) {
    start(12.0f);
    const double calm = weathertest::meanBrightness(draw(false));
    weather_->strikeLightning(5000, -500, 15000);
    std::vector<double> seen;
    // Each sample is taken before time moves on, so the first shows the moment of the strike and
    // the twelfth about 1.1 seconds later.
    for (int i = 0; i < 12; ++i) {
        seen.push_back(weathertest::meanBrightness(draw(false)));
        if (i == 2) weathertest::saveScreenshot(draw(false), "weather_dx9_lightning.bmp");
        run(0.1f);
    }
    const auto peak = std::max_element(seen.begin(), seen.end());
    EXPECT_GT(*peak, calm + 100) << "a bright flash";
    // Only the samples from the brightest onwards must not rise; equal neighbours pass, and the
    // climb to the peak may take any shape.
    EXPECT_TRUE(std::is_sorted(peak, seen.end(), std::greater<double>())) << "fading";
    run(1.5f);
    EXPECT_NEAR(weathertest::meanBrightness(draw(false)), calm, 0.5) << "gone";
}

TEST_F(WeatherDX, TheSkyIsDrawnAgainAfterTheDeviceIsLostAndReset) {
    start(12.0f, 0.5f);
    for (int k = 0; k < 8; ++k) weather_->setPrecipitation(k, 1.0f);
    sky().seed(5);
    run(0.5f);
    const std::vector<uint32_t> before = draw(true);
    // Without a buffer now, finding it null after the invalidation would prove nothing.
    ASSERT_NE(weather_->renderer->dropVertices, nullptr);
    static_cast<platform::d3d9::DeviceImpl*>(device_)->simulateLoss();
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // Direct3D 9 refuses Reset while default-pool resources are held, so they are released before
    // it and made again after it.
    weather_->invalidateDeviceObjects();
    EXPECT_EQ(weather_->renderer->dropVertices, nullptr) << "the default-pool buffer is given back";
    D3DPRESENT_PARAMETERS pp = parameters();
    ASSERT_EQ(device_->Reset(&pp), D3D_OK) << "nothing of the default pool kept";
    weather_->restoreDeviceObjects();
    // No update ran since the first picture and frame() sets the camera transforms anew, so the
    // two must match exactly, rain included.
    const std::vector<uint32_t> after = draw(true);
    weathertest::saveScreenshot(after, "weather_dx9_after_reset.bmp");
    EXPECT_EQ(weathertest::differingPixels(before, after), 0);
}

}  // namespace
