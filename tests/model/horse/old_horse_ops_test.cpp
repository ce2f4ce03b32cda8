// Operations of the previous-edition horse: the same answers as a converted current horse over
// a table of horses, the fixed entry table, ageing, the tag, the old rating roll, and the
// lineage (foaling, kinship, its saved form and the parent-name check).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/core/random.h"
#include "model/horse/old_horse.h"
#include "model/rules/racing_rules.h"
#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::horse6;

// Holds the helpers for comparing both horse classes and for building old horses. The lineage
// tests further down derive from it and use the same builder.
class OldHorseOpsTest : public horsetest::HorseWorld {
protected:
    // Some queries draw random numbers (a young horse's trip, an unknown ailment), so both
    // sides run from the same seed.
    template <typename A, typename B>
    static void same(A oldSide, B currentSide, const char* what, int arg = 0) {
        seedRandom(4242u);
        // Both sides arrive as callables and not as values, so each query runs after its own
        // seeding. The second seeding is needed because the first query may have moved the
        // generator on.
        const auto a = oldSide();
        seedRandom(4242u);
        const auto b = currentSide();
        EXPECT_EQ(a, b) << what << " " << arg;
    }

    // An old horse with a chosen sex, age and a few attributes.
    static std::unique_ptr<horse6> oldHorse(int seed, int sex, int age, const char* name) {
        // The constructor rolls a newborn from the seed, so the chosen name, sex and age are
        // written over it afterwards. They are set directly, without any ageing step, which means
        // that the other rolled attributes stay as the seed made them.
        auto h = std::make_unique<horse6>(seed, 1, 1);
        h->setName(name, false);
        h->tail.sex = sex;
        h->age = age;
        return h;
    }
};

