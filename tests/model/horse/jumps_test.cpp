// A horse's jumps career: stages and paths at an age, at season and year ends and from races, the
// permission test for jumps races, jumping ability by age, the jumping roll and error chance.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/horse/legend_data.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "tests/model/horse/ratings_test_horse.h"

namespace {

using ratingstest::HorseRulesWorld;

// Horses come from onPath, and a test that needs a player's horse calls trainedByPlayer on it.
// That call changes the world's trainer list and the player count, so TearDown undoes both before
// the base class takes the world down.
class Jumps : public HorseRulesWorld {
protected:
    // Sets the path and the preferred jumping trips only, in quarter furlongs: 100 is 25 furlongs
    // over fences and 96 is 24 over hurdles. Stage, ratings and experience are left as blank makes
    // them, so each test sets those it depends on.
    static gc::horse onPath(int path, int age) {
        gc::horse h = blank(age);
        h.career.jumpsPath = static_cast<uint8_t>(path);
        h.attributes.prefDist[1] = 100;
        h.attributes.prefDist[2] = 96;
        return h;
    }
    // Makes the horse's trainer a player's for the rest of the test.
    void trainedByPlayer(gc::horse& h) {
        // The list gets a plain pointer while playerTrainer_ keeps ownership, so the list has to
        // be emptied before the fixture is destroyed.
        gWorld.regionTables(1)->trainers.push_back(playerTrainer_.get());
        gWorld.firstPlayerTrainer = 1;
        gGame.playerCount = 1;
        h.career.trainer = playerTrainer_.get();
    }
    void TearDown() override {
        if (gc::regionRecord* r = gWorld.regionTables(1)) r->trainers.clear();
        gGame.playerCount = savedPlayers_;
        HorseRulesWorld::TearDown();
    }

private:
    // A run of a player's horse reaches its trainer, so the trainer is a real one.
    std::unique_ptr<gc::trainer> playerTrainer_ = gc::trainer::trainerForPlayer(1, 0);
    // Read while the fixture is being built, before SetUp runs, so it holds the count from before
    // the test and not the 1 that trainedByPlayer sets.
    int savedPlayers_ = gGame.playerCount;
};

TEST_F(Jumps, CareerAtAgeByPath) {
    for (int code : {gc::kFlatAndJumps, gc::kJumpsOnly}) {
        gGame.racingCode = code;
        for (int age = 2; age <= 10; ++age) {
            for (int i = 0; i < 40; ++i) {
                gc::horse h = onPath(1, age);
                // Good ratings are put in beforehand so that the checks at ages 2 and 3 show
                // careerAtAge clearing them, not merely leaving them unset.
                h.career.rating[1] = h.career.rating[2] = 120;
                h.careerAtAge();
                ASSERT_EQ(h.career.jumpsStage, 0) << "a flat-only horse, age " << age;
                if (age <= 3) {
                    ASSERT_FALSE(h.isRated(1));
                    ASSERT_FALSE(h.isRated(2));
                }
            }
        }
    }
    struct Case {
        int code, path, age;
        // The stage can be a matter of chance, so a case lists each stage that may come up. The
        // 400 tries must produce exactly this set: a stage outside it fails, and so does one that
        // never appears.
        std::set<int> stages;
    };
    // The racing code matters as well as the path: path 4 at age 2 stays at stage 0 with flat and
    // jumps racing but is at 2 with jumps only, and path 2 at age 3 loses the choice of stage 0 in
    // the same way.
    const Case cases[] = {
        {gc::kFlatAndJumps, 5, 2, {1}},       {gc::kFlatAndJumps, 4, 2, {0}},
        {gc::kJumpsOnly, 4, 2, {2}},          {gc::kFlatAndJumps, 2, 3, {0, 2}},
        {gc::kJumpsOnly, 2, 3, {2}},          {gc::kFlatAndJumps, 3, 4, {0, 2}},
        {gc::kFlatAndJumps, 4, 3, {2}},       {gc::kFlatAndJumps, 5, 4, {1, 2}},
        {gc::kFlatAndJumps, 2, 9, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        gGame.racingCode = c.code;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            gc::horse h = onPath(c.path, c.age);
            h.careerAtAge();
            seen.insert(h.career.jumpsStage);
            if (h.career.jumpsStage >= 3) { ASSERT_TRUE(h.isRated(2)) << "a hurdler has a hurdles rating"; }
        }
        EXPECT_EQ(seen, c.stages) << "code " << c.code << " path " << c.path << " age " << c.age;
    }
}

TEST_F(Jumps, InitialisedYoungHorsesAreUnratedOverJumps) {
    gGame.racingCode = gc::kJumpsOnly;
    // The seeds and the second constructor argument, 0 to 4, vary the horses. Even with jumps
    // racing only, a three-year-old must have a flat rating and none over fences or hurdles.
    for (int seed = 1; seed <= 300; ++seed) {
        gc::horse h(seed, seed % 5, 1, 0);
        h.initialiseAsAge(3, false);
        ASSERT_FALSE(h.isRated(1));
        ASSERT_FALSE(h.isRated(2));
        ASSERT_TRUE(h.isRated(0));
    }
}

TEST_F(Jumps, MayRunInCode) {
    gc::horse h = blank(5);
    for (int novice : {0, 1}) {
        h.career.noviceFences = static_cast<uint8_t>(novice);
        for (int raceClass : {1, 2, 4, 8})
            EXPECT_EQ(h.mayRunInCode(1, 2, 100, raceClass, 0), novice == 1) << "fences follow the novice flag";
    }
    // The novice fences flag is still 1 from the loop, but it does not open a race of kind 0 to
    // this horse at stage 3.
    EXPECT_FALSE(h.mayRunInCode(0, 2, 100, 2, 3));
    struct Case {
        int raceClass, stage;
        bool novice;
        int day;
        bool allowed;
    };
    // Some answers turn on one value: class 2 takes stage 3 but not 4, class 4 takes stage 5 only
    // with the novice flag, and class 3 takes a stage 4 horse without the flag on day 100 but not
    // on day 200. Class 5 refuses stage 5 even with the flag.
    const Case cases[] = {{2, 3, false, 100, true},  {2, 4, false, 100, false}, {3, 4, true, 100, true},
                          {3, 4, false, 100, true},   {3, 4, false, 200, false}, {4, 5, true, 100, true},
                          {4, 5, false, 100, false},  {7, 3, true, 100, true},   {7, 2, true, 100, false},
                          {8, 4, true, 100, true},    {8, 4, false, 100, false}, {5, 5, true, 100, false}};
    for (const Case& c : cases) {
        h.career.noviceHurdles = c.novice ? 1 : 0;
        EXPECT_EQ(h.mayRunInCode(2, 24, c.day, c.raceClass, c.stage), c.allowed)
            << "class " << c.raceClass << " stage " << c.stage << " day " << c.day;
    }
    // Juvenile races close to a horse past juvenile races, novice races open to it.
    h.career.noviceHurdles = 1;
    h.attributes.pastJuvenile = 1;
    EXPECT_FALSE(h.mayRunInCode(2, gc::racingRules::kJuvenile, 100, 7, 3));
    EXPECT_TRUE(h.mayRunInCode(2, gc::racingRules::kNovice, 100, 7, 3));
    // The rule also works the other way round: a horse not yet past juvenile races may run in them
    // but is kept out of novice races.
    h.attributes.pastJuvenile = 0;
    EXPECT_TRUE(h.mayRunInCode(2, gc::racingRules::kJuvenile, 100, 7, 3));
    EXPECT_FALSE(h.mayRunInCode(2, gc::racingRules::kNovice, 100, 7, 3));
    // Has to come last, because the horse keeps the player's trainer from here on, and that lifts
    // the refusal just checked for the same race.
    trainedByPlayer(h);
    EXPECT_TRUE(h.mayRunInCode(2, gc::racingRules::kNovice, 100, 7, 3)) << "a player chooses for itself";
}

TEST_F(Jumps, JumpingAbilityByAge) {
    gc::horse h = blank(8);
    h.attributes.jumpAbilityCap = 10;
    h.attributes.jumpAbility = 10;
    h.attributes.fencePeakAge = 8;
    EXPECT_EQ(h.jumpingAbility(true), 10);
    // At 6 the horse is two years short of its fence peak age of 8, and its ability over fences
    // drops from 10 to 8. Asking with false gives the full 10 at the same age.
    h.setAge(6);
    EXPECT_EQ(h.jumpingAbility(true), 8);
    EXPECT_EQ(h.jumpingAbility(false), 10);
    EXPECT_EQ(h.jumpAbilityAtAge(), 8);
    // jumpAbility is still 10 here, so the answer of 1 follows the cap, and being young takes
    // nothing more off it.
    h.attributes.jumpAbilityCap = 1;
    EXPECT_EQ(h.jumpingAbility(true), 1) << "a cap of 1 is not reduced";
}

TEST_F(Jumps, YearlyStepForLegendsForeignersAndNovices) {
    gc::horse legend = onPath(2, 4);
    // A legend's moves follow its own start ages: hurdling from 4 gives stage 2 at that age, and
    // fences from 6 give stage 4 with the novice fences flag set.
    legend.legendData = std::make_unique<gc::legendData>();
    legend.legendData->hurdlesStartAge = 4;
    legend.legendData->fencesStartAge = 6;
    legend.yearlyJumpsStep(false);
    EXPECT_EQ(legend.career.jumpsStage, 2);
    legend.setAge(6);
    legend.yearlyJumpsStep(true);
    EXPECT_EQ(legend.career.jumpsStage, 4);
    EXPECT_EQ(legend.career.noviceFences, 1);
    EXPECT_EQ(legend.career.jumpsPath, 2) << "the legend keeps its path";

    struct Foreign {
        int age, stage;
        bool fences;
        int after;
    };
    // The taste for fences decides most moves: at age 4 stage 2 goes to 4 with it and to 3
    // without, and at 6 stage 4 goes on to 5 or back to 3. A horse already at stage 5 stays there
    // without it, and a three-year-old at stage 1 does not move.
    const Foreign foreign[] = {{4, 2, true, 4}, {4, 2, false, 3}, {5, 3, true, 4}, {6, 4, true, 5},
                               {6, 4, false, 3}, {7, 5, false, 5}, {3, 1, true, 1}};
    for (const Foreign& f : foreign) {
        gc::horse h = onPath(2, f.age);
        // The home region is 1, so region 2 makes this a foreign horse.
        h.region = 2;
        h.career.jumpsStage = static_cast<uint8_t>(f.stage);
        h.attributes.prefersFences = f.fences ? 1 : 0;
        h.yearlyJumpsStep(false);
        EXPECT_EQ(h.career.jumpsStage, f.after) << "age " << f.age << " stage " << f.stage;
    }

    gc::horse chaser = onPath(3, 7);
    chaser.career.jumpsStage = 4;
    chaser.attributes.fenceExperience = 20;
    chaser.career.rating[1] = 110;
    chaser.yearlyJumpsStep(true);
    EXPECT_EQ(chaser.career.jumpsStage, 5);

    struct Young {
        int path;
        std::set<int> stages;
    };
    // At age 3 path 5 always leads to stage 1 and path 4 to stage 2, while paths 2 and 3 may lead
    // to either; 100 tries are made so that both turn up.
    for (const Young& y : {Young{5, {1}}, Young{4, {2}}, Young{2, {1, 2}}, Young{3, {1, 2}}}) {
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) {
            gc::horse h = onPath(y.path, 3);
            h.yearlyJumpsStep(true);
            seen.insert(h.career.jumpsStage);
        }
        EXPECT_EQ(seen, y.stages) << "path " << y.path;
    }
    gGame.racingCode = gc::kFlatOnly;
    gc::horse flat = onPath(4, 3);
    flat.yearlyJumpsStep(true);
    EXPECT_EQ(flat.career.jumpsStage, 0) << "no stage moves without jumps racing";
}

