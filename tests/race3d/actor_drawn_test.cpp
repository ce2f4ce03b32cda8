// A runner's actor drawn under Direct3D 9 as the race view dresses it: the coat of its horse and
// the silks of its rider show in the frame, and a runner in full gallop is saved as a screenshot
// beside the test programs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/lights.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/coats_silks.h"
#include "race3d/actors/horse_actor.h"
#include "support/required_data.h"
#include "tests/engine3d/scene_fixture.h"
#include "tests/race3d/actor_test_models.h"
#include "tests/support/data_folders.h"
#include "tests/support/data_pictures.h"
#include "tools/artgen/silks_designs.h"

namespace {

namespace fs = std::filesystem;
using namespace runnerAnim;

constexpr int kShot = 256;

bool haveActorData() {
    return actortest::haveBuiltActor({"horses/Horse_black_01_D.jpg", "jockeys/Jockey_body_D_1.jpg"});
}

// A colour's share of each channel: the light changes how bright a colour is, not its hue.
std::array<float, 3> hue(float r, float g, float b) {
    const float sum = std::max(r + g + b, 1e-3f);
    return {r / sum, g / sum, b / sum};
}
bool near(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::fabs(a[0] - b[0]) < 0.06f && std::fabs(a[1] - b[1]) < 0.06f && std::fabs(a[2] - b[2]) < 0.06f;
}

class ActorDrawn : public enginetest::SceneDevice {
protected:
    ActorDrawn() : SceneDevice(kShot) {}

    void SetUp() override {
        SceneDevice::SetUp();
        if (IsSkipped() || HasFatalFailure() || !haveActorData()) return;
        testsupport::linkDataFolders();  // the program's paths, beside the test program
        // A runner table for every silks set, as the race set-up makes the manager.
        enginetest::endManager();
        K3D::Setup(cRaceTextureSet::kDefaultSilksCount);
        renderPass = K3D::kPassScene;
        baked.LoadVertexData("3D/race/vertices_horse2.dat", "3D/race/vertices_jockey2.dat");
        baked.loadMatrixData("3D/race/matrix_horse2.dat", "3D/race/matrix_jockey2.dat");
        ASSERT_TRUE(master.load("3D/race/horses/111013_horse.k3d", "3D/race/horses/horse_information.txt",
                                "3D/race/jockeys/111013_jockey.k3d", "3D/race/jockeys/jockey_information.txt"));
        textures.loadAll();
        master.setVisible(false);
        runner.cloneFrom(master);
        runner.setTextures(&textures);
        runner.storeNumberUVs();
        baked.AssignMatrices(runner.horseRecord(), runner.jockeyRecord());
        runner.phase = 0;
        // The race view's lights: a sun from above and the side, and some ambient.
        lightSetAmbient(60);
        lightSetDirectional(0, -0.4f, -0.8f, 0.4f, 1, 1, 1, 0, 0);
        lightEnable(0, 1);
        cameraSetFov(0, 40);
        cameraSetRange(0, 1, 2000);
        cameraSetPosition(0, 30, 14, 2);
        cameraPointAt(0, 0, 10, 0);
    }

    void TearDown() override {
        runner.release();
        master.release();
        textures.release();
        SceneDevice::TearDown();
    }

    // The runner dressed, at a frame of an animation, in view.
    std::vector<uint32_t> drawRunner(int coat, int silks, std::int32_t animation, float at) {
        runner.setCoat(coat);
        runner.setSilks(silks, silks);
        runner.setNumber(5);
        runner.setAnimation(animation, at, 1);
        runner.setPosition(0, 0, 0);
        runner.setVisible(true);
        objectHide(runner.shadowObj);
        baked.setForceUpdate(true);
        baked.apply(runner.horseRecord(), true);
        baked.apply(runner.jockeyRecord(), false);
        baked.setForceUpdate(false);
        return drawFrame();
    }

