// The effect table and effect commands, with a stand-in effect that loads and records what it is
// given, and the base effect that has no effect interface behind it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commands_fixture.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

class RecordingEffect : public K3D::cSpecialEffect {
public:
    bool load(const char* file, int, bool) override {
        fileName = file;
        // The name is stored before the answer, so after a failed load hasDeviceEffect can still
        // tell from it that there is no effect interface.
        return fileName != "broken.fx";
    }
    bool hasDeviceEffect() const override { return fileName != "broken.fx"; }
    void releaseParameter(const char* name) override { released[name] = true; }
    void setFloat(const char* name, float v) override { floats[name] = v; }
    // Only w is kept, in the same map as the plain floats, so a test vector needs a telling value
    // in w alone.
    void setVector(const char* name, const Vec4& v) override { floats[name] = v.w; }
    std::map<std::string, bool> released;
    std::map<std::string, float> floats;
};

class Effects : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // From here on the effects that the table makes are RecordingEffects, which the cast in
        // recording() relies on.
        specialEffectMaker = [] { return std::unique_ptr<K3D::cSpecialEffect>(new RecordingEffect); };
    }
    void TearDown() override {
        // The effect table outlives a test, so all its numbers are emptied here. Deleting a number
        // that was never loaded does nothing.
        for (int n = 1; n <= kMaxEffects; ++n) effectDelete(n);
        specialEffectMaker = nullptr;
        effectVectorLookup = nullptr;
        CommandTest::TearDown();
    }
    // The cast is unchecked: the number must have been loaded, even if the load failed, while the
    // fixture's maker was installed.
    static RecordingEffect* recording(int n) { return static_cast<RecordingEffect*>(effectGet(n)); }
};

TEST_F(Effects, NumbersAreTakenOnceEvenByAFailedLoad) {
    EXPECT_TRUE(effectLoad("shadow.fx", 3, 1));
    EXPECT_FALSE(effectLoad("other.fx", 3, 1));
    EXPECT_EQ(effectGet(3)->fileName, "shadow.fx");
    // A failed load still takes its number. The effect exists, and the number is free again only
    // after effectDelete.
    EXPECT_FALSE(effectLoad("broken.fx", 4, 0));
    EXPECT_EQ(effectExists(4), 1);
    EXPECT_EQ(effectNumberFree(4), 0);
    effectDelete(4);
    EXPECT_EQ(effectNumberFree(4), 1);
    // 0 and 101 lie just outside the numbers 1 to 100. Such a number counts neither as existing
    // nor as free, the setters ignore it, and effectDelete just hands it back.
    for (int n : {0, 101, 65535, -1}) {
        EXPECT_FALSE(effectLoad("shadow.fx", n, 0)) << n;
        EXPECT_EQ(effectExists(n), 0) << n;
        EXPECT_EQ(effectNumberFree(n), 0) << n;
        effectSetFloat(n, "x", 1);
        effectSetTranspose(n, 1);
        EXPECT_EQ(effectDelete(n), n);
    }
}

TEST_F(Effects, ParametersLeaveTheAutomaticListWhenSet) {
    ASSERT_TRUE(effectLoad("scene.fx", 1, 0));
    effectSetFloat(1, "fogStart", 25);
    // Setting a value by hand also releases the name from the parameters that are filled in
    // automatically.
    EXPECT_TRUE(recording(1)->released["fogStart"]);
    EXPECT_EQ(recording(1)->floats["fogStart"], 25);
    effectSetVector(1, "tint", 7);  // no maths objects: nothing
    // Asked with count, because indexing the map would itself add the missing entry.
    EXPECT_EQ(recording(1)->floats.count("tint"), 0u);
    // Static, so that the lambda can return its address without a capture and the pointer stays
    // good after the call.
    static const Vec4 tint(0, 0, 0, 0.5f);
    effectVectorLookup = [](int n) { return n == 7 ? &tint : nullptr; };
    effectSetVector(1, "tint", 7);
    EXPECT_EQ(recording(1)->floats["tint"], 0.5f);
    effectSetTranspose(1, 1);
    EXPECT_EQ(effectGet(1)->transpose, 1);
    // A failed load has no effect interface: its parameters are left alone.
    effectLoad("broken.fx", 2, 0);
    // The effect object is there, but hasDeviceEffect answers false, so the value must not reach
    // setFloat.
    effectSetFloat(2, "x", 1);
    EXPECT_TRUE(recording(2)->floats.empty());
}

