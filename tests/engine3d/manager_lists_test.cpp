// The object manager's render lists without a device: which list each object lands in by tag,
// render class, view and distance, the shadow lists, the solo objects, and the order in which the
// lists reach the draw operations, with the class-1 distance sort worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/manager/object_manager.h"
#include "engine_fixture.h"
#include "platform/win32/files.h"

namespace {

using enginetest::EngineTest;
using enginetest::TestMesh;

// Records the draw operations the list drawing calls, by object number.
class RecordingManager : public K3D::cObjectManager {
public:
    // Calls appear here in the order they were made, so comparing the whole vector checks both
    // what was drawn and when. Tests clear it after prepareFrame when they want just the drawing
    // that follows.
    std::vector<std::string> calls;
    // Maps a mesh back to the number of its object, because most draw operations receive the mesh
    // alone. The pointers are plain keys and own nothing; add() fills the map.
    std::map<const K3D::cMesh*, int> owner;

    // The lookup uses operator[], so a mesh that add() did not register would be entered with
    // number 0 and recorded as "0" rather than failing.
    std::string name(const K3D::cMesh* m) { return std::to_string(owner[m]); }
    // The comma expression records the call and then yields true, so the drawing code sees each
    // bool operation succeed and carries on to the next one.
    bool begin3D() override { return calls.push_back("begin3D"), true; }
    bool endDraw() override { return calls.push_back("endDraw"), true; }
    bool drawObjectMesh(objectRecord*, K3D::cMesh* m, bool) override { return calls.push_back("object " + name(m)), true; }
    bool drawMeshEffect(K3D::cMesh* m, bool) override { return calls.push_back("effect " + name(m)), true; }
    bool drawMeshSimple(K3D::cMesh* m) override { return calls.push_back("simple " + name(m)), true; }
    bool drawRunnerMesh(K3D::cMesh* m) override { return calls.push_back("runner " + name(m)), true; }
    // The number recorded here is a billboard group, not an object number: "billboards 7" and
    // "object 7" have nothing to do with each other.
    void drawBillboardGroup(int g, bool) override { calls.push_back("billboards " + std::to_string(g)); }
    void drawBlobShadows() override { calls.push_back("blob shadows"); }
    void drawFlushBatches() override { calls.push_back("flush"); }
    void setBlendStates() override { calls.push_back("blend states"); }
};

// Runs every test against a RecordingManager that the engine's own set-up creates through the
// class table. Tests add objects, call prepareFrame, and then read the lists or the recorded
// calls.
class ManagerLists : public EngineTest {
protected:
    // The order matters: the render mode and both factories have to be in place before K3D::Setup
    // runs, since the static_cast after it is valid only if objectManager came from the factory
    // installed here.
    void SetUp() override {
        EngineTest::SetUp();
        renderMode = kRendererDirect3D9;
        engineSettings.screenWidth = 800;
        engineSettings.screenHeight = 600;
        renderModeClassTable[0].manager = []() -> std::unique_ptr<K3D::cObjectManager> {
            return std::make_unique<RecordingManager>();
        };
        renderModeClassTable[0].mesh = []() -> std::unique_ptr<K3D::cMesh> { return std::make_unique<TestMesh>(); };
        // The count of 4 is also the limit for runner slots: the jockey test uses slot 3, which is
        // accepted, and slot 9, which is refused.
        K3D::Setup(4);
        manager = static_cast<RecordingManager*>(objectManager);
        // renderPass, secondaryRender and k3dCore are globals. The tests start from the scene
        // pass, no secondary render and path 0 alone switched on, and change these themselves
        // where they need something else.
        renderPass = K3D::kPassScene;
        secondaryRender = 0;
        k3dCore.renderPaths[0] = true;
        for (int i = 1; i < kRenderPathCount; ++i) k3dCore.renderPaths[i] = false;
    }
    // The camera and image tables go before the base fixture is torn down, and the two globals
    // return to 0 so that a test which chose a depth, shadow or secondary render does not affect
    // the next one.
    void TearDown() override {
        cameraTableDestroy();
        imageTableDestroy();
        renderPass = 0;
        secondaryRender = 0;
        EngineTest::TearDown();
    }

