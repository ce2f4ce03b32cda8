// The race's 3D scene on a real device of either render mode (the fixture's base: the engine's
// Direct3D 9 or Direct3D 11 device test), over the built data folder: the race set-up run once
// per test, shipped courses loaded through race3dLoadCourse, races of the shipped world driven
// through GameFacade with the placement of every frame, and the back buffer read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/object_manager.h"
#include "engine3d/render/render.h"
#include "engine3d/weather/particle_render_dx11.h"
#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_state.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/physics/ragdoll_world.h"
#include "race3d/race/runner_placement.h"
#include "race3d/scene/race_scene.h"
#include "tests/engine3d/dx11_fixture.h"
#include "tests/engine3d/scene_fixture.h"
#include "tests/model/engine/engine_test_world.h"
#include "tests/support/data_folders.h"
#include "tests/support/required_data.h"

namespace scenerun {

namespace fs = std::filesystem;

constexpr int kScreen = 256;
// One frame of the race clock: the view's frames at 60 a second.
constexpr std::uint32_t kFrameMs = 16;

// The shipped world's fields for the engine.
struct World : enginetest::EngineWorld {
    using EngineWorld::makeField;
    using EngineWorld::SetUpTestSuite;
    void TestBody() override {}
};

// A shipped course: its name, its layout (course number) and the race run on it.
struct ShippedRace {
    const char* name;
    int layout;
    int obstacleKind;   // 0 flat, 1 fences
    float furlongs;
};
constexpr ShippedRace kFlatRace{"Ascot", 1, 0, 8.0f};
constexpr ShippedRace kJumpsRace{"Cheltenham", 8, 1, 20.0f};

inline bool courseBuilt(const char* name) {
    return fs::exists(fs::path(CORVANEL_BIN_DIR) / "3D" / "courses" / (std::string("GB_") + name) /
                      (std::string(name) + ".map"));
}

// The region whose courses' folders begin "GB_"; 0 when the world has none.
inline int britishRegion() {
    for (int r = 1; r <= 20; ++r)
        if (const char* name = GameFacade::regionShortName(r); name && std::strstr(name, "GB")) return r;
    return 0;
}

template <class Device>
class SceneTest : public Device {
protected:
    static constexpr bool kDirectX11 = std::is_same_v<Device, enginetest::Dx11DeviceTest>;

    static void SetUpTestSuite() { World::SetUpTestSuite(); }

    void SetUp() override {
        this->size_ = kScreen;
        Device::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        testsupport::linkDataFolders();
        // The renderer's shaders and pictures, read beside the program too.
        const fs::path here = KMiscTools::getExecutableFolder();
        for (const char* name : {"3d", "shaders"}) {
            std::error_code ec;
            if (fs::exists(fs::path(CORVANEL_BIN_DIR) / name) && !fs::exists(here / name, ec))
                fs::create_directory_symlink(fs::path(CORVANEL_BIN_DIR) / name, here / name, ec);
        }
        if (!courseBuilt(kFlatRace.name) || !fs::exists(here / "3D" / "race" / "horses" / "horse_information.txt"))
            CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
        // The Direct3D 11 object manager compiles its shaders from the current folder.
        oldFolder_ = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        // The engine's own classes, as the game has them.
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        gRaceSceneOptions = RaceSceneOptions{};
        gRaceSceneOptions.screenWidth = gRaceSceneOptions.screenHeight = kScreen;
        gRaceSceneRace = RaceSceneRace{};
        gPlacementView = RacePlacementView{};
        // The camera's clock: the race clock, a frame of 16 ms, no keys held.
        savedCameraInput_ = gRaceCameraInput;
        gRaceCameraInput.frameSeconds = [] { return k3dTimeSeconds(); };
        gRaceCameraInput.milliseconds = [this] { return state_.raceClock; };
        gRaceCameraInput.keyDown = gRaceCameraInput.keyReleased = [](int) { return false; };
        savedMilliseconds_ = k3dMilliseconds;
        k3dMilliseconds = [] { return engineClock(); };
        k3dUpdateTime();
        k3dResetTime();
        race3dSetup();
        setUp_ = true;
        region_ = britishRegion();
        ASSERT_NE(region_, 0) << "the shipped world has its British courses";
    }

    void TearDown() override {
        if (setUp_) {
            gRaceCameraInput = savedCameraInput_;
            k3dMilliseconds = savedMilliseconds_;
            if (gCourseLoaded) race3dCleanup();
            releaseRaceActors();
            g_BaseHorse.release();
            destroyRaceRenderer();
            gPlacementView = RacePlacementView{};
            for (auto& a : gRunnerActor) a = nullptr;
            if (objectManager) objectManager->managerShutdown();
            k3dTables.manager.reset();
            objectManager = nullptr;
            renderPass = 0;
            fs::current_path(oldFolder_);
        }
        if constexpr (kDirectX11) {
            if (this->context_) this->context_->OMSetRenderTargets(0, nullptr, nullptr);
            enginetest::releaseObject(depthView_);
            enginetest::releaseObject(depth_);
        }
        Device::TearDown();
    }

    // The race's course loaded as the race view loads it, its runners mapped to their actors.
    bool load(const ShippedRace& r, int runners, bool routeOnly = false) {
        gRaceSceneRace.jumps = r.obstacleKind != 0;
        gRaceSceneRace.routeWidth = r.layout;
        for (int i = 0; i < kRaceActors; ++i) gRunnerActor[static_cast<std::size_t>(i)] = i ? &gRaceActors[static_cast<std::size_t>(i)] : nullptr;
        gPlacementView.runnerCount = runners;
        return race3dLoadCourse(r.name, region_, runners, r.furlongs, routeOnly ? 1 : 0, 0, "", 0, 0);
    }

