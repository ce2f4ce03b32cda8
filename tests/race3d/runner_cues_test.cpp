// The runner cue interpreter over actors of stand-in models and a recording view: the skip-ahead restart,
// falls from jumps, idle fidgets before the off, the gallop sound of the watched runner, pull cues
// by the course's hand, plan-driven choices and their adjustment to the running state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "race3d/race/runner_cues.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_queries.h"
#include "support/temp_dir.h"
#include "tests/engine3d/engine_fixture.h"
#include "tests/race3d/actor_test_models.h"

namespace {

using namespace runnerAnim;

struct Fall {
    int runner;
    float strength, vertical;
    int a, b, spin;
};

struct Sound {
    int effect, volume, runner;
};

class FakeView : public cRunnerCueView {
public:
    std::vector<std::unique_ptr<cHorseActor>> actors;
    std::vector<Fall> horseFalls, jockeyFalls;
    std::vector<Sound> played;
    std::set<int> playing;
    int rideStops = 0, jumps = 0;

    explicit FakeView(int count) {
        for (int i = 0; i <= count; ++i) actors.push_back(std::make_unique<cHorseActor>());
    }
    cHorseActor& at(int i) { return *actors[static_cast<std::size_t>(i)]; }

    cHorseActor* actor(int runner) override {
        return runner > 0 && runner < static_cast<int>(actors.size()) ? actors[static_cast<std::size_t>(runner)].get() : nullptr;
    }
    void startHorseFall(int runner, float s, float v, int a, int b, int spin) override { horseFalls.push_back({runner, s, v, a, b, spin}); }
    void startJockeyFall(int runner, float s, float v, int a, int b, int spin) override { jockeyFalls.push_back({runner, s, v, a, b, spin}); }
    void placeSound(int, int) override {}
    void playSoundAt(int effect, int volume, int runner) override {
        played.push_back({effect, volume, runner});
        playing.insert(effect);
    }
    bool soundPlaying(int effect) override { return playing.count(effect) != 0; }
    void stopSound(int effect) override { playing.erase(effect); }
    void stopRideController() override { ++rideStops; }
    void stopRideMotion() override {}
    void hideStalls() override {}
    void noteFocusEvent(int, std::uint32_t) override {}
    void clearHighlightedRunner() override {}
    void jumpTakeOff(int) override { ++jumps; }
    bool isFinalStretch(int) override { return false; }
};

// Every state plays baked frames [k x 2000, k x 2000 + 1000]; Pushing hands over to the three
// states a plan restarts it with when that is not forced.
constexpr int kLength = 1000, kStride = 2000;

class RunnerCues : public enginetest::EngineTest {
protected:
    static constexpr int kRunners = 4;
    RaceState state;
    cRunnerCues::planBlock plan{};
    FakeView view{kRunners};
    cRunnerCues cues{state, plan, view};
    testsupport::TempDir dir;
    cHorseActor master;

