// Light builds of a hand-made scene on a real Direct3D 9 device: a box standing on a ground quad
// under one directional light.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "course/lightmap/light_mapper.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"
#include "tests/engine3d/device_fixture.h"

namespace {

constexpr int kGround = 1, kBox = 2;

// The light mapper keeps its objects, lights, settings and pages outside this class, so each test
// has to start from a reset state and leave one behind. Builds write to a relative "lightmaps"
// folder, which is why the fixture also moves the current directory.
class LightBuildTest : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A skip in the base SetUp does not stop this function by itself. Nothing below may run
        // then, and TearDown makes the same test so that it does not restore a directory that was
        // not saved.
        if (IsSkipped()) return;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        lmInstallCallbacks();
        lmReset();
        lmSetOutputPrefix("");
        lmSetCurvedLumelRefinement(-1, 1);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            lmReset();
            lmClearTextures();
            // The scratch directory has to be left before the base class cleans up, since Windows
            // does not delete a directory that is some process's current one.
            std::filesystem::current_path(previous_);
        }
        DeviceTest::TearDown();
    }

    // A 20 x 20 ground at y 0 and a 2-unit box standing on it at the origin; light falls along
    // +x and down at 45 degrees, so the box's shadow lies on +x of it.
    void buildScene() {
        ASSERT_TRUE(objectMakeQuadXZ(kGround, 20, 20, false));
        ASSERT_TRUE(objectMakeBox(kBox, 2, 2, 2));
        // The box is centred on its position, so a height of 2 needs y = 1 to put its underside on
        // the ground.
        objectPosition(kBox, 0, 1, 0);
        lmSetShadowExponent(0.5f);
        lmAddCollisionObject(kBox);
        // The collision data is built from the objects registered so far, so the box must be added
        // first. The ground is registered as a receiver only.
        ASSERT_GT(lmBuildCollisionData(), 0);
        lmAddLightMapObject(kGround);
        lmAddDirectionalLight(1, -1, 0, 2, 2, 2);
    }

    // Returns a borrowed pointer into the mapper's list, or null if the number is not registered.
    // Do not keep it across a call that clears the objects.
    const lightmap::LightMapObject* objectOf(int number) {
        for (const auto& o : lightmap::lmObjects())
            if (o->objectNumber == number) return o.get();
        return nullptr;
    }

    // The page lumel over ground point (x, z).
    lightmap::Rgb groundLumel(float x, float z) {
        const lightmap::LightMapObject* ground = objectOf(kGround);
        EXPECT_NE(ground, nullptr);
        EXPECT_NE(ground->page, nullptr);
        if (!ground || !ground->page) return {};
        for (const auto& chart : ground->charts) {
            // The ground is flat, so world x and z serve directly as the chart's u and v. This
            // holds only while the ground object stays unmoved at the origin.
            const float u = x - chart->minU, v = z - chart->minV;
            if (u < 0 || v < 0 || u > chart->extentU || v > chart->extentV) continue;
            // pageX and pageY are where the chart's content starts, inside its border, so no
            // border is added here. With a lumel of 0.5, u = 3.2 falls in column pageX + 6.
            const int column = chart->pageX + static_cast<int>(std::floor(u / chart->lumelSize));
            const int row = chart->pageY + static_cast<int>(std::floor(v / chart->lumelSize));
            // Lumels are stored column by column: on a page 64 high, column 3 and row 5 are at 3 *
            // 64 + 5 = 197.
            return ground->page->lumels[static_cast<size_t>(column) * ground->page->height + row];
        }
        ADD_FAILURE() << "no chart covers " << x << ", " << z;
        return {};
    }

    // Copies the texels of all pages, so that a build can be compared with a later one after its
    // pages were cleared.
    std::vector<std::vector<uint32_t>> pageTexels() {
        std::vector<std::vector<uint32_t>> out;
        for (const auto& p : lightmap::lmPages()) out.push_back(p->texels());
        return out;
    }

    std::filesystem::path previous_;
};

