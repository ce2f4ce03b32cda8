// The rail builder: centre line, support points, posts and their groups, rail objects of three
// levels, the exported rail files read back into a rail group, and packing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "course/builders/rail_builder.h"
#include "course/markers/rail_markers.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/services/file_pack.h"
#include "marker_fixture.h"

namespace {

using namespace course;
namespace fs = std::filesystem;

// Builds rails from short hand-made lines into a temporary course folder, then checks the objects,
// posts and files that result. Most tests go through buildRail, which fills a cRailGroup with
// object numbers; objectGet turns those into records whose meshes, bounds and limbs can be read.
// SetUp must write the post model first, because a program folder without it changes the build's
// result. Later stages work on what a build left behind: export, packing and cleaning act on the
// course's rails folder, and culling acts on the group's rail objects.
class RailBuilder : public markertest::MarkerTest {
protected:
    void SetUp() override {
        MarkerTest::SetUp();
        writeModel(kRailPostModel);
    }
    // A straight rail along +z from the origin.
    static std::vector<Vec3> straight(float length, int points = 4) {
        // The points are evenly spaced with both ends included: 1200 units in four points gives z
        // = 0, 400, 800 and 1200. The divisor is points - 1, so a caller must ask for at least
        // two.
        std::vector<Vec3> out;
        for (int i = 0; i < points; ++i) out.push_back(Vec3(0, 0, length * static_cast<float>(i) / (points - 1)));
        return out;
    }
    // Flattens the groups in order, since after a build the post numbers are held in supportGroups
    // and no longer in supports.
    static std::vector<int> posts(const cRailGroup& group) {
        std::vector<int> out;
        for (const SupportGroup& g : group.supportGroups) out.insert(out.end(), g.supports.begin(), g.supports.end());
        return out;
    }
    std::string course() const { return course_.path().string(); }
    testsupport::TempDir course_;
};

TEST_F(RailBuilder, ARailOf1200UnitsIsThreeRailObjectsOfThreeLevels) {
    cRailGroup group(nullptr);
    ASSERT_EQ(buildRail(group, straight(1200), false, course(), programFolder()), RailBuildResult::Built);
    ASSERT_EQ(group.rails.size(), 3u);
    for (int rail : group.rails) {
        const objectRecord* o = objectGet(rail);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->meshes.size(), 3u);
        // Rings every 20, 100 and 800 units: finer levels have more vertices, each a strip of
        // nine-point ring pairs.
        const int fine = o->meshes[0]->vertexCount, middle = o->meshes[1]->vertexCount, far = o->meshes[2]->vertexCount;
        // Levels are ordered finest first, so index 0 is the near mesh and index 2 the far one;
        // the culling checks rely on the same order.
        EXPECT_GT(fine, middle);
        EXPECT_GT(middle, far);
        for (const K3D::cMesh* m : o->meshes) {
            // Two rings of nine points make 18 vertices. A triangle strip of n vertices draws n -
            // 2 triangles, so the far level's 18 give 16, two for each of eight faces around the
            // tube.
            EXPECT_EQ(m->vertexCount % 18, 0);
            EXPECT_EQ(m->primitiveType, K3D::kTriangleStrip);
            EXPECT_EQ(m->primitiveCount, m->vertexCount - 2);
        }
        EXPECT_EQ(far, 18);  // one ring pair: the segment's first and last
    }
    // Rings stand 5 above the ground, about 0.375 around the centre line.
    const objectRecord* first = objectGet(group.rails[0]);
    // The input line lies at y = 0, so the top is 5 + 0.375 and the bottom 5 - 0.375.
    EXPECT_NEAR(first->bounds.boxMax.y, 5.375f, 0.01f);
    EXPECT_NEAR(first->bounds.boxMin.y, 4.625f, 0.01f);
    EXPECT_NEAR(first->bounds.boxMax.x, 0.375f, 0.01f);
    // Support points every 20 units, posts every 43.75: 61 and 28 of them on 1200 units.
    EXPECT_NEAR(static_cast<double>(group.supportPoints.size()), 61.0, 1.0);
    // 1200 / 43.75 is about 27.4, so 27 whole steps and the post at the start make 28. The
    // tolerance of one lets the point at the far end be present or absent.
    EXPECT_NEAR(static_cast<double>(posts(group).size()), 28.0, 1.0);
    EXPECT_TRUE(group.supports.empty());
}

