// The runner placement's arithmetic and its sounds without a course: the sideways blend, the
// slot's target offset, the crowd's excitement by race type, and the crowd sounds and finish roar
// of the last stages frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "course/route/course_route.h"
#include "model/engine/race_state.h"
#include "race3d/race/runner_placement.h"
#include "race3d/scene/race_scene.h"

namespace {

TEST(PlacementBlend, TheBlendClosesItsShareOfTheGapEachFrame) {
    struct row {
        double m;
        double share;   // of the remaining distance closed in one frame
        double tolerance;
    };
    const row rows[] = {{1.0, 1.0, 1e-7}, {0.15, 0.0545, 5e-4}, {0.05, 0.0062, 5e-4}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.m);
        for (const double from : {-40.0, 0.0, 12.5}) {
            const double to = 30.0;
            const double next = cosineBlend(from, to, r.m);
            EXPECT_NEAR((next - from) / (to - from), r.share, r.tolerance);
        }
    }
    // Never past the target, however many frames.
    double x = -50.0;
    for (int frame = 0; frame < 2000; ++frame) {
        x = cosineBlend(x, 45.0, 0.15);
        ASSERT_LE(x, 45.0);
    }
    EXPECT_NEAR(x, 45.0, 1e-6);
}

TEST(PlacementBlend, SlotsMapOntoTheTrackFromOneSideToTheOther) {
    // Side flag clear: slot 164 at -50, slot 0 at 45.
    EXPECT_DOUBLE_EQ(lerpRange(82, 164, 0, -50, 45), -2.5);
    EXPECT_DOUBLE_EQ(lerpRange(0, 164, 0, -50, 45), 45.0);
    EXPECT_DOUBLE_EQ(lerpRange(164, 164, 0, -50, 45), -50.0);
    EXPECT_DOUBLE_EQ(lerpRange(0, 164, 0, 50, -45), -45.0);
}

TEST(PlacementCrowd, ExcitementByRaceType) {
    struct row {
        int type;
        int without, with;
    };
    const row rows[] = {{25, 1, 1}, {27, 1, 1}, {30, 1, 1}, {32, 1, 1}, {1, 4, 2},  {34, 4, 2}, {37, 4, 2},
                        {10, 2, 2}, {22, 2, 2}, {2, 7, 7},  {4, 7, 7},  {5, 6, 6},  {9, 2, 2},  {23, 1, 1},
                        {33, 1, 1}, {24, 3, 2}, {39, 4, 3}, {0, 7, 7},  {28, 7, 7}, {38, 7, 7}, {40, 7, 7}};
    for (const row& r : rows) {
        EXPECT_EQ(raceExcitementLevel(r.type, false), r.without) << r.type;
        EXPECT_EQ(raceExcitementLevel(r.type, true), r.with) << r.type;
    }
}

// The placement over an empty route and no runners: only the crowd's sounds are at work.
class PlacementSounds : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = gRaceRoute;
        gRaceRoute = &route_;
        gPlacementView = RacePlacementView{};
        gPlacementView.state = &state_;
        gPlacementView.soundPlaying = [this](int e) { return playing_.count(e) != 0; };
        gPlacementView.playSound = [this](int e, int v) {
            playing_[e] = v;
            started_.push_back({e, v, frame_});
        };
        gPlacementView.setSoundVolume = [this](int e, int v) { playing_[e] = v; };
        state_.stageCount = 32;
    }
    void TearDown() override {
        gRaceRoute = saved_;
        gPlacementView = RacePlacementView{};
    }
    void frame() {
        race3dUpdate(0);
        ++frame_;
    }
    struct start {
        int effect, volume, frame;
        bool operator==(const start&) const = default;
    };
    course::cCourseRoute route_;
    course::cCourseRoute* saved_ = nullptr;
    RaceState state_;
    std::map<int, int> playing_;
    std::vector<start> started_;
    int frame_ = 0;
};

