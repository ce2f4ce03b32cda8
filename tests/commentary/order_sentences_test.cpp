// The new-leader and running-order sentences: worded by the stage of the race, the new
// leader's riding and whether it led before; the running order's length and connectives.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/commentary/director_race.h"

namespace {

using namespace commentarytest;

// The tests set the stage, the order and the riding effort by hand and then ask for one sentence,
// so no race has to be run. Wordings are drawn at random, hence the runs over many seeds and the
// comparison with sets of allowed texts.
class LeaderSentences : public HandRace {
protected:
    // Runner 2 has just taken the lead from runner 1; the sentence for the seed.
    std::string newLeader(unsigned seed) {
        // A filler goes through the queue first, so that a wording equal to the one from the
        // previous seed does not count as a repeat.
        c_->queueText("-", 0, 0);
        drain();
        seedRandom(seed);
        // The same event twice running is refused, and every call here sends event 54 with the
        // same runners.
        forgetLastEvent();
        // Runner 2 is the new leader, and the value 1 is the runner it passed.
        c_->sayEvent(54, false, 2, 1);
        const std::vector<std::string> queued = drain();
        EXPECT_EQ(queued.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value, so the count is merely
        // expected above, and front() is kept from an empty vector here.
        return queued.empty() ? std::string() : queued.front();
    }
    std::set<std::string> earlyWordings() const {
        const std::string n = horse(2), o = horse(1);
        return {n + " takes it up from " + o + ".", n + " takes over from " + o + ".",
                n + " takes up the running from " + o + ".", n + " takes over.", n + " is pushed into the early lead.",
                n + " is driven to lead early on.", n + " is pushed into an early lead from " + o + "."};
    }
    // Each runner counts once however often it is named. The names end in x, so "Horse1x" is not
    // found inside "Horse10x".
    int namesIn(const std::string& text) const {
        int n = 0;
        for (int r = 1; r < kCommentaryRunners; ++r)
            if (contains(text, horse(r))) ++n;
        return n;
    }
};

TEST_F(LeaderSentences, AChangeOfLeaderEarlyOnIsAlwaysAnEarlyLead) {
    struct Case {
        float furlongs;
        int stage;
        std::uint8_t effort;
    };
    // The first two furlongs of any race, and longer in a long one.
    const Case cases[] = {{8, 3, 2}, {8, 7, 4}, {6, 5, 1}, {20, 12, 2}, {20, 19, 5}};
    // Eight furlongs make 32 stages, four to the furlong. Stage 7 is therefore still inside the
    // second furlong, while stage 19 of the 20 furlong race is late in its fifth.
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.furlongs << " furlongs, stage " << k.stage);
        RaceSetup s;
        s.furlongs = k.furlongs;
        begin(s);
        placeRunners({2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, {});
        c_->lastStage = k.stage;
        // The effort is entered for the same stage as lastStage, the one at which the sentence is
        // asked for.
        setEffort(2, k.stage, k.effort);
        std::set<std::string> seen;
        for (unsigned seed = 1; seed <= 60; ++seed) seen.insert(newLeader(seed));
        const std::set<std::string> early = earlyWordings();
        for (const std::string& text : seen) EXPECT_EQ(early.count(text), 1u) << text;
        // Three different texts are enough here: a single effort value need not reach all seven
        // wordings.
        EXPECT_GE(seen.size(), 3u);
    }
}

TEST_F(LeaderSentences, ARunnerLeadingAgainInMidRaceLeadsAgain) {
    RaceSetup s;
    s.furlongs = 12;
    begin(s);
    placeRunners({2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    // Stage 16 is four furlongs into a race of twelve, past the part where a change is called an
    // early lead.
    c_->lastStage = 16;
    for (std::uint8_t effort : {std::uint8_t{1}, std::uint8_t{4}}) {
        SCOPED_TRACE(static_cast<int>(effort));
        setEffort(2, 16, effort);
        for (unsigned seed = 1; seed <= 30; ++seed) {
            // Clearing the mark makes the first sentence of each seed a first lead. That call sets
            // it again, and the second sentence depends on it.
            c_->hasLed[2] = 0;
            const std::string first = newLeader(seed);
            EXPECT_FALSE(contains(first, "again") || contains(first, "once more")) << first;
            EXPECT_EQ(c_->hasLed[2], 1) << "a leader in mid-race is noted as having led";
            // Another seed gives the second sentence its own draw, so "again" must come from the
            // mark and not from a lucky repeat of the first.
            const std::string second = newLeader(seed + 500);
            EXPECT_TRUE(contains(second, " again") || contains(second, " once more")) << second;
            EXPECT_TRUE(startsWith(second, horse(2))) << second;
        }
    }
}

TEST_F(LeaderSentences, NoRunningOrderInTheLastThreeStages) {
    begin(RaceSetup{});   // 8 furlongs: 32 stages
    // With 32 stages this runs from 29 to 33, one past the end. Stage 28, tried after the loop, is
    // the last that still gets a running order.
    for (int stage = c_->stageCount - 3; stage <= c_->stageCount + 1; ++stage) {
        SCOPED_TRACE(stage);
        c_->lastStage = stage;
        c_->lastRundownStage = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            seedRandom(seed);
            c_->runningOrderText();
            EXPECT_TRUE(drain().empty());
        }
        // A refused running order must not be noted as given, so the stage of the last one stays
        // at 0.
        EXPECT_EQ(c_->lastRundownStage, 0);
    }
    c_->lastStage = c_->stageCount - 4;
    c_->runningOrderText();
    EXPECT_EQ(drain().size(), 1u);
    EXPECT_EQ(c_->lastRundownStage, c_->stageCount - 4);
}

TEST_F(LeaderSentences, AFullRunningOrderNamesTheFieldOrSevenToNineOfALargeOne) {
    struct Case {
        int runners;
        std::set<int> names;
    };
    const Case cases[] = {{8, {8}}, {12, {7, 8, 9}}, {30, {7, 8, 9}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.runners);
        RaceSetup s;
        s.runners = k.runners;
        s.furlongs = 12;
        begin(s);
        std::set<int> counts;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            c_->lastStage = 8;
            // At stage 8 this puts the last full order 108 stages back, so a full one is due for
            // every seed.
            c_->lastFullRundownStage = -100;
            const std::vector<std::string> queued = runningOrder(seed);
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(c_->lastFullRundownStage, 8);
            counts.insert(namesIn(queued[0]));
            EXPECT_TRUE(startsWith(queued[0], horse(1))) << queued[0];
        }
        // The sets must be equal: over the seeds a large field has to give 7, 8 and 9 names each
        // at least once, and no other number.
        EXPECT_EQ(counts, k.names);
    }
}

TEST_F(LeaderSentences, ARunningOrderOfOneRunnerEndsWithTheLeadersConnective) {
    begin(RaceSetup{});
    for (int r = 2; r <= 10; ++r) state_->pulledUp[static_cast<std::size_t>(r)] = 1;
    // Marking nine of the ten runners as pulled up does not change this count by itself, so it is
    // set to match.
    c_->runnersRunning = 1;
    c_->lastStage = 10;
    // The sentence is queued without the connective's trailing space.
    const std::regex leaderOnly(
        "Horse1x( has a clear lead from| is clear from| is clearly ahead of| is [0-9]+ lengths? (in front of|ahead of|clear of)"
        "| is in front from| leeds from| is the leader from)");
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::vector<std::string> queued = runningOrder(seed);
        ASSERT_EQ(queued.size(), 1u);
        // The whole sentence has to match, so a second name after the connective would fail.
        EXPECT_TRUE(std::regex_match(queued[0], leaderOnly)) << queued[0];
    }
}

TEST_F(LeaderSentences, TheGapConnectiveIsSpacedFromTheNextName) {
    begin(RaceSetup{});
    // The second list holds lengths behind the leader. Runner 2 is level with runner 1 and all the
    // others are one length back, so the one gap in the field lies between runners 2 and 3.
    placeRunners({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1});
    c_->lastStage = 10;
    int gapTo = 0;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        const std::vector<std::string> queued = runningOrder(seed);
        ASSERT_EQ(queued.size(), 1u);
        const std::string& text = queued[0];
        // Between the second and the third a length apart: a gap is told. The connective " a gap to"
        // has no space of its own before the name: the join gives it one.
        EXPECT_TRUE(contains(text, "Horse2x a gap to Horse3x") || contains(text, "Horse2x a gap back to Horse3x") ||
                    contains(text, "Horse2x just clear of Horse3x"))
            << text;
        if (contains(text, " a gap to Horse3x")) ++gapTo;
        EXPECT_FALSE(contains(text, " a gap toHorse")) << text;
    }
    // The check for the missing space would pass without meaning if " a gap to" were never drawn,
    // so it must have come up at least once.
    EXPECT_GT(gapTo, 0);
}

}  // namespace
