// The Direct3D 9 effect class on a real device: binding engine values by semantic, annotation and
// name, the values handed over before a draw, releasing bindings, render targets, the vertex
// inputs a mesh is adapted for, and the paths of files that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "device_fixture.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/services/special_effect_dx.h"
#include "test_mesh.h"

namespace enginetest {
namespace {

using K3D::cSpecialEffectDX;
using K3D::EffectValue;

// A pass that reads the given vertex inputs and does nothing with the parameters but keep them.
std::string effectText(const std::string& parameters, const std::string& inputs = "in vec3 POSITION;",
                       const std::string& use = "POSITION") {
    // The parameters run straight into the technique line, so a non-empty text must end with a
    // newline. An input that the shader never reads may be dropped by the GLSL linker, so inputs a
    // test cares about have to appear in the position expression as well as in the declarations.
    return parameters +
           "technique T\n"
           "  pass P0 vertex=VS pixel=PS\n"
           "glsl\n"
           "#ifdef VERTEX_SHADER\n" +
           inputs + "\nvoid main() { gl_Position = d3dPosition(vec4(" + use + ", 1.0)); }\n" +
           "#endif\n"
           "#ifdef PIXEL_SHADER\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
}

// A mesh that notes what it was asked to extend its declaration with and changes nothing, so a
// test can compare the request itself.
class RecordingMesh : public TestMesh {
public:
    void extendDeclaration(objectRecord*, bool normal, bool tangent, bool binormal, bool colour, bool blend,
                           int mode) override {
        ++calls;
        // The order is normal, tangent, binormal, colour, blend; expected arrays in the tests must
        // follow it.
        flags = {normal, tangent, binormal, colour, blend};
        lastMode = mode;
    }
    int calls = 0;
    std::array<bool, 5> flags{};
    // Starts at -1 so that a call with mode 0 can be told from no call at all.
    int lastMode = -1;
};

class SpecialEffectTest : public DeviceTest {
protected:
    void TearDown() override {
        // The effect holds device objects, so it goes before the base class's teardown.
        effect_.reset();
        DeviceTest::TearDown();
    }

    // Loads the text as shaders/test.fx under the test folder.
    bool load(const std::string& text, bool textures = false) {
        std::filesystem::create_directories(dir_.file("shaders"));
        // The stream is a temporary, closed at the end of this statement, so the text is fully on
        // disk before load opens it.
        std::ofstream(dir_.file("shaders/test.fx"), std::ios::binary) << text;
        // A second load in the same test replaces the earlier effect, so no bindings carry over.
        effect_ = std::make_unique<cSpecialEffectDX>();
        return effect_->load((dir_.prefix() + "shaders/test.fx").c_str(), 0, textures);
    }

    std::vector<float> floats(const char* name, UINT count) {
        // Filled with -99, so a value that was never written stands out instead of looking like a
        // valid 0.
        std::vector<float> out(count, -99.0f);
        EXPECT_EQ(effect_->effect->GetFloatArray(name, out.data(), count), D3D_OK);
        return out;
    }
    // The vector returned by floats lives until the whole expression is done, so the pointer is
    // valid while the matrix is built from it.
    Mat4 matrix(const char* name) { return Mat4(floats(name, 16).data()); }

    std::unique_ptr<cSpecialEffectDX> effect_;
};

// Compares element by element with a tolerance, because products and inverses carry rounding
// errors; the row and column are printed for each mismatch.
void expectMatrix(const Mat4& got, const Mat4& want) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-4f) << r << "," << c;
}

