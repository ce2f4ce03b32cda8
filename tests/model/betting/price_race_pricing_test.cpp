// Making a race's book: seeded fields of every size on the flat and over hurdles get a price for
// every runner inside the ladder, their favourites, and a book near the target overround.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/betting/race_market.h"
#include "model/rules/racing_rules.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;

class RacePricingTest : public BettingWorld {
protected:

    static double bookOf(const gc::bookmaker& b, const gc::race& r) {
        double sum = 0.0;
        for (int i = 1; i <= r.runners; ++i) sum += 1.0 / (b.stepValue(r.currentPrice[static_cast<std::size_t>(i)]) + 1.0);
        return sum;
    }

    // The most the book moves when one runner moves one step: how near a balanced book can
    // come to its target.
    static double oneStepReach(const gc::bookmaker& b, const gc::race& r) {
        double reach = 0.0;
        for (int i = 1; i <= r.runners; ++i) {
            const int step = r.currentPrice[static_cast<std::size_t>(i)];
            const double now = 1.0 / (b.stepValue(step) + 1.0);
            for (int next : {std::max(1, step - 1), std::min(b.topStep, step + 1)})
                reach = std::max(reach, std::abs(1.0 / (b.stepValue(next) + 1.0) - now));
        }
        return reach;
    }

    static int shortest(const gc::race& r) {
        int s = 99;
        for (int i = 1; i <= r.runners; ++i) s = std::min<int>(s, r.currentPrice[static_cast<std::size_t>(i)]);
        return s;
    }
};

TEST_F(RacePricingTest, SeededFieldsArePricedInsideTheLadderWithFavouritesAndABalancedBook) {
    // Race types: conditions, maiden, a rated handicap, seller, claimer and group 1.
    const std::vector<int> types = {24, 1, 10, 29, 28, 27};
    int fields = 0;
    for (int seed = 1; seed <= 120; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        const int n = 2 + seed % 19;
        const int type = types[static_cast<std::size_t>(seed) % types.size()];
        const int daysAhead = 1 + seed % 5;
        const gc::racecourse& layout = seed % 3 == 0 ? hurdles_ : flat_;
        gGame.bookmaker->setDifficulty(1 + seed % 3);
        auto r = newRace(n, type);
        r->drawBiasDistance = 10;
        r->drawBiasStrength = 4 + seed % 7;
        r->drawBiasSide = seed % 3;
        book().makeBook(*r, &layout, daysAhead, nullptr, false);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " runners " << n);

        const int top = book().topStep;
        ASSERT_TRUE(top == 58 || top == 59 || top == 60) << top;
        if (n <= 8) {
            EXPECT_EQ(top, 58);
        }
        for (int i = 1; i <= n; ++i) {
            const int step = r->currentPrice[static_cast<std::size_t>(i)];
            EXPECT_GE(step, 1);
            EXPECT_LE(step, top);
        }
        // The favourites are exactly the runners on the shortest step.
        const int s = shortest(*r);
        int favourites = 0;
        for (int i = 1; i <= n; ++i) {
            const bool onShortest = r->currentPrice[static_cast<std::size_t>(i)] == s;
            EXPECT_EQ(r->favourite[static_cast<std::size_t>(i)], onShortest ? 1 : 0);
            favourites += onShortest ? 1 : 0;
        }
        EXPECT_GE(favourites, 1);
        EXPECT_EQ(r->marketFlag, favourites > 1 ? 1 : 0);
        // The book ends within one runner's step of its target, above 100 %, and the race
        // records it.
        const double b = bookOf(book(), *r);
        const double t = book().targetBook(n, daysAhead);
        EXPECT_NEAR(b, t, oneStepReach(book(), *r) + 1e-6);
        EXPECT_GT(b, 1.0);
        EXPECT_EQ(gc::bookPercent(*r), static_cast<int>(static_cast<float>(b) * 100.0f));
        ++fields;
    }
    EXPECT_EQ(fields, 120);
}

TEST_F(RacePricingTest, AOneRunnerRaceHasNoPrice) {
    auto r = newRace(1);
    gc::setBookPercent(*r, 77);
    book().makeBook(*r, &flat_, 1, nullptr, false);
    EXPECT_EQ(r->currentPrice[1], 0);
    EXPECT_STREQ(gc::bookmaker::priceText(r->currentPrice[1], r->favourite[1] != 0, r->marketFlag), "");
    EXPECT_EQ(gc::bookPercent(*r), 0);
}