TEST_F(OldHorseOpsTest, OperationsAnswerAsTheConvertedCurrentHorse) {
    struct Case {
        int seed, sex, age, freshness, fitness, condition, ailment;
    } cases[] = {
        {101, gc::kSexColt, 2, 6500, 55, 80, 0},
        {202, gc::kSexFilly, 4, 300, 20, 40, 0},
        {303, gc::kSexGelding, 7, 4000, 35, 65, 12},
        {404, gc::kSexMare, 9, 1200, 60, 75, gc::kAilmentLongTerm},
        {505, gc::kSexHorse, 5, 7000, 10, 20, 3},
    };
    for (const Case& c : cases) {
        auto old = oldHorse(c.seed, c.sex, c.age, "Mirror Image");
        old->attributes.freshness = c.freshness;
        old->attributes.fitness = static_cast<uint8_t>(c.fitness);
        old->attributes.condition = static_cast<uint8_t>(c.condition);
        old->attributes.ailment = static_cast<uint8_t>(c.ailment);
        // Days are set only together with an ailment, so a healthy row does not carry a leftover
        // recovery time.
        old->attributes.ailmentDays = c.ailment != 0 ? 10 : 0;
        gc::horse h{gc::horse::blankTag{}};
        // The conversion takes the old horse as it stands now, so it has to come after the
        // attributes above are set. Changes made to the old horse later would not be expected in
        // h.
        h.fromOld(*old);
        // Adds the seed to each failure message in this pass. Without it, a failing query would
        // not show which row of the table it came from.
        SCOPED_TRACE(c.seed);

        same([&] { return old->isFemale(); }, [&] { return h.isFemale(); }, "isFemale()");
        same([&] { return old->isMale(); }, [&] { return h.isMale(); }, "isMale()");
        same([&] { return old->isGelding(); }, [&] { return h.isGelding(); }, "isGelding()");
        same([&] { return old->isEntire(); }, [&] { return h.isEntire(); }, "isEntire()");
        // The five arguments are one answer per sex, and the rows cover all five sexes, so each
        // argument is picked once across the table.
        same([&] { return old->sexIn(true, false, true, false, true); }, [&] { return h.sexIn(true, false, true, false, true); }, "sexIn(true, false, true, false, true)");
        // Both results become std::string, so the texts are compared and not the addresses they
        // are stored at.
        same([&] { return std::string(old->sexText()); }, [&] { return std::string(h.sexText()); }, "sexText()");
        for (int k = 0; k < 3; ++k) {
            same([&] { return old->tripOf(k); }, [&] { return h.tripOf(k); }, "tripOf(k)", k);
            same([&] { return old->tripQ(k); }, [&] { return h.tripQ(k); }, "tripQ(k)", k);
            same([&] { return old->bestTrip(k); }, [&] { return h.bestTrip(k); }, "bestTrip(k)", k);
            same([&] { return old->tripTolerance(k, 10.0f); }, [&] { return h.tripTolerance(k, 10.0f); }, "tripTolerance(k, 10.0f)", k);
        }
        for (int f : {5, 8, 12, 20}) {
            same([&] { return old->reserveAt(f); }, [&] { return h.reserveAt(f); }, "reserveAt(f)", f);
            same([&] { return old->tripSuits(gc::kKindFlat, f); }, [&] { return h.tripSuits(gc::kKindFlat, f); }, "tripSuits(gc::kKindFlat, f)", f);
        }
        for (int going : {1, 4, 7, 9}) {
            same([&] { return old->goingMatch(going); }, [&] { return h.goingMatch(going); }, "goingMatch(going)", going);
            // The second argument is worked out from the going: 1, 4 and 7 pass false and 9 passes
            // true, so both settings are compared.
            same([&] { return old->speedAtGoing(going, going >= 8, 8); }, [&] { return h.speedAtGoing(going, going >= 8, 8); }, "speedAtGoing(going, going >= 8, 8)", going);
        }
        same([&] { return old->isSprinter(); }, [&] { return h.isSprinter(); }, "isSprinter()");
        same([&] { return old->isStayer(); }, [&] { return h.isStayer(); }, "isStayer()");
        same([&] { return old->ceilingBand(); }, [&] { return h.ceilingBand(); }, "ceilingBand()");
        same([&] { return old->fitnessBand(); }, [&] { return h.fitnessBand(); }, "fitnessBand()");
        same([&] { return old->conditionLevel(); }, [&] { return h.conditionLevel(); }, "conditionLevel()");
        same([&] { return old->fitnessValue(); }, [&] { return h.fitnessValue(); }, "fitnessValue()");
        same([&] { return old->freshnessBand(); }, [&] { return h.freshnessBand(); }, "freshnessBand()");
        same([&] { return old->ailmentAllowsRacing(); }, [&] { return h.ailmentAllowsRacing(); }, "ailmentAllowsRacing()");
        same([&] { return old->ailmentSeverity(); }, [&] { return h.ailmentSeverity(); }, "ailmentSeverity()");
        same([&] { return old->shortLayoff(); }, [&] { return h.shortLayoff(); }, "shortLayoff()");
        same([&] { return old->longLayoff(); }, [&] { return h.longLayoff(); }, "longLayoff()");
        same([&] { return old->needsPacifier(); }, [&] { return h.needsPacifier(); }, "needsPacifier()");
        same([&] { return old->breathingOperated(); }, [&] { return h.breathingOperated(); }, "breathingOperated()");
        same([&] { return old->slowDeveloper(); }, [&] { return h.slowDeveloper(); }, "slowDeveloper()");
        same([&] { return old->shouldRetireByAge(); }, [&] { return h.shouldRetireByAge(); }, "shouldRetireByAge()");
        same([&] { return old->jumpingAbility(true); }, [&] { return h.jumpingAbility(true); }, "jumpingAbility(true)");
        same([&] { return old->readyForFences(); }, [&] { return h.readyForFences(); }, "readyForFences()");
        same([&] { return old->effectiveAbility(1); }, [&] { return h.effectiveAbility(1); }, "effectiveAbility(1)");
        // Checked against the limit itself and not against the current horse. Of the five rows
        // only the one with freshness 300 is below 400. The next lowest, 1200, must answer false.
        EXPECT_EQ(old->lowFreshness(), c.freshness < 400);
    }
}

