// A horse's trips and trip windows, ability range and development, speed, reserve and tactics,
// behaviour traits, and the attribute rolls checked through seeded runs.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/horse/legend_data.h"

#include "tests/model/horse/ratings_test_horse.h"

namespace {

using ratingstest::HorseRulesWorld;

// Checks the arithmetic behind a horse's best distances and the abilities tied to them, mostly
// with tables of inputs and exact results. Trips are stored in quarter furlongs, with index 0 for
// the flat and 1 for jumps, and a separate window says how far a race may stray before it counts
// as a mismatch. Many tests change one horse step by step, so later expectations build on earlier
// calls. Where results are random, the tests collect the outcomes over many runs and check the set
// or the share. The game's day, home region and rule settings are globals that the tests set
// before asking the horse.
class Trips : public HorseRulesWorld {
protected:
    // Builds a horse from its flat trip and window, both in quarter furlongs. The default age of 5
    // is past the growing years, so the stored trip is used as it stands.
    static gc::horse withTrip(int q, int window = 0, int age = 5) {
        gc::horse h = blank(age);
        h.attributes.prefDist[0] = static_cast<uint8_t>(q);
        h.attributes.pdRange[0] = static_cast<uint8_t>(window);
        return h;
    }
};

TEST_F(Trips, QuarterFurlongsRoundHalvesUp) {
    struct Case {
        int q, furlongs;
    };
    // Half a furlong rounds up: 22 quarters are 5.5 furlongs and give 6, while 21 are 5.25 and
    // give 5.
    for (const Case c : {Case{20, 5}, Case{21, 5}, Case{22, 6}, Case{23, 6}, Case{24, 6}, Case{26, 7}}) {
        EXPECT_EQ(gc::horse::furlongsOfQ(c.q), c.furlongs) << c.q;
        // A trip passed in takes the place of the stored one, so the 40 has no influence here.
        EXPECT_EQ(withTrip(40).tripOf(0, c.q), c.furlongs) << c.q;
    }
    EXPECT_EQ(withTrip(22).tripOf(0), 6);
    EXPECT_EQ(withTrip(21).tripOf(0), 5);
}

TEST_F(Trips, YoungHorsesGrowIntoTheirTrips) {
    gc::horse h = withTrip(32, 0, 3);
    h.attributes.improvementMature = 400;
    h.attributes.growthDays = 400;
    EXPECT_EQ(h.tripAtAge(0), 32) << "fully developed";
    h.attributes.growthDays = 200;
    // Growth of 200 out of 400 days covers half the way: 20 + (32 - 20) / 2 = 26.
    EXPECT_EQ(h.tripAtAge(0), 26) << "halfway from 20 quarters";
    h.region = 2;
    EXPECT_EQ(h.tripQ(0), 32) << "a foreign horse uses its stored trip";
    h.region = 1;
    h.attributes.prefDist[0] = 60;   // a stayer starts from a longer base
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(h.tripAtAge(0));
    // The starting base varies between calls. At half growth 46 is 32 + 28 / 2 and 48 is 36 + 24 /
    // 2, so the base is either 32 or 36.
    EXPECT_EQ(seen, (std::set<int>{46, 48}));
    // From age 4 the flat trip is the stored one, although growthDays still says half grown.
    h.setAge(4);
    EXPECT_EQ(h.tripAtAge(0), 60);

    h.attributes.prefDist[1] = 100;
    h.attributes.fencePeakAge = 8;
    // Over jumps the age against the peak age takes the place of growth: at 4 of 8 years, 64 +
    // (100 - 64) / 2 = 82.
    EXPECT_EQ(h.tripAtAge(1), 82) << "half the peak age";
    h.setAge(8);
    EXPECT_EQ(h.tripAtAge(1), 100);
    EXPECT_TRUE(h.tripExceeds(25.5f, 1));
    // The stored 100 quarters are exactly 25 furlongs, and a race must be longer than that to
    // exceed the trip.
    EXPECT_FALSE(h.tripExceeds(25.0f, 1));
}

TEST_F(Trips, MismatchAndWindows) {
    struct Case {
        int q, window;
        bool absolute, ignoreWindow;
        int result;
    };
    // The window is lopsided. Around a trip of 40, a window of 4 absorbs 4 quarters on the long
    // side (48 gives 8 - 4 = 4) but just 1 on the short side (30 gives -10 + 1 = -9). Inside the
    // window the result is 0. The absolute flag drops the sign, and ignoring the window gives the
    // plain difference.
    const Case cases[] = {{48, 4, false, false, 4}, {30, 4, false, false, -9}, {30, 4, true, false, 9},
                          {42, 4, false, false, 0}, {48, 4, false, true, 8},   {100, 4, false, false, 56},
                          {38, 4, false, false, -1}, {36, 0, false, false, -4}};
    for (const Case& c : cases) {
        const gc::horse h = withTrip(40, c.window);
        EXPECT_EQ(h.tripMismatchQ(c.q, 0, c.absolute, c.ignoreWindow), c.result) << "q " << c.q;
    }
    const gc::horse h = withTrip(40, 4);
    EXPECT_EQ(h.tripMismatch(12.0f, 0, false, false), 1);
    // 7.5 furlongs are 30 quarters, a mismatch of -9 as above, which comes back as -2 whole
    // furlongs.
    EXPECT_EQ(h.tripMismatch(7.5f, 0, false, false), -2);

    struct Tolerance {
        int window;
        float x;
        int result;
    };
    // The tolerance is in whole furlongs. A window of 6 quarters is 1.5 furlongs and gives 1 at
    // distance 5 but 2 at distance 8, so the distance decides which way it goes.
    for (const Tolerance t : {Tolerance{6, 5.0f, 1}, Tolerance{6, 8.0f, 2}, Tolerance{5, 5.0f, 1},
                              Tolerance{0, 5.0f, 0}, Tolerance{10, 0.0f, 3}}) {
        EXPECT_EQ(withTrip(40, t.window).tripTolerance(0, t.x), t.result) << t.window << " at " << t.x;
    }

    struct Consume {
        int window, delta, r, after;
    };
    // With a nonzero delta the result is the window in rounded furlongs (6 gives 2, 1 gives 0),
    // and the delta shrinks towards zero by that much without crossing it: 5 becomes 3 and 1
    // becomes 0. The result stays 2 even when less was used. A delta of 0 returns the raw window
    // instead.
    for (const Consume c : {Consume{0, 5, 0, 5}, Consume{5, 0, 5, 0}, Consume{6, 5, 2, 3}, Consume{6, 1, 2, 0},
                            Consume{6, -5, 2, -3}, Consume{6, -1, 2, 0}, Consume{1, 4, 0, 4}}) {
        // The call changes its argument, so it needs a copy and not the constant table entry.
        int delta = c.delta;
        EXPECT_EQ(withTrip(40, c.window).consumeWindow(delta, 0), c.r) << c.window << " " << c.delta;
        EXPECT_EQ(delta, c.after) << c.window << " " << c.delta;
    }
}

TEST_F(Trips, EffectiveTripOfTheRace) {
    struct Case {
        int stored, window;
        float x;
        int going, kind, v, q;
    };
    // The trip is pulled towards the race by the window but not past it: 40 with window 4 becomes
    // 36 for a race of 32, while 34 stops at 32. Without a window a gap of 8 is left alone, but a
    // trip of 80 in a race of 48 counts as about 65, a little less on going 1 and a little more on
    // going 7.
    const Case cases[] = {{40, 0, 8.0f, 4, 0, 40, 32}, {80, 0, 12.0f, 4, 0, 65, 48}, {80, 0, 12.0f, 1, 0, 63, 48},
                          {80, 0, 12.0f, 1, 1, 64, 48}, {80, 0, 12.0f, 7, 0, 66, 48}, {40, 4, 8.0f, 4, 0, 36, 32},
                          {40, 4, 12.0f, 4, 0, 44, 48}, {34, 4, 8.0f, 4, 0, 32, 32}};
    for (const Case& c : cases) {
        const gc::horse h = withTrip(c.stored, c.window);
        int q = 0;
        EXPECT_EQ(h.effectiveTripQ(0, c.x, c.going, c.kind, q), c.v) << c.stored << " at " << c.x;
        // The race distance in quarter furlongs comes back through q: 8 furlongs give 32.
        EXPECT_EQ(q, c.q);
    }
}

TEST_F(Trips, SuitsMatchesAndClasses) {
    struct Suit {
        int best, furlongs;
        bool suits;
    };
    // How much shorter a race may be grows with the best trip: nothing at 6 furlongs, 3 at 16 and
    // 8 at 24. One furlong longer still suits at 6 and 10.
    const Suit suits[] = {{10, 10, true}, {10, 11, true}, {10, 9, true},  {10, 12, false}, {16, 13, true},
                          {16, 12, false}, {6, 5, false},  {6, 7, true},   {24, 16, true},  {24, 15, false}};
    for (const Suit& s : suits)
        EXPECT_EQ(withTrip(4 * s.best).tripSuits(0, s.furlongs), s.suits) << s.best << " / " << s.furlongs;
    // Matching is stricter than suiting: a 10 furlong horse suits 11 but does not match it.
    EXPECT_TRUE(withTrip(52).tripMatches(0, 14));
    EXPECT_FALSE(withTrip(52).tripMatches(0, 12));
    EXPECT_FALSE(withTrip(40).tripMatches(0, 11));

    struct Class {
        int home, best;
        bool sprinter7, sprinter, middle, longTripper, stayer;
    };
    // The home region moves the class borders. A best trip of 13 is middle distance in region 1
    // but a long trip in region 2, and 15 makes a stayer in region 2 but not in region 1.
    const Class classes[] = {{1, 6, true, true, false, false, false},   {1, 7, false, true, false, false, false},
                             {1, 13, false, false, true, false, false}, {2, 13, false, false, false, true, false},
                             {1, 15, false, false, false, true, false}, {2, 15, false, false, false, true, true},
                             {4, 16, false, false, false, true, true}};
    for (const Class& c : classes) {
        gGame.homeRegion = c.home;
        gc::horse h = withTrip(4 * c.best);
        // The horse's region follows the home region so that it is not treated as foreign.
        h.region = static_cast<uint8_t>(c.home);
        EXPECT_EQ(h.isSprinter7(), c.sprinter7) << c.home << " " << c.best;
        EXPECT_EQ(h.isSprinter(), c.sprinter) << c.home << " " << c.best;
        EXPECT_EQ(h.isMiddleDistance(), c.middle) << c.home << " " << c.best;
        EXPECT_EQ(h.isLongTripper(), c.longTripper) << c.home << " " << c.best;
        EXPECT_EQ(h.isStayer(), c.stayer) << c.home << " " << c.best;
    }
}

TEST_F(Trips, ShiftStopsAtTheBounds) {
    gc::horse h = withTrip(40);
    h.attributes.topSpeed = 300;
    h.attributes.maxAccel = 20;
    h.shiftTrip(4, 0);
    EXPECT_EQ(h.attributes.prefDist[0], 44);
    // Four quarters longer cost 8 of top speed and add 4 each to acceleration and ability, which
    // starts at 60.
    EXPECT_EQ(h.attributes.topSpeed, 292);
    EXPECT_EQ(h.attributes.maxAccel, 24);
    EXPECT_EQ(h.attributes.ability, 64);
    h.shiftTrip(50, 0);
    // 44 + 50 would be 94, so the trip is held at 80, the longest on the flat.
    EXPECT_EQ(h.attributes.prefDist[0], 80);
    EXPECT_EQ(h.attributes.topSpeed, 292) << "a shift past the bound changes nothing else";
    // A long shortening stops at the shortest trip instead of wrapping round to the longest.
    h.attributes.prefDist[0] = 20;
    h.shiftTrip(-30, 0);
    EXPECT_EQ(h.attributes.prefDist[0], 20);
    h.attributes.prefDist[1] = 140;
    h.shiftTrip(10, 1);
    EXPECT_EQ(h.attributes.prefDist[1], 144);
    h.shiftTrip(-100, 1);
    // Trips over jumps have their own bounds, 64 to 144; 144 - 100 = 44 is raised to 64.
    EXPECT_EQ(h.attributes.prefDist[1], 64);
}

TEST_F(Trips, AbilityRangeKeepsItsInvariants) {
    gc::horse h = blank();   // floor 40, ability 60, ceiling 90
    h.addToAbilityFloor(-100);
    EXPECT_EQ(h.attributes.abilityFloor, 0);
    h.addToAbilityFloor(200);
    // The floor stays at least one below the ceiling of 90, and the ability is lifted with it so
    // that it does not end up under the floor.
    EXPECT_EQ(h.attributes.abilityFloor, 89);
    EXPECT_EQ(h.attributes.ability, 89);
    h.addToAbilityCeiling(100);
    EXPECT_EQ(h.attributes.abilityCeiling, 145);
    h.addToAbilityCeiling(-200);
    // The ceiling in turn stops one above the floor of 89. The order of these calls matters, since
    // each starts from the values the previous one left.
    EXPECT_EQ(h.attributes.abilityCeiling, 90);
    h.addToAbility(-50);
    EXPECT_EQ(h.attributes.ability, 89);

    gc::horse p = blank();
    p.tail.pendingAbility = 5;
    for (int step = 1; step <= 5; ++step) {
        p.applyPendingAbility(false);
        // Without the flag a single point moves from pending to the ability per call. Five calls
        // use up the 5, and the sixth changes nothing.
        EXPECT_EQ(p.tail.pendingAbility, 5 - step);
    }
    EXPECT_EQ(p.attributes.ability, 65);
    p.applyPendingAbility(false);
    EXPECT_EQ(p.attributes.ability, 65);
    p.addPendingAbility(200);
    EXPECT_EQ(p.tail.pendingAbility, 126) << "limited to 127, then one step";
    p.applyPendingAbility(true);
    EXPECT_EQ(p.tail.pendingAbility, 0);
    // The ability had reached 66, and adding the remaining 126 at once would far exceed the
    // ceiling, so it stops at 90.
    EXPECT_EQ(p.attributes.ability, 90);
    p.addPendingAbility(-300);
    // Falls work the same way: -300 is limited to -127, and one step is taken straight away.
    EXPECT_EQ(p.tail.pendingAbility, -126);
    p.addToTopSpeed(1000);
    EXPECT_EQ(p.attributes.topSpeed, 370);
}

TEST_F(Trips, YearlyDevelopmentRisesYoungAndFallsOld) {
    std::set<int> young, old;
    for (int i = 0; i < 300; ++i) {
        gc::horse h = blank(3);
        h.attributes.ageing = 5;
        h.attributes.deterioration = 5;
        h.yearlyAbilityStep(true);
        young.insert(h.attributes.ability - 60);
        ASSERT_EQ(h.attributes.abilityCeiling, 99);

        gc::horse o = blank(12);
        o.attributes.ageing = 5;
        o.attributes.deterioration = 5;
        // A drop of 21 takes the ability to 39, which the blank horse's floor of 40 could cut
        // short. The lower floor keeps the full drop visible.
        o.attributes.abilityFloor = 20;
        o.yearlyAbilityStep(true);
        old.insert(o.attributes.ability - 60);
        ASSERT_EQ(o.attributes.abilityFloor, 16);
        ASSERT_EQ(o.attributes.abilityCeiling, 82);
        ASSERT_EQ(o.attributes.tier, 1);
    }
    // The sets must match exactly, so the 300 runs have to produce every listed step and no other.
    EXPECT_EQ(young, (std::set<int>{14, 15, 16, 17}));
    EXPECT_EQ(old, (std::set<int>{-14, -21}));

    gc::horse later = blank(3);
    later.attributes.ageing = 5;
    later.attributes.deterioration = 5;
    later.yearlyAbilityStep(false);
    EXPECT_EQ(later.attributes.ability, 61) << "pending: one point now";
    // The smallest yearly gain is 14; one point is applied at once, so at least 13 are left
    // pending.
    EXPECT_GE(later.tail.pendingAbility, 13);
}

TEST_F(Trips, SpeedReserveAndBoosts) {
    gc::horse h = blank(4);
    h.attributes.topSpeed = 300;
    struct Speed {
        int going;
        bool allWeather;
        int furlongs, speed;
    };
    // Going 8 costs speed when the allWeather flag is off (302) but not when it is on (306). A
    // race of 5 furlongs is run faster than one of 8, at 317 against 306 on the same going.
    for (const Speed s : {Speed{4, false, 8, 306}, Speed{8, true, 8, 306}, Speed{8, false, 8, 302},
                          Speed{4, false, 5, 317}, Speed{1, false, 8, 290}, Speed{2, false, 8, 297}}) {
        EXPECT_EQ(h.speedAtGoing(s.going, s.allWeather, s.furlongs), s.speed) << s.going << " " << s.furlongs;
    }

    h.attributes.reserve = 500;
    h.attributes.prefTactics = 5;
    EXPECT_EQ(h.reserveAt(0), 500);
    EXPECT_EQ(h.reserveAt(10), 1168);
    EXPECT_EQ(h.reserveAt(20), 2125);
    EXPECT_EQ(h.reserveForTactics(4, 0, 0, 0, 0), 550);
    EXPECT_EQ(h.reserveForTactics(9, 0, 0, 0, 0), 500) << "9 takes the preferred tactics";
    // Tactics 6 normally cost 50 of the reserve, as the next line shows; a third argument of 2
    // cancels that.
    EXPECT_EQ(h.reserveForTactics(6, 0, 2, 0, 0), 500);
    EXPECT_EQ(h.reserveForTactics(6, 0, 0, 0, 0), 450);
    struct Difficulty {
        int level, value;
    };
    // Changing to tactics 2 with 400 in reserve raises it to 600 at level 3 but just 422 at level
    // 1. Level 1 stays set for the checks that follow.
    for (const Difficulty d : {Difficulty{3, 600}, Difficulty{1, 422}}) {
        gHorseRuleSettings.difficulty = d.level;
        EXPECT_EQ(h.reserveForTactics(2, 0, 0, 9, 400), d.value) << "difficulty " << d.level;
    }
    // 9 stands for the preferred tactics, here 5, which are already in use, so the current reserve
    // of 400 is returned untouched.
    EXPECT_EQ(h.reserveForTactics(9, 0, 0, 5, 400), 400) << "the same tactics";
    EXPECT_EQ(h.reserveForTactics(2, 0, 0, 9, -1), -1);
    gc::horse young = blank(2);
    young.attributes.reserve = 500;
    // A two-year-old has 70 per cent of the stored reserve: 500 becomes 350.
    EXPECT_EQ(young.reserveAt(0), 350);

    h.attributes.allOutBoost = 100;
    EXPECT_EQ(h.allOutBoostAt(15, 3), 125);
    EXPECT_EQ(h.allOutBoostAt(15, 6), 100);
    // This is half as much again as the 125 for a second argument of 3, with the fraction dropped:
    // 187.5 becomes 187.
    EXPECT_EQ(h.allOutBoostAt(15, 9), 187);
    EXPECT_EQ(h.allOutBoostAt(20, 3), 155);

    h.attributes.battler = 250;
    EXPECT_EQ(h.battlerValue(5, 22, 0), 0);
    EXPECT_EQ(h.battlerValue(0, 22, 0), 250);
    EXPECT_EQ(h.battlerValue(7, 9, 3), 125);
    EXPECT_EQ(h.battlerValue(6, 6, 0), 52);
    h.legendData = std::make_unique<gc::legendData>();
    EXPECT_EQ(h.battlerValue(0, 22, 1), 125) << "a legend without jumping, asked about jumps";
    h.attributes.jumpAbilityCap = 5;
    // A legend that can jump gets the full value over jumps and a third on the flat: 250 / 3 gives
    // 83.
    EXPECT_EQ(h.battlerValue(0, 22, 0), 83);
    EXPECT_EQ(h.battlerValue(0, 22, 1), 250);
}

TEST_F(Trips, PeakFormRetirementAndTraits) {
    gc::horse h = blank(5);
    h.attributes.peakForm = 10;
    h.attributes.constitution = 5;
    struct Day {
        int today;
        bool peak;
    };
    for (const Day d : {Day{140, true}, Day{134, false}, Day{100, false}, Day{230, false}}) {
        gGame.today = d.today;
        EXPECT_EQ(h.inPeakForm(false, false), d.peak) << d.today;
    }
    gGame.today = 140;
    gHorseRuleSettings.replaySwitch = true;
    EXPECT_FALSE(h.inPeakForm(false, false));
    // The switch is turned off again so that the next checks fail for their own reason and not
    // because of it.
    gHorseRuleSettings.replaySwitch = false;
    EXPECT_FALSE(h.inPeakForm(true, false));
    h.attributes.peakForm = 0;
    EXPECT_FALSE(h.inPeakForm(false, false));

    int retired = 0;
    for (int i = 0; i < 1000; ++i) {
        // A horse of 31 must retire in each of the 1000 draws, and a horse of 13 in none of them.
        EXPECT_TRUE(blank(31).shouldRetireByAge());
        if (blank(13).shouldRetireByAge()) ++retired;
    }
    EXPECT_EQ(retired, 0);

    gc::horse t = blank(4);
    t.attributes.breathProbAge = 4;
    EXPECT_TRUE(t.breathingProblemShows());
    t.setAge(3);
    EXPECT_FALSE(t.breathingProblemShows());
    // An age of 99 marks a horse that has been operated on, and its breathing problem no longer
    // shows.
    t.attributes.breathProbAge = 99;
    EXPECT_TRUE(t.breathingOperated());
    EXPECT_FALSE(t.breathingProblemShows());
    t.id = 5;
    t.attributes.requiresPacifier = 2;
    // The side is written by the call, so starting from 0 proves that the 1 came from there.
    int side = 0;
    EXPECT_EQ(t.pacifierSide(side), 2);
    EXPECT_EQ(side, 1);
    t.attributes.benefitsFromGelding = 1;
    EXPECT_TRUE(t.benefitsFromGeldingNow());
    // The attribute stays set, but a filly cannot be gelded, so the answer changes with the sex
    // alone.
    t.tail.sex = gc::kSexFilly;
    EXPECT_FALSE(t.benefitsFromGeldingNow());

    // Behaviour 5 at full strength fires one race in six when strong, one in three otherwise.
    t.attributes.unusualBehaviour = 5;
    t.attributes.behaviourIntensity = 255;
    int strong = 0, mild = 0;
    for (int i = 0; i < 30000; ++i) {
        if (t.behaviourTriggers5(true)) ++strong;
        if (t.behaviourTriggers5(false)) ++mild;
    }
    // With 30000 draws the standard deviation is below 0.003, so a tolerance of 0.01 leaves room
    // for chance but still separates one in six from one in three.
    EXPECT_NEAR(strong / 30000.0, 1.0 / 6, 0.01);
    EXPECT_NEAR(mild / 30000.0, 1.0 / 3, 0.01);
    // The horse has behaviour 5, so the test for behaviour 4 must not fire even at full intensity.
    EXPECT_FALSE(t.behaviourTriggers4(true));
    t.attributes.unusualBehaviour = 6;
    t.attributes.behaviourIntensity = 200;
    EXPECT_TRUE(t.behaviour6Strong());
}

class TripRolls : public HorseRulesWorld {};

TEST_F(TripRolls, NewbornAttributesStayInTheirRanges) {
    for (int home : {1, 2, 3}) {
        gGame.homeRegion = home;
        // The set is sorted, so its first and last elements are the shortest and longest trips
        // seen in this region.
        std::set<int> flatTrips;
        for (int seed = 0; seed < 1500; ++seed) {
            gc::horse h(seed * 7 + home, seed % 11, home, 0);
            const gc::horseAttributes& a = h.attributes;
            flatTrips.insert(h.tripOf(0));
            // The bounds are in quarter furlongs: 18 is 4.5 furlongs and rounds up to 5, and 81 is
            // 20.25 and rounds down to 20.
            ASSERT_GE(a.prefDist[0], 18);
            ASSERT_LE(a.prefDist[0], 81);
            ASSERT_GE(a.topSpeed, 220);
            ASSERT_LE(a.topSpeed, 370);
            ASSERT_GE(a.maxAccel, 10);
            ASSERT_LE(a.maxAccel, 40);
            ASSERT_LE(a.pdRange[0], 9);
            ASSERT_GE(h.connections.catalogueFlatTrip, 5);
            ASSERT_LE(h.connections.catalogueFlatTrip, home == 1 ? 20 : 16);
            ASSERT_GE(h.connections.catalogueJumpsTrip, 16);
            ASSERT_LE(h.connections.catalogueJumpsTrip, 36);
            ASSERT_EQ(h.connections.catalogueJumpsTrip % 4, 0);
            ASSERT_LE(a.jumpAbilityCap, 10);
            ASSERT_LE(a.jumpingSpeed, 10);
            ASSERT_GE(a.fencePeakAge, 5);
            ASSERT_LE(a.fencePeakAge, 13);
            // The jump trips are checked just for horses with some jumping ability, since a cap of
            // 0 means there is none to develop.
            if (a.jumpAbilityCap != 0) {
                ASSERT_GE(a.prefDist[1], 56);
                ASSERT_LE(a.prefDist[1], 144);
                ASSERT_GE(a.prefDist[2], 56);
            }
            ASSERT_LE(a.abilityFloor, a.ability);
            ASSERT_LE(a.ability, a.abilityCeiling);
            ASSERT_LE(a.abilityCeiling, 145);
            ASSERT_LE(a.reserve, 800);
            // The preferred dirt going is either 0 or one of the values 8 to 10.
            ASSERT_TRUE(a.prefGoingDirt == 0 || (a.prefGoingDirt >= 8 && a.prefGoingDirt <= 10));
        }
        EXPECT_EQ(*flatTrips.begin(), 5) << "home " << home;
        // Region 2 breeds few stayers: its longest trips come one time in 40 of the long draws.
        EXPECT_GE(*flatTrips.rbegin(), home == 2 ? 13 : 17) << "home " << home;
        EXPECT_LE(*flatTrips.rbegin(), home == 2 ? 18 : 20) << "home " << home;
    }
}

TEST_F(TripRolls, OlderHorsesAndRerolls) {
    gGame.racingCode = gc::kFlatOnly;
    int raised = 0;
    for (int i = 0; i < 500; ++i) {
        gc::horse h = blank(6);
        h.number = i;
        h.attributes.abilityCeiling = 60;
        h.rollOlderHorse(true, 0);
        // With 0 as the second argument the trip follows from the horse's number: the remainder by
        // 5 picks 8, 10, 12, 14 or 16 furlongs, times 4 for quarters. The roll then strays from 2
        // below to 1 above.
        const int trip = ((i % 5) * 2 + 8) * 4;
        ASSERT_GE(h.attributes.prefDist[0], trip - 2);
        ASSERT_LE(h.attributes.prefDist[0], trip + 1);
        ASSERT_GE(h.attributes.reserve, 392);
        ASSERT_LE(h.attributes.reserve, 503);
        // Raised to 90 or more (all but one time in 40), plus 15, times 0.9.
        ASSERT_GE(h.attributes.abilityCeiling, 67);
        // A raised ceiling is at least (90 + 15) x 0.9 = 94.5, cut to 94. An unraised one is (60 +
        // 15) x 0.9 = 67.5, cut to 67, the bound above.
        if (h.attributes.abilityCeiling >= 94) ++raised;
        ASSERT_LE(h.attributes.ability, h.attributes.abilityCeiling);
        gc::horse given = blank(6);
        // A nonzero second argument gives the trip in furlongs: 12 x 4 = 48, again with 2 below
        // and 1 above allowed.
        given.rollOlderHorse(false, 12);
        ASSERT_GE(given.attributes.prefDist[0], 46);
        ASSERT_LE(given.attributes.prefDist[0], 49);

        gc::horse sprinter = blank(4);
        sprinter.attributes.prefDist[0] = 24;
        sprinter.rerollAsSprinter();
        // The blank horse has a ceiling of 90, so a ceiling of at most 50 shows that the reroll
        // replaced it. The floor and ability must still fit beneath the new one.
        ASSERT_LE(sprinter.attributes.abilityCeiling, 50);
        ASSERT_LT(sprinter.attributes.abilityFloor, sprinter.attributes.abilityCeiling);
        ASSERT_GE(sprinter.attributes.ability, sprinter.attributes.abilityFloor);
        gc::horse stayer = blank(4);
        stayer.attributes.prefDist[0] = 64;
        stayer.rerollAsStayer();
        ASSERT_LT(stayer.attributes.abilityFloor, stayer.attributes.abilityCeiling);
        ASSERT_LE(stayer.attributes.ability, stayer.attributes.abilityCeiling);
        ASSERT_LE(stayer.attributes.abilityCeiling, 145);
        ASSERT_GE(stayer.attributes.tier, 2);
    }
    // About 39 in 40 should be raised, which is some 487 of 500; 450 leaves ample room for chance.
    EXPECT_GT(raised, 450);
}

}  // namespace
