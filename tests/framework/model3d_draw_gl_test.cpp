// A model loaded from a Wavefront text drawn for real on the OpenGL renderer: the cube covers the
// middle of the window in its material's colour and leaves the corners alone.
#include <string>

#include <gtest/gtest.h>

#include "framework/core/KMathTools.h"
#include "framework/model3d/KModel.h"
#include "graphics_gl_support.h"
#include "model3d_test_support.h"
#include "support/temp_dir.h"

namespace {

// The shared cube with one red material, faces wound counter-clockwise from outside.
std::string redCube() {
    std::string s = "mtllib cube.mtl\nusemtl red\n";
    for (const KVector3& v : model3dtest::cubeVertices())
        s += "v " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + "\n";
    for (const auto& t : model3dtest::cubeTriangles())
        s += "f " + std::to_string(t[2] + 1) + " " + std::to_string(t[1] + 1) + " " + std::to_string(t[0] + 1) + "\n";
    return s;
}

// The other model tests install do-nothing factories for the whole program: this one draws with
// the renderer's own pictures and batches.
class Model3dDrawGL : public graphicstest::GLPictureTest {
protected:
    void SetUp() override {
        KModel::setFactories(nullptr, nullptr);
        GLPictureTest::SetUp();
    }
    void TearDown() override {
        GLPictureTest::TearDown();
        KModel::setFactories(model3dtest::noPicture, model3dtest::noBatch);
    }
};

TEST_F(Model3dDrawGL, CubeDrawsInItsMaterialColour) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("cube.obj"), redCube());
    testsupport::writeFile(dir.file("cube.mtl"), "newmtl red\nKd 1 0 0\n");
    KModel model;
    ASSERT_TRUE(model.loadModel(dir.file("cube.obj").string().c_str()));
    window_->begin3DMode(true, true, 0);
    window_->setMatrix(0, KMatrix::orthographic(4.0f, 3.0f, -10.0f, 10.0f));
    window_->setMatrix(1, KMatrix::identity());
    window_->setMatrix(2, KMatrix::rotationY(0.5f));
    window_->setAmbientLight(0, 0, 0, 1);
    KLightRecord light;   // white, shining from the viewer's side
    light.type = 1;
    light.r = light.g = light.b = light.a = 1;
    light.dz = -1;
    window_->setLight(0, &light);
    model.draw(window_.get(), 0.0f);
    window_->end3DMode();

    const graphicstest::Rgb middle = pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 120) << middle;
    EXPECT_LT(middle.g, 40) << middle;
    EXPECT_LT(middle.b, 40) << middle;
    EXPECT_RGB(pixel(2, 2), graphicstest::kGreyByte, graphicstest::kGreyByte, graphicstest::kGreyByte);
    EXPECT_RGB(pixel(kWidth - 3, kHeight - 3), graphicstest::kGreyByte, graphicstest::kGreyByte,
               graphicstest::kGreyByte);
}

}  // namespace