TEST_F(OldHorseOpsTest, DifferencesOfTheOldRecord) {
    auto h = oldHorse(77, gc::kSexColt, 4, "Odd One");
    // pacifierSide answers from the tag, not the id.
    h->tag = 7;
    // The id differs from the tag, so an answer based on the wrong one of the two could be told
    // apart.
    h->id = 5;
    // Starts at 9 so that the expected 0 can only come from the call.
    int side = 9;
    h->pacifierSide(side);
    EXPECT_EQ(side, 0);
    // pairWith stores the kind; breedingStatus answers it; breakPairing needs a trainer.
    h->pairWith(12, 3, 2);
    int days = 0, inFoal = 0, text = 0, kind = 0;
    // The return value is the id of the mate, 12, and the out parameters carry the rest: the 3
    // passed as second argument comes back as days and the 2 as kind.
    EXPECT_EQ(h->breedingStatus(days, inFoal, text, kind), 12);
    EXPECT_EQ(days, 3);
    EXPECT_EQ(kind, 2);
    h->breakPairing();
    // The pairing is still there after breakPairing, because this horse was given no trainer.
    EXPECT_EQ(h->connections.mateId, 12);
    // Jumps racing counts in regions 1 and 4 only.
    h->career.jumpsStage = 2;
    for (int region : {1, 2, 3, 4}) {
        h->region = region;
        EXPECT_EQ(h->hasJumpsStage(), region == 1 || region == 4) << region;
    }
    // prepareExportCopy stores today when it clears the form.
    gGame.today = 150;
    h->prepareExportCopy(true);
    EXPECT_EQ(h->career.addedDay, 150);
    // The form is cleared, yet the run history must still be an object that later code can reach
    // through the pointer.
    EXPECT_NE(h->runHistory, nullptr);
    EXPECT_EQ(horse6::reserveLimit(), 800);
    EXPECT_EQ(horse6::fitnessLimit(), 60);
}

TEST_F(OldHorseOpsTest, RecordedRunsAsTheCurrentHorseWithTheEventFlag) {
    auto old = oldHorse(31, gc::kSexGelding, 5, "Runner Bean");
    gc::horse h{gc::horse::blankTag{}};
    // Converts before any run is recorded, so both horses start level and the three runs below are
    // added to each of them separately.
    h.fromOld(*old);
    gc::runResult run;
    run.today = 120;
    run.going = 4;
    run.distance = 8.0f;
    run.raceType = gc::racingRules::kConditions;
    run.prize = 5000;
    run.runners = 9;
    run.courseId = 100004;
    run.subCourseNumber = 1;
    // The three positions cover a placing, a win and a finish well down the field of nine, so wins
    // and other results are counted differently.
    for (int position : {3, 1, 7}) {
        run.position = position;
        // The generator is seeded again before each of the two calls, in each pass. A single
        // seeding before the loop would let the second horse draw other numbers than the first.
        seedRandom(99u);
        // The old horse takes one argument more than the current one. It ends up in eventFlag,
        // which is why the 5 is checked below on the old side only.
        old->recordRun(run, 5);
        seedRandom(99u);
        h.recordRun(run);
    }
    EXPECT_STREQ(old->formFigures(false), h.formFigures(false));
    EXPECT_EQ(old->career.runs[0], h.career.runs[0]);
    EXPECT_EQ(old->career.wins[0], h.career.wins[0]);
    EXPECT_EQ(old->totalPrizeMoney(), h.totalPrizeMoney());
    EXPECT_EQ(old->courseWins, h.courseWins);
    EXPECT_EQ(old->eventFlag, 5);
    // The runs were all over distance 8, and the range 5 to 12 lies on both sides of it, so
    // distances with no run of their own are compared too.
    for (int f = 5; f <= 12; ++f) {
        int w1 = 0, p1 = 0, u1 = 0, w2 = 0, p2 = 0, u2 = 0;
        // The old horse has its distance results read through mirror(), while the current horse
        // answers directly.
        old->mirror().distanceResults(f, w1, p1, u1);
        h.distanceResults(f, w2, p2, u2);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(p1, p2);
        EXPECT_EQ(u1, u2);
    }
}

