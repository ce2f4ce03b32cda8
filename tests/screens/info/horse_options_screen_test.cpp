// The horses-for-sale page in a trainer's game: the list holds what a flat-only game offers with
// its prices, rows open the horse, sire or dam they name, Back keeps the choice, sort and scroll;
// a bid puts the chosen horse into the auction, where buying it moves the money once and the
// horse to the player; a full auction refuses with its own text and changes nothing; punter mode
// offers no bid; the page in layouts 1 and 2.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_state.h"
#include "screens/info/horse_options_screen.h"
#include "screens/raceday/auction_screen.h"
#include "tests/screens/info_world_a.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::InfoWorldA;

// Opens the horses-for-sale page in a real window and follows a horse from the list through the
// auction to the player's yard. The list lives in globals counted from 1 (g_forSaleHorses,
// g_forSalePrices, g_forSaleCount), and table rows carry their list index as a tag, so sorting
// never changes which horse a row means. A bid leads to the auction screen and, once the lots are
// done, back to the sale while g_horseSaleOpen is still set. The auction takes its time from this
// counter, so a test decides how fast it runs.
std::uint32_t g_fakeNow = 2000000;
// Time stands still between calls until a test adds to g_fakeNow.
std::uint32_t fakeTimer() { return g_fakeNow; }

constexpr int kSale = 1, kBid = 68, kDataScreen = 101, kContinue = 62;

class HorseOptions : public InfoWorldA {
protected:
    void SetUp() override {
        InfoWorldA::SetUp();
        // A failed ASSERT in the base SetUp returns only from there, so it is tested here along
        // with a skip.
        if (IsSkipped() || HasFatalFailure()) return;
        g_auctionTimer = fakeTimer;
        g_horseSaleOpen = false;
    }
    void TearDown() override {
        // The timer is a plain global. Left on the fake one, an auction in a later test would
        // never see time pass.
        g_auctionTimer = KMiscTools::getMilliseconds;
        g_horseSaleOpen = false;
        // Reset here and not at the end of the punter test, so that a failed ASSERT there cannot
        // leave the mode on for later tests.
        g_generalSettings.setByte(GeneralSettings::kPunterMode, 0);
        InfoWorldA::TearDown();
    }
    // Starts a sale from nothing: the flag is cleared first, so finding it set afterwards shows
    // that the page opened the sale itself.
    static void openSale() {
        g_gui->clearHistory();
        g_horseSaleOpen = false;
        open(kScreenHorseOptions);
        settle();
        ASSERT_EQ(g_screenId, kScreenHorseOptions);
        ASSERT_TRUE(g_horseSaleOpen);
    }
    static int playerTrainer() { return GameFacade::playerTrainerId(1); }
    static bool listed(int horse) {
        // Slot 0 is not part of the list, so the loop runs from 1 up to and including the count.
        for (int k = 1; k <= g_forSaleCount; ++k)
            if (g_forSaleHorses[k] == horse) return true;
        return false;
    }
    // The shown row of a list index (the rows keep their index as tag when sorted).
    static int shownRow(int index) { return table(kSale)->findRow(index); }
    // Gives an empty text when no box is open, so a comparison fails instead of reading through
    // null. The pointer belongs to the box and must not be kept after it closes.
    static const char* messageText() { return g_gui->messageBox() ? g_gui->messageBox()->text.c_str() : ""; }
    static AuctionLotView lot(int n) {
        // Zeroed first, so a lot that cannot be filled in shows horse 0 and matches no real horse.
        AuctionLotView v{};
        GameFacade::auctionLotView(n, &v);
        return v;
    }
};

TEST_F(HorseOptions, AFlatGameOffersUnownedTwoYearOldsWithTheirPrices) {
    openSale();
    ASSERT_GT(g_forSaleCount, 0) << "the home region has yearlings to sell";
    EXPECT_LE(g_forSaleCount, 61) << "a one-code list stops after its sixty-first horse";
    ASSERT_EQ(table(kSale)->rowCount, g_forSaleCount);
    std::set<int> seen;
    const std::string unit = guiTextOr(628, "k");
    for (int k = 1; k <= g_forSaleCount; ++k) {
        HorseView h{};
        ASSERT_TRUE(GameFacade::getHorseView(h, g_forSaleHorses[k])) << k;
        // insert() reports false in second when the id is already there, which catches a horse
        // listed twice.
        EXPECT_TRUE(seen.insert(h.id).second) << "listed twice: " << h.id;
        EXPECT_EQ(h.age, 2) << h.id;
        EXPECT_EQ(h.canJump, 0) << h.id;
        EXPECT_NE(h.trainerId, 0) << h.id;
        EXPECT_FALSE(GameFacade::isPlayersHorse(h.id));
        EXPECT_FALSE(GameFacade::isLegend(h.id));
        // The value has a draw of its own at each ask, so only the floor of the price is sure.
        EXPECT_GE(g_forSalePrices[k], 1);
        EXPECT_EQ(cell(kSale, k, 1), table(kSale)->truncated(h.name, table(kSale)->columns[1].width, g_gui->fonts()));
        // Column 6 shows the price as text with its unit, and column 7 holds the bare number: a
        // price of 45 with the unit "k" reads "45k" and 45.
        EXPECT_EQ(cell(kSale, k, 6), std::to_string(g_forSalePrices[k]) + unit);
        EXPECT_EQ(static_cast<int>(g_gui->tableCellNumber(kSale, k, 7)), g_forSalePrices[k]);
    }
    EXPECT_FALSE(g_gui->hasButton(kBid)) << "nothing chosen yet";
    frame("horses_for_sale.png");
}

