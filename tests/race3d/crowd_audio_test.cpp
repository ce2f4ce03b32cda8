// The race crowd over a recording output: the level of a race, the cues of a race driven stage by
// stage (quiet murmur early, livelier near the end, the roar, the finish), the cues that must not
// cut off what is playing, the commentary lowered for the course camera and the feature race.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "model/engine/race_state.h"
#include "race3d/sound/race_crowd_audio.h"

namespace {

struct Cue {
    int level, kind, variant;
    float x, y, z;
};

class RecordingCrowd : public cCrowdSoundOutput {
public:
    void playCue(int level, int kind, int variant, float x, float y, float z) override {
        cues.push_back({level, kind, variant, x, y, z});
        current = kind;
    }
    bool isCuePlaying(int kind) override { return playing && current == kind; }
    bool isBusy() override { return music || playing; }
    void stopAll() override {
        ++stops;
        current = 0;
    }
    void setCommentaryVolume(int volume) override { commentaryVolume = volume; }
    void resetVolumes() override {
        commentaryVolume = 90;
        crowdVolume = 100;
    }
    void setEmitter(int index, float x, float, float) override { emitters.push_back({index, x}); }
    int variantsOf(int, int) override { return variants; }

    std::vector<Cue> cues;
    int current = 0;
    bool playing = false;  // the current cue still sounds
    bool music = false;
    int stops = 0;
    int variants = 0;  // 0: the output picks
    int commentaryVolume = 0, crowdVolume = 0;
    std::vector<std::pair<int, float>> emitters;
};

class CrowdAudio : public ::testing::Test {
protected:
    void begin(int runners, float furlongs, int prize = 20000, bool silent = false) {
        state.stageCount = static_cast<int>(furlongs * 4.0f);
        crowd.setOutput(&out);
        crowd.beginRace({runners, prize, furlongs}, nullptr, &state, silent, 10, 20, 30);
    }
    // The kind given at each stage 1..stageCount, 0 for none, each cue done before the next stage.
    std::vector<int> driveRace() {
        std::vector<int> kinds;
        for (int stage = 1; stage <= state.stageCount; ++stage) {
            state.currentStage = stage;
            const std::size_t before = out.cues.size();
            crowd.playStageCue(stage);
            kinds.push_back(out.cues.size() > before ? out.cues.back().kind : 0);
        }
        return kinds;
    }

