// Helpers of the OpenGL picture, batch and shader tests: a window of a known size with a plain
// background, and pixels read back from its back buffer (rows from the top).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/window/KWindow.h"
#include "window_test_support.h"

namespace graphicstest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

#define EXPECT_RGB(actual, er, eg, eb)                                                                        \
    EXPECT_TRUE(graphicstest::near((actual), graphicstest::Rgb{(er), (eg), (eb)}))                           \
        << #actual << " is " << (actual) << ", expected " << graphicstest::Rgb{(er), (eg), (eb)}

// The colour of game pixel (x, y) of the back buffer of a windowed game (no aspect bars).
inline Rgb readPixel(KWindow& window, int x, int y) {
    unsigned char bytes[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, window.getGameHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return Rgb{bytes[0], bytes[1], bytes[2]};
}

constexpr float kGrey = 0.4f;   // 102 of 255
constexpr int kGreyByte = 102;

// The framework log keeps only its first 8 KiB: a test that looks for its own lines is skipped
// when earlier tests of its process filled it (ctest runs each test in a process of its own).
#define GRAPHICS_SKIP_WHEN_LOG_IS_FULL()                                                  \
    do {                                                                         \
        if (KMiscTools::getEarlyLog().size() + 1024 > kEarlyLogSize)             \
            GTEST_SKIP() << "the framework log is full of earlier tests' lines"; \
    } while (false)

// An OpenGL window for picture tests, cleared to grey; skips without a display.
class GLPictureTest : public testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        window_ = openTestWindow(kWidth, kHeight);
        ASSERT_TRUE(window_) << "the OpenGL window could not be made";
        clear(kGrey, kGrey, kGrey);
    }
    void TearDown() override { window_.reset(); }

    void clear(float r, float g, float b) {
        window_->setClearColor(r, g, b, 1);
        window_->setWorldView(0, 0, 0, 1, true);
    }
    Rgb pixel(int x, int y) { return readPixel(*window_, x, y); }
    // The whole back buffer, rows from the top.
    std::vector<Rgb> readFrame() {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(kWidth * kHeight * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<Rgb> frame(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* b = bytes.data() + ((kHeight - 1 - y) * kWidth + x) * 4;
                frame[static_cast<std::size_t>(y * kWidth + x)] = Rgb{b[0], b[1], b[2]};
            }
        return frame;
    }
    static std::unique_ptr<KGraphic> picture() { return std::unique_ptr<KGraphic>(createKGraphic()); }

    std::unique_ptr<KWindow> window_;
};

// A pixel value from its channels (bytes red, green, blue, alpha in memory).
constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

}  // namespace graphicstest
