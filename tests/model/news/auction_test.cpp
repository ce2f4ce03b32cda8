// The horse auction: lots and reserves, the days lots are shown, AI raises, the auctioneer's
// clock, the sale with its money, and the saved section against hand-made bytes.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "model/news/horse_auction.h"
#include "model/news/newspaper.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

// Runs a horseAuction with real trainers, horses and cash. Horses enter through addLot and are
// numbered from 1; startLot opens one for playerBid and the timed ticks, and settleCurrentLot
// closes it, while hammer decides a lot at once from the limits given by setBidder. Either way a
// sale needs a price above the reserve, and then moves the horse and the money. Most tests use the
// fixture's own house, but the one on horses leaving the world needs the house in gGame. The date,
// news and message texts are global, so they are set up afresh for each test.
class Auction : public trainertest::TrainerWorld {
protected:
    void SetUp() override {
        TrainerWorld::SetUp();
        clearModelTexts();
        // Each text spells its own slot number, so a returned "T7" shows which message was chosen.
        for (int n = 0; n <= 20; ++n) addModelText(("T" + std::to_string(n)).c_str());
        gNews.clearAll();
        gGame.today = 98;   // a weekly auction day
    }
    void TearDown() override {
        gNews.clearAll();
        clearModelTexts();
        TrainerWorld::TearDown();
    }

