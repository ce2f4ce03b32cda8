// Horse slots and summaries: state refresh, archiving, reads through the slot, the world's
// lookups by id, and the saved forms of summaries and slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/horse/horse_summary.h"
#include "model/horse/legend_data.h"
#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::horse;
using gc::horseSlot;
using gc::horseSummary;
using horsetest::HorseWorld;

// Builds a little-endian 32-bit value from the highest byte down: bytes 57, 48, 0, 0 give 48 x 256
// + 57 = 12345. The cast to uint8_t stops a byte of 128 or more from being sign-extended over the
// bits above it. The caller must leave four bytes from the offset on, as the index is not checked.
int32_t wordAt(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return static_cast<int32_t>(v);
}

class HorseSlotTest : public HorseWorld {
protected:
    // Slot ids start at 1, so id 1 is element 0. An id of 0 would wrap round to a huge index and
    // must not be passed.
    horseSlot* slot(int id) { return gWorld.horseSlots[static_cast<std::size_t>(id) - 1]; }

    // Works for summaries and slots alike, since it only needs a write method. The round-trip
    // tests compare these bytes instead of comparing field by field.
    template <typename T>
    static std::string bytesOfRecord(const T& record) {
        gc::binaryWriter w;
        record.write(w);
        return w.buffer();
    }
};

TEST_F(HorseSlotTest, RefreshStateFollowsTheAge) {
    struct Case {
        int state, age, after;
    };
    // An age below 2 gives state 1 whatever the state was (3 at age 1, 4 at age 0), state 1 moves
    // up to 2 at age 2, and state 2 stays as it is at age 5.
    const Case cases[] = {{1, 2, 2}, {1, 1, 1}, {3, 1, 1}, {2, 5, 2}, {4, 0, 1}};
    for (const Case& c : cases) {
        gc::horse* h = addHorse(3, c.state);
        h->setAge(c.age);
        horseSlot* s = slot(h->id);
        EXPECT_EQ(s->refreshState(), c.age);
        EXPECT_EQ(s->state, c.after) << c.state << " at " << c.age;
    }
    const int id = addHorse(3)->id;
    slot(id)->archive(gc::kSlotRetired, true);
    // With the horse archived there is no live age to return, so the call answers with the slot's
    // state and leaves that state alone.
    EXPECT_EQ(slot(id)->refreshState(), gc::kSlotRetired);
    EXPECT_EQ(slot(id)->state, gc::kSlotRetired);
}

TEST_F(HorseSlotTest, ArchivedHorseLeavesASummaryOfItsRecord) {
    gc::horse* h = addHorse(5, gc::kSlotRacing, "Old Timer");
    h->career.prizeMoney[1] = 12345;
    h->career.wins[1] = 3;
    h->career.runs[1] = 11;
    h->career.rating[2] = 120;
    std::strcpy(h->career.jumpsForm, "1F2");
    h->connections.damId = 1;
    h->connections.sireId = 2;
    h->connections.marked = 1;
    // The summary keeps means in quarter furlongs: 8.6 x 4 = 34.4 is stored as 34 and reads back
    // as 8.5, while 20 x 4 = 80 is exact.
    h->career.meanWinDistance[0] = 8.6f;
    h->career.meanWinDistance[1] = 20.0f;
    h->legendData = std::make_unique<gc::legendData>();
    h->legendData->startAge = 6;
    // The id and sex are copied before archiving, because the slot gives up its horse there; the
    // checks below compare them with what the slot still reports.
    const int id = h->id;
    const int sex = h->tail.sex;

    horseSlot* s = slot(id);
    std::unique_ptr<horse> kept;
    // The third argument takes over ownership of the horse, so it outlives the archiving while the
    // slot itself is left with only a summary.
    ASSERT_TRUE(s->archive(gc::kSlotRetired, false, &kept));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "Old Timer");
    EXPECT_EQ(s->state, gc::kSlotRetired);
    EXPECT_EQ(s->horse(), nullptr);
    const horseSummary* sum = s->summary();
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->prizeMoney[1], 12345);
    EXPECT_EQ(sum->wins[1], 3);
    EXPECT_EQ(sum->runs[1], 11);
    EXPECT_EQ(s->rating(2), 120);
    EXPECT_STREQ(sum->formFigures(true), "1F2");
    EXPECT_EQ(s->sex(), sex);
    EXPECT_EQ(s->marked(), 1);
    EXPECT_EQ(s->name(), std::string("Old Timer"));
    EXPECT_EQ(s->id(), id);
    EXPECT_EQ(sum->number, 0);
    EXPECT_EQ(sum->meanWinDistanceQ[0], 34);
    EXPECT_EQ(sum->meanWinDistanceQ[1], 80);
    EXPECT_FLOAT_EQ(s->meanWinDistance(0), 8.5f);
    ASSERT_NE(sum->legendData, nullptr);
    EXPECT_EQ(sum->legendData->startAge, 6);

    // A slot that already holds a summary refuses a second archiving: its state stays retired, and
    // the lookup by id below still finds the same summary object.
    EXPECT_FALSE(s->archive(gc::kSlotEnded, true));
    EXPECT_EQ(s->state, gc::kSlotRetired);
    EXPECT_EQ(gWorld.horse(id), nullptr);
    EXPECT_EQ(gWorld.summaryById(id), sum);
    EXPECT_STREQ(gWorld.horseName(id), "Old Timer");
}

