// The whole engine set up under render mode 3 on a real Direct3D 9 device (skipped without a
// display): the manager of Setup, camera 0 drawing the scene pass, pictures of one colour loaded as
// images 1 to 6, a frame drawn through the frame preparation and the list drawing and read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "device_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/manager/object_manager.h"
#include "platform/d3d9/d3d9_device.h"

namespace enginetest {

constexpr uint32_t kSceneBackdrop = 0xFF000040;
// The pictures of images 1 to 6, in that order.
constexpr uint32_t kImageColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF00, 0x00FFFF};

// Where a world point lands through camera 0 on a square picture of side size.
inline std::pair<int, int> cameraPixel(const Vec3& p, int size) {
    Mat4 view, projection, both;
    cameraViewMatrix(view, 0);
    cameraProjectionMatrix(projection, 0);
    mat4Multiply(both, view, projection);
    Vec4 clip;
    vec3Transform(clip, p, both);
    const auto side = static_cast<float>(size);
    return {static_cast<int>((clip.x / clip.w + 1) / 2 * side), static_cast<int>((1 - clip.y / clip.w) / 2 * side)};
}

// Pictures of one colour each, loaded as images 1 onwards.
inline void loadColourImages(const std::filesystem::path& folder, const std::vector<uint32_t>& colours) {
    int n = 1;
    for (uint32_t c : colours) {
        const std::filesystem::path path = folder / ("colour" + std::to_string(n) + ".bmp");
        writeBmp(path, 4, 4, [c](int, int) { return c; });
        ASSERT_TRUE(imageLoad(path.string().c_str(), n++));
    }
}

// The manager Setup made, shut down and gone.
inline void endManager() {
    if (objectManager) objectManager->managerShutdown();
    k3dTables.manager.reset();
    objectManager = nullptr;
    renderPass = 0;
}

// A square picture of 0xRRGGBB, rows from the top, saved beside the test programs.
inline void saveScreenshot(const std::vector<uint32_t>& picture, int size, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
    std::filesystem::create_directories(folder);
    writeBmp(folder / name, size, size, [&](int x, int y) { return picture[static_cast<size_t>(y * size + x)]; });
}

// The model part of the engine scenes, the same under both render modes, on a square of 256 under a
// 90-degree view (one pixel a unit at the grid's depth): a box of image 3 saved through the .k3d
// writer and loaded back as object 2, and a thousand instances of a yellow tile on a grid below it.
namespace modelscene {

constexpr int kSource = 9;  // the tile the instances copy
constexpr int kFirstInstance = 100;
constexpr int kColumns = 40, kRows = 25;
constexpr float kGridDepth = 128;

// Where the front face of grid instance i stands.
inline Vec3 gridCell(int i) {
    const int column = i % kColumns, row = i / kColumns;
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * 6.0f,
            (static_cast<float>(row) - (kRows - 1) / 2.0f) * 6.0f - 50.0f, kGridDepth};
}

inline void build(const std::filesystem::path& folder) {
    cameraSetFov(0, 90);
    ASSERT_TRUE(objectMakeBox(1, 20, 20, 20));
    objectTexture(1, 3);
    objectSetLight(1, 0);
    const std::filesystem::path file = folder / "box.k3d";
    ASSERT_TRUE(objectSave(file.string().c_str(), 1, false));
    objectDelete(1);
    ASSERT_TRUE(objectLoad(file.string().c_str(), 2));
    objectPosition(2, -60, 60, kGridDepth);
    // A thin tile, so that no side of a copy off the middle covers the gap beside it; placed
    // beyond the far plane, only its copies are seen.
    ASSERT_TRUE(objectMakeBox(kSource, 3, 3, 0.1f));
    objectPosition(kSource, 0, 0, 5000);
    objectTexture(kSource, 5);
    objectSetLight(kSource, 0);
    for (int i = 0; i < kColumns * kRows; ++i) {
        ASSERT_TRUE(objectInstance(kFirstInstance + i, kSource));
        const Vec3 c = gridCell(i);
        objectPosition(kFirstInstance + i, c.x, c.y, c.z + 0.05f);
    }
}

// at(world point) gives the picture's 0xRRGGBB there.
template <class At>
void expect(At at, uint32_t backdrop) {
    EXPECT_EQ(at(Vec3(-60, 60, kGridDepth - 10)), kImageColours[2]) << "the loaded model's face";
    EXPECT_EQ(at(Vec3(-60, 85, kGridDepth)), backdrop) << "above the model";
    int present = 0, gaps = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const Vec3 c = gridCell(i);
        present += at(c) == kImageColours[4];
        gaps += at(Vec3(c.x + 3, c.y + 3, c.z)) == backdrop;
    }
    EXPECT_EQ(present, kColumns * kRows) << "every instance where it was placed";
    EXPECT_EQ(gaps, kColumns * kRows) << "and nothing between them";
}

}  // namespace modelscene

