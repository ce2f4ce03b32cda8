// The entity property text and the placed-entity keyboard step, on a cube of the engine.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "course/scene/entity_properties.h"
#include "course/scene/placed_entity.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "tests/engine3d/commands_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using course::EntityProperties;
using course::PlacedEntity;

// Each test gets a fresh cube as object 1. The helpers read its scale back in percent and turn a
// text into parsed properties, so a test can apply a text and look at the cube.
class EntityText : public enginetest::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeCube(1, 1.0f));
    }
    // The engine returns factors while objectScale takes percent. Multiplying by 100 puts both in
    // one unit: "scalex = 2" reads back as 200.
    static Vec3 scale() { return {objectScaleX(1) * 100.0f, objectScaleY(1) * 100.0f, objectScaleZ(1) * 100.0f}; }
    static EntityProperties text(const std::string& body) {
        EntityProperties p;
        p.parse(body);
        return p;
    }
};

TEST_F(EntityText, PairsSplitAtEqualsBlanksAndLineFeeds) {
    // Four pieces of text but three entries: the empty line is skipped, and "dangling" has no
    // equals sign to make a pair. Blanks around a name are dropped, so "  cull  " becomes "cull".
    const auto p = text("scale = 0.5\r\nwindow=3\n\n  cull  =0\ndangling");
    ASSERT_EQ(p.entries().size(), 3u);
    EXPECT_EQ(p.entries()[0].first, "scale");
    EXPECT_EQ(p.entries()[0].second, "0.5\r");  // the carriage return stays with the value
    EXPECT_EQ(p.entries()[1].second, "3");
    EXPECT_EQ(p.entries()[2].first, "cull");
}

TEST_F(EntityText, ScalesAreAppliedAfterEveryOtherEntry) {
    auto a = text("scalex = 2\nscaley = 1\nscalez = 0.5\n");
    a.apply(1, 0);
    EXPECT_NEAR(scale().x, 200.0f, 1e-3f);
    EXPECT_NEAR(scale().y, 100.0f, 1e-3f);
    EXPECT_NEAR(scale().z, 50.0f, 1e-3f);
    // "scale" acts at once; the three axes win at the end.
    auto b = text("scale = 0.5\nscalex = 1\nscaley = 2\nscalez = 3\n");
    // "scale" first puts all axes at 50 percent, then the three axis entries replace that with
    // 100, 200 and 300.
    b.apply(1, 0);
    EXPECT_NEAR(scale().x, 100.0f, 1e-3f);
    EXPECT_NEAR(scale().z, 300.0f, 1e-3f);
    auto c = text("scale = 0.5\n");
    c.apply(1, 0);
    EXPECT_NEAR(scale().y, 50.0f, 1e-3f);
    // One axis given: the others keep the object's own scale.
    auto d = text("scaley = 4\n");
    // The cube still stands at 50 percent from the text before, so x stays at 50 and only y moves
    // to 400. The order of these blocks matters.
    d.apply(1, 0);
    EXPECT_NEAR(scale().x, 50.0f, 1e-3f);
    EXPECT_NEAR(scale().y, 400.0f, 1e-3f);
}

TEST_F(EntityText, RandomSizesStayWithinTheirBounds) {
    auto p = text("minWidth = 90\nmaxWidth = 110\nminHeight = 80\nmaxHeight = 120\n");
    // The sizes are drawn anew on each apply, so many rounds are needed to give a value outside
    // the bounds a chance to show.
    for (int k = 0; k < 200; ++k) {
        p.apply(1, 0);
        const Vec3 s = scale();
        ASSERT_GE(s.x, 90.0f - 1e-3f);
        ASSERT_LE(s.x, 110.0f + 1e-3f);
        // Width drives both x and z from one draw, which keeps the footprint in proportion. Height
        // is bounded separately.
        ASSERT_FLOAT_EQ(s.x, s.z);
        ASSERT_GE(s.y, 80.0f - 1e-3f);
        ASSERT_LE(s.y, 120.0f + 1e-3f);
    }
}

