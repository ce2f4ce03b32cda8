// gc::fixtureTable: every division's double round robin, split into rounds in which no team
// plays twice, and the record of the season's results.
#pragma once

#include <cstdint>
#include <vector>

#include "model/news/football_team.h"

namespace gc {

class binaryReader;
class binaryWriter;

// States of a fixture through a round.
constexpr uint8_t kFixtureNotStarted = 0;
constexpr uint8_t kFixtureFirstHalf = 1;
constexpr uint8_t kFixtureHalfTime = 2;
constexpr uint8_t kFixtureSecondHalf = 3;
constexpr uint8_t kFixtureFullTime = 4;

// Who scored last in a fixture.
constexpr uint8_t kHomeScoredLast = 0;
constexpr uint8_t kAwayScoredLast = 1;

struct footballFixture {
    static constexpr int kRecordSize = 28;

    uint8_t state = kFixtureNotStarted;
    int32_t round = 0;        // the round it was placed in
    int32_t home = 0;         // team numbers within the division, 1-based
    int32_t away = 0;
    int32_t homeGoals = 0;
    int32_t awayGoals = 0;
    uint8_t lastScorer = kHomeScoredLast;
};

using footballDivisions = std::vector<std::vector<footballTeam>>;

class fixtureTable {
public:
    // Longest round lists a build keeps: divisions 1 and 2, and the lower ones.
    static constexpr int kMaxRoundsUpperDivisions = 47;
    static constexpr int kMaxRoundsLowerDivisions = 50;
    static constexpr int kLastUpperDivision = 2;
    // A division whose greedy placement keeps overrunning its limit is given up after this many
    // tries; it then keeps its shortest try, so that a bad teams file cannot hang the game.
    static constexpr int kMaxBuildTries = 200;

    fixtureTable() = default;
    fixtureTable(const fixtureTable&) = delete;
    fixtureTable& operator=(const fixtureTable&) = delete;

    // Builds every division's rounds afresh over the league's divisions (kept by reference).
    void build(const footballDivisions& divisions);
    // Fills the team-number lists with 1..n per division and shuffles them.
    void shuffleTeamNumbers();
    // No team-number lists and no rounds; the divisions reference stays.
    void clear();

    // Fixture number of round (both 1-based), or none when the division, round or number does
    // not exist.
    footballFixture* fixture(int division, int round, int number);
    const footballFixture* fixture(int division, int round, int number) const;
    // With round 0 the division's number of rounds; otherwise the fixtures of round + offset, 0
    // when that round does not exist.
    int fixtureCount(int division, int round, int offset) const;
    // The division's rounds, the empty last round included; 0 for a division without rounds.
    int roundCount(int division) const;
    // The division with the most rounds, the first of equals; 1 without divisions.
    int longestDivision() const;
    int divisionCount() const { return static_cast<int>(rounds_.size()); }
    // True when the round already holds a fixture of team home or team away.
    bool clashes(int division, int round, int home, int away) const;

    // The table's part of the saved league; reading replaces lists and rounds only when the
    // whole part reads.
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    // Refers the table to the league's divisions without building anything.
    void attach(const footballDivisions& divisions) { divisions_ = &divisions; }
    // Takes over another table's lists and rounds (a staged read); the divisions reference stays.
    void assignContents(fixtureTable&& other);

    const std::vector<std::vector<int32_t>>& teamNumbers() const { return teamNumbers_; }
    uint8_t reserved = 0;   // never set by the league; saved and read back

private:
    using roundList = std::vector<std::vector<footballFixture>>;

    // Places the shuffled pairs of one division greedily into rounds.
    static roundList placeDivision(const std::vector<int32_t>& numbers);
    int roundLimit(int division) const;

    const footballDivisions* divisions_ = nullptr;
    std::vector<std::vector<int32_t>> teamNumbers_;
    // Per division (0-based), per round (0-based), the fixtures in placing order.
    std::vector<roundList> rounds_;
};

}  // namespace gc
