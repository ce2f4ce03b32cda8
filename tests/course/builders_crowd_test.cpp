// The crowd builder: how many people an outline holds, seeded runs that keep everyone inside the
// outline, groups of at most 180, facing the rails, standing on a surface, the zone files read
// back through the crowd files, and the crowd marker set's refusal of small outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "course/builders/crowd_builder.h"
#include "course/markers/crowd_markers.h"
#include "course/markers/rail_markers.h"
#include "course/scene/crowd_files.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/rail_group.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/services/file_pack.h"
#include "marker_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace course;
namespace fs = std::filesystem;

// Adds two people templates to the marker tests' engine, and helpers to seed, build and collect. A
// test seeds first, then builds; the builder splits the people into batches, and each batch
// normally ends as one merged mesh.
class CrowdBuilder : public markertest::MarkerTest {
protected:
    void SetUp() override {
        MarkerTest::SetUp();
        // Two hidden people templates: small boxes of 12 vertices with indices.
        for (int i = 0; i < 2; ++i) {
            // A number stays free only until an object takes it, so each is used before the next
            // is asked for.
            const int n = objectFreeNumber();
            ASSERT_TRUE(objectMakeBox(n, 2.0f + static_cast<float>(i), 10.0f, 2.0f));
            objectHide(n);
            models_.people.push_back(n);
        }
    }
    void TearDown() override {
        // The model set is a member and outlives this call; it is emptied first so that it does
        // not keep the numbers of this test's objects.
        models_.people.clear();
        MarkerTest::TearDown();
    }
    // Sets both the C library's generator and the engine's own state. Seeding one alone would
    // leave draws from the other dependent on the tests run before.
    static void seed(unsigned value) {
        std::srand(value);
        k3dCore.randomState = value;
    }
    // Corners in order round the edge, at height zero. Tests that need a raised outline change y
    // afterwards.
    static std::vector<Vec3> rectangle(float x0, float z0, float width, float depth) {
        return {Vec3(x0, 0, z0), Vec3(x0 + width, 0, z0), Vec3(x0 + width, 0, z0 + depth), Vec3(x0, 0, z0 + depth)};
    }
    // Joins the batches in their own order, so a person's index tells the group: below 180 is the
    // first, 180 to 359 the second.
    static std::vector<CrowdPerson> everyone(const cCrowdBuilder& b) {
        std::vector<CrowdPerson> out;
        for (const CrowdBatch& batch : b.batches()) out.insert(out.end(), batch.people.begin(), batch.people.end());
        return out;
    }
    static void build(cCrowdBuilder& builder, const std::vector<Vec3>& outline, const cCrowdModelSet* models,
                      const std::vector<const cRailGroup*>& rails = {}) {
        for (const Vec3& p : outline) builder.addOutlinePoint(p.x, p.y, p.z);
        builder.build(nullptr, models, rails);
    }

    cCrowdModelSet models_;
};

TEST_F(CrowdBuilder, OnePersonPerEightySquareUnitsPlusOne) {
    // 10 x 79.9 is 799 square units: nine whole eighties plus one makes 10. At 800 there are ten
    // whole eighties, so 11.
    EXPECT_EQ(cCrowdBuilder::peopleFor(rectangle(0, 0, 10, 79.9f)), 10);
    EXPECT_EQ(cCrowdBuilder::peopleFor(rectangle(0, 0, 10, 80)), 11);
    // The winding does not matter.
    std::vector<Vec3> reversed = rectangle(5, 5, 10, 80);
    // Reversing the corners flips the sign of a signed area; the count must not follow it.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(cCrowdBuilder::peopleFor(reversed), 11);
    // An L-shaped outline: the notch is outside.
    const std::vector<Vec3> ell = {Vec3(0, 0, 0), Vec3(20, 0, 0), Vec3(20, 0, 10), Vec3(10, 0, 10), Vec3(10, 0, 20),
                                   Vec3(0, 0, 20)};
    // 20 x 20 less the 10 x 10 notch is 300. The point (15, 15) lies in the notch, so it is within
    // the bounding box but outside the outline, which a mere box test would get wrong.
    EXPECT_FLOAT_EQ(cCrowdBuilder::outlineArea(ell), 300.0f);
    EXPECT_TRUE(cCrowdBuilder::insidePolygon(ell, 5, 15));
    EXPECT_FALSE(cCrowdBuilder::insidePolygon(ell, 15, 15));
    EXPECT_FALSE(cCrowdBuilder::insidePolygon(ell, -1, 5));
}

