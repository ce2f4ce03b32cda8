// The auction in a real window: lots of computer trainers' horses sold one after another by the
// frame timer, bids through the bidding panel's buttons, a lot won and one lost against the
// computer bidders with the horse and the money moving once, refused bids that move nothing,
// and the finish button deciding every lot.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "model/people/trainer.h"
#include "facade/views/horse_view.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/auction_screen.h"
#include "screens/raceday/form_runs_table.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using screentest::TrainerGameWindow;

std::uint32_t g_fakeNow = 1000000;
std::uint32_t fakeTimer() { return g_fakeNow; }

class AuctionScreen : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_auctionTimer = fakeTimer;
        g_horseSaleOpen = false;
        GameFacade::setFormBookOption(keepRaceFiles() ? 1 : 0);
        for (int day = 0; day < daysRacedFirst(); ++day) {
            playRestOfDay();
            beginDayForScreens(false);
        }
        ASSERT_GE(offerComputerHorses(3), daysRacedFirst() > 0 ? 1 : 2);
    }
    // Days raced before the lots are offered, so that their horses have runs.
    virtual int daysRacedFirst() const { return 0; }
    // The days raced keep each card's race file, as the new-game replay option does.
    virtual bool keepRaceFiles() const { return false; }
    void TearDown() override {
        GameFacade::setFormBookOption(0);
        g_generalSettings.setByte(flowsettings::kGameOptionCheck15, 0);
        g_auctionTimer = KMiscTools::getMilliseconds;
        TrainerGameWindow::TearDown();
    }

    static std::int32_t playerTrainer() { return GameFacade::playerTrainerId(1); }

    // Offers up to n horses of computer trainers from today's fields; answers the lots made.
    std::int32_t offerComputerHorses(std::int32_t n) {
        const RaceDayData& day = dayView();
        for (std::int32_t m = 1; m <= day.meetingCount && static_cast<std::int32_t>(lots.size()) < n; ++m)
            for (std::int32_t r = 1; r < kBlockRaceEntries && static_cast<std::int32_t>(lots.size()) < n; ++r)
                for (std::int32_t k = 1; k <= day.meetings[m].races[r].runners; ++k) {
                    const std::int32_t horse = day.meetings[m].races[r].horseId[k];
                    const std::int32_t trainer = GameFacade::horseTrainerId(horse);
                    if (horse == 0 || trainer == 0 || trainer == playerTrainer()) continue;
                    if (GameFacade::offerForDailySale(horse) != nullptr) continue;
                    lots.push_back(horse);
                    break;
                }
        return static_cast<std::int32_t>(lots.size());
    }
    static AuctionLotView lot(std::int32_t n) {
        AuctionLotView v{};
        GameFacade::auctionLotView(n, &v);
        return v;
    }
    static void openAuction() {
        ASSERT_GT(prepareAuctionScreen(), 0);
        open(kScreenAuction);
        ASSERT_EQ(g_screenId, kScreenAuction);
    }
    // One second of the auction's clock, one frame.
    static void tick() {
        g_fakeNow += 1000;
        frame();
    }
    // Frames until the shown result has gone and the next lot (or the end) is reached.
    static void waitForNextLot(std::int32_t from) {
        for (int i = 0; i < 400 && g_auctionRunning && g_auctionLot == from; ++i) {
            SDL_Delay(20);
            frame();
        }
    }
    static const char* messageText() { return g_gui->messageBox() ? g_gui->messageBox()->text.c_str() : ""; }

    std::vector<std::int32_t> lots;
};