    void SetUp() override {
        EngineTest::SetUp();
        useTestMeshes();
        const std::vector<actortest::clip> clips = {
            {"Pushing", "Relaxed", 90000, 90010}, {"Pushing", "Whipping", 90020, 90030}, {"Pushing", "Holding", 90040, 90050}};
        const actortest::runnerFiles files =
            actortest::writeBoxRunner(dir.path(), actortest::animationList(kLength, kStride, clips));
        ASSERT_TRUE(master.load(files.horse, files.list, files.jockey, files.jockey));
        for (int i = 1; i <= kRunners; ++i) {
            view.at(i).cloneFrom(master);
            ASSERT_NE(view.at(i).horseRecord(), nullptr);
            // No random phase: a frame step of zero distance stands still.
            view.at(i).phase = 0;
        }
        // No frame has passed: the frame time an earlier test's engine tick left would move
        // every animation at each update.
        k3dCore.elapsed = 0.0;
        state.stageCount = 40;
        state.raceClock = 10000;
        cues.settings.runnerCount = kRunners;
        cues.settings.furlongs = 16;
        // The upper value of every draw unless a test seeds its own: no chance fires.
        cues.randBelow = [](int n) { return n > 0 ? n - 1 : 0; };
        for (int i = 1; i <= kRunners; ++i) {
            state.runnerStage[static_cast<std::size_t>(i)] = 10;
            state.speed[static_cast<std::size_t>(i)] = 0.3;
            play(i, kPushing);
        }
    }
    void TearDown() override {
        for (int i = 1; i <= kRunners; ++i) view.at(i).release();
        master.release();
        EngineTest::TearDown();
    }
    cHorseActor& actor(int i) { return view.at(i); }
    void play(int i, std::int32_t id) { actor(i).setAnimation(id, 0, 1); }
    // The animation's place, 0..1 of its range.
    void atProgress(int i, float p) {
        const AnimEntry& e = *actor(i).animList[static_cast<std::size_t>(actor(i).animIndex)];
        actor(i).horseRecord()->frame = static_cast<float>(e.cstart) + p * static_cast<float>(e.cend - e.cstart);
    }
    // The start fraction the current animation was started at.
    float startFraction(int i) {
        const AnimEntry& e = *actor(i).animList[static_cast<std::size_t>(actor(i).animIndex)];
        return (actor(i).horseRecord()->frame - static_cast<float>(e.cstart)) / static_cast<float>(e.cend - e.cstart);
    }
    bool horseShown(int i) { return objectVisible(actor(i).horseObj) != 0; }
    bool jockeyShown(int i) { return objectVisible(actor(i).jockeyObj) != 0; }
    void setPlan(int runner, int code) { plan[static_cast<std::size_t>(runner)][10] = static_cast<std::uint8_t>(code); }
};

TEST_F(RunnerCues, TheFirstFrameAfterASkipAheadRestartsEveryRunnerFromItsPlan) {
    for (int i = 1; i <= kRunners; ++i) {
        const auto at = static_cast<std::size_t>(i);
        state.reactionCue[at] = 6;
        state.pullCueA[at] = state.pullCueB[at] = 1;
        state.planOverride[at] = 3;
        state.jumpCue[at] = 2;
    }
    setPlan(1, 7);
    setPlan(2, 0);
    setPlan(3, 2);
    setPlan(4, 1);
    cues.forceAnimCue = 1;
    cues.update(true, false);
    for (int i = 1; i <= kRunners; ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(state.reactionCue[at] + state.pullCueA[at] + state.pullCueB[at] + state.planOverride[at], 0);
        EXPECT_EQ(state.jumpCue[at], 0);
        // Forced: no hand-over clip from Pushing was queued.
        EXPECT_EQ(actor(i).transitionPending, 0);
    }
    EXPECT_EQ(actor(1).animState(), kWhipping);
    EXPECT_EQ(actor(2).animState(), kHolding);   // no plan: chosen as if its animation had ended
    EXPECT_EQ(actor(3).animState(), kRelaxed);
    EXPECT_EQ(actor(4).animState(), kHolding);
    EXPECT_EQ(cues.forceAnimCue, 0);
}

// Out of the stalls (and after a skip) the field is not in step: each runner takes up its gallop
// at its own point of the stride, its phase, whatever the plan gives it.
TEST_F(RunnerCues, AtTheOffEachRunnerTakesUpItsGallopAtItsOwnPointOfTheStride) {
    const float phases[kRunners + 1] = {0, 0.0f, 0.3f, 0.55f, 0.9f};
    for (int i = 1; i <= kRunners; ++i) {
        actor(i).phase = phases[i];
        setPlan(i, i == 4 ? 7 : 3);
    }
    cues.forceAnimCue = 1;
    cues.update(true, false);
    for (int i = 1; i <= kRunners; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actor(i).animState(), i == 4 ? kWhipping : kPushing);
        EXPECT_NEAR(startFraction(i), phases[i], 2.0f / kLength);
    }
}

