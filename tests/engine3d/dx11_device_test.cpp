// Cameras and images on a real Direct3D 11 device (skipped without a display): a camera's target
// image shares the camera's colour view and is cleared when bound, a target has eight bits a
// channel unless it asks for floating point, multisampled targets fall back to what the device
// takes (at one sample drawn straight into the image), the screen's views come back after the
// passes, and pictures decode into textures. The device's last release answers 0: nothing the
// engine made is kept.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dx11_fixture.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/d3d11/d3d11.h"

namespace {

using enginetest::CameraTest;
using enginetest::writeBmp;

constexpr UINT kSize = enginetest::kDx11Size;

template <class T>
void release(T*& object) {
    enginetest::releaseObject(object);
}

class Dx11Device : public enginetest::Dx11DeviceTest {
protected:
    // Texel (0, 0) of a texture through a staging copy, as its bytes.
    std::vector<uint8_t> firstTexel(ID3D11Resource* resource, size_t bytes) { return textureBytes(resource, bytes); }

    // The format of a target image's texture.
    DXGI_FORMAT targetFormat(int image) {
        auto* record = dynamic_cast<cImageDataDX11*>(imageData(image));
        if (!record || !record->view) return DXGI_FORMAT_UNKNOWN;
        ID3D11Resource* resource = nullptr;
        record->view->GetResource(&resource);
        D3D11_TEXTURE2D_DESC desc{};
        static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
        resource->Release();
        return desc.Format;
    }

    // Texel (0, 0) of a target image as four values from 0 to 1, whether its colour is eight bits
    // a channel or floating point.
    std::vector<float> targetTexel(int image) {
        auto* record = dynamic_cast<cImageDataDX11*>(imageData(image));
        if (!record || !record->view) return {};
        const bool floating = targetFormat(image) == DXGI_FORMAT_R32G32B32A32_FLOAT;
        ID3D11Resource* resource = nullptr;
        record->view->GetResource(&resource);
        const std::vector<uint8_t> bytes = firstTexel(resource, floating ? 16 : 4);
        resource->Release();
        std::vector<float> out(4);
        if (floating)
            std::memcpy(out.data(), bytes.data(), 16);
        else
            std::transform(bytes.begin(), bytes.begin() + 4, out.begin(), [](uint8_t b) { return b / 255.0f; });
        return out;
    }

