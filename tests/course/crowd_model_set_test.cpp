// The crowd's people models: the plain set of thirteen models and one picture, the animated set
// handed to the object manager, what a missing file leaves out, and unloading.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "course/scene/crowd_model_set.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager.h"
#include "tests/engine3d/device_fixture.h"

namespace {

namespace fs = std::filesystem;
using course::cCrowdModelSet;

// Templates stand at 12 percent of their model's size.
constexpr float kTemplateScale = 0.12f;

// Stands in for the object manager: it records the animation path it is handed and opens up the
// inherited instance ids, so a test can see what the model set passed on.
class CrowdAnimationManager : public K3D::cObjectManager {
public:
    // Only keeps the path and reads nothing, which lets the animated test run without an animation
    // file on disk.
    void loadCrowdAnimation(const char* path) override { animationPath = path; }
    const std::vector<int32_t>& images() const { return instanceIds; }
    std::string animationPath;
};

class CrowdModels : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        crowd_ = dir_.path() / "3D" / "crowd";
        fs::create_directories(crowd_);
    }
    void TearDown() override {
        // The animated switch is engine state that outlives a test. Without this reset the plain
        // tests would load the animated set after the animated one had run.
        k3dSetAnimatedCrowd(false, 500.0f);
        // manager_ dies with the fixture, so the global pointer must not keep its address. A
        // manager installed by someone else is left alone.
        if (objectManager == &manager_) objectManager = nullptr;
        DeviceTest::TearDown();
    }
    // A cube saved as a model file of the crowd folder.
    void writeModel(const std::string& name) {
        // The cube only lives long enough to be saved. Its number is freed again, so what the
        // model set loads later comes from the file.
        const int scratch = objectFreeNumber();
        ASSERT_TRUE(objectMakeCube(scratch, 10.0f));
        ASSERT_TRUE(objectSave((crowd_ / name).string().c_str(), scratch, false));
        objectDelete(scratch);
    }
    void writePicture(const std::string& name) {
        // The content comes from writeBmp whatever the extension in the name, so "1.png" and
        // "man2.jpg" hold the same kind of bytes.
        enginetest::writeBmp(crowd_ / name, 4, 4, [](int, int) { return 0x808080u; });
    }
    static void expectHiddenTemplates(const std::vector<int>& people) {
        for (int model : people) {
            EXPECT_TRUE(objectExists(model)) << model;
            EXPECT_EQ(objectVisible(model), 0) << model;
            for (float scale : {objectScaleX(model), objectScaleY(model), objectScaleZ(model)})
                EXPECT_FLOAT_EQ(scale, kTemplateScale) << model;
        }
    }

    testsupport::TempDir dir_;
    fs::path crowd_;
    CrowdAnimationManager manager_;
};

TEST_F(CrowdModels, PlainPeopleAreThirteenHiddenModelsAndOnePicture) {
    for (int i = 1; i <= 13; ++i) writeModel(std::to_string(i) + ".k3d");
    writePicture("man2.jpg");
    // Pictures of the animated set are not taken by the plain one.
    writePicture("1.png");
    cCrowdModelSet set;
    set.load(dir_.path().string().c_str());
    ASSERT_EQ(set.people.size(), 13u);
    expectHiddenTemplates(set.people);
    EXPECT_TRUE(imageExists(set.plainTexture));
    EXPECT_TRUE(set.crowdImages.empty());

    // unload empties the set, so the numbers are copied first to ask the engine afterwards whether
    // the objects and the picture are really gone.
    const std::vector<int> people = set.people;
    const int texture = set.plainTexture;
    set.unload();
    for (int model : people) EXPECT_FALSE(objectExists(model));
    EXPECT_FALSE(imageExists(texture));
    EXPECT_TRUE(set.people.empty());
    EXPECT_EQ(set.plainTexture, 0);
}

TEST_F(CrowdModels, MissingFilesAreLeftOut) {
    for (int i : {1, 2, 7}) writeModel(std::to_string(i) + ".k3d");
    // This file exists but cannot be read as a model, which is a different failure from the
    // numbers that have no file at all.
    testsupport::writeFile(crowd_ / "3.k3d", "not a model");
    cCrowdModelSet set;
    set.load(dir_.path().string().c_str());
    // Three distinct templates: a failed load does not leave its number to the next model twice.
    ASSERT_EQ(set.people.size(), 3u);
    EXPECT_NE(set.people[0], set.people[1]);
    EXPECT_NE(set.people[1], set.people[2]);
    expectHiddenTemplates(set.people);
    // No man2.jpg was written here, and 0 is the value for having no picture.
    EXPECT_EQ(set.plainTexture, 0);

    cCrowdModelSet empty;
    empty.load((dir_.path() / "nowhere").string().c_str());
    EXPECT_TRUE(empty.people.empty());
    EXPECT_EQ(empty.plainTexture, 0);
}

TEST_F(CrowdModels, AnimatedPeopleAreOneModelWithSevenPicturesGivenToTheManager) {
    for (int i = 1; i <= 7; ++i) writePicture(std::to_string(i) + ".png");
    writeModel("animated_crowd.k3d");
    // The plain set's model and picture are present too, so one person and a plainTexture of 0
    // show that they were passed over.
    writeModel("1.k3d");
    writePicture("man2.jpg");
    // Installed before load, because load hands the images and the animation path to the global
    // manager.
    objectManager = &manager_;
    manager_.instanceIdsAppend(4321);  // a previous course's list is emptied first
    k3dSetAnimatedCrowd(true, 500.0f);

    cCrowdModelSet set;
    set.load(dir_.path().string().c_str());
    ASSERT_EQ(set.people.size(), 1u);
    expectHiddenTemplates(set.people);
    EXPECT_EQ(set.plainTexture, 0);
    ASSERT_EQ(set.crowdImages.size(), 7u);
    for (int image : set.crowdImages) EXPECT_TRUE(imageExists(image));
    // Had 4321 been kept, the manager would hold eight numbers against the set's seven.
    EXPECT_EQ(std::vector<int>(manager_.images().begin(), manager_.images().end()), set.crowdImages);
    // Compared as paths and not as strings, so a doubled separator in the joined path makes no
    // difference.
    EXPECT_EQ(fs::path(manager_.animationPath), crowd_ / "animated_crowd.dat");

    const std::vector<int> images = set.crowdImages;
    set.unload();
    for (int image : images) EXPECT_FALSE(imageExists(image));
    EXPECT_TRUE(set.crowdImages.empty());
}

}  // namespace
