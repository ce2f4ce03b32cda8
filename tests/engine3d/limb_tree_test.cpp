// Frame tree editing with its tracks, limb world data and appended animation files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "engine3d/core/animation.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/limb_tree.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/skinning.h"
#include "engine3d/services/k3d_file.h"
#include "support/temp_dir.h"

namespace {

using enginetest::CommandTest;
using enginetest::EngineTest;
using enginetest::TestMesh;

// The caller owns the returned frame and hands it on, through addChild, limbLink or a sibling
// link. The name must fit the record's own buffer together with its terminator.
std::unique_ptr<frameRecord> namedFrame(const char* name) {
    auto f = std::make_unique<frameRecord>();
    std::strcpy(f->name, name);
    return f;
}

// root -> a (children a1, a2; a1 has a11), b; root's sibling s. Frames are found by name.
std::unique_ptr<objectRecord> rig() {
    // The shape gives the tests a first child with children of its own, a last child, a leaf, and
    // a frame outside the root's subtree that is reached through the sibling chain.
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = namedFrame("root");
    frameRecord* a = o->rootFrame->addChild(namedFrame("a"));
    o->rootFrame->addChild(namedFrame("b"));
    frameRecord* a1 = a->addChild(namedFrame("a1"));
    a->addChild(namedFrame("a2"));
    a1->addChild(namedFrame("a11"));
    // The sibling is hung on the root's link directly because it has no parent. addChild would put
    // it under the root.
    o->rootFrame->nextSibling = namedFrame("s");
    // The lists are built once the whole tree is linked, because the loop below makes one track
    // for each entry of o->frames.
    objectBuildLists(o.get());
    o->animation = animationSetNew();
    // slot points at the owning link to fill next, first the set's head and then the next link of
    // the track just made. Tracks are thus appended in list order with no special case for the
    // first one: root a a1 a11 a2 b s.
    std::unique_ptr<animationTrack>* slot = &o->animation->tracks;
    for (frameRecord* f : o->frames) {
        *slot = animationTrackNew();
        std::strcpy((*slot)->name, f->name);
        (*slot)->frame = f;
        slot = &(*slot)->next;
    }
    return o;
}

// The search starts at the head of the root chain, so it also reaches the sibling s. The result is
// a plain pointer into the tree and dies with its frame.
frameRecord* find(objectRecord* o, const char* name) { return frameFind(name, o->rootFrame.get()); }

// Names in list order of the tree walk, and the names of the tracks.
std::string frameNames(objectRecord* o) {
    std::string out;
    // The separator goes in front of each name but the first, so the result compares directly with
    // a literal such as "root b s".
    walkFrames(o->rootFrame.get(), [&](frameRecord* f) { out += std::string(out.empty() ? "" : " ") + f->name; });
    return out;
}

std::string trackNames(objectRecord* o) {
    std::string out;
    // This follows the chain of tracks and not the tree, so it shows tracks that were left behind
    // or lost when the two fall out of step.
    for (animationTrack* t = o->animation->tracks.get(); t; t = t->next.get())
        out += std::string(out.empty() ? "" : " ") + t->name;
    return out;
}

class LimbTree : public EngineTest {};

// A frame can hang on a parent's firstChild link, on a sibling's nextSibling link or on the root
// chain, and the cases take one from each. limbUnlink answers false when it succeeds.
TEST_F(LimbTree, UnlinkTakesTheFrameOutOfWhicheverChainHoldsIt) {
    struct Case {
        const char* frame;
        const char* tree;      // what stays, in walk order
        const char* newFirst;  // the parent's new first child, whose parent link it takes over
        const char* parent;
    } cases[] = {
        {"a", "root b s", "b", "root"},
        {"a1", "root a a2 b s", "a2", "a"},
        {"a2", "root a a1 a11 b s", nullptr, nullptr},
        {"s", "root a a1 a11 a2 b", nullptr, nullptr},
    };
    // Unlinking changes the tree, so each case gets a new rig. Taking a1 also takes a11 along,
    // which is why "root a a2 b s" is what stays.
    for (const Case& c : cases) {
        auto o = rig();
        frameRecord* f = find(o.get(), c.frame);
        // Ownership of the frame moves into taken, which keeps f alive for the checks that follow.
        std::unique_ptr<frameRecord> taken;
        EXPECT_FALSE(limbUnlink(o->rootFrame, f, taken)) << c.frame;
        ASSERT_EQ(taken.get(), f) << c.frame;
        EXPECT_EQ(taken->parent, nullptr);
        EXPECT_EQ(taken->nextSibling, nullptr);
        EXPECT_EQ(frameNames(o.get()), c.tree) << c.frame;
        // Cases without a new first child take a frame from further along a chain, where no
        // sibling moves up to the parent's firstChild link.
        if (c.newFirst) {
            frameRecord* first = find(o.get(), c.newFirst);
            EXPECT_EQ(first->parent, find(o.get(), c.parent)) << c.frame;
            EXPECT_EQ(first->parent->firstChild.get(), first) << c.frame;
        }
    }
}

TEST_F(LimbTree, UnlinkOfTheHeadOfTheRootChainHandsTheHeadOn) {
    auto o = rig();
    frameRecord* root = o->rootFrame.get();
    std::unique_ptr<frameRecord> taken;
    // The head link is changed by the call itself: the object's rootFrame now owns s, and the old
    // root is held by taken.
    EXPECT_FALSE(limbUnlink(o->rootFrame, root, taken));
    EXPECT_STREQ(o->rootFrame->name, "s");
    // The unlinked frame keeps its own children.
    EXPECT_STREQ(taken->firstChild->name, "a");
}

// True is the answer for a frame that was not found, and for a null frame. The tree and taken are
// then left as they were, so the stack-allocated stranger never gets an owner.
TEST_F(LimbTree, UnlinkOfAFrameOutsideTheTreeAnswersTrue) {
    auto o = rig();
    frameRecord stranger;
    std::unique_ptr<frameRecord> taken;
    EXPECT_TRUE(limbUnlink(o->rootFrame, &stranger, taken));
    EXPECT_TRUE(limbUnlink(o->rootFrame, nullptr, taken));
    EXPECT_FALSE(taken);
    EXPECT_EQ(frameNames(o.get()), "root a a1 a11 a2 b s");
}

TEST_F(LimbTree, DeletingALimbRemovesItsTracksAndThoseOfEveryFrameBelowIt) {
    auto o = rig();
    // Here true means success, the reverse of limbUnlink and trackRemoveForFrame. Deleting a takes
    // a1, a11 and a2 with it.
    ASSERT_TRUE(limbDelete(o.get(), find(o.get(), "a")));
    EXPECT_EQ(frameNames(o.get()), "root b s");
    EXPECT_EQ(trackNames(o.get()), "root b s");
    // The lists are refreshed from the remaining tree first. A track that still pointed at a
    // deleted frame would then not be found in o->frames.
    objectBuildLists(o.get());
    for (animationTrack* t = o->animation->tracks.get(); t; t = t->next.get())
        EXPECT_NE(std::find(o->frames.begin(), o->frames.end(), t->frame), o->frames.end()) << t->name;
    // A frame outside the tree, a null frame and a null object are all refused with false.
    frameRecord stranger;
    EXPECT_FALSE(limbDelete(o.get(), &stranger));
    EXPECT_FALSE(limbDelete(o.get(), nullptr));
    EXPECT_FALSE(limbDelete(nullptr, find(o.get(), "b")));
}

TEST_F(LimbTree, TrackRemovalTakesTheFirstTrackOfTheFrameOnly) {
    auto o = rig();
    frameRecord* b = find(o.get(), "b");
    // The copy lands at the end of the chain, behind s, and is pointed at the same frame. Frame b
    // now has two tracks with different names, which shows that removal goes by the frame link.
    animationTrackCopy(o->animation->tracks.get(), "b2")->frame = b;
    EXPECT_FALSE(trackRemoveForFrame(o->animation->tracks, b));
    EXPECT_EQ(trackNames(o.get()), "root a a1 a11 a2 s b2");
    // The second call takes b2. The third finds no track for the frame and answers true, as an
    // empty chain does.
    EXPECT_FALSE(trackRemoveForFrame(o->animation->tracks, b));
    EXPECT_TRUE(trackRemoveForFrame(o->animation->tracks, b));
    std::unique_ptr<animationTrack> none;
    EXPECT_TRUE(trackRemoveForFrame(none, b));
}

TEST_F(LimbTree, AddedLimbsGoToTheEndOfTheRootChainAndGetATrackWhenTheSetHasTracks) {
    auto o = rig();
    frameRecord* added = limbAdd(o.get(), nullptr, "extra");
    ASSERT_TRUE(added);
    EXPECT_EQ(frameNames(o.get()), "root a a1 a11 a2 b s extra");
    EXPECT_EQ(trackNames(o.get()), "root a a1 a11 a2 b s extra");
    // The new track has to be the last of the chain and point at the new frame, since a matching
    // name alone would not tie it to the limb.
    animationTrack* last = o->animation->tracks.get();
    while (last->next) last = last->next.get();
    EXPECT_EQ(last->frame, added);
    EXPECT_FLOAT_EQ(added->baseMatrix(0, 0), 1.0f);

    // The set stays but has no tracks, so the new limb gets none. With no set at all the limb is
    // still added, while an object without a root frame gives null.
    o->animation->tracks.reset();
    limbAdd(o.get(), nullptr, "quiet");
    EXPECT_FALSE(o->animation->tracks);
    o->animation.reset();
    EXPECT_TRUE(limbAdd(o.get(), nullptr, "no set"));
    objectRecord bare;
    EXPECT_FALSE(limbAdd(&bare, nullptr, "x"));
}

// limbLink takes ownership of the child and returns a plain pointer to it. The first child goes on
// the parent's firstChild link and later ones on the end of the sibling chain, and a null child or
// parent gives null.
TEST_F(LimbTree, LinkingSetsTheParentOfEveryChild) {
    auto o = rig();
    frameRecord* b = find(o.get(), "b");
    frameRecord* one = limbLink(namedFrame("one"), b);
    frameRecord* two = limbLink(namedFrame("two"), b);
    EXPECT_EQ(one->parent, b);
    EXPECT_EQ(two->parent, b);
    EXPECT_EQ(one->nextSibling.get(), two);
    EXPECT_FALSE(limbLink(nullptr, b));
    EXPECT_FALSE(limbLink(namedFrame("lost"), nullptr));
}

TEST_F(LimbTree, WorldDataTakesTheAnglesWithoutTheScaleAndWaitsForInvalidation) {
    objectRecord o;
    frameRecord f;
    Mat4 scale, turn, move;
    mat4Scaling(scale, 2, 2, 2);
    mat4RotationY(turn, 30 * kDegToRad);
    mat4Translation(move, 1, 2, 3);
    // Scale comes first and turn second, so the matrix carries both. The stored angle must read 30
    // while element (0, 0) keeps the factor, 2 * cos 30° = 1.732.
    f.combinedMatrix = scale * turn;
    o.worldMatrix = move;
    limbUpdateWorldData(&o, &f);
    EXPECT_EQ(f.limbWorldValid, 1);
    EXPECT_NEAR(f.limbWorldPosition.x, 1, 1e-5f);
    EXPECT_NEAR(f.limbWorldPosition.z, 3, 1e-5f);
    EXPECT_NEAR(f.limbWorldAngles.y, 30, 1e-3f);
    EXPECT_NEAR(f.limbWorldMatrix(0, 0), 2 * std::cos(30 * kDegToRad), 1e-5f);

    // limbWorldValid is still 1, so the changed world matrix is not looked at and x stays 1. Once
    // the flag is cleared, the next call computes x = 0.
    o.worldMatrix = mat4Identity();
    limbUpdateWorldData(&o, &f);
    EXPECT_NEAR(f.limbWorldPosition.x, 1, 1e-5f);
    f.limbWorldValid = 0;
    limbUpdateWorldData(&o, &f);
    EXPECT_NEAR(f.limbWorldPosition.x, 0, 1e-5f);
    // A null object or a null frame is accepted and does nothing.
    limbUpdateWorldData(nullptr, &f);
    limbUpdateWorldData(&o, nullptr);
}

// The numbered commands on a loaded rig of three limbs in a chain.
class LimbStructure : public CommandTest {
protected:
    // Object 1 is made afresh for each test, with limbs 0, 1 and 2 as root, child and grandchild.
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeEmpty(1, "rig", 3));
        ASSERT_TRUE(objectFinishSetup(1));
    }
};