TEST_F(HorseSlotTest, AFlatMeanIsDerivedFromTheJumpsMeanWhenMissing) {
    // The derived mean is checked against a range, not one value, so the same set-up is repeated
    // 200 times to try both ends of it.
    for (int i = 0; i < 200; ++i) {
        horse h(7, 0, 1, 0);
        h.career.meanWinDistance[1] = 20.0f;
        horseSummary s;
        s.fromHorse(h, 40);
        EXPECT_EQ(s.id, 40);
        EXPECT_GE(s.meanWinDistanceQ[0], 24);   // 0.3 x 20 furlongs
        EXPECT_LE(s.meanWinDistanceQ[0], 64);   // 0.8 x 20 furlongs
        // Even the top factor gives only 0.8 x 2 = 1.6 furlongs here, so the minimum of 4
        // furlongs, 16 quarters, decides. The summary is reused, so its earlier figure must be
        // overwritten too.
        h.career.meanWinDistance[1] = 2.0f;
        s.fromHorse(h, 0);
        EXPECT_EQ(s.meanWinDistanceQ[0], 16);   // never below 4 furlongs
    }
}

TEST_F(HorseSlotTest, EmptySlotsAnswerTheirDefaults) {
    horseSlot s;
    EXPECT_EQ(s.age(), 2);
    // An empty slot gives a null name, unlike the world's horseName, which gives an empty string
    // for id 0; callers of the slot must test for null.
    EXPECT_EQ(s.name(), nullptr);
    EXPECT_EQ(s.trainer(), nullptr);
    EXPECT_EQ(s.wins(0), 0);
    EXPECT_EQ(s.prizeTotal(), 0);
    EXPECT_EQ(s.damId(), 0);
    EXPECT_EQ(s.dam(), nullptr);
    EXPECT_FALSE(s.isFemale());
    EXPECT_FALSE(s.release());
    EXPECT_FALSE(s.archive(gc::kSlotRetired, true));
    EXPECT_EQ(s.countFoal(), 0);
}

