// The sampled commentator: its sequences and decisions over a hand-driven race.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "commentary/sample_commentary.h"
#include "model/core/random.h"
#include "tests/commentary/speech_support.h"

namespace {

using commentarytest::HandMadeRace;

// The sound bank's clips as the commentator sees them: a clip plays until the test ends it.
class FakeBank : public CommentarySoundBank {
public:
    // The order of the checks matters. An unforced call during a clip is refused and changes
    // nothing, but a forced one ends the running clip before the missing set is consulted, so
    // forcing a missing number returns false and leaves silence. Only clips that really start
    // reach the played list.
    bool playClip(int n, bool force) override {
        if (n < 1 || n > kSampleCount) return false;
        if (playing && !force) return false;
        playing = false;
        if (missing.count(n) != 0) return false;
        played.push_back(n);
        playing = true;
        return true;
    }
    bool isClipPlaying() override { return playing; }
    void stopClip() override { playing = false; }
    void resetCommentaryVolume() override { volume = 90; }
    void setCommentaryVolume(int v) override { volume = v; }

    std::vector<int> played;
    // Numbers inside the valid range that playClip must still refuse, as if their files were
    // absent.
    std::set<int> missing;
    // Nothing in the bank ends a clip by itself. A test sets this to false to let the commentator
    // go on, or to true to see whether a call interrupts.
    bool playing = false;
    // Starts at 0 so that a 90 after begin proves the commentator reset it.
    int volume = 0;
};

// A runner's clip has the runner's own number, which is why the tests use such a clip number
// directly as an index into positions.
bool isRunnerSample(int n) { return n >= 1 && n <= 40; }

// A hand-driven race called by a sampled commentator. Runners in order 5, 3, 8, 1, 2, 4, 6, 7
// a length apart; runner 1 the favourite.
struct SampleRace {
    explicit SampleRace(int runners = 8, float furlongs = 10.0f, const char* course = "Ascot", int obstacleKind = 0)
        : race(runners, furlongs, course, obstacleKind) {
        // Listed by position from the front, starting at index 0, while the race arrays count from
        // 1. With any other field size the arrays stay as HandMadeRace filled them.
        const int field[] = {5, 3, 8, 1, 2, 4, 6, 7};
        if (runners == 8)
            for (int p = 1; p <= 8; ++p) {
                race.order[static_cast<std::size_t>(p)] = field[p - 1];
                race.positions[static_cast<std::size_t>(field[p - 1])] = p;
                // Order is indexed by position, but positions and gaps by runner number. A gap is
                // zero for the leader and negative behind: runner 8, third, gets -2 * kUnits.
                race.gaps[static_cast<std::size_t>(field[p - 1])] = -(p - 1) * HandMadeRace::kUnits;
            }
        // The state and the commentator now hold addresses of members of this object, so a
        // SampleRace must stay where it was built; a copy would still point into the original.
        race.state.nextObstacle = &nextObstacle;
        sampled.setSoundBank(&bank);
    }

    void begin(const char* raceName = nullptr, bool metric = false, int obstacles = 0) {
        sampled.beginRace(race.race.get(), metric, race.course.get(), race.order.data(), race.gaps.data(), &race.plan,
                          &race.state, true, HandMadeRace::kUnits, raceName, obstacles, 0, 0, 16, false);
        // The positions are not among the arguments of beginRace, so they are attached separately,
        // before the first update.
        sampled.positions = race.positions.data();
    }

    // One frame of the race. The obstacle arguments default to 0, so a plain tick reports no
    // obstacle near.
    void tick(int stage, int obstacleNear = 0, int obstacleSeq = 0) {
        sampled.update(stage, false, false, false, static_cast<std::uint8_t>(obstacleNear), 0, obstacleSeq, 0,
                       nextObstacle);
    }
    // Frames of one stage, each clip ending before the next frame.
    void playOut(int stage, int frames = 40) {
        // The clip is ended before the frame, not after it, so a clip started in the last frame is
        // still marked as playing on return. Tests that go on from here set bank.playing
        // themselves when it matters.
        for (int i = 0; i < frames; ++i) {
            bank.playing = false;
            tick(stage);
        }
    }
    // Reads the order as it stands now, so it follows a test that swaps runners.
    int runnerAt(int p) const { return race.order[static_cast<std::size_t>(p)]; }

