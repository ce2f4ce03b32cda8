// Tests of the owner's saved record: a round trip byte for byte, a record built by hand from
// the documented layout, repaired relations, relinking by id, anonymous records and short
// records that change nothing.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/stable/stud_farm.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

void put32(std::string& s, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void append32(std::string& s, int32_t v) {
    s.append(4, '\0');
    put32(s, s.size() - 4, v);
}
void append64(std::string& s, int64_t v) {
    append32(s, static_cast<int32_t>(v & 0xFFFFFFFF));
    append32(s, static_cast<int32_t>(v >> 32));
}

std::string basePart(const char* name, int id, int number) {
    std::string s;
    append32(s, static_cast<int32_t>(std::strlen(name) + 1));
    s.append(name);
    s.push_back('\0');
    append32(s, -30);   // birth year
    append32(s, id);
    append32(s, number);
    s.push_back('\1');  // region
    s.append(gc::kRaceRecordBytes, '\0');
    append32(s, 0);     // no big wins
    return s;
}

class OwnerRecord : public peopletest::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        stud.id = 100001;
        gWorld.regions[0].studs.push_back(&stud);
    }
    void TearDown() override {
        gWorld.regions[0].studs.clear();
        PeopleWorld::TearDown();
    }

    // A hand-built record: the relation bytes given, trainer slot 1 and two horses.
    std::string handBuilt(int8_t relation1, int trainerId, int horseA, int horseB, int jockeyId) const {
        std::string s = basePart("Hal Penwick", 100001, 1);
        std::string terms(gc::kOwnerTermsBytes, '\0');
        terms[5] = static_cast<char>(relation1);
        terms[6] = 100;
        terms[7] = static_cast<char>(-3);
        terms[9] = 4;                       // loyalty of slot 1
        terms[12] = 1;                      // a player's owner
        put32(terms, 16, 7000);             // cash, low word
        put32(terms, 20, 1);                // cash, high word
        terms[24] = 1;
        terms[25] = 0;                      // no jumps
        terms[26] = 3;                      // colour A, slot 0
        terms[32] = 9;                      // colour B, slot 1
        put32(terms, 44, 1234);             // horsesPrizeSum
        put32(terms, 52, 999999);           // worstHorsePrize
        put32(terms, 64, 2);                // enquiryHorseCount
        terms[68] = 14;                     // enquiryDaysLeft
        s += terms;
        std::string stats(gc::kOwnerStatsBytes, '\0');
        put32(stats, 4, 800);               // careerPrize[1]
        put32(stats, 48, 77);               // the reserved word
        put32(stats, 52, 5);                // dayCounterA[0]
        put32(stats, 468, 6);               // horsesBySeason[0]
        put32(stats, 768 - 4, 2);           // rankBySeason[1][24]
        s += stats;
        append32(s, 99999);                 // lastBuyDay
        append32(s, 0);
        append32(s, stud.id);
        append32(s, 2);
        append32(s, horseA);
        append32(s, horseB);
        append32(s, jockeyId);
        append32(s, 1);                     // one ledger entry
        append32(s, 90);
        append32(s, 1055);
        append32(s, -50000);
        append32(s, 1);                     // one snapshot
        append32(s, 3);
        append32(s, 0);
        append64(s, 123456789012LL);
        append64(s, 42);
        append32(s, trainerId);
        append32(s, 0);
        append32(s, 0);
        return s;
    }

    gc::studFarm stud;
};