TEST_F(HorseOptions, RowsOpenWhatTheyNameAndBackKeepsChoiceSortAndScroll) {
    openSale();
    ASSERT_GE(g_forSaleCount, 3);
    // Sorted by price, the second shown row chosen.
    ASSERT_TRUE(clickHeader(kSale, 6));
    const int sortKey = g_gui->tableSortKey(kSale);
    EXPECT_NE(sortKey, 0);
    DataTable* t = table(kSale);
    // The tag must be read before the click, because choosing a row rebuilds the table and t is
    // not used after that.
    const int index = t->rows[2]->tag;
    ASSERT_TRUE(clickCell(kSale, 2, 1));
    settle();
    EXPECT_EQ(g_forSaleChosen, index);
    ASSERT_TRUE(g_gui->hasButton(kBid));
    ASSERT_TRUE(g_gui->hasButton(kDataScreen));
    EXPECT_EQ(g_gui->tableSortKey(kSale), sortKey) << "the rebuild keeps the sort";
    EXPECT_EQ(shownRow(index), 2);
    frame("horses_for_sale_chosen.png");

    ASSERT_TRUE(clickButton(kDataScreen));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_handOver.id, g_forSaleHorses[index]);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseOptions);
    EXPECT_EQ(g_forSaleChosen, index);
    EXPECT_EQ(g_gui->tableSortKey(kSale), sortKey);
    // The choice, the sort and the position must all survive the trip to the horse's page.
    EXPECT_EQ(shownRow(index), 2);

    // A sire opens the sire's page; a row without one opens nothing.
    for (int k = 1; k <= g_forSaleCount; ++k) {
        HorseView h{};
        GameFacade::getHorseView(h, g_forSaleHorses[k]);
        // The table is still sorted by price, so list index k has to be turned into its present
        // row before the click.
        const int row = shownRow(k);
        ASSERT_TRUE(clickCell(kSale, row, 3));
        if (h.sireId != 0) {
            EXPECT_EQ(g_screenId, kScreenHorseData);
            EXPECT_EQ(g_handOver.id, h.sireId);
            settle();
            ASSERT_TRUE(clickButton(kButtonBack));
            settle();
            // One sire is enough. Rows before it without a sire have been checked on the way to
            // open nothing.
            break;
        }
        EXPECT_EQ(g_screenId, kScreenHorseOptions);
        EXPECT_EQ(cell(kSale, row, 3), "---");
    }
    // Continue closes the sale and goes to the stable menu.
    ASSERT_EQ(g_screenId, kScreenHorseOptions);
    ASSERT_TRUE(clickButton(kContinue));
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_FALSE(g_horseSaleOpen);
}

TEST_F(HorseOptions, ABidAuctionsTheHorseAndBuyingItMovesTheMoneyOnce) {
    GameFacade::setPlayersMoney(50'000'000, 0);
    openSale();
    const int count = g_forSaleCount;
    ASSERT_GE(count, 1);
    ASSERT_TRUE(clickCell(kSale, 1, 1));
    settle();
    // Goes through the row's tag to reach the right horse whatever order the rows are in.
    const int horse = g_forSaleHorses[table(kSale)->rows[1]->tag];
    const int seller = GameFacade::horseTrainerId(horse);
    ASSERT_NE(seller, playerTrainer());
    ASSERT_TRUE(clickButton(kBid));
    ASSERT_EQ(g_screenId, kScreenAuction);
    EXPECT_TRUE(GameFacade::isHorseInAuction(horse));
    // The horse leaves the list as soon as it enters the auction, before anyone has bought it.
    EXPECT_EQ(g_forSaleCount, count - 1);
    EXPECT_FALSE(listed(horse));
    settle();
    ASSERT_TRUE(clickButton(kButtonAuctionStart));
    frame();
    ASSERT_TRUE(g_auctionRunning);
    // Read after the auction has started and before the first raise, so the difference at the end
    // is the purchase alone.
    const std::int64_t before = GameFacade::playerMoney(1);
    // The player raises on the horse's lot until it is knocked down to the player; other lots
    // of the day run out on their own.
    std::int64_t paid = -1;
    // The limit of 4000 passes makes an auction that never ends fail the test instead of hanging
    // it.
    for (int i = 0; i < 4000 && g_screenId == kScreenAuction; ++i) {
        const AuctionLotView now = lot(g_auctionLot);
        // Raises when someone else leads, and also when the player leads below the reserve. With a
        // reserve of 500 and the player leading at 400, it bids again; once the player leads at
        // 500 or more, it waits.
        if (now.horseId == horse && !g_auctionLotClosed &&
            (now.bidderTrainerId != playerTrainer() || now.bestBid < now.reserve))
            clickButton(kFirstBidButton + 2);
        // The best bid of the closed lot is the price. If the lot never closes, paid stays -1 and
        // the check after the loop fails.
        if (now.horseId == horse && g_auctionLotClosed) paid = now.bestBid;
        g_fakeNow += 1000;
        // While bidding is open the loop runs without waiting, as the counter supplies the time.
        // On a closed lot each pass also takes 20 ms of real time.
        SDL_Delay(g_auctionLotClosed ? 20 : 0);
        frame();
    }
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseOptions) << "the auction returns to the open sale";
    ASSERT_GT(paid, 0);
    EXPECT_EQ(GameFacade::horseTrainerId(horse), playerTrainer());
    EXPECT_TRUE(GameFacade::isPlayersHorse(horse));
    EXPECT_EQ(GameFacade::playerMoney(1), before - paid) << "paid once";
    EXPECT_EQ(g_forSaleCount, count - 1);
    EXPECT_EQ(table(kSale)->rowCount, count - 1);
    EXPECT_FALSE(listed(horse));
    frame("horses_for_sale_after_auction.png");
}