TEST_F(HorseSlotTest, MeanWinDistanceFallsBackToTheParents) {
    gc::horse* dam = addHorse(2);
    gc::horse* sire = addHorse(4);
    gc::horse* foal = addHorse(6);
    foal->connections.damId = dam->id;
    foal->connections.sireId = sire->id;
    struct Case {
        float own, damValue, sireValue, want;
    };
    // The foal's own mean comes first (9 stands against 6 and 8). When only one parent has a mean
    // it is taken whole, 6 or 8, and with none at all the answer is 0.
    const Case cases[] = {{9, 6, 8, 9}, {0, 6, 8, 11}, {0, 6, 0, 6}, {0, 0, 8, 8}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        foal->career.meanWinDistance[0] = c.own;
        dam->career.meanWinDistance[0] = c.damValue;
        sire->career.meanWinDistance[0] = c.sireValue;
        EXPECT_FLOAT_EQ(slot(foal->id)->meanWinDistanceOrParents(0), c.want);
    }
    EXPECT_EQ(slot(foal->id)->dam(), slot(dam->id));
    EXPECT_EQ(slot(foal->id)->sire(), slot(sire->id));
}

TEST_F(HorseSlotTest, WorldLooksHorsesUpOnlyInLiveSlots) {
    gc::horse* h = addHorse(2, gc::kSlotBreeding, "Live");
    EXPECT_EQ(gWorld.horse(h->id), h);
    EXPECT_EQ(gWorld.horse(0), nullptr);
    // Only one slot was added, so the next id lies just past the end of the list and must give
    // null.
    EXPECT_EQ(gWorld.horse(h->id + 1), nullptr);
    EXPECT_STREQ(gWorld.horseName(0), "");
    EXPECT_STREQ(gWorld.horseName(h->id), "Live");
    EXPECT_EQ(gWorld.summaryById(h->id), nullptr);
}

TEST_F(HorseSlotTest, SummaryRecordMatchesItsLayoutAndRoundTrips) {
    horseSummary s;
    s.setName("Sum", false);
    s.sex = 5;
    s.trainer = addTrainer(1);
    s.rating[0] = 77;
    s.prizeMoney[1] = 500;
    s.runs[0] = 9;
    std::strcpy(s.flatForm, "0-12");
    s.characterCode = 3;
    s.prefDist[2] = 88;
    s.prefGoing = 4;
    s.tier = 2;
    s.damId = 11;
    s.sireId = 12;
    s.meanWinDistanceQ[1] = 60;
    s.foalCount = 4;
    s.marked = 1;
    const std::string b = bytesOfRecord(s);
    gc::binaryWriter lf;
    // The base-class part is written first in the record. Writing it alone gives its length, so
    // the offsets below count from its end and do not depend on how long that part is.
    s.lifeForm::write(lf);
    const std::size_t L = lf.size();
    EXPECT_EQ(b[L], 5);                           // sex, then padding
    EXPECT_EQ(wordAt(b, L + 16), 77);             // ratings after the two references and reserved
    EXPECT_EQ(wordAt(b, L + 28 + 4), 500);        // jumps prize money
    EXPECT_EQ(wordAt(b, L + 44), 9);              // flat runs
    // The explicit length of 5 keeps the closing zero in the expected string, so the terminator is
    // checked along with the four characters.
    EXPECT_EQ(b.substr(L + 52, 5), std::string("0-12\0", 5));
    EXPECT_EQ(b[L + 70], 3);                      // characterCode
    EXPECT_EQ(static_cast<uint8_t>(b[L + 73]), 88);
    EXPECT_EQ(b[L + 74], 4);
    EXPECT_EQ(b[L + 75], 2);
    EXPECT_EQ(wordAt(b, L + 76), 11);
    EXPECT_EQ(wordAt(b, L + 80), 12);
    EXPECT_EQ(b[L + 85], 60);
    EXPECT_EQ(wordAt(b, L + 88), 4);
    EXPECT_EQ(b[L + 92], 1);
    // The trainer pointer is saved as an id, 100001 for the first trainer in region 1's list, and
    // reading the record turns it back into the same pointer.
    EXPECT_EQ(wordAt(b, L + 96), 100001);         // trainer id
    EXPECT_EQ(wordAt(b, L + 100), 0);             // no owner
    EXPECT_EQ(b[L + 104], 0);                     // no legend data
    EXPECT_EQ(b.size(), L + 105);

    horseSummary back;
    gc::binaryReader r(b);
    ASSERT_TRUE(back.read(r));
    EXPECT_EQ(back.trainer, s.trainer);
    EXPECT_EQ(bytesOfRecord(back), b);

    s.legendData = std::make_unique<gc::legendData>();
    const std::string withLegend = bytesOfRecord(s);
    gc::binaryReader r2(withLegend);
    ASSERT_TRUE(back.read(r2));
    ASSERT_NE(back.legendData, nullptr);
    EXPECT_EQ(bytesOfRecord(back), withLegend);
    // Each cut leaves out at least the last byte, so the read must fail, and it must not leave
    // legend data behind in the target.
    for (std::size_t cut = 0; cut < withLegend.size(); cut += 5) {
        gc::binaryReader shortRecord(withLegend.substr(0, cut));
        horseSummary target;
        EXPECT_FALSE(target.read(shortRecord));
        EXPECT_EQ(target.legendData, nullptr);
    }
}

