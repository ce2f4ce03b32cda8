// The views from breeding lists, leading sires, foals, jockeys by code and studs by region, and
// the small lookups of the screens, over a new game of the shipped world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_run_view.h"
#include "facade/views/small_views.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/horse_auction.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/rules/loc_text.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the facade's views and lookups against one game that is started once for the suite and
// shared by its tests. The tests reach past the facade into gWorld and gGame, plant known values
// there, call GameFacade's static functions and compare the answers with the model or with literal
// ids. Because the world is shared, a value planted by one test is visible to those after it,
// which is why many tests keep the old value and write it back at the end. The order of the tests
// matters at one point: the last one clears the game state, so a test that needs the world has to
// stand before it.
class GapsWorldTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, "Gail Gaps"});
    }
    static void TearDownTestSuite() {
        endGame();
    }

    // Returns the live record, so a change made through it is seen by the facade at once. The
    // pointer is dereferenced unchecked, which holds only while the suite's game exists.
    static gc::regionRecord& home() { return *gWorld.regionTables(gGame.homeRegion); }
    // A live horse with a computer trainer.
    static gc::horse* trainedAiHorse() {
        // Places in a region count from 1, so the loop runs up to and including the count.
        for (int k = 1; k <= gWorld.regionHorseCount(gGame.homeRegion); ++k) {
            gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion);
            // The null checks come first because a place may hold no horse and a horse may have no
            // trainer.
            if (h != nullptr && h->trainer() != nullptr && !h->trainer()->isPlayer()) return h;
        }
        // Null means that no such horse was found; callers assert on it before using the result.
        return nullptr;
    }
};

// ---- views ---------------------------------------------------------------------------------