TEST_F(Effects, DeletingAnAttachedEffectLeavesNoMeshPointingAtIt) {
    ASSERT_TRUE(effectLoad("scene.fx", 5, 0));
    ASSERT_TRUE(objectMakeCube(1, 1));
    ASSERT_TRUE(objectMakeSphere(2, 1));
    objectSetEffect(1, 5);
    objectSetEffect(2, 5);
    K3D::cMesh* a = objectGet(1)->meshes[0];
    ASSERT_EQ(a->effect, effectGet(5));
    // 1 marks an effect that belongs to the table and is only borrowed by the mesh. The detach
    // tests below depend on this difference.
    EXPECT_EQ(a->effectShared, 1);
    EXPECT_STREQ(a->effectFile, "scene.fx");
    effectDelete(5);
    EXPECT_EQ(effectExists(5), 0);
    // Deleting has to reach the meshes of both objects. A pointer left in either of them would
    // refer to a destroyed effect.
    for (int n : {1, 2}) {
        EXPECT_EQ(objectGet(n)->meshes[0]->effect, nullptr);
        EXPECT_STREQ(objectGet(n)->meshes[0]->effectFile, "");
    }
}

TEST_F(Effects, EffectZeroDetachesAndTheTableKeepsItsEffect) {
    ASSERT_TRUE(effectLoad("scene.fx", 5, 0));
    ASSERT_TRUE(objectMakeCube(1, 1));
    objectSetEffect(1, 5);
    objectSetEffect(1, 0);
    EXPECT_EQ(objectGet(1)->meshes[0]->effect, nullptr);
    EXPECT_EQ(objectGet(1)->meshes[0]->effectOn, 0);
    ASSERT_NE(effectGet(5), nullptr);  // shared: not deleted with the detach
    // Limb 0 is the object's first mesh, so this attaches to the same mesh that objectSetEffect
    // used.
    limbSetEffect(1, 0, 5);
    EXPECT_EQ(objectGet(1)->meshes[0]->effect, effectGet(5));
    objectEffectOff(1);
    EXPECT_EQ(objectGet(1)->meshes[0]->effectOn, 0);
    // Object 2 is an instance of object 1, so switching its effect on acts on the mesh of object
    // 1.
    ASSERT_TRUE(objectInstance(2, 1));
    objectEffectOn(2);
    EXPECT_EQ(objectGet(1)->meshes[0]->effectOn, 1);
}

TEST_F(Effects, AnEffectFileOwnedByTheFirstMesh) {
    ASSERT_TRUE(objectSetEffectFile(9, "own.fx", 0));  // the box is made here
    K3D::cMesh* m = objectGet(9)->meshes[0];
    ASSERT_NE(m->effect, nullptr);
    // 0 marks an effect that the mesh owns, unlike one taken from the table by number.
    EXPECT_EQ(m->effectShared, 0);
    objectSetEffect(9, 0);  // detaching deletes the owned effect
    EXPECT_EQ(m->effect, nullptr);
}

TEST_F(Effects, WithoutAnEffectInterfaceLoadingIsNotAvailable) {
    // Without a maker the load fails, yet number 1 is taken, as with a broken file. Attaching that
    // effect to the cube below leaves the mesh without one.
    specialEffectMaker = nullptr;
    EXPECT_FALSE(effectLoad("scene.fx", 1, 0));
    EXPECT_EQ(effectExists(1), 1);
    EXPECT_FALSE(objectSetEffectFile(9, "own.fx", 0));
    EXPECT_EQ(objectGet(9), nullptr);  // the box made for it is gone again
    ASSERT_TRUE(objectMakeCube(2, 1));
    objectSetEffect(2, 1);
    EXPECT_EQ(objectGet(2)->meshes[0]->effect, nullptr);
}

}  // namespace
