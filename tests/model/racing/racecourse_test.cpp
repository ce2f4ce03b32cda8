// The racecourse record: layouts and families, setters, draw data, course records, the track
// bias of a meeting and the course's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/life_form/life_form.h"
#include "model/racing/racecourse.h"
#include "tests/model/stable/stable_test_world.h"

namespace {

using gc::racecourse;
using RacecourseTest = stabletest::SiteWorld;

// A course of the given layout type with sub-courses of the given types, in order.
std::unique_ptr<racecourse> courseWith(int type, std::initializer_list<int> subTypes) {
    // The name comes first because a sub-course added with a null name takes the course's.
    // applyLayoutType derives obstacles, surface and kind from the type, and each addSubCourse may
    // then raise the kind to mixed.
    auto c = std::make_unique<racecourse>();
    c->setName("Home Park");
    c->setLayoutType(type);
    c->applyLayoutType(type);
    for (int t : subTypes) c->addSubCourse(t, nullptr);
    return c;
}

gc::lifeForm winnerNamed(int id, const char* name) {
    gc::lifeForm w;
    w.id = id;
    w.name = name != nullptr ? name : "";
    return w;
}

TEST_F(RacecourseTest, ConstructionDefaults) {
    // The home region is changed before the course is constructed, because the constructor takes
    // the location's region from it.
    gGame.homeRegion = 3;
    const racecourse c;
    EXPECT_EQ(c.layoutType, 0);
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.fenceSeverity, 1);
    EXPECT_EQ(c.surface, 1);
    EXPECT_EQ(c.displayFlag, 1);
    EXPECT_EQ(c.displayValue, 0);
    ASSERT_NE(c.location, nullptr);
    EXPECT_EQ(c.region(), 3);
    EXPECT_FALSE(c.location->placeName.has_value());
    // A course counts as its own first layout, so the count is 1 even without sub-courses.
    EXPECT_EQ(c.layoutCount(), 1);
    EXPECT_FALSE(c.hasSubCourses());
}

// Layout numbers start with the course itself: layout 1 is the course and layout n is sub-course n
// - 1. Type 8 is the second sub-course, hence layout 3. Type 0 also stands for the course, and an
// absent type gives nullptr or index 0, which is no valid layout number.
TEST_F(RacecourseTest, FindLayoutAndLayoutIndexByType) {
    auto c = courseWith(1, {6, 8, 4});
    racecourse* self = c.get();
    EXPECT_EQ(c->findLayout(0), self);
    EXPECT_EQ(c->findLayout(1), self);
    EXPECT_EQ(c->layoutIndex(0), 1);
    EXPECT_EQ(c->layoutIndex(1), 1);
    EXPECT_EQ(c->findLayout(8), c->subCourse(2));
    EXPECT_EQ(c->layoutIndex(8), 3);
    EXPECT_EQ(c->layout(3), c->subCourse(2));
    EXPECT_EQ(c->layout(1), self);
    EXPECT_EQ(c->findLayout(9), nullptr);
    EXPECT_EQ(c->layoutIndex(9), 0);
    EXPECT_EQ(c->layoutCount(), 4);
}

TEST_F(RacecourseTest, AddingSubCoursesPromotesTheCourseKind) {
    struct Case {
        int courseType;   // its layout type sets the kind (0 flat, 1 jumps)
        int subType;
        int kind;
    };
    // A flat course with a jumps layout, or the reverse, becomes kind 2, while a layout of the
    // same sort leaves the kind alone. Type 11 counts with the jumps here: it turns the flat
    // course 1 into kind 2 and leaves the fence course 8 at 1.
    const Case cases[] = {{1, 11, 2}, {8, 11, 1}, {1, 5, 0}, {8, 3, 2}, {2, 6, 2}, {6, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.courseType << " + " << c.subType);
        auto course = courseWith(c.courseType, {});
        course->addSubCourse(c.subType, nullptr);
        EXPECT_EQ(course->kind, c.kind);
    }
}