    // An object of one textured mesh (the mesh's kind given) at a place, radius 1.
    objectRecord* add(int number, Vec3 at, int tag = 0, int kind = 0, int meshKind = 0) {
        auto mesh = pointsMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // One stage is enough to make the mesh count as textured. Without it the object would not
        // even become a candidate, as the test that clears the stages shows.
        mesh->stages.resize(1);
        mesh->meshKind = meshKind;
        objectRecord* o = place(number, meshObject(std::move(mesh)));
        o->position = at;
        o->tag = tag;
        o->shaderKind = kind;
        // The bounds are written by hand. A radius of 1 keeps the distance tests simple, and the
        // centre matches the position, so a test that moves an object has to change both.
        o->bounds.scaledSphereRadius = 1.0f;
        o->bounds.worldCentre = {};
        o->bounds.centre = at;
        // The mesh was moved into the object above, so its address is taken from the object and
        // not from the emptied local pointer.
        manager->owner[o->meshes[0]] = number;
        manager->listsDirty = 1;
        return o;
    }

    // Every list that holds the object.
    std::string listsOf(const objectRecord* o) {
        // Names are joined by single spaces in the order of the checks below, and an object in no
        // list gives an empty string. A class 4 object therefore reads "default four". A list that
        // held the object twice would still be named once.
        std::string out;
        auto in = [&](const std::vector<objectRecord*>& l, const char* n) {
            if (std::find(l.begin(), l.end(), o) != l.end()) out += std::string(out.empty() ? "" : " ") + n;
        };
        in(manager->defaultList, "default");
        in(manager->classOneList, "one");
        in(manager->runnerList, "runner");
        in(manager->classThreeList, "three");
        in(manager->classFourList, "four");
        in(manager->classFiveList, "five");
        in(manager->nearList, "near");
        in(manager->flushList, "flush");
        in(manager->blobShadowList, "blob");
        for (int g = 0; g < K3D::kBillboardGroups; ++g)
            in(manager->billboardLists[static_cast<size_t>(g)], ("billboard " + std::to_string(g)).c_str());
        // The last object is a single pointer rather than a list, so it is compared directly.
        if (manager->lastObject == o) out += std::string(out.empty() ? "" : " ") + "last";
        return out;
    }

    // The two pointers are the ends of a range, so this copies visibleCount() entries and gives an
    // empty vector when the count is 0.
    std::vector<objectRecord*> visible() {
        return {manager->visibleArray(), manager->visibleArray() + manager->visibleCount()};
    }

    // A typed alias of the global objectManager, set in SetUp; the fixture does not own it.
    RecordingManager* manager = nullptr;
};

// The tests' view looks along positive z from the origin, so this place is in view at a distance
// of 100 and the next one is out of view behind the eye.
const Vec3 kAhead{0, 0, 100};
const Vec3 kBehind{0, 0, -500};

// The tag is decided first: 33, 66, 99, 1 and 4 choose a list whatever the class, and 333 gets
// none. With tag 0 the class chooses, classes 6 and 9 fall back to the default list, and class 4
// enters two lists. Class 40 becomes the last object even when it is out of view.
TEST_F(ManagerLists, EachObjectGoesToTheListOfItsTagAndClass) {
    struct Case {
        int tag, kind;
        Vec3 at;
        // Expected result in the exact form listsOf gives, where an empty string means no list.
        const char* lists;
        bool inView;
    } cases[] = {
        {0, 0, kAhead, "default", true},     {0, 1, kAhead, "one", true},        {0, 2, kAhead, "runner", true},
        {0, 3, kAhead, "three", true},       {0, 4, kAhead, "default four", true}, {0, 5, kAhead, "five", true},
        {0, 7, kAhead, "five", true},        {0, 9, kAhead, "default", true},    {0, 6, kAhead, "default", true},
        {33, 0, kAhead, "billboard 0", true}, {66, 0, kAhead, "blob", true},     {99, 0, kAhead, "near", true},
        {1, 0, kAhead, "flush", true},       {4, 0, kAhead, "flush", true},      {0, 0, kBehind, "", false},
        {0, 40, kBehind, "last", false},     {333, 0, kAhead, "", false},        {1, 3, kBehind, "", false},
    };
    int n = 1;
    std::vector<objectRecord*> objects;
    for (const Case& c : cases) {
        objectRecord* o = add(n++, c.at, c.tag, c.kind);
        // Cleared beforehand so that a 1 found afterwards can only have been set by prepareFrame.
        o->inViewList = 0;
        objects.push_back(o);
    }
    ASSERT_TRUE(manager->prepareFrame());
    std::vector<objectRecord*> expectedVisible;
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(listsOf(objects[i]), cases[i].lists) << "case " << i;
        EXPECT_EQ(objects[i]->inViewList, cases[i].inView ? 1 : 0) << "case " << i;
        // Tagged objects are flagged as in view but stay out of the visible array. From this table
        // it holds the nine objects with tag 0 that stand ahead, numbers 1 to 9, in number order.
        if (cases[i].inView && cases[i].tag == 0) expectedVisible.push_back(objects[i]);
    }
    EXPECT_EQ(visible(), expectedVisible);
}

