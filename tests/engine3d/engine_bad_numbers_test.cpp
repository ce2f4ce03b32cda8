// Numbers outside their tables given to the engine commands, the emitters, the particle groups
// and the instancing records: each answers nothing and leaves its state alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands_fixture.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/instancing.h"
#include "engine3d/core/particle_groups.h"

namespace enginetest {
namespace {

class EngineBadNumbersTest : public CommandTest {
protected:
    void TearDown() override {
        // The commands' state and the particle groups are global, so both are put back before the
        // next test.
        engineCommandsReset();
        particleGroupsDestroy();
        CommandTest::TearDown();
    }
};

TEST_F(EngineBadNumbersTest, NumbersOutsideTheirRangesAnswerNothing) {
    engineCommandsReset();
    ASSERT_TRUE(makePointBox(0, 0, 0));
    // The box's number is read from the object table, as the rows below need a number that does
    // exist beside the bad one.
    const int box = k3dTables.objectNumbers[0];
    // With one triangle in the list, index 0 is the only good one and 1 is the first past the end.
    // The count after the loop shows that the reads changed nothing.
    triangleListAdd(1, 1, 1, 2, 2, 2, 3, 3, 3);
    // Each row answers true when its command gave the empty result. std::function lets rows that
    // capture the box stand beside rows that capture nothing.
    const struct {
        const char* what;
        std::function<bool()> quiet;
    } cases[] = {
        {"keyState -1", [] { return keyState(-1) == 0; }},
        {"keyState 99", [] { return keyState(99) == 0; }},
        {"keyReleased 99", [] { return keyReleased(99) == 0; }},
        {"keyReleased 1 << 30", [] { return keyReleased(1 << 30) == 0; }},
        {"keySlotVirtualKey 1000", [] { return keySlotVirtualKey(1000) == 0; }},
        {"triangleListGet 1", [] { engineTriangle t; return !triangleListGet(1, t); }},
        {"triangleListGet -2", [] { engineTriangle t; return !triangleListGet(-2, t); }},
        {"objectDistance 0", [box] { return objectDistance(0, box) == 0.0f; }},
        {"objectDistance -4", [box] { return objectDistance(box, -4) == 0.0f; }},
        {"objectDistance 500001", [box] { return objectDistance(box, kMaxObjectNumber + 1) == 0.0f; }},
        {"objectBakeAnimationTexture -1", [] { return !objectBakeAnimationTexture(-1, "x.bin"); }},
        {"objectBakeAnimationTexture of a box", [box] { return !objectBakeAnimationTexture(box, "x.bin"); }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.quiet()) << c.what;
    EXPECT_EQ(triangleListCount(), 1);
}

TEST_F(EngineBadNumbersTest, RecordIndicesOutsideTheArraysWriteNothing) {
    cParticleEmitter e;
    // The emitter and the instancing record are both made for 2 entries, so index 2 is the first
    // one outside.
    e.initPoint(2, 5, 5, 5);
    K3D::cInstanceDX11 instances(2);
    for (int index : {-1, 2, 1 << 20}) {
        e.spawn(index);
        EXPECT_FALSE(instances.setInstance(index, 1, 1, 1, 1, 1, 1)) << index;
    }
    for (const particleRecord& p : e.particles) EXPECT_EQ(p.life, 0.0f) << "no particle started";
    for (float start : instances.startValues) EXPECT_EQ(start, 0.0f);
    // 41 is the first draw from seed one. Getting it here shows that spawn turned the bad index
    // away before it used the generator, which must still be at its starting seed when the test
    // begins.
    EXPECT_EQ(randomNext(), 41) << "no draw was taken";

    particleGroupsInit();
    // The emitter itself is good, so only the group number can be the reason that every list stays
    // empty.
    for (int group : {-1, 3, 100}) particleGroupsAdd(group, &e);
    for (const particleGroup& g : particleGroups) EXPECT_TRUE(g.emitters.empty());
}

}  // namespace
}  // namespace enginetest
