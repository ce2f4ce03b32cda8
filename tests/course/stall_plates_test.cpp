// The starting stalls of shipped flat courses as built at the start: the number plates face the
// way the runners leave, and the numbers 1 to 20 run in order across the track over both blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/scene/course_scene.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "tests/course/indexed_scene_fixture.h"
#include "tests/course/picture_view.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = CORVANEL_BIN_DIR;


// A plate as the world sees it: its centre, the way it reads from (the side where its picture's u
// runs to the viewer's right and v downwards), its block's centre and the number its picture cell
// shows.
struct Plate {
    Vec3 centre;
    Vec3 facing;
    Vec3 block;
    int number = 0;
};

using picturetest::cross;
using picturetest::dot;
using picturetest::unit;

class StallPlates : public coursetest::IndexedSceneTest {
protected:
    void TearDown() override {
        scene_.reset();
        IndexedSceneTest::TearDown();
    }

    // The course's route for the race and its stalls for the runners; false without the data.
    bool build(const std::string& course, int layout, int furlongs, int runners) {
        const fs::path folder = kProgramFolder / "3D/courses" / course;
        const fs::path stall = kProgramFolder / "3D/entities/track/stall.k3d";
        if (!fs::exists(folder / "db/_data.dat") || !fs::exists(stall)) return false;
        scene_ = std::make_unique<course::cCourseScene>(&route_, &map_, false);
        scene_->setAssetFolder(kProgramFolder.string());
        if (!course::loadRouteData(folder.string() + "/", layout, 0, furlongs, 0, route_, scene_.get(), true)) return false;
        route_.buildDistanceTable();
        scene_->buildStalls(runners);
        return true;
    }

    // The direction the runners go from the start: where the route puts them a short way in.
    Vec3 raceDirection() {
        const int at = objectFreeNumber();
        objectMakeCube(at, 1.0f);
        int cursor = 0;
        route_.positionAtPercent(&cursor, at, -1, 0.0, true, false);
        const Vec3 start(objectPositionX(at), 0.0f, objectPositionZ(at));
        cursor = 0;
        route_.positionAtPercent(&cursor, at, -1, 100.0 * 30.0 / route_.raceDistance(), true, false);
        const Vec3 ahead(objectPositionX(at), 0.0f, objectPositionZ(at));
        objectDelete(at);
        return unit(ahead - start);
    }

    // Every plate of every block: its mesh's frame placed by the block's transform.
    std::vector<Plate> plates() {
        std::vector<Plate> out;
        const std::vector<float> base = templateCell();
        for (int stall : scene_->stalls) {
            objectRecord* o = objectGet(stall);
            for (std::size_t i = 0; i < 10 && i < o->meshes.size(); ++i) {
                const K3D::cMesh& mesh = *o->meshes[i];
                Plate p;
                p.block = Vec3(objectPositionX(stall), objectPositionY(stall), objectPositionZ(stall));
                const picturetest::PictureView view = picturetest::pictureView(mesh, picturetest::meshWorld(stall, mesh));
                p.centre = view.centre;
                p.facing = view.facing;
                float cu = 0.0f, cv = 0.0f;
                course::scenemesh::vertexUV(mesh, 0, cu, cv);
                const int column = static_cast<int>(std::lround((cu - base[0]) / 0.125f));
                const int row = static_cast<int>(std::lround((cv - base[1]) / 0.125f));
                p.number = row * 8 + column + 1;
                out.push_back(p);
            }
        }
        return out;
    }

    // Plate 1's cell in the model as it is stored: the cell of number 1.
    std::vector<float> templateCell() {
        const int fresh = objectFreeNumber();
        std::vector<float> cell{0.0f, 0.0f};
        if (objectLoad((kProgramFolder / "3D/entities/track/stall.k3d").string().c_str(), fresh))
            course::scenemesh::vertexUV(*objectGet(fresh)->meshes[0], 0, cell[0], cell[1]);
        objectDelete(fresh);
        return cell;
    }

    course::cCourseMap map_;
    course::cCourseRoute route_;
    std::unique_ptr<course::cCourseScene> scene_;
};

TEST_F(StallPlates, FaceTheWayOutAndNumberInOrderAcrossTheTrack) {
    struct Case {
        const char* course;
        bool leftHanded;
    };
    for (const Case& c : {Case{"GB_York", true}, Case{"GB_Ascot", false}}) {
        SCOPED_TRACE(c.course);
        scene_.reset();
        if (!build(c.course, 1, 5, 20)) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses and stall model";
        ASSERT_EQ(route_.isLeftHanded(), c.leftHanded);
        ASSERT_EQ(scene_->stalls.size(), 2u);
        const Vec3 out = raceDirection();
        const Vec3 across = unit(cross(Vec3(0.0f, 1.0f, 0.0f), out));
        std::vector<Plate> shown = plates();
        ASSERT_EQ(shown.size(), 20u);
        for (const Plate& p : shown) {
            SCOPED_TRACE(p.number);
            EXPECT_GT(dot(p.facing, out), 0.95f) << "read from the side the runners leave by";
            // On the front of the block (14 deep), not read through it from the back.
            EXPECT_GT(dot(p.centre - p.block, out), 6.0f);
        }
        std::sort(shown.begin(), shown.end(), [](const Plate& a, const Plate& b) { return a.number < b.number; });
        for (int n = 0; n < 20; ++n) EXPECT_EQ(shown[static_cast<std::size_t>(n)].number, n + 1);
        // One way across the track from 1 to 20, a bay's width apart.
        const float first = dot(shown[1].centre - shown[0].centre, across);
        for (std::size_t n = 1; n < shown.size(); ++n) {
            const float step = dot(shown[n].centre - shown[n - 1].centre, across);
            EXPECT_GT(step * first, 0.0f) << "plates " << n << " and " << n + 1 << " out of order";
            EXPECT_NEAR(std::fabs(step), 3.18f, 0.3f) << "plates " << n << " and " << n + 1;
        }
    }
}

}  // namespace
