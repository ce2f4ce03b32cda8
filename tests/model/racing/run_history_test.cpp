// gc::runEntry and gc::runHistory: the comment builder, results taken from a race card, the
// finishing order with non-finishers, keys and families, and the saved forms.
#include <gtest/gtest.h>

#include <map>

#include "model/racing/run_history.h"
#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::Bytes;
using racetest::kCourseId;
using racetest::kFlatLayout;
using racetest::kHurdlesLayout;
using racetest::RaceWorld;

// Most tests here fill a race card from a race, pass it to addRun, and then compare the stored
// record or its saved bytes with known values. The fixture's helpers control the two inputs that
// matter: the model texts, which decide how a comment reads, and the runners, whose slot numbers
// match their runner numbers.
class RunHistory : public RaceWorld {
protected:
    // The model texts "[n]" with some replaced.
    static void setTexts(const std::map<int, std::string>& texts) {
        // A text's number is its position in the order of adding, so the list is emptied first and
        // then filled from 0 without gaps. Code 5 finds "led " only because five texts went in
        // before it.
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) {
            auto it = texts.find(n);
            // The bracketed string is a temporary that lives until this statement ends, so its
            // pointer is good for the call itself and no longer.
            addModelText(it != texts.end() ? it->second.c_str() : ("[" + std::to_string(n) + "]").c_str());
        }
    }

    // Four horses (slots 1..4) with trainers on the first two; a race of them in slot order.
    std::unique_ptr<gc::race> fourRunnerRace(int layoutType = kFlatLayout) {
        for (const char* n : {"Ash Grove", "Bell Tower", "Corn Dolly", "Dry Stone"}) addHorse(n);
        // Trainers already in the world are reused. With none, this line adds the first, the size
        // becomes 1, and the next line then adds the second, so the two lines must stay in this
        // order.
        gc::trainer* t1 = trainers_.empty() ? addTrainer("Jo Marsh") : trainers_[0].get();
        gc::trainer* t2 = trainers_.size() < 2 ? addTrainer("Ken Dale") : trainers_[1].get();
        slot(1)->horse()->setTrainer(t1);
        slot(2)->horse()->setTrainer(t2);
        return raceOf({1, 2, 3, 4}, layoutType);
    }
};

// A text with no space or full stop at the joins becomes its own sentence, ended by ". ". A
// trailing space ("led ") or a leading one (" and tired") joins it to its neighbour instead. A
// text that brings its own full stop gets no second one, and "hampered. " followed by ". stayed
// on" keeps just one. Code 0 ends the list, so {0, 12} gives an empty text.
TEST_F(RunHistory, CommentBuilderJoinsPhrasesIntoSentences) {
    setTexts({{5, "led "}, {6, "kept on"}, {7, " and tired"}, {8, "ran on."}, {9, "hampered. "},
              {10, ". stayed on"}});
    struct Case {
        std::vector<int32_t> codes;
        const char* text;
    } cases[] = {
        {{12, 40, 0}, "[12]. [40]. "},
        {{5, 6, 0}, "led kept on. "},
        {{12, 7, 0}, "[12] and tired. "},
        {{8, 0}, "ran on. "},
        {{12, 8, 40, 0}, "[12]. ran on. [40]. "},
        {{9, 10, 0}, "hampered. stayed on. "},
        {{0, 12}, ""},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> codes = c.codes;
        // runComment gets a bare pointer with no length, so a short list is padded with zeros to
        // the full array size.
        codes.resize(gc::runEntry::kCommentCodes, 0);
        // The old content shows that the builder replaces the string, even when the first code is
        // 0 and nothing is written.
        std::string out = "old";
        gc::runHistory::runComment(out, codes.data(), 0, 0);
        EXPECT_EQ(out, c.text) << c.codes[0];
    }
    // At most twenty codes are read.
    std::vector<int32_t> full(gc::runEntry::kCommentCodes, 6);
    std::string out;
    // This array has no terminating 0, so the builder has to stop at the array's size by itself. A
    // find result of 0 means the text starts with two whole phrases.
    gc::runHistory::runComment(out, full.data(), 0, 0);
    EXPECT_EQ(out.find("kept on. kept on"), 0u);
}

