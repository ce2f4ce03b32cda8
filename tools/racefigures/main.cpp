// racefigures: plays seeded seasons of a new game through the facade without the view and
// prints, per racing code, the figures to hold against real racing: how often the market's
// favourite wins, the winning times of the standard trips on good ground, falls and unseats by
// race kind, how the outsiders and the runners without a rating fare against their prices, what
// backing every favourite returns by race type, how each price band wins against its implied
// chance, how often the favourite is odds-on (by race type and class), what other simple rules
// return (the top-rated, the lowest weight, every runner of a price band, each tipster's
// selection), each season's mean
// official rating of the horses that ran, and the programme's figures: fields of one age in
// open-age races, the ages of chase runners, the going by season and code, refusals and
// abandoned meetings, the classes of each kind's races, the hunter chases and bumpers by month,
// the bumpers' field sizes and ages, the handicaps among hurdle races, the two-year-old races by
// month and trip, how many runs a home horse makes in a season in each code, the races whose
// name, kind, obstacles or trip disagree, the field sizes of the big races, and each season's
// mean fields.
//
//   racefigures [seasons] [first seed] [flat|jumps|both] [worlds|world]
//
// worlds (the default) plays each season in a new world; world plays them one after another in
// one world.
//
// The day's close reseeds the generator from the clock, so two runs differ a little.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/race_market.h"
#include "model/betting/tipster.h"
#include "model/game/game_state.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/schedule.h"
#include "model/programme/race_entries.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "tools/headless/headless_season.h"
#include "tools/headless/price_bands.h"