TEST_F(RailBuilder, PostsStandToTheSideOfTheirGroupAndFaceAccordingly) {
    for (int side : {0, 1}) {
        cRailGroup group(nullptr);
        // The side has to be set before the build, which reads it to place and turn the posts.
        group.setSide(side);
        ASSERT_EQ(buildRail(group, straight(300), false, course(), programFolder()), RailBuildResult::Built);
        ASSERT_FALSE(group.supportGroups.empty());
        for (int post : posts(group)) {
            EXPECT_NEAR(objectPositionX(post), side == 0 ? 2.0f : -2.0f, 1e-3f) << side;
            EXPECT_NEAR(objectPositionY(post), -2.0f, 1e-3f);
            const float angle = objectAngleY(post);
            // fmod keeps the sign of its first argument, so 720 is added to bring negative angles
            // above zero: -180 becomes 540 and then 180, equal to a post stored at +180.
            EXPECT_NEAR(std::fmod(angle + 720.0f, 360.0f), side == 0 ? 0.0f : 180.0f, 1e-2f) << side;
        }
        for (const SupportPoint& p : group.supportPoints) {
            EXPECT_NEAR(p.x, side == 0 ? 2.0f : -2.0f, 1e-3f);
            // A support point's heading is the same on both sides; only its x and the angle of the
            // post object change with the side.
            EXPECT_NEAR(p.heading, -180.0f, 1e-2f);
        }
        // Group centres: the middle of their posts at height 10.
        const SupportGroup& g = group.supportGroups[0];
        EXPECT_FLOAT_EQ(g.centre.y, 10.0f);
        // Posts are evenly spaced on a straight rail, so the midpoint of the first and last equals
        // the middle of the whole group.
        EXPECT_NEAR(g.centre.z, (objectPositionZ(g.supports.front()) + objectPositionZ(g.supports.back())) / 2, 1e-3f);
    }
}

TEST_F(RailBuilder, PostsGatherInGroupsOfTen) {
    // Each pair is a post count and the group sizes expected from it. Groups fill to ten in order
    // and the remainder forms a shorter last group, so 25 gives 10, 10 and 5.
    for (const auto& [count, sizes] : {std::pair<int, std::vector<std::size_t>>{20, {10, 10}},
                                       std::pair<int, std::vector<std::size_t>>{25, {10, 10, 5}},
                                       std::pair<int, std::vector<std::size_t>>{3, {3}}}) {
        cRailGroup group(nullptr);
        for (int i = 0; i < count; ++i) {
            const int post = objectFreeNumber();
            ASSERT_TRUE(objectMakeCube(post, 1.0f));
            objectPosition(post, static_cast<float>(i), 0, 0);
            group.supports.push_back(post);
        }
        // Grouping runs here without a build, so it needs nothing but the object numbers in
        // supports and the positions of those objects. It moves the numbers out, leaving supports
        // empty.
        cRailBuilder(group, programFolder()).createSupportGroups();
        std::vector<std::size_t> got;
        for (const SupportGroup& g : group.supportGroups) got.push_back(g.supports.size());
        EXPECT_EQ(got, sizes) << count;
        EXPECT_TRUE(group.supports.empty());
        // Posts stand at x = 0, 1, 2 and so on. A full first group spans 0 to 9 with its centre at
        // 4.5; three posts span 0 to 2 with their centre at 1.
        EXPECT_NEAR(group.supportGroups[0].centre.x, std::min(count, 10) == 10 ? 4.5f : 1.0f, 1e-4f);
    }
}

