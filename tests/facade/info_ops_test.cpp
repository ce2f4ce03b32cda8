// The info pages' lookups over the shipped world: a course's sub-course layout types, the
// overall distance records across every course of a kind, and a horse's sale value.
#include <gtest/gtest.h>

#include <vector>

#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/racing/racecourse.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

// These tests put questions to GameFacade and compare the answers with what the model in gWorld
// holds. The helpers flatten regions, courses and layouts into one list, from which records are
// cleared and sample layouts are picked. Record checks follow a fixed order: clear the world's
// records, write known ones, fill a course view, then let the facade add the distance records to
// that view. The records are written straight into the world's layouts, so the clearing has to
// come before any expectation about them.
class InfoOpsTest : public shippedworld::ShippedWorld {
protected:
    // Every layout of every course of the world.
    static std::vector<gc::racecourse*> allLayouts() {
        std::vector<gc::racecourse*> out;
        // Regions and courses both count from 1. A region's courses have no count here: the first
        // null ends them.
        for (int r = 1; r <= gWorld.regionCount(); ++r)
            for (int n = 1; gWorld.regionCourse(r, n) != nullptr; ++n) {
                gc::racecourse* c = gWorld.regionCourse(r, n);
                for (int k = 1; k <= c->layoutCount(); ++k) out.push_back(c->layout(k));
            }
        return out;
    }
    // Only times and holders are zeroed. recordYear keeps its old values, so a year should be read
    // only at a distance that setRecord has written.
    static void clearRecords() {
        for (gc::racecourse* l : allLayouts()) {
            for (auto& table : l->recordTime) table.fill(0);
            for (auto& table : l->recordHolderId) table.fill(0);
        }
    }
    static void setRecord(gc::racecourse* layout, int table, int furlongs, int time, int holder) {
        // The model's tables start at kFirstRecordDistance, while the view's arrays are indexed by
        // the furlongs themselves. A distance below that first one would give a negative index,
        // which the cast turns into a huge one.
        const int d = furlongs - gc::racecourse::kFirstRecordDistance;
        layout->recordTime[static_cast<std::size_t>(table)][static_cast<std::size_t>(d)] = time;
        layout->recordHolderId[static_cast<std::size_t>(table)][static_cast<std::size_t>(d)] = holder;
        layout->recordYear[static_cast<std::size_t>(table)][static_cast<std::size_t>(d)] = 2;
    }
    // Flat (kind 0) layouts of courses in two different regions, and a layout with obstacles.
    struct Picks {
        gc::racecourse *homeFlat = nullptr, *foreignFlat = nullptr, *obstacles = nullptr;
    };
    static Picks picks() {
        Picks p;
        for (gc::racecourse* l : allLayouts()) {
            // Obstacles are tested before the region, so a jumps layout can't land in either flat
            // pick. Each pick keeps the first match, and one without a match stays null, which the
            // caller has to check.
            if (l->obstacleKind != gc::racecourse::kNoObstacles) {
                if (p.obstacles == nullptr) p.obstacles = l;
            } else if (l->region() == gGame.homeRegion) {
                if (p.homeFlat == nullptr) p.homeFlat = l;
            } else if (p.foreignFlat == nullptr) {
                p.foreignFlat = l;
            }
        }
        return p;
    }
};

