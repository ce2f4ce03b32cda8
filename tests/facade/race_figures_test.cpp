// A season of both codes played headless through the facade, held against real racing: how
// often the market's favourite wins, the winning times of the standard trips on good ground,
// falls and unseats by race kind, how the jumps outsiders fare against their prices, and what
// backing every favourite or every runner of a price band returns.
// Ranges are wide enough for any seed and narrow enough to catch the engine drifting off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "facade/game_facade.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/programme/meeting.h"
#include "model/programme/meeting_generator.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/seeded_season.h"
#include "tools/headless/price_bands.h"

namespace {

constexpr int kGoodGoing = 4;
constexpr float kOutsiderOdds = 20.0f;

enum kindIndex { kFlat, kHurdles, kChases, kKinds };

struct kindFigures {
    int races = 0;
    int runners = 0;
    int fellOrUnseated = 0;
    int deadHeatsForFirst = 0;
    double favouriteWins = 0;          // joint favourites share a win
    int outsiderWins = 0;
    double outsiderExpected = 0;       // wins their prices imply
    std::map<int, std::vector<double>> goodTimes;   // winning seconds by whole furlongs
    double favouriteReturned = 0;      // a unit on the favourite(s) of every race, split
    std::array<int, 2> racesByHandicap{};            // [0] other races, [1] handicaps
    std::array<double, 2> favouriteReturnedByHandicap{};
    int oddsOnRaces = 0;
};

constexpr int kBands = headless::kPriceBands;
struct bandFigures {
    int wins = 0;
    double expected = 0;   // wins the prices imply
};
std::array<bandFigures, kBands> gBands;

std::array<kindFigures, kKinds> gFigures;

// Each home horse's runs of the season by code (0 flat, 1 jumps), by horse id.
std::array<std::map<int, int>, 2> gHomeRuns;

// The home jumps races of May to September at meetings the programme's feature races did not
// make: in all, and those at courses out of their jumps season.
int gSummerJumps = 0;
int gSummerJumpsOutOfSeason = 0;

struct runnerPrice {
    double implied = 0;
    bool favourite = false;
    bool outsider = false;
    float odds = 0;
};
std::vector<runnerPrice> gPrices;

void notePrices() {
    gPrices.clear();
    const gc::raceField& f = gRaceEngine.field;
    if (f.source == nullptr || f.runnerCount() < 2) return;
    double book = 0;
    int shortest = 1 << 20;
    std::vector<int> steps;
    for (const gc::raceRunner& r : f.runners) {
        const std::size_t at = static_cast<std::size_t>(r.sourceIndex);
        const int step = at < f.source->currentPrice.size() ? f.source->currentPrice[at] : 0;
        if (step <= 0) return;
        steps.push_back(step);
        shortest = std::min(shortest, step);
        book += 1.0 / (gGame.bookmaker->stepValue(step) + 1.0);
    }
    for (int step : steps) {
        const float odds = gGame.bookmaker->stepValue(step);
        gPrices.push_back({1.0 / (odds + 1.0) / book, step == shortest, odds >= kOutsiderOdds, odds});
    }
}

void noteResult() {
    const gc::raceEngine& e = gRaceEngine;
    if (!e.finished() || static_cast<int>(gPrices.size()) != e.runnerCount()) return;
    const int kind = e.field.obstacleKind == 1 ? kChases : e.field.obstacleKind == 2 ? kHurdles : kFlat;
    kindFigures& k = gFigures[static_cast<std::size_t>(kind)];
    const int favourites = static_cast<int>(std::count_if(gPrices.begin(), gPrices.end(), [](const runnerPrice& p) {
        return p.favourite;
    }));
    ++k.races;
    if (e.deadHeatForFirst()) ++k.deadHeatsForFirst;
    bool oddsOn = false;
    double returned = 0;
    for (int i = 1; i <= e.runnerCount(); ++i) {
        const runnerPrice& p = gPrices[static_cast<std::size_t>(i) - 1];
        const bool won = i == e.winner();
        ++k.runners;
        if (e.endOf(i) == gc::runnerEnd::fell || e.endOf(i) == gc::runnerEnd::unseated) ++k.fellOrUnseated;
        if (won && p.favourite) k.favouriteWins += 1.0 / favourites;
        if (won && p.favourite) returned = (p.odds + 1.0) / favourites;
        oddsOn = oddsOn || (p.favourite && p.odds < 1.0f);
        bandFigures& band = gBands[static_cast<std::size_t>(headless::priceBandOf(p.odds))];
        band.expected += p.implied;
        if (won) ++band.wins;
        if (p.outsider) {
            k.outsiderExpected += p.implied;
            if (won) ++k.outsiderWins;
        }
    }
    if (oddsOn) ++k.oddsOnRaces;
    for (const gc::raceRunner& r : e.field.runners)
        if (r.horse != nullptr && r.horse->region == gGame.homeRegion) ++gHomeRuns[kind == kFlat ? 0 : 1][r.horse->id];
    const int month = gRules.monthOfDay(gGame.today);
    const gc::racecourse* course = gc::courseByWorldId(e.field.courseId);
    if (kind != kFlat && month >= 5 && month <= 9 && course != nullptr && course->region() == gGame.homeRegion &&
        e.field.meeting != nullptr &&
        std::none_of(e.field.meeting->races.begin(), e.field.meeting->races.end(),
                     [](const gc::meetingRace& mr) { return mr.race.featureRef != 0; })) {
        ++gSummerJumps;
        if (!gc::jumpsCourseInSeason(*course, month)) ++gSummerJumpsOutOfSeason;
    }
    k.favouriteReturned += returned;
    const std::size_t handicap = gRules.isHandicap(e.field.raceType) ? 1 : 0;
    ++k.racesByHandicap[handicap];
    k.favouriteReturnedByHandicap[handicap] += returned;
    const float x = e.field.distance;
    if (e.field.going == kGoodGoing && e.winner() != 0 && std::abs(x - std::round(x)) < 0.01f)
        k.goodTimes[static_cast<int>(std::lround(x))].push_back(e.finishTime(e.winner()) / 1000.0);
}

double medianSeconds(int kind, int furlongs) {
    std::vector<double> t = gFigures[static_cast<std::size_t>(kind)].goodTimes[furlongs];
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

class RaceFigures : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        gFigures = {};
        gBands = {};
        gHomeRuns = {};
        gSummerJumps = 0;
        gSummerJumpsOutOfSeason = 0;
        // One season for every run: the seed is held through the days' closes, which would
        // otherwise reseed from the clock.
        seedRandom(2027u);
        holdSeed(true);
        startGame({1, 1000, "Player", true});
        testsupport::playSeasonRaces(notePrices, noteResult);
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
    }
};

