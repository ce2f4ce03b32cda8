// The distance boards of shipped courses as the race view builds them: on courses of both
// directions, in furlongs and in metres, every board's digits read forward (not mirrored) from
// the track beside it, left to right in the number's order, and do so again once the posts have
// turned for the other side of the camera and back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/scene/course_scene.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/object_placement.h"
#include "tests/course/indexed_scene_fixture.h"
#include "tests/course/picture_view.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;
using picturetest::dot;
using picturetest::unit;

const fs::path kProgramFolder = CORVANEL_BIN_DIR;

class BoardDigits : public coursetest::IndexedSceneTest {
protected:
    void TearDown() override {
        scene_.reset();
        route_.reset();
        IndexedSceneTest::TearDown();
    }

    // The posts and boards of a mile race on the course's first layout; false without the data.
    bool build(const std::string& course, bool metres) {
        const fs::path folder = kProgramFolder / "3D/courses" / course;
        if (!fs::exists(folder / "db/_data.dat") || !fs::exists(kProgramFolder / "3D/entities/track/Furlong post 01.k3d"))
            return false;
        scene_.reset();
        route_ = std::make_unique<course::cCourseRoute>();
        scene_ = std::make_unique<course::cCourseScene>(route_.get(), &map_, metres);
        scene_->setAssetFolder(kProgramFolder.string());
        scene_->loadPostModels();
        if (!course::loadRouteData(folder.string() + "/", 1, 1, 0, 0, *route_, scene_.get(), false)) return false;
        scene_->orientPosts(false);
        return true;
    }

    // From the board across to the nearest point of the track's path, level.
    Vec3 towardsTrack(const course::BoardEntry& b) const {
        Vec3 nearest;
        float best = std::numeric_limits<float>::max();
        for (const course::RoutePoint& p : route_->points()) {
            const float d = std::hypot(static_cast<float>(p.x) - b.x, static_cast<float>(p.z) - b.z);
            if (d < best) best = d, nearest = Vec3(static_cast<float>(p.x), 0.0f, static_cast<float>(p.z));
        }
        return unit(nearest - Vec3(b.x, 0.0f, b.z));
    }

    // Every board reads as its number: its digits face one way and run left to right as read
    // from that side; with fromTrack, that side is the track's.
    void expectBoardsRead(bool fromTrack) {
        ASSERT_FALSE(scene_->boards.empty());
        for (std::size_t j = 0; j < scene_->boards.size(); ++j) {
            const course::BoardEntry& b = scene_->boards[j];
            SCOPED_TRACE(testing::Message() << "board " << j << " showing " << b.number);
            ASSERT_EQ(b.digits.size(), std::to_string(b.number).size());
            std::vector<picturetest::PictureView> views;
            for (int digit : b.digits) {
                const K3D::cMesh* mesh = course::scenemesh::meshOf(digit, 0);
                ASSERT_NE(mesh, nullptr);
                views.push_back(picturetest::pictureView(*mesh, picturetest::meshWorld(digit, *mesh)));
            }
            const Vec3 facing = views.front().facing;
            if (fromTrack) {
                const Vec3 track = towardsTrack(b);
                EXPECT_GT(dot(facing, track), 0.9f) << "read from the track, not mirrored";
                // In front of the post, on the track's side.
                EXPECT_GT(dot(views.front().centre - Vec3(b.x, b.y, b.z), track), 0.3f);
            }
            const Vec3 right = picturetest::readersRight(facing);
            for (std::size_t k = 0; k < views.size(); ++k) {
                EXPECT_GT(dot(views[k].facing, facing), 0.999f) << "digit " << k << " turned apart";
                if (k > 0) {
                    EXPECT_GT(dot(views[k].centre - views[k - 1].centre, right), 0.5f) << "digits " << k - 1 << " and " << k;
                }
            }
        }
    }

    course::cCourseMap map_;
    std::unique_ptr<course::cCourseRoute> route_;
    std::unique_ptr<course::cCourseScene> scene_;
};

TEST_F(BoardDigits, ReadForwardFromTheTrackInOrderOnCoursesOfBothDirections) {
    struct Case {
        const char* course;
        bool leftHanded;
    };
    for (const Case& c : {Case{"GB_York", true}, Case{"GB_Ascot", false}})
        for (bool metres : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.course << (metres ? " in metres" : " in furlongs"));
            if (!build(c.course, metres)) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped courses and post models";
            ASSERT_EQ(route_->isLeftHanded(), c.leftHanded);
            expectBoardsRead(true);
            scene_->orientPosts(true);
            expectBoardsRead(false);
            scene_->orientPosts(false);
            expectBoardsRead(true);
        }
}

}  // namespace