TEST_F(LimbStructure, RemovingALimbRebuildsTheListsAndLeavesLimbZero) {
    objectRecord* o = objectGetOwn(1);
    ASSERT_EQ(objectLimbCount(1), 3);
    // Limb 0 is the root frame and cannot be removed. Number 3 is the first one past the end, and
    // object 99 does not exist.
    limbRemove(1, 0);
    EXPECT_EQ(objectLimbCount(1), 3);
    for (int bad : {-1, 3, 500001}) limbRemove(1, bad);
    limbRemove(99, 1);
    EXPECT_EQ(objectLimbCount(1), 3);
    // Both flags are cleared so that the ones read afterwards can only come from the removal.
    o->boundsDirty = o->geometryDirty = 0;
    limbRemove(1, 1);  // takes limb 2 with it
    EXPECT_EQ(objectLimbCount(1), 1);
    EXPECT_EQ(o->meshes.size(), 1u);
    EXPECT_EQ(o->boundsDirty, 1);
    EXPECT_EQ(o->geometryDirty, 1);
}

TEST_F(LimbStructure, RemovingABoneLimbUnlinksTheSkinFromIt) {
    objectRecord* o = objectGetOwn(1);
    K3D::cMesh* skin = o->rootFrame->mesh.get();
    skin->bones.resize(1);
    // Bones are bound to frames by name, so the frame and the bone get the same one. The link
    // arrays are allocated before objectBindBones fills them.
    std::strcpy(o->frames[2]->name, "bone");
    std::strcpy(skin->bones[0].name, "bone");
    skin->boneCount = 1;
    meshAllocateBoneLinks(o->meshes);
    objectBindBones(o->meshes, o->rootFrame.get());
    ASSERT_EQ(skin->boneFrames[0], o->frames[2]);
    // The frame is destroyed here. Without the unlinking, the skin would keep a frame pointer and
    // a matrix pointer into freed memory.
    limbRemove(1, 2);
    EXPECT_EQ(skin->boneFrames[0], nullptr);
    EXPECT_EQ(skin->boneMatrices[0], nullptr);
}

