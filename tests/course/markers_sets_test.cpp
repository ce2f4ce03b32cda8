// Marker sets: adding and inserting markers, selection, mouse editing, labels, traffic cones
// along a path and the terrain editor's spline points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course/markers/markers.h"
#include "course/markers/spline_markers.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "marker_fixture.h"

namespace {

using namespace course;
using markertest::RecordingFace;

class MarkerSets : public markertest::MarkerTest {
protected:
    void SetUp() override {
        MarkerTest::SetUp();
        // The camera looks along +z from 100 units back: a marker at the origin is under the
        // middle of the screen.
        cameraSetPosition(0, 0.0f, 0.0f, -100.0f);
        cameraSetAngles(0, 0.0f, 0.0f, 0.0f);
    }
    static MarkerInput mouseAtCentre(bool deleteHeld = false) {
        MarkerInput in;
        in.mouseX = 400, in.mouseY = 300, in.deleteHeld = deleteHeld;
        return in;
    }
    static Vec3 at(const cMarkers& set, int i) {
        Vec3 p;
        EXPECT_TRUE(set.markerPosition(i, p.x, p.y, p.z));
        return p;
    }
};

TEST_F(MarkerSets, MarkersAreSpheresInOrderAndInsertGoesBeforeThePreviousOne) {
    cMarkers set(nullptr);
    set.insertMarker(1, 1, 1);  // no previous marker yet
    EXPECT_EQ(set.markerCount(), 0);
    set.addMarker(0, 0, 0);
    set.addMarker(10, 0, 0);
    set.addMarker(20, 0, 0);
    ASSERT_EQ(set.markerCount(), 3);
    EXPECT_EQ(at(set, 1), Vec3(10, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(objectExists(set.markerObject(i)));
    EXPECT_EQ(set.current()->object(), set.markerObject(2));
    EXPECT_EQ(set.current()->typeNumber(), kMarkerRecordType);
    float x = 0, y = 0, z = 0;
    EXPECT_FALSE(set.markerPosition(3, x, y, z));
    EXPECT_FALSE(set.markerPosition(-1, x, y, z));

    // Releasing the button over the marker at the origin makes it the previous one.
    set.edit(nullptr, kButtonReleased, 0, mouseAtCentre());
    set.edit(nullptr, kButtonReleased, 0, mouseAtCentre());
    ASSERT_NE(set.previous(), nullptr);
    EXPECT_EQ(set.previous()->object(), set.markerObject(0));
    set.insertMarker(-5, 0, 0);
    ASSERT_EQ(set.markerCount(), 4);
    EXPECT_EQ(at(set, 0), Vec3(-5, 0, 0));
    EXPECT_EQ(at(set, 1), Vec3(0, 0, 0));

    // A set takes its markers' objects with it.
    int n = 0;
    {
        cMarkers gone(nullptr);
        gone.addMarker(0, 50, 0);
        n = gone.markerObject(0);
        ASSERT_TRUE(objectExists(n));
    }
    EXPECT_FALSE(objectExists(n));
    EXPECT_TRUE(objectExists(set.markerObject(0)));
}

TEST_F(MarkerSets, DeletingTheCurrentMarkerLeavesNothingToInsertBefore) {
    cMarkers set(nullptr);
    set.addMarker(0, 0, 0);
    set.addMarker(0, 0, 40);
    set.edit(nullptr, kButtonReleased, 0, mouseAtCentre());
    set.edit(nullptr, kButtonReleased, 0, mouseAtCentre());
    ASSERT_NE(set.previous(), nullptr);
    const int picked = set.previous()->object();
    // Delete held while the marker is current: it goes, and so does the set's memory of it.
    set.edit(nullptr, 0, 0, mouseAtCentre(true));
    EXPECT_EQ(set.markerCount(), 1);
    EXPECT_FALSE(objectExists(picked));
    EXPECT_EQ(set.previous(), nullptr);
    set.insertMarker(1, 2, 3);
    EXPECT_EQ(set.markerCount(), 1);
}

TEST_F(MarkerSets, AnUnselectedSetNeitherAddsNorDeletesButStillDrags) {
    cMarkers set(nullptr);
    set.addMarker(0, 0, 0);
    set.setSelected(false);
    EXPECT_FALSE(set.isSelected());
    // A right click over the marker: a selected set would add one under the mouse.
    set.edit(nullptr, 0, kButtonReleased, mouseAtCentre());
    EXPECT_EQ(set.markerCount(), 1);
    EXPECT_TRUE(set.edit(nullptr, kButtonHeld, 0, mouseAtCentre(true)));
    EXPECT_EQ(set.dragged(), set.markerObject(0));
    EXPECT_EQ(set.markerCount(), 1);
    set.edit(nullptr, kButtonReleased, 0, mouseAtCentre(true));
    EXPECT_EQ(set.dragged(), 0);
    EXPECT_EQ(set.markerCount(), 1);

    // Away from every marker nothing is picked.
    MarkerInput corner;
    EXPECT_FALSE(set.edit(nullptr, kButtonHeld, 0, corner));
    EXPECT_EQ(set.dragged(), 0);
}

TEST_F(MarkerSets, IdsRunOnAndLabelsNameSetAndPlace) {
    cMarkers first(nullptr), second(nullptr);
    EXPECT_EQ(second.id(), first.id() + 1);
    cMarkers set(nullptr);
    set.addMarker(-10, 0, 0);
    set.addMarker(0, 0, 0);
    set.addMarker(0, 0, -500);  // behind the camera: no label
    RecordingFace face;
    set.drawLabels(&face);
    ASSERT_EQ(face.lines.size(), 2u);
    EXPECT_EQ(face.lines[1].text, std::to_string(set.id()) + " - 2");
    EXPECT_NEAR(face.lines[1].x, 400.0f, 1.0f);
    EXPECT_NEAR(face.lines[1].y, 300.0f, 1.0f);
    EXPECT_LT(face.lines[0].x, face.lines[1].x);
}

TEST_F(MarkerSets, ConesStandAtTheStartAndEveryFiftyUnitsTurnedAlongThePath) {
    // 120 units along +x: cones at about 0, 50 and 100, heading 90 degrees.
    const std::vector<ConePlace> row = conePlaces({Vec3(0, 0, 0), Vec3(60, 0, 0), Vec3(120, 0, 0)});
    ASSERT_EQ(row.size(), 3u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_NEAR(row[i].x, 50.0f * static_cast<float>(i), 0.5f) << i;
        EXPECT_NEAR(row[i].z, 0.0f, 1e-3f);
        EXPECT_NEAR(row[i].heading, 90.0f * 3.14159265f / 3.14f, 0.01f);
    }
    // Along -z the heading is a half turn.
    const std::vector<ConePlace> back = conePlaces({Vec3(0, 0, 0), Vec3(0, 0, -60)});
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(std::fabs(back[0].heading), 180.0f * 3.14159265f / 3.14f, 0.01f);
    EXPECT_TRUE(conePlaces({}).empty());
    EXPECT_EQ(conePlaces({Vec3(5, 0, 6)}).size(), 1u);

    writeModel("3d/entities/track/traffic_cone.k3d");
    cConeMarkers set(nullptr);
    EXPECT_EQ(set.colour(), rgb(255, 100, 0));
    EXPECT_FLOAT_EQ(set.size(), 5.0f);
    set.placeCones(programFolder().c_str());  // no markers: nothing
    EXPECT_TRUE(set.cones().empty());
    set.addMarker(0, 0, 0);
    set.addMarker(60, 0, 0);
    set.addMarker(120, 0, 0);
    set.placeCones(programFolder().c_str());
    const std::vector<int> firstRow = set.cones();
    ASSERT_EQ(firstRow.size(), 3u);
    EXPECT_NEAR(objectScaleX(firstRow[0]), 0.11f, 1e-5f);
    EXPECT_NEAR(objectAngleY(firstRow[1]), row[1].heading, 0.01f);
    // Placing again replaces the row: the engine holds as many objects as before.
    const std::size_t objects = k3dTables.objectNumbers.size();
    set.placeCones(programFolder().c_str());
    ASSERT_EQ(set.cones().size(), 3u);
    EXPECT_EQ(k3dTables.objectNumbers.size(), objects);
    for (int n : set.cones()) EXPECT_TRUE(objectExists(n));
}

TEST_F(MarkerSets, SplinePointsHaveTheirOwnIdsAndLabelTheirPairing) {
    cSplineMarkers a, b;
    EXPECT_EQ(b.id(), a.id() + 1);
    cMarkers other(nullptr);  // the marker sets count apart
    cSplineMarkers c;
    EXPECT_EQ(c.id(), b.id() + 1);
    a.setColours(rgb(255, 100, 0), rgb(255, 255, 0));
    a.addMarker(0, 0, 0);
    a.addMarker(10, 0, 0);
    EXPECT_EQ(a.markerCount(), 2);
    a.paired = &b;
    RecordingFace face;
    a.drawLabels(&face);
    ASSERT_EQ(face.lines.size(), 3u);
    EXPECT_EQ(face.lines[0].text, "paired with " + std::to_string(b.id()));
    EXPECT_NEAR(face.lines[0].y, face.lines[1].y - 30.0f, 1e-3f);
    EXPECT_EQ(face.lines[1].text, std::to_string(a.id()) + " - 1");
    EXPECT_EQ(face.lines[2].text, std::to_string(a.id()) + " - 2");
    // Without a tile nothing is picked or added.
    EXPECT_EQ(a.pickMarker(nullptr, mouseAtCentre()), 0);
    EXPECT_FALSE(a.edit(nullptr, 0, kButtonReleased, true, mouseAtCentre()));
    EXPECT_EQ(a.markerCount(), 2);
}

}  // namespace
