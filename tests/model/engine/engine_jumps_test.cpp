// The live race's take-offs: each runner is cued once before each fence it comes to, by the
// engine's own obstacles or by the fences the view draws along its route, with the jump its roll
// gave there; fallers go down at the fence where their race ends, and the race still ends as
// it does without the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "tests/model/engine/engine_test_world.h"

namespace {

using enginetest::EngineWorld;
using gc::raceEngine;
using gc::runnerEnd;

// One cue as the view found it after a tick: who, where the runner then was, and which.
struct cueSeen {
    int runner = 0;
    double progress = 0.0;
    int cue = 0;
};

struct liveRun {
    std::vector<cueSeen> cues;
    std::vector<double> lastProgress;   // by runner
    std::vector<int> direct;            // the finishing order of the race without the view
    std::vector<uint8_t> high;          // fenceIsHigh by runner, as cued
};

// Fences of a route, as a course's marks give them: not where the engine puts its own.
std::vector<double> routeFences(int count) {
    std::vector<double> at;
    for (int k = 0; k < count; ++k) at.push_back(7.5 + 86.0 * (k + 0.37) / count);
    return at;
}

class EngineJumps : public EngineWorld {
protected:
    // The field started live on a fresh state, with the view's fences when given.
    RaceState& startLive(const gc::raceField& f, const std::vector<double>* fences) {
        RaceState& rs = *state_;
        rs = RaceState{};
        rs.courseHand = 1;
        rs.raceClock = 10000;
        if (fences != nullptr) {
            rs.routeFencesShown = 1;
            rs.routeFenceCount = static_cast<int32_t>(fences->size());
            std::copy(fences->begin(), fences->end(), rs.routeFencePercent.begin());
        }
        EXPECT_TRUE(setUpRaceRun(f, &rs));
        prepareRace(0, false, false);
        startLiveRace(&rs, rs.raceClock, false);
        return rs;
    }
    // One 16 ms tick, and the stage step when a stage began.
    static void tick16(RaceState& rs) {
        rs.raceClock += 16;
        raceTick();
        if (rs.stageChanged != 0) {
            rs.stageChanged = 0;
            raceSegmentStep(rs.currentStage, 0, 0);
        }
    }
    // Runs the field without the view, then live on 16 ms ticks, consuming every cue as the
    // view does; fences empty leaves the engine its own obstacles.
    liveRun run(const gc::raceField& f, unsigned seed, const std::vector<double>* fences) {
        liveRun out;
        seedRandom(seed);
        EXPECT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        out.direct = gRaceEngine.finishingOrder();

        seedRandom(seed);
        RaceState& rs = startLive(f, fences);
        const int n = f.runnerCount();
        out.lastProgress.assign(static_cast<std::size_t>(n) + 1, 0.0);
        out.high.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int ticks = 0; rs.raceOver == 0 && ticks < 100000; ++ticks) {
            tick16(rs);
            for (int i = 1; i <= n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                out.lastProgress[at] = rs.progress[at];
                if (rs.jumpCue[at] == 0) continue;
                out.cues.push_back({i, rs.progress[at], rs.jumpCue[at]});
                out.high[at] = rs.fenceIsHigh[at];
                rs.jumpCue[at] = 0;
            }
        }
        EXPECT_EQ(rs.raceOver, 1);
        return out;
    }