TEST_F(RunnerCues, StartAnimationFollowsThePlanCode) {
    const std::map<int, std::int32_t> expected = {{1, kHolding}, {2, kRelaxed}, {3, kPushing}, {4, kPushing}, {5, kPushing}, {6, kPushing}, {7, kWhipping}};
    for (int code = 0; code <= 9; ++code) {
        play(1, kWalk);
        cues.startAnimation(1, code);
        const auto it = expected.find(code);
        EXPECT_EQ(actor(1).animState(), it == expected.end() ? kWalk : it->second) << code;
    }
    cues.settings.furlongs = 24;
    cues.setJumpSpeedFactor(1, true);
    EXPECT_FLOAT_EQ(actor(1).speedFactor, 1.15f);
    cues.settings.furlongs = 16;
    cues.setJumpSpeedFactor(1, false);
    EXPECT_FLOAT_EQ(actor(1).speedFactor, 1.2f);
}

TEST_F(RunnerCues, AFallCueDuringAJumpStartsTheFallNoEarlierThanItsMinimum) {
    struct Case {
        std::int32_t state;
        float progress, start, speed;
    };
    for (const Case& c : {Case{kJumpLow, 0.6f, 0.35f, 1.25f}, Case{kJumpHigh, 0.3f, 0.49f, 1.25f}, Case{kJumpLow, 0.0f, 0.4f, 1.25f},
                          Case{kPushing, 0.6f, 0.4f, 0.85f}}) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.progress);
        play(2, c.state);
        atProgress(2, c.progress);
        state.jumpCue[2] = 8;
        cues.update(true, false);
        EXPECT_EQ(actor(2).animState(), kFall);
        // The start frame is truncated to a whole frame.
        EXPECT_NEAR(startFraction(2), c.start, 1.5f / kLength);
        EXPECT_FLOAT_EQ(actor(2).speedFactor, c.speed);
        EXPECT_EQ(state.jumpCue[2], 0);
    }
    EXPECT_EQ(view.rideStops, 0);   // no watched runner
}

TEST_F(RunnerCues, AHitDuringALateTakeOffFallMakesHorseAndRiderFall) {
    state.watchedRunner = 3;
    play(3, kLateTakeOffJumpHighFall);
    state.fenceHit[3] = 1;
    cues.randBelow = [](int) { return 0; };
    cues.update(true, false);
    ASSERT_EQ(view.horseFalls.size(), 1u);
    ASSERT_EQ(view.jockeyFalls.size(), 1u);
    EXPECT_EQ(view.horseFalls[0].runner, 3);
    EXPECT_FLOAT_EQ(view.horseFalls[0].strength, 40 + (36 - 16) / 4);
    EXPECT_FLOAT_EQ(view.jockeyFalls[0].strength, 50 + (36 - 16) / 4);
    EXPECT_FLOAT_EQ(view.horseFalls[0].vertical, -20.0f);
    EXPECT_EQ(state.runnerGone[3], 1);
    EXPECT_EQ(state.fenceHit[3], 0);
    EXPECT_EQ(view.rideStops, 1);
    // A gone runner takes no further cues.
    state.jumpCue[3] = 8;
    cues.update(true, false);
    EXPECT_EQ(state.jumpCue[3], 8);
    EXPECT_EQ(view.horseFalls.size(), 1u);
}

TEST_F(RunnerCues, ARunnerTheEngineBringsDownAtAFenceJumpsIntoItsFallAsHorseAndRider) {
    // What the race engine leaves for a faller: fallen, held, falling at the fence it jumps, and
    // the fall cue.
    const auto at = std::size_t{2};
    state.runnerStatus[at] = RaceState::kFallen;
    state.fellFlag[at] = state.holdAnimation[at] = 1;
    state.jumpResult[at] = RaceState::kJumpFalls;
    state.jumpCue[at] = RaceState::kFallAtTakeOff;
    state.fenceIsHigh[at] = 1;
    cues.update(true, false);
    EXPECT_EQ(actor(2).animState(), kJumpHigh);
    EXPECT_EQ(state.jumpCue[at], 0);
    EXPECT_TRUE(view.horseFalls.empty());
    cues.update(true, false);
    ASSERT_EQ(view.horseFalls.size(), 1u);
    ASSERT_EQ(view.jockeyFalls.size(), 1u);
    EXPECT_EQ(view.horseFalls[0].runner, 2);
    EXPECT_EQ(view.jockeyFalls[0].runner, 2);
    EXPECT_EQ(state.runnerGone[at], 1);
    // The others run on untouched.
    for (int i : {1, 3, 4}) EXPECT_EQ(state.runnerGone[static_cast<std::size_t>(i)], 0) << i;
}

