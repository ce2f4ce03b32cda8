// The Direct3D 11 shader class on a real device (skipped without a display): the vertex kinds'
// layouts, the projection and view/world buffers, apply's bindings, every shader file the object
// manager loads compiled entry point by entry point, and a broken file taking the fatal path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "dx11_fixture.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/d3d11/d3d11.h"

namespace {

using K3D::cShaderDX11;

// Checks the vertex kind tables, the two fixed projections and the shader class itself, the class
// against a real device. The device tests share a fixture that turns fatal shader errors into
// exceptions and gathers error boxes in a static list, so a test can assert on either way of
// failing. They create a shader from a file, call its methods and read constant buffers back as
// floats; the last one draws a triangle and reads pixels instead. Hooks and the global device
// pointer that a test swaps are shared state, so the order of swapping and restoring matters.
constexpr UINT kSize = enginetest::kDx11Size;

using enginetest::FatalError;

TEST(ShaderVertexKinds, ElementsAndStridesFollowTheKindTable) {
    // Kinds 8, 9 and 11 have elements but a stride of 0. Kinds 12 and -1 lie outside the table and
    // must give an empty list and 0 instead of reading past it.
    struct Case {
        int kind;
        size_t elements;
        int32_t stride;
    } cases[] = {{0, 3, 32}, {1, 4, 36}, {2, 5, 44}, {3, 2, 20}, {4, 3, 24},  {5, 7, 68},
                 {6, 7, 88}, {7, 4, 40}, {8, 5, 0},  {9, 4, 0},  {10, 6, 68}, {11, 8, 0}, {12, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(K3D::vertexKindElements(c.kind).size(), c.elements);
        EXPECT_EQ(K3D::vertexKindStride(c.kind), c.stride);
    }
    // Kind 1 alone carries its colour as integers; instance data steps once an instance.
    EXPECT_EQ(K3D::vertexKindElements(1)[2].Format, DXGI_FORMAT_R8G8B8A8_UINT);
    // Both formats store the same four bytes; UINT hands the shader 0 to 255, UNORM hands it 0 to
    // 1, so mixing them up would change every colour.
    EXPECT_EQ(K3D::vertexKindElements(2)[2].Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    const auto eight = K3D::vertexKindElements(8);
    EXPECT_STREQ(eight[4].SemanticName, "TEXTUREID");
    EXPECT_EQ(eight[4].InputSlot, 1u);
    // The offset counts from the start of slot 1's own record, not from the vertex in slot 0.
    EXPECT_EQ(eight[4].AlignedByteOffset, 24u);
    EXPECT_EQ(eight[4].InstanceDataStepRate, 1u);
    const auto six = K3D::vertexKindElements(6);
    // The last element starts at byte 72 and the stride is 88, which leaves it 16 bytes.
    EXPECT_EQ(six[6].AlignedByteOffset, 72u);
    EXPECT_EQ(six[6].SemanticIndex, 4u);
}

TEST(ShaderProjections, DefaultAndScreenProjectionsHoldTheirValues) {
    const Mat4 p = K3D::shaderDefaultProjection();
    // This is the tangent of half the vertical angle, about 31 degrees, so m[1][1] comes to
    // roughly 1.67; the width is divided further by the 16:9 aspect.
    const float t = std::tan(0.5407216548919678f);
    EXPECT_FLOAT_EQ(p.m[1][1], 1.0f / t);
    EXPECT_FLOAT_EQ(p.m[0][0], 1.0f / (t * 1.7777778f));
    // Near 0.5 maps to depth 0, far 10000 to depth 1.
    EXPECT_NEAR((0.5f * p.m[2][2] + p.m[3][2]) / 0.5f, 0.0f, 1e-5f);
    // Vectors are rows, so depth is (z * m[2][2] + m[3][2]) / z, with the view depth as the
    // divisor.
    EXPECT_NEAR((10000.0f * p.m[2][2] + p.m[3][2]) / 10000.0f, 1.0f, 1e-4f);
    const Mat4 s = K3D::shaderScreenProjection();
    // 1280 by 720 units span the clip range of -1 to 1, a width of 2 on both axes; z is scaled so
    // that 1000 becomes 1.
    EXPECT_FLOAT_EQ(s.m[0][0] * 1280.0f, 2.0f);
    EXPECT_FLOAT_EQ(s.m[1][1] * 720.0f, 2.0f);
    EXPECT_FLOAT_EQ(s.m[2][2], 0.001f);
    EXPECT_FLOAT_EQ(s.m[3][3], 1.0f);
}

// Owns the shader under test and replaces the error reporters for the length of one test.
class ShaderDX11Test : public enginetest::Dx11DeviceTest {
protected:
    void SetUp() override {
        Dx11DeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested again here before any hook is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        throwShaderFatalErrors();
        oldBox_ = K3D::shaderErrorBox;
        // The hook is a plain function pointer, so the lambda cannot capture; that is why the list
        // it fills is static.
        K3D::shaderErrorBox = [](const char* text, const char* caption) {
            boxes.push_back(std::string(caption) + ": " + text);
        };
        // The static list outlives a test, so entries from an earlier one have to go.
        boxes.clear();
    }

    void TearDown() override {
        // TearDown also runs after a skipped SetUp; oldBox_ is then still null and the hook was
        // never replaced.
        if (oldBox_) K3D::shaderErrorBox = oldBox_;
        // The shader gives up its device objects before the base class takes its own down.
        shader_.reset();
        Dx11DeviceTest::TearDown();
    }

    // The texel at (x, y) of the 32 x 32 back buffer as 0xAABBGGRR.
    uint32_t texelAt(ID3D11Texture2D* texture, UINT x, UINT y) {
        // Rows are read as tightly packed, four bytes a texel: (16, 20) starts at byte (20 * 32 +
        // 16) * 4 = 2624.
        const std::vector<uint8_t> b = textureBytes(texture, 4, (y * kSize + x) * 4);
        uint32_t out = 0;
        std::memcpy(&out, b.data(), 4);
        return out;
    }

    // Gives the sixteen floats a constant buffer should hold for m. A translation by (1, 2, 3),
    // kept in the last row of m, ends up at indices 3, 7 and 11.
    static std::vector<float> transposedFloats(const Mat4& m) {
        Mat4 t;
        mat4Transpose(t, m);
        return std::vector<float>(t.data(), t.data() + 16);
    }

    std::string shaderPath(const char* file) const {
        return std::string(CORVANEL_SOURCE_DIR) + "/data/3D/shaders/dx11/" + file;
    }

    static inline std::vector<std::string> boxes;
    void (*oldBox_)(const char*, const char*) = nullptr;
    std::unique_ptr<cShaderDX11> shader_;
};

// Every file the object manager loads, its vertex kind, and its entry points in index order.
struct ShaderFile {
    const char* file;
    int kind;
    // The first name of each list goes to create and the others are added in order, so a name's
    // position is the index that apply takes.
    std::vector<const char*> vertex, pixel;
};
// Order is part of the data: in generic.fx, for example, PS_Alpha is pixel entry 7.
const ShaderFile kShaderFiles[] = {
    {"generic.fx", 0, {"VS1234", "VertexShadowDepth", "VS_Sky", "RealtimeShadowsVS"},
     {"PS1234", "PixelShadowDepth", "PS_VertexShading", "PS_Sky", "PS_Ambient", "PS_Material", "RealtimeShadowsPS",
      "PS_Alpha"}},
    {"horse.fx", 6, {"VS", "VertexShadow", "VS_Animated", "VS_Simple", "VS_AnimatedNumber"},
     {"PS", "PS_NoTexture", "PS_Texture", "PixelShadow", "PS_White"}},
    {"crowd.fx", 3, {"VS1234", "VertexShadowDepth", "RealtimeShadowsVS"},
     {"PS1234", "PixelShadowDepth", "RealtimeShadowsPS"}},
    {"crowd_instance.fx", 9, {"VS_Basic", "VertexShadowDepth", "RealtimeShadowsVS"},
     {"PS_Basic", "PixelShadowDepth", "RealtimeShadowsPS"}},
    {"crowd_instance_animation.fx", 11, {"VS_Animating", "VertexShadowDepth", "RealtimeShadowsVS"},
     {"PS_Basic", "PixelShadowDepth", "RealtimeShadowsPS"}},
    {"crowd_shadows.fx", 3, {"VS1234"}, {"PS1234"}},
    {"stall_shadows.fx", 0, {"VS1234"}, {"PS1234"}},
    {"shadow_meshes.fx", 7, {"VS1234"}, {"PS1234"}},
    {"water.fx", 0, {"VS", "VS1"}, {"ReflRefr", "PS1"}},
    {"photos.fx", 1, {"VS1234", "VertexShadowDepth"}, {"PS1234", "PixelShadowDepth"}},
    {"tv.fx", 0, {"VS1234", "VertexShadowDepth"}, {"PS1234", "PixelShadowDepth"}},
    {"billboards_instance.fx", 8, {"VS_Basic", "VS_Basic2D"}, {"PS_Basic", "PS_Basic2D"}},
    {"billboards.fx", 3, {"VS1234", "VertexShadowDepth"}, {"PS1234", "PixelShadowDepth"}},
    {"rails.fx", 0, {"VS1234", "RealtimeShadowsVS"}, {"PS1234", "RealtimeShadowsPS"}},
    {"rift_quad.fx", 0, {"VS1234"}, {"PS1234"}},
};

TEST_F(ShaderDX11Test, EveryShaderFileCompilesEveryEntryPoint) {
    for (const ShaderFile& f : kShaderFiles) {
        SCOPED_TRACE(f.file);
        cShaderDX11 s;
        // A file that cannot be created ends the test, since nothing could be added to it; the
        // entries after it use EXPECT so that one run reports every one that fails.
        ASSERT_TRUE(s.create(shaderPath(f.file).c_str(), f.vertex[0], f.pixel[0], f.kind));
        for (size_t i = 1; i < f.vertex.size(); ++i) EXPECT_TRUE(s.addVertexShader(f.vertex[i])) << f.vertex[i];
        for (size_t i = 1; i < f.pixel.size(); ++i) EXPECT_TRUE(s.addPixelShader(f.pixel[i])) << f.pixel[i];
        EXPECT_EQ(s.vertexShaders.size(), f.vertex.size());
        EXPECT_EQ(s.pixelShaders.size(), f.pixel.size());
        EXPECT_EQ(s.vertexStride, K3D::vertexKindStride(f.kind));
        EXPECT_NE(s.inputLayout, nullptr);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ShaderDX11Test, ABrokenFirstEntryTakesTheFatalPathNamingTheShader) {
    std::string broken = testsupport::readFile(shaderPath("generic.fx"));
    // The doubled brace leaves the first main unclosed. If the text were not found, replace would
    // throw out_of_range, so the test cannot pass on an unbroken file.
    broken.replace(broken.find("void main() {"), 13, "void main() {{");
    const std::string path = dir_.prefix() + "generic.fx";
    testsupport::writeFile(path, broken);
    cShaderDX11 s;
    try {
        // The fixture's hook throws, so a plain return from create is the failure here, whatever
        // it answers.
        s.create(path.c_str(), "VS1234", "PS1234", 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("generic.fx"), std::string::npos) << e.what();
    }
    // Our compiler names a missing file in its text, so that takes the fatal path too.
    try {
        cShaderDX11 missing;
        missing.create((dir_.prefix() + "none.fx").c_str(), "VS1234", "PS1234", 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("none.fx"), std::string::npos) << e.what();
    }
    // Without a compiler text (no device to build on) the answer is false.
    K3D::shaderFatalError = [](const char*) { ADD_FAILURE() << "fatal without a text"; };
    // Hides the device through the global pointer. The checks up to the restore are non-fatal, so
    // the pointer is put back even when one of them fails.
    g_d3d11Device = nullptr;
    cShaderDX11 noDevice;
    EXPECT_FALSE(noDevice.create(shaderPath("tv.fx").c_str(), "VS1234", "PS1234", 0));
    g_d3d11Device = device_;
}

TEST_F(ShaderDX11Test, AddedEntriesThatFailShowABoxForPixelsOnly) {
    shader_ = std::make_unique<cShaderDX11>();
    ASSERT_TRUE(shader_->create(shaderPath("tv.fx").c_str(), "VS1234", "PS1234", 0));
    EXPECT_FALSE(shader_->addVertexShader("VS_Missing"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(shader_->addPixelShader("PS_Missing"));
    ASSERT_EQ(boxes.size(), 1u);
    // A reverse search starting at 0 can match only at the very front, which makes this a prefix
    // test for the caption.
    EXPECT_EQ(boxes[0].rfind("Error: ", 0), 0u) << boxes[0];
    // The failed entry took no slot, so the next one added would become index 1.
    EXPECT_EQ(shader_->pixelShaders.size(), 1u);
}

TEST_F(ShaderDX11Test, SetMatricesPutsBothMatricesTransposedInTheObjectBuffer) {
    shader_ = std::make_unique<cShaderDX11>();
    ASSERT_TRUE(shader_->create(shaderPath("tv.fx").c_str(), "VS1234", "PS1234", 0));
    Mat4 a, b;
    // A translation and a rotation differ in both layout and transpose, so swapped halves or an
    // untransposed matrix would show.
    mat4Translation(a, 1, 2, 3);
    mat4RotationY(b, 0.5f);
    shader_->setMatrices(a, b);
    std::vector<float> got = contents(shader_->objectBuffer), want = transposedFloats(a), second = transposedFloats(b);
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(got, want);
    // Both stages read the projection at b0 and the object at b1.
    EXPECT_EQ(shader_->vertexConstantBuffers, (std::vector<ID3D11Buffer*>{shader_->matrixBuffer, shader_->objectBuffer}));
    // The position in each list is the register number, so both lists must have the same order.
    EXPECT_EQ(shader_->pixelConstantBuffers, shader_->vertexConstantBuffers);
}

TEST_F(ShaderDX11Test, SetWorldUsesTheCamerasOverrideAndFallsBackToTheDefaultProjection) {
    shader_ = std::make_unique<cShaderDX11>();
    ASSERT_TRUE(shader_->create(shaderPath("tv.fx").c_str(), "VS1234", "PS1234", 0));
    // The cast gives null if the current camera is of another class, and the test then stops
    // before writing to it.
    auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(currentCameraNumber()));
    ASSERT_NE(camera, nullptr);
    Mat4 world, view, projection;
    mat4Translation(world, 0, 0, 5);
    mat4Translation(view, 4, 0, 0);
    mat4Scaling(projection, 2, 2, 2);
    camera->matrixOverride = 1;
    camera->overrideView = view;
    camera->overrideProjection = projection;
    shader_->setWorld(world);
    EXPECT_EQ(contents(shader_->matrixBuffer), transposedFloats(projection));
    std::vector<float> object = contents(shader_->objectBuffer);
    // The object buffer holds 32 floats: the view in the first sixteen, the world in the rest.
    EXPECT_EQ(std::vector<float>(object.begin(), object.begin() + 16), transposedFloats(view));
    EXPECT_EQ(std::vector<float>(object.begin() + 16, object.end()), transposedFloats(world));

    // With the override off, the view comes from the camera but the projection does not.
    camera->matrixOverride = 0;
    camera->projection = projection;   // the camera's own projection is not used
    shader_->setWorld(world);
    EXPECT_EQ(contents(shader_->matrixBuffer), transposedFloats(K3D::shaderDefaultProjection()));
    object = contents(shader_->objectBuffer);
    EXPECT_EQ(std::vector<float>(object.begin(), object.begin() + 16), transposedFloats(camera->view));
}

// Draws through b0 and b1 in the colour of the extra buffer's first four values.
const char* const kDrawShader = R"GLSL(
#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 { mat4 projection; } cb0;
layout(std140) uniform vs_b1 { mat4 view; mat4 world; } cb1;
in vec3 POSITION;
in vec3 NORMAL;
in vec2 TEXCOORD;
#ifdef ENTRY_VS1234
void main() { gl_Position = vec4(POSITION, 1.0) * cb1.world * cb1.view * cb0.projection; }
#endif
#endif
#ifdef PIXEL_SHADER
layout(std140) uniform ps_b2 { vec4 colour; vec4 more; } extra;
out vec4 fragColour;
#ifdef ENTRY_PS1234
void main() { fragColour = extra.colour; }
#endif
#endif
)GLSL";

TEST_F(ShaderDX11Test, ApplyBindsNothingForAMissingEntryAndEverythingOtherwise) {
    const std::string path = dir_.prefix() + "draw.fx";
    testsupport::writeFile(path, kDrawShader);
    shader_ = std::make_unique<cShaderDX11>();
    ASSERT_TRUE(shader_->create(path.c_str(), "VS1234", "PS1234", 0));
    ASSERT_TRUE(shader_->createExtraConstantBuffer());
    // Leaves pixel index 1 without a shader, which the first redraw below relies on.
    EXPECT_FALSE(shader_->addPixelShader("PS_Missing"));
    const float green[4] = {0, 1, 0, 1};
    shader_->setExtraConstants(0, 0, 0, green);
    shader_->setProjection(mat4Identity());
    Mat4 shift;
    mat4Translation(shift, 0.5f, 0, 0);   // the view moves the triangle right; the world leaves it
    shader_->setMatrices(shift, mat4Identity());

    // A triangle over the left half of clip space, moved to cover x from -0.5 to 0.5.
    const float v[3][8] = {{-1, -1, 0.5f, 0, 0, 1, 0, 0}, {-1, 3, 0.5f, 0, 0, 1, 0, 0}, {0, -1, 0.5f, 0, 0, 1, 0, 0}};
    // Three vertices of eight floats make 96 bytes, 32 a vertex, which is the stride of kind 0.
    ID3D11Buffer* vertices = shader_->createVertexBuffer(sizeof v, false, v);
    const uint32_t order[3] = {0, 1, 2};
    ID3D11Buffer* indices = shader_->createIndexBuffer(false, sizeof order, order);
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(indices, nullptr);

    ID3D11Texture2D* back = nullptr;
    ASSERT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device_->CreateRenderTargetView(back, nullptr, &view), S_OK);
    auto redraw = [&](int pixelIndex, ID3D11Buffer* vb, bool indexed) {
        // Drops whatever the last redraw bound, so a black result proves that apply bound nothing;
        // the target and viewport go too and are set again.
        context_->ClearState();
        context_->OMSetRenderTargets(1, &view, nullptr);
        D3D11_VIEWPORT viewport{0, 0, kSize, kSize, 0, 1};
        context_->RSSetViewports(1, &viewport);
        const float black[4] = {0, 0, 0, 1};
        context_->ClearRenderTargetView(view, black);
        shader_->apply(vb, indices, 0, pixelIndex);
        if (indexed) context_->DrawIndexed(3, 0, 0);
        else context_->Draw(3, 0);
        // The centre of texel (16, 20) is x 0.03, y -0.28 in clip space. At that height the moved
        // triangle spans x from -0.5 to 0.32; unmoved it would end at -0.18 and miss, so green
        // also proves that the view was used.
        return texelAt(back, 16, 20);
    };
    EXPECT_EQ(redraw(1, vertices, false), 0xFF000000u);   // pixel entry 1 did not compile
    EXPECT_EQ(redraw(0, nullptr, false), 0xFF000000u);    // no vertices
    EXPECT_EQ(redraw(0, vertices, false), 0xFF00FF00u);
    // Texel 28 has its centre at x 0.78, past the right edge at 0.32.
    EXPECT_EQ(texelAt(back, 28, 20), 0xFF000000u);        // right of the moved triangle
    shader_->indices32 = 1;                                // 16-bit reads of these indices give 0, 0, 1
    EXPECT_EQ(redraw(0, vertices, true), 0xFF00FF00u);
    // Makes the context drop its references to the view and buffers before the test releases its
    // own.
    context_->ClearState();
    view->Release();
    back->Release();
    vertices->Release();
    indices->Release();
}

}  // namespace