    ID3D11RenderTargetView* boundTarget() {
        ID3D11RenderTargetView* view = nullptr;
        ID3D11DepthStencilView* depth = nullptr;
        context_->OMGetRenderTargets(1, &view, &depth);
        if (view) view->Release();
        if (depth) depth->Release();
        return view;
    }

};

TEST_F(Dx11Device, ATargetImageSharesTheCamerasViewAndIsClearedWhenBound) {
    cameraMake(1);
    ASSERT_TRUE(cameraSetRenderTarget(1, 5, 16, 8));
    auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(1));
    auto* image = dynamic_cast<cImageDataDX11*>(imageData(5));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->view, camera->colourShaderView);
    EXPECT_EQ(image->renderTargetImage, 1);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(cameraViewportWidth(1), 16);
    EXPECT_EQ(targetTexel(5), (std::vector<float>{0, 0, 0, 0}));
    ASSERT_EQ(cameraPassFirst(), 0);
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    EXPECT_EQ(boundTarget(), camera->colourTargetView);
    EXPECT_EQ(targetTexel(5), (std::vector<float>{1, 1, 1, 1}));  // white outside the depth-of-field pass
    EXPECT_EQ(cameraPassNext(), 1);
    EXPECT_EQ(boundTarget(), backView_);  // the screen's views are back
    // The image outlives the camera's own textures; deleting the image lets the last go.
    cameraDeleteChecked(1);
    EXPECT_EQ(targetTexel(5), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(Dx11Device, ATargetAskingSamplesTheDeviceRefusesDrawsStraightIntoItsImage) {
    cameraMake(1);
    ASSERT_TRUE(cameraCreateTarget(1, 6, 8, 8, 4));
    auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(1));
    // This device refuses every multisampled texture: the fall-back ends at one sample, and a
    // second target copied into the image at the next bind would only show the frame before.
    EXPECT_EQ(camera->sampleCount, 1);
    EXPECT_EQ(camera->multisampleTargetView, nullptr);
    ASSERT_EQ(cameraPassFirst(), 0);
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    EXPECT_EQ(boundTarget(), camera->colourTargetView);
    EXPECT_EQ(targetTexel(6), (std::vector<float>{1, 1, 1, 1}));  // this frame's white, in the image at once
    EXPECT_EQ(cameraPassNext(), 1);
    renderPass = 2;  // the depth-of-field pass clears black
    ASSERT_EQ(cameraPassFirst(), 0);
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    renderPass = 0;
    EXPECT_EQ(targetTexel(6), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(cameraPassNext(), 1);
    // Made again, the target is still the image itself.
    ASSERT_TRUE(cameraCreateTarget(1, 6, 16, 16, 2));
    EXPECT_EQ(camera->multisampleTargetView, nullptr);
    EXPECT_EQ(cameraViewportWidth(1), 16);
    cameraDeleteChecked(1);
}

// A picture for the screen is kept at eight bits a channel; a target asked for in floating point
// (the depth of field's, whose colour holds depth) keeps it, also when its target is made again.
TEST_F(Dx11Device, TargetsAreEightBitUnlessFloatingPointIsAsked) {
    cameraMake(1);
    cameraMake(2);
    ASSERT_TRUE(cameraCreateTarget(1, 5, 8, 8, 1));
    ASSERT_TRUE(cameraCreateTarget(2, 6, 8, 8, 1, kCameraTargetFloat));
    EXPECT_EQ(targetFormat(5), DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(targetFormat(6), DXGI_FORMAT_R32G32B32A32_FLOAT);
    ASSERT_TRUE(cameraCreateTarget(2, 6, 16, 16, 4, kCameraTargetFloat));
    EXPECT_EQ(targetFormat(6), DXGI_FORMAT_R32G32B32A32_FLOAT);
    EXPECT_EQ(cameraViewportWidth(2), 16);
    cameraDeleteChecked(1);
    cameraDeleteChecked(2);
}

TEST_F(Dx11Device, PicturesDecodeIntoTexturesAndBrokenOnesKeepAnEmptyRecord) {
    const std::string bmp = dir_.file("red.bmp").string();
    writeBmp(bmp, 4, 2, [](int, int) { return 0xFF0000u; });
    ASSERT_TRUE(imageLoad(bmp.c_str(), 1));
    auto* image = dynamic_cast<cImageDataDX11*>(imageData(1));
    ASSERT_NE(image->view, nullptr);
    ID3D11Resource* resource = nullptr;
    image->view->GetResource(&resource);
    D3D11_TEXTURE2D_DESC desc{};
    static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    EXPECT_EQ(firstTexel(resource, 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    resource->Release();
    // From memory: PNG bytes, named by their codec.
    KImage picture;
    auto* pixels = new uint32_t[4]{kImagePixel(0, 0, 255, 255), 0, 0, 0};
    picture.setImage(2, 2, true, pixels);
    unsigned char* png = nullptr;
    size_t size = 0;
    ASSERT_TRUE(picture.encodeImage(kImageFormatPng, png, size));
    EXPECT_TRUE(imageLoadFromMemory(2, "lightmap.png", png, static_cast<int>(size), 4));
    EXPECT_FALSE(imageLoadFromMemory(3, "lightmap.bmp", png, static_cast<int>(size), 4));
    EXPECT_FALSE(imageLoadFromMemory(3, "broken.png", "not a picture", 13, 1));
    delete[] png;
    EXPECT_NE(dynamic_cast<cImageDataDX11*>(imageData(2))->view, nullptr);
    EXPECT_FALSE(imageExists(3));
    // A missing picture keeps its number without a view, but a Targa file must load.
    EXPECT_TRUE(imageLoad(dir_.file("missing.jpg").c_str(), 4));
    EXPECT_EQ(dynamic_cast<cImageDataDX11*>(imageData(4))->view, nullptr);
    EXPECT_FALSE(imageLoad(dir_.file("missing.tga").c_str(), 5));
    EXPECT_FALSE(imageExists(5));
}

// The game spells its paths with backslashes (the framework's file paths): a picture named so
// still decodes into its texture.
TEST_F(Dx11Device, APictureNamedWithBackslashesDecodes) {
    std::string bmp = dir_.file("red.bmp").string();
    writeBmp(bmp, 4, 2, [](int, int) { return 0xFF0000u; });
    std::replace(bmp.begin(), bmp.end(), '/', '\\');
    ASSERT_TRUE(imageLoad(bmp.c_str(), 1));
    EXPECT_NE(dynamic_cast<cImageDataDX11*>(imageData(1))->view, nullptr) << bmp;
}

}  // namespace
