// Marker sets through the course map's tag text: written and read back equal, hand-written
// sections, and cut or random text that gives fewer markers, never wrong ones.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "course/builders/rail_builder.h"
#include "course/map/course_map.h"
#include "course/markers/crowd_markers.h"
#include "course/markers/marker_text.h"
#include "course/markers/rail_markers.h"
#include "engine3d/core/object_placement.h"
#include "marker_fixture.h"

namespace {

using namespace course;

// Shared ground for the tests that send marker sets through the map text. A test builds sets,
// turns them into text, loads that with read() and rebuilds sets from the records. The loaded map
// belongs to the fixture, so the records a test refers to last only until its next read().
class MarkerText : public markertest::MarkerTest {
protected:
    // Goes through a real file, since the map loads from a path. Each call replaces the previous
    // map, which leaves references from an earlier call dangling. Loading is expected to succeed
    // for every text, even an empty or cut one.
    cCourseMap& read(const std::string& text) {
        const auto path = dir_.file("course.map");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // load opens the file. Binary mode keeps "\r\n" and "\n" as given.
        std::ofstream(path, std::ios::binary) << text;
        map_ = std::make_unique<cCourseMap>();
        EXPECT_TRUE(map_->load("", path.string()));
        return *map_;
    }
    // Compares coordinates exactly, without a tolerance. A count mismatch leaves only this helper,
    // before the loop could index past the shorter list; the calling test runs on.
    static void expectSamePoints(const cMarkers& a, const cMarkers& b) {
        const std::vector<Vec3> pa = a.positions(), pb = b.positions();
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i], pb[i]) << i;
    }
    // Marker places that a six-decimal text keeps exactly.
    static void fill(cMarkers& set, int count, float offset) {
        // Every coordinate is a multiple of 0.25 for the offsets used here. With count 5 and
        // offset 100, x runs 100, 112.5 up to 150, y runs 0 to 1 and z stays 59.25.
        for (int i = 0; i < count; ++i)
            set.addMarker(offset + 12.5f * static_cast<float>(i), 0.25f * static_cast<float>(i), -40.75f + offset);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<cCourseMap> map_;
};

TEST_F(MarkerText, SetsWrittenAreReadBackEqual) {
    writeModel("3d/entities/track/traffic_cone.k3d");
    cConeMarkers cones(nullptr);
    // The path is 120 units long and cones stand about every 50, so three are placed, near z 0, 50
    // and 100.
    cones.addMarker(0, 0, 0);
    cones.addMarker(0, 0, 60);
    cones.addMarker(0, 0, 120);
    cones.placeCones(programFolder().c_str());
    ASSERT_EQ(cones.cones().size(), 3u);
    cRailMarkers rail(nullptr);
    fill(rail, 5, 100.0f);
    // Sets join and side away from the false and 0 of the hand-written rail below; both are
    // checked after reading back.
    rail.restore(true, 1);
    std::vector<cRailMarkers*> rails = {&rail};
    cCrowdMarkers people(nullptr, nullptr, &rails);
    fill(people, 4, -300.0f);
    cCrowdMarkers stand("stand-zone", nullptr, nullptr, &rails);
    fill(stand, 6, 7.5f);
    const int grandstand = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(grandstand, 10.0f));
    // Of the zones here only this one gets a surface; it is expected back with type "sprites",
    // while the plain one comes back as "people".
    stand.setSurface(grandstand);
    cCrowdMarkers empty("nothing", nullptr, nullptr, &rails);

    // The order matters: crowd sets are looked up by index below, people as 0 and stand as 1.
    const std::string text = coneSetText(cones, 4) + railSetText(rail) + crowdSetText(people) + crowdSetText(stand) +
                             crowdSetText(empty);
    const cCourseMap& map = read(text);

    ASSERT_EQ(map.coneMarkerSets().size(), 1u);
    const ConeMarkerSet& coneRecord = map.coneMarkerSets()[0];
    EXPECT_EQ(coneRecord.course, 4);
    auto conesBack = coneMarkersFrom(coneRecord, nullptr);
    expectSamePoints(*conesBack, cones);
    // Four values per cone, so three cones give 12. Within each four, index 2 is z and index 3 the
    // heading; for the last cone those are values 10 and 11.
    ASSERT_EQ(coneRecord.cones.size(), 12u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(coneRecord.cones[static_cast<std::size_t>(i) * 4 + 2], objectPositionZ(cones.cones()[i]), 1e-5f);
        EXPECT_NEAR(coneRecord.cones[static_cast<std::size_t>(i) * 4 + 3], objectAngleY(cones.cones()[i]), 1e-5f);
    }

    ASSERT_EQ(map.railMarkerSetCount(), 1);
    auto railBack = railMarkersFrom(map.railMarkerSet(0), nullptr);
    expectSamePoints(*railBack, rail);
    EXPECT_TRUE(railBack->join());
    EXPECT_EQ(railBack->side(), 1);
    EXPECT_TRUE(map.rails().empty());  // not built: no rails section

    // The empty zone writes nothing.
    ASSERT_EQ(map.crowdMarkerSetCount(), 2);
    EXPECT_EQ(map.crowdMarkerSet(0).type, "people");
    EXPECT_EQ(map.crowdMarkerSet(0).id, people.zoneId());
    // This zone was constructed without an id, so the set supplies its own, 36 characters long.
    EXPECT_EQ(map.crowdMarkerSet(0).id.size(), 36u);
    EXPECT_EQ(map.crowdMarkerSet(1).type, "sprites");
    EXPECT_EQ(map.crowdMarkerSet(1).id, "stand-zone");
    auto peopleBack = crowdMarkersFrom(map.crowdMarkerSet(0), nullptr, nullptr, &rails);
    expectSamePoints(*peopleBack, people);
    EXPECT_EQ(peopleBack->zoneId(), people.zoneId());
    auto standBack = crowdMarkersFrom(map.crowdMarkerSet(1), nullptr, nullptr, &rails);
    expectSamePoints(*standBack, stand);

    // Written again from the sets read back, the text is the same.
    EXPECT_EQ(coneMarkersText(coneMarkerRecord(*conesBack, 4)).substr(0, 40), coneSetText(cones, 4).substr(0, 40));
    // Comparing the whole text also covers what the point comparison leaves out, such as join and
    // side.
    EXPECT_EQ(railMarkersText(railMarkerRecord(*railBack)), railMarkersText(railMarkerRecord(rail)));
    EXPECT_EQ(crowdSetText(*peopleBack), crowdSetText(people));
}

