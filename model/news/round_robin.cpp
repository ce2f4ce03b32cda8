// gc::fixtureTable: the random double round robin of every division and its saved form.
#include "model/news/round_robin.h"

#include <algorithm>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/core/random.h"

namespace gc {

namespace {

// Shuffle passes per entry: the team numbers get 2n swaps, the pair list 5 per pair.
constexpr int kTeamShufflePasses = 2;
constexpr int kPairShufflePasses = 5;
constexpr int kFixturePadding = 3;

// One shared team on either side is enough: with 3 v 7 in the round, both 7 v 5 and 2 v 3 are
// refused. This is what keeps a team from playing twice in a round.
bool clashesIn(const std::vector<footballFixture>& round, int home, int away) {
    for (const footballFixture& f : round)
        if (f.home == home || f.away == home || f.home == away || f.away == away) return true;
    return false;
}

template <typename T>
void shuffleBySwaps(std::vector<T>& list, int passes) {
    // Makes passes * n random swaps, so 4 entries with 2 passes get 8. An empty list runs the loop
    // zero times, so no number is drawn from an empty range. A draw of x equal to y uses up its
    // step without a swap.
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < passes * n; ++i) {
        const int x = randInt(n);
        const int y = randInt(n);
        if (x != y) std::swap(list[static_cast<std::size_t>(x)], list[static_cast<std::size_t>(y)]);
    }
}

}  // namespace

void fixtureTable::clear() {
    teamNumbers_.clear();
    rounds_.clear();
}

void fixtureTable::shuffleTeamNumbers() {
    teamNumbers_.clear();
    // The division sizes come through divisions_, so build or attach must have set it. Without it
    // the lists simply end up empty.
    if (divisions_ == nullptr) return;
    for (const auto& division : *divisions_) {
        std::vector<int32_t> numbers;
        for (std::size_t t = 0; t < division.size(); ++t) numbers.push_back(static_cast<int32_t>(t + 1));
        shuffleBySwaps(numbers, kTeamShufflePasses);
        teamNumbers_.push_back(std::move(numbers));
    }
}

int fixtureTable::roundLimit(int division) const {
    return division <= kLastUpperDivision ? kMaxRoundsUpperDivisions : kMaxRoundsLowerDivisions;
}

fixtureTable::roundList fixtureTable::placeDivision(const std::vector<int32_t>& numbers) {
    std::vector<footballFixture> pairs;
    for (std::size_t a = 0; a < numbers.size(); ++a)
        for (std::size_t b = 0; b < numbers.size(); ++b) {
            // Both a v b and b v a pass this test, which gives each pair a home and an away match.
            // Twenty teams make 380 pairs; with at most 10 in a round they need 38 rounds or more,
            // plus the empty last one.
            if (a == b) continue;
            footballFixture f;
            f.home = numbers[a];
            f.away = numbers[b];
            pairs.push_back(f);
        }
    shuffleBySwaps(pairs, kPairShufflePasses);

    roundList rounds;
    // Each pass fills one round with the pairs that fit and hands the others on. The first pair
    // never clashes with an empty round, so each pass places at least one while pairs remain, and
    // the loop must end. A division of no teams or one team gets a single empty round.
    for (int j = 1;; ++j) {
        std::vector<footballFixture> round;
        std::vector<footballFixture> left;
        for (footballFixture& pair : pairs) {
            if (clashesIn(round, pair.home, pair.away)) {
                // Deferred pairs keep their order, so those refused earliest are tried first in
                // the next round.
                left.push_back(pair);
                continue;
            }
            pair.round = j;
            pair.state = kFixtureNotStarted;
            round.push_back(pair);
        }
        // Must be read before the move below, after which the contents of round can't be relied
        // on.
        const bool placedNone = round.empty();
        rounds.push_back(std::move(round));
        if (placedNone) break;   // stays as the empty last round
        pairs = std::move(left);
    }
    return rounds;
}

// Only the address of divisions is kept, and shuffleTeamNumbers reads through it, so the league's
// divisions must outlive the table or be attached anew.
void fixtureTable::build(const footballDivisions& divisions) {
    rounds_.clear();
    divisions_ = &divisions;
    shuffleTeamNumbers();
    for (std::size_t i = 0; i < teamNumbers_.size(); ++i) {
        const int division = static_cast<int>(i + 1);
        roundList best = placeDivision(teamNumbers_[i]);
        // The size compared includes the empty last round, so a limit of 47 allows 46 rounds with
        // matches. The try above the loop counts as the first, making kMaxBuildTries placements at
        // most. Each retry shuffles the pairs afresh and so can come out shorter.
        for (int tries = 1; static_cast<int>(best.size()) > roundLimit(division) && tries < kMaxBuildTries;
             ++tries) {
            roundList again = placeDivision(teamNumbers_[i]);
            if (again.size() < best.size()) best = std::move(again);
        }
        rounds_.push_back(std::move(best));
    }
}

const footballFixture* fixtureTable::fixture(int division, int round, int number) const {
    // All three numbers are 1-based here and turned into 0-based indexes below. The empty last
    // round passes the round check, but no number fits it, so it answers none.
    if (division < 1 || division > divisionCount() || round < 1 || number < 1) return nullptr;
    const roundList& rounds = rounds_[static_cast<std::size_t>(division - 1)];
    if (round > static_cast<int>(rounds.size())) return nullptr;
    const auto& fixtures = rounds[static_cast<std::size_t>(round - 1)];
    if (number > static_cast<int>(fixtures.size())) return nullptr;
    return &fixtures[static_cast<std::size_t>(number - 1)];
}

