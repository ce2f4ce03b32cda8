// The runner cue interpreter over stand-in actors and a recording view: the skip-ahead restart,
// falls from jumps, idle fidgets before the off, the gallop sound of the watched runner, pull cues
// by the course's hand, plan-driven choices and their adjustment to the running state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "race3d/race/runner_cues.h"

namespace {

using namespace runnerAnim;

class FakeActor : public cRunnerCueActor {
public:
    std::int32_t state = kStoodStill;
    float progress = 0;
    bool ended = false, transition = false, horseShown = true, jockeyShown = true;
    float lastStart = -1, speedFactor = 0;
    int lastForce = -1, animations = 0, dust = 0;

    std::int32_t animState() const override { return state; }
    float animationProgress() const override { return progress; }
    bool animationEnded() const override { return ended; }
    bool transitionTaken() const override { return transition; }
    void setAnimation(std::int32_t id, float start, int force) override {
        state = id, lastStart = start, lastForce = force;
        ++animations;
    }
    void setSpeedFactor(float f) override { speedFactor = f; }
    void animate(bool) override {}
    void showHorse(bool shown) override { horseShown = shown; }
    void showJockey(bool shown) override { jockeyShown = shown; }
    void emitHoofDust() override { ++dust; }
};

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
    std::vector<std::unique_ptr<FakeActor>> actors;
    std::vector<Fall> horseFalls, jockeyFalls;
    std::vector<Sound> played;
    std::set<int> playing;
    int rideStops = 0, jumps = 0;
    bool runnerCamera = false;

    explicit FakeView(int count) {
        for (int i = 0; i <= count; ++i) actors.push_back(std::make_unique<FakeActor>());
    }
    FakeActor& at(int i) { return *actors[static_cast<std::size_t>(i)]; }

    cRunnerCueActor* actor(int runner) override {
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
    bool cameraRunnerMode() override { return runnerCamera; }
    void noteFocusEvent(int, std::uint32_t) override {}
    void clearHighlightedRunner() override {}
    void jumpTakeOff(int) override { ++jumps; }
    bool isFinalStretch(int) override { return false; }
};

class RunnerCues : public ::testing::Test {
protected:
    static constexpr int kRunners = 4;
    RaceState state;
    cRunnerCues::planBlock plan{};
    FakeView view{kRunners};
    cRunnerCues cues{state, plan, view};

    void SetUp() override {
        state.stageCount = 40;
        state.raceClock = 10000;
        cues.settings.runnerCount = kRunners;
        cues.settings.furlongs = 16;
        // The upper value of every draw unless a test seeds its own: no chance fires.
        cues.randBelow = [](int n) { return n > 0 ? n - 1 : 0; };
        for (int i = 1; i <= kRunners; ++i) {
            state.runnerStage[static_cast<std::size_t>(i)] = 10;
            state.speed[static_cast<std::size_t>(i)] = 0.3;
            view.at(i).state = kPushing;
        }
    }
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
        EXPECT_EQ(view.at(i).lastForce, 1);
    }
    EXPECT_EQ(view.at(1).state, kWhipping);
    EXPECT_EQ(view.at(2).state, kHolding);   // no plan: chosen as if its animation had ended
    EXPECT_EQ(view.at(3).state, kRelaxed);
    EXPECT_EQ(view.at(4).state, kHolding);
    EXPECT_EQ(cues.forceAnimCue, 0);
}

TEST_F(RunnerCues, StartAnimationFollowsThePlanCode) {
    const std::map<int, std::int32_t> expected = {{1, kHolding}, {2, kRelaxed}, {3, kPushing}, {4, kPushing}, {5, kPushing}, {6, kPushing}, {7, kWhipping}};
    for (int code = 0; code <= 9; ++code) {
        view.at(1).state = kWalk;
        cues.startAnimation(1, code);
        const auto it = expected.find(code);
        EXPECT_EQ(view.at(1).state, it == expected.end() ? kWalk : it->second) << code;
    }
    cues.settings.furlongs = 24;
    cues.setJumpSpeedFactor(1, true);
    EXPECT_FLOAT_EQ(view.at(1).speedFactor, 1.15f);
    cues.settings.furlongs = 16;
    cues.setJumpSpeedFactor(1, false);
    EXPECT_FLOAT_EQ(view.at(1).speedFactor, 1.2f);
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
        view.at(2).state = c.state;
        view.at(2).progress = c.progress;
        state.jumpCue[2] = 8;
        cues.update(true, false);
        EXPECT_EQ(view.at(2).state, kFall);
        EXPECT_FLOAT_EQ(view.at(2).lastStart, c.start);
        EXPECT_FLOAT_EQ(view.at(2).speedFactor, c.speed);
        EXPECT_EQ(state.jumpCue[2], 0);
    }
    EXPECT_EQ(view.rideStops, 0);   // no watched runner
}

