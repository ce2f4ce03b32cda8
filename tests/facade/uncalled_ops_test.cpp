// The facade's operations that no screen calls yet: auction withdrawals, the player's lots, yard
// look-ups, meetings, horse classes, database record cells, the creator identity, memory
// estimates, the random AI horse and the two small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_facade_internal.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/horse_auction.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "facade/game_settings.h"
#include "model/horse/legend_data.h"
#include "model/news/football_league.h"
#include "model/news/football_round.h"
#include "model/people/owner.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/world/left_racing_list.h"
#include "model/betting/bookmaker.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One game is started for the whole suite and shared by its tests, with the player's trainer, five
// yard horse ids and the ids already handed out kept in static members. A test that changes a
// horse, a setting or a world field therefore has to put it back itself; the auction and the
// current day are the parts cleared after each test.
class SpareOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 1000, "Pia Spare"});
        player = GameFacade::playerTrainer(1);
        ASSERT_NE(player, nullptr);
        yard.clear();
        used.clear();
        // Five horses of the player's yard, the first two fillies or mares.
        for (bool female : {true, true, false, false, false}) {
            gc::horse* h = freeHorse(female);
            ASSERT_NE(h, nullptr);
            gc::trainer* before = h->trainer();
            const int at = before->yardIndexOf(h);
            // The old yard has to give the horse up before the player's takes it, or it would
            // stand in two yards. yardIndexOf counts from 1, so a result below 1 means there is no
            // entry to remove.
            if (at >= 1) before->removeYardEntry(at, true);
            ASSERT_TRUE(player->addHorse(gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1], 0, false, nullptr));
            h->setTrainer(player);
            yard.push_back(h->id);
        }
    }
    static void TearDownTestSuite() {
        gHorseDatabase.entries.clear();
        gGame.auction.clearAll();
        gEntries.reset();
        gGame.currentDay = nullptr;
        endGame();
    }
    void SetUp() override { gGame.auction.clearAll(); }
    void TearDown() override {
        gGame.auction.clearAll();
        // Tests point currentDay at a gc::day on their own stack, which is gone by the time this
        // runs, so the pointer is dropped here even when an assertion ended the test early.
        gGame.currentDay = nullptr;
    }

    // A racing horse of an AI trainer, not yet used by the suite.
    static gc::horse* freeHorse(bool female) {
        // Horses count from 1 and a null result ends the walk. playerSlot 0 marks an AI trainer.
        // Every horse returned is noted in used, which lasts for the whole suite, so repeated
        // calls move on to other horses.
        for (int k = 1; gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion); ++k) {
            if (h->isFemale() != female || h->trainer() == nullptr || h->trainer()->playerSlot != 0) continue;
            if (h->age() < 3 || h->legendData) continue;
            if (std::find(yard.begin(), yard.end(), h->id) != yard.end()) continue;
            if (std::find(used.begin(), used.end(), h->id) != used.end()) continue;
            used.push_back(h->id);
            return h;
        }
        return nullptr;
    }

    static gc::trainer* player;
    static std::vector<int> yard;
    static std::vector<int> used;
};

gc::trainer* SpareOpsTest::player = nullptr;
std::vector<int> SpareOpsTest::yard;
std::vector<int> SpareOpsTest::used;

TEST_F(SpareOpsTest, WithdrawingFromTheAuctionTakesOutTheLotAndMovesTheLaterOnesDown) {
    gc::horseAuction& auction = gGame.auction;
    // The refusals are checked in stages: id 0, then a horse of another trainer, then an empty
    // auction. The function answers with an error text, or with null on success.
    EXPECT_STREQ(GameFacade::withdrawFromAuction(0), "#GENERAL PARAM ERROR");
    gc::horse* other = freeHorse(false);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(GameFacade::withdrawFromAuction(other->id), "#ERROR - Not players horse!");
    EXPECT_STREQ(GameFacade::withdrawFromAuction(yard[2]), "#ERROR: Auction empty!");

    // Daily sales, so that every lot is on show whatever the day.
    auto fill = [&] {
        auction.clearAll();
        // Lots 1 to 4 are the first four yard horses with reserves 1000 to 1003, and lot 5 is the
        // other trainer's horse at 2000; yard[4] is left out for the not-in-auction case. An
        // assertion failing in here leaves only the lambda, so the lot count is checked outside as
        // well.
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(auction.addLot(gWorld.horse(yard[static_cast<std::size_t>(k)]), 0, 1000 + k, 1), nullptr);
        ASSERT_EQ(auction.addLot(other, 0, 2000, 1), nullptr);
    };
    fill();
    EXPECT_STREQ(GameFacade::withdrawFromAuction(yard[4]), "#ERROR: Horse not in auction!");
    EXPECT_EQ(auction.lotCount(), 5);
    // Once a lot is up, currentLot is no longer 0 and a withdrawal is refused with the lots
    // untouched. The fill that follows clears the auction, which also brings currentLot back to 0.
    auction.startLot(0, 1);
    ASSERT_NE(auction.currentLot(), 0);
    EXPECT_STREQ(GameFacade::withdrawFromAuction(yard[2]), "#ERROR: auction in progress");
    EXPECT_EQ(auction.lotCount(), 5);
    fill();
    ASSERT_EQ(auction.currentLot(), 0);
    EXPECT_EQ(GameFacade::withdrawFromAuction(yard[2]), nullptr);   // lot 3 of 5
    ASSERT_EQ(auction.lotCount(), 4);
    // With lot 3 gone, the former lot 4 moves to 3 along with its reserve of 1003, and the former
    // lot 5 becomes lot 4.
    EXPECT_EQ(auction.lotHorseId(3), yard[3]);
    EXPECT_EQ(auction.reserve(3), 1003);
    EXPECT_EQ(auction.lotHorseId(4), other->id);
}