TEST_F(GapsWorldTest, BreedingListViewsCountThroughTheKinds) {
    // This has to be a reference: assigning to it replaces the region's own list, which the facade
    // reads. The copy on the next line is what brings the shipped list back.
    std::vector<int>& list = home().horseLists[gc::kBreedingHorseList];
    const std::vector<int> saved = list;
    // Two racing horses stand in as the breeding list.
    list = {gWorld.regionHorse(1, gGame.homeRegion)->id, gWorld.regionHorse(2, gGame.homeRegion)->id};
    // With two ids planted, kind 1 counts both and kind 2 finds none in the same region. An
    // unknown region such as 99 counts 0.
    EXPECT_EQ(GameFacade::breedingListCount(1, gGame.homeRegion), 2);
    EXPECT_EQ(GameFacade::breedingListCount(2, gGame.homeRegion), 0);
    EXPECT_EQ(GameFacade::breedingListCount(1, 99), 0);
    struct Case { int n; int region; int kind; int expectedId; };
    // Numbers count from 1 and expectedId 0 stands for a refused call. Kinds 0 and 1 both reach
    // list[1] with n = 2. The refusals cover n = 3 just past the two entries, n = 0 and -1 below
    // them, kinds 2 and 4, and regions 99 and 0.
    const Case cases[] = {
        {1, gGame.homeRegion, 1, list[0]}, {2, gGame.homeRegion, 1, list[1]}, {2, gGame.homeRegion, 0, list[1]},
        {3, gGame.homeRegion, 1, 0},       {3, gGame.homeRegion, 0, 0},       {1, gGame.homeRegion, 2, 0},
        {0, gGame.homeRegion, 1, 0},       {-1, gGame.homeRegion, 0, 0},      {1, gGame.homeRegion, 4, 0},
        {1, 99, 1, 0},                     {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        HorseView view{};
        // The id is preset to a value no horse has, so the last check of the loop can tell that a
        // refused call left the view alone.
        view.id = -7;
        EXPECT_EQ(GameFacade::getBreedingListHorseView(view, c.n, c.region, c.kind), c.expectedId != 0)
            << c.n << " " << c.region << " " << c.kind;
        EXPECT_EQ(view.id, c.expectedId != 0 ? c.expectedId : -7) << c.n << " " << c.region << " " << c.kind;
    }
    list = saved;
}

TEST_F(GapsWorldTest, LeadingSiresComeInOrderOfTheirOffspringsPrizeMoney) {
    HorseView view{};
    EXPECT_FALSE(GameFacade::getTopSireView(view, 0));
    // A new world has won no prize money: three foals of two sires win some.
    gc::horse* h[5];
    // The first three horses become the foals and the last two their sires. The asserts run in a
    // loop of their own, so a missing horse ends the test before anything in the world has been
    // changed.
    for (int k = 0; k < 5; ++k) {
        h[k] = gWorld.regionHorse(k + 1, gGame.homeRegion);
        ASSERT_NE(h[k], nullptr);
    }
    struct Saved { int sire; int flat; int jumps; } saved[3];
    const int sireA = h[3]->id, sireB = h[4]->id;
    const int sireOf[3] = {sireA, sireA, sireB};
    // On flat money alone sire A would lead with 100 + 50 = 150 against 120. The 300 of jumps
    // money lifts sire B to 420, so the expected order holds only if the ranking adds both codes.
    const int flat[3] = {100, 50, 120};
    const int jumps[3] = {0, 0, 300};   // both codes count
    for (int k = 0; k < 3; ++k) {
        // The old values must be read before the next three lines overwrite them.
        saved[k] = {h[k]->connections.sireId, h[k]->career.prizeMoney[0], h[k]->career.prizeMoney[1]};
        h[k]->connections.sireId = sireOf[k];
        h[k]->career.prizeMoney[0] = flat[k];
        h[k]->career.prizeMoney[1] = jumps[k];
    }
    int others = 0;   // sires with prize money of the world's own, if any
    // Counts horses that have earned money for some other sire. One of them could take a rank
    // among the two planted sires, so the exact ranks are checked only when there are none.
    for (const gc::horseSlot* slot : gWorld.horseSlots)
        if (slot != nullptr && slot->object() != nullptr && slot->sireId() != 0 && slot->prizeTotal() > 0 &&
            slot->sireId() != sireA && slot->sireId() != sireB)
            ++others;
    if (others == 0) {
        ASSERT_TRUE(GameFacade::getTopSireView(view, 1));
        EXPECT_EQ(view.id, sireB);   // 420 against 150
        ASSERT_TRUE(GameFacade::getTopSireView(view, 2));
        EXPECT_EQ(view.id, sireA);
        view.id = -7;
        // Two sires have earning offspring, so rank 3 is the first one past the end; the view must
        // keep its preset id.
        EXPECT_FALSE(GameFacade::getTopSireView(view, 3));
        EXPECT_EQ(view.id, -7);
    }
    // Later tests share these horses, so their sires and both prize sums go back to what they
    // were.
    for (int k = 0; k < 3; ++k) {
        h[k]->connections.sireId = saved[k].sire;
        h[k]->career.prizeMoney[0] = saved[k].flat;
        h[k]->career.prizeMoney[1] = saved[k].jumps;
    }
}

TEST_F(GapsWorldTest, JockeysByCodeStudsByRegionAndFoals) {
    JockeyView a{}, b{};
    // globalRef joins a region and a place in it into one number, the form that the jockey, stud
    // and course lookups here accept.
    const int first = gc::world::globalRef(gGame.homeRegion, 1);
    ASSERT_TRUE(GameFacade::getJockeyViewInCode(a, first, 0));
    ASSERT_TRUE(GameFacade::getJockeyView(b, first));
    EXPECT_EQ(a.id, b.id);
    // A zero here leaves no starting place for the jumps numbering, so the check is skipped.
    if (home().firstJumpsJockey != 0) {
        ASSERT_TRUE(GameFacade::getJockeyViewInCode(a, 2, 1));
        // In code 1 the numbers start at the first jumps jockey, so number 2 is place
        // firstJumpsJockey + 1. If the jumps jockeys began at place 30, it would be place 31.
        EXPECT_EQ(gWorld.jockey(gc::world::globalRef(gGame.homeRegion, home().firstJumpsJockey + 1))->id, a.id);
    }
    EXPECT_FALSE(GameFacade::getJockeyViewInCode(a, 0, 1));
    // Multiplying by kRegionFactor builds a well-formed reference to place 1 of region 99, which
    // the world does not have.
    EXPECT_FALSE(GameFacade::getJockeyViewInCode(a, 99 * GameFacade::kRegionFactor + 1, 0));

    StudView s{}, t{};
    EXPECT_FALSE(GameFacade::getRegionStudView(s, gGame.homeRegion, 0));
    EXPECT_FALSE(GameFacade::getRegionStudView(s, 99, 1));
    if (!home().studs.empty()) {
        // One call takes region and place, the other a single world reference. Both must land on
        // the same stud, which is compared through its stallion count.
        ASSERT_TRUE(GameFacade::getRegionStudView(s, gGame.homeRegion, 1));
        ASSERT_TRUE(GameFacade::getStudView(t, gc::world::globalRef(gGame.homeRegion, 1)));
        EXPECT_EQ(s.stallionCount, t.stallionCount);
        EXPECT_FALSE(GameFacade::getRegionStudView(s, gGame.homeRegion, static_cast<int>(home().studs.size()) + 1));
    }

    // The expected total is summed trainer by trainer, since the region's foal numbers run through
    // its trainers in list order.
    int foals = 0;
    for (const gc::trainer* tr : home().trainers) foals += tr->foalCount();
    EXPECT_EQ(GameFacade::regionFoalCount(gGame.homeRegion), foals);
    EXPECT_EQ(GameFacade::regionFoalCount(99), 0);
    // One more foal for the region's second trainer comes after those of the first.
    gc::trainer* second = home().trainers.at(1);
    const int foal = gWorld.regionHorse(1, gGame.homeRegion)->id;
    // The id of an ordinary horse serves as the foal. It goes to the end of the list so that the
    // pop_back at the end of the test removes exactly this entry.
    second->foals.push_back(foal);
    const int firstFoals = home().trainers.at(0)->foalCount();
    EXPECT_EQ(GameFacade::regionFoalCount(gGame.homeRegion), foals + 1);
    HorseView view{};
    // The new foal is the last of the second trainer, so its number is the foals of both trainers
    // together. With 4 foals for the first and 2 for the second, the new one included, it is
    // number 6.
    ASSERT_TRUE(GameFacade::getRegionFoalView(view, firstFoals + second->foalCount(), gGame.homeRegion));
    EXPECT_EQ(view.id, foal);
    view.id = -7;
    EXPECT_FALSE(GameFacade::getRegionFoalView(view, 0, gGame.homeRegion));
    // The region now has foals + 1 entries, so foals + 2 is the first number beyond them.
    EXPECT_FALSE(GameFacade::getRegionFoalView(view, foals + 2, gGame.homeRegion));
    EXPECT_FALSE(GameFacade::getRegionFoalView(view, 1, 99));
    EXPECT_EQ(view.id, -7);
    second->foals.pop_back();
}

TEST_F(GapsWorldTest, MilestonesLegendsAndTheRaceRunWithoutARace) {
    EXPECT_EQ(GameFacade::jockeyMilestoneCount(0), 0);
    EXPECT_EQ(GameFacade::jockeyMilestonesAchieved(0), 0);
    EXPECT_FALSE(GameFacade::milestoneIsNew(0, 1));
    // The milestone calls take the trainer's list number, not a pointer or the player's number.
    const int player = gWorld.trainerListId(GameFacade::playerTrainer(1));
    EXPECT_FALSE(GameFacade::milestoneIsNew(player, 0));
    GameFacade::clearMilestoneNew(player, 1);
    EXPECT_FALSE(GameFacade::milestoneIsNew(player, 1));

    HorseView view{};
    EXPECT_FALSE(GameFacade::getLegendListView(view, 0));
    EXPECT_EQ(GameFacade::legendTargetRegion(0), 0);

    RaceDayData* block = new RaceDayData{};
    RaceRunView run{};
    gc::day* savedDay = gGame.currentDay;
    // Without a current day there is no race to show. The call must return false and still write
    // the no-race trip value into the view.
    gGame.currentDay = nullptr;
    EXPECT_FALSE(GameFacade::getCurrentRaceRunView(run, *block));
    EXPECT_EQ(run.tripValue, kRaceRunViewNoRaceTrip);
    // The day pointer has to go back, as other code reads the current day through gGame.
    gGame.currentDay = savedDay;
    delete block;
}

// ---- lookups -------------------------------------------------------------------------------

TEST_F(GapsWorldTest, MeetingCategoriesByRaceCountAndTypeByte) {
    EXPECT_EQ(GameFacade::meetingCategory(nullptr), 0);
    struct Case { int races; int typeByte; int category; };
    // For type bytes 0 to 2 the number of races decides: fewer than 2 gives 0, 2 gives 1, 3 and 5
    // give 2, 6 and 9 give 3. Type bytes 3 and 4 give 4 and 5 instead, so 2 races of type 3 are
    // category 4 and not 1.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 2}, {5, 2, 2}, {6, 1, 3},
                          {9, 1, 3}, {2, 3, 4}, {7, 4, 5}, {-1, 1, 0}};
    for (const Case& c : cases) {
        RaceDayMeeting m{};
        // meetingWord is where the category lookup finds the number of races, and timeSlotKind
        // holds the type byte.
        m.meetingWord = c.races;
        m.timeSlotKind = static_cast<std::uint8_t>(c.typeByte);
        EXPECT_EQ(GameFacade::meetingCategory(&m), c.category) << c.races << " " << c.typeByte;
    }
}

