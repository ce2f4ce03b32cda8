// gc::race: capacity and runner places, the shown numbers, runner copies, race copies and the
// saved record against hand-built bytes.
#include <gtest/gtest.h>

#include "model/horse/creator_tag.h"
#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::Bytes;
using racetest::RaceWorld;

// The shown number rises by one more at each skipped value: draws 11 to 20 gain 1, 21 to 30 gain 2
// and 31 to 40 gain 3, so draw 21 is shown as 23.
TEST(RaceNumbers, DisplayNumberSkipsElevenTwentyTwoAndThirtyThree) {
    const std::pair<int, int> cases[] = {{1, 1}, {10, 10}, {11, 12}, {20, 21}, {21, 23},
                                         {30, 32}, {31, 34}, {40, 43}};
    for (auto [draw, shown] : cases) EXPECT_EQ(gc::race::displayNumber(draw), shown) << draw;
}

TEST(RaceNumbers, FieldLimitStartsAtGradeFive) {
    gc::race r(0);
    // From grade 5 the expected limit is the grade less 4, so 12 gives 8. Grade 4 sits on the edge
    // and still gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {12, 8}};
    for (auto [grade, limit] : cases) {
        r.gradeByte = static_cast<int8_t>(grade);
        EXPECT_EQ(r.raceFieldLimit(), limit) << grade;
    }
}

TEST(RaceCapacity, ConstructionResizeAndRunnerCount) {
    gc::race r(6);
    EXPECT_EQ(r.maxField, 6);
    EXPECT_EQ(r.runners, 6);
    // Runners are numbered from 1 and entry 0 is a filler, so a capacity of 6 needs 7 entries.
    // Construction also starts with a full field, unlike a resize to another capacity.
    EXPECT_EQ(r.draw.size(), 7u);
    EXPECT_EQ(r.jockeys.size(), 7u);

    r.draw[3] = 9;
    r.resize(6);   // same capacity: the field stays
    EXPECT_EQ(r.runners, 6);
    EXPECT_EQ(r.draw[3], 9);

    r.resize(4);   // another capacity: fresh arrays, empty field
    EXPECT_EQ(r.runners, 0);
    EXPECT_EQ(r.draw.size(), 5u);
    EXPECT_EQ(r.draw[3], 0);

    // A count above the capacity is refused and the old count stays, which keeps runner numbers
    // inside the arrays.
    EXPECT_FALSE(r.setRunnerCount(5));
    EXPECT_EQ(r.runners, 0);
    EXPECT_TRUE(r.setRunnerCount(4));
    EXPECT_EQ(r.runners, 4);

    // Capacity 0 means no arrays at all, not arrays holding just the filler entry.
    gc::race none(0);
    EXPECT_TRUE(none.draw.empty());
    EXPECT_TRUE(none.runnerCopies.empty());
}

TEST(RaceCapacity, AddRunnerSlotGrowsUntilFull) {
    gc::race r(2);
    ASSERT_TRUE(r.setRunnerCount(1));
    EXPECT_TRUE(r.addRunnerSlot());
    EXPECT_EQ(r.runners, 2);
    EXPECT_FALSE(r.addRunnerSlot());   // full
    EXPECT_EQ(r.runners, 2);

    // A race without arrays takes the rules' entry limit: 30 for an ordinary race, 40 for a
    // feature handicap.
    gc::race empty(0);
    empty.raceType = 10;
    EXPECT_TRUE(empty.addRunnerSlot());
    EXPECT_EQ(empty.maxField, 30);
    EXPECT_EQ(empty.runners, 1);
    EXPECT_EQ(empty.weight.size(), 31u);

    gc::race handicap(0);
    // The race type is the same as in the case above; the non-zero featureRef is what lifts the
    // limit from 30 to 40.
    handicap.raceType = 10;
    handicap.featureRef = 7;
    EXPECT_TRUE(handicap.addRunnerSlot());
    EXPECT_EQ(handicap.maxField, 40);
}

// The fixture adds nothing to RaceWorld. Its tests rely on ids following the order in which horses
// and jockeys are added, starting from 1.
class RaceRecord : public RaceWorld {};

TEST_F(RaceRecord, RunnerQueriesFollowTheSlots) {
    addHorse("First Light");
    addHorse("Second Wind");
    // Runner numbers and horse ids are crossed on purpose: runner 1 is horse 2 and runner 2 is
    // horse 1, so mixing up the two numberings makes the checks fail.
    auto r = raceOf({2, 1});
    EXPECT_EQ(r->runnerId(1), 2);
    EXPECT_EQ(r->runnerHorse(2), slot(1)->horse());
    slot(1)->state = gc::kSlotArchived;   // a summary state holds no horse
    EXPECT_EQ(r->runnerHorse(2), nullptr);
    // Runner 0 and runners past the field give null or id 0, so callers can ask without checking
    // the range first.
    EXPECT_EQ(r->runnerHorse(0), nullptr);
    EXPECT_EQ(r->runnerHorse(9), nullptr);
    EXPECT_EQ(r->runnerId(9), 0);
}