    HandMadeRace race;
    FakeBank bank;
    // Declared after the race and the bank it points to, so it is destroyed before them.
    cSampleCommentary sampled;
    std::uint8_t nextObstacle = 0;
};

class SampledCommentator : public ::testing::Test {
protected:
    // The commentator picks some clips at random; a fixed seed makes each test repeat the same
    // picks.
    void SetUp() override { seedRandom(11); }
};

TEST_F(SampledCommentator, TheOffPlaysTheRacesOwnOpening) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 101}, {"Grand National", 105}, {"Cheltenham Gold Cup", 106}, {"Epsom Derby", 107}};
    for (const auto& [name, sample] : cases) {
        SampleRace r;
        r.begin(name);
        // The bank started at 0, so this shows that begin alone brings the volume up, before the
        // first clip.
        EXPECT_EQ(r.bank.volume, 90);
        r.sampled.sayOff();
        EXPECT_EQ(r.bank.played, std::vector<int>{sample}) << (name ? name : "plain");
    }
}

TEST_F(SampledCommentator, TheStartIsAnnouncedTwoTimesInThreeOnTheFlatOnly) {
    int announced = 0;
    // About 400 announcements are expected, and the tolerance of 0.07 accepts roughly 358 to 442,
    // more than three standard deviations either way. The generator is not reseeded inside the
    // loop, since that would repeat one outcome 600 times.
    const int runs = 600;
    for (int i = 0; i < runs; ++i) {
        SampleRace r;
        r.begin();
        r.sampled.announceStart();
        // The second call must add nothing even when the first stayed silent: the flag is set
        // whether or not a clip was played, so there is no second draw.
        r.sampled.announceStart();
        EXPECT_EQ(r.sampled.startAnnounced, 1);
        ASSERT_LE(r.bank.played.size(), 1u);
        if (!r.bank.played.empty()) {
            EXPECT_TRUE(r.bank.played[0] == 99 || r.bank.played[0] == 100);
            ++announced;
        }
    }
    EXPECT_NEAR(static_cast<double>(announced) / runs, 2.0 / 3.0, 0.07);

    // Over jumps no clip is played, yet the flag is set just the same.
    SampleRace jumps(8, 20.0f, "Kelso", 1);
    jumps.begin();
    jumps.sampled.announceStart();
    EXPECT_TRUE(jumps.bank.played.empty());
    EXPECT_EQ(jumps.sampled.startAnnounced, 1);
}

TEST_F(SampledCommentator, ARunningOrderNamesTheFieldFromTheFront) {
    // Several seeds, because the wording and length of a sequence may vary; what is checked below
    // has to hold for each of them.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        SampleRace r;
        r.begin();
        r.playOut(2);
        r.playOut(3);
        // Stages 2 and 3 have been played out and their clips are dropped, so the list starts with
        // the first clip of stage 4.
        r.bank.played.clear();
        r.playOut(4);
        const std::vector<int>& p = r.bank.played;
        ASSERT_GE(p.size(), 4u) << seed;
        // With this field the sequence opens 200, 5, 301, 3: an opening clip, the leader, a
        // linking clip, the second.
        EXPECT_EQ(p[0], 200);
        EXPECT_EQ(p[1], r.runnerAt(1));
        EXPECT_EQ(p[2], 301);
        EXPECT_EQ(p[3], r.runnerAt(2));
        // Every runner named comes in running order, and no runner twice.
        int position = 0;
        for (int n : p) {
            if (!isRunnerSample(n)) continue;
            const int at = r.race.positions[static_cast<std::size_t>(n)];
            // Strictly greater, so a repeated runner fails as well as one out of order. Positions
            // 1, 2, 4 would pass, since a runner may be left out.
            EXPECT_GT(at, position) << "seed " << seed;
            position = at;
        }
        EXPECT_EQ(r.sampled.sequence, 0);
    }
}

TEST_F(SampledCommentator, ASequencePlaysOnPastAMissingSample) {
    SampleRace r;
    // The bank refuses 200, the clip that opens this sequence. The commentator must step to the
    // next entry, or the sequence would hang on a clip that never starts.
    r.bank.missing = {200};
    r.begin();
    r.playOut(2);
    r.playOut(3);
    r.bank.played.clear();
    r.playOut(4);
    ASSERT_GE(r.bank.played.size(), 2u);
    EXPECT_EQ(r.bank.played[0], r.runnerAt(1));
    EXPECT_EQ(r.bank.played[1], 301);
}