// The price phrase needs both prices to be non-zero and different. 5/5 has not moved, and 0/5 and
// 5/0 each lack one price, so all of these give the same text as 0/0.
TEST_F(RunHistory, OpeningPriceOnlyWhenTheMarketMoved) {
    int32_t codes[gc::runEntry::kCommentCodes] = {12};
    std::string base;
    gc::runHistory::runComment(base, codes, 0, 0);
    const std::pair<int, int> unmoved[] = {{0, 0}, {5, 5}, {0, 5}, {5, 0}};
    for (auto [opening, starting] : unmoved) {
        std::string out;
        gc::runHistory::runComment(out, codes, opening, starting);
        EXPECT_EQ(out, base) << opening << "/" << starting;
    }
    std::string moved;
    gc::runHistory::runComment(moved, codes, 5, 7);
    // rfind with position 0 can match only at the start, so this checks that the price phrase
    // follows the unchanged comment. The wording of the price itself is left open.
    EXPECT_EQ(moved.rfind(base + " (opened ", 0), 0u);
    EXPECT_EQ(moved.substr(moved.size() - 3), "). ");
}

// The finishing order given is 3, 4, 1, 2. Runners 4 and 1 are then flagged as non-finishers, so
// the finishers 3 and 2 move up and 4 and 1 follow, still in their old relative order.
TEST_F(RunHistory, AddRunTakesTheCardAndSortsNonFinishersLast) {
    auto r = fourRunnerRace();
    gc::raceCard card;
    fillCard(card, *r, {3, 4, 1, 2}, 110000);
    card.setCallTime(2, 1, 55000);
    // The two states are stored by runner: state A on runner 1 appears as 2 in the entry, and
    // state B on runner 2 as 1.
    card.setFinishState(1, gc::raceCard::kFinishStateA);
    card.setFinishState(2, gc::raceCard::kFinishStateB);
    // The first index is the kind of flag, the second the runner. addRun reads this global state,
    // so the flags must be set before the call.
    gRaceRunState.nonFinish[0][4] = 7;   // runner 4 fell: code 7
    gRaceRunState.nonFinish[5][1] = 1;   // runner 1 flagged by the last flag only

    gc::runHistory history;
    ASSERT_TRUE(history.addRun(nullptr, card, "Spring Stakes", 11, 2, 3));
    ASSERT_EQ(history.count(), 1);
    const gc::runRecord* rec = history.current;
    ASSERT_EQ(rec, history.record(1));
    const gc::runEntry& e = *rec->entry;
    EXPECT_EQ(e.runnerCount, 4);
    // Pointers are compared: the entry refers to the world's own layout object, and for the flat
    // layout that is the course itself.
    EXPECT_EQ(e.layout, course_.get());
    EXPECT_EQ(e.going, 4);
    EXPECT_EQ(e.region, 1);
    EXPECT_EQ(e.meetingData, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(e.meetingCode, 9);
    EXPECT_EQ(e.hasRaceFile, 0);
    EXPECT_EQ(*rec->note, "Spring Stakes");
    EXPECT_EQ(rec->key, 11);

    // Finishers keep their order; the two non-finishers follow in theirs.
    EXPECT_EQ(e.finishOrder, (std::vector<int32_t>{0, 3, 2, 4, 1}));
    // This array is indexed by runner number, not by finishing place, and element 0 is unused. The
    // flags therefore sit at 1 and 4, although those runners fill the last two places of
    // finishOrder.
    EXPECT_EQ(e.didNotFinish, (std::vector<uint8_t>{0, 1, 0, 0, 1}));
    // The entry keeps the engine's margins; the card shows the non-finishing code.
    EXPECT_EQ(e.margin[4], 40);
    EXPECT_EQ(card.margin(4), 7);
    EXPECT_EQ(card.margin(1), 10);   // flagged, but no code to show
    EXPECT_EQ(e.finishState, (std::vector<uint8_t>{0, 2, 1, 0, 0}));

    EXPECT_EQ(e.commentCodes[3][0], 12);
    EXPECT_EQ(e.commentCodes[3][1], 40);
    // Call arrays take the runner first and then the call, counted from 0 to 4.
    EXPECT_EQ(e.callPositions[2][4], 2);
    EXPECT_EQ(e.callMargins[2][3], 203);
    // Recorded 65% of the way from the 100 s standard: 106.5 s, and call times scaled alike.
    EXPECT_EQ(e.officialTime, 106500);
    // 55000 * 106500 / 110000 is 53250. The tolerance of 2 leaves room for rounding in the
    // scaling.
    EXPECT_NEAR(e.callTimes[2][1], 55000.0 * 106500 / 110000, 2.0);
    // A call with no time stays 0 after scaling.
    EXPECT_EQ(e.callTimes[2][0], 0);

    EXPECT_EQ(e.trainerId[1], trainers_[0]->id);
    // Runner 3 has no trainer, which shows as id 0 in the entry and as an absent name in the
    // record, not as an empty string.
    EXPECT_EQ(e.trainerId[3], 0);
    EXPECT_EQ(e.sexCode[2], gc::kSexGelding);
    EXPECT_EQ(*rec->horseNames[2], "Bell Tower");
    EXPECT_EQ(*rec->trainerNames[2], "Ken Dale");
    EXPECT_FALSE(rec->trainerNames[3].has_value());
    // The race was copied with its own arrays.
    ASSERT_NE(e.race, nullptr);
    EXPECT_NE(e.race.get(), r.get());
    // The copied race still refers to the same horse slots as the world.
    EXPECT_EQ(e.race->runnerSlot(4), slot(4));
}

// A record is identified by all three keys together, so A (1,0,0) and C (1,0,1) stand side by
// side. removeByKey looks at the first key alone and takes both.
TEST_F(RunHistory, SameKeysReplaceARecordAndRemoveByKeyKeepsTheRest) {
    auto r = fourRunnerRace();
    gc::raceCard card;
    fillCard(card, *r, {1, 2, 3, 4});
    gc::runHistory history;
    history.addRun(nullptr, card, "A", 1, 0, 0);
    history.addRun(nullptr, card, "B", 2, 0, 0);
    history.addRun(nullptr, card, "C", 1, 0, 1);
    history.addRun(nullptr, card, "D", 3, 0, 0);
    ASSERT_EQ(history.count(), 4);

    // The new winning time gives the replacement a different official time, so the test can tell
    // that record 2 was rewritten.
    card.setWinningTime(90000);
    // Keys (2,0,0) already belong to B. Its results are replaced in place and it becomes the
    // current record, but its note stays "B" and the new one is dropped.
    history.addRun(nullptr, card, "ignored", 2, 0, 0);
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.current, history.record(2));
    EXPECT_EQ(*history.record(2)->note, "B");
    EXPECT_NE(history.record(2)->entry->officialTime, history.record(1)->entry->officialTime);
    EXPECT_EQ(history.findRecord(1, 0, 1), history.record(3));
    EXPECT_EQ(history.findRecord(1, 1, 1), nullptr);

    // C is made current just before it is removed. The removal must then clear the pointer, or it
    // would be left pointing at a destroyed record.
    history.current = history.record(3);
    EXPECT_EQ(history.removeByKey(1), 2);
    // B and D close up to positions 1 and 2, so a record number held from before a removal may no
    // longer mean the same record.
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(*history.record(1)->note, "B");
    EXPECT_EQ(*history.record(2)->note, "D");
    EXPECT_EQ(history.current, nullptr);
    // Records count from 1, so 0 and anything above the count give null.
    EXPECT_EQ(history.record(0), nullptr);
    EXPECT_EQ(history.record(3), nullptr);
    EXPECT_EQ(history.removeByKey(9), 0);
}

