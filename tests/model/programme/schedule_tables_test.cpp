// The programme's tables on a small hand-made world: feature races, placements into meetings,
// the lookups of a reference, links, the slot editor and its refusals, the showcase lists, the
// schedule writer's text, and the two saved sections against hand-made bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

using gc::programmeRace;
using gc::programmeSlot;
using gc::schedule;

// A race reference takes two forms. Small numbers from 1 up are slots, the placed races; region *
// kRef + n is the nth feature race of a region, so 2 * kRef + 2 is the second of region 2. Feature
// races are added first and then placed into slots, and most lookups take either form.
constexpr int kRef = schedule::kRegionRef;

// Sets up four regions with region 1 as home, four courses there and one in region 2. The schedule
// is a member, but it works with the global world and game state, so each test resets both before
// and after.
class ScheduleTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The order here is a contract with TearDown, which restores the three values by index.
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode};
        gWorld.clear();
        for (const char* n : {"One", "Two", "Three", "Four"}) gWorld.addRegion(n, n, n);
        // The region tables must be sized before the first addCourse, which appends to the table
        // of its region.
        gWorld.sizeRegionTables(4);
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gWorld.setSeason(1, gc::kFlatCode, 60, 300);
        addCourse(1, "Ascot");      // 100001
        addCourse(1, "York");       // 100002
        addCourse(1, "Bath");       // 100003
        addCourse(1, "Ripon");      // 100004
        addCourse(2, "Chantilly");  // 200001
        p_.reset();
    }
    // The order matters: the world's tables hold raw pointers to the courses, so the world is
    // cleared before courses_ destroys the objects.
    void TearDown() override {
        p_.reset();
        gWorld.clear();
        courses_.clear();
        gGame.gameMode = saved_[0];
        gGame.homeRegion = saved_[1];
        gGame.racingCode = saved_[2];
    }

    // The world's table gets a raw pointer and the fixture keeps ownership. A course's number is
    // region * 100000 plus its place in the table, so the order of the calls in SetUp decides the
    // numbers: York, added second, is 100002.
    void addCourse(int region, const char* name) {
        auto c = std::make_unique<gc::racecourse>();
        c->setName(name);
        gWorld.regionTables(region)->courses.push_back(c.get());
        courses_.push_back(std::move(c));
    }

    // A flat feature race of region 1 at a course; answers its reference.
    int feature(const char* name, int courseId, int type = 24, float distance = 8.0f, int month = 6, int region = 1,
                bool flat = true) {
        // This is EXPECT and not ASSERT because a fatal assertion returns without a value and will
        // not compile in a function that returns int.
        EXPECT_TRUE(p_.addFeatureRace(region, name, type, distance, 8, true, true, true, true, true, 50000, 0, 0, 0,
                                      courseId, 1, 0, flat, month));
        // A new race goes to the end of its region's list, so the count after adding is its
        // number.
        return region * kRef + p_.featureCount(region);
    }
    // Answers the meeting number the race was put into, or 0 when the placement was refused. The
    // region is taken from the reference by division, so a reference of 0 asks for region 0.
    int place(int ref, int day, int time = 1) {
        int meeting = 0;
        return p_.addScheduledRace(ref, nullptr, day, 3, time, ref / kRef, meeting) ? meeting : 0;
    }

    schedule p_;
    std::vector<std::unique_ptr<gc::racecourse>> courses_;
    std::array<int, 3> saved_{};
};