namespace {

enum raceKind { kFlat, kHurdles, kChases, kKinds };
const char* const kKindNames[kKinds] = {"flat", "hurdles", "chases"};
// The standard trips of each kind, furlongs.
const std::array<std::vector<int>, kKinds> kStandardTrips = {
    std::vector<int>{5, 6, 7, 8, 10, 12, 16}, std::vector<int>{16, 20, 24}, std::vector<int>{16, 20, 24}};
constexpr int kGoodGoing = 4;
// A runner at 20/1 or longer is an outsider.
constexpr float kOutsiderOdds = 20.0f;

double percent(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Race types a favourite backer can pick out; a race may be in more than one.
enum raceGroup { kHandicap, kNonHandicap, kMaidenNovice, kJuvenile, kBumper, kHunter, kGroups };
const char* const kGroupNames[kGroups] = {"handicap", "non-handicap", "maiden/novice", "juvenile", "bumper",
                                          "hunter"};
constexpr int kBands = headless::kPriceBands;
const char* const* const kBandNames = headless::kPriceBandNames;
int bandOf(float odds) { return headless::priceBandOf(odds); }

struct stakes {
    long long races = 0;
    double returned = 0.0;   // a unit staked on the favourite(s) of each race, split between joint ones
};

struct share {
    long long runners = 0;
    long long wins = 0;
    double expected = 0.0;   // wins the prices imply
};

struct tally {
    long long races = 0;
    long long runners = 0;
    double favouriteWins = 0.0;      // a win shared by joint favourites counts in shares
    long long anyFavouriteWins = 0;  // won by one of the joint favourites
    long long jointFavouriteRaces = 0;
    double favouriteExpected = 0.0;
    std::array<long long, 2> racesByHandicap{};
    std::array<double, 2> favouriteWinsByHandicap{};
    long long fell = 0, unseated = 0, pulledUp = 0;
    share outsiders, unrated;
    std::map<int, std::vector<double>> goodTimes;   // winning seconds by standard trip
    std::array<stakes, kGroups> favouriteStakes{};
    std::array<share, kBands> bands{};
    std::array<stakes, kBands> bandStakes{};   // a unit on every runner of the band
    stakes topRated, lowestWeight;
    std::array<stakes, gc::kTipsterCount> tips{};
    long long oddsOnRaces = 0;
    std::array<long long, kGroups> groupRaces{}, groupOddsOn{};   // races and odds-on races by type
    std::array<long long, 8> classRaces{}, classOddsOn{};         // by class 1..7
    long long deadHeatsForFirst = 0;
    long long refused = 0;
    long long openAgeRaces = 0;      // open to more than one age, six runners or more
    long long sameAgeRaces = 0;      // of those, every runner of one age
    std::array<long long, kGroups> groupOpenAge{}, groupSameAge{};   // the same by race type
};

// Going counts by season (Dec-Feb, Mar-May, Jun-Aug, Sep-Nov) and surface (flat turf, flat
// all-weather, hurdles, chases), by going code 0..11.
constexpr int kSeasons = 4;
const char* const kSeasonNames[kSeasons] = {"winter", "spring", "summer", "autumn"};
constexpr int kSurfaces = 4;
const char* const kSurfaceNames[kSurfaces] = {"flat turf", "all-weather", "hurdles", "chases"};
std::array<std::array<std::array<long long, 12>, kSurfaces>, kSeasons> gGoing{};
// Chase runners by age (index 10: ten and older), and by the year they were born.
std::array<long long, 11> gChaseAges{};
std::map<int, long long> gChaseCrops;
// Meetings, those abandoned by season, and races run on frozen ground.
long long gMeetings = 0, gAbandonedRaces = 0, gFrozenRaces = 0;
std::array<long long, kSeasons> gAbandonedMeetings{};
// Races by kind and class 1..7 (index 0 unused), all and at home (abroad the programme's
// feature races are all there is).
std::array<std::array<long long, 8>, kKinds> gClasses{}, gHomeClasses{};
// By month (index 0 unused): races of each kind, hunter chases, bumpers, flat races on the
// all-weather, two-year-old races and their trips in furlongs.
std::array<std::array<long long, 13>, kKinds> gByMonth{};
std::array<long long, 13> gHunters{}, gBumpers{}, gAllWeather{}, gTwoYearOlds{};
// Home flat races by month, those on the all-weather, and the home feature races on each surface.
std::array<long long, 13> gHomeFlat{}, gHomeAllWeather{};
long long gHomeFeaturesTurf = 0, gHomeFeaturesAllWeather = 0;
std::array<std::map<int, long long>, 13> gTwoYearOldTrips;
long long gHurdleHandicaps = 0;
long long gBumperRunners = 0, gBumperFallers = 0;   // fell, unseated or refused
// Who runs in bumpers: all runners, the favourites and the odds-on ones, those rated over hurdles, those
// that have run over obstacles and those that have won over jumps, their ages and the runs
// they have had (under jumps rules and on the flat).
struct bumperField {
    long long runners = 0, rated = 0, jumped = 0, winners = 0, ages = 0, jumpsRuns = 0, flatRan = 0;
};
std::array<bumperField, 3> gBumperFields{};   // [0] every runner, [1] favourites, [2] odds-on favourites
constexpr std::array<const char*, 3> kBumperFieldNames = {"runners", "favourites", "odds-on favourites"};
// The bumpers' fields: races, runners by age (index 7: seven and older), and those of six
// runners or more with every runner of one age (they count among the hurdle races above).
struct bumperAges {
    long long races = 0, runners = 0, sixOrMore = 0, sameAge = 0;
    std::array<long long, 8> byAge{};
};
bumperAges gBumperAges;
// Juvenile hurdles (and juvenile handicap hurdles): races and runners.
long long gJuvenileHurdles = 0, gJuvenileHurdleRunners = 0;

// Races whose name or type says one kind and whose layout or trip another: hunter chases not
// over fences, juvenile races over fences, bumpers outside their trips, names of a hurdle or a
// chase run over something else.
struct nameFigures {
    long long races = 0, disagree = 0;
    long long hunters = 0, huntersOffFences = 0;
    long long bumpers = 0, bumpersOffTrip = 0;
    long long juveniles = 0, juvenilesOverFences = 0;
    std::map<std::string, long long> examples;   // a few titles that disagree
};
nameFigures gNames;
// Bumpers run from about a mile and a half to two miles and five furlongs.
constexpr float kShortestBumper = 12.0f;
constexpr float kLongestBumper = 21.0f;

// Field sizes by kind (index: runners), and the big races: flat handicaps over a straight trip,
// the summer's feature handicaps on the flat, the feature handicaps over jumps, the other
// feature races, and the feature races the rules let take more than 30.
std::array<std::array<long long, 41>, kKinds> gFieldSizes{};
enum bigRace { kStraightHandicap, kSummerFeatureHandicap, kJumpsFeatureHandicap, kOtherFeature, kMarathon, kBigRaces };
const char* const kBigRaceNames[kBigRaces] = {"flat handicaps on a straight trip", "summer feature handicaps (flat)",
                                              "feature handicaps over jumps", "other feature races",
                                              "feature races over 35.5f"};
const char* const kBigRaceReal[kBigRaces] = {"real: often 18-30 at the big meetings",
                                             "real: 18-30", "real: 16-24", "real: about 8-14", "real: up to 40"};
std::array<std::array<long long, 41>, kBigRaces> gBigFields{};
// Each season's races and runners by kind.
std::vector<std::array<std::array<long long, 2>, kKinds>> gSeasonFields(1);


// Runs per horse per season by code (flat, jumps): each home horse's runs this season, the AI
// trainers' home horses seen in training on the census days (by the code of their career), and
// the figures of the seasons played.
constexpr int kCodes = 2;
const char* const kCodeNames[kCodes] = {"flat", "jumps"};
constexpr int kCensusEvery = 30;
struct seasonRuns {
    std::array<std::map<int, int>, kCodes> runs;
    std::array<std::set<int>, kCodes> inTraining;
};
struct runFigures {
    long long ran = 0, runs = 0, inTraining = 0, trainedRan = 0, trainedRuns = 0;
    long long onceOnly = 0, nineOrMore = 0;
    long long jumpers = 0, jumperRuns = 0;   // on the flat: horses of a jumps career and their runs
    long long anyCode = 0, anyCodeRuns = 0;  // (kept with jumps) horses that ran in either code
    std::vector<int> counts;   // runs of each horse that ran
};
seasonRuns gRuns;
std::vector<std::array<runFigures, kCodes>> gSeasonRuns;

// Every runner of a race just run: a run of its horse in the race's code.
void noteRuns() {
    if (!gRaceEngine.finished()) return;
    const gc::raceField& f = gRaceEngine.field;
    const int code = f.obstacleKind == 0 ? 0 : 1;
    for (int i = 1; i <= f.runnerCount(); ++i)
        if (const gc::horse* h = f.runner(i).horse; h != nullptr && h->region == gGame.homeRegion)
            ++gRuns.runs[static_cast<std::size_t>(code)][h->id];
}

// The AI trainers' home horses in training today, by their career's code.
void censusInTraining() {
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        if (slot == nullptr || (slot->state != gc::kSlotRacing && slot->state != gc::kSlotRacingApart)) continue;
        const gc::horse* h = slot->horse();
        if (h == nullptr || h->region != gGame.homeRegion || h->ageOnDay(gGame.today) < 2) continue;
        const gc::trainer* t = h->trainer();
        if (t == nullptr || t->isPlayer() || gWorld.isPlayerTrainer(t)) continue;
        gRuns.inTraining[h->career.jumpsStage == 0 ? 0 : 1].insert(h->id);
    }
}

void closeSeasonRuns() {
    std::array<runFigures, kCodes> figures{};
    for (std::size_t c = 0; c < kCodes; ++c) {
        runFigures& f = figures[c];
        for (const auto& [id, n] : gRuns.runs[c]) {
            ++f.ran;
            f.runs += n;
            f.onceOnly += n == 1 ? 1 : 0;
            f.nineOrMore += n >= 9 ? 1 : 0;
            f.counts.push_back(n);
        }
        for (int id : gRuns.inTraining[c]) {
            ++f.inTraining;
            const auto found = gRuns.runs[c].find(id);
            if (found == gRuns.runs[c].end()) continue;
            ++f.trainedRan;
            f.trainedRuns += found->second;
        }
    }
    // The jumps horses among the flat's runners, and every home horse's runs in both codes.
    for (const auto& [id, n] : gRuns.runs[0])
        if (gRuns.inTraining[1].count(id) != 0) {
            ++figures[0].jumpers;
            figures[0].jumperRuns += n;
        }
    std::map<int, int> both = gRuns.runs[0];
    for (const auto& [id, n] : gRuns.runs[1]) both[id] += n;
    for (const auto& [id, n] : both) {
        ++figures[1].anyCode;
        figures[1].anyCodeRuns += n;
    }
    gSeasonRuns.push_back(figures);
    gRuns = {};
}

void printRunFigures(const char* label, const runFigures& f) {
    if (f.ran == 0) return;
    std::vector<int> sorted = f.counts;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-6s %6lld horses ran, %.2f runs each (median %d; one run %.1f%%, nine or more %.1f%%); in training "
                "%lld, %.1f%% ran, %.2f runs each of those that ran\n",
                label, f.ran, static_cast<double>(f.runs) / static_cast<double>(f.ran), sorted[sorted.size() / 2],
                percent(static_cast<double>(f.onceOnly), static_cast<double>(f.ran)),
                percent(static_cast<double>(f.nineOrMore), static_cast<double>(f.ran)), f.inTraining,
                percent(static_cast<double>(f.trainedRan), static_cast<double>(f.inTraining)),
                f.trainedRan > 0 ? static_cast<double>(f.trainedRuns) / static_cast<double>(f.trainedRan) : 0.0);
}

