// The bookmaker over the shipped world: fields of real horses at real course layouts are priced
// inside the ladder, with favourites, and every book ends within a step of its target overround.
#include <gtest/gtest.h>

#include <algorithm>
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

class ShippedWorldPricing : public shippedworld::ShippedWorld {
protected:
    // The overround the balancing aims at, as the bookmaker's settings give it.
    static double target(const gc::bookmaker& b, int runners, int daysAhead) {
        return (runners * 1.35 - 1.0 + (b.margin + 3) + 100.0 + b.bookAdjustment + (daysAhead > 2 ? 15.0 : 0.0)) /
               100.0;
    }
    static double bookMovedBy(const gc::bookmaker& b, const gc::race& r, int delta) {
        double sum = 0.0;
        for (int i = 1; i <= r.runners; ++i) {
            const int step = std::clamp(r.currentPrice[static_cast<std::size_t>(i)] + delta, 1, b.topStep);
            sum += 1.0 / (b.stepValue(step) + 1.0);
        }
        return sum;
    }

};

TEST_F(ShippedWorldPricing, ManyRacesOfRealHorsesGetBalancedBooks) {
    ASSERT_TRUE(gGame.bookmaker);
    gc::bookmaker& book = *gGame.bookmaker;
    const std::vector<int>& horses = gWorld.regionTables(1)->horseLists[gc::kRacingHorseList];
    ASSERT_GE(horses.size(), 40u);
    const int courses = gWorld.courseCount(1);
    ASSERT_GT(courses, 0);
    const std::vector<int> types = {24, 1, 10, 29, 28, 27};

    for (int seed = 1; seed <= 200; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const int n = 4 + seed % 17;
        const int daysAhead = 1 + seed % 4;
        const gc::racecourse* course = gWorld.regionCourse(1, 1 + seed % courses);
        ASSERT_NE(course, nullptr);
        const gc::racecourse* layout = course->layout(1 + seed % course->layoutCount());
        ASSERT_NE(layout, nullptr);
        book.setDifficulty(1 + seed % 3);

        gc::race r(n);
        r.raceType = types[static_cast<std::size_t>(seed) % types.size()];
        r.distance = 5.0f + static_cast<float>(seed % 12);
        r.layoutType = layout->layoutType;
        r.dayOfYear = 150;
        std::vector<int> picked;
        while (static_cast<int>(picked.size()) < n) {
            const int id = horses[static_cast<std::size_t>(randInt(static_cast<int>(horses.size())))];
            if (std::find(picked.begin(), picked.end(), id) == picked.end()) picked.push_back(id);
        }
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            r.slots[at] = gWorld.horseSlots[static_cast<std::size_t>(picked[at - 1]) - 1];
            r.draw[at] = static_cast<uint8_t>(i);
            r.weight[at] = static_cast<uint8_t>(126 - i % 9);
        }
        book.makeBook(r, layout, daysAhead, nullptr, false);

        int shortest = 99, favourites = 0;
        for (int i = 1; i <= n; ++i) {
            const int step = r.currentPrice[static_cast<std::size_t>(i)];
            ASSERT_GE(step, 1);
            ASSERT_LE(step, book.topStep);
            shortest = std::min(shortest, step);
        }
        for (int i = 1; i <= n; ++i) favourites += r.favourite[static_cast<std::size_t>(i)];
        EXPECT_GE(favourites, 1);
        const double t = target(book, n, daysAhead);
        EXPECT_LE(bookMovedBy(book, r, 1), t);
        EXPECT_GE(bookMovedBy(book, r, -1), t);
    }
}

}  // namespace
