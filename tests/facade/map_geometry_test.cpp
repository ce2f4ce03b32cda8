// The region maps' windows and frames over the shipped world, the storing of map positions, and
// the trainer view's new-mail-today byte.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/news/mailbox.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/model/shipped_world.h"

namespace {

// Checks the region map windows and frames and the stored map positions on the shipped world, then
// the trainer view's mail flag in a started game. Positions go in through setStablePosition and
// setCoursePosition and come back, scaled, through stableMapPosition and coursePosition. The
// course setter takes the region before the course, while coursePosition takes the course before
// the region, so the same pair of numbers appears swapped between them.
class MapGeometry : public shippedworld::ShippedWorld {};

constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 576;

// All four edges belong to the window, so a position right on the border still counts as inside.
bool inside(const GameFacade::MapWindow& w, int x, int y) {
    return w.left <= x && x <= w.right && w.top <= y && y <= w.bottom;
}

TEST_F(MapGeometry, EveryRegionsWindowHoldsItsShippedPositionsAndFitsItsPicture) {
    ASSERT_EQ(GameFacade::regionCount(), 4);
    for (int r = 1; r <= GameFacade::regionCount(); ++r) {
        const GameFacade::MapWindow w = GameFacade::regionMapWindow(r);
        EXPECT_LT(w.left, w.right) << r;
        EXPECT_LT(w.top, w.bottom) << r;
        EXPECT_LT(w.right - w.left, kPictureWidth) << r;
        EXPECT_LT(w.bottom - w.top, kPictureHeight) << r;
        const GameFacade::MapFrame f = GameFacade::regionMapFrame(r);
        EXPECT_EQ(f.left, w.left) << r;
        EXPECT_EQ(f.top, w.top) << r;
        EXPECT_FLOAT_EQ(f.scale, 1.0f) << r;
        ASSERT_GT(GameFacade::regionStableCount(r), 0) << r;
        for (int n = 1; n <= GameFacade::regionStableCount(r); ++n) {
            int x = 0, y = 0;
            GameFacade::stableMapPosition(r, n, &x, &y, 1.0f);
            // Only a position of exactly 0,0 is passed over; one with a single zero coordinate
            // still has to lie in the window.
            if (x != 0 || y != 0) { EXPECT_TRUE(inside(w, x, y)) << r << " stable " << n << ": " << x << "," << y; }
        }
        for (int n = 1; n <= GameFacade::regionCourseCount(r); ++n) {
            int x = 0, y = 0;
            ASSERT_TRUE(GameFacade::coursePosition(n, r, &x, &y, 1.0f)) << r << " course " << n;
            if (x != 0 || y != 0) { EXPECT_TRUE(inside(w, x, y)) << r << " course " << n << ": " << x << "," << y; }
        }
    }
    // Regions run from 1 to 4, so these three name none. Only the size has to be zero, not any
    // particular corner.
    for (const int none : {0, -1, 5}) {
        const GameFacade::MapWindow w = GameFacade::regionMapWindow(none);
        EXPECT_EQ(w.right - w.left, 0) << none;
        EXPECT_EQ(w.bottom - w.top, 0) << none;
    }
}

TEST_F(MapGeometry, StoredPositionsAreReadBackAndUnknownObjectsAreLeftAlone) {
    GameFacade::setStablePosition(2, 3, 301, 402);
    GameFacade::setCoursePosition(3, 2, 150, 250);
    int x = 0, y = 0;
    GameFacade::stableMapPosition(2, 3, &x, &y, 1.0f);
    EXPECT_EQ(x, 301);
    EXPECT_EQ(y, 402);
    ASSERT_TRUE(GameFacade::coursePosition(2, 3, &x, &y, 1.0f));
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 250);
    // Scaled as the map draws it.
    ASSERT_TRUE(GameFacade::coursePosition(2, 3, &x, &y, 0.5f));
    // The stored 150 at half scale gives 75.
    EXPECT_EQ(x, 75);
    // Every call gets at least one bad number. The stable setter has a bad stable even when region
    // 0 is replaced by 1, and the course setter keeps the bad region when course 0 is replaced by
    // 1.
    for (const int region : {0, 9})
        for (const int n : {0, -2, 100000}) {
            GameFacade::setStablePosition(region == 0 ? 1 : region, n, 1, 1);
            GameFacade::setCoursePosition(region, n == 0 ? 1 : n, 1, 1);
        }
    GameFacade::stableMapPosition(2, 3, &x, &y, 1.0f);
    EXPECT_EQ(x, 301);
}

class PlayerMailFlag : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({}); }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(PlayerMailFlag, TheTrainerViewMarksMailPostedTodayWhileItIsUnread) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    // Letters the new game may have posted would upset the counts below.
    t->clearMail();
    TrainerView view{};
    ASSERT_TRUE(fillTrainerView(view, t->id));
    EXPECT_EQ(view.mailFlag, 0);
    gc::mailLetter older;
    older.kind = 1;
    older.day = gGame.today - 1;
    ASSERT_TRUE(t->letterForward(older));
    ASSERT_TRUE(fillTrainerView(view, t->id));
    EXPECT_EQ(view.mailFlag, 0);
    EXPECT_EQ(view.unreadLetters, 1);
    gc::mailLetter today = older;
    today.day = gGame.today;
    ASSERT_TRUE(t->letterForward(today));
    ASSERT_TRUE(fillTrainerView(view, t->id));
    EXPECT_EQ(view.mailFlag, 1);
    // A letter of today that has been read must not raise the flag. The box is emptied first,
    // because the unread letter of today would keep it at 1.
    today.read = 1;
    t->clearMail();
    ASSERT_TRUE(t->letterForward(today));
    ASSERT_TRUE(fillTrainerView(view, t->id));
    EXPECT_EQ(view.mailFlag, 0);
    t->clearMail();
}

}  // namespace