TEST_F(Jumps, SeasonEndSettlesTheNoviceFlags) {
    struct Case {
        int hurdleExp, fenceExp, jumpsExp, stage;
        int noviceHurdles, noviceFences, after;
    };
    // Experience over an obstacle clears that novice flag. With hurdles only, stage 1 moves to 2
    // but 3 stays; with both, stages 2 and 4 go to 5 while 7 stays. The last row has no jumps
    // experience, so its flags and stage are kept and its hurdle experience is reset to 0.
    const Case cases[] = {{10, 0, 3, 1, 0, 1, 2}, {10, 0, 3, 3, 0, 1, 3},  {0, 0, 3, 2, 1, 1, 2},
                          {10, 10, 3, 4, 0, 0, 5}, {10, 10, 3, 2, 0, 0, 5}, {10, 10, 3, 7, 0, 0, 7},
                          {10, 10, 0, 5, 1, 1, 5}};
    for (const Case& c : cases) {
        gc::horse h = onPath(2, 6);
        h.attributes.hurdleExperience = c.hurdleExp;
        h.attributes.fenceExperience = c.fenceExp;
        h.attributes.jumpsExperience = static_cast<uint8_t>(c.jumpsExp);
        h.career.jumpsStage = static_cast<uint8_t>(c.stage);
        h.seasonEndJumps();
        EXPECT_EQ(h.career.noviceHurdles, c.noviceHurdles) << c.hurdleExp << "/" << c.fenceExp << "/" << c.stage;
        EXPECT_EQ(h.career.noviceFences, c.noviceFences) << c.hurdleExp << "/" << c.fenceExp << "/" << c.stage;
        EXPECT_EQ(h.career.jumpsStage, c.after) << c.hurdleExp << "/" << c.fenceExp << "/" << c.stage;
        if (c.jumpsExp == 0) { EXPECT_EQ(h.attributes.hurdleExperience, 0); }
    }
}