TEST_F(ScheduleTables, FeatureRacesAreKeptAndRefusedAsTheirFieldsSay) {
    const std::string longName(70, 'x');
    EXPECT_TRUE(p_.addFeatureRace(1, longName.c_str(), 24, 8, 3, true, false, false, true, false, 100, 0, 0, 0, 100001,
                                  1, 0, true, 5));
    // The name is cut from 70 to 64 characters, the width of the name field in the saved record.
    EXPECT_EQ(std::string(p_.raceName(kRef + 1, 1)), std::string(64, 'x'));
    EXPECT_EQ(p_.feature(kRef + 1)->key, kRef + 1);
    EXPECT_EQ(p_.feature(kRef + 1)->ageCode(), 2);   // the files' age 3 is the rules' code 2
    // Refusals: region outside 1..8, no name, no course.
    EXPECT_FALSE(p_.addFeatureRace(0, "A", 24, 8, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 1, 0, true, 5));
    EXPECT_FALSE(p_.addFeatureRace(9, "A", 24, 8, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 1, 0, true, 5));
    EXPECT_FALSE(p_.addFeatureRace(1, "", 24, 8, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 1, 0, true, 5));
    EXPECT_FALSE(p_.addFeatureRace(1, "A", 24, 8, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, true, 5));
    EXPECT_EQ(p_.featureCount(1), 1);
    EXPECT_EQ(p_.firstJumpsFeature(1), 0);
    // The first jumps race is remembered; a novice hurdle for age 9 runs for age 8 only when
    // both codes are played.
    gGame.racingCode = gc::kFlatAndJumps;
    EXPECT_TRUE(p_.addFeatureRace(1, "Nov", 34, 16, 9, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 6, 0, false, 1));
    EXPECT_TRUE(p_.addFeatureRace(1, "Chase", 34, 24, 9, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 8, 0, false, 1));
    gGame.racingCode = gc::kJumpsOnly;
    EXPECT_TRUE(p_.addFeatureRace(1, "Nov2", 34, 16, 9, 1, 1, 1, 1, 1, 0, 0, 0, 0, 100001, 7, 0, false, 1));
    // "Nov" and "Chase" were added with both codes on, and just the first, on sub-course 6, drops
    // from age 9 to 8. "Nov2" is a similar race added under jumps only and keeps 9. The change is
    // made when the race is added, so racingCode must be set beforehand.
    EXPECT_EQ(p_.feature(kRef + 2)->age, 8);
    EXPECT_EQ(p_.feature(kRef + 3)->age, 9);
    EXPECT_EQ(p_.feature(kRef + 4)->age, 9);
    // The answer is the race's place in the region's list, here 2, after the flat race. Before any
    // jumps race it was 0, and the later jumps races do not move it.
    EXPECT_EQ(p_.firstJumpsFeature(1), 2);
    // A region read again starts its list afresh.
    p_.startRegion(1);
    EXPECT_EQ(p_.featureCount(1), 0);
}

TEST_F(ScheduleTables, FindFeatureRaceLooksAtHomeFirstThenAbroad) {
    feature("Gold Cup", 100001);
    const int abroad = feature("Prix Z", 200001, 27, 12, 10, 2);
    feature("Gold Cup", 200001, 24, 8, 6, 2);
    // It starts as true so that the false expected below proves the search wrote to it.
    bool floodlit = true;
    int raceRegion = 0;
    int courseRegion = 0;
    // Name and course must both match, and letter case is ignored in both.
    EXPECT_EQ(p_.findFeatureRace(1, "gold cup", "ASCOT", floodlit, raceRegion, courseRegion), kRef + 1);
    EXPECT_FALSE(floodlit);
    EXPECT_EQ(raceRegion, 1);
    EXPECT_EQ(courseRegion, 1);
    EXPECT_EQ(p_.findFeatureRace(1, "Prix Z", "Chantilly", floodlit, raceRegion, courseRegion), abroad);
    EXPECT_EQ(raceRegion, 2);
    EXPECT_EQ(courseRegion, 2);
    // The name at another course is not the race.
    EXPECT_EQ(p_.findFeatureRace(1, "Gold Cup", "York", floodlit, raceRegion, courseRegion), 0);
    // The home race of this name is passed over because its course differs. The search goes on
    // abroad and finds the second race of region 2.
    EXPECT_EQ(p_.findFeatureRace(1, "Gold Cup", "Chantilly", floodlit, raceRegion, courseRegion), 2 * kRef + 2);
}

