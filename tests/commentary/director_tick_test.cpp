// The commentary director on races set by hand: when it stays quiet, falls and mistakes, the
// start remarks, slopes, changes of leader and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/commentary/director_race.h"

namespace {

using namespace commentarytest;

// Runs a commentator through races set by hand and judges it by the exact sentences it queues. A
// test calls begin for a fresh commentator, then moves its fields and the race state to the moment
// wanted. Each tick advances the clock, calls the director and gathers the new sentences in said_.
// Because begin replaces the commentator and the state, whatever a test sets on them must come
// after it. lastStage decides whether the next tick opens a stage or continues one, and
// leaderAtLastTick whether it sees a change of leader.
class Director : public HandRace {
protected:
    // Every wording of a change of leader from old to fresh.
    std::set<std::string> newLeaderWordings(int fresh, int old) const {
        const std::string n = horse(fresh), o = horse(old);
        std::set<std::string> all;
        // These wordings name both runners. One that ends in a full stop gets a space before the
        // second name, so runner 2 passing runner 1 can give "Horse2x takes it up from. Horse1x."
        for (const char* t : {" takes it up from ", " takes over from ", " takes up the running from ",
                              " is pushed into an early lead from ", " takes it up again from.", " takes it up from.",
                              " takes up the running once more from ", " is pushed into the lead again from ",
                              " is pushed into the lead from "})
            all.insert(n + t + (std::string(t).back() == '.' ? " " : "") + o + ".");   // a name after a full stop is spaced
        // Sentences are compared whole, character for character, so a wording changed in the
        // commentator must be changed here too. All start with the new leader's name, so the sets
        // for (2, 1) and (1, 2) share nothing and their counts can be added.
        for (const char* t : {" takes over.", " is pushed into the early lead.", " is driven to lead early on.", " takes it up!",
                              " goes into the lead!", " hits the front!", " takes it up close home!", " leads near the finish!",
                              " hits the fron close home!", " takes a fractional advantage!", " now leads!", " now just leads!",
                              " now goes on!", " sweeps into the lead!", " storms into the lead!", " goes into the lead once more.",
                              " is pushed into the lead again.", " is driven to lead again.", " is pushed into the lead.",
                              " is driven to lead.", " goes into the lead."})
            all.insert(n + t);
        return all;
    }
    // A steeplechase of 20 furlongs, handed over in its twentieth stage.
    void beginSteeplechase(int favourite = 0, int obstacles = 12) {
        RaceSetup s;
        s.obstacleKind = 1;
        s.furlongs = 20;
        s.obstacleCount = obstacles;
        s.favourite = favourite;
        begin(s);
        // Set after begin, which makes a new commentator. With 20 here, tick(20) continues a stage
        // already under way instead of opening one.
        c_->lastStage = 20;
    }
    // Counts sentences, not distinct wordings: the same sentence queued twice counts twice, which
    // is how the tests notice a remark that is repeated.
    int countIn(const std::set<std::string>& wordings) const {
        int n = 0;
        for (const std::string& s : said_) n += static_cast<int>(wordings.count(s));
        return n;
    }
};

TEST_F(Director, StaysQuietWithOneRunnerAtStageOneAndAfterTheFinish) {
    struct Case {
        const char* what;
        int runners;
        int stage;   // relative to the end when negative: stageCount + 1 - stage
    };
    const Case cases[] = {{"a race of one runner", 1, 12}, {"the first stage", 10, 1}, {"past the tick after the finish", 10, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RaceSetup s;
        s.runners = k.runners;
        begin(s);
        // Eight furlongs make 32 stages, so -1 gives 32 + 1 + 1 = 34, one past the stage 33 in
        // which the finish is called.
        const int stage = k.stage > 0 ? k.stage : c_->stageCount + 1 - k.stage;
        c_->lastStage = stage - 1;
        for (int t = 0; t < 50; ++t) EXPECT_FALSE(tick(stage));
        // The message is evaluated only when the check fails, that is when said_ holds something,
        // so front() is never called on an empty vector.
        EXPECT_TRUE(said_.empty()) << said_.front();
        // The director must leave before it records the stage, not merely keep silent: 50 ticks at
        // a new stage leave lastStage where it was.
        EXPECT_EQ(c_->lastStage, stage - 1);
    }
}

TEST_F(Director, RunnersFallingTogetherMakeOneRemarkAndClearEveryOutcome) {
    beginSteeplechase();
    // Outcomes 4 and 5 put a runner out of the race and 1 does not, so with three outcomes set the
    // remark must still say 2.
    state_->jumpOutcome[3] = 4;
    state_->jumpOutcome[6] = 5;
    state_->jumpOutcome[2] = 1;
    tick(20);
    ASSERT_FALSE(said_.empty());
    const std::set<std::string> several = {"2 have gone!", "2 have fallen!", "2 horses departed there!"};
    EXPECT_EQ(several.count(said_.front()), 1u) << said_.front();
    // The look that reads the outcomes clears them all, including runner 2's, which led to no
    // remark. One left standing would still be there for a later look.
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(state_->jumpOutcome[static_cast<std::size_t>(r)], 0) << r;
    EXPECT_FALSE(c_->isRunning(3));
    EXPECT_FALSE(c_->isRunning(6));
    // Later looks at the jumps do not call them again; the engine has put them at the back.
    placeRunners({1, 2, 4, 5, 7, 8, 9, 10, 3, 6}, {});
    // A hundred ticks of 620 ms each, ten to a stage, cover stages 21 to 30, so many later looks
    // at the jumps fall within the loop.
    for (int t = 0; t < 100; ++t) {
        gNow += 600;
        tick(21 + t / 10);
    }
    for (const std::string& text : said_) {
        EXPECT_FALSE(contains(text, horse(3)) || contains(text, horse(6))) << text;
        // The joint remark may stand only as the first sentence. Addresses are compared because a
        // second remark could have the same text; the loop variable must therefore stay a
        // reference, as a copy would have an address of its own.
        EXPECT_FALSE(several.count(text) == 1 && &text != &said_.front()) << text;
    }
}

TEST_F(Director, ASingleFallerIsNamedAndTheFavouriteIsNot) {
    enum How { kOutcome, kJumpResult, kUnseated };   // how the engine tells of it
    struct Case {
        const char* what;
        int runner;
        How how;
        std::string prefix;
    };
    const Case cases[] = {{"a runner falls", 4, kOutcome, "Horse4x has "},
                          {"a runner falls at the fence it jumps", 4, kJumpResult, "Horse4x has "},
                          {"the favourite falls", 5, kOutcome, "The favorite "},
                          {"a rider is unseated", 4, kUnseated, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Runner 5 is the favourite in every case, so the falls of runner 4 also show that an
        // ordinary runner is called by name while a favourite is in the race.
        beginSteeplechase(5);
        const std::size_t at = static_cast<std::size_t>(k.runner);
        if (k.how == kUnseated) {
            // This fall is told through the unseating tick and the fall stage alone; no jump
            // outcome is set.
            state_->unseatTick[at] = 1;
            state_->fallStage[at] = 1;
        } else if (k.how == kJumpResult) {
            // Outcome 2 by itself is a mistake that leaves the runner in the race. Together with
            // this jump result it has to be called as a fall.
            state_->jumpResult[at] = RaceState::kJumpFalls;
            state_->jumpOutcome[at] = 2;
        } else {
            state_->jumpOutcome[at] = 4;
        }
        tick(20);
        ASSERT_FALSE(said_.empty());
        const std::string& text = said_.front();
        // The wording may put horse or jockey first, so this case has no prefix and looks for both
        // names and the word anywhere in the sentence.
        if (k.how == kUnseated) {
            EXPECT_TRUE(contains(text, horse(k.runner)) && contains(text, jockey(k.runner)) && contains(text, "unseated")) << text;
        } else {
            EXPECT_TRUE(startsWith(text, k.prefix)) << text;
        }
        if (k.runner == 5) {
            EXPECT_FALSE(contains(text, horse(5))) << text;
        }
        EXPECT_EQ(c_->fallAnnounced[static_cast<std::size_t>(k.runner)], 1);
        EXPECT_FALSE(c_->isRunning(k.runner));
    }
}

TEST_F(Director, AFallerAlreadyPutBehindTheRunnersStillRacingIsCalled) {
    beginSteeplechase();
    c_->lastStage = 40;
    // Runner 9 went out earlier; the engine puts the new faller, runner 2, last of all.
    c_->outAnnounced[9] = 1;
    // Setting the flag by hand does not lower the count, so both are set. Nine are left running
    // and runner 2 stands in tenth place: a search through only the first nine places would miss
    // its fall.
    c_->runnersRunning = 9;
    placeRunners({1, 3, 4, 5, 6, 7, 8, 10, 9, 2}, {});
    state_->unseatTick[2] = 1;
    state_->fallStage[2] = 1;
    tick(40);
    ASSERT_FALSE(said_.empty());
    EXPECT_TRUE(contains(said_.front(), horse(2)) && contains(said_.front(), "unseated")) << said_.front();
    EXPECT_EQ(c_->fallAnnounced[2], 1);
}

TEST_F(Director, AMistakeIsAlwaysCalledInASmallFieldAndSevenTimesInFortyInAFullOne) {
    struct Case {
        int runners;
        double low, high;
    };
    // Seven in forty is 0.175, or about 140 calls in 800 tries; the limits allow 96 to 184. For
    // the small field both limits are 1.0, so the count must equal the tries exactly.
    const Case cases[] = {{7, 1.0, 1.0}, {40, 0.12, 0.23}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.runners);
        RaceSetup s;
        s.runners = k.runners;
        s.obstacleKind = 2;
        s.furlongs = 16;
        begin(s);
        const int tries = 800;
        int called = 0;
        for (int t = 1; t <= tries; ++t) {
            // jumpRemarks is called without a tick here, so the clock is moved by hand; looks at
            // the jumps are spaced in time.
            gNow += 1000;
            // The seeds run from 1 to 800 in each case, so the share comes out the same on every
            // run and the limits cannot fail by chance.
            seedRandom(static_cast<unsigned>(t));
            forgetLastEvent();
            c_->queueText("-", 0, 0);
            drain();
            state_->jumpOutcome[3] = 2;
            // True is expected on every try, although most tries in the full field bring no
            // sentence. The result therefore does not tell whether the mistake was called, and the
            // outcome is cleared either way.
            EXPECT_TRUE(c_->jumpRemarks());
            EXPECT_EQ(state_->jumpOutcome[3], 0);
            for (const std::string& text : drain())
                if (startsWith(text, horse(3))) ++called;
        }
        const double share = static_cast<double>(called) / tries;
        EXPECT_GE(share, k.low);
        EXPECT_LE(share, k.high);
    }
}

TEST_F(Director, TheSlowStartAndEarlyLeaderAreToldOnTheFlatOnly) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        RaceSetup s;
        s.obstacleKind = kind;
        s.furlongs = 16;
        s.obstacleCount = kind == 0 ? 0 : 8;
        begin(s);
        // The leader is three lengths clear of the field and the last runner three behind it, so
        // both remarks have cause in each kind of race and only the kind can hold them back.
        placeRunners({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 3, 3, 3, 3, 3, 3, 3, 3, 6});
        c_->lastStage = 1;
        for (int stage = 2; stage <= 3; ++stage)
            for (int t = 0; t < 10; ++t) tick(stage);
        EXPECT_EQ(c_->slowStartSaid, kind == 0 ? 1 : 0);
        EXPECT_EQ(c_->earlyLeaderSaid, kind == 0 ? 1 : 0);
        bool slowStart = false, earlyLeader = false;
        for (const std::string& text : said_) {
            // Any sentence that opens with the last runner's name counts, so over jumps this also
            // rules out other remarks on it in these stages.
            slowStart |= startsWith(text, horse(10));
            earlyLeader |= startsWith(text, horse(1) + " was well away") || startsWith(text, horse(1) + " broke") ||
                           startsWith(text, horse(1) + " starts quickly") || startsWith(text, horse(1) + " breaks sharply") ||
                           startsWith(text, horse(1) + " shows good speed");
        }
        EXPECT_EQ(slowStart, kind == 0) << "the last runner, three lengths adrift, is slowly away";
        EXPECT_EQ(earlyLeader, kind == 0) << "the leader three lengths clear is well away";
    }
}

