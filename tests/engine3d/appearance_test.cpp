// Appearance and render-state commands and the per-mesh appearance operations beneath them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;
using enginetest::CopyingMesh;

// Calls the appearance commands on a cube and checks what they leave at two levels: the object
// record, which holds the sorting and the per-instance overrides, and the mesh, which holds the
// switches, the material and the texture stages. The object and limb commands take numbers, while
// the mesh functions work directly on the mesh they are given. SetUp keeps o and m for object 1,
// so the tests read fields without going through getters. A second fixture further down replaces
// the image loading hook with a recorder to follow the search for texture files.
class Appearance : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeCube(1, 1));
        o = objectGet(1);
        // Borrowed from the record, so it is good only as long as object 1 keeps this mesh.
        m = o->meshes[0];
    }
    objectRecord* o = nullptr;
    K3D::cMesh* m = nullptr;
};

TEST_F(Appearance, TransparencyModes) {
    struct Case {
        int mode;
        int transparent, reference, sorted, mode7;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 1, 0}, {3, 1, 0, 1, 0},  {4, 1, 207, 0, 0},
                 {5, 1, 0, 1, 0}, {6, 1, 207, 1, 0}, {7, 0, 0, 0, 1}, {12, 1, 0, 0, 0}};
    // The cases run on the same object, so each one also has to clear what the one before it set:
    // mode 7 follows mode 6 and must take back the blending, the reference 207 and the sorting.
    // Mode 12 ends up like mode 1.
    for (const Case& c : cases) {
        objectSetTransparency(1, c.mode);
        EXPECT_EQ(m->transparency, c.transparent) << c.mode;
        EXPECT_EQ(m->alphaReference, c.reference) << c.mode;
        EXPECT_EQ(o->transparencySorted, c.sorted) << c.mode;
        EXPECT_EQ(o->transparencyMode7, c.mode7) << c.mode;
        // The pass the object is drawn in follows the sorted flag.
        EXPECT_EQ(o->sortedPass, c.sorted) << c.mode;
    }
}

TEST_F(Appearance, RenderFlagsZeroMakeWireframeOpaqueUnculled) {
    // Starts from a sorted, blended object so that the zeros below have something to clear.
    objectSetTransparency(1, 2);
    // The first flag works in reverse: 0 turns wireframe on and 1 turns it off.
    objectSetRenderFlags(1, 0, 0, 0);
    EXPECT_EQ(m->wireframe, 1);
    EXPECT_EQ(m->transparency, 0);
    EXPECT_EQ(m->culling, 0);
    EXPECT_EQ(o->transparencySorted, 0);
    objectSetRenderFlagsAll(1, 1, 7, 1, 3, 0, 0, 0);
    EXPECT_EQ(m->wireframe, 0);
    EXPECT_EQ(m->transparency, 0);  // 7 is not blending here
    EXPECT_EQ(m->culling, 1);
    // The filter argument 3 arrives as 4 in the stage.
    EXPECT_EQ(m->stages[0].magFilter, 4);
    EXPECT_EQ(m->lighting, 0);
    EXPECT_EQ(m->fog, 0);
    EXPECT_EQ(m->ambientOn, 0);
    EXPECT_EQ(o->transparencyMode7, 1);
}

TEST_F(Appearance, CullModesAndSwitches) {
    objectSetCull(1, 2);
    EXPECT_EQ(m->cullMode, 2);
    // Only the low part of the mode is kept: 0x103 is 256 + 3 and leaves 3.
    objectSetCull(1, 0x103);
    EXPECT_EQ(m->cullMode, 3);
    // Zero switches culling off and leaves the mode as it was, so the 3 is still there afterwards.
    objectSetCull(1, 0);
    EXPECT_EQ(m->culling, 0);
    EXPECT_EQ(m->cullMode, 3);
    meshSetCull(m, 0);
    EXPECT_EQ(m->cullMode, 3);
    objectDisableZRead(1);
    objectDisableZWrite(1);
    EXPECT_EQ(m->zTest, 0);
    EXPECT_EQ(m->zWrite, 0);
    // The slope bias comes first, then the constant one.
    objectSetDepthBias(1, 1.5f, 0.25f);
    EXPECT_EQ(m->depthBiasOn, 1);
    EXPECT_EQ(m->slopeBias, 1.5f);
    EXPECT_EQ(m->depthBias, 0.25f);
    objectClearDepthBias(1);
    EXPECT_EQ(m->depthBiasOn, 0);
    EXPECT_EQ(m->slopeBias, 0.0f);
}