TEST_F(PlacementSounds, TheFinishRoarStartsRisesHoldsAndRisesOn) {
    gPlacementView.roarStages = 18;
    state_.currentStage = 13;
    frame();
    EXPECT_EQ(playing_.count(74), 0u) << "no roar before stage 14";
    state_.currentStage = 14;
    frame();
    ASSERT_EQ(playing_.count(73), 1u);
    EXPECT_EQ(playing_[73], 8) << "trunc(22 x 0.4)";
    ASSERT_EQ(playing_.count(74), 1u);
    // It rises by 0.03 a frame to 35 and holds there while the stage is below 25.
    for (int i = 0; i < 2000; ++i) frame();
    EXPECT_NEAR(gPlacementView.roarVolume, 35.0f, 0.031f);
    EXPECT_EQ(playing_[74], 35);
    const float held = gPlacementView.roarVolume;
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_FLOAT_EQ(gPlacementView.roarVolume, held);
    // From stage 25 (stageCount - 7) on it rises to 50 and stops there.
    state_.currentStage = 25;
    for (int i = 0; i < 1000; ++i) frame();
    EXPECT_NEAR(gPlacementView.roarVolume, 50.0f, 0.031f);
    EXPECT_EQ(playing_[74], 50);
    const float top = gPlacementView.roarVolume;
    frame();
    EXPECT_FLOAT_EQ(gPlacementView.roarVolume, top);
    // The roar is started once: effect 74 kept playing.
    int roarStarts = 0;
    for (const start& s : started_) roarStarts += s.effect == 74;
    EXPECT_EQ(roarStarts, 1);
}

TEST_F(PlacementSounds, WithoutARoarCountThereIsNoRoar) {
    for (int stage = 1; stage <= 34; ++stage) {
        state_.currentStage = stage;
        frame();
    }
    EXPECT_EQ(playing_.count(73), 0u);
    EXPECT_EQ(playing_.count(74), 0u);
    EXPECT_EQ(gPlacementView.roarVolume, 0.0f);
}

TEST_F(PlacementSounds, TheLastStagesPlayTheirCrowdSoundOnce) {
    struct row {
        bool extra;
        int raceType;
        std::vector<start> expected;   // effect, volume and stage of each sound started
    };
    // The build-up comes at stageCount - 4 (28), with the extra record at stageCount - 6 (26);
    // stage 30 is two to go, 32 the last.
    const row rows[] = {
        {false, 10, {{72, 22, 28}, {12, 35, 30}, {71, 60, 32}}},
        {false, 24, {{72, 22, 28}, {12, 35, 30}, {71, 60, 32}}},
        {false, 1, {{72, 22, 28}, {12, 35, 30}, {70, 50, 32}}},
        {false, 2, {{72, 22, 28}, {12, 35, 30}, {69, 50, 32}}},
        {false, 0, {{72, 22, 28}, {12, 35, 30}, {69, 50, 32}}},
        {true, 10, {{72, 30, 26}, {12, 35, 30}, {47, 35, 32}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.raceType << (r.extra ? " with its extra record" : ""));
        playing_.clear();
        started_.clear();
        gPlacementView.extraRecord = r.extra;
        gPlacementView.raceType = r.raceType;
        // Three frames a stage: a sound still playing is not started again.
        for (int stage = 20; stage <= 34; ++stage) {
            state_.currentStage = stage;
            for (int k = 0; k < 3; ++k) {
                frame_ = stage;
                race3dUpdate(0);
            }
        }
        EXPECT_EQ(started_, r.expected);
    }
}

TEST_F(PlacementSounds, TheGallopsHaveNoCrowd) {
    gPlacementView.gallopsMode = true;
    gPlacementView.roarStages = 5;
    for (int stage = 20; stage <= 34; ++stage) {
        state_.currentStage = stage;
        frame();
    }
    EXPECT_TRUE(started_.empty());
}

TEST_F(PlacementSounds, TheSnapLastsFourFrames) {
    std::uint8_t snap = 1;
    gPlacementView.snapPlacement = &snap;
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(snap, 1) << "frame " << i + 1;
    }
    frame();
    EXPECT_EQ(snap, 0);
    // Counting starts afresh at the next snap.
    snap = 1;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(snap, 1);
    frame();
    EXPECT_EQ(snap, 0);
}

}  // namespace
