// The camera objects behind the camera table: the view matrix from position and angles or an
// orientation, the viewports, the backdrop clear, render targets with their depth surfaces and
// the user clip plane, on the Direct3D 9 device (cCameraDX) or the Direct3D 11 one (cCameraDX11).
#pragma once

#include <cstdint>

#include "engine3d/core/maths_matrix.h"

class IDirect3DTexture9;
class IDirect3DSurface9;
class ID3D11Texture2D;
class ID3D11RenderTargetView;
class ID3D11ShaderResourceView;
class ID3D11DepthStencilView;

// The format of cameraCreateTarget that asks the Direct3D 11 camera for a floating-point colour
// target (a target whose colour carries depth); the others have eight bits a channel.
constexpr int kCameraTargetFloat = 1;

struct cameraViewport {
    int32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 0.0f;
};

class cCameraBase {
public:
    cCameraBase();
    virtual ~cCameraBase() = default;
    cCameraBase(const cCameraBase&) = delete;
    cCameraBase& operator=(const cCameraBase&) = delete;

    virtual int viewportX() const { return viewport.x; }
    virtual int viewportY() const { return viewport.y; }
    virtual int viewportWidth() const { return viewport.width; }
    virtual int viewportHeight() const { return viewport.height; }
    virtual float viewportMinZ() const { return viewport.minZ; }
    virtual float viewportMaxZ() const { return viewport.maxZ; }
    virtual void readViewport() {}
    virtual void clearRect(int red, int green, int blue) { (void)red, (void)green, (void)blue; }
    // type: the Direct3D 9 target kind, the Direct3D 11 sample count.
    virtual bool setRenderTarget(int image, int width, int height, int type, int format) = 0;
    bool floatColour = false;   // the Direct3D 11 target asked for in floating point
    // The full and the current viewport.
    virtual void setViewport(int x, int y, int width, int height, float minZ, float maxZ);
    // The current viewport; the full one widens to it.
    virtual void setCurrentViewport(int x, int y, int width, int height, float minZ, float maxZ);
    // Forgets the target, keeping its number for a remake.
    virtual void releaseTarget() {}
    virtual void releaseDeviceTargets() {}
    virtual bool bindTarget() { return true; }
    // Builds the view matrix and the axes; nothing while the custom view is on.
    virtual void update();
    virtual void applyClipPlane(int& state) { (void)state; }
    virtual void setTargetViewport() {}
    virtual void setFullViewport() {}
    virtual void bindTargetFullViewport() {}
    virtual void clearBackdrop() {}
    virtual void restoreBackBuffer() {}
    virtual void finishCameras(int& state) { (void)state; }
    virtual void releaseSharedDepth() {}
    virtual void applyProjection() {}
    // The device's number of user clip planes.
    virtual int setClipPlane(int mode, float px, float py, float pz, float nx, float ny, float nz);
    virtual bool setMultisampledTarget(int image, int width, int height);

    // The left-handed perspective of the field of view, aspect and range.
    void rebuildProjection();

    uint8_t multisampledTarget = 0;
    uint8_t restoreTarget = 0;
    Mat4 projection;
    Mat4 view;
    Vec3 look{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    Vec3 position;
    int32_t previousTargetImage = 0;
    int32_t targetImage = 0;
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    int32_t backdropOn = 0;
    uint32_t backdropColour = 0;
    uint8_t useOrientation = 0;
    Mat4 orientation;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f;
    float aspect = 1.0f;
    float aspectOverride = 0.0f;
    float fieldOfView = 0.7853982f;  // degrees once the camera table sets it up
    float near = 1.0f;
    float far = 3000.0f;
    uint8_t rotationOrderXYZ = 1;
    uint8_t customViewOn = 0;
    Mat4 customView;
    int32_t clipMode = 0;
    float clipPlane[4] = {0, 0, 0, 0};
    cameraViewport fullViewport;
    cameraViewport viewport;

protected:
    // The view from the angles or the orientation, without the device.
    void buildView();
};

class cCameraDX : public cCameraBase {
public:
    cCameraDX();
    ~cCameraDX() override;

    void readViewport() override;
    void clearRect(int red, int green, int blue) override;
    bool setRenderTarget(int image, int width, int height, int type, int format) override;
    void releaseTarget() override;
    void releaseDeviceTargets() override;
    bool bindTarget() override;
    void update() override;
    void applyClipPlane(int& state) override;
    void setTargetViewport() override;
    void setFullViewport() override;
    void bindTargetFullViewport() override;
    void clearBackdrop() override;
    void restoreBackBuffer() override;
    void finishCameras(int& state) override;
    void releaseSharedDepth() override;
    void applyProjection() override;
    int setClipPlane(int mode, float px, float py, float pz, float nx, float ny, float nz) override;
    bool setMultisampledTarget(int image, int width, int height) override;

    IDirect3DTexture9* targetTexture = nullptr;  // the image's
    IDirect3DSurface9* targetSurface = nullptr;  // our reference
    IDirect3DTexture9* copyTexture = nullptr;
    IDirect3DSurface9* copySurface = nullptr;

private:
    // Steps shared by both target kinds up to the colour surface; false leaves no target.
    bool prepareTarget(int image, int width, int height, int& backBufferFormat);
};

class cCameraDX11 : public cCameraBase {
public:
    cCameraDX11();
    ~cCameraDX11() override;
    // type is the sample count; format kCameraTargetFloat asks for floating-point colour, any
    // other value for eight bits a channel.
    bool setRenderTarget(int image, int width, int height, int type, int format) override;
    void releaseDeviceTargets() override;
    bool bindTarget() override;
    void restoreBackBuffer() override;
    bool setMultisampledTarget(int, int, int) override { return false; }
    int setClipPlane(int, float, float, float, float, float, float) override { return 0; }

    uint8_t matrixOverride = 0;
    Mat4 overrideView;
    Mat4 overrideProjection;
    ID3D11Texture2D* multisampleTexture = nullptr;
    ID3D11RenderTargetView* multisampleTargetView = nullptr;
    ID3D11ShaderResourceView* multisampleShaderView = nullptr;
    ID3D11Texture2D* multisampleDepthTexture = nullptr;
    ID3D11DepthStencilView* multisampleDepthView = nullptr;
    ID3D11Texture2D* colourTexture = nullptr;
    ID3D11RenderTargetView* colourTargetView = nullptr;
    ID3D11ShaderResourceView* colourShaderView = nullptr;  // shared with the target image
    ID3D11Texture2D* depthTexture = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;
    int sampleCount = 1;

private:
    void releaseColour();
};

// Angles in degrees of a rotation matrix: x = atan2(m23, m33), y = asin(-m13), z = atan2(m12, m11).
void matrixToAngles(const Mat4& m, Vec3& out);

// Direct3D 9 device loss and reset: the shared back buffer and depth surfaces let go and taken again.
void camerasDeviceLost();
void camerasDeviceReset();
// The shared target depth surface's size (0 without one).
int camerasTargetDepthWidth();
int camerasTargetDepthHeight();
// Every shared surface let go, when the last camera is gone.
void camerasReleaseShared();
