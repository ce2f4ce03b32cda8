// The crowd animation texture file: its header, its side and the skinning matrices' columns.
#include <gtest/gtest.h>

#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/skinning.h"
#include "tests/support/temp_dir.h"

namespace enginetest {
namespace {

// Bakes the animation of a small hand-built object into a file and reads the bytes back.
// makeObject puts together frame, mesh, bones and track without any model file and places the
// result as object 1. The baked file is a 12 byte header with side, frame count and data size,
// followed by side x side texels of four floats, and each bone matrix takes four texels.
class AnimationTextureTest : public CommandTest {
protected:
    // Object 1: a root frame "hip" carrying a mesh of `bones` bones on it, each with the offset
    // (0, -1, 0), and an animation of `frames` frames holding the hip at (2, 0, 0).
    objectRecord* makeObject(int bones, int frames) {
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        std::strcpy(o->rootFrame->name, "hip");
        auto mesh = std::make_unique<CopyingMesh>();
        meshSetupVertexFormat(mesh.get(), kFvfPositionNormalUv, 3, 0);
        mesh->bones.resize(static_cast<size_t>(bones));
        for (boneInfluence& b : mesh->bones) {
            std::strcpy(b.name, "hip");
            b.offsetMatrix = mat4Identity();
            mat4Translation(b.offsetMatrix, 0, -1, 0);
        }
        mesh->boneCount = bones;
        o->rootFrame->mesh = std::move(mesh);
        // The mesh has to hang on the frame before this call, because the bone calls that follow
        // work on o->meshes.
        objectRebuildFrames(o.get());
        meshAllocateBoneLinks(o->meshes);
        objectBindBones(o->meshes, o->rootFrame.get());
        o->animation = std::make_unique<animationSet>();
        o->animation->frameCount = frames;
        o->animation->tracks = std::make_unique<animationTrack>();
        animationTrack* t = o->animation->tracks.get();
        std::strcpy(t->name, "hip");
        // The track is tied to its frame by hand. Its single key then holds the hip in place on
        // every frame.
        t->frame = o->rootFrame.get();
        t->positionKeyCount = 1;
        t->positionKeys.resize(1);
        t->positionKeys[0].value = Vec3(2, 0, 0);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(objectCreationGuard(1));
        return objectTablePlace(1, std::move(o));
    }

    std::vector<int32_t> header(const std::string& bytes) {
        // A file shorter than the header gives three zeros, which match none of the expected
        // headers.
        std::vector<int32_t> out(3);
        if (bytes.size() >= 12) std::memcpy(out.data(), bytes.data(), 12);
        return out;
    }

    testsupport::TempDir dir_;
};

TEST_F(AnimationTextureTest, SideIsThePowerOfTwoAboveTwiceTheRootOfTheMatrices) {
    struct Case {
        // Four texels a matrix make the side at least twice the root of bones x frames, and the
        // result is the next power of two strictly above that. 1 x 15 gives 7.75 and so 8; 2 x 8
        // gives exactly 8 and so 16. No matrices at all give 1.
        int bones, frames, side;
    } cases[] = {{1, 2, 4}, {0, 5, 1}, {2, 8, 16}, {1, 15, 8}, {3, 12, 16}, {1, 1, 4}};
    for (const Case& c : cases) {
        // Each case reuses number 1, so the object of the case before has to go first.
        objectTableRemove(1);
        makeObject(c.bones, c.frames);
        const auto file = dir_.file("crowd.bin");
        ASSERT_TRUE(objectBakeAnimationTexture(1, file.c_str())) << c.bones << " x " << c.frames;
        const std::string bytes = testsupport::readFile(file);
        EXPECT_EQ(header(bytes), (std::vector<int32_t>{c.side, c.frames, c.side * c.side * 16}))
            << c.bones << " x " << c.frames;
        // The file name is reused too: the 8 x 8 case follows a 16 x 16 one, so this size also
        // shows that the old contents were replaced.
        EXPECT_EQ(bytes.size(), 12u + static_cast<size_t>(c.side) * c.side * 16);
    }
}

TEST_F(AnimationTextureTest, EachMatrixIsStoredColumnByColumn) {
    objectRecord* o = makeObject(1, 2);
    const auto file = dir_.file("crowd.bin");
    ASSERT_TRUE(objectBakeAnimationTexture(1, file.c_str()));
    const std::string bytes = testsupport::readFile(file);
    // Two matrices need a side of 4: 16 texels of 16 bytes.
    ASSERT_EQ(bytes.size(), 12u + 16 * 16);
    std::vector<float> texels(64);
    std::memcpy(texels.data(), bytes.data() + 12, 64 * sizeof(float));
    // Offset (0, -1, 0) then the hip at (2, 0, 0): a move by (2, -1, 0), row-vector form.
    const float columns[16] = {1, 0, 0, 2, 0, 1, 0, -1, 0, 0, 1, 0, 0, 0, 0, 1};
    // With one bone, the matrix of frame f starts at float 16 * f, and the move lands in floats 3
    // and 7 of it.
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(texels[frame * 16 + i], columns[i], 1e-5f) << frame << ": " << i;
    for (int i = 32; i < 64; ++i) EXPECT_EQ(texels[i], 0.0f) << "the rest stays zero";
    // Baking leaves its mark on the object: it stays at frame 1, the last one baked, with these
    // two settings changed.
    EXPECT_EQ(o->animationMode, 0);
    EXPECT_EQ(o->dynamicVertices, 1);
    EXPECT_EQ(o->frame, 1.0f);
}

TEST_F(AnimationTextureTest, RefusedWithoutObjectAnimationOrFile) {
    const auto file = dir_.file("crowd.bin");
    EXPECT_FALSE(objectBakeAnimationTexture(1, file.c_str())) << "no object";
    EXPECT_FALSE(objectBakeAnimationTexture(0, file.c_str()));
    EXPECT_FALSE(objectBakeAnimationTexture(kMaxObjectNumber + 1, file.c_str()));
    objectRecord* o = makeObject(1, 2);
    // The folder doesn't exist, so the file can't be created although the object is complete.
    EXPECT_FALSE(objectBakeAnimationTexture(1, (dir_.path() / "missing" / "crowd.bin").c_str()));
    o->animation.reset();
    EXPECT_FALSE(objectBakeAnimationTexture(1, file.c_str())) << "no animation";
    // None of the refused calls that were given this path may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace enginetest