TEST_F(SampledCommentator, WithOneRunnerLeftARunningOrderStopsAtItsGap) {
    SampleRace r;
    r.begin();
    r.sampled.runnersRunning = 1;
    // A first argument other than 0 asks for a sequence, here the one that opens with 200 and the
    // leader. With 0 there, the third argument is a single clip, as in request(0, 0, 120, false).
    r.sampled.request(2, 1, 0, false);
    for (int i = 0; i < 10; ++i) {
        r.bank.playing = false;
        r.sampled.continuePlaying();
    }
    // The link 301 that normally follows the leader is absent: with nobody left to name after it,
    // the sequence ends there and its number returns to 0.
    EXPECT_EQ(r.bank.played, (std::vector<int>{200, r.runnerAt(1)}));
    EXPECT_EQ(r.sampled.sequence, 0);
}

TEST_F(SampledCommentator, RemarksMadeWhileASamplePlaysWaitInOrderTenAtMost) {
    SampleRace r;
    r.begin();
    r.sampled.request(0, 0, 120, false);
    // Clip 120 started at once and is still playing, so these twelve have to wait. 161 to 170 fill
    // the ten places, and 171 and 172 are dropped rather than pushing out older ones.
    for (int n = 1; n <= 12; ++n) r.sampled.request(0, 0, 160 + n, false);
    EXPECT_EQ(r.sampled.pendingCount(), kSamplePendingMax);
    // Twenty passes for ten waiting clips, so that a clip wrongly kept or repeated would show up
    // in the list.
    for (int i = 0; i < 20; ++i) {
        r.bank.playing = false;
        r.sampled.continuePlaying();
    }
    std::vector<int> expected{120};
    for (int n = 1; n <= 10; ++n) expected.push_back(160 + n);
    EXPECT_EQ(r.bank.played, expected);

    // A remark that must interrupt does not wait.
    r.sampled.request(0, 0, 120, false);
    r.sampled.request(0, 0, 135, true);
    EXPECT_EQ(r.bank.played.back(), 135);
}

TEST_F(SampledCommentator, FallsAndMistakesAreCalled) {
    {
        SampleRace r(8, 20.0f, "Kelso", 1);
        r.begin(nullptr, false, 12);
        r.playOut(8);
        r.bank.playing = true;   // a faller cuts the clip short
        r.bank.played.clear();
        // Runner 8 lies third. The bank refuses an unforced clip while one plays, so 51 can come
        // out in this very frame only by interrupting; the name and then 61 or 62 follow once
        // clips are allowed to end.
        r.race.state.jumpOutcome[static_cast<std::size_t>(r.runnerAt(3))] = 4;
        r.tick(8);
        ASSERT_FALSE(r.bank.played.empty());
        EXPECT_EQ(r.bank.played[0], 51);
        r.playOut(8, 5);
        ASSERT_GE(r.bank.played.size(), 3u);
        EXPECT_EQ(r.bank.played[1], r.runnerAt(3));
        EXPECT_TRUE(r.bank.played[2] == 61 || r.bank.played[2] == 62);
        EXPECT_EQ(r.sampled.fallAnnounced[static_cast<std::size_t>(r.runnerAt(3))], 1);
    }
    {
        SampleRace r(8, 20.0f, "Kelso", 1);
        r.begin(nullptr, false, 12);
        r.playOut(8);
        r.bank.played.clear();
        // Runner 1 is the favourite and gets one clip of its own, 127, in place of the sequence
        // with a name in it.
        r.race.state.jumpOutcome[1] = 100;   // the favourite unseats its rider
        r.playOut(8, 3);
        EXPECT_EQ(r.bank.played, std::vector<int>{127});
    }
    {
        SampleRace r(8, 20.0f, "Kelso", 1);
        r.begin(nullptr, false, 12);
        r.playOut(8);
        r.bank.played.clear();
        // Three outcomes arrive in the same frame, for runners 3, 4 and 1. They are summed up in a
        // single clip instead of one call for each.
        r.race.state.jumpOutcome[static_cast<std::size_t>(r.runnerAt(2))] = 5;
        r.race.state.jumpOutcome[static_cast<std::size_t>(r.runnerAt(6))] = 8;
        r.race.state.jumpOutcome[static_cast<std::size_t>(r.runnerAt(4))] = 2;
        r.playOut(8, 3);
        ASSERT_EQ(r.bank.played.size(), 1u);
        EXPECT_TRUE(r.bank.played[0] == 84 || r.bank.played[0] == 85);
        // The combined call must leave the 5 and the 8 in the race state and give neither to
        // another runner. The check does not say what becomes of the 2.
        for (int runner = 1; runner <= 8; ++runner)
            EXPECT_EQ(r.race.state.jumpOutcome[static_cast<std::size_t>(runner)] == 5 ||
                          r.race.state.jumpOutcome[static_cast<std::size_t>(runner)] == 8,
                      runner == r.runnerAt(2) || runner == r.runnerAt(6))
                << runner;
    }
}

