// Engine set-up and the object table: number ranges, growth, registration and the limb rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;

// These cases work on process-wide state (k3dTables, objectManager, renderMode,
// renderModeClassTable), which they reach through free functions and not through an object of
// their own. Several count on finding the table empty when they begin: the capacity must read 0
// before the first place call.
class EngineObjectTable : public EngineTest {};

// A manager that records what the table asks of it.
class RecordingManager : public K3D::cObjectManager {
public:
    bool managerInitialise(int slots) override {
        initialisedWith = slots;
        return true;
    }
    void managerResizeSortArrays(int count) override {
        sortCapacity = count;
        resizes.push_back(count);
    }
    int managerSortCapacity() const override { return sortCapacity; }
    void managerShutdown() override { ++shutdowns; }
    bool supports32BitIndices() const override { return true; }

    // The counters are static because a factory makes the manager and the engine owns it, so a
    // test has no instance to ask. They outlive each manager, so a test must clear the ones it
    // reads or it sees values from an earlier test.
    static inline int initialisedWith = -1;
    static inline int sortCapacity = 0;
    static inline int shutdowns = 0;
    static inline std::vector<int> resizes;
};

std::unique_ptr<objectRecord> ownObject() {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    o->rootFrame->addChild(std::make_unique<frameRecord>());
    // The lists are built after the child is attached, so that they cover both frames: limbs 0 and
    // 1 then exist and limb 2 does not.
    objectBuildLists(o.get());
    return o;
}

TEST_F(EngineObjectTable, BeforeSetUpNothingIsFound) {
    EXPECT_EQ(objectGet(1), nullptr);
    // Numbering starts at 1, and a number beyond the table counts as free, so 1 is offered even
    // while the capacity is 0.
    EXPECT_EQ(objectFreeNumber(), 1);
    EXPECT_EQ(objectTableCapacity(), 0);
    EXPECT_FALSE(limbExists(1, 0));
}

TEST_F(EngineObjectTable, SetUpLogsTheRenderModeAndMakesItsManager) {
    // Static storage lets the lambda below use the string without a capture.
    static std::string log;
    engineLogWrite = [](const char* text) { log += text; };
    RecordingManager::resizes.clear();
    renderModeClassTable[0].manager = []() -> std::unique_ptr<K3D::cObjectManager> {
        return std::make_unique<RecordingManager>();
    };
    // A resetter of the test's own keeps the Direct3D 11 manager (and its bone files) out.
    renderModeClassTable[1] = renderModeClasses();
    renderModeClassTable[1].renderStateReset = []() -> std::unique_ptr<cRenderStateBase> { return nullptr; };
    struct Case {
        int mode;
        const char* line;
        bool manager;
    } cases[] = {{kRendererDirect3D9, "\nDirectX 9\n", true}, {kRendererDirect3D11, "\nDirectX 11\n", false},
                 {kRendererOpenGL, "", false}};
    // The order of the cases matters: Direct3D 9 leaves a manager behind, and the next two expect
    // none, so Setup has to drop the old one and not merely skip making a new one.
    for (const Case& c : cases) {
        log.clear();
        renderMode = c.mode;
        K3D::Setup(82);
        EXPECT_EQ(log, c.line);
        EXPECT_EQ(objectManager != nullptr, c.manager) << c.mode;
        EXPECT_EQ(k3dTables.setupSlotCount, 82);
    }
    engineLogWrite = nullptr;
    renderModeClassTable[1] = renderModeClasses();
    // The loop ends on OpenGL, which has no manager, so Direct3D 9 is set up once more before the
    // recorded calls are read.
    renderMode = kRendererDirect3D9;
    K3D::Setup(82);
    EXPECT_EQ(RecordingManager::initialisedWith, 82);
    EXPECT_EQ(RecordingManager::resizes.back(), 0);  // the table capacity at set-up time
}