TEST_F(CrowdBuilder, SeededRunsPlaceEveryoneInsideTheOutlineAndRepeat) {
    // 200 x 200 less a 140 x 140 notch leaves 20400 square units, so 255 whole eighties plus one:
    // 256 people in two groups.
    const std::vector<Vec3> ell = {Vec3(0, 0, 0), Vec3(200, 0, 0), Vec3(200, 0, 60), Vec3(60, 0, 60),
                                   Vec3(60, 0, 200), Vec3(0, 0, 200)};
    std::vector<CrowdPerson> first;
    for (int run = 0; run < 2; ++run) {
        // Seeded again for each run, directly before the build, so both runs draw the same
        // sequence.
        seed(99);
        cCrowdBuilder builder;
        build(builder, ell, &models_);
        const std::vector<CrowdPerson> people = everyone(builder);
        ASSERT_EQ(static_cast<int>(people.size()), cCrowdBuilder::peopleFor(ell));
        for (const CrowdPerson& p : people) {
            EXPECT_TRUE(cCrowdBuilder::insidePolygon(ell, p.x, p.z)) << p.x << ", " << p.z;
            EXPECT_FLOAT_EQ(p.y, 0.0f);
            EXPECT_FLOAT_EQ(p.angle, 0.0f);  // no rails: nobody turns
        }
        // The people's own objects are gone; one merged mesh per group stays.
        EXPECT_TRUE(builder.people().empty());
        // The merged meshes run parallel to the batches, one for one, which lets later tests
        // compare batch 0 with remade()[0].
        EXPECT_EQ(builder.remade().size(), builder.batches().size());
        for (int mesh : builder.remade()) EXPECT_TRUE(objectExists(mesh));
        if (run == 0) {
            first = people;
        } else {
            // Fatal, because the loop indexes both lists by the same number.
            ASSERT_EQ(people.size(), first.size());
            for (std::size_t i = 0; i < people.size(); ++i) {
                // Exact comparison is right here: the same draws go through the same arithmetic,
                // so the coordinates must match to the last bit.
                EXPECT_EQ(people[i].x, first[i].x);
                EXPECT_EQ(people[i].z, first[i].z);
            }
        }
    }
    // A different seed scatters them differently, over the whole outline.
    seed(1234);
    cCrowdBuilder other;
    // The same outline gives the same number of people, so first can be indexed alongside.
    build(other, ell, &models_);
    const std::vector<CrowdPerson> people = everyone(other);
    int differ = 0, farArm = 0, nearArm = 0;
    for (std::size_t i = 0; i < people.size(); ++i) {
        differ += people[i].x != first[i].x;
        // Counts the part of the arm beyond 100, which is 100 of the arm's 140 units of length.
        // That makes 0.41 x 100 / 140, or about 29 percent: some 75 of the 256 people, with about
        // 30 allowed either way for chance.
        farArm += people[i].x > 100;
        nearArm += people[i].z > 100;
    }
    EXPECT_GT(differ, static_cast<int>(people.size()) / 2);
    // Each arm holds 140 x 60 of the 20400 square units: about 41 percent of the people.
    EXPECT_NEAR(farArm, 0.41 * static_cast<double>(people.size()) * (100.0 / 140.0), people.size() * 0.12);
    EXPECT_NEAR(nearArm, 0.41 * static_cast<double>(people.size()) * (100.0 / 140.0), people.size() * 0.12);
}