TEST_F(Appearance, AlphaOverride) {
    objectSetAlpha(1, 50);
    EXPECT_EQ(m->alphaOn, 1);
    // 50 percent of 255 is 127.5, cut down to 127 and held in the top byte, where ARGB has its
    // alpha.
    EXPECT_EQ(static_cast<uint32_t>(m->alphaValue), 127u << 24);
    // Full alpha drops the override, but transparency remains on.
    objectSetAlpha(1, 100);
    EXPECT_EQ(m->alphaOn, 0);
    EXPECT_EQ(m->transparency, 1);
    // On a multi-material mesh the material is copied into every sub-material.
    m->subMaterials.resize(2);
    meshSetDiffuse(m, 0xFF00FF00);  // not multi-material: the mesh's own
    // The green was written to the mesh's own material, so it can reach the sub-materials only
    // through the copy made here.
    meshSetAlpha(m, 50);
    EXPECT_EQ(m->subMaterials[1].diffuse, (Colour4{0, 1, 0, 1}));
}

TEST_F(Appearance, ColourConversionAndMultiMaterialSetters) {
    // The top byte is alpha: 0x80 is 128, so 128 / 255, and it moves to the last place in Colour4.
    EXPECT_EQ(argbToColour(0x80FF0000), (Colour4{1, 0, 0, 128 / 255.0f}));
    m->multiMaterial = 1;
    m->subMaterials.resize(3);
    objectSetSpecular(1, 0xFF0000FF);
    objectSetSpecularPower(1, 7);
    for (const meshMaterial& s : m->subMaterials) {
        EXPECT_EQ(s.specular, (Colour4{0, 0, 1, 1}));
        EXPECT_EQ(s.power, 7.0f);
    }
    // With multiMaterial set, the setters write to the sub-materials and leave the mesh's own
    // colour alone.
    EXPECT_EQ(m->specular, Colour4{});
    EXPECT_EQ(m->materialSet, 1);
}