    // A race of the shipped world on the engine, started live on state_ and stepped by the view.
    void startRace(const ShippedRace& r, int runners, unsigned seed) { startRaceOn(state_, r, runners, seed); }
    // The same on another race state (the race view's own).
    void startRaceOn(RaceState& rs, const ShippedRace& r, int runners, unsigned seed) {
        seedRandom(seed);
        const gc::raceField f = World::makeField(runners, r.furlongs, r.obstacleKind, 4);
        rs = RaceState{};
        rs.courseHand = 1;
        rs.raceClock = 10000;
        ASSERT_TRUE(setUpRaceRun(f, &rs));
        prepareRace(0, false, false);
        GameFacade::startLiveRace(&rs, rs.raceClock, false);
        rs.stageCount = static_cast<int>(r.furlongs * 4);
        gPlacementView.state = &rs;
        // The view's stage step: one quarter-furlong segment of every runner's plan.
        gPlacementView.stageStep = [&rs] { raceSegmentStep(rs.currentStage, 0, 0); };
        gRaceRunning = 1;
    }

    // One frame of the race view after the off: the clocks, the draw, the placement, the camera;
    // frameMs long (a slow machine's frames are longer).
    void raceFrame(bool draw, std::uint32_t frameMs = kFrameMs) {
        state_.raceClock += frameMs;
        beginEngineFrame(frameMs);
        if (draw) drawFrame();
        race3dUpdate(1);
        if (gRaceCamera) gRaceCamera->update(false, false, 0.0f);
        k3dResetTime();
    }

    // The engine's frame time: one frame of 16 ms since the last.
    static std::uint32_t& engineClock() {
        static std::uint32_t ms = 1;
        return ms;
    }
    static void beginEngineFrame(std::uint32_t frameMs = kFrameMs) {
        engineClock() += frameMs;
        k3dUpdateTime();
    }

    void drawFrame() {
        if constexpr (kDirectX11) {
            // What the game window does at the start of a frame: its targets and viewport bound.
            if (!depthView_) {
                D3D11_TEXTURE2D_DESC desc{};
                desc.Width = desc.Height = static_cast<UINT>(kScreen);
                desc.MipLevels = desc.ArraySize = 1;
                desc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
                desc.SampleDesc = {1, 0};
                desc.Usage = D3D11_USAGE_DEFAULT;
                desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
                ASSERT_EQ(this->device_->CreateTexture2D(&desc, nullptr, &depth_), S_OK);
                ASSERT_EQ(this->device_->CreateDepthStencilView(depth_, nullptr, &depthView_), S_OK);
            }
            this->context_->OMSetRenderTargets(1, &this->backView_, depthView_);
            this->context_->ClearDepthStencilView(depthView_, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
            const D3D11_VIEWPORT viewport{0, 0, static_cast<float>(kScreen), static_cast<float>(kScreen), 0, 1};
            this->context_->RSSetViewports(1, &viewport);
            race3dDrawFrame();
        } else {
            ASSERT_EQ(this->device_->BeginScene(), D3D_OK);
            race3dDrawFrame();
            ASSERT_EQ(this->device_->EndScene(), D3D_OK);
        }
    }

    // The back buffer as 0xRRGGBB, rows from the top.
    std::vector<std::uint32_t> screen() {
        if constexpr (kDirectX11) {
            ID3D11Texture2D* back = nullptr;
            EXPECT_EQ(this->swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(kScreen * kScreen));
            if (!back) return out;
            const std::vector<std::uint8_t> bytes = this->textureBytes(back, out.size() * 4);
            back->Release();
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::uint32_t>(bytes[i * 4] << 16 | bytes[i * 4 + 1] << 8 | bytes[i * 4 + 2]);
            return out;
        } else {
            std::vector<std::uint32_t> out = this->backBufferPixels();
            for (std::uint32_t& p : out) p &= 0xFFFFFF;
            return out;
        }
    }

    void save(const std::string& name) {
        enginetest::saveScreenshot(screen(), kScreen, std::string(kDirectX11 ? "dx11_" : "dx9_") + name);
    }

    // Distinct colours of the picture, to the nearest 16 in each channel.
    int colourCount() {
        std::vector<std::uint32_t> c = screen();
        for (std::uint32_t& v : c) v &= 0xF0F0F0;
        std::sort(c.begin(), c.end());
        return static_cast<int>(std::unique(c.begin(), c.end()) - c.begin());
    }

    // A frame before the off: the placement and the camera without the engine.
    void standingFrame() {
        beginEngineFrame();
        race3dUpdate(0);
        if (gRaceCamera) gRaceCamera->update(false, false, 0.0f);
        k3dResetTime();
    }

    RaceState state_;
    int region_ = 0;
    bool setUp_ = false;
    fs::path oldFolder_;
    ID3D11Texture2D* depth_ = nullptr;
    ID3D11DepthStencilView* depthView_ = nullptr;
    raceCameraInput savedCameraInput_;
    std::uint32_t (*savedMilliseconds_)() = nullptr;
};

using Devices = ::testing::Types<enginetest::DeviceTest, enginetest::Dx11DeviceTest>;

struct DeviceNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, enginetest::Dx11DeviceTest> ? "Direct3D11" : "Direct3D9";
    }
};

}  // namespace scenerun
