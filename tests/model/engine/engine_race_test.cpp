// The race engine over many simulated races of the shipped world: who wins, winning times,
// margins, falls, places and dead heats, and the live race against the run without the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "model/engine/engine_card.h"
#include "model/engine/race_engine.h"
#include "model/engine/running_frames.h"
#include "model/racing/running_record.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/rules/racing_rules.h"
#include "tests/model/engine/engine_test_world.h"

namespace {

using enginetest::EngineWorld;
using gc::raceEngine;
using gc::runnerEnd;

// The rules' standard time of a distance of 5..13 furlongs, in ms.
double standardMs(float x) {
    const auto& t = gc::racingRules::kStandardSeconds;
    const int w = static_cast<int>(x);
    double s = t[static_cast<std::size_t>(w)];
    if (x > w && w < 13) s += (t[static_cast<std::size_t>(w) + 1] - t[static_cast<std::size_t>(w)]) * (x - w);
    return s * 1000.0;
}

struct raceStats {
    int races = 0, topWins = 0, topFifthWins = 0, bottomFifthWins = 0;
    int runners = 0, incidents = 0, deadHeats = 0;
    int marginsInRange = 0;
    int withinStandard = 0, timedRaces = 0;
    std::vector<double> perFurlong;
};

class EngineRaces : public EngineWorld {
protected:
    // Runs races without the view and checks what must hold of every single result.
    raceStats run(int races, int obstacleKind, int going, float minF, float maxF) {
        raceStats st;
        for (int k = 0; k < races; ++k) {
            const int n = 6 + randInt(11);
            const int steps = static_cast<int>((maxF - minF) * 2) + 1;
            const float x = minF + 0.5f * randInt(steps);
            gc::raceField f = makeField(n, x, obstacleKind, going);
            EXPECT_TRUE(setUpRaceRun(f, state_.get()));
            prepareRace(0, false, false);
            runRaceWithoutView();
            raceEngine& e = gRaceEngine;
            for (int i = 1; i <= n; ++i) EXPECT_LT(std::abs(e.figure(i)), 300.0);
            checkPlaces(e);

            // Merit on paper, and where the winner stood by it.
            std::vector<std::pair<double, int>> paper;
            for (int i = 1; i <= n; ++i) paper.emplace_back(e.paperRating(i), i);
            std::sort(paper.rbegin(), paper.rend());
            const int w = e.winner();
            ++st.races;
            st.runners += n;
            for (int i = 1; i <= n; ++i) st.incidents += e.endOf(i) == runnerEnd::fell || e.endOf(i) == runnerEnd::unseated;
            if (w == 0) continue;
            if (paper.front().second == w) ++st.topWins;
            const int fifth = std::max(1, n / 5);
            for (int p = 0; p < fifth; ++p) {
                if (paper[static_cast<std::size_t>(p)].second == w) ++st.topFifthWins;
                if (paper[paper.size() - 1 - static_cast<std::size_t>(p)].second == w) ++st.bottomFifthWins;
            }
            const double ms = gRaceCard.winningTime();
            st.perFurlong.push_back(ms / 1000.0 / x);
            if (obstacleKind == 0 && x <= 13.0f) {
                ++st.timedRaces;
                if (std::abs(ms - standardMs(x)) <= 0.04 * standardMs(x)) ++st.withinStandard;
            }
            const int m = e.marginTenths(w);
            if (e.deadHeatForFirst()) ++st.deadHeats;
            else if (m >= 1 && m <= 50) ++st.marginsInRange;
        }
        return st;
    }

