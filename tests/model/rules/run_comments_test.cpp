// The run-comment maker over hand-set race-engine values: the stage table and its lead
// operations, the end phrases, full comment slots, walkovers, dead heats, the stewards' fines,
// the inquiry and the injury roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "model/core/random.h"
#include "model/engine/engine_card.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/rules/run_comments.h"

namespace {

using gc::runCommentWriter;

// Fixture that builds a race by hand and reads the phrases back. race() has to come first: it
// fills the card and makes the state, which writer() dereferences and which is null until then.
// The writer puts its phrases on card_, where comments() and has() find them. Tests change single
// values between race() and the writing, since race() replaces the state. It does not reset
// results_, so a test that looks at fines or inquiries over many races clears that itself.
class RunCommentsTest : public ::testing::Test {
protected:
    // n runners over a distance; runner r is (r - 1) x 100 units behind the leader at every
    // stage unless distanceAt says otherwise; the finish is in runner order, a length apart.
    void race(int n, int furlongs, std::function<int(int, int)> distanceAt = nullptr) {
        card_.clear(n, furlongs);
        state_ = std::make_unique<gc::raceRunState>();
        const int S = furlongs * 4;
        for (int r = 1; r <= n; ++r) {
            for (int k = 1; k <= S; ++k)
                gc::engineCard::setStageDistance(card_, r, k, distanceAt ? distanceAt(r, k) : (r - 1) * 100);
            card_.setFinishOrder(r, r);
            card_.setMargin(r, 10);
            gc::engineCard::setTactics(card_, r, 1);
        }
        furlongs_ = static_cast<float>(furlongs);
    }
    std::unique_ptr<runCommentWriter> writer(const gc::racecourse* layout = nullptr) {
        return std::make_unique<runCommentWriter>(card_, *state_, layout, furlongs_);
    }
    std::vector<int> comments(int r) const {
        std::vector<int> out;
        // Empty slots hold 0 and are skipped, so the vector gives the phrases in slot order
        // without gaps.
        for (int s = 0; s < runCommentWriter::kSlots; ++s)
            if (int c = card_.commentCode(r, s); c != 0) out.push_back(c);
        return out;
    }
    bool has(int r, int phrase) const {
        const auto c = comments(r);
        return std::find(c.begin(), c.end(), phrase) != c.end();
    }