TEST_F(ManagerLists, CandidatesLeaveOutTag777AndUntexturedMeshesButKeep333AndExcluded) {
    objectRecord* never = add(1, kAhead, 777);
    objectRecord* hidden = add(2, kAhead, 333);
    objectRecord* excluded = add(3, kAhead);
    excluded->excluded = 1;
    objectRecord* bare = add(4, kAhead);
    // Removes the stage that add() gave the mesh, which makes it untextured.
    bare->meshes[0]->stages.clear();
    objectRecord* instance = place(5, std::make_unique<objectRecord>());
    instance->instanceOf = never;  // its master's tag keeps it out
    objectRecord* invisible = add(6, kAhead);
    invisible->visible = 0;
    ASSERT_TRUE(manager->prepareFrame());
    std::vector<objectRecord*> candidates;
    // Two steps drop objects. Tag 777, its instance and the untextured mesh fail to become
    // candidates at all, while tag 333, the excluded and the invisible object are candidates and
    // are left out later, when the lists are filled.
    for (int i = 0; i < manager->candidateCount(); ++i) candidates.push_back(manager->candidate(i));
    EXPECT_EQ(candidates, (std::vector<objectRecord*>{hidden, excluded, invisible}));
    for (objectRecord* o : {hidden, excluded, invisible}) EXPECT_EQ(listsOf(o), "") << o->number;
}

TEST_F(ManagerLists, BillboardGroupsAreTakenUpTo49) {
    objectRecord* last = add(1, kAhead, 33);
    // For tag 33 batchSlot is the group number. Slot 49 is the last one taken; slot 50 is dropped
    // and not moved into a neighbouring group.
    last->batchSlot = 49;
    objectRecord* outside = add(2, kAhead, 33);
    outside->batchSlot = 50;
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(last), "billboard 49");
    EXPECT_EQ(listsOf(outside), "");
}

TEST_F(ManagerLists, WithoutSceneListsTaggedObjectsAreInViewButInNoList) {
    manager->sceneListsEnabled = 0;
    objectRecord* flush = add(1, kAhead, 1);
    objectRecord* near = add(2, kAhead, 99);
    objectRecord* plain = add(3, kAhead);
    // Reset so that the flags checked below come from this preparation: with the scene lists off,
    // tags 1 and 99 lose their list but are still tested against the view.
    flush->inViewList = near->inViewList = 0;
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(flush), "");
    EXPECT_EQ(listsOf(near), "");
    EXPECT_EQ(flush->inViewList, 1);
    EXPECT_EQ(near->inViewList, 1);
    EXPECT_EQ(listsOf(plain), "default");
}

// The frame renderer's depth pass leaves the course scenery out: rails and merged scenery get no
// list, while billboards, blob shadows and plain objects keep theirs.
TEST_F(ManagerLists, WithoutTheSceneryRailsAndMergedSceneryAreInNoList) {
    objectRecord* flush = add(1, kAhead, 1);
    objectRecord* near = add(2, kAhead, 99);
    objectRecord* billboard = add(3, kAhead, 33);
    objectRecord* blob = add(4, kAhead, 66);
    objectRecord* plain = add(5, kAhead);
    k3dSetSceneryPass(false);
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(flush), "");
    EXPECT_EQ(listsOf(near), "");
    EXPECT_EQ(flush->inViewList, 1) << "still seen";
    EXPECT_EQ(listsOf(billboard), "billboard 0");
    EXPECT_EQ(listsOf(blob), "blob");
    EXPECT_EQ(listsOf(plain), "default");
    // Nothing about the objects changes between the two preparations, so the switch alone brings
    // tags 1 and 99 back into their lists.
    k3dSetSceneryPass(true);
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(flush), "flush");
    EXPECT_EQ(listsOf(near), "near");
}