TEST_F(ScheduleTables, PlacementsFormMeetingsAndRefuseConflicts) {
    std::vector<int> ascot;
    for (int i = 0; i < 9; ++i) ascot.push_back(feature(("A" + std::to_string(i)).c_str(), 100001));
    const int york = feature("Y", 100002);
    const int yorkEvening = feature("YE", 100002);
    const int bath = feature("B", 100003);
    const int ripon = feature("R", 100004);

    // A meeting holds eight races. These fill meeting 1, so the ninth Ascot race opens a new
    // meeting, numbered 3 because York has already taken 2.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(place(ascot[static_cast<std::size_t>(i)], 150), 1);
    EXPECT_EQ(place(york, 150), 2);
    // A full meeting is followed by a second meeting at the course.
    EXPECT_EQ(place(ascot[8], 150), 3);
    // The day holds three meetings: a fourth course, or an evening at York, is refused.
    EXPECT_EQ(place(bath, 150), 0);
    // An evening race needs a meeting of its own even at a course that races that afternoon. That
    // would be the fourth on day 150, while day 151 still has room.
    EXPECT_EQ(place(yorkEvening, 150, 2), 0);
    EXPECT_EQ(place(yorkEvening, 151, 2), 1);
    EXPECT_EQ(place(bath, 151), 2);
    // The same race twice, a day outside the year, an unknown race.
    EXPECT_EQ(place(bath, 152), 0);
    EXPECT_EQ(place(ripon, 0), 0);
    EXPECT_EQ(place(ripon, 366), 0);
    EXPECT_EQ(place(kRef + 99, 152), 0);
    EXPECT_EQ(place(0, 152), 0);
    // Day 150 has 8 + 1 + 1 = 10 races and day 151 has 2. The refused placements left nothing
    // behind.
    EXPECT_EQ(p_.raceCount(), 12);
    EXPECT_EQ(p_.meetingsOnDay(150), 3);
    EXPECT_EQ(p_.racesOnDay(150), 10);
    EXPECT_EQ(p_.meetingSlots(150, 1).size(), 8u);

    // In the jockey career a day keeps to one course.
    gGame.gameMode = 5;
    // Day 151 already has York and Bath, so Ascot clashes there; day 200 is empty and cannot
    // clash. The rule depends on game mode 5, and back in mode 1 the same placement of Ripon
    // succeeds.
    EXPECT_TRUE(p_.clashesInJockeyCareer(151, 100001));
    EXPECT_FALSE(p_.clashesInJockeyCareer(200, 100001));
    EXPECT_EQ(place(ripon, 151), 0);
    gGame.gameMode = 1;
    EXPECT_FALSE(p_.clashesInJockeyCareer(151, 100001));
    EXPECT_EQ(place(ripon, 151), 3);
}

