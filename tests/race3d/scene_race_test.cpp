// Races of the shipped world on shipped courses, under both render modes: the course load with
// its runners at the start, every runner on its route at the ground's height in the engine's
// order through the race with the camera on the leader, pictures at the off, mid-race, over a
// fence and at the finish, twenty load, run and unload cycles that leave nothing behind, and a
// device lost and reset mid-race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "framework/window/KWindowD3D9.h"
#include "platform/d3d9/d3d9_device.h"
#include "scene_fixture.h"
#include "tests/course/scene_fixture.h"

namespace {

using namespace scenerun;

template <class Device>
class RaceScene : public SceneTest<Device> {};
TYPED_TEST_SUITE(RaceScene, Devices, DeviceNames);

// The placement object's place against the route line at the runner's progress.
struct RunnerPlace {
    float x, y, z;
};
RunnerPlace placeOf(int runner) {
    const int o = gRaceActors[static_cast<std::size_t>(runner)].placeObj;
    return {objectPositionX(o), objectPositionY(o), objectPositionZ(o)};
}

// Resident memory in kilobytes.
long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TYPED_TEST(RaceScene, AShippedCourseLoadsWithItsRunnersAtTheStart) {
    struct row {
        ShippedRace race;
        int runners;
        int miles, furlongs, yards;
    };
    const row rows[] = {{kFlatRace, 12, 1, 0, 0}, {{"Ascot", 1, 0, 9.5f}, 20, 1, 1, 110}, {kJumpsRace, 16, 2, 4, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.race.name << " " << r.race.furlongs << "f, " << r.runners << " runners");
        if (!courseBuilt(r.race.name)) CORVANEL_SKIP_WITHOUT_DATA() << "no " << r.race.name;
        ASSERT_TRUE(this->load(r.race, r.runners));
        EXPECT_EQ(gRaceGeometry.miles, r.miles);
        EXPECT_EQ(gRaceGeometry.furlongs, r.furlongs);
        EXPECT_NEAR(gRaceGeometry.yards, r.yards, 1e-3);
        ASSERT_NE(gCourseScene, nullptr);
        ASSERT_NE(gCourseScene->terrain(), nullptr);
        ASSERT_NE(gRaceCamera, nullptr);
        ASSERT_NE(gRagdollWorld, nullptr);
        EXPECT_GT(gRaceRoute->pointCount(), 100);
        EXPECT_GT(gRaceRoute->raceDistance(), 0.0);
        // Jumps layouts keep their fences; the flat ones have none to keep.
        EXPECT_EQ(!gCourseScene->fenceObjects.empty(), r.race.obstacleKind != 0);
        EXPECT_EQ(gRaceRoute->obstacleMarks().empty(), r.race.obstacleKind == 0);
        // Every runner shown, at the start of the route, standing on the ground.
        float sx = 0, sy = 0, sz = 0, heading = 0;
        gRaceRoute->getStartPoint(sx, sy, sz, heading);
        for (int i = 1; i <= r.runners; ++i) {
            const cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
            ASSERT_TRUE(objectExists(a.horseObj)) << "runner " << i;
            EXPECT_TRUE(objectVisible(a.horseObj)) << "runner " << i;
            EXPECT_NEAR(a.positionY(), gCourseScene->terrain()->getHeight(a.positionX(), a.positionZ()), 0.05f)
                << "runner " << i;
            EXPECT_LT(std::hypot(a.positionX() - sx, a.positionZ() - sz), 60.0f) << "runner " << i;
        }
        for (int i = r.runners + 1; i < kRaceActors; ++i)
            EXPECT_FALSE(objectVisible(gRaceActors[static_cast<std::size_t>(i)].horseObj)) << "runner " << i;
        race3dCleanup();
        EXPECT_EQ(gCourseLoaded, 0);
        EXPECT_EQ(gCourseScene, nullptr);
        EXPECT_EQ(gRaceCamera, nullptr);
        EXPECT_EQ(gRagdollWorld, nullptr);
    }
}

TYPED_TEST(RaceScene, ARouteOnlyLoadBuildsNoSceneCameraOrFallWorld) {
    ASSERT_TRUE(this->load(kFlatRace, 8, true));
    EXPECT_EQ(gRouteOnly, 1);
    EXPECT_GT(gRaceRoute->raceDistance(), 0.0);
    EXPECT_EQ(gRaceCamera, nullptr);
    EXPECT_EQ(gRagdollWorld, nullptr);
    EXPECT_EQ(gCourseScene->terrain(), nullptr);
    race3dCleanup();
    EXPECT_EQ(gRouteOnly, 0);
    EXPECT_EQ(gRaceRoute, nullptr);
}

TYPED_TEST(RaceScene, ACourseFolderWithoutItsMapLoadsTheOneItsRedirectNames) {
    struct row {
        const char* redirect;
        bool loads;
    };
    // A redirect names a folder under the courses folder, never one above it.
    const row rows[] = {{"GB_Ascot\nAscot\n", true}, {"GB_Ascot\r\nAscot\r\n", true}, {"../courses/GB_Ascot\nAscot\n", false},
                        {"GB_Ascot\n", false}};
    const fs::path folder = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses" / "GB_Redirected";
    for (const row& r : rows) {
        SCOPED_TRACE(r.redirect);
        fs::create_directories(folder);
        std::ofstream(folder / "redirect.txt", std::ios::binary) << r.redirect;
        const bool loaded = this->load({"Redirected", 1, 0, 8.0f}, 4, true);
        fs::remove_all(folder);
        EXPECT_EQ(loaded, r.loads);
        if (loaded) { EXPECT_GT(gRaceRoute->raceDistance(), 0.0); }
        race3dCleanup();
    }
}

TYPED_TEST(RaceScene, RunnersStandOnTheirRouteInTheEnginesOrderAndTheCameraFollowsTheLeader) {
    // Under Direct3D 11 the leg probes' tests against the jumps course's fences take a good part
    // of a second a frame on the software device: the flat race only there.
    std::vector<ShippedRace> races{kFlatRace};
    if (!this->kDirectX11) races.push_back(kJumpsRace);
    for (const ShippedRace& race : races) {
        SCOPED_TRACE(race.name);
        if (!courseBuilt(race.name)) CORVANEL_SKIP_WITHOUT_DATA() << "no " << race.name;
        constexpr int kRunners = 14;
        ASSERT_TRUE(this->load(race, kRunners));
        // Before the off: at the slots at once.
        this->state_ = RaceState{};
        gPlacementView.state = &this->state_;
        for (int i = 1; i <= kRunners; ++i) this->state_.sideSlot[static_cast<std::size_t>(i)] = i * 10;
        this->standingFrame();
        // Slot 0 on the outside of the turns' far side: the route's hand turns the track over.
        // Slots 10 apart would stand 5.8 units apart across the route's 95, closer than a horse
        // and rider's width with room to spare: the field is widened about its centre to 6.5.
        const bool left = gRaceRoute->isLeftHanded();
        const double widening = 6.5 / (10 * 95.0 / 164.0), centre = left ? 2.5 : -2.5;
        for (int i = 1; i <= kRunners; ++i)
            EXPECT_NEAR(gLateralOffset[i],
                        centre + widening * (lerpRange(i * 10, 164, 0, left ? 50 : -50, left ? -45 : 45) - centre), 1e-5)
                << "runner " << i;
        this->drawFrame();
        this->drawFrame();
        this->save(std::string("race_off_") + race.name + ".bmp");
        EXPECT_GT(this->colourCount(), 8) << "the course and its runners, not a cleared screen";

        this->startRace(race, kRunners, 31u);
        ASSERT_FALSE(this->HasFatalFailure());
        const double length = gRaceRoute->raceDistance();
        int frames = 0, samples = 0;
        bool midSaved = false, fenceSaved = false;
        while (!this->state_.raceOver && frames < 60 * 600) {
            const bool sample = frames % 62 == 0;
            // The cameras follow the leader the placement found, before this frame's tick.
            const int leaderBefore = this->state_.leader;
            const auto orderBefore = this->state_.order;
            this->raceFrame(false);
            ++frames;
            // The leader at a fence of the race's second half.
            if (!fenceSaved && this->state_.leader >= 1) {
                const double lead = this->state_.progress[static_cast<std::size_t>(this->state_.leader)];
                for (const course::ObstacleMark& m : gRaceRoute->obstacleMarks())
                    if (m.percent > 50.0 && lead > m.percent - 0.15 && lead < m.percent) {
                        fenceSaved = true;
                        this->drawFrame();
                        this->save(std::string("race_fence_") + race.name + ".bmp");
                        break;
                    }
            }
            if (!sample) continue;
            ++samples;
            const RaceState& s = this->state_;
            for (int i = 1; i <= kRunners; ++i) {
                const auto n = static_cast<std::size_t>(i);
                // A finisher runs on past the post as it pulls up.
                if (s.runnerStatus[n] != RaceState::kRacing || s.finishClock[n] != 0) continue;
                const cHorseActor& a = gRaceActors[n];
                // At the engine's distance along the route, on the ground.
                ASSERT_NEAR(a.routeDistance, s.progress[n] / 100.0 * length, 0.05 * length / 100.0 + 1.0)
                    << "runner " << i << " at frame " << frames;
                // The horse stands on the ground where it is (its place on the route lies at the
                // route point's height, off the slope by the runner's sideways slot).
                EXPECT_NEAR(a.positionY(), gCourseScene->terrain()->getHeight(a.positionX(), a.positionZ()), 0.05f)
                    << "runner " << i;
                const RunnerPlace p = placeOf(i);
                EXPECT_LT(std::hypot(a.positionX() - p.x, a.positionZ() - p.z), 40.0f) << "runner " << i;
            }
            // The engine's order, as the placement read it, is the order along the route.
            for (int p = 1; p < kRunners; ++p) {
                const int ahead = orderBefore[static_cast<std::size_t>(p)], behind = orderBefore[static_cast<std::size_t>(p) + 1];
                if (ahead < 1 || behind < 1 || s.runnerStatus[static_cast<std::size_t>(behind)] != RaceState::kRacing ||
                    s.progress[static_cast<std::size_t>(behind)] >= 100.0)
                    continue;
                EXPECT_GE(gRaceActors[static_cast<std::size_t>(ahead)].routeDistance + 0.01,
                          gRaceActors[static_cast<std::size_t>(behind)].routeDistance)
                    << "places " << p << " and " << p + 1 << " at frame " << frames;
            }
            // The cameras on the leader.
            if (leaderBefore >= 1 && s.focusRunner == 0) {
                const cHorseActor& leader = gRaceActors[static_cast<std::size_t>(leaderBefore)];
                EXPECT_EQ(gRaceCamera->watchedObject, leader.placeObj);
                EXPECT_NEAR(gCameraRouteDistance, leader.routeDistance, 1e-3);
                const RunnerPlace p = placeOf(leaderBefore);
                const float cx = cameraPositionX(0), cz = cameraPositionZ(0);
                const double lead = s.progress[static_cast<std::size_t>(leaderBefore)];
                if (lead > 3.0 && lead < 100.0) { EXPECT_LT(std::hypot(cx - p.x, cz - p.z), 400.0f) << "frame " << frames; }
            }
            if (!midSaved && s.currentStage >= s.stageCount / 2) {
                midSaved = true;
                this->drawFrame();
                this->save(std::string("race_mid_") + race.name + ".bmp");
            }
        }
        EXPECT_EQ(this->state_.raceOver, 1) << "the race ends";
        EXPECT_EQ(fenceSaved, race.obstacleKind != 0) << "the leader reached a fence";
        EXPECT_GT(samples, 30);
        this->drawFrame();
        this->save(std::string("race_finish_") + race.name + ".bmp");
        EXPECT_GT(this->colourCount(), 8);
        gRaceRunning = 0;
        race3dCleanup();
    }
}

TYPED_TEST(RaceScene, TwentyRacesLeaveNoObjectImageCameraOrMemoryBehind) {
    const auto counts = [] {
        scenetest::EngineCounts c = scenetest::engineCounts();
        return c;
    };
    constexpr int kRunners = 12;
    const scenetest::EngineCounts setUp = counts();
    scenetest::EngineCounts before = setUp;
    long memoryAfterTenth = 0;
    for (int cycle = 1; cycle <= 20; ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        // The jumps course every other race (under Direct3D 11 the flat one only: see above).
        const ShippedRace& race = cycle % 2 || this->kDirectX11 ? kFlatRace : kJumpsRace;
        ASSERT_TRUE(this->load(race, kRunners));
        this->startRace(race, kRunners, 100u + static_cast<unsigned>(cycle));
        ASSERT_FALSE(this->HasFatalFailure());
        for (int f = 0; f < 240; ++f) this->raceFrame(f % 60 == 0);
        gRaceRunning = 0;
        race3dCleanup();
        const scenetest::EngineCounts after = counts();
        if (cycle == 1) {
            // The race's runners gave up their two leg probes, which the next load makes again.
            EXPECT_EQ(after.objects, setUp.objects - 2 * kRunners);
            before.objects = after.objects;
        }
        EXPECT_EQ(after.objects, before.objects);
        EXPECT_EQ(after.images, before.images);
        EXPECT_EQ(after.cameras, before.cameras);
        // The first races fill the engine's and the driver's caches; a leak grows on after them.
        if (cycle == 10) memoryAfterTenth = residentKb();
    }
    // The allocator's and the software device's caches still move by some megabytes a race; a
    // course kept a race (tens of megabytes of ground, scenery and runners) would pass this.
    EXPECT_LT(residentKb() - memoryAfterTenth, 10 * 10 * 1024) << "kilobytes grown over the last ten races";
}

TYPED_TEST(RaceScene, DirectX11ShadowsFollowTheShadowQuality) {
    if (!this->kDirectX11) GTEST_SKIP() << "the cascades of Direct3D 11";
    struct row {
        int quality;
        bool headset;
        shadowSettingsRecord expected;
    };
    const row rows[] = {{3, false, {4, 5000.0f, 2, 4, 14, 20}},
                        {2, false, {2, 5000.0f, 5, 40, 14, 20}},
                        {1, false, {1, 4000.0f, 6, 10, 14, 20}},
                        {3, true, {2, 5000.0f, 5, 40, 14, 20}}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "quality " << r.quality << (r.headset ? " with the headset option" : ""));
        gRaceSceneOptions.shadowQuality = r.quality;
        gRaceSceneOptions.headsetOption = r.headset;
        ASSERT_TRUE(this->load(kFlatRace, 4));
        const shadowSettingsRecord& s = rendererHooks.shadows;
        EXPECT_EQ(s.a, r.expected.a);
        EXPECT_FLOAT_EQ(s.size, r.expected.size);
        EXPECT_EQ(s.n, r.expected.n);
        EXPECT_EQ(s.b, r.expected.b);
        EXPECT_EQ(s.c, r.expected.c);
        EXPECT_EQ(s.d, r.expected.d);
        race3dCleanup();
    }
}

