// Scene particle groups over a recording renderer, and the renderers' quad layout.
#include <gtest/gtest.h>

#include <string>

#include "camera_fixture.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/particle_groups.h"

namespace enginetest {
namespace {

// One log for all the renderers keeps their calls in a single order across groups. A test that
// cares only about drawing clears it after the build, which logs the init calls.
std::string calls;

class RecordingRender : public cParticleRender {
public:
    void init(int particles, int image) override {
        // The base class does the real work in init and clear, and the overrides only add to the
        // log. Without the base calls the quads would not be stored or counted, and render would
        // report wrong numbers.
        cParticleRender::init(particles, image);
        this->image = image;
        calls += "init " + std::to_string(particles) + " " + std::to_string(image) + ";";
    }
    void clear() override {
        cParticleRender::clear();
        calls += "clear;";
    }
    // A quad has four vertices, so this logs the number of quads.
    void render() override { calls += "render " + std::to_string(vertexCount / 4) + ";"; }
    void setDepthMode(bool on) override { calls += on ? "depth on;" : "depth off;"; }
    int image = 0;
};

std::unique_ptr<cParticleRender> makeRecording() { return std::make_unique<RecordingRender>(); }

class ParticleGroupsTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        engineCommandsReset();
        calls.clear();
        // The maker has to be in place before a test builds its groups, because building is when
        // renderers are made.
        particleRenderMakers[0] = makeRecording;
        particleGroupsInit();
        cCameraBase* camera = cameraGet(0);
        ASSERT_NE(camera, nullptr);
        camera->right = Vec3(1, 0, 0);
        camera->up = Vec3(0, 1, 0);
    }
    void TearDown() override {
        // The groups are destroyed before the maker and the camera are taken away. They hold
        // pointers to emitters that were locals of the test and are gone by now, so nothing may be
        // drawn here.
        particleGroupsDestroy();
        particleRenderMakers[0] = nullptr;
        CameraTest::TearDown();
    }

    RecordingRender* renderer(int group) {
        // The cast holds because makeRecording is the maker installed in SetUp. The result is null
        // for a group without a renderer.
        return static_cast<RecordingRender*>(particleGroups[static_cast<size_t>(group)].renderer.get());
    }

    // A point emitter at the origin whose first `released` particles are out.
    static void pointEmitter(cParticleEmitter& e, int capacity, int released) {
        e.initPoint(capacity, 0, 0, 0);
        e.reset();
        // Setting the count by hand stands for timed releases, so no clock is needed.
        e.count = released;
        for (particleRecord& p : e.particles) p.size = 2.0f;
    }
};

TEST_F(ParticleGroupsTest, OnlyGroupsWithParticlesGetARenderer) {
    cParticleEmitter a, b, empty;
    pointEmitter(a, 3, 0);
    pointEmitter(b, 4, 0);
    empty.initPoint(0, 0, 0, 0);
    particleGroupsSetTextures(7, 8, 9);
    particleGroupsAdd(0, &a);
    particleGroupsAdd(0, &b);
    particleGroupsAdd(2, &empty);
    particleGroupsAdd(1, nullptr);
    particleGroupsAdd(3, &a);
    particleGroupsBuild();
    // The first 7 is the joint capacity of the two emitters, 3 + 4, and the second is the texture
    // of group 0. The null emitter and group 3, which lies past the last group, leave no entry.
    EXPECT_EQ(calls, "init 7 7;");
    ASSERT_NE(renderer(0), nullptr);
    EXPECT_EQ(renderer(1), nullptr);
    EXPECT_EQ(renderer(2), nullptr) << "a capacity of 0 makes no renderer";
    EXPECT_EQ(particleGroups[1].emitters.size(), 0u);
    particleGroupsClear();
    for (const particleGroup& g : particleGroups) {
        EXPECT_EQ(g.texture, 0);
        EXPECT_EQ(g.renderer, nullptr);
        EXPECT_TRUE(g.emitters.empty());
    }
}

TEST_F(ParticleGroupsTest, DrawFramesTheGroupsWithDepthModeOfTheFirstRenderer) {
    cParticleEmitter dust, rain;
    pointEmitter(dust, 2, 2);
    rain.initBox(3, 0, 0, 0, 1, 1, 1);
    rain.reset();
    rain.spawn(1);
    particleGroupsAdd(1, &dust);
    particleGroupsAdd(2, &rain);
    particleGroupsBuild();
    calls.clear();
    particleGroupsDraw();
    // Depth mode is switched once around all the groups, through the first renderer that exists,
    // here the one of group 1. Point emitters draw their first count particles, 2 here; box
    // emitters go by the alive flag, so the one at index 1 is drawn although index 0 is dead.
    EXPECT_EQ(calls, "depth on;clear;render 2;clear;render 1;depth off;") << "rain draws its one live particle";
}

TEST_F(ParticleGroupsTest, GroupWhoseEmittersShowNothingDrawsNoLeftOvers) {
    cParticleEmitter dust;
    pointEmitter(dust, 2, 2);
    particleGroupsAdd(0, &dust);
    particleGroupsBuild();
    particleGroupsDraw();
    dust.reset();  // count back to 0: nothing released yet
    calls.clear();
    particleGroupsDraw();
    // The renderer is cleared even when no emitter adds a quad; otherwise the two quads of the
    // first draw would show again.
    EXPECT_EQ(calls, "depth on;clear;render 0;depth off;");
}

