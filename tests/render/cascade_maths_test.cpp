// The cascade slices and the light-space projections of the shadow maps against values worked
// out by hand, the near and far search over the scene box, the texture scale and offset the
// shaders read, and the remaking of the resources when the configuration changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/render/cascaded_shadows.h"

namespace {

using K3D::CascadedShadowsManager;
using K3D::cascadeConfiguration;

// A manager whose viewer is given by the test and that counts how often its resources are made.
class TestManager : public CascadedShadowsManager {
public:
    void viewerMatrices(Mat4& v, Mat4& p) override {
        v = view;
        p = projection;
    }
    bool createResources() override {
        ++made;
        return true;
    }
    Mat4 view = mat4Identity();
    Mat4 projection;
    int made = 0;
};

Mat4 perspective90() {
    Mat4 p;
    mat4PerspectiveFovLH(p, 1.5707964f, 1.0f, 0.5f, 10000.0f);
    return p;
}

void expectMatrixNear(const Mat4& a, const Mat4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "row " << r << " column " << c;
}

class CascadeMaths : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = rendererHooks.shadows;
        savedLight_ = k3dCore.shadowLightDirection;
        k3dCore.shadowLightDirection = {0.0f, -0.75f, 1.0f};
        manager.projection = perspective90();
    }
    void TearDown() override {
        rendererHooks.shadows = saved_;
        k3dCore.shadowLightDirection = savedLight_;
    }
    TestManager manager;
    shadowSettingsRecord saved_;
    Vec3 savedLight_;
};

TEST_F(CascadeMaths, TheSlicesEndAtTheirShareOfTheShadowDistance) {
    k3dSetShadowSettings(4, 5000.0f, 2, 4, 14, 20);
    cascadeConfiguration config{4, 0, 1024};
    ASSERT_TRUE(manager.init(&config));
    EXPECT_EQ(manager.cascadesDrawn, 4);
    ASSERT_TRUE(manager.computeFrame());
    EXPECT_FLOAT_EQ(manager.cascadeEnds[0], 100.0f);
    EXPECT_FLOAT_EQ(manager.cascadeEnds[1], 200.0f);
    EXPECT_FLOAT_EQ(manager.cascadeEnds[2], 700.0f);
    EXPECT_FLOAT_EQ(manager.cascadeEnds[3], 1000.0f);
    // A partition of 0 past the first is the first plus one.
    k3dSetShadowSettings(2, 5000.0f, 5, 40, 0, 0);
    ASSERT_TRUE(manager.init(&config));
    EXPECT_EQ(manager.partitions[2], 6);
    EXPECT_EQ(manager.partitions[3], 6);
}

TEST_F(CascadeMaths, TheOrthographicProjectionMapsItsBoxOntoClipSpace) {
    const Mat4 p = K3D::orthoOffCenter(-10, 30, -20, 20, 5, 105);
    expectMatrixNear(p, Mat4(0.05f, 0, 0, 0, 0, 0.05f, 0, 0, 0, 0, 0.01f, 0, -0.5f, 0, -0.05f, 1), 1e-6f);
    Vec3 lo, hi;
    vec3TransformCoord(lo, Vec3(-10, -20, 5), p);
    vec3TransformCoord(hi, Vec3(30, 20, 105), p);
    EXPECT_NEAR(lo.x, -1, 1e-6f);
    EXPECT_NEAR(lo.y, -1, 1e-6f);
    EXPECT_NEAR(lo.z, 0, 1e-6f);
    EXPECT_NEAR(hi.x, 1, 1e-6f);
    EXPECT_NEAR(hi.y, 1, 1e-6f);
    EXPECT_NEAR(hi.z, 1, 1e-6f);
}