TEST_F(HorseOptions, AFullAuctionRefusesTheBidAndChangesNothing) {
    openSale();
    ASSERT_GE(g_forSaleCount, 2);
    // Fill the auction with horses not on the sale list.
    const char* refusal = nullptr;
    for (int n = 1; n <= GameFacade::homeRegionHorseCount() && refusal == nullptr; ++n) {
        HorseView h{};
        // Horses on the sale list are left out, so filling the auction does not change the list
        // under test, and so are horses without a trainer.
        if (!GameFacade::getRegionHorseView(h, n, GameFacade::homeRegion()) || listed(h.id) || h.trainerId == 0) continue;
        // Null means the horse was accepted. The first text returned ends the loop and is kept to
        // compare with the message box.
        refusal = GameFacade::offerForDailySale(h.id);
    }
    ASSERT_NE(refusal, nullptr) << "the auction fills up";
    // Counted once the auction is full, so any later change could only come from the bid itself.
    const int lots = GameFacade::auctionLotCount();
    const int count = g_forSaleCount;
    ASSERT_TRUE(clickCell(kSale, 1, 1));
    settle();
    const int horse = g_forSaleHorses[g_forSaleChosen];
    ASSERT_TRUE(clickButton(kBid));
    EXPECT_EQ(g_screenId, kScreenHorseOptions);
    EXPECT_STREQ(messageText(), refusal);
    EXPECT_FALSE(GameFacade::isHorseInAuction(horse));
    EXPECT_EQ(GameFacade::auctionLotCount(), lots);
    EXPECT_EQ(g_forSaleCount, count);
    EXPECT_TRUE(listed(horse));
    frame("horses_for_sale_refused.png");
}

TEST_F(HorseOptions, PunterModeShowsTheListWithoutABid) {
    // Set before the page opens, so the page is built in this mode from the start.
    g_generalSettings.setByte(GeneralSettings::kPunterMode, 1);
    openSale();
    ASSERT_GT(g_forSaleCount, 0);
    ASSERT_TRUE(clickCell(kSale, 1, 1));
    settle();
    // A row can still be chosen; it is only the two buttons that stay away.
    EXPECT_NE(g_forSaleChosen, 0);
    EXPECT_FALSE(g_gui->hasButton(kBid));
    EXPECT_FALSE(g_gui->hasButton(kDataScreen));
}

TEST(HorseOptionsLayouts, PageInLayoutsOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // Keeps a child process from starting further children.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]})
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "HorseOptionsLayoutChild.DISABLED_PageInThisLayout"), 0)
            << "layout " << c.layout;
}

// An empty fixture whose name lets the parent select the child test alone.
class HorseOptionsLayoutChild : public HorseOptions {};

TEST_F(HorseOptionsLayoutChild, DISABLED_PageInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through HorseOptionsLayouts";
    // Makes sure the sizes below are measured in the layout the parent asked for.
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    openSale();
    ASSERT_GT(g_forSaleCount, 0);
    // A row is chosen first, so the page is measured and pictured in its state with a chosen
    // horse.
    ASSERT_TRUE(clickCell(kSale, 1, 1));
    settle();
    DataTable* t = table(kSale);
    EXPECT_LE(t->x + t->width, g_gameWidth);
    EXPECT_LE(t->y + t->height, g_gameHeight);
    frame(std::string("horses_for_sale_layout_") + expected + ".png");
}

}  // namespace