TEST_F(RaceFigures, TheSeasonHasRacesOfEveryKind) {
    for (const kindFigures& k : gFigures) EXPECT_GT(k.races, 500);
}

TEST_F(RaceFigures, TheFavouriteWinsAboutAThird) {
    const kindFigures& flat = gFigures[kFlat];
    const double flatRate = flat.favouriteWins / flat.races;
    EXPECT_GE(flatRate, 0.27);
    EXPECT_LE(flatRate, 0.40);
    const kindFigures& h = gFigures[kHurdles];
    const kindFigures& c = gFigures[kChases];
    const double jumpsRate = (h.favouriteWins + c.favouriteWins) / (h.races + c.races);
    EXPECT_GE(jumpsRate, 0.30);
    EXPECT_LE(jumpsRate, 0.45);
    EXPECT_GE(c.favouriteWins / c.races, 0.25) << "over fences";
}

TEST_F(RaceFigures, FallsAndUnseatsByKind) {
    const kindFigures& c = gFigures[kChases];
    const kindFigures& h = gFigures[kHurdles];
    const double chaseRate = double(c.fellOrUnseated) / c.runners;
    const double hurdleRate = double(h.fellOrUnseated) / h.runners;
    EXPECT_GE(chaseRate, 0.04);
    EXPECT_LE(chaseRate, 0.075);
    EXPECT_GE(hurdleRate, 0.015);
    EXPECT_LE(hurdleRate, 0.035);
    EXPECT_EQ(gFigures[kFlat].fellOrUnseated, 0);
}

