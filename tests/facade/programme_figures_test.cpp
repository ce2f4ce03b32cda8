// A season of both codes played headless through the facade, held against what real race cards
// look like: fields of mixed ages in open-age races, the ages of the chasers, smaller fields over
// fences than over hurdles, a few refusals in chases, the going by season with a few
// meetings abandoned, the winter's flat racing on the all-weather, and the cards' race types:
// classes, handicaps, hunter chases, bumpers and two-year-old races in their shares and seasons,
// every race run over what its name and type say. Ranges are wide
// enough for any seed and narrow enough to catch the programme drifting off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/programme/schedule.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/seeded_season.h"

namespace {

constexpr std::size_t kOpenAgeField = 6;

enum kindIndex { kFlat, kHurdles, kChases, kKinds };

struct kindFigures {
    int races = 0;
    int runners = 0;
    int openAgeRaces = 0;   // open to more than one age, with six runners or more
    int sameAgeRaces = 0;   // of those, every runner of one age
    int openAgeNovices = 0, sameAgeNovices = 0;   // the same of the novice races
    int refused = 0;
};

std::array<kindFigures, kKinds> gFigures;
// Jumps races in winter (December to February) and flat turf races in summer (June to August),
// and those on soft or heavy ground.
int gWinterJumps = 0, gWinterJumpsWet = 0, gSummerFlat = 0, gSummerFlatWet = 0;
int gFrozenRaces = 0;
int gHeavyRainTurf = 0, gHeavyRainFastTurf = 0;   // turf races after the heaviest rain, and on a dry going
int gAbandoned = 0, gMeetings = 0, gLastDay = -1;
int gChaseRunners = 0;
int gYoungChaseRunners = 0;   // aged four or five

// The cards: flat races at home and those of class 1, hurdle races and handicaps among them,
// chases and hunter chases in and out of the hunters' season (February to June), jumps races
// and bumpers, and two-year-old races with their trips by month (index 0 unused).
struct cardFigures {
    int homeFlat = 0, homeFlatClassOne = 0;
    // Home flat races on the all-weather, and those of the winter (December to February) on
    // turf and on the all-weather.
    int homeAllWeather = 0, winterFlatTurf = 0, winterAllWeather = 0;
    // Home flat races of the turf season (April to October) and those on the all-weather; the
    // all-weather races of June to August; all-weather races whose going is not an all-weather
    // going.
    int turfSeasonFlat = 0, turfSeasonAllWeather = 0, summerAllWeather = 0, allWeatherOffGoing = 0;
    // Ordinary home flat races at a meeting whose feature races are all on turf, and those of
    // them off the turf.
    int turfFeatureCards = 0, turfFeatureCardsOffTurf = 0;
    int hurdles = 0, hurdleHandicaps = 0;
    int chasesInSeason = 0, huntersInSeason = 0, chasesOutOfSeason = 0, huntersOutOfSeason = 0;
    int jumps = 0, bumpers = 0, bumperRunners = 0, bumperFallers = 0;
    std::array<int, 13> flatByMonth{}, twoYearOlds{}, twoYearOldFurlongs{}, longestTwoYearOldTrip{};
};
cardFigures gCards;

// Races whose name or type says one thing and whose layout or trip another, with the first of
// them for the message.
struct nameFigures {
    int hunters = 0, bumpers = 0, jumpsJuveniles = 0, named = 0;
    int huntersOffFences = 0, bumpersOffTrip = 0, juvenilesOverFences = 0, namesOff = 0;
    std::string first;
};
nameFigures gNames;

// Field sizes: the largest of each kind, the big races (the flat's summer feature handicaps, the
// flat handicaps of 17 runners or more) and the races of none of the big kinds over the usual
// field.
struct fieldFigures {
    std::array<int, kKinds> largest{};
    int summerFeatureHandicaps = 0, summerFeatureHandicapRunners = 0;
    int bigFlatHandicaps = 0;
    int ordinaryOverUsual = 0;
};
fieldFigures gFields;
constexpr int kUsualLargestField = 16;
constexpr int kUsualLargestChaseField = 11;

void noteFieldSize(const gc::raceField& f, int kind, int month) {
    fieldFigures& s = gFields;
    const int runners = f.runnerCount();
    int& largest = s.largest[static_cast<std::size_t>(kind)];
    largest = std::max(largest, runners);
    const bool handicap = gRules.isHandicap(f.raceType);
    if (kind == kFlat && handicap && f.featureRef != 0 && month >= 6 && month <= 8) {
        ++s.summerFeatureHandicaps;
        s.summerFeatureHandicapRunners += runners;
    }
    if (kind == kFlat && handicap && runners > kUsualLargestField) ++s.bigFlatHandicaps;
    // A race of none of the big kinds: not a feature race, not a flat handicap.
    if (f.featureRef == 0 && !(kind == kFlat && handicap) &&
        runners > (kind == kChases ? kUsualLargestChaseField : kUsualLargestField))
        ++s.ordinaryOverUsual;
}

int kindOf(const gc::raceField& f) { return f.obstacleKind == 1 ? kChases : f.obstacleKind == 2 ? kHurdles : kFlat; }

bool openAge(int ageCode) {
    int admitted = 0;
    for (int age = 2; age <= 15; ++age) admitted += gRules.ageCodeAllows(age, ageCode) ? 1 : 0;
    return admitted > 1;
}

void noteCard(const gc::raceField& f, int kind, int month) {
    cardFigures& c = gCards;
    const std::size_t at = static_cast<std::size_t>(month);
    if (kind == kFlat) {
        const gc::racecourse* course = gc::courseByWorldId(f.courseId);
        if (course != nullptr && course->region() == gGame.homeRegion) {
            ++c.homeFlat;
            if (gRules.raceClass(f.raceType, 0, f.featureRef) == 1) ++c.homeFlatClassOne;
            const bool turf = gRules.isTurfSurface(f.layoutType);
            if (!turf) ++c.homeAllWeather;
            if (month == 12 || month <= 2) ++(turf ? c.winterFlatTurf : c.winterAllWeather);
            if (month >= 4 && month <= 10) {
                ++c.turfSeasonFlat;
                if (!turf) ++c.turfSeasonAllWeather;
            }
            if (!turf && month >= 6 && month <= 8) ++c.summerAllWeather;
            if (!turf && !gRules.isAllWeatherGoing(f.going)) ++c.allWeatherOffGoing;
            if (f.featureRef == 0 && f.meeting != nullptr) {
                int turfFeatures = 0, otherFeatures = 0;
                for (const gc::meetingRace& mr : f.meeting->races)
                    if (mr.race.featureRef != 0) ++(gRules.isTurfSurface(mr.race.layoutType) ? turfFeatures : otherFeatures);
                if (turfFeatures > 0 && otherFeatures == 0) {
                    ++c.turfFeatureCards;
                    if (!turf) ++c.turfFeatureCardsOffTurf;
                }
            }
        }
        ++c.flatByMonth[at];
        if (f.ageCode == gc::racingRules::kTwoYearOldsOnly) {
            const int furlongs = static_cast<int>(f.distance + 0.5f);
            ++c.twoYearOlds[at];
            c.twoYearOldFurlongs[at] += furlongs;
            c.longestTwoYearOldTrip[at] = std::max(c.longestTwoYearOldTrip[at], furlongs);
        }
        return;
    }
    ++c.jumps;
    if (gRules.isBumper(f.raceType)) ++c.bumpers;
    if (kind == kHurdles) {
        ++c.hurdles;
        if (gRules.isHandicap(f.raceType)) ++c.hurdleHandicaps;
        return;
    }
    const bool season = month >= 2 && month <= 6;
    const bool hunter = gRules.isHunterChase(f.raceType);
    ++(season ? c.chasesInSeason : c.chasesOutOfSeason);
    if (hunter) ++(season ? c.huntersInSeason : c.huntersOutOfSeason);
}

// A bumper runs from about a mile and a half to two miles and five furlongs.
constexpr float kShortestBumper = 12.0f;
constexpr float kLongestBumper = 21.0f;

void noteName(const gc::raceField& f, int kind) {
    nameFigures& n = gNames;
    const auto off = [&](int& count) {
        ++count;
        if (n.first.empty())
            n.first = std::to_string(f.raceType) + " at " + std::to_string(f.distance) + "f kind " + std::to_string(kind) +
                      (f.featureRef != 0 ? std::string(" ") + gSchedule.raceName(f.featureRef, gGame.homeRegion) : "");
    };
    const bool hunter = gRules.isHunterChase(f.raceType);
    const bool bumper = gRules.isBumper(f.raceType);
    if (hunter && (++n.hunters, kind != kChases)) off(n.huntersOffFences);
    if (bumper && (++n.bumpers, f.distance < kShortestBumper || f.distance > kLongestBumper)) off(n.bumpersOffTrip);
    if (kind != kFlat && (gRules.isJuvenile(f.raceType) || gRules.isJuvenileHandicap(f.raceType)) &&
        (++n.jumpsJuveniles, kind == kChases))
        off(n.juvenilesOverFences);
    if (f.featureRef == 0) return;
    const std::string name = gSchedule.raceName(f.featureRef, gGame.homeRegion);
    ++n.named;
    const bool hurdleName = name.find("Hurdle") != std::string::npos;
    const bool chaseName = name.find("Chase") != std::string::npos;
    const bool bumperName = name.find("Bumper") != std::string::npos;
    if ((hurdleName && (kind != kHurdles || hunter || bumper)) || (chaseName && (kind != kChases || bumper)) ||
        (bumperName && !bumper) || (bumper && (hurdleName || chaseName)))
        off(n.namesOff);
}

void noteField() {
    const gc::raceField& f = gRaceEngine.field;
    if (f.source == nullptr || f.runnerCount() < 1) return;
    const int kind = kindOf(f);
    kindFigures& k = gFigures[static_cast<std::size_t>(kind)];
    ++k.races;
    if (gGame.today != gLastDay) {
        gLastDay = gGame.today;
        for (const gc::meeting& m : gGame.currentDay->meetings) {
            ++gMeetings;
            if (m.isAbandoned()) ++gAbandoned;
        }
    }
    const int month = gRules.monthOfDay(gGame.today);
    const bool wet = f.going == 1 || f.going == 2;
    if (f.going == gc::racingRules::kFrozenGoing) ++gFrozenRaces;
    if (f.meeting != nullptr && f.meeting->weatherBytes[1] == gc::racingRules::kHeavyWeather &&
        gRules.isTurfSurface(f.layoutType)) {
        ++gHeavyRainTurf;
        if (f.going >= 5) ++gHeavyRainFastTurf;
    }
    if (kind != kFlat && (month == 12 || month <= 2)) {
        ++gWinterJumps;
        if (wet) ++gWinterJumpsWet;
    }
    if (kind == kFlat && month >= 6 && month <= 8 && gRules.isTurfSurface(f.layoutType)) {
        ++gSummerFlat;
        if (wet) ++gSummerFlatWet;
    }
    noteCard(f, kind, month);
    noteName(f, kind);
    noteFieldSize(f, kind, month);
    std::vector<int> ages;
    for (const gc::raceRunner& r : f.runners) {
        if (r.horse == nullptr) continue;
        const int age = r.horse->ageOnDay(gGame.today);
        ages.push_back(age);
        ++k.runners;
        if (kind == kChases) {
            ++gChaseRunners;
            if (age == 4 || age == 5) ++gYoungChaseRunners;
        }
    }
    if (ages.size() >= kOpenAgeField && openAge(f.ageCode)) {
        ++k.openAgeRaces;
        const bool oneAge = std::all_of(ages.begin(), ages.end(), [&](int a) { return a == ages.front(); });
        if (oneAge) ++k.sameAgeRaces;
        if (gRules.isNovice(f.raceType)) {
            ++k.openAgeNovices;
            if (oneAge) ++k.sameAgeNovices;
        }
    }
}

void noteResult() {
    const gc::raceEngine& e = gRaceEngine;
    if (!e.finished() || e.field.source == nullptr) return;
    kindFigures& k = gFigures[static_cast<std::size_t>(kindOf(e.field))];
    const bool bumper = gRules.isBumper(e.field.raceType);
    for (int i = 1; i <= e.runnerCount(); ++i) {
        const gc::runnerEnd end = e.endOf(i);
        if (end == gc::runnerEnd::refused) ++k.refused;
        if (!bumper) continue;
        ++gCards.bumperRunners;
        if (end == gc::runnerEnd::fell || end == gc::runnerEnd::unseated || end == gc::runnerEnd::refused)
            ++gCards.bumperFallers;
    }
}

class ProgrammeFigures : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        gFigures = {};
        gCards = {};
        gNames = {};
        gFields = {};
        // The seed is held through the days' closes, which would otherwise reseed from the clock.
        seedRandom(4112u);
        holdSeed(true);
        startGame({1, 1000, "Player", true});
        testsupport::playSeasonRaces(noteField, noteResult);
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
    }
};