TEST_F(Jumps, StageFromTheRaceDeclaredFor) {
    struct Case {
        int type, obstacle, age, stage, noviceHurdles, noviceFences;
    };
    // Obstacle 1 is fences and 2 is hurdles. Type 10 clears both novice flags over either, giving
    // stage 5 or 3, but with no obstacle it gives stage 0 and keeps the flags. The other types
    // leave the flags set, and type 36 gives stage 2 at age 3 and at 5 alike.
    const Case cases[] = {{10, 1, 6, 5, 0, 0},  {10, 2, 6, 3, 0, 0}, {10, 0, 6, 0, 1, 1},
                          {34, 1, 6, 4, 1, 1},  {36, 2, 3, 2, 1, 1}, {36, 2, 5, 2, 1, 1},
                          {38, 0, 4, 1, 1, 1},  {39, 1, 9, 7, 1, 1}};
    for (const Case& c : cases) {
        gc::horse h = onPath(5, c.age);
        // Both flags start at 1, so a 0 afterwards can only come from stageFromRace.
        h.career.noviceHurdles = h.career.noviceFences = 1;
        h.stageFromRace(c.type, c.obstacle, gGame.today + 1);
        EXPECT_EQ(h.career.jumpsStage, c.stage) << "type " << c.type << " over " << c.obstacle;
        EXPECT_EQ(h.career.noviceHurdles, c.noviceHurdles) << "type " << c.type << " over " << c.obstacle;
        EXPECT_EQ(h.career.noviceFences, c.noviceFences) << "type " << c.type << " over " << c.obstacle;
        EXPECT_EQ(h.career.jumpsPath, 5);
    }
    gc::horse h = onPath(2, 5);
    h.stageFromEditor(1);
    EXPECT_EQ(h.career.jumpsStage, 4);
    h.stageFromEditor(2);
    EXPECT_EQ(h.career.jumpsStage, 2);
    // The horse is at stage 2 on path 2 at this point, so the call has to change both the path and
    // the stage.
    h.makeNoviceChaser();
    EXPECT_EQ(h.career.jumpsPath, 3);
    EXPECT_EQ(h.career.jumpsStage, 4);
}

