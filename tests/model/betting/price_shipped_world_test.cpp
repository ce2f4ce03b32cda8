// The bookmaker over the shipped world: fields of real horses at real course layouts are priced
// inside the ladder, with favourites, and every book ends within one step of a price group of its
// target overround.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/race_market.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

// A runner at 20/1 or longer is an outsider.
constexpr float kOutsiderOdds = 20.0f;

class ShippedWorldPricing : public shippedworld::ShippedWorld {
protected:
    // n different horses of the list, drawn at random, in stalls 1..n with their weights.
    template <typename Weight>
    static void fillField(gc::race& r, const std::vector<int>& horses, Weight&& weight) {
        std::vector<int> picked;
        while (static_cast<int>(picked.size()) < r.runners) {
            const int id = horses[static_cast<std::size_t>(randInt(static_cast<int>(horses.size())))];
            if (std::find(picked.begin(), picked.end(), id) == picked.end()) picked.push_back(id);
        }
        for (int i = 1; i <= r.runners; ++i) {
            const auto at = static_cast<std::size_t>(i);
            r.slots[at] = gWorld.horseSlots[static_cast<std::size_t>(picked[at - 1]) - 1];
            r.draw[at] = static_cast<uint8_t>(i);
            r.weight[at] = static_cast<uint8_t>(weight(i));
        }
    }
    static double bookOf(const gc::bookmaker& b, const gc::race& r) {
        double sum = 0.0;
        for (int i = 1; i <= r.runners; ++i) sum += 1.0 / (b.stepValue(r.currentPrice[static_cast<std::size_t>(i)]) + 1.0);
        return sum;
    }
    // The most the book moves when the balancing factor moves a price group one step: runners on
    // one price share a chance (a field without form holds several), so they move together.
    static double oneStepReach(const gc::bookmaker& b, const gc::race& r) {
        std::map<int, int> onStep;
        for (int i = 1; i <= r.runners; ++i) ++onStep[r.currentPrice[static_cast<std::size_t>(i)]];
        double reach = 0.0;
        for (const auto& [step, count] : onStep) {
            const double now = 1.0 / (b.stepValue(step) + 1.0);
            for (int next : {std::max(1, step - 1), std::min(b.topStep, step + 1)})
                reach = std::max(reach, count * std::abs(1.0 / (b.stepValue(next) + 1.0) - now));
        }
        return reach;
    }

    // The seeded race of the many-races loop: n runners of the region's horses at one of its
    // course layouts, of a race type, distance and difficulty from the seed, and its book.
    static bool priceMixedField(gc::race& r, int seed) {
        static const std::vector<int> types = {24, 1, 10, 29, 28, 27};
        gc::bookmaker& book = *gGame.bookmaker;
        const std::vector<int>& horses = gWorld.regionTables(1)->horseLists[gc::kRacingHorseList];
        const int courses = gWorld.courseCount(1);
        seedRandom(static_cast<unsigned>(seed));
        const gc::racecourse* course = courses > 0 ? gWorld.regionCourse(1, 1 + seed % courses) : nullptr;
        const gc::racecourse* layout = course != nullptr ? course->layout(1 + seed % course->layoutCount()) : nullptr;
        if (layout == nullptr) return false;
        book.setDifficulty(1 + seed % 3);
        r.raceType = types[static_cast<std::size_t>(seed) % types.size()];
        r.distance = 5.0f + static_cast<float>(seed % 12);
        r.layoutType = layout->layoutType;
        r.dayOfYear = 150;
        fillField(r, horses, [](int i) { return 126 - i % 9; });
        book.makeBook(r, layout, 1 + seed % 4, nullptr, false);
        return true;
    }
};

TEST_F(ShippedWorldPricing, ManyRacesOfRealHorsesGetBalancedBooks) {
    ASSERT_TRUE(gGame.bookmaker);
    gc::bookmaker& book = *gGame.bookmaker;
    ASSERT_GE(gWorld.regionTables(1)->horseLists[gc::kRacingHorseList].size(), 40u);
    ASSERT_GT(gWorld.courseCount(1), 0);

    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const int n = 4 + seed % 17;
        const int daysAhead = 1 + seed % 4;
        gc::race r(n);
        ASSERT_TRUE(priceMixedField(r, seed));

        int shortest = 99, favourites = 0;
        for (int i = 1; i <= n; ++i) {
            const int step = r.currentPrice[static_cast<std::size_t>(i)];
            ASSERT_GE(step, 1);
            ASSERT_LE(step, book.topStep);
            shortest = std::min(shortest, step);
        }
        for (int i = 1; i <= n; ++i) favourites += r.favourite[static_cast<std::size_t>(i)];
        EXPECT_GE(favourites, 1);
        EXPECT_NEAR(bookOf(book, r), book.targetBook(n, daysAhead), oneStepReach(book, r) + 1e-6);
    }
}