TEST_F(OldHorseOpsTest, EntryTableKeepsThirtySevenEntriesInSeasonOrder) {
    auto h = oldHorse(1, gc::kSexColt, 3, "Busy Horse");
    // Empties the table first, so the counts and positions below depend only on the entries made
    // here.
    h->clearEntries();
    EXPECT_TRUE(h->addEntry(140, 1, 2));
    EXPECT_TRUE(h->addEntry(120, 2, 1));
    EXPECT_FALSE(h->addEntry(140, 1, 2));   // the same entry twice
    int day = 0, race = 0, meeting = 0;
    // Day 120 was added after day 140 but must be found at position 1, so the table is ordered by
    // day and not by time of adding. Positions count from 1.
    ASSERT_TRUE(h->entryAt(1, day, race, meeting));
    EXPECT_EQ(day, 120);
    // Two entries exist already, so the loop adds 35 more, on days 150 to 184, and stops at 37.
    // The days all differ, since a repeated entry would be refused before the table is full.
    for (int i = 0; h->entryCount() < 37; ++i) ASSERT_TRUE(h->addEntry(150 + i, 1, 1));
    // A copy of the full table, taken to show that the refused entry neither pushes out an
    // existing one nor changes the order.
    const gc::oldEntryTable before = h->entries;
    EXPECT_FALSE(h->addEntry(250, 1, 1));
    EXPECT_TRUE(h->entries == before);

    h->clearEntries();
    h->addEntry(110, 1, 1);
    h->addEntry(111, 1, 2);
    h->addEntry(112, 1, 3);
    // Removing the first of three closes the gap: days 111 and 112 move up to positions 1 and 2.
    EXPECT_TRUE(h->removeEntry(110, 1, 1));
    EXPECT_EQ(h->entryCount(), 2);
    ASSERT_TRUE(h->entryAt(1, day, race, meeting));
    EXPECT_EQ(day, 111);
    ASSERT_TRUE(h->entryAt(2, day, race, meeting));
    EXPECT_EQ(day, 112);
    // Reads the table directly, beyond the two entries that are left. An old day remaining there
    // could be taken for an entry by code that scans the days.
    EXPECT_EQ(h->entries.days[3], 0);
}

// A window of one meeting with two races on every day; nothing in it can be withdrawn.
class SmallWindow : public gc::raceEntryWindow {
public:
    // One meeting on each day makes an entry for meeting 2 refer to something that does not exist,
    // and the two races below do the same for race 5.
    int meetingCount(int) const override { return 1; }
    int raceCount(int, int) const override { return 2; }
    bool raceClosed(int, int, int) const override { return false; }
    int fieldSize(int, int, int) const override { return 8; }
    int raceType(int, int, int) const override { return 24; }
    int ageCode(int, int, int) const override { return 1; }
    bool removeHorse(int, int, int, gc::horse&) override {
        ++calls;
        return true;
    }
    bool refillPlace(int, int, int, bool, gc::horse&, int) override { return false; }
    void withdrawRunner(int, int, int, gc::horse&) override { ++calls; }
    // Counts the calls to removeHorse and withdrawRunner, the two methods by which a horse would
    // be taken out of a race. The test can then show that neither was used.
    int calls = 0;
};

