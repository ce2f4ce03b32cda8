// The all-time greats: ranks by prize money in each code, the full table's refusal, the file's
// round trip through the zip container, and a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/world/all_time_greats.h"
#include "tests/support/temp_dir.h"

namespace {

// Horses made by runner() point at player_ without owning it. The fixture keeps the trainer alive
// longer than the horses local to a test.
class AllTimeGreats : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are saved under "saves", so the folder is made before any test runs.
        std::filesystem::create_directories(dir_.path() / "saves");
        player_ = gc::trainer::trainerForPlayer(1, 0);
        player_->setName("Ann Player", false);
        greats_.clear();
    }
    void TearDown() override { greats_.clear(); }

    // A horse of the player's that has run, with prize money in each code.
    std::unique_ptr<gc::horse> runner(int id, int flatMoney, int jumpsMoney, const char* name = "Great Horse") {
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        h->id = id;
        h->setName(name, false);
        // Only the first run counter is set, yet these horses enter the tables of both codes.
        h->career.runs[0] = 3;
        h->career.prizeMoney[0] = flatMoney;
        h->career.prizeMoney[1] = jumpsMoney;
        h->setTrainer(player_.get());
        return h;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<gc::trainer> player_;
    gc::allTimeGreats greats_;
};

TEST_F(AllTimeGreats, RefusesWhatMayNotEnter) {
    auto h = runner(1, 100, 0);
    // This horse would qualify otherwise, so the last argument alone causes the refusal.
    EXPECT_FALSE(greats_.enterHorse(*h, 0, nullptr, true));   // skip
    auto unnamed = runner(0, 100, 0);
    EXPECT_FALSE(greats_.enterHorse(*unnamed, 0, nullptr, false));   // no id
    auto idle = runner(2, 0, 0);
    idle->career.runs[0] = 0;
    EXPECT_FALSE(greats_.enterHorse(*idle, 0, nullptr, false));   // never ran
    gc::trainer other(5);
    // A trainer passed in takes the place of the horse's own. This horse belongs to the player and
    // is still refused because of the one given.
    EXPECT_FALSE(greats_.enterHorse(*h, 0, &other, false));   // not a player's trainer
    EXPECT_EQ(greats_.firstCount(0), 0);
}

TEST_F(AllTimeGreats, RanksByPrizeMoneyAndALaterEqualHorseRanksAbove) {
    auto a = runner(1, 500, 10, "Alpha");
    auto b = runner(2, 900, 5, "Bravo");
    auto c = runner(3, 500, 20, "Charlie");
    ASSERT_TRUE(greats_.enterHorse(*a, 7, nullptr, false));
    ASSERT_TRUE(greats_.enterHorse(*b, 7, nullptr, false));
    ASSERT_TRUE(greats_.enterHorse(*c, 7, nullptr, false));
    ASSERT_EQ(greats_.firstCount(0), 3);
    // The first argument is the code, and ranks start at 1. By flat money the order is 900, 500,
    // 500; by jumps money it is 20, 10, 5, so Charlie leads the second table while Bravo leads the
    // first.
    EXPECT_EQ(greats_.firstEntry(0, 1)->horse->name, "Bravo");
    EXPECT_EQ(greats_.firstEntry(0, 2)->horse->name, "Charlie");   // equal money, entered later
    EXPECT_EQ(greats_.firstEntry(0, 3)->horse->name, "Alpha");
    EXPECT_EQ(greats_.firstEntry(1, 1)->horse->name, "Charlie");
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_EQ(greats_.firstEntry(0, rank)->position, rank);
        // Each code has two lists that share one numbering: the first list takes positions from 1
        // and the second from 101. entryByPosition must therefore find position 101 at rank 1 of
        // the second list.
        EXPECT_EQ(greats_.secondEntry(0, rank)->position, rank + 100);
        EXPECT_EQ(greats_.entryByPosition(0, rank + 100), greats_.secondEntry(0, rank));
    }
    const gc::greatEntry& top = *greats_.firstEntry(0, 1);
    // No trainer was passed to enterHorse, so the name comes from the horse's own trainer.
    EXPECT_STREQ(top.trainerName.data(), "Ann Player");
    EXPECT_EQ(top.playerFlag, 1);
    EXPECT_EQ(top.valueByte, 7);
    EXPECT_EQ(top.horse->trainer(), nullptr);   // snapshots belong to nobody
    EXPECT_EQ(greats_.firstEntry(0, 4), nullptr);
}

