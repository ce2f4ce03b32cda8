// Trainer saved record: the byte layout against a hand-built record, full round trips with
// every sub-record, the export form, the colour check, dead references, and short records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/horse/horse_status_list.h"
#include "model/news/mailbox.h"
#include "model/people/bank_loan.h"
#include "model/people/milestones_record.h"
#include "model/people/pending_requests.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::horse;
using gc::trainer;
using trainertest::TrainerWorld;

// Little-endian bytes built by hand.
class bytes {
public:
    bytes& u8(uint8_t v) { return raw(&v, 1); }
    bytes& i16(int16_t v) { return le(static_cast<uint16_t>(v), 2); }
    bytes& i32(int32_t v) { return le(static_cast<uint32_t>(v), 4); }
    bytes& i64(int64_t v) { return le(static_cast<uint64_t>(v), 8); }
    bytes& zeros(std::size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    // The length in front counts the closing zero byte, and that byte is written too: "Al Grey"
    // gives a count of 8 and then 8 bytes.
    bytes& text(const char* t) {
        i32(static_cast<int32_t>(std::strlen(t) + 1));
        s_.append(t, std::strlen(t) + 1);
        return *this;
    }
    const std::string& str() const { return s_; }

private:
    bytes& raw(const void* p, std::size_t n) {
        s_.append(static_cast<const char*>(p), n);
        return *this;
    }
    // Shifting puts the low byte first on any host, so the expected bytes do not depend on the
    // machine. Callers cast to an unsigned type of the same width first: i32(-40) becomes
    // 0xffffffd8 and goes out as d8 ff ff ff.
    bytes& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) s_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return *this;
    }
    std::string s_;
};

class TrainerRecordTest : public TrainerWorld {
protected:
    // An AI trainer with every random default replaced by a known value.
    trainer* plainTrainer() {
        trainer* t = addAiTrainer(10);
        t->setName("Al Grey", false);
        t->birthYear = -40;
        t->region = 1;
        t->skill = 55;
        t->traitA = 4;
        t->ridingTemperament = 6;
        // Reading sets the second colour of the first pair to the first one, as
        // ColourCheckOnReading shows. With 3 and 3 there already, and every number below the
        // fixture's 20 colours, the silks come back unchanged and bytes can be compared after a
        // read.
        t->silks = {{{3, 3}, {3, 9}}};
        return t;
    }

    static bool readInto(trainer& t, const std::string& b) {
        gc::binaryReader in(b);
        return t.read(in);
    }
};