    // Every runner has one place; finishers come first, ties share a place and the next place
    // counts them; the card holds the same order.
    void checkPlaces(const raceEngine& e) {
        const int n = e.runnerCount();
        const std::vector<int>& ord = e.finishingOrder();
        std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
        for (std::size_t p = 0; p < ord.size(); ++p) {
            const int i = ord[p];
            ++seen[static_cast<std::size_t>(i)];
            EXPECT_EQ(e.endOf(i), runnerEnd::finished);
            if (p == 0) {
                EXPECT_EQ(e.place(i), 1);
            } else if (e.place(i) != e.place(ord[p - 1])) {
                EXPECT_EQ(e.place(i), static_cast<int>(p) + 1);
            }
            EXPECT_EQ(gRaceCard.finishOrder(static_cast<int>(p) + 1), i);
            EXPECT_EQ(runnerPlaces[static_cast<std::size_t>(i)], e.place(i));
        }
        for (int i = 1; i <= n; ++i) {
            if (e.endOf(i) == runnerEnd::finished) {
                EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << "runner " << i;
            } else {
                EXPECT_GT(e.place(i), static_cast<int>(ord.size()));
                EXPECT_TRUE(gRaceRunState.didNotFinish(i));
                EXPECT_EQ(gRaceCard.finishState(i), gc::engineCard::kStateNotFinished);
            }
        }
    }
};

TEST_F(EngineRaces, FlatRacesOnGoodGoingFollowMeritAndRealTimes) {
    seedRandom(101u);
    const raceStats st = run(600, 0, 4, 5.0f, 16.0f);
    // The seeded draws are the same everywhere, but the maths library's last bits differ between
    // processors, so the same seed runs other races on another machine: the bounds hold for any
    // seed, not just this one (over 200 seeds the top-rated horse won 38-50 per cent).
    const double topRate = double(st.topWins) / st.races;
    EXPECT_GE(topRate, 0.28) << st.topWins << " of " << st.races;
    EXPECT_LE(topRate, 0.55) << st.topWins << " of " << st.races;
    EXPECT_GT(st.topFifthWins, 4 * std::max(1, st.bottomFifthWins));
    // A sprint on fast ground may run under 11.5 s a furlong now and then; none runs under 11.
    int typical = 0;
    for (double s : st.perFurlong) {
        EXPECT_GE(s, 11.0);
        EXPECT_LE(s, 13.5);
        typical += s >= 11.5;
    }
    EXPECT_GE(typical, static_cast<int>(st.perFurlong.size()) * 98 / 100);
    EXPECT_GE(st.withinStandard, st.timedRaces * 8 / 10) << st.withinStandard << " of " << st.timedRaces;
    EXPECT_GE(st.marginsInRange, (st.races - st.deadHeats) * 8 / 10);
    EXPECT_EQ(st.incidents, 0);
    EXPECT_LE(st.deadHeats, st.races / 30);
}

TEST_F(EngineRaces, SoftAndHeavyGoingAreSlower) {
    std::map<int, double> mean;
    for (int going : {4, 2, 1}) {
        seedRandom(202u);
        const raceStats st = run(120, 0, going, 6.0f, 12.0f);
        double sum = 0;
        for (double s : st.perFurlong) sum += s;
        mean[going] = sum / st.perFurlong.size();
    }
    EXPECT_GT(mean[2], mean[4] * 1.02);
    EXPECT_GT(mean[1], mean[2] * 1.02);
}

TEST_F(EngineRaces, FencesFellMoreThanHurdlesAndJumpsTimesAreReal) {
    seedRandom(303u);
    const raceStats fences = run(300, 1, 4, 16.0f, 30.0f);
    seedRandom(304u);
    const raceStats hurdles = run(300, 2, 4, 16.0f, 24.0f);
    const double fenceRate = double(fences.incidents) / fences.runners;
    const double hurdleRate = double(hurdles.incidents) / hurdles.runners;
    EXPECT_GE(fenceRate, 0.01);
    EXPECT_LE(fenceRate, 0.10);
    EXPECT_LT(hurdleRate, fenceRate);
    EXPECT_GT(hurdles.incidents, 0);
    // Good ground: a two-mile hurdle takes about 3:50-4:00 and a three-mile chase 6:00-6:20 (up to
    // 15.8 s a furlong on average), so a slowly run chase may pass 15.5 s a furlong.
    for (const auto& [st, slowest] : {std::pair{&fences, 16.5}, std::pair{&hurdles, 15.5}})
        for (double s : st->perFurlong) {
            EXPECT_GE(s, 12.5);
            EXPECT_LE(s, slowest);
        }
}

// The same race watched live without input ends as it does without the view, and every
// finisher's progress runs from 0 to 100 per cent without going back.
TEST_F(EngineRaces, LiveRaceMatchesTheRunWithoutTheView) {
    for (int k = 0; k < 12; ++k) {
        const int obstacles = k % 3;
        seedRandom(500u + k);
        const gc::raceField f = makeField(8 + k, obstacles == 0 ? 8.0f : 20.0f, obstacles, 4);

        seedRandom(900u + k);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        const std::vector<int> direct = gRaceEngine.finishingOrder();
        std::vector<double> times;
        for (int i = 1; i <= f.runnerCount(); ++i) times.push_back(gRaceEngine.finishTime(i));

        seedRandom(900u + k);
        RaceState& rs = *state_;
        rs = RaceState{};
        rs.courseHand = 1;
        rs.raceClock = 10000;
        ASSERT_TRUE(setUpRaceRun(f, &rs));
        prepareRace(0, false, false);
        startLiveRace(&rs, rs.raceClock, false);
        std::vector<double> last(static_cast<std::size_t>(f.runnerCount()) + 1, 0.0);
        for (int i = 1; i <= f.runnerCount(); ++i) EXPECT_EQ(rs.progress[static_cast<std::size_t>(i)], 0.0);
        int ticks = 0;
        while (rs.raceOver == 0 && ticks < 100000) {
            rs.raceClock += 16;
            raceTick();
            if (rs.stageChanged != 0) {
                rs.stageChanged = 0;
                raceSegmentStep(rs.currentStage, 0, 0);
            }
            for (int i = 1; i <= f.runnerCount(); ++i) {
                const double p = rs.progress[static_cast<std::size_t>(i)];
                EXPECT_GE(p, last[static_cast<std::size_t>(i)]);
                last[static_cast<std::size_t>(i)] = p;
            }
            ++ticks;
        }
        ASSERT_EQ(rs.raceOver, 1);
        EXPECT_EQ(rs.finishCue, 1);
        EXPECT_EQ(gRaceEngine.finishingOrder(), direct);
        for (int i = 1; i <= f.runnerCount(); ++i) {
            EXPECT_NEAR(gRaceEngine.finishTime(i), times[static_cast<std::size_t>(i) - 1], 0.5);
            if (gRaceEngine.endOf(i) == runnerEnd::finished) {
                EXPECT_DOUBLE_EQ(rs.progress[static_cast<std::size_t>(i)], 100.0);
            } else {
                EXPECT_NE(rs.runnerStatus[static_cast<std::size_t>(i)], RaceState::kRacing);
            }
        }
        EXPECT_EQ(rs.leader, direct.empty() ? rs.leader : direct.front());
        // The live running record has a frame for each stage the leader ran, and the card a copy.
        ASSERT_TRUE(gRaceCard.running);
        EXPECT_EQ(gRaceCard.running->frames, gRunningRecord.frames);
        bool ok = false;
        EXPECT_GE(static_cast<int>(gc::readFrames(gRunningRecord, ok).size()), gRaceEngine.stageCount() - 1);
        EXPECT_TRUE(ok);
        EXPECT_GT(rs.currentStage, gRaceEngine.stageCount());
    }
}

TEST_F(EngineRaces, DeadHeatsShareThePlaceAndTheCardShowsThem) {
    seedRandom(61u);
    gc::raceField f = makeField(5, 6.0f, 0, 4);
    ASSERT_TRUE(setUpRaceRun(f, state_.get()));
    prepareRace(0, false, false);
    // Runners 2 and 4 together first, 1 third a length behind, 5 and 3 level fourth.
    const double len = 72000.0 / 6.0 / 84.0;
    gRaceEngine.resultFromTimes({72000.0 + len, 72000.0, 72000.0 + 3 * len, 72000.0 + 0.01, 72000.0 + 3 * len + 0.2});
    const raceEngine& e = gRaceEngine;
    EXPECT_TRUE(e.deadHeatForFirst());
    EXPECT_EQ(e.place(2), 1);
    EXPECT_EQ(e.place(4), 1);
    EXPECT_EQ(e.place(1), 3);
    EXPECT_EQ(e.place(3), 4);
    EXPECT_EQ(e.place(5), 4);
    EXPECT_EQ(gRaceCard.margin(e.winner()), 0);                 // a dead heat for first
    EXPECT_EQ(gRaceCard.finishState(2), gc::engineCard::kStateDeadHeat);
    EXPECT_EQ(gRaceCard.finishState(4), gc::engineCard::kStateDeadHeat);
    EXPECT_EQ(gRaceCard.finishState(1), 0);
    EXPECT_EQ(gRaceCard.margin(4), 10);                         // a length to runner 1
    EXPECT_EQ(gRaceCard.winningTime(), 72000u);
}

TEST_F(EngineRaces, FallersAreRecordedInTheCardAndTheRunState) {
    seedRandom(77u);
    int fallers = 0;
    for (int k = 0; k < 60 && fallers == 0; ++k) {
        gc::raceField f = makeField(16, 24.0f, 1, 4);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        const raceEngine& e = gRaceEngine;
        for (int i = 1; i <= f.runnerCount(); ++i) {
            if (e.endOf(i) != runnerEnd::fell) continue;
            ++fallers;
            EXPECT_EQ(gRaceRunState.nonFinishCode(i), gc::raceRunState::kFellCode);
            EXPECT_GE(gRaceRunState.endA[static_cast<std::size_t>(i)], 1);
            EXPECT_LE(gRaceRunState.endA[static_cast<std::size_t>(i)], e.obstacleCount());
            EXPECT_TRUE(gc::engineCard::flagWord(gRaceCard, i) & gc::engineCard::kFlagFell);
            // No plan after the fall, and no time at the last call.
            EXPECT_EQ(racePlan[static_cast<std::size_t>(i)][static_cast<std::size_t>(e.stageCount())], gc::kPlanNone);
            EXPECT_EQ(gRaceCard.callTime(i, 4), 0);
        }
        EXPECT_EQ(gRaceRunState.fenceCount, e.obstacleCount());
    }
    EXPECT_GT(fallers, 0);
}

TEST_F(EngineRaces, PlanBytesUseTheViewsCodes) {
    seedRandom(88u);
    bool pushed = false, whipped = false;
    for (int k = 0; k < 5; ++k) {
        gc::raceField f = makeField(12, 10.0f, 0, 4);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        const int S = gRaceEngine.stageCount();
        EXPECT_EQ(S, 40);
        for (int i = 1; i <= 12; ++i) {
            // A runner pulled up has no plan from then on.
            const bool pulledUp = (gc::engineCard::flagWord(gRaceCard, i) & gc::engineCard::kFlagPulledUp) != 0;
            for (int s = 1; s <= S; ++s) {
                const int b = racePlan[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)];
                if (pulledUp && b == gc::kPlanNone) break;
                EXPECT_GE(b, 1);
                EXPECT_LE(b, 7);
                if (s <= S / 3) {
                    EXPECT_LE(b, 2) << "early stages are ridden quietly";
                }
                pushed = pushed || b >= 3;
                whipped = whipped || b == 7;
            }
            EXPECT_EQ(racePlan[static_cast<std::size_t>(i)][0], 0);
            EXPECT_EQ(racePlan[static_cast<std::size_t>(i)][static_cast<std::size_t>(S) + 1], 0);
        }
        EXPECT_EQ(racePlan[13][10], 0);
    }
    EXPECT_TRUE(pushed);
    EXPECT_TRUE(whipped);
}

