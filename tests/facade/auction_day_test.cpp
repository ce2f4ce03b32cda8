// The auction's day close run by the day's work: a game played headless, with no screen ever
// reading the lots, keeps its auction below the cap and has it decided and cleared day by day;
// a screen that reads the lots after the day's close sees that close and does not run another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/horse_auction.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "tests/facade/new_game_fixture.h"

namespace {

constexpr int kWeeks = 26;
constexpr int kDaysPerWeek = 7;
constexpr int kMaxRacesADay = 3 * 8;
constexpr int kMaxDaysToFind = 60;

class AuctionDayTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 10, "Ada Bidder"}); }
    static void TearDownTestSuite() { endGame(); }

    // Every race of the begun day finished without the view, then the day closed (the date moves
    // on); false when the day would not close.
    static bool finishDay(RaceDayData& block) {
        for (int races = 0; races < kMaxRacesADay && GameFacade::prepareNextRace(&block); ++races)
            GameFacade::finishRace(&block, 0, true);
        bool seasonEnded = false;
        return GameFacade::endDay(&seasonEnded);
    }

    static bool sameView(const AuctionLotsView& a, const AuctionLotsView& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    std::unique_ptr<RaceDayData> block = std::make_unique<RaceDayData>();
};

TEST_F(AuctionDayTest, WeeksPlayedWithNoScreenDecideAndClearTheLotsEveryDay) {
    const gc::horseAuction& house = gGame.auction;
    int mostLots = 0;
    int weeklyDaysWithLots = 0;
    int lotsSold = 0;
    for (int d = 0; d < kWeeks * kDaysPerWeek; ++d) {
        SCOPED_TRACE("day " + std::to_string(gGame.today));
        const bool weekly = house.isWeeklyDay();
        std::vector<std::pair<const gc::horse*, const gc::trainer*>> onShow;
        for (int n = 1; n <= house.lotsOnShow(); ++n)
            if (const gc::horse* h = house.lotHorse(house.lotOnShow(n))) onShow.emplace_back(h, h->trainer());
        GameFacade::beginDay(block.get(), true, true);
        // The day's close ran: nothing on show is left undecided, and a weekly day empties the house.
        EXPECT_EQ(house.lotsOnShow(), 0);
        if (weekly) { EXPECT_EQ(house.lotCount(), 0); }
        if (weekly && !onShow.empty()) ++weeklyDaysWithLots;
        for (const auto& [h, seller] : onShow)
            if (h->trainer() != seller) ++lotsSold;
        ASSERT_TRUE(finishDay(*block));
        mostLots = std::max(mostLots, house.lotCount());
    }
    EXPECT_GT(mostLots, 0) << "the trainers offer horses";
    EXPECT_LT(mostLots, gc::kAuctionMaxLots) << "the auction never sits at its cap";
    EXPECT_GE(weeklyDaysWithLots, kWeeks / 2);
    EXPECT_GT(lotsSold, 0) << "lots are settled at the day's close";
}

TEST_F(AuctionDayTest, ReadingTheLotsAfterTheDaysCloseDecidesNothingAgain) {
    gc::horseAuction& house = gGame.auction;
    // On to the close of a weekly day with lots, as a screen reads it after the day ends.
    for (int d = 0; d < kMaxDaysToFind && !(house.isWeeklyDay() && house.lotCount() > 0); ++d) {
        GameFacade::beginDay(block.get(), true, true);
        ASSERT_TRUE(finishDay(*block));
    }
    ASSERT_TRUE(house.isWeeklyDay() && house.lotCount() > 0);
    AuctionLotsView first{};
    GameFacade::getAuctionLots(&first);
    EXPECT_GT(first.count, 0);
    EXPECT_EQ(house.lotCount(), 0);

    // A second read draws nothing and shows the same close.
    constexpr unsigned kSeed = 4242;
    seedRandom(kSeed);
    AuctionLotsView second{};
    GameFacade::getAuctionLots(&second);
    const int drawn = randInt(32000);
    seedRandom(kSeed);
    EXPECT_EQ(drawn, randInt(32000)) << "the second read drew random numbers";
    EXPECT_TRUE(sameView(first, second));

    // Nor does the day's work close the day again when it begins.
    GameFacade::beginDay(block.get(), true, true);
    AuctionLotsView third{};
    GameFacade::getAuctionLots(&third);
    EXPECT_TRUE(sameView(first, third));
    ASSERT_TRUE(finishDay(*block));
}

}  // namespace