TEST_F(AuctionScreen, ALotIsWonAgainstTheComputerAndTheNextIsLostWithTheMoneyMovingOnce) {
    GameFacade::setPlayersMoney(50'000'000, 0);
    openAuction();
    frame("auction_lots.png");
    ASSERT_TRUE(clickButton(kButtonAuctionStart));
    frame();
    ASSERT_TRUE(g_auctionRunning);
    ASSERT_EQ(g_auctionLot, 1);
    const std::int64_t before = GameFacade::playerMoney(1);
    const std::int32_t wonHorse = lot(1).horseId;
    // The player raises by 10000 whenever a computer trainer leads or the reserve is not yet
    // reached, until nobody bids on.
    for (int i = 0; i < 600 && !g_auctionLotClosed && g_auctionLot == 1; ++i) {
        const AuctionLotView now = lot(1);
        if (now.bidderTrainerId != playerTrainer() || now.bestBid < now.reserve) clickButton(kFirstBidButton + 2);
        tick();
    }
    frame("auction_bidding.png");
    const AuctionLotView won = lot(1);
    ASSERT_EQ(won.bidderTrainerId, playerTrainer());
    ASSERT_GE(won.bestBid, won.reserve);
    waitForNextLot(1);
    EXPECT_EQ(GameFacade::horseTrainerId(wonHorse), playerTrainer());
    EXPECT_EQ(GameFacade::playerMoney(1), before - won.bestBid);

    // Lot 2: one small bid, then the player stops; the computer trainers or the reserve decide.
    ASSERT_EQ(g_auctionLot, 2);
    const std::int64_t beforeSecond = GameFacade::playerMoney(1);
    const std::int32_t lostHorse = lot(2).horseId;
    clickButton(kFirstBidButton);
    for (int i = 0; i < 600 && !g_auctionLotClosed && g_auctionLot == 2; ++i) tick();
    const AuctionLotView lost = lot(2);
    EXPECT_TRUE(lost.bidderTrainerId != playerTrainer() || lost.bestBid < lost.reserve);
    waitForNextLot(2);
    EXPECT_NE(GameFacade::horseTrainerId(lostHorse), playerTrainer());
    EXPECT_EQ(GameFacade::playerMoney(1), beforeSecond);
    // Running the rest of the auction out moves nothing of the player's again.
    for (int i = 0; i < 2000 && g_auctionRunning; ++i) {
        tick();
        if (g_auctionLotClosed) waitForNextLot(g_auctionLot);
    }
    EXPECT_FALSE(g_auctionRunning);
    EXPECT_EQ(g_screenId, kScreenAfterDay);
    EXPECT_EQ(GameFacade::playerMoney(1), beforeSecond);
    EXPECT_EQ(GameFacade::horseTrainerId(wonHorse), playerTrainer());
}

TEST_F(AuctionScreen, BidsThePlayerCannotAffordAreRefusedWithTheModelsTextAndRecordNothing) {
    GameFacade::setPlayersMoney(50, 0);
    openAuction();
    ASSERT_TRUE(clickButton(kButtonAuctionStart));
    frame();
    const std::int64_t before = GameFacade::playerMoney(1);
    for (std::int32_t step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const AuctionLotView was = lot(1);
        ASSERT_TRUE(clickButton(kFirstBidButton + step));
        EXPECT_STRNE(messageText(), "");
        const AuctionLotView now = lot(1);
        EXPECT_NE(now.bidderTrainerId, playerTrainer());
        EXPECT_EQ(now.bestBid, was.bestBid);
        EXPECT_EQ(GameFacade::playerMoney(1), before);
    }
    frame("auction_refused.png");
}

TEST_F(AuctionScreen, FinishBeforeTheStartDecidesEveryLotAndLeaves) {
    const std::int64_t before = GameFacade::playerMoney(1);
    openAuction();
    ASSERT_TRUE(clickButton(kButtonAuctionFinish));
    EXPECT_EQ(g_screenId, kScreenAfterDay);
    EXPECT_FALSE(g_auctionRunning);
    // The day's lots were decided and cleared: none is left on show.
    EXPECT_EQ(GameFacade::auctionLotCount(), 0);
    EXPECT_EQ(GameFacade::playerMoney(1), before);
    for (std::int32_t horse : lots) EXPECT_NE(GameFacade::horseTrainerId(horse), playerTrainer());
}

// Resting on a lot's name shows the lot once the wait has passed; a click then opens its horse.
TEST_F(AuctionScreen, ALotsNameShowsTheLotAndOpensItsHorseBeforeTheStart) {
    openAuction();
    for (std::int32_t row : {2, 1}) {
        SCOPED_TRACE(row);
        if (g_screenId != kScreenAuction) open(kScreenAuction);
        g_fakeNow += 1000;
        const DataTable* t = g_gui->findTable(kAuctionLotsTable);
        ASSERT_NE(t, nullptr);
        const TableColumn& name = t->columns[2];
        pushMouse(name.left + 1, t->y + t->extraTop + (row - 1) * t->rowStep() + t->rowStep() / 2, 0);
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(g_auctionSelectedLot, row);
        EXPECT_EQ(g_auctionHorse, lot(row).horseId);
        ASSERT_TRUE(clickCell(kAuctionLotsTable, row, 2));
        EXPECT_EQ(g_screenId, kScreenHorseData);
        EXPECT_EQ(g_handOver.id, lot(row).horseId);
    }
}

// Lots of horses that have run: some days raced first, then the day's lots offered.
class AuctionPastRuns : public AuctionScreen {
protected:
    int daysRacedFirst() const override { return 14; }
    static std::int32_t runsOf(std::int32_t horse) {
        HorseView v{};
        return GameFacade::getHorseView(v, horse) ? GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0) : 0;
    }
    // A computer trainer's horse with at least the runs goes into the sale beside the day's lots.
    static void offerHorseWithRuns(std::int32_t runs) {
        for (std::int32_t id = 1; id <= GameFacade::horseSlotCount(); ++id) {
            const std::int32_t trainer = GameFacade::horseTrainerId(id);
            if (GameFacade::isLiveHorseSlot(id) && trainer != 0 && trainer != playerTrainer() && runsOf(id) >= runs &&
                GameFacade::offerForDailySale(id) == nullptr)
                return;
        }
    }
    static void showLot(std::int32_t row) {
        g_fakeNow += 1000;
        const DataTable* t = g_gui->findTable(kAuctionLotsTable);
        ASSERT_NE(t, nullptr);
        pushMouse(t->columns[2].left + 1, t->y + t->extraTop + (row - 1) * t->rowStep() + t->rowStep() / 2, 0);
        for (int i = 0; i < 4; ++i) frame();
        ASSERT_EQ(g_auctionSelectedLot, row);
    }
};