TEST_F(OldHorseOpsTest, WithdrawalsDropOnlyVanishedLaterEntries) {
    gGame.today = 100;
    auto h = oldHorse(3, gc::kSexColt, 4, "Stay Put");
    h->clearEntries();
    h->addEntry(90, 3, 1);    // an earlier day: kept whatever the window says
    h->addEntry(110, 1, 2);   // exists
    h->addEntry(120, 2, 1);   // meeting 2 no longer exists
    h->addEntry(121, 1, 5);   // race 5 no longer exists
    h->addEntry(122, 1, 1);   // exists
    SmallWindow window;
    // Of the five entries, days 120 and 121 point at a meeting and a race the window lacks, so two
    // are dropped and three stay. Day 90 names meeting 3, also absent, but lies before today, 100,
    // and is kept.
    EXPECT_EQ(h->withdrawFromOpenRaces(0, false, window), 2);
    EXPECT_EQ(h->entryCount(), 3);
    // findEntry is asked with the result of daysFromToday and not with the day itself, unlike
    // addEntry, which takes the day.
    EXPECT_NE(h->findEntry(gRules.daysFromToday(110)), 0);
    EXPECT_EQ(h->findEntry(gRules.daysFromToday(120)), 0);
    h->withdrawEntries(true, window);
    h->withdrawFromBarredRaces(window);   // age code 1 bars a four-year-old, yet nothing moves
    EXPECT_EQ(h->entryCount(), 3);
    // Neither the dropped entries nor the two further withdrawal calls went through the window:
    // the old horse changed its own table only.
    EXPECT_EQ(window.calls, 0);
}

TEST_F(OldHorseOpsTest, AgeingAndTheOldRolls) {
    auto filly = oldHorse(9, gc::kSexFilly, 4, "Growing Up");
    // The yearly update does more than add a year: on turning five, a filly becomes a mare.
    filly->yearlyUpdate();
    EXPECT_EQ(filly->age, 5);
    EXPECT_EQ(filly->tail.sex, gc::kSexMare);

    auto h = oldHorse(10, gc::kSexColt, 2, "Late Bloomer");
    // Takes a two-year-old to the given age in one call, and not by five years from where it
    // stands.
    h->initialiseAsAge(5, false);
    EXPECT_EQ(h->age, 5);

    std::set<int> seen;
    // The tag is random, so its limits are checked over many draws. The range from -32767 to 32766
    // without 0 and 1 holds 65532 values. With even draws, 2000 rolls would repeat about 30 of
    // them, so more than 1900 different tags is a bound with ample room.
    for (int i = 0; i < 2000; ++i) {
        h->rollTag();
        EXPECT_NE(h->tag, 0);
        EXPECT_NE(h->tag, 1);
        EXPECT_GE(h->tag, -32767);
        EXPECT_LE(h->tag, 32766);
        seen.insert(h->tag);
    }
    EXPECT_GT(seen.size(), 1900u);

    for (int ability : {40, 60, 100}) {
        h->attributes.ability = ability;
        for (int i = 0; i < 200; ++i) {
            h->establishedRatings();
            // Ability 40 gives 85, 60 gives 90 and 100 gives 100, and the roll may add up to 16,
            // so the flat rating lies within 85 to 101, 90 to 106 or 100 to 116. None of these
            // reaches the outer limits of 30 and 140.
            const int base = (ability - 60) / 4 + 90;
            const int flat = h->career.rating[gc::kKindFlat];
            EXPECT_GE(flat, std::max(30, base));
            EXPECT_LE(flat, std::min(140, base + 16));
            // The fences rating is held to the same range for all three abilities, unlike the flat
            // rating above.
            EXPECT_GE(h->career.rating[gc::kKindFences], 98);
            EXPECT_LE(h->career.rating[gc::kKindFences], 147);
        }
    }
}

TEST_F(OldHorseOpsTest, ConstructionRollsANewbornWithATag) {
    horse6 h(123456, 4, 2);
    // The number is made from the last five digits of the seed plus the second argument: 23456 + 4
    // = 23460. The outer remainder keeps a sum of 100000 or more within five digits.
    EXPECT_EQ(h.number, (23456 + 4) % 100000);
    EXPECT_NE(h.tag, 0);
    EXPECT_NE(h.tag, 1);
    EXPECT_EQ(h.tail.sexSeed, 4);
    EXPECT_EQ(h.tail.birthRegion, 2);
    EXPECT_FALSE(h.hasLineage());
    EXPECT_EQ(h.eventFlag, 0);
    EXPECT_LE(h.connections.catalogueGrade, 3);
}