TEST_F(SpareOpsTest, ThePlayersLotsListOnlyHisHorsesAndNobodyElsesPlayer) {
    static AuctionLotsView view;
    // Leftover values are planted so that the refused call has to blank the view and not merely
    // return false.
    view.count = 9;
    view.horseId[1] = 77;
    EXPECT_FALSE(GameFacade::getPlayerAuctionLots(0, &view));
    EXPECT_EQ(view.count, 0);
    EXPECT_EQ(view.horseId[1], 0);
    EXPECT_FALSE(GameFacade::getPlayerAuctionLots(gGame.playerCount + 1, &view));

    gc::horse* other = freeHorse(true);
    ASSERT_NE(other, nullptr);
    gc::horseAuction& auction = gGame.auction;
    // Lots 2, 3 and 4 are the player's, but lot 3 is no daily sale. The view numbers only what it
    // lists, so lots 2 and 4 come out as entries 1 and 2.
    ASSERT_EQ(auction.addLot(other, 0, 500, 1), nullptr);
    ASSERT_EQ(auction.addLot(gWorld.horse(yard[1]), 0, 600, 1), nullptr);
    ASSERT_EQ(auction.addLot(gWorld.horse(yard[2]), 0, 650, 0), nullptr);   // not on show most days
    ASSERT_EQ(auction.addLot(gWorld.horse(yard[3]), 0, 700, 1), nullptr);
    const int today = gGame.today;
    gGame.today = 8;   // not a weekly day: only the daily sales are on show
    ASSERT_TRUE(GameFacade::getPlayerAuctionLots(1, &view));
    gGame.today = today;
    ASSERT_EQ(view.count, 2);
    EXPECT_EQ(view.horseId[1], yard[1]);
    EXPECT_EQ(view.reserve[1], 600);
    EXPECT_EQ(view.horseId[2], yard[3]);
    EXPECT_EQ(view.reserve[2], 700);
    EXPECT_EQ(view.sellerTrainerId[1], 0);
    EXPECT_EQ(view.bestBid[2], 0);
}

TEST_F(SpareOpsTest, YardLookupsFindThePlayersHorsesByEntry) {
    const int trainerId = gWorld.trainerListId(player);
    static HorseView view;
    EXPECT_FALSE(GameFacade::getYardHorseView(&view, trainerId, 0));
    EXPECT_FALSE(GameFacade::getYardHorseView(&view, trainerId, player->yardSize() + 1));
    const int entry = player->yardIndexOf(gWorld.horse(yard[3]));
    ASSERT_GE(entry, 1);
    ASSERT_TRUE(GameFacade::getYardHorseView(&view, trainerId, entry));
    EXPECT_EQ(view.id, yard[3]);
    int found = -1;
    EXPECT_EQ(GameFacade::playerYardOfHorse(&view, &found), trainerId);
    EXPECT_EQ(found, entry);

    gc::horse* other = freeHorse(false);
    ASSERT_TRUE(fillHorseView(view, other->id));
    found = -1;
    // An AI trainer's horse may be reported with or without a yard, so the test accepts both
    // answers: 0 must leave found alone, and any other id must lead back to the same horse.
    const int holder = GameFacade::playerYardOfHorse(&view, &found);
    if (holder == 0) EXPECT_EQ(found, -1);   // untouched without a yard
    else EXPECT_EQ(gWorld.trainer(holder)->yardHorse(found), other);

    EXPECT_TRUE(GameFacade::isYardHorseFemale(trainerId, player->yardIndexOf(gWorld.horse(yard[0]))));
    EXPECT_FALSE(GameFacade::isYardHorseFemale(trainerId, player->yardIndexOf(gWorld.horse(yard[4]))));
    EXPECT_STREQ(GameFacade::horseTrainerName(yard[0]), player->nameOrNull());
}