// The position passed in counts within the family, not within the whole history. The records run
// flat, hurdles, flat, hurdles, so the first obstacle record is record 2 and the second flat one
// is record 3.
TEST_F(RunHistory, FamiliesCountAndFindRecordsByLayout) {
    auto flat = fourRunnerRace(kFlatLayout);
    auto hurdles = raceOf({1, 2}, kHurdlesLayout);
    gc::raceCard flatCard;
    gc::raceCard hurdlesCard;
    fillCard(flatCard, *flat, {1, 2, 3, 4});
    fillCard(hurdlesCard, *hurdles, {2, 1});
    gc::runHistory history;
    history.addRun(nullptr, flatCard, "", 1, 0, 0);
    history.addRun(nullptr, hurdlesCard, "over hurdles", 2, 0, 0);
    history.addRun(nullptr, flatCard, "", 3, 0, 0);
    history.addRun(nullptr, hurdlesCard, "", 4, 0, 0);

    EXPECT_EQ(history.countOf(gc::runHistory::kAllFamilies), 4);
    EXPECT_EQ(history.countOf(gc::runHistory::kFlatFamily), 2);
    EXPECT_EQ(history.countOf(gc::runHistory::kObstacleFamily), 2);
    std::string note = "stale";
    EXPECT_EQ(history.entryOf(1, gc::runHistory::kObstacleFamily, note), history.record(2)->entry.get());
    EXPECT_EQ(note, "over hurdles");
    EXPECT_EQ(history.entryOf(2, gc::runHistory::kFlatFamily, note), history.record(3)->entry.get());
    EXPECT_EQ(note, "");   // an empty note is not kept
    EXPECT_EQ(history.entryOf(3, gc::runHistory::kFlatFamily, note), nullptr);
    // The second obstacle record is record 4, and runner 2 of that race is the horse in slot 2.
    EXPECT_STREQ(history.horseNameOf(2, gc::runHistory::kObstacleFamily, 2), "Bell Tower");
    EXPECT_STREQ(history.trainerNameOf(1, gc::runHistory::kAllFamilies, 1), "Jo Marsh");
    // A runner number the record has no name for gives null, so callers must check before using
    // the text.
    EXPECT_EQ(history.horseNameOf(1, gc::runHistory::kAllFamilies, 41), nullptr);
}