TEST_F(RacecourseTest, SubCourseTakesTheNameAndPointAndReusesItsType) {
    auto c = courseWith(1, {});
    c->setLocationPoint(120, 45);
    ASSERT_TRUE(c->setRegion(2));
    racecourse* sub = c->addSubCourse(6, nullptr);
    EXPECT_STREQ(sub->name, "Home Park");
    EXPECT_EQ(sub->layoutType, 6);
    int x = 0, y = 0;
    sub->locationPoint(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(sub->region(), gGame.homeRegion);   // the reader sets it afterwards

    // Adding a type that is already there makes no new layout: the existing one is returned,
    // renamed, and the count stays at 2. A pointer taken from the first call therefore remains
    // good.
    racecourse* again = c->addSubCourse(6, "Hurdles Track With A Name Longer Than Thirty");
    EXPECT_EQ(again, sub);
    EXPECT_EQ(c->layoutCount(), 2);
    // Names are cut to 30 characters, not refused.
    EXPECT_EQ(std::strlen(sub->name), 30u);
    EXPECT_EQ(std::string(sub->name), std::string("Hurdles Track With A Name Longer Than Thirty", 30));
}

TEST_F(RacecourseTest, ApplyLayoutTypeSetsObstaclesSurfaceAndKind) {
    struct Case {
        int type, obstacles, surface, kind;
    };
    // Types 4 and 5 are the dirt layouts (surface 2). Types 6 and 7 give obstacle kind 2, and 8
    // and 10 obstacle kind 1; those four also make the course kind 1.
    const Case cases[] = {{1, 0, 1, 0}, {3, 0, 1, 0}, {4, 0, 2, 0}, {5, 0, 2, 0}, {6, 2, 1, 1},
                          {7, 2, 1, 1}, {8, 1, 1, 1}, {10, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        racecourse course;
        course.applyLayoutType(c.type);
        EXPECT_EQ(course.obstacleKind, c.obstacles);
        EXPECT_EQ(course.surface, c.surface);
        EXPECT_EQ(course.kind, c.kind);
    }
    // The parade ring leaves the obstacles as they were.
    racecourse parade;
    // Type 8 is applied first so that there is an obstacle kind to keep; on a new course an
    // unchanged 0 would prove nothing.
    parade.applyLayoutType(8);
    parade.applyLayoutType(11);
    EXPECT_EQ(parade.obstacleKind, 1);
    EXPECT_EQ(parade.surface, 1);
    EXPECT_EQ(parade.kind, 1);
}

TEST_F(RacecourseTest, LayoutFamiliesCountAndPick) {
    auto c = courseWith(1, {4, 6, 8, 2});
    racecourse* self = c.get();
    racecourse* dirt = c->subCourse(1);
    racecourse* hurdles = c->subCourse(2);
    racecourse* fences = c->subCourse(3);
    racecourse* turf2 = c->subCourse(4);

    struct Pick {
        int family, n;
        racecourse* expected;
    };
    // Family 0 picks flat layouts, family 1 jumps and family 2 any, in layout order with the
    // course first. Past the last match the course itself is returned: family 1 holds hurdles and
    // fences, so n = 3 gives the course although it is flat. A caller must limit n by
    // layoutCountOfFamily to tell a match from this fallback.
    const Pick picks[] = {{0, 1, self},    {0, 2, dirt},   {0, 3, turf2},  {0, 4, self},
                          {1, 1, hurdles}, {1, 2, fences}, {1, 3, self},   {2, 1, self},
                          {2, 2, dirt},    {2, 3, hurdles}, {2, 5, turf2}, {2, 6, self}};
    for (const Pick& p : picks) EXPECT_EQ(c->nthLayout(p.family, p.n), p.expected) << p.family << " " << p.n;

    EXPECT_EQ(c->layoutCountOfFamily(0), 3);
    EXPECT_EQ(c->layoutCountOfFamily(1), 2);
    EXPECT_EQ(c->layoutCountOfFamily(2), 5);
    EXPECT_EQ(c->countLayoutsOfCode(0), 3);
    EXPECT_EQ(c->countLayoutsOfCode(1), 2);
    // The two counters agree on 0 and 1 but not on 2: layoutCountOfFamily takes 2 as every layout
    // and answers 5, while here it is a code that no layout has.
    EXPECT_EQ(c->countLayoutsOfCode(2), 0);
    EXPECT_EQ(c->firstDirtLayout(), dirt);
    EXPECT_EQ(c->firstTurfLayout(), self);

    auto chase = courseWith(8, {});
    EXPECT_EQ(chase->nthLayout(1, 1), chase.get());
    EXPECT_EQ(chase->layoutCountOfFamily(1), 1);
    EXPECT_EQ(chase->layoutCountOfFamily(0), 0);
    // Unlike nthLayout, the first-turf and first-dirt lookups do not fall back to the course; they
    // give nullptr when nothing matches, so the result needs a check.
    EXPECT_EQ(chase->firstTurfLayout(), nullptr);
    EXPECT_EQ(chase->firstDirtLayout(), nullptr);
    // A course of turf type 2 is no first flat candidate.
    auto second = courseWith(2, {3});
    EXPECT_EQ(second->nthLayout(0, 1), second->subCourse(1));
}

TEST_F(RacecourseTest, ValidityAndFenceTypes) {
    racecourse c;
    EXPECT_FALSE(c.isValid());   // no layout type yet
    c.setLayoutType(11);
    EXPECT_TRUE(c.isValid());
    c.obstacleKind = 4;
    EXPECT_FALSE(c.isValid());
    // Obstacle kind 3 is put back in range first, so that the refusal below comes from layout type
    // 12 alone.
    c.obstacleKind = 3;
    c.setLayoutType(12);
    EXPECT_FALSE(c.isValid());
    for (int t = 0; t <= 12; ++t) EXPECT_EQ(racecourse::isFenceLayoutType(t), t >= 8 && t <= 10) << t;
}

TEST_F(RacecourseTest, ValidatingSettersRefuseAndChangeNothing) {
    racecourse c;
    EXPECT_FALSE(c.setSurface(0));
    EXPECT_FALSE(c.setSurface(4));
    EXPECT_EQ(c.surface, 1);
    EXPECT_TRUE(c.setSurface(3));
    EXPECT_TRUE(c.isDirt());
    // Surface 3 answers yes to both queries, so isDirt covers more than surface 2.
    EXPECT_TRUE(c.isSurfaceKind3());

    EXPECT_FALSE(c.setRegion(0));
    EXPECT_FALSE(c.setRegion(5));
    EXPECT_EQ(c.region(), 1);
    // Foreign means a region other than the home region, which is 1 here; region 4 therefore makes
    // the course foreign.
    EXPECT_FALSE(c.isForeign());
    EXPECT_TRUE(c.setRegion(4));
    EXPECT_TRUE(c.isForeign());

    EXPECT_FALSE(c.setName(nullptr));
    EXPECT_TRUE(c.setName("A Course Whose Name Runs Past Thirty Characters"));
    // The cut falls after exactly 30 characters, even where that leaves a trailing space.
    EXPECT_EQ(std::string(c.name), "A Course Whose Name Runs Past ");
}

TEST_F(RacecourseTest, WorldIdAndFloodlightsReachEverySubCourse) {
    auto c = courseWith(1, {6, 8});
    c->setWorldId(300007);
    for (int n = 1; n <= c->layoutCount(); ++n) EXPECT_EQ(c->layout(n)->worldId, 300007);
    EXPECT_FALSE(c->hasFloodlights());
    // Just one sub-course is lit, and the query on the course still answers yes, because it looks
    // through the layouts.
    c->subCourse(2)->floodlights = 1;
    EXPECT_TRUE(c->hasFloodlights());
}

TEST_F(RacecourseTest, DrawDataRefusesOutOfRangeValues) {
    struct Case {
        int distance, strength, side, straight;
    };
    // Each case has one value out of range: distance 4 or 37, strength 10, side 3, or straight 13.
    // A refusal therefore points at a single check.
    const Case refused[] = {{4, 3, 1, 5}, {37, 3, 1, 5}, {10, 10, 1, 5}, {10, 3, 3, 5}, {10, 3, 1, 13}};
    for (const Case& c : refused) {
        racecourse course;
        // Valid data goes in first, so that a refused call which had already stored something
        // would show. The refused calls pass direction 0, which must not replace the 1 set here.
        ASSERT_TRUE(course.setDrawData(8, 2, 2, 4, 1));
        const std::string text = course.drawDataText();
        EXPECT_FALSE(course.setDrawData(c.distance, c.strength, c.side, c.straight, 0))
            << c.distance << " " << c.strength << " " << c.side << " " << c.straight;
        EXPECT_EQ(course.drawBiasDistance, 8);
        EXPECT_EQ(course.drawBiasSide, 2);
        EXPECT_EQ(course.straightMaxDistance, 4);
        EXPECT_EQ(course.direction, 1);
        EXPECT_EQ(course.drawDataText(), text);
    }
}

TEST_F(RacecourseTest, DrawDataBuildsItsText) {
    racecourse c;
    ASSERT_TRUE(c.setDrawData(12, 3, 1, 6, 2));
    // Side 1 chooses text 836 and side 2 text 835; the strength follows the side text.
    EXPECT_STREQ(c.drawDataText(), "[834]12[829][836]3)");
    EXPECT_EQ(c.drawBiasDistance, 12);
    EXPECT_EQ(c.drawBiasStrength, 3);
    EXPECT_EQ(c.drawBiasSide, 1);
    EXPECT_EQ(c.straightMaxDistance, 6);
    EXPECT_EQ(c.direction, 2);

    gSiteSettings.metricDisplay = true;
    ASSERT_TRUE(c.setDrawData(8, 5, 2, 0, 0));
    // In metric display a furlong counts as 200 metres, so 8 furlongs read 1600m, and the "m"
    // takes the place of the unit text 829.
    EXPECT_STREQ(c.drawDataText(), "[834]1600m [835]5)");

    // Without a distance or a side there is no draw bias, but straight and direction are kept.
    for (auto [distance, side] : {std::pair{0, 1}, std::pair{10, 0}}) {
        ASSERT_TRUE(c.setDrawData(distance, 4, side, 9, 1));
        EXPECT_STREQ(c.drawDataText(), "[837]");
        EXPECT_EQ(c.drawBiasDistance, 0);
        EXPECT_EQ(c.drawBiasStrength, 0);
        EXPECT_EQ(c.drawBiasSide, 0);
        EXPECT_EQ(c.straightMaxDistance, 9);
        EXPECT_EQ(c.direction, 1);
    }
}

TEST_F(RacecourseTest, DrawTextLongerThanItsFieldIsCut) {
    clearModelTexts();   // every text is now the 29-character missing-text message
    racecourse c;
    ASSERT_TRUE(c.setDrawData(12, 3, 1, 6, 0));
    // The message, "12" and the message again come to 29 + 2 + 29 = 60 characters before the rest.
    // The text keeps 43, so just 12 characters of the second message survive. The record stores
    // this text in a 44-byte field.
    EXPECT_EQ(std::strlen(c.drawDataText()), 43u);
    EXPECT_EQ(std::string(c.drawDataText()), (std::string(gc::kMissingModelText) + "12" + gc::kMissingModelText).substr(0, 43));
}

TEST_F(RacecourseTest, DrawBiasTextForARaceDistance) {
    racecourse c;
    EXPECT_STREQ(c.drawBiasText(6.0f), "[822]");
    ASSERT_TRUE(c.setDrawData(7, 4, 2, 0, 0));
    // The bias holds for races up to and including its distance: with 7 furlongs set, 5 and 7 have
    // it and 7.5 does not.
    EXPECT_STREQ(c.drawBiasText(5.0f), "[835]4)");
    EXPECT_STREQ(c.drawBiasText(7.0f), "[835]4)");
    EXPECT_STREQ(c.drawBiasText(7.5f), "[822]");
    ASSERT_TRUE(c.setDrawData(7, 4, 1, 0, 0));
    EXPECT_STREQ(c.drawBiasText(6.0f), "[836]4)");
}

TEST_F(RacecourseTest, RecordRunCountsTimesAndSetsRecords) {
    racecourse c;
    const gc::lifeForm first = winnerNamed(11, "Quick Step");
    const gc::lifeForm second = winnerNamed(12, "Slow Coach");

    // Distances outside 5..36 furlongs count nothing.
    EXPECT_FALSE(c.recordRun(4, 60000, &first, true, 1));
    EXPECT_FALSE(c.recordRun(37, 60000, &first, true, 1));
    EXPECT_EQ(c.racesCounted, 0);
    EXPECT_EQ(c.favouriteWins, 0);

    EXPECT_TRUE(c.recordRun(6, 72000, &first, true, 1));     // any time is a record when none exists
    // Table code 1 uses table 1, and the distance index is furlongs minus 5, so 6 furlongs is
    // entry 1.
    EXPECT_EQ(c.recordTime[1][1], 72000);
    EXPECT_EQ(c.recordHolderId[1][1], 11);
    EXPECT_EQ(*c.recordHolderName[1][1], "Quick Step");
    EXPECT_EQ(c.recordYear[1][1], 3);
    // The result says whether a record was set, not whether the run was counted: this run returns
    // false but still goes into the sum and count checked below.
    EXPECT_FALSE(c.recordRun(6, 72000, &second, false, 1));  // an equal time is no record
    EXPECT_EQ(c.recordHolderId[1][1], 11);
    gGame.yearNumber = 4;
    EXPECT_TRUE(c.recordRun(6, 71000, &second, false, 1));
    EXPECT_EQ(*c.recordHolderName[1][1], "Slow Coach");
    EXPECT_EQ(c.recordYear[1][1], 4);
    EXPECT_EQ(c.timeCount[1][1], 3u);
    EXPECT_EQ(c.timeSum[1][1], 215000u);
    EXPECT_EQ(c.racesCounted, 3);
    EXPECT_EQ(c.favouriteWins, 1);
    EXPECT_EQ(c.favouriteWinPercent(), 33);
    // The sum is 72000 + 72000 + 71000 = 215000; divided by 3 it is 71666.7, cut to 71666.
    EXPECT_EQ(c.averageTime(6, 1), 71666);

    // Table codes 0, 2 and 3 all record into table 0.
    for (int code : {0, 2, 3}) EXPECT_EQ(c.recordRun(36, 250000 - code, &first, false, code), true) << code;
    EXPECT_EQ(c.timeCount[0][31], 3u);
    EXPECT_EQ(c.recordTime[0][31], 249997);
    EXPECT_EQ(c.timeCount[1][31], 0u);
}

TEST_F(RacecourseTest, TheTwoThousandthTimeHalvesCountAndSum) {
    racecourse c;
    const gc::lifeForm w = winnerNamed(5, "Steady");
    for (int i = 0; i < 1999; ++i) c.recordRun(10, 130001, &w, false, 1);
    EXPECT_EQ(c.timeCount[1][5], 1999u);
    c.recordRun(10, 130001, &w, false, 1);
    // The 2000th time is added before the halving, so the count goes from 2000 to 1000 and the sum
    // from 260002000 to 130001000. The average stays 130001, and older times weigh less from then
    // on. The number of races is kept apart and is not halved.
    EXPECT_EQ(c.timeCount[1][5], 1000u);
    EXPECT_EQ(c.timeSum[1][5], 2000u * 130001u / 2u);
    EXPECT_EQ(c.racesCounted, 2000);
}

TEST_F(RacecourseTest, CourseRecordFallsBackToOtherLayouts) {
    racecourse own, fallback1, fallback2;
    const gc::lifeForm a = winnerNamed(1, "Alpha");
    const gc::lifeForm b = winnerNamed(2, "Bravo");
    fallback2.recordRun(8, 100000, &b, false, 1);
    fallback2.recordRun(8, 104000, &b, false, 1);

    // The first layout with a record is used, in the order own, first fallback, second fallback.
    // The average comes from that same layout: (100000 + 104000) / 2 = 102000.
    gc::courseRecordInfo r = own.courseRecord(8, 1, &fallback1, &fallback2);
    EXPECT_STREQ(r.holderName, "Bravo");
    EXPECT_EQ(r.time, 100000);
    EXPECT_EQ(r.holderId, 2);
    EXPECT_EQ(r.year, 3);
    EXPECT_EQ(r.average, 102000);

    fallback1.recordRun(8, 99000, &a, false, 1);
    r = own.courseRecord(8, 1, &fallback1, &fallback2);
    EXPECT_STREQ(r.holderName, "Alpha");
    EXPECT_EQ(r.time, 99000);
    EXPECT_EQ(r.average, 99000);

    // The layout's own record wins, with its own average.
    own.recordRun(8, 101000, &b, false, 1);
    own.recordRun(8, 103000, &a, false, 1);
    r = own.courseRecord(8, 1, &fallback1, &fallback2);
    // Order decides, not speed: the layout's own 101000 is reported although the first fallback
    // has 99000.
    EXPECT_STREQ(r.holderName, "Bravo");
    EXPECT_EQ(r.time, 101000);
    EXPECT_EQ(r.average, 102000);
    r = own.courseRecord(8, 1, nullptr, nullptr);
    EXPECT_EQ(r.average, 102000);

    // Tables 2 and 3 read table 0, where nothing is recorded; nothing found gives no name.
    for (int table : {0, 2, 3}) {
        r = own.courseRecord(8, table, &fallback1, nullptr);
        EXPECT_EQ(r.holderName, nullptr) << table;
        EXPECT_EQ(r.time, 0) << table;
    }
    // A distance outside the tables gives an empty result instead of an error.
    EXPECT_EQ(own.courseRecord(40, 1, nullptr, nullptr).time, 0);
    EXPECT_EQ(own.averageTime(8, 2), 0);   // no table 2: nothing rather than a stray read
}

// Rolls a fresh bias (none in force) and answers the course as it was left.
void freshRoll(racecourse& c, int today, int going, bool obstacles) {
    // A day of 0 means no bias is in force, so the roll below cannot keep an earlier one.
    // Resetting the day is enough, because a fresh roll sets or clears the rest.
    c.trackBiasDay = 0;
    c.rollTrackBias(today, going, obstacles);
}

TEST_F(RacecourseTest, TrackBiasRollsFollowTheirOdds) {
    struct Case {
        int going;
        bool obstacles;
        double drawShare, styleShare;
    };
    // Going 1: 1/3 × 1/3 draw bias, then 1/8 of the rest a running-style bias; going 2: 1/3 × 1/4;
    // going 3: only a style bias; drier goings never.
    const Case cases[] = {{1, false, 1.0 / 9, 8.0 / 9 / 8}, {2, false, 1.0 / 12, 11.0 / 12 / 8},
                          {3, true, 0.0, 1.0 / 8},         {4, false, 0.0, 0.0}, {7, false, 0.0, 0.0}};
    // With 24000 rolls the standard error of a share of 1/8 is about 0.002, so the tolerance of
    // 0.01 is more than four times that and still tells 1/9 from 1/12.
    constexpr int kRolls = 24000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.going);
        racecourse c;
        c.setWorldId(100005);   // 100005 mod 3 = 0 and mod 2 = 1: style kind 4, strength 3..4
        // Each going has its own fixed seed, so a case gives the same rolls whatever runs before
        // it.
        seedRandom(77u + static_cast<unsigned>(k.going));
        int draws = 0, styles = 0;
        for (int i = 0; i < kRolls; ++i) {
            freshRoll(c, 200, k.going, k.obstacles);
            if (c.trackBiasKind == 0) {
                // A roll without a bias must also clear the day and first race, since the day is
                // what marks a bias as in force.
                EXPECT_EQ(c.trackBiasDay, 0);
                EXPECT_EQ(c.trackBiasFirstRace, 0);
                continue;
            }
            EXPECT_EQ(c.trackBiasDay, 200);
            EXPECT_EQ(c.trackBiasGoing, k.going);
            EXPECT_GE(c.trackBiasFirstRace, 2);
            EXPECT_LE(c.trackBiasFirstRace, 3);
            if (c.trackBiasKind == 1) {
                ++draws;
                EXPECT_GE(c.trackBiasDrawLimit, 2);
                EXPECT_LE(c.trackBiasDrawLimit, 4);
                // Draw bias is stronger on low going numbers: going 1 gives 4 or 5, going 2 gives
                // 3 or 4.
                EXPECT_GE(c.trackBiasStrength, 5 - k.going);
                EXPECT_LE(c.trackBiasStrength, 6 - k.going);
            } else {
                ++styles;
                // With obstacles the style kind is 3, where this world id gives 4 without them.
                EXPECT_EQ(c.trackBiasKind, k.obstacles ? 3 : 4);
                EXPECT_EQ(c.trackBiasDrawLimit, 0);
                EXPECT_GE(c.trackBiasStrength, 3);
                EXPECT_LE(c.trackBiasStrength, 4);
            }
        }
        EXPECT_NEAR(draws / double(kRolls), k.drawShare, 0.01);
        EXPECT_NEAR(styles / double(kRolls), k.styleShare, 0.01);
    }
}