// With the lists kept, a preparation changes nothing: the lists of the last one are drawn again,
// even for an object that has since left the view; cleared, the next preparation builds anew.
TEST_F(ManagerLists, KeptListsSurviveAPreparationUntilTheSwitchIsCleared) {
    objectRecord* o = add(1, kAhead);
    ASSERT_TRUE(manager->prepareFrame());
    ASSERT_EQ(listsOf(o), "default");
    // Set only after one preparation has filled the lists, because keeping means reusing whatever
    // the previous preparation left.
    k3dSetKeepLists(true);
    EXPECT_TRUE(k3dKeepLists());
    o->position = kBehind;
    o->bounds.centre = kBehind;
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(o), "default");
    k3dSetKeepLists(false);
    EXPECT_FALSE(k3dKeepLists());
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(o), "");
}

TEST_F(ManagerLists, TheRendererSwitchesStartAsASinglePassWithTheSceneryAndAreResetBySetUp) {
    EXPECT_EQ(manager->sceneryPass, 1);
    EXPECT_FALSE(k3dMultiPass());
    EXPECT_FALSE(k3dKeepLists());
    k3dSetMultiPass(true);
    k3dSetSceneryPass(false);
    EXPECT_TRUE(k3dMultiPass());
    // Initialising the living manager a second time has to undo both switches changed above, or a
    // setting made by one renderer would carry over into the next set-up.
    manager->managerInitialise(82);
    EXPECT_EQ(manager->sceneryPass, 1);
    EXPECT_FALSE(k3dMultiPass());
}

TEST_F(ManagerLists, GlueToAGoneObjectIsCutAndTheObjectCulledWhereItStands) {
    objectRecord* target = add(1, kBehind);
    objectRecord* followsTarget = add(2, kAhead);
    // The follower stands ahead but is glued to object 1, which stands behind, so its own position
    // would have put it in the default list.
    followsTarget->glued = 1;
    followsTarget->glueObject = 1;
    objectRecord* orphan = add(3, kAhead);
    orphan->glued = 1;
    // No object has number 77. The preparation clears all three glue fields, and the object is
    // then judged by its own position.
    orphan->glueObject = 77;
    orphan->glueLimb = 4;
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(target), "");
    EXPECT_EQ(listsOf(followsTarget), "");  // culled where its target stands
    EXPECT_EQ(listsOf(orphan), "default");
    EXPECT_EQ(orphan->glued, 0);
    EXPECT_EQ(orphan->glueObject, 0);
    EXPECT_EQ(orphan->glueLimb, 0);
}

TEST_F(ManagerLists, TheDepthPassSkipsFarRunnersAndTheEffectClasses) {
    renderPass = K3D::kPassDepthOfField;
    // The runner at 1600 is dropped and the one at 1400 kept, so the limit of this pass lies
    // between them. The class 17 object is left out at a distance of just 100, so its class is the
    // reason and not how far away it is.
    objectRecord* far = add(1, {0, 0, 1600}, 0, 2);
    objectRecord* near = add(2, {0, 0, 1400}, 0, 2);
    objectRecord* effect = add(3, kAhead, 0, 17);
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(listsOf(far), "");
    EXPECT_EQ(listsOf(near), "runner");
    EXPECT_EQ(listsOf(effect), "");
}

// Most kinds come as a pair, 10 units either side of a limit: class 1 is listed at 590 and gone at
// 610, class 3 changes between 490 and 510, and tag 33 between 1490 and 1510. A plain object is
// still listed at 2900.
TEST_F(ManagerLists, ASecondaryRenderCullsByTheDistanceOfEachKind) {
    secondaryRender = 1;
    struct Case {
        int tag, kind;
        float z;
        bool listed;
    } cases[] = {{0, 1, 590, true},   {0, 1, 610, false}, {0, 3, 490, true},   {0, 3, 510, false},
                 {33, 0, 1490, true}, {33, 0, 1510, false}, {99, 0, 990, true}, {99, 0, 1010, false},
                 {1, 0, 490, true},   {1, 0, 510, false}, {0, 18, 990, true},  {0, 18, 1010, false},
                 {0, 0, 2900, true}};
    std::vector<objectRecord*> objects;
    int n = 1;
    for (const Case& c : cases) objects.push_back(add(n++, {0, 0, c.z}, c.tag, c.kind));
    ASSERT_TRUE(manager->prepareFrame());
    // Checks just whether the object is in some list, not which one, so this test stays valid if a
    // kind moves to another list.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(!listsOf(objects[i]).empty(), cases[i].listed) << "case " << i;
}

