// OpenGL pixel shaders: fragment programs read from files, made current through the window and
// fed with constants.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "framework/graphics/KPixelShaderGL.h"
#include "framework/window/KWindowGL.h"
#include "graphics_gl_support.h"
#include "tests/support/temp_dir.h"

namespace {

using graphicstest::GLPictureTest;
using graphicstest::kGreyByte;

// Every pixel takes the colour of program constant 0.
constexpr const char* kConstantProgram = "!!ARBfp1.0\nMOV result.color, program.local[0];\nEND\n";

std::string writeFile(const testsupport::TempDir& dir, const char* name, const std::string& text) {
    std::string path = dir.path().string() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the caller hands the path to load(). Binary mode keeps the line ends
    // as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST_F(GLPictureTest, ShaderFilesThatAreMissingOrEmptyDoNotLoad) {
    testsupport::TempDir dir;
    std::unique_ptr<KPixelShader> shader(createKPixelShader());
    ASSERT_TRUE(shader);
    EXPECT_FALSE(shader->load((dir.path().string() + "/none.fp").c_str()));
    EXPECT_FALSE(shader->load(writeFile(dir, "empty.fp", "").c_str()));
    // Both failed loads leave the same object at -1, the value that stands for no program.
    EXPECT_EQ(static_cast<KPixelShaderGL*>(shader.get())->getProgram(), -1);
}

TEST_F(GLPictureTest, ACurrentShaderColoursTheDrawingWithItsConstants) {
    ASSERT_TRUE(static_cast<KWindowGL*>(window_.get())->hasPixelShaders());
    testsupport::TempDir dir;
    std::unique_ptr<KPixelShader> shader(createKPixelShader());
    std::unique_ptr<KPixelShader> empty(createKPixelShader());
    ASSERT_TRUE(shader->load(writeFile(dir, "constant.fp", kConstantProgram).c_str()));
    EXPECT_NE(static_cast<KPixelShaderGL*>(shader.get())->getProgram(), -1);
    auto p = picture();
    const float magenta[4] = {1, 0, 1, 1};
    window_->setPixelShader(shader.get());
    // Index 0 is the program.local[0] that the fragment program copies to every pixel.
    window_->setPixelShaderConstant(0, magenta);
    // The rectangle is drawn in green, so magenta at its middle can come only from the constant.
    // Each later draw takes the next 20 pixels to the right, so no check can pass on an earlier
    // draw's pixels.
    p->drawRect(0, 0, 20, 20, 0, 1, 0, 1);
    EXPECT_RGB(pixel(10, 10), 255, 0, 255);
    // An empty shader changes nothing: the loaded one stays bound.
    window_->setPixelShader(empty.get());
    p->drawRect(20, 0, 40, 20, 0, 1, 0, 1);
    EXPECT_RGB(pixel(30, 10), 255, 0, 255);
    // None: fixed-function drawing again.
    window_->setPixelShader(nullptr);
    p->drawRect(40, 0, 60, 20, 0, 1, 0, 1);
    EXPECT_RGB(pixel(50, 10), 0, 255, 0);
    // No shader is current by now, so the program is freed while out of use.
    shader->free();
    EXPECT_EQ(static_cast<KPixelShaderGL*>(shader.get())->getProgram(), -1);
    // The last rectangle ends at x = 60, so x = 70 still shows the grey that SetUp cleared to, 0.4
    // * 255 = 102.
    EXPECT_RGB(pixel(70, 10), kGreyByte, kGreyByte, kGreyByte);
}

}  // namespace