TEST_F(RunnerCues, BeforeTheOffARunnerFidgetsOneFrameInFifty) {
    std::mt19937 random(2024);
    cues.randBelow = [&](int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; };
    cues.settings.runnerCount = 1;
    const int frames = 20000;
    int fidgets = 0;
    std::map<std::int32_t, int> kinds;
    for (int f = 0; f < frames; ++f) {
        play(1, kStoodStill);
        cues.update(false, false);
        if (actor(1).animState() != kStoodStill) {
            ++fidgets;
            ++kinds[actor(1).animState()];
        }
    }
    EXPECT_NEAR(fidgets, frames / 50, 80);   // 400 expected; the spread is about 20
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_GT(kinds[kStoodStillHead], fidgets / 3);
    EXPECT_GT(kinds[kStoodStillLegs], fidgets / 3);
    // Already fidgeting, or told to keep still: nothing new.
    for (std::int32_t busy : {kStoodStillHead, kStoodStillLegs}) {
        play(1, busy);
        // Mid-range: a restart of the animation would put the frame back to its start.
        atProgress(1, 0.5f);
        for (int f = 0; f < 500; ++f) cues.update(false, false);
        EXPECT_EQ(actor(1).animState(), busy);
        EXPECT_NEAR(startFraction(1), 0.5f, 1e-3f);
    }
    play(1, kStoodStill);
    for (int f = 0; f < 500; ++f) cues.update(false, true);
    EXPECT_EQ(actor(1).animState(), kStoodStill);
}

TEST_F(RunnerCues, TheGallopStopsWhileTheWatchedRunnerWalksAndStartsAgainAtTheCanter) {
    state.watchedRunner = 2;
    play(2, kCantering);
    cues.update(true, false);
    ASSERT_EQ(view.played.size(), 1u);
    EXPECT_EQ(view.played[0].effect, 44);   // 42 + the upper draw
    EXPECT_EQ(view.played[0].volume, 45);
    EXPECT_EQ(view.played[0].runner, 2);
    cues.update(true, false);
    EXPECT_EQ(view.played.size(), 1u);   // still playing: not started twice
    play(2, kWalk);
    actor(2).animEnded = 0;
    cues.update(true, false);
    EXPECT_TRUE(view.playing.empty());
    play(2, kSlowCantering);
    cues.update(true, false);
    EXPECT_EQ(view.played.size(), 2u);
}

TEST_F(RunnerCues, PullCuesTurnTheWayTheCourseRuns) {
    struct Case {
        std::uint8_t hand;
        bool cueA;
        std::int32_t from, pull;
    };
    for (const Case& c : {Case{1, true, kPushing, kPushingPullRight}, Case{2, true, kPushing, kPushingPullLeft},
                          Case{1, false, kPushing, kPushingPullLeft}, Case{1, true, kHolding, kHoldingPullRight},
                          Case{2, false, kRelaxed, kRelaxedPullRight}, Case{2, true, kRelaxed, kRelaxedPullLeft}}) {
        SCOPED_TRACE(int(c.hand));
        SCOPED_TRACE(c.cueA);
        SCOPED_TRACE(c.from);
        state.courseHand = c.hand;
        play(1, c.from);
        actor(1).animEnded = 1;
        (c.cueA ? state.pullCueA : state.pullCueB)[1] = 1;
        cues.update(true, false);
        EXPECT_EQ(actor(1).animState(), c.pull);
        EXPECT_EQ(state.pullCueA[1] + state.pullCueB[1], 0);
    }
    // Told to hold on instead.
    state.noPullAnim[1] = 1;
    state.pullCueA[1] = 1;
    play(1, kPushing);
    actor(1).animEnded = 1;
    cues.update(true, false);
    EXPECT_EQ(actor(1).animState(), kHolding);
    EXPECT_EQ(state.pullCueA[1], 0);
}