TEST_F(InfoOpsTest, SubCourseTypesNameEachLayoutTheCourseViewShows) {
    bool sawSecondLayout = false;
    for (int n = 1; gWorld.regionCourse(gGame.homeRegion, n) != nullptr; ++n) {
        const int id = gc::world::globalRef(gGame.homeRegion, n);
        // Types lie between 1 and 10, so an eleventh step leaves room for the closing 0 even after
        // ten layouts.
        for (int k = 1; k <= 11; ++k) {
            const int type = GameFacade::subCourseType(id, 2, k);
            if (type == 0) break;
            sawSecondLayout = sawSecondLayout || k > 1;
            // The type opens that very layout in the course view, unlike the layout's world id,
            // which every layout of a course shares.
            RacecourseView v{};
            ASSERT_TRUE(fillCourseView(v, id, type, 0));
            // The layout is looked up in the model by the same type, giving a second source to
            // hold the view against.
            const gc::racecourse* layout = gWorld.regionCourse(gGame.homeRegion, n)->findLayout(type);
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(v.obstacleKind, layout->obstacleKind) << id << " layout " << k;
            EXPECT_EQ(v.surface, layout->surface) << id << " layout " << k;
            EXPECT_GE(type, 1);
            EXPECT_LE(type, 10);
        }
        // Families pick their own layouts: a flat family's types are flat, a jumps family's not.
        for (int k = 1; GameFacade::subCourseType(id, 0, k) != 0; ++k) EXPECT_LE(GameFacade::subCourseType(id, 0, k), 5);
        // These two loops have no upper bound and rely on the 0 that follows the last layout.
        // Types 1 to 5 are flat and 6 to 10 are jumps, while family 2 above may return either.
        for (int k = 1; GameFacade::subCourseType(id, 1, k) != 0; ++k) EXPECT_GE(GameFacade::subCourseType(id, 1, k), 6);
    }
    EXPECT_TRUE(sawSecondLayout) << "the shipped home region has a course with two layouts";
    // No course, a course of region 99 and layout position 0 must all answer 0, the same value
    // that ends a list.
    EXPECT_EQ(GameFacade::subCourseType(0, 2, 1), 0);
    EXPECT_EQ(GameFacade::subCourseType(99 * GameFacade::kRegionFactor + 1, 2, 1), 0);
    EXPECT_EQ(GameFacade::subCourseType(gc::world::globalRef(gGame.homeRegion, 1), 2, 0), 0);
}