double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

testing::AssertionResult shareWithin(int part, int whole, double lowest, double highest) {
    const double s = share(part, whole);
    if (s >= lowest && s <= highest) return testing::AssertionSuccess();
    return testing::AssertionFailure() << part << " of " << whole << " is " << s << ", not within " << lowest << " to "
                                       << highest;
}

// Horses are entered from the whole of a trainer's pool, not from a run of one crop.
TEST_F(ProgrammeFigures, OpenAgeFieldsMixTheirAges) {
    int open = 0, same = 0;
    for (int kind = kFlat; kind < kKinds; ++kind) {
        const kindFigures& k = gFigures[static_cast<std::size_t>(kind)];
        ASSERT_GT(k.openAgeRaces, 300) << "kind " << kind;
        EXPECT_LT(share(k.sameAgeRaces, k.openAgeRaces), 0.08) << "kind " << kind;
        open += k.openAgeRaces;
        same += k.sameAgeRaces;
    }
    EXPECT_LT(share(same, open), 0.05);
}

// One crop makes up most of the novice hurdlers (those that began over hurdles at four), yet
// their races mix ages four to seven and older as real ones do: fewer than one open-age field
// in twenty is of one age.
TEST_F(ProgrammeFigures, NoviceHurdlesMixTheirAges) {
    const kindFigures& h = gFigures[kHurdles];
    ASSERT_GT(h.openAgeNovices, 60);
    EXPECT_TRUE(shareWithin(h.sameAgeNovices, h.openAgeNovices, 0.0, 0.05));
}