    cAnimationManager baked;
    cRaceTextureSet textures;
    cHorseActor master, runner;
};

TEST_F(ActorDrawn, TheHorseWearsItsCoatAndTheRiderHisSilks) {
    if (IsSkipped()) return;
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and their textures";
    // The coats: a black and a grey horse in the same pose, told apart by how bright they are.
    const auto brightness = [](const std::vector<uint32_t>& p) {
        long sum = 0, n = 0;
        for (uint32_t c : p)
            if ((c & 0xFFFFFF) != (enginetest::kSceneBackdrop & 0xFFFFFF)) sum += enginetest::brightness(c), ++n;
        return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
    };
    const std::vector<uint32_t> black = drawRunner(1, 0, kRelaxed, 0.3f);
    save(black, "actor_coat_black_dx9.bmp");
    const std::vector<uint32_t> grey = drawRunner(8, 0, kRelaxed, 0.3f);
    save(grey, "actor_coat_grey_dx9.bmp");
    int drawn = 0;
    for (uint32_t c : grey) drawn += (c & 0xFFFFFF) != (enginetest::kSceneBackdrop & 0xFFFFFF);
    EXPECT_GT(drawn, kShot * kShot / 20) << "the runner fills part of the frame";
    EXPECT_GT(brightness(grey), brightness(black) + 60) << "the grey coat shows brighter than the black";
    // The silks: the rider of a design wears its body colour.
    int checked = 0;
    for (int design : {1, 5, 23, 47}) {
        SCOPED_TRACE("design " + std::to_string(design));
        const artgen::SilksDesign d = artgen::silksDesign(design);
        const auto body = hue(d.body.r, d.body.g, d.body.b);
        if (d.body.r + d.body.g + d.body.b < 0.3f || near(body, hue(1, 1, 1))) continue;  // not told apart by hue
        const std::vector<uint32_t> p = drawRunner(1, design - 1, kRelaxed, 0.3f);
        save(p, "actor_silks_dx9_" + std::to_string(design) + ".bmp");
        int worn = 0;
        for (uint32_t c : p) {
            const float r = (c >> 16 & 0xFF) / 255.0f, g = (c >> 8 & 0xFF) / 255.0f, b = (c & 0xFF) / 255.0f;
            if (r + g + b > 0.15f && near(hue(r, g, b), body)) ++worn;
        }
        EXPECT_GT(worn, 100) << "pixels of the design's body colour on the rider";
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

TEST_F(ActorDrawn, ARunnerInFullGallop) {
    if (IsSkipped()) return;
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and their textures";
    cameraSetPosition(0, 26, 12, -14);
    cameraPointAt(0, 0, 9, 0);
    const std::vector<uint32_t> p = drawRunner(3, 11, kWhipping, 0.5f);
    save(p, "actor_full_gallop_dx9.bmp");
    int drawn = 0;
    for (uint32_t c : p) drawn += (c & 0xFFFFFF) != (enginetest::kSceneBackdrop & 0xFFFFFF);
    EXPECT_GT(drawn, kShot * kShot / 20);
}

// With the horses' normal maps chosen the race set-up hands both models the normal-map effect,
// whose vertices carry a tangent frame no fixed vertex format describes: the runner still shows,
// shaded otherwise than without the maps.
TEST_F(ActorDrawn, ARunnerWithNormalMapsShows) {
    if (IsSkipped()) return;
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and their textures";
    const std::vector<uint32_t> plain = drawRunner(8, 0, kRelaxed, 0.3f);
    const int effect = effectFreeNumber();
    ASSERT_TRUE(effectLoad("3d/shaders/NormalMapping3.fx", effect, 0));
    for (const int object : {runner.horseObj, runner.jockeyObj}) objectSetEffect(object, effect);
    const std::vector<uint32_t> p = drawRunner(8, 0, kRelaxed, 0.3f);
    save(p, "actor_normal_maps_dx9.bmp");
    for (const int object : {runner.horseObj, runner.jockeyObj}) objectEffectOff(object);
    effectDelete(effect);
    int drawn = 0;
    for (uint32_t c : p) drawn += (c & 0xFFFFFF) != (enginetest::kSceneBackdrop & 0xFFFFFF);
    EXPECT_GT(drawn, kShot * kShot / 20) << "the runner fills part of the frame";
    int changed = 0;
    for (std::size_t i = 0; i < p.size() && i < plain.size(); ++i)
        changed += std::abs(enginetest::brightness(p[i]) - enginetest::brightness(plain[i])) > 12;
    EXPECT_GT(changed, drawn / 10) << "the maps change how the runner is lit";
}

}  // namespace
