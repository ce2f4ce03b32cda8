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
// Between the obstacles a runner of a field in ranks meets a neighbour in at most this share of
// the frames sampled (drawn where the race has it, most runners of a big field meet one).
constexpr double kMostMeetingShare = 0.05;
// The generated tracks' width.
constexpr double kShippedTrackWidth = 160.0;

struct FieldCase {
    int runners;
    int obstacleKind;   // 0 flat, 1 fences
};
constexpr FieldCase kFields[] = {{8, 0}, {20, 0}, {24, 1}, {30, 1}, {40, 1}};

ShippedRace raceOf(const FieldCase& c) { return c.obstacleKind ? scenerun::kJumpsRace : scenerun::kFlatRace; }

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

// The spacing step on hand-made fields: a runner drawn level with a neighbour on its side is
// drawn back behind it and eased aside from it, step by step; one clear to the side or behind,
// or out of the race, is drawn where the race has it; at an obstacle (no openness) none is held
// back, but level runners are still eased aside.
TEST(FieldSpacing, ARunnerMeetingANeighbourIsDrawnBackAndAsideStepByStep) {
    constexpr double kRoom = 74.0;
    struct Row {
        const char* what;
        SpacedRunner first, second;
        double backLow, backHigh;   // of the second runner's settled held-back distance
        double apartLow;            // the least their sides settle apart (0: as they were)
    };
    const Row rows[] = {
        {"level, side by side", {1000.0, 0.0, 1.0}, {1000.0, 3.0, 1.0}, 2 * 12.7, kMostHeldBack, 3.0},
        {"half a length down", {1000.0, 0.0, 1.0}, {988.0, -4.0, 1.0}, 2 * 12.7 - 12.0, kMostHeldBack, 4.0},
        {"clear behind already", {1000.0, 0.0, 1.0}, {960.0, 2.0, 1.0}, 0.0, 0.0, 0.0},
        {"clear to the side", {1000.0, 0.0, 1.0}, {1000.0, 8.0, 1.0}, 0.0, 0.0, 0.0},
        {"the other more than a length clear ahead", {1000.0, 0.0, 1.0}, {1035.0, 3.0, 1.0}, 0.0, 0.0, 0.0},
        {"at an obstacle: not held back, but eased aside", {1000.0, 0.0, 0.0}, {1000.0, 3.0, 0.0}, 0.0, 0.0, 3.0},
        {"too near an obstacle to stay behind, so it goes on", {1000.0, 0.0, 0.5}, {1000.0, 3.0, 0.5}, 0.0, 0.0, 3.0},
        {"open enough to stay behind", {1000.0, 0.0, 0.8}, {1000.0, 3.0, 0.8}, 2 * 12.7, 0.8 * kMostHeldBack, 3.0},
        {"the first is out of the race", {1000.0, 0.0, 1.0, false}, {1000.0, 3.0, 1.0}, 0.0, 0.0, 0.0},
        {"against the rail", {1000.0, kRoom - 3.0, 1.0}, {1000.0, kRoom, 1.0}, 2 * 12.7, kMostHeldBack, 3.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<SpacedRunner> field{r.first, r.second};
        std::vector<SpacedPlace> places;
        for (int frame = 0; frame < 200; ++frame) {
            const std::vector<SpacedPlace> was = places.empty() ? std::vector<SpacedPlace>(2) : places;
            spaceRunners(field, places, kRoom, 1.0, false);
            ASSERT_EQ(places.size(), 2u);
            for (std::size_t k = 0; k < 2; ++k) {
                SCOPED_TRACE("runner " + std::to_string(k) + ", frame " + std::to_string(frame));
                EXPECT_LE(std::fabs(places[k].back - was[k].back), kHeldBackStep + 1e-9);
                EXPECT_LE(std::fabs(places[k].aside - was[k].aside), kAsideStep + 1e-9);
                EXPECT_GE(places[k].back, 0.0);
                EXPECT_LE(places[k].back, kMostHeldBack * field[k].openness + 1e-9);
                EXPECT_LE(std::fabs(places[k].aside), kMostAside + 1e-9);
                EXPECT_LE(std::fabs(field[k].side + places[k].aside), kRoom + 1e-9) << "inside the rails";
            }
        }
        EXPECT_EQ(places[0].back, 0.0) << "the first runner is not held behind the second";
        EXPECT_GE(places[1].back, r.backLow - 1e-9);
        EXPECT_LE(places[1].back, r.backHigh + 1e-9);
        const double apart = std::fabs(field[1].side + places[1].aside - field[0].side - places[0].aside);
        if (r.apartLow > 0.0) EXPECT_GE(apart, r.apartLow - 1e-9);
        else EXPECT_NEAR(apart, std::fabs(field[1].side - field[0].side), 1e-9);
        // At once after a skip.
        std::vector<SpacedPlace> snapped;
        spaceRunners(field, snapped, kRoom, 1.0, true);
        EXPECT_GE(snapped[1].back, r.backLow - 1e-9);
        EXPECT_LE(snapped[1].back, r.backHigh + 1e-9);
    }
    // A faster clock takes bigger steps.
    std::vector<SpacedPlace> places;
    spaceRunners({{1000.0, 0.0, 1.0}, {1000.0, 3.0, 1.0}}, places, kRoom, 4.0, false);
    EXPECT_NEAR(places[1].back, 4 * kHeldBackStep, 1e-9);
}

// On the shipped courses: the fields placed at the start and through the race's first furlongs.
template <class Device>
class BigFieldOnCourse : public SceneTest<Device> {
protected:
    // The field's shipped race loaded and started with the seed; false where its course is not built.
    bool startField(const FieldCase& c, unsigned seed) {
        const ShippedRace race = raceOf(c);
        if (!courseBuilt(race.name)) return false;
        EXPECT_TRUE(this->load(race, c.runners));
        this->startRace(race, c.runners, seed);
        return true;
    }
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
    // The pairs of runners both still racing whose bodies meet.
    std::vector<std::string> meetingsWhileRacing(int runners) {
        std::vector<std::string> met;
        for (const std::string& pair : meetings(runners)) {
            const int i = std::stoi(pair), j = std::stoi(pair.substr(pair.find('-') + 1));
            if (this->state_.runnerStatus[static_cast<std::size_t>(i)] == RaceState::kRacing &&
                this->state_.runnerStatus[static_cast<std::size_t>(j)] == RaceState::kRacing)
                met.push_back(pair);
        }
        return met;
    }
    // The pairs of runners still racing, both between the obstacles (at their full openness),
    // whose bodies meet.
    std::vector<std::string> meetingsBetweenObstacles(int runners, const std::vector<double>& obstacles) {
        const double length = gRaceRoute->raceDistance();
        const auto between = [&](int i) {
            return this->state_.runnerStatus[static_cast<std::size_t>(i)] == RaceState::kRacing &&
                   rankOpenness(this->state_.progress[static_cast<std::size_t>(i)] / 100.0 * length, length, obstacles) >= 1.0;
        };
        std::vector<std::string> met;
        for (const std::string& pair : meetings(runners)) {
            const int i = std::stoi(pair), j = std::stoi(pair.substr(pair.find('-') + 1));
            if (between(i) && between(j)) met.push_back(pair);
        }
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
        if (!this->startField(c, 31u)) {
            CORVANEL_SKIP_WITHOUT_DATA() << "no " << raceOf(c).name;
        }
        ASSERT_FALSE(this->HasFailure());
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
            if (frames % 15 == 0) {
                ASSERT_EQ(this->outside(c.runners), std::vector<std::string>{}) << "frame " << frames;
            }
        }
        gRaceRunning = 0;
        race3dCleanup();
    }
}