// ---- lineage -----------------------------------------------------------------------------

class OldLineageTest : public OldHorseOpsTest {
protected:
    // A parent whose lineage has row 0 and row 1 fully named after its own name.
    std::unique_ptr<horse6> parentWithLineage(const std::string& name, int sex) {
        auto p = oldHorse(50, sex, 8, name.c_str());
        auto sire = oldHorse(51, gc::kSexHorse, 12, (name + " Sire").c_str());
        auto dam = oldHorse(52, gc::kSexMare, 12, (name + " Dam").c_str());
        // Both parents need their own lineages before the line after the loop builds the one for
        // p, because that is where its second row comes from. The horses made inside the loop are
        // destroyed at the end of each pass, and sire and dam on return, so buildLineage has to
        // keep copies.
        for (horse6* g : {sire.get(), dam.get()}) {
            auto gs = oldHorse(53, gc::kSexHorse, 16, (g->name + " Sire").c_str());
            auto gd = oldHorse(54, gc::kSexMare, 16, (g->name + " Dam").c_str());
            g->buildLineage(*gs, *gd);
        }
        p->buildLineage(*sire, *dam);
        return p;
    }
};

TEST_F(OldLineageTest, FoalingFromParentsWithoutLineages) {
    auto sire = oldHorse(1, gc::kSexHorse, 8, "Big Sire");
    auto dam = oldHorse(2, gc::kSexMare, 7, "Kind Dam");
    horse6 foal{horse6::blankTag{}};
    foal.foal(8, 24, 1, 4, *sire, *dam, 0);
    // Rows count from 1 here, with the parents in row 1. The parents have no lineage of their own,
    // so row 2 stays empty and the depth is 1.
    EXPECT_EQ(foal.ancestorsInRow(1), 2);
    EXPECT_EQ(foal.ancestorsInRow(2), 0);
    EXPECT_EQ(foal.sireCopy()->name, "Big Sire");
    EXPECT_EQ(foal.damCopy()->name, "Kind Dam");
    // The copy of a parent carries no lineage itself. Older ancestors sit in the further rows of
    // the foal's own lineage.
    EXPECT_FALSE(foal.sireCopy()->hasLineage());
    EXPECT_EQ(foal.lineageDepth(), 1);
    EXPECT_EQ(foal.eventFlag, 1);
    EXPECT_EQ(foal.attributes.condition, 80);
    EXPECT_EQ(foal.connections.catalogueGrade, 1);
    // Foaling leaves the sire with an offspring list, but the foal is not entered in it: the count
    // is still 0.
    EXPECT_NE(sire->offspring, nullptr);
    EXPECT_EQ(sire->offspringCount(), 0);
}

TEST_F(OldLineageTest, FoalingFromFullLineagesDropsGreatGrandparents) {
    auto sire = parentWithLineage("Alpha", gc::kSexHorse);
    auto dam = parentWithLineage("Beta", gc::kSexMare);
    horse6 foal{horse6::blankTag{}};
    foal.buildLineage(*sire, *dam);
    // The sire's side fills the first half of a row and the dam's side the second, with a sire
    // before a dam in each pair. Row 1 of a parent becomes row 2 of the foal, and row 2 becomes
    // row 3.
    const char* row2[] = {"Alpha Sire", "Alpha Dam", "Beta Sire", "Beta Dam"};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(foal.ancestor(2, s + 1)->name, row2[s]);
    const char* row3[] = {"Alpha Sire Sire", "Alpha Sire Dam", "Alpha Dam Sire", "Alpha Dam Dam",
                          "Beta Sire Sire",  "Beta Sire Dam",  "Beta Dam Sire",  "Beta Dam Dam"};
    for (int s = 0; s < 8; ++s) EXPECT_EQ(foal.ancestor(3, s + 1)->name, row3[s]);
    // Three full rows hold 2 + 4 + 8 = 14 ancestors.
    EXPECT_EQ(foal.knownAncestors(), 14);
    EXPECT_EQ(foal.lineageDepth(), 3);
}