TEST_F(CrowdBuilder, FourHundredPeopleMakeGroupsOf180180And40SeededAtTheCorners) {
    // 400 people: an area just under 400 x 80.
    const float side = std::sqrt(399.5f * 80.0f);
    const std::vector<Vec3> square = rectangle(0, 0, side, side);
    ASSERT_EQ(cCrowdBuilder::peopleFor(square), 400);
    seed(5);
    cCrowdBuilder builder;
    build(builder, square, &models_);
    ASSERT_EQ(builder.batches().size(), 3u);
    // Groups fill up to 180 before the next begins, and the remainder goes into the last: 400 -
    // 180 - 180 = 40.
    EXPECT_EQ(builder.batches()[0].people.size(), 180u);
    EXPECT_EQ(builder.batches()[1].people.size(), 180u);
    EXPECT_EQ(builder.batches()[2].people.size(), 40u);
    // The first groups grow from the people nearest the corners (x min, z min), then (x min, z max).
    const std::vector<CrowdPerson> people = everyone(builder);
    // Gives an index into the joined list and not a distance, so the result can be checked against
    // the range of a group.
    auto nearestTo = [&](float x, float z) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < people.size(); ++i)
            if (std::hypot(people[i].x - x, people[i].z - z) < std::hypot(people[best].x - x, people[best].z - z))
                best = i;
        return best;
    };
    // The person nearest the corner must belong to the first group, and the one nearest the
    // opposite z corner to the second.
    EXPECT_LT(nearestTo(0, 0), 180u);
    const std::size_t second = nearestTo(0, side);
    EXPECT_GE(second, 180u);
    EXPECT_LT(second, 360u);
    // A merged mesh's bounds hold its people.
    const CrowdBatch& b = builder.batches()[0];
    for (const CrowdPerson& p : b.people) {
        EXPECT_GE(p.x, b.min.x - 1e-3f);
        EXPECT_LE(p.x, b.max.x + 1e-3f);
    }
    EXPECT_GT(b.radius, 0.0f);
    // They are the merged mesh's own bounds.
    const boundsRecord& engine = objectGet(builder.remade()[0])->bounds;
    EXPECT_NEAR(b.radius, engine.radius, 1e-2f);
    EXPECT_NEAR(b.centre.x, engine.centre.x, 1e-3f);
    EXPECT_NEAR(b.max.z, engine.boxMax.z, 1e-3f);
    // Every person's box is in its group's mesh.
    const objectRecord* mesh = objectGet(builder.remade()[0]);
    ASSERT_NE(mesh, nullptr);
    // Three indices to a triangle, so the merged mesh is a plain triangle list.
    EXPECT_EQ(mesh->meshes[0]->primitiveCount * 3, mesh->meshes[0]->indexCount);
    // Both templates have the same vertex count, so 180 times the first one's holds whichever
    // template each person drew.
    EXPECT_EQ(mesh->meshes[0]->vertexCount, 180 * objectGet(models_.people[0])->meshes[0]->vertexCount);
}

TEST_F(CrowdBuilder, LargeGroupsKeepTheirPlacesAndBoundsWithoutAMergedMesh) {
    // People of 5000 indices each: a group of 180 needs 32-bit indices, which an engine without a
    // device may lack; the zone still records everyone and the bounds.
    cCrowdModelSet detailed;
    const int n = objectFreeNumber();
    ASSERT_TRUE(objectMakeSphereEx(n, 10.0f, 30, 30));
    // Checks the test's own premise: if the sphere were too simple, 180 copies would fit in 16-bit
    // indices and the case would not be reached.
    ASSERT_GT(objectGet(n)->meshes[0]->indexCount * 180, 65535);
    detailed.people.push_back(n);
    seed(11);
    cCrowdBuilder builder;
    build(builder, rectangle(0, 0, 150, 100), &detailed);
    ASSERT_EQ(builder.batches().size(), 2u);
    // 150 x 100 over 80 is 187.5, so 187 plus one: a full group of 180 and one of 8. The merged
    // meshes themselves are not checked, since they may be absent here.
    EXPECT_EQ(builder.batches()[0].people.size() + builder.batches()[1].people.size(), 188u);
    for (const CrowdBatch& b : builder.batches()) {
        EXPECT_GT(b.radius, 0.0f);
        for (const CrowdPerson& p : b.people) {
            EXPECT_GE(p.x, b.min.x);
            EXPECT_LE(p.z, b.max.z);
        }
    }
    // The set is emptied before it goes out of scope, as the fixture does with its own.
    detailed.people.clear();
}