TEST_F(RaceFigures, StandardTripsOnGoodGroundTakeRealTimes) {
    struct trip {
        int kind, furlongs;
        double from, to;   // seconds
    };
    for (const trip& t : {trip{kFlat, 5, 57, 62}, trip{kFlat, 7, 83, 88}, trip{kFlat, 8, 95, 102}, trip{kFlat, 12, 146, 154},
                          trip{kHurdles, 16, 230, 240}, trip{kChases, 24, 360, 380}}) {
        const double s = medianSeconds(t.kind, t.furlongs);
        EXPECT_GE(s, t.from) << t.furlongs << " furlongs, kind " << t.kind;
        EXPECT_LE(s, t.to) << t.furlongs << " furlongs, kind " << t.kind;
    }
}

// The judge splits all but a few finishes in a thousand.
TEST_F(RaceFigures, DeadHeatsForFirstAreRare) {
    const kindFigures& flat = gFigures[kFlat];
    ASSERT_GT(flat.races, 500);
    EXPECT_LE(static_cast<double>(flat.deadHeatsForFirst) / flat.races, 0.01);
}

// Over hurdles and fences together, so that the few wins of a season's outsiders are enough to
// tell their prices right (about as many as expected) from far too short (three or four times).
TEST_F(RaceFigures, JumpsOutsidersWinAboutAsOftenAsTheirPricesSay) {
    const kindFigures& h = gFigures[kHurdles];
    const kindFigures& c = gFigures[kChases];
    const double expected = h.outsiderExpected + c.outsiderExpected;
    ASSERT_GT(expected, 5.0);
    EXPECT_LE(h.outsiderWins + c.outsiderWins, 2.5 * expected);
}

// A punter who backs every favourite loses slowly in each code, odds-on favourites are a
// tenth of races or so, and every band from odds-on to 12/1 wins about as often as its prices
// say while the long shots win less: no simple rule beats the market.
TEST_F(RaceFigures, BackingEveryFavouriteLosesSlowlyAndPricesTellTheChances) {
    const kindFigures& f = gFigures[kFlat];
    const kindFigures& h = gFigures[kHurdles];
    const kindFigures& c = gFigures[kChases];
    ASSERT_GT(f.races, 500);
    ASSERT_GT(h.races + c.races, 500);
    const double flatReturn = f.favouriteReturned / f.races - 1.0;
    const double jumpsReturn = (h.favouriteReturned + c.favouriteReturned) / (h.races + c.races) - 1.0;
    EXPECT_GE(flatReturn, -0.22);
    EXPECT_LE(flatReturn, -0.02);
    EXPECT_GE(jumpsReturn, -0.22);
    EXPECT_LE(jumpsReturn, -0.02);
    // Handicaps and the other races alike, both codes together.
    for (std::size_t handicap : {0u, 1u}) {
        double back = 0;
        int races = 0;
        for (const kindFigures& k : gFigures) {
            back += k.favouriteReturnedByHandicap[handicap];
            races += k.racesByHandicap[handicap];
        }
        ASSERT_GT(races, 300) << "handicaps " << handicap;
        EXPECT_GE(back / races - 1.0, -0.25) << "handicaps " << handicap;
        EXPECT_LE(back / races - 1.0, -0.01) << "handicaps " << handicap;
    }
    const double oddsOn = double(f.oddsOnRaces + h.oddsOnRaces + c.oddsOnRaces) / (f.races + h.races + c.races);
    EXPECT_GE(oddsOn, 0.05);
    EXPECT_LE(oddsOn, 0.22);
    for (int b = 0; b <= headless::kLastFairBand; ++b) {
        const bandFigures& band = gBands[static_cast<std::size_t>(b)];
        ASSERT_GT(band.expected, 20.0) << "band " << b;
        EXPECT_GE(band.wins / band.expected, 0.8) << "band " << b;
        EXPECT_LE(band.wins / band.expected, 1.2) << "band " << b;
    }
    const bandFigures& longShots = gBands[kBands - 1];
    ASSERT_GT(longShots.expected, 20.0);
    EXPECT_LE(longShots.wins / longShots.expected, 0.85);
}