TEST_F(ScheduleTables, LookupsAnswerForSlotsAndFeatureRaces) {
    const int gold = feature("Gold Cup", 100001, 27, 20, 6);
    const int unplaced = feature("Spare", 100002, 1, 6, 7);
    ASSERT_EQ(place(gold, 170), 1);
    // The array starts with its own count, here 0, so the second element is not used. An empty
    // list is accepted for a slot that exists.
    ASSERT_TRUE(p_.setPreps(1, std::array<int, 2>{0, 0}.data()));

    EXPECT_EQ(p_.raceKey(1), gold);
    EXPECT_EQ(p_.raceKey(gold), gold);
    EXPECT_EQ(p_.raceCourseRef(1), 100001);
    EXPECT_EQ(p_.raceCourseRef(unplaced), 100002);
    EXPECT_EQ(p_.raceDay(1), 170);
    // Asked by its feature reference, the race is traced to the slot it was placed in, which gives
    // that slot's day.
    EXPECT_EQ(p_.raceDay(gold), 170);
    EXPECT_STREQ(p_.raceName(1, 1), "Gold Cup");
    EXPECT_STREQ(p_.raceName(unplaced, 1), "Spare");
    EXPECT_EQ(p_.racePrize(gold, 1), 50000);
    EXPECT_EQ(p_.racePrize(1, 1), 50000);

    gc::raceInfo info;
    // The return value is the day the race runs. An unplaced feature race returns 0 yet still
    // fills in its details, so 0 alone does not mean the reference was unknown.
    EXPECT_EQ(p_.fillRaceInfo(1, info, 0), 170);
    EXPECT_EQ(info.raceType, 27);
    // The race was added with age 8, and the rules' code is one lower, just as age 3 gives code 2.
    EXPECT_EQ(info.ageCode, 7);
    EXPECT_EQ(info.courseId, 100001);
    EXPECT_FLOAT_EQ(info.distance, 20.0f);
    EXPECT_EQ(info.sexFlags[3], 1);
    EXPECT_EQ(p_.fillRaceInfo(unplaced, info, 0), 0);
    EXPECT_EQ(info.raceType, 1);

    // References that name nothing: 0, negatives, the placeholder values, unknown numbers.
    for (int ref : {0, -3, 2, 10000, 20000, 30000, kRef + 50, 9 * kRef + 1}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(p_.raceKey(ref), 0);
        EXPECT_EQ(p_.raceValue(ref), 0);
        EXPECT_EQ(p_.raceCourseRef(ref), 0);
        EXPECT_EQ(p_.raceDay(ref), 0);
        EXPECT_EQ(p_.raceName(ref, 1), nullptr);
        EXPECT_EQ(p_.racePrize(ref, 1), 0);
        EXPECT_EQ(p_.fillRaceInfo(ref, info, 0), 0);
        // The info object still held a real race before the loop, so the zero flags show that a
        // failed lookup clears them and does not leave the old race standing.
        EXPECT_EQ(info.sexFlags, (std::array<uint8_t, 5>{}));   // admits no horse
    }

    programmeRace r;
    EXPECT_EQ(p_.racesOnDay(170), 1);
    ASSERT_TRUE(p_.raceOnDay(170, 1, r));
    EXPECT_EQ(r.reference, 1);
    EXPECT_EQ(r.featureRef, gold);
    EXPECT_EQ(r.courseId, 100001);
    EXPECT_EQ(r.raceType, 27);
    EXPECT_EQ(r.meeting, 1);
    EXPECT_EQ(r.raceNumber, 1);
    EXPECT_FALSE(p_.raceOnDay(170, 2, r));
    EXPECT_FALSE(p_.raceOnDay(171, 1, r));
}

TEST_F(ScheduleTables, FinishPutsSlotsInDayOrderAndLinksFollow) {
    const int late = feature("Late", 100001);
    const int early = feature("Early", 100002);
    const int mid = feature("Mid", 100003);
    place(late, 250);
    place(early, 100);
    place(mid, 180);
    // Late's preps are Early and Mid (numbers of the placing order).
    ASSERT_TRUE(p_.setPreps(1, std::array<int, 3>{2, 2, 3}.data()));
    // Refused lists: an unknown race, more than 10.
    EXPECT_FALSE(p_.setPreps(4, std::array<int, 1>{0}.data()));
    EXPECT_FALSE(p_.setPreps(1, std::array<int, 2>{1, 7}.data()));
    // The array really holds the eleven entries its count announces, and each names an existing
    // slot, so the refusal comes from the limit of ten.
    std::array<int, 12> tooMany{11, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2};
    EXPECT_FALSE(p_.setPreps(1, tooMany.data()));
    // Sorting by day makes Early 1, Mid 2 and Late 3. Links are stored as slot numbers, so Late's
    // list of 2 and 3 must be rewritten to 1 and 2 or it would point at the wrong races.
    p_.finish();
    ASSERT_EQ(p_.raceCount(), 3);
    EXPECT_STREQ(p_.raceName(1, 1), "Early");
    EXPECT_STREQ(p_.raceName(3, 1), "Late");
    EXPECT_TRUE(p_.slotListsRace(3, 1));
    EXPECT_TRUE(p_.slotListsRace(3, 2));
    EXPECT_FALSE(p_.slotListsRace(1, 3));
}