TEST_F(RailBuilder, ExportedRailsLoadBackIntoARailGroup) {
    cRailGroup group(nullptr);
    ASSERT_EQ(buildRail(group, straight(1200), false, course(), programFolder()), RailBuildResult::Built);
    const fs::path rails = course_.path() / "rails";
    cRailGroup loaded(nullptr);
    for (std::size_t i = 0; i < group.rails.size(); ++i) {
        // No export call is needed before this: buildRail has already written the files. Each name
        // joins the group's number and the rail's index within the group.
        const fs::path file = rails / group.railFileName(static_cast<int>(i));
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(file.filename().string(), std::to_string(group.number()) + "_" + std::to_string(i) + "_rail.k3d");
        const int n = objectFreeNumber();
        ASSERT_TRUE(objectLoadFlagged(file.string().c_str(), n, true));
        ASSERT_EQ(objectGet(n)->meshes.size(), 3u);
        EXPECT_EQ(objectGet(n)->meshes[0]->vertexCount, objectGet(group.rails[i])->meshes[0]->vertexCount);
        loaded.rails.push_back(n);
    }
    // Read back, the rails choose their level by distance as built ones do: the first rail's
    // middle is about 2250 units away.
    cameraSetPosition(0, 0.0f, 0.0f, -2000.0f);
    // The loaded group was never built, only given object numbers, so the choice of level must
    // rest on the objects themselves and not on data left by the builder.
    loaded.cullByDistance(0);
    EXPECT_EQ(objectGet(loaded.rails[0])->meshes[2]->limbVisible, 1);
    EXPECT_EQ(objectGet(loaded.rails[0])->meshes[0]->limbVisible, 0);

    // A second export keeps the files there; the pack holds every rail file.
    const auto before = fs::last_write_time(rails / group.railFileName(0));
    // Exporting over existing files counts as success, and the unchanged write time shows that the
    // file was not rewritten.
    EXPECT_TRUE(cRailBuilder(group, programFolder()).exportRails(course()));
    EXPECT_EQ(fs::last_write_time(rails / group.railFileName(0)), before);
    ASSERT_TRUE(packRailsFolder(course()));
    K3D::cFilePack pack;
    ASSERT_TRUE(pack.open((rails / "_rails.dat").string().c_str()));
    // The pack lies in the same folder as the rails, yet the count equals the number of rails, so
    // it holds no entry for itself.
    EXPECT_EQ(pack.entries().size(), group.rails.size());
    const int fromPack = objectFreeNumber();
    uint8_t* bytes = pack.read(group.railFileName(1).c_str());
    ASSERT_NE(bytes, nullptr);
    // The loader takes a start and an end pointer. lastSize gives the length of the latest read,
    // so it must be asked for before anything else is read from the pack.
    ASSERT_TRUE(objectLoadFromMemory(bytes, bytes + pack.lastSize(), fromPack));
    EXPECT_EQ(objectGet(fromPack)->meshes.size(), 3u);

    // With false the loose rail files go and the pack stays; with true the whole folder is
    // removed.
    EXPECT_TRUE(cleanRailsFolder(course(), false));
    EXPECT_FALSE(fs::exists(rails / group.railFileName(0)));
    EXPECT_TRUE(fs::exists(rails / "_rails.dat"));
    EXPECT_TRUE(cleanRailsFolder(course(), true));
    EXPECT_FALSE(fs::exists(rails));
}

