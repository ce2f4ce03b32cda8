// The plain attribute setters: each stores its argument (offset or cut to a byte) in one field.
#include <gtest/gtest.h>

#include <functional>

#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::horse;
using horsetest::HorseWorld;

// Adds nothing of its own to HorseWorld, whose set-up seeds the random generator before each test;
// the horses here are locals, so they take no slot in the world.
class HorseSettersTest : public HorseWorld {};

TEST_F(HorseSettersTest, EachSetterStoresItsValueInItsField) {
    struct Case {
        const char* name;
        // One pointer type serves the whole table, so a row can only name a setter that takes an
        // int and returns an int; the setters that also take an index have their own test below.
        int (horse::*set)(int);
        std::function<int(const horse&)> field;
        int argument, stored;
    };
    // Top speed is stored with 220 added and no upper limit at 370 (200 gives 420), weight with
    // 460 added (40 gives 500), improvementMature with 330 (369 gives 699). Sex reads back as a
    // signed byte, so 255 becomes -1; agility keeps the low byte, so 258 becomes 2.
    const Case cases[] = {
        {"topSpeed floor", &horse::setTopSpeed, [](const horse& h) { return h.attributes.topSpeed; }, 0, 220},
        {"topSpeed ceiling", &horse::setTopSpeed, [](const horse& h) { return h.attributes.topSpeed; }, 150, 370},
        {"topSpeed unclamped", &horse::setTopSpeed, [](const horse& h) { return h.attributes.topSpeed; }, 200, 420},
        {"weight", &horse::setWeight, [](const horse& h) { return h.attributes.weight; }, 40, 500},
        {"improvementMature", &horse::setImprovementMature,
         [](const horse& h) { return h.attributes.improvementMature; }, 369, 699},
        {"ageing", &horse::setAgeing, [](const horse& h) { return h.attributes.ageing; }, 300, 300},
        {"sex byte negative", &horse::setSexByte, [](const horse& h) { return h.tail.sex; }, 255, -1},
        {"sex byte", &horse::setSexByte, [](const horse& h) { return h.tail.sex; }, 4, 4},
        {"agility low byte", &horse::setAgility, [](const horse& h) { return h.attributes.agility; }, 258, 2},
        {"jumps stage", &horse::setJumpsStageByte, [](const horse& h) { return h.career.jumpsStage; }, 6, 6},
        {"battler", &horse::setBattler, [](const horse& h) { return h.attributes.battler; }, 200, 200},
        {"green", &horse::setGreen, [](const horse& h) { return h.attributes.green; }, 3, 3},
        {"peak form", &horse::setPeakForm, [](const horse& h) { return h.attributes.peakForm; }, 12, 12},
        {"fence peak age", &horse::setFencePeakAge, [](const horse& h) { return h.attributes.fencePeakAge; }, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new horse for each row, so no value can be left over from the row before.
        horse h(5, 0, 1, 0);
        EXPECT_EQ((h.*c.set)(c.argument), c.stored);
        EXPECT_EQ(c.field(h), c.stored);
    }
}

TEST_F(HorseSettersTest, StageSetterTouchesNoOtherJumpsField) {
    horse h(5, 0, 1, 0);
    const gc::horseCareer before = h.career;
    h.setJumpsStageByte(5);
    EXPECT_EQ(h.career.noviceFences, before.noviceFences);
    EXPECT_EQ(h.career.noviceHurdles, before.noviceHurdles);
    EXPECT_EQ(h.career.jumpsPath, before.jumpsPath);
}

TEST_F(HorseSettersTest, ArraySettersChangeOnlyTheirElement) {
    horse h(5, 0, 1, 0);
    const gc::horseAttributes before = h.attributes;
    EXPECT_EQ(h.setPrefDist(1, 24), 24);
    EXPECT_EQ(h.attributes.prefDist[0], before.prefDist[0]);
    EXPECT_EQ(h.attributes.prefDist[1], 24);
    EXPECT_EQ(h.attributes.prefDist[2], before.prefDist[2]);
    EXPECT_EQ(h.setPdRange(2, 6), 6);
    EXPECT_EQ(h.attributes.pdRange[2], 6);
    // Taken after the two good writes: an index of 3 or -1 returns 0 instead of the argument, and
    // comparing the whole struct shows that no neighbouring attribute was written.
    gc::horseAttributes after = h.attributes;
    EXPECT_EQ(h.setPrefDist(3, 9), 0);
    EXPECT_EQ(h.setPdRange(-1, 9), 0);
    EXPECT_EQ(h.attributes, after);
}

}  // namespace
