// The race engine's result steps on the shipped world (form book, runners' records, ratings),
// and the player's part in a live race: riding orders, the kick and the start.
#include <gtest/gtest.h>

#include <string>

#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/racing/form_book.h"
#include "model/racing/race_card.h"
#include "tests/model/engine/engine_test_world.h"

namespace {

using enginetest::EngineWorld;
using gc::runnerEnd;

class EngineForm : public EngineWorld {};

TEST_F(EngineForm, RecordRaceFormBooksTheRaceAndTheRuns) {
    seedRandom(11u);
    gc::raceField f = makeField(10, 8.0f, 0, 4);
    ASSERT_TRUE(setUpRaceRun(f, state_.get()));
    prepareRace(0, false, false);
    runRaceWithoutView();
    std::vector<int> runsBefore;
    for (int i = 1; i <= 10; ++i) runsBefore.push_back(f.runner(i).horse->career.runs[gc::kCodeFlat]);
    const int cardsBefore = gFormBook.cardCount();
    recordRaceForm(1);
    EXPECT_EQ(gFormBook.cardCount(), cardsBefore + 1);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(f.runner(i).horse->career.runs[gc::kCodeFlat], runsBefore[static_cast<std::size_t>(i) - 1] + 1);
    const gc::horse* w = f.runner(gRaceEngine.winner()).horse;
    EXPECT_GE(w->career.wins[gc::kCodeFlat], 1);
}

TEST_F(EngineForm, FormCardCommentsOfSeededRacesReadAsRacingText) {
    seedRandom(17u);
    for (int k = 0; k < 12; ++k) {
        const int obstacles = k % 3;   // flat, fences, hurdles
        gc::raceField f = makeField(8 + k % 5, obstacles == 0 ? 5.0f + k : 16.0f + k, obstacles, 4);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        recordRaceForm(1);
        ASSERT_NE(gFormBook.selectLastCard(), nullptr);
        for (int i = 1; i <= f.runnerCount(); ++i) {
            std::string comment;
            gFormBook.runComment(comment, i, 0, 0);
            EXPECT_FALSE(comment.empty()) << "race " << k << " runner " << i;
            EXPECT_EQ(comment.find("Note"), std::string::npos) << "race " << k << ": " << comment;
            EXPECT_EQ(comment.find("ERROR"), std::string::npos) << "race " << k << ": " << comment;
        }
    }
}

TEST_F(EngineForm, RatingsFollowTheResult) {
    // The race steps reseed from the clock unless the seed is held.
    holdSeed(true);
    seedRandom(12u);
    int winnerUp = 0, winnerDown = 0, lastChange = 0, ratedWinners = 0;
    for (int k = 0; k < 30; ++k) {
        gc::raceField f = makeField(12, 6.0f + k % 6, 0, 4);
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        runRaceWithoutView();
        const std::vector<int> ord = gRaceEngine.finishingOrder();
        gc::horse* winner = f.runner(ord.front()).horse;
        gc::horse* last = f.runner(ord.back()).horse;
        const int w0 = winner->rating(0), l0 = last->rating(0);
        std::vector<int> saved;
        for (int i = 1; i <= f.runnerCount(); ++i) saved.push_back(f.runner(i).horse->career.rating[0]);
        postRaceRatings(false);
        if (w0 >= 0 && w0 < gc::kFlatRatingMax) ++ratedWinners;
        if (w0 >= 0 && winner->rating(0) > w0) ++winnerUp;
        // Only a sole winner is sure of its pound; dead heaters are rated by the race's level.
        if (w0 >= 0 && winner->rating(0) < w0 && !gRaceEngine.deadHeatForFirst()) ++winnerDown;
        if (l0 >= 0) lastChange += last->rating(0) - l0;
        // The world's ratings are put back for the other tests.
        for (int i = 1; i <= f.runnerCount(); ++i) f.runner(i).horse->career.rating[0] = saved[static_cast<std::size_t>(i) - 1];
    }
    // Winners go up (a rating at the ceiling stays); the last home come down on the whole.
    EXPECT_GE(winnerUp, ratedWinners * 2 / 3);
    EXPECT_GE(ratedWinners, 5);   // enough rated winners for the counts above to mean something
    EXPECT_EQ(winnerDown, 0);
    EXPECT_LT(lastChange, 0);
    holdSeed(false);
}

TEST_F(EngineForm, UnratedRunnersGetARatingWhenAsked) {
    seedRandom(13u);
    gc::raceField f = makeField(8, 7.0f, 0, 4);
    gc::horse* h = f.runner(3).horse;
    const int saved = h->career.rating[0];
    h->career.rating[0] = gc::kUnrated;
    ASSERT_TRUE(setUpRaceRun(f, state_.get()));
    prepareRace(0, false, false);
    runRaceWithoutView();
    postRaceRatings(false);
    EXPECT_EQ(h->rating(0), gc::kUnrated);
    postRaceRatings(true);
    EXPECT_GE(h->rating(0), gc::kRatingMin);
    EXPECT_LE(h->rating(0), gc::kFlatRatingMax);
    h->career.rating[0] = saved;
}

TEST_F(EngineForm, RiderOrdersExcludeEachOtherAndReportNewFlags) {
    seedRandom(14u);
    gc::raceField f = makeField(6, 8.0f, 0, 4);
    ASSERT_TRUE(setUpRaceRun(f, state_.get()));
    prepareRace(0, false, false);
    EXPECT_TRUE(raceRiderOrderA(2));
    EXPECT_FALSE(raceRiderOrderA(2));
    EXPECT_TRUE(raceRiderOrderB(2));    // B clears A
    EXPECT_TRUE(raceRiderOrderA(2));    // so A is new again
    EXPECT_TRUE(raceRiderOrderC(2));
    EXPECT_TRUE(raceRiderOrderA(2));    // C cleared A
    EXPECT_TRUE(raceRiderOrderD(2));
    EXPECT_FALSE(raceRiderOrderD(2));
    EXPECT_FALSE(raceRiderOrderA(0));
    EXPECT_FALSE(raceRiderOrderA(7));
}

// The ridden runner asked for everything from the start tires; the same ride saved for the
// last furlongs does better.
TEST_F(EngineForm, RidingTooHardTooSoonCostsTime) {
    seedRandom(15u);
    gc::raceField f = makeField(8, 12.0f, 0, 4);
    f.runner(1).tactics = gc::kTacticPlayerRidden;
    auto ride = [&](int earlyLevel, int lateLevel) {
        seedRandom(1500u);
        EXPECT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(1, false, false);
        const int S = gRaceEngine.stageCount();
        for (int s = 1; s <= S; ++s) raceSegmentStep(s, 1, s <= S - 8 ? earlyLevel : lateLevel);
        runRaceWithoutView();
        return gRaceEngine.finishTime(1);
    };
    const double quiet = ride(0, 0);
    const double early = ride(7, 7);
    const double late = ride(0, 7);
    EXPECT_EQ(gRaceEngine.playerRiddenRunner(), 1);
    EXPECT_GT(early, late);
    EXPECT_LT(late, quiet);
}

TEST_F(EngineForm, AGoodStartGainsGround) {
    seedRandom(16u);
    gc::raceField f = makeField(8, 6.0f, 0, 4);
    f.runner(2).tactics = gc::kTacticPlayerRidden;
    auto firstStage = [&](int quality) {
        seedRandom(1600u);
        EXPECT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(quality, false, false);
        return gRaceEngine.stageTime(2, 1);
    };
    EXPECT_LT(firstStage(3), firstStage(1));
    EXPECT_GT(firstStage(0), firstStage(1));
}

}  // namespace