// The arguments are object, new parent, child.
TEST_F(LimbStructure, ReparentingMovesTheChildButNeverUnderItself) {
    objectRecord* o = objectGetOwn(1);
    frameRecord* one = o->frames[1];
    frameRecord* two = o->frames[2];
    // Limb 1 under limb 2 would hang limb 1's subtree on itself.
    limbReparent(1, 2, 1);
    EXPECT_EQ(objectLimbCount(1), 3);
    EXPECT_EQ(two->parent, one);
    // None of these may change the tree: a limb under itself, the root under its own child, and a
    // child number that does not exist.
    limbReparent(1, 1, 1);
    limbReparent(1, 1, 0);
    limbReparent(1, 1, 7);
    EXPECT_EQ(two->parent, one);
    // Limb 2 moves from limb 1 to the root. It is appended behind limb 1, which is left without
    // children.
    limbReparent(1, 0, 2);
    EXPECT_EQ(objectLimbCount(1), 3);
    EXPECT_EQ(two->parent, o->rootFrame.get());
    EXPECT_EQ(one->firstChild, nullptr);
    EXPECT_EQ(o->rootFrame->firstChild->nextSibling.get(), two);
}

TEST_F(LimbStructure, AddingANamedLimbWithAMeshListsBoth) {
    objectRecord* o = objectGetOwn(1);
    // The lists are rebuilt by the call, so frame and mesh are found at the back of both. With
    // false as the last argument the limb has no mesh but still counts as a limb.
    frameRecord* added = limbAddNamed(o, "tail", true);
    ASSERT_TRUE(added);
    EXPECT_STREQ(added->name, "tail");
    EXPECT_TRUE(added->mesh);
    EXPECT_EQ(objectLimbCount(1), 4);
    EXPECT_EQ(o->frames.back(), added);
    EXPECT_EQ(o->meshes.back(), added->mesh.get());
    EXPECT_FALSE(limbAddNamed(nullptr, "x", true));
    frameRecord* bare = limbAddNamed(o, "bare", false);
    EXPECT_FALSE(bare->mesh);
    EXPECT_EQ(objectLimbCount(1), 5);
}