// The flat season's promotion to jumps is for the horses on the flat-only path: a chaser that
// never ran on the flat keeps its stage, whatever the promotion test says.
TEST_F(Jumps, OnlyFlatPathHorsesArePromotedAtTheFlatSeasonEnd) {
    for (int path = 1; path <= 5; ++path) {
        int moved = 0;
        for (int i = 0; i < 200; ++i) {
            gc::horse h = onPath(path, 7);
            // A cap of 8 and a flat rating of 60 are good enough for promotion, so for paths 2 to
            // 5 it is the path alone that holds the horse back.
            h.attributes.jumpAbilityCap = 8;
            h.career.rating[0] = 60;
            h.career.jumpsStage = path == 1 ? 0 : 5;
            const bool promoted = h.jumpsPromotion(true);
            // Counts a horse as moved if either the answer or the stage says so, which also
            // catches a stage changed by a call that returned false.
            if (promoted || h.career.jumpsStage != (path == 1 ? 0 : 5)) ++moved;
        }
        if (path == 1) EXPECT_EQ(moved, 200) << "with the bias a flat horse always goes jumping";
        else EXPECT_EQ(moved, 0) << "path " << path;
    }
    gGame.racingCode = gc::kFlatOnly;
    gc::horse flat = onPath(1, 3);
    flat.attributes.jumpAbilityCap = 8;
    EXPECT_FALSE(flat.jumpsPromotion(true));
    EXPECT_EQ(flat.career.jumpsStage, 0);
    gGame.racingCode = gc::kFlatAndJumps;
}