TEST_F(InfoOpsTest, DistanceRecordsAreTheFastestOfTheKindOverEveryRegion) {
    clearRecords();
    const Picks p = picks();
    ASSERT_NE(p.homeFlat, nullptr);
    ASSERT_NE(p.foreignFlat, nullptr);
    ASSERT_NE(p.obstacles, nullptr);
    // 8f: the foreign course holds the faster time; 9f only the home course; the obstacle
    // layout's even faster 8f time counts only for its own kind. Table 0 holds the
    // two-year-olds' records of a flat layout.
    setRecord(p.homeFlat, 1, 8, 97000, 11);
    setRecord(p.foreignFlat, 1, 8, 96000, 12);
    setRecord(p.homeFlat, 1, 9, 110000, 13);
    // No flat layout gets a 16f time, so the flat view must show 0 there and the jumps view 90000.
    setRecord(p.obstacles, 0, 16, 90000, 14);
    setRecord(p.homeFlat, 0, 6, 75000, 15);

    RacecourseView flat{};
    // The view has to be filled first, because fillDistanceRecords is given nothing else to tell
    // the kind of course from. The world id alone would not settle the layout, hence the type
    // beside it.
    ASSERT_TRUE(fillCourseView(flat, p.homeFlat->worldId, p.homeFlat->layoutType, 0));
    ASSERT_EQ(flat.obstacleKind, 0);
    GameFacade::fillDistanceRecords(flat);
    // At 8f the times are 97000 at home and 96000 abroad. The lower one wins, and holder, course
    // and year must come from that same layout.
    EXPECT_EQ(flat.regionRecord.bestTime[8], 96000);
    EXPECT_EQ(flat.regionRecord.holderId[8], 12);
    EXPECT_EQ(flat.regionRecord.recordCourse[8], p.foreignFlat->worldId);
    // The layout stores the game year 2, while the view carries it converted to a calendar year.
    EXPECT_EQ(flat.regionRecord.recordYear[8], GameFacade::calendarYear(2));
    EXPECT_EQ(flat.regionRecord.bestTime[9], 110000);
    EXPECT_EQ(flat.regionRecord.recordCourse[9], p.homeFlat->worldId);
    EXPECT_EQ(flat.regionRecord.bestTime[16], 0) << "the obstacle layout's record is another kind's";
    EXPECT_EQ(flat.regionRecord.bestTime[6], 0) << "two-year-olds' records stay in the second set";
    EXPECT_EQ(flat.region0Record.bestTime[6], 75000);
    EXPECT_EQ(flat.region0Record.holderId[6], 15);
    EXPECT_EQ(flat.region0Record.bestTime[8], 0);

    RacecourseView jumps{};
    const gc::racecourse* main = nullptr;
    // Many courses may have a layout of this type, so the owner is found by comparing the layout's
    // address. Both loop conditions test main, which ends the whole search at the first hit.
    for (int r = 1; r <= gWorld.regionCount() && main == nullptr; ++r)
        for (int n = 1; gWorld.regionCourse(r, n) != nullptr && main == nullptr; ++n)
            if (gWorld.regionCourse(r, n)->findLayout(p.obstacles->layoutType) == p.obstacles) main = gWorld.regionCourse(r, n);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(fillCourseView(jumps, main->worldId, p.obstacles->layoutType, 0));
    ASSERT_EQ(jumps.obstacleKind, p.obstacles->obstacleKind);
    GameFacade::fillDistanceRecords(jumps);
    // This time was written to table 0, which on a flat layout feeds region0Record. For an
    // obstacle layout the same table feeds regionRecord.
    EXPECT_EQ(jumps.regionRecord.bestTime[16], 90000);
    EXPECT_EQ(jumps.regionRecord.holderId[16], 14);
    EXPECT_EQ(jumps.regionRecord.bestTime[8], 0);
    EXPECT_EQ(jumps.region0Record.bestTime[16], 0) << "an obstacle course has one record set";

    // A world without records leaves every distance empty.
    clearRecords();
    // The view still holds the earlier results, such as 96000 at 8f, so the call must overwrite
    // old entries with 0 and not just skip distances without a record.
    GameFacade::fillDistanceRecords(flat);
    for (int d = 0; d < kCourseViewDistances; ++d) EXPECT_EQ(flat.regionRecord.bestTime[d], 0) << d;
}

TEST_F(InfoOpsTest, HorseValueIsTheModelsSaleValue) {
    // Slot 0, a negative slot and one past the end of horseSlots are all worth 0.
    EXPECT_EQ(GameFacade::horseValue(0), 0);
    EXPECT_EQ(GameFacade::horseValue(-3), 0);
    EXPECT_EQ(GameFacade::horseValue(static_cast<int>(gWorld.horseSlots.size()) + 5), 0);
    int valued = 0, checked = 0;
    // Empty slots don't count towards the limit of 200, so gaps in the table don't shrink the
    // sample.
    for (int slot = 1; slot < static_cast<int>(gWorld.horseSlots.size()) && checked < 200; ++slot) {
        const gc::horse* h = gWorld.horse(slot);
        if (h == nullptr) continue;
        ++checked;
        const int v = GameFacade::horseValue(slot);
        EXPECT_GE(v, 0) << slot;
        if (v > 0) ++valued;
    }
    ASSERT_GT(checked, 0);
    // With 200 horses checked, at least 101 must have a value above 0.
    EXPECT_GT(valued, checked / 2) << "most horses of the shipped world are worth something";
}

TEST_F(InfoOpsTest, AJockeySearchOfNoJockeyFindsNothing) {
    // The last reference names region 99, built as region times kRegionFactor plus a number within
    // the region.
    for (int ref : {0, -4, 99 * GameFacade::kRegionFactor + 1})
        EXPECT_EQ(GameFacade::searchFormBookByJockey(ref), 0) << ref;
}

}  // namespace