TEST_F(SpareOpsTest, TheCurrentMeetingSkipsAMeetingThatHasRunAllItsRaces) {
    gc::day d;
    for (int m = 0; m < 2; ++m) {
        gc::meeting& mt = d.meetings.emplace_back();
        mt.races.resize(2);
        mt.raceCount = 2;
    }
    EXPECT_TRUE(GameFacade::setCurrentMeeting(0));
    EXPECT_EQ(gGame.currentMeeting, 1);   // no racing day
    gGame.currentDay = &d;
    EXPECT_TRUE(GameFacade::setCurrentMeeting(0));
    EXPECT_EQ(gGame.currentMeeting, 1);
    // Each meeting has two races, so nextRace 3 lies past the last one and meeting 1 counts as
    // finished. Asking for 0 then passes over it and settles on meeting 2.
    d.meetings[0].nextRace = 3;
    EXPECT_TRUE(GameFacade::setCurrentMeeting(0));
    EXPECT_EQ(gGame.currentMeeting, 2);
    EXPECT_TRUE(GameFacade::setCurrentMeeting(2));
    EXPECT_EQ(gGame.currentMeeting, 2);
}

TEST_F(SpareOpsTest, GoingAndTripClassesFollowThePreferences) {
    gc::horse* h = gWorld.horse(yard[4]);
    const std::uint8_t kept = h->attributes.prefGoing;
    // The classes are no simple ranges: 6, 7 and 9 give 2, but 8 between them gives 1, like 3 and
    // 5, while 0 and 2 give 0.
    const struct { int preference; int goingClass; } cases[] = {{8, 1}, {7, 2}, {6, 2}, {9, 2}, {5, 1}, {3, 1}, {2, 0}, {0, 0}};
    for (const auto& c : cases) {
        h->attributes.prefGoing = static_cast<std::uint8_t>(c.preference);
        int going = -1, trip = -1;
        GameFacade::horseGoingAndTripClass(yard[4], &going, &trip);
        EXPECT_EQ(going, c.goingClass) << "preference " << c.preference;
        // The long trip is tested first and wins. Otherwise a best trip of 8 or more gives 1
        // unless the horse is a sprinter, and everything else gives 0.
        const int expectedTrip = h->isLongTripper() ? 2 : (h->bestTrip(0) >= 8 && !h->isSprinter() ? 1 : 0);
        EXPECT_EQ(trip, expectedTrip);
    }
    h->attributes.prefGoing = kept;
    int going = -1, trip = -1;
    GameFacade::horseGoingAndTripClass(0, &going, &trip);
    EXPECT_EQ(going, 0);
    EXPECT_EQ(trip, 0);
    // A young horse still growing into its trip draws part of it, so both sides draw alike.
    for (const auto& [code, kind] : {std::pair{1, 1}, std::pair{3, 0}}) {
        // Both calls start from the same seed, since the first would otherwise use up draws the
        // second needs. Code 1 must match kind 1, and code 3 must match kind 0.
        seedRandom(77);
        const int facadeTrip = GameFacade::horseBestTrip(yard[4], 99, code);
        seedRandom(77);
        EXPECT_EQ(facadeTrip, h->bestTrip(kind)) << "code " << code;
    }
}