    // Every runner's cues: one take-off cue in the lead before each fence it reached, a
    // faller's cue again where it fell, and nothing anywhere else.
    static void checkCues(const liveRun& r, int n, const std::vector<double>& fences, int kind) {
        const raceEngine& e = gRaceEngine;
        const double lead = e.takeOffLeadPercent();
        ASSERT_GT(lead, 0.0);
        ASSERT_LT(lead, 2.0) << "a few lengths, not a furlong";
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            std::vector<cueSeen> mine;
            for (const cueSeen& c : r.cues)
                if (c.runner == i) mine.push_back(c);
            const bool fell = e.endOf(i) == runnerEnd::fell;
            const bool refused = e.endOf(i) == runnerEnd::refused;
            std::size_t used = 0;
            for (std::size_t k = 0; k < fences.size(); ++k) {
                const double fence = fences[k];
                // A refusal stops at its fence without taking off.
                if (refused && r.lastProgress[at] == fence) break;
                if (r.lastProgress[at] < fence) {
                    // Its race ended before this fence, perhaps once cued to take off at it.
                    if (used < mine.size() && mine[used].progress >= fence - lead) ++used;
                    break;
                }
                ASSERT_LT(used, mine.size()) << "runner " << i << " reached fence " << k + 1 << " uncued";
                const cueSeen& c = mine[used++];
                EXPECT_GE(c.progress, fence - lead) << "runner " << i << " fence " << k + 1;
                EXPECT_LT(c.progress, fence) << "runner " << i << " is cued before fence " << k + 1;
                const gc::raceEngine::jumpRoll roll = e.jumpRollAt(i, static_cast<int>(k));
                if (c.cue == RaceState::kFallAtTakeOff) {
                    EXPECT_TRUE(fell) << "runner " << i << " fence " << k + 1;
                    // It goes down at this fence: its race ends there, with the cue again.
                    EXPECT_DOUBLE_EQ(r.lastProgress[at], fence) << "runner " << i;
                    ASSERT_LT(used, mine.size()) << "runner " << i;
                    EXPECT_EQ(mine[used].cue, RaceState::kFallAtTakeOff);
                    EXPECT_DOUBLE_EQ(mine[used].progress, fence);
                    ++used;
                    break;
                }
                const int expected = roll == gc::raceEngine::jumpRoll::slow   ? RaceState::kSlowJumpCue
                                     : roll == gc::raceEngine::jumpRoll::fast ? RaceState::kFastJumpCue
                                                                              : RaceState::kJumpCue;
                EXPECT_EQ(c.cue, expected) << "runner " << i << " fence " << k + 1;
            }
            EXPECT_EQ(used, mine.size()) << "runner " << i << " has a cue away from the fences";
            if (!mine.empty()) { EXPECT_EQ(r.high[at], kind == 1 ? 1 : 0) << "fences are high, hurdles low"; }
        }
    }
};

TEST_F(EngineJumps, EachRunnerIsCuedOnceBeforeEachFenceItReachesAndTheRaceEndsAsUnseen) {
    struct Case {
        int kind;       // 1 fences, 2 hurdles
        float furlongs;
        int routeFences;  // 0: the engine's own obstacles
    };
    const Case cases[] = {{1, 20.0f, 0}, {2, 16.0f, 0}, {1, 24.0f, 15}, {2, 17.0f, 9}, {1, 16.0f, 7}};
    int fastSeen = 0, slowSeen = 0;
    for (unsigned k = 0; k < 10; ++k) {
        const Case& c = cases[k % std::size(cases)];
        seedRandom(700u + k);
        const gc::raceField f = makeField(12 + static_cast<int>(k), c.furlongs, c.kind, 4);
        const std::vector<double> route = routeFences(c.routeFences);
        const liveRun r = run(f, 1700u + k, c.routeFences > 0 ? &route : nullptr);
        EXPECT_EQ(gRaceEngine.finishingOrder(), r.direct) << "race " << k;
        std::vector<double> fences;
        for (int j = 0; j < gRaceEngine.liveFenceCount(); ++j) fences.push_back(gRaceEngine.liveFencePercent(j));
        if (c.routeFences > 0) EXPECT_EQ(fences, route);
        else EXPECT_EQ(static_cast<int>(fences.size()), gRaceEngine.obstacleCount());
        checkCues(r, f.runnerCount(), fences, c.kind);
        for (const cueSeen& s : r.cues) {
            fastSeen += s.cue == RaceState::kFastJumpCue;
            slowSeen += s.cue == RaceState::kSlowJumpCue;
        }
    }
    EXPECT_GT(fastSeen, 0) << "some jumps are fast ones";
    EXPECT_GT(slowSeen, 0) << "some are slow";
}

