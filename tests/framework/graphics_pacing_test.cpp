// Frame pacing on the OpenGL and the Direct3D 9 windows: drawn frames flipped under a frame-rate
// cap come at the rate the cap sets, and the frame time the game reads follows it. The Direct3D 11
// window paces by vertical sync alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/KGraphic.h"
#include "graphics_d3d11_support.h"
#include "window_test_support.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The frame time is the mean of the window's last frames, whose lengths vary on a busy machine:
// it must lie within what the same frames' flips can have measured, each flip timed just before
// and just after it (the window's clock counts whole milliseconds).
void expectFrameTimeOfTheFlips(KWindow& window, const std::vector<double>& before, const std::vector<double>& after,
                               const std::string& what) {
    ASSERT_GT(before.size(), static_cast<std::size_t>(kFrameTimeSamples));
    const std::size_t last = before.size() - 1, first = last - kFrameTimeSamples;
    const double shortest = (before[last] - after[first]) / kFrameTimeSamples;
    const double longest = (after[last] - before[first]) / kFrameTimeSamples;
    EXPECT_GE(window.getFrameTime(), shortest - 1.0) << what << ", frames " << first << " to " << last;
    EXPECT_LE(window.getFrameTime(), longest + 1.0) << what << ", frames " << first << " to " << last;
}

// The same frames on every renderer: paced at 25 and 50 a second, then unpaced.
void checkPacing(int renderer) {
    parkPointer();
    std::unique_ptr<KWindow> window(createKWindow(renderer, true));
    ASSERT_TRUE(window && window->createGameWindow(320, 240, -1, true, "Corvanel test window"));
    settleWindow(window.get());
    std::unique_ptr<KGraphic> picture(createKGraphic());
    ASSERT_TRUE(picture);
    constexpr int kFrames = 20;
    auto frame = [&](int i) {
        window->setWorldView(0, 0, 0, 1, true);
        picture->drawRect(static_cast<float>(i), 0, static_cast<float>(i + 50), 50, 1, 1, 1, 1);
        window->flipBackBuffer(false);
    };
    for (int fps : {25, 50}) {
        const double period = 1000.0 / fps;
        window->setMaxFrameRate(fps);
        window->resetFrameTime();
        for (int i = 0; i < 2; ++i) frame(i);   // the pacing starts from a flip
        auto start = std::chrono::steady_clock::now();
        std::vector<double> before, after;
        for (int i = 0; i < kFrames; ++i) {
            before.push_back(millisecondsSince(start));
            frame(i);
            after.push_back(millisecondsSince(start));
        }
        double mean = after.back() / kFrames;
        // A flip held up by a busy machine lets the next come up to one period early (the cap
        // keeps no more debt than that), so the frames take at least one period fewer than they
        // number.
        EXPECT_GE(mean * kFrames, (kFrames - 1) * period - 1.0) << fps << " frames a second on renderer " << renderer;
        EXPECT_LE(mean, period * 1.5 + 3) << fps << " frames a second on renderer " << renderer;
        expectFrameTimeOfTheFlips(*window, before, after,
                                  std::to_string(fps) + " frames a second on renderer " + std::to_string(renderer));
    }
    // Without a cap (and without vertical sync) the same frames come faster than at 25 a second.
    window->setMaxFrameRate(-1);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame(i);
    EXPECT_LT(millisecondsSince(start) / kFrames, 1000.0 / 25);
}

TEST(GraphicsPacingGL, FlipsHoldTheRateOfTheCap) {
    SKIP_WITHOUT_DISPLAY();
    checkPacing(kRendererOpenGL);
}

// On Direct3D 9 the change from a cap to none also resets the device (immediate presentation).
TEST(GraphicsPacingD3D9, FlipsHoldTheRateOfTheCap) {
    SKIP_WITHOUT_DISPLAY();
    checkPacing(kRendererDirect3D9);
}

// On Direct3D 11 a cap holds no flip back (with vertical sync off here), and the frame time
// follows the frames as they come.
TEST(GraphicsPacingD3D11, OnlyVerticalSyncPaces) {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
    graphicstest::InProgramFolder folder;
    g_d3d11VSyncOff = true;
    parkPointer();
    std::unique_ptr<KWindow> window(createKWindow(kRendererDirect3D11, true));
    ASSERT_TRUE(window && window->createGameWindow(320, 240, -1, true, "Corvanel test window"));
    settleWindow(window.get());
    std::unique_ptr<KGraphic> picture(createKGraphic());
    ASSERT_TRUE(picture);
    constexpr int kFrames = 20;
    window->setMaxFrameRate(10);
    window->resetFrameTime();
    auto frame = [&](int i) {
        picture->drawRect(static_cast<float>(i), 0, static_cast<float>(i + 50), 50, 1, 1, 1, 1);
        window->flipBackBuffer(false);
    };
    for (int i = 0; i < 2; ++i) frame(i);
    auto start = std::chrono::steady_clock::now();
    // Each flip measures its frame somewhere between the times taken just before and just after it.
    std::vector<double> before, after;
    for (int i = 0; i < kFrames; ++i) {
        before.push_back(millisecondsSince(start));
        frame(i);
        after.push_back(millisecondsSince(start));
    }
    // A cap that paced would hold every frame to a tenth of a second; a busy machine stalls a few.
    std::vector<double> lengths;
    for (std::size_t i = 1; i < after.size(); ++i) lengths.push_back(after[i] - after[i - 1]);
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    EXPECT_LT(lengths[lengths.size() / 2], 1000.0 / 10 / 2) << "the cap of 10 a second does not pace";
    static_assert(kFrames > kFrameTimeSamples);
    expectFrameTimeOfTheFlips(*window, before, after, "Direct3D 11 under a cap of 10");
    g_d3d11VSyncOff = false;
}

}  // namespace