TEST_F(OldLineageTest, AParentWithAnEmptyFirstSlotPassesOnNothingOfThatRow) {
    auto sire = oldHorse(1, gc::kSexHorse, 8, "Gap Sire");
    auto damOfSire = oldHorse(2, gc::kSexMare, 12, "Only Dam");
    // ancestorCopy counts rows and slots from 0, while ancestor() and ancestorsInRow() count from
    // 1, so this call fills what the others name row 1, slot 2.
    sire->ancestorCopy(0, 1, *damOfSire);   // row 0: slot 0 empty, slot 1 set
    auto dam = oldHorse(3, gc::kSexMare, 7, "Plain Dam");
    horse6 foal{horse6::blankTag{}};
    foal.buildLineage(*sire, *dam);
    // The first slot decides for the whole row: it is empty, so "Only Dam" is not passed on
    // either, and only the two parents are known.
    EXPECT_EQ(foal.ancestorsInRow(2), 0);
    EXPECT_EQ(foal.knownAncestors(), 2);
}

TEST_F(OldLineageTest, FoalingStartsFromAFreshLineage) {
    auto sire = oldHorse(1, gc::kSexHorse, 8, "S");
    auto dam = oldHorse(2, gc::kSexMare, 7, "D");
    horse6 foal{horse6::blankTag{}};
    // Gives the foal a lineage in advance, so the foaling below starts with one already in place.
    foal.buildLineage(*sire, *dam);
    // foalBaseRoll frees the lineage first, so the guard sees none and foaling succeeds.
    foal.foal(8, 24, 0, 4, *sire, *dam, 0);
    EXPECT_TRUE(foal.hasLineage());
}

TEST_F(OldLineageTest, Kinship) {
    auto sire = oldHorse(1, gc::kSexHorse, 8, "Storm Cat");
    auto dam = oldHorse(2, gc::kSexMare, 7, "Quiet Lady");
    horse6 foal{horse6::blankTag{}};
    foal.setName("Young Storm", false);
    foal.buildLineage(*sire, *dam);
    auto namesake = oldHorse(3, gc::kSexHorse, 8, "Storm Cat");
    auto lowerCase = oldHorse(4, gc::kSexHorse, 8, "storm cat");
    auto stranger = oldHorse(5, gc::kSexHorse, 8, "Stranger");
    // Relatives are matched by name: this is another horse object with another seed, yet it counts
    // as the sire. The answer is the row in which the name stands, 1 for a parent, and it is the
    // same whichever horse is asked. Case matters, so "storm cat" gives 0.
    EXPECT_EQ(foal.kinship(*namesake), 1);
    EXPECT_EQ(namesake->kinship(foal), 1);
    EXPECT_EQ(foal.kinship(*lowerCase), 0);
    // Equal treatment of unrelated horses: with different names and no lineage on either side
    // there is nothing to match, and the answer is 0.
    EXPECT_EQ(stranger->kinship(*namesake), 0);   // neither has a lineage
    horse6 grandFoal{horse6::blankTag{}};
    auto otherDam = oldHorse(6, gc::kSexMare, 4, "Other");
    grandFoal.buildLineage(foal, *otherDam);
    // The foal now acts as a sire, so its own sire "Storm Cat" moves to row 2 of the new lineage,
    // and the answer becomes 2.
    EXPECT_EQ(grandFoal.kinship(*namesake), 2);
}