TYPED_TEST(RaceScene, ARaceKeepsDrawingAfterTheDeviceIsLostAndReset) {
    if (this->kDirectX11) GTEST_SKIP() << "a Direct3D 9 device reset";
    ASSERT_TRUE(this->load(kFlatRace, 10));
    this->startRace(kFlatRace, 10, 7u);
    ASSERT_FALSE(this->HasFatalFailure());
    for (int f = 0; f < 600; ++f) this->raceFrame(false);
    this->drawFrame();
    this->drawFrame();
    const int coloursBefore = this->colourCount();
    EXPECT_GT(coloursBefore, 20);

    if constexpr (!SceneTest<TypeParam>::kDirectX11) {
        static_cast<platform::d3d9::DeviceImpl*>(this->device_)->simulateLoss();
        ASSERT_EQ(this->device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
        race3dOnDeviceLost();
        const auto side = static_cast<UINT>(kScreen);
        D3DPRESENT_PARAMETERS pp{side, side, D3DFMT_X8R8G8B8, 1, D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD,
                                 this->window_, TRUE, TRUE, D3DFMT_D24S8, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE};
        ASSERT_EQ(this->device_->Reset(&pp), D3D_OK);
        race3dOnDeviceReset();
    }
    for (int f = 0; f < 120; ++f) this->raceFrame(f % 30 == 0);
    this->drawFrame();
    this->save("race_after_reset.bmp");
    EXPECT_FALSE(fatalErrorPending()) << k3dCore.fatalErrorText;
    EXPECT_GT(this->colourCount(), coloursBefore / 2) << "the course and runners drawn again";
    gRaceRunning = 0;
    race3dCleanup();
}

TYPED_TEST(RaceScene, TheSetUpHandsTheDirect3D9WindowTheRacesDeviceHooksAndKeepsItsOthers) {
    const KD3D9EngineHooks before = KWindowD3D9::engineHooks();
    KD3D9EngineHooks others;
    others.fatalErrorPending = +[] { return false; };
    KWindowD3D9::setEngineHooks(others);
    race3dSetup();
    const KD3D9EngineHooks& now = KWindowD3D9::engineHooks();
    EXPECT_EQ(now.onDeviceLost, &race3dOnDeviceLost);
    EXPECT_EQ(now.onDeviceReset, &race3dOnDeviceReset);
    EXPECT_EQ(now.fatalErrorPending, others.fatalErrorPending);
    EXPECT_EQ(now.showFatalError, nullptr);
    KWindowD3D9::setEngineHooks(before);
}

}  // namespace