TEST_F(Jumps, PromotionAndReadiness) {
    gc::horse h = onPath(1, 3);
    h.attributes.jumpAbilityCap = 8;
    h.career.rating[0] = 120;
    EXPECT_FALSE(h.promotionTest(3, false)) << "too good on the flat";
    h.career.rating[0] = 60;
    int passed = 0;
    // The chance is one half, and over 2000 tries the share strays by about 0.011 (one standard
    // deviation), so a margin of 0.05 leaves ample room for chance.
    for (int i = 0; i < 2000; ++i)
        if (h.promotionTest(3, false)) ++passed;
    EXPECT_NEAR(passed / 2000.0, 0.5, 0.05);
    EXPECT_TRUE(h.promotionTest(3, true));
    // From here each refusal spoils one condition of a horse that would otherwise pass with the
    // bias: the region, then the cap, then the racing code. Each is put back before the next is
    // tried, or the wrong one could cause the refusal.
    h.region = 2;   // its region has no jumps racing
    EXPECT_FALSE(h.promotionTest(3, true));
    h.region = 1;
    h.attributes.jumpAbilityCap = 0;
    EXPECT_FALSE(h.promotionTest(4, true));
    gGame.racingCode = gc::kFlatOnly;
    h.attributes.jumpAbilityCap = 8;
    EXPECT_FALSE(h.promotionTest(3, true));
    gGame.racingCode = gc::kFlatAndJumps;

    struct Ready {
        int age;
        const char* form;
        bool ranJumps, hasExperience, ready;
    };
    // The older the horse, the better the last finish may be: at 6 a fourth is ready but a third
    // is not, at 7 a third is but a win is not, and at 8 even a win is. One that ran over jumps
    // without gaining experience is ready at 5, and one that never did is not ready even at 9.
    const Ready ready[] = {{5, "", true, false, true},   {5, "2", true, true, false}, {7, "1", true, true, false},
                           {8, "1", true, true, true},    {7, "3", true, true, true},  {6, "4", true, true, true},
                           {6, "3", true, true, false},   {9, "", false, false, false}};
    for (const Ready& r : ready) {
        gc::horse j = onPath(2, r.age);
        j.attributes.jumpAbilityCap = 7;
        setForm(j, r.form, true);
        if (r.ranJumps) j.career.daysSinceRun[1] = 30;
        if (r.hasExperience) j.attributes.hurdleExperience = 20;
        EXPECT_EQ(j.readyForFences(), r.ready) << r.age << " \"" << r.form << '"';
    }
}

TEST_F(Jumps, JumpingErrorChance) {
    gc::horse h = onPath(3, 7);
    h.attributes.jumpAbility = 8;
    h.attributes.jumpAbilityCap = 8;
    // The peak age equals the horse's age, so no ability is lost to youth and the full 8 is the
    // upper limit checked below.
    h.attributes.fencePeakAge = 7;
    h.attributes.fenceExperience = 100;
    h.attributes.prefersFences = 1;
    h.attributes.stateDisposition = 2;
    // The call writes its verdict into this variable, so each check of it below belongs to the
    // call just before.
    bool fall = true;
    EXPECT_EQ(h.jumpingErrorChance(100, 0, fall, 1, 1, 10, 25, 1), 0) << "no obstacles on the flat";
    // A lower result means worse jumping, so the horse in poor condition must end with the smaller
    // sum. Single results vary, hence the sums over 2000 calls; the two calls differ only in the
    // last argument, 1 against 3.
    long fit = 0, tired = 0;
    for (int i = 0; i < 2000; ++i) {
        const int a = h.jumpingErrorChance(100, 1, fall, 1, 1, 20, 25, 1);
        const int b = h.jumpingErrorChance(100, 1, fall, 1, 1, 20, 25, 3);
        ASSERT_GE(a, 1);
        ASSERT_GE(b, 1);
        ASSERT_LE(a, 8);
        fit += a;
        tired += b;
    }
    EXPECT_LT(tired, fit) << "a horse in poor condition jumps worse";
    // With slowJumpToAge at 25 the call sets fall to true, and with 0 it sets it to false, while
    // the other inputs stay the same.
    h.attributes.slowJumpToAge = 25;
    h.jumpingErrorChance(100, 1, fall, 1, 1, 20, 25, 1);
    EXPECT_TRUE(fall);
    h.attributes.slowJumpToAge = 0;
    h.jumpingErrorChance(100, 1, fall, 1, 1, 20, 25, 1);
    EXPECT_FALSE(fall);
}