TEST_F(EngineRaces, SetUpRefusesFieldsTheEngineCannotRun) {
    gc::raceField empty;
    EXPECT_FALSE(setUpRaceRun(empty, state_.get()));
    gc::raceField longRace = makeField(4, 40.0f, 1, 4);
    EXPECT_FALSE(setUpRaceRun(longRace, state_.get()));
    gc::raceField crowd = makeField(40, 8.0f, 0, 4);
    EXPECT_TRUE(setUpRaceRun(crowd, state_.get()));
    crowd.runners.push_back(crowd.runners.front());
    EXPECT_FALSE(setUpRaceRun(crowd, state_.get()));
}

}  // namespace

namespace {

// A jump of the view's clock (a catch-up resynchronised) does not move the runners once the
// timing points are reset; a steep climb slows the whole field alike.
TEST_F(EngineRaces, TimingPointsAndSlopes) {
    seedRandom(41u);
    const gc::raceField f = makeField(6, 6.0f, 0, 4);
    RaceState& rs = *state_;
    rs = RaceState{};
    rs.raceClock = 5000;
    ASSERT_TRUE(setUpRaceRun(f, &rs));
    prepareRace(0, false, false);
    startLiveRace(&rs, rs.raceClock, false);
    for (int t = 0; t < 100; ++t) {
        rs.raceClock += 100;
        raceTick();
    }
    const double before = rs.progress[1];
    EXPECT_GT(before, 0.0);
    rs.raceClock += 60000;
    resetTimingPoints();
    raceTick();
    EXPECT_NEAR(rs.progress[1], before, 0.01);
    EXPECT_EQ(rs.raceOver, 0);

    const int stage = rs.currentStage + 1;
    const double flat = gRaceEngine.stageTime(1, stage);
    stageSituation(std::array<int, 13>{0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0});
    raceSegmentStep(stage, 0, 0);
    EXPECT_GT(gRaceEngine.stageTime(1, stage), flat);
    EXPECT_EQ(rs.currentStage, stage);
}

}  // namespace

