// The frame renderer of Direct3D 11: the scene drawn by its own shaders into a scene target and a
// depth-of-field target, combined by the final full-screen quad. The head-mounted display path
// runs only with a headset session, which this platform does not have.
#pragma once

#include <memory>

#include "engine3d/render/render.h"

namespace K3D {

class cShaderDX11;

class cRenderDX11 : public cRender {
public:
    cRenderDX11();
    ~cRenderDX11() override;

    void init(cRenderTerrain* terrain, void* animationManager, cRenderScene* scene, cRenderRaceCamera* raceCamera,
              int viewDistanceCode, const uint8_t* headsetFlag, bool weatherOn) override;
    void cleanup() override;
    void frame() override;
    // No headset runtime is present: false, and the flat frame is drawn.
    bool setupHeadset() override;
    void loadShaders() override;
    void postProcessedFrame() override;
    void updateShadowCamera() override;
    void onScreenCameraPlaced(int) override {}
    void headsetFrame() override;

    void drawSceneDX11(int camera);
    // A camera drawing into a new image at the size, and a 100 x 100 plane showing that image.
    void makeTargetCamera(int32_t& camera, int32_t& image, int32_t& object, int width, int height, int samples,
                          int format = 0);

    int32_t headsetPlane = 0;
    std::unique_ptr<cShaderDX11> dofShader, sceneShader, finalShader;

protected:
    void cullScene(int camera) override;
    void drawCameraScene(int camera) override;

private:
    bool dx11Pass = false;
};

// Yaw, pitch and roll of a unit quaternion; each written only when given.
void quaternionToEuler(float x, float y, float z, float w, float* yaw, float* pitch, float* roll);

}  // namespace K3D