// Handicaps and the other races each lose slowly in each code on their own, not one paying
// for the other: a flat handicap's favourite carries no more of the margin than any runner,
// and a short favourite outside handicaps carries its share on its chance.
TEST_F(RaceFigures, FavouritesLoseSlowlyInHandicapsAndOtherRacesOfEachCode) {
    for (const std::vector<int>& code : {std::vector<int>{kFlat}, std::vector<int>{kHurdles, kChases}})
        for (std::size_t handicap : {0u, 1u}) {
            double back = 0;
            int races = 0;
            for (int kind : code) {
                back += gFigures[static_cast<std::size_t>(kind)].favouriteReturnedByHandicap[handicap];
                races += gFigures[static_cast<std::size_t>(kind)].racesByHandicap[handicap];
            }
            ASSERT_GT(races, 300) << "kind " << code.front() << " handicaps " << handicap;
            EXPECT_GE(back / races - 1.0, -0.25) << "kind " << code.front() << " handicaps " << handicap;
            EXPECT_LE(back / races - 1.0, -0.01) << "kind " << code.front() << " handicaps " << handicap;
        }
}

// The world holds horses enough for its programme: a home horse runs about as often in a
// season as real racing's do (flat about five to eight times, jumps four to six), rather than
// every horse carrying a long season so that the races have fields.
TEST_F(RaceFigures, AHomeHorseRunsAsOftenInASeasonAsRealRacingsDo) {
    const auto runsEach = [](const std::map<int, int>& runs) {
        double sum = 0;
        for (const auto& [id, n] : runs) sum += n;
        return runs.empty() ? 0.0 : sum / static_cast<double>(runs.size());
    };
    ASSERT_GT(gHomeRuns[0].size(), 500u);
    ASSERT_GT(gHomeRuns[1].size(), 500u);
    EXPECT_GE(runsEach(gHomeRuns[0]), 5.0);
    EXPECT_LE(runsEach(gHomeRuns[0]), 7.5);
    EXPECT_GE(runsEach(gHomeRuns[1]), 4.0);
    EXPECT_LE(runsEach(gHomeRuns[1]), 5.5);
}

// A race whose conditions leave its ratings open keeps a horse far above its field out of it,
// so an odds-on favourite stands in about one race in eight on the flat and over jumps, as in
// real racing, not in one race in five or six.
// The summer's jumps meetings go to the courses that race over jumps then (the jumps-only
// ones); the big courses that race on the flat too hold their jumps from October to April.
TEST_F(RaceFigures, SummerJumpsMeetingsAreAtTheCoursesThatRaceThen) {
    EXPECT_GT(gSummerJumps, 150);
    EXPECT_EQ(gSummerJumpsOutOfSeason, 0) << "of " << gSummerJumps << " summer jumps races";
}

// One season of one world spreads: over sixteen new worlds the flat's share ran from 11.7 to
// 15.5 %, so the ceiling leaves a point above the eight-to-fifteen of many worlds.
TEST_F(RaceFigures, OddsOnFavouritesStandInAboutOneRaceInEight) {
    for (const std::vector<int>& code : {std::vector<int>{kFlat}, std::vector<int>{kHurdles, kChases}}) {
        int races = 0;
        int oddsOn = 0;
        for (int kind : code) {
            races += gFigures[static_cast<std::size_t>(kind)].races;
            oddsOn += gFigures[static_cast<std::size_t>(kind)].oddsOnRaces;
        }
        ASSERT_GT(races, 500) << "kind " << code.front();
        EXPECT_GE(double(oddsOn) / races, 0.08) << "kind " << code.front();
        EXPECT_LE(double(oddsOn) / races, 0.16) << "kind " << code.front();
    }
}

}  // namespace