TEST_F(LightBuildTest, BoxShadowFallsWhereTheLightPoints) {
    buildScene();
    lmBuildLightMaps(64, 1.0f, 0);
    ASSERT_EQ(objectOf(kGround)->charts.size(), 1u) << "a flat quad is one chart";
    struct Point {
        float x, z;
        bool shadowed;
    };
    // The box covers |x| < 1, |z| < 1 and is 2 high: at 45 degrees its shadow reaches x = 3.
    const Point points[] = {{1.5f, 0.5f, true},  {2.5f, -0.5f, true}, {-2.5f, 0.5f, false},
                            {1.5f, 3.5f, false}, {5.5f, 0.5f, false}, {-6.5f, -6.5f, false}};
    // The sample points lie in the middle of 1-unit lumels, so a small rounding error cannot pick
    // the neighbour. The point (1.5, 3.5) has a shadowed x but misses the box in z, as the light
    // has no z part.
    for (const Point& p : points) {
        const lightmap::Rgb c = groundLumel(p.x, p.z);
        // The lit value works out as 2 * 0.7071 * 0.5774, about 0.816: the light's colour, the 45
        // degree slant and a constant factor. The shadow limit of 0.05 is far below it.
        if (p.shadowed)
            EXPECT_LT(c.r, 0.05f) << p.x << ", " << p.z;
        else
            EXPECT_NEAR(c.r, 2 * 0.70710678f * 100000 / 173205.08f, 1e-3f) << p.x << ", " << p.z;
    }
    // Dark lumels become the shadow texel, bright ones their colour.
    ASSERT_EQ(lightmap::lmPages().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists("lightmaps/0.png"));
    EXPECT_EQ(lightmap::lumelTexel(groundLumel(2.5f, 0.5f)), 0x50000000u);
    // Only the top byte is compared; the colour below it was checked as floats above.
    EXPECT_EQ(lightmap::lumelTexel(groundLumel(-2.5f, 0.5f)) & 0xFF000000u, 0u);

    // The mesh's second coordinate set points every corner at its place in the page, and the
    // page is on stage 0 with the base texture moved to stage 1.
    const lightmap::LightMapObject* ground = objectOf(kGround);
    const auto& chart = *ground->charts[0];
    vertexLayout layout;
    ASSERT_TRUE(ground->mesh->getVertexFormat(layout));
    for (int v = 0; v < ground->mesh->vertexCount; ++v) {
        const float* w = reinterpret_cast<const float*>(ground->mesh->vertices.data() + v * layout.bytes);
        // World position to lumel to page fraction: with minU = -10 and a lumel of 1, the corner
        // at x = 10 gets (20 + pageX) / 64. Vertices are in the mesh's own space, which equals
        // world space for this unmoved ground.
        EXPECT_NEAR(w[layout.tex[1][0]], ((w[layout.x] - chart.minU) / chart.lumelSize + chart.pageX) / 64, 1e-5f);
        EXPECT_NEAR(w[layout.tex[1][1]], ((w[layout.z] - chart.minV) / chart.lumelSize + chart.pageY) / 64, 1e-5f);
    }
    // Must stop the test on failure, because the lines below index stages 0 and 1.
    ASSERT_GE(ground->mesh->stages.size(), 2u);
    EXPECT_STREQ(ground->mesh->stages[0].fileName, "lightmaps/0.png");
    EXPECT_EQ(ground->mesh->stages[0].texCoordIndex, 11);
    EXPECT_EQ(ground->mesh->stages[1].colourOp, 4);
    EXPECT_EQ(ground->mesh->stages[1].texCoordIndex, 10);
}

TEST_F(LightBuildTest, ShadowedGroundTrianglesGoToTheEnginesTriangleList) {
    // A stray triangle is added and cleared first, so the test starts from a list known to be
    // empty.
    triangleListAdd(9, 9, 9, 9, 9, 9, 9, 9, 9);
    triangleListClear();
    buildScene();
    lmBuildLightMaps(64, 1.0f, 0);
    ASSERT_GT(triangleListCount(), 0) << "the box shades the ground";
    for (int i = 0; i < triangleListCount(); ++i) {
        engineTriangle p;
        ASSERT_TRUE(triangleListGet(i, p));
        for (const Vec3& v : p.corner) {
            // The box is a caster but was not added as a light-map object, so a corner off y = 0
            // would mean that its faces were listed too.
            EXPECT_NEAR(v.y, 0, 1e-4f) << "only the ground is light-mapped";
            EXPECT_LE(std::abs(v.x), 10.0f + 1e-4f);
        }
    }
    // The same ground without the box: nothing is shadowed, nothing is added.
    lmReset();
    // The box still exists in the engine; only its registration as a caster goes. The triangle
    // list is emptied as well, so the final count can come only from the second build.
    lmClearLightMapObjects();
    lmClearCollisionObjects();
    lmClearLights();
    triangleListClear();
    lmAddLightMapObject(kGround);
    lmAddDirectionalLight(1, -1, 0, 2, 2, 2);
    lmBuildLightMaps(64, 1.0f, 0);
    EXPECT_EQ(triangleListCount(), 0);
}

