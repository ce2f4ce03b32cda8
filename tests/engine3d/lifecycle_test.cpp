// Creation, copies, clones, instances and deletion of objects, with their links and callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "commands_fixture.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/skinning.h"
#include "support/temp_dir.h"

namespace {

using enginetest::CommandTest;

// Linear search of the engine's number list. The tests pair it with objectGet because a deletion
// has to clear both the record and its entry in this list.
bool listed(int n) {
    const auto& v = k3dTables.objectNumbers;
    return std::find(v.begin(), v.end(), n) != v.end();
}

using Lifecycle = CommandTest;

TEST_F(Lifecycle, MakeEmptyBuildsAChainThatFinishes) {
    ASSERT_TRUE(objectMakeEmpty(3, "rig", 3));
    objectRecord* o = objectGetOwn(3);
    ASSERT_NE(o->rootFrame->firstChild, nullptr);
    ASSERT_NE(o->rootFrame->firstChild->firstChild, nullptr);
    // The walk borrows raw pointers while each frame keeps ownership of its firstChild. It ends at
    // the first null child, so the three frames asked for give three passes, matching the
    // frameCount and meshCount checked after setup.
    for (frameRecord* f = o->rootFrame.get(); f; f = f->firstChild.get()) {
        ASSERT_NE(f->mesh, nullptr);
        meshSetupVertexFormat(f->mesh.get(), 0x002, 3, 0);
    }
    ASSERT_TRUE(objectFinishSetup(3));
    EXPECT_EQ(o->frameCount, 3);
    EXPECT_EQ(o->meshCount, 3);
    EXPECT_EQ(o->animationMode, kAnimationFinished);
    EXPECT_EQ(o->bounds.collisionType, kCollisionSphere);
    EXPECT_TRUE(listed(3));
    // Nothing was made under number 4, so finishing it reports failure.
    EXPECT_FALSE(objectFinishSetup(4));
}

TEST_F(Lifecycle, InstancesShareTheirMastersAndGoFirst) {
    ASSERT_TRUE(objectMakeCube(1, 2));
    objectPosition(1, 5, 0, 0);
    ASSERT_TRUE(objectInstance(2, 1));
    ASSERT_TRUE(objectInstance(3, 2));  // of an instance: the same master
    objectRecord* master = objectGet(1);
    EXPECT_EQ(objectGet(2)->instanceOf, master);
    EXPECT_EQ(objectGet(3)->instanceOf, master);
    // Object 3 was instanced from 2 but counts on object 1, so the master reaches 2 and object 2
    // gains no dependants of its own.
    EXPECT_EQ(master->copyCount, 2);
    EXPECT_EQ(objectGet(2)->limbVisibility.size(), master->frames.size());
    EXPECT_NEAR(objectPositionRawX(2), 5, 1e-6f);
    EXPECT_FALSE(objectInstance(1, 2));  // number holds geometry
    EXPECT_FALSE(objectInstance(4, 9));  // source names nothing

    objectDelete(3);
    EXPECT_EQ(master->copyCount, 1);
    EXPECT_NE(objectGet(1), nullptr);
    // Instance 2 is still alive here and goes with its master. The master pointer must not be used
    // after this call.
    objectDelete(1);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(objectGet(n), nullptr) << n;
        EXPECT_FALSE(listed(n)) << n;
    }
}

TEST_F(Lifecycle, DeletingASourceTakesItsInstancesAndClonesAlong) {
    // objectClone fails when modelReaders is empty, so a reader has to be in place before the
    // clone is made.
    installImageReader();
    ASSERT_TRUE(objectMakeSphere(10, 2));
    ASSERT_TRUE(objectInstance(11, 10));
    ASSERT_TRUE(objectInstance(12, 10));
    ASSERT_TRUE(objectClone(13, 10));
    EXPECT_EQ(objectGet(13)->source, objectGet(10));
    // Instances and clones share one counter: two instances plus one clone make 3.
    EXPECT_EQ(objectGet(10)->copyCount, 3);
    objectDelete(10);
    for (int n : {10, 11, 12, 13}) {
        EXPECT_EQ(objectGet(n), nullptr) << n;
        EXPECT_FALSE(listed(n)) << n;
    }
}

TEST_F(Lifecycle, CopyIsIndependentAndKeepsPlacement) {
    installImageReader();
    ASSERT_TRUE(objectMakeBox(1, 1, 2, 3));
    objectPosition(1, 1, 2, 3);
    objectRotateY(1, 30);
    ASSERT_TRUE(objectCopy(2, 1));
    objectRecord* a = objectGet(1);
    objectRecord* b = objectGet(2);
    ASSERT_NE(b, nullptr);
    // Different mesh pointers with equal vertices show that the geometry was duplicated, which is
    // why object 2 can outlive object 1 below.
    EXPECT_NE(a->rootFrame->mesh.get(), b->rootFrame->mesh.get());
    EXPECT_EQ(b->rootFrame->mesh->vertices, a->rootFrame->mesh->vertices);
    EXPECT_EQ(b->position, a->position);
    EXPECT_EQ(b->angles, a->angles);
    // A null source separates a copy from a clone, whose source points at the object it came from.
    EXPECT_EQ(b->source, nullptr);
    EXPECT_EQ(b->number, 2);
    EXPECT_TRUE(listed(2));
    objectDelete(1);
    EXPECT_NE(objectGet(2), nullptr);
    // By now source 1 is gone and number 2 is in use.
    EXPECT_FALSE(objectCopy(2, 1));
}