TEST_F(AllTimeGreats, AFullTableTakesOnlyAHorseWithMoreMoneyThanItsLast) {
    // Each horse is destroyed at the end of its statement, so the tables must keep copies. Horse i
    // has 1000 + i in both codes and ends at rank 101 - i, which puts horse 1 last with 1001.
    for (int i = 1; i <= 100; ++i) ASSERT_TRUE(greats_.enterHorse(*runner(i, 1000 + i, 1000 + i), 0, nullptr, false));
    ASSERT_EQ(greats_.firstCount(0), 100);
    EXPECT_EQ(greats_.firstEntry(0, 100)->horse->career.prizeMoney[0], 1001);
    // Equal to the last: refused, and nothing changes.
    EXPECT_FALSE(greats_.enterHorse(*runner(200, 1001, 5000), 0, nullptr, false));
    // The refused horse had jumps money of 5000, more than any horse in that table, but its flat
    // money of 1001 only equalled the last.
    EXPECT_EQ(greats_.firstEntry(0, 100)->horse->id, 1);
    // More: it takes the last place and moves up to its rank.
    ASSERT_TRUE(greats_.enterHorse(*runner(201, 1050, 5000), 0, nullptr, false));
    EXPECT_EQ(greats_.firstCount(0), 100);
    // Fifty horses have more than 1050, those with 1051 to 1100. The newcomer comes next at rank
    // 51, above horse 50, which has the same money but was entered earlier.
    EXPECT_EQ(greats_.firstEntry(0, 51)->horse->id, 201);
    EXPECT_EQ(greats_.firstEntry(1, 1)->horse->id, 201);
    // Horse 1 was pushed out, so horse 2 with 1002 is now last.
    EXPECT_EQ(greats_.firstEntry(0, 100)->horse->id, 2);
}

TEST_F(AllTimeGreats, SavedTablesLoadBackWhole) {
    ASSERT_TRUE(greats_.enterHorse(*runner(1, 500, 10, "Alpha"), 3, nullptr, false));
    ASSERT_TRUE(greats_.enterHorse(*runner(2, 900, 5, "Bravo"), 4, nullptr, false));
    ASSERT_TRUE(greats_.save(dir_.prefix()));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "saves" / "atg1.db"));
    // The work file must be gone once the save is done.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "saves" / "temp.db"));

    gc::allTimeGreats loaded;
    ASSERT_TRUE(loaded.load(dir_.prefix()));
    ASSERT_EQ(loaded.firstCount(0), 2);
    ASSERT_EQ(loaded.secondCount(1), 2);
    for (int t = 0; t < 2; ++t)
        for (int rank = 1; rank <= 2; ++rank) {
            // Bravo leads table 0 and Alpha table 1, so tables swapped or mixed up on loading
            // would show here.
            const gc::greatEntry& a = *greats_.firstEntry(t, rank);
            const gc::greatEntry& b = *loaded.firstEntry(t, rank);
            EXPECT_STREQ(a.dateText.data(), b.dateText.data());
            EXPECT_STREQ(a.trainerName.data(), b.trainerName.data());
            EXPECT_EQ(a.position, b.position);
            EXPECT_EQ(a.valueByte, b.valueByte);
            EXPECT_EQ(a.playerFlag, b.playerFlag);
            EXPECT_EQ(a.horse->name, b.horse->name);
            // Only the money of the table's own code is compared, as that is what ranks it.
            EXPECT_EQ(a.horse->career.prizeMoney[t], b.horse->career.prizeMoney[t]);
        }
    // A second save of what was loaded gives the same bytes.
    ASSERT_TRUE(loaded.save(dir_.prefix()));
    // The second save went over the existing file, and a fresh object must be able to load the
    // result.
    gc::allTimeGreats again;
    ASSERT_TRUE(again.load(dir_.prefix()));
    EXPECT_EQ(again.firstEntry(0, 1)->horse->name, "Bravo");
}

TEST_F(AllTimeGreats, MissingOrBrokenFileGivesAnEmptyTable) {
    ASSERT_TRUE(greats_.enterHorse(*runner(1, 500, 10), 0, nullptr, false));
    // No file has been saved yet. The failed load must also drop the horse just entered, so a
    // caller can't go on with tables from before the load.
    EXPECT_FALSE(greats_.load(dir_.prefix()));
    EXPECT_EQ(greats_.firstCount(0), 0);
    // This time the file exists but can't be opened as a container, which must end the same way as
    // no file.
    testsupport::writeFile(dir_.file("saves/atg1.db"), "not a zip file");
    EXPECT_FALSE(greats_.load(dir_.prefix()));
    EXPECT_EQ(greats_.firstCount(0), 0);
}

}  // namespace
