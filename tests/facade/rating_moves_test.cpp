// One world of both codes played ten seasons headless through the facade: the official marks
// move after every race, the way a handicapper moves them (a winner by its margin), and each
// kind's scale stays where the world set it out instead of drifting with the horses that join
// and leave the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/racing/race.h"
#include "tests/facade/new_game_fixture.h"

namespace {

constexpr int kMaxSeasonDays = 400;
constexpr int kSeasons = 10;
constexpr int kMostWinnerRise = 15;

struct share {
    int seen = 0;
    int moved = 0;   // in the direction asked of it
    double rate() const { return seen > 0 ? static_cast<double>(moved) / seen : 0.0; }
};

struct moveFigures {
    share ratedRunners;     // any move at all
    share winners;          // up
    share beatenFavourites; // down, beaten more than a length
    share wellBeaten;       // down, ten lengths or more behind
    // Winners' rises by margin: a length or less, more than five lengths; the beaten finishers
    // and those that moved five pounds or less; the largest rise.
    double closeRise = 0.0, wideRise = 0.0;
    int closeWinners = 0, wideWinners = 0;
    share beatenWithinFive;
    int mostUp = 0;
    // Each season's mean mark of the rated runners, by rating kind (flat, fences, hurdles).
    std::vector<std::array<double, 3>> seasonMeans;
};

moveFigures gMoves;
std::array<double, 3> gSum{};
std::array<int, 3> gRuns{};
std::vector<int> gBefore;   // each runner's mark before the off, by runner

void noteMarks() {
    gBefore.clear();
    const gc::raceField& f = gRaceEngine.field;
    const std::size_t k = static_cast<std::size_t>(f.ratingKind());
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const int r = f.runner(i).horse != nullptr ? f.runner(i).horse->rating(f.ratingKind()) : -1;
        gBefore.push_back(r);
        if (r >= 0) {
            gSum[k] += r;
            ++gRuns[k];
        }
    }
}

void noteMoves() {
    const gc::raceEngine& e = gRaceEngine;
    const gc::raceField& f = e.field;
    if (!e.finished() || static_cast<int>(gBefore.size()) != f.runnerCount()) return;
    const std::vector<int>& ord = e.finishingOrder();
    std::vector<double> behind(static_cast<std::size_t>(f.runnerCount()) + 1, -1.0);
    double lengths = 0.0;
    for (int i : ord) {
        behind[static_cast<std::size_t>(i)] = lengths;
        lengths += e.marginTenths(i) / 10.0;
    }
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const int before = gBefore[static_cast<std::size_t>(i) - 1];
        const gc::horse* h = f.runner(i).horse;
        if (before < 0 || h == nullptr || e.endOf(i) != gc::runnerEnd::finished || h->attributes.ailmentDays != 0)
            continue;
        const int after = h->rating(f.ratingKind());
        const double back = behind[static_cast<std::size_t>(i)];
        ++gMoves.ratedRunners.seen;
        if (after != before) ++gMoves.ratedRunners.moved;
        gMoves.mostUp = std::max(gMoves.mostUp, after - before);
        if (i == ord.front() && !e.deadHeatForFirst() && before < gc::kFlatRatingMax) {
            ++gMoves.winners.seen;
            if (after > before) ++gMoves.winners.moved;
            const double margin = e.marginTenths(i) / 10.0;
            // Well below the top of the scale, where a rise has room.
            if (before + kMostWinnerRise < gc::kFlatRatingMax) {
                if (margin <= 1.0) {
                    ++gMoves.closeWinners;
                    gMoves.closeRise += after - before;
                } else if (margin > 5.0) {
                    ++gMoves.wideWinners;
                    gMoves.wideRise += after - before;
                }
            }
        } else if (i != ord.front()) {
            ++gMoves.beatenWithinFive.seen;
            if (std::abs(after - before) <= 5) ++gMoves.beatenWithinFive.moved;
        }
        const std::size_t at = static_cast<std::size_t>(f.runner(i).sourceIndex);
        const bool favourite = f.source != nullptr && at < f.source->favourite.size() && f.source->favourite[at] != 0;
        if (favourite && e.place(i) != 1 && back > 1.0) {
            ++gMoves.beatenFavourites.seen;
            if (after < before) ++gMoves.beatenFavourites.moved;
        }
        if (back >= 10.0 && before > gc::kRatingMin) {
            ++gMoves.wellBeaten.seen;
            if (after < before) ++gMoves.wellBeaten.moved;
        }
    }
}

