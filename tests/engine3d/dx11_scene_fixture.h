// The whole engine set up under render mode 4 on a real Direct3D 11 device (skipped without a
// display): the Direct3D 11 manager with the bone sets of files the fixture writes, its shaders
// from the data folder, camera 0 drawing the scene pass with a depth buffer, pictures of one colour
// loaded as images 1 to 6, and a frame drawn through the frame preparation and the list drawing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dx11_fixture.h"
#include "engine3d/core/camera.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "scene_fixture.h"

namespace enginetest {

constexpr uint32_t kDx11Backdrop = 0x000040;

// Where the Direct3D 11 scene finds its bone sets.
inline std::string horseFile, jockeyFile;

// The Direct3D 11 manager of the engine, built past the base's read of the bone sets beside the
// program and given the sets of the files the test wrote instead.
inline std::unique_ptr<K3D::cObjectManager> makeDx11Manager() {
    renderMode = kRendererDirect3D9;
    auto m = std::make_unique<K3D::cObjectManagerDX11>();
    renderMode = kRendererDirect3D11;
    m->horseMatrices = std::make_unique<K3D::boneMatrixSet>();
    m->jockeyMatrices = std::make_unique<K3D::boneMatrixSet>();
    EXPECT_TRUE(K3D::boneMatrixFileRead(*m->horseMatrices, horseFile.c_str()));
    EXPECT_TRUE(K3D::boneMatrixFileRead(*m->jockeyMatrices, jockeyFile.c_str()));
    return m;
}

class SceneDevice11 : public Dx11DeviceTest {
protected:
    explicit SceneDevice11(int size) { size_ = static_cast<UINT>(size); }

    void SetUp() override {
        Dx11DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        oldDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(CORVANEL_SOURCE_DIR) / "data");
        const std::filesystem::path bones = dir_.path();
        horseFile = (bones / "horse.dat").string();
        jockeyFile = (bones / "jockey.dat").string();
        ASSERT_TRUE(K3D::boneMatrixFileWrite(horseSet, horseFile.c_str()));
        ASSERT_TRUE(K3D::boneMatrixFileWrite(jockeySet, jockeyFile.c_str()));
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        K3D::objectManagerDX11Install();
        renderModeClassTable[1].manager = makeDx11Manager;
        // The cameras take their aspect from the screen.
        engineSettings.screenWidth = engineSettings.screenHeight = static_cast<int>(size_);
        K3D::Setup(4);
        manager = dynamic_cast<K3D::cObjectManagerDX11*>(objectManager);
        ASSERT_NE(manager, nullptr);
        renderPass = K3D::kPassScene;
        engineSettings.passCamera = 0;
        loadColourImages(dir_.path(), {std::begin(kImageColours), std::end(kImageColours)});
    }

    void TearDown() override {
        endManager();
        renderModeClassTable[1] = renderModeClasses();
        if (!oldDirectory_.empty()) std::filesystem::current_path(oldDirectory_);
        if (context_) context_->OMSetRenderTargets(0, nullptr, nullptr);
        releaseObject(depthView_);
        releaseObject(depth_);
        Dx11DeviceTest::TearDown();
    }

    // The frame drawn through camera 0 as 0xRRGGBB, rows from the top.
    // The viewport's corner may be given in fractions of a pixel.
    std::vector<uint32_t> draw(float left = 0, float top = 0) {
        // Camera 0's own view and projection, which the Direct3D 11 manager takes as its override
        // (without one it draws through its fixed wide projection).
        auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(0));
        EXPECT_NE(camera, nullptr);
        if (camera) {
            camera->matrixOverride = 1;
            camera->overrideView = camera->view;
            camera->overrideProjection = camera->projection;
        }
        if (!depthView_) {
            D3D11_TEXTURE2D_DESC desc{};
            desc.Width = desc.Height = size_;
            desc.MipLevels = desc.ArraySize = 1;
            desc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
            desc.SampleDesc = {1, 0};
            desc.Usage = D3D11_USAGE_DEFAULT;
            desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
            EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, &depth_), S_OK);
            EXPECT_EQ(device_->CreateDepthStencilView(depth_, nullptr, &depthView_), S_OK);
        }
        context_->OMSetRenderTargets(1, &backView_, depthView_);
        context_->ClearDepthStencilView(depthView_, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
        const D3D11_VIEWPORT viewport{left, top, static_cast<float>(size_), static_cast<float>(size_), 0, 1};
        context_->RSSetViewports(1, &viewport);
        const float backdrop[4] = {0, 0, 0.25f, 1};
        context_->ClearRenderTargetView(backView_, backdrop);
        k3dPrepareFrame();
        // Once the scene is loaded, with the billboard groups listed: the quad of the 2D group is
        // taken from its first member, and every object gets its shader.
        if (!resourcesMade_) manager->createDeviceResources();
        resourcesMade_ = true;
        k3dDrawObjects();
        EXPECT_FALSE(fatalErrorPending()) << k3dCore.fatalErrorText;
        ID3D11Texture2D* back = nullptr;
        EXPECT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
        const size_t n = static_cast<size_t>(size_) * size_;
        const std::vector<uint8_t> bytes = textureBytes(back, n * 4);
        back->Release();
        // The buffer is 0xAABBGGRR: turned into 0xRRGGBB.
        std::vector<uint32_t> p(n);
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = uint32_t{bytes[4 * i]} << 16 | uint32_t{bytes[4 * i + 1]} << 8 | bytes[4 * i + 2];
        return p;
    }

    K3D::boneMatrixSet horseSet, jockeySet;  // written to the bone files at SetUp
    K3D::cObjectManagerDX11* manager = nullptr;
    std::filesystem::path oldDirectory_;
    bool resourcesMade_ = false;
    ID3D11Texture2D* depth_ = nullptr;
    ID3D11DepthStencilView* depthView_ = nullptr;
};

}  // namespace enginetest