TEST_F(TrainerRecordTest, WritesTheHandBuiltLayoutAndReadsItBack) {
    trainer* t = plainTrainer();
    horse* h = addHorse(gc::kSlotRacing, 4, 80);
    horse* foal = addHorse(gc::kSlotYoung, 1);
    // The slot state picks the list: the racing horse goes into the yard and the young one among
    // the foals, so the record has one entry in each.
    ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    ASSERT_TRUE(t->addHorse(slotOf(foal), 0, false, nullptr));
    gc::yardEntry* e = t->yardEntryAt(1);
    e->qualityView = 2;
    e->tripKnown = 1;
    e->pacifier = 3;
    e->spare = {0, 0, 0, 0, 0};
    // Too large for 32 bits, so cash cut to four bytes on the way out or back would show.
    t->setCash(123456789012LL);
    t->careerPrizeMoney = {7000, 8000};
    t->stewardsPenalties = 2;
    t->suspensionDays = 4;
    t->banDays = 9;
    t->daysSinceRun = {3, -1};
    // One marked cell per table pins the index order. Wins are written row by row, so [1][24] is
    // the last of 50 numbers, while rank [0][0] is the first of its 50 and yard size [3] the
    // fourth of 25.
    t->winsBySeason[1][24] = 77;
    t->rankBySeason[0][0] = 5;
    t->yardSizeBySeason[3] = 12;
    t->ledger.push_back({99, 1083, -150});   // a ledger kept by the record as held
    t->playerSlot = 0;

    bytes b;
    // This first line matches what lifeForm::write produces. From here to the presence bytes the
    // layout is fixed at 24 + 16 + 15 + 44 + 16 bytes, the sum two other tests use to find their
    // offsets, so a field added there changes those sums too.
    b.text("Al Grey").i32(-40).i32(t->id).i32(10).u8(1).zeros(84).i32(0);
    b.i64(123456789012LL).i32(99999).i32(0).i32(5).i32(0);
    b.u8(0).zeros(3).i32(0).i32(0).u8(0).u8(1).zeros(2);
    b.u8(1).u8(1).u8(1).u8(1).u8(1).u8(2).u8(1).u8(2).u8(1).u8(0).u8(0).u8(2).u8(0).u8(3).u8(0);
    b.i32(55).i32(4).i32(6).i32(0).i32(0).i32(0);
    b.i16(3).i16(3).i16(3).i16(9).i32(0).u8(38).u8(3).zeros(2).i32(0);
    b.i32(0).i32(0).i32(0).i32(0);
    // The five presence bytes. This trainer has no optional sub-record, so the yard count follows
    // at once.
    b.zeros(5);
    // A count of one, then the entry. The horse is stored by its id, never as a pointer, and the
    // five spare bytes are the ones zeroed above.
    b.i32(1).i32(0).u8(2).u8(1).u8(0).u8(3).zeros(3).zeros(5).i32(h->id);
    b.i32(0);
    b.i32(1).i32(foal->id);
    // The statistics block.
    b.i32(7000).i32(8000).zeros(8 * 5).i32(0).i32(2).u8(4).zeros(3).i32(9);
    b.i32(3).i32(-1).i32(-1).i32(-1);
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 25; ++s) b.i32(c == 1 && s == 24 ? 77 : 0);
    b.zeros(4 * 50);
    for (int s = 0; s < 25; ++s) b.i32(s == 3 ? 12 : 0);
    b.i32(5).zeros(4 * 49);
    b.i32(0);
    b.i32(1).i32(99).i32(1083).i32(-150);
    b.i32(0);
    // Last comes the count of ride notes, here none.
    b.i32(0);
    // Length is compared first and stops the test, so a missing or extra field shows as two
    // numbers before any raw bytes are compared.
    ASSERT_EQ(b.str().size(), bytesOf(*t).size());
    EXPECT_EQ(bytesOf(*t), b.str());

    // Listed under an id of its own. As the id is part of the record, equal bytes at the end mean
    // that reading took over the source's id as well.
    trainer* back = addAiTrainer(3);
    ASSERT_TRUE(readInto(*back, b.str()));
    EXPECT_EQ(back->name, "Al Grey");
    EXPECT_EQ(back->cash(), 123456789012LL);
    EXPECT_EQ(back->skill, 55);
    EXPECT_EQ(back->yardHorse(1), h);
    EXPECT_EQ(back->yardEntryAt(1)->pacifier, 3);
    EXPECT_EQ(back->foalId(1), foal->id);
    EXPECT_EQ(back->winsBySeason[1][24], 77);
    EXPECT_EQ(back->daysSinceRun[1], -1);
    EXPECT_EQ(back->suspensionDays, 4);
    EXPECT_EQ(back->ledgerCount(), 1);
    EXPECT_EQ(back->stable(), nullptr);
    EXPECT_EQ(bytesOf(*back), b.str());
}