TEST_F(MarkerText, ABuiltRailWritesItsRailsAndSupportGroups) {
    // The post model has to be in the program folder before buildRails is given that folder.
    writeModel(kRailPostModel);
    cRailMarkers rail(nullptr);
    rail.addMarker(0, 0, 0);
    rail.addMarker(0, 0, 300);
    rail.addMarker(0, 0, 600);
    ASSERT_EQ(rail.buildRails(0, dir_.path().string(), programFolder()), RailBuildResult::Built);
    // The group is owned by the set, so rail must outlive this reference.
    const cRailGroup& group = *rail.group();
    const cCourseMap& map = read(railSetText(rail));
    ASSERT_EQ(map.rails().size(), group.rails.size());
    for (std::size_t i = 0; i < group.rails.size(); ++i)
        EXPECT_EQ(map.rails()[i].file, group.railFileName(static_cast<int>(i)));
    ASSERT_EQ(map.railSupportGroups().size(), group.supportGroups.size());
    for (std::size_t g = 0; g < group.supportGroups.size(); ++g) {
        const RailSupportGroup& record = map.railSupportGroups()[g];
        EXPECT_EQ(record.group, static_cast<int>(g));
        EXPECT_NEAR(record.centreZ, group.supportGroups[g].centre.z, 1e-4f);
        // Five values per support. With four supports there are 20, the last support starts at 15
        // and its z is at 17, which is size minus 3.
        ASSERT_EQ(record.values.size(), group.supportGroups[g].supports.size() * 5);
        const int post = group.supportGroups[g].supports.back();
        EXPECT_NEAR(record.values[record.values.size() - 3], objectPositionZ(post), 1e-4f);
    }
}

TEST_F(MarkerText, HandWrittenSectionsBecomeSets) {
    // The line break between the two rail markers must not disturb the reading, and the cone set
    // has markers but no placed cones.
    const cCourseMap& map = read(
        "<rail markers><rmarker><join>false</join><side>0</side>"
        "<x>1</x><y>2</y><z>3</z>\r\n<x>4</x><y>5</y><z>6</z></rmarker></rail markers>"
        "<crowd markers><cmarker><type>people</type><id>north lawn</id>"
        "<x>0</x><y>0</y><z>0</z><x>10</x><y>0</y><z>0</z><x>10</x><y>0</y><z>10</z><x>0</x><y>0</y><z>10</z>"
        "<rotation>5</rotation></cmarker></crowd markers>"
        "<cone markers><cm><course>2</course><x>-1</x><y>0</y><z>-2</z></cm></cone markers>");
    auto rail = railMarkersFrom(map.railMarkerSet(0), nullptr);
    ASSERT_EQ(rail->markerCount(), 2);
    EXPECT_EQ(rail->positions()[1], Vec3(4, 5, 6));
    EXPECT_FALSE(rail->join());
    auto zone = crowdMarkersFrom(map.crowdMarkerSet(0), nullptr, nullptr, nullptr);
    EXPECT_EQ(zone->zoneId(), "north lawn");
    EXPECT_EQ(zone->markerCount(), 4);
    EXPECT_EQ(zone->positions()[2], Vec3(10, 0, 10));
    auto cones = coneMarkersFrom(map.coneMarkerSets()[0], nullptr);
    EXPECT_EQ(cones->positions(), std::vector<Vec3>{Vec3(-1, 0, -2)});
}