TEST_F(CrowdBuilder, PeopleFaceTheNearestSupportPoint) {
    cRailGroup rail(nullptr), farRail(nullptr), bare(nullptr);
    // The points are very far off so that everyone looks in practically the same direction: half a
    // unit sideways at this distance turns a person by far less than the 0.01 degrees allowed.
    rail.supportPoints.push_back({0.0f, 0.0f, 100000.0f, 0.0f});    // due +z of everyone
    farRail.supportPoints.push_back({0.0f, 0.0f, -900000.0f, 0.0f});  // farther, behind
    seed(3);
    cCrowdBuilder builder;
    // A 1 x 400 strip holds six people. The group without points comes first and the farther one
    // before the nearer, so taking the first point found would turn everybody the wrong way.
    build(builder, rectangle(-0.5f, 0, 1, 400), &models_, {&bare, &farRail, &rail});
    const std::vector<CrowdPerson> people = everyone(builder);
    ASSERT_EQ(people.size(), 6u);
    // Adding 360 and taking the remainder brings equal angles together: -180 and 180 both give
    // 180.
    for (const CrowdPerson& p : people) EXPECT_NEAR(std::fmod(p.angle + 360.0f, 360.0f), 180.0f, 0.01f);

    // Rail groups without support points turn nobody.
    seed(3);
    cCrowdBuilder unturned;
    build(unturned, rectangle(-0.5f, 0, 1, 400), &models_, {&bare});
    for (const CrowdPerson& p : everyone(unturned)) EXPECT_FLOAT_EQ(p.angle, 0.0f);
}

TEST_F(CrowdBuilder, PeopleStandOnTheirSurfaceOrFallBackToTheGround) {
    const int stand = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(stand, 100.0f, 20.0f, 100.0f));
    // The box is 20 high and centred on its position, so at 10 it reaches from 0 to 20.
    objectPosition(stand, 0.0f, 10.0f, 0.0f);  // its top at 20
    seed(8);
    cCrowdBuilder onStand;
    onStand.setSurface(stand);
    std::vector<Vec3> outline = rectangle(-20, -20, 40, 40);
    // The outline lies at 30, above the stand. A person at 20 therefore took the height from the
    // surface and not from the outline or the ground.
    for (Vec3& p : outline) p.y = 30.0f;
    build(onStand, outline, &models_);
    ASSERT_FALSE(everyone(onStand).empty());
    for (const CrowdPerson& p : everyone(onStand)) EXPECT_NEAR(p.y, 20.0f, 0.01f);
    EXPECT_TRUE(onStand.batches()[0].onSurface);

    // An outline beside the stand: every downward ray misses, people fall back to the ground.
    seed(8);
    cCrowdBuilder beside;
    beside.setSurface(stand);
    // The stand reaches only to 50 on x and z, so nothing lies beneath this outline. 400 square
    // units give six people, who must end at 0 and not at the outline's 30.
    std::vector<Vec3> away = rectangle(500, 500, 20, 20);
    for (Vec3& p : away) p.y = 30.0f;
    build(beside, away, &models_);
    ASSERT_EQ(everyone(beside).size(), 6u);
    for (const CrowdPerson& p : everyone(beside)) EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(CrowdBuilder, AnOutlineWithoutAreaOrModelsEndsWithNobody) {
    seed(1);
    cCrowdBuilder flat;
    // Four points on one line enclose nothing. The plus one in the count must not produce a person
    // here.
    build(flat, {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(20, 0, 0), Vec3(30, 0, 0)}, &models_);
    EXPECT_TRUE(flat.batches().empty());
    cCrowdModelSet none;
    cCrowdBuilder noModels;
    // A proper outline this time, so the empty model set is the only reason for the empty result.
    build(noModels, rectangle(0, 0, 50, 50), &none);
    EXPECT_TRUE(noModels.batches().empty());
}