TEST_F(Jumps, JumpingRollMakesJumpersAndNonJumpers) {
    struct Case {
        int code, flatTripQ;
        double lowJumpers, highJumpers;
    };
    // Trips are in quarter furlongs, so 20 is 5 furlongs, 48 is 12 and 72 is 18. At 5 furlongs at
    // most 2 in 100 may become jumpers with flat racing only, but at least 90 in 100 must with
    // jumps racing only.
    const Case cases[] = {{gc::kFlatOnly, 20, 0.0, 0.02},  {gc::kFlatAndJumps, 48, 0.85, 1.0},
                          {gc::kJumpsOnly, 20, 0.9, 1.0},  {gc::kFlatAndJumps, 72, 0.9, 1.0}};
    for (const Case& c : cases) {
        gGame.racingCode = c.code;
        int jumpers = 0;
        const int runs = 2000;
        for (int i = 0; i < runs; ++i) {
            gc::horse h = onPath(1, 2);
            h.attributes.prefDist[0] = static_cast<uint8_t>(c.flatTripQ);
            h.jumpingRoll(false, 0);
            const gc::horseAttributes& a = h.attributes;
            // A cap of 0 marks a horse that does not jump. Jumpers must get trips of 56 to 144
            // quarters, which is 14 to 36 furlongs; the others have no ability but still get a
            // jumping speed from 1 to 10.
            if (a.jumpAbilityCap != 0) {
                ++jumpers;
                ASSERT_GE(a.prefDist[1], 56);
                ASSERT_LE(a.prefDist[1], 144);
                ASSERT_GE(a.prefDist[2], 56);
                ASSERT_LE(a.prefDist[2], 144);
                ASSERT_GE(a.jumpAbility, 1);
            } else {
                ASSERT_EQ(a.jumpAbility, 0);
                ASSERT_GE(a.jumpingSpeed, 1);
                ASSERT_LE(a.jumpingSpeed, 10);
            }
        }
        EXPECT_GE(jumpers / double(runs), c.lowJumpers) << "code " << c.code << " trip " << c.flatTripQ;
        EXPECT_LE(jumpers / double(runs), c.highJumpers) << "code " << c.code << " trip " << c.flatTripQ;
    }
}

TEST_F(Jumps, PlayerRunsSetTheStage) {
    struct Case {
        int type, kind, stage, noviceFences;
    };
    // Over hurdles a novice race gives stage 2 and type 10 gives stage 3; over fences they give 4
    // and 5. Only the novice race over fences also sets the novice fences flag.
    const Case cases[] = {{gc::racingRules::kBumper, 2, 1, 0}, {gc::racingRules::kNovice, 2, 2, 0},
                          {gc::racingRules::kNovice, 1, 4, 1}, {gc::racingRules::kHunterChase, 1, 7, 0},
                          {10, 2, 3, 0},                       {10, 1, 5, 0}};
    for (const Case& c : cases) {
        gc::horse h = onPath(2, 6);
        h.career.noviceFences = 0;
        trainedByPlayer(h);
        gc::runResult run;
        // Position, field size, going and distance are the same for each case, so only the race
        // type and the kind can account for the different stages.
        run.position = 3;
        run.runners = 9;
        run.today = 100;
        run.going = 4;
        run.distance = 20.0f;
        run.raceType = c.type;
        run.kind = c.kind;
        run.obstacleKind = c.kind;
        h.recordRun(run);
        EXPECT_EQ(h.career.jumpsStage, c.stage) << "type " << c.type << " kind " << c.kind;
        EXPECT_EQ(h.career.noviceFences, c.noviceFences) << "type " << c.type << " kind " << c.kind;
        EXPECT_EQ(h.attributes.playerRuns, 1);
        if (c.type == gc::racingRules::kBumper) { EXPECT_EQ(h.attributes.pastJuvenile, 1); }
        // Empties the list so that the next round's trainedByPlayer puts the trainer first again
        // instead of adding a second entry.
        gWorld.regionTables(1)->trainers.clear();
    }
}

TEST_F(Jumps, JumpsStageShownOnlyWhereJumpsAreRaced) {
    gc::horse h = onPath(2, 5);
    h.career.jumpsStage = 3;
    EXPECT_TRUE(h.hasJumpsStage());
    // The home region and the horse's own are both moved to 2, where there is no jumps racing, so
    // stage 3 is not shown. Back in region 1 a stage of 0 hides it too: both conditions are
    // needed.
    gGame.homeRegion = 2;
    h.region = 2;
    EXPECT_FALSE(h.hasJumpsStage());
    gGame.homeRegion = 1;
    h.region = 1;
    h.career.jumpsStage = 0;
    EXPECT_FALSE(h.hasJumpsStage());
}

}  // namespace
