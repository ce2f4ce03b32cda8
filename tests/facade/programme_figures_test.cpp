// A season of both codes played headless through the facade, held against what real race cards
// look like: fields of mixed ages in open-age races, the ages of the chasers, smaller fields over
// fences than over hurdles, a few refusals in chases, and the going by season with a few
// meetings abandoned. Ranges are wide
// enough for any seed and narrow enough to catch the programme drifting off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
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

int kindOf(const gc::raceField& f) { return f.obstacleKind == 1 ? kChases : f.obstacleKind == 2 ? kHurdles : kFlat; }

bool openAge(int ageCode) {
    int admitted = 0;
    for (int age = 2; age <= 15; ++age) admitted += gRules.ageCodeAllows(age, ageCode) ? 1 : 0;
    return admitted > 1;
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
        if (std::all_of(ages.begin(), ages.end(), [&](int a) { return a == ages.front(); })) ++k.sameAgeRaces;
    }
}

void noteResult() {
    const gc::raceEngine& e = gRaceEngine;
    if (!e.finished() || e.field.source == nullptr) return;
    kindFigures& k = gFigures[static_cast<std::size_t>(kindOf(e.field))];
    for (int i = 1; i <= e.runnerCount(); ++i)
        if (e.endOf(i) == gc::runnerEnd::refused) ++k.refused;
}

class ProgrammeFigures : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        gFigures = {};
        // The seed is held through the days' closes, which would otherwise reseed from the clock.
        seedRandom(4111u);
        holdSeed(true);
        startGame({1, 1000, "Player", true});
        testsupport::playSeasonRaces(*game, noteField, noteResult);
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
    }
};

double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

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

}  // namespace