TEST_F(TrainerRecordTest, PlayerTrainerWithEverySubRecordRoundTripsByteForByte) {
    gGame.gameMode = gc::kBettingLifeMode;
    trainer* t = addPlayerTrainer(250000);
    gc::stable* s = addStable();
    giveStable(*t, *s);
    gc::studFarm* stud = addStud();
    t->setStud(stud);
    gc::jockey* first = addJockey();
    gc::jockey* claimer = addJockey();
    ASSERT_TRUE(t->setFirstJockey(first));
    ASSERT_TRUE(t->setClaimingJockey(claimer));
    // Set after the stable is attached, because attaching it to a player brings the capacity down
    // to 6.
    s->capacity = 20;

    horse* a = addHorse(gc::kSlotRacing, 3);
    horse* b = addHorse(gc::kSlotRacing, 5);
    horse* stallion = addHorse(gc::kSlotBreeding, 9);
    stallion->setSex(gc::kSexHorse);
    horse* foal = addHorse(gc::kSlotYoung, 0);
    for (horse* h : {a, b, stallion, foal}) ASSERT_TRUE(t->addHorse(slotOf(h), 100, true, nullptr));
    t->yardEntryAt(2)->turnedOut = 1;
    t->spendCash(30, 1074);
    t->addRideNote(a->id, first->id, "Stayed well", 3, 100, nullptr, 42);
    t->addRideNote(b->id, claimer->id, "Green (needs time)", 3, 101, nullptr, 43);
    t->recordCashSnapshot();
    t->takeLoan(20000);
    t->reachMilestone(12);
    t->sendLetter(11, a, "Entry made", "At the course");
    t->addEntryRequest(1, 900, 1);
    t->watchHorse(b, 0);
    t->bookRaceResult(1, 25, 0, 5000, a, 3, 8, false, false, 0);

    const std::string saved = bytesOf(*t);
    // Starts in slot 2 with no cash, while the source had slot 1 and 250000, so matching values
    // must come from the record.
    trainer* back = addPlayerTrainer(0, 2);
    ASSERT_TRUE(readInto(*back, saved));
    // Equal bytes only show that what is written survives. The checks below add that saved ids
    // were turned back into the same stable, stud, jockey and horse objects.
    EXPECT_EQ(bytesOf(*back), saved);

    EXPECT_EQ(back->cash(), t->cash());
    EXPECT_TRUE(back->cashGuardHolds());
    EXPECT_EQ(back->firstJockey(), first);
    EXPECT_EQ(back->claimingJockey(), claimer);
    EXPECT_EQ(back->stable(), s);
    EXPECT_EQ(back->stud(), stud);
    EXPECT_EQ(back->studRecordOf(1), stud);
    EXPECT_EQ(back->studHorse(1), stallion);
    EXPECT_EQ(back->yardHorse(2), b);
    EXPECT_TRUE(back->isTurnedOut(b));
    EXPECT_EQ(back->letterCount(), 1);
    EXPECT_EQ(back->entryRequestCountFor(900), 1);
    EXPECT_EQ(back->watchedHorse(1), b);
    EXPECT_EQ(back->loanBalance(), 20000);
    EXPECT_EQ(back->milestone(12)->reached, 1);
    // The search values pick the second of the two notes, and only the bracketed part of "Green
    // (needs time)" comes back.
    EXPECT_STREQ(back->findRideNote(3, 101, 43, b->id), "(needs time)");
    EXPECT_EQ(back->ledger, t->ledger);
    EXPECT_EQ(back->snapshots, t->snapshots);
}

TEST_F(TrainerRecordTest, PresenceBytesAndTheExportForm) {
    trainer* plain = plainTrainer();
    const std::string b = bytesOf(*plain);
    gc::binaryWriter base;
    plain->lifeForm::write(base);
    // Presence bytes start 115 bytes after the lifeForm part. That part holds the name, whose
    // length varies, so its size is measured by writing it, and measured again for the player
    // below.
    const std::size_t presence = base.size() + 24 + 16 + 15 + 44 + 16;
    EXPECT_EQ(b.substr(presence, 5), std::string(5, '\0'));
    EXPECT_EQ(b.substr(presence + 5, 4), std::string(4, '\0'));   // an empty yard

    trainer* p = addPlayerTrainer(1000);
    p->sendLetter(11, nullptr, "x", "y");
    p->addEntryRequest(1, 5, 1);   // no yard horse: nothing to ask for
    ASSERT_TRUE(p->addHorse(slotOf(addHorse()), 0, false, nullptr));
    p->addEntryRequest(1, 5, 1);
    p->watchHorse(p->yardHorse(1), 1);
    p->takeLoan(5000);
    const std::string full = bytesOf(*p);
    const std::string exported = bytesOf(*p, true);
    gc::binaryWriter pbase;
    p->lifeForm::write(pbase);
    const std::size_t at = pbase.size() + 24 + 16 + 15 + 44 + 16;
    EXPECT_EQ(full[at], 1);
    // An export clears the first three presence bytes, and reading it gives no mailbox, requests
    // or watch list. The loan is kept, and the reader still has a milestones record.
    EXPECT_EQ(exported[at], 0);
    EXPECT_EQ(exported[at + 1], 0);
    EXPECT_EQ(exported[at + 2], 0);
    EXPECT_EQ(exported[at + 3], 1);   // the loan is written as held
    EXPECT_LT(exported.size(), full.size());

    trainer* back = addPlayerTrainer(0, 2);
    ASSERT_TRUE(readInto(*back, exported));
    EXPECT_EQ(back->mailbox(), nullptr);
    EXPECT_EQ(back->requests(), nullptr);
    EXPECT_EQ(back->watchList(), nullptr);
    EXPECT_EQ(back->loanBalance(), 5000);
    EXPECT_NE(back->milestonesRecordOf(), nullptr);
}