TEST_F(ProgrammeFigures, FewChasersAreFourOrFive) {
    ASSERT_GT(gChaseRunners, 3000);
    const double young = share(gYoungChaseRunners, gChaseRunners);
    EXPECT_GE(young, 0.04);
    EXPECT_LE(young, 0.18);
}

TEST_F(ProgrammeFigures, ChaseFieldsAreSmallerThanHurdleFields) {
    const kindFigures& h = gFigures[kHurdles];
    const kindFigures& c = gFigures[kChases];
    ASSERT_GT(h.races, 500);
    ASSERT_GT(c.races, 500);
    EXPECT_LT(share(c.runners, c.races), share(h.runners, h.races));
    EXPECT_GE(share(c.runners, c.races), 5.5);
}

// A few chasers in a thousand refuse; hurdles are run through and the flat has nothing to refuse.
TEST_F(ProgrammeFigures, AFewChasersRefuse) {
    const kindFigures& c = gFigures[kChases];
    const double refused = share(c.refused, c.runners);
    EXPECT_GE(refused, 0.001);
    EXPECT_LE(refused, 0.007);
    EXPECT_EQ(gFigures[kHurdles].refused, 0);
    EXPECT_EQ(gFigures[kFlat].refused, 0);
}

// Winter jumping is mostly on soft or heavy ground; summer flat turf seldom is.
TEST_F(ProgrammeFigures, TheGoingFollowsTheSeason) {
    ASSERT_GT(gWinterJumps, 300);
    ASSERT_GT(gSummerFlat, 200);
    const double winter = share(gWinterJumpsWet, gWinterJumps);
    EXPECT_GE(winter, 0.40);
    EXPECT_LE(winter, 0.80);
    EXPECT_LE(share(gSummerFlatWet, gSummerFlat), 0.20);
    // The heaviest rain leaves turf heavy or soft, never fast.
    ASSERT_GT(gHeavyRainTurf, 20);
    EXPECT_EQ(gHeavyRainFastTurf, 0);
}