void printRuns() {
    std::printf("runs per home horse per season (real: flat about 5-8, jumps about 4-6; in training: the AI "
                "trainers' horses of the code's career):\n");
    std::array<runFigures, kCodes> all{};
    for (std::size_t y = 0; y < gSeasonRuns.size(); ++y)
        for (std::size_t c = 0; c < kCodes; ++c) {
            const runFigures& f = gSeasonRuns[y][c];
            runFigures& a = all[c];
            a.ran += f.ran;
            a.runs += f.runs;
            a.inTraining += f.inTraining;
            a.trainedRan += f.trainedRan;
            a.trainedRuns += f.trainedRuns;
            a.onceOnly += f.onceOnly;
            a.jumpers += f.jumpers;
            a.jumperRuns += f.jumperRuns;
            a.anyCode += f.anyCode;
            a.anyCodeRuns += f.anyCodeRuns;
            a.nineOrMore += f.nineOrMore;
            a.counts.insert(a.counts.end(), f.counts.begin(), f.counts.end());
        }
    for (std::size_t c = 0; c < kCodes; ++c) printRunFigures(kCodeNames[c], all[c]);
    if (all[0].jumpers > 0)
        std::printf("  of the flat's horses %lld were of a jumps career, %.2f flat runs each\n", all[0].jumpers,
                    static_cast<double>(all[0].jumperRuns) / static_cast<double>(all[0].jumpers));
    if (all[1].anyCode > 0)
        std::printf("  in either code %lld horses ran, %.2f runs each\n", all[1].anyCode,
                    static_cast<double>(all[1].anyCodeRuns) / static_cast<double>(all[1].anyCode));
    if (gSeasonRuns.size() < 2) return;
    for (std::size_t y = 0; y < gSeasonRuns.size(); ++y) {
        std::printf("  season %zu:", y + 1);
        for (std::size_t c = 0; c < kCodes; ++c) {
            const runFigures& f = gSeasonRuns[y][c];
            if (f.ran > 0)
                std::printf("  %s %.2f runs (%lld horses)", kCodeNames[c],
                            static_cast<double>(f.runs) / static_cast<double>(f.ran), f.ran);
        }
        std::printf("\n");
    }
}

// Each season's runs of rated horses by rating kind (flat, fences, hurdles).
struct ratingSums {
    std::array<double, 3> sum{};
    std::array<long long, 3> runs{};
};
std::vector<ratingSums> gSeasonRatings(1);

struct runnerSeen {
    double implied = 0.0;
    float odds = 0.0f;
    bool favourite = false;
    bool outsider = false;
    bool unrated = false;
    int rating = -1;
    int weight = 0;
    int horseId = 0;
};

struct raceSeen {
    bool valid = false;
    int kind = kFlat;
    bool handicap = false;
    int trip = 0;   // the standard trip it was run over on good ground, 0 none
    int favourites = 0;
    std::array<bool, kGroups> groups{};
    bool oddsOn = false;
    int raceClass = 0;
    std::vector<runnerSeen> runners;
    std::array<int, gc::kTipsterCount> tips{};   // each tipster's selection, a horse id
};

std::array<tally, kKinds> gTally;
raceSeen gRace;

// The handicapper's moves: winners' rises by their margin (a length or less, one to five, more
// than five), the beaten runners' moves within five pounds, and the largest moves either way.
struct handicapMoves {
    std::array<long long, 3> winners{};
    std::array<double, 3> rise{};
    long long beaten = 0, beatenWithinFive = 0;
    int mostUp = 0, mostDown = 0;
};
handicapMoves gMoves;
const char* const kMarginNames[3] = {"won by a length or less", "by one to five lengths", "by more than five"};

void noteMoves(const gc::raceEngine& e) {
    const int k = e.field.ratingKind();
    const int winner = e.winner();
    for (int i = 1; i <= e.runnerCount(); ++i) {
        const runnerSeen& s = gRace.runners[static_cast<std::size_t>(i) - 1];
        const gc::horse* h = e.field.runner(i).horse;
        if (s.rating < 0 || h == nullptr || e.endOf(i) != gc::runnerEnd::finished) continue;
        const int move = h->rating(k) - s.rating;
        gMoves.mostUp = std::max(gMoves.mostUp, move);
        gMoves.mostDown = std::min(gMoves.mostDown, move);
        if (i == winner && !e.deadHeatForFirst()) {
            const double lengths = e.marginTenths(i) / 10.0;
            const std::size_t band = lengths <= 1.0 ? 0 : lengths <= 5.0 ? 1 : 2;
            ++gMoves.winners[band];
            gMoves.rise[band] += move;
        } else if (i != winner) {
            ++gMoves.beaten;
            if (std::abs(move) <= 5) ++gMoves.beatenWithinFive;
        }
    }
}

void printMoves() {
    std::printf("the handicapper's moves (real: a wide winner up 10-15 lb, a close one 2-4, most beaten horses within a "
                "few pounds): winners");
    for (std::size_t b = 0; b < 3; ++b)
        if (gMoves.winners[b] > 0)
            std::printf("  %s %+.1f lb (%lld)", kMarginNames[b], gMoves.rise[b] / static_cast<double>(gMoves.winners[b]),
                        gMoves.winners[b]);
    std::printf("; beaten runners within 5 lb %.1f%% of %lld; largest moves %+d and %+d\n",
                percent(static_cast<double>(gMoves.beatenWithinFive), static_cast<double>(gMoves.beaten)), gMoves.beaten,
                gMoves.mostUp, gMoves.mostDown);
}

int kindOf(const gc::raceField& f) { return f.obstacleKind == 1 ? kChases : f.obstacleKind == 2 ? kHurdles : kFlat; }

int seasonOf(int dayOfYear) { return (gRules.monthOfDay(dayOfYear) % 12) / 3; }

// The ages the race admits: more than one is an open-age race.
bool openAge(int ageCode) {
    int admitted = 0;
    for (int age = 2; age <= 15; ++age) admitted += gRules.ageCodeAllows(age, ageCode) ? 1 : 0;
    return admitted > 1;
}

// The race types a race is of.
std::array<bool, kGroups> groupsOf(const gc::raceField& f) {
    const int type = f.raceType;
    std::array<bool, kGroups> groups{};
    groups[kHandicap] = gRules.isHandicap(type);
    groups[kNonHandicap] = !groups[kHandicap];
    groups[kMaidenNovice] = gRules.isMaiden(type) || gRules.isNovice(type) || gRules.isNoviceHandicap(type);
    groups[kJuvenile] = gRules.isJuvenile(type) || gRules.isJuvenileHandicap(type) ||
                        f.ageCode == gc::racingRules::kTwoYearOldsOnly;
    groups[kBumper] = gRules.isBumper(type);
    groups[kHunter] = gRules.isHunterChase(type);
    return groups;
}

// A day's meetings once it has run, and those abandoned.
void noteDay(const gc::day& d) {
    for (const gc::meeting& m : d.meetings) {
        ++gMeetings;
        if (!m.isAbandoned()) continue;
        ++gAbandonedMeetings[static_cast<std::size_t>(seasonOf(d.dayOfYear))];
        gAbandonedRaces += static_cast<long long>(m.races.size());
    }
}

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The name, kind, obstacles and trip of a race about to run, held against each other.
void noteName(const gc::raceField& f, int kind) {
    const std::string name = f.featureRef != 0 ? gSchedule.raceName(f.featureRef, gGame.homeRegion) : "";
    const int type = f.raceType;
    const bool hunter = gRules.isHunterChase(type);
    const bool bumper = gRules.isBumper(type);
    const bool juvenile = gRules.isJuvenile(type) || gRules.isJuvenileHandicap(type);
    bool wrong = false;
    ++gNames.races;
    if (hunter) {
        ++gNames.hunters;
        if (kind != kChases) ++gNames.huntersOffFences, wrong = true;
    }
    if (bumper) {
        ++gNames.bumpers;
        if (f.distance < kShortestBumper || f.distance > kLongestBumper) ++gNames.bumpersOffTrip, wrong = true;
    }
    if (juvenile && kind != kFlat) {
        ++gNames.juveniles;
        if (kind == kChases) ++gNames.juvenilesOverFences, wrong = true;
    }
    if (has(name, "Hurdle") && (kind != kHurdles || hunter || bumper)) wrong = true;
    if (has(name, "Chase") && (kind != kChases || bumper)) wrong = true;
    if (has(name, "Handicap") && !gRules.isHandicap(type)) wrong = true;
    if (!wrong) return;
    ++gNames.disagree;
    if (gNames.examples.size() < 6) {
        char trip[32];
        std::snprintf(trip, sizeof trip, " %.1ff ", f.distance);
        ++gNames.examples[(name.empty() ? std::string("(no name)") : name) + trip + kKindNames[kind] + " type " +
                          std::to_string(type)];
    }
}