TEST_F(HorseSlotTest, SlotsRoundTripInBothSavedForms) {
    gc::horse* live = addHorse(2, gc::kSlotRacing, "Runner");
    gc::horse* retired = addHorse(3, gc::kSlotRacing, "Gone");
    slot(retired->id)->archive(gc::kSlotRetired, true);
    horseSlot empty;

    // Covers a live horse, an archived one and an empty slot. Slot 2 is named by number because
    // the retired pointer is not to be used once its horse has been archived.
    for (horseSlot* s : {slot(live->id), slot(2), &empty}) {
        const std::string b = bytesOfRecord(*s);
        horseSlot back;
        gc::binaryReader r(b);
        ASSERT_TRUE(back.read(r)) << r.error();
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(back.state, s->state);
        EXPECT_EQ(bytesOfRecord(back), b);
    }

    // The saved game's two passes: states and summaries, then the horse records.
    gc::binaryWriter first, second;
    // Both passes go through the slots in the same order, and the reads below must keep to it.
    // Each slot gets its state and summary back before its horse record is read.
    for (int id = 1; id <= 2; ++id) slot(id)->writeSummaryOnly(first);
    for (int id = 1; id <= 2; ++id) slot(id)->writeHorse(second);
    EXPECT_EQ(first.buffer()[0], gc::kSlotRacing);
    horseSlot a, b;
    gc::binaryReader r1(first.buffer()), r2(second.buffer());
    ASSERT_TRUE(a.readSummaryOnly(r1));
    ASSERT_TRUE(b.readSummaryOnly(r1));
    ASSERT_TRUE(a.readHorse(r2));
    ASSERT_TRUE(b.readHorse(r2));
    EXPECT_TRUE(r1.atEnd());
    EXPECT_TRUE(r2.atEnd());
    ASSERT_NE(a.horse(), nullptr);
    EXPECT_EQ(a.horse()->name, "Runner");
    ASSERT_NE(b.summary(), nullptr);
    EXPECT_STREQ(b.name(), "Gone");
}

TEST_F(HorseSlotTest, BadSlotRecordsFailAndLeaveTheSlotAlone) {
    gc::horse* live = addHorse(2, gc::kSlotRacing, "Runner");
    const std::string b = bytesOfRecord(*slot(live->id));
    // One target serves for the whole loop, so a failed read that changed its state or left an
    // object in it would show.
    horseSlot target;
    for (std::size_t cut = 0; cut < b.size(); cut += 7) {
        gc::binaryReader r(b.substr(0, cut));
        EXPECT_FALSE(target.read(r));
        EXPECT_EQ(target.state, gc::kSlotEmpty);
        EXPECT_EQ(target.object(), nullptr);
    }
    std::string badState = b;
    // The first byte of a slot record is its state; the rest of the record is intact, so the error
    // can only come from that byte.
    badState[0] = 9;
    gc::binaryReader r(badState);
    EXPECT_FALSE(target.read(r));
    EXPECT_STREQ(r.error(), "bad slot state");
}

}  // namespace