TEST_F(CrowdBuilder, ZoneFilesLoadBackWithEveryoneInsideTheirZone) {
    testsupport::TempDir course;
    std::vector<cRailMarkers*> rails;
    cCrowdMarkers zone(nullptr, &models_, &rails);
    EXPECT_EQ(zone.colour(), rgb(255, 255, 0));
    // 150 x 200 is 30000 square units: 375 plus one makes 376 people, in groups of 180, 180 and
    // 16.
    const std::vector<Vec3> outline = rectangle(100, 100, 150, 200);
    for (const Vec3& p : outline) {
        zone.addMarker(p.x, p.y, p.z);
        // Three markers are too few for a zone: nothing is built or written.
        if (zone.markerCount() == 3) {
            EXPECT_EQ(zone.buildZone(course.path().string()), ZoneBuildResult::TooFewMarkers);
            EXPECT_EQ(zone.builder(), nullptr);
            EXPECT_FALSE(zone.writeZone(course.path().string()));
            EXPECT_FALSE(fs::exists(course.path() / "crowd" / crowdZoneFileName(zone.zoneId(), 0)));
        }
    }
    // Seeded after the refused attempt and just before the real build, so the layout does not
    // depend on what came before.
    seed(42);
    ASSERT_EQ(zone.buildZone(course.path().string()), ZoneBuildResult::Built);
    ASSERT_NE(zone.builder(), nullptr);
    const std::size_t groups = zone.builder()->batches().size();
    ASSERT_EQ(groups, 3u);  // 376 people

    const fs::path crowd = course.path() / "crowd";
    const std::string listBytes = testsupport::readFile(crowd / kCrowdListName);
    // The files are read back through the decoders, so this checks the writer and the reader
    // against each other.
    const auto list = decodeCrowdList(reinterpret_cast<const std::uint8_t*>(listBytes.data()), listBytes.size());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), groups);
    std::size_t total = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        // The list names the group files in batch order, which is why entry g can be compared with
        // batch g below.
        EXPECT_EQ((*list)[g], zone.zoneId() + "_3D_" + std::to_string(g) + ".dat");
        const std::string bytes = testsupport::readFile(crowd / (*list)[g]);
        const auto read = decodeCrowdZone(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(read);
        // A zone file is a fixed header followed by one fixed-size record per person, with nothing
        // after them.
        EXPECT_EQ(bytes.size(), kZoneHeaderBytes + read->people.size() * kZonePersonBytes);
        EXPECT_EQ(read->minimum, zone.builder()->batches()[g].min);
        for (const CrowdPerson& p : read->people) {
            EXPECT_TRUE(cCrowdBuilder::insidePolygon(outline, p.x, p.z));
            EXPECT_GE(p.x, read->minimum.x - 1e-3f);
            EXPECT_LE(p.z, read->maximum.z + 1e-3f);
        }
        total += read->people.size();
    }
    // No one is lost or written twice when the people are divided among the files.
    EXPECT_EQ(static_cast<int>(total), cCrowdBuilder::peopleFor(outline));

    // A smaller rebuild of the same zone leaves no stale group behind.
    cCrowdMarkers small(zone.zoneId(), nullptr, &models_, &rails);
    for (const Vec3& p : rectangle(0, 0, 20, 20)) small.addMarker(p.x, p.y, p.z);
    ASSERT_EQ(small.buildZone(course.path().string()), ZoneBuildResult::Built);
    EXPECT_TRUE(fs::exists(crowd / crowdZoneFileName(zone.zoneId(), 0)));
    EXPECT_FALSE(fs::exists(crowd / crowdZoneFileName(zone.zoneId(), 1)));
    EXPECT_FALSE(fs::exists(crowd / crowdZoneFileName(zone.zoneId(), 2)));

    // The pack holds the list and the zone file.
    ASSERT_TRUE(packCrowdFolder(course.path().string()));
    K3D::cFilePack pack;
    ASSERT_TRUE(pack.open((crowd / "_crowd.dat").string().c_str()));
    EXPECT_EQ(pack.entries().size(), 2u);
    EXPECT_NE(pack.read(kCrowdListName), nullptr);
}