// Frozen ground is not raced on: its meeting is called off, as a few meetings a season are.
TEST_F(ProgrammeFigures, AFewMeetingsAreAbandonedAndNoneRunsOnFrozenGround) {
    EXPECT_EQ(gFrozenRaces, 0);
    ASSERT_GT(gMeetings, 400);
    EXPECT_GE(gAbandoned, 1);
    EXPECT_LE(share(gAbandoned, gMeetings), 0.05);
}

// Pattern and Listed races are a few of the flat races at home, not one on every card.
TEST_F(ProgrammeFigures, FewFlatRacesAreOfTheTopClass) {
    ASSERT_GT(gCards.homeFlat, 500);
    EXPECT_LE(share(gCards.homeFlatClassOne, gCards.homeFlat), 0.10);
    EXPECT_GE(gCards.homeFlatClassOne, 1);
}

// About half the hurdle races are handicaps; hunter chases are run in their spring season only;
// a bumper closes some jumps cards, not every one.
// The turf flat season stops in the autumn; the flat goes on through the winter on the
// all-weather courses, which hold about two races in five of the year's flat racing.
TEST_F(ProgrammeFigures, TheFlatGoesOnThroughTheWinterOnTheAllWeather) {
    EXPECT_EQ(gCards.winterFlatTurf, 0);
    EXPECT_GT(gCards.winterAllWeather, 150);
    EXPECT_LT(gCards.winterAllWeather, gWinterJumps);
    ASSERT_GT(gCards.homeFlat, 500);
    EXPECT_TRUE(shareWithin(gCards.homeAllWeather, gCards.homeFlat, 0.35, 0.45));
    EXPECT_EQ(gCards.allWeatherOffGoing, 0);
}