// Through a whole seeded race: a field of twenty or fewer keeps its bodies apart from the start to
// the post, a field in ranks between the obstacles; both inside the rails, each runner drawn at
// most a little behind its place or aside and moving on from frame to frame without a jump.
TYPED_TEST(BigFieldOnCourse, ThroughTheRaceBodiesKeepApartBetweenTheObstaclesAndMoveOnSmoothly) {
    const FieldCase races[] = {{8, 0}, {14, 1}, {20, 0}, {20, 1}, {24, 0}, {24, 1}, {30, 0}, {30, 1}, {40, 0}, {40, 1}};
    for (const FieldCase& c : races) {
        SCOPED_TRACE(named(c));
        if (!this->startField(c, 47u)) {
            CORVANEL_SKIP_WITHOUT_DATA() << "no " << raceOf(c).name;
        }
        ASSERT_FALSE(this->HasFailure());
        const double length = gRaceRoute->raceDistance();
        std::vector<double> obstacles;
        for (const course::ObstacleMark& m : gRaceRoute->obstacleMarks()) obstacles.push_back(m.percent / 100.0 * length);
        ASSERT_EQ(obstacles.empty(), c.obstacleKind == 0);
        gRaceRunning = 0;
        this->standingFrame();
        gRaceRunning = 1;
        const std::size_t n = static_cast<std::size_t>(c.runners);
        std::vector<double> back(n + 1, 0.0), aside(n + 1, 0.0), run(n + 1, 0.0);
        std::vector<Vec3> at(n + 1);
        const auto note = [&] {
            for (std::size_t i = 1; i <= n; ++i) {
                back[i] = runnerSpacing(static_cast<int>(i)).back;
                aside[i] = runnerSpacing(static_cast<int>(i)).aside;
                run[i] = this->state_.progress[i] / 100.0 * length;
                at[i] = gRaceActors[i].horsePivotRecord->position;
            }
        };
        note();
        int frames = 0, meetings = 0, runnerFrames = 0, firstMeeting = 1 << 30;
        std::string firstPair;
        double mostBack = 0.0;
        while (!this->state_.raceOver && frames < 60 * 600) {
            const std::vector<double> wasBack = back, wasAside = aside, wasRun = run;
            const std::vector<Vec3> wasAt = at;
            this->raceFrame(false);
            ++frames;
            note();
            for (std::size_t i = 1; i <= n; ++i) {
                mostBack = std::max(mostBack, back[i]);
                ASSERT_LE(back[i], kMostHeldBack + 1e-9) << "runner " << i;
                ASSERT_LE(std::fabs(aside[i]), kMostAside + 1e-9) << "runner " << i;
                ASSERT_LE(std::fabs(back[i] - wasBack[i]), kHeldBackStep + 1e-9) << "runner " << i << ", frame " << frames;
                ASSERT_LE(std::fabs(aside[i] - wasAside[i]), kAsideStep + 1e-9) << "runner " << i << ", frame " << frames;
                // The drawn runner moves on by about what it ran: no jump from one frame to the next.
                if (this->state_.runnerStatus[i] != RaceState::kRacing || run[i] >= length) continue;
                const double moved = std::hypot(at[i].x - wasAt[i].x, at[i].z - wasAt[i].z);
                ASSERT_LE(moved, run[i] - wasRun[i] + 2.0) << "runner " << i << ", frame " << frames;
            }
            if (frames % 15 != 0) continue;
            ASSERT_EQ(this->outside(c.runners), std::vector<std::string>{}) << "frame " << frames;
            // A field abreast keeps apart over the whole race, the obstacles and the run to the
            // post as well; one in ranks closes up at the obstacles, and is judged between them.
            // A runner that has left the race (fallen, pulled up) is no body to keep apart from.
            const bool abreast = c.runners <= 20;
            const std::vector<std::string> met =
                abreast ? this->meetingsWhileRacing(c.runners) : this->meetingsBetweenObstacles(c.runners, obstacles);
            meetings += static_cast<int>(met.size());
            if (!met.empty() && firstMeeting > frames) {
                firstMeeting = frames;
                firstPair = met.front() + " at " + std::to_string(this->state_.progress[static_cast<std::size_t>(std::stoi(met.front()))]);
            }
            for (int i = 1; i <= c.runners; ++i)
                if (this->state_.runnerStatus[static_cast<std::size_t>(i)] == RaceState::kRacing &&
                    (abreast || rankOpenness(run[static_cast<std::size_t>(i)], length, obstacles) >= 1.0))
                    ++runnerFrames;
        }
        EXPECT_EQ(this->state_.raceOver, 1);
        ASSERT_GT(runnerFrames, 0);
        const std::string seen = std::to_string(meetings) + " meetings in " + std::to_string(runnerFrames) +
                                 " runners' frames, the first at frame " + std::to_string(firstMeeting) + ": " + firstPair;
        if (c.runners <= 20) {
            EXPECT_EQ(meetings, 0) << seen;
        } else {
            // Each meeting holds two runners. A crowd of forty has little room to pass in, so a
            // runner going past a neighbour may brush it for a moment.
            EXPECT_LE(2.0 * meetings / runnerFrames, kMostMeetingShare) << seen;
        }
        if (c.runners > 20) {
            EXPECT_GT(mostBack, 0.0) << "some runner was drawn back off a neighbour";
        }
        gRaceRunning = 0;
        race3dCleanup();
    }
}

}  // namespace