// The field of a race about to run, among the big races it is of.
void noteFieldSize(const gc::raceField& f, int kind) {
    const std::size_t runners = static_cast<std::size_t>(std::clamp(f.runnerCount(), 0, 40));
    ++gFieldSizes[static_cast<std::size_t>(kind)][runners];
    auto& season = gSeasonFields.back()[static_cast<std::size_t>(kind)];
    ++season[0];
    season[1] += static_cast<long long>(runners);
    const bool handicap = gRules.isHandicap(f.raceType);
    const gc::racecourse* layout = gc::layoutByWorldId(f.courseId, f.layoutType);
    const int month = gRules.monthOfDay(gGame.today);
    if (kind == kFlat && handicap && layout != nullptr && f.distance <= static_cast<float>(layout->straightMaxDistance))
        ++gBigFields[kStraightHandicap][runners];
    if (f.featureRef == 0) return;
    if (f.distance >= gc::racingRules::kMarathonDistance) ++gBigFields[kMarathon][runners];
    else if (kind == kFlat && handicap && month >= 6 && month <= 8) ++gBigFields[kSummerFeatureHandicap][runners];
    else if (kind != kFlat && handicap) ++gBigFields[kJumpsFeatureHandicap][runners];
    else ++gBigFields[kOtherFeature][runners];
}

// The programme's figures of a race about to run.
void noteField(const gc::raceField& f, int kind) {
    noteName(f, kind);
    noteFieldSize(f, kind);
    const int surface = kind == kChases ? 3 : kind == kHurdles ? 2 : gRules.isTurfSurface(f.layoutType) ? 0 : 1;
    const std::size_t going = static_cast<std::size_t>(std::clamp(f.going, 0, 11));
    ++gGoing[static_cast<std::size_t>(seasonOf(gGame.today))][static_cast<std::size_t>(surface)][going];
    if (f.going == gc::racingRules::kFrozenGoing) ++gFrozenRaces;
    const std::size_t k = static_cast<std::size_t>(kind);
    const int raceClass = gRules.raceClass(f.raceType, kind == kFlat ? 0 : 1, f.featureRef);
    ++gClasses[k][static_cast<std::size_t>(std::clamp(raceClass, 1, 7))];
    if (const gc::racecourse* c = gc::courseByWorldId(f.courseId); c != nullptr && c->region() == gGame.homeRegion)
        ++gHomeClasses[k][static_cast<std::size_t>(std::clamp(raceClass, 1, 7))];
    const std::size_t month = static_cast<std::size_t>(std::clamp(gRules.monthOfDay(gGame.today), 1, 12));
    ++gByMonth[k][month];
    if (gRules.isHunterChase(f.raceType)) ++gHunters[month];
    if (gRules.isBumper(f.raceType)) ++gBumpers[month];
    if (kind == kFlat && !gRules.isTurfSurface(f.layoutType)) ++gAllWeather[month];
    if (const gc::racecourse* c = gc::courseByWorldId(f.courseId);
        kind == kFlat && c != nullptr && c->region() == gGame.homeRegion) {
        const bool turf = gRules.isTurfSurface(f.layoutType);
        ++gHomeFlat[month];
        if (!turf) ++gHomeAllWeather[month];
        if (f.featureRef != 0) ++(turf ? gHomeFeaturesTurf : gHomeFeaturesAllWeather);
    }
    if (kind == kHurdles && gRules.isHandicap(f.raceType)) ++gHurdleHandicaps;
    if (kind == kFlat && f.ageCode == gc::racingRules::kTwoYearOldsOnly) {
        ++gTwoYearOlds[month];
        ++gTwoYearOldTrips[month][static_cast<int>(f.distance + 0.5f)];
    }
    tally& t = gTally[static_cast<std::size_t>(kind)];
    std::vector<int> ages;
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const gc::horse* h = f.runner(i).horse;
        if (h == nullptr) continue;
        const int age = h->ageOnDay(gGame.today);
        ages.push_back(age);
        if (kind == kChases) {
            ++gChaseAges[static_cast<std::size_t>(std::clamp(age, 0, 10))];
            ++gChaseCrops[gGame.yearNumber - age];
        }
    }
    const bool oneAge = std::all_of(ages.begin(), ages.end(), [&](int a) { return a == ages.front(); });
    if (ages.size() >= 6 && openAge(f.ageCode)) {
        ++t.openAgeRaces;
        if (oneAge) ++t.sameAgeRaces;
        const std::array<bool, kGroups> groups = groupsOf(f);
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g]) {
                ++t.groupOpenAge[g];
                if (oneAge) ++t.groupSameAge[g];
            }
    }
    if (kind == kHurdles && (gRules.isJuvenile(f.raceType) || gRules.isJuvenileHandicap(f.raceType))) {
        ++gJuvenileHurdles;
        gJuvenileHurdleRunners += static_cast<long long>(ages.size());
    }
    if (gRules.isBumper(f.raceType)) {
        ++gBumperAges.races;
        gBumperAges.runners += static_cast<long long>(ages.size());
        for (int a : ages) ++gBumperAges.byAge[static_cast<std::size_t>(std::clamp(a, 0, 7))];
        if (ages.size() >= 6) {
            ++gBumperAges.sixOrMore;
            if (oneAge) ++gBumperAges.sameAge;
        }
    }
}
// Before the off: the prices and ratings the market set the race out with.
void notePrices() {
    gRace = {};
    const gc::raceField& f = gRaceEngine.field;
    if (f.source == nullptr || !gGame.bookmaker || f.runnerCount() < 2) return;
    const gc::race& r = *f.source;
    gRace.kind = kindOf(f);
    noteField(f, gRace.kind);
    gRace.handicap = gRules.isHandicap(f.raceType);
    const int type = f.raceType;
    gRace.groups = groupsOf(f);
    gRace.raceClass = std::clamp(gRules.raceClass(type, gRace.kind == kFlat ? 0 : 1, f.featureRef), 1, 7);
    if (f.going == kGoodGoing)
        for (int trip : kStandardTrips[static_cast<std::size_t>(gRace.kind)])
            if (std::abs(f.distance - static_cast<float>(trip)) < 0.25f) gRace.trip = trip;
    int shortest = 1 << 20;
    double book = 0.0;
    std::vector<int> steps;
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const std::size_t at = static_cast<std::size_t>(f.runner(i).sourceIndex);
        const int step = at < r.currentPrice.size() ? r.currentPrice[at] : 0;
        if (step <= 0) return;   // a race without a book tells nothing
        steps.push_back(step);
        shortest = std::min(shortest, step);
        book += 1.0 / (gGame.bookmaker->stepValue(step) + 1.0);
    }
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const int step = steps[static_cast<std::size_t>(i) - 1];
        const float odds = gGame.bookmaker->stepValue(step);
        runnerSeen s;
        s.implied = 1.0 / (odds + 1.0) / book;
        s.odds = odds;
        s.favourite = step == shortest;
        if (s.favourite && odds < 1.0f) gRace.oddsOn = true;
        const int rating = f.runner(i).horse->rating(f.ratingKind());
        const std::size_t k = static_cast<std::size_t>(std::clamp(f.ratingKind(), 0, 2));
        if (rating >= 0) {
            gSeasonRatings.back().sum[k] += rating;
            ++gSeasonRatings.back().runs[k];
        }
        s.outsider = odds >= kOutsiderOdds;
        s.unrated = rating < 0;
        s.rating = rating;
        s.weight = f.runner(i).weight;
        s.horseId = runnerHorseId(r, f.runner(i).sourceIndex);
        gRace.favourites += s.favourite ? 1 : 0;
        gRace.runners.push_back(s);
    }
    if (gRules.isBumper(f.raceType))
        for (int i = 1; i <= f.runnerCount(); ++i) {
            const gc::horse& h = *f.runner(i).horse;
            const runnerSeen& s = gRace.runners[static_cast<std::size_t>(i) - 1];
            for (std::size_t w = 0; w < gBumperFields.size(); ++w) {
                if (w >= 1 && !s.favourite) continue;
                if (w == 2 && s.odds >= 1.0f) continue;
                bumperField& b = gBumperFields[w];
                ++b.runners;
                b.rated += h.isRated(gc::kKindHurdles) ? 1 : 0;
                b.jumped += h.attributes.jumpsExperience > 0 || h.attributes.fenceExperience > 0 ? 1 : 0;
                b.winners += h.results.maiden[gc::kCodeJumps] == 0 ? 1 : 0;
                b.ages += h.ageOnDay(gGame.today);
                b.jumpsRuns += h.career.runs[gc::kCodeJumps];
                b.flatRan += h.career.runs[gc::kCodeFlat] > 0 ? 1 : 0;
            }
        }
    for (std::size_t k = 0; k < gGame.tipsters.size(); ++k)
        if (gGame.tipsters[k]) gRace.tips[k] = gGame.tipsters[k]->selection;
    gRace.valid = true;
}