// The tube is lit from outside: every vertex's normal points from the rail's centre line through
// the vertex, on both devices' mesh classes (the Direct3D 11 one, which the course folders are
// made with, keeps the normals the builder writes), in the built rails and in their files. A
// rail far from the world's origin tells a normal taken from the vertex's place apart.
TEST_F(RailBuilder, RailNormalsPointOutOfTheTube) {
    // At x = 3000 a normal made from the vertex's position would point along +x all around the
    // tube. On the side at x = 2999.625 the outward direction is -x, so the cosine would be about
    // -1 and the check would fail.
    constexpr float kLineX = 3000.0f, kCentreY = 5.0f;
    // The ASSERT macros return from this lambda only, so a rail that fails one does not stop the
    // caller from checking the next.
    auto expectOutward = [&](int rail, const char* what) {
        const objectRecord* o = objectGet(rail);
        ASSERT_NE(o, nullptr) << what;
        ASSERT_EQ(o->meshes.size(), 3u) << what;
        for (std::size_t level = 0; level < o->meshes.size(); ++level) {
            K3D::cMesh* m = o->meshes[level];
            vertexLayout layout;
            ASSERT_TRUE(m->getVertexFormat(layout));
            ASSERT_GT(layout.nx, 0) << what;
            int wrong = 0;
            float worst = 1.0f;
            for (int i = 0; i < m->vertexCount; ++i) {
                // The layout gives offsets counted in floats, while vertexSize is the step from
                // one vertex to the next in the vertex buffer, so the step is applied before the
                // cast.
                const float* v = reinterpret_cast<const float*>(m->vertices.data() + i * m->vertexSize);
                const Vec3 n(v[layout.nx], v[layout.ny], v[layout.nz]);
                // The rail runs along z, so the outward direction has no z part.
                const Vec3 out(v[layout.x] - kLineX, v[layout.y] - kCentreY, 0.0f);
                // This is the cosine between the normal and the outward direction. The normal's z
                // still counts in its length, so one leaning 30 degrees along the rail scores
                // about 0.87 and is wrong. A zero normal scores -1, which avoids a division by
                // zero.
                const float along = vec3Length(n) > 0.0f ? (n.x * out.x + n.y * out.y) / (vec3Length(n) * vec3Length(out)) : -1.0f;
                worst = std::min(worst, along);
                // Smoothing averages the normals of a ring's seam without making them whole again.
                if (along < 0.9f || vec3Length(n) < 0.85f || vec3Length(n) > 1.05f) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << what << ", level " << level << ": worst cosine " << worst;
        }
    };
    for (const int mode : {kRendererDirect3D9, kRendererDirect3D11}) {
        SCOPED_TRACE(mode == kRendererDirect3D9 ? "Direct3D 9 meshes" : "Direct3D 11 meshes");
        // The mesh classes and the mode are set before the build, so that its meshes are made
        // under the mode being tested.
        K3D::meshClassesInstall();
        renderMode = mode;
        // Each mode gets its own folder, because export keeps files it finds and the read-back
        // must see those written in this pass.
        testsupport::TempDir folder;
        cRailGroup group(nullptr);
        std::vector<Vec3> line = straight(700);
        for (Vec3& p : line) p.x = kLineX;
        ASSERT_EQ(buildRail(group, line, false, folder.path().string(), programFolder()), RailBuildResult::Built);
        ASSERT_EQ(group.rails.size(), 2u);
        for (std::size_t i = 0; i < group.rails.size(); ++i) {
            expectOutward(group.rails[i], "built");
            const int loaded = objectFreeNumber();
            const fs::path file = folder.path() / "rails" / group.railFileName(static_cast<int>(i));
            ASSERT_TRUE(objectLoadFlagged(file.string().c_str(), loaded, true)) << file;
            expectOutward(loaded, "read back");
            objectDelete(loaded);
        }
    }
    // renderMode outlives the test, so the Direct3D 9 value is put back for those that follow.
    renderMode = kRendererDirect3D9;
}

TEST_F(RailBuilder, ClosedRailsEndWhereTheyBeganAndTooFewPointsBuildNothing) {
    cRailGroup loop(nullptr);
    const std::vector<Vec3> square = {Vec3(0, 0, 0), Vec3(200, 0, 0), Vec3(200, 0, 200), Vec3(0, 0, 200)};
    ASSERT_EQ(buildRail(loop, square, true, course(), programFolder()), RailBuildResult::Built);
    // Closing the rail repeats the first point at the end, so four corners become five spline
    // points and the two ends of the 0 to 1 range meet.
    ASSERT_EQ(loop.spline.count(), 5);
    EXPECT_EQ(loop.spline.point(4), loop.spline.point(0));
    EXPECT_EQ(loop.spline.pointAt(1.0f), loop.spline.pointAt(0.0f));

    for (const std::vector<Vec3>& few : {std::vector<Vec3>{}, std::vector<Vec3>{Vec3(1, 2, 3)}}) {
        cRailGroup group(nullptr);
        // Two points are the least that describe a line; with none or one the group is left
        // without rails or posts.
        EXPECT_EQ(buildRail(group, few, false, course(), programFolder()), RailBuildResult::TooFewPoints);
        EXPECT_TRUE(group.rails.empty());
        EXPECT_TRUE(group.supportGroups.empty());
    }
}

TEST_F(RailBuilder, WithoutThePostModelTheRailIsStillBuilt) {
    testsupport::TempDir elsewhere;
    cRailGroup group(nullptr);
    // NoPostModel does not mean that nothing was made: the rails exist and only the posts are
    // absent, so a caller must not treat every result but Built as an empty group.
    EXPECT_EQ(buildRail(group, straight(600), false, course(), elsewhere.path().string()), RailBuildResult::NoPostModel);
    EXPECT_TRUE(group.supportGroups.empty());
    EXPECT_EQ(group.rails.size(), 2u);
}

TEST_F(RailBuilder, RailMarkersKeepTheSideOfTheirLastBuildAndSwitchIt) {
    cRailMarkers set(nullptr);
    EXPECT_EQ(set.side(), 0);
    set.setJoin(true);  // no group yet: ignored
    EXPECT_FALSE(set.join());
    for (const Vec3& p : straight(300)) set.addMarker(p.x, p.y, p.z);
    ASSERT_EQ(set.buildRails(1, course(), programFolder()), RailBuildResult::Built);
    EXPECT_EQ(set.side(), 1);
    // The rail runs 5 above the markers.
    EXPECT_FLOAT_EQ(set.group()->spline.point(0).y, 5.0f);
    const int firstNumber = set.group()->number();
    ASSERT_EQ(set.buildRails(0, course(), programFolder()), RailBuildResult::Built);
    // The side passed in counts for the first build only. This build asks for 0 but keeps the 1
    // already in use, and toggleSide is what changes it.
    EXPECT_EQ(set.side(), 1);
    // Rebuilding yields a group with the next number, and so new rail file names. The first number
    // was copied beforehand and the group is fetched again after each build.
    EXPECT_EQ(set.group()->number(), firstNumber + 1);
    set.toggleSide(programFolder());
    EXPECT_EQ(set.side(), 0);
    // Switching the side moves the posts as well: side 0 puts them at x = +2, as in a fresh build.
    for (const SupportGroup& g : set.group()->supportGroups)
        for (int post : g.supports) EXPECT_NEAR(objectPositionX(post), 2.0f, 1e-3f);
    set.update();  // the finest level only
    EXPECT_EQ(objectGet(set.group()->rails[0])->meshes[0]->limbVisible, 1);
    EXPECT_EQ(objectGet(set.group()->rails[0])->meshes[2]->limbVisible, 0);
}

}  // namespace