TEST_F(SpareOpsTest, ADatabaseRecordCellTogglesBetweenAWinAndNothing) {
    gHorseDatabase.entries.clear();
    gc::horseDatabaseEntry& e = gHorseDatabase.entries.emplace_back();
    // The entry owns a copy, so the edits to its record do not reach the yard horse. Its id
    // becomes 1, the record's place in the database and the first argument of the toggle calls.
    e.horse = std::make_unique<gc::horse>(*gWorld.horse(yard[0]));
    e.horse->id = 1;
    gc::horse& h = *e.horse;
    // The record is one flat array with three counters to a cell and four slots to a category: 3 *
    // (4 * 1 + 2) = 18, so this cell fills indices 18 to 20.
    const int cell = 3 * (4 * 1 + 2);   // category 1, season slot 2
    h.raceRecord[static_cast<std::size_t>(cell)] = 0;
    h.raceRecord[static_cast<std::size_t>(cell) + 1] = 0;
    h.raceRecord[static_cast<std::size_t>(cell) + 2] = 5;
    // Starting from 0, 0, 5 the cell becomes 1, 1, 0: the stray third counter does not make it
    // count as a win. A second toggle finds the win and clears all three.
    GameFacade::toggleDatabaseSeasonRecord(1, 2, 7);
    EXPECT_EQ(h.raceRecord[static_cast<std::size_t>(cell)], 1);
    EXPECT_EQ(h.raceRecord[static_cast<std::size_t>(cell) + 1], 1);
    EXPECT_EQ(h.raceRecord[static_cast<std::size_t>(cell) + 2], 0);
    GameFacade::toggleDatabaseSeasonRecord(1, 2, 7);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(h.raceRecord[static_cast<std::size_t>(cell + k)], 0);

    const auto before = h.raceRecord;
    // Refused in turn are record 0, slots 4 and 0, and record 2 in a database of one. Comparing
    // the whole array shows that no neighbouring cell was changed instead.
    GameFacade::toggleDatabaseSeasonRecord(0, 2, 1);
    GameFacade::toggleDatabaseSeasonRecord(1, 4, 1);
    GameFacade::toggleDatabaseSeasonRecord(1, 0, 1);
    GameFacade::toggleDatabaseSeasonRecord(2, 1, 1);
    EXPECT_EQ(h.raceRecord, before);
    gHorseDatabase.entries.clear();
}

TEST_F(SpareOpsTest, AnInvalidCreatorGetsTheErrorNameAndKeepsItsIdText) {
    const std::string kept = gFacadeState.databaseName;
    // The last argument says whether the creator is valid. If not, the name is replaced by the
    // error name while the id text is still taken over.
    GameFacade::setCreatorIdentity("Someone", "ID-123", false);
    EXPECT_EQ(gFacadeState.databaseName, "Errorx51");
    EXPECT_EQ(GameFacade::playerIdText(), "ID-123");
    // A null id leaves the stored id text alone, and a null name below leaves the name alone, so
    // either can be changed by itself.
    GameFacade::setCreatorIdentity("Pia", nullptr, true);
    EXPECT_EQ(gFacadeState.databaseName, "Pia");
    EXPECT_EQ(GameFacade::playerIdText(), "ID-123");
    GameFacade::setCreatorIdentity(nullptr, "ID-9", true);
    EXPECT_EQ(gFacadeState.databaseName, "Pia");
    EXPECT_EQ(GameFacade::playerIdText(), "ID-9");
    gFacadeState.databaseName = kept;
}

TEST_F(SpareOpsTest, MemoryEstimatesCountTheEntriesWindow) {
    gEntries.reset();
    EXPECT_EQ(GameFacade::entriesMemoryEstimate(), 0);
    std::vector<gc::day> days(2);
    days[0].meetings.resize(2);
    days[0].meetings[0].races.resize(3);
    days[0].meetings[1].races.resize(1);
    gc::binaryWriter w;
    w.i32(1);
    w.i32(2);
    for (const gc::day& d : days) d.write(w);
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(gEntries.load(in));
    // The first day takes 20, plus 132 for each of 2 meetings and 144 for each of 4 races, which
    // is 860. The second day is empty and adds 20, making 880.
    const int expected = (20 + 132 * 2 + 144 * 4) + 20;
    EXPECT_EQ(GameFacade::entriesMemoryEstimate(), expected);
    const int total = GameFacade::searchMemoryEstimate() + expected;
    // The division by 10000 is in whole numbers, so the result is cut to two decimals, not
    // rounded: a total of 1239999 gives 123 and then 1.23.
    EXPECT_FLOAT_EQ(GameFacade::memoryEstimate(), static_cast<float>(total / 10000) / 100.0f);
    gEntries.reset();
}

TEST_F(SpareOpsTest, TheRandomAiHorseHasTheAskedSexAndNoPlayerTrainer) {
    seedRandom(1234);
    int found = 0;
    for (int n = 0; n < 20; ++n) {
        for (bool female : {true, false}) {
            const int id = GameFacade::pickRandomAiHorse(female);
            // A pick of 0 means no horse was found and is passed over; the count after the loops
            // still asks for at least 31 hits in 40 tries.
            if (id == 0) continue;
            ++found;
            const gc::horse* h = gWorld.horse(id);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->isMale(), !female);
            EXPECT_TRUE(h->trainer() == nullptr || h->trainer()->playerSlot == 0);
            EXPECT_GE(h->age(), 2);
        }
    }
    EXPECT_GT(found, 30);
}