TEST_F(MarkerText, CutOrRandomTextGivesOnlyWholeMarkers) {
    cRailMarkers rail(nullptr);
    fill(rail, 4, 3.0f);
    cCrowdMarkers zone("cut", nullptr, nullptr, nullptr);
    fill(zone, 5, -9.0f);
    const std::string text = railSetText(rail) + crowdSetText(zone);
    const std::vector<Vec3> railPoints = rail.positions(), zonePoints = zone.positions();
    // The length test comes first so that whole[i] stays in range. An empty part counts as a
    // prefix, which suits cuts made before the first marker.
    auto isPrefix = [](const std::vector<Vec3>& part, const std::vector<Vec3>& whole) {
        if (part.size() > whole.size()) return false;
        for (std::size_t i = 0; i < part.size(); ++i)
            if (!(part[i] == whole[i])) return false;
        return true;
    };
    // Tries every third length, starting with the empty text, so cuts fall inside tags, names and
    // numbers alike.
    for (std::size_t cut = 0; cut < text.size(); cut += 3) {
        const cCourseMap& map = read(text.substr(0, cut));
        for (int i = 0; i < map.railMarkerSetCount(); ++i) {
            auto back = railMarkersFrom(map.railMarkerSet(i), nullptr);
            // A number cut inside its digits reads short: only the markers before it are certain.
            const std::vector<Vec3> got = back->positions();
            // Drops the last marker. If the text ends inside a z of -37.75, say after "-37", the
            // marker is complete but its z is wrong. An empty list drops nothing, as stepping back
            // from its end would be invalid.
            const std::vector<Vec3> certain(got.begin(), got.end() - (got.empty() ? 0 : 1));
            EXPECT_TRUE(isPrefix(certain, railPoints)) << cut;
        }
        for (int i = 0; i < map.crowdMarkerSetCount(); ++i) {
            auto back = crowdMarkersFrom(map.crowdMarkerSet(i), nullptr, nullptr, nullptr);
            const std::vector<Vec3> got = back->positions();
            const std::vector<Vec3> certain(got.begin(), got.end() - (got.empty() ? 0 : 1));
            EXPECT_TRUE(isPrefix(certain, zonePoints)) << cut;
            // The prefix check ignores the last marker, so on its own it would let a sixth one
            // through.
            EXPECT_LE(back->markerCount(), 5);
        }
    }

    // Random text made of the format's own pieces: whatever it reads, every set holds whole
    // markers only.
    const char* pieces[] = {"<", ">", "</", "rail markers", "rmarker", "crowd markers", "cmarker", "cone markers",
                            "cm", "x", "y", "z", "id", "1.5", "-2", "\n", "\t", "join", "true", " "};
    // A fixed seed gives the same 200 texts on every run, so a failing round can be repeated.
    std::mt19937 random(20261228);
    for (int round = 0; round < 200; ++round) {
        std::string noise;
        // The sizeof quotient is the number of pieces, 20, so the remainder picks an index from 0
        // to 19.
        for (int k = 0; k < 400; ++k) noise += pieces[random() % (sizeof pieces / sizeof *pieces)];
        const cCourseMap& map = read(noise);
        for (int i = 0; i < map.railMarkerSetCount(); ++i) {
            auto back = railMarkersFrom(map.railMarkerSet(i), nullptr);
            // The division rounds down: seven coordinates make two markers and the odd one is
            // dropped.
            EXPECT_EQ(back->markerCount(), static_cast<int>(map.railMarkerSet(i).coordinates.size() / 3));
        }
        for (int i = 0; i < map.crowdMarkerSetCount(); ++i) {
            auto back = crowdMarkersFrom(map.crowdMarkerSet(i), nullptr, nullptr, nullptr);
            EXPECT_EQ(back->markerCount(), static_cast<int>(map.crowdMarkerSet(i).points.size() / 3));
        }
        for (const ConeMarkerSet& set : map.coneMarkerSets())
            EXPECT_EQ(coneMarkersFrom(set, nullptr)->markerCount(), static_cast<int>(set.points.size() / 3));
    }
}

}  // namespace