TEST_F(CascadeMaths, AFrustumsSlopesAndSliceCornersFollowItsProjection) {
    const K3D::frustumSlopes f = K3D::frustumFromProjection(perspective90());
    EXPECT_NEAR(f.rightSlope, 1.0f, 1e-4f);
    EXPECT_NEAR(f.leftSlope, -1.0f, 1e-4f);
    EXPECT_NEAR(f.topSlope, 1.0f, 1e-4f);
    EXPECT_NEAR(f.bottomSlope, -1.0f, 1e-4f);
    EXPECT_NEAR(f.near, 0.5f, 1e-3f);
    EXPECT_NEAR(f.far, 10000.0f, 25.0f) << "single-precision inverse of a 20000:1 range";
    // A viewer at (0, 0, -50) looking along +z: the slice 10..20 lies 10 and 20 units ahead.
    Mat4 view;
    mat4Translation(view, 0, 0, 50);
    const auto c = K3D::sliceCorners(f, view, 10, 20);
    const Vec3 expected[8] = {{10, 10, -40},  {-10, 10, -40},  {-10, -10, -40}, {10, -10, -40},
                              {20, 20, -30},  {-20, 20, -30},  {-20, -20, -30}, {20, -20, -30}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(c[static_cast<size_t>(i)].x, expected[i].x, 1e-2f) << i;
        EXPECT_NEAR(c[static_cast<size_t>(i)].y, expected[i].y, 1e-2f) << i;
        EXPECT_NEAR(c[static_cast<size_t>(i)].z, expected[i].z, 1e-2f) << i;
    }
}

TEST_F(CascadeMaths, TheLightLooksAlongTheEnginesLightVectorFromCameraZero) {
    k3dSetShadowSettings(1, 5000.0f, 2, 4, 14, 20);
    cascadeConfiguration config{1, 0, 1024};
    manager.init(&config);
    ASSERT_TRUE(manager.computeFrame());
    // z = (0, -0.6, 0.8), x = up x z = (1, 0, 0), y = z x x = (0, 0.8, 0.6), eye at the origin.
    expectMatrixNear(manager.lightView, Mat4(1, 0, 0, 0, 0, 0.8f, -0.6f, 0, 0, 0.6f, 0.8f, 0, 0, 0, 0, 1), 1e-6f);
}

TEST_F(CascadeMaths, TheFirstCascadeIsTheDiagonalSquareSnappedToTexels) {
    k3dSetShadowSettings(1, 5000.0f, 2, 4, 14, 20);
    cascadeConfiguration config{1, 0, 1024};
    manager.init(&config);
    ASSERT_TRUE(manager.computeFrame());
    // The slice 0..100 of the 90-degree viewer at the origin: its apex and the far corners
    // (+-100, +-100, 100). In light space (x, 0.8y + 0.6z, -0.6y + 0.8z): x -100..100,
    // y -20..140, z 0..140. Its diagonal from the apex to (-100, -100, 100) is 100 sqrt 3; the
    // square of that side keeps the centre: x -86.6..86.6, y -26.6..146.6.
    const double d = 100.0 * std::sqrt(3.0), texel = d / 1024.0;
    auto snap = [&](double v) { return static_cast<float>(std::floor(v / texel) * texel); };
    const float l = snap(-d / 2), r = snap(d / 2), b = snap(60 - d / 2), t = snap(60 + d / 2);
    // Without scene bounds the light reaches the shadow distance back from the slice.
    const Mat4 expected = K3D::orthoOffCenter(l, r, b, t, -5000.0f, 140.0f);
    expectMatrixNear(manager.cascadeProjection[0], expected, 2e-4f);
    EXPECT_FLOAT_EQ(manager.cascadeEnds[0], 100.0f);
}