TEST_F(OwnerRecord, ReadsAHandBuiltRecordAndRelinksById) {
    gc::trainer* t = addTrainer(1);
    gc::jockey* j = addJockey(5);
    gc::horse* a = addHorse(1);
    gc::horse* b = addHorse(2);
    const std::string bytes = handBuilt(120, t->id, a->id, b->id, j->id);

    gc::owner* o = addOwner(2);
    gc::binaryReader in(bytes);
    ASSERT_TRUE(o->read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(o->name, "Hal Penwick");
    // Relation bytes outside 0..100 read as 50.
    EXPECT_EQ(o->trainerRelation[0], gc::kRepairedRelation);
    EXPECT_EQ(o->trainerRelation[1], 100);
    EXPECT_EQ(o->trainerRelation[2], gc::kRepairedRelation);
    EXPECT_EQ(o->trainerLoyaltyDays[0], 4);
    EXPECT_EQ(o->isPlayerOwner, 1);
    EXPECT_EQ(o->cash, (int64_t{1} << 32) + 7000);
    EXPECT_FALSE(o->isJumpsOwner());
    EXPECT_EQ(o->silksColours[0][0], 3);
    EXPECT_EQ(o->silksColours[1][1], 9);
    EXPECT_EQ(o->horsesPrizeSum, 1234);
    EXPECT_EQ(o->enquiryDaysLeft, 14);
    EXPECT_EQ(o->careerPrize[1], 800);
    EXPECT_EQ(o->dayCounterA[0], 5);
    EXPECT_EQ(o->horsesBySeason[0], 6);
    EXPECT_EQ(o->rankBySeason[1][24], 2);
    EXPECT_EQ(o->stud, &stud);
    ASSERT_EQ(o->horseCount(), 2);
    EXPECT_EQ(o->horses[0], a);
    EXPECT_EQ(o->horses[1], b);
    EXPECT_EQ(o->preferredJockey, j);
    ASSERT_EQ(o->ledgerCount(), 1);
    EXPECT_EQ(o->ledgerEntry(1)->hundredths, -50000);
    int64_t cash = 0, value = 0;
    EXPECT_EQ(o->cashSnapshot(1, cash, value), 3);
    EXPECT_EQ(cash, 123456789012LL);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(o->trainers[0], t);
    EXPECT_EQ(o->trainers[1], nullptr);

    // The repaired record writes back with its repairs and the stud slot as a set flag.
    std::string expected = bytes;
    const std::size_t termsAt = basePart("Hal Penwick", 100001, 1).size();
    expected[termsAt + 5] = 50;
    expected[termsAt + 7] = 50;
    put32(expected, termsAt + 72, 1);
    EXPECT_EQ(bytesOf(*o), expected);
}

TEST_F(OwnerRecord, RoundTripsByteForByteAndAnonymously) {
    gc::trainer* t = addTrainer(1);
    gc::trainer* u = addTrainer(2);
    gc::horse* h = addHorse(3);
    gc::owner* o = addOwner(4);
    o->setName("Ida Farrant", false);
    ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
    o->setTrainerSlot(1, t);
    o->setTrainerSlot(3, u);
    o->isPlayerOwner = 1;
    o->addCash(300, 1082);
    o->recordCashSnapshot();
    o->preferredJockey = addJockey(2);
    o->stud = &stud;
    o->winsBySeason[1][3] = 8;

    const std::string bytes = bytesOf(*o);
    gc::owner* copy = addOwner(5);
    gc::binaryReader in(bytes);
    ASSERT_TRUE(copy->read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytesOf(*copy), bytes);
    EXPECT_EQ(copy->trainers[2], u);

    // Anonymous: every horse reads as id 1 and no trainer is named.
    const std::string anonymous = bytesOf(*o, true);
    gc::binaryReader anon(anonymous);
    ASSERT_TRUE(copy->read(anon));
    EXPECT_EQ(copy->trainerCount(), 0);
    ASSERT_EQ(copy->horseCount(), 1);
    EXPECT_EQ(copy->horses[0]->id, 1);
}

TEST_F(OwnerRecord, ShortRecordsFailAndChangeNothing) {
    gc::trainer* t = addTrainer(1);
    gc::horse* a = addHorse(1);
    const std::string bytes = handBuilt(40, t->id, a->id, a->id, 0);
    gc::owner* o = addOwner(6);
    const std::string before = bytesOf(*o);
    for (std::size_t cut = 0; cut < bytes.size(); cut += 41) {
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(o->read(in)) << "cut at " << cut;
        ASSERT_EQ(bytesOf(*o), before) << "cut at " << cut;
    }
    gc::binaryReader last(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(o->read(last));
    // A count that cannot fit in what is left is refused too.
    std::string huge = bytes;
    // Back from the end: trainer ids, snapshots, ledger, jockey id, two horse ids, the count.
    const std::size_t horseCountAt = bytes.size() - 12 - (4 + 24) - (4 + 12) - 4 - 2 * 4 - 4;
    put32(huge, horseCountAt, 1 << 28);
    gc::binaryReader bad(huge);
    EXPECT_FALSE(o->read(bad));
    EXPECT_EQ(bytesOf(*o), before);
}

}  // namespace