TEST_F(GapsWorldTest, RaceSlotFromStateAndBlockTitles) {
    gc::day* savedDay = gGame.currentDay;
    gGame.currentDay = nullptr;
    // Both start at -1, so a call that left either of them unwritten would fail the checks below.
    int meeting = -1, race = -1;
    GameFacade::currentRaceSlotFromState(&meeting, &race);
    EXPECT_EQ(meeting, gGame.currentMeeting);
    EXPECT_EQ(race, 1);   // never below 1
    gGame.currentDay = savedDay;

    EXPECT_EQ(GameFacade::raceBlockTitleText(nullptr, 0, nullptr, false), nullptr);
    RaceDayRace* r = new RaceDayRace{};
    r->raceType = 1;
    r->distance = 8.0f;
    const int course = gc::world::globalRef(gGame.homeRegion, 1);
    // The zeros match the fields that the value-initialised race leaves at zero. Holding the text
    // in a std::string keeps it independent of the facade call that follows.
    const std::string expected = gRules.getRaceType(1, 0, 0, 8.0f, 0, 0, 0, 0, course, nullptr, false);
    const char* title = GameFacade::raceBlockTitleText(r, course, nullptr, false);
    // The comparison below would be undefined with a null pointer, so the test stops here in that
    // case.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(expected, title);
    delete r;

    // The buffer starts with old text to show that a missing race gives an empty string and not
    // what was there before.
    char text[256] = "stale";
    EXPECT_STREQ(GameFacade::raceConditionsText(gGame.today, nullptr, text, false), "");
}