    // A horse in an AI trainer's yard (a trainer of its own when none is given).
    gc::horse* yardHorse(gc::trainer* t = nullptr, const char* name = "Lot Horse") {
        // A horse needs a trainer before addLot takes it, so one is made when the test does not
        // care who sells.
        if (t == nullptr) t = aiWithStable(100000);
        gc::horse* h = addHorse(gc::kSlotRacing, 4, 80, name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
        return h;
    }

    gc::trainer* aiWithStable(int32_t cash) {
        // The number is taken from the length of region 1's trainer list, so it changes as
        // trainers are added.
        gc::trainer* t = addAiTrainer(10 + static_cast<int>(gWorld.regionTables(1)->trainers.size()));
        giveStable(*t, *addStable());
        t->setCash(cash);
        return t;
    }

    gc::horseAuction a;
};

TEST_F(Auction, AddLotRefusalsAndReserveUpdate) {
    EXPECT_STREQ(a.addLot(nullptr, 0, 0, 0), "T7");
    gc::horse* loose = addHorse();
    EXPECT_STREQ(a.addLot(loose, 0, 0, 0), gc::kGeneralParamError) << "no trainer";
    gc::trainer* t = aiWithStable(0);
    gc::horse* h = yardHorse(t);
    EXPECT_EQ(a.addLot(h, 0, 5000, 0), nullptr);
    // Listing a horse again returns a message yet still changes its reserve, so a non-null result
    // does not mean that nothing happened. The daily flag passed here is ignored.
    EXPECT_STREQ(a.addLot(h, 0, 7000, 1), "T8");
    EXPECT_EQ(a.lotCount(), 1);
    EXPECT_EQ(a.reserve(1), 7000);
    EXPECT_FALSE(a.isDailySale(1)) << "only the reserve changes";
    for (int n = 2; n <= gc::kAuctionMaxLots; ++n) ASSERT_EQ(a.addLot(yardHorse(t), 0, 0, 0), nullptr) << n;
    // A full house gives the same text as a null horse.
    EXPECT_STREQ(a.addLot(yardHorse(t), 0, 0, 0), "T7") << "the 51st lot";
    EXPECT_EQ(a.lotCount(), gc::kAuctionMaxLots);
}

// The last argument of addLot marks a daily lot. Day 99 is not a weekly day, so lots without that
// mark stay hidden and survive the clearing, unless a caller passes true to see them all.
TEST_F(Auction, OffWeekDaysShowAndClearOnlyDailyLots) {
    gc::trainer* t = aiWithStable(0);
    gc::horse* weekly = yardHorse(t, "Weekly");
    gc::horse* daily = yardHorse(t, "Daily");
    a.addLot(weekly, 0, 0, 0);
    a.addLot(daily, 0, 0, 1);
    gGame.today = 99;
    EXPECT_EQ(a.lotsOnShow(), 1);
    EXPECT_EQ(a.lotsOnShow(true), 2);
    // Turns a position among the shown lots into a lot number: the first one shown is lot 2, since
    // lot 1 is hidden.
    EXPECT_EQ(a.lotOnShow(1), 2);
    EXPECT_TRUE(a.hasHorse(daily->id, false));
    EXPECT_FALSE(a.hasHorse(weekly->id, false));
    EXPECT_TRUE(a.hasHorse(weekly->id, true));
    a.clearAfterDay(false);
    ASSERT_EQ(a.lotCount(), 1);
    EXPECT_EQ(a.lotHorse(1), weekly);
    gGame.today = 98;
    EXPECT_EQ(a.lotsOnShow(), 1);
    a.clearAfterDay(false);
    EXPECT_EQ(a.lotCount(), 0) << "a weekly day empties the house";
}

// A lot never outlives its horse: the world's farewell to a horse takes its lot out, and a lot
// whose horse left the world another way reaches no horse and saves no id.
TEST_F(Auction, AHorseLeavingTheWorldTakesItsLotWithIt) {
    // forgetHorse and archive know only the global house, not the fixture's. It is emptied before
    // and after, so no lots pass between tests.
    gc::horseAuction& house = gGame.auction;
    house.clearAll();
    gc::trainer* t = aiWithStable(0);
    gc::horse* h1 = yardHorse(t, "Stays");
    gc::horse* h2 = yardHorse(t, "Retires");
    gc::horse* h3 = yardHorse(t, "Archived");
    for (gc::horse* h : {h1, h2, h3}) ASSERT_EQ(house.addLot(h, 0, 0, 0), nullptr);
    // Forgetting the horse removes its lot, and h3 moves from lot 3 to lot 2.
    gWorld.forgetHorse(h2);
    ASSERT_EQ(house.lotCount(), 2);
    EXPECT_EQ(house.lotHorse(1), h1);
    EXPECT_EQ(house.lotHorse(2), h3);
    // The id is copied first, because h3 is not to be read once its slot has been archived.
    const int archivedId = h3->id;
    ASSERT_TRUE(slotOf(h3)->archive(gc::kSlotRetired, true));
    EXPECT_EQ(house.lotHorse(2), nullptr);
    EXPECT_EQ(house.lotHorseId(2), 0);
    EXPECT_FALSE(house.hasHorse(archivedId, true));
    gc::binaryWriter out;
    house.save(out, false);
    gc::binaryReader in{std::string_view(out.buffer())};
    // Skips the main record and two words of the id block: the unused entry 0 and lot 1. The next
    // word belongs to lot 2.
    in.skip(static_cast<std::size_t>(gc::kAuctionRecordBytes) + 4 * 2);
    EXPECT_EQ(in.i32(), 0) << "the id block names no horse for lot 2";
    house.clearAll();
}

TEST_F(Auction, RemoveLotMovesLaterLotsDown) {
    gc::trainer* t = aiWithStable(0);
    gc::horse* h1 = yardHorse(t, "A");
    gc::horse* h2 = yardHorse(t, "B");
    gc::horse* h3 = yardHorse(t, "C");
    a.addLot(h1, 0, 100, 0);
    // The middle lot has its own reserve and both flags set, so a field left behind in the move
    // would show. The second argument of addLot lets the horse's connections bid.
    a.addLot(h2, 1, 200, 1);
    a.addLot(h3, 0, 300, 0);
    a.removeLot(1);
    ASSERT_EQ(a.lotCount(), 2);
    EXPECT_EQ(a.lotHorse(1), h2);
    EXPECT_EQ(a.reserve(1), 200);
    EXPECT_TRUE(a.connectionsMayBid(1));
    EXPECT_TRUE(a.isDailySale(1));
    EXPECT_EQ(a.lotHorse(2), h3);
    EXPECT_EQ(a.lotHorse(3), nullptr);
}

TEST_F(Auction, PlayerBidChecks) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 10000, 0);
    gc::trainer* p = addPlayerTrainer(20000);
    giveStable(*p, *addStable());
    EXPECT_STREQ(a.playerBid(p, nullptr, 5000, 3), gc::kGeneralParamError) << "no current lot";
    a.startLot(1, 1);
    EXPECT_STREQ(a.playerBid(nullptr, nullptr, 5000, 3), gc::kGeneralParamError);
    // A bid below the reserve earns a message but is still recorded: the same 5000 one second
    // later is refused for not beating the best bid.
    EXPECT_STREQ(a.playerBid(p, nullptr, 5000, 3), "T9") << "below the reserve";
    EXPECT_STREQ(a.playerBid(p, nullptr, 5000, 4), "T10") << "not above the best bid";
    // The trainer has only 20000, so 30000 is more than the cash at hand.
    EXPECT_STREQ(a.playerBid(p, nullptr, 30000, 4), "T11");
    EXPECT_EQ(a.playerBid(p, nullptr, 10000, 5), nullptr) << "a bid at the reserve stands";
    EXPECT_EQ(a.bestBid(1), 10000);
    EXPECT_EQ(a.bestBidderTrainerId(1), gWorld.trainerListId(p));
    EXPECT_EQ(a.lastBidTime, 5);
}