TEST_F(SampledCommentator, ObstaclesAheadAreCalledByTheirNumberFromEachEnd) {
    struct Case {
        int kind;
        int next;
        int sample;
    };
    // Out of twelve obstacles, 1 to 3 take the first three clips, and 10 to 12, counted from the
    // far end, the next three. Kind 2 uses the same pattern six numbers higher: obstacle 10 is 73
    // for kind 1 and 79 for kind 2.
    const Case cases[] = {{1, 1, 70}, {1, 2, 71}, {1, 3, 72}, {1, 10, 73}, {1, 11, 74}, {1, 12, 75},
                          {2, 1, 76}, {2, 3, 78}, {2, 10, 79}, {2, 12, 81}};
    for (const Case& test : cases) {
        SampleRace r(8, 20.0f, "Kelso", test.kind);
        r.begin(nullptr, false, 12);
        r.playOut(8);
        r.bank.played.clear();
        r.bank.playing = true;
        r.nextObstacle = static_cast<std::uint8_t>(test.next);
        // The obstacle is reported near in this one frame while a clip is playing. The frames
        // after it report none, so a call that could not start here must have been kept.
        r.tick(8, 1, 5);
        r.playOut(8, 2);
        ASSERT_FALSE(r.bank.played.empty()) << test.kind << " " << test.next;
        EXPECT_EQ(r.bank.played[0], test.sample) << test.kind << " " << test.next;
    }
}

TEST_F(SampledCommentator, TheDistanceToGoLeadsIntoTheLeadersLead) {
    for (bool metric : {false, true}) {
        SampleRace r;
        r.begin(nullptr, metric);
        // The stages are walked in order and their clips played out, so nothing left over from
        // them gets in front of the call at stage 25.
        for (int stage = 2; stage < 25; ++stage) r.playOut(stage);
        r.bank.played.clear();
        r.playOut(25);   // 15 quarters left
        const std::vector<int>& p = r.bank.played;
        ASSERT_GE(p.size(), 4u);
        EXPECT_EQ(p[0], metric ? 514 : 504);
        EXPECT_EQ(p[1], r.runnerAt(1));
        // The second runner is exactly kUnits behind, which selects the pair 250 and 251.
        EXPECT_TRUE(p[2] >= 250 && p[2] <= 251) << p[2];   // a length up
        EXPECT_EQ(p[3], 301);
    }
}