// A unit split between the runners a rule picks; nothing staked when it picks none.
template <typename Pick>
void backRule(stakes& st, int winner, Pick&& picks) {
    int chosen = 0;
    double back = 0.0;
    for (std::size_t i = 0; i < gRace.runners.size(); ++i) {
        if (!picks(gRace.runners[i])) continue;
        ++chosen;
        if (static_cast<int>(i) + 1 == winner) back = gRace.runners[i].odds + 1.0;
    }
    if (chosen == 0) return;
    ++st.races;
    st.returned += back / chosen;
}

// After the race: who won, in what time, and who did not get round.
void noteResult() {
    if (!gRace.valid || !gRaceEngine.finished()) return;
    const gc::raceEngine& e = gRaceEngine;
    if (e.runnerCount() != static_cast<int>(gRace.runners.size())) return;
    tally& t = gTally[static_cast<std::size_t>(gRace.kind)];
    const int winner = e.winner();
    ++t.races;
    ++t.racesByHandicap[gRace.handicap ? 1 : 0];
    if (gRace.favourites > 1) ++t.jointFavouriteRaces;
    if (gRace.oddsOn) ++t.oddsOnRaces;
    for (int g = 0; g < kGroups; ++g)
        if (gRace.groups[static_cast<std::size_t>(g)]) {
            ++t.groupRaces[static_cast<std::size_t>(g)];
            if (gRace.oddsOn) ++t.groupOddsOn[static_cast<std::size_t>(g)];
        }
    ++t.classRaces[static_cast<std::size_t>(gRace.raceClass)];
    if (gRace.oddsOn) ++t.classOddsOn[static_cast<std::size_t>(gRace.raceClass)];
    if (e.deadHeatForFirst()) ++t.deadHeatsForFirst;
    double favouriteReturn = 0.0;
    for (int i = 1; i <= e.runnerCount(); ++i) {
        const runnerSeen& s = gRace.runners[static_cast<std::size_t>(i) - 1];
        const bool won = i == winner;
        ++t.runners;
        if (s.favourite) {
            t.favouriteExpected += s.implied;
            if (won) favouriteReturn += (s.odds + 1.0) / gRace.favourites;
            if (won) {
                const double part = 1.0 / gRace.favourites;
                t.favouriteWins += part;
                t.favouriteWinsByHandicap[gRace.handicap ? 1 : 0] += part;
                ++t.anyFavouriteWins;
            }
        }
        for (auto [in, sh] : {std::pair{s.outsider, &t.outsiders}, std::pair{s.unrated, &t.unrated}}) {
            if (!in) continue;
            ++sh->runners;
            sh->expected += s.implied;
            if (won) ++sh->wins;
        }
        share& band = t.bands[static_cast<std::size_t>(bandOf(s.odds))];
        ++band.runners;
        band.expected += s.implied;
        if (won) ++band.wins;
        if (gRules.isBumper(e.field.raceType)) {
            ++gBumperRunners;
            const gc::runnerEnd end = e.endOf(i);
            if (end == gc::runnerEnd::fell || end == gc::runnerEnd::unseated || end == gc::runnerEnd::refused)
                ++gBumperFallers;
        }
        switch (e.endOf(i)) {
            case gc::runnerEnd::fell: ++t.fell; break;
            case gc::runnerEnd::unseated: ++t.unseated; break;
            case gc::runnerEnd::pulledUp: ++t.pulledUp; break;
            case gc::runnerEnd::refused: ++t.refused; break;
            default: break;
        }
    }
    for (int g = 0; g < kGroups; ++g) {
        if (!gRace.groups[static_cast<std::size_t>(g)]) continue;
        ++t.favouriteStakes[static_cast<std::size_t>(g)].races;
        t.favouriteStakes[static_cast<std::size_t>(g)].returned += favouriteReturn;
    }
    int topRating = -1, lowestWeight = 1 << 20;
    for (const runnerSeen& s : gRace.runners) {
        topRating = std::max(topRating, s.rating);
        lowestWeight = std::min(lowestWeight, s.weight);
    }
    if (topRating >= 0) backRule(t.topRated, winner, [&](const runnerSeen& s) { return s.rating == topRating; });
    backRule(t.lowestWeight, winner, [&](const runnerSeen& s) { return s.weight == lowestWeight; });
    for (std::size_t k = 0; k < gRace.tips.size(); ++k) {
        if (gRace.tips[k] == 0) continue;
        backRule(t.tips[k], winner, [&](const runnerSeen& s) { return s.horseId == gRace.tips[k]; });
    }
    for (std::size_t i = 0; i < gRace.runners.size(); ++i) {
        const runnerSeen& s = gRace.runners[i];
        stakes& st = t.bandStakes[static_cast<std::size_t>(bandOf(s.odds))];
        ++st.races;
        if (static_cast<int>(i) + 1 == winner) st.returned += s.odds + 1.0;
    }
    if (gRace.trip != 0 && winner != 0) t.goodTimes[gRace.trip].push_back(e.finishTime(winner) / 1000.0);
    noteMoves(e);
}