TEST_F(RunnerCues, AHitDuringALateTakeOffFallMakesHorseAndRiderFall) {
    state.watchedRunner = 3;
    view.at(3).state = kLateTakeOffJumpHighFall;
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

TEST_F(RunnerCues, BeforeTheOffARunnerFidgetsOneFrameInFifty) {
    std::mt19937 random(2024);
    cues.randBelow = [&](int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; };
    cues.settings.runnerCount = 1;
    const int frames = 20000;
    int fidgets = 0;
    std::map<std::int32_t, int> kinds;
    for (int f = 0; f < frames; ++f) {
        view.at(1).state = kStoodStill;
        cues.update(false, false);
        if (view.at(1).state != kStoodStill) {
            ++fidgets;
            ++kinds[view.at(1).state];
        }
    }
    EXPECT_NEAR(fidgets, frames / 50, 80);   // 400 expected; the spread is about 20
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_GT(kinds[kStoodStillHead], fidgets / 3);
    EXPECT_GT(kinds[kStoodStillLegs], fidgets / 3);
    // Already fidgeting, or told to keep still: nothing new.
    for (std::int32_t busy : {kStoodStillHead, kStoodStillLegs}) {
        view.at(1).state = busy;
        const int before = view.at(1).animations;
        for (int f = 0; f < 500; ++f) cues.update(false, false);
        EXPECT_EQ(view.at(1).animations, before);
    }
    view.at(1).state = kStoodStill;
    for (int f = 0; f < 500; ++f) cues.update(false, true);
    EXPECT_EQ(view.at(1).state, kStoodStill);
}

TEST_F(RunnerCues, TheGallopStopsWhileTheWatchedRunnerWalksAndStartsAgainAtTheCanter) {
    state.watchedRunner = 2;
    view.at(2).state = kCantering;
    cues.update(true, false);
    ASSERT_EQ(view.played.size(), 1u);
    EXPECT_EQ(view.played[0].effect, 44);   // 42 + the upper draw
    EXPECT_EQ(view.played[0].volume, 45);
    EXPECT_EQ(view.played[0].runner, 2);
    cues.update(true, false);
    EXPECT_EQ(view.played.size(), 1u);   // still playing: not started twice
    view.at(2).state = kWalk;
    view.at(2).ended = false;
    cues.update(true, false);
    EXPECT_TRUE(view.playing.empty());
    view.at(2).state = kSlowCantering;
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
        view.at(1).state = c.from;
        view.at(1).ended = true;
        (c.cueA ? state.pullCueA : state.pullCueB)[1] = 1;
        cues.update(true, false);
        EXPECT_EQ(view.at(1).state, c.pull);
        EXPECT_EQ(state.pullCueA[1] + state.pullCueB[1], 0);
    }
    // Told to hold on instead.
    state.noPullAnim[1] = 1;
    state.pullCueA[1] = 1;
    view.at(1).state = kPushing;
    cues.update(true, false);
    EXPECT_EQ(view.at(1).state, kHolding);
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
        view.at(1).state = c.from;
        view.at(1).ended = true;
        cues.update(true, false);
        EXPECT_EQ(view.at(1).state, c.to);
    }
    // Runners neither watched nor at the end of their animation keep it.
    setPlan(2, 7);
    view.at(2).state = kRelaxed;
    view.at(2).ended = false;
    cues.update(true, false);
    EXPECT_EQ(view.at(2).state, kRelaxed);
    // The whip style sets the new animation's speed.
    for (auto [style, speed] : {std::pair{1, 1.95f}, {2, 1.8f}, {3, 1.6f}}) {
        state.whipStyle[1] = static_cast<std::uint8_t>(style);
        view.at(1).ended = true;
        cues.update(true, false);
        EXPECT_FLOAT_EQ(view.at(1).speedFactor, speed);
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
        view.at(1).state = kPushing;
        view.at(1).ended = true;
        state.jumpCue[1] = c.cue;
        state.fenceIsHigh[1] = c.high;
        const int jumps = view.jumps;
        cues.update(true, false);
        EXPECT_EQ(view.at(1).state, c.jump);
        EXPECT_FLOAT_EQ(view.at(1).speedFactor, c.speed);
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
    EXPECT_FALSE(view.at(1).horseShown);
    EXPECT_FALSE(view.at(1).jockeyShown);
    EXPECT_EQ(state.focusRunner, 0);
    EXPECT_TRUE(view.at(2).horseShown);
    EXPECT_EQ(view.at(2).state, kStoodStill);
    state.currentStage = 24;
    cues.update(true, false);
    EXPECT_FALSE(view.at(2).horseShown);
    // A finished runner slows to a canter, then a walk.
    state.runnerStage[3] = 41;
    state.speed[3] = 0.18;
    view.at(3).ended = true;
    cues.update(true, false);
    EXPECT_EQ(view.at(3).state, kSlowCantering);
    EXPECT_FLOAT_EQ(view.at(3).speedFactor, 2.0f);
    state.speed[3] = 0.1;
    cues.update(true, false);
    EXPECT_EQ(view.at(3).state, kWalk);
    EXPECT_FLOAT_EQ(view.at(3).speedFactor, 3.0f);
}

}  // namespace