// Appending a second file's keys to an object's tracks.
class AppendAnimation : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderMode = kRendererDirect3D9;
        // Loading a model makes its meshes through this table, so the entry hands out the plain
        // test mesh.
        renderModeClassTable[0].mesh = [] { return std::unique_ptr<K3D::cMesh>(std::make_unique<TestMesh>()); };
        modelReaders = k3dModelReaders();
        K3D::Setup(0);
    }

    // A model whose first set has a track per name, each with one position key at the time.
    static std::unique_ptr<objectRecord> animated(const std::vector<std::string>& names, int time,
                                                  int frames) {
        // names[0] becomes the root and the rest its direct children, so the list must not be
        // empty. Unlike in rig, the tracks get a name but no frame link, and the key's x equals
        // its time.
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = namedFrame(names[0].c_str());
        for (size_t i = 1; i < names.size(); ++i) o->rootFrame->addChild(namedFrame(names[i].c_str()));
        objectBuildLists(o.get());
        o->animation = animationSetNew();
        o->animation->frameCount = frames;
        std::unique_ptr<animationTrack>* slot = &o->animation->tracks;
        for (const std::string& n : names) {
            *slot = animationTrackNew();
            std::strcpy((*slot)->name, n.c_str());
            (*slot)->positionKeys.resize(1);
            (*slot)->positionKeys[0].time = time;
            (*slot)->positionKeys[0].value = Vec3(static_cast<float>(time), 0, 0);
            (*slot)->positionKeyCount = 1;
            slot = &(*slot)->next;
        }
        return o;
    }

    // The file name is fixed, so a second call in one test replaces the file written before it.
    std::string write(const objectRecord* o) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(k3dBuildImage(o, bytes));
        std::string path = dir.file("more.k3d").string();
        EXPECT_TRUE(k3dWriteFile(bytes, path.c_str()));
        return path;
    }

    testsupport::TempDir dir;
};