TEST_F(SpecialEffectTest, ParametersBindBySemanticAnnotationAndNameWithoutCase) {
    // Each parameter takes a different route: a semantic in capitals, one in mixed case, an Object
    // annotation, a UIDirectional annotation. F's worldit must land in the worldInverse slot. B's
    // semantic leaves the worldViewTranspose slot empty, and G's xfile fills none of the slots
    // checked.
    ASSERT_TRUE(load(effectText("parameter float4x4 A : WORLDVIEWPROJECTION\n"
                                "parameter float4x4 B : WorldViewTranspose\n"
                                "parameter float4x4 C\n"
                                "  annotation string Object \"view\"\n"
                                "parameter float4 D\n"
                                "  annotation string UIDirectional \"light\"\n"
                                "parameter float E : Time\n"
                                "parameter float4x4 F : worldit\n"
                                "parameter string G : xfile = \"x\"\n")));
    struct Case {
        EffectValue value;
        const char* parameter;   // null: nothing bound
    } cases[] = {
        {EffectValue::worldViewProjection, "A"}, {EffectValue::worldViewTranspose, nullptr},
        {EffectValue::view, "C"},                {EffectValue::lightDirection, "D"},
        {EffectValue::time, "E"},                {EffectValue::worldInverse, "F"},
        {EffectValue::world, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        // A row without a parameter name expects a null handle, which is how an unbound slot
        // reads.
        D3DXHANDLE want = c.parameter ? effect_->effect->GetParameterByName(nullptr, c.parameter) : nullptr;
        EXPECT_EQ(effect_->handleOf(c.value), want);
    }
    EXPECT_EQ(effect_->textureParameterCount, 0u);
    EXPECT_EQ(effect_->description.Parameters, 7u);
}

TEST_F(SpecialEffectTest, MapSemanticAnswersWhetherAValueIsBound) {
    ASSERT_TRUE(load(effectText("parameter float4x4 W\n")));
    // W has neither a semantic nor a name the engine knows, so it starts unbound. A null handle
    // makes the call a question about the slot rather than a binding.
    EXPECT_FALSE(effect_->mapSemantic("world", nullptr, 0, false));
    // A real handle fills the slot, and from then on the question with a null handle answers true,
    // in any case of letters.
    EXPECT_TRUE(effect_->mapSemantic("WORLD", effect_->effect->GetParameterByName(nullptr, "W"), 0, false));
    EXPECT_TRUE(effect_->mapSemantic("world", nullptr, 0, false));
    // This name answers true with nothing bound to it.
    EXPECT_TRUE(effect_->mapSemantic("xfile", nullptr, 0, false));
    EXPECT_FALSE(effect_->mapSemantic("nothing", nullptr, 0, false));
    // worldit and WorldInverse fill one slot: a bound slot answers for either name.
    EXPECT_FALSE(effect_->mapSemantic("WorldInverse", nullptr, 0, false));
    // Letting go of a handle nobody holds answers false, and true only for "xfile".
    EXPECT_FALSE(effect_->mapSemantic("world", nullptr, 0, true));
    EXPECT_TRUE(effect_->mapSemantic("xfile", nullptr, 0, true));
}

TEST_F(SpecialEffectTest, UpdateHandsOverMatricesTheirProductsAndTheEyeAndLight) {
    ASSERT_TRUE(load(effectText("parameter float4x4 W : World\n"
                                "parameter float4x4 WVP : WorldViewProjection\n"
                                "parameter float4x4 WT : WorldTranspose\n"
                                "parameter float4x4 VI : ViewInverse\n"
                                "parameter float4 Eye : CameraPosition\n"
                                "parameter float4 Light : UIDirectional\n"
                                "parameter float4 LightAt : pointlight\n"
                                "parameter float T : time\n"
                                "parameter float S : sintime\n")));
    Mat4 w, v, p;
    mat4Translation(w, 3, 4, 0);
    mat4Translation(v, 0, 0, 10);   // the eye at (0, 0, -10)
    mat4PerspectiveFovLH(p, 1.0f, 1.0f, 1.0f, 100.0f);
    // The effect takes its matrices from the device's transforms, so these must be set before
    // updateParameters.
    device_->SetTransform(D3DTS_WORLD, &w);
    device_->SetTransform(D3DTS_VIEW, &v);
    device_->SetTransform(D3DTS_PROJECTION, &p);
    auto oldClock = k3dMilliseconds;
    // A fixed clock of 1500 ms makes time exactly 1.5 seconds, so the sine can be compared too.
    // The hook is global and is put back right after the update.
    k3dMilliseconds = [] { return 1500u; };
    effect_->updateParameters(nullptr);
    k3dMilliseconds = oldClock;

    expectMatrix(matrix("W"), w);
    // Vectors are rows, so the world comes first and the projection last.
    expectMatrix(matrix("WVP"), w * v * p);
    Mat4 wt;
    // The call fills wt as well as passing it on; the transposed hand-over below compares against
    // it again.
    expectMatrix(matrix("WT"), mat4Transpose(wt, w));
    Mat4 vi;
    expectMatrix(matrix("VI"), *mat4Inverse(vi, nullptr, v));
    std::vector<float> eye = floats("Eye", 4);
    // The eye is the translation of the inverse view: a view that moves the scene by +10 along z
    // puts the eye at -10.
    EXPECT_NEAR(eye[2], -10.0f, 1e-4f);
    EXPECT_EQ(eye[3], 1.0f);
    std::vector<float> light = floats("Light", 4);   // (3, 4, 0, 1) over its length
    // The light direction is the world's translation row normalised over all four parts: 9 + 16 +
    // 0 + 1 = 26, so x is 3 / 5.099, about 0.588, and w shrinks to about 0.196 instead of staying
    // 1.
    const float length = std::sqrt(26.0f);
    EXPECT_NEAR(light[0], 3 / length, 1e-5f);
    EXPECT_NEAR(light[1], 4 / length, 1e-5f);
    EXPECT_NEAR(light[3], 1 / length, 1e-5f);
    // The point light gets the origin with w 1 here, even though the world is moved.
    EXPECT_EQ(floats("LightAt", 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(floats("T", 1)[0], 1.5f);
    EXPECT_FLOAT_EQ(floats("S", 1)[0], std::sin(1.5f));

    // Transposed hand-over: the world goes over transposed, its transpose as it stands.
    effect_->transposeMatrices = 1;
    // The real clock is back, so this second update is checked on matrices alone.
    effect_->updateParameters(nullptr);
    expectMatrix(matrix("W"), wt);
    expectMatrix(matrix("WT"), w);
}

TEST_F(SpecialEffectTest, AReleasedBindingStopsBeingWrittenAndKeepsTheGamesValue) {
    ASSERT_TRUE(load(effectText("parameter float4x4 I : worldit\n"
                                "parameter float4x4 W : world\n")));
    // Taken before the release so that the last check can offer the very same handle again.
    D3DXHANDLE inverse = effect_->effect->GetParameterByName(nullptr, "I");
    effect_->releaseParameter("I");
    EXPECT_EQ(effect_->handleOf(EffectValue::worldInverse), nullptr);
    EXPECT_NE(effect_->handleOf(EffectValue::world), nullptr);   // only that slot went
    Mat4 mine;
    // A scaling by 7 cannot be mistaken for the inverse of the translation set below, so an
    // overwrite would show.
    mat4Scaling(mine, 7, 7, 7);
    effect_->setMatrix("I", mine);
    Mat4 w;
    mat4Translation(w, 1, 2, 3);
    device_->SetTransform(D3DTS_WORLD, &w);
    effect_->updateParameters(nullptr);
    expectMatrix(matrix("I"), mine);
    expectMatrix(matrix("W"), w);
    EXPECT_FALSE(effect_->mapSemantic("I", inverse, 0, true));   // already let go
}

TEST_F(SpecialEffectTest, TheBonePaletteIsOffsetTimesFrameTransposedOrIdentityInBindPose) {
    ASSERT_TRUE(load(effectText("parameter float4x4 Bones[2] : bonematrixpalette\n")));
    EXPECT_EQ(effect_->hasBones, 1);
    RecordingMesh mesh;
    mesh.bones.resize(2);
    mesh.boneCount = 2;
    frameRecord frames[2];
    // Both frames are moved, so a palette that skipped them would not match.
    mat4Translation(frames[0].combinedMatrix, 1, 0, 0);
    mat4Translation(frames[1].combinedMatrix, 0, 2, 0);
    mat4Scaling(mesh.bones[0].offsetMatrix, 2, 2, 2);
    mat4Identity(mesh.bones[1].offsetMatrix);
    mesh.boneFrames = {&frames[0], &frames[1]};
    effect_->updateParameters(&mesh);
    std::vector<float> palette = floats("Bones", 32);
    // The offset applies before the frame: a scaling by 2 and then a move by 1 leaves the
    // translation at 1, whereas the opposite order would give 2.
    Mat4 want0 = mesh.bones[0].offsetMatrix * frames[0].combinedMatrix, t;
    expectMatrix(Mat4(palette.data()), mat4Transpose(t, want0));
    // Matrices follow each other in the array, so the second bone starts at float 16.
    expectMatrix(Mat4(palette.data() + 16), mat4Transpose(t, frames[1].combinedMatrix));
    // Frame 1 is still moved by 2, so an identity matrix in this mode means that the frame was
    // ignored.
    mesh.skinMode = 1;
    effect_->updateParameters(&mesh);
    palette = floats("Bones", 32);
    expectMatrix(Mat4(palette.data() + 16), mat4Identity());
}

TEST_F(SpecialEffectTest, AlphaOverrideFollowsTheMeshsAlphaByte) {
    ASSERT_TRUE(load(effectText("parameter float A : alphaoverride = 0.25\n")));
    RecordingMesh mesh;
    // Alpha is the top byte of the value, here 0x80 = 128, which becomes 128 / 255, about 0.502.
    // The cast is needed because the field is signed.
    mesh.alphaValue = static_cast<int32_t>(0x80000000u);
    effect_->updateParameters(&mesh);
    EXPECT_FLOAT_EQ(floats("A", 1)[0], 0.25f);   // flag off: left alone
    mesh.alphaOn = 1;
    effect_->updateParameters(&mesh);
    EXPECT_FLOAT_EQ(floats("A", 1)[0], 128.0f / 255.0f);
}

TEST_F(SpecialEffectTest, RenderTargetsTakeTheTargetSizeAndComeBackAfterAReset) {
    // Scene gives no size, Small gives its own, and Base is an ordinary texture, so the three
    // cover both sources of a target's size and the case that is not a target.
    ASSERT_TRUE(load(effectText("parameter texture Scene : RENDERCOLORTARGET\n"
                                "  annotation string ResourceName \"scene\"\n"
                                "parameter texture Small : RenderColorTarget\n"
                                "  annotation string ResourceName \"small\"\n"
                                "  annotation int width 16\n"
                                "  annotation int height 8\n"
                                "parameter texture Base\n"
                                "  annotation string ResourceName \"base.bmp\"\n")));
    EXPECT_EQ(effect_->textureParameterCount, 3u);
    // One bit for each texture parameter, in order: Scene is bit 0 and Small bit 1, which gives 3;
    // Base leaves bit 2 clear.
    EXPECT_EQ(effect_->renderTargetBits, 3u);
    EXPECT_EQ(effect_->hasRenderTargets, 1);
    EXPECT_EQ(effect_->renderTargetWidth[0], kDeviceSize);
    EXPECT_EQ(effect_->renderTargetHeight[0], kDeviceSize);
    EXPECT_EQ(effect_->renderTargetWidth[1], 16);
    EXPECT_EQ(effect_->renderTargetHeight[1], 8);
    EXPECT_EQ(effect_->textureParameterIndex[2], 2);   // the mesh's texture goes to Base
    EXPECT_EQ(effect_->renderTargetWidth[2], 0);
    IDirect3DBaseTexture9* bound = nullptr;
    effect_->effect->GetTexture("Small", &bound);
    EXPECT_EQ(bound, effect_->renderTargetTexture[1]);
    // GetTexture adds a reference, and one left over would keep the target alive through the lost
    // device.
    bound->Release();

    // Direct3D 9 refuses to reset while render targets in the default pool exist, so they must be
    // gone by the time this returns.
    effect_->onLostDevice();
    EXPECT_EQ(effect_->renderTargetTexture[0], nullptr);
    effect_->onResetDevice();
    // Stops the test here, because the next call goes through this pointer.
    ASSERT_NE(effect_->renderTargetTexture[1], nullptr);
    D3DSURFACE_DESC desc{};
    effect_->renderTargetTexture[1]->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
    // The recreated texture is a new object, so the effect's parameter has to be pointed at it
    // again.
    effect_->effect->GetTexture("Small", &bound);
    EXPECT_EQ(bound, effect_->renderTargetTexture[1]);
    bound->Release();
}

TEST_F(SpecialEffectTest, FileTexturesLoadBesideTheEffectAndMissingOnesAreCounted) {
    std::filesystem::create_directories(dir_.file("shaders"));
    // The file lies beside the effect and the effect names it without a folder, so finding it
    // means that names resolve from the effect's own folder.
    writeBmp(dir_.file("shaders/here.bmp"), 2, 2, [](int, int) { return 0x00FF00u; });
    ASSERT_TRUE(load(effectText("parameter texture A\n"
                                "  annotation string ResourceName \"here.bmp\"\n"
                                "parameter texture B\n"
                                "  annotation string name \"gone.bmp\"\n"
                                "parameter texture C\n"
                                "  annotation string file \"here.bmp\"\n"
                                "  annotation string type \"sphere\"\n"),
                     true));
    // Bits 1 and 2 make 6. C names a file that exists, so its bit comes from the type alone.
    EXPECT_EQ(effect_->missingTextureBits, 6u);   // B is missing, C of an unknown kind
    EXPECT_EQ(effect_->textureParameterCount, 0u);
    IDirect3DBaseTexture9* bound = nullptr;
    effect_->effect->GetTexture("A", &bound);
    EXPECT_NE(bound, nullptr);
    // The check above does not stop the test, so the pointer may still be null here.
    if (bound) bound->Release();
}

TEST_F(SpecialEffectTest, VertexInputsDecideWhatTheMeshIsExtendedWith) {
    // There are no parameters at all: the needs are read from the inputs of the vertex shader.
    ASSERT_TRUE(load(effectText("", "in vec3 POSITION; in vec3 TANGENT; in vec4 COLOR;", "POSITION + TANGENT + COLOR.xyz")));
    EXPECT_EQ(effect_->needsTangents, 1);
    EXPECT_EQ(effect_->needsColours, 1);
    EXPECT_EQ(effect_->needsNormals, 0);
    EXPECT_EQ(effect_->needsBinormals, 0);
    RecordingMesh mesh;
    // Two vertices of four bytes make eight, so the saved copy must stop there although the array
    // holds ten.
    mesh.vertexCount = 2;
    mesh.vertexSize = 4;
    mesh.vertices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9};   // two bytes past the vertices
    EXPECT_TRUE(effect_->setupMesh(&mesh));
    // The object may be null here because the recording mesh never looks at it.
    effect_->adaptMesh(nullptr, &mesh);
    EXPECT_EQ(mesh.calls, 1);
    EXPECT_EQ(mesh.flags, (std::array<bool, 5>{true, true, false, true, false}));   // normals added in mode 0
    EXPECT_EQ(mesh.lastMode, 0);
    EXPECT_EQ(mesh.baseVertices, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    effect_->declarationMode = 1;
    effect_->adaptMesh(nullptr, &mesh);
    EXPECT_EQ(mesh.calls, 1);   // mode 1 leaves declarations alone
}

TEST_F(SpecialEffectTest, BeginMeshBindsTheMeshTexturesAndCountsPasses) {
    // With textures off, the resource name is not loaded from disk; the parameter waits for a
    // texture from the mesh.
    ASSERT_TRUE(load(effectText("parameter texture Base\n  annotation string ResourceName \"b\"\n")));
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    auto image = std::make_unique<cImageDataDX>();
    image->texture = texture;
    RecordingMesh mesh;
    mesh.stages.resize(1);
    mesh.stages[0].texture = image.get();
    mesh.stageCount = 1;
    // The answer is the number of passes, one in this technique; end must close it before the
    // effect is begun again.
    EXPECT_EQ(effect_->beginMesh(&mesh), 1u);
    effect_->end();
    IDirect3DBaseTexture9* bound = nullptr;
    effect_->effect->GetTexture("Base", &bound);
    // The first texture stage of the mesh goes to the first texture parameter.
    EXPECT_EQ(bound, texture);
    if (bound) bound->Release();
    effect_.reset();   // lets go of the texture before the image does
    image.reset();

    // An effect that was never loaded answers 0 passes, so a caller's pass loop does not run and
    // there is nothing to end.
    cSpecialEffectDX none;
    EXPECT_EQ(none.beginMesh(&mesh), 0u);
    EXPECT_EQ(none.beginTextures(0, nullptr), 0u);
}

TEST_F(SpecialEffectTest, AFileThatFailsLeavesItsTextAndTheFolderAsItWas) {
    // The working folder belongs to the whole process; if a failed load left it changed, relative
    // paths used later would resolve elsewhere.
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_FALSE(load("technique T\n  pass P0 vertex=VS pixel=PS\nglsl\nnot glsl at all\n"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_NE(K3D::lastEffectError().find("test.fx"), std::string::npos) << K3D::lastEffectError();
    EXPECT_FALSE(effect_->hasDeviceEffect());

    // Without a valid technique: the box and false.
    EXPECT_FALSE(load("parameter float A\ntechnique Empty\nglsl\n"));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(SpecialEffectTest, TheEffectTableMakesDirect3D9EffectsWhileTheDeviceExists) {
    std::filesystem::create_directories(dir_.file("shaders"));
    std::ofstream(dir_.file("shaders/t.fx")) << effectText("parameter float4x4 W : world\n");
    ASSERT_TRUE(effectLoad((dir_.prefix() + "shaders/t.fx").c_str(), 5, 0));
    // The table hands out a base class; the cast gives null if it made another kind of effect.
    auto* e = dynamic_cast<cSpecialEffectDX*>(effectGet(5));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->hasDeviceEffect());
    effectSetFloat(5, "W", 2.0f);   // the game sets it: the effect lets go of the binding
    EXPECT_EQ(e->handleOf(EffectValue::world), nullptr);
    // The table is not part of the fixture, so the entry has to be deleted while the device still
    // exists.
    effectDelete(5);
}

// Works on text files alone, so it needs no device and no fixture.
TEST(SpecialEffectFiles, ConvertShaderAssemblyDeclaresInputsAndCommentsTargets) {
    testsupport::TempDir dir;
    // The source declares no inputs. The result gets four declarations on the version line, and
    // the line starting with target is commented out, while the mov line passes through unchanged.
    std::ofstream(dir.file("in.vsh")) << "vs.1.1\nmov oPos, v0\ntarget[0] x\n";
    const std::string out = dir.prefix() + "out.vsh";
    ASSERT_TRUE(K3D::convertShaderAssembly((dir.prefix() + "in.vsh").c_str(), out.c_str()));
    EXPECT_EQ(testsupport::readFile(out),
              "vs.1.1 dcl_position v0 dcl_normal v3 dcl_color v6 dcl_texcoord v7\nmov oPos, v0\n//target[0] x\n");
    // The first call wrote the output, and an existing file is not overwritten.
    EXPECT_FALSE(K3D::convertShaderAssembly((dir.prefix() + "in.vsh").c_str(), out.c_str()));   // exists
    EXPECT_FALSE(K3D::convertShaderAssembly((dir.prefix() + "none.vsh").c_str(), (dir.prefix() + "x").c_str()));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Every effect file the game ships compiles on this device with the techniques the engine asks
// for by name, and a broken copy fails the load with the compiler's text.
TEST_F(SpecialEffectTest, ShippedEffectFilesCompileWithTheirTechniques) {
    const std::string folder = std::string(CORVANEL_SOURCE_DIR) + "/data/3d/shaders/";
    // An empty list still checks that the file loads, selects a technique and stays within eight
    // textures.
    struct Case {
        const char* file;
        std::vector<const char*> techniques;
    } cases[] = {
        {"NormalMapping3.fx",
         {"NormalMapping", "VertexLighting", "VertexLightingTransparency", "DiffuseLighting", "DiffuseLighting1",
          "DepthMap", "RenderShadow", "RenderDepth"}},
        {"horse2_new.fx", {"DepthMap", "RenderShadow", "RenderDepth"}},
        {"quad.fx", {}},
        {"quad1.fx", {}},
        {"write_depth.fx", {}},
        {"write_depth_billboards.fx", {"Instancing", "WriteDepth"}},
        {"DepthOfField1.fx", {}},
        {"water.fx", {"ReflectRefract"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        cSpecialEffectDX e;
        // The assertion ends the whole test at the first file that does not load, with the
        // compiler's text in the message.
        ASSERT_TRUE(e.load((folder + c.file).c_str(), 0, false)) << K3D::lastEffectError();
        for (const char* t : c.techniques) EXPECT_NE(e.effect->GetTechniqueByName(t), nullptr) << t;
        EXPECT_NE(e.effect->GetCurrentTechnique(), nullptr);
        EXPECT_LE(e.textureParameterCount, 8u);
    }
    cSpecialEffectDX normalMapped;
    ASSERT_TRUE(normalMapped.load((folder + "NormalMapping3.fx").c_str(), 0, false));
    EXPECT_EQ(normalMapped.needsTangents, 1);
    EXPECT_EQ(normalMapped.needsBinormals, 1);
    EXPECT_NE(normalMapped.effect->GetParameterByName(nullptr, "boneMatrix"), nullptr);
    EXPECT_NE(normalMapped.effect->GetParameterByName(nullptr, "LightPosition"), nullptr);
    EXPECT_NE(normalMapped.effect->GetParameterByName(nullptr, "DiffuseLightDirection"), nullptr);
    cSpecialEffectDX dof;
    ASSERT_TRUE(dof.load((folder + "DepthOfField1.fx").c_str(), 0, false));
    // 0xC sets bits 2 and 3, so the third and fourth texture parameters are the targets.
    EXPECT_EQ(dof.renderTargetBits, 0xCu);   // the blur targets follow the scene and depth stages
    cSpecialEffectDX water;
    ASSERT_TRUE(water.load((folder + "water.fx").c_str(), 0, false));
    EXPECT_NE(water.handleOf(EffectValue::time), nullptr);
    EXPECT_EQ(water.textureParameterCount, 4u);

    std::string broken = testsupport::readFile(folder + "water.fx");
    // Drops the closing bracket of the first main. If the text were missing, replace would throw,
    // so an unbroken copy cannot slip through.
    broken.replace(broken.find("void main()"), 11, "void main(");
    EXPECT_FALSE(load(broken));
    // The fixture saves the copy as test.fx, so that name is expected in the error rather than
    // water.fx.
    EXPECT_NE(K3D::lastEffectError().find("test.fx"), std::string::npos);
}

}  // namespace
}  // namespace enginetest