TEST_F(RaceRecord, CapacityZeroWritesOnlyItsHeader) {
    gc::race r(0);
    r.raceType = 27;
    r.featureRef = 5;
    r.distance = 35.5f;
    gc::binaryWriter w;
    r.write(w, false, false);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(gc::race::kHeaderBytes));

    // The reader starts with capacity 3, so the read has to drop arrays that are already there as
    // well as fill in the header.
    gc::race back(3);
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in, false));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.maxField, 0);
    EXPECT_EQ(back.runners, 0);
    EXPECT_TRUE(back.draw.empty());
    EXPECT_EQ(back.raceType, 27);
    EXPECT_EQ(back.featureRef, 5);
    EXPECT_FLOAT_EQ(back.distance, 35.5f);
}

// The record of a two-runner race of capacity 2, written field by field by hand.
Bytes twoRunnerRecord(int32_t horse1, int32_t horse2, int32_t jockey1) {
    // The header takes 144 bytes and the whole record 249. Pointers are saved as words of 1 or 0
    // for set or unset; the horse and jockey ids at the end are what a reader uses to find the
    // objects again. Zero runs after single bytes pad them to a 4-byte boundary.
    Bytes b;
    b.i32(8).i32(24).i32(3);                      // plannedField, raceType, featureRef
    for (int i = 0; i < 7; ++i) b.u32(1);          // array slots
    b.u32(0xA5A5);                                 // statusWord
    b.u32(1).u8(1).zeros(3);                       // favourite slot, marketFlag
    b.u32(1).u32(1);                               // slots, jockeys
    b.u8(6).u8(0xFE).zeros(2);                     // gradeByte, planByte (-2)
    b.u32(1).u32(1).u32(1);                        // marketMove, bookAdjust, confidence
    b.u8(8).zeros(3);                              // ageCode
    b.u32(1).u32(1);                               // colour codes
    b.u8(1).u8(1).u8(0).u8(0).u8(0).zeros(3);      // sexAllowed
    b.i32(1010).i32(3).i32(100).i32(6).i32(4).i32(2).i32(25000);
    // After the distance and layoutType come the capacity at byte 132 and the runner count at byte
    // 136, then the word for the runner copies array.
    b.f32(8.5f).i32(1).i32(2).u8(2).zeros(3).u32(1);
    // arrays of three entries
    const uint8_t arrays[11][3] = {{0, 2, 1},     {0, 130, 126}, {0, 0, 3},   {0, 9, 0},
                                   {0, 12, 20},   {0, 10, 22},   {0, 11, 21}, {0, 1, 0},
                                   {0, 32, 4},    {0, 0, 5},     {0, 5, 3}};
    // Arrays are saved whole, filler entry included, so each byte array takes capacity + 1 = 3
    // bytes.
    for (const auto& a : arrays) b.u8(a[0]).u8(a[1]).u8(a[2]);
    b.u32(0).u32(1).u32(1);                        // slots
    // Runner 2 has a word of 1 here although its jockey id below is 0: a runner without a jockey
    // holds the null jockey object, not a null pointer.
    b.u32(0).u32(1).u32(1);                        // jockeys
    b.i16(0).i16(101).i16(-3);                     // colourCode
    b.i16(0).i16(7).i16(8);                        // colourCode2
    b.u32(0).u32(0).u32(0);                        // runner copies
    b.i32(0).i32(horse1).i32(horse2);              // horse ids
    b.i32(0).i32(jockey1).i32(0);                  // jockey ids
    return b;
}