// A handicap's class follows the bands of its ground: a race on a flat layout takes the flat
// bands (0-85 is class 4), on a hurdles or fences layout the jumps bands (0-85 is class 7).
TEST_F(GapsWorldTest, ATitlesClassFollowsTheBandsOfItsLayout) {
    const int course = gc::world::globalRef(gGame.homeRegion, 1);
    constexpr int kHandicap85 = 7;
    const struct {
        int layoutType, kind;
    } cases[] = {{1, 0}, {4, 0}, {6, 2}, {8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("layout type " + std::to_string(c.layoutType));
        RaceDayRace race{};
        race.raceType = kHandicap85;
        race.distance = 8.0f;
        race.layout = c.layoutType;
        // The kind is passed to the rules explicitly here, while the facade is given just the
        // layout and has to work the kind out: 0 for layouts 1 and 4, 2 for layout 6 and 1 for
        // layout 8.
        const std::string expected =
            gRules.getRaceType(kHandicap85, c.kind, 0, 8.0f, 0, 0, 0, c.layoutType, course, nullptr, true);
        EXPECT_EQ(GameFacade::raceBlockTitleText(&race, course, nullptr, true), expected);
        // The form card reaches the title from a different structure, and must agree with the race
        // block for the same race.
        gc::RaceCardView card;
        card.raceType = kHandicap85;
        card.distance = 8.0f;
        card.layoutType = c.layoutType;
        card.courseNumber = course;
        EXPECT_EQ(GameFacade::formCardTitleText(card, true), expected);
    }
    // The titles above are compared with text from the same rules, so these two lines pin the
    // class numbers themselves: type 7 is class 4 with kind 0 and class 7 with kind 2.
    EXPECT_EQ(gRules.raceClass(kHandicap85, 0, 0), 4);
    EXPECT_EQ(gRules.raceClass(kHandicap85, 2, 0), 7);
}

TEST_F(GapsWorldTest, CourseNotesComeFromTheirFirstRaceOn) {
    gc::day* savedDay = gGame.currentDay;
    const int savedMeeting = gGame.currentMeeting;
    // Starts as true to prove that the call writes false when there is no day.
    bool noteRace = true;
    gGame.currentDay = nullptr;
    EXPECT_EQ(GameFacade::currentMeetingNote(&noteRace), nullptr);
    EXPECT_FALSE(noteRace);

    const int courseId = gc::world::globalRef(gGame.homeRegion, 1);
    // Points at the world's own course, so its bias fields are kept here and written back at the
    // end.
    gc::racecourse* course = gRules.subCourse(courseId, 0);
    ASSERT_NE(course, nullptr);
    const int savedKind = course->trackBiasKind;
    const int savedFirst = course->trackBiasFirstRace;
    gc::day today;
    today.meetings.resize(1);
    today.meetings[0].courseId = courseId;
    today.meetings[0].raceCount = 6;
    today.meetings[0].nextRace = 3;   // race 3 is the current race
    // gGame now points at a local object. It must be given its old day again before this function
    // returns and the local one is destroyed.
    gGame.currentDay = &today;
    // Meetings count from 1 here, so this selects meetings[0].
    gGame.currentMeeting = 1;
    struct Case { int kind; int firstRace; int text; bool noteRace; };
    // With race 3 current, a bias of kind 2 from race 4 on shows nothing yet, from race 3 shows
    // its note and sets the flag, and from race 2 shows the note without the flag. The text
    // numbers follow 1103 + 2 * kind, so kind 4 gives 1111; kinds 0 and 5 have no note.
    const Case cases[] = {{0, 1, 0, false},    {2, 4, 0, false},    {2, 3, 1107, true},  {2, 2, 1107, false},
                          {1, 3, 1105, true},  {4, 1, 1111, false}, {5, 1, 0, false}};
    for (const Case& c : cases) {
        course->trackBiasKind = c.kind;
        course->trackBiasFirstRace = static_cast<std::int8_t>(c.firstRace);
        // Either of two neighbouring texts may come back, so the call is repeated to try the
        // checks on more than one answer.
        for (int draw = 0; draw < 8; ++draw) {
            // Presetting the opposite value makes a call that forgets to write the flag fail.
            noteRace = !c.noteRace;
            const char* note = GameFacade::currentMeetingNote(&noteRace);
            if (c.text == 0) {
                EXPECT_EQ(note, nullptr) << c.kind << " " << c.firstRace;
                EXPECT_FALSE(noteRace) << c.kind << " " << c.firstRace;
                continue;
            }
            ASSERT_NE(note, nullptr) << c.kind << " " << c.firstRace;
            EXPECT_TRUE(std::string(note) == loc_text(c.text) || std::string(note) == loc_text(c.text + 1))
                << c.kind << " " << c.firstRace << " " << note;
            EXPECT_EQ(noteRace, c.noteRace) << c.kind << " " << c.firstRace;
        }
    }
    course->trackBiasKind = savedKind;
    course->trackBiasFirstRace = static_cast<std::int8_t>(savedFirst);
    gGame.currentDay = savedDay;
    gGame.currentMeeting = savedMeeting;
}

TEST_F(GapsWorldTest, OwnersCountersAndRecords) {
    gc::owner* o = gWorld.regionOwner(gGame.homeRegion, 1);
    ASSERT_NE(o, nullptr);
    const int id = gWorld.ownerListId(o);
    EXPECT_EQ(GameFacade::ownerById(id), o);
    EXPECT_EQ(GameFacade::ownerById(0), nullptr);
    EXPECT_EQ(GameFacade::ownerById(99 * GameFacade::kRegionFactor + 1), nullptr);
    // The two counters get different values in different codes, so mixing up the counters or the
    // codes would give a wrong number.
    o->dayCounterA[1] = 7;
    o->dayCounterB[0] = 11;
    struct Case { int owner; int code; int a; int b; };
    // The untouched counters are compared with what the owner holds, not with zero. Codes 2 and -1
    // and owner 0 must answer 0 for both counters.
    const Case cases[] = {{id, 1, 7, o->dayCounterB[1]}, {id, 0, o->dayCounterA[0], 11}, {id, 2, 0, 0},
                          {id, -1, 0, 0},                {0, 1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameFacade::ownerCounterA(c.owner, c.code), c.a) << c.owner << " " << c.code;
        EXPECT_EQ(GameFacade::ownerCounterB(c.owner, c.code), c.b) << c.owner << " " << c.code;
    }
    int runs = -1, wins = -1, places = -1;
    ASSERT_TRUE(GameFacade::ownerRecord(id, 0, &runs, &wins, &places));
    EXPECT_EQ(runs, o->tripleRuns(0));
    EXPECT_EQ(wins, o->tripleWins(0));
    EXPECT_EQ(places, o->triplePlaces(0));
    EXPECT_FALSE(GameFacade::ownerRecord(id, -1, &runs, &wins, &places));
    // A record is a run of three-byte groups, so its size divided by 3 is the first group number
    // past the end.
    EXPECT_FALSE(GameFacade::ownerRecord(id, gc::kRaceRecordBytes / 3, &runs, &wins, &places));
    EXPECT_FALSE(GameFacade::ownerRecord(0, 0, &runs, &wins, &places));
}

TEST_F(GapsWorldTest, WorldCountsAndValues) {
    EXPECT_EQ(GameFacade::expiredHorseCount(gGame.homeRegion),
              static_cast<int>(home().horseLists[gc::kRetiredHorseList].size()));
    EXPECT_EQ(GameFacade::expiredHorseCount(99), 0);
    EXPECT_EQ(GameFacade::worldYearValue(), gWorld.meetingCycleState);
    int a = -1, b = -1;
    const int total = GameFacade::worldRecordCount(&a, &b);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    // The total may exceed the two parts by at most 2: with parts of 3 and 4 it must lie between 7
    // and 9.
    EXPECT_GE(total, a + b);
    EXPECT_LE(total, a + b + 2);
    int values[GameFacade::kOffspringCounters];
    // Filled with 5 so that the zeros expected below must have been written by the call.
    std::fill(std::begin(values), std::end(values), 5);
    GameFacade::offspringSummary(gGame.homeRegion, values);
    for (int v : values) EXPECT_EQ(v, 0);
}

TEST_F(GapsWorldTest, SubCoursesAndTrainersByName) {
    const int course = gc::world::globalRef(gGame.homeRegion, 1);
    for (int family : {0, 1, 2}) {
        const gc::racecourse* layout = gRules.findSubCourse(course, family, 1);
        // The facade gives 0 where the rules find no layout, so the check holds whether or not the
        // course has that family.
        EXPECT_EQ(GameFacade::findSubCourseId(course, family, 1), layout != nullptr ? layout->worldId : 0) << family;
    }
    EXPECT_EQ(GameFacade::findSubCourseId(99 * GameFacade::kRegionFactor + 1, 2, 1), 0);

    gc::horse* h = trainedAiHorse();
    ASSERT_NE(h, nullptr);
    gc::trainer* t = h->trainer();
    const int tid = gWorld.trainerListId(t);
    // The search bound is one past the last horse id. With 500 slots it is 501, and a bound of 1
    // leaves no horse to look at.
    const int slots = static_cast<int>(gWorld.horseSlots.size()) + 1;
    std::string upper = t->name;
    // The upper-case name shows that the search ignores case. The cast is needed because toupper
    // is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int found = GameFacade::findTrainerForName(upper.c_str(), slots, 0, 0, 0);
    ASSERT_NE(found, 0);
    // Names are compared and not ids, since another trainer could bear the same name.
    EXPECT_EQ(std::string(gWorld.trainer(found)->name), t->name);
    // A trainer id of the home region asks for its colours too; a mismatch gives that trainer.
    const int other = gc::world::globalRef(gGame.homeRegion, 1) == tid ? gc::world::globalRef(gGame.homeRegion, 2)
                                                                        : gc::world::globalRef(gGame.homeRegion, 1);
    EXPECT_EQ(GameFacade::findTrainerForName(t->name.c_str(), slots, other, -5, -5), other);
    EXPECT_EQ(GameFacade::findTrainerForName(t->name.c_str(), slots, tid, t->silks[0][0], t->silks[1][0]), tid);
    EXPECT_EQ(GameFacade::findTrainerForName("No Such Trainer", slots, 0, 0, 0), 0);
    EXPECT_EQ(GameFacade::findTrainerForName(nullptr, slots, other, 0, 0), other);
    EXPECT_EQ(GameFacade::findTrainerForName(t->name.c_str(), 1, 0, 0, 0), 0);   // no horses searched

    // A copy is needed because the rename overwrites t->name, and the last line of the test
    // restores the name from it.
    const std::string before = t->name;
    // The trainer is reached through the horse's id, so horse 0 leads to nobody and is refused.
    EXPECT_TRUE(GameFacade::renameHorseTrainer("Renee Renamed", h->id));
    EXPECT_EQ(t->name, "Renee Renamed");
    EXPECT_FALSE(GameFacade::renameHorseTrainer("Renee Renamed", 0));
    EXPECT_FALSE(GameFacade::renameHorseTrainer(nullptr, h->id));
    t->setName(before.c_str(), false);
}

// Kept last: it empties the suite's game state. The auction's lots point at the game's horses,
// so a deleted game must leave none behind for the next game to save or show.
TEST_F(GapsWorldTest, ClearingTheGameStateEmptiesTheAuction) {
    gc::horse* h = trainedAiHorse();
    ASSERT_NE(h, nullptr);
    gGame.auction.addLot(h, 0, 0, 0);
    // Makes sure there is a lot to remove; otherwise the empty auction below would prove nothing.
    ASSERT_GE(gGame.auction.lotCount(), 1);
    GameFacade::clearGameState();
    EXPECT_EQ(gGame.auction.lotCount(), 0);
}

}  // namespace