TEST_F(OldLineageTest, LineageRoundTripsWithTheParentNameCheck) {
    auto sire = parentWithLineage("Gamma", gc::kSexHorse);
    auto dam = oldHorse(2, gc::kSexMare, 7, "Delta");
    auto h = oldHorse(3, gc::kSexColt, 2, "Heir");
    h->buildLineage(*sire, *dam);
    // Changes the copy inside the lineage and not the sire itself, so the 91 read back below can
    // only come from the saved lineage.
    h->sireCopy()->attributes.ability = 91;

    // The name block is optional in the saved form, and the reader has to be given the same
    // setting as the writer. Both forms must be read to the last byte and give the same bytes when
    // saved again.
    for (bool nameBlock : {false, true}) {
        gc::binaryWriter w;
        h->write(w, false, 0, 0, false, 0, nameBlock);
        horse6 back{horse6::blankTag{}};
        gc::binaryReader in(w.buffer());
        ASSERT_TRUE(back.read(in, 0, nullptr, nameBlock, 0));
        EXPECT_TRUE(in.atEnd());
        ASSERT_TRUE(back.hasLineage());
        EXPECT_EQ(back.sireCopy()->name, "Gamma");
        EXPECT_EQ(back.sireCopy()->attributes.ability, 91);
        EXPECT_FALSE(back.sireCopy()->hasLineage());
        EXPECT_EQ(back.ancestor(2, 1)->name, "Gamma Sire");
        EXPECT_EQ(back.knownAncestors(), h->knownAncestors());
        gc::binaryWriter again;
        back.write(again, false, 0, 0, false, 0, nameBlock);
        EXPECT_EQ(again.buffer(), w.buffer());
    }

    // Changing the stored sire's name makes the checked read fail.
    gc::binaryWriter w;
    h->write(w, false, 0, 0, false, 0, true);
    std::string bytes = w.buffer();
    // Finds the first place where the name is stored. The new letter replaces one of the same
    // size, so all lengths and offsets still fit and the read can fail only because the names
    // disagree.
    const std::size_t at = bytes.find("Gamma");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'H';
    horse6 back{horse6::blankTag{}};
    gc::binaryReader in(bytes);
    EXPECT_FALSE(back.read(in, 0, nullptr, true, 0));
}

TEST_F(OldLineageTest, ParentEstimate) {
    auto h = oldHorse(3, gc::kSexColt, 2, "Estimate");
    h->connections.catalogueFlatTrip = 9;
    h->connections.catalogueJumpsTrip = 20;
    h->connections.catalogueGrade = 2;
    h->connections.catalogueGoing = 5;
    int trip = 0, grade = 0, going = 0;
    // Without a lineage the estimate comes straight from the catalogue fields. The last argument
    // chooses between the flat trip, 9, and the jumps trip, 20.
    h->parentEstimate(trip, grade, going, false);
    EXPECT_EQ(trip, 9);
    EXPECT_EQ(grade, 2);
    EXPECT_EQ(going, 5);
    h->parentEstimate(trip, grade, going, true);
    EXPECT_EQ(trip, 20);

    auto sire = oldHorse(1, gc::kSexHorse, 8, "S");
    auto dam = oldHorse(2, gc::kSexMare, 7, "D");
    sire->attributes.prefGoing = 2;
    dam->attributes.prefGoing = 6;
    h->buildLineage(*sire, *dam);
    h->parentEstimate(trip, grade, going, false);
    // Once parents are known, the catalogue values no longer count: going is the middle of 2 and
    // 6, and grade drops from 2 to 0.
    EXPECT_EQ(going, 4);
    EXPECT_EQ(grade, 0);
    const int s = sire->bestTrip(gc::kKindFlat), d = dam->bestTrip(gc::kKindFlat);
    // Halves the difference and steps from the sire towards the dam, so an odd difference is
    // rounded in the sire's favour: 10 and 7 give 10 - 1 = 9, but 7 and 10 give 7 + 1 = 8. A plain
    // (s + d) / 2 would give 8 both times.
    EXPECT_EQ(trip, s > d ? s - (s - d) / 2 : s + (d - s) / 2);
}

}  // namespace
