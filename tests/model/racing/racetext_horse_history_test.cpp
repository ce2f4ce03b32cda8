// A horse's run history inside its saved record: the presence word, the history's own bytes at
// the record's end, a byte-for-byte round trip, and a damaged history that fails the read.
#include <gtest/gtest.h>

#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/racing/run_history.h"
#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::kHurdlesLayout;
using racetest::RaceWorld;

class HorseHistoryRecord : public RaceWorld {
protected:
    // A horse with a history of two runs: a flat race with a note and a hurdles race without.
    std::unique_ptr<gc::horse> horseWithHistory() {
        for (const char* n : {"Ash Grove", "Bell Tower", "Corn Dolly"}) addHorse(n);
        slot(1)->horse()->setTrainer(addTrainer("Jo Marsh"));
        flat_ = raceOf({1, 2, 3});
        hurdles_ = raceOf({2, 3}, kHurdlesLayout);
        gc::raceCard flatCard;
        gc::raceCard hurdlesCard;
        fillCard(flatCard, *flat_, {2, 1, 3}, 95000);
        fillCard(hurdlesCard, *hurdles_, {3, 2}, 240000);
        auto h = std::make_unique<gc::horse>(4321, 2, 1, 0);
        h->setName("Hill Walker", false);
        h->runHistory = std::make_shared<gc::runHistory>();
        EXPECT_TRUE(h->runHistory->addRun(nullptr, flatCard, "Spring Stakes", 7, 1, 2));
        EXPECT_TRUE(h->runHistory->addRun(nullptr, hurdlesCard, nullptr, 8, 0, 0));
        return h;
    }

    static std::string bytesOf(const gc::horse& h) {
        gc::binaryWriter w;
        h.write(w, false, 0, false);
        return w.buffer();
    }

    std::unique_ptr<gc::race> flat_;
    std::unique_ptr<gc::race> hurdles_;
};

TEST_F(HorseHistoryRecord, HistoryFollowsANonZeroPresenceWordAtTheEnd) {
    const auto h = horseWithHistory();
    const std::string record = bytesOf(*h);

    gc::binaryWriter history;
    h->runHistory->write(history, false);
    const std::string& tail = history.buffer();
    ASSERT_GT(record.size(), tail.size() + 4);
    EXPECT_EQ(record.substr(record.size() - tail.size()), tail);
    const std::string word = record.substr(record.size() - tail.size() - 4, 4);
    EXPECT_NE(word, std::string(4, '\0'));

    // Without the history the record ends in a zero word, and is otherwise the same.
    gc::horse bare(4321, 2, 1, 0);
    bare.setName("Hill Walker", false);
    const std::string bareRecord = bytesOf(bare);
    EXPECT_EQ(bareRecord.substr(bareRecord.size() - 4), std::string(4, '\0'));
    EXPECT_EQ(record.size(), bareRecord.size() + tail.size());
}

TEST_F(HorseHistoryRecord, RecordWithHistoryRoundTripsByteForByte) {
    const auto h = horseWithHistory();
    const std::string record = bytesOf(*h);

    gc::horse back(2, 0, 1, 0);
    gc::binaryReader in(record);
    ASSERT_TRUE(back.read(in, nullptr, false)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytesOf(back), record);

    ASSERT_TRUE(back.runHistory);
    const gc::runHistory& got = *back.runHistory;
    ASSERT_EQ(got.count(), 2);
    EXPECT_EQ(got.record(1)->key, 7);
    EXPECT_EQ(got.record(1)->key2, 1);
    EXPECT_EQ(got.record(1)->key3, 2);
    EXPECT_EQ(*got.record(1)->note, "Spring Stakes");
    EXPECT_FALSE(got.record(2)->note.has_value());
    EXPECT_EQ(got.countOf(gc::runHistory::kObstacleFamily), 1);
    // The runners' names come back from the stored texts, not from the race copy's slots.
    EXPECT_STREQ(got.horseNameOf(1, gc::runHistory::kAllFamilies, 2), "Bell Tower");
    EXPECT_STREQ(got.trainerNameOf(1, gc::runHistory::kAllFamilies, 1), "Jo Marsh");
    EXPECT_STREQ(got.horseNameOf(2, gc::runHistory::kAllFamilies, 1), "Bell Tower");
    EXPECT_EQ(got.record(1)->entry->officialTime, h->runHistory->record(1)->entry->officialTime);
    EXPECT_EQ(got.record(2)->entry->finishOrder, h->runHistory->record(2)->entry->finishOrder);

    // Reading a record without a history drops the one the horse had.
    gc::horse bare(4321, 2, 1, 0);
    const std::string bareRecord = bytesOf(bare);
    gc::binaryReader again(bareRecord);
    ASSERT_TRUE(back.read(again, nullptr, false));
    EXPECT_FALSE(back.runHistory);
}

TEST_F(HorseHistoryRecord, DamagedHistoryFailsAndLeavesTheHorseAlone) {
    const auto h = horseWithHistory();
    const std::string record = bytesOf(*h);
    gc::binaryWriter history;
    h->runHistory->write(history, false);
    const std::size_t historyStart = record.size() - history.size();

    gc::horse target(99, 0, 1, 0);
    target.setName("Keeper", false);
    const std::string before = bytesOf(target);
    // Cut inside the history's first record, and a history whose count runs past the end.
    std::string cut = record.substr(0, historyStart + 40);
    std::string overCount = record;
    overCount[historyStart] = 3;
    for (const std::string& bad : {cut, overCount}) {
        gc::binaryReader in(bad);
        EXPECT_FALSE(target.read(in, nullptr, false));
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_FALSE(target.runHistory);
    }
}

}  // namespace