TEST_F(EntityText, CullingQuestionsAndUniqueId) {
    // Culling is switched on beforehand, so the first text must keep it and the second must really
    // turn it off.
    objectSetCull(1, 1);
    auto keep = text("cull = 1\n");
    keep.apply(1, 0);
    EXPECT_NE(objectGet(1)->meshes.front()->culling, 0);
    auto off = text("cull = 0\nuniqueid = 42\n");
    off.apply(1, 0);
    EXPECT_EQ(objectGet(1)->meshes.front()->culling, 0);
    EXPECT_EQ(off.uniqueId(), 42);
    // With no entry at all the entity follows the terrain; only an explicit 0 stops it.
    EXPECT_TRUE(text("").followsTerrain());
    EXPECT_FALSE(text("terrain_height = 0\n").followsTerrain());
    EXPECT_TRUE(text("terrain_height = 1\n").followsTerrain());
    EXPECT_TRUE(text("receive_shadows = 1\n").receivesShadows());
    EXPECT_FALSE(text("receive_shadows = 0\n").receivesShadows());
}

TEST_F(EntityText, WrittenTextReadsBack) {
    testsupport::TempDir dir;
    PlacedEntity placed(1, 1, 0);
    const std::string path = dir.file("e.txt").string();
    EntityProperties::write(placed, path, 1);
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) ++lines;
    EXPECT_EQ(lines, 4);
    placed.windows = {2, 5};
    // Written over the same path. Four lines plus one for each window make six entries, so the
    // earlier text was replaced and not added to.
    EntityProperties::write(placed, path, 1);
    EntityProperties back;
    back.load(path);
    ASSERT_EQ(back.entries().size(), 6u);
    EXPECT_EQ(back.entries()[0].first, "scale");
    EXPECT_EQ(back.entries()[5].second, "5");
    // No object: nothing written.
    EntityProperties::write(placed, dir.file("none.txt").string(), 77);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.txt")));
}

class PlacedEntityKeys : public EntityText {
protected:
    // Clears every key before marking the given ones with 1, so each call replaces the keys held
    // before it.
    static void hold(std::initializer_list<int> keys) {
        keyClearAll();
        for (int k : keys) k3dCore.keySlots[k] = 1;
    }
};

TEST_F(PlacedEntityKeys, ScalesNeverFallBelowOnePercentAndOpposingKeysCancel) {
    PlacedEntity e(3, 1, 0);
    e.setEditing(true);
    // x starts on the one percent floor, so another step down with key 34 has to leave it there.
    objectScale(1, 1.0f, 100.0f, 100.0f);
    hold({34});
    e.editStep();
    EXPECT_NEAR(scale().x, 1.0f, 1e-4f);
    objectScale(1, 100.0f, 100.0f, 100.0f);
    hold({45, 34});
    e.editStep();
    EXPECT_NEAR(scale().x, 100.0f, 1e-3f);
    // Two opposing tilt keys leave the angle at exactly 0 and the entity counts as untilted. Key
    // 30 alone then tilts it by 0.1 and clears the flag.
    hold({30, 46});
    e.editStep();
    EXPECT_TRUE(e.untilted);
    EXPECT_EQ(objectAngleX(1), 0.0f);
    hold({30});
    e.editStep();
    EXPECT_FALSE(e.untilted);
    EXPECT_NEAR(objectAngleX(1), 0.1f, 1e-5f);
}

TEST_F(PlacedEntityKeys, RaisingAndLoweringLeaveTheGround) {
    PlacedEntity e(3, 1, 0);
    hold({62});
    e.editStep();  // not editing: nothing
    EXPECT_EQ(e.heightOffset, 0.0f);
    e.setEditing(true);
    e.editStep();
    EXPECT_EQ(e.heightOffset, 1.0f);
    EXPECT_FALSE(e.onTerrain);
    // The offset counts against y: an offset of 1 puts the object at -1.
    EXPECT_NEAR(objectPositionY(1), -1.0f, 1e-4f);
    hold({65});
    e.editStep();
    EXPECT_EQ(e.heightOffset, 0.0f);
    EXPECT_NEAR(objectPositionY(1), 0.0f, 1e-4f);
    hold({66});
    e.editStep();
    EXPECT_NEAR(objectAngleY(1), 1.0f, 1e-4f);
    keyClearAll();
    // Set directly because hold only writes 1. The turn goes back to 0 on the release of this key,
    // undoing the 1 degree from the step before.
    k3dCore.keySlots[70] = 2;  // released
    e.editStep();
    EXPECT_EQ(objectAngleY(1), 0.0f);
}

}  // namespace