// A near object (the class the course's rails carry) of no picture in white paint, 20 units wide
// at (30, 0, 100), beside a red box at (-30, 0, 100) drawn as an ordinary object; camera 0 at the
// origin looks along +z. The near object's face towards the camera is to be lit white.
namespace nearscene {

constexpr int kNearClass = 99;
inline const Vec3 kRedFace(-30, 0, 90), kNearFace(30, 0, 90), kBetween(0, 0, 90);

inline void build() {
    ASSERT_TRUE(objectMakeBox(1, 20, 20, 20));
    objectPosition(1, -30, 0, 100);
    objectTexture(1, 1);
    ASSERT_TRUE(objectMakeBox(2, 20, 20, 20));
    objectPosition(2, 30, 0, 100);
    objectTexture(2, 0);
    objectSetDiffuse(2, 0xFFFFFFFF);
    objectSetTag(2, kNearClass);
    // As the course scene asks for its post batch: under Direct3D 11 this makes the rails shader.
    k3dBatchTaggedObjects(1, 10000, 10000);
    cameraSetPosition(0, 0, 0, 0);
    cameraPointAt(0, 0, 0, 100);
}

// at(world point) gives the picture's 0xRRGGBB there.
template <class At>
void expect(At at, uint32_t backdrop) {
    EXPECT_EQ(at(kRedFace), kImageColours[0]) << "the ordinary box";
    EXPECT_EQ(at(kBetween), backdrop) << "nothing between the boxes";
    EXPECT_EQ(at(Vec3(30, 15, 100)), backdrop) << "above the near object";
    const uint32_t face = at(kNearFace);
    for (int shift : {16, 8, 0})
        EXPECT_GT(face >> shift & 0xFF, 200u) << "lit white paint, channel at bit " << shift << " of " << std::hex << face;
}

}  // namespace nearscene

class SceneDevice : public DeviceTest {
protected:
    explicit SceneDevice(int size = 128, std::vector<uint32_t> colours = {std::begin(kImageColours),
                                                                          std::end(kImageColours)})
        : colours_(std::move(colours)) {
        size_ = size;
    }

    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        K3D::Setup(4);
        engineSettings.screenWidth = engineSettings.screenHeight = size_;
        ASSERT_NE(objectManager, nullptr);
        renderPass = K3D::kPassScene;
        engineSettings.passCamera = 0;
        loadColourImages(dir_.path(), colours_);
    }

    void TearDown() override {
        endManager();
        engineSettings.fog = 0;
        DeviceTest::TearDown();
    }

    std::pair<int, int> pixelOf(const Vec3& p) { return cameraPixel(p, size_); }

    // The picture's 0xRRGGBB at a world point; 0 off the picture.
    uint32_t at(const std::vector<uint32_t>& picture, const Vec3& p) {
        const auto [x, y] = pixelOf(p);
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
        return picture[static_cast<size_t>(y * size_ + x)] & 0xFFFFFF;
    }

    // extra runs inside the scene, after the objects, as the scene renderer's later passes do.
    std::vector<uint32_t> drawFrame(const std::function<void()>& extra = {}) {
        EXPECT_EQ(device_->BeginScene(), D3D_OK);
        EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kSceneBackdrop, 1.0f, 0), D3D_OK);
        k3dPrepareFrame();
        k3dDrawObjects();
        if (extra) extra();
        EXPECT_EQ(device_->EndScene(), D3D_OK);
        EXPECT_FALSE(fatalErrorPending()) << k3dCore.fatalErrorText;
        return backBufferPixels();
    }

    void save(const std::vector<uint32_t>& picture, const std::string& name) { saveScreenshot(picture, size_, name); }

    // What the race view does around a device reset: every default-pool buffer given back first,
    // the meshes uploaded again after.
    void loseAndResetDevice() {
        static_cast<platform::d3d9::DeviceImpl*>(device_)->simulateLoss();
        ASSERT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
        k3dOnLostDevice();
        releaseManagerBuffersAndReset();
        if (HasFatalFailure()) return;
        k3dReuploadFlagged();
        k3dOnResetDevice();
    }

    std::vector<uint32_t> colours_;  // of images 1 onwards
};

// 0xRRGGBB channels summed: how bright a pixel is.
inline int brightness(uint32_t c) { return static_cast<int>((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)); }

}  // namespace enginetest