// The reserve is treated in two ways: a bid equal to it is accepted without a message, but a sale
// needs more, so settling at exactly 10000 moves neither horse nor cash.
TEST_F(Auction, BidAtTheReserveSellsNothingAndTheLotStays) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 10000, 0);
    gc::trainer* p = addPlayerTrainer(50000);
    giveStable(*p, *addStable());
    a.startLot(0, 1);
    ASSERT_EQ(a.playerBid(p, nullptr, 10000, 0), nullptr);
    a.settleCurrentLot();
    EXPECT_EQ(h->trainer(), seller);
    EXPECT_EQ(p->cash(), 50000);
    EXPECT_EQ(a.lotCount(), 1);
}

TEST_F(Auction, SaleMovesHorseAndMoneyLessTheHouseShare) {
    gc::trainer* seller = aiWithStable(1000);
    gc::horse* h = yardHorse(seller, "Sold Horse");
    a.addLot(h, 0, 10000, 0);
    gc::trainer* p = addPlayerTrainer(50000);
    giveStable(*p, *addStable());
    a.startLot(0, 1);
    ASSERT_EQ(a.playerBid(p, nullptr, 20000, 0), nullptr);
    a.settleCurrentLot();
    EXPECT_EQ(h->trainer(), p);
    EXPECT_EQ(p->cash(), 50000 - 20000);
    // The house keeps a tenth: of the 20000 paid, the seller receives 18000.
    EXPECT_EQ(seller->cash(), 1000 + 18000);
    EXPECT_EQ(a.sellerTrainerId(1), gWorld.trainerListId(seller));
    ASSERT_GE(gNews.itemCount(), 1);
    // News items count from 1, so the item count is also the number of the latest one.
    EXPECT_EQ(gNews.item(gNews.itemCount())->kind, gc::kNewsHorseSold);
    EXPECT_EQ(gNews.item(gNews.itemCount())->subject, h->id);
}

TEST_F(Auction, BuyBackKeepsTheHorseForACommission) {
    gc::trainer* seller = aiWithStable(50000);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 1, 10000, 0);
    // The seller has the highest limit and so wins its own horse. No price changes hands, but a
    // tenth of the 30000 is charged.
    a.setBidder(1, 1, seller, 30000);
    int bid = 0, trainerId = 0, ownerId = 0, reserve = 0;
    ASSERT_TRUE(a.hammer(1, bid, trainerId, ownerId, reserve));
    EXPECT_EQ(bid, 30000);
    EXPECT_EQ(trainerId, gWorld.trainerListId(seller));
    EXPECT_EQ(reserve, 10000);
    EXPECT_EQ(h->trainer(), seller);
    EXPECT_EQ(seller->cash(), 50000 - 3000);
    // There is no lot 2, and that is when hammer returns false.
    EXPECT_FALSE(a.hammer(2, bid, trainerId, ownerId, reserve));
}

