// Tests of the football league: the teams file, the season change with promotion and
// relegation, the table and fixture queries and the league's saved section.
#include "model/news/football_league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "tests/model/news/football_test_league.h"

namespace {

using footballtest::FootballFixture;
using FootballLeagueTest = FootballFixture;

// Names in slot order, the order of the teams file, with team numbers counted from 1. A team
// without a name comes out as an empty string, so the list keeps one entry a team.
std::vector<std::string> namesOf(const gc::footballLeague& league, int division) {
    std::vector<std::string> names;
    for (int t = 1; t <= league.teamCount(division); ++t) names.push_back(league.teamName(division, t));
    return names;
}

// Names from the top of the table down. The pointer is used unchecked, which holds because p stays
// within 1 to teamCount; a position outside that range gives null.
std::vector<std::string> tableNames(const gc::footballLeague& league, int division) {
    std::vector<std::string> names;
    for (int p = 1; p <= league.teamCount(division); ++p)
        names.push_back(league.teamAtPosition(division, p)->nameText());
    return names;
}

// Round count 0 asks for the longest division, and that count includes the empty round at the end.
// A longest division of three teams counts 7 rounds, so 6 are played. The league must stand at
// round 1 when this is called. A failed assertion leaves this helper only, and the calling test
// runs on.
void playWholeSeason(gc::footballLeague& league) {
    league.playRounds(league.roundCount(0) - 1);
    ASSERT_TRUE(league.isSeasonOver());
}

TEST_F(FootballLeagueTest, TeamsFileMakesDivisionsRanksAndTableOrder) {
    writeTeams("1\r\nA\r\nB\r\nC\r\n2\r\nD\r\nE\r\nF\r\n");
    gFootballLeague.loadTeams(dir_.prefix());
    ASSERT_EQ(gFootballLeague.divisionCount(), 2);
    EXPECT_EQ(namesOf(gFootballLeague, 1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(namesOf(gFootballLeague, 2), (std::vector<std::string>{"D", "E", "F"}));
    // A rank follows from the place in the file: ten for each division above, plus the team
    // number. Team 2 of division 2 gets 10 + 2 = 12.
    const int ranks[2][3] = {{1, 2, 3}, {11, 12, 13}};
    for (int d = 1; d <= 2; ++d) {
        EXPECT_EQ(gFootballLeague.tableOrder[static_cast<std::size_t>(d - 1)], (std::vector<int8_t>{0, 1, 2}));
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(gFootballLeague.divisions[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(t - 1)].rank,
                      ranks[d - 1][t - 1]);
        // Three teams: one fixture a round, six of them, then the empty round.
        EXPECT_EQ(gFootballLeague.roundCount(d), 7);
        // Round 1 is priced at once.
        EXPECT_NE(gFootballLeague.priceStep(d, 1, gc::kPickHomeWin), 0);
        // Three teams make a single fixture a round, so fixture number 2 does not exist. A missing
        // price shows as step 0, and as a null text below.
        EXPECT_EQ(gFootballLeague.priceStep(d, 2, gc::kPickHomeWin), 0);
        EXPECT_NE(gFootballLeague.priceText(d, 1, gc::kPickDraw), nullptr);
        EXPECT_EQ(gFootballLeague.priceText(d, 2, gc::kPickDraw), nullptr);
    }
    EXPECT_EQ(gFootballLeague.currentRound, 1);
    EXPECT_EQ(gFootballLeague.nextRound, 1);
}

TEST_F(FootballLeagueTest, CommentsBlankLinesGapsAndStrayLines) {
    // A team before any division line is dropped; a blank line is a team without a name; a
    // division number beyond the count so far adds the divisions between.
    writeTeams("Stray Rovers\r\n1 (the top flight)\r\nAlpha Town (founded long ago)\r\n\r\n  Gamma\t\r\n3\r\nDelta\r\n");
    gFootballLeague.loadTeams(dir_.prefix());
    ASSERT_EQ(gFootballLeague.divisionCount(), 3);
    // The bracketed notes and the blanks around a name are cut off, while the blank line still
    // takes slot 2.
    EXPECT_EQ(namesOf(gFootballLeague, 1), (std::vector<std::string>{"Alpha Town", "", "Gamma"}));
    EXPECT_EQ(gFootballLeague.teamCount(2), 0);
    ASSERT_EQ(gFootballLeague.teamCount(3), 1);
    // The rank counts from the division number and not from the teams read so far: division 3
    // starts at 20 + 1 even though division 2 is empty.
    EXPECT_EQ(gFootballLeague.divisions[2][0].rank, 21);
    // The price lists and table orders are indexed by division, so the empty division 2 needs its
    // entries too.
    EXPECT_EQ(gFootballLeague.homePriceSteps.size(), 3u);
    EXPECT_EQ(gFootballLeague.tableOrder.size(), 3u);
}

// No teams file is written here. Each query must then give its neutral answer, and each call that
// plays or changes the season must return without touching a division.
TEST_F(FootballLeagueTest, MissingTeamsFileGivesAnEmptyLeagueThatDoesNothing) {
    gFootballLeague.loadTeams(dir_.prefix());
    EXPECT_EQ(gFootballLeague.divisionCount(), 0);
    EXPECT_EQ(gFootballLeague.roundCount(0), 0);
    EXPECT_EQ(gFootballLeague.fixtureCount(1, 0, 0), 0);
    EXPECT_EQ(gFootballLeague.teamAtPosition(1, 1), nullptr);
    EXPECT_STREQ(gFootballLeague.teamName(1, 1), "");
    // With no rounds at all the season counts as over, so a caller that plays until the season
    // ends stops at once.
    EXPECT_TRUE(gFootballLeague.isSeasonOver());
    EXPECT_FALSE(gFootballLeague.isRoundInPlay());
    gFootballLeague.playRounds(3);
    gFootballLeague.kickOff(14, 0);
    clockAt(15, 0, 0);
    EXPECT_FALSE(gFootballLeague.playTick(false));
    gFootballLeague.startNewSeason();
    EXPECT_EQ(gFootballLeague.divisionCount(), 0);
    EXPECT_EQ(gNewsB.itemCount(), 0);
}

TEST_F(FootballLeagueTest, SeasonChangeSwapsTheBottomThreeAndTheTopThree) {
    // Two divisions of six are the smallest pair in which the three that move and the three that
    // stay are both visible in each table.
    loadLeague({6, 6});
    playWholeSeason(gFootballLeague);
    // Both tables are copied as names before the season change, because the change puts other
    // teams into the slots that the table positions lead to.
    const std::vector<std::string> upper = tableNames(gFootballLeague, 1);
    const std::vector<std::string> lower = tableNames(gFootballLeague, 2);
    // Ranks are remembered by name, since a team's slot and division change while its name goes
    // with it. This needs each name to occur once in the league.
    std::map<std::string, int> rankOf;
    for (const auto& teams : gFootballLeague.divisions)
        for (const gc::footballTeam& t : teams) rankOf[t.nameText()] = t.rank;

    gFootballLeague.startNewSeason();

    // The table order still points at the old slots: position k of division 2 now holds the
    // team that finished at position 7 - k of division 1, and the other way round.
    for (int k = 1; k <= 3; ++k) {
        // For k = 1 this is upper[5], the team that finished sixth, now found through position 1
        // of division 2.
        EXPECT_EQ(gFootballLeague.teamAtPosition(2, k)->nameText(), upper[static_cast<std::size_t>(6 - k)]);
        // For k = 1 the winner of division 2 stands behind position 6 of division 1, the slot that
        // the sixth team left.
        EXPECT_EQ(gFootballLeague.teamAtPosition(1, 7 - k)->nameText(), lower[static_cast<std::size_t>(k - 1)]);
    }
    // Positions 4 to 6 below and 1 to 3 above are outside the exchange and must still lead to the
    // same teams.
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(gFootballLeague.teamAtPosition(2, k)->nameText(), lower[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(gFootballLeague.teamAtPosition(1, k)->nameText(), upper[static_cast<std::size_t>(k - 1)]);
    for (const auto& teams : gFootballLeague.divisions)
        for (const gc::footballTeam& t : teams) {
            EXPECT_EQ(t.rank, rankOf[t.nameText()]) << t.nameText() << " keeps its strength";
            // None of these counters goes below zero, so one sum of 0 shows that each of them was
            // cleared.
            EXPECT_EQ(t.played + t.won + t.drawn + t.lost + t.goalsFor + t.goalsAgainst, 0);
        }
    EXPECT_EQ(gFootballLeague.currentRound, 1);
    EXPECT_EQ(gFootballLeague.nextRound, 1);
    EXPECT_FALSE(gFootballLeague.isSeasonOver());
    // The new season's first round has to be priced by the season change itself, as loading the
    // file does for the first season.
    EXPECT_NE(gFootballLeague.priceStep(1, 1, gc::kPickAwayWin), 0);
}

TEST_F(FootballLeagueTest, ManySeasonsMoveThreeEachWayAndKeepTheLeagueWhole) {
    // The sizes differ on purpose. A middle division gives three teams away at each end, so of the
    // 8 teams in division 2 only two stay, while the 7 of division 4 lose only their top three.
    loadLeague({8, 8, 9, 7});
    const std::vector<int> sizes = {8, 8, 9, 7};
    std::set<std::string> everyone;
    for (int d = 1; d <= 4; ++d)
        for (const std::string& n : namesOf(gFootballLeague, d)) everyone.insert(n);

    for (int season = 0; season < 8; ++season) {
        SCOPED_TRACE("season " + std::to_string(season));
        // The division of each team before the season is played. Comparing it with the division
        // after the change gives the moves.
        std::map<std::string, int> before;
        for (int d = 1; d <= 4; ++d)
            for (const std::string& n : namesOf(gFootballLeague, d)) before[n] = d;
        playWholeSeason(gFootballLeague);
        gFootballLeague.startNewSeason();

        // Counts the movers by the pair of old and new division.
        std::map<std::pair<int, int>, int> moves;
        std::set<std::string> now;
        for (int d = 1; d <= 4; ++d) {
            EXPECT_EQ(gFootballLeague.teamCount(d), sizes[static_cast<std::size_t>(d - 1)]);
            for (const std::string& n : namesOf(gFootballLeague, d)) {
                now.insert(n);
                // A name not seen before the season would read as division 0 here and show up as a
                // move that the expected map does not have.
                if (before[n] != d) ++moves[{before[n], d}];
            }
        }
        // Together with the unchanged team counts this catches a team that is lost or overwritten
        // by another during the swap.
        EXPECT_EQ(now, everyone);
        // Exactly three down and three up between each pair of neighbours, nobody further.
        std::map<std::pair<int, int>, int> expected;
        // This fills six entries of three: 1 to 2, 2 to 3, 3 to 4 and the way back for each.
        // Comparing whole maps also rejects a jump such as 1 to 3, which would add a key.
        for (int d = 1; d < 4; ++d) {
            expected[{d, d + 1}] = 3;
            expected[{d + 1, d}] = 3;
        }
        EXPECT_EQ(moves, expected);
    }
}

TEST_F(FootballLeagueTest, TableAndFixtureQueries) {
    // One even and one odd division, so that the queries meet both a round in which everybody
    // plays and one in which a team has no fixture.
    loadLeague({4, 5});
    gFootballLeague.playRounds(2);
    // After two rounds the current round is the last one played and the next round is the one
    // after it. Between rounds the two differ, while at the start of a season both are 1.
    EXPECT_EQ(gFootballLeague.currentRound, 2);
    EXPECT_EQ(gFootballLeague.nextRound, 3);
    EXPECT_EQ(gFootballLeague.lastRoundDay, gGame.today);

    for (int d = 1; d <= 2; ++d)
        for (int p = 1; p <= gFootballLeague.teamCount(d); ++p) {
            const gc::footballTeam* t = gFootballLeague.teamAtPosition(d, p);
            // The returned pointer leads into the division's own vector, so its distance from the
            // first element, plus 1, is the team number. With this the two lookups are checked as
            // inverses of each other.
            const int number = static_cast<int>(t - gFootballLeague.divisions[static_cast<std::size_t>(d - 1)].data()) + 1;
            EXPECT_EQ(gFootballLeague.tablePosition(d, number), p);
        }
    // Division 1 has four teams. An unknown team number gives position 0 and an unknown position
    // gives null.
    EXPECT_EQ(gFootballLeague.tablePosition(1, 9), 0);
    EXPECT_EQ(gFootballLeague.teamAtPosition(1, 5), nullptr);

    // Round 0 names the next round, with an offset from it.
    EXPECT_EQ(gFootballLeague.fixtureAt(1, 0, 1, 0), gFootballLeague.fixtures.fixture(1, 3, 1));
    EXPECT_EQ(gFootballLeague.fixtureAt(1, 0, 1, -1), gFootballLeague.fixtures.fixture(1, 2, 1));
    // The next round is 3, and 3 - 3 = 0 is no round, so the answer is null.
    EXPECT_EQ(gFootballLeague.fixtureAt(1, 0, 1, -3), nullptr);
    // A round given by number takes the offset as well: 4 + 1 reads round 5.
    EXPECT_EQ(gFootballLeague.fixtureAt(2, 4, 1, 1), gFootballLeague.fixtures.fixture(2, 5, 1));
    EXPECT_EQ(gFootballLeague.fixtureCount(2, 0, 0), gFootballLeague.fixtures.fixtureCount(2, 3, 0));
    EXPECT_EQ(gFootballLeague.fixtureCount(2, 0, -3), 0);
    EXPECT_EQ(gFootballLeague.roundCount(0), std::max(gFootballLeague.roundCount(1), gFootballLeague.roundCount(2)));
    EXPECT_EQ(gFootballLeague.roundsLeft(1), gFootballLeague.roundCount(1) - 2);

    // Every team of the even division plays in a round; one of the odd division sits out.
    int idle = 0;
    for (int t = 0; t < 5; ++t) {
        bool atHome = false;
        // The index t counts from 0 while the sides of a fixture are numbered from 1, hence the t
        // + 1 below. The flag tells which side of the fixture to compare.
        gc::footballFixture* f = gFootballLeague.findTeamFixture(&gFootballLeague.divisions[1][static_cast<std::size_t>(t)], 2, 2, atHome);
        if (f == nullptr) {
            ++idle;
            continue;
        }
        EXPECT_EQ(atHome ? f->home : f->away, t + 1);
    }
    // Each fixture takes two teams, so with two fixtures in the round 5 - 4 = 1 team is idle.
    EXPECT_EQ(idle, 5 - 2 * gFootballLeague.fixtures.fixtureCount(2, 2, 0));
    bool atHome = true;
    // A team of division 2 looked up among the fixtures of division 1 must not match by its number
    // alone.
    EXPECT_EQ(gFootballLeague.findTeamFixture(&gFootballLeague.divisions[1][0], 1, 2, atHome), nullptr);

    // Starts at a value that the call cannot leave standing unnoticed: without open coupons it
    // must be set to 0.
    int firstRound = -1;
    EXPECT_EQ(gFootballLeague.openCouponCount(firstRound), 0);
    EXPECT_EQ(firstRound, 0);
    gFootballLeague.placeCoupon({{1, 1, gc::kPickDraw}}, 5);
    EXPECT_EQ(gFootballLeague.openCouponCount(firstRound), 1);
    // A coupon is placed on the next round, which is 3 after two rounds played.
    EXPECT_EQ(firstRound, 3);

    EXPECT_FALSE(gFootballLeague.isRoundInPlay());
    gFootballLeague.kickOff(14, 0);
    EXPECT_TRUE(gFootballLeague.isRoundInPlay());
}

// Whole section bytes of a league, for comparing a league with its re-read copy.
std::string sectionOf(const gc::footballLeague& league) {
    // Writing does not change the league, so two calls with nothing in between can be compared
    // byte for byte.
    gc::binaryWriter out;
    league.write(out);
    return out.buffer();
}

// The league is saved in the middle of a round, with one coupon from before the kick-off, one
// without selections and one from after it, so that the lists in the section have different
// lengths.
TEST_F(FootballLeagueTest, SavedSectionRoundTripsTablesFixturesPricesAndCoupons) {
    loadLeague({6, 5});
    gFootballLeague.playRounds(3);
    gFootballLeague.placeCoupon({{1, 2, gc::kPickHomeWin}, {2, 1, gc::kPickDraw}}, 20);
    gFootballLeague.placeCoupon({}, 7);
    gFootballLeague.kickOff(15, 30);
    gFootballLeague.placeCoupon({{2, 2, gc::kPickAwayWin}}, 3);
    const std::string bytes = sectionOf(gFootballLeague);

    gc::footballLeague copy;
    copy.secondsPlayed = 77;
    gc::binaryReader in(bytes);
    ASSERT_TRUE(copy.read(in));
    EXPECT_TRUE(in.atEnd());
    // Writing the copy again must give the same bytes, which compares every saved field at once,
    // including those not checked by name below.
    EXPECT_EQ(sectionOf(copy), bytes);
    EXPECT_EQ(copy.secondsPlayed, 77) << "not part of the section";
    EXPECT_EQ(copy.kickOffHour, 15);
    EXPECT_EQ(copy.kickOffMinute, 30);
    for (int d = 1; d <= 2; ++d) EXPECT_EQ(tableNames(copy, d), tableNames(gFootballLeague, d));
    ASSERT_EQ(copy.openCoupons.size(), 3u);
    EXPECT_TRUE(copy.openCoupons[1].selections.empty());
    EXPECT_EQ(copy.openCoupons[1].stake, 7);
    std::vector<gc::couponSelection> legs;
    int stake = 0;
    // Coupon numbers count from 1, and 0 stands for the last. Number 1 is therefore openCoupons[0]
    // with its stake of 20, not the empty coupon at vector index 1.
    ASSERT_TRUE(copy.openCoupon(1, legs, stake));
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[1].division, 2);
    EXPECT_EQ(legs[1].pick, gc::kPickDraw);
    EXPECT_EQ(stake, 20);
    // Three rounds were played and round 4 was kicked off, so the saved state must show it under
    // way.
    EXPECT_EQ(copy.fixtures.fixture(1, 4, 1)->state, gc::kFixtureFirstHalf);
    // The copy goes on playing its own fixtures.
    copy.playRoundAtOnce();
    EXPECT_EQ(copy.nextRound, 5);
}

// A section by hand: one division of two teams ("Up" and one without a name), table order
// [1, 0], one price each way for round 2, a fixture table of round 1 (1 v 2, 2-0) and round 2
// (2 v 1), one open coupon without selections and one settled coupon with one leg. The offsets
// of a few fields are kept for the tests that break them.
struct handMade {
    // The whole section. The offsets below count from its first byte and are taken from the
    // writer's size just before the field is written.
    std::string bytes;
    std::size_t divisionCountAt = 0;
    std::size_t tableOrderAt = 0;
    std::size_t firstHomeAt = 0;
};

handMade handMadeSection() {
    handMade h;
    gc::binaryWriter w;
    // The order of the calls is the format. The reading test finds the last two values again as
    // next round 2 and last round day 41.
    w.i32(0), w.i32(0), w.i32(1), w.i32(2), w.i32(41);     // schedule
    h.divisionCountAt = w.size();
    w.i32(1);                                              // one division
    w.i32(2);                                              // two teams
    w.text("Up");
    // Rank, then played, won, drawn, lost, goals for and goals against: one match, won 2-0. The
    // other team's line mirrors it with one defeat and goals 0-2.
    for (int v : {1, 1, 1, 0, 0, 2, 0}) w.i32(v);
    w.text(static_cast<const char*>(nullptr));             // a team without a name
    for (int v : {2, 1, 0, 0, 1, 0, 2}) w.i32(v);
    h.tableOrderAt = w.size();
    // Slots counted from 0, so the nameless second team leads although it lost. That shows whether
    // reading keeps the saved order or sorts again.
    w.i8(1), w.i8(0);                                      // table order
    w.i32(1), w.i32(1), w.i32(1);
    // Home, away and draw price, in that order, as the price checks of the reading test show.
    w.u8(27), w.u8(31), w.u8(29);
    w.u8(0);                                               // fixture table: reserved
    w.i32(1), w.i32(2), w.i32(1), w.i32(2);
    w.i32(1), w.i32(3);                                    // one division, three rounds
    w.i32(1), w.u8(4), w.zeros(3), w.i32(1);
    h.firstHomeAt = w.size();
    w.i32(1), w.i32(2), w.i32(2), w.i32(0), w.u8(0), w.zeros(3);
    w.i32(1), w.u8(0), w.zeros(3), w.i32(2), w.i32(2), w.i32(1), w.i32(0), w.i32(0), w.u8(0), w.zeros(3);
    // The third round has no fixtures and is written as its count alone.
    w.i32(0);
    w.i32(1), w.i32(15), w.i32(0), w.i32(2), w.zeros(4);      // open coupons
    w.i32(0);
    w.i32(1), w.i32(10), w.i32(3000), w.i32(1), w.zeros(4);   // settled coupons
    w.i32(1), w.i32(1), w.i32(1), w.u8(0), w.zeros(3);
    h.bytes = w.buffer();
    return h;
}

TEST_F(FootballLeagueTest, ReadsAHandMadeSection) {
    const std::string bytes = handMadeSection().bytes;
    gc::binaryReader in(bytes);
    ASSERT_TRUE(gFootballLeague.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(gFootballLeague.lastRoundDay, 41);
    EXPECT_EQ(gFootballLeague.nextRound, 2);
    ASSERT_EQ(gFootballLeague.teamCount(1), 2);
    EXPECT_STREQ(gFootballLeague.teamName(1, 1), "Up");
    EXPECT_FALSE(gFootballLeague.divisions[0][1].name.has_value());
    EXPECT_EQ(gFootballLeague.divisions[0][1].rank, 2);
    EXPECT_EQ(gFootballLeague.divisions[0][0].goalsFor, 2);
    // Team 2 has no points and still stands first: the saved order is taken as it is.
    EXPECT_EQ(gFootballLeague.tablePosition(1, 2), 1);
    EXPECT_EQ(gFootballLeague.priceStep(1, 1, gc::kPickHomeWin), 27);
    EXPECT_EQ(gFootballLeague.priceStep(1, 1, gc::kPickAwayWin), 31);
    EXPECT_EQ(gFootballLeague.priceStep(1, 1, 7), 29) << "any other pick reads the draw";
    ASSERT_NE(gFootballLeague.fixtureAt(1, 1, 1, 0), nullptr);
    // A round given by number reads the played 2-0, while round 0 on the next line leads to round
    // 2, where team 2 is at home.
    EXPECT_EQ(gFootballLeague.fixtureAt(1, 1, 1, 0)->homeGoals, 2);
    EXPECT_EQ(gFootballLeague.fixtureAt(1, 0, 1, 0)->home, 2);
    std::vector<gc::couponSelection> legs;
    int stake = 0, winnings = 0;
    ASSERT_TRUE(gFootballLeague.openCoupon(0, legs, stake));
    EXPECT_TRUE(legs.empty());
    EXPECT_EQ(stake, 15);
    ASSERT_TRUE(gFootballLeague.settledCoupon(1, legs, stake, winnings));
    EXPECT_EQ(winnings, 3000);
    ASSERT_EQ(legs.size(), 1u);
    // One coupon is settled, so number 2 is past the end and gives false.
    EXPECT_FALSE(gFootballLeague.settledCoupon(2, legs, stake, winnings));
    // Writing must reproduce the hand-made bytes, including the missing name, which would differ
    // if it came back as an empty name written another way.
    EXPECT_EQ(sectionOf(gFootballLeague), bytes);
}

// Reading has to be all or nothing. The league starts with other contents than the section, so a
// part taken over before the refusal would show in the comparison.
TEST_F(FootballLeagueTest, ABrokenSectionIsRefusedAndChangesNothing) {
    loadLeague({4});
    const std::string before = sectionOf(gFootballLeague);
    const handMade good = handMadeSection();

    std::vector<std::pair<std::string, std::string>> broken;
    // The cut falls in the last leg of the last coupon. Everything before it reads well, so the
    // refusal comes as late as possible, when a careless reader would already have stored the
    // rest.
    broken.emplace_back("cut short", good.bytes.substr(0, good.bytes.size() - 5));
    std::string order = good.bytes;
    order[good.tableOrderAt] = 0;   // [0, 0]: a team twice in the table
    broken.emplace_back("table order", order);
    std::string fixture = good.bytes;
    fixture[good.firstHomeAt] = 3;   // a team the division does not have
    broken.emplace_back("fixture team", fixture);
    std::string count = good.bytes;
    count[good.divisionCountAt] = static_cast<char>(0x7f);   // more divisions than the bytes hold
    broken.emplace_back("division count", count);

    // The same league goes through all four attempts, so each refusal must also leave it fit for
    // the next one.
    for (const auto& [what, bytes] : broken) {
        gc::binaryReader in(bytes);
        EXPECT_FALSE(gFootballLeague.read(in)) << what;
        EXPECT_EQ(sectionOf(gFootballLeague), before) << what;
    }
}

// Works on a local league and the data directory of the source tree, whose path the build passes
// in as a string macro.
TEST(FootballDataTest, ShippedTeamsLoadWithinTheLimits) {
    const std::string root = std::string(CORVANEL_SOURCE_DIR) + "/data/";
    gc::footballLeague league;
    league.loadTeams(root);
    ASSERT_GE(league.divisionCount(), 2);
    std::set<std::string> names;
    int teams = 0;
    for (int d = 1; d <= league.divisionCount(); ++d) {
        const int n = league.teamCount(d);
        // The season change takes three teams from each end of a middle division, and six are
        // needed for these to be different teams.
        EXPECT_GE(n, 6) << "division " << d;
        EXPECT_LE(n, d <= 2 ? 22 : 24) << "division " << d;
        EXPECT_LE(league.roundCount(d), d <= 2 ? 47 : 50);
        for (int t = 1; t <= n; ++t) {
            // Also catches a blank line in the file, which would load as a team with an empty
            // name.
            EXPECT_GT(std::strlen(league.teamName(d, t)), 3u);
            names.insert(league.teamName(d, t));
        }
        teams += n;
    }
    // A name used twice makes the set smaller than the number of teams.
    EXPECT_EQ(static_cast<int>(names.size()), teams) << "every club once";
    // Every line of the file is a division or a team, and ends in CR LF.
    std::ifstream in(root + gc::footballLeague::kTeamsFile, std::ios::binary);
    int lines = 0;
    // Opened as binary, so the CR stays in the text when getline takes the LF away. A blank line
    // would be a lone CR, which the size check refuses.
    for (std::string line; std::getline(in, line); ++lines) {
        EXPECT_TRUE(line.size() > 1 && line.back() == '\r') << "line " << lines + 1;
    }
    // Fails for a team line before the first division, which loading drops, and for a gap in the
    // division numbers, which adds a division without a line.
    EXPECT_EQ(lines, teams + league.divisionCount());
}

}  // namespace
