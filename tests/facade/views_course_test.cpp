// Course and yard views over a world built from the shipped data folder: refusals, layouts, the
// course records and the yard's prices.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "facade/game_settings.h"
#include "facade/views/course_view.h"
#include "facade/views/stable_view.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

class CourseViewTest : public shippedworld::ShippedWorld {};

template <class View>
std::unique_ptr<View> patterned() {
    auto v = std::make_unique<View>();
    std::memset(v.get(), 0xAB, sizeof(View));
    return v;
}

TEST(StableViewRules, PricesAndExpansion) {
    const int prices[][3] = {{1000, 1, 1000}, {1000, 2, 1250}, {1000, 3, 1500}, {999, 2, 1248}};
    for (const auto& c : prices) EXPECT_EQ(scaledFacilityPrice(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
    EXPECT_EQ(fullExpansionPrice(512, 3000), 0);
    EXPECT_EQ(fullExpansionPrice(502, 1000), 7000);
}

TEST_F(CourseViewTest, RefusalsLeaveTheViewUntouched) {
    const int missing = gc::world::globalRef(1, gWorld.courseCount(1) + 1);
    struct { int course, region; } cases[] = {{0, 0}, {missing, 0}, {gWorld.courseCount(1) + 1, 1}};
    for (const auto& c : cases) {
        auto v = patterned<RacecourseView>();
        auto before = patterned<RacecourseView>();
        EXPECT_FALSE(fillCourseView(*v, c.course, 0, c.region)) << c.course;
        EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(RacecourseView)), 0) << c.course;
    }
}

TEST_F(CourseViewTest, FlatCourseWithARecord) {
    gc::racecourse* course = nullptr;
    int index = 0;
    for (int n = 4; n <= gWorld.courseCount(1) && course == nullptr; ++n) {
        gc::racecourse* c = gWorld.regionCourse(1, n);
        if (c != nullptr && c->obstacleKind == 0) {
            course = c;
            index = n;
        }
    }
    ASSERT_NE(course, nullptr);
    // A record at 8 furlongs in table 1 (the first table of a flat layout), none at 9.
    const int row = 8 - gc::racecourse::kFirstRecordDistance;
    course->recordTime[1][row] = 97250;
    course->recordHolderId[1][row] = 42;
    course->recordYear[1][row] = 3;
    course->recordTime[1][row + 1] = 0;
    auto v = patterned<RacecourseView>();
    ASSERT_TRUE(fillCourseView(*v, index, 0, 1));
    EXPECT_EQ(v->id, course->worldId);
    EXPECT_EQ(v->indexInRegion, index);
    EXPECT_EQ(v->region, 1);
    EXPECT_STREQ(v->name, course->name);
    EXPECT_EQ(v->minDistance, 5);
    EXPECT_EQ(v->maxDistance, 20);
    EXPECT_EQ(v->hasObstacles, 0);
    EXPECT_EQ(v->layoutCount, course->layoutCount());
    EXPECT_EQ(v->showRecords, 1);
    EXPECT_EQ(v->courseRecord.bestTime[8], 97250);
    EXPECT_EQ(v->courseRecord.holder[8], 42);
    EXPECT_EQ(v->courseRecord.year[8], 3 + 1985);
    EXPECT_EQ(v->courseRecord.bestTime[9], 0);
    EXPECT_EQ(v->courseRecord.year[9], 0);
    EXPECT_EQ(v->courseRecord.bestTime[4], 0);

    // The same course by its region-qualified id.
    auto w = patterned<RacecourseView>();
    ASSERT_TRUE(fillCourseView(*w, course->worldId, 0, 0));
    EXPECT_EQ(w->id, course->worldId);
}

TEST_F(CourseViewTest, StableViewOfAYard) {
    gc::trainer* t = gWorld.regionTrainer(1, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->stable(), nullptr);
    gc::stable* s = t->stable();
    auto before = patterned<StableView>();
    auto v = patterned<StableView>();
    EXPECT_FALSE(fillStableView(*v, 0));
    EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(StableView)), 0);

    gameSettings.difficulty = 2;
    ASSERT_TRUE(fillStableView(*v, gc::world::globalRef(1, s->id)));
    EXPECT_EQ(v->stable, s);
    EXPECT_EQ(v->capacity, s->capacity);
    EXPECT_EQ(v->boxPrice, s->boxPrice);
    EXPECT_EQ(v->fourBoxPrice, 4 * s->boxPrice);
    EXPECT_EQ(v->maxCapacity, 512);
    EXPECT_EQ(v->constant300, 300);
    EXPECT_EQ(v->prices[0], scaledFacilityPrice(s->price(1), 2));
    EXPECT_EQ(v->prices[7], v->prices[8]);
    EXPECT_EQ(v->valueE, s->price(7));
    EXPECT_EQ(v->facilityBytes[14], s->facility(16));
    EXPECT_EQ(v->facilityBytes[15], s->facility(15));
    gameSettings.difficulty = 0;
}

}  // namespace