TEST_F(Auction, HammerSellsToTheHighestLimitAboveTheReserve) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 15000, 0);
    gc::trainer* low = aiWithStable(100000);
    gc::trainer* high = aiWithStable(100000);
    gc::trainer* under = aiWithStable(100000);
    a.setBidder(1, 1, low, 16000);
    // The highest limit is put in the middle place, so the choice cannot rest on bidder order. The
    // winner pays its full 25000, not a step above the next limit of 16000, and the seller gets
    // 22500 after the house's tenth.
    a.setBidder(1, 2, high, 25000);
    a.setBidder(1, 3, under, 14000);
    int bid = 0, trainerId = 0, ownerId = 0, reserve = 0;
    ASSERT_TRUE(a.hammer(1, bid, trainerId, ownerId, reserve));
    EXPECT_EQ(bid, 25000);
    EXPECT_EQ(h->trainer(), high);
    EXPECT_EQ(high->cash(), 100000 - 25000);
    EXPECT_EQ(seller->cash(), 22500);
}

TEST_F(Auction, NoLimitAboveTheReserveLeavesTheLotWithItsOwner) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 15000, 0);
    gc::trainer* bidder = aiWithStable(100000);
    a.setBidder(1, 1, bidder, 15000);
    int bid = 0, trainerId = 0, ownerId = 0, reserve = 0;
    // The result is true although nothing was sold, since the lot exists; a bid of 0 is what tells
    // the caller. The limit only equals the reserve, which is not enough.
    ASSERT_TRUE(a.hammer(1, bid, trainerId, ownerId, reserve));
    EXPECT_EQ(bid, 0);
    EXPECT_EQ(h->trainer(), seller);
    EXPECT_EQ(bidder->cash(), 100000);
    EXPECT_EQ(a.lotCount(), 1);
}

TEST_F(Auction, AiRaiseIsAQuarterOrHalfOfTheGapInFifties) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    const int current = gRules.scaleMoney(10000);
    const int limit = current + gRules.scaleMoney(20000);
    int quarters = 0, halves = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // A new house for each seed starts the bidding from the reserve again.
        gc::horseAuction b;
        b.addLot(h, 0, current, 0);
        b.setBidder(1, 1, aiWithStable(1000000), limit);
        // Seeded after the trainer and the lot are made, so that any draws made there cannot shift
        // those of the bid round.
        seedRandom(seed);
        ASSERT_TRUE(b.bidRound(1));
        const int step = b.bestBid(1) - current;
        EXPECT_EQ(step % 50, 0);
        // Integer division drops the step to a whole fifty. If scaleMoney leaves amounts as they
        // are, the gap is 20000 and the steps are 5000 and 10000.
        if (step == (limit - current) / 4 / 50 * 50) ++quarters;
        else if (step == (limit - current) / 2 / 50 * 50) ++halves;
        else ADD_FAILURE() << "step " << step;
        EXPECT_FALSE(b.bidRound(1)) << "the best bidder does not raise itself";
    }
    // The seeds are fixed, so these counts repeat on each run. They show the quarter step to be
    // much the commoner.
    EXPECT_GT(quarters, 150);
    EXPECT_GT(halves, 5);
}

// If scaleMoney leaves 100 as it is, the gap is 150, and its half of 75 is below the smallest
// raise, so one round goes to 5150.
TEST_F(Auction, SmallGapGoesStraightToTheLimit) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 5000, 0);
    // Both a quarter and a half of the gap are at most the smallest raise.
    a.setBidder(1, 1, aiWithStable(100000), 5000 + 2 * gRules.scaleMoney(100) - 50);
    ASSERT_TRUE(a.bidRound(1));
    EXPECT_EQ(a.bestBid(1), 5000 + 2 * gRules.scaleMoney(100) - 50);
}

TEST_F(Auction, AuctioneerCallsThenSettles) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 1000, 0);
    gc::trainer* p = addPlayerTrainer(50000);
    giveStable(*p, *addStable());
    a.startLot(100, 1);
    ASSERT_EQ(a.playerBid(p, nullptr, 2000, 100), nullptr);
    const struct {
        int after;
        const char* call;
    } cases[] = {{0, "T13"}, {3, "T13"}, {4, "T14"}, {5, "T14"}, {6, "T15"}, {7, "T15"}};
    // The seconds count from the last bid at 100, not from the day's clock. The cases run in
    // rising order because every tick acts on the same house, and the one at eight seconds ends
    // the lot.
    for (const auto& c : cases) EXPECT_STREQ(a.auctioneerTick(100 + c.after), c.call) << c.after;
    EXPECT_EQ(h->trainer(), seller);
    EXPECT_EQ(a.auctioneerTick(108), nullptr);
    EXPECT_EQ(h->trainer(), p) << "settled at eight seconds";
}