footballFixture* fixtureTable::fixture(int division, int round, int number) {
    // as_const selects the const overload, which does the checking; a plain call would call this
    // method again without end. Casting const away is allowed because this table itself isn't
    // const.
    return const_cast<footballFixture*>(std::as_const(*this).fixture(division, round, number));
}

int fixtureTable::roundCount(int division) const {
    if (division < 1 || division > divisionCount()) return 0;
    return static_cast<int>(rounds_[static_cast<std::size_t>(division - 1)].size());
}

int fixtureTable::fixtureCount(int division, int round, int offset) const {
    if (division < 1 || division > divisionCount()) return 0;
    // The zero test looks at round before the offset is added. Round 3 with offset -3 therefore
    // answers 0 fixtures, not the number of rounds.
    if (round == 0) return roundCount(division);
    const int r = round + offset;
    if (r <= 0 || r > roundCount(division)) return 0;
    return static_cast<int>(
        rounds_[static_cast<std::size_t>(division - 1)][static_cast<std::size_t>(r - 1)].size());
}

int fixtureTable::longestDivision() const {
    int best = 1;
    for (int d = 2; d <= divisionCount(); ++d)
        if (roundCount(d) > roundCount(best)) best = d;
    return best;
}

bool fixtureTable::clashes(int division, int round, int home, int away) const {
    // A round that does not exist holds nothing to clash with, so the answer is false.
    if (division < 1 || division > divisionCount() || round < 1 || round > roundCount(division))
        return false;
    return clashesIn(rounds_[static_cast<std::size_t>(division - 1)][static_cast<std::size_t>(round - 1)],
                     home, away);
}

// Each list is preceded by its length, and read must take the values in exactly this order. A
// fixture takes 1 + 3 + 5 * 4 + 1 + 3 = 28 bytes, which has to stay equal to
// footballFixture::kRecordSize.
void fixtureTable::write(binaryWriter& out) const {
    out.u8(reserved);
    out.i32(static_cast<int32_t>(teamNumbers_.size()));
    for (const auto& list : teamNumbers_) {
        out.i32(static_cast<int32_t>(list.size()));
        for (int32_t n : list) out.i32(n);
    }
    out.i32(static_cast<int32_t>(rounds_.size()));
    for (const roundList& rounds : rounds_) {
        out.i32(static_cast<int32_t>(rounds.size()));
        for (const auto& round : rounds) {
            out.i32(static_cast<int32_t>(round.size()));
            for (const footballFixture& f : round) {
                out.u8(f.state);
                out.zeros(kFixturePadding);
                out.i32(f.round);
                out.i32(f.home);
                out.i32(f.away);
                out.i32(f.homeGoals);
                out.i32(f.awayGoals);
                out.u8(f.lastScorer);
                out.zeros(kFixturePadding);
            }
        }
    }
}

// Everything goes into locals first, and the loops also stop as soon as the reader reports a
// failure, so a bad count isn't followed to its end.
bool fixtureTable::read(binaryReader& in) {
    const uint8_t newReserved = in.u8();
    std::vector<std::vector<int32_t>> newNumbers;
    const int32_t lists = in.count(4, "bad team-number list count");
    for (int32_t l = 0; l < lists && in.ok(); ++l) {
        const int32_t n = in.count(4, "bad team-number count");
        std::vector<int32_t> list;
        for (int32_t k = 0; k < n && in.ok(); ++k) list.push_back(in.i32());
        newNumbers.push_back(std::move(list));
    }
    std::vector<roundList> newRounds;
    const int32_t divisions = in.count(4, "bad fixture division count");
    for (int32_t d = 0; d < divisions && in.ok(); ++d) {
        const int32_t roundCount = in.count(4, "bad round count");
        roundList rounds;
        for (int32_t r = 0; r < roundCount && in.ok(); ++r) {
            const int32_t fixtures = in.count(footballFixture::kRecordSize, "bad fixture count");
            std::vector<footballFixture> round;
            for (int32_t k = 0; k < fixtures && in.ok(); ++k) {
                footballFixture f;
                f.state = in.u8();
                in.skip(kFixturePadding);
                f.round = in.i32();
                f.home = in.i32();
                f.away = in.i32();
                f.homeGoals = in.i32();
                f.awayGoals = in.i32();
                f.lastScorer = in.u8();
                in.skip(kFixturePadding);
                round.push_back(f);
            }
            rounds.push_back(std::move(round));
        }
        newRounds.push_back(std::move(rounds));
    }
    // The table is touched only past this point; a failed read leaves the old lists and rounds as
    // they were.
    if (!in.ok()) return false;
    reserved = newReserved;
    teamNumbers_ = std::move(newNumbers);
    rounds_ = std::move(newRounds);
    return true;
}

// Moves the lists rather than copying them, then clears the other table so that it is left plainly
// empty. divisions_ is not taken over.
void fixtureTable::assignContents(fixtureTable&& other) {
    reserved = other.reserved;
    teamNumbers_ = std::move(other.teamNumbers_);
    rounds_ = std::move(other.rounds_);
    other.clear();
}

}  // namespace gc