// The all-weather courses race in the turf season too, about one race in five of it (one in
// seven when they only took their turns with the turf courses), while the cards of the turf's
// feature meetings stay on turf.
TEST_F(ProgrammeFigures, TheAllWeatherRacesInTheTurfSeasonAndTheFeatureMeetingsStayOnTurf) {
    ASSERT_GT(gCards.turfSeasonFlat, 500);
    EXPECT_TRUE(shareWithin(gCards.turfSeasonAllWeather, gCards.turfSeasonFlat, 0.17, 0.32));
    EXPECT_GT(gCards.summerAllWeather, 40);
    ASSERT_GT(gCards.turfFeatureCards, 100);
    EXPECT_EQ(gCards.turfFeatureCardsOffTurf, 0);
}

TEST_F(ProgrammeFigures, JumpsCardsHoldHandicapsHuntersAndBumpersInTheirShares) {
    ASSERT_GT(gCards.hurdles, 500);
    const double handicaps = share(gCards.hurdleHandicaps, gCards.hurdles);
    EXPECT_GE(handicaps, 0.35);
    EXPECT_LE(handicaps, 0.65);
    ASSERT_GT(gCards.chasesInSeason, 150);
    ASSERT_GT(gCards.chasesOutOfSeason, 150);
    const double inSeason = share(gCards.huntersInSeason, gCards.chasesInSeason);
    EXPECT_GE(inSeason, 0.03);
    EXPECT_LE(inSeason, 0.18);
    EXPECT_LE(share(gCards.huntersOutOfSeason, gCards.chasesOutOfSeason), 0.03);
    const double bumpers = share(gCards.bumpers, gCards.jumps);
    EXPECT_GE(bumpers, 0.02);
    EXPECT_LE(bumpers, 0.12);
    // A bumper has nothing to jump, so nobody falls in one.
    ASSERT_GT(gCards.bumperRunners, 100);
    EXPECT_EQ(gCards.bumperFallers, 0);
}