TEST_F(ManagerLists, SoloObjectsReplaceTheDefaultListAndEmptyTheOthers) {
    objectRecord* a = add(1, kAhead);
    objectRecord* b = add(2, kBehind);
    objectRecord* board = add(3, kAhead, 33);
    objectRecord* flush = add(4, kAhead, 1);
    objectRecord* one = add(5, kAhead, 0, 1);
    // This ordinary preparation fills the lists first, so the checks below can tell a list that
    // was emptied from one that was left alone.
    ASSERT_TRUE(manager->prepareFrame());
    manager->soloFirst = b;
    manager->soloSecond = a;
    ASSERT_TRUE(manager->prepareFrame());
    // The first solo object comes before the second regardless of number, and b is included
    // although it stands behind: solo objects are not culled by the view.
    EXPECT_EQ(manager->defaultList, (std::vector<objectRecord*>{b, a}));
    EXPECT_EQ(listsOf(board), "billboard 0");  // kept from the last classification
    EXPECT_EQ(listsOf(flush), "");
    EXPECT_EQ(listsOf(one), "");
    EXPECT_EQ(manager->visibleCount(), 0);
    manager->soloFirst = nullptr;
    // soloSecond still points to a here, yet the default list ends up holding the single solo
    // object alone.
    manager->soloSingle = board;
    ASSERT_TRUE(manager->prepareFrame());
    EXPECT_EQ(manager->defaultList, (std::vector<objectRecord*>{board}));
}

TEST_F(ManagerLists, ShadowListsFollowTheRenderPathSwitches) {
    objectRecord* runner = add(1, kAhead, 0, 2);
    objectRecord* farRunner = add(2, {0, 0, 700}, 0, 2);
    objectRecord* crowd = add(3, kAhead, 0, 3);
    objectRecord* flush = add(4, kAhead, 1);
    objectRecord* blob = add(5, kAhead, 66);
    objectRecord* horse = add(6, kAhead, 0, 1);
    objectRecord* farHorse = add(7, {0, 0, 700}, 0, 1);
    // The frame is prepared before the shadow lists are built. The scene lists it fills must not
    // show through afterwards, which the check with every path switched off proves.
    ASSERT_TRUE(manager->prepareFrame());
    for (bool& p : k3dCore.renderPaths) p = false;
    ASSERT_TRUE(manager->buildShadowLists());
    for (objectRecord* o : {runner, farRunner, crowd, flush, blob, horse}) EXPECT_EQ(listsOf(o), "") << o->number;
    k3dCore.renderPaths[0] = true;  // runners: the horses (class 1) cast with their riders
    k3dCore.renderPaths[1] = true;  // tags 1 and 99
    // Runners and horses at 100 are listed and those at 700 are not, so a distance limit applies
    // to both. Class 3 and tag 66 get no shadow list from these two paths.
    ASSERT_TRUE(manager->buildShadowLists());
    EXPECT_EQ(listsOf(runner), "runner");
    EXPECT_EQ(listsOf(farRunner), "");
    EXPECT_EQ(listsOf(horse), "one");
    EXPECT_EQ(listsOf(farHorse), "");
    EXPECT_EQ(listsOf(crowd), "");
    EXPECT_EQ(listsOf(flush), "flush");
    EXPECT_EQ(listsOf(blob), "");
}