TEST_F(EngineJumps, AFlatRaceCuesNoTakeOffEvenOnARouteWithoutFences) {
    const std::vector<double> none;
    for (const std::vector<double>* route : {static_cast<const std::vector<double>*>(nullptr), &none}) {
        seedRandom(41u);
        const gc::raceField f = makeField(14, 10.0f, 0, 4);
        const liveRun r = run(f, 42u, route);
        EXPECT_TRUE(r.cues.empty());
        EXPECT_EQ(gRaceEngine.liveFenceCount(), 0);
    }
    // A jumps race whose view shows no fences is jumped nowhere; a faller still goes down
    // where its race ends.
    for (unsigned k = 0; k < 6; ++k) {
        seedRandom(43u + k);
        const liveRun r = run(makeField(16, 24.0f, 1, 10), 44u + k, &none);
        for (const cueSeen& c : r.cues) {
            EXPECT_EQ(c.cue, RaceState::kFallAtTakeOff) << "runner " << c.runner << " at " << c.progress;
            EXPECT_EQ(gRaceEngine.endOf(c.runner), runnerEnd::fell);
            EXPECT_DOUBLE_EQ(c.progress, r.lastProgress[static_cast<std::size_t>(c.runner)]);
        }
    }
}

TEST_F(EngineJumps, FallersGoDownAtTheFenceTheViewShowsWhereTheirRaceEnds) {
    // Heavy going over a long chase, till the seeded races give fallers and riders unseated.
    int fallers = 0, unseated = 0;
    for (unsigned k = 0; k < 40 && (fallers < 3 || unseated < 1); ++k) {
        seedRandom(800u + k);
        const gc::raceField f = makeField(18, 26.0f, 1, 10);
        // More fences than the engine's twenty: each of its obstacles has one.
        const std::vector<double> route = routeFences(24);
        const liveRun r = run(f, 1800u + k, &route);
        EXPECT_EQ(gRaceEngine.finishingOrder(), r.direct);
        for (int i = 1; i <= f.runnerCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            const runnerEnd end = gRaceEngine.endOf(i);
            if (end != runnerEnd::fell && end != runnerEnd::unseated) continue;
            // Its race ends at the route's fence of the obstacle where the engine ended it.
            const auto ended = std::find(route.begin(), route.end(), r.lastProgress[at]);
            ASSERT_NE(ended, route.end()) << "runner " << i << " stopped at " << r.lastProgress[at];
            const std::vector<cueSeen>& cues = r.cues;
            const auto last = std::find_if(cues.rbegin(), cues.rend(), [&](const cueSeen& c) { return c.runner == i; });
            ASSERT_NE(last, cues.rend());
            if (end == runnerEnd::fell) {
                ++fallers;
                EXPECT_EQ(last->cue, RaceState::kFallAtTakeOff);
                EXPECT_EQ(state_->jumpResult[at], RaceState::kJumpFalls);
                EXPECT_EQ(state_->runnerStatus[at], RaceState::kFallen);
            } else {
                ++unseated;
                EXPECT_NE(last->cue, RaceState::kFallAtTakeOff) << "the horse jumps; its rider comes off";
                EXPECT_EQ(state_->runnerStatus[at], RaceState::kOut);
            }
        }
    }
    EXPECT_GE(fallers, 3);
    EXPECT_GE(unseated, 1);
}

// A chaser that refuses stops at the fence the view shows, is not cued to take off there and
// stays in the picture, standing, as a pulled-up runner does.
TEST_F(EngineJumps, ARefusalStopsAtItsFenceWithoutTakingOff) {
    int refusals = 0;
    for (unsigned k = 0; k < 400 && refusals < 2; ++k) {
        seedRandom(3100u + k);
        const gc::raceField f = makeField(18, 26.0f, 1, 10);
        const std::vector<double> route = routeFences(24);
        const liveRun r = run(f, 4100u + k, &route);
        EXPECT_EQ(gRaceEngine.finishingOrder(), r.direct);
        for (int i = 1; i <= f.runnerCount(); ++i) {
            if (gRaceEngine.endOf(i) != runnerEnd::refused) continue;
            ++refusals;
            const auto at = static_cast<std::size_t>(i);
            const auto fence = std::find(route.begin(), route.end(), r.lastProgress[at]);
            ASSERT_NE(fence, route.end()) << "runner " << i << " stopped at " << r.lastProgress[at];
            const double lead = gRaceEngine.takeOffLeadPercent();
            for (const cueSeen& c : r.cues)
                if (c.runner == i) { EXPECT_LT(c.progress, *fence - lead) << "no take-off at the fence refused"; }
            EXPECT_EQ(state_->runnerStatus[at], RaceState::kPulledUp);
            EXPECT_EQ(state_->runnerHidden[at], 0);
        }
    }
    EXPECT_GE(refusals, 2);
}

