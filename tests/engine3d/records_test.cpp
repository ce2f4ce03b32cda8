// Initial values and ownership of the object, frame and mesh records.
#include <gtest/gtest.h>
#include <pthread.h>

#include "engine3d/core/object_record.h"
#include "test_mesh.h"

namespace {

using enginetest::TestMesh;

// Returned by value so that it can stand directly in a comparison.
Mat4 identity() {
    Mat4 m;
    return mat4Identity(m);
}

TEST(EngineRecords, NewObjectHasItsDefaults) {
    objectRecord o;
    // Nothing is there until the record has a root frame or a source to copy.
    EXPECT_FALSE(o.exists());
    EXPECT_EQ(o.look, Vec3(0, 0, 1));
    EXPECT_EQ(o.up, Vec3(0, 1, 0));
    EXPECT_EQ(o.right, Vec3(1, 0, 0));
    EXPECT_EQ(o.scale, Vec3(1, 1, 1));
    EXPECT_EQ(o.worldMatrix, identity());
    EXPECT_EQ(o.freeRotationMatrix, identity());
    // The rotation matrix starts as a default Mat4, unlike the world and free rotation matrices,
    // which start as the identity. The frame's base and reference matrices do the same.
    EXPECT_EQ(o.rotationMatrix, Mat4());
    EXPECT_EQ(o.visible, 1);
    EXPECT_EQ(o.inViewList, 1);
    EXPECT_EQ(o.firstDraw, 1);
    EXPECT_EQ(o.speed, 1);
    EXPECT_EQ(o.blendSpeed, 1);
    EXPECT_EQ(o.bounds.collisionOn, 1);
    EXPECT_EQ(o.bounds.collisionType, kCollisionBox);
    EXPECT_EQ(o.bounds.simpleBoxTest, 1);

    frameRecord f;
    EXPECT_EQ(f.fileMatrix, identity());
    EXPECT_EQ(f.localMatrix, identity());
    EXPECT_EQ(f.combinedMatrix, identity());
    EXPECT_EQ(f.limbTransform, identity());
    EXPECT_EQ(f.baseMatrix, Mat4());
    EXPECT_EQ(f.referenceMatrix, Mat4());
    EXPECT_EQ(f.limbScale, Vec3(1, 1, 1));

    TestMesh m;
    EXPECT_EQ(m.primitiveType, K3D::kTriangleList);
    EXPECT_EQ(m.lighting, 1);
    EXPECT_EQ(m.blendMode, 2);
    EXPECT_EQ(m.diffuse[3], 1);
    EXPECT_EQ(m.specular[0], 0);
    // Objects and meshes both carry bounds, but collision starts on for an object and off for a
    // mesh, so these values depend on the owner.
    EXPECT_EQ(m.bounds.collisionOn, 0);
    EXPECT_EQ(m.bounds.collisionType, 0);
    // Stream 0xFF is Direct3D's end marker for a vertex declaration, so a new mesh has an empty
    // declaration.
    EXPECT_EQ(m.declaration[0].Stream, 0xFF);
    textureStage stage;
    EXPECT_EQ(stage.colourOp, 2);
    EXPECT_EQ(stage.addressU, 1);
    EXPECT_EQ(stage.minFilter, 2);
    EXPECT_EQ(stage.stageFlag, 1);
}

TEST(EngineRecords, AnInstanceExistsWithoutARootFrame) {
    objectRecord master, instance;
    master.rootFrame = std::make_unique<frameRecord>();
    // A plain pointer that does not own the master. The instance is declared last and so is
    // destroyed first, before the object it points to.
    instance.instanceOf = &master;
    EXPECT_TRUE(master.exists());
    EXPECT_TRUE(instance.exists());
}

TEST(EngineRecords, SortedPassFollowsItsThreeSources) {
    objectRecord o;
    uint8_t objectRecord::*sources[] = {&objectRecord::transparencySorted, &objectRecord::drawLast,
                                        &objectRecord::cameraLocked};
    // Each flag is tried alone: one is enough to set sortedPass, and clearing it brings back 0.
    // The field is a stored result, so updateSortedPass has to be called after a flag changes.
    for (auto source : sources) {
        o.*source = 1;
        o.updateSortedPass();
        EXPECT_EQ(o.sortedPass, 1);
        o.*source = 0;
        o.updateSortedPass();
        EXPECT_EQ(o.sortedPass, 0);
    }
}

TEST(EngineRecords, EachMeshIsFreedOnce) {
    TestMesh::destroyed = 0;
    {
        // The inner block ends the object's life before the count is read.
        objectRecord o;
        o.rootFrame = std::make_unique<frameRecord>();
        o.rootFrame->mesh = std::make_unique<TestMesh>();
        frameRecord* child = o.rootFrame->addChild(std::make_unique<frameRecord>());
        child->mesh = std::make_unique<TestMesh>();
        // Two meshes carried by frames, one listed by nothing but the object, listed twice.
        auto* loose = new TestMesh;
        // Four entries but three meshes. Two are owned by frames and also listed, and the loose
        // one is listed twice, so freeing by the list alone would delete meshes more than once.
        // The loose mesh has no other owner and is freed through this list.
        o.meshes = {o.rootFrame->mesh.get(), child->mesh.get(), loose, loose};
        o.frames = {o.rootFrame.get()};  // a stale list: the tree decides
    }
    EXPECT_EQ(TestMesh::destroyed, 3);
}

// Runs work on a thread with a small stack, so that a recursion as deep as a long chain shows.
void onSmallStack(void (*work)()) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 KiB shared by 20000 links is about 13 bytes a link, less than any call needs, so a
    // destructor that recursed along the chain would overflow and crash.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // A thread takes one void pointer, so the function travels as that argument and is cast back
    // inside. The lambda captures nothing, which lets it convert to the plain function pointer
    // pthread_create expects.
    ASSERT_EQ(pthread_create(&thread, &attr, [](void* w) -> void* {
        reinterpret_cast<void (*)()>(w)();
        return nullptr;
    }, reinterpret_cast<void*>(work)), 0);
    // Waiting here means the work is finished, and its counters can be read, when the function
    // returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(EngineRecords, ALongChainOfLimbsAndTracksIsFreedWithoutDeepRecursion) {
    TestMesh::destroyed = 0;
    onSmallStack([] {
        // The object is a local of the work function, so it is also destroyed on the small stack.
        objectRecord o;
        o.rootFrame = std::make_unique<frameRecord>();
        frameRecord* last = o.rootFrame->addChild(std::make_unique<frameRecord>());
        for (int i = 0; i < 20000; ++i) {
            // Links are appended by hand through the last pointer, which keeps building the chain
            // linear. Each sibling owns the next, so default destruction would nest one call per
            // link.
            last->nextSibling = std::make_unique<frameRecord>();
            last = last->nextSibling.get();
        }
        // Only the last limb carries a mesh, so a count of 1 shows that the release reached the
        // end of the chain.
        last->mesh = std::make_unique<TestMesh>();
        o.animation = std::make_unique<animationSet>();
        animationTrack* track = (o.animation->tracks = std::make_unique<animationTrack>()).get();
        // The tracks form a second owning chain of the same length and need the same treatment.
        for (int i = 0; i < 20000; ++i) track = (track->next = std::make_unique<animationTrack>()).get();
    });
    EXPECT_EQ(TestMesh::destroyed, 1);
}

TEST(EngineRecords, AddChildSetsTheParentOfTheFirstChildOnly) {
    frameRecord root;
    frameRecord* a = root.addChild(std::make_unique<frameRecord>());
    frameRecord* b = root.addChild(std::make_unique<frameRecord>());
    EXPECT_EQ(root.firstChild.get(), a);
    EXPECT_EQ(a->nextSibling.get(), b);
    EXPECT_EQ(a->parent, &root);
    // A later child is reached through its sibling and has no parent pointer, so code that walks
    // upwards cannot start from it.
    EXPECT_EQ(b->parent, nullptr);
}

}  // namespace