double profit(const stakes& x) { return percent(x.returned - static_cast<double>(x.races), static_cast<double>(x.races)); }

void printTime(double seconds) {
    const int minutes = static_cast<int>(seconds / 60.0);
    std::printf("%d:%04.1f", minutes, seconds - 60.0 * minutes);
}

void printShare(const char* label, const share& s, const tally& t) {
    std::printf("  %-22s %6.1f%% of runners, won %5.1f%% of races, prices imply %5.1f%% (actual/expected %.2f)\n",
                label, percent(static_cast<double>(s.runners), static_cast<double>(t.runners)),
                percent(static_cast<double>(s.wins), static_cast<double>(t.races)),
                percent(s.expected, static_cast<double>(t.races)),
                s.expected > 0 ? static_cast<double>(s.wins) / s.expected : 0.0);
}

// What a unit on every favourite returned, per cent of stakes, for each race type with races.
void printStakes(const std::array<stakes, kGroups>& st) {
    std::printf("  backing every favourite:");
    for (int g = 0; g < kGroups; ++g) {
        const stakes& x = st[static_cast<std::size_t>(g)];
        if (x.races == 0) continue;
        std::printf("  %s %+.1f%% (%lld)", kGroupNames[g], profit(x), x.races);
    }
    std::printf("\n");
}

void printTally(int kind) {
    const tally& t = gTally[static_cast<std::size_t>(kind)];
    if (t.races == 0) return;
    std::printf("%s: %lld races, %.1f runners a race\n", kKindNames[kind], t.races,
                static_cast<double>(t.runners) / static_cast<double>(t.races));
    std::printf("  favourite won          %5.1f%% (joint favourites share a win; handicaps %.1f%% of %lld, "
                "others %.1f%% of %lld)\n",
                percent(t.favouriteWins, static_cast<double>(t.races)),
                percent(t.favouriteWinsByHandicap[1], static_cast<double>(t.racesByHandicap[1])), t.racesByHandicap[1],
                percent(t.favouriteWinsByHandicap[0], static_cast<double>(t.racesByHandicap[0])), t.racesByHandicap[0]);
    std::printf("  a favourite won        %5.1f%% (joint favourites in %.1f%% of races; the prices imply %.1f%%)\n",
                percent(static_cast<double>(t.anyFavouriteWins), static_cast<double>(t.races)),
                percent(static_cast<double>(t.jointFavouriteRaces), static_cast<double>(t.races)),
                percent(t.favouriteExpected, static_cast<double>(t.races)));
    std::printf("  winning times on good ground:");
    for (const auto& [trip, times] : t.goodTimes) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  %df ", trip);
        printTime(sorted[sorted.size() / 2]);
        std::printf(" (%zu)", sorted.size());
    }
    std::printf("\n");
    if (kind != kFlat)
        std::printf("  fell %.2f%%, unseated %.2f%%, fell or unseated %.2f%%, pulled up %.2f%%, refused %.2f%% of "
                    "runners\n",
                    percent(static_cast<double>(t.fell), static_cast<double>(t.runners)),
                    percent(static_cast<double>(t.unseated), static_cast<double>(t.runners)),
                    percent(static_cast<double>(t.fell + t.unseated), static_cast<double>(t.runners)),
                    percent(static_cast<double>(t.pulledUp), static_cast<double>(t.runners)),
                    percent(static_cast<double>(t.refused), static_cast<double>(t.runners)));
    std::printf("  open-age races of 6+ runners with every runner of one age: %.1f%% of %lld\n",
                percent(static_cast<double>(t.sameAgeRaces), static_cast<double>(t.openAgeRaces)), t.openAgeRaces);
    std::printf("  of those by race type:");
    for (std::size_t g = 0; g < t.groupOpenAge.size(); ++g)
        if (t.groupOpenAge[g] > 0)
            std::printf("  %s %.1f%% (%lld)", kGroupNames[g],
                        percent(static_cast<double>(t.groupSameAge[g]), static_cast<double>(t.groupOpenAge[g])),
                        t.groupOpenAge[g]);
    std::printf("\n");
    printShare("outsiders (20/1+)", t.outsiders, t);
    printShare("without a rating", t.unrated, t);
    std::printf("  odds-on favourite in %.1f%% of races, dead heat for first in %.2f%%\n",
                percent(static_cast<double>(t.oddsOnRaces), static_cast<double>(t.races)),
                percent(static_cast<double>(t.deadHeatsForFirst), static_cast<double>(t.races)));
    std::printf("  odds-on by race type:");
    for (int g = 0; g < kGroups; ++g)
        if (t.groupRaces[static_cast<std::size_t>(g)] > 0)
            std::printf("  %s %.1f%% (%lld)", kGroupNames[g],
                        percent(static_cast<double>(t.groupOddsOn[static_cast<std::size_t>(g)]),
                                static_cast<double>(t.groupRaces[static_cast<std::size_t>(g)])),
                        t.groupRaces[static_cast<std::size_t>(g)]);
    std::printf("\n  odds-on by class:");
    for (int c = 1; c <= 7; ++c)
        if (t.classRaces[static_cast<std::size_t>(c)] > 0)
            std::printf("  %d %.1f%% (%lld)", c,
                        percent(static_cast<double>(t.classOddsOn[static_cast<std::size_t>(c)]),
                                static_cast<double>(t.classRaces[static_cast<std::size_t>(c)])),
                        t.classRaces[static_cast<std::size_t>(c)]);
    std::printf("\n");
    printStakes(t.favouriteStakes);
    std::printf("  winners / implied by band:");
    for (int b = 0; b < kBands; ++b) {
        const share& sh = t.bands[static_cast<std::size_t>(b)];
        if (sh.runners == 0) continue;
        std::printf("  %s %.2f (%lld)", kBandNames[b], static_cast<double>(sh.wins) / sh.expected, sh.runners);
    }
    std::printf("\n");
    std::printf("  backing every runner by band:");
    for (int b = 0; b < kBands; ++b)
        if (t.bandStakes[static_cast<std::size_t>(b)].races > 0)
            std::printf("  %s %+.1f%%", kBandNames[b], profit(t.bandStakes[static_cast<std::size_t>(b)]));
    std::printf("\n");
    std::printf("  other rules: top-rated %+.1f%% (%lld), lowest weight %+.1f%% (%lld), tipsters", profit(t.topRated),
                t.topRated.races, profit(t.lowestWeight), t.lowestWeight.races);
    for (const stakes& x : t.tips)
        if (x.races > 0) std::printf(" %+.1f%% (%lld)", profit(x), x.races);
    std::printf("\n");
}