TEST_F(RunnerCues, APlanChoiceIsAdjustedToWhatTheRunnerIsDoing) {
    struct Case {
        int plan;
        std::int32_t from, to;
    };
    // The upper draws: no whip chance fires, so plan 7 gives Pushing; plan 4 without variety
    // rolls on, plan 5 without variety gives Pushing.
    for (const Case& c : {Case{2, kPushing, kRelaxed}, Case{2, kWhipping, kPushing}, Case{7, kHolding, kRelaxed},
                          Case{7, kStoodStill, kRelaxed}, Case{1, kCantering, kRelaxed}, Case{2, kRelaxedLeft, kRelaxed},
                          Case{1, kPushingPullLeft, kPushing}, Case{5, kLateTakeOffJumpLow, kPushing},
                          Case{2, kHighHeadPulling, kHolding}}) {
        SCOPED_TRACE(c.plan);
        SCOPED_TRACE(c.from);
        setPlan(1, c.plan);
        play(1, c.from);
        actor(1).animEnded = 1;
        cues.update(true, false);
        EXPECT_EQ(actor(1).animState(), c.to);
    }
    // Runners neither watched nor at the end of their animation keep it.
    setPlan(2, 7);
    play(2, kRelaxed);
    actor(2).animEnded = 0;
    cues.update(true, false);
    EXPECT_EQ(actor(2).animState(), kRelaxed);
    // The whip style sets the new animation's speed.
    for (auto [style, speed] : {std::pair{1, 1.95f}, {2, 1.8f}, {3, 1.6f}}) {
        state.whipStyle[1] = static_cast<std::uint8_t>(style);
        actor(1).animEnded = 1;
        cues.update(true, false);
        EXPECT_FLOAT_EQ(actor(1).speedFactor, speed);
    }
}

TEST_F(RunnerCues, AJumpCueTakesOffWithTheJumpForTheFence) {
    struct Case {
        int cue;
        std::uint8_t high;
        std::int32_t jump;
        float speed;
    };
    // Upper draws: no fast jump from the drive.
    for (const Case& c : {Case{7, 0, kFastJumpLow, 1.2f}, Case{6, 1, kJumpHigh, 1.05f}, Case{1, 1, kJumpHigh, 1.2f},
                          Case{1, 0, kJumpLow, 1.2f}}) {
        SCOPED_TRACE(c.cue);
        play(1, kPushing);
        actor(1).animEnded = 1;
        state.jumpCue[1] = c.cue;
        state.fenceIsHigh[1] = c.high;
        const int jumps = view.jumps;
        cues.update(true, false);
        EXPECT_EQ(actor(1).animState(), c.jump);
        EXPECT_FLOAT_EQ(actor(1).speedFactor, c.speed);
        EXPECT_EQ(view.jumps, jumps + 1);
        EXPECT_EQ(state.jumpCue[1], 0);
    }
}

TEST_F(RunnerCues, RunnersOutOfTheRaceAreHiddenOrStandStill) {
    state.runnerStatus[1] = RaceState::kOut;
    state.runnerStatus[2] = RaceState::kPulledUp;
    state.currentStage = 15;
    state.focusRunner = 1;
    cues.update(true, false);
    EXPECT_FALSE(horseShown(1));
    EXPECT_FALSE(jockeyShown(1));
    EXPECT_EQ(state.focusRunner, 0);
    EXPECT_TRUE(horseShown(2));
    EXPECT_EQ(actor(2).animState(), kStoodStill);
    state.currentStage = 24;
    cues.update(true, false);
    EXPECT_FALSE(horseShown(2));
    // A finished runner slows to a canter, then a walk.
    state.runnerStage[3] = 41;
    state.speed[3] = 0.18;
    actor(3).animEnded = 1;
    cues.update(true, false);
    EXPECT_EQ(actor(3).animState(), kSlowCantering);
    EXPECT_FLOAT_EQ(actor(3).speedFactor, 2.0f);
    state.speed[3] = 0.1;
    actor(3).animEnded = 1;
    cues.update(true, false);
    EXPECT_EQ(actor(3).animState(), kWalk);
    EXPECT_FLOAT_EQ(actor(3).speedFactor, 3.0f);
}

}  // namespace
