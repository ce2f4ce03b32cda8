// Fields of every size on the shipped courses: a field too big to stand abreast at the least
// spacing keeps inside the track's edges with room for a horse and rider before the rails, and
// starts in ranks so that no two runners' bodies meet; fields of twenty and fewer stand as wide
// as their side slots need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "course/route/course_route.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_state.h"
#include "race3d/race/runner_placement.h"
#include "race3d/scene/race_scene.h"
#include "runner_footprint.h"
#include "scene_fixture.h"
#include "tests/model/engine/engine_test_world.h"
#include "tests/support/required_data.h"

namespace {

using namespace scenerun;

// A runner's middle stays this far inside the track's edge: half a horse and rider's drawn width
// (about 6.3) and a little more, so that no body reaches the rail 4 outside the edge.
constexpr double kInsideEdge = 6.0;
// Runners of one rank stand at least this far apart, wider than a horse and rider.
constexpr double kLeastSpacing = 6.5;
// The generated tracks' width.
constexpr double kShippedTrackWidth = 160.0;

struct FieldCase {
    int runners;
    int obstacleKind;   // 0 flat, 1 fences
};
constexpr FieldCase kFields[] = {{8, 0}, {20, 0}, {24, 1}, {30, 1}, {40, 1}};

std::string named(const FieldCase& c) { return std::to_string(c.runners) + (c.obstacleKind ? " over fences" : " on the flat"); }

class BigFieldSlots : public enginetest::EngineWorld {
protected:
    // The side slots as the engine deals them out at the off.
    RaceState dealt(const FieldCase& c) {
        RaceState rs;
        rs.raceClock = 10000;
        EXPECT_TRUE(setUpRaceRun(makeField(c.runners, c.obstacleKind ? 20.0f : 8.0f, c.obstacleKind, 4), &rs));
        prepareRace(0, false, false);
        startLiveRace(&rs, rs.raceClock, false);
        return rs;
    }
};

TEST_F(BigFieldSlots, EveryFieldStandsInsideTheRailsAndEachRankAtTheLeastSpacing) {
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(named(c));
        const RaceState rs = dealt(c);
        const FieldRanks f = fieldRanks(rs, c.runners, kShippedTrackWidth);
        ASSERT_EQ(f.rank.size(), static_cast<std::size_t>(c.runners) + 1);
        if (c.runners <= 20) {
            // As wide as the slots need, wherever the rails are.
            EXPECT_EQ(f.ranks, 1);
            EXPECT_DOUBLE_EQ(f.widening, fieldWidening(rs, c.runners));
        } else {
            EXPECT_GT(f.ranks, 1) << "too many to stand abreast";
        }
        for (int hand = 0; hand < 2; ++hand) {
            // Each rank's runners in their order across the track.
            std::vector<std::vector<double>> across(static_cast<std::size_t>(f.ranks));
            for (int i = 1; i <= c.runners; ++i) {
                const double x = sideSlotOffset(rs.sideSlot[static_cast<std::size_t>(i)], hand == 1, f.widening);
                EXPECT_LE(std::fabs(x), kShippedTrackWidth / 2.0 - kInsideEdge) << "runner " << i << ", hand " << hand;
                const int r = f.rank[static_cast<std::size_t>(i)];
                ASSERT_GE(r, 0);
                ASSERT_LT(r, f.ranks);
                across[static_cast<std::size_t>(r)].push_back(x);
            }
            for (std::vector<double>& rank : across) {
                std::sort(rank.begin(), rank.end());
                for (std::size_t k = 1; k < rank.size(); ++k) EXPECT_GE(rank[k] - rank[k - 1], kLeastSpacing - 1e-9);
            }
        }
    }
}