// The saved form of a one-runner entry on the course's hurdles layout, by hand.
Bytes oneRunnerEntry() {
    // The fixed part takes 96 bytes: 36 up to the padding after the 9, 52 for the thirteen words,
    // 4 for the next small fields and 4 for the runner count at offset 92. The truncation test
    // relies on these offsets, so a change here must be carried over to it.
    Bytes b;
    b.u32(1).u32(1).i32(77).i32(2).i32(3).u8(4).zeros(3).i32(98765).u8(5).u8(6);
    b.u8(1).u8(2).u8(3).u8(4).u8(9).zeros(1);
    for (int i = 0; i < 13; ++i) b.u32(1);
    b.u8(1).u8(2).zeros(2).i32(1);
    // From here to finishOrder each array has one element more than there are runners, and the
    // unused element 0 is saved too. One runner therefore gives two values a line.
    b.u8(0).u8(4);                       // sexCode
    b.i32(0).i32(5);                     // trainerId
    b.i32(0).i32(6);                     // ownerId
    b.i32(0).i32(15);                    // margin
    b.i32(0).i32(88);                    // rating
    b.u8(0).u8(1);                       // didNotFinish
    b.u8(0).u8(2);                       // finishState
    b.u8(0).u8(3);                       // equipment
    b.i32(0).i32(1);                     // finishOrder
    // Comment codes and call figures are saved without an element 0. The two codes and 72 zero
    // bytes make up twenty four-byte codes, 80 bytes, for the single runner.
    b.i32(12).i32(40);
    b.zeros(72);                         // comment codes
    b.u8(1).u8(1).u8(2).u8(1).u8(1);     // call positions
    for (int k = 0; k < 5; ++k) b.i32(10 * k);
    for (int k = 0; k < 5; ++k) b.i32(1000 * k);
    // the race: capacity 0, header only
    Bytes race;
    race.i32(0).i32(34).i32(0);
    for (int i = 0; i < 7; ++i) race.u32(0);
    race.u32(0).u32(0).u8(0).zeros(3).u32(0).u32(0).u8(0).u8(0).zeros(2);
    race.u32(0).u32(0).u32(0).u8(0).zeros(3).u32(0).u32(0).zeros(5).zeros(3);
    race.i32(0).i32(3).i32(120).i32(0).i32(0).i32(0).i32(0).f32(16.0f).i32(kHurdlesLayout).i32(0).u8(0).zeros(3).u32(0);
    b.raw(race.b);
    // The layout is saved as a course id and a layout type, and reading looks it up again in the
    // world. These are the record's last eight bytes.
    b.i32(kCourseId).i32(kHurdlesLayout);
    return b;
}

// Bytes built by hand pin the format itself. A plain round trip would still pass if read and write
// shared the same mistake.
TEST_F(RunHistory, EntrySavedFormMatchesHandBuiltBytesBothWays) {
    const std::string bytes = oneRunnerEntry().b;
    gc::runEntry e;
    gc::binaryReader in(bytes);
    ASSERT_TRUE(e.read(in, false));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(e.layout, course_->findLayout(kHurdlesLayout));
    EXPECT_EQ(e.featureValue, 77);
    EXPECT_EQ(e.officialTime, 98765);
    EXPECT_EQ(e.runnerCount, 1);
    EXPECT_EQ(e.equipment[1], 3);
    EXPECT_EQ(e.callTimes[1][4], 4000);
    ASSERT_NE(e.race, nullptr);
    EXPECT_EQ(e.race->raceType, 34);
    EXPECT_TRUE(e.overObstacles());

    gc::binaryWriter w;
    e.write(w, false, false);
    EXPECT_EQ(w.buffer(), bytes);

    // Without the course in the world the entry has no layout, but keeps the race's type.
    gWorld.regionTables(1)->courses.clear();
    gc::runEntry orphan;
    gc::binaryReader again(bytes);
    ASSERT_TRUE(orphan.read(again, false));
    EXPECT_EQ(orphan.layout, nullptr);
    EXPECT_TRUE(orphan.overObstacles());
}