TEST_F(SpareOpsTest, AdoptingAHorsesTrainerRenamesAndRecoloursItAsAPlayer) {
    gc::horse* h = freeHorse(true);
    ASSERT_NE(h, nullptr);
    gc::trainer* t = h->trainer();
    const int trainerId = gWorld.trainerListId(t);
    // A horse of another trainer (the world is drawn anew each run, so the first may share it).
    gc::horse* elsewhere = freeHorse(false);
    while (elsewhere != nullptr && elsewhere->trainer() == t) elsewhere = freeHorse(false);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_FALSE(GameFacade::adoptHorseTrainer(h->id, gWorld.trainerListId(player), "New Name", 3, 4));
    EXPECT_FALSE(GameFacade::adoptHorseTrainer(0, trainerId, "New Name", 3, 4));
    // Ids above 1000 are refused, so only a plain position adopts.
    const int position = trainerId % 100000;
    // The remainder strips the part of the list id from 100000 upwards and leaves the trainer's
    // position; 100012, for example, would become 12. The next check makes sure that the bare
    // position still finds the same trainer.
    ASSERT_LE(position, 1000);
    ASSERT_EQ(gWorld.trainer(position), t);
    ASSERT_NE(elsewhere->trainer(), t);
    EXPECT_FALSE(GameFacade::adoptHorseTrainer(elsewhere->id, position, "New Name", 3, 4));
    {
        ASSERT_TRUE(GameFacade::adoptHorseTrainer(h->id, position, "New Name", 3, 4));
        EXPECT_STREQ(t->nameOrNull(), "New Name");
        EXPECT_EQ(t->yardSize(), 0);
        EXPECT_EQ(t->silks[0][0], 3);
        EXPECT_EQ(t->silks[0][1], 3);
        EXPECT_EQ(t->silks[1][0], 4);
        EXPECT_EQ(t->silks[1][1], 4);
        EXPECT_EQ(t->playerSlot, 1);
        EXPECT_EQ(h->trainer(), t);
        // The trainer becomes an AI trainer again, because the searches for free horses tell the
        // two kinds apart by playerSlot.
        t->playerSlot = 0;
    }
    EXPECT_FALSE(GameFacade::adoptHorseTrainer(h->id, trainerId, "New Name", 3, 4));   // above 1000
}

TEST_F(SpareOpsTest, SmallDateAndMilestoneQueries) {
    const int today = gGame.today, year = gGame.yearNumber;
    const struct { int today; int year; bool expected; } cases[] = {{1, 2, true}, {1, 1, false}, {2, 5, false}};
    for (const auto& c : cases) {
        gGame.today = c.today;
        gGame.yearNumber = c.year;
        EXPECT_EQ(GameFacade::isFirstDayOfLaterYear(), c.expected) << c.today << "/" << c.year;
    }
    gGame.today = today;
    gGame.yearNumber = year;

    EXPECT_EQ(GameFacade::todayLongDateText(), nullptr);   // no racing day
    gc::day d;
    gGame.currentDay = &d;
    const char* text = GameFacade::todayLongDateText();
    ASSERT_NE(text, nullptr);
    EXPECT_GT(std::strlen(text), 0u);

    EXPECT_EQ(GameFacade::jockeyMilestonesOpen(0), 0);
    EXPECT_EQ(GameFacade::jockeyMilestonesOpen(gWorld.jockeyListId(gWorld.jockey(1))), 0);   // no table
}

TEST_F(SpareOpsTest, TheDebugFileAndTheVersionPeek) {
    const fs::path kept = fs::current_path();
    // The debug file is written to the current directory, so the test moves into its temporary one
    // and back afterwards.
    fs::current_path(dir->path());
    GameFacade::writeDebugError("first text that is long");
    GameFacade::writeDebugError("second");
    EXPECT_EQ(testsupport::readFile(dir->file("DEBUG_ERROR.txt")), "second");   // replaced, no zero byte
    fs::current_path(kept);

    const fs::path save = dir->file("peek.sav");
    // The first four bytes are a little-endian 32-bit number: 0xbb + 0x0b * 256 = 187 + 2816 =
    // 3003. The length 8 is passed because the zero bytes would otherwise end the string early.
    testsupport::writeFile(save, std::string("\xbb\x0b\x00\x00rest", 8));
    EXPECT_TRUE(GameFacade::peekSaveVersion(save.string().c_str()));
    EXPECT_EQ(GameFacade::loadedVersion(), 3003);
    EXPECT_FALSE(GameFacade::peekSaveVersion(dir->file("missing.sav").string().c_str()));
    EXPECT_EQ(GameFacade::loadedVersion(), 3003);
}

TEST_F(SpareOpsTest, AMeetingThatIsNotOnTheDayIsGradedThreeWithNoPrizeLevel) {
    bool top = true;
    int level = 7;
    EXPECT_EQ(GameFacade::meetingGrade(gGame.today, GameFacade::qualifiedId(1, 9999), &top, "Liverpool", &level), 3);
    EXPECT_FALSE(top);
    EXPECT_EQ(level, 0);
}