TEST_F(TrainerRecordTest, ColourCheckOnReading) {
    struct Case {
        int16_t a0, a1, b0, b1;
        std::array<int16_t, 4> read;
    };
    // 20 colours in the game.
    const Case cases[] = {{23, 5, 6, 7, {3, 3, 3, 3}}, {20, 5, 6, 7, {20, 20, 6, 7}}, {4, 9, 1, 2, {4, 4, 1, 2}}};
    // With 20 colours, 20 itself still passes but 23 does not, and then all four numbers become 3.
    // Otherwise only the second number changes: 4, 9, 1, 2 reads as 4, 4, 1, 2.
    for (const Case& c : cases) {
        trainer* t = plainTrainer();
        t->silks = {{{c.a0, c.a1}, {c.b0, c.b1}}};
        trainer* back = addAiTrainer();
        ASSERT_TRUE(readInto(*back, bytesOf(*t)));
        EXPECT_EQ(back->silks[0][0], c.read[0]) << c.a0;
        EXPECT_EQ(back->silks[0][1], c.read[1]) << c.a0;
        EXPECT_EQ(back->silks[1][0], c.read[2]) << c.a0;
        EXPECT_EQ(back->silks[1][1], c.read[3]) << c.a0;
    }
}

TEST_F(TrainerRecordTest, ReferencesThatNameNothingReadAsNone) {
    trainer* t = plainTrainer();
    horse* h = addHorse();
    ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    gc::jockey* j = addJockey();
    ASSERT_TRUE(t->setFirstJockey(j));
    // Saved while both references are live, so the bytes hold real ids. What changes next is the
    // world, not the record.
    std::string b = bytesOf(*t);
    slotOf(h)->archive(gc::kSlotRetired, true);   // the horse is no longer a live horse
    gWorld.regionTables(1)->jockeys.clear();        // nor is the jockey listed
    trainer* back = addAiTrainer();
    ASSERT_TRUE(readInto(*back, b));
    // The entry keeps its place and only its horse is lost. Code that walks the yard must
    // therefore expect a null horse at a position within yardSize.
    ASSERT_EQ(back->yardSize(), 1);
    EXPECT_EQ(back->yardHorse(1), nullptr);
    EXPECT_EQ(back->firstJockey(), nullptr);
}

TEST_F(TrainerRecordTest, RideNoteTextLengthCountsItsTerminator) {
    trainer* t = addPlayerTrainer(0);
    t->addRideNote(1, 2, "Stayed well", 3, 100, nullptr, 42);
    const std::string b = bytesOf(*t);
    bytes tail;
    tail.i32(1).i32(0).i32(100).i32(3).i32(0).i32(42).i32(1).i32(2).text("Stayed well");
    ASSERT_GE(b.size(), tail.str().size());
    // Ride notes close the record, so they can be compared from the end without knowing the size
    // of what comes before.
    EXPECT_EQ(b.substr(b.size() - tail.str().size()), tail.str());
    // The text fills the last 12 bytes and its four-byte length the 4 before them, so size - 16 is
    // the low byte of that length.
    EXPECT_EQ(b[b.size() - 16], 12);   // t = 11 characters + 1
}