TEST_F(LightBuildTest, AFlaggedCasterMeshCastsWhetherShownOrNot) {
    struct Case {
        bool shown, flagged, shadowed;
    };
    // The expected column is shown OR flagged: only a mesh that is hidden and unflagged lets the
    // light through.
    const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        lmReset();
        objectDelete(kGround);
        objectDelete(kBox);
        ASSERT_TRUE(objectMakeQuadXZ(kGround, 20, 20, false));
        ASSERT_TRUE(objectMakeBox(kBox, 2, 2, 2));
        objectPosition(kBox, 0, 1, 0);
        K3D::cMesh* mesh = objectGet(kBox)->meshes.at(0);
        // Both marks are set before the box is registered and the collision data built, so that
        // step sees the mesh in its final state.
        mesh->limbVisible = c.shown ? 1 : 0;
        mesh->lightBuildCaster = c.flagged ? 1 : 0;
        lmAddCollisionObject(kBox);
        lmBuildCollisionData();
        lmAddLightMapObject(kGround);
        lmAddDirectionalLight(1, -1, 0, 2, 2, 2);
        lmBuildLightMaps(64, 1.0f, 0);
        EXPECT_EQ(groundLumel(1.5f, 0.5f).r < 0.05f, c.shadowed) << "shown " << c.shown << ", flagged " << c.flagged;
    }
}

TEST_F(LightBuildTest, UsedPagesAreSavedUnderThePrefixInOrder) {
    // Three grounds of 20 x 20 lumels: no two share a page of 32.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(objectMakeQuadXZ(n, 20, 20, false));
        // The grounds stand 100 units apart, so these 20-unit quads do not overlap in the world;
        // sharing is prevented by page size alone, as 20 + 20 > 32.
        objectPosition(n, n * 100.0f, 0, 0);
        lmAddLightMapObject(n);
    }
    lmAddDirectionalLight(0, -1, 0, 1, 1, 1);
    lmSetOutputPrefix("t");
    lmBuildLightMaps(32, 1.0f, 0);
    ASSERT_EQ(lightmap::lmPages().size(), 3u);
    for (const char* name : {"lightmaps/t0.png", "lightmaps/t1.png", "lightmaps/t2.png"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    // With the three names above, this pins the numbering: it starts at 0, has no gaps and ends
    // with the last used page.
    EXPECT_FALSE(std::filesystem::exists("lightmaps/t3.png"));
}

TEST_F(LightBuildTest, WorkerThreadBuildsTheSamePagesAndReportsProgress) {
    buildScene();
    lmBuildLightMaps(64, 2.0f, 1);
    // Taken before lmClearTextures, which drops the pages this result comes from.
    const auto onCaller = pageTexels();

    lmClearTextures();
    lmBuildLightMapsThread(64, 2.0f, 1);
    std::vector<float> percents;
    // The worker may finish before the first poll. The list of percents is then empty and the
    // order check below passes without comparing anything.
    while (!lmGetComplete()) {
        percents.push_back(lmGetPercent());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    char* status = lmGetStatus();
    EXPECT_STREQ(status, "Saving Textures [0]");
    // The status is an array that the caller owns and must free with delete[].
    delete[] status;
    // The percentage stays at 99 after a finished build, so code that waits for the end must ask
    // lmGetComplete and not wait for 100.
    EXPECT_FLOAT_EQ(lmGetPercent(), 99.0f);
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]) << "percent goes back";
    EXPECT_EQ(pageTexels(), onCaller);
    EXPECT_FALSE(lmIsBuilding());
}