// The going of the races run, per cent by season and surface, and the wet share.
void printGoing() {
    static constexpr const char* kGoingShort[12] = {"none", "hvy", "sft", "gs", "gd", "gf",
                                                    "fm", "hd", "slw", "std", "fst", "frozen"};
    std::printf("going of the races run (%% of each season's races on the surface):\n");
    for (int s = 0; s < kSeasons; ++s)
        for (int k = 0; k < kSurfaces; ++k) {
            const auto& c = gGoing[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
            long long total = 0;
            for (long long n : c) total += n;
            if (total == 0) continue;
            std::printf("  %-6s %-11s %5lld races, soft or heavy %5.1f%%:", kSeasonNames[s], kSurfaceNames[k], total,
                        percent(static_cast<double>(c[1] + c[2]), static_cast<double>(total)));
            for (std::size_t g = 0; g < c.size(); ++g)
                if (c[g] > 0) std::printf(" %s %.1f", kGoingShort[g], percent(static_cast<double>(c[g]), static_cast<double>(total)));
            std::printf("\n");
        }
    long long abandoned = 0;
    for (long long n : gAbandonedMeetings) abandoned += n;
    std::printf("meetings %lld, abandoned %lld (%.2f%%; winter %lld, spring %lld, summer %lld, autumn %lld; %lld races "
                "void); races run on frozen ground %lld\n",
                gMeetings, abandoned, percent(static_cast<double>(abandoned), static_cast<double>(gMeetings)),
                gAbandonedMeetings[0], gAbandonedMeetings[1], gAbandonedMeetings[2], gAbandonedMeetings[3],
                gAbandonedRaces, gFrozenRaces);
}

void printChaseAges() {
    long long total = 0, largest = 0;
    for (long long n : gChaseAges) total += n;
    for (const auto& crop : gChaseCrops) largest = std::max(largest, crop.second);
    if (total == 0) return;
    std::printf("chase runners by age:");
    for (std::size_t a = 4; a < gChaseAges.size(); ++a)
        std::printf(" %zu%s %.1f%%", a, a + 1 == gChaseAges.size() ? "+" : "",
                    percent(static_cast<double>(gChaseAges[a]), static_cast<double>(total)));
    std::printf("; aged 4-5 %.1f%%; the busiest crop %.1f%% of chase runs\n",
                percent(static_cast<double>(gChaseAges[4] + gChaseAges[5]), static_cast<double>(total)),
                percent(static_cast<double>(largest), static_cast<double>(total)));
}

// Class shares by kind, the hunter chases, bumpers and all-weather flat races by month, the
// handicaps among hurdle races, and the two-year-old races by month with their trips.
void printProgramme() {
    std::printf("classes (%% of each kind's races, class 1 first; all races, then at home):\n");
    for (const auto* table : {&gClasses, &gHomeClasses})
        for (int k = 0; k < kKinds; ++k) {
            const auto& counts = (*table)[static_cast<std::size_t>(k)];
            long long total = 0;
            for (long long n : counts) total += n;
            if (total == 0) continue;
            std::printf("  %-8s%s", kKindNames[k], table == &gClasses ? "     " : " home");
            for (std::size_t c = 1; c < 8; ++c)
                std::printf("  %zu %4.1f", c, percent(static_cast<double>(counts[c]), static_cast<double>(total)));
            std::printf("  (%lld)\n", total);
        }
    long long hurdles = 0;
    for (long long n : gByMonth[kHurdles]) hurdles += n;
    if (hurdles > 0)
        std::printf("handicaps %.1f%% of %lld hurdle races\n",
                    percent(static_cast<double>(gHurdleHandicaps), static_cast<double>(hurdles)), hurdles);
    if (gBumperRunners > 0)
        std::printf("bumper runners that fell, unseated or refused: %.2f%% of %lld\n",
                    percent(static_cast<double>(gBumperFallers), static_cast<double>(gBumperRunners)), gBumperRunners);
    for (std::size_t w = 0; w < gBumperFields.size(); ++w) {
        const bumperField& b = gBumperFields[w];
        if (b.runners == 0) continue;
        const auto of = [&](long long n) { return percent(static_cast<double>(n), static_cast<double>(b.runners)); };
        const auto mean = [&](long long n) { return static_cast<double>(n) / static_cast<double>(b.runners); };
        std::printf("bumper %s: %lld, rated over hurdles %.1f%%, run over obstacles %.1f%%, won over jumps %.1f%%, "
                    "age %.2f, jumps runs %.2f, run on the flat %.1f%%\n",
                    kBumperFieldNames[w], b.runners, of(b.rated), of(b.jumped), of(b.winners), mean(b.ages),
                    mean(b.jumpsRuns), of(b.flatRan));
    }
    if (const bumperAges& b = gBumperAges; b.races > 0) {
        const auto of = [&](long long n) { return percent(static_cast<double>(n), static_cast<double>(b.runners)); };
        std::printf("bumpers: %lld races, %.1f runners each; of %lld with 6+ runners every runner of one age %.1f%%; "
                    "runners aged 4 %.1f%%, 5 %.1f%%, 6 %.1f%%, 7+ %.1f%%, younger %.1f%%\n",
                    b.races, static_cast<double>(b.runners) / static_cast<double>(b.races), b.sixOrMore,
                    percent(static_cast<double>(b.sameAge), static_cast<double>(b.sixOrMore)), of(b.byAge[4]),
                    of(b.byAge[5]), of(b.byAge[6]), of(b.byAge[7]), of(b.byAge[0] + b.byAge[1] + b.byAge[2] + b.byAge[3]));
    }
    if (gJuvenileHurdles > 0)
        std::printf("juvenile hurdles: %lld races, %.1f runners each\n", gJuvenileHurdles,
                    static_cast<double>(gJuvenileHurdleRunners) / static_cast<double>(gJuvenileHurdles));
    static constexpr const char* kMonths[13] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::printf("by month: races flat/hurdles/chases, hunter chases %% of chases, bumpers %% of jumps races, "
                "all-weather %% of flat, two-year-old races %% of flat and their trips (furlongs: races)\n");
    for (std::size_t m = 1; m <= 12; ++m) {
        const double flat = static_cast<double>(gByMonth[kFlat][m]);
        const double chases = static_cast<double>(gByMonth[kChases][m]);
        const double jumps = chases + static_cast<double>(gByMonth[kHurdles][m]);
        std::printf("  %s %5lld/%5lld/%5lld  hunters %4.1f%%  bumpers %4.1f%%  all-weather %5.1f%%  2yo %4.1f%%",
                    kMonths[m], gByMonth[kFlat][m], gByMonth[kHurdles][m], gByMonth[kChases][m],
                    percent(static_cast<double>(gHunters[m]), chases), percent(static_cast<double>(gBumpers[m]), jumps),
                    percent(static_cast<double>(gAllWeather[m]), flat),
                    percent(static_cast<double>(gTwoYearOlds[m]), flat));
        for (const auto& [trip, n] : gTwoYearOldTrips[m]) std::printf(" %df:%lld", trip, n);
        std::printf("\n");
    }
    long long homeFlat = 0, homeAllWeather = 0;
    for (std::size_t m = 1; m <= 12; ++m) {
        homeFlat += gHomeFlat[m];
        homeAllWeather += gHomeAllWeather[m];
    }
    if (homeFlat == 0) return;
    std::printf("home flat races on the all-weather: %.1f%% of %lld (real: about 40%%); by month",
                percent(static_cast<double>(homeAllWeather), static_cast<double>(homeFlat)), homeFlat);
    for (std::size_t m = 1; m <= 12; ++m)
        std::printf(" %s %.0f", kMonths[m], percent(static_cast<double>(gHomeAllWeather[m]), static_cast<double>(gHomeFlat[m])));
    long long summerFlat = 0, summerAllWeather = 0;
    for (std::size_t m = 4; m <= 10; ++m) {
        summerFlat += gHomeFlat[m];
        summerAllWeather += gHomeAllWeather[m];
    }
    std::printf("; April to October %.1f%%", percent(static_cast<double>(summerAllWeather), static_cast<double>(summerFlat)));
    std::printf("; home feature races on turf %lld, on the all-weather %lld\n", gHomeFeaturesTurf, gHomeFeaturesAllWeather);
}

void printNames() {
    std::printf("races whose name, kind, obstacles or trip disagree: %lld of %lld (real: none); hunter chases not "
                "over fences %lld of %lld, juvenile races over fences %lld of %lld, bumpers outside %.0f-%.0ff %lld of "
                "%lld\n",
                gNames.disagree, gNames.races, gNames.huntersOffFences, gNames.hunters, gNames.juvenilesOverFences,
                gNames.juveniles, kShortestBumper, kLongestBumper, gNames.bumpersOffTrip, gNames.bumpers);
    for (const auto& [title, n] : gNames.examples) std::printf("  e.g. %s\n", title.c_str());
}

// Races, mean, largest and the share of big fields of one table of field sizes.
void printFieldSizes(const char* label, const std::array<long long, 41>& sizes, int big, const char* real) {
    long long races = 0, runners = 0, over = 0;
    int largest = 0;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        races += sizes[n];
        runners += sizes[n] * static_cast<long long>(n);
        if (sizes[n] > 0) largest = static_cast<int>(n);
        if (static_cast<int>(n) > big) over += sizes[n];
    }
    if (races == 0) {
        std::printf("  %-34s none run\n", label);
        return;
    }
    std::printf("  %-34s %6lld races, %5.1f runners, largest %2d, over %d in %5.1f%% (%s)\n", label, races,
                static_cast<double>(runners) / static_cast<double>(races), largest, big,
                percent(static_cast<double>(over), static_cast<double>(races)), real);
}