// While a cascade is drawn, a runner goes into its shadow list only if its shadow can reach the
// eye depths that read the cascade: its depth give or take its radius times the light's reach.
TEST_F(ManagerLists, ARunnerOnlyCastsIntoTheCascadesItsShadowCanReach) {
    // Distance along z, which equals the eye depth because the test uses an identity view.
    struct runnerCase {
        float depth;
        bool listed;
    };
    const runnerCase cases[] = {{50, false}, {89, false}, {91, true}, {200, true}, {309, true}, {311, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        objectRecord* o = add(static_cast<int>(i) + 1, {0, 0, cases[i].depth}, 0, 2);
        o->bounds.scaledSphereRadius = 5.0f;
    }
    ASSERT_TRUE(manager->prepareFrame());
    Mat4 view;
    mat4Identity(view);
    // The slice covers depths 100 to 300 with a reach of 2. A radius of 5 gives a margin of 5 * 2
    // = 10, so depths from 90 to 310 count: 89 is out, 91 and 309 are in, and 311 is out.
    manager->shadowSlice = {true, view, 100.0f, 300.0f, 2.0f};
    ASSERT_TRUE(manager->buildShadowLists());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(listsOf(objectGet(static_cast<int>(i) + 1)), cases[i].listed ? "runner" : "") << cases[i].depth;
    // With the slice off the depth test is skipped, so the runners at 50, 89 and 311 are listed as
    // well.
    manager->shadowSlice.on = false;
    ASSERT_TRUE(manager->buildShadowLists());
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(listsOf(objectGet(static_cast<int>(i) + 1)), "runner");
}

TEST_F(ManagerLists, SortArraysGrowButNeverShrink) {
    add(1, kAhead);
    add(2, kAhead);
    ASSERT_TRUE(manager->prepareFrame());
    const int capacity = manager->managerSortCapacity();
    ASSERT_EQ(manager->candidateCount(), 2);
    // Asking for room for 1 while 2 candidates are held must leave both the capacity and the
    // entries alone; shrinking would cut off object 2.
    manager->managerResizeSortArrays(1);
    EXPECT_EQ(manager->managerSortCapacity(), capacity);
    EXPECT_EQ(manager->candidateCount(), 2);
    EXPECT_EQ(manager->candidate(1), objectGet(2));
    // Growth goes to exactly the size asked for, with no rounding up.
    manager->managerResizeSortArrays(capacity + 10);
    EXPECT_EQ(manager->managerSortCapacity(), capacity + 10);
}

TEST_F(ManagerLists, ListsAreDrawnInTheirFixedOrder) {
    add(1, kAhead, 0, 0);
    add(2, kAhead, 99);
    // The group differs from the object's number 3, so the "billboards 7" recorded below is known
    // to be the slot.
    add(3, kAhead, 33)->batchSlot = 7;
    add(4, kAhead, 66);
    add(5, kAhead, 1);
    add(6, kBehind, 0, 40);
    add(7, kAhead, 0, 5);
    ASSERT_TRUE(manager->prepareFrame());
    ASSERT_TRUE(manager->drawObjects());
    // By list: class 5, default, near (tag 99), blob shadows, billboards, flush, then the last
    // object, which is drawn although it stands behind the eye.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"begin3D", "object 7", "object 1", "simple 2", "blob shadows",
                                                        "billboards 7", "flush", "object 6", "endDraw"}));
    EXPECT_EQ(manager->frameCounter, K3D::kFirstFrameCount + 1);
    // Without the scene lists nor a secondary render: no billboards, last object or endDraw.
    manager->calls.clear();
    // With this off, "simple 2", "blob shadows" and "flush" disappear from the calls too, leaving
    // classes 5 and 0.
    manager->sceneListsEnabled = 0;
    ASSERT_TRUE(manager->prepareFrame());
    ASSERT_TRUE(manager->drawObjects());
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"begin3D", "object 7", "object 1"}));
}

TEST_F(ManagerLists, ClassOneMeshesGoByKindTextureGroupAndDistance) {
    // Texture groups in group order, then kinds 5, 6, 4, then kinds 2 and 3 far to near in x and
    // z; kind 7 is not drawn here.
    struct Mesh {
        int number, kind, group;
        Vec3 centre;
    } meshes[] = {
        {1, 1, 5, {}},           {2, 2, 0, {60, 0, 80}}, {3, 3, 0, {300, 50, 400}}, {4, 2, 0, {80, 0, 60}},
        {5, 3, 0, {0, 0, 100}},  {6, 1, 3, {}},          {7, 7, 0, {}},             {8, 2, 0, {0, 999, 200}},
        {9, 6, 0, {}},           {10, 5, 0, {}},         {11, 4, 0, {}},
    };
    for (const Mesh& m : meshes) {
        objectRecord* o = add(m.number, kAhead, 0, 1, m.kind);
        o->meshes[0]->textureGroup = m.group;
        // The sort measures from this mesh centre. The objects themselves all stand at the same
        // place, so their positions could not produce the order expected below.
        o->meshes[0]->meshWorldCentre = m.centre;
    }
    ASSERT_TRUE(manager->prepareFrame());
    manager->calls.clear();
    manager->drawClassOneList();
    // Groups 3 and 5 give 6 and 1; kinds 5, 6 and 4 give 10, 9 and 11. Then by distance in x and
    // z: mesh 3 at 500, mesh 8 at 200, and meshes 2, 4 and 5 all at 100, which keep their number
    // order. If height counted, mesh 8 at about 1019 would come before mesh 3.
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"effect 6", "effect 1", "effect 10", "effect 9", "blend states", "effect 11",
                                        "blend states", "effect 3", "effect 8", "effect 2", "effect 4", "effect 5"}));
    // drawMeshEffect is given the mesh and not its object, so the object's animation mode has to
    // be copied onto the mesh for the drawing.
    const K3D::cMesh* m = objectGet(8)->meshes[0];
    EXPECT_EQ(m->boneSet, 0);
    EXPECT_EQ(m->animationModeCopy, objectGet(8)->animationMode);
}