TEST_F(SpareOpsTest, ViewsOfARegionListHorseAndOfADatabaseCopy) {
    static HorseView view;
    const gc::horse* first = gWorld.regionHorse(1, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(GameFacade::getRegionListHorseView(1, &view, 1));
    EXPECT_EQ(view.id, first->id);
    EXPECT_FALSE(GameFacade::getRegionListHorseView(1, &view, gWorld.regionHorseCount(1) + 1));
    EXPECT_FALSE(GameFacade::getRegionListHorseView(9, &view, 1));

    gHorseDatabase.entries.clear();
    EXPECT_FALSE(GameFacade::getDatabaseViewOfHorse(&view, yard[1]));
    gc::horseDatabaseEntry& e = gHorseDatabase.entries.emplace_back();
    e.horse = std::make_unique<gc::horse>(*gWorld.horse(yard[1]));
    // The copy now carries its database place as its id, so the look-up from the live horse has to
    // recognise it by other copied data.
    e.horse->id = 1;
    EXPECT_TRUE(GameFacade::getDatabaseViewOfHorse(&view, yard[1]));
    EXPECT_FALSE(GameFacade::getDatabaseViewOfHorse(&view, 0));
    gHorseDatabase.entries.clear();
}

TEST_F(SpareOpsTest, OwnerColoursLeaverListsAndTheRaceTypeText) {
    const int ownerId = gWorld.ownerListId(gWorld.regionOwner(1, 1));
    ASSERT_NE(ownerId, 0);
    gc::owner* o = gWorld.owner(ownerId);
    // The first index picks the colour of a pair and the second the pair itself: asking for pair 1
    // returns 5, with 9 going out through b. Pair 2 and owner 0 give zeros, and the call for owner
    // 0 passes no pointer at all.
    o->silksColours[0][1] = 5;
    o->silksColours[1][1] = 9;
    std::int16_t b = 0;
    EXPECT_EQ(GameFacade::ownerColours(ownerId, 1, &b), 5);
    EXPECT_EQ(b, 9);
    b = 0;
    EXPECT_EQ(GameFacade::ownerColours(ownerId, 2, &b), 0);
    EXPECT_EQ(GameFacade::ownerColours(0, 0, nullptr), 0);

    gLeftRacingList.clear();
    EXPECT_TRUE(GameFacade::leaverListsEmpty());
    gLeftRacingList.append(yard[0]);
    EXPECT_FALSE(GameFacade::leaverListsEmpty());
    gLeftRacingList.clear();

    GameFacade::RaceInfo info;
    info.raceType = 1;
    const char* text = GameFacade::raceTypeText(info);
    ASSERT_NE(text, nullptr);
    const char* name = GameFacade::raceTypeName(1);
    EXPECT_STREQ(text, name != nullptr ? name : "");
}

TEST_F(SpareOpsTest, RecordOperationsBesideTheFacade) {
    gc::legendData legend;
    // Only the thousands are exchanged and the last three digits stay: 2999 with 7 becomes 7999,
    // and 1405 with 0 becomes 405.
    const struct { int code; int thousands; int expected; } cases[] = {{405, 1, 1405}, {1405, 0, 405}, {2999, 7, 7999}, {0, 3, 3000}};
    for (const auto& c : cases) {
        legend.silks = c.code;
        legend.setPictureThousands(c.thousands);
        EXPECT_EQ(legend.silks, c.expected) << c.code << " with " << c.thousands;
    }

    gc::stable* st = gWorld.regionStable(1, 1);
    ASSERT_NE(st, nullptr);
    const std::uint8_t difficulty = gameSettings.difficulty;
    for (int d : {1, 2, 3}) {
        gameSettings.difficulty = static_cast<std::uint8_t>(d);
        for (int n = 1; n <= 19; ++n) {
            const bool none = n == 6 || n == 7 || n == 11;
            // Difficulties 1, 2 and 3 scale by 1.0, 1.25 and 1.5, so a price of 1000 costs 1250 at
            // difficulty 2. The product is formed in float and then cut to a whole number; the
            // expected value repeats these steps to match exactly. Slots 6, 7 and 11 come out as 0
            // at each difficulty.
            const auto expected = none ? 0 : static_cast<std::int32_t>(static_cast<float>(st->price(n)) * (1.0f + (d - 1) * 0.25f));
            EXPECT_EQ(st->scaledPrice(n), expected) << "slot " << n << " difficulty " << d;
        }
    }
    gameSettings.difficulty = difficulty;
    EXPECT_EQ(st->scaledPrice(0), 0);
    EXPECT_EQ(st->scaledPrice(20), 0);

    const gc::regionRecord* home = gWorld.regionTables(1);
    ASSERT_NE(home, nullptr);
    const int trainers = static_cast<int>(home->trainers.size());
    if (home->firstJumpsTrainer == 0) {
        EXPECT_EQ(gWorld.flatTrainerCount(1), trainers);
        EXPECT_EQ(gWorld.jumpsTrainerCount(1), 0);
    } else {
        EXPECT_EQ(gWorld.flatTrainerCount(1), home->firstJumpsTrainer - 1);
        // In a split list the players' trainers stand at the end and count as neither kind. With
        // 100 trainers, jumps from 61 and one player, that is 60 flat and 100 - 61 - 1 + 1 = 39
        // jumps trainers.
        EXPECT_EQ(gWorld.jumpsTrainerCount(1), trainers - home->firstJumpsTrainer - gGame.playerCount + 1);
    }
    const int first = gWorld.firstPlayerTrainer;
    // The argument is the number of players, counted back from the end of the list: 3 puts the
    // first of them at trainers - 2. The field is restored from first afterwards, since the world
    // is shared.
    gWorld.setFirstPlayerTrainer(1);
    EXPECT_EQ(gWorld.firstPlayerTrainer, trainers);   // the last trainer is the player's
    EXPECT_EQ(first, trainers - gGame.playerCount + 1);
    gWorld.setFirstPlayerTrainer(3);
    EXPECT_EQ(gWorld.firstPlayerTrainer, trainers - 2);
    gWorld.firstPlayerTrainer = first;
    const int firstJockey = gWorld.firstPlayerJockey;
    gWorld.setFirstPlayerJockey(2);
    EXPECT_EQ(gWorld.firstPlayerJockey, static_cast<int>(home->jockeys.size()) - 1);
    gWorld.firstPlayerJockey = firstJockey;

    gc::footballLeague league;
    int value = -1;
    EXPECT_EQ(league.settledCouponSelections(1, &value), 0);
    EXPECT_EQ(value, 0);
    gc::footballCoupon& c = league.settledCoupons.emplace_back();
    c.winnings = 450;
    c.selections.resize(3);
    EXPECT_EQ(league.settledCouponSelections(1, &value), 3);
    EXPECT_EQ(value, 450);
}

TEST_F(SpareOpsTest, TheHardestBookAndTheNoteKindOfTheCurrentCourse) {
    ASSERT_TRUE(gGame.bookmaker);
    gc::bookmaker& book = *gGame.bookmaker;
    book.setDifficulty(1);
    const int easyCap = book.payoutCap;
    GameFacade::useHardestBook(false);
    EXPECT_EQ(book.payoutCap, easyCap);
    GameFacade::useHardestBook(true);
    // The hardest figures are taken by setting difficulty 3 directly. The book then drops back to
    // 1, so that the match below can only come from useHardestBook(true).
    book.setDifficulty(3);
    const int hardCap = book.payoutCap;
    const int hardAdjustment = book.bookAdjustment;
    book.setDifficulty(1);
    GameFacade::useHardestBook(true);
    EXPECT_EQ(book.payoutCap, hardCap);
    EXPECT_EQ(book.bookAdjustment, hardAdjustment);
    book.setDifficulty(gameSettings.difficulty);

    gc::racecourse* course = gWorld.regionCourse(1, 1);
    ASSERT_NE(course, nullptr);
    const int kept = course->trackBiasKind;
    course->trackBiasKind = 3;
    gc::day d;
    d.meetings.emplace_back().courseId = course->worldId;
    gGame.currentDay = &d;
    gGame.currentMeeting = 1;
    EXPECT_EQ(GameFacade::currentCourseNoteKind(4), 3);
    EXPECT_EQ(GameFacade::currentCourseNoteKind(9), 0);   // all-weather
    course->trackBiasKind = kept;
    gGame.currentDay = nullptr;
    EXPECT_EQ(GameFacade::currentCourseNoteKind(4), 0);
}

// A window of two days from today, one conditions race a day at a flat course.
static void loadTwoDays() {
    gc::racecourse* course = nullptr;
    // Takes the first home course whose obstacleKind is 0. If the list ends without one, course
    // stays null and the assertion after the loop catches it.
    for (int n = 1; gc::racecourse* c = gWorld.regionCourse(gGame.homeRegion, n); ++n)
        if (c->obstacleKind == 0) {
            course = c;
            break;
        }
    ASSERT_NE(course, nullptr);
    gc::binaryWriter w;
    w.i32(1);
    w.i32(2);
    for (int row = 1; row <= 2; ++row) {
        gc::day d;
        // Row 1 is today and row 2 tomorrow, the same numbering that canEnter, enterHorse and
        // dayAt use in the test below.
        d.dayOfYear = gGame.today + row - 1;
        d.year = gGame.yearNumber;
        gc::raceDefinition def;
        def.courseId = course->worldId;
        def.layoutType = course->layoutType;
        def.raceType = 24;
        def.distance = 8.0f;
        def.prize = 5000;
        ASSERT_EQ(d.addRace(def), nullptr);
        d.write(w);
    }
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(gEntries.load(in));
}

TEST_F(SpareOpsTest, APlayersEntriesAfterTodayAreWithdrawn) {
    loadTwoDays();
    int entered = 0;
    for (int id : yard) {
        gc::horse* h = gWorld.horse(id);
        // Only horses that may run on both days are entered, so that each one has an entry to keep
        // and one to lose. enterHorse answers null on success.
        if (!gEntries.canEnter(1, 1, 1, h) || !gEntries.canEnter(2, 1, 1, h)) continue;
        bool transportOk = true;
        if (gEntries.enterHorse(1, 1, 1, h, 0, transportOk) != nullptr) continue;
        ASSERT_EQ(gEntries.enterHorse(2, 1, 1, h, 0, transportOk), nullptr);
        ++entered;
    }
    // Without a single entry the withdrawal checks below would pass with nothing tested.
    ASSERT_GT(entered, 0);
    GameFacade::withdrawPlayerEntries(1);
    EXPECT_EQ(gEntries.dayAt(1)->raceAt(1, 1)->runnerCount(), entered);   // today stays
    // The test looks at each runner's trainer instead of asking for an empty field, so runners of
    // other trainers would be allowed to stay.
    for (int i = 1; i <= gEntries.dayAt(2)->raceAt(1, 1)->runnerCount(); ++i)
        EXPECT_NE(gEntries.dayAt(2)->raceAt(1, 1)->runnerHorse(i)->trainer(), player);

    // The single race's runner set-up: state and instructions of today's race.
    facadeops::RunnerInstructionRecord orders{};
    orders[0] = 2;
    orders[3] = 1;
    GameFacade::setSingleRaceRunnerSetup(1, 6, orders);
    gc::meetingRace& mr = *gEntries.dayAt(1)->raceAt(1, 1);
    EXPECT_EQ(mr.runnerState(1), 6);
    EXPECT_EQ((*mr.instructions(1))[0], 2);
    EXPECT_EQ((*mr.instructions(1))[3], 1);
    GameFacade::setSingleRaceRunnerSetup(1, -1, orders);   // a negative state is refused
    EXPECT_EQ(mr.runnerState(1), 6);
    gEntries.reset();
}

// Adds one more player to the suite's game.
TEST_F(SpareOpsTest, OnePlayerMoreJoinsWithTheMoneyAsGiven) {
    // The added player stays in the suite's game, so the other tests read gGame.playerCount where
    // the number of players matters instead of relying on one.
    const int players = gGame.playerCount;
    ASSERT_TRUE(GameFacade::addOnePlayer("Second Pia", 40, 5000));
    EXPECT_EQ(gGame.playerCount, players + 1);
    const gc::trainer* t = GameFacade::playerTrainer(players + 1);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->nameOrNull(), "Second Pia");
    EXPECT_EQ(t->cash(), 5000);
}

