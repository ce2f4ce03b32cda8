// A field of twenty as the race engine draws it across the track, placed on every race layout of
// every shipped course: spread as wide as its runners' side slots need, its outside runners keep
// inside the track's edges with room for a horse and rider before the rails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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

class FieldOnTrack : public enginetest::EngineWorld {};

TEST_F(FieldOnTrack, TheWidestFieldRunsInsideTheEdgesOfEveryShippedLayout) {
    const fs::path courses = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses";
    if (!fs::is_directory(courses)) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders under " << courses;

    // The side slots are dealt out at the off.
    RaceState rs;
    rs.raceClock = 10000;
    ASSERT_TRUE(setUpRaceRun(makeField(kWidestField, 8.0f, 0, 4), &rs));
    prepareRace(0, false, false);
    startLiveRace(&rs, rs.raceClock, false);
    const double widening = fieldWidening(rs, kWidestField);
    EXPECT_GT(widening, 1.0) << "twenty runners stand wider than the route's own spread";
    // The furthest any runner stands from the route's line, on either hand of course.
    double reach[2] = {0.0, 0.0};
    for (int hand = 0; hand < 2; ++hand)
        for (int i = 1; i <= kWidestField; ++i)
            reach[hand] = std::max(reach[hand], std::fabs(sideSlotOffset(rs.sideSlot[static_cast<std::size_t>(i)], hand == 1, widening)));
    EXPECT_GT(std::min(reach[0], reach[1]), 50.0) << "the widened field reaches past the route's own spread";

    std::vector<std::string> tooNarrow;
    int layouts = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(courses)) {
        if (!folder.is_directory()) continue;
        for (int layout = 1; layout <= kLastRaceLayout; ++layout) {
            course::cCourseRoute route;
            if (!course::loadRouteData(folder.path().string() + "/", layout, 1, 0, 0, route, nullptr, true)) continue;
            ++layouts;
            const double room = route.trackWidth() / 2.0 - kInsideEdge;
            const double widest = reach[route.isLeftHanded() ? 1 : 0];
            if (widest > room)
                tooNarrow.push_back(folder.path().filename().string() + " layout " + std::to_string(layout) + ": " +
                                    std::to_string(widest) + " out, room for " + std::to_string(room));
        }
    }
    EXPECT_GT(layouts, 100);
    EXPECT_EQ(tooNarrow, std::vector<std::string>{});
}

}  // namespace