TEST_F(ParticleGroupsTest, LifeFadesByTheDecayAndSetsTheAlpha) {
    // The decay is 0.01 for each draw, and alpha is taken from the life after it: 2.01 becomes
    // 2.0, and 2.0 / 8 * 255 = 63.75, cut to 63. The life before the decay would have given 64.
    struct Case {
        float life;
        float lifeAfter;
        int alpha;
    } cases[] = {
        {2.01f, 2.0f, 63},      // half the span: a quarter of 255, cut
        {4.0f, 3.99f, 127},
        {0.005f, 0.005f, 0},   // smaller than the decay: kept, and still drawn
        {0.01f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        cParticleEmitter dust;
        pointEmitter(dust, 1, 1);
        dust.particles[0].life = c.life;
        // Starting the groups afresh drops the pointer to the previous round's emitter, which no
        // longer exists.
        particleGroupsInit();
        particleGroupsAdd(0, &dust);
        particleGroupsBuild();
        particleGroupsDraw();
        EXPECT_NEAR(dust.particles[0].life, c.lifeAfter, 1e-6f) << c.life;
        EXPECT_EQ(dust.particles[0].alpha, c.alpha) << c.life;
        ASSERT_EQ(renderer(0)->vertexCount, 4) << c.life;
        // Alpha fills the top byte over white, so 127 gives 0x7FFFFFFF. A particle with alpha 0
        // still takes its four vertices.
        EXPECT_EQ(renderer(0)->vertices[0].colour, static_cast<uint32_t>(c.alpha) << 24 | 0xFFFFFFu);
    }
}

TEST_F(ParticleGroupsTest, QuadsFaceTheCameraWithTheirKindsProportions) {
    cCameraBase* camera = cameraGet(0);
    // With right along z the quads lie in the y-z plane: x stays at 10, and a size of 4 reaches 2
    // to either side.
    camera->right = Vec3(0, 0, 1);
    camera->up = Vec3(0, 1, 0);
    cParticleEmitter dust, rain;
    pointEmitter(dust, 1, 1);
    dust.particles[0].position = Vec3(10, 0, 0);
    dust.particles[0].size = 4;
    rain.initBox(1, 0, 0, 0, 1, 1, 1);
    rain.spawn(0);
    // The position is set after spawn, which would otherwise place the particle somewhere random
    // near the camera. Its size stays at 10, so the first corner is at z = -0.1 * 10 = -1 and y =
    // 50 - 0.8 * 10 = 42.
    rain.particles[0].position = Vec3(0, 50, 0);
    particleGroupsAdd(0, &dust);
    particleGroupsAdd(1, &rain);
    particleGroupsBuild();
    particleGroupsDraw();
    const particleVertex* d = renderer(0)->vertices.data();
    // P - a - b, P - a + b, P + a - b, P + a + b with a along right, b along up.
    const float dust_[4][3] = {{10, -2, -2}, {10, 2, -2}, {10, -2, 2}, {10, 2, 2}};
    // u runs along right and v runs against up, so the lower corners have v = 1.
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(d[i].x, dust_[i][0]);
        EXPECT_FLOAT_EQ(d[i].y, dust_[i][1]);
        EXPECT_FLOAT_EQ(d[i].z, dust_[i][2]);
        EXPECT_EQ(d[i].u, uv[i][0]);
        EXPECT_EQ(d[i].v, uv[i][1]);
    }
    const particleVertex* r = renderer(1)->vertices.data();
    EXPECT_FLOAT_EQ(r[0].z, -1.0f) << "streaks are 0.1 of the size across";
    EXPECT_FLOAT_EQ(r[0].y, 42.0f) << "and 0.8 of it up and down";
    EXPECT_EQ(r[0].colour, 0xFFFFFFFFu) << "streaks are opaque";
    EXPECT_EQ(rain.particles[0].alpha, 255);
}

TEST(ParticleRender, QuadLayoutAndCapacity) {
    cParticleRender r;
    r.init(1, 0);
    EXPECT_EQ(r.maxVertices, 4);
    EXPECT_EQ(r.maxIndices, 6);
    EXPECT_EQ(particleQuadIndices(1), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // Both triangles of a quad share the edge between corners 1 and 2, and the next quad repeats
    // the pattern 4 higher. With 16-bit indices the highest vertex is 65535, which allows 16384
    // quads.
    EXPECT_EQ(particleQuadIndices(2), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    const Vec3 c(1, 2, 3);
    r.addQuad(0x80FFFFFFu, c, c, c, c);
    // One particle gives room for 4 vertices and 6 indices, so the second quad is dropped whole
    // and neither count moves.
    r.addQuad(0x80FFFFFFu, c, c, c, c);
    EXPECT_EQ(r.vertexCount, 4) << "nothing past the capacity";
    EXPECT_EQ(r.indexCount, 6);
    r.clear();
    EXPECT_EQ(r.vertexCount, 0);
    cParticleRender none;
    // Without init the capacity is 0, and adding a quad must leave the counts at 0.
    none.addQuad(0, c, c, c, c);
    EXPECT_EQ(none.indexCount, 0);
}

}  // namespace
}  // namespace enginetest