TEST_F(EngineObjectTable, NumbersOutsideTheirRangeOrNamingNothing) {
    ASSERT_NE(place(120, ownObject()), nullptr);
    auto instance = std::make_unique<objectRecord>();
    instance->instanceOf = objectGet(120);
    instance->limbVisibility.assign(2, 1);
    ASSERT_NE(place(7, std::move(instance)), nullptr);
    place(8, std::make_unique<objectRecord>());  // neither root frame nor instance
    // Placing 120 gives a capacity of 125, so 124 is the last slot and 125 the first number past
    // the table; both are free. 500000 is the highest number accepted. Number 8 has a record, yet
    // it counts as missing and free because it has neither a root frame nor an instance. The
    // instance at 7 is found by objectGet but still counts as free.
    struct Case {
        int number;
        bool get, own, exEx, free;
    } cases[] = {
        {-5, false, false, false, false},    {0, false, false, false, false},
        {1, false, false, false, true},      {8, false, false, false, true},
        {7, true, false, true, true},        {120, true, true, true, false},
        {124, false, false, false, true},    {125, false, false, false, true},
        {500000, false, false, false, true}, {500001, false, false, false, false},
        {2147483647, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(objectGet(c.number) != nullptr, c.get);
        EXPECT_EQ(objectGetPtr(c.number) != nullptr, c.get);
        EXPECT_EQ(objectExists(c.number), c.get ? 1 : 0);
        EXPECT_EQ(objectGetOwn(c.number) != nullptr, c.own);
        EXPECT_EQ(objectExistsOwn(c.number), c.own ? 1 : 0);
        // The flag says whether an instance is accepted: 7 passes with true and fails with false,
        // where the answer matches objectExistsOwn.
        EXPECT_EQ(objectExistsEx(c.number, true), c.exEx);
        EXPECT_EQ(objectExistsEx(c.number, false), c.own);
        EXPECT_EQ(objectNumberFree(c.number), c.free);
    }
}

TEST_F(EngineObjectTable, LimbRules) {
    place(3, ownObject());  // two frames
    auto instance = std::make_unique<objectRecord>();
    instance->instanceOf = objectGet(3);
    place(4, std::move(instance));
    struct Case {
        int object, limb;
        bool exists, any, exAccept, exRefuse;
    } cases[] = {
        {3, 0, true, true, true, true},      {3, 1, true, true, true, true},
        {3, 2, false, false, false, false},  {3, -1, false, false, false, false},
        {3, 500001, false, false, false, false},
        {4, 0, false, false, false, false},  // an instance without its visibility bytes
        {9, 0, false, false, false, false},  {0, 0, false, false, false, false},
        {-3, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " limb " + std::to_string(c.limb));
        EXPECT_EQ(limbExists(c.object, c.limb), c.exists);
        EXPECT_EQ(limbExistsAny(c.object, c.limb), c.any);
        EXPECT_EQ(limbExistsEx(c.object, c.limb, true), c.exAccept);
        EXPECT_EQ(limbExistsEx(c.object, c.limb, false), c.exRefuse);
    }
    // With its visibility bytes an instance passes whatever the limb.
    objectGet(4)->limbVisibility.assign(2, 1);
    // An instance has no limbs of its own, so limbExists still refuses it. The other two do not
    // compare the limb with the number of visibility bytes: limb 40 passes with only 2 of them, so
    // a pass does not mean that limbVisibility can be indexed by that limb.
    EXPECT_FALSE(limbExists(4, 0));
    EXPECT_TRUE(limbExistsAny(4, 40));
    EXPECT_TRUE(limbExistsEx(4, 40, true));
    EXPECT_FALSE(limbExistsEx(4, 0, false));
}

TEST_F(EngineObjectTable, GrowthSteps) {
    // The expected capacities fit one rule: grow by 50, or to the number plus 5 if that is larger.
    // From 125, number 175 does not fit in 175 slots, so the table goes to 180; from 180, number
    // 200 fits in 230. Numbers 30 and 229 lie inside the table and leave it alone.
    struct Step {
        int number, capacity;
    } steps[] = {{120, 125}, {30, 125}, {175, 180}, {200, 230}, {229, 230}, {230, 280}};
    for (const Step& s : steps) {
        ASSERT_NE(place(s.number, ownObject()), nullptr) << s.number;
        EXPECT_EQ(objectTableCapacity(), s.capacity) << s.number;
    }
    // Growth has to carry the earlier records over, so every number is looked up again at the end.
    for (const Step& s : steps) EXPECT_NE(objectGet(s.number), nullptr) << s.number;
}

TEST_F(EngineObjectTable, CreationGuard) {
    EXPECT_FALSE(objectCreationGuard(0));
    EXPECT_FALSE(objectCreationGuard(500001));
    // A refused number must not make the table grow on the way.
    EXPECT_EQ(objectTableCapacity(), 0);
    place(5, ownObject());
    EXPECT_FALSE(objectCreationGuard(5));  // holds an object with a root frame
    EXPECT_EQ(place(5, ownObject()), nullptr);
    // An instance's slot may be built over.
    auto instance = std::make_unique<objectRecord>();
    instance->instanceOf = objectGet(5);
    place(6, std::move(instance));
    EXPECT_TRUE(objectCreationGuard(6));
    ASSERT_NE(place(6, ownObject()), nullptr);
    EXPECT_NE(objectGetOwn(6), nullptr);
    // Number 6 was placed twice but is listed once, in its first position.
    EXPECT_EQ(k3dTables.objectNumbers, (std::vector<int32_t>{5, 6}));
}

TEST_F(EngineObjectTable, FreeNumberSkipsValidObjects) {
    for (int n : {1, 2, 4}) place(n, ownObject());
    // The lowest gap is returned, not the number after the highest object.
    EXPECT_EQ(objectFreeNumber(), 3);
    place(3, std::make_unique<objectRecord>());  // no root frame: still free
    EXPECT_EQ(objectFreeNumber(), 3);
    place(3, ownObject());
    EXPECT_EQ(objectFreeNumber(), 5);
}

TEST_F(EngineObjectTable, RegistrationKeepsOneEntryAndTellsTheManager) {
    RecordingManager manager;
    RecordingManager::sortCapacity = 0;
    RecordingManager::resizes.clear();
    objectManager = &manager;
    // The result is the position in objectNumbers: 9 goes in at 0 and 4 at 1. Registering 9 again
    // returns its old position, adds nothing and asks for no resize, hence the resizes 1 and 2
    // only.
    EXPECT_EQ(objectRegisterNumber(9), 0);
    EXPECT_EQ(objectRegisterNumber(4), 1);
    EXPECT_EQ(objectRegisterNumber(9), 0);
    EXPECT_EQ(k3dTables.objectNumbers, (std::vector<int32_t>{9, 4}));
    EXPECT_EQ(RecordingManager::resizes, (std::vector<int>{1, 2}));
    objectUnregisterNumber(9);
    // Number 77 was not registered; taking it out must leave the list as it is.
    objectUnregisterNumber(77);
    EXPECT_EQ(k3dTables.objectNumbers, (std::vector<int32_t>{4}));
    // The manager is a local of this test, so the global pointer has to be cleared before it goes
    // out of scope.
    objectManager = nullptr;
}

TEST_F(EngineObjectTable, RemovingTakesTheRecordAndTheNumber) {
    place(2, ownObject());
    // Ownership of the record passes to the caller, and the slot is empty afterwards, so a second
    // removal gives null, as do numbers outside the table.
    std::unique_ptr<objectRecord> taken = objectTableRemove(2);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(objectGet(2), nullptr);
    EXPECT_TRUE(k3dTables.objectNumbers.empty());
    EXPECT_EQ(objectTableRemove(2), nullptr);
    EXPECT_EQ(objectTableRemove(-1), nullptr);
    EXPECT_EQ(objectTableRemove(900000), nullptr);
}

TEST_F(EngineObjectTable, ReinitialiseShutsDownAndMakesTheTablesAgain) {
    renderMode = kRendererDirect3D9;
    renderModeClassTable[0].manager = []() -> std::unique_ptr<K3D::cObjectManager> {
        return std::make_unique<RecordingManager>();
    };
    K3D::Setup(0);
    place(3, ownObject());
    RecordingManager::shutdowns = 0;
    k3dReinitialise(0);
    EXPECT_EQ(RecordingManager::shutdowns, 1);
    k3dReinitialise(1);
    EXPECT_EQ(objectGet(3), nullptr);
    // The 50 comes from placing object 3 in an empty table, which grew it by one step.
    EXPECT_EQ(objectTableCapacity(), 50);  // kept, emptied
    EXPECT_NE(objectManager, nullptr);
    k3dReinitialise(7);
    EXPECT_EQ(k3dSettings(), &engineSettings);
}

}  // namespace
