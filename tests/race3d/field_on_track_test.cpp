// Fields as the race engine draws them across the track, placed on every race layout of every
// shipped course: a field of twenty spread as wide as its runners' side slots need, and the
// biggest field as wide as the track allows, their outside runners keep inside the track's edges
// with room for a horse and rider before the rails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_state.h"
#include "race3d/race/runner_placement.h"
#include "tests/model/engine/engine_test_world.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidestField = 20;
// A runner's middle stays this far inside the track's edge: half a horse and rider's drawn width
// (about 6.3) and a little more, so that no body reaches the rail 4 outside the edge.
constexpr double kInsideEdge = 6.0;
// The race layouts a course folder may hold; the parade and the end chutes carry no field.
constexpr int kLastRaceLayout = 10;

constexpr int kBiggestField = 40;

class FieldOnTrack : public enginetest::EngineWorld {
protected:
    // The side slots of a field of the size, as the engine deals them out at the off.
    static RaceState dealt(int runners) {
        RaceState rs;
        rs.raceClock = 10000;
        EXPECT_TRUE(setUpRaceRun(makeField(runners, 8.0f, 0, 4), &rs));
        prepareRace(0, false, false);
        startLiveRace(&rs, rs.raceClock, false);
        return rs;
    }
    // Every race layout of every built course folder: the number of layouts, and the texts "how"
    // answers for the layouts whose track is too narrow (empty for one wide enough).
    static int eachShippedLayout(const fs::path& courses, const std::function<std::string(const course::cCourseRoute&)>& how,
                                 std::vector<std::string>& tooNarrow) {
        int layouts = 0;
        for (const fs::directory_entry& folder : fs::directory_iterator(courses)) {
            if (!folder.is_directory()) continue;
            for (int layout = 1; layout <= kLastRaceLayout; ++layout) {
                course::cCourseRoute route;
                if (!course::loadRouteData(folder.path().string() + "/", layout, 1, 0, 0, route, nullptr, true)) continue;
                ++layouts;
                const std::string narrow = how(route);
                if (!narrow.empty())
                    tooNarrow.push_back(folder.path().filename().string() + " layout " + std::to_string(layout) + ": " + narrow);
            }
        }
        return layouts;
    }
    static std::string outBeyond(double widest, double room) {
        return widest > room + 1e-9 ? std::to_string(widest) + " out, room for " + std::to_string(room) : std::string();
    }
};

TEST_F(FieldOnTrack, TheWidestFieldRunsInsideTheEdgesOfEveryShippedLayout) {
    const fs::path courses = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses";
    if (!fs::is_directory(courses)) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders under " << courses;

    const RaceState rs = dealt(kWidestField);
    const double widening = fieldWidening(rs, kWidestField);
    EXPECT_GT(widening, 1.0) << "twenty runners stand wider than the route's own spread";
    // The furthest any runner stands from the route's line, on either hand of course.
    double reach[2] = {0.0, 0.0};
    for (int hand = 0; hand < 2; ++hand)
        for (int i = 1; i <= kWidestField; ++i)
            reach[hand] = std::max(reach[hand], std::fabs(sideSlotOffset(rs.sideSlot[static_cast<std::size_t>(i)], hand == 1, widening)));
    EXPECT_GT(std::min(reach[0], reach[1]), 50.0) << "the widened field reaches past the route's own spread";

    std::vector<std::string> tooNarrow;
    const int layouts = eachShippedLayout(
        courses,
        [&](const course::cCourseRoute& route) {
            return outBeyond(reach[route.isLeftHanded() ? 1 : 0], route.trackWidth() / 2.0 - kInsideEdge);
        },
        tooNarrow);
    EXPECT_GT(layouts, 100);
    EXPECT_EQ(tooNarrow, std::vector<std::string>{});
}

TEST_F(FieldOnTrack, TheBiggestFieldKeepsInsideTheEdgesOfEveryShippedLayout) {
    const fs::path courses = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses";
    if (!fs::is_directory(courses)) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders under " << courses;
    const RaceState rs = dealt(kBiggestField);
    std::vector<std::string> tooNarrow;
    const int layouts = eachShippedLayout(
        courses,
        [&](const course::cCourseRoute& route) {
            // As the race view spreads it on this track.
            const FieldRanks f = fieldRanks(rs, kBiggestField, route.trackWidth());
            double widest = 0.0;
            for (int i = 1; i <= kBiggestField; ++i)
                widest = std::max(widest, std::fabs(sideSlotOffset(rs.sideSlot[static_cast<std::size_t>(i)], route.isLeftHanded(), f.widening)));
            return outBeyond(widest, route.trackWidth() / 2.0 - kInsideEdge);
        },
        tooNarrow);
    EXPECT_GT(layouts, 100);
    EXPECT_EQ(tooNarrow, std::vector<std::string>{});
}

}  // namespace