TEST_F(Director, ASlopeIsToldOnceOnTheTickItChanges) {
    const std::set<std::string> uphill = {"Heading uphill.", "Going uphill.", "Climbing uphill."};
    const std::set<std::string> downhill = {"Goind downhill.", "hitting the descent.", "Descending."};
    struct Case {
        std::vector<int> slopes;   // one a stage from stage 6 on
        int up, down;
    };
    // Slopes 1 and 3 are uphill, 2 is downhill and 0 is level. In the last case stage 6 brings an
    // uphill call, stage 7 none, stage 8 a second one and stage 9 none: a return to the level is
    // not told, but it lets the next climb be told again.
    const Case cases[] = {{{0, 0, 0, 0}, 0, 0}, {{1, 1, 1, 1}, 1, 0}, {{3, 3, 2, 2}, 1, 1}, {{1, 0, 3, 0}, 2, 0}};
    for (const Case& k : cases) {
        RaceSetup s;
        s.furlongs = 20;
        begin(s);
        c_->lastStage = 5;
        // Runner 1 has led since begin. Noting it as the leader of the tick before keeps the first
        // tick from taking it for a new leader.
        c_->leaderAtLastTick = 1;
        for (std::size_t i = 0; i < k.slopes.size(); ++i)
            for (int t = 0; t < 5; ++t) tick(6 + static_cast<int>(i), false, k.slopes[i]);
        EXPECT_EQ(countIn(uphill), k.up);
        EXPECT_EQ(countIn(downhill), k.down);
    }
}