class RatingMoves : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        gMoves = {};
        // The seed is held through the days' closes, which would otherwise reseed from the clock.
        seedRandom(5309u);
        holdSeed(true);
        startGame({1, 1000, "Player", true});
        auto block = std::make_unique<RaceDayData>();
        for (int season = 0; season < kSeasons; ++season) {
            gSum = {};
            gRuns = {};
            bool ended = false;
            for (int day = 0; day < kMaxSeasonDays && !ended; ++day) {
                GameFacade::beginDay(block.get(), true, true);
                while (GameFacade::prepareNextRace(block.get())) {
                    noteMarks();
                    GameFacade::finishRace(block.get(), 0, true);
                    noteMoves();
                }
                GameFacade::endDay(&ended);
            }
            std::array<double, 3> means{};
            for (std::size_t k = 0; k < 3; ++k) means[k] = gRuns[k] > 0 ? gSum[k] / gRuns[k] : 0.0;
            gMoves.seasonMeans.push_back(means);
        }
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
    }
};

TEST_F(RatingMoves, MarksMoveTheWayTheRunsSay) {
    ASSERT_GT(gMoves.ratedRunners.seen, 100000);
    EXPECT_GE(gMoves.ratedRunners.rate(), 0.6) << "most rated runners' marks move after a race";
    EXPECT_GE(gMoves.winners.rate(), 0.95) << "a winner goes up";
    EXPECT_GE(gMoves.beatenFavourites.rate(), 0.9) << "a favourite beaten fair and square comes down";
    EXPECT_GE(gMoves.wellBeaten.rate(), 0.9) << "a well-beaten horse comes down";
}

TEST_F(RatingMoves, EachKindsScaleStaysWhereTheWorldSetItOut) {
    ASSERT_EQ(gMoves.seasonMeans.size(), static_cast<std::size_t>(kSeasons));
    const char* const names[3] = {"flat", "fences", "hurdles"};
    // Hurdles take each year's new jumpers, whose first marks are the world's, so their scale
    // swings a little more from season to season.
    const double tolerance[3] = {3.0, 3.0, 4.0};
    for (std::size_t k = 0; k < 3; ++k) {
        const double first = gMoves.seasonMeans.front()[k];
        ASSERT_GT(first, 0.0) << names[k];
        for (std::size_t y = 1; y < gMoves.seasonMeans.size(); ++y)
            EXPECT_NEAR(gMoves.seasonMeans[y][k], first, tolerance[k]) << names[k] << ", season " << y + 1;
    }
}

}  // namespace

// The handicapper answers the margin: a wide winner goes up by ten pounds or more, a close one by
// a few, and most beaten horses move a few pounds at most.
TEST_F(RatingMoves, TheHandicapperAnswersTheWinningMargin) {
    ASSERT_GT(gMoves.closeWinners, 1000);
    ASSERT_GT(gMoves.wideWinners, 1000);
    const double close = gMoves.closeRise / gMoves.closeWinners;
    const double wide = gMoves.wideRise / gMoves.wideWinners;
    EXPECT_GE(close, 1.5);
    EXPECT_LE(close, 5.0);
    EXPECT_GE(wide, 9.0);
    EXPECT_LE(wide, static_cast<double>(kMostWinnerRise));
    EXPECT_LE(gMoves.mostUp, kMostWinnerRise);
    EXPECT_GE(gMoves.beatenWithinFive.rate(), 0.7);
}
