// The form book screen's lists through the facade: a region's racing horses, the size item the
// book's capacity shows, and which searched cards keep a race file to replay.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/racing/form_book.h"
#include "model/racing/run_history.h"
#include "tests/model/shipped_world.h"

namespace {

// Checks the lists by position, counted from 1, where a position outside a list answers 0 or
// false. The region lists are read from the shipped world. The size and replay tests need no
// world: they work straight on the global gFormBook, filling its cards and search result by hand,
// and their fixture empties the book around each test and puts its capacity back.
class FormBookRegionHorses : public shippedworld::ShippedWorld {};

TEST_F(FormBookRegionHorses, EachRegionListsItsRacingHorsesAndNothingBeyond) {
    // Kept across the regions, so a horse repeated within one list fails as well as one listed
    // under two regions.
    std::set<int> seen;
    for (int region = 1; region <= GameFacade::regionCount(); ++region) {
        SCOPED_TRACE(region);
        const int count = GameFacade::regionHorseCount(region);
        ASSERT_GT(count, 0);
        for (int k = 1; k <= count; ++k) {
            const int id = GameFacade::regionHorseId(region, k);
            ASSERT_GT(id, 0) << k;
            EXPECT_TRUE(GameFacade::isLiveHorseSlot(id)) << k;
            EXPECT_TRUE(seen.insert(id).second) << "a horse in two lists: " << id;
        }
        EXPECT_EQ(GameFacade::regionHorseId(region, count + 1), 0);
        EXPECT_EQ(GameFacade::regionHorseId(region, 0), 0);
    }
    EXPECT_EQ(GameFacade::regionHorseId(0, 1), 0);
    EXPECT_EQ(GameFacade::regionHorseId(GameFacade::regionCount() + 1, 1), 0);
}

class FormBookListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCapacity_ = gFormBook.capacity;
        gFormBook.clearAll();
    }
    void TearDown() override {
        gFormBook.clearAll();
        gFormBook.capacity = savedCapacity_;
    }
    // Cards are added at the end, so the first call makes card 1, the second card 2.
    static void addCard(bool withFile) {
        auto card = std::make_unique<gc::runEntry>(2);
        card->hasRaceFile = withFile ? 1 : 0;
        gFormBook.cards.push_back(std::move(card));
    }
    int savedCapacity_ = 0;
};

TEST_F(FormBookListsTest, ASizeChosenIsShownAgainAndOtherCapacitiesShowTheItemTheyReach) {
    for (int item = 1; item <= 3; ++item) {
        GameFacade::setFormBookSize(item);
        EXPECT_EQ(GameFacade::formBookSizeItem(), item);
    }
    // An item is shown from its own capacity upwards: 50000 reaches item 2, 60000 still shows 2
    // and 75000 reaches 3. Even 2000 shows item 1, so there is no blank choice.
    const int capacities[][2] = {{2000, 1}, {25000, 1}, {30000, 1}, {50000, 2}, {60000, 2}, {75000, 3}, {90000, 3}};
    for (const auto& c : capacities) {
        gFormBook.capacity = c[0];
        EXPECT_EQ(GameFacade::formBookSizeItem(), c[1]) << c[0];
    }
}

TEST_F(FormBookListsTest, OnlyASearchedCardWithItsRaceFileCanBeReplayed) {
    addCard(false);
    addCard(true);
    addCard(false);
    // The search found cards 2 and 3, in that order.
    gFormBook.filtered = {2, 3};
    // The argument is a row of the search result, not a card number. Row 1 leads to card 2, which
    // has its file, and row 2 to card 3, which has none.
    EXPECT_TRUE(GameFacade::formCardHasReplay(1));
    EXPECT_FALSE(GameFacade::formCardHasReplay(2));
    // 3 is a valid card number, but the result has only two rows, so it is outside.
    for (int outside : {0, 3, -1}) EXPECT_FALSE(GameFacade::formCardHasReplay(outside)) << outside;
    gFormBook.filtered.clear();
    // Card 2 still has its file; without a search result there is no row that leads to it.
    EXPECT_FALSE(GameFacade::formCardHasReplay(1));
}

}  // namespace
