// The football league: the teams file, the season change with promotion and relegation, the
// queries of the tables and fixtures, and the league's saved section.
#include "model/news/football_league.h"

#include <algorithm>
#include <utility>

#include "framework/core/KResource.h"
#include "model/core/binary_stream.h"
#include "model/core/text_stream.h"

// Holds the one global league, fills it from a text file, exchanges teams between neighbouring
// divisions at the season change, answers queries and saves the state. Fixtures name teams by
// their 1-based number in a division's team list, while the table order beside it holds 0-based
// indexes and must contain each team once. Teams, table order and the three price lists run in
// parallel by division. A new game and a new season both rebuild the fixtures before pricing the
// next round. Loading gathers and checks everything in locals before it replaces the league.
gc::footballLeague gFootballLeague;

namespace gc {

namespace {

constexpr int kTeamNumbersPerRecord = 7;   // rank and the six counts
// An empty name still takes 4 bytes, and seven 4-byte numbers follow, so a team needs at least 32
// bytes.
constexpr int kTeamRecordMinBytes = 4 + kTeamNumbersPerRecord * 4;
constexpr int kMaxStoredTeamName = 1023;
constexpr int kCouponPadding = 4;
constexpr int kSelectionPadding = 3;

void writeTeam(binaryWriter& out, const footballTeam& t) {
    out.text(t.name);
    out.i32(t.rank);
    out.i32(t.played);
    out.i32(t.won);
    out.i32(t.drawn);
    out.i32(t.lost);
    out.i32(t.goalsFor);
    out.i32(t.goalsAgainst);
}

footballTeam readTeam(binaryReader& in) {
    footballTeam t;
    // These reads must keep the order of writeTeam, because the saved numbers carry no labels.
    t.name = in.text(kMaxStoredTeamName, "bad team name length");
    t.rank = in.i32();
    t.played = in.i32();
    t.won = in.i32();
    t.drawn = in.i32();
    t.lost = in.i32();
    t.goalsFor = in.i32();
    t.goalsAgainst = in.i32();
    return t;
}

void writeSteps(binaryWriter& out, const std::vector<uint8_t>& steps) {
    // No length is written here: the league's write puts the three lengths ahead of the three
    // lists, and its read passes them to readSteps.
    for (uint8_t s : steps) out.u8(s);
}

std::vector<uint8_t> readSteps(binaryReader& in, int32_t n) {
    std::vector<uint8_t> steps;
    for (int32_t k = 0; k < n && in.ok(); ++k) steps.push_back(in.u8());
    return steps;
}

void writeCoupons(binaryWriter& out, const std::vector<footballCoupon>& coupons) {
    out.i32(static_cast<int32_t>(coupons.size()));
    for (const footballCoupon& c : coupons) {
        out.i32(c.stake);
        out.i32(c.winnings);
        out.i32(c.round);
        // Three numbers and four zero bytes make 16 bytes per coupon, and readCoupons skips the
        // same four.
        out.zeros(kCouponPadding);
    }
    // Selections follow only after the fixed parts of all coupons. The reader therefore creates
    // every coupon first and fills in the selections in a second pass of the same order.
    for (const footballCoupon& c : coupons) {
        out.i32(static_cast<int32_t>(c.selections.size()));
        for (const couponSelection& s : c.selections) {
            out.i32(s.division);
            out.i32(s.fixture);
            out.u8(s.pick);
            // Two 4-byte numbers, one pick byte and three zero bytes make 12 bytes per selection.
            out.zeros(kSelectionPadding);
        }
    }
}

std::vector<footballCoupon> readCoupons(binaryReader& in) {
    std::vector<footballCoupon> coupons;
    const int32_t n = in.count(footballCoupon::kRecordSize, "bad coupon count");
    for (int32_t k = 0; k < n && in.ok(); ++k) {
        footballCoupon c;
        c.stake = in.i32();
        c.winnings = in.i32();
        c.round = in.i32();
        in.skip(kCouponPadding);
        coupons.push_back(std::move(c));
    }
    for (footballCoupon& c : coupons) {
        const int32_t s = in.count(couponSelection::kRecordSize, "bad coupon selection count");
        for (int32_t k = 0; k < s && in.ok(); ++k) {
            couponSelection sel;
            sel.division = in.i32();
            sel.fixture = in.i32();
            sel.pick = in.u8();
            in.skip(kSelectionPadding);
            c.selections.push_back(sel);
        }
        // After a failure the list goes back partly filled; the league's read discards it because
        // it checks the reader afterwards.
        if (!in.ok()) break;
    }
    return coupons;
}

// Each team index of the division exactly once.
bool isPermutation(const std::vector<int8_t>& order, std::size_t teams) {
    // With the right length, no repeats and every index in range, no team can be left out. For 3
    // teams the order 2, 0, 1 passes, while 0, 0, 2 fails at the second 0.
    if (order.size() != teams) return false;
    std::vector<bool> seen(teams, false);
    for (int8_t i : order) {
        if (i < 0 || static_cast<std::size_t>(i) >= teams || seen[static_cast<std::size_t>(i)]) return false;
        seen[static_cast<std::size_t>(i)] = true;
    }
    return true;
}

}  // namespace

footballLeague::footballLeague() { resetSchedule(); }

void footballLeague::resetSchedule() {
    kickOffHour = 0;
    kickOffMinute = 0;
    currentRound = 1;
    nextRound = 1;
    secondsPlayed = 0;
    lastRoundDay = 0;
}

// The fixtures and the schedule are not touched here, so a caller must renew them too, as
// loadTeams and read do.
void footballLeague::clear() {
    divisions.clear();
    tableOrder.clear();
    homePriceSteps.clear();
    awayPriceSteps.clear();
    drawPriceSteps.clear();
    openCoupons.clear();
    settledCoupons.clear();
}

void footballLeague::ensureDivisions(int count) {
    // All five lists grow by one in each step, so a division index that is valid in one is valid
    // in the others. Existing divisions are left alone when the count is already reached.
    while (divisionCount() < count) {
        divisions.emplace_back();
        tableOrder.emplace_back();
        homePriceSteps.emplace_back();
        awayPriceSteps.emplace_back();
        drawPriceSteps.emplace_back();
    }
}

void footballLeague::loadTeams(const std::string& dataRoot) {
    // A new game's league starts at its first round, whatever an earlier game played.
    clear();
    resetSchedule();
    goalSignal = false;
    textStream stream(false);
    // An unopened stream yields no line: the league is then left without divisions.
    const std::string path = dataRoot + kTeamsFile;
    if (!stream.open(path.c_str(), "rb")) KResource::reportIfMissing(path.c_str());
    char line[kTextLineSize];
    int division = 0;
    while (stream.readLine(line, true)) {
        // Only the first character decides: a line that starts with 2 selects division 2, whatever
        // follows, so a team name cannot start with a digit from 1 to 9. Skipped divisions are
        // created empty, and a repeated heading adds to the division it names.
        if (line[0] >= '1' && line[0] <= '9') {
            division = line[0] - '0';
            ensureDivisions(division);
            continue;
        }
        // A team line before any division line, or beyond what a division can hold, is dropped.
        if (division == 0) continue;
        auto& teams = divisions[static_cast<std::size_t>(division - 1)];
        auto& order = tableOrder[static_cast<std::size_t>(division - 1)];
        if (static_cast<int>(teams.size()) >= kMaxTeamsPerDivision) continue;
        footballTeam t;
        t.setName(line);
        // The team's own index keeps the order a permutation even if a division line repeats.
        order.push_back(static_cast<int8_t>(teams.size()));
        // The order already contains this team, so the first team of division 2 gets 1 plus one
        // rank step.
        t.rank = static_cast<int32_t>(order.size()) + (division - 1) * kRankStepPerDivision;
        teams.push_back(std::move(t));
    }
    stream.close();
    fixtures.build(divisions);
    priceRound(nextRound);
}

void footballLeague::resetTeamRecords() {
    for (auto& teams : divisions)
        for (footballTeam& t : teams) t.resetSeason();
}

void footballLeague::startNewSeason() {
    // The pairs are handled from the top down. A team that has just come down sits among the first
    // places of its new division, so the next exchange does not send it down again as long as that
    // division has at least twice kTeamsPromoted teams.
    for (int d = 1; d < divisionCount(); ++d) {
        const int upperTeams = teamCount(d);
        for (int k = 1; k <= kTeamsPromoted; ++k) {
            footballTeam* up = teamAtPosition(d + 1, k);
            footballTeam* down = teamAtPosition(d, upperTeams + 1 - k);
            // Small divisions have fewer places to exchange.
            if (up == nullptr || down == nullptr) continue;
            // The swap exchanges the teams' contents and leaves the table order alone, so each
            // team takes over the other's number and table place. With 20 teams in the upper
            // division, k = 1 exchanges its 20th with the first below, and k = 2 its 19th with the
            // second.
            std::swap(*up, *down);
        }
    }
    resetTeamRecords();
    resetSchedule();
    // Fixtures hold team numbers, so they are built only after the exchanges have settled which
    // team has which number.
    fixtures.build(divisions);
    priceRound(nextRound);
}

// ---- queries ------------------------------------------------------------------------------------

footballTeam* footballLeague::team(int division, int number) {
    // The const version does the range checks for both; casting const away is valid because this
    // object is not const here.
    return const_cast<footballTeam*>(std::as_const(*this).team(division, number));
}

const footballTeam* footballLeague::team(int division, int number) const {
    if (division < 1 || division > divisionCount()) return nullptr;
    const auto& teams = divisions[static_cast<std::size_t>(division - 1)];
    if (number < 1 || number > static_cast<int>(teams.size())) return nullptr;
    return &teams[static_cast<std::size_t>(number - 1)];
}

int footballLeague::teamCount(int division) const {
    if (division < 1 || division > divisionCount()) return 0;
    return static_cast<int>(divisions[static_cast<std::size_t>(division - 1)].size());
}

const char* footballLeague::teamName(int division, int number) const {
    const footballTeam* t = team(division, number);
    return t != nullptr ? t->nameText() : "";
}

const footballTeam* footballLeague::teamAtPosition(int division, int position) const {
    if (division < 1 || division > divisionCount()) return nullptr;
    const auto& order = tableOrder[static_cast<std::size_t>(division - 1)];
    if (position < 1 || position > static_cast<int>(order.size())) return nullptr;
    // The order holds 0-based indexes and team() expects a number from 1. With the order 2, 0, 1,
    // position 1 is team number 3.
    return team(division, order[static_cast<std::size_t>(position - 1)] + 1);
}

footballTeam* footballLeague::teamAtPosition(int division, int position) {
    return const_cast<footballTeam*>(std::as_const(*this).teamAtPosition(division, position));
}

// This is the reverse of teamAtPosition: with the order 2, 0, 1, team number 3 gives position 1.
// An unknown division or number gives 0.
int footballLeague::tablePosition(int division, int number) const {
    if (division < 1 || division > divisionCount()) return 0;
    const auto& order = tableOrder[static_cast<std::size_t>(division - 1)];
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] + 1 == number) return static_cast<int>(i + 1);
    return 0;
}