TEST_F(RacePricingTest, APlayersHorseInABigFieldIsNeverPricedOutOfTheMarket) {
    for (int seed = 1; seed <= 30; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        auto r = newRace(20);
        r->runnerHorse(7)->setTrainer(player_.get());
        // Race-day code 4 asks for the top step; the limit of a player's horse still holds.
        std::vector<uint8_t> codes(21, 0);
        codes[7] = 4;
        book().makeBook(*r, &flat_, 1, codes.data(), false);
        EXPECT_LE(r->currentPrice[7], book().topStep - 2) << seed;
        codes[7] = 0;
        codes[8] = 4;
        book().makeBook(*r, &flat_, 1, codes.data(), false);
        EXPECT_LE(r->currentPrice[7], book().topStep - 2) << seed;
    }
}

TEST_F(RacePricingTest, HeavilyBackedRunnersStayInsideTheLadderAndInTheirOrder) {
    // Support far beyond any score pushes runners below step 1; the spreading lifts the field
    // so that the better-backed runner stays shorter, and no price leaves the ladder.
    for (int seed = 1; seed <= 30; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        auto r = newRace(12);
        r->bookAdjust[3] = 120;
        r->bookAdjust[9] = 90;
        book().makeBook(*r, &flat_, 1, nullptr, false);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_GE(r->currentPrice[static_cast<std::size_t>(i)], 1);
            EXPECT_LE(r->currentPrice[static_cast<std::size_t>(i)], book().topStep);
        }
        EXPECT_LE(r->currentPrice[3], r->currentPrice[9]) << seed;
        EXPECT_EQ(r->favourite[3], 1) << seed;
    }
}

TEST_F(RacePricingTest, ARaceWithoutALayoutKeepsItsPrices) {
    auto r = newRace(6);
    for (int i = 1; i <= 6; ++i) r->currentPrice[static_cast<std::size_t>(i)] = static_cast<uint8_t>(20 + i);
    const std::vector<uint8_t> before = r->currentPrice;
    book().makeBook(*r, nullptr, 1, nullptr, false);
    EXPECT_EQ(r->currentPrice, before);
}

// What the form book cannot see of the jumping leaves a field's chances more open: on a hurdles
// course and on a fences course alike, the same field's favourite is priced no shorter in a
// race over the obstacles than in a bumper there, which has nothing to jump, and over many
// fields longer.
TEST_F(RacePricingTest, TheJumpingTheFormBookCannotSeeLengthensTheFavourite) {
    gc::racecourse fences;
    fences.obstacleKind = gc::racecourse::kFences;
    for (const gc::racecourse* layout : {&hurdles_, &fences}) {
        SCOPED_TRACE(testing::Message() << "obstacles " << layout->obstacleKind);
        int bumperSteps = 0, jumpingSteps = 0;
        for (int seed = 1; seed <= 30; ++seed) {
            seedRandom(static_cast<unsigned>(seed));
            auto r = newRace(6 + seed % 7, gc::racingRules::kNovice);
            int steps[2] = {};
            for (int k = 0; k < 2; ++k) {
                r->raceType = k == 0 ? gc::racingRules::kBumper : gc::racingRules::kNovice;
                // The same draws for both pricings of the field.
                seedRandom(static_cast<unsigned>(seed) * 7u);
                book().makeBook(*r, layout, 1, nullptr, false);
                steps[k] = shortest(*r);
            }
            EXPECT_GE(steps[1], steps[0]) << "seed " << seed;
            bumperSteps += steps[0];
            jumpingSteps += steps[1];
        }
        EXPECT_GT(jumpingSteps, bumperSteps);
    }
}

// The difficulty moves the overround a few points: a ten-runner book stays above 100 % at the
// easiest (else backing every runner would pay) and near a real market's at the hardest.
TEST_F(RacePricingTest, EveryDifficultyMakesABookAPunterCannotBeatByBackingTheField) {
    double previous = 0.0;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
        gGame.bookmaker->setDifficulty(difficulty);
        double sum = 0.0;
        constexpr int kFields = 20;
        for (int seed = 1; seed <= kFields; ++seed) {
            seedRandom(static_cast<unsigned>(seed));
            auto r = newRace(10, 24);
            book().makeBook(*r, &flat_, 1, nullptr, false);
            const double b = bookOf(book(), *r);
            EXPECT_GT(b, 1.08) << seed;
            EXPECT_LT(b, 1.32) << seed;
            sum += b;
        }
        EXPECT_GT(sum / kFields, previous);
        previous = sum / kFields;
    }
}

}  // namespace