void printFields() {
    std::printf("field sizes:\n");
    const char* const kMeanReal[kKinds] = {"real: mean about 9, handicaps on straight courses and the big summer "
                                           "handicaps 18-30",
                                           "real: mean 8-9, big handicaps up to 24",
                                           "real: mean 7-8, the long feature chase up to 40"};
    const int kUsual[kKinds] = {16, 16, 11};
    for (int k = 0; k < kKinds; ++k)
        printFieldSizes(kKindNames[k], gFieldSizes[static_cast<std::size_t>(k)], kUsual[k], kMeanReal[k]);
    for (int b = 0; b < kBigRaces; ++b)
        printFieldSizes(kBigRaceNames[b], gBigFields[static_cast<std::size_t>(b)], 16, kBigRaceReal[b]);
    if (gSeasonFields.size() < 2) return;
    std::printf("runners a race by season (real: the first season as the later ones):\n");
    for (std::size_t y = 0; y < gSeasonFields.size(); ++y) {
        std::printf("  season %zu:", y + 1);
        for (int k = 0; k < kKinds; ++k) {
            const auto& f = gSeasonFields[y][static_cast<std::size_t>(k)];
            if (f[0] > 0)
                std::printf("  %s %.1f (%lld)", kKindNames[k], static_cast<double>(f[1]) / static_cast<double>(f[0]),
                            f[0]);
        }
        std::printf("\n");
    }
}

headless::codes codesNamed(const char* name) {
    if (std::strcmp(name, "flat") == 0) return headless::codes::flat;
    if (std::strcmp(name, "jumps") == 0) return headless::codes::jumps;
    return headless::codes::both;
}

}  // namespace

int main(int argc, char** argv) {
    const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const unsigned firstSeed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    const headless::codes c = argc > 3 ? codesNamed(argv[3]) : headless::codes::both;
    const bool oneWorld = argc > 4 && std::strcmp(argv[4], "world") == 0;
    auto block = std::make_unique<RaceDayData>();
    long long races = 0;
    bool g = false;
    for (int s = 0; s < seasons; ++s) {
        if (!g || !oneWorld) {
            g = headless::startGame("racefigures", c, CORVANEL_BIN_DIR);
            if (!g) {
                std::fprintf(stderr, "racefigures: no game\n");
                return 1;
            }
            seedRandom(firstSeed + static_cast<unsigned>(s));
        }
        bool ended = false;
        for (int days = 0; days < headless::kMaxSeasonDays && !ended; ++days) {
            if (days % kCensusEvery == 0) censusInTraining();
            races += headless::playDay(*block, ended, [](bool finished) {
                if (finished) {
                    noteResult();
                    noteRuns();
                } else {
                    notePrices();
                }
            });
            // The window's first row is the day just closed until the next day rolls it on.
            if (const gc::day* d = gEntries.dayAt(1)) noteDay(*d);
        }
        gSeasonRatings.emplace_back();
        gSeasonFields.emplace_back();
        closeSeasonRuns();
    }
    gSeasonRatings.pop_back();
    gSeasonFields.pop_back();
    std::printf("the handicapper holds flat marks at %.1f, fences at %.1f, hurdles at %.1f\n", ratingScaleLevel(0),
                ratingScaleLevel(1), ratingScaleLevel(2));
    std::printf("%d season(s) from seed %u in %s, %lld races\n", seasons, firstSeed,
                oneWorld ? "one world" : "new worlds", races);
    for (int k = 0; k < kKinds; ++k) printTally(k);
    printGoing();
    printChaseAges();
    printProgramme();
    printNames();
    printFields();
    printMoves();
    printRuns();
    const char* const kRatingKinds[3] = {"flat", "fences", "hurdles"};
    std::printf("mean official rating of rated runners by season:\n");
    for (std::size_t y = 0; y < gSeasonRatings.size(); ++y) {
        std::printf("  season %zu:", y + 1);
        for (std::size_t k = 0; k < 3; ++k) {
            const ratingSums& r = gSeasonRatings[y];
            if (r.runs[k] > 0)
                std::printf("  %s %.1f (%lld runs)", kRatingKinds[k], r.sum[k] / static_cast<double>(r.runs[k]),
                            r.runs[k]);
        }
        std::printf("\n");
    }
    const tally& hurdles = gTally[kHurdles];
    const tally& chases = gTally[kChases];
    if (hurdles.races + chases.races > 0)
        std::printf("jumps: favourite won %.1f%% of %lld races (joint favourites share a win)\n",
                    percent(hurdles.favouriteWins + chases.favouriteWins,
                            static_cast<double>(hurdles.races + chases.races)),
                    hurdles.races + chases.races);
    if (hurdles.races + chases.races > 0) {
        std::array<stakes, kGroups> jumps{};
        for (std::size_t g = 0; g < jumps.size(); ++g)
            for (const tally* t : {&hurdles, &chases}) {
                jumps[g].races += t->favouriteStakes[g].races;
                jumps[g].returned += t->favouriteStakes[g].returned;
            }
        std::printf("jumps:\n");
        printStakes(jumps);
    }
    return 0;
}