TEST_F(CrowdBuilder, ZoneIdsFromTheMapNameFilesOnlyInsideTheCrowdFolder) {
    testsupport::TempDir course;
    // Covers climbing out of the folder, a separator, a bare parent name, an id with no
    // characters, and absolute paths in both styles.
    for (const char* id : {"../escape", "a/b", "..", "", "C:\\zone", "/abs"}) {
        cCrowdMarkers zone(id, nullptr, &models_, nullptr);
        for (const Vec3& p : rectangle(0, 0, 10, 10)) zone.addMarker(p.x, p.y, p.z);
        // The id is refused only for writing: the people have been built in memory, as the
        // non-null builder shows.
        EXPECT_EQ(zone.buildZone(course.path().string()), ZoneBuildResult::UnsafeId) << id;
        EXPECT_NE(zone.builder(), nullptr);
    }
    EXPECT_FALSE(fs::exists(course.path().parent_path() / "escape_3D_0.dat"));
    // The folder may have been created before the id was refused; what matters is that nothing was
    // put in it.
    EXPECT_TRUE(!fs::exists(course.path() / "crowd") || fs::is_empty(course.path() / "crowd"));
    // Hexadecimal digits and hyphens must pass, so that the check does not reject ordinary ids.
    EXPECT_TRUE(safeFileNamePart("0f8e2d3c-1b2a-4c5d-9e8f-7a6b5c4d3e2f"));
}

TEST_F(CrowdBuilder, ASurfaceKeepsTheMarkersWhereTheyWerePlaced) {
    cCrowdMarkers loose("loose", nullptr, &models_, nullptr);
    loose.addMarker(0, 50, 0);
    // The marker drops from 50 to 0. The second half of the test repeats this with a surface set,
    // and there the height must stay.
    loose.update();  // no surface, selected: to the ground (0 without a terrain)
    EXPECT_FLOAT_EQ(loose.positions()[0].y, 0.0f);

    cCrowdMarkers placed("placed", nullptr, &models_, nullptr);
    const int stand = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(stand, 10.0f, 20.0f, 10.0f));
    objectPosition(stand, 5.0f, 3.0f, 7.0f);
    placed.setSurface(stand);
    EXPECT_TRUE(placed.sprites());
    ASSERT_NE(placed.surfaceMarker(), 0);
    EXPECT_FLOAT_EQ(objectPositionX(placed.surfaceMarker()), 5.0f);
    // The box is centred at 3 and 20 high, so its top is at 13; the marker stands ten above that,
    // at 23.
    EXPECT_NEAR(objectPositionY(placed.surfaceMarker()), 23.0f, 1e-3f);
    const int firstMarker = placed.surfaceMarker();
    placed.setSurface(stand);
    // Setting the same surface again may reuse the marker object or replace it, but must not leave
    // the old one behind beside a new one.
    EXPECT_FALSE(objectExists(firstMarker) && firstMarker != placed.surfaceMarker());
    placed.addMarker(0, 50, 0);
    // The same call that grounded the loose marker; only the surface differs.
    placed.update();
    EXPECT_FLOAT_EQ(placed.positions()[0].y, 50.0f);
}

}  // namespace