TEST_F(RaceRecord, SavedRecordMatchesHandBuiltBytesBothWays) {
    addHorse("Alpha");
    addHorse("Bravo");
    gc::jockey* j = addJockey("Dee Kerr");
    auto r = raceOf({2, 1});
    r->plannedField = 8;
    r->featureRef = 3;
    r->statusWord = 0xA5A5;
    r->marketFlag = 1;
    r->gradeByte = 6;
    r->planByte = -2;
    r->ageCode = 8;
    r->sexAllowed = {1, 1, 0, 0, 0};
    r->conditionsNumber = 1010;
    r->drawBiasDistance = 6;
    r->drawBiasStrength = 4;
    r->drawBiasSide = 2;
    r->prizeFund = 25000;
    r->distance = 8.5f;
    r->layoutType = 1;
    // These rows repeat the table in twoRunnerRecord and must change together with it. Values not
    // set in this test, such as raceType 24, come with the race that raceOf builds.
    const uint8_t arrays[11][3] = {{0, 2, 1},   {0, 130, 126}, {0, 0, 3},   {0, 9, 0},
                                   {0, 12, 20}, {0, 10, 22},   {0, 11, 21}, {0, 1, 0},
                                   {0, 32, 4},  {0, 0, 5},     {0, 5, 3}};
    // The order of these pointers is the order of the arrays in the saved record; row f goes to
    // field f, so swapping two entries breaks the byte comparison.
    std::vector<uint8_t>* fields[11] = {&r->draw,         &r->weight,       &r->allowance,     &r->tactics,
                                        &r->openingPrice, &r->currentPrice, &r->previousPrice, &r->favourite,
                                        &r->marketMove,   &r->bookAdjust,   &r->confidence};
    for (int f = 0; f < 11; ++f)
        for (int i = 0; i < 3; ++i) (*fields[f])[static_cast<std::size_t>(i)] = arrays[f][i];
    r->jockeys[1] = j;
    r->colourCode = {0, 101, -3};
    r->colourCode2 = {0, 7, 8};

    const std::string expected = twoRunnerRecord(2, 1, 1).b;
    gc::binaryWriter w;
    r->write(w, false, false);
    EXPECT_EQ(w.buffer(), expected);

    gc::race back(0);
    gc::binaryReader in(expected);
    ASSERT_TRUE(back.read(in, false));
    EXPECT_TRUE(in.atEnd());
    // Writing the read race again covers the header fields and arrays that have no check of their
    // own below.
    gc::binaryWriter again;
    back.write(again, false, false);
    EXPECT_EQ(again.buffer(), expected);
    EXPECT_EQ(back.slots[1], slot(2));
    EXPECT_EQ(back.slots[2], slot(1));
    EXPECT_EQ(back.jockeys[1], j);
    EXPECT_EQ(back.jockeys[2], gWorld.nullJockey());
    EXPECT_EQ(back.planByte, -2);
    EXPECT_EQ(back.colourCode[2], -3);
}

TEST_F(RaceRecord, AnonymousIdsReadBackOnTheFirstSlot) {
    addHorse("Alpha");
    addHorse("Bravo");
    addHorse("Charlie");
    // Horse 1 is left out of the race, so finding slot 1 for both runners after the read can come
    // only from the anonymous ids. The second argument of write selects that form; read needs no
    // matching flag for it.
    auto r = raceOf({3, 2});
    gc::binaryWriter w;
    r->write(w, true, false);
    gc::race back(0);
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in, false));
    EXPECT_EQ(back.runnerSlot(1), slot(1));
    EXPECT_EQ(back.runnerSlot(2), slot(1));
}

TEST_F(RaceRecord, UnknownHorseIdsReadAsNoSlot) {
    addHorse("Alpha");
    // Id 0 stands for no horse and 999 lies beyond the single horse added. Both slot words in the
    // record are 1, yet the slots come back null, so the ids decide. An unknown id does not make
    // the read fail.
    const std::string bytes = twoRunnerRecord(0, 999, 0).b;
    gc::race back(0);
    gc::binaryReader in(bytes);
    ASSERT_TRUE(back.read(in, false));
    EXPECT_EQ(back.runnerSlot(1), nullptr);
    EXPECT_EQ(back.runnerSlot(2), nullptr);
}

TEST_F(RaceRecord, TruncatedOrBadRecordFailsAndChangesNothing) {
    addHorse("Alpha");
    addHorse("Bravo");
    const std::string full = twoRunnerRecord(2, 1, 0).b;
    auto target = raceOf({1});
    target->raceType = 11;
    // The cuts fall before the first byte, inside the header, right after its 144 bytes, inside
    // the jockey words, and one byte short of the last jockey id. The target has another race
    // type, runner count and first horse than the record, so any early assignment would be
    // noticed.
    for (std::size_t cut : {std::size_t{0}, std::size_t{100}, std::size_t{144}, std::size_t{200}, full.size() - 1}) {
        gc::binaryReader in(full.substr(0, cut));
        EXPECT_FALSE(target->read(in, false)) << cut;
        EXPECT_EQ(target->raceType, 11) << cut;
        EXPECT_EQ(target->runners, 1) << cut;
        EXPECT_EQ(target->runnerSlot(1), slot(1)) << cut;
    }
    // More runners than places.
    std::string bad = full;
    // Byte 136 is the runner count. With a capacity of 2, a count of 3 would point past the
    // arrays, so the record is refused even though its length is right.
    bad[136] = 3;
    gc::binaryReader in(bad);
    EXPECT_FALSE(target->read(in, false));
    EXPECT_EQ(target->raceType, 11);
}