TEST(FieldRankLead, ARankStandsAheadBetweenTheObstaclesAndClosesUpAtThemAndBeforeThePost) {
    constexpr double kLength = 8000.0;
    const std::vector<double> fences{2000.0, 4000.0};
    const double depth = rankLead(1, 0.0, kLength, fences);
    EXPECT_GT(depth, 2 * 12.7) << "more than a horse and rider's length (twice its half, 12.7)";
    struct Row {
        int rank;
        double run;
        double share;   // of one rank's depth; -1 for between none and one
    };
    const Row rows[] = {
        {0, 0.0, 0.0},      {0, 3000.0, 0.0},   {1, -50.0, 1.0},    {1, 1000.0, 1.0},   {2, 1000.0, 2.0},
        {1, 2000.0, 0.0},   {2, 1960.0, 0.0},   {1, 2050.0, 0.0},   {1, 1800.0, -1.0},  {1, 3000.0, 1.0},
        {1, 4000.0, 0.0},   {1, 7950.0, 0.0},   {1, 8000.0, 0.0},   {1, 9000.0, 0.0},   {1, 7800.0, -1.0},
    };
    for (const Row& r : rows) {
        const double lead = rankLead(r.rank, r.run, kLength, fences);
        if (r.share >= 0.0) {
            EXPECT_NEAR(lead, r.share * depth, 1e-9) << "rank " << r.rank << " at " << r.run;
        } else {
            EXPECT_GT(lead, 0.0) << "rank " << r.rank << " at " << r.run;
            EXPECT_LT(lead, depth) << "rank " << r.rank << " at " << r.run;
        }
    }
    // Closing up and opening out again steadily: no jump of more than a little a step.
    for (double run = 1500.0; run < 2500.0; run += 5.0)
        EXPECT_LT(std::fabs(rankLead(1, run + 5.0, kLength, fences) - rankLead(1, run, kLength, fences)), 1.0) << run;
    EXPECT_EQ(rankLead(1, 100.0, 0.0, {}), 0.0) << "no race, no ranks";
}

// On the shipped courses: the fields placed at the start and through the race's first furlongs.
template <class Device>
class BigFieldOnCourse : public SceneTest<Device> {
protected:
    // The pairs of runners whose bodies meet, as "i-j" texts.
    std::vector<std::string> meetings(int runners) {
        std::vector<racefoot::Footprint> f(static_cast<std::size_t>(runners) + 1);
        for (int i = 1; i <= runners; ++i) f[static_cast<std::size_t>(i)] = racefoot::footprintOf(gRaceActors[static_cast<std::size_t>(i)]);
        std::vector<std::string> met;
        for (int i = 1; i <= runners; ++i)
            for (int j = i + 1; j <= runners; ++j)
                if (racefoot::overlap(f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)]))
                    met.push_back(std::to_string(i) + "-" + std::to_string(j));
        return met;
    }
    // The runners whose sideways place lies closer to the track's edge than a horse and rider allow.
    std::vector<std::string> outside(int runners) {
        const double room = gRaceRoute->trackWidth() / 2.0 - kInsideEdge;
        std::vector<std::string> out;
        for (int i = 1; i <= runners; ++i)
            if (std::fabs(gLateralOffset[i]) > room + 1e-6) out.push_back(std::to_string(i) + " at " + std::to_string(gLateralOffset[i]));
        return out;
    }
};
using Direct3D9 = ::testing::Types<enginetest::DeviceTest>;
TYPED_TEST_SUITE(BigFieldOnCourse, Direct3D9);

TYPED_TEST(BigFieldOnCourse, EveryFieldStartsBetweenTheRailsWithoutRunnersMeeting) {
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(named(c));
        const ShippedRace race = c.obstacleKind ? kJumpsRace : kFlatRace;
        if (!courseBuilt(race.name)) CORVANEL_SKIP_WITHOUT_DATA() << "no " << race.name;
        ASSERT_TRUE(this->load(race, c.runners));
        this->startRace(race, c.runners, 31u);
        ASSERT_FALSE(this->HasFatalFailure());
        ASSERT_GT(gRaceRoute->trackWidth(), 0.0f);
        gRaceRunning = 0;
        this->standingFrame();
        EXPECT_EQ(this->outside(c.runners), std::vector<std::string>{}) << "at the start";
        EXPECT_EQ(this->meetings(c.runners), std::vector<std::string>{}) << "at the start";
        if (c.runners == kFields[std::size(kFields) - 1].runners) {
            this->drawFrame();
            this->drawFrame();
            this->save("big_field_start.bmp");
        }
        // Off and away: the sideways places stay inside as the runners settle into their slots.
        gRaceRunning = 1;
        for (int frames = 1; !this->state_.raceOver && frames <= 60 * 20; ++frames) {
            this->raceFrame(false);
            if (frames % 15 == 0) ASSERT_EQ(this->outside(c.runners), std::vector<std::string>{}) << "frame " << frames;
        }
        gRaceRunning = 0;
        race3dCleanup();
    }
}

}  // namespace