TEST_F(LightBuildTest, TerminatedBuildCompletesWithoutFiles) {
    buildScene();
    // Many lumels keep the build in its lighting pass long enough to be stopped there.
    lmSetAmbientOcclusion(64, 1, 5.0f);
    // At 40 lumels per unit the 20-unit ground takes about 800 x 800 = 640000 lumels, which still
    // fits a page of 1024.
    lmBuildLightMapsThread(1024, 40.0f, 0);
    lmTerminateThread();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The terminate call only requests the stop, so completion is polled. The 60 second limit
    // turns a worker that does not stop into a failed test instead of a hang.
    while (!lmGetComplete() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(lmGetComplete());
    EXPECT_FALSE(lmIsBuilding());
    EXPECT_FALSE(std::filesystem::exists("lightmaps/0.png"));

    // The stop was for that build: the next one on the caller's thread runs to the end.
    lmDisableAmbientOcclusion();
    lmBuildLightMaps(64, 1.0f, 0);
    EXPECT_TRUE(std::filesystem::exists("lightmaps/0.png"));
}

TEST_F(LightBuildTest, CommandsThatChangeTheBuildWaitForTheWorker) {
    buildScene();
    // A build of many occluded lumels: seconds of work, stopped once the commands were tried.
    lmSetAmbientOcclusion(64, 1, 5.0f);
    lmBuildLightMapsThread(1024, 20.0f, 0);
    EXPECT_TRUE(lmIsBuilding()) << "from the start of the threaded build";
    // These calls are dropped while the worker runs, not queued for later: had the clear been
    // carried out, objectOf(kGround) would be null further down.
    lmReset();
    lmClearLightMapObjects();
    lmAddDirectionalLight(0, 1, 0, 5, 5, 5);
    // A result of 0 is how a build refuses to start beside a running one.
    EXPECT_EQ(lmBuildLightMaps(64, 1.0f, 0), 0);
    lmTerminateThread();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!lmGetComplete() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The remaining steps need an idle mapper, since their own commands would be refused during a
    // build; hence ASSERT and not EXPECT.
    ASSERT_TRUE(lmGetComplete());

    // Objects, lights and settings are as they were before the worker started.
    ASSERT_NE(objectOf(kGround), nullptr);
    // Occlusion is switched off so that the brightness matches the plain value of about 0.816 from
    // the shadow test.
    lmDisableAmbientOcclusion();
    lmBuildLightMaps(64, 1.0f, 0);
    EXPECT_LT(groundLumel(2.5f, 0.5f).r, 0.05f) << "the shadow is still there";
    EXPECT_NEAR(groundLumel(-2.5f, 0.5f).r, 2 * 0.70710678f * 100000 / 173205.08f, 1e-3f) << "no added light";
}

TEST_F(LightBuildTest, EmptySceneMakesOneEmptyPageAndSavesNothing) {
    // All three arguments are out of range and get clamped: the page of 10 is raised to 32, the
    // density of 0 to one lumel per 100000 units, and the 5 is lowered to 4.
    lmBuildLightMaps(10, 0.0f, 5);
    ASSERT_EQ(lightmap::lmPages().size(), 1u);
    EXPECT_EQ(lightmap::lmPages()[0]->width, 32);
    // An empty page stays in the page list but is not written, so the number of pages can exceed
    // the number of files.
    EXPECT_TRUE(lightmap::lmPages()[0]->empty);
    EXPECT_FALSE(std::filesystem::exists("lightmaps/0.png"));
    EXPECT_TRUE(lmGetComplete());

    // The same clamps with an object: one lumel of 100000 units inside a border of 4.
    ASSERT_TRUE(objectMakeQuadXZ(kGround, 20, 20, false));
    lmAddLightMapObject(kGround);
    lmBuildLightMaps(10, 0.0f, 5);
    const auto& chart = *objectOf(kGround)->charts[0];
    EXPECT_FLOAT_EQ(chart.lumelSize, 100000.0f);
    // The quad's edge at -10 snaps down to -100000, so the far edge at 10 falls in a second lumel.
    EXPECT_EQ(chart.gridWidth, 4 + 2 + 4) << "snapped to the grid, the quad straddles two lumels";
    EXPECT_EQ(chart.pageX, 4);
}

TEST_F(LightBuildTest, ObjectTooBigForAPageGetsCoarserLumelsUntilItFits) {
    ASSERT_TRUE(objectMakeQuadXZ(kGround, 200, 200, false));
    lmAddLightMapObject(kGround);
    lmAddDirectionalLight(0, -1, 0, 1, 1, 1);
    // Ten lumels per unit would need 2000 across, far more than a page of 32, so the build has to
    // enlarge the lumel itself.
    lmBuildLightMaps(32, 10.0f, 0);
    const lightmap::LightMapObject* ground = objectOf(kGround);
    ASSERT_NE(ground->page, nullptr);
    EXPECT_GT(ground->lumelSize, 200.0f / 32) << "a 32-lumel page holds 200 units only with coarse lumels";
    // The two limits are 6.25 and 10: coarse enough to fit, but not so coarse that the ground
    // covers fewer than 20 lumels of the page.
    EXPECT_LT(ground->lumelSize, 200.0f / 20);
    // Strictly less, because a chart as wide as the page counts as not fitting.
    for (const auto& c : ground->charts) EXPECT_LT(c->gridWidth, 32);
    EXPECT_EQ(lightmap::lmPages().size(), 1u);
}

}  // namespace