TEST_F(Auction, AiTickRunsOncePerSecond) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 1000, 0);
    a.setBidder(1, 1, aiWithStable(100000), 1200);
    a.startLot(10, 1);
    // startLot set the clock to 10, so a tick in that same second does nothing. The tick at 11
    // bids and records 11 as the time of the last bid.
    EXPECT_FALSE(a.aiBidTick(10));
    EXPECT_TRUE(a.aiBidTick(11));
    EXPECT_EQ(a.bestBid(1), 1200);
    EXPECT_EQ(a.lastBidTime, 11);
}

// Writes the low byte first, so 4500 becomes 94 11 00 00 in hex. The string must already reach at
// + 4, as the index is not checked.
void putI32(std::string& s, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
}

TEST_F(Auction, SavedSectionLayoutAndRoundTrip) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h1 = yardHorse(seller, "First");
    gc::horse* h2 = yardHorse(seller, "Second");
    a.addLot(h1, 0, 4500, 0);
    a.addLot(h2, 1, 0, 1);
    a.startLot(77, 2);
    gc::binaryWriter out;
    a.save(out, false);
    const std::string& bytes = out.buffer();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(gc::kAuctionRecordBytes + gc::kAuctionIdBlockBytes));

    std::string expected(bytes.size(), '\0');
    // startLot puts its time into all four leading words.
    for (int at : {0, 4, 8, 12}) putI32(expected, static_cast<std::size_t>(at), 77);
    putI32(expected, 16, 2);                                   // current lot
    // Tables are indexed by lot number with entry 0 unused, so lot 1 sits one entry in. The words
    // from 20 to 224 make 51 entries, enough for 50 lots.
    putI32(expected, 20 + 4, h1->id);                          // reference words hold the ids
    putI32(expected, 20 + 8, h2->id);
    expected[224 + 2] = 1;                                     // daily-sale flag of lot 2
    putI32(expected, 276, 2);                                  // lot count
    putI32(expected, 280 + 4, 4500);                           // reserve of lot 1
    expected[1504 + 2] = 1;                                    // connections flag of lot 2
    putI32(expected, 5640 + 4, h1->id);                        // the id block
    putI32(expected, 5640 + 8, h2->id);
    EXPECT_EQ(bytes, expected);

    gc::horseAuction back;
    gc::binaryReader in(bytes);
    // Loading turns the saved ids back into the horses still in the world, so the very same
    // pointers are expected.
    ASSERT_TRUE(back.load(in));
    EXPECT_EQ(back.lotCount(), 2);
    EXPECT_EQ(back.lotHorse(1), h1);
    EXPECT_EQ(back.lotHorse(2), h2);
    EXPECT_EQ(back.reserve(1), 4500);
    EXPECT_TRUE(back.isDailySale(2));
    EXPECT_TRUE(back.connectionsMayBid(2));
    EXPECT_EQ(back.currentLot(), 2);
    EXPECT_EQ(back.clock, 77);

    gc::binaryReader shortIn(bytes.substr(0, 100));
    EXPECT_FALSE(back.load(shortIn));
    EXPECT_EQ(back.lotCount(), 2) << "a short section leaves the house as it was";

    gc::binaryWriter again;
    a.save(again, true);
    EXPECT_EQ(a.lotCount(), 0) << "clearAfter empties the house";
}

TEST_F(Auction, DecideAllSellsOnlyAboveTheReserve) {
    gc::trainer* seller = aiWithStable(0);
    gc::horse* h = yardHorse(seller);
    a.addLot(h, 0, 1000000, 0);   // nobody will reach this
    // Each trainer has ten times the reserve in cash, so it is not a lack of money that stops the
    // sale.
    for (int k = 0; k < 5; ++k) aiWithStable(10000000);
    a.decideAll();
    EXPECT_EQ(h->trainer(), seller);
    // The best bid stays 0 when no limit passes the reserve.
    EXPECT_EQ(a.bestBid(1), 0);
}

}  // namespace