// In the shadow maps a horse's hidden shadow mesh casts and the parts it stands for do not; in the
// scene the shown meshes are drawn, whatever they cast.
TEST_F(ManagerLists, TheShadowPassDrawsAHorsesShadowMeshForThePartsItStandsFor) {
    struct Mesh {
        int number;
        bool shown;
        // 1 marks a part that a shadow mesh replaces, 2 the shadow mesh itself, and 0 a mesh that
        // is neither.
        uint8_t standIn;
    } meshes[] = {{1, true, 1}, {2, false, 1}, {3, false, 2}, {4, true, 0}, {5, false, 0}};
    for (const Mesh& m : meshes) {
        objectRecord* o = add(m.number, kAhead, 0, 1, 1);
        o->meshes[0]->limbVisible = m.shown ? 1 : 0;
        o->meshes[0]->shadowStandIn = m.standIn;
    }
    ASSERT_TRUE(manager->prepareFrame());
    manager->calls.clear();
    manager->drawClassOneList();
    // The scene goes by visibility alone, giving 1 and 4. The blend states are set twice even
    // though there are no meshes of the later kinds to draw.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"effect 1", "effect 4", "blend states", "blend states"}));
    renderPass = K3D::kPassShadow;
    ASSERT_TRUE(manager->buildShadowLists());
    manager->calls.clear();
    manager->drawClassOneList();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"effect 3", "effect 4", "blend states", "blend states"}));
}

// A rider's hidden shadow mesh, drawn with the reins, casts in the shadow maps for the body and
// the small parts it stands for; the scene shows the body and the reins and never the stand-in.
TEST_F(ManagerLists, TheShadowPassDrawsARidersShadowMeshForItsBody) {
    // Static because the meshes keep its address until TearDown, which runs after the locals of
    // the test body are gone.
    static cImageData silks;
    objectRecord* body = add(1, kAhead, 0, 2, 7);
    body->meshes[0]->subMaterials.resize(3);
    body->meshes[0]->subMaterials[0].texture = &silks;
    body->meshes[0]->subMaterials[0].subsetPrimitives = 2;
    body->meshes[0]->subMaterials[1].texture = &silks;
    body->meshes[0]->subMaterials[1].subsetPrimitives = 3;
    body->meshes[0]->shadowStandIn = 1;
    struct Part {
        int number, meshKind;
        bool shown;
        uint8_t standIn;
    } parts[] = {{2, 11, true, 1}, {3, 10, true, 0}, {4, 10, false, 2}};
    for (const Part& p : parts) {
        objectRecord* o = add(p.number, kAhead, 0, 2, p.meshKind);
        o->meshes[0]->limbVisible = p.shown ? 1 : 0;
        o->meshes[0]->shadowStandIn = p.standIn;
    }
    ASSERT_TRUE(manager->prepareFrame());
    manager->calls.clear();
    manager->drawRunnerList();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"runner 2", "runner 1", "runner 1", "runner 3"}));
    renderPass = K3D::kPassShadow;
    ASSERT_TRUE(manager->buildShadowLists());
    manager->calls.clear();
    manager->drawRunnerList();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"runner 3", "runner 4"}));
    EXPECT_EQ(body->meshes[0]->subMaterials[1].subsetPrimitives, 3) << "the body keeps its subsets";
}