TEST_F(Lifecycle, CloneSharesKeysThroughItsMasterTracks) {
    installImageReader();
    ASSERT_TRUE(objectMakeCube(1, 1));
    objectRecord* o = objectGet(1);
    // The animation is built by hand with one track and one position key. The key count is a field
    // apart from the vector, so both are set.
    o->animation = std::make_unique<animationSet>();
    o->animation->frameCount = 10;
    o->animation->tracks = std::make_unique<animationTrack>();
    o->animation->tracks->positionKeyCount = 1;
    o->animation->tracks->positionKeys.resize(1);
    ASSERT_TRUE(objectClone(2, 1));
    animationTrack* t = objectGet(2)->animation->tracks.get();
    // The clone's track holds no keys itself and points to the master's track, so that track has
    // to live as long as the clone does.
    EXPECT_TRUE(t->positionKeys.empty());
    EXPECT_EQ(t->masterTrack, o->animation->tracks.get());
    objectDelete(2);
    EXPECT_EQ(o->copyCount, 0);
}

TEST_F(Lifecycle, WithoutAModelReaderLoadsAndCopiesFail) {
    modelReaders = modelFileReaders();  // the engine starts with its .k3d reader and writer
    ASSERT_TRUE(objectMakeCube(1, 1));
    EXPECT_FALSE(objectCopy(2, 1));
    EXPECT_FALSE(objectClone(2, 1));
    EXPECT_FALSE(objectLoad("missing.k3d", 3));
    EXPECT_FALSE(objectLoad("model.obj", 3));
    uint8_t bytes[4] = {};
    EXPECT_FALSE(objectLoadFromMemory(bytes, bytes + 4, 3));
    // A failed copy, clone or load must leave no half-made record under its number.
    for (int n : {2, 3}) EXPECT_EQ(objectGet(n), nullptr);
}

TEST_F(Lifecycle, LoadingOverAnObjectClearsTheSlotFirst) {
    ASSERT_TRUE(objectMakeCube(1, 1));
    ASSERT_TRUE(objectInstance(2, 1));
    // The slot is emptied before the load is known to succeed, so a failed load still costs the
    // caller the old object and its instances.
    EXPECT_FALSE(objectLoad("missing.k3d", 1));
    EXPECT_EQ(objectGet(1), nullptr);
    EXPECT_EQ(objectGet(2), nullptr);  // its instance went with it
}

TEST_F(Lifecycle, SaveRefusesAnExistingFile) {
    installImageReader();
    ASSERT_TRUE(objectMakeCube(1, 1));
    testsupport::TempDir dir;
    std::string path = dir.prefix() + "cube.k3d";
    { std::ofstream(path) << "keep"; }
    // The refusal has to come before the file is opened for writing, or "keep" would be truncated.
    // Reading the text back checks this.
    EXPECT_FALSE(objectSave(path.c_str(), 1, false));
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
    std::string fresh = dir.prefix() + "fresh.k3d";
    EXPECT_TRUE(objectSave(fresh.c_str(), 1, true));
    EXPECT_TRUE(objectFileExists(fresh.c_str()));
}

int callbackCalls = 0;
void countCall(int, void*) { ++callbackCalls; }

TEST_F(Lifecycle, OnlyTwentyFiveDeleteCallbacksRun) {
    ASSERT_TRUE(objectMakeCube(1, 1));
    // The counter is a global that the callback increments, so it is reset before the
    // registrations.
    callbackCalls = 0;
    // The same function and null pointer are registered 26 times. Repeats are not merged, since 25
    // calls arrive, and one registration goes unused.
    for (int i = 0; i < 26; ++i) objectAddDeleteCallback(1, countCall, nullptr);
    objectDelete(1);
    EXPECT_EQ(callbackCalls, 25);
}

TEST_F(Lifecycle, DeleteRangeAndSwitches) {
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(objectMakeCube(n, 1));
    objectDeleteRange(4, 2);  // backwards: nothing
    // A range starting at 0 is refused whole: objects 1 to 3 exist, yet all five numbers remain.
    objectDeleteRange(0, 3);
    EXPECT_EQ(k3dTables.objectNumbers.size(), 5u);
    objectDeleteRange(2, 4);
    EXPECT_NE(objectGet(1), nullptr);
    EXPECT_EQ(objectGet(3), nullptr);
    EXPECT_NE(objectGet(5), nullptr);
    // Mode 3 leaves the stored value at 0, while mode 2 stores 1, so the stored value is not
    // simply the argument.
    k3dSetNewObjectBufferMode(3);
    EXPECT_EQ(k3dTables.newObjectBufferMode, 0);
    k3dSetNewObjectBufferMode(2);
    EXPECT_EQ(k3dTables.newObjectBufferMode, 1);
    // Set before the sphere is made, so that the check sees its effect on a new object.
    k3dSetAutoCollision(false);
    ASSERT_TRUE(objectMakeSphere(6, 1));
    EXPECT_EQ(objectGet(6)->bounds.collisionType, kCollisionBox);  // the record's default
}

TEST(PathFolder, UpToTheLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {{"course\\maps\\a.k3d", "course\\maps\\"}, {"a/b.x", "a/"}, {"plain.k3d", ""}, {"/a.k3d", ""}};
    // Both slash styles count and the separator is kept, so "a/b.x" gives "a/". A separator in
    // first place yields an empty folder, just as no separator does.
    for (const Case& c : cases) {
        // pathFolder receives no buffer size, so the caller must provide enough room. The longest
        // result here takes 12 characters plus the terminator.
        char folder[260];
        pathFolder(c.path, folder);
        EXPECT_STREQ(folder, c.folder) << c.path;
    }
}

}  // namespace
