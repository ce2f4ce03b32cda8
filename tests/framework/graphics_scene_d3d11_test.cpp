// The shared test scene drawn on the Direct3D 11 renderer. This renderer draws only the blended
// blits, stretch blits, lines, rectangles and zoomed batch quads (the opaque blit, the arbitrary
// quad, the quadrilateral, the turned and plain batch quads and the tiled picture draw nothing),
// and it never clears to a clear colour, so the test lays the background itself. Its pixels are
// checked against what a correct frame shows and against the OpenGL frame wherever this renderer
// draws. The zoomed blit is checked by its probes only: this renderer's samplers wrap, so its
// filtered edges take texels of the opposite edge, and a picture drawn by a batch keeps point
// filtering afterwards. The frame is kept as graphics_scene_d3d11.png in the test's working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "framework/core/KMiscTools.h"
#include "graphics_d3d11_support.h"
#include "graphics_d3d9_support.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kSceneFile = "graphics_scene_d3d11.png";

struct Area {
    int x1, y1, x2, y2;
};

// What the scene draws with operations that do nothing on this renderer.
const Area kNotDrawn[] = {
    {16, 16, 80, 80},      // opaque blit
    {704, 16, 768, 80},    // arbitrary quad
    {260, 300, 340, 380},  // quadrilateral
    {288, 400, 352, 464},  // turned batch quad
    {368, 400, 432, 432},  // plain batch quad
    {184, 488, 784, 588},  // tiled picture
};

// The zoomed blit, sampled apart from OpenGL's (see above).
const Area kSampledApart[] = {{256, 16, 384, 144}};

bool drawnHere(const graphicsscene::Probe& probe) {
    for (const Area& a : kNotDrawn)
        if (probe.x >= a.x1 && probe.x < a.x2 && probe.y >= a.y1 && probe.y < a.y2) return false;
    return true;
}

// The reference's pixels over the areas, so that only the pixels compared count.
template <std::size_t N>
void copyAreas(const KImage& from, KImage& to, const Area (&areas)[N]) {
    for (const Area& a : areas)
        for (int y = a.y1; y < a.y2; ++y)
            for (int x = a.x1; x < a.x2; ++x)
                to.getPixels()[y * to.getWidth() + x] = from.getPixels()[y * from.getWidth() + x];
}

void drawD3D11Scene(const std::string& path, KImage& frame, std::vector<graphicsscene::TextBand>& bands) {
    graphicstest::InProgramFolder folder;
    auto window = graphicstest::openRendererWindow(kRendererDirect3D11, graphicsscene::kSceneWidth,
                                                   graphicsscene::kSceneHeight);
    ASSERT_TRUE(window) << "no Direct3D 11 window";
    settleWindow(window.get());
    std::unique_ptr<KGraphic> background(createKGraphic());
    ASSERT_TRUE(background);
    graphicsscene::Scene scene;
    ASSERT_TRUE(scene.setUp());
    for (int i = 0; i < 2; ++i) {
        background->drawRect(0, 0, graphicsscene::kSceneWidth, graphicsscene::kSceneHeight, 0.2f, 0.2f, 0.4f, 1);
        scene.draw(*window);
        if (i == 1) {
            ASSERT_TRUE(graphicstest::readD3D11BackBuffer(*window, frame));
            ASSERT_TRUE(graphicstest::savePng(frame, path));
        }
        window->flipBackBuffer(false);
    }
    bands = scene.textBands();
}

TEST(GraphicsSceneD3D11, TheSceneDrawsAsExpectedAndAsOnOpenGLWhereThisRendererDraws) {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
    const std::string path = (std::filesystem::current_path() / kSceneFile).string();
    KImage frame;
    std::vector<graphicsscene::TextBand> bands;
    drawD3D11Scene(path, frame, bands);
    if (HasFatalFailure()) return;
    ASSERT_EQ(frame.getWidth(), graphicsscene::kSceneWidth);
    ASSERT_EQ(frame.getHeight(), graphicsscene::kSceneHeight);

    std::vector<graphicsscene::Probe> probes = graphicsscene::Scene::probes();
    probes.erase(std::remove_if(probes.begin(), probes.end(), [](const auto& p) { return !drawnHere(p); }),
                 probes.end());
    std::vector<std::string> failures = graphicsscene::checkProbes(frame, probes);
    EXPECT_TRUE(failures.empty()) << failures.size() << " pixels differ:" << graphicstest::joined(failures);
    std::vector<std::string> text = graphicsscene::checkText(frame, bands);
    EXPECT_TRUE(text.empty()) << graphicstest::joined(text);

    testsupport::TempDir scratch;
    KImage reference;
    std::vector<graphicsscene::TextBand> referenceBands;
    graphicstest::drawSceneFrame(kRendererOpenGL, scratch.file("gl.png").string(), reference, referenceBands);
    if (HasFatalFailure()) return;
    copyAreas(reference, frame, kNotDrawn);
    copyAreas(reference, frame, kSampledApart);
    std::vector<std::string> differences = graphicsscene::compareFrames(frame, reference);
    EXPECT_TRUE(differences.empty()) << graphicstest::joined(differences);
}

}  // namespace
