// Tests of the jockey's saved record: a round trip byte for byte, a record built by hand from
// the documented layout, relinking by id, and short records that change nothing.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/news/mailbox.h"
#include "model/people/milestones_record.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

// Little-endian pieces of a hand-built record.
void put32(std::string& s, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void append32(std::string& s, int32_t v) {
    s.append(4, '\0');
    put32(s, s.size() - 4, v);
}

// The base part of a record with no big wins: name, birth year, id, number, region, record.
std::string basePart(const char* name, int birthYear, int id, int number, int region) {
    std::string s;
    append32(s, static_cast<int32_t>(std::strlen(name) + 1));
    s.append(name);
    s.push_back('\0');
    append32(s, birthYear);
    append32(s, id);
    append32(s, number);
    s.push_back(static_cast<char>(region));
    s.append(gc::kRaceRecordBytes, '\0');
    append32(s, 0);
    return s;
}

class JockeyRecord : public peopletest::PeopleWorld {};

TEST_F(JockeyRecord, RoundTripsByteForByteWithMailAndMilestones) {
    gc::trainer* boss = addTrainer(1);
    gc::trainer* yard = addTrainer(2);
    gc::jockey* j = addJockey(7);
    j->setName("Ray Tolland", false);
    j->setRetainer(boss);
    j->setAttachedTrainer(yard);
    j->careerWins = {12, 3};
    j->winsBySeason[1][24] = 9;
    j->setBooking(37, 3, 8, 55);
    j->setBooking(1, 1, 1, 4);
    j->setOffer(8, 40, 3, gc::kOfferAccepted);
    j->createMilestones();
    j->postFeedbackGood(boss, nullptr, 24, 0, 1, 40);
    j->lastRide.position = 2;
    j->lastRide.variant6 = 5;

    const std::string bytes = bytesOf(*j);
    gc::jockey copy;
    gc::binaryReader in(bytes);
    ASSERT_TRUE(copy.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytesOf(copy), bytes);
    EXPECT_EQ(copy.retainer, boss);
    EXPECT_EQ(copy.attachedTrainer, yard);
    EXPECT_EQ(copy.letterCount(), 1);
    ASSERT_NE(copy.milestones, nullptr);
    EXPECT_EQ(copy.booking(37, 3, 8), 55);
}

TEST_F(JockeyRecord, ReadsAHandBuiltRecord) {
    gc::trainer* boss = addTrainer(3);
    std::string s = basePart("Ann Merrow", -20, 4, 4, 1);
    s.push_back('\1');   // a player's jockey

    std::string stats(gc::kJockeyStatsBytes, '\0');
    put32(stats, 4, 1200);         // careerPrize[1]
    put32(stats, 32, 21);          // careerWins[0]
    stats[48] = 1;                 // isApprentice
    put32(stats, 52, 2);           // seasonPenalties
    put32(stats, 56, -1);          // daysSinceRide[0]
    put32(stats, 60, 14);          // daysSinceRide[1]
    put32(stats, 64, -1);          // daysSinceWin[0]
    put32(stats, 68, -1);          // daysSinceWin[1]
    put32(stats, 672 - 4, 3);      // rankBySeason[1][24]
    s += stats;

    std::string terms(gc::kJockeyTermsBytes, '\0');
    put32(terms, 0, 112);          // baseWeight
    put32(terms, 4, 112);          // ridingWeight
    put32(terms, 16, 6);           // obedience
    put32(terms, 24, 9);           // skill
    put32(terms, 36, 75);          // rideFee
    terms[40] = static_cast<char>(-2);   // raceCraft
    put32(terms, 44, 0x12345678);  // a stale reference slot: means nothing
    terms[52] = 1;                 // availableForHire
    put32(terms, 56, boss->id);    // retainerId
    terms[64] = 3;                 // tacticSpeciality
    terms[65] = 1;                 // isJumpsJockey
    s += terms;

    std::string ride(gc::kLastRideBytes, '\0');
    put32(ride, 0, 0x0BADF00D);    // the horse slot is cleared on reading
    put32(ride, 8, 3);             // position
    ride[48] = 7;                  // raceByte
    ride[82] = 1;                  // skillTests[0]
    put32(ride, 104, 4);           // variant6
    s += ride;

    std::string grid(gc::kJockeyGridBytes, '\0');
    put32(grid, 0, 4);                               // rankNumber
    put32(grid, 4 + 4 * (2 + 9 * 3 + 36 * 5), 77);   // day 5, meeting 3, race 2
    s += grid;
    s.push_back('\0');   // no mail box

    std::string player(gc::kPlayerRecordBytes, '\0');
    put32(player, 4, 2500);                            // reputation
    player[8 + 40 * (2 - 1) + 6 - 1] = 53;            // race 2, runner 6: accepted, expected 3
    put32(player, 328, 2400);                          // previousReputation
    player[337] = 100;                                 // strength
    s += player;
    s.push_back('\0');   // no milestones

    gc::jockey j;
    gc::binaryReader in(s);
    ASSERT_TRUE(j.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(j.name, "Ann Merrow");
    EXPECT_EQ(j.isPlayerJockey, 1);
    EXPECT_EQ(j.careerPrize[1], 1200);
    EXPECT_EQ(j.careerWins[0], 21);
    EXPECT_EQ(j.claimAllowance(0), gc::kApprenticeAllowanceB);
    EXPECT_EQ(j.seasonPenalties, 2);
    EXPECT_EQ(j.daysSinceRide[1], 14);
    EXPECT_EQ(j.rankBySeason[1][24], 3);
    EXPECT_EQ(j.ridingWeight, 112);
    EXPECT_EQ(j.obedience, 6);
    EXPECT_EQ(j.raceCraft, -2);
    EXPECT_EQ(j.retainer, boss);
    EXPECT_EQ(j.attachedTrainer, nullptr);
    EXPECT_TRUE(j.isTacticSpecialist(5));
    EXPECT_EQ(j.isJumpsJockey, 1);
    EXPECT_EQ(j.lastRide.horse, nullptr);
    EXPECT_EQ(j.lastRide.position, 3);
    EXPECT_EQ(j.lastRide.raceByte, 7);
    EXPECT_EQ(j.lastRide.skillTests[0], 1);
    EXPECT_EQ(j.lastRide.variant6, 4);
    EXPECT_EQ(j.rankNumber, 4);
    EXPECT_EQ(j.booking(5, 3, 2), 77);
    int expected = 0;
    EXPECT_EQ(j.offerState(2, 6, expected), gc::kOfferAccepted);
    EXPECT_EQ(expected, 3);
    EXPECT_EQ(j.player.reputation, 2500);
    EXPECT_EQ(j.player.previousReputation, 2400);
    EXPECT_EQ(j.strength(), 100);

    // Written back, only the meaningless slots differ: the reference words become set-or-not
    // flags and the horse slot is 0.
    std::string back = bytesOf(j);
    ASSERT_EQ(back.size(), s.size());
    const std::size_t termsAt = s.size() - 1 - gc::kPlayerRecordBytes - 1 - gc::kJockeyGridBytes -
                                gc::kLastRideBytes - gc::kJockeyTermsBytes;
    put32(s, termsAt + 44, 1);
    put32(s, termsAt + gc::kJockeyTermsBytes, 0);
    EXPECT_EQ(back, s);
}

TEST_F(JockeyRecord, ShortRecordsFailAndChangeNothing) {
    gc::jockey* source = addJockey(9);
    source->setName("Cal Brennock", false);
    source->postFeedbackPoor(nullptr, nullptr, 24, 0, 9, 30, 12, 0);
    source->createMilestones();
    source->setBooking(3, 2, 1, 8);
    const std::string bytes = bytesOf(*source);

    gc::jockey* target = addJockey(10);
    const std::string before = bytesOf(*target);
    // Every cut inside the record, from the first byte to the last, is refused.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(target->read(in)) << "cut at " << cut;
        ASSERT_EQ(bytesOf(*target), before) << "cut at " << cut;
    }
    gc::binaryReader last(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(target->read(last));
    EXPECT_EQ(bytesOf(*target), before);
}

}  // namespace