TEST_F(Director, EachChangeOfLeaderIsCalledOnceAndOnlyFromTheThirdStage) {
    RaceSetup s;
    s.furlongs = 12;
    s.runners = 8;
    begin(s);
    c_->lastStage = 1;
    // No remark on the leader of its own, which would take the new leader's name first.
    c_->lastLeadRemarkStage = 1000;
    const std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8}, second = {2, 1, 3, 4, 5, 6, 7, 8};
    // Before the third stage a change is only noted.
    tick(2);
    placeRunners(second, {});
    tick(2);
    placeRunners(first, {});
    tick(2);
    EXPECT_EQ(countIn(newLeaderWordings(2, 1)) + countIn(newLeaderWordings(1, 2)), 0);
    // The early changes are still recorded although nothing is said, so the stages that follow
    // start from the true leader.
    EXPECT_EQ(c_->leaderAtLastTick, 1);
    // Mid-race: every change once, however long the new leader stays in front.
    int changes = 0;
    // Stages 10, 14, 18, 22, 26 and 30 give six changes, with runners 2 and 1 taking the lead in
    // turn.
    for (int stage = 10; stage <= 30; stage += 4) {
        const bool swap = changes % 2 == 0;
        placeRunners(swap ? second : first, {});
        forgetLastEvent();
        tick(stage);
        ASSERT_FALSE(said_.empty());
        EXPECT_EQ(newLeaderWordings(swap ? 2 : 1, swap ? 1 : 2).count(said_.back()), 1u) << said_.back();
        ++changes;
        // These 30 ticks reach only two stages further, short of the next change, and the lead
        // stays put. A second call in them would push the total below past the number of changes.
        for (int t = 0; t < 30; ++t) tick(stage + t / 10);
    }
    EXPECT_EQ(countIn(newLeaderWordings(2, 1)) + countIn(newLeaderWordings(1, 2)), changes);
}