TEST_F(AppendAnimation, MatchingTracksGetTheFileKeysMovedByTheOffset) {
    auto file = animated({"Hip", "Ghost"}, 5, 20);
    const std::string path = write(file.get());
    // The names differ in case, "Hip" in the file and "hip" here, and still match. "Ghost" has no
    // partner and is dropped.
    auto o = animated({"root", "hip"}, 0, 30);
    ASSERT_TRUE(objectAppendAnimation(o.get(), path.c_str(), 100));
    animationTrack* hip = o->animation->tracks->next.get();
    ASSERT_EQ(hip->positionKeyCount, 2);
    EXPECT_EQ(hip->positionKeys[0].time, 0);
    // The file's key at 5 is moved by the offset 100. The frame count grows by the file's own
    // length, 30 + 20 = 50, whatever the offset is.
    EXPECT_EQ(hip->positionKeys[1].time, 105);
    EXPECT_EQ(o->animation->tracks->positionKeyCount, 1);
    EXPECT_EQ(o->animation->frameCount, 50);
    EXPECT_FLOAT_EQ(o->frameTotal, 50.0f);
    // The slope to the appended key is made again.
    EXPECT_NEAR(hip->positionKeys[0].extra[0], 5.0f / 105.0f, 1e-6f);
}

TEST_F(AppendAnimation, NothingIsAppendedWithoutAMatchOrAFile) {
    auto file = animated({"tail"}, 5, 20);
    const std::string path = write(file.get());
    auto o = animated({"root", "hip"}, 0, 30);
    EXPECT_FALSE(objectAppendAnimation(o.get(), path.c_str(), 100));
    EXPECT_FALSE(objectAppendAnimation(o.get(), dir.file("missing.k3d").c_str(), 0));
    EXPECT_FALSE(objectAppendAnimation(o.get(), nullptr, 0));
    EXPECT_EQ(o->animation->frameCount, 30);
    EXPECT_EQ(o->animation->tracks->next->positionKeyCount, 1);
    // An object without an animation set cannot take keys, and a file without one has none to
    // give.
    objectRecord still;
    EXPECT_FALSE(objectAppendAnimation(&still, path.c_str(), 0));
    auto unanimated = animated({"hip"}, 0, 1);
    unanimated->animation.reset();
    // This overwrites the file behind path, so the checks that need the first file come before it.
    const std::string plain = write(unanimated.get());
    EXPECT_FALSE(objectAppendAnimation(o.get(), plain.c_str(), 0));
}