    RaceState state;
    RecordingCrowd out;
    cRaceCrowdAudio crowd;
};

TEST_F(CrowdAudio, TheLevelFollowsTheFieldThePrizeAndTheTrip) {
    struct Case {
        int runners, prize;
        float furlongs;
        int level;
    };
    for (const Case c : {Case{4, 50000, 7.0f, 1}, Case{5, 6000, 7.0f, 1}, Case{5, 6001, 7.0f, 2},
                         Case{12, 50000, 20.5f, 1}, Case{12, 50000, 20.0f, 2}, Case{20, 5000, 6.0f, 2},
                         Case{20, 7000, 6.0f, 3}, Case{23, 5000, 8.0f, 3}, Case{17, 7000, 9.0f, 2},
                         Case{16, 7000, 6.0f, 2}, Case{6, 1000, 6.0f, 2}}) {
        begin(c.runners, c.furlongs, c.prize);
        EXPECT_EQ(crowd.level, c.level) << c.runners << " runners, " << c.prize << ", " << c.furlongs << " f";
    }
}

TEST_F(CrowdAudio, ARaceStartsQuietGrowsLivelyRoarsIntoTheStraightAndCheersTheFinish) {
    struct Case {
        float furlongs;
        int closingFrom, roarAt;
    };
    // Closing from stage T = left + 8 + (f - 6) / 2 (f of 7 and more), else left + 4.
    for (const Case c : {Case{6.0f, 14, 20}, Case{8.0f, 21, 28}, Case{20.0f, 48, 75}}) {
        SCOPED_TRACE(::testing::Message() << c.furlongs << " furlongs");
        out = RecordingCrowd();
        begin(16, c.furlongs);
        crowd.playStartCue();
        ASSERT_EQ(out.cues.size(), 1u);
        EXPECT_EQ(out.cues[0].kind, crowdCue::kStart);
        EXPECT_EQ(out.cues[0].variant, 0);  // a random variant of those present
        EXPECT_EQ(out.cues[0].x, 10.0f);
        EXPECT_EQ(out.cues[0].z, 30.0f);

        const std::vector<int> kinds = driveRace();
        const int stages = state.stageCount;
        EXPECT_EQ(kinds[0], 0);  // nothing in the first stage
        for (int stage = 2; stage <= stages; ++stage) {
            const int kind = kinds[static_cast<std::size_t>(stage - 1)];
            if (stage == c.roarAt)
                EXPECT_EQ(kind, crowdCue::kFinish) << "stage " << stage;
            else if (stage > stages - 4)
                EXPECT_EQ(kind, 0) << "stage " << stage;
            else if (stage >= c.closingFrom)
                EXPECT_EQ(kind, crowdCue::kClosing) << "stage " << stage;
            else
                EXPECT_EQ(kind, crowdCue::kMiddle) << "stage " << stage;
        }
        crowd.playFinishCue();
        EXPECT_EQ(out.stops, 1);
        EXPECT_EQ(out.cues.back().kind, crowdCue::kFinish);
        for (const Cue& cue : out.cues) EXPECT_EQ(cue.level, 2);
    }
}

TEST_F(CrowdAudio, OnlyTheRoarCutsInAndARunawayLeaderIsCheeredLess) {
    begin(20, 6.0f, 7000);  // level 3, roar at stage 20
    out.playing = true;
    out.current = crowdCue::kMiddle;
    crowd.playStageCue(5);
    EXPECT_TRUE(out.cues.empty());  // a murmur waits for the cue still playing
    out.playing = false;
    out.music = true;
    crowd.playStageCue(15);
    EXPECT_TRUE(out.cues.empty());  // and for a music stream
    crowd.playStageCue(20);
    ASSERT_EQ(out.cues.size(), 1u);  // the roar does not wait for the music
    EXPECT_EQ(out.cues[0].level, 3);
    out.playing = true;  // the roar itself still sounding is not started again
    crowd.playStageCue(20);
    EXPECT_EQ(out.cues.size(), 1u);

    out = RecordingCrowd();
    struct Case {
        int level, margin, expected;
    };
    for (const Case c : {Case{3, 4, 2}, Case{3, 3, 3}, Case{1, 9, 1}}) {
        crowd.level = c.level;
        state.leadMargin = c.margin;
        out.cues.clear();
        crowd.playStageCue(20);
        ASSERT_EQ(out.cues.size(), 1u);
        EXPECT_EQ(out.cues[0].level, c.expected) << "margin " << c.margin;
    }
}

TEST_F(CrowdAudio, ASilentRaceGetsNoCuesButStillStops) {
    begin(16, 8.0f, 20000, true);
    crowd.playStartCue();
    driveRace();
    crowd.playFinishCue();
    EXPECT_TRUE(out.cues.empty());
    crowd.stopAll();
    EXPECT_EQ(out.stops, 1);
    // Nothing to play through: every call is harmless.
    cRaceCrowdAudio bare;
    bare.beginRace({16, 20000, 8.0f}, nullptr, &state, false, 0, 0, 0);
    bare.playStartCue();
    bare.playStageCue(10);
    bare.setCommentaryLowered(true);
    bare.setEmitter(1, 1, 2, 3);
}

TEST_F(CrowdAudio, TheCommentaryIsLoweredForTheCourseCameraAndRestoredAfter) {
    begin(10, 8.0f);
    EXPECT_EQ(out.commentaryVolume, 90);
    EXPECT_EQ(out.crowdVolume, 100);
    out.crowdVolume = 55;
    crowd.setCommentaryLowered(true);
    EXPECT_EQ(out.commentaryVolume, 70);
    EXPECT_EQ(out.crowdVolume, 55);
    crowd.setCommentaryLowered(false);
    EXPECT_EQ(out.commentaryVolume, 90);
    EXPECT_EQ(out.crowdVolume, 100);
    // Emitters 1 and 2 only.
    crowd.setEmitter(1, 5, 0, 0);
    crowd.setEmitter(2, 6, 0, 0);
    crowd.setEmitter(3, 7, 0, 0);
    EXPECT_EQ(out.emitters, (std::vector<std::pair<int, float>>{{1, 5.0f}, {2, 6.0f}}));
}

TEST_F(CrowdAudio, WithAGeneratorOfItsOwnTheCrowdPicksAmongTheVariantsPresent) {
    // Without one the output picks (variant 0); with one every variant present comes up, and
    // none beyond them.
    begin(10, 8.0f);
    crowd.playStartCue();
    ASSERT_EQ(out.cues.size(), 1u);
    EXPECT_EQ(out.cues.back().variant, 0);
    std::mt19937 draws(3);
    crowd.randBelow = [&draws](int n) { return static_cast<int>(draws() % static_cast<unsigned>(n)); };
    out.variants = 3;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        crowd.playStartCue();
        seen.insert(out.cues.back().variant);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // A cue with no variant present is left to the output.
    out.variants = 0;
    crowd.playFinishCue();
    EXPECT_EQ(out.cues.back().variant, 0);
}

TEST_F(CrowdAudio, TheFeatureRaceIsAFlaggedRaceOfThirtyFiveAndAHalfFurlongs) {
    struct Case {
        float furlongs;
        std::uint8_t flag;
        bool feature;
    };
    for (const Case c : {Case{35.5f, 1, true}, Case{35.5f, 0, false}, Case{35.0f, 1, false}, Case{36.0f, 1, false}}) {
        state.featureRace = c.flag;
        begin(40, c.furlongs);
        EXPECT_EQ(crowd.isFeatureRace(), c.feature) << c.furlongs << " flag " << int(c.flag);
    }
    cRaceCrowdAudio unset;
    EXPECT_FALSE(unset.isFeatureRace());
}

}  // namespace