TEST_F(Director, ARunnerNearTheFrontWithNoRoomIsToldAboutFromHalfWayAndNotTooOften) {
    const auto boxedIn = [this](int r) {
        std::set<std::string> all;
        for (const char* t : {" needs to find a gap!", " has no room!", " has nowhere to go!", " is boxed in!", " needs a gap!",
                              " is stuck behind horses.", " is boxed in.", " will need to find a gap.", " has nowhere to go.",
                              " is behind a wall of horses."})
            all.insert(horse(r) + t);
        return all;
    };
    struct Case {
        const char* what;
        int stage;
        // Also used as the runner's number: begin places the runners in number order, so the two
        // are the same here.
        int blockedPlace;
        int calls;
    };
    // 12 furlongs: 48 stages; ten stages of ticks with the runner kept boxed in, told again once
    // more than 12 / 9 + 6 stages have passed.
    const Case cases[] = {{"third, after half-way", 26, 3, 2},
                          {"third, before half-way", 12, 3, 0},
                          {"eighth, after half-way", 26, 8, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RaceSetup s;
        s.furlongs = 12;
        begin(s);
        c_->lastStage = k.stage - 1;
        c_->leaderAtLastTick = 1;
        // No other remark at these stages, which would take the place of this one in the queue.
        c_->lastLeadRemarkStage = c_->lastRundownStage = 1000;
        // These counters grow as stages pass. Starting them far below zero keeps their remarks
        // from falling due within the ten stages.
        c_->sinceGoingWellRemark = c_->sinceMoveRemark = c_->sinceLastRunnerRemark = -1000;
        // From stage 26 the loop runs to 35. After the call at 26 the next needs a distance of
        // more than 7 stages, so it comes at 34 and a third would come at 42, giving two. Starting
        // at 12, the loop ends at 21, before half-way at 24.
        for (int stage = k.stage; stage < k.stage + 10; ++stage)
            for (int t = 0; t < 5; ++t) {
                // Marked anew before every tick, so that the runner counts as boxed in throughout,
                // whatever a tick does with the mark.
                state_->blocked[static_cast<std::size_t>(k.blockedPlace)] = 1;
                forgetLastEvent();
                c_->queueText("-", 0, 0);
                tick(stage);
            }
        EXPECT_EQ(countIn(boxedIn(k.blockedPlace)), k.calls);
    }
}

TEST_F(Director, RemarksComeCloserTogetherTowardsTheFinish) {
    // 5 furlongs: 20 stages, remarks at least 700 ms apart; a quarter of that from the late
    // stage (14), 100 ms in the last five stages, and every tick from stage 16 (20 - 5 / 8 - 4).
    struct Case {
        int stage;
        std::uint32_t interval;   // ms between two remarks falling due, with 20 ms ticks
    };
    // A remark falls due once more than the interval has passed, seen in steps of 20 ms: 700 gives
    // 720, a quarter of it, 175, gives 180, and 100 gives 120.
    const Case cases[] = {{10, 720}, {14, 180}, {15, 120}, {16, 20}, {19, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stage);
        RaceSetup s;
        s.furlongs = 5;
        begin(s);
        c_->leaderAtLastTick = 1;
        c_->lastStage = k.stage - 1;
        // Opens the stage before anything is measured, so that the remarks belonging to a new
        // stage stay out of the loop.
        tick(k.stage);
        // The speech thread busy: remarks fall due but none is asked for.
        g_speechState = kSpeechSpeak;
        std::vector<std::uint32_t> due;
        std::uint32_t last = c_->lastRemarkMs;
        for (int t = 0; t < 200; ++t) {
            tick(k.stage);
            // lastRemarkMs moves when a remark falls due, even if none is asked for, so a change
            // in it marks the moment without any sentence being queued.
            if (c_->lastRemarkMs != last) due.push_back(c_->lastRemarkMs - last);
            last = c_->lastRemarkMs;
        }
        g_speechState = kSpeechIdle;
        // With fewer than two entries the loop below would compare nothing and pass.
        ASSERT_GE(due.size(), 2u);
        // The first entry is left out because its interval began before the loop did.
        for (std::size_t i = 1; i < due.size(); ++i) EXPECT_EQ(due[i], k.interval);
    }
}

TEST_F(Director, TheReducedTickCallsOnlyFallsAndMistakes) {
    RaceSetup s;
    s.furlongs = 12;
    begin(s);
    c_->leaderAtLastTick = 1;
    c_->lastStage = 20;
    const int moveCount = c_->sinceMoveRemark;
    // A new stage with a new leader and a slope: the full tick would speak, the reduced one not.
    placeRunners({2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    for (int t = 0; t < 40; ++t) {
        gNow += 100;
        // Called directly instead of through tick, so the test moves the clock itself and the
        // queue keeps whatever all 40 calls add until it is drained below.
        c_->updateTv(21 + t / 10, false, false, true, 0, 0, 0, 1, 0);
    }
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(c_->lastStage, 24);
    // Four stages were opened, 21 to 24, and the counter goes up by 2 for each.
    EXPECT_EQ(c_->sinceMoveRemark, moveCount + 2 * 4) << "the stage counters still advance";
    // A fall is still called.
    state_->jumpOutcome[5] = 4;
    // Moves the clock on so that another look at the jumps is due. Stage 24 is already open, so
    // the fall is the only new thing this call can find.
    gNow += 1000;
    c_->updateTv(24, false, false, false, 0, 0, 0, 0, 0);
    const std::vector<std::string> said = drain();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(startsWith(said[0], horse(5) + " has ")) << said[0];
}

TEST_F(Director, TheFavouriteLosingGroundIsToldAsTheGapGrowsAndItsDefeatOnce) {
    const std::vector<std::string> losing = {"The favorite is going backwards", "The favorite has lost ground",
                                             "The favorite is losing ground"};
    const std::vector<std::string> beaten = {"The favorite is beaten!", "The favorite has no chance from there!",
                                             "The favorite looks out of it!"};
    // Returns the kind of the first sentence that matches either list. The lists share no opening
    // words, so the order in which they are tried does not matter.
    const auto kindOf = [&](const std::vector<std::string>& said) {
        for (const std::string& text : said) {
            for (const std::string& w : beaten)
                if (startsWith(text, w)) return 2;
            for (const std::string& w : losing)
                if (startsWith(text, w)) return 1;
        }
        return 0;
    };
    // 12 furlongs of a named race: 48 stages, the late part from stage 40, the last five from 43.
    struct Step {
        int stage;
        double behind;   // the favourite's lengths behind the leader
        int told;        // 0 nothing, 1 losing ground, 2 beaten
    };
    // Growth from 2 to 2.5 lengths is too little to tell again, growth to 6 is enough, and an
    // unchanged 6 is not. At stage 40 the favourite is called beaten; at 44 the gap is wider
    // still, but the defeat has been told.
    const Step steps[] = {{16, 2, 1}, {20, 2.5, 0}, {24, 6, 1}, {28, 6, 0}, {40, 8, 2}, {44, 10, 0}};
    RaceSetup s;
    s.furlongs = 12;
    s.favourite = 5;
    s.named = true;
    begin(s);
    // The steps count on this boundary: stage 28 must lie before the late part and stage 40 in it,
    // so the test stops here if it moves.
    ASSERT_EQ(c_->lateStage, 40);
    c_->leaderAtLastTick = 1;
    c_->lastLeadRemarkStage = c_->lastRundownStage = 1000;
    c_->sinceGoingWellRemark = c_->sinceMoveRemark = c_->sinceLastRunnerRemark = c_->sinceFavouriteCheck = -1000;
    g_speechState = kSpeechSpeak;   // no remarks on time, which would take the place of these
    for (const Step& k : steps) {
        SCOPED_TRACE(k.stage);
        // The favourite stays fifth in every step, with the runners after it moved back by the
        // same amount, so only its gap changes and never its place.
        placeRunners({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0.5, 1, 1.5, k.behind, k.behind + 1, k.behind + 2, k.behind + 3,
                                                       k.behind + 4, k.behind + 5});
        forgetLastEvent();
        const std::size_t before = said_.size();
        tick(k.stage);
        EXPECT_EQ(kindOf({said_.begin() + static_cast<std::ptrdiff_t>(before), said_.end()}), k.told);
    }
}

TEST_F(Director, TheElbowIsCalledThreeStagesOutOnTheNationalCourseAtAintree) {
    struct Case {
        const char* course;
        int layout;
        const char* race;
        const char* call;   // nullptr: no elbow
    };
    // Course and layout must both match for the call to be made; the race name only chooses
    // between the two wordings.
    const Case cases[] = {{"Aintree", 9, "Grand National", "coming to the elbow in the national!"},
                          {"Aintree", 9, "Becher Chase", "coming to the elbow."},
                          {"Aintree", 2, "Grand National", nullptr},
                          {"Testbury", 9, "Grand National", nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.course << " " << k.layout << " " << k.race);
        RaceSetup s;
        s.furlongs = 35.5f;
        s.obstacleKind = 1;
        s.obstacleCount = 30;
        s.courseName = k.course;
        s.layout = k.layout;
        s.raceName = k.race;
        begin(s);
        c_->leaderAtLastTick = 1;
        // 35.5 furlongs make 142 stages, so the call is due at stage 139.
        const int stage = c_->stageCount - 3;
        c_->lastStage = stage - 1;
        tick(stage);
        const bool called = std::find(said_.begin(), said_.end(), k.call != nullptr ? k.call : "") != said_.end();
        EXPECT_EQ(called, k.call != nullptr);
        for (const std::string& text : said_) EXPECT_FALSE(contains(text, "elbow") && k.call == nullptr) << text;
    }
}

TEST_F(Director, AKeenRunnerNearTheFrontIsToldOfMostStagesAndOnceAStage) {
    RaceSetup s;
    s.furlongs = 12;
    s.runners = 8;
    begin(s);
    c_->leaderAtLastTick = 1;
    state_->reactionCue[2] = RaceState::kPullingCue;
    g_speechState = kSpeechSpeak;   // no remarks on time, which would take the place of this one
    int told = 0, stages = 0;
    for (int stage = 5; stage < c_->lateStage; ++stage, ++stages) {
        int keen = 0;
        for (int t = 0; t < 3; ++t) {
            forgetLastEvent();
            c_->queueText("-", 0, 0);
            // Marks where this tick's sentences begin. The "-" queued above is among them, but it
            // does not open with a horse's name and is passed over.
            const std::size_t before = said_.size();
            tick(stage);
            for (std::size_t i = before; i < said_.size(); ++i) {
                if (!startsWith(said_[i], horse(2))) continue;
                ++keen;
                EXPECT_TRUE(endsWith(said_[i], " in second.")) << said_[i];
            }
        }
        EXPECT_LE(keen, 1) << "once a stage";
        told += keen;
    }
    // Over 32 stages, for example, 28 calls are expected, give or take 5. SetUp seeds the
    // generator with a fixed value, so the count does not vary from run to run.
    EXPECT_NEAR(told, stages * 7 / 8, stages / 6) << "seven stages in eight near the front";
}

TEST_F(Director, PlacesOfTheLastRaceCountForNothingInTheNext) {
    RaceSetup s;
    s.runners = 12;
    s.furlongs = 12;
    begin(s);
    // The last race ended with runner 2 twelfth; in this one it runs second throughout.
    for (int r = 1; r <= 12; ++r) {
        // Written after begin, as if the last race's places had been left behind. If the director
        // compared with them, runner 2 would seem to have come from twelfth to second and be given
        // a remark on its progress.
        c_->position[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(r == 2 ? 12 : 1);
        c_->previousPositions[static_cast<std::size_t>(r)] = r == 2 ? 12 : 1;
    }
    for (int stage = 2; stage <= 10; ++stage)
        for (int t = 0; t < 40; ++t) {
            gNow += 100;
            tick(stage);
        }
    for (const std::string& text : said_)
        EXPECT_FALSE(startsWith(text, horse(2)) && (endsWith(text, "!") || contains(text, "headway"))) << text;
    // This is a different field from the previousPositions filled above; it must hold the place
    // run in this race, not the old twelfth.
    EXPECT_EQ(c_->previousPosition[2], 2);
}

TEST_F(Director, TheFinishNamesAClearWinnerOrCallsItClose) {
    struct Case {
        bool leftHanded;
        double secondBehind;   // lengths
        bool close;
    };
    // Gaps are negative in a left-handed race: three lengths are 255 units one way and -255 the
    // other, and 0.2 lengths are 17 or -17. Both hands are tried so that a comparison which
    // forgets the sign shows up.
    const Case cases[] = {{false, 3, false}, {true, 3, false}, {false, 0.2, true}, {true, 0.2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.leftHanded ? "left" : "right") << "-handed, " << k.secondBehind);
        RaceSetup s;
        s.leftHanded = k.leftHanded;
        begin(s);
        placeRunners({4, 7, 1, 2, 3, 5, 6, 8, 9, 10}, {0, k.secondBehind, 5, 6, 7, 8, 9, 10, 11, 12});
        c_->lastStage = c_->stageCount;
        // The winner already leads, so the finishing tick has no change of leader to call and its
        // last sentence is about the finish.
        c_->leaderAtLastTick = 4;
        tick(c_->stageCount + 1);
        ASSERT_FALSE(said_.empty());
        const std::string& text = said_.back();
        if (k.close) {
            const std::set<std::string> close = {"That is close!", "And that looks like a close finish!",
                                                 "And That is a close one between " + horse(4) + " and " + horse(7) + "."};
            EXPECT_EQ(close.count(text), 1u) << text;
        } else {
            EXPECT_TRUE(contains(text, horse(4))) << text;
            EXPECT_FALSE(contains(text, horse(7))) << text;
        }
        EXPECT_EQ(c_->finished, 1);
        const std::size_t before = said_.size();
        // The stage stays at the finish for another 20 ticks, so the verdict must not be given
        // again while the director is still being called.
        for (int t = 0; t < 20; ++t) tick(c_->stageCount + 1);
        EXPECT_EQ(said_.size(), before) << "nothing after the finish";
    }
}

}  // namespace