TEST_F(RacecourseTest, StyleBiasKindFollowsTheWorldId) {
    // The kind is 4 minus the world id mod 3: 100005 leaves 0 and gives 4, 100006 leaves 1 and
    // gives 3, 100007 leaves 2 and gives 2.
    for (auto [worldId, kind] : {std::pair{100005, 4}, std::pair{100006, 3}, std::pair{100007, 2}}) {
        racecourse c;
        c.setWorldId(worldId);
        seedRandom(5u);
        // Going 3 allows just style biases, at odds of 1 in 8, so 200 rolls without one are
        // practically impossible. The loop stops at the first hit.
        for (int i = 0; i < 200 && c.trackBiasKind < 2; ++i) freshRoll(c, 50, 3, false);
        EXPECT_EQ(c.trackBiasKind, kind) << worldId;
    }
}

TEST_F(RacecourseTest, TrackBiasStaysInForceForSomeDaysOnLikeGoing) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        racecourse c;
        c.setWorldId(100004);
        seedRandom(seed);
        while (c.trackBiasKind == 0) freshRoll(c, 100, 2, false);
        const int kind = c.trackBiasKind;

        c.rollTrackBias(105, 3, false);   // 5 days and one step of going: always in force
        EXPECT_EQ(c.trackBiasDay, 100);
        EXPECT_EQ(c.trackBiasKind, kind);

        // The old bias is copied into a new course by hand, so that its day and going are known
        // exactly and do not depend on the roll above.
        racecourse later;
        later.setWorldId(100004);
        later.trackBiasKind = kind;
        later.trackBiasDay = 100;
        later.trackBiasGoing = 2;
        later.rollTrackBias(111, 2, false);   // 11 days: always rolled afresh
        // The new roll may or may not give a bias, so the day is 0 or 111. What it cannot be is
        // 100, which would mean the old bias was kept.
        EXPECT_TRUE(later.trackBiasDay == 0 || later.trackBiasDay == 111);

        racecourse wetter;
        wetter.trackBiasKind = kind;
        wetter.trackBiasDay = 100;
        wetter.trackBiasGoing = 2;
        // One day alone would keep the bias; the change from going 2 to going 4 is what forces the
        // new roll.
        wetter.rollTrackBias(101, 4, false);   // two steps of going apart
        EXPECT_TRUE(wetter.trackBiasDay == 0 || wetter.trackBiasDay == 101);
    }
}