TEST_F(Appearance, ColourRemovesTexturesAndBrightnessGreysTheMaterial) {
    objectColour(1, 0xFF336699);
    EXPECT_EQ(m->materialSet, 1);
    EXPECT_EQ(m->stages[0].image, 0);
    EXPECT_EQ(m->stages[0].colourOp, 2);
    EXPECT_EQ(m->diffuse, argbToColour(0xFF336699));
    EXPECT_EQ(m->power, 10.0f);
    objectSetBrightness(1, 50);
    // Brightness replaces the colour instead of scaling it: 50 percent gives 0.5 in all three
    // channels, with nothing left of 0x336699.
    EXPECT_EQ(m->diffuse, (Colour4{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m->ambient, (Colour4{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(Appearance, VertexColouredMeshesTakeBrightnessInTheirVertices) {
    ASSERT_TRUE(objectMakeBoxHalfExtents(2, 1, 1, 1));
    K3D::cMesh* box = objectGet(2)->meshes[0];
    objectSetBrightness(2, 100);
    vertexLayout l;
    fvfDecode(box->fvf, &l);
    uint32_t c;
    // The vertices are raw bytes while the layout counts in floats, hence the factor 4. memcpy
    // reads the colour without needing alignment.
    std::memcpy(&c, box->vertices.data() + 5 * box->vertexSize + 4 * l.diffuse, 4);
    EXPECT_EQ(c, 0xFFFFFFFFu);
    EXPECT_EQ(box->verticesChanged, 1);
}

TEST_F(Appearance, SecondStageCommands) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int op, coordinates;
    } cases[] = {{"light map", [] { objectSetLightMap(1, 5); }, 4, 3},
                 {"detail map", [] { objectSetDetailMap(1, 5); }, 6, 1},
                 {"add map", [] { objectSetAddMap(1, 5); }, 7, 3},
                 {"second texture", [] { limbSetSecondTexture(1, 0, 5); }, 4, 1},
                 {"stage ex", [] { objectSetTextureStageEx(1, 1, 5, 2, 9); }, 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the second stage again, so that each command has to create it and can't pass on
        // what the previous case left there.
        m->stages.resize(1);
        c.call();
        ASSERT_EQ(m->stages.size(), 2u);
        EXPECT_EQ(m->stages[1].image, 5);
        EXPECT_EQ(m->stages[1].colourOp, c.op);
        EXPECT_EQ(m->stages[1].texCoordIndex, c.coordinates);
        EXPECT_EQ(m->stages[1].colourArg1, 2);
    }
}

TEST_F(Appearance, MipmapBiasByLimb) {
    limbSetMipmapBias(1, 1, 2.0f);  // the mesh count: nothing
    EXPECT_EQ(m->mipBias, 0.0f);
    limbSetMipmapBias(1, 0, 2.0f);
    EXPECT_EQ(m->mipBias, 2.0f);
    objectSetMipmapBias(1, -1.0f);
    EXPECT_EQ(m->mipBias, -1.0f);
}

TEST_F(Appearance, SmoothingClampsItsPercentage) {
    // A copy, not a reference, so it keeps the old vertices while the command changes the mesh.
    auto before = m->vertices;
    objectSetSmoothing(1, -5);  // as 0: the cube's corners stay sharp
    EXPECT_EQ(m->vertices, before);
    objectSetSmoothing(1, 250);  // as 100: every corner averaged
    EXPECT_NE(m->vertices, before);
    // baseVertices has to follow every lasting change to the vertices, so the two are equal again
    // after the command.
    EXPECT_EQ(m->baseVertices, m->vertices);
}

TEST_F(Appearance, TexCoordScalingTouchesOnlyFormatsWithTheSet) {
    objectScaleTexCoords(1, 0, 2, 3);
    vertexLayout l;
    fvfDecode(m->fvf, &l);
    // Here the layout's offsets are used as they are, because v already steps in floats.
    const float* v = reinterpret_cast<const float*>(m->vertices.data() + 2 * m->vertexSize);
    EXPECT_EQ(v[l.tex[0][0]], 2.0f);  // front face corner 2 has (1, 1)
    EXPECT_EQ(v[l.tex[0][1]], 3.0f);
    auto scaled = m->vertices;
    objectScaleTexCoords(1, 1, 5, 5);  // the format has one set
    EXPECT_EQ(m->vertices, scaled);
    EXPECT_EQ(m->baseVertices, m->vertices);
}

TEST_F(Appearance, InstancesChangeOnlyUnderTheirOwnCommands) {
    // The instance draws on object 1, so the checks on m show whether a command given to number 2
    // leaks through to the shared mesh.
    ASSERT_TRUE(objectInstance(2, 1));
    objectRecord* inst = objectGet(2);
    auto before = m->wireframe;
    const std::vector<std::function<void()>> ignored = {
        [] { objectSetWireframe(2, 1); }, [] { objectSetCull(2, 0); }, [] { objectTexture(2, 3); },
        [] { objectSetTag(2, 33); },      [] { objectColour(2, 0); },  [] { objectSetBrightness(2, 10); }};
    for (const auto& call : ignored) call();
    EXPECT_EQ(m->wireframe, before);
    EXPECT_EQ(m->culling, 1);
    EXPECT_EQ(inst->tag, 0);
    // The alpha goes into the instance's own field and the mesh stays without an override.
    objectSetAlpha(2, 50);
    EXPECT_EQ(static_cast<uint32_t>(inst->instanceAlpha), 127u << 24);
    EXPECT_EQ(m->alphaOn, 0);
    objectSetDiffuse(2, 0x11223344);
    // For an instance the diffuse colour is kept as four raw bytes of user data.
    ASSERT_EQ(inst->userDataSize, 4);
    uint32_t stored;
    std::memcpy(&stored, inst->userData.data(), 4);
    EXPECT_EQ(stored, 0x11223344u);
    objectSetDrawLast(2);
    EXPECT_EQ(inst->sortedPass, 1);
    // Draw-last is taken back first, so that the pass read next is due to the camera lock.
    objectClearDrawLast(2);
    objectLockToCamera(2);
    EXPECT_EQ(inst->sortedPass, 1);
    objectUnlockFromCamera(2);
    EXPECT_EQ(inst->sortedPass, 0);
    objectSetTransparency(2, 5);
    EXPECT_EQ(inst->transparencySorted, 1);
}

TEST_F(Appearance, CopyAppearanceCarriesSwitchesAndMaterial) {
    CopyingMesh target;
    // One sub-material, to show that the copy reaches it as well as the mesh's own material.
    target.subMaterials.resize(1);
    m->wireframe = 1;
    m->zWrite = 0;
    meshSetDiffuse(m, 0xFFFF0000);
    meshCopyAppearance(&target, m);
    EXPECT_EQ(target.wireframe, 1);
    EXPECT_EQ(target.zWrite, 0);
    EXPECT_EQ(target.diffuse, (Colour4{1, 0, 0, 1}));
    EXPECT_EQ(target.subMaterials[0].diffuse, (Colour4{1, 0, 0, 1}));
}

TEST_F(Appearance, StageTextureWithoutAnImageSelectsTheDiffuse) {
    // Stage -1 shows up on stage 0, where image 0 gives operation 2.
    meshSetStageTexture(m, -1, 0);
    EXPECT_EQ(m->stages[0].colourOp, 2);
    meshSetStageTexture(m, 3, 12);
    // Asking for stage 3 makes the list grow to four, including the stages in between.
    EXPECT_EQ(m->stages.size(), 4u);
    EXPECT_EQ(m->stages[3].image, 12);
    EXPECT_EQ(m->stages[3].stageIndex, 3);
    EXPECT_EQ(m->materialSet, 0);
}

}  // namespace

namespace {

// Kept outside the fixture because recordPath is a plain function with no object to carry them.
// SetUp empties both before each test.
std::vector<std::string> tried;
std::string found;

// Stands in for the image loader: it notes every path and answers -7, an image number, for the one
// path in found. 0 means not found.
int recordPath(const char* path, int) {
    tried.push_back(path);
    return found == path ? -7 : 0;
}

// Puts the recorder in place for each test. The hooks are global, so TearDown has to set them back
// to their defaults or later tests would go on using the recorder.
class TextureFiles : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        tried.clear();
        found.clear();
        meshImages.findOrLoad = recordPath;
    }
    void TearDown() override {
        meshImages = meshImageHooks();
        CommandTest::TearDown();
    }
};

TEST_F(TextureFiles, LookedForBesideTheModelThenAsNamed) {
    EXPECT_EQ(meshLoadTextureFile("course\\", "maps\\grass.tga", 0), 0);
    // For a name with a folder the order is: bare name beside the model, the same as .dds, the
    // name as given, the bare name alone, then the full name under the model's folder, again
    // followed by .dds.
    const std::vector<std::string> expected = {"course\\grass.tga", "course\\grass.dds",     "maps\\grass.tga",
                                               "grass.tga",         "course\\maps\\grass.tga", "course\\maps\\grass.dds"};
    EXPECT_EQ(tried, expected);
    tried.clear();
    // This is the fourth path in the order above, so the last two must not be tried.
    found = "grass.tga";
    EXPECT_EQ(meshLoadTextureFile("course\\", "maps\\grass.tga", 0), -7);
    EXPECT_EQ(tried.size(), 4u);  // stops at the first success
}

TEST_F(TextureFiles, ShortNamesAreTriedOnce) {
    EXPECT_EQ(meshLoadTextureFile("course/", "a.bm", 0), 0);
    // A four-character name gets no .dds attempt and no further places.
    EXPECT_EQ(tried, std::vector<std::string>{"course/a.bm"});
    EXPECT_EQ(meshLoadTextureFile("course/", "", 0), 0);
    // The count is still 1, so an empty name never reaches the hook.
    EXPECT_EQ(tried.size(), 1u);
}

TEST_F(TextureFiles, LoadingByModeSetsTheStages) {
    found = "dir/skin.png";
    CopyingMesh mesh;
    mesh.stages.resize(2);
    std::strcpy(mesh.stages[0].fileName, "skin.png");
    std::strcpy(mesh.stages[1].fileName, "missing.png");
    // An image left from before: the file for this stage can't be found, so loading has to reset
    // it to 0.
    mesh.stages[1].image = 3;
    mesh.diffuse = {0.5f, 0.5f, 0.5f, 1};
    meshLoadTextures(&mesh, "dir/", 0, 0);
    EXPECT_EQ(mesh.stages[0].image, -7);
    EXPECT_EQ(mesh.stages[0].colourOp, 4);
    EXPECT_EQ(mesh.stages[1].image, 0);
    // The grey set above is replaced by white, in the ambient colour too.
    EXPECT_EQ(mesh.diffuse, kWhiteColour);
    EXPECT_EQ(mesh.ambient, kWhiteColour);
}

}  // namespace