int footballLeague::roundCount(int division) const {
    // Division 0 asks for the longest season among all divisions.
    if (division != 0) return fixtures.roundCount(division);
    int most = 0;
    for (int d = 1; d <= fixtures.divisionCount(); ++d) most = std::max(most, fixtures.roundCount(d));
    return most;
}

int footballLeague::roundsLeft(int division) const {
    // The current round is not counted as left: in round 36 of 38 the answer is 2. Past the end it
    // stays at 0.
    return std::max(0, roundCount(division) - currentRound);
}

footballFixture* footballLeague::fixtureAt(int division, int round, int number, int offset) {
    // Round 0 stands for the next round, and the offset is added afterwards: with nextRound 7,
    // round 0 and offset -1 give round 6. The sum can fall to 0 or below, so it is tested after
    // the addition.
    const int r = (round == 0 ? nextRound : round) + offset;
    if (r <= 0) return nullptr;
    return fixtures.fixture(division, r, number);
}

int footballLeague::fixtureCount(int division, int round, int offset) const {
    const int r = (round == 0 ? nextRound : round) + offset;
    if (r <= 0) return 0;
    return fixtures.fixtureCount(division, r, 0);
}

footballFixture* footballLeague::findTeamFixture(const footballTeam* t, int division, int round,
                                                 bool& atHome) {
    atHome = false;
    if (t == nullptr || division < 1 || division > divisionCount()) return nullptr;
    const auto& teams = divisions[static_cast<std::size_t>(division - 1)];
    int number = 0;
    // Teams are matched by address, not by name, so a pointer to a copy is not found. After a
    // promotion swap the same address holds another team.
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (&teams[i] == t) number = static_cast<int>(i + 1);
    if (number == 0) return nullptr;
    // Round 0 finds nothing here; it does not stand for the next round as it does in fixtureAt.
    for (int n = 1; n <= fixtures.fixtureCount(division, round, 0) && round > 0; ++n) {
        footballFixture* f = fixtures.fixture(division, round, n);
        if (f->home == number || f->away == number) {
            atHome = f->home == number;
            return f;
        }
    }
    return nullptr;
}

