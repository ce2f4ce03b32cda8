// The shared test scene drawn on the Direct3D 9 renderer: its pixels are checked against what a
// correct frame shows and against the OpenGL renderer's frame of the same scene. The frame is
// kept as graphics_scene_d3d9.png in the test's working folder, beside graphics_scene_gl.png.
#include <gtest/gtest.h>

#include "graphics_d3d9_support.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kSceneFile = "graphics_scene_d3d9.png";

TEST(GraphicsSceneD3D9, TheSceneDrawsAsExpectedAndAsOnOpenGL) {
    SKIP_WITHOUT_DISPLAY();
    KImage frame;
    std::vector<graphicsscene::TextBand> bands;
    graphicstest::drawSceneFrame(kRendererDirect3D9, kSceneFile, frame, bands);
    if (HasFatalFailure()) return;
    ASSERT_EQ(frame.getWidth(), graphicsscene::kSceneWidth);
    ASSERT_EQ(frame.getHeight(), graphicsscene::kSceneHeight);
    std::vector<std::string> failures = graphicsscene::checkProbes(frame, graphicsscene::Scene::probes());
    EXPECT_TRUE(failures.empty()) << failures.size() << " pixels differ:" << graphicstest::joined(failures);
    std::vector<std::string> text = graphicsscene::checkText(frame, bands);
    EXPECT_TRUE(text.empty()) << graphicstest::joined(text);

    // The OpenGL frame of the same scene, drawn here so that the two come from one build.
    testsupport::TempDir folder;
    KImage reference;
    std::vector<graphicsscene::TextBand> referenceBands;
    graphicstest::drawSceneFrame(kRendererOpenGL, folder.file("gl.png").string(), reference, referenceBands);
    if (HasFatalFailure()) return;
    std::vector<std::string> differences = graphicsscene::compareFrames(frame, reference);
    EXPECT_TRUE(differences.empty()) << graphicstest::joined(differences);
}

}  // namespace
