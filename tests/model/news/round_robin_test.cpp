// Tests of the double round-robin fixture table: every pairing both ways once, no team twice in
// a round, the empty last round, the count queries and the saved form.
#include "model/news/round_robin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/core/random.h"

namespace {

gc::footballDivisions divisionsOfSizes(std::initializer_list<int> sizes) {
    gc::footballDivisions divisions;
    for (int n : sizes) divisions.emplace_back(static_cast<std::size_t>(n));
    return divisions;
}

// Every fixture of the table, division by division, round by round, as comparable tuples.
std::vector<std::tuple<int, int, int, int, int, int, int, int>> allFixtures(const gc::fixtureTable& t) {
    std::vector<std::tuple<int, int, int, int, int, int, int, int>> out;
    for (int d = 1; d <= t.divisionCount(); ++d)
        for (int r = 1; r <= t.roundCount(d); ++r)
            for (int n = 1; n <= t.fixtureCount(d, r, 0); ++n) {
                const gc::footballFixture* f = t.fixture(d, r, n);
                out.emplace_back(d, f->state, f->round, f->home, f->away, f->homeGoals, f->awayGoals,
                                 f->lastScorer);
            }
    return out;
}

// The properties every built division must have, whatever its size.
void expectDoubleRoundRobin(const gc::fixtureTable& table, int division, int teams) {
    SCOPED_TRACE("division " + std::to_string(division) + " of " + std::to_string(teams) + " teams");
    const int rounds = table.roundCount(division);
    ASSERT_GE(rounds, 1);
    EXPECT_EQ(table.fixtureCount(division, rounds, 0), 0) << "the last round is empty";
    const int limit = division <= 2 ? gc::fixtureTable::kMaxRoundsUpperDivisions
                                    : gc::fixtureTable::kMaxRoundsLowerDivisions;
    EXPECT_LE(rounds, limit);
    if (teams >= 2) {
        EXPECT_GE(rounds, 2 * teams - 1);
    }

    std::set<std::pair<int, int>> pairs;
    int fixtureTotal = 0;
    for (int r = 1; r <= rounds; ++r) {
        const int count = table.fixtureCount(division, r, 0);
        if (r < rounds) {
            EXPECT_GT(count, 0) << "only the last round is empty (round " << r << ")";
        }
        EXPECT_LE(count, teams / 2) << "round " << r;
        std::set<int> playing;
        for (int n = 1; n <= count; ++n) {
            const gc::footballFixture* f = table.fixture(division, r, n);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->round, r);
            EXPECT_EQ(f->state, gc::kFixtureNotStarted);
            EXPECT_EQ(f->homeGoals + f->awayGoals, 0);
            EXPECT_NE(f->home, f->away);
            EXPECT_TRUE(f->home >= 1 && f->home <= teams && f->away >= 1 && f->away <= teams);
            EXPECT_TRUE(playing.insert(f->home).second) << "team " << f->home << " twice in round " << r;
            EXPECT_TRUE(playing.insert(f->away).second) << "team " << f->away << " twice in round " << r;
            EXPECT_TRUE(pairs.insert({f->home, f->away}).second)
                << f->home << " v " << f->away << " placed twice";
            ++fixtureTotal;
        }
        if (teams % 2 == 1 && r < rounds) {
            EXPECT_LT(static_cast<int>(playing.size()), teams) << "someone is idle in every round";
        }
    }
    // Each ordered pair once: every team meets every other at home and away.
    EXPECT_EQ(fixtureTotal, teams * (teams - 1));
}

TEST(RoundRobinTest, EveryDivisionSizeGetsEachPairingBothWaysOnce) {
    seedRandom(4151u);
    // Odd and even sizes, the largest the limits allow, and the degenerate ones.
    const gc::footballDivisions divisions = divisionsOfSizes({20, 22, 24, 0, 1, 2, 3, 5, 8, 13});
    gc::fixtureTable table;
    table.build(divisions);
    ASSERT_EQ(table.divisionCount(), static_cast<int>(divisions.size()));
    for (int d = 1; d <= table.divisionCount(); ++d)
        expectDoubleRoundRobin(table, d, static_cast<int>(divisions[static_cast<std::size_t>(d - 1)].size()));
}