    gc::raceCard card_;
    std::unique_ptr<gc::raceRunState> state_;
    gc::runCommentResults results_;
    float furlongs_ = 0.0f;
};

TEST_F(RunCommentsTest, StagePhrasesAndPhaseRanges) {
    struct Case {
        int k, phrase;
    } stages[] = {{0, 0}, {1, 257}, {65, 321}, {66, 0}, {-3, 0}};
    // Stage phrases are 256 + k for k from 1 to 65; the values outside give 0, which means no
    // phrase.
    for (const Case& c : stages) EXPECT_EQ(runCommentWriter::stagePhrase(c.k), c.phrase) << c.k;
    struct FromHome {
        int a, b, phrase;
    } homes[] = {{48, 48, 257}, {48, 40, 265}, {80, 16, 321}, {80, 15, 0}, {10, 11, 0}};
    // a is the number of stages and b the stage: 48 - 40 = 8 stages from home is 257 + 8 = 265.
    // The phrases end at 64 stages from home, so 80 - 15 = 65 gives 0, as does a stage past the
    // finish.
    for (const FromHome& c : homes) EXPECT_EQ(runCommentWriter::stagesFromHome(c.a, c.b), c.phrase) << c.a << " " << c.b;

    race(2, 5);   // 20 stages: thirds of 6.67
    auto w = writer();
    int from = 0, to = 0;
    // The ends are the rounded thirds, 6.67 to 7 and 13.33 to 13, and each later phase starts one
    // after the end before it. The phases so cover stages 1 to 20 with no gap or overlap, 7, 6 and
    // 7 long.
    w->phaseRange(1, from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 7);
    w->phaseRange(2, from, to);
    EXPECT_EQ(from, 8);
    EXPECT_EQ(to, 13);
    w->phaseRange(3, from, to);
    EXPECT_EQ(from, 14);
    EXPECT_EQ(to, 20);
}

TEST_F(RunCommentsTest, StageTableRanksGapsAndTheFinish) {
    race(3, 5);
    card_.setMargin(1, 10);
    card_.setMargin(2, 25);
    auto w = writer();
    // The ranks and gaps below are read from this table, so it must be built first, and only after
    // the margins are set.
    w->buildStageTable();
    EXPECT_EQ(w->rank(1, 5), 1);
    EXPECT_EQ(w->rank(3, 5), 3);
    EXPECT_EQ(w->behind(3, 5), 200);
    EXPECT_EQ(w->gapBehind(1, 5), 100);
    EXPECT_EQ(w->gapBehind(3, 5), 0);                       // nobody behind the last
    EXPECT_EQ(w->gapAhead(1, 5), runCommentWriter::kNoGap);  // nobody ahead of the leader
    // The last stage comes from the margins: 9 x tenths behind the winner.
    EXPECT_EQ(w->behind(2, 20), 90);
    // Margins add up from runner to runner: 9 x (10 + 25) = 315. The set distance of 200 plays no
    // part at the last stage.
    EXPECT_EQ(w->behind(3, 20), 315);
    EXPECT_EQ(w->still(20), 3);
}

TEST_F(RunCommentsTest, ADeadHeatRanksBothLeadersFirstAtTheLastStage) {
    race(3, 6);
    card_.setMargin(1, 0);
    auto w = writer();
    w->buildStageTable();
    EXPECT_EQ(w->rank(1, 24), 1);
    EXPECT_EQ(w->rank(2, 24), 1);
    EXPECT_EQ(w->rank(3, 24), 3);
    // Only the last stage knows the dead heat; one stage earlier the set distances of 0 and 100
    // still rank the pair.
    EXPECT_EQ(w->rank(2, 23), 2);
}

TEST_F(RunCommentsTest, LeadOperations) {
    // Runner 2 leads from stage 10 to 14, loses the lead for two stages, and leads again to the end.
    race(2, 5, [](int r, int k) {
        const bool twoLeads = (k >= 10 && k <= 14) || k >= 17;
        return (r == 2) == twoLeads ? 0 : 100;
    });
    // The last stage is ranked by finish order and margins, so runner 2 must also be made the
    // winner or its lead would end at stage 19.
    card_.setFinishOrder(1, 2);
    card_.setFinishOrder(2, 1);
    auto w = writer();
    w->buildStageTable();
    // Stages 10 to 14 and 17 to 20 make 5 + 4 = 9; leadRunAtFinish counts only the second run, 4.
    EXPECT_EQ(w->stagesLed(2, 1, 20), 9);
    EXPECT_EQ(w->firstStageLed(2, 1, 20), 10);
    EXPECT_EQ(w->leadRunAtFinish(2), 4);
    EXPECT_TRUE(w->ledThroughout(2, 17, 20));
    EXPECT_TRUE(w->lostLeadIn(2, 10, 20));
    int last = 0, first = 0;
    // Searching 1 to 16 finds the run 10 to 14 and hands back its end before its start. A range
    // without a lead returns false.
    ASSERT_TRUE(w->lastLeadRun(2, 1, 16, last, first));
    EXPECT_EQ(last, 14);
    EXPECT_EQ(first, 10);
    EXPECT_FALSE(w->lastLeadRun(2, 1, 9, last, first));
    int briefly = 0;
    // Stage 15 is the first one not led after leading at 10. briefly is 1 because the lead comes
    // back at stage 17.
    EXPECT_EQ(w->headedStage(2, 10, 20, briefly), 15);
    EXPECT_EQ(briefly, 1);
    EXPECT_EQ(w->headedStage(1, 10, 20, briefly), 0);   // not leading at the start of the range
    EXPECT_TRUE(w->ledAtFinish(2));
    EXPECT_TRUE(w->secondAtFinish(1));
}

TEST_F(RunCommentsTest, ALateLeadThatIsLostNamesWhereItBeganAndEnded) {
    // 40 stages, the last phase from stage 28: runner 2 leads stages 30..34 and is headed at 35.
    race(3, 10, [](int r, int k) {
        const int leader = k >= 30 && k <= 34 ? 2 : 1;
        return r == leader ? 0 : r == 3 ? 200 : 100;
    });
    writer()->writeRunComments(results_);
    const auto c = comments(2);
    const auto led = std::find(c.begin(), c.end(), 251);
    ASSERT_NE(led, c.end());
    ASSERT_GE(c.end() - led, 4);
    // The lead began at stage 30 of 40, so the phrase is 257 + 10 = 267; being headed at 35 gives
    // 257 + 5 = 262.
    EXPECT_EQ(led[1], 256 + 11);   // the lead began 10 stages from home
    EXPECT_EQ(led[2], 254);
    EXPECT_EQ(led[3], 256 + 6);    // headed 5 stages from home
}

TEST_F(RunCommentsTest, LeaderAtHalfwayByItsGapToTheNext) {
    // 8 furlongs, 32 stages, the middle stage 16. Runner 1 leads through the middle of the race
    // by the gap; runner 2 leads early and late and wins.
    struct Case {
        int gap, phrase;
    } cases[] = {{30, 342}, {100, 343}, {250, 346}, {350, 347}, {400, 348}, {500, 349}, {600, 350}};
    for (const Case& c : cases) {
        // Runner 3 runs 300 further back than the gap, so the next horse behind runner 1 at stage
        // 16 is runner 2 and the gap is exactly c.gap.
        race(3, 8, [&c](int r, int k) {
            const bool middle = k >= 11 && k <= 21;
            if (r == 3) return c.gap + 300;
            if (middle) return r == 1 ? 0 : c.gap;
            return r == 2 ? 0 : 100;
        });
        card_.setFinishOrder(1, 2);
        card_.setFinishOrder(2, 1);
        seedRandom(5u);
        writer()->writeRunComments(results_);
        EXPECT_TRUE(has(1, c.phrase)) << c.gap;
        // The bands exclude each other: a gap of 250 gives 346 and none of the other six phrases.
        for (const Case& other : cases)
            if (other.phrase != c.phrase) { EXPECT_FALSE(has(1, other.phrase)) << c.gap << " " << other.phrase; }
    }
}

TEST_F(RunCommentsTest, OpeningPhrasesFromTacticsAndGroundLost) {
    int early = 0;
    int lostStart = 0;
    seedRandom(2024u);   // one stream for all the races
    for (int i = 0; i < 200; ++i) {
        race(6, 8);
        gc::engineCard::setTactics(card_, 3, 6);     // sent on early
        state_->lossA[5] = 500;                     // lost ground at the start
        writer()->writeRunComments(results_);
        const auto third = comments(3);
        // Runner 3 should open with 236 to 238 in about half the 200 races, so 100 are expected
        // and the bounds below leave 30 either way for chance.
        if (!third.empty() && third[0] >= 236 && third[0] <= 238) ++early;
        for (int p : {239, 240, 241, 242, 243, 244, 245}) EXPECT_FALSE(has(3, p));
        const auto fifth = comments(5);
        if (!fifth.empty() && (fifth[0] == 242 || fifth[0] == 243)) ++lostStart;
        EXPECT_FALSE(has(5, 244) || has(5, 245));   // flat layouts take the flat phrases only
    }
    EXPECT_GT(early, 70);      // a coin toss
    EXPECT_LT(early, 130);
    EXPECT_GT(lostStart, 110); // two chances in three
    EXPECT_LT(lostStart, 160);
}

TEST_F(RunCommentsTest, WalkoverGetsOnePhraseOnly) {
    race(1, 6);
    writer()->writeRunComments(results_);
    EXPECT_EQ(comments(1), std::vector<int>{489});
    EXPECT_EQ(results_.fine[1], 0);
}

TEST_F(RunCommentsTest, FullSlotsTakeNoMorePhrases) {
    race(2, 6);
    auto w = writer();
    for (int i = 0; i < runCommentWriter::kSlots; ++i) EXPECT_TRUE(w->addComment(1, 100 + i));
    EXPECT_FALSE(w->addComment(1, 999));
    // Putting a phrase at slot 0 moves the others up by one, and with slot 19 taken that would
    // push out 119. So 998 is turned away.
    w->insertComment(1, 998, 0);   // the last slot is taken: nothing moves
    EXPECT_EQ(card_.commentCode(1, 0), 100);
    EXPECT_EQ(card_.commentCode(1, 19), 119);
    w->setOnlyComment(1, 5);
    EXPECT_EQ(comments(1), std::vector<int>{5});
    // With room left the insert does shift: 5 moves to slot 1 and 7 takes slot 0.
    w->insertComment(1, 7, 0);
    EXPECT_EQ(comments(1), (std::vector<int>{7, 5}));
}

TEST_F(RunCommentsTest, EndPhrasesAtTheObstacles) {
    gc::racecourse hurdles;
    hurdles.obstacleKind = gc::racecourse::kHurdles;
    struct Case {
        const char* what;
        void (*set)(gc::raceRunState&);
        std::vector<int> present;
        std::vector<int> absent;
    } cases[] = {
        {"fell at the second-last", [](gc::raceRunState& s) { s.endA[3] = 9; s.endAStage[3] = 60; }, {1167}, {1143}},
        {"fell at the last", [](gc::raceRunState& s) { s.endA[3] = 10; s.endAStage[3] = 70; }, {1166}, {1144}},
        {"fell at the fourth", [](gc::raceRunState& s) { s.endA[3] = 4; s.endAStage[3] = 20; }, {1138}, {}},
        {"fell, with the added phrase", [](gc::raceRunState& s) { s.endA[3] = 4; s.endAStage[3] = 20; s.extraFlag[3] = 1; },
         {1138, 1256}, {}},
        {"refused at the third", [](gc::raceRunState& s) { s.endC[3] = 3; }, {1174}, {}},
        {"refused at the last", [](gc::raceRunState& s) { s.endC[3] = 10; }, {1203}, {}},
        {"unseated at the fifth", [](gc::raceRunState& s) { s.endB[3] = 5; }, {1214}, {}},
        {"unseated at the second-last", [](gc::raceRunState& s) { s.endB[3] = 9; }, {1242}, {}},
        {"pulled up", [](gc::raceRunState& s) { s.endD[3] = 30; }, {1171}, {}},
    };
    for (const Case& c : cases) {
        race(4, 20);
        // Ten fences make 9 the second-last and 10 the last, which have phrases of their own. For
        // an earlier fence the number is added to a base: a fall at 4 is 1134 + 4 = 1138. By that
        // sum 9 and 10 would give 1143 and 1144, which is why those two must be absent.
        state_->fenceCount = 10;
        c.set(*state_);
        seedRandom(11u);
        writer(&hurdles)->writeRunComments(results_);
        for (int p : c.present) EXPECT_TRUE(has(3, p)) << c.what << " lacks " << p;
        for (int p : c.absent) EXPECT_FALSE(has(3, p)) << c.what << " has " << p;
    }
}

TEST_F(RunCommentsTest, NoRealPartAtTheStart) {
    for (int seed = 0; seed < 20; ++seed) {
        race(3, 6);
        state_->startA[2] = 1;
        state_->startB[3] = 1;
        seedRandom(static_cast<unsigned>(seed));
        writer()->writeRunComments(results_);
        // ASSERT guards the index reads below and says that such a runner gets one phrase and
        // nothing about the race itself.
        ASSERT_EQ(comments(2).size(), 1u);
        EXPECT_GE(comments(2)[0], 491);
        EXPECT_LE(comments(2)[0], 492);
        ASSERT_EQ(comments(3).size(), 1u);
        EXPECT_GE(comments(3)[0], 493);
        EXPECT_LE(comments(3)[0], 495);
    }
}

TEST_F(RunCommentsTest, FinesOnlyForHoldUpTacticsAndOnlyThroughTheStopDraws) {
    std::set<int> fines;
    int fined = 0;
    for (int tactics : {3, 1, 5}) {
        for (int seed = 0; seed < 200; ++seed) {
            race(8, 8);
            gc::engineCard::setTactics(card_, 2, static_cast<uint8_t>(tactics));
            results_ = gc::runCommentResults{};
            seedRandom(static_cast<unsigned>(seed));
            writer()->writeRunComments(results_);
            if (tactics != 3) {
                EXPECT_EQ(results_.fine[2], 0);
                EXPECT_FALSE(has(2, 856));
                continue;
            }
            // A fine and phrase 856 come together or not at all.
            EXPECT_EQ(results_.fine[2] != 0, has(2, 856)) << seed;
            if (results_.fine[2] != 0) {
                ++fined;
                fines.insert(results_.fine[2]);
                EXPECT_EQ(results_.inquiryRunner[2], 2);
            }
        }
    }
    // Rank 2 of 8 is within the top quarter: the stop draws let about 1/5 x 2/3 + 4/5 through.
    EXPECT_GT(fined, 120);
    // Strictly below 200, so at least one seed must let the runner off.
    EXPECT_LT(fined, 200);
    for (int f : fines) {
        EXPECT_GE(f, 500);
        EXPECT_LE(f, 1500);
        EXPECT_EQ((f - 500) % 200, 0);
    }
    // The checks above leave 500, 700, 900, 1100, 1300 and 1500 as possible fines; at least five
    // of the six have to turn up.
    EXPECT_GE(fines.size(), 5u);
}

// A horse dropped in early (tactics 5) has that said first: its comment then runs on to the
// finish, never back to the start after it.
TEST_F(RunCommentsTest, HowAHeldUpHorseWasRiddenEarlyOpensItsComment) {
    int seen = 0;
    for (int seed = 0; seed < 100; ++seed) {
        race(8, 8);
        gc::engineCard::setTactics(card_, 5, 5);
        results_ = gc::runCommentResults{};
        seedRandom(static_cast<unsigned>(seed));
        writer()->writeRunComments(results_);
        const std::vector<int> c = comments(5);
        const auto early = std::find_if(c.begin(), c.end(), [](int p) { return p >= 450 && p <= 454; });
        // Seeds without one of the phrases 450 to 454 say nothing about the order. The count at
        // the end makes sure that more than half do have one, so the test cannot pass by skipping.
        if (early == c.end()) continue;
        ++seen;
        EXPECT_EQ(early, c.begin()) << "seed " << seed << ": phrase " << *early << " after " << c.front();
    }
    EXPECT_GT(seen, 50);
}

TEST_F(RunCommentsTest, NominatedWinnerAndTheInquiry) {
    race(4, 8);
    state_->nominatedRunner = 1;
    writer()->writeRunComments(results_);
    EXPECT_TRUE(has(1, 485));

    // Interference by the winner on runner 2 close behind: some seeds find against it.
    bool found = false;
    for (int seed = 0; seed < 100 && !found; ++seed) {
        race(4, 8);
        state_->eventKind[2] = 2;
        state_->eventOther[2] = 1;
        state_->eventStage[2] = 28;
        results_ = gc::runCommentResults{};
        seedRandom(static_cast<unsigned>(seed));
        writer()->writeRunComments(results_);
        if (results_.raceInquiryRunner == 0) continue;
        found = true;
        EXPECT_EQ(results_.raceInquiryRunner, 1);
        EXPECT_TRUE(has(1, 484));
        // race() set this margin to 10, and the finding against the winner turns its sign over.
        EXPECT_EQ(card_.margin(1), -10);
        EXPECT_TRUE(has(2, 486));
        EXPECT_FALSE(has(3, 486));
    }
    EXPECT_TRUE(found);
}

TEST_F(RunCommentsTest, InjuryRollByDistanceAndSeverity) {
    struct Case {
        int severity;
        int furlongs;
        int minDays, maxDays;
    } cases[] = {
        {100, 5, 5, 150},    // v = 100: mostly the long lay-off
        {10, 5, 5, 40},      // v = 10: the middle band at most
        {3, 5, 0, 0},        // v = 3: never an injury
    };
    for (const Case& c : cases) {
        int longLayoffs = 0;
        for (int seed = 0; seed < 200; ++seed) {
            race(3, c.furlongs);
            state_->injury[2] = c.severity;
            seedRandom(static_cast<unsigned>(seed));
            writer()->writeRunComments(results_);
            const int days = state_->injuryLayoff[2];
            // No lay-off is an accepted outcome for the first two rows, so 0 skips the range check
            // there. In the row with maxDays 0 the check runs for every seed and allows only 0.
            if (days != 0 || c.maxDays == 0) {
                EXPECT_GE(days, c.minDays) << c.severity;
                EXPECT_LE(days, c.maxDays) << c.severity;
            }
            // 60 days or more counts as a long lay-off and is the only kind whose cost is checked.
            // Severity 10 is held to 40 days above, so it should not get here.
            if (days >= 60) {
                ++longLayoffs;
                EXPECT_GE(state_->injuryCost[2], 10000);
                EXPECT_LE(state_->injuryCost[2], 20000);
            }
        }
        if (c.severity == 100) {
            EXPECT_GT(longLayoffs, 170);
        }
    }
}

TEST_F(RunCommentsTest, EveryFinisherGetsAClosedListOfPhrases) {
    // A field over fences with some trouble: nothing overruns the 20 slots and ids are in range.
    gc::racecourse fences;
    fences.obstacleKind = gc::racecourse::kFences;
    for (int seed = 0; seed < 50; ++seed) {
        // The distances are multiples of 60 from 0 to 600, eleven values for twelve runners, so
        // ties occur at every stage set here: runners 1 and 12 share one, as 11 x 37 is a multiple
        // of 11.
        race(12, 20, [seed](int r, int k) { return ((r * 37 + k * (seed + 3)) % 11) * 60; });
        state_->fenceCount = 12;
        // The troubles are spread over different runners so that each can be looked for alone: the
        // count of 9 must show up as 1123 or 1124 for runner 4, the count of 20 as 1127 or 1128
        // for runner 5.
        state_->countA[4] = 9;
        state_->countB[5] = 20;
        state_->codeC[5] = 1;
        state_->troubleCount[6] = 2;
        state_->troubleStage[6] = 70;
        state_->lateStage[1] = 76;
        seedRandom(static_cast<unsigned>(seed));
        writer(&fences)->writeRunComments(results_);
        for (int r = 1; r <= 12; ++r) {
            const auto c = comments(r);
            EXPECT_FALSE(c.empty()) << r;
            for (int p : c) {
                EXPECT_GT(p, 0);
                EXPECT_LT(p, 1400);
            }
        }
        EXPECT_TRUE(has(4, 1123) || has(4, 1124));
        EXPECT_TRUE(has(5, 1127) || has(5, 1128));
    }
}

}  // namespace
