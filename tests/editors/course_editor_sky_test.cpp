// The course editor's sky under Direct3D 9: the sphere round the camera shows its picture on
// every frame, though the panels' 2D drawing binds textures of its own between the frames; and the
// wait screen finds both its pictures where it asks for them.
// SDL's headers first: the engine's commands declare a lerp of their own.
#include "tests/editors/course_editor_window_fixture.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine3d/core/camera_placement.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "tests/support/data_pictures.h"

namespace {

using editortest::CourseEditorHostWindow;
namespace fs = std::filesystem;
using Colour = std::array<double, 3>;

// The mean of each colour channel over the picture's rectangle.
Colour meanColour(const testsupport::DataPicture& p, int left, int top, int right, int bottom) {
    Colour sum{};
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++n) {
            const std::uint32_t v = p.pixels[static_cast<std::size_t>(y * p.width + x)];
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += (v >> (8 * c)) & 0xFF;
        }
    for (double& s : sum) s /= n > 0 ? n : 1;
    return sum;
}

std::string text(const Colour& c) {
    return std::to_string(static_cast<int>(c[0])) + "," + std::to_string(static_cast<int>(c[1])) + "," +
           std::to_string(static_cast<int>(c[2]));
}

TEST_F(CourseEditorHostWindow, TheSkyShowsItsPictureOnEveryFrameUnderDirect3D9) {
    ASSERT_EQ(renderMode, kRendererDirect3D9);
    const testsupport::DataPicture sky = testsupport::readDataPicture("3D/sky/sky_englishspring.jpg");
    ASSERT_TRUE(sky.decoded) << "the new course's sky picture";
    const Colour picture = meanColour(sky, 0, 0, sky.width, sky.height);

    ASSERT_TRUE(open());  // a new course takes the spring sky
    frames(2);
    currentCameraSetPosition(0.0f, 10.0f, 0.0f);
    currentCameraSetAngles(-30.0f, 0.0f, 0.0f);  // looking up, the ground out of sight
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        frame("course_editor_sky.png");
        const testsupport::DataPicture shot = testsupport::readDataPicture("../tests/course_editor_sky.png");
        ASSERT_TRUE(shot.decoded);
        // The middle of the screen, clear of the button rows, the help panel and the status line.
        const Colour seen = meanColour(shot, 200, 200, 700, 700);
        EXPECT_FALSE(seen[0] > 240 && seen[1] > 240 && seen[2] > 240) << "a white sky: " << text(seen);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[c], picture[c], 30.0) << "seen " << text(seen) << ", the picture " << text(picture);
    }
}

// The wait screen asks for "3d/editor/wp2.bmp" and "3d/editor/wp2.png" from the editor's folder.
TEST_F(CourseEditorHostWindow, TheWaitScreenFindsBothItsPictures) {
    ASSERT_TRUE(open());
    const fs::path here = fs::current_path();
    fs::current_path(editor().editorFolder);
    for (const auto& [name, alpha] : {std::pair{"3d/editor/wp2.bmp", false}, std::pair{"3d/editor/wp2.png", true}}) {
        std::unique_ptr<KGraphic> picture(createKGraphic());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->loadPicture(name, true, alpha, false, 0, 0)) << name;
        EXPECT_GT(picture->getWidth(), 100.0f) << name;
    }
    fs::current_path(here);
    frame("course_editor_wait.png");
}

}  // namespace