TEST(RoundRobinTest, SeveralSeededBuildsAllHold) {
    for (unsigned seed : {1u, 77u, 9001u}) {
        seedRandom(seed);
        const gc::footballDivisions divisions = divisionsOfSizes({7, 10, 21});
        gc::fixtureTable table;
        table.build(divisions);
        for (int d = 1; d <= 3; ++d)
            expectDoubleRoundRobin(table, d, static_cast<int>(divisions[static_cast<std::size_t>(d - 1)].size()));
    }
}

TEST(RoundRobinTest, TinyDivisions) {
    seedRandom(3u);
    const gc::footballDivisions divisions = divisionsOfSizes({1, 2});
    gc::fixtureTable table;
    table.build(divisions);
    // One team: no fixtures, one empty round.
    EXPECT_EQ(table.roundCount(1), 1);
    EXPECT_EQ(table.fixture(1, 1, 1), nullptr);
    // Two teams: one leg in each of rounds 1 and 2, round 3 empty.
    ASSERT_EQ(table.roundCount(2), 3);
    const gc::footballFixture* first = table.fixture(2, 1, 1);
    const gc::footballFixture* second = table.fixture(2, 2, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->home, second->away);
    EXPECT_EQ(first->away, second->home);
    EXPECT_EQ(table.fixtureCount(2, 3, 0), 0);
}

TEST(RoundRobinTest, CountsLookupsAndLongestDivision) {
    seedRandom(12u);
    const gc::footballDivisions divisions = divisionsOfSizes({2, 2, 4});
    gc::fixtureTable table;
    table.build(divisions);
    const int rounds = table.roundCount(3);
    for (int offset : {-5, 0, 3}) EXPECT_EQ(table.fixtureCount(3, 0, offset), rounds) << offset;
    EXPECT_EQ(table.fixtureCount(3, 3, -1), table.fixtureCount(3, 2, 0));
    EXPECT_EQ(table.fixtureCount(3, 1, -1), 0);
    EXPECT_EQ(table.fixtureCount(3, rounds, 1), 0);
    EXPECT_EQ(table.longestDivision(), 3);

    // Round and number are 1-based; 0 and anything beyond give none.
    EXPECT_EQ(table.fixture(3, 0, 1), nullptr);
    EXPECT_EQ(table.fixture(3, 1, 0), nullptr);
    EXPECT_EQ(table.fixture(3, rounds + 1, 1), nullptr);
    EXPECT_EQ(table.fixture(3, 1, table.fixtureCount(3, 1, 0) + 1), nullptr);
    EXPECT_EQ(table.fixture(4, 1, 1), nullptr);

    const gc::footballFixture* f = table.fixture(3, 1, 1);
    EXPECT_TRUE(table.clashes(3, 1, f->home, 99));
    EXPECT_TRUE(table.clashes(3, 1, 99, f->away));
    EXPECT_FALSE(table.clashes(3, 1, 98, 99));

    // Equal round counts: the first of them.
    gc::fixtureTable equal;
    const gc::footballDivisions pairs = divisionsOfSizes({2, 2});
    equal.build(pairs);
    EXPECT_EQ(equal.longestDivision(), 1);
    gc::fixtureTable none;
    EXPECT_EQ(none.longestDivision(), 1);
    EXPECT_EQ(none.fixture(1, 1, 1), nullptr);
    EXPECT_EQ(none.fixtureCount(1, 0, 0), 0);
}