TEST_F(RacecourseTest, TrackBiasAgeCountsOverTheYearsEnd) {
    racecourse c;
    c.trackBiasKind = 2;
    c.trackBiasDay = 363;
    c.trackBiasGoing = 3;
    // The age is counted round a 365-day year: 365 - 363 + 2 = 4 days. Plain subtraction would
    // give -361.
    c.rollTrackBias(2, 3, false);   // four days later
    EXPECT_EQ(c.trackBiasDay, 363);
    // This time the age is 365 - 363 + 30 = 32 days, too old to stay in force. Going 3 may roll a
    // new bias or none, so the test just rules out the old day.
    c.rollTrackBias(30, 3, false);  // a month later: rolled afresh
    EXPECT_NE(c.trackBiasDay, 363);
}

TEST_F(RacecourseTest, TrackBiasQueriesAndNews) {
    racecourse c;
    // Starting at true shows that the call writes the flag even when it returns no text.
    bool news = true;
    EXPECT_EQ(c.trackBiasText(3, news), nullptr);
    EXPECT_FALSE(news);
    EXPECT_EQ(c.trackBias(1).kind, 0);

    // The day is left at 0, so these queries answer from the kind and the first race, not from the
    // day.
    c.trackBiasKind = 3;
    c.trackBiasStrength = 4;
    c.trackBiasFirstRace = 3;
    // The bias starts at race 3, so race 2 sees none.
    EXPECT_FALSE(c.trackBias(2).active);
    const gc::trackBiasInfo info = c.trackBias(3);
    EXPECT_TRUE(info.active);
    EXPECT_EQ(info.kind, 3);
    EXPECT_EQ(info.strength, 4);

    EXPECT_EQ(c.trackBiasText(2, news), nullptr);
    std::map<std::string, int> seen;
    // The text is drawn at random from two on each call. An even split of 200 calls gives about
    // 100 each, so more than 60 leaves wide room for chance.
    for (int i = 0; i < 200; ++i) {
        const char* text = c.trackBiasText(3, news);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(news);
        ++seen[text];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen["[1109]"], 60);
    EXPECT_GT(seen["[1110]"], 60);
    ASSERT_NE(c.trackBiasText(4, news), nullptr);
    // The text is still given after the first biased race, but it counts as news in race 3 alone.
    EXPECT_FALSE(news);
}

