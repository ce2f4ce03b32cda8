// The football league gFootballLeague that feeds the news and the betting shop: its teams and
// divisions, tables, fixture table, the prices of the coming round and the coupons.
//
// Operations live in files by role: football_league.cpp (teams file, season change, queries,
// saved section), football_round.cpp (kick-off, live play, results, tables, prices, coupons).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/news/football_round.h"
#include "model/news/football_team.h"
#include "model/news/round_robin.h"

namespace gc {

class binaryReader;
class binaryWriter;

class footballLeague {
public:
    // Teams a division may hold: its table order is kept in signed bytes.
    static constexpr int kMaxTeamsPerDivision = 127;
    static constexpr int kMaxDivisions = 9;
    // Ranks of a division start this far below those of the division above.
    static constexpr int kRankStepPerDivision = 10;
    // Teams promoted from and relegated to each lower division at a season change.
    static constexpr int kTeamsPromoted = 3;
    // The data root the teams file lies under, and the file.
    static constexpr const char* kDataRoot = "./";
    static constexpr const char* kTeamsFile = "db/_fb/teams.db";

    footballLeague();
    footballLeague(const footballLeague&) = delete;
    footballLeague& operator=(const footballLeague&) = delete;

    // ---- storage and lifecycle (football_league.cpp) ----
    void resetSchedule();
    // Frees the teams, tables, prices and coupons; the schedule and fixture table stay.
    void clear();
    // Reads the teams file (under the data root), builds the fixture table and prices round
    // nextRound. A missing file gives a league without divisions.
    void loadTeams(const std::string& dataRoot = kDataRoot);
    // The league's section of the game-state file. A read that fails leaves the league as it was.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    void resetTeamRecords();
    // Promotion and relegation by the final tables, then a fresh schedule and fixture table.
    void startNewSeason();

    // ---- queries (1-based numbers) ----
    int divisionCount() const { return static_cast<int>(divisions.size()); }
    int teamCount(int division) const;
    // The team's name; an empty text for a team that does not exist.
    const char* teamName(int division, int team) const;
    // The team record at a table position; none outside the table.
    footballTeam* teamAtPosition(int division, int position);
    const footballTeam* teamAtPosition(int division, int position) const;
    // Table position of a team; 0 when it is not in the division's order.
    int tablePosition(int division, int team) const;
    // Division 0: the largest round count over all divisions.
    int roundCount(int division) const;
    int roundsLeft(int division) const;
    // Fixture number of round + offset; round 0 names round nextRound + offset.
    footballFixture* fixtureAt(int division, int round, int number, int offset);
    int fixtureCount(int division, int round, int offset) const;
    // The fixture of that round in which the team record plays, and whether at home.
    footballFixture* findTeamFixture(const footballTeam* team, int division, int round, bool& atHome);
    bool isRoundInPlay() const;
    bool isSeasonOver() const;
    // Open coupons, and the round of the first (0 without coupons).
    int openCouponCount(int& firstRound) const;

    // ---- rounds, tables, prices and coupons (football_round.cpp) ----
    void kickOff(int hour, int minute);
    // Plays the running round up to the play clock's time; answers the goal signal.
    bool playTick(bool reset);
    void playRoundAtOnce();
    void playRounds(int n);
    void finishRound();
    void sortTables();
    void reportLeaders();
    void priceRound(int round);
    // Ladder step of a pick (0 home, 1 away, anything else the draw) for a fixture of the priced
    // round; 0 out of range.
    uint8_t priceStep(int division, int fixture, int pick) const;
    // The step's plain price text; none out of range.
    const char* priceText(int division, int fixture, int pick) const;
    bool placeCoupon(const std::vector<couponSelection>& selections, int stake);
    void settleCoupons();
    void clearSettledCoupons() { settledCoupons.clear(); }
    // Coupon index (1-based; 0 the last): false when there is none such.
    bool openCoupon(int index, std::vector<couponSelection>& selectionsOut, int& stakeOut) const;
    // Settled coupon n (1-based): its value through outValue and its selection count (defined
    // beside the facade); 0 and a value of 0 for no such coupon.
    int settledCouponSelections(int n, int* outValue) const;
    bool settledCoupon(int index, std::vector<couponSelection>& selectionsOut, int& stakeOut,
                       int& winningsOut) const;
    // ((x + randInt(4)) x 28 + 2656) / seconds: a side scores in a step when a draw below this
    // comes up 0.
    static int goalDivisor(int x, int seconds);
    // One live scoring step of a fixture of the division; answers its lastScorer afterwards.
    int scoreStep(int division, footballFixture& fixture, int seconds);

    // Raised when a live scoring step leaves a fixture's last scorer the away side; cleared at
    // kick-off and full time.
    static bool goalSignal;

    int32_t kickOffHour = 0;
    int32_t kickOffMinute = 0;
    int32_t currentRound = 1;
    int32_t nextRound = 1;
    int32_t secondsPlayed = 0;   // not saved
    int32_t lastRoundDay = 0;
    std::vector<footballCoupon> openCoupons;
    std::vector<footballCoupon> settledCoupons;
    footballDivisions divisions;
    std::vector<std::vector<int8_t>> tableOrder;
    fixtureTable fixtures;
    std::vector<std::vector<uint8_t>> homePriceSteps;
    std::vector<std::vector<uint8_t>> awayPriceSteps;
    std::vector<std::vector<uint8_t>> drawPriceSteps;

private:
    // Runs f over every fixture of round currentRound, division by division: f(division, fixture).
    template <typename F>
    void forEachCurrentFixture(F f);
    // Whether a side of the given rank scores in a step of that many seconds.
    static bool sideScores(int rank, int seconds);
    footballTeam* team(int division, int number);
    const footballTeam* team(int division, int number) const;
    // Appends empty divisions (with their tables and price lists) until count exist.
    void ensureDivisions(int count);
};

}  // namespace gc

extern gc::footballLeague gFootballLeague;