TEST_F(ManagerLists, JockeysOfEveryRunnerAreDrawnAfterTheHorsesButNotTheBlendedOnes) {
    auto runner = [&](int number, int slot, int blendMode) {
        objectRecord* o = add(number, kAhead, 0, 2, 7);
        K3D::cMesh* m = o->meshes[0];
        m->subMaterials.resize(3);
        // Shared by the three runners and static, so the texture pointers stay valid while the
        // objects are destroyed in TearDown.
        static cImageData coat, silks;
        m->subMaterials[0] = {};
        m->subMaterials[0].texture = &coat;
        m->subMaterials[0].subsetPrimitives = 2;
        m->subMaterials[0].runnerSlot = slot;
        m->subMaterials[1].texture = &silks;
        m->subMaterials[1].subsetPrimitives = 3;
        m->subMaterials[1].runnerSlot = slot;
        m->subMaterials[2].subsetPrimitives = 4;
        m->blendMode = blendMode;
        return m;
    };
    K3D::cMesh* a = runner(1, 0, 2);
    K3D::cMesh* b = runner(2, 3, 1);
    K3D::cMesh* refused = runner(3, 9, 2);  // a slot beyond the set-up count of 4 is refused
    // Differs from the 4 of the other two, so a count restored from the wrong mesh would show up
    // in the checks at the end.
    b->subMaterials[2].subsetPrimitives = 5;  // a model of its own
    ASSERT_TRUE(manager->prepareFrame());
    manager->calls.clear();
    manager->drawRunnerList();
    // Both accepted bodies are drawn first, then the jockey of runner 1. Runner 2 has blend mode 1
    // and gets no second draw, and runner 3 with its slot 9 is missing altogether.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"runner 1", "runner 2", "runner 1"}));
    // Every body mesh, the refused one too, is given its own subset counts back.
    for (K3D::cMesh* m : {a, b, refused}) {
        EXPECT_EQ(m->subMaterials[0].subsetPrimitives, 2);
        EXPECT_EQ(m->subMaterials[1].subsetPrimitives, 3);
        EXPECT_EQ(m->subMaterials[2].subsetPrimitives, m == b ? 5 : 4);
    }
}

// The range is 2 to 10. Forwards, 9.5 + 1 stops at exactly 10, or when looping restarts at 2 with
// the extra 0.5 dropped. Backwards, 2.5 - 1 jumps to 10 when looping, but without looping stops at
// 1.5, which is below the start and is not clamped. A frame already at 10 with speed 0 also stops.
TEST_F(ManagerLists, AnimationAdvancesByItsSpeedAndStopsOrLoopsAtItsEnds) {
    struct Case {
        float frame, speed;
        int looping;
        float expectedFrame;
        int stillPlaying;
    } cases[] = {
        {5, 1, 0, 6, 1},    {9.5f, 1, 0, 10, 0}, {9.5f, 1, 1, 2, 1},   {2.5f, -1, 1, 10, 1},
        {2.5f, -1, 0, 1.5f, 0}, {10, 0, 0, 10, 0}, {3, 0.5f, 1, 3.5f, 1},
    };
    int n = 1;
    for (const Case& c : cases) {
        objectRecord* o = add(n++, kAhead);
        o->playing = 1;
        o->looping = static_cast<uint8_t>(c.looping);
        o->frame = c.frame;
        o->speed = c.speed;
        o->startFrame = 2;
        o->endFrame = 10;
        // The list is set by hand instead of through prepareFrame, so it holds just the object of
        // this case.
        manager->defaultList = {o};
        ASSERT_TRUE(manager->advanceAnimations());
        EXPECT_FLOAT_EQ(o->frame, c.expectedFrame) << c.frame << " " << c.speed << " " << c.looping;
        EXPECT_EQ(o->playing, c.stillPlaying) << c.frame << " " << c.speed << " " << c.looping;
    }
    // An excluded object is not advanced.
    objectRecord* o = objectGet(1);
    o->excluded = 1;
    o->playing = 1;
    o->frame = 4;
    o->speed = 1;
    manager->advanceAnimations();
    EXPECT_EQ(o->frame, 4);
}

TEST_F(ManagerLists, TheBoneMatricesAreReadOnlyUnderDirect3D11AndMustBeThere) {
    // Render mode 3 reads nothing and has no sets: the jockey's bone point is the origin.
    EXPECT_EQ(manager->horseMatrices, nullptr);
    EXPECT_EQ(manager->jockeyMatrices, nullptr);
    objectRecord* o = add(1, kAhead);
    EXPECT_EQ(manager->objectBonePoint(o), Vec3());
    // Opened as the manager opens it: the program's paths come with backslashes.
    if (std::FILE* f = platform::openFile(KMiscTools::makeFilePath("3D/race/horse.dat"), "rb")) {
        // Closed before the skip, because GTEST_SKIP returns from the test at once. With the file
        // present the load could succeed and the exit expected below would not happen.
        std::fclose(f);
        GTEST_SKIP() << "a horse matrix file lies beside the tests";
    }
    // The statement runs in a child process, so neither the changed render mode nor the exit
    // reaches the other tests. Constructing the manager must end that process with code 0 and
    // print the message to stderr.
    EXPECT_EXIT(
        {
            renderMode = kRendererDirect3D11;
            K3D::cObjectManager m;
        },
        ::testing::ExitedWithCode(0), "Failed to load horse matrices");
}

}  // namespace