// Worlds and races whose books once ended far from their targets: the balancing scaled the
// prices read back from the ladder, whose neighbouring steps stand in equal ratios (2/1 to 9/4
// as 3/1 to 10/3), so several price groups moved at one factor and the book jumped past its
// target. It now scales the chances the prices were made from.
class ShippedWorldOfSeed : public ShippedWorldPricing, public testing::WithParamInterface<std::pair<unsigned, int>> {
protected:
    void SetUp() override {
        holdSeed(true);
        seedRandom(GetParam().first);
        ShippedWorldPricing::SetUp();
        holdSeed(false);
    }
};

TEST_P(ShippedWorldOfSeed, TheBookEndsWithinOneStepOfAPriceGroupOfItsTarget) {
    ASSERT_TRUE(gGame.bookmaker);
    const int seed = GetParam().second;
    const int n = 4 + seed % 17;
    gc::race r(n);
    ASSERT_TRUE(priceMixedField(r, seed));
    EXPECT_NEAR(bookOf(*gGame.bookmaker, r), gGame.bookmaker->targetBook(n, 1 + seed % 4),
                oneStepReach(*gGame.bookmaker, r) + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedWorldOfSeed,
                         testing::Values(std::pair<unsigned, int>{67, 60}, std::pair<unsigned, int>{87, 131}));

// Early in a game no horse has form: the market still ranks a field by what is known of it
// (ratings, weights, the estimate of the unraced) in a book near its target, not most of the
// field on one price in a book far over it. A field drawn from the whole region holds no-hopers
// (young horses and jumpers among the flat's best), and a book quotes its tail at a few round
// prices below its longest, as real books do (five of thirteen at 50/1 behind an odds-on
// favourite): the runners with a chance are the ones spread. The ladder's steps near 12/1 hold
// runners a few pounds apart, so up to five of them may meet on one; the fault this guards
// against put six and more to a price.
TEST_F(ShippedWorldPricing, AFieldWithoutFormIsSpreadByWhatIsKnownInASensibleBook) {
    ASSERT_TRUE(gGame.bookmaker);
    gc::bookmaker& book = *gGame.bookmaker;
    book.setDifficulty(3);
    const std::vector<int>& horses = gWorld.regionTables(1)->horseLists[gc::kRacingHorseList];
    ASSERT_GE(horses.size(), 40u);
    const gc::racecourse* course = gWorld.regionCourse(1, 1);
    ASSERT_NE(course, nullptr);
    const gc::racecourse* layout = course->layout(1);
    ASSERT_NE(layout, nullptr);
    constexpr int n = 13;
    for (int seed = 1; seed <= 40; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        gc::race r(n);
        r.raceType = seed % 2 == 0 ? 24 : 10;
        r.distance = 8.0f;
        r.layoutType = layout->layoutType;
        r.dayOfYear = 100;
        fillField(r, horses, [](int) { return 126; });
        book.makeBook(r, layout, 1, nullptr, false);
        // The outsiders may share a few long prices; the runners with a chance are spread.
        std::map<float, int> onPrice;
        for (int i = 1; i <= n; ++i) ++onPrice[book.stepValue(r.currentPrice[static_cast<std::size_t>(i)])];
        int most = 0;
        for (const auto& [value, count] : onPrice)
            if (value < kOutsiderOdds) most = std::max(most, count);
        const double b = bookOf(book, r);
        EXPECT_GE(b, 1.1);
        EXPECT_LE(b, 1.35);
        std::string prices;
        for (int i = 1; i <= n; ++i) {
            const gc::horse* h = r.runnerHorse(i);
            prices += std::string(book.priceText(r.currentPrice[static_cast<std::size_t>(i)], false, false)) + " (" +
                      std::to_string(h != nullptr ? h->rating(0) : -2) + ") ";
        }
        EXPECT_LE(most, 5) << "runners on one price shorter than 20/1: " << prices;
        EXPECT_GE(onPrice.size(), 5u) << "prices in the field";
    }
}

}  // namespace