// Two-year-olds start in spring over the minimum trip; their races grow in number and distance
// through the season, to a mile by the autumn and never beyond.
TEST_F(ProgrammeFigures, TwoYearOldRacesGrowInNumberAndDistance) {
    const auto sum = [](const std::array<int, 13>& a, int from, int to) {
        int n = 0;
        for (int m = from; m <= to; ++m) n += a[static_cast<std::size_t>(m)];
        return n;
    };
    const int springRaces = sum(gCards.twoYearOlds, 4, 5), autumnRaces = sum(gCards.twoYearOlds, 8, 10);
    ASSERT_GT(springRaces, 10);
    ASSERT_GT(autumnRaces, 30);
    EXPECT_LT(share(springRaces, sum(gCards.flatByMonth, 4, 5)), share(autumnRaces, sum(gCards.flatByMonth, 8, 10)));
    const double springTrip = share(sum(gCards.twoYearOldFurlongs, 4, 5), springRaces);
    const double autumnTrip = share(sum(gCards.twoYearOldFurlongs, 8, 10), autumnRaces);
    EXPECT_LE(springTrip, 6.0);
    EXPECT_GE(autumnTrip, springTrip + 1.0);
    EXPECT_LE(gCards.longestTwoYearOldTrip[4], 5);
    for (int m = 1; m <= 12; ++m) EXPECT_LE(gCards.longestTwoYearOldTrip[static_cast<std::size_t>(m)], 8) << "month " << m;
    EXPECT_EQ(sum(gCards.twoYearOlds, 1, 3), 0);
}

}  // namespace

TEST_F(ProgrammeFigures, EveryRaceRunsOverWhatItsNameAndTypeSay) {
    const nameFigures& n = gNames;
    ASSERT_GT(n.hunters, 10);
    ASSERT_GT(n.bumpers, 40);
    ASSERT_GT(n.jumpsJuveniles, 20);
    ASSERT_GT(n.named, 200);
    EXPECT_EQ(n.huntersOffFences, 0) << n.first;
    EXPECT_EQ(n.bumpersOffTrip, 0) << n.first;
    EXPECT_EQ(n.juvenilesOverFences, 0) << n.first;
    EXPECT_EQ(n.namesOff, 0) << n.first;
}

TEST_F(ProgrammeFigures, TheBigRacesDrawBigFieldsAndTheMeanFieldsStay) {
    const fieldFigures& s = gFields;
    EXPECT_GT(s.largest[kFlat], 20);
    EXPECT_LE(s.largest[kFlat], 30);
    EXPECT_GT(s.largest[kHurdles], kUsualLargestField);
    EXPECT_GT(s.largest[kChases], kUsualLargestChaseField);
    EXPECT_LE(s.largest[kChases], 30);
    EXPECT_GT(s.bigFlatHandicaps, 20);
    ASSERT_GT(s.summerFeatureHandicaps, 20);
    EXPECT_GE(share(s.summerFeatureHandicapRunners, s.summerFeatureHandicaps), 14.0);
    EXPECT_EQ(s.ordinaryOverUsual, 0);
    const double flat = share(gFigures[kFlat].runners, gFigures[kFlat].races);
    const double hurdles = share(gFigures[kHurdles].runners, gFigures[kHurdles].races);
    const double chases = share(gFigures[kChases].runners, gFigures[kChases].races);
    EXPECT_GE(flat, 8.5);
    EXPECT_LE(flat, 9.9);
    EXPECT_GE(hurdles, 7.5);
    EXPECT_LE(hurdles, 9.6);
    EXPECT_GE(chases, 6.5);
    EXPECT_LE(chases, 8.5);
}

// A new world's first season (the season this suite plays) draws the hurdle fields of the seasons
// after it (about nine runners), though it starts with few hurdlers among many chasers.
TEST_F(ProgrammeFigures, TheFirstSeasonsHurdleFieldsAreThoseOfLaterSeasons) {
    const kindFigures& h = gFigures[kHurdles];
    ASSERT_GT(h.races, 500);
    EXPECT_GE(share(h.runners, h.races), 8.3);
    EXPECT_LE(share(h.runners, h.races), 9.6);
}