bool footballLeague::isRoundInPlay() const {
    if (currentRound == 0) return false;
    // One fixture speaks for the whole round. It comes from the longest division, which still has
    // fixtures in rounds that shorter divisions no longer play.
    const footballFixture* f = fixtures.fixture(fixtures.longestDivision(), currentRound, 1);
    return f != nullptr && f->state != kFixtureNotStarted && f->state != kFixtureFullTime;
}

bool footballLeague::isSeasonOver() const {
    // One division with a fixture left in the next round keeps the season open. A league without
    // divisions counts as over.
    for (int d = 1; d <= divisionCount(); ++d)
        if (fixtures.fixture(d, nextRound, 1) != nullptr) return false;
    return true;
}

int footballLeague::openCouponCount(int& firstRound) const {
    firstRound = openCoupons.empty() ? 0 : openCoupons.front().round;
    return static_cast<int>(openCoupons.size());
}

// ---- saved section ------------------------------------------------------------------------------

void footballLeague::write(binaryWriter& out) const {
    out.i32(kickOffHour);
    out.i32(kickOffMinute);
    out.i32(currentRound);
    out.i32(nextRound);
    out.i32(lastRoundDay);
    out.i32(divisionCount());
    for (std::size_t d = 0; d < divisions.size(); ++d) {
        const auto& teams = divisions[d];
        out.i32(static_cast<int32_t>(teams.size()));
        for (const footballTeam& t : teams) writeTeam(out, t);
        // A team without an order entry writes its own index, so the number of order bytes equals
        // the number of teams, as the reader expects.
        for (std::size_t k = 0; k < teams.size(); ++k)
            out.i8(k < tableOrder[d].size() ? tableOrder[d][k] : static_cast<int8_t>(k));
        out.i32(static_cast<int32_t>(homePriceSteps[d].size()));
        out.i32(static_cast<int32_t>(awayPriceSteps[d].size()));
        out.i32(static_cast<int32_t>(drawPriceSteps[d].size()));
        writeSteps(out, homePriceSteps[d]);
        writeSteps(out, awayPriceSteps[d]);
        writeSteps(out, drawPriceSteps[d]);
    }
    fixtures.write(out);
    writeCoupons(out, openCoupons);
    writeCoupons(out, settledCoupons);
}