TEST_F(RaceRecord, RunnerCopiesAreDeepAndTravelWithTheRecord) {
    gc::horse* source = addHorse("Copper Kettle", gc::kSexFilly);
    gc::trainer* t = addTrainer("Moira Lane");
    source->setTrainer(t);
    source->creatorTag = std::make_unique<gc::creatorTag>("Player One", "id-123");

    gc::race r(2);
    std::array<uint8_t, gc::runnerCopy::kEntryBytes> entry{};
    for (std::size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<uint8_t>(i + 1);
    r.setRunnerCopy(1, *source, entry);
    // Both copies come from the same horse; renaming the second tells them apart and shows that
    // they share no state with each other.
    r.setRunnerCopy(2, *source, entry);
    r.copyOf(2)->horseCopy->setName("Second Copy", false);
    ASSERT_NE(r.copyOf(1), nullptr);
    gc::horse& copy = *r.copyOf(1)->horseCopy;
    EXPECT_NE(&copy, source);
    EXPECT_EQ(copy.name, "Copper Kettle");
    ASSERT_NE(copy.creatorTag, nullptr);
    // The tag is owned through a unique_ptr, so a deep copy needs a tag object of its own with
    // equal text.
    EXPECT_NE(copy.creatorTag.get(), source->creatorTag.get());
    EXPECT_STREQ(copy.creatorTag->idText(), "id-123");
    source->setName("Renamed", false);
    EXPECT_EQ(copy.name, "Copper Kettle");

    r.swapRunnerCopies(1, 2);
    EXPECT_EQ(r.copyOf(1)->horseCopy->name, "Second Copy");

    gc::binaryWriter w;
    // The third argument of write adds the runner copies to the record. The reader must be given
    // true as well, since it has to know whether to expect them.
    r.write(w, false, true);
    gc::race back(0);
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in, true));
    EXPECT_TRUE(in.atEnd());
    ASSERT_NE(back.copyOf(2), nullptr);
    EXPECT_EQ(back.copyOf(1)->horseCopy->name, "Second Copy");
    EXPECT_EQ(back.copyOf(2)->horseCopy->name, "Copper Kettle");
    EXPECT_EQ(back.copyOf(2)->entry, entry);
    // The source horse had a trainer, but a copy read from a record comes back without one.
    EXPECT_EQ(back.copyOf(2)->horseCopy->trainer(), nullptr);
    // Setting runner copies does not fill the slots, so a race can carry a copied horse for a
    // runner with no slot.
    EXPECT_EQ(back.runnerSlot(1), nullptr);
    EXPECT_EQ(back.jockeys[1], gWorld.nullJockey());

    r.deleteRunnerCopy(1);
    EXPECT_EQ(r.copyOf(1), nullptr);
}

TEST_F(RaceRecord, CopyFromMakesIndependentArraysAndCopies) {
    gc::horse* h = addHorse("Delta");
    auto source = raceOf({1});
    source->featureRef = 4;
    std::array<uint8_t, gc::runnerCopy::kEntryBytes> entry{};
    source->setRunnerCopy(1, *h, entry);

    gc::race copy(0);
    copy.copyHeaderFrom(*source);
    // With the last argument false the runner copies are duplicated too; the race below passes
    // true and gets none.
    copy.copyFrom(*source, true, false);
    EXPECT_EQ(copy.maxField, 1);
    EXPECT_EQ(copy.featureRef, 4);
    EXPECT_EQ(copy.weight[1], source->weight[1]);
    // Changing the copy's weight must leave the source as it was, which fails if the two races
    // share an array.
    copy.weight[1] = 99;
    EXPECT_NE(source->weight[1], 99);
    ASSERT_NE(copy.copyOf(1), nullptr);
    EXPECT_NE(copy.copyOf(1)->horseCopy.get(), source->copyOf(1)->horseCopy.get());

    gc::race skipped(0);
    skipped.copyHeaderFrom(*source);
    skipped.copyFrom(*source, true, true);
    EXPECT_EQ(skipped.copyOf(1), nullptr);
    // Skipping the runner copies leaves the slots in place. They are shared pointers into the
    // world, so both races refer to the same slot and not to a duplicate.
    EXPECT_EQ(skipped.runnerSlot(1), slot(1));
}

}  // namespace