// Every cut of a full record fails and leaves the trainer and the world as they were.
TEST_F(TrainerRecordTest, TruncatedRecordFailsAndChangesNothing) {
    trainer* source = addPlayerTrainer(5000);
    gc::stable* s = addStable();
    giveStable(*source, *s);
    horse* a = addHorse();
    horse* m = addHorse(gc::kSlotBreeding, 8);
    for (horse* h : {a, m}) ASSERT_TRUE(source->addHorse(slotOf(h), 0, false, nullptr));
    source->sendLetter(11, a, "Entry", "Made");
    source->addEntryRequest(1, 7, 1);
    source->watchHorse(a, 0);
    source->takeLoan(3000);
    source->addRideNote(a->id, 1, "Keen (settled late)", 3, 100, nullptr, 5);
    source->spendCash(10, 1074);
    source->recordCashSnapshot();
    const std::string full = bytesOf(*source);

    trainer* target = addPlayerTrainer(777, 2);
    horse* own = addHorse();
    ASSERT_TRUE(target->addHorse(slotOf(own), 0, false, nullptr));
    // A horse and a note of its own give the target something to lose: a failed read that cleared
    // or half replaced a list would change its bytes.
    target->addRideNote(own->id, 1, "Own note", 3, 90, nullptr, 1);
    const std::string before = bytesOf(*target);
    // The trainer's bytes cannot show a change to the world, so the slot states are captured
    // separately.
    const auto slotStates = [] {
        std::vector<int> states;
        for (const gc::horseSlot* sl : gWorld.horseSlots) states.push_back(sl->state);
        return states;
    };
    const std::vector<int> statesBefore = slotStates();
    const std::size_t horsesBefore = gWorld.horseSlots.size();

    // Runs from empty input to one byte short. A read must therefore leave no partial result
    // behind, even when only the final byte is missing.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        gc::binaryReader in(full.substr(0, cut));
        ASSERT_FALSE(target->read(in)) << "cut at " << cut;
        ASSERT_EQ(bytesOf(*target), before) << "cut at " << cut;
    }
    EXPECT_EQ(slotStates(), statesBefore);
    EXPECT_EQ(gWorld.horseSlots.size(), horsesBefore);
    EXPECT_EQ(a->trainer(), source);
    EXPECT_EQ(own->trainer(), target);
    EXPECT_EQ(s->trainer, source);
    EXPECT_TRUE(target->cashGuardHolds());

    // The same target then accepts the whole record, which shows that the cuts failed for their
    // length alone.
    gc::binaryReader whole(full);
    EXPECT_TRUE(target->read(whole));
    EXPECT_EQ(bytesOf(*target), full);
}

TEST_F(TrainerRecordTest, BadCountsFailCleanly) {
    trainer* t = plainTrainer();
    const std::string good = bytesOf(*t);
    gc::binaryWriter base;
    t->lifeForm::write(base);
    const std::size_t yardCount = base.size() + 24 + 16 + 15 + 44 + 16 + 5;
    // The yard count sits right after the five presence bytes. A negative count and the largest
    // 32-bit one, 2147483647, must both be refused with the trainer unchanged.
    for (int32_t bad : {-1, 0x7fffffff}) {
        std::string b = good;
        // Overwrites the count low byte first, as the record stores it: 0x7fffffff goes in as ff
        // ff ff 7f.
        for (int i = 0; i < 4; ++i) b[yardCount + i] = static_cast<char>((static_cast<uint32_t>(bad) >> (8 * i)) & 0xff);
        trainer* back = addAiTrainer();
        const std::string was = bytesOf(*back);
        EXPECT_FALSE(readInto(*back, b));
        EXPECT_EQ(bytesOf(*back), was);
    }
}

}  // namespace