TEST_F(RunHistory, TruncatedEntryFailsAndChangesNothing) {
    const std::string bytes = oneRunnerEntry().b;
    // The entry starts with two runners and a time of 5, so a read that stored anything before it
    // had parsed the whole record would show up.
    gc::runEntry e(2);
    e.officialTime = 5;
    // The cuts fall in different parts: 10 is in the fixed fields, 96 just after the runner count,
    // and 200 inside the comment codes, which span 144 to 224. Size less 9 takes the race's last
    // byte, and size less 1 the last byte of the layout type.
    for (std::size_t cut : {std::size_t{10}, std::size_t{96}, std::size_t{200}, bytes.size() - 9, bytes.size() - 1}) {
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(e.read(in, false)) << cut;
        EXPECT_EQ(e.runnerCount, 2) << cut;
        EXPECT_EQ(e.officialTime, 5) << cut;
    }
    // A runner count the record cannot hold.
    std::string huge = bytes;
    // Offset 92 is the first byte of the runner count. The count becomes at least 127, while the
    // data that follows covers one runner.
    huge[92] = '\x7f';
    gc::binaryReader in(huge);
    EXPECT_FALSE(e.read(in, false));
    EXPECT_EQ(e.runnerCount, 2);
}

TEST_F(RunHistory, HistoryRoundTripKeepsNamesKeysNotesAndEntries) {
    auto r = fourRunnerRace();
    gc::raceCard card;
    fillCard(card, *r, {2, 1, 4, 3});
    gc::runHistory history;
    history.addRun(nullptr, card, "Autumn Cup", 5, 6, 7);
    history.addRun(nullptr, card, "", 8, 0, 0);

    gc::binaryWriter w;
    history.write(w, false);
    gc::runHistory back;
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in, false));
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(back.count(), 2);
    // The current record is not part of the saved form, so it is null after a read.
    EXPECT_EQ(back.current, nullptr);
    const gc::runRecord& rec = *back.record(1);
    EXPECT_EQ(*rec.note, "Autumn Cup");
    EXPECT_FALSE(back.record(2)->note.has_value());
    EXPECT_EQ(rec.key, 5);
    EXPECT_EQ(rec.key2, 6);
    EXPECT_EQ(rec.key3, 7);
    EXPECT_EQ(*rec.horseNames[3], "Corn Dolly");
    EXPECT_EQ(*rec.trainerNames[1], "Jo Marsh");
    EXPECT_EQ(rec.entry->finishOrder, history.record(1)->entry->finishOrder);
    EXPECT_EQ(rec.entry->layout, course_.get());
    // The ids were written anonymously: every runner reads back on the first slot, so the
    // names come from the stored texts.
    EXPECT_EQ(rec.entry->race->runnerSlot(3), slot(1));

    // Writing the reloaded history gives the same bytes, although its races now refer to other
    // slots. The output must therefore not depend on which slots the runners sit in.
    gc::binaryWriter again;
    back.write(again, false);
    EXPECT_EQ(again.buffer(), w.buffer());
}

TEST_F(RunHistory, TruncatedHistoryFailsAndChangesNothing) {
    auto r = fourRunnerRace();
    gc::raceCard card;
    fillCard(card, *r, {1, 2, 3, 4});
    gc::runHistory history;
    history.addRun(nullptr, card, "One", 1, 0, 0);
    history.addRun(nullptr, card, "Two", 2, 0, 0);
    gc::binaryWriter w;
    history.write(w, false);

    gc::runHistory target;
    target.addRun(nullptr, card, "Kept", 9, 0, 0);
    // The first cut falls before any record. With only the last byte missing, the first record is
    // complete and the second is not, and still neither may reach the target: a read replaces the
    // whole history or nothing.
    for (std::size_t cut : {std::size_t{2}, std::size_t{300}, w.size() / 2, w.size() - 1}) {
        gc::binaryReader in(w.buffer().substr(0, cut));
        EXPECT_FALSE(target.read(in, false)) << cut;
        ASSERT_EQ(target.count(), 1) << cut;
        EXPECT_EQ(*target.record(1)->note, "Kept") << cut;
        EXPECT_NE(target.current, nullptr);
    }
}

}  // namespace