TEST(SpareFacadeConstructor, TheBareConstructorBuildsAWorldWithTheFirstTextKind) {
    const fs::path kept = fs::current_path();
    fs::current_path(CORVANEL_BIN_DIR);
    // The world's loaders unpack their files through the per-user folder's work file.
    testsupport::TempDir user;
    fs::create_directories(user.path() / "saves");
    LIB::setUserFolder(user.prefix());
    const int home = gGame.homeRegion;
    gGame.homeRegion = 1;   // the world is built for the home region its caller chose
    gameSettings.textKind = 3;
    // A textKind of 3 and a transferClaims of 4 differ from the expected 1 and 0, so the checks
    // pass only if the rebuild sets both.
    gGame.transferClaims = 4;
    GameFacade::rebuildBareWorld();
    EXPECT_EQ(gameSettings.textKind, 1);
    EXPECT_EQ(gGame.transferClaims, 0);
    EXPECT_GT(gWorld.regionCount(), 0);
    EXPECT_FALSE(gWorld.horseSlots.empty());
    // This test has no fixture to clean up after it, so the globals it filled are emptied here
    // while the temporary user folder still exists.
    GameFacade::endWorld();
    gWorld.releaseRecords();
    gGame.bookmaker.reset();
    LIB::setUserFolder("");
    gGame.homeRegion = home;
    fs::current_path(kept);
}

}  // namespace