TEST_F(CascadeMaths, SceneBoundsGiveTheNearAndFarOfTheClippedBox) {
    // A sheared box in light space whose depth follows x: clipped to x 2..4 it spans z 2..14.
    std::array<Vec3, 8> box;
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? 10.0f : 0.0f, y = (i & 2) ? 10.0f : 0.0f, z = (i & 4) ? 10.0f : 0.0f;
        box[static_cast<size_t>(i)] = {x, y, z + x};
    }
    float n = 0, f = 0;
    ASSERT_TRUE(K3D::clippedDepthRange(box, 2, 4, 0, 10, n, f));
    EXPECT_NEAR(n, 2.0f, 1e-5f);
    EXPECT_NEAR(f, 14.0f, 1e-5f);
    EXPECT_FALSE(K3D::clippedDepthRange(box, 20, 30, 0, 10, n, f)) << "nothing of the box in the range";

    // A flat scene box at ground level under the 90-degree viewer: the light's range is the
    // depth of that box's part inside the cascade rectangle, no longer the fallback.
    k3dSetShadowSettings(1, 5000.0f, 2, 4, 14, 20);
    cascadeConfiguration config{1, 0, 1024};
    manager.init(&config);
    manager.setSceneBounds({-1000, -10, -1000}, {1000, 0, 1000});
    ASSERT_TRUE(manager.computeFrame());
    const Mat4& p = manager.cascadeProjection[0];
    const float zn = -p.m[3][2] / p.m[2][2], zf = zn + 1.0f / p.m[2][2];
    EXPECT_GT(zn, -5000.0f);
    EXPECT_LT(zf, 1000.0f);
    EXPECT_LT(zn, zf);
}

TEST_F(CascadeMaths, TheTextureScaleAndOffsetTurnLightSpaceIntoMapCoordinates) {
    k3dSetShadowSettings(1, 5000.0f, 2, 4, 14, 20);
    cascadeConfiguration config{1, 0, 1024};
    manager.init(&config);
    ASSERT_TRUE(manager.computeFrame());
    Vec4 scale, offset;
    manager.cascadeScaleOffset(0, scale, offset);
    for (const Vec3& p : {Vec3(10, 20, 30), Vec3(-50, 100, -200), Vec3(0, 0, 0)}) {
        Vec3 clip;
        vec3TransformCoord(clip, p, manager.cascadeProjection[0]);
        EXPECT_NEAR(p.x * scale.x + offset.x, 0.5f * clip.x + 0.5f, 1e-5f);
        EXPECT_NEAR(p.y * scale.y + offset.y, -0.5f * clip.y + 0.5f, 1e-5f);
        EXPECT_NEAR(p.z * scale.z + offset.z, clip.z, 1e-5f);
    }
    const K3D::cascadeShaderConstants c = manager.constants(1.0f);
    EXPECT_FLOAT_EQ(c.texelSize, 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(c.blendArea, 0.75f);
    EXPECT_EQ(c.levels, 1);
}

TEST_F(CascadeMaths, AChangedConfigurationRemakesTheResourcesBeforeTheMatrices) {
    cascadeConfiguration config{4, 0, 1024};
    manager.init(&config);
    EXPECT_EQ(manager.made, 0) << "made by the first frame, not by init";
    ASSERT_TRUE(manager.computeFrame());
    ASSERT_TRUE(manager.computeFrame());
    EXPECT_EQ(manager.made, 1);
    config.size = 512;
    ASSERT_TRUE(manager.computeFrame());
    EXPECT_EQ(manager.made, 2);
    EXPECT_EQ(manager.configCopy.size, 512);
    config.levels = 2;
    ASSERT_TRUE(manager.computeFrame());
    EXPECT_EQ(manager.made, 3);
}

}  // namespace

// A caster's shadow reaches its own radius down to the ground and, from its top two radii up, as
// far along the ground as the light's slope carries it; a light lower than 1 in 4 counts as 1 in 4.
TEST(CascadeReach, AShadowReachesFartherUnderALowerLight) {
    struct reachCase {
        Vec3 light;
        float reach;
    };
    const reachCase cases[] = {{{0, -1, 0}, 2.0f}, {{0, -0.75f, 1}, 2.0f + 2.0f / 0.75f}, {{3, -4, 0}, 3.5f},
                               {{1, -0.1f, 0}, 10.0f}, {{0, 0, 1}, 10.0f}};
    for (const reachCase& c : cases) EXPECT_NEAR(K3D::shadowReachPerRadius(c.light), c.reach, 1e-4f) << c.light.x << " " << c.light.y;
}