namespace {

// Now and then two runners meet in the second half of a race; the run state names the runner
// hampered, the other runner and the stage.
TEST_F(EngineRaces, InterferenceIsRareAndRecorded) {
    seedRandom(52u);
    int events = 0;
    const int races = 300;
    for (int k = 0; k < races; ++k) {
        const gc::raceField f = makeField(10, 8.0f, 0, 4);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        for (int i = 1; i <= 10; ++i) {
            const int kind = gRaceRunState.eventKind[static_cast<std::size_t>(i)];
            if (kind == 0) continue;
            ++events;
            EXPECT_TRUE(kind == 1 || kind == 2);
            const int other = gRaceRunState.eventOther[static_cast<std::size_t>(i)];
            EXPECT_NE(other, i);
            EXPECT_GE(other, 1);
            EXPECT_LE(other, 10);
            EXPECT_GT(gRaceRunState.eventStage[static_cast<std::size_t>(i)], gRaceEngine.stageCount() / 2 - 1);
            EXPECT_LE(gRaceRunState.eventStage[static_cast<std::size_t>(i)], gRaceEngine.stageCount());
            EXPECT_EQ(gRaceRunState.troubleCount[static_cast<std::size_t>(i)], 1);
        }
    }
    EXPECT_GT(events, races / 100);
    EXPECT_LT(events, races / 5);
}

}  // namespace