TEST_F(EngineJumps, TheViewsTakeOffReportIsNotedAndRaisesNoCue) {
    seedRandom(51u);
    const gc::raceField f = makeField(8, 16.0f, 2, 4);
    RaceState& rs = *state_;
    rs = RaceState{};
    rs.raceClock = 5000;
    ASSERT_TRUE(setUpRaceRun(f, &rs));
    prepareRace(0, false, false);
    startLiveRace(&rs, rs.raceClock, false);
    struct Case {
        int runner, kind;
        uint8_t replay;
        int noted;
    };
    for (const Case& c : {Case{3, 1, 0, 1}, Case{3, 1, 0, 2}, Case{3, 0, 0, 2}, Case{3, 2, 0, 2}, Case{3, 1, 1, 2},
                          Case{0, 1, 0, 0}, Case{9, 1, 0, 0}}) {
        rs.replayMode = c.replay;
        EXPECT_EQ(raceEngineJumpTakeOff(c.runner, c.kind), 0);
        if (c.runner >= 1 && c.runner <= 8) { EXPECT_EQ(gRaceEngine.takeOffsNoted(c.runner), c.noted); }
        for (int i = 0; i < kRaceStateRunners; ++i) EXPECT_EQ(rs.jumpCue[static_cast<std::size_t>(i)], 0) << i;
    }
}

// The watched runner's jump window opens in the run-up to each fence it reaches, its value
// climbing from the window's start across its length, and closes as the take-off is cued; no
// other runner is ever at a fence.
TEST_F(EngineJumps, TheWatchedRunnersJumpWindowOpensBeforeEachFenceAndClosesAtTheTakeOff) {
    const std::vector<double> fences = routeFences(9);
    seedRandom(61u);
    const gc::raceField f = makeField(8, 20.0f, 1, 4);
    RaceState& rs = startLive(f, &fences);
    const int watched = 2;
    rs.watchedRunner = watched;
    EXPECT_EQ(rs.jumpWindowValue, RaceState::kJumpWindowClosed);
    std::vector<int> windowsOpened;   // the fence each window stood before
    int32_t last = RaceState::kJumpWindowClosed;
    for (int ticks = 0; rs.raceOver == 0 && ticks < 100000; ++ticks) {
        tick16(rs);
        for (int i = 1; i <= f.runnerCount(); ++i)
            if (i != watched) { EXPECT_EQ(rs.atFence[static_cast<std::size_t>(i)], 0) << i; }
        const bool open = rs.jumpWindowValue != RaceState::kJumpWindowClosed;
        EXPECT_EQ(rs.atFence[static_cast<std::size_t>(watched)], open ? 1 : 0);
        if (open) {
            EXPECT_GT(rs.jumpWindowLength, 0);
            EXPECT_GE(rs.jumpWindowValue, rs.jumpWindowStart);
            EXPECT_LE(rs.jumpWindowValue, rs.jumpWindowStart + rs.jumpWindowLength);
            EXPECT_EQ(rs.jumpCue[static_cast<std::size_t>(watched)], 0) << "the take-off closes the window";
            const double p = rs.progress[static_cast<std::size_t>(watched)];
            const auto next = std::upper_bound(fences.begin(), fences.end(), p);
            ASSERT_NE(next, fences.end());
            const int k = static_cast<int>(next - fences.begin());
            if (last == RaceState::kJumpWindowClosed) windowsOpened.push_back(k);
            else EXPECT_GE(rs.jumpWindowValue, last) << "the runner only goes on";
        }
        last = rs.jumpWindowValue;
        rs.jumpCue.fill(0);
    }
    ASSERT_EQ(rs.raceOver, 1);
    std::vector<int> expected;
    const double reached = rs.progress[static_cast<std::size_t>(watched)];
    for (int k = 0; k < static_cast<int>(fences.size()) && fences[static_cast<std::size_t>(k)] <= reached; ++k)
        expected.push_back(k);
    if (gRaceEngine.endOf(watched) == runnerEnd::fell && !expected.empty()) expected.pop_back();
    EXPECT_EQ(windowsOpened, expected);
}

}  // namespace