// The shown lot's runs in the form book, newest first; a run's card leads to its form card and
// the replay link, with no race view, stays on the auction.
TEST_F(AuctionPastRuns, TheShownLotListsItsRunsAndARunOpensItsFormCard) {
    offerHorseWithRuns(2);
    openAuction();
    std::int32_t row = 0;
    for (std::int32_t n = 1; n <= g_auctionLotCount && row == 0; ++n)
        if (runsOf(lot(n).horseId) >= 2) row = n;
    ASSERT_GT(row, 0) << "no lot's horse has run twice";
    showLot(row);
    const std::int32_t runs = runsOf(g_auctionHorse);
    const DataTable* t = g_gui->findTable(kLotFormTable);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount, runs);
    EXPECT_EQ(g_auctionFormCount, runs);
    // Row 1 is the newest run: the highest search position and its card.
    for (std::int32_t r = 1; r <= runs; ++r) {
        SCOPED_TRACE(r);
        const std::int32_t position = runs - r + 1;
        EXPECT_EQ(std::atoi(t->cell(r, 12)->text.c_str()), position);
        EXPECT_EQ(std::atoi(t->cell(r, 11)->text.c_str()), GameFacade::formSearchResultCard(position));
        gc::RaceCardView card;
        ASSERT_NE(GameFacade::getFormCardFiltered(position, &card), nullptr);
        EXPECT_EQ(t->cell(r, 1)->text, GameFacade::dateText(card.dayOfYear, card.year, 0));
    }
    frame("auction_past_runs.png");

    ASSERT_TRUE(clickCell(kLotFormTable, 1, 9));
    EXPECT_EQ(g_screenId, kScreenAuction);
    const std::int32_t newest = GameFacade::formSearchResultCard(runs);
    ASSERT_TRUE(clickCell(kLotFormTable, 1, 10));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(requestedFormCard(), newest);
    EXPECT_EQ(g_handOver.row, runs);
}

// With the replay option on and the race files kept, a run shows its replay link; no race view
// plays a past run, so its click stays on the lot.
class AuctionReplays : public AuctionPastRuns {
protected:
    bool keepRaceFiles() const override { return true; }
};

TEST_F(AuctionReplays, AReplayLinkShowsOnARunWithItsRaceFileAndItsClickStays) {
    g_generalSettings.setByte(flowsettings::kGameOptionCheck15, 1);
    offerHorseWithRuns(1);
    openAuction();
    std::int32_t row = 0;
    for (std::int32_t n = 1; n <= g_auctionLotCount && row == 0; ++n)
        if (runsOf(lot(n).horseId) >= 1) row = n;
    ASSERT_GT(row, 0) << "no lot's horse has run";
    showLot(row);
    const DataTable* t = g_gui->findTable(kLotFormTable);
    ASSERT_NE(t, nullptr);
    std::int32_t replayRow = 0;
    for (std::int32_t r = 1; r <= t->rowCount && replayRow == 0; ++r)
        if (t->cell(r, formruns::kReplayColumn)->iconCount > 0) replayRow = r;
    ASSERT_GT(replayRow, 0) << "no run kept its race file";
    frame("auction_replay_link.png");
    const std::int32_t position = std::atoi(t->cell(replayRow, 12)->text.c_str());
    ASSERT_TRUE(clickCell(kLotFormTable, replayRow, formruns::kReplayColumn));
    EXPECT_EQ(g_screenId, kScreenAuction);
    EXPECT_TRUE(GameFacade::formCardHasReplay(position));
}

TEST_F(AuctionScreen, BidButtonsMapToTheirPlayerAndStep) {
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    struct Case {
        std::int32_t button, p100, p1000, p10000;
    };
    const Case cases[] = {{108, 1, 0, 0}, {109, 0, 1, 0}, {110, 0, 0, 1}, {111, 2, 0, 0},
                          {113, 0, 0, 2}, {114, 0, 0, 0}, {107, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(bidButtonPlayer100(c.button), c.p100);
        EXPECT_EQ(bidButtonPlayer1000(c.button), c.p1000);
        EXPECT_EQ(bidButtonPlayer10000(c.button), c.p10000);
    }
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
}

}  // namespace