TEST_F(RacecourseTest, SurfaceText) {
    racecourse c;
    c.setSurface(2);
    EXPECT_STREQ(c.surfaceText(), "[20]");
    // The surface is still 2, yet the text changes: with obstacle kind 1 the obstacle decides the
    // text before the surface does.
    c.obstacleKind = 1;
    EXPECT_STREQ(c.surfaceText(), "[23]");
}

TEST_F(RacecourseTest, FullDescriptionFromModelTexts) {
    struct Case {
        int shape, direction, surface, region, finishType, finishLength, obstacles, severity;
        const char* expected;
    };
    // The main text is 63 plus the shape, as in 65 for shape 2, and the direction text 70 plus the
    // direction. Texts 1132 and 1134 stand for fence severity 0 and 2; severity 1 adds nothing,
    // and neither does severity 0 on a course without obstacles. A finish length of 0 gives text
    // 79 for finish type 3 and nothing for type 5. The last row has shape and direction out of
    // range, which puts error texts in the description instead of failing.
    const Case cases[] = {
        {2, 1, 2, 2, 5, 1, 1, 2, "[63][65][71][74][76][81]1[82][84][87][1134]"},
        {1, 0, 2, 1, 1, 3, 2, 0, "[63][64][70][73]. [81]3[82][83][85][1132]"},
        {6, 2, 1, 1, 2, 2, 0, 0, "[63][69][72][75]. [81]2[82][83][86]"},
        {3, 0, 1, 1, 6, 1, 1, 1, "[63][66][70][75]. [81]1[82][84][88]"},
        {4, 1, 1, 1, 3, 1, 0, 1, "[63][67][71][75]. [89]1[90][92][93]"},
        {5, 1, 1, 1, 4, 4, 0, 1, "[63][68][71][75]. [89]4[90][91][94]"},
        {5, 1, 1, 1, 3, 0, 0, 1, "[63][68][71][75]. [79]"},
        {5, 1, 1, 1, 5, 0, 0, 1, "[63][68][71][75]. "},
        {7, 3, 1, 1, 0, 0, 0, 1,
         "[63]ERROR: getFullCourseDescription:mainDescription#ERROR: getFullCourseDescription:courseDirection[75]. "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        racecourse c;
        c.setProfile(k.shape, k.finishType, k.finishLength);
        c.direction = k.direction;
        c.setSurface(k.surface);
        c.setRegion(k.region);
        c.obstacleKind = k.obstacles;
        c.setFenceSeverity(k.severity);
        EXPECT_STREQ(c.getFullCourseDescription(), k.expected);
    }
}

TEST_F(RacecourseTest, OtherCountriesUseTheDescriptionText) {
    // The description text is used for country 2, and the profile is then ignored. Until a
    // description is set, a fixed error text is returned, not an empty one or null.
    gSiteSettings.country = 2;
    racecourse c;
    EXPECT_STREQ(c.getFullCourseDescription(), "ERROR(no non UK course desc allocated)");
    c.setDescription("A sharp track by the sea.");
    EXPECT_STREQ(c.getFullCourseDescription(), "A sharp track by the sea.");
}

TEST_F(RacecourseTest, ProfileQueries) {
    racecourse c;
    EXPECT_TRUE(c.setProfile(3, 4, 2));
    int s = 0, f = 0, l = 0;
    c.profile(s, f, l);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(l, 2);
    // Both are cleared so that the checks below see values written by finishProfile and not those
    // left by profile.
    f = l = 0;
    c.finishProfile(f, l);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(l, 2);
    // The flag starts at 1 on a new course, so passing 0 shows that it is really stored.
    c.setDisplayPair(17, 0);
    EXPECT_EQ(c.displayValue, 17);
    EXPECT_EQ(c.displayFlag, 0);
}

}  // namespace
