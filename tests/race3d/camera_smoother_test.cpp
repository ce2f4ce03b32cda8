// The smoother that follows an engine object with lag: the blend per factor, the exact snap, the
// optional marker with its sideways shift, and a followed object that goes away.
#include <gtest/gtest.h>

#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "race3d/camera/camera_smoother.h"
#include "tests/engine3d/camera_fixture.h"

namespace {

// Tests give a cCameraSmoother a cube to follow, then move, turn or delete that cube and read the
// smoother's values back.
class CameraSmoother : public enginetest::CameraTest {
protected:
    int makeObject(float x, float y, float z, float ay) {
        const int n = objectFreeNumber();
        // EXPECT, not ASSERT: a fatal gtest assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(objectMakeCube(n, 1.0f));
        objectPosition(n, x, y, z);
        objectRotate(n, 0.0f, ay, 0.0f);
        return n;
    }
};

TEST_F(CameraSmoother, EachValueMovesTheFactorOfTheWayAndOneSnaps) {
    struct Case {
        float factor;
        float x, angleY;  // after one update from (0, 10) towards (100, 50)
    };
    // At factor 0.25, x goes 0 + 0.25 * (100 - 0) = 25 and the angle 10 + 0.25 * (50 - 10) = 20;
    // factor 0 holds still and 1 lands on the target.
    for (const Case c : {Case{0.25f, 25.0f, 20.0f}, Case{0.0f, 0.0f, 10.0f}, Case{1.0f, 100.0f, 50.0f},
                         Case{0.5f, 50.0f, 30.0f}}) {
        const int object = makeObject(0.0f, 4.0f, -8.0f, 10.0f);
        cCameraSmoother smoother(object, false);
        // Construction already takes the object's pose, so the first update blends from there and
        // not from zero.
        EXPECT_FLOAT_EQ(smoother.getX(), 0.0f);
        EXPECT_FLOAT_EQ(smoother.getZ(), -8.0f);
        EXPECT_FLOAT_EQ(smoother.getAngleY(), 10.0f);
        objectPosition(object, 100.0f, 4.0f, -8.0f);
        objectRotate(object, 0.0f, 50.0f, 0.0f);
        smoother.update(c.factor, 0.0f);
        EXPECT_FLOAT_EQ(smoother.getX(), c.x) << "factor " << c.factor;
        EXPECT_FLOAT_EQ(smoother.getY(), 4.0f);
        EXPECT_FLOAT_EQ(smoother.getAngleY(), c.angleY) << "factor " << c.factor;
        EXPECT_EQ(smoother.markerNumber(), 0);
        // The smoother is still in scope here, so it is destroyed after the object it follows.
        objectDelete(object);
    }
}

TEST_F(CameraSmoother, ResyncJumpsToTheObject) {
    const int object = makeObject(1.0f, 2.0f, 3.0f, 0.0f);
    cCameraSmoother smoother(object, false);
    objectPosition(object, -40.0f, 5.0f, 60.0f);
    objectRotate(object, 15.0f, 25.0f, 35.0f);
    // No update runs between the move and this call, so the new pose comes from resync alone,
    // without any blend.
    smoother.resync();
    EXPECT_FLOAT_EQ(smoother.getX(), -40.0f);
    EXPECT_FLOAT_EQ(smoother.getZ(), 60.0f);
    EXPECT_FLOAT_EQ(smoother.getAngleX(), 15.0f);
    EXPECT_FLOAT_EQ(smoother.getAngleZ(), 35.0f);
}

TEST_F(CameraSmoother, TheMarkerShowsTheSmoothedPoseShiftedAlongItsRight) {
    const int object = makeObject(0.0f, 0.0f, 0.0f, 90.0f);
    // Declared outside the block so that the number can still be looked up once the smoother is
    // destroyed.
    int marker = 0;
    {
        cCameraSmoother smoother(object, true);
        marker = smoother.markerNumber();
        ASSERT_NE(marker, 0);
        ASSERT_NE(marker, object);
        EXPECT_EQ(objectVisible(marker), 1);
        objectPosition(object, 0.0f, 0.0f, 40.0f);
        smoother.update(0.5f, 3.0f);
        // Turned 90 about y the right vector points along -z.
        const objectRecord* m = objectGet(marker);
        EXPECT_NEAR(m->angles.y, 90.0f, 1e-4f);
        EXPECT_NEAR(m->position.x, 0.0f, 1e-4f);
        // Halfway from 0 to 40 is 20, and the shift of 3 along -z gives 17.
        EXPECT_NEAR(m->position.z, 20.0f - 3.0f, 1e-4f);
        // The shift moves only the marker; the smoother's own value stays at 20.
        EXPECT_NEAR(smoother.getZ(), 20.0f, 1e-4f);
    }
    // Destroying the smoother deletes its marker but not the followed object.
    EXPECT_EQ(objectGet(marker), nullptr);
    EXPECT_NE(objectGet(object), nullptr);
}

TEST_F(CameraSmoother, AFollowedObjectThatIsGoneLeavesTheValuesWhereTheyWere) {
    const int object = makeObject(7.0f, 8.0f, 9.0f, 30.0f);
    cCameraSmoother smoother(object, false);
    objectDelete(object);
    // Factor 1 would replace every value at once, so a pose wrongly read from the deleted object
    // would show.
    smoother.update(1.0f, 0.0f);
    smoother.resync();
    EXPECT_FLOAT_EQ(smoother.getX(), 7.0f);
    EXPECT_FLOAT_EQ(smoother.getAngleY(), 30.0f);
    // Nothing followed at all: the values stay zero.
    cCameraSmoother none(0, false);
    none.update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(none.getY(), 0.0f);
}

}  // namespace