TEST_F(AppendAnimation, TheNumberedCommandAppendsOnlyRightAfterTheLastFrame) {
    auto file = animated({"hip"}, 0, 10);
    const std::string path = write(file.get());
    struct Case {
        // With 30 frames, starts from 30 to 31 inclusive append, and 29 and 31.5 do not.
        float start;
        bool appended;
    } cases[] = {{29.0f, false}, {30.0f, true}, {30.5f, true}, {31.0f, true}, {31.5f, false}, {-1.0f, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(place(3, animated({"hip"}, 0, 30)));
        objectRecord* o = objectGet(3);
        ASSERT_TRUE(o);
        // The value 7 differs from both frame counts, so an untouched end frame can be told from
        // one moved to 40.
        o->endFrame = 7;
        objectAppendAnimationFile(3, path.c_str(), c.start);
        EXPECT_EQ(o->animation->frameCount, c.appended ? 40 : 30) << c.start;
        EXPECT_FLOAT_EQ(o->endFrame, c.appended ? 40.0f : 7.0f) << c.start;
        // The number is freed for the next case. It also leaves object 3 missing, so the call
        // after the loop has to do nothing.
        objectDelete(3);
    }
    objectAppendAnimationFile(3, path.c_str(), 0);
}

}  // namespace

namespace {

TEST_F(LimbStructure, BadNumbersDoNothing) {
    ASSERT_TRUE(objectInstance(2, 1));
    // Object 2 is an instance of object 1, and editing through it must not reach the shared limbs.
    // Object 1 itself is left out, because some of the limb numbers are valid for it.
    const int objects[] = {0, -1, 2, 9, 500001};
    const int limbs[] = {-1, 0, 1, 2, 3, 500001};
    for (int object : objects)
        for (int limb : limbs) {
            limbRemove(object, limb);
            // Each limb number is tried both as the parent and as the child.
            limbReparent(object, limb, 1);
            limbReparent(object, 0, limb);
            objectAppendAnimationFile(object, "missing.k3d", static_cast<float>(limb));
        }
    EXPECT_EQ(objectLimbCount(1), 3);
    EXPECT_EQ(objectGetOwn(1)->frames[2]->parent, objectGetOwn(1)->frames[1]);
}

}  // namespace