bool footballLeague::read(binaryReader& in) {
    const int32_t newKickOffHour = in.i32();
    const int32_t newKickOffMinute = in.i32();
    const int32_t newCurrentRound = in.i32();
    const int32_t newNextRound = in.i32();
    const int32_t newLastRoundDay = in.i32();

    footballDivisions newDivisions;
    std::vector<std::vector<int8_t>> newOrder;
    std::vector<std::vector<uint8_t>> newHome, newAway, newDraw;
    const int32_t divisionTotal = in.count(4, "bad division count");
    for (int32_t d = 0; d < divisionTotal && in.ok(); ++d) {
        const int32_t teams = in.count(kTeamRecordMinBytes, "bad team count");
        // Marking the failure does not leave the function; the loops below stop because they test
        // the reader, and the final check returns false.
        if (teams > kMaxTeamsPerDivision) in.fail("too many teams in a division");
        std::vector<footballTeam> list;
        for (int32_t t = 0; t < teams && in.ok(); ++t) list.push_back(readTeam(in));
        std::vector<int8_t> order;
        for (int32_t t = 0; t < teams && in.ok(); ++t) order.push_back(in.i8());
        // A repeated index would show one team twice in the table and leave another out.
        if (in.ok() && !isPermutation(order, list.size())) in.fail("bad table order");
        const int32_t h = in.count(1, "bad price list length");
        const int32_t a = in.count(1, "bad price list length");
        const int32_t w = in.count(1, "bad price list length");
        newHome.push_back(readSteps(in, h));
        newAway.push_back(readSteps(in, a));
        newDraw.push_back(readSteps(in, w));
        newDivisions.push_back(std::move(list));
        newOrder.push_back(std::move(order));
    }

    fixtureTable staged;
    // The second test of the reader adds this message only when the table refused its data without
    // marking a failure itself.
    if (in.ok() && !staged.read(in) && in.ok()) in.fail("bad fixture table");
    // Every fixture must name teams of its own division: the round operations book results on them.
    if (in.ok() && staged.divisionCount() > static_cast<int>(newDivisions.size()))
        in.fail("fixtures for a division that does not exist");
    for (int d = 1; d <= staged.divisionCount() && in.ok(); ++d) {
        const int teams = static_cast<int>(newDivisions[static_cast<std::size_t>(d - 1)].size());
        for (int r = 1; r <= staged.roundCount(d) && in.ok(); ++r)
            for (int n = 1; n <= staged.fixtureCount(d, r, 0); ++n) {
                const footballFixture* f = staged.fixture(d, r, n);
                if (f->home < 1 || f->home > teams || f->away < 1 || f->away > teams) {
                    in.fail("fixture names a team that does not exist");
                    break;
                }
            }
    }

    std::vector<footballCoupon> newOpen = readCoupons(in);
    std::vector<footballCoupon> newSettled = readCoupons(in);
    if (!in.ok()) return false;

    clear();
    kickOffHour = newKickOffHour;
    kickOffMinute = newKickOffMinute;
    currentRound = newCurrentRound;
    nextRound = newNextRound;
    lastRoundDay = newLastRoundDay;
    // The teams must be in the member before the fixtures are attached to it, since the local list
    // ends with this function.
    divisions = std::move(newDivisions);
    tableOrder = std::move(newOrder);
    homePriceSteps = std::move(newHome);
    awayPriceSteps = std::move(newAway);
    drawPriceSteps = std::move(newDraw);
    // The table refers to the league's divisions; the rounds come from the file.
    fixtures.attach(divisions);
    fixtures.assignContents(std::move(staged));
    openCoupons = std::move(newOpen);
    settledCoupons = std::move(newSettled);
    return true;
}

}  // namespace gc
