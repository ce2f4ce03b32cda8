// The shared test scene drawn on the OpenGL renderer, read back and compared with the pixels a
// correct frame shows; the frame is kept as graphics_scene_gl.png in the test's working folder
// for the other renderers to compare with.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/KResource.h"
#include "framework/image/KImage.h"
#include "graphics_scene.h"
#include "window_test_support.h"

namespace {

constexpr const char* kSceneFile = "graphics_scene_gl.png";

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(GraphicsSceneGL, TheSceneDrawsAsExpected) {
    SKIP_WITHOUT_DISPLAY();
    auto window = openTestWindow(graphicsscene::kSceneWidth, graphicsscene::kSceneHeight);
    ASSERT_TRUE(window);
    settleWindow(window.get());
    {
        graphicsscene::Scene scene;
        ASSERT_TRUE(scene.setUp());
        // Twice: the second frame must come out as the first (no state left over from a frame).
        for (int frame = 0; frame < 2; ++frame) {
            scene.draw(*window);
            if (frame == 1) {
                ASSERT_TRUE(window->saveBackBuffer(kSceneFile, kImageFormatPng, 0, 0));
            }
            window->flipBackBuffer(false);
        }
        unsigned char* data = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(KResource::loadResource(kSceneFile, data, size));
        std::unique_ptr<unsigned char[]> owned(data);
        KImage frame;
        ASSERT_TRUE(frame.decodeImage(data, size, kImageFormatPng));
        ASSERT_EQ(frame.getWidth(), graphicsscene::kSceneWidth);
        ASSERT_EQ(frame.getHeight(), graphicsscene::kSceneHeight);
        std::vector<std::string> failures = graphicsscene::checkProbes(frame, graphicsscene::Scene::probes());
        EXPECT_TRUE(failures.empty()) << failures.size() << " pixels differ:" << joined(failures);
        std::vector<std::string> text = graphicsscene::checkText(frame, scene.textBands());
        EXPECT_TRUE(text.empty()) << joined(text);
    }
}

}  // namespace