// The saved form of a table of one division with two teams: lists [2, 1], round 1 holding
// 2 v 1 (finished 3-1, away scored last), round 2 empty.
std::string handMadeTable() {
    gc::binaryWriter w;
    w.u8(7);                        // reserved
    w.i32(1);                       // one team-number list
    w.i32(2), w.i32(2), w.i32(1);
    w.i32(1);                       // one division with rounds
    w.i32(2);                       // two rounds
    w.i32(1);                       // round 1: one fixture
    w.u8(4), w.zeros(3), w.i32(1), w.i32(2), w.i32(1), w.i32(3), w.i32(1), w.u8(1), w.zeros(3);
    w.i32(0);                       // round 2: empty
    return w.buffer();
}

TEST(RoundRobinTest, ReadsAndWritesTheSavedForm) {
    const std::string bytes = handMadeTable();
    gc::binaryReader in(bytes);
    gc::fixtureTable table;
    ASSERT_TRUE(table.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(table.reserved, 7);
    ASSERT_EQ(table.teamNumbers().size(), 1u);
    EXPECT_EQ(table.teamNumbers()[0], (std::vector<int32_t>{2, 1}));
    ASSERT_EQ(table.roundCount(1), 2);
    const gc::footballFixture* f = table.fixture(1, 1, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->state, gc::kFixtureFullTime);
    EXPECT_EQ(f->home, 2);
    EXPECT_EQ(f->away, 1);
    EXPECT_EQ(f->homeGoals, 3);
    EXPECT_EQ(f->awayGoals, 1);
    EXPECT_EQ(f->lastScorer, gc::kAwayScoredLast);

    gc::binaryWriter out;
    table.write(out);
    EXPECT_EQ(out.buffer(), bytes);
}

TEST(RoundRobinTest, BuiltTableSurvivesWriteAndRead) {
    seedRandom(99u);
    const gc::footballDivisions divisions = divisionsOfSizes({6, 9});
    gc::fixtureTable table;
    table.build(divisions);
    table.fixture(2, 1, 1)->homeGoals = 4;
    gc::binaryWriter out;
    table.write(out);

    gc::binaryReader in(out.buffer());
    gc::fixtureTable copy;
    ASSERT_TRUE(copy.read(in));
    EXPECT_EQ(allFixtures(copy), allFixtures(table));
    EXPECT_EQ(copy.teamNumbers(), table.teamNumbers());
}

TEST(RoundRobinTest, ShortOrCorruptSavedFormChangesNothing) {
    seedRandom(5u);
    const gc::footballDivisions divisions = divisionsOfSizes({4});
    gc::fixtureTable table;
    table.build(divisions);
    const auto before = allFixtures(table);

    const std::string bytes = handMadeTable();
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, bytes.size() - 1}) {
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(table.read(in)) << "cut at " << cut;
        EXPECT_EQ(allFixtures(table), before);
    }
    // A fixture count far beyond what the record holds is refused before anything is allocated.
    std::string huge = bytes;
    const std::size_t countAt = 1 + 4 + 12 + 4 + 4;
    const int32_t big = 0x7fffffff;
    std::memcpy(&huge[countAt], &big, 4);
    gc::binaryReader in(huge);
    EXPECT_FALSE(table.read(in));
    EXPECT_EQ(allFixtures(table), before);
}

}  // namespace

namespace {

TEST(RoundRobinTest, DivisionTooLargeForItsLimitStillEnds) {
    // 30 teams need at least 59 rounds, more than a top division may hold: the build gives up
    // after its bounded tries and keeps a complete schedule rather than hanging.
    seedRandom(8u);
    const gc::footballDivisions divisions = divisionsOfSizes({30});
    gc::fixtureTable table;
    table.build(divisions);
    EXPECT_GT(table.roundCount(1), gc::fixtureTable::kMaxRoundsUpperDivisions);
    int total = 0;
    for (int r = 1; r <= table.roundCount(1); ++r) total += table.fixtureCount(1, r, 0);
    EXPECT_EQ(total, 30 * 29);
}

}  // namespace