TEST_F(ScheduleTables, LinkWalksAndLikeRaces) {
    // A chain 1 -> 2 -> 4 (each listed by the next), with 3 unrelated.
    for (int i = 0; i < 4; ++i) place(feature(("R" + std::to_string(i)).c_str(), 100001 + i, i == 2 ? 1 : 24), 100 + 40 * i);
    // addLink(slot, other) makes the first slot list the second, so slot 2 lists slot 1. The walk
    // below runs the other way, from a race to the ones that list it.
    ASSERT_TRUE(p_.addLink(2, 1));
    ASSERT_TRUE(p_.addLink(4, 2));
    // The second argument is the number of steps: one step from 1 reaches 2, two reach 4, and a
    // third finds nothing and answers 0.
    EXPECT_EQ(p_.nextLinkedRace(1, 1), 2);
    EXPECT_EQ(p_.nextLinkedRace(1, 2), 4);
    EXPECT_EQ(p_.nextLinkedRace(1, 3), 0);
    EXPECT_EQ(p_.linkedRaceCount(1), 2);
    EXPECT_EQ(p_.linkedRaceCount(4), 0);
    EXPECT_EQ(p_.nextLinkedRace(9, 1), 0);
    // Races of the same type and code, cycling; back at ref ends the search.
    EXPECT_EQ(p_.nextLikeRace(1, 1), 2);
    EXPECT_EQ(p_.nextLikeRace(1, 2), 4);
    EXPECT_EQ(p_.nextLikeRace(4, 1), 1);
    EXPECT_EQ(p_.nextLikeRace(1, 3), 0);
    EXPECT_EQ(p_.nextLikeRace(3, 1), 0);
}