TEST_F(SampledCommentator, TheLastStageAndTheFinishInterrupt) {
    struct Case {
        int leadLengths;
        float leaderPrice;
        bool favouriteLeads;
        std::set<int> first;
    };
    const Case cases[] = {
        {3, 5.0f, true, {135}},
        {2, 25.0f, false, {150, 151}},
        {4, 5.0f, false, {56}},  // row 10 opens with "the leader"
        {1, 25.0f, false, {}},
    };
    for (const Case& test : cases) {
        SampleRace r(8, 6.0f);
        // The swap comes before the gaps are written, because those are stored by runner number
        // and must go to whoever now stands at each position.
        if (test.favouriteLeads) std::swap(r.race.order[1], r.race.order[4]);
        // The second runner gets the lead under test and the others follow a length apart: with a
        // lead of 3 the gaps run -3, -4 and so on to -9 lengths.
        for (int p = 2; p <= 8; ++p)
            r.race.gaps[static_cast<std::size_t>(r.runnerAt(p))] = -(p - 2 + test.leadLengths) * HandMadeRace::kUnits;
        r.race.gaps[static_cast<std::size_t>(r.runnerAt(1))] = 0;
        r.race.race->priceValue[static_cast<std::size_t>(r.runnerAt(1))] = test.leaderPrice;
        r.begin();
        for (int stage = 2; stage < 24; ++stage) r.playOut(stage);
        r.bank.played.clear();
        // A clip is under way and only one frame follows, so what is recorded has interrupted it.
        // Six furlongs make 24 stages, so this is the last; the case with a lead of one length
        // must leave the clip alone.
        r.bank.playing = true;
        r.tick(24);
        if (test.first.empty()) {
            EXPECT_TRUE(r.bank.played.empty());
        } else {
            ASSERT_FALSE(r.bank.played.empty());
            EXPECT_EQ(test.first.count(r.bank.played[0]), 1u) << r.bank.played[0];
        }
    }

    // Past the post: a close finish or the clear winner's name.
    for (int spread : {10, 40}) {
        SampleRace r(8, 6.0f);
        r.race.gaps[static_cast<std::size_t>(r.runnerAt(2))] = -spread;
        r.begin();
        for (int stage = 2; stage <= 24; ++stage) r.playOut(stage);
        r.bank.played.clear();
        r.bank.playing = true;
        r.tick(25);
        r.playOut(25, 3);
        ASSERT_FALSE(r.bank.played.empty());
        if (spread <= r.sampled.closeFinishSpread) {
            EXPECT_GE(r.bank.played[0], 170);
            EXPECT_LE(r.bank.played[0], 172);
        } else {
            ASSERT_GE(r.bank.played.size(), 2u);
            EXPECT_EQ(r.bank.played[0], r.runnerAt(1));
            EXPECT_GE(r.bank.played[1], 142);
            EXPECT_LE(r.bank.played[1], 145);
        }
    }
}

TEST_F(SampledCommentator, StoppingEndsTheSequenceAndDropsWhatWaits) {
    SampleRace r;
    r.begin();
    r.sampled.request(2, 1, 0, false);
    r.sampled.request(0, 0, 120, false);
    r.race.state.jumpOutcome[3] = 2;
    // One clip is playing and another is waiting at this point. Stopping also writes to the race
    // state, clearing the outcome not yet called so that it cannot be announced later.
    r.sampled.stopAll();
    EXPECT_FALSE(r.bank.playing);
    EXPECT_EQ(r.sampled.sequence, 0);
    EXPECT_EQ(r.sampled.pendingCount(), 0);
    EXPECT_EQ(r.race.state.jumpOutcome[3], 0);
    r.sampled.quietCommentary();
    EXPECT_EQ(r.bank.volume, 40);
    // True raises the volume to 100; false gives 90, the same level as a reset.
    r.sampled.restoreCommentaryVolume(true);
    EXPECT_EQ(r.bank.volume, 100);
    r.sampled.restoreCommentaryVolume(false);
    EXPECT_EQ(r.bank.volume, 90);
}

// A bank with the shell's clip calls, not derived from the commentator's interface.
struct PlainBank {
    bool playClip(int n, bool force) {
        // A forced clip is stored as a negative number, so one value shows both the clip and the
        // force flag.
        calls.push_back(force ? -n : n);
        return true;
    }
    bool isClipPlaying() { return playing; }
    void stopClip() { playing = false; }
    void resetCommentaryVolume() { volume = 90; }
    void setCommentaryVolume(int v) { volume = v; }
    std::vector<int> calls;
    // Starts as true so that the false seen after stopAll must come from stopClip.
    bool playing = true;
    int volume = 0;
};

TEST_F(SampledCommentator, PlaysThroughAnyBankWithTheClipCalls) {
    PlainBank plain;
    CommentaryClips<PlainBank> clips(plain);
    SampleRace r;
    // Replaces the bank set by the constructor, and does so before begin, so the volume reset
    // already reaches the plain bank. The adapter is declared before the race and therefore
    // outlives the commentator using it.
    r.sampled.setSoundBank(&clips);
    r.begin();
    EXPECT_EQ(plain.volume, 90);
    r.sampled.quietCommentary();
    EXPECT_EQ(plain.volume, 40);
    r.sampled.request(0, 0, 135, true);
    r.sampled.stopAll();
    EXPECT_EQ(plain.calls, std::vector<int>{-135});
    EXPECT_FALSE(plain.playing);
}

}  // namespace