TEST_F(ScheduleTables, SlotEditorEditsAndRefusals) {
    // The races are 20 days apart and each has a day to itself, so slot numbers follow the days
    // and every race is meeting 1 of its day.
    for (int i = 0; i < 12; ++i) place(feature(("R" + std::to_string(i)).c_str(), 100001 + i % 4), 60 + 20 * i);
    // Slot 12 runs on day 280; slot 11 on day 260 (20 days before), slot 1 on day 60.
    struct linkCase {
        int slot, other;
        bool ok;
    };
    const linkCase cases[] = {
        {12, 12, false},   // itself
        {12, 1, true},
        {12, 1, false},    // twice
        {11, 12, false},   // 20 days after: within 0..30
        {12, 99, false},   // no such slot
        {99, 1, false},
    };
    for (const linkCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + "<-" + std::to_string(c.other));
        EXPECT_EQ(p_.addLink(c.slot, c.other), c.ok);
    }
    // Day 280 lies 220 days after day 60, outside the window.
    EXPECT_TRUE(p_.addLink(1, 12));
    // Slot 12 already lists slot 1, so these nine bring it to the limit of ten. Slot 11 runs
    // earlier than slot 12 and would otherwise be acceptable.
    for (int other = 2; other <= 10; ++other) EXPECT_EQ(p_.addLink(12, other), other <= 10);
    EXPECT_FALSE(p_.addLink(12, 11));   // the eleventh link
    EXPECT_EQ(p_.slot(12)->links.size(), 10u);

    // The second argument is a position in the list, counted from 1. Once one link is gone nine
    // are left, so position 10 is refused.
    EXPECT_TRUE(p_.removeLink(12, 1));
    EXPECT_FALSE(p_.removeLink(12, 10));
    EXPECT_FALSE(p_.removeLink(12, 0));
    EXPECT_EQ(p_.slot(12)->links.front(), 2);

    // Removing slot 2 (day 80) drops its link and moves the later numbers up.
    EXPECT_FALSE(p_.removeSlot(80, 2, 1));
    EXPECT_TRUE(p_.removeSlot(80, 1, 1));
    EXPECT_EQ(p_.raceCount(), 11);
    // Slot 12 has become 11 and listed 2 to 10. The link to the removed slot 2 is dropped and 3 to
    // 10 each go down by one, leaving 2 to 9. Slot 1's link to 12 likewise becomes 11.
    EXPECT_EQ(p_.slot(11)->links, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(p_.slot(1)->links, (std::vector<int32_t>{11}));

    // Adding a slot puts it in day order; the value and time setters work by day and meeting.
    const int added = p_.addSlot(feature("New", 100001), 85, 3, 1, 1, 7, nullptr);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(p_.raceValue(2), 7);
    EXPECT_EQ(p_.slot(12)->links, (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(p_.addSlot(kRef + 1, 90, 3, 1, 1, 0, nullptr), 0);   // already in the programme
    EXPECT_EQ(p_.setSlotValue(85, 1, 42), 1);
    EXPECT_EQ(p_.setSlotValue(85, 2, 42), 0);
    EXPECT_EQ(p_.raceValue(2), 42);
    EXPECT_EQ(p_.setMeetingTime(85, 1, 2), 1);
    EXPECT_EQ(p_.slot(2)->time, 2);
    EXPECT_EQ(p_.setMeetingTime(85, 1, 5), 0);

    p_.clear();
    EXPECT_EQ(p_.raceCount(), 0);
    // Clearing removes the slots only. The 12 races of the loop and "New" remain as feature races
    // and can be placed again.
    EXPECT_EQ(p_.featureCount(1), 13);
}

TEST_F(ScheduleTables, RemovingAMeetingsLastRaceClosesTheGap) {
    place(feature("A", 100001), 100);
    place(feature("B", 100002), 100);
    place(feature("C", 100003), 100);
    // Each meeting has a single race, so removing A empties meeting 1. The later meetings move
    // down by one, because meeting numbers on a day must run from 1 without a gap.
    ASSERT_TRUE(p_.removeSlot(100, 1, 1));
    EXPECT_EQ(p_.meetingsOnDay(100), 2);
    EXPECT_STREQ(p_.raceName(p_.meetingSlots(100, 1).front(), 1), "B");
    EXPECT_STREQ(p_.raceName(p_.meetingSlots(100, 2).front(), 1), "C");
}

TEST_F(ScheduleTables, ShowcaseListsSplitFlatAndJumps) {
    feature("F1", 100001);
    feature("F2", 100001);
    feature("J1", 100001, 34, 16, 1, 1, false);
    int first = 0;
    int last = 0;
    // The second argument chooses the part of the list: 0 for flat, 1 for jumps, 2 for both. The
    // bounds are places counted from 1 and include both ends; a region without feature races gives
    // 0.
    p_.showcaseBounds(1, 0, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    p_.showcaseBounds(1, 1, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
    p_.showcaseBounds(1, 2, first, last);
    EXPECT_EQ(last, 3);
    p_.showcaseBounds(3, 2, first, last);
    EXPECT_EQ(first, 0);
    gGame.racingCode = gc::kFlatOnly;
    // The count depends on the racing code being played, and its second argument is not the
    // selector of showcaseBounds: under flat only, 0 answers 0 here although the region has two
    // flat races.
    EXPECT_EQ(p_.showcaseCount(1, 2), 2);
    EXPECT_EQ(p_.showcaseCount(1, 1), 2);
    EXPECT_EQ(p_.showcaseCount(1, 0), 0);
    gGame.racingCode = gc::kJumpsOnly;
    EXPECT_EQ(p_.showcaseCount(1, 0), 2);
    EXPECT_EQ(p_.showcaseCount(4, 1), 0);
    EXPECT_EQ(p_.showcaseCount(4, 0), 0);
}

TEST_F(ScheduleTables, ScheduleTextCarriesTimesSecondMeetingsAndPreps) {
    const int a = feature("Alpha", 100001);
    std::vector<int> more;
    for (int i = 0; i < 8; ++i) more.push_back(feature(("M" + std::to_string(i)).c_str(), 100002));
    const int ev = feature("Night", 100003);
    const int after = feature("Noon", 100004);
    // Days are numbers within a 365-day year. January to March take 31 + 28 + 31 = 90, so day 91
    // is written as 4,1 and day 95 as 4,5.
    place(a, 91);
    for (int r : more) place(r, 95);
    place(ev, 95, 2);
    place(after, 95, 1);
    // The last slot placed is Noon, so Noon lists Alpha, which runs four days earlier. The text
    // gives the link by race name in the _preps entry.
    ASSERT_TRUE(p_.addLink(p_.raceCount(), 1));
    p_.finish();
    const std::string text = p_.scheduleText(1, 365, 60, 300, 0, 0, 4000, gc::kFlatOnly);
    // rfind with position 0 can match at the very start only, so this checks how the text begins.
    EXPECT_EQ(text.rfind("[pool]4000\r\n[fpoolperc]12\r\nstart=60\r\nend=300\r\n4,1\r\nAscot\r\nAlpha\r\n", 0), 0u);
    // M7 is the eighth race of the York meeting, yet date and course stand directly before it:
    // they are repeated for each race.
    EXPECT_NE(text.find("4,5\r\nYork\r\nM7\r\n"), std::string::npos);
    EXPECT_NE(text.find("4,5\r\n_evening\r\nBath\r\nNight\r\n"), std::string::npos);
    // The afternoon race after the evening one says so, or a reader would take it for evening.
    EXPECT_NE(text.find("4,5\r\n_afternoon\r\nRipon\r\n_preps,Alpha\r\nNoon\r\n"), std::string::npos);
    // With both codes the general start and end cover the whole year and each code gets its own
    // pair. A jumps season from 100 to 50 runs over the year's end and is written as given.
    const std::string both = p_.scheduleText(1, 365, 60, 300, 100, 50, 0, gc::kFlatAndJumps);
    EXPECT_EQ(both.rfind("[pool]0\r\n[fpoolperc]12\r\nstart=1\r\nend=365\r\nstart_flat=60\r\nend_flat=300\r\n"
                         "start_jmps=100\r\nend_jmps=50\r\n", 0), 0u);
    EXPECT_EQ(schedule::scheduleFileName("mine", 0), "sched_f_mine.db");
    EXPECT_EQ(schedule::scheduleFileName("mine", 2), "sched_fj_mine.db");
}

TEST_F(ScheduleTables, SecondMeetingAtACourseIsNumberedInTheFile) {
    for (int i = 0; i < 9; ++i) place(feature(("S" + std::to_string(i)).c_str(), 100001), 120);
    p_.finish();
    const std::string text = p_.scheduleText(1, 365, 60, 300, 0, 0, 0, gc::kFlatOnly);
    // The ninth race overflows into a second meeting at the same course, which the text marks by
    // adding 2 to the course name.
    EXPECT_NE(text.find("Ascot2\r\nS8\r\n"), std::string::npos);
}

// ---- saved sections ----

void putI32(std::string& b, int32_t v) {
    // Writes the lowest byte first. The value goes through an unsigned type so that negative
    // numbers shift cleanly: -1 becomes four ff bytes.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

// One feature race record as the file holds it.
std::string featureBytes(const std::string& name, int key, int courseId) {
    std::string b(name);
    // The name field has a fixed width and is padded with zero bytes. The whole record comes to
    // 112 bytes, with the key in the last four at offset 108; the patches further down rely on
    // both numbers.
    b.resize(64, '\0');
    putI32(b, 24);                     // race type
    // 8.0f has the bit pattern 0x41000000, which stored lowest byte first is 00 00 00 41.
    b += std::string("\x00\x00\x00\x41", 4);   // distance 8.0f
    putI32(b, 3);                      // age
    b += std::string("\x01\x01\x00\x01\x00", 5);
    b += std::string("\x01\x06\x01", 3);       // flat, June, layout 1
    putI32(b, 12000);                  // prize
    putI32(b, 0);
    putI32(b, 0);
    putI32(b, 2);                      // home only
    putI32(b, courseId);
    putI32(b, 11);                     // conditions
    putI32(b, key);
    return b;
}

std::string sectionBytes() {
    std::string b;
    putI32(b, 1);                      // regions
    putI32(b, 0);                      // first jumps race
    putI32(b, 2);
    b += featureBytes("Oaks", kRef + 1, 100001);
    b += featureBytes("Derby", kRef + 2, 100002);
    putI32(b, 2);                      // slots
    // A slot record is seven 4-byte numbers, four single bytes and a link count, 36 bytes in all,
    // plus 4 for each link. Slot 1 has no link and slot 2 lists slot 1, so the section ends with
    // that one link.
    for (int s = 1; s <= 2; ++s) {
        putI32(b, kRef + s);
        putI32(b, kRef + s);
        putI32(b, 5 * s);              // value
        putI32(b, 150 + s);            // day
        putI32(b, 1);
        putI32(b, 100000 + s);
        putI32(b, 1);
        b += std::string("\x03\x01\x01\x01", 4);
        putI32(b, s == 2 ? 1 : 0);
        if (s == 2) putI32(b, 1);
    }
    return b;
}

TEST_F(ScheduleTables, SavedSectionsReadFromHandMadeBytesAndWriteThemBack) {
    const std::string bytes = sectionBytes();
    gc::binaryReader in(bytes);
    ASSERT_TRUE(p_.load(in));
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(p_.raceCount(), 2);
    EXPECT_STREQ(p_.raceName(2, 1), "Derby");
    EXPECT_EQ(p_.raceDay(2), 152);
    EXPECT_EQ(p_.raceValue(1), 5);
    EXPECT_TRUE(p_.slotListsRace(2, 1));
    const gc::featureRace* f = p_.feature(kRef + 1);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->distance, 8.0f);
    EXPECT_EQ(f->sexFlags, (std::array<uint8_t, 5>{1, 1, 0, 1, 0}));
    EXPECT_EQ(f->month, 6);
    EXPECT_EQ(f->extFieldSpec, 2);
    EXPECT_EQ(f->conditions, 11);
    gc::binaryWriter out;
    p_.save(out);
    // Comparing with hand-made bytes fixes the layout itself. A round trip alone would still pass
    // if reading and writing changed together.
    EXPECT_EQ(out.buffer(), bytes);
}

TEST_F(ScheduleTables, EmptyProgrammeRoundTrips) {
    gc::binaryWriter out;
    p_.save(out);
    // An empty programme is just two zero counts, regions and slots, of 4 bytes each.
    EXPECT_EQ(out.buffer(), std::string(8, '\0'));
    gc::binaryReader in(out.buffer());
    EXPECT_TRUE(p_.load(in));
    EXPECT_EQ(p_.raceCount(), 0);
}

TEST_F(ScheduleTables, ShortOrBadSectionsFailAndChangeNothing) {
    // One placed race gives the failed loads something to damage; against an empty programme a
    // wrongly cleared list would go unnoticed.
    place(feature("Kept", 100003), 200);
    gc::binaryWriter before;
    p_.save(before);
    const std::string good = sectionBytes();
    // Saving again after each refusal compares the whole programme, feature races and slots alike,
    // with its state before the load.
    auto expectRefused = [&](const std::string& bytes) {
        gc::binaryReader in(bytes);
        EXPECT_FALSE(p_.load(in));
        gc::binaryWriter after;
        p_.save(after);
        EXPECT_EQ(after.buffer(), before.buffer());
    };
    for (std::size_t n = 0; n < good.size(); n += 7) {
        SCOPED_TRACE(n);
        expectRefused(good.substr(0, n));
    }
    struct patch {
        std::size_t at;
        int32_t value;
        const char* what;
    };
    // This is the offset of the slot count: a 12-byte header and two feature records of 112 bytes
    // give 236. The first slot record starts 4 bytes later, and its day lies 12 bytes into it.
    const std::size_t slots = 12 + 2 * 112;
    const patch patches[] = {
        {0, 9, "region count above 8"},
        {0, -1, "negative region count"},
        {4, 5, "first jumps race beyond the list"},
        {12 + 108, kRef + 7, "feature key out of place"},
        {slots, 1000, "slot count beyond the bytes"},
        {slots + 4, kRef + 3, "slot of an unknown feature race"},   // featureRef is at slots + 4
        {slots + 4 + 12, 0, "day 0"},
        {slots + 4 + 12, 366, "day 366"},
    };
    for (const patch& p : patches) {
        SCOPED_TRACE(p.what);
        std::string bad = good;
        // Overwrites four bytes in place, lowest first as putI32 does, so the length stays the
        // same and one field alone is wrong.
        for (int i = 0; i < 4; ++i) bad[p.at + i] = static_cast<char>((static_cast<uint32_t>(p.value) >> (8 * i)) & 0xff);
        expectRefused(bad);
    }
    // A link to a slot that does not exist; a meeting 0.
    std::string badLink = good;
    // The last four bytes are slot 2's only link. Setting the low byte to 3 names a slot beyond
    // the two in the section.
    badLink[badLink.size() - 4] = 3;
    expectRefused(badLink);
    std::string badMeeting = good;
    // The slot's seven numbers take 28 bytes, and the meeting is the third of the single bytes
    // after them, hence 28 + 2.
    badMeeting[slots + 4 + 28 + 2] = 0;
    expectRefused(badMeeting);
}

}  // namespace
